// The five context menus of the score view and the score-text editor as data, in the main menu's row
// form: each item names the window's item, its caption, its key, the command-table entry it runs and that
// entry's fixed arguments. Integers of a command go to I in the order the command takes them, its flags to
// B and its fractions to F; the calculation-only flag is never a fixed argument.

#include "Vek4.Form.Main.MenuRows.h"

#include "MyUtils.Keyboard.h"
#include "Vek4.Basic.Position.h"
#include "Vek4.Symbol.EngineInfo.h"

#include <QHash>

#include <algorithm>
#include <array>

namespace {

// Adds the modifier with a bitwise OR, so the helpers can be nested: Ctrl(Shift('B')) is
// ShortCut_Ctrl | ShortCut_Shift | 'B'. The order of nesting doesn't matter and adding a modifier
// twice changes nothing. As the inner result is passed on as a uint16_t, the modifier bits have to
// fit into 16 bits and keep clear of the key codes.
constexpr TVek4ShortCut Ctrl(uint16_t AKey) {
    return TVek4ShortCut(ShortCut_Ctrl | AKey);
}
// Used alone, as in Shift(VK_SPACE), or as the inner part of a combination, as in
// Ctrl(Shift(VK_DELETE)). A letter is written as its capital, because the virtual key code of a
// letter is the code of the capital.
constexpr TVek4ShortCut Shift(uint16_t AKey) {
    return TVek4ShortCut(ShortCut_Shift | AKey);
}
// Works like the two above; Ctrl(Alt('H')) carries both modifier bits and the key.
constexpr TVek4ShortCut Alt(uint16_t AKey) {
    return TVek4ShortCut(ShortCut_Alt | AKey);
}
// N counts from 1, as on the keyboard: Fn(1) is VK_F1 itself and Fn(9) is VK_F1 + 8. This works
// because the virtual key codes of the function keys follow one another without a gap. The range
// isn't checked, so Fn(0) would give the code just below VK_F1, which is no function key. The
// result is a plain key, to which the helpers above can add modifiers.
constexpr TVek4ShortCut Fn(int32_t N) {
    return TVek4ShortCut(VK_F1 + N - 1);
}

// Packs a command's fixed arguments by position: integers into I, flags into B, fractions into F.
// A({1}, {false, true}, {}) sets I[0] = 1, B[0] = false and B[1] = true. Entries that aren't named
// keep what TVek4CommandArgs gives them at the start. The meaning of a position is set by the
// command alone, so exchanging two flags in a row still compiles but asks for something else.
TVek4CommandArgs A(std::initializer_list<int32_t> AI, std::initializer_list<bool> AB,
                   std::initializer_list<float> AF) {
    TVek4CommandArgs R;
    // The smaller of the two sizes bounds each copy, so a list longer than its array can't write
    // past the end. The surplus values are dropped without a message; a command that needs more
    // arguments needs larger arrays first.
    std::copy_n(AI.begin(), std::min(AI.size(), R.I.size()), R.I.begin());
    std::copy_n(AB.begin(), std::min(AB.size(), R.B.size()), R.B.begin());
    // The fractions are written as double literals in the rows. Braces allow the conversion to
    // float because they are constants within its range, even where the value, like 0.1, isn't
    // exact. A double computed at run time would not compile there without a cast.
    std::copy_n(AF.begin(), std::min(AF.size(), R.F.size()), R.F.begin());
    return R;
}

// Opens a submenu: the rows after it belong to it until the End that matches. Submenus may be
// nested, so every Sub needs its own End, or the rows behind it land on the wrong level. The row
// has no command and no key, but its name can be found by PopupMenu_FindRow.
TrecVek4MenuRow Sub(const char *AName, const char *ACaption) {
    return {mrSubmenu, AName, ACaption, 0, nullptr, {}, 0, true};
}
// Closes the submenu opened last. Its name and caption are empty strings and not null, because
// PopupMenu_FindRow reads the first character of each name and passes over the rows where that
// ends the string.
TrecVek4MenuRow End() {
    return {mrEnd, "", "", 0, nullptr, {}, 0, true};
}
// A disabled caption over the items that follow it.
TrecVek4MenuRow Heading(const char *AName, const char *ACaption) {
    // An ordinary item whose command is null. That null is what makes CreatePopupMenus and
    // PopupMenu_BeforeShow keep it disabled, so a heading must never be given a command id.
    return {mrItem, AName, ACaption, 0, nullptr, {}, 0, true};
}
// The row keeps the bare pointers and copies no text, so the name, caption and id must outlive the
// table; string literals do. AId is the key into the command table and is compared as text: it has
// to be spelled just as the command was registered, unusual spellings included. A misspelled id
// still compiles. AArgs is handed over at each run and also when the menu asks whether the command
// can run.
TrecVek4MenuRow Item(const char *AName, const char *ACaption, TVek4ShortCut AKey, const char *AId,
                     TVek4CommandArgs AArgs = {}) {
    return {mrItem, AName, ACaption, AKey, AId, AArgs, 0, true};
}
// Differs from Item in its kind, mrCheck. PopupMenu_BeforeShow sets the check mark of this kind
// alone, from the state the command reports. It takes no arguments, so the command has to work out
// the new state by itself.
TrecVek4MenuRow Check(const char *AName, const char *ACaption, TVek4ShortCut AKey, const char *AId) {
    return {mrCheck, AName, ACaption, AKey, AId, {}, 0, true};
}

// The menu of standard mode. The place of a row in the list becomes part of its item's data, but
// that number is given out anew whenever the menus are built, so rows can be added or moved freely
// as long as each Sub keeps its End. Keys hold for one mode: F5 inserts standard text here, adds
// special text in extend mode, adds a text box in page mode and widens the measure in layout mode.
std::vector<TrecVek4MenuRow> MakeStandardRows() {
    // Several items share a command and differ in their arguments. Operation_Zoom enlarges with
    // false and reduces with true, here and in the other score menus. The simple text command is
    // told by I[0] what to add: 0 for special text, 3 for a chord name, 5 for framed text, 6 for a
    // circled note. MakeExtendRows passes the same numbers, so a change in their meaning has to be
    // made in both lists.
    return {
        Item("mnuPopStandard_ToggleAuxInfo", "切换辅助信息", Fn(9),
             "Operation_ToggleAuxInfoVisible_NoneOrDefault"),
        Item("mnuPopStandard_ToggleJustifyHorzAll", "切换两端对齐", Fn(10),
             "Operation_ToggleParagraphJustifyHorz_All"),
        Item("mnuPopStandard_ToExtendMode", "切换到扩展模式", Fn(1),
             "Operation_ToggleEditMode_StandardAndExtend"),
        Item("mnuPopStandard_ToLayoutMode", "切换到排版模式", Ctrl(Fn(4)), "Operation_SetEditMode",
             A({emLayout}, {}, {})),
        Item("mnuPopStandard_ZoomIn", "放大", Ctrl(VK_OEM_PLUS), "Operation_Zoom", A({}, {false}, {})),
        Item("mnuPopStandard_ZoomOut", "缩小", Ctrl(VK_OEM_MINUS), "Operation_Zoom", A({}, {true}, {})),
        Item("mnuPopStandard_SetupTitleBlock", "设置标题…", Fn(11), "Operation_EditTitleBlock",
             A({-1}, {}, {})),
        Item("mnuPopStandard_AddLyricVerse", "添加歌词…", Fn(8),
             "Operation_AddLyricVerse_CaretOrHighlight_WithDialog"),
        Item("mnuPopStandard_Play", "播放", Ctrl(Fn(9)), "Operation_Play"),
        Sub("mnuPopStandard_Insert", "插入"),
        Item("mnuPopStandard_Insert_Note", "音符…", 0, "Operation_InsertNote_WithDialog"),
        Item("mnuPopStandard_Insert_Barline", "小节线…", Ctrl('I'), "Operation_InsertBarline_WithDialog"),
        Item("mnuPopStandard_Insert_Meter", "拍号…", Ctrl('M'), "Operation_InsertMeter_WithDialog"),
        Item("mnuPopStandard_Insert_AccompMarker", "伴奏记号…", 0, "Operation_InsertAccompMarker_WithDialog"),
        Item("mnuPopStandard_Insert_Text", "标准文字…", Fn(5), "Operation_InsertText_WithDialog"),
        Item("mnuPopStandard_Insert_Return", "段落标记…", 0, "Operation_InsertReturn_WithDialog"),
        Item("mnuPopStandard_Insert_RestMeasures", "休止小节…", Alt('R'),
             "Operation_InsertRestMeasures_WithDialog"),
        End(),
        Sub("mnuPopStandard_Add", "添加"),
        Item("mnuPopStandard_Add_AttachText", "特殊文字…", Alt(Fn(5)),
             "Operation_AddAttachText_CaretOrHighlight_WithDialog"),
        Item("mnuPopStandard_Add_AttachText_Simple", "特殊文字(简易)…", Ctrl('T'),
             "Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple", A({0}, {}, {})),
        Item("mnuPopStandard_Add_AttachExtend", "扩展符号…", Alt(Fn(7)),
             "Operation_AddAttachExtend_CaretOrHighlight_WithDialog"),
        Item("mnuPopStandard_Add_AttachExtend_Simple", "扩展符号(简易)…", Ctrl('Q'),
             "Operation_AddAttachExtend_CaretOrHighlight_WithDialog_Simple", A({8}, {}, {})),
        Item("mnuPopStandard_Add_Brace", "连谱号(大括号)…", Ctrl('E'),
             "Operation_AddAttachBrace_CaretOrHighlight_WithDialog"),
        Item("mnuPopStandard_Add_GeneralLine", "通用线条…", Ctrl('L'),
             "Operation_AddGeneralLineStyle_CaretOrHightOrSelection_WithDialog"),
        Item("mnuPopStandard_Add_TextWithFrame", "带框文字…", 0,
             "Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple", A({5}, {}, {})),
        Item("mnuPopStandard_Add_ChordName", "和弦名称…", Ctrl('W'),
             "Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple", A({3}, {}, {})),
        Item("mnuPopStandard_Add_NoteWithCircle", "圆圈音符…", 0,
             "Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple", A({6}, {}, {})),
        Item("mnuPopStandard_Add_KeyChange", "转调标记…", Ctrl('K'),
             "Operation_AddKeyChange_CaretOrHighlight_WithDialog"),
        Item("mnuPopStandard_Add_TempoChange", "速度表情…", Ctrl('J'),
             "Operation_AddTempoChange_CaretOrHighlight_WithDialog"),
        Item("mnuPopStandard_Add_BarNumber_Selection", "小节序号-批量…", Ctrl('B'),
             "Operation_AddBarNumber_Selection_WithDialog"),
        Item("mnuPopStandard_Add_BarNumber_Caret", "小节序号-单独", Ctrl(Shift('B')),
             "Operation_AddBarNumber_Caret"),
        End(),
        Item("mnuPopStandard_ChangeMeasureToInsideMeasureSymbol", "转换成长休止…", Ctrl('R'),
             "Operation_ChangeMeasureToInsideMeasureSymbol_Caret_WithDialog"),
        Item("mnuPopStandard_DeleteReturnOfCaretLine", "删除行末回车", Ctrl('Y'),
             "Operation_DeleteReturnOfCaretLine"),
        Item("mnuPopStandard_EditCurrParagraphAttribute", "编辑段落属性…", Alt(VK_RETURN),
             "Operation_EditCurrParagraphAttribute"),
        Item("mnuPopStandard_MultiParts", "弹出多声部菜单", Fn(7),
             "tbtnToolBarModeStandard_Buttons_MultiParts_DropDown"),
        Item("mnuPopStandard_Undo", "撤消", Ctrl('Z'), "Operation_Undo"),
        Item("mnuPopStandard_SelectAll", "全选", Ctrl('A'), "Operation_SelectAll"),
        Item("mnuPopStandard_Copy", "复制", Ctrl('C'), "Operation_Clipboard_Copy"),
        Item("mnuPopStandard_Cut", "剪切", Ctrl('X'), "Operation_Clipboard_Cut"),
        Item("mnuPopStandard_Paste", "粘贴", Ctrl('V'), "Operation_Clipboard_Paste"),
        Item("mnuPopStandard_Delete", "删除", VK_DELETE, "Operation_Delete_StandardMode", A({}, {false}, {})),
        Sub("mnuPopStandard_Cleanup", "清理"),
        Item("mnuPopStandard_Cleanup_AllForMakeTemplate", "清空全部内容", 0,
             "Operation_Cleanup_ForMakeTemplate"),
        Item("mnuPopStandard_Cleanup_OutOfPage", "清除所有超出页面的符号", 0, "Operation_Cleanup_OutOfPage"),
        Item("mnuPopStandard_MoveIntoAllSymbolsOutOfPage", "移入所有超出页面的符号", 0,
             "Operation_MoveInto_OutOfPage"),
        Item("mnuPopStandard_Cleanup_Section_Lyrics", "清除全部歌词", 0, "Operation_Cleanup_Section_Lyrics"),
        Item("mnuPopStandard_Cleanup_Section_Attachments", "清除全部Attachments符号", 0,
             "Operation_Cleanup_Section_Attachments"),
        Item("mnuPopStandard_Cleanup_Section_Page", "清除全部页面符号", 0, "Operation_Cleanup_Section_Page"),
        Item("mnuPopStandard_Cleanup_MerageAllLyricVersesWithinSection", "合并歌词段落", Ctrl(Shift(Fn(8))),
             "Operation_MergeAllLyricVerses"),
        Item("mnuPopStandard_Cleanup_CheckAllAttachments_TooFar", "修正偏离太远的Attachments符号", 0,
             "Operation_CheckAllAttachments_TooFar_2"),
        End(),
    };
}

// The menu of extend mode, with a submenu for each kind of highlighted symbol: note, lyric, brace,
// temporary part and part name. The nesting goes three deep, from the note to its attachments to
// their moves, so two End rows with a single item between them close the inner levels. The same
// key stands in several submenus: Ctrl+Y belongs to a note, a lyric and a temporary part. A key
// alone therefore doesn't identify a row of this menu.
std::vector<TrecVek4MenuRow> MakeExtendRows() {
    // The four moves of the attachments of a highlighted basic symbol are the coarse steps of Ctrl+Shift
    // with the arrow keys: (vertical, towards the left or up).
    const char *move = "Operation_AttachmentsOfSingleBasicSymbol_Move_Highlight";
    // The rows store the pointer held by move, which stays valid after the return since it points
    // to a literal. In the lyric rows a negative fraction moves up: -0.5 is the coarse step and
    // -0.1 the fine one, so five fine steps make a coarse one. Each punctuation key equals its
    // argument, '1' with 1 up to '8' with 8, and '0' with 0 removes the mark. Transposing an
    // octave passes 12 or -12 with true, a third 2 or -2 with false; number and flag must be
    // changed together.
    return {
        Item("mnuPopExtend_ToggleAuxInfo", "切换辅助信息", Fn(9),
             "Operation_ToggleAuxInfoVisible_NoneOrDefault"),
        Item("mnuPopExtend_ToggleJustifyHorzAll", "切换两端对齐", Fn(10),
             "Operation_ToggleParagraphJustifyHorz_All"),
        Item("mnuPopExtend_ToStandardMode", "切换到标准模式", Fn(1),
             "Operation_ToggleEditMode_StandardAndExtend"),
        Item("mnuPopExtend_ZoomIn", "放大", Ctrl(VK_OEM_PLUS), "Operation_Zoom", A({}, {false}, {})),
        Item("mnuPopExtend_ZoomOut", "缩小", Ctrl(VK_OEM_MINUS), "Operation_Zoom", A({}, {true}, {})),
        Item("mnuPopExtend_Undo", "撤消", Ctrl('Z'), "Operation_Undo"),
        Item("mnuPopExtend_Copy", "复制", Ctrl('C'), "Operation_Clipboard_Copy"),
        Item("mnuPopExtend_Cut", "剪切", Ctrl('X'), "Operation_Clipboard_Cut"),
        Item("mnuPopExtend_Paste", "粘贴", Ctrl('V'), "Operation_Clipboard_Paste"),
        Item("mnuPopExtend_Delete", "删除", VK_DELETE, "Operation_Delete_ExtendMode"),
        Sub("mnuPopExtend_Note", "高亮的音符"),
        Item("mnuPopExtend_Note_ToggleHide", "切换隐藏", Ctrl('H'), "Operation_ToggleHideLevel_Highlight"),
        Sub("mnuPopExtend_Note_ConvertTo", "改成其他符号"),
        Item("mnuPopExtend_Note_ConvertTo_CoreSymbolDrumPitch", "扩展符号作为锣鼓经…", Ctrl(Shift('G')),
             "Operation_ConvertHighlightNoteToDrum_CoreFont_WithDialog"),
        Item("mnuPopExtend_Note_ConvertTo_HideAndAddCoreSymbol", "隐藏并添加扩展符号…", Ctrl('M'),
             "Operation_HideAndAddExtendSymbol_Highlight_WithDialog"),
        Item("mnuPopExtend_Note_ConvertTo_HideAndAddAttachText", "隐藏并添加特殊文字…", Ctrl(Shift('M')),
             "Operation_HideAndAddAttachText_Highlight_WithDialog"),
        Item("mnuPopExtend_Note_ConvertTo_HideAndConvertToAttachBranch", "隐藏并转为临时声部", Ctrl('Y'),
             "Operation_HideAndConvertToAttachBranch_Highlight"),
        End(),
        Sub("mnuPopExtend_Note_Attachments", "多符号操作"),
        Item("mnuPopExtend_Note_Attachments_Copy", "复制", Ctrl(Shift('C')),
             "Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Copy"),
        Item("mnuPopExtend_Note_Attachments_Cut", "剪切", Ctrl(Shift('X')),
             "Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Cut"),
        Item("mnuPopExtend_Note_Attachments_Paste", "粘贴", Ctrl(Shift('V')),
             "Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Paste"),
        Sub("mnuPopExtend_Note_Attachments_Move", "移动"),
        Item("mnuPopExtend_Note_Attachments_Move_Left", "向左", Ctrl(Shift(VK_LEFT)), move,
             A({1}, {false, true}, {})),
        Item("mnuPopExtend_Note_Attachments_Move_Right", "向右", Ctrl(Shift(VK_RIGHT)), move,
             A({1}, {false, false}, {})),
        Item("mnuPopExtend_Note_Attachments_Move_Up", "向上", Ctrl(Shift(VK_UP)), move,
             A({1}, {true, true}, {})),
        Item("mnuPopExtend_Note_Attachments_Move_Down", "向下", Ctrl(Shift(VK_DOWN)), move,
             A({1}, {true, false}, {})),
        End(),
        Item("mnuPopExtend_Note_Attachments_Remove", "删除", Ctrl(Shift(VK_DELETE)),
             "Operation_AttachmentsOfSingleBasicSymbol_Remove_Highlight"),
        End(),
        Item("mnuPopExtend_Note_AddKeyChange", "添加转调标记…", Ctrl('K'),
             "Operation_AddKeyChange_CaretOrHighlight_WithDialog"),
        Item("mnuPopExtend_Note_AddTempoChange", "添加速度表情…", Ctrl('J'),
             "Operation_AddTempoChange_CaretOrHighlight_WithDialog"),
        Heading("N123", "添加："),
        Item("mnuPopExtend_Note_AddLyricVerse", "-->歌词段落…", Fn(8),
             "Operation_AddLyricVerse_CaretOrHighlight_WithDialog"),
        Item("mnuPopExtend_Note_Add_AttachArc", "-->特殊弧线…", 0,
             "Operation_AddAttachArc_CaretOrHighlight_WithDialog"),
        Item("mnuPopExtend_Note_Add_AttachFangZi", "-->特殊房子…", 0,
             "Operation_AddAttachFangZi_CaretOrHighlight_WithDialog"),
        Item("mnuPopExtend_Note_Add_AttachText", "-->特殊文字…", Fn(5),
             "Operation_AddAttachText_CaretOrHighlight_WithDialog"),
        Item("mnuPopExtend_Note_Add_AttachDynamic", "-->渐强渐弱…", 0,
             "Operation_AddAttachDynamic_CaretOrHighlight_WithDialog"),
        Item("mnuPopExtend_Note_Add_AttachOften", "-->特殊记号…", 0,
             "Operation_AddAttachOften_CaretOrHighlight_WithDialog"),
        Item("mnuPopExtend_Note_Add_AttachExtend", "-->扩展符号…", Fn(7),
             "Operation_AddAttachExtend_CaretOrHighlight_WithDialog"),
        Item("mnuPopExtend_Note_Add_AttachBranch", "-->临时声部…", 0, "Operation_AddAttachBranch_Normal",
             A({}, {true}, {})),
        Item("mnuPopExtend_Note_Add_AttachText_Simple", "-->特殊文字(简易)…", Ctrl('T'),
             "Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple", A({0}, {}, {})),
        Item("mnuPopExtend_Note_Add_AttachExend_Simple", "-->扩展符号(简易)…", Ctrl('Q'),
             "Operation_AddAttachExtend_CaretOrHighlight_WithDialog_Simple", A({8}, {}, {})),
        Item("mnuPopExtend_Note_Add_AttachBrace", "-->连谱号…", Ctrl('E'),
             "Operation_AddAttachBrace_CaretOrHighlight_WithDialog"),
        Item("mnuPopExtend_Note_Add_GeneralLine", "-->通用线条…", Ctrl('L'),
             "Operation_AddGeneralLineStyle_CaretOrHightOrSelection_WithDialog"),
        Item("mnuPopExtend_Note_Add_TextWithFrame", "-->带框文字…", Ctrl('F'),
             "Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple", A({5}, {}, {})),
        Item("mnuPopExtend_Note_Add_ChordName", "-->和弦名称…", Ctrl('W'),
             "Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple", A({3}, {}, {})),
        Item("mnuPopExtend_Note_Add_NoteWithCircle", "-->圆圈音符…", Ctrl('D'),
             "Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple", A({6}, {}, {})),
        Item("mnuPopExtend_Note_Add_VertWaveLine", "-->琶音记号", Ctrl('P'),
             "Operation_AddVertWaveline_Highlight"),
        Item("mnuPopExtend_Note_Add_HorzWaveLine", "-->波浪线", Ctrl('B'),
             "Operation_AddHorzWaveline_Highlight"),
        Item("mnuPopExtend_Note_Add_VertLine", "-->竖线", Ctrl('I'), "Operation_AddVertLine_Highlight"),
        Item("mnuPopExtend_Note_GuZheng", "-->古筝符号", Ctrl(Alt('H')),
             "Operation_AddGuZhengSymbol_Highlight_WithDialog"),
        End(),
        Sub("mnuPopExtend_Lyric", "高亮的歌词"),
        Item("mnuPopExtend_Lyric_EditLyric", "编辑单个歌词…", Shift(Fn(8)), "EditHighlight_Lyric"),
        Item("mnuPopExtend_Lyric_EditLyricVerse", "编辑歌词段落…", Fn(8), "EditHighlight_LyricVerse"),
        Item("mnuPopExtend_Lyric_MoveLeft", "歌词左移", Ctrl(VK_LEFT), "Operation_MoveLyrics",
             A({-1}, {true}, {})),
        Item("mnuPopExtend_Lyric_MoveRight", "歌词右移", Ctrl(VK_RIGHT), "Operation_MoveLyrics",
             A({-1}, {false}, {})),
        Item("mnuPopExtend_Lyric_BreakLyricVerse", "从此处分解歌词段落", Alt(VK_RIGHT),
             "Operation_BreakHighlightLyricVerse"),
        Sub("mnuPopExtend_Lyric_AdjustLyricVerseVertLocation", "垂直移动位置(在本行内)"),
        Item("mnuPopExtend_Lyric_AdjustLyricVerseVertLocation_Up", "向上-粗调", Ctrl(VK_UP),
             "Operation_AdjustHighlightedLyricVerseVertLocation", A({}, {}, {-0.5})),
        Item("mnuPopExtend_Lyric_AdjustLyricVerseVertLocation_Down", "向下-粗调", Ctrl(VK_DOWN),
             "Operation_AdjustHighlightedLyricVerseVertLocation", A({}, {}, {0.5})),
        Item("mnuPopExtend_Lyric_AdjustLyricVerseVertLocation_Up_Fine", "向上-细调", Ctrl(Shift(VK_UP)),
             "Operation_AdjustHighlightedLyricVerseVertLocation", A({}, {}, {-0.1})),
        Item("mnuPopExtend_Lyric_AdjustLyricVerseVertLocation_Down_Fine", "向下-细调", Ctrl(Shift(VK_DOWN)),
             "Operation_AdjustHighlightedLyricVerseVertLocation", A({}, {}, {0.1})),
        Item("mnuPopExtend_Lyric_AdjustLyricVerseVertLocation_Up_All", "整行向上-粗调", Alt(VK_UP),
             "Operation_MoveAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_Highlight",
             A({}, {}, {-0.5})),
        Item("mnuPopExtend_Lyric_AdjustLyricVerseVertLocation_Down_All", "整行向下-粗调", Alt(VK_DOWN),
             "Operation_MoveAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_Highlight",
             A({}, {}, {0.5})),
        Item("mnuPopExtend_Lyric_AdjustLyricVerseVertLocation_Up_Fine_All", "整行向上-细调",
             Alt(Shift(VK_UP)),
             "Operation_MoveAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_Highlight",
             A({}, {}, {-0.1})),
        Item("mnuPopExtend_Lyric_AdjustLyricVerseVertLocation_Down_Fine_All", "整行向下-细调",
             Alt(Shift(VK_DOWN)),
             "Operation_MoveAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_Highlight",
             A({}, {}, {0.1})),
        Item("mnuPopExtend_Lyric_AdjustLyricVerseVertLocation_DifferentMelody", "此段旋律略有不同", Ctrl('Y'),
             "Operation_MoveAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_ForAuto_Highlight"),
        End(),
        Item("mnuPopExtend_Lyric_MergeToLeftLyric", "合并到左侧歌词(一音多字)", Shift(VK_LEFT),
             "Operation_MergeLyric_Highlight"),
        Item("mnuPopExtend_Lyric_AddHuaKuoHao_Right", "添加花括号-右", Ctrl('E'),
             "Operation_AddAttachBrace_HuaKuoHao_Highlight", A({}, {false}, {})),
        Item("mnuPopExtend_Lyric_AddHuaKuoHao_Left", "添加花括号-左", Ctrl(Shift('E')),
             "Operation_AddAttachBrace_HuaKuoHao_Highlight", A({}, {true}, {})),
        Sub("mnuPopExtend_Lyric_AddBiaoDian", "添加标点"),
        Item("mnuPopExtend_Lyric_AddBiaoDian_QuanJiaoDouHao", "全角逗号", '1',
             "Operation_Lyric_AddBiaoDian_Highlight", A({1}, {}, {})),
        Item("mnuPopExtend_Lyric_AddBiaoDian_QuanJiaoJuHao", "全角句号", '2',
             "Operation_Lyric_AddBiaoDian_Highlight", A({2}, {}, {})),
        Item("mnuPopExtend_Lyric_AddBiaoDian_QuanJiaoJingTanHao", "全角惊叹号", '3',
             "Operation_Lyric_AddBiaoDian_Highlight", A({3}, {}, {})),
        Item("mnuPopExtend_Lyric_AddBiaoDian_QuanJiaoFenHao", "全角分号", '4',
             "Operation_Lyric_AddBiaoDian_Highlight", A({4}, {}, {})),
        Item("mnuPopExtend_Lyric_AddBiaoDian_BanJIaoDouHao", "半角逗号", '5',
             "Operation_Lyric_AddBiaoDian_Highlight", A({5}, {}, {})),
        Item("mnuPopExtend_Lyric_AddBiaoDian_BanJIaoJuHao", "半角句号", '6',
             "Operation_Lyric_AddBiaoDian_Highlight", A({6}, {}, {})),
        Item("mnuPopExtend_Lyric_AddBiaoDian_BanJIaoJingTanHao", "半角惊叹号", '7',
             "Operation_Lyric_AddBiaoDian_Highlight", A({7}, {}, {})),
        Item("mnuPopExtend_Lyric_AddBiaoDian_BanJiaoFenHao", "半角分号", '8',
             "Operation_Lyric_AddBiaoDian_Highlight", A({8}, {}, {})),
        Item("mnuPopExtend_Lyric_AddBiaoDian_Remove", "删除标点", '0',
             "Operation_Lyric_AddBiaoDian_Highlight", A({0}, {}, {})),
        End(),
        Item("mnuPopExtend_Lyric_AddPrefix", "添加前缀", 'Q', "Operation_Lyric_AddPrefix_Highlight"),
        End(),
        Sub("mnuPopExtend_Brace", "高亮的连谱号"),
        Item("mnuPopExtend_Brace_Update", "修正位置和长度", 'A',
             "Operation_System_UpdateLengthAndPos_ForBrace_Highlight"),
        Item("mnuPopExtend_Brace_AddSolidLineToBarline", "添加贯通小节线", 'B',
             "Operaiton_AddSolidlineToBarline_FromBrace_Highlight", A({}, {false}, {})),
        Item("mnuPopExtend_Brace_AddRepeatDots", "添加反复圆点", 'C',
             "Operation_System_AddRepeatDotsToBrace_Highlight"),
        Item("mnuPopExtend_Brace_RemoveSolidLinesAndRepeatDots", "删除贯通小节线和反复圆点", 'D',
             "Operation_System_RemoveSolidLinesAndRepeatDots_Highlight"),
        Item("mnuPopExtend_Brace_AddSolidLineToLineEnd", "添加行末贯通线", 0,
             "Operaiton_AddSolidlineToBarline_FromBrace_Highlight", A({}, {true}, {})),
        Item("mnuPopExtend_Brace_AddExtraLine_1Part", "添加出头线-1个声部", 'E',
             "Operation_System_AddExtraLineToBrace_Highlight", A({1}, {}, {})),
        Item("mnuPopExtend_Brace_AddExtraLine_2Part", "添加出头线-2个声部", 'F',
             "Operation_System_AddExtraLineToBrace_Highlight", A({2}, {}, {})),
        Item("mnuPopExtend_Brace_RemoveExtraLine", "取消出头线", 'G',
             "Operation_System_AddExtraLineToBrace_Highlight", A({0}, {}, {})),
        Item("mnuPopExtend_Brace_AddGroupedBrace", "添加分组连谱号…", 'H',
             "Operation_System_AddGroupedBraces_Highlight"),
        Item("mnuPopExtend_Brace_RemoveGroupedBrace", "删除分组连谱号", 'J',
             "mnuPopExtend_Brace_RemoveGroupedBraceClick"),
        Item("mnuPopExtend_Brace_AddVertLine", "添加竖线", 'I',
             "Operation_System_AddVertLineToBrace_Highlight"),
        End(),
        Sub("mnuPopExtend_AttachBranch", "高亮的临时声部"),
        Item("mnuPopExtend_AttachBranch_Check", "检测纠错", Ctrl('D'),
             "Operation_CheckAttachBranch_Highlight"),
        Item("mnuPopExtend_AttachBranch_CopyToInternalClipboard", "复制内容", Ctrl('Q'),
             "Operation_CopyAttachBranchToInternalClipboard_Highlight"),
        Item("mnuPopExtend_AttachBranch_ConvertToMelodyOfSecondVerse", "转换为第二段临时旋律", Ctrl('Y'),
             "Operation_ConvertAttachBranchToMelodyOfSecondVerse_Highlight"),
        Item("mnuPopExtend_AttachBranch_AdjustWidth_Inc", "增大宽度", Ctrl(VK_RIGHT),
             "AttachBranch_AdjustLengthAndPos", A({}, {}, {1.0, 0.0})),
        Item("mnuPopExtend_AttachBranch_AdjustWidth_Dec", "减小宽度", Ctrl(VK_LEFT),
             "AttachBranch_AdjustLengthAndPos", A({}, {}, {-1.0, 0.0})),
        Item("mnuPopExtend_AttachBranch_Up8th", "升高8度", 0, "AttachBranch_Transpose", A({12}, {true}, {})),
        Item("mnuPopExtend_AttachBranch_Down8th", "降低8度", 0, "AttachBranch_Transpose",
             A({-12}, {true}, {})),
        Item("mnuPopExtend_AttachBranch_Up3th", "升高3度", 0, "AttachBranch_Transpose", A({2}, {false}, {})),
        Item("mnuPopExtend_AttachBranch_Down3th", "降低3度", 0, "AttachBranch_Transpose",
             A({-2}, {false}, {})),
        End(),
        Sub("mnuPopExtend_PartName", "高亮的声部名称"),
        Item("mnuPopExtend_PartName_PopupMenu", "从列表菜单当中选择声部名称", 0,
             "PartNameList_CreateAndPopupMenu_Highlight"),
        Item("mnuPopExtend_PartName_Toggle_Decrease", "切换声部名称-向上", VK_PRIOR,
             "Operation_TogglePartName_Highlight", A({}, {true}, {})),
        Item("mnuPopExtend_PartName_Toggle_Increase", "切换声部名称-向下", VK_NEXT,
             "Operation_TogglePartName_Highlight", A({}, {false}, {})),
        End(),
        Item("mnuPopExtend_AddArcToFitLyric", "一键反加弧线", Ctrl(Shift(Fn(4))),
             "Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse"),
    };
}

// The menu of page mode. Undo, copy, cut and paste run the same commands as in the standard and
// extend menus, whereas deleting has a command of its own for each of the three modes. Copying the
// delete row from another list would therefore run another mode's command.
std::vector<TrecVek4MenuRow> MakePageRows() {
    // F1 runs one command in all four score menus, and just its caption depends on the mode. The
    // three alignment items also share a command: matNear, matCenter and matFar turn into integers
    // in I[0], so the command has to read that number as the same enumeration.
    return {
        Item("mnuPopPage_ToggleAuxlnfo", "切换辅助信息", Fn(9),
             "Operation_ToggleAuxInfoVisible_NoneOrDefault"),
        Item("mnuPopPage_ToggleJustifyHorzAll", "切换两端对齐", Fn(10),
             "Operation_ToggleParagraphJustifyHorz_All"),
        Item("mnuPopPage_ToStandardMode", "切换到标准模式", Fn(1),
             "Operation_ToggleEditMode_StandardAndExtend"),
        Item("mnuPopPage_ZoomIn", "放大", Ctrl(VK_OEM_PLUS), "Operation_Zoom", A({}, {false}, {})),
        Item("mnuPopPage_ZoomOut", "缩小", Ctrl(VK_OEM_MINUS), "Operation_Zoom", A({}, {true}, {})),
        Item("mnuPopPage_Undo", "撤消", Ctrl('Z'), "Operation_Undo"),
        Item("mnuPopPage_Copy", "复制", Ctrl('C'), "Operation_Clipboard_Copy"),
        Item("mnuPopPage_Cut", "剪切", Ctrl('X'), "Operation_Clipboard_Cut"),
        Item("mnuPopPage_Paste", "粘贴", Ctrl('V'), "Operation_Clipboard_Paste"),
        Item("mnuPopPage_Delete", "删除", VK_DELETE, "Operation_Delete_PageMode"),
        Sub("mnuPopPage_Add", "添加"),
        Item("mnuPopPage_Add_Memo", "文本框", Fn(5), "Operation_AddMemo_WithDialog"),
        Item("mnuPopPage_Add_TitleBlock", "特殊标题", Fn(6), "Operation_AddTitleBlockAsPageSymbol"),
        End(),
        Sub("mnuPopPage_MoveHorzPos", "高亮的符号"),
        Item("mnuPopPage_MoveHorzPos_PageLeft", "对齐页面左侧", 0,
             "Operation_ChangePageSymbolHorzPos_Highlight", A({matNear}, {}, {})),
        Item("mnuPopPage_MoveHorzPos_PageCenter", "页面居中", 0,
             "Operation_ChangePageSymbolHorzPos_Highlight", A({matCenter}, {}, {})),
        Item("mnuPopPage_MoveHorzPos_PageRight", "对齐页面右侧", 0,
             "Operation_ChangePageSymbolHorzPos_Highlight", A({matFar}, {}, {})),
        End(),
    };
}

// The menu of layout mode. It offers undo but no clipboard or delete rows. In the rows that widen
// or narrow something by a flag, B[0] is true for the smaller direction: F5 passes {false, true}
// to widen the measure and Shift+F5 passes {true, true} to narrow it. The rows for paragraph
// justification read the other way round, since true there switches the attribute on.
std::vector<TrecVek4MenuRow> MakeLayoutRows() {
    // The spacing items pass the action in I[0] and the number of the gap in I[1]. Captions count
    // the gaps from 1 and the argument from 0, so the fourth gap is passed as 3. The action names
    // the next grid step to increase and the previous one to decrease. Two End rows follow the
    // last gap: the first closes its submenu, the second the submenu around all four. The three
    // grid items for the indent share a command too, and the one with B[1] set is the one whose
    // caption ends in an ellipsis.
    return {
        Item("mnuPopLayout_ToggleAuxInfo", "切换辅助信息", Fn(9),
             "Operation_ToggleAuxInfoVisible_NoneOrDefault"),
        Item("mnuPopLayout_ToggleJustifyHorzAll", "切换两端对齐", Fn(10),
             "Operation_ToggleParagraphJustifyHorz_All"),
        Item("mnuPopLayout_ToStandardMode", "切换到标准模式", Fn(1),
             "Operation_ToggleEditMode_StandardAndExtend"),
        Item("mnuPopLayout_ZoomIn", "放大", Ctrl(VK_OEM_PLUS), "Operation_Zoom", A({}, {false}, {})),
        Item("mnuPopLayout_ZoomOut", "缩小", Ctrl(VK_OEM_MINUS), "Operation_Zoom", A({}, {true}, {})),
        Item("mnuPopLayout_Undo", "撤消", Ctrl('Z'), "Operation_Undo"),
        Sub("mnuPopLayout_RightlineSpacing", "增时线间隔"),
        Sub("mnuPopLayout_RightlineSpacing_1st", "第1间隔"),
        Item("mnuPopLayout_RightlineSpacing_1st_Increase", "增大", 0, "Operation_AdjustRightlineSpacingCoef",
             A({nicaAWCoef_SetToNextGrid, 0}, {false}, {0.0})),
        Item("mnuPopLayout_RightlineSpacing_1st_Decrease", "减小", 0, "Operation_AdjustRightlineSpacingCoef",
             A({nicaAWCoef_SetToPrevGrid, 0}, {false}, {0.0})),
        End(),
        Sub("mnuPopLayout_RightlineSpacing_2nd", "第2间隔"),
        Item("mnuPopLayout_RightlineSpacing_2nd_Increase", "增大", 0, "Operation_AdjustRightlineSpacingCoef",
             A({nicaAWCoef_SetToNextGrid, 1}, {false}, {0.0})),
        Item("mnuPopLayout_RightlineSpacing_2nd_Decrease", "减小", 0, "Operation_AdjustRightlineSpacingCoef",
             A({nicaAWCoef_SetToPrevGrid, 1}, {false}, {0.0})),
        End(),
        Sub("mnuPopLayout_RightlineSpacing_3rd", "第3间隔"),
        Item("mnuPopLayout_RightlineSpacing_3rd_Increase", "增大", 0, "Operation_AdjustRightlineSpacingCoef",
             A({nicaAWCoef_SetToNextGrid, 2}, {false}, {0.0})),
        Item("mnuPopLayout_RightlineSpacing_3rd_Decrease", "减小", 0, "Operation_AdjustRightlineSpacingCoef",
             A({nicaAWCoef_SetToPrevGrid, 2}, {false}, {0.0})),
        End(),
        Sub("mnuPopLayout_RightlineSpacing_4th", "第4间隔"),
        Item("mnuPopLayout_RightlineSpacing_4th_Increase", "增大", 0, "Operation_AdjustRightlineSpacingCoef",
             A({nicaAWCoef_SetToNextGrid, 3}, {false}, {0.0})),
        Item("mnuPopLayout_RightlineSpacing_4th_Decrease", "减小", 0, "Operation_AdjustRightlineSpacingCoef",
             A({nicaAWCoef_SetToPrevGrid, 3}, {false}, {0.0})),
        End(),
        End(),
        Sub("mnuPopLayout_AWCoef", "符号间距"),
        Item("mnuPopLayout_AWCoef_AdjustToGrid_Caret_Increase", "增加当前符号间距(格点)", VK_SPACE,
             "Operation_AdjustAWCoefToGrid_Caret", A({}, {false}, {})),
        Item("mnuPopLayout_AWCoef_AdjustToGrid_Caret_Decrease", "减小当前符号间距(格点)", Shift(VK_SPACE),
             "Operation_AdjustAWCoefToGrid_Caret", A({}, {true}, {})),
        Item("mnuPopLayout_AWCoef_Lock_Selected", "锁定选区符号间距", 0, "Operation_LockAWCoef_Selected"),
        Item("mnuPopLayout_AWCoef_Unlock_Selected", "解锁选区符号间距", Alt(Fn(3)),
             "Operation_UnlockAWCoef_Selection"),
        Item("mnuPopLayout_AWCoef_Lock_SelectedLines", "锁定选区行符号间距", 0,
             "Operation_LockAWCoef_SelectedLines"),
        Item("mnuPopLayout_AWCoef_UnLock_SelectedLines", "解锁选区行符号间距", Shift(Fn(3)),
             "Operation_UnlockAWCoef_SelectedLines"),
        Item("mnuPopLayout_AWCoef_UnLockAndRemoveIndent_SelectedLines", "解锁选区行符号间距并取消缩进", Fn(3),
             "Operation_UnlockAWCoefAndRemoveIndent_SelectedLines"),
        End(),
        Item("mnuPopLayout_UnlockBarlineAW_WhenOverlap", "解锁重叠的小节线", 0,
             "Operation_UnlockBarlineAW_WhenOverlap_CaretOrSelection"),
        Sub("mnuPopLayout_MeasureWidth", "小节宽度"),
        Item("mnuPopLayout_MeasureWidth_Caret_Grid_Increase", "增加当前小节宽度(格点)", Fn(5),
             "Operation_AdjustMeasureWidthToGrid_Caret", A({}, {false, true}, {})),
        Item("mnuPopLayout_MeasureWidth_Caret_Grid_Decrease", "减小当前小节宽度(格点)", Shift(Fn(5)),
             "Operation_AdjustMeasureWidthToGrid_Caret", A({}, {true, true}, {})),
        Item("mnuPopLayout_MeasureWidth_Selected_Delta_Increase", "增加选区小节宽度", 0,
             "Operation_AdjustMeasureWidth_Delta", A({}, {false, true}, {})),
        Item("mnuPopLayout_MeasureWidth_Selected_Delta_Decrease", "减小选区小节宽度", 0,
             "Operation_AdjustMeasureWidth_Delta", A({}, {true, true}, {})),
        End(),
        Sub("mnuPopLayout_LineWidth", "行宽度"),
        Item("mnuPopLayout_LineWidth_Caret_Increase", "增加当前行宽度", Fn(6),
             "Operation_AdjustLineWidth_Delta_Caret", A({}, {false, true}, {})),
        Item("mnuPopLayout_LineWidth_Caret_Decrease", "减小当前行宽度", Shift(Fn(6)),
             "Operation_AdjustLineWidth_Delta_Caret", A({}, {true, true}, {})),
        End(),
        Sub("mnuPopLayout_JustifyCaretLine", "当前行两端对齐"),
        Item("mnuPopLayout_JustifyCaretLine_AdjustLastSymbol", "调整行末符号令行两端对齐", Shift(Fn(4)),
             "Operation_JustifyCaretLine_AdjustLastSymbol"),
        Item("mnuPopLayout_JustifyCaretLine_AdjustAllSymbol", "调整所有符号令行两端对齐", 0,
             "Operation_JustifyCaretLine_AdjustAllSymbol", A({}, {true}, {})),
        Item("mnuPopLayout_JustifyCaretLine_AdjustSelectedMeasures", "调整选区小节令行两端对齐", Alt(Fn(4)),
             "Operation_JustifyCaretLine_AdjustSelectedMeasures", A({}, {true}, {})),
        End(),
        Sub("mnuPopLayout_JustifySelectedLines", "选区行两端对齐"),
        Item("mnuPopLayout_JustifySelectedLines_AdjustAllSymbol", "调整所有符号令选区行两端对齐", Fn(4),
             "Operation_JustifySelectedLines_AdjustAllSymbol", A({}, {true}, {})),
        End(),
        Sub("mnuPopLayout_MeasureCount", "当前行小节数量"),
        Item("mnuPopLayout_MeasureCount_MakeInto", "移入小节", Fn(2), "Operation_AdjustMeasureCount_MakeInto",
             A({}, {true}, {})),
        Item("mnuPopLayout_MeasureCount_MakeOut", "移出小节", Shift(Fn(2)),
             "Operation_AdjustMeasureCount_MakeOut", A({}, {true}, {})),
        End(),
        Item("mnuPopLayout_ScatterBarlines", "选区行对齐小节线", Fn(8),
             "Operation_ScatterBarlines_KeepWidth_SelectedLines"),
        Sub("mnuPopLayout_ParagraphJustifyAttribute", "段落两端对齐属性"),
        Item("mnuPopLayout_ToggleParagraphJustify_Caret", "切换当前段落两端对齐", 0,
             "Operation_ToggleParagraphJustifyHorz_Caret"),
        Item("mnuPopLayout_ToggleParagraphJustify_Selection", "切换选区段落两端对齐", Shift(Fn(10)),
             "Operation_ToggleParagraphJustifyHorz_Selection"),
        Item("mnuPopLayout_ParagraphJustify_Selection", "选区段落两端对齐", 0,
             "Operation_ChangeParagraphJustifyHorz_Selection", A({}, {true}, {})),
        Item("mnuPopLayout_ParagraphNoJustify_Selection", "选区段落取消两端对齐", 0,
             "Operation_ChangeParagraphJustifyHorz_Selection", A({}, {false}, {})),
        Item("mnuPopLayout_ParagraphJustify_All", "所有段落两端对齐", 0,
             "Operation_ChangeParagraphJustifyHorz_All", A({}, {true}, {})),
        Item("mnuPopLayout_ParagraphNoJustify_All", "所有段落取消两端对齐", 0,
             "Operation_ChangeParagraphJustifyHorz_All", A({}, {false}, {})),
        End(),
        Sub("mnuPopLayout_ParagraphIndent", "段落缩进"),
        Item("mnuPopLayout_ParagraphIndent_Increase", "增加选区段落缩进", Ctrl('M'),
             "Operation_AdjustParagraphIndent_Grid", A({}, {false, false}, {})),
        Item("mnuPopLayout_ParagraphIndent_Decrease", "减小选区段落缩进", Ctrl(Shift('M')),
             "Operation_AdjustParagraphIndent_Grid", A({}, {true, false}, {})),
        Item("mnuPopLayout_ParagraphIndent_Remove", "解除选区段落缩进", Ctrl(Alt('M')),
             "Operation_RemoveParagraphIndent"),
        Item("mnuPopLayout_ParagraphIndent_Modify", "设定选区段落缩进…", Alt('M'),
             "Operation_AdjustParagraphIndent_Grid", A({}, {false, true}, {})),
        End(),
        Item("mnuPopLayout_EditParagraphAttribute", "编辑当前段落属性…", Alt(VK_RETURN),
             "Operation_EditCurrParagraphAttribute"),
        Item("AltF21", "选区内各段压缩为单行", Alt(Fn(2)), "Operation_MakeIntoSingleLine_Selection",
             A({}, {true, true}, {})),
        Item("mnuPopLayout_AlignLines", "弹出多声部菜单", Fn(7), "Operation_AlignLines", A({}, {false}, {})),
        Item("mnuPopLayout_PowerRestore", "强力还原(整个文档)", 0, "Operation_PowerRestore"),
    };
}

// The menu of the score-text editor, flat and so without any End. It holds the one check row of
// the five lists. CreatePopupMenus looks that item up by the name mnuPopABCText_SynHighlight to
// keep a pointer to it, so the name has to be changed in both places or in neither.
std::vector<TrecVek4MenuRow> MakeABCTextRows() {
    // Viewing, copying and pasting run commands that FillCommandTable_PopupMenus fills, named
    // after the item with Click at the end. They act on the editor widget and the tab pages; the
    // clipboard commands of the score menus are different entries. The keys differ as well:
    // Ctrl+Insert and Shift+Insert here, Ctrl+C and Ctrl+V there.
    return {
        Check("mnuPopABCText_SynHighlight", "语法高亮", Fn(1), "Operation_ToggleABCSynHighlight"),
        Item("mnuPopABCText_ViewScore", "查看乐谱", 0, "mnuPopABCText_ViewScoreClick"),
        Item("mnuPopABCText_Reformat", "格式化代码", 0, "Operation_ReformatABCText"),
        Item("mnuPopABCText_Copy", "复制", Ctrl(VK_INSERT), "mnuPopABCText_CopyClick"),
        Item("mnuPopABCText_Paste", "粘贴", Shift(VK_INSERT), "mnuPopABCText_PasteClick"),

    };
}

} // namespace

