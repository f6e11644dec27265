// libzip is loaded the first time a zip is opened or written, not when the program starts: with
// the libraries it brings (a TLS library among them) it is a fifth of the command line's start
// from a cold disk, which a scan of plain files or a rescan from the CRC cache never needs.
// Each libzip function the program calls is defined here, under libzip's own declaration, and
// calls libzip's through a pointer found on its first call. A function missing here is a link
// error naming it.
#include <zip.h>

#include "platform/on_demand_library.h"

namespace {

OnDemandLibrary libzip(ROMSIFT_LIBZIP_SONAME, "Zips cannot be read or written");

}  // namespace

#define ROMSIFT_LIBZIP(result, name, parameters, arguments) \
    ROMSIFT_ON_DEMAND(libzip, result, name, parameters, arguments)

extern "C" {
ROMSIFT_LIBZIP(zip_t*, zip_open, (const char* path, int flags, int* error), (path, flags, error))
ROMSIFT_LIBZIP(int, zip_close, (zip_t * zip), (zip))
ROMSIFT_LIBZIP(void, zip_discard, (zip_t * zip), (zip))
ROMSIFT_LIBZIP(zip_error_t*, zip_get_error, (zip_t * zip), (zip))
ROMSIFT_LIBZIP(zip_int64_t, zip_get_num_entries, (zip_t * zip, zip_flags_t flags), (zip, flags))
ROMSIFT_LIBZIP(int, zip_stat_index,
               (zip_t * zip, zip_uint64_t index, zip_flags_t flags, zip_stat_t* stat),
               (zip, index, flags, stat))
ROMSIFT_LIBZIP(zip_int64_t, zip_name_locate, (zip_t * zip, const char* name, zip_flags_t flags),
               (zip, name, flags))
ROMSIFT_LIBZIP(int, zip_file_get_external_attributes,
               (zip_t * zip, zip_uint64_t index, zip_flags_t flags, zip_uint8_t* system,
                zip_uint32_t* attributes),
               (zip, index, flags, system, attributes))
ROMSIFT_LIBZIP(const zip_uint8_t*, zip_file_extra_field_get_by_id,
               (zip_t * zip, zip_uint64_t index, zip_uint16_t id, zip_uint16_t idIndex,
                zip_uint16_t* length, zip_flags_t flags),
               (zip, index, id, idIndex, length, flags))
ROMSIFT_LIBZIP(zip_file_t*, zip_fopen_index, (zip_t * zip, zip_uint64_t index, zip_flags_t flags),
               (zip, index, flags))
ROMSIFT_LIBZIP(zip_int64_t, zip_fread, (zip_file_t * file, void* buffer, zip_uint64_t size),
               (file, buffer, size))
ROMSIFT_LIBZIP(int, zip_fclose, (zip_file_t * file), (file))
ROMSIFT_LIBZIP(zip_error_t*, zip_file_get_error, (zip_file_t * file), (file))
ROMSIFT_LIBZIP(zip_source_t*, zip_source_file,
               (zip_t * zip, const char* path, zip_uint64_t start, zip_int64_t length),
               (zip, path, start, length))
ROMSIFT_LIBZIP(void, zip_source_free, (zip_source_t * source), (source))
ROMSIFT_LIBZIP(zip_int64_t, zip_file_add,
               (zip_t * zip, const char* name, zip_source_t* source, zip_flags_t flags),
               (zip, name, source, flags))
ROMSIFT_LIBZIP(int, zip_file_replace,
               (zip_t * zip, zip_uint64_t index, zip_source_t* source, zip_flags_t flags),
               (zip, index, source, flags))
ROMSIFT_LIBZIP(int, zip_file_rename,
               (zip_t * zip, zip_uint64_t index, const char* name, zip_flags_t flags),
               (zip, index, name, flags))
ROMSIFT_LIBZIP(int, zip_file_set_mtime,
               (zip_t * zip, zip_uint64_t index, time_t mtime, zip_flags_t flags),
               (zip, index, mtime, flags))
ROMSIFT_LIBZIP(int, zip_set_file_compression,
               (zip_t * zip, zip_uint64_t index, zip_int32_t method, zip_uint32_t level),
               (zip, index, method, level))
ROMSIFT_LIBZIP(void, zip_error_init_with_code, (zip_error_t * error, int code), (error, code))
ROMSIFT_LIBZIP(void, zip_error_fini, (zip_error_t * error), (error))
ROMSIFT_LIBZIP(int, zip_error_code_zip, (const zip_error_t* error), (error))
ROMSIFT_LIBZIP(const char*, zip_error_strerror, (zip_error_t * error), (error))
}
