// Volta brackets written in the voice: a token "[text" on the barline where the bracket starts. These
// planners add one for a measure range, at the caret or for a selection (with the next pass number
// counted), take the same bracket away when it is added again, and change or remove a highlighted one.

#include "Vek4.ABC.Buffer.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Symbol.FangZi.h"

namespace {

// The volta text as the barline token takes it: without blanks (a blank would end the token) and with a
// brace that has no partner escaped (it would swallow the rest of the row). Empty when nothing is left.
QString FangZiTokenText(const QString &AText) {
    TrecVek4BarlineAttachments_FangZi Part;
    Part.Initialize(TVek4SimpleBuffer::_EscapeUnmatchedBraces(AText));
    return Part.FangZiText;
}

TrecVek4FangZiTextInfo AutoVerseInfo(int32_t AVerseNumber) {
    TrecVek4FangZiTextInfo Info;
    Info.RealText = QString::asprintf("%d.", AVerseNumber);
    return Info;
}

} // namespace

bool TVek4SimpleBuffer::_CanSetFangZiOnBarline(int32_t ABarline, const QString &NewText_ABC,
                                               TVek4ABCTextReplaceItems &TextReplaceItems) const {
    Plan_Clear(TextReplaceItems);
    if (!Basic_CheckIndex(ABarline) || !Basic_IsBarline(ABarline)) return false;
    TrecVek4SymbolBarline Rec;
    Rec.FangZi.Initialize(FangZiTokenText(NewText_ABC));
    if (Rec.FangZi.FangZiText.isEmpty()) return false;
    return CanEditSymbol_Barline(setChange, ABarline, TextReplaceItems, Rec, 1u << seetbFangZi);
}

