// Drawing the page model: pages with their background, symbols, page numbers, title block and closing
// picture, the screen-only aids, and the on-screen markers. Nothing here changes the layout.

#include "Vek4.Buffer.SimpleBuffer.h"

#include "MyUtils.GDIPlus.Common.h"
#include "MyUtils.GDIPlus.Drawing.h"
#include "MyUtils.GDIPlus.Image.h"
#include "MyUtils.GDIPlus.Path.h"
#include "MyUtils.GDIPlus.Pdf.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.ABC.Buffer.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Symbol.AttachBranch.h"
#include "Vek4.Symbol.Note.h"
#include "Vek4.Symbol.Return.h"
#include "Vek4.Symbol.RowLayout.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Colours are packed as alpha, red, green and blue, one byte each, so 0xFF0000FF is opaque blue.
// The aids that should let the score show through lower the alpha with Color_SetAlpha where they
// draw.
constexpr TGPColor Color_Grey = 0xFF808080u;
constexpr TGPColor Color_Blue = 0xFF0000FFu;
constexpr TGPColor Color_Red = 0xFFFF0000u;
constexpr TGPColor Color_Purple = 0xFF800080u;
constexpr TGPColor Color_Green = 0xFF008000u;

// Millimetres per pixel of a picture from its own resolution; pictures that carry none count as 96 dpi.
qreal Picture_MmPerPixelX(const QImage &APicture) {
    // Qt gives dots per metre, so 1000 mm divided by it is the pixel pitch: 3780 dots per metre
    // give about 0.2646 mm, the same as the 96 dpi fallback. The test for a positive value also
    // keeps the division away from zero.
    const int dpm = APicture.dotsPerMeterX();
    return dpm > 0 ? 1000.0 / dpm : 25.4 / 96.0;
}
qreal Picture_MmPerPixelY(const QImage &APicture) {
    // The vertical resolution is read on its own, so a picture whose pixels are not square keeps
    // its proportions on paper.
    const int dpm = APicture.dotsPerMeterY();
    return dpm > 0 ? 1000.0 / dpm : 25.4 / 96.0;
}

void FillTextPath(TKtGraphics *g, const TKtPath *APath, TGPColor AColor) {
    // Tolerates a missing target or path, so the result of a text path lookup can be passed on
    // without a check.
    if (g && APath) TKtGDIPlusPath::PathFill(g, APath, AColor);
}

// The outline of a label of the aids, filled, answering its box.
TGPRectF DrawAuxText(TKtGraphics *g, const QString &AText, TGPPointF APt, TTextRectPos APos,
                     TGPColor AColor) {
    // Filled by the lookup and returned even when no path came back; Draw_BarNumberAndLineNumber
    // uses its right edge to place the following label.
    TGPRectF Bounds;
    const TKtPathPtr Path = TextPath_GetCachedAtPos(fuAuxInfo, AText, APt, false, Bounds, APos);
    FillTextPath(g, Path.get(), AColor);
    return Bounds;
}

} // namespace

void TrecVek4DrawOptions::SetToDefault() {
    *this = TrecVek4DrawOptions();
    // The fresh object above puts each field back to its declared default; only the page number
    // follows the user's header and footer setting, so this must come after that assignment.
    bPageNumber = ApplicationOptions().Page.HeadAndFoot.bEnable;
}

// ---------------------------------------------------------------------------------------------------
// Lines and pages as the drawing reads them

TrecVek4CalcInfo_BoundsInfo TVek4SimpleBuffer::_Draw_GetLineBounds(int32_t ALineIndex) const {
    // A line that does not exist answers default bounds, so callers can read a box without testing
    // for null.
    const TrecVek4LineInfoItem *Line = Line_GetLineInfoItemPtr(ALineIndex);
    return Line ? Line->Bounds : TrecVek4CalcInfo_BoundsInfo();
}

// A page symbol does not hold its page itself: its text info points at an entry of the page
// section, and the header of that entry names the page. The answer -1 equals no valid page index,
// so such symbols are passed over by the page loops.
int32_t TVek4SimpleBuffer::_Draw_GetPageOfPageSymbol(int32_t APageSymbolIndex) const {
    const TVek4Symbol *S = PageBuffer_GetSymbol(APageSymbolIndex);
    if (!S) return -1;
    const auto &Items = FABCBuffer->Section_Page.Buffer;
    const int32_t Item = S->CalcInfo.SymbolABCTextInfo.SectionPage_BufferIndex();
    // The buffer index is only meaningful for symbols that come from the page section, and it is
    // range-checked because the entry is then accessed directly.
    if (S->CalcInfo.SymbolABCTextInfo.aType != spwabtSectionPage || Item < 0 || Item >= int32_t(Items.size()))
        return -1;
    return Items[size_t(Item)].Value.Header.Location.PageIndex;
}

QString TVek4SimpleBuffer::_Draw_GetTitleText() const {
    return FABCBuffer->Section_Title.Buffer.GetTitleText();
}

// ---------------------------------------------------------------------------------------------------
// Pages

namespace {
// Room around a symbol's boxes for what its outlines leave beyond them: pen widths of strokes.
constexpr qreal kInkMargin = 2;

// Unites both boxes in page coordinates and widens the result on all four sides: a box from (10,
// 10) to (14, 20) becomes (8, 8) to (16, 22). _Draw_IsVisible and the page ink use the same
// margin, so a page is not dropped while one of its symbols would still count as visible.
TGPRectF InkBox(TVek4Symbol &S) {
    return S.BlackBoxWithPos()
        .united(S.BoundsWithPos())
        .adjusted(-kInkMargin, -kInkMargin, kInkMargin, kInkMargin);
}

// InkBox(S) united into A.
[[gnu::always_inline]] inline void UniteInkInto(TGPRectF &A, TVek4Symbol &S) {
    A |= InkBox(S);
}

// The ink boxes of many symbols united, kept as four edges: a box is not made, normalised and widened for
// every symbol, the margin is added once at the end. The edges reach at least as far as the united
// InkBoxes do, and a hair further (Slack), so that the rounding of the box arithmetic can never leave a
// symbol's ink outside: a page whose box meets what is shown is drawn, and each symbol still asks for
// itself, so a box a little too large draws nothing more.
class TInkEdges {
public:
    // The edges start inside out, left at plus infinity and right at minus infinity, and the first
    // Add puts them in order.
    bool IsEmpty() const { return FLeft > FRight; }
    [[gnu::always_inline]] inline void Add(TVek4Symbol &S) {
        // Both boxes, even one without width and height (which QRectF's union passes over): its corner
        // can only widen the edges, and a wider page box only lets a page be asked for its symbols.
        const TGPPointF P = S.GetPos();
        // The boxes are relative to the symbol, so its position is handed along to bring them to
        // page coordinates.
        AddBox(S.BlackBox(), P);
        AddBox(S.Bounds(), P);
    }
    // Only when not IsEmpty.
    TGPRectF Box() const {
        // The margin goes on here, 2.001 on each side, not in Add; adding it in both places would
        // widen the box twice.
        constexpr qreal m = kInkMargin + Slack;
        return TGPRectF(TGPPointF(FLeft - m, FTop - m), TGPPointF(FRight + m, FBottom + m));
    }

private:
    static constexpr qreal Slack = 1e-3;
    [[gnu::always_inline]] inline void AddBox(const TGPRectF &A, TGPPointF P) {
        // Both ends are worked out and then sorted by min and max, so a box with negative width
        // still counts in full: x 5 with width -3 reaches from 2 to 5.
        const qreal x0 = A.x() + P.x(), y0 = A.y() + P.y();
        const qreal x1 = x0 + A.width(), y1 = y0 + A.height();
        FLeft = std::min(FLeft, std::min(x0, x1));
        FRight = std::max(FRight, std::max(x0, x1));
        FTop = std::min(FTop, std::min(y0, y1));
        FBottom = std::max(FBottom, std::max(y0, y1));
    }
    // Infinities are the neutral start for min and max: the first box replaces them whatever its
    // coordinates, where a start of 0 would drag the page origin into the box.
    qreal FLeft = std::numeric_limits<qreal>::infinity(), FTop = std::numeric_limits<qreal>::infinity();
    qreal FRight = -std::numeric_limits<qreal>::infinity(), FBottom = -std::numeric_limits<qreal>::infinity();
};

// The run of lyric symbols in the attach buffer of the model being drawn: every line's extension lines
// need it, and finding it walks the attach buffer, so a drawing finds it once (when a line has lyrics).
struct TLyricRunMemo {
    // Names the model the run belongs to. Draw_Attach_2 compares it with itself, so another model
    // drawn inside the same scope does not pick up a foreign range.
    const TVek4SimpleBuffer *Model = nullptr;
    // Unset until a line's lyric underlines are asked for; Draw_Attach_2 hands a pointer to it to
    // that lookup.
    std::optional<TKtRange> Run;
};
// Null outside a drawing. It points into a TLyricRunScope object, so it must be cleared before
// that object goes away. Each thread has its own pointer, so drawings on two threads do not share
// a memo.
thread_local TLyricRunMemo *gLyricRunMemo = nullptr;

class TLyricRunScope {
public:
    // The outermost scope wins. Draw_AllSymbols_ToDisplay_3 opens one for the whole frame, and the
    // one Draw_AllSymbolsToPage_3 opens for each page then does nothing, so all pages share one
    // memo. The attach buffer must not change while a scope is open, since the remembered run
    // would go stale.
    explicit TLyricRunScope(const TVek4SimpleBuffer *AModel) {
        if (gLyricRunMemo) return;
        FMemo.Model = AModel;
        gLyricRunMemo = &FMemo;
        FOwner = true;
    }
    ~TLyricRunScope() {
        // Only the scope that set the pointer clears it; otherwise the end of the first page would
        // take the memo away from the pages after it.
        if (FOwner) gLyricRunMemo = nullptr;
    }
    // A copy would carry the owner flag while the pointer still led to the first object's memo, so
    // copying is ruled out.
    TLyricRunScope(const TLyricRunScope &) = delete;
    TLyricRunScope &operator=(const TLyricRunScope &) = delete;

private:
    TLyricRunMemo FMemo;
    bool FOwner = false;
};
} // namespace

