// Previews of single symbols, attachments with their anchors, lyrics, font samples, paths and title-block
// texts.

#include "Vek4.HMI.Common.h"

#include "MyUtils.GDIPlus.Drawing.h"
#include "MyUtils.GDIPlus.Path.h"
#include "MyUtils.GDIPlus.Text.h"
#include "Vek4.Symbol.AttachExtend.h"
#include "Vek4.Symbol.AttachText.h"
#include "Vek4.Symbol.Lyric.h"
#include "Vek4.TitleBlock.Layout.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

namespace {

constexpr TGPColor Black = 0xFF000000u;
const TGPColor CrossColor = Color_SetAlpha(0xFF808080u, 64);
const TGPColor BorrowedColor = Color_SetAlpha(0xFF808080u, 128);
const TGPColor LineColor = Color_SetAlpha(0xFF0000FFu, 96);
const TGPColor FrameColor = Color_SetAlpha(0xFFFF0000u, 96);

// A lent note drawn faintly at APos, built with automatic beaming off, not highlighted.
void DrawBorrowed(TKtGraphics *g, TVek4Symbol *ASymbol, TGPPointF APos) {
    ASymbol->SetHighlighted(false);
    ASymbol->SetColor(BorrowedColor);
    ASymbol->Update(true);
    ASymbol->SetPos(APos);
    HMI_DrawSymbolAtPoint(ASymbol, g);
}

template <class TSymbol, class TRec>
QRect DrawAttachment(QPaintDevice &ACanvas, const TRec *ARec, const TrecVek4HMIAttachContext &C,
                     QPoint AAnchorPt, bool bOnlyCalc) {
    if (!ARec) return QRect();
    TVek4HMISurface S(ACanvas);
    TKtGraphics *g = S.G();
    g->ScaleTransform(C.Scale, C.Scale);
    TSymbol symbol(*ARec);
    symbol.Update(true);
    const TGPPointF centre = S.ToWorld(AAnchorPt);
    const TGPPointF target = C.bRelative ? centre + DigitCoefToPoint(C.OffsetCoef) : centre;
    const TGPRectF moved = symbol.Bounds().translated(target);
    if (!bOnlyCalc) {
        if (C.bAuxMarks) {
            if (C.bRelative) {
                TKtGDIPlusDrawing::DrawCrossDashedLine(g, centre, CrossColor);
                if (C.Anchor) {
                    // Everything lent goes back as it was, whatever happens while it is drawn.
                    std::vector<std::unique_ptr<TVek4HMIBorrowedSymbol>> lent;
                    lent.push_back(std::make_unique<TVek4HMIBorrowedSymbol>(C.Anchor));
                    for (TVek4Symbol *other : C.Others)
                        if (other && other != C.Anchor)
                            lent.push_back(std::make_unique<TVek4HMIBorrowedSymbol>(other));
                    const TVek4HMIAutoBeamOff beamOff;
                    const TGPPointF anchorPos = C.Anchor->GetPos();
                    DrawBorrowed(g, C.Anchor, centre);
                    for (TVek4Symbol *other : C.Others)
                        if (other && other != C.Anchor)
                            DrawBorrowed(g, other, other->GetPos() - anchorPos + centre);
                }
                TKtGDIPlusDrawing::DrawDashedLine(g, centre, target, LineColor);
            } else {
                TKtGDIPlusDrawing::DrawCrossDashedLine(g, target, CrossColor);
            }
            TKtGDIPlusDrawing::DrawRectangle_Dashed_Hair(g, moved, FrameColor);
        }
        symbol.SetColor(Black);
        symbol.SetPos(target);
        // The attachment's own editing background stays off the preview.
        const TVek4HMIScopedValue<TGPColor> back(References().AuxInfo.AttachmentsSymbol_BackColor, 0);
        symbol.Draw(g, 1, 1);
    }
    return S.ToDevice(moved);
}

// Draws through ADraw with the frame's top-left corner, after clearing, scaling and framing as a fitted
// preview does; nothing for no bitmap or a box without area.
void DrawFitted(QImage &ABitmap, const TGPRectF &ABounds, bool bFit, float AFitFactor, bool bFrame,
                const std::function<void(TKtGraphics *, TGPPointF)> &ADraw) {
    constexpr float eps = std::numeric_limits<float>::epsilon();
    if (ABitmap.isNull() || !(ABounds.width() > eps) || !(ABounds.height() > eps)) return;
    ABitmap.fill(Qt::white);
    TVek4HMISurface S(ABitmap);
    TKtGraphics *g = S.G();
    float pageW = TVek4HMICommon::Pixel2mm(ABitmap.width());
    float pageH = TVek4HMICommon::Pixel2mm(ABitmap.height());
    const float w = float(ABounds.width()), h = float(ABounds.height());
    const float scale = bFit ? AFitFactor * std::min(pageW / w, pageH / h) : 1.0f;
    if (!(scale > 0)) return;
    g->ScaleTransform(scale, scale);
    pageW /= scale;
    pageH /= scale;
    const TGPRectF frame((pageW - w) / 2, (pageH - h) / 2, w, h);
    if (bFrame) TKtGDIPlusDrawing::DrawRectangle_Dashed_Hair(g, frame, FrameColor);
    ADraw(g, frame.topLeft());
}

} // namespace

