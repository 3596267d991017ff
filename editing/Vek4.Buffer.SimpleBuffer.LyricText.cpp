// Queries over the syllables of lyric verses, and the writer of one verse's lyric text over a range of
// notes (what the clipboard and the verse dialog hand on).

#include "Vek4.ABC.Buffer.h"
#include "Vek4.ABC.SectionLyrics.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include <map>

// Both outputs are written even when the result is False, so either may then hold a negative
// value; test the result before using them.
bool TVek4SimpleBuffer::Lyric_GetVerseIndexAndBufferPosFromAttachIndex(int32_t ALyric, int32_t &VerseIndex,
                                                                       int32_t &BufferPos) const {
    VerseIndex = Lyric_GetVerseBufferIndexFromAttachIndex(ALyric);
    BufferPos = Lyric_GetVerseBufferPosFromAttachIndex(ALyric);
    return VerseIndex >= 0 && BufferPos >= 0;
}

// Hands out a copy, so changing the result leaves the verse's record as it was. A failed lookup
// gives a record marked invalid, never an unset one.
TrecVek4ABCParseInfo_Lyric TVek4SimpleBuffer::Lyric_GetParseInfoFromAttachIndex(int32_t ALyric) const {
    const TrecVek4ABCParseInfo_Lyric *P = Lyric_GetParseInfoPtrFromAttachIndex(ALyric);
    if (P) return *P;
    TrecVek4ABCParseInfo_Lyric Invalid;
    Invalid.SetToInvalid();
    return Invalid;
}

// The two outputs succeed separately: AVerse can be set while ALyricInfo is null, when the
// position lies outside the verse. ALyricInfo points into the verse's own array, so it must not be
// kept past a change of that array.
void TVek4SimpleBuffer::Lyric_GetDetailInfoFromAttachIndex(
    int32_t ALyric, const TrecVek4ABCParseInfo_Lyrics_Verse *&AVerse,
    const TrecVek4ABCParseInfo_Lyric *&ALyricInfo) const {
    AVerse = Lyric_GetVerseBufferPtrFromAttachIndex(ALyric);
    ALyricInfo = nullptr;
    const int32_t Pos = Lyric_GetVerseBufferPosFromAttachIndex(ALyric);
    if (AVerse && Pos >= 0 && Pos < int32_t(AVerse->LyricsArray.size()))
        ALyricInfo = &AVerse->LyricsArray[size_t(Pos)];
}

// The kind of the symbol is tested before the lookup, so other attached symbols give default data.
// A caller cannot tell that answer from a syllable whose data are the defaults.
TrecVek4SymbolPureLyricData TVek4SimpleBuffer::Lyric_GetPureLyricData(int32_t ALyric) const {
    const TrecVek4ABCParseInfo_Lyric *P =
        Attach_IsLyric(ALyric) ? Lyric_GetParseInfoPtrFromAttachIndex(ALyric) : nullptr;
    return P ? P->Text.Data : TrecVek4SymbolPureLyricData();
}

TrecVek4SymbolPureLyricData TVek4SimpleBuffer::Lyric_Highlight_GetPureLyricData() const {
    return Highlight_IsAttach() ? Lyric_GetPureLyricData(Highlight_GetAttachIndex())
                                : TrecVek4SymbolPureLyricData();
}

// The syllables are joined with nothing added between them, so any spacing has to come from
// ExtractLyric itself. No verse gives an empty string.
QString TVek4SimpleBuffer::Lyric_GetLyricText_FromVerseIndex(int32_t AVerseIndex) const {
    const TrecVek4ABCParseInfo_Lyrics_Verse *V = Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseIndex);
    QString Result;
    if (!V) return Result;
    for (const TrecVek4ABCParseInfo_Lyric &L : V->LyricsArray)
        Result += L.Text.Data.ExtractLyric(true);
    return Result;
}

QString TVek4SimpleBuffer::Lyric_GetLyricText_FromLyric(int32_t ALyric) const {
    return Lyric_GetLyricText_FromVerseIndex(Lyric_GetVerseBufferIndexFromAttachIndex(ALyric));
}

