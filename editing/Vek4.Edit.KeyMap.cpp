/*
 * Turns key presses on the score and text pages into named commands through one table of rows,
 * built once and shared. FormKeyDown walks the table step by step: in-place editing first, then
 * the global and score-page rows, then the current edit mode, where standard mode has five steps
 * with the note keys asked after the second. Within a step the order of the rows is their
 * priority, since RunRows stops at the first row that takes the key. A row whose command is not
 * filled in the command table is passed over. Lookup walks the same steps but runs no command.
 */
#include "Vek4.Edit.KeyMap.h"

#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Buffer.SimpleBuffer.InlineEdit.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.Commands.h"
#include "Vek4.PCKeyboard.h"
#include "Vek4.Symbol.Records.h"

namespace {

// Keys named by the character they type on the main block.
constexpr uint16_t kSemicolon = VK_OEM_1;
constexpr uint16_t kEquals = VK_OEM_PLUS;
constexpr uint16_t kComma = VK_OEM_COMMA;
constexpr uint16_t kMinus = VK_OEM_MINUS;
constexpr uint16_t kPeriod = VK_OEM_PERIOD;
// The numbered OEM codes stand for key positions of the US layout, so on another layout the same
// key may type a different character. The plus, comma, minus and period codes above follow the
// character instead.
constexpr uint16_t kSlash = VK_OEM_2;
constexpr uint16_t kGrave = VK_OEM_3;
constexpr uint16_t kLeftBracket = VK_OEM_4;
constexpr uint16_t kBackslash = VK_OEM_5;
constexpr uint16_t kRightBracket = VK_OEM_6;
// Relies on the function-key codes being consecutive and on N counting from 1: F(4) is 0x70 + 4 -
// 1 = 0x73, which is VK_F4.
constexpr uint16_t F(int32_t N) {
    return uint16_t(VK_F1 + N - 1);
}

constexpr TVek4CommandArgs NoArgs{};

// KeyDown_MoveCaret gets the direction in I[0] and the extend flag in B[0]. Rows that bypass
// TRows::Move must build their arguments here too, or the command would read the wrong slots.
TVek4CommandArgs MoveArgs(TVek4MoveDirection ADirection, bool bExtendSelection) {
    TVek4CommandArgs A = CommandArgs_I(ADirection);
    A.B[0] = bExtendSelection;
    return A;
}

// Replaces both flags at once, so a caller that leaves out B1 passes false there. Shift+Space on a
// lyric, for instance, becomes I[0] = -1 with B = {true, false}.
TVek4CommandArgs IntsAndFlags(int32_t I0, bool B0, bool B1 = false) {
    TVek4CommandArgs A = CommandArgs_I(I0);
    A.B = {B0, B1};
    return A;
}

// A step in F[0] (millimetres or coefficients, negative is up).
TVek4CommandArgs CommandArgs_F(float AValue) {
    TVek4CommandArgs A;
    A.F[0] = AValue;
    return A;
}

// Collects the rows in the order they are added, and that order is what RunRows and FirstRow
// search by. Hl is sticky: Mode and Move stamp its current value on each row they add, so it must
// be set before a group and put back afterwards. G1, G2 and S ignore it and leave the highlight at
// the row's own default.
class TRows {
public:
    std::vector<TrecVek4KeyRow> Rows;
    // The highlight the mode rows added next ask for.
    TVek4KeyHighlight Hl = hlAny;

