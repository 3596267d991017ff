// Read-only queries over the lyric verses: which notes and attach symbols each verse took when the
// model was built, where verses lie against basic indexes, and the verse numbers in use.

#include "Vek4.Buffer.SimpleBuffer.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.ABC.SectionLyrics.h"
#include "Vek4.Symbol.RowLayout.h"

#include <algorithm>

// ---------------------------------------------------------------------------------------------------
// Verses and their lyric symbols

int32_t TVek4SimpleBuffer::Lyric_GetVerseBufferCount() const {
    // Verse indexes throughout this group run from 0 to this count minus one. The number is read
    // from the ABC buffer on each call, so the verse loops below pick up the state of that buffer
    // as it stands.
    return GetABCBuffer().Section_Lyrics.GetBufferItemCount();
}

// The lookups here answer -1 for "no verse", and -1 fails this test. That lets one lookup be fed
// straight into the next without a check in between.
bool TVek4SimpleBuffer::Lyric_CheckVerseBufferIndex(int32_t AVerseBufferIndex) const {
    return AVerseBufferIndex >= 0 && AVerseBufferIndex < Lyric_GetVerseBufferCount();
}

// Gives a pointer into the ABC buffer's own verse vector, or null for an index out of range. The
// caller does not own it and must not keep it across a change of that vector.
const TrecVek4ABCParseInfo_Lyrics_Verse *
TVek4SimpleBuffer::Lyric_GetVerseBufferPtrFromVerseBufferIndex(int32_t AVerseBufferIndex) const {
    if (!Lyric_CheckVerseBufferIndex(AVerseBufferIndex)) return nullptr;
    return &GetABCBuffer().Section_Lyrics.VerseBuffer[size_t(AVerseBufferIndex)];
}

// Null is accepted and answers false, because the pointer is tested before the two member calls.
// Callers can therefore pass the result of a verse lookup unchecked.
bool TVek4SimpleBuffer::Lyric_CheckVerseInfo(const TrecVek4ABCParseInfo_Lyrics_Verse *APVerseInfo) {
    return APVerseInfo && APVerseInfo->IsValid() && !APVerseInfo->IsEmpty();
}

// The address of a member, so the result is not null. The verse split and join searches below
// dereference it without a test.
const TrecVek4ABCSectionCalcInfo_Lyrics *TVek4SimpleBuffer::Lyric_GetSectionCalcInfoPtr() const {
    return &GetABCBuffer().Section_Lyrics.CalcInfo;
}

// Goes from a lyric symbol back to the verse it was made from. The symbol must exist, be a lyric
// and carry text info of the lyrics section before the verse index is read from that info;
// otherwise the answer is -1.
int32_t TVek4SimpleBuffer::Lyric_GetVerseBufferIndexFromAttachIndex(int32_t ALyric) const {
    const TVek4Symbol *S = Attach_GetSymbol(ALyric);
    if (!S || S->SymbolType() != sbstLyric || S->CalcInfo.SymbolABCTextInfo.aType != spwabtSectionLyrics)
        return -1;
    return S->CalcInfo.SymbolABCTextInfo.SectionLyrics_VerseBufferIndex();
}

// The position counts within the verse, as an index into its LyricsArray. The lookup on the next
// line has already shown that the symbol exists when its result is not negative, which is why the
// symbol is dereferenced here without a null test.
int32_t TVek4SimpleBuffer::Lyric_GetVerseBufferPosFromAttachIndex(int32_t ALyric) const {
    if (Lyric_GetVerseBufferIndexFromAttachIndex(ALyric) < 0) return -1;
    return Attach_GetSymbol(ALyric)->CalcInfo.SymbolABCTextInfo.SectionLyrics_VerseBufferPos;
}

const TrecVek4ABCParseInfo_Lyrics_Verse *
TVek4SimpleBuffer::Lyric_GetVerseBufferPtrFromAttachIndex(int32_t ALyric) const {
    return Lyric_GetVerseBufferPtrFromVerseBufferIndex(Lyric_GetVerseBufferIndexFromAttachIndex(ALyric));
}

// Returns the range stored in the verse as it is, which may be empty for a verse whose syllables
// were not attached. Callers have to test it before using its ends.
TKtRange TVek4SimpleBuffer::Lyric_GetAttachIndexRangeFromVerseBufferIndex(int32_t AVerseBufferIndex) const {
    const TrecVek4ABCParseInfo_Lyrics_Verse *V =
        Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseBufferIndex);
    return V ? V->AttachIndexRange : TKtRange::Invalid();
}

