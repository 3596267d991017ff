// Fonts, metrics, text measuring and text outlines on an installed face (DejaVu Sans).

#include "GuiAppForTests.h"
#include "MyUtils.GDIPlus.Font.h"
#include "MyUtils.GDIPlus.Path.h"
#include "MyUtils.GDIPlus.PrivateFontCollection.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "MyUtils.GDIPlus.Text.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>

using namespace TKtGDIPlusText;
using namespace TKtGDIPlusFont;

namespace {

// Each test gets a fresh fixture. The font size of 10 mm on an em of 2048 units lets expected
// measures be written as design units x 10 / 2048.
class GDIPlusText : public ::testing::Test {
protected:
    // A failed assertion in here keeps the test body from running, so a missing font is reported
    // once with its reason instead of as a row of wrong measures.
    void SetUp() override {
        ASSERT_TRUE(EnsureGuiApplication());
        Family = TKtFontFamily::FromName(QStringLiteral("DejaVu Sans"));
        ASSERT_TRUE(Family.IsValid()) << "the tests need the DejaVu Sans font";
        Font = CreateFont(Family, 10, FontStyleRegular, UnitMillimeter);
        // This switches the surface to page millimetres. Without it the surface stays in pixels,
        // and anchored measuring returns an empty rectangle, as AnchorPointsPlaceTheBox checks.
        Graphics_SetupForScore(&G, 1);
    }
    TKtFontFamily Family;
    TKtFont Font;
    TKtGraphics G{96, 96};
};

} // namespace

TEST_F(GDIPlusText, FamilyMetricsAreTheCellMetricsOfTheFace) {
    uint16_t em, asc, desc, spacing;
    // These values are in design units of the face. Ascent and descent add up to the spacing, 1901
    // + 483 = 2384, so this face has no extra gap between lines.
    ASSERT_TRUE(GetFontMetrics(Family, FontStyleRegular, em, asc, desc, spacing));
    EXPECT_EQ(em, 2048);
    EXPECT_EQ(asc, 1901);
    EXPECT_EQ(desc, 483);
    EXPECT_EQ(spacing, 2384);
    float a, d, l, k;
    ASSERT_TRUE(GetFontMetrics(Font, a, d, l, k));
    // The last value is the factor from design units to the font's own unit. With it the ascent is
    // 1901 x 10 / 2048, about 9.28 mm.
    EXPECT_FLOAT_EQ(k, 10.0f / 2048);
    EXPECT_FLOAT_EQ(a, 1901 * 10.0f / 2048);
    EXPECT_FLOAT_EQ(GetFontMetrics_WinDescent(Font), 483 * 10.0f / 2048);
    EXPECT_FALSE(GetFontMetrics(TKtFontFamily(), 0, em, asc, desc, spacing));
    EXPECT_EQ(GetFontMetrics_WinAscent(TKtFont()), 0);
}

TEST_F(GDIPlusText, FontsNeverFail) {
    // An unknown family still gives a usable font: the name becomes Arial and the size is kept,
    // but the bold style is dropped, so callers can't count on getting back the style they asked
    // for.
    const TKtFont missing = CreateFont(QStringLiteral("No Such Family 42"), 5, FontStyleBold, UnitMillimeter);
    ASSERT_TRUE(missing.IsValid());
    EXPECT_EQ(GetFamilyNameFromFont(missing), "Arial");
    EXPECT_EQ(missing.Style, FontStyleRegular);
    EXPECT_EQ(missing.Size, 5);
    EXPECT_GT(GetStringWidth(&G, "abc", missing), 0);
    // Family names are matched without regard to case, and the font reports the family's own
    // spelling.
    EXPECT_EQ(GetFamilyNameFromFont(CreateFont(QStringLiteral("dejavu sans"), 5, 0, UnitMillimeter)),
              "DejaVu Sans");
    EXPECT_TRUE(CodePointExists(Font, U'A'));
    // A blank counts as not existing, so a false result doesn't mean that the character can't be
    // used in text.
    EXPECT_FALSE(CodePointExists(Font, U' '));
    EXPECT_FALSE(CodePointExists(Font, 0xE000));
    EXPECT_FALSE(CodePointExists(TKtFont(), U'A'));
}

