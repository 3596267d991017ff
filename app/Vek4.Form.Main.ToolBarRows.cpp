/*
 * Holds the table of the tool bar buttons and works out which command a click on one of them
 * stands for. MakeRows lists the rows bar by bar, ToolButton_Rows builds that list once and keeps
 * it, and ToolButton_FindRow looks a row up by its name. ToolButton_Call starts from the command
 * id and arguments stored in the row and lets the row's rule adjust them by the modifier keys and
 * the state passed in. An empty id in the result means that the click runs no command. The rows
 * hold plain pointers to string literals, so their texts need no owner.
 */
#include "Vek4.Form.Main.ToolBarRows.h"

#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.DataModule.ImageList.h"
#include "Vek4.Symbol.AttachRecords.h"
#include "Vek4.Symbol.Records.h"

#include <QHash>

namespace {

// A row under construction: the plain button, then what differs.
struct TRow : TrecVek4ToolButtonRow {
    // Fills the base record by position, so the values must follow the member order of
    // TrecVek4ToolButtonRow. Caption and menu start as null, the kind as tbPlain and the rule as
    // tbrFixed; the separator and sharing marks are left to their defaults.
    TRow(TVek4ToolBarKind ABar, const char *AName, const char *AHint, const char *AId,
         TVek4CommandArgs AArgs = {}, TVek4ToolPicture APicture = {})
        : TrecVek4ToolButtonRow{ABar,     AName, nullptr, AHint,   tbPlain,
                                tbrFixed, AId,   AArgs,   nullptr, APicture} {}
    // The setters bear the names of the base members and hide them, so the member has to be
    // reached through the qualified base name. Each returns the row itself, which allows the calls
    // to be chained.
    TRow &Caption(const char *ACaption) {
        this->TrecVek4ToolButtonRow::Caption = ACaption;
        return *this;
    }
    TRow &Kind(TVek4ToolButtonKind AKind) {
        this->TrecVek4ToolButtonRow::Kind = AKind;
        return *this;
    }
    TRow &Rule(TVek4ToolButtonRule ARule) {
        this->TrecVek4ToolButtonRow::Rule = ARule;
        return *this;
    }
    TRow &Menu(const char *AMenu) {
        this->TrecVek4ToolButtonRow::Menu = AMenu;
        return *this;
    }
    // The gap belongs to the row it stands in front of, so moving or removing that row takes the
    // gap along.
    TRow &Sep() {
        bSeparatorBefore = true;
        return *this;
    }
    // Only marks the row: ToolButton_Call gives the same answer with or without it.
    TRow &Shared() {
        bAnswerSharedByEntry = true;
        return *this;
    }
};

// Takes an index into the basic symbol picture list directly, while Glyph below converts a glyph
// number into an index of the same list.
constexpr TVek4ToolPicture Basic(int16_t AIndex) {
    return {ToolPictureList_BasicSymbol, AIndex};
}
constexpr TVek4ToolPicture Glyph(TVek4GlyphPicture AGlyph) {
    return {ToolPictureList_BasicSymbol, BasicSymbolPicture_Glyph(AGlyph)};
}
constexpr TVek4ToolPicture Button(TVek4ButtonPicture AIndex) {
    return {ToolPictureList_Buttons, AIndex};
}
// A drop-down button whose click only drops its menu down.
TRow DropDown(TVek4ToolBarKind ABar, const char *AName, const char *AHint, const char *AMenu,
              TVek4ToolPicture APicture) {
    // With a null id and the rule tbrDropDown, ToolButton_Call answers with an empty call, so the
    // menu name is the only thing such a row offers. A button that also has a command of its own
    // is written as a TRow with Menu instead, as tbtnAdjustFontSize is.
    return TRow(ABar, AName, AHint, nullptr, {}, APicture).Rule(tbrDropDown).Menu(AMenu);
}
// AOctave is relative to the middle octave: -1 for the low notes, 0 for the middle ones and 1 for
// the high ones. The pitch starts without an accidental; NoteButton_Call may add a sharp at the
// click.
TVek4CommandArgs Pitch(TVek4Digit ADigit, int32_t AOctave) {
    TrecVek4Pitch P;
    P.Initialize_ToNormalPitch(ADigit, TVek4Octave(AOctave), ssNone);
    return CommandArgs_FromPitch(P);
}
// Starts from a drum pitch with a null character in place of a digit pitch.
TVek4CommandArgs DrumX() {
    TrecVek4Pitch P;
    P.Initialize_ToDrumPitch(QChar(0), false);
    return CommandArgs_FromPitch(P);
}
// The step goes into F[0], because that is the slot the rule tbrShiftFine scales.
TVek4CommandArgs Delta(float AValue) {
    TVek4CommandArgs A;
    A.F[0] = AValue;
    return A;
}
// The type travels as an integer argument, so one command serves the whole table of extend mode
// symbols.
TVek4CommandArgs Often(TVek4AttachmentsGroupItemType_Often AType) {
    return CommandArgs_I(AType);
}

// The hints of the note buttons, low, middle and high.
constexpr const char *kNoteHints[3][7] = {
    {"插入低音1。快捷键为Z.", "插入低音2。快捷键为X.", "插入低音3。快捷键为C.", "插入低音4。快捷键为V.",
     "插入低音5。快捷键为B或者小键盘0", "插入低音6。快捷键为N或者小键盘.",
     "插入低音7。快捷键为M或者小键盘Enter"},
    {"插入中音1。快捷键为A或者1或者小键盘1", "插入中音2。快捷键为S或者2或者小键盘2",
     "插入中音3。快捷键为D或者3或者小键盘3", "插入中音4。快捷键为F或者4或者小键盘4",
     "插入中音5。快捷键为G或者5或者小键盘5", "插入中音6。快捷键为H或者6或者小键盘6",
     "插入中音7。快捷键为J或者7或者小键盘7"},
    {"插入高音1。快捷键为Q或者小键盘8", "插入高音2。快捷键为W或者小键盘9", "插入高音3。快捷键为E或者小键盘+",
     "插入高音4。快捷键为R或者Alt+小键盘NumLock", "插入高音5。快捷键为T或者Alt+小键盘/",
     "插入高音6。快捷键为Y或者Alt+小键盘*", "插入高音7。快捷键为U或者Alt+小键盘-"}};
// Indexed as [octave][digit] like kNoteHints, and the two must stay in step: entry [1][4] is the
// middle 5 in both. The names are also the keys ToolButton_FindRow searches by.
constexpr const char *kNoteNames[3][7] = {
    {"tbtnModeStandard_BasicSymbol_Note_1Low", "tbtnModeStandard_BasicSymbol_Note_2Low",
     "tbtnModeStandard_BasicSymbol_Note_3Low", "tbtnModeStandard_BasicSymbol_Note_4Low",
     "tbtnModeStandard_BasicSymbol_Note_5Low", "tbtnModeStandard_BasicSymbol_Note_6Low",
     "tbtnModeStandard_BasicSymbol_Note_7Low"},
    {"tbtnModeStandard_BasicSymbol_Note_1Mid", "tbtnModeStandard_BasicSymbol_Note_2Mid",
     "tbtnModeStandard_BasicSymbol_Note_3Mid", "tbtnModeStandard_BasicSymbol_Note_4Mid",
     "tbtnModeStandard_BasicSymbol_Note_5Mid", "tbtnModeStandard_BasicSymbol_Note_6Mid",
     "tbtnModeStandard_BasicSymbol_Note_7Mid"},
    {"tbtnModeStandard_BasicSymbol_Note_1High", "tbtnModeStandard_BasicSymbol_Note_2High",
     "tbtnModeStandard_BasicSymbol_Note_3High", "tbtnModeStandard_BasicSymbol_Note_4High",
     "tbtnModeStandard_BasicSymbol_Note_5High", "tbtnModeStandard_BasicSymbol_Note_6High",
     "tbtnModeStandard_BasicSymbol_Note_7High"}};

// Rows come out in the order they are added here, grouped by bar. Names have to be unique over all
// bars, since the lookup has one key per name.
std::vector<TrecVek4ToolButtonRow> MakeRows() {
    std::vector<TrecVek4ToolButtonRow> R;
    // Copies only the base part of the TRow into the vector. Nothing is lost by that, as TRow adds
    // methods but no data; a data member added to TRow would be cut off here.
    const auto add = [&R](const TRow &ARow) { R.push_back(ARow); };

    // ---- Main toolbar: large buttons with captions.
    constexpr TVek4ToolBarKind M = tbkMain;
    add(DropDown(M, "tbtnHelp", "帮助教程", "FPopupMenu_Help", Button(bpHelp)).Caption("帮助教程"));
    add(TRow(M, "tbtnNewFile", "新建文件", "Operation_NewFile", {}, Button(bpNewFile)).Caption("新建").Sep());
    add(DropDown(M, "tbtnOpenFile", "打开文件", "FMenu_OpenFile", Button(bpOpenFile)).Caption("打开"));
    add(TRow(M, "tbtnSaveFile", "保存文件", "Operation_SaveFile", {}, Button(bpSaveFile)).Caption("保存"));
    add(DropDown(M, "tbtnExportAndPrint", "导出和打印", "FPopupMenu_ExportAndPrint", Button(bpExportAndPrint))
            .Caption("导出打印"));
    // Names, captions and hints run parallel and are indexed by the mode number.
    static const char *const modeNames[] = {"tbtnModeStandard", "tbtnModeExtend", "tbtnModePage",
                                            "tbtnModeLayout"};
    static const char *const modeCaptions[] = {"标准模式", "扩展模式", "页面模式", "排版模式"};
    static const char *const modeHints[] = {"切换到标准模式", "切换到扩展模式", "切换到页面模式",
                                            "切换到排版模式"};
    for (int32_t m = 0; m < 4; ++m) {
        // The loop number is the edit mode itself, the same 0 to 3 that ToolBar_VisibleInMode
        // compares with. It is also added to bpModeStandard, so the four mode pictures must be
        // consecutive and in this order.
        TRow row(M, modeNames[m], modeHints[m], "Operation_SetEditMode", CommandArgs_I(m),
                 Button(TVek4ButtonPicture(bpModeStandard + m)));
        row.Caption(modeCaptions[m]).Kind(tbModeGroup);
        if (m == 0) row.Sep();
        add(row);
    }
    add(DropDown(M, "tbtnEditTitleBlock", "编辑标题", "DropdownMenu_TitleBlock", Button(bpTitleBlock))
            .Caption("标题")
            .Sep());
    // Has both a command and a menu. The rule stays tbrFixed, so ToolButton_Call returns the
    // command, and the menu name is carried beside it.
    add(TRow(M, "tbtnAdjustFontSize", "调整字体大小", "ShowDialog_AdjustFontSize", {}, Button(bpFontSize))
            .Caption("字体大小")
            .Menu("DropdownMenu_AdjustFontSize"));
    // The row names the undo command; tbrUndo changes it to redo when Shift alone is held.
    add(TRow(M, "tbtnUndo", "撤消 (按住Shift点击: 恢复)", "Operation_Undo", {}, Button(bpUndo))
            .Caption("撤消")
            .Rule(tbrUndo));
    add(TRow(M, "tbtnPlay", "播放", "Operation_Play", {}, Button(bpPlay)).Caption("播放").Kind(tbCheckAllUp));
    add(TRow(M, "tbtnShowAuxInfo", "显示或隐藏辅助信息", "Operation_ToggleAuxInfoVisible_NoneOrDefault", {},
             Button(bpAuxInfo))
            .Caption("辅助信息")
            .Kind(tbCheckAllUp));
    add(TRow(M, "tbtnJustifyHorzAll", "全部段落两端对齐", "Operation_ToggleParagraphJustifyHorz_All", {},
             Button(bpJustifyAll))
            .Caption("两端对齐")
            .Kind(tbCheckAllUp));
    // Both zoom buttons use one command, and the flag picks the direction: false for larger, true
    // for smaller.
    add(TRow(M, "tbtnZoomIn", "放大", "Operation_Zoom", CommandArgs_B(false), Button(bpZoomIn))
            .Caption("放大"));
    add(TRow(M, "tbtnZoomOut", "缩小", "Operation_Zoom", CommandArgs_B(true), Button(bpZoomOut))
            .Caption("缩小"));
    // The row gives no arguments because the wanted state is known only at the click:
    // tbrNewDownState then puts the button's new down state into B[0].
    add(TRow(M, "tbtnShowFloatTool", "显示或隐藏浮动工具窗口", "Operation_ShowFloatTool", {},
             Button(bpFloatTool))
            .Caption("浮动工具")
            .Kind(tbCheckAllUp)
            .Rule(tbrNewDownState)
            .Sep());
    add(TRow(M, "tbtnShowOperationPanel", "显示或隐藏操作面板", "SetOperationPanelVisible", {},
             Button(bpOperationPanel))
            .Caption("操作面板")
            .Kind(tbCheckAllUp)
            .Rule(tbrNewDownState));
    add(DropDown(M, "tbtnHighlightedMode", "多彩模式的配色", "DropdonwMenu_HighlightedModeGroup",
                 Button(bpColourful))
            .Caption("多彩模式"));
    add(TRow(M, "tbtnGridLines", "显示或隐藏网格线", "Operation_ToggleAuxInfo_ShowGrid", {},
             Button(bpGridLines))
            .Caption("网格线")
            .Kind(tbCheckAllUp));

    // ---- Standard mode, basic symbols.
    constexpr TVek4ToolBarKind SB = tbkStandard_BasicSymbols;
    // Makes the 21 note buttons from two counters. For o = 2 and d = 4 the name ends in "5High",
    // the digit is Digit1 + 4, the octave is 1 and the picture is bspNote1Low + 18. The digits and
    // the note pictures therefore have to be consecutive, the pictures running low, middle, high.
    for (int32_t o = 0; o < 3; ++o)
        for (int32_t d = 0; d < 7; ++d) {
            TRow row(SB, kNoteNames[o][d], kNoteHints[o][d], "Operation_InsertSymbol_SingleNote",
                     Pitch(TVek4Digit(Digit1 + d), o - 1), Basic(int16_t(bspNote1Low + o * 7 + d)));
            row.Rule(tbrNote).Shared();
            // Sets the middle and the high octave apart. The low one opens the bar and needs no
            // gap before it.
            if (d == 0 && o > 0) row.Sep();
            add(row);
        }
    // The rest goes through the note rule with Digit0. That is outside Digit1 to Digit7, so Shift
    // adds no sharp and Alt alone makes no chord pitch, while Ctrl still selects the grace note
    // command.
    add(TRow(SB, "tbtnModeStandard_BasicSymbol_Note_Rest", "插入休止符。快捷键为0或K",
             "Operation_InsertSymbol_SingleNote", Pitch(Digit0, 0), Basic(bspRest))
            .Rule(tbrNote)
            .Shared()
            .Sep());
    add(TRow(SB, "tbtnModeStandard_BasicSymbol_Note_X", "插入节奏音符X", "Operation_InsertSymbol_SingleNote",
             DrumX(), Basic(bspNoteX))
            .Rule(tbrNote)
            .Shared());
    add(TRow(SB, "tbtnModeStandard_BasicSymbol_Note_Rightline", "切换增时线数量",
             "Operation_ChangeNote_ToggleRightline_CaretOrSelection", {}, Basic(bspRightline))
            .Sep());
    add(TRow(SB, "tbtnModeStandard_BasicSymbol_Note_RightDot", "切换附点数量",
             "Operation_ChangeNote_ToggleRightDot_CaretOrSelection", {}, Basic(bspRightDot)));
    add(TRow(SB, "tbtnModeStandard_BasicSymbol_Note_Underline", "切换减时线数量",
             "Operation_ToggleUnderline_CaretOrSelection", {}, Basic(bspUnderline)));
    // The four accidental buttons run the same command and differ in the argument; ssNone is the
    // one that takes an accidental away.
    add(TRow(SB, "tbtnModeStandard_BasicSymbol_Accidental_Sharp", "升号",
             "Operation_ChangeNote_SetAccidental_CaretOrSelection", CommandArgs_I(ssSharp), Basic(bspSharp))
            .Sep());
    add(TRow(SB, "tbtnModeStandard_BasicSymbol_Accidental_Flat", "降号",
             "Operation_ChangeNote_SetAccidental_CaretOrSelection", CommandArgs_I(ssFlat), Basic(bspFlat)));
    add(TRow(SB, "tbtnModeStandard_BasicSymbol_Accidental_Natural", "还原号",
             "Operation_ChangeNote_SetAccidental_CaretOrSelection", CommandArgs_I(ssNatural),
             Basic(bspNatural)));
    add(TRow(SB, "tbtnModeStandard_BasicSymbol_Accidental_None", "去掉变音记号",
             "Operation_ChangeNote_SetAccidental_CaretOrSelection", CommandArgs_I(ssNone),
             Basic(bspNoAccidental)));
    // The sign of the step gives the direction, up for 1 and down for -1. B[0] is not set here
    // since tbrSemitone fills it from the Shift key at every click.
    add(TRow(SB, "tbtnModeStandard_BasicSymbol_Note_2thUp", "升高二度 (按住Shift: 升高半音)",
             "Operation_Transpose_CaretOrSelection_WithoutDialog", CommandArgs_I(1), Basic(bspSecondUp))
            .Rule(tbrSemitone)
            .Sep());
    add(TRow(SB, "tbtnModeStandard_BasicSymbol_Note_2thDown", "降低二度 (按住Shift: 降低半音)",
             "Operation_Transpose_CaretOrSelection_WithoutDialog", CommandArgs_I(-1), Basic(bspSecondDown))
            .Rule(tbrSemitone));
    // The flag means downwards, so false raises by an octave and true lowers.
    add(TRow(SB, "tbtnModeStandard_BasicSymbol_Note_OctaveUp", "升高八度", "Operation_ChangeNote_Octave",
             CommandArgs_B(false), Basic(bspOctaveUp)));
    add(TRow(SB, "tbtnModeStandard_BasicSymbol_Note_OctaveDow", "降低八度", "Operation_ChangeNote_Octave",
             CommandArgs_B(true), Basic(bspOctaveDown)));
    // One command inserts either marker: false for the start and true for the end.
    add(TRow(SB, "tbtnModeStandard_BasicSymbol_AccompStart", "插入伴奏开始标记",
             "Operation_InsertSymbol_AccompMarker", CommandArgs_B(false), Basic(bspAccompStart))
            .Sep());
    add(TRow(SB, "tbtnModeStandard_BasicSymbol_AccompEnd", "插入伴奏结束标记",
             "Operation_InsertSymbol_AccompMarker", CommandArgs_B(true), Basic(bspAccompEnd)));
    // The local tables from here on hold only what differs between similar buttons. The pointers
    // copied into the rows stay valid after the table is gone, because they point to string
    // literals.
    const struct {
        const char *Name, *Hint;
        TVek4BarlineStyle Style;
        int16_t Picture;
    } barlines[] = {
        {"tbtnModeStandard_BasicSymbol_Barline_Normal", "插入或替换为普通小节线", blsNormal, bspBarline},
        {"tbtnModeStandard_BasicSymbol_Barline_RepeatStart", "插入或替换为反复开始小节线", blsRepeatStart,
         bspBarlineRepeatStart},
        {"tbtnModeStandard_BasicSymbol_Barline_RepeatEnd", "插入或替换为反复结束小节线", blsRepeatEnd,
         bspBarlineRepeatEnd},
        {"tbtnModeStandard_BasicSymbol_Barline_Final", "插入或替换为终止线", blsFinal, bspBarlineFinal},
        {"tbtnModeStandard_BasicSymbol_Barline_Double", "插入或替换为双小节线", blsDouble, bspBarlineDouble},
        {"tbtnModeStandard_BasicSymbol_Barline_Dashed", "插入或替换为虚小节线", blsDashed, bspBarlineDashed},
        {"tbtnModeStandard_BasicSymbol_Barline_RepeatBoth", "插入或替换为双向反复小节线", blsRepeatBoth,
         bspBarlineRepeatBoth},
    };
    for (const auto &b : barlines) {
        TRow row(SB, b.Name, b.Hint, "Operation_InsertOrReplaceBarline_Caret", CommandArgs_I(b.Style),
                 Basic(b.Picture));
        row.Shared();
        // The gap is tied to the style and not to the position, so blsNormal has to stay the first
        // entry for the gap to stand before the whole group.
        if (b.Style == blsNormal) row.Sep();
        add(row);
    }
    const struct {
        const char *Name, *Hint;
        TVek4Articulation Articulation;
        TVek4GlyphPicture Picture;
    } articulations[] = {
        {"tbtnModeStandard_BasicSymbol_Articulation_BoYin", "添加或删除波音", mfsaBoYin, gpBoYin},
        {"tbtnModeStandard_BasicSymbol_Articulation_ZhongYin", "添加或删除重音", mfsaZhongYin, gpZhongYin},
        {"tbtnModeStandard_BasicSymbol_Articulation_DunYin", "添加或删除顿音", mfsaDunYin, gpDunYin},
        {"tbtnModeStandard_BasicSymbol_Articulation_BaoChiYin", "添加或删除保持音", mfsaBaoChiYin,
         gpBaoChiYin},
        {"tbtnModeStandard_BasicSymbol_Articulation_YanYin", "添加或删除延音", mfsaYanYin, gpYanYin},
        {"tbtnModeStandard_BasicSymbol_Articulation_ChanYin", "添加或删除颤音", mfsaChanYin, gpChanYin},
    };
    // Same pattern as the barlines, but the pictures are glyph numbers and go through Glyph, not
    // Basic.
    for (const auto &a : articulations) {
        TRow row(SB, a.Name, a.Hint, "Operation_AddOrRemoveArticulation", CommandArgs_I(a.Articulation),
                 Glyph(a.Picture));
        row.Shared();
        if (a.Articulation == mfsaBoYin) row.Sep();
        add(row);
    }
    // The two numbers are the upper and lower figure of the meter. The free meter is passed as 0
    // over 4, so a zero in the upper place is a valid value for this command.
    add(TRow(SB, "tbtnModeStandard_BasicSymbol_Meter_0_4", "插入散板拍号", "Operation_InsertSymbol_Meter",
             CommandArgs_I(0, 4), Basic(bspMeter0_4))
            .Shared()
            .Sep());
    add(TRow(SB, "tbtnModeStandard_BasicSymbol_Meter_2_4", "插入2/4拍号", "Operation_InsertSymbol_Meter",
             CommandArgs_I(2, 4), Basic(bspMeter2_4))
            .Shared());
    add(TRow(SB, "tbtnModeStandard_BasicSymbol_Meter_3_4", "插入3/4拍号", "Operation_InsertSymbol_Meter",
             CommandArgs_I(3, 4), Basic(bspMeter3_4))
            .Shared());
    // The last of the meter buttons also carries the menu for the group, while its own click still
    // inserts 4/4.
    add(TRow(SB, "tbtnModeStandard_BasicSymbol_Meter_4_4", "插入4/4拍号", "Operation_InsertSymbol_Meter",
             CommandArgs_I(4, 4), Basic(bspMeter4_4))
            .Shared()
            .Menu("DropdownMenu_Meters"));
    add(TRow(SB, "tbtnModeStandard_BasicSymbol_Return", "插入换行符", "Operation_InsertSymbol_Return", {},
             Basic(bspReturn))
            .Sep());
    add(TRow(SB, "tbtnModeStandard_BasicSymbol_Hide", "切换选区的隐藏级别",
             "Operation_ToggleHideLevel_Selection", {}, Basic(bspHide)));
    add(TRow(SB, "tbtnModeStandard_Backspace", "删除光标左侧符号",
             "Operation_RemoveParagraphIndentForEmptyLine_Or_Backapce", {}, Button(bpBackspace)));
    // Kept in the table with the kind tbHidden, so the row can still be found by name and yields
    // its command.
    add(TRow(SB, "tbtnModeStandard_DeleteSelectionLines", "删除选中的行", "Operation_DeleteLines_Selection",
             {}, Button(bpDeleteLines))
            .Kind(tbHidden));

    // ---- Standard mode, buttons.
    constexpr TVek4ToolBarKind SN = tbkStandard_Buttons;
    // The id here has the button's name with "Click" added. It is passed through ToolButton_Call
    // as plain text like every other id.
    add(TRow(SN, "tbtnToolBarModeStandard_Buttons_SetDuration", "设置时值",
             "tbtnToolBarModeStandard_Buttons_SetDurationClick", {}, Button(bpSetDuration)));
    add(TRow(SN, "tbtnToolBarModeStandard_Buttons_ToggleDVGroup", "音值组合",
             "tbtnToolBarModeStandard_Buttons_ToggleDVGroupClick", {}, Button(bpDVGroup)));
    add(DropDown(SN, "tbtnToolBarModeStandard_Buttons_Notes", "音符", "DropdownMenu_Notes",
                 Button(bpNotesMenu))
            .Sep());
    add(DropDown(SN, "DropdownMenu_GraceAndChord", "倚音与和弦", "DropdownMenu_GraceAndChord",
                 Button(bpGraceAndChord)));
    add(DropDown(SN, "tbtnToolBarModeStandard_Buttons_ArcAndFangZi", "连音线与方括号",
                 "DropdownMenu_ArcAndFangiZi", Button(bpArc)));
    add(DropDown(SN, "tbtnToolBarModeStandard_Buttons_Lyrics", "歌词", "DropdownMenu_Lyric",
                 Button(bpLyrics)));
    add(DropDown(SN, "DropdownMenu_Text", "文本", "DropdownMenu_Text", Button(bpText)));
    add(DropDown(SN, "DropdownMenu_AttachBranch", "临时声部", "DropdownMenu_AttachBranch",
                 Button(bpAttachBranch)));
    add(DropDown(SN, "tbtnToolBarModeStandard_Buttons_MultiParts", "多声部", "DropdownMenu_Brace",
                 Button(bpBrace)));
    // The two arc buttons differ in their command, not in an argument, although they stand side by
    // side.
    add(TRow(SN, "tbtnToolBarModeStandard_Buttons_AddOrRemoveArc", "给选区两端添加或删除普通弧线",
             "Operation_AddOrRemoveArc_Forward", CommandArgs_B(false), Button(bpArc))
            .Sep());
    add(TRow(SN, "tbtnToolBarModeStandard_Buttons_AddOrRemoveTupletArc", "添加或删除连音弧线",
             "Operation_AddOrRemoveTupletArc", {}, Button(bpTupletArc)));
    add(TRow(SN, "tbtnToolBarModeStandard_Buttons_AddOrRemoveFangZi", "添加方括号(自动段落编号)",
             "Operation_AddFangZi_FromCaretOrSelection_AutoVerseNumber", CommandArgs_B(true),
             Button(bpFangZi)));
    add(TRow(SN, "tbtnModeStandard_Buttons_Copy", "复制", "Operation_Clipboard_Copy", {}, Button(bpCopy))
            .Sep());
    add(TRow(SN, "tbtnModeStandard_Buttons_Cut", "剪切", "Operation_Clipboard_Cut", {}, Button(bpCut)));
    add(TRow(SN, "tbtnModeStandard_Buttons_Paste", "粘贴", "Operation_Clipboard_Paste", {}, Button(bpPaste)));
    add(DropDown(SN, "tbtnModeStandard_Buttons_More", "更多", "PopupMenu_StandardMode", Button(bpMore)));

    // ---- Extend mode, symbols.
    constexpr TVek4ToolBarKind EB = tbkExtend_BasicSymbols;
    // Each entry gives the type that goes into the command and the glyph for the picture. The two
    // accompaniment entries hold gpCount because they have no glyph; the loop below gives them a
    // basic symbol picture, so gpCount is never passed to Glyph. A new entry with gpCount needs
    // the same exception.
    const struct {
        const char *Name, *Hint;
        TVek4AttachmentsGroupItemType_Often Type;
        TVek4GlyphPicture Picture;
    } often[] = {
        {"tbtnModeExtend_BasicSymbol_BoYin", "波音", agitoArticulation_BoYin, gpBoYin},
        {"tbtnModeExtend_BasicSymbol_BoYin_Down", "下波音", agitoArticulation_BoYin_Down, gpBoYinDown},
        {"tbtnModeExtend_BasicSymbol_ZhongYin", "重音", agitoArticulation_ZhongYin, gpZhongYin},
        {"tbtnModeExtend_BasicSymbol_DunYin", "顿音", agitoArticulation_DunYin, gpDunYin},
        {"tbtnModeExtend_BasicSymbol_BaoChiYin", "保持音", agitoArticulation_BaoChiYin, gpBaoChiYin},
        {"tbtnModeExtend_BasicSymbol_YanYin", "延音", agitoArticulation_YanYin, gpYanYin},
        {"tbtnModeExtend_BasicSymbol_ChanYin", "颤音", agitoArticulation_ChanYin, gpChanYin},
        {"tbtnModeExtend_BasicSymbol_HuanQi", "换气", agitoHuanQi, gpBreath},
        {"tbtnModeExtend_BasicSymbol_DC", "D.C.", agitoRepeat_DC, gpDC},
        {"tbtnModeExtend_BasicSymbol_DS", "D.S.", agitoRepeat_DS, gpDS},
        {"tbtnModeExtend_BasicSymbol_Fine", "Fine", agitoRepeat_Fine, gpFine},
        {"tbtnModeExtend_BasicSymbol_Coda", "Coda", agitoRepeat_Coda, gpCoda},
        {"tbtnModeExtend_BasicSymbol_Segno", "Segno", agitoRepeat_Segno, gpSegno},
        {"tbtnModeExtend_BasicSymbol_p", "p", agitoForce_p, gpP},
        {"tbtnModeExtend_BasicSymbol_mp", "mp", agitoForce_mp, gpMP},
        {"tbtnModeExtend_BasicSymbol_mf", "mf", agitoForce_mf, gpMF},
        {"tbtnModeExtend_BasicSymbol_f", "f", agitoForce_f, gpF},
        {"tbtnModeExtend_BasicSymbol_AccompStart", "伴奏开始", agitoAccompStart, gpCount},
        {"tbtnModeExtend_BasicSymbol_AccompEnd", "伴奏结束", agitoAccompEnd, gpCount},
        {"tbtnModeExtend_BasicSymbol_GlideUp_Arrow", "上滑音(箭头)", agitoGlideUp_Arrow, gpGlideUpArrow},
        {"tbtnModeExtend_BasicSymbol_GlideDown_Arrow", "下滑音(箭头)", agitoGlideDown_Arrow,
         gpGlideDownArrow},
        {"tbtnModeExtend_BasicSymbol_GlideUp_Wave", "上滑音(波浪)", agitoGlideUp_Wave, gpGlideUpWave},
        {"tbtnModeExtend_BasicSymbol_GlideDown_Wave", "下滑音(波浪)", agitoGlideDown_Wave, gpGlideDownWave},
        {"tbtnModeExtend_BasicSymbol_ZhenYin", "震音", agitoZhenYin, gpZhenYin},
        {"tbtnModeExtend_BasicSymbol_WaveVert", "竖波浪线", agitoWaveVert, gpWaveVert},
        {"tbtnModeExtend_BasicSymbol_LineVert", "竖线", agitoLineVert, gpLineVert},
        {"tbtnModeExtend_BasicSymbol_WaveHorz", "横波浪线", agitoWaveHorz, gpWaveHorz},
        {"tbtnModeExtend_BasicSymbol_LineHorz", "横线", agitoLineHorz, gpLineHorz},
        {"tbtnModeExtend_BasicSymbol_Ring", "小圆圈", agitoRing, gpRing},
        {"tbtnModeExtend_BasicSymbol_Circle", "圆圈", agitoCircle, gpCircle},
        {"tbtnModeExtend_BasicSymbol_Rit", "rit.", agitoRit, gpRit},
        {"tbtnModeExtend_BasicSymbol_FineUp", "微升", agitoFineUp, gpMicroUp},
        {"tbtnModeExtend_BasicSymbol_FineDown", "微降", agitoFineDown, gpMicroDown},
    };
    for (const auto &o : often) {
        const TVek4ToolPicture pic = o.Type == agitoAccompStart ? Basic(bspAccompStart)
                                     : o.Type == agitoAccompEnd ? Basic(bspAccompEnd)
                                                                : Glyph(o.Picture);
        TRow row(EB, o.Name, o.Hint, "Operation_AddAttachOften_Highlight", Often(o.Type), pic);
        // These three types open a new group each. As the test is on the type, reordering the
        // table moves the gaps with their entries.
        if (o.Type == agitoHuanQi || o.Type == agitoForce_p || o.Type == agitoAccompStart) row.Sep();
        // The menu hangs on the last button of its group: Segno closes the run of repeat signs and
        // f closes the loudness marks. An entry added behind either would have to take the menu
        // over.
        if (o.Type == agitoRepeat_Segno) row.Menu("DropdownMenu_Articulations");
        if (o.Type == agitoForce_f) row.Menu("DropdownMenu_Force");
        add(row);
    }

    // ---- Extend mode, buttons.
    constexpr TVek4ToolBarKind EN = tbkExtend_Buttons;
    // The flag separates the two hairpins: false for crescendo, true for decrescendo.
    add(TRow(EN, "tbtnModeExtend_Buttons_JianQiang", "给高亮的音符添加渐强记号",
             "Operation_AddAttachDynamic_Highlight", CommandArgs_B(false), Button(bpCrescendo)));
    add(TRow(EN, "tbtnModeExtend_Buttons_JianRuo", "给高亮的音符添加渐弱记号",
             "Operation_AddAttachDynamic_Highlight", CommandArgs_B(true), Button(bpDecrescendo)));
    add(DropDown(EN, "tbtnModeExtend_Buttons_AttachArc", "连音线", "DropdownMenu_AttachArc",
                 Button(bpAttachArc))
            .Sep());
    add(DropDown(EN, "tbtnModeExtend_Buttons_AttachFangZi", "方括号", "DropdownMenu_AttachFangZi",
                 Button(bpFangZi)));
    add(DropDown(EN, "tbtnModeExtend_Buttons_AttachText", "文本", "DropdownMenu_AttachText",
                 Button(bpAttachText)));
    add(DropDown(EN, "tbtnModeExtend_Buttons_AttachExtend", "扩展符号", "DropdownMenu_AttachExtend",
                 Button(bpAttachExtend)));
    add(DropDown(EN, "tbtnModeExtend_Buttons_NoteMenu", "高亮的音符", "FPopupMenu_NoteMenu",
                 Button(bpNotesMenu)));
    // Needs an integer and a flag together, so the arguments are put together in a lambda called
    // on the spot. Both lyric buttons pass -1; what tells left from right is B[0], which is set to
    // true only here.
    add(TRow(
            EN, "tbtnModeExtend_Buttons_LyricMoveLeft", "歌词左移", "Operation_MoveLyrics",
            [] {
                auto a = CommandArgs_I(-1);
                a.B[0] = true;
                return a;
            }(),
            Button(bpLyricLeft))
            .Sep());
    add(TRow(EN, "tbtnModeExtend_Buttons_LyricMoveRight", "歌词右移", "Operation_MoveLyrics",
             CommandArgs_I(-1), Button(bpLyricRight)));
    add(TRow(EN, "tbtnModeExtend_Buttons_ReformatLyricVerseFromPos_Highlight",
             "从高亮的歌词开始重新排列本段歌词", "Operation_ReformatLyricsVerseFromPos_Highlight", {},
             Button(bpLyricReformat)));
    // The rule tbrCheckLyric changes nothing in ToolButton_Call, which returns the id and
    // arguments as they stand in the row.
    add(TRow(EN, "tbtnModeExtend_Buttons_EditLyricVerse", "编辑整段歌词", "EditHighlight_LyricVerse", {},
             Button(bpLyricVerseEdit))
            .Rule(tbrCheckLyric));
    add(TRow(EN, "tbtnModeExtend_Buttons_EditSingleLyric", "编辑单个歌词", "EditHighlight_Lyric", {},
             Button(bpLyricEdit))
            .Rule(tbrCheckLyric));
    add(TRow(EN, "tbtnModeExtend_Buttons_AddArcToFitHighlightLyric", "按歌词添加连音线",
             "Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse", {}, Button(bpLyricArc)));
    // A negative step moves the lyrics up and a positive one down. With Shift alone tbrShiftFine
    // takes a fifth of it, so -0.5 becomes -0.1.
    add(TRow(EN, "tbtnModeExtend_Buttons_VertMoveHighlightLyric_Up", "歌词上移 (按住Shift: 微调)",
             "Operation_AdjustHighlightedLyricVerseVertLocation", Delta(-0.5f), Button(bpLyricUp))
            .Rule(tbrShiftFine));
    add(TRow(EN, "tbtnModeExtend_Buttons_VertMoveHighlightLyric_Down", "歌词下移 (按住Shift: 微调)",
             "Operation_AdjustHighlightedLyricVerseVertLocation", Delta(0.5f), Button(bpLyricDown))
            .Rule(tbrShiftFine));
    add(TRow(EN, "tbtnModeExtend_Buttons_Copy", "复制", "Operation_Clipboard_Copy", {}, Button(bpCopy))
            .Sep());
    add(TRow(EN, "tbtnModeExtend_Buttons_Cut", "剪切", "Operation_Clipboard_Cut", {}, Button(bpCut)));
    add(TRow(EN, "tbtnModeExtend_Buttons_Paste", "粘贴", "Operation_Clipboard_Paste", {}, Button(bpPaste)));
    add(TRow(EN, "tbtnModeExtend_Buttons_Delete", "删除", "Operation_Delete_ExtendMode", {},
             Button(bpDelete)));
    add(DropDown(EN, "tbtnModeExtend_Buttons_More", "更多", "PopupMenu_ExtendMode", Button(bpMore)));

    // ---- Page mode.
    constexpr TVek4ToolBarKind P = tbkPage;
    add(TRow(P, "tbtnModePage_AddMemo", "添加备注", "Operation_AddMemo_WithDialog", {}, Button(bpMemo)));
    add(TRow(P, "tbtnModePage_AddTitleBlock", "把标题添加为页面符号", "Operation_AddTitleBlockAsPageSymbol",
             {}, Button(bpTitleAsPageSymbol)));
    add(TRow(P, "tbtnModePage_Buttons_Copy", "复制", "Operation_Clipboard_Copy", {}, Button(bpCopy)).Sep());
    add(TRow(P, "tbtnModePage_Buttons_Cut", "剪切", "Operation_Clipboard_Cut", {}, Button(bpCut)));
    add(TRow(P, "tbtnModePage_Buttons_Paste", "粘贴", "Operation_Clipboard_Paste", {}, Button(bpPaste)));
    add(TRow(P, "tbtnModePage_Buttons_Delete", "删除", "Operation_Delete_PageMode", {}, Button(bpDelete)));
    add(DropDown(P, "tbtnModePage_More", "更多", "PopupMenu_PageMode", Button(bpMore)));

    // ---- Layout mode, first toolbar.
    constexpr TVek4ToolBarKind L1 = tbkLayout_Buttons1;
    add(DropDown(L1, "tbtnModeLayout_Buttons1_AlignLinesAndAddBrace", "对齐各行并添加大括号",
                 "DropdownMenu_Brace", Button(bpBrace)));
    // With Shift, Ctrl or Alt held, tbrNoModifier turns the click into an empty call, so the
    // measure moves only on a plain click. The button for moving a measure out follows the same
    // rule.
    add(TRow(L1, "tbtnModeLayout_Buttons1_AdjustMeasureCount_MakeInto", "把下一行的第一小节移入本行",
             "Operation_AdjustMeasureCount_MakeInto_Caret_NewMethod", CommandArgs_B(true),
             Button(bpMeasuresInto))
            .Rule(tbrNoModifier)
            .Sep());
    add(TRow(L1, "tbtnModeLayout_Buttons1_AdjustMeasureCount_MakeOut", "把本行的最后一小节移到下一行",
             "Operation_AdjustMeasureCount_MakeOut_Caret_NewMethod", CommandArgs_B(true),
             Button(bpMeasuresOut))
            .Rule(tbrNoModifier));
    add(TRow(L1, "tbtnModeLayout_Buttons1_MakeIntoSingleLine", "把选中的行合并为一行",
             "Operation_MakeIntoSingleLine_Selection", CommandArgs_B(true, true), Button(bpSingleLine)));
    add(TRow(L1, "tbtnModeLayout_Buttons1_UnlockSelectedLines", "解除选中各行的锁定并去掉缩进",
             "Operation_UnlockAWCoefAndRemoveIndent_SelectedLines", {}, Button(bpUnlockLines)));
    add(TRow(L1, "tbtnModeLayout_Buttons1_AverageMeasures", "平均分配选中各行的小节宽度",
             "Operation_ScatterBarlines_KeepWidth_SelectedLines", {}, Button(bpAverageMeasures)));
    add(DropDown(L1, "tbtnModeLayout_Buttons1_HorzSpacing", "水平间距收藏",
                 "DropdownMenu_HorzSpacingFavorite", Button(bpHorzSpacing))
            .Sep());
    // The first flag is the direction, true for narrower. The second is overwritten at the click
    // by tbrNotShiftFine: true without Shift and false with Shift alone, so the value written here
    // does not reach the command.
    add(TRow(L1, "tbtnModeLayout_Buttons1_DecreaseHorzLocation", "减小水平间距 (按住Shift: 粗调)",
             "Operation_QuickAdjustHorzSpacing", CommandArgs_B(true, true), Button(bpNarrower))
            .Rule(tbrNotShiftFine));
    add(TRow(L1, "tbtnModeLayout_Buttons1_IncreaseHorzLocation", "增大水平间距 (按住Shift: 粗调)",
             "Operation_QuickAdjustHorzSpacing", CommandArgs_B(false, true), Button(bpWider))
            .Rule(tbrNotShiftFine));
    // Unlike the horizontal pair this one has a single flag and the fixed rule, so Shift makes no
    // difference.
    add(TRow(L1, "tbtnModeLayout_Buttons1_DecreaseVertLocation", "减小垂直间距",
             "Operation_QuickAdjustVertSpacing", CommandArgs_B(true), Button(bpLower)));
    add(TRow(L1, "tbtnModeLayout_Buttons1_IncreaseVertLocation", "增大垂直间距",
             "Operation_QuickAdjustVertSpacing", CommandArgs_B(false), Button(bpHigher)));
    // The first flag is again the direction, true for less. The second is the same in both buttons
    // and, under the fixed rule, is passed on unchanged.
    add(TRow(L1, "tbtnModeLayout_Buttons1_ParagraphGap_Decrease", "减小段落间距",
             "Operation_AdjustParagraphGap", CommandArgs_B(true, true), Button(bpGapLess))
            .Sep());
    add(TRow(L1, "tbtnModeLayout_Buttons1_ParagraphGap_Increase", "增大段落间距",
             "Operation_AdjustParagraphGap", CommandArgs_B(false, true), Button(bpGapMore)));
    add(TRow(L1, "tbtnModeLayout_Buttons2_IncreaseIndent", "增加段落缩进",
             "Operation_AdjustParagraphIndent_Grid", CommandArgs_B(false, false), Button(bpIndentMore))
            .Sep());
    add(TRow(L1, "tbtnModeLayout_Buttons2_DecreaseIndent", "减少段落缩进",
             "Operation_AdjustParagraphIndent_Grid", CommandArgs_B(true, false), Button(bpIndentLess)));
    add(TRow(L1, "tbtnModeLayout_Buttons2_RemoveIndent", "去掉段落缩进", "Operation_RemoveParagraphIndent",
             {}, Button(bpIndentRemove)));

    // ---- Layout mode, second toolbar.
    constexpr TVek4ToolBarKind L2 = tbkLayout_Buttons2;
    // Has no id, so a click yields no command from ToolButton_Call; the button only holds a
    // checked state. The commands around it receive such a state as bKeepWidth.
    add(TRow(L2, "tbtnModeLayout_Buttons2_KeepWidth", "锁定行宽", nullptr, {}, Button(bpKeepWidth))
            .Kind(tbCheckAllUp)
            .Rule(tbrKeepWidthHint));
    // Packs the two choices behind a leading 0, which keeps the first place free: tbrKeepWidthI0
    // writes the keep-width state there at the click. The flags become 0 or 1, so aw(true, false)
    // gives 0, 1, 0 for widening a measure.
    const auto aw = [](bool bBarline, bool bDecrease) { return CommandArgs_I(0, bBarline, bDecrease); };
    add(TRow(L2, "tbtnModeLayout_Buttons2_DecreaseAW", "减小光标符号的宽度系数",
             "Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline", aw(false, true), Button(bpSymbolNarrower))
            .Rule(tbrKeepWidthI0)
            .Sep());
    add(TRow(L2, "tbtnModeLayout_Buttons2_IncreaseAW", "增大光标符号的宽度系数",
             "Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline", aw(false, false), Button(bpSymbolWider))
            .Rule(tbrKeepWidthI0));
    add(TRow(L2, "tbtnModeLayout_Buttons2_DecreaseMeasureWidth", "减小光标小节的宽度",
             "Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline", aw(true, true), Button(bpMeasureNarrower))
            .Rule(tbrKeepWidthI0));
    add(TRow(L2, "tbtnModeLayout_Buttons2_IncreaseMeasureWidth", "增大光标小节的宽度",
             "Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline", aw(true, false), Button(bpMeasureWider))
            .Rule(tbrKeepWidthI0));
    static const char *const rightlineNames[] = {"tbtnModeLayout_Buttons2_AdjustRightlineSpacing1_Increase",
                                                 "tbtnModeLayout_Buttons2_AdjustRightlineSpacing2_Increase",
                                                 "tbtnModeLayout_Buttons2_AdjustRightlineSpacing3_Increase"};
    static const char *const rightlineHints[] = {"增大增时线第1间隔 (按住Shift: 减小)",
                                                 "增大增时线第2间隔 (按住Shift: 减小)",
                                                 "增大增时线第3间隔 (按住Shift: 减小)"};
    // The counter is the zero-based number of the interval, so the button for the second interval
    // passes 1. The pictures from bpRightline1 on must be consecutive. B[0] is filled with the
    // keep-width state by the rule.
    for (int32_t i = 0; i < 3; ++i) {
        TRow row(L2, rightlineNames[i], rightlineHints[i], "AdjustRightlineSpacingForToolBarButton",
                 CommandArgs_I(i), Button(TVek4ButtonPicture(bpRightline1 + i)));
        row.Rule(tbrKeepWidthB0);
        if (i == 0) row.Sep();
        add(row);
    }
    // Stands outside the loop because its interval is not fixed: tbrRightline4 replaces the 3 with
    // RightlineInterval4 from the state. The menu is attached to this last button of the group.
    add(TRow(L2, "tbtnModeLayout_Buttons2_AdjustRightlineSpacing4_Increase",
             "增大增时线第4及以后的间隔 (按住Shift: 减小)", "AdjustRightlineSpacingForToolBarButton",
             CommandArgs_I(3), Button(bpRightline4))
            .Rule(tbrRightline4)
            .Menu("DropdownMenu_AdjustRightlineSpacing"));
    // The first flag is the direction, true for shorter; the longer button differs from this one
    // in that flag alone.
    add(TRow(L2, "tbtnModeLayout_Buttons1_DecreaseLineWidth_SelectedLines", "减小选中各行的行宽",
             "Operation_AdjustLineWidth_Delta_SelectedLines", CommandArgs_B(true, true),
             Button(bpLineShorter))
            .Sep());
    add(TRow(L2, "tbtnModeLayout_Buttons1_IncreaseLineWidth_SelectedLines", "增大选中各行的行宽",
             "Operation_AdjustLineWidth_Delta_SelectedLines", CommandArgs_B(false, true),
             Button(bpLineLonger)));
    add(TRow(L2, "tbtnModeLayout_Buttons1_JustifySelectedLines", "选中各行两端对齐",
             "Operation_JustifySelectedLines_AdjustAllSymbol", CommandArgs_B(true), Button(bpJustifyLines)));
    add(DropDown(L2, "ToolBarModeLayout_Buttons1_More", "更多", "PopupMenu_LayoutMode", Button(bpMore))
            .Sep());
    return R;
}

} // namespace