// Draws the pages that meet the clip area of the destination. With bMeasuredInkOnly, a page whose
// paper is out of sight and whose ink box is not yet known is passed over instead of measured,
// which keeps the walk over its symbols out of the frame. The result is true when that happened,
// and Draw_PassedPagesShow can then settle whether such a page shows.
bool TVek4SimpleBuffer::Draw_AllSymbols_ToDisplay_3(bool bMeasuredInkOnly) {
    TKtGraphics *g = DestGraphics_Get();
    if (!g) return false;
    // In view coordinates. Each page moves it into its own coordinates: with a page corner at y
    // 310, a shown range of 300 to 500 becomes -10 to 190.
    const TGPRectF Shown = g->GetClipBounds();
    // Drops what an earlier frame left, so the result speaks of this frame only.
    FInkPassedShown.reset();
    const TLyricRunScope LyricRun(this);
    // Every page's ink holds its paper: a page whose paper shows is drawn without asking for its ink.
    const TGPRectF PaperInk = _Draw_PaperInk();
    // Both the page count and the view rectangles limit the loop, because either may be the
    // shorter one.
    const int32_t Count = std::min<int32_t>(GetPagesCount(), int32_t(PageRectArray_View.size()));
    for (int32_t i = 0; i < Count; ++i) {
        const TGPPointF Corner = PageRectArray_View[size_t(i)].topLeft();
        const TGPRectF ShownOnPage = Shown.translated(-Corner);
        if (!PaperInk.intersects(ShownOnPage)) {
            if (bMeasuredInkOnly && !_Draw_IsPageInkMeasured(i)) {
                // The area is the same for every passed page, so storing it again changes nothing.
                // Draw_PassedPagesShow needs it later, when the clip of this frame is no longer at
                // hand.
                FInkPassedShown = Shown;
                continue;
            }
            // Reached when measuring is allowed or the box is already cached. It catches symbols
            // that reach beyond the paper, such as one dragged outside the margin of its page.
            if (!_Draw_GetPageInkBounds(i).intersects(ShownOnPage)) continue;
        }
        // Paired with the Restore below, so the shift of one page does not add up with that of the
        // next.
        const uint32_t State = g->Save();
        g->TranslateTransform(Corner.x(), Corner.y());
        TrecVek4DrawOptions Options;
        Options.SetToDefault();
        // Set in page coordinates for the symbol tests of _Draw_IsVisible and cleared right after
        // the page. If it stayed set, a later drawing of a page to another target would lose the
        // symbols outside this area.
        FDrawVisibleArea = ShownOnPage;
        Draw_AllSymbolsToPage_3(g, i, Options);
        FDrawVisibleArea.reset();
        // Drawn after the page's content, so the aids lie on top of it, and before the Restore,
        // since they use page coordinates too.
        Draw_AuxInfo_3(g, i);
        g->Restore(State);
    }
    return FInkPassedShown.has_value();
}

// Measures the pages the last frame passed over and tells whether one of them reaches into the
// area that frame showed. The answer is given once: the stored area is used up, and further calls
// return false until another frame passes a page over.
bool TVek4SimpleBuffer::Draw_PassedPagesShow() {
    if (!FInkPassedShown) return false;
    // Copied before the reset, which destroys the stored value.
    const TGPRectF Shown = *FInkPassedShown;
    FInkPassedShown.reset();
    const TGPRectF PaperInk = _Draw_PaperInk();
    bool bShows = false;
    const int32_t Count = std::min<int32_t>(GetPagesCount(), int32_t(PageRectArray_View.size()));
    for (int32_t i = 0; i < Count; ++i) {
        const TGPRectF ShownOnPage = Shown.translated(-PageRectArray_View[size_t(i)].topLeft());
        // Pages whose paper showed were drawn; pages already measured were decided by the frame.
        if (PaperInk.intersects(ShownOnPage) || _Draw_IsPageInkMeasured(i)) continue;
        // The loop goes on after a hit on purpose: every passed page gets measured and cached, so
        // the next frame can decide all of them without passing any over again.
        if (_Draw_GetPageInkBounds(i).intersects(ShownOnPage)) bShows = true;
    }
    return bShows;
}

bool TVek4SimpleBuffer::_Draw_IsPageInkMeasured(int32_t APageIndex) const {
    // A negative index turns into a huge unsigned number and fails the size test, and an empty
    // cache answers false for every page.
    return size_t(APageIndex) < FPageInkBounds.size() && FPageInkBounds[size_t(APageIndex)].has_value();
}

// With no visible area set, everything is drawn. The drawing methods call Update on a symbol
// before they ask here, so the boxes are read after it.
bool TVek4SimpleBuffer::_Draw_IsVisible(TVek4Symbol &S) const {
    return !FDrawVisibleArea || InkBox(S).intersects(*FDrawVisibleArea);
}

// Answers the ink box of a page from the cache and measures it on first use. A page index out of
// range is worked out each time and not stored.
TGPRectF TVek4SimpleBuffer::_Draw_GetPageInkBounds(int32_t APageIndex) {
    if (APageIndex < 0 || APageIndex >= GetPagesCount()) return _Draw_ComputePageInkBounds(APageIndex);
    // Only a changed page count empties the cache here. Whatever moves symbols while the count
    // stays the same has to clear FPageInkBounds itself, or pages are chosen by old boxes.
    if (FPageInkBounds.size() != size_t(GetPagesCount())) FPageInkBounds.assign(size_t(GetPagesCount()), {});
    // A reference into the vector, so _Draw_ComputePageInkBounds must not resize FPageInkBounds.
    std::optional<TGPRectF> &Cached = FPageInkBounds[size_t(APageIndex)];
    if (!Cached) Cached = _Draw_ComputePageInkBounds(APageIndex);
    return *Cached;
}

// The paper with the same margin as the symbols: 210 by 297 becomes a box from (-2, -2) to (212,
// 299). Both display methods test this cheap box first and turn to the measured one only when it
// misses.
TGPRectF TVek4SimpleBuffer::_Draw_PaperInk() {
    const TrecVek4DocOptionsParam_Paper &Paper = DocOptions().Param_Paper;
    return TGPRectF(0, 0, Paper.Width, Paper.Height).adjusted(-kInkMargin, -kInkMargin, kInkMargin, kInkMargin);
}

