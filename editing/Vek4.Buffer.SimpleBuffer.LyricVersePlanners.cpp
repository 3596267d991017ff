/*
 * Plans changes to lyric verses as replacements in the ABC text; the model is read only and the
 * caller applies the plan. Entry points that start from a highlight, the caret or a syllable
 * resolve it to a verse, a position or a line, then pass on to a few core planners. Those write a
 * verse anew, split it by inserting a prefix line, or lock its vertical place for some of its
 * syllables. Moves of several verse numbers on a line are built from the single-verse move, whose
 * items are gathered into one plan. Planners empty the plan before their checks, so a refusal does
 * not hand back edits of an earlier call.
 */
#include "Vek4.Buffer.SimpleBuffer.LyricVersePlanners.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.Buffer.SimpleBuffer.ClearSections.h"
#include "Vek4.Buffer.SimpleBuffer.DocOptionPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.EditProtocol.h"
#include "Vek4.Buffer.SimpleBuffer.LyricSyllables.h"
#include "Vek4.Buffer.SimpleBuffer.LyricVerses.h"
#include "Vek4.Symbol.Common.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Folds a missing index and a record that fails the check into one null, so callers have a single
// test to make.
const TrecVek4ABCParseInfo_Lyrics_Verse *UsableVerse(const TVek4SimpleBuffer &Model, int32_t AVerse) {
    const TrecVek4ABCParseInfo_Lyrics_Verse *V = Model.Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerse);
    return TVek4SimpleBuffer::Lyric_CheckVerseInfo(V) ? V : nullptr;
}

// The lyric symbol the build made for the verse's syllable at APos; -1 when the syllable was not placed.
int32_t LyricAtPos(const TVek4SimpleBuffer &Model, int32_t AVerse, int32_t APos) {
    // The positions are compared one by one and not computed from StartIndex, because a syllable
    // that was not placed has no symbol and would shift those after it.
    const TKtRange R = Model.Lyric_GetAttachIndexRangeFromVerseBufferIndex(AVerse);
    for (int32_t a = R.StartIndex; R.IsNonEmpty() && a <= R.GetEndIndex(); ++a)
        if (Model.Lyric_GetVerseBufferPosFromAttachIndex(a) == APos) return a;
    return -1;
}

// The prefix line "\r" + prefix + " " that starts a verse of its own at the syllable at APos, with the
// location of that syllable's note; False when the syllable has no note.
bool InsertPrefixBefore(const TVek4SimpleBuffer &Model, int32_t AVerse, int32_t APos,
                        TrecVek4LyricVersePrefix APrefix, TrecVek4ABCTextReplaceItem &AItem) {
    AItem.SetToInvalid();
    const int32_t a = LyricAtPos(Model, AVerse, APos);
    const int32_t Note = a >= 0 ? Model.Attach_GetBasicIndex(a) : -1;
    if (!Model.Basic_IsNote(Note)) return false;
    // The new verse has to start where its first syllable already sits, so the location copied
    // from the old verse is replaced. APrefix is passed by value, which leaves the caller's prefix
    // untouched.
    APrefix.HorzLocation = Model.GetAbsHorzLocationFromBasicIndex_BarlineAndNote(Note);
    const TKtRange At = Model.Lyric_GetABCTextRange_All(a);
    if (!APrefix.HorzLocation.IsValid() || At.IsInvalidOrEmpty()) return false;
    // The insertion goes ahead of the syllable's whole text. Everything before it stays with the
    // old verse, and the syllables after it fall to the new prefix without being rewritten.
    AItem.InitializeForInsert(At.StartIndex, u'\r' + APrefix.ToABCText() + u' ');
    return true;
}

// The prefix carries what the record asks: a verse from the first on, a count the prefix can write, a
// finite locked line.
bool VertInfoIsWritable(const TrecVek4LyricVersePrefix_VertInfo &A) {
    // The locked line must be finite even when the lock flag is off.
    return A.VerseNumber >= 0 && A.VerseNumber <= Lyric_MaxVerseIndex && A.VerseCount >= 1 &&
           A.VerseCount <= 9 && std::isfinite(A.VertLocation_Locked);
}