QRect HMI_DrawAttachTextToCanvas(QPaintDevice &ACanvas, const TrecVek4SymbolAttachText *ARec,
                                 const TrecVek4HMIAttachContext &AContext, QPoint AAnchorPt, bool bOnlyCalc) {
    return DrawAttachment<TVek4SymbolAttachText>(ACanvas, ARec, AContext, AAnchorPt, bOnlyCalc);
}

QRect HMI_DrawAttachExtendToCanvas(QPaintDevice &ACanvas, const TrecVek4SymbolAttachExtend *ARec,
                                   const TrecVek4HMIAttachContext &AContext, QPoint AAnchorPt,
                                   bool bOnlyCalc) {
    return DrawAttachment<TVek4SymbolAttachExtend>(ACanvas, ARec, AContext, AAnchorPt, bOnlyCalc);
}

QRect HMI_DrawLyricToCanvas(QPaintDevice &ACanvas, const TrecVek4SymbolLyric *ARec, QPoint AAnchorPt,
                            float AScale, bool bAuxMarks, TVek4Symbol *AOwningNote, bool bOnlyCalc) {
    if (!ARec) return QRect();
    TVek4HMISurface S(ACanvas);
    TKtGraphics *g = S.G();
    g->ScaleTransform(AScale, AScale);
    // A single syllable carries its own extension lines, so they are part of its outline and its box.
    const TVek4LyricPathWithUnderlinesScope underlines;
    TVek4SymbolLyric symbol(*ARec);
    symbol.Update(true);
    const TGPPointF anchor = S.ToWorld(AAnchorPt);
    symbol.SetPos(anchor);
    const TGPRectF box = symbol.BoundsWithPos();
    if (!bOnlyCalc) {
        if (bAuxMarks) {
            if (AOwningNote) {
                const TVek4HMIBorrowedSymbol lent(AOwningNote);
                const TVek4HMIAutoBeamOff beamOff;
                DrawBorrowed(g, AOwningNote, anchor - TGPPointF(0, DigitCoefToHeight(0.5f)));
            }
            TKtGDIPlusDrawing::DrawCrossDashedLine(g, anchor, CrossColor);
            TKtGDIPlusDrawing::DrawRectangle_Dashed_Hair(g, box, FrameColor);
        }
        HMI_DrawSymbolAtPoint(&symbol, g);
    }
    return S.ToDevice(box);
}

QRect HMI_DrawFontSampleText(QPaintDevice &ACanvas, const TKtFont &AFont, const QString &AText, QPoint APt_LT,
                             TGPColor AColor, bool bOnlyCalc) {
    TVek4HMISurface S(ACanvas);
    const TGPPointF at = S.ToWorld(APt_LT);
    const TGPRectF box = TKtGDIPlusText::MeasureStringAtLT(S.G(), AText, AFont, at);
    if (!bOnlyCalc) TKtGDIPlusText::DrawStringAtLT(S.G(), AText, AFont, at, AColor, false);
    return S.ToDevice(box);
}

