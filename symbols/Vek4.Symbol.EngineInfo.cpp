/*
 * Turns musical durations and symbol sizes into the numbers a row layout needs. Measure checks
 * compare a duration sum with the measure's meter and those of the system, then grade the
 * mismatch. For spacing, one pass walks the symbols from left to right, copies each unlocked
 * symbol and its right neighbour into an info record, runs the gap rules on it and stores an
 * advance width counted in digit widths. Accompaniment markers then adjust widths already written,
 * so the order of the pass matters. Attached lyrics, articulations and arcs are recorded on their
 * host together with merged bounding boxes.
 */
#include "Vek4.Symbol.EngineInfo.h"

#include "MyUtils.LookAhead.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.PureNoteStyle.h"
#include "Vek4.Symbol.AccompMarker.h"
#include "Vek4.Symbol.Articulation.h"
#include "Vek4.Symbol.Lyric.h"
#include "Vek4.Symbol.Note.h"
#include "Vek4.Symbol.RowLayout.h"

#include <algorithm>
#include <array>
#include <bit>

namespace {
// Tolerance for comparing duration sums. Shares such as 1/3 have no exact float form, so a measure
// with triplets may miss its full value by a tiny amount.
constexpr float DVEps = 0.01f;
}

void TrecVek4ArcInfoItem::SetToDefault() {
    // The -1 values below stand for "no depth" and "no attachment", since 0 would be a real index.
    BasicIndexRange.SetToInvalid();
    Depth_Start = -1;
    Depth_End = -1;
    ABCInfo.SetToDefault();
    bTie = false;
    bWrap = false;
    AttachIndex_Full = -1;
    AttachIndex_Left = -1;
    AttachIndex_Right = -1;
}

void TrecVek4MeasureInfoItem::SetToDefault() {
    BasicIndexRange.SetToInvalid();
    Meterrr.SetToInvalid();
    Meter_System.SetToInvalid();
    Meter_Final.SetToInvalid();
    Meters_System.clear();
    DVSum = 0;
    ErrorType = detFine;
    SongInfo.SetToDefault();
}

// An invalid meter is never full, while free beat is full with whatever it holds. A sum of about
// zero also counts as full, so an empty measure is not treated as one still waiting for notes.
bool TrecVek4MeasureInfoItem::bDVSumIsFull() const {
    if (!Meter_Final.IsValid()) return false;
    if (Meter_Final.IsFreeBeat()) return true;
    if (Math_IsZero(DVSum, DVEps)) return true;
    return Math_IsEqual(DVSum, Meter_Final.GetFullDV(), DVEps);
}

// Grades the sum against the meter. With a final meter of 4/4 (full value 4), a sum of 3 gives
// detMaybe if some meter of the system is 3/4 and detError if none is. A sum of 3.5 that fits no
// meter gives detBigError.
TVek4DVErrorType TrecVek4MeasureInfoItem::GetErrorType(bool bFirstOrLastMeasure) const {
    if (Meter_Final.IsFreeBeat() || Math_IsZero(DVSum, DVEps)) return detFine;
    const bool bWholeBeats = Math_IsInteger(DVSum, DVEps);
    bool bFitsOtherPart = false;
    for (const TrecVek4Meter &M : Meters_System) {
        if (Math_IsEqual(DVSum, M.GetFullDV(), DVEps)) {
            bFitsOtherPart = true;
            break;
        }
    }
    // The measure's own meter is tested before the result for the others is used, so a measure
    // that fits both is fine and not merely detMaybe.
    if (Math_IsEqual(DVSum, Meter_Final.GetFullDV(), DVEps)) return detFine;
    if (bFitsOtherPart) return detMaybe;
    return bWholeBeats ? detError : detBigError;
}

