// Where verses stand on a line, which syllables and verses overlap, and the score text the verse dialog
// previews a verse under.

#include "EditHarness.h"

#include "Vek4.ABC.SectionLyrics.h"
#include "Vek4.Basic.Meter.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Symbol.Common.h"

namespace {
// The attach index of the verse's syllable at position APos.
int32_t Syllable(const TVek4SimpleBuffer &M, int32_t AVerse, int32_t APos) {
    return M.Lyric_GetAttachIndexRangeFromVerseBufferIndex(AVerse).StartIndex + APos;
}
} // namespace

class LyricPlacementTest : public EditHarnessTest {};

TEST_F(LyricPlacementTest, VerticalLocationOfAVerse) {
    // Verse 2 is locked to the line two and a half (the text counts verse lines from 1).
    Load(QStringLiteral(".Voice\r1 2 3 4 $\r.Words\rW1: la li lo\rW2(False,True,2.5)@1,1: ma mi\r"));
    EXPECT_FLOAT_EQ(Model().Lyric_GetActualVerseVertLocation(0, 0), 0.0f);
    EXPECT_FLOAT_EQ(Model().Lyric_GetActualVerseVertLocation(1, 0), 1.5f);
    EXPECT_FLOAT_EQ(Model().Lyric_GetActualVertLocationFromLyric(Syllable(Model(), 1, 1)), 1.5f);
    // No such verse, line or lyric.
    EXPECT_FLOAT_EQ(Model().Lyric_GetActualVerseVertLocation(2, 0), 0.0f);
    EXPECT_FLOAT_EQ(Model().Lyric_GetActualVerseVertLocation(1, 5), 0.0f);
    EXPECT_FLOAT_EQ(Model().Lyric_GetActualVertLocationFromLyric(-1), 0.0f);
}

TEST_F(LyricPlacementTest, CompoundVerseSplitOnTheLineStandsWhereTheLineRelocatesIt) {
    // Both verses are sung to the first measure, then each has its own words.
    Load(QStringLiteral(".Voice\r1 2 3 4 | 5 6 7 1 $\r.Words\rW1-2: la li lo lu\rW1@2,1: a b c d\r"
                        "W2@2,1: e f g h\r"));
    float Relocated = 0;
    ASSERT_TRUE(Model().Lyric_GetCompoundVerseRelocate_Line_CompoundToSplit(0, Relocated));
    EXPECT_GT(Relocated, 0.0f);
    EXPECT_FLOAT_EQ(Model().Lyric_GetActualVerseVertLocation(0, 0), Relocated);
    EXPECT_FLOAT_EQ(Model().Lyric_GetActualVertLocationFromLyric(Syllable(Model(), 0, 0)), Relocated);
    // The separate verses keep their verse lines.
    EXPECT_FLOAT_EQ(Model().Lyric_GetActualVerseVertLocation(2, 0), 1.0f);
}

TEST_F(LyricPlacementTest, SyllablesOverlapByMoreThanATenthOfAMillimetre) {
    // Verse 2 is locked onto verse 1's line, so its syllables cover verse 1's on notes 0 and 1.
    Load(QStringLiteral(".Voice\r1 2 3 $\r.Words\rW1: la li lo\rW2(False,True,1)@1,1: ma mi\r"));
    const int32_t La = Syllable(Model(), 0, 0), Lo = Syllable(Model(), 0, 2), Ma = Syllable(Model(), 1, 0);
    // The shorter verse comes first.
    EXPECT_EQ(Model().Lyric_GetOverlayLyricArray(La), (std::vector<int32_t>{Ma, La}));
    EXPECT_EQ(Model().Lyric_GetOverlayLyricArray(Lo), std::vector<int32_t>{Lo});
    EXPECT_TRUE(Model().Lyric_GetOverlayLyricArray(-1).empty());

    // Move "ma" down until the two only share a strip of the given height.
    auto Overlap = [&](double AHeight) {
        TVek4Symbol *S = Model().Attach_GetSymbol(Ma);
        const QRectF RLa = Model().Attach_GetSymbolBounds_RectAtPage(La).Rect;
        const QRectF RMa = Model().Attach_GetSymbolBounds_RectAtPage(Ma).Rect;
        const TGPPointF P = S->GetPos();
        S->SetPos(TGPPointF(P.x(), P.y() + (RLa.bottom() - AHeight - RMa.top())));
        return Model().Lyric_GetOverlayLyricArray(La);
    };
    EXPECT_EQ(Overlap(0.2), (std::vector<int32_t>{Ma, La}));
    EXPECT_EQ(Overlap(0.1), std::vector<int32_t>{La});
}

