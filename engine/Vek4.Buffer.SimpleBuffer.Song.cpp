// Songs (runs of basic symbols ended by a new-section Return) with their ranges and initial values,
// pickup measures, and the parts of the systems a song's lines form.

#include "Vek4.Buffer.SimpleBuffer.h"

#include <algorithm>

namespace {
// A measure shorter than its meter by more than this, in quarter notes, is a pickup.
constexpr float PickupEps = 0.1f;
} // namespace

// ---------------------------------------------------------------------------------------------------
// Build steps

void TVek4SimpleBuffer::SectionInfo_Update_MeasureIndexRange() {
    // The measure range is worked out from BasicIndexRange, so a song's basic range must be
    // current before this step runs. A change to the basic ranges leaves the measure ranges stale
    // until it runs again.
    for (TrecVek4SectionInfoItem &Song : SectionInfoArray)
        Song.MeasureIndexRange = GetMeasureRangeFromBasicIndexRange(Song.BasicIndexRange);
}

// Depends on BasicIndexRange in the same way as the measure step. Neither of the two reads the
// other's result, so their order between themselves does not matter.
void TVek4SimpleBuffer::SectionInfo_Update_LineIndexRange() {
    for (TrecVek4SectionInfoItem &Song : SectionInfoArray)
        Song.LineIndexRange = GetLineRangeFromBasicIndexRange(Song.BasicIndexRange);
}

// Resets every song first, so values from an earlier build do not survive when the score has no
// title block or when another song has become the first.
void TVek4SimpleBuffer::SectionInfo_Update_InitMeterAndKeyAndTempo_FromTitleBlock() {
    for (TrecVek4SectionInfoItem &Song : SectionInfoArray)
        Song.InitMeterAndKeyAndTempo_FromTitleBlock.SetToInvalid();
    // Only the first song starts from the title block; later songs start from the defaults.
    if (bWithTitleBlock && !SectionInfoArray.empty())
        SectionInfoArray.front().InitMeterAndKeyAndTempo_FromTitleBlock =
            GetMeterAndKeyAndTempo_FromTitleBlock();
    // Check comes after the assignment so that it sees the title block values of the first song as
    // well as the invalid ones of the rest.
    for (TrecVek4SectionInfoItem &Song : SectionInfoArray)
        Song.InitMeterAndKeyAndTempo_FromTitleBlock.Check();
}

// ---------------------------------------------------------------------------------------------------
// Song queries

const TrecVek4SectionInfoItem *TVek4SimpleBuffer::SectionInfo_GetItemPtr(int32_t ASongIndex) const {
    // Returns null for an index outside the array, including the -1 that the IndexOf methods give
    // for "no song". The pointer refers into SectionInfoArray, so it must not be kept across a
    // rebuild or resize of that array.
    return ASongIndex >= 0 && ASongIndex < SectionInfo_GetCount() ? &SectionInfoArray[size_t(ASongIndex)]
                                                                  : nullptr;
}

