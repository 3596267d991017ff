// The ".Attachments" section: which lines are attachments, the values of each kind, every kind written
// and read back as the same record, and the texts that must stay one value when written.

#include "AbcTestText.h"
#include "ScoreTextFixtures.h"
#include "Vek4.ABC.SectionAttachments.h"
#include "Vek4.Basic.DocOptions.h"

#include <gtest/gtest.h>

namespace {

// Item is overwritten on failure too, with whatever the reader left in the record, so a caller
// must look at the result before it uses Item.
bool ParseLine(const QString &Line, TrecVek4SectionItem_Attachments &Item) {
    TrecVek4SectiontItemWithParseInfo_Attachments info;
    int32_t endPos = -1;
    const bool ok = ABC_SectionAttachments_ParseItem(Line, WholeRange(Line), info, endPos);
    Item = info.Value;
    return ok;
}

// Written as a line and read again: the same header and record.
void ExpectReadsBack(const TrecVek4SectionItem_Attachments &Item) {
    const QString line = Item.ToABCText();
    TrecVek4SectionItem_Attachments back;
    // A fatal check leaves only this helper; the calling test goes on with its next record.
    ASSERT_TRUE(ParseLine(line, back)) << Str(line);
    EXPECT_TRUE(back.SameAs(Item)) << Str(line) << "\n -> " << Str(back.ToABCText());
    // The text is compared as well as the record, so a second write must give the same characters,
    // down to decimals and escapes.
    EXPECT_EQ(back.ToABCText(), line);
}

} // namespace

// A line counts only if its header and its values both read. The header needs a known name, the
// location directly after it and an offset in parentheses. The name may be in lower case, but a
// blank before the "@" or a letter after the offset spoils the line.
TEST(AttachmentsSection, WhichLinesAreAttachments) {
    struct Case {
        QString line;
        bool ok;
    };
    // Kinds differ in how many values they need and how strict they are. Text needs two and FangZi
    // three. An Arc takes "maybe" where a flag stands but refuses "x" as its seventh value, while
    // a Dynamic refuses "often" as its flag. A Branch needs a voice text that is not empty, and
    // refuses both the meter 2/10 and a fourth value of 21.
    const Case cases[] = {
        {"Text@2,1(0.00,-2.50) = Default, abc", true},
        {"Text@2,1 = Default, abc", false},
        {"Text @2,1(0.00,-2.50) = Default, abc", false},
        {"text|//(0,-2) = Default, abc", true},
        {"Text@2,1(0.00,-2.50)x = Default, abc", false},
        {"Text@2,1(0.00,-2.50) = Nobody, abc", false},
        {"Text@2,1(0.00,-2.50) = Default", false},
        {"FangZi@1,1(0.00,-2.89) = Left, 12.00, 1., True", true},
        {"FangZi@1,1(0.00,-2.89) = Left, 12.00", false},
        {"Arc@1,1(0.00,-1.60) = Full, 1, 10.00, 0.00, 3, True, x", false},
        {"Arc@1,1(0.00,-1.60) = Full, 1, 10.00, 0.00, 3, maybe, 2", true},
        {"Arc@1,1(0.00,-1.60) = Full, 1, 10.00, wide", false},
        {"Dynamic@1,1(0.50,-2.50) = 15.00, True", true},
        {"Dynamic@1,1(0.50,-2.50) = 15.00, often", false},
        {"Often@1,1(0.00,-1.70) = Force-mf, {}", true},
        {"Often@1,1(0.00,-1.70) = Forte, {}", false},
        {"Extend@1,1(0.00,-2.50) = {\\xF0A0}", true},
        {"Extend@1,1(0.00,-2.50) = \\xF0A0", false},
        {"Brace@1,1(-1.50,-0.50) = HuaKuoHao, Left, 20.0, [], -3", true},
        {"Brace@1,1(-1.50,-0.50) = HuaKuoHao, Sideways, 20.0, []", false},
        {"Branch@1,1(0.00,-2.70) = True, 2, 4, 0, {}", false},
        {"Branch@1,1(0.00,-2.70) = True, 2, 4, 0, {1 2 3}", true},
        {"Branch@1,1(0.00,-2.70) = True, 2, 10, 0, {1 2 3}", false},
        {"Branch@1,1(0.00,-2.70) = True, 2, 4, 21, {1 2 3}", false},
        {"Memo@1,1(0.00,-2.50) = Default, abc", false},
    };
    for (const Case &c : cases) {
        // A new record for each row, so a row cannot pass on values left by the one before.
        TrecVek4SectionItem_Attachments item;
        EXPECT_EQ(ParseLine(c.line, item), c.ok) << c.line.toStdString();
    }
}

