#pragma once
// Editor positions, selections, highlights, page geometry and the small enumerations of the
// editing state.
//
// Points and rectangles are page millimetres with y pointing down (QPointF, QRectF: X, Y, Width,
// Height; right = X + Width, bottom = Y + Height). Emptiness of a rectangle follows the drawing
// library's rule (RectF_IsEmptyArea), not QRectF::isEmpty.

#include "MyUtils.Range.h"

#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

enum TVek4SymbolBufferType : uint8_t { sbtBasic, sbtAttach, sbtPage };
enum TVek4EditMode : uint8_t { emStandard, emExtend, emPage, emLayout };
enum TVek4SymbolEditType : uint8_t { setAdd, setChange, setRemove };
enum TVek4ViewScaleLevel : uint8_t {
    vslPercent25,
    vslPercent50,
    vslPercent75,
    vslPercent100,
    vslPercent150,
    vslPercent200,
    vslPercent500
};
// Each hidden style is its visible twin + 4.
enum TVek4AttachBraceStyle : uint8_t {
    absZhiKuoHao,
    absHuaKuoHao,
    absHuaKuoHao2,
    absHuaKuoHao3,
    absZhiKuoHao_Hide,
    absHuaKuoHao_Hide,
    absHuaKuoHao2_Hide,
    absHuaKuoHao3_Hide
};
enum TVek4AttachBraceDirection : uint8_t { abdUp, abdDown, abdLeft, abdRight };
enum TVek4AttachmentsOcupyType : uint8_t { atotUp, atotDown, atotLeft, atotRight };
// A set of TVek4AttachmentsOcupyType: bit (1 << ordinal).
using TVek4AttachmentsOcupyTypes = uint8_t;
enum TVek5AttachmentsOperationObject : uint8_t {
    aooAttachText,
    aooAttachExtend,
    aooAttachBranch,
    aooAttachOften,
    aooAttachDynamic
};
// A set of TVek5AttachmentsOperationObject: bit (1 << ordinal).
using TVek5AttachmentsOperationObjectSet = uint8_t;
enum TVek5AttachmentsOperationType : uint8_t {
    aotDelete,
    aotMoveUp,
    aotMoveDown,
    aotMoveLeft,
    aotMoveRight,
    aotSetPosX,
    aotSetPosY,
    aotEnlarge,
    aotNarrow,
    aotSetScaleXY,
    aotSetColor,
    aotCopyToClipboard
};
enum TVek4TextAlignType : uint8_t { matNear, matCenter, matFar };
enum TVek4LineSymbolContinueStyle : uint8_t { lscsFull, lscsLeft, lscsRight };
enum TVek4SymbolArcShape : uint8_t { assEllipseFill, assEllipseStroke, assFlatFill, assFlatStroke };
enum TVek4CaseForArcConvertToFlat : uint8_t {
    cfactfNever,
    cfactfWrap,
    cfactfWrapOrOverMeasure,
    cfactfWrapOrOverLength,
    cfactfWrapOrOverMeasureAndOverLength
};
enum TVek4FangZiTextPos : uint8_t { fztpStart, fztpLeft, fztpMiddle, fztpRight, fztpEnd };
enum TVek4AttachFangZiType : uint8_t {
    afztFangZi,
    afztRepeatNoCount,
    afztDashedLine,
    afztLine,
    afztWaveLine
};
enum TVek4SymbolAccompMarkerType : uint8_t { sctStart, sctEnd };
enum TVek4NoteSubStyle : uint8_t {
    nssNormal,
    nssZip,
    nssSmallSize,
    nssGrace,
    nssItalicNormal,
    nssItalicZip,
    nssItalicSmallSize,
    nssItalicGrace
};
enum TVek4TaoDiStyle : uint8_t { tds12Holes, tds6Holes };
enum TVek4TaoDiFinger : uint8_t { tdfAuto, tdfC1, tdfF5, tdfG4 };

// ---------------------------------------------------------------------------------------------
// Caret, selection, highlight, symbol-buffer index

struct TrecVek4CaretPos_Index {
    int32_t BasicIndex = 0;
    // The caret stands after the basic symbol rather than before it.
    bool bRight = false;

