// The ".Options" section: option lines, their bounds, their writers and their application.
#include "ScoreTextFixtures.h"
#include "Vek4.Basic.DocumentScope.h"
#include "Vek4.Basic.DocOptions.h"

#include <gtest/gtest.h>

namespace {

// The options that a text's option lines give, starting from the defaults.
TrecVek4DocOptions OptionsOf(const QString &OptionLines) {
    TrecVek4DocOptions options;
    // The temporary buffer fills the default record, so options that no line changes still compare
    // equal to the defaults. OptionLines relies on this for the lines that must not apply.
    TVek4ABCBuffer(QStringLiteral(".Options\r") + OptionLines).UpdateOptions(options);
    return options;
}

// Gives the first option record of the section, or a default-constructed one when the line is no
// option item. It is returned by value because the buffer ends with this function.
TrecVek4ABCParseInfo_OptionItem ItemOf(const QString &Line) {
    const TVek4ABCBuffer b(QStringLiteral(".Options\r") + Line);
    return b.Section_Options.BufferIsEmpty() ? TrecVek4ABCParseInfo_OptionItem()
                                             : b.Section_Options.Buffer[0];
}

} // namespace

// A line has one of three outcomes: it is no option item, it is an item whose values are refused,
// or it is an item that applies.
TEST(AbcSectionOptions, OptionLines) {
    const TrecVek4DocOptions defaults;
    struct Case {
        const char *line;
        bool item;
        // Separate from item: "Paper = 5, 210" is recognised as a Paper line, yet its width is
        // refused and the options stay as they were.
        bool applies;
        // May be nullptr where the two flags say enough; the loop tests it before the call.
        std::function<bool(const TrecVek4DocOptions &)> check;
    };
    const Case cases[] = {
        {"Paper = 297, 210", true, true,
         [](const TrecVek4DocOptions &o) {
             // Just two values are given, so whatever follows the height must still be at its
             // default.
             return o.Param_Paper.Width == 297 && o.Param_Paper.Height == 210 &&
                    o.Param_Paper.IsDefault_AfterHeight();
         }},
        {"paper = 250, 176", true, true, nullptr},
        {"Paper: 210", false, false, nullptr},
        {"Paper =", false, false, nullptr},
        {"Papers = 297, 210", false, false, nullptr},
        {"Paper = 5, 210", true, false, nullptr},
        // No side beyond the largest paper printed (A3's 420 mm), and no margin either.
        {"Paper = 420, 420", true, true,
         [](const TrecVek4DocOptions &o) {
             // The bound itself is allowed: 420 applies here, and 421 in the next row does not.
             return o.Param_Paper.Width == 420 && o.Param_Paper.Height == 420;
         }},
        {"Paper = 421, 297", true, false, nullptr},
        {"Paper = 210, 20000", true, false, nullptr},
        {"Paper = 210, 297, 421", true, false, nullptr},
        {"Paper = 123456789012345678901234567890, 297", true, false, nullptr},
        {"Paper = 210, 297, -1", true, false, nullptr},
        {"FitFactor = 3", false, false, nullptr},
        {"FitFactor = 3, x, 2, true", true, false, nullptr},
        {"FitFactor = 2.5, false, 1.5, 0", true, true,
         [](const TrecVek4DocOptions &o) {
             // Both "false" and "0" read as false, but an unreadable word does not: "x" in the row
             // above makes the whole line inapplicable.
             return o.Param_FitFactor.MaxFactorForFitWidth == 2.5f &&
                    !o.Param_FitFactor.bFitWidthForLastLine && !o.Param_FitFactor.bFitHeightForLastPage;
         }},
        {"Lyric = true, 0, 1, 7", true, true,
         [](const TrecVek4DocOptions &o) { return o.Param_Lyric.CompressType == lctNormal; }},
        {"Lyric = false, 0.5, 2, 2", true, true,
         [](const TrecVek4DocOptions &o) {
             // The last value picks the compression type, and 2 gives lctCompressY. An unknown
             // type is not refused: the 7 in the row above gives lctNormal. A line that stops
             // after two values, as in the row below, does not apply.
             return !o.Param_Lyric.bCompressBiaoDian && o.Param_Lyric.CompressType == lctCompressY;
         }},
        {"Lyric = true, 0", true, false, nullptr},
        {"HorzSpacing_AW = quarter, 1.3", true, true,
         [](const TrecVek4DocOptions &o) {
             // An unknown duration word is tolerated: "quarter" gives sd16th, the duration a
             // freshly initialized record holds, and the line still applies.
             return o.Param_HorzSpacing_AW.RefDuration == sd16th && o.Param_HorzSpacing_AW.RefAWCoef == 1.3f;
         }},
        {"HorzSpacing_AW = 4TH, 2", true, true,
         [](const TrecVek4DocOptions &o) {
             // The duration is sd16th here too, so the coefficient is what shows that the line was
             // applied: it moves from the default 1.3 to 2.
             return o.Param_HorzSpacing_AW.RefDuration == sd16th && o.Param_HorzSpacing_AW.RefAWCoef == 2;
         }},
        {"HorzSpacing_AW = 8th, 2, 0.5, true, 1, 2", true, true,
         [](const TrecVek4DocOptions &o) {
             const auto &p = o.Param_HorzSpacing_AW;
             // A table may be given in part. The two table values fill entries 0 and 1, and entry
             // 2 still matches the default table.
             return p.RefDuration == sd8th && p.bUseAWCoefTable && p.AWCoefTable[1] == 2 &&
                    p.AWCoefTable[2] == TrecVek4DocOptionsParam_HorzSpacing_AWCoef::DefaultAWCoefTable()[2];
         }},
        {"HorzSpacing_AW = 4th, 6", true, false, nullptr},
        {"HorzSpacing_AW = 4th, 2, 0.5, true, 0.9", true, false, nullptr},
        {"HorzSpacing_Gap = 0.1, 0.2, 0.3, 0.4, 0.5, false, true, true, 9", true, true,
         [](const TrecVek4DocOptions &o) {
             const auto &p = o.Param_HorzSpacing_Gap;
             // Five gaps and three flags make eight values; the ninth, 9, is surplus and does not
             // stop the line from applying.
             return p.Note_Other == 0.5f && !p.bNoteBarlineGapIsFixed && p.bCompactAccompMarkerGapX;
         }},
        {"HorzSpacing_Gap = -0.1", true, false, nullptr},
        {"VertSpacing = -1, 0.5", true, true,
         [](const TrecVek4DocOptions &o) {
             // A negative gap is accepted here, unlike the -0.1 of HorzSpacing_Gap in the row
             // above. The line stops after two values, and GapCoef_Lyric_Score holds 2, which
             // neither of them gives.
             return o.Param_VertSpacing.GapCoef_TitleBlock_Score == -1 &&
                    o.Param_VertSpacing.GapCoef_Lyric_Score == 2;
         }},
        {"Arc = -1", true, false, nullptr},
        {"Arc = 4", true, false, nullptr},
        {"Arc = 2", true, true,
         [](const TrecVek4DocOptions &o) {
             // Comparing the whole record shows that the shape changed and that the values left
             // out stayed at their defaults.
             TrecVek4DocOptionsParam_Arc expected;
             expected.DefaultShape = assFlatFill;
             return o.Param_Arc == expected;
         }},
        {"Arc = 1, 0, 0.5", true, false, nullptr},
        {"Accomp = subStyleGrace, true", true, true,
         [](const TrecVek4DocOptions &o) {
             // The style name is read without regard to case but needs its SubStyle prefix:
             // "Grace" alone, in the next row, does not apply.
             return o.Param_Accomp.NoteSubStyle == nssGrace && o.Param_Accomp.bAccompMarkerBreakUnderline;
         }},
        {"Accomp = Grace", true, false, nullptr},
        {"Chord = SubStyleZip, false, 3.0, true, 0.5, 1.5, true", true, true,
         [](const TrecVek4DocOptions &o) {
             const auto &p = o.Param_Chord;
             // The sixth value lands in SpacingCoef_NonGapMode although the fourth has switched
             // gap mode on, so both spacing coefficients are read whichever mode is in force.
             return p.NoteSubStyle == nssZip && !p.bUseCommonRightDuration &&
                    p.CommonRightDurationPosYCoef == 3 && p.NoteSpacing.bGapMode &&
                    p.NoteSpacing.SpacingCoef_NonGapMode == 1.5f && p.bEnableSamePitch;
         }},
        {"DrumChar = 1, 2, 3, 4", true, false, nullptr},
        {"DrumChar = 0.1, 0.2, 0.3, 0.4, 1.5, 2.5", true, true,
         [](const TrecVek4DocOptions &o) {
             const auto &p = o.Param_DrumPitchChar;
             // The order is crosswise: the external font's offset, the core font's offset, then
             // the core font's scale and last the external font's scale.
             return p.ExternalFont_OffsetCoef == QPointF(0.1f, 0.2f) &&
                    p.CoreFont_OffsetCoef == QPointF(0.3f, 0.4f) && p.CoreFont_Scale == 1.5f &&
                    p.ExternalFont_ScaleX == 2.5f;
         }},
        // Glyph scales are capped where read.
        {"DrumChar = 0, 0, 0, 0, 100000000000000000, -100000000000000000", true, true,
         [](const TrecVek4DocOptions &o) {
             // The cap works on the magnitude and keeps the sign, so a huge negative scale becomes
             // -DocOption_MaxGlyphRatio rather than being refused.
             const auto &p = o.Param_DrumPitchChar;
             return p.CoreFont_Scale == DocOption_MaxGlyphRatio &&
                    p.ExternalFont_ScaleX == -DocOption_MaxGlyphRatio;
         }},
        {"Digit = 0, 100000000000000000", true, false, nullptr},
        {"SpecialMeter = false, 1", true, true,
         [](const TrecVek4DocOptions &o) { return !o.Param_SpecialMeter.bUCDVIs4thDotForMeter38; }},
        {"Digit = 3, 3.5", true, true,
         [](const TrecVek4DocOptions &o) {
             // WHRatio is not given and keeps its default 0.8. Face 3 is accepted, while 4 in the
             // next row is not.
             return o.Param_MainDigit.Face == dfFace3 && o.Param_MainDigit.Height == 3.5f &&
                    o.Param_MainDigit.WHRatio == 0.8f;
         }},
        {"Digit = 4", true, false, nullptr},
        {"Digit = 1, 0", true, false, nullptr},
        {"Digit = 1, 3, 0", true, false, nullptr},
    };
    for (const Case &c : cases) {
        const QString line = QString::fromUtf8(c.line);
        const TVek4ABCBuffer b(QStringLiteral(".Options\r") + line);
        EXPECT_EQ(b.LineTypeArray[1], c.item ? altSectionOptions_Item : altSectionOptions_Continue) << c.line;
        const TrecVek4DocOptions options = OptionsOf(line);
        // Refusal is for the line as a whole. "HorzSpacing_AW = 4th, 2, 0.5, true, 0.9" does not
        // apply, so not even its coefficient of 2 reaches the options.
        if (!c.applies) {
            EXPECT_TRUE(options == defaults) << c.line;
        }
        // For a line that is no item, ItemOf returns a default record whose flag says nothing
        // about the line, so it is not compared.
        if (c.item) {
            EXPECT_EQ(ItemOf(line).bApplicable, c.applies) << c.line;
        }
        // Calling an empty std::function would throw, hence the test for the rows with nullptr.
        if (c.check) {
            EXPECT_TRUE(c.check(options)) << c.line;
        }
    }
}