// Gathers the boxes of what Draw_AllSymbolsToPage_3 puts on the page: title block, page symbols,
// then the lines with their attached symbols. A kind of symbol added there needs its box counted
// here as well, or the page is skipped when only that symbol is in sight beyond the paper.
TGPRectF TVek4SimpleBuffer::_Draw_ComputePageInkBounds(int32_t APageIndex) {
    TGPRectF R = _Draw_PaperInk();
    // The title block belongs to the first page alone, under the same condition as in the drawing.
    if (APageIndex == 0 && !IsEmpty_Title()) R |= TitleBlockBounds;
    for (int32_t i = 0; i < PageBuffer_GetCount(); ++i)
        if (_Draw_GetPageOfPageSymbol(i) == APageIndex) UniteInkInto(R, *PageBuffer_GetSymbol(i));
    // A page may have no entry in the line ranges; its paper, title and page symbols still make a
    // valid box.
    if (APageIndex < 0 || APageIndex >= int32_t(PageRangeArray.size())) return R;
    const TKtRange &Lines = PageRangeArray[size_t(APageIndex)];
    TInkEdges Ink;
    // End indexes of ranges are inclusive, so an empty range is ruled out before its end is used.
    for (int32_t L = Lines.StartIndex; Lines.IsNonEmpty() && L <= Lines.GetEndIndex(); ++L) {
        const TKtRange B = Line_GetBasicIndexRange(L);
        // The buffers are indexed directly below, so a line without a valid range must be left out
        // here.
        if (!Basic_CheckIndex(B)) continue;
        for (int32_t i = B.StartIndex; i <= B.GetEndIndex(); ++i) {
            Ink.Add(*BasicBuffer[size_t(i)]);
            // Attached symbols are reached through their host, so they count towards the page of
            // the host wherever they are drawn.
            for (int32_t a : Attach_OfHost(i))
                Ink.Add(*AttachBuffer[size_t(a)]);
        }
    }
    // R holds the paper, so it is no empty box and unites as plain edges.
    return Ink.IsEmpty() ? R : R.united(Ink.Box());
}

// Draws one page in page coordinates; the caller has already moved the origin to the page's
// corner. The numbered steps are also the stacking order, since each later step paints over the
// earlier ones.
void TVek4SimpleBuffer::Draw_AllSymbolsToPage_3(TKtGraphics *g, int32_t APageIndex,
                                                const TrecVek4DrawOptions &Options) {
    if (!g || APageIndex < 0 || APageIndex >= GetPagesCount()) return;
    // Does nothing inside a display frame, which already holds a scope; when a page is drawn on
    // its own, it gives the lines of that page a shared memo.
    const TLyricRunScope LyricRun(this);
    const TrecVek4DocOptionsParam_Paper &Paper = DocOptions().Param_Paper;
    const TrecVek4ApplicationOptions_Page_Color &Colors = ApplicationOptions().Page.Color;

    // 1. Paper and background picture.
    if (Options.bFillBkGnd) {
        // The fill covers the bare paper, without the ink margin.
        const TGPRectF PaperRect(0, 0, Paper.Width, Paper.Height);
        const TGPColor BkColor = Colors.GetColor_BackGnd();
        // White is recognised by its colour channels: the background colours carry an alpha, so the
        // white of the options is 0xFFFFFFFF, never 0x00FFFFFF.
        const bool bWhite = (BkColor & 0x00FFFFFFu) == 0x00FFFFFFu;
        // With bNotFillWhite a white page gets neither the fill nor the corner mark below, so the
        // target keeps its own ground.
        if (!(Options.bNotFillWhite && bWhite)) {
            if (References().bHighlightedMode && Colors.HighlightedMode_GetBackGndIsGradientFill())
                TKtGDIPlusCommon::FillRectWithGradient(g, PaperRect, BkColor);
            else
                TKtGDIPlusPath::PathFill_Rectangle(g, PaperRect, BkColor);
            // A tiny mark at the paper's far corner, so that targets which crop to their ink keep the
            // whole paper.
            TKtGDIPlusDrawing::DrawRectangle_Dashed_Hair(g, TGPRectF(Paper.Width, Paper.Height, 0.1, 0.1),
                                                         BkColor);
        }
        // The picture is placed at the top left corner in its natural size and not stretched to
        // the paper: 1000 pixels at 96 dpi become about 264.6 mm. It is drawn even when the white
        // fill was left out, but not without bFillBkGnd.
        const QImage &Picture = Options.ABkGndImage;
        if (!Picture.isNull())
            g->DrawImage(Picture, TGPRectF(0, 0, Picture.width() * Picture_MmPerPixelX(Picture),
                                           Picture.height() * Picture_MmPerPixelY(Picture)));
    }

    // 2. Page symbols of this page.
    for (int32_t i = 0; i < PageBuffer_GetCount(); ++i)
        if (_Draw_GetPageOfPageSymbol(i) == APageIndex) Draw_PageSymbol_2(g, i);

    // 3. Header or footer.
    if (Options.bPageNumber) DrawPageNumber_3(g, APageIndex, false, false, false, QString());

    // 4. Title block.
    if (APageIndex == 0 && !IsEmpty_Title())
        Draw_TitleBlock_2(g, Colors.GetColor_TitleBlock_Title(), Colors.GetColor_TitleBlock_Other());

    // A page without a line range ends here, without a closing picture. The test also guarantees
    // that PageRangeArray is not empty when _Draw_SignMarker reads its last element.
    if (PageRangeArray.empty() || APageIndex >= int32_t(PageRangeArray.size())) return;
    // 5. The lines.
    const TKtRange &Lines = PageRangeArray[size_t(APageIndex)];
    if (Lines.IsNonEmpty())
        for (int32_t L = Lines.StartIndex; L <= Lines.GetEndIndex(); ++L) {
            // The symbols of the line come first, so what is attached to them lies on top.
            Draw_Basic_2(g, L);
            Draw_Attach_2(g, L);
        }
    // 6. The closing picture.
    _Draw_SignMarker(g, APageIndex);
}

// Places the closing picture on the last page, in one of nine spots: left, middle or right across
// the layout rectangle, and top, middle or bottom within the room between the score's last line
// and the lower edge of that rectangle.
void TVek4SimpleBuffer::_Draw_SignMarker(TKtGraphics *g, int32_t APageIndex) {
    const TrecVek4ApplicationOptions_Page_SignMarker &Sign = ApplicationOptions().Page.SignMarker;
    // Of three pages, indexes 0 and 1 leave here and 2 goes on.
    if (!Sign.bEnable || APageIndex < GetPagesCount() - 1) return;
    const QImage Picture = TKtGDIPlusImage::LoadPictureCached(Sign.GetImageFile());
    if (Picture.isNull()) return;
    // The natural size in millimetres times the user's scale: 192 pixels at 96 dpi with scale 0.5
    // are 25.4 mm wide.
    const float W = float(Picture.width() * Picture_MmPerPixelX(Picture) * Sign.Scale);
    const float H = float(Picture.height() * Picture_MmPerPixelY(Picture) * Sign.Scale);
    // Written as negated comparisons so that a size that is not a number is turned away along with
    // zero and negative ones.
    if (!(W > 0) || !(H > 0)) return;
    const TGPRectF L = DocOptions().GetLayoutRect();
    // B: the bottom of the score's last line; the top of the layout rectangle while there is none.
    float B = float(L.top());
    // Needs at least one page range; Draw_AllSymbolsToPage_3 returns earlier when there is none.
    const TKtRange &LastPage = PageRangeArray.back();
    if (LastPage.IsNonEmpty()) {
        const TrecVek4CalcInfo_BoundsInfo Bounds = _Draw_GetLineBounds(LastPage.GetEndIndex());
        // A line without layout bounds leaves B at the top of the layout rectangle.
        if (!Bounds.Layout.isNull()) B = float(Bounds.Layout.bottom());
    }
    const float Left = float(L.x()), Right = float(L.right()), Bottom = float(L.bottom());
    // With the layout rectangle from 20 to 190 and a picture 30 wide, the left edge is 160 for
    // right, 90 for middle and 20 for left.
    const float XRight = Right - W, XMiddle = (Right + Left) / 2 - W / 2, XLeft = Left;
    // With the last line ending at 200, the layout at 280 and a picture 20 high, the top edge is
    // 200, 230 or 260.
    const float YTop = B, YMiddle = (Bottom + B) / 2 - H / 2, YBottom = Bottom - H;
    // A position outside the nine cases would leave the picture at the corner of the page.
    float X = 0, Y = 0;
    switch (Sign.DrawPos) {
    case ssdpRightTop:
        X = XRight, Y = YTop;
        break;
    case ssdpRightMiddle:
        X = XRight, Y = YMiddle;
        break;
    case ssdpRightBottom:
        X = XRight, Y = YBottom;
        break;
    case ssdpMiddleTop:
        X = XMiddle, Y = YTop;
        break;
    case ssdpMiddleMiddle:
        X = XMiddle, Y = YMiddle;
        break;
    case ssdpMiddleBottom:
        X = XMiddle, Y = YBottom;
        break;
    case ssdpLefTop:
        X = XLeft, Y = YTop;
        break;
    case ssdpLeftMiddle:
        X = XLeft, Y = YMiddle;
        break;
    case ssdpLefBottom:
        X = XLeft, Y = YBottom;
        break;
    }
    g->DrawImage(Picture, TGPRectF(X, Y, W, H));
}

