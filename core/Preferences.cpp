#include "core/Preferences.h"

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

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

Json StoredList(const std::vector<Entry>& list, std::string Entry::*field) {
    Texts texts;
    std::string joined;
    for (const Entry& entry : list) {
        joined += (texts.empty() ? "" : ",") + entry.*field;
        texts.push_back(entry.*field);
    }
    if (platform::Split(joined, ',') == texts) return joined;
    return texts;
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

    // Lists are the arrays at `listDepth` under a list's key; `key` is the one that the value
    // stands under, if any.
    BoundedValue(Json& value, std::size_t listDepth, std::string key = "")
        : value_(value), listDepth_(listDepth), key_(std::move(key)) {}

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
    bool start_array(std::size_t) {
        return Open(Json::array(), open_.size() == listDepth_ && IsListKey(key_));
    }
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
    std::size_t listDepth_;
    std::string key_;
    std::vector<Container> open_;
    Stop stop_ = Stop::AtEnd;
};

class Reader {
public:
    explicit Reader(const std::string& text)
        : whole_(platform::IsValidUTF8(text)),
          repaired_(whole_ ? "" : platform::ValidUTF8(text)),
          text_(whole_ ? text : repaired_) {
        BoundedValue object(object_, 1);
        if (!Json::sax_parse(text_.begin(), text_.end(), &object) || !object_.is_object())
            object_ = nullptr;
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
        const Texts titles = ReadTexts(keys.titles);
        const Texts urls = ReadTexts(keys.urls);
        Expect(titles.size() == urls.size() && titles.size() <= kLongestReadList);
        std::vector<Entry> entries;
        for (std::size_t i = 0; i < std::min({titles.size(), urls.size(), kLongestReadList}); ++i)
            if (Expect(list.Keeps({titles[i], urls[i]}))) entries.push_back({titles[i], urls[i]});
        list.Assign(std::move(entries));
    }

    // What is left of a whole object once the known keys have been taken.
    std::string OtherKeys() {
        if (!object_.is_object()) return "";
        Json others = Json::object();
        for (auto& [key, value] : object_.items())
            if (!IsKnownKey(key)) others[key] = std::move(value);
        return others.empty() ? "" : others.dump(-1, ' ', false, Json::error_handler_t::replace);
    }

    bool WasWhole() const { return whole_; }

private:
    bool Expect(bool condition) {
        whole_ = whole_ && condition;
        return condition;
    }

    // One more than the longest list read at most, which is enough to tell that there were more.
    Texts ReadTexts(const char* key) {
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
            BoundedValue bounded(value, 0, key);
            const bool read = Json::sax_parse(text_.begin() + colon + 1, text_.end(), &bounded,
                                              Json::input_format_t::json, false);
            // Of a list too long, the part that was read tells that it is.
            if (read || bounded.stop() == BoundedValue::Stop::TooLong) return value;
            break;
        }
        return nullptr;
    }

    bool whole_;
    std::string repaired_;  // of a text that wasn't all UTF-8
    std::string_view text_;
    Json object_;
};

}  // namespace

std::string StoredForm(const Preferences& preferences) {
    Json object;
    object[kNumberKey] = preferences.TranspearentValue;
    for (const auto& [key, text] : kTextKeys) object[key] = preferences.*text;
    for (const ListKeys& keys : kListKeys) {
        const std::vector<Entry>& entries = (preferences.*keys.list).entries();
        object[keys.titles] = StoredList(entries, &Entry::title);
        object[keys.urls] = StoredList(entries, &Entry::url);
    }
    Json others = Json::parse(preferences.OtherKeys, nullptr, false);
    if (others.is_object())
        for (auto& [key, value] : others.items())
            if (!IsKnownKey(key)) object[key] = std::move(value);
    return object.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool ReadStoredForm(const std::string& text, Preferences& preferences) {
    Reader reader(text);
    reader.Read(kNumberKey, preferences.TranspearentValue);
    for (const auto& [key, member] : kTextKeys) reader.Read(key, preferences.*member);
    for (const ListKeys& keys : kListKeys) reader.Read(keys, preferences.*keys.list);
    preferences.OtherKeys = reader.OtherKeys();
    return reader.WasWhole();
}

}  // namespace quillo
