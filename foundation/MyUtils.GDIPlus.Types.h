#pragma once
// The small vocabulary of the drawing layer: units, colours, fill modes, smoothing and the anchor points of a
// text box. Values and ordinals follow the drawing model the score code was written against, so numbers kept
// in options files and passed between units stay meaningful.

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <cstdint>

using TGPColor = uint32_t; // 0xAARRGGBB
using TGPRectF = QRectF;
using TGPPointF = QPointF;
using TGPSizeF = QSizeF;

enum TGPUnit : int32_t {
    UnitWorld = 0,
    UnitDisplay = 1,
    UnitPixel = 2,
    UnitPoint = 3,
    UnitInch = 4,
    UnitDocument = 5,
    UnitMillimeter = 6
};

enum TGPFillMode : int32_t { FillModeAlternate = 0, FillModeWinding = 1 };

enum TGPSmoothingMode : int32_t {
    SmoothingModeDefault = 0,
    SmoothingModeHighSpeed = 1,
    SmoothingModeHighQuality = 2,
    SmoothingModeNone = 3,
    SmoothingModeAntiAlias = 4
};

enum TGPTextRenderingHint : int32_t {
    TextRenderingHintSystemDefault = 0,
    TextRenderingHintSingleBitPerPixelGridFit = 1,
    TextRenderingHintSingleBitPerPixel = 2,
    TextRenderingHintAntiAliasGridFit = 3,
    TextRenderingHintAntiAlias = 4,
    TextRenderingHintClearTypeGridFit = 5
};

// Font style bits, shared by both font descriptions of the program.
enum : int32_t {
    FontStyleRegular = 0,
    FontStyleBold = 1,
    FontStyleItalic = 2,
    FontStyleUnderline = 4,
    FontStyleStrikeout = 8
};

enum TGPStringAlignment : int32_t {
    StringAlignmentNear = 0,
    StringAlignmentCenter = 1,
    StringAlignmentFar = 2
};

// Point types of a path: the low three bits give the kind, 0x80 closes a figure.
enum : uint8_t {
    PathPointTypeStart = 0,
    PathPointTypeLine = 1,
    PathPointTypeBezier = 3,
    PathPointTypePathTypeMask = 0x07,
    PathPointTypeDashMode = 0x10,
    PathPointTypePathMarker = 0x20,
    PathPointTypeCloseSubpath = 0x80
};

// The point of a text's box that is placed on a reference point.
enum TTextRectPos : uint8_t {
    rpLeftTop,
    rpMiddleTop,
    rpRightTop,
    rpLeftMiddle,
    rpMiddleMiddle,
    rpRightMiddle,
    rpLeftBottom,
    rpMiddleBottom,
    rpRightBottom,
    rpLeftBaseline,
    rpMiddleBaseline,
    rpRightBaseline,
    rpLeftDescent,
    rpMiddleDescent,
    rpRightDescent
};

inline constexpr uint8_t GPColor_A(TGPColor C) {
    return uint8_t(C >> 24);
}
inline constexpr uint8_t GPColor_R(TGPColor C) {
    return uint8_t(C >> 16);
}
inline constexpr uint8_t GPColor_G(TGPColor C) {
    return uint8_t(C >> 8);
}
inline constexpr uint8_t GPColor_B(TGPColor C) {
    return uint8_t(C);
}
inline constexpr TGPColor GPColor_Make(uint8_t A, uint8_t R, uint8_t G, uint8_t B) {
    return (TGPColor(A) << 24) | (TGPColor(R) << 16) | (TGPColor(G) << 8) | TGPColor(B);
}
