// Syntax colouring: the colours of each line from the last parse, laid on the editor's lines, and only
// the lines whose colours change are coloured again.

#include "AppForTests.h"
#include "Vek4.Component.ABCSynHighlighter.h"
#include "Vek4.Component.ABCSynRichEdit.h"

#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr QRgb kSilver = 0xFFC0C0C0;
constexpr QRgb kGreen = 0xFF008000;
constexpr QRgb kNavy = 0xFF000080;
constexpr QRgb kMagenta = 0xFFFF00FF;
constexpr QRgb kBlue = 0xFF0000FF;

// The style a line shows at a column: the last span over it wins.
bool StyleAt(const TVek4ABCLineSpans &ASpans, int32_t AColumn, TVek4ABCSyntaxStyle &AStyle) {
    bool found = false;
    for (const TVek4ABCColourSpan &span : ASpans)
        if (span.Start <= AColumn && AColumn < span.Start + span.Length) {
            AStyle = span.Style;
            found = true;
        }
    return found;
}

// The colour the editor shows at a column of a line; 0 for none.
QRgb ShownColour(const QPlainTextEdit &AEdit, int ALine, int AColumn) {
    const QTextBlock block = AEdit.document()->findBlockByNumber(ALine);
    QRgb colour = 0;
    for (const QTextLayout::FormatRange &r : block.layout()->formats())
        if (r.start <= AColumn && AColumn < r.start + r.length) colour = r.format.foreground().color().rgba();
    return colour;
}

} // namespace

TEST(ABCSyntaxHighlight, LineSpansFollowTheParse) {
    const QString text = "// top\r"
                         ".Voice\r"
                         "1 2 | 3 /* a\r"
                         "b */ 5\r"
                         ".Page";
    const TVek4ABCBuffer buffer(text);
    const std::vector<TVek4ABCLineSpans> lines = ABC_SyntaxHighlight_GetLineSpans(buffer);
    ASSERT_EQ(lines.size(), 5u);

    struct Case {
        int line;
        int column;
        TVek4ABCSyntaxStyle style;
    };
    const Case cases[] = {
        {0, 0, {kGreen, false, true}},                                     // comment
        {0, 5, {kGreen, false, true}},   {1, 0, {kNavy, true, false}},     // section name
        {2, 0, {kBlue, true, false}},                                      // pitch
        {2, 1, {kSilver, false, false}}, {2, 4, {kMagenta, false, false}}, // barline
        {2, 8, {kGreen, false, true}},                                     // a block comment over two lines
        {3, 0, {kGreen, false, true}},   {3, 5, {kBlue, true, false}},     {4, 0, {kNavy, true, false}},
    };
    for (const Case &c : cases) {
        TVek4ABCSyntaxStyle style;
        ASSERT_TRUE(StyleAt(lines[c.line], c.column, style)) << c.line << ":" << c.column;
        EXPECT_EQ(style, c.style) << c.line << ":" << c.column;
    }
    // Line breaks are never part of a span.
    for (size_t i = 0; i < lines.size(); ++i)
        for (const TVek4ABCColourSpan &span : lines[i])
            EXPECT_LE(span.Start + span.Length, text.split('\r')[i].size()) << i;
}

TEST(ABCSyntaxHighlight, TheTableOfTokenStyles) {
    struct Case {
        TVek4ABCSectionType section;
        TVek4ABCTokenType type;
        bool coloured;
        TVek4ABCSyntaxStyle style;
    };
    const Case cases[] = {
        {astOptions, ttOpionName, true, {kMagenta, false, false}},
        {astFonts, ttNumber, true, {kBlue, true, false}},
        {astTitle, ttTitleItemText, true, {kGreen, true, false}},
        {astVoice, ttNote_Duration, true, {0xFFA6CAF0, true, false}},
        {astVoice, ttReturn, true, {0xFF800000, true, false}},
        {astVoice, ttNote_ArcEndings, true, {0xFF800080, true, false}},
        {astWords, ttPureLyric, true, {kGreen, false, false}},
        {astAttachments, ttHorzLocation, true, {kGreen, true, false}},
        {astPage, ttString, true, {0xFF800000, false, false}},
        {astPage, ttNote_Pitches, false, {}},
        {astOptions, ttString, false, {}},
    };
    for (const Case &c : cases) {
        TVek4ABCSyntaxStyle style;
        EXPECT_EQ(ABC_SyntaxHighlight_TokenStyle(c.section, c.type, style), c.coloured)
            << int(c.section) << int(c.type);
        if (c.coloured) {
            EXPECT_EQ(style, c.style) << int(c.section) << int(c.type);
        }
    }
}