    // G1: the score-text page.
    void G1(uint16_t Key, int32_t Shift, const char *Id, TVek4CommandArgs Args, TVek4KeyHandled H) {
        Rows.push_back({ksGlobal, kpText, KeyRow_AnyMode, Key, Shift, kwAlways, Id, Args, H});
    }
    // G2: the score page in every mode.
    void G2(uint16_t Key, int32_t Shift, const char *Id, TVek4CommandArgs Args = NoArgs,
            TVek4KeyHandled H = khYes) {
        Rows.push_back({ksGlobal, kpScore, KeyRow_AnyMode, Key, Shift, kwAlways, Id, Args, H});
    }
    // The mode is narrowed to int8_t because RowMatches narrows the current edit mode the same way
    // before comparing. A highlight condition left in Hl by an earlier group silently becomes a
    // condition of this row as well.
    void Mode(TVek4EditMode M, uint16_t Key, int32_t Shift, const char *Id, TVek4CommandArgs Args = NoArgs,
              TVek4KeyHandled H = khYes) {
        Rows.push_back({ksMode, kpScore, int8_t(M), Key, Shift, kwAlways, Id, Args, H, Hl});
    }
    // S1 .. S5: standard mode.
    void S(TVek4KeyStep Step, uint16_t Key, int32_t Shift, const char *Id, TVek4CommandArgs Args = NoArgs,
           TVek4KeyHandled H = khYes, TVek4KeyWhen When = kwAlways) {
        // When lets one key carry two commands, one for a caret alone and one for a selection. H
        // decides whether a command that returns false still ends the search.
        Rows.push_back({Step, kpScore, int8_t(emStandard), Key, Shift, When, Id, Args, H});
    }
    // A caret move of standard (S1) or layout mode; Shift rows extend the selection.
    void Move(TVek4KeyStep Step, TVek4EditMode M, uint16_t Key, int32_t Shift, TVek4MoveDirection D,
              TVek4KeyHandled H = khResult) {
        // The extend flag comes from the Shift bit alone: kmCtrlShift extends the selection,
        // kmCtrl does not. A move that must not extend although Shift is held therefore cannot be
        // added through here.
        Rows.push_back({Step, kpScore, int8_t(M), Key, Shift, kwAlways, "KeyDown_MoveCaret",
                        MoveArgs(D, (Shift & kmShift) != 0), H, Hl});
    }
    // A caret move of layout mode, with and without Shift.
    void LayoutMove(uint16_t Key, int32_t Shift, TVek4MoveDirection D) {
        // Both rows use khYes, so a refused caret move in layout mode does not fall through to
        // later rows. MoveWithShift keeps the default khResult and does let a refused move go on.
        Move(ksMode, emLayout, Key, Shift, D, khYes);
        Move(ksMode, emLayout, Key, Shift | kmShift, D, khYes);
    }
    // Expects a modifier set without Shift and adds the shifted twin itself: kmCtrl gives one row
    // for Ctrl, which moves, and one for Ctrl+Shift, which extends.
    void MoveWithShift(TVek4KeyStep Step, TVek4EditMode M, uint16_t Key, int32_t Shift,
                       TVek4MoveDirection D) {
        Move(Step, M, Key, Shift, D);
        Move(Step, M, Key, Shift | kmShift, D);
    }
};

// Arrows on a highlighted line of the attachments section in extend mode: the action by modifier set, in
// the order Left, Up, Right, Down; the second action is a line symbol's length step.
struct TArrowRow {
    int32_t Shift;
    // The position in each array is the index into ArrowKeys. Empty braces zero the four
    // LineAction values, and MakeRows adds a line-symbol row only where the value differs from
    // aticaNone, so this depends on aticaNone being the enumerator with the value zero.
    TVek4InlineChangeAction Action[4], LineAction[4];
};
// Modifier sets without an entry, such as Ctrl+Alt, are left to the kmAny rows that MakeRows adds
// after these. LayoutArrowRows copies the first two entries by index, so the plain and the Shift
// entry must stay in front.
const TArrowRow ExtendArrowRows[] = {
    {kmNone, {aticaMoveLeft_Small, aticaMoveUp_Small, aticaMoveRight_Small, aticaMoveDown_Small}, {}},
    {kmShift, {aticaMoveLeft_Large, aticaMoveUp_Large, aticaMoveRight_Large, aticaMoveDown_Large}, {}},
    {kmCtrl,
     {aticaSizeX_Narrow_Small, aticaSizeY_Narrow_Small, aticaSizeX_Enlarge_Small, aticaSizeY_Enlarge_Small},
     {aticaLength_Horz_Narrow_Small, aticaLength_Vert_Narrow_Small, aticaLength_Horz_Enlarge_Small,
      aticaLength_Vert_Enlarge_Small}},
    {kmCtrlShift,
     {aticaSizeX_Narrow_Large, aticaSizeY_Narrow_Large, aticaSizeX_Enlarge_Large, aticaSizeY_Enlarge_Large},
     {aticaLength_Horz_Narrow_Large, aticaLength_Vert_Narrow_Large, aticaLength_Horz_Enlarge_Large,
      aticaLength_Vert_Enlarge_Large}},
    {kmAlt,
     {aticaRotate_CounterClockwise_Small, aticaSizeXY_Enlarge_Small, aticaRotate_Clockwise_Small,
      aticaSizeXY_Narrow_Small},
     {}},
    {kmShiftAlt,
     {aticaRotate_CounterClockwise_Large, aticaSizeXY_Enlarge_Large, aticaRotate_Clockwise_Large,
      aticaSizeXY_Narrow_Large},
     {}},
};
// The same in layout mode, where Alt mirrors and turns the other way.
const TArrowRow LayoutArrowRows[] = {
    ExtendArrowRows[0],
    ExtendArrowRows[1],
    {kmAlt,
     {aticaMirror, aticaSizeXY_Enlarge_Small, aticaRotate_Clockwise_Large, aticaSizeXY_Narrow_Small},
     {}},
    {kmShiftAlt, {aticaNone, aticaSizeXY_Enlarge_Large, aticaNone, aticaSizeXY_Narrow_Large}, {}},
    {kmCtrl,
     {aticaSizeX_Narrow_Small, aticaSizeY_Narrow_Small, aticaSizeX_Enlarge_Small, aticaSizeY_Enlarge_Small},
     {}},
    {kmCtrlShift,
     {aticaSizeX_Narrow_Large, aticaSizeY_Narrow_Large, aticaSizeX_Enlarge_Large, aticaSizeY_Enlarge_Large},
     {}},
};
// Must keep the order of the Action columns. With k = 1 the key is Up, and the Ctrl entry gives
// aticaSizeY_Narrow_Small; swapping two keys here would swap their actions in extend and layout
// mode alike.
const uint16_t ArrowKeys[4] = {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN};

// A highlighted lyric syllable in extend mode. -1: the moves' own default count.
void AddLyricRows(TRows &R) {
    // Left at hlLyric on return. MakeRows sets Hl again for the group that follows, and new rows
    // placed between the two would apply to lyrics alone.
    R.Hl = hlLyric;
    // Plain Space in extend mode is first offered to Operation_SetHighlightToNextNote, whose row
    // stands earlier with hlAny and khResult. This row gets the key when that command returns
    // false or is not filled.
    R.Mode(emExtend, VK_SPACE, kmNone, "Operation_MoveLyrics", IntsAndFlags(-1, false));
    // Keys with Shift alone reach the lyric rows late: the any-key Shift row that stores a
    // favourite is asked before them, and it keeps the key whenever its command returns true.
    R.Mode(emExtend, VK_SPACE, kmShift, "Operation_MoveLyrics", IntsAndFlags(-1, true));
    R.Mode(emExtend, VK_BACK, kmNone, "Operation_MoveLyrics", IntsAndFlags(-1, true));
    const std::pair<uint16_t, TVek4MoveDirection> Selects[] = {{VK_LEFT, mdLeft},      {VK_RIGHT, mdRight},
                                                               {VK_UP, mdUp},          {VK_DOWN, mdDown},
                                                               {VK_HOME, mdLineStart}, {VK_END, mdLineEnd}};
    for (const auto &[Key, D] : Selects)
        R.Mode(emExtend, Key, kmNone, "Operation_SelectLyricForEdit", CommandArgs_I(D), khResult);
    R.Mode(emExtend, VK_LEFT, kmShift, "Operation_MergeLyric_Highlight");
    // A row without a command swallows its key. RunRows returns true at it and runs nothing, so
    // Shift+Right, like Alt+Left below, has no effect on a lyric and does not reach the rows after
    // it.
    R.Mode(emExtend, VK_RIGHT, kmShift, nullptr);
    R.Mode(emExtend, VK_LEFT, kmAlt, nullptr);
    R.Mode(emExtend, VK_RIGHT, kmAlt, "Operation_BreakHighlightLyricVerse", CommandArgs_B(false));
    for (const uint16_t Key : {VK_UP, VK_DOWN}) {
        // Up gives the negative sign because negative offsets go up. Alt+Up passes 0.5 * -1 =
        // -0.5, and adding Shift makes it the fine step, 0.1 * -1 = -0.1. The Ctrl pair below
        // scales in the same way.
        const float Sign = Key == VK_UP ? -1 : 1;
        R.Mode(emExtend, Key, kmAlt,
               "Operation_MoveAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_Highlight",
               CommandArgs_F(0.5f * Sign));
        R.Mode(emExtend, Key, kmShiftAlt,
               "Operation_MoveAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_Highlight",
               CommandArgs_F(0.1f * Sign));
        R.Mode(emExtend, Key, kmCtrl, "Operation_AdjustHighlightedLyricVerseVertLocation",
               CommandArgs_F(0.5f * Sign));
        R.Mode(emExtend, Key, kmCtrlShift, "Operation_AdjustHighlightedLyricVerseVertLocation",
               CommandArgs_F(0.1f * Sign));
    }
    // Ctrl+Left passes the same arguments as Backspace and Shift+Space, and Ctrl+Right the same as
    // plain Space, so a change to one should be made to its twins too.
    R.Mode(emExtend, VK_LEFT, kmCtrl, "Operation_MoveLyrics", IntsAndFlags(-1, true));
    R.Mode(emExtend, VK_RIGHT, kmCtrl, "Operation_MoveLyrics", IntsAndFlags(-1, false));
    // The punctuation kinds.
    for (int32_t N = 0; N <= 8; ++N)
        R.Mode(emExtend, uint16_t('0' + N), kmNone, "Operation_Lyric_AddBiaoDian_Highlight",
               CommandArgs_I(N));
    R.Mode(emExtend, 'E', kmCtrl, "Operation_AddAttachBrace_HuaKuoHao_Highlight", CommandArgs_B(false));
    R.Mode(emExtend, 'E', kmCtrlShift, "Operation_AddAttachBrace_HuaKuoHao_Highlight", CommandArgs_B(true));
    R.Mode(emExtend, 'Q', kmNone, "Operation_Lyric_AddPrefix_Highlight");
    R.Mode(emExtend, 'Y', kmCtrl,
           "Operation_MoveAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_ForAuto_Highlight");
    R.Mode(emExtend, F(4), kmNone, "Operation_ReformatLyricsVerseFromPos_Highlight");
    R.Mode(emExtend, F(4), kmShift, nullptr);
    R.Mode(emExtend, F(4), kmCtrlShift, nullptr);
    R.Mode(emExtend, F(8), kmNone, "EditHighlight_LyricVerse");
    R.Mode(emExtend, F(8), kmShift, "EditHighlight_Lyric");
}

// Layout mode with nothing highlighted, after the caret moves. I[0] of the grid command is the line
// lock of the moment; then bMeasure, bDecrease and the last flag.
void AddLayoutRows(TRows &R) {
    // The table is built once, but the line lock can change between two key presses. The 0 in I[0]
    // is therefore a placeholder that RowArgs overwrites through kaKeepWidth each time the row is
    // used. Shift+F5 is stored as {0, 1, 1, 0} and runs as {1, 1, 1, 0} while the lock is on. Mode
    // has no parameter for the fill, so the row is pushed directly.
    const auto Grid = [&R](uint16_t Key, int32_t Shift, bool bMeasure, bool bDecrease) {
        R.Rows.push_back({ksMode, kpScore, int8_t(emLayout), Key, Shift, kwAlways,
                          "Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline",
                          CommandArgs_I(0, bMeasure, bDecrease, 0), khYes, R.Hl, kaKeepWidth});
    };
    R.Mode(emLayout, VK_DELETE, kmNone, "Operation_Delete_LayoutMode", CommandArgs_B(false));
    R.Mode(emLayout, VK_BACK, kmNone, "Operation_RemoveParagraphIndentForEmptyLine_Or_Backapce");
    R.Mode(emLayout, VK_BACK, kmShift, "Operation_AdjustMeasureCount_MakeInto_Caret_NewMethod",
           CommandArgs_B(false));
    R.Mode(emLayout, VK_RETURN, kmNone, "Operation_InsertSymbol_Return");
    R.Mode(emLayout, VK_RETURN, kmShift, "Operation_AdjustMeasureCount_MakeOut_Caret_NewMethod",
           CommandArgs_B(false));
    R.Mode(emLayout, VK_RETURN, kmCtrl, "Operation_InsertPageBreak", CommandArgs_B(false, false));
    R.Mode(emLayout, VK_RETURN, kmAlt, "Operation_EditCurrParagraphAttribute", CommandArgs_I(0));
    Grid(VK_SPACE, kmNone, false, false);
    Grid(VK_SPACE, kmShift, false, true);
    // Alt+Left repeats Shift+Space and Alt+Right repeats plain Space, argument for argument.
    Grid(VK_LEFT, kmAlt, false, true);
    Grid(VK_RIGHT, kmAlt, false, false);
    R.Mode(emLayout, F(2), kmNone, "Operation_AdjustMeasureCount_MakeInto_Caret_NewMethod",
           CommandArgs_B(true));
    R.Mode(emLayout, F(2), kmShift, "Operation_AdjustMeasureCount_MakeOut_Caret_NewMethod",
           CommandArgs_B(true));
    R.Mode(emLayout, F(2), kmAlt, "Operation_MakeIntoSingleLine_Selection", CommandArgs_B(true, true));
    R.Mode(emLayout, F(3), kmNone, "Operation_UnlockAWCoefAndRemoveIndent_SelectedLines");
    R.Mode(emLayout, F(3), kmShift, "Operation_UnlockAWCoef_SelectedLines", CommandArgs_B(false));
    R.Mode(emLayout, F(3), kmAlt, "Operation_UnlockAWCoef_Selection", CommandArgs_B(false));
    R.Mode(emLayout, F(4), kmNone, "Operation_JustifySelectedLines_AdjustAllSymbol",
           CommandArgs_B(true, false));
    R.Mode(emLayout, F(4), kmAlt, "Operation_JustifyCaretLine_AdjustSelectedMeasures",
           CommandArgs_B(true, false));
    R.Mode(emLayout, F(4), kmShift, "Operation_JustifyCaretLine_AdjustLastSymbol", CommandArgs_B(false));
    Grid(F(5), kmNone, true, false);
    Grid(F(5), kmShift, true, true);
    // (bDecrease, and the second flag).
    R.Mode(emLayout, F(6), kmNone, "Operation_AdjustLineWidth_Delta_SelectedLines",
           CommandArgs_B(false, true));
    R.Mode(emLayout, F(6), kmShift, "Operation_AdjustLineWidth_Delta_SelectedLines",
           CommandArgs_B(true, true));
    R.Mode(emLayout, F(7), kmNone, "tbtnModeLayout_Buttons1_AlignLinesAndAddBrace_DropDown");
    // DropdownMenu_BraceClick: 0 indent, brace and align; 1 the same with part names. The menu's item that
    // goes back to one part is the command itself.
    R.Mode(emLayout, F(7), kmAlt, "DropdownMenu_BraceClick", CommandArgs_I(0));
    R.Mode(emLayout, F(7), kmShiftAlt, "Operation_System_RestoreToSinglePart_SelectedLines",
           CommandArgs_B(true, true));
    R.Mode(emLayout, F(7), kmCtrlAlt, "DropdownMenu_BraceClick", CommandArgs_I(1));
    R.Mode(emLayout, F(8), kmNone, "Operation_ScatterBarlines_KeepWidth_SelectedLines");
    R.Mode(emLayout, F(8), kmAlt, "tbtnModeLayout_Buttons2_KeepWidth_Toggle");
    R.Mode(emLayout, 'Y', kmCtrl, "Operation_DeleteReturnOfCaretLine");
    R.Mode(emLayout, 'D', kmCtrl, "Operation_ReformatSystemLine_Selection", CommandArgs_B(false));
    R.Mode(emLayout, 'D', kmCtrlShift, "Operation_ReformatSystemLine_Selection", CommandArgs_B(true));
    for (const uint16_t Key : {kLeftBracket, kRightBracket}) {
        // The left bracket passes true and the right bracket false in each row of this loop, so
        // both directions of a pair stay in step. Ctrl+[ calls Operation_ZoomFontSize_Note with
        // true, Ctrl+] with false.
        const bool bNarrow = Key == kLeftBracket;
        R.Mode(emLayout, Key, kmAlt, "Operation_QuickAdjustHorzSpacing", CommandArgs_B(bNarrow, true));
        R.Mode(emLayout, Key, kmCtrlShiftAlt, "Operation_QuickAdjustHorzSpacing",
               CommandArgs_B(bNarrow, false));
        R.Mode(emLayout, Key, kmShiftAlt, "Operation_QuickAdjustVertSpacing", CommandArgs_B(bNarrow));
        R.Mode(emLayout, Key, kmShift, "Operation_AdjustParagraphGap", CommandArgs_B(bNarrow, true));
        R.Mode(emLayout, Key, kmCtrl, "Operation_ZoomFontSize_Note", CommandArgs_B(bNarrow));
        R.Mode(emLayout, Key, kmCtrlAlt, "Operation_ZoomFontSize_TitleBlock", CommandArgs_B(bNarrow));
        R.Mode(emLayout, Key, kmCtrlShift, "Operation_ZoomFontSize_Lyric", CommandArgs_B(bNarrow));
    }
}

// Layout mode with a line of the attachments section highlighted: arrows only, each kind through its own
// in-place command; a modifier set without an action nudges by nothing.
void AddLayoutInlineEditRows(TRows &R) {
    // Each kind yields 6 modifier sets times 4 arrows plus 4 fallback rows, 28 in all, so the
    // eight kinds add 224 rows. The kind is checked through the row's highlight condition, which
    // is why the same arrow can appear once per kind.
    const std::pair<TVek4KeyHighlight, const char *> Kinds[] = {
        {hlAttachText, "Operation_InlineEditAttachText"},
        {hlAttachFangZi, "Operation_InlineEditAttachFangZi"},
        {hlAttachArc, "Operation_InlineEditAttachArc"},
        {hlAttachDynamic, "Operation_InlineEditAttachDynamic"},
        {hlAttachOften, "Operation_InlineEditAttachOften"},
        {hlAttachExtend, "Operation_InlineEditAttachExtend"},
        {hlAttachBranch, "Operation_InlineEditAttachBranch"},
        {hlAttachBrace, "Operation_InlineEditAttachBrace"}};
    for (const auto &[Hl, Id] : Kinds) {
        R.Hl = Hl;
        for (const TArrowRow &A : LayoutArrowRows)
            for (int32_t k = 0; k < 4; ++k)
                R.Mode(emLayout, ArrowKeys[k], A.Shift, Id, CommandArgs_I(A.Action[k]));
        // These must come after the exact modifier sets. kmAny matches whatever modifiers are
        // held, so placed first it would take Ctrl+Left with aticaNone before the resizing row was
        // seen.
        for (const uint16_t Key : ArrowKeys)
            R.Mode(emLayout, Key, kmAny, Id, CommandArgs_I(aticaNone));
    }
    // The rows added next by MakeRows include caret moves that copy Hl, so the last kind of the
    // list must not be left in it.
    R.Hl = hlAny;
}

// In-place editing of a temporary voice. A note row inserts a quarter note without accidental at the
// in-place cursor: (digit, octave, accidental, duration) as note entry passes them; digit 8 is a rhythm
// note, 0 a rest. The spacing rows pass their first two flags as B[0], B[1] (the third, calculation only,
// is False in every row: I[0] 0); the transposition rows the step in I[0] and their two flags as B.
void AddWithinSymbolEditRows(TRows &R) {
    // KeyRow_AnyMode makes the rows independent of the edit mode: in-place editing has its own
    // step, and FormKeyDown enters it before it looks at the mode. Handled is khYes throughout, so
    // a command's result does not matter here.
    const auto W = [&R](uint16_t Key, int32_t Shift, const char *Id, TVek4CommandArgs Args = NoArgs) {
        R.Rows.push_back(
            {ksWithinSymbolEdit, kpScore, KeyRow_AnyMode, Key, Shift, kwAlways, Id, Args, khYes});
    };
    const auto Spacing = [](bool B0, bool B1) { return CommandArgs_B(B0, B1); };
    // Takes the flags as integers so that the table below can list them as plain 1 and 0.
    // Transpose(-1, 1, 1) becomes I[0] = -1 with B = {true, true}.
    const auto Transpose = [](int32_t AStep, int32_t B0, int32_t B1) {
        TVek4CommandArgs A = CommandArgs_I(AStep);
        A.B = {B0 != 0, B1 != 0};
        return A;
    };
    // The accidental is fixed at 0 and the duration at a quarter. Both are changed afterwards by
    // the toggle rows, not chosen while the note is entered.
    const auto Note = [&W](uint16_t Key, int32_t Shift, int32_t Digit, int32_t Octave) {
        W(Key, Shift, "AttachBranch_InsertSymbol_PureNote", CommandArgs_I(Digit, Octave, 0, sd4th));
    };
    W(VK_BACK, kmNone, "AttachBranch_DeleteBasicSymbol", CommandArgs_B(true));
    W(VK_DELETE, kmNone, "AttachBranch_DeleteBasicSymbol", CommandArgs_B(false));
    W(VK_TAB, kmAny, "WithinSymbolEdit_PopupDurationMenu", CommandArgs_B(false));
    W(VK_RETURN, kmNone, "WithinSymbolEdit_Disable");
    W(VK_ESCAPE, kmNone, "WithinSymbolEdit_Disable");
    W(VK_SPACE, kmNone, "AttachBranch_AdjustSymbolSpacing", Spacing(false, false));
    W(VK_SPACE, kmShift, "AttachBranch_AdjustSymbolSpacing", Spacing(true, false));
    W(VK_HOME, kmNone, "AttachBranch_MovePos_Home");
    W(VK_END, kmNone, "AttachBranch_MovePos_End");
    W(VK_LEFT, kmNone, "AttachBranch_MovePos_Prev");
    W(VK_RIGHT, kmNone, "AttachBranch_MovePos_Next");
    W(VK_LEFT, kmCtrl, "AttachBranch_ToggleDuration", CommandArgs_B(true, false));
    W(VK_RIGHT, kmCtrl, "AttachBranch_ToggleDuration", CommandArgs_B(false, false));
    W(VK_LEFT, kmAlt, "AttachBranch_AdjustSymbolSpacing", Spacing(true, true));
    W(VK_RIGHT, kmAlt, "AttachBranch_AdjustSymbolSpacing", Spacing(false, true));
    // Step +1 or -1 and the two flags of the transposition, Ctrl+Shift as no modifier.
    const std::pair<int32_t, std::pair<int32_t, int32_t>> Transposes[] = {
        {kmNone, {1, 0}}, {kmShift, {1, 1}}, {kmCtrl, {0, 0}}, {kmCtrlShift, {1, 0}}};
    // Each modifier set gives an upward and a downward row with equal flags. Shift+Down, for
    // example, runs AttachBranch_Transpose with step -1 and both flags true.
    for (const auto &[Shift, Flags] : Transposes) {
        W(VK_UP, Shift, "AttachBranch_Transpose", Transpose(1, Flags.first, Flags.second));
        W(VK_DOWN, Shift, "AttachBranch_Transpose", Transpose(-1, Flags.first, Flags.second));
    }
    Note('0', kmNone, 0, 0);
    Note('K', kmNone, 0, 0);
    W('0', kmShift, "AttachBranch_InsertSymbol_AccompMarker", CommandArgs_B(true));
    W('K', kmShift, "AttachBranch_InsertSymbol_AccompMarker", CommandArgs_B(true));
    W('9', kmShift, "AttachBranch_InsertSymbol_AccompMarker", CommandArgs_B(false));
    W('3', kmShift, "AttachBranch_ToggleAccidental");
    Note('8', kmNone, 8, 0);
    // Letter and digit key codes equal their ASCII characters, so a string index yields the key.
    // For d = 3 the keys are 3 and D in octave 0, E in octave 1 and C in octave -1. The letter
    // strings must keep seven characters in keyboard order, because the position is the note's
    // digit.
    for (int32_t d = 1; d <= 7; ++d) {
        Note(uint16_t('0' + d), kmNone, d, 0);
        Note(uint16_t("ASDFGHJ"[d - 1]), kmNone, d, 0);
        Note(uint16_t("QWERTYU"[d - 1]), kmNone, d, 1);
        Note(uint16_t("ZXCVBNM"[d - 1]), kmNone, d, -1);
    }
    // X alone is note 2 an octave lower (above); with any modifier it is a rhythm note.
    Note('X', kmAny, 8, 0);
    W('H', kmCtrl, "AttachBranch_ToggleHideLevel", CommandArgs_B(false, false));
    // The cast gives both entries the type of kMinus. A braced list in a range-based for needs a
    // single element type and would not compile with a char beside a uint16_t.
    for (const uint16_t Key : {uint16_t('L'), kMinus}) {
        W(Key, kmNone, "AttachBranch_ToggleRightline");
        W(Key, kmShift, "AttachBranch_ToggleUnderline");
    }
    W(kSlash, kmNone, "AttachBranch_ToggleUnderline");
    W(kPeriod, kmNone, "AttachBranch_ToggleRightDot");
    W(kSemicolon, kmAny, "AttachBranch_InsertSymbol_Barline");
    W(kBackslash, kmAny, "AttachBranch_InsertSymbol_Barline");
    W(kGrave, kmNone, "AttachBranch_ChangeOctave", CommandArgs_B(false));
    W(kGrave, kmShift, "AttachBranch_ChangeOctave", CommandArgs_B(true));
    W(F(4), kmNone, "AttachBranch_AddOrExtendArc");
    W(F(7), kmNone, "AttachBranch_ToggleArticulation", CommandArgs_B(false, false));
}

// Rows of different steps may stand in any order among themselves, because a search looks at one
// step at a time. Within a step, moving a row changes which command wins. Special cases therefore
// go before general ones: exact modifiers before kmAny, narrow highlight conditions before wider
// ones.
std::vector<TrecVek4KeyRow> MakeRows() {
    TRows R;

    // ---- G1 and Ctrl+Tab: the score-text page
    R.G1(F(1), kmNone, "Operation_ToggleABCSynHighlight", NoArgs, khYes);
    // Only while the text is plainly editable: the command refuses on coloured text.
    R.G1(kSlash, kmCtrl, "ToggleDoubleSlashAtSelectedLines", NoArgs, khResult);
    // kpBoth is needed because the same key has to lead back as well: on the text page the global
    // step is the sole step FormKeyDown runs.
    R.Rows.push_back({ksGlobal, kpBoth, KeyRow_AnyMode, VK_TAB, kmCtrl, kwAlways,
                      "PageControlWorkArea_SwitchPage", NoArgs, khYes});

    // ---- G2: the score page, every mode
    R.G2(VK_ESCAPE, kmAny, "ContinuePastesMode_Off", NoArgs, khNo);
    // khNo runs the command and leaves the key unhandled, so one press of Esc passes through both
    // of these rows and on to the rows of the edit mode. During in-place editing Esc runs
    // WithinSymbolEdit_Disable instead and does not get here.
    R.G2(VK_ESCAPE, kmAny, "PreviewNotesOff", CommandArgs_B(false), khNo);
    R.G2('S', kmCtrl, "Operation_SaveFile");
    R.G2('Z', kmCtrl, "Operation_Undo");
    R.G2('Z', kmCtrlShift, "Operation_Redo");
    R.G2(F(1), kmNone, "Operation_ToggleEditMode_StandardAndExtend");
    R.G2(F(1), kmShift, "Operation_ToggleEditMode");
    // Belonging to the global step, Ctrl+F1 to Ctrl+F4 are tried before the rows of the current
    // mode. A mode row for one of these keys would be reached only while Operation_SetEditMode is
    // not filled.
    R.G2(F(1), kmCtrl, "Operation_SetEditMode", CommandArgs_I(emStandard));
    R.G2(F(2), kmCtrl, "Operation_SetEditMode", CommandArgs_I(emExtend));
    R.G2(F(3), kmCtrl, "Operation_SetEditMode", CommandArgs_I(emPage));
    R.G2(F(4), kmCtrl, "Operation_SetEditMode", CommandArgs_I(emLayout));
    R.G2(F(9), kmNone, "Operation_ToggleAuxInfoVisible_NoneOrDefault");
    R.G2(F(9), kmCtrl, "Operation_Play");
    R.G2(F(10), kmNone, "Operation_ToggleParagraphJustifyHorz_All");
    R.G2(F(10), kmShift, "Operation_ToggleParagraphJustifyHorz_Selection");
    // With khNo the key goes on to the mode's rows after the command has run. A plain F11 row
    // added to a mode runs in addition to this one, not in its place.
    R.G2(F(11), kmNone, "Operation_EditTitleBlock", CommandArgs_I(-1), khNo);
    R.G2(F(11), kmShift, "Operation_AddTitleBlockAsPageSymbol", NoArgs, khNo);
    R.G2(F(12), kmNone, "Operation_ToggleFloatTool");
    R.G2(kEquals, kmCtrl, "Operation_Zoom", CommandArgs_B(false));
    R.G2(kMinus, kmCtrl, "Operation_Zoom", CommandArgs_B(true));

    // ---- Every mode of the score page
    R.Rows.push_back({ksScorePage, kpScore, KeyRow_AnyMode, F(12), kmCtrlShift, kwAlways,
                      "HighlightedMode_Toggle", NoArgs, khYes});

    // ---- Extend mode. The common keys, then (nothing or a symbol of the voice highlighted) the keys of
    // the voice, then by the highlighted symbol's kind; the first row that takes the key ends the search.
    R.Mode(emExtend, VK_SPACE, kmNone, "Operation_SetHighlightToNextNote", NoArgs, khResult);
    R.Mode(emExtend, 'R', kmCtrl, "Operation_FavoriteKey_AddItem_FromHighlight", NoArgs, khResult);
    R.Mode(emExtend, 'R', kmAlt, "ContinuePastesMode_On", NoArgs, khResult);
    R.Mode(emExtend, VK_DELETE, kmNone, "Operation_Delete_ExtendMode", NoArgs, khResult);
    R.Mode(emExtend, VK_TAB, kmNone, "Operation_ToggleHighlight_ExtendMode", CommandArgs_B(false));
    R.Mode(emExtend, F(4), kmCtrlShift, "Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse");
    // Shift with a favourite's key stores the highlighted attachment into that slot.
    R.Rows.push_back({ksMode, kpScore, int8_t(emExtend), KeyRow_AnyKey, kmShift, kwAlways,
                      "Operation_FavoriteKey_CopyAttachmentsSymbol_Highlight_FromKeyCode", NoArgs, khResult,
                      hlAny, kaKey});

    // The group also applies when nothing is highlighted, or when there is no buffer at all.
    // Commands in it cannot assume a highlighted symbol.
    R.Hl = hlEmptyOrBasic;
    R.Mode(emExtend, VK_LEFT, kmNone, "Operation_MoveHighlight_BasicSymbol", CommandArgs_B(true));
    R.Mode(emExtend, VK_RIGHT, kmNone, "Operation_MoveHighlight_BasicSymbol", CommandArgs_B(false));
    // (bVertical, bToLeftOrUp) and the whole group.
    const struct {
        uint16_t Key;
        bool bVertical, bToLeftOrUp;
    } GroupMoves[] = {
        {VK_LEFT, false, true}, {VK_RIGHT, false, false}, {VK_UP, true, true}, {VK_DOWN, true, false}};
    for (const auto &G : GroupMoves) {
        // I[0] is 1 for all four arrows and the direction lies in the two flags. Ctrl+Shift+Up
        // gives B = {true, true}, Ctrl+Shift+Right gives {false, false}.
        TVek4CommandArgs A = CommandArgs_I(1);
        A.B = {G.bVertical, G.bToLeftOrUp};
        R.Mode(emExtend, G.Key, kmCtrlShift, "Operation_AttachmentsOfSingleBasicSymbol_Move_Highlight", A);
    }
    R.Mode(emExtend, VK_DELETE, kmCtrlShift, "Operation_AttachmentsOfSingleBasicSymbol_Remove_Highlight");
    R.Mode(emExtend, 'C', kmCtrlShift, "Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Copy");
    R.Mode(emExtend, 'X', kmCtrlShift, "Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Cut");
    R.Mode(emExtend, 'V', kmCtrlShift, "Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Paste");
    // The kinds of attached text: 6 a framed text, 5 ..., 0 a plain text, 3 ....
    for (const auto &[Key, Kind] : {std::pair<uint16_t, int32_t>{'D', 6}, {'F', 5}, {'T', 0}, {'W', 3}})
        R.Mode(emExtend, Key, kmCtrl, "Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple",
               CommandArgs_I(Kind));
    R.Mode(emExtend, 'E', kmCtrl, "Operation_AddAttachBrace_CaretOrHighlight_WithDialog");
    R.Mode(emExtend, 'H', kmCtrl, "Operation_ToggleHideLevel_Highlight");
    R.Mode(emExtend, 'J', kmCtrl, "Operation_AddTempoChange_CaretOrHighlight_WithDialog");
    R.Mode(emExtend, 'K', kmCtrl, "Operation_AddKeyChange_CaretOrHighlight_WithDialog");
    R.Mode(emExtend, 'L', kmCtrl, "Operation_AddGeneralLineStyle_CaretOrHightOrSelection_WithDialog");
    R.Mode(emExtend, 'M', kmCtrl, "Operation_HideAndAddExtendSymbol_Highlight_WithDialog");
    R.Mode(emExtend, 'M', kmCtrlShift, "Operation_HideAndAddAttachText_Highlight_WithDialog");
    R.Mode(emExtend, 'Q', kmCtrl, "Operation_AddAttachExtend_CaretOrHighlight_WithDialog_Simple",
           CommandArgs_I(8));
    R.Mode(emExtend, 'Y', kmCtrl, "Operation_HideAndConvertToAttachBranch_Highlight");
    R.Mode(emExtend, F(4), kmNone, "Operation_AddOrRemoveArc_Forward", CommandArgs_B(false, false));
    // The modifiers pick the side in the same way for arcs here and for the F6 rows below: Alt is
    // lscsLeft, Shift+Alt is lscsRight and Ctrl+Alt is lscsFull. Standard mode's F4 and F6 rows
    // follow the same scheme.
    R.Mode(emExtend, F(4), kmAlt, "Operation_AddAttachArc_Highlight", CommandArgs_I(lscsLeft));
    R.Mode(emExtend, F(4), kmShiftAlt, "Operation_AddAttachArc_Highlight", CommandArgs_I(lscsRight));
    R.Mode(emExtend, F(4), kmCtrlAlt, "Operation_AddAttachArc_Highlight", CommandArgs_I(lscsFull));
    R.Mode(emExtend, F(5), kmNone, "Operation_AddAttachText_CaretOrHighlight_WithDialog");
    R.Mode(emExtend, F(5), kmShift, "Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple",
           CommandArgs_I(0));
    R.Mode(emExtend, F(6), kmShift, "Operation_AddAttachFangZi_New_FromHighlight_Auto",
           IntsAndFlags(lscsFull, true));
    R.Mode(emExtend, F(6), kmCtrlAlt, "Operation_AddAttachFangZi_New_FromHighlight_Auto",
           IntsAndFlags(lscsFull, true));
    R.Mode(emExtend, F(6), kmAlt, "Operation_AddAttachFangZi_New_FromHighlight_Auto",
           IntsAndFlags(lscsLeft, true));
    R.Mode(emExtend, F(6), kmShiftAlt, "Operation_AddAttachFangZi_New_FromHighlight_Auto",
           IntsAndFlags(lscsRight, true));
    R.Mode(emExtend, F(7), kmNone, "Operation_AddAttachExtend_CaretOrHighlight_WithDialog", NoArgs, khNo);

    // By the kind of the highlighted symbol of the voice.
    R.Hl = hlText;
    // With khResult an editor that does not open leaves the key to the rows after it. The
    // following groups bind Enter again under their own highlight conditions.
    R.Mode(emExtend, VK_RETURN, kmNone, "EditHighlight_Text", NoArgs, khResult);
    R.Hl = hlNote;
    R.Mode(emExtend, VK_RETURN, kmNone, "EditHighlight_Note", NoArgs, khResult);
    R.Mode(emExtend, 'B', kmCtrl, "Operation_AddHorzWaveline_Highlight");
    R.Mode(emExtend, 'G', kmCtrlShift, "Operation_ConvertHighlightNoteToDrum_CoreFont_WithDialog");
    R.Mode(emExtend, 'H', kmCtrlAlt, "Operation_AddGuZhengSymbol_Highlight_WithDialog");
    R.Mode(emExtend, 'I', kmCtrl, "Operation_AddVertLine_Highlight");
    R.Mode(emExtend, 'P', kmCtrl, "Operation_AddVertWaveline_Highlight");
    R.Mode(emExtend, F(8), kmNone, "Operation_AddLyricVerse_CaretOrHighlight_WithDialog");
    R.Hl = hlBarline;
    R.Mode(emExtend, VK_RETURN, kmNone, "EditHighlight_Barline");
    R.Mode(emExtend, 'I', kmCtrl, "Operation_AddVertLine_Highlight");
    R.Mode(emExtend, kBackslash, kmNone, nullptr);
    R.Hl = hlAccompMarker;
    R.Mode(emExtend, VK_RETURN, kmNone, "EditHighlight_AccompMarker", NoArgs, khResult);
    R.Hl = hlReturn;
    R.Mode(emExtend, VK_RETURN, kmNone, "EditHighlight_Return", NoArgs, khResult);

    // An attached symbol: Enter opens its editor.
    R.Hl = hlAttach;
    R.Mode(emExtend, VK_RETURN, kmNone, "Operation_EditAttachments_Highlight");
    // Arrows on a line of the attachments section: the action by modifier set, in the order Left, Up,
    // Right, Down; a line symbol takes Ctrl's size steps as length steps. Other modifier sets nudge by
    // nothing, and take the key all the same.
    for (const TArrowRow &A : ExtendArrowRows)
        for (int32_t k = 0; k < 4; ++k) {
            // A line symbol also satisfies hlAttachments, so its own row has to be added first.
            // Ctrl+Left on a line symbol then runs the length step aticaLength_Horz_Narrow_Small,
            // while another attached symbol skips that row and gets aticaSizeX_Narrow_Small from
            // the next one.
            if (A.LineAction[k] != aticaNone) {
                R.Hl = hlAttachmentsLine;
                R.Mode(emExtend, ArrowKeys[k], A.Shift, "Operation_ResizeLineSymbol_Highlight",
                       CommandArgs_I(A.LineAction[k]));
            }
            R.Hl = hlAttachments;
            R.Mode(emExtend, ArrowKeys[k], A.Shift, "Operation_InlineEditAttachments_Highlight",
                   CommandArgs_I(A.Action[k]));
        }
    // Hl is still hlAttachments from the loop above, which these rows depend on. They follow the
    // exact modifier sets because kmAny would otherwise hide all of them.
    for (const uint16_t Key : ArrowKeys)
        R.Mode(emExtend, Key, kmAny, "Operation_InlineEditAttachments_Highlight", CommandArgs_I(aticaNone));
    // The key doubles as a large vertical step: alone it does the same as Shift+Up, and with Shift
    // the same as Shift+Down. The empty kmAny row after the pair swallows its other modifier sets.
    R.Mode(emExtend, kGrave, kmNone, "Operation_InlineEditAttachments_Highlight",
           CommandArgs_I(aticaMoveUp_Large));
    R.Mode(emExtend, kGrave, kmShift, "Operation_InlineEditAttachments_Highlight",
           CommandArgs_I(aticaMoveDown_Large));
    R.Mode(emExtend, kGrave, kmAny, nullptr);

    // Other kinds. A slur or tie on the notes: up and down in thousandths of the offset coefficient.
    R.Hl = hlArc;
    // The step is an integer count of thousandths, so -100 moves the coefficient by -0.1. kmAny
    // gives the same step whatever modifiers are held.
    R.Mode(emExtend, VK_UP, kmAny, "Operation_AdjustArcVertOffsetCoef_Highlight", CommandArgs_I(-100));
    R.Mode(emExtend, VK_DOWN, kmAny, "Operation_AdjustArcVertOffsetCoef_Highlight", CommandArgs_I(100));
    R.Mode(emExtend, VK_LEFT, kmAny, nullptr);
    R.Mode(emExtend, VK_RIGHT, kmAny, nullptr);
    for (int32_t N = 0; N <= 9; ++N)
        R.Mode(emExtend, uint16_t('0' + N), kmNone, "Operation_SetArcTuplet_Highlight", CommandArgs_I(N));
    R.Hl = hlFangZi;
    // Here the offset is passed as a float in F[0], not as thousandths in I[0] like the arc rows
    // above, so the two groups cannot share arguments.
    R.Mode(emExtend, VK_UP, kmAny, "Operation_AdjustFangZiExtraYOffset_Highlight", CommandArgs_F(-0.1f));
    R.Mode(emExtend, VK_DOWN, kmAny, "Operation_AdjustFangZiExtraYOffset_Highlight", CommandArgs_F(0.1f));
    R.Hl = hlAttachArc;
    for (int32_t N = 0; N <= 9; ++N)
        R.Mode(emExtend, uint16_t('0' + N), kmNone, "Operation_SetAttachArcTuplet_Highlight",
               CommandArgs_I(N));
    AddLyricRows(R);
    // PageUp and PageDown step the value of an extension sign or an attached text, by its kind; the kinds
    // that are plain texts as well come before the plain text.
    const struct {
        TVek4KeyHighlight Hl;
        const char *Id;
    } Steps[] = {{hlAttachExtend, "Operation_EditAttachExtend_ChangeFirstChar"},
                 {hlBarNumber, "Operation_ChangeAttachText_BarNumber_Highlight"},
                 {hlPureNote, "Operation_ChangeAttachText_PureNote_Highlight"},
                 {hlChordSingleNote, "Operation_ChangeAttachText_Chord_SingleNote_Highlight"},
                 {hlChordName, "Operation_ChangeAttachText_ChordName_Highlight"},
                 {hlNoteWithCircle, "Operation_ChangeAttachText_NoteWithCircle_Highlight"},
                 {hlPartName, "Operation_TogglePartName_Highlight"},
                 {hlNormalText, "Operation_ChangeAttachText_NormalText_ChangeFirstChar"}};
    for (const auto &S : Steps) {
        R.Hl = S.Hl;
        // PageUp passes true in B[0] and PageDown false, for each of the listed commands. A kind
        // added to the list needs a command that reads its direction from there.
        R.Mode(emExtend, VK_PRIOR, kmNone, S.Id, CommandArgs_B(true, false));
        R.Mode(emExtend, VK_NEXT, kmNone, S.Id, CommandArgs_B(false, false));
    }
    R.Hl = hlAttachBrace;
    R.Mode(emExtend, 'A', kmNone, "Operation_System_UpdateLengthAndPos_ForBrace_Highlight");
    R.Mode(emExtend, 'B', kmNone, "Operaiton_AddSolidlineToBarline_FromBrace_Highlight",
           CommandArgs_B(false));
    R.Mode(emExtend, 'C', kmNone, "Operation_System_AddRepeatDotsToBrace_Highlight");
    R.Mode(emExtend, 'D', kmNone, "Operation_System_RemoveSolidLinesAndRepeatDots_Highlight");
    R.Mode(emExtend, 'E', kmNone, "Operation_System_AddExtraLineToBrace_Highlight", CommandArgs_I(1));
    R.Mode(emExtend, 'F', kmNone, "Operation_System_AddExtraLineToBrace_Highlight", CommandArgs_I(2));
    R.Mode(emExtend, 'G', kmNone, "Operation_System_AddExtraLineToBrace_Highlight", CommandArgs_I(0));
    R.Mode(emExtend, 'H', kmNone, "Operation_System_AddGroupedBraces_Highlight");
    R.Mode(emExtend, 'I', kmNone, "Operation_System_AddVertLineToBrace_Highlight");
    R.Hl = hlAttachBranch;
    R.Mode(emExtend, VK_RETURN, kmNone, nullptr);
    R.Mode(emExtend, VK_RETURN, kmShift, nullptr);
    R.Mode(emExtend, 'D', kmCtrl, "Operation_CheckAttachBranch_Highlight");
    R.Mode(emExtend, 'Q', kmCtrl, "Operation_CopyAttachBranchToInternalClipboard_Highlight");
    R.Mode(emExtend, 'Y', kmCtrl, "Operation_ConvertAttachBranchToMelodyOfSecondVerse_Highlight");
    // Page mode's first rows must apply whatever is highlighted. Without this they would inherit
    // hlAttachBranch from the group above.
    R.Hl = hlAny;

    // ---- Page mode
    R.Mode(emPage, VK_TAB, kmNone, "Operation_ToggleHighlight_PageMode");
    R.Mode(emPage, F(5), kmNone, "Operation_AddMemo_WithDialog");
    R.Mode(emPage, F(11), kmNone, "Operation_AddTitleBlockAsPageSymbol");
    R.Hl = hlPage;
    R.Mode(emPage, VK_DELETE, kmNone, "Operation_Delete_PageMode");
    // Arrows nudge the highlighted page symbol: Shift by the large step, other modifier sets not at all.
    for (int32_t Shift = kmNone; Shift <= kmCtrlShiftAlt; ++Shift) {
        // The argument depends on the modifier set, so each set gets its own row in place of one
        // kmAny row. Left sends aticaMoveLeft_Small, Shift+Left aticaMoveLeft_Large and Ctrl+Left
        // aticaNone. The loop counts from kmNone to kmCtrlShiftAlt and needs the sets to be
        // consecutive numbers.
        const auto Nudge = [Shift](TVek4InlineChangeAction ASmall, TVek4InlineChangeAction ALarge) {
            return CommandArgs_I(Shift == kmNone ? ASmall : Shift == kmShift ? ALarge : aticaNone);
        };
        R.Mode(emPage, VK_LEFT, Shift, "Operation_InlineEditPageSymbol",
               Nudge(aticaMoveLeft_Small, aticaMoveLeft_Large), khResult);
        R.Mode(emPage, VK_UP, Shift, "Operation_InlineEditPageSymbol",
               Nudge(aticaMoveUp_Small, aticaMoveUp_Large), khResult);
        R.Mode(emPage, VK_RIGHT, Shift, "Operation_InlineEditPageSymbol",
               Nudge(aticaMoveRight_Small, aticaMoveRight_Large), khResult);
        R.Mode(emPage, VK_DOWN, Shift, "Operation_InlineEditPageSymbol",
               Nudge(aticaMoveDown_Small, aticaMoveDown_Large), khResult);
    }
    R.Hl = hlMemo;
    R.Mode(emPage, VK_RETURN, kmNone, "EditHighlight_Memo", NoArgs, khResult);
    R.Hl = hlTitleBlock;
    R.Mode(emPage, VK_RETURN, kmNone, "EditHighlight_TitleBlockAsPageSymbol", NoArgs, khResult);

    // ---- Layout mode with nothing highlighted: caret moves (a move the page model refuses still takes
    // the key; Ctrl moves by measure), then the layout keys.
    R.Hl = hlEmpty;
    // One row per modifier set and not a kmAny row, because Move reads the extend flag from the
    // set it is given. Ctrl+Shift+PageDown extends the selection, Ctrl+PageDown just moves.
    for (const uint16_t Key : {VK_PRIOR, VK_NEXT})
        for (int32_t Shift = kmNone; Shift <= kmCtrlShiftAlt; ++Shift)
            R.Move(ksMode, emLayout, Key, Shift, Key == VK_PRIOR ? mdPrevPage : mdNextPage, khYes);
    R.LayoutMove(VK_END, kmNone, mdLineEnd);
    R.LayoutMove(VK_END, kmCtrl, mdDocEnd);
    R.LayoutMove(VK_HOME, kmNone, mdLineStart);
    R.LayoutMove(VK_HOME, kmCtrl, mdDocStart);
    R.LayoutMove(VK_LEFT, kmNone, mdLeft);
    R.LayoutMove(VK_LEFT, kmCtrl, mdPrevMeasure);
    R.LayoutMove(VK_RIGHT, kmNone, mdRight);
    R.LayoutMove(VK_RIGHT, kmCtrl, mdNextMeasure);
    R.LayoutMove(VK_UP, kmNone, mdUp);
    R.LayoutMove(VK_DOWN, kmNone, mdDown);
    // (bDecrease, with the dialog).
    R.Mode(emLayout, 'M', kmCtrl, "Operation_AdjustParagraphIndent_Grid", CommandArgs_B(false, false));
    R.Mode(emLayout, 'M', kmCtrlShift, "Operation_AdjustParagraphIndent_Grid", CommandArgs_B(true, false));
    R.Mode(emLayout, 'M', kmCtrlAlt, "Operation_RemoveParagraphIndent");
    R.Mode(emLayout, 'M', kmAlt, "Operation_AdjustParagraphIndent_Grid", CommandArgs_B(false, true));
    // Depends on Hl still being hlEmpty from the caret moves above. These rows share Delete,
    // Enter, Alt+arrows and other keys with highlighted symbols, for which they must not match.
    AddLayoutRows(R);
    R.Hl = hlAny;
    AddLayoutInlineEditRows(R);
    AddWithinSymbolEditRows(R);

    // ---- S1: caret moves
    R.Move(ksMoveCaret, emStandard, VK_PRIOR, kmNone, mdPrevPage);
    // The page keys have no Shift row in this step, unlike the other caret moves, so
    // Shift+PageDown is not taken as an extending move here. Move copies Hl, which has to be hlAny
    // at this point for the caret keys to work with any highlight.
    R.Move(ksMoveCaret, emStandard, VK_NEXT, kmNone, mdNextPage);
    R.MoveWithShift(ksMoveCaret, emStandard, VK_END, kmNone, mdLineEnd);
    R.MoveWithShift(ksMoveCaret, emStandard, VK_END, kmCtrl, mdDocEnd);
    R.MoveWithShift(ksMoveCaret, emStandard, VK_HOME, kmNone, mdLineStart);
    R.MoveWithShift(ksMoveCaret, emStandard, VK_HOME, kmCtrl, mdDocStart);
    // Ctrl with an arrow is deliberately absent from this step: the S3 rows use it for durations
    // and transposition, and a caret row here would be found first.
    R.MoveWithShift(ksMoveCaret, emStandard, VK_LEFT, kmNone, mdLeft);
    R.MoveWithShift(ksMoveCaret, emStandard, VK_RIGHT, kmNone, mdRight);
    R.MoveWithShift(ksMoveCaret, emStandard, VK_UP, kmNone, mdUp);
    R.MoveWithShift(ksMoveCaret, emStandard, VK_DOWN, kmNone, mdDown);

    // ---- S2: clipboard and play
    R.S(ksClipboard, 'C', kmCtrl, "Operation_ClipBoard_StandardMode_Copy", NoArgs, khResult);
    R.S(ksClipboard, VK_INSERT, kmCtrl, "Operation_ClipBoard_StandardMode_Copy", NoArgs, khResult);
    R.S(ksClipboard, 'X', kmCtrl, "Operation_ClipBoard_StandardMode_Cut", NoArgs, khResult);
    R.S(ksClipboard, VK_DELETE, kmShift, "Operation_ClipBoard_StandardMode_Cut", NoArgs, khResult);
    R.S(ksClipboard, 'V', kmCtrl, "Operation_ClipBoard_StandardMode_Paste", NoArgs, khResult);
    R.S(ksClipboard, VK_INSERT, kmShift, "Operation_ClipBoard_StandardMode_Paste", NoArgs, khResult);
    R.S(ksClipboard, 'P', kmCtrl, "Operation_Play");

    // ---- S3: note changes, after the note keys
    for (const uint16_t Key : {VK_TAB, VK_CAPITAL, VK_SPACE, VK_NUMLOCK})
        R.S(ksNotes, Key, kmNone, "KeyDown_DVGroupKey", CommandArgs_I(Key));
    // Left passes true in B[0] and Right false, while Shift sets B[1]. Ctrl+Shift+Left therefore
    // runs the command with {true, true}.
    for (const uint16_t Key : {VK_LEFT, VK_RIGHT}) {
        R.S(ksNotes, Key, kmCtrl, "Operation_ChangeNote_ToggleDuration_Caret",
            CommandArgs_B(Key == VK_LEFT, false));
        R.S(ksNotes, Key, kmCtrlShift, "Operation_ChangeNote_ToggleDuration_Caret",
            CommandArgs_B(Key == VK_LEFT, true));
    }
    for (const uint16_t Key : {VK_UP, VK_DOWN}) {
        // The sign of the transposition: Ctrl+Up passes 1, Ctrl+Down -1. Holding Shift as well
        // keeps the offset and sets B[0].
        const int32_t Offset = Key == VK_UP ? 1 : -1;
        R.S(ksNotes, Key, kmCtrl, "Operation_Transpose_CaretOrSelection_WithoutDialog",
            IntsAndFlags(Offset, false));
        R.S(ksNotes, Key, kmCtrlShift, "Operation_Transpose_CaretOrSelection_WithoutDialog",
            IntsAndFlags(Offset, true));
    }
    for (int32_t N = 0; N <= 4; ++N)
        R.S(ksNotes, uint16_t('0' + N), kmAlt, "Operation_SetUnderline_CaretOrSelection", CommandArgs_I(N));
    R.S(ksNotes, '3', kmShift, "Operation_ChangeNote_ToggleAccidental_CaretOrSelection");
    for (const uint16_t Key : {uint16_t('L'), kMinus}) {
        R.S(ksNotes, Key, kmNone, "Operation_ChangeNote_ToggleRightline_CaretOrSelection");
        R.S(ksNotes, Key, kmShift, "Operation_ToggleUnderline_CaretOrSelection", CommandArgs_I(0));
    }
    // The keypad's minus and slash have key codes of their own, so the rows of the main block do
    // not cover them. Unlike those rows they use khResult and give the key up when the command
    // returns false.
    R.S(ksNotes, VK_SUBTRACT, kmNone, "Operation_ChangeNote_ToggleRightline_CaretOrSelection", NoArgs,
        khResult);
    R.S(ksNotes, VK_DIVIDE, kmNone, "Operation_InsertOrToggleBarline_Style", NoArgs, khResult);
    R.S(ksNotes, kPeriod, kmNone, "Operation_ChangeNote_ToggleRightDot_CaretOrSelection");
    R.S(ksNotes, kGrave, kmNone, "Operation_ChangeNote_Octave", CommandArgs_B(false), khResult);
    R.S(ksNotes, kGrave, kmShift, "Operation_ChangeNote_Octave", CommandArgs_B(true), khResult);
    // Runs with khNo, so the search continues and the key counts as unhandled in FormKeyDown's
    // result, although the command has already run.
    R.S(ksNotes, kGrave, kmCtrlAlt, "PCKeyboard_CycleOctaveShift", NoArgs, khNo);
    // kwNoSelection and kwSelection exclude each other, so of the two rows for one key at most one
    // matches and their order does not matter. F2 alone opens the dialog at the caret, and with a
    // selection it converts the selected notes.
    R.S(ksNotes, F(2), kmNone, "Operation_SetPitchesOfLeftGrace_Caret_WithDialog", NoArgs, khYes,
        kwNoSelection);
    R.S(ksNotes, F(2), kmNone, "Operation_ConvertSelectionToLeftGrace", NoArgs, khYes, kwSelection);
    R.S(ksNotes, F(2), kmShift, "Operation_SetPitchesOfRightGrace_Caret_WithDialog", NoArgs, khYes,
        kwNoSelection);
    R.S(ksNotes, F(2), kmShift, "Operation_ConvertSelectionToRightGrace", NoArgs, khYes, kwSelection);
    R.S(ksNotes, F(3), kmNone, "Operation_SetPitchesOfChord_Caret_WithDialog", NoArgs, khYes, kwNoSelection);
    R.S(ksNotes, F(3), kmNone, "Operation_ConvertSelectionToChord", NoArgs, khYes, kwSelection);
    R.S(ksNotes, F(7), kmNone, "Operation_ChangeNote_ToggleArticulation", NoArgs, khYes, kwNoSelection);
    R.S(ksNotes, F(7), kmNone, "tbtnToolBarModeStandard_Buttons_MultiParts_DropDown", NoArgs, khYes,
        kwSelection);
    R.S(ksNotes, F(7), kmAlt, "Operation_AddAttachExtend_CaretOrHighlight_WithDialog", NoArgs, khYes,
        kwNoSelection);
    // DropdownMenu_BraceClick: 0 DropdownMenu_Brace_IndentThenBraceThenAlignLines, 1 the same with part
    // names.
    R.S(ksNotes, F(7), kmAlt, "DropdownMenu_BraceClick", CommandArgs_I(0), khYes, kwSelection);
    R.S(ksNotes, F(7), kmCtrlAlt, "DropdownMenu_BraceClick", CommandArgs_I(1));
    R.S(ksNotes, F(7), kmShiftAlt, "Operation_System_RestoreToSinglePart_SelectedLines",
        CommandArgs_B(true, true));
    R.S(ksNotes, F(8), kmNone, "Operation_AddLyricVerse_CaretOrHighlight_WithDialog");
    R.S(ksNotes, F(8), kmShift, "Operation_ChangeToToDrum_CaretOrSelection");
    R.S(ksNotes, F(8), kmAlt, "SelectLyricLockMode_WithDialog");
    R.S(ksNotes, F(8), kmCtrlShift, "Operation_MergeAllLyricVerses");

    // ---- S4: inserts
    R.S(ksInsert, '0', kmShift, "Operation_InsertSymbol_AccompMarker", CommandArgs_B(true), khResult);
    R.S(ksInsert, '9', kmShift, "Operation_InsertSymbol_AccompMarker", CommandArgs_B(false), khResult);
    const struct {
        uint16_t Key;
        int32_t Shift, Numerator, Denominator;
    } Meters[] = {{'0', kmCtrl, 0, 4},       {'1', kmCtrl, 1, 4},     {'2', kmCtrl, 2, 4},
                  {'3', kmCtrl, 3, 4},       {'4', kmCtrl, 4, 4},     {'5', kmCtrl, 3, 8},
                  {'6', kmCtrl, 6, 8},       {'7', kmCtrl, 12, 8},    {'9', kmCtrl, 9, 8},
                  {'1', kmCtrlShift, 12, 8}, {'3', kmCtrlShift, 3, 8}};
    // Ctrl+1 to Ctrl+4 put the digit over 4. The rest are listed case by case: Ctrl+5 enters 3/8,
    // Ctrl+7 enters 12/8 and Ctrl+0 passes a numerator of 0. Ctrl+8 is not in the list, and a
    // command that returns false leaves the key to later rows.
    for (const auto &M : Meters)
        R.S(ksInsert, M.Key, M.Shift, "Operation_InsertSymbol_Meter",
            CommandArgs_I(M.Numerator, M.Denominator), khResult);
    R.S(ksInsert, 'B', kmCtrl, "Operation_AddBarNumber_Selection_WithDialog");
    R.S(ksInsert, 'B', kmCtrlShift, "Operation_AddBarNumber_Caret");
    R.S(ksInsert, 'D', kmCtrl, "Operation_ReformatSystemLine_Selection", CommandArgs_B(false));
    R.S(ksInsert, 'D', kmCtrlShift, "Operation_ReformatSystemLine_Selection", CommandArgs_B(true));
    R.S(ksInsert, 'F', kmCtrl, "Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple",
        CommandArgs_I(5));
    R.S(ksInsert, 'T', kmCtrl, "Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple",
        CommandArgs_I(0));
    R.S(ksInsert, 'W', kmCtrl, "Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple",
        CommandArgs_I(3));
    R.S(ksInsert, 'Q', kmCtrl, "Operation_AddAttachExtend_CaretOrHighlight_WithDialog_Simple",
        CommandArgs_I(8));
    R.S(ksInsert, 'I', kmCtrl, "Operation_InsertBarline_WithDialog");
    R.S(ksInsert, 'J', kmCtrl, "Operation_AddTempoChange_CaretOrHighlight_WithDialog");
    R.S(ksInsert, 'K', kmCtrl, "Operation_AddKeyChange_CaretOrHighlight_WithDialog");
    R.S(ksInsert, 'L', kmCtrl, "Operation_AddGeneralLineStyle_CaretOrHightOrSelection_WithDialog");
    R.S(ksInsert, 'M', kmCtrl, "Operation_InsertMeter_WithDialog");
    R.S(ksInsert, 'R', kmCtrl, "Operation_ChangeMeasureToInsideMeasureSymbol_Caret_WithDialog");
    R.S(ksInsert, 'R', kmAlt, "Operation_InsertRestMeasures_WithDialog");
    R.S(ksInsert, F(4), kmNone, "Operation_AddOrRemoveArc_Forward", CommandArgs_B(false));
    R.S(ksInsert, F(4), kmShift, "Operation_AddOrRemoveTupletArc");
    R.S(ksInsert, F(4), kmCtrlShift, "Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse");
    R.S(ksInsert, F(4), kmAlt, "Operation_AddAttachArc_CaretOrSelection", CommandArgs_I(lscsLeft));
    R.S(ksInsert, F(4), kmShiftAlt, "Operation_AddAttachArc_CaretOrSelection", CommandArgs_I(lscsRight));
    R.S(ksInsert, F(4), kmCtrlAlt, "Operation_AddAttachArc_CaretOrSelection", CommandArgs_I(lscsFull));
    R.S(ksInsert, F(5), kmNone, "Operation_InsertText_WithDialog");
    // -1: the caret's edit position.
    R.S(ksInsert, F(5), kmShift, "Operation_DblClick_Text", CommandArgs_I(-1));
    R.S(ksInsert, F(5), kmAlt, "Operation_AddAttachText_CaretOrHighlight_WithDialog");
    R.S(ksInsert, F(6), kmNone, "Operation_AddFangZi_FromCaretOrSelection_AutoVerseNumber",
        CommandArgs_B(true));
    R.S(ksInsert, F(6), kmShift, "Operation_AddAttachFangZi_New_FromCaretOrSelection_Auto",
        IntsAndFlags(lscsFull, true));
    R.S(ksInsert, F(6), kmCtrlAlt, "Operation_AddAttachFangZi_New_FromCaretOrSelection_Auto",
        IntsAndFlags(lscsFull, true));
    R.S(ksInsert, F(6), kmAlt, "Operation_AddAttachFangZi_New_FromCaretOrSelection_Auto",
        IntsAndFlags(lscsLeft, true));
    R.S(ksInsert, F(6), kmShiftAlt, "Operation_AddAttachFangZi_New_FromCaretOrSelection_Auto",
        IntsAndFlags(lscsRight, true));
    R.S(ksInsert, kSemicolon, kmNone, "Operation_InsertOrToggleBarline_Style");
    R.S(ksInsert, kBackslash, kmNone, "Operation_InsertOrToggleBarline_Style");
    R.S(ksInsert, kComma, kmNone, "Operation_AddOrRemoveArc_Backward", CommandArgs_B(false));
    // Builds the arguments itself because Move would read kmShift as a wish to extend. Here Shift
    // merely selects the key's upper character, and the caret moves without selecting.
    R.S(ksInsert, kComma, kmShift, "KeyDown_MoveCaret", MoveArgs(mdLeft, false));
    R.S(ksInsert, kPeriod, kmShift, "KeyDown_MoveCaret", MoveArgs(mdRight, false));
    R.S(ksInsert, kSlash, kmNone, "Operation_ToggleUnderline_CaretOrSelection", CommandArgs_I(0));
    R.S(ksInsert, kSlash, kmShift, "Operation_DeleteArc_Caret");

    // ---- S5: the rest of standard mode
    R.S(ksStandard, VK_BACK, kmNone, "Operation_RemoveParagraphIndentForEmptyLine_Or_Backapce");
    R.S(ksStandard, VK_DELETE, kmNone, "Operation_Delete_StandardMode", CommandArgs_B(false));
    R.S(ksStandard, VK_RETURN, kmNone, "Operation_InsertSymbol_Return");
    R.S(ksStandard, VK_RETURN, kmCtrl, "Operation_InsertPageBreak", CommandArgs_B(false, false));
    R.S(ksStandard, VK_RETURN, kmAlt, "Operation_EditCurrParagraphAttribute", CommandArgs_I(0));
    // bKeepWidth, bMeasure, bDecrease and the last flag.
    R.S(ksStandard, VK_LEFT, kmAlt, "Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline",
        CommandArgs_I(0, 0, 1, 0));
    // The first argument stays 0 in standard mode. S adds no argument fill, so the line lock that
    // layout mode's grid rows pick up from the host has no influence on these two.
    R.S(ksStandard, VK_RIGHT, kmAlt, "Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline",
        CommandArgs_I(0, 0, 0, 0));
    // Only when the note keys give no pitch for 8: a quarter drum note.
    R.S(ksStandard, '8', kmNone, "Operation_InsertSymbol_SingleNote", CommandArgs_I(8, 0, 0, sd4th));
    R.S(ksStandard, 'A', kmCtrl, "Operation_SelectAll");
    R.S(ksStandard, 'E', kmCtrl, "Operation_AddAttachBrace_CaretOrHighlight_WithDialog");
    R.S(ksStandard, 'H', kmCtrl, "Operation_ToggleHideLevel_Selection");
    R.S(ksStandard, 'H', kmCtrlShift, "Operation_EditHideLevel_Selection_WithDialog");
    R.S(ksStandard, 'K', kmShiftAlt, "Operation_SetUnderlineConnectType", CommandArgs_I(ulctAlwaysConnect));
    R.S(ksStandard, 'L', kmShiftAlt, "Operation_SetUnderlineConnectType", CommandArgs_I(ulctAlwaysUnconnect));
    R.S(ksStandard, kSemicolon, kmShiftAlt, "Operation_SetUnderlineConnectType", CommandArgs_I(ulctAuto));
    R.S(ksStandard, 'U', kmCtrl, "Operation_ToggleUnderlineConnect_Caret");
    R.S(ksStandard, 'V', kmShift, "Operation_AddAttachOften_HuanQi_Caret", CommandArgs_B(false));
    R.S(ksStandard, 'Y', kmCtrl, "Operation_DeleteReturnOfCaretLine");
    R.S(ksStandard, F(11), kmCtrl, "Operation_PasteAsAttachBranch");
    R.S(ksStandard, F(11), kmAlt, "Operation_ConvertSelectionToAttachBranch");
    R.S(ksStandard, F(11), kmCtrlShift, "Operation_AddAttachBranch_WithinSymbolEdit");
    R.S(ksStandard, F(12), kmCtrl, "Operation_CalcKeyAndTempo");
    R.S(ksStandard, kComma, kmShiftAlt, "Operation_ChangeHideLevel_Selection", CommandArgs_I(shlNone));
    R.S(ksStandard, kPeriod, kmShiftAlt, "Operation_ChangeHideLevel_Selection", CommandArgs_I(shlAll));
    R.S(ksStandard, kSlash, kmShiftAlt, "Operation_ChangeHideLevel_Selection",
        CommandArgs_I(shlDurationExclude));
    for (const uint16_t Key : {kLeftBracket, kRightBracket}) {
        // True for the left bracket, as in layout mode, and each command below reads it from B[0].
        const bool bNarrow = Key == kLeftBracket;
        R.S(ksStandard, Key, kmShift, "Operation_AdjustParagraphGap", CommandArgs_B(bNarrow, true));
        R.S(ksStandard, Key, kmAlt, "Operation_QuickAdjustHorzSpacing", CommandArgs_B(bNarrow, true));
        R.S(ksStandard, Key, kmShiftAlt, "Operation_QuickAdjustVertSpacing", CommandArgs_B(bNarrow));
        R.S(ksStandard, Key, kmCtrl, "Operation_ZoomFontSize_Note", CommandArgs_B(bNarrow));
        R.S(ksStandard, Key, kmCtrlShift, "Operation_ZoomFontSize_Lyric", CommandArgs_B(bNarrow));
        R.S(ksStandard, Key, kmCtrlAlt, "Operation_ZoomFontSize_TitleBlock", CommandArgs_B(bNarrow));
        // This modifier set differs from layout mode, where it runs
        // Operation_QuickAdjustHorzSpacing. The other sets in this loop match the layout rows.
        R.S(ksStandard, Key, kmCtrlShiftAlt, "Operation_ZoomFontSize_Note_LockPos", CommandArgs_B(bNarrow));
    }
    // The move is needed because Rows is a member of R and not a local variable of its own. A
    // plain return would copy the whole vector.
    return std::move(R.Rows);
}

} // namespace

