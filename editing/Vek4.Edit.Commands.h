#pragma once
// The edit commands of the main window: each asks one planner of the page model for a plan, hands its
// replacements to the score-text editor, stores the new selection or highlight, rebuilds and records one
// undo step, all through the editor host. A command answers True when the score was changed (with
// bOnlyCalc: when it could be changed, and then nothing at all happens).
//
// Every command takes a last bOnlyCalc flag, so that menus and toolbars can ask any of them whether it
// could act; they ask inside a TVek4EditorHostSilentScope, where no box appears and the notes-entered
// counter stays as it is.
//
// A plan that would leave the text as it is (an answer of True with nothing valid to apply, or items
// that write back the same text) is not applied: no rebuild, no undo step, and the command answers False.

#include "Vek4.Edit.Host.h"

#include "MyUtils.Keyboard.h"
#include "Vek4.ABC.Common.h"
#include "Vek4.ABC.SectionOptions.h"
#include "Vek4.ABC.SectionPage.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.Common.h"
#include "Vek4.Basic.Position.h"
#include "Vek4.Symbol.EngineInfo.h"
#include "Vek4.Symbol.Records.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <initializer_list>

class TVek4CommandTable;
class TVek4Symbol;
class TVek4SimpleBuffer;

// Every change of the notes-entered counter, one per row of its table.
enum TVek4NotesEnteredEvent : uint8_t {
    neeNoteEntered,            // a note key inserted a note, or tried to: plus one
    neeNoteEnteredWithBarline, // the note came with an automatic barline: 1
    neeNoteRemovedByBackspace, // Backspace removed a note left of the caret: minus one, not below 0
    neeReset                   // barline, meter, marker, duration, beat group, underline, arc, Space: 0
};

// Where an edit-type command (add, change or remove one symbol of a kind) acts.
enum TVek4EditTarget : uint8_t {
    etNone,          // not in this mode or state: the command answers False
    etInsertAtCaret, // setAdd: the insertion point right of the caret
    etDblClickIndex, // standard mode, the symbol that was double-clicked
    etHighlight      // the highlighted symbol (its kind is the command's to check)
};

class TVek4EditCommands {
public:
    explicit TVek4EditCommands(TVek4EditorHost &AHost) : Host(AHost) {}

    TVek4EditorHost &GetHost() const { return Host; }

    // ---- Edit-mode tests
    bool EditMode_IsStandard() const { return ::EditMode_IsStandard(Host.GetEditMode()); }
    bool EditMode_IsExtend() const { return ::EditMode_IsExtend(Host.GetEditMode()); }
    bool EditMode_IsPage() const { return ::EditMode_IsPage(Host.GetEditMode()); }
    bool EditMode_IsLayout() const { return ::EditMode_IsLayout(Host.GetEditMode()); }
    bool EditMode_IsStandardOrExtend() const { return ::EditMode_IsStandardOrExtend(Host.GetEditMode()); }
    bool EditMode_IsStandardOrLayout() const { return ::EditMode_IsStandardOrLayout(Host.GetEditMode()); }

    // ---- Shared preconditions: False (with the message box when bShowMessage) when they do not hold
    // Standard mode and an empty selection.
    bool CheckNoSelection(bool bShowMessage);
    // Standard mode and a selection.
    bool CheckHasSelection(bool bShowMessage);
    // A caret in standard mode or a highlighted basic symbol in extend mode, giving an index of 0 or more
    // (GetBasicIndexOfHighlightOrCaret) in ABasicIndex.
    bool CheckCaretOrHighlightBasic(bool bShowMessage, int32_t &ABasicIndex);
    // Extend mode and an attached symbol highlighted.
    bool CheckHighlightIsAttach(bool bShowMessage);
    // Extend mode and a basic symbol highlighted; ABasicIndex is the highlighted basic index in any case
    // (-1 for none).
    bool CheckHighlightIsBasic(bool bShowMessage, int32_t &ABasicIndex);
    // Extend mode and the highlighted symbol is a lyric, a note, a chord note; outside extend mode they
    // answer False without a message whatever bShowMessage says.
    bool CheckHighlightIsLyric(bool bShowMessage);
    bool CheckHighlightIsNote(bool bShowMessage);
    bool CheckHighlightIsChord(bool bShowMessage);
    // Standard mode, else "此操作要求必须在标准模式下进行.".
    bool CheckStandardMode(bool bShowMessage);

    // The basic index to act on: the caret's edit position in standard mode with an empty selection, the
    // highlighted basic symbol in extend mode; otherwise -1.
    int32_t GetBasicIndexOfHighlightOrCaret() const;
    // The symbol under the mouse as of the last hit test, by the edit mode's order of basic, attached and
    // page symbol; nullptr (and an invalid index) when none of them is valid.
    TVek4Symbol *CurrBufferPos_GetSymbol(TrecVek4SymbolBufferIndex &ASymbolBufferIndex) const;

    // ---- Edit-type dispatch: setAdd only in standard mode with an empty selection (and, when asked, no
    // highlight); setChange and setRemove on the double-clicked symbol in standard mode, otherwise on the
    // highlighted one.
    TVek4EditTarget EditType_GetTarget(TVek4SymbolEditType AEditType, int32_t ADblClickIndex,
                                       bool bAddNeedsEmptyHighlight) const;

    // ---- The notes-entered counter: every change goes through here. Nothing changes inside a silent
    // scope.
    void NotesEnteredCount_Update(TVek4NotesEnteredEvent AEvent);

    // ---- The command table
    // Fills the entries of the commands that exist here.
    void FillCommandTable(TVek4CommandTable &ATable);

    // ---- Note entry
    // ADigit 0..7 (else the empty pitch), AOctave, AAccidental -1 flat, 1 sharp, 2 natural, else none.
    bool Operation_InsertSymbol_SingleNote(int32_t ADigit, int32_t AOctave, int32_t AAccidental,
                                           TVek4Duration ADuration, bool bOnlyCalc = false);
    bool Operation_InsertSymbol_SingleNote(const TrecVek4Pitch &APitch, TVek4Duration ADuration,
                                           bool bOnlyCalc = false);
    // Opens the note editor on a new note and inserts what it returns at the caret.
    bool Operation_InsertNote_WithDialog();
    // Note editor text: setAdd at the caret, setChange on the double-clicked note (standard mode) or on
    // the highlighted note (extend mode, which may also remove it).
    bool Operation_EditSymbol_Note(TVek4SymbolEditType AEditType, int32_t ANoteForDblClick,
                                   const QString &NewValue_ABCText, bool bOnlyCalc = false);

    // ---- Pitches of existing notes
    // Every selected note gets the pitch; the caret goes to the selection's tail.
    bool Operation_ChangeNote_Pitch_Selection(const TrecVek4Pitch &ANewPitch, bool bOnlyCalc = false);
    // The selected notes, or else the caret note, an octave down or up.
    bool Operation_ChangeNote_Octave(bool bDecrease, bool bOnlyCalc = false);
    bool Operation_ChangeNote_ToggleAccidental_CaretOrSelection(bool bOnlyCalc = false);
    bool Operation_ChangeNote_SetAccidental_CaretOrSelection(TVek4Accidental ANewAccidental,
                                                             bool bOnlyCalc = false);
    // Offset scale steps (semitones with bSemitone); the note at the caret sounds afterwards.
    bool Operation_Transpose_CaretOrSelection_WithoutDialog(int32_t Offset, bool bSemitone,
                                                            bool bOnlyCalc = false);
    // A grace or chord pitch of the note left of the caret added, or taken back when it is there.
    bool Operation_ChangeNote_AddOrRemoveGracePitch(const TrecVek4Pitch &APitch, bool bOnlyCalc = false);
    bool Operation_ChangeNote_AddOrRemoveGracePitch(int32_t ADigit, int32_t AOctave, int32_t AAccidental,
                                                    bool bOnlyCalc = false);
    bool Operation_ChangeNote_AddOrRemoveChordPitch(const TrecVek4Pitch &APitch, bool bOnlyCalc = false);
    bool Operation_ChangeNote_AddOrRemoveChordPitch(int32_t ADigit, int32_t AOctave, int32_t AAccidental,
                                                    bool bOnlyCalc = false);

    // ---- Durations, underlines and beat groups. The counter of notes entered is reset by setting a
    // duration at the caret (once no selection stands in the way), on the caret or selection, by the
    // underline toggle and by the beat-group key, whether or not the change could be made.
    bool Operation_ChangeNote_SetDuration_Caret(TVek4Duration NewDuration, bool bOnlyCalc = false);
    bool Operation_ChangeNote_SetDuration_CaretOrSelection(TVek4Duration NewDuration, bool bOnlyCalc = false);
    // One step shorter (bPrev) or longer; with bDetail through every duration, dotted ones too.
    bool Operation_ChangeNote_ToggleDuration_Caret(bool bPrev, bool bDetail, bool bOnlyCalc = false);
    // The first note's duration with its dot toggled (a dash added) for every note of the selection, or
    // for the caret note.
    bool Operation_ChangeNote_ToggleRightDot_CaretOrSelection(bool bOnlyCalc = false);
    bool Operation_ChangeNote_ToggleRightline_CaretOrSelection(bool bOnlyCalc = false);
    // ACount underlines (0 to 4) for the selection or the caret note.
    bool Operation_SetUnderline_CaretOrSelection(int32_t ACount, bool bOnlyCalc = false);
    bool Operation_ToggleUnderline_CaretOrSelection(bool bOnlyCalc = false);
    bool Operation_ChangeNote_ToggleUnderline_Caret(bool bOnlyCalc = false);
    bool Operation_ToggleUnderline_Selection(bool bOnlyCalc = false);
    bool Operation_ToggleUnderlineConnect_Caret(bool bOnlyCalc = false);
    bool Operation_ToggleDVGroup_Caret(bool bOnlyCalc = false);
    bool Operation_ToggleDVGroup_Selection(bool bOnlyCalc = false);
    // The beat-group key: the duration or beat-group menu when the options ask for menus, else the
    // caret's or the selection's next rhythm pattern.
    bool Operation_ToggleDVGroup_CaretOrSelction(bool bOnlyCalc = false);

    // ---- Grace notes and chords through the pitch picker, and selections turned into them
    bool Operation_SetPitchesOfLeftGrace_Caret_WithDialog(bool bOnlyCalc = false);
    bool Operation_SetPitchesOfRightGrace_Caret_WithDialog(bool bOnlyCalc = false);
    bool Operation_SetPitchesOfChord_Caret_WithDialog(bool bOnlyCalc = false);
    bool Operation_ConvertSelectionToLeftGrace(bool bOnlyCalc = false);
    bool Operation_ConvertSelectionToRightGrace(bool bOnlyCalc = false);
    bool Operation_ConvertSelectionToChord(bool bOnlyCalc = false);

