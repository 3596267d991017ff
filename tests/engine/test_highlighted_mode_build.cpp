// The colourful display mode applied by a rebuild: a line that is a system of one part is the main
// melody, coloured by kind, its lyrics by verse; the parts of a larger system take the colour of their
// part.

#include "EngineQueryTest.h"

#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include <gtest/gtest.h>

namespace {

class HighlightedModeBuildTest : public EngineQueryTest {
protected:
    void TearDown() override { References().bHighlightedMode = bWas; }
    std::unique_ptr<TBuiltScore> BuildInMode(const char *AFixture) {
        References().bHighlightedMode = true;
        auto s = Build(AFixture);
        References().bHighlightedMode = bWas;
        return s;
    }
    const bool bWas = References().bHighlightedMode;
};

TEST_F(HighlightedModeBuildTest, ARebuildColoursOnePartLinesAsTheMainMelody) {
    const TrecVek4ApplicationOptions_Page_Color &C = ApplicationOptions().Page.Color;
    ASSERT_TRUE(C.HighlightedMode_GetXiFen_Lyric());
    ASSERT_NE(C.HighlightedMode_GetColor_Lyric(0), C.HighlightedMode_GetColor_Lyric(1));
    // Notes 0-3, barline 4, notes 5-8; verse 1 on attach 0-3, verse 2 on attach 4-5.
    const auto Plain = Build("lyrics_place.vekabc");
    const auto s = BuildInMode("lyrics_place.vekabc");
    const TVek4SimpleBuffer &M = *s->Model;
    ASSERT_TRUE(M.System_IsSinglePart(M.GetSystemLineIndexFromLineIndex(0))) << "a system of one part";
    ASSERT_NE(Plain->Model->Basic_GetSymbol(0)->GetColor(), C.HighlightedMode_GetColor_Melody());
    ASSERT_NE(Plain->Model->Attach_GetSymbol(0)->GetColor(), C.HighlightedMode_GetColor_Lyric(0));

    struct Row {
        bool bAttach;
        int32_t Index;
        TGPColor Color;
    };
    const Row Rows[] = {
        {false, 0, C.HighlightedMode_GetColor_Melody()}, {false, 4, C.HighlightedMode_GetColor_Barline()},
        {false, 8, C.HighlightedMode_GetColor_Melody()}, {true, 0, C.HighlightedMode_GetColor_Lyric(0)},
        {true, 4, C.HighlightedMode_GetColor_Lyric(1)},
    };
    for (const Row &R : Rows) {
        const TVek4Symbol *S = R.bAttach ? M.Attach_GetSymbol(R.Index) : M.Basic_GetSymbol(R.Index);
        ASSERT_NE(S, nullptr) << R.bAttach << " " << R.Index;
        EXPECT_EQ(S->GetColor(), R.Color) << (R.bAttach ? "attach " : "basic ") << R.Index;
    }
}

TEST_F(HighlightedModeBuildTest, ARebuildColoursThePageSymbolsAndKeepsAnOwnColour) {
    const TrecVek4ApplicationOptions_Page_Color &C = ApplicationOptions().Page.Color;
    // An attached text with its own colour, a memo and a title block.
    const auto s = BuildInMode("attachments_page.vekabc");
    const TVek4SimpleBuffer &M = *s->Model;
    EXPECT_EQ(M.Basic_GetSymbol(5)->GetColor(), C.HighlightedMode_GetColor_Melody());
    int32_t OwnColoured = 0;
    for (int32_t a = 0; a < M.Attach_GetCount(); ++a) {
        const TVek4Symbol *A = M.Attach_GetSymbol(a);
        if (!A->IsAttachText() || A->IsAutoColor()) continue;
        ++OwnColoured;
        EXPECT_EQ(A->GetColor(), TGPColor(0xFF0000FF)) << "attach " << a;
    }
    EXPECT_EQ(OwnColoured, 1);
    ASSERT_EQ(M.PageBuffer_GetCount(), 2);
    EXPECT_EQ(M.PageBuffer_GetSymbol(0)->GetColor(), C.HighlightedMode_GetColor(setText));
}

} // namespace