// One method serves the header or footer of a page, the faint number of the aids, the PDF output
// and the preview in a dialog. The flags change the text, place, colour and target in turn, and
// bForAuxInfo overrides the text set for a preview.
void TVek4SimpleBuffer::DrawPageNumber_3(TKtGraphics *g, int32_t APageIndex, bool bForAuxInfo, bool bForPdf,
                                         bool bForPreview, const QString &PageNumberTextForPreview) {
    // PDF output goes through Pdf_FillGPPath and needs no graphics object, so a missing one is
    // accepted in that case only.
    if (!g && !bForPdf) return;
    const TrecVek4DocOptionsParam_Paper &Paper = DocOptions().Param_Paper;
    const TrecVek4ApplicationOptions_Page &Page = ApplicationOptions().Page;
    // The middle of the bottom margin: on paper of 210 by 297 with a margin of 20 the baseline is
    // centred on (105, 287).
    TGPPointF Pt(Paper.Width / 2, Paper.Height - Paper.MarginBottom / 2);
    TTextRectPos PtPos = rpMiddleBaseline;
    QString Text = Page.HeadAndFoot.GetText();
    if (bForPreview) {
        // A preview has no page around it, so the text starts at the origin with its top left
        // corner.
        Pt = TGPPointF(0, 0);
        PtPos = rpLeftTop;
        Text = PageNumberTextForPreview;
    }
    if (bForAuxInfo) {
        // The page index counts from 0, so the first of three pages reads "___ 1 / 3 ___". This
        // text is final and does not go through the replacement below.
        Text = QStringLiteral("___ %1 / %2 ___").arg(APageIndex + 1).arg(GetPagesCount());
    } else {
        // The handler may be unset, and calling an empty one would fail; the file name is then
        // empty. When set, its answer is cut down to the name without the folder.
        const QString FileName =
            EventHandler_GetFileName ? QFileInfo(EventHandler_GetFileName()).fileName() : QString();
        QString SongName = _Draw_GetTitleText();
        // A score without a title gets a fixed word, so the place of the song name in the text is
        // not left blank.
        if (SongName.isEmpty()) SongName = QStringLiteral("无名");
        // Turns the pattern from the options, or the preview text, into the text of this page. The
        // page index is passed counting from 0, unlike in the aid's label.
        Text = TrecVek4ApplicationOptions_Page_HeadAndFoot::GetRealTextFromInitText(
            Text, GetPagesCount(), APageIndex, FileName, SongName);
    }
    TGPColor Color = Page.Color.GetColor_PageNumber();
    // An alpha of 64 out of 255 leaves about a quarter of the colour, which sets the aid apart
    // from a real page number.
    if (bForAuxInfo) Color = Color_SetAlpha(Color, 64);
    TGPRectF Bounds;
    const TKtPathPtr Path = TextPath_GetCachedAtPos(fuAuxInfo, Text, Pt, false, Bounds, PtPos);
    if (!Path) return;
    if (bForPdf)
        Pdf_FillGPPath(Path.get(), TGPPointF(0, 0), Color);
    else
        FillTextPath(g, Path.get(), Color);
}

// Fills the prepared outlines of the title block. Only the group at index 1 takes the title
// colour; every other group takes the second colour.
void TVek4SimpleBuffer::Draw_TitleBlock_2(TKtGraphics *g, TGPColor AColor_Title, TGPColor AColor_Other) {
    if (!g) return;
    for (size_t Group = 0; Group < TitleBlockPathes.size(); ++Group)
        for (const QPainterPath &P : TitleBlockPathes[Group]) {
            // The fill rule of the Qt path is carried over, because it decides whether the inner
            // outlines of a letter stay open or are filled in.
            const TKtPath Path = TKtPath::FromQPainterPath(
                P, P.fillRule() == Qt::WindingFill ? FillModeWinding : FillModeAlternate);
            TKtGDIPlusPath::PathFill(g, &Path, Group == 1 ? AColor_Title : AColor_Other);
        }
}

void TVek4SimpleBuffer::Draw_PageSymbol_2(TKtGraphics *g, int32_t APageSymbolIndex) {
    TVek4Symbol *S = PageBuffer_GetSymbol(APageSymbolIndex);
    if (!g || !S) return;
    // Runs before the visibility test, so symbols out of sight are brought up to date as well.
    S->Update(false);
    if (_Draw_IsVisible(*S)) S->Draw(g, 1.0f, 1.0f);
}

// ---------------------------------------------------------------------------------------------------
// Lines

void TVek4SimpleBuffer::Draw_Basic_2(TKtGraphics *g, int32_t ALineIndex) {
    // An empty or invalid line is turned away before it is split, so the pieces below start from a
    // valid range.
    const TKtRange R = Line_GetBasicIndexRange(ALineIndex);
    if (!g || !Basic_CheckIndex(R)) return;
    // Outside the highlighted mode the line is drawn in one piece, and all its joined underlines
    // share one colour.
    if (!References().bHighlightedMode) {
        Draw_Basic_2(g, R);
        return;
    }
    // Each accompaniment run keeps its own underline colour: the line is drawn in pieces split at (at
    // most two of) the accompaniment ranges it overlaps.
    int32_t From = R.StartIndex;
    int32_t Split = 0;
    for (size_t a = 0; a < AccompMarkerRangeArray.size() && Split < 2; ++a) {
        const TKtRange Overlap = TKtRange::Intersect(R, AccompMarkerRangeArray[a]);
        if (Overlap.IsInvalidOrEmpty()) {
            // Runs before the line are skipped, but once one has overlapped, the first that does
            // not ends the search. This relies on the runs being in ascending order.
            if (Split > 0) break;
            continue;
        }
        // The plain symbols in front of the run; nothing is drawn when the run starts exactly at
        // From.
        if (Overlap.StartIndex > From) Draw_Basic_2(g, TKtRange::Create2(From, Overlap.StartIndex - 1));
        Draw_Basic_2(g, Overlap);
        From = Overlap.GetEndIndex() + 1;
        ++Split;
    }
    // The rest of the line, including a third or later run, which then shares the colour of this
    // piece. When the last run reaches the end of the line, From is already past it and nothing
    // remains.
    if (From <= R.GetEndIndex()) Draw_Basic_2(g, TKtRange::Create2(From, R.GetEndIndex()));
}

// Draws a range of symbols and then its joined underlines in a single colour, which is why the
// line version above cuts the line where the colour should change.
void TVek4SimpleBuffer::Draw_Basic_2(TKtGraphics *g, const TKtRange &ABasicIndexRange) {
    if (!g || !Basic_CheckIndex(ABasicIndexRange)) return;
    // Stays 0, fully transparent, when the range holds no note.
    TGPColor UnderlineColor = 0;
    bool bNoteMet = false;
    for (int32_t i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i) {
        TVek4Symbol *S = Basic_GetSymbol(i);
        S->Update(false);
        if (_Draw_IsVisible(*S)) S->Draw(g, 1.0f, 1.0f);
        // The first note gives the colour even if it is out of sight, so scrolling does not change
        // the colour of the underlines.
        if (!bNoteMet && S->IsNote()) {
            UnderlineColor = S->GetColor();
            bNoteMet = true;
        }
    }
    // Under automatic beams the notes leave their underlines out; they are drawn joined across notes.
    if (DocOptions().bAutoBeam) {
        // Must run before the rectangles are read in the next call. The underlines cover the whole
        // range and are not tested against the visible area.
        _UnderlineConnect_Update(ABasicIndexRange);
        Draw_Underlines_2(g, _UnderlineConnect_GetRectArray_Notes(ABasicIndexRange), UnderlineColor);
    }
}

