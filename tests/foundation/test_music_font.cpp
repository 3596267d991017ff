// The music font service: the embedded core font, glyph outlines placed and sized by the glyph table, the two
// outline caches and the fonts of the roles.

#include "GuiAppForTests.h"

#include "MyUtils.GDIPlus.Path.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.Basic.CoreFont.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.MusicFont.h"

#include <QFontDatabase>

#include <gtest/gtest.h>

#include <limits>

#include <cmath>

namespace {

// Tight bounds of an outline (curves at their extremes, not their control points).
QRectF InkBounds(const TKtPath *p) {
    // A null path gives an empty rectangle at the origin, so a missing outline shows up as a
    // failed comparison with a real box instead of a null dereference.
    return p ? p->ToQPainterPath().boundingRect() : QRectF();
}

// The four edges are compared, not position and size, so a shifted glyph and a stretched one both
// fail, and the failing edge tells which way. What names the glyph when the call sits in a loop.
void ExpectRectNear(const QRectF &Actual, const QRectF &Expected, double Tol, const char *What = "") {
    EXPECT_NEAR(Actual.left(), Expected.left(), Tol) << What;
    EXPECT_NEAR(Actual.top(), Expected.top(), Tol) << What;
    EXPECT_NEAR(Actual.right(), Expected.right(), Tol) << What;
    EXPECT_NEAR(Actual.bottom(), Expected.bottom(), Tol) << What;
}

// Same figures and points within Tol.
void ExpectSamePath(const TKtPath *A, const TKtPath *B, double Tol) {
    // A fatal check leaves only this helper, not the calling test. It guards the dereferences
    // below, and the equal point counts checked next keep the loop's index within both paths.
    ASSERT_TRUE(A && B);
    ASSERT_EQ(A->GetPointCount(), B->GetPointCount());
    EXPECT_EQ(A->Types(), B->Types());
    for (int32_t i = 0; i < A->GetPointCount(); ++i) {
        EXPECT_NEAR(A->Points()[i].x(), B->Points()[i].x(), Tol) << i;
        EXPECT_NEAR(A->Points()[i].y(), B->Points()[i].y(), Tol) << i;
    }
}

bool FamilyInstalled(const QString &AName) {
    return QFontDatabase::families().contains(AName);
}

// One service serves the whole suite, and SetUp empties just its two caches. A role font set
// through mf therefore stays set for the tests that follow; tests that depend on which roles have
// fonts build a TVek4MusicFont of their own.
class MusicFontTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The font database needs a running GUI application, so this comes before the service is
        // created; on failure the function returns without creating it.
        ASSERT_TRUE(EnsureGuiApplication());
        MusicFont_Create();
    }
    static void TearDownTestSuite() { MusicFont_Free(); }
    void SetUp() override {
        mf = MusicFont();
        ASSERT_NE(mf, nullptr);
        // Several tests check absolute entry counts and indexes, which hold only if both caches
        // start empty.
        mf->CachedTextPathArray_ClearAll();
        mf->CachedCoreCharPathArray_Clear();
        // Text is measured only on a surface set to millimetres; left at its initial unit, as in
        // SurfaceInPixelsMeasuresNothingAndCachesNothing, it gives empty bounds.
        g.SetPageUnit(UnitMillimeter);
    }

    // Borrowed from the service, which MusicFont_Free ends after the last test; never deleted
    // here.
    TVek4MusicFont *mf = nullptr;
    TKtGraphics g; // measuring surface, millimetres
};

TEST_F(MusicFontTest, CoreFontComesFromTheEmbeddedResource) {
    const TrecVek4CachedFontInfoItem *core = mf->GetCoreFont_FontInfoPtr();
    EXPECT_EQ(core->FamilyName, QStringLiteral("Vek4Core"));
    // Size per design unit, in millimetres: at the role's size of 6.0 this makes 1000 units to the
    // font size, and 500 units x 0.006 give the ascent of 3.0 below.
    EXPECT_FLOAT_EQ(core->FontSizePerDesignUnit, 0.006f);
    EXPECT_FLOAT_EQ(core->WinAscent, 3.0f); // 500 units: the baseline the glyph placement relies on
    EXPECT_FLOAT_EQ(core->WinDescent, 0.0f);
    EXPECT_FLOAT_EQ(mf->GetFontSize(fuCore), 6.0f);
    EXPECT_TRUE(mf->CodePointExsitsForCoreFont(0x0030));
    EXPECT_TRUE(mf->CodePointExsitsForCoreFont(0x0020)); // a tempo mark, not a blank
    EXPECT_FALSE(mf->CodePointExsitsForCoreFont(0x002E));
}

