// The page model's repeat family: which system measure each repeat or jump sign of part 0 belongs to, the
// scan of a song's signs and its play order. Playback reads them when it renders a song with repeats.

#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek5.Repeat.h"

#include "Vek4.Symbol.AttachOften.h"
#include "Vek4.Symbol.Barline.h"
#include "Vek4.Symbol.FangZi.h"

#include <algorithm>

namespace {

// The extension mark drawn as repeat dots beside a brace.
constexpr char16_t RepeatDotsChar = 0xF02C;

// The repeat-dots mark on the basic symbol the system's brace hangs on; -1 without one.
int32_t RepeatDotsOfSystemLine(const TVek4SimpleBuffer &M, int32_t ASystemLine) {
    // A null line record and a negative brace index get the same answer, so the lookups below
    // start only from a brace that exists.
    const TrecVek4SystemLineInfoItem *S = M.System_GetLineInfoPtr(ASystemLine);
    if (!S || S->AttachIndex_Brace < 0) return -1;
    // The dots do not hang on the brace itself. The path goes from the brace to the basic symbol
    // carrying it and then through that symbol's other extension marks; the first one with the
    // dots character is taken.
    for (int32_t a :
         M.Attach_GetAttachmentsArray(M.Attach_GetBasicIndex(S->AttachIndex_Brace), sbstAttachExtend))
        if (M.Attach_IsAttachExtend(a, RepeatDotsChar)) return a;
    return -1;
}

} // namespace

bool TVek4SimpleBuffer::SystemLineIncludeRepeatDots(int32_t ASystemLine) const {
    // Index 0 is a valid attachment, so the test is against -1 and not for a non-zero value.
    return RepeatDotsOfSystemLine(*this, ASystemLine) >= 0;
}

bool TVek4SimpleBuffer::MeasureEndsWithBarline_RepeatEnd(int32_t AMeasure) const {
    // Without a symbol at the right barline index the answer is false. The cast itself checks
    // nothing and relies on the index naming a barline.
    const TVek4Symbol *S = Basic_GetSymbol(Measure_GetRightBarline(AMeasure));
    return S && static_cast<const TVek4SymbolBarline *>(S)->IsRightRepeat();
}

// ---------------------------------------------------------------------------------------------------
// Which measure a sign belongs to

int32_t TVek4SimpleBuffer::GetMeasureIndexForRepeatSymbol_FromX(
    int32_t ALineIndex, float PosX, bool bThisSymbolIsAtMeasureEnd,
    bool &bSymbolAtMeasureEndButPosXAtLineStart, bool &bSymbolAtMeasureStartButPosXAtLineEnd) const {
    // A sign is matched against the centres of the line's measures, not their edges, so one drawn
    // a little past a barline still finds its measure. With centres at 50, 150 and 250, a
    // measure-end sign at 205 gives the second measure and a measure-start sign at 195 the third.
    // The flags are cleared before the first return, so they are valid with -1 too.
    bSymbolAtMeasureEndButPosXAtLineStart = bSymbolAtMeasureStartButPosXAtLineEnd = false;
    const TKtRange Measures = Line_GetMeasureRange(ALineIndex);
    if (Measures.IsInvalidOrEmpty()) return -1;
    // A measure without symbols has no centre and is passed over.
    const auto Centre = [this](int32_t m, double &C) {
        TVek4Symbol *First = Basic_GetSymbol(Measure_GetFirstBasicIndex(m));
        TVek4Symbol *Last = Basic_GetSymbol(Measure_GetLastBasicIndex(m));
        if (!First || !Last) return false;
        // The centre lies halfway between the left edge of the first symbol and the right edge of
        // the last, so it follows the drawn content and not the barline positions.
        C = (First->BoundsWithPos().left() + Last->BoundsWithPos().right()) / 2;
        return true;
    };
    double C = 0;
    if (bThisSymbolIsAtMeasureEnd) {
        int32_t Result = -1;
        // The loop runs on after a hit, because a measure-end sign closes the last measure whose
        // centre lies left of it.
        for (int32_t m = Measures.StartIndex; m <= Measures.GetEndIndex(); ++m)
            if (Centre(m, C) && C < PosX) Result = m;
        if (Result >= 0) return Result;
        // No centre lies left of the sign, so it stands before the middle of the line's first
        // measure and may close the last measure of the line before. This function stays on its
        // line; the flag lets the caller step back.
        bSymbolAtMeasureEndButPosXAtLineStart = true;
        return Measures.StartIndex;
    }
    // Here the first hit is the answer: a measure-start sign opens the nearest measure whose
    // centre is still to its right. Both comparisons are strict, so a sign exactly on a centre
    // does not select that measure by this test.
    for (int32_t m = Measures.StartIndex; m <= Measures.GetEndIndex(); ++m)
        if (Centre(m, C) && C > PosX) return m;
    // The mirror case: every centre found is at or left of the sign, which may open the first
    // measure of the next line.
    bSymbolAtMeasureStartButPosXAtLineEnd = true;
    return Measures.GetEndIndex();
}

