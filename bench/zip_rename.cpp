// Renaming the rom inside a zip rewrites the whole zip through a copy beside it. Times that against
// copying the same file as cp does (the kernel's copy), both flushed to the disk, and prints the
// medians and their ratio. usage: zip_rename ZIP ENTRY RUNS   (ENTRY: the stored name of the zip's
// one entry)
#include "zipops/zip_rename.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "text/path_text.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void CopyAndFlush(const std::string& from, const std::string& to)
{
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
    const int fd = ::open(to.c_str(), O_WRONLY);
    if (fd < 0 || ::fsync(fd) != 0) std::exit(1);
    ::close(fd);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s ZIP ENTRY RUNS\n", argv[0]);
        return 2;
    }
    const std::string zip = argv[1];
    const int runs = std::max(1, std::atoi(argv[3]));
    // Each run renames to the other name.
    const std::string names[] = {argv[2], InsertBeforeExtension(argv[2], " (World)")};
    const std::string copy = zip + ".copy";
    const double megabytes = static_cast<double>(std::filesystem::file_size(zip)) / 1e6;

    std::vector<double> renames, copies;
    for (int run = 0; run < 2 * runs; ++run) {
        auto start = std::chrono::steady_clock::now();
        const ZipRenameResult result = ZipRename(names[run % 2], names[(run + 1) % 2], zip);
        renames.push_back(Seconds(start));
        if (result.status != ZipRenameResult::Status::Renamed) {
            std::fprintf(stderr, "zip_rename: %s was not rewritten: %s\n", zip.c_str(),
                         result.reason.c_str());
            return 1;
        }
        start = std::chrono::steady_clock::now();
        CopyAndFlush(zip, copy);
        copies.push_back(Seconds(start));
    }
    std::filesystem::remove(copy);

    const double rename = Median(renames);
    const double copied = Median(copies);
    std::printf("zip of %.0f MB, %d runs each, flushed to the disk\n", megabytes, 2 * runs);
    std::printf("rename through the copy  %7.1f MB/s  (median %.1f ms)\n", megabytes / rename,
                rename * 1000);
    std::printf("copy as cp does          %7.1f MB/s  (median %.1f ms)\n", megabytes / copied,
                copied * 1000);
    std::printf("rename / copy speed: %.2f\n", copied / rename);
    return 0;
}
