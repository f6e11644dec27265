#pragma once

#include <stdexcept>
#include <string>

// An error that ends a piece of work; what() is the text the user sees.
class RomsiftError final : public std::runtime_error {
public:
    explicit RomsiftError(const std::string& message) : std::runtime_error(message) {}
};

// The text to show for the exception being handled; call it only inside a catch block. Work
// ends at its boundary on any exception, not only RomsiftError: memory running out or a thread
// that cannot start must still leave the window idle and say what happened.
std::string CurrentErrorText();
