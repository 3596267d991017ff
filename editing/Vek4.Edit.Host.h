#pragma once
// What the edit commands need of the window that shows the score: the current page model, the score-text
// editor that takes the replacements, the caret, selection and highlight, the two redraws, the undo
// history, the edit mode and note-entry prefix, the note preview, and every box, hint, dialog and menu
// a command may show. The main window implements it with real widgets; tests implement it with a script.
//
// The page model belongs to the host and is replaced by every Redraw, so a command asks GetSimpleBuffer
// again after each one and never keeps a pointer to a symbol across it.
//
// Prompts go through the public non-virtual functions, which stay silent inside a
// TVek4EditorHostSilentScope: menus and toolbars ask commands whether they could act (calculation only)
// many times a second, and such a question must never pop up a box. Hosts implement the protected Do*
// functions.

#include "Vek4.ABC.Common.h"
#include "Vek4.Basic.OperationHintType.h"
#include "Vek4.Basic.Position.h"
#include "Vek4.Buffer.SimpleBuffer.Status.h"
#include "Vek4.ABC.SectionAttachments.h"
#include "Vek4.FormInfo.AddBarNumber.h"
#include "Vek4.FormInfo.AddTupletArc.h"
#include "Vek4.FormInfo.AttachBranchTools.h"
#include "Vek4.FormInfo.AttachmentTools.h"
#include "Vek4.FormInfo.Attachments.h"
#include "Vek4.FormInfo.BasicSymbols.h"
#include "Vek4.FormInfo.CurvesAndVoltas.h"
#include "Vek4.FormInfo.DocOptions.h"
#include "Vek4.FormInfo.Documents.h"
#include "Vek4.FormInfo.EditNote.h"
#include "Vek4.FormInfo.GroupedBraces.h"
#include "Vek4.FormInfo.LyricVerse.h"
#include "Vek4.FormInfo.NoteOperations.h"
#include "Vek4.FormInfo.PageSymbols.h"
#include "Vek4.FormInfo.QueryWhenDraggingAttachmentsTooFar.h"
#include "Vek4.FormInfo.SelectPitches.h"
#include "Vek4.FormInfo.SelectionOperations.h"
#include "Vek4.FormInfo.ShellDialogs.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class TVek4SimpleBuffer;

// The one-key prefix of note entry in standard mode: the next note key adds a grace pitch or a chord
// pitch to the note left of the caret instead of inserting a note.
enum TVek4QuickStatus : uint8_t { qsNormal, gsGrace, gsChord };

class TVek4EditorHost {
public:
    virtual ~TVek4EditorHost() = default;

    // ---- Page model and score text
    // The current page model; nullptr while there is none. Every Redraw replaces it.
    virtual TVek4SimpleBuffer *GetSimpleBuffer() = 0;
    // Apply a plan to the score text as the editor does (ABC_ApplyReplaceItems / ABC_ApplyReplaceItem:
    // descending starts, invalid items skipped, line breaks written as CR) and mark the document modified.
    // The page model is not rebuilt until Redraw.
    virtual void ReplaceText(const TVek4ABCTextReplaceItems &TextReplaceItems) = 0;
    virtual void ReplaceText(const TrecVek4ABCTextReplaceItem &TextReplaceItem) = 0;

    // ---- Editing state, stored in the current page model and carried into the next one by Redraw
    virtual TrecVek4Selection GetSelection() const = 0;
    // Also shows the caret position in the status bar.
    virtual void SetSelection(const TrecVek4Selection &Value) = 0;
    virtual TrecVek4Highlight GetHighlight() const = 0;
    virtual void SetHighlight(const TrecVek4Highlight &Value) = 0;

    // ---- Redraws and undo
    // Rebuilds the page model from the score text, keeping the editing state, and redraws the view.
    virtual void Redraw(bool bScrollToCaretVisible) = 0;
    // Redraws without rebuilding, after a change of the selection or highlight only.
    virtual void Redraw_Fast(bool bScrollToCaretVisible) = 0;
    // One undo step: the text of the last build with the selection, highlight and in-place state now
    // current. Nothing when the document keeps no undo history.
    virtual void UndoRedo_AddItem() = 0;

