// Building page models from score texts: what a build leaves in the model, the order in which the
// document options and the title step meet, and the rhythm-pattern table that outlives every model.

#include "../foundation/GuiAppForTests.h"
#include "../scoretext/DocOptionsGuard.h"
#include "PageModelFixtures.h"

#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.MusicFont.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class PageModelTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(EnsureGuiApplication()); }
    TDocOptionsGuard Options;
};

} // namespace

TEST_F(PageModelTest, EmptyVoiceMakesNoSongsButOnePage) {
    const QString text = EngineFixtureText("empty_voice.vekabc");
    ASSERT_FALSE(text.isEmpty());
    TBuiltScore s(text);
    EXPECT_TRUE(s.Model->IsEmpty_Basic());
    EXPECT_EQ(s.Model->SectionInfo_GetCount(), 0);
    EXPECT_EQ(s.Model->Measure_GetCount(), 0);
    EXPECT_EQ(s.Model->Paragraph_GetCount(), 0);
    EXPECT_TRUE(s.Model->AccompMarkerRangeArray.empty());
    EXPECT_EQ(s.Model->GetPagesCount(), 1);
    EXPECT_EQ(s.Model->BasicBufferIndexOfPlayingNote, -1);
}

TEST_F(PageModelTest, TitleStepSeesTheDocumentsOptions) {
    const QString text = EngineFixtureText("options_before_title.vekabc");
    ASSERT_FALSE(text.isEmpty());
    // Left over from another document: the build must start again from the defaults.
    DocOptions().TitleBlock_HeightForLayout = 50;
    TBuiltScore s(text);
    EXPECT_FLOAT_EQ(DocOptions().Param_Paper.MarginTop, 30);
    EXPECT_TRUE(s.Model->IsEmpty_Title());
    EXPECT_FLOAT_EQ(s.Model->FirstLineTop_Min, 30);
}

TEST_F(PageModelTest, OptionsHandlerRunsOnceBetweenTheOptionsAndTheTitle) {
    int calls = 0;
    TBuiltScore s(EngineFixtureText("options_before_title.vekabc"), [&](TVek4SimpleBuffer &) {
        ++calls;
        // The handler sees the document's own options and may change them before the title step.
        EXPECT_FLOAT_EQ(DocOptions().Param_Paper.MarginTop, 30);
        DocOptions().TitleBlock_HeightForLayout = 15;
    });
    EXPECT_EQ(calls, 1);
    // A fixed title height reserves its room and the title gap even without a title block.
    const float gap = DigitCoefToHeight(DocOptions().Param_VertSpacing.GapCoef_TitleBlock_Score);
    EXPECT_FLOAT_EQ(s.Model->FirstLineTop_Min, 30 + 15 + gap);
}

TEST_F(PageModelTest, BuildingTwiceGivesTheSameModel) {
    const QString text = EngineFixtureText("options_before_title.vekabc");
    TBuiltScore a(text);
    TBuiltScore b(text);
    EXPECT_EQ(a.Model->FirstLineTop_Min, b.Model->FirstLineTop_Min);
    EXPECT_EQ(a.Model->bWithTitleBlock, b.Model->bWithTitleBlock);
    EXPECT_EQ(a.Model->SectionInfo_GetCount(), b.Model->SectionInfo_GetCount());
    EXPECT_EQ(a.Model->Measure_GetCount(), b.Model->Measure_GetCount());
    EXPECT_EQ(a.Model->GetPagesCount(), b.Model->GetPagesCount());
}

TEST_F(PageModelTest, RhythmPatternTableIsNeverAbsent) {
    const QString text = EngineFixtureText("empty_voice.vekabc");
    const TVek4DVGroupItems *before = &DVGroupTable();
    const TVek4DVGroupItems *first = nullptr;
    {
        TBuiltScore a(text);
        first = &DVGroupTable();
        EXPECT_NE(first, before);
        {
            // The editor frees the old model first, but a second one alive at once must not break it.
            TBuiltScore b(text);
            EXPECT_NE(&DVGroupTable(), first);
        }
        EXPECT_EQ(&DVGroupTable(), first);
    }
    // Between two models the built-in table answers.
    EXPECT_EQ(&DVGroupTable(), before);
    EXPECT_GT(DVGroupTable().GetItemsCount_All(), 0);

    // A build that fails leaves the table it found.
    auto failing = [](TVek4SimpleBuffer &) { throw std::runtime_error("options dialog failed"); };
    EXPECT_THROW(TBuiltScore(text, failing), std::runtime_error);
    EXPECT_EQ(&DVGroupTable(), before);
}
