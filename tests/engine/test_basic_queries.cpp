// Basic-symbol queries: horizontal locations of the score text, note search and offsets, the run of
// notes a rhythm pattern applies to, the next lyric position and the document statistics.

#include "EngineQueryTest.h"

#include <string>

namespace {

// With bLeft true the location names the barline that opens measure m, with false the one that
// closes it. In the pickup score Barline(1, false) resolves to basic 6, while Barline(1, true)
// finds nothing.
TrecVek4HorzLocation Barline(int32_t m, bool bLeft) {
    TrecVek4HorzLocation L;
    L.InitializeToAbsLocate_Barline(m, bLeft);
    return L;
}
// n counts notes from zero, starting at measure m, and the count may cross into later measures:
// (1, 3) passes notes 3, 4 and 5 and lands on basic 8.
TrecVek4HorzLocation BarlineAndNote(int32_t m, int32_t n) {
    TrecVek4HorzLocation L;
    L.InitializeToAbsLocate_BarlineAndNote(m, n);
    return L;
}
TrecVek4HorzLocation BasicIndex(int32_t i) {
    TrecVek4HorzLocation L;
    L.InitializeToAbsLocate_BasicIndex(i);
    return L;
}
// b is the number of measures to move on and n the notes to skip there. The start is not stored in
// the location; it is handed over when the location is resolved. From basic 3, Relative(1, 1)
// passes barline 6, meets note 8 and skips it, giving 9.
TrecVek4HorzLocation Relative(int32_t b, int32_t n) {
    TrecVek4HorzLocation L;
    L.InitializeToRelLocate_BarlineAndNote(b, n);
    return L;
}
TrecVek4HorzLocation MeasurePos(float p) {
    TrecVek4HorzLocation L;
    L.InitializeToAbsLocate_MeasurePos(p);
    return L;
}

// The counter of notes entered in a row, put back after each test (the fixture's document scope puts
// back the display switches).
struct TEnteredGuard {
    // The accessor returns a reference, so this copy has to be taken before a test assigns through
    // it. Declare the guard ahead of the first assignment.
    int32_t Saved = NotesEnteredInARow();
    // The destructor also runs when an ASSERT leaves the test body early, so a failing test does
    // not pass its counter on to the next one.
    ~TEnteredGuard() { NotesEnteredInARow() = Saved; }
};

} // namespace

// pickup_meter_change.vekabc, basic indexes:
//   0 3/4  1 note  2 |  3 note  4 note  5 note  6 |  7 2/4  8 note  9 note  10 |  11 note  12 note  13 |
TEST_F(EngineQueryTest, HorizontalLocationsResolveToBasicIndexes) {
    auto s = Build("pickup_meter_change.vekabc");
    // M refers into the model that s holds, so s has to stay alive as long as M is used.
    const TVek4SimpleBuffer &M = *s->Model;
    struct Row {
        const char *What;
        TrecVek4HorzLocation L;
        // From is the start for relative locations, with -1 for none; absolute rows resolve
        // without it. An Expected of -1 means that no symbol was found.
        int32_t From, Expected;
    } Rows[] = {
        {"closing barline of measure 1", Barline(1, false), -1, 6},
        {"measure 1 opens with a note", Barline(1, true), -1, -1},
        {"no measure 5", Barline(5, false), -1, -1},
        {"first note of measure 0", BarlineAndNote(0, 0), -1, 1},
        {"third note of measure 1", BarlineAndNote(1, 2), -1, 5},
        {"counting runs on past the measure", BarlineAndNote(1, 3), -1, 8},
        {"the notes run out", BarlineAndNote(3, 2), -1, -1},
        {"basic index", BasicIndex(4), -1, 4},
        {"basic index past the end", BasicIndex(14), -1, -1},
        {"relative from a note: the next note", Relative(0, 0), 3, 4},
        {"relative from a barline: the note after it", Relative(0, 0), 2, 3},
        {"relative, one note skipped", Relative(0, 1), 3, 5},
        {"relative, next measure", Relative(1, 0), 3, 8},
        {"relative, next measure and a note", Relative(1, 1), 3, 9},
        {"relative, past the last measure", Relative(5, 0), 3, -1},
        {"relative needs a start", Relative(0, 0), -1, -1},
        {"a measure position names no symbol", MeasurePos(1.5f), 3, -1},
        {"no location", TrecVek4HorzLocation(), 3, -1},
    };
    for (const Row &R : Rows)
        EXPECT_EQ(M.GetBasicIndexFromHorzLocation(R.L, R.From), R.Expected) << R.What;

    // Notes and barlines at measure ends come back to themselves.
    for (int32_t i = 0; i < M.Basic_GetCount(); ++i) {
        // The meters at basics 0 and 7 are left out because they have no barline or note location
        // to return from.
        if (!M.Basic_IsNoteOrBarline(i)) continue;
        const TrecVek4HorzLocation L = M.GetAbsHorzLocationFromBasicIndex_BarlineAndNote(i);
        EXPECT_EQ(M.GetBasicIndexFromHorzLocation(L, -1), i) << "basic " << i;
    }
    // Basics 11 and 12 are the notes of measure 3, so basic 12 is note 1 counted from zero.
    EXPECT_EQ(M.GetAbsHorzLocationFromBasicIndex_BarlineAndNote(12), BarlineAndNote(3, 1));
    EXPECT_FALSE(M.GetAbsHorzLocationFromBasicIndex_BarlineAndNote(7).IsValid()) << "a meter";
    // The variant with the longer name falls back to the plain basic index where the
    // barline-and-note form has no answer.
    EXPECT_EQ(M.GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(7), BasicIndex(7));
    // Note numbers over the whole score: basic 4 is the third note.
    EXPECT_EQ(M.GetAbsHorzLocationFromBasicIndexAndNoteOffset_NoteIndex(4, 1), BarlineAndNote(0, 3));
    // Basic 4 has note number 2, after notes 1 and 3. Offset 1 gives number 3, while offset -3
    // would give -1, which lies before the first note.
    EXPECT_FALSE(M.GetAbsHorzLocationFromBasicIndexAndNoteOffset_NoteIndex(4, -3).IsValid());
}

