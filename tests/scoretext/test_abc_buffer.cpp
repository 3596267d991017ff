// The score-text buffer: line types, section ranges, section scans, position queries, new documents
// and templates.
#include "ScoreTextFixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(AbcBuffer, ClassificationFixtureLineTypesAndSections) {
    const QString text = FixtureText("classification.vekabc");
    ASSERT_FALSE(text.isEmpty());
    const TVek4ABCBuffer b(text);
    // Raw values of the line type enum, one per line: 8 is the voice header, 18 a line opened by a
    // voice prefix, 19 a line continuing that voice, 10 and 11 the words header and its lines. As
    // they are plain numbers, renumbering the enum breaks this list.
    const std::vector<int> expected = {0, 0, 0, 0, 0, 27, 8, 18, 19, 19, 16, 17, 10, 11, 11};
    EXPECT_EQ(LineTypes(b), expected);
    EXPECT_EQ(b.GetLineIndexRange_SectionVoice(), TKtRange::Create2(6, 9));
    EXPECT_EQ(b.GetLineIndexRange_SectionLyrics(), TKtRange::Create2(12, 14));
    for (TVek4ABCSectionType s : {astOptions, astFonts, astTitle, astAttachments, astPage})
        EXPECT_FALSE(b.GetSectionLineIndexRange(s).IsValid()) << s;
    EXPECT_EQ(b.GetABCTextFromRange(b.Section_Voice.PrefixRange), "V:");
    // PrefixRange counts characters from the start of the whole text, not of its line, so it has
    // to be mapped back to a line index.
    EXPECT_EQ(b.GetLineIndexFromPos(b.Section_Voice.PrefixRange.StartIndex), 7);
    EXPECT_EQ(b.GetABCTextFromRange(b.Section_Voice.ABCTextRange_SectionName), ".VOICE");
    EXPECT_EQ(b.GetABCTextFromRange(b.Section_Lyrics.ABCTextRange_SectionName), ".Words");
    EXPECT_FALSE(b.NoKeyWord());
}

TEST(AbcBuffer, HeaderRecognition) {
    struct Case {
        const char *line;
        TVek4ABCLineType type;
        const char *name;
    };
    // A header stands alone on its line apart from blanks and comments, and its case does not
    // matter, though the name comes back as written. A well-formed but unfamiliar name still
    // counts as a header of unknown type, while a lone dot or a name with a hyphen is no header
    // and leaves the name range without text.
    const Case cases[] = {
        {".VOICE", altSectionVoice_Start, ".VOICE"},
        {"  .Voice /* old */", altSectionVoice_Start, ".Voice"},
        {"/* c */ .page", altSectionPage_Start, ".page"},
        {".Voice x", altSectionNone, ""},
        {".Voices", altSectionUnknown_Start, ""},
        {".", altSectionNone, ""},
        {".Vo-ice", altSectionNone, ""},
        {"/* only a comment */", altEmptyOrComment, ""},
        {"", altEmptyOrComment, ""},
    };
    for (const Case &c : cases) {
        const TVek4ABCBuffer b(QString::fromUtf8(c.line));
        TKtRange name;
        EXPECT_EQ(b.GetLineTypeFromSectionName(0, name), c.type) << c.line;
        EXPECT_EQ(Str(b.GetABCTextFromRange(name)), c.name) << c.line;
    }
}

TEST(AbcBuffer, SectionRangesEndAtAnyHeader) {
    const TVek4ABCBuffer b(
        QStringLiteral(".Options\rPaper = 297, 210\r.Voice\r1\r.Voice\r2\r.Words\r.Voice\r3\r"
                       ".Fonts\r.Fonts\rTitle = Arial, 8\r.Zzz\rDefault = Arial, 3"));
    // Of two headers of a section in a row the last one opens it; a second occurrence after another
    // section is not part of it; an unknown header ends the section before it.
    EXPECT_EQ(b.GetLineIndexRange_SectionOptions(), TKtRange::Create2(0, 1));
    EXPECT_EQ(b.GetLineIndexRange_SectionVoice(), TKtRange::Create2(4, 5));
    EXPECT_EQ(b.GetLineIndexRange_SectionFonts(), TKtRange::Create2(10, 11));
    EXPECT_EQ(b.Section_Fonts.GetCount(), 1);
    EXPECT_EQ(b.LineTypeArray[13], altSectionUnknown_Continue);
    EXPECT_EQ(b.LineTypeArray[8], altSectionVoice_Continue)
        << "the second voice section is typed but not scanned";
}

