/*
 * Builds each report from the session that a CliScanRun has filled. A failed scan does not stop
 * the report: what was listed is still reported, and the scan's status becomes the exit code
 * unless a later step returns its own. Flags that set the session or the host are applied before
 * the scan.
 */
#include "cli/cli_commands.h"
#include "cli/cli_scan_run.h"
#include "cli/tsv_record.h"
#include "reports/missing_fixdat.h"
#include "reports/results_summary.h"
#include "reports/rom_properties.h"
#include "reports/wanted_list.h"
#include "romdb/rom_type.h"
#include "text/romsift_error.h"

// The three reports: each scans the folders first, then writes its text, or with --tsv one
// record a line, to standard output. A report that cannot be made (its database gone) throws,
// and the command fails.

int RunResultsCommand(const CliContext& context, const CliArgs& args)
{
    CliScanRun run(context, args);
    const int status = run.ScanFolders(args.positional);
    if (!args.Has("--tsv")) {
        context.out << ResultsReport(run.session).text;
        return status;
    }
    for (const KindTally& tally : KindTallies(run.session))
        WriteTsvRecord(context.out, {TypeNameOfKind(tally.kind), std::to_string(tally.listed),
                                     std::to_string(tally.known)});
    return status;
}

int RunWantedListCommand(const CliContext& context, const CliArgs& args)
{
    CliScanRun run(context, args);
    run.session.secretNumberKnown = args.Has("--secret");
    const int status = run.ScanFolders(args.positional);
    // The fixdat comes in addition to the list, which still goes to standard output afterwards;
    // the count goes to standard error so that it never mixes with the records.
    if (args.Has("--fixdat")) {
        const std::string path = args.Value("--fixdat");
        try {
            const int games = SaveMissingFixdat(run.session, run.host, path);
            context.err << games << " game(s) written to " << path << ".\n";
        } catch (const RomsiftError& error) {
            context.err << "romsift-cli: cannot write " << path << ": " << error.what() << '\n';
            // Returns before the list is printed, so a failed write leaves standard output empty.
            return kExitFailed;
        }
    }
    if (!args.Has("--tsv")) {
        context.out << WantedListReport(run.session, run.host).text;
        return status;
    }
    for (const WantedRom& rom : WantedRoms(run.session, run.host))
        WriteTsvRecord(context.out, {rom.Caption(), TypeOfCode(rom.code).typeName});
    return status;
}

int RunPropertiesCommand(const CliContext& context, const CliArgs& args)
{
    CliScanRun run(context, args);
    // With both flags given, --yes wins, as its presence alone is the value passed.
    if (args.Has("--yes") || args.Has("--no")) run.host.SetPresetAnswer(args.Has("--yes"));
    const int status = run.ScanFolders(args.positional);
    // Must follow the scan, since it selects among the rows listed; it throws when none matches,
    // so the question below is not reached.
    run.SelectRows(args);
    // Declining takes precedence over the scan's status, even a failed one, and no report is
    // written.
    if (!ConfirmManyProperties(run.session, run.host)) return kExitDeclined;
    if (!args.Has("--tsv")) {
        context.out << PropertiesReport(run.session, run.host).text;
        return status;
    }
    // Columns added later come after the others, which so keep their places.
    for (const RomProperties& rom : SelectedRomProperties(run.session, run.host))
        WriteTsvRecord(context.out,
                       {rom.location, rom.contains, rom.size, rom.crc, rom.type, rom.name,
                        rom.notes, rom.diagnosis, rom.sha1, rom.md5, rom.verification});
    return status;
}
