// Barlines, accompaniment markers, meters, articulations, returns, key signatures, tempo marks and
// key-and-meters groups. Correct output: barlines from 1.6 digit heights above the digit bottom to 0.5 below
// it, thin lines 0.1 W, thick 0.3 W, 0.15 W apart, repeat dots 0.3 W on either side of the digit's centre
// line on the side of the repeat; markers, meters and keys centred on the digit's centre line; glyphs sized
// from the core font's ink boxes. Main digit 3 x 2.4 mm.

#include "SymbolTestSupport.h"

#include "Vek4.Symbol.AccompMarker.h"
#include "Vek4.Symbol.Articulation.h"
#include "Vek4.Symbol.Barline.h"
#include "Vek4.Symbol.KeySignature.h"
#include "Vek4.Symbol.Meter.h"
#include "Vek4.Symbol.Return.h"

namespace {

constexpr double Tol = 0.02;

TrecVek4SymbolMeter MeterRec(int32_t AFenZi, int32_t AFenMu) {
    TrecVek4SymbolMeter rec;
    TrecVek4Meter m;
    m.FenZi = AFenZi;
    m.FenMu = AFenMu;
    rec.Initialize(m, 1.0f);
    return rec;
}

TrecVek4SymbolKeySignature KeyRec(int32_t AMainKey, int32_t AAccidental, bool bWithOneIs) {
    TrecVek4KeySignature key;
    key.MainKey = AMainKey;
    key.Accidental = AAccidental;
    key.bWithOneIs = bWithOneIs;
    key.DigitWithinOneIs = 1;
    TrecVek4SymbolKeySignature rec;
    SymbolKeySignature_Initialize(rec, key, 1.0f);
    return rec;
}

} // namespace

TEST_F(SymbolTest, BarlinesOfEveryStyleHaveTheirBoxesAndPieces) {
    struct Row {
        TVek4BarlineStyle Style;
        QRectF Bounds;
        int Figures;
    };
    // thin 0.24, thick 0.72, gap 0.36, dots 0.72 at x -1.2 (mirrored for the start).
    const Row rows[] = {
        {blsNormal, QRectF(-0.12, -4.8, 0.24, 6.3), 1},
        {blsRepeatStart, QRectF(-0.36, -4.8, 2.76, 6.3), 4},
        {blsRepeatEnd, QRectF(-1.56, -4.8, 2.76, 6.3), 4},
        {blsFinal, QRectF(-0.12, -4.8, 1.32, 6.3), 2},
        {blsDouble, QRectF(-0.12, -4.8, 0.84, 6.3), 2},
        {blsDashed, QRectF(-0.12, -4.8, 0.24, 6.3), 4},
        {blsRepeatBoth, QRectF(-1.56, -4.8, 4.8, 6.3), 7},
        {blsInvisible, QRectF(-0.12, -4.8, 0.24, 6.3), 0},
    };
    for (const Row &r : rows) {
        TrecVek4SymbolBarline rec;
        rec.Initialize(r.Style);
        TVek4SymbolBarline barline(rec);
        barline.Update(false);
        const std::string what = "style " + std::to_string(r.Style);
        ExpectRectNear(barline.Bounds(), r.Bounds, 1e-5, what);
        ASSERT_EQ(barline.ElementsCount(), 1) << what;
        const TKtPath *p = static_cast<const TVek4SymbolElementFillPath &>(barline.ReadElement(0)).Path();
        EXPECT_EQ(p ? p->FigureCount() : 0, r.Figures) << what;
        if (r.Figures > 0 && r.Style != blsDashed) ExpectRectNear(barline.BlackBox(), r.Bounds, 1e-5, what);
    }

    // The repeat start is the repeat end mirrored: thick line centred on the origin, dots to the right.
    TrecVek4SymbolBarline start;
    start.Initialize(blsRepeatStart);
    TGPRectF bounds;
    const TKtPathPtr p = TVek4SymbolBarline::CreatePath_Barline(&start, bounds, false, false);
    ExpectRectNear(Ink(p.get()), bounds, 1e-5);
    const QPainterPath outline = p->ToQPainterPath();
    EXPECT_TRUE(outline.contains(QPointF(0, -1.5)));
    EXPECT_TRUE(outline.contains(QPointF(0.84 + 1.2, -2.475)));
    EXPECT_FALSE(outline.contains(QPointF(-1.2, -2.475)));

    // Four dashes from the top to the bottom of the line, 1/6 of it long, even in the handwritten face.
    DocOptions().Param_MainDigit.Face = dfFace3;
    PureNoteStyles_Update();
    TrecVek4SymbolBarline dashed;
    dashed.Initialize(blsDashed);
    const TKtPathPtr d = TVek4SymbolBarline::CreatePath_Barline(&dashed, bounds, false, true);
    ASSERT_EQ(d->FigureCount(), 4);
    EXPECT_EQ(d->GetPointCount(), 16);
    const TKtPath lastDash = d->Figure(3);
    ExpectRectNear(Ink(&lastDash), QRectF(-0.12, 1.5 - 1.05, 0.24, 1.05), 1e-5);
    // A normal line in that face is the handwritten stroke filling the line's box.
    TrecVek4SymbolBarline normal;
    const TKtPathPtr script = TVek4SymbolBarline::CreatePath_Barline(&normal, bounds, false, true);
    ExpectRectNear(Ink(script.get()), QRectF(-0.12, -4.8, 0.24, 6.3), Tol);
}

