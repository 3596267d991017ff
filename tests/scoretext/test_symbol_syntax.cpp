// Barlines with voltas, accompaniment markers, meters, keys, key-and-meters groups, returns and tempo
// items: read, written, and read back; the first key, meter and tempo of a bare text.
#include "AbcTestText.h"
#include "Vek4.ABC.SymbolAccompMarker.h"
#include "Vek4.ABC.SymbolBarline.h"
#include "Vek4.ABC.SymbolKeyAndMeters.h"
#include "Vek4.ABC.SymbolKeySignature.h"
#include "Vek4.ABC.SymbolMeter.h"
#include "Vek4.ABC.SymbolReturn.h"
#include "Vek4.ABC.SymbolText.h"

#include <gtest/gtest.h>

// A barline token is the line itself, then optional control options, then an optional volta that
// starts with "[". Each row is read, written, read again and written again, so the second text has
// to match the first.
TEST(BarlineSyntax, ReadAndWrittenBack) {
    struct Case {
        QString text;
        int32_t endPos;
        TVek4BarlineStyle style;
        bool volta;
        QString voltaText;
        std::string written;
    };
    // The volta runs to the first blank or the end, so "|[1.+R1 2" stops at 6, and the bracket in
    // "|[135]" belongs to the text. A lone "[" still opens a volta, with empty text. "||:" is read
    // as a double barline and its colon is left over.
    const Case cases[] = {
        {"|", 0, blsNormal, false, "", "|"},
        {"|:", 1, blsRepeatStart, false, "", "|:"},
        {":|", 1, blsRepeatEnd, false, "", ":|"},
        {"|]", 1, blsFinal, false, "", "|]"},
        {"||", 1, blsDouble, false, "", "||"},
        {"::", 1, blsDashed, false, "", "::"},
        {":|:", 2, blsRepeatBoth, false, "", ":|:"},
        {"[|]", 2, blsInvisible, false, "", "[|]"},
        {"||:", 1, blsDouble, false, "", "||"},
        {"|[1.", 3, blsNormal, true, "1.", "|[1."},
        {"|[", 1, blsNormal, true, "", "|["},
        {":|{C:1.2}[2.", 11, blsRepeatEnd, true, "2.", ":|{C:1.200}[2."},
        {"|]{C:0,None}", 11, blsFinal, false, "", "|]{C:0,None}"},
        {"|[135]", 5, blsNormal, true, "135]", "|[135]"},
        {"|[1.+R1 2", 6, blsNormal, true, "1.+R1", "|[1.+R1"},
    };
    for (const Case &c : cases) {
        TrecVek4ABCParseInfo_Barline barline;
        int32_t endPos = -2;
        ASSERT_TRUE(ABC_Barline_Parse(c.text, WholeRange(c.text), barline, endPos)) << c.text.toStdString();
        EXPECT_EQ(endPos, c.endPos) << c.text.toStdString();
        // The range has inclusive ends, so it runs from 0 to endPos itself and covers the options
        // and the volta too.
        EXPECT_EQ(barline.ABCTextRange, TKtRange::Create2(0, c.endPos));
        EXPECT_EQ(barline.Value.BarlineStyle, c.style) << c.text.toStdString();
        EXPECT_EQ(barline.Value.FangZi.bWithFangZi, c.volta) << c.text.toStdString();
        EXPECT_EQ(barline.Value.FangZi.FangZiText, c.voltaText) << c.text.toStdString();
        const QString written = barline.Value.ToABCText(false);
        EXPECT_EQ(written.toStdString(), c.written);
        TrecVek4ABCParseInfo_Barline back;
        ASSERT_TRUE(ABC_Barline_Parse(written, WholeRange(written), back, endPos));
        // With true the writer sets a blank on both sides, which keeps the token apart from its
        // neighbours; with false it gives the bare token.
        EXPECT_EQ(back.Value.ToABCText(true), QLatin1Char(' ') + written + QLatin1Char(' '));
    }
    TrecVek4ABCParseInfo_Barline barline;
    int32_t endPos = 0;
    for (const QString bad : {"x", ":", "[", "[|", "", "I"})
        EXPECT_FALSE(ABC_Barline_Parse(bad, WholeRange(bad), barline, endPos)) << bad.toStdString();

    // A stored volta text never holds a blank, so it cannot split the token it is written in.
    TrecVek4SymbolBarline rec;
    rec.Initialize(blsRepeatEnd);
    // Both the blank and the tab are removed when the text is stored. The reader ends a volta at a
    // blank, so "1. 2" would otherwise come back as "1." with a stray 2 behind it.
    rec.FangZi.Initialize("1. 2\t");
    EXPECT_EQ(rec.ToABCText(false), ":|[1.2");
}

