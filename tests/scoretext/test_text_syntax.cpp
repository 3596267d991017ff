// The text language: how a text is cut into elements, what each braced item reads as, the written
// form of every element kind reading back as the same element, and the checks the title block makes.

#include "AbcTestText.h"
#include "Vek4.Basic.DocumentScope.h"
#include "Vek4.ABC.SymbolText.h"

#include <gtest/gtest.h>

namespace {

// "kind:text" per element, joined by " | ": a failure shows the whole reading.
QString KindName(TVek4TextElementType T) {
    // The enumerator's value indexes this table directly, so its strings must stay in the order of
    // the enum and cover each kind.
    static const char *const names[] = {
        "invalid", "ws",    "gap",   "text", "lines",   "km",  "note", "tempo", "grace", "chord",   "bny",
        "wave",    "solid", "gline", "rect", "ellipse", "arc", "ims",  "cname", "nwc",   "scatter", "lac"};
    return QString::fromLatin1(names[T]);
}

std::string Elements(const QString &Text, bool bInVoice) {
    TrecVek4ABCParseInfo_Text info;
    int32_t endPos = -1;
    if (!ABC_Text_Parse(Text, WholeRange(Text), bInVoice, endPos, info)) return "<none>";
    QStringList parts;
    for (const TrecVek4ABCParseInfo_TextElement &e : info.ElementArrayWithParseInfo) {
        const TRecVek4TextElement &el = e.Element;
        QString detail;
        // Blanks, plain text, right-aligned lines and tempos print their decoded fields, so a case
        // shows what was stored and not how it would be spelled again. The remaining kinds print
        // their written form, which also reveals values filled in on reading.
        switch (el.aType) {
        case stetWhiteSpace:
            detail = QString::number(el.WhiteSpaceCount);
            break;
        case stetNormalText:
            detail = el.NormalText;
            break;
        case stetMultiLineRightAlignText:
            // The replace works in place, so it runs on a copy and the parsed element stays as it
            // was.
            detail = QString(el.MultiLineRightAlignText).replace(u'\n', QStringLiteral("/"));
            break;
        case stetTempo:
            // The number after "@" is the beat unit's enum value: "{j_=60}" prints as "60@1".
            detail = QString::number(el.Tempo) + u'@' + QString::number(el.TempoIsType);
            break;
        default:
            detail = el.ToABCText();
        }
        parts << KindName(el.aType) + u':' + detail;
    }
    return parts.join(QStringLiteral(" | ")).toStdString();
}

} // namespace