    static TrecVek4CaretPos_Index Create(int32_t ABasicIndex, bool AbRight) { return {ABasicIndex, AbRight}; }
    void Initialize(int32_t ABasicIndex, bool AbRight) {
        BasicIndex = ABasicIndex;
        bRight = AbRight;
    }
    void SetToDefault() { Initialize(0, false); }
    bool EqualWith(const TrecVek4CaretPos_Index &ACaretPos) const { return *this == ACaretPos; }
    int32_t GetEditPos() const { return BasicIndex; }
    // The symbol right of the caret.
    int32_t GetRightPos() const { return bRight ? Int32_Saturate(int64_t(BasicIndex) + 1) : BasicIndex; }
    // The symbol left of the caret.
    int32_t GetLeftPos() const { return bRight ? BasicIndex : Int32_Saturate(int64_t(BasicIndex) - 1); }

    friend bool operator==(const TrecVek4CaretPos_Index &, const TrecVek4CaretPos_Index &) = default;
};

struct TrecVek4Selection {
    TrecVek4CaretPos_Index CaretPos_Start;
    // Where the caret is drawn.
    TrecVek4CaretPos_Index CaretPos_End;

    void Initialize(const TrecVek4CaretPos_Index &ACaretPos_Start,
                    const TrecVek4CaretPos_Index &ACaretPos_End) {
        CaretPos_Start = ACaretPos_Start;
        CaretPos_End = ACaretPos_End;
    }
    void InitializeToEmpty(int32_t ABasicIndex, bool AbRight) {
        InitializeToEmpty(TrecVek4CaretPos_Index::Create(ABasicIndex, AbRight));
    }
    void InitializeToEmpty(const TrecVek4CaretPos_Index &ACaretPos) { Initialize(ACaretPos, ACaretPos); }
    void SetToDefault() { InitializeToEmpty(0, false); }
    void SetToDocStart() { SetToDefault(); }

    TrecVek4CaretPos_Index GetCaretPos() const { return CaretPos_End; }
    int32_t GetCaretEditPos() const { return CaretPos_End.GetEditPos(); }
    int32_t GetCaretRightPos() const { return CaretPos_End.GetRightPos(); }
    int32_t GetCaretLeftPos() const { return CaretPos_End.GetLeftPos(); }

    // The end lies before the start.
    bool IsInvert() const { return CaretPos_End.GetRightPos() < CaretPos_Start.GetRightPos(); }
    TrecVek4CaretPos_Index GetCaretPosForHead() const { return IsInvert() ? CaretPos_End : CaretPos_Start; }
    TrecVek4CaretPos_Index GetCaretPosForTail() const { return IsInvert() ? CaretPos_Start : CaretPos_End; }
    // The selected basic symbols; for two carets between the same symbols, the insertion point
    // (start's BasicIndex, 0).
    TKtRange GetBasicIndexRange() const;
    bool IsEmpty() const { return GetBasicIndexRange().IsInvalidOrEmpty(); }

    void Clear() { InitializeToEmpty(CaretPos_End); }
    void ClearToHead() { InitializeToEmpty(GetCaretPosForHead()); }
    void ClearToTail() { InitializeToEmpty(GetCaretPosForTail()); }
    // Collapses to the caret after symbol (left position of the end + AOffset); False when that
    // index is negative (the selection is changed all the same).
    bool AdjustCaretPos(int32_t AOffset);

    friend bool operator==(const TrecVek4Selection &, const TrecVek4Selection &) = default;
};

// The one highlighted symbol: at most one of the three indexes is set (>= 0).
struct TrecVek4Highlight {
    int32_t BasicIndex = -1;
    int32_t AttachIndex = -1;
    int32_t PageSymbolIndex = -1;

    void Initialize(int32_t ABasicIndex, int32_t AAttachIndex, int32_t APageSymbolIndex) {
        BasicIndex = ABasicIndex;
        AttachIndex = AAttachIndex;
        PageSymbolIndex = APageSymbolIndex;
    }
    void InitializeToBasic(int32_t AIndex) { Initialize(AIndex, -1, -1); }
    void InitializeToAttach(int32_t AIndex) { Initialize(-1, AIndex, -1); }
    void InitializeToPage(int32_t AIndex) { Initialize(-1, -1, AIndex); }
    void Clear() { Initialize(-1, -1, -1); }
    void SetToDefault() { Clear(); }