TEST(AttachmentsSection, ValuesOfTheKinds) {
    TrecVek4SectionItem_Attachments item;
    ASSERT_TRUE(ParseLine("Text@2,1(0.00,-2.50) = Default, abc, {}, [U], $FF0000FF", item));
    EXPECT_EQ(item.Header.HorzLocation.AbsLocate_BarlineAndNote_BarlinePos, 1);
    EXPECT_EQ(item.Header.OffsetCoef, QPointF(0, -2.5));
    EXPECT_EQ(item.Text.FontUsage, fuDefault);
    EXPECT_FALSE(item.Text.bAutoColor); // five values: the colour is meant
    EXPECT_EQ(item.Text.Color, 0xFF0000FFu);
    // Ocupy holds one bit for each side, so "[U]" alone gives just the bit numbered atotUp.
    EXPECT_EQ(item.Text.Ocupy, 1 << atotUp);

    ASSERT_TRUE(ParseLine("FangZi@1,1(0.00,-2.89) = Left, 12.00, 1., True", item));
    // The first value carries two things: the kind and which part of the bracket is drawn. "Left"
    // names no kind, so the kind is the plain FangZi.
    EXPECT_EQ(item.FangZi.FangZiType, afztFangZi);
    EXPECT_EQ(item.FangZi.ContinueStyle, lscsLeft);
    EXPECT_EQ(item.FangZi.Text_ABC, "1.");
    EXPECT_TRUE(item.FangZi.bOcupy);
    EXPECT_TRUE(item.FangZi.bAutoAlign); // absent: aligned
    // The earliest kind word found decides: a dashed line is not a line.
    for (const auto &[word, type] : {std::pair{"DashedLine", afztDashedLine},
                                     {"WaveLine", afztWaveLine},
                                     {"Line", afztLine},
                                     {"xRepeatNoCount", afztRepeatNoCount}}) {
        // "DashedLine" is found at position 0 and the "Line" within it only at 6, so the longer
        // word wins. In "xRepeatNoCount" the word is found at 1, so it need not begin the value.
        ASSERT_TRUE(ParseLine(QStringLiteral("FangZi@1,1(0,0) = %1, 20, x").arg(word), item)) << word;
        EXPECT_EQ(item.FangZi.FangZiType, type) << word;
    }

    // The arc aligns by itself unless it is a short right piece.
    const std::tuple<const char *, bool> arcs[] = {{"Full, 1, 10.00", true},
                                                   {"Right, 1, 10.00, 8.00", false},
                                                   {"Right, 1, 10.00, 9.00", true},
                                                   {"Right, 1, 10.00, 5.00, 0, False, 0, True", true}};
    // The rows differ mainly in the fourth value. A right piece with 8.00 does not align and one
    // with 9.00 does. In the last row 5.00 would be short, but the eighth value, True, is written
    // out and wins.
    for (const auto &[values, align] : arcs) {
        ASSERT_TRUE(ParseLine(QStringLiteral("Arc@1,1(0,0) = ") + values, item)) << values;
        EXPECT_EQ(item.Arc.bAutoAlign, align) << values;
    }

    ASSERT_TRUE(ParseLine("Brace@1,1(-1.50,-0.50) = HuaKuoHao, Left, 20.0, [], -3", item));
    EXPECT_EQ(item.Brace.Style, absHuaKuoHao);
    EXPECT_EQ(item.Brace.Direction, abdLeft);
    // The line says -3; a negative extra length is raised to 0 and the line is still accepted.
    EXPECT_EQ(item.Brace.Length_ExtraLine, 0.0f);
    // A brace is a glyph of its length: both lengths are capped where read.
    ASSERT_TRUE(ParseLine(
        "Brace@1,1(-1.50,-0.50) = HuaKuoHao2, Left, 100000000000000000, [], 100000000000000000", item));
    // An oversized length does not make the line fail: both huge numbers come back as the cap.
    EXPECT_EQ(item.Brace.BracketLength, DocOption_MaxGlyphLength);
    EXPECT_EQ(item.Brace.Length_ExtraLine, DocOption_MaxGlyphLength);

    ASSERT_TRUE(ParseLine("Branch@1,1(0.00,-2.70) = True, 2, 4, 0, {1 2 3}", item));
    EXPECT_EQ(item.Branch.AttachBranchRec_GetVoiceText(), "1 2 3");
    // The second and third values, 2 and 4, form the meter of the branch.
    EXPECT_EQ(item.Branch.InitMeter, TrecVek4Meter::Create(2, 4));
    EXPECT_TRUE(item.Branch.bAutoAlign);

    // The same sign made from its defaults is written with {1.30, 1.00}, as the test of default
    // records shows. Reading 1.0 here proves that the reader does not fill in those defaults for
    // an empty group.
    ASSERT_TRUE(ParseLine("Often@1,1(0,0) = YuanKuoHao-Left, {}, [D]", item));
    EXPECT_EQ(item.Often.ItemType, agitoAccompStart);
    EXPECT_EQ(item.Often.Transform.Sx, 1.0f); // written "{}": the transform of the line, not of the table
}

