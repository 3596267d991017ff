/*
 * Holds the main menu as a flat list of rows and the start-up shortcuts as a second list, and
 * answers lookups by item name in both. Each list is built at its first use and then shared
 * read-only, so row indexes and pointers stay good for the whole run. Nesting is expressed by
 * order alone: a submenu's contents lie between its opening row and its end row. Names tie the two
 * lists together, and a key found for a name is a packed number that is turned into a Qt key
 * sequence as the last step.
 */
#include "Vek4.Form.Main.MenuRows.h"

#include "MyUtils.Keyboard.h"

#include <QHash>

namespace {

// A shortcut packs a virtual-key code in its low byte with modifier flags above it. The helpers
// only add a flag, so they nest: Ctrl(Shift(Fn(1))) is Ctrl+Shift+F1, whatever the order of the
// two. The cast is needed because the OR is computed as int.
constexpr TVek4ShortCut Ctrl(uint16_t AKey) {
    return TVek4ShortCut(ShortCut_Ctrl | AKey);
}
constexpr TVek4ShortCut Shift(uint16_t AKey) {
    return TVek4ShortCut(ShortCut_Shift | AKey);
}
constexpr TVek4ShortCut Alt(uint16_t AKey) {
    return TVek4ShortCut(ShortCut_Alt | AKey);
}
// Counts from 1, as the keys are labelled: Fn(1) is VK_F1 + 1 - 1, VK_F1 itself, and Fn(12) is
// VK_F1 + 11. ShortCut_ToKeySequence accepts results up to VK_F24.
constexpr TVek4ShortCut Fn(int32_t N) {
    return TVek4ShortCut(VK_F1 + N - 1);
}

// The helpers fill the row by position, so their values must follow the order of the struct's
// members; the last one is the visible flag. A null id marks a row that runs no command, and the
// code that walks the rows tests for it before using the id.
TrecVek4MenuRow Top(const char *AName, const char *ACaption) {
    return {mrTopMenu, AName, ACaption, 0, nullptr, {}, 0, true};
}
// Needs a matching End() even when nothing stands between them, as with the recent files and the
// demo songs, whose contents are made at run time. Without it the following rows would land inside
// the submenu.
TrecVek4MenuRow Sub(const char *AName, const char *ACaption) {
    return {mrSubmenu, AName, ACaption, 0, nullptr, {}, 0, true};
}
// The name is an empty string and not null, because MainMenu_FindRow reads its first character to
// decide whether the row goes into the index.
TrecVek4MenuRow End() {
    return {mrEnd, "", "", 0, nullptr, {}, 0, true};
}
// The menu builders go by the kind and call addSeparator, so the dash never becomes an item's
// text.
TrecVek4MenuRow Sep() {
    return {mrSeparator, "", "-", 0, nullptr, {}, 0, true};
}
// A key of 0 means the row itself brings no shortcut; ShortCut_Rows may still give one under the
// same name.
TrecVek4MenuRow Item(const char *AName, const char *ACaption, TVek4ShortCut AKey, const char *AId,
                     TVek4CommandArgs AArgs = {}, int32_t ATag = 0) {
    return {mrItem, AName, ACaption, AKey, AId, AArgs, ATag, true};
}
// The mark follows the command's own state if that command offers one, and is refreshed whenever
// the menu opens.
TrecVek4MenuRow Check(const char *AName, const char *ACaption, TVek4ShortCut AKey, const char *AId,
                      TVek4CommandArgs AArgs = {}) {
    return {mrCheck, AName, ACaption, AKey, AId, AArgs, 0, true};
}
// Arguments and tag have no defaults here, since radio items of one group usually share an id and
// differ only in the value they pass: the 100% item sends 3 to the command that gets 0 for 25%.
TrecVek4MenuRow Radio(const char *AName, const char *ACaption, TVek4ShortCut AKey, const char *AId,
                      TVek4CommandArgs AArgs, int32_t ATag) {
    return {mrRadio, AName, ACaption, AKey, AId, AArgs, ATag, true};
}
// An ordinary item with the visible flag off, so it is attached to the window and not to a menu.
// It takes no key; one comes from ShortCut_Rows by name, as Ctrl+Alt+3 does for
// mnuSetHorzSpacingFavoriteToNormal.
TrecVek4MenuRow Hidden(const char *AName, const char *ACaption, const char *AId, TVek4CommandArgs AArgs,
                       int32_t ATag) {
    return {mrItem, AName, ACaption, 0, AId, AArgs, ATag, false};
}

// The order of the rows is both the order on screen and the nesting. When adding one, keep its
// name unique: items are found, reused and given keys by name, and a second row of the same name
// would take over the first one's item. An ampersand in a caption marks the letter that opens the
// menu with Alt.
std::vector<TrecVek4MenuRow> MakeMainMenuRows() {
    // One id serves seven horizontal rows and three vertical ones, with the argument choosing the
    // preset. The spelling is part of the id: it has to equal the one the command is filled under,
    // or the items find no command.
    const char *horz = "Operation_EidtOptions_SetHorzSpacingFavorites_NoDialog";
    const char *vert = "Operation_EidtOptions_SetVertSpacingFavorites_NoDialog";
    // The copy of the current page or the selection: no rectangle of its own.
    const TVek4CommandArgs noRect = CommandArgs_FromRectAtPage(TrecVek4RectAtPage{});
    // Some numbers here are tied to other tables. The tutorial arguments 0 to 9 index the list of
    // help files, and the edit-mode and scale arguments follow the order in which CreateMenus
    // stores those items. Some rows with key 0, such as save-as and redo, get their key from the
    // main-menu group of MakeShortCutRows, so look there before giving one here.
    return {
        Top("mnuFile", "文件(&F)"),
        Item("mnuNewFile", "新建…", Ctrl('N'), "Operation_NewFile"),
        Item("mnuOpenFile", "打开…", Ctrl('O'), "Operation_OpenFile"),
        Item("mnuSaveFile", "保存", Ctrl('S'), "Operation_SaveFile"),
        Item("mnuSaveAs", "另存为…", 0, "Operation_SaveAs"),
        Sep(),
        Sub("mnuRecentFiles", "最近打开的文件"),
        End(),
        Item("mnuOpenFileFromWindowsClipboard", "打开剪贴板当中的文件", 0,
             "mnuOpenFileFromWindowsClipboardClick"),
        Item("mnuViewAutoSaveFiles", "查看自动保存的文件…", 0, "Operation_ViewAutoSaveFiles"),
        Sep(),
        Sub("mnuTemplate", "模板"),
        Item("mnuTemplate_NewFile", "从模板新建…", 0, "mnuTemplate_NewFileClick"),
        Item("mnuTemplate_Apply", "应用模板…", 0, "mnuTemplate_ApplyClick"),
        Sep(),
        Item("mnuTemplate_ClearAll", "清空全部内容", 0, "Operation_Cleanup_ForMakeTemplate"),
        Item("mnuTemplate_SaveAs", "存为模板…", 0, "mnuTemplate_SaveAsClick"),
        End(),
        Sub("mnuExport", "导出"),
        Item("mnuExportToImageFile", "图像文件…", Ctrl(Shift(Fn(1))), "Operation_ExportAllPagesToImageFile2"),
        Item("mnuExportToPdf", "PDF文件…", Ctrl(Shift(Fn(2))), "Operation_ExportToPdf"),
        Item("mnuExportToWordDoc", "Word文档…", Ctrl(Shift(Fn(3))), "Operation_ExportToWordDoc"),
        Sep(),
        Item("mnuExportCurrPageOrSelectionToWindowsClipboard", "复制到剪贴板", Ctrl(Shift(Fn(5))),
             "Operation_CopyCurrPageOrSelectionToWindowsClipboard", noRect),
        Sep(),
        Item("mnuExportToMidiFile", "MIDI音频…", 0, "Operation_ExportToMidi"),
        End(),
        Item("mnuPrint", "打印…", 0, "Operation_Print"),
        Sep(),
        Item("mnuDocInfo", "统计…", 0, "Operation_ShowDocInfo"),
        Sep(),
        Item("mnuExit", "退出", 0, "mnuExitClick"),

        Top("mnuEdit", "编辑(&E)"),
        Item("mnuUndo", "撤消", Ctrl('Z'), "Operation_Undo"),
        Item("mnuRedo", "恢复", 0, "Operation_Redo"),
        Sep(),
        Item("mnuCopy", "复制", Ctrl('C'), "Operation_Clipboard_Copy"),
        Item("mnuCut", "剪切", Ctrl('X'), "Operation_Clipboard_Cut"),
        Item("mnuPaste", "粘贴", Ctrl('V'), "Operation_Clipboard_Paste"),
        Item("mnuDelete", "删除", 0, "mnuDeleteClick"),
        Sep(),
        Item("mnuSetupPaper", "设置页面…", 0, "Operation_SetupPaper"),
        Item("mnuSetupTitle", "设置标题…", Fn(11), "Operation_EditTitleBlock", CommandArgs_I(-1)),
        Item("mnuEditTextFonts", "设置文本字体…", Ctrl(Fn(5)), "Operation_EditTextFonts"),
        Item("mnuEditNoteFonts", "设置音符字体…", Ctrl(Fn(6)), "Operation_EditNoteFonts"),
        Item("mnuEditNoteHorzSpacing", "设置水平定位…", Ctrl(Fn(7)), "Operation_EditOptions_HorzSpacing"),
        Item("mnuEditOptionsParam_VertSpacing_Note", "设置垂直定位…", Ctrl(Fn(8)),
             "Operation_EditOptions_VertSpacing"),
        Item("mnuEditOptionsParam_Arc", "设置弧线…", 0, "Operation_EditOptions_Arc"),
        Item("mnuEditOptionsParam_Chord", "设置和弦…", 0, "Operation_EditOptions_Chord"),
        Item("mnuEditOptionsParam_Accomp", "设置伴奏…", 0, "Operation_EditOptions_Accomp"),
        Item("mnuEditOptionsParam_DrumPitchChar", "设置锣鼓经…", 0, "Operation_EditOptions_DrumPitchChar"),
        Item("mnuEditOptionsParam_Lyric", "设置歌词…", 0, "Operation_EditOptions_Lyric"),
        Item("mnuEditOptionsParam_FitFactor", "设置撑满算法…", 0, "Operation_EditOptions_FitFactor"),
        Item("mnuEditOptionsParam_SpecialMeter", "设置特殊拍子…", 0, "Operation_EditOptions_SpecialMeter"),
        Hidden("mnuSetHorzSpacingFavoriteToVeryNarrow", "间距-很紧", horz, CommandArgs_I(0), 0),
        Hidden("mnuSetHorzSpacingFavoriteToNarrow", "间距-稍紧", horz, CommandArgs_I(1), 1),
        Hidden("mnuSetHorzSpacingFavoriteToNormal", "间距-标准", horz, CommandArgs_I(2), 2),
        Hidden("mnuSetHorzSpacingFavoriteToWidely", "间距-稍松", horz, CommandArgs_I(3), 3),
        Hidden("mnuSetHorzSpacingFavoriteToVeryWidely", "间距-很松", horz, CommandArgs_I(4), 4),
        Hidden("mnuSetHorzSpacingFavoriteToLinear", "间距-线性", horz, CommandArgs_I(5), 5),
        Hidden("mnuSetHorzSpacingFavoriteToSameGap", "间距-等距", horz, CommandArgs_I(6), 6),
        Hidden("mnuSetVertSpacingFavoriteToNarrow", "行距-紧凑", vert, CommandArgs_I(0), 0),
        Hidden("mnuSetVertSpacingFavoriteToNormal", "行距-标准", vert, CommandArgs_I(1), 1),
        Hidden("mnuSetVertSpacingFavoriteToWidely", "行距-宽松", vert, CommandArgs_I(2), 2),

        Top("mnuView", "查看(&V)"),
        Sub("mnuEditMode", "编辑模式"),
        Radio("mnuEditMode_Standard", "标准", Ctrl(Fn(1)), "Operation_SetEditMode", CommandArgs_I(0), 0),
        Radio("mnuEditMode_Extend", "扩展", Ctrl(Fn(2)), "Operation_SetEditMode", CommandArgs_I(1), 1),
        Radio("mnuEditMode_Page", "页面", Ctrl(Fn(3)), "Operation_SetEditMode", CommandArgs_I(2), 2),
        Radio("mnuEditMode_Layout", "排版", Ctrl(Fn(4)), "Operation_SetEditMode", CommandArgs_I(3), 3),
        End(),
        Sub("mnuViewScale", "显示比例"),
        Radio("mnuViewScalePercent25", "25%", 0, "Operation_SetViewScaleLevel", CommandArgs_I(0), 0),
        Radio("mnuViewScalePercent50", "50%", 0, "Operation_SetViewScaleLevel", CommandArgs_I(1), 1),
        Radio("mnuViewScalePercent75", "75%", 0, "Operation_SetViewScaleLevel", CommandArgs_I(2), 2),
        Radio("mnuViewScalePercent100", "100%", 0, "Operation_SetViewScaleLevel", CommandArgs_I(3), 3),
        Radio("mnuViewScalePercent150", "150%", 0, "Operation_SetViewScaleLevel", CommandArgs_I(4), 4),
        Radio("mnuViewScalePercent200", "200%", 0, "Operation_SetViewScaleLevel", CommandArgs_I(5), 5),
        Radio("mnuViewScalePercent500", "500%", 0, "Operation_SetViewScaleLevel", CommandArgs_I(6), 6),
        End(),
        Sub("mnuShowAuxInfo", "辅助信息"),
        Item("mnuToggleAuxInfoVisible", "切换缺省/全无", Fn(9),
             "Operation_ToggleAuxInfoVisible_NoneOrDefault"),
        Item("mnuShowAuxInfoAll", "全部", 0, "Operation_SetAuxInfoVisibleToAll"),
        Sep(),
        Check("mnuShowAuxInfoGrid", "网格", 0, "Operation_ToggleAuxInfo_ShowGrid"),
        Check("mnuShowAuxInfoBarNumber", "小节序号", 0, "Operation_ToggleAuxInfo_ShowBarNumber"),
        Check("mnuShowAuxInfoLineNumber", "行号", 0, "Operation_ToggleAuxInfo_ShowLineNumber"),
        Check("mnuShowAuxInfoPageNumber", "页号", 0, "Operation_ToggleAuxInfo_ShowPageNumber"),
        Check("mnuShowAuxInfoReturnSymbol", "段落标记", 0, "Operation_ToggleAuxInfo_ShowReturnSymbol"),
        Check("mnuShowAuxInfoAttachmentsSymbol", "特殊附属符号底色", 0,
              "Operation_ToggleAuxInfo_ShowAttachmentsSymbol"),
        Check("mnuShowAuxInfoPageSymbol", "页面符号底色", 0, "Operation_ToggleAuxInfo_ShowPageSymbol"),
        Check("mnuShowAuxInfoLyricVerseStart", "段首歌词", 0, "Operation_ToggleAuxInfo_ShowLyricVerseStart"),
        Check("mnuShowAuxInfoAWCoefLockedMarker", "前进宽度锁定标记", 0,
              "Operation_ToggleAuxInfo_ShowAWCoefLockedMarker"),
        Check("mnuShowAuxInfoSymbolAttachIndicator", "附属符号关联指示线", 0,
              "Operation_ToggleAuxInfo_ShowSymbolAttachIndicator"),
        Check("mnuShowAuxInfoPageMarginMarker", "排版边界指示线", 0,
              "Operation_ToggleAuxInfo_ShowPageMarginMarker"),
        Check("mnuShowAuxInfoRulesCheckLyric", "规则检查错误标记", 0,
              "Operation_ToggleAuxInfo_ShowRulesCheckLyricMarker"),
        Check("mnuShowAuxInfoHidedSymbol", "隐藏符号", 0, "Operation_ToggleAuxInfo_ShowHidedSymbol"),
        End(),
        Sub("mnuHighlightedModeGroup", "多彩模式"),
        End(),
        Sep(),
        Check("mnuShowOperationPanel", "操作面板", 0, "mnuShowOperationPanelClick"),
        Item("mnuShowStartWorkWindow", "开始工作窗口", 0, "ShowStartWorkWindow"),
        Check("mnuShowFloatToolWindow", "浮动工具窗口", Fn(12), "Operation_ToggleFloatTool"),
        Sep(),
        Item("mnuViewPanel_FavoriteDrumPitch", "查看锣鼓经收藏夹", Ctrl('G'),
             "mnuViewPanel_FavoriteDrumPitchClick"),
        Item("mnuViewPanel_FavoriteKeys", "查看符号收藏夹", 0, "mnuViewPanel_FavoriteKeysClick"),

        Top("mnuTools", "工具(&T)"),
        Item("mnuApplicationOptions", "选项…", Alt(Fn(12)), "Operation_EditApplicationOptions",
             CommandArgs_I(0)),
        Check("mnuAlwaysTop", "窗口总在最前", 0, "mnuAlwaysTopClick"),
        Item("mnuSetFileAssociate", "设定文件关联", 0, "Operation_SetFileAssociate"),
        Sep(),
        Item("mnuHealthCheckup", "健康体检", Shift(Fn(12)), "Operation_HealthCheckup"),
        Item("mnuCheckMidioutDevice", "检查播放无声问题", 0, "CheckMidiOutDevice"),
        Item("mnuViewVirtualKB", "虚拟键盘", 0, "mnuViewVirtualKBClick"),
        Item("mnuCalcKeyAndTempo", "测调测速…", Ctrl(Fn(12)), "Operation_CalcKeyAndTempo"),
        Sep(),
        Sub("mnuNotationTransform", "记谱变换"),
        Item("mnuNotationTransform_StaffToJP", "线谱译简谱…", 0, "Operation_StaffToJP_Selection_WithDialog"),
        Item("mnuNotationTransform_Transpose", "移调…", 0,
             "Operation_Transpose_Selection_WithDialog_Semitone"),
        Item("mnuNotationTransform_ZoomDuration", "调整时值…", 0,
             "Operation_ZoomDuration_Selection_WithDialog"),
        Item("mnuNotationTransform_RewriteAccidental", "改写升降记号…", 0,
             "Operation_RewriteAccidental_Selection_WithDialog"),
        End(),
        Item("mnuAdjustFontSize", "调整字体大小…", Ctrl('F'), "ShowDialog_AdjustFontSize"),
        Item("mnuSetNoteStyleAndColorFromSelection", "局部修改音符大小和颜色…", 0,
             "Operation_SetSytleAndColor_Selection_WithDialog"),
        Item("mnuProcessAttachmentsOfSelection", "批量修改选区符号…", 0,
             "Operation_ProcessAttachmentsOfSelectionMode"),
        Item("mnuExtractParts", "提取分谱…", 0, "Operation_ExtractParts_Method2"),
        Sep(),
        Check("mnuShowTaoDiToolWindow", "陶笛谱…", 0, "Operation_ToggleTaoDiTool"),
        Item("mnuSpeedEntry", "演奏出谱…", 0, "Operation_SpeedEntry"),
        Sep(),
        // The system's own tools; the private-character editor and the on-screen keyboard stay hidden.
        Item("mnuShellExecute_CharMap", "字符映射程序…", 0, "MyShellExec_CharMap"),
        Hidden("mnuShellExecute_EudcEdit", "造字程序…", "MyShellExec_EudcEdit", {}, 0),
        Hidden("mnuShellExecute_OSK", "屏幕键盘…", "MyShellExec_Osk", {}, 0),
        Sep(),
        Item("mnuRedraw", "Redraw", 0, "mnuRedrawClick"),

        Top("mnuHelp", "帮助(&H)"),
        Item("mnuShowQuickStartWindow", "快速入门", Alt(Fn(1)), "Operation_QuickStart"),
        Item("mnuShowOperatingInstruction", "操作指南", Shift(Fn(1)), "mnuShowOperatingInstructionClick"),
        Sub("mnuTutorial", "图文教程"),
        Item("mnuTutorial_QuickStart", "图文教程-快速入门", 0, "mnuTutorialClick", CommandArgs_I(0), 0),
        Item("mnuTutorial_Song", "图文教程-怎样打歌谱", 0, "mnuTutorialClick", CommandArgs_I(1), 1),
        Item("mnuTutorial_Chorus", "图文教程-怎样打合唱谱", 0, "mnuTutorialClick", CommandArgs_I(2), 2),
        Item("mnuTutorial_Instrument", "图文教程-怎样打器乐谱", 0, "mnuTutorialClick", CommandArgs_I(3), 3),
        Item("mnuTutorial_Opera", "图文教程-怎样打戏曲谱", 0, "mnuTutorialClick", CommandArgs_I(4), 4),
        Item("mnuTutorial_Layout", "图文教程-怎样排版", 0, "mnuTutorialClick", CommandArgs_I(5), 5),
        Item("mnuTutorial_TextAndScore", "图文教程-怎样谱字混排", 0, "mnuTutorialClick", CommandArgs_I(6), 6),
        Item("mnuTutorial_TempPart", "图文教程-怎样使用临时声部", 0, "mnuTutorialClick", CommandArgs_I(7), 7),
        Item("mnuTutorial_Appendix1", "图文教程-附录1：重要界面元素概览", 0, "mnuTutorialClick",
             CommandArgs_I(8), 8),
        Item("mnuTutorial_Appendix2", "图文教程-附录2：常见乐谱元素概览", 0, "mnuTutorialClick",
             CommandArgs_I(9), 9),
        End(),
        Sub("mnuDemoSongs", "示范曲谱"),
        End(),
        Item("mnuVewExported", "导出范例", 0, "RequestExportFolder"),
        Item("mnuWhatsNew", "新版变化", 0, "mnuWhatsNewClick"),
        Sep(),
        Item("mnuContact", "联系官方", 0, "Operation_Contact"),
        Item("mnuAbout", "关于…", 0, "Operation_About"),
    };
}

// Lists group, item name and key. One key may stand in several groups, and even several times
// within one, so a key alone does not identify an item; the name does. If a name were listed
// twice, its last row would win in both SetShortCut and ShortCut_ForItem.
std::vector<TrecVek4ShortCutRow> MakeShortCutRows() {
    // These virtual keys are named after physical keys: ShortCut_ToKeySequence turns them into the
    // equals, minus and backquote keys. Ctrl(kEquals) is therefore Ctrl+= and asks for no Shift.
    constexpr uint16_t kEquals = VK_OEM_PLUS, kMinus = VK_OEM_MINUS, kTilde = VK_OEM_3;
    // Function-key codes are consecutive, so F4 is VK_F1 + 3, F6 is VK_F1 + 5 and F7 is VK_F1 + 6.
    constexpr uint16_t kF4 = VK_F1 + 3, kF6 = VK_F1 + 5, kF7 = VK_F1 + 6;
    // Shorthands for two modifiers at once; CA('1') equals Ctrl(Alt('1')). They expect a bare key
    // code.
    const auto CA = [](uint16_t K) { return TVek4ShortCut(ShortCut_Ctrl | ShortCut_Alt | K); };
    const auto CS = [](uint16_t K) { return TVek4ShortCut(ShortCut_Ctrl | ShortCut_Shift | K); };
    const auto AS = [](uint16_t K) { return TVek4ShortCut(ShortCut_Alt | ShortCut_Shift | K); };
    std::vector<TrecVek4ShortCutRow> R;
    // Appends a whole group in the order given. Only the name pointers are stored, which is fine
    // for string literals but would leave dangling pointers for names built at run time.
    const auto add = [&R](TVek4ShortCutGroup G,
                          std::initializer_list<std::pair<const char *, TVek4ShortCut>> L) {
        for (const auto &[name, key] : L)
            R.push_back({G, name, key});
    };
    // The group SetShortCut puts on the window's actions; it skips the other groups. Names must
    // match those in MakeMainMenuRows exactly, or the key is dropped without a message. Digits 1
    // to 7 with Ctrl+Alt choose the horizontal spacings and 8, 9 and 0 the vertical ones; the
    // drop-down items in scgSpacingFavorite repeat these chords, so change both together.
    add(scgMainMenu, {{"mnuRedo", CS('Z')},
                      {"mnuSaveAs", CS('S')},
                      {"mnuSetHorzSpacingFavoriteToVeryNarrow", CA('1')},
                      {"mnuSetHorzSpacingFavoriteToNarrow", CA('2')},
                      {"mnuSetHorzSpacingFavoriteToNormal", CA('3')},
                      {"mnuSetHorzSpacingFavoriteToWidely", CA('4')},
                      {"mnuSetHorzSpacingFavoriteToVeryWidely", CA('5')},
                      {"mnuSetHorzSpacingFavoriteToLinear", CA('6')},
                      {"mnuSetHorzSpacingFavoriteToSameGap", CA('7')},
                      {"mnuSetVertSpacingFavoriteToNarrow", CA('8')},
                      {"mnuSetVertSpacingFavoriteToNormal", CA('9')},
                      {"mnuSetVertSpacingFavoriteToWidely", CA('0')},
                      {"mnuViewPanel_FavoriteKeys", Alt('G')},
                      {"mnuViewVirtualKB", Alt('J')}});
    // The zoom keys are listed anew, under other item names, in the extend, page and layout
    // groups. A change of zoom key has to be made in all four places.
    add(scgPopStandard, {{"mnuPopStandard_ZoomIn", Ctrl(kEquals)},
                         {"mnuPopStandard_ZoomOut", Ctrl(kMinus)},
                         {"mnuPopStandard_EditCurrParagraphAttribute", Alt(VK_RETURN)},
                         {"mnuPopStandard_Add_BarNumber_Caret", CS('B')},
                         {"mnuPopStandard_Insert_RestMeasures", Alt('R')}});
    // The four accidental items all carry Shift+3, and Tab and Space stand without a modifier.
    // Ctrl with the arrows changes duration or pitch here but moves lyrics in scgPopExtend, so the
    // same chord has a different meaning in another group.
    add(scgNotes, {{"DropdownMenu_Notes_SetDuration", VK_TAB},
                   {"DropdownMenu_Notes_DurationGroup", VK_SPACE},
                   {"DropdownMenu_Notes_DurationUp", Ctrl(VK_RIGHT)},
                   {"DropdownMenu_Notes_DurationDown", Ctrl(VK_LEFT)},
                   {"DropdownMenu_Notes_ToggleUnderlines", Shift(kMinus)},
                   {"DropdownMenu_Notes_Accidental_None", Shift('3')},
                   {"DropdownMenu_Notes_Accidental_Sharp", Shift('3')},
                   {"DropdownMenu_Notes_Accidental_Flat", Shift('3')},
                   {"DropdownMenu_Notes_Accidental_Natural", Shift('3')},
                   {"DropdownMenu_Notes_Up2th", Ctrl(VK_UP)},
                   {"DropdownMenu_Notes_Down2th", Ctrl(VK_DOWN)},
                   {"DropdownMenu_Notes_UpHalf", CS(VK_UP)},
                   {"DropdownMenu_Notes_DownHalf", CS(VK_DOWN)},
                   {"DropdownMenu_Notes_Up8th", kTilde},
                   {"DropdownMenu_Notes_Down8th", Shift(kTilde)},
                   {"DropdownMenu_Notes_SetUnderlineCount_None", Alt('0')},
                   {"DropdownMenu_Notes_SetUnderlineCount_1", Alt('1')},
                   {"DropdownMenu_Notes_SetUnderlineCount_2", Alt('2')},
                   {"DropdownMenu_Notes_SetUnderlineCount_3", Alt('3')},
                   {"DropdownMenu_Notes_SetUnderlineCount_4", Alt('4')},
                   {"DropdownMenu_Notes_UnderlineConnect_Auto", AS(VK_OEM_1)},
                   {"DropdownMenu_Notes_UnderlineConnect_Yes", AS('K')},
                   {"DropdownMenu_Notes_UnderlineConnect_No", AS('L')},
                   {"DropdownMenu_Notes_Hide_All", AS(VK_OEM_PERIOD)},
                   {"DropdownMenu_Notes_Hide_None", AS(VK_OEM_COMMA)},
                   {"DropdownMenu_Notes_Hide_DetailSetup", CS('H')}});
    // F4 belongs to the arcs and F6 to the FangZi items; Ctrl+Alt goes with the full form and
    // Alt+Shift with the right one. scgAttachArc and scgAttachFangZi use the same chords for their
    // own items.
    add(scgArcAndFangZi, {{"DropdownMenu_ArcAndFangiZi_AttachArc_AddFull", CA(kF4)},
                          {"DropdownMenu_ArcAndFangiZi_AttachArc_AddRight", AS(kF4)},
                          {"DropdownMenu_ArcAndFangiZi_AttachFangZi_AddFull", CA(kF6)},
                          {"DropdownMenu_ArcAndFangiZi_AttachFangZi_AddRight", AS(kF6)}});
    add(scgText, {{"DropdownMenu_Text_AddBarNumber_Caret", CS('B')}});
    // The digit is the upper number of the meter where it can be: Ctrl+2 is 2/4, Ctrl+6 is 6/8 and
    // Ctrl+9 is 9/8. As 3 already gives 3/4 and no single digit reads 12, 3/8 sits on 5 and 12/8
    // on 7; 0 is the free meter.
    add(scgMeters, {{"DropdownMenu_Meters_Freedom", Ctrl('0')},
                    {"DropdownMenu_Meters_1_4", Ctrl('1')},
                    {"DropdownMenu_Meters_2_4", Ctrl('2')},
                    {"DropdownMenu_Meters_3_4", Ctrl('3')},
                    {"DropdownMenu_Meters_4_4", Ctrl('4')},
                    {"DropdownMenu_Meters_6_8", Ctrl('6')},
                    {"DropdownMenu_Meters_9_8", Ctrl('9')},
                    {"DropdownMenu_Meters_3_8", Ctrl('5')},
                    {"DropdownMenu_Meters_12_8", Ctrl('7')}});
    // All but the last use F7 and differ in modifiers only, so a new F7 chord must avoid Alt,
    // Alt+Shift and Ctrl+Alt.
    add(scgBrace, {{"DropdownMenu_Brace_IndentThenBraceThenAlignLines", Alt(kF7)},
                   {"DropdownMenu_Brace_RestoreToSinglePart", AS(kF7)},
                   {"DropdownMenu_Brace_IndentThenBraceAndPartNameThenAlignLines", CA(kF7)},
                   {"DropdownMenu_Brace_ReformatSystemLine_WithPartName", CS('D')}});
    // Many keys here are bare digits and letters. As shortcuts of the whole window they would
    // catch ordinary typing, so they must stay limited to their own context. Keys also repeat
    // within the group: Ctrl+Shift+Up moves a note's attachments and finely shifts a lyric verse,
    // and Ctrl+Right serves both a lyric and a branch width.
    add(scgPopExtend, {{"mnuPopExtend_Note_ConvertTo_HideAndAddAttachText", CS('M')},
                       {"mnuPopExtend_Note_Attachments_Copy", CS('C')},
                       {"mnuPopExtend_Note_Attachments_Cut", CS('X')},
                       {"mnuPopExtend_Note_Attachments_Paste", CS('V')},
                       {"mnuPopExtend_Note_Attachments_Move_Left", CS(VK_LEFT)},
                       {"mnuPopExtend_Note_Attachments_Move_Right", CS(VK_RIGHT)},
                       {"mnuPopExtend_Note_Attachments_Move_Up", CS(VK_UP)},
                       {"mnuPopExtend_Note_Attachments_Move_Down", CS(VK_DOWN)},
                       {"mnuPopExtend_Note_Attachments_Remove", CS(VK_DELETE)},
                       {"mnuPopExtend_Note_ConvertTo_CoreSymbolDrumPitch", CS('G')},
                       {"mnuPopExtend_Lyric_AdjustLyricVerseVertLocation_Up", Ctrl(VK_UP)},
                       {"mnuPopExtend_Lyric_AdjustLyricVerseVertLocation_Down", Ctrl(VK_DOWN)},
                       {"mnuPopExtend_Lyric_AdjustLyricVerseVertLocation_Up_Fine", CS(VK_UP)},
                       {"mnuPopExtend_Lyric_AdjustLyricVerseVertLocation_Down_Fine", CS(VK_DOWN)},
                       {"mnuPopExtend_Lyric_AdjustLyricVerseVertLocation_Up_All", Alt(VK_UP)},
                       {"mnuPopExtend_Lyric_AdjustLyricVerseVertLocation_Down_All", Alt(VK_DOWN)},
                       {"mnuPopExtend_Lyric_AdjustLyricVerseVertLocation_Up_Fine_All", AS(VK_UP)},
                       {"mnuPopExtend_Lyric_AdjustLyricVerseVertLocation_Down_Fine_All", AS(VK_DOWN)},
                       {"mnuPopExtend_Lyric_MoveLeft", Ctrl(VK_LEFT)},
                       {"mnuPopExtend_Lyric_MoveRight", Ctrl(VK_RIGHT)},
                       {"mnuPopExtend_Lyric_MergeToLeftLyric", Shift(VK_LEFT)},
                       {"mnuPopExtend_Lyric_BreakLyricVerse", Alt(VK_RIGHT)},
                       {"mnuPopExtend_Lyric_AddHuaKuoHao_Left", CS('E')},
                       {"mnuPopExtend_Lyric_AddBiaoDian_Remove", '0'},
                       {"mnuPopExtend_Lyric_AddBiaoDian_QuanJiaoDouHao", '1'},
                       {"mnuPopExtend_Lyric_AddBiaoDian_QuanJiaoJuHao", '2'},
                       {"mnuPopExtend_Lyric_AddBiaoDian_QuanJiaoJingTanHao", '3'},
                       {"mnuPopExtend_Lyric_AddBiaoDian_QuanJiaoFenHao", '4'},
                       {"mnuPopExtend_Lyric_AddBiaoDian_BanJIaoDouHao", '5'},
                       {"mnuPopExtend_Lyric_AddBiaoDian_BanJIaoJuHao", '6'},
                       {"mnuPopExtend_Lyric_AddBiaoDian_BanJIaoJingTanHao", '7'},
                       {"mnuPopExtend_Lyric_AddBiaoDian_BanJiaoFenHao", '8'},
                       {"mnuPopExtend_Lyric_AddPrefix", 'Q'},
                       {"mnuPopExtend_PartName_Toggle_Decrease", VK_PRIOR},
                       {"mnuPopExtend_PartName_Toggle_Increase", VK_NEXT},
                       {"mnuPopExtend_ZoomIn", Ctrl(kEquals)},
                       {"mnuPopExtend_ZoomOut", Ctrl(kMinus)},
                       {"mnuPopExtend_Brace_Update", 'A'},
                       {"mnuPopExtend_Brace_AddSolidLineToBarline", 'B'},
                       {"mnuPopExtend_Brace_AddRepeatDots", 'C'},
                       {"mnuPopExtend_Brace_RemoveSolidLinesAndRepeatDots", 'D'},
                       {"mnuPopExtend_Brace_AddExtraLine_1Part", 'E'},
                       {"mnuPopExtend_Brace_AddExtraLine_2Part", 'F'},
                       {"mnuPopExtend_Brace_RemoveExtraLine", 'G'},
                       {"mnuPopExtend_Brace_AddVertLine", 'I'},
                       {"mnuPopExtend_Brace_AddGroupedBrace", 'H'},
                       {"mnuPopExtend_Brace_RemoveGroupedBrace", 'J'},
                       {"mnuPopExtend_AttachBranch_AdjustWidth_Inc", Ctrl(VK_RIGHT)},
                       {"mnuPopExtend_AttachBranch_AdjustWidth_Dec", Ctrl(VK_LEFT)}});
    add(scgAttachExtend, {{"DropdownMenu_AttachExtend_ContinuePasteMode", Alt('R')},
                          {"DropdownMenu_AttachExtend_FavoriteKeys", Alt('G')}});
    add(scgAttachFangZi, {{"DropdownMenu_AttachFangZi_AddRight", AS(kF6)}});
    // Repeats the two arc chords of scgArcAndFangZi under this menu's item names; keep the two
    // groups in step.
    add(scgAttachArc,
        {{"DropdownMenu_AttachArc_AddFull", CA(kF4)}, {"DropdownMenu_AttachArc_AddRight", AS(kF4)}});
    add(scgPopPage, {{"mnuPopPage_ZoomIn", Ctrl(kEquals)}, {"mnuPopPage_ZoomOut", Ctrl(kMinus)}});
    // Space and Shift+Space form a pair that widens and narrows, whereas plain Space in scgNotes
    // belongs to the duration group.
    add(scgPopLayout, {{"mnuPopLayout_ParagraphIndent_Decrease", CS('M')},
                       {"mnuPopLayout_ParagraphIndent_Modify", Alt('M')},
                       {"mnuPopLayout_AWCoef_AdjustToGrid_Caret_Increase", VK_SPACE},
                       {"mnuPopLayout_AWCoef_AdjustToGrid_Caret_Decrease", Shift(VK_SPACE)},
                       {"mnuPopLayout_EditParagraphAttribute", Alt(VK_RETURN)},
                       {"mnuPopLayout_ZoomIn", Ctrl(kEquals)},
                       {"mnuPopLayout_ZoomOut", Ctrl(kMinus)}});
    // The drop-down counterparts of the hidden main-menu spacing items, in the same order and with
    // the same chords.
    add(scgSpacingFavorite, {{"DropdownMenu_HorzSpacingFavorite_VeryNarrow", CA('1')},
                             {"DropdownMenu_HorzSpacingFavorite_Narrow", CA('2')},
                             {"DropdownMenu_HorzSpacingFavorite_Normal", CA('3')},
                             {"DropdownMenu_HorzSpacingFavorite_Widely", CA('4')},
                             {"DropdownMenu_HorzSpacingFavorite_VeryWidely", CA('5')},
                             {"DropdownMenu_HorzSpacingFavorite_Linear", CA('6')},
                             {"DropdownMenu_HorzSpacingFavorite_SameGap", CA('7')},
                             {"DropdownMenu_VertSpacingFavorite_Narrow", CA('8')},
                             {"DropdownMenu_VertSpacingFavorite_Normal", CA('9')},
                             {"DropdownMenu_VertSpacingFavorite_Widely", CA('0')}});
    return R;
}

} // namespace

