/*
 * Plans the text edits that add, renumber or delete bar-number attachments. A single number goes
 * from caret to measure to anchor symbol, and MakeBarNumberItem then either continues the nearest
 * earlier number or starts from the measure's own. The selection form works on whole lines: it
 * collects the deletions, then builds the new items, and returns both in one list. Deletions and
 * additions are planned against the same unedited model, so the old numbers are still present
 * while the new ones are computed.
 */
#include "Vek4.Buffer.SimpleBuffer.BarNumbers.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.ABC.SectionAttachments.h"
#include "Vek4.Buffer.SimpleBuffer.AttachPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.EditProtocol.h"
#include "Vek4.Symbol.Text.h"

namespace {

// This offset and the frame type below apply when there is no earlier number whose look can be
// copied.
constexpr float BarNumber_OffsetCoefY = -2.0f;
constexpr int32_t BarNumber_FrameType = 1;
// Used when an earlier number is continued, because the text is then rebuilt from number, frame
// type and digit count.
constexpr int32_t BarNumber_MinDigits = 2;

// The whole-number value of a bar-number attachment.
bool BarNumberValue(const TVek4SimpleBuffer &M, int32_t AAttachIndex, int32_t &AValue, int32_t &AFrameType) {
    QString Text;
    bool bOk = false;
    if (!M.Attach_IsAttachText_BarNumber(AAttachIndex, Text, AFrameType)) return false;
    // Text that is not a whole number, or is too large for an int, makes toInt report failure, and
    // the attachment then does not count as a bar number here.
    AValue = Text.toInt(&bOk);
    return bOk;
}

// The item of a new bar number at the symbol (see CanAddBarNumber_FromBasicIndex).
bool MakeBarNumberItem(const TVek4SimpleBuffer &M, int32_t ABasicIndex,
                       TrecVek4SectionItem_Attachments &AItem) {
    // Two indexes are needed: the system measure to count the distance from an earlier number, the
    // measure to look up its own number when there is none.
    const int32_t SystemMeasure = M.System_GetSystemMeasureIndexFromBasicIndex(ABasicIndex);
    const int32_t Measure = M.GetMeasureIndexFromBasicIndex(ABasicIndex);
    if (SystemMeasure < 0 || Measure < 0) return false;
    const TrecVek4HorzLocation Location =
        M.GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(ABasicIndex);
    if (!Location.IsValid()) return false;
    // The nearest bar number before the symbol goes on, counting the measures since (long rests as
    // their bars), and lends its look.
    for (int32_t j = ABasicIndex - 1; j >= 0; --j) {
        // The walk starts one before the symbol, so a number hanging on the symbol itself is not
        // continued.
        const TVek4Symbol *S = M.Basic_GetSymbol(j);
        if (!S) continue;
        for (const int32_t a : S->CalcInfo.AttachmentsInfo().Attachments().AttachIndexArray) {
            int32_t Value = 0, FrameType = 0;
            const TrecVek4SectionItem_Attachments *P = M.Attachments_GetPtr_FromAttachIndex(a);
            if (!P || !BarNumberValue(M, a, Value, FrameType)) continue;
            const int32_t From = M.System_GetSystemMeasureIndexFromBasicIndex(M.Attach_GetBasicIndex(a));
            // Number 5 at system measure 4, continued at 7, covers measures 4 to 6 and gives 8; if
            // one of those is a four-bar rest, the count is 6 and the result 11. The sum is 64-bit
            // so that passing INT32_MAX is detected instead of wrapping.
            const int64_t N =
                int64_t(Value) + M.GetMeasureCount_WithLongRest(TKtRange::Create2(From, SystemMeasure - 1));
            if (N > INT32_MAX) return false;
            // The whole item is copied first and then its location and text are replaced; what is
            // left, such as the offset, comes from the earlier number.
            AItem = *P;
            AItem.Header.HorzLocation = Location;
            AItem.Text.SetABCTextFromEscapedText(
                TVek4SymbolText::GetABCText_BarNumber(int32_t(N), FrameType, BarNumber_MinDigits));
            return true;
        }
    }
    // With 8 bars before the measure the new number is 9. A negative result, which the selection
    // form treats as a part below the first, refuses the request.
    const int32_t Before = M.GetBarNumberWithLongRestFromMeasureIndex(Measure);
    if (Before < 0) return false;
    // The defaults go in first so that the location, offset and text set after them stand.
    AItem.SetToDefaultForText();
    AItem.Header.HorzLocation = Location;
    AItem.Header.OffsetCoef = QPointF(0, BarNumber_OffsetCoefY);
    AItem.Text.InitializeToBarNumber(Before + 1, BarNumber_FrameType, TVek4AttachmentsOcupyTypes());
    return true;
}

// Where a measure's bar number hangs: its first note, else its first symbol.
int32_t BarNumberAnchor(const TVek4SimpleBuffer &M, int32_t AMeasure) {
    // The -1 for an invalid measure is caught by the index check in
    // CanAddBarNumber_FromBasicIndex.
    if (!M.Measure_CheckIndex(AMeasure)) return -1;
    const int32_t Note = M.Measure_GetFirstNote(AMeasure);
    return Note >= 0 ? Note : M.Measure_GetFirstBasicIndex(AMeasure);
}

} // namespace

