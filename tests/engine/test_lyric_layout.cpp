// Lyric placement and underline connections on the page: the room syllables get between their notes,
// the lyric rows below each line (compound verses that split or join on a line centred among the verse
// lines), the notes whose underlines join and their rectangles, the joined extension lines of
// syllables, and the outlines syllables share within a build (equal to their own).

#include "EngineQueryTest.h"
#include "PageModelFixtures.h"

#include "Vek4.ABC.SectionLyrics.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Symbol.Lyric.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class LyricLayoutTest : public EngineQueryTest {
protected:
    // A score of one voice and its verses, one per line.
    std::unique_ptr<TBuiltScore> BuildWords(const QString &AVoice, const QStringList &AVerses) {
        return std::make_unique<TBuiltScore>(QStringLiteral(".Voice\r") + AVoice +
                                             QStringLiteral("\r.Words\r") + AVerses.join(QLatin1Char('\r')) +
                                             QStringLiteral("\r"));
    }
    static float Spacing() { return DocOptions().GetLyricTextLineTotalSpacing(); }
    static float LyricY(const TVek4SimpleBuffer &M, int32_t a) {
        return float(M.Attach_GetSymbol(a)->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx.y());
    }
    // The lyric of that verse on the note; -1 when none.
    static int32_t LyricOn(const TVek4SimpleBuffer &M, int32_t AVerse, int32_t ANote) {
        return M.Lyric_Find(AVerse, ANote);
    }
    // Runs of joined notes over the whole line as "first-last ...", after drawing's update.
    static std::string Runs(TVek4SimpleBuffer &M, int32_t ALine = 0) {
        const TKtRange R = M.Line_GetBasicIndexRange(ALine);
        M._UnderlineConnect_Update(R);
        std::string s;
        for (const TKtRange &Run : M._UnderlineConnect_GetInfoArray_Notes(R))
            s += std::to_string(Run.StartIndex) + "-" + std::to_string(Run.GetEndIndex()) + " ";
        return s;
    }
};

// ---------------------------------------------------------------------------------------------------
// Room for lyrics

TEST_F(LyricLayoutTest, ShortageBetweenSyllablesGoesBeforeTheSecondUnlessLocked) {
    struct Case {
        const char *Name;
        const char *Voice;
        const char *Verse;
        float Overlap; // how far the first syllable reaches past the second one's left edge, mm
        float Added;   // advance width the symbol before the second syllable gains, mm
        bool bShort;   // whether the pair lacks room, locked or not
    } const Cases[] = {
        {"apart", "1 2 3 |", "W1: 啊 啊", -2.0f, 0.0f, false},
        {"overlapping", "1 2 3 |", "W1: 啊 啊", 2.0f, 3.0f, true},
        {"locked", "1{C:2} 2 3 |", "W1: 啊 啊", 2.0f, 0.0f, true},
        // The Chinese gap is 1 mm, the English one 2 mm: an English second syllable takes the larger.
        {"english", "1 2 3 |", "W1: 啊 row", 2.0f, 4.0f, true},
        // Room for the Chinese gap but not for the English one: only an English syllable is short.
        {"between gaps", "1 2 3 |", "W1: 啊 啊", -1.5f, 0.0f, false},
        {"between gaps, english second", "1 2 3 |", "W1: 啊 row", -1.5f, 0.5f, true},
        {"between gaps, english first", "1 2 3 |", "W1: row 啊", -1.5f, 0.5f, true},
    };
    for (const Case &c : Cases) {
        SCOPED_TRACE(c.Name);
        auto s = BuildWords(QString::fromUtf8(c.Voice), {QString::fromUtf8(c.Verse)});
        TVek4SimpleBuffer &M = *s->Model;
        // The build refills the options from the document; the room rule reads them when it runs.
        DocOptions().Param_Lyric.GapBetweenLyrics = 1.0f;
        DocOptions().Param_Lyric.GapBetweenEnglishLyrics = 2.0f;
        ASSERT_TRUE(M.Basic_GetSymbol(0)->WithLyric() && M.Basic_GetSymbol(1)->WithLyric());
        // Spacing as before the room pass, with syllable boxes of known extent.
        M.AutoSetAWCoef();
        TVek4Symbol *First = M.Basic_GetSymbol(0);
        TVek4Symbol *Second = M.Basic_GetSymbol(1);
        const float AW = First->GetAW();
        const float AW2 = Second->GetAW();
        Second->CalcInfo.AttachmentsInfo_Write().Lyrics.Bounds.Layout = TGPRectF(-1, 3, 2, 4);
        First->CalcInfo.AttachmentsInfo_Write().Lyrics.Bounds.Layout = TGPRectF(-1, 3, AW + c.Overlap, 4);

        int32_t Next = -1;
        float Delta = 0;
        const bool bShort = M._Lyric_CheckOcupy(0, Next, Delta);
        EXPECT_EQ(Next, 1);
        EXPECT_EQ(bShort, c.bShort);
        EXPECT_EQ(M.Lyric_CheckAllOcupy(), c.Added > 0);
        EXPECT_NEAR(First->GetAW() - AW, c.Added, 1e-4);
        EXPECT_FLOAT_EQ(Second->GetAW(), AW2) << "the second symbol keeps its width";
    }
}

