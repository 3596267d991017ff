/*
 * Turns drawing calls in world coordinates into QPainter calls, keeping its own state of page
 * unit, page scale, world transform, hints and clip. Unit, scale and world setters only change
 * that state, and BeginDraw hands the combined transform to the painter when something is drawn;
 * hints and clips are passed on at once. Drawing calls write their recorder line before looking
 * for a painter, so a surface without one can still be recorded. Fills may be taken by the outline
 * cache or the PDF glyph writer instead of the painter's own path fill.
 */
#include "MyUtils.GDIPlus.Surface.h"

#include "MyUtils.Format.h"
#include "MyUtils.GDIPlus.OutlineCache.h"
#include "MyUtils.GDIPlus.Pdf.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>

QPen KtPen(TGPColor AColor, qreal AWidth) {
    QPen pen(KtColor(AColor));
    pen.setWidthF(AWidth > 0 ? AWidth : 0);
    pen.setCosmetic(!(AWidth > 0));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setMiterLimit(10);
    return pen;
}

// At 96 dpi a point gives 96 / 72 = 1.333 dots and a millimetre 96 / 25.4 = 3.78.
qreal DotsPerUnit(TGPUnit AUnit, qreal ADpi) {
    switch (AUnit) {
    case UnitPoint:
        return ADpi / 72.0;
    case UnitInch:
        return ADpi;
    case UnitDocument:
        return ADpi / 300.0;
    case UnitMillimeter:
        return ADpi / 25.4;
    default:
        return 1;
    }
}

namespace {

QString Num(qreal v) {
    return FloatToFixedText(v, 3);
}
QString RectText(const QRectF &r) {
    return u'(' + Num(r.x()) + u',' + Num(r.y()) + u',' + Num(r.width()) + u',' + Num(r.height()) + u')';
}
QString ColorText(const QColor &c) {
    // The digits are alpha, red, green, blue; without the padding a transparent red, 00FF0000,
    // would print as FF0000 and lose its alpha.
    return QString::number(c.rgba(), 16).toUpper().rightJustified(8, u'0');
}
QString PenText(const QPen &p) {
    QString s = u'#' + ColorText(p.color()) + QStringLiteral(" w=") + Num(p.isCosmetic() ? 0 : p.widthF());
    if (p.style() == Qt::CustomDashLine) {
        s += QStringLiteral(" dash=");
        const auto d = p.dashPattern();
        for (int i = 0; i < d.size(); ++i)
            s += (i ? QStringLiteral("/") : QString()) + Num(d[i]);
    }
    return s;
}
QString BrushText(const QBrush &b) {
    if (b.style() == Qt::SolidPattern) return u'#' + ColorText(b.color());
    return QStringLiteral("brush%1").arg(int(b.style()));
}

} // namespace

TKtGraphics::TKtGraphics(QPainter *APainter) : FPainter(APainter) {
    if (FPainter) {
        FBase = FPainter->transform();
        FBaseDevice = FPainter->deviceTransform();
        bool bInvertible = false;
        // Leads from device pixels back to the painter's untransformed coordinates, then forward
        // through FBase. A singular device transform has no way back, so bDeviceKnown stays false
        // and SetOutlineCache refuses the cache.
        FDeviceToPainter = FBaseDevice.inverted(&bInvertible) * FBase;
        bDeviceKnown = bInvertible;
        if (QPaintDevice *dev = FPainter->device()) {
            FDpiX = float(dev->logicalDpiX());
            FDpiY = float(dev->logicalDpiY());
        }
        ApplyHints();
    }
}

TKtGraphics::TKtGraphics(qreal ADpiX, qreal ADpiY) : FDpiX(float(ADpiX)), FDpiY(float(ADpiY)) {}

void TKtGraphics::SetPageUnit(TGPUnit AUnit) {
    FState.PageUnit = AUnit == UnitWorld ? UnitPixel : AUnit;
}
void TKtGraphics::SetPageScale(float AScale) {
    // A scale of 0 or below is ignored and the previous one stays, because other conversions
    // divide by this factor.
    if (AScale > 0) FState.PageScale = AScale;
}
void TKtGraphics::SetDpi(qreal ADpiX, qreal ADpiY) {
    if (ADpiX > 0 && ADpiY > 0) {
        FDpiX = float(ADpiX);
        FDpiY = float(ADpiY);
    }
}

void TKtGraphics::SetTransform(const QTransform &AMatrix) {
    FState.World = AMatrix;
}
void TKtGraphics::ResetTransform() {
    FState.World.reset();
}
void TKtGraphics::ScaleTransform(qreal Sx, qreal Sy, bool bAppend) {
    // Qt applies the left factor first. With a world shift of 10, scaling by 2 takes x = 3 to 3 *
    // 2 + 10 = 16 when prepended and to (3 + 10) * 2 = 26 when appended.
    const QTransform m = QTransform::fromScale(Sx, Sy);
    FState.World = bAppend ? FState.World * m : m * FState.World;
}
void TKtGraphics::TranslateTransform(qreal Dx, qreal Dy, bool bAppend) {
    const QTransform m = QTransform::fromTranslate(Dx, Dy);
    FState.World = bAppend ? FState.World * m : m * FState.World;
}

