// Temporary voices: where each part of an inner symbol stands in the voice text (or where it would be
// inserted), arc ends, insert positions, and the queries about the voice's two ends. Ranges are shown
// as their text, an empty range as "@" and its position, and anything else as "invalid".

#include "SymbolTestSupport.h"

#include "Vek4.Symbol.AttachBranch.h"
#include "Vek4.Symbol.RowText.h"

#include <functional>

namespace {

// Builds voices from short texts and checks the mapping from symbol indexes back to character
// ranges in those texts. Each test parses a literal voice through Build, queries the resulting
// data by basic index, and compares offsets that can be counted by hand in the literal. Changing a
// literal, even by one space, therefore shifts the expected positions after it.
class AttachBranchText : public SymbolTest {
protected:
    // Fixes everything except the voice: no alignment with a host part, normal sub style, 4/4
    // meter and no lyrics. The result comes back through the out parameter D and can be null, so
    // callers assert on it before use.
    PVek4AttachBranchData Build(const QString &AVoice) {
        PVek4AttachBranchData D;
        AttachBranchData_Build(false, TrecVek4AttachBranchAutoAlignInfo(), false, nssNormal,
                               TrecVek4Meter::Create(4, 4), 0, AVoice, QString(), D);
        return D;
    }
};

// The negative check must come first: QString::mid reads a length of -1 as "to the end", so an
// invalid range would otherwise print as real text.
std::string Show(const QString &AText, const TKtRange &R) {
    if (R.StartIndex < 0 || R.Length < 0) return "invalid";
    if (R.Length == 0) return "@" + std::to_string(R.StartIndex);
    return AText.mid(R.StartIndex, R.Length).toStdString();
}

} // namespace

