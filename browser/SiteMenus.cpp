/*
 * Keeps one fixed table of sites for the four site menus and turns a chosen row into an address. A
 * menu shows the rows that name it, in table order. For the chosen row, SiteQuery picks the text
 * to look up and SiteURL puts it, with the page's address, into the row's pattern; the remaining
 * names in braces are left to Sites::Expand. The row's target then tells the window where to open
 * the result.
 */
#include "browser/SiteMenus.h"

#include <algorithm>
#include <array>

#include "common/Sites.h"
#include "platform/Text.h"

namespace quillo {
namespace {

using enum SiteRow::Target;

// Two dictionary rows share this address, the medical terms and the proverbs, so a change reaches
// both.
constexpr std::string_view kProverbSearch =
    "{Proverbs}/search.cgi?charset=utf8&q={q}&s=%E6%A4%9C%E7%B4%A2";
// This and the next two take the page's address and no query. The same patterns serve the tab rows
// and the pane rows; only the row's target decides where the result opens.
constexpr std::string_view kEnglishToJapanese =
    "{PageTranslator}/translate?hl=ja&sl=en&u={url}&prev=search";
constexpr std::string_view kJapaneseToEnglish =
    "{PageTranslator}/translate?hl=en&sl=ja&u={url}&prev=search";
constexpr std::string_view kChineseToJapanese =
    "{PageTranslator}/translate?hl=ja&sl=zh-CN&tl=ja&u={url}&prev=search";

// clang-format off
constexpr auto kRows = std::to_array<SiteRow>({
    {kDictionaries, "日本語⇄その他の言語(DeepL翻訳)", "{DeepL}/ja/translator#en/ja/{q}", Pane},
    {kDictionaries, "和英辞書(Weblio和英辞書)", "{WeblioEnglish}/content/{q}", Pane},
    {kDictionaries, "英和辞書(Weblio英和辞書)", "{WeblioEnglish}/content/{q}", Pane},
    {kDictionaries, "英英辞書(ロングマン英英辞書)", "{Longman}/jp/dictionary/{q}", Pane},
    {kDictionaries, "-"},
    {kDictionaries, "国語辞書(weblio日本国語大辞典)", "{JapaneseDictionary}/gs/?q={q}", Pane},
    {kDictionaries, "広辞苑(Sora無料検索、広辞苑)", "{Sora}/dict/{q}", Pane},
    {kDictionaries, "大辞泉(weblio大辞泉)", "{Weblio}/content/{q}", Pane},
    {kDictionaries, "-"},
    {kDictionaries, "百科事典(ウィキペディア)", "{Wikipedia}/wiki/{q}", Pane},
    {kDictionaries, "南光堂医学辞典(Sora無料検索、医学)", "{Sora}/dict/{q}", Pane},
    {kDictionaries, "医学用語辞典(翻訳インターネット)", kProverbSearch, Pane},
    {kDictionaries, "ことわざ辞典(故事ことわざ慣用句辞典)", kProverbSearch, Pane},

    {kTranslation, "Google 翻訳(英語→日本語)", kEnglishToJapanese},
    {kTranslation, "Google 翻訳(日本語→英語)", kJapaneseToEnglish},
    {kTranslation, "Google 翻訳(中国語→日本語)", kChineseToJapanese},
    {kTranslation, "-"},
    {kTranslation, "右Google 翻訳(英語→日本語)", kEnglishToJapanese, Pane},
    {kTranslation, "右Google 翻訳(日本語→英語)", kJapaneseToEnglish, Pane},
    {kTranslation, "右Google 翻訳(中国語→日本語)", kChineseToJapanese, Pane},

    {kSearchSites, "Google 検索", "{RegionalSearch}/search?q={q}&gws_rd=cr&ei={RegionalSearchEi}"},
    {kSearchSites, "Yahoo 検索", "{Yahoo}/search;_ylt={YahooYlt}?p={q}&search.x=1&fr=top_ipd_sa"
                                 "&tid=top_ipd_sa&ei=UTF-8&aq=-1&oq=lumo&at=&aa=&ai={YahooAi}&ts=1940"},
    {kSearchSites, "Bing 検索", "{Bing}/search?q={q}&go=%E9%80%81%E4%BF%A1&qs=n&form=QBLH&sp=-1"
                                "&pq={q}&sc=8-4&sk=&cvid={BingCvid}"},
    {kSearchSites, "goo 検索", "{Goo}/web.jsp?MT={q}&mode=0&sbd=goo001&IE=UTF-8&OE=UTF-8"
                               "&from=gootop&PT=TOP"},
    {kSearchSites, "fresheye 検索", "{Fresheye}/", TabWithForm},
    {kSearchSites, "-"},
    {kSearchSites, "wikipedia 検索", "{MobileWikipedia}/w/index.php?search={q}"},
    {kSearchSites, "youtube 検索", "{MobileYouTube}/?gl=JP&hl=ja#/results?q={q}&sm=3"},

    {kNews, "Google ニュース", "{GoogleNews}/"},
    {kNews, "Yahoo!ニュース", "{YahooNews}/"},
    {kNews, "NHK ニュース", "{NHK}/news/"},
    {kNews, "日テレNEWS24", "{NTV}/"},
    {kNews, "-"},
    {kNews, "ＣＮＮ", "{CNN}/"},
    {kNews, "ＣＮＥＴ Ｊａｐａｎ", "{CNET}/"},
    {kNews, "共同通信社", "{Kyodo}/"},
    {kNews, "ロイター", "{Reuters}/news"},
    {kNews, "ナショナルジオグラフィック", "{NationalGeographic}/"},
    {kNews, "-"},
    {kNews, "GIGAZINE（ギガジン）", "{Gigazine}/"},
    {kNews, "世界のびっくりニュース", "{OddNews}/category/world/"},
    {kNews, "ザ 世界仰天ニュース", "{Yahoo}/video/search?rkf=2&ei=UTF-8&dd=1&p=%E3%82%B6+%E4%B8%96%E7%95%8C"
                                   "%E4%BB%B0%E5%A4%A9%E3%83%8B%E3%83%A5%E3%83%BC%E3%82%B9"},
    {kNews, "-"},
    {kNews, "読売新聞", "{Yomiuri}/"},
    {kNews, "日経新聞", "{Nikkei}/"},
    {kNews, "日刊スポ-ツ", "{NikkanSports}/"},
});
// clang-format on

}  // namespace

std::span<const SiteRow> SiteRows() {
    return kRows;
}

std::span<const SiteRow> PaneTranslationRows() {
    // Starts at the first translation row and takes two: English to Japanese, then Japanese to
    // English. The order of the table decides this, so a row put in front of them would change the
    // pane's menu too.
    return {std::ranges::find(kRows, kTranslation, &SiteRow::menu), 2};
}

std::string SiteQuery(const std::string& searchField, const std::string& selection,
                      const std::string& clipboard) {
    // Spaces count as text. With an empty field, "cat" selected and "dog" on the clipboard, the
    // result is "cat".
    for (const std::string* text : {&searchField, &selection, &clipboard})
        if (!text->empty()) return *text;
    return "テキストがありません";
}

// Both texts are encoded so that their own signs can't break up the address: "a&b" has to arrive
// as a%26b, or the b would start another parameter.
std::string SiteURL(const SiteRow& row, const std::string& query, const std::string& pageURL) {
    return Sites::Expand(row.pattern,
                         {{"q", EncodeURLComponent(query)}, {"url", EncodeURLComponent(pageURL)}});
}

}  // namespace quillo
