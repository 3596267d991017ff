// The drawings of text elements with a shape or a small language of their own: signs inside a measure, bar
// numbers in frames, chord names, notes in circles, scattered text, lines and curves. Correct output: a
// long rest's posts stand one digit high at both ends of a measure at least 5 long, its count 1.6 digits
// high on the middle line; a bar number keeps 0.7 mm on either side and stands on the middle line; chord
// names sit on a baseline half a digit below the middle line, a framed one at 85 per cent about its start;
// figures through points keep their points' box whatever they draw, and Bézier data that does not make
// whole segments draws the whole ones only. Main digit 3 x 2.4 mm; text roles DejaVu Sans 4 mm.

#include "SymbolTestSupport.h"
#include "TextTestSupport.h"

#include "Vek4.Symbol.TextElement.h"
#include "Vek4.Symbol.TextElementDrawing.h"

#include <cmath>

namespace {

constexpr double Tol = 0.01;

// Whether the outline, filled as the symbols fill it (non-zero rule), covers P.
bool Covers(const TKtPath *APath, QPointF P) {
    if (!APath) return false;
    QPainterPath q = APath->ToQPainterPath();
    q.setFillRule(Qt::WindingFill);
    return q.contains(P);
}

QString Glyph(char16_t C) {
    return QString(QChar(C));
}

} // namespace

using TextDrawingTest = TextSymbolTest;

TEST_F(TextDrawingTest, LinesAndCurvesTextsReadByTheirValueCount) {
    struct Row {
        const char *Text;
        bool Ok;
        size_t Points;
    };
    const Row rows[] = {
        {"0,0,10,0,10,5,False,True,False,False,False", false, 0}, // 11 values
        {"0,0,10,0,10,5,False,True,False,False,False,False", true, 3},
        {"0,0,10,0,10,5,99,False,True,False,False,False,False", true, 3}, // the 7th value is left out
        {"0,0,10,0,x,5,False,True,False,False,False,False", false, 2},    // points before the fault stay
        {"0,0,10,0,10,5,False,True,False,False,False,maybe", false, 0},
        {"", false, 0},
    };
    for (const Row &r : rows) {
        TrecLinesAndCurvesData d;
        EXPECT_EQ(LinesAndCurves_FromText(QString::fromLatin1(r.Text), d), r.Ok) << r.Text;
        EXPECT_EQ(d.Points.size(), r.Points) << r.Text;
    }
    TrecLinesAndCurvesData d;
    ASSERT_TRUE(LinesAndCurves_FromText(QStringLiteral("1,2,3,4,5,6, true,FALSE,True,false,True,false"), d));
    EXPECT_EQ(d.Points[2], QPointF(5, 6));
    EXPECT_TRUE(d.bCurve && !d.bClosed && d.bFill && !d.bArrow && d.bDashed && !d.bBezier);
}

