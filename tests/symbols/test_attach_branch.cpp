// Temporary voices: the data built from a voice text (symbols, arcs and their depths, ties, durations,
// measures, accompaniment ranges) and the record's own operations. Each case says the expected result.

#include "SymbolTestSupport.h"

#include "Vek4.Symbol.ArcIndex.h"
#include "Vek4.Symbol.AttachBranch.h"
#include "Vek4.Symbol.Lyric.h"
#include "Vek4.Symbol.Note.h"

#include <cmath>

namespace {

// Both helpers of this fixture pass the builder neutral settings: default alignment options, no
// forced sub style and no lyrics. What a test sees therefore comes from the voice text, the meter
// and the starting beat, plus any document option the test has set before building.
class AttachBranchData : public SymbolTest {
protected:
    // The pointer and the answer of the builder are reported apart, because they can disagree: a
    // voice holding just a return yields data together with the answer false. AInitBeat8 counts in
    // eighths, so 2 puts the first symbol one quarter into its measure. AResult may be left null
    // by callers that need just the data.
    PVek4AttachBranchData Build(const QString &AVoice, TrecVek4Meter AMeter = TrecVek4Meter::Create(4, 4),
                                int32_t AInitBeat8 = 0, bool *AResult = nullptr) {
        PVek4AttachBranchData D;
        const bool r = AttachBranchData_Build(false, TrecVek4AttachBranchAutoAlignInfo(), false, nssNormal,
                                              AMeter, AInitBeat8, AVoice, QString(), D);
        if (AResult) *AResult = r;
        return D;
    }
};

// Puts range, both depths, tie flag and array order into one string, so that a single comparison
// covers them all. An arc over the first three symbols with depth 0 at both ends reads "0..2 s0
// e0; ", and a tie adds " tie" before the semicolon.
std::string Ranges(const std::vector<TrecVek4ArcInfoItem> &A) {
    std::string s;
    for (const TrecVek4ArcInfoItem &I : A)
        s += std::to_string(I.BasicIndexRange.StartIndex) + ".." +
             std::to_string(I.BasicIndexRange.GetEndIndex()) + " s" + std::to_string(I.Depth_Start) + " e" +
             std::to_string(I.Depth_End) + (I.bTie ? " tie" : "") + "; ";
    return s;
}

} // namespace

TEST_F(AttachBranchData, EmptyTextGivesNoDataAndAVoiceWithoutSymbolsKeepsEmptyData) {
    // Starts as true so that the false expected below must have been written by the builder.
    bool r = true;
    EXPECT_EQ(Build("", TrecVek4Meter::Create(4, 4), 0, &r), nullptr);
    EXPECT_FALSE(r);

    // A return is read but a temporary voice holds none: the data stays, without symbols.
    PVek4AttachBranchData D = Build("$", TrecVek4Meter::Create(4, 4), 0, &r);
    ASSERT_NE(D, nullptr);
    EXPECT_FALSE(r);
    // The buffer keeps what was read from the text, the return included, while the Basic_ calls
    // see symbols alone. That is why one counts 1 here and the other is empty.
    EXPECT_EQ(D->ABCBuf_Voice.size(), 1u);
    EXPECT_TRUE(D->Basic_IsEmpty());
    // An index without a symbol answers null, so callers can probe an index without checking the
    // count first.
    EXPECT_EQ(D->Basic_GetSymbol(0), nullptr);

    // The next calls ask two different questions of a text. "Has voice items" accepts whatever the
    // reader takes as an item, a return among them; blanks are no items. "Has symbols" asks for
    // something the voice can hold.
    EXPECT_TRUE(AttachBranch_TextHasVoiceItems("1 2"));
    EXPECT_TRUE(AttachBranch_TextHasVoiceItems("$"));
    EXPECT_FALSE(AttachBranch_TextHasVoiceItems(""));
    EXPECT_FALSE(AttachBranch_TextHasVoiceItems("   "));
    // Symbols count, items a voice cannot hold do not.
    EXPECT_TRUE(AttachBranch_TextHasSymbols("(  )"));
    EXPECT_TRUE(AttachBranch_TextHasSymbols("3_5_ 6"));
    // The same "$" passed the item question above; this is the text on which the two answers part.
    EXPECT_FALSE(AttachBranch_TextHasSymbols("$"));
    EXPECT_FALSE(AttachBranch_TextHasSymbols(""));
}

TEST_F(AttachBranchData, AReturnEndsTheMelody) {
    bool r = false;
    PVek4AttachBranchData D = Build("1 2 3 | $ 4 5", TrecVek4Meter::Create(4, 4), 0, &r);
    ASSERT_NE(D, nullptr);
    EXPECT_TRUE(r);
    // Seven items are read: three notes, a barline, the return and two more notes. Symbols are
    // made just from the four ahead of the return, so "4 5" stays in the buffer without becoming
    // part of the melody.
    EXPECT_EQ(D->ABCBuf_Voice.size(), 7u);
    ASSERT_EQ(D->Basic_GetCount(), 4);
    EXPECT_TRUE(D->Basic_IsBarline(3));
    for (int32_t i = 0; i < 4; ++i) {
        const TVek4Symbol *S = D->Basic_GetSymbol(i);
        EXPECT_TRUE(S->bWithinAttachBranch);
        // The buffer index ties a symbol back to its text item, which the edit planners need. Here
        // it equals the symbol index because the four items before the return each became a
        // symbol; that equality does not hold for texts in general.
        EXPECT_EQ(S->CalcInfo.SymbolABCTextInfo.SectionVoice_BufferIndex(), i);
    }
}

