// Registry rows of the lyric verse planners and of the procedures by which verses follow inserted,
// deleted and merged notes (these run under the program-wide lyric lock mode and answer True when they
// plan anything). A skip is given as its number of notes, written "/" per note.

#include "Vek4.Edit.PlannerRegistry.Rows.h"
#include "Vek4.Buffer.SimpleBuffer.LyricVerses.h"

namespace {
using namespace PlannerRows;

// The procedures return nothing, so success is read from their output. The list starts empty in a
// fresh result, hence a non-empty list means that this call planned something. A planner with an
// answer of its own belongs in PlanList or PlanItem, where that answer is kept.
template <typename TCall> TrecVek4PlanResult PlanProcedure(TCall &&ACall) {
    TrecVek4PlanResult R;
    ACall(R.TextReplaceItems);
    R.bResult = !R.TextReplaceItems.empty();
    return R;
}

// PlanItem, PlanList or PlanProcedure is chosen by the planner's signature: one item, a list with
// a bool answer, or a list with no answer.
const TrecVek4PlannerEntry Rows[] = {
    {"Lyrics_CanMoveVerse_FromNoteIndex", "verse note-index", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             // This row and the next take the same two integers, but A[1] is a note index here and
             // an offset in the next. Mixing them up would compile and plan a different move.
             return Lyrics_CanMoveVerse_FromNoteIndex(M, A[0], A[1], I);
         });
     }},
    {"Lyrics_CanMoveVerse_FromNoteOffset", "verse note-offset", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return Lyrics_CanMoveVerse_FromNoteOffset(M, A[0], A[1], I);
         });
     }},
    {"Lyrics_CanMoveLyrics", "lyric note-offset", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem(
             [&](TrecVek4ABCTextReplaceItem &I) { return Lyrics_CanMoveLyrics(M, A[0], A[1], I); });
     }},
    {"Lyrics_CanMoveLyrics_All_FromLyric", "lyric note-offset move-all-after(0|1)", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // The last integer becomes a bool by comparison with 0, so 2 or -1 switch it on just
             // as 1 does.
             return Lyrics_CanMoveLyrics_All_FromLyric(M, A[0], A[1], A[2] != 0, Items);
         });
     }},
    {"Lyrics_CanChangeLyricRightLocation", "lyric skip-notes", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         // The skip is built outside the lambda and captured by reference. That holds because
         // PlanItem runs the lambda before it returns, while Skip is still alive. An argument of 2
         // is the skip written "//".
         TrecVek4HorzLocation Skip;
         Skip.InitializeToSkipNoteCount(A[1]);
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return Lyrics_CanChangeLyricRightLocation(M, A[0], Skip, I);
         });
     }},
    {"Lyrics_CanDeleteLyric", "verse delete-pos", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList(
             [&](TVek4ABCTextReplaceItems &Items) { return Lyrics_CanDeleteLyric(M, A[0], A[1], Items); });
     }},
    {"CanDeleteLyric_FromLyric", "lyric", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) { return CanDeleteLyric_FromLyric(M, A[0], I); });
     }},
    {"CanDeleteLyric_FromNote", "verse note", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem(
             [&](TrecVek4ABCTextReplaceItem &I) { return CanDeleteLyric_FromNote(M, A[0], A[1], I); });
     }},
    {"CanDeleteLyricsVerse", "verse", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) { return CanDeleteLyricsVerse(M, A[0], I); });
     }},
    {"Lyric_GetReplaceItems_WhenInsert", "basic-index note-offset", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanProcedure([&](TVek4ABCTextReplaceItems &Items) {
             // The procedure's own call gives no answer, so the row is True only if Items ends up
             // with entries. An insertion that moves no verse therefore answers False, which is
             // not an error.
             Lyric_GetReplaceItems_WhenInsert(M, A[0], A[1], Items);
         });
     }},
    {"Lyric_GetReplaceItems_WhenDeleteSymbol", "basic-index note-offset", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanProcedure([&](TVek4ABCTextReplaceItems &Items) {
             Lyric_GetReplaceItems_WhenDeleteSymbol(M, A[0], A[1], Items);
         });
     }},
    {"Lyric_GetReplaceItems_WhenDeleteRange", "first last note-offset", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanProcedure([&](TVek4ABCTextReplaceItems &Items) {
             // RangeArg reads A[0] and A[1], leaving A[2] for the offset. For 4 8 -2 the range
             // runs from 4 to 8 and the note offset is -2.
             Lyric_GetReplaceItems_WhenDeleteRange(M, RangeArg(A), A[2], Items);
         });
     }},
    {"ProcessLyric_WhenConvertRangeToGraceOrChord", "first last chord(0|1)", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // This one returns an answer, so it goes through PlanList and bResult is what it
             // says, even where that differs from whether Items is empty.
             return ProcessLyric_WhenConvertRangeToGraceOrChord(M, RangeArg(A), A[2] != 0, Items);
         });
     }},
};
} // namespace

std::span<const TrecVek4PlannerEntry> Edit_Planners_Lyrics() {
    return Rows;
}
