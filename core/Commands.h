/*
 * Declares the menu names as typed compile-time constants, one group for each menu, with the
 * menu's own name at the head of its group. The constants are inline, so all source files that
 * include this header share one object for each. Four editing names come from the platform layer
 * instead of being defined again, so that both layers mean the same object by them.
 */
#pragma once

#include "common/Namespace.h"
#include "platform/Menu.h"

// The names of the menu bar's menus and items, in the order in which they stand there. The menu
// table, the handlers and every lookup use these, so a misspelt name doesn't compile. A name that
// ends in "Entries" marks where a list puts its entries (ListEntries).
namespace quillo::Commands {

// In each constant defined here the text is the identifier, letter for letter, odd spellings
// included: SpeachOn holds "SpeachOn". The compiler checks the identifier but not the text, so a
// renamed constant keeps its old text until that is changed too.
inline constexpr MenuName FileMenu{"FileMenu"};
inline constexpr MenuName FileNew{"FileNew"};
inline constexpr MenuName FileOpen{"FileOpen"};
inline constexpr MenuName FileURLOpen{"FileURLOpen"};
inline constexpr MenuName FileNewTab{"FileNewTab"};
inline constexpr MenuName FileCloseTab{"FileCloseTab"};
inline constexpr MenuName FilePageSet{"FilePageSet"};
inline constexpr MenuName FilePrint{"FilePrint"};
inline constexpr MenuName FilePDF{"FilePDF"};
inline constexpr MenuName WebSpeed{"WebSpeed"};
inline constexpr MenuName FileSpeach{"FileSpeach"};
inline constexpr MenuName SpeachOn{"SpeachOn"};
inline constexpr MenuName SpeachOff{"SpeachOff"};
inline constexpr MenuName FileQuit{"FileQuit"};

inline constexpr MenuName EditMenu{"EditMenu"};
// The four platform names that follow can be written like the rest, as in Commands::EditCopy.
inline constexpr MenuName EditUndo{"EditUndo"};
using platform::EditCopy;
using platform::EditCut;
using platform::EditPaste;
using platform::EditSelectAll;
inline constexpr MenuName EditFined{"EditFined"};

inline constexpr MenuName ShowMenu{"ShowMenu"};
inline constexpr MenuName ShowAdress{"ShowAdress"};
inline constexpr MenuName ShowToolBar{"ShowToolBar"};
inline constexpr MenuName ShowRight{"ShowRight"};
inline constexpr MenuName ShowEncord{"ShowEncord"};
inline constexpr MenuName ShowWordSize{"ShowWordSize"};
inline constexpr MenuName ShowSize{"ShowSize"};
inline constexpr MenuName DisplayZoom{"DisplayZoom"};
inline constexpr MenuName WindowFullScreen{"WindowFullScreen"};

inline constexpr MenuName HistoryMenu{"HistoryMenu"};
inline constexpr MenuName HistoryBack{"HistoryBack"};
inline constexpr MenuName HistoryProgress{"HistoryProgress"};
inline constexpr MenuName HistoryHome{"HistoryHome"};
inline constexpr MenuName HistoryClear{"HistoryClear"};
inline constexpr MenuName HistoryEntries{"HistoryEntries"};

inline constexpr MenuName BookMenu{"BookMenu"};
inline constexpr MenuName AddBookMark{"AddBookMark"};
inline constexpr MenuName DeleteBookmark{"DeleteBookmark"};
inline constexpr MenuName BookClear{"BookClear"};
inline constexpr MenuName SetHomePage{"SetHomePage"};
inline constexpr MenuName BookEntries{"BookEntries"};

// This name and windowMenu begin with a small letter, unlike those of the other menus, in the
// identifier and in the text alike.
inline constexpr MenuName toolMenu{"toolMenu"};
inline constexpr MenuName BookMarkLetAdd{"BookMarkLetAdd"};
inline constexpr MenuName BookMarkLetDel{"BookMarkLetDel"};
// The other three names with this ending close their groups. This one has YoutubeDownload behind
// it, so it can't be taken for the end of the menu.
inline constexpr MenuName BookLetEntries{"BookLetEntries"};
inline constexpr MenuName YoutubeDownload{"YoutubeDownload"};

inline constexpr MenuName windowMenu{"windowMenu"};
inline constexpr MenuName WindowLS{"WindowLS"};
inline constexpr MenuName WindowToDock{"WindowToDock"};
inline constexpr MenuName WindowClose{"WindowClose"};
inline constexpr MenuName WindowEntries{"WindowEntries"};

inline constexpr MenuName HelpMenu{"HelpMenu"};
inline constexpr MenuName Help{"Help"};
inline constexpr MenuName About{"About"};
inline constexpr MenuName Prefarance{"Prefarance"};

}  // namespace quillo::Commands
