#pragma once
// The rhythm-pattern table: for a beat unit and a note count, the ways a beat may be split into
// notes. Beaming asks which pattern a run of notes forms; the rhythm commands cycle a beat through
// the patterns of its group or set one.

#include "Vek4.Basic.Common.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

// The beat unit: 0.5, 1 or 1.5 quarter notes.
enum TVek4UCDV : uint8_t { dvgiuc8th, dvgiuc4th, dvgiuc4thDot };
// The counting unit of a pattern: 0.5, 0.25, 0.125, 0.0625 quarter notes.
enum TVek4DVGroupItem_MinDV : uint8_t { dvgiut8th, dvgiut16th, dvgiut32th, dvgiut64th };
// 0 is the most common pattern of its group; 10 marks a rare one.
using TVek4DVGroupItem_Priority = uint8_t;
constexpr TVek4DVGroupItem_Priority DVGroupItem_PriorityRare = 10;

struct TrecVek4DVGroupItem {
    TVek4UCDV UCDV = dvgiuc4th;
    TVek4DVGroupItem_MinDV MinDV = dvgiut16th;
    // Most extra patterns do not fill exactly one beat.
    bool bExtra = false;
    bool bTuplet = false;
    TVek4DVGroupItem_Priority Priority = DVGroupItem_PriorityRare;
    // The length of each note in counting units.
    std::vector<int32_t> Data;

    void Initialize(TVek4UCDV AUCDV, TVek4DVGroupItem_MinDV AMinDV, const std::vector<int32_t> &AData,
                    bool AbExtra, bool AbTuplet, TVek4DVGroupItem_Priority APriority);
    void SetToDefault();
    void SetToInvalid();
    // "4th,2Notes,1/16,ExtraNo,TupletNo,Prt2,3,1": beat unit, note count n, counting unit, extra
    // flag, tuplet flag, priority ("PPPP" is 10), then exactly n lengths. Keywords ignore case.
    // False leaves the default item.
    bool FromString(const QString &S);

    int32_t GetNoteCount() const { return int32_t(Data.size()); }
    // In quarter notes; 0 for a counting unit outside the enumeration.
    float GetDV_MinDV() const;
    float GetDV_TotalDV() const;
    // 1.0 when the item is invalid or AIndex lies outside Data.
    float GetDV_FromIndex(int32_t AIndex) const;
    // sd4th when no duration has that value.
    TVek4Duration GetDuration_FromIndex(int32_t AIndex) const;
    TVek4DurationArray ToDurationArray() const;

    bool IsValid() const { return GetNoteCount() > 0; }
    bool PriorityIsLowest() const { return Priority > 9; }
    // A quarter and an eighth as a triplet.
    bool IsSpecial3Tuplet() const;
    // 3 for the special triplet, 0 when not a tuplet, else the note count.
    int32_t GetTupletNumber() const;

    bool SameWith(TVek4UCDV AUCDV, const TVek4DurationArray &ADurationArray) const;
    bool SameWith(TVek4UCDV AUCDV, int32_t ANoteCount) const;
    // Everything but the priority.
    bool SameWith(const TrecVek4DVGroupItem &Another) const;
};

class TVek4DVGroupItems {
public:
    // Builds the built-in table; throws std::logic_error ("TVek4DVGroupItem.FromString Failed." or
    // "TVek4DVGroupItems.Check failed.") should the built-in list ever be inconsistent.
    TVek4DVGroupItems(bool AbIncludeSingleNoteItems, bool AbOldToggleOrder);
    // A table of the given pattern texts in that order, checked the same way.
    explicit TVek4DVGroupItems(const QStringList &APatternTexts);

    bool bIncludeSingleNoteItems() const { return FbIncludeSingleNoteItems; }
    bool bOldToggleOrder() const { return FbOldToggleOrder; }

    // Every item valid and no two the same.
    bool Check() const;
    int32_t GetItemsCount_All() const { return int32_t(FItems.size()); }
    // The default item outside the table.
    TrecVek4DVGroupItem GetItem(int32_t AItemIndex) const;
    // Over the items of that beat unit, extra ones included; 0 / 999 when there is none.
    int32_t GetMaxNoteCount(TVek4UCDV AUCDV) const;
    int32_t GetMinNoteCount(TVek4UCDV AUCDV) const;
    // The items of that beat unit and note count: the common ones by priority, then the rare ones in
    // table order. False when there is none.
    bool FindItems(TVek4UCDV AUCDV, int32_t ANoteCount, std::vector<int32_t> &Result,
                   int32_t &OftenItemCount) const;
    // The most common item of the group; -1 when the group has no common item.
    int32_t GetDefaultItemIndexWhenToggle(TVek4UCDV AUCDV, int32_t ANoteCount) const;
    int32_t IndexOf(TVek4UCDV AUCDV, const TVek4DurationArray &ADurationArray) const;
    int32_t IndexOf_NoExtra(TVek4UCDV AUCDV, const TVek4DurationArray &ADurationArray) const;
    // IndexOf_NoExtra of the durations in reverse order.
    int32_t IndexOf_Invert_NoExtra(TVek4UCDV AUCDV, const TVek4DurationArray &ADurationArray_Invert) const;
    // The pattern that follows OldDurationArray's pattern in its group (wrapping), or the group's first
    // common pattern. True when the group has patterns and the notes may be regrouped: they form a
    // pattern, they are all quarters, or bForce. NewItemIndex stays -1 when the group has no common item.
    bool Toggle(TVek4UCDV AUCDV, const TVek4DurationArray &OldDurationArray, int32_t &NewItemIndex,
                int32_t &OldItemIndex, bool bForce, bool bToggleBetweenOfenItemsOnly) const;

private:
    void AddItem(const QString &APatternText);
    void CheckOrThrow() const;

    bool FbIncludeSingleNoteItems = false;
    bool FbOldToggleOrder = false;
    std::vector<TrecVek4DVGroupItem> FItems;
};

// The table of the current page model. Never absent: while no page model owns a table, a built-in one
// (without single-note items, in the toggle order the application option asks for) answers. Use the
// reference within one query; the next page model build may replace the table.
const TVek4DVGroupItems &DVGroupTable();

// Owned by a page model for its lifetime: makes a new table current, and on destruction lets the
// table of the most recently created owner still alive (or the built-in one) answer again. Building
// the next page model before freeing the previous one therefore never leaves the global empty.
class TVek4DVGroupTableOwner {
public:
    explicit TVek4DVGroupTableOwner(bool AbOldToggleOrder);
    ~TVek4DVGroupTableOwner();
    TVek4DVGroupTableOwner(const TVek4DVGroupTableOwner &) = delete;
    TVek4DVGroupTableOwner &operator=(const TVek4DVGroupTableOwner &) = delete;

    const TVek4DVGroupItems &Table() const { return *FTable; }
    // Lets the other owners' tables answer from now on, as destruction would; the list of live owners is
    // then not touched again, so the owner may be destroyed on another thread.
    void Withdraw() noexcept;

private:
    std::unique_ptr<const TVek4DVGroupItems> FTable;
    bool FbListed = true;
};