TEST(AbcSectionOptions, AcceptedValuesAreTokensAndEndTheItem) {
    // The margin of -1 is refused. Reading stops there, so the 5 after it is not accepted either.
    const QString line = QStringLiteral("Paper = 210, 297, -1, 5");
    const TrecVek4ABCParseInfo_OptionItem item = ItemOf(line);
    // ItemOf has already dropped its own buffer, so the same text is parsed again to turn the
    // item's range back into characters.
    const TVek4ABCBuffer b(QStringLiteral(".Options\r") + line);
    EXPECT_EQ(Str(b.GetABCTextFromRange(item.Header.ABCTextRange)), "Paper = 210, 297");
    // The option name and the two accepted values, 210 and 297.
    ASSERT_EQ(item.Header.TokenItems.size(), 3u);
    EXPECT_EQ(item.Header.TokenItems[0].aType, ttOpionName);
    EXPECT_EQ(item.Header.TokenItems[2].aType, ttOptionValue);
    // The split into values comes before the judgement of them: 210, 297, -1 and 5 each have a
    // range, although just two became tokens.
    EXPECT_EQ(item.ValueRanges.size(), 4u);
}

TEST(AbcSectionOptions, LastApplicableLineWins) {
    // The second line comes later but its sizes are out of bounds, so the first stays in force.
    const TrecVek4DocOptions a = OptionsOf(QStringLiteral("Paper = 297, 210\rPaper = 5, 5"));
    EXPECT_EQ(a.Param_Paper.Width, 297);
    const TrecVek4DocOptions b = OptionsOf(QStringLiteral("Paper = 297, 210\rPaper = 250, 176"));
    EXPECT_EQ(b.Param_Paper.Width, 250);
    // Option lines apply wherever they stand, also in a second ".Options" section.
    const TrecVek4DocOptions c =
        OptionsOf(QStringLiteral("Paper = 297, 210\r.Voice\r1\r.Options\rPaper = 176, 250"));
    EXPECT_EQ(c.Param_Paper.Width, 176);

    TrecVek4DocOptions fixture;
    TVek4ABCBuffer(FixtureText("edge_lines.vekabc")).UpdateOptions(fixture);
    EXPECT_EQ(fixture.Param_Paper.Width, 297);
    EXPECT_EQ(fixture.Param_MainDigit.Face, dfFace3);
    EXPECT_EQ(fixture.Param_Arc.DefaultShape, assFlatFill);
    EXPECT_FALSE(fixture.Param_SpecialMeter.bUCDVIs4thDotForMeter38);
    EXPECT_EQ(fixture.Param_FitFactor, TrecVek4DocOptionsParam_FitFactor());
}

