/*
 * Reads the site addresses from a JSON file into one map and fills them into patterns. Load has to
 * succeed before Expand meets a name that its caller's values lack, because the map starts empty
 * and `at` throws for a missing name. A fault that Read returns and a system error that it throws
 * become the same kind of message.
 */
#include "common/Sites.h"

#include "common/FileFaults.h"

#include <array>
#include <nlohmann/json.hpp>

namespace quillo::Sites {
namespace {

// clang-format off
constexpr std::array kNames{
    "HomePage", "PaneStartPage", "HelpSearchPage",
    "Search", "RegionalSearch", "Favicons", "PageTranslator",
    "DeepL", "WeblioEnglish", "Longman", "JapaneseDictionary", "Sora", "Weblio", "Wikipedia",
    "Proverbs",
    "Yahoo", "Bing", "Goo", "Fresheye", "MobileWikipedia", "MobileYouTube",
    "GoogleNews", "YahooNews", "NHK", "NTV", "CNN", "CNET", "Kyodo", "Reuters",
    "NationalGeographic", "Gigazine", "OddNews", "Yomiuri", "Nikkei", "NikkanSports",
    "RegionalSearchEi", "YahooYlt", "YahooAi", "BingCvid",
};
// clang-format on

std::map<std::string, std::string> settings;

// Returns what is wrong with the file, if anything is.
std::optional<std::string> Read(const FolderItem& file) {
    const std::optional<std::string> text = ReadFile(file);
    if (!text) return "ファイルがありません。";
    // With exceptions turned off, text that doesn't parse gives a discarded value, which is no
    // object and so fails the next test.
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) return "JSON オブジェクトではありません。";
    for (const std::string name : kNames) {
        if (!json.contains(name) || !json[name].is_string())
            return "\"" + name + "\" の文字列がありません。";
        settings[name] = json[name];
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> Load(const FolderItem& file) {
    std::optional<std::string> fault;
    try {
        fault = Read(file);
    } catch (const std::system_error& error) {
        fault = Reason(error);
    }
    if (!fault) return std::nullopt;
    return "サイトの設定を読み込めません。" + *fault + "\n\n" + file.string();
}

std::string Expand(std::string_view pattern, const std::map<std::string, std::string>& values) {
    std::string text;
    // Each round cuts off the part of the pattern it has dealt with, and values go only into
    // `text`. With q as "{x}", "a{q}b" therefore gives "a{x}b".
    for (std::size_t open = 0; (open = pattern.find('{')) != std::string_view::npos;) {
        const std::size_t close = pattern.find('}', open);
        const std::string name(pattern.substr(open + 1, close - open - 1));
        text += pattern.substr(0, open);
        text += values.contains(name) ? values.at(name) : settings.at(name);
        pattern.remove_prefix(close + 1);
    }
    return text += pattern;
}

}  // namespace quillo::Sites
