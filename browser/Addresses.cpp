/*
 * Turns typed text and page addresses into URLs and into scripts for a page to run. Text for a
 * search is percent-encoded before Sites::Expand puts it into a pattern. Values that go into a
 * script pass through Quoted, so that they stay string literals and can't end up as code.
 */
#include "browser/Addresses.h"

#include <nlohmann/json.hpp>

#include "common/Sites.h"
#include "platform/Text.h"

namespace quillo {
namespace {

// `from` must not be empty: it would be found at 0 without end.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    for (auto at = text.find(from); at != std::string_view::npos; at = text.find(from)) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

// A JavaScript string literal.
std::string Quoted(const std::string& text) {
    // dump throws on invalid UTF-8, so the text is made valid first. The last argument escapes
    // everything beyond ASCII.
    return nlohmann::json(ValidUTF8(text)).dump(-1, ' ', true);
}

std::string SearchURL(const std::string& query) {
    return Sites::Expand("{Search}/search?q={q}", {{"q", EncodeURLComponent(query)}});
}

}  // namespace

std::string AddressFieldURL(const std::string& typed) {
    if (StartsWithIgnoringCase(typed, "http://") || StartsWithIgnoringCase(typed, "https://"))
        return typed;
    if (typed.find('.') != std::string::npos) return "http://" + typed;
    return SearchURL(typed);
}

std::string SearchFieldURL(const std::string& typed) {
    // Encoded first, so that only the "+" between words stays one.
    const std::string words = EncodeURLComponent(ReplaceAll(typed, "\u3000", " "));
    // "a+b c" is encoded as "a%2Bb%20c", and q becomes "a%2Bb+c".
    return Sites::Expand("{RegionalSearch}/search?q={q}&gws_rd=cr&ei={RegionalSearchEi}",
                         {{"q", ReplaceAll(words, "%20", "+")}});
}

std::string ShortenedForField(const std::string& url) {
    constexpr std::size_t kLongestShown = 8192;
    return LeftCharacters(url, kLongestShown);
}

std::optional<std::string> SiteIconURL(const std::string& pageURL) {
    std::string site = WebOrigin(pageURL);
    if (site.empty()) return std::nullopt;
    const std::size_t colon = site.rfind(':');
    if (colon != site.find(':') && !site.ends_with(']')) site.erase(colon);  // the port
    return Sites::Expand("{Favicons}/s2/favicons?domain={q}", {{"q", EncodeURLComponent(site)}});
}

std::string SiteSearchScript(const std::string& term) {
    // The query has to stay last in SearchURL's pattern, since the running script appends the host
    // and the term to it.
    return "location.href = " + Quoted(SearchURL("") + "site:") + " + location.hostname + " +
           Quoted(EncodeURLComponent(" " + term)) + ";";
}

std::string FormFillingScript(const std::string& siteURL, const std::string& text) {
    // A page can't redefine location.origin.
    return "if (location.origin === " + Quoted(WebOrigin(siteURL)) + ") {" +
           "document.getElementsByName('kw')[0].value = " + Quoted(text) + ";" +
           "document.hdSearch.submit(); }";
}

}  // namespace quillo
