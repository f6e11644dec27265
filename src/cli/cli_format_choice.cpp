#include "cli/cli_format_choice.h"

#include "base/text_case.h"
#include "cli/cli_args.h"
#include "romdb/format_list.h"

FormatInfo ChooseCliFormat(const std::vector<std::string>& databaseFolders, const std::string& name)
{
    if (name.empty()) throw CliUsageError{"--format NAME is required"};
    const auto formats = BuildFormatList(databaseFolders);
    for (const auto& format : formats)
        if (EqualNoCase(format.displayName, name) ||
            EqualNoCase(FormatIconKey(format.fileName), name))
            return format;
    std::string known;
    for (const auto& format : formats) known += (known.empty() ? "" : ", ") + format.displayName;
    throw CliUsageError{"no format named \"" + name +
                        "\" (there are: " + (known.empty() ? "none" : known) + ")"};
}
