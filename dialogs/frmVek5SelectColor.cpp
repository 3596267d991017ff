/*
 * Shows a fixed table of named colours as a grid of sample texts and returns the one
 * double-clicked. GPColorItems builds the list once, sorted by hue and saturation, and an index
 * into it identifies a colour throughout. SelectColor_ItemOrigin and SelectColor_IndexAt convert
 * between index and position, so painting and mouse handling agree on the layout. TColorGrid only
 * forwards its events to the form, which keeps the background and the selection in FInfo.
 */
#include "frmVek5SelectColor.h"

#include "MyUtils.GDIPlus.Common.h"

#include <QBoxLayout>
#include <QFont>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>

#include <algorithm>

namespace {

// Painting and hit testing both use these four values. A sample takes 120 by 30 pixels of its 130
// by 40 cell, which leaves a gap of 10 to its neighbours.
constexpr int32_t Columns = 6;
constexpr int32_t CellWidth = 130;
constexpr int32_t CellHeight = 40;
constexpr int32_t Margin = 10;
const QString SampleText = QStringLiteral("我们123█");

struct TNamedValue {
    const char *Name;
    // 0xRRGGBB without alpha; GPColorItems_Init adds the alpha.
    uint32_t RGB;
};

// The colours of the web's named-colour list, the "grey" spellings left out.
constexpr TNamedValue NamedColors[] = {
    {"AliceBlue", 0xF0F8FF},
    {"AntiqueWhite", 0xFAEBD7},
    {"Aqua", 0x00FFFF},
    {"Aquamarine", 0x7FFFD4},
    {"Azure", 0xF0FFFF},
    {"Beige", 0xF5F5DC},
    {"Bisque", 0xFFE4C4},
    {"Black", 0x000000},
    {"BlanchedAlmond", 0xFFEBCD},
    {"Blue", 0x0000FF},
    {"BlueViolet", 0x8A2BE2},
    {"Brown", 0xA52A2A},
    {"BurlyWood", 0xDEB887},
    {"CadetBlue", 0x5F9EA0},
    {"Chartreuse", 0x7FFF00},
    {"Chocolate", 0xD2691E},
    {"Coral", 0xFF7F50},
    {"CornflowerBlue", 0x6495ED},
    {"Cornsilk", 0xFFF8DC},
    {"Crimson", 0xDC143C},
    {"Cyan", 0x00FFFF},
    {"DarkBlue", 0x00008B},
    {"DarkCyan", 0x008B8B},
    {"DarkGoldenrod", 0xB8860B},
    {"DarkGray", 0xA9A9A9},
    {"DarkGreen", 0x006400},
    {"DarkKhaki", 0xBDB76B},
    {"DarkMagenta", 0x8B008B},
    {"DarkOliveGreen", 0x556B2F},
    {"DarkOrange", 0xFF8C00},
    {"DarkOrchid", 0x9932CC},
    {"DarkRed", 0x8B0000},
    {"DarkSalmon", 0xE9967A},
    {"DarkSeaGreen", 0x8FBC8F},
    {"DarkSlateBlue", 0x483D8B},
    {"DarkSlateGray", 0x2F4F4F},
    {"DarkTurquoise", 0x00CED1},
    {"DarkViolet", 0x9400D3},
    {"DeepPink", 0xFF1493},
    {"DeepSkyBlue", 0x00BFFF},
    {"DimGray", 0x696969},
    {"DodgerBlue", 0x1E90FF},
    {"Firebrick", 0xB22222},
    {"FloralWhite", 0xFFFAF0},
    {"ForestGreen", 0x228B22},
    {"Fuchsia", 0xFF00FF},
    {"Gainsboro", 0xDCDCDC},
    {"GhostWhite", 0xF8F8FF},
    {"Gold", 0xFFD700},
    {"Goldenrod", 0xDAA520},
    {"Gray", 0x808080},
    {"Green", 0x008000},
    {"GreenYellow", 0xADFF2F},
    {"Honeydew", 0xF0FFF0},
    {"HotPink", 0xFF69B4},
    {"IndianRed", 0xCD5C5C},
    {"Indigo", 0x4B0082},
    {"Ivory", 0xFFFFF0},
    {"Khaki", 0xF0E68C},
    {"Lavender", 0xE6E6FA},
    {"LavenderBlush", 0xFFF0F5},
    {"LawnGreen", 0x7CFC00},
    {"LemonChiffon", 0xFFFACD},
    {"LightBlue", 0xADD8E6},
    {"LightCoral", 0xF08080},
    {"LightCyan", 0xE0FFFF},
    {"LightGoldenrodYellow", 0xFAFAD2},
    {"LightGray", 0xD3D3D3},
    {"LightGreen", 0x90EE90},
    {"LightPink", 0xFFB6C1},
    {"LightSalmon", 0xFFA07A},
    {"LightSeaGreen", 0x20B2AA},
    {"LightSkyBlue", 0x87CEFA},
    {"LightSlateGray", 0x778899},
    {"LightSteelBlue", 0xB0C4DE},
    {"LightYellow", 0xFFFFE0},
    {"Lime", 0x00FF00},
    {"LimeGreen", 0x32CD32},
    {"Linen", 0xFAF0E6},
    {"Magenta", 0xFF00FF},
    {"Maroon", 0x800000},
    {"MediumAquamarine", 0x66CDAA},
    {"MediumBlue", 0x0000CD},
    {"MediumOrchid", 0xBA55D3},
    {"MediumPurple", 0x9370DB},
    {"MediumSeaGreen", 0x3CB371},
    {"MediumSlateBlue", 0x7B68EE},
    {"MediumSpringGreen", 0x00FA9A},
    {"MediumTurquoise", 0x48D1CC},
    {"MediumVioletRed", 0xC71585},
    {"MidnightBlue", 0x191970},
    {"MintCream", 0xF5FFFA},
    {"MistyRose", 0xFFE4E1},
    {"Moccasin", 0xFFE4B5},
    {"NavajoWhite", 0xFFDEAD},
    {"Navy", 0x000080},
    {"OldLace", 0xFDF5E6},
    {"Olive", 0x808000},
    {"OliveDrab", 0x6B8E23},
    {"Orange", 0xFFA500},
    {"OrangeRed", 0xFF4500},
    {"Orchid", 0xDA70D6},
    {"PaleGoldenrod", 0xEEE8AA},
    {"PaleGreen", 0x98FB98},
    {"PaleTurquoise", 0xAFEEEE},
    {"PaleVioletRed", 0xDB7093},
    {"PapayaWhip", 0xFFEFD5},
    {"PeachPuff", 0xFFDAB9},
    {"Peru", 0xCD853F},
    {"Pink", 0xFFC0CB},
    {"Plum", 0xDDA0DD},
    {"PowderBlue", 0xB0E0E6},
    {"Purple", 0x800080},
    {"Red", 0xFF0000},
    {"RosyBrown", 0xBC8F8F},
    {"RoyalBlue", 0x4169E1},
    {"SaddleBrown", 0x8B4513},
    {"Salmon", 0xFA8072},
    {"SandyBrown", 0xF4A460},
    {"SeaGreen", 0x2E8B57},
    {"SeaShell", 0xFFF5EE},
    {"Sienna", 0xA0522D},
    {"Silver", 0xC0C0C0},
    {"SkyBlue", 0x87CEEB},
    {"SlateBlue", 0x6A5ACD},
    {"SlateGray", 0x708090},
    {"Snow", 0xFFFAFA},
    {"SpringGreen", 0x00FF7F},
    {"SteelBlue", 0x4682B4},
    {"Tan", 0xD2B48C},
    {"Teal", 0x008080},
    {"Thistle", 0xD8BFD8},
    {"Tomato", 0xFF6347},
    {"Turquoise", 0x40E0D0},
    {"Violet", 0xEE82EE},
    {"Wheat", 0xF5DEB3},
    {"White", 0xFFFFFF},
    {"WhiteSmoke", 0xF5F5F5},
    {"Yellow", 0xFFFF00},
    {"YellowGreen", 0x9ACD32},
};
// 140 colours in 6 columns take 24 rows. The last row starts at 23 * 40 + 10 = 930, so its samples
// end at 960, inside the paint box's fixed height of 1000. A longer table needs that height
// checked again.
static_assert(std::size(NamedColors) == 140);

// Sorts by hue, then saturation; the lightness is computed but not used. Colours equal in both,
// such as Aqua and Cyan, have no guaranteed order between them, because std::sort is not stable.
// An index is therefore a position in the sorted list, not in NamedColors.
std::vector<TrecVek5GPColorItem> GPColorItems_Init() {
    struct TKeyed {
        TrecVek5GPColorItem Item;
        int32_t H, S;
    };
    std::vector<TKeyed> keyed;
    for (const TNamedValue &v : NamedColors) {
        // Makes the colour opaque: Tomato's 0xFF6347 becomes 0xFFFF6347.
        TKeyed k{{QString::fromLatin1(v.Name), 0xFF000000u | v.RGB}, 0, 0};
        int32_t l = 0;
        TKtGDIPlusCommon::RGB2HSL(GPColor_R(k.Item.Color), GPColor_G(k.Item.Color), GPColor_B(k.Item.Color),
                                  k.H, k.S, l);
        keyed.push_back(std::move(k));
    }
    std::sort(keyed.begin(), keyed.end(),
              [](const TKeyed &a, const TKeyed &b) { return a.H != b.H ? a.H < b.H : a.S < b.S; });
    std::vector<TrecVek5GPColorItem> items;
    for (TKeyed &k : keyed)
        items.push_back(std::move(k.Item));
    return items;
}

// Keeps a reference to the form, which must outlive it; as a child widget within the form, it is
// destroyed along with it.
class TColorGrid : public QWidget {
public:
    TColorGrid(QWidget *AParent, TFormSelectColor &AForm, std::function<void(QWidget *)> APaint)
        : QWidget(AParent), FForm(AForm), FPaint(std::move(APaint)) {
        // Without tracking, Qt sends move events only while a mouse button is held, and the title
        // would not follow the pointer.
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent *) override { FPaint(this); }
    void mouseMoveEvent(QMouseEvent *AEvent) override { FForm.MouseOver(AEvent->position().toPoint()); }
    void mouseDoubleClickEvent(QMouseEvent *AEvent) override {
        FForm.DoubleClick(AEvent->position().toPoint());
    }

private:
    TFormSelectColor &FForm;
    std::function<void(QWidget *)> FPaint;
};

} // namespace

