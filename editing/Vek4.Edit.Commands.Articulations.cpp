// Articulations at notes, the stepping of highlighted attachments (PageUp and PageDown), the tuplet
// number of an attached arc, and bar numbers at the caret or over the selected lines.

#include "Vek4.Edit.Commands.h"

#include "Vek4.Buffer.SimpleBuffer.Articulations.h"
#include "Vek4.Buffer.SimpleBuffer.BarNumbers.h"
#include "Vek4.Buffer.SimpleBuffer.h"

// ---------------------------------------------------------------------------------------------------
// Articulations

bool TVek4EditCommands::Operation_ChangeNote_ToggleArticulation(bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TrecVek4ABCTextReplaceItem Item;
    // The planner runs before the message, so the hint about where to put the caret appears just
    // when there is nothing to change, and a query gets a plain false. Past this point the plan
    // exists, hence the fixed true handed to ApplyPlan.
    if (!CanChangeNote_ToggleArticulation_Caret(*M, Item)) {
        if (!bOnlyCalc)
            Host.ShowOperationFailedHint(
                QStringLiteral("欲给某个音符添加或删除技法记号，需要先将光标定位到该音符的右侧."));
        return false;
    }
    return ApplyPlan(true, Item, nullptr, nullptr, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_AddOrRemoveArticulation(TVek4Articulation NewValue, bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsStandard()) return false;
    TVek4ABCTextReplaceItems Items;
    // The planner covers both the caret's note and a selection, so changes to several notes arrive
    // in one list and are applied in one call.
    const bool bPlanned = CanAddArticulation_CaretOrSelection(*M, NewValue, Items, true);
    return ApplyPlan(bPlanned, Items, nullptr, nullptr, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_EditArticulation(TVek4SymbolEditType AEditType,
                                                   int32_t AArticulationForDblClick,
                                                   TVek4Articulation NewValue, bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TrecVek4ABCTextReplaceItem Item;
    bool bPlanned = false;
    // The order of the tests matters. In standard mode an index of 0 or more wins for whatever
    // edit type; after that, change and remove go to the highlighted articulation, and add depends
    // on the mode: the caret in standard, the highlight in extend. So in standard mode setChange
    // with index 3 takes the first branch and with -1 the second. If no branch fits, bPlanned
    // stays false.
    if (EditMode_IsStandard() && AArticulationForDblClick >= 0)
        bPlanned = CanEditArticulation(*M, AEditType, -1, AArticulationForDblClick, NewValue, Item, false);
    else if (AEditType == setChange || AEditType == setRemove)
        bPlanned = CanChangeOrRemoveArticulation_Highlight(*M, AEditType, NewValue, Item);
    else if (AEditType == setAdd && EditMode_IsStandard())
        bPlanned = CanAddArticulation_Caret(*M, NewValue, Item);
    else if (AEditType == setAdd && EditMode_IsExtend())
        bPlanned = CanAddArticulation_Highlight(*M, NewValue, Item);
    const TrecVek4Highlight Cleared;
    // After a removal a default-constructed highlight replaces the old one, which would otherwise
    // refer to an item that is gone. Changes and additions pass no new highlight.
    return ApplyPlan(bPlanned, Item, nullptr, AEditType == setRemove ? &Cleared : nullptr, false, bOnlyCalc);
}

// ---------------------------------------------------------------------------------------------------
// Steps of highlighted attachments

bool TVek4EditCommands::Operation_EditAttachExtend_ChangeFirstChar(bool bPrevChar, bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TrecVek4ABCTextReplaceItem Item;
    const bool bPlanned = CanEditAttachExtend_ChangeFirstChar_Highlight(*M, bPrevChar, Item);
    return ApplyPlan(bPlanned, Item, nullptr, nullptr, false, bOnlyCalc);
}

// Common body of the commands that step a highlighted text up or down. APlanner does the reading
// and rewriting for its kind and must match this signature exactly; the extend-mode test and the
// applying are done here. A further kind therefore needs just a planner and a short wrapper like
// those below.
bool TVek4EditCommands::StepHighlightedAttachText(bool (*APlanner)(const TVek4SimpleBuffer &, bool,
                                                                   TrecVek4ABCTextReplaceItem &),
                                                  bool bDecrease, bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsExtend()) return false;
    TrecVek4ABCTextReplaceItem Item;
    const bool bPlanned = APlanner(*M, bDecrease, Item);
    return ApplyPlan(bPlanned, Item, nullptr, nullptr, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_ChangeAttachText_BarNumber_Highlight(bool bDecrease, bool bOnlyCalc) {
    return StepHighlightedAttachText(CanChangeAttachText_BarNumber_Highlight, bDecrease, bOnlyCalc);
}

bool TVek4EditCommands::Operation_ChangeAttachText_ChordName_Highlight(bool bDecrease, bool bOnlyCalc) {
    return StepHighlightedAttachText(CanChangeAttachText_ChordName_Highlight, bDecrease, bOnlyCalc);
}

bool TVek4EditCommands::Operation_ChangeAttachText_NoteWithCircle_Highlight(bool bDecrease, bool bOnlyCalc) {
    return StepHighlightedAttachText(CanChangeAttachText_NoteWithCircle_Highlight, bDecrease, bOnlyCalc);
}

bool TVek4EditCommands::Operation_ChangeAttachText_PureNote_Highlight(bool bDecrease, bool bOnlyCalc) {
    return StepHighlightedAttachText(CanChangeAttachText_PureNote_Highlight, bDecrease, bOnlyCalc);
}

bool TVek4EditCommands::Operation_ChangeAttachText_Chord_SingleNote_Highlight(bool bDecrease,
                                                                              bool bOnlyCalc) {
    return StepHighlightedAttachText(CanChangeAttachText_Chord_SingleNote_Highlight, bDecrease, bOnlyCalc);
}

bool TVek4EditCommands::Operation_ChangeAttachText_NormalText_ChangeFirstChar(bool bDecrease,
                                                                              bool bOnlyCalc) {
    return StepHighlightedAttachText(CanChangeAttachText_NormalText_ChangeFirstChar_Highlight, bDecrease,
                                     bOnlyCalc);
}

bool TVek4EditCommands::Operation_SetAttachArcTuplet_Highlight(int32_t NewValue, bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsExtend()) return false;
    TrecVek4ABCTextReplaceItem Item;
    TrecVek4Highlight NewHighlight;
    // The planner supplies a highlight to go with the new text, which the text steps above do not
    // have.
    const bool bPlanned = CanChangeAttachArc_TupletNumber_Highlight(*M, NewValue, Item, NewHighlight);
    return ApplyPlan(bPlanned, Item, nullptr, &NewHighlight, false, bOnlyCalc);
}

// ---------------------------------------------------------------------------------------------------
// Bar numbers

bool TVek4EditCommands::Operation_AddBarNumber_Caret(bool bOnlyCalc) {
    // This command is for the bare caret; a selection has its own command with a dialog. The
    // argument keeps a query silent.
    if (!CheckNoSelection(!bOnlyCalc)) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TrecVek4ABCTextReplaceItem Item;
    const bool bPlanned = CanAddBarNumber_Caret(*M, Item);
    return ApplyPlan(bPlanned, Item, nullptr, nullptr, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_AddBarNumber_Selection_WithDialog(bool bOnlyCalc) {
    if (!CheckHasSelection(!bOnlyCalc)) return false;
    // A query stops here with true, since without the dialog's answers nothing can be planned. So
    // true promises a selection, not that bar numbers can be added to it.
    if (bOnlyCalc) return true;
    TrecVek4FormInfo_AddBarNumber Info;
    if (!Host.ShowDialog_AddBarNumber(Info)) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    // Deleting takes the same path as adding: IsDeleteRequest turns the dialog's choice into a
    // flag for the planner, which fills one list for the whole selection.
    const bool bPlanned = CanAddBarNumber_Selection(*M, Info.Mode, Info.Style, Info.IsDeleteRequest(), Items);
    return ApplyPlan(bPlanned, Items, nullptr, nullptr, false, false);
}
