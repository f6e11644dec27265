#include "platform/file_system_kind.h"

#include <sys/vfs.h>

namespace {

struct Kind {
    int64_t magic;
    const char* name;
};

// The super-block numbers of <linux/magic.h> and the network file systems' own.
constexpr Kind kUntrusted[] = {
    {0x2011BAB0, "exfat"}, {0x4d44, "msdos"},    {0x5346544e, "ntfs"}, {0x7366746e, "ntfs3"},
    {0x65735546, "fuse"},  {0x6969, "nfs"},      {0x517B, "smb"},      {0xFF534D42, "cifs"},
    {0xFE534D42, "smb2"},  {0x01021997, "v9fs"}, {0x00c36400, "ceph"}, {0x6B414653, "afs"},
    {0x5346414F, "afs"},   {0x73757245, "coda"}, {0x47504653, "gpfs"}, {0x0BD00BD0, "lustre"},
};

}  // namespace

std::string UntrustedStampsFileSystem(const std::string& path)
{
    struct statfs info {};
    if (::statfs(path.c_str(), &info) != 0) return {};
    // f_type is signed on some architectures: compare its low 32 bits.
    const auto type = static_cast<int64_t>(static_cast<uint32_t>(info.f_type));
    for (const Kind& kind : kUntrusted)
        if (kind.magic == type) return kind.name;
    return {};
}
