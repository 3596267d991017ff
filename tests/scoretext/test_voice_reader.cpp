// The ".Voice" reader: how lines are cut into tokens and tokens into symbols, in the fixed order of
// the readers, with the text range of every symbol and token; and that typed oddities read as the
// records they should and never crash.
#include "ScoreTextFixtures.h"
#include "VoiceTestText.h"

#include "Vek4.ABC.SymbolBarline.h"
#include "Vek4.ABC.SymbolMeter.h"
#include "Vek4.ABC.SymbolNote.h"

#include <gtest/gtest.h>

TEST(VoiceReader, LinesGiveTheirSymbolsInReaderOrder) {
    struct Case {
        QString line;
        std::string dump;
    };
    const Case cases[] = {
        // Tokens end at blanks, but several symbols may be written together.
        {"1 2", "note@0 \"1\" => 1\nnote@2 \"2\" => 2\n"},
        {"12", "note@0 \"1\" => 1\nnote@1 \"2\" => 2\n"},
        {"1_2_|", "note@0 \"1_\" => 1_\nnote@2 \"2_\" => 2_\nbarline@4 \"|\" => |\n"},
        {"  1\t2  ", "note@2 \"1\" => 1\nnote@4 \"2\" => 2\n"},
        // Meters come before notes; the control options of a symbol follow it at once.
        {"2/4{C:2.0} 1", "meter@0 \"2/4{C:2.0}\" => 2/4{C:2.000}\nnote@11 \"1\" => 1\n"},
        {"{C:2.0}", ""},
        {"abc", ""},
        // A marker stands apart from notes; "(" and ")" at a note are its slur.
        {"( 1 2 )", "accomp@0 \"(\" => (\nnote@2 \"1\" => 1\nnote@4 \"2\" => 2\naccomp@6 \")\" => )\n"},
        {"(1 2)", "note@0 \"(1\" => (1\nnote@3 \"2)\" => 2)\n"},
        // "[|]" is tried as a chord first.
        {"[135] [|]", "note@0 \"[135]\" => [135]\nbarline@6 \"[|]\" => [|]\n"},
        {"||:", "barline@0 \"||\" => ||\n"},
        {"|[1. 1 :|{C:1.2}[2.",
         "barline@0 \"|[1.\" => |[1.\nnote@5 \"1\" => 1\nbarline@7 \":|{C:1.2}[2.\" => :|{C:1.200}[2.\n"},
        {"\"Allegro\" \"a\\sb\"{C:1} \"\"",
         "text@0 \"\"Allegro\"\" => \"Allegro\"\ntext@10 \"\"a\\sb\"{C:1}\" => \"a\\sb\"{C:1.000}\n"},
        {"1 $ $(true,5.00)",
         "note@0 \"1\" => 1\nreturn@2 \"$\" => $\nreturn@4 \"$(true,5.00)\" => $(True,5.00)\n"},
        // The unreadable rest of a token is dropped, the next token still reads.
        {"1{abc} 2", "note@0 \"1\" => 1\nnote@7 \"2\" => 2\n"},
        {"1_- 2", "note@4 \"2\" => 2\n"},
        {"1{ 2", ""}, // the unmatched brace takes the rest of the piece into its token
        {"x X中 8 9", "note@0 \"x\" => X\nnote@2 \"X中\" => X中\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VoiceDump(c.line), c.dump) << c.line.toStdString();
}

TEST(VoiceReader, TokenRangesOfEveryKind) {
    struct Case {
        QString line;
        std::string dump;
    };
    const Case cases[] = {
        {"{(3}{DunYin}{5}#1g_.{C:1.2})", "note@0 \"{(3}{DunYin}{5}#1g_.{C:1.2})\" => "
                                         "{(3}{DunYin}{5}#1g_.{C:1.200})  {Note_ArcStartings@0 \"{(3}\", "
                                         "Note_Articulations@4 \"{DunYin}\", Note_Grace@12 \"{5}\", "
                                         "Note_Pitches@15 \"#1g\", Note_Duration@18 \"_.\", "
                                         "ControlOptions@20 \"{C:1.2}\", Note_ArcEndings@27 \")\"}\n"},
        {":|{C:1.2}[2.", "barline@0 \":|{C:1.2}[2.\" => :|{C:1.200}[2.  {Barline_Pure@0 \":|{C:1.2}\", "
                         "Barline_Pure_Barline@0 \":|\", "
                         "ControlOptions@2 \"{C:1.2}\", Barline_FangZi@9 \"[2.\"}\n"},
        {"({C:0,None}", "accomp@0 \"({C:0,None}\" => ({C:0,None}  {AccompMarker@0 \"(\", ControlOptions@1 "
                        "\"{C:0,None}\"}\n"},
        {"3/0", "meter@0 \"3/0\" => 3/0  {KeyAndMeters@0 \"3/0\"}\n"},
        {"\"x\"", "text@0 \"\"x\"\" => \"x\"  {Text@0 \"\"x\"\"}\n"},
        {"$(1,2)", "return@0 \"$(1,2)\" => $(True,2.00)  {Return@0 \"$(1,2)\"}\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VoiceDump(c.line, true), c.dump) << c.line.toStdString();
}

TEST(VoiceReader, TypedOddities) {
    // "3/0" keeps what was typed, but nothing derived from it divides by its zero.
    const QString meterText = "3/0";
    TVek4ABCParseInfoList records = ReadVoice(meterText);
    ASSERT_EQ(records.size(), 1u);
    ASSERT_EQ(records[0]->aType, pitMeter);
    const TrecVek4Meter meter = static_cast<const TrecVek4ABCParseInfo_Meter &>(*records[0]).Value.Meter;
    EXPECT_EQ(meter.FenZi, 3);
    EXPECT_EQ(meter.FenMu, 0);
    EXPECT_FALSE(meter.IsValid());
    EXPECT_EQ(meter.GetFullDV(), 0.0f);
    EXPECT_EQ(meter.ToTact().Get4thPerBeat(), 0.0f);
    EXPECT_EQ(meter.ToTact().Get4thPerMeasure(), 0.0f);

    // A chord right after a barline is the barline's volta text, as the barline reads it.
    records = ReadVoice("|[135]");
    ASSERT_EQ(records.size(), 1u);
    ASSERT_EQ(records[0]->aType, pitBarline);
    const TrecVek4SymbolBarline &barline =
        static_cast<const TrecVek4ABCParseInfo_Barline &>(*records[0]).Value;
    EXPECT_EQ(barline.BarlineStyle, blsNormal);
    EXPECT_TRUE(barline.FangZi.bWithFangZi);
    EXPECT_EQ(barline.FangZi.FangZiText, "135]");

    // Every symbol of a voice is read with the quarter-note default.
    records = ReadVoice("1 2_");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(static_cast<const TrecVek4ABCParseInfo_Note &>(*records[0]).Duration.Value, sd4th);
    EXPECT_FALSE(static_cast<const TrecVek4ABCParseInfo_Note &>(*records[0]).Duration.IsValid());
    EXPECT_EQ(static_cast<const TrecVek4ABCParseInfo_Note &>(*records[1]).Duration.Value, sd8th);
}

TEST(VoiceReader, ADigitRunIsNotesUnlessItsNumberFitsAMeter) {
    // A meter's first number may carry leading zeros up to its length limit; past it the digits are notes
    // and the rest reads on from there.
    struct Case {
        const char *text;
        size_t count;
        TVek4ABCParseInfoType first;
    } cases[] = {
        {"00000003/4", 1, pitMeter},
        {"000000003/4", 2, pitNote}, // a rest, then the meter "00000003/4"
        {"12", 2, pitNote},
    };
    for (const Case &c : cases) {
        const TVek4ABCParseInfoList records = ReadVoice(c.text);
        ASSERT_EQ(records.size(), c.count) << c.text;
        EXPECT_EQ(records[0]->aType, c.first) << c.text;
    }
    // A long run of digits without a blank is one note per digit.
    EXPECT_EQ(ReadVoice(QString(20000, u'1')).size(), 20000u);
}

TEST(VoiceReader, EveryRangeOfHalfTypedTextIsSafe) {
    // Readers run on every keystroke: any stretch of any text must read or fail cleanly, inside its range.
    const QString texts[] = {
        "{(3:2,0.5,300}{DunYin,x}{1;2}#b[1'2,]x\\x4e00X_.-{C:1(0.5,0.7),None,Connect}))",
        ":|:{C:1}[2.+R1 [|]|]|:|[ (${C:2}) $(true,1,2,false,true,true,true,$FF00ff00)",
        "\"a{J=60}\\s\"{C:0} 100/4 3//4 -3/4 99/99{C: {{}} \\ x\\ X\\x00 @@ \"",
    };
    for (const QString &text : texts) {
        const int32_t n = static_cast<int32_t>(text.size());
        for (int32_t start = 0; start < n; ++start)
            for (int32_t length = 1; start + length <= n; ++length) {
                int32_t endPos = -2;
                const TKtRange range = TKtRange::Create(start, length);
                PVek4ABCParseInfo_SymbolHeader symbol = ABC_ParseVoiceSymbol(text, range, endPos);
                if (symbol) {
                    ASSERT_TRUE(range.Include(endPos))
                        << text.toStdString() << " @" << start << "+" << length;
                    ASSERT_TRUE(range.Include(symbol->ABCTextRange));
                    for (const TrecVek4ABCTokenInfoItem &token : symbol->TokenItems)
                        ASSERT_TRUE(symbol->ABCTextRange.Include(token.ABCTextRange));
                } else {
                    ASSERT_EQ(endPos, -1);
                }
            }
    }
}

TEST(VoiceReader, PiecesOfSeveralLines) {
    // Two lines, the second with a comment left out of its pieces.
    const QString text = "1 2 |\r3 /*x*/ 4 $";
    const TKtRangeArray pieces = {TKtRange::Create(0, 5), TKtRange::Create(6, 1), TKtRange::Create(14, 3),
                                  TKtRange::Create(-1, 0)};
    TVek4ABCParseInfoList records;
    TKtRange all;
    ABC_SectionVoice_ParsePieces(text, pieces, records, all);
    EXPECT_EQ(
        ABC_VoiceSymbols_DumpText(text, records, false).toStdString(),
        "note@0 \"1\" => 1\nnote@2 \"2\" => 2\nbarline@4 \"|\" => |\nnote@6 \"3\" => 3\nnote@14 \"4\" => 4\n"
        "return@16 \"$\" => $\n");
    EXPECT_EQ(all, TKtRange::Create(0, 17));

    // Records are appended, so the pieces of a section may come line by line.
    ABC_SectionVoice_ParsePieces(text, {TKtRange::Create(0, 1)}, records, all);
    EXPECT_EQ(records.size(), 7u);
}

TEST(VoiceReader, TheBufferHoldsTheVoiceOfADocument) {
    struct Case {
        const char *fixture;
        std::string symbols; // kinds and written forms, in text order
        std::string all;     // the section's text from its header to its last symbol
    };
    const Case cases[] = {
        {"minimal_song.vekabc", "note 1|note 2|barline ||note 3|note 4|barline ||note 5|return $",
         ".Voice\r1 2 | 3 4 | 5 $"},
        {"empty_document.vekabc", "return $", ".Voice\r $"},
        // "V:" is a token of its own that reads as nothing; the lone "x" is a plain drum cross; what
        // stands outside the comments and does not read ("z", "d") is dropped.
        {"classification.vekabc", "note 1|note 2|note 3|note X", ".VOICE /* old */\rV: 1 2 3\rx"},
    };
    for (const Case &c : cases) {
        const QString text = FixtureText(c.fixture);
        ASSERT_FALSE(text.isEmpty()) << c.fixture;
        const TVek4ABCBuffer buffer(text);
        std::string symbols;
        for (const PVek4ABCParseInfo_SymbolHeader &symbol : buffer.Section_Voice.Buffer)
            symbols += (symbols.empty() ? "" : "|") + ABC_VoiceSymbol_KindName(symbol->aType).toStdString() +
                       " " + ABC_VoiceSymbol_ToABCText(*symbol).toStdString();
        EXPECT_EQ(symbols, c.symbols) << c.fixture;
        EXPECT_EQ(buffer.GetABCTextFromRange(buffer.Section_Voice.ABCTextRange_All).toStdString(), c.all)
            << c.fixture;
    }
}
