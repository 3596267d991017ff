// Attached texts: what they stand for, and how they are drawn. Correct output: a text is centred
// horizontally on its anchor with its middle line through it, then transformed; unfilled boxes and
// unfilled lines-and-curves figures are lines 0.1 main digit widths wide (0.24 mm), dashed 1.2/0.9 when
// asked, with a lines-and-curves arrowhead filled; everything else is one filled outline. A tempo is the
// first or the second element; "O:n" an extra transposition of -24..24; "V:n" General MIDI program n - 1
// for n of 1..128. Main digit 3 x 2.4 mm; text roles DejaVu Sans 4 mm.

#include "SymbolTestSupport.h"
#include "TextTestSupport.h"

#include "Vek4.Symbol.AttachText.h"
#include "Vek4.Symbol.Text.h"

namespace {

constexpr double Tol = 0.01;

TrecVek4SymbolAttachText Rec(const QString &AText_ABC) {
    TrecVek4SymbolAttachText r;
    r.SetABCText(AText_ABC);
    return r;
}

} // namespace

using AttachTextTest = TextSymbolTest;

TEST_F(AttachTextTest, WhatATextStandsFor) {
    struct Row {
        const char *Text;
        int Tempo;     // 0: no tempo
        int Program;   // -1: no instrument change
        int Transpose; // 999: none
        int Key;       // -1: no key change, else the main key (C 0, D 1, ...)
    };
    const Row rows[] = {
        {"{J=96}", 96, -1, 999, -1},
        {"Allegro{J=96}", 96, -1, 999, -1},
        {"Allegro\\s{J=96}", 0, -1, 999, -1}, // the second element is a blank
        {"{J_=60}", 30, -1, 999, -1},         // eighths: quarter notes per minute
        {"O:-12", 0, -1, -12, -1},
        {"O:24", 0, -1, 24, -1},
        {"O:30", 0, -1, 999, -1},
        {"O:1x", 0, -1, 999, -1},
        {"V:1", 0, 0, 999, -1},
        {"V:128", 0, 127, 999, -1},
        {"V:0", 0, -1, 999, -1},
        {"V:129", 0, -1, 999, -1},
        {"x V:5", 0, -1, 999, -1},
        {"{1=D}", 0, -1, 999, 1},
        {"{1=D,3/4}\\s{J=72}", 0, -1, 999, 1}, // the tempo is the third element
    };
    for (const Row &r : rows) {
        TVek4SymbolAttachText s(Rec(QString::fromLatin1(r.Text)));
        int32_t tempo = -5;
        TVek4TempoIsType unit = tit2th;
        EXPECT_EQ(s.IsTempo(tempo, unit), r.Tempo != 0) << r.Text;
        if (r.Tempo) {
            EXPECT_EQ(tempo, r.Tempo) << r.Text;
        }
        TrecVek5Voice voice;
        voice.SetToDefault();
        EXPECT_EQ(s.IsVoice(voice), r.Program >= 0) << r.Text;
        EXPECT_EQ(voice.GetPartVoice(0), r.Program) << r.Text;
        for (int32_t slot = 1; slot < 9; ++slot)
            EXPECT_EQ(voice.GetPartVoice(slot), -1) << r.Text;
        int32_t transpose = 0;
        EXPECT_EQ(s.IsExtraTranspose(transpose), r.Transpose != 999) << r.Text;
        EXPECT_EQ(transpose, r.Transpose) << r.Text;
        TrecVek4KeySignature key;
        EXPECT_EQ(s.IsKeyChange(key), r.Key >= 0) << r.Text;
        if (r.Key >= 0) {
            EXPECT_EQ(key.MainKey, r.Key) << r.Text;
        }
    }
    // Key and meters: the key, and the meters of the first group that has valid ones.
    TVek4SymbolAttachText s(Rec("{1=D}{3/4}"));
    TrecVek4KeyAndMeters km;
    ASSERT_TRUE(s.IsKeyAndMeters(km));
    EXPECT_EQ(km.Key.MainKey, 1);
    ASSERT_EQ(km.Meters.size(), 1u);
    EXPECT_EQ(km.Meters.front().FenZi, 3);
    EXPECT_FALSE(TVek4SymbolAttachText(Rec("Allegro")).IsKeyAndMeters(km));
}

