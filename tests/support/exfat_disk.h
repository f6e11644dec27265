#pragma once

#include <cstdint>
#include <string>

// An exFAT file system in an image file, on a loop device, mounted through exfat-fuse (Debian's
// exfatprogs and exfat-fuse), the way many desktops mount a removable disk: letter case is
// ignored ("x.sms" and "X.SMS" are one file, under two inode numbers), the change time is the
// modification time, and inode numbers are handed out anew at each mount. Unmounted, with its
// loop device detached, when destroyed. Tests use it with REQUIRE_FAULT (support/fault_fs.h).
class ExfatDisk final {
public:
    ExfatDisk() = default;
    ExfatDisk(const ExfatDisk&) = delete;
    ExfatDisk& operator=(const ExfatDisk&) = delete;
    ~ExfatDisk();

    // Makes the image (`image`, of `bytes`) and mounts it on the empty folder; whether it could.
    bool Mount(const std::string& image, const std::string& folder, uint64_t bytes = 64 << 20);
    // Unmounts and mounts it again; whether it could.
    bool Remount();

private:
    bool Attach();
    void Detach();

    std::string m_folder;
    std::string m_loop;
    bool m_mounted = false;
};
