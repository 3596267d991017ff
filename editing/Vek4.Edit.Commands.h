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

#include "Vek4.ABC.Common.h"
#include "Vek4.Basic.Common.h"
#include "Vek4.Basic.Position.h"
#include "Vek4.Symbol.Records.h"

#include <QString>
#include <QStringList>

#include <cstdint>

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
    bool Operation_ChangeNote_SetAccidental_CaretOrSelection(TVek4Accidental ANewAccidental, bool bOnlyCalc = false);
    // Offset scale steps (semitones with bSemitone); the note at the caret sounds afterwards.
    bool Operation_Transpose_CaretOrSelection_WithoutDialog(int32_t Offset, bool bSemitone, bool bOnlyCalc = false);
    // A grace or chord pitch of the note left of the caret added, or taken back when it is there.
    bool Operation_ChangeNote_AddOrRemoveGracePitch(const TrecVek4Pitch &APitch, bool bOnlyCalc = false);
    bool Operation_ChangeNote_AddOrRemoveGracePitch(int32_t ADigit, int32_t AOctave, int32_t AAccidental,
                                                    bool bOnlyCalc = false);
    bool Operation_ChangeNote_AddOrRemoveChordPitch(const TrecVek4Pitch &APitch, bool bOnlyCalc = false);
    bool Operation_ChangeNote_AddOrRemoveChordPitch(int32_t ADigit, int32_t AOctave, int32_t AAccidental,
                                                    bool bOnlyCalc = false);

    // ---- Barlines and returns at the caret
    // The counter of notes entered is reset whether or not the barline could stand there.
    bool Operation_InsertSymbol_Barline(TVek4BarlineStyle Style, bool bOnlyCalc = false);
    // Standard or layout mode. Right of a note in mid-line the user is asked first
    // (ofhtInsertReturnAfterNote), as the return cuts a measure in two.
    bool Operation_InsertSymbol_Return(bool bOnlyCalc = false);

    // ---- Deleting
    // The selection, or else the symbol left of the caret (Backspace) or right of it (Delete).
    bool Operation_Delete_StandardMode(bool bForBackspace, bool bOnlyCalc = false);

    // ---- Page mode
    // The highlight steps to the next page symbol of its page, or to the first one of the current page
    // (CanToggleHighlight_PageSymbol); the view is redrawn without a rebuild. The text is not touched,
    // so there is no undo step.
    bool Operation_ToggleHighlight_PageMode(bool bOnlyCalc = false);

private:
    TVek4EditorHost &Host;

    // Shows the lines as one message box (lines joined by CR LF) when asked to.
    void ShowMessageLines(bool bShowMessage, const QStringList &ALines);

    // Steps 5 to 9 of every command after a planner answered: nothing when it refused or when its plan
    // leaves the text as it is; with bOnlyCalc only the answer; else apply, store the new selection
    // and/or highlight (when given), rebuild (scrolling when asked) and record one undo step.
    bool ApplyPlan(bool bPlanned, const TVek4ABCTextReplaceItems &TextReplaceItems,
                   const TrecVek4Selection *NewSelection, const TrecVek4Highlight *NewHighlight,
                   bool bScrollToCaretVisible, bool bOnlyCalc);
    bool ApplyPlan(bool bPlanned, const TrecVek4ABCTextReplaceItem &TextReplaceItem,
                   const TrecVek4Selection *NewSelection, const TrecVek4Highlight *NewHighlight,
                   bool bScrollToCaretVisible, bool bOnlyCalc);
    // The plan changes the text of the current build.
    bool PlanChangesText(const TVek4ABCTextReplaceItems &TextReplaceItems);
};