    bool IsBasic() const { return BasicIndex >= 0; }
    bool IsAttach() const { return AttachIndex >= 0; }
    bool IsPage() const { return PageSymbolIndex >= 0; }
    bool IsEmpty_Basic() const { return BasicIndex < 0; }
    bool IsEmtpy_Attach() const { return AttachIndex < 0; }
    bool IsEmtpy_Page() const { return PageSymbolIndex < 0; }
    bool IsEmpty() const { return IsEmpty_Basic() && IsEmtpy_Attach() && IsEmtpy_Page(); }
    // Moves the first index that is set (basic, then attached, then page symbol); False when none is.
    bool Offset(int32_t AOffset);

    friend bool operator==(const TrecVek4Highlight &, const TrecVek4Highlight &) = default;
};

struct TrecVek4SymbolBufferIndex {
    TVek4SymbolBufferType BufferType = sbtBasic;
    // Negative is invalid.
    int32_t BufferInex = -1;

    void Initialize(TVek4SymbolBufferType ABufferType, int32_t ABufferIndex) {
        BufferType = ABufferType;
        BufferInex = ABufferIndex;
    }
    void InitializeToBasic(int32_t ABufferIndex) { Initialize(sbtBasic, ABufferIndex); }
    void InitializeToAttach(int32_t ABufferIndex) { Initialize(sbtAttach, ABufferIndex); }
    void InitializeToPage(int32_t ABufferIndex) { Initialize(sbtPage, ABufferIndex); }
    void SetToInvalid() { Initialize(sbtBasic, -1); }
    bool IsInvalid() const { return BufferInex < 0; }
    bool IsBasic() const { return !IsInvalid() && BufferType == sbtBasic; }
    bool IsAttach() const { return !IsInvalid() && BufferType == sbtAttach; }
    bool IsPage() const { return !IsInvalid() && BufferType == sbtPage; }

    friend bool operator==(const TrecVek4SymbolBufferIndex &, const TrecVek4SymbolBufferIndex &) = default;
};

// In-place editing inside one symbol: a temporary voice (attach branch) or a note with right lines,
// with the edit position inside it.
struct TrecVek4WithinSymbolEditStatusInfo {
    bool bEnable = false;
    // Attach index of the temporary voice being edited; -1 none.
    int32_t BufferIndex_Branch = -1;
    // -1 before the branch's first symbol, k after its symbol k.
    int32_t WithinSymbolPos_Branch = 0;
    // Basic index of the note with right lines being edited; -1 none.
    int32_t BufferIndex_NoteWithRighline = -1;
    int32_t WithinSymbolPos_Note = -1;

    void SetToDefault() { *this = TrecVek4WithinSymbolEditStatusInfo(); }
    bool Enabled() const { return bEnable; }
    bool IsBranch() const { return BufferIndex_Branch >= 0; }
    bool IsNote() const { return BufferIndex_Branch < 0 && BufferIndex_NoteWithRighline >= 0; }

    friend bool operator==(const TrecVek4WithinSymbolEditStatusInfo &,
                           const TrecVek4WithinSymbolEditStatusInfo &) = default;
};

// ---------------------------------------------------------------------------------------------
// Points and rectangles on pages

struct TrecVek4PagePos {
    // From 0; negative is invalid.
    int32_t PageIndex = 0;
    // Millimetres from the page's top-left corner.
    QPointF PosAtPage;

    static TrecVek4PagePos Create(int32_t APageIndex, const QPointF &APosAtPage) {
        return {APageIndex, APosAtPage};
    }
    void Initialize(int32_t APageIndex, const QPointF &APosAtPage) {
        PageIndex = APageIndex;
        PosAtPage = APosAtPage;
    }
    void SetToDefault() { Initialize(0, QPointF(0, 0)); }
    void SetToInvalid() { Initialize(-1, QPointF(0, 0)); }
    bool IsValid() const { return PageIndex >= 0; }
    // "@page,x,y" with the page counted from 1, e.g. "@1,20.00,35.50".
    QString ToABCText() const;

    friend bool operator==(const TrecVek4PagePos &A, const TrecVek4PagePos &B) {
        return A.PageIndex == B.PageIndex && A.PosAtPage.x() == B.PosAtPage.x() &&
               A.PosAtPage.y() == B.PosAtPage.y();
    }
};

struct TrecVek4CaretPos_PtAndSize {
    // Top-left of the drawn caret.
    TrecVek4PagePos PtLT;
    float Height = 0;
};

