// The small grammars shared by the readers: horizontal locations, offsets, rotations, transforms and
// the control options of the basic symbols, each read and written back.
#include "AbcTestText.h"
#include "Vek4.ABC.SymbolCommon.h"
#include "Vek4.Basic.DocOptions.h"

#include <gtest/gtest.h>

// The reader takes a location from the start of the text and leaves what follows to its caller.
// endPos is the index of the last character read, not one past it: "@12,30x" ends at 5 with the x
// left over, and "@2l=" ends at 2, before the equals sign.
TEST(HorzLocation, ReadAndWrittenBack) {
    struct Case {
        QString text;
        int32_t endPos; // -1: rejected
        std::string written;
    };
    // Writing brings a location into one fixed form: "@2l" gets a capital L, "@2." and "@2.5" get
    // two decimals, and the mixed marks of "|/|//" are gathered into two barlines followed by
    // three notes. Numbers after "@" count from 1, so the rows with 0 or a minus sign are
    // rejected.
    const Case cases[] = {
        {"@@3", 2, "@@3"},    {"@2R", 2, "@2R"},   {"@2L", 2, "@2L"},
        {"@2l=", 2, "@2L"},   {"@2,3", 3, "@2,3"}, {"@12,30x", 5, "@12,30"},
        {"@2.5", 3, "@2.50"}, {"@2.", 2, "@2.00"}, {"|/|//", 4, "||///"},
        {"/=", 0, "/"},       {"||", 1, "||"},     {"@0L", -1, ""},
        {"@@0", -1, ""},      {"@2", -1, ""},      {"@3x", -1, ""},
        {"@2,0", -1, ""},     {"@-1L", -1, ""},    {"@", -1, ""},
        {"@@", -1, ""},       {"x", -1, ""},       {"@,1", -1, ""},
    };
    for (const Case &c : cases) {
        TrecVek4HorzLocation location;
        // -2 is neither an index nor the -1 of a rejected text, so the check below also proves
        // that the reader sets endPos when it fails.
        int32_t endPos = -2;
        EXPECT_EQ(ABC_ParseHorzLocation(c.text, WholeRange(c.text), location, endPos), c.endPos >= 0)
            << c.text.toStdString();
        EXPECT_EQ(endPos, c.endPos) << c.text.toStdString();
        // Checked for rejected rows too: after a failed read the location has to be invalid, and
        // an invalid location writes as empty text.
        EXPECT_EQ(location.ToABCText().toStdString(), c.written) << c.text.toStdString();
        EXPECT_EQ(location.IsValid(), c.endPos >= 0);
    }

    // The values are kept from 0.
    TrecVek4HorzLocation location;
    int32_t endPos = -1;
    ASSERT_TRUE(ABC_ParseHorzLocation("@2,3", WholeRange("@2,3"), location, endPos));
    EXPECT_EQ(location.aType, hltAbsLocate_BarlineAndNote);
    EXPECT_EQ(location.AbsLocate_BarlineAndNote_BarlinePos, 1);
    EXPECT_EQ(location.AbsLocate_BarlineAndNote_NotePos, 2);
    // The shift by one applies to the fraction form as well: 2.5 in the text is 1.5 in the record,
    // and writing adds the 1 again.
    ASSERT_TRUE(ABC_ParseHorzLocation("@2.5", WholeRange("@2.5"), location, endPos));
    EXPECT_EQ(location.aType, hltAbsLocate_MeasurePos);
    EXPECT_FLOAT_EQ(location.AbsLocate_MeasurePos_MeasurePos, 1.5f);
    ASSERT_TRUE(ABC_ParseHorzLocation("|/|//", WholeRange("|/|//"), location, endPos));
    // Relative locations hold plain counts of the marks, so nothing is subtracted here: two "|"
    // give 2 and three "/" give 3.
    EXPECT_EQ(location.RelLocate_BarlineAndNote_BarlinesCount, 2);
    EXPECT_EQ(location.RelLocate_BarlineAndNote_NotesCount, 3);
}