// Suggests a meter that matches the real sum. A result of 0/0 means there is nothing to suggest:
// free beat, no matching length, or a length the present meter already has.
TrecVek4Meter TrecVek4MeasureInfoItem::GetNewMeterFromRealDV() const {
    TrecVek4Meter Result = TrecVek4Meter::Create(0, 0);
    if (Meter_Final.IsFreeBeat()) return Result;
    TrecVek4Meter Candidate = TrecVek4Meter::Create(0, 0);
    // The present denominator chooses the unit. With 6/8 a sum of 3.5 is found at k = 7 and gives
    // 7/8. With 4/4 the same sum matches no whole k and gives no suggestion.
    if (Meter_Final.FenMuIs8()) {
        for (int32_t k = 1; k <= 15; ++k) {
            if (Math_IsEqual(DVSum, k * 0.5f, DVEps)) {
                Candidate = TrecVek4Meter::Create(k, 8);
                break;
            }
        }
    } else {
        for (int32_t k = 1; k <= 7; ++k) {
            if (Math_IsEqual(DVSum, static_cast<float>(k), DVEps)) {
                Candidate = TrecVek4Meter::Create(k, 4);
                break;
            }
        }
    }
    // A denominator of 0 shows that neither loop found a match. Equal lengths are dropped as well:
    // 6/8 with a sum of 3 finds 6/8 again, which is no change.
    if (Candidate.FenMu == 0 || Math_IsEqual(Candidate.GetFullDV(), Meter_Final.GetFullDV(), DVEps))
        return Result;
    return Candidate;
}

TKtRange TrecVek4LineInfoItem::GetBasicIndexRangeExcludeReturn() const {
    if (IsEmpty()) return TKtRange::Invalid();
    TKtRange R = BasicIndexRange;
    // The return is the last symbol of its line, so shortening the length is enough. A line
    // holding just the return gives a range of length 0 that keeps its start.
    if (bWithReturn) R.Length -= 1;
    return R;
}
float TrecVek4LineInfoItem::GetBarlineTop() const {
    // Y grows downwards, so the top is reached by subtracting from the baseline and the bottom by
    // adding to it.
    return BaselineY - DigitCoefToHeight(DocOptions().BarlineHeightCoef_Top);
}
float TrecVek4LineInfoItem::GetBarlineBottom() const {
    return BaselineY + DigitCoefToHeight(DocOptions().BarlineHeightCoef_Bottom);
}
float TrecVek4LineInfoItem::GetDigitMiddle() const {
    // Digits stand on the baseline, so their middle lies half a digit height above it.
    return BaselineY - 0.5f * DigitCoefToHeight(1);
}
float TrecVek4LineInfoItem::GetLyricOffsetY(int32_t VerseNumber) const {
    // Verses count from 0 here: verse 0 sits at the first lyric offset itself and verse 2 lies two
    // line spacings below it.
    return VertOffset_FirstLyricLine + float(VerseNumber) * DocOptions().GetLyricTextLineTotalSpacing();
}

int32_t TrecVek4SystemLineInfoItem::GetLineIndex(int32_t APartIndex) const {
    // Returns -1 for a part outside the system, which GetLineRangeFromPartRange relies on to
    // detect a bad range.
    if (APartIndex < 0 || APartIndex >= GetPartsCount()) return -1;
    return NonEmptyLineArray[static_cast<size_t>(APartIndex)];
}

// The reverse of GetLineIndex, by linear search. A line that is not listed in this system gives
// -1.
int32_t TrecVek4SystemLineInfoItem::GetPartIndex(int32_t ALineIndex) const {
    for (size_t i = 0; i < NonEmptyLineArray.size(); ++i)
        if (NonEmptyLineArray[i] == ALineIndex) return static_cast<int32_t>(i);
    return -1;
}

TKtRange TrecVek4SystemLineInfoItem::GetLineRangeFromPartRange(const TKtRange &APartRange) const {
    TKtRange R;
    if (APartRange.IsInvalidOrEmpty()) return R;
    const int32_t First = GetLineIndex(APartRange.StartIndex);
    const int32_t Last = GetLineIndex(APartRange.GetEndIndex());
    // A part range reaching outside the system names no lines rather than a range from -1.
    if (First < 0 || Last < 0) return R;
    R.Initialize2(First, Last);
    return R;
}