TEST(AbcBuffer, EveryPrefixedLineOpensItsVoiceOrVerse) {
    const TVek4ABCBuffer b(
        QStringLiteral(".Voice\r1 2\rV: 3\r4\rv: 5\r.Words\rla\rW1: la\rli\rW2: lo\rlu\rW: x"));
    // Text ahead of the first prefix has the plain types 9 and 11. From a prefix line on, the
    // types change to 18 and 19 for voices and 20 and 21 for verses, and a lower-case prefix opens
    // a voice just as well.
    const std::vector<int> expected = {8, 9, 18, 19, 18, 10, 11, 20, 21, 20, 21, 20};
    EXPECT_EQ(LineTypes(b), expected);
    EXPECT_EQ(b.GetLineIndexFromPos(b.Section_Voice.PrefixRange.StartIndex), 4) << "the last prefix line";
}

TEST(AbcBuffer, VersePrefixForms) {
    struct Case {
        const char *line;
        bool prefix;
        const char *range;
    };
    // A prefix must begin the line and be valid right up to its colon. Verse 0 is refused, as are
    // the ranges 1-10 and 1-0. Options in brackets count only together with a position after @,
    // and may stand before or after it.
    const Case cases[] = {
        {"W: la", true, "W:"},
        {"W1: la", true, "W1:"},
        {"w2-3: la", true, "w2-3:"},
        {"W0: la", false, ""},
        {"W1-10: la", false, ""},
        {"W1-0: la", false, ""},
        {"W1(True): la", false, ""},
        {"W1(True)@1,1: la", true, "W1(True)@1,1:"},
        {"W1@2,1(True,Lyric,1.20):", true, "W1@2,1(True,Lyric,1.20):"},
        {"W2|/: la", true, "W2|/:"},
        {"Wow: la", false, ""},
        {"la W1: la", false, ""},
    };
    for (const Case &c : cases) {
        const TVek4ABCBuffer b(QString::fromUtf8(c.line));
        TKtRange prefix;
        EXPECT_EQ(b.GetLineTypeFromPrefix(0, prefix), c.prefix ? jlptLyrics : jlptNone) << c.line;
        EXPECT_EQ(Str(b.GetABCTextFromRange(prefix)), c.range) << c.line;
        // These texts have no header, so the stored type comes from the group for lines outside a
        // section, and it must agree with what the direct prefix query returned.
        EXPECT_EQ(b.LineTypeArray[0],
                  c.prefix ? altSectionNone_LyricsPrefix_Start : altSectionNone_PrefixNone)
            << c.line;
    }
}

TEST(AbcBuffer, LinesBeforeTheFirstHeader) {
    const TVek4ABCBuffer b(QStringLiteral("V: 1 2\rW1: la la\rhello\r/* c */\r\r.Voice\r"));
    // The CR at the very end closes the voice header line and adds no seventh entry.
    const std::vector<int> expected = {29, 27, 31, 0, 0, 8};
    EXPECT_EQ(LineTypes(b), expected);
    EXPECT_TRUE(b.LineWithCommnet(3));
    EXPECT_TRUE(b.LineIsNonEmpy(3));
    EXPECT_TRUE(b.LineIsEmpyOrComment(3));
    EXPECT_FALSE(b.LineIsNonEmpy(4));
}

