// Measures, paragraphs and pages as index ranges over the basic symbols: the measure pass with its
// running sums, the final meters, bar numbers, paragraph options and the lookups between them.

#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Buffer.SimpleBuffer.NearIndex.h"
#include "Vek4.Symbol.Text.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Symbol.AttachText.h"
#include "Vek4.Symbol.Meter.h"
#include "Vek4.Symbol.Note.h"
#include "Vek4.Symbol.Return.h"

#include <algorithm>

namespace {
// Tolerance below which an indent coefficient counts as zero.
constexpr float CoefEps = 0.01f;

// The fallback where no meter is known: the measure pass starts with it if the title block has no
// valid meter, and a position without a measure reports it.
const TrecVek4Meter Meter44 = TrecVek4Meter::Create(4, 4);
// Stands for "no meter". It is the answer for a measure that does not exist and the starting value
// of a meter change search.
const TrecVek4Meter MeterInvalid = TrecVek4Meter::Create(0, 0);

// Bounds-checked access that turns an index such as -1 into null, so the getters below can be
// chained. The pointer refers into the vector and is good until that vector changes.
template <class T> const T *ItemAt(const std::vector<T> &A, int32_t AIndex) {
    return AIndex >= 0 && AIndex < int32_t(A.size()) ? &A[size_t(AIndex)] : nullptr;
}

// From the start of R1 to the end of R2; cleared unless both are non-empty.
TKtRange Hull(const TKtRange &R1, const TKtRange &R2) {
    if (R1.IsInvalidOrEmpty() || R2.IsInvalidOrEmpty()) return TKtRange::Invalid();
    return TKtRange::Create2(R1.StartIndex, R2.GetEndIndex());
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// The measure pass

void TVek4SimpleBuffer::GetMeasureInfoArray() {
    // Replaces the whole array. Meter_Final is written into its items by the separate pass below,
    // so that pass has to run again after this one.
    const TrecVek4Meter M = GetFirstMeterFromTitleBlock();
    MeasureInfoArray = Row_GetMeasures(*this, M.IsValid() ? M : Meter44, 0);
}

void TVek4SimpleBuffer::MeasureInfo_UpdateFinalMeter_AllSong() {
    for (int32_t s = 0; s < SectionInfo_GetCount(); ++s)
        MeasureInfo_UpdateFinalMeter_FromSongIndex(s);
}

// F is the running meter of the song. It starts from the song's own title block and is carried
// through lines and measures in order, so one change holds until the next.
void TVek4SimpleBuffer::MeasureInfo_UpdateFinalMeter_FromSongIndex(int32_t ASongIndex) {
    const TrecVek4SectionInfoItem *Song = ItemAt(SectionInfoArray, ASongIndex);
    // A song without notes is left out, and its measures keep the Meter_Final they had.
    if (!Song || Song_GetFirstNote(ASongIndex) < 0) return;
    TrecVek4Meter F = Song->InitMeterAndKeyAndTempo_FromTitleBlock.Meter;
    // Takes F by reference, so a change found in one measure is still in force when the next call
    // begins. A change anywhere in a measure applies to that whole measure: with F at 4/4, a
    // measure holding a change to 3/4 gets 3/4, and so do those after it.
    auto OnePart = [&](const TKtRange &AMeasures) {
        for (int32_t m = AMeasures.StartIndex; m <= AMeasures.GetEndIndex(); ++m) {
            const TKtRange R = Measure_GetBasicIndexRange(m);
            for (int32_t i = R.StartIndex; i <= R.GetEndIndex(); ++i) {
                TrecVek4Meter Change;
                if (Basic_WithMeterChange(i, Change)) F = Change;
            }
            MeasureInfoArray[size_t(m)].Meter_Final = F;
        }
    };
    // Before the layout has made lines the song's measures are taken as one part.
    if (Song->LineIndexRange.IsInvalidOrEmpty()) {
        if (Measure_CheckIndex(Song->MeasureIndexRange)) OnePart(Song->MeasureIndexRange);
        return;
    }
    for (int32_t l = Song->LineIndexRange.StartIndex; l <= Song->LineIndexRange.GetEndIndex(); ++l) {
        // An empty line has no measures to fill, but a page title block attached to it can still
        // set the meter for the lines that follow.
        if (Line_IsEmpty(l)) {
            TrecVek5MeterAndKeyAndTempo V;
            if (Line_WithMeterAndKeyAndTempoChange_FromPageTitleBlock(l, V) && V.MeterIsValid()) F = V.Meter;
            continue;
        }
        const TKtRange Measures = Line_GetMeasureRange(l);
        if (!Measure_CheckIndex(Measures)) continue;
        const int32_t sys = GetSystemLineIndexFromLineIndex(l);
        const TrecVek4SystemLineInfoItem *System = ItemAt(SystemLineInfoArray, sys);
        // A line no system has taken yet stands alone, as a system of one part would.
        const int32_t Part = System ? System->GetPartIndex(l) : 0;
        // The first part, a system of one part and a line without a system are read for their own
        // changes and move F on. Later parts do not touch F, so a change written just there is not
        // carried into the next system.
        if (!System || System->IsSinglePart() || Part <= 0) {
            OnePart(Measures);
            continue;
        }
        // The parts of a system share the meters of its first part, measure by measure; a measure that
        // only later parts have keeps the first part's last meter, as its system measure does.
        const TKtRange FirstPart = Line_GetMeasureRange(System->GetLineIndex(0));
        if (FirstPart.IsInvalidOrEmpty()) continue;
        // The first part's line comes earlier in this loop, so its final meters are already
        // written. If it has measures 10..12 and this part has 13..16, then k = 0..3 reads 10, 11,
        // 12 and again 12.
        for (int32_t k = 0; k < Measures.Length; ++k)
            MeasureInfoArray[size_t(Measures.StartIndex + k)].Meter_Final =
                Measure_GetFinalMeter(FirstPart.StartIndex + std::min(k, FirstPart.Length - 1));
    }
}

// Several sources can name a meter, and they are asked in a fixed order: the symbol itself, its
// attachments, then a page title block attached at this index. A later source overwrites an
// earlier one. Value stays at MeterInvalid when the answer is false.
bool TVek4SimpleBuffer::Basic_WithMeterChange(int32_t ABasicIndex, TrecVek4Meter &Value) const {
    Value = MeterInvalid;
    const TVek4Symbol *S = Basic_GetSymbol(ABasicIndex);
    if (!S) return false;
    bool bFound = false;
    // The kind is asked once: most symbols are notes, which only their attachments can give a meter.
    const TVek4SymbolType Type = Basic_GetSymbolType(ABasicIndex);
    // The type is compared before the cast because static_cast checks nothing at run time. The
    // same goes for the text symbol below.
    if (Type == sbstMeter) {
        Value = static_cast<const TVek4SymbolMeter *>(S)->GetMeter();
        bFound = true;
    }
    if (Type == sbstText) {
        const TrecVek5MeterAndKeyAndTempo T =
            static_cast<const TVek4SymbolText *>(S)->GetMeterAndKeyAndTempo();
        if (T.MeterIsValid()) {
            Value = T.Meter;
            bFound = true;
        }
    }
    // The symbol's ".Attachments" items, in order, as its host keeps them. Only an item's meter is read:
    // the layout asks this of every symbol several times, and the key, tempo, voice and transposition an
    // item may also carry take longer to read than the meter. Only a text item carries one, and most
    // symbols have none: their groups are not read at all.
    if (Attach_HostHasKind(ABasicIndex, [](TVek4SymbolType T) { return T == sbstAttachText; }))
        for (int32_t A : S->CalcInfo.AttachmentsInfo().Attachments().AttachIndexArray) {
            if (!Attach_IsAttachments(A)) continue;
            const TVek4SymbolAttachText *T = _Attach_GetAttachText(A);
            TrecVek4KeyAndMeters KeyAndMeters;
            if (!T || !T->IsKeyAndMeters(KeyAndMeters) || KeyAndMeters.Meters.empty()) continue;
            // An item's first meter is the one that counts. The loop does not stop at a hit, so
            // among several items with a valid meter the last one wins.
            if (KeyAndMeters.Meters.front().IsValid()) {
                Value = KeyAndMeters.Meters.front();
                bFound = true;
            }
        }
    for (const TrecVek5PageTitleBlockInfoItem_WithAttachPos &P : PageTitleBlockInfoArray_WithAttachPos)
        if (P.AttachPos_BasicIndex == ABasicIndex) {
            if (P.MeterAndKeyAndTempo.MeterIsValid()) {
                Value = P.MeterAndKeyAndTempo.Meter;
                bFound = true;
            }
            // The first block attached to this index settles the matter, even if its own meter is
            // not valid.
            break;
        }
    return bFound;
}

// ---------------------------------------------------------------------------------------------------
// Measure queries

bool TVek4SimpleBuffer::Measure_CheckIndex(const TKtRange &AMeasureIndexRange) const {
    // Testing the two ends is enough, since measure indexes are contiguous. An empty or invalid
    // range answers false, so callers may use both ends after a true.
    return AMeasureIndexRange.IsNonEmpty() && Measure_CheckIndex(AMeasureIndexRange.StartIndex) &&
           Measure_CheckIndex(AMeasureIndexRange.GetEndIndex());
}

TKtRange TVek4SimpleBuffer::Measure_GetBasicIndexRange(int32_t AMeasureIndex) const {
    const TrecVek4MeasureInfoItem *M = ItemAt(MeasureInfoArray, AMeasureIndex);
    return M ? M->BasicIndexRange : TKtRange::Invalid();
}

// Takes off the closing barline if there is one; a measure still open at its end has none. A
// measure made of a single barline comes back with length 0, so callers have to test for an empty
// range, and the second step tests the length before it looks at the first symbol.
TKtRange TVek4SimpleBuffer::Measure_GetBasicIndexRange_NoBarline(int32_t AMeasureIndex) const {
    TKtRange R = Measure_GetBasicIndexRange(AMeasureIndex);
    if (R.IsInvalidOrEmpty()) return R;
    if (Basic_IsBarline(R.GetEndIndex())) R.Length -= 1;
    if (R.Length > 0 && Basic_IsReturn(R.StartIndex)) R.Inflate(1, 0);
    return R;
}

// Turns a missing or empty measure into -1, the form that the barline and note lookups expect.
int32_t TVek4SimpleBuffer::Measure_GetFirstBasicIndex(int32_t AMeasureIndex) const {
    const TKtRange R = Measure_GetBasicIndexRange(AMeasureIndex);
    return R.IsInvalidOrEmpty() ? -1 : R.StartIndex;
}
int32_t TVek4SimpleBuffer::Measure_GetLastBasicIndex(int32_t AMeasureIndex) const {
    const TKtRange R = Measure_GetBasicIndexRange(AMeasureIndex);
    return R.IsInvalidOrEmpty() ? -1 : R.GetEndIndex();
}
// Looks at the first symbol of the measure's own range. The barline that closes the measure before
// it belongs to that other measure and is not reported.
int32_t TVek4SimpleBuffer::Measure_GetLeftBarline(int32_t AMeasureIndex) const {
    const int32_t i = Measure_GetFirstBasicIndex(AMeasureIndex);
    return Basic_IsBarline(i) ? i : -1;
}
// The last symbol of the range, if it is a barline. A measure that is not closed gives -1.
int32_t TVek4SimpleBuffer::Measure_GetRightBarline(int32_t AMeasureIndex) const {
    const int32_t i = Measure_GetLastBasicIndex(AMeasureIndex);
    return Basic_IsBarline(i) ? i : -1;
}
int32_t TVek4SimpleBuffer::Measure_GetFirstNote(int32_t AMeasureIndex) const {
    return Basic_FindFirstNote(Measure_GetBasicIndexRange(AMeasureIndex));
}

// A measure that does not exist gives 0, the same as one without duration, and Measure_GetExtraDV
// treats both as having nothing to compare.
float TVek4SimpleBuffer::Measure_GetDVSum(int32_t AMeasureIndex) const {
    const TrecVek4MeasureInfoItem *M = ItemAt(MeasureInfoArray, AMeasureIndex);
    return M ? M->DVSum : 0;
}
// Meterrr belongs to the measure item as the measure pass made it, while Meter_Final below is
// written later, song by song. The two can differ, so choose the getter with care.
TrecVek4Meter TVek4SimpleBuffer::Measure_GetMeter(int32_t AMeasureIndex) const {
    const TrecVek4MeasureInfoItem *M = ItemAt(MeasureInfoArray, AMeasureIndex);
    return M ? M->Meterrr : MeterInvalid;
}
TrecVek4Meter TVek4SimpleBuffer::Measure_GetFinalMeter(int32_t AMeasureIndex) const {
    const TrecVek4MeasureInfoItem *M = ItemAt(MeasureInfoArray, AMeasureIndex);
    return M ? M->Meter_Final : MeterInvalid;
}

// Positive when the measure is too long, negative when it is too short: a sum of 3 against a full
// value of 4 gives -1. The given meter is preferred and the measure's final meter is the fallback.
// If neither is a valid meter with a fixed length, there is nothing to measure against and the
// result is 0.
float TVek4SimpleBuffer::Measure_GetExtraDV(int32_t AMeasureIndex,
                                            const TrecVek4Meter &AMeterShouldBe) const {
    const float Sum = Measure_GetDVSum(AMeasureIndex);
    // Without this an empty measure would be reported as short by its full length.
    if (Sum == 0) return 0;
    TrecVek4Meter Meter = AMeterShouldBe;
    if (!Meter.IsValidAndNonFreeBeat()) Meter = Measure_GetFinalMeter(AMeasureIndex);
    if (!Meter.IsValidAndNonFreeBeat()) return 0;
    return Sum - Meter.GetFullDV();
}

bool TVek4SimpleBuffer::Measure_IsWithDVError(int32_t AMeasureIndex) const {
    const TrecVek4MeasureInfoItem *M = ItemAt(MeasureInfoArray, AMeasureIndex);
    return M && M->bWithDVError(false);
}

// The song is found from the measure, and MeterInvalid is passed because the caller has no meter
// to prescribe. The Rest value that the song query also delivers is dropped.
bool TVek4SimpleBuffer::Measure_IsPickupMeasure(int32_t AMeasureIndex) const {
    float Rest = 0;
    return Song_IsPickupMeasure(SectionInfo_IndexOf_FromMeasureIndex(AMeasureIndex), AMeasureIndex,
                                MeterInvalid, Rest);
}

bool TVek4SimpleBuffer::Measure_IsLongRest(int32_t AMeasure, int32_t &RestCount) const {
    RestCount = 0;
    const TKtRange R = Measure_GetBasicIndexRange(AMeasure);
    if (!Basic_CheckIndex(R)) return false;
    // Any attached text in the measure may mark the long rest. The first one that does ends the
    // search with its count in RestCount.
    for (int32_t i = R.StartIndex; i <= R.GetEndIndex(); ++i)
        for (int32_t a : _AttachOfType(i, sbstAttachText))
            if (static_cast<const TVek4SymbolAttachText *>(Attach_GetSymbol(a))->IsLongRest(RestCount))
                return true;
    // The calls above were handed RestCount directly, so it is cleared again before a false
    // answer.
    RestCount = 0;
    return false;
}

// Each symbol in the measure has to be hided, its barline included, and its notes have to be
// rests. One visible symbol or one sounding note is enough for false, and a missing or empty
// measure is not a hidden rest either.
bool TVek4SimpleBuffer::IsHidedRestMeasure(int32_t AMeasureIndex) const {
    const TKtRange R = Measure_GetBasicIndexRange(AMeasureIndex);
    if (R.IsInvalidOrEmpty()) return false;
    for (int32_t i = R.StartIndex; i <= R.GetEndIndex(); ++i) {
        if (!Basic_IsHided(i)) return false;
        if (Basic_IsNote(i) && !Basic_IsNote_Rest(i)) return false;
    }
    return true;
}

// The line is tested first, because before the layout has made lines a measure has none and the
// answer must be false.
bool TVek4SimpleBuffer::Measure_IsAtLineStart(int32_t AMeasureIndex) const {
    const int32_t l = GetLineIndexFromMeasureIndex(AMeasureIndex);
    return l >= 0 && Line_GetMeasureRange(l).StartIndex == AMeasureIndex;
}
bool TVek4SimpleBuffer::Measure_IsAtLineEnd(int32_t AMeasureIndex) const {
    const int32_t l = GetLineIndexFromMeasureIndex(AMeasureIndex);
    return l >= 0 && Line_GetMeasureRange(l).GetEndIndex() == AMeasureIndex;
}

// Spans from the first note to the last, so barlines and signs outside them do not widen the box.
// If there is no first note there is no last one either, so one test covers both.
TGPRectF TVek4SimpleBuffer::Measure_GetBounds_Note(int32_t AMeasureIndex) const {
    const TKtRange R = Measure_GetBasicIndexRange(AMeasureIndex);
    const int32_t First = Basic_FindFirstNote(R);
    const int32_t Last = Basic_FindLastNote(R);
    if (First < 0) return TGPRectF();
    const TrecVek4RectAtPage B = Basic_GetSymbolBounds_RectAtPage_Range(TKtRange::Create2(First, Last));
    return B.IsValid() ? B.Rect : TGPRectF();
}

// Adds the page to the box above. A measure without notes, or whose page is not known yet, gives
// an invalid result, so callers need to test it before using the page.
TrecVek4RectAtPage TVek4SimpleBuffer::Measure_GetBounds_Note_RectAtPage(int32_t AMeasureIndex) const {
    TrecVek4RectAtPage Result;
    const TGPRectF R = Measure_GetBounds_Note(AMeasureIndex);
    if (R.isEmpty()) return Result;
    Result.Initialize(GetPageIndexFromMeasureIndex(AMeasureIndex), R);
    if (!Result.IsValid()) Result.SetToInvalid();
    return Result;
}

int32_t TVek4SimpleBuffer::GetMeasureIndexFromBasicIndex(int32_t AIndex) const {
    return Row_MeasureOf(*this, AIndex);
}

TKtRange TVek4SimpleBuffer::GetMeasureRangeFromBasicIndexRange(const TKtRange &ABasicIndexRange) const {
    if (!Basic_CheckIndex(ABasicIndexRange)) return TKtRange::Invalid();
    int32_t First = ABasicIndexRange.StartIndex;
    int32_t Last = ABasicIndexRange.GetEndIndex();
    // A Return belongs to no measure, so those at both ends are stepped over before looking up. A
    // range 10..20 with Returns at 10 and 20 is looked up as 11..19.
    while (First <= Last && Basic_IsReturn(First))
        ++First;
    while (Last >= First && Basic_IsReturn(Last))
        --Last;
    // The range held nothing but Returns.
    if (First > Last) return TKtRange::Invalid();
    const int32_t m1 = GetMeasureIndexFromBasicIndex(First);
    const int32_t m2 = GetMeasureIndexFromBasicIndex(Last);
    if (m1 < 0 || m2 < 0) return TKtRange::Invalid();
    return TKtRange::Create2(m1, m2);
}

TKtRange TVek4SimpleBuffer::GetMeasureRangeFromLineIndexRange(const TKtRange &ALineIndexRange) const {
    return GetMeasureRangeFromBasicIndexRange(GetBasicIndexRangeFromLineRange(ALineIndexRange));
}

// Reaches from the first symbol of the first measure to the last symbol of the last one, together
// with whatever stands between them, such as a Return at a line end.
TKtRange TVek4SimpleBuffer::GetBasicIndexRangeFromMeasureRange(const TKtRange &AMeasureRange) const {
    if (!Measure_CheckIndex(AMeasureRange)) return TKtRange::Invalid();
    return Hull(Measure_GetBasicIndexRange(AMeasureRange.StartIndex),
                Measure_GetBasicIndexRange(AMeasureRange.GetEndIndex()));
}

// Both ends must already lie on a line; before the layout has placed them the result is invalid.
TKtRange TVek4SimpleBuffer::MeasureRange_GetLineRange(const TKtRange &AMeasureRange) const {
    if (!Measure_CheckIndex(AMeasureRange)) return TKtRange::Invalid();
    const int32_t l1 = GetLineIndexFromMeasureIndex(AMeasureRange.StartIndex);
    const int32_t l2 = GetLineIndexFromMeasureIndex(AMeasureRange.GetEndIndex());
    if (l1 < 0 || l2 < 0) return TKtRange::Invalid();
    return TKtRange::Create2(l1, l2);
}

bool TVek4SimpleBuffer::MeasureRange_AtSameLine(const TKtRange &AMeasureRange) const {
    const TKtRange R = MeasureRange_GetLineRange(AMeasureRange);
    return R.IsNonEmpty() && R.Length == 1;
}

// Looks just at the first measure; where the range ends makes no difference.
bool TVek4SimpleBuffer::MeasureRange_AtLineStart(const TKtRange &AMeasureRange) const {
    return Measure_CheckIndex(AMeasureRange) && Measure_IsAtLineStart(AMeasureRange.StartIndex);
}

TrecVek4Meter TVek4SimpleBuffer::GetFinalMeterFromBasicIndex(int32_t ABasicIndex,
                                                             bool bBackwardSearchWhenReturn) const {
    int32_t m = GetMeasureIndexFromBasicIndex(ABasicIndex);
    if (m < 0 && bBackwardSearchWhenReturn) {
        // ABasicIndex may lie one past the last symbol, as a caret at the end of the score does,
        // so the start is clamped: with 50 symbols and index 50 the search begins at 49. It stops
        // at the first symbol that is not a Return and takes that symbol's measure.
        for (int32_t i = std::min(ABasicIndex, Basic_GetCount()) - 1; i >= 0; --i)
            if (!Basic_IsReturn(i)) {
                m = GetMeasureIndexFromBasicIndex(i);
                break;
            }
    }
    // If there is still no measure, as in an empty score, 4/4 is assumed, so callers get a usable
    // meter in each case.
    return m >= 0 ? Measure_GetFinalMeter(m) : Meter44;
}

TrecVek4Meter TVek4SimpleBuffer::GetMeterForCaretPos() const {
    // Searches backward, so a caret on a Return or behind the last symbol shows the meter of the
    // music before it.
    return GetFinalMeterFromBasicIndex(InternalStatus.Selection.GetCaretEditPos(), true);
}

// Works out the meter from the symbols themselves and does not read Meter_Final, so it can be
// asked before that pass has run. InitMeter is what holds on entry, and the last change within the
// measure wins.
TrecVek4Meter TVek4SimpleBuffer::GetMeterFromMeasureIndex_ByScan(const TrecVek4Meter &InitMeter,
                                                                 int32_t AMeasureIndex) const {
    TrecVek4Meter Result = InitMeter;
    const TKtRange R = Measure_GetBasicIndexRange(AMeasureIndex);
    for (int32_t i = R.StartIndex; i <= R.GetEndIndex(); ++i) {
        TrecVek4Meter Change;
        if (Basic_WithMeterChange(i, Change)) Result = Change;
    }
    return Result;
}

// ---------------------------------------------------------------------------------------------------
// Bar numbers

QString TVek4SimpleBuffer::GetBarNumberOfMeasure(int32_t AMeasureIndex) const {
    if (!Measure_CheckIndex(AMeasureIndex)) return QString();
    // One part needs a single number: index 11 shows as "12".
    if (!IsMultiParts()) return QString::number(AMeasureIndex + 1);
    const int32_t SystemMeasure = System_GetSystemMeasureIndexFromMeasureIndex(AMeasureIndex);
    if (SystemMeasure < 0) return QString();
    // With several parts the running number is followed by the number of the system measure:
    // measure 11 in system measure 4 shows as "12(5)". Both are counted from 1 for the reader.
    return QStringLiteral("%1(%2)").arg(AMeasureIndex + 1).arg(SystemMeasure + 1);
}

QString TVek4SimpleBuffer::GetBarNumberOfCaretMeasure() const {
    // A caret position without a measure gives index -1, which ends as an empty text.
    return GetBarNumberOfMeasure(GetMeasureIndexFromBasicIndex(InternalStatus.Selection.GetCaretEditPos()));
}

int32_t TVek4SimpleBuffer::GetMeasureCount_WithLongRest(const TKtRange &ASystemMeasureRange) const {
    if (!ASystemMeasureRange.IsNonEmpty() || ASystemMeasureRange.StartIndex < 0 ||
        ASystemMeasureRange.GetEndIndex() >= GetSystemMeasureCount())
        return 0;
    // Starts with one bar for each system measure; a long rest then adds the bars it stands for
    // beyond the one already counted. Eight system measures, one of them a rest of 5 bars, give 8
    // + 4 = 12.
    int32_t Result = ASystemMeasureRange.Length;
    for (int32_t sm = ASystemMeasureRange.StartIndex; sm <= ASystemMeasureRange.GetEndIndex(); ++sm) {
        // The first part speaks for the system: a long rest there stands for its bars in every part.
        int32_t RestCount = 0;
        if (Measure_IsLongRest(System_GetMeasureIndexFromSystemMeasureIndex(sm, 0), RestCount))
            Result += RestCount - 1;
    }
    return Result;
}

int32_t TVek4SimpleBuffer::GetBarNumberWithLongRestFromMeasureIndex(int32_t AMeasure) const {
    if (!Measure_CheckIndex(AMeasure)) return -1;
    const int32_t SystemMeasure = System_GetSystemMeasureIndexFromMeasureIndex(AMeasure);
    // A system measure gets its number once, from the first part. Measures of the other parts
    // answer -1.
    if (SystemMeasure < 0 || System_GetMeasureIndexFromSystemMeasureIndex(SystemMeasure, 0) != AMeasure)
        return -1;
    // Counts the bars before this one, so the number is zero-based and the first measure gives 0
    // through the empty range. For system measure 3 with a 4-bar rest somewhere before it, the
    // result is 3 + 3 = 6.
    return GetMeasureCount_WithLongRest(TKtRange::Create(0, SystemMeasure));
}

bool TVek4SimpleBuffer::IsMultiParts() const {
    // One system with several parts makes the whole score multi-part. Without any systems, as
    // before the layout, the answer is false.
    return std::any_of(SystemLineInfoArray.begin(), SystemLineInfoArray.end(),
                       [](const TrecVek4SystemLineInfoItem &S) { return S.IsMultiParts(); });
}

// ---------------------------------------------------------------------------------------------------
// The title block

TrecVek4Meter TVek4SimpleBuffer::GetFirstMeterFromTitleBlock() const {
    return FABCBuffer->Section_Title.GetFirstMeter();
}
TVek4Meters TVek4SimpleBuffer::GetMetersFromTitleBlock() const {
    return FABCBuffer->Section_Title.GetMeters();
}
void TVek4SimpleBuffer::GetMelodyInfo_FromTitleBlock(TrecVek4Meter &InitMeter, int32_t &InitKey,
                                                     float &InitTempo) const {
    FABCBuffer->Section_Title.GetMelodyInfo(InitMeter, InitKey, InitTempo);
}
TrecVek5MeterAndKeyAndTempo TVek4SimpleBuffer::GetMeterAndKeyAndTempo_FromTitleBlock() const {
    TrecVek5MeterAndKeyAndTempo V;
    FABCBuffer->Section_Title.GetMeterAndKeyAndTempo(V);
    return V;
}
// The title block delivers meter, key and tempo together; the other two are dropped here.
int32_t TVek4SimpleBuffer::GetInitKey() const {
    TrecVek4Meter Meter;
    int32_t Key = 0;
    float Tempo = 0;
    GetMelodyInfo_FromTitleBlock(Meter, Key, Tempo);
    return Key;
}

QString TVek4SimpleBuffer::GetTitleText() const {
    return FABCBuffer->Section_Title.Buffer.GetTitleText();
}

// ---------------------------------------------------------------------------------------------------
// Paragraphs

void TVek4SimpleBuffer::GetParagraphRangeArray() {
    ParagraphRangeArray.clear();
    int32_t Start = 0;
    // A paragraph includes the Return that closes it, and the last symbol closes one as well. Ten
    // symbols with Returns at 3 and 6 give 0..3, 4..6 and 7..9. If the last symbol is itself a
    // Return, no empty paragraph is added after it.
    for (int32_t i = 0; i < Basic_GetCount(); ++i)
        if (Basic_IsReturn(i) || i == Basic_GetLast()) {
            ParagraphRangeArray.push_back(TKtRange::Create2(Start, i));
            Start = i + 1;
        }
}

// Needs the paragraph ranges from the function above, and the measures and lines as well, since it
// looks up both for the ends of each paragraph. Run it again when any of them has been rebuilt.
void TVek4SimpleBuffer::GetParagraphInfoArray() {
    ParagraphInfoArray.clear();
    // A paragraph starts in the measure and line after the last paragraph's end.
    TVek4NearIndexFinder Find(*this);
    for (const TKtRange &R : ParagraphRangeArray) {
        TrecVek4ParagraphInfoItem P;
        P.BasicIndexRange = R;
        const int32_t Last = R.GetEndIndex();
        // A paragraph made of a single Return has no measures, so its measure range stays unset.
        // It still gets a line range below, because the Return stands on a line.
        if (!(R.Length == 1 && Basic_IsReturn(Last))) {
            const int32_t m1 = Find.MeasureOf(R.StartIndex);
            // The closing Return is in no measure, so the symbol before it is asked: for 4..9 with
            // a Return at 9 that is 8.
            const int32_t m2 = Find.MeasureOf(Basic_IsReturn(Last) ? Last - 1 : Last);
            if (m1 >= 0 && m2 >= 0) P.MeasureIndexRange = TKtRange::Create2(m1, m2);
        }
        const int32_t l1 = Find.LineOf(R.StartIndex);
        const int32_t l2 = Find.LineOf(Last);
        if (l1 >= 0 && l2 >= 0) P.LineIndexRange = TKtRange::Create2(l1, l2);
        // Options are stored in the Return that ends the paragraph. A last paragraph without one
        // keeps the default options.
        if (const auto *Ret = dynamic_cast<const TVek4SymbolReturn *>(Basic_GetSymbol(Last)))
            P.Options = Ret->SymbolRec.PrivateOptions;
        ParagraphInfoArray.push_back(P);
    }
}

bool TVek4SimpleBuffer::Paragraph_CheckIndex(const TKtRange &AParagraphIndexRange) const {
    return AParagraphIndexRange.IsNonEmpty() && Paragraph_CheckIndex(AParagraphIndexRange.StartIndex) &&
           Paragraph_CheckIndex(AParagraphIndexRange.GetEndIndex());
}

// This getter and the two after it give an invalid range for an index out of bounds, which the -1
// and 0 results further down are built on.
TKtRange TVek4SimpleBuffer::Paragraph_GetBasicIndexRange(int32_t AParagraphIndex) const {
    const TrecVek4ParagraphInfoItem *P = ItemAt(ParagraphInfoArray, AParagraphIndex);
    return P ? P->BasicIndexRange : TKtRange::Invalid();
}
TKtRange TVek4SimpleBuffer::Paragraph_GetMeasureIndexRange(int32_t AParagraphIndex) const {
    const TrecVek4ParagraphInfoItem *P = ItemAt(ParagraphInfoArray, AParagraphIndex);
    return P ? P->MeasureIndexRange : TKtRange::Invalid();
}
TKtRange TVek4SimpleBuffer::Paragraph_GetLineIndexRange(int32_t AParagraphIndex) const {
    const TrecVek4ParagraphInfoItem *P = ItemAt(ParagraphInfoArray, AParagraphIndex);
    return P ? P->LineIndexRange : TKtRange::Invalid();
}
int32_t TVek4SimpleBuffer::Paragraph_GetFirstBasicIndex(int32_t AParagraphIndex) const {
    const TKtRange R = Paragraph_GetBasicIndexRange(AParagraphIndex);
    return R.IsInvalidOrEmpty() ? -1 : R.StartIndex;
}
int32_t TVek4SimpleBuffer::Paragraph_GetLastBasicIndex(int32_t AParagraphIndex) const {
    const TKtRange R = Paragraph_GetBasicIndexRange(AParagraphIndex);
    return R.IsInvalidOrEmpty() ? -1 : R.GetEndIndex();
}
int32_t TVek4SimpleBuffer::Paragraph_GetFirstLineIndex(int32_t AParagraphIndex) const {
    const TKtRange R = Paragraph_GetLineIndexRange(AParagraphIndex);
    return R.IsInvalidOrEmpty() ? -1 : R.StartIndex;
}
int32_t TVek4SimpleBuffer::Paragraph_GetLastLineIndex(int32_t AParagraphIndex) const {
    const TKtRange R = Paragraph_GetLineIndexRange(AParagraphIndex);
    return R.IsInvalidOrEmpty() ? -1 : R.GetEndIndex();
}
// An index in no paragraph becomes -1 here and stays -1 through the next lookup.
int32_t TVek4SimpleBuffer::Paragraph_GetLastBasicIndexFromBasicIndex(int32_t ABasicIndex) const {
    return Paragraph_GetLastBasicIndex(GetParagraphIndexFromBasicIndex(ABasicIndex));
}
// Takes any symbol of the paragraph and gives the Return that holds its options. The last
// paragraph may have none, and then the answer is -1.
int32_t TVek4SimpleBuffer::Paragraph_GetReturnBasicIndex(int32_t ABasicIndex) const {
    const int32_t Last = Paragraph_GetLastBasicIndexFromBasicIndex(ABasicIndex);
    return Basic_IsReturn(Last) ? Last : -1;
}
int32_t TVek4SimpleBuffer::Paragraph_GetLineCount(int32_t AParagraphIndex) const {
    const TKtRange R = Paragraph_GetLineIndexRange(AParagraphIndex);
    return R.IsNonEmpty() ? R.Length : 0;
}
// A paragraph made of a single Return has no measure range and counts 0, although its line count
// does include the line it stands on.
int32_t TVek4SimpleBuffer::Paragraph_GetMeasureCount(int32_t AParagraphIndex) const {
    const TKtRange R = Paragraph_GetMeasureIndexRange(AParagraphIndex);
    return R.IsNonEmpty() ? R.Length : 0;
}
// A bad index yields default options, so the getters below return the default of their option and
// give no sign of an error.
TrecVek4SymbolReturnPrivateOptions
TVek4SimpleBuffer::Paragraph_GetPrivateOptions(int32_t AParagraphIndex) const {
    const TrecVek4ParagraphInfoItem *P = ItemAt(ParagraphInfoArray, AParagraphIndex);
    return P ? P->Options : TrecVek4SymbolReturnPrivateOptions();
}
bool TVek4SimpleBuffer::Paragraph_GetJustifyHorz(int32_t AParagraphIndex) const {
    return Paragraph_GetPrivateOptions(AParagraphIndex).bJustifyHorz;
}
bool TVek4SimpleBuffer::Paragraph_GetPageBreak(int32_t AParagraphIndex) const {
    return Paragraph_GetPrivateOptions(AParagraphIndex).bPageBreak;
}
float TVek4SimpleBuffer::Paragraph_GetIndentValue(int32_t AParagraphIndex) const {
    return Paragraph_GetPrivateOptions(AParagraphIndex).IndentValue;
}
// Departs from the neighbouring getters: a paragraph that does not exist has no gap at all,
// instead of the default coefficient.
float TVek4SimpleBuffer::Paragraph_GetParagraphGapCoef(int32_t AParagraphIndex) const {
    return Paragraph_CheckIndex(AParagraphIndex)
               ? Paragraph_GetPrivateOptions(AParagraphIndex).ParagraphGapCoef
               : 0;
}
bool TVek4SimpleBuffer::Paragraph_GetJustifyVert(int32_t AParagraphIndex) const {
    const TrecVek4SymbolReturnPrivateOptions O = Paragraph_GetPrivateOptions(AParagraphIndex);
    // Vertical justification takes effect just together with a page break after the paragraph; the
    // flag alone is not enough.
    return O.bJustifyVert && O.bPageBreak;
}
// Indent is filled in even when the answer is false. A negative indent counts as well, since the
// test is whether the value is away from zero, not whether it is above it.
bool TVek4SimpleBuffer::Paragraph_IsWithIndent(int32_t AParagraphIndex, float &Indent) const {
    Indent = Paragraph_GetIndentValue(AParagraphIndex);
    return Math_NotZero(Indent, CoefEps);
}
// Measured from where the first symbol actually stands, so it depends on the layout having set
// positions, unlike the stored option above. It is a distance from the left margin, not a
// coefficient.
float TVek4SimpleBuffer::Paragraph_GetRealIndentValue(int32_t AParagraphIndex) const {
    const TVek4Symbol *S = Basic_GetSymbol(Paragraph_GetFirstBasicIndex(AParagraphIndex));
    return S ? float(S->GetPos().x()) - DocOptions().Param_Paper.MarginLeft : 0;
}
// A paragraph that does not exist counts as empty too, which lets callers skip it with the same
// test.
bool TVek4SimpleBuffer::Paragraph_IsEmpty(int32_t AParagraphIndex) const {
    const TKtRange R = Paragraph_GetBasicIndexRange(AParagraphIndex);
    return !R.IsNonEmpty() || (R.Length == 1 && Basic_IsReturn(R.StartIndex));
}
// The line has to belong to a paragraph first; without this test the default options would answer
// for a line that has none.
bool TVek4SimpleBuffer::ParagraphIsJustifyHorzFromLineIndex(int32_t ALineIndex) const {
    const int32_t p = GetParagraphIndexFromLineIndex(ALineIndex);
    return p >= 0 && Paragraph_GetJustifyHorz(p);
}
bool TVek4SimpleBuffer::ParagraphIsJustifyHorzFromMeasureIndex(int32_t AMeasureIndex) const {
    const int32_t p = GetParagraphIndexFromMeasureIndex(AMeasureIndex);
    return p >= 0 && Paragraph_GetJustifyHorz(p);
}

namespace {
// ARangeOf picks which of a paragraph's three ranges is searched, so one search serves basic, line
// and measure indexes.
template <class TRangeOf>
int32_t FirstParagraphHolding(const std::vector<TrecVek4ParagraphInfoItem> &A, int32_t AIndex,
                              TRangeOf ARangeOf) {
    return RangeArray_FirstHolding(A, AIndex, ARangeOf);
}
} // namespace

int32_t TVek4SimpleBuffer::GetParagraphIndexFromBasicIndex(int32_t ABasicIndex) const {
    if (!Basic_CheckIndex(ABasicIndex)) return -1;
    return FirstParagraphHolding(
        ParagraphInfoArray, ABasicIndex,
        [](const TrecVek4ParagraphInfoItem &P) -> const TKtRange & { return P.BasicIndexRange; });
}
int32_t TVek4SimpleBuffer::GetParagraphIndexFromLineIndex(int32_t ALineIndex) const {
    if (!Line_CheckIndex(ALineIndex)) return -1;
    return FirstParagraphHolding(
        ParagraphInfoArray, ALineIndex,
        [](const TrecVek4ParagraphInfoItem &P) -> const TKtRange & { return P.LineIndexRange; });
}
// Paragraphs made of a single Return have no measure range, so they do not turn up in this lookup.
int32_t TVek4SimpleBuffer::GetParagraphIndexFromMeasureIndex(int32_t AMeasureIndex) const {
    if (!Measure_CheckIndex(AMeasureIndex)) return -1;
    return FirstParagraphHolding(
        ParagraphInfoArray, AMeasureIndex,
        [](const TrecVek4ParagraphInfoItem &P) -> const TKtRange & { return P.MeasureIndexRange; });
}

// Looks up the two ends and spans between them; if either lies in no paragraph the whole result is
// invalid.
TKtRange
TVek4SimpleBuffer::GetParagraphIndexRangeFromBasicIndexRange(const TKtRange &ABasicIndexRange) const {
    if (!Basic_CheckIndex(ABasicIndexRange)) return TKtRange::Invalid();
    const int32_t p1 = GetParagraphIndexFromBasicIndex(ABasicIndexRange.StartIndex);
    const int32_t p2 = GetParagraphIndexFromBasicIndex(ABasicIndexRange.GetEndIndex());
    return p1 >= 0 && p2 >= 0 ? TKtRange::Create2(p1, p2) : TKtRange::Invalid();
}

TKtRange TVek4SimpleBuffer::GetParagraphIndexRangeFromLineIndexRange(const TKtRange &ALineIndexRange) const {
    if (!Line_CheckIndex(ALineIndexRange)) return TKtRange::Invalid();
    const int32_t p1 = GetParagraphIndexFromLineIndex(ALineIndexRange.StartIndex);
    const int32_t p2 = GetParagraphIndexFromLineIndex(ALineIndexRange.GetEndIndex());
    return p1 >= 0 && p2 >= 0 ? TKtRange::Create2(p1, p2) : TKtRange::Invalid();
}

std::vector<int32_t>
TVek4SimpleBuffer::GetNonEmptyParagraphArrayFromParagraphRange(const TKtRange &AParagraphRange) const {
    std::vector<int32_t> Result;
    if (!Paragraph_CheckIndex(AParagraphRange)) return Result;
    // Paragraphs holding just a Return are left out, so the list may have gaps and may be empty
    // for a valid range.
    for (int32_t p = AParagraphRange.StartIndex; p <= AParagraphRange.GetEndIndex(); ++p)
        if (!Paragraph_IsEmpty(p)) Result.push_back(p);
    return Result;
}

// Goes by the selection's basic range as GetBasicIndexRangeFromSelection(false) gives it, while
// the two functions below take Selection_GetBasicRange. The sources are separate, so do not swap
// one for another without checking.
TKtRange TVek4SimpleBuffer::GetParagraphIndexRangeFromSelection() const {
    return GetParagraphIndexRangeFromBasicIndexRange(GetBasicIndexRangeFromSelection(false));
}

TKtRange TVek4SimpleBuffer::GetParagraphRangeFromSelection() const {
    return GetParagraphRangeFromBasicIndexRange(Selection_GetBasicRange());
}

TKtRange TVek4SimpleBuffer::_GetParaRangeFromSelection() const {
    const TKtRange R = Selection_GetBasicRange();
    // Stops here when nothing is selected, instead of handing an empty range on as the function
    // above does.
    return R.IsNonEmpty() ? GetParagraphRangeFromBasicIndexRange(R) : TKtRange::Invalid();
}

std::vector<int32_t> TVek4SimpleBuffer::GetNonEmptyParagraphArrayFromSelection() const {
    return GetNonEmptyParagraphArrayFromParagraphRange(GetParagraphRangeFromSelection());
}

// ---------------------------------------------------------------------------------------------------
// Pages

void TVek4SimpleBuffer::PageInfoArray_GetIndexRange() {
    // Adds one item per page range, even for a page whose lines cannot be resolved, so that an
    // index into PageInfoArray means the same page as in PageRangeArray.
    PageInfoArray.clear();
    for (const TKtRange &Lines : PageRangeArray) {
        TrecVek4PageInfoItem P;
        P.LineIndexRange = Lines;
        if (Line_CheckIndex(Lines)) {
            // Lines holding only a Return have no measures: a page that starts or ends with one still
            // has the measures of its other lines.
            const TKtRange NonEmpty = GetNonEmptyLineRangeFromLineIndexRange(Lines);
            if (NonEmpty.IsNonEmpty())
                P.MeasureIndexRange = Hull(Line_GetMeasureRange(NonEmpty.StartIndex),
                                           Line_GetMeasureRange(NonEmpty.GetEndIndex()));
            // The basic range takes in the page's lines from first to last, those with just a
            // Return included, because their symbols belong to the page as well.
            P.BasicIndexRange =
                Hull(Line_GetBasicIndexRange(Lines.StartIndex), Line_GetBasicIndexRange(Lines.GetEndIndex()));
        }
        PageInfoArray.push_back(P);
    }
}

// Second step for the pages: it fills the items that PageInfoArray_GetIndexRange made and needs
// the bounds of the lines to be known. The old box is dropped first, so the pass can be repeated
// without boxes growing.
void TVek4SimpleBuffer::GetPageInfoArray() {
    for (TrecVek4PageInfoItem &P : PageInfoArray) {
        P.Bounds = TrecVek4PageBoundsInfo();
        if (!Line_CheckIndex(P.LineIndexRange)) continue;
        for (int32_t l = P.LineIndexRange.StartIndex; l <= P.LineIndexRange.GetEndIndex(); ++l) {
            const TrecVek4CalcInfo_BoundsInfo &B = LineInfoArray[size_t(l)].Bounds;
            // An empty box takes the other; a box without area adds nothing.
            for (auto [To, From] :
                 {std::pair{&P.Bounds.Black, &B.Black}, std::pair{&P.Bounds.Layout, &B.Layout}}) {
                if (From->isEmpty()) continue;
                *To = To->isEmpty() ? *From : To->united(*From);
            }
        }
    }
}

bool TVek4SimpleBuffer::Page_CheckIndex(const TKtRange &APageIndexRange) const {
    return APageIndexRange.IsNonEmpty() && Page_CheckIndex(APageIndexRange.StartIndex) &&
           Page_CheckIndex(APageIndexRange.GetEndIndex());
}

// Reads PageRangeArray and not the page items, so it can be asked as soon as pages are divided
// into lines.
TKtRange TVek4SimpleBuffer::Page_GetLineIndexRange(int32_t APageIndex) const {
    const TKtRange *R = ItemAt(PageRangeArray, APageIndex);
    return R ? *R : TKtRange::Invalid();
}

TKtRange TVek4SimpleBuffer::Page_GetParagraphIndexRange(int32_t APageIndex, bool bFullParagraph) const {
    const TKtRange Lines = Page_GetLineIndexRange(APageIndex);
    if (Lines.IsInvalidOrEmpty()) return TKtRange::Invalid();
    int32_t p1 = GetParagraphIndexFromLineIndex(Lines.StartIndex);
    int32_t p2 = GetParagraphIndexFromLineIndex(Lines.GetEndIndex());
    if (p1 < 0 || p2 < 0) return TKtRange::Invalid();
    if (bFullParagraph) {
        if (Paragraph_GetFirstLineIndex(p1) < Lines.StartIndex) ++p1;
        if (Paragraph_GetLastLineIndex(p2) > Lines.GetEndIndex()) --p2;
    }
    // One paragraph running past both ends of the page moves p1 above p2: from 4 and 4 they become
    // 5 and 3. The result is then an empty range at p1, not an inverted one.
    return p1 <= p2 ? TKtRange::Create2(p1, p2) : TKtRange::Create(p1, 0);
}

// Gives -1 when no paragraph qualifies, for example when full paragraphs are asked for and a
// single one runs past both ends of the page.
int32_t TVek4SimpleBuffer::Page_GetLastParagraph(int32_t APageIndex, bool bFullParagraph) const {
    const TKtRange R = Page_GetParagraphIndexRange(APageIndex, bFullParagraph);
    return R.IsNonEmpty() ? R.GetEndIndex() : -1;
}

int32_t TVek4SimpleBuffer::GetPageIndexFromLineIndex(int32_t ALineIndex) const {
    // The page array holds the ranges themselves, so the selector hands each one back unchanged.
    return RangeArray_FirstHolding(PageRangeArray, ALineIndex,
                                   [](const TKtRange &R) -> const TKtRange & { return R; });
}
// Pages are made of lines, so a symbol's page is found through its line. A symbol that is on no
// line yet passes -1 on and has no page.
int32_t TVek4SimpleBuffer::GetPageIndexFromBasicIndex(int32_t ABasicIndex) const {
    return GetPageIndexFromLineIndex(GetLineIndexFromBasicIndex(ABasicIndex));
}
int32_t TVek4SimpleBuffer::GetPageIndexFromMeasureIndex(int32_t AMeasureIndex) const {
    return GetPageIndexFromLineIndex(GetLineIndexFromMeasureIndex(AMeasureIndex));
}
// An attached symbol has the page of the basic symbol that hosts it.
int32_t TVek4SimpleBuffer::GetPageIndexFromAttachIndex(int32_t AAttachIndex) const {
    const TVek4Symbol *S = Attach_GetSymbol(AAttachIndex);
    return S ? GetPageIndexFromBasicIndex(S->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex) : -1;
}
int32_t TVek4SimpleBuffer::GetPageIndexOfCaret() const {
    return GetPageIndexFromBasicIndex(InternalStatus.Selection.GetCaretEditPos());
}

bool TVek4SimpleBuffer::IsSamePage(int32_t ALineIndex1, int32_t ALineIndex2) const {
    if (!Line_CheckIndex(ALineIndex1) || !Line_CheckIndex(ALineIndex2)) return false;
    const int32_t p = GetPageIndexFromLineIndex(ALineIndex1);
    // Without the test for p >= 0, two lines that are on no page would both give -1 and count as
    // being on the same one.
    return p >= 0 && p == GetPageIndexFromLineIndex(ALineIndex2);
}
bool TVek4SimpleBuffer::IsSamePage(const TKtRange &ALineRange) const {
    // Comparing the ends is enough, because a page holds consecutive lines.
    return ALineRange.IsNonEmpty() && IsSamePage(ALineRange.StartIndex, ALineRange.GetEndIndex());
}

void TVek4SimpleBuffer::GetRawColumnIndexWithCaret(int32_t &Raw, int32_t &Column) const {
    Raw = 0;
    Column = 0;
    if (Basic_IsEmpty()) return;
    const int32_t Pos = InternalStatus.Selection.GetCaretEditPos();
    const int32_t Line = GetLineIndexFromBasicIndex(Pos);
    const int32_t Page = GetPageIndexFromLineIndex(Line);
    if (Line < 0 || Page < 0) return;
    Raw = Line - Page_GetLineIndexRange(Page).StartIndex;
    Column = Pos - Line_GetFirstBasicIndex(Line);
}

// ---------------------------------------------------------------------------------------------------
// Lines as the measures and pages see them

TKtRange TVek4SimpleBuffer::GetLineBasicIndexRangeFromBasicIndex(int32_t ABasicIndex) const {
    // A position on no line passes -1 on to the line lookup.
    return Line_GetBasicIndexRange(GetLineIndexFromBasicIndex(ABasicIndex));
}
int32_t TVek4SimpleBuffer::GetLineIndexOfCaret() const {
    return GetLineIndexFromBasicIndex(InternalStatus.Selection.GetCaretEditPos());
}

QString TVek4SimpleBuffer::GetLineNumberOfLine(int32_t ALineIndex) const {
    if (!Line_CheckIndex(ALineIndex)) return QString();
    const int32_t System = GetSystemLineIndexFromLineIndex(ALineIndex);
    if (IsMultiParts() && System >= 0) return QStringLiteral("%1(%2)").arg(ALineIndex + 1).arg(System + 1);
    return QString::number(ALineIndex + 1);
}

// Reaches from the first line's first symbol to the last line's last one, and is invalid if either
// of those lines has no symbols.
TKtRange TVek4SimpleBuffer::GetBasicIndexRangeFromLineRange(const TKtRange &ALineRange) const {
    if (!Line_CheckIndex(ALineRange)) return TKtRange::Invalid();
    return Hull(Line_GetBasicIndexRange(ALineRange.StartIndex),
                Line_GetBasicIndexRange(ALineRange.GetEndIndex()));
}

std::vector<int32_t>
TVek4SimpleBuffer::GetNonEmptyLineArrayFromLineIndexRange(const TKtRange &ALineIndexRange) const {
    std::vector<int32_t> Result;
    if (!Line_CheckIndex(ALineIndexRange)) return Result;
    for (int32_t l = ALineIndexRange.StartIndex; l <= ALineIndexRange.GetEndIndex(); ++l)
        if (!Line_IsEmpty(l)) Result.push_back(l);
    return Result;
}

TKtRange TVek4SimpleBuffer::GetNonEmptyLineRangeFromLineIndexRange(const TKtRange &ALineIndexRange) const {
    const std::vector<int32_t> Lines = GetNonEmptyLineArrayFromLineIndexRange(ALineIndexRange);
    return Lines.empty() ? TKtRange::Invalid() : TKtRange::Create2(Lines.front(), Lines.back());
}

// ---------------------------------------------------------------------------------------------------
// Pages of page symbols

int32_t TVek4SimpleBuffer::PageBuffer_GetPageIndex(int32_t ABufferIndex) const {
    return PageBuffer_GetPageLocation(ABufferIndex).PageIndex;
}

// A page symbol is placed on its page directly, by the location in its header, so it has a page
// without belonging to a line. If there is no such item, an invalid location is returned.
TrecVek4PagePos TVek4SimpleBuffer::PageBuffer_GetPageLocation(int32_t ABufferIndex) const {
    TrecVek4PagePos Result;
    Result.SetToInvalid();
    const TrecVek4SectionItem_Page *Item = GetSectionItemPtr_Page(ABufferIndex);
    return Item ? Item->Header.Location : Result;
}

int32_t TVek4SimpleBuffer::GetPageIndexFromPageSymbolIndex(int32_t APageSymbolIndex) const {
    return PageBuffer_GetPageIndex(APageSymbolIndex);
}

// The index says which of the three buffers it refers to. Basic and attached symbols find their
// page through lines, page symbols through their stored location; an index of no known kind gives
// -1.
int32_t TVek4SimpleBuffer::GetPageIndexFromSymbolBufferIndex(
    const TrecVek4SymbolBufferIndex &ASymbolBufferIndex) const {
    if (ASymbolBufferIndex.IsBasic()) return GetPageIndexFromBasicIndex(ASymbolBufferIndex.BufferInex);
    if (ASymbolBufferIndex.IsAttach()) return GetPageIndexFromAttachIndex(ASymbolBufferIndex.BufferInex);
    if (ASymbolBufferIndex.IsPage()) return GetPageIndexFromPageSymbolIndex(ASymbolBufferIndex.BufferInex);
    return -1;
}

// Relies on the buffer index recorded in the symbol itself, so that record must match the symbol's
// present place in its buffer.
int32_t TVek4SimpleBuffer::GetPageIndexFromSymbol(const TVek4Symbol *ASymbol) const {
    return ASymbol ? GetPageIndexFromSymbolBufferIndex(ASymbol->CalcInfo.SymbolBufferIndex) : -1;
}

TrecVek4RectAtPage TVek4SimpleBuffer::Page_GetSymbolBounds_RectAtPage(int32_t AIndex) const {
    TrecVek4RectAtPage Result;
    TVek4Symbol *S = PageBuffer_GetSymbol(AIndex);
    const int32_t Page = PageBuffer_GetPageIndex(AIndex);
    // Both the symbol and its page must be known; otherwise the result keeps its default state.
    if (S && Page >= 0) Result.Initialize(Page, S->BoundsWithPos());
    return Result;
}
