// Times the database layer alone, without the process around it: loading a database file into its
// tables, as every scan, operation and report does at its start, or importing a DAT (reading it
// and making the database text). Prints the median and the fastest of RUNS, in milliseconds.
// usage: romdb_timing load DATABASE [RUNS]
//        romdb_timing import DAT [RUNS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/text_lines.h"
#include "romdb/dat_import.h"
#include "romdb/rom_database.h"

int main(int argc, char** argv)
{
    const std::string mode = argc > 2 ? argv[1] : "";
    if (mode != "load" && mode != "import") {
        std::fprintf(stderr, "usage: %s load|import FILE [RUNS]\n", argv[0]);
        return 2;
    }
    const int runs = std::max(argc > 3 ? std::atoi(argv[3]) : 50, 1);
    const auto dat = mode == "import" ? ReadWholeFile(argv[2]) : std::nullopt;
    std::vector<double> times;
    size_t count = 0;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        count = mode == "load" ? static_cast<size_t>(LoadRomDatabase(argv[2]).Count())
                               : MakeRomdataText(ParseDat(dat.value()), "Timing").size();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(times.begin(), times.end());
    std::printf("%s %s: %zu %s, median %.3f ms, fastest %.3f ms\n", argv[1], argv[2], count,
                mode == "load" ? "records" : "bytes written", times[times.size() / 2],
                times.front());
    return 0;
}