// The static is built on the first call, which also keeps it independent of the start-up order of
// other globals. The vector is not changed afterwards, so row pointers such as the one in a lookup
// result stay valid, and a command that starts another search while one is running does no harm to
// the loop.
const std::vector<TrecVek4KeyRow> &KeyMap_Rows() {
    static const std::vector<TrecVek4KeyRow> Rows = MakeRows();
    return Rows;
}

// Num Lock counts whatever the options say. The option picks one of Tab and Space, and the other
// then loses this role: with bToggleDVGroupIsTAB set, Tab gives true and Space false.
bool IsDVGroupShortCutKey(uint16_t AKey) {
    if (AKey == VK_NUMLOCK) return true;
    return ApplicationOptions().General.KeyDefine.bToggleDVGroupIsTAB ? AKey == VK_TAB : AKey == VK_SPACE;
}

// Registers the command names of the table and fills the two commands the key map serves itself.
// Both handlers capture this, so the object must stay alive at the same address for as long as the
// command table can run them.
TVek4KeyMap::TVek4KeyMap(TVek4EditCommands &ACommands, TVek4CommandTable &ATable, TGetPage AGetPage,
                         std::function<void()> AMySetFocus)
    : FCommands(ACommands), FTable(ATable), FGetPage(std::move(AGetPage)),
      FMySetFocus(std::move(AMySetFocus)) {
    // Declares the names first, so that the table knows them even while nobody has filled them.
    // Many rows share a name, KeyDown_MoveCaret among them, so Declare receives the same one
    // repeatedly. Rows without a command have no name to declare.
    for (const TrecVek4KeyRow &Row : KeyMap_Rows())
        if (Row.Id) FTable.Declare(QString::fromLatin1(Row.Id));
    // In-place editing inside a symbol takes every key of the score page: the key and its modifier set.
    FTable.Fill(
        QStringLiteral("KeyDown_WithinSymbolEdit"),
        [this](const TVek4CommandArgs &A) {
            // Unpacks what FormKeyDown packed: the key in I[0] and the modifiers as an integer in
            // I[1]. The result of RunRows is dropped and the command reports true, since in-place
            // editing keeps a key even when no row matches it.
            RunRows(ksWithinSymbolEdit, wapScore, uint16_t(A.I[0]), TShiftState::FromInteger(A.I[1]));
            return true;
        },
        [](const TVek4CommandArgs &) { return true; });
    // The rows for Tab, Caps Lock, Space and Num Lock all name this one command and put their own
    // key code in I[0], so the handler can tell them apart.
    FTable.Fill(
        QStringLiteral("KeyDown_DVGroupKey"),
        [this](const TVek4CommandArgs &A) { return KeyDown_DVGroupKey(uint16_t(A.I[0])); },
        [](const TVek4CommandArgs &) { return true; });
}