// The verse's syllables all find a note of the song it starts in. A verse placed after the verse before
// it is not checked: where it starts depends on that verse.
bool VerseFitsSong(const TVek4SimpleBuffer &Model, const TrecVek4ABCParseInfo_Lyrics_Verse &AVerse) {
    const TrecVek4HorzLocation &Start = AVerse.VersePrefix.Value.HorzLocation;
    if (Start.IsRelLocate_BarlineAndNote()) return true;
    int32_t n = Model.GetBasicIndexFromHorzLocation(Start, 0);
    // The location may name a symbol that is no note; the verse then starts on the next note. The
    // check after this covers both a failed location and a missing note.
    if (Model.Basic_CheckIndex(n) && !Model.Basic_IsNote(n)) n = Model.Basic_FindNextNote(n);
    if (!Model.Basic_IsNote(n)) return false;
    const int32_t Song = Model.SectionInfo_IndexOf_FromBasicIndex(n);
    if (Song < 0 || Song >= Model.SectionInfo_GetCount()) return false;
    const int32_t SongEnd = Model.SectionInfo_Get_BasicIndexRange(Song).GetEndIndex();
    // Each step goes from one syllable's note to the next one's, so the last syllable is left out:
    // three syllables make two steps. Writing i + 1 < size also keeps an empty array from wrapping
    // the unsigned bound.
    for (size_t i = 0; i + 1 < AVerse.LyricsArray.size(); ++i) {
        n = Model.GetBasicIndexFromHorzLocation(AVerse.LyricsArray[i].RightLocation().ToHorzLocation(), n);
        // A step that fails or lands beyond the song's last symbol refuses the verse, so syllables
        // cannot spill into the following song.
        if (n < 0 || n > SongEnd) return false;
    }
    return true;
}

bool FiniteVertPos(float A) {
    return std::isfinite(A);
}

// The upper bound is exclusive and is the same one that ends the loop in AdjustFromVerseNumber, so
// both agree on which numbers can be moved.
bool VerseNumberInReach(int32_t AVerseNumber) {
    return AVerseNumber >= 0 && AVerseNumber < Lyric_VertPlannerVerseNumberEnd;
}

// The lyric lies on a line and sings exactly one verse number: that number and line.
bool SingleVerseNumberOfLyric(const TVek4SimpleBuffer &Model, int32_t ALyric, int32_t &ALine,
                              int32_t &ANumber) {
    ALine = -1;
    ANumber = -1;
    if (!Model.Attach_IsLyric(ALyric)) return false;
    const int32_t Line = Model.GetLineIndexFromAttachIndex(ALyric);
    const TrecVek4ABCParseInfo_Lyrics_Verse *V = Model.Lyric_GetVerseBufferPtrFromAttachIndex(ALyric);
    if (!Model.Line_CheckIndex(Line) || !TVek4SimpleBuffer::Lyric_CheckVerseInfo(V)) return false;
    const TrecVek4LyricVersePrefix_VertInfo &Vert = V->VersePrefix.Value.VertInfo;
    // A compound entry sings several numbers and so has no single one from which a move could
    // start.
    if (Vert.VerseCount != 1) return false;
    ALine = Line;
    ANumber = Vert.VerseNumber;
    return true;
}

// The highlighted symbol may be attached without being a lyric, so the planners given this index
// test it with Attach_IsLyric themselves.
int32_t HighlightedLyric(const TVek4SimpleBuffer &Model) {
    return Model.Highlight_IsAttach() ? Model.Highlight_GetAttachIndex() : -1;
}

} // namespace

// Removes trailing spaces only: "la li  " becomes "la li", while leading spaces and line breaks at
// the end stay.
QString Lyric_GetVerseTextWhole(const TrecVek4ABCParseInfo_Lyrics_Verse &AVerse) {
    QString Text = AVerse.ToABCText();
    while (!Text.isEmpty() && Text.back() == u' ')
        Text.chop(1);
    return Text;
}