    // ---- Modes and what lies under the mouse
    virtual TVek4EditMode GetEditMode() const = 0;
    // FQuickStatus of the main window.
    virtual TVek4QuickStatus GetQuickStatus() const = 0;
    // CurrBufferPos: the last hit test of the score view (press or move of the mouse).
    virtual TrecVek4BufferPos GetCurrBufferPos() const = 0;

    // ---- Sound and statistics
    // Sounds the note at the caret's edit position when note sound after entry is on.
    virtual void PreviewNoteAtCaret() = 0;
    // Stops every preview note when note sound after entry is on.
    virtual void PreviewNotesOff() = 0;
    // One more note entered, for the usage statistics (UsageInfo_IncNoteCount of the application options).
    virtual void UsageInfo_IncNoteCount() = 0;

    // ---- The layout tool bar: its justify-all button and its keep-width (line lock) button pressed. A
    // host without the tool bar has neither pressed.
    virtual bool IsJustifyHorzAll() const { return false; }
    virtual bool IsKeepWidthMode() const { return false; }

    // ---- Prompts; silent inside a TVek4EditorHostSilentScope
    // A modal message box with one text (lines joined by "\r\n") and an OK button.
    void ShowOperationFailedHint(const QString &AMessage) {
        if (!IsSilent()) DoShowOperationFailedHint(AMessage);
    }
    // A question with the buttons Yes and No and the caption "询问"; True for Yes. Silent: No.
    bool MessageBox_YesNo(const QString &AText) { return !IsSilent() && DoMessageBox_YesNo(AText); }
    // A warning with the buttons OK and Cancel and the caption "警告"; True for OK. Silent: Cancel.
    bool MessageBox_OkCancel(const QString &AText) { return !IsSilent() && DoMessageBox_OkCancel(AText); }
    // The operation-hint dialog of AType with AExtraText, shown or not by the hint's show mode; True when
    // closed with OK. A hint that is not shown (also when silent) gives its default result.
    bool ShowOperationHint(TVek4OperationHintType AType, const QString &AExtraText = QString()) {
        return IsSilent() ? OperationHint_GetDefaultResult(AType) : DoShowOperationHint(AType, AExtraText);
    }

    // ---- Popup menus at the caret (or the top-right corner of the selection); True when a menu was
    // shown. Silent: none is shown.
    bool CreateAndPopupMenuForSetDuration_FromCaretOrSelection() {
        return !IsSilent() && DoPopupMenuForSetDuration();
    }
    bool CreateAndPopupMenuForSetDVGroup_FromCaretOrSelection() {
        return !IsSilent() && DoPopupMenuForSetDVGroup();
    }
    // ---- The prefix menu of a lyric syllable: APrefixes, "删除前缀" and "设置前缀...", opened at ARect (the
    // syllable's rectangle on its page), replacing the menu opened before. The choice is made later, through
    // the prefix command or the syllable dialog. True when a menu was shown. Silent: none is shown.
    bool PopupMenu_LyricPrefix(const QStringList &APrefixes, const TrecVek4RectAtPage &ARect) {
        return !IsSilent() && DoPopupMenu_LyricPrefix(APrefixes, ARect);
    }

    // ---- Dialogs: one ShowDialog_ per dialog a command or the shell opens, filling its record (the records
    // live in dialogs/info/); True when confirmed. Each is a pair with a protected DoShowDialog_, which a
    // host fills with its form; a pair the host leaves unfilled answers Cancel. Silent: Cancel, and no
    // form is made.
    bool ShowDialog_EditNote(TrecVek4FormInfo_EditNote &AInfo) {
        return !IsSilent() && DoShowDialog_EditNote(AInfo);
    }
    bool ShowDialog_QueryWhenDraggingAttachmentsTooFar(
        TrecVek5FormInfo_QueryWhenDraggingAttachmentsTooFar &AInfo) {
        return !IsSilent() && DoShowDialog_QueryWhenDraggingAttachmentsTooFar(AInfo);
    }
    // The document windows of the shell.
    bool ShowDialog_NewFile(TrecVek4FormInfo_NewFile &AInfo) {
        return !IsSilent() && DoShowDialog_NewFile(AInfo);
    }
    bool ShowDialog_StartWork(TrecVek4FormInfo_StartWork &AInfo) {
        return !IsSilent() && DoShowDialog_StartWork(AInfo);
    }
    bool ShowDialog_ViewAutoSaveFiles(TrecVek5FormInfo_ViewAutoSaveFiles &AInfo) {
        return !IsSilent() && DoShowDialog_ViewAutoSaveFiles(AInfo);
    }
    bool ShowDialog_SaveAsTemplate(TrecVek5FormInfo_SaveAsTemplate &AInfo) {
        return !IsSilent() && DoShowDialog_SaveAsTemplate(AInfo);
    }
    bool ShowDialog_SelectTemplate(TrecVek5FormInfo_SelectTemplate &AInfo) {
        return !IsSilent() && DoShowDialog_SelectTemplate(AInfo);
    }
    // The pitch picker for grace notes and chords.
    bool ShowDialog_SelectPitches(TrecVek4FormInfo_SelectPitches &AInfo) {
        return !IsSilent() && DoShowDialog_SelectPitches(AInfo);
    }
    // The tuplet set-up of a selection.
    bool ShowDialog_AddTupletArc(TrecVek4FormInfo_AddTupletArc &AInfo) {
        return !IsSilent() && DoShowDialog_AddTupletArc(AInfo);
    }