TEST_F(AttachBranchData, ArcsArePairedAndNumberedByDepth) {
    struct Case {
        QString voice;
        std::string arcs; // in the array's final order, by end index
    };
    // Depth is counted separately at each end, among the arcs that share that symbol, with 0 as
    // the innermost. In the first row three arcs start on symbol 0 and get s0, s1 and s2, yet each
    // has its end note to itself and stays e0. Barlines take an index too, so "(1 | 1)" runs 0..2.
    const Case cases[] = {
        // Three starts on the first note: the shortest arc is the innermost.
        {"(((1 2 3) 4 5) 6 7)", "0..2 s0 e0; 0..4 s1 e0; 0..6 s2 e0; "},
        // Two arcs ending on the same note: the one starting later is innermost at the end.
        {"1 (2 3 (4 5 6))", "3..5 s0 e0; 1..5 s0 e1; "},
        // Unpaired endings and starts are dropped.
        {"1) (2 3) (4", "1..2 s0 e0; "},
        // Same pitch across a barline is a tie; a note between breaks it; another pitch is no tie.
        {"(1 | 1) (2 3 2) (4 5)", "0..2 s0 e0 tie; 3..5 s0 e0; 6..7 s0 e0; "},
    };
    for (const Case &c : cases) {
        PVek4AttachBranchData D = Build(c.voice);
        ASSERT_NE(D, nullptr) << c.voice.toStdString();
        EXPECT_EQ(Ranges(D->ArcInfoArray), c.arcs) << c.voice.toStdString();
    }
}

TEST_F(AttachBranchData, ArcQueriesAndPassTypes) {
    PVek4AttachBranchData D = Build("(((1 2 3) 4 5) 6 7)");
    ASSERT_NE(D, nullptr);
    // The query returns positions in ArcInfoArray, not symbol indexes, which is why the results
    // are used below to index that array. For the shared first note they come innermost first: the
    // arc ending at 2, then 4, then 6.
    const std::vector<int32_t> From0 = D->ArcInfoArray_GetArcArray_StartsFrom(0);
    ASSERT_EQ(From0.size(), 3u);
    EXPECT_EQ(D->ArcInfoArray[size_t(From0[0])].BasicIndexRange.GetEndIndex(), 2);
    EXPECT_EQ(D->ArcInfoArray[size_t(From0[2])].BasicIndexRange.GetEndIndex(), 6);
    // Looks for an arc with exactly these two ends. From 0 to 4 there is one; from 1 to 4 there is
    // none, although longer arcs cover those notes, and the answer is -1.
    EXPECT_EQ(D->ArcInfoArray_BasicIndexOf(0, 4), From0[1]);
    EXPECT_EQ(D->ArcInfoArray_BasicIndexOf(1, 4), -1);
    // Sharing an end note with 0..2 is allowed, since the new arc still lies wholly inside it. An
    // arc is refused once it would begin inside another one and end outside, as 1..5 does.
    EXPECT_TRUE(D->ArcInfoArray_CanAddArc(1, 2));  // nested inside
    EXPECT_FALSE(D->ArcInfoArray_CanAddArc(0, 2)); // already there
    EXPECT_FALSE(D->ArcInfoArray_CanAddArc(1, 5)); // crosses 0..2 and 0..4
    // An arc needs two different ends, so a range on a single note is refused, and so is one that
    // begins before the first symbol.
    EXPECT_FALSE(D->ArcInfoArray_CanAddArc(3, 3));
    EXPECT_FALSE(D->ArcInfoArray_CanAddArc(-1, 3));
    EXPECT_EQ(D->ArcInfoArray_WithinBasicIndexRange(TKtRange::Create2(0, 4)).size(), 1u);
    EXPECT_TRUE(D->ArcInfoArray_WithinBasicIndexRange(TKtRange::Invalid()).empty());

    const TrecVek4CalcInfo_Arc &First = D->Basic_GetSymbol(0)->CalcInfo.Arc;
    EXPECT_TRUE(First.Has(aptStart));
    EXPECT_FALSE(First.Has(aptEnd));
    // The third note closes the arc 0..2 while 0..4 and 0..6 run on over it. One symbol can thus
    // carry the end and the pass mark together; the start mark is missing because no arc opens
    // here.
    const TrecVek4CalcInfo_Arc &Third = D->Basic_GetSymbol(2)->CalcInfo.Arc;
    EXPECT_TRUE(Third.Has(aptEnd));
    EXPECT_TRUE(Third.Has(aptPass));
    EXPECT_FALSE(Third.Has(aptStart));
}

