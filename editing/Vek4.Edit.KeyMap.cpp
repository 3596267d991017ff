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
constexpr uint16_t kSlash = VK_OEM_2;
constexpr uint16_t kGrave = VK_OEM_3;
constexpr uint16_t kLeftBracket = VK_OEM_4;
constexpr uint16_t kBackslash = VK_OEM_5;
constexpr uint16_t kRightBracket = VK_OEM_6;
constexpr uint16_t F(int32_t N) {
    return uint16_t(VK_F1 + N - 1);
}

constexpr TVek4CommandArgs NoArgs{};

TVek4CommandArgs MoveArgs(TVek4MoveDirection ADirection, bool bExtendSelection) {
    TVek4CommandArgs A = CommandArgs_I(ADirection);
    A.B[0] = bExtendSelection;
    return A;
}

TVek4CommandArgs IntsAndFlags(int32_t I0, bool B0, bool B1 = false) {
    TVek4CommandArgs A = CommandArgs_I(I0);
    A.B = {B0, B1};
    return A;
}

class TRows {
public:
    std::vector<TrecVek4KeyRow> Rows;

    // G1: the score-text page.
    void G1(uint16_t Key, int32_t Shift, const char *Id, TVek4CommandArgs Args, TVek4KeyHandled H) {
        Rows.push_back({ksGlobal, kpText, KeyRow_AnyMode, Key, Shift, kwAlways, Id, Args, H});
    }
    // G2: the score page in every mode.
    void G2(uint16_t Key, int32_t Shift, const char *Id, TVek4CommandArgs Args = NoArgs,
            TVek4KeyHandled H = khYes) {
        Rows.push_back({ksGlobal, kpScore, KeyRow_AnyMode, Key, Shift, kwAlways, Id, Args, H});
    }
    void Mode(TVek4EditMode M, uint16_t Key, int32_t Shift, const char *Id, TVek4CommandArgs Args = NoArgs,
              TVek4KeyHandled H = khYes) {
        Rows.push_back({ksMode, kpScore, int8_t(M), Key, Shift, kwAlways, Id, Args, H});
    }
    // S1 .. S5: standard mode.
    void S(TVek4KeyStep Step, uint16_t Key, int32_t Shift, const char *Id, TVek4CommandArgs Args = NoArgs,
           TVek4KeyHandled H = khYes, TVek4KeyWhen When = kwAlways) {
        Rows.push_back({Step, kpScore, int8_t(emStandard), Key, Shift, When, Id, Args, H});
    }
    // A caret move of standard (S1) or layout mode; Shift rows extend the selection.
    void Move(TVek4KeyStep Step, TVek4EditMode M, uint16_t Key, int32_t Shift, TVek4MoveDirection D) {
        Rows.push_back({Step, kpScore, int8_t(M), Key, Shift, kwAlways, "KeyDown_MoveCaret",
                        MoveArgs(D, (Shift & kmShift) != 0), khResult});
    }
    void MoveWithShift(TVek4KeyStep Step, TVek4EditMode M, uint16_t Key, int32_t Shift,
                       TVek4MoveDirection D) {
        Move(Step, M, Key, Shift, D);
        Move(Step, M, Key, Shift | kmShift, D);
    }
};