// The glyph-box test: every glyph of the table, built through the service at a size that stretches it
// differently in x and y, has its ink exactly in the box the table promises, relative to its reference point.
TEST_F(MusicFontTest, EveryTableGlyphFillsItsBoxAroundItsReferencePoint) {
    for (const TrecVek4CoreFontSymbolInfoItem *e : CoreFontSymbols()) {
        const QRectF &BB = e->BlackBox;
        // Box units become millimetres at 0.006 per unit, then x is widened by 1.5 and y flattened
        // by 0.8. The scales are thus 0.009 and 0.0048, so swapping the axes or using one scale
        // for both would fail.
        const TGPSizeF size(BB.width() * 0.006 * 1.5, BB.height() * 0.006 * 0.8);
        TGPRectF bounds;
        const TKtPathPtr p = mf->CreatePath_CoreFont_Char(&g, *e, size, bounds, false);
        const QByteArray name = e->ShortName.toUtf8();
        ASSERT_TRUE(p && !p->IsEmpty()) << name.constData();
        const double sx = size.width() / BB.width(), sy = size.height() / BB.height();
        // The table's y runs upward while the page's runs downward, hence the minus sign: a box
        // top above the reference point gets a negative y. Width and height need no sign, as they
        // are the requested size itself.
        const QRectF expected((BB.x() - e->RefPt.x()) * sx, -(BB.y() - e->RefPt.y()) * sy, size.width(),
                              size.height());
        // The returned bounds come out at the requested size, so they are held to a far tighter
        // tolerance than the ink, which follows the font's real outline.
        ExpectRectNear(bounds, expected, 1e-4, name.constData());
        // One design unit of slack: two entries share U+002B with ink widths 450 and 451.
        ExpectRectNear(InkBounds(p.get()), expected, std::max(sx, sy) * 1.01, name.constData());
    }
}

// The frame is the digit size with its origin at the middle of the bottom edge: for 2.4 x 3.0 it
// runs from -1.2 to 1.2 across and from -3.0 to 0 down to the baseline. Digits of the various
// faces need only stay inside it, while Digit0 of dfFace0 must fill it exactly.
TEST_F(MusicFontTest, NoteDigitsOfEveryFaceStandInTheDigitFrame) {
    const TGPSizeF size(2.4, 3.0);
    for (int face = dfFace0; face <= dfFace3; ++face)
        for (int d = Digit0; d <= DigitDrum; ++d) {
            const TKtPathPtr p = CreatePath_NoteDigit(&g, TVek4Digit(d), TVek4DigitFace(face), size);
            ASSERT_TRUE(p && !p->IsEmpty()) << face << "/" << d;
            const QRectF ink = InkBounds(p.get());
            EXPECT_GE(ink.left(), -1.2 - 1e-3);
            EXPECT_LE(ink.right(), 1.2 + 1e-3);
            EXPECT_GE(ink.top(), -3.0 - 1e-3);
            EXPECT_LE(ink.bottom(), 1e-3);
            EXPECT_GT(ink.height(), 1.0) << "a digit, not a mark";
        }
    TGPRectF bounds;
    // With the last argument true only the bounds are wanted, and they are the same frame the
    // outline fills below.
    mf->CreatePath_CoreFont_Char(&g, CoreFontSymbol_Digit0, size, bounds, true);
    ExpectRectNear(bounds, QRectF(-1.2, -3.0, 2.4, 3.0), 1e-5);
    ExpectRectNear(InkBounds(CreatePath_NoteDigit(&g, Digit0, dfFace0, size).get()),
                   QRectF(-1.2, -3.0, 2.4, 3.0), 1e-3);
}

TEST_F(MusicFontTest, HiddenAndUnknownDigitsDrawNothing) {
    // Both values must give a null path in each face, and the zero count below shows that they
    // return before any glyph reaches the cache.
    for (TVek4Digit d : {DigitHide, DigitUnkown})
        for (int face = dfFace0; face <= dfFace3; ++face)
            EXPECT_EQ(CreatePath_NoteDigit(&g, d, TVek4DigitFace(face), TGPSizeF(2.4, 3)), nullptr);
    EXPECT_EQ(mf->CachedCoreCharPathArray_GetItemCount(), 0);
}