// The text yields basics 0 barline, 1 and 2 notes, 3 barline, 4 note. The opening barline does not
// close a measure of its own: measure 0 reaches from basic 0 to basic 3 and owns both barlines.
TEST_F(EngineQueryTest, LeadingBarlineIsTheLeftBarlineOfItsMeasure) {
    auto s = BuildText(QStringLiteral("| 1 2 | 3"));
    const TVek4SimpleBuffer &M = *s->Model;
    EXPECT_EQ(M.GetAbsHorzLocationFromBasicIndex_BarlineAndNote(0), Barline(0, true));
    EXPECT_EQ(M.GetBasicIndexFromHorzLocation(Barline(0, true), -1), 0);
    EXPECT_EQ(M.GetAbsHorzLocationFromBasicIndex_BarlineAndNote(3), Barline(0, false));
}

TEST_F(EngineQueryTest, NoteSearchAndOffsets) {
    auto s = Build("pickup_meter_change.vekabc");
    const TVek4SimpleBuffer &M = *s->Model;
    EXPECT_EQ(M.Basic_FindNote(5, 0), 5);
    EXPECT_EQ(M.Basic_FindNote(5, -1), 4);
    EXPECT_EQ(M.Basic_FindNote(6, 0), 8) << "from a barline the first note after it";
    // Offsets 0 and -1 from a barline do not give neighbouring notes: from basic 6 they give 8 and
    // 4, and basic 5 is passed over.
    EXPECT_EQ(M.Basic_FindNote(6, -1), 4) << "back from a barline: the second note before it";
    // Basic 12 is the last note of the score, so one note further on runs out and gives -1.
    EXPECT_EQ(M.Basic_FindNote(12, 1), -1);
    EXPECT_EQ(M.Basic_GetNoteOffset(5, 5), 0);
    EXPECT_EQ(M.Basic_GetNoteOffset(5, 3), -2);
    // The offset counts notes and is signed from the first index to the second. From 3 to 8 the
    // steps are 4, 5 and 8; barline 6 and meter 7 do not count.
    EXPECT_EQ(M.Basic_GetNoteOffset(3, 8), 3);
    EXPECT_EQ(M.FindNote(6, TKtRange::Create2(3, 6), false), -1) << "the next note lies outside";
    // With the last argument true the search turns back when the note ahead lies outside the
    // range: 8 is beyond 3..6, so the note before the barline is taken.
    EXPECT_EQ(M.FindNote(6, TKtRange::Create2(3, 6), true), 5);
    EXPECT_EQ(M.Basic_GetNoteIndexAtMeasure(9), 1);
    // Basic 10 is a barline and so has no note number within its measure.
    EXPECT_EQ(M.Basic_GetNoteIndexAtMeasure(10), -1);
    EXPECT_TRUE(M.IsFirstNoteWithinMeasure(8)) << "a meter between barline and note";
    EXPECT_FALSE(M.IsFirstNoteWithinMeasure(9));
    // The eighth and the dotted quarter of the last measure give 0.5 + 1.5 = 2 quarters, and
    // basics 8 and 9 give the other 2. The meter and the barlines in the range add nothing.
    EXPECT_FLOAT_EQ(M.GetTotalDuration(TKtRange::Create2(7, 13)), 4);
    // D starts at a value other than sdNone, so the check below proves that the call wrote it.
    TVek4Duration D = sd2th;
    // The result says whether the range consists of notes; whether they share a duration is told
    // by D alone. Differing durations therefore still return true.
    EXPECT_TRUE(M._AllIsNoteAndSameDuration(TKtRange::Create2(11, 12), D));
    EXPECT_EQ(D, sdNone) << "an eighth and a dotted quarter";
    // The range now begins at barline 10, which is enough to make the answer false.
    EXPECT_FALSE(M._AllIsNoteAndSameDuration(TKtRange::Create2(10, 12), D));
}