// Gives the rows of one menu by reference. The table is made at the first call and lives until the
// program ends, and nothing changes it afterwards. That is why RowOfPopupItem and
// PopupMenu_FindRow can hand out pointers to single rows, and why the build callbacks may hold a
// reference to a whole list.
const std::vector<TrecVek4MenuRow> &PopupMenu_Rows(TVek4PopupMenuKind AKind) {
    // The lists stand in the order of the menu kinds, because the kind is the index. A new kind
    // needs its list at the matching place: with too few lists the array still compiles and the
    // last kinds get empty menus, while one list too many is a compile error.
    static const std::array<std::vector<TrecVek4MenuRow>, pmkCount> Rows = {
        MakeStandardRows(), MakeExtendRows(), MakePageRows(), MakeLayoutRows(), MakeABCTextRows()};
    // A kind beyond the last is clamped: with five kinds, 7 gives min(7, 4) = 4, the text editor's
    // rows. The access stays within the array, but the caller can't see that the kind was wrong,
    // so one that must know has to compare with pmkCount beforehand, as RowOfPopupItem does.
    return Rows[std::min<size_t>(AKind, pmkCount - 1)];
}

// The object name of a whole menu, which CreatePopupMenus gives to the root menu. The names follow
// the same order as the lists above and the two must be extended together.
const char *PopupMenu_Name(TVek4PopupMenuKind AKind) {
    static const char *const Names[] = {"PopupMenu_StandardMode", "PopupMenu_ExtendMode",
                                        "PopupMenu_PageMode", "PopupMenu_LayoutMode", "PopupMenu_ABCText"};
    // Unlike PopupMenu_Rows, a kind out of range is not clamped but gives an empty string, so the
    // result is never null. The test uses pmkCount and not the length of Names; each kind
    // therefore needs an entry here, as a missing one would be read past the end.
    return AKind < pmkCount ? Names[AKind] : "";
}