    // The shell's windows: speed entry by playing, the program options at a first tab (no record: the
    // options are program-wide), the lyric lock mode.
    bool ShowDialog_SpeedEntryByPlay(TrecVek4Info_SpeedEntryByPlay &AInfo) {
        return !IsSilent() && DoShowDialog_SpeedEntryByPlay(AInfo);
    }
    bool ShowDialog_EditApplicationOptions(int32_t AInitTabIndex) {
        return !IsSilent() && DoShowDialog_EditApplicationOptions(AInitTabIndex);
    }
    bool ShowDialog_SelectLyricLockMode(TrecVek4FormInfo_SelectLyricLockMode &AInfo) {
        return !IsSilent() && DoShowDialog_SelectLyricLockMode(AInfo);
    }

    bool ShowDialog_EditText(TrecVek4FormInfo_EditText &AInfo) {
        return !IsSilent() && DoShowDialog_EditText(AInfo);
    }
    bool ShowDialog_EditMemo(TrecVek4FormInfo_EditMemo &AInfo) {
        return !IsSilent() && DoShowDialog_EditMemo(AInfo);
    }
    // The title-block editor, for the ".Title" section or (bForPageSymbol) a title block on a page; AInitItem
    // is the title item to select first or -1. bFontSizeAdjusted tells whether the editor changed the
    // title fonts' sizes, which the caller must then write to the document.
    bool ShowDialog_EditTitleBlock(TrecVek4FormInfo_EditTitleBlock &AInfo, bool &bFontSizeAdjusted,
                                   bool bForPageSymbol, int32_t AInitItem) {
        bFontSizeAdjusted = false;
        return !IsSilent() &&
               DoShowDialog_EditTitleBlock(AInfo, bFontSizeAdjusted, bForPageSymbol, AInitItem);
    }
    // The key-and-tempo finder with its defaults; it hands its results to the title commands itself.
    bool ShowDialog_CalcKeyAndTempo() { return !IsSilent() && DoShowDialog_CalcKeyAndTempo(); }
    bool ShowDialog_EditBarline(TrecVek4FormInfo_EditBarline &AInfo) {
        return !IsSilent() && DoShowDialog_EditBarline(AInfo);
    }
    bool ShowDialog_EditMeter(TrecVek4FormInfo_EditMeter &AInfo) {
        return !IsSilent() && DoShowDialog_EditMeter(AInfo);
    }
    bool ShowDialog_EditAccompMarker(TrecVek4FormInfo_EditAccompMarker &AInfo) {
        return !IsSilent() && DoShowDialog_EditAccompMarker(AInfo);
    }
    bool ShowDialog_EditReturn(TrecVek4FormInfo_EditReturn &AInfo) {
        return !IsSilent() && DoShowDialog_EditReturn(AInfo);
    }
    bool ShowDialog_EditHideLevelForSelection(TrecVek4FormInfo_HideLevel &AInfo) {
        return !IsSilent() && DoShowDialog_EditHideLevelForSelection(AInfo);
    }
    bool ShowDialog_InsertRestMeasures(TrecFormInfo_InsertRestMeasures &AInfo) {
        return !IsSilent() && DoShowDialog_InsertRestMeasures(AInfo);
    }