TEST(TextSyntax, TextsCutIntoElements) {
    struct Case {
        QString text;
        bool bInVoice;
        std::string elements;
    };
    // A braced item that does not read is kept whole as plain text: "{J=9}" and "{J=501}" carry
    // numbers the tempo does not accept, and "{rct:10,5}" lacks a value. Values that may be left
    // out appear in the result, as the 1 in "{bny:7,1}" and the last False of the rectangle.
    // Neighbouring blanks merge into one element, so "\\t\\s" counts 2.
    const Case cases[] = {
        {"\"Allegro\"", true, "text:Allegro"},
        {"\"Allegro\\s{J=120}\"", true, "text:Allegro | ws:1 | tempo:120@0"},
        {"\"a\\sb\"", true, "text:a | ws:1 | text:b"},
        {"{J=9}", false, "text:{J=9}"},
        {"{J=501}", false, "text:{J=501}"},
        {"{j_=60}", false, "tempo:60@1"},
        {"{1=D,3/4}", false, "km:{1=D,3/4}"},
        {"{5}", false, "note:{5}"},
        {"{5_.}", false, "note:{5_.}"},
        {"{abc}", false, "text:{abc}"},
        {"{abc", false, "text:{abc"},
        {"{}", false, "text:{}"},
        {"{rct:10.0,5.0,True}", false, "rect:{rct:10.0,5.0,True,False}"},
        {"{rct:10,5}", false, "text:{rct:10,5}"},
        {"{glh:25,3.0}", false, "text:{glh:25,3.0}"},
        {"{glh:3,3.0}", false, "gline:{glh:3,3.0,,0,False}"},
        {"{glh:11,20,1.,7}", false, "text:{glh:11,20,1.,7}"}, // text position out of range
        {"{wlh:20.0,2}", false, "wave:{wlh:20.0,2}"},
        {"{bny:12,0}", false, "bny:{bny:12,0}"},
        {"{bny: }", false, "text:{bny: }"},
        {"{bny:7}", false, "bny:{bny:7,1}"},
        {"{GAP:2.5}", false, "gap:{GAP:2.50}"},
        {"{GAP:}", false, "text:{GAP:}"},
        {"{hyy:12,true}", false, "grace:{hyy:12,true}"},
        {"{[135]}", false, "chord:{[135],SubStyleNormal}"},
        {"{arc:10,2}", false, "arc:{arc:10.0,2}"},
        {"{arc:10}", false, "text:{arc:10}"},
        {"{ims:0,12,4}", false, "ims:{ims:0,12.0,4}"},
        {"{cnn:C[-5,m7]}", false, "cname:{cnn:C[-5,m7]}"},
        {"{x\\ny}", false, "lines:x/y"},
        {"x\\ny", false, "text:x\ny"},
        {"  x\\t\\sy", false, "ws:2 | text:x | ws:2 | text:y"},
        {"a{J.=60}b", false, "text:a | tempo:60@2 | text:b"},
    };
    // The chord's sub style starts as the document's chord sub style.
    const TVek4DocumentScope Scope;
    // The input "{[135]}" names no sub style, yet "SubStyleNormal" is expected in its written
    // form, so this must be set before the cases are read.
    DocOptions().Param_Chord.NoteSubStyle = nssNormal;
    for (const Case &c : cases)
        EXPECT_EQ(Elements(c.text, c.bInVoice), c.elements) << c.text.toStdString();
    // An empty pair of quotes is a failed parse, not a text with zero elements.
    EXPECT_EQ(Elements("\"\"", true), "<none>");
}

TEST(TextSyntax, ElementRangesAndTextRange) {
    const QString voice = "x \"a\\sb\"{C:1.5} y";
    TrecVek4ABCParseInfo_Text info;
    int32_t endPos = -1;
    // Create2 takes the first and the last position, both included: the opening quote is at 2 and
    // the brace closing "{C:1.5}" at 14, so the "x" and "y" around them stay outside.
    ASSERT_TRUE(ABC_Text_Parse(voice, TKtRange::Create2(2, 14), true, endPos, info));
    // The value keeps the characters between the quotes with the escape undecoded, while the
    // record's range also takes in the quotes and the control options.
    EXPECT_EQ(info.Value.Text_ABC, "a\\sb");
    EXPECT_EQ(RangeText(voice, info.ABCTextRange), "\"a\\sb\"{C:1.5}");
    ASSERT_EQ(info.ElementArrayWithParseInfo.size(), 3u);
    // Element ranges count from the start of the whole voice string, not from the opening quote,
    // and cover the escape as typed: two characters for one blank.
    EXPECT_EQ(RangeText(voice, info.ElementArrayWithParseInfo[1].ABCTextRange), "\\s");
    EXPECT_EQ(info.ElementArrayWithParseInfo[1].aType, pitText_WhiteSpace);
    EXPECT_EQ(RangeText(voice, info.ElementArrayWithParseInfo[2].ABCTextRange), "b");

    // A bare text covers the range up to its last element.
    const QString bare = "{J=96}Allegro";
    ASSERT_TRUE(ABC_Text_Parse(bare, WholeRange(bare), false, endPos, info));
    // The end position is that of the last character read, not one past it: 13 characters give 12.
    EXPECT_EQ(endPos, bare.size() - 1);
    EXPECT_EQ(info.ElementArrayWithParseInfo[0].aType, pitText_Tempo);
    EXPECT_EQ(RangeText(bare, info.ElementArrayWithParseInfo[0].TokenItems[0].ABCTextRange), "{J=96}");
}