// ---------------------------------------------------------------------------------------------------
// Adding, rewriting, deleting

bool CanAddLyricsVerse(const TVek4SimpleBuffer &Model, int32_t /*From*/,
                       const TrecVek4LyricVerseInfo &ALyricVerseInfo, bool /*bUseBarlineCountToSkip*/,
                       TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    if (!VertInfoIsWritable(ALyricVerseInfo.VertInfo)) return false;
    TrecVek4ABCParseInfo_Lyrics_Verse Verse;
    // The verse is built as a full record first, so that its syllables can be tried against the
    // song before any text is planned.
    Model.Lyric_MakeVerseParseInfo(ALyricVerseInfo, Verse);
    if (!Verse.IsValid() || Verse.IsEmpty() || !VerseFitsSong(Model, Verse)) return false;
    TextReplaceItem = Model.GetABCBuffer().SectionLyrics_AppendLyricsVerse(Lyric_GetVerseTextWhole(Verse));
    // The append can itself fail, which shows only as an invalid item; it must not be reported as
    // a plan.
    return !TextReplaceItem.IsInvalid();
}

bool CanEditLyricVerse_Change(const TVek4SimpleBuffer &Model, int32_t ALyricVerseBufferIndex,
                              const TrecVek4LyricVerseInfo &NewValue,
                              TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    if (!Model.Lyric_CheckVerseBufferIndex(ALyricVerseBufferIndex) || !VertInfoIsWritable(NewValue.VertInfo))
        return false;
    // The old verse's whole text, prefix included, is replaced, so its range must be known before
    // the new one is worth building.
    const TKtRange Old = Model.Lyric_GetABCTextRange_VerseIndex(ALyricVerseBufferIndex);
    if (Old.IsInvalidOrEmpty()) return false;
    TrecVek4ABCParseInfo_Lyrics_Verse Verse;
    Verse.SetToInvalid();
    // The record is given a location prefix of its own, even where the old syllables stood before
    // any prefix.
    Verse.VersePrefix.Header.aType = pitLocationPrefix;
    Verse.VersePrefix.Value.Initialize(NewValue.VertInfo, NewValue.HorzLocation, NewValue.ExtraData);
    const QString Text = ABC_TrimLines(NewValue.ABCText_Lyrics);
    // The range counts from 0 in the trimmed text, not in the song's buffer; the two must not be
    // mixed.
    if (!Verse.AppendToLyricsArray(Text, TKtRange::Create(0, int32_t(Text.size())))) return false;
    // Reformatting has to come before VerseFitsSong, which follows the right locations that this
    // step may set.
    Model.Lyrics_ReformatLyricsVerse(Verse, NewValue.bAutoRightLocate, false);
    if (Verse.IsEmpty() || !VerseFitsSong(Model, Verse)) return false;
    TextReplaceItem.Initialize(Old, Lyric_GetVerseTextWhole(Verse));
    return true;
}

// Adding takes its place from NewValue and ignores the verse index, changing needs both, and
// removing uses the index alone. A value outside the three is refused with an empty plan.
bool CanEditLyricVerse(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType, int32_t from,
                       int32_t ALyricVerseBufferIndex, const TrecVek4LyricVerseInfo &NewValue,
                       TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    switch (AEditType) {
    case setAdd:
        return CanAddLyricsVerse(Model, from, NewValue, true, TextReplaceItem);
    case setChange:
        return CanEditLyricVerse_Change(Model, ALyricVerseBufferIndex, NewValue, TextReplaceItem);
    case setRemove:
        return CanDeleteLyricsVerse(Model, ALyricVerseBufferIndex, TextReplaceItem);
    }
    return false;
}

// Only the selection is checked here; the highlight merely influences the note that is passed on.
bool CanEditLyricVerse_Caret(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType,
                             int32_t ALyricVerseBufferIndex, const TrecVek4LyricVerseInfo &NewValue,
                             TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    if (!Model.Selection_IsEmpty()) return false;
    return CanEditLyricVerse(Model, AEditType, Model.Lyric_GetBasicIndexForAddNewVerse(),
                             ALyricVerseBufferIndex, NewValue, TextReplaceItem);
}

