#include "core/Preferences.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <utility>

#include "core/JsonText.h"
#include "platform/Text.h"

namespace quillo {
namespace {

using Json = nlohmann::json;
using Texts = std::vector<std::string>;

// The one place where each key is bound to what it holds.
constexpr const char* kNumberKey = "TranspearentValue";

constexpr std::array kTextKeys{
    std::pair{"HomeTitle", &Preferences::HomeTitle},
    std::pair{"HomeURL", &Preferences::HomeURL},
    std::pair{"LastURL", &Preferences::LastURL},
};

struct ListKeys {
    const char* titles;
    const char* urls;
    EntryList Preferences::*list;
};

constexpr std::array kListKeys{
    ListKeys{"HistoryTitle", "HistoryURL", &Preferences::History},
    ListKeys{"BookTitle", "BookURL", &Preferences::Book},
    ListKeys{"BookLetTitle", "BookLetURL", &Preferences::BookLet},
};

// Joined, a list reads back the same unless one of its texts holds a "," or it is a single
// empty text, which would read back as no text at all.
bool Joins(const EntryList::Held& list, std::string Entry::*field) {
    return std::ranges::none_of(list,
                                [field](const auto& entry) {
                                    return ((*entry).*field).find(',') != std::string::npos;
                                }) &&
           !(list.size() == 1 && ((*list.front()).*field).empty());
}

// The text inside the quotes of `text` as a JSON string, as the library writes it. Nothing where
// that is the text itself.
std::optional<std::string> Escaped(const std::string& text) {
    const bool asItStands =
        platform::IsValidUTF8(text) && std::ranges::none_of(text, [](char c) {
            return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
        });
    if (asItStands) return std::nullopt;
    const std::string quoted = Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
    return quoted.substr(1, quoted.size() - 2);
}

// A file of ours is two levels deep, and anything much deeper is damage.
constexpr std::size_t kDeepest = 256;

// Far more entries than a list keeps, so that a list that was longer in another version is read
// whole, and few enough to read at once.
constexpr std::size_t kLongestReadList = 1000;

// No key of ours is longer, even with each of its letters written as an escape such as \u0041.
constexpr std::size_t kLongestKnownKey = std::size_t{6} * 20;

// Some editors write one before the text.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Reads the members of the file's one object, in their order. A value is only built where it is
// of the type of its key, and a value of another type, or under another key, is only looked
// through; so no text takes more time or memory than a look at each of its bytes, and the texts
// taken. Bytes that aren't UTF-8 are read as they stand, and only the texts taken made whole.
//
// A broken text is read as far as it goes, and then on from behind the damage: only what stands
// among the object's own members counts, never a member inside another member's value. Damage is
// passed over as PastDamage passes it, a string to its closing quote and a bracket to the one that
// closes it, and what can be told of the object's own shape is held to:
// - Its opening brace is the first one in the text, unless a string or a square bracket comes
//   first; whatever else comes before it, a byte-order mark at the very start aside, is damage.
//   Without one, the text is read as what lay inside it.
// - Its closing brace is the last thing in the text. Any other brace, or square bracket, that
//   closes nothing among its members is damage, and the members behind it are read.
// - A member whose value isn't whole loses its value up to the first bracket behind it that closes
//   nothing opened there, where a comma or a brace follows that bracket: that bracket closed the
//   value, whose own opening bracket was damaged, and the members before it were inside the value.
//   Where no such bracket follows, the damage is only what breaks the value, and the members behind
//   it are read, so that a member behind a broken number or string still counts. (Where a broken
//   value was the last member and the object's own closing brace is gone as well, a member inside
//   the value can't be told from one behind it, and counts.)
class Reader {
public:
    Reader(std::string_view text, Preferences& preferences)
        : whole_(platform::IsValidUTF8(text)), text_(text), preferences_(preferences) {
        ReadObject();
        Expect(found_.size() == 1 + kTextKeys.size() + 2 * kListKeys.size());
        for (std::size_t i = 0; i < kListKeys.size(); ++i) ReadList(i);
    }

    bool WasWhole() const { return whole_; }

private:
    void ReadObject() {
        std::size_t i =
            SkipSpace(text_, text_.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0);
        while (i < text_.size() && text_[i] != '{' && text_[i] != '"' && text_[i] != '[') {
            Damaged();
            i = SkipSpace(text_, PastDamage(text_, i));
        }
        if (i < text_.size() && text_[i] == '{')
            ++i;
        else
            Damaged();
        bool memberDue = true;  // behind the brace or a comma
        bool empty = true;
        for (;;) {
            i = SkipSpace(text_, i);
            if (i == text_.size()) {
                Damaged();
                return;
            }
            // Any other closing bracket is passed over below, as damage.
            if (text_[i] == '}' && SkipSpace(text_, i + 1) == text_.size()) {
                Expect(!memberDue || empty);
                return;
            }
            if (text_[i] == ',') {
                Expect(!std::exchange(memberDue, true));
                ++i;
                continue;
            }
            if (const auto valueAt = MemberValue(i)) {
                Expect(std::exchange(memberDue, false));
                empty = false;
                const std::string key = Key(i);
                if (const auto end = ReadValue(key, *valueAt)) {
                    i = *end;
                    continue;
                }
                Damaged();
                i = PastBrokenValue(*valueAt);
                continue;
            }
            Damaged();
            i = PastDamage(text_, i);
        }
    }

