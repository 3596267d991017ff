// Screen rectangles, drop positions and the symbol under the mouse, asked through the view attached to
// the model. Device pixels are turned into page positions by the model itself (the measuring surface is
// the view's back buffer); only what needs the screen or the pointer goes to the view.

#include "Vek4.Buffer.SimpleBuffer.h"

#include "Vek4.Buffer.ScoreViewPort.h"

QRect TVek4SimpleBuffer::GetSymbolRect_Screen(TVek4Symbol *ASymbol) const {
    if (!ASymbol || !ScoreViewPort) return QRect();
    const int32_t Page = GetPageIndexFromSymbol(ASymbol);
    if (Page < 0) return QRect();
    const TGPRectF B = ASymbol->BoundsWithPos();
    const QPoint A = ScoreViewPort->PagePosToScreenPos(TrecVek4PagePos::Create(Page, B.topLeft()));
    const QPoint C = ScoreViewPort->PagePosToScreenPos(TrecVek4PagePos::Create(Page, B.bottomRight()));
    // The far corner lies just outside, as every device rectangle of the model has it.
    return QRect(A.x(), A.y(), C.x() - A.x(), C.y() - A.y());
}

TrecVek4PagePos TVek4SimpleBuffer::GetNewPagePos_ForPageSymbol(const QRect &DeviceRect) const {
    const QPoint TopLeft = DeviceRect.topLeft();
    if (!ScoreViewPort) return DevicePosToPagePos(TopLeft);
    const QPoint Centre(DeviceRect.x() + DeviceRect.width() / 2, DeviceRect.y() + DeviceRect.height() / 2);
    TrecVek4PagePos Result = DevicePosToPagePos(Centre);
    if (!Result.IsValid()) return DevicePosToPagePos(TopLeft);
    // Measured from the centre, the symbol keeps the page its middle was dropped on even when its
    // corner hangs over the page's edge.
    Result.PosAtPage -= ScoreViewPort->GetViewOffsetFromTwoDevicePts(TopLeft, Centre);
    return Result;
}

int32_t TVek4SimpleBuffer::GetBasicIndexUnderCursor() const {
    if (!ScoreViewPort) return -1;
    const int32_t Index = DevicePosToBufferPos(ScoreViewPort->GetCursorPos_Client()).BasicIndex;
    if (Index < 0) return -1;
    return Song_AtSameSong(Index, GetCaretEditPos()) ? Index : -1;
}