// One record is reused for all kinds, and a call that sets up the next kind comes before each
// change of kind. Fields are then moved away from their defaults, since a value that the writer
// drops or the reader skips would go unnoticed if it equalled the default.
TEST(AttachmentsSection, EveryKindReadsBack) {
    TrecVek4SectionItem_Attachments item;

    item.InitializeToText("Allegro", fuAttachText2, 0.5f, -3.0f, 1.2f, 1.5f, 1 << atotDown);
    // The header is varied along with the values: this is a location at a barline, and the arc
    // further down uses a relative one, so both written forms must read back.
    item.Header.HorzLocation.InitializeToAbsLocate_Barline(2, true);
    item.Text.Transform.bItalic = true;
    item.Text.Color = 0xFF112233u;
    item.Text.bAutoColor = false;
    item.Text.bHide = true;
    ExpectReadsBack(item);
    // Only the text of the record changes here. The description of the line, with its kind, length
    // and "1.", is packed into that text and must pass through the text value unharmed.
    item.Text.SetABCTextToGeneralLine(gltSolidFangZi_Left, false, 20, "1.", fztpStart, true);
    ExpectReadsBack(item);

    item.SetToDefaultForFangZi(afztDashedLine, lscsFull, false);
    // Bracket lengths are written with two decimals, as in "30.00". 42.25 fits that form and is
    // exact as a float, so the value read can equal the one written.
    item.FangZi.Length = 42.25f;
    item.FangZi.SetText("8va");
    item.FangZi.bOcupy = true;
    ExpectReadsBack(item);
    item.SetToDefaultForFangZi(afztFangZi, lscsRight, true);
    ExpectReadsBack(item);

    item.SetToDefaultForArc(lscsLeft, false);
    item.Arc.Initialize(lscsLeft, 7.5f, assFlatStroke, 0, true, aasDot, false);
    item.Header.HorzLocation.InitializeToRelLocate_BarlineAndNote(1, 2);
    ExpectReadsBack(item);

    item.SetToDefaultForDynamic();
    item.ADynamic.Initialize(22.5f, true, true, true);
    item.ADynamic.bAutoColor = false;
    // A top byte other than FF shows that all eight hex digits of the colour are written and read.
    item.ADynamic.Color = 0x80FF0000u;
    ExpectReadsBack(item);

    for (const TVek4AttachmentsGroupItemType_Often t :
         {agitoForce_pp, agitoForce_p, agitoRepeat_Segno23, agitoRit}) {
        // Sets the record up afresh for each sign before Ocupy is changed.
        item.SetToDefaultForOften(t);
        // Two bits at once, so the bracketed list must carry more than one side.
        item.Often.Ocupy = (1 << atotLeft) | (1 << atotRight);
        ExpectReadsBack(item);
    }

    item.InitializeToExtend(0xF0A0, 0, -2.5f, 1, 1, 0);
    ExpectReadsBack(item);
    // The sign is written three times with more fields changed each time: first plain, then with
    // scale, italic and rotation, then with Ocupy and its own colour. Optional values are so
    // checked both at their defaults and when set.
    item.Extend.Transform.Initialize(1.5f, 1.5f, true, false, rt90, 0);
    ExpectReadsBack(item);
    item.Extend.Ocupy = 1 << atotUp;
    item.Extend.bAutoColor = false;
    ExpectReadsBack(item);

    item.SetToDefaultForBranch();
    // The voice text holds a brace group, parentheses and a barline of its own, and the lyrics
    // hold blanks. Each must still come back as one value.
    item.Branch.Initialize("1 2 {(3} 4) | 5_", "la la li", nssZip, 0.8f);
    item.Branch.InitMeter.Initialize(3, 8);
    item.Branch.InitBeatPos_8thCount = 2;
    item.Branch.FontUsageForLyric = fuLyricExtra1;
    item.Branch.bAutoAlign = true;
    ExpectReadsBack(item);

    item.SetToDefaultForBrace();
    item.Brace.Initialize(30, absHuaKuoHao3_Hide, abdUp, 5);
    item.Brace.Ocupy = 1 << atotLeft;
    // The length has one decimal and the extra length six. The extra length is a fifth value here,
    // while the default brace is written with only four.
    EXPECT_EQ(item.ValueToABCText(), "HuaKuoHao3_Hide, Up, 30.0, [L], 5.000000");
    ExpectReadsBack(item);
}

