/*
 * Edits a figure made of nodes, with FInfo as the one copy that counts. Check boxes, buttons, keys
 * and the mouse each change FInfo directly and then ask for a redraw; UpdatePreview rebuilds the
 * picture, the code text and the labels from it, so nothing has to be collected from the controls
 * at the end. Drawing and hit testing share SetupWorld and ViewScale, which keeps a click and the
 * node under it in the same coordinates. FCurrPtIndex names the node being worked on and is
 * clamped again before use, since operations can shorten the list.
 */
#include "frmEditLinesAndCurves.h"

#include "MyUtils.GDIPlus.Drawing.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "MyUtils.GDIPlus.Transform.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.Controls.h"
#include "Vek4.Symbol.TextElementDrawing.h"
#include "frmEditAttachText_GetABCText.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <cmath>
#include <functional>

// The preview picture, which reports the mouse and draws the square of a node being dragged over the
// figure.
class TVek4LinesAndCurvesImage : public TVek4HMIImage {
public:
    using TVek4HMIImage::TVek4HMIImage;

    // Each may be left empty and is tested before it is called. Press and release report the left
    // button, while moves are passed on whatever is held, because the position label follows a
    // hovering mouse too.
    std::function<void(QPoint)> OnMouseDown, OnMouseMove, OnMouseUp;
    // In device pixels of the picture. No value means no square: MouseMove sets it once a drag is
    // under way and MouseUp clears it.
    std::optional<QPoint> DragSquareAt;

protected:
    void mousePressEvent(QMouseEvent *AEvent) override {
        if (AEvent->button() == Qt::LeftButton && OnMouseDown) OnMouseDown(AEvent->position().toPoint());
    }
    void mouseMoveEvent(QMouseEvent *AEvent) override {
        if (OnMouseMove) OnMouseMove(AEvent->position().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent *AEvent) override {
        if (AEvent->button() == Qt::LeftButton && OnMouseUp) OnMouseUp(AEvent->position().toPoint());
    }
    // The picture is painted first and the square over it. As the square is never part of the
    // bitmap, following the mouse costs a repaint and no new rendering of the figure.
    void paintEvent(QPaintEvent *AEvent) override {
        TVek4HMIImage::paintEvent(AEvent);
        if (!DragSquareAt) return;
        QPainter Painter(this);
        // Width 0 is a cosmetic pen in Qt: one pixel wide whatever the transform.
        QPen Pen(Qt::black, 0, Qt::DotLine);
        Painter.setPen(Pen);
        // The point is the middle of the square: at (100, 80) it starts at (94, 74) and measures
        // 12 by 12.
        Painter.drawRect(QRect(*DragSquareAt - QPoint(DragSquareHalf, DragSquareHalf),
                               QSize(2 * DragSquareHalf, 2 * DragSquareHalf)));
    }

private:
    static constexpr int DragSquareHalf = 6;
};

namespace {
// In figure units. The y axis points down, so moving up uses the negative step.
constexpr double MoveStep = 0.5;
constexpr double Enlarge = 1.1;
// The reciprocal of Enlarge: 1.1 * 0.90909094 is 1 to about seven places, so one press of each
// brings the figure back to its size apart from rounding.
constexpr double Reduce = 0.90909094;
constexpr double HitRadius = 1.0;    // millimetres at the view scale
constexpr int32_t DragThreshold = 2; // pixels
// A world size, drawn under the zoom, so the markers double along with the figure in the enlarged
// view.
constexpr float MarkerSize = 2.0f;
const TGPColor GridColor = Color_SetAlpha(0xFF808080u, 64);
const TGPColor MarkerColor = Color_SetAlpha(0xFF0000FFu, 128);
constexpr TGPColor FigureColor = 0xFF000000u;

// The picture's world: millimetres at page scale 1, the origin at the picture's centre, zoomed by AScale.
void SetupWorld(TVek4HMISurface &S, const QImage &AImage, float AScale) {
    TKtGraphics *g = S.G();
    // Must be read before the transforms below: once they are set, ToWorld answers in figure
    // coordinates, which is what DeviceToWorld relies on.
    const TGPPointF Centre = S.ToWorld(QPoint(AImage.width() / 2, AImage.height() / 2));
    // The shift comes before the scale so that it is not itself scaled; otherwise the origin would
    // leave the centre as soon as AScale is 2.
    g->TranslateTransform(Centre.x(), Centre.y());
    g->ScaleTransform(AScale, AScale);
}

// Renders from the back to the front: white ground, centre cross, figure, node markers. AScale
// must be the value used for converting mouse points, or the markers will not lie where clicks
// look for them.
void DrawToImage(QImage &AImage, const TrecLinesAndCurvesData &AData, bool bPointIndicator,
                 int32_t ACurrPtIndex, float AScale) {
    AImage.fill(Qt::white);
    TVek4HMISurface S(AImage);
    TKtGraphics *g = S.G();
    // Drawn before SetupWorld, in the surface's own units, so the zoom does not touch it.
    TKtGDIPlusDrawing::DrawCrossDashedLine(g, S.ToWorld(QPoint(AImage.width() / 2, AImage.height() / 2)),
                                           GridColor);
    SetupWorld(S, AImage, AScale);
    TGPRectF Bounds;
    const TKtPathPtr Path = LinesAndCurves_CreatePath(AData, Bounds);
    if (Path && !Path->IsEmpty()) {
        // A stroked figure has its first subpath drawn as a line and a second one, when the path
        // has it, filled. In the other case the whole path is filled at once.
        if (AData.IsStroke()) {
            QPen Pen = KtPen(FigureColor, DocOptions_GetDigitSize().width() * 0.1);
            // Qt counts dash lengths in pen widths: a digit width of 2 gives a pen of 0.2, hence
            // dashes of 0.18 and gaps of 0.24.
            if (AData.bDashed) Pen.setDashPattern({0.9, 1.2});
            if (Path->FigureCount() > 0) g->DrawPath(Pen, Path->Figure(0));
            if (Path->FigureCount() > 1) g->FillPath(KtSolidBrush(FigureColor), Path->Figure(1));
        } else {
            g->FillPath(KtSolidBrush(FigureColor), *Path);
        }
    }
    if (!bPointIndicator) return;
    for (size_t i = 0; i < AData.Points.size(); ++i) {
        // Centred on the node: one at (5, 5) gets a marker from 4 to 6 on both axes.
        const QRectF Marker(AData.Points[i] - QPointF(MarkerSize / 2, MarkerSize / 2),
                            QSizeF(MarkerSize, MarkerSize));
        if (int32_t(i) == ACurrPtIndex)
            g->FillRectangle(KtSolidBrush(MarkerColor), Marker);
        else
            g->DrawRectangle(KtPen(MarkerColor, 0), Marker);
    }
}

// The format must hold exactly two conversions for doubles, as the arguments pass through a
// variadic call. asprintf reads the format as UTF-8, which lets the labels carry Chinese text.
QString Fixed(const char *AFormat, double A, double B) {
    return QString::asprintf(AFormat, A, B);
}
} // namespace

TVek5FormEditLinesAndCurves::TVek5FormEditLinesAndCurves() {
    setObjectName(QStringLiteral("TVek5FormEditLinesAndCurves"));
    setWindowTitle(QStringLiteral("编辑折线曲线"));
    auto *gbOptions = new QGroupBox(QStringLiteral("选项"), this);
    cbCurve = HMI_CreateCheckBox(gbOptions, QStringLiteral("cbCurve"), QStringLiteral("曲线"));
    cbCurve->setChecked(true);
    cbClosed = HMI_CreateCheckBox(gbOptions, QStringLiteral("cbClosed"), QStringLiteral("封闭"));
    cbFill = HMI_CreateCheckBox(gbOptions, QStringLiteral("cbFill"), QStringLiteral("填充"));
    cbArrow = HMI_CreateCheckBox(gbOptions, QStringLiteral("cbArrow"), QStringLiteral("箭头"));
    cbBezier = HMI_CreateCheckBox(gbOptions, QStringLiteral("cbBezier"), QStringLiteral("贝塞尔"));
    cbDashed = HMI_CreateCheckBox(gbOptions, QStringLiteral("cbDashed"), QStringLiteral("虚线"));
    auto *OptionsLayout = new QGridLayout(gbOptions);
    int32_t Cell = 0;
    // Three boxes to a row: cell 4, cbBezier, lands in row 1, column 1.
    for (QCheckBox *C : {cbCurve, cbClosed, cbFill, cbArrow, cbBezier, cbDashed}) {
        OptionsLayout->addWidget(C, Cell / 3, Cell % 3);
        ++Cell;
        // clicked, unlike toggled, is not sent by setChecked. With toggled, SetHMIFromInfo would
        // run FlagClicked after its first box and overwrite the flags in FInfo with the old state
        // of the boxes not yet filled.
        connect(C, &QCheckBox::clicked, this, [this] { FlagClicked(); });
    }

    // Node and whole operations: each changes the figure and redraws.
    using TOp = std::pair<const char *, std::function<void()>>;
    // The step is fixed when the closure is made, but FCurrPtIndex is read when it runs, so the
    // move hits the node current at that moment.
    const auto MoveBy = [this](double ADx, double ADy) {
        return [this, ADx, ADy] { FInfo.MovePoint(FCurrPtIndex, ADx, ADy); };
    };
    // The order is relied on: the key table below picks its operations from here by position, so a
    // new entry belongs at the end or the indexes must change with it.
    const std::vector<std::pair<QString, TOp>> NodeOps = {
        {QStringLiteral("前一个"),
         {"btnPrevPoint", [this] { FCurrPtIndex = FInfo.PrevIndex(FCurrPtIndex); }}},
        {QStringLiteral("后一个"),
         {"btnNextPoint", [this] { FCurrPtIndex = FInfo.NextIndex(FCurrPtIndex); }}},
        {QStringLiteral("插入"),
         {"btnInsertPoint", [this] { FCurrPtIndex = FInfo.InsertPoint(FCurrPtIndex); }}},
        {QStringLiteral("删除"),
         {"btnRemovePoint", [this] { FCurrPtIndex = FInfo.RemovePoint(FCurrPtIndex); }}},
        {QStringLiteral("上移"), {"btnMoveUp", MoveBy(0, -MoveStep)}},
        {QStringLiteral("下移"), {"btnMoveDown", MoveBy(0, MoveStep)}},
        {QStringLiteral("左移"), {"btnMoveLeft", MoveBy(-MoveStep, 0)}},
        {QStringLiteral("右移"), {"btnMoveRight", MoveBy(MoveStep, 0)}},
    };
    const std::vector<std::pair<QString, TOp>> WholeOps = {
        {QStringLiteral("横向缩小"), {"btnReduceX", [this] { FInfo.Scale(Reduce, 1); }}},
        {QStringLiteral("横向放大"), {"btnEnlargeX", [this] { FInfo.Scale(Enlarge, 1); }}},
        {QStringLiteral("纵向缩小"), {"btnReduceY", [this] { FInfo.Scale(1, Reduce); }}},
        {QStringLiteral("纵向放大"), {"btnEnlargeY", [this] { FInfo.Scale(1, Enlarge); }}},
        {QStringLiteral("水平镜像"), {"btnMirrorX", [this] { FInfo.MirrorX(); }}},
        {QStringLiteral("垂直镜像"), {"btnMirrorY", [this] { FInfo.MirrorY(); }}},
        {QStringLiteral("居中"), {"btnCentre", [this] { FInfo.Centre(); }}},
        {QStringLiteral("格点"), {"btnGrid", [this] { FInfo.SnapAllToGrid(); }}},
    };
    const auto MakeGroup = [this](const QString &ACaption, const std::vector<std::pair<QString, TOp>> &AOps) {
        auto *Box = new QGroupBox(ACaption, this);
        auto *Layout = new QGridLayout(Box);
        for (size_t i = 0; i < AOps.size(); ++i) {
            QPushButton *B = HMI_CreateButton(Box, QLatin1String(AOps[i].second.first), AOps[i].first);
            // In a dialog, Enter would otherwise press the focused operation button and change the
            // figure.
            B->setAutoDefault(false);
            // A copy, because the operation tables are locals of the constructor and gone by the
            // time a button is clicked.
            std::function<void()> Op = AOps[i].second.second;
            connect(B, &QPushButton::clicked, this, [this, Op] { Apply(Op); });
            Layout->addWidget(B, int(i / 2), int(i % 2));
        }
        return Box;
    };
    QGroupBox *gbNodes = MakeGroup(QStringLiteral("节点操作"), NodeOps);
    QGroupBox *gbWhole = MakeGroup(QStringLiteral("整体操作"), WholeOps);
    // Keys A S D F move left, right, up, down; Q W step through the nodes; E inserts, R removes.
    const std::pair<int, std::function<void()>> Keys[] = {
        {Qt::Key_A, NodeOps[6].second.second}, {Qt::Key_S, NodeOps[7].second.second},
        {Qt::Key_D, NodeOps[4].second.second}, {Qt::Key_F, NodeOps[5].second.second},
        {Qt::Key_Q, NodeOps[0].second.second}, {Qt::Key_W, NodeOps[1].second.second},
        {Qt::Key_E, NodeOps[2].second.second}, {Qt::Key_R, NodeOps[3].second.second},
    };
    // Keys run through Apply just as the buttons do, so both get the same clamping and redraw.
    for (const auto &K : Keys)
        AddKey(K.first, Qt::NoModifier, [this, Op = K.second] { Apply(Op); });

    imgPreview = new TVek4LinesAndCurvesImage(this, QStringLiteral("imgPreview"), QSize(420, 300));
    // Without tracking, Qt sends moves while a button is down and no others, and the position
    // label would stand still under a hovering mouse.
    imgPreview->setMouseTracking(true);
    imgPreview->OnMouseDown = [this](QPoint P) { MouseDown(P); };
    imgPreview->OnMouseMove = [this](QPoint P) { MouseMove(P); };
    imgPreview->OnMouseUp = [this](QPoint P) { MouseUp(P); };
    cbDrawPtIndicator =
        HMI_CreateCheckBox(this, QStringLiteral("cbDrawPtIndicator"), QStringLiteral("显示节点"));
    // The two view boxes are ticked before their signal is connected below, since UpdatePreview
    // writes to labels that are created further down.
    cbDrawPtIndicator->setChecked(true);
    cbEnlargeView = HMI_CreateCheckBox(this, QStringLiteral("cbEnlargeView"), QStringLiteral("放大"));
    cbEnlargeView->setChecked(true);
    for (QCheckBox *C : {cbDrawPtIndicator, cbEnlargeView})
        connect(C, &QCheckBox::toggled, this, [this] { RedrawPreview(); });
    lblSize = HMI_CreateLabel(this, QString());
    lblSize->setObjectName(QStringLiteral("lblSize"));
    lblNodePos = HMI_CreateLabel(this, QString());
    lblNodePos->setObjectName(QStringLiteral("lblNodePos"));
    lblMousePos = HMI_CreateLabel(this, QString());
    lblMousePos->setObjectName(QStringLiteral("lblMousePos"));
    ledABCText = new TVek4HMILabeledEdit(this, QStringLiteral("ledABCText"), QStringLiteral("ABC代码："));
    ledABCText->setReadOnly(true);

    auto *Left = new QVBoxLayout;
    Left->addWidget(gbOptions);
    Left->addWidget(gbNodes);
    Left->addWidget(gbWhole);
    Left->addStretch(1);
    auto *ViewChecks = new QHBoxLayout;
    ViewChecks->addWidget(cbDrawPtIndicator);
    ViewChecks->addWidget(cbEnlargeView);
    ViewChecks->addStretch(1);
    auto *Right = new QVBoxLayout;
    Right->addWidget(imgPreview);
    Right->addLayout(ViewChecks);
    Right->addWidget(lblSize);
    Right->addWidget(lblNodePos);
    Right->addWidget(lblMousePos);
    auto *Top = new QHBoxLayout;
    Top->addLayout(Left);
    Top->addLayout(Right);
    auto *CodeRow = new QHBoxLayout;
    CodeRow->addWidget(ledABCText->EditLabel());
    CodeRow->addWidget(ledABCText, 1);
    auto *Main = new QVBoxLayout(this);
    Main->addLayout(Top);
    Main->addLayout(CodeRow);
    Main->addLayout(CreateButtons(false, true));
    connect(btnPreview, &QPushButton::clicked, this, [this] { RedrawPreview(); });
}

void TVek5FormEditLinesAndCurves::SetHMIFromInfo(const TrecVek5FormInfo_EditLinesAndCurves &AInfo) {
    FInfo = AInfo;
    // The editor works on nodes: a figure of fewer than two starts from the picker's first figure.
    if (FInfo.Value.Points.size() < 2)
        FInfo.InitializeFromABCText(TFormVek4GetABCTextOfAttachText::PresetCode(
            TFormVek4GetABCTextOfAttachText::LinesAndCurvesPageIndex(), 0));
    FCurrPtIndex = 0;
    // Read after the fallback above, so the boxes show the flags of the preset figure when that
    // one was loaded.
    const TrecLinesAndCurvesData &V = FInfo.Value;
    cbCurve->setChecked(V.bCurve);
    cbClosed->setChecked(V.bClosed);
    cbFill->setChecked(V.bFill);
    cbArrow->setChecked(V.bArrow);
    cbBezier->setChecked(V.bBezier);
    cbDashed->setChecked(V.bDashed);
}

// Every edit has already gone into FInfo, so no control is read here.
void TVek5FormEditLinesAndCurves::GetInfoFromHMI(TrecVek5FormInfo_EditLinesAndCurves &AInfo) const {
    AInfo = FInfo;
}

float TVek5FormEditLinesAndCurves::ViewScale() const {
    return cbEnlargeView->isChecked() ? 2.0f : 1.0f;
}

// Copies all six flags at once; the figure gets padded when it turns into a Bézier chain, which
// takes both the curve and the Bézier flag.
void TVek5FormEditLinesAndCurves::FlagClicked() {
    TrecLinesAndCurvesData &V = FInfo.Value;
    // Noted before the flags are overwritten. Ticking Bézier on a curve pads the nodes, and
    // ticking dashed afterwards does not pad them again; Bézier without curve waits until curve is
    // ticked as well.
    const bool bWasBezierChain = V.bCurve && V.bBezier;
    V.bCurve = cbCurve->isChecked();
    V.bClosed = cbClosed->isChecked();
    V.bFill = cbFill->isChecked();
    V.bArrow = cbArrow->isChecked();
    V.bBezier = cbBezier->isChecked();
    V.bDashed = cbDashed->isChecked();
    if (V.bCurve && V.bBezier && !bWasBezierChain) FInfo.PadForBezier();
    RedrawPreview();
}

// The clamp comes first because the operations hand FCurrPtIndex to FInfo. The index an operation
// leaves behind is clamped once more in UpdatePreview.
void TVek5FormEditLinesAndCurves::Apply(const std::function<void()> &AOperation) {
    FCurrPtIndex = FInfo.ClampIndex(FCurrPtIndex);
    AOperation();
    RedrawPreview();
}

// Sets up an undrawn image of the preview's size with the same world as the picture and lets that
// surface invert the transform. In a picture of 420 by 300, pixel (210, 150) gives (0, 0) at
// either view scale.
QPointF TVek5FormEditLinesAndCurves::DeviceToWorld(QPoint ADevicePt) const {
    QImage Scratch(imgPreview->Bitmap().size(), QImage::Format_ARGB32_Premultiplied);
    TVek4HMISurface S(Scratch);
    SetupWorld(S, Scratch, ViewScale());
    return S.ToWorld(ADevicePt);
}

// The opposite way through the same setup. The result is rounded to whole pixels, so converting
// there and back can be off by a fraction of a pixel.
QPoint TVek5FormEditLinesAndCurves::WorldToDevice(QPointF AWorldPt) const {
    QImage Scratch(imgPreview->Bitmap().size(), QImage::Format_ARGB32_Premultiplied);
    TVek4HMISurface S(Scratch);
    SetupWorld(S, Scratch, ViewScale());
    return TKtGDIPlusTransform::WorldToDevice_Point(S.G(), TGPPointF(AWorldPt)).toPoint();
}

void TVek5FormEditLinesAndCurves::UpdatePreview() {
    FCurrPtIndex = FInfo.ClampIndex(FCurrPtIndex);
    DrawToImage(imgPreview->Bitmap(), FInfo.Value, cbDrawPtIndicator->isChecked(), FCurrPtIndex, ViewScale());
    imgPreview->update();
    ledABCText->setText(FInfo.ToABCText());
    const QRectF Box = FInfo.PointsBounds();
    lblSize->setText(Fixed("大小：%.1f x %.1f (mm)", Box.width(), Box.height()));
    // An empty figure has no node to index; the label then shows 0, 0.
    const QPointF Node = FInfo.Value.Points.empty() ? QPointF() : FInfo.Value.Points[size_t(FCurrPtIndex)];
    lblNodePos->setText(Fixed("节点：X=%.2f, Y=%.2f", Node.x(), Node.y()));
}

// Takes the first node, in list order, closer than HitRadius, selects it and gets ready for a
// drag. A press that meets no node leaves the selection alone and starts nothing.
void TVek5FormEditLinesAndCurves::MouseDown(QPoint APt) {
    const QPointF World = DeviceToWorld(APt);
    const std::vector<QPointF> &Points = FInfo.Value.Points;
    for (size_t i = 0; i < Points.size(); ++i) {
        const QPointF D = Points[i] - World;
        // A distance of (0.6, 0.7) is about 0.92 and hits; (0.8, 0.7) is about 1.06 and misses.
        if (std::hypot(D.x(), D.y()) < HitRadius) {
            FCurrPtIndex = int32_t(i);
            RedrawPreview();
            FbMouseDown = true;
            FbDragging = false;
            FPtWhenMouseDown = APt;
            return;
        }
    }
}

// Shows the position at every move, then handles a drag in two stages: a pressed button alone does
// nothing until the mouse has gone past the threshold. FInfo is not changed here; the square
// merely shows where the node would land.
void TVek5FormEditLinesAndCurves::MouseMove(QPoint APt) {
    const QPointF World = DeviceToWorld(APt);
    lblMousePos->setText(Fixed("鼠标：X=%.2f, Y=%.2f", World.x(), World.y()));
    if (!FbMouseDown) return;
    // Once set, the flag stays until release, even if the mouse returns to its start. From (100,
    // 100), moving to (102, 102) is still a click, while (103, 100) is a drag.
    if (!FbDragging && (std::abs(APt.x() - FPtWhenMouseDown.x()) > DragThreshold ||
                        std::abs(APt.y() - FPtWhenMouseDown.y()) > DragThreshold))
        FbDragging = true;
    if (!FbDragging) return;
    FLastPtWhenMouseDragging = APt;
    imgPreview->DragSquareAt = APt;
    imgPreview->update();
}

void TVek5FormEditLinesAndCurves::MouseUp(QPoint APt) {
    // A release without moves in between still counts where it lands.
    MouseMove(APt);
    // A plain click selects and must not shift the node by the small miss allowed in hit testing,
    // so the node is placed after a real drag and not otherwise.
    if (FbDragging && !FInfo.Value.Points.empty()) {
        FInfo.Value.Points[size_t(FInfo.ClampIndex(FCurrPtIndex))] = DeviceToWorld(APt);
        RedrawPreview();
    }
    // Reset with or without a drag, so that later hovering is not taken for one.
    FbMouseDown = false;
    FbDragging = false;
    imgPreview->DragSquareAt.reset();
    imgPreview->update();
}