// The page model finds the arcs at a symbol by bisection of their start order: the same arcs in the same
// order as the scan, also for arcs sharing both ends and for an order that does not fit the array.
TEST_F(AttachBranchData, ArcsAtASymbolByStartOrderAsByScan) {
    PVek4AttachBranchData D = Build("((((1 2) 3 ((4 5)) ((6) 7) (1 2)) 3) 4)");
    ASSERT_NE(D, nullptr);
    const TVek4ArcSpan Arcs = D->ArcInfoArray;
    const std::vector<int32_t> Order = ArcInfoArray_StartOrder(Arcs);
    ASSERT_EQ(Order.size(), Arcs.size());
    // Runs from one below the first index to one past the last, so indexes without a symbol must
    // also give the same answer both ways.
    for (int32_t b = -1; b <= D->Basic_GetCount(); ++b) {
        EXPECT_EQ(ArcInfoArray_GetArcArray_StartsFrom(Arcs, Order, b),
                  ArcInfoArray_GetArcArray_StartsFrom(Arcs, b))
            << b;
        // An order holding a single entry does not match the number of arcs. The result must still
        // equal the scan, so a stale or partial order may not lose arcs.
        EXPECT_EQ(ArcInfoArray_GetArcArray_StartsFrom(Arcs, std::span<const int32_t>(Order).first(1), b),
                  ArcInfoArray_GetArcArray_StartsFrom(Arcs, b))
            << b;
    }
    // The doubled brackets around "4 5" make two arcs with the same ends, and the note 4 has index
    // 3. Both must be found, which a search stopping at the first hit would miss.
    EXPECT_EQ(ArcInfoArray_GetArcArray_StartsFrom(Arcs, Order, 3).size(), 2u) << "two arcs over 4 5";
}

TEST(AttachBranchTuplets, ShareOfATupletNote) {
    struct Case {
        int32_t n, u;
        float dv;
    };
    // Values are in quarters, and each step of u halves the plain note. The valid rows fit one
    // rule: n notes take the time of the greatest power of two not above n. For 3 and 1 that is 2
    // * 0.5 / 3 = 1/3; for 7 and 0 it is 4/7; for 15 and 3 it is 8 * 0.125 / 15 = 1/15. With u at
    // 5 or -1 the answer is 0.
    const Case cases[] = {
        {3, 1, 1.0f / 3}, {2, 0, 1.0f},       {3, 4, 0.125f / 3}, {5, 2, 0.2f}, {7, 0, 4.0f / 7},
        {8, 0, 1.0f},     {15, 3, 1.0f / 15}, {16, 1, 0.5f},      {3, 5, 0},    {3, -1, 0},
    };
    for (const Case &c : cases)
        EXPECT_FLOAT_EQ(Tuplet_GetNoteDV(c.n, c.u), c.dv) << c.n << " " << c.u;
}

