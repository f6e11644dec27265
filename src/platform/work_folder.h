#pragma once

#include <string>

// A folder no one else writes in, made inside `parent` (which ends with the separator) for files
// of the program's own; removed with everything left in it when dropped.
class WorkFolder final {
public:
    explicit WorkFolder(const std::string& parent);
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    ~WorkFolder();

    // Ends with the separator; empty when the folder could not be made.
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};
