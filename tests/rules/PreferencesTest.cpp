#include <gmock/gmock.h>
#include <sys/resource.h>

#include <csignal>

#include "core/GrovalModule.h"
#include "core/ListMenus.h"
#include "core/MainMenu.h"
#include "core/PreferencesFile.h"
#include "platform/Timer.h"
#include "support/System.h"
#include "support/Wait.h"

namespace quillo::test {
namespace {

using namespace testing;
namespace fs = std::filesystem;

constexpr const char* kPlain =
    R"({"TranspearentValue":7,"HomeTitle":"\"Google\"","HomeURL":"http://h/","LastURL":"http://l/",)"
    R"("HistoryTitle":"一,b","HistoryURL":"u1,u2","BookTitle":"t","BookURL":"v",)"
    R"("BookLetTitle":"","BookLetURL":""})";

Preferences With(Preferences preferences, std::vector<Entry> history, std::vector<Entry> book = {},
                 std::vector<Entry> bookLet = {}) {
    preferences.History.Assign(std::move(history));
    preferences.Book.Assign(std::move(book));
    preferences.BookLet.Assign(std::move(bookLet));
    return preferences;
}

Preferences Plain() {
    return With({7, "\"Google\"", "http://h/", "http://l/"}, {{"一", "u1"}, {"b", "u2"}},
                {{"t", "v"}});
}

std::string Replaced(std::string text, const std::string& part, const std::string& replacement) {
    return text.replace(text.find(part), part.size(), replacement);
}

std::string PlainWith(const std::string& part, const std::string& replacement) {
    return Replaced(kPlain, part, replacement);
}

// `count` pieces joined with ",".
std::string Joined(const std::string& piece, int count) {
    std::string text = piece;
    for (int i = 1; i < count; ++i) text += "," + piece;
    return text;
}

std::string Array(const std::string& piece, int count) {
    return "[" + Joined('"' + piece + '"', count) + "]";
}

TEST(StoredForm, ThePlainFormIsReadAndWrittenBackAlike) {
    Preferences read;
    EXPECT_TRUE(ReadStoredForm(kPlain, read));
    EXPECT_EQ(read, Plain());
    EXPECT_EQ(StoredForm(read), kPlain);
}

TEST(StoredForm, KeysOfAnotherVersionAreReadPastAndGoneFromTheNextSave) {
    // In forms that only a look through the whole of each value gets past.
    const std::string later =
        "\"Zoom\" : {\n    \"level\": 1.25,\n    \"sites\": [ \"a\", \"b\" ]\n  } , "
        R"("Extra":[ 1,{"a":"\u00e9\"}","b":null}],"T\u0069ny":-0,"HomeURL\u0021":1)";
    const std::string between = R"("Between":{"a":[{},[],"",-1.5e-3,true,false,null]})";
    std::string text = PlainWith("{", "{" + later + ",");
    text.insert(text.find(R"("HistoryTitle")"), between + ",");
    Preferences read;
    EXPECT_TRUE(ReadStoredForm(text, read));
    EXPECT_EQ(read, Plain());
    EXPECT_EQ(StoredForm(read), kPlain);
}

TEST(StoredForm, AnEscapeReadsAsWhatItStandsFor) {
    const auto titled = [](std::string title) {
        Preferences preferences = Plain();
        preferences.HomeTitle = std::move(title);
        return preferences;
    };
    for (const auto& [text, expected] : std::vector<std::pair<std::string, Preferences>>{
             {PlainWith(R"(\"Google\")", R"(\u0022Google\u0022)"), Plain()},
             {PlainWith(R"(\"Google\")", R"(\u00e9\u4E00\ud83d\ude00)"), titled("é一😀")},
             {PlainWith(R"(\"Google\")", R"(\/\\\b\f\n\r\t\u0000)"),
              titled(std::string("/\\\b\f\n\r\t\0", 8))},
             // In a list, an escaped "," divides it as any other.
             {PlainWith("一,b", R"(一\u002cb)"), Plain()},
             // A key is the text that it stands for.
             {PlainWith(R"("HomeURL")", R"("Home\u0055RL")"), Plain()},
             {PlainWith(R"("TranspearentValue")", R"("\u0054ranspearent\u0056alue")"), Plain()},
             {PlainWith(R"("HistoryURL")", R"("History\u0055\u0052\u004c")"), Plain()},
         }) {
        Preferences read;
        EXPECT_TRUE(ReadStoredForm(text, read)) << text;
        EXPECT_EQ(read, expected) << text;
    }
}