TEST_F(TextDrawingTest, BezierDataDrawsOnlyItsWholeSegments) {
    // A start point and three points per segment; what is left over is not drawn, and the arrowhead sits
    // at the end of the last whole segment.
    const std::vector<QPointF> pts = {{0, 0},   {2, 4},  {4, 4},  {6, 0}, {8, -4},
                                      {10, -4}, {12, 0}, {14, 3}, {15, 9}};
    struct Row {
        size_t Count;
        int Drawn; // points of the curve figure
        QPointF End;
    };
    const Row rows[] = {{3, 0, {}},     {4, 4, {6, 0}},  {5, 4, {6, 0}},
                        {6, 4, {6, 0}}, {7, 7, {12, 0}}, {9, 7, {12, 0}}};
    for (const Row &r : rows) {
        TrecLinesAndCurvesData d;
        d.Points.assign(pts.begin(), pts.begin() + long(r.Count));
        d.bCurve = d.bBezier = true;
        d.bArrow = true;
        TGPRectF box;
        const TKtPathPtr p = LinesAndCurves_CreatePath(d, box);
        QRectF all;
        PointArray_GetBounds(d.Points, all);
        ExpectRectNear(box, all, Tol, "box of all points");
        if (r.Drawn == 0) {
            EXPECT_EQ(p, nullptr) << r.Count;
            continue;
        }
        ASSERT_NE(p, nullptr) << r.Count;
        ASSERT_EQ(p->FigureCount(), 2) << r.Count;
        EXPECT_EQ(p->Figure(0).GetPointCount(), r.Drawn) << r.Count;
        EXPECT_EQ(p->Figure(0).GetLastPoint(), r.End) << r.Count;
        // The head's tip lies 1.25 beyond the end, along the last segment's direction (here its last
        // control point lies straight above or below the end).
        const TKtPath head = p->Figure(1);
        const QPointF tip = head.Points()[2];
        EXPECT_NEAR(std::hypot(tip.x() - r.End.x(), tip.y() - r.End.y()), 1.25, Tol) << r.Count;
    }
    // Closed Bézier data with a partial segment is closed after its last whole one.
    TrecLinesAndCurvesData d;
    d.Points.assign(pts.begin(), pts.begin() + 6);
    d.bCurve = d.bBezier = d.bClosed = true;
    TGPRectF box;
    const TKtPathPtr p = LinesAndCurves_CreatePath(d, box);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetPointCount(), 4);
    EXPECT_TRUE(p->FigureIsClosed(0));
}

TEST_F(TextDrawingTest, ArrowheadOnlyOnOpenUnfilledFigures) {
    TrecLinesAndCurvesData d;
    d.Points = {{0, 0}, {10, 0}, {10, 5}};
    d.bArrow = true;
    TGPRectF box;
    TKtPathPtr p = LinesAndCurves_CreatePath(d, box);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->FigureCount(), 2);
    // The last segment runs down: the tip is 1.25 below the last point, the base 1.2 wide 1.25 above it.
    ExpectRectNear(p->Figure(1).GetBounds(), QRectF(9.4, 3.75, 1.2, 2.5), Tol, "head");
    ExpectRectNear(box, QRectF(0, 0, 10, 5), Tol, "box");
    for (int flag = 0; flag < 2; ++flag) {
        TrecLinesAndCurvesData closed = d;
        (flag ? closed.bFill : closed.bClosed) = true;
        p = LinesAndCurves_CreatePath(closed, box);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->FigureCount(), 1) << flag;
    }
    // Placed by its text: the points' box with its left edge on x and its middle on y.
    TrecLinesAndCurvesData moved;
    p = LinesAndCurvesText_CreatePath(TGPPointF(20, 30),
                                      QStringLiteral("0,0,10,0,10,5,False,False,False,True,False,False"), box,
                                      moved, false);
    ExpectRectNear(box, QRectF(20, 27.5, 10, 5), Tol, "placed");
    EXPECT_EQ(moved.Points.front(), QPointF(20, 27.5));
}

TEST_F(TextDrawingTest, SignsInsideAMeasure) {
    const float L = 20;
    TGPRectF box;
    // A long rest never shorter than 5; without a count (empty or "0") the H alone.
    for (const char *text : {"", "0"}) {
        const TKtPathPtr p =
            InsideMeasure_CreatePath(TGPPointF(10, 50), 0, 2, QString::fromLatin1(text), fuText, box, false);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->FigureCount(), 1);
        ExpectRectNear(box, QRectF(10, 48.5, 5, 3), Tol, text);
        // The posts are 0.05 digit wide, centred on both ends.
        ExpectRectNear(p->GetBounds(), QRectF(10 - 0.075, 48.5, 5.15, 3), Tol, text);
    }
    // A count stands 1.6 digits high on the middle line over the middle of the rest.
    const TKtPathPtr p =
        InsideMeasure_CreatePath(TGPPointF(10, 50), 0, L, QStringLiteral("12"), fuText, box, false);
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(box.top(), 50 - 1.6 * H, Tol);
    EXPECT_NEAR(box.bottom(), 51.5, Tol);
    QRectF count;
    for (int32_t f = 1; f < p->FigureCount(); ++f)
        count |= p->Figure(f).GetBounds();
    EXPECT_NEAR((count.left() + count.right()) / 2, 10 + L / 2, 0.3);
    // The two measure signs span the measure and are centred on the middle line; other types draw nothing.
    for (int type : {1, 2}) {
        const TKtPathPtr s =
            InsideMeasure_CreatePath(TGPPointF(10, 50), type, L, QString(), fuText, box, false);
        ASSERT_NE(s, nullptr) << type;
        EXPECT_NEAR(box.left(), 10, Tol) << type;
        EXPECT_NEAR(box.width(), L, Tol) << type;
        EXPECT_NEAR(box.height(), (type == 1 ? 1.8 : 1.3) * H, Tol) << type;
        EXPECT_NEAR(box.center().y(), 50, Tol) << type;
    }
    EXPECT_EQ(InsideMeasure_CreatePath(TGPPointF(10, 50), 3, L, QString(), fuText, box, false), nullptr);
    EXPECT_TRUE(RectF_IsEmptyArea(box));
}