namespace {

// The measure of a sign drawn as S on the line: the edge of its box that faces the measure it closes or
// opens decides.
int32_t MeasureForSign(const TVek4SimpleBuffer &M, TVek4Symbol *S, int32_t ALine, bool bAtEnd,
                       bool &bAtLineStart, bool &bAtLineEnd) {
    // Cleared here as well, since a missing symbol returns before the position lookup could do it.
    bAtLineStart = bAtLineEnd = false;
    if (!S) return -1;
    const TGPRectF B = S->BoundsWithPos();
    // A closing sign is measured by its right edge and an opening one by its left edge.
    return M.GetMeasureIndexForRepeatSymbol_FromX(ALine, float(bAtEnd ? B.right() : B.left()), bAtEnd,
                                                  bAtLineStart, bAtLineEnd);
}

// The system measure of that measure, one back for a measure-end sign found at the line start and one
// forward for a measure-start sign found at the line end, when that one lies in the range.
int32_t SystemMeasureForSign(const TVek4SimpleBuffer &M, int32_t AMeasure, bool bAtLineStart, bool bAtLineEnd,
                             const TKtRange &ASystemMeasureRange) {
    // The step across the line break is made in system measures, where the neighbour is simply one
    // less or one more. At most one flag is set. With a range of 4 to 9, a measure-end sign found
    // at the start of system measure 6 moves to 5, while one found at 4 stays there because 3 is
    // outside.
    int32_t SM = M.System_GetSystemMeasureIndexFromMeasureIndex(AMeasure);
    if (SM < 0) return -1;
    if (bAtLineStart && ASystemMeasureRange.Include(SM - 1)) --SM;
    if (bAtLineEnd && ASystemMeasureRange.Include(SM + 1)) ++SM;
    return SM;
}

} // namespace

int32_t TVek4SimpleBuffer::GetMeasureIndexForRepeatSymbol_FromBasicIndex(
    int32_t ABasicIndex, bool bThisSymbolIsAtMeasureEnd, bool &bSymbolAtMeasureEndButPosXAtLineStart,
    bool &bSymbolAtMeasureStartButPosXAtLineEnd) const {
    return MeasureForSign(*this, Basic_GetSymbol(ABasicIndex), GetLineIndexFromBasicIndex(ABasicIndex),
                          bThisSymbolIsAtMeasureEnd, bSymbolAtMeasureEndButPosXAtLineStart,
                          bSymbolAtMeasureStartButPosXAtLineEnd);
}

int32_t TVek4SimpleBuffer::GetMeasureIndexForRepeatSymbol_FromAttachIndex(
    int32_t AAttachIndex, bool bThisSymbolIsAtMeasureEnd, bool &bSymbolAtMeasureEndButPosXAtLineStart,
    bool &bSymbolAtMeasureStartButPosXAtLineEnd) const {
    // The box is the attachment's own, not that of the basic symbol it hangs on, so a mark drawn
    // away from its symbol is judged by where it is seen.
    return MeasureForSign(*this, Attach_GetSymbol(AAttachIndex), GetLineIndexFromAttachIndex(AAttachIndex),
                          bThisSymbolIsAtMeasureEnd, bSymbolAtMeasureEndButPosXAtLineStart,
                          bSymbolAtMeasureStartButPosXAtLineEnd);
}

int32_t TVek4SimpleBuffer::GetSystemMeasureIndexForRepeatSymbol_FromBasicIndex(
    int32_t ABasicIndex, bool bThisSymbolIsAtMeasureEnd, const TKtRange &ASystemMeasureRange) const {
    bool bAtLineStart = false, bAtLineEnd = false;
    const int32_t m = GetMeasureIndexForRepeatSymbol_FromBasicIndex(ABasicIndex, bThisSymbolIsAtMeasureEnd,
                                                                    bAtLineStart, bAtLineEnd);
    // The flags must come from the same lookup as m: they tell whether m is the final answer or
    // only the nearest measure on the sign's line.
    return m < 0 ? -1 : SystemMeasureForSign(*this, m, bAtLineStart, bAtLineEnd, ASystemMeasureRange);
}