TEST(AbcBuffer, EmptyText) {
    const TVek4ABCBuffer b{QString()};
    EXPECT_EQ(b.GetABCLinesCount(), 0);
    EXPECT_TRUE(b.NoKeyWord());
    for (int s = 0; s < ABCSection_Count; ++s)
        EXPECT_FALSE(b.GetSectionLineIndexRange(static_cast<TVek4ABCSectionType>(s)).IsValid());
    EXPECT_EQ(b.GetLineIndexFromPos(0), -1);
    EXPECT_EQ(b.GetNextLineStart(0), -1);
    EXPECT_EQ(b.GetABCTextOfLine(0), QString());
    EXPECT_FALSE(b.LineIsOptionItem(-1));
    // The two insert queries complement each other: the one for a voice without symbols gives a
    // position here and the other gives -1. The minimal song shows the reverse.
    EXPECT_EQ(b.SectionVoice_GetInsertPosWhenBufferIsEmtpy(), 0);
    EXPECT_EQ(b.SectionVoice_GetLastInsertPosWhenBufferIsNonEmtpy(), -1);
}

TEST(AbcBuffer, LineBreaksBecomeSingleCRs) {
    const TVek4ABCBuffer b(QStringLiteral("a\r\nb\nc\rd"));
    // CR LF shrinks to one character, so the eight characters given become seven. Positions
    // therefore refer to the buffer's own text, not to the string passed in.
    EXPECT_EQ(b.GetABCText(), QStringLiteral("a\rb\rc\rd"));
    EXPECT_EQ(b.GetABCLinesCount(), 4);
}

TEST(AbcBuffer, RowAndColumnOfPositions) {
    struct Case {
        const char *text;
        int32_t pos, row, col;
    };
    // A CR belongs to the line it ends, so position 2 is still row 0. Past the end the result
    // depends on the last character: after a final CR it stays at row 2, column 0, but without one
    // the column keeps counting, so position 8 in a row starting at 3 gives column 5.
    const Case cases[] = {
        {"ab\rcd\r", 0, 0, 0}, {"ab\rcd\r", 2, 0, 2}, {"ab\rcd\r", 3, 1, 0},
        {"ab\rcd\r", 5, 1, 2}, {"ab\rcd\r", 6, 2, 0}, {"ab\rcd\r", 9, 2, 0},
        {"ab\rcd", 5, 1, 2},   {"ab\rcd", 8, 1, 5},   {"ab\rcd", -1, -1, -1},
    };
    for (const Case &c : cases) {
        const TVek4ABCBuffer b(QString::fromLatin1(c.text));
        int32_t row = 0, col = 0;
        b.GetRowColFromPos(c.pos, row, col);
        EXPECT_EQ(row, c.row) << c.text << " @" << c.pos;
        EXPECT_EQ(col, c.col) << c.text << " @" << c.pos;
    }
}

TEST(AbcBuffer, NextLineStartLeavesTheTextAlone) {
    const QString text = QStringLiteral(".Page\rMemo");
    const TVek4ABCBuffer b(text);
    EXPECT_EQ(b.GetNextLineStart(0), 6);
    EXPECT_EQ(b.GetNextLineStart(1), text.size());
    EXPECT_EQ(b.GetNextLineStart(2), -1);
    EXPECT_EQ(b.GetABCText(), text);
}

