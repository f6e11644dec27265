#pragma once

#include <string>
#include <vector>

#include "text/text_format.h"

// What the program did, collected while logging is on and written to the log file at close.
class ActivityLog final {
public:
    void SetLogging(bool on) { m_logging = on; }
    bool Logging() const { return m_logging; }

    void LogLine(const std::string& text);

    template <typename... Args>
    void LogLineFmt(const char* format, const Args&... args)
    {
        if (m_logging) m_lines.push_back(FormatText(format, args...));
    }

    const std::vector<std::string>& Lines() const { return m_lines; }
    // Takes back the lines logged after the first count, for a step that turned out not to happen.
    void KeepFirstLines(size_t count)
    {
        if (count < m_lines.size()) m_lines.resize(count);
    }

    // Appends to an existing file after one empty line, or replaces it; CR LF line ends.
    // Throws RomsiftError("Cannot create file %s") when the file cannot be written.
    void WriteLogFile(const std::string& path, bool append) const;

private:
    bool m_logging = false;
    std::vector<std::string> m_lines;
};