TEST_F(LyricLayoutTest, TheRoomPassWalksOnFromTheLastSyllableFound) {
    auto s = BuildWords(QStringLiteral("1 2 3 4 |"), {QStringLiteral("W1: 啊 啊 啊")});
    const TVek4SimpleBuffer &M = *s->Model;
    int32_t Next = -1;
    float Delta = 0;
    M._Lyric_CheckOcupy(1, Next, Delta);
    EXPECT_EQ(Next, 2);
    M._Lyric_CheckOcupy(2, Next, Delta);
    EXPECT_EQ(Next, -1) << "the last syllable has none after it";
    EXPECT_FALSE(M._Lyric_CheckOcupy(3, Next, Delta)) << "no syllable on the note";
    EXPECT_EQ(Next, -1);
    EXPECT_EQ(M.Lyric_FindBasicIndexWithLyric(TKtRange::Create2(1, 4), true), 2);
    EXPECT_EQ(M.Lyric_FindBasicIndexWithLyric(3, true), 2);
    EXPECT_EQ(M.Lyric_FindBasicIndexWithLyric(3, false), -1);
    EXPECT_EQ(M.Lyric_FindBasicIndexWithLyric(99, false), -1);
}

// ---------------------------------------------------------------------------------------------------
// Lyric rows

TEST_F(LyricLayoutTest, WithoutVerseChangesEveryLyricMovesByTheFirstLyricOffset) {
    auto s = Build("lyrics_place.vekabc");
    TVek4SimpleBuffer &M = *s->Model;
    ASSERT_EQ(M.Line_GetCount(), 1);
    const TrecVek4LineInfoItem &Line = M.LineInfoArray[0];
    EXPECT_GT(Line.VertOffset_FirstLyricLine, Line.VertOffset_BasicSymbol_Bottom);
    EXPECT_EQ(Line.LyricVerseBufferIndex_RelocatedCompoundVerse_CompoundToSplit, -1);
    EXPECT_EQ(Line.LyricVerseBufferIndex_RelocatedCompoundVerse_SplitToCompound, -1);
    auto Expect = [&] {
        for (int32_t a = 0; a < M.Attach_GetCount(); ++a) {
            const int32_t Verse = M.Lyric_GetVerseBufferIndexFromAttachIndex(a);
            ASSERT_GE(Verse, 0);
            EXPECT_NEAR(LyricY(M, a), Line.VertOffset_FirstLyricLine + float(Verse) * Spacing(), 1e-4) << a;
        }
    };
    Expect();
    // Placing again starts from the verse lines: nothing moves further down.
    M.AdjustLyricsVertPos();
    Expect();
}