TEST_F(TextDrawingTest, BarNumberBoxesAndFrames) {
    TGPRectF box;
    // An empty box asked for by its size stands on the middle line.
    TKtPathPtr p = BarNumber_CreatePath(TGPPointF(5, 20), QStringLiteral("{6,4}"), 0, fuText, box, false);
    ExpectRectNear(box, QRectF(5, 16, 6, 4), Tol, "{6,4}");
    ASSERT_NE(p, nullptr);
    ExpectRectNear(p->GetBounds(), QRectF(4.9, 15.9, 6.2, 4.2), Tol, "frame band");
    for (const char *notABox : {"{6}", "{0,4}", "{6,x}", "6,4"})
        EXPECT_EQ(BarNumber_GetBoxSize(QString::fromLatin1(notABox)), QSizeF(0, 0)) << notABox;

    // A number keeps 0.7 mm on either side; a circle frame squares a box narrower than high.
    TGPRectF text;
    TextPath_GetCachedAtPos(fuText, QStringLiteral("5"), TGPPointF(5.7, 20), true, text, rpLeftBottom);
    BarNumber_CreatePath(TGPPointF(5, 20), QStringLiteral("5"), 0, fuText, box, true);
    ExpectRectNear(box, text.adjusted(-0.7, 0, 0.7, 0), Tol, "padded");
    ASSERT_LT(box.width(), box.height());
    BarNumber_CreatePath(TGPPointF(5, 20), QStringLiteral("5"), 5, fuText, box, true);
    EXPECT_NEAR(box.width(), box.height(), Tol);
    EXPECT_NEAR(box.center().x(), text.center().x(), Tol);

    // A filled frame has the number cut out of it.
    const TKtPathPtr filled =
        BarNumber_CreatePath(TGPPointF(5, 20), QStringLiteral("12"), 14, fuText, box, false);
    const TKtPathPtr digits =
        TextPath_GetCachedAtPos(fuText, QStringLiteral("12"), TGPPointF(5.7, 20), false, text, rpLeftBottom);
    int inInk = 0, outOfInk = 0;
    for (double x = box.left() + 0.9; x < box.right() - 0.9; x += 0.1)
        for (double y = box.top() + 1.0; y < box.bottom() - 1.0; y += 0.1) {
            const QPointF pt(x, y);
            if (Covers(digits.get(), pt)) {
                EXPECT_FALSE(Covers(filled.get(), pt)) << x << "," << y;
                ++inInk;
            } else {
                EXPECT_TRUE(Covers(filled.get(), pt)) << x << "," << y;
                ++outOfInk;
            }
        }
    EXPECT_GT(inInk, 20);
    EXPECT_GT(outOfInk, 20);
}

