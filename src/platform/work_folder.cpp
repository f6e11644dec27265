/*
 * Makes a private folder on construction and deletes its tree on destruction, ignoring removal
 * errors.
 */
#include "platform/work_folder.h"

#include <filesystem>

#include "platform/platform.h"

WorkFolder::WorkFolder(const std::string& parent) : m_path(MakePrivateFolder(parent)) {}

WorkFolder::~WorkFolder()
{
    std::error_code ignored;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
}