// The result says whether something took the key, while Key says whether the control may still see
// it. On the text page an untaken key keeps its value and goes to the editor. On the score page
// Key ends as 0 in either case, so a false result there does not mean the control receives it.
bool TVek4KeyMap::FormKeyDown(uint16_t &Key, TShiftState Shift) {
    const TVek4WorkAreaPage Page = FGetPage ? FGetPage() : wapScore;
    const bool bScorePage = Page == wapScore;
    // Done before any command is looked up, and for each key pressed on the score page, including
    // those that no row takes.
    if (bScorePage && FMySetFocus) FMySetFocus();
    TVek4EditorHost &Host = FCommands.GetHost();
    // In-place editing takes the keys only while its symbol can be seen: the text page keeps its own.
    if (const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
        bScorePage && M && M->WithinSymbolEdit_GetEnable()) {
        // Comes before the global step, so keys such as Ctrl+S and Ctrl+Z are not passed to the
        // score's commands while a temporary voice is being edited. The call goes through the
        // command table and not straight to RunRows, so the key arrives as a named command with
        // arguments.
        FTable.Run(QStringLiteral("KeyDown_WithinSymbolEdit"), CommandArgs_I(Key, Shift.ToInteger()));
        Key = 0;
        return true;
    }
    if (RunRows(ksGlobal, Page, Key, Shift)) {
        Key = 0;
        return true;
    }
    // The score-text editor receives the key.
    if (!bScorePage) return false;

    bool bHandled = RunRows(ksScorePage, Page, Key, Shift);
    if (!bHandled) {
        if (Host.GetEditMode() == emStandard) {
            if ((Key == 'I' || Key == 'O') && Shift.IsEmpty()) {
                const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
                // The prefix needs a caret on a note and no selection. Otherwise the key is still
                // taken, but nothing is set and a prefix from an earlier key stays as it was.
                if (M && M->Selection_IsEmpty() && M->CaretPos_IsNote())
                    FQuickStatus = Key == 'I' ? gsGrace : gsChord;
                bHandled = true;
            } else {
                bHandled = KeyDown_StandardMode(Key, Shift);
                // Must follow the call, because KeyDown_NoteKeys reads the prefix inside it. The
                // prefix thus lasts for one key of standard mode, whether that key used it or not.
                // A key taken by the global or score-page step returns or skips this branch and
                // leaves the prefix waiting.
                FQuickStatus = qsNormal;
            }
        } else {
            // Modes other than standard have a single step, and their rows are told apart by the
            // Mode field in RowMatches.
            bHandled = RunRows(ksMode, Page, Key, Shift);
        }
    }
    // On the score page no key reaches any control.
    Key = 0;
    return bHandled;
}