TEST_F(TextDrawingTest, ChordNames) {
    TVek4MusicFont *mf = MusicFont();
    const float F = mf->GetCoreFont_FontInfoPtr()->GetHeight();
    const float s = float(H) / F;
    const TGPPointF P(10, 20);
    const float b = 20 + float(H) / 2;
    TGPRectF box, ref;

    // A single code is one full-size glyph.
    TKtPathPtr p = ChordName_CreatePath(P, QStringLiteral("[o5]"), box, false);
    TKtPathPtr glyph = mf->GetTextPath_AtPos_Scale(&g, fuCore, Glyph(0xF711), TGPPointF(10, b),
                                                   rpLeftBaseline, s, s, ref, false);
    ASSERT_NE(p, nullptr);
    ExpectRectNear(box, ref, Tol, "[o5]");
    EXPECT_EQ(p->Points(), glyph->Points());
    EXPECT_EQ(ChordName_SingleCodeGlyph(QStringLiteral("C")), 0xF718);
    EXPECT_EQ(ChordName_SingleCodeGlyph(QStringLiteral("O1")), 0xF70D);
    EXPECT_EQ(ChordName_SingleCodeGlyph(QStringLiteral("R7")), 0xF723);
    EXPECT_EQ(ChordName_SingleCodeGlyph(QStringLiteral("r1")), 0xF724);
    EXPECT_EQ(ChordName_SingleCodeGlyph(QStringLiteral("o8")), 0);
    EXPECT_EQ(ChordName_SingleCodeGlyph(QStringLiteral("H")), 0);

    // Plain text comes from the chord-name glyph run; '[frame]' asks for neither frame nor scale.
    p = ChordName_CreatePath(P, QStringLiteral("C"), box, false);
    mf->CoreFont_GetTextPath_AtPos_Scale_String(&g, QStringLiteral("C"), TGPPointF(10, b), rpLeftBaseline, s,
                                                s, ref, 0xF780, true);
    ExpectRectNear(box, ref, Tol, "C");
    TGPRectF plain = box;
    ChordName_CreatePath(P, QStringLiteral("[frame]C"), box, false);
    ExpectRectNear(box, plain, Tol, "[frame]C");

    // A frame: the digit-high band over the name grown by 0.7, all at 85 per cent about the start.
    p = ChordName_CreatePath(P, QStringLiteral("[FRAME1]C"), box, false);
    const QRectF R = QRectF(plain.left(), b - H, plain.width(), H).adjusted(-0.7, -0.7, 0.7, 0.7);
    const QRectF expected((R.left() - 10) * 0.85 + 10, (R.top() - 20) * 0.85 + 20, R.width() * 0.85,
                          R.height() * 0.85);
    ExpectRectNear(box, expected, Tol, "[frame1]C");
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->GetBounds().left(), expected.left() - 0.085, Tol);

    // Stacked indices: the narrower one moves right by 0.4 Wn sqrt(Ww / Wn - 1); the box does not follow.
    TKtPathPtr stacked = ChordName_CreatePath(P, QStringLiteral("C[-5,m7]"), box, false);
    TGPRectF ra, rb;
    const float xa = float(plain.right());
    TKtPathPtr a =
        mf->CoreFont_GetTextPath_AtPos_Scale_String(&g, QStringLiteral("-5"), TGPPointF(xa, b - 0.55f * H),
                                                    rpLeftBaseline, 0.7f * s, 0.7f * s, ra, 0xF780, false);
    TKtPathPtr bb =
        mf->CoreFont_GetTextPath_AtPos_Scale_String(&g, QStringLiteral("m7"), TGPPointF(xa, b + 0.25f * H),
                                                    rpLeftBaseline, 0.7f * s, 0.7f * s, rb, 0xF780, false);
    ASSERT_TRUE(stacked && a && bb);
    EXPECT_NEAR(box.right(), std::max(ra.right(), rb.right()), Tol);
    const double wn = std::min(ra.width(), rb.width()), ww = std::max(ra.width(), rb.width());
    ASSERT_GT(ww, wn);
    const double shift = 0.4 * wn * std::sqrt(ww / wn - 1);
    const TKtPath &narrow = ra.width() < rb.width() ? *a : *bb;
    // The narrower index is the second or third figure group of the outline: find its first point moved.
    const QPointF first = narrow.Points().front() + QPointF(shift, 0);
    bool found = false;
    for (const QPointF &pt : stacked->Points())
        found = found || (std::abs(pt.x() - first.x()) < 1e-4 && std::abs(pt.y() - first.y()) < 1e-4);
    EXPECT_TRUE(found);

    // '[[o1]7]' is the upper index "!7"; an unclosed '[' is plain text to the end.
    ChordName_CreatePath(P, QStringLiteral("[[o1]7]"), box, false);
    mf->CoreFont_GetTextPath_AtPos_Scale_String(&g, QStringLiteral("!7"), TGPPointF(10, b - 0.35f * H),
                                                rpLeftBaseline, 0.7f * s, 0.7f * s, ref, 0xF780, true);
    ExpectRectNear(box, ref, Tol, "[[o1]7]");
    ChordName_CreatePath(P, QStringLiteral("C[7"), box, false);
    mf->CoreFont_GetTextPath_AtPos_Scale_String(&g, QStringLiteral("C"), TGPPointF(10, b), rpLeftBaseline, s,
                                                s, ref, 0xF780, true);
    TGPRectF rest;
    mf->CoreFont_GetTextPath_AtPos_Scale_String(&g, QStringLiteral("[7"), TGPPointF(ref.right(), b),
                                                rpLeftBaseline, s, s, rest, 0xF780, true);
    ExpectRectNear(box, ref.united(rest), Tol, "C[7");
    // Empty groups draw nothing.
    EXPECT_EQ(ChordName_CreatePath(P, QStringLiteral("[][,]"), box, false), nullptr);
}