TEST(TextSyntax, EveryElementKindReadsBackFromItsWrittenForm) {
    // Read, written, read again: the same element. The texts use the precision their forms keep.
    const QString texts[] = {
        "\\s\\s\\s",
        "{GAP:2.25}",
        "plain\\x002Ctext",
        "{1=bE,3/4,6/8}",
        "{2/4}",
        "{#5g_.}",
        "{J2.=40}",
        "{qyy:12}",
        "{hyy:3d4,true}",
        "{[135g],SubStyleItalicZip}",
        "{bny:{10,5},12}",
        "{wlv:15.5,3}",
        "{slh:4.0}",
        "{glv:14,20.5,D.C.\\sal\\sFine,4,True}",
        "{rct:12.0,4.5,False,True}",
        "{els:3.0,2.0,True}",
        "{arc:8.5,9}",
        "{ims:0,20.0,12}",
        "{cnn:[frame0]#Am7}",
        "{nwc:1g}",
        "{sct:30.0,a;b}",
        "{lac:0.00,0.00,10.00,5.00,True,False,False,True,False,False}",
        "{line1\\nline2}",
        "a\\nb",
    };
    for (const QString &t : texts) {
        // Elements are compared, not strings, because the spelling may change on writing:
        // "{GAP:2.5}" comes back as "{GAP:2.50}". A new text must not carry more decimals than its
        // form writes, or the second reading would differ.
        const TVek4TextElementArray first = ABC_Text_GetElementArray(t);
        // Two empty arrays would compare equal, so without this a text that reads as nothing would
        // pass the round trip.
        ASSERT_FALSE(first.empty()) << t.toStdString();
        const QString written = ABC_TextElements_ToABCText(first);
        const TVek4TextElementArray second = ABC_Text_GetElementArray(written);
        EXPECT_TRUE(first == second) << t.toStdString() << " -> " << written.toStdString();
    }
}

TEST(TextSyntax, GeneralLineTextIsEscapedAgainWhenWritten) {
    // The text is decoded on reading; written back raw, its blank, comma and brace would split the
    // voice token and the item's values.
    TRecVek4TextElement e;
    e.aType = stetGeneralLine;
    e.GeneralLine_Type = gltSolidFangZi_Left;
    e.GeneralLine_Length = 20;
    e.GeneralLine_Text = "1. a, b}";
    e.GeneralLine_TextPos = fztpMiddle;
    const QString voice = u'"' + e.ToABCText() + u'"';
    EXPECT_FALSE(voice.contains(u' '));
    TrecVek4ABCParseInfo_Text info;
    int32_t endPos = -1;
    ASSERT_TRUE(ABC_Text_Parse(voice, WholeRange(voice), true, endPos, info));
    // A single element shows that the brace inside the text did not close the item early; the
    // comparison below then shows that its comma did not shift the text position.
    ASSERT_EQ(info.ElementArrayWithParseInfo.size(), 1u);
    EXPECT_TRUE(info.ElementArrayWithParseInfo[0].Element == e) << voice.toStdString();
}