TEST(AttachmentsSection, TextsStayOneValue) {
    // A text typed with a comma keeps its whole text and the values after it.
    TrecVek4SectionItem_Attachments item;
    item.InitializeToText("Allegro, ma non troppo", fuAttachText1, 0, -2.5f, 1, 1, 1 << atotUp);
    item.Text.bAutoColor = false;
    item.Text.Color = 0xFF0000FFu;
    ExpectReadsBack(item);
    TrecVek4SectionItem_Attachments back;
    ASSERT_TRUE(ParseLine(item.ToABCText(), back));
    // The text is kept as elements, so it is put together again, with each white space element
    // taken as one blank.
    QString all;
    for (const TRecVek4TextElement &e : back.Text.GetElementArray())
        all += e.aType == stetWhiteSpace ? QStringLiteral(" ") : e.NormalText;
    EXPECT_EQ(all, "Allegro, ma non troppo");

    // Texts put in by other means are guarded when written: raw commas outside braced items, blanks at
    // the ends, a brace without partner, a comment mark, a line break.
    for (const QString raw :
         {"a, b", " lead and trail ", "{1=C,2/4} and, more", "{open", "a/*b*/c", "x\ny"}) {
        // Sets the text as it stands, so whatever protects the commas and braces has to happen in
        // ToABCText.
        item.Text.SetABCText(raw);
        const QString line = item.ToABCText();
        ASSERT_TRUE(ParseLine(line, back)) << Str(line);
        // The colour stands after the text. If "a, b" were read as two values, everything behind
        // it would move by one place and the colour would be wrong, which makes it a good witness
        // that the text stayed whole.
        EXPECT_EQ(back.Text.Color, 0xFF0000FFu) << Str(line);
        EXPECT_FALSE(back.Text.bAutoColor) << Str(line);
        // Both sides are unescaped because the text read back may hold escapes where the raw one
        // holds the characters themselves.
        EXPECT_EQ(ABC_UnescapeText(back.Text.Text_ABC), ABC_UnescapeText(raw)) << Str(line);
        // Inside the document the line stays one line with no comment in it.
        const TVek4ABCBuffer b(QStringLiteral(".Attachments\r") + line);
        EXPECT_EQ(b.Section_Attachments.GetCount(), 1) << Str(line);
        // Two lines: the section name and the attachment. A raw break from "x\ny" would make a
        // third.
        EXPECT_EQ(b.GetABCLinesCount(), 2) << Str(line);
    }
    // A braced item keeps its commas.
    item.Text.SetABCText("{1=C,2/4}");
    EXPECT_TRUE(item.Text.ToABCText().contains("{1=C,2/4}"));

    // The same for a bracket's text.
    item.SetToDefaultForFangZi(afztLine, lscsFull, true);
    item.FangZi.SetText("rit., a tempo");
    item.FangZi.bOcupy = true;
    ASSERT_TRUE(ParseLine(item.ToABCText(), back)) << Str(item.ToABCText());
    EXPECT_EQ(ABC_UnescapeText(back.FangZi.Text_ABC), "rit., a tempo");
    // The flag follows the text, so a text cut at its comma would leave "a tempo" in the place of
    // this flag.
    EXPECT_TRUE(back.FangZi.bOcupy);
    EXPECT_EQ(back.FangZi.FangZiType, afztLine);
    // A FangZi line with only two values is refused, so an empty text must still hold its place as
    // the third value.
    item.FangZi.SetText("");
    ExpectReadsBack(item); // a bracket line without text
}

