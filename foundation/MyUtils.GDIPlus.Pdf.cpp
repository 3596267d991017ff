#include "MyUtils.GDIPlus.Pdf.h"

#include "MyUtils.Format.h"

#include <QPaintDevice>
#include <QPainter>

namespace {

TKtPdfDocument *gCurrentPdfDocument = nullptr;

} // namespace

TKtPdfDocument *Pdf_CurrentDocument() {
    return gCurrentPdfDocument;
}

TKtPdfCurrentDocumentScope::TKtPdfCurrentDocumentScope(TKtPdfDocument *ADocument)
    : FPrevious(gCurrentPdfDocument) {
    gCurrentPdfDocument = ADocument;
}

TKtPdfCurrentDocumentScope::~TKtPdfCurrentDocumentScope() {
    gCurrentPdfDocument = FPrevious;
}

void Pdf_EmitGPPath(const TKtPath *APath, TKtPdfPageSink *APage) {
    if (!APath || APath->IsEmpty() || !APage) return;
    const auto &pts = APath->Points();
    const auto &types = APath->Types();
    const int32_t n = APath->GetPointCount();
    int32_t i = 0;
    while (i < n) {
        switch (types[i] & PathPointTypePathTypeMask) {
        case PathPointTypeStart:
            APage->MoveTo(pts[i].x(), pts[i].y());
            ++i;
            break;
        case PathPointTypeLine:
            APage->LineTo(pts[i].x(), pts[i].y());
            if (types[i] & PathPointTypeCloseSubpath) APage->ClosePath();
            ++i;
            break;
        case PathPointTypeBezier:
            if (i + 2 >= n) {
                ++i;
                break;
            }
            APage->CurveTo(pts[i].x(), pts[i].y(), pts[i + 1].x(), pts[i + 1].y(), pts[i + 2].x(),
                           pts[i + 2].y());
            if (types[i + 2] & PathPointTypeCloseSubpath) APage->ClosePath();
            i += 3;
            break;
        default:
            ++i;
            break;
        }
    }
}

void Pdf_FillGPPathOnPage(const TKtPath *APath, TKtPdfPageSink *APage, TGPColor AColor) {
    if (!APath || APath->IsEmpty() || !APage) return;
    Pdf_EmitGPPath(APath, APage);
    APage->SetRGBColor(GPColor_R(AColor) / 255.0, GPColor_G(AColor) / 255.0, GPColor_B(AColor) / 255.0);
    if (APath->GetFillMode() == FillModeWinding)
        APage->FillNonZero();
    else
        APage->FillEvenOdd();
}

void Pdf_FillGPPath(const TKtPath *APath, TGPPointF AOffset, TGPColor AColor) {
    TKtPdfDocument *doc = Pdf_CurrentDocument();
    if (!doc || !APath || APath->IsEmpty()) return;
    TKtPath copy = *APath;
    QTransform m;
    m.translate(AOffset.x(), AOffset.y());
    m = m * QTransform::fromScale(kPdfPointsPerMillimeter, kPdfPointsPerMillimeter);
    copy.Transform(m);
    Pdf_FillGPPathOnPage(&copy, doc->CurrentPage(), AColor);
}

void TKtPdfPainterPageSink::MoveTo(qreal X, qreal Y) {
    FPath.moveTo(X, Y);
}
void TKtPdfPainterPageSink::LineTo(qreal X, qreal Y) {
    FPath.lineTo(X, Y);
}
void TKtPdfPainterPageSink::CurveTo(qreal X1, qreal Y1, qreal X2, qreal Y2, qreal X3, qreal Y3) {
    FPath.cubicTo(X1, Y1, X2, Y2, X3, Y3);
}
void TKtPdfPainterPageSink::ClosePath() {
    FPath.closeSubpath();
}
void TKtPdfPainterPageSink::SetRGBColor(qreal R, qreal G, qreal B) {
    FColor = QColor::fromRgbF(R, G, B);
}

void TKtPdfPainterPageSink::FillEvenOdd() {
    Fill(Qt::OddEvenFill);
}
void TKtPdfPainterPageSink::FillNonZero() {
    Fill(Qt::WindingFill);
}

void TKtPdfPainterPageSink::Fill(Qt::FillRule ARule) {
    if (FPainter && FPainter->device()) {
        const qreal kx = FPainter->device()->logicalDpiX() / 72.0;
        const qreal ky = FPainter->device()->logicalDpiY() / 72.0;
        FPath.setFillRule(ARule);
        FPainter->save();
        FPainter->resetTransform();
        FPainter->scale(kx, ky);
        FPainter->fillPath(FPath, FColor);
        FPainter->restore();
    }
    FPath.clear();
}

namespace {
QString N(qreal v) {
    return FloatToFixedText(v, 3);
}
} // namespace

void TKtPdfRecordingPageSink::MoveTo(qreal X, qreal Y) {
    Operators << N(X) + u' ' + N(Y) + QStringLiteral(" m");
}
void TKtPdfRecordingPageSink::LineTo(qreal X, qreal Y) {
    Operators << N(X) + u' ' + N(Y) + QStringLiteral(" l");
}
void TKtPdfRecordingPageSink::CurveTo(qreal X1, qreal Y1, qreal X2, qreal Y2, qreal X3, qreal Y3) {
    Operators << N(X1) + u' ' + N(Y1) + u' ' + N(X2) + u' ' + N(Y2) + u' ' + N(X3) + u' ' + N(Y3) +
                     QStringLiteral(" c");
}
void TKtPdfRecordingPageSink::ClosePath() {
    Operators << QStringLiteral("h");
}
void TKtPdfRecordingPageSink::SetRGBColor(qreal R, qreal G, qreal B) {
    const QString c = N(R) + u' ' + N(G) + u' ' + N(B);
    Operators << c + QStringLiteral(" rg") << c + QStringLiteral(" RG");
}
void TKtPdfRecordingPageSink::FillEvenOdd() {
    Operators << QStringLiteral("f*");
}
void TKtPdfRecordingPageSink::FillNonZero() {
    Operators << QStringLiteral("f");
}