bool KeyMap_HighlightMatches(const TVek4SimpleBuffer *M, TVek4KeyHighlight ACondition) {
    // Answered before the buffer is touched, so rows without a highlight condition also match when
    // there is no buffer.
    if (ACondition == hlAny) return true;
    // A highlight whose symbol went away in the last rebuild is no highlight.
    TVek4Symbol *S = M ? M->Highlight_GetSymbol() : nullptr;
    // Without a highlighted symbol just the two conditions that accept an empty highlight hold.
    // From here on both M and S are non-null, which the calls in the switch rely on.
    if (!S) return ACondition == hlEmpty || ACondition == hlEmptyOrBasic;
    // Attachments_IsLineSymbol needs a second argument, and its value is not used here.
    bool bVert = false;
    switch (ACondition) {
    case hlAny:
        return true;
    // An empty highlight was answered above, so at this point a symbol exists and the condition
    // fails. For the same reason hlEmptyOrBasic has only its second half left to test.
    case hlEmpty:
        return false;
    case hlEmptyOrBasic:
        return M->Highlight_IsBasic();
    case hlText:
        return M->Highlight_IsText();
    case hlNote:
        return M->Highlight_IsNote();
    case hlBarline:
        return M->Highlight_IsBarline();
    case hlAccompMarker:
        return M->Highlight_IsAccompMarker();
    case hlReturn:
        return M->Highlight_IsReturn();
    case hlAttach:
        return M->Highlight_IsAttach();
    case hlAttachments:
        return M->Highlight_IsAttachments();
    case hlAttachmentsLine:
        // Narrower than hlAttachments: both hold for a line symbol, so a row with this condition
        // must precede its hlAttachments counterpart to have any effect.
        return M->Highlight_IsAttachments() && TVek4SimpleBuffer::Attachments_IsLineSymbol(S, bVert);
    case hlArc:
        return M->Highlight_IsArc();
    case hlFangZi:
        return M->Highlight_IsFangZi();
    case hlAttachArc:
        return M->Highlight_IsAttachArc();
    case hlAttachText:
        return M->Highlight_IsAttachText();
    case hlAttachFangZi:
        return M->Highlight_IsAttachFangZi();
    case hlAttachDynamic:
        return M->Highlight_IsAttachDynamic();
    case hlAttachOften:
        return M->Highlight_IsAttachOften();
    case hlAttachExtend:
        return M->Highlight_IsAttachExtend();
    case hlAttachBrace:
        return M->Highlight_IsAttachBrace();
    case hlAttachBranch:
        return M->Highlight_IsAttachBranch();
    case hlLyric:
        return M->Highlight_IsLyric();
    case hlBarNumber:
        return M->Highlight_Is_AttachText_BarNumber();
    case hlPureNote:
        return M->Highlight_Is_AttachText_PureNote();
    case hlChordSingleNote:
        return M->Highlight_Is_AttachText_Chord_SingleNote();
    case hlChordName:
        return M->Highlight_Is_AttachText_ChordName();
    case hlNoteWithCircle:
        return M->Highlight_Is_AttachText_NoteWithCircle();
    case hlPartName:
        return M->Highlight_Is_AttachText_PartName();
    case hlNormalText:
        return M->Highlight_Is_AttachText_NormalText();
    case hlPage:
        return M->Highlight_IsPage();
    case hlMemo:
        return M->Highlight_IsMemo();
    case hlTitleBlock:
        return M->Highlight_IsTitleBlock();
    }
    // Reached for a value outside the listed conditions, and such a row then never matches. A new
    // condition needs its own case above.
    return false;
}

