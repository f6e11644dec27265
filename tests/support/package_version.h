#pragma once

#include <string>

// The version CMake gives the package (project() in CMakeLists.txt), which the program must
// show: in --version, the window's caption and the update address.
std::string PackageVersion();