TEST(AttachmentsSection, TemporaryVoiceTextsKeepTheirBraces) {
    TrecVek4SectionItem_Attachments item;
    item.SetToDefaultForBranch();
    // The voice text is written inside braces. It has one "}" and one "{", but the closing one
    // comes first, so a reader that counts braces would end the group after "x". They must be
    // guarded although their numbers match.
    item.Branch.AttachBranchRec_SetVoiceText("1 \"x}\" 2 \"{y\"");
    // The lyrics get a closing brace with no partner at all, so their group is put to the same
    // test.
    item.Branch.SetABCText_Lyrics("la}");
    item.Branch.bAutoColor = false;
    item.Branch.Color = 0xFF00FF00u;
    const QString line = item.ToABCText();
    TrecVek4SectionItem_Attachments back;
    ASSERT_TRUE(ParseLine(line, back)) << Str(line);
    EXPECT_EQ(ABC_UnescapeText(back.Branch.AttachBranchRec_GetVoiceText()), "1 \"x}\" 2 \"{y\"");
    EXPECT_EQ(ABC_UnescapeText(back.Branch.ABCText_Lyrics), "la}");
    EXPECT_EQ(back.Branch.Color, 0xFF00FF00u); // the values after the texts are read as written
    EXPECT_FALSE(back.Branch.bAutoColor);
}

TEST(AttachmentsSection, TemporaryVoiceMeterWithoutDenominator) {
    // Read and written as it stands, but never used as a meter.
    TrecVek4SectionItem_Attachments item;
    // A denominator of 0 is let through by the reader, though 10 is refused.
    ASSERT_TRUE(ParseLine("Branch@1,1(0.00,-2.70) = False, 3, 0, 0, {1 2 3}", item));
    EXPECT_EQ(item.Branch.InitMeter, TrecVek4Meter::Create(3, 0));
    // InitMeter keeps the 3/0 for writing, while GetInitMeter answers 4/4 in its place. Code that
    // calculates with the meter must use the getter, or it would work with a denominator of 0.
    EXPECT_EQ(item.Branch.GetInitMeter(), TrecVek4Meter::Create(4, 4));
    EXPECT_TRUE(item.Branch.ToABCText().startsWith("False, 3, 0, 0, {1 2 3}"));
    EXPECT_EQ(item.Branch.GetInitMeter().GetFullDV(), 4.0f);
}

