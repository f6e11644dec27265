#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "romdb/dat_file.h"

// Reads a DAT of any kind, told apart by its content: XML begins with "<" (after a byte order
// mark and blanks) and is a Logiqx <datafile>, a MAME <softwarelist> or a MAME <mame> list by its
// root element; a first line of tab-separated fields led by a SHA-256 is SMDB; anything else is
// read as clrmamepro text. Throws RomsiftError naming the line of the first fault.
DatFile ParseDat(std::string_view content);

// The roms that make a record each, in DAT order: games that share a rom list it once each, and
// the database lists it once (a record is its CRC and its catalogue name); the headered form of
// a rom the DAT also lists without its header makes none (romdb/headered_pairs.h).
std::vector<const DatRom*> DistinctRecords(const DatFile& dat);

// The type code a database record gets from the catalogue name's flags:
// "[BIOS]" gives I; "(Demo", "(Aftermarket)" and "(Homebrew)" give D; "(Hack)" gives H;
// everything else a good dump (a space).
char TypeCodeFromFlags(std::string_view name);

// The database file text: the display name, the extension text (each extension once, in the
// order the roms first use it, but the DAT's own name for the headerless forms of headered
// pairs), one record per distinct rom (DistinctRecords) named after the rom without its
// extension; CR LF.
std::string MakeRomdataText(const DatFile& dat, const std::string& displayName);

// Why a text cannot be a format's display name (empty, or a double quote or a control
// character, which would break the database's first line), or empty when it can.
std::string DisplayNameProblem(const std::string& displayName);

// The database file name for a display name: the name, with every character that cannot stand
// in a file name (a folder separator above all) replaced by "_", and ".romdata".
std::string DatabaseFileName(const std::string& displayName);

// What an import did, for the log and the user: a line for the records written and, when there
// were any, a line for the headered roms merged, one for the repeated records merged and one for
// the roms passed over and why.
std::vector<std::string> ImportReport(const DatFile& dat, const std::string& databaseFileName);