class ABCSynHighlighterInEditor : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(EnsureWidgetApplication());
        EditorPtr = std::make_unique<TKtABCSynRichEdit>(nullptr, nullptr);
    }
    std::unique_ptr<TKtABCSynRichEdit> EditorPtr;
};

TEST_F(ABCSynHighlighterInEditor, CompiledTextIsColouredPlainTextIsNot) {
    TKtABCSynRichEdit &Editor = *EditorPtr;
    Editor.SetTextFromUndoRedo(".Voice\r1 2 3");
    Editor.SetCompiled(true);
    EXPECT_EQ(ShownColour(Editor, 0, 0), kNavy);
    EXPECT_EQ(ShownColour(Editor, 1, 0), kBlue);
    EXPECT_EQ(ShownColour(Editor, 1, 1), kSilver);
    Editor.SetCompiled(false);
    EXPECT_EQ(ShownColour(Editor, 0, 0), 0u);
    EXPECT_EQ(ShownColour(Editor, 1, 0), 0u);
}

TEST_F(ABCSynHighlighterInEditor, OnlyLinesWhoseColoursChangeAreColouredAgain) {
    TKtABCSynRichEdit &Editor = *EditorPtr;
    QString text = ".Voice\r";
    for (int i = 0; i < 20; ++i)
        text += "1 2 3 | 4 5\r";
    Editor.SetTextFromUndoRedo(text);
    Editor.SetCompiled(true);
    std::map<int, const QTextBlockUserData *> before;
    for (QTextBlock b = Editor.document()->begin(); b.isValid(); b = b.next())
        before[b.blockNumber()] = b.userData();

    // A new line in front moves every line down by one; their colours stay as they were.
    Editor.ReplaceText(TrecVek4ABCTextReplaceItem{TKtRange::Create(7, 0), "7\r"});
    int recoloured = 0;
    for (QTextBlock b = Editor.document()->begin(); b.isValid(); b = b.next())
        if (b.blockNumber() >= 3 && b.blockNumber() <= 20 && b.userData() != before[b.blockNumber() - 1])
            ++recoloured;
    EXPECT_EQ(recoloured, 0);
    EXPECT_EQ(ShownColour(Editor, 1, 0), kBlue);
    EXPECT_EQ(ShownColour(Editor, 21, 6), kMagenta);

    // An edit on one line can change the colours of every line after it.
    Editor.ReplaceText(TrecVek4ABCTextReplaceItem{TKtRange::Create(0, 6), ".Page"});
    EXPECT_EQ(ShownColour(Editor, 21, 0), kSilver);
    Editor.ReplaceText(TrecVek4ABCTextReplaceItem{TKtRange::Create(0, 5), ".Voice"});
    EXPECT_EQ(ShownColour(Editor, 21, 0), kBlue);
}