TEST(AttachmentsSection, ExtendedSignData) {
    struct Case {
        QString text;
        bool ok;
        int count;
        char16_t single; // 0: not one character
    };
    // A sign may stand alone or in an inner group with numbers. Numbers after it are the scale;
    // numbers before it are the position and must come as a pair, so {{1, 2, \xF0A0}} reads and
    // {{1, \xF0A0}} does not. Without the inner braces the position form fails. Of two outer
    // groups side by side only one sign results.
    const Case cases[] = {
        {"{\\xF0D4}", true, 1, 0xF0D4},
        {"{{\\xF0D4, 1.5}}", true, 1, 0xF0D4},
        {"{\\xF0D4}, {\\xF0D4}", true, 1, 0xF0D4},
        {"{}", false, 0, 0},
        {"\\xF0A0", false, 0, 0},
        {"{{1, \\xF0A0}}", false, 0, 0},
        {"{{1, 2, \\xF0A0}}", true, 1, 0xF0A0},
        {"{1, 2, \\xF0A0}", false, 0, 0},
        {"{\\xF0A0, \\xF0A1}", true, 2, 0},
    };
    for (const Case &c : cases) {
        TrecVek4SymbolAttachExtend e;
        e.SetABCTextFromEscapedText(c.text);
        TrecVek4AttachExtendData data;
        EXPECT_EQ(e.GetData(data), c.ok) << Str(c.text);
        EXPECT_EQ(data.GetItemCount(), c.count) << Str(c.text);
        // Set to 0 beforehand, as 0 is also what the rows expect when the data is not a single
        // character.
        char16_t u = 0;
        EXPECT_EQ(e.IsSingleChar(u), c.single != 0) << Str(c.text);
        EXPECT_EQ(u, c.single) << Str(c.text);
    }
    TrecVek4SymbolAttachExtend e;
    e.SetABCTextFromEscapedText("{{\\xF0A0, 2, x}}");
    TrecVek4AttachExtendData data;
    ASSERT_TRUE(e.GetData(data));
    EXPECT_EQ(data.Items[0].Transform.Sx, 2.0f);
    // The "x" is no number, so the vertical scale stays at 1 and the sign is still accepted.
    EXPECT_EQ(data.Items[0].Transform.Sy, 1.0f);
    e.SetABCTextFromEscapedText("{{1, 2, \\xF0A0}}");
    ASSERT_TRUE(e.GetData(data));
    EXPECT_EQ(data.Items[0].Pos, QPointF(1, 2));
    // The scale of 1 is left out when written, and the position gets two decimals.
    EXPECT_EQ(data.ToABCText(true), "{{1.00, 2.00, \\xF0A0}}");
    e.SetABCTextFromEscapedText("{\\xF0D4}");
    EXPECT_TRUE(e.IsBrace_ZhiKuoHao());
}

// The exact texts pin down the defaults of new attachments. A changed default offset, length or
// colour shows up here even if it would still read back correctly.
TEST(AttachmentsSection, DefaultHeadersAndRecords) {
    TrecVek4FormInfo_EditAttachments form;
    form.SetToDefaultForAddOften(agitoAccompStart);
    EXPECT_EQ(form.Value.ToABCText(),
              "Often@1,1(-1.00,0.20) = YuanKuoHao-Left, {1.30, 1.00}, [], $FF000000, True");
    EXPECT_EQ(form.AttachTo, -1);
    form.SetToDefaultForAddBrace();
    EXPECT_EQ(form.Value.ToABCText(), "Brace@1,1(-1.50,-0.50) = ZhiKuoHao, Right, 15.0, []");
    form.SetToDefaultForAddDynamic();
    EXPECT_EQ(form.Value.ToABCText(),
              "Dynamic@1,1(0.50,-2.50) = 15.00, False, False, False, $FF000000, True");
    form.SetToDefaultForAddFangZi();
    EXPECT_EQ(form.Value.ToABCText(), "FangZi@1,1(0.00,-2.89) = Full, 30.00, 1., False, True");
    form.SetToDefaultForAddText();
    // A default text is plain; one braced item such as {J=96} is enough to end that.
    EXPECT_TRUE(form.IsNormalTextOnly());
    form.Value.Text.SetABCText("{J=96}");
    EXPECT_FALSE(form.IsNormalTextOnly());
    TrecVek4SectionItem_Attachments_Header h;
    h.SetToDefaultForText();
    h.HorzLocation.SetToInvalid();
    EXPECT_EQ(h.ToABCText(), "Text@1,1(0.00,-2.50)"); // the reader requires a location
}

