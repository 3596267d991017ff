/*
 * Passes the page model's questions about the view on to the score panel. FPanel is a QPointer,
 * which turns null when the widget is destroyed, so each method tests it at every call and has a
 * neutral answer ready.
 */
#include "Vek4.Form.Main.ScoreViewPort.h"

#include <QCursor>

QPoint TVek4ScorePanelViewPort::PagePosToScreenPos(const TrecVek4PagePos &APagePos) const {
    return FPanel ? FPanel->PagePosToScreenPos(APagePos) : QPoint();
}

TGPPointF TVek4ScorePanelViewPort::GetViewOffsetFromTwoDevicePts(QPoint ADevicePt_from,
                                                                 QPoint ADevicePt_to) const {
    return FPanel ? FPanel->GetViewOffsetFromTwoDevicePts(ADevicePt_from, ADevicePt_to) : TGPPointF();
}

QPoint TVek4ScorePanelViewPort::GetCursorPos_Client() const {
    // Widget coordinates start at 0, so (-1, -1) lies outside the view and cannot be taken for its
    // top left corner.
    if (!FPanel) return QPoint(-1, -1);
    // Without a paint box the panel itself is measured. The casts give both branches one type.
    const QWidget *Client = FPanel->PaintBox ? static_cast<const QWidget *>(FPanel->PaintBox)
                                             : static_cast<const QWidget *>(FPanel.data());
    return Client->mapFromGlobal(QCursor::pos());
}

bool TVek4ScorePanelViewPort::CaretIsShown() const {
    return FPanel && FPanel->GetShowCaret();
}

int32_t TVek4ScorePanelViewPort::PaintBoxWidth_Pixel() const {
    if (!FPanel) return 0;
    // Falls back like GetCursorPos_Client, so width and pointer refer to the same widget.
    return FPanel->PaintBox ? FPanel->PaintBox->width() : FPanel->width();
}

void TVek4ScorePanelViewPort::ScrollToVisibleWhenPlay(const TrecVek4PagePos &APagePos1,
                                                      const TrecVek4PagePos &APagePos2,
                                                      float BottomOfLastLine_WithinPage) {
    if (FPanel) FPanel->ScrollToVisibleWhenPlay(APagePos1, APagePos2, BottomOfLastLine_WithinPage);
}