int32_t TVek4SimpleBuffer::GetSystemMeasureIndexForRepeatSymbol_FromAttachIndex(
    int32_t AAttachIndex, bool bThisSymbolIsAtMeasureEnd, const TKtRange &ASystemMeasureRange) const {
    bool bAtLineStart = false, bAtLineEnd = false;
    const int32_t m = GetMeasureIndexForRepeatSymbol_FromAttachIndex(AAttachIndex, bThisSymbolIsAtMeasureEnd,
                                                                     bAtLineStart, bAtLineEnd);
    return m < 0 ? -1 : SystemMeasureForSign(*this, m, bAtLineStart, bAtLineEnd, ASystemMeasureRange);
}

// ---------------------------------------------------------------------------------------------------
// The scan

namespace {

// The jump, fine and segno signs of the often-used marks; the two- and three-segno marks give two signs.
std::vector<TVek5RepeatSymbolType> SignsOfOftenMark(TVek4AttachmentsGroupItemType_Often AType, bool &bAtEnd) {
    // Signs in this first switch are placed by their right edge, as they act when their measure
    // has been played. A type that neither switch knows leaves bAtEnd false and gives an empty
    // list, so the caller adds nothing.
    bAtEnd = true;
    switch (AType) {
    case agitoRepeat_DC:
        return {rstDC};
    case agitoRepeat_DS:
        return {rstDS};
    case agitoRepeat_Fine:
        return {rstFine};
    case agitoRepeat_DS1:
        return {rstDS1};
    case agitoRepeat_DS2:
        return {rstDS2};
    case agitoRepeat_DS3:
        return {rstDS3};
    default:
        break;
    }
    // Segno signs are targets to jump to, so they belong to the measure they open.
    bAtEnd = false;
    switch (AType) {
    case agitoRepeat_Segno:
        return {rstSegno};
    case agitoRepeat_Segno1:
        return {rstSegno1};
    case agitoRepeat_Segno2:
        return {rstSegno2};
    case agitoRepeat_Segno3:
        return {rstSegno3};
    case agitoRepeat_Segno12:
        // Both signs come from one attachment and therefore get the same system measure and the
        // same symbol index.
        return {rstSegno1, rstSegno2};
    case agitoRepeat_Segno13:
        return {rstSegno1, rstSegno3};
    case agitoRepeat_Segno23:
        return {rstSegno2, rstSegno3};
    default:
        return {};
    }
}

TrecVek4SymbolBufferIndex BasicIndex(int32_t AIndex) {
    TrecVek4SymbolBufferIndex I;
    I.InitializeToBasic(AIndex);
    return I;
}

TrecVek4SymbolBufferIndex AttachIndex(int32_t AIndex) {
    TrecVek4SymbolBufferIndex I;
    I.InitializeToAttach(AIndex);
    return I;
}

} // namespace

