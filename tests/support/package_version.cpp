/*
 * Returns the version string that the build defines as a macro.
 */
#include "support/package_version.h"

std::string PackageVersion()
{
    return ROMSIFT_PACKAGE_VERSION;
}
