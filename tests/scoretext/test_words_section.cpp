// The ".Words" section: verse prefixes, syllables with their centred parts and extension lines, skip
// marks, the writers reading back, and the section scan over a song of several verses.

#include "AbcTestText.h"
#include "ScoreTextFixtures.h"
#include "Vek4.ABC.LyricTextPool.h"
#include "Vek4.ABC.SectionLyrics.h"

#include <gtest/gtest.h>

namespace {

// "text[centred start,length]" with "_n" after a character of n extension lines.
std::string Syllable(const TrecVek4SymbolPureLyricData &D) {
    // Builds the compact form that the expected values below use: "{a__}" reads as the text "a"
    // with two extension lines and comes out as "a_2[0,1]".
    QString r;
    for (int i = 0; i < D.Text.size(); ++i) {
        r += D.Text[i];
        // The count array may be shorter than the text, so a character without an entry is printed
        // as having no extension lines.
        if (i < static_cast<int>(D.TextUnderlineCountArray.size()) && D.TextUnderlineCountArray[i] > 0)
            r += u'_' + QString::number(D.TextUnderlineCountArray[i]);
    }
    return QStringLiteral("%1[%2,%3]")
        .arg(r)
        .arg(D.TextCenteredRange.StartIndex)
        .arg(D.TextCenteredRange.Length)
        .toStdString();
}

// The syllables of a piece of lyrics as the reader takes them one after another.
std::string Syllables(const QString &Text) {
    TrecVek4ABCParseInfo_Lyrics_Verse verse;
    if (!verse.AppendToLyricsArray(Text, WholeRange(Text))) return "<none>";
    std::string r;
    for (const TrecVek4ABCParseInfo_Lyric &item : verse.LyricsArray) {
        r += (r.empty() ? "" : " ") + Syllable(item.Text.Data);
        // A skip mark is shown behind its syllable as "+bars|notes/": in "la|//li" the mark of one
        // bar line and two notes belongs to "la", giving "la[0,2]+1|2/ li[0,2]".
        if (!item.RightLocation().IsEmpty())
            r += "+" + std::to_string(item.RightLocation().BarlinesCount) + "|" +
                 std::to_string(item.RightLocation().NotesCount) + "/";
    }
    return r;
}

// bOk is set only when the reader accepts the prefix and also uses up the text. endPos is the
// index of the last character read, so "W1:" has to end at 2; a prefix found at the front of a
// longer text counts as a failure here.
TrecVek4LyricVersePrefix_WithParseInfo Prefix(const QString &Text, bool &bOk) {
    TrecVek4LyricVersePrefix_WithParseInfo p;
    int32_t endPos = -1;
    bOk = ABC_ParseLyricVersePrefix(Text, WholeRange(Text), p, endPos) && endPos == Text.size() - 1;
    return p;
}

} // namespace

