#pragma once

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "app/session.h"
#include "romdb/rom_type.h"
#include "support/database_text.h"
#include "support/listed_rows.h"
#include "support/temp_folder.h"
#include "support/test_host.h"

// A program folder with a database "Test.romdata" (format extension .sms), a session on it with
// logging on, a scripted host, and roms listed as a scan would have listed them.
struct OpsFixture {
    TempFolder folder;
    // The CRC cache, kept out of the folder whose files the tests list.
    TempFolder cache;
    Session session;
    TestHost host{&session};

    // Record lines as RecordOf writes them.
    explicit OpsFixture(const std::string& records = {})
    {
        session.folders = PortableFolders(folder.Path());
        session.folders.cacheFolder = cache.Path();
        session.currentFormat = {"Test", ".sms", "Test.romdata"};
        session.log.SetLogging(true);
        session.options.beepAfterOperations = false;
        SetDatabase(records);
    }

    void SetDatabase(const std::string& records) const
    {
        folder.Write("Test.romdata", DatabaseText("Test", ".sms", records));
    }

    // A rom of a given size whose bytes are not all alike, so a cut in the wrong place shows.
    static std::string RomBytes(size_t size, char seed = 'a')
    {
        std::string bytes(size, '\0');
        for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(seed + i % 23);
        return bytes;
    }

    // Writes the file and appends its row; returns the row's index.
    int AddRom(const std::string& relative, const std::string& bytes, const std::string& name,
               int kind, bool selected = false)
    {
        const std::string path = folder.Write(relative, bytes);
        return AddRow(path, CrcOf(bytes), name, kind, selected);
    }

    int AddRow(const std::string& path, const std::string& crc, const std::string& name, int kind,
               bool selected = false)
    {
        RomRow row{name,
                   path,
                   std::filesystem::path(path).filename().string(),
                   crc,
                   TypeNameOfKind(kind),
                   kind,
                   selected};
        session.romList.Add(row);
        return session.romList.Count() - 1;
    }

    RomRow Row(int i) const { return session.romList.Row(i).ToRow(); }
    // Selects the rows, as the list's menu would work on them.
    void Select(std::initializer_list<int> rows)
    {
        for (const int row : rows) session.romList.SetSelected(row, true);
    }
    std::vector<std::string> Locations() const
    {
        std::vector<std::string> locations;
        for (const RomRow& row : RowsOf(session.romList)) locations.push_back(row.location);
        return locations;
    }

    std::string Path(const std::string& relative) const { return folder.Path() + relative; }
    static bool Exists(const std::string& path) { return std::filesystem::exists(path); }

    // The row of a path, if one is listed.
    std::optional<RomRow> RowOf(const std::string& path) const
    {
        for (const RomRow& row : RowsOf(session.romList))
            if (row.location == path) return row;
        return std::nullopt;
    }

    // Every file under the program folder, sorted: where an operation left things.
    std::vector<std::string> Files() const { return FilesUnder(folder.Path()); }

    bool Logged(const std::string& line) const
    {
        const auto& lines = session.log.Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};
