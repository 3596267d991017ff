// Commands of the too-far check, the batch tool, clearing sections and long rests, through their table
// entries; asked only to calculate, inside the host's silent scope, each moves nothing and foretells its
// answer.

#include "AttachTexts.h"
#include "EditCommandsTest.h"

namespace {
// Four measures of four notes on a single line, long enough for an item hung on the first note to
// stand over a later measure.
const char *const LongLine = ".Voice\r1 2 3 4 | 5 6 7 1 | 2 3 4 5 | 6 7 1 2 $\r";
QString Item(const char *AAnchor, const char *AOffset, const char *AText) {
    // The three texts are filled in with one arg call, so a "%1" inside a later text would not be
    // replaced again. The closing \r lets items be joined one after another: Item("@1,1",
    // "0.00,60.00", "lost") begins "Text@1,1(0.00,60.00) = Default, lost".
    return QStringLiteral("Text%1(%2) = Default, %3, {}, [U], $FF0000FF, False, False\r")
        .arg(QLatin1String(AAnchor), QLatin1String(AOffset), QLatin1String(AText));
}
} // namespace

class AttachCheckCommandsTest : public EditCommandsTest {
protected:
    bool Run(const char *AId, const TVek4CommandArgs &AArgs = {}) {
        return CheckOnlyCalcThenRun([&](bool bOnlyCalc) {
            return bOnlyCalc ? Table->CanRun(QLatin1String(AId), AArgs)
                             : Table->Run(QLatin1String(AId), AArgs);
        });
    }
    void OpenWithPage(const QString &AText) {
        Open(AText);
        const TrecVek4DocOptionsParam_Paper &Paper = DocOptions().Param_Paper;
        // Set after Open, on the freshly loaded model: one page of the document's own paper size,
        // placed at 12, 7 so that it does not start at the origin.
        Host->Model().PageRectArray_View = {TGPRectF(12, 7, Paper.Width, Paper.Height)};
    }
    QString Messages() const { return Host->Prompts().join(u'\n'); }
};

TEST_F(AttachCheckCommandsTest, TooFarCheckReportsWhatItFoundAndFixed) {
    // An item on the first note standing over the third measure, and one far below everything.
    OpenWithPage(QLatin1String(LongLine) + QStringLiteral(".Attachments\r") +
                 Item("@1,1", "20.00,-2.50", "far") + Item("@1,1", "0.00,60.00", "lost"));
    // Both items are too far off, but only "far" has a better host, a symbol in the measure it
    // stands over. "lost" lies 60 below everything and stays, which gives two found and one fixed.
    EXPECT_TRUE(Run("Operation_CheckAllAttachments_TooFar_2"));
    EXPECT_TRUE(Messages().contains(QStringLiteral("发现了2个偏离太远的Attachments符号，修正了其中的1个。")))
        << Messages().toStdString();
    EXPECT_EQ(Host->UndoCount(), 1);
    EXPECT_FALSE(Host->Text().contains(QStringLiteral("@1,1(20.00")));

    // Too far, but no symbol suits better: both counts, nothing recorded.
    OpenWithPage(QLatin1String(LongLine) + QStringLiteral(".Attachments\r") +
                 Item("@1,1", "0.00,60.00", "lost"));
    const QString Before = Host->Text();
    // The command answers true even when it fixes nothing, and also when it finds nothing, as the
    // last case shows. Only a real fix makes an undo step.
    EXPECT_TRUE(Run("Operation_CheckAllAttachments_TooFar_2"));
    EXPECT_TRUE(Messages().contains(QStringLiteral("发现了1个偏离太远的Attachments符号，修正了其中的0个。")));
    EXPECT_EQ(Host->Text(), Before);
    EXPECT_EQ(Host->UndoCount(), 0);

    Open(AttachTexts_Score());
    EXPECT_TRUE(Run("Operation_CheckAllAttachments_TooFar_2"));
    EXPECT_TRUE(Messages().contains(QStringLiteral("没有发现偏离太远的Attachments符号.")));
    EXPECT_EQ(Host->UndoCount(), 0);
}

TEST_F(AttachCheckCommandsTest, BatchToolOpensOnAnAreaOrTheSelection) {
    Open(AttachTexts_Score());
    Host->EditMode = emExtend;
    const TrecVek4DocOptionsParam_Paper &Paper = DocOptions().Param_Paper;
    TrecVek4RectAtPage Area;
    // A strip 1.5 wide catches no item, so the command refuses and no tool opens. The full page
    // that follows catches both items of the score.
    Area.Initialize(0, QRectF(0, 0, 1.5, Paper.Height));
    EXPECT_FALSE(Run("Operation_ProcessAttachmentsOfSelectingAreaMode", CommandArgs_FromRectAtPage(Area)));
    EXPECT_FALSE(Host->BatchToolOpenedWith);
    Area.Initialize(0, QRectF(0, 0, Paper.Width, Paper.Height));
    EXPECT_TRUE(Run("Operation_ProcessAttachmentsOfSelectingAreaMode", CommandArgs_FromRectAtPage(Area)));
    ASSERT_TRUE(Host->BatchToolOpenedWith);
    EXPECT_EQ(Host->BatchToolOpenedWith->ItemsCount[0], 2);
    EXPECT_TRUE(Host->BatchToolOpenedWith->Operation.bSelectingAreaMode);
    EXPECT_EQ(Host->BatchToolOpenedWith->Operation.SelectingArea, Area);
    // The same area that just worked is refused in standard mode, so the mode alone makes the
    // difference.
    Host->EditMode = emStandard;
    EXPECT_FALSE(Run("Operation_ProcessAttachmentsOfSelectingAreaMode", CommandArgs_FromRectAtPage(Area)));

    Open(AttachTexts_Score());
    // The two notes of the second measure carry one of the score's two items, so the count drops
    // to 1.
    Select(3, 4);
    EXPECT_TRUE(Run("Operation_ProcessAttachmentsOfSelectionMode"));
    ASSERT_TRUE(Host->BatchToolOpenedWith);
    EXPECT_EQ(Host->BatchToolOpenedWith->ItemsCount[0], 1);
    EXPECT_FALSE(Host->BatchToolOpenedWith->Operation.bSelectingAreaMode);
    // Without a selection: the message of the selection commands, no tool.
    Open(AttachTexts_Score());
    EXPECT_FALSE(Run("Operation_ProcessAttachmentsOfSelectionMode"));
    EXPECT_FALSE(Host->BatchToolOpenedWith);
    EXPECT_FALSE(Messages().isEmpty());
}

