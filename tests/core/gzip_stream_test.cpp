#include "archive/gzip_stream.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "archive/archive_listing.h"
#include "archive/archive_walk.h"
#include "archive/gzip_read_ahead.h"
#include "support/gzip_bytes.h"
#include "support/shell_command.h"
#include "support/temp_folder.h"

namespace {

// Data that deflates into both long matches and literals, so a member holds both.
std::string RomData(size_t size, uint32_t seed)
{
    std::string data;
    for (uint32_t x = seed; data.size() < size;) {
        x = x * 1103515245u + 12345u;
        const auto byte = static_cast<char>(x >> 20);
        data.append((x >> 28) < 6 ? 40 : 1, byte);
    }
    data.resize(size);
    return data;
}

// What the reader gives of the bytes, to its end, and its problem.
template <typename Reader>
std::pair<std::string, std::string> ReadToEnd(const std::string& bytes, size_t block)
{
    MemoryByteSource source(bytes);
    Reader reader(source, block);
    std::string data;
    for (std::string_view got; !(got = reader.Next()).empty();) {
        EXPECT_LE(got.size(), block);
        data += got;
    }
    EXPECT_TRUE(reader.Next().empty());
    return {data, reader.Problem()};
}

// What the stream gives, and the same read ahead on a thread.
std::pair<std::string, std::string> Inflated(const std::string& bytes, size_t block)
{
    const auto read = ReadToEnd<GzipStream>(bytes, block);
    EXPECT_TRUE(ReadToEnd<GzipReadAhead>(bytes, block) == read);
    return read;
}

// Blocks that split headers, trailers and deflate codes everywhere, and the walk's own.
const size_t kBlocks[] = {1, 5, 4096, GzipStream::kDefaultBlock};

std::string Damaged(const char* why)
{
    return std::string(kDamagedArchive) + ": " + why;
}

std::string WithByteChanged(std::string bytes, size_t at)
{
    bytes[at] = static_cast<char>(bytes[at] ^ 0x40);
    return bytes;
}

}  // namespace

// Members follow one another as one stream (an empty one, one with a name and a header CRC),
// zero bytes after the last are padding, and where the blocks fall changes nothing.
TEST(GzipStream, ReadsEveryMemberAsOneStreamWhateverTheBlocks)
{
    const std::string big = RomData(200000, 1);
    const std::string small = RomData(3000, 2);
    const std::string bytes = GzipMember(big) + GzipMember("") +
                              GzipMember(small, "Game (Europe).sms", true) + std::string(700, '\0');
    for (const size_t block : kBlocks) {
        SCOPED_TRACE(block);
        const auto [data, problem] = Inflated(bytes, block);
        EXPECT_EQ(problem, "");
        EXPECT_EQ(data.size(), big.size() + small.size());
        EXPECT_TRUE(data == big + small);
    }
}