    // ---- Whole-selection note operations: standard mode (else its message) and a selection (else
    // "此操作要求必须有选区."), the dialog on its default record, every note of the selection changed as
    // it says. Refused changes leave the text as it was.
    // By semitones, all notes or none (one leaving the writable octaves refuses them all).
    bool Operation_Transpose_Selection_WithDialog_Semitone(bool bOnlyCalc = false);
    bool Operation_RewriteAccidental_Selection_WithDialog(bool bOnlyCalc = false);
    bool Operation_StaffToJP_Selection_WithDialog(bool bOnlyCalc = false);
    // Doubled or halved; one duration without a form at its new length refuses them all.
    bool Operation_ZoomDuration_Selection_WithDialog(bool bOnlyCalc = false);
    // The selection check with its message instead of the mode test.
    bool Operation_SetUnderlineGroup_Selection_WithDialog(bool bOnlyCalc = false);
    bool Operation_SetUnderlineConnectType(TVek4UnderlineConnectType NewValue, bool bOnlyCalc = false);
    bool Operation_SetSytleAndColor_Selection_WithDialog(bool bOnlyCalc = false);
    // Standard mode without a message: the selected notes' sub-style (when forced) and colour.
    bool Operation_SetSytleAndColor_Selection(bool bForceUseSubStyle, TVek4NoteSubStyle SubStyleToForceUse,
                                              uint32_t Color, bool bAutoColor, bool bOnlyCalc = false);
    // A selection becomes drum notes; without one, drum notes are typed at the caret.
    bool Operation_ChangeToToDrum_CaretOrSelection(bool bOnlyCalc = false);
    // The highlighted note hidden under a drum sign of the core font picked from the extension signs.
    bool Operation_ConvertHighlightNoteToDrum_CoreFont_WithDialog(bool bOnlyCalc = false);

    // ---- Arcs, ties and tuplets written in the voice
    // From the note left of the caret (the highlighted note): no arc starting (ending) there adds the
    // shortest one, one such arc is extended by a note, more do nothing.
    bool Operation_AddOrExtendArc_From_Caret_Forward(bool bOnlyCalc = false);
    bool Operation_AddOrExtendArc_From_Caret_Backward(bool bOnlyCalc = false);
    bool Operation_AddOrExtendArc_From_Highlight_Forward(bool bOnlyCalc = false);
    bool Operation_AddOrExtendArc_From_Highlight_Backward(bool bOnlyCalc = false);
    // The arc keys: at the caret an arc (with bWithTuplet the tuplet of the quarters just typed), over a
    // selection an arc put on or taken off, in extend mode from the highlighted note.
    bool Operation_AddOrRemoveArc_Forward(bool bWithTuplet, bool bOnlyCalc = false);
    bool Operation_AddOrRemoveArc_Backward(bool bWithTuplet, bool bOnlyCalc = false);
    // A selection goes to the tuplet dialog; at the caret the quarters just typed become a tuplet.
    bool Operation_AddOrRemoveTupletArc(bool bOnlyCalc = false);
    bool Operation_AddTupletArc_Selection_WithDialog(bool bOnlyCalc = false);
    bool Operation_SetArcTuplet_Highlight(int32_t ATupletNumber, bool bOnlyCalc = false);
    bool Operation_AdjustArcVertOffsetCoef_Highlight(float Delta, bool bOnlyCalc = false);
    bool Operation_EditArc(TVek4SymbolEditType AEditType, int32_t AArcForDblClick,
                           const TrecVek4ArcABCInfo &NewValue, bool bOnlyCalc = false);
    bool Operation_DeleteArc_Caret(bool bOnlyCalc = false);
    bool Operation_DeleteArc_All(bool bOnlyCalc = false);

    // ---- Barlines and returns at the caret
    // The counter of notes entered is reset whether or not the barline could stand there.
    bool Operation_InsertSymbol_Barline(TVek4BarlineStyle Style, bool bOnlyCalc = false);
    // Standard or layout mode. Right of a note in mid-line the user is asked first
    // (ofhtInsertReturnAfterNote), as the return cuts a measure in two.
    bool Operation_InsertSymbol_Return(bool bOnlyCalc = false);

    // ---- Barline styles, meters, markers, Returns, page breaks, texts (their own family)
    // The counter of notes entered is reset whenever the insertion planner ran.
    bool Operation_InsertOrReplaceBarline_Caret(TVek4BarlineStyle Style, bool bOnlyCalc = false);
    // Steps the style of the barline left of the caret or inserts a normal one; stops the note preview.
    bool Operation_InsertOrToggleBarline_Style(bool bOnlyCalc = false);
    // setAdd at the caret (standard mode, no selection, no highlight); setChange on the double-clicked
    // barline in standard mode; setChange and setRemove on the highlighted barline in extend mode.
    bool Operation_EditSymbol_Barline(TVek4SymbolEditType AEditType, int32_t ABarlineForDblClick,
                                      TVek4SymbolElementEditTypes_Barline SymbolElementEditType,
                                      const TrecVek4SymbolBarline &Value, bool bOnlyCalc = false);
    // False, changing nothing, where the caret's meter could be changed in place instead.
    bool Operation_InsertSymbol_Meter(const TrecVek4Meter &Meter, bool bOnlyCalc = false);
    bool Operation_EditSymbol_Meter(TVek4SymbolEditType AEditType, int32_t AMeterForDblClick,
                                    const TrecVek4SymbolMeter &NewValue, bool bOnlyCalc = false);
    bool Operation_InsertSymbol_AccompMarker(bool bEnd, bool bOnlyCalc = false);
    bool Operation_EditSymbol_AccompMarker(TVek4SymbolEditType AEditType, int32_t AAccompMarkerForDblClick,
                                           const TrecVek4SymbolAccompMarker &Value, bool bOnlyCalc = false);
    // setAdd at the caret (the caret then starts the new line), setChange of the double-clicked Return or
    // the caret paragraph's (standard, layout) or the highlighted one (extend); setRemove never.
    bool Operation_EditSymbol_Return(TVek4SymbolEditType AEditType, int32_t AReturnForDblClick,
                                     const TrecVek4SymbolReturn &Value, bool bOnlyCalc = false);
    bool Operation_DeleteReturnOfCaretLine(bool bOnlyCalc = false);
    bool Operation_InsertPageBreak(bool NewValue_bJustifyVert, bool bOnlyCalc = false);
    // setAdd at the caret in any mode; setChange of the double-clicked text (standard) or the highlighted
    // one (extend); setRemove in standard mode of the double-clicked text, or without one beside the caret.
    bool Operation_EditSymbol_Text(TVek4SymbolEditType AEditType, int32_t ATextForDblClick,
                                   const QString &NewText_ABC, bool bOnlyCalc = false);

    // ---- Hidden rest measures, hide levels, layout-mode deletion, whole lines
    bool Operation_InsertHidedRestMeasure_FromCaret(bool bOnlyCalc = false);
    bool Operation_InsertHidedRestMeasure_ToLineEnd_Caret(int32_t MeasureCountToInsert,
                                                          bool bOnlyCalc = false);
    bool Operation_InsertHidedRestMeasures_LetSameMeasureCountWithLastLine_FromCaret(bool bInsertToLineStart,
                                                                                     bool bOnlyCalc = false);
    // The command the rest-measure dialog's choice (0..6) stands for.
    bool Operation_InsertRestMeasures_FromDialogChoice(int32_t AChoice, bool bOnlyCalc = false);
    bool Operation_ChangeHideLevel_Selection(TVek4SymbolHideLevel AHideLevel, bool bOnlyCalc = false);
    // Every selected symbol hidden (shlAll), or shown (shlNone) when the first one is hidden.
    bool Operation_ToggleHideLevel_Selection(bool bOnlyCalc = false);
    bool Operation_ToggleHideLevel_Highlight(bool bOnlyCalc = false);
    // Only a Return right of the caret (Delete) or left of it (Backspace); anything else gets a hint.
    bool Operation_Delete_LayoutMode(bool bForBackspace, bool bOnlyCalc = false);
    bool Operation_DeleteLines_Selection(bool bOnlyCalc = false);

    // ---- Selection and highlight moves: no text changes, a fast redraw, no undo step
    bool Operation_SelectAll(bool bOnlyCalc = false);
    bool Operation_MoveHighlight_BasicSymbol(bool bToLeft, bool bOnlyCalc = false);
    bool Operation_ToggleHighlight_ExtendMode(bool bOnlyCalc = false);
    // The next note after the highlighted symbol (or the symbol the highlighted attachment hangs on);
    // an empty highlight when there is none. True except for a highlighted lyric.
    bool Operation_SetHighlightToNextNote(bool bOnlyCalc = false);

    // ---- Through the dialogs (a host without the dialog answers Cancel)
    bool Operation_InsertBarline_WithDialog(bool bOnlyCalc = false);
    bool Operation_InsertMeter_WithDialog(bool bOnlyCalc = false);
    bool Operation_InsertAccompMarker_WithDialog(bool bOnlyCalc = false);
    bool Operation_InsertReturn_WithDialog(bool bOnlyCalc = false);
    // The text dialog with its preview: where the text would stand and the score text before it.
    bool Operation_InsertText_WithDialog(bool bOnlyCalc = false);
    // The record the text dialog opens with; False when no text can go at the caret.
    bool Operation_InsertText_PrepareDialog(TrecVek4FormInfo_EditText &AInfo);
    // Standard mode without a selection ("此操作不能有选区."); the choice picks the command.
    bool Operation_InsertRestMeasures_WithDialog(bool bOnlyCalc = false);
    // Opens with the selection's hide level.
    bool Operation_EditHideLevel_Selection_WithDialog(bool bOnlyCalc = false);

    // ---- Voltas with the next pass number
    bool Operation_AddFangZi_FromCaretOrSelection_AutoVerseNumber(bool bShowMessage, bool bOnlyCalc = false);
    bool Operation_AddFangZi_FromCaret_AutoVerseNumber(bool bShowMessage, bool bOnlyCalc = false);
    bool Operation_AddFangZi_FromSelection_AutoVerseNumber(bool bShowMessage, bool bOnlyCalc = false);
    // The highlighted voice volta's extra height moved by Delta; it stays highlighted.
    bool Operation_AdjustFangZiExtraYOffset_Highlight(float Delta, bool bOnlyCalc = false);

    // ---- Deleting
    // The selection, or else the symbol left of the caret (Backspace) or right of it (Delete).
    bool Operation_Delete_StandardMode(bool bForBackspace, bool bOnlyCalc = false);

    // ---- Attachments (extend mode): re-anchoring, dragging, duplicating, deleting
    // The attachment AAttach hung on ABasicIndex, at NewPosCoef when bChangePosCoef, else where it
    // stands; it stays highlighted.
    bool Operation_ChangeAttachmentsSymbolAttachTo(int32_t AAttach, int32_t ABasicIndex, bool bChangePosCoef,
                                                   const QPointF &NewPosCoef, bool bOnlyCalc = false);
    // The highlighted attachment dropped at a new offset from its own symbol (refused, with a message,
    // off the paper), or hung on the symbol nearest to where it was dropped.
    bool Operation_Drag_MovingAttachmentsSymbol_Highlight_NoChangingAttachTo(const QPointF &ANewOffsetCoef,
                                                                             bool bOnlyCalc = false);
    bool Operation_Drag_MovingAttachmentsSymbol_Highlight_WithChangingAttachTo(const QPointF &ANewOffsetCoef,
                                                                               bool bOnlyCalc = false);
    // A copy of the highlighted attachment hung on ANewBasicIndex; the copy is highlighted.
    bool Operation_Drag_DuplicatingAttachmentsSymbol_Highlight(int32_t ANewBasicIndex,
                                                               const QPointF &ANewOffsetCoef,
                                                               bool bOnlyCalc = false);
    // Delete in extend mode: the highlighted attach symbol goes, its host is highlighted.
    bool Operation_Delete_ExtendMode(bool bOnlyCalc = false);
    // Delete in page mode: the highlighted page symbol goes, nothing stays highlighted.
    bool Operation_Delete_PageMode(bool bOnlyCalc = false);
    // Standard mode: every symbol off the paper moved to its page's top left corner, or removed; the
    // count is reported in any case. Answer True.
    bool Operation_MoveInto_OutOfPage(bool bOnlyCalc = false);
    bool Operation_Cleanup_OutOfPage(bool bOnlyCalc = false);
    // Page mode: the highlighted page symbol moved to the page position, or a copy of it put there (the
    // copy is highlighted).
    bool Operation_Drag_MovingPageSymbol_Highlight(const TrecVek4PagePos &NewPagePos, bool bOnlyCalc = false);
    bool Operation_Drag_DuplicatingPageSymbol_Highlight(const TrecVek4PagePos &NewPagePos,
                                                        bool bOnlyCalc = false);
    // The highlighted memo or title block to the layout's left (0), centred on the paper (1) or to the
    // layout's right (2), on its page and at its height; page mode only, as it moves by the drag.
    bool Operation_ChangePageSymbolHorzPos_Highlight(int32_t AlignType, bool bOnlyCalc = false);