TEST_F(SymbolTest, BarlineBoxesTakenAgainFromSharedOutlinesAreThoseWorkedOutAlone) {
    // Barlines outlined earlier share their boxes with later ones of the same style, size and document
    // heights; any of those that differs must give its own box.
    const TVek4BarlineStyle styles[] = {blsNormal,     blsRepeatStart, blsRepeatEnd, blsFinal,
                                        blsDouble,     blsDashed,      blsRepeatBoth, blsInvisible};
    for (const float top : {1.6f, 2.0f}) {
        DocOptions().BarlineHeightCoef_Top = top;
        for (const TVek4NoteSubStyle sub : {nssNormal, nssSmallSize}) {
            for (int32_t pass = 0; pass < 2; ++pass) {
                for (const TVek4BarlineStyle style : styles) {
                    TrecVek4SymbolBarline rec;
                    rec.Initialize(style);
                    rec.NoteStyleIndex.SubStyle = sub;
                    TGPRectF alone;
                    TVek4SymbolBarline::CreatePath_Barline(&rec, alone, true, false);
                    TVek4SymbolBarline barline(rec);
                    barline.Update(false);
                    EXPECT_EQ(barline.Bounds(), alone) << "style " << int(style) << " top " << top << " sub "
                                                       << int(sub) << " pass " << pass;
                }
            }
        }
    }
}

TEST_F(SymbolTest, VoltaOffsetsAndClosingStylesOfBarlines) {
    TrecVek4SymbolBarline rec;
    rec.Initialize(blsRepeatBoth);
    TVek4SymbolBarline both(rec);
    EXPECT_FLOAT_EQ(both.FangZiOffsetCoefX0(), 0.25f);
    EXPECT_FLOAT_EQ(both.FangZiOffsetCoefX2(), 0.5f);
    EXPECT_TRUE(both.CanEndWithFangZi());
    both.Update(false);
    both.SetStyle(blsDashed);
    EXPECT_TRUE(both.GetNeedUpdate());
    EXPECT_FALSE(both.CanEndWithFangZi());
    EXPECT_FLOAT_EQ(both.FangZiOffsetCoefX1(), -0.2f);
}

TEST_F(SymbolTest, AccompanimentMarkersAreMirroredBracketsOnTheCentreLine) {
    TrecVek4SymbolAccompMarker rec;
    TVek4SymbolAccompMarker start(rec);
    rec.aType = sctEnd;
    TVek4SymbolAccompMarker end(rec);
    const QRectF box(-56.0 / 111 * 1.2, -1.5 - 2.1, 1.2, 4.2); // 0.5 W x 1.4 H around the glyph's middle
    for (TVek4SymbolAccompMarker *m : {&start, &end}) {
        m->Update(false);
        ExpectRectNear(m->Bounds(), box, 1e-5);
    }
    const TKtPath *a = static_cast<const TVek4SymbolElementFillPath &>(start.ReadElement(0)).Path();
    const TKtPath *b = static_cast<const TVek4SymbolElementFillPath &>(end.ReadElement(0)).Path();
    ExpectRectNear(Ink(a), box, Tol);
    const QRectF inkB = Ink(b);
    EXPECT_NEAR(inkB.left(), -box.right(), Tol);
    EXPECT_NEAR(inkB.right(), -box.left(), Tol);
    // The opening bracket bulges left at mid-height, the closing one right.
    const double bulge = box.width() / 2 - 0.1;
    EXPECT_TRUE(a->ToQPainterPath().contains(QPointF(-bulge, -1.5)));
    EXPECT_FALSE(a->ToQPainterPath().contains(QPointF(bulge, -1.5)));
    EXPECT_TRUE(b->ToQPainterPath().contains(QPointF(bulge, -1.5)));
}

