// Queries over the syllables of lyric verses, and the writer of one verse's lyric text over a range of
// notes (what the clipboard and the verse dialog hand on).

#include "Vek4.ABC.Buffer.h"
#include "Vek4.ABC.SectionLyrics.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include <algorithm>
#include <map>

// Links an attached lyric symbol, its place in a verse (verse buffer index plus position in
// LyricsArray) and the lyric text. Reading starts from an attach index and goes through the verse
// lookups to the parse info. Writing takes the dialog's record through Lyric_MakeVerseParseInfo,
// which cuts the text into syllables and lets Lyrics_ReformatLyricsVerse work out how many notes
// each one skips, before the verse is turned back into text. The vertical location of a verse on a
// line depends on what AdjustLyricsVertPos stored in LineInfoArray, so the lyric rows must have
// been placed first.
bool TVek4SimpleBuffer::Lyric_GetVerseIndexAndBufferPosFromAttachIndex(int32_t ALyric, int32_t &VerseIndex,
                                                                       int32_t &BufferPos) const {
    VerseIndex = Lyric_GetVerseBufferIndexFromAttachIndex(ALyric);
    BufferPos = Lyric_GetVerseBufferPosFromAttachIndex(ALyric);
    // Both outputs have been written even when this returns false, so they count only after a true
    // result.
    return VerseIndex >= 0 && BufferPos >= 0;
}

// Returns a copy, so the result does not depend on the verse buffer staying as it is. A failed
// lookup gives an item put through SetToInvalid, not merely a default-constructed one.
TrecVek4ABCParseInfo_Lyric TVek4SimpleBuffer::Lyric_GetParseInfoFromAttachIndex(int32_t ALyric) const {
    const TrecVek4ABCParseInfo_Lyric *P = Lyric_GetParseInfoPtrFromAttachIndex(ALyric);
    if (P) return *P;
    TrecVek4ABCParseInfo_Lyric Invalid;
    Invalid.SetToInvalid();
    return Invalid;
}

// AVerse can be set while ALyricInfo is null, namely when the position lies outside LyricsArray,
// so test the two separately. ALyricInfo points into that array and goes stale once the array is
// resized.
void TVek4SimpleBuffer::Lyric_GetDetailInfoFromAttachIndex(
    int32_t ALyric, const TrecVek4ABCParseInfo_Lyrics_Verse *&AVerse,
    const TrecVek4ABCParseInfo_Lyric *&ALyricInfo) const {
    AVerse = Lyric_GetVerseBufferPtrFromAttachIndex(ALyric);
    ALyricInfo = nullptr;
    const int32_t Pos = Lyric_GetVerseBufferPosFromAttachIndex(ALyric);
    if (AVerse && Pos >= 0 && Pos < int32_t(AVerse->LyricsArray.size()))
        ALyricInfo = &AVerse->LyricsArray[size_t(Pos)];
}

TrecVek4SymbolPureLyricData TVek4SimpleBuffer::Lyric_GetPureLyricData(int32_t ALyric) const {
    // The kind is tested first, so an attachment that is no lyric gives empty data without a verse
    // lookup.
    const TrecVek4ABCParseInfo_Lyric *P =
        Attach_IsLyric(ALyric) ? Lyric_GetParseInfoPtrFromAttachIndex(ALyric) : nullptr;
    return P ? P->Text.Data : TrecVek4SymbolPureLyricData();
}

TrecVek4SymbolPureLyricData TVek4SimpleBuffer::Lyric_Highlight_GetPureLyricData() const {
    return Highlight_IsAttach() ? Lyric_GetPureLyricData(Highlight_GetAttachIndex())
                                : TrecVek4SymbolPureLyricData();
}

// Joins the syllables in array order and adds nothing between them: any spacing in the result
// comes from ExtractLyric.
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

