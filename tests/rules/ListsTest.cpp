#include <gmock/gmock.h>

#include <span>

#include "core/Commands.h"
#include "core/GrovalModule.h"
#include "core/ListMenus.h"
#include "core/MainMenu.h"

namespace quillo {
namespace {

using namespace GrovalModule;
using namespace testing;

std::vector<std::string> Rows(std::span<const MenuItem> items) {
    std::vector<std::string> rows;
    std::ranges::transform(items, std::back_inserter(rows), [](const MenuItem& item) {
        return item.IsSeparator() ? "---" : item.Text;
    });
    return rows;
}

// A list's menu from its mark on.
std::vector<std::string> FromMark(MenuName mark) {
    const ListPlace place = ListEntries(mark);
    return Rows({place.first - 1, place.items.end()});
}

TEST(Lists, TheHistoryKeepsOneEntryForEachTitleWhateverItsCase) {
    HistoryMenuAdd("Étude", "1");
    HistoryMenuAdd("-", "2");
    HistoryMenuAdd("éTUDE", "3");
    HistoryMenuAdd("other", "3");
    EXPECT_THAT(History.entries(),
                ElementsAre(Entry{"other", "3"}, Entry{"éTUDE", "3"}, Entry{"-", "2"}));
    EXPECT_THAT(FromMark(Commands::HistoryEntries), ElementsAre("---", "other", "éTUDE", "-"));

    HistoryMenuClear();
    EXPECT_THAT(FromMark(Commands::HistoryEntries), ElementsAre("---"));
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
    EXPECT_THAT(FromMark(Commands::BookLetEntries),
                ElementsAre("---", "a", "b", "Youtube動画ダウンロード"));
}

TEST(Lists, EntriesStandBelowTheirMarkWhateverIsAddedAboveOrBelowThem) {
    const struct {
        MenuName menu;
        void (*add)(const std::string&, const std::string&);
        std::vector<std::string> rows;
    } cases[] = {
        {Commands::HistoryMenu,
         HistoryMenuAdd,
         {"above", "前に戻る", "次へ進む", "---", "ホームへ戻る", "履歴を消去", "---", "b", "a",
          "below"}},
        {Commands::toolMenu,
         BookLetMenuAdd,
         {"above", "ブックマークレット登録...", "ブックマークレット削除... ⌘ 選択", "---", "b", "a",
          "Youtube動画ダウンロード", "below"}},
    };
    for (const auto& [menu, add, rows] : cases) {
        std::vector<MenuItem>& items = MainMenu().Item(menu).items;
        const std::vector<MenuItem> fixed = items;
        items.insert(items.begin(), {.Name = MenuName{"Above"}, .Text = "above"});
        items.push_back({.Name = MenuName{"Below"}, .Text = "below"});
        add("a", "1");
        add("b", "2");
        EXPECT_EQ(Rows(items), rows);
        items = fixed;
    }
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

TEST(Lists, ATextTooLongToKeepEntersNoList) {
    const std::string tooLong(kLongestKeptText + 1, 'x');
    EntryList list(10, &Entry::title);
    list.Add({"", "u"});
    list.Add({"page", tooLong});
    list.Add({tooLong, "v"});
    list.Retitle({"", "u"}, tooLong);
    list.Add({"longest", std::string(kLongestKeptText, 'x')});
    EXPECT_THAT(list.entries(), ElementsAre(Field(&Entry::title, "longest"), Entry{"", "u"}));
}

TEST(Lists, ABookmarkletIsKeptWholeUpToTheLongestOwnText) {
    const std::string script(70000, 'x');
    EntryList list = BookLet;
    list.Add({"long", script});
    list.Add({"too long", std::string(kLongestOwnText + 1, 'x')});
    list.Add({"longest", std::string(kLongestOwnText, 'x')});
    ASSERT_GE(list.entries().size(), 2U);
    EXPECT_EQ(list.entries()[0].title, "longest");
    EXPECT_EQ(list.entries()[1], (Entry{"long", script}));
    EXPECT_FALSE(list.Keeps({"", std::string(kLongestOwnText + 1, 'x')}));
}

TEST(Lists, AStoredListOverTheLimitKeepsItsLength) {
    EntryList list(2, &Entry::title);
    list.Assign({{"a", ""}, {"b", ""}, {"c", ""}});
    list.Add({"new", ""});
    EXPECT_THAT(list.entries(), ElementsAre(Entry{"new", ""}, Entry{"a", ""}, Entry{"c", ""}));
}

}  // namespace
}  // namespace quillo