TEST_F(SymbolTest, MetersStackNumeratorBarAndDenominatorOnTheCentreLine) {
    struct Row {
        int32_t FenZi, FenMu;
        QRectF Bounds; // numerals 2.4 x 2.1, 0.6 off the bar; the bar 1.5 W, or 2 W under two digits
    };
    for (const Row &r : {Row{2, 4, QRectF(0, -4.2, 3.6, 5.4)}, Row{12, 8, QRectF(0, -4.2, 4.8, 5.4)},
                         Row{3, 16, QRectF(0, -4.2, 3.6, 5.4)}, Row{0, 4, QRectF(0, -3.75, 3.6, 4.5)}}) {
        const TrecVek4SymbolMeter rec = MeterRec(r.FenZi, r.FenMu);
        TGPRectF bounds;
        float centerY = 123;
        const TKtPathPtr p = TVek4SymbolMeter::CreatePath_Meter(&rec, bounds, centerY, false);
        const std::string what = std::to_string(r.FenZi) + "/" + std::to_string(r.FenMu);
        ExpectRectNear(bounds, r.Bounds, 1e-5, what);
        EXPECT_FLOAT_EQ(centerY, -1.5f) << what;
        ASSERT_TRUE(p) << what;
        EXPECT_NEAR(Ink(p.get()).top(), r.Bounds.top(), Tol) << what;
    }
    // The bar of 3/16 follows the one-digit numerator; the two-digit denominator is wider than the box.
    const TrecVek4SymbolMeter quirk = MeterRec(3, 16);
    TGPRectF bounds;
    float centerY = 0;
    const TKtPathPtr p = TVek4SymbolMeter::CreatePath_Meter(&quirk, bounds, centerY, false);
    EXPECT_LT(Ink(p.get()).left(), bounds.left() - 0.2);
    EXPECT_TRUE(p->ToQPainterPath().contains(QPointF(1.8, -1.5)));

    // Out of range: no outline, no box, the centre left alone.
    const TrecVek4SymbolMeter big = MeterRec(100, 4);
    centerY = 123;
    EXPECT_FALSE(TVek4SymbolMeter::CreatePath_Meter(&big, bounds, centerY, false));
    EXPECT_TRUE(RectF_IsEmptyArea(bounds));
    EXPECT_FLOAT_EQ(centerY, 123);

    TVek4SymbolMeter symbol(MeterRec(6, 8));
    symbol.Update(false);
    EXPECT_EQ(symbol.ElementsCount(), 1);
    ExpectRectNear(symbol.BlackBox(), QRectF(0, -4.2, 3.6, 5.4), Tol);
}

TEST_F(SymbolTest, ArticulationsAndReturnsAreGlyphsSizedByTheDigit) {
    // Staccato: ink 226 x 318 units at 2.4 / 400 mm per unit, standing on its reference point.
    TVek4SymbolArticulation dot(mfsaDunYin, 1.0f);
    dot.Update(false);
    ExpectRectNear(dot.Bounds(), QRectF(-0.678, -1.908, 1.356, 1.908), Tol);
    TVek4SymbolArticulation trill(mfsaChanYin, 2.0f);
    trill.Update(false);
    EXPECT_NEAR(trill.Bounds().width(), 500 * 0.012, Tol);

    TVek4SymbolReturn plain{TrecVek4SymbolReturn()};
    plain.Update(false);
    ExpectRectNear(plain.Bounds(), QRectF(50 * 3.12 / 266, (50 - 286) * 3.9 / 286, 3.12, 3.9), 1e-4);
    ExpectRectNear(plain.BlackBox(), plain.Bounds(), Tol);
    TrecVek4SymbolReturn rec;
    rec.PrivateOptions.bNewSection = true;
    TVek4SymbolReturn section(rec);
    section.Update(false);
    EXPECT_NEAR(section.Bounds().width(), 1.5 * 3.12, 1e-4);
    EXPECT_NEAR(section.Bounds().height(), 1.5 * 3.9, 1e-4);
}

