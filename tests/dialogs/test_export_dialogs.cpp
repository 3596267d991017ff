// The dialogs of the export commands. "选择导出图像的格式和分辨率" opens with the defaults, shows the pixel
// size as the resolution changes and reads the custom resolution back clamped; "提取分谱" offers the parts;
// "页面设置" edits the paper.

#include "DialogTest.h"

#include "Vek4.HMI.DialogDriver.h"
#include "frmExtractParts.h"
#include "frmSelectFormatAndResForExportImage.h"
#include "frmVek4SetupPaper.h"

#include <QLabel>

// Takes three export dialogs through their ShowDialog functions, each with a script registered
// just beforehand to play the user. The scripts check what the controls show on opening and after
// changes, and the tests then check the record handed in, which carries the values both ways. A
// script whose OK is refused has to correct the input or cancel, or the dialog would not close.
class ExportImageDialog : public DialogTest {};
using ExtractPartsDialog = DialogTest;

TEST_F(ExportImageDialog, OpensWithTheDefaultsAndTheA4PixelSize) {
    TrecVek4ExportImageInfo Info;
    ExportImageInfo_SetToDefault(Info);
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        // The cast to a reference throws if another form is open. The form itself is needed
        // because the test reads its label directly.
        auto &W = dynamic_cast<TVek4FormSelectFormatAndResForExportImage &>(D.Dialog());
        EXPECT_EQ(D.Index(QStringLiteral("rdgResType")), 1);
        EXPECT_EQ(D.Index(QStringLiteral("rdgFileFomat")), 0);
        EXPECT_FALSE(D.Enabled(QStringLiteral("ledDPIOfCustom")));
        EXPECT_EQ(D.Text(QStringLiteral("ledDPIOfCustom")), QStringLiteral("72"));
        // A4 is 210 x 297 mm, and at 150 DPI 210 / 25.4 * 150 is 1240.2 and 297 / 25.4 * 150 is
        // 1753.9. The next item doubles the resolution to 300 DPI.
        EXPECT_EQ(W.lblPixelSize->text(), QStringLiteral("像素大小：1240 x 1754"));
        D.SetIndex(QStringLiteral("rdgResType"), 2);
        EXPECT_EQ(W.lblPixelSize->text(), QStringLiteral("像素大小：2480 x 3508"));
        D.PressCancel();
    });
    EXPECT_FALSE(ShowDialog_SelectFormatAndResForExportImage(Info));
    // The script had moved to item 2, so the 1 shows that cancelling leaves the record alone.
    EXPECT_EQ(Info.Resolution.ResType, 1);
}

TEST_F(ExportImageDialog, CustomResolutionIsClampedAndANonNumberGives72) {
    // A number above the range comes back as its upper end, 2000 as 1200; text that is no number
    // gives 72; 300 lies within the range and is kept.
    struct Row {
        const char *Typed;
        float DPI;
    } Rows[] = {{"2000", 1200}, {"abc", 72}, {"300", 300}};
    for (const Row &R : Rows) {
        SCOPED_TRACE(R.Typed);
        TrecVek4ExportImageInfo Info;
        HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
            // Item 4 is the custom resolution, the one that enables the edit field.
            D.SetIndex(QStringLiteral("rdgResType"), 4);
            EXPECT_TRUE(D.Enabled(QStringLiteral("ledDPIOfCustom")));
            D.SetText(QStringLiteral("ledDPIOfCustom"), QLatin1String(R.Typed));
            D.SetIndex(QStringLiteral("rdgFileFomat"), eifTif);
            D.PressOK();
        });
        ASSERT_TRUE(ShowDialog_SelectFormatAndResForExportImage(Info));
        EXPECT_EQ(ExportImageInfo_GetDPI(Info), R.DPI);
        EXPECT_EQ(Info.FileFormat, eifTif);
    }
}

TEST_F(ExportImageDialog, OkWithoutAResolutionStaysOpen) {
    TrecVek4ExportImageInfo Info;
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        // Index -1 clears the choice, a state in which OK has nothing to read and is refused.
        D.SetIndex(QStringLiteral("rdgResType"), -1);
        D.PressOK();
        EXPECT_TRUE(D.IsOpen());
        D.PressCancel();
    });
    EXPECT_FALSE(ShowDialog_SelectFormatAndResForExportImage(Info));
}

