/*
 * Works on JSON text by byte position, without building a tree. EndOfString and EndOfValue are
 * strict and give no position at the first fault. PastDamage and EndOfLevel accept anything and
 * give a position in every case, so that a reader can go on behind a damaged piece. DecodeString
 * then turns a string that has been found into UTF-8, and relies on EndOfString having accepted
 * it.
 */
#include "core/JsonText.h"

#include <algorithm>
#include <cctype>

#include "platform/Text.h"

namespace quillo {

std::size_t SkipSpace(std::string_view text, std::size_t at) {
    // Where only space is left, the search gives npos, which becomes the text's size. Callers test
    // for that size as the end.
    return std::min(text.find_first_not_of(" \t\r\n", at), text.size());
}

std::optional<std::size_t> EndOfString(std::string_view text, std::size_t at) {
    if (at >= text.size() || text[at] != '"') return std::nullopt;
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') return i + 1;
        // Control characters must be escaped, except that a bare NUL is let through.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\0') return std::nullopt;
        if (c != '\\') continue;
        if (++i == text.size()) return std::nullopt;
        if (text[i] == 'u') {
            // The fourth digit stands at i + 4, so this test comes before the iterators are
            // formed.
            if (i + 4 >= text.size() ||
                !std::all_of(text.begin() + i + 1, text.begin() + i + 5,
                             [](unsigned char digit) { return std::isxdigit(digit) != 0; }))
                return std::nullopt;
            // Now at the last digit; the loop's own step goes past it.
            i += 4;
        } else if (std::string_view("\"\\/bfnrt").find(text[i]) == std::string_view::npos) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

namespace {

// Needs `at` to lie inside the text. It finds where the scalar ends and leaves what follows to the
// caller: "-12.5e+3," gives 8, the place of the comma.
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
    // A leading zero is the whole integer part, so "012" ends behind the 0.
    i = text[i] == '0' ? i + 1 : digits(i);
    if (i < text.size() && text[i] == '.') {
        const std::size_t start = i + 1;
        // `digits` gives back its start where there is no digit, so "1." is refused.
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

// Open brackets are kept in a vector rather than by recursion, so deep nesting uses no call stack,
// and `deepest` limits their number: with 1, "[1]" passes and "[[1]]" fails at its second bracket.
// What follows the value isn't looked at: "[1, 2] x" gives 6.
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
            // Empty brackets are closed here and nowhere else. After a comma a value is required,
            // so "[1,]" fails.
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
            // Tested before space is skipped, so the position is right behind the value and not
            // behind the space after it.
            if (open.empty()) return i;
            i = SkipSpace(text, i);
            if (i == text.size()) return std::nullopt;
            if (text[i] == open.back()) {
                open.pop_back();
                ++i;
                // The bracket just closed was itself a value, so the level around it is treated in
                // the same way.
                continue;
            }
            if (text[i] != ',') return std::nullopt;
            i = SkipSpace(text, i + 1);
            // In an object a key and its colon come before the next value; in an array the value
            // is already at i.
            if (open.back() == '}') {
                const auto value = member(i);
                if (!value) return std::nullopt;
                i = *value;
            }
            break;
        }
    }
}

namespace {

// Behind the quote that closes the string at `at`, an escaped one passed over; or the text's end.
std::size_t PastString(std::string_view text, std::size_t at) {
    std::size_t i = at + 1;
    for (; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
    // An unclosed string, or a backslash as the last character, takes i to the size or past it.
    return std::min(i + 1, text.size());
}

}  // namespace

// Gets beyond `at` whenever text is left, so a loop that calls it comes to an end. A closing
// bracket at `at` is passed over as a single stray character, along with any plain text behind it.
std::size_t PastDamage(std::string_view text, std::size_t at) {
    if (at >= text.size()) return text.size();
    if (text[at] == '"') return PastString(text, at);
    if (text[at] != '{' && text[at] != '[') {
        // All that isn't a string or a bracket is passed over at once.
        return std::min(text.find_first_of("\"{}[]", at + 1), text.size());
    }
    std::size_t open = 0;
    for (std::size_t i = at; i < text.size();) {
        const char c = text[i];
        if (c == '"') {
            i = PastString(text, i);
            continue;
        }
        if (c == '{' || c == '[') ++open;
        // Either kind of closing bracket counts, as a damaged pair may not match: {"a":] ends
        // behind the ]. The count can't go below 0, since the first character opens a bracket and
        // the function returns at 0.
        if ((c == '}' || c == ']') && --open == 0) return i + 1;
        i = std::min(text.find_first_of("\"{}[]", i + 1), text.size());
    }
    return text.size();
}

// An opening bracket is passed over with all that it holds, so the closing one found belongs to
// the level of `at`. In "[1,[2],3]", starting from 1 gives 8.
std::size_t EndOfLevel(std::string_view text, std::size_t at) {
    for (std::size_t i = at; i < text.size(); i = PastDamage(text, i))
        if (text[i] == '}' || text[i] == ']') return i;
    return text.size();
}

namespace {

constexpr char32_t kReplacement = 0xFFFD;
// The same character in UTF-8.
constexpr std::string_view kReplacementBytes = "\xEF\xBF\xBD";

bool IsHighSurrogate(char32_t code) {
    return code >= 0xD800 && code < 0xDC00;
}

bool IsLowSurrogate(char32_t code) {
    return code >= 0xDC00 && code < 0xE000;
}

// The four hex digits that EndOfString has found behind a \u.
char32_t HexDigits(std::string_view digits) {
    char32_t code = 0;
    for (const char digit : digits.substr(0, 4)) {
        const auto c = static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(digit)));
        code = code * 16 + (std::isdigit(c) != 0 ? c - '0' : c - 'a' + 10);
    }
    return code;
}

// The first byte tells the length and each later one carries six bits: 0x3042 becomes E3 81 82.
// Surrogates have no form of their own in UTF-8, so DecodeString replaces them beforehand.
std::string UTF8(char32_t code) {
    std::string bytes;
    const auto byte = [&bytes](char32_t value) { bytes += static_cast<char>(value); };
    if (code < 0x80) {
        byte(code);
    } else if (code < 0x800) {
        byte(0xC0 | (code >> 6));
        byte(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        byte(0xE0 | (code >> 12));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    } else {
        byte(0xF0 | (code >> 18));
        byte(0x80 | ((code >> 12) & 0x3F));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    }
    return bytes;
}

}  // namespace

// `quoted` includes both quotes and must have passed EndOfString, because the characters behind a
// backslash are taken without a check of the length. With a separator the string is split into at
// most `most` texts and the remainder is dropped: "a,b,c" with a comma and 2 gives a and b.
DecodedString DecodeString(std::string_view quoted, std::optional<char> separator, std::size_t most,
                           std::size_t longest) {
    DecodedString decoded;
    std::string_view rest = quoted.substr(1, quoted.size() - 2);
    // An empty string gives no texts when there is a separator, but one empty text when there is
    // none.
    if (most == 0 || (separator && rest.empty())) return decoded;
    decoded.texts.emplace_back();
    const auto put = [&decoded, longest](std::string_view piece) {
        std::string& text = decoded.texts.back();
        // A text may grow to longest + 1 bytes and no further, so one that was too long shows it
        // by its size. With a `longest` of 3, "abcdef" leaves "abcd".
        text.append(piece.substr(0, longest + 1 - std::min(text.size(), longest + 1)));
    };
    // Hands `take` each run of UTF-8 in `bytes`, and whether a byte that isn't follows it, for as
    // long as it asks for more.
    const auto runs = [](std::string_view bytes, const auto& take) {
        for (bool more = true; more && !bytes.empty();) {
            const std::size_t run = platform::ValidUTF8Length(bytes);
            more = take(bytes.substr(0, run), run < bytes.size());
            // The extra byte is the broken one behind the run; where the run reaches the end,
            // there is none.
            bytes.remove_prefix(std::min(run + 1, bytes.size()));
        }
    };
    // Bytes as they stand in the text, each that isn't UTF-8 as U+FFFD, until the text is full.
    // Where there are such bytes, their size is found first, so that the text grows to it at once,
    // as it does from whole UTF-8, rather than by doubling with a copy beside.
    const auto putBytes = [&decoded, &put, &runs, longest](std::string_view bytes) {
        std::string& text = decoded.texts.back();
        if (platform::ValidUTF8Length(bytes) < bytes.size()) {
            std::size_t size = text.size();
            runs(bytes, [&size, longest](std::string_view run, bool broken) {
                size += run.size() + (broken ? kReplacementBytes.size() : 0);
                return size <= longest;
            });
            // At least doubling keeps the number of copies low when escapes cut the string into
            // many short pieces.
            if (size > text.capacity())
                text.reserve(std::min(std::max(size, 2 * text.capacity()), longest + 1));
        }
        runs(bytes, [&put, &text, longest](std::string_view run, bool broken) {
            put(run);
            if (broken) put(kReplacementBytes);
            return text.size() <= longest;
        });
    };
    // False where no more texts are to be made.
    const auto split = [&decoded, most] {
        if (decoded.texts.size() == most) return false;
        decoded.texts.emplace_back();
        return true;
    };
    // Without a separator both stops are the backslash, so the same search serves either case.
    const char stops[] = {'\\', separator.value_or('\\')};
    while (!rest.empty()) {
        const std::size_t stop = rest.find_first_of(std::string_view(stops, std::size(stops)));
        putBytes(rest.substr(0, stop));
        if (stop == std::string_view::npos) break;
        const bool escape = rest[stop] == '\\';
        rest.remove_prefix(stop + 1);
        if (!escape) {
            if (!split()) break;
            continue;
        }
        const char kind = rest.front();
        rest.remove_prefix(1);
        // A quote, a backslash and a slash stand for themselves.
        char32_t code = static_cast<unsigned char>(kind);
        if (const std::size_t named = std::string_view("bfnrt").find(kind);
            named != std::string_view::npos) {
            code = static_cast<unsigned char>("\b\f\n\r\t"[named]);
        } else if (kind == 'u') {
            code = HexDigits(rest);
            rest.remove_prefix(4);
            // Both halves have to be there. If the second is missing, only the first is replaced,
            // and whatever follows it is decoded by itself.
            if (IsHighSurrogate(code) && rest.starts_with("\\u") &&
                IsLowSurrogate(HexDigits(rest.substr(2)))) {
                // D83D and DE00 give 0x10000 + 0xF400 + 0x200, which is 0x1F600.
                code = 0x10000 + ((code - 0xD800) << 10) + (HexDigits(rest.substr(2)) - 0xDC00);
                rest.remove_prefix(6);
            } else if (IsHighSurrogate(code) || IsLowSurrogate(code)) {
                code = kReplacement;
                // Only half a surrogate pair clears this; broken bytes are replaced without doing
                // so.
                decoded.whole = false;
            }
        }
        if (separator && code == static_cast<unsigned char>(*separator)) {
            if (!split()) break;
        } else {
            put(UTF8(code));
        }
    }
    return decoded;
}

}  // namespace quillo
