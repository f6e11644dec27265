#pragma once

#include <string>
#include <string_view>

// A menu or button caption without its accelerator marks, for log lines: "&&" stays as one
// "&", any other "&" goes, and an "&" that ends the caption stays.
std::string PlainCaption(std::string_view caption);
