// The text-editor layer: the CR text of a QPlainTextEdit, its line ranges, selections and the change of
// only the part of a text that differs.

#include "MyUtils.RichEdit.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs the RichEdit functions against a real QPlainTextEdit and reads back text, ranges,
// selections and line numbers. Widgets need a QApplication, so the fixture makes sure of one
// before it creates a fresh editor for each test. Where a test must prove that a line was left
// alone, it tags the line's text block with a user state and looks for the tag after the edit.
bool EnsureApplication() {
    if (!QCoreApplication::instance()) {
        // QApplication keeps referring to argc and argv for as long as it lives, so they must
        // outlast this call.
        static int argc = 1;
        static char arg0[] = "vekarn-tests";
        static char *argv[] = {arg0, nullptr};
        new QApplication(argc, argv);
    }
    // The existing instance may be a plain QCoreApplication, which cannot carry widgets; the cast
    // then yields null and the fixture stops.
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

class RichEdit : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here returns before the editor is created, and gtest then skips the test
        // body, so no test dereferences an empty EditPtr.
        ASSERT_TRUE(EnsureApplication());
        EditPtr = std::make_unique<QPlainTextEdit>();
    }
    std::unique_ptr<QPlainTextEdit> EditPtr;
};

} // namespace

TEST_F(RichEdit, TextWithCRLineEnds) {
    QPlainTextEdit &Edit = *EditPtr;
    struct Case {
        QString in;
        QString out;
        int lines;
    };
    // CR LF counts as one line end, and a CR at the end opens an empty last line: "a\r\nb\nc\r"
    // has lines a, b, c and an empty one. Lengths count UTF-16 units, so the character outside the
    // basic plane takes two.
    const Case cases[] = {
        {"", "", 1},
        {"a\rb", "a\rb", 2},
        {"a\r\nb\nc\r", "a\rb\rc\r", 4},
        {QString::fromUtf16(u"a\u00A0b\u2028c"), QString::fromUtf16(u"a\u00A0b\u2028c"),
         1}, // kept as they are
        {QString::fromUtf16(u"\U0001D11E\r"), QString::fromUtf16(u"\U0001D11E\r"), 2},
    };
    for (const Case &c : cases) {
        RichEdit_SetText(&Edit, c.in);
        EXPECT_EQ(RichEdit_GetText(&Edit), c.out);
        EXPECT_EQ(RichEdit_GetLineCount(&Edit), c.lines);
        // Document positions are indexes of the CR text.
        const TKtRangeArray ranges = RichEdit_GetLineRanges(&Edit);
        // Fatal on a mismatch, since back() below needs at least one range.
        ASSERT_EQ(static_cast<int>(ranges.size()), c.lines);
        // The last range ends at the text's end and each other one ends where the next starts, so
        // a line's length includes its CR: "a\rb" gives lengths 2 and 1.
        EXPECT_EQ(ranges.back().StartIndex + ranges.back().Length, c.out.size());
        for (size_t i = 1; i < ranges.size(); ++i)
            EXPECT_EQ(ranges[i].StartIndex, ranges[i - 1].StartIndex + ranges[i - 1].Length);
    }
}

TEST_F(RichEdit, SelectionsAndLines) {
    QPlainTextEdit &Edit = *EditPtr;
    // Positions: a=0, b=1, CR=2, c=3, d=4, CR=5, e=6, f=7, with the text's end at 8.
    RichEdit_SetText(&Edit, "ab\rcd\ref");
    RichEdit_SetSelRange(&Edit, TKtRange::Create(1, 3));
    EXPECT_EQ(RichEdit_GetSelText(&Edit), "b\rc");
    EXPECT_EQ(RichEdit_GetSelRange(&Edit).StartIndex, 1);
    EXPECT_EQ(RichEdit_GetSelRange(&Edit).Length, 3);
    EXPECT_EQ(RichEdit_GetSelLineRange(&Edit).StartIndex, 0);
    EXPECT_EQ(RichEdit_GetSelLineRange(&Edit).GetEndIndex(), 1);

    RichEdit_SetSelRange(&Edit, TKtRange::Create(0, 6)); // ends at the start of line 2
    EXPECT_EQ(RichEdit_GetSelLineRange(&Edit).GetEndIndex(), 1);
    RichEdit_SetSelRange(&Edit, TKtRange::Create(6, 100)); // past the end: to the end
    EXPECT_EQ(RichEdit_GetSelText(&Edit), "ef");
    RichEdit_CollapseSelToStart(&Edit);
    EXPECT_EQ(RichEdit_GetSelRange(&Edit).Length, 0);
    EXPECT_EQ(RichEdit_GetSelLineRange(&Edit).StartIndex, 2);

    int32_t column = 0, line = 0;
    RichEdit_SetSelRange(&Edit, TKtRange::Create(4, 0));
    RichEdit_GetCaretPos(&Edit, column, line);
    EXPECT_EQ(column, 1);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(RichEdit_GetLineIndexOfCharIndex(&Edit, 2), 0); // a line's CR is on that line
    // Position 8, just behind the last character, is still a valid caret place; 9 is the first
    // that is not.
    EXPECT_EQ(RichEdit_GetLineIndexOfCharIndex(&Edit, 8), 2);
    EXPECT_EQ(RichEdit_GetLineIndexOfCharIndex(&Edit, 9), -1);
}

