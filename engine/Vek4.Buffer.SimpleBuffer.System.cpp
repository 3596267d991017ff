// Multi-part systems: the groups of lines a brace at the start of their first line joins, one part per
// non-empty line, with their system measures and the meter each is played in; the queries between lines,
// measures, system measures and parts; and the geometry of braces on the laid-out pages.

#include "Vek4.Buffer.SimpleBuffer.h"

#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Symbol.AttachBrace.h"

#include <algorithm>

namespace {
// An automatically placed brace is never shorter than this, in mm.
constexpr float BraceMinLength = 5.0f;
// An automatically placed brace stands this many main digit widths left of the widest line start.
constexpr float BraceGapCoefX = 1.7f;

// The meter 0/0 stands for "no meter known": measures on no system keep it, and a first system
// that does not open a song starts from it.
const TrecVek4Meter MeterInvalid = TrecVek4Meter::Create(0, 0);

// Builds a range from two looked-up ends, where -1 means not found. A missing or reversed end
// gives the invalid range, so callers can pass lookup results on unchecked: (3, 5) covers three
// items, (3, -1) and (5, 3) none.
TKtRange RangeOfEnds(int32_t AFirst, int32_t ALast) {
    return AFirst >= 0 && ALast >= AFirst ? TKtRange::Create2(AFirst, ALast) : TKtRange::Invalid();
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// Build steps

void TVek4SimpleBuffer::Process_System() {
    // The order is fixed: the line info is built from the line ranges, and the measure meters are
    // copied out of the line info.
    System_GetLineRangeArray();
    System_GetLineInfoArray();
    System_GetMeasureInfoArray_Meter();
}

void TVek4SimpleBuffer::System_GetLineRangeArray() {
    SystemLineRangeArray.clear();
    auto AddSinglePartSystems = [this](int32_t AFrom, int32_t ATo) {
        for (int32_t l = AFrom; l <= ATo; ++l)
            if (!Line_IsEmpty(l)) SystemLineRangeArray.push_back(TKtRange::Create(l, 1));
    };
    int32_t From = 0;
    while (From < Line_GetCount()) {
        int32_t Brace = -1;
        TKtRange Lines;
        System_FindSystem(From, Brace, Lines);
        // No further brace: the lines from here on become single-part systems after the loop.
        if (Brace < 0) break;
        AddSinglePartSystems(From, Lines.StartIndex - 1);
        SystemLineRangeArray.push_back(Lines);
        // A brace system never ends before the line it starts at, so the search always moves on.
        From = Lines.GetEndIndex() + 1;
    }
    AddSinglePartSystems(From, Line_GetCount() - 1);
}

// Fills one item per range of SystemLineRangeArray, in the same order, so both arrays share the
// system index. System measures are numbered on from system to system: with longest parts of 4 and
// 3 measures the ranges are 0-3 and 4-6.
void TVek4SimpleBuffer::System_GetLineInfoArray() {
    SystemLineInfoArray.clear();
    SystemLineInfoArray.reserve(SystemLineRangeArray.size());
    int32_t SystemMeasureCounter = 0;
    for (const TKtRange &Lines : SystemLineRangeArray) {
        TrecVek4SystemLineInfoItem S;
        S.LineIndexRange = Lines;
        // A system that a brace defines starts at the brace's line, so the brace is found there again.
        int32_t End = -1;
        TVek4AttachBraceStyle Style = absZhiKuoHao;
        // For a single-part system this gives -1, because such lines were found to start no brace.
        S.AttachIndex_Brace = System_FindBrace(Lines.StartIndex, End, Style);
        S.NonEmptyLineArray = GetNonEmptyLineArrayFromLineIndexRange(Lines);
        for (int32_t l : S.NonEmptyLineArray) {
            const int32_t Count = Line_GetMeasureCount(l);
            S.MaxMeasureCount_Line = std::max(S.MaxMeasureCount_Line, Count);
            // 0 stands for "not set yet", and parts without measures are passed over, so the
            // minimum is 0 only if no part has a measure.
            if (Count > 0 && (S.MinMeasureCount_Line == 0 || Count < S.MinMeasureCount_Line))
                S.MinMeasureCount_Line = Count;
        }
        // The longest part sets the number of system measures: parts of 4 and 6 measures make a
        // system of 6.
        S.MeasureIndexRange_System = TKtRange::Create(SystemMeasureCounter, S.MaxMeasureCount_Line);
        SystemMeasureCounter += S.MaxMeasureCount_Line;
        S.MeasureIndexRange_Normal = GetMeasureRangeFromLineIndexRange(Lines);
        if (!S.NonEmptyLineArray.empty()) {
            const int32_t FirstPart = S.NonEmptyLineArray.front();
            TrecVek4Meter Meter;
            // A system that opens a song starts from the meter of that song's title block; any
            // other carries on the meter in force at the end of the system before it.
            if (SectionInfo_Line_IsFirstNonEmptyLineOfSong(FirstPart))
                Meter = SectionInfo_Get_InitMeterAndKeyAndTempo_FromTitleBlock(
                            SectionInfo_IndexOf_FromLineIndex(FirstPart))
                            .Meter;
            else
                Meter = SystemLineInfoArray.empty() ? MeterInvalid
                                                    : SystemLineInfoArray.back().GetMeterForLastMeasure();
            Meter.Check();
            // The first part's meters rule the system; measures only other parts have repeat its last.
            const TKtRange Measures = Line_GetMeasureRange(FirstPart);
            S.MeasureMeterArray.reserve(size_t(std::max(0, S.MaxMeasureCount_Line)));
            for (int32_t k = 0; k < S.MaxMeasureCount_Line; ++k) {
                // Meter is both input and result, so a change found in one measure stays in force
                // for those after it. If the first part has 2 measures and the system 3, the third
                // system measure takes the meter of the second.
                if (k < Measures.Length)
                    Meter = GetMeterFromMeasureIndex_ByScan(Meter, Measures.StartIndex + k);
                S.MeasureMeterArray.push_back(Meter);
            }
        }
        // Appended only now, so that back() above still meant the preceding system while this one
        // was being filled.
        SystemLineInfoArray.push_back(std::move(S));
    }
}

// Spreads the meters of each system over the measures of all its parts, so that measures sounding
// together carry the same system meter, whatever their own line says.
void TVek4SimpleBuffer::System_GetMeasureInfoArray_Meter() {
    const TVek4Meters TitleMeters = GetMetersFromTitleBlock();
    // Every measure is reset first: one that the loops below don't reach keeps 0/0 rather than a
    // value from an earlier build.
    for (TrecVek4MeasureInfoItem &M : MeasureInfoArray) {
        M.Meter_System = MeterInvalid;
        M.Meters_System = TitleMeters;
    }
    // Every measure lies on one part of one system; its position in its line is its system measure's
    // position in the system.
    for (const TrecVek4SystemLineInfoItem &S : SystemLineInfoArray)
        for (int32_t Line : S.NonEmptyLineArray) {
            const TKtRange Measures = Line_GetMeasureRange(Line);
            for (int32_t k = 0; k < Measures.Length && k < int32_t(S.MeasureMeterArray.size()); ++k)
                MeasureInfoArray[size_t(Measures.StartIndex + k)].Meter_System =
                    S.MeasureMeterArray[size_t(k)];
        }
}

// Translates the line and measure ranges of each song into system terms. It reads the finished
// system arrays, so it has to run after Process_System.
void TVek4SimpleBuffer::SectionInfo_Update_SystemRange() {
    for (TrecVek4SectionInfoItem &Song : SectionInfoArray) {
        Song.SystemLineIndexRange = System_GetSystemLineRangeFromLineIndexRange(Song.LineIndexRange);
        // The song's last measure lies in its last part, which may be shorter than another part of its
        // last system: the song reaches to that system's last system measure all the same.
        TKtRange R = System_GetSystemMesaureRangeFromMeasureRange(Song.MeasureIndexRange);
        const TKtRange Last = System_GetSystemMeasureRangeFromSystemLineIndex(
            System_GetSystemLineIndexFromMeasureIndex(Song.MeasureIndexRange.GetEndIndex()));
        // If the last part ends at system measure 12 while its system runs to 14, the song's range
        // is stretched to 14. The end is only ever moved forward.
        if (R.IsNonEmpty() && Last.IsNonEmpty()) R.SetEndIndex(std::max(R.GetEndIndex(), Last.GetEndIndex()));
        Song.SystemMeasureIndexRange = R;
    }
}

TKtRange TVek4SimpleBuffer::Song_GetPartCountRange(int32_t ASongIndex) const {
    return System_GetPartCountRange_FromSystemLineRange(SectionInfo_Get_SystemLineIndexRange(ASongIndex));
}

// ---------------------------------------------------------------------------------------------------
// Systems and parts

bool TVek4SimpleBuffer::System_CheckSystemLineRange(const TKtRange &R) const {
    return R.IsNonEmpty() && System_CheckLineIndex(R.GetEndIndex());
}

// Common bounds check for the accessors below, which turn null into -1, 0 or an invalid range. The
// pointer leads into SystemLineInfoArray and must not be kept across a rebuild of that array.
const TrecVek4SystemLineInfoItem *TVek4SimpleBuffer::System_GetLineInfoPtr(int32_t S) const {
    return System_CheckLineIndex(S) ? &SystemLineInfoArray[size_t(S)] : nullptr;
}

TKtRange TVek4SimpleBuffer::System_GetLineIndexRange(int32_t S) const {
    const TrecVek4SystemLineInfoItem *Item = System_GetLineInfoPtr(S);
    return Item ? Item->LineIndexRange : TKtRange::Invalid();
}

int32_t TVek4SimpleBuffer::System_GetLineIndex(int32_t S, int32_t P) const {
    const TrecVek4SystemLineInfoItem *Item = System_GetLineInfoPtr(S);
    return Item ? Item->GetLineIndex(P) : -1;
}

TKtRange TVek4SimpleBuffer::System_GetBasicIndexRange(int32_t S, int32_t P) const {
    return Line_GetBasicIndexRange(System_GetLineIndex(S, P));
}

int32_t TVek4SimpleBuffer::System_GetFirstPartMeasureCount(int32_t S) const {
    return Line_GetMeasureCount(System_GetLineIndex(S, 0));
}

int32_t TVek4SimpleBuffer::System_GetMaxMeasureCount(int32_t S) const {
    const TrecVek4SystemLineInfoItem *Item = System_GetLineInfoPtr(S);
    return Item ? Item->MaxMeasureCount_Line : 0;
}

int32_t TVek4SimpleBuffer::System_GetPartsCount_FromSystemLineIndex(int32_t S) const {
    const TrecVek4SystemLineInfoItem *Item = System_GetLineInfoPtr(S);
    return Item ? Item->GetPartsCount() : 0;
}

int32_t TVek4SimpleBuffer::System_GetPartsCount_FromSystemMeasureIndex(int32_t ASystemMeasureIndex) const {
    return System_GetPartsCount_FromSystemLineIndex(
        System_GetSystemLineIndexFromSystemMeasureIndex(ASystemMeasureIndex));
}

// The range of part counts carries the largest count as its end index; an invalid system range
// yields 0.
int32_t TVek4SimpleBuffer::System_GetMaxPartsCount_FromSystemLineRange(const TKtRange &R) const {
    const TKtRange Counts = System_GetPartCountRange_FromSystemLineRange(R);
    return Counts.IsValid() ? Counts.GetEndIndex() : 0;
}

// Uses a range as a pair of numbers, the smallest part count as start and the largest as end.
// Systems with 1, 3 and 2 parts give 1 to 3; the length of that range has no meaning of its own.
TKtRange TVek4SimpleBuffer::System_GetPartCountRange_FromSystemLineRange(const TKtRange &R) const {
    if (!System_CheckSystemLineRange(R)) return TKtRange::Invalid();
    // Starting values that the first system replaces; the check above makes sure there is at least
    // one.
    int32_t Smallest = 999, Largest = 0;
    for (int32_t s = R.StartIndex; s <= R.GetEndIndex(); ++s) {
        const int32_t Parts = System_GetPartsCount_FromSystemLineIndex(s);
        Smallest = std::min(Smallest, Parts);
        Largest = std::max(Largest, Parts);
    }
    return TKtRange::Create2(Smallest, Largest);
}

bool TVek4SimpleBuffer::System_IsMultiParts_FromBasicIndex(int32_t ABasicIndex) const {
    return System_IsMultiParts_FromLineIndex(GetLineIndexFromBasicIndex(ABasicIndex));
}

bool TVek4SimpleBuffer::System_IsMultiPart_FromSystemLineRange(const TKtRange &R) const {
    return System_GetMaxPartsCount_FromSystemLineRange(R) > 1;
}

// Not the opposite of the multi-part test: an invalid range has a largest count of 0, and both
// tests are then false.
bool TVek4SimpleBuffer::System_IsSinglePart_FromSystemLineRange(const TKtRange &R) const {
    return System_GetMaxPartsCount_FromSystemLineRange(R) == 1;
}

int32_t TVek4SimpleBuffer::System_GetSystemLineIndexFromMeasureIndex(int32_t AMeasureIndex) const {
    return GetSystemLineIndexFromLineIndex(GetLineIndexFromMeasureIndex(AMeasureIndex));
}

int32_t
TVek4SimpleBuffer::System_GetSystemLineIndexFromSystemMeasureIndex(int32_t ASystemMeasureIndex) const {
    if (ASystemMeasureIndex < 0) return -1;
    for (int32_t s = 0; s < GetSystemLineCount(); ++s) {
        // Systems without measures own an empty range and are passed over, so a system measure is
        // matched only to a system that really holds it.
        const TKtRange &R = SystemLineInfoArray[size_t(s)].MeasureIndexRange_System;
        if (R.IsNonEmpty() && R.Include(ASystemMeasureIndex)) return s;
    }
    return -1;
}

int32_t TVek4SimpleBuffer::System_GetSystemLineIndexFromBrace(int32_t ABrace) const {
    // This guard is needed: single-part systems store -1 as their brace, so a search for -1 would
    // return the first of them.
    if (ABrace < 0) return -1;
    for (int32_t s = 0; s < GetSystemLineCount(); ++s)
        if (SystemLineInfoArray[size_t(s)].AttachIndex_Brace == ABrace) return s;
    return -1;
}

TKtRange TVek4SimpleBuffer::System_GetSystemLineRangeFromLineIndexRange(const TKtRange &R) const {
    if (!Line_CheckIndex(R)) return TKtRange::Invalid();
    int32_t First = -1, Last = -1;
    for (int32_t l = R.StartIndex; l <= R.GetEndIndex() && First < 0; ++l)
        First = GetSystemLineIndexFromLineIndex(l);
    for (int32_t l = R.GetEndIndex(); l >= R.StartIndex && Last < 0; --l)
        Last = GetSystemLineIndexFromLineIndex(l);
    return RangeOfEnds(First, Last);
}

TKtRange TVek4SimpleBuffer::System_GetSystemLineRangeFromSystemMeasureRange(const TKtRange &R) const {
    if (R.IsInvalidOrEmpty()) return TKtRange::Invalid();
    return RangeOfEnds(System_GetSystemLineIndexFromSystemMeasureIndex(R.StartIndex),
                       System_GetSystemLineIndexFromSystemMeasureIndex(R.GetEndIndex()));
}

TKtRange TVek4SimpleBuffer::System_GetSystemMeasureRangeFromSystemLineIndex(int32_t S) const {
    const TrecVek4SystemLineInfoItem *Item = System_GetLineInfoPtr(S);
    return Item ? Item->MeasureIndexRange_System : TKtRange::Invalid();
}

// Gives the system of a line and the line's part number in it. The return value depends on the
// system alone; without one, both outputs are -1.
bool TVek4SimpleBuffer::System_GetLineInfoFromLineIndex(int32_t ALineIndex, int32_t &LineIndexOfAllSystem,
                                                        int32_t &LineIndexOfThisSystem) const {
    LineIndexOfAllSystem = GetSystemLineIndexFromLineIndex(ALineIndex);
    LineIndexOfThisSystem = LineIndexOfAllSystem < 0
                                ? -1
                                : SystemLineInfoArray[size_t(LineIndexOfAllSystem)].GetPartIndex(ALineIndex);
    return LineIndexOfAllSystem >= 0;
}

// Places a measure in its system by its position in its own line. If the line starts at measure 20
// and its system at system measure 12, measure 22 has position 2 and system measure 14.
bool TVek4SimpleBuffer::System_GetSystemInfoFromMeasureIndex(int32_t AMeasureIndex, int32_t &ASystemLineIndex,
                                                             int32_t &APartIndex,
                                                             int32_t &SystemMeasureIndex_All,
                                                             int32_t &SystemMeasureIndex_WithinSystem) const {
    ASystemLineIndex = APartIndex = SystemMeasureIndex_All = SystemMeasureIndex_WithinSystem = -1;
    const int32_t Line = GetLineIndexFromMeasureIndex(AMeasureIndex);
    if (!System_GetLineInfoFromLineIndex(Line, ASystemLineIndex, APartIndex)) return false;
    const TKtRange &SystemMeasures = SystemLineInfoArray[size_t(ASystemLineIndex)].MeasureIndexRange_System;
    // On this exit the system and part are already filled in, while the two measure outputs are
    // still -1; callers should go by the return value.
    if (SystemMeasures.IsInvalidOrEmpty()) return false;
    SystemMeasureIndex_WithinSystem = AMeasureIndex - Line_GetMeasureRange(Line).StartIndex;
    SystemMeasureIndex_All = SystemMeasures.StartIndex + SystemMeasureIndex_WithinSystem;
    return true;
}

int32_t TVek4SimpleBuffer::System_GetSystemMeasureIndexFromBasicIndex(int32_t ABasicIndex) const {
    return System_GetSystemMeasureIndexFromMeasureIndex(GetMeasureIndexFromBasicIndex(ABasicIndex));
}

bool TVek4SimpleBuffer::System_GetMeasureInfoFromMeasureIndex(int32_t AMeasureIndex,
                                                              int32_t &MeasureIndexOfAllSystem,
                                                              TrecVek4Meter &Meter,
                                                              int32_t &MeasureIndexOfThisSystem) const {
    Meter = MeterInvalid;
    int32_t System = -1, Part = -1;
    if (!System_GetSystemInfoFromMeasureIndex(AMeasureIndex, System, Part, MeasureIndexOfAllSystem,
                                              MeasureIndexOfThisSystem))
        return false;
    const std::vector<TrecVek4Meter> &Meters = SystemLineInfoArray[size_t(System)].MeasureMeterArray;
    // The meter stays 0/0 if none is recorded for this position, and the call still succeeds,
    // since the measure itself was found.
    if (MeasureIndexOfThisSystem < int32_t(Meters.size())) Meter = Meters[size_t(MeasureIndexOfThisSystem)];
    return true;
}

// The way back from system, part and position to a measure. Parts may be shorter than their
// system, so a position the part doesn't reach gives -1: in a part of 3 measures, positions 0 to 2
// exist and 3 does not.
int32_t
TVek4SimpleBuffer::System_GetMeasureIndexFromSystemInfo(int32_t S, int32_t P,
                                                        int32_t SystemMeasureIndex_WithinSystem) const {
    const TKtRange Measures = Line_GetMeasureRange(System_GetLineIndex(S, P));
    if (Measures.IsInvalidOrEmpty() || SystemMeasureIndex_WithinSystem < 0 ||
        SystemMeasureIndex_WithinSystem >= Measures.Length)
        return -1;
    return Measures.StartIndex + SystemMeasureIndex_WithinSystem;
}

// Both ends must exist in part P. If the part is too short for either one, the whole range is
// invalid and is not cut down to what the part has.
TKtRange
TVek4SimpleBuffer::System_GetMeasureIndexRangeFromSystemMeasureIndexRangeAndPartIndex(const TKtRange &R,
                                                                                      int32_t P) const {
    if (R.IsInvalidOrEmpty()) return TKtRange::Invalid();
    return RangeOfEnds(System_GetMeasureIndexFromSystemMeasureIndex(R.StartIndex, P),
                       System_GetMeasureIndexFromSystemMeasureIndex(R.GetEndIndex(), P));
}

TKtRange
TVek4SimpleBuffer::System_GetMeasureRangeFromSystemMeasureRange_ForSinglePart(const TKtRange &R) const {
    return System_GetMeasureIndexRangeFromSystemMeasureIndexRangeAndPartIndex(R, 0);
}

// Goes from the first system measure on part 0 to the last one on the bottom part of its system.
// Measures are numbered line by line, so the result can hold more than R: with parts at 10-13 and
// 14-17, the first two system measures give 10 to 15, which takes in 12 and 13 too.
TKtRange
TVek4SimpleBuffer::System_GetMeasureRangeFromSystemMeasureRange_ForMultiPart(const TKtRange &R) const {
    if (R.IsInvalidOrEmpty()) return TKtRange::Invalid();
    const int32_t LastPart = System_GetPartsCount_FromSystemMeasureIndex(R.GetEndIndex()) - 1;
    return RangeOfEnds(System_GetMeasureIndexFromSystemMeasureIndex(R.StartIndex, 0),
                       System_GetMeasureIndexFromSystemMeasureIndex(R.GetEndIndex(), LastPart));
}

// Only the two ends are translated. A range that runs on into the next part can come out reversed
// and thus invalid: with parts at 10-13 and 14-17, the range 13 to 14 has positions 3 and 0.
TKtRange TVek4SimpleBuffer::System_GetSystemMesaureRangeFromMeasureRange(const TKtRange &R) const {
    if (R.IsInvalidOrEmpty()) return TKtRange::Invalid();
    return RangeOfEnds(System_GetSystemMeasureIndexFromMeasureIndex(R.StartIndex),
                       System_GetSystemMeasureIndexFromMeasureIndex(R.GetEndIndex()));
}

// Collects the measures that stand at one position in all parts, top part first. Parts too short
// to have it are left out, so an index into the result is not necessarily a part number.
std::vector<int32_t>
TVek4SimpleBuffer::System_GetMeasureArray(int32_t S, int32_t SystemMeasureIndex_WithinSystem) const {
    std::vector<int32_t> Result;
    for (int32_t p = 0; p < System_GetPartsCount_FromSystemLineIndex(S); ++p)
        if (const int32_t m = System_GetMeasureIndexFromSystemInfo(S, p, SystemMeasureIndex_WithinSystem);
            m >= 0)
            Result.push_back(m);
    return Result;
}

std::vector<int32_t>
TVek4SimpleBuffer::System_GetMeasureArray_FromSystemMeasure(int32_t SystemMeasureIndex_All) const {
    std::vector<int32_t> Result;
    for (int32_t p = 0;; ++p) {
        const int32_t m = System_GetMeasureIndexFromSystemMeasureIndex(SystemMeasureIndex_All, p);
        if (m < 0) break;
        Result.push_back(m);
    }
    return Result;
}

// Judged by the measure of part 0 alone.
bool TVek4SimpleBuffer::SystemMeasure_IsAtLineStart(int32_t ASystemMeasure) const {
    return Measure_IsAtLineStart(System_GetMeasureIndexFromSystemMeasureIndex(ASystemMeasure, 0));
}

bool TVek4SimpleBuffer::SystemMeasure_IsAtLineEnd(int32_t ASystemMeasure) const {
    return Measure_IsAtLineEnd(System_GetMeasureIndexFromSystemMeasureIndex(ASystemMeasure, 0));
}

// ---------------------------------------------------------------------------------------------------
// Braces to lines

void TVek4SimpleBuffer::System_GetBraceInfo(int32_t ABrace, int32_t &LineIndex_BraceStart,
                                            TVek4AttachBraceStyle &BraceStyle,
                                            int32_t &LineIndex_BraceEnd) const {
    // These values remain when the attachment is not a brace or its page has no lines; callers
    // tell failure by the line indices of -1.
    LineIndex_BraceStart = LineIndex_BraceEnd = -1;
    BraceStyle = TVek4AttachBraceStyle(0);
    const auto *Brace = dynamic_cast<const TVek4SymbolAttachBrace *>(Attach_GetSymbol(ABrace));
    if (!Brace) return;
    const TrecVek4RectAtPage B = Attach_GetSymbolBounds_RectAtPage(ABrace);
    const TKtRange Lines = Page_GetLineIndexRange(B.PageIndex);
    if (!Line_CheckIndex(Lines)) return;
    // The bounds cover the bracket alone. The extra line stands above it, so the brace's full top
    // lies higher by that length.
    const float Top = float(B.Rect.top()) - Brace->GetExtraLineLength();
    const float Bottom = float(B.Rect.bottom());
    const float H = DigitCoefToHeight(1);
    // Page y grows downward. Start is the first line whose baseline lies below the brace's top:
    // with baselines 50, 80 and 110 and a top of 60 it is the second. If there is none, it stays
    // the page's last line.
    int32_t Start = Lines.GetEndIndex();
    for (int32_t l = Lines.StartIndex; l <= Lines.GetEndIndex(); ++l)
        if (LineInfoArray[size_t(l)].BaselineY > Top) {
            Start = l;
            break;
        }
    // Moves on by one line at most, and never past the page's last.
    if (Line_IsEmpty(Start) && Start < Lines.GetEndIndex()) ++Start;
    // End is the last line whose baseline, raised by one digit height, still lies above the
    // brace's bottom. With baselines 50, 80 and 110, H = 4 and a bottom of 100, 106 is too low and
    // 76 fits, so it is the second line. End may come out before Start, which System_FindBrace
    // rejects.
    int32_t End = Lines.StartIndex;
    for (int32_t l = Lines.GetEndIndex(); l >= Lines.StartIndex; --l)
        if (LineInfoArray[size_t(l)].BaselineY - H < Bottom) {
            End = l;
            break;
        }
    LineIndex_BraceStart = Start;
    LineIndex_BraceEnd = End;
    BraceStyle = Brace->GetStyle();
}

int32_t TVek4SimpleBuffer::System_FindBrace(int32_t ALineIndex_From, int32_t &ALineIndex_End,
                                            TVek4AttachBraceStyle &BraceStyle) const {
    ALineIndex_End = -1;
    BraceStyle = TVek4AttachBraceStyle(0);
    const TKtRange R = Line_GetBasicIndexRange(ALineIndex_From);
    const int32_t FirstNote = Line_GetFirstNote(ALineIndex_From);
    // A line without symbols or without a note can't start a system.
    if (R.IsInvalidOrEmpty() || FirstNote < 0) return -1;
    // The tallest brace hung on the line's symbols up to its first note; the first of equal heights.
    int32_t Brace = -1;
    double Tallest = 0;
    // The first note itself is included; braces hung on later symbols don't count as system
    // braces.
    for (int32_t i = R.StartIndex; i <= FirstNote; ++i)
        for (int32_t a : Basic_GetSymbol(i)->CalcInfo.AttachmentsInfo().Attachments().AttachIndexArray) {
            if (!Attach_IsAttachBrace(a)) continue;
            const double Height = Attach_GetSymbol(a)->Bounds().height();
            if (Brace < 0 || Height > Tallest) {
                Brace = a;
                Tallest = Height;
            }
        }
    if (Brace < 0) return -1;
    int32_t Start = -1, End = -1;
    TVek4AttachBraceStyle Style = absZhiKuoHao;
    System_GetBraceInfo(Brace, Start, Style, End);
    // A brace reaching up past its line belongs to a line above; one whose end comes before its start
    // covers nothing.
    if (Start != ALineIndex_From || End < Start) return -1;
    ALineIndex_End = End;
    // Empty lines at the bottom are cut off so that the range ends on a part. The start line is
    // the limit, so a brace may well cover a single line.
    while (ALineIndex_End > ALineIndex_From && Line_IsEmpty(ALineIndex_End))
        --ALineIndex_End;
    BraceStyle = Style;
    return Brace;
}

// Looks for the first line, from StartLineIndex on, at which a brace starts a system; a negative
// start counts as 0. The range runs from that line to the last line the brace covers. If none is
// found, the brace is -1 and the range invalid, which ends the loop in System_GetLineRangeArray.
void TVek4SimpleBuffer::System_FindSystem(int32_t StartLineIndex, int32_t &AttachBraceIndex,
                                          TKtRange &LineRange) const {
    AttachBraceIndex = -1;
    LineRange.SetToInvalid();
    for (int32_t l = std::max(StartLineIndex, 0); l < Line_GetCount(); ++l) {
        int32_t End = -1;
        TVek4AttachBraceStyle Style = absZhiKuoHao;
        const int32_t Brace = System_FindBrace(l, End, Style);
        if (Brace < 0) continue;
        AttachBraceIndex = Brace;
        LineRange = TKtRange::Create2(l, End);
        return;
    }
}

// ---------------------------------------------------------------------------------------------------
// Brace geometry

bool TVek4SimpleBuffer::GetBraceBasicInfo(int32_t ABrace, TrecVek5BraceBasicInfo &BraceInfo) const {
    BraceInfo.SetToDefault();
    const auto *Brace = dynamic_cast<const TVek4SymbolAttachBrace *>(Attach_GetSymbol(ABrace));
    if (!Brace) return false;
    BraceInfo.AttachTo = Attach_GetBasicIndex(ABrace);
    BraceInfo.OffsetCoef = Attach_GetOffsetCoef(ABrace);
    BraceInfo.BracketBounds = Attach_GetSymbol(ABrace)->BoundsWithPos();
    BraceInfo.SymbolRec = Brace->SymbolRec;
    BraceInfo.Top = float(BraceInfo.BracketBounds.top()) - Brace->GetExtraLineLength();
    return true;
}

// Finds the lines a brace covers by comparing its edges with the barlines of the non-empty lines
// on its page. BasicInfo may be filled even when the result is false.
bool TVek4SimpleBuffer::GetBraceBasicInfoAndLineInfo(int32_t ABrace, TrecVek5BraceBasicInfo &BasicInfo,
                                                     TrecVek5BraceLineInfo &LineInfo) const {
    LineInfo.SetToDefault();
    if (!GetBraceBasicInfo(ABrace, BasicInfo)) return false;
    const int32_t Page = Attach_GetPageIndex(ABrace);
    if (Page < 0) return false;
    // Three edges are mapped to lines: a is the top of the whole brace, b the top of the bracket,
    // c its bottom. All three must meet a line.
    const int32_t a = _GetBraceLineIndexFromBraceTop(Page, BasicInfo.GetBarlineTop());
    const int32_t b = _GetBraceLineIndexFromBraceTop(Page, BasicInfo.GetBracketTopBarlineTop());
    const int32_t c = _GetBraceLineIndexFromBraceBottom(Page, BasicInfo.GetBarlineBottom());
    if (a < 0 || b < 0 || c < 0) return false;
    // Lines a to b - 1 stand beside the extra line and b to c beside the bracket: 2, 4 and 6 give
    // 2-3 and 4-6. If a equals b, the extra line has no lines of its own.
    if (b > a)
        LineInfo.LineArray_ExtraLine = GetNonEmptyLineArrayFromLineIndexRange(TKtRange::Create2(a, b - 1));
    if (c >= b) LineInfo.LineArray_Bracket = GetNonEmptyLineArrayFromLineIndexRange(TKtRange::Create2(b, c));
    return true;
}

// The first non-empty line whose barline ends at or below the given y. With barline bottoms at 40,
// 70 and 100, a y of 55 gives the second line; a y under the last bottom gives -1, as does a page
// without such lines.
int32_t TVek4SimpleBuffer::_GetBraceLineIndexFromBraceTop(int32_t APageIndex, float Y_BraceTop) const {
    const std::vector<int32_t> Lines =
        GetNonEmptyLineArrayFromLineIndexRange(Page_GetLineIndexRange(APageIndex));
    if (Lines.empty() || Line_GetBarlineBottom(Lines.back()) < Y_BraceTop) return -1;
    for (int32_t l : Lines)
        if (Line_GetBarlineBottom(l) >= Y_BraceTop) return l;
    return -1;
}

// The line before the first one whose barline starts at or below the given y. With barline tops at
// 30, 60 and 90, a y of 75 gives the second line and a y of exactly 60 the first. Above the first
// top it is -1, and below all tops the last line.
int32_t TVek4SimpleBuffer::_GetBraceLineIndexFromBraceBottom(int32_t APageIndex, float Y_BraceBottom) const {
    const std::vector<int32_t> Lines =
        GetNonEmptyLineArrayFromLineIndexRange(Page_GetLineIndexRange(APageIndex));
    if (Lines.empty() || Y_BraceBottom < Line_GetBarlineTop(Lines.front())) return -1;
    for (size_t k = 1; k < Lines.size(); ++k)
        if (Line_GetBarlineTop(Lines[k]) >= Y_BraceBottom) return Lines[k - 1];
    return Lines.back();
}

bool TVek4SimpleBuffer::BraceIsSystemBrace_FromGlyph(int32_t ABrace, TrecVek5BraceBasicInfo &BasicInfo,
                                                     TrecVek5BraceLineInfo &LineInfo) const {
    // The order matters: the first call fills both records that the two tests then read. They stay
    // filled even when the answer is false, so a caller can still use them.
    return GetBraceBasicInfoAndLineInfo(ABrace, BasicInfo, LineInfo) && BasicInfo.IsSystemBrace() &&
           LineInfo.IsSystemBrace();
}

// Judges each brace by its drawn position and not by the brace index stored in the systems. All
// attachments are gone through, and the first brace whose top part is this line wins.
int32_t TVek4SimpleBuffer::FindSystemBraceAtLine(int32_t ALine) const {
    if (!Line_CheckIndex(ALine)) return -1;
    for (int32_t a = 0; a < Attach_GetCount(); ++a) {
        if (!Attach_IsAttachBrace(a)) continue;
        TrecVek5BraceBasicInfo BasicInfo;
        TrecVek5BraceLineInfo LineInfo;
        if (BraceIsSystemBrace_FromGlyph(a, BasicInfo, LineInfo) && LineInfo.GetLine_FirstPart() == ALine)
            return a;
    }
    return -1;
}

// Works out where a brace over the given lines has to stand. With barlines from 50 to 120 and a
// gap of 2, the bracket starts at 48 and is 74 long. If one part goes to the extra line and the
// next part's barline starts at 80, the bracket starts at 78 with length 44, and the extra line is
// 28 long.
bool TVek4SimpleBuffer::SystemBrace_GetYInfoFromLineInfo(const TKtRange &LineRange,
                                                         int32_t PartsCount_Extraline, bool bStyleIsZhiKuoHao,
                                                         float &Y_BracketTop, float &Length_Extraline,
                                                         float &Length_Bracket) const {
    Y_BracketTop = Length_Extraline = Length_Bracket = 0;
    // Heights are page coordinates, so both ends must lie on one page, and they must be real
    // parts, since the first and last barlines set the measure.
    if (!Line_CheckIndex(LineRange) || !IsSamePage(LineRange) || Line_IsEmpty(LineRange.StartIndex) ||
        Line_IsEmpty(LineRange.GetEndIndex()))
        return false;
    const float g = TVek4SymbolAttachBrace::GetGapBetweenBarlineAndTop(bStyleIsZhiKuoHao);
    const float t = Line_GetBarlineTop(LineRange.StartIndex);
    const float d = Line_GetBarlineBottom(LineRange.GetEndIndex());
    float BracketTop = t;
    if (PartsCount_Extraline > 0) {
        const std::vector<int32_t> Parts = GetNonEmptyLineArrayFromLineIndexRange(LineRange);
        // At least one part has to remain for the bracket.
        if (PartsCount_Extraline >= int32_t(Parts.size())) return false;
        BracketTop = Line_GetBarlineTop(Parts[size_t(PartsCount_Extraline)]);
    }
    Y_BracketTop = BracketTop - g;
    Length_Bracket = d + g - Y_BracketTop;
    Length_Extraline = PartsCount_Extraline > 0 ? Y_BracketTop - t : 0;
    return true;
}

bool TVek4SimpleBuffer::GetBracePosY_ForAutoPlacement(int32_t ALineIndex, TVek4AttachBraceStyle BraceStyle,
                                                      float &BraceTopPos, float &BraceBottomPos) const {
    BraceTopPos = BraceBottomPos = 0;
    if (!Line_CheckIndex(ALineIndex)) return false;
    // The gap depends on the bracket style and is added both above and below the line's barline.
    const float g = TVek4SymbolAttachBrace::GetGapBetweenBarlineAndTop(BraceStyle_IsZhiKuoHao(BraceStyle));
    BraceTopPos = Line_GetBarlineTop(ALineIndex) - g;
    BraceBottomPos = Line_GetBarlineBottom(ALineIndex) + g;
    return true;
}

// Computes the place an automatically set brace takes beside a run of lines. The output is reset
// first and written only at the very end, so after a false result it holds the defaults and never
// a half-filled place.
bool TVek4SimpleBuffer::GetBracePosInfo_ForAutoPlacement_FromLineRange(
    const TKtRange &ALineRange, int32_t PartCount_ForExtraLine,
    TrecVek4BracePosInfo &APosInfo_ForAutoPlacement, TVek4AttachBraceStyle BraceStyle) const {
    TrecVek4BracePosInfo &P = APosInfo_ForAutoPlacement;
    P.SetToDefault();
    if (!Line_CheckIndex(ALineRange)) return false;
    const TKtRange R = Line_RemoveEmptyLine(ALineRange);
    const int32_t k = std::max(PartCount_ForExtraLine, 0);
    // R.Length counts the lines in between even if they are empty, so this is only a first test;
    // the number of real parts is compared with k below.
    if (R.IsInvalidOrEmpty() || R.Length <= k || !IsSamePage(R)) return false;
    const int32_t First = Line_GetFirstBasicIndex(R.StartIndex);
    const TVek4Symbol *S = Basic_GetSymbol(First);
    if (!S) return false;
    // The bracket starts at the first part below the extra line's parts.
    int32_t BracketLine = R.StartIndex;
    if (k > 0) {
        const std::vector<int32_t> Parts = GetNonEmptyLineArrayFromLineIndexRange(R);
        if (k >= int32_t(Parts.size())) return false;
        BracketLine = Parts[size_t(k)];
    }
    float bt = 0, bb = 0, lt = 0, lb = 0;
    GetBracePosY_ForAutoPlacement(BracketLine, BraceStyle, bt, bb);
    GetBracePosY_ForAutoPlacement(R.GetEndIndex(), BraceStyle, lt, lb);
    // With an extra line the brace starts right at the first barline's top, without the gap;
    // otherwise it starts at the bracket's own top, one gap higher.
    const float Top = k > 0 ? Line_GetBarlineTop(R.StartIndex) : bt;
    TrecVek4BracePosInfo Result;
    Result.FirstBasicIndex = First;
    // Both offsets count in digit units from the first symbol of the top line. A widest left width
    // of 0.8 digits gives -(0.8 + 1.7) = -2.5, which is to the left. The vertical one leads to the
    // bracket's top, not to that of the extra line.
    Result.OffsetCoef = TGPPointF(-(WidthToDigitCoef(LineRange_GetMaxLeftWidth(R)) + BraceGapCoefX),
                                  HeightToDigitCoef(bt - float(S->GetPos().y())));
    Result.Top = Top;
    // The minimum applies to the whole height, extra line included: with a top of 50 and a lowest
    // edge of 53, the bottom is moved to 55.
    Result.Bottom = Top + std::max(lb - Top, BraceMinLength);
    Result.ExtraLineLength = bt - Top;
    P = Result;
    return true;
}

// Reports a system brace's present place along with the one automatic placement would give it, in
// the same terms, so that the two can be compared.
bool TVek4SimpleBuffer::GetBracePosInfo_FromBrace(int32_t ABrace, TrecVek4BracePosInfo &APosInfo_Now,
                                                  TrecVek4BracePosInfo &APosInfo_ForAutoPlacement) const {
    APosInfo_Now.SetToDefault();
    APosInfo_ForAutoPlacement.SetToDefault();
    const auto *Brace = dynamic_cast<const TVek4SymbolAttachBrace *>(Attach_GetSymbol(ABrace));
    if (!Brace) return false;
    const TrecVek4SystemLineInfoItem *System =
        System_GetLineInfoPtr(System_GetSystemLineIndexFromBrace(ABrace));
    // Only a brace recorded as the brace of a system gets this far; for any other, both outputs
    // stay at their defaults.
    if (!System || !System->LineIndexRange.IsNonEmpty()) return false;
    const TGPRectF B = Attach_GetSymbol(ABrace)->BoundsWithPos();
    const float Extra = Brace->GetExtraLineLength();
    // From here on the present place is filled in, even if no automatic place is found and the
    // result is false.
    APosInfo_Now.Top = float(B.top()) - Extra;
    APosInfo_Now.Bottom = float(B.bottom());
    APosInfo_Now.ExtraLineLength = Extra;
    APosInfo_Now.FirstBasicIndex = Attach_GetBasicIndex(ABrace);
    APosInfo_Now.OffsetCoef = Attach_GetOffsetCoef(ABrace);
    // The parts above the bracket are those under the extra line: up to the first part whose baseline
    // lies below the bracket's top. A brace whose bracket lies below every part has no automatic place.
    int32_t ExtraLineParts = 0;
    if (Brace->GetWithExtraLine()) {
        const std::vector<int32_t> &Parts = System->NonEmptyLineArray;
        const auto Below = std::find_if(Parts.begin(), Parts.end(), [&](int32_t l) {
            return LineInfoArray[size_t(l)].BaselineY > float(B.top());
        });
        if (Below == Parts.end()) return false;
        // The index of the first part below the bracket's top is also the number of parts above
        // it. With baselines 60, 90 and 120 and a bracket top of 75 it is 1, so one part stands
        // beside the extra line.
        ExtraLineParts = int32_t(Below - Parts.begin());
    }
    return GetBracePosInfo_ForAutoPlacement_FromLineRange(System->LineIndexRange, ExtraLineParts,
                                                          APosInfo_ForAutoPlacement, Brace->GetStyle());
}
