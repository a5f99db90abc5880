/*
 * Compares, splits, decodes and cleans text, and reduces web addresses to their origin. Most of
 * the GLib calls used here need valid UTF-8, so text from outside goes through ValidUTF8 before it
 * is folded or walked by character. OneLineText and IsolatedText prepare titles for display: the
 * first removes line breaks, the second keeps the text's direction marks from affecting what
 * surrounds it.
 */
#include "platform/Text.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/gtk/Glue.h"

namespace platform {
namespace {

constexpr std::string_view kScriptScheme = "javascript:";

std::string Folded(std::string_view text) {
    // Folding can change the length: "Straße" and "STRASSE" fold to the same text.
    return OwnedText(g_utf8_casefold(ValidUTF8(text).c_str(), -1)).get();
}

bool EqualASCII(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, g_ascii_tolower, g_ascii_tolower);
}

std::string PercentDecoded(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must exist before they are read. "%41" becomes 4 * 16 + 1 = 65, an "A",
        // while "%4" at the end and "%zz" are copied as they stand. Decoded text isn't decoded
        // again, so "%2541" gives "%41".
        const int high =
            i + 2 < text.size() && text[i] == '%' ? g_ascii_xdigit_value(text[i + 1]) : -1;
        const int low = high >= 0 ? g_ascii_xdigit_value(text[i + 2]) : -1;
        if (low >= 0) {
            decoded += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

}  // namespace

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return Folded(a) == Folded(b);
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    // A text shorter than the prefix gives a shorter piece, which compares unequal. Only ASCII
    // letters ignore case here, unlike in EqualIgnoringCase.
    return EqualASCII(text.substr(0, prefix.size()), prefix);
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view ending) {
    // The length is checked first because the subtraction below would wrap around for a shorter
    // text.
    return text.size() >= ending.size() &&
           EqualASCII(text.substr(text.size() - ending.size()), ending);
}

std::vector<std::string> Split(std::string_view text, char separator) {
    // An empty text has no pieces, but separators do make empty ones: "a,,b" gives "a", "" and
    // "b", and "a," gives "a" and "".
    if (text.empty()) return {};
    std::vector<std::string> pieces(1);
    for (const char c : text) {
        if (c == separator)
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}

std::string EncodeURLComponent(std::string_view text) {
    // Escapes everything but unreserved characters, byte by byte: "a b/é" becomes
    // "a%20b%2F%C3%A9".
    return OwnedText(g_uri_escape_string(std::string(text).c_str(), nullptr, false)).get();
}

bool IsScriptAddress(std::string_view address) {
    return StartsWithIgnoringCase(address, kScriptScheme);
}

std::optional<std::string> ScriptOfAddress(std::string_view address) {
    if (!IsScriptAddress(address)) return std::nullopt;
    // Made valid after decoding, since the escapes can stand for any bytes. An address with
    // nothing after the scheme gives an empty script, not nullopt.
    return ValidUTF8(PercentDecoded(address.substr(kScriptScheme.size())));
}

bool IsValidUTF8(std::string_view bytes) {
    // A zero byte counts as invalid too.
    return g_utf8_validate_len(bytes.data(), bytes.size(), nullptr);
}

std::size_t ValidUTF8Length(std::string_view bytes) {
    const gchar* end = nullptr;
    // Sets end to the first invalid byte, or to the end of the text. "ab" followed by the first
    // byte of a two-byte character gives 2.
    g_utf8_validate_len(bytes.data(), bytes.size(), &end);
    return static_cast<std::size_t>(end - bytes.data());
}

std::string ValidUTF8(std::string_view bytes) {
    // An empty view may have a null pointer, for which GLib would return null.
    if (bytes.empty()) return {};
    return OwnedText(g_utf8_make_valid(bytes.data(), std::ssize(bytes))).get();
}

std::string LeftCharacters(std::string_view text, std::size_t length) {
    const auto end = std::ranges::find_if(text, [&length](unsigned char byte) {
        const bool continuesCharacter = (byte & 0xC0) == 0x80;
        // Only bytes that begin a character are counted, so the cut never splits one. For "aéb"
        // and a length of 2, "a" and the first byte of "é" use up the count, the second byte is
        // passed over, and the search stops at "b".
        return !continuesCharacter && length-- == 0;
    });
    return {text.begin(), end};
}

std::string OneLineText(std::string_view text) {
    // A zero byte is always the control U+0000, which the toolkit's UTF-8 would take for a fault.
    std::string spaced(text);
    std::ranges::replace(spaced, '\0', ' ');
    const std::string valid = ValidUTF8(spaced);
    std::string line;
    line.reserve(valid.size());
    const char* const end = valid.data() + valid.size();
    for (const char *at = valid.data(), *next = at; at < end; at = next) {
        next = g_utf8_next_char(at);
        switch (g_unichar_type(g_utf8_get_char(at))) {
            case G_UNICODE_CONTROL:
            case G_UNICODE_LINE_SEPARATOR:
            case G_UNICODE_PARAGRAPH_SEPARATOR:
                // Each control becomes its own space, tabs included, so "\r\n" gives two.
                line += ' ';
                break;
            default:
                line.append(at, next);
        }
    }
    return line;
}

std::string IsolatedText(std::string_view text) {
    constexpr gunichar kPopFormatting = 0x202C;
    constexpr gunichar kPopIsolate = 0x2069;
    const auto opens = [](gunichar c) -> gunichar {
        if (c == 0x202A || c == 0x202B || c == 0x202D || c == 0x202E) return kPopFormatting;
        if (c >= 0x2066 && c <= 0x2068) return kPopIsolate;
        return 0;
    };
    const std::string valid = ValidUTF8(text);
    // Opens an isolate that takes its direction from the first strong character in it; the last
    // line closes it.
    std::string isolated = "\u2068";
    std::vector<gunichar> closers;  // of what is open, innermost last
    const char* const end = valid.data() + valid.size();
    for (const char *at = valid.data(), *next = at; at < end; at = next) {
        next = g_utf8_next_char(at);
        const gunichar c = g_utf8_get_char(at);
        if (c == kPopFormatting || c == kPopIsolate) {
            // An isolate's end also ends the embeddings begun inside it; neither reaches further
            // out than the text's own beginnings.
            const auto own = std::ranges::find(closers.rbegin(), closers.rend(), c);
            // An unmatched closer is dropped, as it could otherwise close the isolate put around
            // the text. So is a pop of formatting while an isolate is the innermost thing open.
            if (own == closers.rend() || (c == kPopFormatting && own != closers.rbegin())) continue;
            // With an isolate open and an embedding inside it, the isolate's end removes both
            // entries.
            closers.erase(std::prev(own.base()), closers.end());
        } else if (const gunichar closer = opens(c)) {
            closers.push_back(closer);
        }
        isolated.append(at, next);
    }
    // Closes what the text left open, innermost first, so that the final mark ends the outer
    // isolate and not one of the text's own.
    for (auto closer = closers.rbegin(); closer != closers.rend(); ++closer) {
        char bytes[6];
        isolated.append(bytes, g_unichar_to_utf8(*closer, bytes));
    }
    return isolated + "\u2069";
}

std::string WebOrigin(const std::string& url) {
    // Scheme normalisation fills in the usual port where the address has none, so both spellings
    // give the same origin.
    const auto flags =
        GUriFlags(G_URI_FLAGS_PARSE_RELAXED | G_URI_FLAGS_ENCODED | G_URI_FLAGS_SCHEME_NORMALIZE);
    const Owned<GUri, g_uri_unref> uri(g_uri_parse(url.c_str(), flags, nullptr));
    if (!uri || !g_uri_get_host(uri.get())) return {};
    const std::string scheme = g_uri_get_scheme(uri.get());
    if (scheme != "http" && scheme != "https") return {};

    const OwnedText host(g_ascii_strdown(g_uri_get_host(uri.get()), -1));
    const int port = g_uri_get_port(uri.get());
    const bool isUsualPort = port == (scheme == "http" ? 80 : 443);
    // Only scheme, host and port go in; user name, path and query are left out. The port is
    // dropped if it is 80 for http or 443 for https, while 8080 stays.
    return OwnedText(g_uri_join(G_URI_FLAGS_ENCODED, scheme.c_str(), nullptr, host.get(),
                                isUsualPort ? -1 : port, "", nullptr, nullptr))
        .get();
}

}  // namespace platform