// Spans from the host of the verse's first lyric symbol to the host of its last one. With attach
// symbols 10..14, the first on basic index 20 and the last on 27, the result is 20..27, including
// notes in between that carry no syllable. It relies on the verse's lyrics standing in the order
// of their notes.
TKtRange TVek4SimpleBuffer::Lyric_GetBasicIndexRangeFromVerseBufferIndex(int32_t AVerseBufferIndex) const {
    const TKtRange A = Lyric_GetAttachIndexRangeFromVerseBufferIndex(AVerseBufferIndex);
    if (A.IsInvalidOrEmpty()) return TKtRange::Invalid();
    const TVek4Symbol *First = Attach_GetSymbol(A.StartIndex);
    const TVek4Symbol *Last = Attach_GetSymbol(A.GetEndIndex());
    if (!First || !Last) return TKtRange::Invalid();
    TKtRange Result;
    Result.Initialize2_Any(First->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex,
                           Last->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex);
    return Basic_CheckIndex(Result) ? Result : TKtRange::Invalid();
}

// Reads the start recorded in the verse itself, not the host of its first lyric as the range
// lookup above does. Basic indexes start at 0, so -1 is free to mean a missing, invalid or empty
// verse.
int32_t TVek4SimpleBuffer::Lyric_GetBasicIndexOfVerseStart(int32_t AVerseBufferIndex) const {
    const TrecVek4ABCParseInfo_Lyrics_Verse *V =
        Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseBufferIndex);
    return Lyric_CheckVerseInfo(V) ? V->FromBasicIndex : -1;
}

// ---------------------------------------------------------------------------------------------------
// A verse against basic indexes

bool TVek4SimpleBuffer::Lyric_VerseIsAfterBasicIndex(int32_t AVerseBufferIndex, int32_t ABasicIndex) const {
    // A verse without attached lyrics has no place among the basic indexes and answers false here
    // and in the "before" test alike. A false from one of them therefore does not mean that the
    // other holds.
    const TKtRange V = Lyric_GetBasicIndexRangeFromVerseBufferIndex(AVerseBufferIndex);
    return V.IsNonEmpty() && ABasicIndex < V.StartIndex;
}

// The comparison is strict: a verse over 20..27 lies before 28, but not before 27, which is still
// its own last note.
bool TVek4SimpleBuffer::Lyric_VerseIsBeforeBasicIndex(int32_t AVerseBufferIndex, int32_t ABasicIndex) const {
    const TKtRange V = Lyric_GetBasicIndexRangeFromVerseBufferIndex(AVerseBufferIndex);
    return V.IsNonEmpty() && V.GetEndIndex() < ABasicIndex;
}

// Tests the span from first to last lyric, so an index inside the verse counts even when that note
// has no syllable of its own.
bool TVek4SimpleBuffer::Lyric_VerseIsIncludeBasicIndex(int32_t AVerseBufferIndex, int32_t ABasicIndex) const {
    const TKtRange V = Lyric_GetBasicIndexRangeFromVerseBufferIndex(AVerseBufferIndex);
    return V.IsNonEmpty() && V.Include(ABasicIndex);
}

// Compares with the host of the first attached lyric, not with the FromBasicIndex that the verse
// records.
bool TVek4SimpleBuffer::Lyric_VerseIsStartFromBasicIndex(int32_t AVerseBufferIndex,
                                                         int32_t ABasicIndex) const {
    const TKtRange V = Lyric_GetBasicIndexRangeFromVerseBufferIndex(AVerseBufferIndex);
    return V.IsNonEmpty() && V.StartIndex == ABasicIndex;
}

// To lie after a whole range the verse has to start behind the range's last index, so the end is
// what gets compared. For the range 10..19 the verse must start at 20 or later.
bool TVek4SimpleBuffer::Lyric_VerseIsAfterBasicIndexRange(int32_t AVerseBufferIndex,
                                                          const TKtRange &ABasicIndexRange) const {
    return ABasicIndexRange.IsNonEmpty() &&
           Lyric_VerseIsAfterBasicIndex(AVerseBufferIndex, ABasicIndexRange.GetEndIndex());
}

// The counterpart compares with the range's first index: for the range 30..40 the verse must end
// at 29 or earlier.
bool TVek4SimpleBuffer::Lyric_VerseIsBeforeBasicIndexRange(int32_t AVerseBufferIndex,
                                                           const TKtRange &ABasicIndexRange) const {
    return ABasicIndexRange.IsNonEmpty() &&
           Lyric_VerseIsBeforeBasicIndex(AVerseBufferIndex, ABasicIndexRange.StartIndex);
}

// The whole range has to lie within the verse. Both sides are tested for emptiness first, so an
// empty range is not reported as included.
bool TVek4SimpleBuffer::Lyric_VerseIsIncludeBasicIndexRange(int32_t AVerseBufferIndex,
                                                            const TKtRange &ABasicIndexRange) const {
    const TKtRange V = Lyric_GetBasicIndexRangeFromVerseBufferIndex(AVerseBufferIndex);
    return V.IsNonEmpty() && ABasicIndexRange.IsNonEmpty() && V.Include(ABasicIndexRange);
}

