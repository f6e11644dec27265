/*
 * Collects lines in memory while logging is on and writes them to a file in one pass.
 */
#include "platform/activity_log.h"

#include <filesystem>
#include <fstream>

#include "platform/text_lines.h"
#include "text/romsift_error.h"

void ActivityLog::LogLine(const std::string& text)
{
    if (m_logging) m_lines.push_back(text);
}

void ActivityLog::WriteLogFile(const std::string& path, bool append) const
{
    std::vector<std::string> output;
    // Appending reads the old lines back and writes the whole file again; a missing file gets no
    // empty line first.
    if (append && std::filesystem::exists(path)) {
        output = ReadTextLines(path);
        output.emplace_back();
    }
    output.insert(output.end(), m_lines.begin(), m_lines.end());
    if (!WriteTextLines(path, output))
        throw RomsiftError(FormatText("Cannot create file %s", path));
}
