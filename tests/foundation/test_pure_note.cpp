// Note styles and the geometry of a pure note: where every mark goes, the bounds, and the outlines.
// Unless a test says otherwise the document options are the defaults: digit height H = 3 mm, width W = 2.4
// mm.

#include "GuiAppForTests.h"

#include "Vek4.Basic.DocumentScope.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.MusicFont.h"
#include "Vek4.Basic.PureNote.h"
#include "Vek4.Basic.PureNoteStyle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

constexpr double H = 3.0, W = 2.4;

// Bounding square of a dot given by its centre and diameter, the form in which the style returns
// dot bounds.
QRectF Circle(double CX, double CY, double D) {
    return QRectF(CX - D / 2, CY - D / 2, D, D);
}

// Compares the four edges instead of position and size, so an error in the width shows up as a
// wrong right edge. Tol is absolute, in millimetres for note geometry and in digit units for the
// Coef rectangles.
void ExpectRectNear(const QRectF &Actual, const QRectF &Expected, double Tol, const std::string &What = "") {
    EXPECT_NEAR(Actual.left(), Expected.left(), Tol) << What;
    EXPECT_NEAR(Actual.top(), Expected.top(), Tol) << What;
    EXPECT_NEAR(Actual.right(), Expected.right(), Tol) << What;
    EXPECT_NEAR(Actual.bottom(), Expected.bottom(), Tol) << What;
}

// Measures the outline itself: boundingRect follows the curves, where control points could lie
// outside the drawn shape. A null path, meaning an element that was not drawn, gives an empty
// rectangle.
QRectF InkBounds(const TKtPath *p) {
    return p ? p->ToQPainterPath().boundingRect() : QRectF();
}

TrecVek4PureNote Note(TVek4Digit D, TVek4Octave O, TVek4Accidental A, TVek4Duration Dur) {
    TrecVek4Pitch p;
    p.Initialize_ToNormalPitch(D, O, A);
    TrecVek4PureNote n;
    n.Initialize(p, Dur);
    return n;
}

// Sets up what note geometry depends on: a GUI application, the music font and a document scope
// with default options. Application and font are shared by the suite, while each test gets its own
// scope, so a test may change DocOptions() freely.
class PureNoteTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The application has to exist before the font is created; if it fails, the assertion
        // leaves this function and no font is built.
        ASSERT_TRUE(EnsureGuiApplication());
        if (!MusicFont()) MusicFont_Create();
    }
    void SetUp() override {
        Scope = std::make_unique<TVek4DocumentScope>(nullptr, TVek4DocumentScope::dssDefaults);
        g.SetPageUnit(UnitMillimeter);
    }
    void TearDown() override { Scope.reset(); }
    std::unique_ptr<TVek4DocumentScope> Scope;

    // Looks the entry up on each call and returns a reference into the style table, so it shows
    // the state after the latest PureNoteStyles_Update. Copy the style if the old values are still
    // needed.
    const TrecVek4PureNoteStyle &Normal() const { return *GetPureNoteStylePtr(0, nssNormal); }

    TKtGraphics g;
};

