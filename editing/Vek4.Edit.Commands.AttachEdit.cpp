// Existing attachments changed or removed with the record their editor returns: the double-clicked one
// in standard mode, otherwise the highlighted one; and the volta bracket written in the voice, which
// gets its new text or goes.

#include "Vek4.Edit.Commands.h"

#include "Vek4.Buffer.SimpleBuffer.AttachPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.FangZiPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.CommandTable.h"

// Turns an attachment editor's result into a planned text replacement and hands it to ApplyPlan.
// The operations for single attachments differ in the pair of planners they pass and in when they
// count as indexed; this shared routine calls the index planner with the double-clicked
// attachment, or else the highlight planner, which also yields the highlight to pass on. The volta
// bracket takes a path of its own with a list of items. The command table entries look up an
// attachment's present record first and then run the same operations. Planning comes before
// ApplyPlan, which is also told whether the call only calculates.
bool TVek4EditCommands::EditAttachItem(bool bIndexed, TAttachIndexedPlanner AIndexed,
                                       TAttachHighlightPlanner AHighlight, TVek4SymbolEditType AEditType,
                                       int32_t ADblClickIndex,
                                       const TrecVek4SectionItem_Attachments &NewValue, bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    // The planners may write into the value: the caller's record stays as it was.
    TrecVek4SectionItem_Attachments Value = NewValue;
    TrecVek4ABCTextReplaceItem Item;
    if (bIndexed) {
        const bool bPlanned = AIndexed(*M, AEditType, -1, ADblClickIndex, Value, Item);
        return ApplyPlan(bPlanned, Item, nullptr, nullptr, false, bOnlyCalc);
    }
    TrecVek4Highlight NewHighlight;
    const bool bPlanned = AHighlight(*M, AEditType, Value, Item, NewHighlight);
    return ApplyPlan(bPlanned, Item, nullptr, &NewHighlight, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_EditAttachArc(TVek4SymbolEditType AEditType, int32_t ADblClickIndex,
                                                const TrecVek4SectionItem_Attachments &NewValue,
                                                bool bOnlyCalc) {
    // The index counts only in standard mode and from 0 up. Index 7 in standard mode reaches
    // CanEditAttachArc; index -1, or 7 in another mode, reaches CanEditAttachArc_Highlight, which
    // is not given the index at all.
    return EditAttachItem(EditMode_IsStandard() && ADblClickIndex >= 0, CanEditAttachArc,
                          CanEditAttachArc_Highlight, AEditType, ADblClickIndex, NewValue, bOnlyCalc);
}

bool TVek4EditCommands::Operation_EditAttachDynamic(TVek4SymbolEditType AEditType, int32_t ADblClickIndex,
                                                    const TrecVek4SectionItem_Attachments &NewValue,
                                                    bool bOnlyCalc) {
    return EditAttachItem(EditMode_IsStandard() && ADblClickIndex >= 0, CanEditAttachDynamic,
                          CanEditAttachDynamic_Highlight, AEditType, ADblClickIndex, NewValue, bOnlyCalc);
}

bool TVek4EditCommands::Operation_EditAttachDynamic_Highlight(TVek4SymbolEditType AEditType,
                                                              const TrecVek4SectionItem_Attachments &NewValue,
                                                              bool bOnlyCalc) {
    // The fixed false sends this to the highlight planner even in standard mode. The index planner
    // is passed only because the shared routine takes a pair, and the -1 never reaches it.
    return EditAttachItem(false, CanEditAttachDynamic, CanEditAttachDynamic_Highlight, AEditType, -1,
                          NewValue, bOnlyCalc);
}

bool TVek4EditCommands::Operation_EditAttachFangZi(TVek4SymbolEditType AEditType, int32_t ADblClickIndex,
                                                   const TrecVek4SectionItem_Attachments &NewValue,
                                                   bool bOnlyCalc) {
    return EditAttachItem(EditMode_IsStandard() && ADblClickIndex >= 0, CanEditAttachFangZi,
                          CanEditAttachFangZi_Highlight, AEditType, ADblClickIndex, NewValue, bOnlyCalc);
}

bool TVek4EditCommands::Operation_EditAttachOften(TVek4SymbolEditType AEditType, int32_t ADblClickIndex,
                                                  const TrecVek4SectionItem_Attachments &NewValue,
                                                  bool bOnlyCalc) {
    return EditAttachItem(EditMode_IsStandard() && ADblClickIndex >= 0, CanEditAttachOften,
                          CanEditAttachOften_Highlight, AEditType, ADblClickIndex, NewValue, bOnlyCalc);
}

bool TVek4EditCommands::Operation_EditAttachExtend(TVek4SymbolEditType AEditType, int32_t ADblClickIndex,
                                                   const TrecVek4SectionItem_Attachments &NewValue,
                                                   bool bOnlyCalc) {
    return EditAttachItem(EditMode_IsStandard() && ADblClickIndex >= 0, CanEditAttachExtend,
                          CanEditAttachExtend_Highlight, AEditType, ADblClickIndex, NewValue, bOnlyCalc);
}

bool TVek4EditCommands::Operation_EditAttachText(TVek4SymbolEditType AEditType, int32_t ADblClickIndex,
                                                 const TrecVek4SectionItem_Attachments &NewValue,
                                                 bool bOnlyCalc) {
    // Unlike the other kinds, the edit type matters here: setAdd with index 3 in standard mode
    // still goes to the highlight planner, since only a change or a removal is made by index.
    const bool bIndexed =
        EditMode_IsStandard() && (AEditType == setChange || AEditType == setRemove) && ADblClickIndex >= 0;
    return EditAttachItem(bIndexed, CanEditAttachText, CanEditAttachText_Highlight, AEditType, ADblClickIndex,
                          NewValue, bOnlyCalc);
}

bool TVek4EditCommands::Operation_EditFangZi(TVek4SymbolEditType AEditType, int32_t AFangZiForDblClick,
                                             const QString &NewText_ABC, bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    // Adding a bracket is not done here, so setAdd is refused before anything is planned. The mode
    // is not tested: the index alone decides between the two planners below.
    if (!M || (AEditType != setChange && AEditType != setRemove)) return false;
    TVek4ABCTextReplaceItems Items;
    // Starts from the host's present highlight, because ApplyPlan is given this variable on both
    // paths. A double-click on one bracket thus leaves a highlight that belongs to something else
    // as it was.
    TrecVek4Highlight NewHighlight = Host.GetHighlight();
    bool bPlanned;
    if (AFangZiForDblClick >= 0) {
        bPlanned = CanEditFangZi_MeasureRange(*M, AEditType, TKtRange::Invalid(), AFangZiForDblClick,
                                              NewText_ABC, Items, false);
        // The bracket's attach index does not outlive the rebuild.
        if (NewHighlight.AttachIndex == AFangZiForDblClick) NewHighlight.Clear();
    } else {
        // Without an index the planner works on the highlighted bracket, and what it leaves in
        // NewHighlight is what ApplyPlan gets.
        bPlanned = CanChangeOrRemoveFangZi_Highlight(*M, AEditType, NewText_ABC, Items, NewHighlight);
    }
    return ApplyPlan(bPlanned, Items, nullptr, &NewHighlight, false, bOnlyCalc);
}

void TVek4EditCommands::FillCommandTable_AttachEdit(TVek4CommandTable &T) {
    using A = const TVek4CommandArgs &;
    using TEdit = bool (TVek4EditCommands::*)(TVek4SymbolEditType, int32_t,
                                              const TrecVek4SectionItem_Attachments &, bool);
    // I[0] the edit type, I[1] the double-clicked attach symbol (-1: the highlighted one). The value is
    // the symbol's own line, so an entry removes an attachment (a change to the same value is refused).
    const auto Fill = [this, &T](const char *AId, TEdit AEdit) {
        T.Fill(QLatin1String(AId), [this, AEdit](A a, bool c) {
            const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
            // This index serves only to find the record; the operation below still gets I[1]
            // itself. With I[1] at -1 and attachment 4 highlighted, the record of 4 is looked up,
            // while the operation sees -1 and takes the highlight planner.
            const int32_t Attach = a.I[1] >= 0 ? a.I[1] : (M ? M->Highlight_GetAttachIndex() : -1);
            const TrecVek4SectionItem_Attachments *P =
                M ? M->Attachments_GetPtr_FromAttachIndex(Attach) : nullptr;
            // The order of the tests matters: P must be known to be set before it is dereferenced,
            // and the number must lie between setAdd and setRemove before it is cast to the edit
            // type.
            return P && a.I[0] >= setAdd && a.I[0] <= setRemove &&
                   (this->*AEdit)(TVek4SymbolEditType(a.I[0]), a.I[1], *P, c);
        });
    };
    Fill("Operation_EditAttachArc", &TVek4EditCommands::Operation_EditAttachArc);
    Fill("Operation_EditAttachDynamic", &TVek4EditCommands::Operation_EditAttachDynamic);
    Fill("Operation_EditAttachFangZi", &TVek4EditCommands::Operation_EditAttachFangZi);
    Fill("Operation_EditAttachOften", &TVek4EditCommands::Operation_EditAttachOften);
    Fill("Operation_EditAttachExtend", &TVek4EditCommands::Operation_EditAttachExtend);
    Fill("Operation_EditAttachText", &TVek4EditCommands::Operation_EditAttachText);
    // This operation has no index parameter, so it does not fit the TEdit signature and gets an
    // entry of its own. The record comes from the highlighted attachment, and I[1] is not read.
    T.Fill(QStringLiteral("Operation_EditAttachDynamic_Highlight"), [this](A a, bool c) {
        const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
        const TrecVek4SectionItem_Attachments *P =
            M ? M->Attachments_GetPtr_FromAttachIndex(M->Highlight_GetAttachIndex()) : nullptr;
        return P && a.I[0] >= setAdd && a.I[0] <= setRemove &&
               Operation_EditAttachDynamic_Highlight(TVek4SymbolEditType(a.I[0]), *P, c);
    });
}
