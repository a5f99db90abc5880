#include "core/Preferences.h"

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/JsonText.h"
#include "platform/Text.h"

namespace quillo {
namespace {

// The file's own order of its keys is kept for those that this version doesn't know.
using Json = nlohmann::ordered_json;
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

bool IsListKey(std::string_view key) {
    return std::ranges::any_of(
        kListKeys, [key](const ListKeys& list) { return key == list.titles || key == list.urls; });
}

bool IsKnownKey(std::string_view key) {
    return key == kNumberKey || IsListKey(key) ||
           std::ranges::any_of(kTextKeys, [key](const auto& text) { return key == text.first; });
}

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

// The first `count` pieces at most, however many the text holds.
Texts SplitFirst(std::string_view text, char separator, std::size_t count) {
    Texts pieces;
    while (!text.empty() && pieces.size() < count) {
        const std::size_t end = std::min(text.find(separator), text.size());
        pieces.emplace_back(text.substr(0, end));
        if (end == text.size()) break;
        text.remove_prefix(end + 1);
        if (text.empty()) pieces.emplace_back();
    }
    return pieces;
}

// The first `count` pieces at most of the JSON string `quoted`, split as SplitFirst splits the
// text that it stands for, and decoded straight from the file's text. Nothing if it doesn't decode.
std::optional<Texts> SplitString(std::string_view quoted, char separator, std::size_t count) {
    const std::string_view text = quoted.substr(1, quoted.size() - 2);
    Texts pieces;
    std::size_t start = 0;
    while (!text.empty() && pieces.size() < count) {
        // The next separator that isn't part of an escape.
        std::size_t end = start;
        bool escaped = false;
        while (end < text.size() && text[end] != separator) {
            escaped = escaped || text[end] == '\\';
            end += text[end] == '\\' ? 2 : 1;
        }
        end = std::min(end, text.size());
        const std::string_view raw = text.substr(start, end - start);
        if (!escaped) {
            pieces.emplace_back(raw);
        } else {
            // An escape may stand for the separator itself.
            const Json decoded =
                Json::parse(std::string(1, '"').append(raw).append(1, '"'), nullptr, false);
            if (!decoded.is_string()) return std::nullopt;
            for (std::string& piece : SplitFirst(decoded.get_ref<const std::string&>(), separator,
                                                 count - pieces.size()))
                pieces.push_back(std::move(piece));
        }
        if (end == text.size()) break;
        start = end + 1;
        if (start == text.size()) {
            if (pieces.size() < count) pieces.emplace_back();
            break;
        }
    }
    return pieces;
}

// A file of ours is two levels deep. Anything much deeper is damage, and each level costs the
// writer a level of the stack.
constexpr std::size_t kDeepest = 256;

// Far more entries than a list keeps, so that a list that was longer in another version is read
// whole, and few enough to read at once.
constexpr std::size_t kLongestReadList = 1000;

// Builds a value as the library's own parser does, but gives up on one nested deeper than
// kDeepest, and takes of a list no more than shows that it is longer than kLongestReadList. So
// no text can take more time or memory than its length allows, or overflow the stack.
class BoundedValue {
public:
    enum class Stop { AtEnd, TooDeep, TooLong };

    // `key` is the one that the value stands under. Where that is a list's key, an array that is
    // the value is a list.
    BoundedValue(Json& value, std::string key) : value_(value), key_(std::move(key)) {}

    Stop stop() const { return stop_; }

    bool null() { return Put(nullptr) != nullptr; }
    bool boolean(bool value) { return Put(value) != nullptr; }
    bool number_integer(Json::number_integer_t value) { return Put(value) != nullptr; }
    bool number_unsigned(Json::number_unsigned_t value) { return Put(value) != nullptr; }
    bool number_float(Json::number_float_t value, const Json::string_t&) {
        return Put(value) != nullptr;
    }
    bool string(Json::string_t& value) { return Put(std::move(value)) != nullptr; }
    bool binary(Json::binary_t& value) { return Put(Json::binary(std::move(value))) != nullptr; }
    bool start_object(std::size_t) { return Open(Json::object(), false); }
    bool start_array(std::size_t) { return Open(Json::array(), open_.empty() && IsListKey(key_)); }
    bool key(Json::string_t& key) {
        key_ = std::move(key);
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const Json::exception&) { return false; }

private:
    struct Container {
        Json* value;
        std::optional<std::size_t> elementsLeft;  // of a list
    };

    // Null where there is no room for it.
    Json* Put(Json value) {
        if (open_.empty()) return &(value_ = std::move(value));
        Container& parent = open_.back();
        if (parent.elementsLeft && (*parent.elementsLeft)-- == 0) {
            stop_ = Stop::TooLong;
            return nullptr;
        }
        if (parent.value->is_object()) return &((*parent.value)[key_] = std::move(value));
        parent.value->push_back(std::move(value));
        return &parent.value->back();
    }