TEST_F(GDIPlusText, ToolkitFontConversions) {
    // 3.5277778 mm is 10 points, 10 x 25.4 / 72. The toolkit font holds points, and the way back
    // has to return the size in millimetres.
    const TKtFont f = CreateFont(Family, 3.5277778f, FontStyleBold | FontStyleUnderline, UnitMillimeter);
    const QFont q = CreateGDIFontFromGDIPlusFont(f);
    EXPECT_EQ(q.family(), "DejaVu Sans");
    EXPECT_EQ(q.pointSize(), 10);
    EXPECT_TRUE(q.bold());
    EXPECT_TRUE(q.underline());
    EXPECT_FALSE(q.italic());
    const TKtFont back = CreateGDIPLusFontFromGDIFont(q);
    EXPECT_NEAR(back.Size, 3.5277778f, 1e-5);
    EXPECT_EQ(back.Style, FontStyleBold | FontStyleUnderline);
}

TEST_F(GDIPlusText, BoxIsTheSumOfAdvancesByTheLineSpacing) {
    // The box is built from advances alone, without kerning, so widths of single characters may be
    // added up to find a position within a word.
    const float wa = GetStringWidth(&G, "a", Font), wb = GetStringWidth(&G, "b", Font);
    EXPECT_GT(wa, 0);
    EXPECT_FLOAT_EQ(GetStringWidth(&G, "ab", Font), wa + wb);
    EXPECT_FLOAT_EQ(GetStringWidth(&G, "ab  ", Font), wa + wb); // trailing blanks are not measured
    EXPECT_GT(GetStringWidth(&G, "a b", Font), wa + wb);
    const QRectF box = MeasureStringAtLT(&G, "ab", Font, QPointF(3, 4));
    EXPECT_EQ(box.topLeft(), QPointF(3, 4));
    // The height comes from the line spacing and not from the ink: 2384 x 10 / 2048 is about 11.64
    // mm for one line, and a second line adds the same again.
    EXPECT_NEAR(box.height(), 2384 * 10.0 / 2048, 1e-5);
    EXPECT_NEAR(MeasureStringAtLT(&G, "a\nab", Font, QPointF()).height(), 2 * box.height(), 1e-5);
    // The same on every resolution.
    TKtGraphics printer(1200, 1200);
    Graphics_SetupForScore(&printer, 1);
    EXPECT_EQ(MeasureStringAtLT(&printer, "ab", Font, QPointF(3, 4)), box);
    // Without a surface the result is all zero; the requested corner (3, 4) is not kept.
    EXPECT_EQ(MeasureStringAtLT(nullptr, "ab", Font, QPointF(3, 4)), QRectF(0, 0, 0, 0));
}

TEST_F(GDIPlusText, AnchorPointsPlaceTheBox) {
    const QRectF lt = MeasureStringAtLT(&G, "Hg", Font, QPointF(0, 0));
    const float asc = GetFontMetrics_WinAscent(Font), desc = GetFontMetrics_WinDescent(Font);
    const qreal w = lt.width(), h = lt.height();
    // A position number is row x 3 + column, so these tables depend on the order of the
    // enumeration. Position 10 is row 3, column 1: the box moves left by half its width and up by
    // the ascent.
    const qreal dx[3] = {0, -w / 2, -w};
    // The rows are top, middle, bottom, baseline and descent. In this face ascent plus descent
    // equals the line height, so the bottom and descent rows give the same offset.
    const qreal dy[5] = {0, -h / 2, -h, -asc, -(asc + desc)};
    const QPointF ref(50, 60);
    for (int pos = rpLeftTop; pos <= rpRightDescent; ++pos) {
        const QRectF r = MeasureStringAtPos(&G, "Hg", Font, ref, TTextRectPos(pos));
        EXPECT_NEAR(r.x(), ref.x() + dx[pos % 3], 1e-5) << pos;
        EXPECT_NEAR(r.y(), ref.y() + dy[pos / 3], 1e-5) << pos;
        EXPECT_NEAR(r.width(), w, 1e-9);
    }
    TKtGraphics pixels(96, 96);
    EXPECT_EQ(MeasureStringAtPos(&pixels, "Hg", Font, ref, rpMiddleBaseline), QRectF(0, 0, 0, 0));
}