// Gives a one-line summary of a lookup: the command's name, its arguments, whether it is filled,
// and whether the key counts as handled. Undo with a filled command ends in "filled handled", and
// an Esc row marked khNo ends in "unhandled".
QString KeyLookup_ToText(const TrecVek4KeyLookup &ALookup, const TVek4CommandTable &ATable) {
    const TrecVek4KeyRow *Row = ALookup.Row;
    // A row without a command swallows the key, and bConsumed marks a key that in-place editing
    // keeps without a row, so both read as handled. Just a lookup with neither is unhandled.
    if (!Row || !Row->Id)
        return Row || ALookup.bConsumed ? QStringLiteral("none handled") : QStringLiteral("none unhandled");
    const QString Id = QString::fromLatin1(Row->Id);
    // A row that takes the key only when its command acts is found only when it would act: handled.
    static const char *const Handled[] = {"handled", "unhandled", "handled"};
    // Row->Handled is used directly as the index, so the array above has to follow the order of
    // the TVek4KeyHandled values. Passing all four texts in one arg call fills them in a single
    // pass, so a percent sign with a digit inside the arguments is not replaced again.
    return QStringLiteral("%1 %2 %3 %4")
        .arg(Id, ALookup.Args.ToText(),
             ATable.IsFilled(Id) ? QStringLiteral("filled") : QStringLiteral("empty"),
             QLatin1String(Handled[Row->Handled]));
}