TEST(AttachmentsSection, AttachedTextQueries) {
    TrecVek4SymbolAttachText t;
    t.SetABCText("{J=96}");
    int32_t tempo = 0;
    TVek4TempoIsType unit = tit2th;
    EXPECT_TRUE(t.IsTempo(tempo, unit));
    t.SetABCText("Allegro{J=96}");
    EXPECT_TRUE(t.IsTempo(tempo, unit));
    // Text directly before the tempo item is allowed, but here an escaped blank stands between
    // them and the text no longer counts as a tempo.
    t.SetABCText("Allegro\\s{J=96}");
    EXPECT_FALSE(t.IsTempo(tempo, unit));
    int32_t transpose = 0;
    t.SetABCText("O:-12");
    EXPECT_TRUE(t.IsExtraTranspose(transpose));
    EXPECT_EQ(transpose, -12);
    t.SetABCText("O:30");
    EXPECT_FALSE(t.IsExtraTranspose(transpose));
    // A refused value does not leave the earlier -12 in place: the result becomes 999. It must not
    // be used unless the call returned true.
    EXPECT_EQ(transpose, 999);
    TrecVek4KeySignature key;
    // The key is found although a letter and a meter item come before it.
    t.SetABCText("a{2/4}{1=D}");
    EXPECT_TRUE(t.IsKeyChange(key));
    // D lies two semitones above C, hence 2.
    EXPECT_EQ(key.ToKey12(), 2);
    QSizeF size;
    bool dashed = false, solid = false;
    t.SetABCTextToRectangle(QSizeF(10, 5), true, false);
    EXPECT_TRUE(t.IsRectangle(size, dashed, solid));
    EXPECT_EQ(size, QSizeF(10, 5));
    EXPECT_TRUE(dashed);
    t.InitializeToBarNumber(7, 0, 0);
    // The bar number 7 is padded to two digits.
    EXPECT_EQ(t.Text_ABC, "{bny:07,0}");
}

TEST(AttachmentsSection, FixtureSong) {
    const TVek4ABCBuffer b(FixtureText("multi_verse_song.vekabc"));
    // Fatal, since the next line takes the first entry of the buffer.
    ASSERT_EQ(b.Section_Attachments.GetCount(), 1);
    const TrecVek4SectiontItemWithParseInfo_Attachments &a = b.Section_Attachments.Buffer[0];
    EXPECT_EQ(a.Value.Text.FontUsage, fuLyric);
    EXPECT_EQ(ABC_UnescapeText(a.Value.Text.Text_ABC), QStringLiteral("副歌, 慢"));
    EXPECT_EQ(a.Value.Text.Transform.Sx, 1.2f);
    EXPECT_EQ(a.Value.Text.Ocupy, 1 << atotUp);
    EXPECT_FALSE(a.Value.Text.bAutoColor);
    EXPECT_EQ(a.ParseInfo.aType, pitSectionItem_Attachments);
    // Line ranges are counted from 0, so this is the twentieth line of the fixture. Adding or
    // removing lines above the attachment in that file means changing this index.
    const TKtRange line = b.LineRangeArray[19];
    // The record must be written exactly as it stands in the fixture, so that line has to stay in
    // canonical form.
    EXPECT_EQ(a.Value.ToABCText(), b.GetABCText().mid(line.StartIndex, line.Length).trimmed());
    ASSERT_FALSE(a.ParseInfo.TokenItems.empty());
    EXPECT_EQ(a.ParseInfo.TokenItems[0].aType, ttSectionItemName);
    EXPECT_EQ(Str(b.GetABCTextFromRange(a.ParseInfo.TokenItems[0].ABCTextRange)), "Text");
}