TrecVek4Meter TrecVek4SystemLineInfoItem::GetMeterForLastMeasure() const {
    // back() on an empty array is undefined, so a system without measures answers 0/0, the same
    // "no meter" value that GetNewMeterFromRealDV uses.
    if (MeasureMeterArray.empty()) return TrecVek4Meter::Create(0, 0);
    return MeasureMeterArray.back();
}

void TrecVek4AttachBufferItem::Initialize(int32_t AStartIndex) {
    // The item owns its symbol, so setting it up again destroys the previous one. Pointers taken
    // from Symbol earlier are dangling after this.
    Symbol.reset();
    SourceIndex = AStartIndex;
    SourceIndex2 = -1;
    AttachOffset = TGPPointF(0, 0);
}

void TrecVek4AttachBufferItem::Initialize2_Full(int32_t AStartIndex, int32_t AEndIndex) {
    Initialize(AStartIndex);
    // Set after Initialize, which puts SourceIndex2 back to -1 and would wipe the end index if it
    // ran second.
    SourceIndex2 = AEndIndex;
}

void TrecVek4AttachBufferItem::InitializeForArticulation(int32_t ASourceIndex,
                                                         TVek4Articulation AArticulation) {
    // Must run before the symbol is created, because Initialize resets Symbol and would destroy
    // the new articulation.
    Initialize(ASourceIndex);
    Symbol = std::make_unique<TVek4SymbolArticulation>(AArticulation,
                                                       DocOptions().GetArticulationScale(AArticulation));
    Symbol->UpdateColorAndStyleToDefault();
    Symbol->Update(false);
}

// ---------------------------------------------------------------------------------------------------
// Interactive spacing steps

float GetDelta_ForInlineChangeAction_AWCoef_FromPosX(TVek4InlineChangeAction_AWCoef AAction, float PosX) {
    // One scaled digit width is both the grid pitch and the large step. The small step is a fifth
    // of it.
    const float U = DocOptions_GetScaledDigitWidth();
    float Delta;
    switch (AAction) {
    case nicaAWCoef_SetToNextGrid:
        // The grid actions depend on PosX: the distance to the neighbouring grid position becomes
        // the change. The increase and decrease actions ignore PosX.
        Delta = Math_NextStepPos(PosX, U, 0.01f) - PosX;
        break;
    case nicaAWCoef_SetToPrevGrid:
        Delta = Math_PrevStepPos(PosX, U, 0.01f) - PosX;
        break;
    case nicaAWCoef_Increase_Small:
        Delta = U / 5;
        break;
    case nicaAWCoef_Increase_Large:
        Delta = U;
        break;
    case nicaAWCoef_Decrease_Small:
        Delta = -U / 5;
        break;
    case nicaAWCoef_Decrease_Large:
        Delta = -U;
        break;
    default:
        // Returns at once because Delta has no value on this path.
        return 0;
    }
    // Advance widths are kept as multiples of the digit width, so the distance is converted before
    // it is handed back.
    return WidthToDigitCoef(Delta);
}

// ---------------------------------------------------------------------------------------------------
// Spacing input