// Expresses the way from one note to a later one as barlines to cross and notes to skip. Both
// indices must be notes and From_ must lie before To_; equal indices fail.
bool TVek4SimpleBuffer::Lyrics_GetRightLocation(int32_t From_, int32_t To_, int32_t &BarlineCount,
                                                int32_t &NoteCount) const {
    // Set ahead of the checks, so every failing exit leaves -1 in both outputs.
    BarlineCount = -1;
    NoteCount = -1;
    if (!Basic_CheckIndex(From_) || !Basic_CheckIndex(To_) || From_ >= To_) return false;
    if (!Basic_IsNote(From_) || !Basic_IsNote(To_)) return false;
    const int32_t mFrom = GetMeasureIndexFromBasicIndex(From_), mTo = GetMeasureIndexFromBasicIndex(To_);
    if (mFrom < 0 || mTo < 0) return false;
    BarlineCount = mTo - mFrom;
    // Within one measure only the notes strictly between count: from note index 1 to 4 gives 4 - 1
    // - 1 = 2. Once a barline is crossed the count restarts in the target measure, so the target's
    // own index there is the number, wherever From_ stood.
    NoteCount = BarlineCount == 0 ? Basic_GetNoteIndexAtMeasure(To_) - Basic_GetNoteIndexAtMeasure(From_) - 1
                                  : Basic_GetNoteIndexAtMeasure(To_);
    return true;
}

int32_t TVek4SimpleBuffer::Lyric_GetBasicIndexForAddNewVerse() const {
    // With neither highlight nor selection the caret decides, and the search stays on its line.
    // Otherwise only a highlighted note will do; any other highlight gives -1.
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
        // The verse lookups cost far more than the index test: a short range among many syllables skips
        // them for all but its own.
        const int32_t b = Attach_GetBasicIndex(a);
        if (!ABasicIndexRange.Include(b)) continue;
        const TrecVek4ABCParseInfo_Lyrics_Verse *V = Lyric_GetVerseBufferPtrFromAttachIndex(a);
        const TrecVek4ABCParseInfo_Lyric *P = Lyric_GetParseInfoPtrFromAttachIndex(a);
        if (V && P && V->VersePrefix.Value.VertInfo.VerseNumber == AVerseNumber)
            Syllables.try_emplace(b, P);
    }
    const auto SyllableAt = [&](int32_t b) -> const TrecVek4ABCParseInfo_Lyric * {
        const auto It = Syllables.find(b);
        return It == Syllables.end() ? nullptr : It->second;
    };
    // -1 means no syllable has been written yet; the first one gets the prefix or the padding,
    // later ones get skip marks.
    int32_t Prev = -1;
    for (int32_t b = ABasicIndexRange.StartIndex; b <= ABasicIndexRange.GetEndIndex(); ++b) {
        const TrecVek4ABCParseInfo_Lyric *L = SyllableAt(b);
        // A symbol without a syllable of this verse writes nothing itself. Its note shows up in
        // the skip count of the next syllable, so notes after the last syllable leave no trace.
        if (!L) continue;
        const QString Syllable = L->Text.ToABCText(false);
        if (Prev < 0) {
            // The verse number counts from 0 and is printed from 1, and the position counts basic
            // symbols, not notes. With verse 0, a range starting at 10 and the first syllable at
            // 12, the prefix begins W1@1,3. Without a prefix, each note before the first syllable
            // becomes one pad character instead.
            if (bWithPrefix)
                Result = QString::asprintf("W%d@1,%d(%s,Lyric,1.00):", AVerseNumber + 1,
                                           b - ABasicIndexRange.StartIndex + 1, bOcupy ? "True" : "False");
            else if (b > ABasicIndexRange.StartIndex)
                Result = QString(GetNoteCount(TKtRange::Create2(ABasicIndexRange.StartIndex, b - 1)),
                                 PadCharBeforeFirstLyric);
        } else {
            // One slash for each skipped note since the previous syllable; a negative count is cut
            // to 0 before it serves as a string length.
            Result += QString(std::max(0, Lyrics_GetSkipNoteCount(Prev, b)), QLatin1Char('/'));
            // The space keeps an English syllable from running into the text before it.
            if (L->Text.Data.IsEnglishLyric()) Result += QLatin1Char(' ');
        }
        Result += Syllable;
        Prev = b;
    }
    return Result;
}

