/*
 * Lays out the preferences window and writes each choice of a radio button or popup menu straight
 * into the shared Settings, with no separate step to apply them. Each popup has a constant table:
 * its texts fill the menu, and the row number that the menu reports picks the value from the same
 * table. The reset button runs the same handlers with the default rows. Closing therefore has
 * nothing left to store, while cancelling puts back the copy of Settings taken when the window was
 * built.
 */
#include "dialogs/PrefWindow.h"

#include <optional>
#include <vector>

#include "common/Sites.h"

namespace quillo {
namespace {

using GrovalModule::Settings;

// A row of a popup menu and the value that it stands for.
template <class Value>
struct Choice {
    // Only the pointer is kept, so the text must outlive the table, as a string literal does.
    const char* text;
    Value value;
};

// The rows of a popup menu and the row that "デフォルトに戻す" chooses. The window opens on that
// row too, unless `firstRow` says otherwise.
template <class Value>
struct Choices {
    // The position in this list is the row number in the menu, so reordering rows means adjusting
    // `defaultRow` and `firstRow` too.
    std::vector<Choice<Value>> rows;
    int defaultRow;
    // Left empty, the window opens on the default row, as it does for the font names and colours.
    std::optional<int> firstRow = std::nullopt;

    // For kFontSizes this gives row 3, size 14, although the default is row 2, size 12. For
    // kFontNames `firstRow` is empty, so it gives the default, row 7.
    int FirstRow() const { return firstRow.value_or(defaultRow); }
    // A row outside the table, such as -1 for no selection, makes at() throw std::out_of_range
    // instead of reading past the list. The reference points into the table, which for the
    // constants below lasts as long as the program.
    const Value& operator[](int row) const { return rows.at(row).value; }

    // Keeps the order of the rows and skips none, since the menu's row numbers are used as indexes
    // into `rows`.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        texts.reserve(rows.size());
        for (const Choice<Value>& row : rows) texts.emplace_back(row.text);
        return texts;
    }
};

// One row of the paper menu sets two settings, so both values travel together and can't come from
// different rows.
struct Paper {
    const char* type;
    int windowWidth;
};

// Rows that stand for their own text.
Choices<const char*> Named(std::initializer_list<const char*> names, int defaultRow) {
    Choices<const char*> choices{.rows = {}, .defaultRow = defaultRow};
    // The list's own array ends with the call, but the pointers copied here lead to string
    // literals, which stay. Each name becomes both text and value, so choosing row 1 shows "Osaka"
    // and stores "Osaka".
    for (const char* name : names) choices.rows.push_back({name, name});
    return choices;
}

// Where the window opens on another row than its default, and where the settings start from
// another value (font size 14, window width 909, voice "kyoko"), they differ on purpose: so the
// window and the settings were laid out, and "デフォルトに戻す" changes them.

// clang-format off
const Choices<const char*> kFontNames = Named({
    "Helvetica", "Osaka", "Times", "クレー", "ヒラギノ角ゴ StdN", "ヒラギノ角ゴシック",
    "ヒラギノ丸ゴ ProN", "ヒラギノ明朝 ProN", "筑紫A丸ゴシック", "筑紫B丸ゴシック", "凸版文久ゴシック",
    "凸版文久見出しゴシック", "凸版文久見出し明朝", "凸版文久明朝", "游ゴシック体", "游教科書体",
    "游教科書体 横用", "游明朝体", "游明朝体+36ポかな",
}, 7);

// Opens on 14 and resets to 12. Both numbers count rows from 0, so a size inserted at the top
// would shift them to 12 and 10.
const Choices<int> kFontSizes{
    .rows = {{"9", 9}, {"10", 10}, {"12", 12}, {"14", 14}, {"18", 18}, {"20", 20}, {"22", 22}},
    .defaultRow = 2,
    .firstRow = 3,
};

// The values are written as 0xRRGGBB: 0x0000FF is pure blue, and 0x804000 is red 128, green 64,
// blue 0.
const Choices<Color> kFontColors{
    .rows = {
        {"リコリス(黒)", 0x000000},
        {"タングステン(濃灰色)", 0x4C4C4C},
        {"アイアン(灰色)", 0x4C4C4C},
        {"ミドナイト(濃青色)", 0x000080},
        {"ブルーベリー(青色)", 0x0000FF},
        {"ナス(茄子色)", 0x400080},
        {"プラム(スモモ色)", 0x800080},
        {"モカ(コーヒー色)", 0x804000},
        {"ティール(マガモ色)", 0x008080},
        {"アスパラガス(アスパラガス緑)", 0x808000},
    },
    .defaultRow = 0,
};

// Opens on the first row, width 786, and resets to the second, width 907. Opening stores neither:
// a width reaches the settings when a row is chosen or the defaults are restored.
const Choices<Paper> kPapers{
    .rows = {
        {"現在開いているページ", {"B5 縦", 786}},
        {"Google", {"A4 縦", 907}},
        {"Yahoo", {"B4 縦", 1110}},
    },
    .defaultRow = 1,
    .firstRow = 0,
};

const Choices<const char*> kVoices{
    .rows = {
        {"ダウンロード", "Otoya"},
        {"ディスクトップ", "Kyoko"},
    },
    .defaultRow = 1,
    .firstRow = 0,
};
// clang-format on

constexpr int kDocuments = 1;  // the second tab
// Buttons and headings are set larger than the 12 points that the window gives as its own font
// size.
constexpr int kButtonFont = 14;
constexpr int kHeadingFont = 14;

}  // namespace