// Partial overlap is enough here, in contrast to the two containment tests around it.
bool TVek4SimpleBuffer::Lyric_VerseIntersectsWithBasicIndexRange(int32_t AVerseBufferIndex,
                                                                 const TKtRange &ABasicIndexRange) const {
    const TKtRange V = Lyric_GetBasicIndexRangeFromVerseBufferIndex(AVerseBufferIndex);
    return V.IsNonEmpty() && ABasicIndexRange.IsNonEmpty() && V.IntersectsWith(ABasicIndexRange);
}

// Containment the other way round: the verse must lie completely inside the range, so a verse that
// runs on past its end answers false.
bool TVek4SimpleBuffer::Lyric_BasicIndexRangeIsIncludeVerse(const TKtRange &ABasicIndexRange,
                                                            int32_t AVerseBufferIndex) const {
    const TKtRange V = Lyric_GetBasicIndexRangeFromVerseBufferIndex(AVerseBufferIndex);
    return V.IsNonEmpty() && ABasicIndexRange.IsNonEmpty() && ABasicIndexRange.Include(V);
}

// Also true for an index outside the score and for a score without verses, since the list of
// holding verses is empty in those cases too.
bool TVek4SimpleBuffer::Lyric_BasicIndexIsNotIncludeVerse(int32_t ABasicIndex) const {
    return Lyric_GetVerseArray_IncludeBasicIndex(ABasicIndex).empty();
}

// False just where a verse covers the index and none starts on it. With a single verse over notes
// 20..27, index 19 is free and 20 is a start, so both answer true, while 23 answers false.
bool TVek4SimpleBuffer::Lyric_IsVerseStartOrFree_FromBasicIndex(int32_t ABasicIndex) const {
    return Lyric_BasicIndexIsNotIncludeVerse(ABasicIndex) ||
           !Lyric_GetVerseArrayFromStartNote(ABasicIndex).empty();
}

// ---------------------------------------------------------------------------------------------------
// Lists and counts

std::vector<int32_t> TVek4SimpleBuffer::Lyric_GetVerseArray_IncludeBasicIndex(int32_t ABasicIndex) const {
    // Verses may lie over the same notes, so the result can hold several indexes. They come in
    // verse buffer order, not sorted by position.
    std::vector<int32_t> Result;
    for (int32_t v = 0; v < Lyric_GetVerseBufferCount(); ++v)
        if (Lyric_VerseIsIncludeBasicIndex(v, ABasicIndex)) Result.push_back(v);
    return Result;
}

// The index has to be a note; anything else gives an empty list even if a verse range happened to
// start there. The verse pointer is used without a null test because v stays below the verse
// count.
std::vector<int32_t> TVek4SimpleBuffer::Lyric_GetVerseArrayFromStartNote(int32_t ANoteForLyricsStarts) const {
    std::vector<int32_t> Result;
    if (!Basic_IsNote(ANoteForLyricsStarts)) return Result;
    for (int32_t v = 0; v < Lyric_GetVerseBufferCount(); ++v)
        if (Lyric_GetVerseBufferPtrFromVerseBufferIndex(v)->IsValid() &&
            Lyric_VerseIsStartFromBasicIndex(v, ANoteForLyricsStarts))
            Result.push_back(v);
    return Result;
}

// Lists verses lying completely inside the range. Lyric_GetVerseArray further down also takes
// verses that merely overlap it.
std::vector<int32_t>
TVek4SimpleBuffer::Lyric_GetVerseArray_IncludedByBasicIndexRange(const TKtRange &ABasicIndexRange) const {
    std::vector<int32_t> Result;
    if (ABasicIndexRange.IsInvalidOrEmpty()) return Result;
    for (int32_t v = 0; v < Lyric_GetVerseBufferCount(); ++v)
        if (Lyric_BasicIndexRangeIsIncludeVerse(ABasicIndexRange, v)) Result.push_back(v);
    return Result;
}

// Builds the list just to measure it, so each call walks the whole verse buffer. Keep that in mind
// when calling it per symbol, as the search for a compound verse on a line does.
int32_t TVek4SimpleBuffer::Lyric_GetVerseCount_IncludeBasicIndex(int32_t ABasicIndex) const {
    return int32_t(Lyric_GetVerseArray_IncludeBasicIndex(ABasicIndex).size());
}

int32_t TVek4SimpleBuffer::Lyric_GetVerseCountFromStartNote(int32_t ANoteForLyricsStarts) const {
    return int32_t(Lyric_GetVerseArrayFromStartNote(ANoteForLyricsStarts).size());
}

// The note "from" itself counts, since the test is "at or after". With lyrics on notes 20, 23 and
// 27, from = 23 gives the lyric on 23 and from = 24 the one on 27. The first hit is the nearest
// because the lyrics follow the order of their notes.
int32_t TVek4SimpleBuffer::Lyric_GetFirstLyricAfterNote(int32_t AVerseBufferIndex, int32_t from) const {
    if (!Basic_CheckIndex(from)) return -1;
    const TKtRange A = Lyric_GetAttachIndexRangeFromVerseBufferIndex(AVerseBufferIndex);
    for (int32_t a = A.StartIndex; A.IsNonEmpty() && a <= A.GetEndIndex(); ++a) {
        const TVek4Symbol *S = Attach_GetSymbol(a);
        if (S && S->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex >= from) return a;
    }
    return -1;
}

