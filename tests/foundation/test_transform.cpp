// Rotations with their quarter-turn folding, transforms with their text form, and their matrices.
#include "Vek4.Basic.Transform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Builds rotations and symbol transforms from literal fields, converts them to angles, text and
// matrices, and compares the results with tables of cases. Two short builders let a table row hold
// a complete value. One matrix check serves the scale, mirror, slant and rotation cases, and the
// last test combines slant, scale and rotation to fix their order.
TrecVek4Rotate Rot(TVek4RotateType t, float a = 0) {
    TrecVek4Rotate r;
    r.Initialize(t, a);
    return r;
}

// The rotation angle may be left out for the fixed turn types, as only rtAny takes its angle from
// it.
TrecVek4SymbolTransform2 T2(float sx, float sy, bool mirror, bool italic, TVek4RotateType t, float a = 0) {
    TrecVek4SymbolTransform2 t2;
    t2.Initialize(sx, sy, mirror, italic, t, a);
    return t2;
}

// QTransform maps x' = m11*x + m21*y and y' = m12*x + m22*y. The four factors get a tolerance for
// rounding, but the offsets must be exactly 0, so the origin stays where it is.
void ExpectMatrix(const QTransform &m, double m11, double m12, double m21, double m22) {
    EXPECT_NEAR(m.m11(), m11, 1e-6);
    EXPECT_NEAR(m.m12(), m12, 1e-6);
    EXPECT_NEAR(m.m21(), m21, 1e-6);
    EXPECT_NEAR(m.m22(), m22, 1e-6);
    EXPECT_EQ(m.dx(), 0);
    EXPECT_EQ(m.dy(), 0);
}

} // namespace

TEST(Rotate, FromAngleFoldsNearQuarterTurns) {
    struct Case {
        float angle;
        TrecVek4Rotate result;
    };
    // Whole turns are taken off before folding: 450 - 360 = 90 and -540 + 720 = 180. The tolerance
    // is wide only around a whole turn: 3 folds to none, while 88, just 2 degrees short of a
    // quarter turn, stays arbitrary.
    const Case cases[] = {
        {-90, Rot(rt270)},
        {450, Rot(rt90)},
        {180, Rot(rt180)},
        {-540, Rot(rt180)},
        {0, Rot(rtNone)},
        {360, Rot(rtNone)},
        // A hundredth of a turn (3.6 degrees) around a whole turn counts as none.
        {359.995f, Rot(rtNone)},
        {3, Rot(rtNone)},
        {-3, Rot(rtNone)},
        {4, Rot(rtAny, 4)},
        {88, Rot(rtAny, 88)},
        {30.004f, Rot(rtAny, 30.004f)},
        // Angles off a quarter turn are kept as given, not normalised.
        {400, Rot(rtAny, 400)},
        {-30, Rot(rtAny, -30)},
    };
    for (const Case &c : cases) {
        // The start value of 77 is no case's result, so a FromAngle that changed nothing would
        // fail every row.
        TrecVek4Rotate r = Rot(rtAny, 77);
        r.FromAngle(c.angle);
        EXPECT_EQ(r, c.result) << c.angle;
    }
    TrecVek4Rotate r = Rot(rt270);
    // The sum is folded again: 270 + 90 = 360 becomes none, and the next step therefore counts
    // from 0 and gives -100.
    r.AdjustAngle(90);
    EXPECT_EQ(r, Rot(rtNone));
    r.AdjustAngle(-100);
    EXPECT_EQ(r, Rot(rtAny, -100));
    // The type decides here, not the angle: a leftover 5 under rtNone is ignored, and rtAny at 0
    // is still not the default.
    EXPECT_TRUE(Rot(rtNone, 5).IsDefault());
    EXPECT_FALSE(Rot(rtAny, 0).IsDefault());
}

TEST(Rotate, AngleAndText) {
    struct Case {
        TrecVek4Rotate r;
        float angle;
        const char *text;
    };
    // A fixed type overrides the stored angle, so rt90 holding 12 reads as 90, and a type value
    // outside the named ones reads as 0. ToAngle keeps fractions; only the text rounds.
    const Case cases[] = {
        {Rot(rtNone, 12), 0, "Rotate0"},
        {Rot(rt90, 12), 90, "Rotate90"},
        {Rot(rt180), 180, "Rotate180"},
        {Rot(rt270), 270, "Rotate270"},
        {Rot(rtAny, -30), -30, "Rotate-30"},
        {Rot(rtAny, 45.5f), 45.5f, "Rotate46"}, // half to even
        {Rot(rtAny, 44.5f), 44.5f, "Rotate44"},
        {Rot(rtAny, -2.5f), -2.5f, "Rotate-2"},
        {Rot(static_cast<TVek4RotateType>(9), 12), 0, "Rotate0"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.r.ToAngle(), c.angle);
        EXPECT_EQ(c.r.ToABCText(), QString::fromLatin1(c.text));
    }
}