TEST_F(EngineQueryTest, NextLyricPositionSkipsSlursAndRests) {
    struct Row {
        const char *Voice;
        // Skipped counts the notes passed over on the way. In "(1 2) 3" the second note continues
        // the slur, so the search goes from 0 to 2 with one skipped.
        int32_t From, Expected, Skipped;
    } Rows[] = {
        {"1 2 3", 0, 1, 0},   {"(1 2) 3", 0, 2, 1},
        {"1 0 0 2", 0, 3, 2}, {"{(3}1_ 2_ 3_) 4", 0, 1, 0}, // a tuplet is no slur
        {"1 | 2", 1, -1, 0},                                // from a barline
    };
    for (const Row &R : Rows) {
        auto s = BuildText(QString::fromLatin1(R.Voice));
        // The start value of -1 differs from every expected count, so rows expecting 0 also prove
        // that the call sets it.
        int32_t Skipped = -1;
        EXPECT_EQ(s->Model->FindNextLyricPos(R.From, true, true, true, Skipped), R.Expected) << R.Voice;
        EXPECT_EQ(Skipped, R.Skipped) << R.Voice;
    }
}

TEST_F(EngineQueryTest, RhythmPatternRunIsLimitedByTheNotesEnteredInARow) {
    TEnteredGuard Guard;
    References().DVGroup_bOption1 = false; // counted runs only
    // Basics 0 to 7 are quarters, 8 is the eighth, and 9 and 10 are quarters again.
    auto s = BuildText(QStringLiteral("1 2 3 4 5 6 7 1 2_ 3 4"));
    const TVek4SimpleBuffer &M = *s->Model;
    const int32_t Max = DVGroupTable().GetMaxNoteCount(dvgiuc4th);
    const int32_t Min = DVGroupTable().GetMinNoteCount(dvgiuc4th);
    // Runs of two notes are expected below, so two must lie within the shortest and longest
    // pattern of the table.
    ASSERT_GE(Max, 2);
    ASSERT_LE(Min, 2);
    // No notes counted means no limit: the run grows up to the longest pattern.
    NotesEnteredInARow() = 0;
    // The run ends at basic 6 and grows backwards. Seven quarters are available there, hence the
    // cap at 7: a longest pattern of 4 would give the range 3..6.
    EXPECT_EQ(M.GetNoteRangeForDVGroup_from(6, true, false), TKtRange::Create2(6 - std::min(Max, 7) + 1, 6));
    NotesEnteredInARow() = 2;
    EXPECT_EQ(M.GetNoteRangeForDVGroup_from(6, true, false), TKtRange::Create2(5, 6));
    // With quarters only, the run stops at the eighth.
    NotesEnteredInARow() = 0;
    EXPECT_EQ(M.GetNoteRangeForDVGroup_from(10, true, false), TKtRange::Create2(9, 10));
}