    // ---- In-place nudges and resizes by keys (action ordinals of TVek4InlineChangeAction); each press
    // that changes the text is one undo step, and the highlight stays on the symbol.
    // The highlighted attachment's own kind of nudge; other highlights: False.
    bool Operation_InlineEditAttachments_Highlight(int32_t AAction, bool bOnlyCalc = false);
    bool Operation_InlineEditAttachText(int32_t AAction, bool bOnlyCalc = false);
    bool Operation_InlineEditAttachFangZi(int32_t AAction, bool bOnlyCalc = false);
    bool Operation_InlineEditAttachArc(int32_t AAction, bool bOnlyCalc = false);
    bool Operation_InlineEditAttachDynamic(int32_t AAction, bool bOnlyCalc = false);
    bool Operation_InlineEditAttachOften(int32_t AAction, bool bOnlyCalc = false);
    bool Operation_InlineEditAttachExtend(int32_t AAction, bool bOnlyCalc = false);
    bool Operation_InlineEditPageSymbol(int32_t AAction, bool bOnlyCalc = false);
    // Extend mode: a length step of the highlighted line symbol.
    bool Operation_ResizeLineSymbol_Highlight(int32_t AAction, bool bOnlyCalc = false);
    // Extend mode: the end handle of the dragged (highlighted) attachment released, the edge AResizeType
    // (a TVek4SymbolResizeType) moved by ALengthDelta mm.
    bool Operation_Drag_ResizingLineSymbol(int32_t AResizeType, float ALengthDelta, bool bOnlyCalc = false);
    // A memo, or a title block standing on a page, added (the new symbol highlighted; a title block only
    // in page mode), changed or removed: the double-clicked one (index >= 0) in standard mode, else the
    // highlighted one.
    bool Operation_EditMemo(TVek4SymbolEditType AEditType, int32_t AMemoForDblClick,
                            const TrecVek4SectionItem_Page &NewValue, bool bOnlyCalc = false);
    bool Operation_EditTitleBlockAsPageSymbol(TVek4SymbolEditType AEditType, int32_t ATitleBlockForDblClick,
                                              const TrecVek4SectionItem_Page &NewValue,
                                              bool bOnlyCalc = false);
    // A new memo on the page shown (page mode) or a new title block on the page at the middle of the
    // view, through their editors; the new symbol is highlighted in page mode.
    bool Operation_AddMemo_WithDialog(bool bOnlyCalc = false);
    bool Operation_AddTitleBlockAsPageSymbol(bool bOnlyCalc = false);
    // ---- Systems, braces and part names
    // The names the part-name toggle steps through and the pop-up's index picks from (the window's list).
    std::function<QStringList()> PartNameStrings;
    // A highlighted part name renamed; stepped forward (or back) through the list in extend mode.
    bool Operation_SetPartName_Highlight(const QString &NewPartName, bool bOnlyCalc = false);
    bool Operation_TogglePartName_Highlight(bool bDecrease, bool bOnlyCalc = false);
    // A brace through its editor at the caret's or the highlighted symbol; a short curly brace at the
    // highlighted symbol; the double-clicked (standard mode) or highlighted brace changed or removed; a
    // key's nudge of the highlighted brace.
    bool Operation_AddAttachBrace_CaretOrHighlight_WithDialog(bool bOnlyCalc = false);
    bool Operation_AddAttachBrace_HuaKuoHao_Highlight(bool bDirectionIsLeft, bool bOnlyCalc = false);
    bool Operation_EditAttachBrace(TVek4SymbolEditType AEditType, int32_t ADblClickIndex,
                                   const TrecVek4SectionItem_Attachments &NewValue, bool bOnlyCalc = false);
    bool Operation_InlineEditAttachBrace(int32_t AAction, bool bOnlyCalc = false);
    // The highlighted system brace: sub-braces through the grouping dialog, refitted to its system, the
    // system's barlines drawn through every part (only at the line's end), an extra line over the first
    // parts (0 removes it), repeat dots, a vertical line, the solid lines and repeat dots removed.
    bool Operation_System_AddGroupedBraces_Highlight(bool bOnlyCalc = false);
    bool Operation_System_UpdateLengthAndPos_ForBrace_Highlight(bool bOnlyCalc = false);
    bool Operaiton_AddSolidlineToBarline_FromBrace_Highlight(bool bOnlyForLineEnd, bool bOnlyCalc = false);
    bool Operation_System_AddExtraLineToBrace_Highlight(int32_t PartCount_ForExtraLine,
                                                        bool bOnlyCalc = false);
    bool Operation_System_AddRepeatDotsToBrace_Highlight(bool bOnlyCalc = false);
    bool Operation_System_AddVertLineToBrace_Highlight(bool bOnlyCalc = false);
    bool Operation_System_RemoveSolidLinesAndRepeatDots_Highlight(bool bOnlyCalc = false);
    // The same for every system whose first part lies on the selected lines, as one undo step.
    bool Operation_System_Brace_AddOrRemoveExtraLine_SelectedLines(int32_t PartCount_ForExtraLine,
                                                                   bool bOnlyCalc = false);
    bool Operation_System_Brace_AddRepeatDots_SelectedLines(bool bOnlyCalc = false);
    bool Operation_System_Brace_AddSolidLineToBarline_SelectedLines(bool bOnlyForLineEnd,
                                                                    bool bOnlyCalc = false);
    bool Operation_System_Brace_RemoveSolidLineAndRepeatDots_SelectedLines(bool bOnlyCalc = false);
    bool Operation_System_Brace_UpdateLengthAndPos_SelectedLines(bool bOnlyCalc = false);
    // The parts of the selected systems closed up: each part's paragraph but the last takes the part gap.
    bool Operation_System_UpdateLineGap_SelectedLines_New(bool bOnlyCalc = false);
    // ---- System set-up: the selected lines' paragraphs indented, a system brace (earlier braces removed
    // unless told not to; hidden on request), part names and barlines aligned, as one undo step; with
    // bShowMessageBeforeOperation the lines are checked first and the check's message shown. The _2 form
    // takes justification off the paragraphs around it when all are justified.
    bool Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines(
        bool bProcessIndent, bool bProcessBrace, bool bProcessPartName, bool bProcessAlignLines,
        bool bShowMessageBeforeOperation, bool bShowMessageAfterOperation, bool bAddUndoItem,
        bool bNotRemoveBraceBeforeAdding, bool bHideBrace);
    bool Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines_2(
        bool bProcessIndent, bool bProcessBrace, bool bProcessPartName, bool bProcessAlignLines,
        bool bShowMessageBeforeOperation, bool bShowMessageAfterOperation, bool bAddUndoItem,
        bool bNotRemoveBraceBeforeAdding, bool bHideBrace);
    // The selected lines' barlines aligned after the line check.
    bool Operation_AlignLines(bool bUseNewMethod, bool bOnlyCalc = false);
    // The selected paragraphs checked and set up again as a system.
    bool Operation_ReformatSystemLine_Selection(bool bWithPartName);
    // Braces, solid barlines, repeat dots and part names of the selected lines removed, their indents and
    // locked widths too; with bShowMessage the operation hint first.
    bool Operation_System_RestoreToSinglePart_SelectedLines(bool bShowMessage, bool bAddUndoItem);
    // The same over the whole score, after a question.
    bool Operation_PowerRestore();
    // A passage of the selected lines made parts inside a line: the main line's run the other parts lack is
    // copied into them and hidden there, the lines joined and aligned, a brace set in the middle of the
    // line; with bMultiPartsToSinglePart the parts end inside the line instead of starting there.
    bool Operation_LineMiddleMultiParts_Selection_New(bool bMultiPartsToSinglePart);
    // ---- Measures between lines: the next line's first measure pulled up onto the caret line, or the
    // caret line's last measure pushed down; the caret-measure forms pull the caret's measure up onto the
    // line before, or push it and the rest of its line down; the selection's two-line paragraphs joined.
    bool Operation_AdjustMeasureCount_MakeInto(bool bIgnoreLockedAWCoef, bool bOnlyCalc = false);
    bool Operation_AdjustMeasureCount_MakeOut(bool bIgnoreLockedAWCoef, bool bOnlyCalc = false);
    bool Operation_AdjustMeasureCount_MakeInto_Caret_NewMethod(bool bNormalMode, bool bOnlyCalc = false);
    bool Operation_AdjustMeasureCount_MakeOut_Caret_NewMethod(bool bNormalMode, bool bOnlyCalc = false);
    bool Operation_MakeIntoSingleLine_Selection(bool bShowMessage, bool bAddUndoItem);

    // ---- The title of the ".Title" section, the document's options and fonts
    // The title editor on the document's title (a new one, keeping the line positions, when the text has
    // none), AInitItem the item to select first or -1; what it returns replaces the section (removing
    // leaves the bare header), with the title fonts when the editor changed their sizes.
    bool Operation_EditTitleBlock(int32_t AInitItem, bool bOnlyCalc = false);
    // The title's first key (a semitone offset from C) or first tempo (quarter notes per minute).
    bool Operation_EditTitleBlock_ChangeKey(int32_t ANewInitKey, bool bOnlyCalc = false);
    bool Operation_EditTitleBlock_ChangeTempo(float ANewInitTempo, bool bOnlyCalc = false);
    // The key-and-tempo finder; changes nothing itself (its answers come back through the two above).
    // True when the user confirmed it.
    bool Operation_CalcKeyAndTempo(bool bOnlyCalc = false);
    // The option dialogs, each filled from the document; a confirmed record is written back as the
    // option lines (font lines) whose value changed, one undo step. An unchanged record changes nothing.
    bool Operation_EditOptions_HorzSpacing(bool bOnlyCalc = false);
    bool Operation_EditOptions_VertSpacing(bool bOnlyCalc = false);
    bool Operation_EditOptions_FitFactor(bool bOnlyCalc = false);
    bool Operation_EditOptions_Arc(bool bOnlyCalc = false);
    bool Operation_EditOptions_Chord(bool bOnlyCalc = false);
    bool Operation_EditOptions_Accomp(bool bOnlyCalc = false);
    bool Operation_EditOptions_DrumPitchChar(bool bOnlyCalc = false);
    bool Operation_EditOptions_SpecialMeter(bool bOnlyCalc = false);
    bool Operation_EditNoteFonts(bool bOnlyCalc = false);
    // AInitPageIndex: the dialog's tab shown first.
    bool Operation_EditTextFonts(int32_t AInitPageIndex, bool bOnlyCalc = false);
    // The spacing presets, written without a dialog.
    bool Operation_EidtOptions_SetHorzSpacingFavorites_NoDialog(TVek4HorzSpacingFavorites Favorite,
                                                                bool bOnlyCalc = false);
    bool Operation_EidtOptions_SetVertSpacingFavorites_NoDialog(int32_t Favorite, bool bOnlyCalc = false);
    // One size step of the note digit (keeping locked positions with _LockPos) or of the title fonts;
    // smaller with bNarrow. A step that would leave 4 to 72 pt is refused.
    bool Operation_ZoomFontSize_Note(bool bNarrow, bool bOnlyCalc = false);
    bool Operation_ZoomFontSize_Note_LockPos(bool bNarrow, bool bOnlyCalc = false);
    bool Operation_ZoomFontSize_TitleBlock(bool bNarrow, bool bOnlyCalc = false);