TEST(SymbolTransform, TextForm) {
    TrecVek4SymbolTransform2 quarter;
    quarter.FromRotateAngle(90);
    TrecVek4SymbolTransform2 none;
    none.FromRotateAngle(0);
    struct Case {
        TrecVek4SymbolTransform2 t;
        const char *plain;
    };
    // Scale alone writes two numbers; a slant, mirror or rotation brings out all five fields. In
    // the row with scale -1 and a mirror the two sign changes cancel, -1 * -1 = 1, which leaves
    // the identity.
    const Case cases[] = {
        {TrecVek4SymbolTransform2(), ""},
        {T2(1.5f, 1.5f, false, false, rtNone), "1.50, 1.50"},
        {T2(1, 1, false, true, rtNone), "1.00, 1.00, False, True, Rotate0"},
        {T2(1, 1, false, false, rt90), "1.00, 1.00, False, False, Rotate90"},
        {T2(0.8f, 1.25f, true, false, rtAny, -30), "0.80, 1.25, True, False, Rotate-30"},
        {quarter, "1.00, 1.00, False, False, Rotate90"},
        // Matrices equal to the identity write nothing, whatever their fields.
        {none, ""},
        {T2(-1, 1, true, false, rtNone), ""},
        {T2(1.005f, 0.995f, false, false, rtNone), ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.t.ToABCText(false), QString::fromLatin1(c.plain));
        EXPECT_EQ(c.t.ToABCText(true), QLatin1Char('{') + QString::fromLatin1(c.plain) + QLatin1Char('}'));
    }
}

TEST(SymbolTransform, IdentityTolerance) {
    struct Case {
        TrecVek4SymbolTransform t;
        bool same;
    };
    // Deviations of 0.005 pass and 0.02 fails, for the scale and the angle alike.
    const Case cases[] = {
        {{1, 1, 0, false}, true},      {{1.005f, 0.995f, 0.005f, false}, true},
        {{1.02f, 1, 0, false}, false}, {{1, 1, 0.02f, false}, false},
        {{1, 1, 0, true}, false},      {{-1, 1, 0, false}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.t.IsSame(), c.same) << c.t.Sx << " " << c.t.Sy << " " << c.t.RotateAngle;

    // The mirror flag becomes a negative Sx in the other type, which is why Sx = -1 must not count
    // as the identity above.
    const TrecVek4SymbolTransform2 mirrored = T2(1, 1, true, false, rtNone);
    EXPECT_FALSE(mirrored.IsDefault());
    EXPECT_EQ(mirrored.ToOther().Sx, -1.0f);
    EXPECT_TRUE(TrecVek4SymbolTransform2().IsDefault());
}

TEST(SymbolTransform, Matrices) {
    ExpectMatrix(TrecVek4SymbolTransform2().GetMatrix(), 1, 0, 0, 1);
    ExpectMatrix(T2(1, 1, true, false, rtNone).GetMatrix(), -1, 0, 0, 1);
    ExpectMatrix(T2(2, 3, false, false, rtNone).GetMatrix(), 2, 0, 0, 3);
    // Clockwise on the page: right turns to down.
    const QTransform r90 = T2(1, 1, false, false, rt90).GetMatrix();
    ExpectMatrix(r90, 0, 1, -1, 0);
    EXPECT_EQ(r90.map(QPointF(1, 0)), QPointF(0, 1));
    // The slant moves the top of a symbol (negative y) to the right.
    const QTransform italic = T2(1, 1, false, true, rtNone).GetMatrix();
    // With m21 = -0.2, x' = x - 0.2*y, so y = -5 moves the point by +1.
    ExpectMatrix(italic, 1, 0, -0.2, 1);
    EXPECT_EQ(italic.map(QPointF(0, -5)), QPointF(1, -5));
    // Slant first, then scale, then rotate: (0, -5) -> (1, -5) -> (2, -15) -> (15, 2).
    const QTransform all = T2(2, 3, false, true, rt90).GetMatrix();
    // Scaling before the slant would give -0.6 instead of -0.4 for m22, so this value pins the
    // order.
    ExpectMatrix(all, 0, 2, -3, -0.4);
    const QPointF p = all.map(QPointF(0, -5));
    // This bound is tighter than the matrix check: a slant rounded to float would be off by about
    // 3e-8 here and fail.
    EXPECT_NEAR(p.x(), 15, 1e-9);
    EXPECT_NEAR(p.y(), 2, 1e-9);
    // An arbitrary angle.
    const QTransform r30 = T2(1, 1, false, false, rtAny, 30).GetMatrix();
    ExpectMatrix(r30, std::cos(M_PI / 6), std::sin(M_PI / 6), -std::sin(M_PI / 6), std::cos(M_PI / 6));
}
