#include "support/exfat_disk.h"

#include <cstdio>
#include <memory>

#include "support/shell_command.h"

namespace {

// The first line a command writes, without its line break; empty when it fails.
std::string FirstLineOf(const std::string& command)
{
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe) return {};
    char line[512] = {};
    if (!std::fgets(line, sizeof line, pipe.get())) return {};
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

}  // namespace

ExfatDisk::~ExfatDisk()
{
    Detach();
}

bool ExfatDisk::Mount(const std::string& image, const std::string& folder, uint64_t bytes)
{
    const std::string quiet = " >/dev/null 2>&1";
    if (RunShell("truncate -s " + std::to_string(bytes) + " " + ShellQuote(image) + quiet) != 0 ||
        RunShell("mkfs.exfat " + ShellQuote(image) + quiet) != 0)
        return false;
    // exfat-fuse wants a block device; a plain image file fails with "Block device required".
    m_loop = FirstLineOf("losetup -f --show " + ShellQuote(image) + " 2>/dev/null");
    if (m_loop.empty()) return false;
    m_folder = folder;
    return Attach();
}

bool ExfatDisk::Remount()
{
    if (m_mounted && RunShell("umount " + ShellQuote(m_folder) + " >/dev/null 2>&1") != 0)
        return false;
    m_mounted = false;
    return Attach();
}

bool ExfatDisk::Attach()
{
    m_mounted = RunShell("mount.exfat-fuse " + ShellQuote(m_loop) + " " + ShellQuote(m_folder) +
                         " >/dev/null 2>&1") == 0;
    return m_mounted;
}

void ExfatDisk::Detach()
{
    // A lazy unmount: a process of the test that still has a file open must not keep the mount.
    if (m_mounted) RunShell("umount -l " + ShellQuote(m_folder) + " >/dev/null 2>&1");
    m_mounted = false;
    if (!m_loop.empty()) RunShell("losetup -d " + ShellQuote(m_loop) + " >/dev/null 2>&1");
    m_loop.clear();
}
