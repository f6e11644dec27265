#pragma once

#include <string_view>

// The order the rom list sorts its text columns in: letters compare without regard to case
// first, so "alpha" comes before "Beta"; only texts that differ in case alone are then told
// apart, lower case first ("abc" before "Abc"). It does not depend on the process locale, so
// the window, the command line and the tests order rows alike. Returns <0, 0 or >0.
int CollateText(std::string_view a, std::string_view b);