// Tests one row against the key and the editor's state at this moment, not the state when the key
// arrived. After a command has run without taking the key, later rows are judged by whatever that
// command left behind.
bool TVek4KeyMap::RowMatches(const TrecVek4KeyRow &Row, TVek4KeyStep AStep, TVek4WorkAreaPage APage,
                             uint16_t Key, TShiftState Shift) const {
    const TVek4EditorHost &Host = FCommands.GetHost();
    if (Row.Step != AStep || (Row.Key != Key && Row.Key != KeyRow_AnyKey)) return false;
    // Modifier sets must be equal, not merely contained: a Ctrl row does not match Ctrl+Shift.
    // kmAny is the way to ignore them.
    if (Row.Shift != kmAny && Row.Shift != Shift.ToInteger()) return false;
    // Any page other than wapScore counts as the text page here.
    if (Row.Page != kpBoth && (Row.Page == kpScore) != (APage == wapScore)) return false;
    if (Row.Mode != KeyRow_AnyMode && Row.Mode != int8_t(Host.GetEditMode())) return false;
    // With an empty selection a kwSelection row compares true with true and is rejected, while a
    // kwNoSelection row compares false with true and passes. With a selection the two results
    // swap.
    if (Row.When != kwAlways && (Row.When == kwSelection) == Host.GetSelection().IsEmpty()) return false;
    return KeyMap_HighlightMatches(FCommands.GetHost().GetSimpleBuffer(), Row.Highlight);
}