TEST(MarkerAndMeterSyntax, Read) {
    TrecVek4ABCParseInfo_AccompMarker marker;
    int32_t endPos = -1;
    // An end marker is one character, so the 1 stays for the next token. A start marker also takes
    // the options that follow it directly, which moves its end to 5.
    ASSERT_TRUE(ABC_AccompMarker_Parse(")1", WholeRange(")1"), marker, endPos));
    EXPECT_TRUE(marker.Value.IsEnd());
    EXPECT_EQ(endPos, 0);
    ASSERT_TRUE(ABC_AccompMarker_Parse("({C:1}", WholeRange("({C:1}"), marker, endPos));
    EXPECT_TRUE(marker.Value.IsStart());
    EXPECT_EQ(endPos, 5);
    EXPECT_EQ(marker.Value.ToABCText(false), "({C:1.000}");
    EXPECT_FALSE(ABC_AccompMarker_Parse("x", WholeRange("x"), marker, endPos));

    struct Case {
        QString text;
        int32_t endPos;
        int32_t fenZi, fenMu;
    };
    // A number may be from 0 to 99 without a sign, so "100/4" and "3/100" fail. The syntax says
    // nothing about whether the meter makes sense: "0/4" and "3/0" are read as they stand, and
    // whoever uses the result has to check that. The options behind a meter belong to it, so
    // "2/4{C:2.0}" ends at 9.
    const Case cases[] = {
        {"3/4", 2, 3, 4},
        {"0/4", 2, 0, 4},
        {"12/8", 3, 12, 8},
        {"99/99", 4, 99, 99},
        {"3/0", 2, 3, 0},
        {"2/4_", 2, 2, 4},
        {"2/4{C:2.0}", 9, 2, 4},
        {"100/4", -1, 0, 0},
        {"3/", -1, 0, 0},
        {"3//4", -1, 0, 0},
        {"-3/4", -1, 0, 0},
        {"3/100", -1, 0, 0},
        {"/4", -1, 0, 0},
        {"34", -1, 0, 0},
        {"3/-4", -1, 0, 0},
        // Each number is at most eight characters, leading zeros included.
        {"00000003/00000004", 16, 3, 4},
        {"000000003/4", -1, 0, 0},
        {"3/000000004", -1, 0, 0},
    };
    for (const Case &c : cases) {
        TrecVek4ABCParseInfo_Meter meter;
        // This endPos hides the one declared at the top of the test and starts at -2, so a
        // rejected meter has to set -1 itself.
        int32_t endPos = -2;
        EXPECT_EQ(ABC_Meter_Parse(c.text, WholeRange(c.text), meter, endPos), c.endPos >= 0)
            << c.text.toStdString();
        EXPECT_EQ(endPos, c.endPos) << c.text.toStdString();
        if (c.endPos < 0) continue;
        EXPECT_EQ(meter.Value.Meter.FenZi, c.fenZi);
        EXPECT_EQ(meter.Value.Meter.FenMu, c.fenMu);
        const QString written = meter.Value.ToABCText(false);
        TrecVek4ABCParseInfo_Meter back;
        ASSERT_TRUE(ABC_Meter_Parse(written, WholeRange(written), back, endPos));
        // The two written texts are compared, not the input, because writing changes the spelling:
        // options given as 2.0 are written with three decimals.
        EXPECT_EQ(back.Value.ToABCText(false), written);
    }
}