bool CanEditLyricVerse_Highlight(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType,
                                 int32_t ALyricVerseBufferIndex, const TrecVek4LyricVerseInfo &NewValue,
                                 TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    // Adding needs a highlighted note, the other edits a highlighted lyric. The verse edited is
    // still the one of ALyricVerseBufferIndex, which is not compared with the highlighted
    // syllable's.
    if (AEditType == setAdd) {
        if (!Model.Highlight_IsBasic() || !Model.Basic_IsNote(Model.Highlight_GetBasicIndex())) return false;
    } else if (!Model.Highlight_IsLyric()) {
        return false;
    }
    return CanEditLyricVerse(Model, AEditType, Model.Lyric_GetBasicIndexForAddNewVerse(),
                             ALyricVerseBufferIndex, NewValue, TextReplaceItem);
}

// ---------------------------------------------------------------------------------------------------
// Breaking a verse

bool CanBreakLyricVerse(const TVek4SimpleBuffer &Model, int32_t ALyricVerseBufferIndex,
                        int32_t BreakPosWithinVerseBuffer, TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    const TrecVek4ABCParseInfo_Lyrics_Verse *V = UsableVerse(Model, ALyricVerseBufferIndex);
    // The position is that of the second part's first syllable, and both parts must keep at least
    // one. With five syllables 1 to 4 are allowed: breaking at 2 leaves 0 and 1 and starts the new
    // verse with 2, 3 and 4.
    if (!V || BreakPosWithinVerseBuffer <= 0 || BreakPosWithinVerseBuffer >= int32_t(V->LyricsArray.size()))
        return false;
    TrecVek4LyricVersePrefix Prefix = V->VersePrefix.Value;
    // The second part keeps the verse number and any vertical lock but does not show the number,
    // which would otherwise appear again in mid-verse.
    Prefix.VertInfo.bShowVerseNumber = false;
    if (!InsertPrefixBefore(Model, ALyricVerseBufferIndex, BreakPosWithinVerseBuffer, Prefix,
                            TextReplaceItem)) {
        Plan_Clear(TextReplaceItem);
        return false;
    }
    return true;
}

// Resolves the syllable to its verse and position for the overload above. A verse's first syllable
// has position 0 and is refused there.
bool CanBreakLyricVerse(const TVek4SimpleBuffer &Model, int32_t ALyric,
                        TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    int32_t Verse = -1, Pos = -1;
    if (!Model.Attach_IsLyric(ALyric) || !Model.Line_CheckIndex(Model.GetLineIndexFromAttachIndex(ALyric)) ||
        !Model.Lyric_GetVerseIndexAndBufferPosFromAttachIndex(ALyric, Verse, Pos))
        return false;
    return CanBreakLyricVerse(Model, Verse, Pos, TextReplaceItem);
}