    // The batch attachment tool (modal; its operations reach the window as requests while it is open)
    // and the choice of an inside-measure symbol for the caret's measure.
    bool ShowDialog_ProcessAttachmentsOfSelection(TrecFormInfo_ProcessAttachmentsOfSelection &AInfo) {
        return !IsSilent() && DoShowDialog_ProcessAttachmentsOfSelection(AInfo);
    }
    bool ShowDialog_AddInsideMeasureSymbol(TrecVek4FormInfo_AddInsideMeasureSymbol &AInfo) {
        return !IsSilent() && DoShowDialog_AddInsideMeasureSymbol(AInfo);
    }
    // The editors and pickers of new attachments.
#define VEK4_HOST_DIALOG(NAME, RECORD)                                                                       \
    bool ShowDialog_##NAME(RECORD &AInfo) {                                                                  \
        return !IsSilent() && DoShowDialog_##NAME(AInfo);                                                    \
    }
    VEK4_HOST_DIALOG(EditAttachText, TrecVek4FormInfo_EditAttachments)
    VEK4_HOST_DIALOG(EditAttachExtend, TrecVek4FormInfo_EditAttachments)
    VEK4_HOST_DIALOG(EditAttachArc, TrecVek4FormInfo_EditAttachments)
    VEK4_HOST_DIALOG(EditAttachDynamic, TrecVek4FormInfo_EditAttachments)
    VEK4_HOST_DIALOG(EditAttachFangZi, TrecVek4FormInfo_EditAttachments)
    VEK4_HOST_DIALOG(EditAttachOften, TrecVek4FormInfo_EditAttachments)
    VEK4_HOST_DIALOG(EditAttachText_GetABCText, TrecVek4FormInfo_GetABCTextOfAttachText)
    VEK4_HOST_DIALOG(EditAttachExtend_GetABCText, TrecVek4FormInfo_GetABCTextOfAttachExtend)
    VEK4_HOST_DIALOG(EditTitleBlock_SimpleSetup_Expression,
                     TrecVek4FormInfo_EditTitleBlock_SimpleSetup_Expression)
    VEK4_HOST_DIALOG(AddKeyChange, TrecVek4FormInfo_AddKeyChange)
    VEK4_HOST_DIALOG(AddGeneralLineSymbol, TrecVek4FormInfo_AddGeneralLineSymbol)
    VEK4_HOST_DIALOG(AddGuZhengHuaZhiSymbol, TrecVek5FormInfo_AddGuZhengSymbol)
    // The brace editor, and the grouping of a system's parts under sub-braces.
    VEK4_HOST_DIALOG(EditAttachBrace, TrecVek4FormInfo_EditAttachments)
    VEK4_HOST_DIALOG(SetupGroupedBraces, TrecVek5FormInfo_SetupGroupedBraces)