TEST_F(AttachBranchData, DurationsAndMeasures) {
    {
        SCOPED_TRACE("a triplet of eighths fills one quarter");
        PVek4AttachBranchData D = Build("{(3}1_ 2_ 3_) 4");
        ASSERT_NE(D, nullptr);
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_NEAR(D->Basic_GetSymbol(i)->GetDV(), 1.0f / 3, 1e-6);
        // The sum is compared with a tolerance because it is built from three rounded thirds. The
        // beat flags below depend on the same sum: it is full after the third note at 1.0, but not
        // after the second at about 0.67.
        EXPECT_NEAR(D->Basic_GetSymbol(3)->CalcInfo.DV.DVSumWithinMeasure_Before, 1.0f, 1e-5);
        EXPECT_TRUE(D->Basic_GetSymbol(2)->CalcInfo.DV.bAtFullBeat_After);
        EXPECT_FALSE(D->Basic_GetSymbol(1)->CalcInfo.DV.bAtFullBeat_After);
    }
    {
        SCOPED_TRACE("a duplet in 6/8 takes a dotted quarter");
        PVek4AttachBranchData D = Build("{(2}1_ 2_) 3_", TrecVek4Meter::Create(6, 8));
        ASSERT_NE(D, nullptr);
        // The meter changes the share of a duplet: two eighths in 6/8 spread over 1.5 quarters, so
        // each lasts 0.75. The plain share of a duplet eighth would be 0.5. The eighth that
        // follows brings the measure to 1.5 + 0.5 = 2.0.
        EXPECT_FLOAT_EQ(D->Basic_GetSymbol(0)->GetDV(), 0.75f);
        EXPECT_FLOAT_EQ(D->Basic_GetSymbol(1)->GetDV(), 0.75f);
        EXPECT_FLOAT_EQ(D->Basic_GetSymbol(1)->CalcInfo.DV.DVSumWithinMeasure_After, 1.5f);
        EXPECT_TRUE(D->Basic_GetSymbol(1)->CalcInfo.DV.bAtFullBeat_After);
        EXPECT_TRUE(D->Basic_GetSymbol(0)->CalcInfo.DV.bAtFullBeat_Before);
        ASSERT_EQ(D->GetMeasureCount(), 1);
        EXPECT_FLOAT_EQ(D->MeasureInfoArray[0].DVSum, 2.0f);
    }
    {
        SCOPED_TRACE("a voice starting on the second beat");
        // Two eighths of offset are one quarter, so the first note runs from 1.0 to 2.0 within its
        // measure.
        PVek4AttachBranchData D = Build("1 2 | 3", TrecVek4Meter::Create(4, 4), 2);
        ASSERT_NE(D, nullptr);
        EXPECT_FLOAT_EQ(D->Basic_GetSymbol(0)->CalcInfo.DV.DVSumWithinMeasure_Before, 1.0f);
        EXPECT_FLOAT_EQ(D->Basic_GetSymbol(0)->CalcInfo.DV.DVSumWithinMeasure_After, 2.0f);
        EXPECT_TRUE(D->Basic_GetSymbol(0)->CalcInfo.DV.bAtFullBeat_After);
        ASSERT_EQ(D->GetMeasureCount(), 2);
        // A measure includes the barline that closes it, so the first one covers 0..2 and the next
        // begins at 3.
        EXPECT_EQ(D->MeasureInfoArray[0].BasicIndexRange, TKtRange::Create2(0, 2));
        // The starting offset counts into the sum of the first measure: 1.0 + 1.0 + 1.0 = 3.0. The
        // measure after it starts again from 0.
        EXPECT_FLOAT_EQ(D->MeasureInfoArray[0].DVSum, 3.0f);
        EXPECT_EQ(D->MeasureInfoArray[1].BasicIndexRange, TKtRange::Create2(3, 3));
        EXPECT_FLOAT_EQ(D->Basic_GetSymbol(3)->CalcInfo.DV.DVSumWithinMeasure_Before, 0.0f);
        EXPECT_EQ(Row_MeasureOf(*D, 3), 1);
        // Symbol 4 is one past the last, and an index without a symbol belongs to no measure.
        EXPECT_EQ(Row_MeasureOf(*D, 4), -1);
    }
    {
        SCOPED_TRACE("a leading barline opens the first measure; a meter changes the next ones");
        PVek4AttachBranchData D = Build("| 1 2 | 3/4 1 2 3 |", TrecVek4Meter::Create(0, 0));
        ASSERT_NE(D, nullptr);
        // The leading barline joins the first measure instead of closing an empty one, so two
        // measures are found, not three. The meter is a symbol of its own at index 4 and opens the
        // second measure.
        ASSERT_EQ(D->GetMeasureCount(), 2);
        EXPECT_EQ(D->MeasureInfoArray[0].BasicIndexRange, TKtRange::Create2(0, 3));
        EXPECT_TRUE(D->MeasureInfoArray[0].Meterrr.SameWith(TrecVek4Meter::Create(4, 4))); // invalid: 4/4
        EXPECT_EQ(D->MeasureInfoArray[1].BasicIndexRange, TKtRange::Create2(4, 8));
        EXPECT_TRUE(D->MeasureInfoArray[1].Meterrr.SameWith(TrecVek4Meter::Create(3, 4)));
        EXPECT_FLOAT_EQ(D->MeasureInfoArray[1].DVSum, 3.0f);
    }
}

TEST_F(AttachBranchData, AccompanimentRangesAndSubStyles) {
    // Must be set before the build, which gives the notes their sub style.
    DocOptions().Param_Accomp.NoteSubStyle = nssSmallSize;
    // Brackets standing apart between blanks are read as accompaniment markers and take a symbol
    // index each; brackets touching a note would be arcs. This text therefore gives eight symbols.
    PVek4AttachBranchData D = Build(") 1 ( 2 ( 3 ) 4");
    ASSERT_NE(D, nullptr);
    ASSERT_EQ(D->Basic_GetCount(), 8);
    // The unmatched end is skipped; the second start begins the range anew.
    ASSERT_EQ(D->AccompMarkerRangeArray.size(), 1u);
    EXPECT_EQ(D->AccompMarkerRangeArray[0], TKtRange::Create2(4, 6));
    EXPECT_EQ(D->Basic_GetSymbol(5)->GetSubStyle(), nssSmallSize);
    // The note 2 follows the abandoned first start, so it lies outside the final range 4..6 and
    // keeps the normal style.
    EXPECT_EQ(D->Basic_GetSymbol(3)->GetSubStyle(), nssNormal);

    PVek4AttachBranchData F;
    // The small size set above is still in the options, and the note 1 lies inside a marked range.
    // The forced style must win over it, and it reaches the markers as well as the notes.
    ASSERT_TRUE(AttachBranchData_Build(false, TrecVek4AttachBranchAutoAlignInfo(), true, nssZip,
                                       TrecVek4Meter::Create(4, 4), 0, "( 1 ) 2", QString(), F));
    for (int32_t i = 0; i < F->Basic_GetCount(); ++i) {
        EXPECT_EQ(F->Basic_GetSymbol(i)->GetSubStyle(), nssZip) << i;
        EXPECT_TRUE(F->Basic_GetSymbol(i)->bWithinAttachBranchAndForceSubStyle);
    }
}