// ---------------------------------------------------------------------------------------------------
// Verses built from the verse dialog's record

void TVek4SimpleBuffer::Lyrics_ReformatLyricsVerse(TrecVek4ABCParseInfo_Lyrics_Verse &ALyricsVerse,
                                                   bool bAutoRightLocate, bool bUseBarlineCountToSkip) const {
    // Without automatic placement the verse is left untouched.
    if (!bAutoRightLocate) return;
    int32_t Current = GetBasicIndexFromHorzLocation(ALyricsVerse.VersePrefix.Value.HorzLocation, 0);
    // The build starts a verse located on a barline at the next note; so do its skips.
    if (Basic_CheckIndex(Current) && !Basic_IsNote(Current)) Current = Basic_FindNextNote(Current);
    if (Current < 0) return;
    // Each skip is measured from the note of the syllable before it, so Current has to move on at
    // the end of every round.
    for (TrecVek4ABCParseInfo_Lyric &L : ALyricsVerse.LyricsArray) {
        int32_t Skipped = 0;
        const int32_t Next = FindNextLyricPos(Current, true, true, true, Skipped);
        // When the notes run out, the remaining syllables keep whatever right location they had.
        if (Next < 0) break;
        int32_t Barlines = 0, Notes = Skipped;
        // By default the skip is a plain note count with 0 barlines. The barline form replaces it
        // only if Lyrics_GetRightLocation succeeds; it refuses a Next equal to Current, for
        // example, and then the plain count stands.
        if (bUseBarlineCountToSkip) {
            int32_t b = 0, n = 0;
            if (Lyrics_GetRightLocation(Current, Next, b, n)) Barlines = b, Notes = n;
        }
        TrecVek4ABCParseInfo_BarlinesAndNotesToSkip &Skip = L.RightLocation_Write();
        Skip.Header.aType = pitBarlinesAndNotesToSkip;
        Skip.BarlinesCount = Barlines;
        Skip.NotesCount = Notes;
        Current = Next;
    }
}

void TVek4SimpleBuffer::Lyric_MakeVerseParseInfo(const TrecVek4LyricVerseInfo &ALyricVerseInfo,
                                                 TrecVek4ABCParseInfo_Lyrics_Verse &AVerse) const {
    // Clears the old content first, so empty text hands back an invalid verse instead of the
    // caller's previous one.
    AVerse.SetToInvalid();
    const QString Text = ABC_TrimLines(ALyricVerseInfo.ABCText_Lyrics);
    if (Text.isEmpty()) return;
    TrecVek4LyricExtraData Extra;
    Extra.SetToDefault();
    AVerse.VersePrefix.Header.aType = pitLocationPrefix;
    AVerse.VersePrefix.Value.Initialize(ALyricVerseInfo.VertInfo, ALyricVerseInfo.HorzLocation, Extra);
    // Text with manual placement is handed on whole, with its typed skip marks, and no skips are
    // computed.
    if (!ALyricVerseInfo.bAutoRightLocate) {
        AVerse.AppendToLyricsArray(Text, TKtRange::Create(0, int32_t(Text.size())));
        return;
    }
    // End is the last valid index, as Create2 takes both ends, while Create above takes a start
    // and a length.
    const int32_t End = int32_t(Text.size()) - 1;
    for (int32_t Pos = 0; Pos <= End;) {
        // Blanks, line breaks and typed skip marks between syllables are dropped: the skips are computed.
        if (Text[Pos].isSpace() || Text[Pos] == u'/') {
            ++Pos;
            continue;
        }
        TrecVek4ABCParseInfo_Lyric Item;
        Item.SetToInvalid();
        int32_t EndPos = -1;
        // Text that cannot be parsed ends the loop; the syllables read so far are kept and still
        // get their skips below.
        if (!ABC_Lyric_ParsePureLyric(Text, TKtRange::Create2(Pos, End), Item.Text, EndPos)) break;
        Item.Header.aType = pitLyric;
        Item.Header.ABCTextRange = Item.Text.Header.ABCTextRange;
        // A syllable that parses to a lone slash counts as a skip mark and is dropped as well.
        if (Item.Text.Data.Text != QStringLiteral("/")) AVerse.AddItem(std::move(Item));
        // Moves at least one character on, so the loop ends even if the parser reports no
        // progress: from Pos 5, an EndPos of 8 gives 9 and an EndPos of -1 gives 6.
        Pos = std::max(EndPos + 1, Pos + 1);
    }
    // Needs the prefix and the syllables in place, since it starts from the prefix's HorzLocation
    // and walks LyricsArray. The last argument selects plain note counts, so no barlines are
    // written.
    Lyrics_ReformatLyricsVerse(AVerse, true, false);
}