namespace {

// What one pass of the spacing over the row asks again and again, kept for the pass (the document's
// options and the styles do not change within it): the advance-width coefficient of each duration value
// and the digit width of each style.
class TSpacingPassMemo {
public:
    float AWCoefFromDV(float ADV) {
        // Values are compared by their bits, so a hit means exactly the same float and the
        // remembered coefficient equals a fresh one.
        const uint32_t Bits = std::bit_cast<uint32_t>(ADV);
        for (size_t i = 0; i < FDVCount; ++i)
            if (FDVBits[i] == Bits) return FDVCoef[i];
        const float Coef = Symbol_GetAWCoefFromDV(ADV);
        // Once the 16 slots are taken, further values are worked out on each request and nothing
        // is evicted. That costs time but leaves the result unchanged.
        if (FDVCount < FDVBits.size()) {
            FDVBits[FDVCount] = Bits;
            FDVCoef[FDVCount++] = Coef;
        }
        return Coef;
    }
    // float(S.DigitSize().width()).
    float DigitWidth(const TVek4Symbol &S) { return FWidths.DigitWidth(S); }

private:
    std::array<uint32_t, 16> FDVBits{};
    std::array<float, 16> FDVCoef{};
    // Number of slots in use. The search must stop here: an unused slot holds zero bits, which is
    // also the pattern of 0.0f, and would pass for a stored duration of 0.
    size_t FDVCount = 0;
    TVek4RowAWReader FWidths;
};

// InitializeFromSymbol with the digit width of Symbol_This given.
void InitializeSpacingInfo(TrecVek4HorzSpacingInfoForGetAW &I, const TVek4Symbol *Symbol_This,
                           const TVek4Symbol *Symbol_Next, float AThisDigitWidth);

// The document's spacing options the rules read, looked up once for a pass over many symbols.
struct TSpacingOptions {
    // Refers into the document's options and is not a copy, whereas bFullLinear is a copied flag.
    // Fetch a new TSpacingOptions after options change, or the two may disagree.
    const TrecVek4DocOptionsParam_HorzSpacing_MinGapCoef &Gap;
    bool bFullLinear;
    static TSpacingOptions Current() {
        const TrecVek4DocOptions &Options = DocOptions();
        return {Options.Param_HorzSpacing_Gap, Options.Param_HorzSpacing_AW.IsFullLinear()};
    }
};

// HorzSpacing_AutoGetAWCoef with the coefficient of the symbol's duration value given lazily.
template <class TAWCoef>
float AutoGetAWCoef(const TrecVek4HorzSpacingInfoForGetAW &Info, TAWCoef AAWCoef, const TSpacingOptions &AOptions);

} // namespace

void TrecVek4HorzSpacingInfoForGetAW::InitializeFromSymbol(const TVek4Symbol *Symbol_This,
                                                           const TVek4Symbol *Symbol_Next) {
    // Without a symbol the record keeps whatever it held before, so the caller must not expect
    // cleared fields.
    if (!Symbol_This) return;
    InitializeSpacingInfo(*this, Symbol_This, Symbol_Next, float(Symbol_This->DigitSize().width()));
}

namespace {
void InitializeSpacingInfo(TrecVek4HorzSpacingInfoForGetAW &I, const TVek4Symbol *Symbol_This,
                           const TVek4Symbol *Symbol_Next, float AThisDigitWidth) {
    I.ThisSymbol_Type = Symbol_This->SymbolType();
    I.ThisSymbol_Duration = Symbol_This->GetDuration();
    I.ThisSymbol_DV = Symbol_This->GetDV();
    I.ThisSymbol_RightWidth = Symbol_This->RightWidth();
    I.ThisSymbol_NoteStyleIndex = Symbol_This->GetNoteStyleIndex();
    // Passed in by the caller so that a pass over the row can supply the width from its memo
    // instead of asking the symbol again.
    I.ThisSymbol_DigitWidth = AThisDigitWidth;
    // Read from the symbol's calculated data, so the beat positions must be up to date before
    // spacing runs.
    I.ThisSymbol_bAtFullBeat_After = Symbol_This->CalcInfo.DV.bAtFullBeat_After;
    // Each kind of symbol has its one class: the kind tells the class without a dynamic_cast.
    const auto *Note = Symbol_This->IsNote() ? static_cast<const TVek4SymbolNote *>(Symbol_This) : nullptr;
    I.ThisSymbol_WithRightlineAndRightlineSpacingIsNotLocked =
        Note && Duration_GetRightLineCount(Note->GetDuration()) > 0 && !Note->LockRightlineSpacingCoef();
    // The fields for the next symbol are all reset here, so a record that is used again keeps no
    // trace of an earlier neighbour.
    if (!Symbol_Next) {
        I.NextSymbol_Type = sbstNone;
        I.NextSymbol_Duration = sdNone;
        I.NextSymbol_DV = 0;
        I.NextSymbol_LeftWidth = 0;
        I.NextSymbol_NoteStyleIndex.SetToDefault();
        I.NextSymbol_bWithLeftExtra = false;
        return;
    }
    I.NextSymbol_Type = Symbol_Next->SymbolType();
    I.NextSymbol_Duration = Symbol_Next->GetDuration();
    I.NextSymbol_DV = Symbol_Next->GetDV();
    I.NextSymbol_LeftWidth = Symbol_Next->LeftWidth();
    I.NextSymbol_NoteStyleIndex = Symbol_Next->GetNoteStyleIndex();
    const auto *NextNote =
        Symbol_Next->IsNote() ? static_cast<const TVek4SymbolNote *>(Symbol_Next) : nullptr;
    I.NextSymbol_bWithLeftExtra = NextNote && NextNote->WithLeftExtra();
}
} // namespace