TEST(TextSyntax, TempoElementsKeepTheirBeatUnit) {
    const TVek4TextElementArray e = ABC_Text_GetElementArray("{J_=60}");
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].ToABCText(), "{J_=60}");
    // Sixty eighths a minute are thirty quarters, so the BPM is half the typed number.
    EXPECT_FLOAT_EQ(e[0].GetTempo_BPM(), 30.0f);
    int32_t tempo = 0;
    TVek4TempoIsType unit = tit4th;
    // Both outputs start with values other than the expected ones, so the checks prove they were
    // written. The tempo comes back converted to quarters while the unit still names the typed
    // eighth: 30 with tit8th does not mean thirty eighths.
    EXPECT_TRUE(e[0].IsTempo(tempo, unit));
    EXPECT_EQ(tempo, 30);
    EXPECT_EQ(unit, tit8th);
    // A fresh element: tempo 120 in quarters, wave line 10, rectangle 10 by 5, ellipse 10 by 8.
    const TRecVek4TextElement fresh;
    EXPECT_EQ(fresh.Tempo, 120);
    EXPECT_EQ(fresh.TempoIsType, tit4th);
    EXPECT_EQ(fresh.WaveLine_Length, 10.0f);
    EXPECT_EQ(fresh.Rectangle_Size, QSizeF(10, 5));
    EXPECT_EQ(fresh.Ellipse_Size, QSizeF(10, 8));
    EXPECT_FALSE(fresh.KeyAndMeters.Key.IsValid());
}

TEST(TextSyntax, WrittenFormsOfItems) {
    // The last argument is the least number of digits: 7 is padded to "07", while 123 is longer
    // than 2 and stays uncut.
    EXPECT_EQ(TextElement_GetABCText_BarNumber(7, 0, 2), "{bny:07,0}");
    EXPECT_EQ(TextElement_GetABCText_BarNumber(123, 1, 2), "{bny:123,1}");
    TrecLinesAndCurvesData d;
    d.Points = {{0, 0}, {10, 0}, {10, 5}};
    d.bClosed = true;
    // Points are written first, as x and y with two decimals, then six flags. Only bClosed was set
    // here, so the single True, in second place, is that flag.
    EXPECT_EQ(TextElement_GetABCText_LinesAndCurves(d),
              "{lac:0.00,0.00,10.00,0.00,10.00,5.00,False,True,False,False,False,False}");
    EXPECT_EQ(TextElement_GetABCText_ScatterText(30, {"a", "b"}), "{sct:30.0,a;b}");
}

TEST(TextSyntax, ChecksOfTheTitleBlockTexts) {
    struct Case {
        QString text;
        bool keyAndMeters, tempo;
    };
    // The key check wants a key or meter that reads, so "Allegro" and the unfinished "{1=}" fail
    // it, and text after a good key, as in "{1=C}a/b", fails it too. The tempo check lets ordinary
    // words pass but rejects "J=abc" and "Andante j=", where a tempo was begun without being
    // completed.
    const Case cases[] = {
        {"Allegro", false, true}, {"{1=C,2/4}", true, true}, {"{2/4}", true, true},
        {"{1=}", false, true},    {"J=abc", false, false},   {"{J=120}", false, true},
        {"{5=D}", true, true},    {"{1=C}a/b", false, true}, {"Andante j=", false, false},
    };
    for (const Case &c : cases) {
        TrecVek4ABCParseInfo_Text info;
        int32_t endPos = -1;
        ASSERT_TRUE(ABC_Text_Parse(c.text, WholeRange(c.text), false, endPos, info)) << c.text.toStdString();
        EXPECT_EQ(info.CheckForKeyAndMeters(), c.keyAndMeters) << c.text.toStdString();
        EXPECT_EQ(info.CheckForTempo(), c.tempo) << c.text.toStdString();
    }
    // A record into which nothing was parsed passes both checks, so a title text left blank is no
    // error.
    TrecVek4ABCParseInfo_Text empty;
    EXPECT_TRUE(empty.CheckForKeyAndMeters());
    EXPECT_TRUE(empty.CheckForTempo());
}

TEST(TextSyntax, LineBreaksOfDialogTextsBecomeEscapes) {
    // The carriage return and line feed after "a" must be taken as one break: six break characters
    // give five escapes. Handling them singly would put an empty line between "a" and "b".
    EXPECT_EQ(
        ABC_LineBreaksToEscapes(QStringLiteral("a\r\nb\rc\nd") + QChar(0x2028) + "e" + QChar(0x2029) + "f"),
        "a\\nb\\nc\\nd\\ne\\nf");
}