// Numbers count from 1 in the text and from 0 in the record, while the verse count is kept as
// written: "w2-3:" gives VerseNumber 1 and VerseCount 3.
TEST(WordsSection, VersePrefixes) {
    struct Case {
        QString text;
        bool ok;
        int32_t verse, count;
    };
    // Several refused texts differ from an accepted one in a single point. "W1(True):" fails where
    // "W1(True)@1,1:" passes, because the form with a bracket after the verse number needs a
    // location, and a count has to be one digit from 1 to 9.
    const Case cases[] = {
        {"W:", true, 0, 1},
        {"W1:", true, 0, 1},
        {"w2-3:", true, 1, 3},
        {"W0:", false, 0, 0},
        {"W1-10:", false, 0, 0},
        {"W1(True):", false, 0, 0},
        {"W1(True)@1,1:", true, 0, 1},
        {"W12-9@@4:", true, 11, 9},
        {"W1 :", false, 0, 0},
        {"W1-0:", false, 0, 0},
        {"W", false, 0, 0},
        {"W1@3:", false, 0, 0},
        // Verse numbers stop at the last verse index a verse can have (1,000), however many digits.
        {"W1001:", true, 1000, 1},
        {"W1001-9:", true, 1000, 9},
        {"W1002:", false, 0, 0},
        {"W2147483647-2:", false, 0, 0},
        {"W99999999999999999999:", false, 0, 0},
    };
    for (const Case &c : cases) {
        bool ok = false;
        const TrecVek4LyricVersePrefix_WithParseInfo p = Prefix(c.text, ok);
        EXPECT_EQ(ok, c.ok) << c.text.toStdString();
        // Refused prefixes are judged by the result alone; the zeros in their rows are fillers and
        // are not compared.
        if (!c.ok) continue;
        EXPECT_EQ(p.Value.VertInfo.VerseNumber, c.verse) << c.text.toStdString();
        EXPECT_EQ(p.Value.VertInfo.VerseCount, c.count) << c.text.toStdString();
        EXPECT_EQ(p.Header.aType, pitLocationPrefix);
    }

    bool ok = false;
    // Bar line and note positions are shifted by one like the verse number, so "@2,1" is stored as
    // 1 and 0. The bracket after the location fills ExtraInfo with the occupy flag, the font role
    // and the scale.
    const TrecVek4LyricVersePrefix v = Prefix("W1@2,1(True,Lyric,1.20):", ok).Value;
    ASSERT_TRUE(ok);
    EXPECT_EQ(v.VertInfo.VerseNumber, 0);
    EXPECT_EQ(v.HorzLocation.aType, hltAbsLocate_BarlineAndNote);
    EXPECT_EQ(v.HorzLocation.AbsLocate_BarlineAndNote_BarlinePos, 1);
    EXPECT_EQ(v.HorzLocation.AbsLocate_BarlineAndNote_NotePos, 0);
    EXPECT_TRUE(v.ExtraInfo.bOcupy);
    EXPECT_EQ(v.ExtraInfo.FontUsage, fuLyric);
    EXPECT_FLOAT_EQ(v.ExtraInfo.Scale, 1.2f);
    // The bracket before the "@" belongs to the vertical information and the one after it to
    // ExtraInfo. The locked height is also counted from 1 in the text: 2.0 is stored as 1.0.
    const TrecVek4LyricVersePrefix locked = Prefix("W1(False,True,2.0)@1,1(False,Lyric,0.80,0):", ok).Value;
    ASSERT_TRUE(ok);
    EXPECT_TRUE(locked.VertInfo.bLockVertLocation);
    EXPECT_FLOAT_EQ(locked.VertInfo.VertLocation_Locked, 1.0f);
    EXPECT_FALSE(locked.ExtraInfo.bOcupy);
}

TEST(WordsSection, VersePrefixesWrittenReadBack) {
    // These texts are already in the form the writer produces, so the comparison is character for
    // character and not merely by value.
    for (const QString text :
         {"W1@1,1:", "W2-3(True)@3,2:", "W1(False,True,2.0)@1,1(False,Lyric,0.80,0):", "W3@@7:", "W1|//:"}) {
        bool ok = false;
        const TrecVek4LyricVersePrefix v = Prefix(text, ok).Value;
        ASSERT_TRUE(ok) << text.toStdString();
        EXPECT_EQ(v.ToABCText(), text);
    }
    // Forms the reader cannot take are written as the nearest ones it can, so the verse keeps its lyrics:
    // a count of ten or more as 9, and the long form of a prefix without location at the first note.
    TrecVek4LyricVersePrefix p;
    p.SetToDefault();
    p.VertInfo.VerseCount = 12;
    EXPECT_EQ(p.ToABCText(), "W1-9@1,1:");
    p.VertInfo.VerseCount = 1;
    p.VertInfo.bShowVerseNumber = true;
    // Showing the verse number calls for the bracketed form, which the reader refuses without a
    // location. With the location invalid the writer therefore has to supply "@1,1" itself.
    p.HorzLocation.SetToInvalid();
    EXPECT_EQ(p.ToABCText(), "W1(True)@1,1:");
    bool ok = false;
    Prefix(p.ToABCText(), ok);
    EXPECT_TRUE(ok);
    // Without the shown number the short form is enough. The reader takes "W1:" without a
    // location, so none is added.
    p.VertInfo.bShowVerseNumber = false;
    EXPECT_EQ(p.ToABCText(), "W1:");
}

