#include <gmock/gmock.h>

#include "core/Bookmarklets.h"
#include "core/GrovalModule.h"
#include "core/MainMenu.h"

namespace quillo {
namespace {

using namespace GrovalModule;
using namespace testing;

std::vector<std::string> Rows(const char* menu, int from) {
    const std::vector<MenuItem>& items = MainMenu().Item(menu).items;
    std::vector<std::string> rows;
    std::transform(items.begin() + from, items.end(), std::back_inserter(rows),
                   [](const MenuItem& item) { return item.IsSeparator() ? "---" : item.Text; });
    return rows;
}

TEST(Lists, TheHistoryKeepsOneEntryForEachTitleWhateverItsCase) {
    HistoryMenuAdd("Étude", "1");
    HistoryMenuAdd("-", "2");
    HistoryMenuAdd("éTUDE", "3");
    HistoryMenuAdd("other", "3");
    EXPECT_THAT(History.entries(),
                ElementsAre(Entry{"other", "3"}, Entry{"éTUDE", "3"}, Entry{"-", "2"}));
    EXPECT_THAT(Rows("HistoryMenu", 5), ElementsAre("---", "other", "éTUDE", "-"));

    HistoryMenuClear();
    EXPECT_THAT(Rows("HistoryMenu", 5), ElementsAre("---"));
}

TEST(Lists, BookmarksAreTheSameByAddressAndBookmarkletsByName) {
    BookMenuAdd("old", "http://a");
    BookMenuAdd("old", "http://b");
    BookMenuAdd("new", "HTTP://A");
    EXPECT_THAT(Book.entries(), ElementsAre(Entry{"new", "HTTP://A"}, Entry{"old", "http://b"}));

    BookLetMenuAdd("a", "1");
    BookLetMenuAdd("b", "1");
    BookLetMenuAdd("a", "2");
    EXPECT_THAT(BookLet.entries(), ElementsAre(Entry{"a", "2"}, Entry{"b", "1"}));
    EXPECT_THAT(Rows("toolMenu", 2), ElementsAre("---", "a", "b", "Youtube動画ダウンロード"));
}

TEST(Lists, TheOldestEntryGoesAtTheLimit) {
    for (const auto& [list, limit] : {std::pair{&History, 10}, {&Book, 10}, {&BookLet, 50}}) {
        for (int i = 0; i <= limit; ++i) list->Add({std::to_string(i), std::to_string(i)});
        EXPECT_THAT(list->entries(), SizeIs(limit));
        EXPECT_EQ(list->entries().back().title, "1");
    }
}

TEST(Lists, ALateTitleIsGivenToItsVisitWhereItStands) {
    EntryList list(10, &Entry::title);
    list.Assign({{"newer", "n"}, {"", "late"}, {"older", "o"}, {"", "other"}});
    list.Retitle({"", "late"}, "older");
    EXPECT_THAT(list.entries(),
                ElementsAre(Entry{"newer", "n"}, Entry{"older", "late"}, Entry{"", "other"}));
    list.Retitle({"", "other"}, "NEWER");
    EXPECT_THAT(list.entries(), ElementsAre(Entry{"newer", "n"}, Entry{"older", "late"}));
}

TEST(Lists, AStoredListOverTheLimitKeepsItsLength) {
    EntryList list(2, &Entry::title);
    list.Assign({{"a", ""}, {"b", ""}, {"c", ""}});
    list.Add({"new", ""});
    EXPECT_THAT(list.entries(), ElementsAre(Entry{"new", ""}, Entry{"a", ""}, Entry{"c", ""}));
}

TEST(Lists, ABookmarkletThatIsAnAddressIsDecodedOnceAndAnyOtherRunsAsItStands) {
    for (const auto& [typed, script] : std::vector<std::pair<std::string, std::string>>{
             {R"(javascript:alert("hello%20world");)", R"(alert("hello world");)"},
             {"JavaScript:%41%2541", "A%41"},
             {"javascript:a%2Bb+c", "a+b+c"},
             {"javascript:100% %4 %zz %", "100% %4 %zz %"},
             {"javascript:%E7%8C%AB%FF", "猫\uFFFD"},
             {"javascript:", ""},
             {"alert('%41')", "alert('%41')"},
             {" javascript:%41", " javascript:%41"},
         })
        EXPECT_EQ(BookmarkletScript(typed), script) << typed;
}

}  // namespace
}  // namespace quillo
