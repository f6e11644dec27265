#pragma once

#include "cli/cli_args.h"

struct Operation;

// One function per subcommand; each returns the exit status.
int RunFormatsCommand(const CliContext& context);
int RunCrcCommand(const CliContext& context);
int RunZipInfoCommand(const CliContext& context);
int RunImportDatCommand(const CliContext& context);
int RunScanCommand(const CliContext& context);
// Every built operation of the catalogue is a subcommand of its own name.
int RunOperationCommand(const CliContext& context, const Operation& operation);
int RunResultsCommand(const CliContext& context);
int RunWantedListCommand(const CliContext& context);
int RunPropertiesCommand(const CliContext& context);
