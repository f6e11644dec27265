#pragma once

class Host;
struct Session;

// The Clear command: empties the rom list with SeenCrcs and SeenPaths, resets the total scan
// time and refreshes the operation buttons (all off, as no row is left).
void ClearLists(Session& session, Host& host);
