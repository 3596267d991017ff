// Often-used marks, hairpins, braces and extended signs. Correct output: a mark is its core-font glyph
// sized by the digit width (ink = design box x W / 400) through the mark's transform; a hairpin spans its
// length and opens 0.5 digit heights (0.7 with the bigger-hairpin option), stroked 0.07 digit heights; a
// square bracket is 0.8 W wide, its hook top 1.7391 mm from the barline top and its thin line running
// between the hooks; braces face the four directions inside (0, 0, width, length) or (0, 0, length,
// width); an extended sign is centred across its anchor. Main digit 3 x 2.4 mm.

#include "SymbolTestSupport.h"

#include "MyUtils.GDIPlus.Path.h"
#include "Vek4.ABC.Common.h"
#include "Vek4.Symbol.AttachBrace.h"
#include "Vek4.Symbol.AttachDynamic.h"
#include "Vek4.Symbol.AttachExtend.h"
#include "Vek4.Symbol.AttachOften.h"

namespace {

constexpr double Tol = 1e-3;
constexpr double K = W / 400; // design units to mm at the digit size

const TKtPath *FillPath(TVek4Symbol &S, int I = 0) {
    return static_cast<const TVek4SymbolElementFillPath &>(S.ReadElement(I)).Path();
}

// The figure of the path with the most points, for telling the bracket from its lines.
int LargestFigurePointCount(const TKtPath &P) {
    int best = 0;
    for (int i = 0; i < P.FigureCount(); ++i) {
        int a = 0, b = 0;
        P.FigureRange(i, a, b);
        best = std::max(best, b - a + 1);
    }
    return best;
}

} // namespace

TEST_F(SymbolTest, EveryOftenMarkDrawsItsGlyphAtTheDigitSizeThroughItsTransform) {
    for (int i = 0; i < AttachOften_Count; ++i) {
        const auto type = static_cast<TVek4AttachmentsGroupItemType_Often>(i);
        const TrecVek4CoreFontAttachmentsSymbolInfoItem *row =
            TVek4AttachmentsGroupItemArray_Often::GetItemPtr(type);
        const std::string what = AttachOften_Keywords().value(i).toStdString();
        ASSERT_NE(row->FontInfo.Unicode, 0) << what;
        EXPECT_EQ(row->ShortName, AttachOften_GlyphShortNames().value(i)) << what;

        TrecVek4SymbolAttachOften rec;
        rec.Initialize(type);
        TVek4SymbolAttachOften mark(rec);
        mark.Update(false);
        const QRectF b = mark.Bounds();
        const TrecVek4CoreFontSymbolInfoItem &glyph = row->FontInfo;
        // Marks 21 to 36 are stretched by their table scale; the glyph's box is scaled about the origin.
        const double sx = row->Transform.Sx, sy = row->Transform.Sy;
        const QRectF glyphBox((glyph.BlackBox.x() - glyph.RefPt.x()) * K,
                              (glyph.RefPt.y() - glyph.BlackBox.y()) * K, glyph.BlackBox.width() * K,
                              glyph.BlackBox.height() * K);
        ExpectRectNear(
            b, QRectF(glyphBox.x() * sx, glyphBox.y() * sy, glyphBox.width() * sx, glyphBox.height() * sy),
            Tol, what);
        ASSERT_EQ(mark.ElementsCount(), 1) << what;
        ExpectRectNear(Ink(FillPath(mark)), b, 0.05, what);
    }
    // The accompaniment parenthesis is drawn 1.3 times as wide as its glyph.
    EXPECT_FLOAT_EQ(TVek4AttachmentsGroupItemArray_Often::GetItemPtr(agitoAccompStart)->Transform.Sx, 1.3f);
}

TEST_F(SymbolTest, LineMarksReportTheirLengthAlongTheirDirection) {
    struct Row {
        TVek4AttachmentsGroupItemType_Often Type;
        bool IsLine, Vert;
    };
    for (const Row &r :
         {Row{agitoLineVert, true, true}, Row{agitoLineHorz, true, false}, Row{agitoRit, false, false}}) {
        TrecVek4SymbolAttachOften rec;
        rec.Initialize(r.Type);
        TVek4SymbolAttachOften mark(rec);
        mark.Update(false);
        bool vert = !r.Vert;
        float length = -1;
        EXPECT_EQ(mark.IsLineSymbol(vert, length), r.IsLine);
        if (r.IsLine) {
            EXPECT_EQ(vert, r.Vert);
            EXPECT_NEAR(length, r.Vert ? mark.Bounds().height() : mark.Bounds().width(), 1e-6);
        } else {
            EXPECT_EQ(length, 0);
        }
    }
}

