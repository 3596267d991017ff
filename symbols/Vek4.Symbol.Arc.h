#pragma once
// Arcs: slurs, ties and tuplet arcs between notes of the voice (TVek4SymbolArc) and free arcs attached to a
// note (TVek4SymbolAttachArc), over one geometry.
//
// Four shapes: a part of an ellipse or a flat arc (two rounded corners and a straight top), each as a filled
// band or a stroked line. An arc cut by a line end is drawn as a left piece, open at its right end, and a
// right piece, open at its left end; pieces are always flat and carry neither tuplet number nor decoration.
// A whole arc may carry a tuplet number in a gap at its apex and an arrowhead, a dot or a short line.
//
// Lengths in millimetres, y down: an arc bulges upwards into negative y. Every path is built from the origin:
// the left end of a whole arc or left piece, the right end of a right piece (which lies to its left).

#include "Vek4.Symbol.AttachRecords.h"
#include "Vek4.Symbol.Common.h"

#include <cstdint>
#include <memory>

struct TrecVek4SymbolArcStyle {
    TVek4SymbolArcShape Shape = assEllipseFill;
    TVek4LineSymbolContinueStyle Continue = lscsFull;

    void Initialize(TVek4SymbolArcShape AShape, TVek4LineSymbolContinueStyle AContinue) {
        Shape = AShape;
        Continue = AContinue;
    }
    // The document's default arc shape, whole.
    void SetToDefault();

    friend bool operator==(const TrecVek4SymbolArcStyle &, const TrecVek4SymbolArcStyle &) = default;
};

struct TrecVek4SymbolArc {
    // Carried for the page model; nothing here reads them.
    bool bHorz = false;
    TGPPointF EndPtOffset;
    TrecVek4NoteStyleIndex NoteStyleIndex;
    TrecVek4ArcABCInfo ABCInfo;
    TrecVek4SymbolArcStyle Style;
    float ArcLength_Full = 0;
    float ArcLength_LeftOrRight = 0; // 0 for a whole arc
    float ArcRotateAngle_deg = 0;
    // Computed: the apex's height above the end points, and the pen width of a stroke arc or the thickness
    // at the apex of a filled one.
    float FArcHeight = 0;
    float FArcThickness = 0;

    // bHorz and EndPtOffset are left as they are.
    void SetToDefault();
    // Pieces become flat and lose number and decoration; lengths below 2 mm are raised to 2 mm; a piece's
    // full length is twice the piece.
    void Check();
    void GetArcHeightAndThicknessFromArcLength();
    TGPSizeF GetDigitSize() const { return NoteStyleIndex.GetDigitSize(); }
    bool IsFill() const { return Style.Shape == assEllipseFill || Style.Shape == assFlatFill; }
    bool IsStroke() const { return !IsFill(); }
    bool IsFull() const { return Style.Continue == lscsFull; }
    bool IsLeft() const { return Style.Continue == lscsLeft; }
    bool IsRight() const { return Style.Continue == lscsRight; }

    friend bool operator==(const TrecVek4SymbolArc &, const TrecVek4SymbolArc &) = default;
};

// The tuplet number's digit box for a digit width W: 0.6 W by 0.72 W.
TGPSizeF Arc_TupletDigitBox(float ADigitWidth);
// The record's outline items: the arc (with its tuplet number for a whole arc that has one) and, for a
// whole arc, its decoration. The record is checked first.
TVek4SymbolPathItems Arc_GetPathes(TrecVek4SymbolArc &ARec);

class TVek4SymbolArc : public TVek4SymbolOf<TrecVek4SymbolArc> {
public:
    explicit TVek4SymbolArc(const TrecVek4SymbolArc &ARec);
    static std::unique_ptr<TVek4SymbolArc>
    Create_Full(float AArcLength_Full, const TrecVek4ArcABCInfo &AABCInfo, TVek4SymbolArcShape AShapeStyle);
    // The piece's height and thickness are those of an arc twice as long as the piece, as for attached
    // pieces, so that both halves of a cut arc look alike whatever the whole length was.
    static std::unique_ptr<TVek4SymbolArc> Create_Left(float AArcLength_Full, float AArcLength_Left,
                                                       float AVertOffsetCoef,
                                                       TVek4SymbolArcShape AShapeStyle);
    static std::unique_ptr<TVek4SymbolArc> Create_Right(float AArcLength_Full, float AArcLength_LeftOrRight,
                                                        float AVertOffsetCoef,
                                                        TVek4SymbolArcShape AShapeStyle);