// This getter and the range getters after it turn an unknown song into TKtRange::Invalid(), so a
// caller can pass on an IndexOf result unchecked and test the range instead.
TKtRange TVek4SimpleBuffer::SectionInfo_Get_BasicIndexRange(int32_t ASongIndex) const {
    const TrecVek4SectionInfoItem *S = SectionInfo_GetItemPtr(ASongIndex);
    return S ? S->BasicIndexRange : TKtRange::Invalid();
}
TKtRange TVek4SimpleBuffer::SectionInfo_Get_MeasureIndexRange(int32_t ASongIndex) const {
    const TrecVek4SectionInfoItem *S = SectionInfo_GetItemPtr(ASongIndex);
    return S ? S->MeasureIndexRange : TKtRange::Invalid();
}
TKtRange TVek4SimpleBuffer::SectionInfo_Get_LineIndexRange(int32_t ASongIndex) const {
    const TrecVek4SectionInfoItem *S = SectionInfo_GetItemPtr(ASongIndex);
    return S ? S->LineIndexRange : TKtRange::Invalid();
}
TKtRange TVek4SimpleBuffer::SectionInfo_Get_SystemLineIndexRange(int32_t ASongIndex) const {
    const TrecVek4SectionInfoItem *S = SectionInfo_GetItemPtr(ASongIndex);
    return S ? S->SystemLineIndexRange : TKtRange::Invalid();
}
TKtRange TVek4SimpleBuffer::SectionInfo_Get_SystemMeasureIndexRange(int32_t ASongIndex) const {
    const TrecVek4SectionInfoItem *S = SectionInfo_GetItemPtr(ASongIndex);
    return S ? S->SystemMeasureIndexRange : TKtRange::Invalid();
}
TrecVek5MeterAndKeyAndTempo
TVek4SimpleBuffer::SectionInfo_Get_InitMeterAndKeyAndTempo_FromTitleBlock(int32_t ASongIndex) const {
    const TrecVek4SectionInfoItem *S = SectionInfo_GetItemPtr(ASongIndex);
    if (S) return S->InitMeterAndKeyAndTempo_FromTitleBlock;
    // The value is returned by copy and has no null form, so an unknown song is reported as a
    // value explicitly set to invalid.
    TrecVek5MeterAndKeyAndTempo Unset;
    Unset.SetToInvalid();
    return Unset;
}

namespace {
// Linear search shared by the three IndexOf methods; ARangeOf picks which of a song's ranges is
// tested. If ranges overlapped, the lowest song index would win.
template <class TRangeOf>
int32_t FirstSongHolding(const std::vector<TrecVek4SectionInfoItem> &A, int32_t AIndex, TRangeOf ARangeOf) {
    if (AIndex < 0) return -1;
    for (size_t s = 0; s < A.size(); ++s) {
        const TKtRange &R = ARangeOf(A[s]);
        // Empty ranges are passed over before Include is asked, so a song without lines or
        // measures cannot match.
        if (R.IsNonEmpty() && R.Include(AIndex)) return int32_t(s);
    }
    return -1;
}
} // namespace

// Gives -1 for a negative index or one that no song's range holds, for example in an empty score.
int32_t TVek4SimpleBuffer::SectionInfo_IndexOf_FromBasicIndex(int32_t ABasicIndex) const {
    return FirstSongHolding(
        SectionInfoArray, ABasicIndex,
        [](const TrecVek4SectionInfoItem &S) -> const TKtRange & { return S.BasicIndexRange; });
}
int32_t TVek4SimpleBuffer::SectionInfo_IndexOf_FromLineIndex(int32_t ALineIndex) const {
    return FirstSongHolding(
        SectionInfoArray, ALineIndex,
        [](const TrecVek4SectionInfoItem &S) -> const TKtRange & { return S.LineIndexRange; });
}
int32_t TVek4SimpleBuffer::SectionInfo_IndexOf_FromMeasureIndex(int32_t AMeasureIndex) const {
    return FirstSongHolding(
        SectionInfoArray, AMeasureIndex,
        [](const TrecVek4SectionInfoItem &S) -> const TKtRange & { return S.MeasureIndexRange; });
}

// One system with several parts is enough to make the whole song multi-part. An unknown song has
// an invalid range, the loop does not start, and the answer is false.
bool TVek4SimpleBuffer::SectionInfo_SongIsMultiPart(int32_t ASongIndex) const {
    const TKtRange R = SectionInfo_Get_SystemLineIndexRange(ASongIndex);
    for (int32_t s = R.StartIndex; R.IsNonEmpty() && s <= R.GetEndIndex(); ++s)
        if (s < GetSystemLineCount() && SystemLineInfoArray[size_t(s)].IsMultiParts()) return true;
    return false;
}

// Not the plain opposite of SectionInfo_SongIsMultiPart: the item is looked up first, so an
// unknown song is neither single-part nor multi-part.
bool TVek4SimpleBuffer::SectionInfo_SongIsSinglePart(int32_t ASongIndex) const {
    return SectionInfo_GetItemPtr(ASongIndex) && !SectionInfo_SongIsMultiPart(ASongIndex);
}