void TVek4SimpleBuffer::Draw_Attach_2(TKtGraphics *g, int32_t ALineIndex) {
    // Stops an invalid line index before its range is looked up.
    if (!Line_CheckIndex(ALineIndex)) return;
    Draw_Attach_2(g, Line_GetBasicIndexRange(ALineIndex));
}

// Draws what is attached to the symbols of a range, then the joined underlines of the lyrics.
// Going through the hosts avoids a walk over the whole attach buffer for every line.
void TVek4SimpleBuffer::Draw_Attach_2(TKtGraphics *g, const TKtRange &ABasicIndexRange) {
    if (!g || ABasicIndexRange.IsInvalidOrEmpty()) return;
    TGPColor UnderlineColor = 0;
    bool bDrawn = false;
    // The attach symbols of the range's hosts, in attach-index order.
    std::vector<int32_t> Attached;
    // The range is clamped to the buffer instead of being rejected, so a range that reaches too
    // far still draws its valid part.
    const int32_t First = std::max(0, ABasicIndexRange.StartIndex);
    const int32_t Last = std::min(Basic_GetLast(), ABasicIndexRange.GetEndIndex());
    for (int32_t b = First; b <= Last; ++b)
        for (int32_t a : Attach_OfHost(b))
            Attached.push_back(a);
    // Hosts are visited in their own order, which may differ: if host 3 carries symbol 7 and host
    // 4 carries symbol 2, the sort draws 2 before 7. It thereby fixes both which symbol lies on
    // top and which one gives the underline colour.
    std::sort(Attached.begin(), Attached.end());
    for (int32_t a : Attached) {
        TVek4Symbol *S = Attach_GetSymbol(a);
        S->Update(false);
        if (_Draw_IsVisible(*S)) S->Draw(g, 1.0f, 1.0f);
        // Taken from the first symbol after its Update, whether or not it is in sight.
        if (!bDrawn) UnderlineColor = S->GetColor();
        bDrawn = true;
    }
    // A memo opened for another model is not used; with a null pointer the lookup gets no place to
    // remember the run.
    std::optional<TKtRange> *RunMemo = gLyricRunMemo && gLyricRunMemo->Model == this ? &gLyricRunMemo->Run : nullptr;
    Draw_Underlines_2(g, _UnderlineConnect_GetRectArray_Lyrics(ABasicIndexRange, RunMemo), UnderlineColor);
}

void TVek4SimpleBuffer::Draw_Underlines_2(TKtGraphics *g, const std::vector<TGPRectF> &AUnderlineRectArray,
                                          TGPColor AColor) {
    if (!g) return;
    // The rectangles are used as they come, in page coordinates; an empty array draws nothing.
    for (const TGPRectF &R : AUnderlineRectArray) {
        const TKtPathPtr Path = TKtGDIPlusPath::CreateRect(R);
        TKtGDIPlusPath::PathFill(g, Path.get(), AColor);
    }
}

// ---------------------------------------------------------------------------------------------------
// Screen-only aids

void TVek4SimpleBuffer::Draw_AuxInfo_3(TKtGraphics *g, int32_t APageIndex) {
    if (!g || APageIndex < 0 || APageIndex >= GetPagesCount()) return;
    const TrecVek4References_AuxInfo &Aux = References().AuxInfo;
    // The aid and the real page number share the same spot, so the aid appears only while the
    // header and footer are off.
    if (Aux.PageNumber_bDraw && !ApplicationOptions().Page.HeadAndFoot.bEnable)
        DrawPageNumber_3(g, APageIndex, true, false, false, QString());
    if (APageIndex == 0 && !IsEmpty_Title()) {
        Draw_RulesCheckIndicator_TitleBlock_SongNameScatterAlign(g);
        Draw_RulesCheckIndicator_TitleBlock_KeyAndMeters(g);
        Draw_RulesCheckIndicator_TitleBlock_Tempo(g);
    }
    const TKtRange Lines =
        APageIndex < int32_t(PageRangeArray.size()) ? PageRangeArray[size_t(APageIndex)] : TKtRange();
    if (Lines.IsNonEmpty()) {
        // Only the lines in sight are labelled: this runs on every paint.
        const TGPPointF Corner = APageIndex < int32_t(PageRectArray_View.size())
                                     ? PageRectArray_View[size_t(APageIndex)].topLeft()
                                     : TGPPointF(0, 0);
        // A score area without width or height sets no limit, and then all lines of the page are
        // labelled.
        const bool bClipToScore = ScoreArea.width() > 0 && ScoreArea.height() > 0;
        for (int32_t L = Lines.StartIndex; L <= Lines.GetEndIndex(); ++L) {
            // The line's box is in page coordinates and the score area in view coordinates, so the
            // page corner is added before they are compared.
            if (bClipToScore && !_Draw_GetLineBounds(L).Black.translated(Corner).intersects(ScoreArea))
                continue;
            Draw_BarNumberAndLineNumber(g, L, Aux.BarNumber_bDraw, Aux.LineNumber_bDraw);
            Draw_RulesCheckIndicator_Lyric_Locate(g, L);
            Draw_RulesCheckIndicator_Lyric_Overlap(g, L);
            Draw_RulesCheckIndicator_AttachBrace(g, L);
            Draw_RulesCheckIndicator_Barline(g, L);
            Draw_RulesCheckIndicator_OutOfPage_AttachSymbol(g, L);
        }
    }
    // Page symbols belong to no line, so their markers are drawn once for the page, even when it
    // has no lines.
    Draw_RulesCheckIndicator_OutOfPage_PageSymbol(g, APageIndex);
    Draw_HealthCheckupIndicator(g, APageIndex);
}

