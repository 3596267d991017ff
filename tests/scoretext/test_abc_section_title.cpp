// The ".Title" section: title lines, the title buffer's writers and the first key and tempo edits.
#include "ScoreTextFixtures.h"

#include <gtest/gtest.h>

namespace {

// Returns a copy of the title buffer, so it outlives the temporary parse.
TrecVek4SectionTitleBuffer TitleOf(const QString &SectionText) {
    return TVek4ABCBuffer(QStringLiteral(".Title\r") + SectionText).Section_Title.Buffer;
}

} // namespace

TEST(AbcSectionTitle, TitleLines) {
    struct Case {
        const char *line;
        bool item;
        TVek4SectionTitleItemType type;
        const char *text;
    };
    // Commas and braces belong to the text, and blanks at both ends are dropped. An empty value is
    // still an item, but a line without "=" is not. LinePos needs seven numbers: three are too
    // few, and an "x" among seven refuses the line.
    const Case cases[] = {
        {"Title = Song, part 2", true, tbitTitle, "Song, part 2"},
        {"Title =", true, tbitTitle, ""},
        {"Title = ", true, tbitTitle, ""},
        {"title = X", true, tbitTitle, "X"},
        {"SubTitle2 =  {a}, b ", true, tbitSubTitle2, "{a}, b"},
        {"KeyAndMeters = {1=C,2/4}", true, tbitKeyAndMeters, "{1=C,2/4}"},
        {"Title", false, tbitIntro, ""},
        {"Titles = X", false, tbitIntro, ""},
        {"LinePos = 0, 0, 16", false, tbitIntro, ""},
        {"LinePos = 0, 0, 16, 20, 16, x, 20", false, tbitIntro, ""},
    };
    for (const Case &c : cases) {
        const TVek4ABCBuffer b(QStringLiteral(".Title\r") + QString::fromUtf8(c.line));
        EXPECT_EQ(b.LineTypeArray[1], c.item ? altSectionTitle_Item : altSectionTitle_Continue) << c.line;
        // For rows that are no item, the type and text columns are fillers and are not looked at.
        if (c.item) {
            EXPECT_EQ(Str(b.Section_Title.Buffer.GetText(c.type)), c.text) << c.line;
        }
    }
}

TEST(AbcSectionTitle, LaterLinesOverrideAndLinePosTakesSevenNumbers) {
    // The first LinePos line has one number too many and is still taken. The second has three, is
    // refused as a whole, and so does not override the first.
    const TrecVek4SectionTitleBuffer t =
        TitleOf(QStringLiteral("Title = A\rTitle = B\rLinePos = 1, 2, 3, 4, 5, 6, 7, 8\rLinePos = 0, 0, 16"));
    EXPECT_EQ(t.GetText(tbitTitle), "B");
    // The array has eight entries, but a line fills seven: the 8 of the text is dropped and the
    // last entry stays 0.
    const TVek4TitleLinePosArray expected = {1, 2, 3, 4, 5, 6, 7, 0};
    EXPECT_EQ(t.LinePosArray, expected);
}

TEST(AbcSectionTitle, TokensInTextOrder) {
    const TVek4ABCBuffer b(QStringLiteral(".Title\rTitle = Song\rLinePos = 0, 0, 16, 20, 16, 16, 20"));
    const TVek4ABCTokenInfoItems &tokens = b.Section_Title.TokenItems;
    // Name and text of the title, then the name LinePos and its seven numbers.
    ASSERT_EQ(tokens.size(), 10u);
    EXPECT_EQ(tokens[0].aType, ttTitleItemName);
    EXPECT_EQ(tokens[1].aType, ttTitleItemText);
    EXPECT_EQ(tokens[2].aType, ttTitleItemName);
    // Strictly rising starts mean that no token is repeated or out of place.
    for (size_t i = 1; i < tokens.size(); ++i)
        EXPECT_LT(tokens[i - 1].ABCTextRange.StartIndex, tokens[i].ABCTextRange.StartIndex) << i;
}