TEST_F(LyricPlacementTest, VersesOfOneNumberSharingNotes) {
    Load(QStringLiteral(".Voice\r1 2 3 4 5 6 $\r.Words\rW1: a b c d\rW1@1,3: x y\rW1@1,6: z\rW2@1,2: p q\r"));
    const std::vector<TrecVek4RulesCheckItem_LyricOverlap> Items = Model().Lyric_GetOverlayInfoArray(0);
    ASSERT_EQ(Items.size(), 1u);
    EXPECT_EQ(Items[0].VerseIndex1, 0);
    EXPECT_EQ(Items[0].VerseIndex2, 1);
    EXPECT_EQ(Items[0].BasicIndexRange, TKtRange::Create2(2, 3));
    EXPECT_TRUE(Model().Lyric_GetOverlayInfoArray(1).empty());
    EXPECT_TRUE(Model().Lyric_GetOverlayInfoArray(4).empty());
}

TEST_F(LyricPlacementTest, PreviewTextFromANote) {
    Load(QStringLiteral(".Voice\r1 2 3 4 $\r5 6 7 1 $\r.Words\rW1: la\r"));
    struct TCase {
        int32_t From;
        bool bTwoLines;
        const char *Expected;
    } const Cases[] = {
        {1, false, "2 3 4 $"}, {1, true, "2 3 4 $ 5 6 7 1 $"}, {6, true, "6 7 1 $"}, {-1, true, ""},
        {40, false, ""},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Expected);
        EXPECT_EQ(Model().LyricVersePreview_GetABCText_FromBasicIndex(C.From, C.bTwoLines).toStdString(),
                  C.Expected);
    }
}

TEST_F(LyricPlacementTest, PreviewTextFromTheNoteStartingTheBeat) {
    Load(QStringLiteral(".Voice\r6/8 1_ 2_ 3_ 4_ 5_ 6_ $\r"));
    struct TCase {
        int32_t At;
        const char *Expected;
        int32_t Offset, Eighths;
    } const Cases[] = {
        // The third eighth of the first dotted-quarter beat: the beat starts two notes back.
        {3, "1_ 2_ 3_ 4_ 5_ 6_ $", 2, 0},
        {5, "4_ 5_ 6_ $", 1, 3},
    };
    TrecVek4Meter M68;
    M68.Initialize(6, 8);
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Expected);
        TrecVek4HorzLocation At;
        At.InitializeToAbsLocate_BasicIndex(C.At);
        int32_t Offset = -7, Eighths = -7;
        TrecVek4Meter Meter;
        EXPECT_EQ(Model()
                      .LyricVersePreview_GetABCText_FromHorzLocation(At, false, Offset, Meter, Eighths)
                      .toStdString(),
                  C.Expected);
        EXPECT_EQ(Offset, C.Offset);
        EXPECT_EQ(Eighths, C.Eighths);
        EXPECT_EQ(Meter, M68);
    }
    // A location no symbol answers: nothing, and the neutral outputs.
    TrecVek4HorzLocation Past;
    Past.InitializeToAbsLocate_BasicIndex(40);
    int32_t Offset = -7, Eighths = -7;
    TrecVek4Meter Meter;
    EXPECT_TRUE(
        Model().LyricVersePreview_GetABCText_FromHorzLocation(Past, true, Offset, Meter, Eighths).isEmpty());
    EXPECT_EQ(Offset, 0);
    EXPECT_EQ(Eighths, 0);
    TrecVek4Meter Default;
    Default.SetToDefault();
    EXPECT_EQ(Meter, Default);
}
