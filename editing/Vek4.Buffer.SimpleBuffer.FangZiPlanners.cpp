/*
 * Plans the text edits that add, change or remove volta brackets, which are written as part of a
 * barline's text. The adding functions form a chain: caret or selection gives a start measure, the
 * model's rules give the end measure, and the barline in front of the start measure receives the
 * text. Changing and removing skip that chain and replace the bracket's own token. Each step
 * checks its input again and passes a refusal up as false, so callers must test the result before
 * using the items.
 */
#include "Vek4.Buffer.SimpleBuffer.FangZiPlanners.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.Buffer.SimpleBuffer.BarlineReturn.h"
#include "Vek4.Buffer.SimpleBuffer.BasicSymbols.h"
#include "Vek4.Buffer.SimpleBuffer.EditProtocol.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Symbol.FangZi.h"

namespace {

// The volta text as the barline token takes it: without blanks (a blank would end the token) and with a
// brace that has no partner escaped (it would swallow the rest of the row). Empty when nothing is left.
QString FangZiTokenText(const QString &AText) {
    // Escaping comes first, so that Part takes in text whose braces are already paired or escaped.
    TrecVek4BarlineAttachments_FangZi Part;
    Part.Initialize(_EscapeUnmatchedBraces(AText));
    return Part.FangZiText;
}

// Verse number 2 becomes the bracket text "2."; the other fields of the info keep their defaults.
TrecVek4FangZiTextInfo AutoVerseInfo(int32_t AVerseNumber) {
    TrecVek4FangZiTextInfo Info;
    Info.RealText = QString::asprintf("%d.", AVerseNumber);
    return Info;
}

} // namespace

bool _CanSetFangZiOnBarline(const TVek4SimpleBuffer &Model, int32_t ABarline, const QString &NewText_ABC,
                            TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    if (!Model.Basic_CheckIndex(ABarline) || !Model.Basic_IsBarline(ABarline)) return false;
    // Rec is filled with the volta text alone, so the mask passed on names just seetbFangZi. Any
    // further field set in Rec needs its own bit there. An empty text is refused before the
    // barline planner is reached.
    TrecVek4SymbolBarline Rec;
    Rec.FangZi.Initialize(FangZiTokenText(NewText_ABC));
    if (Rec.FangZi.FangZiText.isEmpty()) return false;
    return CanEditSymbol_Barline(Model, setChange, ABarline, TextReplaceItems, Rec, 1u << seetbFangZi);
}

// The arguments used depend on the edit type: setAdd reads MeasureRange and the duplicate flag and
// ignores AFangZi, while setChange and setRemove work from AFangZi and the text alone.
bool CanEditFangZi_MeasureRange(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType,
                                const TKtRange &MeasureRange, int32_t AFangZi, const QString &NewText_ABC,
                                TVek4ABCTextReplaceItems &TextReplaceItems, bool bRemoveDuplicateWhenAdd) {
    Plan_Clear(TextReplaceItems);
    switch (AEditType) {
    case setAdd: {
        // Measure 0 is refused because the barline lookup below may need the last symbol of the
        // measure before the start.
        if (MeasureRange.IsInvalidOrEmpty() || !Model.Measure_CheckIndex(MeasureRange) ||
            MeasureRange.StartIndex == 0)
            return false;
        if (!Model.FangZi_CanBeEndMeasure(MeasureRange.GetEndIndex())) return false;
        // Existing brackets are tested one by one. For a request of measures 3 to 4, a bracket on
        // exactly 3 to 4 is deleted if the flag is set and blocks the request if it is not; one on
        // 4 to 5 always blocks it, and one on 5 to 6 does not matter.
        for (const TrecVek4FangZiInfoItem &F : Model.FangZiInfoArray) {
            if (F.MeasureIndexRange == MeasureRange && bRemoveDuplicateWhenAdd) {
                // Adding the same bracket again takes it away.
                const TKtRange Token = Model._GetABCTextRangeFromFangZi(F.GetAttachIndex());
                if (Token.IsInvalidOrEmpty()) return false;
                TrecVek4ABCTextReplaceItem Item;
                Item.Initialize(Token, QString());
                ABC_TextReplaceItems_Add(TextReplaceItems, Item);
                return true;
            }
            if (F.MeasureIndexRange.IntersectsWith(MeasureRange)) return false;
        }
        // The bracket hangs on the barline that opens the start measure. That is the measure's own
        // first symbol if it is a barline, otherwise the symbol ending the previous measure, which
        // _CanSetFangZiOnBarline then checks to be a barline.
        const int32_t First = Model.Measure_GetFirstBasicIndex(MeasureRange.StartIndex);
        const int32_t Barline = Model.Basic_IsBarline(First)
                                    ? First
                                    : Model.Measure_GetLastBasicIndex(MeasureRange.StartIndex - 1);
        return _CanSetFangZiOnBarline(Model, Barline, NewText_ABC, TextReplaceItems);
    }
    case setChange:
    case setRemove: {
        const TVek4Symbol *S = Model.Attach_GetSymbol(AFangZi);
        if (!S || S->SymbolType() != sbstFangZi) return false;
        const TKtRange Token = Model._GetABCTextRangeFromFangZi(AFangZi);
        if (Token.IsInvalidOrEmpty()) return false;
        // For setRemove this stays null, so the replacement deletes the token. For setChange the
        // token is rebuilt whole: the text 2. is written as an opening bracket, 2. and a blank
        // that ends the token.
        QString NewText;
        if (AEditType == setChange) {
            const QString Text = FangZiTokenText(NewText_ABC);
            if (Text.isEmpty()) return false;
            NewText = QLatin1Char('[') + Text + QLatin1Char(' ');
        }
        TrecVek4ABCTextReplaceItem Item;
        Item.Initialize(Token, NewText);
        ABC_TextReplaceItems_Add(TextReplaceItems, Item);
        return true;
    }
    default:
        return false;
    }
}