TEST(AbcSectionOptions, UpdateOptionsWritesTheDocumentOptions) {
    // UpdateOptions without an argument puts its result into DocOptions(). The scope is a named
    // local so that it lasts until the test ends, past both the update and the check.
    const TVek4DocumentScope Scope(nullptr, TVek4DocumentScope::dssDefaults);
    TVek4ABCBuffer(QStringLiteral(".Options\rDigit = 2, 4")).UpdateOptions();
    EXPECT_EQ(DocOptions().Param_MainDigit.Height, 4);
}

TEST(AbcSectionOptions, Writers) {
    TrecVek4ABCParseInfo_OptionItem item;
    item.Initialize_Paper();
    // Paper and Arc write an empty text when they hold their defaults, so such a record adds no
    // line.
    EXPECT_EQ(Str(item.ToABCText()), "");
    // The four margins of 20 are the defaults and are left out. One margin that differs, the 12.5
    // below, brings all four back, because values are known by their position alone.
    item.Param_Paper.Initialize(297, 210, 20, 20, 20, 20);
    EXPECT_EQ(Str(item.ToABCText()), "Paper = 297, 210");
    item.Param_Paper.Initialize(215.9f, 279.4f, 20, 20, 12.5f, 20);
    EXPECT_EQ(Str(item.ToABCText()), "Paper = 215.9, 279.4, 20, 20, 12.5, 20");

    item.Initialize_Arc();
    EXPECT_EQ(Str(item.ToABCText()), "");
    item.Param_Arc.DefaultShape = assFlatFill;
    EXPECT_EQ(Str(item.ToABCText()), "Arc = 2");
    item.Param_Arc.MaxLengthForConvertToFlat = 30;
    // The 4 is the untouched second value. It has to be written so that 30.0 stands in third
    // place.
    EXPECT_EQ(Str(item.ToABCText()), "Arc = 2, 4, 30.0");
    item.Param_Arc.GapCoefY_Arcs = 0.5f;
    // 0.40 is likewise an untouched value, written to reach the fifth place.
    EXPECT_EQ(Str(item.ToABCText()), "Arc = 2, 4, 30.0, 0.40, 0.50");

    item.Initialize_HorzSpacing_AW();
    // The table is written even though bUseAWCoefTable is still false, so its numbers are not lost
    // while it is switched off.
    item.Param_HorzSpacing_AW.AWCoefTable = {1, 1.5f, 2, 2.5f, 3, 3.5f, 4, 4.5f};
    EXPECT_EQ(Str(item.ToABCText()),
              "HorzSpacing_AW = 16th, 1.300, 0.600, False, 1.000,1.500,2.000,2.500,3.000,3.500,4.000,4.500");
    // The table entries are joined by commas without blanks and still split on reading: four
    // leading values and eight entries make twelve.
    EXPECT_EQ(ItemOf(item.ToABCText()).ValueRanges.size(), 12u);

    item.Initialize_DrumPitchChar();
    // Unlike Paper and Arc, this record and the Chord and Lyric records below are written in full
    // even at their defaults.
    EXPECT_EQ(Str(item.ToABCText()), "DrumChar = 0.00, -0.10, 0.00, 0.00, 1.00, 1.00");
    item.Initialize_Chord();
    EXPECT_EQ(Str(item.ToABCText()), "Chord = SubStyleNormal, True, 0.50, False, 0.40, 1.70, False");
    item.Initialize_Lyric();
    EXPECT_EQ(Str(item.ToABCText()), "Lyric = True, 0.0, 1.0, 0");
}