// Built on the first call and never changed afterwards, so references and item pointers into it
// stay valid until the program ends.
const std::vector<TrecVek5GPColorItem> &GPColorItems() {
    static const std::vector<TrecVek5GPColorItem> items = GPColorItems_Init();
    return items;
}

const TrecVek5GPColorItem *GPColorItems_GetItem(int32_t AIndex) {
    return AIndex >= 0 && AIndex < int32_t(GPColorItems().size()) ? &GPColorItems()[size_t(AIndex)] : nullptr;
}

// An index outside the list gives opaque black.
TGPColor GPColorItems_GetColor(int32_t AIndex) {
    const TrecVek5GPColorItem *item = GPColorItems_GetItem(AIndex);
    return item ? item->Color : 0xFF000000u;
}

// Compares the alpha too, so a half-transparent red, 0x80FF0000, is not found although Red is
// listed. Of two names with the same value, the first in sorted order is returned.
int32_t GPColorItems_IndexOfColor(TGPColor AColor) {
    const auto &items = GPColorItems();
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].Color == AColor) return int32_t(i);
    return -1;
}

QString GPColorItem_GetDescription(const TrecVek5GPColorItem &AItem) {
    return QStringLiteral("%1, %2, %3")
        .arg(AItem.Name, TKtGDIPlusCommon::GPColorToHexStr(AItem.Color, false, true),
             TKtGDIPlusCommon::GPColorToHSLStr(AItem.Color));
}

