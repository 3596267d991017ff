#include "MyUtils.GDIPlus.OutlineCache.h"

#include <QPainter>
#include <cmath>
#include <cstring>
#include <new>

namespace {

// Places are rounded to this fraction of a pixel.
constexpr int kPhaseSteps = 4;
// Beyond this a device coordinate no longer fits a pixel position.
constexpr double kMaxCoordinate = 1 << 24;

uint64_t HashMix(uint64_t AHash, uint64_t AWord) {
    uint64_t z = (AHash ^ AWord) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t Bits(double AValue) {
    uint64_t r = 0;
    std::memcpy(&r, &AValue, sizeof r);
    return r;
}

} // namespace

size_t TKtOutlineCache::TKeyHash::operator()(const TKey &AKey) const {
    uint64_t h = HashMix(AKey.Shape, AKey.Color);
    h = HashMix(h, Bits(AKey.ScaleX));
    h = HashMix(h, Bits(AKey.ScaleY));
    return size_t(
        HashMix(h, uint64_t(AKey.PhaseX) | uint64_t(AKey.PhaseY) << 8 | uint64_t(AKey.bWinding) << 16));
}

TKtOutlineCache::TKtOutlineCache() = default;
TKtOutlineCache::~TKtOutlineCache() = default;

void TKtOutlineCache::Clear() {
    FSprites.clear();
    FBytes = 0;
}

uchar *TKtOutlineCache::TakePixels(size_t ABytes) {
    // The pictures' pixels come from one block of their own, taken once: scattered among the page
    // model's allocations, pictures that outlive a model would keep the heap from shrinking after it.
    if (!FPixels) FPixels.reset(new (std::nothrow) uchar[kMaxBytes]);
    if (!FPixels || ABytes > kMaxBytes) return nullptr;
    if (FBytes + ABytes > kMaxBytes || FSprites.size() >= kMaxCount) Clear();
    uchar *r = FPixels.get() + FBytes;
    FBytes += ABytes;
    return r;
}

TKtOutlineCache::TSprite TKtOutlineCache::MakeSprite(const TKtPath &APath, const QTransform &AImageTransform,
                                                     const QRectF &ADeviceBounds, QPoint AWhole,
                                                     const QColor &AColor) {
    TSprite r;
    if (!(ADeviceBounds.width() <= kMaxSide && ADeviceBounds.height() <= kMaxSide)) return r;
    // A pixel of room on every side for the anti-aliased edge.
    const int x0 = int(std::floor(ADeviceBounds.left())) - 1, y0 = int(std::floor(ADeviceBounds.top())) - 1;
    const int x1 = int(std::ceil(ADeviceBounds.right())) + 1, y1 = int(std::ceil(ADeviceBounds.bottom())) + 1;
    const int w = x1 - x0, h = y1 - y0;
    uchar *Pixels = TakePixels(size_t(w) * size_t(h) * 4);
    if (!Pixels) return r;
    r.Image = QImage(Pixels, w, h, w * 4, QImage::Format_ARGB32_Premultiplied);
    if (r.Image.isNull()) return r;
    r.Image.fill(Qt::transparent);
    QPainter p(&r.Image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setTransform(AImageTransform * QTransform::fromTranslate(-x0, -y0));
    p.fillPath(APath.ToQPainterPath(), AColor);
    r.Offset = QPoint(x0 - AWhole.x(), y0 - AWhole.y());
    return r;
}

bool TKtOutlineCache::Fill(QPainter &APainter, const QTransform &AWorldToDevice,
                           const QTransform &ADeviceToPainter, const TKtPath &APath, const QBrush &ABrush) {
    if (APath.IsEmpty() || ABrush.style() != Qt::SolidPattern ||
        AWorldToDevice.type() > QTransform::TxScale || !APainter.testRenderHint(QPainter::Antialiasing) ||
        APainter.compositionMode() != QPainter::CompositionMode_SourceOver || APainter.opacity() != 1.0)
        return false;
    // The first point, rounded to a quarter pixel, places the picture: its whole pixel says where, its
    // fraction which picture.
    const QPointF Anchor = AWorldToDevice.map(APath.GetFirstPoint());
    if (!(std::fabs(Anchor.x()) < kMaxCoordinate && std::fabs(Anchor.y()) < kMaxCoordinate)) return false;
    const QPointF Rounded(std::round(Anchor.x() * kPhaseSteps) / kPhaseSteps,
                          std::round(Anchor.y() * kPhaseSteps) / kPhaseSteps);
    const QPoint Whole(int(std::floor(Rounded.x())), int(std::floor(Rounded.y())));
    TKey Key;
    Key.Shape = APath.ShapeHash();
    Key.Color = ABrush.color().rgba64();
    Key.ScaleX = AWorldToDevice.m11();
    Key.ScaleY = AWorldToDevice.m22();
    Key.PhaseX = uint8_t((Rounded.x() - Whole.x()) * kPhaseSteps);
    Key.PhaseY = uint8_t((Rounded.y() - Whole.y()) * kPhaseSteps);
    Key.bWinding = APath.GetFillMode() == FillModeWinding;

    auto It = FSprites.find(Key);
    if (It == FSprites.end()) {
        // Drawn as this outline would be if its first point lay on the rounded place.
        const QTransform ToImage =
            AWorldToDevice * QTransform::fromTranslate(Rounded.x() - Anchor.x(), Rounded.y() - Anchor.y());
        const QRectF Bounds = ToImage.mapRect(APath.GetBounds());
        TSprite Sprite = MakeSprite(APath, ToImage, Bounds, Whole, ABrush.color());
        It = FSprites.emplace(Key, std::move(Sprite)).first;
    }
    const TSprite &Sprite = It->second;
    if (Sprite.Image.isNull()) return false;
    APainter.setTransform(
        QTransform::fromTranslate(Whole.x() + Sprite.Offset.x(), Whole.y() + Sprite.Offset.y()) *
        ADeviceToPainter);
    APainter.drawImage(QPointF(0, 0), Sprite.Image);
    return true;
}
