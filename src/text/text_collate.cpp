#include "text/text_collate.h"

#include <algorithm>

#include "text/text_case.h"

int CollateText(std::string_view a, std::string_view b)
{
    if (const int folded = CompareNoCase(a, b)) return folded;
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        if (a[i] == b[i]) continue;
        // Equal when folded, so the two differ in case only: lower case sorts first.
        return (a[i] >= 'a' && a[i] <= 'z') ? -1 : 1;
    }
    return 0;
}