float TrecVek4HorzSpacingInfoForGetAW::GetAWCoefForNoGap() const {
    // A symbol without width has no digit to measure in: it needs no room.
    if (ThisSymbol_DigitWidth <= 0) return 0;
    if (ThisSymbolIsLastSymbol()) return ThisSymbol_RightWidth / ThisSymbol_DigitWidth;
    // Room for the two symbols to just touch, in digit widths of this symbol even for the
    // neighbour's part. A right width of 12, a next left width of 8 and a digit width of 10 give
    // 2.0.
    return (ThisSymbol_RightWidth + NextSymbol_LeftWidth) / ThisSymbol_DigitWidth;
}

// The first of two equal values wins, as everywhere in the spacing rules.
static float SpacingMax(float X, float Y) {
    return X > Y ? X : Y;
}

float HorzSpacing_AutoGetAWCoef(const TrecVek4HorzSpacingInfoForGetAW &Info) {
    // The coefficient is passed as a function so that it is looked up just for notes. The row pass
    // uses the same rules but supplies a memo lookup instead.
    return AutoGetAWCoef(Info, [&Info] { return Symbol_GetAWCoefFromDV(Info.ThisSymbol_DV); },
                         TSpacingOptions::Current());
}

namespace {
template <class TAWCoef>
float AutoGetAWCoef(const TrecVek4HorzSpacingInfoForGetAW &Info, TAWCoef AAWCoef, const TSpacingOptions &AOptions) {
    // A return takes no room on the row, and an invalid record has nothing to measure.
    if (Info.IsInvalid() || Info.ThisSymbolIsReturn()) return 0;
    const TrecVek4DocOptionsParam_HorzSpacing_MinGapCoef &Gap = AOptions.Gap;
    const bool bFullLinear = AOptions.bFullLinear;
    const float D = Info.ThisSymbol_DigitWidth;
    const float g = Info.GetAWCoefForNoGap();
    // Only a note's spacing asks for its duration's coefficient.
    const float a = Info.ThisSymbolIsNote() ? AAWCoef() : 0.0f;
    // An accidental or grace notes in front of the next note already keep the two apart.
    const float LeftExtraFactor = Info.NextSymbol_bWithLeftExtra ? 0.6f : 1.0f;
    auto Reduced = [&](float AGap) { return AGap * LeftExtraFactor; };
    const bool bWithDashes = Duration_GetRightLineCount(Info.ThisSymbol_Duration) > 0;

    // With no neighbour there is no gap to add. A note still keeps at least the width its duration
    // asks for.
    if (Info.ThisSymbolIsLastSymbol()) return Info.ThisSymbolIsNote() ? SpacingMax(a, g) : g;

    if (Info.ThisSymbolIsNote()) {
        if (Info.NextSymbolIsNote()) {
            float r;
            // The test on D guards the division below. A note with locked dash spacing goes to the
            // other branch and is spaced like one without dashes.
            if (Info.ThisSymbol_WithRightlineAndRightlineSpacingIsNotLocked && D > 0) {
                // The note and each of its dashes take equal shares of the advance width.
                const int32_t n = Duration_GetRightLineCount(Info.ThisSymbol_Duration);
                const float W = Info.ThisSymbol_NoteStyleIndex.IsValid()
                                    ? Info.ThisSymbol_NoteStyleIndex.GetStylePtr()->GetRightLineWidth()
                                    : 0;
                // One share must hold the gap, half a dash and the next note's left side, and
                // there are n + 1 shares. With one dash, a gap of 0.5, D = 10, W = 6 and a left
                // width of 5, a share is 13 and q = 2 * 13 / 10 = 2.6.
                const float q =
                    float(n + 1) * (Reduced(Gap.Note_Note) * D + W / 2 + Info.NextSymbol_LeftWidth) / D;
                r = SpacingMax(g, q);
                // Outside full linear mode the duration coefficient is not a lower bound for a
                // note with unlocked dashes; its equal shares decide.
                if (bFullLinear) r = SpacingMax(r, a);
            } else {
                r = SpacingMax(g + Reduced(Gap.Note_Note), a);
            }
            // Full linear spacing follows duration, so the extra room at beat ends is skipped.
            if (bFullLinear) return r;
            // The beat gaps replace the basic gap when larger and are not added to it. With g =
            // 1.2, r = 1.4 and a full beat gap of 0.4, the result is 1.6.
            if (Info.bAtFullBeat())
                r = SpacingMax(g + Reduced(Gap.Note_Note_FullBeat), r);
            else if (!Info.NextIsWithUnderline())
                r = SpacingMax(g + Reduced(Gap.Note_Note_NonFullBeat_To4th), r);
            return r;
        }
        if (Info.NextSymbolIsBarline()) {
            const float t = g + Gap.Note_Barline;
            // Full linear mode leaves out the barline gap and just keeps the note from overlapping
            // the barline.
            if (bFullLinear) return SpacingMax(a, g);
            // A fixed gap ignores the duration, so short and long notes end at the same distance
            // from the barline. Notes with dashes are excepted because their dashes need the
            // duration's width.
            if (Gap.bNoteBarlineGapIsFixed && !bWithDashes) return t;
            return SpacingMax(a, t);
        }
        const float t = g + Gap.Note_Other;
        // Before an accompaniment marker the note keeps its duration width, which the marker step
        // in HorzSpacing_AutoSetAWCoef may later share out again.
        if (bWithDashes || Info.NextSymbol_Type == sbstAccompMarker) return SpacingMax(t, a);
        return t;
    }
    // The barline gap is used on both sides of a barline, but here it shrinks when the next note
    // has something in front of it.
    if (Info.ThisSymbol_Type == sbstBarline)
        return Info.NextSymbolIsNote() ? g + Reduced(Gap.Note_Barline) : g + Gap.Note_Other;
    return g + Gap.Note_Other;
}
} // namespace