    bool Open(Json container, bool isList) {
        if (open_.size() == kDeepest) {
            stop_ = Stop::TooDeep;
            return false;
        }
        Json* placed = Put(std::move(container));
        if (placed)
            open_.push_back({placed, isList ? std::optional(kLongestReadList + 1) : std::nullopt});
        return placed != nullptr;
    }

    bool Close() {
        open_.pop_back();
        return true;
    }

    Json& value_;
    std::string key_;
    std::vector<Container> open_;
    Stop stop_ = Stop::AtEnd;
};

// No key of ours is longer, even with each of its letters written as an escape such as \u0041.
constexpr std::size_t kLongestKnownKey = std::size_t{6} * 20;

class Reader {
public:
    explicit Reader(std::shared_ptr<const std::string> text)
        : whole_(platform::IsValidUTF8(*text)),
          source_(whole_ ? std::move(text)
                         : std::make_shared<const std::string>(platform::ValidUTF8(*text))),
          text_(*source_) {
        if (!ReadObject()) {
            object_ = nullptr;
            listTexts_.clear();
            others_.clear();
        }
        whole_ = whole_ && object_.is_object();
    }

    void Read(const char* key, std::int64_t& number) {
        const Json value = Take(key);
        const bool tooLarge = value.is_number_unsigned() &&
                              value.get<std::uint64_t>() > std::numeric_limits<std::int64_t>::max();
        if (Expect(value.is_number_integer() && !tooLarge)) number = value;
    }

    void Read(const char* key, std::string& text) {
        const Json value = Take(key);
        if (Expect(value.is_string() && IsKept(value.get_ref<const std::string&>()))) text = value;
    }

    void Read(const ListKeys& keys, EntryList& list) {
        Texts titles = ReadTexts(keys.titles);
        Texts urls = ReadTexts(keys.urls);
        Expect(titles.size() == urls.size() && titles.size() <= kLongestReadList);
        std::vector<Entry> entries;
        for (std::size_t i = 0; i < std::min({titles.size(), urls.size(), kLongestReadList}); ++i) {
            Entry entry{std::move(titles[i]), std::move(urls[i])};
            if (Expect(list.Keeps(entry))) entries.push_back(std::move(entry));
        }
        list.Assign(std::move(entries));
    }

    // The members of a whole object whose keys this version doesn't know. Where they are the
    // lesser part of the text, they are copied out of it, so that the rest isn't kept as well.
    KeptMembers OtherKeys() {
        if (others_.empty()) return {};
        std::size_t size = 0;
        for (const std::string_view piece : others_) size += piece.size() + 1;
        if (2 * size < text_.size()) {
            std::string members;
            members.reserve(size);
            for (const std::string_view piece : others_)
                members.append(members.empty() ? "" : ",").append(piece);
            auto copy = std::make_shared<const std::string>(std::move(members));
            return {copy, {*copy}};
        }
        return {source_, others_};
    }

    bool WasWhole() const { return whole_; }

private:
    // The values of known keys are built, those of others only looked through and kept as the
    // text that they are.
    bool ReadObject() {
        std::size_t i = SkipSpace(text_, 0);
        if (i == text_.size() || text_[i] != '{') return false;
        object_ = Json::object();
        i = SkipSpace(text_, i + 1);
        if (i < text_.size() && text_[i] == '}') return SkipSpace(text_, i + 1) == text_.size();
        std::size_t lastEnd = 0;
        for (;;) {
            const std::size_t keyStart = i;
            const auto keyEnd = EndOfString(text_, keyStart);
            if (!keyEnd) return false;
            std::string key;
            if (*keyEnd - keyStart <= kLongestKnownKey) {
                const Json decoded =
                    Json::parse(text_.substr(keyStart, *keyEnd - keyStart), nullptr, false);
                if (decoded.is_string()) key = decoded;
            }
            i = SkipSpace(text_, *keyEnd);
            if (i == text_.size() || text_[i] != ':') return false;
            const std::size_t valueStart = SkipSpace(text_, i + 1);
            const auto valueEnd = EndOfValue(text_, valueStart, kDeepest - 1);
            if (!valueEnd) return false;
            if (IsListKey(key) && text_[valueStart] == '"') {
                // Split only when it is read, so that no decoded copy of it is held as well.
                object_.erase(key);
                listTexts_[key] = text_.substr(valueStart, *valueEnd - valueStart);
            } else if (IsKnownKey(key)) {
                listTexts_.erase(key);
                Json value;
                BoundedValue bounded(value, key);
                if (Json::sax_parse(text_.begin() + valueStart, text_.begin() + *valueEnd,
                                    &bounded) ||
                    bounded.stop() == BoundedValue::Stop::TooLong)
                    object_[key] = std::move(value);
            } else if (!others_.empty() && others_.back().end() == text_.begin() + lastEnd) {
                // Next to the one before, with nothing but a comma between.
                others_.back() = text_.substr(others_.back().data() - text_.data(),
                                              *valueEnd - (others_.back().data() - text_.data()));
            } else {
                others_.push_back(text_.substr(keyStart, *valueEnd - keyStart));
            }
            lastEnd = *valueEnd;
            i = SkipSpace(text_, *valueEnd);
            if (i < text_.size() && text_[i] == ',') {
                i = SkipSpace(text_, i + 1);
                continue;
            }
            return i < text_.size() && text_[i] == '}' && SkipSpace(text_, i + 1) == text_.size();
        }
    }

