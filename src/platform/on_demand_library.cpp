/*
 * Looks up functions by name through a handle that the first lookup loads, reporting failures as
 * RomsiftError.
 */
#include "platform/on_demand_library.h"

#include <dlfcn.h>

#include "text/romsift_error.h"

void* OnDemandLibrary::Handle()
{
    // A failed load also completes the once-flag, so it is never retried and later calls throw the
    // saved text.
    std::call_once(m_loading, [this] {
        m_handle = dlopen(m_soname, RTLD_NOW | RTLD_LOCAL);
        if (!m_handle) m_loadError = dlerror();
    });
    if (!m_handle) throw RomsiftError(std::string(m_purpose) + ": " + m_loadError);
    return m_handle;
}

void* OnDemandLibrary::Function(const char* name)
{
    void* function = dlsym(Handle(), name);
    if (!function) throw RomsiftError(std::string(m_purpose) + ": " + m_soname + " has no " + name);
    return function;
}