TEST(AbcBuffer, SectionScansFillTheRecords) {
    const QString text = FixtureText("minimal_song.vekabc");
    ASSERT_FALSE(text.isEmpty());
    const TVek4ABCBuffer b(text);
    const std::vector<int> expected = {0, 0,  0,  0,  0,  0, 0, 2,  24, 4,  23,
                                       6, 22, 22, 22, 22, 8, 9, 10, 20, 12, 25};
    const std::vector<int> types = LineTypes(b);
    EXPECT_EQ(std::vector<int>(types.begin(), types.begin() + 22), expected);
    EXPECT_EQ(b.LineTypeArray[22], altSectionPage_Start);
    EXPECT_EQ(b.LineTypeArray[23], altSectionPage_Item);

    ASSERT_EQ(b.Section_Fonts.GetCount(), 1);
    EXPECT_EQ(b.Section_Fonts.Buffer[0].FontUsage, fuTitle);
    EXPECT_EQ(b.Section_Title.Buffer.GetText(tbitTitle), "Song, part 2");
    EXPECT_EQ(b.Section_Title.Buffer.GetText(tbitExpression), "{J=120}Allegro");
    ASSERT_EQ(b.Section_Page.Buffer.size(), 1u);
    // The memo keeps its line break as a backslash and an n, two characters, exactly as in the
    // score text.
    EXPECT_EQ(b.Section_Page.Buffer[0].Value.Memo.PrivateOptions.GetABCText(), "First line\\nSecond line");
    // Each record's whole-section range runs from its header to the last character of its last item.
    EXPECT_EQ(Str(b.GetABCTextFromRange(b.GetSectionABCTextRange(astFonts))),
              ".Fonts\rTitle = Arial, 8.00, [B]");
    EXPECT_TRUE(b.GetABCTextFromRange(b.GetSectionABCTextRange(astPage)).endsWith("Second line"));
    EXPECT_EQ(b.GetLastNonEmptyLine_SectionPage(), 23);
    // The voice holds its symbols, so new ones go after the last of them.
    EXPECT_EQ(b.SectionVoice_GetInsertPosWhenBufferIsEmtpy(), -1);
    ASSERT_FALSE(b.Section_Voice.BufferIsEmpty());
    // GetEndIndex is the last character of the symbol itself, so the insert position is one
    // further.
    EXPECT_EQ(b.SectionVoice_GetLastInsertPosWhenBufferIsNonEmtpy(),
              b.Section_Voice.Buffer.back()->ABCTextRange.GetEndIndex() + 1);
    EXPECT_EQ(b.Section_Voice.GetCount(), 8);
    ASSERT_EQ(b.Section_Lyrics.VerseBuffer.size(), 1u);
    EXPECT_EQ(b.Section_Lyrics.VerseBuffer[0].LyricsArray.size(), 5u);
    ASSERT_EQ(b.Section_Attachments.GetCount(), 1);
    EXPECT_EQ(b.Section_Attachments.Buffer[0].Value.Text.Text_ABC, "abc");
    EXPECT_EQ(Str(b.GetABCTextFromRange(b.GetSectionABCTextRange(astAttachments))),
              ".Attachments\rText@2,1(0.00,-2.50) = Default, abc");
}

TEST(AbcBuffer, FixturesWrittenBackUnchanged) {
    // Read as the editor holds a document and written back the same way, every fixture keeps its bytes;
    // and every item line of the song is written back by its record's writer exactly as it stands.
    for (const char *name : {"empty_document.vekabc", "minimal_song.vekabc", "classification.vekabc",
                             "page_items.vekabc", "edge_lines.vekabc", "multi_verse_song.vekabc"}) {
        // FixtureBytes returns an empty array when the file cannot be opened, so this check keeps
        // a missing fixture from being compared as if it were content.
        const QByteArray bytes = FixtureBytes(name);
        ASSERT_FALSE(bytes.isEmpty()) << name;
        const QString text = FixtureText(name);
        EXPECT_FALSE(text.contains(u'\n')) << name;
        EXPECT_EQ(ABC_Document_ToFileBytes(TVek4ABCBuffer(text).GetABCText()), bytes) << name;
    }
    const TVek4ABCBuffer b(FixtureText("minimal_song.vekabc"));
    const QString &t = b.GetABCText();
    EXPECT_EQ(b.Section_Fonts.Buffer[0].ToABCText(), b.GetABCTextOfLine(10).trimmed());
    EXPECT_EQ(b.Section_Page.Buffer[0].Value.ToABCText(), b.GetABCTextOfLine(23).trimmed());
    // The title writer returns its items as one block, so each source line is looked for inside it
    // instead of being compared whole.
    const QString titleText = b.Section_Title.Buffer.ToABCText(false);
    for (int line = 12; line <= 15; ++line)
        EXPECT_TRUE(titleText.contains(b.GetABCTextOfLine(line))) << Str(b.GetABCTextOfLine(line));
    EXPECT_FALSE(t.isEmpty());
}

