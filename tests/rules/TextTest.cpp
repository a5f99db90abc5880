#include <gmock/gmock.h>

#include "platform/Text.h"

namespace quillo::test {
namespace {

using platform::IsolatedText;
using platform::OneLineText;
using platform::ScriptOfAddress;

TEST(ScriptOfAddress, IsTheRestOfAScriptAddressDecodedOnce) {
    for (const auto& [address, script] : std::vector<std::pair<std::string, std::string>>{
             {R"(javascript:alert("hello%20world");)", R"(alert("hello world");)"},
             {"JavaScript:%41%2541", "A%41"},
             {"javascript:a%2Bb+c", "a+b+c"},
             {"javascript:100% %4 %zz %", "100% %4 %zz %"},
             {"javascript:%E7%8C%AB%FF", "猫\uFFFD"},
             {"javascript:", ""},
         })
        EXPECT_EQ(ScriptOfAddress(address), script) << address;
    for (const char* other : {"alert('%41')", " javascript:%41", "http://javascript:1/"})
        EXPECT_EQ(ScriptOfAddress(other), std::nullopt) << other;
}

TEST(OneLineText, ShowsEveryBreakAndControlAsASpace) {
    using namespace std::string_literals;
    for (const auto& [text, line] : std::vector<std::pair<std::string, std::string>>{
             {"", ""},
             {"安全\u2029履歴を消去\u2029ホームへ戻る", "安全 履歴を消去 ホームへ戻る"},
             // Each character of a break is a space of its own.
             {"a\nb\rc\r\nd", "a b c  d"},
             // The separators, and the controls that end a line, a page or a record.
             {"a\u2028b\u0085c\vd\fe", "a b c d e"},
             {"\x1C\x1D\x1E\x1F", "    "},
             // Every other control of C0 and C1, one character each.
             {"a\tb\x01\x7F\u0080\u009F"s + '\0', "a b     "},
             // Formatting marks and other spaces stay.
             {"a\u200Bb\u202Ec\u3000d\u00A0", "a\u200Bb\u202Ec\u3000d\u00A0"},
             {"a\xFF\u2029", "a\uFFFD "},
         })
        EXPECT_EQ(OneLineText(text), line) << text;
}

TEST(IsolatedText, KeepsEveryMarkOfItsOwnWithinItself) {
    // ⟨ and ⟩ stand for the isolate around the text: U+2068 and U+2069.
    const auto shown = [](const std::string& text) {
        std::string isolated = IsolatedText(text);
        isolated.replace(isolated.find("\u2068"), 3, "⟨");
        isolated.replace(isolated.rfind("\u2069"), 3, "⟩");
        return isolated;
    };
    for (const auto& [text, isolated] : std::vector<std::pair<std::string, std::string>>{
             {"", "⟨⟩"},
             {"履歴 abc", "⟨履歴 abc⟩"},
             // Overrides and embeddings left open are closed, in reverse order.
             {"abc\u202Edef", "⟨abc\u202Edef\u202C⟩"},
             {"\u202Ba\u202Db", "⟨\u202Ba\u202Db\u202C\u202C⟩"},
             {"\u202Ea\u202Cb", "⟨\u202Ea\u202Cb⟩"},
             // So are isolates, and an isolate's end ends what was begun inside it.
             {"\u2067abc", "⟨\u2067abc\u2069⟩"},
             {"\u2066a\u202Eb\u2069c", "⟨\u2066a\u202Eb\u2069c⟩"},
             // A closing mark that would close what lies outside the text is dropped.
             {"abc\u2069\u202Edef", "⟨abc\u202Edef\u202C⟩"},
             {"a\u202Cb", "⟨ab⟩"},
             {"\u202Ea\u2066b\u202Cc\u2069", "⟨\u202Ea\u2066bc\u2069\u202C⟩"},
             // Bytes that are not UTF-8 don't hide a mark.
             {"a\xFF\u202E", "⟨a\uFFFD\u202E\u202C⟩"},
         })
        EXPECT_EQ(shown(text), isolated) << text;
}

}  // namespace
}  // namespace quillo::test