// Works on a copy, since the rows are shared and constant. RunRows, FirstRow and Lookup all take
// their arguments from here, so a lookup shows what a run would pass.
TVek4CommandArgs TVek4KeyMap::RowArgs(const TrecVek4KeyRow &Row, uint16_t Key) const {
    TVek4CommandArgs A = Row.Args;
    if (Row.ArgFill == kaKey) A.I[0] = Key;
    if (Row.ArgFill == kaKeepWidth) A.I[0] = FCommands.GetHost().IsKeepWidthMode();
    return A;
}

// Runs matching rows until one takes the key. False means that no row took it, not that nothing
// ran: khNo rows and khResult rows whose command returned false have already done their work by
// then.
bool TVek4KeyMap::RunRows(TVek4KeyStep AStep, TVek4WorkAreaPage APage, uint16_t Key, TShiftState Shift) {
    for (const TrecVek4KeyRow &Row : KeyMap_Rows()) {
        if (!RowMatches(Row, AStep, APage, Key, Shift)) continue;
        // Has to come before the name is used, as a swallowing row has a null Id.
        if (!Row.Id) return true;
        const QString Id = QString::fromLatin1(Row.Id);
        // A command that does not exist yet leaves the key to the rows and tables after it.
        if (!FTable.IsFilled(Id)) continue;
        const bool bResult = FTable.Run(Id, RowArgs(Row, Key));
        // khYes takes the key whatever the command returns, khResult only on true, and khNo goes
        // on to the next row in both cases.
        if (Row.Handled == khYes || (Row.Handled == khResult && bResult)) return true;
    }
    return false;
}

// Finds the row without running it, so it differs from RunRows in two ways. It stops at a khNo
// row, where a run would go on, and it also returns a row whose command is not filled, which a run
// passes over.
const TrecVek4KeyRow *TVek4KeyMap::FirstRow(TVek4KeyStep AStep, TVek4WorkAreaPage APage, uint16_t Key,
                                            TShiftState Shift) const {
    for (const TrecVek4KeyRow &Row : KeyMap_Rows()) {
        if (!RowMatches(Row, AStep, APage, Key, Shift)) continue;
        // A command that takes the key only when it acts, and would not act now, leaves it to the rows
        // after it; asking it changes nothing.
        if (Row.Id && Row.Handled == khResult) {
            const QString Id = QString::fromLatin1(Row.Id);
            // CanRun is asked only of a filled command. An unfilled one is returned as it is, and
            // KeyLookup_ToText shows it as empty.
            if (FTable.IsFilled(Id) && !FTable.CanRun(Id, RowArgs(Row, Key))) continue;
        }
        return &Row;
    }
    return nullptr;
}

TrecVek4KeyLookup TVek4KeyMap::Lookup(uint16_t Key, TShiftState Shift) const {
    const TVek4WorkAreaPage Page = FGetPage ? FGetPage() : wapScore;
    const bool bScorePage = Page == wapScore;
    TVek4EditorHost &Host = FCommands.GetHost();
    TrecVek4KeyLookup R;
    // Overwrites R.Row on each attempt, with null on a miss, so R holds the result of the last
    // step tried. Args are filled only for a row that was found.
    const auto Found = [&](TVek4KeyStep AStep, TVek4WorkAreaPage APage) {
        R.Row = FirstRow(AStep, APage, Key, Shift);
        if (R.Row) R.Args = RowArgs(*R.Row, Key);
        return R.Row != nullptr;
    };
    if (const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
        bScorePage && M && M->WithinSymbolEdit_GetEnable()) {
        Found(ksWithinSymbolEdit, wapScore);
        // Set even when no row was found, because in-place editing keeps such keys too.
        R.bConsumed = true;
        return R;
    }
    // Short-circuiting does the work: the first step that finds a row stops the chain with R
    // already filled. On the text page the chain ends after the global step with R.Row still null.
    if (Found(ksGlobal, Page) || !bScorePage || Found(ksScorePage, Page)) return R;
    if (Host.GetEditMode() != emStandard) {
        Found(ksMode, Page);
        return R;
    }
    // The same order as in KeyDown_StandardMode. A different order would report another command
    // than the one that runs whenever two steps bind the same key.
    for (const TVek4KeyStep Step : {ksMoveCaret, ksClipboard, ksNotes, ksInsert, ksStandard})
        if (Found(Step, Page)) break;
    return R;
}

// The order settles conflicts between the steps. Caret and clipboard keys come first, then keys
// that give a pitch, and after them the rows for changes, inserts and everything else, so a row in
// a late step cannot override an earlier one that takes the key.
bool TVek4KeyMap::KeyDown_StandardMode(uint16_t Key, TShiftState Shift) {
    if (RunRows(ksMoveCaret, wapScore, Key, Shift)) return true;
    if (RunRows(ksClipboard, wapScore, Key, Shift)) return true;
    // A key that gives a valid pitch ends here, so its rows in the three steps below are not
    // reached with the same modifiers.
    if (KeyDown_NoteKeys(Key, Shift)) return true;
    if (RunRows(ksNotes, wapScore, Key, Shift)) return true;
    if (RunRows(ksInsert, wapScore, Key, Shift)) return true;
    return RunRows(ksStandard, wapScore, Key, Shift);
}

// Tries three uses of the key in turn: a new pitch for the selected notes, a rest, then a pitch at
// the caret according to the prefix. Returns false, leaving the key to the S3 rows, just when the
// key is no rest key and gives no valid pitch.
bool TVek4KeyMap::KeyDown_NoteKeys(uint16_t Key, TShiftState Shift) {
    TrecVek4Pitch Pitch;
    // With a selection of notes the key gives them its pitch.
    if (PCKeyboard_KeyToNote(Key, Shift, Pitch) && Pitch.IsValid() &&
        FTable.Run(QStringLiteral("Operation_ChangeNote_Pitch_Selection"), CommandArgs_FromPitch(Pitch)))
        return true;
    // 0 and K enter a rest whatever the note-entry prefix says.
    if ((Key == '0' || Key == 'K') && Shift.IsEmpty()) {
        // The arguments are digit, octave, accidental and duration, so this is a quarter rest.
        // Modified 0 and K do not get here: Shift+0 has an insert row of its own.
        FTable.Run(QStringLiteral("Operation_InsertSymbol_SingleNote"), CommandArgs_I(Digit0, 0, 0, sd4th));
        return true;
    }
    if (!PCKeyboard_KeyToNote(Key, Shift, Pitch) || !Pitch.IsValid()) return false;
    // Grace and chord commands get the pitch alone, as they act on a note that already has a
    // duration. A plain insert adds a quarter. The prefix is not cleared here, since FormKeyDown
    // does that after the call.
    switch (FQuickStatus) {
    case gsGrace:
        FTable.Run(QStringLiteral("Operation_ChangeNote_AddOrRemoveGracePitch"),
                   CommandArgs_FromPitch(Pitch));
        break;
    case gsChord:
        FTable.Run(QStringLiteral("Operation_ChangeNote_AddOrRemoveChordPitch"),
                   CommandArgs_FromPitch(Pitch));
        break;
    case qsNormal:
        FTable.Run(QStringLiteral("Operation_InsertSymbol_SingleNote"), CommandArgs_FromPitch(Pitch, sd4th));
        break;
    }
    // The key is taken even if the command returned false, so a failed insert does not fall
    // through to a row bound to the same key.
    return true;
}

// With the option set to Tab, Tab sends WM_SetDVGroup and Space resets the run of notes. With it
// off, Space sends WM_SetDVGroup and Tab sends WM_SetDuration. Caps Lock sends WM_SetDuration and
// Num Lock WM_SetDVGroup in both settings. The group test must come first, or Tab would always end
// in the duration branch.
bool TVek4KeyMap::KeyDown_DVGroupKey(uint16_t Key) {
    if (IsDVGroupShortCutKey(Key)) {
        // The beat-group command resets the run of notes entered itself.
        WindowMessage_PostToMainWindow(WM_SetDVGroup, 0, 0);
    } else if (Key == VK_TAB || Key == VK_CAPITAL) {
        WindowMessage_PostToMainWindow(WM_SetDuration, 0, 0);
    } else {
        // A blank between notes: the next note starts a new run for the automatic barline.
        FCommands.NotesEnteredCount_Update(neeReset);
    }
    return true;
}

// On the score page no character survives, as each path sets Key to 0: notes and commands are
// entered through FormKeyDown, and this handler just filters and gives a hint. On the text page it
// returns early and does not update the stored tick either.
void TVek4KeyMap::FormKeyPress(char32_t &Key, uint32_t ATick) {
    const TVek4WorkAreaPage Page = FGetPage ? FGetPage() : wapScore;
    // Typing on the text page reaches the editor whole, however fast it comes.
    if (Page != wapScore) return;
    // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x00000010
    // gives 0x20, that is 32.
    const uint32_t Elapsed = ATick - FLastKeyPressTick;
    // Stored before the test, so a dropped character restarts the interval as well. At ticks 1000,
    // 1050 and 1100 the last two are both dropped, although the third comes 100 after the first.
    FLastKeyPressTick = ATick;
    // A steady stream of fast characters (key bounce, or one commit of several characters) is dropped.
    if (Elapsed < 100) {
        Key = 0;
        return;
    }
    TVek4EditorHost &Host = FCommands.GetHost();
    // The limit lies just below U+3000, where the CJK punctuation and characters begin: U+4E2D
    // brings up the hint, Latin letters do not. The text must be built before Key is cleared
    // below, because fromUcs4 reads the character through its address.
    if (Host.GetEditMode() == emStandard && Key > 0x2FFF)
        Host.ShowOperationHint(ofhtChineseCharEntered, QString::fromUcs4(&Key, 1));
    Key = 0;
}