void HMI_DrawSymbolAtPoint(TVek4Symbol *ASymbol, TKtGraphics *g, float AScaleX, float AScaleY) {
    if (!ASymbol || !g) return;
    const TVek4HMIAuxBackColorsOff backOff;
    ASymbol->Draw(g, AScaleX, AScaleY);
}

QRect HMI_DrawSymbolToBitmapAt(QImage &ABitmap, TVek4Symbol *ASymbol, QPoint APt, TGPColor AColor,
                               float AScale, bool bOnlyCalc) {
    if (!ASymbol || ABitmap.isNull()) return QRect();
    TVek4HMISurface S(ABitmap);
    S.G()->ScaleTransform(AScale, AScale);
    ASymbol->SetColor(AColor);
    ASymbol->Update(false);
    ASymbol->SetPos(S.ToWorld(APt));
    if (!bOnlyCalc) HMI_DrawSymbolAtPoint(ASymbol, S.G());
    return S.ToDevice(ASymbol->BoundsWithPos());
}

QRect HMI_DrawSymbolCenteredToBitmap(QImage &ABitmap, TVek4Symbol *ASymbol, TGPColor AColor, float AScale,
                                     bool bOnlyCalc) {
    const QRect measured = HMI_DrawSymbolToBitmapAt(ABitmap, ASymbol, QPoint(0, 0), AColor, AScale, true);
    if (measured.isNull()) return QRect();
    const QPoint at((ABitmap.width() - measured.width()) / 2 - measured.x() - 2,
                    (ABitmap.height() - measured.height()) / 2 - measured.y());
    return HMI_DrawSymbolToBitmapAt(ABitmap, ASymbol, at, AColor, AScale, bOnlyCalc);
}

void HMI_DrawSymbolCenteredToImage(QImage &ABitmap, TVek4Symbol *ASymbol, bool bFit, float AFitFactor,
                                   bool bFrame) {
    if (!ASymbol) return;
    ASymbol->Update(false);
    const TGPRectF box = ASymbol->Bounds();
    DrawFitted(ABitmap, box, bFit, AFitFactor, bFrame, [&](TKtGraphics *g, TGPPointF AFrameTopLeft) {
        ASymbol->SetPos(AFrameTopLeft - box.topLeft());
        HMI_DrawSymbolAtPoint(ASymbol, g);
    });
}

void HMI_DrawPathToImage(QImage &ABitmap, const TKtPath *APath, const TGPRectF &ABounds, float AFitFactor,
                         TGPColor AColor, bool bFrame, bool bFit) {
    if (!APath) return;
    DrawFitted(ABitmap, ABounds, bFit, AFitFactor, bFrame, [&](TKtGraphics *g, TGPPointF AFrameTopLeft) {
        TKtPath moved(*APath);
        TKtGDIPlusPath::PathTranslate(&moved, AFrameTopLeft - ABounds.topLeft());
        TKtGDIPlusPath::PathFill(g, &moved, AColor);
    });
}

void HMI_DrawTitleTextToImage(QImage &ABitmap, TVek4SectionTitleItemType AItemType, const QString &AText,
                              float AFitFactor, TGPColor AColor, bool bFrame, bool bFit) {
    if (AText.trimmed().isEmpty()) return;
    TKtPathPtr path;
    TGPRectF box;
    {
        // The title block measures on the current surface; the preview image's own is made afterwards.
        TKtGraphics measure(HMI_PreviewDpi, HMI_PreviewDpi);
        const TVek4DestGraphicsScope scope(&measure, true);
        TitleBlock_CreatePath_SingleItem(AItemType, AText, TGPPointF(0, 0), path, false, box);
    }
    HMI_DrawPathToImage(ABitmap, path.get(), box, AFitFactor, AColor, bFrame, bFit);
}

void HMI_DrawAttachTextCenteredToImage(QImage &ABitmap, const TrecVek4SymbolAttachText &ARec,
                                       float AFitFactor, bool bFrame) {
    HMI_DrawRecordCenteredToImage<TVek4SymbolAttachText>(ABitmap, ARec, AFitFactor, bFrame);
}