TEST_F(EngineQueryTest, DocumentStatisticsCountEachBuffer) {
    auto s = Build("articulations.vekabc");
    TVek4DocInfo D;
    // A value that no count can have shows that GetDocInfo overwrites the field and does not add
    // to it.
    D.PageCount = -5;
    s->Model->GetDocInfo(D);
    EXPECT_EQ(D.PageCount, 1);
    EXPECT_EQ(D.MeasureCount, 1);
    EXPECT_EQ(D.BasicSymbolCount_Note, 3);
    EXPECT_EQ(D.BasicSymbolCount_Return, 1);
    EXPECT_EQ(D.AttachSymbolCount_Articulation, 6);
    EXPECT_EQ(D.AttachSymbolCount_Attachments, 0);
    // The total is 3 notes, 1 return and 6 articulations; pages and measures are not symbols and
    // stay out of it.
    EXPECT_EQ(D.SymbolCount_Total, 10);
}

TEST_F(EngineQueryTest, IndexQueriesAnswerInvalidIndexesWithoutFailing) {
    auto Empty = BuildText(QString());
    auto Built = Build("pickup_meter_change.vekabc");
    for (const TVek4SimpleBuffer *M : {Empty->Model.get(), Built->Model.get()}) {
        // One index lies before the buffers and one beyond them, as the larger score has 14 basic
        // symbols.
        for (int32_t Bad : {-1, 99}) {
            SCOPED_TRACE(Bad);
            EXPECT_EQ(M->Measure_GetBasicIndexRange(Bad), TKtRange::Invalid());
            EXPECT_EQ(M->Measure_GetFinalMeter(Bad), TrecVek4Meter::Create(0, 0));
            EXPECT_EQ(M->Measure_GetDVSum(Bad), 0);
            EXPECT_EQ(M->Measure_GetFirstNote(Bad), -1);
            EXPECT_EQ(M->GetBarNumberOfMeasure(Bad), QString());
            EXPECT_EQ(M->GetMeasureIndexFromBasicIndex(Bad), -1);
            EXPECT_EQ(M->Paragraph_GetBasicIndexRange(Bad), TKtRange::Invalid());
            EXPECT_FALSE(M->Paragraph_GetJustifyHorz(Bad));
            EXPECT_EQ(M->Line_GetBasicIndexRange(Bad), TKtRange::Invalid());
            EXPECT_TRUE(M->Line_IsEmpty(Bad));
            EXPECT_EQ(M->Line_GetLineInfoItemPtr(Bad), nullptr);
            EXPECT_EQ(M->GetLineIndexFromBasicIndex(Bad), -1);
            EXPECT_EQ(M->SectionInfo_GetItemPtr(Bad), nullptr);
            EXPECT_EQ(M->Song_GetFirstNote(Bad), -1);
            EXPECT_EQ(M->Basic_FindNote(Bad, 0), -1);
            EXPECT_EQ(M->Basic_GetCalcInfoPtr(Bad), nullptr);
            EXPECT_EQ(M->GetUCDV(Bad), dvgiuc4th);
            EXPECT_EQ(M->GetBeatPos(Bad), 0);
            EXPECT_EQ(M->GetPagePosXFromBeatPos(Bad, 0), 0);
            EXPECT_EQ(M->GetNoteRangeForDVGroup_from(Bad, false, false), TKtRange::Invalid());
            EXPECT_FALSE(M->GetAbsHorzLocationFromBasicIndex_BasicIndex(Bad).IsValid());
            EXPECT_EQ(M->GetPageIndexFromBasicIndex(Bad), -1);
            // AttachTo starts at 0, a plausible index, so the check below shows that a failed
            // query resets it to -1.
            int32_t AttachTo = 0;
            float BeatPos = 1;
            EXPECT_FALSE(M->GetBeatPosWithinMeasureFromPosX(Bad, AttachTo, BeatPos, 0));
            EXPECT_EQ(AttachTo, -1);
        }
        // A score always shows a page.
        EXPECT_GE(M->GetPagesCount(), 1);
        EXPECT_TRUE(M->Page_CheckIndex(0));
    }
    // An empty text gives no measure and no section, although page 0 exists.
    EXPECT_EQ(Empty->Model->SectionInfo_GetCount(), 0);
    EXPECT_EQ(Empty->Model->Measure_GetCount(), 0);
}
