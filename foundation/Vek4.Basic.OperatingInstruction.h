#pragma once
// The operating instructions: the built-in help text (UTF-16LE with byte-order mark, in the program as
// the resource ":/OperatingInstruction") and its model of categories and items. In the text a category
// is framed by two lines starting with "***" around its title, an item by two lines starting with "---"
// around its caption; the lines after an item's frame are its text. The help viewer browses the model;
// the start-work window shows one item as a tip.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

struct TCategoryItem_Level2 {
    QString Caption;
    QString Text;
};

struct TCategoryItem_Level1 {
    QString Title;
    std::vector<TCategoryItem_Level2> Items;
};

// One item: its category and its place there.
struct TIdPair {
    int32_t CatId = -1;
    int32_t ItemId = -1;

    friend bool operator==(const TIdPair &, const TIdPair &) = default;
};

struct TCategoryItems {
    std::vector<TCategoryItem_Level1> Items;

    void Initialize() { Clear(); }
    void Clear() { Items.clear(); }
    // A category, unless its title is blank.
    void AddItem(const TCategoryItem_Level1 &ACategory);
    // An item of the last category, unless its caption or its text is blank (or there is no category).
    void AddItem(const TCategoryItem_Level2 &AItem);
    // Categories, or the items of one (0 for a category out of range).
    int32_t GetItemsCount() const { return static_cast<int32_t>(Items.size()); }
    int32_t GetItemsCount(int32_t ACatId) const;
    // Null out of range.
    const TCategoryItem_Level2 *GetItem(int32_t ACatId, int32_t AItemId) const;
    // With bWithNumber "%s %s" (the category's number from 1 in two digits, the title).
    QString GetTitle(int32_t ACatId, bool bWithNumber) const;
    // With bWithNumber "%s%s: %s" (category and item numbers from 1 in two digits each, the caption).
    QString GetCaption(int32_t ACatId, int32_t AItemId, bool bWithNumber) const;
    // The text; with bWithNumber the numbered caption, two line breaks and the text.
    QString GetText(int32_t ACatId, int32_t AItemId, bool bWithNumber) const;
    // Every text with one empty line between its lines, from any run of line breaks.
    void ForamtAllText();
    bool IsEmpty() const { return Items.empty(); }
    // The items whose caption or text holds AKeyword (case-sensitive), in category and item order.
    std::vector<TIdPair> Search(const QString &AKeyword) const;
    // The item after ACurrent: the next of its category, else the first of the next category that has
    // items; the first item of all for no current item ({-1, -1}); ACurrent itself after the last item.
    TIdPair GetNext(const TIdPair &ACurrent) const;
    // The item before ACurrent: the previous of its category, else the last of the category before that
    // has items; the first item of all for no current item; ACurrent itself before the first item.
    TIdPair GetPrevious(const TIdPair &ACurrent) const;
};

// The help text's model from its lines.
TCategoryItems OperatingInstruction_Parse(const QStringList &ALines);
// The lines of the built-in help text; none when the program carries none.
QStringList LoadStringsOfOperatingInstruction();

// The tips of the help text: each item's frame (its "---" line and the two after it) with the
// non-blank lines that follow up to a blank line (or the next frame); category frames are skipped.
std::vector<QStringList> OperatingInstruction_GetTips(const QStringList &ALines);
// One tip at random (ARandom(n) answers 0 .. n-1; the system's generator without one); none when the
// text holds no tip.
QStringList OperatingInstruction_PickTip(const QStringList &ALines,
                                         const std::function<int32_t(int32_t)> &ARandom = {});