std::vector<TrecVek4KeyRow> MakeRows() {
    TRows R;

    // ---- G1 and Ctrl+Tab: the score-text page
    R.G1(F(1), kmNone, "Operation_ToggleABCSynHighlight", NoArgs, khYes);
    // Only while the text is plainly editable: the command refuses on coloured text.
    R.G1(kSlash, kmCtrl, "ToggleDoubleSlashAtSelectedLines", NoArgs, khResult);
    R.Rows.push_back({ksGlobal, kpBoth, KeyRow_AnyMode, VK_TAB, kmCtrl, kwAlways,
                      "PageControlWorkArea_SwitchPage", NoArgs, khYes});

    // ---- G2: the score page, every mode
    R.G2(VK_ESCAPE, kmAny, "ContinuePastesMode_Off", NoArgs, khNo);
    R.G2(VK_ESCAPE, kmAny, "PreviewNotesOff", CommandArgs_B(false), khNo);
    R.G2('S', kmCtrl, "Operation_SaveFile");
    R.G2('Z', kmCtrl, "Operation_Undo");
    R.G2('Z', kmCtrlShift, "Operation_Redo");
    R.G2(F(1), kmNone, "Operation_ToggleEditMode_StandardAndExtend");
    R.G2(F(1), kmShift, "Operation_ToggleEditMode");
    R.G2(F(1), kmCtrl, "Operation_SetEditMode", CommandArgs_I(emStandard));
    R.G2(F(2), kmCtrl, "Operation_SetEditMode", CommandArgs_I(emExtend));
    R.G2(F(3), kmCtrl, "Operation_SetEditMode", CommandArgs_I(emPage));
    R.G2(F(4), kmCtrl, "Operation_SetEditMode", CommandArgs_I(emLayout));
    R.G2(F(9), kmNone, "Operation_ToggleAuxInfoVisible_NoneOrDefault");
    R.G2(F(9), kmCtrl, "Operation_Play");
    R.G2(F(10), kmNone, "Operation_ToggleParagraphJustifyHorz_All");
    R.G2(F(10), kmShift, "Operation_ToggleParagraphJustifyHorz_Selection");
    R.G2(F(11), kmNone, "Operation_EditTitleBlock", CommandArgs_I(-1), khNo);
    R.G2(F(11), kmShift, "Operation_AddTitleBlockAsPageSymbol", NoArgs, khNo);
    R.G2(F(12), kmNone, "Operation_ToggleFloatTool");
    R.G2(kEquals, kmCtrl, "Operation_Zoom", CommandArgs_B(false));
    R.G2(kMinus, kmCtrl, "Operation_Zoom", CommandArgs_B(true));

    // ---- Every mode of the score page
    R.Rows.push_back({ksScorePage, kpScore, KeyRow_AnyMode, F(12), kmCtrlShift, kwAlways,
                      "HighlightedMode_Toggle", NoArgs, khYes});

    // ---- Extend mode
    R.Mode(emExtend, VK_DELETE, kmNone, "Operation_Delete_ExtendMode");
    // The attachments of the highlighted basic symbol through the clipboard.
    R.Mode(emExtend, 'C', kmCtrlShift, "Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Copy");
    R.Mode(emExtend, 'X', kmCtrlShift, "Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Cut");
    R.Mode(emExtend, 'V', kmCtrlShift, "Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Paste");
    // Arrows on a highlighted attachment: the action by modifier set, in the order Left, Up, Right, Down;
    // the second action is a line symbol's length step. A modifier set without a row nudges by nothing.
    struct TArrowRow {
        int32_t Shift;
        TVek4InlineChangeAction Action[4], LineAction[4];
    };
    const TArrowRow ArrowRows[] = {
        {kmNone, {aticaMoveLeft_Small, aticaMoveUp_Small, aticaMoveRight_Small, aticaMoveDown_Small}, {}},
        {kmShift, {aticaMoveLeft_Large, aticaMoveUp_Large, aticaMoveRight_Large, aticaMoveDown_Large}, {}},
        {kmCtrl,
         {aticaSizeX_Narrow_Small, aticaSizeY_Narrow_Small, aticaSizeX_Enlarge_Small,
          aticaSizeY_Enlarge_Small},
         {aticaLength_Horz_Narrow_Small, aticaLength_Vert_Narrow_Small, aticaLength_Horz_Enlarge_Small,
          aticaLength_Vert_Enlarge_Small}},
        {kmCtrlShift,
         {aticaSizeX_Narrow_Large, aticaSizeY_Narrow_Large, aticaSizeX_Enlarge_Large,
          aticaSizeY_Enlarge_Large},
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
        {kmCtrlAlt, {}, {}},
        {kmCtrlShiftAlt, {}, {}},
    };
    const uint16_t Arrows[4] = {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN};
    for (const TArrowRow &A : ArrowRows)
        for (int32_t k = 0; k < 4; ++k)
            R.Mode(emExtend, Arrows[k], A.Shift, "KeyDown_ExtendMode_HighlightAttach",
                   CommandArgs_I(A.Action[k], A.LineAction[k]), khResult);
    R.Mode(emExtend, kGrave, kmNone, "KeyDown_ExtendMode_HighlightAttach", CommandArgs_I(aticaMoveUp_Large),
           khResult);
    R.Mode(emExtend, kGrave, kmShift, "KeyDown_ExtendMode_HighlightAttach",
           CommandArgs_I(aticaMoveDown_Large), khResult);
    // PageUp and PageDown step the highlighted attachment's value down and up.
    R.Mode(emExtend, VK_PRIOR, kmNone, "KeyDown_ExtendMode_StepHighlightAttach", CommandArgs_B(true),
           khResult);
    R.Mode(emExtend, VK_NEXT, kmNone, "KeyDown_ExtendMode_StepHighlightAttach", CommandArgs_B(false),
           khResult);

    // ---- Page mode
    R.Mode(emPage, VK_TAB, kmNone, "Operation_ToggleHighlight_PageMode");
    R.Mode(emPage, F(5), kmNone, "Operation_AddMemo_WithDialog");
    R.Mode(emPage, F(11), kmNone, "Operation_AddTitleBlockAsPageSymbol");
    R.Mode(emPage, VK_DELETE, kmNone, "Operation_Delete_PageMode");
    // Arrows nudge the highlighted page symbol: Shift by the large step, other modifier sets not at all.
    for (int32_t Shift = kmNone; Shift <= kmCtrlShiftAlt; ++Shift) {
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

    // ---- Layout mode: caret moves while nothing is highlighted; Ctrl moves by measure
    for (const uint16_t Key : {VK_PRIOR, VK_NEXT}) {
        R.MoveWithShift(ksMode, emLayout, Key, kmNone, Key == VK_PRIOR ? mdPrevPage : mdNextPage);
        R.MoveWithShift(ksMode, emLayout, Key, kmCtrl, Key == VK_PRIOR ? mdPrevPage : mdNextPage);
    }
    R.MoveWithShift(ksMode, emLayout, VK_END, kmNone, mdLineEnd);
    R.MoveWithShift(ksMode, emLayout, VK_END, kmCtrl, mdDocEnd);
    R.MoveWithShift(ksMode, emLayout, VK_HOME, kmNone, mdLineStart);
    R.MoveWithShift(ksMode, emLayout, VK_HOME, kmCtrl, mdDocStart);
    R.MoveWithShift(ksMode, emLayout, VK_LEFT, kmNone, mdLeft);
    R.MoveWithShift(ksMode, emLayout, VK_LEFT, kmCtrl, mdPrevMeasure);
    R.MoveWithShift(ksMode, emLayout, VK_RIGHT, kmNone, mdRight);
    R.MoveWithShift(ksMode, emLayout, VK_RIGHT, kmCtrl, mdNextMeasure);
    R.MoveWithShift(ksMode, emLayout, VK_UP, kmNone, mdUp);
    R.MoveWithShift(ksMode, emLayout, VK_DOWN, kmNone, mdDown);

    // ---- S1: caret moves
    R.Move(ksMoveCaret, emStandard, VK_PRIOR, kmNone, mdPrevPage);
    R.Move(ksMoveCaret, emStandard, VK_NEXT, kmNone, mdNextPage);
    R.MoveWithShift(ksMoveCaret, emStandard, VK_END, kmNone, mdLineEnd);
    R.MoveWithShift(ksMoveCaret, emStandard, VK_END, kmCtrl, mdDocEnd);
    R.MoveWithShift(ksMoveCaret, emStandard, VK_HOME, kmNone, mdLineStart);
    R.MoveWithShift(ksMoveCaret, emStandard, VK_HOME, kmCtrl, mdDocStart);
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
    for (const uint16_t Key : {VK_LEFT, VK_RIGHT}) {
        R.S(ksNotes, Key, kmCtrl, "Operation_ChangeNote_ToggleDuration_Caret",
            CommandArgs_B(Key == VK_LEFT, false));
        R.S(ksNotes, Key, kmCtrlShift, "Operation_ChangeNote_ToggleDuration_Caret",
            CommandArgs_B(Key == VK_LEFT, true));
    }
    for (const uint16_t Key : {VK_UP, VK_DOWN}) {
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
    R.S(ksNotes, VK_SUBTRACT, kmNone, "Operation_ChangeNote_ToggleRightline_CaretOrSelection", NoArgs,
        khResult);
    R.S(ksNotes, VK_DIVIDE, kmNone, "Operation_InsertOrToggleBarline_Style", NoArgs, khResult);
    R.S(ksNotes, kPeriod, kmNone, "Operation_ChangeNote_ToggleRightDot_CaretOrSelection");
    R.S(ksNotes, kGrave, kmNone, "Operation_ChangeNote_Octave", CommandArgs_B(false), khResult);
    R.S(ksNotes, kGrave, kmShift, "Operation_ChangeNote_Octave", CommandArgs_B(true), khResult);
    R.S(ksNotes, kGrave, kmCtrlAlt, "PCKeyboard_CycleOctaveShift", NoArgs, khNo);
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
        const bool bNarrow = Key == kLeftBracket;
        R.S(ksStandard, Key, kmShift, "Operation_AdjustParagraphGap", CommandArgs_B(bNarrow, true));
        R.S(ksStandard, Key, kmAlt, "Operation_QuickAdjustHorzSpacing", CommandArgs_B(bNarrow, true));
        R.S(ksStandard, Key, kmShiftAlt, "Operation_QuickAdjustVertSpacing", CommandArgs_B(bNarrow));
        R.S(ksStandard, Key, kmCtrl, "Operation_ZoomFontSize_Note", CommandArgs_B(bNarrow));
        R.S(ksStandard, Key, kmCtrlShift, "Operation_ZoomFontSize_Lyric", CommandArgs_B(bNarrow));
        R.S(ksStandard, Key, kmCtrlAlt, "Operation_ZoomFontSize_TitleBlock", CommandArgs_B(bNarrow));
        R.S(ksStandard, Key, kmCtrlShiftAlt, "Operation_ZoomFontSize_Note_LockPos", CommandArgs_B(bNarrow));
    }
    return std::move(R.Rows);
}

} // namespace

const std::vector<TrecVek4KeyRow> &KeyMap_Rows() {
    static const std::vector<TrecVek4KeyRow> Rows = MakeRows();
    return Rows;
}

bool IsDVGroupShortCutKey(uint16_t AKey) {
    if (AKey == VK_NUMLOCK) return true;
    return ApplicationOptions().General.KeyDefine.bToggleDVGroupIsTAB ? AKey == VK_TAB : AKey == VK_SPACE;
}

TVek4KeyMap::TVek4KeyMap(TVek4EditCommands &ACommands, TVek4CommandTable &ATable, TGetPage AGetPage,
                         std::function<void()> AMySetFocus)
    : FCommands(ACommands), FTable(ATable), FGetPage(std::move(AGetPage)),
      FMySetFocus(std::move(AMySetFocus)) {
    for (const TrecVek4KeyRow &Row : KeyMap_Rows())
        FTable.Declare(QString::fromLatin1(Row.Id));
    // In-place editing inside a symbol takes every key of the score page: the key and its modifier set.
    FTable.Declare(QStringLiteral("KeyDown_WithinSymbolEdit"));
    FTable.Fill(
        QStringLiteral("KeyDown_DVGroupKey"),
        [this](const TVek4CommandArgs &A) { return KeyDown_DVGroupKey(uint16_t(A.I[0])); },
        [](const TVek4CommandArgs &) { return true; });
}

bool TVek4KeyMap::FormKeyDown(uint16_t &Key, TShiftState Shift) {
    const TVek4WorkAreaPage Page = FGetPage ? FGetPage() : wapScore;
    const bool bScorePage = Page == wapScore;
    if (bScorePage && FMySetFocus) FMySetFocus();
    TVek4EditorHost &Host = FCommands.GetHost();
    // In-place editing takes the keys only while its symbol can be seen: the text page keeps its own.
    if (const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
        bScorePage && M && M->WithinSymbolEdit_GetEnable()) {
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
                if (M && M->Selection_IsEmpty() && M->CaretPos_IsNote())
                    FQuickStatus = Key == 'I' ? gsGrace : gsChord;
                bHandled = true;
            } else {
                bHandled = KeyDown_StandardMode(Key, Shift);
                FQuickStatus = qsNormal;
            }
        } else {
            bHandled = RunRows(ksMode, Page, Key, Shift);
        }
    }
    // On the score page no key reaches any control.
    Key = 0;
    return bHandled;
}