struct TrecVek4RectAtPage {
    int32_t PageIndex = -1;
    QRectF Rect;

    void Initialize(int32_t APageIndex, const QRectF &ARectAtPage) {
        PageIndex = APageIndex;
        Rect = ARectAtPage;
    }
    void SetToInvalid() { Initialize(-1, QRectF(0, 0, 0, 0)); }
    void SetToDefault() { SetToInvalid(); }
    bool IsValid() const;

    friend bool operator==(const TrecVek4RectAtPage &A, const TrecVek4RectAtPage &B) {
        return A.PageIndex == B.PageIndex && A.Rect.x() == B.Rect.x() && A.Rect.y() == B.Rect.y() &&
               A.Rect.width() == B.Rect.width() && A.Rect.height() == B.Rect.height();
    }
};

// The view places its pages as rectangles of one array, in millimetres.
// P := the page's top-left + PosAtPage; (-1, -1) when the page is not in the array.
void PagePos_ToViewPos(const std::vector<QRectF> &PageRects, const TrecVek4PagePos &APagePos, QPointF &P);
// The last page whose rectangle holds P (right and bottom edges excluded); page -1 when none does.
void ViewPos_ToPagePos(const std::vector<QRectF> &PageRects, const QPointF &P, TrecVek4PagePos &APagePos);

// ---------------------------------------------------------------------------------------------
// Bulk operation on attachments, free lines and curves, diagnostics

// One 32-bit value read as an integer, a 32-bit float or an ARGB colour, as the operation type says.
struct TMyEnum_IntegerOrSingleOrColor {
    uint32_t Bits = 0;

    int32_t Value_Integer() const;
    float Value_Single() const;
    uint32_t Value_Color() const { return Bits; }
    void SetValue_Integer(int32_t V);
    void SetValue_Single(float V);
    void SetValue_Color(uint32_t V) { Bits = V; }

    friend bool operator==(const TMyEnum_IntegerOrSingleOrColor &,
                           const TMyEnum_IntegerOrSingleOrColor &) = default;
};

struct TrecVek5AttachmentsOperation {
    bool bSelectingAreaMode = false;
    TrecVek4RectAtPage SelectingArea;
    TVek5AttachmentsOperationObjectSet Objects = 0;
    TVek5AttachmentsOperationType AType = aotSetColor;
    TMyEnum_IntegerOrSingleOrColor Data;

    void SetToDefault() { *this = TrecVek5AttachmentsOperation(); }
    void InitializeForSelectionMode() { SetToDefault(); }
    void InitializeForSelectingAreaMode(const TrecVek4RectAtPage &ASelectingArea) {
        SetToDefault();
        bSelectingAreaMode = true;
        SelectingArea = ASelectingArea;
    }
};

struct TrecLinesAndCurvesData {
    std::vector<QPointF> Points;
    bool bCurve = false;
    bool bClosed = false;
    bool bFill = false;
    bool bArrow = false;
    bool bDashed = false;
    bool bBezier = false;

    void SetToDefault() { *this = TrecLinesAndCurvesData(); }
    bool IsStroke() const { return !bFill; }
    // Only an open, unfilled figure ends in an arrow.
    bool WithArrow() const { return bArrow && !bClosed && !bFill; }
};

// Counters that a few places stamp with tick counts and values for the diagnostic report.
struct TrecVek4DebugInfo {
    std::array<int32_t, 6> Counters{};
};
// The one process-wide record; main thread only.
TrecVek4DebugInfo &DebugInfo();
// "%d,%d,%d,%d,%d,%d" of the six counters.
QString DebugInfo_ToText();

// ---------------------------------------------------------------------------------------------
// Enumeration helpers

inline bool EditMode_IsStandard(TVek4EditMode M) {
    return M == emStandard;
}
inline bool EditMode_IsExtend(TVek4EditMode M) {
    return M == emExtend;
}
inline bool EditMode_IsPage(TVek4EditMode M) {
    return M == emPage;
}
inline bool EditMode_IsLayout(TVek4EditMode M) {
    return M == emLayout;
}
inline bool EditMode_IsStandardOrExtend(TVek4EditMode M) {
    return M == emStandard || M == emExtend;
}
inline bool EditMode_IsStandardOrLayout(TVek4EditMode M) {
    return M == emStandard || M == emLayout;
}

