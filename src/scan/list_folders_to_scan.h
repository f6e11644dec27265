#pragma once

#include <string>
#include <vector>

class Host;
struct Session;

// The folders a scan visits, each ending with the separator: the root alone, or with
// subfolders included the root and every folder below it that is not hidden (a name beginning
// with "."), sorted by path ignoring letter case so a folder comes before its subfolders.
// A stop ends the listing early; the folders listed so far are returned.
std::vector<std::string> ListFoldersToScan(Session& session, Host& host, const std::string& root);