// The main key counts the letters from C as 0 to B as 6, and the accidental is 1 for a sharp and
// -1 for a flat. In "bB" the small b is therefore the flat and the capital B the key, which gives
// 6 and -1.
TEST(KeySyntax, Keys) {
    struct Case {
        QString text;
        int32_t endPos;
        int32_t mainKey, accidental;
        bool withOneIs;
        int32_t digit;
    };
    // Letters must be capitals, one accidental at most may stand before the letter, and a digit
    // needs the equals sign: "1C" and "=C" both fail, as does the digit 8. What follows a complete
    // key is left alone, so "G2" ends at 0 and "6=bE," before its comma.
    const Case cases[] = {
        {"C", 0, 0, 0, false, 1},     {"#F", 1, 3, 1, false, 1},  {"bB", 1, 6, -1, false, 1},
        {"1=C", 2, 0, 0, true, 1},    {"1=#F", 3, 3, 1, true, 1}, {"5=D", 2, 1, 0, true, 5},
        {"6=bE,", 3, 2, -1, true, 6}, {"G2", 0, 4, 0, false, 1},  {"A", 0, 5, 0, false, 1},
        {"1C", -1, 0, 0, false, 0},   {"c", -1, 0, 0, false, 0},  {"1=bbB", -1, 0, 0, false, 0},
        {"8=C", -1, 0, 0, false, 0},  {"=C", -1, 0, 0, false, 0}, {"#", -1, 0, 0, false, 0},
        {"1=", -1, 0, 0, false, 0},   {"H", -1, 0, 0, false, 0},  {"b#B", -1, 0, 0, false, 0},
    };
    for (const Case &c : cases) {
        TrecVek4ABCParseInfo_KeySignature key;
        int32_t endPos = -2;
        EXPECT_EQ(ABC_KeySignature_Parse(c.text, WholeRange(c.text), key, endPos), c.endPos >= 0)
            << c.text.toStdString();
        EXPECT_EQ(endPos, c.endPos) << c.text.toStdString();
        if (c.endPos < 0) continue;
        const TrecVek4KeySignature &k = key.KeySignature;
        EXPECT_EQ(k.MainKey, c.mainKey) << c.text.toStdString();
        EXPECT_EQ(k.Accidental, c.accidental) << c.text.toStdString();
        EXPECT_EQ(k.bWithOneIs, c.withOneIs) << c.text.toStdString();
        // The digit is compared only when the text had the "1=" part. In the other accepted rows
        // the 1 in the table is not checked.
        if (c.withOneIs) {
            EXPECT_EQ(k.DigitWithinOneIs, c.digit) << c.text.toStdString();
        }
        const QString written = k.ToABCString(false);
        TrecVek4ABCParseInfo_KeySignature back;
        ASSERT_TRUE(ABC_KeySignature_Parse(written, WholeRange(written), back, endPos))
            << written.toStdString();
        EXPECT_EQ(back.KeySignature.ToABCString(false), written);
    }
}

