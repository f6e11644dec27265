/*
 * Checks that threads doing background work drop to the lowest priority when a process-wide switch
 * goes on and return to normal when it goes off. Two tests drive the switch directly on one
 * thread, with and without the right to raise a priority. The last runs a CRC prefetch across a
 * change of the switch and records, through an observer of zip reads, the priority at which each
 * zip was read.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <mutex>
#include <thread>

#include "platform/platform.h"
#include "scan/crc_prefetch.h"
#include "support/temp_folder.h"
#include "support/thread_priority.h"
#include "support/zip_bytes.h"
#include "zip/crc32.h"
#include "zip/zip_view.h"

namespace {

// The top of the nice range on Linux, where a higher value means a lower priority.
constexpr int kLowest = 19;

TEST(BackgroundWork, AWorkerFollowsTheSwitchBothWays)
{
    if (::geteuid() != 0) GTEST_SKIP() << "raising a priority again needs root";
    const BackgroundWorkReset reset;
    // Nice values belong to single threads on Linux, so a thread of its own keeps the change off
    // the test runner.
    std::thread([] {
        const int normal = ThreadNiceValue();
        SetBackgroundWork(true);
        EXPECT_TRUE(FollowBackgroundWork());
        EXPECT_EQ(ThreadNiceValue(), kLowest);
        SetBackgroundWork(false);
        EXPECT_TRUE(FollowBackgroundWork());
        EXPECT_EQ(ThreadNiceValue(), normal);
    }).join();
}

TEST(BackgroundWork, AWorkerThatMayNotBeRaisedAgainSaysSo)
{
    const BackgroundWorkReset reset;
    const bool ran = RunWithoutRaisingPriority([] {
        SetBackgroundWork(true);
        EXPECT_TRUE(FollowBackgroundWork());
        SetBackgroundWork(false);
        // The thread stays at 19 though the switch is off, so the false result is how a worker
        // learns that it is still slow.
        EXPECT_FALSE(FollowBackgroundWork());
        EXPECT_EQ(ThreadNiceValue(), kLowest);
    });
    if (!ran) GTEST_SKIP() << "could not take the right to raise priorities away";
}

// The nice value of the thread that read each zip, in the order they were read.
class ZipReaders final {
public:
    ZipReaders()
    {
        SetTailReadObserver([this](uint64_t) {
            const std::lock_guard lock(m_mutex);
            m_nice.push_back(ThreadNiceValue());
        });
    }
    // The observer holds a pointer to this object, so it must be gone before the members are.
    ~ZipReaders() { SetTailReadObserver(nullptr); }
    std::vector<int> Take()
    {
        const std::lock_guard lock(m_mutex);
        // Leaves the list empty, so each call returns just the reads since the one before.
        return std::exchange(m_nice, {});
    }

private:
    std::mutex m_mutex;
    std::vector<int> m_nice;
};

TEST(BackgroundWork, ScanReadsOnlyAtTheLowestPriorityUntilSwitchedOff)
{
    const BackgroundWorkReset reset;
    TempFolder folder;
    // File 6 is a pipe: its reader waits until the test writes into it. Every other file is a
    // plain one, so that the files are read by one helper (as a list of archives is not), which
    // the pipe holds up.
    std::vector<std::string> paths, expected;
    // Odd places are zips, and those alone reach the observer: 1, 3 and 5 before the pipe, 7, 9,
    // 11 and 13 after it.
    for (uint32_t i = 0; i < 14; ++i) {
        const std::string name = "r" + std::to_string(i);
        const uint32_t crc = 0x5000u + i;
        if (i == 6) {
            paths.push_back(folder.Path() + "pipe.aaa");
            ASSERT_EQ(::mkfifo(paths.back().c_str(), 0600), 0);
            expected.push_back(CrcText(0x5006u));
            continue;
        }
        paths.push_back(
            i % 2 == 0
                ? folder.Write(name + ".aaa", BytesWithCrc(crc))
                : folder.Write(name + ".zip", MakeZipBytes({{name + ".aaa", BytesWithCrc(crc)}})));
        expected.push_back(CrcText(crc));
    }
    std::vector<std::string> actual;
    std::vector<int> before, after;
    int normal = 0;
    const bool ran = RunWithoutRaisingPriority([&] {
        normal = ThreadNiceValue();
        // Declared before the prefetch, so that it is destroyed after it.
        ZipReaders readers;
        SetBackgroundWork(true);
        CrcPrefetch crcs(paths, ".aaa");
        for (size_t i = 0; i < 6; ++i) actual.push_back(crcs.Take(i));
        before = readers.Take();
        SetBackgroundWork(false);
        // Opening a pipe for writing blocks until a reader opens it, hence the separate thread.
        std::thread writer(
            [&] { std::ofstream(paths[6], std::ios::binary) << BytesWithCrc(0x5006u); });
        for (size_t i = 6; i < paths.size(); ++i) actual.push_back(crcs.Take(i));
        writer.join();
        after = readers.Take();
    });
    if (!ran) GTEST_SKIP() << "could not take the right to raise priorities away";
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(before, std::vector<int>(3, kLowest)) << "the caller reads nothing itself";
    EXPECT_EQ(after, std::vector<int>(4, normal))
        << "the helper, which cannot be raised again, leaves the rest to the caller";
}

}  // namespace