TEST_F(MusicFontTest, AccidentalsHangLeftOfTheOrigin) {
    // ssNone is a valid request that gives no path, so callers must expect null here.
    EXPECT_EQ(CreatePath_Accidental(&g, ssNone, 1, 3), nullptr);
    for (TVek4Accidental a : {ssSharp, ssFlat, ssNatural}) {
        const TKtPathPtr p = CreatePath_Accidental(&g, a, 1.0f, 3.0f);
        const QRectF ink = InkBounds(p.get());
        // Reference on the right edge, 296/593 of the height below the top.
        EXPECT_LE(ink.right(), 1e-3) << a;
        // At width 1 and height 3 the frame reaches from -1 to 0 across, and from -3 x 296/593 =
        // -1.497 to 3 x 297/593 = 1.503 down. The leading 3.0 keeps the arithmetic in floating
        // point; 296 / 593 on its own would be an integer zero.
        EXPECT_GE(ink.left(), -1.0 - 1e-3) << a;
        EXPECT_GE(ink.top(), -3.0 * 296 / 593 - 1e-3) << a;
        EXPECT_LE(ink.bottom(), 3.0 * 297 / 593 + 1e-3) << a;
    }
    // The natural is the table's glyph: exactly its box.
    ExpectRectNear(InkBounds(CreatePath_Accidental(&g, ssNatural, 1.0f, 3.0f).get()),
                   QRectF(-1.0, -3.0 * 296 / 593, 1.0, 3.0), 1e-3);
}

TEST_F(MusicFontTest, ScriptMarksFillTheirRectangle) {
    // Unlike digits and accidentals, which are placed around a reference point, these marks are
    // given the page rectangle itself and must fill it, wherever it lies and whether it is square,
    // wide or tall.
    const TGPRectF r(10, 20, 0.5, 0.5);
    ExpectRectNear(InkBounds(CreateScriptDot(&g, r).get()), r, 1e-3, "dot");
    ExpectRectNear(InkBounds(CreateScriptLine_Horz(&g, TGPRectF(1, 2, 3, 0.2)).get()), TGPRectF(1, 2, 3, 0.2),
                   1e-3);
    ExpectRectNear(InkBounds(CreateScriptLine_Vert(&g, TGPRectF(1, 2, 0.2, 3)).get()), TGPRectF(1, 2, 0.2, 3),
                   1e-3);
}

TEST_F(MusicFontTest, DigitScaledGlyphFollowsTheDigitWidth) {
    TGPRectF bounds;
    const TKtPathPtr p =
        CreatePath_CoreFont_Char(&g, CoreFontSymbol_YanYin, TGPSizeF(2.4, 3), 1.5f, bounds, false);
    // k = 2.4 / 400 x 1.5
    EXPECT_NEAR(bounds.width(), 450 * 0.009, 1e-5);
    // The height uses the scale taken from the width, 271 x 0.009 = 2.439, so the digit height of
    // 3 has no influence and the glyph keeps its proportions.
    EXPECT_NEAR(bounds.height(), 271 * 0.009, 1e-5);
    ExpectRectNear(InkBounds(p.get()), bounds, 0.01);
}

TEST_F(MusicFontTest, GlyphCacheSharesSizesWithinAHundredth) {
    // w2 and h2 are the second size requested after 2.4 x 3.0; entries is the number of cached
    // glyphs expected after both.
    struct Case {
        double w2, h2;
        int entries;
    };
    // Differences of up to 0.005 in either dimension reuse the first entry, even when both
    // dimensions differ at once; 0.02 in just one of them makes a second.
    for (const Case c : {Case{2.4, 3.0, 1}, Case{2.405, 3.0, 1}, Case{2.4, 2.9951, 1}, Case{2.3951, 3.004, 1},
                         Case{2.42, 3.0, 2}, Case{2.4, 2.98, 2}}) {
        // Emptied for each case, since an entry left by the case before could serve the second
        // size and falsify the count.
        mf->CachedCoreCharPathArray_Clear();
        TGPRectF b1, b2;
        mf->CreatePath_CoreFont_Char(&g, CoreFontSymbol_Digit0, TGPSizeF(2.4, 3.0), b1, false);
        mf->CreatePath_CoreFont_Char(&g, CoreFontSymbol_Digit0, TGPSizeF(c.w2, c.h2), b2, false);
        EXPECT_EQ(mf->CachedCoreCharPathArray_GetItemCount(), c.entries) << c.w2 << " x " << c.h2;
        // The second size must be found in the newest entry: index 0 when it shares the first
        // glyph, index 1 when it got its own.
        EXPECT_EQ(mf->CachedCoreCharPathArray_IndexOf({0x0030, TGPSizeF(c.w2, c.h2)}, CoreFontSymbol_Digit0),
                  c.entries - 1);
    }
    // The size matches but the code point does not, so the lookup must fail: both belong to the
    // key.
    EXPECT_EQ(mf->CachedCoreCharPathArray_IndexOf({0x0031, TGPSizeF(2.4, 3.0)}, CoreFontSymbol_Digit0), -1);
    // Two entries share U+002B with boxes a unit apart: each is placed by its own reference point.
    TGPRectF upper, lower;
    // The widths 4.51 and 4.505 lie close enough to share a cached outline, yet the bounds must
    // differ. A box 451 units wide with its reference 226 units in gives -226 x 0.01 = -2.26; one
    // 450 wide with its reference in the middle gives -4.505 / 2 = -2.2525.
    mf->CreatePath_CoreFont_Char(&g, CoreFontSymbol_BoYin2, TGPSizeF(4.51, 1.86), upper, false);
    mf->CreatePath_CoreFont_Char(&g, CoreFontSymbol_BoYin_Down, TGPSizeF(4.505, 1.86), lower, false);
    EXPECT_NEAR(upper.left(), -2.26, 1e-5);
    EXPECT_NEAR(lower.left(), -2.2525, 1e-5);
}

