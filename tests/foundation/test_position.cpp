// Carets, selections, highlights, page positions, view/page conversions, zoom levels and the
// point and rectangle helpers.
#include "Vek4.Basic.Position.h"

#include <gtest/gtest.h>

namespace {

// The flag picks the side of the symbol: false puts the caret in the gap before index i, true in
// the gap after it. C(5, true) and C(6, false) therefore name the same gap while being unequal
// values.
TrecVek4CaretPos_Index C(int i, bool r) {
    return TrecVek4CaretPos_Index::Create(i, r);
}
TKtRange R(int s, int l) {
    return TKtRange::Create(s, l);
}

// Compares position and size one by one, so an inverted rectangle with a negative width can be
// checked as well. The tolerance is a few units in the last place, hence expected values must be
// exact doubles.
void ExpectRect(const QRectF &Actual, double x, double y, double w, double h) {
    EXPECT_DOUBLE_EQ(Actual.x(), x);
    EXPECT_DOUBLE_EQ(Actual.y(), y);
    EXPECT_DOUBLE_EQ(Actual.width(), w);
    EXPECT_DOUBLE_EQ(Actual.height(), h);
}

} // namespace

// The caret lies between two neighbouring symbols: (5, false) has 4 on its left and 5 on its
// right, (5, true) has 5 and 6.
TEST(Caret, PositionsLeftAndRightOfTheCaret) {
    EXPECT_EQ(C(5, false).GetRightPos(), 5);
    EXPECT_EQ(C(5, false).GetLeftPos(), 4);
    EXPECT_EQ(C(5, true).GetRightPos(), 6);
    EXPECT_EQ(C(5, true).GetLeftPos(), 5);
    EXPECT_EQ(C(5, true).GetEditPos(), 5);
    // Both fields start away from their defaults, so a reset that missed one of them would show.
    TrecVek4CaretPos_Index c = C(7, true);
    c.SetToDefault();
    EXPECT_TRUE(c.EqualWith(C(0, false)));
}

TEST(Selection, BasicIndexRangeAndDirection) {
    struct Case {
        TrecVek4CaretPos_Index start, end;
        TKtRange range;
        bool invert;
    };
    // A range covers the symbols between the two gaps. From (2, false) to (5, true) that is 2, 3,
    // 4 and 5, so start 2 and length 4. From (4, false) back to (2, true) only symbol 3 lies
    // between, giving (3, 1) with the invert flag set.
    const Case cases[] = {
        {C(5, true), C(5, true), R(5, 0), false},  // the insertion point keeps the start's index
        {C(5, true), C(6, false), R(5, 0), false}, // same gap, two spellings
        {C(6, false), C(5, true), R(6, 0), false},  {C(2, false), C(5, true), R(2, 4), false},
        {C(5, true), C(2, false), R(2, 4), true},   {C(4, false), C(2, true), R(3, 1), true},
        {C(0, false), C(0, false), R(0, 0), false},
    };
    for (const Case &c : cases) {
        TrecVek4Selection s;
        s.Initialize(c.start, c.end);
        EXPECT_EQ(s.GetBasicIndexRange(), c.range) << c.start.BasicIndex << "," << c.end.BasicIndex;
        EXPECT_EQ(s.IsInvert(), c.invert);
        // Emptiness goes by the gap and not by equality of the two carets: (5, true) with (6,
        // false) counts as empty, and is not inverted although the carets differ.
        EXPECT_EQ(s.IsEmpty(), c.range.Length == 0);
    }
}

TEST(Selection, HeadTailAndCollapse) {
    TrecVek4Selection s;
    s.Initialize(C(5, true), C(2, false)); // dragged leftwards
    // Head and tail are ordered by position in the text, whatever the direction of the drag. Here
    // the drag ends on the left, so the end caret is the head and the start caret is the tail.
    EXPECT_EQ(s.GetCaretPosForHead(), C(2, false));
    EXPECT_EQ(s.GetCaretPosForTail(), C(5, true));
    EXPECT_EQ(s.GetCaretPos(), C(2, false));
    EXPECT_EQ(s.GetCaretLeftPos(), 1);

    // Each collapse works on a fresh copy of s, because it overwrites both carets and the next one
    // needs the full selection again.
    TrecVek4Selection t = s;
    t.ClearToTail();
    EXPECT_EQ(t.CaretPos_Start, C(5, true));
    EXPECT_EQ(t.CaretPos_End, C(5, true));
    t = s;
    t.ClearToHead();
    EXPECT_EQ(t.CaretPos_Start, C(2, false));
    t = s;
    t.Clear();
    EXPECT_EQ(t.CaretPos_Start, C(2, false));
    EXPECT_EQ(t.CaretPos_End, C(2, false));

    t.SetToDocStart();
    EXPECT_EQ(t.CaretPos_End, C(0, false));
    EXPECT_TRUE(t.IsEmpty());
}