TEST_F(GDIPlusText, CharacterRanges) {
    const QString text = QStringLiteral("ab\u2014c");
    const QRectF all = MeasureStringRange(&G, text, Font, QPointF(1, 2), TKtRange::Create(0, 4));
    // A range is a start index and a length, so (1, 1) is the "b" alone. Its left edge is the
    // origin plus the advance of what precedes it.
    const QRectF b = MeasureStringRange(&G, text, Font, QPointF(1, 2), TKtRange::Create(1, 1));
    EXPECT_NEAR(b.x(), 1 + GetStringWidth(&G, "a", Font), 1e-5);
    EXPECT_NEAR(b.width(), GetStringWidth(&G, "b", Font), 1e-5);
    EXPECT_NEAR(all.height(), MeasureStringAtLT(&G, text, Font, QPointF()).height(), 1e-5);
    // An em dash is measured as a full-width character.
    const QRectF dash = MeasureStringRange(&G, text, Font, QPointF(), TKtRange::Create(2, 1));
    EXPECT_NEAR(dash.width(), GetStringWidth(&G, QStringLiteral("\u6211"), Font), 1e-5);
    // A range of 3 from index 2 would end at 5 in a text of 4 characters. It isn't cut to fit but
    // gives an empty rectangle, just as a range of length 0 does.
    EXPECT_EQ(MeasureStringRange(&G, text, Font, QPointF(), TKtRange::Create(2, 3)), QRectF(0, 0, 0, 0));
    EXPECT_EQ(MeasureStringRange(&G, text, Font, QPointF(), TKtRange::Create(2, 0)), QRectF(0, 0, 0, 0));
}

TEST_F(GDIPlusText, OutlinesSitOnTheBaselineOfTheirBox) {
    const TKtPathPtr p = TKtGDIPlusPath::CreateTextPath(&G, Font, "H", QPointF(20, 30), rpLeftBaseline);
    ASSERT_TRUE(p);
    ASSERT_GT(p->GetPointCount(), 0);
    const QRectF ink = p->GetBounds();
    EXPECT_NEAR(ink.bottom(), 30, 1e-4); // "H" stands on the baseline
    // The ink begins right of the anchor and ends before the advance width, because the glyph has
    // a side bearing on both sides.
    EXPECT_GT(ink.left(), 20);
    EXPECT_LT(ink.right(), 20 + GetStringWidth(&G, "H", Font));
    EXPECT_EQ(p->FigureCount(), 1);
    const TKtPathPtr o = TKtGDIPlusPath::CreateTextPath_AtLT(Font, "o", QPointF(0, 0));
    EXPECT_EQ(o->FigureCount(), 2);
    // An invalid font gives no path at all, while a blank gives a path without points. Callers
    // have to tell null from empty.
    EXPECT_FALSE(TKtGDIPlusPath::CreateTextPath(&G, TKtFont(), "H", QPointF(), rpLeftTop));
    const TKtPathPtr space = TKtGDIPlusPath::CreateTextPath_AtLT(Font, " ", QPointF(0, 0));
    ASSERT_TRUE(space);
    EXPECT_TRUE(space->IsEmpty());
    const TKtFont underlined = CreateFont(Family, 10, FontStyleUnderline, UnitMillimeter);
    // The underline is a figure of its own, added to the single outline of the "H".
    EXPECT_EQ(TKtGDIPlusPath::CreateTextPath_AtLT(underlined, "H", QPointF())->FigureCount(), 2);
}