TEST_F(PureNoteTest, MarksOfTheNormalStyle) {
    const TrecVek4PureNoteStyle &s = Normal();
    EXPECT_FLOAT_EQ(s.GetDigitHeight(), 3.0f);
    EXPECT_FLOAT_EQ(s.GetDigitWidth(), 2.4f);
    struct Case {
        const char *what;
        QRectF actual, expected;
    };
    // The origin is the middle of the digit's bottom edge, with y growing downwards, so marks
    // above have negative y. High dots start 0.9 above the digit top (-3.9) and are 0.99 apart.
    // Underlines start at 0.75 and are 0.6 apart. With three underlines the last is at 1.95;
    // adding 0.9 to the first low dot and 0.99 to the second gives 3.84, which is the 3 * 1.28
    // written in the table.
    const Case cases[] = {
        {"high dot 0", s.GetBounds_OctaveDotHigh(0), Circle(0, -3.9, 0.75)},
        {"high dot 2", s.GetBounds_OctaveDotHigh(2), Circle(0, -3.9 - 2 * 0.99, 0.75)},
        {"low dot 0, no underline", s.GetBounds_OctaveDotLow(0, 0), Circle(0, 0.81, 0.75)},
        {"low dot 0, one underline", s.GetBounds_OctaveDotLow(0, 1), Circle(0, 0.75 + 0.9, 0.75)},
        {"low dot 1, three underlines", s.GetBounds_OctaveDotLow(1, 3),
         Circle(0, 3 * (0.4 + 0.25 + 0.3 + 0.33), 0.75)},
        {"underline 0", s.GetBounds_Underline(0, 0), QRectF(-0.96, 0.75 - 0.105, 1.92, 0.21)},
        {"underline 2", s.GetBounds_Underline(2, 0), QRectF(-0.96, 1.95 - 0.105, 1.92, 0.21)},
        {"underline 0, one dot", s.GetBounds_Underline(0, 1),
         QRectF(-0.96, 0.645, 0.96 + 0.9 * W + 0.375, 0.21)},
        {"right dot 1", s.GetBounds_RightDot(1), Circle((0.9 + 0.53) * W, -0.4 * H, 0.75)},
    };
    for (const Case &c : cases)
        ExpectRectNear(c.actual, c.expected, 1e-5, c.what);
    EXPECT_FLOAT_EQ(s.GetAccidentalHeight(), 3.6f);
    EXPECT_FLOAT_EQ(s.GetAccidentalWidth(), 1.26f);
    // The x is the accidental's right edge, 0.6 W left of the digit centre, and the y is its
    // vertical middle, 0.8 H above the digit bottom. BoundsInfo derives its left and top edges
    // from this.
    EXPECT_NEAR(s.GetAccidentalPos().x(), -1.44, 1e-6);
    EXPECT_NEAR(s.GetAccidentalPos().y(), -2.4, 1e-6);
    EXPECT_FLOAT_EQ(s.GetRightLineY(), -1.5f);
}

TEST_F(PureNoteTest, SubStylesScaleFromTheBase) {
    DocOptions().SubStyleGraceScaleXY = 0.6f;
    DocOptions().SubStyleSmallSizeScaleXY = 0.6f;
    DocOptions().bSubStyleSmallSizeIsItalic = true;
    // Changed options reach the style table only through this call; the pointers below are fetched
    // after it.
    PureNoteStyles_Update();
    const TrecVek4PureNoteStyle &grace = *GetPureNoteStylePtr(0, nssGrace);
    const TrecVek4PureNoteStyle &small = *GetPureNoteStylePtr(0, nssSmallSize);
    const TrecVek4PureNoteStyle &zip = *GetPureNoteStylePtr(0, nssZip); // chord: x 1, y 0.7
    const TrecVek4PureNoteStyle &italic = *GetPureNoteStylePtr(0, nssItalicNormal);

    EXPECT_NEAR(grace.GetUnderLineHeight(), 0.126, 1e-6); // scales with the digit
    EXPECT_NEAR(grace.GetUnderLine_Digit_Gap(), 0.45, 1e-6);
    // A small-size note scales its underline width with the digit, but thickness and spacing stay
    // as in the base style. A grace note scales those too: 0.21 * 0.6 = 0.126.
    EXPECT_NEAR(small.GetUnderLineHeight(), 0.21, 1e-6); // keeps its millimetres
    EXPECT_NEAR(small.GetUnderLinesGap(), 0.6, 1e-6);
    EXPECT_NEAR(small.GetUnderLineWidth(), 1.92 * 0.6, 1e-6);
    EXPECT_TRUE(small.bItalic);
    EXPECT_FALSE(grace.bItalic);

    EXPECT_NEAR(zip.GetDigitHeight(), 2.1, 1e-6);
    EXPECT_NEAR(zip.GetDigitWidth(), 2.4, 1e-6);
    // With different x and y scales the dots stay round by using the geometric mean, sqrt(1 *
    // 0.7), about 0.837. The accidental's height uses the same factor, while the digit itself
    // takes the plain 0.7 in height only.
    EXPECT_NEAR(zip.GetOctaveDotSize(), 0.75 * std::sqrt(0.7), 1e-6);
    EXPECT_NEAR(zip.GetRightDotSize(), 0.75 * std::sqrt(0.7), 1e-6);
    EXPECT_NEAR(zip.GetAccidentalHeight(), 3.6 * std::sqrt(0.7), 1e-5);
    EXPECT_NEAR(zip.GetUnderLineHeight(), 0.21, 1e-6);

    // Apart from its flag the italic style is identical to the upright one. The slant is thus no
    // part of the stored sizes and has to be applied when the outlines are made.
    TrecVek4PureNoteStyle upright = italic;
    upright.bItalic = false;
    EXPECT_EQ(upright, Normal());
    // The comparison is by value, not by address: under default options the main styles 1 to 7
    // have entries equal to those of main style 0.
    for (TVek4NoteMainStyle m = 1; m < 8; ++m)
        for (int sub = nssNormal; sub <= nssItalicGrace; ++sub)
            EXPECT_EQ(*GetPureNoteStylePtr(m, TVek4NoteSubStyle(sub)),
                      *GetPureNoteStylePtr(0, TVek4NoteSubStyle(sub)));
}

