// Temporary-voice previews: a voice made from score text (or from a record) laid out, measured and drawn at a
// point, in a bitmap or on a canvas, alone or with a symbol placed on one of its notes.

#include "Vek4.HMI.Common.h"

#include "MyUtils.GDIPlus.Transform.h"
#include "Vek4.Symbol.AttachBranch.h"

#include <algorithm>
#include <functional>

namespace {

constexpr TGPColor Black = 0xFF000000u;

using TBranchMaker = std::function<std::unique_ptr<TVek4SymbolAttachBranch>()>;

TBranchMaker FromText(const TrecVek4HMIBranchText &AText) {
    return [AText] { return HMI_CreateBranchSymbolForPreview(AText); };
}

// A record's voice keeps the record's own settings; AColor, when not 0, in place of the record's colour.
TBranchMaker FromRec(const TrecVek4SymbolAttachBranch &ARec, TGPColor AColor = 0) {
    return [ARec, AColor]() -> std::unique_ptr<TVek4SymbolAttachBranch> {
        if (ARec.AttachBranchRec_GetVoiceText().isEmpty()) return nullptr;
        auto S = std::make_unique<TVek4SymbolAttachBranch>(ARec);
        S->bWithinAttachBranch = true;
        S->bWithinAttachBranchAndForceSubStyle = ARec.bForceUseSubStyle;
        if (AColor != 0) S->SetColor(AColor);
        S->Update(true);
        return S;
    };
}

// The top-left of the symbol's box at ATarget.
TrecVek4HMIPlacement Place(TVek4SymbolAttachBranch *S, TGPPointF ATarget, TKtGraphics *g, bool bOnlyCalc) {
    TrecVek4HMIPlacement P;
    if (!S) return P;
    const TGPRectF box = S->Bounds();
    P.Pos = ATarget - box.topLeft();
    P.Rect = box.translated(P.Pos);
    // A build that failed leaves the symbol marked for another.
    P.bBuilt = !S->GetNeedUpdate();
    if (!bOnlyCalc && P.bBuilt) {
        S->SetPos(P.Pos);
        HMI_DrawSymbolAtPoint(S, g);
    }
    return P;
}

enum TAnchor : uint8_t { anTopLeft, anCentre, anLeftMiddle };

// The voice's box anchored at the device point; its device rectangle.
QRect DrawAnchored(TVek4HMISurface &S, const TBranchMaker &AMake, QPoint APt, TAnchor AAnchor,
                   bool bOnlyCalc) {
    const auto symbol = AMake();
    if (!symbol) return QRect();
    const TGPPointF at = S.ToWorld(APt);
    const TGPSizeF size = symbol->Bounds().size();
    TGPPointF target = at;
    if (AAnchor == anCentre)
        target = at - TGPPointF(size.width() / 2, size.height() / 2);
    else if (AAnchor == anLeftMiddle)
        target = TGPPointF(at.x(), at.y() - size.height() / 2);
    const TrecVek4HMIPlacement P = Place(symbol.get(), target, S.G(), bOnlyCalc);
    return P.bBuilt ? S.ToDevice(P.Rect) : QRect();
}

QRect DrawAnchoredOn(QPaintDevice &ACanvas, const TBranchMaker &AMake, QPoint APt, TAnchor AAnchor,
                     bool bOnlyCalc) {
    TVek4HMISurface S(ACanvas);
    return DrawAnchored(S, AMake, APt, AAnchor, bOnlyCalc);
}

// Left-aligned ALeftMargin px from the left edge and centred vertically, else centred.
QRect DrawIntoBitmap(QImage &ABitmap, const TBranchMaker &AMake, bool bLeftAligned, int32_t ALeftMargin) {
    if (ABitmap.isNull()) return QRect();
    TVek4HMISurface S(ABitmap);
    const QRect measured = DrawAnchored(S, AMake, QPoint(0, 0), anTopLeft, true);
    if (measured.isNull()) return QRect();
    // Integer halves round toward zero.
    const int32_t y = (ABitmap.height() - measured.height()) / 2;
    const int32_t x = bLeftAligned ? ALeftMargin : (ABitmap.width() - measured.width()) / 2;
    return DrawAnchored(S, AMake, QPoint(x, y), anTopLeft, false);
}

TrecVek4HMIBranchText Blackened(TrecVek4HMIBranchText AText) {
    AText.Color = Black;
    return AText;
}

// The voice's reference point at AWorldPt, then ASymbol on its basic symbol; the world union of both.
TGPRectF LayoutWithSymbol(TKtGraphics *g, const TrecVek4HMIBranchText &AText, TGPPointF AWorldPt,
                          TVek4Symbol *ASymbol, int32_t ABasicIndex, TGPPointF AOffsetCoef, TGPPointF AZoom,
                          bool bOnlyCalc) {
    const auto voice = HMI_CreateBranchSymbolForPreview(AText);
    if (!voice) return TGPRectF();
    TGPRectF rect = voice->Bounds().translated(AWorldPt);
    voice->SetPos(AWorldPt);
    if (!bOnlyCalc) HMI_DrawSymbolAtPoint(voice.get(), g);
    if (!ASymbol) return rect;
    const TGPPointF pos = AWorldPt + voice->GetBasicSymbolRefPt(ABasicIndex) + DigitCoefToPoint(AOffsetCoef);
    ASymbol->Update(false);
    ASymbol->SetPos(pos);
    rect =
        rect.united(TKtGDIPlusTransform::Rect_ScaleAt(ASymbol->BoundsWithPos(), pos, AZoom.x(), AZoom.y()));
    if (!bOnlyCalc) {
        const TGPColor own = ASymbol->GetColor();
        ASymbol->SetColor(Black);
        struct TColorBack {
            TVek4Symbol *S;
            TGPColor C;
            ~TColorBack() { S->SetColor(C); }
        } back{ASymbol, own};
        HMI_DrawSymbolAtPoint(ASymbol, g, AZoom.x(), AZoom.y());
    }
    return rect;
}

} // namespace