// Finds a row by its item name across all the menus, or returns null. The name must match exactly,
// in upper and lower case too. Submenus and headings have names and are found like items, so a
// caller has to test Id before using it as a command. The result doesn't tell which menu the row
// belongs to.
const TrecVek4MenuRow *PopupMenu_FindRow(const QString &AName) {
    // The index is built once, at the first search, by a lambda that is called on the spot. It
    // stores addresses of rows and not copies, which holds because the lists never change.
    // Building it calls PopupMenu_Rows, so the table is complete before the index and is destroyed
    // after it.
    static const QHash<QString, const TrecVek4MenuRow *> Index = [] {
        QHash<QString, const TrecVek4MenuRow *> H;
        // Goes through every kind, nested rows included, since a submenu's rows lie in the same
        // flat list. The End rows are left out by their empty name; otherwise they would all fall
        // on one empty key. QHash::insert replaces the value of a key it already has, so if two
        // rows shared a name the later one would be found and the earlier one lost. A new row
        // therefore needs a name of its own.
        for (int k = 0; k < pmkCount; ++k)
            for (const TrecVek4MenuRow &Row : PopupMenu_Rows(TVek4PopupMenuKind(k)))
                if (*Row.Name) H.insert(QString::fromLatin1(Row.Name), &Row);
        return H;
    }();
    // The default is spelled out, so an unknown name gives null and adds nothing to the index.
    return Index.value(AName, nullptr);
}