TEST_F(AttachBranchText, PartsOfSymbolsAndTheirInsertPoints) {
    // 0: a note with every part but arcs; 1: a bare note; 2: a note with grace notes only;
    // 3: a barline; 4: a barline with control options; 5: an accompaniment start marker.
    const QString V = "{DunYin}{5}#1g_.{C:1.2} 2 {5}3 | :|{C:1.2} (";
    // Offsets in V: the articulation starts at 0, the grace note at 8, the pitches at 11, the
    // duration at 14 and the options at 16. The bare 2 is at 24, {5}3 at 26, the barlines at 31
    // and 33, and the marker at 43, for a length of 44.
    PVek4AttachBranchData D = Build(V);
    ASSERT_NE(D, nullptr);
    ASSERT_EQ(D->Basic_GetCount(), 6);
    using F = std::function<TKtRange(int32_t)>;
    // A plain pointer that the lambdas below copy, so they may only run while D is alive.
    const TrecVek4AttachBranchData *d = D.get();
    struct Case {
        const char *what;
        F f;
        int32_t index;
        std::string expected;
    };
    // A part of the symbol at an index.
    const auto Part = [d](TKtRange (*APart)(const IVek4RowView &, const TVek4Symbol *)) {
        // Looks the symbol up before calling the part function, so rows using Part stay within
        // indexes 0 to 5. The out-of-range rows go through Proper, which takes the index itself.
        return F([d, APart](int32_t i) { return APart(*d, d->Basic_GetSymbol(i)); });
    };
    const F Pitches = Part(GetABCTextRangeForNote_Pitches);
    const F Duration = Part(GetABCTextRangeForNote_Duration);
    const F PitchDur = Part(GetABCTextRangeForNote_PitchesAndDuration);
    const F Grace = Part(GetABCTextRangeForNote_Grace);
    const F Artic = Part(GetABCTextRangeForNote_Articulations);
    const F ArcS = Part(GetABCTextRangeForNote_ArcStartings);
    const F ArcE = Part(GetABCTextRangeForNote_ArcEndings);
    const F NoteCO = Part(GetABCTextRangeForNote_ControlOptions);
    const F BarCO = Part(GetABCTextRangeForBarline_ControlOptions);
    const F AllCO = Part(GetABCTextRangeForAllSymbol_ControlOptions);
    // Without the flag, a note's range still includes its articulations, grace notes and control
    // options, while a barline's stops before its options: ":|" and not ":|{C:1.2}".
    const F Proper = [d](int32_t i) { return GetABCTextRangeFromBasicIndex(*d, i, false); };
    const F Whole = [d](int32_t i) { return GetABCTextRangeFromBasicIndex(*d, i, true); };
    const Case cases[] = {
        {"pitches", Pitches, 0, "#1g"},
        {"duration", Duration, 0, "_."},
        {"duration missing: after the pitches", Duration, 1, "@25"},
        {"pitches and duration", PitchDur, 0, "#1g_."},
        {"pitches and duration, no duration", PitchDur, 1, "2"},
        {"grace", Grace, 0, "{5}"},
        {"grace missing: before the pitches", Grace, 1, "@24"},
        {"articulations", Artic, 0, "{DunYin}"},
        {"articulations missing: before the grace notes", Artic, 2, "@26"},
        {"articulations missing, no grace: before the pitches", Artic, 1, "@24"},
        {"arc starts missing: at the start", ArcS, 1, "@24"},
        {"arc endings missing: after the item", ArcE, 1, "@25"},
        {"note control options", NoteCO, 0, "{C:1.2}"},
        {"note control options missing", NoteCO, 1, "@25"},
        {"barline control options missing: after the barline", BarCO, 3, "@32"},
        {"barline control options", BarCO, 4, "{C:1.2}"},
        {"barline control options of a bare note", BarCO, 1, "invalid"},
        {"any control options: marker without", AllCO, 5, "@44"},
        {"any control options: barline without", AllCO, 3, "@32"},
        {"any control options: note without", AllCO, 1, "@25"},
        {"a note proper", Proper, 0, "{DunYin}{5}#1g_.{C:1.2}"},
        {"a barline proper", Proper, 4, ":|"},
        {"a marker proper", Proper, 5, "("},
        {"past the end: no symbol", Proper, 6, "invalid"},
        {"before the start", Proper, -1, "invalid"},
        {"whole item", Whole, 2, "{5}3"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Show(V, c.f(c.index)), c.expected) << c.what;

    EXPECT_EQ(D->GetABCTextInsertPosFromBufferInsertPos(0), 0);
    // Buffer position 3 means before symbol 3, the barline at offset 31. A position far past the
    // last symbol, as in the next check, gives the end of the text, 44.
    EXPECT_EQ(D->GetABCTextInsertPosFromBufferInsertPos(3), 31);
    EXPECT_EQ(D->GetABCTextInsertPosFromBufferInsertPos(9999), 44);
    TrecVek4ABCTextReplaceItem Item;
    // Appending yields a replacement of an empty range at the end, with a leading space that
    // separates the new note from the marker.
    ASSERT_TRUE(D->SectionVoice_AppendSymbol("5", Item));
    EXPECT_EQ(Item.TextRange, TKtRange::Create(44, 0));
    EXPECT_EQ(Item.NewText, " 5");
}

TEST_F(AttachBranchText, ArcEndsInTheText) {
    const QString V = "(1 (2 3)) 4";
    PVek4AttachBranchData D = Build(V);
    ASSERT_NE(D, nullptr);
    // Finds the arc by its first and last basic index, notes 1 and 3. The result is checked for
    // being negative before it is cast to size_t.
    const int32_t Outer = D->ArcInfoArray_BasicIndexOf(0, 2);
    ASSERT_GE(Outer, 0);
    // Both arcs end on the note 3. The inner one closes first, so the outer one has depth 1 there.
    EXPECT_EQ(D->ArcInfoArray[size_t(Outer)].Depth_End, 1);
    // The layout records which attached symbol draws the arc.
    D->ArcInfoArray[size_t(Outer)].AttachIndex_Full = 5;
    TKtRange S, E;
    ASSERT_TRUE(GetABCTextRangeForArc_FromArcAttachIndex(*D, 5, S, E));
    EXPECT_EQ(S, TKtRange::Create(0, 1));
    EXPECT_EQ(E, TKtRange::Create(8, 1));
    // No arc carries attach index 4, so the call fails and also resets S, which still held the
    // range from the successful call.
    EXPECT_FALSE(GetABCTextRangeForArc_FromArcAttachIndex(*D, 4, S, E));
    EXPECT_FALSE(S.IsValid());

    // Gives the symbol with its own brackets, "3))" at 6, then the far ends of its arcs at 3 and
    // 0. Both this list and the next run from the back of the text to the front, so edits made in
    // that order do not shift the ranges still to come.
    const TKtRangeArray AtEnd = GetABCTextRangeArrayFromBasicIndex_WithArcAnotherEnds(*D, 2);
    EXPECT_EQ(AtEnd, (TKtRangeArray{TKtRange::Create(6, 3), TKtRange::Create(3, 1), TKtRange::Create(0, 1)}));
    const TKtRangeArray AtStart = GetABCTextRangeArrayFromBasicIndex_WithArcAnotherEnds(*D, 0);
    EXPECT_EQ(AtStart, (TKtRangeArray{TKtRange::Create(8, 1), TKtRange::Create(0, 2)}));
    EXPECT_TRUE(GetABCTextRangeArrayFromBasicIndex_WithArcAnotherEnds(*D, 7).empty());
}

TEST_F(AttachBranchText, AccompanimentMarkersAtTheEnds) {
    struct Case {
        QString voice;
        bool starts, ends;
    };
    // Barlines outside the markers are ignored, but a note there is not: in "1 ( 2" a note
    // precedes the opening marker, and in "| 1 ) 2 |" one follows the closing marker.
    const Case cases[] = {
        {"( 1 )", true, true},
        {"| ( 1 ) |", true, true},
        {"1 ( 2", false, false},
        {"| 1 ) 2 |", false, false},
    };
    for (const Case &c : cases) {
        PVek4AttachBranchData D = Build(c.voice);
        ASSERT_NE(D, nullptr);
        EXPECT_EQ(D->StartsWithKuoHao(), c.starts) << c.voice.toStdString();
        EXPECT_EQ(D->EndsWithKuoHao(), c.ends) << c.voice.toStdString();
    }
    PVek4AttachBranchData D = Build("( 1 )");
    // Each flag starts opposite to its expected value, so the checks fail if the call leaves one
    // unwritten.
    bool L = false, LH = true, R = false, RH = true;
    EXPECT_TRUE(D->GetInfo_AccompMarkerOfTwoSides(L, LH, R, RH));
    EXPECT_TRUE(L);
    EXPECT_FALSE(LH);
    EXPECT_TRUE(R);
    EXPECT_FALSE(RH);
}

TEST_F(AttachBranchText, FirstMeasureCheckAndEmptyLyrics) {
    struct Case {
        QString voice;
        float sum;
        bool barline;
    };
    // The sum covers the first measure in quarter notes: 1 + 0.5 = 1.5, where the leading barline
    // does not end the measure and the 3 after the next barline is left out. Without a barline the
    // whole voice counts.
    const Case cases[] = {{"| 1 2_ | 3", 1.5f, true}, {"1 2", 2.0f, false}};
    for (const Case &c : cases) {
        PVek4AttachBranchData D = Build(c.voice);
        ASSERT_NE(D, nullptr);
        float x = -1, sum = -1;
        bool bar = !c.barline;
        D->ForCheck_GetInfo(x, sum, bar);
        EXPECT_FLOAT_EQ(sum, c.sum) << c.voice.toStdString();
        EXPECT_EQ(bar, c.barline) << c.voice.toStdString();
        // Build passes no lyrics, so the range is invalid and both lookups answer -1.
        EXPECT_FALSE(D->Lyric_GetAttachIndexRange().IsValid());
        EXPECT_EQ(D->Lyric_FindBasicIndexWithLyric(0, false), -1);
        EXPECT_EQ(D->Lyric_GetVerseBufferIndexFromAttachIndex(0), -1);
    }
}

TEST_F(AttachBranchText, InsertingAtTheEndStaysAheadOfWhatEndedTheMelody) {
    // The return and what follows it are not part of the melody: a symbol added at its end must be seen.
    PVek4AttachBranchData D = Build("1 2 $ 3");
    ASSERT_NE(D, nullptr);
    ASSERT_EQ(D->Basic_GetCount(), 2);
    // Offset 3 is directly after the 2 and ahead of " $", whereas position 1 is the start of the 2
    // itself.
    EXPECT_EQ(D->GetABCTextInsertPosFromBufferInsertPos(2), 3);
    EXPECT_EQ(D->GetABCTextInsertPosFromBufferInsertPos(1), 2);
    PVek4AttachBranchData None = Build("$");
    ASSERT_NE(None, nullptr);
    // With the return first there is no symbol to anchor an insertion, so the answer is -1 even
    // though the data exists.
    EXPECT_EQ(None->GetABCTextInsertPosFromBufferInsertPos(0), -1);
}