bool TVek4KeyMap::RunRows(TVek4KeyStep AStep, TVek4WorkAreaPage APage, uint16_t Key, TShiftState Shift) {
    const TVek4EditorHost &Host = FCommands.GetHost();
    const int8_t Mode = int8_t(Host.GetEditMode());
    for (const TrecVek4KeyRow &Row : KeyMap_Rows()) {
        if (Row.Step != AStep || Row.Key != Key) continue;
        if (Row.Shift != kmAny && Row.Shift != Shift.ToInteger()) continue;
        if (Row.Page != kpBoth && (Row.Page == kpScore) != (APage == wapScore)) continue;
        if (Row.Mode != KeyRow_AnyMode && Row.Mode != Mode) continue;
        if (Row.When != kwAlways && (Row.When == kwSelection) == Host.GetSelection().IsEmpty()) continue;
        const QString Id = QString::fromLatin1(Row.Id);
        // A command that does not exist yet leaves the key to the rows and tables after it.
        if (!FTable.IsFilled(Id)) continue;
        const bool bResult = FTable.Run(Id, Row.Args);
        if (Row.Handled == khYes || (Row.Handled == khResult && bResult)) return true;
    }
    return false;
}

bool TVek4KeyMap::KeyDown_StandardMode(uint16_t Key, TShiftState Shift) {
    if (RunRows(ksMoveCaret, wapScore, Key, Shift)) return true;
    if (RunRows(ksClipboard, wapScore, Key, Shift)) return true;
    if (KeyDown_NoteKeys(Key, Shift)) return true;
    if (RunRows(ksNotes, wapScore, Key, Shift)) return true;
    if (RunRows(ksInsert, wapScore, Key, Shift)) return true;
    return RunRows(ksStandard, wapScore, Key, Shift);
}