bool TVek4SimpleBuffer::Lyrics_GetRightLocation(int32_t From_, int32_t To_, int32_t &BarlineCount,
                                                int32_t &NoteCount) const {
    // Set before the checks, so a refusal leaves -1 in both counts. Two distinct notes in rising
    // order are required.
    BarlineCount = -1;
    NoteCount = -1;
    if (!Basic_CheckIndex(From_) || !Basic_CheckIndex(To_) || From_ >= To_) return false;
    if (!Basic_IsNote(From_) || !Basic_IsNote(To_)) return false;
    const int32_t mFrom = GetMeasureIndexFromBasicIndex(From_), mTo = GetMeasureIndexFromBasicIndex(To_);
    if (mFrom < 0 || mTo < 0) return false;
    BarlineCount = mTo - mFrom;
    // Within one measure this counts the notes strictly between the two: note indexes 1 and 4 give
    // 2, neighbours give 0. Past a barline the count starts afresh in To_'s measure: To_ at index
    // 2, two measures on, gives BarlineCount 2 and NoteCount 2.
    NoteCount = BarlineCount == 0 ? Basic_GetNoteIndexAtMeasure(To_) - Basic_GetNoteIndexAtMeasure(From_) - 1
                                  : Basic_GetNoteIndexAtMeasure(To_);
    return true;
}

// With nothing highlighted or selected the search runs from the caret. A highlighted note is taken
// itself, while any other highlighted symbol gives -1 and not the note after it.
int32_t TVek4SimpleBuffer::Lyric_GetBasicIndexForAddNewVerse() const {
    if (Highlight_IsEmpty() && Selection_IsEmpty()) return Basic_FindNextNote_AtSameLine(GetCaretEditPos());
    if (Highlight_IsBasic() && Basic_IsNote(Highlight_GetBasicIndex())) return Highlight_GetBasicIndex();
    return -1;
}

QString TVek4SimpleBuffer::Lyric_GetABCText_FromBasicIndexRange(const TKtRange &ABasicIndexRange,
                                                                int32_t AVerseNumber, bool bWithPrefix,
                                                                bool bOcupy,
                                                                QChar PadCharBeforeFirstLyric) const {
    QString Result;
    if (ABasicIndexRange.IsInvalidOrEmpty() || !Basic_CheckIndex(ABasicIndexRange) || AVerseNumber < 0)
        return Result;
    // The syllable of the verse on each basic symbol of the range: its first lyric of that verse number.
    std::map<int32_t, const TrecVek4ABCParseInfo_Lyric *> Syllables;
    const TKtRange Lyrics = Lyric_GetAttachIndexRange();
    for (int32_t a = Lyrics.StartIndex; Lyrics.IsNonEmpty() && a <= Lyrics.GetEndIndex(); ++a) {
        const int32_t b = Attach_GetBasicIndex(a);
        const TrecVek4ABCParseInfo_Lyrics_Verse *V = Lyric_GetVerseBufferPtrFromAttachIndex(a);
        const TrecVek4ABCParseInfo_Lyric *P = Lyric_GetParseInfoPtrFromAttachIndex(a);
        // Only the entry's first number is compared, so a compound entry is found under its lowest
        // verse alone. try_emplace keeps the first syllable met on a symbol and drops later ones.
        if (ABasicIndexRange.Include(b) && V && P &&
            V->VersePrefix.Value.VertInfo.VerseNumber == AVerseNumber)
            Syllables.try_emplace(b, P);
    }
    const auto SyllableAt = [&](int32_t b) -> const TrecVek4ABCParseInfo_Lyric * {
        const auto It = Syllables.find(b);
        return It == Syllables.end() ? nullptr : It->second;
    };
    int32_t Prev = -1;
    // Symbols without a syllable write nothing themselves; the gap is made up when the next
    // syllable is reached. Whatever follows the last syllable therefore leaves no trace in the
    // text.
    for (int32_t b = ABasicIndexRange.StartIndex; b <= ABasicIndexRange.GetEndIndex(); ++b) {
        const TrecVek4ABCParseInfo_Lyric *L = SyllableAt(b);
        if (!L) continue;
        const QString Syllable = L->Text.ToABCText(false);
        if (Prev < 0) {
            // Verse number and position are written counting from 1: verse number 0, a range
            // starting at 10 and a first syllable on 12 give "W1@1,3". Without the prefix, one pad
            // character stands for each note ahead of the first syllable.
            if (bWithPrefix)
                Result = QString::asprintf("W%d@1,%d(%s,Lyric,1.00):", AVerseNumber + 1,
                                           b - ABasicIndexRange.StartIndex + 1, bOcupy ? "True" : "False");
            else if (b > ABasicIndexRange.StartIndex)
                Result = QString(GetNoteCount(TKtRange::Create2(ABasicIndexRange.StartIndex, b - 1)),
                                 PadCharBeforeFirstLyric);
        } else {
            // One slash per skipped note; the clamp to 0 keeps a negative count from reaching the
            // string constructor.
            Result += QString(std::max(0, Lyrics_GetSkipNoteCount(Prev, b)), QLatin1Char('/'));
            // The space comes after the slashes and only ahead of a later English syllable, which
            // would otherwise run into the one before it.
            if (L->Text.Data.IsEnglishLyric()) Result += QLatin1Char(' ');
        }
        Result += Syllable;
        Prev = b;
    }
    return Result;
}