// Unlike setAdd above, this path leaves both the rule check and the choice of barline to the
// model, and it never deletes an existing bracket.
bool CanAddFangZi_FromMeasureRange(const TVek4SimpleBuffer &Model, const TKtRange &AMeasureRange,
                                   const QString &NewText_ABC, TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    if (!Model.FangZi_CanAdd_FromMeasureRange(AMeasureRange)) return false;
    return _CanSetFangZiOnBarline(Model, Model.FangZi_GetBarlineOfAttachTo(AMeasureRange.StartIndex),
                                  NewText_ABC, TextReplaceItems);
}

bool CanAddFangZi_FromStartMeasure(const TVek4SimpleBuffer &Model, int32_t AStartMeasure,
                                   const TrecVek4FangZiTextInfo &Info,
                                   TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    // EndMeasure is an output of the model's check and holds a usable value only after that check
    // has succeeded.
    int32_t EndMeasure = -1;
    if (!Model.FangZi_CanAdd_FromStartMeasure(AStartMeasure, EndMeasure)) return false;
    return CanAddFangZi_FromMeasureRange(Model, TKtRange::Create2(AStartMeasure, EndMeasure),
                                         TrecVek4SymbolFangZi::GetABCTextFromInfo(Info), TextReplaceItems);
}

bool CanAddFangZi_FromBasicIndex(const TVek4SimpleBuffer &Model, int32_t ABasicIndex,
                                 const TrecVek4FangZiTextInfo &Info,
                                 TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    // The index must be valid before it is turned into a measure; this also covers the caret
    // function, which passes its index on unchecked.
    if (!Model.Basic_CheckIndex(ABasicIndex)) return false;
    return CanAddFangZi_FromStartMeasure(Model, Model.FangZi_GetStartMeasureFromBasicIndex(ABasicIndex), Info,
                                         TextReplaceItems);
}

bool CanAddFangZi_FromCaret(const TVek4SimpleBuffer &Model, const TrecVek4FangZiTextInfo &Info,
                            TVek4ABCTextReplaceItems &TextReplaceItems) {
    return CanAddFangZi_FromBasicIndex(Model, Model.GetBasicIndexOfCaret(), Info, TextReplaceItems);
}

bool CanAddFangZi_FromCaret_AutoVerseNumber(const TVek4SimpleBuffer &Model,
                                            TVek4ABCTextReplaceItems &TextReplaceItems) {
    return CanAddFangZi_FromCaret(Model, AutoVerseInfo(Model.FangZi_GetNewVerseNumber_FromCaret()),
                                  TextReplaceItems);
}

bool CanAddFangZi_FromSelection(const TVek4SimpleBuffer &Model, const TrecVek4FangZiTextInfo &Info,
                                TVek4ABCTextReplaceItems &TextReplaceItems, TrecVek4Selection &NewSelection) {
    Plan_Clear(TextReplaceItems);
    // On refusal the caller gets the current selection back unchanged; only a successful plan
    // empties it.
    NewSelection = Model.Selection_Get();
    if (Model.Selection_IsEmpty()) return false;
    const TKtRange Measures = Model.Selection_GetMeasureRange();
    if (Measures.IsInvalidOrEmpty() || !Model.Measure_CheckIndex(Measures)) return false;
    // The bracket is the shortest the rules allow from the selection's first measure.
    if (!CanAddFangZi_FromStartMeasure(Model, Measures.StartIndex, Info, TextReplaceItems)) return false;
    NewSelection = Model.Selection_GetEmpty();
    return true;
}

bool CanAddFangZi_FromSelection_AutoVerseNumber(const TVek4SimpleBuffer &Model,
                                                TVek4ABCTextReplaceItems &TextReplaceItems,
                                                TrecVek4Selection &NewSelection) {
    // The start measure is needed here already, because the verse number is derived from it. The
    // selection itself is tested again in the function called below.
    Plan_Clear(TextReplaceItems);
    NewSelection = Model.Selection_Get();
    if (Model.Selection_IsEmpty()) return false;
    const TKtRange Measures = Model.Selection_GetMeasureRange();
    if (Measures.IsInvalidOrEmpty()) return false;
    return CanAddFangZi_FromSelection(
        Model, AutoVerseInfo(Model.FangZi_GetNewVerseNumber_FromStartMeasure(Measures.StartIndex)),
        TextReplaceItems, NewSelection);
}

bool CanChangeOrRemoveFangZi_Highlight(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType,
                                       const QString &NewText_ABC, TVek4ABCTextReplaceItems &TextReplaceItems,
                                       TrecVek4Highlight &NewHighlight) {
    Plan_Clear(TextReplaceItems);
    const TrecVek4Highlight H = Model.Highlight_Get();
    NewHighlight = H;
    if (!H.IsAttach()) return false;
    // The invalid range is harmless for setChange and setRemove, which do not read it, and makes
    // setAdd fail at its first test. A highlight on an attach symbol that is not a volta bracket
    // is refused by the type check there.
    if (!CanEditFangZi_MeasureRange(Model, AEditType, TKtRange::Invalid(), H.AttachIndex, NewText_ABC,
                                    TextReplaceItems, false))
        return false;
    // The highlight is given up after a change as well as after a removal, and is kept when the
    // plan is refused.
    NewHighlight.Clear();
    return true;
}
