// The program options from the main window (Alt+F12): a confirmed change reaches the options file and the
// view, a cancelled one neither. The health-check report in the operation panel follows the document.
//
// tests/fixtures/app/four_notes.vekabc: four notes in one measure.

#include "MainFormForTests.h"

#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.CommandTable.h"
#include "Vek4.HMI.DialogDriver.h"
#include "Vek4.HMI.ModalDialog.h"
#include "frmVek4HealthCheckup.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>

namespace {

// Runs each test on a shown main window holding a copy of the fixture document in a temporary
// program folder. The options are one global object, so SetUp copies them into Saved before
// resetting them and TearDown puts them back; otherwise a confirmed colour would reach later
// tests. Dialogs are modal, so a test queues its script before sending the key that opens one.
class MainFormApplicationOptions : public ::testing::Test {
protected:
    void SetUp() override {
        Saved = ApplicationOptions();
        ApplicationOptions().SetToDefault(true);
        UseTemporaryProgramFolder(Dir);
        Form = MainForm_OpenFixtureCopy(Dir, QStringLiteral("app/four_notes.vekabc"),
                                        QStringLiteral("doc.vekabc"));
        ASSERT_NE(Form, nullptr);
        Form->show();
        Form->Redraw(false);
    }
    void TearDown() override {
        // Counted before the queue is cleared, since afterwards a forgotten script could no longer
        // be noticed.
        EXPECT_EQ(HMI_PendingDialogScripts(), 0) << "a scripted dialog was never shown";
        HMI_ClearDialogScripts();
        Form.reset();
        BaseFolder_Clear();
        ApplicationOptions() = Saved;
    }
    // Pixels of the score view in exactly AColor.
    int32_t PixelsOf(TGPColor AColor) {
        // Lets pending repaints run first, so the grab shows the options as they now stand.
        QCoreApplication::processEvents();
        const QImage View =
            Form->GetScorePanel()->PaintBox->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        int32_t Count = 0;
        // Only exact matches count; a pixel blended with the background at a glyph's edge does
        // not.
        for (int y = 0; y < View.height(); ++y)
            for (int x = 0; x < View.width(); ++x)
                Count += View.pixel(x, y) == AColor;
        return Count;
    }
    void PressAltF12() { QTest::keyClick(Form->GetScorePanel(), Qt::Key_F12, Qt::AltModifier); }

    QTemporaryDir Dir;
    TVek4DocumentScope Scope;
    TrecVek4ApplicationOptions Saved;
    std::unique_ptr<TFormVek4Main> Form;
};

// Opaque, with red 0x10, green 0x30 and blue 0xC0, so it differs from the default black
// 0xFF000000.
constexpr TGPColor NewForeground = 0xFF1030C0u;

} // namespace

TEST_F(MainFormApplicationOptions, AltF12ChangesTheForegroundOnlyWhenConfirmed) {
    // The inner lambda holds bOK by value because it runs later, when the dialog opens and Script
    // has already returned.
    const auto Script = [](bool bOK) {
        return [bOK](TVek4DialogDriver &D) {
            EXPECT_TRUE(D.SetColor(QStringLiteral("ColorBox_ForeGnd"), NewForeground));
            bOK ? D.PressOK() : D.PressCancel();
        };
    };
    // A missing file reads as an empty array, so the cancelled case also holds when there was no
    // options file before or after.
    const auto FileBytes = [] {
        QFile F(ApplicationOptions_GetFileName());
        return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
    };
    // Without this zero, the count above zero at the end would not prove that the confirmed change
    // was drawn.
    ASSERT_EQ(PixelsOf(NewForeground), 0);
    const QByteArray Before = FileBytes();
    HMI_ScriptNextDialog(Script(false));
    PressAltF12();
    EXPECT_EQ(ApplicationOptions().Page.Color.NonHighlightedMode_GetColor_ForeGnd(), 0xFF000000u);
    EXPECT_EQ(FileBytes(), Before);
    EXPECT_EQ(PixelsOf(NewForeground), 0);

    HMI_ScriptNextDialog(Script(true));
    PressAltF12();
    EXPECT_EQ(ApplicationOptions().Page.Color.NonHighlightedMode_GetColor_ForeGnd(), NewForeground);
    ASSERT_TRUE(ApplicationOptions_FileExists());
    // A second options object filled from disk, so the check cannot be met by the global one in
    // memory.
    TrecVek4ApplicationOptions Stored;
    Stored.LoadFromFile();
    EXPECT_EQ(Stored.Page.Color.NonHighlightedMode_GetColor_ForeGnd(), NewForeground);
    EXPECT_GT(PixelsOf(NewForeground), 0);
}

TEST_F(MainFormApplicationOptions, TheHealthCheckReportFollowsTheDocument) {
    TFormVek4HealthCheckup *Report = Form->HealthCheckupWindow();
    ASSERT_NE(Report, nullptr);
    ASSERT_TRUE(Form->CommandTable().Run(QStringLiteral("Operation_HealthCheckup")));
    EXPECT_TRUE(Form->OperationPanelShowsHealthCheck());
    TVek4SimpleBuffer &M = *Form->GetSimpleBuffer();
    QStringList Shown;
    for (int32_t i = 0; i < Report->lbResult->count(); ++i)
        Shown << Report->lbResult->item(i)->text();
    // The list box is compared row by row and in order with the title-block results of the
    // document's own buffer.
    EXPECT_EQ(Shown, M.HealthCheckup_GetResultStringsFromType(hctTitleBlock));
    int32_t Count = 0, Scores = 0;
    QString Verdict;
    M.HealthCheckup_GetAllItemsCountAndScores(Count, Scores, Verdict);
    EXPECT_EQ(Report->lblShortDesctription->text(), Verdict);
    EXPECT_TRUE(Form->CommandTable().Run(QStringLiteral("HealthCheckup_Refresh")));
}