TEST_F(TextDrawingTest, NotesInCircles) {
    TGPRectF box;
    for (const char *nothing : {"5,3", "q", "", ",1"})
        EXPECT_EQ(NoteWithCircle_CreatePath(TGPPointF(0, 0), QString::fromLatin1(nothing), box), nullptr)
            << nothing;
    // Style 1: a ring of diameter sqrt(DW^2 + DH^2), 0.2 thick, everything at 80 per cent about the start,
    // the box's left edge on it and its middle on the middle line.
    const TGPPointF P(10, 20);
    const TKtPathPtr p = NoteWithCircle_CreatePath(P, QStringLiteral("5,1"), box);
    ASSERT_NE(p, nullptr);
    const double d = (std::sqrt(W * W + H * H) + 0.2) * 0.8;
    ExpectRectNear(box, QRectF(10, 20 - d / 2, d, d), Tol, "5,1");
    // The note, made one digit high, is 0.8 of it inside the ring.
    const QRectF note = p->Figure(0).GetBounds();
    EXPECT_NEAR(note.center().y(), 20, 0.05);
    for (int style : {0, 2}) {
        const TKtPathPtr q = NoteWithCircle_CreatePath(P, QStringLiteral("5,%1").arg(style), box);
        ASSERT_NE(q, nullptr) << style;
        EXPECT_NEAR(box.left(), 10, Tol) << style;
        EXPECT_NEAR(box.center().y(), 20, Tol) << style;
    }
}

TEST_F(TextDrawingTest, ScatteredTextBlocks) {
    float length = 0;
    QStringList lines;
    for (const char *bad : {"", "ab", "x,ab"})
        EXPECT_FALSE(ScatterText_FromText(QString::fromLatin1(bad), length, lines)) << bad;
    ASSERT_TRUE(ScatterText_FromText(QStringLiteral("30, ab;cde , ignored"), length, lines));
    EXPECT_EQ(length, 30);
    EXPECT_EQ(lines, QStringList({"ab", "cde"}));

    TGPRectF box;
    const TKtPathPtr p =
        ScatterText_CreatePath(TGPPointF(10, 20), QStringLiteral("30,ab;cde"), fuText, box, false);
    ASSERT_NE(p, nullptr);
    const float spacing = FontInfo_GetPtr(fuText)->LineSpacing;
    ExpectRectNear(box, QRectF(10, 20 - spacing, 30, 2 * spacing), Tol, "block");
    // Each line is spread over the whole width: its last letter ends near the right edge.
    EXPECT_NEAR(p->GetBounds().right(), 40, 0.5);
    EXPECT_GT(p->GetBounds().right(), 38);
}
