/*
 * Rasterizes solid-coloured outlines into one shared pixel block and copies the finished picture
 * wherever the same outline is filled again. Fill first rejects what a picture can't reproduce,
 * then builds a key from shape, colour, scale, quarter-pixel phase and fill mode, and looks it up
 * with SlotOf. On a miss MakePicture draws into the block through an ImageOf view, and both hits
 * and misses end in one drawImage. Single pictures are never dropped: when the table or the block
 * is full, Clear empties both together and filling starts over.
 */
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

uint64_t Bits(double AValue) {
    uint64_t r = 0;
    std::memcpy(&r, &AValue, sizeof r);
    return r;
}

} // namespace

// The two phases and the fill mode take separate bytes of the last word, so they can't overlap:
// phases 3 and 1 with winding give 3 + 256 + 65536 = 65795.
size_t TKtOutlineCache::HashOf(const TKey &AKey) {
    uint64_t h = KtHash_MixWord(AKey.Shape, AKey.Color);
    h = KtHash_MixWord(h, Bits(AKey.ScaleX));
    h = KtHash_MixWord(h, Bits(AKey.ScaleY));
    return size_t(
        KtHash_MixWord(h, uint64_t(AKey.PhaseX) | uint64_t(AKey.PhaseY) << 8 | uint64_t(AKey.bWinding) << 16));
}

TKtOutlineCache::TKtOutlineCache() = default;
TKtOutlineCache::~TKtOutlineCache() = default;

// Both blocks stay allocated; only the used marks and totals go back. New pictures then overwrite
// the pixels from offset 0, so no slot reference or ImageOf view may be used across this call.
void TKtOutlineCache::Clear() {
    if (FSlots)
        for (size_t i = 0; i < kSlotCount; ++i)
            FSlots[i].bUsed = false;
    FCount = 0;
    FBytes = 0;
}

// Linear probing; the mask works as a modulo only while kSlotCount is a power of two. Freeing one
// slot alone would cut the probe chains running through it. FSlots must exist already.
TKtOutlineCache::TSlot &TKtOutlineCache::SlotOf(const TKey &AKey) {
    // At most half the slots are used, so a free one always ends the search.
    size_t i = HashOf(AKey) & (kSlotCount - 1);
    while (FSlots[i].bUsed && !(FSlots[i].Key == AKey))
        i = (i + 1) & (kSlotCount - 1);
    return FSlots[i];
}

// Answers false only when the block lacks room, with FBytes untouched so the caller can clear and
// retry. True with W still 0 means the outline must be filled exactly.
bool TKtOutlineCache::MakePicture(const TKtPath &APath, const QTransform &AImageTransform,
                                  const QRectF &ADeviceBounds, QPoint AWhole, const QColor &AColor,
                                  TSlot &ASlot) {
    ASlot.W = ASlot.H = 0;
    if (!(ADeviceBounds.width() <= kMaxSide && ADeviceBounds.height() <= kMaxSide)) return true;
    // A pixel of room on every side for the anti-aliased edge.
    const int x0 = int(std::floor(ADeviceBounds.left())) - 1, y0 = int(std::floor(ADeviceBounds.top())) - 1;
    const int x1 = int(std::ceil(ADeviceBounds.right())) + 1, y1 = int(std::ceil(ADeviceBounds.bottom())) + 1;
    const size_t Bytes = size_t(x1 - x0) * size_t(y1 - y0) * 4;
    if (Bytes > kMaxBytes) return true;
    if (FBytes + Bytes > kMaxBytes) return false; // full: the caller starts again empty
    ASlot.PixelOffset = uint32_t(FBytes);
    ASlot.W = uint16_t(x1 - x0);
    ASlot.H = uint16_t(y1 - y0);
    // Kept relative to the anchor's whole pixel, so one picture serves every place: with x0 = 98
    // and an anchor at 100 it is -2, and an anchor at 300 draws from 298.
    ASlot.Offset = QPoint(x0 - AWhole.x(), y0 - AWhole.y());
    FBytes += Bytes;
    QImage Image = ImageOf(ASlot);
    // The block holds uninitialised bytes or pixels of pictures from before a Clear.
    Image.fill(Qt::transparent);
    QPainter p(&Image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setTransform(AImageTransform * QTransform::fromTranslate(-x0, -y0));
    p.fillPath(APath.ToQPainterPath(), AColor);
    return true;
}

QImage TKtOutlineCache::ImageOf(const TSlot &ASlot) const {
    // A view on the block's pixels, no copy.
    return QImage(FPixels.get() + ASlot.PixelOffset, ASlot.W, ASlot.H, ASlot.W * 4,
                  QImage::Format_ARGB32_Premultiplied);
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
    // Floor keeps the fraction non-negative left of zero too: -0.3 rounds to -0.25, giving whole
    // pixel -1 and phase 3.
    const QPoint Whole(int(std::floor(Rounded.x())), int(std::floor(Rounded.y())));
    TKey Key;
    Key.Shape = APath.ShapeHash();
    Key.Color = ABrush.color().rgba64();
    Key.ScaleX = AWorldToDevice.m11();
    Key.ScaleY = AWorldToDevice.m22();
    Key.PhaseX = uint8_t((Rounded.x() - Whole.x()) * kPhaseSteps);
    Key.PhaseY = uint8_t((Rounded.y() - Whole.y()) * kPhaseSteps);
    Key.bWinding = APath.GetFillMode() == FillModeWinding;

    if (!FSlots) {
        FSlots.reset(new (std::nothrow) TSlot[kSlotCount]);
        FPixels.reset(new (std::nothrow) uchar[kMaxBytes]);
        if (!FSlots || !FPixels) {
            FSlots.reset();
            FPixels.reset();
            return false;
        }
    }
    TSlot *Slot = &SlotOf(Key);
    if (!Slot->bUsed) {
        // Drawn as this outline would be if its first point lay on the rounded place.
        const QTransform ToImage =
            AWorldToDevice * QTransform::fromTranslate(Rounded.x() - Anchor.x(), Rounded.y() - Anchor.y());
        const QRectF Bounds = ToImage.mapRect(APath.GetBounds());
        if (FCount >= kMaxCount) {
            Clear();
            Slot = &SlotOf(Key);
        }
        if (!MakePicture(APath, ToImage, Bounds, Whole, ABrush.color(), *Slot)) {
            Clear();
            Slot = &SlotOf(Key);
            MakePicture(APath, ToImage, Bounds, Whole, ABrush.color(), *Slot);
        }
        // Exact-fill outlines are stored as well, so the next call finds W = 0 without measuring
        // them again.
        Slot->Key = Key;
        Slot->bUsed = true;
        ++FCount;
    }
    if (Slot->W == 0) return false;
    APainter.setTransform(
        QTransform::fromTranslate(Whole.x() + Slot->Offset.x(), Whole.y() + Slot->Offset.y()) *
        ADeviceToPainter);
    APainter.drawImage(QPointF(0, 0), ImageOf(*Slot));
    return true;
}
