/*
 * Empties the rom list before refreshing the buttons, then logs the clearing.
 */
#include "app/clear_lists.h"

#include "app/session.h"
#include "host/host.h"

void ClearLists(Session& session, Host& host)
{
    session.totalScanTimeMs = 0;
    session.romList.Clear();
    host.updateOperationButtons();
    session.log.LogLine("List cleared");
}