int32_t TVek4SimpleBuffer::Lyric_GetFirstLyric(int32_t ALineIndex, int32_t AVerseNumber) const {
    const TKtRange R = Line_GetBasicIndexRange_NoReturn(ALineIndex);
    // A range of exactly one number, compared for equality below. A lyric of a verse that covers
    // numbers 1 to 2 therefore matches neither 1 nor 2.
    const TKtRange Wanted = TKtRange::Create(AVerseNumber, 1);
    for (int32_t i = R.StartIndex; R.IsNonEmpty() && i <= R.GetEndIndex(); ++i) {
        const TVek4Symbol *S = Basic_GetSymbol(i);
        if (!S) continue;
        for (int32_t a : S->CalcInfo.AttachmentsInfo().GetAllAttachIndexArray())
            if (Attach_GetSymbol(a) && Attach_GetSymbol(a)->SymbolType() == sbstLyric &&
                Lyric_GetVerseNumberRangeFromAttachIndex(a) == Wanted)
                return a;
    }
    return -1;
}

// Counts what is attached to notes, not what the text contains. Attach ranges of length 5, 0 and 7
// give VerseCount 2 and LyricCount 12, as the verse without attached lyrics is skipped in both.
void TVek4SimpleBuffer::Lyric_GetInfo(int32_t &VerseCount, int32_t &LyricCount) const {
    VerseCount = 0;
    LyricCount = 0;
    for (int32_t v = 0; v < Lyric_GetVerseBufferCount(); ++v) {
        const TKtRange A = Lyric_GetAttachIndexRangeFromVerseBufferIndex(v);
        if (A.IsInvalidOrEmpty()) continue;
        ++VerseCount;
        LyricCount += A.Length;
    }
}

// ---------------------------------------------------------------------------------------------------
// Verse numbers and songs

TKtRange TVek4SimpleBuffer::Lyric_GetVerseNumberRangeFromVerseBufferIndex(int32_t AVerseBufferIndex) const {
    const TrecVek4ABCParseInfo_Lyrics_Verse *V =
        Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseBufferIndex);
    // The prefix is read after this check, so a missing, invalid or empty verse has no numbers
    // instead of whatever its prefix holds.
    if (!Lyric_CheckVerseInfo(V)) return TKtRange::Invalid();
    return V->VersePrefix.Value.VertInfo.GetVerseNumberRange();
}

// Needs no check of its own: a symbol that is not a lyric gives verse index -1, which ends in an
// invalid range.
TKtRange TVek4SimpleBuffer::Lyric_GetVerseNumberRangeFromAttachIndex(int32_t ALyric) const {
    return Lyric_GetVerseNumberRangeFromVerseBufferIndex(Lyric_GetVerseBufferIndexFromAttachIndex(ALyric));
}

TKtRange TVek4SimpleBuffer::Lyric_GetVerseNumberRange(const TKtRange &VerseStartBasicIndexRange) const {
    // Stays invalid until the first merge, so a range in which no verse starts is told apart from
    // one with numbers.
    TKtRange Result = TKtRange::Invalid();
    if (VerseStartBasicIndexRange.IsInvalidOrEmpty()) return Result;
    for (int32_t v = 0; v < Lyric_GetVerseBufferCount(); ++v) {
        const int32_t Start = Lyric_GetBasicIndexOfVerseStart(v);
        // What counts is where the verse starts. A verse that begins before the range and runs
        // into it adds nothing.
        if (Start >= 0 && VerseStartBasicIndexRange.Include(Start))
            Result.MyMerge(Lyric_GetVerseNumberRangeFromVerseBufferIndex(v));
    }
    return Result;
}

TKtRange TVek4SimpleBuffer::Lyric_GetVerseNumberRange() const {
    // For an empty score this is a range of length 0, which the overload above answers with an
    // invalid range.
    return Lyric_GetVerseNumberRange(TKtRange::Create(0, Basic_GetCount()));
}

int32_t TVek4SimpleBuffer::SectionInfo_IndexOf_FromLyricVerseIndex(int32_t ALyricVerseIndex) const {
    const TKtRange V = Lyric_GetBasicIndexRangeFromVerseBufferIndex(ALyricVerseIndex);
    if (V.IsInvalidOrEmpty()) return -1;
    for (int32_t s = 0; s < SectionInfo_GetCount(); ++s) {
        // The song must hold the complete verse. A verse reaching across the border of two songs
        // belongs to neither and gives -1.
        const TKtRange &Song = SectionInfoArray[size_t(s)].BasicIndexRange;
        if (Song.IsNonEmpty() && Song.Include(V)) return s;
    }
    return -1;
}