// Sizes far past any page (and sizes that are no number) still give a glyph of their own size; they share
// no cached entry, since their size keys saturate.
TEST_F(MusicFontTest, HugeGlyphSizesAreDrawnUncached) {
    // Covers both signs, a value far larger still and NaN, which compares unequal even to itself
    // and so could never be matched by an ordinary comparison of sizes.
    const double Huge[] = {1e17, -1e17, 1e30, std::numeric_limits<double>::quiet_NaN()};
    for (const double H : Huge) {
        mf->CachedCoreCharPathArray_Clear();
        TGPRectF b;
        mf->CreatePath_CoreFont_Char(&g, CoreFontSymbol_HuaKuoHao, TGPSizeF(2, H), b, false);
        // The bad value is tried as width too, and with bounds only, so neither dimension nor
        // either kind of call may add an entry.
        mf->CreatePath_CoreFont_Char(&g, CoreFontSymbol_HuaKuoHao, TGPSizeF(H, 2), b, true);
        EXPECT_EQ(mf->CachedCoreCharPathArray_GetItemCount(), 0) << H;
        EXPECT_EQ(mf->CachedCoreCharPathArray_IndexOf({CoreFontSymbol_HuaKuoHao.Unicode, TGPSizeF(2, H)},
                                                      CoreFontSymbol_HuaKuoHao),
                  -1)
            << H;
    }
    // Two different huge heights in a row: if the first were cached under a saturated key, the
    // second request would get its glyph back at 1e17 instead of 2e17.
    TGPRectF b1, b2;
    mf->CreatePath_CoreFont_Char(&g, CoreFontSymbol_HuaKuoHao, TGPSizeF(2, 1e17), b1, true);
    mf->CreatePath_CoreFont_Char(&g, CoreFontSymbol_HuaKuoHao, TGPSizeF(2, 2e17), b2, true);
    // Compared as floats because the check allows a relative error; near 1e17 neighbouring doubles
    // already lie 16 apart, so a fixed small tolerance would mean nothing.
    EXPECT_FLOAT_EQ(float(b1.height()), 1e17f);
    EXPECT_FLOAT_EQ(float(b2.height()), 2e17f);
}

TEST_F(MusicFontTest, CachedGlyphsAreCopies) {
    TGPRectF b;
    TKtPathPtr first = mf->CreatePath_CoreFont_Char(&g, CoreFontSymbol_Natural, TGPSizeF(1, 3), b, false);
    // Cloned before the move below, as the reference for what the cache must still hold.
    const TKtPathPtr untouched = KtPath_Clone(first.get());
    // Moves the caller's path in place. If the service handed out its cached object, the next
    // request would come back shifted by 100.
    first->Translate(100, 100);
    const TKtPathPtr second =
        mf->CreatePath_CoreFont_Char(&g, CoreFontSymbol_Natural, TGPSizeF(1, 3), b, false);
    // Zero tolerance: the second request must repeat the first point for point, not merely come
    // close.
    ExpectSamePath(second.get(), untouched.get(), 0);
    // Asking for bounds only returns null even though the outline is cached, so null does not mean
    // failure here; the bounds are still filled in.
    EXPECT_EQ(mf->CreatePath_CoreFont_Char(&g, CoreFontSymbol_Natural, TGPSizeF(1, 3), b, true), nullptr);
    EXPECT_FALSE(b.isEmpty());
}