// Cells fill row by row: index 8 is column 2, row 1, with its origin at (2 * 130 + 10, 1 * 40 +
// 10) = (270, 50).
QPoint SelectColor_ItemOrigin(int32_t AIndex) {
    return {(AIndex % Columns) * CellWidth + Margin, (AIndex / Columns) * CellHeight + Margin};
}

// The inverse of SelectColor_ItemOrigin: (300, 60) gives column 290 / 130 = 2 and row 50 / 40 = 1,
// so index 2 + 6 * 1 = 8. Points in the left or top margin count as the first column or row, gaps
// belong to the cell before them, and anything past the last colour gives the last index, 139.
int32_t SelectColor_IndexAt(QPoint APoint) {
    const int32_t column = std::max(0, (APoint.x() - Margin) / CellWidth);
    const int32_t row = std::max(0, (APoint.y() - Margin) / CellHeight);
    return std::min(column + Columns * row, int32_t(GPColorItems().size()) - 1);
}

// ---------------------------------------------------------------------------------------------------

TFormSelectColor::TFormSelectColor() {
    setObjectName(QStringLiteral("TFormSelectColor"));
    setWindowTitle(QStringLiteral("选择颜色(双击选择)"));
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    PaintBox1 = new TColorGrid(ScrollBox1, *this, [this](QWidget *ABox) { PaintGrid(ABox); });
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    // The width is 6 * 130 plus the left margin of 10. It also keeps the column at 5 or less for
    // points inside the box: at x = 789, 779 / 130 is 5.
    PaintBox1->setFixedSize(790, 1000);
    ScrollBox1->setWidget(PaintBox1);
    // The whole grid at once where the screen allows.
    const int frame = 2 * ScrollBox1->frameWidth();
    ScrollBox1->setMinimumSize(PaintBox1->width() + frame, PaintBox1->height() + frame);
    auto *main = new QVBoxLayout(this);
    main->addWidget(ScrollBox1);
    main->addLayout(CreateButtons(false, false));
}