TEST(WordsSection, Syllables) {
    struct Case {
        QString text;
        std::string syllables;
    };
    // Braces, square brackets and underscores are markup and do not stay in the text, so centred
    // positions count in the text that is left. In "{((爱[我]))}" that text is "((爱我))" and 我 stands
    // at index 3, hence [3,1]. Without markup, marks around a Chinese character stay outside the
    // centred part, as in "(爱，。" with [1,1], whereas "(ni" is centred as a whole.
    const Case cases[] = {
        {"la", "la[0,2]"},
        {"la-", "la-[0,2]"},
        {"la ", "la[0,2]"},
        {"ni hao", "ni[0,2] hao[0,3]"},
        {"(ni", "(ni[0,3]"},
        {"hao,", "hao,[0,3]"},
        {"，", "，[0,1]"},
        {"((a", "<none>"},
        {"爱我", "爱[0,1] 我[0,1]"},
        {"(爱，。", "(爱，。[1,1]"},
        {"{a__}", "a_2[0,1]"},
        {"{((爱[我]))}", "((爱我))[3,1]"},
        {"{[hel]lo}", "hello[0,3]"},
        {"{}", "<none>"},
        {"{[a}", "<none>"},
        {"{_a}", "<none>"},
        {"{a[]b}", "<none>"},
        {"\\x0041b", "A[0,1] b[0,1]"},
        {"(\\x0041，", "(A，[1,1]"},
        {"la|//li", "la[0,2]+1|2/ li[0,2]"},
        {"la |// li", "la[0,2]+1|2/ li[0,2]"},
        {"la li", "la[0,2] li[0,2]"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Syllables(c.text), c.syllables) << c.text.toStdString();
}

TEST(WordsSection, SyllablesWrittenReadBack) {
    struct Case {
        QString text, written;
    };
    // The written form need not be the text that was read: "(ni" comes back as "{[(ni]}", which
    // states the centred part outright.
    const Case cases[] = {
        {"la", "la"},
        {"hao,", "hao,"},
        {"(ni", "{[(ni]}"},
        {"{a_}", "{a_}"},
        {"{a__b}", "{a__b}"},
        {"{[a__b]}", "{[a__b]}"},
        {"{[hel]lo}", "{[hel]lo}"},
        {"la-", "la-"},
        {"(爱，", "(爱，"},
        {"{((爱[我]))}", "{((爱[我]))}"},
    };
    for (const Case &c : cases) {
        TrecVek4ABCParseInfo_PureLyric lyric;
        int32_t endPos = -1;
        ASSERT_TRUE(ABC_Lyric_ParsePureLyric(c.text, WholeRange(c.text), lyric, endPos))
            << c.text.toStdString();
        EXPECT_EQ(lyric.Data.ToABCText(false), c.written) << c.text.toStdString();
    }
    // Syllables that a plain form would not give back are written so that they read whole.
    struct Built {
        QString text;
        TKtRange centred;
        std::vector<int32_t> counts;
    };
    // Read plainly, "to day" would split at the blank, and "|", "(" and "{" have meanings of their
    // own in lyrics.
    const Built built[] = {
        {"to day", {0, 6}, {}}, {"|", {0, 1}, {}}, {"(", {0, 1}, {}}, {"(a", {1, 1}, {}}, {"{", {0, 1}, {}},
    };
    for (const Built &b : built) {
        TrecVek4SymbolPureLyricData d;
        d.Text = b.text;
        d.TextCenteredRange = b.centred;
        d.CheckUnderlineArray();
        // The "la" behind the syllable shows that the written form ends where it should. Exactly
        // two syllables must be read: one would mean that they ran together, three that the first
        // fell apart.
        const QString written = d.ToABCText(false) + QStringLiteral("la");
        TrecVek4ABCParseInfo_Lyrics_Verse verse;
        ASSERT_TRUE(verse.AppendToLyricsArray(written, WholeRange(written))) << written.toStdString();
        ASSERT_EQ(verse.LyricsArray.size(), 2u) << written.toStdString();
        EXPECT_EQ(verse.LyricsArray[0].Text.Data, d) << written.toStdString();
    }
}

// AddBiaoDian replaces the closing mark instead of adding a second one: "la," becomes "la。" with 2
// and "la " with 0. A number it does not know, such as 9, gives false.
TEST(WordsSection, SyllableEdits) {
    TrecVek4ABCParseInfo_PureLyric la;
    int32_t endPos = -1;
    ASSERT_TRUE(ABC_Lyric_ParsePureLyric("la,", WholeRange("la,"), la, endPos));
    TrecVek4SymbolPureLyricData d = la.Data;
    EXPECT_TRUE(d.AddBiaoDian(2, false));
    EXPECT_EQ(d.Text, QStringLiteral("la。"));
    // Starts from the parsed syllable again, because the call before has changed d.
    d = la.Data;
    EXPECT_TRUE(d.AddBiaoDian(0, false));
    EXPECT_EQ(d.Text, "la ");
    EXPECT_FALSE(d.AddBiaoDian(9, false));

    TrecVek4SymbolPureLyricData to, day;
    to.Text = "to";
    to.TextCenteredRange = {0, 2};
    day.Text = "day";
    day.TextCenteredRange = {0, 3};
    // Merge appends the second text to the first, with a blank between two Latin words and none
    // between Chinese characters. The second argument sets the extension lines: 1 gives each
    // character of 爱我 one line, while -1 leaves "to day" without lines.
    to.Merge(day, -1);
    EXPECT_EQ(to.Text, "to day");
    EXPECT_EQ(to.ToABCText(false), "{[to day]}");
    TrecVek4SymbolPureLyricData ai, wo;
    ai.Text = QStringLiteral("爱");
    wo.Text = QStringLiteral("我");
    ai.Merge(wo, 1);
    EXPECT_EQ(ai.Text, QStringLiteral("爱我"));
    EXPECT_EQ(ai.TextUnderlineCountArray, std::vector<int32_t>({1, 1}));
}

TEST(WordsSection, LyricItemsAndVersesWritten) {
    const QString text = "la|//li\rlo";
    TrecVek4ABCParseInfo_Lyrics_Verse verse;
    ASSERT_TRUE(verse.AppendToLyricsArray(text, WholeRange(text)));
    ASSERT_EQ(verse.LyricsArray.size(), 3u);
    EXPECT_TRUE(verse.LyricsArray[1].Text.bLineBreak); // the blank after "li" is a line break
    EXPECT_EQ(verse.LyricsArray[1].ToABCText(true, true), "li\r\n");
    // The source range of a syllable includes the skip mark behind it.
    EXPECT_EQ(RangeText(text, verse.LyricsArray[0].Header.ABCTextRange), "la|//");
    TKtRangeArray ranges;
    EXPECT_EQ(verse.ToABCText_Lyrics(ranges), "la|//li\rlo");
    ASSERT_EQ(ranges.size(), 3u);
    // The writer also reports where each syllable landed in its output: "la|//" takes 0 to 4, "li"
    // and its break 5 to 7, so "lo" starts at 8 with length 2.
    EXPECT_EQ(ranges[2], TKtRange::Create(8, 2));

    verse.VersePrefix.SetToDefaultForLyrics(TKtRange::Create(0, 0));
    // A reference into the verse itself, so the changes made through v below show in
    // GetVerseNumberText and ToABCText.
    TrecVek4LyricVersePrefix_VertInfo &v = *verse.GetVertInfoPtr();
    EXPECT_EQ(verse.GetVerseNumberText(), "");
    v.bShowVerseNumber = true;
    // Two verses are listed singly and three are shortened to a range from first to last.
    const std::pair<int32_t, const char *> numbers[] = {{1, "1."}, {2, "1.2."}, {3, "1-3."}};
    for (const auto &[count, expected] : numbers) {
        v.VerseCount = count;
        EXPECT_EQ(verse.GetVerseNumberText(), expected);
    }
    v.VerseCount = 1;
    EXPECT_EQ(verse.ToABCText(), "W1(True)@1,1:\rla|//li\rlo");
}

TEST(WordsSection, MultiVerseSongFixture) {
    const QString text = FixtureText("multi_verse_song.vekabc");
    ASSERT_FALSE(text.isEmpty());
    const TVek4ABCBuffer b(text);
    const std::vector<int> expected = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 9, 10, 20, 21, 20, 21, 20, 12, 25};
    const std::vector<int> types = LineTypes(b);
    // Must stop the test when lines are missing, since the next check takes the first 20 entries
    // by iterator.
    ASSERT_GE(types.size(), expected.size());
    EXPECT_EQ(std::vector<int>(types.begin(), types.begin() + 20), expected);
    const auto &verses = b.Section_Lyrics.VerseBuffer;
    ASSERT_EQ(verses.size(), 3u);
    // Here "/" after a syllable stands for a line break, unlike in Syllables(), where it closes a
    // skip mark.
    const auto syllables = [&](const TrecVek4ABCParseInfo_Lyrics_Verse &V) {
        std::string r;
        for (const TrecVek4ABCParseInfo_Lyric &item : V.LyricsArray)
            r += (r.empty() ? "" : " ") + Syllable(item.Text.Data) + (item.Text.bLineBreak ? "/" : "");
        return r;
    };
    EXPECT_EQ(syllables(verses[0]), "爱[0,1] 我[0,1] 中[0,1] 华_1[0,1]/ la[0,2] li[0,2]/");
    EXPECT_EQ(verses[0].LyricsArray[4].RightLocation().BarlinesCount, 1);
    EXPECT_EQ(verses[0].LyricsArray[4].RightLocation().NotesCount, 1);
    // A copy of a verse owns its syllables' skip marks.
    TrecVek4ABCParseInfo_Lyrics_Verse copy = verses[0];
    // Changes the mark from 1 to 3 notes in the copy only; a mark shared between the two verses
    // would show up as 3 in the original.
    copy.LyricsArray[4].RightLocation_Write().NotesCount = 3;
    EXPECT_EQ(verses[0].LyricsArray[4].RightLocation().NotesCount, 1);
    EXPECT_TRUE(copy.LyricsArray[3].RightLocation().IsEmpty());
    EXPECT_EQ(syllables(verses[1]), "hel-[0,3] lo,[0,2] (ni[0,3] hao[0,3]/ world[0,5]/");
    EXPECT_EQ(verses[1].GetVerseNumberText(), "2.3.");
    EXPECT_EQ(syllables(verses[2]), "((爱我))[3,1] la[0,2]");
    const TrecVek4LyricVersePrefix &p4 = verses[2].VersePrefix.Value;
    EXPECT_FLOAT_EQ(p4.VertInfo.VertLocation_Locked, 4.0f);
    EXPECT_FALSE(p4.ExtraInfo.bOcupy);
    EXPECT_FLOAT_EQ(p4.ExtraInfo.Scale, 0.8f);
    // The range of a verse runs from its prefix to its last syllable, across the line break inside
    // it but without the break that follows "world".
    EXPECT_EQ(Str(b.GetABCTextFromRange(verses[1].ABCTextRange)), "W2-2(True)@1,1: hel- lo, (ni hao\rworld");
    EXPECT_TRUE(b.GetABCTextFromRange(b.Section_Lyrics.ABCTextRange_All).endsWith("// la"));

    // Each verse written and read again gives the same prefix and syllables.
    for (const TrecVek4ABCParseInfo_Lyrics_Verse &verse : verses) {
        // The writer gives only the verse, so the section header has to be put in front for the
        // scan to take the line as lyrics.
        const TVek4ABCBuffer again(QStringLiteral(".Words\r") + verse.ToABCText());
        ASSERT_EQ(again.Section_Lyrics.VerseBuffer.size(), 1u) << Str(verse.ToABCText());
        const TrecVek4ABCParseInfo_Lyrics_Verse &read = again.Section_Lyrics.VerseBuffer[0];
        EXPECT_EQ(read.VersePrefix.Value, verse.VersePrefix.Value) << Str(verse.ToABCText());
        ASSERT_EQ(read.LyricsArray.size(), verse.LyricsArray.size()) << Str(verse.ToABCText());
        for (size_t i = 0; i < read.LyricsArray.size(); ++i) {
            EXPECT_EQ(read.LyricsArray[i].Text.Data, verse.LyricsArray[i].Text.Data)
                << Str(verse.ToABCText());
            EXPECT_EQ(read.LyricsArray[i].RightLocation().NotesCount,
                      verse.LyricsArray[i].RightLocation().NotesCount);
        }
    }
}

