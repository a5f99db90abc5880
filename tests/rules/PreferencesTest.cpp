#include <gmock/gmock.h>
#include <sys/resource.h>

#include <csignal>

#include "core/PreferencesFile.h"
#include "support/System.h"

namespace quillo::test {
namespace {

using namespace testing;
namespace fs = std::filesystem;

constexpr const char* kPlain =
    R"({"TranspearentValue":7,"HomeTitle":"\"Google\"","HomeURL":"http://h/","LastURL":"http://l/",)"
    R"("HistoryTitle":"一,b","HistoryURL":"u1,u2","BookTitle":"t","BookURL":"v",)"
    R"("BookLetTitle":"","BookLetURL":""})";

Preferences Plain() {
    return {7, "\"Google\"", "http://h/", "http://l/", {{"一", "u1"}, {"b", "u2"}}, {{"t", "v"}},
            {}};
}

std::string PlainWith(const std::string& part, const std::string& replacement) {
    std::string text = kPlain;
    return text.replace(text.find(part), part.size(), replacement);
}

TEST(StoredForm, ThePlainFormIsReadAndWrittenBackAlike) {
    Preferences read;
    EXPECT_TRUE(ReadStoredForm(PlainWith("{", R"({ "Extra": [1], )"), read));
    EXPECT_EQ(read, Plain());
    EXPECT_EQ(StoredForm(read), kPlain);
}

TEST(StoredForm, AnyTextSurvives) {
    for (const std::vector<Entry>& list :
         std::vector<std::vector<Entry>>{{{"a, b", "f(1,\"2\")\n'\\'"}, {"😀", ","}},
                                         {{"", "only one, untitled"}},
                                         {{"", ""}, {"", ""}},
                                         {{"[\"looks like an array\"]", "u"}}}) {
        const Preferences written{.BookLet = list};
        Preferences read;
        EXPECT_TRUE(ReadStoredForm(StoredForm(written), read));
        EXPECT_EQ(read, written) << StoredForm(written);
    }
}

TEST(StoredForm, ADamagedTextGivesUpOnlyWhatIsDamaged) {
    const Preferences defaults{.HomeURL = "default"};
    const std::vector<std::pair<std::string, std::function<void(Preferences&)>>> cases{
        {"", [&](Preferences& p) { p = defaults; }},
        {"[1]", [&](Preferences& p) { p = defaults; }},
        {std::string(100000, '['), [&](Preferences& p) { p = defaults; }},
        {PlainWith(R"(,"BookLetURL":"")", ""), [](Preferences&) {}},
        {PlainWith(R"(v","BookLetTitle":"","BookLetURL":""})", ""), [](auto& p) { p.Book = {}; }},
        {PlainWith(R"("http://h/")", "5"), [](auto& p) { p.HomeURL = "default"; }},
        {PlainWith(R"("http://h/",)", "@@@"), [](auto& p) { p.HomeURL = "default"; }},
        {PlainWith("7", "\"7\""), [](auto& p) { p.TranspearentValue = 0; }},
        {PlainWith("u1,u2", "u1"), [](auto& p) { p.History.pop_back(); }},
        {PlainWith(R"("一,b")", R"([null,"b"])"), [](auto& p) { p.History[0].title = ""; }},
        {PlainWith("一", "\xFF"), [](auto& p) { p.History[0].title = "\uFFFD"; }},
    };
    for (const auto& [text, lose] : cases) {
        Preferences expected = Plain();
        lose(expected);
        Preferences read = defaults;
        EXPECT_FALSE(ReadStoredForm(text, read)) << text.substr(0, 300);
        EXPECT_EQ(StoredForm(read), StoredForm(expected)) << text.substr(0, 300);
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

    fs::remove(path);
    fs::create_symlink(path, path);
    PreferencesFile unreadable(path);
    EXPECT_THAT(unreadable.Load(read), Optional(HasSubstr("保存されません")));
    EXPECT_EQ(unreadable.Save({}), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(path));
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

}  // namespace
}  // namespace quillo::test