    // Every attachment of the highlighted basic symbol moved by a step or removed.
    bool Operation_AttachmentsOfSingleBasicSymbol_Move_Highlight(bool bVert, bool bDecrease, bool bCoase,
                                                                 bool bOnlyCalc = false);
    bool Operation_AttachmentsOfSingleBasicSymbol_Remove_Highlight(bool bOnlyCalc = false);

    // ---- Checks and clean-ups of attachments and sections, long rests
    // Every attachment too far from its symbol re-anchored where a nearer symbol suits it; the counts
    // are reported in any case (nothing found is reported too). Answers True.
    bool Operation_CheckAllAttachments_TooFar_2(bool bOnlyCalc = false);
    // The batch attachment tool on the items within an area dragged in extend mode (at least 2 by 2 mm),
    // or on the items of the selection. Answers True once the tool could open.
    bool Operation_ProcessAttachmentsOfSelectingAreaMode(const TrecVek4RectAtPage &ASelectingArea,
                                                         bool bOnlyCalc = false);
    bool Operation_ProcessAttachmentsOfSelectionMode(bool bOnlyCalc = false);
    // ---- The batch tool's request, planned as one change of the chosen attachments and one undo step:
    // in selection mode in standard mode, in area mode in extend mode. Copying is not an edit: False.
    bool Operation_ProcessAttachments(const TrecVek5AttachmentsOperation &AOperation, bool bOnlyCalc = false);
    void FillCommandTable_AttachmentsBatch(TVek4CommandTable &ATable);
    // After a warning answered with OK: every section but the options and fonts emptied (the title's
    // line positions kept); the caret goes to the start.
    bool Operation_Cleanup_ForMakeTemplate(bool bOnlyCalc = false);
    // Standard mode: the section emptied.
    bool Operation_Cleanup_Section_Attachments(bool bOnlyCalc = false);
    bool Operation_Cleanup_Section_Page(bool bOnlyCalc = false);
    // Standard mode: a long rest of 4 measures over the caret's measure or the selection.
    bool Operation_AddLongRest_CaretOrSelection(bool bOnlyCalc = false);
    // Standard mode without a selection: the caret's measure becomes the inside-measure symbol chosen in
    // the dialog.
    bool Operation_ChangeMeasureToInsideMeasureSymbol_Caret_WithDialog(bool bOnlyCalc = false);
    // ---- Adding attachments. With an editor: the caret's symbol in standard mode (no selection), the
    // highlighted basic symbol in extend mode; what the editor returns is added there. Without one: the
    // kind's default item at that symbol, or over a selection (its first symbol, as wide as the selection
    // within one line). The new item is highlighted in extend mode; in standard mode the caret stays.
    bool Operation_AddAttachArc_CaretOrHighlight_WithDialog(bool bOnlyCalc = false);
    bool Operation_AddAttachDynamic_CaretOrHighlight_WithDialog(bool bOnlyCalc = false);
    bool Operation_AddAttachFangZi_CaretOrHighlight_WithDialog(bool bOnlyCalc = false);
    bool Operation_AddAttachOften_CaretOrHighlight_WithDialog(bool bOnlyCalc = false);
    bool Operation_AddAttachText_CaretOrHighlight_WithDialog(bool bOnlyCalc = false);
    bool Operation_AddAttachExtend_CaretOrHighlight_WithDialog(bool bOnlyCalc = false);
    // The special-text and extension-sign pickers, opened on the page InitPageIndex.
    bool Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(int32_t InitPageIndex,
                                                                    bool bOnlyCalc = false);
    bool Operation_AddAttachExtend_CaretOrHighlight_WithDialog_Simple(int32_t InitPageIndex,
                                                                      bool bOnlyCalc = false);
    // A tempo mark ("{J=n}" and words) as a text; a key-change mark at the first note at or after the target.
    bool Operation_AddTempoChange_CaretOrHighlight_WithDialog(bool bOnlyCalc = false);
    bool Operation_AddKeyChange_CaretOrHighlight_WithDialog(bool bOnlyCalc = false);
    // Over the selection (or the caret's symbol; extend mode: the highlighted one) within one line.
    bool Operation_AddGeneralLineStyle_CaretOrHightOrSelection_WithDialog(bool bOnlyCalc = false);
    // The highlighted symbol hidden and a text or an extension sign put in its place.
    bool Operation_HideAndAddAttachText_Highlight_WithDialog(bool bOnlyCalc = false);
    bool Operation_HideAndAddExtendSymbol_Highlight_WithDialog(bool bOnlyCalc = false);
    bool Operation_HideAndAddExtendSymbol_Highlight(char16_t AUnicode, float OffsetCoefX, float OffsetCoefY,
                                                    float AScaleX, float AScaleY,
                                                    TVek4AttachmentsOcupyTypes AOcupy,
                                                    bool bOnlyCalc = false);
    // Extend mode, the palette's clicks: a core-font sign (AUnicode) or an outside font's character
    // (AFontPage 0 the first, 1 the second outside text font) on the highlighted symbol's note, and a
    // favourite's attachments line put by APlace (a TVek4FavoriteLinePlace). One undo step each; the new
    // item is highlighted (in place of the old one for a replacement).
    bool Operation_AddAttachExtendSymbol_Highlight(char16_t AUnicode, bool bOnlyCalc = false);
    bool Operation_AddAttachTextChar_Highlight(char16_t AChar, int32_t AFontPage, bool bOnlyCalc = false);
    bool Operation_AddAttachmentsLine_Highlight(const QString &ALine, int32_t APlace, bool bOnlyCalc = false);
    // The guzheng marks: run, it answers False whatever was added.
    bool Operation_AddGuZhengSymbol_Highlight_WithDialog(bool bOnlyCalc = false);
    bool Operation_AddVertWaveline_Highlight(bool bOnlyCalc = false);
    bool Operation_AddVertLine_Highlight(bool bOnlyCalc = false);
    bool Operation_AddHorzWaveline_Highlight(bool bOnlyCalc = false);
    bool Operation_AddAttachArc_CaretOrHighlight(TVek4LineSymbolContinueStyle AContinueStyle,
                                                 bool bOnlyCalc = false);
    bool Operation_AddAttachArc_Highlight(TVek4LineSymbolContinueStyle AContinueStyle,
                                          bool bOnlyCalc = false);
    bool Operation_AddAttachArc_Selection(TVek4LineSymbolContinueStyle ContinueStyle, bool bOnlyCalc = false);
    bool Operation_AddAttachArc_CaretOrSelection(TVek4LineSymbolContinueStyle ContinueStyle,
                                                 bool bOnlyCalc = false);
    // bJianRuo: a diminuendo instead of a crescendo.
    bool Operation_AddAttachDynamic_Highlight(bool bJianRuo, bool bOnlyCalc = false);
    bool Operation_AddAttachDynamic_Selection(bool bJianRuo, bool bOnlyCalc = false);
    bool Operation_AddAttachFangZi_Highlight(TVek4AttachFangZiType AFangZiType,
                                             TVek4LineSymbolContinueStyle AContinueStyle,
                                             bool bOnlyCalc = false);
    bool Operation_AddAttachFangZi_Selection(TVek4AttachFangZiType FangZiType,
                                             TVek4LineSymbolContinueStyle ContinueStyle,
                                             bool bOnlyCalc = false);
    // Attached voltas numbered one past the last attached volta at or before their symbol.
    bool Operation_AddAttachFangZi_New_FromCaretOrSelection_Auto(TVek4LineSymbolContinueStyle AContinueStyle,
                                                                 bool bShowMessage, bool bOnlyCalc = false);
    bool Operation_AddAttachFangZi_New_FromCaret_Auto(TVek4LineSymbolContinueStyle AContinueStyle,
                                                      bool bOnlyCalc = false);
    bool Operation_AddAttachFangZi_New_FromSelection_Auto(TVek4LineSymbolContinueStyle AContinueStyle,
                                                          bool bOnlyCalc = false);
    bool Operation_AddAttachFangZi_New_FromHighlight_Auto(TVek4LineSymbolContinueStyle AContinueStyle,
                                                          bool bShowMessage, bool bOnlyCalc = false);
    bool Operation_AddAttachOften_Highlight(TVek4AttachmentsGroupItemType_Often AType,
                                            bool bOnlyCalc = false);
    // A breath mark on the symbol left of the caret (right of it with bAddToCaretRight).
    bool Operation_AddAttachOften_HuanQi_Caret(bool bAddToCaretRight, bool bOnlyCalc = false);

    // ---- Page mode
    // The highlight steps to the next page symbol of its page, or to the first one of the current page
    // (CanToggleHighlight_PageSymbol); the view is redrawn without a rebuild. The text is not touched,
    // so there is no undo step.
    bool Operation_ToggleHighlight_PageMode(bool bOnlyCalc = false);