TEST_F(LyricLayoutTest, ACompoundVerseSplittingWithinALineStandsCentredAmongFourVerseLines) {
    auto s = BuildWords(QStringLiteral("1 2 3 4 | 5 6 7 1 |"),
                        {QStringLiteral("W1-4@1,1: a b c d"), QStringLiteral("W1@2,1: e f"),
                         QStringLiteral("W2@2,1: g h"), QStringLiteral("W3@2,1: i j"),
                         QStringLiteral("W4@2,1: k l")});
    const TVek4SimpleBuffer &M = *s->Model;
    ASSERT_EQ(M.Line_GetCount(), 1);
    const TrecVek4LineInfoItem &Line = M.LineInfoArray[0];
    int32_t Verse = -1;
    EXPECT_EQ(M.Lyric_FindBasicIndexPosForVerseSplit(0, Verse), 5);
    EXPECT_EQ(Verse, 0);
    EXPECT_EQ(Line.LyricVerseBufferIndex_RelocatedCompoundVerse_CompoundToSplit, 0);
    EXPECT_EQ(Line.LyricVerseBufferIndex_RelocatedCompoundVerse_SplitToCompound, -1);
    float Relocated = 0;
    ASSERT_TRUE(M.Lyric_GetCompoundVerseRelocate_Line_CompoundToSplit(0, Relocated));
    EXPECT_NEAR(Relocated, Line.VertOffset_FirstLyricLine + 1.5f * Spacing(), 1e-4);
    EXPECT_FALSE(M.Lyric_GetCompoundVerseRelocate_Line_SplitToCompound(0, Relocated));
    EXPECT_FALSE(M.Lyric_GetCompoundVerseRelocate_Line_CompoundToSplit(7, Relocated));
    for (int32_t n = 0; n < 4; ++n)
        EXPECT_NEAR(LyricY(M, LyricOn(M, 0, n)), Line.VertOffset_FirstLyricLine + 1.5f * Spacing(), 1e-4)
            << n;
    for (int32_t v = 1; v <= 4; ++v)
        EXPECT_NEAR(LyricY(M, LyricOn(M, v, 5)), Line.VertOffset_FirstLyricLine + float(v - 1) * Spacing(),
                    1e-4)
            << v;
}

TEST_F(LyricLayoutTest, SeparateVersesJoiningIntoACompoundVerseOnALine) {
    auto s = Build("lyric_rows.vekabc");
    const TVek4SimpleBuffer &M = *s->Model;
    ASSERT_EQ(M.Line_GetCount(), 1);
    const TrecVek4LineInfoItem &Line = M.LineInfoArray[0];
    EXPECT_EQ(Line.LyricVerseBufferIndex_RelocatedCompoundVerse_CompoundToSplit, 0);
    EXPECT_EQ(Line.LyricVerseBufferIndex_RelocatedCompoundVerse_SplitToCompound, 4);
    int32_t Verse = -1;
    const int32_t d = M.Lyric_FindBasicIndexPosForVerseCompound(0, Verse);
    EXPECT_EQ(Verse, 4);
    EXPECT_EQ(d, M.Lyric_GetBasicIndexOfVerseStart(4));
    // Three verse lines: both compound verses stand on the middle one.
    const float Middle = Line.VertOffset_FirstLyricLine + Spacing();
    for (int32_t v : {0, 4}) {
        const TKtRange A = M.Lyric_GetAttachIndexRangeFromVerseBufferIndex(v);
        ASSERT_TRUE(A.IsNonEmpty());
        for (int32_t a = A.StartIndex; a <= A.GetEndIndex(); ++a)
            EXPECT_NEAR(LyricY(M, a), Middle, 1e-4) << a;
    }
}