// The end caret is first written as "right of the symbol before the gap", then the offset is
// added: (3, false) becomes (2, true), and plus 2 gives (4, true). The result tells whether the
// index is still 0 or more. On false the carets have been moved all the same, down to (-2, true),
// so a caller has to act on the result.
TEST(Selection, AdjustCaretPos) {
    struct Case {
        TrecVek4CaretPos_Index caret;
        int offset;
        TrecVek4CaretPos_Index after;
        bool result;
    };
    const Case cases[] = {
        {C(0, false), -1, C(-2, true), false}, {C(0, false), 0, C(-1, true), false},
        {C(0, false), 1, C(0, true), true},    {C(3, true), 0, C(3, true), true},
        {C(3, false), 2, C(4, true), true},
    };
    for (const Case &c : cases) {
        TrecVek4Selection s;
        // The start caret 9 differs from each expected result, which shows that the old start is
        // dropped and the selection collapses onto the moved end caret.
        s.Initialize(C(9, true), c.caret);
        EXPECT_EQ(s.AdjustCaretPos(c.offset), c.result);
        EXPECT_EQ(s.CaretPos_Start, c.after);
        EXPECT_EQ(s.CaretPos_End, c.after);
    }
}

TEST(Highlight, OneIndexAndOffset) {
    TrecVek4Highlight h;
    EXPECT_TRUE(h.IsEmpty());
    // With no index set there is nothing to move: Offset reports false and must leave the record
    // equal to a new one.
    EXPECT_FALSE(h.Offset(3));
    EXPECT_EQ(h, TrecVek4Highlight());

    h.InitializeToAttach(4);
    EXPECT_TRUE(h.IsAttach());
    // Each kind is judged by its own index, so attaching to 4 leaves the basic and page indexes
    // empty while the highlight as a whole is not.
    EXPECT_TRUE(h.IsEmpty_Basic());
    EXPECT_TRUE(h.IsEmtpy_Page());
    EXPECT_TRUE(h.Offset(-2));
    EXPECT_EQ(h.AttachIndex, 2);

    h.InitializeToPage(0);
    EXPECT_TRUE(h.IsPage());
    // Index 0 is a real position, so emptiness cannot be tested by comparing an index with zero.
    EXPECT_FALSE(h.IsEmpty());

    // The basic index goes first when a caller has set more than one.
    h.Initialize(2, 5, 7);
    EXPECT_TRUE(h.Offset(1));
    EXPECT_EQ(h.BasicIndex, 3);
    EXPECT_EQ(h.AttachIndex, 5);
    EXPECT_EQ(h.PageSymbolIndex, 7);

    h.Clear();
    EXPECT_TRUE(h.IsEmpty());
}

TEST(SymbolBufferIndex, TypeAndValidity) {
    TrecVek4SymbolBufferIndex i;
    EXPECT_TRUE(i.IsInvalid());
    // An invalid index still carries the basic type, with -1 as its index. IsBasic therefore has
    // to look at the index as well as the type, and so does IsPage, as the -3 below shows.
    EXPECT_FALSE(i.IsBasic());
    i.InitializeToAttach(0);
    EXPECT_TRUE(i.IsAttach());
    EXPECT_FALSE(i.IsBasic());
    i.InitializeToPage(-3);
    EXPECT_FALSE(i.IsPage());
    i.SetToInvalid();
    EXPECT_EQ(i.BufferType, sbtBasic);
    EXPECT_EQ(i.BufferInex, -1);
}