// A group holds an optional key followed by meters, and the braces around it are optional for this
// reader. The range and endPos cover the content without the braces, so "{2/4}" ends at 3, on the
// 4.
TEST(KeySyntax, KeyAndMetersGroups) {
    struct Case {
        QString text;
        bool ok;
        std::string key;
        std::string meters;
        std::string range;
    };
    // The first item decides: if it is neither a complete key nor a meter, as in "{1=Cx,2/4}" or
    // "{,2/4}", the group fails. A later bad item just ends the reading, so "{1=C,2/4,xyz,3/4}"
    // keeps 2/4, loses 3/4 and has a range that stops before the xyz.
    const Case cases[] = {
        {"{1=C,2/4}", true, "1=C", "2/4", "1=C,2/4"},
        {"{1=bB,3/4,2/4}", true, "1=bB", "3/4 2/4", "1=bB,3/4,2/4"},
        {"{2/4}", true, "", "2/4", "2/4"},
        {"{1=D}", true, "1=D", "", "1=D"},
        {"{1=C,2/4,xyz,3/4}", true, "1=C", "2/4", "1=C,2/4"},
        {"1=C, 6/8{C:1}", true, "1=C", "6/8", "1=C, 6/8{C:1}"},
        {"{1=Cx,2/4}", false, "", "", "<invalid>"},
        {"{xyz}", false, "", "", "<invalid>"},
        {"{}", false, "", "", "<invalid>"},
        {"{,2/4}", false, "", "", "<invalid>"},
    };
    for (const Case &c : cases) {
        TrecVek4ABCParseInfo_KeyAndMeters info;
        int32_t endPos = -2;
        EXPECT_EQ(ABC_KeyAndMeters_Parse(c.text, WholeRange(c.text), info, endPos), c.ok)
            << c.text.toStdString();
        EXPECT_EQ(info.IsValid(), c.ok);
        // Compared for failed rows as well: the record must then hold no key, which writes as
        // empty text, and no meters.
        EXPECT_EQ(info.KeyAndMeters.Key.ToABCString(false).toStdString(), c.key) << c.text.toStdString();
        std::string meters;
        for (const TrecVek4Meter &m : info.KeyAndMeters.Meters)
            meters += (meters.empty() ? "" : " ") + m.ToABCString(false).toStdString();
        EXPECT_EQ(meters, c.meters) << c.text.toStdString();
        EXPECT_EQ(RangeText(c.text, info.ABCTextRange), c.range) << c.text.toStdString();
        // A caller that goes on from endPos is still inside the group, since the closing brace and
        // any items that were not read lie behind it.
        EXPECT_EQ(endPos, c.ok ? info.ABCTextRange.GetEndIndex() : -1);
        if (!c.ok) continue;
        // Written back, the group reads as the same key and meters.
        const QString written = ABC_KeyAndMeters_ToABCText(info.KeyAndMeters, true);
        TrecVek4ABCParseInfo_KeyAndMeters back;
        ASSERT_TRUE(ABC_KeyAndMeters_Parse(written, WholeRange(written), back, endPos))
            << written.toStdString();
        EXPECT_EQ(ABC_KeyAndMeters_ToABCText(back.KeyAndMeters, true), written);
    }
    TrecVek4KeyAndMeters keyAndMeters;
    keyAndMeters.Key.SetToInvalid();
    keyAndMeters.Meters = {TrecVek4Meter::Create(3, 4), TrecVek4Meter::Create(6, 8)};
    // An invalid key is left out together with its comma, and false leaves out the braces.
    EXPECT_EQ(ABC_KeyAndMeters_ToABCText(keyAndMeters, false), "3/4,6/8");
    // The tokens are those of the key and of every meter, with their control options.
    const QString text = "{1=C,2/4{C:1}}";
    TrecVek4ABCParseInfo_KeyAndMeters info;
    int32_t endPos = -1;
    ASSERT_TRUE(ABC_KeyAndMeters_Parse(text, WholeRange(text), info, endPos));
    // One key, one meter and one options group make three tokens, in the order of the text. The
    // meter's token is "2/4" alone, because its options have their own.
    ASSERT_EQ(info.TokenItems.size(), 3u);
    EXPECT_EQ(RangeText(text, info.TokenItems[0].ABCTextRange), "1=C");
    EXPECT_EQ(RangeText(text, info.TokenItems[1].ABCTextRange), "2/4");
    EXPECT_EQ(info.TokenItems[2].aType, ttControlOptions);
}

// The sign reads by itself, and a bracketed list of options may follow. Without a closing bracket
// the list is not part of the token: "$(true" ends at 0 with default options.
TEST(ReturnSyntax, Read) {
    struct Case {
        QString text;
        int32_t endPos;
        std::string written;
    };
    // The options go by position and reading them stops at the first bad one: in "$(true,x,2)" the
    // 2 is not taken as the paragraph gap. The token still runs to the closing bracket, at 10, so
    // the rest of the list is not mistaken for music. Flags may be words in either case or 0 and
    // 1, and blanks after commas are accepted.
    const Case cases[] = {
        {"$", 0, "$"},
        {"$1", 0, "$"},
        {"$(true,5.00)", 11, "$(True,5.00)"},
        {"$(true,x,2)", 10, "$(True)"},
        {"$(TRUE, 0, 1.5)", 14, "$(True,0.00,1.50)"},
        {"$(false,0,1,true)", 16, "$(False,0.00,1.00,True)"},
        {"$(0,0,1,0,0,1)", 13, "$(False,0.00,1.00,False,False,True)"},
        {"$(0,0,1,0,0,0,1,$FF00FF00)", 25, "$(False,0.00,1.00,False,False,False,True,$ff00ff00)"},
        {"$(0,0,1,0,0,0,1,$ff00ff00)", 25, "$(False,0.00,1.00,False,False,False,True,$ff00ff00)"},
        // A colour that does not read leaves the forced colour with its default value.
        {"$(0,0,1,0,0,0,1,red)", 19, "$(False,0.00,1.00,False,False,False,True,$ff000000)"},
        {"$()", 2, "$"},
        {"$(true", 0, "$"},
        {"$(trueish)", 9, "$"},
    };
    for (const Case &c : cases) {
        TrecVek4ABCParseInfo_Return ret;
        int32_t endPos = -2;
        ASSERT_TRUE(ABC_Return_Parse(c.text, WholeRange(c.text), ret, endPos)) << c.text.toStdString();
        EXPECT_EQ(endPos, c.endPos) << c.text.toStdString();
        EXPECT_EQ(ret.Value.ToABCText(false).toStdString(), c.written) << c.text.toStdString();
        // The options get no tokens of their own; one token covers the sign and its whole bracket.
        ASSERT_EQ(ret.TokenItems.size(), 1u);
        EXPECT_EQ(ret.TokenItems[0].ABCTextRange, TKtRange::Create2(0, c.endPos));
    }
    TrecVek4ABCParseInfo_Return ret;
    int32_t endPos = 0;
    EXPECT_FALSE(ABC_Return_Parse("x$", WholeRange("x$"), ret, endPos));
}

