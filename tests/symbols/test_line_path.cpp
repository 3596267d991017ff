// Line-symbol outlines: dashes that fill their length exactly, dotted and wave lines at their short and
// absurdly long ends, the brace and bracket lines, and the general-line dispatch. Digit 2.4 x 3 mm, so the
// line thickness t is 0.21 mm.

#include "SymbolTestSupport.h"

#include "MyUtils.GDIPlus.Path.h"
#include "Vek4.Symbol.LinePath.h"

#include <cmath>

namespace {

// Expected sizes are written in W, H and t instead of millimetres, so they follow the digit size
// that SymbolTest supplies.
class LinePathTest : public SymbolTest {
protected:
    const TGPSizeF Digit{W, H};
    const double t = 0.07 * H;
};

// The boxes of the path's figures, in order.
std::vector<QRectF> FigureBoxes(const TKtPath *P) {
    // A null path yields an empty list, so a test must assert the list's size before it indexes or
    // calls front() or back().
    std::vector<QRectF> r;
    if (!P) return r;
    for (int32_t i = 0; i < P->FigureCount(); ++i)
        r.push_back(P->Figure(i).GetBounds());
    return r;
}

// The sum behind the name is 11 x 0.6 + 10 x 0.4 = 10.6 digit widths. Dashes keep their 0.6 and
// the gaps take up the slack, which puts the left edges exactly one digit width apart.
TEST_F(LinePathTest, DashedLineOfTenPointSixDigitsHasElevenDashesAndTenGapsOfFourTenths) {
    TGPRectF b;
    TKtPathPtr p = DashedLine_CreatePath(Digit, TGPPointF(5, 7), false, float(10.6 * W), b, false);
    ExpectRectNear(b, QRectF(5, 7, 10.6 * W, t), 1e-5);
    const std::vector<QRectF> dashes = FigureBoxes(p.get());
    ASSERT_EQ(dashes.size(), 11u);
    for (size_t i = 0; i < dashes.size(); ++i) {
        EXPECT_NEAR(dashes[i].width(), 0.6 * W, 1e-4);
        EXPECT_NEAR(dashes[i].left(), 5 + i * 1.0 * W, 1e-4) << i;
        EXPECT_NEAR(dashes[i].center().y(), b.center().y(), 1e-5);
    }
    EXPECT_NEAR(dashes.back().right(), b.right(), 1e-4);
}

// Lengths just below, at and just above each point where the nominal count steps up, and the shortest line
// (one dash length, where the stretch is 0 / 0 in the naive formula): the last dash always ends at the end.
TEST_F(LinePathTest, DashedLineEndsExactlyAtItsLengthAroundEveryCountStep) {
    for (int k = 0; k <= 40; ++k) {
        for (double eps : {-1e-6, 0.0, 1e-6}) {
            const double c = 0.6 + 1.02 * k + eps; // digit widths
            // Only k = 0 with the negative offset lands here: a line shorter than one dash is
            // outside what this test covers.
            if (c < 0.6) continue;
            TGPRectF b;
            TKtPathPtr p = DashedLine_CreatePath(Digit, TGPPointF(0, 0), false, float(c * W), b, false);
            const std::vector<QRectF> dashes = FigureBoxes(p.get());
            ASSERT_FALSE(dashes.empty());
            // Two counts are accepted because the cast to float can push a length to either side
            // of the step. For k = 1, c is about 1.62 and either 2 or 3 dashes will do; the end
            // position below is what must hold in both cases.
            EXPECT_GE(dashes.size(), size_t(k + 1)) << c;
            EXPECT_LE(dashes.size(), size_t(k + 2)) << c;
            EXPECT_NEAR(dashes.back().right(), float(c * W), 1e-4) << c;
            EXPECT_NEAR(dashes.front().left(), 0, 1e-9) << c;
            for (const QRectF &d : dashes)
                EXPECT_TRUE(std::isfinite(d.left())) << c;
        }
    }
}

// The head is 10t = 2.1 mm long and 6t = 1.26 mm high, and it is the last figure of the path. The
// dashes are fitted to what remains after a 0.3 mm gap, so on this 30 mm line the last one ends at
// 30 - 2.1 - 0.3 = 27.6.
TEST_F(LinePathTest, DashedArrowLineLeavesRoomForItsHead) {
    const float L = 30;
    TGPRectF b;
    TKtPathPtr p = DashedLine_CreatePath(Digit, TGPPointF(0, 0), true, L, b, false);
    ExpectRectNear(b, QRectF(0, 0, L, 6 * t), 1e-5);
    const std::vector<QRectF> figs = FigureBoxes(p.get());
    ASSERT_GE(figs.size(), 3u);
    const QRectF head = figs.back(), lastDash = figs[figs.size() - 2];
    ExpectRectNear(head, QRectF(L - 10 * t, 0, 10 * t, 6 * t), 1e-4, "head");
    EXPECT_NEAR(lastDash.right(), L - 10 * t - 0.3, 1e-4);
}

TEST_F(LinePathTest, DottedLineHasADotAtEachEnd) {
    struct Case {
        float L;
        size_t Dots;
    };
    // round(L / 1.2) + 1, at least 2.
    for (const Case c : {Case{0.5f, 2}, Case{1.0f, 2}, Case{10.0f, 9}, Case{12.0f, 11}}) {
        TGPRectF b;
        TKtPathPtr p = DottedLine_CreatePath(Digit, TGPPointF(1, 2), b, c.L, false);
        const std::vector<QRectF> dots = FigureBoxes(p.get());
        ASSERT_EQ(dots.size(), c.Dots) << c.L;
        EXPECT_NEAR(dots.front().left(), 1, 1e-5);
        EXPECT_NEAR(dots.back().right(), 1 + c.L, 1e-4) << c.L;
        EXPECT_NEAR(dots.front().width(), 0.14 * H, 1e-4);
        ExpectRectNear(b, QRectF(1, 2, c.L, 0.14 * H), 1e-5);
    }
}

// A length taken from a document can be anything; the figure count stays bounded.
TEST_F(LinePathTest, HugeLengthsAreCappedInFigures) {
    TGPRectF b;
    TKtPathPtr dotted = DottedLine_CreatePath(Digit, TGPPointF(0, 0), b, 1e9f, false);
    EXPECT_EQ(dotted->FigureCount(), LinePath_MaxFigureCount);
    // Near 1e9 neighbouring floats are 64 apart, so the end can only be checked coarsely. The
    // check still matters: the cap must widen the spacing, not cut the line short.
    EXPECT_NEAR(dotted->GetBounds().right(), 1e9, 1e3);
    TKtPathPtr dashed = DashedLine_CreatePath(Digit, TGPPointF(0, 0), false, 1e9f, b, false);
    // The cap applies to a dashed line less its closing dash, hence one figure more than for dots.
    EXPECT_EQ(dashed->FigureCount(), LinePath_MaxFigureCount + 1);
    EXPECT_NEAR(dashed->GetBounds().right(), 1e9, 1e3);
    TKtPathPtr wave = WaveGlyphLine_CreatePath(Digit, TGPPointF(0, 0), 0, 1e9f, b, false);
    ASSERT_TRUE(wave);
    EXPECT_NEAR(wave->GetBounds().right(), 1e9, 1e3);
    // NaN compares false with every number, so a plain "less than" test in a builder would let it
    // through. Both bad lengths must come out as the two-dot minimum.
    for (float bad : {std::nanf(""), -5.0f}) {
        TKtPathPtr p = DottedLine_CreatePath(Digit, TGPPointF(0, 0), b, bad, false);
        EXPECT_EQ(p->FigureCount(), 2);
    }
}

TEST_F(LinePathTest, WaveRowIsStretchedToExactlyItsLength) {
    for (int kind : {0, 1, 2, 3, 4, 9}) {
        TGPRectF glyphRow;
        // The last argument asks for bounds only. The row height found at length 1000 then serves
        // for every length below, so stretching may change the width of a wave but not its height.
        WaveGlyphLine_CreatePath(Digit, TGPPointF(0, 0), kind, 1000, glyphRow, true);
        ASSERT_GT(glyphRow.height(), 0) << kind;
        for (float L : {0.3f, 7.7f, 25.0f}) {
            TGPRectF b;
            TKtPathPtr p = WaveGlyphLine_CreatePath(Digit, TGPPointF(3, 4), kind, L, b, false);
            ASSERT_TRUE(p) << kind << " " << L;
            ExpectRectNear(b, QRectF(3, 4, L, glyphRow.height()), 1e-5);
            ExpectRectNear(Ink(p.get()), b, 0.1, "ink of kind " + std::to_string(kind));
        }
    }
    // Any kind outside 0..4 is kind 0.
    TGPRectF b0, b9;
    TKtPathPtr p0 = WaveGlyphLine_CreatePath(Digit, TGPPointF(0, 0), 0, 9, b0, false);
    TKtPathPtr p9 = WaveGlyphLine_CreatePath(Digit, TGPPointF(0, 0), 9, 9, b9, false);
    EXPECT_EQ(p0->Points(), p9->Points());
}

TEST_F(LinePathTest, WaveLineRingTakesPrecedenceOverTrillSign) {
    // With u = 0.21 the ring's dc is 1.365 and its outer contour 1.575 wide. Centred on dc / 2,
    // that contour reaches u / 2 to the left of the start point.
    const double u = t, dc = 6.5 * u;
    TGPRectF bRing, bBoth, bTr;
    TKtPathPtr ring =
        WaveLine_CreatePath(Digit, TGPPointF(0, 0), 0, 30, false, false, true, false, bRing, false);
    TKtPathPtr both =
        WaveLine_CreatePath(Digit, TGPPointF(0, 0), 0, 30, false, false, true, true, bBoth, false);
    TKtPathPtr tr = WaveLine_CreatePath(Digit, TGPPointF(0, 0), 0, 30, false, false, false, true, bTr, false);
    // The ring: two figures (outer and inner contour) of diameter dc +- u.
    for (const TKtPath *p : {ring.get(), both.get()}) {
        const std::vector<QRectF> f = FigureBoxes(p);
        ASSERT_GE(f.size(), 2u);
        EXPECT_NEAR(f[0].width(), dc + u, 1e-4);
        EXPECT_NEAR(f[0].center().x(), dc / 2, 1e-4);
    }
    EXPECT_GT(bTr.height(), 0);
    // If the trill sign won when both flags are set, the first figures of these two paths would be
    // the same and their widths equal.
    EXPECT_NE(FigureBoxes(tr.get())[0].width(), FigureBoxes(both.get())[0].width());
    // The general line types with a ring or a trill sign draw kind 0's wave.
    TGPRectF g;
    TKtPathPtr circleLine = GeneralLine_CreatePath(Digit, TGPPointF(0, 0), gltWaveline_Circle, 30, true,
                                                   false, false, QString(), fztpStart, false, g, false);
    EXPECT_EQ(circleLine->Points(), ring->Points());
}

TEST_F(LinePathTest, VerticalWaveLineRunsDownFromItsStartPoint) {
    TGPRectF h, v;
    // The horizontal row is measured with the arrow flag set as well, so that its height can be
    // compared with the width of the vertical line.
    WaveLine_CreatePath(Digit, TGPPointF(2, 3), 0, 20, false, true, false, false, h, true);
    TKtPathPtr p = WaveLine_CreatePath(Digit, TGPPointF(2, 3), 0, 20, true, true, false, false, v, false);
    ExpectRectNear(v, QRectF(2, 3, h.height(), 20), 1e-5);
    const QRectF ink = Ink(p.get());
    EXPECT_GE(ink.left(), v.left() - 1e-3);
    EXPECT_LE(ink.right(), v.right() + 1e-3);
    EXPECT_NEAR(ink.bottom(), v.bottom(), 1e-3); // the arrow's tip at the far end
}

// Thickness depends on direction: t = 0.21 mm across a horizontal line, but 0.1 W = 0.24 mm across
// a vertical one. An arrow at one end makes the box 5t high, whereas arrows at both ends make it
// 4.25t, so a second arrow lowers the box.
TEST_F(LinePathTest, SolidLineBoundsAndArrowTips) {
    TGPRectF b;
    SolidLine_CreatePath(Digit, TGPPointF(1, 1), false, 20, false, false, b, true);
    ExpectRectNear(b, QRectF(1, 1, 20, t), 1e-6);
    SolidLine_CreatePath(Digit, TGPPointF(1, 1), true, 20, false, false, b, true);
    ExpectRectNear(b, QRectF(1, 1, 0.1 * W, 20), 1e-6);
    TKtPathPtr p = SolidLine_CreatePath(Digit, TGPPointF(1, 1), false, 20, true, false, b, false);
    ExpectRectNear(b, QRectF(1, 1, 20, 5 * t), 1e-6);
    ExpectRectNear(Ink(p.get()), b, 1e-5);
    p = SolidLine_CreatePath(Digit, TGPPointF(1, 1), false, 20, true, true, b, false);
    ExpectRectNear(b, QRectF(1, 1, 20, 4.25 * t), 1e-6);
    ExpectRectNear(Ink(p.get()), b, 1e-5);
}

TEST_F(LinePathTest, BraceOfLengthTwentyAtDigitHeightFourIsTwentyByFour) {
    TGPRectF b;
    TKtPathPtr p = DaKuoHao_CreatePath(TGPSizeF(3.2, 4), TGPPointF(5, 6), b, 20, false);
    ExpectRectNear(b, QRectF(5, 6, 20, 4), 1e-6);
    const double tt = 0.07 * 4;
    // The stroke is 0.28 mm wide and overhangs the box by half of that at the left, right and top,
    // but not at the bottom: 6 - 0.14 + 4.14 = 10, the bottom of the box itself.
    ExpectRectNear(Ink(p.get()), QRectF(5 - tt / 2, 6 - tt / 2, 20 + tt, 4 + tt / 2), 0.02);
    // The tip stands at the middle, the ends are down.
    EXPECT_TRUE(p->ToQPainterPath().contains(QPointF(15, 6.05)));
    EXPECT_FALSE(p->ToQPainterPath().contains(QPointF(10, 6.05)));
}

// The box is 1.5 / 2 + 1.8 + 0.105 = 2.655 mm high, and it is t wider than the length asked for,
// so callers must not take its width as the length.
TEST_F(LinePathTest, RepeatWithoutCountBounds) {
    TGPRectF b;
    TKtPathPtr p = RepeatNoCountLine_CreatePath(Digit, TGPPointF(2, 3), b, 30, false);
    const double r = 0.5 * H, h = 0.6 * H;
    ExpectRectNear(b, QRectF(2, 3, 30 + t, r / 2 + h + t / 2), 1e-5);
    // Hooks, two rings of two contours each, hooks.
    EXPECT_EQ(p->FigureCount(), 6);
    EXPECT_LE(Ink(p.get()).right(), b.right() + 1e-4);
}

// After the "H:" prefix, "abc" still splits the line in two, which leaves 2 hooks + 2 pieces = 4
// figures. With nothing after the prefix there is no gap, and the count is 2 + 1 = 3, as for an
// empty text.
TEST_F(LinePathTest, BracketLineHidesAnHPrefixedTextButKeepsItsGap) {
    FontInfos_ResetToDefault();
    struct Case {
        QString Text;
        int32_t Lines;
        bool bTextDrawn;
    };
    for (const Case &c :
         {Case{"abc", 2, true}, Case{"H:abc", 2, false}, Case{"H:", 1, false}, Case{"", 1, false}}) {
        TGPRectF b;
        TKtPathPtr p = SolidFangZiLine_CreatePath(Digit, TGPPointF(0, 0), true, 40, true, c.Text, fztpMiddle,
                                                  false, b, false);
        ASSERT_TRUE(p);
        // Each hook and each solid line piece is one rectangle; a text adds its glyph contours.
        const int32_t shapes = 2 + c.Lines;
        // The number of contours in the glyphs depends on the font, so a drawn text is only
        // required to add something.
        if (c.bTextDrawn)
            EXPECT_GT(p->FigureCount(), shapes) << c.Text.toStdString();
        else
            EXPECT_EQ(p->FigureCount(), shapes) << c.Text.toStdString();
    }
}

TEST_F(LinePathTest, BracketLineDownMirrorsHooksAboutTheLine) {
    FontInfos_ResetToDefault();
    TGPRectF b;
    TKtPathPtr up = SolidFangZiLine_CreatePath(Digit, TGPPointF(0, 0), true, 40, false, "H:1", fztpStart,
                                               false, b, false);
    TKtPathPtr down =
        SolidFangZiLine_CreatePath(Digit, TGPPointF(0, 0), true, 40, false, "H:1", fztpStart, true, b, false);
    // By now b holds the box of the second call. Its bottom still lies 10t below the line although
    // the hooks point the other way, which is how yl can be worked back from it.
    const double yl = b.bottom() - 10 * t;
    const QRectF hookUp = up->Figure(0).GetBounds(), hookDown = down->Figure(0).GetBounds();
    EXPECT_NEAR(hookUp.top(), yl, 1e-4);
    EXPECT_NEAR(hookUp.bottom(), yl + 10 * t, 1e-4);
    EXPECT_NEAR(hookDown.bottom(), yl, 1e-4);
    EXPECT_NEAR(hookDown.top(), yl - 10 * t, 1e-4);
}

TEST_F(LinePathTest, EveryGeneralLineTypeDrawsWithinReachOfItsBounds) {
    FontInfos_ResetToDefault();
    // The loop relies on the types having consecutive values; one added after gltWaveline5 is not
    // covered until the upper end moves.
    for (int type = gltSolidLine; type <= gltWaveline5; ++type) {
        TGPRectF calc, b;
        GeneralLine_CreatePath(Digit, TGPPointF(10, 20), TVek4GeneralLineType(type), 25, false, true, true,
                               QString(), fztpStart, false, calc, true);
        TKtPathPtr p = GeneralLine_CreatePath(Digit, TGPPointF(10, 20), TVek4GeneralLineType(type), 25, false,
                                              true, true, QString(), fztpStart, false, b, false);
        ASSERT_TRUE(p) << type;
        // Exact equality is meant: asking for bounds only must give the same box as building the
        // path, since a caller may lay out with one and draw with the other.
        EXPECT_EQ(calc, b) << type;
        EXPECT_NEAR(b.left(), 10, 1e-5) << type;
        EXPECT_NEAR(b.width(), 25 + (type == gltRepeatNoCount ? t : 0), 1e-4) << type;
        ExpectRectNear(Ink(p.get()), b, 0.2, "type " + std::to_string(type));
    }
}

// In both refused cases the other side is 5, so one positive side is not enough. The result is a
// null path, and for the zero width the box is checked to be null as well.
TEST_F(LinePathTest, RectangleAndEllipseNeedBothSidesPositive) {
    TGPRectF b;
    EXPECT_FALSE(TextRectangle_CreatePath(TGPPointF(1, 1), TGPSizeF(0, 5), b, false));
    EXPECT_TRUE(b.isNull());
    EXPECT_FALSE(TextEllipse_CreatePath(TGPPointF(1, 1), TGPSizeF(5, -1), b, false));
    TKtPathPtr e = TextEllipse_CreatePath(TGPPointF(1, 1), TGPSizeF(5, 3), b, false);
    ExpectRectNear(b, QRectF(1, 1, 5, 3), 1e-6);
    ExpectRectNear(Ink(e.get()), b, 1e-4);
}

} // namespace