// With a single song the whole score is searched, so empty lines at the top are skipped whatever
// the song's stored line range is. Otherwise a line in no song gets an invalid range and the
// answer is false.
bool TVek4SimpleBuffer::SectionInfo_Line_IsFirstNonEmptyLineOfSong(int32_t ALineIndex) const {
    if (!Line_CheckIndex(ALineIndex)) return false;
    TKtRange Lines = TKtRange::Create(0, Line_GetCount());
    if (!SectionInfo_IsSingleSong())
        Lines = SectionInfo_Get_LineIndexRange(SectionInfo_IndexOf_FromLineIndex(ALineIndex));
    // Only the lines before it need looking at: every system asks, so a list of the song's lines each
    // time would cost the square of the song's length.
    if (Lines.IsInvalidOrEmpty() || !Lines.Include(ALineIndex) || Line_IsEmpty(ALineIndex)) return false;
    // The line itself is already known to hold something, so it is the first such line exactly
    // when all lines from the song's start up to it are empty. The loop stops at the first one
    // that is not.
    for (int32_t l = Lines.StartIndex; l < ALineIndex; ++l)
        if (!Line_IsEmpty(l)) return false;
    return true;
}

namespace {
// Collects a part's line from each system of the song, top to bottom, and maps it through
// ARangeOfLine. Systems without that part add nothing, so positions in the result are not system
// numbers: over systems 2 to 4 with the part missing from 3, entry 1 belongs to system 4.
template <class TRangeOfLine>
TrecVek5RangeArray PartRanges(const TVek4SimpleBuffer &M, int32_t ASongIndex, int32_t APartIndex,
                              TRangeOfLine ARangeOfLine) {
    TrecVek5RangeArray Result;
    const TKtRange Systems = M.SectionInfo_Get_SystemLineIndexRange(ASongIndex);
    for (int32_t s = Systems.StartIndex; Systems.IsNonEmpty() && s <= Systems.GetEndIndex(); ++s) {
        // The song's stored system range may reach past the current system array. As s only grows,
        // nothing after this point can be valid either.
        if (s >= M.GetSystemLineCount()) break;
        const int32_t Line = M.SystemLineInfoArray[size_t(s)].GetLineIndex(APartIndex);
        if (Line < 0) continue;
        const TKtRange R = ARangeOfLine(Line);
        if (R.IsNonEmpty()) Result.AddItem(R);
    }
    return Result;
}
} // namespace

TrecVek5RangeArray
TVek4SimpleBuffer::SectionInfo_GetBasicIndexRangeArray_FromPartIndex(int32_t ASongIndex,
                                                                     int32_t APartIndex) const {
    return PartRanges(*this, ASongIndex, APartIndex, [&](int32_t l) { return Line_GetBasicIndexRange(l); });
}
TrecVek5RangeArray
TVek4SimpleBuffer::SectionInfo_GetMeasureRangeArray_FromPartIndex(int32_t ASongIndex,
                                                                  int32_t APartIndex) const {
    return PartRanges(*this, ASongIndex, APartIndex, [&](int32_t l) { return Line_GetMeasureRange(l); });
}

// Gives -1 when the caret's position lies in no song's basic range.
int32_t TVek4SimpleBuffer::GetSongOfCaret() const {
    return SectionInfo_IndexOf_FromBasicIndex(InternalStatus.Selection.GetCaretEditPos());
}

// Compares song numbers, so two positions that both lie outside all songs give -1 twice and count
// as the same song.
bool TVek4SimpleBuffer::Song_AtSameSong(int32_t BasicIndexA, int32_t BasicIndexB) const {
    return SectionInfo_IndexOf_FromBasicIndex(BasicIndexA) == SectionInfo_IndexOf_FromBasicIndex(BasicIndexB);
}

int32_t TVek4SimpleBuffer::Song_GetFirstNote(int32_t ASongIndex) const {
    return Basic_FindFirstNote(SectionInfo_Get_BasicIndexRange(ASongIndex));
}
int32_t TVek4SimpleBuffer::Song_GetNoteCount(int32_t ASongIndex) const {
    return GetNoteCount(SectionInfo_Get_BasicIndexRange(ASongIndex));
}