TEST_F(PureNoteTest, StyleTableFollowsTheDocumentOptions) {
    DocOptions().Param_MainDigit.Height = 4.0f;
    DocOptions().Param_MainDigit.WHRatio = 0.75f;
    DocOptions().Param_MainDigit.Face = dfFace2;
    DocOptions().Param_Chord.NoteSubStyle = nssZip;
    PureNoteStyles_Update();
    // The width is not stored but derived from height and ratio: 4.0 * 0.75 = 3.0.
    EXPECT_EQ(Normal().GetDigitSize(), TGPSizeF(3.0, 4.0));
    EXPECT_EQ(Normal().GetDigitFace(), dfFace2);
    // Equal pointers mean the same table entry: the chord lookup only picks the sub-style named in
    // the options and builds no style of its own.
    EXPECT_EQ(GetPureNoteStylePtr_ForChord(3), GetPureNoteStylePtr(3, nssZip));
    EXPECT_EQ(TrecVek4NoteStyleIndex::Create(5, nssGrace).GetStylePtr(), GetPureNoteStylePtr(5, nssGrace));
}

TEST_F(PureNoteTest, InvalidStyleIndexIsAnAssertion) {
    // One index part is out of range at a time, so each of the two limits is checked by itself.
    // The last valid pair is tried after the loop.
    for (const TrecVek4NoteStyleIndex &i : {TrecVek4NoteStyleIndex::Create(8, nssNormal),
                                            TrecVek4NoteStyleIndex::Create(0, TVek4NoteSubStyle(8))}) {
        EXPECT_FALSE(i.IsValid());
        try {
            GetPureNoteStylePtr(i);
            ADD_FAILURE() << "no assertion";
        } catch (const std::logic_error &e) {
            // The exception type and the exact message are both part of what is checked, so
            // rewording the assertion text breaks this test.
            EXPECT_STREQ(e.what(), "GetPureNoteStylePtr Assert Failure.");
        }
    }
    EXPECT_NO_THROW(GetPureNoteStylePtr(7, nssItalicGrace));
}

TEST_F(PureNoteTest, SpacingCoefficients) {
    TRightLineSpacingCoefArray a;
    a.fill(9);
    // The total is shared among count + 1 gaps, 2 / 4 = 0.5, and the whole array is filled, not
    // just the first three entries. The 9s put in beforehand would reveal an untouched entry.
    TrecVek4PureNoteOptions::RightLineSpacingCoefArray_FillEven(3, a, 2);
    for (float v : a)
        EXPECT_FLOAT_EQ(v, 0.5f);
    // No dashes or a negative total gives zeros everywhere; with count 0 the total is not handed
    // to a single gap.
    for (auto [count, total] : {std::pair{0, 2.0f}, std::pair{3, -1.0f}}) {
        a.fill(9);
        TrecVek4PureNoteOptions::RightLineSpacingCoefArray_FillEven(count, a, total);
        for (float v : a)
            EXPECT_FLOAT_EQ(v, 0.0f);
    }

    TrecVek4PureNote dotted = Note(Digit5, 0, ssNone, sd4thDot);
    TrecVek4PureNote half = Note(Digit5, 0, ssNone, sd2th);
    EXPECT_FLOAT_EQ(dotted.Options.RightLineSpacingCoefArray[6], 0.9f);
    EXPECT_FLOAT_EQ(half.Options.RightLineSpacingCoefArray[6], 1.0f);
    // The position is the running sum of the spacing entries up to that index: 1 + 1 + 1 = 3 digit
    // widths, or 3 * 2.4 = 7.2 mm. An index outside the array gives 0 instead of reading past it.
    EXPECT_FLOAT_EQ(half.GetRightLinePosCoefX(2), 3.0f);
    EXPECT_FLOAT_EQ(half.GetRightLinePosX(2), 7.2f);
    EXPECT_FLOAT_EQ(half.GetRightLinePosCoefX(-1), 0.0f);
    EXPECT_FLOAT_EQ(half.GetRightLinePosCoefX(7), 0.0f);

    // A new length resets style and spacing.
    half.SetSubStyle(nssGrace);
    half.Options.RightLineSpacingCoefArray.fill(2);
    // Because the duration resets both, a caller has to set the duration first and choose the
    // sub-style and the spacing afterwards.
    half.SetDuration(sd8thDotDot);
    EXPECT_EQ(half.GetStyleIndex(), TrecVek4NoteStyleIndex());
    EXPECT_FLOAT_EQ(half.Options.RightLineSpacingCoefArray[0], 0.9f);
}