    bool Expect(bool condition) {
        whole_ = whole_ && condition;
        return condition;
    }

    // One more than the longest list read at most, which is enough to tell that there were more.
    Texts ReadTexts(const char* key) {
        if (const auto found = listTexts_.find(key); found != listTexts_.end()) {
            auto texts = SplitString(found->second, ',', kLongestReadList + 1);
            Expect(texts.has_value());
            return std::move(texts).value_or(Texts{});
        }
        const Json value = Take(key);
        if (value.is_string())
            return SplitFirst(value.get_ref<const std::string&>(), ',', kLongestReadList + 1);
        Texts texts;
        if (Expect(value.is_array()))
            for (const Json& element : value)
                texts.push_back(Expect(element.is_string()) ? element.get<std::string>() : "");
        return texts;
    }

    // Null if the key has no readable value.
    Json Take(const std::string& key) {
        if (object_.is_object()) {
            const auto found = object_.find(key);
            return found == object_.end() ? Json() : std::move(*found);
        }

        // In a broken text, each value is read by itself from behind its key. The search goes on
        // from where the last one ended, so that a text full of keys takes no longer than a read.
        // A list of many short texts holds as many quotes, so the search doesn't start with one.
        const std::string quoted = '"' + key + '"';
        const std::boyer_moore_horspool_searcher searcher(quoted.begin(), quoted.end());
        const auto find = [&](std::size_t from) {
            const auto found = std::search(text_.begin() + from, text_.end(), searcher);
            return found == text_.end() ? std::string_view::npos : found - text_.begin();
        };
        for (auto at = find(0); at != std::string_view::npos; at = find(at + quoted.size())) {
            const std::size_t colon = text_.find_first_not_of(" \t\r\n", at + quoted.size());
            if (colon == std::string_view::npos || text_[colon] != ':') continue;
            Json value;
            BoundedValue bounded(value, key);
            const bool read = Json::sax_parse(text_.begin() + colon + 1, text_.end(), &bounded,
                                              Json::input_format_t::json, false);
            // Of a list too long, the part that was read tells that it is.
            if (read || bounded.stop() == BoundedValue::Stop::TooLong) return value;
            break;
        }
        return nullptr;
    }

    bool whole_;
    std::shared_ptr<const std::string> source_;  // made whole UTF-8
    std::string_view text_;
    Json object_;
    std::map<std::string, std::string_view, std::less<>> listTexts_;  // the JSON strings of lists
    std::vector<std::string_view> others_;
};

}  // namespace

std::string KeptMembers::Joined() const {
    std::string members;
    for (const std::string_view piece : pieces_)
        members.append(members.empty() ? "" : ",").append(piece);
    return members;
}

// Copies of one another share their text and compare at once.
bool KeptMembers::operator==(const KeptMembers& other) const {
    const auto same = [](std::string_view a, std::string_view b) {
        return a.data() == b.data() && a.size() == b.size();
    };
    return (text_ == other.text_ && std::ranges::equal(pieces_, other.pieces_, same)) ||
           Joined() == other.Joined();
}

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
    for (const std::string_view piece : preferences_.OtherKeys.pieces()) {
        Add(",");
        pieces_.push_back(piece);
    }
    Add("}");
}

std::string StoredForm(const Preferences& preferences) {
    const StoredPieces stored(preferences);
    std::string text;
    for (const std::string_view piece : stored.pieces()) text += piece;
    return text;
}

bool ReadStoredForm(std::shared_ptr<const std::string> text, Preferences& preferences) {
    Reader reader(std::move(text));
    reader.Read(kNumberKey, preferences.TranspearentValue);
    for (const auto& [key, member] : kTextKeys) reader.Read(key, preferences.*member);
    for (const ListKeys& keys : kListKeys) reader.Read(keys, preferences.*keys.list);
    preferences.OtherKeys = reader.OtherKeys();
    return reader.WasWhole();
}

}  // namespace quillo