TEST(AbcBuffer, EmptyDocument) {
    const QString doc = TVek4ABCBuffer::CreateEmptyDoc();
    EXPECT_EQ(doc.count(QStringLiteral("\r\n")), 32);
    EXPECT_TRUE(doc.endsWith(QStringLiteral(".Page\r\n\r\n\r\n")));
    // The fixture is the empty document with a comment of four lines after its marker line.
    QStringList lines = ABC_TextToLines(FixtureText("empty_document.vekabc"), false);
    lines.erase(lines.begin() + 1, lines.begin() + 5);
    QString expected;
    for (const QString &line : lines)
        expected += line + QStringLiteral("\r\n");
    EXPECT_EQ(Str(doc), Str(expected));

    const TVek4ABCBuffer b(doc);
    EXPECT_EQ(ABC_Document_GetVersion(doc), 5);
    // A section's line range counts its header, so it is non-empty even when the section holds no
    // items.
    for (int s = 0; s < ABCSection_Count; ++s)
        EXPECT_TRUE(b.GetSectionLineIndexRange(static_cast<TVek4ABCSectionType>(s)).IsNonEmpty()) << s;
    EXPECT_TRUE(b.Section_Title.Buffer.IsEmpty());
    // Keys without a text are still recorded as tokens although the title buffer counts as empty.
    EXPECT_EQ(b.Section_Title.TokenItems.size(), 7u) << "seven keys without texts";
    EXPECT_TRUE(b.Section_Fonts.BufferIsEmpty());
    EXPECT_TRUE(b.Section_Options.BufferIsEmpty());
    EXPECT_TRUE(b.Section_Page.Buffer.empty());
}

TEST(AbcBuffer, DocumentFromTemplate) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("choir.@vekabc"));
    const QString templ = QStringLiteral(
        "// VEK-ABC (for Vekarn v5.80h)\r\n.Options\r\nPaper = 297, 210\r\n.Fonts\r\nTitle = Arial, 8.00\r\n"
        ".Title\r\nTitle = Old song\r\nLinePos = 0.0, 0.0, 10.0, 20.0, 16.0, 16.0, 20.0\r\n.Voice\r\n1 2 3 "
        "$\r\n"
        ".Words\r\nW1: la la la\r\n...la la\r\n.Attachments\r\nText@1,1(0.00,-2.50) = Default, x\r\n"
        ".Page\r\nMemo@1,1,1 = 50, Memo1, AlignLeft, False, y\r\n");
    {
        // The inner scope destroys the file object, which closes it and flushes the bytes before
        // the template is read back.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ABC_Document_ToFileBytes(templ));
    }
    // The marker line, options, fonts and line positions survive. The title text, lyrics,
    // attachments and page items go, and of the voice only the $ stays, after one space. Each
    // section from the title on is followed by two blank lines.
    const QString expected = QStringLiteral(
        "// VEK-ABC (for Vekarn v5.80h)\r\n.Options\r\nPaper = 297, 210\r\n.Fonts\r\nTitle = Arial, 8.00\r\n"
        ".Title\r\nLinePos = 0.0, 0.0, 10.0, 20.0, 16.0, 16.0, 20.0\r\n\r\n\r\n.Voice\r\n $\r\n\r\n\r\n"
        ".Words\r\n\r\n\r\n.Attachments\r\n\r\n\r\n.Page\r\n\r\n\r\n");
    EXPECT_EQ(Str(TVek4ABCBuffer::CreateEmptyDocFromTemplateFile(file)), Str(expected));
    // A template that does not exist gives the standard empty document instead of an empty string.
    EXPECT_EQ(TVek4ABCBuffer::CreateEmptyDocFromTemplateFile(dir.filePath(QStringLiteral("none.@vekabc"))),
              TVek4ABCBuffer::CreateEmptyDoc());
}
