#include "scan/rom_hashes_of_file.h"

#include "platform/file_stamp.h"
#include "text/romsift_error.h"
#include "text/text_case.h"
#include "zip/zip_entry_data.h"
#include "zip/zip_view.h"

bool DigestZippedRom(const std::string& zipPath, const std::string& extensionText,
                     WantedDigests wanted, RomHashes& hashes)
{
    const auto bytes = WantedEntryData(zipPath, extensionText, kZippedRomLimit);
    if (!bytes) return false;
    hashes.size = bytes->size();
    DigestBytes(wanted, bytes->data(), bytes->size(), hashes);
    return true;
}

std::optional<RomHashes> RomHashesOfFile(const std::string& path, const std::string& extensionText,
                                         WantedDigests wanted, CrcBuffer* buffer)
{
    // The last three characters decide.
    return RomHashesOf(path, EndsWithNoCase(path, "zip"), extensionText, wanted, buffer);
}

std::optional<RomHashes> RomHashesOf(const std::string& path, bool zip,
                                     const std::string& extensionText, WantedDigests wanted,
                                     CrcBuffer* buffer)
{
    RomHashes hashes;
    if (zip) {
        if (wanted.Any()) {
            if (!DigestZippedRom(path, extensionText, wanted, hashes)) return std::nullopt;
            return hashes;
        }
        try {
            const ZipListing listing = ListZipDirectory(path);
            const ZipDirectoryEntry* entry = WantedDirectoryEntry(listing.entries, extensionText);
            if (!entry) return std::nullopt;
            hashes.size = entry->size;
            return hashes;
        } catch (const RomsiftError&) {
            return std::nullopt;
        }
    }
    if (!wanted.Any()) {
        const auto stamp = StampOfFile(path);
        if (!stamp) return std::nullopt;
        hashes.size = static_cast<uint64_t>(stamp->size);
        return hashes;
    }
    if (!FileCrc32Number(path, buffer, nullptr, nullptr, &hashes, wanted)) return std::nullopt;
    return hashes;
}
