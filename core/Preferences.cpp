#include "core/Preferences.h"

#include <algorithm>
#include <array>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/Text.h"

namespace quillo {
namespace {

using Json = nlohmann::json;
using Texts = std::vector<std::string>;

constexpr const char* kNumberKey = "TranspearentValue";

constexpr std::array kTextKeys{
    std::pair{"HomeTitle", &Preferences::HomeTitle},
    std::pair{"HomeURL", &Preferences::HomeURL},
    std::pair{"LastURL", &Preferences::LastURL},
};

struct ListKeys {
    const char* titles;
    const char* urls;
    std::vector<Entry> Preferences::*list;
};

constexpr std::array kListKeys{
    ListKeys{"HistoryTitle", "HistoryURL", &Preferences::History},
    ListKeys{"BookTitle", "BookURL", &Preferences::Book},
    ListKeys{"BookLetTitle", "BookLetURL", &Preferences::BookLet},
};

nlohmann::ordered_json StoredList(const std::vector<Entry>& list, std::string Entry::*field) {
    Texts texts;
    std::string joined;
    for (const Entry& entry : list) {
        joined += (texts.empty() ? "" : ",") + entry.*field;
        texts.push_back(entry.*field);
    }
    if (platform::Split(joined, ',') == texts) return joined;
    return texts;
}

class Reader {
public:
    explicit Reader(const std::string& text)
        : text_(platform::ValidUTF8(text)),
          object_(Json::parse(text_, nullptr, false)),
          whole_(object_.is_object() && text_ == text) {}

    bool WasWhole() const { return whole_; }

    void Read(const char* key, std::int64_t& number) {
        const Json value = Take(key);
        const bool tooLarge = value.is_number_unsigned() &&
                              value.get<std::uint64_t>() > std::numeric_limits<std::int64_t>::max();
        if (Expect(value.is_number_integer() && !tooLarge)) number = value;
    }

    void Read(const char* key, std::string& text) {
        const Json value = Take(key);
        if (Expect(value.is_string())) text = value;
    }

    void Read(const ListKeys& keys, std::vector<Entry>& list) {
        const Texts titles = ReadTexts(keys.titles);
        const Texts urls = ReadTexts(keys.urls);
        Expect(titles.size() == urls.size());
        list.clear();
        for (std::size_t i = 0; i < std::min(titles.size(), urls.size()); ++i)
            list.push_back({titles[i], urls[i]});
    }

private:
    bool Expect(bool condition) {
        whole_ = whole_ && condition;
        return condition;
    }

    Texts ReadTexts(const char* key) {
        const Json value = Take(key);
        if (value.is_string()) return platform::Split(value.get<std::string>(), ',');
        Texts texts;
        if (Expect(value.is_array()))
            for (const Json& element : value)
                texts.push_back(Expect(element.is_string()) ? element.get<std::string>() : "");
        return texts;
    }

    // Null if the key has no readable value.
    Json Take(const std::string& key) {
        if (object_.is_object()) return std::move(object_[key]);

        // In a broken text, each value is read by itself from behind its key.
        const std::string quoted = '"' + key + '"';
        for (auto at = text_.find(quoted); at != std::string::npos;
             at = text_.find(quoted, at + 1)) {
            std::istringstream rest(text_.substr(at + quoted.size()));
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
    Json object_;
    bool whole_;
};

}  // namespace

std::string StoredForm(const Preferences& preferences) {
    nlohmann::ordered_json object;
    object[kNumberKey] = preferences.TranspearentValue;
    for (const auto& [key, text] : kTextKeys) object[key] = preferences.*text;
    for (const ListKeys& keys : kListKeys) {
        object[keys.titles] = StoredList(preferences.*keys.list, &Entry::title);
        object[keys.urls] = StoredList(preferences.*keys.list, &Entry::url);
    }
    return object.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool ReadStoredForm(const std::string& text, Preferences& preferences) {
    Reader reader(text);
    reader.Read(kNumberKey, preferences.TranspearentValue);
    for (const auto& [key, member] : kTextKeys) reader.Read(key, preferences.*member);
    for (const ListKeys& keys : kListKeys) reader.Read(keys, preferences.*keys.list);
    return reader.WasWhole();
}

}  // namespace quillo
