#pragma once

#include <stdexcept>
#include <string>

// An error that ends a piece of work; what() is the text the user sees.
class RomsiftError final : public std::runtime_error {
public:
    explicit RomsiftError(const std::string& message) : std::runtime_error(message) {}
};