// Starts from records instead of texts, so a form whose writer and reader disagree about the shift
// by one, or about which kind of location a text means, fails here.
TEST(HorzLocation, EveryFormReadsBackAsWritten) {
    TrecVek4HorzLocation forms[6];
    forms[0].InitializeToAbsLocate_Barline(4, true);
    // A location is written with two decimals, so a value such as 2.25 comes back equal, while one
    // with more digits would be rounded in the text.
    forms[1].InitializeToAbsLocate_MeasurePos(2.25f);
    forms[2].InitializeToAbsLocate_BarlineAndNote(0, 7);
    forms[3].InitializeToAbsLocate_BasicIndex(11);
    forms[4].InitializeToRelLocate_BarlineAndNote(1, 2);
    forms[5].SetToDefault();
    for (const TrecVek4HorzLocation &form : forms) {
        const QString text = form.ToABCText();
        TrecVek4HorzLocation back;
        int32_t endPos = -1;
        ASSERT_TRUE(ABC_ParseHorzLocation(text, WholeRange(text), back, endPos)) << text.toStdString();
        EXPECT_EQ(back, form) << text.toStdString();
    }
    // The default is a real location, barline 0 and note 0 in the record, written from 1. It
    // differs from a freshly constructed location, which is invalid and writes nothing, as the
    // last check of this test shows.
    EXPECT_EQ(forms[5].ToABCText(), "@1,1");
    // The argument is added to the note count of a relative location: 2 + 3 gives five slashes,
    // and the single barline stays. An absolute location comes back unchanged.
    EXPECT_EQ(forms[4].AdjustForRelBarlineNote(3).ToABCText(), "|/////");
    EXPECT_EQ(forms[2].AdjustForRelBarlineNote(3), forms[2]);
    EXPECT_EQ(TrecVek4HorzLocation().ToABCText(), "");
}

TEST(OffsetRotateTransform, Read) {
    QPointF offset;
    int32_t endPos = -1;
    EXPECT_TRUE(ABC_ParseOffsetCoef("(1.5,-2.0)", WholeRange("(1.5,-2.0)"), offset, endPos));
    EXPECT_EQ(offset, QPointF(1.5, -2.0));
    EXPECT_EQ(endPos, 9);
    EXPECT_TRUE(ABC_ParseOffsetCoef("(1,2)=x", WholeRange("(1,2)=x"), offset, endPos));
    EXPECT_EQ(endPos, 4);
    // Offsets are strict: a blank after the bracket or the comma, another separator, a missing
    // number or a missing bracket each make the whole offset fail.
    for (const QString bad : {"( 1.5,2)", "(1.5, 2)", "(1.5,2", "(1;2)", "(1,)", "1,2"}) {
        EXPECT_FALSE(ABC_ParseOffsetCoef(bad, WholeRange(bad), offset, endPos)) << bad.toStdString();
        // A failed read clears the result. The first bad text would otherwise still show the (1,2)
        // of the read before it.
        EXPECT_EQ(offset, QPointF(0, 0));
    }

    TrecVek4Rotate rotate;
    EXPECT_TRUE(ABC_ParseRotate("Rotate90", WholeRange("Rotate90"), rotate, endPos));
    EXPECT_EQ(rotate.aType, rt90);
    // The keyword is read in either case. A plain 90 has a type of its own, while -30.5 becomes
    // rtAny with the number kept in Angle.
    EXPECT_TRUE(ABC_ParseRotate("rotate-30.5", WholeRange("rotate-30.5"), rotate, endPos));
    EXPECT_EQ(rotate.aType, rtAny);
    EXPECT_FLOAT_EQ(rotate.Angle, -30.5f);
    EXPECT_EQ(endPos, 10);
    EXPECT_FALSE(ABC_ParseRotate("Rotate", WholeRange("Rotate"), rotate, endPos));
    EXPECT_FALSE(ABC_ParseRotate("Rot90", WholeRange("Rot90"), rotate, endPos));

    // An item that does not read is skipped; the next one still reads.
    const QString text = "{1.2, x, true}";
    TrecVek4SymbolTransform2 transform;
    TVek4ABCTokenInfoItems tokens;
    // Items are known by their place. The unreadable x uses up the second place, so Sy keeps its
    // default of 1 and "true" still lands in the third, the mirror flag. Blanks after commas are
    // accepted here, unlike in an offset.
    ASSERT_TRUE(ABC_ParseTransform(text, WholeRange(text), transform, endPos, tokens));
    EXPECT_FLOAT_EQ(transform.Sx, 1.2f);
    EXPECT_EQ(transform.Sy, 1.0f);
    EXPECT_TRUE(transform.bMirror);
    EXPECT_EQ(endPos, 13);
    // A token is made for an item that was read, so the skipped x has none and the index of a
    // token is not the place of its item.
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0].aType, ttNumber);
    EXPECT_EQ(RangeText(text, tokens[0].ABCTextRange), "1.2");
    EXPECT_EQ(tokens[1].aType, ttBool);
    EXPECT_EQ(RangeText(text, tokens[1].ABCTextRange), "true");

    // Emptied first so that the check for no tokens speaks of the next read alone. The transform
    // is deliberately left as it was: it still holds 1.2 and the mirror flag, and reading "{}" has
    // to bring it back to the default.
    tokens.clear();
    ASSERT_TRUE(ABC_ParseTransform("{}", WholeRange("{}"), transform, endPos, tokens));
    EXPECT_TRUE(transform.IsDefault());
    EXPECT_TRUE(tokens.empty());
    EXPECT_FALSE(ABC_ParseTransform("{1,2", WholeRange("{1,2"), transform, endPos, tokens));
    EXPECT_FALSE(ABC_ParseTransform("1,2", WholeRange("1,2"), transform, endPos, tokens));
    // Scales are glyph ratios, capped where read.
    ASSERT_TRUE(ABC_ParseTransform("{100000000000000000, -100000000000000000}",
                                   WholeRange("{100000000000000000, -100000000000000000}"), transform, endPos,
                                   tokens));
    // The cap works on both sides and keeps the sign, so a huge negative scale ends at minus the
    // limit.
    EXPECT_EQ(transform.Sx, DocOption_MaxGlyphRatio);
    EXPECT_EQ(transform.Sy, -DocOption_MaxGlyphRatio);

    TrecVek4SymbolTransform2 full;
    full.Initialize(1.5f, 0.75f, true, false, rt180, 0);
    const QString written = full.ToABCText(true);
    ASSERT_TRUE(ABC_ParseTransform(written, WholeRange(written), transform, endPos, tokens));
    EXPECT_EQ(transform, full) << written.toStdString();
}

