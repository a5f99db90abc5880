#include "core/JsonText.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace quillo {

std::size_t SkipSpace(std::string_view text, std::size_t at) {
    return std::min(text.find_first_not_of(" \t\r\n", at), text.size());
}

std::optional<std::size_t> EndOfString(std::string_view text, std::size_t at) {
    if (at >= text.size() || text[at] != '"') return std::nullopt;
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') return i + 1;
        if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
        if (c != '\\') continue;
        if (++i == text.size()) return std::nullopt;
        if (text[i] == 'u') {
            if (i + 4 >= text.size() ||
                !std::all_of(text.begin() + i + 1, text.begin() + i + 5,
                             [](unsigned char digit) { return std::isxdigit(digit) != 0; }))
                return std::nullopt;
            i += 4;
        } else if (std::string_view("\"\\/bfnrt").find(text[i]) == std::string_view::npos) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

namespace {

std::optional<std::size_t> EndOfScalar(std::string_view text, std::size_t at) {
    if (text[at] == '"') return EndOfString(text, at);
    for (const std::string_view word : {"true", "false", "null"})
        if (text.substr(at).starts_with(word)) return at + word.size();
    const auto digits = [&text](std::size_t i) {
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0) ++i;
        return i;
    };
    std::size_t i = at + (text[at] == '-' ? 1 : 0);
    if (i == text.size() || std::isdigit(static_cast<unsigned char>(text[i])) == 0)
        return std::nullopt;
    i = text[i] == '0' ? i + 1 : digits(i);
    if (i < text.size() && text[i] == '.') {
        const std::size_t start = i + 1;
        if ((i = digits(start)) == start) return std::nullopt;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        const std::size_t sign = i + 1;
        const std::size_t start =
            sign < text.size() && (text[sign] == '+' || text[sign] == '-') ? sign + 1 : sign;
        if ((i = digits(start)) == start) return std::nullopt;
    }
    return i;
}

}  // namespace

std::optional<std::size_t> EndOfValue(std::string_view text, std::size_t at, std::size_t deepest) {
    std::vector<char> open;  // the closing brackets awaited
    // Past a key of an object and its colon.
    const auto member = [&text](std::size_t i) -> std::optional<std::size_t> {
        const auto end = EndOfString(text, i);
        if (!end) return std::nullopt;
        i = SkipSpace(text, *end);
        if (i == text.size() || text[i] != ':') return std::nullopt;
        return SkipSpace(text, i + 1);
    };
    std::size_t i = SkipSpace(text, at);
    for (;;) {
        // A value begins at i.
        if (i == text.size()) return std::nullopt;
        if (text[i] == '{' || text[i] == '[') {
            if (open.size() == deepest) return std::nullopt;
            open.push_back(text[i] == '{' ? '}' : ']');
            i = SkipSpace(text, i + 1);
            if (i < text.size() && text[i] == open.back()) {
                open.pop_back();
                ++i;
            } else if (open.back() == ']') {
                continue;
            } else if (const auto value = member(i)) {
                i = *value;
                continue;
            } else {
                return std::nullopt;
            }
        } else if (const auto end = EndOfScalar(text, i)) {
            i = *end;
        } else {
            return std::nullopt;
        }
        // A value has ended at i.
        for (;;) {
            if (open.empty()) return i;
            i = SkipSpace(text, i);
            if (i == text.size()) return std::nullopt;
            if (text[i] == open.back()) {
                open.pop_back();
                ++i;
                continue;
            }
            if (text[i] != ',') return std::nullopt;
            i = SkipSpace(text, i + 1);
            if (open.back() == '}') {
                const auto value = member(i);
                if (!value) return std::nullopt;
                i = *value;
            }
            break;
        }
    }
}

}  // namespace quillo
