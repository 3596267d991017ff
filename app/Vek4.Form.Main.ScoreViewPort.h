#pragma once
// The score view as the page model sees it: the main window's score panel behind the engine's small
// view interface. It follows the panel's life: once the panel is gone it answers as a view that shows
// nothing.

#include "Vek4.Buffer.ScoreViewPort.h"
#include "Vek4.Component.ScorePanel.h"

#include <QPointer>

class TVek4ScorePanelViewPort : public TVek4ScoreViewPort {
public:
    explicit TVek4ScorePanelViewPort(TKtScorePanel *APanel) : FPanel(APanel) {}

    QPoint PagePosToScreenPos(const TrecVek4PagePos &APagePos) const override;
    TGPPointF GetViewOffsetFromTwoDevicePts(QPoint ADevicePt_from, QPoint ADevicePt_to) const override;
    // The pointer in the paint box's pixels, where the view's device coordinates are counted.
    QPoint GetCursorPos_Client() const override;
    bool CaretIsShown() const override;
    int32_t PaintBoxWidth_Pixel() const override;
    void ScrollToVisibleWhenPlay(const TrecVek4PagePos &APagePos1, const TrecVek4PagePos &APagePos2,
                                 float BottomOfLastLine_WithinPage) override;

private:
    QPointer<TKtScorePanel> FPanel;
};