#undef VEK4_HOST_DIALOG

    // ---- The lines-and-curves editor, the standard volta and the standard arc
    bool ShowDialog_EditLinesAndCurves(TrecVek5FormInfo_EditLinesAndCurves &AInfo) {
        return !IsSilent() && DoShowDialog_EditLinesAndCurves(AInfo);
    }
    bool ShowDialog_EditFangZi(TrecVek4FormInfo_EditFangZi &AInfo) {
        return !IsSilent() && DoShowDialog_EditFangZi(AInfo);
    }
    bool ShowDialog_EditArc(TrecVek4FormInfo_EditArc &AInfo) {
        return !IsSilent() && DoShowDialog_EditArc(AInfo);
    }

    // The articulation editor, the single-syllable editor (with the note that carries the syllable, drawn
    // in its preview), the enharmonic rewrite, the beam grouping of special meters and the halving or
    // doubling of durations (True halves).
    bool ShowDialog_EditArticulation(TrecVek4FormInfo_EditArticulation &AInfo) {
        return !IsSilent() && DoShowDialog_EditArticulation(AInfo);
    }
    // The bar numbers of the selected lines: how they are numbered and look, or a delete request.
    bool ShowDialog_AddBarNumber(TrecVek4FormInfo_AddBarNumber &AInfo) {
        return !IsSilent() && DoShowDialog_AddBarNumber(AInfo);
    }
    bool ShowDialog_EditLyric(TrecVek4FormInfo_EditLyric &AInfo, int32_t ABasicIndex) {
        return !IsSilent() && DoShowDialog_EditLyric(AInfo, ABasicIndex);
    }
    // The verse editor; ATextRange is the part of the verse's text to select when it opens.
    bool ShowDialog_EditLyricVerse(TrecVek4FormInfo_EditLyricVerse &AInfo, const TKtRange &ATextRange) {
        return !IsSilent() && DoShowDialog_EditLyricVerse(AInfo, ATextRange);
    }
    bool ShowDialog_SetupRewriteAccidentalAttr(TrecVek4RewriteAccidentAttr &AInfo) {
        return !IsSilent() && DoShowDialog_SetupRewriteAccidentalAttr(AInfo);
    }
    bool ShowDialog_SetUnderlineGroup(TrecVek4FormInfo_SetUnderlineGroup &AInfo) {
        return !IsSilent() && DoShowDialog_SetUnderlineGroup(AInfo);
    }
    bool ShowDialog_ZoomDuration(bool &bDecrease) {
        return !IsSilent() && DoShowDialog_ZoomDuration(bDecrease);
    }
    // The whole-selection operations: transposition, staff key, note style and colour, drum syllables.
    bool ShowDialog_Transpose(TrecVek4FormInfo_Transpose &AInfo) {
        return !IsSilent() && DoShowDialog_Transpose(AInfo);
    }
    bool ShowDialog_StaffToJP(TrecVek5FormInfo_StaffToJP &AInfo) {
        return !IsSilent() && DoShowDialog_StaffToJP(AInfo);
    }
    bool
    ShowDialog_SetNoteStyleAndColorFromSelection(TrecVek5FormInfo_SetNoteStyleAndColorFromSelection &AInfo) {
        return !IsSilent() && DoShowDialog_SetNoteStyleAndColorFromSelection(AInfo);
    }
    bool ShowDialog_ChangeNoteToDrum(TrecVek4FormInfo_ChangeNoteToDrum &AInfo) {
        return !IsSilent() && DoShowDialog_ChangeNoteToDrum(AInfo);
    }
    // One drum character of an outside font.
    bool ShowDialog_InputDrumChar(TrecVek5FormInfo_InputDrumChar &AInfo) {
        return !IsSilent() && DoShowDialog_InputDrumChar(AInfo);
    }
    // The document option dialogs: each edits one option of the document (the text fonts: every role's
    // font and the tab shown first).
#define VEK4_HOST_OPTIONS_DIALOG(NAME, RECORD)                                                               \
    bool ShowDialog_##NAME(RECORD &AInfo) {                                                                  \
        return !IsSilent() && DoShowDialog_##NAME(AInfo);                                                    \
    }
    VEK4_HOST_OPTIONS_DIALOG(EditOptions_NoteFonts, TrecVek4FormInfo_EditNoteFonts)
    VEK4_HOST_OPTIONS_DIALOG(EditOptions_HorzSpacing, TrecVek4FormInfo_EditOptions_HorzSpacing)
    VEK4_HOST_OPTIONS_DIALOG(EditOptions_VertSpacing, TrecVek4FormInfo_EditOptions_VertSpacing)
    VEK4_HOST_OPTIONS_DIALOG(EditOptions_FitFactor, TrecVek4DocOptionsParam_FitFactor)
    VEK4_HOST_OPTIONS_DIALOG(EditOptions_Arc, TrecVek4FormInfo_EditOptions_Arc)
    VEK4_HOST_OPTIONS_DIALOG(EditOptions_Chord, TrecVek4FormInfo_EditOptions_Chord)
    VEK4_HOST_OPTIONS_DIALOG(EditOptions_Accomp, TrecVek4DocOptionsParam_Accomp)
    VEK4_HOST_OPTIONS_DIALOG(EditOptions_DrumPitchChar, TrecVek4DocOptionsParam_DrumPitchChar)
    VEK4_HOST_OPTIONS_DIALOG(EditOptions_Lyric, TrecVek4FormInfo_EditOptions_Lyric)
    VEK4_HOST_OPTIONS_DIALOG(EditOptions_SpecialMeter, TrecVek4FormInfo_EditOptions_SpecialMeter)
    VEK4_HOST_OPTIONS_DIALOG(EditOptions_TextFonts, TrecVek4FormInfo_EditTextFonts)