TEST_F(AttachCheckCommandsTest, ClearingForATemplateAsksFirst) {
    const QString Doc =
        QStringLiteral(".Title\rTitle = Song\rLinePos = 0.0, 0.0, 16.0, 20.0, 16.0, 16.0, 20.0\r"
                       ".Voice\r1 2 | 3 $\r");
    Open(Doc);
    Host->PutCaret(3, true);
    // Cancel: nothing changes.
    EXPECT_FALSE(Table->Run(QStringLiteral("Operation_Cleanup_ForMakeTemplate")));
    EXPECT_TRUE(Messages().contains(QStringLiteral("是否继续？")));
    EXPECT_EQ(Host->Text(), Doc);
    Host->Answers = {true};
    EXPECT_TRUE(Run("Operation_Cleanup_ForMakeTemplate"));
    // Title text and music go, while the LinePos layout and the line end "$" stay, so the template
    // keeps its form.
    EXPECT_EQ(Host->Text(), QStringLiteral(".Title\rLinePos = 0.0, 0.0, 16.0, 20.0, 16.0, 16.0, 20.0\r\r"
                                           ".Voice\r $\r\r"));
    TrecVek4Selection Start;
    Start.SetToDocStart();
    // The caret stood at symbol 3, which no longer exists, so it has to move to the start of the
    // document.
    EXPECT_EQ(Host->GetSelection(), Start);
}

TEST_F(AttachCheckCommandsTest, SectionsAreClearedInStandardModeOnly) {
    Open(AttachTexts_Score());
    Host->EditMode = emExtend;
    EXPECT_FALSE(Run("Operation_Cleanup_Section_Attachments"));
    Host->EditMode = emStandard;
    EXPECT_TRUE(Run("Operation_Cleanup_Section_Attachments"));
    // Only the items are removed; the section's heading line stays.
    EXPECT_EQ(Host->Text(), QLatin1String(AttachTexts_Voice) + QStringLiteral(".Attachments\r"));
    EXPECT_FALSE(Run("Operation_Cleanup_Section_Page"));
}

TEST_F(AttachCheckCommandsTest, LongRestAndInsideMeasureSymbolAtTheCaret) {
    OpenVoice(QStringLiteral("1 2 | 3 | 4 5 $"));
    // Symbol 3 is the single note of the middle measure, and false puts the caret on its left. The
    // command replaces that measure, and the caret must come out where it was.
    Host->PutCaret(3, false);
    const TrecVek4Selection Caret = Host->GetSelection();
    EXPECT_TRUE(Run("Operation_AddLongRest_CaretOrSelection"));
    EXPECT_TRUE(Host->Text().contains(QStringLiteral("{ims:0,5.0,4}"))) << Host->Text().toStdString();
    EXPECT_EQ(Host->GetSelection(), Caret);
    EXPECT_EQ(Host->UndoCount(), 1);

    // The dialog chooses the symbol; Cancel changes nothing.
    OpenVoice(QStringLiteral("1 2 | 3 | 4 5 $"));
    Host->PutCaret(3, false);
    // Without an answer the dialog counts as cancelled. The document stays as it was, so the
    // confirmed run below can use it without reopening.
    EXPECT_FALSE(Table->Run(QStringLiteral("Operation_ChangeMeasureToInsideMeasureSymbol_Caret_WithDialog")));
    EXPECT_TRUE(Messages().contains(QStringLiteral("?Dialog: inside-measure symbol 0 ")));
    EXPECT_EQ(Host->UndoCount(), 0);
    TrecVek4FormInfo_AddInsideMeasureSymbol Repeat;
    // Type and text appear as the first and last values of "{ims:2,5.0,1}"; the 5.0 between them
    // is not set by this test.
    Repeat.AType = 2;
    Repeat.AText = QStringLiteral("1");
    Host->InsideMeasureDialogAnswer = Repeat;
    EXPECT_TRUE(Run("Operation_ChangeMeasureToInsideMeasureSymbol_Caret_WithDialog"));
    EXPECT_TRUE(Host->Text().contains(QStringLiteral("{ims:2,5.0,1}"))) << Host->Text().toStdString();

    // Neither command in extend mode.
    OpenVoice(QStringLiteral("1 2 | 3 | 4 5 $"));
    Host->EditMode = emExtend;
    EXPECT_FALSE(Run("Operation_AddLongRest_CaretOrSelection"));
    EXPECT_FALSE(Run("Operation_ChangeMeasureToInsideMeasureSymbol_Caret_WithDialog"));
}