// Sets the advance width of each unlocked symbol in row order. The array must hold no null
// pointers. A marker changes the symbol before it, which has to have its own width by then.
void HorzSpacing_AutoSetAWCoef(const std::vector<TVek4Symbol *> &ASymbols) {
    const TSpacingOptions Options = TSpacingOptions::Current();
    const TrecVek4DocOptionsParam_HorzSpacing_MinGapCoef &Gap = Options.Gap;
    TSpacingPassMemo Memo;
    const int32_t n = int32_t(ASymbols.size());
    for (int32_t i = 0; i < n; ++i) {
        // The rules read most of a symbol; on a long song none of it is in the cache.
        if (i + KtLookAhead::Spacing < n) {
            ASymbols[size_t(i + KtLookAhead::Spacing)]->PrefetchLayoutFields();
            ASymbols[size_t(i + KtLookAhead::Spacing)]->PrefetchStyleAndRecord();
        }
        TVek4Symbol *S = ASymbols[size_t(i)];
        TVek4Symbol *Prev = i > 0 ? ASymbols[size_t(i - 1)] : nullptr;
        TVek4Symbol *Next = i + 1 < n ? ASymbols[size_t(i + 1)] : nullptr;
        if (S->GetAWCoefIsLocked()) {
            // Written again so that a note's dash and dot spacing follow the locked value.
            S->SetAWCoef(S->GetAWCoef());
            // A locked marker also skips the adjustments below, so its neighbour before it keeps
            // the width it has.
            continue;
        }
        TrecVek4HorzSpacingInfoForGetAW Info;
        InitializeSpacingInfo(Info, S, Next, Memo.DigitWidth(*S));
        S->SetAWCoef(AutoGetAWCoef(Info, [&] { return Memo.AWCoefFromDV(Info.ThisSymbol_DV); }, Options));

        const auto *Marker =
            S->SymbolType() == sbstAccompMarker ? static_cast<const TVek4SymbolAccompMarker *>(S) : nullptr;
        if (!Marker) continue;
        // Applies to an end marker after an unlocked note of at most one quarter. A longer note
        // keeps its width.
        if (Marker->IsEnd() && Prev && Prev->IsNote() && !Prev->GetAWCoefIsLocked() &&
            Duration_ToDV(Prev->GetDuration()) <= 1.0f) {
            // The marker moves close to the note it ends; the pair keeps its total width.
            const float Sum = Prev->GetAWCoef() + S->GetAWCoef();
            const float PrevDigitWidth = float(Prev->DigitSize().width());
            const float PrevRight = PrevDigitWidth > 0 ? Prev->RightWidth() / PrevDigitWidth : 0;
            // The note shrinks or grows to its right side plus half a digit. This has to come
            // before the next line, which reads the new value back to find what is left for the
            // marker.
            Prev->SetAWCoef(PrevRight + 0.5f);
            // With 2.0 for the note, 1.0 for the marker and a right side of 0.5, the note gets 1.0
            // and the marker 2.0. The floor of 0.3 wins when too little is left, and the pair then
            // becomes wider than before.
            S->SetAWCoef(SpacingMax(Sum - Prev->GetAWCoef(), 0.3f));
        }
        // Compact mode takes a quarter digit from each side of the marker, after any sharing
        // above. The note before it is left alone if locked.
        if (Gap.bCompactAccompMarkerGapX) {
            // In place: the note's dash spacing keeps the width it was given above.
            if (Prev && !Prev->GetAWCoefIsLocked()) Prev->TVek4Symbol::SetAWCoef(Prev->GetAWCoef() - 0.25f);
            S->TVek4Symbol::SetAWCoef(S->GetAWCoef() - 0.25f);
            if (Next) {
                const float NextDigitWidth = float(Next->DigitSize().width());
                const float NextLeft = NextDigitWidth > 0 ? Next->LeftWidth() / NextDigitWidth : 0;
                // Restores enough width to clear the next symbol. If 0.7 was cut to 0.45 and the
                // next left side is 0.4, the marker returns to 0.7.
                S->TVek4Symbol::SetAWCoef(SpacingMax(S->GetAWCoef(), NextLeft + 0.3f));
            }
        }
    }
}