    TVek4SymbolType SymbolType() const override { return sbstArc; }
    TGPRectF CalcBounds() override;
    void SetSymbolRec(const TrecVek4SymbolArc &ARec) { SymbolRec = ARec; }
    TrecVek4SymbolArc *SymbolRecPtr() { return &SymbolRec; }

    const TrecVek4ArcABCInfo &ABCInfo() const { return SymbolRec.ABCInfo; }
    int32_t TupletNumber() const { return SymbolRec.ABCInfo.TupletNumber; }
    float ExtraVertOffsetCoef() const { return SymbolRec.ABCInfo.ExtraVertOffsetCoef; }
    bool IsForceVertLocation() const { return ExtraVertOffsetCoef() != 0; }
    TVek4LineSymbolContinueStyle Continue() const { return SymbolRec.Style.Continue; }
    bool IsFull() const { return SymbolRec.IsFull(); }
    bool IsLeft() const { return SymbolRec.IsLeft(); }
    bool IsRight() const { return SymbolRec.IsRight(); }

    // ---- Geometry (no instance needed; every path is new and the caller's)

    // Height and thickness by shape for a length (at least 2 mm) and the digit height of the style.
    static void GetArcHeightAndThickness(TVek4SymbolArcShape ArcShape, float ArcLength_Full,
                                         const TrecVek4NoteStyleIndex &NoteStyleIndex, float &ArcHeight,
                                         float &Thickness);
    // The arc without tuplet number; empty for no record.
    static TVek4SymbolPathItems CreatePathes_Arc_NoTuplet(const TrecVek4SymbolArc *APSymbolRec);
    // Two half arcs (always of the ellipse) around the tuplet number; empty when the number is outside 1..99
    // or the arc is too short for it.
    static TVek4SymbolPathItems CreatePathes_Arc_Ellispe_Full_WithTuplet(const TrecVek4SymbolArc *APSymbolRec,
                                                                         TGPPointF StartPt,
                                                                         TGPSizeF ADigitSizeForTupletNumber,
                                                                         float ShapeFactor);
    // The number 1..99 from the general digit glyphs, its box's top-left at Pt_LT; slanted 11.3 degrees about
    // its centre line when italic. No path and an empty box otherwise.
    static TKtPathPtr CreatePath_TupletNumber(TGPPointF Pt_LT, int32_t TupletNumber,
                                              TGPSizeF ADigitSizeForTupletNumber, bool bTupletNumberIsItalic,
                                              TGPRectF &ABounds);

    // The ellipse whose centre lies ShapeFactor x ArcHeight below the middle of the chord, through both end
    // points and the apex.
    static TKtPathPtr CreatePath_Arc_Ellispe_Hair_Full(TGPPointF StartPt, float ArcLength_Full,
                                                       float ArcHeight, float ShapeFactor);
    // The same ellipse swept only 0.8 of the way to the apex.
    static TKtPathPtr CreatePath_Arc_Ellispe_Hair_LeftHalf_UseForTuplet(TGPPointF StartPt,
                                                                        float FullArcLength,
                                                                        float FullArcHeight,
                                                                        float ShapeFactor);
    // The hair line (stroke) or a crescent T/2 thick at its ends and T at the apex (fill).
    static TKtPathPtr CreatePath_Arc_Ellispe_Full_NoTuplet(bool bStroke, TGPPointF StartPt,
                                                           float ArcLength_Full, float ArcHeight,
                                                           float ArcThickness, float ShapeFactor);
    // A whole short arc of the wrap length with a height and thickness of its own.
    static TKtPathPtr CreatePath_Arc_Ellispe_Left_NoTuplet(const TrecVek4NoteStyleIndex &NoteStyleIndex,
                                                           bool bStroke, TGPPointF StartPt,
                                                           float ArcLength_Full, float ArcHeight,
                                                           float ArcThickness, float ArcLength_WrapLeft,
                                                           float ShapeFactor);
    static TKtPathPtr CreatePath_Arc_Ellispe_Right_NoTuplet(const TrecVek4NoteStyleIndex &NoteStyleIndex,
                                                            bool bStroke, TGPPointF EndPt,
                                                            float ArcLength_Full, float ArcHeight,
                                                            float ArcThickness, float ArcLength_WrapRight,
                                                            float ShapeFactor);