// ---------------------------------------------------------------------------------------------------
// Syllables, notes and verse lines

const TrecVek4ABCParseInfo_Lyric *
TVek4SimpleBuffer::Lyric_GetParseInfoPtrFromAttachIndex(int32_t ALyric) const {
    // Verse and position both come from the symbol's own text info. The position is still checked
    // against the syllable array, so a mismatch gives null instead of a read past its end.
    const TrecVek4ABCParseInfo_Lyrics_Verse *V = Lyric_GetVerseBufferPtrFromAttachIndex(ALyric);
    const int32_t Pos = Lyric_GetVerseBufferPosFromAttachIndex(ALyric);
    if (!V || Pos < 0 || Pos >= int32_t(V->LyricsArray.size())) return nullptr;
    return &V->LyricsArray[size_t(Pos)];
}

// VerseBufferIndex is written in each case, also when the answer is false: it is then the verse
// the lyric belongs to, or -1 when the symbol is not a lyric.
bool TVek4SimpleBuffer::Lyric_IsVerseStart_FromAttachIndex(int32_t ALyric, int32_t &VerseBufferIndex) const {
    VerseBufferIndex = Lyric_GetVerseBufferIndexFromAttachIndex(ALyric);
    const TKtRange A = Lyric_GetAttachIndexRangeFromVerseBufferIndex(VerseBufferIndex);
    return A.IsNonEmpty() && A.StartIndex == ALyric;
}

// Finds the first unbroken run of lyric symbols in the attach buffer. With lyrics at 3, 4, 5 and 9
// the run opens as 3..3, grows to 3..5 and ends at symbol 6, so 9 is left out. The result covers
// the whole set of lyrics just when they stand side by side.
TKtRange TVek4SimpleBuffer::Lyric_GetAttachIndexRange() const {
    TKtRange Result = TKtRange::Invalid();
    for (int32_t a = 0; a < Attach_GetCount(); ++a) {
        const bool bLyric = Attach_GetSymbolType(a) == sbstLyric;
        if (bLyric && Result.IsInvalidOrEmpty())
            Result = TKtRange::Create(a, 1);
        else if (bLyric && Result.GetEndIndex() == a - 1)
            Result.SetEndIndex(a);
        else if (Result.IsNonEmpty())
            break;
    }
    return Result;
}

// Looks for a lyric hosted by exactly this note. If the verse has several on it, the first in
// attach order wins.
int32_t TVek4SimpleBuffer::Lyric_Find(int32_t AVerseBufferIndex, int32_t ANote) const {
    const TKtRange A = Lyric_GetAttachIndexRangeFromVerseBufferIndex(AVerseBufferIndex);
    for (int32_t a = A.StartIndex; A.IsNonEmpty() && a <= A.GetEndIndex(); ++a) {
        const TVek4Symbol *S = Attach_GetSymbol(a);
        if (S && S->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex == ANote) return a;
    }
    return -1;
}

int32_t TVek4SimpleBuffer::Lyric_FindPrev(int32_t AVerseBufferIndex, int32_t ANote) const {
    const TKtRange B = Lyric_GetBasicIndexRangeFromVerseBufferIndex(AVerseBufferIndex);
    if (B.IsInvalidOrEmpty()) return -1;
    // Starts strictly before ANote, but no later than the verse's end. For a verse with syllables
    // on 20, 23 and 27, ANote 27 tries 26, 25, 24 and stops at 23; ANote 100 starts directly at
    // 27; ANote 20 makes no pass and gives -1.
    for (int32_t n = std::min(ANote - 1, B.GetEndIndex()); n >= B.StartIndex; --n)
        if (const int32_t a = Lyric_Find(AVerseBufferIndex, n); a >= 0) return a;
    return -1;
}

int32_t TVek4SimpleBuffer::Lyric_FindNext(int32_t AVerseBufferIndex, int32_t ANote) const {
    const TKtRange B = Lyric_GetBasicIndexRangeFromVerseBufferIndex(AVerseBufferIndex);
    if (B.IsInvalidOrEmpty()) return -1;
    // The mirror image: strictly after ANote, but no earlier than the verse's start, so a note far
    // ahead of the verse leads to its first lyric.
    for (int32_t n = std::max(ANote + 1, B.StartIndex); n <= B.GetEndIndex(); ++n)
        if (const int32_t a = Lyric_Find(AVerseBufferIndex, n); a >= 0) return a;
    return -1;
}

namespace {
// A negative number means "any verse" and accepts even a verse without numbers. A real number
// needs a range that includes it.
bool VerseNumberFits(const TKtRange &ANumbers, int32_t AVerseNumber) {
    return AVerseNumber < 0 || (ANumbers.IsNonEmpty() && ANumbers.Include(AVerseNumber));
}
} // namespace