TEST(StoredForm, AByteOrderMarkAtTheStartIsReadPastAndGoneFromTheNextSave) {
    constexpr const char* kMark = "\xEF\xBB\xBF";
    for (const std::string& text :
         {kMark + std::string(kPlain), kMark + std::string(" \n") + kPlain}) {
        Preferences read;
        EXPECT_TRUE(ReadStoredForm(text, read));
        EXPECT_EQ(read, Plain());
        EXPECT_EQ(StoredForm(read), kPlain);
    }
    // Anywhere else, it is damage, which is read past.
    for (const std::string& text :
         {" " + (kMark + std::string(kPlain)), kMark + (kMark + std::string(kPlain)),
          PlainWith(R"(,"HomeURL")", kMark + std::string(R"(,"HomeURL")"))}) {
        Preferences read;
        EXPECT_FALSE(ReadStoredForm(text, read));
        EXPECT_EQ(read, Plain());
    }
}

// Ends the process with whether `text` reads whole as `whole` says and is written back as
// `expected`, where there is room for a few copies of the text, but not for much more.
[[noreturn]] void ReadInLittleRoom(const std::string& text, bool whole,
                                   const std::string& expected) {
    const std::string status = Contents("/proc/self/status");
    const rlim_t size = std::stoull(status.substr(status.find("VmSize:") + 7)) * 1024;
    const rlimit room{size + (rlim_t{256} << 20), RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &room);
    Preferences read;
    const bool wasWhole = ReadStoredForm(text, read);
    const std::vector<Preferences> copies(20, read);
    std::_Exit(wasWhole == whole && StoredForm(copies.back()) == expected ? 0 : 1);
}