    // ---- The internal clipboards. A copy changes no text: it stores the clipboard, sets the new selection
    // or highlight, repaints and hands the clipboard's kind to Clipboard_CopyDataToExternalWindow; cuts
    // and pastes are edits with one undo step and send nothing. A refused copy or cut keeps the clipboard.
    // The Edit menu's three: by the edit mode; nothing in layout mode or while the score text is shown.
    bool Operation_Clipboard_Copy(bool bOnlyCalc = false);
    bool Operation_Clipboard_Cut(bool bOnlyCalc = false);
    bool Operation_Clipboard_Paste(bool bOnlyCalc = false);
    // Standard mode: the selection's symbols with their attachments and the verses wholly inside them.
    // The paste asks first whether to paste the verses too, when the clipboard holds any.
    bool Operation_ClipBoard_StandardMode_Copy(bool bOnlyCalc = false);
    bool Operation_ClipBoard_StandardMode_Cut(bool bOnlyCalc = false);
    bool Operation_ClipBoard_StandardMode_Paste(bool bOnlyCalc = false);
    // Extend mode: a highlighted ".Attachments" symbol (kind 1), else a highlighted basic symbol's
    // attachments (kind 3); a lyric or another attached symbol is refused with a message.
    bool Operation_ClipBoard_ExtendMode_Copy(bool bOnlyCalc = false);
    bool Operation_ClipBoard_ExtendMode_Cut(bool bOnlyCalc = false);
    // The kind-1 line hung on the highlighted symbol.
    bool Operation_ClipBoard_ExtendMode_Paste(bool bShowMessage, bool bOnlyCalc = false);
    bool Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Copy(bool bOnlyCalc = false);
    bool Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Cut(bool bOnlyCalc = false);
    bool Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Paste(bool bOnlyCalc = false);
    // Page mode: the highlighted page symbol; the paste puts it on the page shown and highlights it.
    bool Operation_ClipBoard_PageMode_Copy(bool bOnlyCalc = false);
    bool Operation_ClipBoard_PageMode_Cut(bool bOnlyCalc = false);
    bool Operation_ClipBoard_PageMode_Paste(bool bOnlyCalc = false);
    // The notes of a temporary voice as the standard-mode clipboard: the highlighted one (extend mode),
    // or any by its attach index, telling the user so when asked.
    bool Operation_CopyAttachBranchToInternalClipboard_Highlight(bool bOnlyCalc = false);
    bool Operation_AttachBranch_CopyToInternalClipboard(int32_t AAttachBranch, bool bShowMessage,
                                                        bool bOnlyCalc = false);
    // ---- Temporary voices as a whole
    // The voice's item edit: setChange and setRemove of the voice AAttachBranchForDblClick (extend mode: the
    // highlight kept after a change, cleared after a removal); setAdd on the first note at or after the
    // caret (standard mode, empty selection) or the highlighted symbol (extend mode), in its line, the new
    // voice highlighted in extend mode. Standard or extend mode only; bOnlyCalc with bWithinSymbolEdit
    // is refused without planning.
    bool Operation_EditAttachBranch(TVek4SymbolEditType AEditType, int32_t AAttachBranchForDblClick,
                                    const TrecVek4SectionItem_Attachments &NewValue, bool bOnlyCalc = false,
                                    bool bWithinSymbolEdit = false);
    // The voice editor on a new voice that starts at the meter and beat of its place; nothing opens when
    // no voice could be added there. With bShowMessage its operation hint comes first.
    bool Operation_AddAttachBranch_Normal(bool bShowMessage, bool bOnlyCalc = false);
    // The voice checked against the notes under it and corrected when something differs; each outcome is
    // told when asked. False only when it could not be checked.
    bool Operation_AttachBranch_Check(int32_t AAttachBranch, bool bShowMessage, bool bOnlyCalc = false);
    bool Operation_CheckAttachBranch_Highlight(bool bOnlyCalc = false);
    // Layout mode: the highlighted voice spaced as the main voice under it; the highlight is cleared.
    bool Operation_AlignBranch_Highlight(bool bOnlyCalc = false);
    // The highlighted chord hidden and added as a voice at its place (its message when no chord is).
    bool Operation_HideAndConvertToAttachBranch_Highlight(bool bOnlyCalc = false);
    // The highlighted voice moved or scaled by one step of the action.
    bool Operation_InlineEditAttachBranch(int32_t AAction, bool bOnlyCalc = false);
    bool AttachBranch_ToggleAutoAlign(int32_t AAttachBranch, bool bOnlyCalc = false);
    // Automatic, compressed, small, automatic again.
    bool AttachBranch_ToggleStyle(int32_t AAttachBranch, bool bOnlyCalc = false);
    // Extend mode: the highlighted voice widened by LengthDelta_mm and moved right by PosDelta_mm.
    bool AttachBranch_AdjustLengthAndPos(float LengthDelta_mm, float PosDelta_mm, bool bOnlyCalc = false);
    // bWholeBranch: extend mode, a highlighted voice not edited in place, all its notes by Offset scale
    // steps (semitones with bSemitone). The other form acts at the edit position of in-place editing.
    // bEditPosIsRight: in place, the symbol right of the edit position is meant.
    bool AttachBranch_Transpose(bool bWholeBranch, int32_t Offset, bool bSemitone, bool bOnlyCalc = false,
                                bool bEditPosIsRight = false);
    // Extend mode: the highlighted voice made the melody of the host line's second verse.
    bool Operation_ConvertAttachBranchToMelodyOfSecondVerse_Highlight(bool bOnlyCalc = false);
    // Standard mode: the standard-mode clipboard's notes as a voice on the note left of the caret.
    bool Operation_PasteAsAttachBranch(bool bOnlyCalc = false);
    // Standard mode: the selection as a voice on its first note.
    bool Operation_ConvertSelectionToAttachBranch(bool bOnlyCalc = false);
    // Standard mode: the selection dropped onto the note AAttachTo, as a voice at AOffsetCoef from it.
    bool Operation_DraggingSelectionBecomeAttachBranch(int32_t AAttachTo, const TGPPointF &AOffsetCoef,
                                                       bool bOnlyCalc = false);
    // Standard or layout mode: the selection's part made two voices over hidden notes, then its hint.
    bool Operation_System_ConvertSelectionToTwoBranches(bool bOnlyCalc = false);

    // ---- A temporary voice edited in place: the highlighted voice at its edit position. Each command is
    // False, changing nothing, while in-place editing is off or the highlight is no temporary voice; a
    // change records its undo step before the edit position moves to where the planner put it.
    // Value true switches in-place editing on for the highlighted voice (no undo step; the cursor after the
    // voice's last position); false ends it, closing the tool window. AReserved is unused.
    bool AttachBranch_SetWithinSymbolEdit(bool Value, int32_t AReserved, bool bOnlyCalc = false);
    // The in-place tool window beside the voice being edited; True when in-place editing is on.
    bool AttachBranch_StartWithinSymbolEdit(bool bOnlyCalc = false);
    // Standard or extend mode, in-place editing off: a new voice (one quarter rest) on the first note at or
    // after the highlight or caret, edited in place at once.
    bool Operation_AddAttachBranch_WithinSymbolEdit(bool bOnlyCalc = false);
    // Digit 0 (rest) to 7, 8 the rhythm note; octave -1 to 1; accidental code as the pitch takes it.
    bool AttachBranch_InsertSymbol_PureNote(int32_t ADigit, int32_t AOctave, int32_t AAccidental,
                                            TVek4Duration ADuration, bool bOnlyCalc = false);
    bool AttachBranch_AddOrRemoveChordPitch(int32_t ADigit, int32_t AOctave, int32_t AAccidental,
                                            bool bOnlyCalc = false);
    bool AttachBranch_AddOrRemoveGracePitch(int32_t ADigit, int32_t AOctave, int32_t AAccidental,
                                            bool bOnlyCalc = false);
    bool AttachBranch_InsertSymbol_Barline(bool bOnlyCalc = false);
    bool AttachBranch_InsertSymbol_AccompMarker(bool bRight, bool bOnlyCalc = false);
    // A new arc from the note at the position, else the one starting there extended.
    bool AttachBranch_AddOrExtendArc(bool bOnlyCalc = false);
    bool AttachBranch_AddArc(bool bOnlyCalc = false);
    bool AttachBranch_ExtendArc(bool bOnlyCalc = false);
    bool AttachBranch_Add3TupletArc(bool bOnlyCalc = false);
    // No text change and no undo step; a redraw without rebuilding when the cursor moved.
    bool AttachBranch_MovePos_Prev(bool bOnlyCalc = false);
    bool AttachBranch_MovePos_Next(bool bOnlyCalc = false);
    bool AttachBranch_MovePos_Home(bool bOnlyCalc = false);
    bool AttachBranch_MovePos_End(bool bOnlyCalc = false);
    bool AttachBranch_ToggleDuration(bool bPrev, bool bDetail, bool bOnlyCalc = false);
    bool AttachBranch_SetDuration(TVek4Duration NewDuration, bool bOnlyCalc = false);
    // To the next or previous grid step, or by the small step with bFine; refused with its message while
    // the voice aligns itself with the main voice.
    bool AttachBranch_AdjustSymbolSpacing(bool bDecrease, bool bFine, bool bOnlyCalc = false);
    bool AttachBranch_DeleteBasicSymbol(bool bForBackspace, bool bOnlyCalc = false);
    bool AttachBranch_ChangeOctave(bool bDecrease, bool bOnlyCalc = false);
    bool AttachBranch_ToggleAccidental(bool bOnlyCalc = false);
    bool AttachBranch_UnlockAll(bool bOnlyCalc = false);
    bool AttachBranch_ToggleSubStyleToForceUse_BetweenAutoAndZip(bool bOnlyCalc = false);
    // The voice moved by a large step up or down, a small one left or right.
    bool AttachBranch_MoveUp(bool bOnlyCalc = false);
    bool AttachBranch_MoveDown(bool bOnlyCalc = false);
    bool AttachBranch_MoveLeft(bool bOnlyCalc = false);
    bool AttachBranch_MoveRight(bool bOnlyCalc = false);
    bool AttachBranch_ToggleAutoAlign_WithinSymbolEdit(bool bOnlyCalc = false);
    bool AttachBranch_ToggleUnderline(bool bEditPosIsRight, bool bOnlyCalc = false);
    bool AttachBranch_ToggleRightDot(bool bEditPosIsRight, bool bOnlyCalc = false);
    bool AttachBranch_ToggleRightline(bool bEditPosIsRight, bool bOnlyCalc = false);
    bool AttachBranch_ToggleAllBarlineHideLevel(bool bOnlyCalc = false);
    bool AttachBranch_AdjustLengthAndPos_WithinSymbolEdit(float LengthDelta_mm, float PosDelta_mm,
                                                          bool bOnlyCalc = false);
    // The brackets at both ends of the voice through their dialog; the cursor goes to position 0.
    bool AttachBranch_SetupAccompMarkerOfTwoSides(bool bOnlyCalc = false);
    // Any highlighted voice: its notes appended to the melody; in-place editing ends.
    bool AttachBranch_ConvertToMelody(bool bOnlyCalc = false);
    bool AttachBranch_ToggleArticulation(bool bEditPosIsRight, bool bOnlyCalc = false);
    bool AttachBranch_ToggleHideLevel(bool bEditPosIsRight, bool bOnlyCalc = false);
    // The tool window's button ACommand (0 to 60) with the shift state it was pressed with; False, and
    // nothing happens, for a number or a shift state the buttons do not use, and while editing is off.
    bool WithinSymbolEdit_ButtonClick(int32_t ACommand, TShiftState AShift);

    // Standard mode, empty selection: a voice text (a recording) inserted at the caret like a paste, from
    // a clipboard of its own; the user's clipboard is not touched.
    bool Operation_PasteABCText_Caret(const QString &AABCText, bool bOnlyCalc = false);
    // Continuous pasting in extend mode: while on, each click that highlights a basic symbol pastes the
    // kind-1 clipboard onto it. On and Off act in extend mode only; the mode is found off whenever it is
    // looked at outside extend mode.
    bool ContinuePastesMode_On();
    bool ContinuePastesMode_Off();
    bool ContinuePastesMode_Toggle();
    bool ContinuePastesMode_PasteToHighlight();
    bool ContinuePastesMode_IsOn();
    // Hooks the window fills: the copy's send to the other running instances (by the clipboard's kind),
    // whether the score-text page is shown, and whether the score-text editor is in its coloured state.
    // Empty: nothing is sent, the score page is shown, the editor is coloured.
    std::function<void(int32_t AClipboardID)> Clipboard_CopyDataToExternalWindow;
    std::function<bool()> PageControlIsABCText;
    std::function<bool()> ABCText_IsCompiled;

    // ---- Text formatting: the ".Voice" comments and blank lines removed, one text line per score line,
    // invalid ".Attachments" items dropped and the others' anchors normalised, runs of blank lines cut to
    // two; each pass applied and rebuilt before the next is planned, one undo step for all. Needs the
    // coloured editor. Answers True (with bOnlyCalc: whether it could run).
    bool Operation_ReformatABCText(bool bOnlyCalc = false);