TEST(WordsSection, LyricsBeforeAnyPrefixAndAcrossLines) {
    const TVek4ABCBuffer b(FixtureText("classification.vekabc"));
    const auto &verses = b.Section_Lyrics.VerseBuffer;
    ASSERT_EQ(verses.size(), 1u); // opened by "W1:" before the first header; no default verse later
    std::string r;
    for (const TrecVek4ABCParseInfo_Lyric &item : verses[0].LyricsArray)
        r += Str(item.Text.Data.Text) + (item.Text.bLineBreak ? "/ " : " ");
    EXPECT_EQ(r, "la la/ la la/ li ");

    // Lyrics ahead of any prefix open a verse of their own, which gets a prefix as if one had been
    // read. "W2:" then starts the second verse, with VerseNumber 1.
    const TVek4ABCBuffer d(QStringLiteral(".Words\rla li\rW2: lo"));
    ASSERT_EQ(d.Section_Lyrics.VerseBuffer.size(), 2u);
    EXPECT_EQ(d.Section_Lyrics.VerseBuffer[0].VersePrefix.Header.aType, pitLocationPrefix);
    EXPECT_EQ(d.Section_Lyrics.VerseBuffer[0].LyricsArray.size(), 2u);
    EXPECT_EQ(d.Section_Lyrics.VerseBuffer[1].VersePrefix.Value.VertInfo.VerseNumber, 1);
}

