// Barlines and returns typed at the caret.

#include "Vek4.Edit.Commands.h"

#include "Vek4.Buffer.SimpleBuffer.BarlineReturn.h"
#include "Vek4.Buffer.SimpleBuffer.h"

bool TVek4EditCommands::Operation_InsertSymbol_Barline(TVek4BarlineStyle Style, bool bOnlyCalc) {
    if (!EditMode_IsStandard()) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    TrecVek4Selection NewSelection;
    const bool bPlanned = CanInsertSymbol_Barline_Caret(*M, Style, Items, NewSelection);
    // A barline typed by hand closes the group of notes entered, whether or not it could stand here.
    if (!bOnlyCalc) NotesEnteredCount_Update(neeReset);
    return ApplyPlan(bPlanned, Items, &NewSelection, nullptr, true, bOnlyCalc);
}

bool TVek4EditCommands::Operation_InsertSymbol_Return(bool bOnlyCalc) {
    if (!EditMode_IsStandardOrLayout()) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    // The caret also stands at its line's start right of the Return before it, and at its end left of
    // the line's own Return (where the End key puts it): no measure is cut there.
    const int32_t Left = M->GetCaretLeftPos();
    const int32_t Right = M->GetCaretRightPos();
    const bool bLineStart = M->CaretPos_IsLineStart() || Left < 0 || M->Basic_IsReturn(Left);
    const bool bLineEnd = M->CaretPos_IsLineEnd() || !M->Basic_CheckIndex(Right) || M->Basic_IsReturn(Right);
    if (!bLineStart && !bLineEnd && !M->Basic_IsBarline(Left) && !M->Basic_IsText(Left)) {
        // A return right of a note breaks a measure in two: the user confirms that first.
        if (!Host.ShowOperationHint(ofhtInsertReturnAfterNote)) return false;
        M = Host.GetSimpleBuffer();
        if (!M) return false;
    }
    TVek4ABCTextReplaceItems Items;
    TrecVek4Selection NewSelection;
    const bool bPlanned = CanInsertSymbol_Return_Caret(*M, Items, NewSelection);
    return ApplyPlan(bPlanned, Items, &NewSelection, nullptr, true, bOnlyCalc);
}
