#include "core/Preferences.h"

#include <algorithm>
#include <array>
#include <istream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <streambuf>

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

bool IsKnownKey(std::string_view key) {
    return key == kNumberKey ||
           std::ranges::any_of(kTextKeys, [key](const auto& text) { return key == text.first; }) ||
           std::ranges::any_of(kListKeys, [key](const ListKeys& list) {
               return key == list.titles || key == list.urls;
           });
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

// Reads a part of a text where it lies.
class TextBuffer : public std::streambuf {
public:
    explicit TextBuffer(std::string_view text) {
        char* begin = const_cast<char*>(text.data());  // only ever read
        setg(begin, begin, begin + text.size());
    }
};

class Reader {
public:
    Reader(const std::string& text, const Preferences& limits)
        : text_(platform::ValidUTF8(text)),
          limits_(limits),
          object_(Json::parse(
              text_,
              [this](int depth, Json::parse_event_t event, Json& parsed) {
                  return KeepWithinLimits(depth, event, parsed);
              },
              false)),
          whole_(object_.is_object() && text_ == text) {}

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
        const std::size_t limit = list.limit();
        const Texts titles = ReadTexts(keys.titles, limit);
        const Texts urls = ReadTexts(keys.urls, limit);
        Expect(titles.size() == urls.size() && titles.size() <= limit);
        std::vector<Entry> entries;
        for (std::size_t i = 0; i < std::min({titles.size(), urls.size(), limit}); ++i)
            if (Expect(IsKept(titles[i]) && IsKept(urls[i])))
                entries.push_back({titles[i], urls[i]});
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

    // Of an array that holds a list, no more is parsed than shows that it is too long.
    bool KeepWithinLimits(int depth, Json::parse_event_t event, const Json& parsed) {
        if (depth == 1 && event == Json::parse_event_t::key) {
            elementsLeft_ = std::nullopt;
            for (const ListKeys& keys : kListKeys)
                if (parsed == keys.titles || parsed == keys.urls)
                    elementsLeft_ = (limits_.*keys.list).limit() + 1;
        }
        if (depth != 2 || event != Json::parse_event_t::value || !elementsLeft_) return true;
        if (*elementsLeft_ == 0) return false;
        --*elementsLeft_;
        return true;
    }

    // One more than the limit at most, which is enough to tell that there were more.
    Texts ReadTexts(const char* key, std::size_t limit) {
        const Json value = Take(key);
        if (value.is_string())
            return SplitFirst(value.get_ref<const std::string&>(), ',', limit + 1);
        Texts texts;
        if (Expect(value.is_array()))
            for (const Json& element : value) {
                if (texts.size() > limit) break;
                texts.push_back(Expect(element.is_string()) ? element.get<std::string>() : "");
            }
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
        const std::string quoted = '"' + key + '"';
        for (auto at = text_.find(quoted); at != std::string::npos;
             at = text_.find(quoted, at + quoted.size())) {
            TextBuffer buffer(std::string_view(text_).substr(at + quoted.size()));
            std::istream rest(&buffer);
            char colon = 0;
            if (!(rest >> colon) || colon != ':') continue;
            try {
                Json value;
                rest >> value;
                return value;
            } catch (const Json::exception&) {
                break;
            }
        }
        return nullptr;
    }

    std::string text_;
    const Preferences& limits_;
    std::optional<std::size_t> elementsLeft_;
    Json object_;
    bool whole_;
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
    Reader reader(text, preferences);
    reader.Read(kNumberKey, preferences.TranspearentValue);
    for (const auto& [key, member] : kTextKeys) reader.Read(key, preferences.*member);
    for (const ListKeys& keys : kListKeys) reader.Read(keys, preferences.*keys.list);
    preferences.OtherKeys = reader.OtherKeys();
    return reader.WasWhole();
}

}  // namespace quillo