// A group is a width, an optional bracketed list of spacings, then a hide level and a connection.
// The keyword and the enumerator of a hide level are complements: "None" reads as shlAll, "Note"
// as shlOther and "Other" as shlNote, so the two must not be matched by name.
TEST(ControlOptions, Read) {
    struct Case {
        QString group;
        bool ok;
        float aw;
        float spacing0, spacing1;
        TVek4SymbolHideLevel hide;
        TVek4UnderlineConnectType connect;
    };
    // A bad detail costs just that detail, but a bad width costs the group. In "(0.5,-1,0.7)" the
    // negative entry becomes 0 and 0.5 stays; an unclosed list is dropped whole while the width 1
    // is kept. A width of -0.005 is taken as 0, whereas -1, a missing number or a missing brace
    // rejects the group.
    const Case cases[] = {
        {"{C:0,Note}", true, 0, 0, 0, shlOther, ulctAuto},
        {"{c:1,none}", true, 1, 0, 0, shlAll, ulctAuto},
        {"{C:1,UnderlineOnly2}", true, 1, 0, 0, shlDurationExclude2, ulctAuto},
        {"{C:1, Other , unconnect}", true, 1, 0, 0, shlNote, ulctAlwaysUnconnect},
        // The connection is read only after a hide level that was understood.
        {"{C:1,Bogus,Connect}", true, 1, 0, 0, shlNone, ulctAuto},
        {"{C:1(0.5,-1,0.7)}", true, 1, 0.5f, 0, shlNone, ulctAuto},
        {"{C:1(0.5,0.7}", true, 1, 0, 0, shlNone, ulctAuto},
        {"{C:1.500(0.800,0,0,0,0,0,0),DigitExclude,Connect}", true, 1.5f, 0.8f, 0, shlDigitOnly,
         ulctAlwaysConnect},
        {"{C:-0.005}", true, 0, 0, 0, shlNone, ulctAuto},
        {"{C:-1}", false, 0, 0, 0, shlNone, ulctAuto},
        {"{C:}", false, 0, 0, 0, shlNone, ulctAuto},
        {"{C:x}", false, 0, 0, 0, shlNone, ulctAuto},
        {"{D:1}", false, 0, 0, 0, shlNone, ulctAuto},
        {"{}", false, 0, 0, 0, shlNone, ulctAuto},
        {"{C:1", false, 0, 0, 0, shlNone, ulctAuto},
        {"C:1", false, 0, 0, 0, shlNone, ulctAuto},
    };
    for (const Case &c : cases) {
        TrecVek4SymbolControlOptions options;
        int32_t endPos = -2;
        EXPECT_EQ(ABC_ParseControlOptionsGroup(c.group, WholeRange(c.group), options, endPos), c.ok)
            << c.group.toStdString();
        // In each accepted row the closing brace is the last character, so a good read has to end
        // exactly there, even when an item inside was not understood.
        EXPECT_EQ(endPos, c.ok ? c.group.size() - 1 : -1) << c.group.toStdString();
        // The option columns of rejected rows are fillers and are not compared.
        if (!c.ok) continue;
        EXPECT_FLOAT_EQ(options.AWCoef.AWCoef, c.aw) << c.group.toStdString();
        EXPECT_FLOAT_EQ(options.AWCoef.RightLineSpacingCoefArray[0], c.spacing0) << c.group.toStdString();
        EXPECT_FLOAT_EQ(options.AWCoef.RightLineSpacingCoefArray[1], c.spacing1) << c.group.toStdString();
        EXPECT_EQ(options.HideLevel, c.hide) << c.group.toStdString();
        EXPECT_EQ(options.UnderlineConnectType, c.connect) << c.group.toStdString();
    }
}