// clang-format off
PrefWindow::PrefWindow()
    : Window({.kind = WindowLayout::Kind::Dialog, .title = "環境設定", .size = {384, 574}, .fontSize = 12}),
      PBCancel{*this, {.frame = {179, 525, 80, 20}, .tabIndex = 1, .text = "キャンセル",
                       .fontSize = kButtonFont, .role = ButtonRole::Cancel}},
      TabPanel1{*this, {.frame = {13, 19, 354, 486}, .tabIndex = 5}, {"　一般　", "書類/開く/保存"}},

      PrefLabel{
          {0, TabPanel1, {.frame = {46, 61, 68, 22}, .text = "起動時", .fontSize = kHeadingFont}},
          // 2 left of the other headings: at 46 its last character runs 2 into the field beside it.
          {1, TabPanel1, {.frame = {44, 203, 106, 21}, .text = "ホームページ", .fontSize = kHeadingFont}},
          {2, TabPanel1, {.frame = {46, 284, 120, 21}, .text = "履歴", .fontSize = kHeadingFont}},
          {3, TabPanel1, {.frame = {55, 308, 70, 27}, .text = "フォント名", .fontSize = kHeadingFont, .align = Align::End}},
          {4, TabPanel1, {.frame = {62, 337, 60, 25}, .text = "サイズ", .fontSize = kHeadingFont, .align = Align::End}},
          {5, TabPanel1, {.frame = {60, 365, 60, 25}, .text = "色", .fontSize = kHeadingFont, .align = Align::End}},
      },
      GroupBox1{TabPanel1, {.frame = {109, 86, 175, 100}, .tabIndex = 2}},
      FileOpenBB{
          {0, GroupBox1, {.frame = {129, 106, 120, 20}, .tabIndex = 0, .text = "新規ウインドウ"}},
          {1, GroupBox1, {.frame = {127, 139, 143, 20}, .tabIndex = 1, .text = "最後のウインドウ"}},
      },
      TextField1{TabPanel1, {.frame = {128, 203, 211, 26}, .tabIndex = 18, .text = Sites::Expand("{HomePage}")}},
      PopUpWindow{TabPanel1, {.frame = {126, 256, 200, 16}, .tabIndex = 15}, kPapers.Texts(), kPapers.FirstRow()},
      PopupName{TabPanel1, {.frame = {128, 317, 200, 16}, .tabIndex = 1}, kFontNames.Texts(), kFontNames.FirstRow()},
      PopupSize{TabPanel1, {.frame = {128, 344, 200, 16}, .tabIndex = 12}, kFontSizes.Texts(), kFontSizes.FirstRow()},
      PopupColor{TabPanel1, {.frame = {128, 372, 200, 16}, .tabIndex = 14}, kFontColors.Texts(), kFontColors.FirstRow()},
      PopupVoice{TabPanel1, {.frame = {87, 451, 241, 22}, .tabIndex = 17}, kVoices.Texts(), kVoices.FirstRow()},

      PrefLabel2{
          {0, TabPanel1, {.frame = {30, 203, 100, 20}, .page = kDocuments, .text = "プロパティ"}},
          {1, TabPanel1, {.frame = {27, 227, 79, 23}, .page = kDocuments, .text = "製作者 :", .align = Align::End}},
          {2, TabPanel1, {.frame = {25, 253, 79, 23}, .page = kDocuments, .text = "所属 :", .align = Align::End}},
          {3, TabPanel1, {.frame = {27, 275, 79, 23}, .page = kDocuments, .text = "コピーライト:", .align = Align::End}},
          {4, TabPanel1, {.frame = {24, 325, 100, 20}, .page = kDocuments, .text = "オプション"}},
          {5, TabPanel1, {.frame = {43, 419, 154, 20}, .text = "ファイルのダウンロード"}},
          {6, TabPanel1, {.frame = {39, 72, 73, 21}, .page = kDocuments, .text = "検索"}},
      },
      GroupBox2{TabPanel1, {.frame = {93, 85, 187, 95}, .page = kDocuments, .tabIndex = 17}},
      FindButton{
          {0, GroupBox2, {.frame = {120, 106, 100, 20}, .tabIndex = 0, .text = "検索シート"}},
          {1, GroupBox2, {.frame = {120, 140, 100, 20}, .tabIndex = 2, .text = "検索パネル"}},
      },
      PTF{
          {0, TabPanel1, {.frame = {115, 231, 231, 21}, .page = kDocuments, .tabIndex = 0}},
          {1, TabPanel1, {.frame = {115, 255, 231, 21}, .page = kDocuments, .tabIndex = 4}},
          {2, TabPanel1, {.frame = {115, 278, 231, 21}, .page = kDocuments, .tabIndex = 5}},
      },
      OCB{
          {0, TabPanel1, {.frame = {25, 355, 168, 23}, .page = kDocuments, .tabIndex = 0, .text = "入力中にスペルチェック"}},
          {1, TabPanel1, {.frame = {25, 376, 168, 23}, .page = kDocuments, .tabIndex = 7, .text = "スペルと文法チェック"}},
          {2, TabPanel1, {.frame = {25, 396, 168, 23}, .page = kDocuments, .tabIndex = 8, .text = "スペルを自動的に修正"}},
          {3, TabPanel1, {.frame = {25, 416, 168, 23}, .page = kDocuments, .tabIndex = 9, .text = "ルラーを表示"}},
          {4, TabPanel1, {.frame = {25, 437, 168, 23}, .page = kDocuments, .tabIndex = 10, .text = "データー検出"}},
          {5, TabPanel1, {.frame = {188, 355, 168, 23}, .page = kDocuments, .tabIndex = 11, .text = "スマートコピー／ペースト"}},
          {6, TabPanel1, {.frame = {188, 376, 168, 23}, .page = kDocuments, .tabIndex = 12, .text = "スマート引用符"}},
          {7, TabPanel1, {.frame = {188, 396, 168, 23}, .page = kDocuments, .tabIndex = 13, .text = "スマートダッシュ"}},
          {8, TabPanel1, {.frame = {188, 416, 168, 23}, .page = kDocuments, .tabIndex = 14, .text = "スマートリンク"}},
          {9, TabPanel1, {.frame = {188, 437, 168, 23}, .page = kDocuments, .tabIndex = 15, .text = "テキスト置換"}},
      },

      PBDefort{*this, {.frame = {20, 525, 122, 20}, .tabIndex = 6, .text = "デフォルトに戻す",
                       .fontSize = kButtonFont}},
      PBClose{*this, {.frame = {271, 525, 80, 20}, .tabIndex = 7, .text = "閉じる",
                      .fontSize = kButtonFont, .role = ButtonRole::Default}} {
    // Runs after the menus have been given their first rows, so showing those rows can't overwrite
    // a setting through these handlers. The members above are built in the order in which the
    // header declares them: TabPanel1 and the group boxes must stay declared before the controls
    // that name them as parent.
    BindEvents();
}
// clang-format on

