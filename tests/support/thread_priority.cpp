/*
 * Runs test work on a short-lived thread that has given up the right to raise its priority,
 * leaving the calling thread's rights alone, and switches background work off again through a
 * scope object.
 */
#include "support/thread_priority.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <thread>

#include "platform/platform.h"

namespace {

bool DropNiceCapability()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (::syscall(SYS_capget, &header, data) != 0) return false;
    constexpr unsigned kBit = 1u << CAP_SYS_NICE;
    // Version 3 spreads the capabilities over two 32-bit words, and this bit lies in the first. It
    // must leave the permitted set too, or the thread could make it effective again.
    data[0].effective &= ~kBit;
    data[0].permitted &= ~kBit;
    data[0].inheritable &= ~kBit;
    return ::syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

bool RunWithoutRaisingPriority(const std::function<void()>& work)
{
    bool dropped = false;
    std::thread([&] {
        dropped = DropNiceCapability();
        if (dropped) work();
    }).join();
    // The join has finished the thread, so its result can be read without a lock.
    return dropped;
}

BackgroundWorkReset::~BackgroundWorkReset()
{
    SetBackgroundWork(false);
}
