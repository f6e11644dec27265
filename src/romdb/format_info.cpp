/*
 * Works on dotted extension text such as .aaa.bbb and on database file names, by plain
 * case-sensitive string search.
 */
#include "romdb/format_info.h"

std::vector<std::string> FormatExtensions(const std::string& extensionText)
{
    std::vector<std::string> extensions;
    if (extensionText.empty()) return extensions;
    // Skips the first character unseen, normally the leading full stop; an empty piece between two
    // stops is dropped below.
    size_t start = 1;
    while (start <= extensionText.size()) {
        size_t dot = extensionText.find('.', start);
        if (dot == std::string::npos) dot = extensionText.size();
        if (dot > start) extensions.push_back(extensionText.substr(start, dot - start));
        start = dot + 1;
    }
    return extensions;
}

std::string FormatIconKey(const std::string& fileName)
{
    const size_t at = fileName.find(".romdata");
    return at == std::string::npos ? fileName : fileName.substr(0, at);
}

bool HasExtension(const std::string& extensionText, const std::string& dottedExtension)
{
    if (dottedExtension.empty()) return false;
    size_t at = extensionText.find(dottedExtension);
    while (at != std::string::npos) {
        const size_t end = at + dottedExtension.size();
        // A match counts only when a full stop or the end follows; otherwise the search resumes
        // one character on.
        if (end == extensionText.size() || extensionText[end] == '.') return true;
        at = extensionText.find(dottedExtension, at + 1);
    }
    return false;
}