QTransform TKtGraphics::PageToDeviceTransform() const {
    return QTransform::fromScale(FState.PageScale * DotsPerUnit(FState.PageUnit, FDpiX),
                                 FState.PageScale * DotsPerUnit(FState.PageUnit, FDpiY));
}

// The painter's state is only set when it changes: a PDF device writes its whole graphics state again at
// every change, which every symbol's save and restore would otherwise cause.
void TKtGraphics::ApplyHints() {
    if (!FPainter) return;
    const bool bAntialias =
        FState.Smoothing == SmoothingModeAntiAlias || FState.Smoothing == SmoothingModeHighQuality;
    const bool bTextAntialias = FState.TextHint == TextRenderingHintAntiAlias ||
                                FState.TextHint == TextRenderingHintAntiAliasGridFit ||
                                FState.TextHint == TextRenderingHintClearTypeGridFit;
    if (FPainter->testRenderHint(QPainter::Antialiasing) != bAntialias)
        FPainter->setRenderHint(QPainter::Antialiasing, bAntialias);
    if (FPainter->testRenderHint(QPainter::TextAntialiasing) != bTextAntialias)
        FPainter->setRenderHint(QPainter::TextAntialiasing, bTextAntialias);
}

void TKtGraphics::SetSmoothingMode(TGPSmoothingMode AMode) {
    FState.Smoothing = AMode;
    ApplyHints();
}
void TKtGraphics::SetTextRenderingHint(TGPTextRenderingHint AHint) {
    FState.TextHint = AHint;
    ApplyHints();
}

uint32_t TKtGraphics::Save() {
    // Resolution, recorder and outline cache lie outside TState, so Restore does not bring them
    // back.
    const uint32_t token = FNextToken++;
    FSaved.emplace_back(token, FState);
    return token;
}

void TKtGraphics::Restore(uint32_t AToken) {
    auto it = std::find_if(FSaved.begin(), FSaved.end(), [&](const auto &e) { return e.first == AToken; });
    // An unknown or already restored token changes nothing. The entry itself is erased below as
    // well, so a token works once.
    if (it == FSaved.end()) return;
    FState = it->second;
    FSaved.erase(it, FSaved.end());
    // The painter holds hints and clip too, so they are pushed again here; the transform follows
    // at the next BeginDraw.
    ApplyHints();
    ApplyClip();
}

void TKtGraphics::ApplyClip() {
    if (!FPainter) return;
    // Glyphs held back for a PDF page are written under the clip they were drawn under.
    if (FState.bClip || FPainter->hasClipping()) Pdf_FlushGlyphs(FPainter);
    // ClipDevice already contains the world and page transforms, and QPainter maps a clip path
    // through its current transform. With a drawing transform left in place the clip would be
    // scaled twice.
    if (FPainter->transform() != FBase) FPainter->setTransform(FBase);
    if (FState.bClip)
        FPainter->setClipPath(FState.ClipDevice);
    else if (FPainter->hasClipping())
        FPainter->setClipping(false);
}

void TKtGraphics::SetClip(const QRectF &AWorldRect, bool bIntersect) {
    QPainterPath p;
    p.addRect(AWorldRect);
    const QPainterPath dev = WorldToDeviceTransform().map(p);
    // Intersecting without an active clip just sets the new area; ClipDevice is empty then, and a
    // real intersection would hide everything.
    FState.ClipDevice = (bIntersect && FState.bClip) ? FState.ClipDevice.intersected(dev) : dev;
    FState.bClip = true;
    ApplyClip();
}

void TKtGraphics::SetClip(const TKtPath &AWorldPath, bool bIntersect) {
    const QPainterPath dev = WorldToDeviceTransform().map(AWorldPath.ToQPainterPath());
    FState.ClipDevice = (bIntersect && FState.bClip) ? FState.ClipDevice.intersected(dev) : dev;
    FState.bClip = true;
    ApplyClip();
}

void TKtGraphics::ResetClip() {
    FState.bClip = false;
    FState.ClipDevice = QPainterPath();
    ApplyClip();
}

QRectF TKtGraphics::GetClipBounds() const {
    if (!FState.bClip) return QRectF(-4194304, -4194304, 8388608, 8388608);
    bool invertible = false;
    // Uses the transforms of this moment: a clip 200 pixels wide reads as 100 world units at a
    // total scale of 2. Under rotation the result is the box around the area, and a singular
    // transform gives an empty rectangle.
    const QTransform inv = WorldToDeviceTransform().inverted(&invertible);
    return invertible ? inv.mapRect(FState.ClipDevice.boundingRect()) : QRectF();
}

bool TKtGraphics::BeginDraw() {
    if (!FPainter) return false;
    // Glyphs held back for a PDF page go first, so that the page keeps the order things were drawn in.
    Pdf_FlushGlyphs(FPainter);
    // The product runs left to right: world, page, then the painter's original transform.
    // ApplyClip leaves the painter at FBase, so drawing in world coordinates has to come through
    // here first.
    const QTransform T = WorldToDeviceTransform() * FBase;
    if (FPainter->transform() != T) FPainter->setTransform(T);
    return true;
}