TEST_F(MusicFontTest, NothingWithoutASurface) {
    // Starts with a non-empty value, so the check below proves that the call resets the bounds
    // rather than leaving them alone.
    TGPRectF b(1, 2, 3, 4);
    EXPECT_EQ(mf->CreatePath_CoreFont_Char(nullptr, CoreFontSymbol_Digit0, TGPSizeF(2.4, 3), b, false),
              nullptr);
    EXPECT_EQ(b, TGPRectF());
    b = TGPRectF(1, 2, 3, 4);
    EXPECT_EQ(mf->GetCachedTextPath_AtPos(nullptr, fuCore, "0", TGPPointF(1, 1), rpLeftTop, b, false),
              nullptr);
    EXPECT_EQ(b, TGPRectF());
    EXPECT_EQ(CreatePath_NoteDigit(nullptr, Digit1, dfFace0, TGPSizeF(2.4, 3)), nullptr);
    // A failed request must leave no entry behind, or a later call with a real surface would be
    // served from it.
    EXPECT_EQ(mf->CachedCoreCharPathArray_GetItemCount(), 0);
}

TEST_F(MusicFontTest, ShiftedCoreStringSelectsARun) {
    struct Case {
        QString text;
        char16_t start;
        QString direct;
    };
    // Each character counts from '!' (0x21), which stands for the start code itself. '%' (0x25) is
    // four further, so with start 0x54 it selects 0x58, and "!%" from 0x5E selects 0x5E and 0x62.
    for (const Case &c :
         {Case{"!", 0x0054, QString(QChar(0x0054))}, Case{"%", 0x0054, QString(QChar(0x0058))},
          Case{"!%", 0x005E, QString(QChar(0x005E)) + QChar(0x0062)}}) {
        TGPRectF shiftedBounds, directBounds;
        const TKtPathPtr shifted = mf->CoreFont_GetTextPath_AtPos_Scale_String(
            &g, c.text, TGPPointF(5, 5), rpLeftBaseline, 2, 0.5, shiftedBounds, c.start, false);
        const TKtPathPtr direct = mf->GetTextPath_AtPos_Scale(&g, fuCore, c.direct, TGPPointF(5, 5),
                                                              rpLeftBaseline, 2, 0.5, directBounds, false);
        ExpectSamePath(shifted.get(), direct.get(), 1e-6);
        EXPECT_EQ(shiftedBounds, directBounds);
    }
}

TEST_F(MusicFontTest, ScaledTextScalesAboutItsPoint) {
    TGPRectF plain, scaled;
    // The anchor point is the fixed point of the scaling: an edge 1 mm left of x = 10 moves to 2
    // mm left of it, at 8, and vertical distances from y = 20 triple.
    const TGPPointF pt(10, 20);
    const TKtPathPtr a = mf->GetTextPath_AtPos_NoCached(&g, fuCore, "T", pt, rpMiddleBaseline, plain, false);
    const TKtPathPtr b =
        mf->GetTextPath_AtPos_Scale(&g, fuCore, "T", pt, rpMiddleBaseline, 2, 3, scaled, false);
    ExpectRectNear(scaled,
                   QRectF(pt.x() + (plain.left() - pt.x()) * 2, pt.y() + (plain.top() - pt.y()) * 3,
                          plain.width() * 2, plain.height() * 3),
                   1e-5);
    // The ink is checked as well as the reported bounds, so the two cannot be scaled differently.
    // Ratios of distances from the point are compared, which leaves out the margin between ink and
    // bounds.
    const QRectF ia = InkBounds(a.get()), ib = InkBounds(b.get());
    EXPECT_NEAR(ib.left() - pt.x(), (ia.left() - pt.x()) * 2, 1e-4);
    EXPECT_NEAR(ib.bottom() - pt.y(), (ia.bottom() - pt.y()) * 3, 1e-4);
}