// "提取分谱": the parts of the score to choose from, the first chosen, the box clear.
TEST_F(ExtractPartsDialog, OffersEveryPartOfAScoreOfTwoTo32) {
    TrecFormInfo_ExtractParts Info;
    Info.SetToDefault();
    EXPECT_FALSE(Info.bDeleteEmptyLine);
    Info.PartsCount = 4;
    // Set against the default on purpose: the box still opens clear, and the unticked box then
    // overwrites this value.
    Info.bDeleteEmptyLine = true;
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Index(QStringLiteral("cbbPartToExtract")), 0);
        EXPECT_FALSE(D.Checked(QStringLiteral("cbDeleteEmptyLine")));
        D.SetIndex(QStringLiteral("cbbPartToExtract"), 2);
        D.PressOK();
    });
    ASSERT_TRUE(ShowDialog_ExtractParts(Info));
    EXPECT_EQ(Info.PartIndexToExtract, 2);
    EXPECT_FALSE(Info.bDeleteEmptyLine);
    // The parts to delete are all but the chosen one: of the parts 0 to 3, choosing 2 leaves 0, 1
    // and 3.
    EXPECT_EQ(Info.GetPartsToDelete(), (std::vector<int32_t>{0, 1, 3}));

    // One more than the 32 parts the dialog handles. No part is selected, OK still confirms, and
    // without a chosen part nothing is listed for deletion.
    Info.PartsCount = 33;
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Index(QStringLiteral("cbbPartToExtract")), -1);
        D.PressOK();
    });
    ASSERT_TRUE(ShowDialog_ExtractParts(Info));
    EXPECT_EQ(Info.PartIndexToExtract, -1);
    EXPECT_TRUE(Info.GetPartsToDelete().empty());
}

// "页面设置": a standard paper shows its size in the chosen orientation; any other size is custom.
using SetupPaperDialog = DialogTest;

TEST_F(SetupPaperDialog, StandardAndCustomPapers) {
    // Sizes in millimetres: 297 x 210 is A4 on its side (orientation 1), 176 x 250 is B5 upright,
    // 420 x 297 is A3 on its side. 200 x 300 matches none and falls to item 3, custom.
    struct Row {
        float Width, Height;
        int32_t PaperItem, Orientation;
        bool bSizeEnabled;
    } Rows[] = {
        {297, 210, 0, 1, false}, {176, 250, 1, 0, false}, {420, 297, 2, 1, false}, {200, 300, 3, 0, true}};
    for (const Row &R : Rows) {
        SCOPED_TRACE(R.Width);
        TVek4FormEditOptions_SetupPaper Info;
        Info.SetToDefault();
        Info.Value.Width = R.Width;
        Info.Value.Height = R.Height;
        Info.Value.MarginLeft = 15;
        HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
            EXPECT_EQ(D.Index(QStringLiteral("rdgPaperType")), R.PaperItem);
            EXPECT_EQ(D.Index(QStringLiteral("rdgOrientation")), R.Orientation);
            EXPECT_EQ(D.Enabled(QStringLiteral("ledPaperWidth")), R.bSizeEnabled);
            // Just one of the two is enabled: a standard paper can be turned, a custom one has its
            // sides typed in.
            EXPECT_EQ(D.Enabled(QStringLiteral("rdgOrientation")), !R.bSizeEnabled);
            EXPECT_EQ(D.Text(QStringLiteral("ledPaperWidth")), QString::number(R.Width));
            EXPECT_EQ(D.Text(QStringLiteral("ledMarginLeft")), QStringLiteral("15"));
            D.PressOK();
        });
        ASSERT_TRUE(ShowDialog_SetupPaper(Info));
        EXPECT_EQ(Info.Value.Width, R.Width);
        EXPECT_EQ(Info.Value.Height, R.Height);
    }
}

TEST_F(SetupPaperDialog, B5LandscapeMarginStepsAndAPageWithoutRoomStaysOpen) {
    TVek4FormEditOptions_SetupPaper Info;
    Info.SetToDefault();
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        D.SetIndex(QStringLiteral("rdgPaperType"), 1);
        D.SetIndex(QStringLiteral("rdgOrientation"), 1);
        // Turning B5 swaps its sides, from 176 x 250 to 250 x 176.
        EXPECT_EQ(D.Text(QStringLiteral("ledPaperWidth")), QStringLiteral("250"));
        EXPECT_EQ(D.Text(QStringLiteral("ledPaperHeight")), QStringLiteral("176"));
        D.SetText(QStringLiteral("ledMarginTop"), QStringLiteral("1"));
        // From 1, the first step down gives 0 and the second stays there. The step up that follows
        // gives the 1 found in MarginTop at the end.
        D.ClickUpDown(QStringLiteral("UpDownMarginUp"), false);
        D.ClickUpDown(QStringLiteral("UpDownMarginUp"), false);
        EXPECT_EQ(D.Text(QStringLiteral("ledMarginTop")), QStringLiteral("0"));
        D.ClickUpDown(QStringLiteral("UpDownMarginUp"), true);
        // Margins wider than the page.
        D.SetText(QStringLiteral("ledMarginLeft"), QStringLiteral("240"));
        D.PressOK();
        EXPECT_TRUE(D.IsOpen());
        EXPECT_EQ(D.Messages(), QStringList{QStringLiteral("存在非法数值！")});
        D.SetText(QStringLiteral("ledMarginLeft"), QStringLiteral("20"));
        D.PressOK();
    });
    ASSERT_TRUE(ShowDialog_SetupPaper(Info));
    EXPECT_EQ(Info.Value.Width, 250);
    EXPECT_EQ(Info.Value.Height, 176);
    EXPECT_EQ(Info.Value.MarginTop, 1);
}