void PrefWindow::BindEvents() {
    // The two pairs of buttons count in opposite ways: here the first button stores true, in the
    // search pair below it stores false.
    FileOpenBB[0].Action = [] { Settings.OpenNewWindowFlag = true; };
    FileOpenBB[1].Action = [] { Settings.OpenNewWindowFlag = false; };
    FindButton[0].Action = [] { Settings.FindFlag = false; };
    FindButton[1].Action = [] { Settings.FindFlag = true; };

    // These handlers capture nothing, because the settings and the tables both live outside the
    // window. Each must index the table that filled its own menu, or the stored value won't match
    // the row shown.
    PopupName.Change = [](int row) { Settings.sysFontName = kFontNames[row]; };
    PopupSize.Change = [](int row) { Settings.sysFontSize = kFontSizes[row]; };
    PopupColor.Change = [](int row) { Settings.sysFontColor = kFontColors[row]; };
    PopupVoice.Change = [](int row) { Settings.selectVoice = kVoices[row]; };
    PopUpWindow.Change = [](int row) {
        Settings.sysPaperType = kPapers[row].type;
        Settings.sysWindowWidth = kPapers[row].windowWidth;
    };

    PBDefort.Action = [this] { PBDefort_Action(); };
    PBCancel.Action = [this] { PBCancel_Action(); };
    // The choices are in Settings already, so closing is enough to keep them.
    PBClose.Action = [this] { Close(); };
}

// Each default is chosen as if by the user, so that controls and settings can't disagree.
void PrefWindow::PBDefort_Action() {
    // The first button of each pair is the default: this sets OpenNewWindowFlag to true and
    // FindFlag to false.
    for (RadioButton* button : {&FileOpenBB[0], &FindButton[0]}) {
        button->Select();
        button->Action();
    }
    // The first entry spells out std::pair to give the list its element type; the bare braces
    // after it are converted to that type.
    for (const auto& [popup, row] : {std::pair{&PopUpWindow, kPapers.defaultRow},
                                     {&PopupColor, kFontColors.defaultRow},
                                     {&PopupName, kFontNames.defaultRow},
                                     {&PopupSize, kFontSizes.defaultRow},
                                     {&PopupVoice, kVoices.defaultRow}}) {
        popup->SelectRow(row);
        // Called directly, so the setting is written even if the menu already stood on that row.
        // For sizes, row 2 stores 12.
        popup->Change(row);
    }
}

// Undoes every choice since the window was built, a reset to the defaults included. If the size
// was 14 and the user picked 18, Settings holds 18 until this puts 14 back.
void PrefWindow::PBCancel_Action() {
    // Restored before closing, because `saved_` belongs to the window.
    Settings = saved_;
    Close();
}

}  // namespace quillo