TEST_F(AttachBranchData, TiesAndPlayInformation) {
    // The middle note ends one tie and starts the next, so the ties 0..1 and 1..3 form a chain
    // across the barline at index 2.
    PVek4AttachBranchData D = Build("(1 (1) | 1) 2 0");
    ASSERT_NE(D, nullptr);
    int32_t End = -2;
    EXPECT_EQ(Row_TieChainEnd(*D, 0, INT32_MAX), 3);
    // The last argument is the highest index the chain may reach. With 2 the second tie, which
    // ends at 3, is not followed and the chain stops at 1.
    EXPECT_EQ(Row_TieChainEnd(*D, 0, 2), 1);
    EXPECT_EQ(Row_TieChainEnd(*D, 4, INT32_MAX), 4) << "no tie starts there";
    EXPECT_EQ(Row_TieChainEnd(*D, 2, INT32_MAX), -1) << "a barline";
    EXPECT_FLOAT_EQ(Row_DurationWithTies(*D, 0, End), 3.0f);
    EXPECT_EQ(End, 3);

    const std::vector<TrecVek5AttachBranchPlayInfoItem> P = D->GetPlayInfo();
    // The three tied notes sound as one item of 3 quarters and the barline gives none, which
    // leaves the tied note, the 2 and the rest. Each item begins where the one before ends: 0, 3
    // and 4.
    ASSERT_EQ(P.size(), 3u);
    EXPECT_FLOAT_EQ(P[0].AtTime, 0);
    EXPECT_FLOAT_EQ(P[0].Duration, 3);
    EXPECT_FLOAT_EQ(P[1].AtTime, 3);
    EXPECT_FLOAT_EQ(P[1].Duration, 1);
    EXPECT_FALSE(P[1].bRest);
    ASSERT_EQ(P[0].MidiNotes.size(), 1u);
    ASSERT_EQ(P[1].MidiNotes.size(), 1u);
    EXPECT_EQ(P[1].MidiNotes[0] - P[0].MidiNotes[0], 2); // 1 to 2 is a whole tone
    EXPECT_FLOAT_EQ(P[2].AtTime, 4);
    EXPECT_TRUE(P[2].bRest);
}

TEST_F(AttachBranchData, BasicQueries) {
    PVek4AttachBranchData D = Build("| 1 2_ | 3");
    ASSERT_NE(D, nullptr);
    EXPECT_EQ(D->Basic_GetCount(), 5);
    EXPECT_EQ(D->Basic_GetNoteCount(), 3);
    EXPECT_EQ(D->Basic_GetFirstNote(), 1);
    EXPECT_EQ(D->Basic_FindNextNote(3), 4);
    EXPECT_EQ(D->Basic_FindNextNote(5), -1);
    EXPECT_EQ(D->Basic_GetSymbolType(9), sbstNone);
    EXPECT_TRUE(D->Basic_IsDocEnd(5));
    EXPECT_FALSE(D->Basic_IsDocEnd(4));
    // Barlines add nothing: 1 + 0.5 + 1 = 2.5. The range is checked as a whole, so the next one,
    // reaching to 5 where the last symbol is 4, gives 0 and not the length of the part that
    // exists.
    EXPECT_FLOAT_EQ(Row_TotalDuration(*D, TKtRange::Create2(0, 4)), 2.5f);
    EXPECT_FLOAT_EQ(Row_TotalDuration(*D, TKtRange::Create2(3, 5)), 0);
    EXPECT_FALSE(D->Basic_CheckIndex(TKtRange::Create2(4, 5)));
    EXPECT_TRUE(D->PitchesIsEqual(1, 1));
    EXPECT_FALSE(D->PitchesIsEqual(0, 0)); // a barline has no pitches
    EXPECT_EQ(D->Attach_GetBasicIndex(0), -1);
    EXPECT_EQ(D->Attach_GetSymbol(0), nullptr);
}

TEST_F(AttachBranchData, EditPositionsCountRightLines) {
    PVek4AttachBranchData D = Build("1-- |");
    ASSERT_NE(D, nullptr);
    // Each dash is an edit position of its own: the note takes 0, 1 and 2, and the barline takes
    // 3.
    EXPECT_EQ(D->Basic_GetSymbolCount_WithRightline(), 4);
    struct Case {
        int32_t pos, symbol, rightline;
    };
    // Position -1 stands before the first symbol and maps to symbol -1. Position 10 lies past the
    // end and is brought back to the last symbol, so the call answers true in every row.
    const Case cases[] = {{-1, -1, 0}, {0, 0, 0}, {2, 0, 2}, {3, 1, 0}, {10, 1, 0}};
    for (const Case &c : cases) {
        TrecVek4NormalIndexAndRightlineIndex R;
        EXPECT_TRUE(D->Basic_GetSymbolIndexAndRightlineIndex_FromIndexWithRightline(c.pos, R));
        EXPECT_EQ(R.ASymbolIndex, c.symbol) << c.pos;
        EXPECT_EQ(R.ARightlineIndex, c.rightline) << c.pos;
    }
    // Going back from a symbol to a position gives its last one, here the second dash and not the
    // digit.
    EXPECT_EQ(D->Basic_GetIndexWithRightline_FromNormalIndex(0), 2);
    EXPECT_EQ(D->Basic_GetIndexWithRightline_FromNormalIndex(1), 3);
    EXPECT_EQ(D->Basic_GetIndexWithRightline_FromNormalIndex(2), -1);
    EXPECT_EQ(D->GetEditPos_End_OfSameSymbol(0), 2);
    EXPECT_EQ(D->GetEditPos_First_OfSameSymbol(2), 0);
    EXPECT_EQ(D->GetEditPos_First_OfSameSymbol(3), 3);
    EXPECT_EQ(D->GetEditPos_End_OfSameSymbol(-1), -1);
    // Inserting happens behind the symbol the cursor is on, so any position on the note gives 1.
    // On the last symbol the result is 9999, the index the insert planners take as "append".
    EXPECT_EQ(D->EditPosToInsertPos(-1), 0);
    EXPECT_EQ(D->EditPosToInsertPos(1), 1);
    EXPECT_EQ(D->EditPosToInsertPos(3), 9999);
    EXPECT_TRUE(D->EditPosIsEnd(3));
    EXPECT_FALSE(D->EditPosIsEnd(2));
    EXPECT_EQ(D->GetSymbolFromEditPos(1), D->Basic_GetSymbol(0));
}