TEST(AbcSectionTitle, SectionWrittenAndReadBack) {
    TrecVek4SectionTitleBuffer t;
    t.SetToDefault(true);
    t.SetText(tbitIntro, QStringLiteral("To Mary"));
    t.SetText(tbitTitle, QStringLiteral("Song, part 2"));
    // Nested braces and the commas in them must come back unchanged, as must the escapes in the
    // next text, which are kept as typed and not decoded.
    t.SetText(tbitWordsByAndMusicBy, QStringLiteral("{{A, C}词, B}"));
    t.SetText(tbitExpression, QStringLiteral("{J=96}Allegro\\s\\x4E2D"));
    t.LinePosArray[2] = 12.5f;
    const QString text = t.ToABCText(true);
    // Items without a text are written too, as "SubTitle = " shows.
    EXPECT_TRUE(
        text.startsWith(QStringLiteral(".Title\rIntro = To Mary\rTitle = Song, part 2\rSubTitle = \r")))
        << Str(text);
    EXPECT_TRUE(text.endsWith(QStringLiteral("LinePos = 0.0, 0.0, 12.5, 20.0, 16.0, 16.0, 20.0\r")));
    // Reading the written section must give back every text and line position, including the
    // changed 12.5.
    EXPECT_TRUE(TVek4ABCBuffer(text).Section_Title.Buffer == t);
}

TEST(AbcSectionTitle, SingleLineFormAndDefaults) {
    TrecVek4SectionTitleBuffer t;
    t.SetToDefault(true);
    // The seven texts come first, each in braces so that a comma inside stays part of it, then the
    // seven line positions. The flag of SetToDefault chooses between two sets of positions, with
    // 16.0 here and 13.0 below.
    EXPECT_EQ(Str(t.ToABCText_SingleLine(false)),
              "{}, {}, {}, {}, {}, {}, {}, 0.0, 0.0, 16.0, 20.0, 16.0, 16.0, 20.0");
    t.SetToDefault(false);
    t.SetText(tbitTitle, QStringLiteral("Lullaby"));
    // Passing true puts the whole line in one more pair of braces.
    EXPECT_EQ(Str(t.ToABCText_SingleLine(true)),
              "{{}, {Lullaby}, {}, {}, {}, {}, {}, 0.0, 0.0, 13.0, 20.0, 13.0, 13.0, 20.0}");
}

TEST(AbcSectionTitle, TextsAreCutAt300Characters) {
    const TrecVek4SectionTitleBuffer t = TitleOf(QStringLiteral("Title = ") + QString(400, u'x'));
    EXPECT_EQ(t.GetText(tbitTitle).size(), 300);
}

TEST(AbcSectionTitle, ChangeFirstKey) {
    struct Case {
        const char *text;
        int32_t key;
        const char *result;
    };
    // Keys count semitones up from C, so 7 is G, 10 is bB and 1 is #C. The first key mark found is
    // replaced, even after a meter group, and always gets "1=". If there is none, the key goes to
    // the front of a group of meters, or into new braces before the text. "{GAP:3}" is no such
    // group and stays as it is.
    const Case cases[] = {
        {"{1=C,2/4}", 7, "{1=G,2/4}"},
        {"Andante", 7, "{1=G}Andante"},
        {"", 7, "{1=G}"},
        {"{5=D,2/4}", 7, "{1=G,2/4}"},
        {"{C,2/4}", 10, "{1=bB,2/4}"},
        {"{2/4,3/4}", 1, "{1=#C,2/4,3/4}"},
        {"Andante {1=bE,3/4}", 2, "Andante {1=D,3/4}"},
        {"{3/4} then {1=D}", 9, "{3/4} then {1=A}"},
        {"{GAP:3}x", 7, "{1=G}{GAP:3}x"},
    };
    for (const Case &c : cases) {
        TrecVek4SectionTitleBuffer t;
        t.SetText(tbitKeyAndMeters, QString::fromUtf8(c.text));
        // The result is true whether a mark was replaced or a new one was added.
        EXPECT_TRUE(t.ChangeFirstKey(c.key));
        EXPECT_EQ(Str(t.GetText(tbitKeyAndMeters)), c.result) << c.text;
    }
}

TEST(AbcSectionTitle, ChangeInitTempo) {
    struct Case {
        const char *text;
        const char *result;
    };
    // "{J=9}" does not read as a tempo mark, so it stays and a new mark goes in front of it. A
    // lower-case "j" is recognised but written back as "J".
    const Case cases[] = {
        {"{J=120}Allegro", "{J=96}Allegro"},
        {"Allegro", "{J=96}Allegro"},
        {"", "{J=96}"},
        // The mark keeps its beat unit; only its number changes.
        {"{J.=60}Andante", "{J.=96}Andante"},
        {"Allegro {j_=60}", "Allegro {J_=96}"},
        {"{J2=40}", "{J2=96}"},
        {"{J=9}Slow", "{J=96}{J=9}Slow"},
    };
    for (const Case &c : cases) {
        TrecVek4SectionTitleBuffer t;
        t.SetText(tbitExpression, QString::fromUtf8(c.text));
        EXPECT_TRUE(t.ChangeInitTempo(96));
        EXPECT_EQ(Str(t.GetText(tbitExpression)), c.result) << c.text;
    }
    // A tempo beyond what a mark holds is written at the nearest end, so that it still reads as a mark.
    TrecVek4SectionTitleBuffer t;
    t.SetText(tbitExpression, QStringLiteral("{J_=60}"));
    // 900 is cut to 500, the number then written into the mark.
    t.ChangeInitTempo(900);
    EXPECT_EQ(Str(t.GetText(tbitExpression)), "{J_=500}");
    // J_ is half a beat, so 500 of them make 250 beats.
    EXPECT_FLOAT_EQ(t.GetFirstTempo(), 250.0f);
}

