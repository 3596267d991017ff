// Registry rows of the planners of whole verses: adding, rewriting, breaking, vertical places, clearing
// and the lyric font's size step. Verse lines and their steps are given in hundredths of a verse line,
// verse numbers from 0; a new or rewritten verse sings N syllables "la" with automatic skips.

#include "Vek4.ABC.SectionFonts.h"
#include "Vek4.Buffer.SimpleBuffer.LyricVersePlanners.h"
#include "Vek4.Edit.PlannerRegistry.Rows.h"

#include <algorithm>

namespace {
using namespace PlannerRows;

// The cast to float comes before the division and keeps the fraction: 150 gives 1.5 lines and -25
// gives -0.25, where integer division would give 1 and 0.
float LinesArg(int32_t AHundredths) {
    return float(AHundredths) / 100;
}

// A verse of ASyllables syllables "la" at the note ANote of measure AMeasure (both from 1).
TrecVek4LyricVerseInfo LaVerse(int32_t AMeasure, int32_t ANote, int32_t AVerseNumber, int32_t ASyllables) {
    TrecVek4LyricVerseInfo V;
    // The defaults go in first because the lines below overwrite single fields and append to the
    // text; called later, this would undo them.
    V.SetToDefault();
    // Counting from 1 is turned into counting from 0. Measure 3, note 2 becomes 2 and 1, while 0
    // or a negative number is raised to 1 first and so means the first measure or note. There is
    // no upper limit here; a measure past the end goes on to the planner.
    V.HorzLocation.InitializeToAbsLocate_BarlineAndNote(std::max(AMeasure, 1) - 1, std::max(ANote, 1) - 1);
    V.VertInfo.VerseNumber = AVerseNumber;
    V.bAutoRightLocate = true;
    // The second test caps the text at 10000 syllables, so a huge argument cannot build an endless
    // string. Three syllables append "la la la " with its closing space; zero or a negative count
    // appends nothing.
    for (int32_t i = 0; i < ASyllables && i < 10000; ++i)
        V.ABCText_Lyrics += QStringLiteral("la ");
    return V;
}

// The text in each row must list the integers in the order the lambda reads them. The planners
// disagree on where flags and outputs stand in their parameter lists, so check each call against
// its own planner instead of copying a neighbouring row.
const TrecVek4PlannerEntry Rows[] = {
    {"CanAddLyricsVerse", "measure note verse-number syllables", 4,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             // LaVerse takes the integers in the row's order. For 3 2 0 4 the verse starts at
             // measure 3, note 2, has verse number 0 and sings four syllables.
             return CanAddLyricsVerse(M, -1, LaVerse(A[0], A[1], A[2], A[3]), true, I);
         });
     }},
    {"CanEditLyricVerse_Change", "verse measure note syllables", 4,
     [](TVek4SimpleBuffer &M, TArgs A) {
         // The pointer is null when there is no verse at this index, which is why it is tested
         // below before being read.
         const TrecVek4ABCParseInfo_Lyrics_Verse *V = M.Lyric_GetVerseBufferPtrFromVerseBufferIndex(A[0]);
         // The row takes no verse number, so the new verse inherits that of the verse it replaces
         // and a rewrite does not renumber it. Without such a verse 0 stands in, and the planner
         // still gets the index A[0] to judge for itself.
         TrecVek4LyricVerseInfo New =
             LaVerse(A[1], A[2], V ? V->VersePrefix.Value.VertInfo.VerseNumber : 0, A[3]);
         return PlanItem(
             [&](TrecVek4ABCTextReplaceItem &I) { return CanEditLyricVerse_Change(M, A[0], New, I); });
     }},
    {"CanBreakLyricVerse", "lyric", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) { return CanBreakLyricVerse(M, A[0], I); });
     }},
    {"CanBreakLyricVerse_Highlight", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         TrecVek4PlanResult R;
         // The item and the highlight come from a single call, so the result is put together here
         // instead of through PlanItem. Item is added after the call, once the planner has filled
         // it.
         TrecVek4ABCTextReplaceItem Item;
         R.bWithHighlight = true;
         R.bResult = CanBreakLyricVerse_Highlight(M, Item, R.NewHighlight);
         ABC_TextReplaceItems_Add(R.TextReplaceItems, Item);
         return R;
     }},
    {"CanChangeLyricVerseVertLocationOfPartial", "verse first-pos last-pos line(hundredths)", 4,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return CanChangeLyricVerseVertLocationOfPartial(M, A[0], TKtRange::Create2(A[1], A[2]),
                                                             LinesArg(A[3]), Items);
         });
     }},
    {"CanAdjustLyricVerseVertPos_WithinOneLine", "lyric delta(hundredths) set(0|1)", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // The set flag follows Items in this planner. Any value other than 0 counts as true.
             return CanAdjustLyricVerseVertPos_WithinOneLine(M, A[0], LinesArg(A[1]), Items, A[2] != 0);
         });
     }},
    {"CanAdjustAllLyricVersesVertPos_WithSameVerseNumber_WithinOneLine",
     "line verse-number delta(hundredths) set(0|1)", 4,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // A[0] is the line and A[1] the verse number, both plain integers, so swapping them
             // would still compile. Only A[2] is scaled: 50 is half a verse line.
             return CanAdjustAllLyricVersesVertPos_WithSameVerseNumber_WithinOneLine(
                 M, A[0], A[1], LinesArg(A[2]), Items, A[3] != 0);
         });
     }},
    {"CanAdjustAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine", "line verse-number delta(hundredths)",
     3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return CanAdjustAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine(M, A[0], A[1],
                                                                                  LinesArg(A[2]), Items);
         });
     }},
    {"CanAdjustAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_ForAuto",
     "line verse-number line(hundredths)", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return CanAdjustAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_ForAuto(
                 M, A[0], A[1], LinesArg(A[2]), Items);
         });
     }},
    {"CanAdjustAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_ForAuto_FromLyric",
     "lyric line(hundredths) default(0|1)", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // The flag stands before Items here, but after it in the rows with a set flag.
             return CanAdjustAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_ForAuto_FromLyric(
                 M, A[0], LinesArg(A[1]), A[2] != 0, Items);
         });
     }},
    {"CanAdjustAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_ForAuto_Highlight", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return CanAdjustAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_ForAuto_Highlight(M, Items);
         });
     }},
    {"CanMoveAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_FromLyric", "lyric delta(hundredths)", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return CanMoveAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_FromLyric(
                 M, A[0], LinesArg(A[1]), Items);
         });
     }},
    {"CanMoveAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_Highlight", "delta(hundredths)", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // The delta is A[0], as no syllable is given; the row above reads it from A[1]
             // because its syllable comes first.
             return CanMoveAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_Highlight(M, LinesArg(A[0]),
                                                                                          Items);
         });
     }},
    {"CanClearSection_Lyric", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) { return CanClearSection_Lyric(M, I); });
     }},
    {"CanZoomFontSize_Lyric", "narrow(0|1)", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return CanZoomFontSize_Lyric(M, TVek4MusicFontRoleService(), A[0] != 0, Items);
         });
     }},
};
} // namespace

std::span<const TrecVek4PlannerEntry> Edit_Planners_LyricVerses() {
    return Rows;
}