void TVek4SimpleBuffer::Draw_BarNumberAndLineNumber(TKtGraphics *g, int32_t ALineIndex, bool bBarNumber,
                                                    bool bLineNumber) {
    const TrecVek4LineInfoItem *Line = Line_GetLineInfoItemPtr(ALineIndex);
    if (!g || IsEmpty_Basic() || !Line) return;
    const TrecVek4References_AuxInfo &Aux = References().AuxInfo;
    const TGPSizeF Digit = DocOptions_GetDigitSize();
    if (bLineNumber) {
        const TGPColor Grey = Color_SetAlpha(Color_Grey, 128);
        const TGPColor Blue = Color_SetAlpha(Color_Blue, 128);
        // The labels are centred on the digits: with a baseline at 100 and digits 4 high, Y is 98.
        const float Y = Line->BaselineY - 0.5f * float(Digit.height());
        // The first label starts at x 0, the left edge of the paper, and its box starts the chain
        // for the letters after it.
        TGPRectF Box = DrawAuxText(g, GetLineNumberOfLine(ALineIndex), TGPPointF(0, Y), rpLeftMiddle, Grey);
        // Each further label stands right of the one before.
        auto Next = [&](const QString &AText, TGPColor AColor) {
            Box = DrawAuxText(g, AText, TGPPointF(Box.right(), Y), rpLeftMiddle, AColor);
        };
        TrecVek4LineAuxInfo Info;
        Line_GetAuxInfo(ALineIndex, Info);
        // "B" marks a line that ends its paragraph and has content; it is grey when the paragraph
        // is justified and blue when it is not.
        if (Info.bWithReturn && !Info.bIsEmpty)
            Next(QStringLiteral("B"), ParagraphIsJustifyHorzFromLineIndex(ALineIndex) ? Grey : Blue);
        if (Info.bWithIndent) Next(QStringLiteral("I"), Blue);
        // The section label counts from 1 and appears only when the score holds more than one
        // song.
        if (!SectionInfo_IsSingleSong())
            Next(QStringLiteral("S%1").arg(SectionInfo_IndexOf_FromLineIndex(ALineIndex) + 1), Grey);
    }
    if (bBarNumber) {
        const TKtRange Measures = Line_GetMeasureRange(ALineIndex);
        for (int32_t m = Measures.StartIndex; Measures.IsNonEmpty() && m <= Measures.GetEndIndex(); ++m) {
            // The range of the line is checked against the measure count, because the measure
            // array is indexed directly.
            if (m < 0 || m >= Measure_GetCount()) continue;
            const TrecVek4MeasureInfoItem &Measure = MeasureInfoArray[size_t(m)];
            // The bar number hangs on the first symbol of the measure; a measure whose first
            // symbol cannot be found gets none.
            const TVek4Symbol *First = Basic_GetSymbol(Measure.BasicIndexRange.StartIndex);
            if (!First) continue;
            TGPColor Color = Aux.BarNumber_Color_Normal;
            // The two tests exclude each other: a possible error takes the warning colour, an
            // error of either grade the irregular one, and anything else keeps the normal colour.
            if (Measure.ErrorType == detMaybe) Color = Aux.BarNumber_Color_Warning;
            if (Measure.ErrorType == detError || Measure.ErrorType == detBigError)
                Color = Aux.BarNumber_Color_Irregular;
            // The offset is a multiple of the digit size, so the number keeps its place relative
            // to the notes when they grow or shrink.
            const TGPPointF Pt = First->GetPos() + TGPPointF(Aux.BarNumber_OffsetCoef.x() * Digit.width(),
                                                             Aux.BarNumber_OffsetCoef.y() * Digit.height());
            DrawAuxText(g, GetBarNumberOfMeasure(m), Pt, rpLeftTop, Color);
            // Only the gravest grade also gets a frame, and only while the rules-check markers are
            // on.
            if (Aux.bShowRulesCheckMarker && Measure.ErrorType == detBigError)
                _Draw_RulesCheckIndicator_Bounds(g, Measure_GetBounds_Note(m), 1.0f);
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Rules-check and health check-up markers (page coordinates, screen only)

void TVek4SimpleBuffer::_Draw_RulesCheckIndicator_Bounds(TKtGraphics *g, const TGPRectF &ABounds,
                                                         float ADelta) {
    // Boxes thinner than this are not framed, so a caller may pass an empty box to say that there
    // is nothing to mark. The negated comparisons also turn away values that are not numbers.
    constexpr qreal Epsilon = 1e-4;
    if (!g || !(ABounds.width() > Epsilon) || !(ABounds.height() > Epsilon)) return;
    TKtGDIPlusDrawing::DrawRectangle_Dashed_Hair(g, ABounds.adjusted(-ADelta, -ADelta, ADelta, ADelta),
                                                 References().AuxInfo.RulesCheckMarker_Color_ErrorFrame);
}

// Marks a symbol either with a dashed frame or with a short line under it, both in the error
// colour.
void TVek4SimpleBuffer::_Draw_RulesCheckInicator_FromSymbol(TKtGraphics *g, TVek4Symbol *ASymbol,
                                                            bool bFrame) {
    if (!g || !ASymbol) return;
    const TGPRectF B = ASymbol->BoundsWithPos();
    if (bFrame) {
        _Draw_RulesCheckIndicator_Bounds(g, B, 1.0f);
        return;
    }
    // Even a thin symbol gets a mark long enough to be seen.
    const qreal CX = B.center().x(), Y = B.bottom() + 1.0;
    TKtGDIPlusDrawing::DrawLine(g, TGPPointF(std::min(B.left(), CX - 1.5), Y),
                                TGPPointF(std::max(B.right(), CX + 1.5), Y), 0.5f,
                                References().AuxInfo.RulesCheckMarker_Color_ErrorFrame);
}

// An attached symbol has no line of its own and takes that of its host. The answer -1 matches no
// line, because the markers compare it only with line indexes they have checked.
int32_t TVek4SimpleBuffer::_Draw_GetLineOfAttach(int32_t AAttachIndex) const {
    const TVek4Symbol *S = Attach_GetSymbol(AAttachIndex);
    if (!S) return -1;
    const int32_t Basic = S->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex;
    return Basic_CheckIndex(Basic) ? GetLineIndexFromBasicIndex(Basic) : -1;
}

namespace {
// Frames one title item when its finding is set.
void DrawTitleItemFinding(TVek4SimpleBuffer &M, TKtGraphics *g, bool bFinding,
                          TVek4SectionTitleItemType AItem) {
    // The markers setting is tested here once for all three title findings.
    if (!bFinding || !References().AuxInfo.bShowRulesCheckMarker) return;
    // The array of item boxes may be shorter than the item types, so the index is tested first.
    if (size_t(AItem) < M.TitleItemsBoundsArray.size())
        M._Draw_RulesCheckIndicator_Bounds(g, M.TitleItemsBoundsArray[size_t(AItem)], 1.0f);
}
} // namespace

void TVek4SimpleBuffer::Draw_RulesCheckIndicator_TitleBlock_SongNameScatterAlign(TKtGraphics *g) {
    DrawTitleItemFinding(*this, g, RulesCheckResult_Error_TitleBlock_SongNameScatterAlign, tbitTitle);
}

void TVek4SimpleBuffer::Draw_RulesCheckIndicator_TitleBlock_KeyAndMeters(TKtGraphics *g) {
    DrawTitleItemFinding(*this, g, RulesCheckResult_Error_TitleBlock_KeyAndMeters, tbitKeyAndMeters);
}

void TVek4SimpleBuffer::Draw_RulesCheckIndicator_TitleBlock_Tempo(TKtGraphics *g) {
    // The tempo finding frames the expression item, since that is the title item it is mapped to.
    DrawTitleItemFinding(*this, g, RulesCheckResult_Error_TitleBlock_Tempo, tbitExpression);
}

void TVek4SimpleBuffer::Draw_RulesCheckIndicator_Lyric_Locate(TKtGraphics *g, int32_t ALineIndex) {
    if (!g || !References().AuxInfo.bShowRulesCheckMarker || !Line_CheckIndex(ALineIndex)) return;
    // The findings cover the whole score, so each line picks out its own and a finding is marked
    // with the line of its host.
    for (const int32_t a : RulesCheckResult_ErrorArray_LyricLocate)
        if (_Draw_GetLineOfAttach(a) == ALineIndex)
            _Draw_RulesCheckInicator_FromSymbol(g, Attach_GetSymbol(a), false);
}

// The box of the overlapping lyrics as far as they hang on one line. An overlap that spans several
// lines is asked for line by line, and a line it does not touch answers an empty box.
TGPRectF TVek4SimpleBuffer::_RulesCheck_LyricOverlap_GetTotalBounds_AtLine(
    int32_t ALineIndex, const TrecVek4RulesCheckItem_LyricOverlap &AOverlapInfoItem) const {
    const TKtRange Shared =
        TKtRange::Intersect(Line_GetBasicIndexRange(ALineIndex), AOverlapInfoItem.BasicIndexRange);
    if (!Line_CheckIndex(ALineIndex) || Shared.IsInvalidOrEmpty()) return TGPRectF();
    // The first and the last lyric of one verse text hanging on the shared range of this line.
    auto VerseBounds = [&](int32_t AVerse) {
        // Found in attach-index order; with a single lyric both point to the same symbol, and the
        // union is just its box.
        TVek4Symbol *First = nullptr, *Last = nullptr;
        for (int32_t a = 0; a < Attach_GetCount(); ++a) {
            TVek4Symbol *S = Attach_GetSymbol(a);
            if (!S || !S->IsLyric()) continue;
            const TrecVek4CalcInfo_SymboABCTextInfo &Info = S->CalcInfo.SymbolABCTextInfo;
            // The type is tested first, because the verse index only has a meaning for text from
            // the lyrics section.
            if (Info.aType != spwabtSectionLyrics || Info.SectionLyrics_VerseBufferIndex() != AVerse)
                continue;
            if (!Shared.Include(S->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex)) continue;
            if (!First) First = S;
            Last = S;
        }
        // Uniting the two ends covers the lyrics between them without adding up every box.
        return First ? First->BoundsWithPos().united(Last->BoundsWithPos()) : TGPRectF();
    };
    const TGPRectF R = VerseBounds(AOverlapInfoItem.VerseIndex1);
    // The second verse is used only when the first has no lyric on this part of the line; the two
    // boxes are not united.
    return R.isNull() ? VerseBounds(AOverlapInfoItem.VerseIndex2) : R;
}

void TVek4SimpleBuffer::Draw_RulesCheckIndicator_Lyric_Overlap(TKtGraphics *g, int32_t ALineIndex) {
    if (!g || !References().AuxInfo.bShowRulesCheckMarker || !Line_CheckIndex(ALineIndex)) return;
    // The frame sits directly on the lyrics, with no extra room; the empty box of an untouched
    // line is dropped by the frame helper.
    for (const TrecVek4RulesCheckItem_LyricOverlap &Item : RulesCheckResult_ErrorArray_LyricOverlap)
        _Draw_RulesCheckIndicator_Bounds(g, _RulesCheck_LyricOverlap_GetTotalBounds_AtLine(ALineIndex, Item),
                                         0);
}

void TVek4SimpleBuffer::Draw_RulesCheckIndicator_AttachBrace(TKtGraphics *g, int32_t ALineIndex) {
    if (!g || !References().AuxInfo.bShowRulesCheckMarker || !Line_CheckIndex(ALineIndex)) return;
    // The finding names the brace by its attach index, so the line is found through its host.
    for (const TrecVek4RulesCheckItem_Brace &Item : RulesCheckResult_ErrorArray_Brace)
        if (_Draw_GetLineOfAttach(Item.SymbolIndex) == ALineIndex)
            _Draw_RulesCheckInicator_FromSymbol(g, Attach_GetSymbol(Item.SymbolIndex), true);
}

void TVek4SimpleBuffer::Draw_RulesCheckIndicator_Barline(TKtGraphics *g, int32_t ALineIndex) {
    if (!g || !References().AuxInfo.bShowRulesCheckMarker || !Line_CheckIndex(ALineIndex)) return;
    const TKtRange R = Line_GetBasicIndexRange(ALineIndex);
    // Barlines are found in the basic buffer, so the line's own range answers directly whether the
    // finding belongs to it, with no host in between.
    for (const TrecVek4RulesCheckItem_Barline &Item : RulesCheckResult_ErrorArray_Barline)
        if (R.Include(Item.SymbolIndex) && Basic_CheckIndex(Item.SymbolIndex))
            _Draw_RulesCheckInicator_FromSymbol(g, Basic_GetSymbol(Item.SymbolIndex), false);
}

void TVek4SimpleBuffer::Draw_RulesCheckIndicator_OutOfPage_AttachSymbol(TKtGraphics *g, int32_t ALineIndex) {
    if (!g || !References().AuxInfo.bShowRulesCheckMarker || !Line_CheckIndex(ALineIndex)) return;
    // Listed by attach index and framed with the line of the host, even if the symbol itself lies
    // far from that line.
    for (const TrecVek4RulesCheckItem_OutOfPageLayout &Item :
         RulesCheckResult_ErrorArray_OutOfPageLayout_AttachSymbol)
        if (_Draw_GetLineOfAttach(Item.SymbolIndex) == ALineIndex)
            _Draw_RulesCheckInicator_FromSymbol(g, Attach_GetSymbol(Item.SymbolIndex), true);
}

void TVek4SimpleBuffer::Draw_RulesCheckIndicator_OutOfPage_PageSymbol(TKtGraphics *g, int32_t APageIndex) {
    if (!g || !References().AuxInfo.bShowRulesCheckMarker) return;
    // A page symbol has no host; its page comes from its entry in the page section.
    for (const TrecVek4RulesCheckItem_OutOfPageLayout &Item :
         RulesCheckResult_ErrorArray_OutOfPageLayout_PageSymbol)
        if (_Draw_GetPageOfPageSymbol(Item.SymbolIndex) == APageIndex)
            _Draw_RulesCheckInicator_FromSymbol(g, PageBuffer_GetSymbol(Item.SymbolIndex), true);
}

void TVek4SimpleBuffer::Draw_HealthCheckupIndicator(TKtGraphics *g, int32_t APageIndex) {
    if (!g || APageIndex < 0 || APageIndex >= GetPagesCount()) return;
    // A finding may span several pages (an overlap across lines): each page marks its own rectangles,
    // whichever page the first one lies on.
    for (const TrecVek4RectAtPage &R : HealthCheckup_IndicatorForItemClicked_PageRectArray)
        if (R.PageIndex == APageIndex)
            TKtGDIPlusDrawing::DrawRectangle_Dashed(g, R.Rect.adjusted(-1, -1, 1, 1),
                                                    Color_SetAlpha(Color_Red, 128), 0.5f);
}

// ---------------------------------------------------------------------------------------------------
// On-screen markers (view coordinates)

void TVek4SimpleBuffer::DrawPageBreakMarker() {
    // View coordinates are used here, so the page corner is added to every point; the page drawing
    // instead moves the origin.
    TKtGraphics *g = DestGraphics_Get();
    if (!g) return;
    const float Width = DocOptions().Param_Paper.Width;
    const QPen Pen = TKtGDIPlusDrawing::CreateDashPen(0, Color_SetAlpha(Color_Purple, 128), 3, 3);
    for (size_t p = 0; p < PageRangeArray.size() && p < PageRectArray_View.size(); ++p) {
        const TKtRange &Lines = PageRangeArray[p];
        if (Lines.IsInvalidOrEmpty()) continue;
        // A forced page break can only stand at the end of a page's last line, so only the last
        // symbol of that line is looked at.
        const TKtRange R = Line_GetBasicIndexRange(Lines.GetEndIndex());
        if (!Basic_CheckIndex(R)) continue;
        // The cast gives null when the line ends with another kind of symbol, and the page is then
        // left unmarked.
        auto *Return = dynamic_cast<TVek4SymbolReturn *>(Basic_GetSymbol(R.GetEndIndex()));
        if (!Return || !Return->GetPrivateOptionsPtr()->bPageBreak) continue;
        const float B = float(_Draw_GetLineBounds(Lines.GetEndIndex()).Layout.bottom());
        const TGPPointF C = PageRectArray_View[p].topLeft();
        // The line runs across the full paper width at the lower edge of the last line's layout
        // box.
        TKtGDIPlusDrawing::DrawLine(g, C + TGPPointF(0, B), C + TGPPointF(Width, B), Pen);
    }
}

void TVek4SimpleBuffer::DrawPlayingNoteIndicator() {
    TKtGraphics *g = DestGraphics_Get();
    // A negative value means that no note is being marked, and it must be caught before the bits
    // are taken apart.
    if (!g || BasicBufferIndexOfPlayingNote < 0) return;
    const int32_t Index = BasicBufferIndexOfPlayingNote & 0xFFFF;
    const int32_t RightLine = (BasicBufferIndexOfPlayingNote >> 16) & 0xFF;
    auto *Note = dynamic_cast<TVek4SymbolNote *>(Basic_GetSymbol(Index));
    if (!Note) return;
    const int32_t Line = GetLineIndexFromBasicIndex(Index);
    const int32_t Page = GetPageIndexFromLineIndex(Line);
    if (Page < 0 || Page >= int32_t(PageRectArray_View.size())) return;
    // The loop has no early exit, so if several systems held the line, the last one would be
    // taken.
    const TrecVek4SystemLineInfoItem *System = nullptr;
    for (const TrecVek4SystemLineInfoItem &S : SystemLineInfoArray)
        if (S.LineIndexRange.Include(Line)) System = &S;
    // A note outside every system is marked on its own line.
    int32_t TopLine = Line, BottomLine = Line;
    if (System && System->GetPartsCount() > 0) {
        TopLine = System->GetLineIndex(0);
        // The marker spans at most the first eight parts: with ten parts the bottom line is that
        // of part index 7.
        BottomLine = System->GetLineIndex(std::min(System->GetPartsCount(), 8) - 1);
        const int32_t Solo = MakeBufferOptions_Current().PartIndexOfSolo;
        // With a solo part selected, the marker shrinks to the line of that part.
        if (Solo >= 0 && Solo < System->GetPartsCount()) TopLine = BottomLine = System->GetLineIndex(Solo);
    }
    float X = float(Note->GetPos().x());
    if (RightLine >= 1 && RightLine <= 7 && Note->WithRightline())
        X += Note->GetRighlineOffsetX(RightLine - 1);
    const float HalfDigit = 0.5f * float(DocOptions_GetDigitSize().height());
    // The marker reaches half a digit height beyond the lines, above and below.
    const float Top = float(_Draw_GetLineBounds(TopLine).Layout.top()) - HalfDigit;
    const float Bottom = float(_Draw_GetLineBounds(BottomLine).Layout.bottom()) + HalfDigit;
    const TGPPointF C = PageRectArray_View[size_t(Page)].topLeft();
    TKtGDIPlusDrawing::DrawLine(g, C + TGPPointF(X, Top), C + TGPPointF(X, Bottom), 2.0f,
                                Color_SetAlpha(Color_Red, 96));
}

void TVek4SimpleBuffer::DrawHighlightSymbolIndicator() {
    TKtGraphics *g = DestGraphics_Get();
    const TrecVek4Highlight &Highlight = InternalStatus.Highlight;
    // Only a highlighted attached symbol gets this line; it shows which symbol it hangs on.
    if (!g || !Highlight.IsAttach()) return;
    const TVek4Symbol *A = Attach_GetSymbol(Highlight.AttachIndex);
    if (!A) return;
    const int32_t BasicIndex = A->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex;
    const TVek4Symbol *Basic = Basic_GetSymbol(BasicIndex);
    // The page is that of the host, and its corner is used for both ends, because both positions
    // are in the coordinates of that page.
    const int32_t Page = GetPageIndexFromBasicIndex(BasicIndex);
    if (!Basic || Page < 0 || Page >= int32_t(PageRectArray_View.size())) return;
    const TGPPointF C = PageRectArray_View[size_t(Page)].topLeft();
    const QPen Pen = TKtGDIPlusDrawing::CreateDashPen(0, Color_SetAlpha(Color_Purple, 128), 3, 3);
    TKtGDIPlusDrawing::DrawLine(g, C + Basic->GetPos(), C + A->GetPos(), Pen);
}

void TVek4SimpleBuffer::DrawAWCoefLockedIndicator() {
    TKtGraphics *g = DestGraphics_Get();
    if (!g) return;
    for (int32_t i = 0; i < Basic_GetCount(); ++i) {
        TVek4Symbol *S = Basic_GetSymbol(i);
        // Marks each symbol whose width coefficient is locked with a small star at its upper right
        // corner.
        if (!S->GetAWCoefIsLocked()) continue;
        const int32_t Page = GetPageIndexFromBasicIndex(i);
        // A symbol on a page without a view rectangle has no place on the screen and is passed
        // over.
        if (Page < 0 || Page >= int32_t(PageRectArray_View.size())) continue;
        const TGPRectF B = S->BoundsWithPos();
        const TGPPointF Pt = PageRectArray_View[size_t(Page)].topLeft() + TGPPointF(B.right(), B.top() - 1);
        DrawAuxText(g, QStringLiteral("*"), Pt, rpLeftBottom, Color_SetAlpha(Color_Blue, 128));
    }
}

float TVek4SimpleBuffer::_Draw_WithinSymbolEdit_GetCursorX(TVek4Symbol *ABranch, int32_t AEditPos) const {
    // A branch works out the cursor place for each edit position itself.
    if (auto *Branch = dynamic_cast<TVek4SymbolAttachBranch *>(ABranch))
        return Branch->GetCursorX_FromEditPos(AEditPos);
    // For other symbols there are just two places: the left edge of the box for a negative edit
    // position, and the symbol's own position for any other.
    if (AEditPos < 0) return float(ABranch->BoundsWithPos().left());
    return float(ABranch->GetPos().x());
}

void TVek4SimpleBuffer::DrawWithinSymbolEditStatusIndicator() {
    TKtGraphics *g = DestGraphics_Get();
    QRect Frame, Cursor;
    // Without a frame to show the method ends here, before the graphics state is touched.
    if (!g || !_WithinSymbolEdit_GetFrameAndCursor_Device(Frame, Cursor)) return;
    // Device pixels: the marks keep their size at every zoom.
    const uint32_t State = g->Save();
    // The view's zoom and shift are taken off because the frame is already in device pixels;
    // transformed again, it would land in the wrong place.
    g->ResetTransform();
    g->SetPageScale(1);
    g->SetPageUnit(UnitPixel);
    TKtGDIPlusDrawing::DrawRectangle(g, TGPRectF(Frame),
                                     TKtGDIPlusDrawing::CreateDashPen(1, Color_Blue, 3, 3));
    g->Restore(State);
    // Drawn after the Restore, since this helper takes device units by itself.
    TKtGDIPlusDrawing::FillRect_DeviceUnit(g, TGPRectF(Cursor), Color_Green);
}

// ---------------------------------------------------------------------------------------------------
// Dialog preview

void TVek4SimpleBuffer::ForPreview_DrawBackgroundAndSymbol(
    TKtGraphics *g, TGPPointF Translate, float Scale, TVek4Symbol *AttachSymbolToEdit, int32_t AttachTo,
    int32_t AttachIndex, TGPColor Color_HidedSymbol, TGPColor Color_BackGround, TGPColor Color_AttachSymbol,
    TGPColor Color_AttachToSymbol, const TrecVek4References_AuxInfo &AuxInfo, bool bDrawAttachLine) {
    // Draws the page that holds the symbol AttachTo as a recoloured backdrop, with the symbol
    // being edited on top. Everything that could end the method early is tested before the global
    // state is changed.
    if (!g || !Basic_CheckIndex(AttachTo)) return;
    const int32_t Page = GetPageIndexFromBasicIndex(AttachTo);
    if (Page < 0 || PageRangeArray[size_t(Page)].IsInvalidOrEmpty()) return;

    const uint32_t State = g->Save();
    // Makes g the destination while the preview is drawn; it is given back explicitly at the end.
    TVek4DestGraphicsScope Scope(g, true);
    // The options are shared by the whole program, so the preview's set is put in only for the
    // drawing and the saved one must be put back.
    const TrecVek4References_AuxInfo SavedAux = References().AuxInfo;
    References().AuxInfo = AuxInfo;
    g->ScaleTransform(Scale, Scale);
    g->TranslateTransform(Translate.x(), Translate.y());

    // Colour and highlight are written into the symbol before Update and Draw. Nothing here puts
    // them back, so the model is left in the preview's colours and must be one the caller may
    // recolour.
    auto Paint = [&](TVek4Symbol *S, TGPColor AColor) {
        S->SetColor(AColor);
        S->SetHighlighted(false);
        S->Update(false);
        S->Draw(g, 1.0f, 1.0f);
    };
    const TKtRange &Lines = PageRangeArray[size_t(Page)];
    for (int32_t L = Lines.StartIndex; L <= Lines.GetEndIndex(); ++L) {
        const TKtRange R = Line_GetBasicIndexRange(L);
        if (!Basic_CheckIndex(R)) continue;
        for (int32_t i = R.StartIndex; i <= R.GetEndIndex(); ++i) {
            TVek4Symbol *S = Basic_GetSymbol(i);
            // The host's colour comes before the one for hidden symbols, so the host stands out
            // even when it is hidden.
            Paint(S, i == AttachTo ? Color_AttachToSymbol
                     : S->Hided()  ? Color_HidedSymbol
                                   : Color_BackGround);
        }
        if (DocOptions().bAutoBeam) {
            // As in the normal drawing, the update comes before the rectangles are read; here the
            // underlines take the backdrop colour.
            _UnderlineConnect_Update(R);
            Draw_Underlines_2(g, _UnderlineConnect_GetRectArray_Notes(R), Color_BackGround);
        }
        for (int32_t a = 0; a < Attach_GetCount(); ++a) {
            TVek4Symbol *S = Attach_GetSymbol(a);
            // The stored version of the edited symbol is left out, because AttachSymbolToEdit is
            // drawn in its place after all lines.
            if (a == AttachIndex || !S || !R.Include(S->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex))
                continue;
            Paint(S, S->Hided() ? Color_HidedSymbol : Color_BackGround);
        }
        Draw_Underlines_2(g, _UnderlineConnect_GetRectArray_Lyrics(R), Color_BackGround);
    }
    if (AttachSymbolToEdit) {
        // Drawn last, so nothing of the backdrop covers it. Its highlight flag is not touched,
        // unlike that of the backdrop symbols.
        AttachSymbolToEdit->SetColor(Color_AttachSymbol);
        AttachSymbolToEdit->Update(false);
        AttachSymbolToEdit->Draw(g, 1.0f, 1.0f);
        if (bDrawAttachLine) {
            const QPen Pen = TKtGDIPlusDrawing::CreateDashPen(0, Color_SetAlpha(Color_Red, 96), 3, 3);
            // Joins the positions of the two symbols, in page coordinates, as the transform above
            // already covers them.
            TKtGDIPlusDrawing::DrawLine(g, AttachSymbolToEdit->GetPos(), Basic_GetSymbol(AttachTo)->GetPos(),
                                        Pen);
        }
    }

    // Undone in the reverse order of the setup: the options, the destination, then the transform.
    References().AuxInfo = SavedAux;
    Scope.Restore();
    g->Restore(State);
}