bool CanAddBarNumber_FromBasicIndex(const TVek4SimpleBuffer &Model, int32_t ABasicIndex,
                                    TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    TrecVek4SectionItem_Attachments Item;
    if (!Model.Basic_CheckIndex(ABasicIndex) || !MakeBarNumberItem(Model, ABasicIndex, Item)) return false;
    TextReplaceItem = Model.GetABCBuffer().SectionAttachments_AddItem(Item.ToABCText());
    return !TextReplaceItem.IsInvalid();
}

bool CanAddBarNumber_FromMeasure(const TVek4SimpleBuffer &Model, int32_t AMeasure,
                                 TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return CanAddBarNumber_FromBasicIndex(Model, BarNumberAnchor(Model, AMeasure), TextReplaceItem);
}

bool CanAddBarNumber_Caret(const TVek4SimpleBuffer &Model, TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    if (!Model.Selection_IsEmpty()) return false;
    return CanAddBarNumber_FromMeasure(Model, Model.GetMeasureIndexOfCaret(), TextReplaceItem);
}

bool CanAddBarNumber_Selection(const TVek4SimpleBuffer &Model, const TrecVek4BarNumberMode &AMode,
                               const TrecVek4BarNumberStyle &AStyle, bool bDeleteOnly,
                               TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    if (Model.Selection_IsEmpty()) return false;
    // EveryCount is the divisor of the remainder below, so 0 must not get that far. Deleting and
    // numbering by line do not use it.
    if (!bDeleteOnly && !AMode.bEveryLine && AMode.EveryCount < 1) return false;
    // The selection is widened to the full lines it touches, then cut to the measures that exist.
    const TKtRange Measures = Model.GetMeasureRangeFromLineIndexRange(Model.Selection_GetLineRange())
                                  .Intersect(TKtRange::Create(0, Model.Measure_GetCount()));
    if (Measures.IsInvalidOrEmpty()) return false;
    // The bar numbers the lines carry now go first.
    const TKtRange Basics = Model.GetBasicIndexRangeFromMeasureRange(Measures).Intersect(
        TKtRange::Create(0, Model.Basic_GetCount()));
    for (int32_t i = Basics.StartIndex; Basics.IsNonEmpty() && i <= Basics.GetEndIndex(); ++i) {
        const TVek4Symbol *S = Model.Basic_GetSymbol(i);
        if (!S) continue;
        for (const int32_t a : S->CalcInfo.AttachmentsInfo().Attachments().AttachIndexArray) {
            int32_t Value = 0, FrameType = 0;
            // Each number is deleted through a fresh list, which is then appended to the plan.
            TVek4ABCTextReplaceItems Items;
            if (BarNumberValue(Model, a, Value, FrameType) && CanDeleteAttachSymbol(Model, a, Items))
                TextReplaceItems.insert(TextReplaceItems.end(), Items.begin(), Items.end());
        }
    }
    if (bDeleteOnly) return !TextReplaceItems.empty();

    QStringList Lines;
    int32_t FirstSystemMeasure = -1;
    for (int32_t m = Measures.StartIndex; m <= Measures.GetEndIndex(); ++m) {
        // One number per system measure: the parts below the first carry none.
        if (Model.GetBarNumberWithLongRestFromMeasureIndex(m) < 0) continue;
        const int32_t Anchor = BarNumberAnchor(Model, m);
        const int32_t SystemMeasure = Model.System_GetSystemMeasureIndexFromBasicIndex(Anchor);
        if (SystemMeasure < 0) continue;
        // The base is set before the mode test, so the first numbered measure has k = 0 and passes
        // the EveryCount test.
        if (FirstSystemMeasure < 0) FirstSystemMeasure = SystemMeasure;
        const int32_t k = SystemMeasure - FirstSystemMeasure;
        if (AMode.bEveryLine ? !Model.Measure_IsAtLineStart(m) : k % AMode.EveryCount != 0) continue;
        // k counts system measures, but the number counts long rests as their bars. With Start 1
        // and EveryCount 4, three plain measures and a three-bar rest make the measure at k = 4
        // number 7, not 5.
        const int64_t N =
            int64_t(AMode.Start) +
            Model.GetMeasureCount_WithLongRest(TKtRange::Create2(FirstSystemMeasure, SystemMeasure - 1));
        const TrecVek4HorzLocation Location =
            Model.GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(Anchor);
        // An unusable measure is skipped here, whereas the single form refuses the whole request.
        if (N > INT32_MAX || !Location.IsValid()) continue;
        TrecVek4SectionItem_Attachments Item;
        // The item starts with empty text to take position, scale and occupation from the style;
        // the number text follows once it is composed.
        Item.InitializeToText(QString(), fuAttachText1, 0, AStyle.PosYCoef, AStyle.ScaleXY, AStyle.ScaleXY,
                              AStyle.bOcupy ? TVek4AttachmentsOcupyTypes(1 << atotUp)
                                            : TVek4AttachmentsOcupyTypes());
        Item.Header.HorzLocation = Location;
        Item.Text.SetABCTextFromEscapedText(
            TVek4SymbolText::GetABCText_BarNumber(int32_t(N), AStyle.FrameType, AStyle.DigitCount));
        Lines.append(Item.ToABCText());
    }
    const TVek4ABCTextReplaceItems Adds = Model.GetABCBuffer().SectionAttachments_AddItems(Lines);
    TextReplaceItems.insert(TextReplaceItems.end(), Adds.begin(), Adds.end());
    // Deletions and additions are judged together, so a plan that just removes old numbers still
    // succeeds.
    return !TextReplaceItems.empty();
}