TEST_F(AttachBranchData, RecordStylesCycleAndInitializeForcesTheSubStyle) {
    TrecVek4SymbolAttachBranch R;
    EXPECT_TRUE(R.GetAutoStyle());
    R.ToggleStyle();
    EXPECT_TRUE(R.GetZipStyle());
    R.ToggleStyle();
    EXPECT_EQ(R.SubStyleToForceUse, nssSmallSize);
    R.ToggleStyle();
    EXPECT_TRUE(R.GetAutoStyle());

    R.Initialize("1 2", "la", nssGrace, 0.5f);
    EXPECT_TRUE(R.bForceUseSubStyle);
    EXPECT_EQ(R.SubStyleToForceUse, nssGrace);
    EXPECT_EQ(R.AttachBranchRec_GetVoiceText(), "1 2");
    // A voice text is cut to 1000 characters. The short text is set again afterwards because the
    // data is built from this record.
    R.AttachBranchRec_SetVoiceText(QString(1200, u'1'));
    EXPECT_EQ(R.AttachBranchRec_GetVoiceText().size(), 1000);
    R.AttachBranchRec_SetVoiceText("1 2");

    PVek4AttachBranchData D = AttachBranchRec_BuildData(R);
    ASSERT_NE(D, nullptr);
    EXPECT_TRUE(D->bForceUseSubStyle);
    EXPECT_EQ(D->SubStyleToForceUse, nssGrace);
}