namespace {
// The union of two boxes of positive width and height, worked out here instead of in a library call: every
// syllable and mark hung on a note unites two boxes. The same steps and order as QRectF::united, so the
// result is the same to the bit.
TGPRectF UnitePositive(const TGPRectF &A, const TGPRectF &B) {
    const double left = A.x() < B.x() ? A.x() : B.x();
    // Taking the larger of the two far edges works because both sizes are positive.
    // AttachBounds_Merge filters out other boxes before it calls this.
    const double ar = A.x() + A.width(), br = B.x() + B.width();
    const double right = ar < br ? br : ar;
    const double top = A.y() < B.y() ? A.y() : B.y();
    const double ab = A.y() + A.height(), bb = B.y() + B.height();
    const double bottom = ab < bb ? bb : ab;
    return TGPRectF(left, top, right - left, bottom - top);
}
} // namespace

void AttachBounds_Merge(TGPRectF &ATo, const TGPRectF &AValue, bool bVertOnly) {
    // An empty box adds nothing. Without this test its position alone could stretch the union
    // towards it.
    if (AValue.width() <= 0 || AValue.height() <= 0) return;
    const bool bToHasArea = ATo.width() > 0 && ATo.height() > 0;
    TGPRectF V = AValue;
    // Lets a box claim height without width. If ATo spans x 0 to 20 and y 0 to 10, a value at y 10
    // to 18 gives x 0 to 20 and y 0 to 18. With no area to borrow a width from, a strip 0.01 wide
    // is used, since zero width would count as empty in the next merge.
    if (bVertOnly) {
        if (bToHasArea)
            V = TGPRectF(ATo.left(), AValue.top(), ATo.width(), AValue.height());
        else
            V = TGPRectF(AValue.center().x() - 0.005, AValue.top(), 0.01, AValue.height());
    }
    ATo = bToHasArea ? UnitePositive(ATo, V) : V;
}