    // Where the members are read on from, behind a value at `at` that isn't whole.
    std::size_t PastBrokenValue(std::size_t at) {
        // The members read on from behind a broken value lie before the same bracket, which is
        // looked for once, so that a text of many broken values takes no longer than one.
        if (!(levelFrom_ <= at && at < levelEnd_)) {
            levelFrom_ = at;
            levelEnd_ = EndOfLevel(text_, at);
        }
        if (levelEnd_ == text_.size()) return at;
        const std::size_t next = SkipSpace(text_, levelEnd_ + 1);
        const bool closesValue = next < text_.size() && (text_[next] == ',' || text_[next] == '}');
        return closesValue ? levelEnd_ + 1 : at;
    }

    // Where the value of the member whose key begins at `at` begins.
    std::optional<std::size_t> MemberValue(std::size_t at) const {
        const auto keyEnd = EndOfString(text_, at);
        if (!keyEnd) return std::nullopt;
        const std::size_t colon = SkipSpace(text_, *keyEnd);
        if (colon == text_.size() || text_[colon] != ':') return std::nullopt;
        return SkipSpace(text_, colon + 1);
    }

    // Empty where it is no key of ours.
    std::string Key(std::size_t at) const {
        const std::size_t end = *EndOfString(text_, at);
        if (end - at > kLongestKnownKey) return {};
        return DecodeString(text_.substr(at, end - at), std::nullopt, 1, kLongestKnownKey)
            .texts.front();
    }

    // Where the value ends, or nothing where there is no JSON value at `at`. A value of the wrong
    // type under a key of ours is damage.
    std::optional<std::size_t> ReadValue(const std::string& key, std::size_t at) {
        if (key == kNumberKey) return ReadNumber(key, at);
        for (const auto& [name, member] : kTextKeys)
            if (key == name) return ReadText(key, at, preferences_.*member);
        for (std::size_t i = 0; i < kListKeys.size(); ++i) {
            const ListKeys& keys = kListKeys[i];
            const std::size_t longest = (preferences_.*keys.list).longestText();
            if (key == keys.titles) return ReadTexts(key, at, longest, lists_[i].titles);
            if (key == keys.urls) return ReadTexts(key, at, longest, lists_[i].urls);
        }
        return EndOfValue(text_, at, kDeepest - 1);
    }

    std::optional<std::size_t> ReadNumber(const std::string& key, std::size_t at) {
        const auto end = EndOfValue(text_, at, kDeepest - 1);
        if (!end) return std::nullopt;
        // Only an integer that fits, written without a fraction or an exponent.
        std::int64_t number = 0;
        const auto [stop, error] = std::from_chars(text_.data() + at, text_.data() + *end, number);
        if (Expect(error == std::errc() && stop == text_.data() + *end)) {
            preferences_.TranspearentValue = number;
            found_.insert(key);
        }
        return end;
    }

    std::optional<std::size_t> ReadText(const std::string& key, std::size_t at, std::string& text) {
        if (at == text_.size() || text_[at] != '"') return PastWrongType(at);
        const auto end = EndOfString(text_, at);
        if (!end) return std::nullopt;
        DecodedString decoded =
            DecodeString(text_.substr(at, *end - at), std::nullopt, 1, kLongestKeptText);
        Expect(decoded.whole);
        if (Expect(IsKept(decoded.texts.front()))) {
            text = std::move(decoded.texts.front());
            found_.insert(key);
        }
        return end;
    }

