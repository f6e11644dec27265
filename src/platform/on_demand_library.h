#pragma once

#include <mutex>
#include <string>

// A shared library loaded the first time one of its functions is called, not when the program
// starts: a scan that never needs it never pays for loading it (and the libraries it brings).
// Each function the program calls is defined, under the library's own declaration, with
// ROMSIFT_ON_DEMAND, and calls the library's through a pointer found on its first call; a
// function not defined so is a link error naming it.
class OnDemandLibrary final {
public:
    // `purpose` begins the error text: "Zips cannot be read or written".
    OnDemandLibrary(const char* soname, const char* purpose) : m_soname(soname), m_purpose(purpose)
    {
    }
    // The function's address; throws RomsiftError when the library or the function is missing.
    void* Function(const char* name);

private:
    void* Handle();

    const char* m_soname;
    const char* m_purpose;
    // Functions are first called on the scan's helper threads as well as on the main one.
    std::once_flag m_loading;
    void* m_handle = nullptr;
    std::string m_loadError;
};

// Defines the function `name` as a call of the same function of `library`, an OnDemandLibrary.
#define ROMSIFT_ON_DEMAND(library, result, name, parameters, arguments)   \
    result name parameters                                                \
    {                                                                     \
        static auto* const function =                                     \
            reinterpret_cast<decltype(&::name)>(library.Function(#name)); \
        return function arguments;                                        \
    }