std::unique_ptr<TVek4SymbolAttachBranch>
HMI_CreateBranchSymbolForPreview(const TrecVek4HMIBranchText &AText) {
    if (AText.Voice.isEmpty()) return nullptr;
    TrecVek4SymbolAttachBranch rec;
    rec.Initialize(AText.Voice, AText.Lyric, AText.SubStyle, AText.Scale);
    if (!AText.bForceSubStyle) rec.bForceUseSubStyle = false;
    auto symbol = std::make_unique<TVek4SymbolAttachBranch>(rec);
    symbol->bWithinAttachBranch = true;
    symbol->bWithinAttachBranchAndForceSubStyle = AText.bForceSubStyle;
    symbol->SetColor(AText.Color);
    symbol->Update(true);
    return symbol;
}

TrecVek4HMIPlacement HMI_PlaceBranchPreview(const TrecVek4HMIBranchText &AText, TGPPointF AWorldPt,
                                            TKtGraphics *g, bool bOnlyCalc) {
    const auto symbol = HMI_CreateBranchSymbolForPreview(AText);
    return Place(symbol.get(), AWorldPt, g, bOnlyCalc);
}

TrecVek4HMIPlacement HMI_PlaceBranchRecPreview(const TrecVek4SymbolAttachBranch &ARec, TGPPointF AWorldPt,
                                               TKtGraphics *g, bool bOnlyCalc) {
    const auto symbol = FromRec(ARec)();
    return Place(symbol.get(), AWorldPt, g, bOnlyCalc);
}

TGPRectF HMI_LayoutBranchPreview(const TrecVek4HMIBranchText &AText, TGPPointF AWorldPt, TKtGraphics *g,
                                 bool bOnlyCalc) {
    return LayoutWithSymbol(g, AText, AWorldPt, nullptr, -1, TGPPointF(), TGPPointF(1, 1), bOnlyCalc);
}

QRect HMI_DrawBranchToCanvasAt(const TrecVek4HMIBranchText &AText, QPaintDevice &ACanvas, QPoint APt,
                               bool bOnlyCalc) {
    return DrawAnchoredOn(ACanvas, FromText(AText), APt, anTopLeft, bOnlyCalc);
}

QRect HMI_DrawBranchRecToCanvasAt(const TrecVek4SymbolAttachBranch &ARec, QPaintDevice &ACanvas, QPoint APt,
                                  bool bOnlyCalc) {
    return DrawAnchoredOn(ACanvas, FromRec(ARec), APt, anTopLeft, bOnlyCalc);
}

QRect HMI_DrawBranchToCanvasCentered(const TrecVek4HMIBranchText &AText, QPaintDevice &ACanvas, QPoint APt) {
    return DrawAnchoredOn(ACanvas, FromText(AText), APt, anCentre, false);
}

QRect HMI_DrawBranchRecToCanvasCentered(const TrecVek4SymbolAttachBranch &ARec, QPaintDevice &ACanvas,
                                        QPoint APt) {
    return DrawAnchoredOn(ACanvas, FromRec(ARec), APt, anCentre, false);
}