int32_t TVek4SimpleBuffer::Song_GetFirstMeasureHasNote(int32_t ASongIndex) const {
    const TKtRange R = SectionInfo_Get_MeasureIndexRange(ASongIndex);
    for (int32_t m = R.StartIndex; R.IsNonEmpty() && m <= R.GetEndIndex(); ++m)
        if (Measure_HasNote(m)) return m;
    return -1;
}

// In a multi-part song the comparison is made on system measures, because parts sounding together
// have different measure indexes. If the first measure with a note is 0 in part 0 and measure 4
// stands at the same place in part 1, both answer true.
bool TVek4SimpleBuffer::Song_IsFirstMeasureHasNote(int32_t ASongIndex, int32_t AMeasureIndex) const {
    if (Song_GetFirstNote(ASongIndex) < 0) return false;
    const int32_t First = Song_GetFirstMeasureHasNote(ASongIndex);
    if (First < 0) return false;
    if (SectionInfo_SongIsMultiPart(ASongIndex)) {
        const int32_t SystemMeasure = System_GetSystemMeasureIndexFromMeasureIndex(First);
        return SystemMeasure >= 0 &&
               System_GetSystemMeasureIndexFromMeasureIndex(AMeasureIndex) == SystemMeasure;
    }
    return AMeasureIndex == First;
}

// DV_Rest receives the length missing from the measure, and is a pickup's rest only when the
// result is true. It stays 0 if the measure is not the song's first with notes, and turns negative
// for an overlong measure.
bool TVek4SimpleBuffer::Song_IsPickupMeasure(int32_t ASongIndex, int32_t AMeasureIndex,
                                             const TrecVek4Meter &AMeterShouldBe, float &DV_Rest) const {
    DV_Rest = 0;
    if (!Song_IsFirstMeasureHasNote(ASongIndex, AMeasureIndex)) return false;
    // x is negative when the measure is too short. One quarter note in a 4/4 measure gives x = -3,
    // so DV_Rest becomes 3 and -3 < -0.1 makes it a pickup; a shortfall of 0.05 does not.
    const float x = Measure_GetExtraDV(AMeasureIndex, AMeterShouldBe);
    DV_Rest = -x;
    return x < -PickupEps;
}

// ---------------------------------------------------------------------------------------------------
// Parts

int32_t TVek4SimpleBuffer::GetSystemLineIndexFromLineIndex(int32_t ALineIndex) const {
    if (ALineIndex < 0) return -1;
    // The systems follow each other down the score, each over lines of its own, so the first whose last
    // line is not above the line is the only one that can hold it.
    const auto It = std::partition_point(
        SystemLineInfoArray.begin(), SystemLineInfoArray.end(),
        [ALineIndex](const TrecVek4SystemLineInfoItem &S) {
            // The last line of the system, counted inclusively. The binary search needs these
            // values to rise through the array, so systems must stay sorted by line.
            return S.LineIndexRange.StartIndex + S.LineIndexRange.Length - 1 < ALineIndex;
        });
    if (It == SystemLineInfoArray.end() || !It->LineIndexRange.IsNonEmpty() ||
        !It->LineIndexRange.Include(ALineIndex))
        return -1;
    return int32_t(It - SystemLineInfoArray.begin());
}

int32_t TVek4SimpleBuffer::GetSystemMeasureCount() const {
    int32_t Count = 0;
    for (const TrecVek4SystemLineInfoItem &S : SystemLineInfoArray)
        Count += S.MaxMeasureCount_Line;
    return Count;
}

int32_t TVek4SimpleBuffer::GetMaxPartCount() const {
    int32_t Result = 0;
    for (const TrecVek4SystemLineInfoItem &S : SystemLineInfoArray)
        Result = std::max(Result, S.GetPartsCount());
    return Result;
}