namespace {
// Works on its own copy of the text. Each return character becomes one blank, so the length stays
// the same and a CR LF pair turns into two blanks.
QString WithoutReturns(QString AText, bool bNoReturn) {
    if (bNoReturn) AText.replace(u'\r', u' ').replace(u'\n', u' ');
    return AText;
}
} // namespace

QString TVek4SimpleBuffer::Lyric_GetABCTextOfVerse(const TrecVek4LyricVerseInfo &ALyricVerseInfo,
                                                   bool bNoReturn) const {
    // Automatic placement rebuilds the text with computed skips; otherwise the typed text goes out
    // as it is.
    if (ALyricVerseInfo.bAutoRightLocate)
        return Lyric_GetABCTextOfVerse_AutoRightLocation(ALyricVerseInfo.ABCText_Lyrics,
                                                         ALyricVerseInfo.HorzLocation, bNoReturn);
    return WithoutReturns(ALyricVerseInfo.ABCText_Lyrics, bNoReturn);
}

QString TVek4SimpleBuffer::Lyric_GetABCTextOfVerse_AutoRightLocation(
    const QString &OldABCTextOfVerse, const TrecVek4HorzLocation &AHorzLocation, bool bNoReturn) const {
    TrecVek4LyricVerseInfo Info;
    Info.SetToDefault();
    // Must be set, or Lyric_MakeVerseParseInfo would append the text as typed instead of computing
    // its skips.
    Info.bAutoRightLocate = true;
    Info.HorzLocation = AHorzLocation;
    Info.ABCText_Lyrics = OldABCTextOfVerse;
    TrecVek4ABCParseInfo_Lyrics_Verse Verse;
    Lyric_MakeVerseParseInfo(Info, Verse);
    // ToABCText_Lyrics asks for this array; its content is not used here.
    TKtRangeArray Ranges;
    return WithoutReturns(Verse.ToABCText_Lyrics(Ranges), bNoReturn);
}

// ---------------------------------------------------------------------------------------------------
// Where verses stand, and where syllables or verses overlap

float TVek4SimpleBuffer::Lyric_GetActualVerseVertLocation(int32_t AVerseBufferIndex,
                                                          int32_t ALineIndex) const {
    const TrecVek4ABCParseInfo_Lyrics_Verse *V =
        Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseBufferIndex);
    if (!V || !Lyric_CheckVerseInfo(V) || !Line_CheckIndex(ALineIndex)) return 0;
    float Relocated = 0;
    // One verse can stand at different heights on different lines. The field names the compound
    // verse that AdjustLyricsVertPos moved on this line, or -1 if it moved none; other verses use
    // the location in their own prefix.
    if (LineInfoArray[size_t(ALineIndex)].LyricVerseBufferIndex_RelocatedCompoundVerse_CompoundToSplit ==
            AVerseBufferIndex &&
        Lyric_GetCompoundVerseRelocate_Line_CompoundToSplit(ALineIndex, Relocated))
        return Relocated;
    return V->VersePrefix.Value.GetRealVertLocation();
}