QRect HMI_DrawBranchToCanvas(const TrecVek4HMIBranchText &AText, QPaintDevice &ACanvas, QPoint APt) {
    return DrawAnchoredOn(ACanvas, FromText(AText), APt, anLeftMiddle, false);
}

QRect HMI_DrawBranchRecToCanvas(const TrecVek4SymbolAttachBranch &ARec, QPaintDevice &ACanvas, QPoint APt) {
    return DrawAnchoredOn(ACanvas, FromRec(ARec), APt, anLeftMiddle, false);
}

QRect HMI_DrawBranchToBitmap(const TrecVek4HMIBranchText &AText, QImage &ABitmap, bool bLeftAligned) {
    return DrawIntoBitmap(ABitmap, FromText(AText), bLeftAligned, 5);
}

QRect HMI_DrawBranchRecToBitmap(const TrecVek4SymbolAttachBranch &ARec, QImage &ABitmap, bool bLeftAligned) {
    return DrawIntoBitmap(ABitmap, FromRec(ARec), bLeftAligned, 0);
}

void HMI_DrawBranchToImage(QImage &ABitmap, const QString &AVoice, const QString &ALyric, float AScale,
                           bool bLeftAligned, TVek4NoteSubStyle ASubStyle) {
    ABitmap.fill(Qt::white);
    TrecVek4HMIBranchText text{AVoice, ALyric, ASubStyle, AScale, true, Black};
    HMI_DrawBranchToBitmap(text, ABitmap, bLeftAligned);
}

void HMI_DrawSymbolListToImage(QImage &ABitmap, const TrecVek4SymbolAttachBranch &ARec, bool bLeftAligned) {
    ABitmap.fill(Qt::white);
    DrawIntoBitmap(ABitmap, FromRec(ARec, Black), bLeftAligned, 0);
}

void HMI_DrawBranchToImage_Scaled(QImage &ABitmap, const QString &AVoice, const QString &ALyric) {
    ABitmap.fill(Qt::white);
    if (ABitmap.isNull()) return;
    TrecVek4HMIBranchText text{AVoice, ALyric};
    text.Color = Black;
    TVek4HMISurface S(ABitmap);
    const QRect measured = DrawAnchored(S, FromText(text), QPoint(0, 0), anTopLeft, true);
    if (measured.width() <= 0 || measured.height() <= 0) return;
    text.Scale = 0.9f * std::min(float(ABitmap.width()) / float(measured.width()),
                                 float(ABitmap.height()) / float(measured.height()));
    DrawAnchored(S, FromText(text), QPoint(ABitmap.width() / 2, ABitmap.height() / 2), anCentre, false);
}

QRect HMI_DrawBranchAtPointToImage(QImage &ABitmap, const TrecVek4HMIBranchText &AText, QPoint APt) {
    return HMI_DrawBranchWithSymbolToImage(ABitmap, AText, APt, nullptr, -1, TGPPointF(), TGPPointF(1, 1),
                                           false);
}

QRect HMI_DrawBranchWithSymbolToImage(QImage &ABitmap, const TrecVek4HMIBranchText &AText, QPoint APt,
                                      TVek4Symbol *ASymbol, int32_t ABasicIndex, TGPPointF AOffsetCoef,
                                      TGPPointF AZoom, bool bOnlyCalc) {
    if (ABitmap.isNull()) return QRect();
    if (!bOnlyCalc) ABitmap.fill(Qt::white);
    TVek4HMISurface S(ABitmap);
    return S.ToDevice(LayoutWithSymbol(S.G(), Blackened(AText), S.ToWorld(APt), ASymbol, ABasicIndex,
                                       AOffsetCoef, AZoom, bOnlyCalc));
}

void HMI_DrawBranchToImage_Centered(QImage &ABitmap, const TrecVek4HMIBranchText &AText, TVek4Symbol *ASymbol,
                                    int32_t ABasicIndex, TGPPointF AOffsetCoef, TGPPointF AZoom) {
    const QRect measured = HMI_DrawBranchWithSymbolToImage(ABitmap, AText, QPoint(0, 0), ASymbol, ABasicIndex,
                                                           AOffsetCoef, AZoom, true);
    if (measured.isNull()) {
        ABitmap.fill(Qt::white);
        return;
    }
    const QPoint at((ABitmap.width() - measured.width()) / 2 - measured.x(),
                    (ABitmap.height() - measured.height()) / 2 - measured.y());
    HMI_DrawBranchWithSymbolToImage(ABitmap, AText, at, ASymbol, ABasicIndex, AOffsetCoef, AZoom, false);
}
