#include <system_error>

#include "cli/cli_commands.h"
#include "cli/tsv_record.h"
#include "scan/crc_prefetch.h"

// The files are read on two threads, as a scan reads them, and printed in the order given.
int RunCrcCommand(const CliContext& context, const CliArgs& args)
{
    const std::vector<std::string>& paths = args.positional;
    if (paths.empty()) throw CliUsageError{"crc needs at least one FILE"};
    CrcPrefetch prefetch(paths, {}, CrcPrefetch::Zips::AsFiles);
    int status = kExitDone;
    for (size_t i = 0; i < paths.size(); ++i) {
        int error = 0;
        const std::string crc = prefetch.Take(i, &error);
        if (crc == kNoCrc) {
            status = kExitFailed;
            context.err << "romsift-cli crc: " << paths[i] << ": "
                        << std::system_category().message(error) << '\n';
        }
        WriteTsvRecord(context.out, {crc, paths[i]});
    }
    return status;
}
