/*
 * Doubles each ampersand or reduces pairs again, in one pass over the bytes.
 */
#include "text/menu_caption.h"

std::string DoubleAmpersands(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (const char c : text) {
        result += c;
        if (c == '&') result += '&';
    }
    return result;
}

std::string SingleAmpersands(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        result += text[i];
        // Skips the pair's second half: "&&&&" gives "&&", and a lone "&" stays.
        if (text[i] == '&' && i + 1 < text.size() && text[i + 1] == '&') ++i;
    }
    return result;
}
