#pragma once

#include <cstdio>
#include <string>
#include <type_traits>

namespace detail {
inline const char* FormatArg(const std::string& value)
{
    return value.c_str();
}
template <typename T>
T FormatArg(T value) requires std::is_arithmetic_v<T> || std::is_pointer_v<T>
{
    return value;
}
}  // namespace detail

// printf-like formatting of the program's "%s %d %.2f" texts; std::string arguments pass as %s.
template <typename... Args>
std::string FormatText(const char* format, const Args&... args)
{
    if constexpr (sizeof...(Args) == 0) {
        return format;
    } else {
        const int length = std::snprintf(nullptr, 0, format, detail::FormatArg(args)...);
        if (length <= 0) return {};
        std::string text(static_cast<size_t>(length), '\0');
        std::snprintf(text.data(), text.size() + 1, format, detail::FormatArg(args)...);
        return text;
    }
}
