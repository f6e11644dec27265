#include <optional>

#include "app/reorder_rows.h"
#include "cli/cli_commands.h"
#include "cli/cli_rows.h"
#include "cli/cli_scan_run.h"
#include "text/text_case.h"

namespace {

struct SortChoice {
    RomColumn column;
    int direction;
};

// "COLUMN" or "COLUMN:desc" (also ":asc"), the column named by its caption in lower case.
SortChoice ParseSortFlag(const std::string& flag)
{
    const size_t colon = flag.find(':');
    const std::optional<RomColumn> column = ColumnOfLowerCaption(LowerText(flag.substr(0, colon)));
    const std::string direction =
        colon == std::string::npos ? "asc" : LowerText(flag.substr(colon + 1));
    if (!column || (direction != "asc" && direction != "desc"))
        throw CliUsageError{
            "--sort takes name, location, filename, crc or type, optionally "
            "followed by :desc, not \"" +
            flag + "\""};
    return {*column, direction == "desc" ? -1 : 1};
}

}  // namespace

int RunScanCommand(const CliContext& context, const CliArgs& args)
{
    // Checked before scanning, so a typing error costs no scan.
    std::optional<SortChoice> sort;
    if (args.Has("--sort")) sort = ParseSortFlag(args.Value("--sort"));
    CliScanRun run(context, args);
    const int status = run.ScanFolders(args.positional);
    if (sort) {
        // Each scan resets the sort order, so it is applied once, to the whole list.
        run.session.sortColumn = sort->column;
        run.session.sortDirection = sort->direction;
        ReorderRows(run.session);
    }
    PrintRows(context.out, run.session.romList, args.Has("--header"));
    return status;
}
