#pragma once

#include "cli/cli_args.h"

// One function per subcommand; each returns the exit status.
int RunFormatsCommand(const CliContext& context);
int RunCrcCommand(const CliContext& context);
int RunZipInfoCommand(const CliContext& context);
int RunImportDatCommand(const CliContext& context);
int RunScanCommand(const CliContext& context);
int RunRenameCommand(const CliContext& context);
int RunDeleteDuplicatesCommand(const CliContext& context);
int RunFixCommand(const CliContext& context);
int RunRemoveCommand(const CliContext& context);
int RunResultsCommand(const CliContext& context);
int RunWantedListCommand(const CliContext& context);
int RunPropertiesCommand(const CliContext& context);
