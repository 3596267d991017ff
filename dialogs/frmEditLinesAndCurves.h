#pragma once
// "编辑折线曲线": a free drawn line of a special text (polyline, smooth curve or Bézier chain through its
// nodes, open or closed, stroked or filled) edited node by node with the mouse, the keys A S D F Q W E R
// or the buttons, and as a whole (scaled, mirrored, centred, snapped to the grid). The result is the
// "{lac:...}" text of the figure.

#include "Vek4.FormInfo.CurvesAndVoltas.h"
#include "Vek4.HMI.ModalDialog.h"

#include <QPoint>

#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class TVek4HMILabeledEdit;
class TVek4LinesAndCurvesImage;

class TVek5FormEditLinesAndCurves : public TVek4ModalDialog {
public:
    TVek5FormEditLinesAndCurves();

    // A record with fewer than two nodes (a text that was no figure) opens on the picker's first figure.
    void SetHMIFromInfo(const TrecVek5FormInfo_EditLinesAndCurves &AInfo);
    void GetInfoFromHMI(TrecVek5FormInfo_EditLinesAndCurves &AInfo) const;

    const TrecVek5FormInfo_EditLinesAndCurves &Info() const { return FInfo; }
    int32_t CurrPtIndex() const { return FCurrPtIndex; }
    // The world point (millimetres from the figure's origin) under a device point of the picture.
    QPointF DeviceToWorld(QPoint ADevicePt) const;
    QPoint WorldToDevice(QPointF AWorldPt) const;

    QCheckBox *cbCurve;
    QCheckBox *cbClosed;
    QCheckBox *cbFill;
    QCheckBox *cbArrow;
    QCheckBox *cbBezier;
    QCheckBox *cbDashed;
    QCheckBox *cbDrawPtIndicator;
    QCheckBox *cbEnlargeView;
    TVek4LinesAndCurvesImage *imgPreview;
    QLabel *lblSize;
    QLabel *lblNodePos;
    QLabel *lblMousePos;
    TVek4HMILabeledEdit *ledABCText;

protected:
    void UpdatePreview() override;

private:
    float ViewScale() const;
    void FlagClicked();
    void Apply(const std::function<void()> &AOperation);
    void MouseDown(QPoint APt);
    void MouseMove(QPoint APt);
    void MouseUp(QPoint APt);

    TrecVek5FormInfo_EditLinesAndCurves FInfo;
    int32_t FCurrPtIndex = 0;
    bool FbMouseDown = false;
    bool FbDragging = false;
    QPoint FPtWhenMouseDown;
    QPoint FLastPtWhenMouseDragging;
};