bool CanBreakLyricVerse_Highlight(const TVek4SimpleBuffer &Model, TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                  TrecVek4Highlight &NewHighlight) {
    Plan_Clear(TextReplaceItem);
    // Filled before the checks, so a refusal hands back the present highlight. On success it is
    // cleared, so no attach index from before the break is carried into the changed text.
    NewHighlight = Model.Highlight_Get();
    if (!Model.Selection_IsEmpty() || !Model.Highlight_IsLyric()) return false;
    if (!CanBreakLyricVerse(Model, Model.Highlight_GetAttachIndex(), TextReplaceItem)) return false;
    NewHighlight.Clear();
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Vertical places

bool CanChangeLyricVerseVertLocationOfPartial(const TVek4SimpleBuffer &Model, int32_t ALyricVerseBufferIndex,
                                              const TKtRange &BreakRangeWithinVerseBuffer,
                                              float NewVertLocationLocked,
                                              TVek4ABCTextReplaceItems &TextReplaceItems) {
    // Splits the verse into up to three parts, of which only the middle one gets the new place.
    // With six syllables and the range 2 to 3, a locked prefix goes before 2 and the verse's own
    // prefix again before 4. With the range 0 to 1 the present prefix is rewritten and one is
    // inserted before 2. With the range 0 to 5 the rewrite is the only item.
    Plan_Clear(TextReplaceItems);
    const TrecVek4ABCParseInfo_Lyrics_Verse *V = UsableVerse(Model, ALyricVerseBufferIndex);
    const TKtRange &R = BreakRangeWithinVerseBuffer;
    if (!V || !FiniteVertPos(NewVertLocationLocked) || !R.IsNonEmpty() || R.StartIndex < 0 ||
        R.GetEndIndex() >= int32_t(V->LyricsArray.size()))
        return false;
    const TrecVek4LyricVersePrefix &Own = V->VersePrefix.Value;
    TrecVek4LyricVersePrefix Locked = Own;
    Locked.VertInfo.bLockVertLocation = true;
    Locked.VertInfo.VertLocation_Locked = NewVertLocationLocked;
    TrecVek4ABCTextReplaceItem Item;
    if (R.StartIndex > 0) {
        // The range starts in mid-verse, where the number should not be shown a second time. In
        // the other branch the verse's own setting is kept.
        Locked.VertInfo.bShowVerseNumber = false;
        if (!InsertPrefixBefore(Model, ALyricVerseBufferIndex, R.StartIndex, Locked, Item)) return false;
    } else {
        const TKtRange P = TVek4SimpleBuffer::Lyric_GetABCTextRange_VersePrefix(V);
        if (P.IsInvalidOrEmpty()) return false;
        if (V->VersePrefix.Header.aType == pitLocationPrefix)
            Item.Initialize(P, Locked.ToABCText());
        else // syllables read before any prefix: the prefix goes on a line of its own before them
            Item.InitializeForInsert(V->ABCTextRange.StartIndex, Locked.ToABCText() + u'\r');
    }
    TextReplaceItems.push_back(Item);
    if (R.GetEndIndex() < int32_t(V->LyricsArray.size()) - 1) {
        // Starts from the untouched prefix and not from Locked, so the syllables after the range
        // return to the place they had.
        TrecVek4LyricVersePrefix Rest = Own;
        Rest.VertInfo.bShowVerseNumber = false;
        if (!InsertPrefixBefore(Model, ALyricVerseBufferIndex, R.GetEndIndex() + 1, Rest, Item)) {
            // The first item must be withdrawn as well: applied alone, it would move the rest of
            // the verse along with the range.
            Plan_Clear(TextReplaceItems);
            return false;
        }
        TextReplaceItems.push_back(Item);
    }
    return true;
}

float Lyric_GetActualVerseLine(const TVek4SimpleBuffer &Model, int32_t AVerseBufferIndex,
                               int32_t ALineIndex) {
    // The answer 0 is also a valid line, so a caller that must tell failure apart has to check the
    // verse and the line itself.
    if (!UsableVerse(Model, AVerseBufferIndex) || !Model.Line_CheckIndex(ALineIndex)) return 0;
    const TrecVek4LineInfoItem &Line = Model.LineInfoArray[size_t(ALineIndex)];
    float Relocated = 0;
    // The relocated compound verse is answered in millimetres below the line; back to verse lines.
    if (Line.LyricVerseBufferIndex_RelocatedCompoundVerse_CompoundToSplit == AVerseBufferIndex &&
        Model.Lyric_GetCompoundVerseRelocate_Line_CompoundToSplit(ALineIndex, Relocated)) {
        const float Spacing = DocOptions().GetLyricTextLineTotalSpacing();
        return Spacing > 0 ? (Relocated - Line.VertOffset_FirstLyricLine) / Spacing : 0;
    }
    return Model.Lyric_GetActualVerseVertLocation(AVerseBufferIndex, ALineIndex);
}

bool CanAdjustLyricVerseVertPos_WithinOneLine(const TVek4SimpleBuffer &Model, int32_t ALineIndex,
                                              int32_t ALyricVerseBufferIndex, float Delta_VertPos,
                                              TVek4ABCTextReplaceItems &TextReplaceItems, bool bForSet) {
    Plan_Clear(TextReplaceItems);
    if (!Model.Line_CheckIndex(ALineIndex) || !UsableVerse(Model, ALyricVerseBufferIndex) ||
        !Model.Lyric_GetBasicIndexRangeFromVerseBufferIndex(ALyricVerseBufferIndex).IsNonEmpty())
        return false;
    // InVerse receives the positions of the verse's syllables on this line; they alone are locked,
    // and the verse's parts on other lines keep their place.
    TKtRange InVerse, InAttach, InBasic;
    if (!Model.Lyric_GetRangeInfo_FromVerseBufferIndexAndLineIndex(ALyricVerseBufferIndex, ALineIndex,
                                                                   InVerse, InAttach, InBasic))
        return false;
    const float New =
        bForSet ? Delta_VertPos
                : Lyric_GetActualVerseLine(Model, ALyricVerseBufferIndex, ALineIndex) + Delta_VertPos;
    return CanChangeLyricVerseVertLocationOfPartial(Model, ALyricVerseBufferIndex, InVerse, New,
                                                    TextReplaceItems);
}

// Finds the line and the verse of one syllable; the overload above refuses them when they are not
// usable. The move covers all of the verse's syllables on that line, not just this one.
bool CanAdjustLyricVerseVertPos_WithinOneLine(const TVek4SimpleBuffer &Model, int32_t ALyric,
                                              float Delta_VertPos, TVek4ABCTextReplaceItems &TextReplaceItems,
                                              bool bForSet) {
    Plan_Clear(TextReplaceItems);
    if (!Model.Attach_IsLyric(ALyric)) return false;
    return CanAdjustLyricVerseVertPos_WithinOneLine(Model, Model.GetLineIndexFromAttachIndex(ALyric),
                                                    Model.Lyric_GetVerseBufferIndexFromAttachIndex(ALyric),
                                                    Delta_VertPos, TextReplaceItems, bForSet);
}

bool CanAdjustAllLyricVersesVertPos_WithSameVerseNumber_WithinOneLine(
    const TVek4SimpleBuffer &Model, int32_t ALineIndex, int32_t AVerseNumber, float Delta_VertPos,
    TVek4ABCTextReplaceItems &TextReplaceItems, bool bForSet) {
    Plan_Clear(TextReplaceItems);
    if (!Model.Line_CheckIndex(ALineIndex) || !VerseNumberInReach(AVerseNumber) ||
        !FiniteVertPos(Delta_VertPos))
        return false;
    bool bAny = false;
    // One verse number may be spread over several entries, so all are visited. Compound entries
    // are passed over, and an entry that cannot be moved on this line is skipped without failing
    // the rest.
    for (int32_t v = 0; v < Model.Lyric_GetVerseBufferCount(); ++v) {
        const TrecVek4ABCParseInfo_Lyrics_Verse *V = UsableVerse(Model, v);
        if (!V) continue;
        const TrecVek4LyricVersePrefix_VertInfo &Vert = V->VersePrefix.Value.VertInfo;
        if (Vert.VerseCount != 1 || Vert.VerseNumber != AVerseNumber) continue;
        // A list of its own is needed because the planner called next empties its output; given
        // TextReplaceItems, it would wipe the items of the entries before.
        TVek4ABCTextReplaceItems Items;
        if (!CanAdjustLyricVerseVertPos_WithinOneLine(Model, ALineIndex, v, Delta_VertPos, Items, bForSet))
            continue;
        for (const TrecVek4ABCTextReplaceItem &I : Items)
            ABC_TextReplaceItems_Add(TextReplaceItems, I);
        bAny = true;
    }
    return bAny;
}

namespace {
// Verse numbers VerseNumber_from to the last in reach, each set or moved by APosOf(n).
template <typename TPosOf>
bool AdjustFromVerseNumber(const TVek4SimpleBuffer &Model, int32_t ALineIndex, int32_t VerseNumber_from,
                           bool bForSet, TPosOf APosOf, TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    if (!VerseNumberInReach(VerseNumber_from)) return false;
    bool bAny = false;
    // Numbers with nothing to move on this line are skipped, so a gap in the numbering does not
    // end the run. One number that moves is enough for True.
    for (int32_t n = VerseNumber_from; n < Lyric_VertPlannerVerseNumberEnd; ++n) {
        TVek4ABCTextReplaceItems Items;
        // APosOf gives a line when bForSet is set and a shift otherwise; the caller must choose
        // both to match.
        if (!CanAdjustAllLyricVersesVertPos_WithSameVerseNumber_WithinOneLine(Model, ALineIndex, n, APosOf(n),
                                                                              Items, bForSet))
            continue;
        for (const TrecVek4ABCTextReplaceItem &I : Items)
            ABC_TextReplaceItems_Add(TextReplaceItems, I);
        bAny = true;
    }
    return bAny;
}
} // namespace

// Every number gets the same shift, so the distances between the verses stay as they are.
bool CanAdjustAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine(
    const TVek4SimpleBuffer &Model, int32_t ALineIndex, int32_t VerseNumber_from, float Delta_VertPos,
    TVek4ABCTextReplaceItems &TextReplaceItems) {
    return AdjustFromVerseNumber(
        Model, ALineIndex, VerseNumber_from, false, [Delta_VertPos](int32_t) { return Delta_VertPos; },
        TextReplaceItems);
}

bool CanAdjustAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_ForAuto(
    const TVek4SimpleBuffer &Model, int32_t ALineIndex, int32_t VerseNumber_from,
    float VertPosForVerseNumberFrom, TVek4ABCTextReplaceItems &TextReplaceItems) {
    return AdjustFromVerseNumber(
        Model, ALineIndex, VerseNumber_from, true,
        [VertPosForVerseNumberFrom, VerseNumber_from](int32_t n) {
            return VertPosForVerseNumberFrom + float(n - VerseNumber_from);
        },
        TextReplaceItems);
}

// The choice is geometric over the page, so the lyric found may belong to another line or to
// another verse number.
int32_t Lyric_FindLyricAbove(const TVek4SimpleBuffer &Model, int32_t ALyric) {
    int32_t Above = -1;
    _SelectLyricToEdit(Model, ALyric, mdUp, Above);
    return Above;
}

bool CanAdjustAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_ForAuto_FromLyric(
    const TVek4SimpleBuffer &Model, int32_t ALyric, float VertPosForVerseNumberFrom, bool bUseDefaultPos,
    TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    int32_t Line = -1, Number = -1;
    // Automatic placing starts only from verse number 0 or 1; a syllable of a higher number is
    // refused.
    if (!SingleVerseNumberOfLyric(Model, ALyric, Line, Number) || Number > 1) return false;
    float Pos = VertPosForVerseNumberFrom;
    if (bUseDefaultPos) {
        Pos = Lyric_AutoVertPos_FirstVerse;
        // Number 0 takes the first verse's default. Number 1 depends on the lyric above it: if
        // that lyric sits beyond the threshold, the lower default is taken, otherwise, or with no
        // lyric above, the usual one.
        if (Number == 1) {
            const int32_t Above = Lyric_FindLyricAbove(Model, ALyric);
            const float AboveLine =
                Above >= 0
                    ? Lyric_GetActualVerseLine(Model, Model.Lyric_GetVerseBufferIndexFromAttachIndex(Above),
                                               Model.GetLineIndexFromAttachIndex(Above))
                    : 0;
            Pos = Above >= 0 && AboveLine > Lyric_AutoVertThreshold ? Lyric_AutoVertPos_SecondVerseLow
                                                                    : Lyric_AutoVertPos_SecondVerse;
        }
    }
    return CanAdjustAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_ForAuto(Model, Line, Number, Pos,
                                                                                 TextReplaceItems);
}

// The 0 passed as position has no effect, because the default place is asked for.
bool CanAdjustAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_ForAuto_Highlight(
    const TVek4SimpleBuffer &Model, TVek4ABCTextReplaceItems &TextReplaceItems) {
    return CanAdjustAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_ForAuto_FromLyric(
        Model, HighlightedLyric(Model), 0, true, TextReplaceItems);
}

// Unlike the automatic placing, this starts from any single verse number in reach, and the higher
// numbers on the line move along with it.
bool CanMoveAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_FromLyric(
    const TVek4SimpleBuffer &Model, int32_t ALyric, float Delta_VertPos,
    TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    int32_t Line = -1, Number = -1;
    if (!SingleVerseNumberOfLyric(Model, ALyric, Line, Number)) return false;
    return CanAdjustAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine(Model, Line, Number, Delta_VertPos,
                                                                         TextReplaceItems);
}

bool CanMoveAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_Highlight(
    const TVek4SimpleBuffer &Model, float Delta_VertPos, TVek4ABCTextReplaceItems &TextReplaceItems) {
    return CanMoveAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_FromLyric(
        Model, HighlightedLyric(Model), Delta_VertPos, TextReplaceItems);
}

// ---------------------------------------------------------------------------------------------------
// The section, one syllable, the font

bool CanClearSection_Lyric(const TVek4SimpleBuffer &Model, TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return CanClearSection(Model, astWords, TextReplaceItem);
}

bool CanChangePureLyric(const TVek4SimpleBuffer &Model, int32_t ALyric,
                        const TrecVek4SymbolPureLyricData &NewValue,
                        TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    if (!Model.Attach_IsLyric(ALyric)) return false;
    // Only the range of the syllable's text is replaced, not the wider one that
    // Lyric_GetABCTextRange_All gives. Blank text is refused, so this planner cannot be used to
    // remove a syllable.
    const TKtRange R = Model.Lyric_GetABCTextRange_Text(ALyric);
    const QString Text = NewValue.ToABCText(false);
    if (R.IsInvalidOrEmpty() || Text.trimmed().isEmpty()) return false;
    // The new text must read back as one syllable and nothing else: a prefix or text holding the marks of
    // the words syntax would split the syllable or swallow its neighbours.
    TrecVek4ABCParseInfo_PureLyric Read;
    int32_t End = -1;
    // End is the index of the last character read, counted inclusively: a text of four characters
    // must end at 3. A smaller value means that something was left over after the syllable.
    if (!ABC_Lyric_ParsePureLyric(Text, TKtRange::Create(0, int32_t(Text.size())), Read, End) ||
        End != int32_t(Text.size()) - 1)
        return false;
    TextReplaceItem.Initialize(R, Text);
    return true;
}

bool CanChangePureLyric_Highlight(const TVek4SimpleBuffer &Model, const TrecVek4SymbolPureLyricData &NewValue,
                                  TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                  TrecVek4Highlight &NewHighlight) {
    Plan_Clear(TextReplaceItem);
    // The highlight is handed back unchanged on success too, since one syllable is rewritten as
    // one syllable.
    NewHighlight = Model.Highlight_Get();
    if (!Model.Selection_IsEmpty() || Model.Highlight_IsEmpty()) return false;
    return CanChangePureLyric(Model, HighlightedLyric(Model), NewValue, TextReplaceItem);
}

bool CanZoomFontSize_Lyric(const TVek4SimpleBuffer &Model, const TVek4FontRoleService &AFonts, bool bNarrow,
                           TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    const TrecVek4FontInfos Old = DocFonts_GetAll(AFonts);
    TrecVek4FontInfos New = Old;
    // A reference into New, so the assignment below changes the lyric font there. Old keeps the
    // former size, and the two sets differ in nothing else.
    float &Size = New[fuLyric].Size;
    // Narrowing divides by the factor that widening multiplies by, so one step each way returns to
    // the starting size, apart from rounding.
    Size = bNarrow ? Size / DocFonts_ZoomFactor : Size * DocFonts_ZoomFactor;
    // A size outside the range refuses the edit; it is not clamped to the nearest limit.
    if (!DocFonts_SizeInZoomRange(Size)) return false;
    return CanEditDocFonts(Model, Old, New, TextReplaceItems);
}