std::vector<int32_t> TVek4SimpleBuffer::Lyric_GetVerseArray(const TKtRange &BasicIndexRange,
                                                            int32_t VerseNumber) const {
    std::vector<int32_t> Result;
    if (BasicIndexRange.IsInvalidOrEmpty()) return Result;
    // The verse check is also what lets the sort below dereference the verse pointers without a
    // test.
    for (int32_t v = 0; v < Lyric_GetVerseBufferCount(); ++v)
        if (Lyric_CheckVerseInfo(Lyric_GetVerseBufferPtrFromVerseBufferIndex(v)) &&
            Lyric_VerseIntersectsWithBasicIndexRange(v, BasicIndexRange) &&
            VerseNumberFits(Lyric_GetVerseNumberRangeFromVerseBufferIndex(v), VerseNumber))
            Result.push_back(v);
    // Sorted by starting note. Verses that start on the same note keep their verse buffer order,
    // which is why the sort has to be stable.
    std::stable_sort(Result.begin(), Result.end(), [this](int32_t a, int32_t b) {
        return Lyric_GetVerseBufferPtrFromVerseBufferIndex(a)->FromBasicIndex <
               Lyric_GetVerseBufferPtrFromVerseBufferIndex(b)->FromBasicIndex;
    });
    return Result;
}

std::vector<int32_t> TVek4SimpleBuffer::Lyric_GetVerseArray_AfterNote(int32_t ANote_After,
                                                                      int32_t VerseNumber) const {
    std::vector<int32_t> Result;
    for (int32_t v = 0; v < Lyric_GetVerseBufferCount(); ++v) {
        const TKtRange B = Lyric_GetBasicIndexRangeFromVerseBufferIndex(v);
        // A verse starting on ANote_After itself is included. Unlike Lyric_GetVerseArray, the
        // result stays in verse buffer order.
        if (B.IsNonEmpty() && B.StartIndex >= ANote_After &&
            VerseNumberFits(Lyric_GetVerseNumberRangeFromVerseBufferIndex(v), VerseNumber))
            Result.push_back(v);
    }
    return Result;
}

std::vector<int32_t> TVek4SimpleBuffer::Lyric_GetCompoundVerseArray() const {
    std::vector<int32_t> Result;
    for (int32_t v = 0; v < Lyric_GetVerseBufferCount(); ++v)
        if (Lyric_GetVerseBufferPtrFromVerseBufferIndex(v)->IsCompound()) Result.push_back(v);
    // The comparison goes through the checked getter, since verses are not tested for validity
    // here. One without a usable start counts as -1 and sorts to the front.
    std::stable_sort(Result.begin(), Result.end(), [this](int32_t a, int32_t b) {
        return Lyric_GetBasicIndexOfVerseStart(a) < Lyric_GetBasicIndexOfVerseStart(b);
    });
    return Result;
}

// Counts verse numbers, not verse entries. Verses numbered 1 and 2 followed by another 1 later in
// the range merge to 1..2 and give 2.
int32_t TVek4SimpleBuffer::GetLyricVerseCountFromBasicIndexRange(const TKtRange &ABasicIndexRange) const {
    TKtRange Numbers = TKtRange::Invalid();
    for (int32_t v : Lyric_GetVerseArray(ABasicIndexRange, -1))
        Numbers.MyMerge(Lyric_GetVerseNumberRangeFromVerseBufferIndex(v));
    return Numbers.IsNonEmpty() ? Numbers.Length : 0;
}

int32_t TVek4SimpleBuffer::GetLyricVerseCountFromMeasureRange(const TKtRange &AMeasureRange) const {
    if (!Measure_CheckIndex(AMeasureRange)) return 0;
    return GetLyricVerseCountFromBasicIndexRange(GetBasicIndexRangeFromMeasureRange(AMeasureRange));
}

int32_t
TVek4SimpleBuffer::GetLyricVerseCountFromSystemMeasureRange(const TKtRange &ASystemMeasureRange) const {
    if (ASystemMeasureRange.IsInvalidOrEmpty()) return 0;
    // Single-part and multi-part systems map system measures to measures differently, so the
    // matching conversion has to be chosen before the measures can be counted.
    return GetLyricVerseCountFromMeasureRange(
        IsSinglePartFromSystemMeasureRange(ASystemMeasureRange)
            ? System_GetMeasureRangeFromSystemMeasureRange_ForSinglePart(ASystemMeasureRange)
            : System_GetMeasureRangeFromSystemMeasureRange_ForMultiPart(ASystemMeasureRange));
}

