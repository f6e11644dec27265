#pragma once

#include <optional>
#include <string>

#include "app/verified_facts.h"
#include "scan/file_crc32.h"
#include "zip/rom_digester.h"

struct RomDatabase;
struct Session;

// The digests identification takes of each file beside its CRC: those that records known by a
// digest alone carry and, with Verify on, the SHA-1, and the MD5 too when some record of the
// database carries an MD5 and no SHA-1.
WantedDigests DigestsToTake(const Session& session, const RomDatabase& database);

// Whether the file is the same rom as a listed row that holds its CRC: no size and, under
// Verify, no digest of the two differs. What a holder's row lacks is read from its file.
bool SameAsListedHolder(Session& session, const std::string& crc, const RomHashes& hashes,
                        CrcBuffer& buffer);

// The record the file is, by its CRC and size and, under Verify, its digest, or else by its
// digest alone; -1 for none. With digests taken, *facts gets what they said (the record's name
// when its digest differs).
int RecordOfFile(const Session& session, const RomDatabase& database, const std::string& crc,
                 const RomHashes& hashes, std::optional<VerifiedFacts>* facts);