bool TVek4KeyMap::KeyDown_NoteKeys(uint16_t Key, TShiftState Shift) {
    TrecVek4Pitch Pitch;
    // With a selection of notes the key gives them its pitch.
    if (PCKeyboard_KeyToNote(Key, Shift, Pitch) && Pitch.IsValid() &&
        FTable.Run(QStringLiteral("Operation_ChangeNote_Pitch_Selection"), CommandArgs_FromPitch(Pitch)))
        return true;
    // 0 and K enter a rest whatever the note-entry prefix says.
    if ((Key == '0' || Key == 'K') && Shift.IsEmpty()) {
        FTable.Run(QStringLiteral("Operation_InsertSymbol_SingleNote"), CommandArgs_I(Digit0, 0, 0, sd4th));
        return true;
    }
    if (!PCKeyboard_KeyToNote(Key, Shift, Pitch) || !Pitch.IsValid()) return false;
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
    return true;
}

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

void TVek4KeyMap::FormKeyPress(char32_t &Key, uint32_t ATick) {
    const TVek4WorkAreaPage Page = FGetPage ? FGetPage() : wapScore;
    // Typing on the text page reaches the editor whole, however fast it comes.
    if (Page != wapScore) return;
    const uint32_t Elapsed = ATick - FLastKeyPressTick;
    FLastKeyPressTick = ATick;
    // A steady stream of fast characters (key bounce, or one commit of several characters) is dropped.
    if (Elapsed < 100) {
        Key = 0;
        return;
    }
    TVek4EditorHost &Host = FCommands.GetHost();
    if (Host.GetEditMode() == emStandard && Key > 0x2FFF)
        Host.ShowOperationHint(ofhtChineseCharEntered, QString::fromUcs4(&Key, 1));
    Key = 0;
}