float TVek4SimpleBuffer::Lyric_GetActualVertLocationFromLyric(int32_t ALyric) const {
    if (!Attach_IsLyric(ALyric)) return 0;
    const int32_t Line = GetLineIndexFromAttachIndex(ALyric);
    if (!Line_CheckIndex(Line)) return 0;
    return Lyric_GetActualVerseVertLocation(Lyric_GetVerseBufferIndexFromAttachIndex(ALyric), Line);
}

// Looks only at attachments of the same host symbol. ALyric is not left out of its own comparison,
// so it normally appears in the result and a single entry then means nothing else overlaps it.
std::vector<int32_t> TVek4SimpleBuffer::Lyric_GetOverlayLyricArray(int32_t ALyric) const {
    // Bounds are kept in single precision: a margin below the layout's resolution keeps syllables that
    // touch by exactly 0.1 mm apart.
    constexpr double MinOverlapHeight = 0.1 + 1e-4;
    std::vector<int32_t> Result;
    const TrecVek4RectAtPage Own = Attach_GetSymbolBounds_RectAtPage(ALyric);
    const int32_t Host = Attach_GetBasicIndex(ALyric);
    if (!Own.IsValid() || !Basic_CheckIndex(Host)) return Result;
    for (int32_t a : GetAttachIndexArray(Host)) {
        if (!Attach_GetSymbol(a)) break;
        const TrecVek4RectAtPage Other = Attach_GetSymbolBounds_RectAtPage(a);
        // Rectangles are relative to a page, so comparing them across pages would mean nothing.
        if (Other.PageIndex != Own.PageIndex) continue;
        const QRectF Shared = Own.Rect.intersected(Other.Rect);
        if (!Shared.isEmpty() && Shared.height() > MinOverlapHeight) Result.push_back(a);
    }
    if (Result.size() > 1) {
        // Ranks a lyric by the size of its verse; a verse without a lyric range counts as 0 and
        // comes first.
        auto LyricCount = [this](int32_t a) {
            const TKtRange R =
                Lyric_GetAttachIndexRangeFromVerseBufferIndex(Lyric_GetVerseBufferIndexFromAttachIndex(a));
            return R.IsNonEmpty() ? R.Length : 0;
        };
        // Lyrics of the shortest verse come first, and the stable sort keeps ties in attachment
        // order.
        std::stable_sort(Result.begin(), Result.end(),
                         [&](int32_t a, int32_t b) { return LyricCount(a) < LyricCount(b); });
    }
    return Result;
}

// Compares verses of the same number pair by pair and reports the symbols both cover: verses over
// 0 to 9 and 5 to 14 share 5 to 9. Starting j after i keeps a verse from meeting itself and a pair
// from being reported twice.
std::vector<TrecVek4RulesCheckItem_LyricOverlap>
TVek4SimpleBuffer::Lyric_GetOverlayInfoArray(int32_t VerseNumber) const {
    std::vector<TrecVek4RulesCheckItem_LyricOverlap> Result;
    const std::vector<int32_t> Verses =
        Lyric_GetVerseArray(TKtRange::Create(0, Basic_GetCount()), VerseNumber);
    for (size_t i = 0; i < Verses.size(); ++i) {
        const TKtRange Ri = Lyric_GetBasicIndexRangeFromVerseBufferIndex(Verses[i]);
        if (!Ri.IsNonEmpty()) break;
        for (size_t j = i + 1; j < Verses.size(); ++j) {
            const TKtRange Rj = Lyric_GetBasicIndexRangeFromVerseBufferIndex(Verses[j]);
            if (!Rj.IsNonEmpty()) return Result;
            const TKtRange Shared = TKtRange::Intersect(Ri, Rj);
            if (Shared.IsNonEmpty()) Result.push_back({Verses[i], Verses[j], Shared});
        }
    }
    return Result;
}

// ---------------------------------------------------------------------------------------------------
// The score text the verse dialog previews its verse under