TEST_F(AttachTextTest, StrokeRule) {
    struct Row {
        const char *Text;
        std::vector<TVek4SymbolPathItemType> Items;
        bool Dashed;
    };
    const Row rows[] = {
        {"{rct:10.0,5.0,True,False}", {spitStroke}, true},
        {"{rct:10.0,5.0,False,False}", {spitStroke}, false},
        {"{rct:10.0,5.0,True,True}", {spitFill}, false},
        {"{els:10.0,8.0,False,False}", {spitStroke}, false},
        {"{lac:0,0,10,0,10,5,False,False,False,True,True,False}", {spitStroke, spitFill}, true},
        {"{lac:0,0,10,0,10,5,False,True,False,False,False,False}", {spitStroke}, false},
        {"{lac:0,0,10,0,10,5,False,False,True,True,False,False}", {spitFill}, false},
        {"Allegro", {spitFill}, false},
    };
    for (const Row &r : rows) {
        TVek4SymbolPathItems items;
        SymbolRec_GetPathes(Rec(QString::fromLatin1(r.Text)), items);
        ASSERT_EQ(items.size(), r.Items.size()) << r.Text;
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].AType, r.Items[i]) << r.Text << " item " << i;
            ASSERT_TRUE(items[i].APath && !items[i].APath->IsEmpty()) << r.Text << " item " << i;
        }
        if (items.front().IsStroke()) {
            EXPECT_NEAR(items.front().PenWidth, 0.1 * W, 1e-6) << r.Text;
            EXPECT_EQ(items.front().IsDashed(), r.Dashed) << r.Text;
        }
    }
    // The stroked figure is the open line, the filled one the head at its end.
    TVek4SymbolPathItems items;
    SymbolRec_GetPathes(Rec("{lac:0,0,10,0,10,5,False,False,False,True,False,False}"), items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].APath->GetPointCount(), 3);
    EXPECT_EQ(items[1].APath->GetPointCount(), 3);
}

TEST_F(AttachTextTest, CentredOnItsAnchorAndTransformed) {
    TGPRectF text;
    TVek4SymbolText::CreatePath_Text_FromABCText("Allegro", TGPPointF(0, 0), fuAttachText1, text, true);
    ASSERT_GT(text.width(), 1);
    TrecVek4SymbolAttachText rec = Rec("Allegro");
    ExpectRectNear(SymbolRec_GetBounds(rec), text.translated(-text.width() / 2, 0), Tol, "centred");
    rec.Transform.Initialize(2, 1, false, false, rtNone, 0);
    ExpectRectNear(SymbolRec_GetBounds(rec),
                   QRectF(-text.width(), text.top(), 2 * text.width(), text.height()), Tol, "scaled");

    TVek4SymbolAttachText s(rec);
    s.Update(true);
    ExpectRectNear(s.BlackBox(), s.GetSymbolPathes().front().APath->ToQPainterPath().boundingRect(), Tol,
                   "elements");
    EXPECT_FALSE(s.Hided());
    rec.bHide = true;
    TVek4SymbolAttachText hidden(rec);
    hidden.Update(true);
    EXPECT_EQ(hidden.GetHideLevel(), shlAll);

    EXPECT_TRUE(AttachText_PathIsEmpty(""));
    EXPECT_TRUE(AttachText_PathIsEmpty("{lac:1,2}"));
    EXPECT_FALSE(AttachText_PathIsEmpty("a"));
}

