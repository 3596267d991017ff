// Arcs: heights and thicknesses of the four shapes, end points and apex of whole arcs and of pieces cut at a
// line end, tuplet numbers in their gap, the decorations, attached arcs and the arc element of texts.
// The main digit is 2.4 x 3 mm.

#include "SymbolTestSupport.h"

#include "MyUtils.GDIPlus.Path.h"
#include "Vek4.Symbol.Arc.h"
#include "Vek4.Symbol.LinePath.h"

#include <cmath>

namespace {

using Arc = TVek4SymbolArc;

class ArcTest : public SymbolTest {};

const QPointF &First(const TKtPath &P) {
    return P.Points().front();
}
const QPointF &Last(const TKtPath &P) {
    return P.Points().back();
}
void ExpectPointNear(QPointF A, QPointF E, double Tol, const std::string &What = "") {
    EXPECT_NEAR(A.x(), E.x(), Tol) << What;
    EXPECT_NEAR(A.y(), E.y(), Tol) << What;
}

TEST_F(ArcTest, HeightAndThicknessByShape) {
    struct Case {
        TVek4SymbolArcShape Shape;
        double Height, Thickness;
    };
    const double L = 20;
    for (const Case &c : {Case{assEllipseFill, 0.28 * std::sqrt(L * H), 0.1 * H},
                          Case{assEllipseStroke, 0.28 * std::sqrt(L * H), 0.07 * H},
                          Case{assFlatFill, 0.32 * H * std::pow(L, 0.125), 0.07 * H},
                          Case{assFlatStroke, 0.32 * H * std::pow(L, 0.125), 0.07 * H}}) {
        TrecVek4ArcABCInfo info;
        std::unique_ptr<Arc> a = Arc::Create_Full(float(L), info, c.Shape);
        EXPECT_NEAR(a->SymbolRec.FArcHeight, c.Height, 1e-5) << int(c.Shape);
        EXPECT_NEAR(a->SymbolRec.FArcThickness, c.Thickness, 1e-6) << int(c.Shape);
        a->Update(true);
        const double top = c.Height + c.Thickness / 2;
        ExpectRectNear(a->Bounds(), QRectF(0, -top, L, top), 1e-5);
        // The ink reaches the apex band and both ends.
        const QRectF ink = a->BlackBox();
        EXPECT_NEAR(ink.left(), 0, 0.05);
        EXPECT_NEAR(ink.right(), L, 0.05);
    }
}

TEST_F(ArcTest, ShortWholeArcIsTreatedAsTwoMillimetres) {
    std::unique_ptr<Arc> a = Arc::Create_Full(1, TrecVek4ArcABCInfo(), assEllipseFill);
    a->Update(true);
    EXPECT_FLOAT_EQ(a->SymbolRec.ArcLength_Full, 2);
    EXPECT_NEAR(a->Bounds().width(), 2, 1e-6);
}

// The hair lines are where an angle convention mistake of the path layer would show.
TEST_F(ArcTest, HairLinesRunExactlyFromEndToEndThroughTheApex) {
    const QPointF S(3, 5);
    for (float L : {4.0f, 20.0f, 80.0f}) {
        const float Ht = 2.5f;
        TKtPathPtr e = Arc::CreatePath_Arc_Ellispe_Hair_Full(S, L, Ht, 0.4f);
        ExpectPointNear(First(*e), S, 1e-4, "ellipse start");
        ExpectPointNear(Last(*e), S + QPointF(L, 0), 1e-4, "ellipse end");
        EXPECT_NEAR(e->ToQPainterPath().boundingRect().top(), S.y() - Ht, 1e-3);
    }
    // A flat arc long enough for two corners has a straight top of L - 3.46 H.
    const float L = 30, Hf = 2;
    TKtPathPtr f = Arc::CreatePath_Arc_Flat_Hair_Full(S, L, Hf, 60);
    ExpectPointNear(First(*f), S, 1e-4, "flat start");
    ExpectPointNear(Last(*f), S + QPointF(L, 0), 1e-4, "flat end");
    const QPainterPath qp = f->ToQPainterPath();
    EXPECT_NEAR(qp.boundingRect().top(), S.y() - Hf, 1e-4);
    const double D = Hf / (1 - 0.5) * std::sin(M_PI / 3);
    EXPECT_NEAR(D, 3.4641, 1e-3);
    int topPoints = 0;
    for (const QPointF &p : f->Points())
        if (std::abs(p.y() - (S.y() - Hf)) < 1e-4) ++topPoints;
    EXPECT_GE(topPoints, 2);
    // Too short for two corners: one circular arc, starting a little inside and above its end points.
    TKtPathPtr s = Arc::CreatePath_Arc_Flat_Hair_Full(QPointF(0, 0), 4, 1.52f, 60);
    EXPECT_NEAR(First(*s).x(), 0.35, 0.05);
    EXPECT_NEAR(First(*s).y(), -0.7, 0.1);
    EXPECT_NEAR(Last(*s).x(), 4 - 0.35, 0.05);
    EXPECT_NEAR(s->ToQPainterPath().boundingRect().top(), -1.52, 1e-3);
}

TEST_F(ArcTest, FilledEllipseArcIsACrescentThickestAtTheApex) {
    const float L = 20, Ht = 2.5f, T = 0.4f;
    TKtPathPtr p = Arc::CreatePath_Arc_Ellispe_Full_NoTuplet(false, QPointF(0, 0), L, Ht, T, 0.4f);
    const QPainterPath qp = p->ToQPainterPath();
    // Upper edge from T/4 above the start with height H + T/4, lower edge from T/4 below with H - T/4.
    ExpectRectNear(qp.boundingRect(), QRectF(0, -(Ht + T / 2), L, Ht + 3 * T / 4), 1e-3);
    EXPECT_TRUE(qp.contains(QPointF(L / 2, -Ht + 0.45 * T)));
    EXPECT_FALSE(qp.contains(QPointF(L / 2, -Ht + 0.55 * T)));
    EXPECT_TRUE(qp.contains(QPointF(0.001, 0.2 * T)));
    EXPECT_FALSE(qp.contains(QPointF(0.001, 0.3 * T)));
}

TEST_F(ArcTest, PiecesAreFlatWithoutNumberOrDecoration) {
    TrecVek4SymbolArc r;
    r.SetToDefault();
    r.Style.Initialize(assEllipseFill, lscsLeft);
    r.ABCInfo.TupletNumber = 3;
    r.ABCInfo.ArrowStyle = aasArrowAndDot;
    r.ArcLength_LeftOrRight = 7;
    r.Check();
    EXPECT_EQ(r.Style.Shape, assFlatFill);
    EXPECT_EQ(r.ABCInfo.TupletNumber, 0);
    EXPECT_EQ(r.ABCInfo.ArrowStyle, aasNone);
    EXPECT_FLOAT_EQ(r.ArcLength_Full, 14);
    r.Style.Shape = assEllipseStroke;
    r.Check();
    EXPECT_EQ(r.Style.Shape, assFlatStroke);
}

TEST_F(ArcTest, LeftPieceOpensToTheRightAndRightPieceLiesLeftOfItsOrigin) {
    const float P = 12;
    for (TVek4SymbolArcShape shape : {assEllipseFill, assEllipseStroke}) {
        std::unique_ptr<Arc> left = Arc::Create_Left(40, P, 0.5f, shape);
        std::unique_ptr<Arc> right = Arc::Create_Right(40, P, 0.5f, shape);
        left->Update(true);
        right->Update(true);
        EXPECT_FLOAT_EQ(left->ExtraVertOffsetCoef(), 0.5f);
        EXPECT_TRUE(left->IsForceVertLocation());
        ASSERT_EQ(left->ElementsCount(), 1);
        const float top = left->SymbolRec.FArcHeight + left->SymbolRec.FArcThickness / 2;
        ExpectRectNear(left->Bounds(), QRectF(0, -top, P, top), 1e-5);
        ExpectRectNear(right->Bounds(), QRectF(-P, -top, P, top), 1e-5);
        // Each piece rises from its origin and ends level at the apex height at its open end.
        ExpectRectNear(left->BlackBox(), QRectF(0, -top, P, top), 0.2, "left ink");
        ExpectRectNear(right->BlackBox(), QRectF(-P, -top, P, top), 0.2, "right ink");
        // The height is that of an arc twice as long as the piece.
        float h = 0, t = 0;
        Arc::GetArcHeightAndThickness(left->SymbolRec.Style.Shape, 2 * P, TrecVek4NoteStyleIndex(), h, t);
        EXPECT_FLOAT_EQ(left->SymbolRec.FArcHeight, h);
    }
}

TEST_F(ArcTest, TupletNumberStandsInAGapAtTheApex) {
    const TGPSizeF box = Arc_TupletDigitBox(float(W));
    struct Case {
        int32_t N;
        int32_t Elements; // two half arcs and the number, or nothing
        double NumberWidth;
    };
    for (const Case &c :
         {Case{5, 3, box.width()}, Case{12, 3, 2 * box.width()}, Case{100, 0, 0}, Case{-3, 0, 0}}) {
        TrecVek4ArcABCInfo info;
        info.TupletNumber = c.N;
        std::unique_ptr<Arc> a = Arc::Create_Full(20, info, assEllipseFill);
        a->Update(true);
        ASSERT_EQ(a->ElementsCount(), c.Elements) << c.N;
        if (!c.Elements) continue;
        const QRectF number = a->ReadElement(2).GetBlackBox();
        // The digits' boxes centred on the apex; the slant leans the ink by up to half a box height's shear.
        const double shear = std::tan(11.3 * M_PI / 180) * box.height() / 2;
        EXPECT_NEAR(number.center().x(), 10, 0.15) << c.N;
        EXPECT_GE(number.left(), 10 - c.NumberWidth / 2 - shear - 1e-3) << c.N;
        EXPECT_LE(number.right(), 10 + c.NumberWidth / 2 + shear + 1e-3) << c.N;
        EXPECT_GT(number.width(), 0.6 * c.NumberWidth) << c.N;
        EXPECT_NEAR(number.center().y(), -a->SymbolRec.FArcHeight, 0.15) << c.N;
        TGPRectF nb;
        Arc::CreatePath_TupletNumber(QPointF(1, 2), c.N, box, true, nb);
        ExpectRectNear(nb, QRectF(QPointF(1, 2), QSizeF(c.NumberWidth, box.height())), 1e-6);
        // The halves stop short of the number, one mirrored onto the other.
        const QRectF l = a->ReadElement(0).GetBlackBox(), r = a->ReadElement(1).GetBlackBox();
        EXPECT_LT(l.right(), number.left());
        EXPECT_GT(r.left(), number.right() - 0.3);
        EXPECT_NEAR(l.left() + r.right(), 20, 1e-3);
        EXPECT_EQ(a->Bounds(), a->BlackBox());
    }
    // Too short for the number and its gaps: nothing at all.
    TrecVek4ArcABCInfo info;
    info.TupletNumber = 12;
    std::unique_ptr<Arc> tooShort =
        Arc::Create_Full(float(2 * box.width() + 0.59 * box.width()), info, assFlatFill);
    tooShort->Update(true);
    EXPECT_EQ(tooShort->ElementsCount(), 0);
}

TEST_F(ArcTest, StrokeTupletArcIsTwoStrokesOfTheArcThickness) {
    TrecVek4ArcABCInfo info;
    info.TupletNumber = 3;
    std::unique_ptr<Arc> a = Arc::Create_Full(20, info, assFlatStroke);
    a->Update(true);
    const TVek4SymbolPathItems items = a->GetSymbolPathes();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(items[0].IsStroke());
    EXPECT_FLOAT_EQ(items[0].PenWidth, a->SymbolRec.FArcThickness);
    EXPECT_TRUE(items[1].IsStroke());
    EXPECT_FALSE(items[2].IsStroke());
}

TEST_F(ArcTest, DecorationsOfAWholeArc) {
    const float L = 24;
    TrecVek4ArcABCInfo info;
    info.ArrowStyle = aasArrowAndDot;
    std::unique_ptr<Arc> a = Arc::Create_Full(L, info, assEllipseFill);
    a->Update(true);
    ASSERT_EQ(a->ElementsCount(), 3);
    // The notched head's tip is the arc's end point.
    const std::vector<TGPPointF> head = Arc::_CreateArrow(QPointF(0, 0), L, true);
    ASSERT_EQ(head.size(), 4u);
    ExpectPointNear(head[1], QPointF(L, 0), 1e-6);
    const double s = 1.8 * std::pow(L / W, 0.25);
    EXPECT_NEAR(std::hypot(head[0].x() - L, head[0].y()), s, 1e-4);
    EXPECT_NEAR(std::hypot(head[3].x() - L, head[3].y()), 0.6 * s, 1e-4);
    EXPECT_LT(head[3].x(), L); // the head points down and to the right into the end
    const QRectF dot = a->ReadElement(2).GetBlackBox();
    ExpectPointNear(dot.center(), QPointF(L / 2, -a->SymbolRec.FArcHeight), 1e-4, "dot");
    EXPECT_NEAR(dot.width(), 0.4 * std::pow(L / W, 0.25) * W, 1e-3);

    info.ArrowStyle = aasHorzLine;
    a = Arc::Create_Full(L, info, assFlatStroke);
    a->Update(true);
    ASSERT_EQ(a->ElementsCount(), 2);
    const QRectF line = a->ReadElement(1).GetBlackBox();
    EXPECT_NEAR(line.right(), L, 1e-5);
    EXPECT_NEAR(line.center().y(), 0, 1e-5);
    EXPECT_NEAR(line.height(), 0.06 * H, 1e-5);
}

TEST_F(ArcTest, AttachedArcDrawsAsTheVoiceArcOfItsRecord) {
    TrecVek4SymbolAttachArc rec;
    rec.Initialize(lscsFull, 15, assEllipseFill, 3, true, aasDot, true);
    TVek4SymbolAttachArc attached(rec);
    attached.Update(true);
    TrecVek4ArcABCInfo info;
    info.TupletNumber = 3;
    info.ArrowStyle = aasDot;
    std::unique_ptr<Arc> voice = Arc::Create_Full(15, info, assEllipseFill);
    voice->Update(true);
    ASSERT_EQ(attached.ElementsCount(), 4);
    for (int32_t i = 0; i < attached.ElementsCount(); ++i)
        ExpectRectNear(attached.ReadElement(i).GetBlackBox(), voice->ReadElement(i).GetBlackBox(), 1e-6);
    EXPECT_EQ(attached.GetOcupy(), (1 << atotUp) | (1 << atotDown));
    attached.SetOcupy(0);
    EXPECT_FALSE(attached.SymbolRec.bOcupy);

    // A piece record that still carries a number is drawn as a plain flat piece.
    rec.Initialize(lscsLeft, 8, assEllipseFill, 0, false, aasNone, true);
    rec.TupletNumber = 5;
    TVek4SymbolAttachArc piece(rec);
    piece.Update(true);
    ASSERT_EQ(piece.ElementsCount(), 1);
    EXPECT_NEAR(piece.Bounds().width(), 8, 0.2);
}

// Arcs made again over the same lengths take a kept outline: it must be the outline the record makes,
// and a caller's change to one it was given must not reach the next.
TEST_F(ArcTest, AnArcMadeAgainHasTheOutlineOfItsRecord) {
    struct Case {
        TVek4SymbolArcShape Shape;
        TVek4LineSymbolContinueStyle Continue;
        float Length;
    };
    const Case Cases[] = {{assEllipseFill, lscsFull, 17.25f}, {assEllipseStroke, lscsFull, 9.5f},
                          {assFlatFill, lscsFull, 31.125f},   {assFlatStroke, lscsFull, 3.75f},
                          {assEllipseFill, lscsLeft, 6.5f},   {assEllipseStroke, lscsRight, 11.0f},
                          {assFlatFill, lscsRight, 8.25f},    {assFlatStroke, lscsLeft, 13.5f}};
    for (const Case &c : Cases) {
        TrecVek4SymbolArc r;
        r.SetToDefault();
        r.Style.Initialize(c.Shape, c.Continue);
        // Not checked, so that elliptic pieces are asked for too.
        r.ArcLength_LeftOrRight = c.Continue == lscsFull ? 0 : c.Length;
        r.ArcLength_Full = c.Continue == lscsFull ? c.Length : 2 * c.Length;
        Arc::GetArcHeightAndThickness(c.Shape, r.ArcLength_Full, r.NoteStyleIndex, r.FArcHeight,
                                      r.FArcThickness);
        // The plain way: the outline from the path functions themselves.
        const bool bStroke = r.IsStroke();
        const bool bEllipse = c.Shape == assEllipseFill || c.Shape == assEllipseStroke;
        const float L = r.ArcLength_Full, P = r.ArcLength_LeftOrRight, Ht = r.FArcHeight, T = r.FArcThickness;
        const QPointF O(0, 0);
        TKtPathPtr Plain;
        if (c.Continue == lscsFull)
            Plain = bEllipse ? Arc::CreatePath_Arc_Ellispe_Full_NoTuplet(bStroke, O, L, Ht, T, 0.4f)
                             : Arc::CreatePath_Arc_Flat_Full_NoTuplet(bStroke, O, L, Ht, T, 60);
        else if (c.Continue == lscsLeft)
            Plain = bEllipse ? Arc::CreatePath_Arc_Ellispe_Left_NoTuplet(r.NoteStyleIndex, bStroke, O, L, Ht,
                                                                         T, P + 1.5f, 0.4f)
                             : Arc::CreatePath_Arc_Flat_Left_NoTuplet(bStroke, O, Ht, T, P, 60);
        else
            Plain = bEllipse ? Arc::CreatePath_Arc_Ellispe_Right_NoTuplet(r.NoteStyleIndex, bStroke, O, L, Ht,
                                                                          T, P + 1.5f, 0.4f)
                             : Arc::CreatePath_Arc_Flat_Right_NoTuplet(bStroke, O, Ht, T, P, 60);
        const std::string What = std::to_string(int(c.Shape)) + "/" + std::to_string(int(c.Continue));
        for (int Round = 0; Round < 3; ++Round) {
            TVek4SymbolPathItems Items = Arc::CreatePathes_Arc_NoTuplet(&r);
            ASSERT_EQ(Items.size(), 1u) << What;
            ASSERT_TRUE(Items[0].APath) << What;
            EXPECT_EQ(Items[0].APath->Points(), Plain->Points()) << What << " round " << Round;
            EXPECT_EQ(Items[0].APath->Types(), Plain->Types()) << What << " round " << Round;
            EXPECT_EQ(Items[0].IsStroke(), bStroke) << What;
            // What the caller does with its copy stays its own.
            Items[0].APath->Translate(5, 5);
        }
    }
}

TEST_F(ArcTest, TextArcElementByStyleIndex) {
    TGPRectF b;
    EXPECT_FALSE(TextArc_CreatePath(QPointF(1, 1), 7, b, 0));
    EXPECT_TRUE(b.isNull());
    // 7: a flat filled arc with a dot at its apex; 12: a plain elliptic arc.
    TKtPathPtr p7 = TextArc_CreatePath(QPointF(1, 1), 7, b, 20);
    EXPECT_EQ(p7->FigureCount(), 2);
    TKtPathPtr p12 = TextArc_CreatePath(QPointF(1, 1), 12, b, 20);
    EXPECT_EQ(p12->FigureCount(), 1);
    TKtPathPtr plain = Arc::CreatePath_Arc_Ellispe_Full_NoTuplet(
        false, QPointF(1, 1), 20, Arc::Create_Full(20, {}, assEllipseFill)->SymbolRec.FArcHeight,
        float(0.1 * H), 0.4f);
    ExpectRectNear(Ink(p12.get()), Ink(plain.get()), 1e-4);
    EXPECT_NEAR(b.left(), 1, 1e-6);
    EXPECT_NEAR(b.bottom(), 1, 1e-6);
}

} // namespace