TEST(WordsSection, WrittenVersesReadBackSyllableForSyllable) {
    // Syllables that, written one after the other, could run together or start a line that reads as
    // something else: a lone comma after a word, an escaped comma with closing marks after it, a "W:" or
    // ".x" at the start of a line, a skip mark's slash as a syllable.
    for (const QString lyrics :
         {"s \\, ,", "\\,。a", "W: la", ".abc", "la\r\\x0057: x", "la\r\\x002Ex", "/|/ la", "爱 ，"}) {
        // The prefix in front keeps the lyrics off the start of the line, so "W: la" and ".abc"
        // are read as syllables. The escapes \x0057 and \x002E stand for "W" and ".", which would
        // be taken for a prefix or a section header if written bare at a line start.
        const TVek4ABCBuffer b(QStringLiteral(".Words\rW1: ") + lyrics);
        ASSERT_EQ(b.Section_Lyrics.VerseBuffer.size(), 1u) << Str(lyrics);
        const TrecVek4ABCParseInfo_Lyrics_Verse &verse = b.Section_Lyrics.VerseBuffer[0];
        const QString written = verse.ToABCText();
        const TVek4ABCBuffer again(QStringLiteral(".Words\r") + written);
        // A syllable written so that it reads as a prefix would open a second verse, and one that
        // reads as a section header would cut the lyrics short; the two size checks catch these
        // before the syllables are compared by index.
        ASSERT_EQ(again.Section_Lyrics.VerseBuffer.size(), 1u) << Str(written);
        const TrecVek4ABCParseInfo_Lyrics_Verse &read = again.Section_Lyrics.VerseBuffer[0];
        ASSERT_EQ(read.LyricsArray.size(), verse.LyricsArray.size()) << Str(lyrics) << " -> " << Str(written);
        for (size_t i = 0; i < read.LyricsArray.size(); ++i) {
            EXPECT_EQ(read.LyricsArray[i].Text.Data, verse.LyricsArray[i].Text.Data) << Str(written);
            EXPECT_EQ(read.LyricsArray[i].RightLocation().NotesCount,
                      verse.LyricsArray[i].RightLocation().NotesCount);
        }
    }
}