TEST(PagePos, TextFormCountsPagesFromOne) {
    struct Case {
        int page;
        QPointF pos;
        const char *text;
    };
    // Pages are stored from 0 and written from 1, with two decimals per coordinate. 0.125 is
    // exactly representable, so it is a true tie, and it is rounded up to 0.13.
    const Case cases[] = {
        {0, {20, 35.5}, "@1,20.00,35.50"},
        {2, {0.125, -3.25}, "@3,0.13,-3.25"},
        // Coordinates are written as the 32-bit float they are stored in: 1.005f lies below 1.005.
        {0, {1.005, 0}, "@1,1.00,0.00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TrecVek4PagePos::Create(c.page, c.pos).ToABCText(), QString::fromUtf8(c.text));
    TrecVek4PagePos p;
    // A default-constructed position already counts as valid, unlike a default TrecVek4RectAtPage,
    // so "not set yet" has to be marked with SetToInvalid.
    EXPECT_TRUE(p.IsValid());
    p.SetToInvalid();
    EXPECT_FALSE(p.IsValid());
}

TEST(RectAtPage, ValidityUsesTheAreaRule) {
    struct Case {
        int page;
        QRectF rect;
        bool valid;
    };
    // A rectangle is valid when its page is not negative and its area exceeds a tiny threshold:
    // 1e-7 by 1 is rejected, 2e-7 by 1 is accepted. A negative height makes the area negative and
    // fails the same test.
    const Case cases[] = {
        {0, {0, 0, 1, 1}, true},     {-1, {0, 0, 1, 1}, false},  {0, {0, 0, 0, 1}, false},
        {0, {0, 0, 1e-7, 1}, false}, {0, {0, 0, 2e-7, 1}, true}, {0, {5, 5, 1, -1}, false},
    };
    for (const Case &c : cases) {
        TrecVek4RectAtPage r;
        r.Initialize(c.page, c.rect);
        EXPECT_EQ(r.IsValid(), c.valid) << c.rect.width() << "x" << c.rect.height();
    }
    TrecVek4RectAtPage d;
    EXPECT_FALSE(d.IsValid());
}

TEST(PageView, ConversionsBothWays) {
    // Two pages side by side with a gap of 10 from x = 220 to x = 230, so points can fall on a
    // page, on an edge or between pages.
    const std::vector<QRectF> pages = {{10, 10, 210, 297}, {230, 10, 210, 297}};
    QPointF v;
    // The page's top-left corner is added to the position: 230 + 5 and 10 + 6. No scaling takes
    // part.
    PagePos_ToViewPos(pages, TrecVek4PagePos::Create(1, {5, 6}), v);
    EXPECT_EQ(v, QPointF(235, 16));
    // v still holds the last good result here, so an index past either end must actively write
    // (-1, -1) rather than leave the output alone.
    for (int page : {2, -1}) {
        PagePos_ToViewPos(pages, TrecVek4PagePos::Create(page, {5, 6}), v);
        EXPECT_EQ(v, QPointF(-1, -1));
    }
    PagePos_ToViewPos({}, TrecVek4PagePos::Create(0, {5, 6}), v);
    EXPECT_EQ(v, QPointF(-1, -1));

    struct Case {
        QPointF view;
        int page;
        QPointF pos;
    };
    // A page owns its left and top edges but not its right and bottom ones. The first page ends at
    // 10 + 210 = 220 and 10 + 297 = 307, so x = 220 or y = 307 already misses it. A miss gives
    // page -1 with position (0, 0).
    const Case cases[] = {
        {{235, 16}, 1, {5, 6}},   {{10, 10}, 0, {0, 0}},
        {{220, 50}, -1, {0, 0}},  // the right edge belongs to no page
        {{100, 307}, -1, {0, 0}}, // nor the bottom edge
        {{5, 5}, -1, {0, 0}},
    };
    for (const Case &c : cases) {
        TrecVek4PagePos p;
        ViewPos_ToPagePos(pages, c.view, p);
        EXPECT_EQ(p, TrecVek4PagePos::Create(c.page, c.pos)) << c.view.x() << "," << c.view.y();
    }
    // Overlapping pages: the last one wins.
    TrecVek4PagePos p;
    // The point (60, 10) lies on both pages. The second starts at x = 50, so the local x is 10,
    // where the first page would have given 60.
    ViewPos_ToPagePos({{0, 0, 100, 100}, {50, 0, 100, 100}}, {60, 10}, p);
    EXPECT_EQ(p, TrecVek4PagePos::Create(1, {10, 10}));
}

TEST(ViewScale, LevelsAndFactors) {
    // Indexed by the enum value itself, so the levels must stay numbered from 0 without gaps and
    // in rising order. A new level needs an entry at the same place here.
    const float factors[] = {0.25f, 0.5f, 0.75f, 1.0f, 1.5f, 2.0f, 5.0f};
    for (int l = vslPercent25; l <= vslPercent500; ++l)
        EXPECT_EQ(ViewScaleLevel_ToFactor(static_cast<TVek4ViewScaleLevel>(l)), factors[l]);
    // A value outside the enum falls back to 100 %, which keeps a bad level from turning into a
    // zero scale.
    EXPECT_EQ(ViewScaleLevel_ToFactor(static_cast<TVek4ViewScaleLevel>(9)), 1.0f);
    EXPECT_EQ(ViewScaleLevel_Next(vslPercent200), vslPercent500);
    EXPECT_EQ(ViewScaleLevel_Next(vslPercent500), vslPercent500);
    EXPECT_EQ(ViewScaleLevel_Prev(vslPercent50), vslPercent25);
    EXPECT_EQ(ViewScaleLevel_Prev(vslPercent25), vslPercent25);

    TVek4ViewScaleLevel l;
    // An exact match is not required: 0.02 away from a level is accepted. 1.2 is 0.2 from 100 %
    // and 0.3 from 150 %, too far from both, and is refused.
    EXPECT_TRUE(ViewScaleLevel_FromFactor(l, 1.02f));
    EXPECT_EQ(l, vslPercent100);
    EXPECT_TRUE(ViewScaleLevel_FromFactor(l, 4.98f));
    EXPECT_EQ(l, vslPercent500);
    EXPECT_FALSE(ViewScaleLevel_FromFactor(l, 1.2f));

    struct Case {
        float f;
        TVek4ViewScaleLevel ex, in, out;
    };
    // FromFactorEx takes the lowest level not below the factor, capped at 500 %. ZoomIn takes the
    // first level strictly above: 1.0 goes to 150 %, 1.2 goes there too. ZoomOut is one step below
    // the FromFactorEx level: 1.2 maps to 150 % and steps to 100 %, and 7.0 is capped at 500 % and
    // steps to 200 %. At the bottom all three stay at 25 %.
    const Case cases[] = {
        {0.1f, vslPercent25, vslPercent25, vslPercent25},
        {0.25f, vslPercent25, vslPercent50, vslPercent25},
        {0.3f, vslPercent50, vslPercent50, vslPercent25},
        {0.8f, vslPercent100, vslPercent100, vslPercent75},
        {1.0f, vslPercent100, vslPercent150, vslPercent75},
        {1.2f, vslPercent150, vslPercent150, vslPercent100},
        {4.99f, vslPercent500, vslPercent500, vslPercent200},
        {5.0f, vslPercent500, vslPercent500, vslPercent200},
        {7.0f, vslPercent500, vslPercent500, vslPercent200},
    };
    for (const Case &c : cases) {
        ViewScaleLevel_FromFactorEx(l, c.f);
        EXPECT_EQ(l, c.ex) << c.f;
        ViewScaleLevel_ZoomIn(l, c.f);
        EXPECT_EQ(l, c.in) << c.f;
        ViewScaleLevel_ZoomOut(l, c.f);
        EXPECT_EQ(l, c.out) << c.f;
    }
}

TEST(ColorChannel, UnitConversions) {
    EXPECT_EQ(ColorChannel_ToUnit(0), 0.0f);
    EXPECT_EQ(ColorChannel_ToUnit(255), 1.0f);
    EXPECT_FLOAT_EQ(ColorChannel_ToUnit(51), 0.2f);
    struct Case {
        float f;
        int b;
    };
    // The unit value is multiplied by 255 and rounded, so 0.5 gives 127.5 and then 128. Input
    // outside 0 to 1 gives 255 on both sides; a negative value does not become 0.
    const Case cases[] = {{0, 0}, {1, 255}, {0.2f, 51}, {0.5f, 128}, {-0.1f, 255}, {1.1f, 255}};
    for (const Case &c : cases)
        EXPECT_EQ(ColorChannel_FromUnit(c.f), c.b) << c.f;
}

TEST(EnumHelpers, BraceStylesAndEditModes) {
    struct Case {
        TVek4AttachBraceStyle s;
        bool zhi, hua2, hua3, notPlain, hide;
        TVek4AttachBraceStyle hidden, visible;
    };
    // The hide flag is independent of the shape: the shape checks answer the same for a hidden
    // style and its visible twin. Converting a style that is already hidden or already visible
    // returns it unchanged.
    const Case cases[] = {
        {absZhiKuoHao, true, false, false, true, false, absZhiKuoHao_Hide, absZhiKuoHao},
        {absHuaKuoHao, false, false, false, false, false, absHuaKuoHao_Hide, absHuaKuoHao},
        {absHuaKuoHao2, false, true, false, true, false, absHuaKuoHao2_Hide, absHuaKuoHao2},
        {absHuaKuoHao3_Hide, false, false, true, true, true, absHuaKuoHao3_Hide, absHuaKuoHao3},
        {absHuaKuoHao_Hide, false, false, false, false, true, absHuaKuoHao_Hide, absHuaKuoHao},
        {absZhiKuoHao_Hide, true, false, false, true, true, absZhiKuoHao_Hide, absZhiKuoHao},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(BraceStyle_IsZhiKuoHao(c.s), c.zhi) << int(c.s);
        EXPECT_EQ(BraceStyle_IsHuaKuoHao2(c.s), c.hua2) << int(c.s);
        EXPECT_EQ(BraceStyle_IsHuaKuoHao3(c.s), c.hua3) << int(c.s);
        EXPECT_EQ(BraceStyle_IsNotPlainHuaKuoHao(c.s), c.notPlain) << int(c.s);
        EXPECT_EQ(BraceStyle_IsHide(c.s), c.hide) << int(c.s);
        EXPECT_EQ(BraceStyle_ToHide(c.s), c.hidden) << int(c.s);
        EXPECT_EQ(BraceStyle_ToVisible(c.s), c.visible) << int(c.s);
    }
    EXPECT_TRUE(EditMode_IsStandardOrExtend(emExtend));
    EXPECT_FALSE(EditMode_IsStandardOrExtend(emLayout));
    EXPECT_TRUE(EditMode_IsStandardOrLayout(emLayout));
    EXPECT_FALSE(EditMode_IsStandardOrLayout(emPage));
}

TEST(Records, AttachmentsOperationLinesAndDebugInfo) {
    TrecVek5AttachmentsOperation op;
    // Both fields are set to non-default values first, so the checks below prove that entering
    // area mode resets them.
    op.Objects = 1u << aooAttachOften;
    op.AType = aotDelete;
    TrecVek4RectAtPage area;
    area.Initialize(1, {2, 3, 4, 5});
    op.InitializeForSelectingAreaMode(area);
    EXPECT_TRUE(op.bSelectingAreaMode);
    EXPECT_EQ(op.SelectingArea, area);
    EXPECT_EQ(op.Objects, 0);
    EXPECT_EQ(op.AType, aotSetColor);
    op.InitializeForSelectionMode();
    EXPECT_FALSE(op.bSelectingAreaMode);
    // Going back to selection mode must also drop the stored area, or the old one would still look
    // usable.
    EXPECT_FALSE(op.SelectingArea.IsValid());

    // The accessors read the same 32 bits in different ways. 1.5f has the bit pattern 0x3FC00000,
    // and the integer -1 read as a colour has all bits set.
    op.Data.SetValue_Single(1.5f);
    EXPECT_EQ(op.Data.Value_Integer(), 0x3FC00000);
    op.Data.SetValue_Integer(-1);
    EXPECT_EQ(op.Data.Value_Color(), 0xFFFFFFFFu);

    struct Case {
        bool closed, fill, arrow;
        bool stroke, withArrow;
    };
    // Filling excludes stroking. An arrow needs an open, unfilled line on top of its own flag, so
    // closing or filling the shape suppresses it even when bArrow is set.
    const Case cases[] = {
        {false, false, true, true, true},
        {true, false, true, true, false},
        {false, true, true, false, false},
        {false, false, false, true, false},
    };
    for (const Case &c : cases) {
        TrecLinesAndCurvesData d;
        d.bClosed = c.closed;
        d.bFill = c.fill;
        d.bArrow = c.arrow;
        EXPECT_EQ(d.IsStroke(), c.stroke);
        EXPECT_EQ(d.WithArrow(), c.withArrow);
    }

    // The counters are shared by the whole process, so they are saved first and put back at the
    // end; otherwise later tests would see these values.
    const TrecVek4DebugInfo saved = DebugInfo();
    DebugInfo().Counters = {12345, 60, -1, 0, 1, 2147483647};
    EXPECT_EQ(DebugInfo_ToText(), QStringLiteral("12345,60,-1,0,1,2147483647"));
    DebugInfo() = saved;
}

TEST(PointHelpers, AngleLengthAndRounding) {
    struct Case {
        QPointF v;
        float angle;
    };
    // Angles run from the positive y axis towards negative x and are not brought into one 0 to 360
    // turn: (1, 1) gives -45, while (1, 0) gives 270 and not -90. The zero vector is treated like
    // (1, 0).
    const Case cases[] = {
        {{0, 1}, 0},   {{-1, 0}, 90}, {{0, -1}, 180},  {{1, 0}, 270},  {{0, 0}, 270},
        {{1, 1}, -45}, {{-1, 1}, 45}, {{-1, -1}, 135}, {{1, -1}, 225},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(PointF_GetAngle(c.v), c.angle, 1e-4) << c.v.x() << "," << c.v.y();
    EXPECT_NEAR(PointF_AngleTo({2, 2}, {2, 5}), 0, 1e-6);
    EXPECT_FLOAT_EQ(PointF_GetLength({3, 4}), 5);
    EXPECT_FLOAT_EQ(PointF_DistanceTo({1, 1}, {4, 5}), 5);
    // Ties go to the even neighbour: 0.5 to 0, 1.5 to 2 and -2.5 to -2. Rounding halves away from
    // zero would give 1 and -3 instead.
    EXPECT_EQ(PointF_Round({0.5, 1.5}), QPoint(0, 2));
    EXPECT_EQ(PointF_Round({-2.5, 2.6}), QPoint(-2, 3));

    // Each call changes p in place: (1, 2) becomes (2, 1), then (2.5, 1.5), then (5, 3).
    // PointF_MulSize returns a new point.
    QPointF p(1, 2);
    PointF_Offset(p, 1, -1);
    PathInfo_OffsetLocation(p, {0.5, 0.5});
    PointF_Scale(p, 2);
    EXPECT_EQ(p, QPointF(5, 3));
    EXPECT_EQ(PointF_MulSize(p, QSizeF(2, 3)), QPointF(10, 9));
}

TEST(RectHelpers, EdgesContainmentAndDistances) {
    QRectF r(10, 20, 30, 40);
    // Only the named edge moves and the opposite one stays: the right edge remains at 40, so the
    // width shrinks from 30 to 25.
    RectF_SetLeft(r, 15);
    ExpectRect(r, 15, 20, 25, 40);
    RectF_SetRight(r, 50);
    ExpectRect(r, 15, 20, 35, 40);
    ExpectRect(RectF_FromPoints({5, 8}, {1, 2}), 1, 2, 4, 6);
    EXPECT_TRUE(RectF_IsVertical({0, 0, 1, 2}));
    // Being taller by 0.005 is not enough; nearly square counts as not vertical.
    EXPECT_FALSE(RectF_IsVertical({0, 0, 1.995, 2}));
    EXPECT_TRUE(RectF_IsEqualEx({0, 0, 1, 1}, {0.005, 0, 1, 1.005}, 0.01f));
    EXPECT_FALSE(RectF_IsEqualEx({0, 0, 1, 1}, {0.02, 0, 1, 1}, 0.01f));

    const QRectF box(0, 0, 10, 5);
    struct Case {
        QRectF r;
        QPointF p;
        bool inside;
        float h, v;
    };
    // The distances are measured without the tolerance, so a point 0.005 outside is contained and
    // still has distance 0.005. The flat box shows the reverse: distance 0 on both axes, yet not
    // contained.
    const Case cases[] = {
        {box, {10, 5}, true, 0, 0},          // edges included
        {box, {10.005, 5}, true, 0.005f, 0}, // within the tolerance
        {box, {10.02, 2}, false, 0.02f, 0},   {box, {-3, -4}, false, 3, 4},
        {{0, 0, 10, 0}, {5, 0}, false, 0, 0}, // no area: contains nothing
    };
    for (const Case &c : cases) {
        EXPECT_EQ(RectF_ContainsPointEx(c.r, c.p, 0.01f), c.inside) << c.p.x() << "," << c.p.y();
        EXPECT_NEAR(RectF_HorzDistanceTo(c.r, c.p), c.h, 1e-5);
        EXPECT_NEAR(RectF_VertDistanceTo(c.r, c.p), c.v, 1e-5);
    }
    EXPECT_FLOAT_EQ(RectF_DistanceTo(box, {-3, -4}), 5);
    EXPECT_TRUE(RectF_ContainsRectEx(box, {0, 0, 10, 5}, 0.01f));
    // The right edge lies at 1 + 10 = 11, beyond 10 plus the tolerance, although the width alone
    // would fit.
    EXPECT_FALSE(RectF_ContainsRectEx(box, {1, 1, 10, 1}, 0.01f));

    // The overhang is the largest amount by which a side sticks out. Inside the box it is
    // negative, minus the smallest clearance: here 1 at the left and top. With x from 8 to 12 it
    // is 12 - 10 = 2. A rectangle without area gives 0 however far away it lies.
    EXPECT_FLOAT_EQ(RectF_GetOverhang({1, 1, 2, 2}, box), -1);
    EXPECT_FLOAT_EQ(RectF_GetOverhang({8, 1, 4, 2}, box), 2);
    EXPECT_FLOAT_EQ(RectF_GetOverhang({-2, 1, 4, 2}, box), 2);
    EXPECT_FLOAT_EQ(RectF_GetOverhang({50, 50, 0, 2}, box), 0);
}

TEST(RectHelpers, UnionWithEmptyRects) {
    // The plain union takes an empty rectangle's corner in, unlike QRectF::united.
    ExpectRect(RectF_Union({0, 0, 0, 0}, {10, 10, 2, 2}), 0, 0, 12, 12);
    ExpectRect(RectF_Union({1, 5, 2, 2}, {4, 0, 1, 1}), 1, 0, 4, 7);

    const QRectF b(10, 10, 4, 2);
    struct Case {
        QRectF a, b;
        bool keepH, keepV;
        QRectF result;
    };
    // A kept axis holds on to A's extent. If A is empty it has none, so that axis becomes a 0.01
    // wide strip at B's centre: B spans x 10 to 14, hence x = 12. The other axis takes B's extent
    // as it is.
    const Case cases[] = {
        {{}, b, true, false, {12, 10, 0.01, 2}},
        {{}, b, false, true, {10, 11, 4, 0.01}},
        {{}, b, false, false, b},
        {{0, 0, 1, 1}, {5, 5, 0, 3}, false, false, {0, 0, 1, 1}}, // empty B adds nothing
        {{0, 0, 1, 1}, b, true, true, {0, 0, 1, 1}},
        {{0, 0, 1, 1}, b, false, false, {0, 0, 14, 12}},
        {{0, 0, 1, 1}, b, false, true, {0, 0, 14, 1}},
        {{0, 0, 1, 1}, b, true, false, {0, 0, 1, 12}},
    };
    for (const Case &c : cases) {
        QRectF a = c.a;
        RectF_UnionEx(a, c.b, c.keepH, c.keepV);
        ExpectRect(a, c.result.x(), c.result.y(), c.result.width(), c.result.height());
    }
}

TEST(PointArrays, BoundsCentreAndSnap) {
    QRectF r;
    PointArray_GetBounds({}, r);
    // Without points the result is an inverted rectangle, left 9999 and right -9999, hence the
    // width -19998. Callers have to test for an empty array before they use the bounds.
    ExpectRect(r, 9999, 9999, -19998, -19998);

    std::vector<QPointF> p = {{1, 2}, {5, -2}, {3, 4}};
    PointArray_GetBounds(p, r);
    ExpectRect(r, 1, -2, 4, 6);
    // The centre is that of the bounds, (3, 1), and not the mean of the points. It is subtracted
    // from each point.
    PointArray_CenterAtOrigin(p);
    EXPECT_EQ(p, (std::vector<QPointF>{{-2, 1}, {2, -3}, {0, 3}}));
    // After the reversal the points are (0, 3), (2, -3), (-2, 1); scaling gives (0, -3), (4, 3),
    // (-4, -1); the offset then adds 1 to both coordinates. Scaling after the offset would give
    // other values.
    PointArray_Reverse(p);
    PointArray_Scale(p, 2, -1);
    PointArray_Offset(p, {1, 1});
    EXPECT_EQ(p, (std::vector<QPointF>{{1, -2}, {5, 4}, {-3, 0}}));

    std::vector<QPointF> s = {{1.2, 1.3}, {-0.74, 2.9}};
    // Each coordinate goes to the nearest multiple of the step: -0.74 / 0.5 = -1.48 rounds to -1,
    // giving -0.5.
    PointArray_Snap(s, 0.5f);
    EXPECT_EQ(s, (std::vector<QPointF>{{1.0, 1.5}, {-0.5, 3.0}}));
}