const char *ToolBar_Name(TVek4ToolBarKind AKind) {
    // Indexed by the enum value, so the order must follow TVek4ToolBarKind. The array has a fixed
    // size of tbkCount, and a name left out would compile and leave a null pointer at the end.
    static const char *const names[tbkCount] = {"ToolBarMain",
                                                "ToolBarModeStandard_BasicSymbols",
                                                "ToolBarModeStandard_Buttons",
                                                "ToolBarModeExtend_BasicSymbols",
                                                "ToolBarModeExtend_Buttons",
                                                "ToolBarModePage",
                                                "ToolBarModeLayout_Buttons1",
                                                "ToolBarModeLayout_Buttons2"};
    // A value outside the range gives an empty string, never null.
    return AKind < tbkCount ? names[AKind] : "";
}

// AEditMode uses the numbers the mode buttons send: 0 standard, 1 extend, 2 page, 3 layout. For
// any other number only the main bar stays visible, and a kind that is not a bar is not visible in
// any mode.
bool ToolBar_VisibleInMode(TVek4ToolBarKind AKind, int32_t AEditMode) {
    switch (AKind) {
    case tbkMain:
        return true;
    case tbkStandard_BasicSymbols:
    case tbkStandard_Buttons:
        return AEditMode == 0;
    case tbkExtend_BasicSymbols:
    case tbkExtend_Buttons:
        return AEditMode == 1;
    case tbkPage:
        return AEditMode == 2;
    case tbkLayout_Buttons1:
    case tbkLayout_Buttons2:
        return AEditMode == 3;
    default:
        return false;
    }
}