#undef VEK4_HOST_OPTIONS_DIALOG

    // ---- Temporary voices: the voice editor, the brackets at both ends of a voice, and the in-place tool
    // beside a voice being edited on the page. The tool does not wait: True once it is shown; its keys and
    // buttons then reach the window as messages until it closes.
    bool ShowDialog_EditAttachBranch(TrecVek4FormInfo_EditAttachments &AInfo) {
        return !IsSilent() && DoShowDialog_EditAttachBranch(AInfo);
    }
    bool
    ShowDialog_SetupAccompMarkerForAttachBranch(TrecVek5FormInfo_SetupAccompMarkerForAttachBranch &AInfo) {
        return !IsSilent() && DoShowDialog_SetupAccompMarkerForAttachBranch(AInfo);
    }
    bool ShowDialog_WithinSymbolEdit_AttachBranch(TrecVek4FormInfo_WithinSymbolEdit_AttachBranch &AInfo) {
        return !IsSilent() && DoShowDialog_WithinSymbolEdit_AttachBranch(AInfo);
    }
    // Closes the in-place tool when it is open (in-place editing ended from the window).
    void CloseTool_WithinSymbolEdit_AttachBranch() {
        DoCloseTool_WithinSymbolEdit_AttachBranch();
    }

    bool IsSilent() const {
        return FSilentDepth > 0;
    }