// The comparison at the end is exact, so the numbers used here must survive the decimals that the
// writers keep.
TEST(AbcSectionOptions, WrittenRecordsReadBack) {
    // One record is reused throughout: each Initialize call selects the option before its own
    // parameters are filled in, and push_back stores a copy.
    TrecVek4ABCParseInfo_OptionItem item;
    std::vector<TrecVek4ABCParseInfo_OptionItem> items;
    item.Initialize_Digit();
    item.Param_Digit = {dfFace2, 3.25f, 0.75f};
    items.push_back(item);
    item.Initialize_Paper();
    // A margin of 0 is allowed, whereas OptionLines shows -1 being refused.
    item.Param_Paper.Initialize(215.9f, 279.4f, 19.05f, 25.4f, 10, 0);
    items.push_back(item);
    item.Initialize_HorzSpacing_AW();
    item.Param_HorzSpacing_AW.RefDuration = sd8th;
    item.Param_HorzSpacing_AW.RefAWCoef = 1.75f;
    item.Param_HorzSpacing_AW.bUseAWCoefTable = true;
    // The entries stay from 1 to 5. OptionLines has a line with a table entry of 0.9 that does not
    // apply, and a record like that could not be read back.
    item.Param_HorzSpacing_AW.AWCoefTable = {1, 1.25f, 1.5f, 2, 2.5f, 3, 4, 5};
    items.push_back(item);
    item.Initialize_HorzSpacing_Gap();
    item.Param_HorzSpacing_Gap = {0.125f, 0.25f, 0.5f, 0.75f, 1, false, true, true};
    items.push_back(item);
    item.Initialize_VertSpacing();
    item.Param_VertSpacing = {-0.5f, 0.25f, 0.75f, 1.5f};
    items.push_back(item);
    item.Initialize_FitFactor();
    item.Param_FitFactor = {2.5f, false, 1.25f, true};
    items.push_back(item);
    item.Initialize_Arc();
    item.Param_Arc = {assEllipseStroke, cfactfWrap, 12.5f, 0.25f, 0.75f};
    items.push_back(item);
    item.Initialize_Accomp();
    item.Param_Accomp = {nssItalicSmallSize, true};
    items.push_back(item);
    item.Initialize_Chord();
    item.Param_Chord.NoteSubStyle = nssGrace;
    item.Param_Chord.CommonRightDurationPosYCoef = 4;
    item.Param_Chord.NoteSpacing = {true, 0.5f, 1.25f};
    items.push_back(item);
    item.Initialize_DrumPitchChar();
    // The record alternates offset and scale, while the written line puts both offsets before the
    // scales. The numbers all differ, so a mismatch between writer and reader would show.
    item.Param_DrumPitchChar = {QPointF(0.25, -0.5), 1.5f, QPointF(-0.25, 0.75), 0.5f};
    items.push_back(item);
    item.Initialize_Lyric();
    item.Param_Lyric = {false, 0.5f, 1.5f, lctCompressX};
    items.push_back(item);
    item.Initialize_SpecialMeter();
    item.Param_SpecialMeter.bUCDVIs4thDotForMeter38 = false;
    items.push_back(item);

    for (const TrecVek4ABCParseInfo_OptionItem &written : items) {
        // A fresh default record for each item, so one option cannot hide an error in another.
        TrecVek4DocOptions expected;
        ABC_OptionItem_ApplyTo(
            [&] {
                // These records were filled by hand and never judged by the reader, so the flag is
                // set on a copy before the values are applied.
                auto applicable = written;
                applicable.bApplicable = true;
                return applicable;
            }(),
            expected);
        // The same record goes the other way round, through its text and the reader, and both
        // routes must give equal options.
        const TrecVek4DocOptions read = OptionsOf(written.ToABCText());
        EXPECT_TRUE(read == expected) << Str(written.ToABCText());
    }
}