// Built at the first call, which the language makes happen once even with several threads. The
// list is never changed afterwards, so callers may keep a row's address or store its index in an
// item, as MainMenu_AddItem does.
const std::vector<TrecVek4MenuRow> &MainMenu_Rows() {
    static const std::vector<TrecVek4MenuRow> Rows = MakeMainMenuRows();
    return Rows;
}

// Finds a row by its exact, case-sensitive name, or gives null. Top menus and submenus are found
// as well as items, so a caller that needs a command must still check the id.
const TrecVek4MenuRow *MainMenu_FindRow(const QString &AName) {
    static const QHash<QString, size_t> Index = [] {
        QHash<QString, size_t> H;
        const auto &Rows = MainMenu_Rows();
        // End rows and separators have empty names and stay out of the index. Otherwise they would
        // overwrite one another under the empty key, and a search for an empty name would return a
        // row.
        for (size_t i = 0; i < Rows.size(); ++i)
            if (*Rows[i].Name) H.insert(QString::fromLatin1(Rows[i].Name), i);
        return H;
    }();
    const auto it = Index.constFind(AName);
    return it == Index.cend() ? nullptr : &MainMenu_Rows()[*it];
}

// Shared and built once like the menu rows, so the pointers to item names in it stay valid too.
const std::vector<TrecVek4ShortCutRow> &ShortCut_Rows() {
    static const std::vector<TrecVek4ShortCutRow> Rows = MakeShortCutRows();
    return Rows;
}

