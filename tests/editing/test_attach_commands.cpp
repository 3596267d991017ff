// Commands on attachments in extend mode: Delete, drags and re-anchoring through their table entries;
// asked only to calculate, inside the host's silent scope, each moves nothing and foretells its answer.

#include "AttachTexts.h"
#include "EditCommandsTest.h"

namespace {
QString Score() {
    return AttachTexts_Score();
}
int32_t AttachOfText(const TVek4SimpleBuffer &M, const QString &AText) {
    return AttachTexts_AttachOf(M, AText);
}
} // namespace

class AttachCommandsTest : public EditCommandsTest {
protected:
    // Each call opens the score afresh, so one test can run several cases without an earlier edit
    // or highlight reaching the next.
    void OpenExtend() {
        Open(Score());
        Host->EditMode = emExtend;
    }
    void HighlightText(const char *AText) {
        TrecVek4Highlight H;
        H.InitializeToAttach(AttachOfText(Host->Model(), QLatin1String(AText)));
        // A text that is not found stops here, before a bad index becomes the highlight. ASSERT
        // returns from this helper only, so the calling test still runs on.
        ASSERT_GE(H.AttachIndex, 0);
        Host->PutHighlight(H);
    }
    // One lambda serves both passes with the same id and arguments: CanRun for the calculation,
    // Run for the edit.
    bool Run(const char *AId, const TVek4CommandArgs &AArgs = {}) {
        return CheckOnlyCalcThenRun([&](bool bOnlyCalc) {
            return bOnlyCalc ? Table->CanRun(QLatin1String(AId), AArgs)
                             : Table->Run(QLatin1String(AId), AArgs);
        });
    }
};

TEST_F(AttachCommandsTest, DeleteInExtendModeHighlightsTheHost) {
    OpenExtend();
    HighlightText("b");
    EXPECT_TRUE(Key(VK_DELETE));
    EXPECT_FALSE(Host->Text().contains(QStringLiteral(", b,")));
    // "b" hangs on the first note of measure 2, basic index 3, and the highlight falls back to
    // that note once the item is gone.
    EXPECT_EQ(Host->GetHighlight().BasicIndex, 3);
    EXPECT_EQ(Host->UndoCount(), 1);

    // Nothing highlighted, or standard mode: nothing to delete here.
    OpenExtend();
    EXPECT_FALSE(Run("Operation_Delete_ExtendMode"));
    OpenExtend();
    HighlightText("a");
    EXPECT_TRUE(Run("Operation_Delete_ExtendMode"));
}

TEST_F(AttachCommandsTest, DragsMoveReanchorAndDuplicate) {
    OpenExtend();
    HighlightText("a");
    // The point is the new offset, not a delta: from (0.00,-2.50), adding (1,-3) would have given
    // (1.00,-5.50). The anchor "@1,2" stays.
    EXPECT_TRUE(Run("Operation_Drag_MovingAttachmentsSymbol_Highlight_NoChangingAttachTo",
                    CommandArgs_IF(0, QPointF(1, -3))));
    EXPECT_TRUE(Host->Text().contains(QStringLiteral("Text@1,2(1.00,-3.00)")));

    // Off the paper: refused with its message.
    OpenExtend();
    HighlightText("a");
    EXPECT_FALSE(Run("Operation_Drag_MovingAttachmentsSymbol_Highlight_NoChangingAttachTo",
                     CommandArgs_IF(0, QPointF(0, -100000))));
    EXPECT_EQ(Host->Text(), Score());
    EXPECT_TRUE(
        Host->Calls.join(u' ').contains(QStringLiteral("不允许跨页拖动符号！除非相应的改变关联位置。")))
        << Host->Calls.join(u' ').toStdString();

    OpenExtend();
    HighlightText("a");
    // Basic index 6 is the first note of measure 3, so the copy is written at "@3,1" as the last
    // item, and the highlight moves from the original to the copy.
    EXPECT_TRUE(
        Run("Operation_Drag_DuplicatingAttachmentsSymbol_Highlight", CommandArgs_IF(6, QPointF(0, 1))));
    EXPECT_TRUE(Host->Text().endsWith(
        QStringLiteral("Text@3,1(0.00,1.00) = Default, a, {}, [U], $FF0000FF, False, False\r")))
        << Host->Text().toStdString();
    EXPECT_EQ(Host->GetHighlight().AttachIndex, Host->Model().Attach_GetLastAttachments());

    OpenExtend();
    const int32_t A = AttachOfText(Host->Model(), QStringLiteral("a"));
    // Basic indexes count from 0 but the "@@" form counts from 1, so 4 is written as "@@5". The
    // item keeps its attach index.
    EXPECT_TRUE(Run("CanChangeAttachmentsSymbolAttachTo", CommandArgs_I(A, 4)));
    EXPECT_TRUE(Host->Text().contains(QStringLiteral("Text@@5(")));
    EXPECT_EQ(Host->GetHighlight().AttachIndex, A);
}