bool TVek4SimpleBuffer::CanEditFangZi_MeasureRange(TVek4SymbolEditType AEditType,
                                                   const TKtRange &MeasureRange, int32_t AFangZi,
                                                   const QString &NewText_ABC,
                                                   TVek4ABCTextReplaceItems &TextReplaceItems,
                                                   bool bRemoveDuplicateWhenAdd) const {
    Plan_Clear(TextReplaceItems);
    switch (AEditType) {
    case setAdd: {
        if (MeasureRange.IsInvalidOrEmpty() || !Measure_CheckIndex(MeasureRange) ||
            MeasureRange.StartIndex == 0)
            return false;
        if (!FangZi_CanBeEndMeasure(MeasureRange.GetEndIndex())) return false;
        for (const TrecVek4FangZiInfoItem &F : FangZiInfoArray) {
            if (F.MeasureIndexRange == MeasureRange && bRemoveDuplicateWhenAdd) {
                // Adding the same bracket again takes it away.
                const TKtRange Token = _GetABCTextRangeFromFangZi(F.GetAttachIndex());
                if (Token.IsInvalidOrEmpty()) return false;
                TrecVek4ABCTextReplaceItem Item;
                Item.Initialize(Token, QString());
                ABC_TextReplaceItems_Add(TextReplaceItems, Item);
                return true;
            }
            if (F.MeasureIndexRange.IntersectsWith(MeasureRange)) return false;
        }
        const int32_t First = Measure_GetFirstBasicIndex(MeasureRange.StartIndex);
        const int32_t Barline =
            Basic_IsBarline(First) ? First : Measure_GetLastBasicIndex(MeasureRange.StartIndex - 1);
        return _CanSetFangZiOnBarline(Barline, NewText_ABC, TextReplaceItems);
    }
    case setChange:
    case setRemove: {
        const TVek4Symbol *S = Attach_GetSymbol(AFangZi);
        if (!S || S->SymbolType() != sbstFangZi) return false;
        const TKtRange Token = _GetABCTextRangeFromFangZi(AFangZi);
        if (Token.IsInvalidOrEmpty()) return false;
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

bool TVek4SimpleBuffer::CanAddFangZi_FromMeasureRange(const TKtRange &AMeasureRange,
                                                      const QString &NewText_ABC,
                                                      TVek4ABCTextReplaceItems &TextReplaceItems) const {
    Plan_Clear(TextReplaceItems);
    if (!FangZi_CanAdd_FromMeasureRange(AMeasureRange)) return false;
    return _CanSetFangZiOnBarline(FangZi_GetBarlineOfAttachTo(AMeasureRange.StartIndex), NewText_ABC,
                                  TextReplaceItems);
}

bool TVek4SimpleBuffer::CanAddFangZi_FromStartMeasure(int32_t AStartMeasure,
                                                      const TrecVek4FangZiTextInfo &Info,
                                                      TVek4ABCTextReplaceItems &TextReplaceItems) const {
    Plan_Clear(TextReplaceItems);
    int32_t EndMeasure = -1;
    if (!FangZi_CanAdd_FromStartMeasure(AStartMeasure, EndMeasure)) return false;
    return CanAddFangZi_FromMeasureRange(TKtRange::Create2(AStartMeasure, EndMeasure),
                                         TrecVek4SymbolFangZi::GetABCTextFromInfo(Info), TextReplaceItems);
}

bool TVek4SimpleBuffer::CanAddFangZi_FromBasicIndex(int32_t ABasicIndex, const TrecVek4FangZiTextInfo &Info,
                                                    TVek4ABCTextReplaceItems &TextReplaceItems) const {
    Plan_Clear(TextReplaceItems);
    if (!Basic_CheckIndex(ABasicIndex)) return false;
    return CanAddFangZi_FromStartMeasure(FangZi_GetStartMeasureFromBasicIndex(ABasicIndex), Info,
                                         TextReplaceItems);
}

bool TVek4SimpleBuffer::CanAddFangZi_FromCaret(const TrecVek4FangZiTextInfo &Info,
                                               TVek4ABCTextReplaceItems &TextReplaceItems) const {
    return CanAddFangZi_FromBasicIndex(GetBasicIndexOfCaret(), Info, TextReplaceItems);
}

bool TVek4SimpleBuffer::CanAddFangZi_FromCaret_AutoVerseNumber(
    TVek4ABCTextReplaceItems &TextReplaceItems) const {
    return CanAddFangZi_FromCaret(AutoVerseInfo(FangZi_GetNewVerseNumber_FromCaret()), TextReplaceItems);
}

bool TVek4SimpleBuffer::CanAddFangZi_FromSelection(const TrecVek4FangZiTextInfo &Info,
                                                   TVek4ABCTextReplaceItems &TextReplaceItems,
                                                   TrecVek4Selection &NewSelection) const {
    Plan_Clear(TextReplaceItems);
    NewSelection = Selection_Get();
    if (Selection_IsEmpty()) return false;
    const TKtRange Measures = Selection_GetMeasureRange();
    if (Measures.IsInvalidOrEmpty() || !Measure_CheckIndex(Measures)) return false;
    // The bracket is the shortest the rules allow from the selection's first measure.
    if (!CanAddFangZi_FromStartMeasure(Measures.StartIndex, Info, TextReplaceItems)) return false;
    NewSelection = Selection_GetEmpty();
    return true;
}

bool TVek4SimpleBuffer::CanAddFangZi_FromSelection_AutoVerseNumber(TVek4ABCTextReplaceItems &TextReplaceItems,
                                                                   TrecVek4Selection &NewSelection) const {
    Plan_Clear(TextReplaceItems);
    NewSelection = Selection_Get();
    if (Selection_IsEmpty()) return false;
    const TKtRange Measures = Selection_GetMeasureRange();
    if (Measures.IsInvalidOrEmpty()) return false;
    return CanAddFangZi_FromSelection(
        AutoVerseInfo(FangZi_GetNewVerseNumber_FromStartMeasure(Measures.StartIndex)), TextReplaceItems,
        NewSelection);
}

bool TVek4SimpleBuffer::CanChangeOrRemoveFangZi_Highlight(TVek4SymbolEditType AEditType,
                                                          const QString &NewText_ABC,
                                                          TVek4ABCTextReplaceItems &TextReplaceItems,
                                                          TrecVek4Highlight &NewHighlight) const {
    Plan_Clear(TextReplaceItems);
    const TrecVek4Highlight H = Highlight_Get();
    NewHighlight = H;
    if (!H.IsAttach()) return false;
    if (!CanEditFangZi_MeasureRange(AEditType, TKtRange::Invalid(), H.AttachIndex, NewText_ABC,
                                    TextReplaceItems, false))
        return false;
    NewHighlight.Clear();
    return true;
}