// A string is outlined once per role and anchor; every position gets the outline the uncached operation
// builds there.
TEST_F(MusicFontTest, TextCacheMovesOneOutlineToEveryPosition) {
    const QString text = QStringLiteral("Do re mi");
    // The order of the anchors matters: each adds its entry on first use, which fixes the index
    // checked after the loops.
    for (TTextRectPos pos : {rpLeftTop, rpMiddleMiddle, rpRightBaseline, rpMiddleDescent})
        for (TGPPointF pt : {TGPPointF(0, 0), TGPPointF(12.345, 67.5), TGPPointF(-3, 250.25)}) {
            TGPRectF cachedBounds, directBounds;
            const TKtPathPtr cached =
                mf->GetCachedTextPath_AtPos(&g, fuCore, text, pt, pos, cachedBounds, false);
            const TKtPathPtr direct =
                mf->GetTextPath_AtPos_NoCached(&g, fuCore, text, pt, pos, directBounds, false);
            ExpectRectNear(cachedBounds, directBounds, 1e-4);
            ExpectSamePath(cached.get(), direct.get(), 1e-4);
        }
    // Twelve requests, four anchors at three points each, leave one entry per anchor.
    EXPECT_EQ(mf->CachedTextPathArray_GetItemCount(), 4);
    // The point (99, 99) was never asked for, yet the entry is found, since the position is not
    // compared. Index 1 is the second anchor of the loop. Anchor and role are compared, as the
    // next two lookups show.
    EXPECT_EQ(mf->CachedTextPathArray_IndexOf({fuCore, text, TGPPointF(99, 99), rpMiddleMiddle}), 1);
    EXPECT_EQ(mf->CachedTextPathArray_IndexOf({fuCore, text, TGPPointF(0, 0), rpLeftBottom}), -1);
    EXPECT_EQ(mf->CachedTextPathArray_IndexOf({fuLyric, text, TGPPointF(0, 0), rpLeftTop}), -1);

    TGPRectF b;
    TKtPathPtr p = mf->GetCachedTextPath_AtPos(&g, fuCore, text, TGPPointF(1, 1), rpLeftTop, b, false);
    p->Translate(50, 50); // the caller's copy
    EXPECT_EQ(mf->GetCachedTextPath_AtPos(&g, fuCore, text, TGPPointF(1, 1), rpLeftTop, b, true), nullptr);
    EXPECT_NEAR(b.left(), 1, 1e-6);
    // Had the shift by 50 reached the cached outline, this left edge would lie 50 mm away from the
    // uncached one.
    EXPECT_NEAR(
        InkBounds(mf->GetCachedTextPath_AtPos(&g, fuCore, text, TGPPointF(1, 1), rpLeftTop, b, false).get())
            .left(),
        InkBounds(
            mf->GetTextPath_AtPos_NoCached(&g, fuCore, text, TGPPointF(1, 1), rpLeftTop, b, false).get())
            .left(),
        1e-5);
}

TEST_F(MusicFontTest, ClearingARoleForgetsOnlyItsOutlines) {
    // The lyric role needs a font of its own here: without one its text measures nothing, and the
    // count below would miss its two entries.
    mf->FontInfoArray_Set(fuLyric, QStringLiteral("DejaVu Sans"), 4.0f, FontInfoStyle_Regular);
    TGPRectF b;
    // Requests for bounds alone fill the cache too, which is why three of them give three entries.
    mf->GetCachedTextPath_AtPos(&g, fuCore, "A", TGPPointF(0, 0), rpLeftTop, b, true);
    mf->GetCachedTextPath_AtPos(&g, fuLyric, "A", TGPPointF(0, 0), rpLeftTop, b, true);
    mf->GetCachedTextPath_AtPos(&g, fuLyric, "B", TGPPointF(0, 0), rpLeftTop, b, true);
    EXPECT_EQ(mf->CachedTextPathArray_GetItemCount(), 3);
    mf->CachedTextPathArray_Clear(fuLyric);
    EXPECT_EQ(mf->CachedTextPathArray_GetItemCount(), 1);
    // Only presence is checked, not the index, as removing the lyric entries may move the
    // remaining one.
    EXPECT_NE(mf->CachedTextPathArray_IndexOf({fuCore, "A", TGPPointF(), rpLeftTop}), -1);
    EXPECT_EQ(mf->CachedTextPathArray_IndexOf({fuLyric, "A", TGPPointF(), rpLeftTop}), -1);
}

// The cache key holds no font: whoever changes a role's font clears the role.
TEST_F(MusicFontTest, ChangedRoleFontShowsOnlyAfterClearing) {
    mf->FontInfoArray_Set(fuText, QStringLiteral("DejaVu Sans"), 4.0f, FontInfoStyle_Regular);
    TGPRectF small, big;
    // Caches the text at size 4. After the change to size 8 the same key still matches, so the old
    // bounds come back until the role is cleared.
    mf->GetCachedTextPath_AtPos(&g, fuText, "Wide", TGPPointF(0, 0), rpLeftTop, small, true);
    mf->FontInfoArray_Set(fuText, QStringLiteral("DejaVu Sans"), 8.0f, FontInfoStyle_Regular);
    mf->GetCachedTextPath_AtPos(&g, fuText, "Wide", TGPPointF(0, 0), rpLeftTop, big, true);
    EXPECT_EQ(big, small);
    mf->CachedTextPathArray_Clear(fuText);
    mf->GetCachedTextPath_AtPos(&g, fuText, "Wide", TGPPointF(0, 0), rpLeftTop, big, true);
    // Twice the font size gives twice the width, which shows that the outline was built anew from
    // the new font.
    EXPECT_NEAR(big.width(), small.width() * 2, 1e-4);
}

