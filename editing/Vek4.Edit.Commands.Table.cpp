// The edit commands as entries of the command table: one line each, saying how the entry's fixed
// arguments become the command's.

#include "Vek4.Edit.Commands.h"

#include "Vek4.Edit.CommandTable.h"
#include "Vek4.PCKeyboard.h"

void TVek4EditCommands::FillCommandTable(TVek4CommandTable &T) {
    using A = const TVek4CommandArgs &;
    // clang-format off
    // Notes and pitches: the pitch arguments of CommandArgs_FromPitch, so digit 8 is a drum note.
    T.Fill(QStringLiteral("Operation_InsertSymbol_SingleNote"), [this](A a, bool c) { return Operation_InsertSymbol_SingleNote(CommandArgs_ToPitch(a), TVek4Duration(a.I[3]), c); });
    T.Fill(QStringLiteral("Operation_ChangeNote_Pitch_Selection"), [this](A a, bool c) { return Operation_ChangeNote_Pitch_Selection(CommandArgs_ToPitch(a), c); });
    T.Fill(QStringLiteral("Operation_ChangeNote_AddOrRemoveGracePitch"), [this](A a, bool c) { return Operation_ChangeNote_AddOrRemoveGracePitch(CommandArgs_ToPitch(a), c); });
    T.Fill(QStringLiteral("Operation_ChangeNote_AddOrRemoveChordPitch"), [this](A a, bool c) { return Operation_ChangeNote_AddOrRemoveChordPitch(CommandArgs_ToPitch(a), c); });
    T.Fill(QStringLiteral("Operation_ChangeNote_Octave"), [this](A a, bool c) { return Operation_ChangeNote_Octave(a.B[0], c); });
    T.Fill(QStringLiteral("Operation_ChangeNote_ToggleAccidental_CaretOrSelection"), [this](A, bool c) { return Operation_ChangeNote_ToggleAccidental_CaretOrSelection(c); });
    T.Fill(QStringLiteral("Operation_ChangeNote_SetAccidental_CaretOrSelection"), [this](A a, bool c) { return Operation_ChangeNote_SetAccidental_CaretOrSelection(TVek4Accidental(a.I[0]), c); });
    T.Fill(QStringLiteral("Operation_Transpose_CaretOrSelection_WithoutDialog"), [this](A a, bool c) { return Operation_Transpose_CaretOrSelection_WithoutDialog(a.I[0], a.B[0], c); });
    // Barlines, returns and deleting.
    T.Fill(QStringLiteral("Operation_InsertSymbol_Barline"), [this](A a, bool c) { return Operation_InsertSymbol_Barline(TVek4BarlineStyle(a.I[0]), c); });
    T.Fill(QStringLiteral("Operation_InsertSymbol_Return"), [this](A, bool c) { return Operation_InsertSymbol_Return(c); });
    T.Fill(QStringLiteral("Operation_Delete_StandardMode"), [this](A a, bool c) { return Operation_Delete_StandardMode(a.B[0], c); });
    // Backspace deletes left of the caret until the paragraph-indent command exists.
    T.Fill(QStringLiteral("Operation_RemoveParagraphIndentForEmptyLine_Or_Backapce"), [this](A, bool c) { return Operation_Delete_StandardMode(true, c); });
    // Page mode.
    T.Fill(QStringLiteral("Operation_ToggleHighlight_PageMode"), [this](A, bool c) { return Operation_ToggleHighlight_PageMode(c); });
    // The octave shift of the PC keyboard as piano: no answer of its own, and nothing to calculate.
    T.Fill(QStringLiteral("PCKeyboard_CycleOctaveShift"), [](A) { PCKeyboard_CycleOctaveShift(); return true; }, [](A) { return true; });
    // clang-format on
}