// A line in no system has part index -1, which differs from part 0, so IsFirstPartFromLineIndex
// answers false for it.
int32_t TVek4SimpleBuffer::GetPartIndexFromLineIndex(int32_t ALineIndex) const {
    const int32_t s = GetSystemLineIndexFromLineIndex(ALineIndex);
    return s < 0 ? -1 : SystemLineInfoArray[size_t(s)].GetPartIndex(ALineIndex);
}
int32_t TVek4SimpleBuffer::GetPartIndexFromBasicIndex(int32_t ABasicIndex) const {
    return GetPartIndexFromLineIndex(GetLineIndexFromBasicIndex(ABasicIndex));
}

// Takes the largest part count among the systems touched, not the number of lines given. A range
// covering one line of a three-part system gives 3; a range that fails the check, or touches no
// system, gives 0.
int32_t TVek4SimpleBuffer::GetPartsCountFormLineRange(const TKtRange &ALineRange) const {
    if (!Line_CheckIndex(ALineRange)) return 0;
    int32_t Result = 0;
    for (int32_t l = ALineRange.StartIndex; l <= ALineRange.GetEndIndex(); ++l) {
        const int32_t s = GetSystemLineIndexFromLineIndex(l);
        if (s >= 0) Result = std::max(Result, SystemLineInfoArray[size_t(s)].GetPartsCount());
    }
    return Result;
}

bool TVek4SimpleBuffer::IsFirstPartFromLineIndex(int32_t ALineIndex) const {
    return GetPartIndexFromLineIndex(ALineIndex) == 0;
}
bool TVek4SimpleBuffer::IsFirstPartFromMBasicIndex(int32_t ABasicIndex) const {
    return IsFirstPartFromLineIndex(GetLineIndexFromBasicIndex(ABasicIndex));
}

// Empty lines and lines outside all systems answer false here, and the latter also answer false in
// System_IsMultiParts_FromLineIndex, so neither test can replace the negation of the other.
bool TVek4SimpleBuffer::IsSinglePartFromLineIndex(int32_t ALineIndex) const {
    if (Line_IsEmpty(ALineIndex)) return false;
    const int32_t s = GetSystemLineIndexFromLineIndex(ALineIndex);
    return s >= 0 && SystemLineInfoArray[size_t(s)].GetPartsCount() == 1;
}
bool TVek4SimpleBuffer::IsSinglePartFromMeasureIndex(int32_t AMeasureIndex) const {
    return IsSinglePartFromLineIndex(GetLineIndexFromMeasureIndex(AMeasureIndex));
}

bool TVek4SimpleBuffer::System_IsMultiParts_FromLineIndex(int32_t ALineIndex) const {
    const int32_t s = GetSystemLineIndexFromLineIndex(ALineIndex);
    return s >= 0 && SystemLineInfoArray[size_t(s)].IsMultiParts();
}

// Keeps just the index counted over the whole score. All starts at -1, which is the answer if the
// lookup leaves it unset.
int32_t TVek4SimpleBuffer::System_GetSystemMeasureIndexFromMeasureIndex(int32_t AMeasureIndex) const {
    int32_t System = -1, Part = -1, All = -1, Within = -1;
    System_GetSystemInfoFromMeasureIndex(AMeasureIndex, System, Part, All, Within);
    return All;
}

TKtRangeArray
TVek4SimpleBuffer::ExtractParts_GetLineRangeArrayToDelete(const TKtRange &ALineRange,
                                                          const std::vector<int32_t> &APartsArrayToDelete,
                                                          bool bDeleteEmptyLine) const {
    TKtRangeArray Result;
    if (!Line_CheckIndex(ALineRange)) return Result;
    int32_t RunStart = -1;
    for (int32_t l = ALineRange.StartIndex; l <= ALineRange.GetEndIndex(); ++l) {
        bool bMarked;
        // Empty lines are decided by the flag alone. Others need a multi-part system, so a
        // single-part line is kept even when part 0 is in the list.
        if (Line_IsEmpty(l))
            bMarked = bDeleteEmptyLine;
        else
            bMarked = System_IsMultiParts_FromLineIndex(l) &&
                      DynArray_IndexOf(APartsArrayToDelete, GetPartIndexFromLineIndex(l)) >= 0;
        if (bMarked && RunStart < 0) RunStart = l;
        if (!bMarked && RunStart >= 0) {
            Result.push_back(TKtRange::Create2(RunStart, l - 1));
            RunStart = -1;
        }
    }
    // A run that reaches the last line has no unmarked line after it to close it, so it is added
    // here.
    if (RunStart >= 0) Result.push_back(TKtRange::Create2(RunStart, ALineRange.GetEndIndex()));
    return Result;
}

