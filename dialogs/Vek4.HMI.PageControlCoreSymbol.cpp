/*
 * Builds a tab control with one page per symbol group and fills a page with glyph buttons only
 * when it is needed. showEvent or Button calls FillPage, which takes the glyph scale from
 * CellScale, draws each cell with HMI_SymbolCell_Draw and hands the buttons to a TSymbolScroll
 * that lays them out. A click ends in ClickButton, which either calls the stored callback or posts
 * a message. Group index, tab index and FPageFilled index are the same number throughout, so the
 * tabs must stay in catalogue order.
 */
#include "Vek4.HMI.PageControlCoreSymbol.h"

#include "MyUtils.GDIPlus.Font.h"
#include "Vek4.Basic.MusicFont.h"
#include "Vek4.HMI.Common.h"
#include "Vek4.Platform.FloatToolMessages.h"
#include "frmEditAttachExtend_GetABCText.h"

#include <QEvent>
#include <QPixmap>
#include <QScrollArea>
#include <QToolButton>

#include <algorithm>

// ---------------------------------------------------------------------------------------------------
// Cells

namespace {
constexpr TGPColor CellInk = 0xFF000000u;
// A "6" measured this large gives the cell scale; larger than the cell, so rounding matters little.
constexpr float MeasureScale = 4;
constexpr float DigitShare = 0.4f;
} // namespace

// The measuring pass at scale 4 gives the width of a "6", and the result is the scale at which
// that width becomes 40 % of the cell. A box 64 pixels wide gives 32 * 4 / 64 * 0.4 = 0.8, and at
// 0.8 the digit is about 12.8 pixels wide.
float HMI_SymbolCell_Scale(TVek4FontUsage AFontUsage) {
    QImage Bitmap = HMI_CreatePreviewBitmap(QSize(HMI_SymbolCell_Size, HMI_SymbolCell_Size));
    QRect Box;
    TVek4HMICommon::DrawFontCharToBmp(AFontUsage, Bitmap, QChar(u'6'), QPoint(0, 0), CellInk, MeasureScale,
                                      Box, true);
    if (Box.width() <= 0) return 1;
    return float(HMI_SymbolCell_Size) * MeasureScale / float(Box.width()) * DigitShare;
}

QImage HMI_SymbolCell_Draw(TVek4FontUsage AFontUsage, QChar AChar, float AScale) {
    QImage Cell = HMI_CreatePreviewBitmap(QSize(HMI_SymbolCell_Size, HMI_SymbolCell_Size));
    // A role without a font of its own (GetFont would lend the default one) or a character without an
    // outline has nothing to show: an empty cell, not a failure.
    const TVek4MusicFont *Font = MusicFont();
    if (!Font || Font->GetFontSize(AFontUsage) <= 0 ||
        !TKtGDIPlusFont::CodePointExists(Font->GetFont(AFontUsage), AChar.unicode()))
        return Cell;
    bool bDrawn = false;
    try {
        QRect Box;
        // This first pass serves to fill Box; the second pass needs the size to know where to put
        // the glyph.
        TVek4HMICommon::DrawFontCharToBmp(AFontUsage, Cell, AChar, QPoint(0, 0), CellInk, AScale, Box, true);
        if (Box.width() > 0 && Box.height() > 0) {
            // A box of 12 by 20 lands at x = 20 / 2 - 1 = 9 and y = 12 / 2 = 6. A glyph wider than
            // the cell gets a negative x and hangs over both sides.
            const QPoint LeftTop((HMI_SymbolCell_Size - Box.width()) / 2 - 1,
                                 (HMI_SymbolCell_Size - Box.height()) / 2);
            TVek4HMICommon::DrawFontCharToBmp(AFontUsage, Cell, AChar, LeftTop, CellInk, AScale, Box, false);
            bDrawn = true;
        }
    } catch (...) {
    }
    if (!bDrawn) Cell.fill(Qt::black);
    return Cell;
}

// ---------------------------------------------------------------------------------------------------
// Pages

namespace {

const char *const TagProperty = "tag";

// The buttons in rows as wide as the page allows (the palette is narrow, the picker wide).
class TSymbolScroll : public QScrollArea {
public:
    explicit TSymbolScroll(QWidget *AParent) : QScrollArea(AParent) {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidget(new QWidget(this));
        widget()->setObjectName(QStringLiteral("pnlButtons"));
    }

    std::vector<QToolButton *> Buttons;

    // Has to run again whenever Buttons or the viewport width changes. With a viewport of 130
    // pixels and 10 buttons there are 3 columns and (10 + 2) / 3 = 4 rows, so button 7 sits in
    // column 1, row 2, at (40, 80).
    void Arrange() {
        const int32_t Width = viewport()->width();
        // At least one column, or a viewport narrower than a button would make the code below
        // divide by zero.
        const int32_t Columns = std::max(1, Width / HMI_SymbolCell_ButtonSize);
        const int32_t Rows = (int32_t(Buttons.size()) + Columns - 1) / Columns;
        widget()->resize(std::max(Width, Columns * HMI_SymbolCell_ButtonSize),
                         Rows * HMI_SymbolCell_ButtonSize);
        for (size_t i = 0; i < Buttons.size(); ++i)
            Buttons[i]->move(int32_t(i) % Columns * HMI_SymbolCell_ButtonSize,
                             int32_t(i) / Columns * HMI_SymbolCell_ButtonSize);
    }

protected:
    bool viewportEvent(QEvent *AEvent) override {
        // The viewport is also resized when the vertical scroll bar comes or goes, so the columns
        // follow the width that is really left.
        if (AEvent->type() == QEvent::Resize) Arrange();
        return QScrollArea::viewportEvent(AEvent);
    }
};

// One group's page. A bare widget until it is first shown, when the control fills it: a scroll area per
// page would cost most of the control's creation.
class TSymbolPage : public QWidget {
public:
    TSymbolPage(TVek4PageControlCoreSymbol *AOwner, int32_t AGroup)
        : QWidget(AOwner), FOwner(AOwner), FGroup(AGroup) {
        setProperty(TagProperty, AGroup);
    }