TEST_F(RichEdit, ChangingTheTextTouchesOnlyTheLinesThatDiffer) {
    QPlainTextEdit &Edit = *EditPtr;
    RichEdit_SetText(&Edit, "one\rtwo\rthree\rfour");
    // The state lives in the text block and is lost if the block is replaced, so 10 and 13 show
    // whether the outer lines survive.
    Edit.document()->findBlockByNumber(0).setUserState(10);
    Edit.document()->findBlockByNumber(3).setUserState(13);
    RichEdit_SetSelRange(&Edit, TKtRange::Create(15, 2)); // "ou"
    EXPECT_TRUE(RichEdit_ChangeTextTo(&Edit, "one\rTWO\r2\rthree\rfour"));
    EXPECT_EQ(RichEdit_GetText(&Edit), "one\rTWO\r2\rthree\rfour");
    EXPECT_EQ(Edit.document()->findBlockByNumber(0).userState(), 10);
    EXPECT_EQ(Edit.document()->findBlockByNumber(4).userState(), 13);
    // The replacement is two characters longer, so "ou" moved from 15 to 17.
    EXPECT_EQ(RichEdit_GetSelText(&Edit), "ou"); // the selection moved with its text
    EXPECT_FALSE(RichEdit_ChangeTextTo(&Edit, "one\rTWO\r2\rthree\rfour"));

    // A surrogate pair is never cut in half.
    RichEdit_SetText(&Edit, QString::fromUtf16(u"a\U0001D11E"));
    // Both characters share their first UTF-16 unit, so a comparison unit by unit would find the
    // difference in the middle of the pair.
    EXPECT_TRUE(RichEdit_ChangeTextTo(&Edit, QString::fromUtf16(u"a\U0001D122")));
    EXPECT_EQ(RichEdit_GetText(&Edit), QString::fromUtf16(u"a\U0001D122"));
}

TEST_F(RichEdit, ReplacedRangesLeaveTheLinesBetweenThemAlone) {
    QPlainTextEdit &Edit = *EditPtr;
    RichEdit_SetText(&Edit, "one\rtwo\rthree\rfour\rfive");
    for (int i = 0; i < 5; ++i)
        Edit.document()->findBlockByNumber(i).setUserState(10 + i);
    // Last first; the first item rewrites "four" whole but changes only its "ou".
    EXPECT_TRUE(RichEdit_ReplaceRanges(&Edit, {{TKtRange::Create(14, 4), "fOUr"}, {TKtRange::Create(1, 1), "N"}}));
    // Both ranges refer to the text before the call: 14 is the start of "four" and 1 is the "n" of
    // "one".
    EXPECT_EQ(RichEdit_GetText(&Edit), "oNe\rtwo\rthree\rfOUr\rfive");
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(Edit.document()->findBlockByNumber(i).userState(), 10 + i) << i;
    // Items that change nothing, and a range past the end, cut at the end.
    EXPECT_FALSE(RichEdit_ReplaceRanges(&Edit, {{TKtRange::Create(4, 3), "two"}}));
    // The text has 23 characters, so a range from 22 is cut to its final "e".
    EXPECT_TRUE(RichEdit_ReplaceRanges(&Edit, {{TKtRange::Create(22, 50), "!"}}));
    EXPECT_EQ(RichEdit_GetText(&Edit), "oNe\rtwo\rthree\rfOUr\rfiv!");
}

TEST_F(RichEdit, ViewStateAndUpdateLock) {
    QPlainTextEdit &Edit = *EditPtr;
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QString("line %1 with some more text to scroll sideways sideways sideways\r").arg(i);
    Edit.resize(200, 100);
    RichEdit_SetText(&Edit, text);
    RichEdit_SetSelRange(&Edit, TKtRange::Create(500, 7));
    const TKtRichEditViewState state = RichEdit_SaveViewState(&Edit);
    // Moves the selection away so that the restore has something to bring back.
    RichEdit_SetSelRange(&Edit, TKtRange::Create(0, 0));
    RichEdit_RestoreViewState(&Edit, state);
    EXPECT_EQ(RichEdit_GetSelRange(&Edit).StartIndex, 500);
    EXPECT_EQ(RichEdit_GetSelRange(&Edit).Length, 7);

    RichEdit_BeginUpdate(&Edit);
    RichEdit_BeginUpdate(&Edit);
    RichEdit_EndUpdate(&Edit);
    EXPECT_FALSE(Edit.updatesEnabled()); // locks nest
    // Painting returns only with the EndUpdate that matches the first BeginUpdate.
    RichEdit_EndUpdate(&Edit);
    EXPECT_TRUE(Edit.updatesEnabled());
}