TEST_F(AttachTextTest, TextsTakenFromSharedOutlinesAreBuiltExactlyAsOnTheirOwn) {
    struct Row {
        const char *Text;
        float Sx;
        bool bItalic;
        TVek4RotateType Rotate;
        bool bHide;
    };
    // Texts that differ only in their transform or in what the outline does not read follow each other,
    // so that a table keyed too loosely would hand one the other's outline.
    const Row rows[] = {
        {"Allegro", 1, false, rtNone, false},
        {"Allegro", 2, false, rtNone, false},
        {"Allegro", 1, true, rtNone, false},
        {"Allegro", 1, false, rt90, true},
        {"{J=96}", 1, false, rtNone, false},
        {"{rct:10.0,5.0,True,False}", 1, false, rtNone, false},
        {"{rct:10.0,5.0,True,True}", 1, false, rtNone, false},
        {"{lac:0,0,10,0,10,5,False,False,False,True,True,False}", 1, false, rtNone, false},
        {"", 1, false, rtNone, false},
    };
    const auto Make = [](const Row &r) {
        TrecVek4SymbolAttachText rec = Rec(QString::fromLatin1(r.Text));
        rec.Transform.Initialize(r.Sx, 1, false, r.bItalic, r.Rotate, 0);
        rec.bHide = r.bHide;
        auto s = std::make_unique<TVek4SymbolAttachText>(rec);
        s->Update(true);
        return s;
    };
    const TVek4AttachTextShapesScope shapes;
    // The first pass fills the table, the second takes every text from it.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Row &r : rows) {
            std::unique_ptr<TVek4SymbolAttachText> own;
            {
                // An inner scope with a table of its own, dropped at once: the plain way for this text.
                const TVek4AttachTextShapesScope inner;
                own = Make(r);
            }
            const auto shared = Make(r);
            const TVek4SymbolPathItems a = shared->GetSymbolPathes(), b = own->GetSymbolPathes();
            ASSERT_EQ(a.size(), b.size()) << r.Text;
            for (size_t i = 0; i < a.size(); ++i) {
                EXPECT_EQ(a[i].AType, b[i].AType) << r.Text << " item " << i;
                EXPECT_EQ(a[i].PenWidth, b[i].PenWidth) << r.Text << " item " << i;
                EXPECT_EQ(a[i].bDashed, b[i].bDashed) << r.Text << " item " << i;
                ASSERT_EQ(bool(a[i].APath), bool(b[i].APath)) << r.Text << " item " << i;
                if (a[i].APath) {
                    EXPECT_EQ(a[i].APath->Points(), b[i].APath->Points()) << r.Text << " item " << i;
                }
            }
            EXPECT_EQ(shared->BlackBox(), own->BlackBox()) << r.Text;
            EXPECT_EQ(shared->Bounds(), own->Bounds()) << r.Text;
            EXPECT_EQ(shared->GetHideLevel(), own->GetHideLevel()) << r.Text;
        }
    }
    // Outside any scope the text is outlined on its own and measures the same.
    const TVek4SymbolPtr plain = std::make_unique<TVek4SymbolAttachText>(Rec("Allegro"));
    plain->Update(true);
    EXPECT_EQ(plain->Bounds(), SymbolRec_GetBounds(Rec("Allegro")));
}

TEST_F(AttachTextTest, LineQueriesTakeTheirDirectionFromTheDrawing) {
    TVek4SymbolAttachText scatter(Rec("{sct:10.0,ab;cd}"));
    float length = 0;
    QStringList lines;
    ASSERT_TRUE(scatter.IsScatterText(length, lines));
    EXPECT_NEAR(length, scatter.Bounds().width(), 1e-6);
    EXPECT_EQ(lines, QStringList({"ab", "cd"}));
    bool vert = true;
    EXPECT_TRUE(scatter.IsLineSymbol(vert));
    EXPECT_FALSE(vert);
    EXPECT_FALSE(TVek4SymbolAttachText(Rec("{rct:10.0,5.0,False,True}")).IsLineSymbol(vert));
    EXPECT_TRUE(TVek4SymbolAttachText(Rec("{rct:2.0,9.0,False,False}")).IsLineSymbol(vert));
    EXPECT_TRUE(vert);

    // A wave line written vertical but drawn wider than tall is not vertical.
    struct Row {
        const char *Text;
        bool Vert;
    };
    for (const Row &r : {Row{"{wlv:10.0,0}", true}, Row{"{wlv:0.3,0}", false}, Row{"{wlh:10.0,0}", false}}) {
        TVek4SymbolAttachText wave(Rec(QString::fromLatin1(r.Text)));
        bool v = !r.Vert;
        float len = 0;
        int32_t kind = -1;
        ASSERT_TRUE(wave.IsWaveLine(v, len, kind)) << r.Text;
        EXPECT_EQ(v, r.Vert) << r.Text;
        EXPECT_EQ(kind, 0) << r.Text;
    }
    TVek4SymbolAttachText solid(Rec("{slv:6.0}"));
    float len = 0;
    ASSERT_TRUE(solid.IsSolidLine(vert, len));
    EXPECT_TRUE(vert);
    EXPECT_EQ(len, 6.0f);
}