bool TVek4SimpleBuffer::Lyric_GetRangeInfo_FromVerseBufferIndexAndLineIndex(
    int32_t AVerseBufferIndex, int32_t ALineIndex, TKtRange &Range_VerseBuffer, TKtRange &Range_AttachBuffer,
    TKtRange &Range_BasicBuffer) const {
    // Cleared before the first return, so that after a false answer the caller finds three invalid
    // ranges and no leftovers.
    Range_VerseBuffer.SetToInvalid();
    Range_AttachBuffer.SetToInvalid();
    Range_BasicBuffer.SetToInvalid();
    if (!Lyric_CheckVerseInfo(Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseBufferIndex))) return false;
    const TKtRange Line = Line_GetBasicIndexRange(ALineIndex);
    if (Line.IsInvalidOrEmpty()) return false;
    const TKtRange A = Lyric_GetAttachIndexRangeFromVerseBufferIndex(AVerseBufferIndex);
    int32_t First = -1, Last = -1;
    // Collects the first run of the verse's syllables that lies on the line. With attach symbols
    // 40..49 and the syllables at positions 3 to 6 on the line, First is 3 and Last is 6, which
    // gives verse range 3..6 and attach range 43..46; the basic range comes from the hosts of 43
    // and 46.
    for (int32_t Pos = 0; A.IsNonEmpty() && Pos < A.Length; ++Pos) {
        const TVek4Symbol *S = Attach_GetSymbol(A.StartIndex + Pos);
        const bool bOnLine = S && Line.Include(S->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex);
        if (bOnLine) {
            if (First < 0) First = Pos;
            Last = Pos;
        } else if (First >= 0) {
            // The run has ended. Syllables follow the order of their notes, so none further on can
            // return to this line.
            break;
        }
    }
    if (First < 0) return false;
    Range_VerseBuffer = TKtRange::Create2(First, Last);
    Range_AttachBuffer = TKtRange::Create2(A.StartIndex + First, A.StartIndex + Last);
    Range_BasicBuffer =
        TKtRange::Create2(Attach_GetSymbol(A.StartIndex + First)->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex,
                          Attach_GetSymbol(A.StartIndex + Last)->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex);
    return true;
}

// Zero-based place of a note among the notes of the score. If three notes are counted from 0 up to
// ANote, the answer is 2. An index past the end is taken as the last symbol, and -1 means that no
// note has come yet.
int32_t TVek4SimpleBuffer::Lyrics_GetNoteIndex(int32_t ANote) const {
    if (ANote < 0 || IsEmpty_Basic()) return -1;
    return GetNoteCount(TKtRange::Create2(0, std::min(ANote, Basic_GetLast()))) - 1;
}

int32_t TVek4SimpleBuffer::Lyrics_GetSkipNoteCount(int32_t Note_From, int32_t Note_To) const {
    // The same note at both ends already gives 1 - 2 = -1, so a reversed pair gets a value of its
    // own. Neighbouring notes give 2 - 2 = 0 and one note between them gives 1; both ends are
    // expected to be notes.
    if (Note_To < Note_From) return -2;
    return GetNoteCount(TKtRange::Create2(Note_From, Note_To)) - 2;
}

// ---------------------------------------------------------------------------------------------------
// Notes with lyrics and where compound verses split or join on a line

int32_t TVek4SimpleBuffer::Lyric_FindBasicIndexWithLyric(const TKtRange &ABasicIndexRange,
                                                         bool bBackward) const {
    return Row_FindBasicIndexWithLyric(BasicBuffer, ABasicIndexRange, bBackward);
}

// AFrom itself takes part in the search in both directions: backward covers 0..AFrom, forward
// AFrom..last.
int32_t TVek4SimpleBuffer::Lyric_FindBasicIndexWithLyric(int32_t AFrom, bool bBackward) const {
    if (!Basic_CheckIndex(AFrom)) return -1;
    return Lyric_FindBasicIndexWithLyric(
        bBackward ? TKtRange::Create2(0, AFrom) : TKtRange::Create2(AFrom, Basic_GetLast()), bBackward);
}

namespace {
// The compound verses and the number of verse lines they are sung under; nothing without a compound verse.
bool CompoundVerses(const TrecVek4ABCSectionCalcInfo_Lyrics &AInfo) {
    return AInfo.TotalVerseCount > 0 && !AInfo.CompoundVerseArray.empty();
}
} // namespace

