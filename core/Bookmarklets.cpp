#include "core/Bookmarklets.h"

#include <optional>

#include "platform/Text.h"

namespace quillo {
namespace {

constexpr std::string_view kScheme = "javascript:";

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// A "%" that isn't followed by two hexadecimal digits stays, as the engine leaves it in an address.
std::string PercentDecoded(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto high =
            i + 2 < text.size() && text[i] == '%' ? HexDigit(text[i + 1]) : std::nullopt;
        const auto low = high ? HexDigit(text[i + 2]) : std::nullopt;
        if (low) {
            decoded += static_cast<char>(*high * 16 + *low);
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

}  // namespace

std::string BookmarkletScript(std::string_view typed) {
    if (!StartsWithIgnoringCase(typed, kScheme)) return std::string(typed);
    return ValidUTF8(PercentDecoded(typed.substr(kScheme.size())));
}

}  // namespace quillo
