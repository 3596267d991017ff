// Editing a temporary voice in place: the edit position walks through the voice's symbols between
// "before the first" (-1) and "after the last" (N - 1), and the in-place cursor follows it on the device.

#include "EngineQueryTest.h"

#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Symbol.AttachBranch.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class InPlaceVoiceEditTest : public EngineQueryTest {
protected:
    void SetUp() override {
        EngineQueryTest::SetUp();
        s = Build("temporary_voice.vekabc"); // the voice is attach symbol 0, on note 1
        ASSERT_EQ(M().Attach_GetCount(), 1);
        Branch = dynamic_cast<TVek4SymbolAttachBranch *>(M().Attach_GetSymbol(0));
        ASSERT_NE(Branch, nullptr);
        N = Branch->GetBasicSymbolCount_WithRightline();
        ASSERT_GE(N, 3);
    }
    TVek4SimpleBuffer &M() { return *s->Model; }
    TrecVek4WithinSymbolEditStatusInfo &W() { return M().InternalStatus.WithinSymbolEditStatusInfo; }
    void EditVoiceAt(int32_t APos) {
        W().SetToDefault();
        W().bEnable = true;
        W().BufferIndex_Branch = 0;
        W().WithinSymbolPos_Branch = APos;
        M().Highlight_SetToAttach(0);
    }

    std::unique_ptr<TBuiltScore> s;
    TVek4SymbolAttachBranch *Branch = nullptr;
    int32_t N = 0;
};

using TMove = bool (TVek4SimpleBuffer::*)();

TEST_F(InPlaceVoiceEditTest, MovesStayBetweenBeforeTheFirstAndAfterTheLastSymbol) {
    struct Row {
        const char *Name;
        TMove Move;
        int32_t From, To;
    };
    const Row Rows[] = {
        {"Home", &TVek4SimpleBuffer::WithinSymbolEdit_MovePos_Home, 2, -1},
        {"End", &TVek4SimpleBuffer::WithinSymbolEdit_MovePos_End, -1, N - 1},
        {"Next", &TVek4SimpleBuffer::WithinSymbolEdit_MovePos_Next, -1, 0},
        {"Next", &TVek4SimpleBuffer::WithinSymbolEdit_MovePos_Next, 1, 2},
        {"Next", &TVek4SimpleBuffer::WithinSymbolEdit_MovePos_Next, N - 1, N - 1},
        {"Next", &TVek4SimpleBuffer::WithinSymbolEdit_MovePos_Next, N + 3, N - 1},
        {"Prev", &TVek4SimpleBuffer::WithinSymbolEdit_MovePos_Prev, N - 1, N - 2},
        {"Prev", &TVek4SimpleBuffer::WithinSymbolEdit_MovePos_Prev, 0, -1},
        {"Prev", &TVek4SimpleBuffer::WithinSymbolEdit_MovePos_Prev, -1, -1},
        // A position beyond the end, left by an edit that shortened the voice.
        {"Prev", &TVek4SimpleBuffer::WithinSymbolEdit_MovePos_Prev, N + 3, N - 2},
    };
    for (const Row &R : Rows) {
        SCOPED_TRACE(testing::Message() << R.Name << " from " << R.From);
        EditVoiceAt(R.From);
        EXPECT_TRUE((M().*R.Move)());
        EXPECT_EQ(W().WithinSymbolPos_Branch, R.To);
    }
}

TEST_F(InPlaceVoiceEditTest, NoMoveOutsideInPlaceEditingOfTheVoice) {
    const TMove Moves[] = {
        &TVek4SimpleBuffer::WithinSymbolEdit_MovePos_Home, &TVek4SimpleBuffer::WithinSymbolEdit_MovePos_End,
        &TVek4SimpleBuffer::WithinSymbolEdit_MovePos_Next, &TVek4SimpleBuffer::WithinSymbolEdit_MovePos_Prev};
    const std::function<void()> Spoilers[] = {
        [&] { W().bEnable = false; },
        // The highlight went to another symbol: the edit state is stale.
        [&] { M().Highlight_SetToBasic(1); },
        // Editing a note, not a voice.
        [&] {
            W().BufferIndex_Branch = -1;
            W().BufferIndex_NoteWithRighline = 1;
        },
    };
    for (size_t k = 0; k < std::size(Spoilers); ++k) {
        for (TMove Move : Moves) {
            SCOPED_TRACE(testing::Message() << "case " << k);
            EditVoiceAt(1);
            Spoilers[k]();
            EXPECT_FALSE((M().*Move)());
            EXPECT_EQ(W().WithinSymbolPos_Branch, 1);
        }
        EXPECT_EQ(M().WithinSymbolEdit_GetCursorRect_View(), QRect()) << "case " << k;
    }
}

TEST_F(InPlaceVoiceEditTest, TheCursorSpansTheVoiceAndMovesRightWithThePosition) {
    const int32_t Page = M().GetPageIndexFromBasicIndex(1);
    ASSERT_GE(Page, 0);
    TrecVek4RectAtPage AtPage;
    AtPage.Initialize(Page, Branch->BoundsWithPos());
    const QRect Box = M().PageRectToDeviceRect(AtPage);

    EditVoiceAt(0);
    ASSERT_TRUE(M().WithinSymbolEdit_MovePos_Home());
    QRect Prev = M().WithinSymbolEdit_GetCursorRect_View();
    // Before the first symbol: just left of the voice's left edge.
    EXPECT_EQ(Prev.left(), Box.left() - 2);
    for (int32_t Pos = 0; Pos < N; ++Pos) {
        SCOPED_TRACE(testing::Message() << "position " << Pos);
        ASSERT_TRUE(M().WithinSymbolEdit_MovePos_Next());
        ASSERT_EQ(W().WithinSymbolPos_Branch, Pos);
        const QRect R = M().WithinSymbolEdit_GetCursorRect_View();
        EXPECT_EQ(R.width(), 1);
        EXPECT_EQ(R.top(), Box.top() - 5);
        EXPECT_EQ(R.bottom(), Box.bottom() + 5);
        EXPECT_GT(R.left(), Prev.left());
        EXPECT_LE(R.left(), Box.x() + Box.width() + 2); // at most just right of the last symbol
        Prev = R;
    }
}

} // namespace