    TSymbolScroll *Scroll = nullptr;

    QToolButton *Button(int32_t AItem) const {
        if (!Scroll || AItem < 0 || AItem >= int32_t(Scroll->Buttons.size())) return nullptr;
        return Scroll->Buttons[size_t(AItem)];
    }

protected:
    void showEvent(QShowEvent *AEvent) override {
        // Runs at every show; FillPage returns at once when the page is already filled.
        FOwner->FillPage(FGroup);
        QWidget::showEvent(AEvent);
    }
    void resizeEvent(QResizeEvent *AEvent) override {
        if (Scroll) Scroll->setGeometry(rect());
        QWidget::resizeEvent(AEvent);
    }

private:
    TVek4PageControlCoreSymbol *FOwner;
    int32_t FGroup;
};

} // namespace

TVek4PageControlCoreSymbol::TVek4PageControlCoreSymbol(QWidget *AParent,
                                                       TVek4PageControlCoreSymbolButtonClickedProc AProc)
    : QTabWidget(AParent), FButtonClickedProc(std::move(AProc)) {
    const std::vector<TrecVek4ExtendSymbolGroup> &Groups = ExtendSymbolGroups();
    for (size_t g = 0; g < Groups.size(); ++g)
        addTab(new TSymbolPage(this, int32_t(g)), Groups[g].Caption);
    FPageFilled.assign(Groups.size(), false);
}

float TVek4PageControlCoreSymbol::CellScale() {
    if (FCellScale <= 0) FCellScale = HMI_SymbolCell_Scale(fuCore);
    return FCellScale;
}

bool TVek4PageControlCoreSymbol::PageFilled(int32_t AGroup) const {
    return AGroup >= 0 && AGroup < int32_t(FPageFilled.size()) && FPageFilled[size_t(AGroup)];
}

void TVek4PageControlCoreSymbol::FillPage(int32_t AGroup) {
    if (AGroup < 0 || AGroup >= int32_t(FPageFilled.size()) || FPageFilled[size_t(AGroup)]) return;
    // Set before the work, so a nested call for the same page returns at the guard and does not
    // build a second scroll area.
    FPageFilled[size_t(AGroup)] = true;
    auto *Page = static_cast<TSymbolPage *>(widget(AGroup));
    auto *Scroll = new TSymbolScroll(Page);
    const std::vector<char16_t> &Codes = ExtendSymbolGroups()[size_t(AGroup)].Unicodes;
    const float Scale = CellScale();
    for (size_t i = 0; i < Codes.size(); ++i) {
        const char16_t Code = Codes[i];
        auto *B = new QToolButton(Scroll->widget());
        B->setObjectName(QStringLiteral("btnGlyph%1").arg(uint32_t(Code), 4, 16, QLatin1Char('0')));
        B->setProperty(TagProperty, AGroup);
        B->setToolTip(ExtendSymbol_Hint(Code));
        B->setFixedSize(HMI_SymbolCell_ButtonSize, HMI_SymbolCell_ButtonSize);
        B->setIconSize(QSize(HMI_SymbolCell_Size, HMI_SymbolCell_Size));
        B->setIcon(QPixmap::fromImage(HMI_SymbolCell_Draw(fuCore, QChar(Code), Scale)));
        connect(B, &QToolButton::clicked, this, [this, AGroup, i] { ClickButton(AGroup, int32_t(i)); });
        Scroll->Buttons.push_back(B);
    }
    Page->Scroll = Scroll;
    Scroll->setGeometry(Page->rect());
    // A hidden widget gets its resize event only when it is shown, so the grid is laid out here
    // explicitly.
    Scroll->Arrange();
    // A child made while its parent is on screen is not shown by the parent's show.
    if (Page->isVisible()) Scroll->show();
}

QToolButton *TVek4PageControlCoreSymbol::Button(int32_t AGroup, int32_t AItem) {
    if (AGroup < 0 || AGroup >= int32_t(FPageFilled.size())) return nullptr;
    FillPage(AGroup);
    return static_cast<TSymbolPage *>(widget(AGroup))->Button(AItem);
}

void TVek4PageControlCoreSymbol::ClickButton(int32_t AGroup, int32_t AItem) {
    const std::vector<TrecVek4ExtendSymbolGroup> &Groups = ExtendSymbolGroups();
    if (AGroup < 0 || AGroup >= int32_t(Groups.size())) return;
    const std::vector<char16_t> &Codes = Groups[size_t(AGroup)].Unicodes;
    if (AItem < 0 || AItem >= int32_t(Codes.size())) return;
    const char16_t Code = Codes[size_t(AItem)];
    if (FButtonClickedProc) {
        // The sender passed on is the page widget, not the button.
        FButtonClickedProc(widget(AGroup), Code);
        return;
    }
    // Item and sign share one parameter: the sign takes the low 16 bits, the item the bits above.
    // Item 3 with sign 0xF20B gives 0x3F20B.
    WindowMessage_PostToMainWindow(WM_FloatToolPageExtend_ExtendSymbols_ButtonClick_Core, AGroup,
                                   (intptr_t(AItem) << 16) | intptr_t(Code));
}
