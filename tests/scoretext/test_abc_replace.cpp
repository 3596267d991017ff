// Replacement items and their application to a text, as the score-text editor applies them.
#include "AbcTestText.h"

#include <gtest/gtest.h>

namespace {

// Builds the item without any filtering, so the tests can also make invalid ones, such as a
// negative start.
TrecVek4ABCTextReplaceItem Item(int32_t start, int32_t length, const QString &text) {
    TrecVek4ABCTextReplaceItem item;
    item.Initialize(TKtRange::Create(start, length), text);
    return item;
}

} // namespace

TEST(AbcReplaceItems, InvalidItemsAreDropped) {
    struct Case {
        TrecVek4ABCTextReplaceItem item;
        bool invalid;
    };
    // An item is invalid when its start or length is negative, or when it would neither remove nor
    // insert anything. Thus (5, 0, "") is dropped, while (5, 0, "x") is an insertion and (2, 3,
    // "") a deletion.
    const Case cases[] = {
        {Item(5, 0, ""), true},
        {Item(5, 0, "x"), false},
        {Item(-1, -1, ""), true},
        {Item(-1, 0, "x"), true},
        {Item(2, -1, "x"), true},
        {Item(2, 3, ""), false},
        {TrecVek4ABCTextReplaceItem(), true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.item.IsInvalid(), c.invalid)
            << c.item.TextRange.StartIndex << "," << c.item.TextRange.Length;
        TVek4ABCTextReplaceItems items;
        ABC_TextReplaceItems_Add(items, c.item);
        EXPECT_EQ(items.size(), c.invalid ? 0u : 1u);
    }

    TVek4ABCTextReplaceItems items;
    // SetTwo and AddArray filter like Add: the two empty items vanish, leaving starts 2 and 4. The
    // shift by 10 then moves them to 12 and 14 and leaves the lengths alone.
    ABC_TextReplaceItems_SetTwo(items, Item(1, 0, ""), Item(2, 1, "b"));
    EXPECT_EQ(items, TVek4ABCTextReplaceItems{Item(2, 1, "b")});
    ABC_TextReplaceItems_AddArray(items, {Item(0, 0, ""), Item(4, 0, "c")});
    ABC_TextReplaceItems_AdjustTextStartPos(items, 10);
    EXPECT_EQ(items, (TVek4ABCTextReplaceItems{Item(12, 1, "b"), Item(14, 0, "c")}));
    // Deletions are made as they come, without filtering.
    EXPECT_EQ(ABC_TextReplaceItems_FromDeleteRanges({{1, 2}, {-1, 0}}),
              (TVek4ABCTextReplaceItems{Item(1, 2, ""), Item(-1, 0, "")}));
}

TEST(AbcReplaceItems, ApplyFromTheHighestStartDown) {
    struct Case {
        const char *what;
        QString text;
        TVek4ABCTextReplaceItems items;
        QString result;
    };
    // Positions refer to the original text, hence the work from the back. In the first case "!"
    // goes in at 8, then "56" becomes "XYZ", then "1" becomes "a"; going forward, the longer "XYZ"
    // would have shifted position 8. Starts and ends beyond the text are cut to its length, and
    // insertions at equal starts come out the same whatever their order in the list.
    const Case cases[] = {
        {"planned positions",
         "0123456789",
         {Item(1, 1, "a"), Item(5, 2, "XYZ"), Item(8, 0, "!")},
         "0a234XYZ7!89"},
        {"equal starts by new text", "0123", {Item(3, 0, "b"), Item(3, 0, "a")}, "012ba3"},
        {"equal starts, other order", "0123", {Item(3, 0, "a"), Item(3, 0, "b")}, "012ba3"},
        {"start past the end", "abc", {Item(10, 2, "X")}, "abcX"},
        {"end past the end", "abc", {Item(2, 10, "Y")}, "abY"},
        {"insert at the end", "abc", {Item(3, 0, "Z")}, "abcZ"},
        {"line breaks become CR", "ab", {Item(1, 0, "x\r\ny\nz")}, "ax\ry\rzb"},
        {"invalid items do nothing", "ab", {Item(1, 0, ""), Item(-1, -1, "q")}, "ab"},
        {"deletion", "abcd", {Item(1, 2, "")}, "ad"},
        // The insertion stays in front of the replaced text whatever the new texts are.
        {"insertion at the start of a replacement", "XYZ", {Item(1, 1, "b"), Item(1, 0, "a")}, "XabZ"},
        {"the same, other order", "XYZ", {Item(1, 0, "a"), Item(1, 1, "b")}, "XabZ"},
        {"insertion at the start of a deletion", "XYZ", {Item(1, 0, "a"), Item(1, 2, "")}, "Xa"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ABC_ApplyReplaceItems(c.text, c.items), c.result) << c.what;
    // CR LF counts as one break and becomes a single CR, not two.
    EXPECT_EQ(ABC_ApplyReplaceItem("abc", Item(1, 1, "\r\n")), "a\rc");

    QString text;
    // The result comes back through the last parameter and success through the return value, so an
    // empty result can be told from a failure.
    EXPECT_TRUE(ABC_ReplaceTextInString("ab", {Item(0, 2, "")}, text)); // an emptied text is a success
    EXPECT_EQ(text, "");
}