QString TVek4SimpleBuffer::LyricVersePreview_GetABCText_FromBasicIndex(int32_t from, bool bTwoLines) const {
    if (!Basic_CheckIndex(from)) return QString();
    const int32_t Line = GetLineIndexFromBasicIndex(from);
    // The preview runs from the given symbol to the end of its line, not from the start of the
    // line.
    int32_t Last = Line_GetBasicIndexRange(Line).GetEndIndex();
    if (bTwoLines) {
        const int32_t Next = Line_FindNextNonEmptyLine(Line + 1, false);
        // The second line joins only if neither line is in a system of several parts, where the
        // following line need not continue the same part. Otherwise the preview stays at one line.
        if (Line_CheckIndex(Next) && !System_IsMultiParts_FromLineIndex(Line) &&
            !System_IsMultiParts_FromLineIndex(Next))
            Last = Line_GetBasicIndexRange(Next).GetEndIndex();
    }
    return GetABCTextFromBasicIndexRange(TKtRange::Create2(from, Last), false, false);
}

QString TVek4SimpleBuffer::LyricVersePreview_GetABCText_FromHorzLocation(
    const TrecVek4HorzLocation &from, bool bTwoLines, int32_t &NoteOffset_FullBeat,
    TrecVek4Meter &InitMeter_FullBeat, int32_t &InitBeatPos_8thCount_FullBeat) const {
    // Defaults go in first, so each early exit returns empty text with zero offsets and a default
    // meter.
    NoteOffset_FullBeat = 0;
    InitMeter_FullBeat.SetToDefault();
    InitBeatPos_8thCount_FullBeat = 0;
    const int32_t At = GetBasicIndexFromHorzLocation(from, 0);
    if (At < 0) return QString();
    // The finder leaves its outputs half written when it finds nothing; only a found note's are handed on.
    int32_t Offset = 0, BeatPos = 0;
    TrecVek4Meter Meter;
    Meter.SetToDefault();
    const int32_t Note = FindFullBeatNote_ForAttachBranchPreview(At, Offset, BeatPos, Meter);
    if (Note < 0) return QString();
    NoteOffset_FullBeat = Offset;
    InitMeter_FullBeat = Meter;
    InitBeatPos_8thCount_FullBeat = BeatPos;
    // The text starts at the found note, not at the requested location, so the three outputs
    // describe this text and belong with it.
    return LyricVersePreview_GetABCText_FromBasicIndex(Note, bTwoLines);
}

// ---------------------------------------------------------------------------------------------------
// Text ranges of verses and syllables

TKtRange TVek4SimpleBuffer::Lyric_GetABCTextRange_VerseIndex(int32_t AVerseBufferIndex) const {
    const TrecVek4ABCParseInfo_Lyrics_Verse *V =
        Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseBufferIndex);
    return V ? V->ABCTextRange : TKtRange::Invalid();
}

// Accepts a null pointer, and gives an invalid range for an invalid verse as well.
TKtRange
TVek4SimpleBuffer::Lyric_GetABCTextRange_VersePrefix(const TrecVek4ABCParseInfo_Lyrics_Verse *APVerse) {
    return APVerse && APVerse->IsValid() ? APVerse->VersePrefix.Header.ABCTextRange : TKtRange::Invalid();
}

// Covers only the text part of the syllable; Lyric_GetABCTextRange_All asks for the range of the
// whole attachment.
TKtRange TVek4SimpleBuffer::Lyric_GetABCTextRange_Text(int32_t ALyric) const {
    const TrecVek4ABCParseInfo_Lyric *P = Lyric_GetParseInfoPtrFromAttachIndex(ALyric);
    return P ? P->Text.Header.ABCTextRange : TKtRange::Invalid();
}

TKtRange TVek4SimpleBuffer::Lyric_GetABCTextRange_All(int32_t ALyric) const {
    // The lookup below works from a plain attach index, so other kinds of attachment are turned
    // away here.
    if (!Attach_IsLyric(ALyric)) return TKtRange::Invalid();
    return GetABCTextRangeFromAttachIndex(ALyric, TGPPointF(0, 0));
}
