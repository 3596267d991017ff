/*
 * Plans score-text edits on lyrics and finds the syllable to highlight next. Functions ending in
 * _Highlight start from the highlighted lyric and hand its attach index to the general function.
 * Syllables are reached in two ways that must be kept apart: by attach index, as symbols hung on
 * notes, and by position in a verse entry's LyricsArray, as parsed text. Edits come back as
 * replace items against the current text while the model stays unchanged, so indexes and text
 * ranges read during planning remain valid until the plan is applied.
 */
#include "Vek4.Buffer.SimpleBuffer.LyricSyllables.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.Buffer.SimpleBuffer.Arcs.h"
#include "Vek4.Buffer.SimpleBuffer.EditProtocol.h"
#include "Vek4.Buffer.SimpleBuffer.LyricVersePlanners.h"
#include "Vek4.Buffer.SimpleBuffer.LyricVerses.h"
#include "Vek4.Symbol.Common.h"

#include <algorithm>
#include <cmath>

namespace {

// Singer labels: male, female, together, unison, solo and backing. They are decoded with fromUtf8,
// so the literals must reach the program as UTF-8.
const char *const FixedLyricPrefixes[] = {"(男)", "(女)", "(合)", "(齐)", "(独)", "(伴)"};

// Gives -1 when nothing, or something other than a lyric, is highlighted; callers rely on that
// value to refuse.
int32_t HighlightedLyric(const TVek4SimpleBuffer &Model) {
    return Model.Highlight_IsAttach() && Model.Attach_IsLyric(Model.Highlight_GetAttachIndex())
               ? Model.Highlight_GetAttachIndex()
               : -1;
}

// The verse of a lyric symbol when it is usable: its record read and its syllables placed.
const TrecVek4ABCParseInfo_Lyrics_Verse *UsableVerseOf(const TVek4SimpleBuffer &Model, int32_t ALyric,
                                                       int32_t &VerseIndex) {
    // VerseIndex is written even when nullptr is returned, so only the returned pointer tells
    // whether the verse can be used.
    VerseIndex = Model.Attach_IsLyric(ALyric) ? Model.Lyric_GetVerseBufferIndexFromAttachIndex(ALyric) : -1;
    const TrecVek4ABCParseInfo_Lyrics_Verse *V =
        Model.Lyric_GetVerseBufferPtrFromVerseBufferIndex(VerseIndex);
    // The record is checked before the two ranges; an entry without placed syllables or without
    // notes under it is turned down, so callers may walk its ranges without testing for empty.
    if (!TVek4SimpleBuffer::Lyric_CheckVerseInfo(V) ||
        Model.Lyric_GetAttachIndexRangeFromVerseBufferIndex(VerseIndex).IsInvalidOrEmpty() ||
        Model.Lyric_GetBasicIndexRangeFromVerseBufferIndex(VerseIndex).IsInvalidOrEmpty())
        return nullptr;
    return V;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Joining syllables

int32_t Lyric_MergedUnderlineCount(TVek4Duration ADuration) {
    // The tests rely on the order of the TVek4Duration values. An eighth gives 2 and a 64th gives
    // 3; a duration outside both ranges, on either side, gives 1.
    if (ADuration >= sd64th && ADuration <= sd16thDotDot) return 3;
    if (ADuration >= sd8th && ADuration <= sd8thDotDotDot) return 2;
    return 1;
}

// Joins the syllable onto the one before it. Both must belong to the same verse entry, so the
// first syllable of an entry is refused even when another lyric stands directly before it in
// attach order.
bool Lyrics_CanMergeLyric(const TVek4SimpleBuffer &Model, int32_t ALyric,
                          TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    if (!Model.Attach_IsLyric(ALyric)) return false;
    const int32_t Prev = ALyric - 1;
    if (!Model.Attach_IsLyric(Prev)) return false;
    const int32_t Verse = Model.Lyric_GetVerseBufferIndexFromAttachIndex(ALyric);
    const TKtRange Lyrics = Model.Lyric_GetAttachIndexRangeFromVerseBufferIndex(Verse);
    if (Verse < 0 || Model.Lyric_GetVerseBufferIndexFromAttachIndex(Prev) != Verse || Lyrics.Length < 2 ||
        ALyric == Lyrics.StartIndex || Model.Lyric_GetVerseBufferPosFromAttachIndex(ALyric) < 1)
        return false;
    // The joined syllable stays on the earlier one's note, so that note's duration decides the
    // underline count passed to Merge.
    const int32_t Note = Model.Attach_GetBasicIndex(Prev);
    if (!Model.Basic_IsNote(Note)) return false;
    const TKtRange First = Model.Lyric_GetABCTextRange_Text(Prev);
    const TKtRange Second = Model.Lyric_GetABCTextRange_Text(ALyric);
    if (First.IsInvalidOrEmpty() || Second.IsInvalidOrEmpty()) return false;
    TrecVek4SymbolPureLyricData Data = Model.Lyric_GetPureLyricData(Prev);
    Data.Merge(Model.Lyric_GetPureLyricData(ALyric),
               Lyric_MergedUnderlineCount(Model.Basic_GetSymbol(Note)->GetDuration()));
    // One replacement covers both syllables and whatever text stands between them: ranges 10 to 12
    // and 14 to 15 are replaced as 10 to 15. Taking the minimum and maximum makes this independent
    // of which text comes first.
    return ABC_TextReplaceItem_Plan(TKtRange::Create2(std::min(First.StartIndex, Second.StartIndex),
                                                      std::max(First.GetEndIndex(), Second.GetEndIndex())),
                                    Data.ToABCText(false), TextReplaceItem);
}

bool Lyrics_CanMergeLyric_Highlight(const TVek4SimpleBuffer &Model,
                                    TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                    TrecVek4Highlight &NewHighlight) {
    Plan_Clear(TextReplaceItem);
    NewHighlight = Model.Highlight_Get();
    if (!Lyrics_CanMergeLyric(Model, HighlightedLyric(Model), TextReplaceItem)) return false;
    // The joined syllable takes the place of the earlier one, so the highlight steps back by one.
    NewHighlight.InitializeToAttach(NewHighlight.AttachIndex - 1);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Joining verse entries

bool _MergeVerse(const TVek4SimpleBuffer &Model, TrecVek4ABCParseInfo_Lyrics_Verse *APVerse1,
                 const TrecVek4ABCParseInfo_Lyrics_Verse *APVerse2, int32_t &LastBasicIndexOfVerse1) {
    // The second entry may start on the same note as the first or later, but not before it,
    // because its syllables are appended behind those of the first. These refusals come before
    // anything is changed in APVerse1.
    if (!APVerse1 || !APVerse2 || APVerse1->LyricsArray.empty() || APVerse2->LyricsArray.empty() ||
        APVerse2->AttachIndexRange.IsInvalidOrEmpty() || APVerse2->FromBasicIndex < APVerse1->FromBasicIndex)
        return false;
    // A negative value means that nothing has been joined yet, and the end is then read from the
    // first entry's own symbols. On later calls it must be passed back in: AddItem grows
    // LyricsArray, while this function leaves APVerse1's AttachIndexRange at the original entry.
    if (LastBasicIndexOfVerse1 < 0) {
        if (APVerse1->AttachIndexRange.IsInvalidOrEmpty()) return false;
        LastBasicIndexOfVerse1 = Model.Attach_GetBasicIndex(APVerse1->AttachIndexRange.GetEndIndex());
        if (LastBasicIndexOfVerse1 < 0) return false;
    }
    // The gap between the entries is turned into a skip on the last syllable so far: if 3 notes
    // lie between, NotesCount becomes 3 and the next syllable lands where it stood before. A
    // negative count is written as 0.
    TrecVek4ABCParseInfo_BarlinesAndNotesToSkip &Skip = APVerse1->LyricsArray.back().RightLocation_Write();
    Skip.NotesCount =
        std::max(0, Model.Lyrics_GetSkipNoteCount(LastBasicIndexOfVerse1, APVerse2->FromBasicIndex));
    // The entry broke its line after its last syllable; the joined verse goes on where the next entry's
    // syllables stood.
    APVerse1->LyricsArray.back().Text.bLineBreak = true;
    for (const TrecVek4ABCParseInfo_Lyric &L : APVerse2->LyricsArray)
        APVerse1->AddItem(L);
    // Carries the end of the joined verse forward, so the next call measures its gap from here and
    // not from the first entry.
    LastBasicIndexOfVerse1 = Model.Attach_GetBasicIndex(APVerse2->AttachIndexRange.GetEndIndex());
    return true;
}

// Collects the entries of one verse number, joins them into a copy of the first, rewrites the
// first entry's text with the result and deletes the entries that were absorbed. At least two
// entries must qualify.
bool CanMergeAllVersesWithSameVerseNumber(const TVek4SimpleBuffer &Model, int32_t VerseNumber,
                                          TVek4ABCTextReplaceItems &TextReplaceItems,
                                          const TKtRange &BasicIndexRange) {
    Plan_Clear(TextReplaceItems);
    if (BasicIndexRange.IsInvalidOrEmpty() || !Model.Basic_CheckIndex(BasicIndexRange)) return false;
    // Entries of a multi-part song are joined only when the range starts and ends on one line.
    const bool bOneLine = Model.GetLineIndexFromBasicIndex(BasicIndexRange.StartIndex) ==
                          Model.GetLineIndexFromBasicIndex(BasicIndexRange.GetEndIndex());
    std::vector<const TrecVek4ABCParseInfo_Lyrics_Verse *> Run;
    std::vector<int32_t> RunIndexes;
    for (int32_t v : Model.Lyric_GetVerseArray(BasicIndexRange, VerseNumber)) {
        const TrecVek4ABCParseInfo_Lyrics_Verse *V = Model.Lyric_GetVerseBufferPtrFromVerseBufferIndex(v);
        const TrecVek4LyricVersePrefix_VertInfo &Vert = V->VersePrefix.Value.VertInfo;
        const int32_t Song = Model.SectionInfo_IndexOf_FromBasicIndex(V->FromBasicIndex);
        // Ends the run instead of passing over the entry: joining across it would carry the verse
        // past an entry that has to stay by itself. With a fourth entry of this kind among six,
        // only the first three are joined.
        if (Vert.VerseCount > 1 || Vert.RealVertLocationNotSameWithVerseNumber() ||
            (!bOneLine && Model.SectionInfo_SongIsMultiPart(Song)))
            break;
        Run.push_back(V);
        RunIndexes.push_back(v);
    }
    if (Run.size() < 2) return false;
    // A copy, because the joined verse is built up step by step while the model's record must stay
    // as parsed.
    TrecVek4ABCParseInfo_Lyrics_Verse Merged = *Run.front();
    int32_t Last = -1;
    std::vector<int32_t> Absorbed;
    // An entry that cannot be joined is passed over and keeps its text; Absorbed holds the joined
    // ones, so that only these are deleted below.
    for (size_t i = 1; i < Run.size(); ++i)
        if (_MergeVerse(Model, &Merged, Run[i], Last)) Absorbed.push_back(RunIndexes[i]);
    if (Absorbed.empty()) return false;
    // _MergeVerse marks a line break at each join. The last syllable of the whole verse has
    // nothing after it to break from, so its mark is cleared.
    Merged.LyricsArray.back().Text.bLineBreak = false;
    TrecVek4ABCTextReplaceItem Item;
    Item.Initialize(Run.front()->ABCTextRange, Lyric_GetVerseTextWhole(Merged));
    ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    // The absorbed entries go with their line breaks, leaving no empty lines behind.
    const QString &Text = Model.GetABCBuffer().GetABCText();
    for (int32_t v : Absorbed) {
        if (!CanDeleteLyricsVerse(Model, v, Item)) continue;
        // R refers into Item, so lengthening it changes the planned deletion itself, and After,
        // which captures R by reference, then looks one character further on.
        TKtRange &R = Item.TextRange;
        const auto After = [&] {
            const int32_t P = R.StartIndex + R.Length;
            return P < Text.size() ? Text[P] : QChar();
        };
        // The order matters for a CR LF pair: a deletion of 20 characters followed by both grows
        // to 21 and then 22. A lone LF is taken by the second test alone, and at the end of the
        // text After gives a null character that matches neither.
        if (After() == u'\r') ++R.Length;
        if (After() == u'\n') ++R.Length;
        ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    }
    return true;
}

// Runs the merge once for each verse number found in the range and gathers the results. One number
// that cannot be merged does not stop the others; True means at least one could.
bool CanMergeAllVerses(const TVek4SimpleBuffer &Model, TVek4ABCTextReplaceItems &TextReplaceItems,
                       const TKtRange &VerseStartBasicIndexRange) {
    Plan_Clear(TextReplaceItems);
    const TKtRange Numbers = Model.Lyric_GetVerseNumberRange(VerseStartBasicIndexRange);
    bool bAny = false;
    for (int32_t n = Numbers.StartIndex; Numbers.IsNonEmpty() && n <= Numbers.GetEndIndex(); ++n) {
        // A fresh list for each number, because the planner called below clears the list it is
        // given and would drop what earlier numbers had planned.
        TVek4ABCTextReplaceItems Items;
        if (!CanMergeAllVersesWithSameVerseNumber(Model, n, Items, VerseStartBasicIndexRange)) continue;
        ABC_TextReplaceItems_AddArray(TextReplaceItems, Items);
        bAny = true;
    }
    return bAny;
}

bool CanMergeAllVerses_Range(const TVek4SimpleBuffer &Model, TVek4ABCTextReplaceItems &TextReplaceItems,
                             const TKtRange &VerseStartBasicIndexRange) {
    Plan_Clear(TextReplaceItems);
    // Checked here so that an invalid range is refused before the verse numbers are looked up with
    // it.
    if (VerseStartBasicIndexRange.IsInvalidOrEmpty() || !Model.Basic_CheckIndex(VerseStartBasicIndexRange))
        return false;
    return CanMergeAllVerses(Model, TextReplaceItems, VerseStartBasicIndexRange);
}

// ---------------------------------------------------------------------------------------------------
// Skip marks from a syllable on

bool CanReformatLyricsVerseFromPos(const TVek4SimpleBuffer &Model, int32_t fromLyric,
                                   TVek4ABCTextReplaceItems &TextReplaceItems) {
    // Walks from the given syllable to the end of its entry and rewrites each skip mark from the
    // positions FindNextLyricPos yields. True means the starting syllable was usable; the plan may
    // still be empty.
    Plan_Clear(TextReplaceItems);
    int32_t Verse = -1;
    const TrecVek4ABCParseInfo_Lyrics_Verse *V = UsableVerseOf(Model, fromLyric, Verse);
    const int32_t Pos = Model.Lyric_GetVerseBufferPosFromAttachIndex(fromLyric);
    int32_t Note = Model.Attach_GetBasicIndex(fromLyric);
    if (!V || Pos < 0 || !Model.Basic_CheckIndex(Note)) return false;
    for (size_t i = size_t(Pos); i < V->LyricsArray.size(); ++i) {
        int32_t Skip = 0;
        const int32_t Next = Model.FindNextLyricPos(Note, true, true, true, Skip);
        // No further place for a syllable: the marks planned so far stand, and the rest of the
        // entry keeps its old ones.
        if (Next < 0) break;
        TrecVek4HorzLocation Location;
        // The mark counts notes only, with no barlines. If the search from note 10 gives 13 with a
        // Skip of 2, this syllable gets a skip of 2 notes.
        Location.InitializeToRelLocate_BarlineAndNote(0, Skip);
        TrecVek4ABCTextReplaceItem Item;
        if (!Lyrics_CanChangeLyricRightLocation(Model, &V->LyricsArray[i], Location, Item)) break;
        ABC_TextReplaceItems_Add(TextReplaceItems, Item);
        // Goes on from the newly found place, not from the note where the next syllable hangs now,
        // since every later syllable moves along with the marks already planned.
        Note = Next;
    }
    return true;
}

bool CanReformatLyricsVerseFromPos_Highlight(const TVek4SimpleBuffer &Model,
                                             TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    const int32_t Lyric = HighlightedLyric(Model);
    return Lyric >= 0 && CanReformatLyricsVerseFromPos(Model, Lyric, TextReplaceItems);
}

// ---------------------------------------------------------------------------------------------------
// The syllable to edit next

bool _SelectLyricToEdit2(const TVek4SimpleBuffer &Model, int32_t From, TVek4MoveDirection ADirection,
                         int32_t &NewHighlightPos) {
    // Left, right and the start and end moves stay inside the verse entry and go by attach index;
    // up and down leave it and go by position on the page. Other directions are refused.
    NewHighlightPos = -1;
    int32_t Verse = -1;
    if (!UsableVerseOf(Model, From, Verse)) return false;
    const TKtRange Lyrics = Model.Lyric_GetAttachIndexRangeFromVerseBufferIndex(Verse);
    switch (ADirection) {
    case mdLeft:
        // There is no wrap to a neighbouring entry: at the first syllable the result stays -1 and
        // the move is refused, and mdRight does the same at the last.
        NewHighlightPos = From > Lyrics.StartIndex ? From - 1 : -1;
        break;
    case mdRight:
        NewHighlightPos = From < Lyrics.GetEndIndex() ? From + 1 : -1;
        break;
    case mdUp:
    case mdDown:
        return _SelectLyricToEdit(Model, From, ADirection, NewHighlightPos);
    case mdLineStart:
    case mdLineEnd: {
        const int32_t Line = Model.GetLineIndexFromAttachIndex(From);
        if (Line < 0) return false;
        // Line start keeps the first match, while line end lets each later match overwrite it. If
        // syllables 23 to 25 of the entry are on From's line, the results are 23 and 25.
        for (int32_t a = Lyrics.StartIndex; a <= Lyrics.GetEndIndex(); ++a)
            if (Model.GetLineIndexFromAttachIndex(a) == Line &&
                (NewHighlightPos < 0 || ADirection == mdLineEnd))
                NewHighlightPos = a;
        break;
    }
    case mdDocStart:
        NewHighlightPos = Lyrics.StartIndex;
        break;
    case mdDocEnd:
        NewHighlightPos = Lyrics.GetEndIndex();
        break;
    default:
        break;
    }
    return NewHighlightPos >= 0;
}

bool _SelectLyricToEdit(const TVek4SimpleBuffer &Model, int32_t From, TVek4MoveDirection ADirection,
                        int32_t &NewHighlightPos) {
    // Same is the tolerance within which two positions count as equal, so rounding does not split
    // a row. Reach is how far to the side a syllable may lie and still count as above or below.
    constexpr float Same = 0.01f, Reach = 10;
    NewHighlightPos = -1;
    const TVek4Symbol *FromSymbol = Model.Attach_IsLyric(From) ? Model.Attach_GetSymbol(From) : nullptr;
    if (!FromSymbol ||
        (ADirection != mdLeft && ADirection != mdRight && ADirection != mdUp && ADirection != mdDown))
        return false;
    // Candidates on other pages are left out, so the positions compared below belong to one page.
    const int32_t Page = Model.GetPageIndexFromBasicIndex(Model.Attach_GetBasicIndex(From));
    const TGPPointF P = FromSymbol->GetPos();
    const bool bRow = ADirection == mdLeft || ADirection == mdRight;
    // Along the row the nearest in X wins; across rows the nearest row wins, and in it the nearest in X.
    const float Sign = ADirection == mdLeft || ADirection == mdUp ? -1.0f : 1.0f;
    float BestAcross = 0, BestDx = 0;
    const TKtRange Lyrics = Model.Lyric_GetAttachIndexRange();
    for (int32_t a = Lyrics.StartIndex; Lyrics.IsNonEmpty() && a <= Lyrics.GetEndIndex(); ++a) {
        const TVek4Symbol *S = a == From ? nullptr : Model.Attach_GetSymbol(a);
        if (!S || !Model.Attach_IsLyric(a) ||
            Model.GetPageIndexFromBasicIndex(Model.Attach_GetBasicIndex(a)) != Page)
            continue;
        const TGPPointF Q = S->GetPos();
        const float Dx = std::abs(Q.x() - P.x());
        // Distance in the direction of the move, positive when the candidate lies that way. Going
        // up from y 100, a syllable at 92 gives 8; going down it gives -8 and is dropped by the
        // next test, as are those level with the start.
        const float Ahead = Sign * (bRow ? Q.x() - P.x() : Q.y() - P.y());
        if (Ahead <= Same) continue;
        if (bRow ? std::abs(Q.y() - P.y()) > Same : Dx > Reach) continue;
        // Across rows, take candidates 8 ahead and 4 aside, 8 ahead and 1 aside, and 16 ahead and
        // 0 aside: the second wins, as the nearer row counts before the sideways distance. Along a
        // row the distance ahead decides alone, and the first found keeps a tie.
        const bool bBetter =
            NewHighlightPos < 0 ||
            (bRow ? Ahead < BestAcross - Same
                  : Ahead < BestAcross - Same || (std::abs(Ahead - BestAcross) <= Same && Dx < BestDx));
        if (!bBetter) continue;
        NewHighlightPos = a;
        BestAcross = Ahead;
        BestDx = Dx;
    }
    return NewHighlightPos >= 0;
}

bool CanSelectLyricToEdit_Highlight(const TVek4SimpleBuffer &Model, TVek4MoveDirection ADirection,
                                    TrecVek4Highlight &NewHighlight) {
    // Preset to the current highlight, so a refused move hands it back unchanged.
    NewHighlight = Model.Highlight_Get();
    int32_t Pos = -1;
    const int32_t Lyric = HighlightedLyric(Model);
    if (Lyric < 0 || !_SelectLyricToEdit2(Model, Lyric, ADirection, Pos)) return false;
    NewHighlight.InitializeToAttach(Pos);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Slurs and prefixes

bool CanAddArcToFitLyric_AllVerseIncludeFirstVerse(const TVek4SimpleBuffer &Model,
                                                   TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    // Spans that already have a slur planned, shared by all verses. A later span that overlaps one
    // of them is passed over, so verses sung to the same notes do not stack slurs and the verse
    // visited first decides.
    std::vector<TKtRange> Planned;
    for (int32_t v : Model.Lyric_GetVerseArray(TKtRange::Create(0, Model.Basic_GetCount()), 0)) {
        const TKtRange Lyrics = Model.Lyric_GetAttachIndexRangeFromVerseBufferIndex(v);
        const TrecVek4ABCParseInfo_Lyrics_Verse *V = Model.Lyric_GetVerseBufferPtrFromVerseBufferIndex(v);
        for (int32_t a = Lyrics.StartIndex; Lyrics.IsNonEmpty() && a <= Lyrics.GetEndIndex(); ++a) {
            const int32_t Note = Model.Attach_GetBasicIndex(a);
            if (!Model.Basic_IsNote(Note) || Model.Basic_IsNote_Rest(Note)) continue;
            // The syllable holds out to the next syllable's note; the last one over the notes its marks skip.
            int32_t Beyond = -1;
            // Beyond is an exclusive end in both branches: the next syllable's note is not part of
            // the span, whereas the last skipped note is, hence the + 1 further down. It stays at
            // -1 for a last syllable without a skip.
            if (a < Lyrics.GetEndIndex()) {
                Beyond = Model.Attach_GetBasicIndex(a + 1);
            } else {
                const int32_t Pos = Model.Lyric_GetVerseBufferPosFromAttachIndex(a);
                const int32_t Skip = Pos >= 0 && size_t(Pos) < V->LyricsArray.size()
                                         ? V->LyricsArray[size_t(Pos)].RightLocation().NotesCount
                                         : 0;
                if (Skip > 0) {
                    const int32_t LastSkipped = Model.Basic_FindNote(Note, Skip);
                    Beyond = LastSkipped >= 0 ? LastSkipped + 1 : -1;
                }
            }
            // With the syllable on note 10 and the next one on 16, the search back starts at 15.
            int32_t End = Beyond > Note ? Model.Basic_FindPrevNote(Beyond - 1) : -1;
            // Trailing rests are cut off so that the slur ends on a sounding note; if the search
            // stops at 14 and that is a rest, it goes on from 13. Rests in the middle of the span
            // are kept.
            while (End > Note && Model.Basic_IsNote_Rest(End))
                End = Model.Basic_FindPrevNote(End - 1);
            // A syllable held over a single note needs no slur.
            if (End <= Note) continue;
            const TKtRange Span = TKtRange::Create2(Note, End);
            if (std::any_of(Planned.begin(), Planned.end(),
                            [&](const TKtRange &R) { return TKtRange::Intersect(R, Span).IsNonEmpty(); }))
                continue;
            TVek4ABCTextReplaceItems Items;
            if (!CanAddArc(Model, Span) || !CanAddArc_Range(Model, Span, Items, false)) continue;
            ABC_TextReplaceItems_AddArray(TextReplaceItems, Items);
            // Recorded only after the slur was planned, so a refused span does not block an
            // overlapping one from a later verse.
            Planned.push_back(Span);
        }
    }
    return !TextReplaceItems.empty();
}

// The fixed labels come first in their given order, then the other prefixes used in the score in
// the order they are met, each listed once.
QStringList Lyric_GetPrefixChoices(const TVek4SimpleBuffer &Model) {
    QStringList Prefixes;
    for (const char *p : FixedLyricPrefixes)
        Prefixes << QString::fromUtf8(p);
    const TKtRange Lyrics = Model.Lyric_GetAttachIndexRange();
    for (int32_t a = Lyrics.StartIndex; Lyrics.IsNonEmpty() && a <= Lyrics.GetEndIndex(); ++a)
        if (Model.Attach_IsLyric(a)) {
            const QString p = Model.Lyric_GetPureLyricData(a).GetPrefixText();
            // The duplicate test also covers the fixed labels, so a score that already uses one of
            // them does not list it twice.
            if (!p.isEmpty() && !Prefixes.contains(p)) Prefixes << p;
        }
    return Prefixes;
}
