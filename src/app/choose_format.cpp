/*
 * Makes another format current, judged by file name alone, and logs it after the cleared list's
 * own message.
 */
#include "app/choose_format.h"

#include "app/clear_lists.h"
#include "app/session.h"

bool ChooseFormat(Session& session, Host& host, const FormatInfo& format)
{
    if (format.fileName == session.currentFormat.fileName) return false;
    session.currentFormat = format;
    ClearLists(session, host);
    session.log.LogLineFmt("Scanning format set to %s", format.displayName);
    return true;
}