TEST_F(LyricLayoutTest, ANoteWithSeveralLyricsInASpanKeepsItsRowsBelowTheLine) {
    // Verse 2 puts a second syllable on note 1, inside the span where the compound verse is sung.
    auto s = BuildWords(QStringLiteral("1 2 3 4 | 5 6 7 1 |"),
                        {QStringLiteral("W1-2@1,1: a b c d"), QStringLiteral("W1@2,1: e f"),
                         QStringLiteral("W2@2,1: g h"), QStringLiteral("W2@1,2: z")});
    const TVek4SimpleBuffer &M = *s->Model;
    const TrecVek4LineInfoItem &Line = M.LineInfoArray[0];
    ASSERT_EQ(Line.LyricVerseBufferIndex_RelocatedCompoundVerse_CompoundToSplit, 0);
    ASSERT_EQ(M.Basic_GetSymbol(1)->CalcInfo.AttachmentsInfo().Lyrics.AttachIndexArray.size(), 2u);
    EXPECT_NEAR(LyricY(M, LyricOn(M, 0, 1)), Line.VertOffset_FirstLyricLine, 1e-4);
    EXPECT_NEAR(LyricY(M, LyricOn(M, 3, 1)), Line.VertOffset_FirstLyricLine + Spacing(), 1e-4);
    // The lone compound syllables stand between the two verse lines.
    EXPECT_NEAR(LyricY(M, LyricOn(M, 0, 0)), Line.VertOffset_FirstLyricLine + 0.5f * Spacing(), 1e-4);
    for (int32_t a = 0; a < M.Attach_GetCount(); ++a) {
        TVek4Symbol *L = M.Attach_GetSymbol(a);
        if (!L->IsLyric()) continue;
        EXPECT_GT(L->BlackBoxWithPos().top(), Line.BaselineY + Line.VertOffset_BasicSymbol_Bottom) << a;
    }
}

TEST_F(LyricLayoutTest, OnLowNotesSyllablesClearDotsAndUnderlinesAndEnglishWordsKeepTheirGap) {
    auto s = Build("lyrics_low_notes.vekabc");
    TVek4SimpleBuffer &M = *s->Model;
    ASSERT_EQ(M.Line_GetCount(), 1);
    const TKtRange R = M.Line_GetBasicIndexRange(0);
    M._UnderlineConnect_Update(R);
    const std::vector<TGPRectF> Underlines = M._UnderlineConnect_GetRectArray_Notes(R);
    ASSERT_FALSE(Underlines.empty());
    int32_t Lyrics = 0;
    for (int32_t a = 0; a < M.Attach_GetCount(); ++a) {
        TVek4Symbol *L = M.Attach_GetSymbol(a);
        if (!L->IsLyric()) continue;
        ++Lyrics;
        const TGPRectF Box = L->BlackBoxWithPos();
        for (int32_t i = R.StartIndex; i <= R.GetEndIndex(); ++i)
            EXPECT_FALSE(Box.intersects(M.Basic_GetSymbol(i)->BlackBoxWithPos())) << a << " on " << i;
        for (const TGPRectF &U : Underlines)
            EXPECT_FALSE(Box.intersects(U)) << a;
    }
    EXPECT_EQ(Lyrics, 13);
    // "row" and "your" on the neighbouring eighths 4 and 5.
    const TVek4Symbol *Row = M.Basic_GetSymbol(4), *Your = M.Basic_GetSymbol(5);
    const double Gap = (Your->GetPos().x() + Your->GetLyricBounds().left()) -
                       (Row->GetPos().x() + Row->GetLyricBounds().right());
    EXPECT_GE(Gap, DocOptions().Param_Lyric.GapBetweenEnglishLyrics - 0.02);
}