inline bool BraceStyle_IsZhiKuoHao(TVek4AttachBraceStyle S) {
    return S == absZhiKuoHao || S == absZhiKuoHao_Hide;
}
inline bool BraceStyle_IsHuaKuoHao2(TVek4AttachBraceStyle S) {
    return S == absHuaKuoHao2 || S == absHuaKuoHao2_Hide;
}
inline bool BraceStyle_IsHuaKuoHao3(TVek4AttachBraceStyle S) {
    return S == absHuaKuoHao3 || S == absHuaKuoHao3_Hide;
}
// Any style but the plain curly brace.
inline bool BraceStyle_IsNotPlainHuaKuoHao(TVek4AttachBraceStyle S) {
    return BraceStyle_IsZhiKuoHao(S) || BraceStyle_IsHuaKuoHao2(S) || BraceStyle_IsHuaKuoHao3(S);
}
inline bool BraceStyle_IsHide(TVek4AttachBraceStyle S) {
    return S >= absZhiKuoHao_Hide && S <= absHuaKuoHao3_Hide;
}
TVek4AttachBraceStyle BraceStyle_ToHide(TVek4AttachBraceStyle S);
TVek4AttachBraceStyle BraceStyle_ToVisible(TVek4AttachBraceStyle S);

// 0.25, 0.5, 0.75, 1, 1.5, 2, 5; 1 for a value outside the enumeration.
float ViewScaleLevel_ToFactor(TVek4ViewScaleLevel L);
TVek4ViewScaleLevel ViewScaleLevel_Next(TVek4ViewScaleLevel L);
TVek4ViewScaleLevel ViewScaleLevel_Prev(TVek4ViewScaleLevel L);
// The first level whose factor equals F within 0.03; False (and vslPercent100) when none does.
bool ViewScaleLevel_FromFactor(TVek4ViewScaleLevel &L, float F);
// The smallest level at or above F (within 0.01), saturating at both ends.
void ViewScaleLevel_FromFactorEx(TVek4ViewScaleLevel &L, float F);
void ViewScaleLevel_ZoomIn(TVek4ViewScaleLevel &L, float F);
void ViewScaleLevel_ZoomOut(TVek4ViewScaleLevel &L, float F);

// B / 255.
float ColorChannel_ToUnit(uint8_t B);
// Round(F x 255) for 0 <= F <= 1, else 255.
uint8_t ColorChannel_FromUnit(float F);

// ---------------------------------------------------------------------------------------------
// Float, point and rectangle helpers

inline void Single_Add(float &V, float D) {
    V = V + D;
}
inline void Single_Mul(float &V, float F) {
    V = V * F;
}

inline QPointF PointF_Add(const QPointF &A, const QPointF &B) {
    return A + B;
}
inline QPointF PointF_Add_2(const QPointF &A, const QPointF &B) {
    return A + B;
}
inline QPointF PointF_AddToX(const QPointF &P, double D) {
    return QPointF(P.x() + D, P.y());
}
inline void PointF_OffsetX(QPointF &P, double D) {
    P.rx() += D;
}
inline void PointF_OffsetY(QPointF &P, double D) {
    P.ry() += D;
}
inline void PointF_Offset(QPointF &P, double DX, double DY) {
    P += QPointF(DX, DY);
}
inline void PathInfo_OffsetLocation(QPointF &A, const QPointF &B) {
    A += B;
}
inline void PointF_Scale(QPointF &P, double F) {
    P = QPointF(P.x() * F, P.y() * F);
}
inline QPointF PointF_ScaleXY(const QPointF &P, double Sx, double Sy) {
    return QPointF(P.x() * Sx, P.y() * Sy);
}
inline QPointF PointF_MulSize(const QPointF &P, const QSizeF &S) {
    return QPointF(P.x() * S.width(), P.y() * S.height());
}
float PointF_GetLength(const QPointF &V);
float PointF_DistanceTo(const QPointF &A, const QPointF &B);
// Degrees, clockwise on the page from straight down: (0, 1) is 0, (-1, 0) 90, (0, -1) 180, (1, 0) 270;
// results run from just above -90 to 270.
float PointF_GetAngle(const QPointF &V);
inline float PointF_AngleTo(const QPointF &A, const QPointF &B) {
    return PointF_GetAngle(B - A);
}
// Each coordinate rounded half to even.
QPoint PointF_Round(const QPointF &P);

