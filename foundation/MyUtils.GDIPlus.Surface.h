#pragma once
// The drawing surface every score drawing goes through: a page unit and page scale on top of the device's
// resolution, a world transform, a state stack, clipping and smoothing switches, over a QPainter. A surface
// without a painter measures only: it answers every conversion and ignores drawing calls. Text is measured on
// either kind the same way, so screen, print and PDF lay out alike.
//
// Coordinates: a world point goes through the world transform into page units, then through
// PageScale x (device dots per page unit) into device pixels.

#include "MyUtils.GDIPlus.KtPath.h"
#include "MyUtils.GDIPlus.Types.h"

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QStringList>
#include <QTransform>
#include <vector>

class QPainter;
class TKtOutlineCache;

inline QColor KtColor(TGPColor AColor) {
    return QColor::fromRgba(AColor);
}
// A pen with flat caps and miter joins (limit 10); a width of 0 or below is a hairline, one device pixel wide
// whatever the transform.
QPen KtPen(TGPColor AColor, qreal AWidth);
// Device dots per unit (a page unit or a font's unit) at ADpi; 1 for pixels and the display unit.
qreal DotsPerUnit(TGPUnit AUnit, qreal ADpi);
inline QBrush KtSolidBrush(TGPColor AColor) {
    return QBrush(KtColor(AColor));
}

class TKtGraphics {
public:
    // Draws with APainter; the resolution is the painter's device's. The painter's own transform at this
    // moment stays under everything the surface sets.
    explicit TKtGraphics(QPainter *APainter);
    // A measuring surface of the given resolution.
    TKtGraphics(qreal ADpiX = 96, qreal ADpiY = 96);

    QPainter *Painter() const { return FPainter; }

    TGPUnit GetPageUnit() const { return FState.PageUnit; }
    void SetPageUnit(TGPUnit AUnit);
    float GetPageScale() const { return FState.PageScale; }
    void SetPageScale(float AScale);
    float GetDpiX() const { return FDpiX; }
    float GetDpiY() const { return FDpiY; }
    // Overrides the resolution, for tests and for targets that report none.
    void SetDpi(qreal ADpiX, qreal ADpiY);

    QTransform GetTransform() const { return FState.World; }
    void SetTransform(const QTransform &AMatrix);
    void ResetTransform();
    // Prepended unless bAppend: the new operation acts on world points before the current transform.
    void ScaleTransform(qreal Sx, qreal Sy, bool bAppend = false);
    void TranslateTransform(qreal Dx, qreal Dy, bool bAppend = false);

    // Device pixels per page unit in x and y, page scale included.
    QTransform PageToDeviceTransform() const;
    QTransform WorldToDeviceTransform() const { return FState.World * PageToDeviceTransform(); }

    TGPSmoothingMode GetSmoothingMode() const { return FState.Smoothing; }
    void SetSmoothingMode(TGPSmoothingMode AMode);
    TGPTextRenderingHint GetTextRenderingHint() const { return FState.TextHint; }
    void SetTextRenderingHint(TGPTextRenderingHint AHint);

    // Save returns a token; Restore goes back to that state and forgets every state saved after it.
    uint32_t Save();
    void Restore(uint32_t AToken);

    // Clip areas are given in world coordinates and kept in device coordinates, so later transforms do not
    // move them.
    void SetClip(const QRectF &AWorldRect, bool bIntersect = false);
    void SetClip(const TKtPath &AWorldPath, bool bIntersect = false);
    void ResetClip();
    bool IsClipped() const { return FState.bClip; }
    // The clip area in world coordinates; without clipping an unbounded rectangle.
    QRectF GetClipBounds() const;

    void FillPath(const QBrush &ABrush, const TKtPath &APath);
    void DrawPath(const QPen &APen, const TKtPath &APath);
    void FillRectangle(const QBrush &ABrush, const QRectF &ARect);
    void DrawRectangle(const QPen &APen, const QRectF &ARect);
    void DrawLine(const QPen &APen, QPointF P1, QPointF P2);
    void DrawImage(const QImage &AImage, const QRectF &ADstRect);
    void Clear(TGPColor AColor);
    void Flush() {}

    // Every drawing call is also written as one line of text (world coordinates), for tests and diagnosis.
    void SetRecorder(QStringList *ARecorder) { FRecorder = ARecorder; }

    // For the display only: solid fills are drawn from the given picture cache instead of being
    // rasterized each time, equal to the exact fill within anti-aliasing (see TKtOutlineCache). Paper,
    // files and pictures keep the default, none. The cache is the caller's and must outlive the surface.
    void SetOutlineCache(TKtOutlineCache *ACache);
    TKtOutlineCache *GetOutlineCache() const { return FOutlineCache; }

private:
    struct TState {
        TGPUnit PageUnit = UnitPixel;
        float PageScale = 1;
        QTransform World;
        TGPSmoothingMode Smoothing = SmoothingModeNone;
        TGPTextRenderingHint TextHint = TextRenderingHintSystemDefault;
        bool bClip = false;
        QPainterPath ClipDevice;
    };
    void ApplyClip();
    void ApplyHints();
    bool BeginDraw();
    void Record(const QString &ALine);

    QPainter *FPainter = nullptr;
    QTransform FBase;
    float FDpiX = 96, FDpiY = 96;
    TState FState;
    std::vector<std::pair<uint32_t, TState>> FSaved;
    uint32_t FNextToken = 1;
    QStringList *FRecorder = nullptr;
    TKtOutlineCache *FOutlineCache = nullptr;
    // The painter's own device transform when the surface began, and its way back from device pixels to
    // the painter's coordinates; the cache places its pictures with them.
    QTransform FBaseDevice;
    QTransform FDeviceToPainter;
    bool bDeviceKnown = false;
};

// Prepares a surface for drawing a score: anti-aliased shapes and text, page unit millimetre at APageScale,
// no world transform. The score view, printing and image export call it before they draw.
void Graphics_SetupForScore(TKtGraphics *g, float APageScale);