TEST_F(LyricLayoutTest, BadInputBuildsAndLeavesNoLyricAcrossTheNotes) {
    const QString Text = EngineFixtureText("lyrics_bad_input.vekabc");
    auto s = Build("lyrics_bad_input.vekabc");
    const TVek4SimpleBuffer &M = *s->Model;
    EXPECT_EQ(M.GetABCBuffer().GetABCText(), Text);
    // Verse 1 stops at the last note (eight syllables), verse 2 at its empty syllable, verse 3 places none.
    EXPECT_EQ(M.Lyric_GetAttachIndexRangeFromVerseBufferIndex(0).Length, 8);
    EXPECT_EQ(M.Lyric_GetAttachIndexRangeFromVerseBufferIndex(1).Length, 1);
    EXPECT_TRUE(M.Lyric_GetAttachIndexRangeFromVerseBufferIndex(2).IsInvalidOrEmpty());
    ASSERT_TRUE(M.Basic_GetSymbol(1)->Hided());
    EXPECT_TRUE(M.Basic_GetSymbol(1)->WithLyric());
    for (int32_t a = 0; a < M.Attach_GetCount(); ++a) {
        TVek4Symbol *L = M.Attach_GetSymbol(a);
        if (!L->IsLyric()) continue;
        const TrecVek4LineInfoItem &Line = M.LineInfoArray[size_t(M.GetLineIndexFromAttachIndex(a))];
        EXPECT_GT(L->BlackBoxWithPos().top(), Line.BaselineY + Line.VertOffset_BasicSymbol_Bottom) << a;
    }
}

// ---------------------------------------------------------------------------------------------------
// Underlines joined across notes

TEST_F(LyricLayoutTest, WhichNotesJoinTheirUnderlines) {
    struct Case {
        const char *Name;
        const char *Voice;
        bool bMarkerBreaks;
        const char *Runs;
    } const Cases[] = {
        {"two eighths within a beat", "1_ 2_ 3 4 |", false, "0-1 "},
        // The eighth 2_ ends the second beat.
        {"an eighth ending a beat", "1. 2_ 3_ 4_ 5 |", false, "1-1 2-3 "},
        {"... joined when it always connects", "1. 2_{C:0,All,Connect} 3_ 4_ 5 |", false, "1-3 "},
        {"never connected", "1_{C:0,All,Unconnect} 2_ 3 4 |", false, "0-0 1-1 "},
        {"a marker between two eighths", "1_ ( 2_ 3 4 ) 5 |", false, "0-2 "},
        {"a marker that breaks underlines", "1_ ( 2_ 3 4 ) 5 |", true, "0-0 2-2 "},
        {"hidden underlines", "1_ 2_{C:0,Other} 3 4 |", false, "0-0 "},
        {"a marker before a hidden eighth", "1 ( 2_{C:0,Other} 3_ 4 ) |", false, "3-3 "},
    };
    for (const Case &c : Cases) {
        SCOPED_TRACE(c.Name);
        auto s = BuildText(QString::fromUtf8(c.Voice));
        DocOptions().Param_Accomp.bAccompMarkerBreakUnderline = c.bMarkerBreaks;
        EXPECT_EQ(Runs(*s->Model), c.Runs);
    }
}

TEST_F(LyricLayoutTest, UnderlineRectanglesAndExtensionLines) {
    // A sixteenth, an eighth and a sixteenth: one eighth line over all three, two sixteenth pieces.
    auto s =
        BuildWords(QStringLiteral("1__ 2_ 3__ 4 5 6 |"), {QStringLiteral("W1@1,1: {a_} {b_} {c_} {d_}")});
    TVek4SimpleBuffer &M = *s->Model;
    const TKtRange R = M.Line_GetBasicIndexRange(0);
    M._UnderlineConnect_Update(R);
    const std::vector<TGPRectF> Notes = M._UnderlineConnect_GetRectArray_Notes(R);
    ASSERT_EQ(Notes.size(), 3u);
    auto X = [&](int32_t i) { return M.Basic_GetSymbol(i)->GetPos().x(); };
    EXPECT_LT(Notes[0].left(), X(0));
    EXPECT_GT(Notes[0].right(), X(2));
    EXPECT_GT(Notes[1].top(), Notes[0].top()) << "the sixteenth lines lie below the eighth line";
    EXPECT_LT(Notes[1].right(), X(1));
    EXPECT_GT(Notes[2].left(), X(1));

    // The syllables on the three notes of the first beat share one extension line; the group ends at
    // the full beat, so the fourth syllable has a line of its own.
    const std::vector<TGPRectF> Lines = M._UnderlineConnect_GetRectArray_Lyrics(R);
    ASSERT_EQ(Lines.size(), 2u);
    const TVek4Symbol *A = M.Attach_GetSymbol(LyricOn(M, 0, 0));
    EXPECT_LT(Lines[0].left(), X(0));
    EXPECT_GT(Lines[0].right(), X(2));
    EXPECT_LT(Lines[0].right(), X(3));
    EXPECT_GT(Lines[0].top(), A->GetPos().y());
    EXPECT_GE(Lines[1].left(), Lines[0].right() - 0.02);
    // Nothing for a range without the syllables.
    EXPECT_TRUE(M._UnderlineConnect_GetRectArray_Lyrics(TKtRange::Create(4, 2)).empty());
}