TEST_F(PureNoteTest, DashesAndTheRightEdge) {
    const TrecVek4PureNote n = Note(Digit1, 0, ssNone, sd1th); // three dashes, spacing c = 1
    ASSERT_EQ(n.GetRightLineCount(), 3);
    // Dash i is centred (i + 1) digit widths to the right of the digit's centre, at half the
    // digit's height. The first runs from 1.44 to 3.36.
    for (int i = 0; i < 3; ++i)
        ExpectRectNear(n.GetBounds_RightLine(i), QRectF((i + 1) * W - 0.96, -1.5 - 0.225, 1.92, 0.45), 1e-5);
    EXPECT_EQ(n.GetBounds_RightLine(3), QRectF(0, 0, 0, 0));
    EXPECT_EQ(n.GetBounds_RightLine(-1), QRectF(0, 0, 0, 0));
    // The right edge is that of the last dash: its centre at 7.2 plus half its length, 0.96, makes
    // 8.16.
    EXPECT_NEAR(n.GetRight(), 3 * W + 0.4 * W, 1e-5);
}

// The underline of a dotted note ends where its last dot ends, as the dots are drawn.
TEST_F(PureNoteTest, UnderlineReachesTheLastDrawnDot) {
    // The note's own spacing entry 0 places the first dot, and the further dots follow at 0.53 W
    // each. For the 16th with 1.3 and two dots the last dot ends at 2.4 * 1.83 + 0.375 = 4.767. An
    // underline computed from the style's fixed 0.9 would stop short of it.
    struct Case {
        TVek4Duration dur;
        float firstDotCoef; // spacing entry 0
        int dots;
    };
    for (const Case c : {Case{sd8thDot, 0.9f, 1}, Case{sd8thDotDot, 0.9f, 2}, Case{sd8thDotDotDot, 0.9f, 3},
                         Case{sd16thDotDot, 1.3f, 2}}) {
        TrecVek4PureNote n = Note(Digit3, 0, ssNone, c.dur);
        n.Options.RightLineSpacingCoefArray[0] = c.firstDotCoef;
        // Must hold before going on, since the last dot is addressed by c.dots - 1 below.
        ASSERT_EQ(n.GetRightDotCount(), c.dots);
        const double lastDotRight = W * (c.firstDotCoef + (c.dots - 1) * 0.53) + 0.375;
        EXPECT_NEAR(n.GetBounds_RightDot(c.dots - 1).right(), lastDotRight, 1e-5);
        for (int u = 0; u < n.GetUnderlineCount(); ++u) {
            EXPECT_NEAR(n.GetBounds_Underline(u).left(), -0.96, 1e-5);
            EXPECT_NEAR(n.GetBounds_Underline(u).right(), lastDotRight, 1e-5);
        }
        // An index equal to the count is already out of range and gives a zero rectangle, so
        // callers need not check it first.
        EXPECT_EQ(n.GetBounds_Underline(n.GetUnderlineCount()), QRectF(0, 0, 0, 0));
        TPureNoteElementPaths paths;
        // The same agreement is checked on the outlines, as these could be placed by other code
        // than the computed bounds.
        PureNote_CreateElementPaths(&g, n, 0, false, paths);
        EXPECT_NEAR(paths[pneUnderlines]->GetBounds().right(), paths[pneRightDots]->GetBounds().right(),
                    1e-5);
    }
    // The first dot at the style's own position: the style's underline agrees.
    EXPECT_NEAR(Normal().GetBounds_Underline(0, 1).right(), 0.9 * W + 3 * 0.125, 1e-5);
}

