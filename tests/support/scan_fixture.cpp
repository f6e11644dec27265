/*
 * Prepares a session for scan tests and turns its rom list into plain strings that are easy to
 * compare. The database goes into one temporary folder, the roms into another and the cache into a
 * third.
 */
#include "support/scan_fixture.h"

#include "support/listed_rows.h"

ScanFixture::ScanFixture(const std::string& databaseText, const std::string& displayName,
                         const std::string& extensionText)
{
    home.Write("Test.romdata", databaseText);
    session.folders = PortableFolders(home.Path());
    // Set after PortableFolders, whose assignment would otherwise replace it.
    session.folders.cacheFolder = cache.Path();
    session.currentFormat = {displayName, extensionText, "Test.romdata"};
    session.log.SetLogging(true);
}

std::string ScanFixture::Rom(const std::string& relative, const std::string& bytes) const
{
    return roms.Write(relative, bytes);
}

std::vector<std::string> ScanFixture::RowTexts() const
{
    std::vector<std::string> texts;
    for (const RomRow& row : RowsOf(session.romList))
        texts.push_back(row.name + "|" + row.filename + "|" + row.crc + "|" + row.type + "|" +
                        std::to_string(row.icon));
    return texts;
}

std::vector<std::string> ScanFixture::RowLocations() const
{
    std::vector<std::string> locations;
    // Cuts off the rom folder's path where a location starts with it; a location elsewhere stays
    // whole, so a stray row shows in the comparison.
    for (const RomRow& row : RowsOf(session.romList))
        locations.push_back(row.location.substr(0, roms.Path().size()) == roms.Path()
                                ? row.location.substr(roms.Path().size())
                                : row.location);
    return locations;
}
