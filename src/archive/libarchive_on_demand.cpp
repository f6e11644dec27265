// libarchive is loaded the first time an archive is read through (a RAR or tar archive, or any
// archive extracted), not when the program starts (platform/on_demand_library.h): a scan of
// plain files, zips, 7z headers or gzip trailers never needs it. Each libarchive function the
// program calls is defined here.
#include <archive.h>
#include <archive_entry.h>

#include "platform/on_demand_library.h"

namespace {

// All the definitions below are handed this one object, so they share a single library and a
// single text saying what does not work without it. The unnamed namespace keeps it private to this
// file, and it has to stand above the block that names it.
OnDemandLibrary libarchive(ROMSIFT_LIBARCHIVE_SONAME, "Archives cannot be read");

}  // namespace

extern "C" {
// An entry gives the library, the return type, the function's name, its typed parameters, and the
// same parameters as bare names. Both lists stand in parentheses so that their commas do not split
// them into further macro arguments. Names must follow the order of the types: archive_read_open
// takes five parameters and passes on a, client, open, read, close. With archive.h included, a
// signature that differs from the library's own declaration fails to compile, and C linkage gives
// the functions the symbol names that callers of that header refer to.
ROMSIFT_ON_DEMAND(libarchive, struct archive*, archive_read_new, (void), ())
ROMSIFT_ON_DEMAND(libarchive, int, archive_read_free, (struct archive * a), (a))
ROMSIFT_ON_DEMAND(libarchive, int, archive_read_support_format_7zip, (struct archive * a), (a))
ROMSIFT_ON_DEMAND(libarchive, int, archive_read_support_format_rar, (struct archive * a), (a))
ROMSIFT_ON_DEMAND(libarchive, int, archive_read_support_format_rar5, (struct archive * a), (a))
ROMSIFT_ON_DEMAND(libarchive, int, archive_read_support_format_tar, (struct archive * a), (a))
ROMSIFT_ON_DEMAND(libarchive, int, archive_read_support_format_raw, (struct archive * a), (a))
ROMSIFT_ON_DEMAND(libarchive, int, archive_read_support_filter_all, (struct archive * a), (a))
ROMSIFT_ON_DEMAND(libarchive, int, archive_read_open_filename,
                  (struct archive * a, const char* name, size_t blockSize), (a, name, blockSize))
ROMSIFT_ON_DEMAND(libarchive, int, archive_read_open,
                  (struct archive * a, void* client, archive_open_callback* open,
                   archive_read_callback* read, archive_close_callback* close),
                  (a, client, open, read, close))
ROMSIFT_ON_DEMAND(libarchive, int, archive_read_next_header,
                  (struct archive * a, struct archive_entry** entry), (a, entry))
ROMSIFT_ON_DEMAND(libarchive, la_ssize_t, archive_read_data,
                  (struct archive * a, void* buffer, size_t size), (a, buffer, size))
ROMSIFT_ON_DEMAND(libarchive, int, archive_read_data_skip, (struct archive * a), (a))
ROMSIFT_ON_DEMAND(libarchive, const char*, archive_error_string, (struct archive * a), (a))
ROMSIFT_ON_DEMAND(libarchive, const char*, archive_entry_pathname, (struct archive_entry * entry),
                  (entry))
ROMSIFT_ON_DEMAND(libarchive, const char*, archive_entry_pathname_utf8,
                  (struct archive_entry * entry), (entry))
ROMSIFT_ON_DEMAND(libarchive, __LA_MODE_T, archive_entry_filetype, (struct archive_entry * entry),
                  (entry))
ROMSIFT_ON_DEMAND(libarchive, const char*, archive_entry_hardlink, (struct archive_entry * entry),
                  (entry))
ROMSIFT_ON_DEMAND(libarchive, int, archive_entry_mtime_is_set, (struct archive_entry * entry),
                  (entry))
ROMSIFT_ON_DEMAND(libarchive, time_t, archive_entry_mtime, (struct archive_entry * entry), (entry))
ROMSIFT_ON_DEMAND(libarchive, int, archive_entry_is_encrypted, (struct archive_entry * entry),
                  (entry))
}
