// The keys and commands of in-place nudges and line-symbol resizes: one undo step per press that changes
// the text, none for a press that changes nothing, the highlight kept, and the drag of an end handle
// planned as the key of the same length.

#include "EditCommandsTest.h"

#include "Vek4.ABC.SectionAttachments.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Buffer.SimpleBuffer.InlineEdit.h"
#include "Vek4.PCKeyboard.h"

namespace {
// Takes the first place where AStart occurs and cuts up to the next line end, which is left out.
// An empty result means that the start was not found, so a line that vanished shows as a mismatch
// in the comparison.
QString Line(const QString &AText, const char *AStart) {
    const int32_t At = AText.indexOf(QLatin1String(AStart));
    return At < 0 ? QString() : AText.mid(At, AText.indexOf(QLatin1Char('\r'), At) - At);
}
} // namespace

class InlineEditCommandsTest : public EditCommandsTest {
protected:
    // The text is opened first, because the highlight names a symbol by its index in that score:
    // the first page symbol or the first attachment.
    void OpenHighlighted(const QString &AText, TVek4EditMode AMode, bool bPage) {
        Open(AText);
        Host->EditMode = AMode;
        TrecVek4Highlight H;
        if (bPage)
            H.InitializeToPage(0);
        else
            H.InitializeToAttach(0);
        Host->PutHighlight(H);
    }
    void OpenText() { OpenHighlighted(EngineFixtureText("attachments_page.vekabc"), emExtend, false); }
    void OpenHairpin() {
        TrecVek4SectionItem_Attachments I;
        // The attachment line is written by the item itself from its defaults, so the fixture
        // follows the item's text form.
        I.SetToDefaultForDynamic();
        OpenHighlighted(QStringLiteral(".Voice\r1 2 3 4 | 5 6 7 1 $\r.Attachments\r") + I.ToABCText() +
                            QStringLiteral("\r"),
                        emExtend, false);
    }
};

TEST_F(InlineEditCommandsTest, ExtendModeArrowsNudgeTheHighlightedAttachment) {
    // The text starts at (0.00,-2.50) with no scale written. The rows trace one press each: up
    // takes 1.00 off the second number, left 0.10 off the first, and the fourth leaves the place
    // alone and writes the scale {1.10, 1.00}. The last press plans no change.
    const struct {
        uint16_t Key;
        int32_t Shift;
        const char *Line; // the text's line after the key; empty: unchanged
    } Cases[] = {
        {VK_UP, 1, "Text@2,1(0.00,-3.50) = Default, abc, {}, [U], $FF0000FF, False, False"},
        {VK_LEFT, 0, "Text@2,1(-0.10,-2.50) = Default, abc, {}, [U], $FF0000FF, False, False"},
        {VK_OEM_3, 1, "Text@2,1(0.00,-1.50) = Default, abc, {}, [U], $FF0000FF, False, False"},
        {VK_RIGHT, 4, "Text@2,1(0.00,-2.50) = Default, abc, {1.10, 1.00}, [U], $FF0000FF, False, False"},
        {VK_RIGHT, 6, ""},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Line);
        // Opened anew for each row, so that the steps do not add up.
        OpenText();
        const QString Before = Host->Text();
        const int32_t Undo = Host->UndoCount();
        // The key counts as taken even when nothing changes; the text and the undo count tell the
        // two apart.
        EXPECT_TRUE(Key(C.Key, TShiftState::FromInteger(C.Shift)));
        const QString Expected = *C.Line ? QString::fromUtf8(C.Line) : Line(Before, "Text@2,1");
        EXPECT_EQ(Line(Host->Text(), "Text@2,1").toStdString(), Expected.toStdString());
        EXPECT_EQ(Host->UndoCount(), Undo + (*C.Line ? 1 : 0));
        EXPECT_EQ(Host->GetHighlight().AttachIndex, 0);
    }
}

TEST_F(InlineEditCommandsTest, ANudgeThatChangesNothingIsNoUndoStep) {
    OpenText();
    const QString Before = Host->Text();
    // A text ignores this action: its planner succeeds with the same line again. The command must
    // notice that and answer False, or an empty undo step would be left behind.
    EXPECT_FALSE(CheckOnlyCalcThenRun([&](bool c) {
        return Commands->Operation_InlineEditAttachments_Highlight(aticaLength_Horz_Enlarge_Large, c);
    }));
    // -1 names no action.
    EXPECT_FALSE(Commands->Operation_InlineEditAttachments_Highlight(-1));
    EXPECT_EQ(Host->Text(), Before);
    EXPECT_EQ(Host->UndoCount(), 0);
    // The highlighted text is no volta bracket.
    EXPECT_FALSE(Commands->Operation_InlineEditAttachFangZi(aticaMoveUp_Small));
    // Mirroring does change a text. The helper calls the command with both values of c, and still
    // only one undo step may result.
    EXPECT_TRUE(CheckOnlyCalcThenRun(
        [&](bool c) { return Commands->Operation_InlineEditAttachments_Highlight(aticaMirror, c); }));
    EXPECT_EQ(Host->UndoCount(), 1);
}

TEST_F(InlineEditCommandsTest, TheDragReleaseLandsInTheKeysPlan) {
    OpenHairpin();
    const QString Start = Host->Text();
    ASSERT_TRUE(Key(VK_RIGHT, TShiftState::FromInteger(5)));
    const QString ByKey = Host->Text();
    // Makes sure the key changed something; two commands that both did nothing would pass the
    // comparison below.
    EXPECT_NE(ByKey, Start);
    OpenHairpin();
    const QString Before = Host->Text();
    TVek4CommandArgs A = CommandArgs_I(srtToRight);
    // One digit width is the length of the key's large step, so the drag has to give the very same
    // text.
    A.F[0] = float(DocOptions_GetDigitSize().width());
    ASSERT_TRUE(Table->Run(QStringLiteral("Operation_Drag_ResizingLineSymbol"), A));
    EXPECT_NE(Host->Text(), Before);
    EXPECT_EQ(Host->Text().toStdString(), ByKey.toStdString());
    EXPECT_EQ(Host->UndoCount(), 1);
    // Outside extend mode the handle does nothing.
    OpenHairpin();
    // The arguments are the ones that worked above, so the mode alone causes the refusal.
    Host->EditMode = emStandard;
    EXPECT_FALSE(Table->Run(QStringLiteral("Operation_Drag_ResizingLineSymbol"), A));
}

TEST_F(InlineEditCommandsTest, PageModeArrowsNudgeTheHighlightedPageSymbol) {
    // The memo starts at 20.00,30.00. Down without a modifier adds 0.50 to the second number, left
    // with modifier 1 takes 2.50 off the first. The blank that ends each string keeps a longer
    // number from matching.
    const struct {
        uint16_t Key;
        int32_t Shift;
        const char *Memo;
    } Cases[] = {{VK_DOWN, 0, "Memo@1,20.00,30.50 "}, {VK_LEFT, 1, "Memo@1,17.50,30.00 "}};
    for (const auto &C : Cases) {
        OpenHighlighted(EngineFixtureText("page_symbols_two_pages.vekabc"), emPage, true);
        EXPECT_TRUE(Key(C.Key, TShiftState::FromInteger(C.Shift)));
        EXPECT_TRUE(Host->Text().contains(QLatin1String(C.Memo))) << C.Memo << "\n"
                                                                  << Host->Text().toStdString();
        EXPECT_EQ(Host->UndoCount(), 1);
        EXPECT_EQ(Host->GetHighlight().PageSymbolIndex, 0);
    }
}
