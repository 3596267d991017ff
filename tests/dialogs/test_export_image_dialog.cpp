// "选择导出图像的格式和分辨率": it opens with the defaults, shows the pixel size as the resolution changes
// and reads the custom resolution back clamped.

#include "DialogTest.h"

#include "Vek4.HMI.DialogDriver.h"
#include "frmSelectFormatAndResForExportImage.h"

#include <QLabel>

// Checks the image export dialog through ShowDialog_SelectFormatAndResForExportImage, with a
// script registered before each call. A confirmed dialog writes the chosen format and resolution
// into the record; a cancelled one returns false.
class ExportImageDialog : public DialogTest {};

TEST_F(ExportImageDialog, OpensWithTheDefaultsAndTheA4PixelSize) {
    TrecVek4ExportImageInfo Info;
    ExportImageInfo_SetToDefault(Info);
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        auto &W = dynamic_cast<TVek4FormSelectFormatAndResForExportImage &>(D.Dialog());
        EXPECT_EQ(D.Index(QStringLiteral("rdgResType")), 1);
        EXPECT_EQ(D.Index(QStringLiteral("rdgFileFomat")), 0);
        EXPECT_FALSE(D.Enabled(QStringLiteral("ledDPIOfCustom")));
        EXPECT_EQ(D.Text(QStringLiteral("ledDPIOfCustom")), QStringLiteral("72"));
        // These are the 210 x 297 mm of A4 at 150 DPI: 210 / 25.4 * 150 is 1240.2. Item 2 doubles
        // both sides, which makes 300 DPI.
        EXPECT_EQ(W.lblPixelSize->text(), QStringLiteral("像素大小：1240 x 1754"));
        D.SetIndex(QStringLiteral("rdgResType"), 2);
        EXPECT_EQ(W.lblPixelSize->text(), QStringLiteral("像素大小：2480 x 3508"));
        D.PressCancel();
    });
    EXPECT_FALSE(ShowDialog_SelectFormatAndResForExportImage(Info));
    // Still the default, although the script had switched to item 2 before cancelling.
    EXPECT_EQ(Info.Resolution.ResType, 1);
}

TEST_F(ExportImageDialog, CustomResolutionIsClampedAndANonNumberGives72) {
    // 2000 is cut to the upper limit of 1200, while 300 passes unchanged.
    struct Row {
        const char *Typed;
        float DPI;
    } Rows[] = {{"2000", 1200}, {"abc", 72}, {"300", 300}};
    for (const Row &R : Rows) {
        SCOPED_TRACE(R.Typed);
        TrecVek4ExportImageInfo Info;
        HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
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
        // With no item selected OK is refused, so the script has to cancel for the call below to
        // return.
        D.SetIndex(QStringLiteral("rdgResType"), -1);
        D.PressOK();
        EXPECT_TRUE(D.IsOpen());
        D.PressCancel();
    });
    EXPECT_FALSE(ShowDialog_SelectFormatAndResForExportImage(Info));
}
