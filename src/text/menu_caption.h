#pragma once

#include <string>
#include <string_view>

// A menu takes a single "&" as the mark of its accelerator letter; a caption that must show a
// path literally doubles every "&", and the path is recovered by reducing "&&" to "&" again.
std::string DoubleAmpersands(std::string_view text);
std::string SingleAmpersands(std::string_view text);