    // ---- Articulations. F7 cycles the caret note's single articulation (a hint when it cannot); over the
    // caret or selection an articulation is put on, or taken off the notes that carry it; the edit-type
    // form adds at the caret (the highlighted note in extend mode) and changes or removes the
    // double-clicked or highlighted one.
    bool Operation_ChangeNote_ToggleArticulation(bool bOnlyCalc = false);
    bool Operation_AddOrRemoveArticulation(TVek4Articulation NewValue, bool bOnlyCalc = false);
    bool Operation_EditArticulation(TVek4SymbolEditType AEditType, int32_t AArticulationForDblClick,
                                    TVek4Articulation NewValue, bool bOnlyCalc = false);
    // ---- Steps of the highlighted attachment, one undo step each (extend mode; the extension sign in
    // any mode). The key form asks the kinds in order: extension sign, bar number, written note, chord
    // of one note, chord name, circled note, plain text; True when one of them was highlighted (a part
    // name is left to its own key row).
    bool Operation_EditAttachExtend_ChangeFirstChar(bool bPrevChar, bool bOnlyCalc = false);
    bool Operation_ChangeAttachText_BarNumber_Highlight(bool bDecrease, bool bOnlyCalc = false);
    bool Operation_ChangeAttachText_ChordName_Highlight(bool bDecrease, bool bOnlyCalc = false);
    bool Operation_ChangeAttachText_NoteWithCircle_Highlight(bool bDecrease, bool bOnlyCalc = false);
    bool Operation_ChangeAttachText_PureNote_Highlight(bool bDecrease, bool bOnlyCalc = false);
    bool Operation_ChangeAttachText_Chord_SingleNote_Highlight(bool bDecrease, bool bOnlyCalc = false);
    bool Operation_ChangeAttachText_NormalText_ChangeFirstChar(bool bDecrease, bool bOnlyCalc = false);
    // The highlighted attached arc's tuplet number (0 none, 2 to 32); it stays highlighted.
    bool Operation_SetAttachArcTuplet_Highlight(int32_t NewValue, bool bOnlyCalc = false);
    // ---- Bar numbers: at the caret's measure; over the selected lines through the bar-number dialog.
    bool Operation_AddBarNumber_Caret(bool bOnlyCalc = false);
    bool Operation_AddBarNumber_Selection_WithDialog(bool bOnlyCalc = false);
    // ---- Spacing: advance widths locked and unlocked (the selection, the selected lines, the caret line,
    // to the grid), grid steps at the caret, dot and dash spacing at the caret, line and measure widths by
    // one grid unit. Each shows its hint when its planner refuses.
    bool Operation_LockAWCoef_Selected(bool bOnlyCalc = false);
    bool Operation_LockAWCoef_SelectedLines(bool bOnlyCalc = false);
    bool Operation_LockAWCoefToGrid_CaretLine(bool bOnlyCalc = false);
    bool Operation_LockAWCoefToGrid_SelectedLines(bool bOnlyCalc = false);
    bool Operation_UnlockAWCoef_Selection(bool bOnlyCalc = false);
    bool Operation_UnlockAWCoef_SelectedLines(bool bOnlyCalc = false);
    bool Operation_UnlockAWCoef_CaretLine(bool bOnlyCalc = false);
    bool Operation_UnlockAWCoefAndRemoveIndent_SelectedLines(bool bOnlyCalc = false);
    bool Operation_UnlockBarlineAW_WhenOverlap_CaretOrSelection(bool bOnlyCalc = false);
    // With bKeepWidth the keep-width step, else with bBarlineMode the caret measure's, else the caret
    // symbol's; an empty selection and no highlight.
    bool Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline(bool bKeepWidth, bool bBarlineMode,
                                                            bool bDecrease, bool bOnlyCalc = false);
    bool Operation_AdjustAWCoefToGrid_Caret(bool bDecrease, bool bOnlyCalc = false);
    bool Operation_AdjustAWCoefToGrid_Caret_KeepWidth(bool bBarlineMode, bool bDecrease,
                                                      bool bOnlyCalc = false);
    bool Operation_AdjustMeasureWidthToGrid_Caret(bool bDecrease, bool bIgnoreLockedAWCoef,
                                                  bool bOnlyCalc = false);
    bool Operation_AdjustRightDotSpacingCoef(TVek4InlineChangeAction_AWCoef AAction, float NewValue,
                                             bool bKeepWidth, bool bOnlyCalc = false);
    bool Operation_AdjustRightlineSpacingCoef(TVek4InlineChangeAction_AWCoef AAction, int32_t ARightlineIndex,
                                              float NewValue, bool bKeepWidth, bool bOnlyCalc = false);
    bool Operation_AdjustLineWidth_Delta_Caret(bool bDecrease, bool bIgnoreLockedAWCoef,
                                               bool bOnlyCalc = false);
    bool Operation_AdjustLineWidth_Delta_SelectedLines(bool bDecrease, bool bIgnoreLockedAWCoef,
                                                       bool bOnlyCalc = false);
    bool Operation_AdjustMeasureWidth_Delta(bool bDecrease, bool bIgnoreLockedAWCoef, bool bOnlyCalc = false);
    // ---- Justifying lines: the caret line by all its symbols, by its last symbol or by the selected
    // measures; the selected lines by all their symbols; even measures on the selected lines.
    bool Operation_JustifyCaretLine_AdjustAllSymbol(bool bIgnoreLockedAWCoef, bool bOnlyCalc = false);
    bool Operation_JustifyCaretLine_AdjustLastSymbol(bool bOnlyCalc = false);
    bool Operation_JustifyCaretLine_AdjustSelectedMeasures(bool bIgnoreLockedAWCoef, bool bOnlyCalc = false);
    bool Operation_JustifySelectedLines_AdjustAllSymbol(bool bIgnoreLockedAWCoef, bool bOnlyCalc = false);
    bool Operation_ScatterBarlines_KeepWidth_SelectedLines(bool bOnlyCalc = false);
    // ---- Quick spacing: the document's horizontal spacing or its line gaps one step wider or narrower.
    bool Operation_QuickAdjustHorzSpacing(bool bNarrow, bool bFine, bool bOnlyCalc = false);
    bool Operation_QuickAdjustVertSpacing(bool bNarrow, bool bOnlyCalc = false);
    // ---- Paragraph justification: all paragraphs (or with bSelectionOnly the selection's) set to
    // NewValue, the selection cleared with bClearSelection, an undo step only with bAddUndoItem.
    bool Operation_SetParagraphJustifyHorz_All(bool NewValue, bool bClearSelection, bool bAddUndoItem,
                                               bool bSelectionOnly, bool bOnlyCalc = false);
    // The toggles ask whether all (the selection's) paragraphs are justified and set the opposite on all.
    bool Operation_ToggleParagraphJustifyHorz_All(bool bOnlyCalc = false);
    bool Operation_ToggleParagraphJustifyHorz_Selection(bool bOnlyCalc = false);
    bool Operation_ToggleParagraphJustifyHorz_Caret(bool bOnlyCalc = false);
    bool Operation_ChangeParagraphJustifyHorz_All(bool NewValue, bool bOnlyCalc = false);
    bool Operation_ChangeParagraphJustifyHorz_Selection(bool NewValue, bool bOnlyCalc = false);
    // ---- Paragraph indent, gap and attributes
    bool Operation_RemoveParagraphIndent(bool bOnlyCalc = false);
    // Only with the caret on an empty line that has an indent.
    bool Operation_RemoveParagraphIndentForEmptyLine(bool bOnlyCalc = false);
    // Backspace: the indent of an empty indented line goes, else the symbol left of the caret.
    bool Operation_RemoveParagraphIndentForEmptyLine_Or_Backapce(bool bOnlyCalc = false);
    // The selection's paragraphs one grid step further in (out, bDecrease); with bModify their indent is
    // set through the paragraph dialog.
    bool Operation_AdjustParagraphIndent_Grid(bool bDecrease, bool bOnlyCalc = false, bool bModify = false);
    // The caret paragraph's gap one step larger (smaller); warns first when the score's line gap is small.
    bool Operation_AdjustParagraphGap(bool bDecrease, bool bAutoAddOrRemoveReturn);
    // The caret paragraph's options through the paragraph dialog.
    bool Operation_EditCurrParagraphAttribute(bool bOnlyCalc = false);
    // ---- Lyric verses
    // Fills the entries of the verse commands.
    void FillCommandTable_Lyrics(TVek4CommandTable &ATable);
    // A verse from the note from (its text AInitLyric) through the verse editor, numbered below the verses
    // already over that note; a cancelled editor changes nothing.
    bool Operation_AddLyricVerse(int32_t from, const QString &AInitLyric, bool bOnlyCalc = false);
    // F8: the first note from the caret on its line (standard mode) or the highlighted note (extend mode).
    bool Operation_AddLyricVerse_CaretOrHighlight_WithDialog(bool bOnlyCalc = false);
    // The verse editor on the verse of the syllable ALyric, the syllable's text selected in it.
    bool DoEditLyricVerse(int32_t ALyric, bool bOnlyCalc = false);
    // The same for the highlighted syllable (extend mode).
    bool EditHighlight_LyricVerse(bool bOnlyCalc = false);
    // Adds, rewrites or deletes a verse: from the caret in standard mode, from the highlight in extend
    // mode; deleting clears the highlight.
    bool Operation_EditLyricVerse(TVek4SymbolEditType AEditType, int32_t ALyricVerseBufferIndex,
                                  const TrecVek4LyricVerseInfo &NewValue, bool bOnlyCalc = false);
    // Rewrites or deletes one syllable: the double-clicked one in standard mode, else the highlighted one.
    bool Operation_EditLyric(TVek4SymbolEditType AEditType, int32_t ALyricForDblClick,
                             const TrecVek4SymbolPureLyricData &NewValue, bool bOnlyCalc = false);
    // Extend mode: the highlighted syllable's verse broken there; the highlight is cleared.
    bool Operation_BreakHighlightLyricVerse(bool bOnlyCalc = false);
    // Extend mode, a highlighted lyric: its verse's part on its line moved by Delta_VertLocation verse
    // lines.
    bool Operation_AdjustHighlightedLyricVerseVertLocation(float Delta_VertLocation, bool bOnlyCalc = false);
    // Extend mode: the highlighted lyric's verse number and all later ones on its line moved, or placed
    // on their automatic lines.
    bool Operation_MoveAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_Highlight(float Delta_VertPos,
                                                                                      bool bOnlyCalc = false);
    bool Operation_MoveAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_ForAuto_Highlight(
        bool bOnlyCalc = false);
    // Standard mode: ".Words" emptied.
    bool Operation_Cleanup_Section_Lyrics(bool bOnlyCalc = false);
    // The lyric options dialog, written back to ".Options".
    bool Operation_EditOptions_Lyric(bool bOnlyCalc = false);
    // One size step of the lyric font.
    bool Operation_ZoomFontSize_Lyric(bool bNarrow, bool bOnlyCalc = false);
    // ---- Syllables across a verse
    void FillCommandTable_LyricSyllables(TVek4CommandTable &ATable);
    // Any mode: the highlight moves to the syllable to edit next in ADirection; no undo step.
    bool Operation_SelectLyricForEdit(TVek4MoveDirection ADirection, bool bOnlyCalc = false);
    // Standard mode: the entries of each verse number over the selection (or the caret's song) joined;
    // the outcome is told either way.
    bool Operation_MergeAllLyricVerses(bool bOnlyCalc = false);
    // The syllable joined into the one before it: the highlighted one (extend mode), ALyric (standard).
    bool Operation_MergeLyric_Highlight(bool bOnlyCalc = false);
    bool Operation_MergeLyric(int32_t ALyric, bool bOnlyCalc = false);
    // The syllable and the rest of its verse one note left or right; ALyricToMove -1 for the highlighted
    // one.
    bool Operation_MoveLyrics(int32_t ALyricToMove, bool bToLeft, bool bOnlyCalc = false);
    // The skip marks re-computed from the syllable on: ALyricFrom (standard mode), the highlighted one.
    bool Operation_ReformatLyricsVerseFromPos_StandardMode(int32_t ALyricFrom, bool bOnlyCalc = false);
    bool Operation_ReformatLyricsVerseFromPos_Highlight(bool bOnlyCalc = false);
    // The highlighted syllable dropped on the note NewPos (extend mode): moved there with the rest of its
    // verse (with Alt alone also re-flowed, one undo step for both), or with Shift alone joined into the
    // previous syllable when NewPos is that syllable's note.
    bool Operation_Drag_MovingLyric_Highlight(int32_t NewPos, TShiftState AShiftState,
                                              bool bOnlyCalc = false);
    // The prefix menu at the highlighted syllable; a chosen prefix (empty: none) is set by
    // Operation_Lyric_SetPrefix_Highlight.
    bool Operation_Lyric_AddPrefix_Highlight(bool bOnlyCalc = false);
    bool Operation_Lyric_SetPrefix_Highlight(const QString &APrefix, bool bOnlyCalc = false);
    // Punctuation of the highlighted syllable: 0 removes the closing mark, 1 to 8 set one.
    bool Operation_Lyric_AddBiaoDian_Highlight(int32_t ABiaoDianType, bool bOnlyCalc = false);
    // After its hint, the slurs the first verse's melismas call for, for the whole document.
    bool Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse(bool bOnlyCalc = false);