// PaintGrid reads FInfo directly, so a new record needs a repaint to show its background and
// selection.
void TFormSelectColor::SetHMIFromInfo(const TrecVek4FormInfo_SelectColor &AInfo) {
    FInfo = AInfo;
    PaintBox1->update();
}

// Moving the mouse or clicking once leaves FInfo alone, so confirming with the button hands back
// the selection that came in.
void TFormSelectColor::GetInfoFromHMI(TrecVek4FormInfo_SelectColor &AInfo) const {
    AInfo = FInfo;
}

void TFormSelectColor::PaintGrid(QWidget *ABox) {
    QPainter p(ABox);
    // TGPColor has the same 0xAARRGGBB layout as QRgb, so it is passed on without conversion.
    p.fillRect(ABox->rect(), QColor::fromRgba(FInfo.Color_BackGnd));
    QFont font = p.font();
    // A size in pixels keeps the text within its 30-pixel rectangle whatever the screen's font
    // scaling.
    font.setPixelSize(24);
    p.setFont(font);
    const auto &items = GPColorItems();
    for (int32_t i = 0; i < int32_t(items.size()); ++i) {
        const QPoint o = SelectColor_ItemOrigin(i);
        p.setPen(QColor::fromRgba(items[size_t(i)].Color));
        p.drawText(QRect(o, QSize(CellWidth - 10, 30)), Qt::AlignLeft | Qt::AlignVCenter, SampleText);
    }
    // Drawn after the samples so that they cannot cover the frame. A colour missing from the list
    // gets no frame, and of two equal colours only the first cell is framed.
    const int32_t selected = GPColorItems_IndexOfColor(FInfo.Color_Selected);
    if (selected >= 0) {
        p.setPen(QPen(Qt::red, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(SelectColor_ItemOrigin(selected), QSize(120, 30)));
    }
}

// Numbers are shown from 1 and padded to three digits, so index 8 appears as #009.
void TFormSelectColor::MouseOver(QPoint APoint) {
    const int32_t index = SelectColor_IndexAt(APoint);
    const TrecVek5GPColorItem *item = GPColorItems_GetItem(index);
    if (!item) return;
    setWindowTitle(QStringLiteral("选择颜色(双击确定)     (#%1 - %2)")
                       .arg(index + 1, 3, 10, QLatin1Char('0'))
                       .arg(GPColorItem_GetDescription(*item)));
}

// The selection must be stored before closing, as the result is read from FInfo. A double click in
// the empty space after the last sample selects the last colour, because SelectColor_IndexAt
// limits the index.
void TFormSelectColor::DoubleClick(QPoint APoint) {
    FInfo.Color_Selected = GPColorItems_GetColor(SelectColor_IndexAt(APoint));
    CloseWith(mrOK);
}

bool ShowDialog_SelectColor(TrecVek4FormInfo_SelectColor &AInfo, QWidget *ACentreOn) {
    return HMI_RunDialog<TFormSelectColor>(AInfo, ACentreOn);
}
