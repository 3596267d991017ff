#pragma once
// The records of the lines-and-curves editor, the standard volta editor and the standard arc editor, with
// the figure operations of the lines-and-curves editor, which need no window.

#include "Vek4.Basic.Position.h"
#include "Vek4.Symbol.FangZi.h"
#include "Vek4.Symbol.Records.h"

#include <QPointF>
#include <QString>

#include <cstdint>

// A free drawn line of a special text, "{lac:...}".
struct TrecVek5FormInfo_EditLinesAndCurves {
    TrecLinesAndCurvesData Value;

    void SetToDefault() { Value.SetToDefault(); }
    QString ToABCText() const;
    // The whole text read as one text element; anything but a lines-and-curves element leaves the default.
    void InitializeFromABCText(const QString &sABCText);

    // ---- Node operations; the current node is clamped to the nodes first where it is used.
    int32_t ClampIndex(int32_t AIndex) const;
    int32_t NextIndex(int32_t AIndex) const;
    int32_t PrevIndex(int32_t AIndex) const;
    // The node moved by (ADx, ADy), then both coordinates snapped to the half millimetre.
    void MovePoint(int32_t AIndex, double ADx, double ADy);
    // Returns the new current node.
    int32_t InsertPoint(int32_t AIndex);
    int32_t RemovePoint(int32_t AIndex);
    // A Bézier chain needs 3k + 1 nodes, at least 4: nodes are appended 4 mm apart to the right.
    void PadForBezier();

    // ---- Whole operations
    void Scale(double ASx, double ASy);
    // Negated X and the node order reversed, so the figure still runs from its first node.
    void MirrorX();
    void MirrorY();
    void Centre();
    void SnapAllToGrid();
    // The nodes' box, empty for no node.
    QRectF PointsBounds() const;

    static double SnapToStep(double AValue, double AStep);
};

// The standard volta over measures of the voice.
struct TrecVek4FormInfo_EditFangZi {
    TVek4SymbolEditType EditType = setAdd;
    TrecVek4FangZiTextInfo AFangZiTextInfo;

    void SetToDefault() { *this = TrecVek4FormInfo_EditFangZi(); }
    QString GetABCText() const { return TrecVek4SymbolFangZi::GetABCTextFromInfo(AFangZiTextInfo); }
    void InitializeFromABCText(const QString &sABCText) {
        AFangZiTextInfo = TrecVek4SymbolFangZi::GetInfoFromABCText(sABCText);
    }
};

// The standard arc (slur, tie or tuplet arc) of the voice.
struct TrecVek4FormInfo_EditArc {
    TVek4SymbolEditType EditType = setChange;
    TrecVek4ArcABCInfo ArcABCInfo;

    void SetToDefault() { *this = TrecVek4FormInfo_EditArc(); }
    bool IsForceVertLocation() const { return ArcABCInfo.ExtraVertOffsetCoef != 0; }
};
