#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// All text is UTF-8.

bool EqualIgnoringCase(std::string_view a, std::string_view b);

// These two are for ASCII prefixes and endings: schemes and file name extensions.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);
bool EndsWithIgnoringCase(std::string_view text, std::string_view ending);

// An empty text has no pieces.
std::vector<std::string> Split(std::string_view text, char separator);

// Percent-encodes everything but letters, digits and "-._~".
std::string EncodeURLComponent(std::string_view text);

bool IsScriptAddress(std::string_view address);
// The script of a "javascript:" address: the rest of it, percent-decoded once as the engine decodes
// it, so that a "%" that isn't followed by two hexadecimal digits stays. Nothing for any other
// address.
std::optional<std::string> ScriptOfAddress(std::string_view address);

// A zero byte isn't UTF-8 to these three.
bool IsValidUTF8(std::string_view bytes);
// How many of the first bytes of `bytes` are UTF-8: all of them, or those before the first byte
// that isn't.
std::size_t ValidUTF8Length(std::string_view bytes);
// `bytes` with U+FFFD in place of each byte that is not UTF-8.
std::string ValidUTF8(std::string_view bytes);

// The first `length` characters of `text`.
std::string LeftCharacters(std::string_view text, std::size_t length);

// `text` on one line: every control character (C0 and C1, among them U+0085 NEXT LINE) and every
// line or paragraph separator (U+2028, U+2029) is a space. The toolkit's text layout breaks a line
// at some of them and shows the others as boxes.
std::string OneLineText(std::string_view text);

// `text` as a piece of its own among other text: its bidirectional controls can't reorder what
// stands beside it. It is put between U+2068 FIRST STRONG ISOLATE and U+2069 POP DIRECTIONAL
// ISOLATE; inside, an embedding, override or isolate left open is closed, and a closing mark
// that closes nothing of its own is dropped.
std::string IsolatedText(std::string_view text);

// "scheme://host" of an http or https address, with the port unless it is the scheme's own;
// empty for any other address.
std::string WebOrigin(const std::string& url);

}  // namespace platform