    // ---- Changing an existing attachment through its editor's record (a copy of NewValue is planned):
    // in standard mode the double-clicked attach symbol ADblClickIndex (>= 0), otherwise the highlighted
    // one, which stays highlighted where the planner says. The text takes the double-clicked way only for
    // setChange and setRemove; the hairpin's highlight form always works on the highlight.
    bool Operation_EditAttachArc(TVek4SymbolEditType AEditType, int32_t ADblClickIndex,
                                 const TrecVek4SectionItem_Attachments &NewValue, bool bOnlyCalc = false);
    bool Operation_EditAttachDynamic(TVek4SymbolEditType AEditType, int32_t ADblClickIndex,
                                     const TrecVek4SectionItem_Attachments &NewValue, bool bOnlyCalc = false);
    bool Operation_EditAttachDynamic_Highlight(TVek4SymbolEditType AEditType,
                                               const TrecVek4SectionItem_Attachments &NewValue,
                                               bool bOnlyCalc = false);
    bool Operation_EditAttachFangZi(TVek4SymbolEditType AEditType, int32_t ADblClickIndex,
                                    const TrecVek4SectionItem_Attachments &NewValue, bool bOnlyCalc = false);
    bool Operation_EditAttachOften(TVek4SymbolEditType AEditType, int32_t ADblClickIndex,
                                   const TrecVek4SectionItem_Attachments &NewValue, bool bOnlyCalc = false);
    bool Operation_EditAttachExtend(TVek4SymbolEditType AEditType, int32_t ADblClickIndex,
                                    const TrecVek4SectionItem_Attachments &NewValue, bool bOnlyCalc = false);
    bool Operation_EditAttachText(TVek4SymbolEditType AEditType, int32_t ADblClickIndex,
                                  const TrecVek4SectionItem_Attachments &NewValue, bool bOnlyCalc = false);
    // The volta bracket written in the voice gets the text or goes: the bracket AFangZiForDblClick (>= 0),
    // else the highlighted one (the highlight is cleared).
    bool Operation_EditFangZi(TVek4SymbolEditType AEditType, int32_t AFangZiForDblClick,
                              const QString &NewText_ABC, bool bOnlyCalc = false);

    // ---- The editor of an existing symbol: the highlighted one (EditHighlight_) or the double-clicked
    // one (Operation_DblClick_, by its index in its own buffer). Each finds the symbol of its kind, fills
    // the editor's record from it, asks the kind's edit command whether it could change it (silently),
    // opens the editor and applies its answer with the same command. False, changing nothing, for a
    // symbol of another kind, a refused check, a cancelled editor or an answer about another kind; with
    // bOnlyCalc only whether the editor would open.
    bool EditHighlight_Note(bool bOnlyCalc = false);
    bool EditHighlight_Barline(bool bOnlyCalc = false);
    bool EditHighlight_Return(bool bOnlyCalc = false);
    bool EditHighlight_AccompMarker(bool bOnlyCalc = false);
    bool EditHighlight_Text(bool bOnlyCalc = false);
    bool EditHighlight_Arc(bool bOnlyCalc = false);
    bool EditHighlight_Articulation(bool bOnlyCalc = false);
    bool EditHighlight_FangZi(bool bOnlyCalc = false);
    bool EditHighlight_Lyric(bool bOnlyCalc = false);
    bool EditHighlight_AttachText(bool bOnlyCalc = false);
    bool EditHighlight_AttachFangZi(bool bOnlyCalc = false);
    bool EditHighlight_AttachArc(bool bOnlyCalc = false);
    bool EditHighlight_AttachDynamic(bool bOnlyCalc = false);
    bool EditHighlight_AttachOften(bool bOnlyCalc = false);
    bool EditHighlight_AttachExtend(bool bOnlyCalc = false);
    bool EditHighlight_AttachBranch(bool bOnlyCalc = false);
    bool EditHighlight_AttachBrace(bool bOnlyCalc = false);
    bool EditHighlight_Memo(bool bOnlyCalc = false);
    bool EditHighlight_TitleBlockAsPageSymbol(bool bOnlyCalc = false);
    bool Operation_DblClick_Note(int32_t ANote, bool bOnlyCalc = false);
    bool Operation_DblClick_Barline(int32_t ABarline, bool bOnlyCalc = false);
    bool Operation_DblClick_Meter(int32_t AMeter, bool bOnlyCalc = false);
    bool Operation_DblClick_Return(int32_t AReturn, bool bOnlyCalc = false);
    bool Operation_DblClick_AccompMarker(int32_t AAccompMarker, bool bOnlyCalc = false);
    // A negative index: the text at the caret (standard mode) or the highlighted one (extend mode).
    bool Operation_DblClick_Text(int32_t AText, bool bOnlyCalc = false);
    bool Operation_DblClick_Arc(int32_t AArc, bool bOnlyCalc = false);
    bool Operation_DblClick_Articulation(int32_t AArticulation, bool bOnlyCalc = false);
    bool Operation_DblClick_FangZi(int32_t AFangZi, bool bOnlyCalc = false);
    bool Operation_DblClick_Lyric(int32_t ALyric, bool bOnlyCalc = false);
    // A lines-and-curves drawing opens the drawing's editor unless a key of AKeys is held.
    bool Operation_DblClick_AttachText(int32_t AAttachText, TShiftState AKeys, bool bOnlyCalc = false);
    bool Operation_DblClick_AttachFangZi(int32_t AAttach, bool bOnlyCalc = false);
    bool Operation_DblClick_AttachArc(int32_t AAttach, bool bOnlyCalc = false);
    bool Operation_DblClick_AttachDynamic(int32_t AAttach, bool bOnlyCalc = false);
    bool Operation_DblClick_AttachOften(int32_t AAttach, bool bOnlyCalc = false);
    bool Operation_DblClick_AttachExtend(int32_t AAttach, bool bOnlyCalc = false);
    bool Operation_DblClick_AttachBranch(int32_t AAttach, bool bOnlyCalc = false);
    bool Operation_DblClick_AttachBrace(int32_t AAttach, bool bOnlyCalc = false);
    bool Operation_DblClick_Memo(int32_t APageSymbol, bool bOnlyCalc = false);
    bool Operation_DblClick_TitleBlockAsPageSymbol(int32_t APageSymbol, bool bOnlyCalc = false);
    // Enter on a highlighted arc, syllable (its verse), articulation, volta bracket or attachment: the
    // editor of its kind. False for any other kind.
    bool Operation_EditAttachments_Highlight(bool bOnlyCalc = false);

private:
    TVek4EditorHost &Host;
    // ---- The existing-symbol editors (one file each for the attachment edits and the entry points)
    void FillCommandTable_AttachEdit(TVek4CommandTable &ATable);
    void FillCommandTable_DblClick(TVek4CommandTable &ATable);
    // The indexed or the highlight way of an attachment's edit command.
    using TAttachIndexedPlanner = bool (*)(const TVek4SimpleBuffer &, TVek4SymbolEditType, int32_t, int32_t,
                                           TrecVek4SectionItem_Attachments &, TrecVek4ABCTextReplaceItem &);
    using TAttachHighlightPlanner = bool (*)(const TVek4SimpleBuffer &, TVek4SymbolEditType,
                                             TrecVek4SectionItem_Attachments &, TrecVek4ABCTextReplaceItem &,
                                             TrecVek4Highlight &);
    bool EditAttachItem(bool bIndexed, TAttachIndexedPlanner AIndexed, TAttachHighlightPlanner AHighlight,
                        TVek4SymbolEditType AEditType, int32_t ADblClickIndex,
                        const TrecVek4SectionItem_Attachments &NewValue, bool bOnlyCalc);
    // The last steps of every editor of an existing symbol: the check asked silently (none when ACheck is
    // empty), the editor shown, its answer applied. The three work on the record the caller captured.
    bool EditThroughDialog(const std::function<bool(bool bOnlyCalc)> &ACheck,
                           const std::function<bool()> &AShowDialog, const std::function<bool()> &AApply,
                           bool bOnlyCalc);
    // The editors of one kind, on the symbol ASymbol of its buffer; APassIndex is what the edit command
    // gets (-1: the highlighted symbol).
    bool EditSymbol_Note(int32_t ASymbol, int32_t APassIndex, bool bOnlyCalc);
    // The editors whose record is a copy of the voice symbol's own record.
    template <typename TSymbol, typename TInfo>
    bool EditOwnRecord(int32_t ASymbol, bool (TVek4EditorHost::*AShowDialog)(TInfo &),
                       const std::function<bool(const TInfo &, bool)> &AEdit, bool bOnlyCalc);
    bool EditSymbol_Barline(int32_t ASymbol, int32_t APassIndex, bool bOnlyCalc);
    bool EditSymbol_Meter(int32_t ASymbol, int32_t APassIndex, bool bOnlyCalc);
    bool EditSymbol_Return(int32_t ASymbol, int32_t APassIndex, bool bOnlyCalc);
    bool EditSymbol_AccompMarker(int32_t ASymbol, int32_t APassIndex, bool bOnlyCalc);
    bool EditSymbol_Text(int32_t ASymbol, int32_t APassIndex, bool bOnlyCalc);
    bool EditSymbol_Arc(int32_t ASymbol, int32_t APassIndex, bool bOnlyCalc);
    bool EditSymbol_Articulation(int32_t ASymbol, bool bOnlyCalc);
    bool EditSymbol_FangZi(int32_t ASymbol, int32_t APassIndex, bool bOnlyCalc);
    bool EditSymbol_Lyric(int32_t ASymbol, int32_t APassIndex, bool bOnlyCalc);
    bool EditSymbol_Attachment(TVek4SymbolType AType, int32_t ASymbol, int32_t APassIndex,
                               bool bDrawingEditor, bool bOnlyCalc);
    bool EditSymbol_PageSymbol(TVek4SymbolType AType, int32_t ASymbol, int32_t APassIndex, bool bOnlyCalc);
    // The symbol of kind AType: the index in its buffer (basic, attach or page by the kind) when AIndex
    // names one, or the highlighted one; else -1.
    int32_t SymbolOfKind(TVek4SymbolType AType, int32_t AIndex) const;
    int32_t HighlightedOfKind(TVek4SymbolType AType) const;
    // While an editor's check runs: a plan that writes the symbol back as it stands counts as possible,
    // since the check asks with the symbol's current value.
    bool bAcceptUnchangedPlan = false;
    // The entries of the system, brace and part-name commands.
    void FillCommandTable_System(TVek4CommandTable &ATable);
    // One plan per system on the selected lines, joined and applied as one step.
    bool SystemsOfSelectedLines_Plan(const std::function<bool(const TVek4SimpleBuffer &, int32_t ASystem,
                                                              TVek4ABCTextReplaceItems &)> &APlan,
                                     bool bOnlyCalc);
    bool bContinuePastesMode = false;