TEST(WordsSection, SyllablesReadWithATextPoolAreTheSyllablesReadWithout) {
    // Repeated syllables share their texts; many different ones push each other out of the pool, and
    // a text handed out before must keep its characters when its place in the pool is taken.
    QString words = QStringLiteral("la la- la la, 爱 爱， (爱 {a__} \\x0041b to day ");
    // Each round adds three words. Since 7 and 2500 have no common factor, the Chinese characters
    // run through 2500 different ones before the first repeats at i = 2500, while the numbered
    // words recur every 40 and every 5 rounds.
    for (int i = 0; i < 3000; ++i)
        words += QString(QChar(char16_t(0x4E00 + (i * 7) % 2500))) + u' ' + QString::number(i % 40) +
                 QStringLiteral("la ") + QStringLiteral("verylongsyllable%1 ").arg(i % 5);
    // Texts from the very beginning come once more after thousands of others.
    words += QStringLiteral("la 爱 lo");
    TVek4LyricTextPool pool;
    std::vector<TrecVek4ABCParseInfo_Lyric> pooled, plain;
    for (int32_t p = 0; p < words.size();) {
        const TKtRange rest = TKtRange::Create2(p, static_cast<int32_t>(words.size()) - 1);
        TrecVek4ABCParseInfo_Lyric a, b;
        int32_t lastA = -1, lastB = -1;
        const bool readA = ABC_Lyric_Parse(words, rest, a, lastA, &pool);
        // Both readers start at the same place and must agree on success and on the last character
        // read, otherwise the two lists would drift apart.
        ASSERT_EQ(readA, ABC_Lyric_Parse(words, rest, b, lastB)) << p;
        ASSERT_EQ(lastA, lastB);
        if (!readA) break;
        // The syllables are kept until the whole text has been read and compared only then.
        // Comparing each one at once would miss a text that is overwritten later, when its place
        // in the pool is reused.
        pooled.push_back(std::move(a));
        plain.push_back(std::move(b));
        p = lastA + 1;
    }
    // The loop also ends when both readers refuse the text, so this makes sure that it got through
    // the 3000 rounds and did not stop early with little compared.
    ASSERT_GT(pooled.size(), 9000u);
    for (size_t i = 0; i < pooled.size(); ++i) {
        EXPECT_EQ(pooled[i].Text.Data, plain[i].Text.Data) << i;
        EXPECT_EQ(pooled[i].Header.TokenItems, plain[i].Header.TokenItems) << i;
        EXPECT_EQ(pooled[i].Header.ABCTextRange, plain[i].Header.ABCTextRange) << i;
        EXPECT_EQ(pooled[i].Text.bLineBreak, plain[i].Text.bLineBreak) << i;
    }
}