TrecVek5RepeatSymbolArray
TVek4SimpleBuffer::ScanRepeatSymbol_Range(const TKtRange &SystemMeasureRange) const {
    TrecVek5RepeatSymbolArray Result;
    if (SystemMeasureRange.IsInvalidOrEmpty()) return Result;
    // Part 0 carries the signs: its measures over the range, and the first and last of them with a note.
    const auto Part0 = [this](int32_t SM) { return System_GetMeasureIndexFromSystemMeasureIndex(SM, 0); };
    // FirstMeasure and LastMeasure are measure indices and bound the symbols to scan; S0 and S1
    // are system measure indices and bound what has notes. With a range of 0 to 9 and notes only
    // in 2 to 7, the symbols of 0 to 9 are scanned but the result's range is 2 to 7.
    int32_t FirstMeasure = -1, LastMeasure = -1, S0 = -1, S1 = -1;
    // From each end inwards, so a long song looks up only the measures up to its first and last note.
    for (int32_t SM = SystemMeasureRange.StartIndex; SM <= SystemMeasureRange.GetEndIndex() && S0 < 0; ++SM) {
        const int32_t m = Part0(SM);
        // Taken before the note test, so that signs in a leading measure without notes are still
        // scanned. A system measure without a part 0 measure gives a negative m and is skipped.
        if (m >= 0 && FirstMeasure < 0) FirstMeasure = m;
        if (m >= 0 && Measure_HasNote(m)) S0 = SM;
    }
    for (int32_t SM = SystemMeasureRange.GetEndIndex(); SM >= SystemMeasureRange.StartIndex && S1 < 0; --SM) {
        const int32_t m = Part0(SM);
        if (m >= 0 && LastMeasure < 0) LastMeasure = m;
        if (m >= 0 && Measure_HasNote(m)) S1 = SM;
    }
    // S1 and LastMeasure need no test: both loops cover the same range, so once the first has
    // found a note the second finds one too.
    if (FirstMeasure < 0 || S0 < 0) return Result;
    const TKtRange Basic = GetBasicIndexRangeFromMeasureRange(TKtRange::Create2(FirstMeasure, LastMeasure));
    if (Basic.IsInvalidOrEmpty()) return Result;
    Result.SystemMeasureRange = TKtRange::Create2(S0, S1);
    // Lying inside the index range is not enough; the symbol must also belong to the first part,
    // or a sign repeated in other parts would be entered again.
    const auto InScope = [&](int32_t ABasicIndex) {
        return Basic.Include(ABasicIndex) && IsFirstPartFromMBasicIndex(ABasicIndex);
    };
    const auto FromBasic = [&](int32_t b, bool bAtEnd) {
        // The lookups get the full range passed in, not the trimmed S0 to S1, so a sign in a
        // measure without notes keeps its own system measure.
        return GetSystemMeasureIndexForRepeatSymbol_FromBasicIndex(b, bAtEnd, SystemMeasureRange);
    };
    const auto FromAttach = [&](int32_t a, bool bAtEnd) {
        return GetSystemMeasureIndexForRepeatSymbol_FromAttachIndex(a, bAtEnd, SystemMeasureRange);
    };
    const auto Add = [&Result](int32_t SM, TVek5RepeatSymbolType T, std::vector<int32_t> Verses,
                               const TrecVek4SymbolBufferIndex &I) {
        Result.AddItem(TrecVek5RepeatSymbol::Create(SM, T, std::move(Verses), I));
    };

    // 1. Repeat barlines.
    for (int32_t b = Basic.StartIndex; b <= Basic.GetEndIndex(); ++b) {
        // This test must precede the cast below, which does not check the symbol's kind.
        if (!Basic_IsBarline(b)) continue;
        const TVek4BarlineStyle Style =
            static_cast<const TVek4SymbolBarline *>(Basic_GetSymbol(b))->GetStyle();
        // The kind first: the part test looks the line up.
        if (Style != blsRepeatStart && Style != blsRepeatEnd && Style != blsRepeatBoth) continue;
        if (!InScope(b)) continue;
        // A double-sided barline enters twice, each time by its other edge. Drawn between system
        // measures 3 and 4, it gives a repeat start at 4 and a repeat end at 3.
        if (Style == blsRepeatStart || Style == blsRepeatBoth)
            Add(FromBasic(b, false), rstRepeatStart, {}, BasicIndex(b));
        if (Style == blsRepeatEnd || Style == blsRepeatBoth)
            Add(FromBasic(b, true), rstRepeatEnd, {}, BasicIndex(b));
    }
    // 2. Volta brackets of the voice.
    for (const TrecVek4FangZiInfoItem &F : FangZiInfoArray) {
        // These brackets store their measures, so no position lookup is needed. The two ends are
        // tested separately: a bracket reaching over the edge of the scanned range gives only the
        // sign that lies inside.
        const int32_t First = F.MeasureIndexRange.StartIndex, Last = F.MeasureIndexRange.GetEndIndex();
        if (InScope(Measure_GetFirstBasicIndex(First)))
            Add(System_GetSystemMeasureIndexFromMeasureIndex(First), rstFangZiStart,
                TrecVek4SymbolFangZi::GetVerseArrayFromRealText(
                    TrecVek4SymbolFangZi::GetInfoFromABCText(F.Text_ABC).RealText),
                AttachIndex(F.GetAttachIndex()));
        // The end sign is tied to the last symbol of the bracket's last measure, whereas the start
        // sign is tied to the bracket's attachment.
        const int32_t End = Measure_GetLastBasicIndex(Last);
        if (InScope(End))
            Add(System_GetSystemMeasureIndexFromMeasureIndex(Last), rstFangZiEnd, {}, BasicIndex(End));
    }
    // 3. Attached voltas; 4. often-used marks.
    std::vector<int32_t> Codas;
    for (int32_t a = 0; a < Attach_GetCount(); ++a) {
        // The scope of an attachment is that of the basic symbol it hangs on. The kind tests come
        // first and spare the part lookup for all other attachments.
        if (!(Attach_IsAttachFangZi(a) || Attach_IsAttachOften(a)) || !InScope(Attach_GetBasicIndex(a))) continue;
        TVek4Symbol *S = Attach_GetSymbol(a);
        if (S->IsAttachFangZi()) {
            const auto *F = static_cast<const TVek4SymbolAttachFangZi *>(S);
            if (!F->IsFangZiType()) continue;
            // A full bracket gives a start and an end, a left piece only the start and a right
            // piece only the end. The verses go with the start.
            if (F->IsFull() || F->IsLeft())
                Add(FromAttach(a, false), rstFangZiStart, F->GetVerseArray(), AttachIndex(a));
            if (F->IsFull() || F->IsRight()) Add(FromAttach(a, true), rstFangZiEnd, {}, AttachIndex(a));
        } else if (S->IsAttachOften()) {
            const TVek4AttachmentsGroupItemType_Often Type =
                static_cast<const TVek4SymbolAttachOften *>(S)->GetType();
            if (Type == agitoRepeat_Coda) {
                // Codas wait until the loop is over, because their meaning depends on their order
                // in the music and not in the attachment array.
                Codas.push_back(a);
                continue;
            }
            bool bAtEnd = false;
            for (TVek5RepeatSymbolType T : SignsOfOftenMark(Type, bAtEnd))
                Add(FromAttach(a, bAtEnd), T, {}, AttachIndex(a));
        }
    }
    // 5. Codas: the first two by the symbols they hang on; a single one says nothing.
    std::stable_sort(Codas.begin(), Codas.end(), [this](int32_t A, int32_t B) {
        // The stable sort keeps attachment order for two codas on the same symbol, so the choice
        // of first and second is repeatable.
        return Attach_GetBasicIndex(A) < Attach_GetBasicIndex(B);
    });
    if (Codas.size() >= 2) {
        // The first coda is read as opening its measure and the second as closing its own, so the
        // pair encloses whole measures. Further codas are not used.
        const int32_t First = FromAttach(Codas[0], false), Second = FromAttach(Codas[1], true);
        // The pair is entered whole or not at all. First 5 and second 8 are kept, and so are 5 and
        // 5; 5 and 4 are dropped. As First is not negative, Second cannot be either.
        if (First >= 0 && Second >= First) {
            Add(First, rstCodaStart, {}, AttachIndex(Codas[0]));
            Add(Second, rstCodaEnd, {}, AttachIndex(Codas[1]));
        }
    }
    // 6. Repeat dots on a brace open the system's first system measure.
    for (int32_t s = 0; s < System_GetSystemLineCount(); ++s) {
        // The loop visits the systems of the whole document; the scope test on the brace's symbol
        // leaves those of the range.
        const int32_t Dots = RepeatDotsOfSystemLine(*this, s);
        // A valid Dots proves that the line has a record and a brace, so the array access after it
        // needs no test of its own.
        if (Dots < 0 || !InScope(Attach_GetBasicIndex(SystemLineInfoArray[size_t(s)].AttachIndex_Brace)))
            continue;
        Add(System_GetSystemMeasureRangeFromSystemLineIndex(s).StartIndex, rstRepeatStart, {},
            AttachIndex(Dots));
    }
    return Result;
}

TrecVek5RepeatSymbolArray TVek4SimpleBuffer::Song_ScanRepeatSymbol(int32_t ASongIndex) const {
    if (Song_IsEmpty(ASongIndex)) return {};
    return ScanRepeatSymbol_Range(Song_GetSystemMeasureIndexRange_RemovelastHidedRestMeasure(ASongIndex));
}

TrecVek5RepeatRangeArray TVek4SimpleBuffer::Song_GetRepeatRangeArray(int32_t ASongIndex) const {
    // The signs come from the song's shortened range, while the play order is laid over the range
    // in the section info. The verse count is passed as a function, as it depends on the range
    // asked about.
    return RepeatSymbolArray_GetPlayOrder(
        Song_ScanRepeatSymbol(ASongIndex), SectionInfo_Get_SystemMeasureIndexRange(ASongIndex),
        [this](const TKtRange &R) { return GetLyricVerseCountFromSystemMeasureRange(R); });
}
