// The build steps of the title, words, attachments and page sections: what each leaves in the page
// model and what it writes back into the parsed text.

#include "../foundation/GuiAppForTests.h"
#include "../scoretext/DocOptionsGuard.h"
#include "PageModelFixtures.h"

#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.MusicFont.h"
#include "Vek4.TitleBlock.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class BuildSectionsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(EnsureGuiApplication());
        if (!MusicFont()) MusicFont_Create();
    }
    void SetUp() override {
        g.SetPageUnit(UnitMillimeter);
        scope = std::make_unique<TVek4DestGraphicsScope>(&g);
    }
    TDocOptionsGuard Options;
    TKtGraphics g;
    std::unique_ptr<TVek4DestGraphicsScope> scope;
};

QString FixtureText(const char *Folder, const char *Name) {
    QString text;
    int32_t version = 0;
    const QString path = QStringLiteral(VEKARN_FIXTURES "/") + QString::fromLatin1(Folder) + '/' +
                         QString::fromLatin1(Name);
    return ABC_Document_LoadFromFile(path, text, version) == dlrOK ? text : QString();
}

} // namespace

TEST_F(BuildSectionsTest, TitleBlockIsLaidOutAndPushesTheFirstLineDown) {
    const QString text = FixtureText("symbols", "title_block.vekabc");
    ASSERT_FALSE(text.isEmpty());
    TBuiltScore s(text);
    const TVek4SimpleBuffer &M = *s.Model;
    ASSERT_TRUE(M.bWithTitleBlock);
    EXPECT_FALSE(M.IsEmpty_Title());
    const TrecVek4DocOptions &O = DocOptions();
    EXPECT_NEAR(M.TitleBlockBounds.top(), O.Param_Paper.MarginTop, 1e-3);
    EXPECT_GT(M.TitleBlockBounds.bottom(), O.Param_Paper.MarginTop + 20) << "reaches the tempo below 20 mm";
    const float gap = DigitCoefToHeight(O.Param_VertSpacing.GapCoef_TitleBlock_Score);
    EXPECT_NEAR(M.FirstLineTop_Min, M.TitleBlockBounds.bottom() + gap, 1e-3);

    // One rectangle per title item in item order; the title is centred on the page.
    ASSERT_EQ(M.TitleItemsBoundsArray.size(), size_t(SectionTitle_TextItemCount));
    const TGPRectF Title = M.TitleItemsBoundsArray[tbitTitle];
    EXPECT_NEAR(Title.center().x(), 105, 0.5);
    EXPECT_TRUE(M.TitleItemsBoundsArray[tbitIntro].isEmpty());
    // Outlines exist to be drawn, grouped by title line.
    ASSERT_FALSE(M.TitleBlockPathes.empty());
    size_t n = 0;
    for (const auto &Group : M.TitleBlockPathes) n += Group.size();
    EXPECT_GT(n, 0u);
    ASSERT_GT(M.TitleBlockPathes.size(), size_t(1));
    EXPECT_FALSE(M.TitleBlockPathes[1].empty()) << "the title's own line";

    // The first line stands below the block.
    ASSERT_FALSE(M.LineInfoArray.empty());
    EXPECT_GE(M.LineInfoArray[0].GetBoundsTop(), M.FirstLineTop_Min - 1e-3);
}

TEST_F(BuildSectionsTest, AttachmentsHangOnTheirNotesAndPageItemsStandOnTheirPages) {
    TBuiltScore s(EngineFixtureText("attachments_page.vekabc"));
    const TVek4SimpleBuffer &M = *s.Model;
    ASSERT_EQ(M.Basic_GetCount(), 10);
    // The item naming no measure makes nothing; the others keep their text order.
    ASSERT_EQ(M.Attach_GetCount(), 2);
    struct Case {
        int32_t Attach;
        TVek4SymbolType Type;
        int32_t On;
        int32_t Item;
        float OffsetCoefY;
    };
    for (const Case &c : {Case{0, sbstAttachText, 5, 0, -2.5f}, Case{1, sbstAttachFangZi, 0, 2, -2.89f}}) {
        const TVek4Symbol *A = M.Attach_GetSymbol(c.Attach);
        ASSERT_NE(A, nullptr) << c.Attach;
        EXPECT_EQ(A->SymbolType(), c.Type) << c.Attach;
        EXPECT_EQ(A->CalcInfo.SymbolBufferIndex, (TrecVek4SymbolBufferIndex{sbtAttach, c.Attach}));
        EXPECT_EQ(A->CalcInfo.SymbolABCTextInfo.aType, spwabtSectionAttachments);
        EXPECT_EQ(A->CalcInfo.SymbolABCTextInfo.SectionAttachments_BufferIndex(), c.Item);
        EXPECT_EQ(A->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex, c.On);
        EXPECT_EQ(A->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex2, -1);
        EXPECT_NEAR(A->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx.y(), DigitCoefToHeight(c.OffsetCoefY), 1e-4);
        EXPECT_EQ(M.GetAttachIndexArray(c.On), std::vector<int32_t>{c.Attach});
    }

    ASSERT_EQ(M.PageBuffer_GetCount(), 2);
    EXPECT_EQ(M.PageBuffer_GetSymbolType(0), sbstMemo);
    EXPECT_EQ(M.PageBuffer_GetSymbolType(1), sbstTitleBlock);
    EXPECT_EQ(M.PageBuffer_GetSymbol(0)->GetPos(), TGPPointF(20, 30));
    EXPECT_EQ(M.PageBuffer_GetSymbol(1)->GetPos(), TGPPointF(0, 10));
    for (int32_t i = 0; i < 2; ++i) {
        const TVek4Symbol *P = M.PageBuffer_GetSymbol(i);
        EXPECT_EQ(P->CalcInfo.SymbolBufferIndex, (TrecVek4SymbolBufferIndex{sbtPage, i}));
        EXPECT_EQ(P->CalcInfo.SymbolABCTextInfo.aType, spwabtSectionPage);
        EXPECT_EQ(P->CalcInfo.SymbolABCTextInfo.SectionPage_BufferIndex(), i);
    }
}
