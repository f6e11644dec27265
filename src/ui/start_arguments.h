#pragma once

#include <QString>
#include <QStringList>

// The window's command line: "--home DIR" first names the program folder, as for romsift-cli;
// what follows is the folder to open.
struct StartArguments {
    QString home;  // empty when not given
    QStringList rest;
};

StartArguments ParseStartArguments(const QStringList& arguments);