    // Shows the lines as one message box (lines joined by CR LF) when asked to.
    void ShowMessageLines(bool bShowMessage, const QStringList &ALines);
    // Standard mode and a selection with symbols, ABasicIndexRange its basic range.
    bool CheckSelectionForOperation(bool bShowMessage, TKtRange &ABasicIndexRange);
    // That check, then the dialog (AShowDialog) and, when it is confirmed, APlanner's plan for the
    // selection applied with one undo step.
    using TSelectionRangePlanner =
        std::function<bool(const TVek4SimpleBuffer &, const TKtRange &, TVek4ABCTextReplaceItems &)>;
    bool RunSelectionOperation(bool bOnlyCalc, const std::function<bool()> &AShowDialog,
                               const TSelectionRangePlanner &APlanner);
    void FillCommandTable_SelectionOperations(TVek4CommandTable &ATable);

    // Steps 5 to 9 of every command after a planner answered: nothing when it refused or when its plan
    // leaves the text as it is; with bOnlyCalc only the answer; else apply, store the new selection
    // and/or highlight (when given), rebuild (scrolling when asked) and record one undo step.
    bool ApplyPlan(bool bPlanned, const TVek4ABCTextReplaceItems &TextReplaceItems,
                   const TrecVek4Selection *NewSelection, const TrecVek4Highlight *NewHighlight,
                   bool bScrollToCaretVisible, bool bOnlyCalc);
    bool ApplyPlan(bool bPlanned, const TrecVek4ABCTextReplaceItem &TextReplaceItem,
                   const TrecVek4Selection *NewSelection, const TrecVek4Highlight *NewHighlight,
                   bool bScrollToCaretVisible, bool bOnlyCalc);
    // A repair of every symbol off the paper in standard mode: applied when it plans; the count (0 when
    // it did not plan) is told in any case through AMessage's "%1". True.
    bool RepairOffPaper(bool (*APlanner)(const TVek4SimpleBuffer &, TVek4ABCTextReplaceItems &, int32_t &),
                        const QString &AMessage, bool bOnlyCalc);
    // The batch tool opened on its record (not with bOnlyCalc); True.
    bool ProcessAttachments_ShowTool(TrecFormInfo_ProcessAttachmentsOfSelection &AInfo, bool bOnlyCalc);
    // The plan changes the text of the current build.
    bool PlanChangesText(const TVek4ABCTextReplaceItems &TextReplaceItems);
    // One new ".Attachments" item at the basic symbol by its kind's planner (a copy of AValue is
    // planned), or over the selection; the new item highlighted in extend mode only.
    // A confirmed option dialog's record written back: the option lines of ATypes from ANewOptions.
    bool WriteDocOptions(const TrecVek4DocOptions &ANewOptions,
                         std::initializer_list<TVek4SectionOptionItemType> ATypes);
    bool AddAttachItem(int32_t ABasicIndex, TrecVek4SectionItem_Attachments AValue, bool bOnlyCalc);
    bool AddAttachItem_Selection(TrecVek4SectionItem_Attachments AValue, bool bOnlyCalc);
    bool ApplyNewAttachPlan(bool bPlanned, const TVek4ABCTextReplaceItems &TextReplaceItems, bool bOnlyCalc);
    // The selection's first basic symbol and its width in mm, when it lies in one line.
    bool GetSelectionSpan(int32_t &AFirst, float &AWidth);
    bool AddAttachWithEditor(TrecVek4FormInfo_EditAttachments &AInfo,
                             bool (TVek4EditorHost::*AShowDialog)(TrecVek4FormInfo_EditAttachments &),
                             bool bOnlyCalc);
    // A text of score code (not escaped) at the symbol.
    bool AddCodeText(int32_t ABasicIndex, const QString &ACode);
    bool AddAttachVolta_Auto(int32_t ABasicIndex, TVek4LineSymbolContinueStyle AStyle, bool bSelection,
                             bool bOnlyCalc);
    // The arc keys' two directions.
    bool AddOrExtendArc_From_Caret(bool bBackward, bool bOnlyCalc);
    bool AddOrExtendArc_From_Highlight(bool bBackward, bool bOnlyCalc);
    bool AddOrRemoveArc(bool bBackward, bool bWithTuplet, bool bOnlyCalc);
    // The caret's quarters as a tuplet; the counter is reset after a change.
    bool AddTupletArc_Caret(bool bOnlyCalc);
    // A new duration from the first symbol of the selection (the caret note), or a quarter's.
    bool ChangeDurationOfCaretOrSelection(void (*AStep)(TVek4Duration &), bool bOnlyCalc);
    // The pitch picker for the note left of the caret (ANotANoteMessage when it is no note), its answer
    // written by APlanner for that note.
    using TPitchesPlanner = bool (*)(const TVek4SimpleBuffer &, int32_t, const TVek4Pitches &,
                                     TrecVek4ABCTextReplaceItem &);
    bool SetPitchesOfCaretNote_WithDialog(TSelectPitchesMode AMode, const QStringList &ANotANoteMessage,
                                          TPitchesPlanner APlanner, bool bOnlyCalc);
    // The highlighted voice arc's options changed by AChange and written back.
    bool ChangeHighlightedArcInfo(void (*AChange)(TrecVek4ArcABCInfo &, float), float AValue, bool bOnlyCalc);
    // A planner of the selection with its new selection, applied.
    using TSelectionPlanner = bool (*)(const TVek4SimpleBuffer &, TVek4ABCTextReplaceItems &,
                                       TrecVek4Selection &);
    bool ApplySelectionPlanner(TSelectionPlanner APlanner, bool bOnlyCalc);
    // A step planner of the highlighted attached text, applied in extend mode.
    bool StepHighlightedAttachText(bool (*APlanner)(const TVek4SimpleBuffer &, bool,
                                                    TrecVek4ABCTextReplaceItem &),
                                   bool bDecrease, bool bOnlyCalc);
    // A spacing planner run when the mode allows it, its hint (when not empty) shown on a refusal, its
    // plan applied with its selection when bWithSelection.
    using TSpacingListPlanner =
        std::function<bool(const TVek4SimpleBuffer &, TVek4ABCTextReplaceItems &, TrecVek4Selection &)>;
    bool RunSpacingPlanner(bool bModeOk, const TSpacingListPlanner &APlanner, bool bWithSelection,
                           const QString &AFailedHint, bool bOnlyCalc);
    void FillSpacingCommands(TVek4CommandTable &ATable);
    void FillParagraphCommands(TVek4CommandTable &ATable);
    void FillCommandTable_SystemSetup(TVek4CommandTable &ATable);
    void FillCommandTable_LayoutJoin(TVek4CommandTable &ATable);
    void FillCommandTable_AttachBranch(TVek4CommandTable &ATable);
    void FillCommandTable_AttachBranchInPlace(TVek4CommandTable &ATable);
    // In-place editing of a temporary voice: the voice's attach index and the edit position while it is
    // on, the position within -1 ... n - 1 (0 or more with bNeedPosition).
    bool InPlace_Target(int32_t &ABranch, int32_t &AEditPos, bool bNeedPosition);
    // Steps 3 to 6 of every in-place command: the plan applied with its undo step, then the cursor moved
    // (unless ANewEditPos is InPlace_KeepPos) and the voice marked again.
    static constexpr int32_t InPlace_KeepPos = INT32_MIN;
    bool InPlace_Apply(bool bPlanned, const TVek4ABCTextReplaceItems &TextReplaceItems, int32_t ANewEditPos,
                       bool bOnlyCalc);
    void InPlace_AfterRebuild(int32_t ANewEditPos);
    // Steps 1 to 6 around a planner given the model, the voice and the edit position; the planner leaves
    // ANewEditPos at InPlace_KeepPos unless the cursor is to move.
    using TInPlacePlan = std::function<bool(const TVek4SimpleBuffer &, int32_t ABranch, int32_t AEditPos,
                                            TVek4ABCTextReplaceItems &, int32_t &ANewEditPos)>;
    using TInPlaceItemPlan = std::function<bool(const TVek4SimpleBuffer &, int32_t ABranch, int32_t AEditPos,
                                                TrecVek4ABCTextReplaceItem &, int32_t &ANewEditPos)>;
    bool InPlace_Run(bool bNeedPosition, const TInPlacePlan &APlan, bool bOnlyCalc);
    bool InPlace_RunItem(bool bNeedPosition, const TInPlaceItemPlan &APlan, bool bOnlyCalc);
    // A whole-voice command run on the voice edited in place, the voice marked again after it.
    bool InPlace_RunOnVoice(const std::function<bool(int32_t ABranch)> &ACommand, bool bOnlyCalc);
    bool InPlace_Move(bool (TVek4SimpleBuffer::*AMove)(), bool bOnlyCalc);
    // The voice added (a quarter rest when its voice text is blank, so that there is a symbol to edit),
    // highlighted and edited in place.
    bool AddAttachBranchAndEditInPlace(TrecVek4SectionItem_Attachments AValue);
    // The table the in-place messages run the key handling and undo through.
    TVek4CommandTable *FInPlaceTable = nullptr;
    // Whether the last system set-up failed (rather than found nothing to change).
    bool bSetUpFailed = false;
    // Plans applied one after the other, each rebuilt at once; Fail puts the text and selection back as
    // they were when the sequence began, Finish records one undo step when asked and anything changed.
    class TStepSequence {
    public:
        explicit TStepSequence(TVek4EditCommands &ACommands);
        // False when the plan changes nothing (nothing is applied then).
        bool Apply(const TVek4ABCTextReplaceItems &AItems);
        bool Fail();
        bool Finish(bool bAddUndoItem);
        // Set by a caller whose own commands changed the score inside the sequence.
        bool bChanged = false;

    private:
        TVek4EditCommands &FCommands;
        QString FText;
        TrecVek4Selection FSelection;
    };
    // Whether the gap command would change the score, without its message.
    bool AdjustParagraphGap_CanPlan(bool bDecrease, bool bAutoAddOrRemoveReturn);
};
