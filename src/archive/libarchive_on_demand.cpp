// libarchive is loaded the first time an archive other than a zip or a gzip file is read, not
// when the program starts, for the same reason as libzip (zipops/libzip_on_demand.cpp): a scan
// of plain files, zips, 7z headers or gzip trailers never needs it. Each libarchive function the
// program calls is defined here, under libarchive's own declaration, and calls libarchive's
// through a pointer found on its first call. A function missing here is a link error naming it.
#include <archive.h>
#include <archive_entry.h>
#include <dlfcn.h>

#include <string>

#include "text/romsift_error.h"

namespace {

void* Libarchive()
{
    static void* const library = [] {
        void* handle = dlopen(ROMSIFT_LIBARCHIVE_SONAME, RTLD_NOW | RTLD_LOCAL);
        if (!handle) throw RomsiftError(std::string("Archives cannot be read: ") + dlerror());
        return handle;
    }();
    return library;
}

template <typename Function>
Function* LibarchiveFunction(const char* name)
{
    void* function = dlsym(Libarchive(), name);
    if (!function)
        throw RomsiftError(std::string("Archives cannot be read: ") + ROMSIFT_LIBARCHIVE_SONAME +
                           " has no " + name);
    return reinterpret_cast<Function*>(function);
}

}  // namespace

#define ROMSIFT_LIBARCHIVE(result, name, parameters, arguments)                    \
    result name parameters                                                         \
    {                                                                              \
        static auto* const function = LibarchiveFunction<decltype(::name)>(#name); \
        return function arguments;                                                 \
    }

extern "C" {
ROMSIFT_LIBARCHIVE(struct archive*, archive_read_new, (void), ())
ROMSIFT_LIBARCHIVE(int, archive_read_free, (struct archive * a), (a))
ROMSIFT_LIBARCHIVE(int, archive_read_support_format_7zip, (struct archive * a), (a))
ROMSIFT_LIBARCHIVE(int, archive_read_support_format_rar, (struct archive * a), (a))
ROMSIFT_LIBARCHIVE(int, archive_read_support_format_rar5, (struct archive * a), (a))
ROMSIFT_LIBARCHIVE(int, archive_read_support_format_tar, (struct archive * a), (a))
ROMSIFT_LIBARCHIVE(int, archive_read_support_format_raw, (struct archive * a), (a))
ROMSIFT_LIBARCHIVE(int, archive_read_support_filter_all, (struct archive * a), (a))
ROMSIFT_LIBARCHIVE(int, archive_read_open_filename,
                   (struct archive * a, const char* name, size_t blockSize), (a, name, blockSize))
ROMSIFT_LIBARCHIVE(int, archive_read_next_header,
                   (struct archive * a, struct archive_entry** entry), (a, entry))
ROMSIFT_LIBARCHIVE(la_ssize_t, archive_read_data, (struct archive * a, void* buffer, size_t size),
                   (a, buffer, size))
ROMSIFT_LIBARCHIVE(int, archive_read_data_skip, (struct archive * a), (a))
ROMSIFT_LIBARCHIVE(const char*, archive_error_string, (struct archive * a), (a))
ROMSIFT_LIBARCHIVE(const char*, archive_entry_pathname, (struct archive_entry * entry), (entry))
ROMSIFT_LIBARCHIVE(const char*, archive_entry_pathname_utf8, (struct archive_entry * entry),
                   (entry))
ROMSIFT_LIBARCHIVE(__LA_MODE_T, archive_entry_filetype, (struct archive_entry * entry), (entry))
ROMSIFT_LIBARCHIVE(const char*, archive_entry_hardlink, (struct archive_entry * entry), (entry))
ROMSIFT_LIBARCHIVE(int, archive_entry_is_encrypted, (struct archive_entry * entry), (entry))
}