// Trailing options with default values are dropped, but those before the last changed one must be
// written to hold its place. A page break alone therefore gives "$(False,0.00,1.00,True)", where
// 0.00 and 1.00 are the default indent and paragraph gap.
TEST(ReturnSyntax, ShortestFormThatHoldsEveryOption) {
    using O = TrecVek4SymbolReturnPrivateOptions;
    struct Case {
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        // Each one changes a fresh default record, so a row shows the effect of its own change.
        void (*change)(O &);
        std::string written;
    };
    const Case cases[] = {
        {[](O &) {}, "$"},
        {[](O &o) { o.bJustifyHorz = true; }, "$(True)"},
        {[](O &o) { o.IndentValue = 5; }, "$(False,5.00)"},
        {[](O &o) { o.ParagraphGapCoef = 1.5f; }, "$(False,0.00,1.50)"},
        {[](O &o) { o.bPageBreak = true; }, "$(False,0.00,1.00,True)"},
        {[](O &o) { o.bJustifyVert = true; }, "$(False,0.00,1.00,False,True)"},
        {[](O &o) { o.bNewSection = true; }, "$(False,0.00,1.00,False,False,True)"},
        {[](O &o) { o.bForceColor = true, o.Color = 0xFF00FF00u; },
         "$(False,0.00,1.00,False,False,False,True,$ff00ff00)"},
        // A colour counts only while it is forced; tiny indents and gaps count as none.
        {[](O &o) { o.Color = 0xFF00FF00u; }, "$"},
        {[](O &o) { o.IndentValue = 0.004f, o.ParagraphGapCoef = 1.005f; }, "$"},
    };
    for (const Case &c : cases) {
        TrecVek4SymbolReturn rec;
        c.change(rec.PrivateOptions);
        const QString written = rec.ToABCText(false);
        EXPECT_EQ(written.toStdString(), c.written);
        TrecVek4ABCParseInfo_Return back;
        int32_t endPos = -1;
        ASSERT_TRUE(ABC_Return_Parse(written, WholeRange(written), back, endPos));
        EXPECT_EQ(back.Value.ToABCText(false), written);
        // Comparing whole records would fail by design: a colour that is not forced and an indent
        // of 0.004 are not written, so they come back as defaults. The flag has to survive in each
        // row.
        EXPECT_EQ(back.Value.PrivateOptions.bForceColor, rec.PrivateOptions.bForceColor);
    }
}

TEST(TextSyntax, QuotedTextsInTheVoice) {
    TrecVek4ABCParseInfo_Text text;
    int32_t endPos = -1;
    // In memory this is a\sb between quotes. The reader keeps the escape as two characters instead
    // of turning it into a blank, so the stored text can be written back unchanged.
    const QString voice = "\"a\\sb\"{C:1}x";
    ASSERT_TRUE(ABC_Text_Parse(voice, WholeRange(voice), true, endPos, text));
    EXPECT_EQ(text.Value.Text_ABC, "a\\sb");
    EXPECT_EQ(endPos, 10);
    // The range includes the quotes and the options behind them, up to index 10, while the stored
    // text has neither.
    EXPECT_EQ(RangeText(voice, text.ABCTextRange), "\"a\\sb\"{C:1}");
    EXPECT_EQ(text.Value.FontUsage, fuText);
    EXPECT_EQ(text.Value.ToABCText(true), " \"a\\sb\"{C:1.000} ");
    // Quoted text needs both quotes and at least one character between them.
    for (const QString bad : {"\"\"", "\"abc", "abc", "\""})
        EXPECT_FALSE(ABC_Text_Parse(bad, WholeRange(bad), true, endPos, text)) << bad.toStdString();
    // A bare text is the whole range.
    ASSERT_TRUE(ABC_Text_Parse("{1=C,2/4}", WholeRange("{1=C,2/4}"), false, endPos, text));
    // With false no quotes are looked for, and braces have no meaning at this level: the group
    // stays ordinary text, to be interpreted by a later step.
    EXPECT_EQ(text.Value.Text_ABC, "{1=C,2/4}");
    EXPECT_EQ(endPos, 8);
}

