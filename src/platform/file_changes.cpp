/*
 * With a.zip and a_.zip both taken, the answer is a__.zip.
 */
#include "platform/file_changes.h"

#include "text/path_text.h"

std::string FileChanges::FreePathLike(std::string path, const std::string& own)
{
    while (path != own && Exists(path)) path = InsertBeforeExtension(path, "_");
    return path;
}