TEST(AbcSectionTitle, FirstMeterKeyAndTempo) {
    struct Case {
        const char *keyAndMeters, *expression;
        int32_t fenZi, fenMu, key;
        float tempo;
    };
    // The tempo counts plain J beats: 60 dotted ones give 90 and 60 halves give 30. Without a
    // readable mark the result is 120, and without a meter it is 0/0. The key 1=bB gives -2 here,
    // although ChangeFirstKey takes 10 for the same key.
    const Case cases[] = {
        {"{1=C,2/4}", "{J=120}Allegro", 2, 4, 0, 120},
        {"", "", 0, 0, 0, 120},
        {"{2/4,3/4}{1=D}", "Andante {J.=60}", 2, 4, 2, 90},
        {"Moderato", "{J_=60}", 0, 0, 0, 30},
        {"{1=bB}", "{J=9}", 0, 0, -2, 120},
    };
    for (const Case &c : cases) {
        TrecVek4SectionTitleBuffer t;
        t.SetText(tbitKeyAndMeters, QString::fromUtf8(c.keyAndMeters));
        t.SetText(tbitExpression, QString::fromUtf8(c.expression));
        TrecVek4Meter meter;
        // No row expects -99 or a tempo of 0, so these start values would reveal an output that
        // GetMelodyInfo leaves unwritten.
        int32_t key = -99;
        float tempo = 0;
        t.GetMelodyInfo(meter, key, tempo);
        EXPECT_EQ(meter.FenZi, c.fenZi) << c.keyAndMeters;
        EXPECT_EQ(meter.FenMu, c.fenMu) << c.keyAndMeters;
        EXPECT_EQ(key, c.key) << c.keyAndMeters;
        EXPECT_FLOAT_EQ(tempo, c.tempo) << c.expression;
    }
    TrecVek4SectionTitleBuffer t;
    t.SetText(tbitKeyAndMeters, QStringLiteral("{1=D,3/4,6/8}"));
    t.SetText(tbitExpression, QStringLiteral("{6/8}{J.=60}"));
    EXPECT_EQ(t.GetMeters().size(), 2u);
    TrecVek5MeterAndKeyAndTempo v;
    t.GetMeterAndKeyAndTempo(v);
    EXPECT_EQ(v.Meter.FenZi, 6); // the expression's meter takes precedence
    EXPECT_EQ(v.Key.ToKey12(), 2);
    // 60 dotted beats of one and a half J each.
    EXPECT_EQ(v.Tempo, 90);
    EXPECT_TRUE(t.CheckForKeyAndMeters());
    // Outside braces neither text counts as a mark, so both checks fail.
    t.SetText(tbitKeyAndMeters, QStringLiteral("1=D"));
    t.SetText(tbitExpression, QStringLiteral("J=abc"));
    EXPECT_FALSE(t.CheckForKeyAndMeters());
    EXPECT_FALSE(t.CheckForTempo());
}

TEST(AbcSectionTitle, Checks) {
    struct Case {
        const char *title;
        bool scatterAlign;
    };
    // True for a blank title, for a single character and for a title that is wholly inside one
    // pair of braces. Two groups side by side do not count as one.
    const Case cases[] = {{"", true},  {"  ", true},       {"{My Song}", true},
                          {"A", true}, {"My Song", false}, {"{a}{b}", false}};
    for (const Case &c : cases) {
        TrecVek4SectionTitleBuffer t;
        t.SetText(tbitTitle, QString::fromUtf8(c.title));
        EXPECT_EQ(t.CheckForSongNameScatterAlign(), c.scatterAlign) << c.title;
    }
    TrecVek4SectionTitleBuffer t;
    t.SetText(tbitTitle, QStringLiteral("{我 的 歌}"));
    // The plain title loses the braces and also the blanks between its characters.
    EXPECT_EQ(t.GetTitleText(), QStringLiteral("我的歌"));
}