// The start-up shortcuts take precedence over a key in the item's own row, and 0 means no key.
// Save-as has 0 in its row but is listed as Ctrl+Shift+S, which is the result; the new-file item
// is not listed, so its row's Ctrl+N is returned.
TVek4ShortCut ShortCut_ForItem(const QString &AItemName) {
    const auto &Rows = ShortCut_Rows();
    // Searched from the end so that the last row of a name wins, in agreement with SetShortCut,
    // where a later row overwrites an earlier one.
    for (auto it = Rows.rbegin(); it != Rows.rend(); ++it)
        if (AItemName == QLatin1String(it->ItemName)) return it->Key;
    const TrecVek4MenuRow *Row = MainMenu_FindRow(AItemName);
    // The popup rows are asked only when the main menu has no such name. A main-menu row with key
    // 0 ends the search with 0.
    if (!Row) Row = PopupMenu_FindRow(AItemName);
    return Row ? Row->Key : 0;
}

// Translates a packed shortcut into Qt's terms, key and modifiers separately. Ctrl(Shift(Fn(1)))
// has VK_F1 in its low byte, which gives Key_F1 + 0, and then Shift and Ctrl are added from the
// flags.
QKeySequence ShortCut_ToKeySequence(TVek4ShortCut AKey) {
    // Cuts off the modifier flags; without this no comparison below would match a shortcut that
    // has any.
    const uint16_t vk = AKey & 0xFF;
    int key = 0;
    // Letters in the tables must be capitals. The lower-case codes mean other virtual keys: 's' is
    // 115, which equals VK_F1 + 3, so Ctrl('s') would come out as Ctrl+F4.
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))
        key = vk; // Qt's codes of digits and letters are their ASCII codes
    else if (vk >= VK_F1 && vk <= VK_F24)
        key = Qt::Key_F1 + (vk - VK_F1);
    else {
        // These keys have no fixed distance between their Windows and Qt codes, so they are paired
        // one by one. A key newly used in the tables may need a case here.
        switch (vk) {
        case VK_TAB:
            key = Qt::Key_Tab;
            break;
        case VK_RETURN:
            key = Qt::Key_Return;
            break;
        case VK_SPACE:
            key = Qt::Key_Space;
            break;
        case VK_PRIOR:
            key = Qt::Key_PageUp;
            break;
        case VK_NEXT:
            key = Qt::Key_PageDown;
            break;
        case VK_LEFT:
            key = Qt::Key_Left;
            break;
        case VK_UP:
            key = Qt::Key_Up;
            break;
        case VK_RIGHT:
            key = Qt::Key_Right;
            break;
        case VK_DOWN:
            key = Qt::Key_Down;
            break;
        case VK_INSERT:
            key = Qt::Key_Insert;
            break;
        case VK_DELETE:
            key = Qt::Key_Delete;
            break;
        // Punctuation keys are given by the character they produce without Shift on a US layout.
        // AS(VK_OEM_1) thus becomes Alt+Shift+; and not a colon.
        case VK_OEM_1:
            key = Qt::Key_Semicolon;
            break;
        case VK_OEM_PLUS:
            key = Qt::Key_Equal;
            break;
        case VK_OEM_COMMA:
            key = Qt::Key_Comma;
            break;
        case VK_OEM_MINUS:
            key = Qt::Key_Minus;
            break;
        case VK_OEM_PERIOD:
            key = Qt::Key_Period;
            break;
        case VK_OEM_3:
            key = Qt::Key_QuoteLeft;
            break;
        // Unknown codes, and 0 for no key, give an empty sequence, which clears the shortcut when
        // set on an action. Nothing reports it, so an item that shows no key may simply have a
        // code missing from this switch.
        default:
            return {};
        }
    }
    // The flags are tested independently, so any mixture of the three works, including none for
    // the bare keys.
    Qt::KeyboardModifiers mods;
    if (AKey & ShortCut_Shift) mods |= Qt::ShiftModifier;
    if (AKey & ShortCut_Ctrl) mods |= Qt::ControlModifier;
    if (AKey & ShortCut_Alt) mods |= Qt::AltModifier;
    // One key pressed together with its modifiers, not a series of key presses.
    return QKeySequence(QKeyCombination(mods, Qt::Key(key)));
}