TGPRectF AttachBounds_EndStrip(const TGPRectF &L, bool bAtRight) {
    // The strip stays inside the box, touching the chosen end.
    return TGPRectF(bAtRight ? L.right() - 0.1 : L.left(), L.top(), 0.1, L.height());
}

bool AttachItem_JoinHost(TVek4Symbol &AHost, TVek4Symbol &ASymbol, int32_t AAttachIndex,
                         const TrecVek4AttachBufferItem &AItem) {
    // The source data is written before the kind is checked, so it is set even when the function
    // returns false.
    ASymbol.CalcInfo.InfoWhenAsAttachSymbol.SourceIndex = AItem.SourceIndex;
    ASymbol.CalcInfo.InfoWhenAsAttachSymbol.SourceIndex2 = AItem.SourceIndex2;
    ASymbol.CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx = AItem.AttachOffset;
    // Both boxes are moved by the attachment offset first, so that they can be merged with the
    // host's other attachments.
    const TGPRectF B = ASymbol.BlackBox().translated(AItem.AttachOffset);
    const TGPRectF L = ASymbol.Bounds().translated(AItem.AttachOffset);
    TrecVek4CalcInfo_AttachmentsInfo &Info = AHost.CalcInfo.AttachmentsInfo_Write();
    auto Join = [&](TrecVek4CalcInfo_AttachmentsInfoItem &Group, const TGPRectF &ALayout, bool bVertOnly) {
        Group.AddAttachIndexToArray(AAttachIndex);
        AttachBounds_Merge(Group.Bounds.Black, B);
        // Just the layout box can be limited to height; the black box above takes the full extent.
        AttachBounds_Merge(Group.Bounds.Layout, ALayout, bVertOnly);
    };
    switch (ASymbol.SymbolType()) {
    case sbstLyric: {
        // A syllable that takes no width claims only height beside its note.
        Join(Info.Lyrics, L, !static_cast<const TVek4SymbolLyric &>(ASymbol).IsOcupy());
        return true;
    }
    case sbstArticulation:
        Join(Info.Articulations_Write(), L, false);
        return true;
    case sbstArc:
        // An arc can span many notes, so its layout claims a narrow strip at the host's end and
        // not its whole width. A second source before the first puts the host at the right end.
        // The value -1 also compares as smaller.
        Join(Info.Arcs_Write(), AttachBounds_EndStrip(L, AItem.SourceIndex2 < AItem.SourceIndex), false);
        return true;
    default:
        // Other kinds join no group, and the caller learns this from the result.
        return false;
    }
}

// Gives one note's share of a tuplet of n notes with u underlines, or 0 when either is out of
// range. The limit on u also keeps the shift below valid.
float Tuplet_GetNoteDV(int32_t n, int32_t u) {
    if (u < 0 || u > 4 || n <= 0) return 0;
    // The value shared out for u = 0, in quarter notes; each underline halves it.
    float Longest;
    if (n == 2 || n == 3)
        Longest = 2;
    else if (n >= 4 && n <= 7)
        Longest = 4;
    else if (n >= 8 && n <= 15)
        Longest = 8;
    else
        Longest = 16;
    // A triplet with one underline gives 2 / 2 / 3, about 0.333, so its three notes fill one
    // quarter. Five notes with two underlines give 4 / 4 / 5 = 0.2 each.
    return Longest / float(1 << u) / float(n);
}
