/*
 * Edits the node list of a free-drawn figure and converts it to and from score text. The caller
 * keeps the current node's index: it passes the index in and takes the new one back after an
 * insertion or removal. Bézier curves grow and shrink by whole segments, which keeps a count of 3k
 * + 1 nodes intact, while other figures change by one node.
 */
#include "Vek4.FormInfo.CurvesAndVoltas.h"

#include "Vek4.ABC.SymbolText.h"
#include "Vek4.Symbol.TextElement.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double NodeStep = 0.5;
constexpr double AppendDistance = 4.0;
// A further cubic segment starts at the last node of the one before, so it adds three nodes, not
// four.
constexpr int32_t BezierNodesPerSegment = 3;

// Each node is placed from the one just appended; with an empty list the first lands at (4, 0).
void AppendToTheRight(std::vector<QPointF> &APoints, int32_t ACount) {
    for (int32_t i = 0; i < ACount; ++i) {
        const QPointF Last = APoints.empty() ? QPointF() : APoints.back();
        APoints.push_back(Last + QPointF(AppendDistance, 0));
    }
}
} // namespace

QString TrecVek5FormInfo_EditLinesAndCurves::ToABCText() const {
    return TextElement_GetABCText_LinesAndCurves(Value);
}

void TrecVek5FormInfo_EditLinesAndCurves::InitializeFromABCText(const QString &sABCText) {
    SetToDefault();
    const TVek4TextElementArray Elements = ABC_Text_GetElementArray(sABCText);
    TrecLinesAndCurvesData Data;
    if (Elements.size() == 1 && Elements.front().IsLinesAndCurves(Data)) Value = Data;
}

// Rounds to the nearest multiple of a positive step, halves going up. The tolerance lets values
// just short of the middle go up too: with step 0.5, 1.245 becomes 1.5 and 1.2 becomes 1.0.
double TrecVek5FormInfo_EditLinesAndCurves::SnapToStep(double AValue, double AStep) {
    constexpr double Tolerance = 0.01;
    const double Below = std::floor(AValue / AStep) * AStep;
    return AValue - Below > AStep / 2 - Tolerance ? Below + AStep : Below;
}

// Gives 0 for an empty list too, where no such node exists, so check for emptiness before using
// the result as a subscript.
int32_t TrecVek5FormInfo_EditLinesAndCurves::ClampIndex(int32_t AIndex) const {
    const int32_t Count = int32_t(Value.Points.size());
    return Count == 0 ? 0 : std::clamp(AIndex, 0, Count - 1);
}

int32_t TrecVek5FormInfo_EditLinesAndCurves::NextIndex(int32_t AIndex) const {
    const int32_t Count = int32_t(Value.Points.size());
    return Count == 0 ? 0 : (ClampIndex(AIndex) + 1) % Count;
}

int32_t TrecVek5FormInfo_EditLinesAndCurves::PrevIndex(int32_t AIndex) const {
    const int32_t Count = int32_t(Value.Points.size());
    // Count is added first so the remainder can't be negative: from node 0 of 4, (4 + 0 - 1) % 4 =
    // 3.
    return Count == 0 ? 0 : (Count + ClampIndex(AIndex) - 1) % Count;
}

void TrecVek5FormInfo_EditLinesAndCurves::MovePoint(int32_t AIndex, double ADx, double ADy) {
    if (Value.Points.empty()) return;
    QPointF &P = Value.Points[size_t(ClampIndex(AIndex))];
    // The sum is snapped, not the shift, so a node off the grid lands on it even when moved by
    // zero.
    P = QPointF(SnapToStep(P.x() + ADx, NodeStep), SnapToStep(P.y() + ADy, NodeStep));
}

int32_t TrecVek5FormInfo_EditLinesAndCurves::InsertPoint(int32_t AIndex) {
    std::vector<QPointF> &Points = Value.Points;
    const int32_t Index = ClampIndex(AIndex);
    // A Bézier curve gets its new segment at the end, whichever node is current. Otherwise the new
    // node goes halfway to the next one, or 4 mm to the right after the last.
    if (Value.bCurve && Value.bBezier)
        AppendToTheRight(Points, BezierNodesPerSegment);
    else if (Index + 1 < int32_t(Points.size()))
        Points.insert(Points.begin() + Index + 1, (Points[size_t(Index)] + Points[size_t(Index) + 1]) / 2);
    else
        AppendToTheRight(Points, 1);
    return Index + 1;
}

int32_t TrecVek5FormInfo_EditLinesAndCurves::RemovePoint(int32_t AIndex) {
    std::vector<QPointF> &Points = Value.Points;
    if (Value.bCurve && Value.bBezier) {
        // Seven nodes become four; a single segment of four stays.
        if (Points.size() > 6) Points.resize(Points.size() - BezierNodesPerSegment);
    } else if (Points.size() > 2) {
        Points.erase(Points.begin() + ClampIndex(AIndex));
    }
    // Clamped against the shortened list, so removing the last node makes the new last one
    // current.
    return ClampIndex(AIndex);
}

void TrecVek5FormInfo_EditLinesAndCurves::PadForBezier() {
    const int32_t Count = int32_t(Value.Points.size());
    static constexpr int32_t AddByRemainder[3] = {1, 0, 2};
    // Five nodes get 2 and become 7. A single node has remainder 1 and gets 0, so the next line
    // adds a full segment to reach 4.
    int32_t Add = AddByRemainder[Count % 3];
    if (Count + Add <= 3) Add += BezierNodesPerSegment;
    AppendToTheRight(Value.Points, Add);
}

// Scales about the origin, so a figure that isn't centred there also shifts.
void TrecVek5FormInfo_EditLinesAndCurves::Scale(double ASx, double ASy) {
    for (QPointF &P : Value.Points)
        P = QPointF(P.x() * ASx, P.y() * ASy);
}

void TrecVek5FormInfo_EditLinesAndCurves::MirrorX() {
    for (QPointF &P : Value.Points)
        P.setX(-P.x());
    // Nodes (0, 0), (4, 0) become (-4, 0), (0, 0), still left to right. With 3k + 1 nodes,
    // reversal keeps segment ends at indexes divisible by 3.
    std::reverse(Value.Points.begin(), Value.Points.end());
}

void TrecVek5FormInfo_EditLinesAndCurves::MirrorY() {
    for (QPointF &P : Value.Points)
        P.setY(-P.y());
}

QRectF TrecVek5FormInfo_EditLinesAndCurves::PointsBounds() const {
    if (Value.Points.empty()) return QRectF();
    double MinX = 9999, MinY = 9999, MaxX = -9999, MaxY = -9999;
    for (const QPointF &P : Value.Points) {
        MinX = std::min(MinX, P.x());
        MinY = std::min(MinY, P.y());
        MaxX = std::max(MaxX, P.x());
        MaxY = std::max(MaxY, P.y());
    }
    return QRectF(QPointF(MinX, MinY), QPointF(MaxX, MaxY));
}

void TrecVek5FormInfo_EditLinesAndCurves::Centre() {
    // Taken once before the loop, since the bounds change as nodes move. The result isn't snapped:
    // x from 0 to 0.5 becomes -0.25 to 0.25.
    const QPointF Shift = PointsBounds().center();
    for (QPointF &P : Value.Points)
        P -= Shift;
}

void TrecVek5FormInfo_EditLinesAndCurves::SnapAllToGrid() {
    // Nodes are snapped independently, so close ones can coincide: x 1.0 and 1.1 both give 1.0.
    for (QPointF &P : Value.Points)
        P = QPointF(SnapToStep(P.x(), NodeStep), SnapToStep(P.y(), NodeStep));
}