TEST_F(SymbolTest, HairpinsSpanTheirLengthAndOpenByTheDigitHeight) {
    TrecVek4SymbolAttachDynamic rec; // 15 mm crescendo
    TVek4SymbolAttachDynamic cresc(rec);
    cresc.Update(false);
    ExpectRectNear(cresc.Bounds(), QRectF(0, -0.75, 15, 1.5), 1e-6);
    ASSERT_EQ(cresc.ElementsCount(), 1);
    const auto &stroke = static_cast<const TVek4SymbolElementStrokePath &>(cresc.ReadElement(0));
    EXPECT_NEAR(stroke.GetPenWidth(), 0.21, 1e-6);
    // One open polyline meeting at the origin.
    ASSERT_EQ(stroke.Path()->FigureCount(), 1);
    EXPECT_EQ(stroke.Path()->Points()[1], QPointF(0, 0));

    ApplicationOptions().General.bDynamicMoreBigger = true;
    EXPECT_NEAR(AttachDynamic_GetBounds(rec).height(), 2.1, 1e-6);
    ApplicationOptions().General.bDynamicMoreBigger = false;

    // A partial diminuendo is two lines that never meet.
    rec.Initialize(10, true, true, false);
    const TVek4SymbolPathItems items = AttachDynamic_GetPathes(rec);
    ASSERT_EQ(items.size(), 1u);
    const TKtPath &p = *items[0].APath;
    ASSERT_EQ(p.FigureCount(), 2);
    EXPECT_EQ(p.Points()[1], QPointF(0, -0.75));
    EXPECT_EQ(p.Points()[3], QPointF(0, 0.75));
    EXPECT_EQ(p.Points()[0], QPointF(10, -0.375));
}

TEST_F(SymbolTest, DefaultBraceIsASquareBracketWithItsThinLineBetweenTheHooks) {
    TrecVek4SymbolAttachBrace rec;
    TVek4SymbolAttachBrace brace(rec);
    brace.Update(false);
    const double width = 0.8 * W;
    ExpectRectNear(brace.Bounds(), QRectF(0, 0, width, 15), 1e-6);
    EXPECT_NEAR(TVek4SymbolAttachBrace::GetGapBetweenBarlineAndTop(true), 1.7391, 1e-6);
    EXPECT_EQ(TVek4SymbolAttachBrace::GetGapBetweenBarlineAndTop(false), 0);

    const TKtPath &p = *FillPath(brace);
    ASSERT_EQ(p.FigureCount(), 2);
    EXPECT_EQ(LargestFigurePointCount(p), 18);
    // The thin line: 0.1 main digit widths wide, centred 0.65 widths in, between the hooks.
    const TKtPath line = p.Figure(1);
    ExpectRectNear(line.GetBounds(), QRectF(0.65 * width - 0.12, 1.7391, 0.24, 15 - 3.4782), 1e-5);
    ExpectRectNear(Ink(&p), QRectF(0, 0, width, 15), 1e-3);
    EXPECT_EQ(brace.GetHideLevel(), shlNone);

    // An extra line runs above the top; the text form then carries its length with six decimals.
    rec.Initialize(15, absZhiKuoHao, abdRight, 5);
    TVek4SymbolAttachBrace extra(rec);
    extra.Update(false);
    EXPECT_NEAR(Ink(FillPath(extra)).top(), -5, 1e-6);
    EXPECT_TRUE(rec.ToABCText().endsWith(QStringLiteral("5.000000")));
}

TEST_F(SymbolTest, BracesOfEveryStyleFaceTheirDirectionInsideTheirBox) {
    const TVek4AttachBraceStyle styles[] = {absZhiKuoHao, absHuaKuoHao, absHuaKuoHao2, absHuaKuoHao3};
    const double widths[] = {0.8 * W, 0.5 * W, 0.5 * W, 0.33 * W};
    for (int s = 0; s < 4; ++s) {
        for (TVek4AttachBraceDirection d : {abdUp, abdDown, abdLeft, abdRight}) {
            TrecVek4SymbolAttachBrace rec;
            rec.Initialize(20, styles[s], d, 0);
            TVek4SymbolAttachBrace brace(rec);
            brace.Update(false);
            const std::string what = "style " + std::to_string(s) + " direction " + std::to_string(d);
            const bool across = d == abdUp || d == abdDown;
            const QRectF box = across ? QRectF(0, 0, 20, widths[s]) : QRectF(0, 0, widths[s], 20);
            ExpectRectNear(brace.Bounds(), box, 1e-5, what);
            // The thin line of the second and third curly brace lies beyond the glyph: only the glyph fills.
            if (s == 0 || s == 1) ExpectRectNear(Ink(FillPath(brace)), box, 0.02, what);
        }
    }
    // The bracket facing left is the one facing right mirrored: its hooks point left.
    TrecVek4SymbolAttachBrace rec;
    rec.Initialize(15, absZhiKuoHao, abdLeft, 0);
    float gap = 0;
    const QPainterPath left = AttachBrace_GetPathes(rec, gap)[0].APath->ToQPainterPath();
    EXPECT_TRUE(left.contains(QPointF(0.8 * W - 0.05, 1.4)));
    EXPECT_FALSE(left.contains(QPointF(0.05, 1.4)));
}