TEST_F(GDIPlusText, MultiLineTextWrapsAndAligns) {
    QRectF bounds;
    const QString text = QStringLiteral("aaa bbb ccc");
    // One sixth of the font size is kept free at either side of the text, about 1.67 mm here, and
    // it counts towards both the wrapping width and the measured bounds.
    const float pad = 10.0f / 6;
    const float wWord = GetStringWidth(&G, "aaa", Font);
    // Room for one and a half words between the paddings holds one word but not two, so the text
    // breaks into three lines. The bounds then shrink to the widest line plus padding.
    const TKtPathPtr p = TKtGDIPlusPath::CreateTextPath_MultiLines(
        &G, Font, text, QPointF(0, 0), wWord * 1.5f + 2 * pad, StringAlignmentNear, bounds, false);
    ASSERT_TRUE(p);
    const float line = MeasureStringAtLT(&G, "a", Font, QPointF()).height();
    EXPECT_NEAR(bounds.height(), 3 * line, 1e-4);
    const float widest = std::max({wWord, GetStringWidth(&G, "bbb", Font), GetStringWidth(&G, "ccc", Font)});
    EXPECT_NEAR(bounds.width(), widest + 2 * pad, 1e-4);
    QRectF centred;
    // The last argument asks for measuring only: no path is returned, yet the bounds are filled
    // in. The text fits on one line here, and its centre is at 1000 / 2 = 500.
    EXPECT_FALSE(TKtGDIPlusPath::CreateTextPath_MultiLines(&G, Font, text, QPointF(0, 0), 1000,
                                                           StringAlignmentCenter, centred, true));
    EXPECT_NEAR(centred.height(), line, 1e-4);
    EXPECT_NEAR(centred.center().x(), 500, 1e-3);
}

TEST_F(GDIPlusText, PrivateFontsComeFromData) {
    QFile file(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    TKtGDIPlusPrivateFontCollection collection;
    EXPECT_EQ(collection.AddMemoryFont(file.readAll(), "DejaVuSans.ttf"), 0);
    // Data that is no font and a resource that doesn't exist both give -1 and leave the collection
    // as it was, so the count below is still 1.
    EXPECT_EQ(collection.AddMemoryFont("not a font", "x"), -1);
    EXPECT_EQ(collection.AddResouceFile("no-such-resource"), -1);
    ASSERT_EQ(collection.FontCount(), 1);
    const TKtGDIPlusPrivateFontInfoItem item = collection.GetFontInfoItem(0);
    EXPECT_EQ(item.FamilyName, "DejaVu Sans");
    // An index past the end returns an item whose family is invalid, which callers can test.
    EXPECT_FALSE(collection.GetFontInfoItem(1).Family.IsValid());
    const TKtFont f = CreateFont(item.Family, 10, FontStyleRegular, UnitMillimeter);
    EXPECT_FALSE(f.Family == Family); // a family of its own, with the same measures
    EXPECT_FLOAT_EQ(GetStringWidth(&G, "Hello", f), GetStringWidth(&G, "Hello", Font));
}

TEST_F(GDIPlusText, DrawnTextFillsItsOutlineInColour) {
    QImage img(400, 200, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter painter(&img);
    TKtGraphics g(&painter);
    g.SetDpi(254, 254);
    Graphics_SetupForScore(&g, 1);
    QStringList rec;
    g.SetRecorder(&rec);
    DrawStringAtLT(&g, "HH", Font, QPointF(2, 2), 0xFF0000FFu, true);
    painter.end();
    ASSERT_EQ(rec.size(), 4); // the text, the box and the baseline and descent marks
    // Both letters go into a single fill, so the text makes one recorder entry however many glyphs
    // it has.
    EXPECT_TRUE(rec[0].startsWith("FillPath #FF0000FF")) << rec[0].toStdString();
    EXPECT_TRUE(rec[1].startsWith("DrawRectangle #FFFF0000 w=0.000")) << rec[1].toStdString();
    // The left stem of the first "H" in pixels: x from about 2 mm + the side bearing, y within the cap
    // height.
    const TKtPathPtr h = TKtGDIPlusPath::CreateTextPath_AtLT(Font, "H", QPointF(2, 2));
    const QRectF ink = h->GetBounds();
    // At 254 dpi a millimetre is 10 pixels. The extra 4 pixels step 0.4 mm into the stem, clear of
    // its blended edge.
    EXPECT_EQ(img.pixel(int(ink.left() * 10) + 4, int(ink.center().y() * 10)), 0xFF0000FFu);
}