TEST(AbcSectionOptions, EditsChangeTheLineThatApplies) {
    TrecVek4ABCParseInfo_OptionItem paper;
    paper.Initialize_Paper();
    paper.Param_Paper.Initialize(297, 210, 20, 20, 20, 20);
    struct Case {
        const char *text;
        const char *result;
    };
    // A lone refused line is replaced. If a line applies, that one is replaced, and a refused line
    // after it stays with its comment. Without a Paper line a new one goes to the end of the
    // section, before ".Voice". Without a section one is appended, after the line break that
    // ".Voice" lacks.
    const Case cases[] = {
        {".Options\rPaper = 210, 297, -1\r", ".Options\rPaper = 297, 210\r"},
        {".Options\rPaper = 250, 176\rPaper = 1, 1 /* bad */\r",
         ".Options\rPaper = 297, 210\rPaper = 1, 1 /* bad */\r"},
        {".Options\rDigit = 1\r", ".Options\rDigit = 1\rPaper = 297, 210\r"},
        {".Options\r.Voice\r", ".Options\rPaper = 297, 210\r.Voice\r"},
        {".Voice", ".Voice\r.Options\rPaper = 297, 210\r"},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        TVek4ABCTextReplaceItems items;
        // The edit just describes a replacement; the text changes when ABC_ApplyReplaceItems
        // carries it out.
        ABC_TextReplaceItems_Add(items, TVek4ABCBuffer(text).SectionOptions_EditItem(paper));
        const QString after = ABC_ApplyReplaceItems(text, items);
        EXPECT_EQ(Str(after), c.result) << c.text;
        // Reading the result again proves that the edited line is the one in force, also where
        // "Paper = 1, 1" still follows it.
        EXPECT_EQ(OptionsOf(after).Param_Paper.Width, 297) << c.text;
    }
    // Back to the default paper: its line is emptied, nothing is added.
    paper.Param_Paper.SetToDefault();
    // The default paper is written as an empty text, so "Paper = 250, 176" vanishes while its line
    // break stays. That is why two line breaks end the result.
    const QString text = QStringLiteral(".Options\rPaper = 250, 176\r");
    TVek4ABCTextReplaceItems items;
    ABC_TextReplaceItems_Add(items, TVek4ABCBuffer(text).SectionOptions_EditItem(paper));
    EXPECT_EQ(Str(ABC_ApplyReplaceItems(text, items)), ".Options\r\r");
    // With no line to empty there is nothing to replace, which the edit reports by an invalid
    // range.
    EXPECT_FALSE(
        TVek4ABCBuffer(QStringLiteral(".Options\r")).SectionOptions_EditItem(paper).TextRange.IsValid());
}