TEST_F(SymbolTest, HiddenBraceIsBuiltButHiddenAsAWhole) {
    TrecVek4SymbolAttachBrace rec;
    rec.Initialize(15, absHuaKuoHao2_Hide, abdRight, 4);
    TVek4SymbolAttachBrace brace(rec);
    brace.Update(false);
    EXPECT_EQ(brace.GetHideLevel(), shlAll);
    ASSERT_EQ(brace.ElementsCount(), 1);
    EXPECT_FALSE(Ink(FillPath(brace)).isEmpty());
    EXPECT_NEAR(brace.GetTotalLength(), 19, 1e-6);
}

TEST_F(SymbolTest, ExtendedSignIsCentredAcrossItsAnchorAndTakesItsHeightFromTheInk) {
    TrecVek4SymbolAttachExtend rec;
    rec.SetABCTextFromEscapedText(QStringLiteral("{{\\xF040}, {3.00, 1.00, \\xF0A0, 1.50, 1.50}}"));
    TVek4SymbolAttachExtend sign(rec);
    sign.Update(false);
    const QRectF b = sign.Bounds();
    ASSERT_FALSE(b.isEmpty());
    EXPECT_NEAR(b.center().x(), 0, 1e-5);
    const QRectF ink = sign.BlackBox();
    EXPECT_NEAR(b.top(), ink.top(), 1e-5);
    EXPECT_NEAR(b.bottom(), ink.bottom(), 1e-5);

    // Data that does not read draws nothing but stays a sign.
    for (const char *text : {"{}", "\\xF0A0", "{1, 2, \\xF0A0}"}) {
        rec.SetABCTextFromEscapedText(QString::fromLatin1(text));
        TVek4SymbolAttachExtend broken(rec);
        broken.Update(false);
        EXPECT_EQ(broken.ElementsCount(), 0) << text;
        EXPECT_TRUE(broken.Bounds().isEmpty()) << text;
    }
}

TEST_F(SymbolTest, ExtendedLineGlyphReportsItsLengthAlsoWhenTurnedUpright) {
    TrecVek4SymbolAttachExtend rec;
    rec.Initialize(AttachExtend_LineChar, 1, 1, 0);
    TVek4SymbolAttachExtend flat(rec);
    flat.Update(false);
    bool vert = true;
    float length = 0;
    ASSERT_TRUE(flat.IsLineSymbol(vert, length));
    EXPECT_FALSE(vert);
    EXPECT_NEAR(length, flat.Bounds().width(), 1e-6);
    EXPECT_GT(length, 0);

    rec.Transform.Rotate.Initialize(rtAny, 90);
    TVek4SymbolAttachExtend upright(rec);
    upright.Update(false);
    ASSERT_TRUE(upright.IsLineSymbol(vert, length));
    EXPECT_TRUE(vert);
    // Its length, not its thickness.
    EXPECT_NEAR(length, upright.BlackBox().height(), 1e-6);
    EXPECT_NEAR(length, flat.BlackBox().width(), 1e-4);
}

TEST_F(SymbolTest, ExtendedSignStepsItsFirstGlyphOnlyToCodePointsOfTheCoreFont) {
    struct Row {
        const char *Text;
        bool bNext;
        bool Result;
        const char *After;
    };
    const Row rows[] = {
        {"{\\xF0A0}", true, true, "{{\\xF0A1}}"},
        {"{{\\xF0A1, 2.00, 2.00}}", false, true, "{{\\xF0A0, 2.00, 2.00}}"},
        {"{\\xF0A6}", true, false, "{\\xF0A6}"},  // the font has no U+F0A7
        {"{\\xF000}", false, false, "{\\xF000}"}, // nothing below the font's range
        {"{}", true, false, "{}"},
    };
    for (const Row &r : rows) {
        TrecVek4SymbolAttachExtend rec;
        rec.SetABCTextFromEscapedText(QString::fromLatin1(r.Text));
        const bool ok = r.bNext ? AttachExtend_EditFirstChar_Next(rec) : AttachExtend_EditFirstChar_Prev(rec);
        EXPECT_EQ(ok, r.Result) << r.Text;
        EXPECT_EQ(rec.Text_ABC, QString::fromLatin1(r.After)) << r.Text;
    }
}
