#pragma once
// Pictures of filled outlines, for a display that paints the same outlines again and again: a page shows
// the same digits, dots, bars and syllables many times, and every key rebuilds the page and paints it anew.
// An outline is rasterized once into a small anti-aliased picture and then copied to every place it stands
// at the same zoom, colour and sub-pixel phase, which costs a fraction of filling the outline each time.
//
// A picture stands for its outline moved by at most an eighth of a pixel in x and in y (the place is
// rounded to a quarter pixel), so a pixel's coverage differs from the exact fill's by at most the part of
// the pixel that a shift of (1/8, 1/8) uncovers, 15/64; pixels no edge comes near are the same. That is
// fine for the screen and wrong for paper and files, which therefore never use it.

#include "MyUtils.GDIPlus.KtPath.h"

#include <QBrush>
#include <QImage>
#include <QPoint>
#include <QTransform>
#include <cstddef>
#include <cstdint>
#include <memory>

class QPainter;

class TKtOutlineCache {
public:
    // Outlines larger than this on either side in device pixels are filled exactly: they are few (the
    // paper, long bars) and would take much memory.
    static constexpr int kMaxSide = 256;
    // When either bound would be passed the cache starts again empty. A page at one zoom needs a few
    // hundred pictures; the bounds keep what typing on a long score leaves behind (other sub-pixel
    // phases, colours, zooms) from growing the editor's memory by more than a few megabytes.
    static constexpr size_t kMaxCount = 4096;
    static constexpr size_t kSlotCount = 2 * kMaxCount;
    static constexpr size_t kMaxBytes = size_t(6) << 20;

    // Fills APath with ABrush by drawing a picture of it with APainter, the points going through
    // AWorldToDevice into device pixels; ADeviceToPainter takes device pixels back into the painter's
    // own coordinates (undoing what the painter adds for the device, such as its pixel ratio). Draws
    // nothing and answers false where only the exact fill will do: a brush that is not one solid colour,
    // a transform that rotates or shears, a painter that blends otherwise than normally or does
    // not anti-alias, an outline too large for a picture or with points at no finite place.
    TKtOutlineCache();
    ~TKtOutlineCache();
    TKtOutlineCache(const TKtOutlineCache &) = delete;
    TKtOutlineCache &operator=(const TKtOutlineCache &) = delete;

    bool Fill(QPainter &APainter, const QTransform &AWorldToDevice, const QTransform &ADeviceToPainter,
              const TKtPath &APath, const QBrush &ABrush);
    void Clear();
    // Pictures kept, and the bytes of their pixels.
    size_t Count() const { return FCount; }
    size_t Bytes() const { return FBytes; }

private:
    struct TKey {
        uint64_t Shape = 0;
        uint64_t Color = 0;
        double ScaleX = 0, ScaleY = 0;
        uint8_t PhaseX = 0, PhaseY = 0;
        bool bWinding = false;
        friend bool operator==(const TKey &, const TKey &) = default;
    };
    // A picture: its pixels at PixelOffset in the pixel block, W x H (0 x 0 marks an outline that is
    // filled exactly), lying at Offset from the whole pixel under the outline's first point.
    struct TSlot {
        TKey Key;
        uint32_t PixelOffset = 0;
        uint16_t W = 0, H = 0;
        QPoint Offset;
        bool bUsed = false;
    };
    static size_t HashOf(const TKey &AKey);
    // The slot of AKey, or the free slot where it would go.
    TSlot &SlotOf(const TKey &AKey);
    bool MakePicture(const TKtPath &APath, const QTransform &AImageTransform, const QRectF &ADeviceBounds,
                     QPoint AWhole, const QColor &AColor, TSlot &ASlot);
    QImage ImageOf(const TSlot &ASlot) const;

    // Everything lives in two blocks taken at the first picture and kept: pictures made while a page is
    // painted must not sit among the page model's allocations, where they would keep the heap from
    // shrinking after an old model is freed.
    std::unique_ptr<TSlot[]> FSlots; // kSlotCount, open addressing
    std::unique_ptr<uchar[]> FPixels; // kMaxBytes, the pictures' pixels one after another
    size_t FCount = 0;
    size_t FBytes = 0;
};
