// Duration values of notes (tuplets included), beat positions within measures and songs, the page x
// of a beat and back, and the small searches the lyric and temporary-voice planners use.

#include "Vek4.Buffer.SimpleBuffer.h"

#include "MyUtils.LookAhead.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Symbol.Note.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {
// Beat positions are float sums of durations, so thirds from tuplets rarely add up exactly.
// Comparisons here allow a hundredth of a beat, which keeps a note that starts at 0.9999 on beat
// 1.
constexpr float BeatEps = 0.01f;

// Accepts null and gives null back for anything that isn't a note; the static_cast relies on the
// IsNote test made just before it.
const TVek4SymbolNote *AsNote(const TVek4Symbol *S) {
    return S && S->IsNote() ? static_cast<const TVek4SymbolNote *>(S) : nullptr;
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// Duration values

void TVek4SimpleBuffer::Basic_ModifyTupletDVWhenMeterFenMuIs8() {
    Row_StretchEighthMeterTuplets(*this, MeasureInfoArray);
}

void TVek4SimpleBuffer::Process_ModifyAtFullBeat() {
    Row_UpdateFullBeatFlags(*this);
}

void TVek4SimpleBuffer::CalcInfo_UpdateDVPosWithinSong_AllSong() {
    for (int32_t s = 0; s < SectionInfo_GetCount(); ++s)
        CalcInfo_UpdateDVPosWithinSong_FromSongIndex(s);
}

// Rebuilds DVPosWithinSong from the symbols' DV values, so those must be up to date first. A bad
// index or a song without notes returns early and leaves the stored positions as they were.
void TVek4SimpleBuffer::CalcInfo_UpdateDVPosWithinSong_FromSongIndex(int32_t ASongIndex) {
    if (ASongIndex < 0 || ASongIndex >= SectionInfo_GetCount()) return;
    const TrecVek4SectionInfoItem &Song = SectionInfoArray[size_t(ASongIndex)];
    if (Basic_FindFirstNote(Song.BasicIndexRange) < 0) return;
    if (!SectionInfo_SongIsMultiPart(ASongIndex)) {
        float s = 0;
        // Each symbol stores the sum before its own duration is added: durations 1, 0.5 and 2 get
        // the positions 0, 1 and 1.5.
        for (int32_t i = Song.BasicIndexRange.StartIndex; i <= Song.BasicIndexRange.GetEndIndex(); ++i) {
            TrecVek4CalcInfo_DV &DV = Basic_GetSymbol(i)->CalcInfo.DV;
            DV.DVPosWithinSong = s;
            s += DV.DV;
        }
        return;
    }
    // All parts of a system start together; a system lasts as long as its first part.
    float T = 0;
    const TKtRange &Systems = Song.SystemLineIndexRange;
    for (int32_t sys = Systems.StartIndex; sys <= Systems.GetEndIndex(); ++sys) {
        // A skipped system adds nothing to T, so the next one starts where this one would have.
        if (sys < 0 || sys >= int32_t(SystemLineInfoArray.size())) continue;
        const TrecVek4SystemLineInfoItem &System = SystemLineInfoArray[size_t(sys)];
        float FirstPartLength = 0;
        for (int32_t p = System.GetPartsCount() - 1; p >= 0; --p) {
            const TKtRange R = Line_GetBasicIndexRange(System.GetLineIndex(p));
            float r = 0;
            for (int32_t i = R.StartIndex; i <= R.GetEndIndex(); ++i) {
                TrecVek4CalcInfo_DV &DV = Basic_GetSymbol(i)->CalcInfo.DV;
                // T is the system's start and r the time passed within this part. With T = 8, a
                // first part of length 4 and a second of 3.5, both parts begin at 8 and the next
                // system begins at 12.
                DV.DVPosWithinSong = T + r;
                r += DV.DV;
            }
            if (p == 0) FirstPartLength = r;
        }
        T += FirstPartLength;
    }
}

// ---------------------------------------------------------------------------------------------------
// Beat positions

TVek4UCDV TVek4SimpleBuffer::GetUCDV(int32_t from) const {
    // A symbol outside any measure has no meter to ask, so the quarter-note unit is used.
    const int32_t m = GetMeasureIndexFromBasicIndex(from);
    return m < 0 ? dvgiuc4th : Measure_GetFinalMeter(m).GetUCDV();
}

float TVek4SimpleBuffer::GetBeatPos(int32_t ABasicIndex) const {
    // A missing symbol also gives 0, the same value as a symbol at the start of its measure;
    // callers that must tell them apart have to check the index.
    const TVek4Symbol *S = Basic_GetSymbol(ABasicIndex);
    return S ? S->CalcInfo.DV.DVSumWithinMeasure_Before : 0;
}

// Maps beat B, inside a span that starts at s and lasts d, to an offset within the width AW. The
// result is in the unit of AW, which GetPagePosXFromBeatPos multiplies by the digit width.
float TVek4SimpleBuffer::BeatPosToOffsetCoef(float G, float AW, float B, float d, float s) {
    if (Math_IsEqual(B, s, BeatEps) || d <= 0) return 0;
    const float n = Math_NextStepPos(s, G, BeatEps);
    // When the group boundary n falls within the span, part of the width is set aside as a gap at
    // n and the rest is shared evenly by time. With AW = 2, s = 0.5, d = 1 and n = 1, Gap is 0.5
    // and t is 1.5, so B = 1.25 gives 0.75 + 0.5 + 0.375 = 1.625. At B = s + d the result is the
    // full AW, with or without a gap.
    if (Math_IsLessOrEqual(n, s + d, BeatEps)) {
        const float Gap = std::max(0.15f * AW, 0.5f);
        const float t = (AW - Gap) / d;
        return B < n ? (B - s) * t : (n - s) * t + Gap + (B - n) * t;
    }
    return (B - s) * AW / d;
}

// Finds the note that a page x belongs to and the beat at that x. Use the outputs only when the
// result is true: AttachTo may already be set when a barline has no following note on this line.
bool TVek4SimpleBuffer::GetBeatPosWithinMeasureFromPosX(int32_t ALineIndex, int32_t &AttachTo, float &BeatPos,
                                                        float PosX) const {
    AttachTo = -1;
    BeatPos = 0;
    const TKtRange R = Line_GetBasicIndexRange_NoReturn(ALineIndex);
    if (R.IsInvalidOrEmpty()) return false;
    const int32_t F = Basic_FindFirstNote(R);
    const int32_t L = Basic_FindLastNote(R);
    if (F < 0 || L < 0) return false;
    const TVek4Symbol *First = Basic_GetSymbol(R.StartIndex);
    if (PosX < First->GetPos().x()) {
        AttachTo = F;
        return true;
    }
    const TVek4Symbol *Last = Basic_GetSymbol(R.GetEndIndex());
    // Only an x beyond a closing barline is refused. If the line ends in another symbol, the
    // search below still handles it.
    if (!Last || (Last->IsBarline() && PosX > Last->GetPos().x())) return false;
    // A place just after a barline counts as beat 0 of the next note, provided that note is still
    // on this line.
    auto FromBarline = [&](int32_t ABarline) {
        const int32_t Next = Basic_FindNextNote(ABarline);
        AttachTo = Next;
        BeatPos = 0;
        return Next >= 0 && Next <= R.GetEndIndex();
    };
    // Goes from right to left, so the first symbol starting at or before PosX is the nearest one
    // on its left. Starting at the last note means an x further right is measured from that note.
    for (int32_t i = L; i >= F; --i) {
        const TVek4Symbol *S = Basic_GetSymbol(i);
        if (S->GetPos().x() > PosX) continue;
        if (const TVek4SymbolNote *N = AsNote(S)) {
            AttachTo = i;
            BeatPos = N->CalcInfo.DV.DVSumWithinMeasure_Before +
                      N->GetDVOffsetFromPosOffset(PosX - float(N->GetPos().x()));
            return true;
        }
        if (S->IsBarline()) return FromBarline(i);
        // The hit is neither a note nor a barline, so the nearest one before it decides: a note
        // gives the beat at its end, a barline gives beat 0 of the note that follows.
        for (int32_t j = i - 1; j >= R.StartIndex; --j) {
            if (Basic_IsNote(j)) {
                AttachTo = j;
                BeatPos = Basic_GetSymbol(j)->CalcInfo.DV.DVSumWithinMeasure_After;
                return true;
            }
            if (Basic_IsBarline(j)) return FromBarline(j);
        }
        return false;
    }
    // PosX lies right of the line's first symbol but left of its first note, so it goes to that
    // note's start.
    AttachTo = F;
    BeatPos = 0;
    return true;
}

// The reverse direction: turns a beat within a measure into a page x. A negative beat, a bad
// measure index or a measure without notes gives 0.
float TVek4SimpleBuffer::GetPagePosXFromBeatPos(int32_t AMeasureIndex, float ABeatPos) const {
    if (ABeatPos < 0 || !Measure_CheckIndex(AMeasureIndex)) return 0;
    const TKtRange MR = Measure_GetBasicIndexRange(AMeasureIndex);
    const int32_t FirstNote = Basic_FindFirstNote(MR);
    const int32_t LastNote = Basic_FindLastNote(MR);
    if (FirstNote < 0) return 0;
    const float G = Measure_GetFinalMeter(AMeasureIndex).GetDurationForDVGroup();
    // A beat at or past the measure's end has no note sounding under it, so it maps to the right
    // edge of the last note.
    if (Math_IsGreaterOrEqual(ABeatPos, Measure_GetDVSum(AMeasureIndex), BeatEps)) {
        const TVek4Symbol *S = Basic_GetSymbol(LastNote);
        return float(S->GetPos().x()) + S->GetAW();
    }
    // Looks for the first note starting at or after the beat, then steps back one note if that
    // start is later. With notes at 0, 1 and 2.5, beat 2 first finds 2.5 and then settles on the
    // note at 1. A beat after the last start keeps the last note.
    int32_t Used = LastNote;
    for (int32_t i = FirstNote; i <= LastNote; ++i)
        if (Basic_IsNote(i) && Math_IsGreaterOrEqual(GetBeatPos(i), ABeatPos, BeatEps)) {
            Used = i;
            break;
        }
    if (Math_IsGreater(GetBeatPos(Used), ABeatPos, BeatEps)) {
        int32_t Prev = -1;
        for (int32_t i = Used - 1; i >= FirstNote; --i)
            if (Basic_IsNote(i)) {
                Prev = i;
                break;
            }
        Used = Prev >= 0 ? Prev : FirstNote;
    }
    const TVek4SymbolNote *N = AsNote(Basic_GetSymbol(Used));
    const float b = GetBeatPos(Used);
    const float x = float(N->GetPos().x());
    const float D = float(N->DigitSize().width());
    const int32_t Dashes = N->RightlineCount();
    if (Dashes <= 0) return x + D * BeatPosToOffsetCoef(G, N->GetAWCoef(), ABeatPos, N->GetDV(), b);
    // With dashes, the note is laid out in one-beat pieces, the digit first and then each dash,
    // and every piece has its own width. The beat is therefore placed within its piece instead of
    // across the whole note.
    const TRightLineSpacingCoefArray &Coefs = N->GetRightLineSpacingCoefArray();
    auto Coef = [&](int32_t k) { return k < int32_t(std::size(Coefs)) ? float(Coefs[size_t(k)]) : 0.0f; };
    const float k = ABeatPos - b;
    if (Math_IsLess(k, 1, BeatEps)) return x + D * BeatPosToOffsetCoef(G, Coef(0), ABeatPos, 1, b);
    if (Math_IsLess(k, 2, BeatEps)) {
        // A dash with another after it uses its own spacing; the last dash takes whatever width of
        // the note remains to its right. For k = 1.5 the x starts at the first dash and goes on by
        // half a beat within that width.
        const float w1 = Dashes > 1 ? Coef(1) : N->GetAWCoef() - N->GetRighlineOffsetCoefX(0);
        return x + N->GetRighlineOffsetX(0) + D * BeatPosToOffsetCoef(G, w1, ABeatPos, 1, b + 1);
    }
    if (Math_IsLess(k, 3, BeatEps)) {
        const float w2 = Dashes > 2 ? Coef(2) : N->GetAWCoef() - N->GetRighlineOffsetCoefX(1);
        return x + N->GetRighlineOffsetX(1) + D * BeatPosToOffsetCoef(G, w2, ABeatPos, 1, b + 2);
    }
    const float w3 = N->GetAWCoef() - N->GetRighlineOffsetCoefX(2);
    return x + N->GetRighlineOffsetX(2) + D * BeatPosToOffsetCoef(G, w3, ABeatPos, 1, b + 3);
}

// ---------------------------------------------------------------------------------------------------
// Searches

int32_t TVek4SimpleBuffer::FindFullBeatNote_ForAttachBranchPreview(int32_t from, int32_t &NoteOffset_FullBeat,
                                                                   int32_t &InitBeatPos_8thCount_FullBeat,
                                                                   TrecVek4Meter &InitMeter_FullBeat) const {
    // Starts at -1 because the walk back counts the starting note too: if that note is itself on a
    // full beat the offset is 0, and if the full beat is two notes earlier it is 2.
    NoteOffset_FullBeat = -1;
    if (!Basic_CheckIndex(from)) return -1;
    // From a non-note only the offset is set; the beat position and the meter keep the caller's
    // values.
    if (!Basic_IsNote(from)) {
        NoteOffset_FullBeat = 0;
        return Basic_FindNextNote(from);
    }
    for (int32_t i = from; i >= 0; --i) {
        if (!Basic_IsNote(i)) continue;
        ++NoteOffset_FullBeat;
        const TrecVek4CalcInfo_DV &DV = Basic_GetSymbol(i)->CalcInfo.DV;
        if (!DV.bAtFullBeat_Before) continue;
        // Halves go to the even count.
        InitBeatPos_8thCount_FullBeat = int32_t(std::nearbyint(DV.DVSumWithinMeasure_Before * 2));
        InitMeter_FullBeat = GetFinalMeterFromBasicIndex(i, false);
        return i;
    }
    return -1;
}

namespace {
// From Line_from towards the range's end (or start with bPrev): the first line passing ATest.
template <class TTest>
int32_t FindLineInRange(int32_t Line_from, const TKtRange &ALineRange, bool bPrev, int32_t ALineCount,
                        TTest ATest) {
    // The whole range must lie within the existing lines and contain the starting line, otherwise
    // nothing is searched.
    if (ALineRange.IsInvalidOrEmpty() || ALineRange.GetEndIndex() >= ALineCount ||
        !ALineRange.Include(Line_from))
        return -1;
    const int32_t Step = bPrev ? -1 : 1;
    // The starting line is tested first. For the range 3 to 6, starting at 5 with bPrev, the order
    // is 5, 4, 3.
    for (int32_t l = Line_from; ALineRange.Include(l); l += Step)
        if (ATest(l)) return l;
    return -1;
}
} // namespace

int32_t TVek4SimpleBuffer::FindLineWithNote(int32_t Line_from, const TKtRange &ALineRange, bool bPrev) const {
    return FindLineInRange(Line_from, ALineRange, bPrev, Line_GetCount(),
                           [&](int32_t l) { return Line_HasNote(l); });
}

int32_t TVek4SimpleBuffer::FindNoEmptyLine(int32_t Line_from, const TKtRange &ALineRange, bool bPrev) const {
    return FindLineInRange(Line_from, ALineRange, bPrev, Line_GetCount(),
                           [&](int32_t l) { return !Line_IsEmpty(l); });
}

// Follows arcs joined end to end and returns the last end, or -1 if none starts at this note. Arcs
// 4 to 6 and 6 to 9 give 9 from note 4, while an arc starting at 5 is not followed. Arcs with a
// tuplet don't count.
int32_t TVek4SimpleBuffer::_SkipArcs(int32_t from) const {
    if (!Basic_IsNote(from)) return -1;
    int32_t Result = -1;
    int32_t At = from;
    for (;;) {
        int32_t FurthestEnd = -1;
        // The arcs starting here, by the arcs' start order: a syllable's search stays short on a long song.
        for (const int32_t k : ArcInfoArray_GetArcArray_StartsFrom(At))
            if (const TrecVek4ArcInfoItem &Arc = ArcInfoArray[size_t(k)]; !Arc.WithTuplet())
                FurthestEnd = std::max(FurthestEnd, Arc.BasicIndexRange.GetEndIndex());
        // An arc always ends after it starts, so the walk moves forward and ends.
        if (FurthestEnd <= At) return Result;
        Result = FurthestEnd;
        At = FurthestEnd;
    }
}

// Looks only at the next note: the result is the accompaniment's end if one begins right there,
// otherwise -1.
int32_t TVek4SimpleBuffer::_SkipAccomp(int32_t from) const {
    const int32_t Next = Basic_FindNextNote(from + 1);
    int32_t AccompEnd = -1;
    return Basic_IsAccompStart(Next, AccompEnd) ? AccompEnd : -1;
}

// Returns the last of the rests that directly follow, or -1 if the next note is not a rest.
int32_t TVek4SimpleBuffer::_SkipRest(int32_t from) const {
    int32_t LastRest = -1;
    for (int32_t i = Basic_FindNextNote(from + 1); i >= 0; i = Basic_FindNextNote(i + 1)) {
        if (!Basic_IsNote_Rest(i)) break;
        LastRest = i;
        bool bArcStarts = false;
        for (const int32_t k : ArcInfoArray_GetArcArray_StartsFrom(i))
            if (!ArcInfoArray[size_t(k)].WithTuplet()) bArcStarts = true;
        int32_t AccompEnd = -1;
        // Stops on this rest even if more follow, because an arc starts here or an accompaniment
        // comes next; _SkipArcs or _SkipAccomp can go on from this index.
        if (bArcStarts || Basic_IsAccompStart(Basic_FindNextNote(i + 1), AccompEnd)) break;
    }
    return LastRest == from ? -1 : LastRest;
}

// The centre decides, so a symbol hanging over the edge by less than half still counts as on the
// page, as does one centred exactly on the border.
bool TVek4SimpleBuffer::_SymbolIsOutOfPage(const TGPRectF &rectSymbol) {
    const auto &Paper = DocOptions().Param_Paper;
    const QPointF C = rectSymbol.center();
    return C.x() < 0 || C.y() < 0 || C.x() > Paper.Width || C.y() > Paper.Height;
}