TEST(GzipStream, DamageCutsAndTrailingBytesGiveAReason)
{
    const std::string data = RomData(50000, 3);
    const std::string good = GzipMember(data);
    const size_t trailer = good.size() - 8;
    const std::string named = GzipMember(data, "a.sms", true);
    std::string unknownMethod = good;
    unknownMethod[2] = 9;
    // A final block of the reserved type 3.
    const std::string reservedBlock = good.substr(0, 10) + "\x07" + good.substr(trailer);
    const std::string mismatch = Damaged("a gzip CRC-32 or size does not match the data");
    const std::string cutOff = kArchiveCutOff;
    const struct {
        const char* what;
        std::string bytes;
        std::string problem;
    } cases[] = {
        {"a CRC in the trailer not the data's", WithByteChanged(good, trailer), mismatch},
        {"a size in the trailer not the data's", WithByteChanged(good, trailer + 4), mismatch},
        {"a second member's CRC not its data's", good + WithByteChanged(good, trailer), mismatch},
        {"a header CRC not the header's", WithByteChanged(named, named.find("a.sms") + 6),
         Damaged("the gzip header's CRC does not match it")},
        {"cut off in the deflate data", good.substr(0, trailer / 2), cutOff},
        {"cut off in the trailer", good.substr(0, trailer + 5), cutOff},
        {"cut off in the next member's header", good + good.substr(0, 5), cutOff},
        {"nothing at all", "", cutOff},
        {"a reserved block type", reservedBlock, Damaged("bad deflate data")},
        {"an unknown method", unknownMethod, Damaged("gzip data packed by an unknown method")},
        {"no gzip header", "BZh91AY&SY", Damaged("bad gzip header")},
        {"bytes after the last member", good + "junk", Damaged("bytes after the gzip data")},
        {"a member after the padding", good + std::string(9, '\0') + good,
         Damaged("bytes after the gzip data")},
    };
    for (const auto& c : cases) {
        for (const size_t block : kBlocks) {
            SCOPED_TRACE(std::string(c.what) + ", block " + std::to_string(block));
            EXPECT_EQ(Inflated(c.bytes, block).second, c.problem);
        }
    }
}

// ArchiveWalk reads gzip data through the stream: a tar.gz or a gzip file of several members,
// a gzip file holding gzip data (given as it is, not unpacked twice), and the trailers checked
// even where they lie far past the tar's end.
TEST(GzipStream, ArchiveWalkReadsGzipDataThroughIt)
{
    TempFolder folder;
    const std::string a = RomData(100000, 4);
    const std::string b = RomData(700, 5);
    folder.Write("src/a.sms", a);
    folder.Write("src/b.sms", b);
    ASSERT_EQ(RunShell("tar cf " + ShellQuote(folder.Path() + "t.tar") + " -C " +
                       ShellQuote(folder.Path() + "src") + " a.sms b.sms"),
              0);
    const std::string tar = ReadBytes(folder.Path() + "t.tar");
    const std::string tarWithTail = tar + std::string(GzipStream::kDefaultBlock * 3, '\0');
    const std::string tailed = GzipMember(tarWithTail);
    using Files = std::vector<std::pair<std::string, std::string>>;
    const struct {
        const char* file;
        std::string bytes;
        const char* singleFileName;
        Files files;
        std::string problem;
    } cases[] = {
        // The second member begins inside the first file's header.
        {"two.tar.gz",
         GzipMember(tar.substr(0, 300)) + GzipMember(tar.substr(300)),
         "",
         {{"a.sms", a}, {"b.sms", b}},
         ""},
        {"two.sms.gz", GzipMember(a) + GzipMember(b), "two.sms", {{"two.sms", a + b}}, ""},
        {"inner.gz.gz", GzipMember(GzipMember(b)), "inner.gz", {{"inner.gz", GzipMember(b)}}, ""},
        {"tail.tar.gz", tailed, "", {{"a.sms", a}, {"b.sms", b}}, ""},
        {"badtail.tar.gz",
         WithByteChanged(tailed, tailed.size() - 8),
         "",
         {{"a.sms", a}, {"b.sms", b}},
         Damaged("a gzip CRC-32 or size does not match the data")},
        {"cut.tar.gz",
         GzipMember(tar).substr(0, GzipMember(tar).size() / 2),
         "",
         {},
         kArchiveCutOff},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = folder.Write(c.file, c.bytes);
        ArchiveWalk walk(path, c.singleFileName);
        Files files;
        WalkedEntry entry;
        std::vector<char> buffer(1000);
        while (walk.Next(entry)) {
            std::string data;
            for (int64_t got; (got = walk.Read(buffer.data(), buffer.size())) > 0;)
                data.append(buffer.data(), static_cast<size_t>(got));
            files.emplace_back(entry.name, data);
        }
        EXPECT_EQ(walk.Problem(), c.problem);
        if (c.problem.empty() || !c.files.empty()) {
            EXPECT_EQ(files, c.files);
        }
    }
}