TEST(ControlOptions, WrittenAndReadBack) {
    struct Case {
        TrecVek4SymbolControlOptions options;
        std::string written;
    };
    std::vector<Case> cases(7);
    cases[0].written = "";
    cases[1].options.AWCoef.LockTo(2);
    cases[1].written = "{C:2.000}";
    cases[2].options.HideLevel = shlAll;
    // The items go by position, so a hide level needs a width before it, and the automatic width
    // is written as 0.
    cases[2].written = "{C:0,None}";
    cases[3].options.UnderlineConnectType = ulctAlwaysConnect;
    // "All" is written although nothing is hidden, because the reader takes a connection only
    // behind a hide level it knows. Without it "Connect" would be lost.
    cases[3].written = "{C:0,All,Connect}";
    cases[4].options.AWCoef.RightLineSpacingCoefArray = {0.8f, 0.8f, 0, 0, 0, 0, 0};
    // With a spacing list the width is written with three decimals even when it is 0, and the list
    // has all seven entries, its zeros shortened to "0".
    cases[4].written = "{C:0.000(0.800,0.800,0,0,0,0,0)}";
    cases[5].options.AWCoef.LockTo(1.5f);
    cases[5].options.AWCoef.RightLineSpacingCoefArray = {0.8f, 0, 0, 0, 0, 0, 0};
    cases[5].options.HideLevel = shlDigitOnly;
    cases[5].options.UnderlineConnectType = ulctAlwaysConnect;
    cases[5].written = "{C:1.500(0.800,0,0,0,0,0,0),DigitExclude,Connect}";
    // Spacing behind a zero first entry is still written, so it survives the text.
    cases[6].options.AWCoef.LockTo(1);
    cases[6].options.AWCoef.RightLineSpacingCoefArray = {0, 0.6f, 0, 0, 0, 0, 0.25f};
    cases[6].written = "{C:1.000(0,0.600,0,0,0,0,0.250)}";
    for (const Case &c : cases) {
        const QString text = c.options.ToABCText();
        EXPECT_EQ(text.toStdString(), c.written);
        // Default options write no text at all, and an empty text is not a group that could be
        // read back.
        if (text.isEmpty()) continue;
        TrecVek4SymbolControlOptions back;
        int32_t endPos = -1;
        ASSERT_TRUE(ABC_ParseControlOptionsGroup(text, WholeRange(text), back, endPos)) << c.written;
        EXPECT_EQ(back, c.options) << c.written;
    }
}

TEST(ControlOptions, ChangingTheWidthKeepsTheSpacingInProportion) {
    TrecVek4SymbolControlOptions_AWCoef aw;
    aw.LockTo(1.0f);
    aw.RightLineSpacingCoefArray = {0.5f, 0.25f, 0.1f, 0, 0, 0, 0};
    // The spacings are multiplied by new width over old width, here 2 / 1, so 0.5 becomes 1.0 and
    // 0.1 becomes 0.2.
    aw.ChangeAWCoef(2.0f);
    EXPECT_EQ(aw.AWCoef, 2.0f);
    EXPECT_FLOAT_EQ(aw.RightLineSpacingCoefArray[0], 1.0f);
    EXPECT_FLOAT_EQ(aw.RightLineSpacingCoefArray[2], 0.2f);
    // Width 0 means automatic, and going back to it drops the spacings as well.
    aw.ChangeAWCoef(0);
    EXPECT_TRUE(aw.IsDefault());
    EXPECT_FALSE(aw.HasRightLineSpacing());
    // From the automatic width, a new width starts without locked spacing.
    aw.RightLineSpacingCoefArray[0] = 0.7f;
    // There is no ratio to scale by when the old width is 0, so the 0.7 set by hand is discarded,
    // not carried over.
    aw.ChangeAWCoef(1.2f);
    EXPECT_EQ(aw.AWCoef, 1.2f);
    EXPECT_FALSE(aw.RightLineSpacingCoefIsLocked());

    TVek4SymbolHideLevel level = shlNone;
    int32_t endPos = -1;
    ASSERT_TRUE(HideLevel_ParseKeyword("UnderlineOnly2", WholeRange("UnderlineOnly2"), level, endPos));
    EXPECT_EQ(level, shlDurationExclude2);
    EXPECT_EQ(endPos, 13);
    // A value outside the enumeration falls back to "All", the keyword that hides nothing.
    EXPECT_EQ(HideLevel_GetKeyword(static_cast<TVek4SymbolHideLevel>(99)), "All");
}