TEST_F(MusicFontTest, SurfaceInPixelsMeasuresNothingAndCachesNothing) {
    // Left at its initial page unit on purpose, unlike g.
    TKtGraphics pixels;
    TGPRectF b(1, 1, 1, 1);
    const TKtPathPtr p =
        mf->GetCachedTextPath_AtPos(&pixels, fuCore, "0", TGPPointF(5, 5), rpLeftTop, b, false);
    EXPECT_EQ(b, TGPRectF(0, 0, 0, 0));
    // The key does not include the surface, so an empty measurement stored here would later be
    // returned to a millimetre surface as well.
    EXPECT_EQ(mf->CachedTextPathArray_GetItemCount(), 0);
}

TEST_F(MusicFontTest, RolesWithoutAFont) {
    // A service of its own, since earlier tests may have given the shared one fonts for these
    // roles.
    TVek4MusicFont fresh;
    EXPECT_FALSE(fresh.GetFont(fuLyric).IsValid()); // nor has fuDefault one
    fresh.FontInfoArray_Set(fuDefault, QStringLiteral("DejaVu Sans"), 3.5f, FontInfoStyle_Regular);
    // GetFont falls back to the default role, but GetFontSize and the text calls below do not: for
    // a role without a font they give size 0 and no path.
    EXPECT_EQ(fresh.GetFont(fuLyric).Family, fresh.GetFont(fuDefault).Family);
    EXPECT_FLOAT_EQ(fresh.GetFont(fuLyric).Size, 3.5f);
    EXPECT_FLOAT_EQ(fresh.GetFontSize(fuLyric), 0.0f);
    TGPRectF b(1, 1, 1, 1);
    EXPECT_EQ(fresh.GetTextPath_AtPos_NoCached(&g, fuLyric, "la", TGPPointF(0, 0), rpLeftTop, b, false),
              nullptr);
    EXPECT_EQ(b, TGPRectF());
    const TrecVek4FontInfos infos = fresh.GetFontInfos();
    // The report leaves the role empty rather than naming the default font that GetFont lends it,
    // so writing it back does not turn a fallback into a setting.
    EXPECT_EQ(infos[fuLyric], TrecVek4FontInfo());
    EXPECT_EQ(infos[fuDefault].FamilyName, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(infos[fuCore].FamilyName, QStringLiteral("Vek4Core"));
    // Clearing drops the core role too, which a new service has from the start; afterwards even
    // GetCoreFont is invalid.
    fresh.FontInfoArray_Clear();
    EXPECT_FALSE(fresh.GetCoreFont().IsValid());
}

TEST_F(MusicFontTest, RolesWithTheSameFontShareOneEntry) {
    TVek4MusicFont fresh;
    fresh.FontInfoArray_Set(fuTitle, QStringLiteral("DejaVu Sans"), 5.0f, FontInfoStyle_Bold);
    // A size 0.005 off still counts as the same font, 0.02 off does not. Family names are compared
    // case-sensitively, and the style must match.
    EXPECT_EQ(fresh.FontInfoArray_IndexOf(QStringLiteral("DejaVu Sans"), 5.005f, FontInfoStyle_Bold),
              fuTitle);
    EXPECT_EQ(fresh.FontInfoArray_IndexOf(QStringLiteral("DejaVu Sans"), 5.02f, FontInfoStyle_Bold), -1);
    EXPECT_EQ(fresh.FontInfoArray_IndexOf(QStringLiteral("dejavu sans"), 5.0f, FontInfoStyle_Bold), -1);
    EXPECT_EQ(fresh.FontInfoArray_IndexOf(QStringLiteral("DejaVu Sans"), 5.0f, FontInfoStyle_Regular), -1);

    fresh.FontInfoArray_Set(fuLyric, QStringLiteral("DejaVu Sans"), 5.0f, FontInfoStyle_Bold);
    EXPECT_EQ(fresh.GetFont(fuLyric).Family, fresh.GetFont(fuTitle).Family);
    EXPECT_EQ(fresh.GetFontInfoPtr(fuLyric)->FamilyName, fresh.GetFontInfoPtr(fuTitle)->FamilyName);
    // By family object: the core family is found in the core role.
    EXPECT_EQ(fresh.FontInfoArray_IndexOf(fresh.GetCoreFont().Family, 6.0f, FontInfoStyle_Regular), fuCore);
    // This overload takes a family object instead of a name, so the embedded core family can serve
    // another role; the entry still reports its name.
    fresh.FontInfoArray_Set(fuAuxInfo, fresh.GetCoreFont().Family, 6.0f, FontInfoStyle_Regular);
    EXPECT_EQ(fresh.GetFontInfoPtr(fuAuxInfo)->FamilyName, QStringLiteral("Vek4Core"));
}

// Writing the fonts back keeps the families the document named, whatever stands in for them here.
TEST_F(MusicFontTest, ReportedFontsKeepTheRequestedFamilies) {
    TVek4MusicFont fresh;
    const QString yahei = QString::fromUtf8("微软雅黑");
    const QString missing = QStringLiteral("No Such Family 7");
    fresh.FontInfoArray_Set(fuTitle, yahei, 6.0f, FontInfoStyle_Regular);
    fresh.FontInfoArray_Set(fuText, missing, 4.0f, FontInfoStyle_Italic);
    const TrecVek4FontInfos infos = fresh.GetFontInfos();
    EXPECT_EQ(infos[fuTitle].FamilyName, yahei);
    EXPECT_FLOAT_EQ(infos[fuTitle].Size, 6.0f);
    EXPECT_EQ(infos[fuText].FamilyName, missing);
    EXPECT_TRUE(fresh.GetFont(fuText).IsValid()); // the fallback family draws it
    // FamilyName_Init holds the name as requested and is what GetFontInfos reports, while
    // FamilyName names the family that really draws.
    EXPECT_EQ(fresh.GetFontInfoPtr(fuText)->FamilyName_Init, missing);
    // The substitution depends on the fonts of the machine, so it is checked only where the
    // substitute is installed.
    if (FamilyInstalled(QStringLiteral("WenQuanYi Micro Hei"))) {
        EXPECT_EQ(fresh.GetFontInfoPtr(fuTitle)->FamilyName, QStringLiteral("WenQuanYi Micro Hei"));
        EXPECT_TRUE(fresh.GetFontInfoPtr(fuTitle)->Check());
    }
}

TEST_F(MusicFontTest, DrumCharacters) {
    const TGPSizeF size(2.4, 3.0);
    TrecVek4DrumPitch x;
    x.SetToDefault();
    // Character 0 means that no drum character is set, and the drum digit of dfFace0 is drawn
    // instead.
    ASSERT_EQ(x.DrumChar.unicode(), 0);
    ExpectSamePath(CreatePath_NoteDigit_Drum(&g, x, size).get(),
                   CreatePath_NoteDigit(&g, DigitDrum, dfFace0, size).get(), 0);

    // A core-font character on its baseline, centred, scaled and offset by the options.
    TrecVek4DocOptions saved = DocOptions();
    DocOptions().Param_DrumPitchChar.CoreFont_Scale = 0.5f;
    DocOptions().Param_DrumPitchChar.CoreFont_OffsetCoef = TGPPointF(1, -1);
    TrecVek4DrumPitch core;
    core.Initiallize(QChar(0x0030), true);
    const QRectF ink = InkBounds(CreatePath_NoteDigit_Drum(&g, core, size).get());
    // The offset (1, -1) counts in digit sizes: 2.4 to the right and 3.0 up, which lifts the
    // baseline to -3.0. The width below is 400 units x 0.006 x 0.5 = 1.2.
    EXPECT_NEAR(ink.bottom(), -3.0, 1e-3);
    EXPECT_NEAR(ink.height(), 1.5, 1e-3); // 500 units at 6 mm, halved: not the digit size
    EXPECT_NEAR(ink.width(), 1.2, 1e-3);
    EXPECT_GT(ink.center().x(), 2.4 - 1.5);
    EXPECT_LT(ink.center().x(), 2.4 + 1.5);

    // A character of the drum-pitch role on its baseline, offset by the options in digit sizes, then scaled
    // about the origin by the digit size over the normal digit size, offset included.
    mf->FontInfoArray_Set(fuDrumPitch, QStringLiteral("DejaVu Sans"), 4.0f, FontInfoStyle_Regular);
    TrecVek4DrumPitch external;
    external.Initiallize(QChar(u'H'), false);
    const QRectF normal = InkBounds(CreatePath_NoteDigit_Drum(&g, external, size).get());
    const QRectF doubled = InkBounds(CreatePath_NoteDigit_Drum(&g, external, size * 2).get());
    EXPECT_NEAR(normal.bottom(), -0.3, 1e-3); // offset -0.1 H
    // The offset doubles twice, once with the digit size and once through the scaling. The bottom
    // goes from -0.3 to (-0.3 - 0.3) x 2 = -1.2, which is why another -0.3 is added before
    // doubling.
    ExpectRectNear(doubled, QRectF((normal.topLeft() + QPointF(0, -0.3)) * 2, normal.size() * 2), 1e-3);
    DocOptions() = saved;
}

} // namespace
