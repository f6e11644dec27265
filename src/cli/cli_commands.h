#pragma once

#include "cli/cli_args.h"

struct Operation;

// One function per subcommand, given its words parsed as its row in the command table says;
// each returns the exit status.
int RunFormatsCommand(const CliContext& context, const CliArgs& args);
int RunCrcCommand(const CliContext& context, const CliArgs& args);
int RunZipInfoCommand(const CliContext& context, const CliArgs& args);
int RunImportDatCommand(const CliContext& context, const CliArgs& args);
int RunScanCommand(const CliContext& context, const CliArgs& args);
// Every built operation of the catalogue is a subcommand of its own name.
int RunOperationCommand(const CliContext& context, const CliArgs& args, const Operation& operation);
int RunResultsCommand(const CliContext& context, const CliArgs& args);
int RunWantedListCommand(const CliContext& context, const CliArgs& args);
int RunPropertiesCommand(const CliContext& context, const CliArgs& args);
int RunUpdateUrlCommand(const CliContext& context, const CliArgs& args);
int RunPathsCommand(const CliContext& context, const CliArgs& args);
int RunCacheCommand(const CliContext& context, const CliArgs& args);
