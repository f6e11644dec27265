/*
 * Moves files to the trash through Qt; an empty list counts as success.
 */
#include "cli/cli_trash.h"

#include <QFile>
#include <QString>

bool MoveFilesToTrash(const std::vector<std::string>& paths)
{
    bool all = true;
    for (const std::string& path : paths)
        if (!QFile::moveToTrash(QString::fromStdString(path))) all = false;
    return all;
}
