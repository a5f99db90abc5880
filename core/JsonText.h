#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillo {

// A look through JSON text that builds nothing, so that a value of any size costs no more than a
// look at each of its bytes. Each takes the place in `text` where something begins.

// Where the white space at `at` ends.
std::size_t SkipSpace(std::string_view text, std::size_t at);

// Where the JSON string at `at` ends, behind its closing quote; nothing if there is none there.
// A zero byte in it is taken as any other byte that isn't UTF-8, which DecodeString reads as
// U+FFFD, rather than as a control character.
std::optional<std::size_t> EndOfString(std::string_view text, std::size_t at);

// Where the JSON value at `at` ends, or nothing if there is none there or it is nested more than
// `deepest` levels.
std::optional<std::size_t> EndOfValue(std::string_view text, std::size_t at, std::size_t deepest);

// Where whatever begins at `at` ends, read as a broken text is best read: a string ends at its
// closing quote or with the text, and a bracket with the one that closes it, whatever lies between
// (strings passed over as they are); all else ends at the next quote or bracket.
std::size_t PastDamage(std::string_view text, std::size_t at);

// Where the first closing bracket stands that closes nothing opened at or behind `at`, the text
// read as PastDamage reads it; the text's size where there is none.
std::size_t EndOfLevel(std::string_view text, std::size_t at);

struct DecodedString {
    std::vector<std::string> texts;
    bool whole = true;  // false where a lone surrogate stood in it
};

// The texts that the JSON string `quoted` stands for, a whole one such as EndOfString finds, split
// at every `separator` that it stands for where one is given; an empty string then stands for no
// text at all. No more than `most` texts are made, and of each no more than `longest` bytes and one
// more, so that a text that is longer shows it and costs no more. A lone surrogate stands for
// U+FFFD, and so does each byte that isn't UTF-8, as in platform::ValidUTF8, without the text being
// made whole first.
DecodedString DecodeString(std::string_view quoted, std::optional<char> separator, std::size_t most,
                           std::size_t longest);

}  // namespace quillo