TEST(StoredForm, AValueThatIsntTakenCostsNoMoreThanALookAtItsText) {
    // Ten million empty lists, which took some forty times their text when they were built.
    const std::string lists = "[" + Joined("[]", 10'000'000) + "]";
    EXPECT_EXIT(ReadInLittleRoom(PlainWith("{", R"({"Later":)" + lists + ","), true, kPlain),
                ExitedWithCode(0), "");
    // Of the wrong type under a key of ours, and nested in a list.
    EXPECT_EXIT(
        ReadInLittleRoom(PlainWith(R"("http://h/")", lists), false, PlainWith("http://h/", "")),
        ExitedWithCode(0), "");
    Preferences untitled = Plain();
    untitled.History.Assign({{"", "u1"}});
    EXPECT_EXIT(
        ReadInLittleRoom(PlainWith(R"("一,b")", "[" + lists + "]"), false, StoredForm(untitled)),
        ExitedWithCode(0), "");
    // Too long to be taken, 100 MB of bytes that aren't UTF-8, each of which would be three as
    // U+FFFD, took more than five times their size when the whole text was made UTF-8 first.
    EXPECT_EXIT(
        ReadInLittleRoom(PlainWith(R"("BookLetURL":"")",
                                   R"("BookLetURL":")" +
                                       std::string(std::size_t{100} * 1'000'000, '\xFF') + '"'),
                         false, kPlain),
        ExitedWithCode(0), "");
}

// Ends the process with whether a thousand entries of the longest texts kept, read from `text`,
// fit with room for little more than one copy of them: in copies of what is read, in the menu
// rows and their copies, and in a save.
[[noreturn]] void ReadLongHistoryInLittleRoom(const std::shared_ptr<const std::string>& text) {
    const std::string status = Contents("/proc/self/status");
    const rlim_t size = std::stoull(status.substr(status.find("VmSize:") + 7)) * 1024;
    const rlimit room{size + (rlim_t{200} << 20), RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &room);
    const bool whole = ReadStoredForm(*text, GrovalModule::Saved);
    const std::vector<Preferences> copies(20, GrovalModule::Saved);
    GrovalModule::SetHistoryMenu();
    const std::vector<MenuItem> menus(5, MainMenu());
    const StoredPieces stored(copies.back());
    // Compared piece by piece, since a joined copy wouldn't fit.
    std::string_view rest = *text;
    bool same = true;
    for (const std::string_view piece : stored.pieces()) {
        same = same && rest.starts_with(piece);
        rest.remove_prefix(std::min(piece.size(), rest.size()));
    }
    std::_Exit(whole && same && rest.empty() ? 0 : 1);
}

TEST(StoredForm, ALongHistoryIsHeldOnceWhereverItIsCopiedShownOrSaved) {
    std::vector<Entry> history;
    for (int i = 0; i < 1000; ++i) {
        const std::string mark = std::to_string(i);
        history.push_back({mark + std::string(kLongestKeptText - mark.size(), 't'),
                           mark + std::string(kLongestKeptText - mark.size(), 'u')});
    }
    const auto text = std::make_shared<const std::string>(StoredForm(With({}, std::move(history))));
    EXPECT_EXIT(ReadLongHistoryInLittleRoom(text), ExitedWithCode(0), "");
}

TEST(StoredForm, AnyTextSurvives) {
    for (const std::vector<Entry>& list :
         std::vector<std::vector<Entry>>{{{"a, b", "f(1,\"2\")\n'\\'"}, {"😀", ","}},
                                         {{"", "only one, untitled"}},
                                         {{"", ""}, {"", ""}},
                                         {{"[\"looks like an array\"]", "u"}}}) {
        const Preferences written = With({}, {}, {}, list);
        Preferences read;
        EXPECT_TRUE(ReadStoredForm(StoredForm(written), read));
        EXPECT_EQ(read, written) << StoredForm(written);
    }
}

TEST(StoredForm, ListsLongerThanTheyAreKeptAndLongScriptsAreReadWhole) {
    std::vector<Entry> history(12, {"t", "u"});
    std::vector<Entry> bookLets(60, {"s", "f()"});
    bookLets.front().url = std::string(70000, 'x');
    bookLets.back().url = std::string(kLongestOwnText, 'y');
    const Preferences written = With({}, history, {}, bookLets);
    Preferences read;
    EXPECT_TRUE(ReadStoredForm(StoredForm(written), read));
    EXPECT_EQ(read, written);
}

TEST(StoredForm, ADamagedTextGivesUpOnlyWhatIsDamaged) {
    const Preferences defaults{.HomeURL = "default"};
    const std::string tooLong(kLongestKeptText + 1, 'x');
    const auto history = [](int count) { return std::vector<Entry>(count, {"t", "u"}); };
    std::vector<std::pair<std::string, std::function<void(Preferences&)>>> cases{
        {"", [&](Preferences& p) { p = defaults; }},
        {"[1]", [&](Preferences& p) { p = defaults; }},
        {std::string(100000, '['), [&](Preferences& p) { p = defaults; }},
        {PlainWith(R"(,"BookLetURL":"")", ""), [](Preferences&) {}},
        {PlainWith(R"(v","BookLetTitle":"","BookLetURL":""})", ""),
         [](auto& p) { p.Book.Assign({}); }},
        {PlainWith(R"("http://h/")", "5"), [](auto& p) { p.HomeURL = "default"; }},
        {PlainWith(R"("http://h/",)", "@@@"), [](auto& p) { p.HomeURL = "default"; }},
        {PlainWith("7", "\"7\""), [](auto& p) { p.TranspearentValue = 0; }},
        {PlainWith("u1,u2", "u1"),
         [](auto& p) {
             p.History.Assign({{"一", "u1"}});
         }},
        {PlainWith(R"("一,b")", R"([null,"b"])"),
         [](auto& p) {
             p.History.Assign({{"", "u1"}, {"b", "u2"}});
         }},
        // A byte that isn't UTF-8, a zero byte among them, stands for U+FFFD.
        {PlainWith("一", "\xFF"),
         [](auto& p) {
             p.History.Assign({{"\uFFFD", "u1"}, {"b", "u2"}});
         }},
        {PlainWith("一", std::string(1, '\0')),
         [](auto& p) {
             p.History.Assign({{"\uFFFD", "u1"}, {"b", "u2"}});
         }},
        {PlainWith("一,b", "\xE4\xB8,\xFF\\u4E00\xE4"),
         [](auto& p) {
             p.History.Assign({{"\uFFFD\uFFFD", "u1"}, {"\uFFFD一\uFFFD", "u2"}});
         }},
        // Longer than any list is read: the first entries are taken.
        {PlainWith(R"("一,b","HistoryURL":"u1,u2")",
                   '"' + Joined("t", 20000) + R"(","HistoryURL":")" + Joined("u", 20000) + '"'),
         [&](auto& p) { p.History.Assign(history(1000)); }},
        {PlainWith(R"("一,b","HistoryURL":"u1,u2")",
                   Array("t", 1001) + R"(,"HistoryURL":)" + Array("u", 2000000)),
         [&](auto& p) { p.History.Assign(history(1000)); }},
        {PlainWith(R"("一,b","HistoryURL":"u1,u2")",
                   Array("t", 2000000) + R"(,"HistoryURL":)" + Array("u", 2000000))
             .substr(1),
         [&](auto& p) { p.History.Assign(history(1000)); }},
        // Deeper than any file of ours.
        {PlainWith("{", R"({"Later":)" + std::string(200000, '[') + std::string(200000, ']') + ","),
         [](Preferences&) {}},
        {PlainWith(R"("一,b")", std::string(200000, '[') + std::string(200000, ']')),
         [](auto& p) { p.History.Assign({}); }},
        {PlainWith(
             R"("BookLetTitle":"","BookLetURL":"")",
             R"("BookLetTitle":"s","BookLetURL":")" + std::string(kLongestOwnText + 1, 'x') + '"'),
         [](Preferences&) {}},
        {PlainWith(R"("http://l/")", '"' + tooLong + '"'), [](auto& p) { p.LastURL = ""; }},
        {PlainWith("u1,u2", "u1," + tooLong),
         [](auto& p) {
             p.History.Assign({{"一", "u1"}});
         }},
        // A lone surrogate stands for a character that can't be shown, as a broken byte does.
        {PlainWith("u1,u2", R"(u1,u2\ud800)"),
         [](auto& p) {
             p.History.Assign({{"一", "u1"}, {"b", "u2\uFFFD"}});
         }},
        {PlainWith("http://h/", R"(\udc00http://h/)"),
         [](auto& p) { p.HomeURL = "\uFFFDhttp://h/"; }},
        // A key written twice: a later value that is damaged is damage, and the earlier stands.
        {PlainWith("\"\"}", R"("","TranspearentValue":1e999})"), [](Preferences&) {}},
        {PlainWith("\"\"}", R"("","TranspearentValue":5.0})"), [](Preferences&) {}},
        {PlainWith("\"\"}", R"("","HomeURL":"\ud83d"})"), [](auto& p) { p.HomeURL = "\uFFFD"; }},
        // So is a later value of the wrong type.
        {PlainWith("\"\"}", R"("","HomeURL":5})"), [](Preferences&) {}},
        {PlainWith("\"\"}", R"("","BookURL":{"v":"w"}})"), [](Preferences&) {}},
        {PlainWith("\"\"}", R"("","HistoryTitle":null})"), [](Preferences&) {}},
        // Damage is passed over, and the members behind it read: bytes before the opening brace, a
        // bracket that closes nothing, a broken string to its closing quote, an escaped one passed
        // over, and a bracket to the one that closes it, whatever a string in it holds.
        {"x" + std::string(kPlain), [](Preferences&) {}},
        {"}]x " + std::string(kPlain), [](Preferences&) {}},
        {PlainWith(R"("http://h/",)", R"("http://h/"}})"), [](Preferences&) {}},
        {PlainWith(R"("http://h/",)", R"("http://h/",]}],)"), [](Preferences&) {}},
        {PlainWith(R"("http://h/")", R"(x"http://h/")"), [](auto& p) { p.HomeURL = "default"; }},
        {PlainWith(R"("http://h/")", R"("\x\"[")"), [](auto& p) { p.HomeURL = "default"; }},
        {PlainWith("{", R"({"\x\"[":1,)"), [](Preferences&) {}},
        {PlainWith("{", R"({["["],)"), [](Preferences&) {}},
        {PlainWith("{", R"({{"a":"}"},)"), [](Preferences&) {}},
        // A member inside the value of another never counts, where the value's opening bracket is
        // damaged and the one that closes it stands.
        {PlainWith(R"("http://l/",)", R"("http://l/","Nest":x"LastURL":"EVIL"},)"),
         [](Preferences&) {}},
        {PlainWith(R"("http://l/",)", R"("http://l/","Nest":x"LastURL":"EVIL"],)"),
         [](Preferences&) {}},
        {PlainWith(R"("http://l/",)", R"("http://l/","Nest":x"a":x"LastURL":"EVIL"}},)"),
         [](Preferences&) {}},
        {PlainWith(R"("http://l/",)", R"("http://l/","Nest":{"LastURL":"EVIL" x},)"),
         [](Preferences&) {}},
        {PlainWith(R"(""})", R"("","Nest":x"LastURL":"EVIL"}})"), [](Preferences&) {}},
        {PlainWith(R"("LastURL")", R"("Nest":x"LastURL":"EVIL"},"LastURL")"), [](Preferences&) {}},
        // Only the object's own members count.
        {Replaced(PlainWith("}", ""), "{", R"({"Later":{"HomeURL":"from another key"},)"),
         [](Preferences&) {}},
        {PlainWith(R"("HomeURL":"http://h/",)", R"("Later":[{"HomeURL":"from another key"} 1],)"),
         [](auto& p) { p.HomeURL = "default"; }},
    };
    // Under a key of another version, anything but JSON.
    for (const char* value : {"[1,]", "01", R"("\x")", "tru", R"({"a"})", "[1 2]", "1.", "-"})
        cases.emplace_back(PlainWith("{", R"({"Later":)" + std::string(value) + ","),
                           [](Preferences&) {});
    for (const auto& [text, lose] : cases) {
        Preferences expected = Plain();
        lose(expected);
        Preferences read = defaults;
        EXPECT_FALSE(ReadStoredForm(text, read)) << text.substr(0, 300);
        EXPECT_EQ(StoredForm(read), StoredForm(expected)) << text.substr(0, 300);
    }
}

// Damage of each kind, and the bounds of the rule that reads past it (the Reader's in
// core/Preferences.cpp).
TEST(StoredForm, DamageIsReadPastAndOnlyTheObjectsOwnMembersCount) {
    struct Case {
        std::string text;
        std::string homeURL;
        std::string lastURL;
    };
    for (const auto& [text, homeURL, lastURL] : std::vector<Case>{
             {R"(x{"HomeURL":"a","LastURL":"b"})", "a", "b"},
             {R"({"HomeURL":"a"}}"LastURL":"b"})", "a", "b"},
             {R"({"HomeURL":"a"}]"LastURL":"b"})", "a", "b"},
             {R"({"HomeURL":"a"} x "LastURL":"b"})", "a", "b"},
             {R"("HomeURL":"a","LastURL":"b"})", "a", "b"},
             {R"({"Nest":x"LastURL":"EVIL"},"LastURL":"L"})", "default", "L"},
             {R"({"LastURL":"L","Nest":x"LastURL":"EVIL"},"HomeURL":"a"})", "a", "L"},
             {R"({"LastURL":"L","Nest":x"LastURL":"EVIL"]})", "default", "L"},
             {R"({"LastURL":"L","Nest":[x"LastURL":"EVIL"},"HomeURL":"a"})", "a", "L"},
             {R"({"LastURL":"L",{"LastURL":"EVIL"},"HomeURL":"a"})", "a", "L"},
             {R"({"HomeURL":"a"}{"HomeURL":"EVIL","LastURL":"EVIL"})", "a", "default"},
             {R"([{"HomeURL":"EVIL"}])", "default", "default"},
             // Behind a broken value that no bracket closes, the members count.
             {R"({"HomeURL":x,"LastURL":"b"})", "default", "b"},
             {"{\"HomeURL\":\"a\x01\",\"LastURL\":\"b\"}", "default", "b"},
             {R"({"HomeURL":},"LastURL":"b"})", "default", "b"},
             // Where a bracket closes a broken value, the members before it were inside it, and
             // don't count, even where it may have been a stray bracket behind a broken scalar.
             {R"({"HomeURL":x,"LastURL":"EVIL"}},"HomeURL":"a"})", "a", "default"},
             // Where a broken value was the last member and the object's closing brace is gone,
             // a member inside it can't be told from one behind it.
             {R"({"HomeURL":"a","Nest":x"LastURL":"EVIL"})", "a", "EVIL"},
         }) {
        Preferences read{.HomeURL = "default", .LastURL = "default"};
        EXPECT_FALSE(ReadStoredForm(text, read)) << text;
        EXPECT_EQ(read.HomeURL, homeURL) << text;
        EXPECT_EQ(read.LastURL, lastURL) << text;
    }
}

class StoredFile : public Test {
protected:
    ~StoredFile() override { fs::remove_all(folder); }

    // Runs `action` as if the disk filled up after 16 bytes of any file.
    static void OnFullDisk(const std::function<void()>& action) {
        rlimit before{};
        getrlimit(RLIMIT_FSIZE, &before);
        const rlimit full{16, before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);
        action();
        setrlimit(RLIMIT_FSIZE, &before);
    }

    // Until what is waiting on the interface thread now has run.
    static void AwaitCallsWaiting() {
        bool done = false;
        platform::CallLater([&done] { done = true; });
        AWAIT(done);
    }

    const FolderItem folder = TempDir() + "quillo-preferences-" + std::to_string(getpid());
    const FolderItem path = folder / "Quillo.json";
    PreferencesFile file{path};
    Preferences read;
};

TEST_F(StoredFile, TheFirstSaveMakesAPrivateFile) {
    EXPECT_EQ(file.Load(read), std::nullopt);
    EXPECT_EQ(file.Save(Plain()), std::nullopt);
    EXPECT_THAT(FilesIn(folder), ElementsAre(Pair("Quillo.json", kPlain)));
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(StoredFile, ADamagedFileIsKeptUnderAFreeNameAndReportedOnce) {
    const std::string damaged = PlainWith("}", "");
    WriteFile(path, damaged);
    WriteFile(folder / "Quillo.damaged.json", "earlier");
    EXPECT_THAT(file.Load(read), Optional(HasSubstr("Quillo.damaged 2.json")));
    EXPECT_THAT(FilesIn(folder), UnorderedElementsAre(Pair("Quillo.json", kPlain),
                                                      Pair("Quillo.damaged.json", "earlier"),
                                                      Pair("Quillo.damaged 2.json", damaged)));
    EXPECT_EQ(PreferencesFile(path).Load(read), std::nullopt);
}

TEST_F(StoredFile, AFileThatCantBeKeptOrReadIsNeverOverwritten) {
    std::signal(SIGXFSZ, SIG_IGN);
    const std::string damaged = PlainWith("}", "");
    WriteFile(path, damaged);
    std::optional<std::string> message;
    OnFullDisk([&] { message = file.Load(read); });
    EXPECT_THAT(message, Optional(HasSubstr("保存されません")));
    EXPECT_EQ(read, Plain());
    EXPECT_EQ(file.Save({}), std::nullopt);
    EXPECT_THAT(FilesIn(folder), ElementsAre(Pair("Quillo.json", damaged)));

    // A link into itself, and one to a drive that isn't there.
    for (const FolderItem& target : {path, FolderItem("/nowhere/Quillo.json")}) {
        fs::remove(path);
        fs::create_symlink(target, path);
        PreferencesFile unreadable(path);
        EXPECT_THAT(unreadable.Load(read), Optional(HasSubstr("保存されません")));
        EXPECT_EQ(unreadable.Save({}), std::nullopt);
        unreadable.SaveInBackground({}, [](const std::string&) {});
        AwaitCallsWaiting();
        EXPECT_EQ(fs::read_symlink(path), target);
    }
}

TEST_F(StoredFile, ALinkedFileStaysLinked) {
    const FolderItem target = folder / "elsewhere/Quillo.json";
    WriteFile(target, kPlain);
    fs::create_symlink(target, path);
    ASSERT_EQ(file.Load(read), std::nullopt);
    EXPECT_EQ(read, Plain());
    EXPECT_EQ(file.Save({}), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(Contents(target), StoredForm({}));
}

TEST_F(StoredFile, AFullDiskOrADeathWhileSavingLeavesTheOldFile) {
    WriteFile(path, kPlain);
    ASSERT_EQ(file.Load(read), std::nullopt);

    std::signal(SIGXFSZ, SIG_IGN);
    std::optional<std::string> message;
    OnFullDisk([&] { message = file.Save({}); });
    EXPECT_THAT(message, Optional(HasSubstr("保存できませんでした")));
    EXPECT_THAT(FilesIn(folder), ElementsAre(Pair("Quillo.json", kPlain)));

    std::signal(SIGXFSZ, [](int) { raise(SIGKILL); });
    EXPECT_EXIT(OnFullDisk([&] { message = file.Save({}); }), KilledBySignal(SIGKILL), "");
    EXPECT_EQ(Contents(path), kPlain);

    EXPECT_EQ(file.Save({}), std::nullopt);
    EXPECT_THAT(FilesIn(folder), ElementsAre(Pair("Quillo.json", StoredForm({}))));
}

TEST_F(StoredFile, SavesInTheBackgroundEndWithTheNewestAndTheLastSaveWins) {
    ASSERT_EQ(file.Load(read), std::nullopt);
    std::vector<std::string> messages;
    const auto failed = [&messages](const std::string& message) { messages.push_back(message); };

    for (int i = 0; i < 50; ++i) file.SaveInBackground({.TranspearentValue = i}, failed);
    AWAIT_THAT(Contents(path), StoredForm({.TranspearentValue = 49}));

    // The save at quit waits for the one under way, and the one that was to follow never comes.
    for (int i = 0; i < 2; ++i)
        file.SaveInBackground(
            With({}, {{"big", std::string(1 << 20, 'x')}}, {}, {{std::to_string(i), ""}}), failed);
    EXPECT_EQ(file.Save({.HomeURL = "last"}), std::nullopt);
    EXPECT_EQ(Contents(path), StoredForm({.HomeURL = "last"}));
    file.SaveInBackground({.HomeURL = "last"}, failed);
    file.SaveInBackground({.HomeURL = "after"}, failed);
    AWAIT_THAT(Contents(path), StoredForm({.HomeURL = "after"}));
    EXPECT_THAT(messages, IsEmpty());
}

TEST_F(StoredFile, OfFailedSavesInTheBackgroundTheFirstIsTold) {
    ASSERT_EQ(file.Load(read), std::nullopt);
    std::vector<std::string> messages;
    const auto failed = [&messages](const std::string& message) { messages.push_back(message); };

    WriteFile(path / "in the way", "");
    file.SaveInBackground({.TranspearentValue = 1}, failed);
    AWAIT_THAT(messages, ElementsAre(HasSubstr("保存できませんでした")));
    file.SaveInBackground({.TranspearentValue = 2}, failed);

    fs::remove_all(path);
    file.SaveInBackground({.TranspearentValue = 3}, failed);
    AWAIT_THAT(Contents(path), StoredForm({.TranspearentValue = 3}));
    AwaitCallsWaiting();
    EXPECT_THAT(messages, SizeIs(1));

    fs::remove(path);
    WriteFile(path / "in the way", "");
    file.SaveInBackground({.TranspearentValue = 4}, failed);
    AWAIT_THAT(messages, SizeIs(2));
}

TEST_F(StoredFile, NoOtherProcessTakesAHeldClaimWhateverIsDoneToItsLockFile) {
    const FolderItem lock = folder / "Quillo.lock";
    FolderClaim claim(folder, "Quillo.lock");
    ASSERT_TRUE(claim.Hold());
    // Each claim opens its own files, so it is to another one as if it were another process's.
    FolderClaim other(folder, "Quillo.lock");
    for (const auto& touch : std::vector<std::function<void()>>{
             [] {}, [&] { fs::remove(lock); }, [&] { WriteFile(lock, "replaced"); }}) {
        touch();
        EXPECT_FALSE(other.Hold());
    }
    claim.Release();
    EXPECT_TRUE(other.Hold());
}

TEST_F(StoredFile, AClaimIsTakenAgainWhereItsFileHasGoneAndNothingIsWrittenOnceAnotherHasIt) {
    const auto claim = std::make_shared<FolderClaim>(folder, "Quillo.lock");
    ASSERT_TRUE(claim->Hold());
    PreferencesFile held(path, claim);
    ASSERT_EQ(held.Load(read), std::nullopt);
    fs::remove(folder / "Quillo.lock");
    EXPECT_EQ(held.Save({.TranspearentValue = 1}), std::nullopt);
    EXPECT_TRUE(fs::exists(folder / "Quillo.lock"));

    // The whole folder replaced, and taken by another copy.
    const FolderItem moved = folder.string() + "-moved";
    fs::rename(folder, moved);
    FolderClaim other(folder, "Quillo.lock");
    ASSERT_TRUE(other.Hold());
    WriteFile(path, "theirs");
    std::vector<std::string> messages;
    held.SaveInBackground({.TranspearentValue = 2},
                          [&messages](const std::string& message) { messages.push_back(message); });
    held.SaveInBackground({.TranspearentValue = 3},
                          [&messages](const std::string& message) { messages.push_back(message); });
    AWAIT_THAT(messages, ElementsAre(HasSubstr("別の Quillo")));
    EXPECT_EQ(held.Save({.TranspearentValue = 4}), std::nullopt);
    AwaitCallsWaiting();
    EXPECT_THAT(messages, SizeIs(1));
    EXPECT_EQ(Contents(path), "theirs");
    fs::remove_all(moved);
}

}  // namespace
}  // namespace quillo::test