void TKtGraphics::Record(const QString &ALine) {
    if (FRecorder) FRecorder->append(ALine);
}

void TKtGraphics::FillPath(const QBrush &ABrush, const TKtPath &APath) {
    if (APath.IsEmpty()) return;
    // The text of a call is only made for a recorder.
    if (FRecorder)
        Record(QStringLiteral("FillPath ") + BrushText(ABrush) + QStringLiteral(" points=") +
               QString::number(APath.GetPointCount()) + u' ' + RectText(APath.GetBounds()));
    if (!FPainter) return;
    // The cache gets the transform to real device pixels (FBaseDevice), the PDF writer the one to
    // the painter's coordinates (FBase). When one of them returns true the fill is done; otherwise
    // the next way is tried, down to the plain fill.
    if (FOutlineCache && FOutlineCache->Fill(*FPainter, WorldToDeviceTransform() * FBaseDevice,
                                             FDeviceToPainter, APath, ABrush))
        return;
    if (APath.HasGlyphPlacements() && FPainter->paintEngine() &&
        FPainter->paintEngine()->type() == QPaintEngine::Pdf)
        if (TKtPdfDocument *Doc = Pdf_CurrentDocument())
            if (TKtPdfGlyphWriter *Writer = Doc->GlyphWriter())
                if (Writer->FillPath(*FPainter, WorldToDeviceTransform() * FBase, APath, ABrush)) return;
    if (BeginDraw()) FPainter->fillPath(APath.ToQPainterPath(), ABrush);
}

void TKtGraphics::SetOutlineCache(TKtOutlineCache *ACache) {
    FOutlineCache = bDeviceKnown ? ACache : nullptr;
}

void TKtGraphics::DrawPath(const QPen &APen, const TKtPath &APath) {
    if (APath.IsEmpty()) return;
    if (FRecorder)
        Record(QStringLiteral("DrawPath ") + PenText(APen) + QStringLiteral(" points=") +
               QString::number(APath.GetPointCount()) + u' ' + RectText(APath.GetBounds()));
    if (BeginDraw()) FPainter->strokePath(APath.ToQPainterPath(), APen);
}

void TKtGraphics::FillRectangle(const QBrush &ABrush, const QRectF &ARect) {
    if (FRecorder) Record(QStringLiteral("FillRectangle ") + BrushText(ABrush) + u' ' + RectText(ARect));
    if (BeginDraw()) FPainter->fillRect(ARect, ABrush);
}

void TKtGraphics::DrawRectangle(const QPen &APen, const QRectF &ARect) {
    if (FRecorder) Record(QStringLiteral("DrawRectangle ") + PenText(APen) + u' ' + RectText(ARect));
    if (BeginDraw()) {
        FPainter->setPen(APen);
        // The painter keeps the brush of earlier calls, and drawRect would fill the inside with
        // it.
        FPainter->setBrush(Qt::NoBrush);
        FPainter->drawRect(ARect);
    }
}

void TKtGraphics::DrawLine(const QPen &APen, QPointF P1, QPointF P2) {
    if (FRecorder)
        Record(QStringLiteral("DrawLine ") + PenText(APen) + QStringLiteral(" (") + Num(P1.x()) + u',' +
               Num(P1.y()) + QStringLiteral(")-(") + Num(P2.x()) + u',' + Num(P2.y()) + u')');
    if (BeginDraw()) {
        FPainter->setPen(APen);
        FPainter->drawLine(P1, P2);
    }
}

void TKtGraphics::DrawImage(const QImage &AImage, const QRectF &ADstRect) {
    if (AImage.isNull()) return;
    if (FRecorder)
        Record(QStringLiteral("DrawImage ") + QString::number(AImage.width()) + u'x' +
               QString::number(AImage.height()) + u' ' + RectText(ADstRect));
    if (BeginDraw()) FPainter->drawImage(ADstRect, AImage);
}

void TKtGraphics::Clear(TGPColor AColor) {
    if (FRecorder) Record(QStringLiteral("Clear #") + ColorText(KtColor(AColor)));
    if (!FPainter) return;
    Pdf_FlushGlyphs(FPainter);
    // The identity transform makes the rectangle match the device's own pixels, and Source mode
    // overwrites them, alpha included, where the default mode would blend a translucent colour.
    // Save and restore keep both changes from later drawing.
    FPainter->save();
    FPainter->resetTransform();
    FPainter->setCompositionMode(QPainter::CompositionMode_Source);
    if (QPaintDevice *dev = FPainter->device())
        FPainter->fillRect(QRect(0, 0, dev->width(), dev->height()), KtColor(AColor));
    FPainter->restore();
}

void Graphics_SetupForScore(TKtGraphics *g, float APageScale) {
    if (!g) return;
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    g->SetTextRenderingHint(TextRenderingHintAntiAlias);
    g->SetPageUnit(UnitMillimeter);
    // SetPageScale drops a scale of 0 or below, so the surface then keeps the one it had.
    g->SetPageScale(APageScale);
    g->ResetTransform();
}