TEST(TempoSyntax, TempoItemsAndTheFirstKeyMeterAndTempo) {
    struct TempoCase {
        QString inside;
        int32_t tempo; // 0: no tempo
        TVek4TempoIsType type;
    };
    // The mark behind J picks the note that the tempo counts: "_" an eighth, "2" a half, and "."
    // adds a dot. The number must lie from 10 to 500 and fill the rest of the range, so 9, 501 and
    // "12x" fail.
    const TempoCase tempos[] = {
        {"J=120", 120, tit4th},    {"j_=60", 60, tit8th}, {"J.=60", 60, tit4thDot}, {"J2=60", 60, tit2th},
        {"J2.=40", 40, tit2thDot}, {"J=10", 10, tit4th},  {"J=500", 500, tit4th},   {"J=9", 0, tit4th},
        {"J=501", 0, tit4th},      {"J=", 0, tit4th},     {"J=12x", 0, tit4th},     {"K=60", 0, tit4th},
        {"J=-60", 0, tit4th},
    };
    for (const TempoCase &c : tempos) {
        int32_t tempo = -1, endPos = -2;
        TVek4TempoIsType type = tit2thDot;
        EXPECT_EQ(ABC_ParseTempoPrefix(c.inside, WholeRange(c.inside), tempo, type, endPos), c.tempo > 0)
            << c.inside.toStdString();
        // Starting from -1, this shows that a failed read sets the tempo to 0 and does not leave
        // the old value.
        EXPECT_EQ(tempo, c.tempo) << c.inside.toStdString();
        if (c.tempo > 0) {
            EXPECT_EQ(type, c.type) << c.inside.toStdString();
        }
    }

    struct Case {
        QString text;
        std::string key, meter;
        int32_t tempo;
    };
    // Key, meter and tempo are each taken from the first place that has one, so "{2/4}{1=F,3/4}"
    // gives 2/4 from the first group and F from the second. The tempo is converted to quarter
    // notes: 60 dotted quarters are 60 * 1.5 = 90, and 75 eighths are 37.5, rounded to 38. Parts
    // that are not found stay as an empty key, 0/0 and 0.
    const Case cases[] = {
        {"{1=C,2/4}", "1=C", "2/4", 0},
        {"{1=D,3/4}\\s{1=E,6/8}", "1=D", "3/4", 0},
        {"{2/4}{1=F,3/4}", "1=F", "2/4", 0},
        {"{J.=60}", "", "0/0", 90},
        {"{J=120}Allegro{J=60}", "", "0/0", 120},
        {"Allegro\\s{J_=75}", "", "0/0", 38},
        // A meter that no measure has is taken only until a valid one is found.
        {"{3/0}{2/4}", "", "2/4", 0},
        {"{1=C", "", "0/0", 0},
        {"{J=9}", "", "0/0", 0},
        {"x{1=G}", "1=G", "0/0", 0},
        // A text with a line break is one element: nothing in it counts.
        {"{1=C,2/4}\\n{J=60}", "", "0/0", 0},
        {"", "", "0/0", 0},
    };
    for (const Case &c : cases) {
        TrecVek5MeterAndKeyAndTempo value;
        // Unlike the readers above, this function returns no success flag here, so the value
        // itself has to show what was found. A new record for each row keeps one text's results
        // out of the next.
        ABC_Text_GetMeterAndKeyAndTempo(c.text, value);
        EXPECT_EQ(value.Key.ToABCString(false).toStdString(), c.key) << c.text.toStdString();
        EXPECT_EQ(value.Meter.ToABCString(false).toStdString(), c.meter) << c.text.toStdString();
        EXPECT_EQ(value.Tempo, c.tempo) << c.text.toStdString();
        EXPECT_EQ(value.ExtraTranspose, 999);
    }
}
