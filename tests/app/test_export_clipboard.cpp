// The copy of a page, or an area of it, to the system clipboard as a picture.
// Correct output: the caret's page as a PNG of the paper's pixel size at 300 dots per inch; an area's
// picture of the area's size.

#include "MainFormForTests.h"

#include "Vek4.ABC.DocumentFile.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Export.Writers.h"
#include "Vek4.Form.Main.Export.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <algorithm>

class ExportClipboard : public MainFormTest {
protected:
    void Open() {
        const QString Path = Dir.filePath(QStringLiteral("song.vekabc"));
        QFile F(Path);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(ABC_Document_ToFileBytes(QStringLiteral("// VEK-ABC\r.Voice\r1 2 3 4 | 5 6 7 1 | $\r")));
        F.close();
        HintAnswer = true;
        Start(Path);
        QGuiApplication::clipboard()->clear();
    }
    QImage Picture() const {
        const QMimeData *Mime = QGuiApplication::clipboard()->mimeData();
        return Mime ? QImage::fromData(Mime->data(QStringLiteral("image/png")), "PNG") : QImage();
    }
};

TEST_F(ExportClipboard, TheCaretsPageBecomesAPictureAt300DotsPerInch) {
    Open();
    const TrecVek4DocOptionsParam_Paper &Paper = DocOptions().Param_Paper;
    ASSERT_TRUE(Form->Exports().Operation_CopyCurrPageOrSelectionToWindowsClipboard(TrecVek4RectAtPage{}));
    const QImage P = Picture();
    EXPECT_EQ(P.size(), ExportImage_PixelSize(QSizeF(Paper.Width, Paper.Height), 300));
    EXPECT_NEAR(P.dotsPerMeterX() * 0.0254, 300.0, 0.5);
    EXPECT_EQ(std::count(Hints.begin(), Hints.end(), ofhtExportToClipboard_Before), 0);
}

TEST_F(ExportClipboard, AnAreaBecomesAPictureOfItsSize) {
    Open();
    TrecVek4RectAtPage Area;
    Area.Initialize(0, QRectF(25.4, 203.2, 50.8, 25.4));
    ASSERT_TRUE(Form->Exports().Operation_CopyCurrPageOrSelectionToWindowsClipboard(Area));
    EXPECT_EQ(Picture().size(), QSize(600, 300));
}