// A plan of several items far apart changes only its own lines; the lines between keep what they showed,
// and once the rebuild has coloured what it must, every line shows what a fresh colouring of the new text
// shows, coloured or not. Cases: an item that keeps its line's colours, one that changes them (a barline
// typed into a line of notes), a new line, a comment opened at the end.
TEST_F(ABCSynHighlighterInEditor, ItemsFarApartChangeOnlyTheirLines) {
    const auto Shown = [](const QPlainTextEdit &AEdit) {
        QStringList lines;
        for (QTextBlock b = AEdit.document()->begin(); b.isValid(); b = b.next()) {
            QString line = b.text() + ":";
            for (const QTextLayout::FormatRange &r : b.layout()->formats())
                line += QStringLiteral(" %1+%2 %3 %4")
                            .arg(r.start)
                            .arg(r.length)
                            .arg(r.format.foreground().color().rgba(), 0, 16)
                            .arg(r.format.fontWeight());
            lines << line;
        }
        return lines;
    };
    QString text = ".Voice\r";
    for (int i = 0; i < 300; ++i)
        text += "1 2 3 4 5\r";
    const int32_t Line = 10; // characters of a line of notes with its break
    const auto At = [&](int ALine, int AColumn) { return 7 + ALine * Line + AColumn; };
    const TVek4ABCTextReplaceItems Items = {
        {TKtRange::Create(At(5, 2), 1), "6"},     // same colours
        {TKtRange::Create(At(150, 3), 1), "|"},   // a barline now
        {TKtRange::Create(At(200, 0), 0), "7\r"}, // a new line
        {TKtRange::Create(At(300, 0), 0), "// x"},
    };
    static const int kCompared[] = {21, 101, 181, 251};
    for (const bool bCompiled : {true, false}) {
        TKtABCSynRichEdit &Editor = *EditorPtr;
        Editor.SetTextFromUndoRedo(text);
        Editor.SetCompiled(bCompiled);
        // The lines out of view are coloured a slice at a time, later on a slow machine: the blocks compared
        // below are taken once they are coloured, so only the edit can change them.
        QElapsedTimer waited;
        waited.start();
        while (bCompiled && waited.elapsed() < 10000 &&
               std::any_of(std::begin(kCompared), std::end(kCompared), [&](int ABlock) {
                   return !Editor.document()->findBlockByNumber(ABlock).userData();
               }))
            QCoreApplication::processEvents();
        std::map<int, const QTextBlockUserData *> before;
        for (QTextBlock b = Editor.document()->begin(); b.isValid(); b = b.next())
            before[b.blockNumber()] = b.userData();
        Editor.ReplaceText(Items);
        for (int i = 0; i < 100; ++i)
            QCoreApplication::processEvents();
        if (bCompiled) {
            // Blocks before and after the new line; the first line of notes is block 1.
            for (const auto &[block, blockBefore] : {std::pair{21, 21}, {101, 101}, {181, 181}, {252, 251}})
                EXPECT_EQ(Editor.document()->findBlockByNumber(block).userData(), before[blockBefore])
                    << block;
        }
        TKtABCSynRichEdit Fresh(nullptr, nullptr);
        Fresh.SetTextFromUndoRedo(Editor.GetLinesText());
        Fresh.SetCompiled(bCompiled);
        for (int i = 0; i < 100; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(Shown(Editor), Shown(Fresh)) << bCompiled;
    }
}

// A long text shows its colours in view at once; the lines out of view follow a slice at a time, so the
// window is never held up by colouring them all.
TEST(ABCSynHighlighter, LinesInViewFirstTheRestLater) {
    ASSERT_TRUE(EnsureWidgetApplication());
    QTextDocument Doc;
    auto *Highlighter = new TKtABCSynHighlighter(&Doc);
    QString text = ".Voice\r";
    for (int i = 0; i < 3000; ++i)
        text += "1 2 3 | 4 5\r";
    Doc.setPlainText(QString(text).replace(u'\r', u'\n'));
    const TVek4ABCBuffer Buffer(text);
    const auto shown = [&](int ALine) {
        QRgb colour = 0;
        for (const QTextLayout::FormatRange &r : Doc.findBlockByNumber(ALine).layout()->formats())
            if (r.start == 0) colour = r.format.foreground().color().rgba();
        return colour;
    };
    // No time at all beyond the lines in view (2000 .. 2010).
    Highlighter->SetColours(&Buffer, 2000, 2010, 0);
    EXPECT_EQ(shown(2005), kBlue);
    EXPECT_EQ(shown(2500), 0u);
    ASSERT_TRUE(Highlighter->HasPending());
    while (Highlighter->ColourPending(0)) {
    }
    EXPECT_FALSE(Highlighter->HasPending());
    EXPECT_EQ(shown(2500), kBlue);
    EXPECT_EQ(shown(0), kNavy);
}