TEST_F(AttachBranchData, HorizontalLocationsNameBasicSymbols) {
    // 0:1 1:2 2:| 3:3 4:4 5:| 6:5; measures 0..2, 3..5, 6..6.
    PVek4AttachBranchData D = Build("1 2 | 3 4 | 5");
    ASSERT_NE(D, nullptr);
    ASSERT_EQ(D->GetMeasureCount(), 3);
    PVek4AttachBranchData Lead = Build("| 1 |");
    ASSERT_NE(Lead, nullptr);
    // Measure and note both count from 0, whereas the row names count from 1.
    auto Abs = [](int32_t m, int32_t k) {
        TrecVek4HorzLocation L;
        L.InitializeToAbsLocate_BarlineAndNote(m, k);
        return L;
    };
    // Moves on by b measures, then picks a note; the start is the symbol index given to the
    // lookup.
    auto Rel = [](int32_t b, int32_t k) {
        TrecVek4HorzLocation L;
        L.InitializeToRelLocate_BarlineAndNote(b, k);
        return L;
    };
    auto Bar = [](int32_t m, bool bLeft) {
        TrecVek4HorzLocation L;
        L.InitializeToAbsLocate_Barline(m, bLeft);
        return L;
    };
    auto Index = [](int32_t i) {
        TrecVek4HorzLocation L;
        L.InitializeToAbsLocate_BasicIndex(i);
        return L;
    };
    struct Case {
        const char *what;
        // A plain pointer, so D and Lead have to outlive the table.
        const TrecVek4AttachBranchData *data;
        TrecVek4HorzLocation loc;
        int32_t from, expected;
    };
    TrecVek4HorzLocation Pos;
    Pos.InitializeToAbsLocate_MeasurePos(1.5f);
    // With one note to skip, a start on a note passes over the next one: from 0 it skips 1 and
    // lands on 3. A start on a barline first moves to the note after it: from 2 it goes to 3,
    // skips 4 and lands on 6. When a measure is named, the note is counted inside it, so one
    // measure on from 0 with k = 1 gives 4.
    const Case cases[] = {
        {"default: first note", D.get(), Abs(0, 0), -1, 0},
        {"second note of measure 2", D.get(), Abs(1, 1), -1, 4},
        {"notes run on into later measures", D.get(), Abs(1, 2), -1, 6},
        {"notes run out", D.get(), Abs(2, 1), -1, -1},
        {"no such measure", D.get(), Abs(3, 0), -1, -1},
        {"right end of a measure", D.get(), Bar(1, false), -1, 5},
        {"left end that is no barline", D.get(), Bar(1, true), -1, -1},
        {"left end that is a barline", Lead.get(), Bar(0, true), -1, 0},
        {"basic index", D.get(), Index(3), -1, 3},
        {"basic index out of range", D.get(), Index(7), -1, -1},
        {"measure position names nothing", D.get(), Pos, -1, -1},
        {"next note", D.get(), Rel(0, 0), 1, 3},
        {"next note from a barline", D.get(), Rel(0, 0), 2, 3},
        {"skip one note", D.get(), Rel(0, 1), 0, 3},
        {"skip one note after the first note from a barline", D.get(), Rel(0, 1), 2, 6},
        {"next measure", D.get(), Rel(1, 0), 1, 3},
        {"two measures on, second note", D.get(), Rel(1, 1), 0, 4},
        {"past the last measure", D.get(), Rel(3, 0), 0, -1},
        {"relative from nowhere", D.get(), Rel(0, 0), -1, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Row_BasicIndexFromHorzLocation(*c.data, c.loc, c.from), c.expected) << c.what;
}

TEST_F(AttachBranchData, AMeterThatIsNotValidIsKeptButNeverBecomesTheBeatUnit) {
    // "3/0" is kept as typed, as the score keeps it; its zero denominator must not become the beat unit.
    PVek4AttachBranchData D = Build("1 3/0 2 | 3", TrecVek4Meter::Create(2, 4));
    ASSERT_NE(D, nullptr);
    ASSERT_EQ(D->Basic_GetCount(), 5);
    ASSERT_EQ(D->GetMeasureCount(), 2);
    EXPECT_TRUE(D->MeasureInfoArray[1].Meterrr.SameWith(TrecVek4Meter::Create(3, 0)));
    // The note 2 ends two quarters into its measure. That still counts as a full beat although 3/0
    // stands right before it.
    EXPECT_TRUE(D->Basic_GetSymbol(2)->CalcInfo.DV.bAtFullBeat_After);
}

namespace {
class AttachBranchAttach : public SymbolTest {
protected:
    // The builder's answer is dropped here; the tests check the pointer instead.
    PVek4AttachBranchData Build(const QString &AVoice, const QString &ALyrics = QString()) {
        PVek4AttachBranchData D;
        AttachBranchData_Build(false, TrecVek4AttachBranchAutoAlignInfo(), false, nssNormal,
                               TrecVek4Meter::Create(4, 4), 0, AVoice, ALyrics, D);
        return D;
    }
    // The host of every lyric, in attach order, with its text.
    static std::string Lyrics(const TrecVek4AttachBranchData &D) {
        std::string s;
        for (int32_t a = 0; a < D.Attach_GetCount(); ++a) {
            // Articulations and lyrics share one attach list. The check has to come before the
            // cast, which is valid just for lyrics.
            if (!D.Attach_IsLyric(a)) continue;
            const auto *L = static_cast<const TVek4SymbolLyric *>(D.Attach_GetSymbol(a));
            s += std::to_string(D.Attach_GetBasicIndex(a)) + ":" + L->SymbolRec.Data.Text.toStdString() + " ";
        }
        return s;
    }
};
} // namespace

TEST_F(AttachBranchAttach, ArticulationsStackAboveTheirNoteAndHideWithIt) {
    PVek4AttachBranchData D = Build("{DunYin,ZhongYin}1 {DunYin}2{C:0,Other} 3");
    ASSERT_NE(D, nullptr);
    ASSERT_EQ(D->Attach_GetCount(), 3);
    const TrecVek4CalcInfo_AttachmentsInfo &First = D->Basic_GetSymbol(0)->CalcInfo.AttachmentsInfo();
    // The note keeps indexes into the attach list, in the order the marks were written.
    ASSERT_EQ(std::vector<int32_t>(First.Articulations().AttachIndexArray.begin(),
                                   First.Articulations().AttachIndexArray.end()),
              (std::vector<int32_t>{0, 1}));
    // The second articulation stands above the first.
    const float y0 = float(D->Attach_GetSymbol(0)->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx.y());
    const float y1 = float(D->Attach_GetSymbol(1)->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx.y());
    // The y axis points down, so the smaller value is the higher place.
    EXPECT_LT(y1, y0);
    EXPECT_EQ(D->Attach_GetBasicIndex(2), 1);
    EXPECT_TRUE(D->Basic_GetSymbol(2)->CalcInfo.AttachmentsInfo().Articulations().AttachIndexArray.empty());

    // Only the hidden note's articulation is hidden.
    ASSERT_TRUE(D->Basic_GetSymbol(1)->Hided());
    EXPECT_EQ(D->Attach_GetSymbol(0)->GetHideLevel(), shlNone);
    EXPECT_EQ(D->Attach_GetSymbol(1)->GetHideLevel(), shlNone);
    EXPECT_EQ(D->Attach_GetSymbol(2)->GetHideLevel(), shlAll);
}

TEST_F(AttachBranchAttach, SyllablesLandOnTheVoicesNotes) {
    struct Case {
        QString voice, lyrics;
        size_t verses;
        std::string lyricsOnNotes;
    };
    // Hosts are symbol indexes, so in the first row the barline at 2 pushes "c" to 3, and the last
    // note stays without a syllable. In the skip row "a/" also uses up the second note, "b" takes
    // the third, and "c d" find none.
    const Case cases[] = {
        // Barlines take no syllable; the syllables follow the notes in order.
        {"1 2 | 3 4", "a b c", 1, "0:a 1:b 3:c "},
        // Two lines are two verses, each from the first note.
        {"1 2 3", "a b\nx y z", 2, "0:a 1:b 0:x 1:y 2:z "},
        // A skip mark moves the next syllable one note further; syllables past the last note are dropped.
        {"1 2 3", "a/ b c d", 1, "0:a 2:b "},
        // A verse prefix places its verse: the second note of the first measure.
        {"1 2 3", "W2@1,2: a b", 1, "1:a 2:b "},
        // Blank lyrics leave no verse.
        {"1 2", "  \n ", 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.voice.toStdString() + " / " + c.lyrics.toStdString());
        PVek4AttachBranchData D = Build(c.voice, c.lyrics);
        ASSERT_NE(D, nullptr);
        EXPECT_EQ(D->ABCBuf_Lyrics.size(), c.verses);
        EXPECT_EQ(Lyrics(*D), c.lyricsOnNotes);
    }
}

TEST_F(AttachBranchAttach, VersesKnowTheirSyllablesAndLines) {
    PVek4AttachBranchData D = Build("1 2 3", "a b\nx");
    ASSERT_NE(D, nullptr);
    ASSERT_EQ(D->ABCBuf_Lyrics.size(), 2u);
    // A line without a prefix is the verse of its line index.
    EXPECT_EQ(D->ABCBuf_Lyrics[1].VersePrefix.Value.VertInfo.VerseNumber, 1);
    // Create takes a start and a count, unlike Create2 with its two ends. Syllables are stored
    // verse by verse, so "a b" fill the attach indexes 0 and 1 and "x" follows at 2.
    EXPECT_EQ(D->ABCBuf_Lyrics[0].AttachIndexRange, TKtRange::Create(0, 2));
    EXPECT_EQ(D->ABCBuf_Lyrics[1].AttachIndexRange, TKtRange::Create(2, 1));
    EXPECT_EQ(D->ABCBuf_Lyrics[0].FromBasicIndex, 0);
    const TVek4Symbol *X = D->Attach_GetSymbol(2);
    EXPECT_TRUE(X->CalcInfo.bIsLyricVerseStart);
    EXPECT_FALSE(D->Attach_GetSymbol(1)->CalcInfo.bIsLyricVerseStart);
    EXPECT_EQ(D->Lyric_GetVerseBufferIndexFromAttachIndex(2), 1);
    // The second verse line lies below the first.
    EXPECT_GT(X->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx.y(),
              D->Attach_GetSymbol(0)->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx.y());
    EXPECT_TRUE(D->Basic_GetSymbol(2)->WithLyric() == false);
    EXPECT_TRUE(D->Basic_GetSymbol(0)->WithLyric());
}

TEST_F(AttachBranchAttach, TheSymbolOwnsItsDataAndBuildsItOnDemand) {
    // Line breaks in either text become a single blank, "\r\n" included, so a record holds one
    // line for the voice and one for the lyrics.
    std::unique_ptr<TVek4SymbolAttachBranch> S = TVek4SymbolAttachBranch::Create("1 2\r\n3", "a\nb");
    EXPECT_EQ(S->SymbolType(), sbstAttachBranch);
    EXPECT_EQ(S->ABCText(), QStringLiteral("1 2 3"));
    EXPECT_EQ(S->GetSymbolRec().ABCText_Lyrics, QStringLiteral("a b"));
    EXPECT_TRUE(S->GetSymbolRec().bForceUseSubStyle);
    EXPECT_TRUE(S->bWithinAttachBranch);

    TrecVek4AttachBranchData *D = S->GetDataPtr(false);
    ASSERT_NE(D, nullptr);
    EXPECT_EQ(D->Basic_GetCount(), 3);
    // Without a change of the record the same object is returned, so the pointer may be kept until
    // the next SetSymbolRec.
    EXPECT_EQ(S->GetDataPtr(false), D); // cached
    EXPECT_EQ(S->GetBasicSymbol(2), D->Basic_GetSymbol(2));
    EXPECT_EQ(S->GetBasicSymbol(3), nullptr);
    EXPECT_EQ(S->GetBasicSymbolCount_WithRightline(), 3);

    // A new record drops the old data; the next query builds from the new texts.
    TrecVek4SymbolAttachBranch Rec = S->GetSymbolRec();
    Rec.AttachBranchRec_SetVoiceText("5 6");
    S->SetSymbolRec(Rec);
    ASSERT_NE(S->GetDataPtr(false), nullptr);
    EXPECT_EQ(S->GetDataPtr(false)->Basic_GetCount(), 2);
    EXPECT_EQ(S->GetDataPtr(false)->ABCText_Voice, QStringLiteral("5 6"));

    // An empty voice has no data, and the queries answer nothing.
    Rec.AttachBranchRec_SetVoiceText("");
    S->SetSymbolRec(Rec);
    EXPECT_EQ(S->GetDataPtr(true), nullptr);
    EXPECT_EQ(S->GetBasicSymbol(0), nullptr);
    // Without data the position query answers the origin and the count query 0, so callers need no
    // null check for them; the last query reports its failure through its result.
    EXPECT_EQ(S->GetBasicSymbolRefPt(0), TGPPointF(0, 0));
    EXPECT_EQ(S->GetBasicSymbolCount_WithRightline(), 0);
    TrecVek4NormalIndexAndRightlineIndex Ix;
    EXPECT_FALSE(S->Basic_GetSymbolIndexAndRightlineIndex_FromIndexWithRightline(0, Ix));
}
