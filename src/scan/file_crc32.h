#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/file_stamp.h"
#include "scan/layout_crc.h"
#include "zip/crc32.h"
#include "zip/rom_digester.h"

inline constexpr size_t kCrcBufferSize = 1024 * 1024;

// A read buffer one identification run lends to every FileCrc32 call.
class CrcBuffer final {
public:
    CrcBuffer();
    unsigned char* Data() { return m_data.get(); }

private:
    struct AlignedDelete {
        void operator()(unsigned char* data) const;
    };
    std::unique_ptr<unsigned char, AlignedDelete> m_data;
};

// The file's CRC text, or "*" when the file cannot be opened or a read fails (and then, when
// asked for, the system's error number in *error). Without a lent buffer the call allocates its
// own. `layout`, when given, gets the file's layout, told by the first bytes read, and the CRC of
// the plain rom inside it, taken in the same pass.
std::string FileCrc32(const std::string& path, CrcBuffer* buffer = nullptr, int* error = nullptr,
                      LayoutCrc* layout = nullptr);
// The same as a number; nothing when the file cannot be read. `stamp`, when given, gets the
// file's stamp as it was opened, before it was read. `hashes`, when given, gets the size read
// and the wanted digests, taken from the same buffer as the CRC.
std::optional<uint32_t> FileCrc32Number(const std::string& path, CrcBuffer* buffer = nullptr,
                                        int* error = nullptr,
                                        std::optional<FileStamp>* stamp = nullptr,
                                        RomHashes* hashes = nullptr, WantedDigests wanted = {},
                                        LayoutCrc* layout = nullptr);