TEST_F(PureNoteTest, BoundsInfo) {
    struct Case {
        const char *what;
        TrecVek4PureNote note;
        double left, top, right, bottom;
    };
    // The accidental is placed by its right edge and vertical middle: the top is -2.4 - 3.6 / 2 =
    // -4.2 and the left is -1.44 - 1.26 = -2.7.
    const double accTop = -2.4 - 1.8, accLeft = -1.44 - 1.26;
    // Top of the second high dot: digit height 3, first distance 0.9, dot spacing 0.99 and the
    // radius 0.375 add up to 5.265. That is above the accidental's 4.2, so with both marks present
    // the dots decide the top edge.
    const double high2Top = -(0.375 + 3 + 0.9 + 0.99);
    // Each mark pushes out only the side it lies on; a plain quarter keeps the digit cell, -1.2 to
    // 1.2 and -3 to 0. For the 16th the second low dot is at 3 * 1.08 = 3.24, because two
    // underlines lie above it.
    const Case cases[] = {
        {"plain quarter", Note(Digit1, 0, ssNone, sd4th), -1.2, -3, 1.2, 0},
        {"sharp", Note(Digit1, 0, ssSharp, sd4th), accLeft, accTop, 1.2, 0},
        {"two high dots", Note(Digit1, 2, ssNone, sd4th), -1.2, high2Top, 1.2, 0},
        {"two high dots, flat", Note(Digit1, 2, ssFlat, sd4th), accLeft, high2Top, 1.2, 0},
        {"eighth", Note(Digit1, 0, ssNone, sd8th), -1.2, -3, 1.2, 0.75 + 0.105},
        {"16th, two low dots", Note(Digit1, -2, ssNone, sd16th), -1.2, -3, 1.2, 3 * 1.08 + 0.375},
        {"low dot, no underline", Note(Digit1, -1, ssNone, sd4th), -1.2, -3, 1.2, 0.81 + 0.375},
        {"dotted quarter", Note(Digit1, 0, ssNone, sd4thDot), -1.2, -3, 0.9 * W + 0.375, 0},
    };
    for (const Case &c : cases)
        ExpectRectNear(c.note.GetBounds(false, false),
                       QRectF(QPointF(c.left, c.top), QPointF(c.right, c.bottom)), 1e-5, c.what);

    TrecPureNoteElementCountInfo count;
    TrecPureNoteBoundsInfo b;
    Note(Digit6, 2, ssSharp, sd16thDot).GetElementCountAndBoundsInfo(count, b);
    EXPECT_EQ(count.OctaveDotHighCount, 2);
    EXPECT_EQ(count.OctaveDotCount, 2);
    EXPECT_EQ(count.AccidentalCount, 1);
    EXPECT_EQ(count.UnderlineCount, 2);
    EXPECT_EQ(count.RightDotCount, 1);
    EXPECT_NEAR(b.Y_FirstUnderline, 0.75, 1e-6);
    EXPECT_NEAR(b.Y_Accidental, accTop, 1e-5);
    EXPECT_NEAR(b.Y_OctaveDotHigh, high2Top, 1e-5);
    ExpectRectNear(b.Bounds_NoAccidental,
                   QRectF(QPointF(-1.2, high2Top), QPointF(0.9 * W + 0.375, b.Y_Bottom)), 1e-5);
    // The basic bounds leave out accidental and right-hand marks but keep everything stacked above
    // and below the digit, so the width is exactly one digit width.
    ExpectRectNear(b.Bounds_Basic, QRectF(-1.2, high2Top, W, b.Y_Bottom - high2Top), 1e-5);
    // The Coef forms are the same rectangles in digit units: x and width divided by W, y and
    // height by H. The basic one therefore runs from -0.5 with width 1.
    ExpectRectNear(b.Bounds_Coef,
                   QRectF(b.Bounds.x() / W, b.Bounds.y() / H, b.Bounds.width() / W, b.Bounds.height() / H),
                   1e-6);
    ExpectRectNear(b.Bounds_Basic_Coef, QRectF(-0.5, high2Top / H, 1, b.Bounds_Basic.height() / H), 1e-6);

    // Without accidental and right duration: the digit column.
    const TrecVek4PureNote n = Note(Digit2, 0, ssFlat, sd4thDotDot);
    // The first flag drops the accidental, the second the marks to the right, so the flat and both
    // dots no longer widen the rectangle.
    const QRectF r = n.GetBounds(true, true);
    EXPECT_NEAR(r.left(), -1.2, 1e-6);
    EXPECT_NEAR(r.right(), 1.2, 1e-6);
    EXPECT_NEAR(n.GetUnderlineBottom(), 0, 1e-6);
    // Three underlines: the last is centred at 1.95 and half its thickness, 0.105, comes on top.
    // Without underlines the value is the digit's bottom, 0.
    EXPECT_NEAR(Note(Digit2, 0, ssFlat, sd32th).GetUnderlineBottom(), 3 * 0.65 + 0.105, 1e-5);
}