protected:
    virtual void DoShowOperationFailedHint(const QString &AMessage) = 0;
    virtual bool DoMessageBox_YesNo(const QString &AText) = 0;
    virtual bool DoMessageBox_OkCancel(const QString &AText) = 0;
    virtual bool DoShowOperationHint(TVek4OperationHintType AType, const QString &AExtraText) = 0;
    virtual bool DoPopupMenuForSetDuration() = 0;
    virtual bool DoPopupMenuForSetDVGroup() = 0;
    virtual bool DoPopupMenu_LyricPrefix(const QStringList &, const TrecVek4RectAtPage &) {
        return false;
    }
    // Unfilled pairs: Cancel.
    virtual bool DoShowDialog_EditNote(TrecVek4FormInfo_EditNote &) {
        return false;
    }
    virtual bool
    DoShowDialog_QueryWhenDraggingAttachmentsTooFar(TrecVek5FormInfo_QueryWhenDraggingAttachmentsTooFar &) {
        return false;
    }
    virtual bool DoShowDialog_EditText(TrecVek4FormInfo_EditText &) {
        return false;
    }
    virtual bool DoShowDialog_EditMemo(TrecVek4FormInfo_EditMemo &) {
        return false;
    }
    virtual bool DoShowDialog_EditTitleBlock(TrecVek4FormInfo_EditTitleBlock &, bool &, bool, int32_t) {
        return false;
    }
    virtual bool DoShowDialog_CalcKeyAndTempo() {
        return false;
    }
    virtual bool DoShowDialog_EditBarline(TrecVek4FormInfo_EditBarline &) {
        return false;
    }
    virtual bool DoShowDialog_EditMeter(TrecVek4FormInfo_EditMeter &) {
        return false;
    }
    virtual bool DoShowDialog_EditAccompMarker(TrecVek4FormInfo_EditAccompMarker &) {
        return false;
    }
    virtual bool DoShowDialog_EditReturn(TrecVek4FormInfo_EditReturn &) {
        return false;
    }
    virtual bool DoShowDialog_EditHideLevelForSelection(TrecVek4FormInfo_HideLevel &) {
        return false;
    }
    virtual bool DoShowDialog_InsertRestMeasures(TrecFormInfo_InsertRestMeasures &) {
        return false;
    }
    virtual bool DoShowDialog_NewFile(TrecVek4FormInfo_NewFile &) {
        return false;
    }
    virtual bool DoShowDialog_StartWork(TrecVek4FormInfo_StartWork &) {
        return false;
    }
    virtual bool DoShowDialog_ViewAutoSaveFiles(TrecVek5FormInfo_ViewAutoSaveFiles &) {
        return false;
    }
    virtual bool DoShowDialog_SaveAsTemplate(TrecVek5FormInfo_SaveAsTemplate &) {
        return false;
    }
    virtual bool DoShowDialog_SelectTemplate(TrecVek5FormInfo_SelectTemplate &) {
        return false;
    }
    virtual bool DoShowDialog_SelectPitches(TrecVek4FormInfo_SelectPitches &) {
        return false;
    }
    virtual bool DoShowDialog_AddTupletArc(TrecVek4FormInfo_AddTupletArc &) {
        return false;
    }
    virtual bool DoShowDialog_SpeedEntryByPlay(TrecVek4Info_SpeedEntryByPlay &) {
        return false;
    }
    virtual bool DoShowDialog_EditApplicationOptions(int32_t) {
        return false;
    }
    virtual bool DoShowDialog_SelectLyricLockMode(TrecVek4FormInfo_SelectLyricLockMode &) {
        return false;
    }
    virtual bool DoShowDialog_ProcessAttachmentsOfSelection(TrecFormInfo_ProcessAttachmentsOfSelection &) {
        return false;
    }
    virtual bool DoShowDialog_AddInsideMeasureSymbol(TrecVek4FormInfo_AddInsideMeasureSymbol &) {
        return false;
    }
    virtual bool DoShowDialog_EditAttachText(TrecVek4FormInfo_EditAttachments &) {
        return false;
    }
    virtual bool DoShowDialog_EditAttachExtend(TrecVek4FormInfo_EditAttachments &) {
        return false;
    }
    virtual bool DoShowDialog_EditAttachArc(TrecVek4FormInfo_EditAttachments &) {
        return false;
    }
    virtual bool DoShowDialog_EditAttachDynamic(TrecVek4FormInfo_EditAttachments &) {
        return false;
    }
    virtual bool DoShowDialog_EditAttachFangZi(TrecVek4FormInfo_EditAttachments &) {
        return false;
    }
    virtual bool DoShowDialog_EditAttachOften(TrecVek4FormInfo_EditAttachments &) {
        return false;
    }
    virtual bool DoShowDialog_EditAttachText_GetABCText(TrecVek4FormInfo_GetABCTextOfAttachText &) {
        return false;
    }
    virtual bool DoShowDialog_EditAttachExtend_GetABCText(TrecVek4FormInfo_GetABCTextOfAttachExtend &) {
        return false;
    }
    virtual bool DoShowDialog_EditTitleBlock_SimpleSetup_Expression(
        TrecVek4FormInfo_EditTitleBlock_SimpleSetup_Expression &) {
        return false;
    }
    virtual bool DoShowDialog_AddKeyChange(TrecVek4FormInfo_AddKeyChange &) {
        return false;
    }
    virtual bool DoShowDialog_AddGeneralLineSymbol(TrecVek4FormInfo_AddGeneralLineSymbol &) {
        return false;
    }
    virtual bool DoShowDialog_AddGuZhengHuaZhiSymbol(TrecVek5FormInfo_AddGuZhengSymbol &) {
        return false;
    }
    virtual bool DoShowDialog_EditAttachBrace(TrecVek4FormInfo_EditAttachments &) {
        return false;
    }
    virtual bool DoShowDialog_SetupGroupedBraces(TrecVek5FormInfo_SetupGroupedBraces &) {
        return false;
    }
    // ---- The lines-and-curves editor, the standard volta and the standard arc
    virtual bool DoShowDialog_EditLinesAndCurves(TrecVek5FormInfo_EditLinesAndCurves &) {
        return false;
    }
    virtual bool DoShowDialog_EditFangZi(TrecVek4FormInfo_EditFangZi &) {
        return false;
    }
    virtual bool DoShowDialog_EditArc(TrecVek4FormInfo_EditArc &) {
        return false;
    }
    virtual bool DoShowDialog_EditArticulation(TrecVek4FormInfo_EditArticulation &) {
        return false;
    }
    virtual bool DoShowDialog_AddBarNumber(TrecVek4FormInfo_AddBarNumber &) {
        return false;
    }
    virtual bool DoShowDialog_EditLyric(TrecVek4FormInfo_EditLyric &, int32_t) {
        return false;
    }
    virtual bool DoShowDialog_EditLyricVerse(TrecVek4FormInfo_EditLyricVerse &, const TKtRange &) {
        return false;
    }
    virtual bool DoShowDialog_SetupRewriteAccidentalAttr(TrecVek4RewriteAccidentAttr &) {
        return false;
    }
    virtual bool DoShowDialog_SetUnderlineGroup(TrecVek4FormInfo_SetUnderlineGroup &) {
        return false;
    }
    virtual bool DoShowDialog_ZoomDuration(bool &) {
        return false;
    }
    virtual bool DoShowDialog_Transpose(TrecVek4FormInfo_Transpose &) {
        return false;
    }
    virtual bool DoShowDialog_StaffToJP(TrecVek5FormInfo_StaffToJP &) {
        return false;
    }
    virtual bool
    DoShowDialog_SetNoteStyleAndColorFromSelection(TrecVek5FormInfo_SetNoteStyleAndColorFromSelection &) {
        return false;
    }
    virtual bool DoShowDialog_ChangeNoteToDrum(TrecVek4FormInfo_ChangeNoteToDrum &) {
        return false;
    }
    virtual bool DoShowDialog_InputDrumChar(TrecVek5FormInfo_InputDrumChar &) {
        return false;
    }
    // Temporary voices.
    virtual bool DoShowDialog_EditAttachBranch(TrecVek4FormInfo_EditAttachments &) {
        return false;
    }
    virtual bool
    DoShowDialog_SetupAccompMarkerForAttachBranch(TrecVek5FormInfo_SetupAccompMarkerForAttachBranch &) {
        return false;
    }
    virtual bool
    DoShowDialog_WithinSymbolEdit_AttachBranch(TrecVek4FormInfo_WithinSymbolEdit_AttachBranch &) {
        return false;
    }
    virtual void DoCloseTool_WithinSymbolEdit_AttachBranch() {}

    // The document option dialogs.
    virtual bool DoShowDialog_EditOptions_NoteFonts(TrecVek4FormInfo_EditNoteFonts &) {
        return false;
    }
    virtual bool DoShowDialog_EditOptions_HorzSpacing(TrecVek4FormInfo_EditOptions_HorzSpacing &) {
        return false;
    }
    virtual bool DoShowDialog_EditOptions_VertSpacing(TrecVek4FormInfo_EditOptions_VertSpacing &) {
        return false;
    }
    virtual bool DoShowDialog_EditOptions_FitFactor(TrecVek4DocOptionsParam_FitFactor &) {
        return false;
    }
    virtual bool DoShowDialog_EditOptions_Arc(TrecVek4FormInfo_EditOptions_Arc &) {
        return false;
    }
    virtual bool DoShowDialog_EditOptions_Chord(TrecVek4FormInfo_EditOptions_Chord &) {
        return false;
    }
    virtual bool DoShowDialog_EditOptions_Accomp(TrecVek4DocOptionsParam_Accomp &) {
        return false;
    }
    virtual bool DoShowDialog_EditOptions_DrumPitchChar(TrecVek4DocOptionsParam_DrumPitchChar &) {
        return false;
    }
    virtual bool DoShowDialog_EditOptions_Lyric(TrecVek4FormInfo_EditOptions_Lyric &) {
        return false;
    }
    virtual bool DoShowDialog_EditOptions_SpecialMeter(TrecVek4FormInfo_EditOptions_SpecialMeter &) {
        return false;
    }
    virtual bool DoShowDialog_EditOptions_TextFonts(TrecVek4FormInfo_EditTextFonts &) {
        return false;
    }

private:
    friend class TVek4EditorHostSilentScope;
    int32_t FSilentDepth = 0;
};

// Asks commands whether they could act without anyone seeing it: no message, hint, dialog or menu
// appears, and the notes-entered counter stays as it is. Scopes nest.
class TVek4EditorHostSilentScope {
public:
    explicit TVek4EditorHostSilentScope(TVek4EditorHost &AHost) : FHost(AHost) { ++FHost.FSilentDepth; }
    ~TVek4EditorHostSilentScope() { --FHost.FSilentDepth; }
    TVek4EditorHostSilentScope(const TVek4EditorHostSilentScope &) = delete;
    TVek4EditorHostSilentScope &operator=(const TVek4EditorHostSilentScope &) = delete;

private:
    TVek4EditorHost &FHost;
};
