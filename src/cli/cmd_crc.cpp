#include "cli/cli_commands.h"
#include "scan/file_crc32.h"

int RunCrcCommand(const CliContext& context, const CliArgs& args)
{
    if (args.positional.empty()) throw CliUsageError{"crc needs at least one FILE"};
    CrcBuffer buffer;
    int status = kExitDone;
    for (const auto& path : args.positional) {
        const std::string crc = FileCrc32(path, &buffer);
        if (crc == kNoCrc) status = kExitFailed;
        context.out << crc << '\t' << path << '\n';
    }
    return status;
}