TEST_F(SymbolTest, KeySignaturesDrawPrefixAccidentalAndLetterInOrder) {
    // At 3 / 500 mm per unit: "1=" 6.6 wide, the flat 1.2, a gap of 0.1 W, the letter 3 x 3, the letter
    // centred on the digit's centre line.
    const TrecVek4SymbolKeySignature flatB = KeyRec(6, -1, true);
    TGPRectF bounds;
    float centerY = 0;
    TKtPathPtr p;
    SymbolKeySignature_CreatePath(&flatB, bounds, centerY, false, p);
    ExpectRectNear(bounds, QRectF(0, -3 - 1.776, 11.04, 4.776), 1e-4);
    EXPECT_FLOAT_EQ(centerY, -1.5f);
    ASSERT_TRUE(p);
    const int32_t n = p->FigureCount();
    ASSERT_GE(n, 3);
    const TKtPath first = p->Figure(0), last = p->Figure(n - 1);
    EXPECT_LE(Ink(&first).right(), 6.6 + Tol) << "the prefix first";
    EXPECT_GE(Ink(&last).left(), 8.04 - Tol) << "the letter last";
    EXPECT_NEAR(Ink(p.get()).bottom(), 0, Tol);

    // Without an accidental the gap of 0.1 W stays.
    const TrecVek4SymbolKeySignature c = KeyRec(0, 0, false);
    SymbolKeySignature_CreatePath(&c, bounds, centerY, false, p);
    ExpectRectNear(bounds, QRectF(0.24, -3, 3, 3), 1e-4);
    ExpectRectNear(Ink(p.get()), bounds, Tol);

    const TrecVek4SymbolKeySignature bad = KeyRec(7, 0, true);
    centerY = 9;
    SymbolKeySignature_CreatePath(&bad, bounds, centerY, false, p);
    EXPECT_FALSE(p);
    EXPECT_FLOAT_EQ(centerY, 9);
}

TEST_F(SymbolTest, TempoMarksAndKeyAndMetersGroupsAreCentredOnTheirAnchor) {
    TGPRectF bounds;
    float centerY = 0;
    TKtPathPtr p;
    // The note value with "=" is 6.6 wide, each digit 2.4; the mark 3 high around the anchor.
    SymbolTempoMark_CreatePath(96, tit4th, TGPPointF(100, 50), bounds, centerY, false, p);
    ExpectRectNear(bounds, QRectF(100, 48.5, 11.4, 3), 1e-4);
    EXPECT_FLOAT_EQ(centerY, 50);
    ASSERT_TRUE(p);
    EXPECT_GT(Ink(p.get()).right(), 100 + 6.6 + 2.4);
    SymbolTempoMark_CreatePath(120, tit8th, TGPPointF(0, 0), bounds, centerY, false, p);
    EXPECT_NEAR(bounds.width(), 1200 * 0.006 + 3 * 2.4, 1e-4);
    for (int32_t t : {9, 501}) {
        SymbolTempoMark_CreatePath(t, tit4th, TGPPointF(0, 0), bounds, centerY, false, p);
        EXPECT_FALSE(p) << t;
        EXPECT_TRUE(RectF_IsEmptyArea(bounds)) << t;
    }
    ApplicationOptions().General.ScaleForTempo = 2;
    SymbolTempoMark_CreatePath(96, tit4th, TGPPointF(100, 50), bounds, centerY, true, p);
    ExpectRectNear(bounds, QRectF(100, 47, 22.8, 6), 1e-4);

    // Key 1=C (9.84 wide), one main digit width, then 2/4; the meter's bar on the anchor's line.
    TrecVek4KeyAndMeters km;
    km.Key.SetToDefault();
    km.Key.bWithOneIs = true;
    TrecVek4Meter m;
    m.FenZi = 2;
    m.FenMu = 4;
    km.Meters.push_back(m);
    KeyAndMeters_CreatePath(km, TGPPointF(10, 20), bounds, p, false);
    ExpectRectNear(bounds, QRectF(10, 17.3, 15.84, 5.4), 1e-4);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->ToQPainterPath().contains(QPointF(10 + 12.24 + 1.8, 20)));
}