// The drawing library's emptiness: width or height not above 1.19209290e-7.
inline bool RectF_IsEmptyArea(const QRectF &R) {
    constexpr float RectEmptyEpsilon = 1.19209290e-7f;
    return static_cast<float>(R.width()) <= RectEmptyEpsilon ||
           static_cast<float>(R.height()) <= RectEmptyEpsilon;
}
inline void RectF_SetEmpty(QRectF &R) {
    R = QRectF(0, 0, 0, 0);
}
// Moves the left edge to X keeping the right one.
void RectF_SetLeft(QRectF &R, double X);
// Moves the right edge to X keeping the left one.
void RectF_SetRight(QRectF &R, double X);
inline QPointF RectF_GetCenter(const QRectF &R) {
    return QPointF(R.x() + R.width() / 2, R.y() + R.height() / 2);
}
inline QPointF RectF_GetRightBottom(const QRectF &R) {
    return QPointF(R.x() + R.width(), R.y() + R.height());
}
QRectF RectF_FromPoints(const QPointF &A, const QPointF &B);
inline QRectF RectF_OffsetByPoint(const QRectF &R, const QPointF &P) {
    return R.translated(P);
}
inline QRectF RectF_OffsetByNegPoint(const QRectF &R, const QPointF &P) {
    return R.translated(-P);
}
bool RectF_IsVertical(const QRectF &R);
bool RectF_IsEqualEx(const QRectF &A, const QRectF &B, float Eps);
// Edges included, each compare within Eps; False for an empty R.
bool RectF_ContainsPointEx(const QRectF &R, const QPointF &P, float Eps);
bool RectF_ContainsRectEx(const QRectF &A, const QRectF &B, float Eps);
// Distance along one axis; 0 within the rectangle's extent on that axis.
float RectF_HorzDistanceTo(const QRectF &R, const QPointF &P);
float RectF_VertDistanceTo(const QRectF &R, const QPointF &P);
float RectF_DistanceTo(const QRectF &R, const QPointF &P);
// How far A sticks out of B at its worst side (negative when A lies inside B); 0 when either is empty.
float RectF_GetOverhang(const QRectF &A, const QRectF &B);
// The smallest rectangle holding both, empty or not. Inline, as the next: the layout unites the boxes
// of every symbol several times over.
inline QRectF RectF_Union(const QRectF &A, const QRectF &B) {
    const double l = std::min(A.x(), B.x()), t = std::min(A.y(), B.y());
    return QRectF(l, t, std::max(A.x() + A.width(), B.x() + B.width()) - l,
                  std::max(A.y() + A.height(), B.y() + B.height()) - t);
}
// Grows A by B on the axes not kept. An empty B changes nothing; an empty A becomes B, collapsed to
// B's centre line (0.01 wide or high) on each kept axis.
inline void RectF_UnionEx(QRectF &A, const QRectF &B, bool bKeepHorz, bool bKeepVert) {
    if (RectF_IsEmptyArea(B) || (bKeepHorz && bKeepVert)) return;
    if (RectF_IsEmptyArea(A)) {
        A = B;
        if (bKeepHorz) {
            A.setX(B.x() + B.width() / 2);
            A.setWidth(0.01);
        }
        if (bKeepVert) {
            A.setY(B.y() + B.height() / 2);
            A.setHeight(0.01);
        }
        return;
    }
    const QRectF u = RectF_Union(A, B);
    if (!bKeepHorz) {
        A.setX(u.x());
        A.setWidth(u.width());
    }
    if (!bKeepVert) {
        A.setY(u.y());
        A.setHeight(u.height());
    }
}

// Bounds of the points; an empty array gives (9999, 9999, -19998, -19998).
void PointArray_GetBounds(const std::vector<QPointF> &P, QRectF &R);
void PointArray_Offset(std::vector<QPointF> &P, const QPointF &D);
void PointArray_Scale(std::vector<QPointF> &P, double Sx, double Sy);
void PointArray_Reverse(std::vector<QPointF> &P);
// Moves the points so that the centre of their bounds is the origin.
void PointArray_CenterAtOrigin(std::vector<QPointF> &P);
// Each coordinate to the nearest multiple of Step.
void PointArray_Snap(std::vector<QPointF> &P, float Step);