TEST_F(PureNoteTest, HideMaskLeavesElementsOut) {
    const TrecVek4PureNote n = Note(Digit0, -1, ssNatural, sd8thDot); // no dashes
    const TrecVek4PureNote dashed = Note(Digit0, 1, ssNatural, sd2th);
    TPureNoteElementPaths paths;
    // 63 sets bits 0 to 5, one for each of the six kinds of element, so nothing is left to draw.
    PureNote_CreateElementPaths(&g, n, 63, false, paths);
    for (const TKtPathPtr &p : paths)
        EXPECT_EQ(p, nullptr);
    // Starts as a real path on purpose: merging nothing has to reset the target to null, not leave
    // an old path in it.
    TKtPathPtr merged = KtPath_New();
    PureNotePaths_Merge(paths, merged);
    EXPECT_EQ(merged, nullptr);
    EXPECT_EQ(PureNotePaths_GetBounds(paths), QRectF(0, 0, 0, 0));

    auto has = [](const TrecVek4PureNote &x, int e) {
        TrecPureNoteElementCountInfo c;
        x.GetElementCountInfo(c);
        // The entries must stand in the order of the pne values, because e indexes both this list
        // and the paths. The digit is present in every note, and the last slot stays empty here.
        const int counts[7] = {
            1, c.AccidentalCount, c.OctaveDotCount, c.UnderlineCount, c.RightDotCount, c.RightLineCount, 0};
        return counts[e] > 0;
    };
    for (int bit = 0; bit < 6; ++bit) {
        // The first note has no dashes, so hiding them would prove nothing there; the half note
        // takes over for that bit.
        const TrecVek4PureNote &note = bit == pneRightLines ? dashed : n;
        PureNote_CreateElementPaths(&g, note, 1u << bit, false, paths);
        for (int e = 0; e < 7; ++e)
            EXPECT_EQ(paths[e] != nullptr, e != bit && has(note, e)) << "bit " << bit << " element " << e;
    }
}

// The drawn marks agree with the computed bounds.
TEST_F(PureNoteTest, ElementsFillTheBounds) {
    // The digit 0 is used because its ink fills the whole digit cell. In the third note, which has
    // no accidental, nothing but the digit reaches the left edge at -1.2 and the top at -3.
    for (const TrecVek4PureNote &n :
         {Note(Digit0, 3, ssSharp, sd1thPlus4), Note(Digit0, -3, ssFlat, sd64th),
          Note(Digit0, -2, ssNone, sd8thDotDotDot), Note(Digit0, 1, ssNatural, sd4thDotDot)}) {
        TPureNoteElementPaths paths;
        PureNote_CreateElementPaths(&g, n, 0, false, paths);
        // Starts out null, so the merge has to create the path itself.
        TKtPathPtr merged;
        PureNotePaths_Merge(paths, merged);
        ASSERT_NE(merged, nullptr);
        // Under this fill rule an area covered twice is left blank, so marks must not overlap in
        // the merged outline.
        EXPECT_EQ(merged->GetFillMode(), FillModeAlternate);
        // The accidental's centre sits 296/593 below its top, not exactly halfway: within 0.01 mm.
        ExpectRectNear(InkBounds(merged.get()), n.GetBounds(false, false), 0.01,
                       n.MusicNote.ToABCText(false).toStdString());
        ExpectRectNear(PureNotePaths_GetBounds(paths), InkBounds(merged.get()), 1e-4);
    }
}