int32_t TVek4SimpleBuffer::Lyric_FindBasicIndexPosForVerseSplit(int32_t ALineIndex,
                                                                int32_t &CompoundVerseBufferIndex) const {
    CompoundVerseBufferIndex = -1;
    const TrecVek4ABCSectionCalcInfo_Lyrics &Info = *Lyric_GetSectionCalcInfoPtr();
    const TKtRange Line = Line_GetBasicIndexRange(ALineIndex);
    if (!CompoundVerses(Info) || !Basic_CheckIndex(Line)) return -1;
    int32_t A = -1;
    // The split is the first note of the line on which as many verses start as there are verse
    // lines in total.
    for (int32_t i = Line.StartIndex; i <= Line.GetEndIndex() && A < 0; ++i)
        if (Basic_IsNote(i) && Lyric_GetVerseCountFromStartNote(i) == Info.TotalVerseCount) A = i;
    // Covers two cases at once: no such note, where A is still -1, and a note at the very start of
    // the line, which leaves no room before it for a compound verse.
    if (A <= Line.StartIndex) return -1;
    const TKtRange Before = TKtRange::Create2(Line.StartIndex, A - 1);
    for (auto v = Info.CompoundVerseArray.rbegin(); v != Info.CompoundVerseArray.rend(); ++v) {
        TKtRange InVerse, InAttach, InBasic;
        if (Lyric_GetRangeInfo_FromVerseBufferIndexAndLineIndex(*v, ALineIndex, InVerse, InAttach, InBasic) &&
            InBasic.IntersectsWith(Before)) {
            CompoundVerseBufferIndex = *v;
            return A;
        }
    }
    return -1;
}

int32_t TVek4SimpleBuffer::Lyric_FindBasicIndexPosForVerseCompound(int32_t ALineIndex,
                                                                   int32_t &CompoundVerseBufferIndex) const {
    CompoundVerseBufferIndex = -1;
    const TrecVek4ABCSectionCalcInfo_Lyrics &Info = *Lyric_GetSectionCalcInfoPtr();
    const TKtRange Line = Line_GetBasicIndexRange(ALineIndex);
    if (!CompoundVerses(Info) || !Basic_CheckIndex(Line)) return -1;
    int32_t AllPresent = -1;
    // Searches backward for the last index that the full number of verses covers. Coverage is
    // counted here, not verse starts as in the split search, because what matters is where the
    // separate verses stop.
    for (int32_t i = Line.GetEndIndex(); i >= Line.StartIndex && AllPresent < 0; --i)
        if (Lyric_GetVerseCount_IncludeBasicIndex(i) == Info.TotalVerseCount) AllPresent = i;
    if (AllPresent < 0 || AllPresent >= Line.GetEndIndex()) return -1;
    const TKtRange After = TKtRange::Create2(AllPresent + 1, Line.GetEndIndex());
    for (int32_t v : Info.CompoundVerseArray) {
        TKtRange InVerse, InAttach, InBasic;
        if (!Lyric_GetRangeInfo_FromVerseBufferIndexAndLineIndex(v, ALineIndex, InVerse, InAttach, InBasic))
            continue;
        const TKtRange Shared = TKtRange::Intersect(InBasic, After);
        if (Shared.IsNonEmpty()) {
            CompoundVerseBufferIndex = v;
            return Shared.StartIndex;
        }
    }
    return -1;
}

namespace {
// A compound verse that a line relocates stands centred among all verse lines below the first one.
bool CompoundVerseRelocate(const TrecVek4LineInfoItem *ALine, int32_t ARelocatedVerse,
                           int32_t ATotalVerseCount, float &NewVertLocation) {
    NewVertLocation = 0;
    if (!ALine || ARelocatedVerse < 0) return false;
    // Half the distance from the first to the last verse line, added to the first line's offset.
    // With spacing 10, first offset 50 and three verses this is 10 * 2 / 2 + 50 = 60, the middle
    // one of 50, 60 and 70; with two verses it is 55, between the lines.
    NewVertLocation = DocOptions().GetLyricTextLineTotalSpacing() * float(ATotalVerseCount - 1) / 2.0f +
                      ALine->VertOffset_FirstLyricLine;
    return true;
}
} // namespace

// A line index out of range becomes a null line with verse -1, which the helper answers with false
// and a location of 0. The same holds when the line has no relocated verse recorded.
bool TVek4SimpleBuffer::Lyric_GetCompoundVerseRelocate_Line_CompoundToSplit(int32_t ALineIndex,
                                                                            float &NewVertLocation) const {
    const TrecVek4LineInfoItem *Line =
        Line_CheckIndex(ALineIndex) ? &LineInfoArray[size_t(ALineIndex)] : nullptr;
    return CompoundVerseRelocate(
        Line, Line ? Line->LyricVerseBufferIndex_RelocatedCompoundVerse_CompoundToSplit : -1,
        Lyric_GetSectionCalcInfoPtr()->TotalVerseCount, NewVertLocation);
}

// Differs from the function above just in the recorded verse it reads. A line keeps the two
// directions in separate fields, so both may apply to it.
bool TVek4SimpleBuffer::Lyric_GetCompoundVerseRelocate_Line_SplitToCompound(int32_t ALineIndex,
                                                                            float &NewVertLocation) const {
    const TrecVek4LineInfoItem *Line =
        Line_CheckIndex(ALineIndex) ? &LineInfoArray[size_t(ALineIndex)] : nullptr;
    return CompoundVerseRelocate(
        Line, Line ? Line->LyricVerseBufferIndex_RelocatedCompoundVerse_SplitToCompound : -1,
        Lyric_GetSectionCalcInfoPtr()->TotalVerseCount, NewVertLocation);
}