    // Two corners of theta_deg with a straight top, or one circular arc when too short for two corners.
    static TKtPathPtr CreatePath_Arc_Flat_Hair_Full(TGPPointF StartPt, float ArcLength_Full, float ArcHeight,
                                                    float theta_deg);
    // One corner rising from StartPt, then level to the open end.
    static TKtPathPtr CreatePath_Arc_Flat_Hair_Left(TGPPointF StartPt, float ArcHeight,
                                                    float ArcLength_WrapLeft, float theta_deg);
    static TKtPathPtr CreatePath_Arc_Flat_Full_NoTuplet(bool bStroke, TGPPointF StartPt, float ArcLength_Full,
                                                        float ArcHeight, float ArcThickness, float theta_deg);
    static TKtPathPtr CreatePath_Arc_Flat_Left_NoTuplet(bool bStroke, TGPPointF StartPt, float ArcHeight,
                                                        float ArcThickness, float ArcLength_WrapLeft,
                                                        float theta_deg);
    static TKtPathPtr CreatePath_Arc_Flat_Right_NoTuplet(bool bStroke, TGPPointF EndPt, float ArcHeight,
                                                         float ArcThickness, float ArcLength_WrapRight,
                                                         float theta_deg);

    // Decorations of a whole arc, scaled with the fourth root of its length in main digit widths.
    // The arrowhead's points: wing, tip at the arc's end, wing, and the notch when bFourSide.
    static std::vector<TGPPointF> _CreateArrow(TGPPointF StartPt, float ArcLength_Full, bool bFourSide);
    static TKtPathPtr _CreateArrowPath_Fill(TGPPointF StartPt, float ArcLength_Full, bool bFourSide);
    // A filled circle on the apex.
    static TKtPathPtr _CreateDot(TGPPointF StartPt, float ArcLength_Full, float ArcHeight);
    // A short bar ending at the arc's end point.
    static TKtPathPtr _CreateHorzLine(TGPPointF StartPt, float ArcLength_Full);

protected:
    void CreateElements() override;
};

// ---------------------------------------------------------------------------------------------------
// Attached arcs

// The arc record an attached arc draws as: a piece's height and thickness are those of an arc twice as long.
void AttachArc_ToSymbolRecArc(const TrecVek4SymbolAttachArc &ARec, TrecVek4SymbolArc &AArcRec);
// Its outline items. A piece that still carries a tuplet number is drawn as a plain piece, as a voice arc
// piece is.
TVek4SymbolPathItems AttachArc_GetPathes(const TrecVek4SymbolAttachArc &ARec);

// Style changes never reach an attached arc's record.
class TVek4SymbolAttachArc : public TVek4SymbolOf<TrecVek4SymbolAttachArc, srtFixedStyle> {
public:
    explicit TVek4SymbolAttachArc(const TrecVek4SymbolAttachArc &ARec);

    TVek4SymbolType SymbolType() const override { return sbstAttachArc; }
    // The ink of the built elements.
    TGPRectF CalcBounds() override { return BlackBox(); }
    void SetSymbolRec(const TrecVek4SymbolAttachArc &ARec) { SymbolRec = ARec; }
    TrecVek4SymbolAttachArc *SymbolRecPtr() { return &SymbolRec; }

    int32_t TupletNumber() const { return SymbolRec.TupletNumber; }
    TVek4LineSymbolContinueStyle Continue() const { return SymbolRec.ContinueStyle; }
    bool IsFull() const { return SymbolRec.IsFull(); }
    bool IsLeft() const { return SymbolRec.IsLeft(); }
    bool IsRight() const { return SymbolRec.IsRight(); }
    TVek4SymbolArcShape Shape() const { return SymbolRec.Shape; }
    bool AutoAlign() const { return SymbolRec.bAutoAlign; }
    float GetLength() const { return SymbolRec.GetLength(); }
    void SetLength(float AValue) { SymbolRec.SetLength(AValue); }
    // Up and down when it takes room, else nothing; any non-empty set makes it take room.
    TVek4AttachmentsOcupyTypes GetOcupy() const;
    void SetOcupy(TVek4AttachmentsOcupyTypes AValue) { SymbolRec.bOcupy = AValue != 0; }

protected:
    void CreateElements() override;
};
