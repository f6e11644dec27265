/*
 * Splits a leading "--home DIR" pair from the command line; a lone "--home" stays in `rest`.
 */
#include "ui/start_arguments.h"

StartArguments ParseStartArguments(const QStringList& arguments)
{
    if (arguments.size() >= 2 && arguments[0] == "--home") return {arguments[1], arguments.mid(2)};
    return {{}, arguments};
}