// ---------------------------------------------------------------------------------------------------
// System measures

int32_t TVek4SimpleBuffer::System_GetMeasureIndexFromSystemMeasureIndex(int32_t ASystemMeasureIndex,
                                                                        int32_t APartIndex) const {
    // Finds the system holding the system measure and applies the same offset within the requested
    // part's line. If a system covers 8-11 and the part's line has measures 20-22, then 9 gives k
    // = 1 and measure 21.
    if (ASystemMeasureIndex < 0) return -1;
    for (const TrecVek4SystemLineInfoItem &S : SystemLineInfoArray) {
        if (!S.MeasureIndexRange_System.IsNonEmpty() ||
            !S.MeasureIndexRange_System.Include(ASystemMeasureIndex))
            continue;
        const TKtRange Measures = Line_GetMeasureRange(S.GetLineIndex(APartIndex));
        const int32_t k = ASystemMeasureIndex - S.MeasureIndexRange_System.StartIndex;
        // A part's line may have fewer measures than its system. In the example above, 11 gives k
        // = 3, which is not below the length 3, so the result is -1 and later systems are not
        // tried.
        return Measures.IsNonEmpty() && k < Measures.Length ? Measures.StartIndex + k : -1;
    }
    return -1;
}

// Part 0 merely serves to reach the system; the part count tested is that of the whole system.
bool TVek4SimpleBuffer::IsSinglePartFromSystemMeasureIndex(int32_t ASystemMeasureIndex) const {
    return IsSinglePartFromMeasureIndex(System_GetMeasureIndexFromSystemMeasureIndex(ASystemMeasureIndex, 0));
}

// An empty range answers false, although the loop alone would have let it through as true.
bool TVek4SimpleBuffer::IsSinglePartFromSystemMeasureRange(const TKtRange &ASystemMeasureRange) const {
    if (!ASystemMeasureRange.IsNonEmpty()) return false;
    for (int32_t sm = ASystemMeasureRange.StartIndex; sm <= ASystemMeasureRange.GetEndIndex(); ++sm)
        if (!IsSinglePartFromSystemMeasureIndex(sm)) return false;
    return true;
}

// True when each part that has this measure shows it as a hided rest; one part that does not is
// enough for false. Parts are counted up to the score's maximum, so those missing from this system
// are skipped.
bool TVek4SimpleBuffer::IsHidedRestSystemMeasure(int32_t ASystemMeasureIndex) const {
    bool bAny = false;
    for (int32_t p = 0; p < GetMaxPartCount(); ++p) {
        const int32_t m = System_GetMeasureIndexFromSystemMeasureIndex(ASystemMeasureIndex, p);
        if (m < 0) continue;
        if (!IsHidedRestMeasure(m)) return false;
        // Records that some part really has the measure. Without it, a system measure found in no
        // part would count as hided and be trimmed from the end of a song.
        bAny = true;
    }
    return bAny;
}

// Shortens a copy, so the song's stored range is unchanged. Only the tail is trimmed: for 4-9 with
// 5, 8 and 9 hided the result is 4-7, with 5 still inside. A song of nothing but hided rests ends
// with length 0.
TKtRange
TVek4SimpleBuffer::Song_GetSystemMeasureIndexRange_RemovelastHidedRestMeasure(int32_t ASongIndex) const {
    TKtRange R = SectionInfo_Get_SystemMeasureIndexRange(ASongIndex);
    while (R.IsNonEmpty() && IsHidedRestSystemMeasure(R.GetEndIndex()))
        R.Length -= 1;
    return R;
}
