// A temporary voice of the ".Attachments" section on the page: the page model hangs it on its note as a
// symbol that builds and draws its own melody.

#include "EngineQueryTest.h"

#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Symbol.AttachBranch.h"

namespace {
class TemporaryVoicePageTest : public EngineQueryTest {};
} // namespace

TEST_F(TemporaryVoicePageTest, TheVoiceHangsOnItsNoteAndDrawsItsMelody) {
    const auto s = Build("temporary_voice.vekabc");
    const TVek4SimpleBuffer &M = *s->Model;
    ASSERT_EQ(M.Basic_GetCount(), 5);
    ASSERT_EQ(M.Attach_GetCount(), 1);
    auto *Branch = dynamic_cast<TVek4SymbolAttachBranch *>(M.Attach_GetSymbol(0));
    ASSERT_NE(Branch, nullptr);
    EXPECT_EQ(Branch->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex, 1);
    EXPECT_EQ(Branch->CalcInfo.SymbolABCTextInfo.aType, spwabtSectionAttachments);

    // Its own melody: four notes, an arc, a syllable per note.
    const TrecVek4AttachBranchData *D = Branch->GetDataPtr(false);
    ASSERT_NE(D, nullptr);
    EXPECT_EQ(D->Basic_GetCount(), 4);
    EXPECT_EQ(D->ArcInfoArray.size(), 1u);
    EXPECT_EQ(D->Attach_GetCount(), 5);

    // Drawn: elements with ink, bounds not empty, standing above the host note.
    EXPECT_GT(Branch->ElementsCount(), 0);
    const TGPRectF B = Branch->BoundsWithPos();
    EXPECT_FALSE(RectF_IsEmptyArea(B));
    EXPECT_FALSE(RectF_IsEmptyArea(Branch->BlackBox()));
    const TVek4Symbol *Host = M.Basic_GetSymbol(1);
    EXPECT_LT(B.top(), Host->GetPos().y());
    EXPECT_NEAR(Branch->GetPos().x(), Host->GetPos().x(), 1e-3);
    // It occupies the sides above and below its note: the note's room reaches up to it.
    const TGPRectF Room = Host->CalcInfo.AttachmentsInfo().Attachments().Bounds.Layout;
    EXPECT_NEAR(Room.top() + Host->GetPos().y(), B.top(), 1e-3);
}