TEST_F(LyricLayoutTest, DrawingJoinsUnderlinesAcrossNotesAndSyllables) {
    auto s = BuildWords(QStringLiteral("1_ 2_ 3 4 |"), {QStringLiteral("W1@1,1: {a_} {b_} c d")});
    TVek4SimpleBuffer &M = *s->Model;
    const TKtRange R = M.Line_GetBasicIndexRange(0);
    M._UnderlineConnect_Update(R);
    const std::vector<TGPRectF> Notes = M._UnderlineConnect_GetRectArray_Notes(R);
    const std::vector<TGPRectF> Lines = M._UnderlineConnect_GetRectArray_Lyrics(R);
    ASSERT_EQ(Notes.size(), 1u);
    ASSERT_EQ(Lines.size(), 1u);
    const float ppm = 10;
    const QImage Page = M.Draw_PageToImage(0, ppm);
    // Ink in the middle of each joined line, halfway between the two notes where no symbol draws.
    const float MidX = float(M.Basic_GetSymbol(0)->GetPos().x() + M.Basic_GetSymbol(1)->GetPos().x()) / 2;
    for (const TGPRectF &U : {Notes[0], Lines[0]}) {
        const QPoint At(int(MidX * ppm), int(U.center().y() * ppm));
        ASSERT_TRUE(Page.valid(At));
        EXPECT_LT(qGray(Page.pixel(At)), 100) << U.top();
    }
}

// ---------------------------------------------------------------------------------------------------
// Outlines shared within a build

// A build lets syllables that read alike share one outline. Every syllable of every fixture (and of the
// practice song) has exactly the outline and boxes it gets when it is outlined on its own.
TEST_F(EngineQueryTest, SyllablesSharingAnOutlineInABuildEqualThoseOutlinedAlone) {
    // Beside them: numbered verses whose first syllables are written again later without the number, a
    // centred part in brackets, an opening mark and English words.
    auto Texts = AllFixtureTexts();
    Texts.emplace_back(QStringLiteral("numbered verses"),
                       QStringLiteral(".Voice\r1 2 3 1 | 1 2 3 1 | 5 5 6 6 | 5 - - - |]\r.Words\r"
                                      "W1(True)@1,1:啊 啊 {[啊]了} 《啊 {啊[了]} 啊 啊 啊\r"
                                      "W2(True)@1,1:la la- la la la la la la\r"));
    int32_t Syllables = 0;
    for (const auto &[File, Text] : Texts) {
        SCOPED_TRACE(File.toStdString());
        ASSERT_FALSE(Text.isEmpty());
        const TBuiltScore Score(Text);
        const TVek4SimpleBuffer &Model = *Score.Model;
        for (int32_t a = 0; a < Model.Attach_GetCount(); ++a) {
            auto *Built = dynamic_cast<TVek4SymbolLyric *>(Model.Attach_GetSymbol(a));
            if (!Built) continue;
            SCOPED_TRACE(a);
            TVek4SymbolLyric Alone(Built->SymbolRec);
            Alone.Update(false);
            ExpectSameShapes(*Built, Alone);
            ++Syllables;
        }
    }
    // The fixtures repeat syllables, so that outlines are shared.
    EXPECT_GT(Syllables, 100);
}

} // namespace