const std::vector<TrecVek4ToolButtonRow> &ToolButton_Rows() {
    // Built on the first call and not changed afterwards. Pointers and references to rows may
    // therefore be kept; adding rows later would move the vector's memory and break them.
    static const std::vector<TrecVek4ToolButtonRow> Rows = MakeRows();
    return Rows;
}

const TrecVek4ToolButtonRow *ToolButton_FindRow(const QString &AName) {
    // Built once on first use and maps each name to a row number, which spares a search through
    // the whole table. If two rows had the same name, insert would keep the later one and the
    // earlier could not be found.
    static const QHash<QString, size_t> Index = [] {
        QHash<QString, size_t> H;
        const auto &Rows = ToolButton_Rows();
        for (size_t i = 0; i < Rows.size(); ++i)
            H.insert(QLatin1String(Rows[i].Name), i);
        return H;
    }();
    const auto it = Index.constFind(AName);
    // The pointer leads into the table of ToolButton_Rows and is not owned by the caller. An
    // unknown name gives null, which the caller has to check.
    return it == Index.constEnd() ? nullptr : &ToolButton_Rows()[*it];
}

bool Modifiers_IsShiftAlone(Qt::KeyboardModifiers AModifiers) {
    // Masks out everything but Shift, Ctrl and Alt first, so that the keypad flag, for example,
    // does not spoil the match. Shift with Ctrl gives false.
    return (AModifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::ShiftModifier;
}

// Decides by priority: Ctrl asks for a grace note, then Alt for a chord note, and without either
// the selection decides between inserting a note and changing the selected ones. The pitch is a
// copy, so adding a sharp to it leaves the caller's value alone.
TVek4ToolButtonCall NoteButton_Call(TrecVek4Pitch APitch, Qt::KeyboardModifiers AModifiers,
                                    bool bSelectionEmpty) {
    TVek4ToolButtonCall C;
    // Only the digits 1 to 7 can take a sharp or become a chord note. For others Shift is ignored,
    // and Alt falls through to the insert or change branch.
    const bool bNormal = APitch.Digit >= Digit1 && APitch.Digit <= Digit7;
    // Done before the branches, so the sharp combines with each of them: Shift and Ctrl on 4 add
    // or remove a sharp 4 as a grace note.
    if (bNormal && AModifiers.testFlag(Qt::ShiftModifier)) APitch.Accidental = ssSharp;
    if (AModifiers.testFlag(Qt::ControlModifier)) {
        C.Id = QStringLiteral("Operation_ChangeNote_AddOrRemoveGracePitch");
        C.Args = CommandArgs_FromPitch(APitch);
    } else if (bNormal && AModifiers.testFlag(Qt::AltModifier)) {
        C.Id = QStringLiteral("Operation_ChangeNote_AddOrRemoveChordPitch");
        C.Args = CommandArgs_FromPitch(APitch);
    } else if (bSelectionEmpty) {
        C.Id = QStringLiteral("Operation_InsertSymbol_SingleNote");
        // A new note needs a duration, so the insert branch passes sd4th along. The other branches
        // work on existing notes and give a pitch alone.
        C.Args = CommandArgs_FromPitch(APitch, sd4th);
    } else {
        C.Id = QStringLiteral("Operation_ChangeNote_Pitch_Selection");
        C.Args = CommandArgs_FromPitch(APitch);
    }
    return C;
}

// True in two cases: exactly one symbol is selected and it is a note, or nothing is selected, the
// count of entered notes is exactly 1 and the model reports a note at the caret. A selection of
// two notes gives false by both tests.
bool DurationButton_WantsDurationMenu(const TVek4SimpleBuffer &AModel, const TrecVek4Selection &ASelection,
                                      int32_t ANotesEnteredCount) {
    const TKtRange Range = ASelection.GetBasicIndexRange();
    // The length is tested first, so the model is asked about an index only when the range really
    // holds one symbol.
    if (Range.Length == 1 && AModel.Basic_IsNote(Range.StartIndex)) return true;
    return ANotesEnteredCount == 1 && ASelection.IsEmpty() && AModel.CaretPosIsNote_Or_SelectionStartIsNote();
}

// The row is only read; each change goes into the copy in C. The caller has to fill the state
// fields the row's rule uses, for example bKeepWidth for the width rules, before the call.
TVek4ToolButtonCall ToolButton_Call(const TrecVek4ToolButtonRow &ARow, const TVek4ToolButtonState &AState) {
    TVek4ToolButtonCall C;
    // A row without an id is answered before its rule is looked at, so drop-down rows made by
    // DropDown already end here.
    if (!ARow.Id) return C;
    C.Id = QLatin1String(ARow.Id);
    C.Args = ARow.Args;
    const Qt::KeyboardModifiers mods = AState.Modifiers;
    const bool bShift = mods.testFlag(Qt::ShiftModifier);
    switch (ARow.Rule) {
    case tbrNote:
        // Replaces the whole call and not just an argument: the id from the row is dropped and the
        // pitch is read back from the row's arguments.
        C = NoteButton_Call(CommandArgs_ToPitch(ARow.Args), mods, AState.bSelectionEmpty);
        break;
    case tbrUndo:
        // Needs Shift alone; with Shift and Ctrl together the click stays an undo.
        if (Modifiers_IsShiftAlone(mods)) C.Id = QStringLiteral("Operation_Redo");
        break;
    case tbrSemitone:
        // Tests only the Shift flag, so Shift counts here even together with Ctrl or Alt, unlike
        // in the rules that ask for Shift alone.
        C.Args.B[0] = bShift;
        break;
    case tbrShiftFine:
        // Computed from the row's value, with the sign kept: 0.5 becomes 0.1. Without Shift the
        // copied value stays as it is.
        if (Modifiers_IsShiftAlone(mods)) C.Args.F[0] = ARow.Args.F[0] / 5;
        break;
    case tbrNotShiftFine:
        // Set on each click, to true for the fine step unless Shift alone is held. Ctrl with Shift
        // therefore still gives the fine step.
        C.Args.B[1] = !Modifiers_IsShiftAlone(mods);
        break;
    case tbrNoModifier:
        // Returning a fresh call drops the id copied above; a break here would run the command in
        // spite of the modifier.
        if (mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) return {};
        break;
    case tbrKeepWidthI0:
        // The state goes in as an integer because the other two choices of this command are
        // integers too.
        C.Args.I[0] = AState.bKeepWidth ? 1 : 0;
        break;
    case tbrKeepWidthB0:
        C.Args.B[0] = AState.bKeepWidth;
        break;
    case tbrRightline4:
        // Overwrites the row's interval with the one from the state and adds the keep-width flag,
        // so this case also covers what tbrKeepWidthB0 does.
        C.Args.I[0] = AState.RightlineInterval4;
        C.Args.B[0] = AState.bKeepWidth;
        break;
    case tbrNewDownState:
        // Passes the state the button has after the click, so the command sets that state and need
        // not toggle one of its own.
        C.Args.B[0] = AState.bDownAfterClick;
        break;
    case tbrDropDown:
    case tbrKeepWidthHint:
        // Reached only if a row with one of these rules has an id; even then no command comes out.
        return {};
    case tbrFixed:
    // Listed without a default label, so a compiler that warns about unhandled enum values can
    // point to a new rule missing here.
    case tbrCheckLyric:
        break;
    }
    return C;
}
