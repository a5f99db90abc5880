#include "dialogs/PrefWindow.h"

#include <array>

#include "common/Sites.h"

namespace quillo {
namespace {

using GrovalModule::Settings;

// A row of a popup menu and the value that it stands for.
template <class Value>
struct Choice {
    const char* text;
    Value value;
};

struct Paper {
    const char* type;
    int windowWidth;
};

// clang-format off
const std::vector<std::string> kFontNames{
    "Helvetica", "Osaka", "Times", "クレー", "ヒラギノ角ゴ StdN", "ヒラギノ角ゴシック",
    "ヒラギノ丸ゴ ProN", "ヒラギノ明朝 ProN", "筑紫A丸ゴシック", "筑紫B丸ゴシック", "凸版文久ゴシック",
    "凸版文久見出しゴシック", "凸版文久見出し明朝", "凸版文久明朝", "游ゴシック体", "游教科書体",
    "游教科書体 横用", "游明朝体", "游明朝体+36ポかな",
};

constexpr auto kFontSizes = std::to_array<Choice<int>>({
    {"9", 9}, {"10", 10}, {"12", 12}, {"14", 14}, {"18", 18}, {"20", 20}, {"22", 22},
});

constexpr auto kFontColors = std::to_array<Choice<Color>>({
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
});

constexpr auto kPapers = std::to_array<Choice<Paper>>({
    {"現在開いているページ", {"B5 縦", 786}},
    {"Google", {"A4 縦", 907}},
    {"Yahoo", {"B4 縦", 1110}},
});

constexpr auto kVoices = std::to_array<Choice<const char*>>({
    {"ダウンロード", "Otoya"},
    {"ディスクトップ", "Kyoko"},
});
// clang-format on

std::vector<std::string> Rows(const auto& choices) {
    std::vector<std::string> rows;
    rows.reserve(choices.size());
    for (const auto& choice : choices) rows.emplace_back(choice.text);
    return rows;
}

constexpr int kDocuments = 1;  // the second tab
constexpr int kButtonFont = 14;
constexpr int kHeadingFont = 13;  // at 14, "ホームページ" runs into its field

}  // namespace

// clang-format off
PrefWindow::PrefWindow()
    : Window({.kind = WindowLayout::Kind::Dialog, .title = "環境設定", .size = {384, 574}, .fontSize = 12}),
      PBCancel{*this, {.frame = {179, 525, 80, 20}, .tabIndex = 1, .text = "キャンセル",
                       .fontSize = kButtonFont, .role = ButtonRole::Cancel}},
      TabPanel1{*this, {.frame = {13, 19, 354, 486}, .tabIndex = 5}, {"　一般　", "書類/開く/保存"}},

      PrefLabel{
          {0, TabPanel1, {.frame = {46, 61, 68, 22}, .text = "起動時", .fontSize = kHeadingFont}},
          {1, TabPanel1, {.frame = {46, 203, 106, 21}, .text = "ホームページ", .fontSize = kHeadingFont}},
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
      PopUpWindow{TabPanel1, {.frame = {126, 256, 200, 16}, .tabIndex = 15}, Rows(kPapers)},
      PopupName{TabPanel1, {.frame = {128, 317, 200, 16}, .tabIndex = 1}, kFontNames, 7},
      PopupSize{TabPanel1, {.frame = {128, 344, 200, 16}, .tabIndex = 12}, Rows(kFontSizes), 3},
      PopupColor{TabPanel1, {.frame = {128, 372, 200, 16}, .tabIndex = 14}, Rows(kFontColors)},
      PopupVoice{TabPanel1, {.frame = {87, 451, 241, 22}, .tabIndex = 17}, Rows(kVoices)},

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
    BindEvents();
}
// clang-format on

void PrefWindow::BindEvents() {
    FileOpenBB[0].Action = [] { Settings.OpenNewWindowFlag = true; };
    FileOpenBB[1].Action = [] { Settings.OpenNewWindowFlag = false; };
    FindButton[0].Action = [] { Settings.FindFlag = false; };
    FindButton[1].Action = [] { Settings.FindFlag = true; };

    PopupName.Change = [](int row) { Settings.sysFontName = kFontNames.at(row); };
    PopupSize.Change = [](int row) { Settings.sysFontSize = kFontSizes.at(row).value; };
    PopupColor.Change = [](int row) { Settings.sysFontColor = kFontColors.at(row).value; };
    PopupVoice.Change = [](int row) { Settings.selectVoice = kVoices.at(row).value; };
    PopUpWindow.Change = [](int row) {
        Settings.sysPaperType = kPapers.at(row).value.type;
        Settings.sysWindowWidth = kPapers.at(row).value.windowWidth;
    };

    PBDefort.Action = [this] { PBDefort_Action(); };
    PBCancel.Action = [this] { PBCancel_Action(); };
    PBClose.Action = [this] { Close(); };
}

// Each default is chosen as if by the user, so that controls and settings can't disagree.
void PrefWindow::PBDefort_Action() {
    for (RadioButton* button : {&FileOpenBB[0], &FindButton[0]}) {
        button->Select();
        button->Action();
    }
    for (const auto& [popup, row] : {std::pair{&PopUpWindow, 1},
                                     {&PopupColor, 0},
                                     {&PopupName, 7},
                                     {&PopupSize, 2},
                                     {&PopupVoice, 1}}) {
        popup->SelectRow(row);
        popup->Change(row);
    }
}

void PrefWindow::PBCancel_Action() {
    Settings = saved_;
    Close();
}

}  // namespace quillo