TEST_F(PureNoteTest, ItalicShearsAboutTheDigitBottom) {
    TrecVek4PureNote upright = Note(Digit4, 2, ssSharp, sd16thDot);
    TrecVek4PureNote italic = upright;
    italic.SetSubStyle(nssItalicNormal);
    TPureNoteElementPaths a, b;
    PureNote_CreateElementPaths(&g, upright, 0, false, a);
    PureNote_CreateElementPaths(&g, italic, 0, false, b);
    // The slant is a shear that leaves y alone and moves x by -k * y, with k about 0.2. The
    // digit's top at y = -3 goes about 0.6 to the right, an underline at 0.75 about 0.15 to the
    // left, and the digit's bottom line stays put.
    const double k = std::tan(11.3 * M_PI / 180);
    // Every element except the dashes has to exist, since the loop skips null paths and could
    // otherwise pass without comparing much.
    ASSERT_TRUE(a[pneDigit] && a[pneAccidental] && a[pneOctaveDots] && a[pneUnderlines] && a[pneRightDots]);
    for (int e = 0; e < 7; ++e) {
        ASSERT_EQ(a[e] == nullptr, b[e] == nullptr) << e;
        if (!a[e]) continue;
        // Points are compared pair by pair, which needs the same outline with the same number of
        // points in both styles.
        ASSERT_EQ(a[e]->GetPointCount(), b[e]->GetPointCount());
        for (int i = 0; i < a[e]->GetPointCount(); ++i) {
            const QPointF p = a[e]->Points()[i], q = b[e]->Points()[i];
            EXPECT_NEAR(q.y(), p.y(), 1e-6);
            EXPECT_NEAR(q.x(), p.x() - k * p.y(), 1e-5);
        }
    }
}

TEST_F(PureNoteTest, PlacingANote) {
    const TrecVek4PureNote n = Note(Digit0, 0, ssFlat, sd8th);
    // The reference point means the left edge of the whole note in x, but the middle of the digit
    // in y.
    const TGPPointF ref(50, 80);
    TGPRectF bounds(1, 2, 3, 4);
    TPureNoteElementPaths paths;
    PureNote_CreatePathsAt(bounds, &g, n, ref, false, paths);
    EXPECT_NEAR(bounds.left(), 50, 1e-5);
    const QRectF local = n.GetBounds(false, false);
    EXPECT_NEAR(bounds.width(), local.width(), 1e-5);
    // The digit's middle is 1.5 above the local origin, so the note moves down by 80 + 1.5.
    // Sideways it moves by 50 - local.left, which puts the accidental's left edge and not the
    // digit's at 50.
    EXPECT_NEAR(bounds.top(), local.top() + 80 + 1.5, 1e-5);
    const QRectF digit = InkBounds(paths[pneDigit].get());
    EXPECT_NEAR(digit.center().y(), 80, 1e-3);
    EXPECT_NEAR(digit.left(), 50 - local.left() - 1.2, 1e-3);
    ExpectRectNear(PureNotePaths_GetBounds(paths), bounds, 0.01);

    TGPRectF calcOnly;
    // In the calculating mode the bounds come out the same, but no outlines are made. The paths
    // left from the call above must be emptied too.
    PureNote_CreatePathsAt(calcOnly, &g, n, ref, true, paths);
    EXPECT_EQ(calcOnly, bounds);
    for (const TKtPathPtr &p : paths)
        EXPECT_EQ(p, nullptr);

    TGPRectF untouched(1, 2, 3, 4);
    // Without a graphics object the call gives up before writing the bounds, so the caller's old
    // value survives.
    PureNote_CreatePathsAt(untouched, nullptr, n, ref, false, paths);
    EXPECT_EQ(untouched, TGPRectF(1, 2, 3, 4));
}

TEST_F(PureNoteTest, ScriptMarksUseTheHandwrittenGlyphs) {
    const TrecVek4PureNote n = Note(Digit5, 1, ssNone, sd8thDot);
    TPureNoteElementPaths paths;
    PureNote_CreateElementPaths(&g, n, 0, true, paths);
    const QRectF dot = Normal().GetBounds_OctaveDotHigh(0);
    // The handwritten octave dot is 0.7 of the plain size and keeps the top-left corner, not the
    // centre: 0.525 instead of 0.75. Underline and right dot are fitted into the same rectangles
    // as the plain marks, so the computed bounds still hold for them.
    ExpectRectNear(InkBounds(paths[pneOctaveDots].get()), QRectF(dot.topLeft(), dot.size() * 0.7), 1e-3,
                   "octave dot");
    ExpectRectNear(InkBounds(paths[pneUnderlines].get()), n.GetBounds_Underline(0), 1e-3, "underline");
    ExpectRectNear(InkBounds(paths[pneRightDots].get()), n.GetBounds_RightDot(0), 1e-3, "right dot");
}

} // namespace
