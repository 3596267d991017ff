// The copy of a page, or of an area of it, to the system clipboard as a picture, for pasting a score into
// another program.

#include "Vek4.Form.Main.Export.h"

#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Export.Writers.h"
#include "Vek4.Form.Main.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <cmath>

namespace {

// Asks its questions first, then renders one page, crops it to the selected area if there is one,
// and hands it to the clipboard as the last step, so an earlier exit leaves the clipboard's
// content in place. One resolution drives the rendering, the millimetre conversion and the stored
// density, which must agree.
constexpr float kClipboardDPI = 300.0f;

} // namespace

bool TVek4MainFormExport::Operation_CopyCurrPageOrSelectionToWindowsClipboard(
    const TrecVek4RectAtPage &ASelectingArea) {
    TVek4SimpleBuffer *M = FForm.GetSimpleBuffer();
    if (!M) return false;
    // An area whose page index lies outside the document counts as no area, and the caret's whole
    // page is copied.
    const bool bArea = ASelectingArea.IsValid() && ASelectingArea.PageIndex >= 0 &&
                       ASelectingArea.PageIndex < M->GetPagesCount();
    if (bArea && M->AttachmentsOperation_SelectingAreaIsNoSymbol(ASelectingArea) &&
        !FForm.ShowOperationHint(ofhtExportToClipboard_Before, QString()))
        return false;
    if (!CheckJustifyBeforeExport()) return false;
    const int32_t Page = bArea ? ASelectingArea.PageIndex : M->GetPageIndexOfCaret();
    if (Page < 0 || Page >= M->GetPagesCount()) return false;
    QImage Picture = ExportImage_RenderPage(*M, Page, kClipboardDPI, false);
    if (Picture.isNull()) return false;
    if (bArea) {
        const double PixelsPerMm = kClipboardDPI / 25.4;
        const QRectF &R = ASelectingArea.Rect;
        // Whole pixels by rounding, so that an area of whole pixels keeps its exact size.
        const QPoint TopLeft(int(std::lround(R.left() * PixelsPerMm)),
                             int(std::lround(R.top() * PixelsPerMm)));
        const QPoint BottomRight(int(std::lround(R.right() * PixelsPerMm)),
                                 int(std::lround(R.bottom() * PixelsPerMm)));
        // QRect's second corner is inclusive, hence the minus one: edges at 10 mm and 20 mm round
        // to pixels 118 and 236, giving columns 118 to 235.
        const QRect Pixels = QRect(TopLeft, BottomRight - QPoint(1, 1)) & Picture.rect();
        if (Pixels.isEmpty()) return false;
        Picture = Picture.copy(Pixels);
    }
    // 300 / 0.0254 rounds to 11811; it is set before saving so that the PNG bytes carry it too.
    const int DotsPerMeter = int(std::lround(kClipboardDPI / 0.0254));
    Picture.setDotsPerMeterX(DotsPerMeter);
    Picture.setDotsPerMeterY(DotsPerMeter);
    QByteArray Png;
    QBuffer Buffer(&Png);
    Buffer.open(QIODevice::WriteOnly);
    if (!Picture.save(&Buffer, "PNG")) return false;
    auto *Mime = new QMimeData;
    Mime->setData(QStringLiteral("image/png"), Png);
    Mime->setImageData(Picture);
    // The clipboard takes ownership of Mime.
    QGuiApplication::clipboard()->setMimeData(Mime);
    return true;
}