    // One more than the longest list read at most, which is enough to tell that there were more.
    std::optional<std::size_t> ReadTexts(const std::string& key, std::size_t at,
                                         std::size_t longest, std::optional<Texts>& texts) {
        if (at < text_.size() && text_[at] == '"') {
            const auto end = EndOfString(text_, at);
            if (!end) return std::nullopt;
            DecodedString decoded =
                DecodeString(text_.substr(at, *end - at), ',', kLongestReadList + 1, longest);
            Expect(decoded.whole);
            texts = std::move(decoded.texts);
            found_.insert(key);
            return end;
        }
        if (at == text_.size() || text_[at] != '[') return PastWrongType(at);
        Texts elements;
        std::size_t i = SkipSpace(text_, at + 1);
        while (i < text_.size() && text_[i] != ']') {
            if (text_[i] == '"') {
                const auto end = EndOfString(text_, i);
                if (!end) return std::nullopt;
                if (elements.size() <= kLongestReadList) {
                    DecodedString decoded =
                        DecodeString(text_.substr(i, *end - i), std::nullopt, 1, longest);
                    Expect(decoded.whole);
                    elements.push_back(std::move(decoded.texts.front()));
                }
                i = *end;
            } else {
                // Of another type, an element stands for an empty text.
                const auto end = EndOfValue(text_, i, kDeepest - 2);
                if (!end) return std::nullopt;
                Damaged();
                if (elements.size() <= kLongestReadList) elements.emplace_back();
                i = *end;
            }
            i = SkipSpace(text_, i);
            if (i < text_.size() && text_[i] == ',') {
                i = SkipSpace(text_, i + 1);
                if (i < text_.size() && text_[i] == ']') return std::nullopt;
            } else if (i == text_.size() || text_[i] != ']') {
                return std::nullopt;
            }
        }
        if (i == text_.size()) return std::nullopt;
        texts = std::move(elements);
        found_.insert(key);
        return i + 1;
    }

    std::optional<std::size_t> PastWrongType(std::size_t at) {
        const auto end = EndOfValue(text_, at, kDeepest - 1);
        if (end) Damaged();
        return end;
    }

    void ReadList(std::size_t index) {
        Texts titles = std::move(lists_[index].titles).value_or(Texts{});
        Texts urls = std::move(lists_[index].urls).value_or(Texts{});
        Expect(titles.size() == urls.size() && titles.size() <= kLongestReadList);
        EntryList& list = preferences_.*kListKeys[index].list;
        std::vector<Entry> entries;
        for (std::size_t i = 0; i < std::min({titles.size(), urls.size(), kLongestReadList}); ++i) {
            Entry entry{std::move(titles[i]), std::move(urls[i])};
            if (Expect(list.Keeps(entry))) entries.push_back(std::move(entry));
        }
        list.Assign(std::move(entries));
    }

    bool Expect(bool condition) {
        whole_ = whole_ && condition;
        return condition;
    }

    void Damaged() { whole_ = false; }

    struct ListTexts {
        std::optional<Texts> titles;
        std::optional<Texts> urls;
    };

    bool whole_;
    std::string_view text_;
    // Where EndOfLevel was last asked from, and its answer; none yet.
    std::size_t levelFrom_ = 1;
    std::size_t levelEnd_ = 0;
    Preferences& preferences_;
    std::set<std::string, std::less<>> found_;  // the keys of ours that have a value
    std::array<ListTexts, kListKeys.size()> lists_{};
};

}  // namespace

// Next to one of its own, a piece joins it, so that short texts make few writes.
void StoredPieces::Add(std::string piece) {
    if (!pieces_.empty() && !own_.empty() && pieces_.back().data() == own_.back().data()) {
        pieces_.back() = own_.back().append(piece);
        return;
    }
    pieces_.emplace_back(own_.emplace_back(std::move(piece)));
}

// Each text in a piece of its own, so that one that needs no escape is written from the entry.
void StoredPieces::AddList(const EntryList::Held& list, std::string Entry::*field) {
    const bool joins = Joins(list, field);
    Add(joins ? "\"" : "[");
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0 || !joins) Add(i == 0 ? "\"" : joins ? "," : "\",\"");
        const std::string& text = (*list[i]).*field;
        if (auto escaped = Escaped(text))
            Add(std::move(*escaped));
        else
            pieces_.emplace_back(text);
    }
    Add(joins ? "\"" : list.empty() ? "]" : "\"]");
}

StoredPieces::StoredPieces(Preferences preferences) : preferences_(std::move(preferences)) {
    const auto key = [this](const char* name) {
        Add(pieces_.empty() ? "{" : ",");
        Add(Json(name).dump());
        Add(":");
    };
    const auto dump = [](const Json& value) {
        return value.dump(-1, ' ', false, Json::error_handler_t::replace);
    };
    key(kNumberKey);
    Add(dump(preferences_.TranspearentValue));
    for (const auto& [name, text] : kTextKeys) {
        key(name);
        Add(dump(preferences_.*text));
    }
    for (const ListKeys& keys : kListKeys) {
        const EntryList::Held& entries = (preferences_.*keys.list).held();
        key(keys.titles);
        AddList(entries, &Entry::title);
        key(keys.urls);
        AddList(entries, &Entry::url);
    }
    Add("}");
}

std::string StoredForm(const Preferences& preferences) {
    const StoredPieces stored(preferences);
    std::string text;
    for (const std::string_view piece : stored.pieces()) text += piece;
    return text;
}

bool ReadStoredForm(std::string_view text, Preferences& preferences) {
    return Reader(text, preferences).WasWhole();
}

}  // namespace quillo
