// The text symbol and the layout of element rows. Correct output: elements stand one after another on a
// middle line half a main digit above the symbol's origin, each starting at the right edge of the box of
// the one before; a blank moves on by a quarter of the font size (1 mm for a 4 mm font) and only widens the
// box; an element that draws nothing leaves the pen where it was; the box is the union of the element
// boxes. Main digit 3 x 2.4 mm; text roles DejaVu Sans 4 mm.

#include "SymbolTestSupport.h"
#include "TextTestSupport.h"

#include "Vek4.ABC.SymbolText.h"
#include "Vek4.Symbol.KeySignature.h"
#include "Vek4.Symbol.Text.h"

namespace {

constexpr double Tol = 0.01;

QRectF TextBox(const QString &AText, double X) {
    TGPRectF r;
    TextPath_GetCachedAtPos(fuText, AText, TGPPointF(X, -H / 2), true, r, rpLeftMiddle);
    return r;
}

QRectF Layout(const QString &AText_ABC, TKtPathPtr *APath = nullptr) {
    TGPRectF r;
    TKtPathPtr p =
        TVek4SymbolText::CreatePath_Text_FromABCText(AText_ABC, TGPPointF(0, -H / 2), fuText, r, !APath);
    if (APath) *APath = std::move(p);
    return r;
}

std::unique_ptr<TVek4SymbolText> VoiceText(const QString &AQuoted) {
    TrecVek4ABCParseInfo_Text info;
    int32_t end = -1;
    if (!ABC_Text_Parse(AQuoted, TKtRange::Create(0, int32_t(AQuoted.size())), true, end, info))
        return nullptr;
    return ABC_Text_CreateSymbol(&info);
}

} // namespace

using TextLayoutTest = TextSymbolTest;

TEST_F(TextLayoutTest, BoxOfATextWithKnownElements) {
    const QRectF a = TextBox("a", 0), allegro = TextBox("Allegro", 0);
    ASSERT_GT(a.width(), 0);
    struct Row {
        const char *Text;
        QRectF Box;
    };
    const Row rows[] = {
        {"Allegro", allegro},
        // b starts a quarter of the font size after a.
        {"a\\sb", a.united(TextBox("b", a.right() + 1))},
        // A leading blank: the box runs from (0, 0), 1 wide and 0.1 high, and the text is united with it.
        {"\\sAllegro", QRectF(0, 0, 1, 0.1).united(TextBox("Allegro", 1))},
        {"{GAP:2.5}a", TextBox("a", 2.5).united(QRectF(0, 0, 2.5, 0.1))},
        // Elements that draw nothing (a figure of too few values, an empty chord name, an empty box) keep
        // the pen: b follows a directly.
        {"a{lac:1,2,3}b", a.united(TextBox("b", a.right()))},
        {"a{cnn:[]}b", a.united(TextBox("b", a.right()))},
        {"a{rct:0,5,False}b", a.united(TextBox("b", a.right()))},
    };
    for (const Row &r : rows)
        ExpectRectNear(Layout(QString::fromLatin1(r.Text)), r.Box, Tol, r.Text);

    // A key-and-meters group, a blank and a tempo mark: each part where the one before it ends.
    TGPRectF key, tempo;
    TKtPathPtr unused;
    float centerY = 0;
    TrecVek4KeyAndMeters km = TVek4SymbolText::GetElementArray_FromABCText("{1=D,3/4}").front().KeyAndMeters;
    KeyAndMeters_CreatePath(km, TGPPointF(0, -H / 2), key, unused, true);
    SymbolTempoMark_CreatePath(96, tit4th, TGPPointF(key.right() + 1, -H / 2), tempo, centerY, true, unused);
    ExpectRectNear(Layout("{1=D,3/4}\\s{J=96}"), key.united(tempo), Tol, "key, blank, tempo");

    // Drawing gives the box measuring gives.
    TKtPathPtr path;
    ExpectRectNear(Layout("{1=D,3/4}\\sAllegro{J=96}", &path), Layout("{1=D,3/4}\\sAllegro{J=96}"), 1e-6,
                   "draw = measure");
    EXPECT_NE(path, nullptr);
    // What does not read as a text draws nothing.
    EXPECT_EQ(Layout(""), QRectF(0, 0, 0, 0));
}

TEST_F(TextLayoutTest, EllipsisIsCentredOnTheMiddleLine) {
    TKtPathPtr path;
    const QRectF box = Layout("...", &path);
    ASSERT_NE(path, nullptr);
    ExpectRectNear(box, TextBox("...", 0), Tol, "box unchanged");
    EXPECT_NEAR(path->ToQPainterPath().boundingRect().center().y(), box.center().y(), Tol);
}

TEST_F(TextLayoutTest, BracketLineHooks) {
    struct Row {
        const char *Text;
        bool Left, Right;
    };
    const Row rows[] = {
        {"{glh:11,20.0,1.,0}", false, false}, // left part, text at its start
        {"{glh:11,20.0,1.,1}", true, false},  {"{glh:11,20.0,,0}", true, false}, // no text
        {"{glh:12,20.0,1.,4}", false, false}, {"{glh:12,20.0,1.,3}", false, true},
        {"{glh:13,20.0,1.,0}", true, true},   {"{glh:0,20.0,1.,0}", false, false},
    };
    for (const Row &r : rows) {
        const TVek4TextElementArray e =
            TVek4SymbolText::GetElementArray_FromABCText(QString::fromLatin1(r.Text));
        ASSERT_EQ(e.size(), 1u) << r.Text;
        bool left = true, right = true;
        TextElement_GetGeneralLineHooks(e.front(), left, right);
        EXPECT_EQ(left, r.Left) << r.Text;
        EXPECT_EQ(right, r.Right) << r.Text;
    }
}

TEST_F(TextLayoutTest, VoiceTextSymbol) {
    const auto s = VoiceText("\"Allegro\\s{J=96}\"");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->SymbolType(), sbstText);
    EXPECT_EQ(s->Text(), "Allegro\\s{J=96}");
    s->Update(true);
    ExpectRectNear(s->Bounds(), Layout("Allegro\\s{J=96}"), Tol, "bounds");
    ASSERT_EQ(s->ElementsCount(), 1);
    EXPECT_FALSE(s->GetSymbolPathes().front().IsStroke());
    EXPECT_EQ(s->GetMeterAndKeyAndTempo().Tempo, 96);
    // Its middle line follows the digit height of its own style.
    s->SetNoteStyleIndex(TrecVek4NoteStyleIndex::Create(0, nssSmallSize));
    const double h = s->SymbolRec.NoteStyleIndex.GetDigitSize().height();
    ASSERT_NE(h, H);
    EXPECT_NEAR(s->CalcBounds().center().y(), -h / 2, 0.3);
    EXPECT_EQ(VoiceText("\"\""), nullptr);
}
