#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace quillo {

// A look through JSON text that builds nothing, so that a value of any size costs no more than a
// look at each of its bytes. Each takes the place in `text` where something begins.

// Where the white space at `at` ends.
std::size_t SkipSpace(std::string_view text, std::size_t at);

// Where the JSON string at `at` ends, behind its closing quote; nothing if there is none there.
std::optional<std::size_t> EndOfString(std::string_view text, std::size_t at);

// Where the JSON value at `at` ends, or nothing if there is none there or it is nested more than
// `deepest` levels.
std::optional<std::size_t> EndOfValue(std::string_view text, std::size_t at, std::size_t deepest);

}  // namespace quillo
