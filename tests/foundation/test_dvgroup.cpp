/*
 * Checks the table of rhythm patterns: how an item is read from its text, how the table is built
 * and searched, how toggling moves from one pattern to the next, and which table is current for
 * the program. A pattern has a beat unit, a smallest unit and note lengths counted in that unit.
 * Parse makes items from text and Describe turns them back into short text, so that expectations
 * name patterns rather than table positions. The search and toggle tests share two constant
 * tables, one for each toggle order. The owner tests change program-wide state and therefore run
 * inside a document scope.
 */
#include "Vek4.Basic.DocumentScope.h"
#include "Vek4.DVGroup.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// "1/16 3+1", "1/8 2+1 (extra, tuplet)": an item as the pattern lists describe it.
std::string Describe(const TrecVek4DVGroupItem &Item) {
    // MinDV is used directly as the index, so this order must follow the enumeration from zero.
    static const char *Units[] = {"1/8", "1/16", "1/32", "1/64"};
    std::string S = Units[Item.MinDV];
    for (size_t I = 0; I < Item.Data.size(); ++I)
        S += (I == 0 ? " " : "+") + std::to_string(Item.Data[I]);
    if (Item.bExtra && Item.bTuplet)
        S += " (extra, tuplet)";
    else if (Item.bExtra)
        S += " (extra)";
    else if (Item.bTuplet)
        S += " (tuplet)";
    return S;
}

std::vector<std::string> DescribeAll(const TVek4DVGroupItems &Table, const std::vector<int32_t> &Indexes) {
    std::vector<std::string> Result;
    // Keeps the order of Indexes, because the order of the found patterns is part of what the
    // tests compare.
    for (int32_t I : Indexes)
        Result.push_back(Describe(Table.GetItem(I)));
    return Result;
}

TrecVek4DVGroupItem Parse(const char *Text) {
    TrecVek4DVGroupItem Item;
    // EXPECT rather than ASSERT, since ASSERT can return only from a void function. After a bad
    // text the test goes on with the item as the failed reading left it.
    EXPECT_TRUE(Item.FromString(QString::fromUtf8(Text))) << Text;
    return Item;
}

const TVek4DVGroupItems &Table(bool bOldOrder) {
    // Both tables are built on the first call and then kept, so callers may hold the reference and
    // compare indexes between calls. The first argument leaves out the single-note patterns.
    static const TVek4DVGroupItems New(false, false), Old(false, true);
    return bOldOrder ? Old : New;
}

} // namespace

TEST(DVGroupTable, BuildsBothSizesInBothOrdersWithNoteCountLimits) {
    for (bool bOld : {false, true}) {
        // The seven patterns that make 221 out of 214 are the single-note ones, which is why the
        // smallest note count drops from 2 to 1 for the three beat units.
        const TVek4DVGroupItems Plain(false, bOld), WithSingles(true, bOld);
        EXPECT_EQ(Plain.GetItemsCount_All(), 214);
        EXPECT_EQ(WithSingles.GetItemsCount_All(), 221);
        EXPECT_TRUE(Plain.Check());
        EXPECT_TRUE(WithSingles.Check());

        EXPECT_EQ(Plain.GetMinNoteCount(dvgiuc4th), 2);
        EXPECT_EQ(Plain.GetMaxNoteCount(dvgiuc4th), 8);
        EXPECT_EQ(Plain.GetMinNoteCount(dvgiuc8th), 2);
        EXPECT_EQ(Plain.GetMaxNoteCount(dvgiuc8th), 6);
        EXPECT_EQ(Plain.GetMinNoteCount(dvgiuc4thDot), 2);
        EXPECT_EQ(Plain.GetMaxNoteCount(dvgiuc4thDot), 6);
        for (TVek4UCDV U : {dvgiuc8th, dvgiuc4th, dvgiuc4thDot})
            EXPECT_EQ(WithSingles.GetMinNoteCount(U), 1);
    }
    // With no patterns the limits are the wrong way round, 999 above 0, so no note count can lie
    // between them.
    const TVek4DVGroupItems Empty{QStringList()};
    EXPECT_EQ(Empty.GetMinNoteCount(dvgiuc4th), 999);
    EXPECT_EQ(Empty.GetMaxNoteCount(dvgiuc4th), 0);
}

// The beat each pattern fills, and distinct priorities among the common patterns of a group.
TEST(DVGroupTable, PatternsFillTheirBeatAndGroupPrioritiesAreDistinct) {
    for (bool bOld : {false, true}) {
        const TVek4DVGroupItems T(true, bOld);
        // A group is a beat unit together with a note count. The set holds the priorities already
        // met in that group.
        std::map<std::pair<int, int>, std::set<int>> Priorities;
        for (int32_t I = 0; I < T.GetItemsCount_All(); ++I) {
            const TrecVek4DVGroupItem Item = T.GetItem(I);
            const float DV = Item.GetDV_TotalDV();
            SCOPED_TRACE(Describe(Item));
            // Extra patterns need not fill the beat, only stay within bounds, and they are never
            // common. The lower bound is reached by two 1/64 notes: 2 * 0.0625 = 0.125 quarters.
            if (Item.bExtra) {
                EXPECT_GE(DV, 0.125f);
                EXPECT_LE(DV, 2.0f);
                EXPECT_TRUE(Item.PriorityIsLowest());
                continue;
            }
            const bool bSingle = Item.GetNoteCount() == 1;
            switch (Item.UCDV) {
            case dvgiuc4th:
                // A quarter pattern may also span two beats, as 1/8 3+1 does: 1.5 + 0.5 = 2
                // quarters. Three or four quarters are allowed for a single note alone.
                EXPECT_TRUE(DV == 1.0f || DV == 2.0f || (bSingle && (DV == 3.0f || DV == 4.0f)));
                break;
            case dvgiuc4thDot:
                EXPECT_EQ(DV, 1.5f);
                break;
            case dvgiuc8th:
                EXPECT_TRUE(DV == 0.5f || DV == 1.0f || DV == 1.5f);
                break;
            }
            // The lowest priority marks the rare patterns, and many of them share it. The other
            // priorities give the toggling order, so a repeated one would leave that order open;
            // insert then answers false.
            if (!Item.PriorityIsLowest()) {
                EXPECT_TRUE(Priorities[std::make_pair(int(Item.UCDV), Item.GetNoteCount())]
                                .insert(Item.Priority)
                                .second);
            }
        }
    }
}

TEST(DVGroupTable, FindItemsListsCommonByPriorityThenRareInTableOrder) {
    // The rare patterns follow in the same sequence for both toggle orders, since the order
    // setting affects the common ones alone.
    const std::vector<std::string> Rare = {"1/16 7+1",         "1/16 1+7",         "1/16 1+1 (extra)",
                                           "1/32 1+1 (extra)", "1/64 1+1 (extra)", "1/8 2+1 (extra, tuplet)"};
    const std::vector<std::string> CommonNew = {"1/8 1+1", "1/16 3+1", "1/8 3+1", "1/8 1+3", "1/16 1+3"};
    const std::vector<std::string> CommonOld = {"1/8 1+1", "1/8 3+1", "1/16 3+1", "1/16 1+3", "1/8 1+3"};
    for (bool bOld : {false, true}) {
        std::vector<int32_t> Found;
        int32_t Often = -1;
        ASSERT_TRUE(Table(bOld).FindItems(dvgiuc4th, 2, Found, Often));
        // The first five of the eleven indexes found are the common patterns. The count tells the
        // caller where the rare ones begin.
        EXPECT_EQ(Often, 5);
        std::vector<std::string> Expected = bOld ? CommonOld : CommonNew;
        Expected.insert(Expected.end(), Rare.begin(), Rare.end());
        EXPECT_EQ(DescribeAll(Table(bOld), Found), Expected);
    }

    // The old content shows that a search without a result empties the list instead of leaving
    // earlier indexes in it.
    std::vector<int32_t> Found = {1, 2};
    int32_t Often = -1;
    // No quarter pattern has more than eight notes.
    EXPECT_FALSE(Table(false).FindItems(dvgiuc4th, 9, Found, Often));
    EXPECT_TRUE(Found.empty());
    EXPECT_EQ(Often, 0);
    EXPECT_EQ(Table(false).GetDefaultItemIndexWhenToggle(dvgiuc4th, 9), -1);
    // The default for three notes in a dotted quarter is three plain eighths, 3 * 0.5 = 1.5
    // quarters.
    EXPECT_EQ(Describe(Table(false).GetItem(Table(false).GetDefaultItemIndexWhenToggle(dvgiuc4thDot, 3))),
              "1/8 1+1+1");
}

TEST(DVGroupTable, IndexOfMatchesBeatUnitAndDurations) {
    const TVek4DVGroupItems &T = Table(false);
    struct TCase {
        TVek4UCDV UCDV;
        TVek4DurationArray Durations;
        const char *IndexOf;        // nullptr: -1
        const char *IndexOfNoExtra; // nullptr: -1
    };
    // Durations are matched by their length in the pattern's smallest unit: sd8thDot is 0.75
    // quarters, three sixteenths, so two of them are 1/16 3+3. The beat unit must match too, and
    // an empty list matches nothing.
    const TCase Cases[] = {
        // The ordinary pattern comes before the extra one with the same durations.
        {dvgiuc8th, {sd16th, sd16th}, "1/16 1+1", "1/16 1+1"},
        {dvgiuc4th, {sd32th, sd32th}, "1/32 1+1 (extra)", nullptr},
        {dvgiuc4th, {sd4th, sd8th}, "1/8 2+1 (extra, tuplet)", nullptr},
        {dvgiuc4thDot, {sd8thDot, sd8thDot}, "1/16 3+3", "1/16 3+3"},
        {dvgiuc4th, {sd8thDot, sd16th}, "1/16 3+1", "1/16 3+1"},
        {dvgiuc8th, {sd4th, sd4th}, nullptr, nullptr},
        {dvgiuc4th, {}, nullptr, nullptr},
    };
    for (const TCase &C : Cases) {
        const int32_t I = T.IndexOf(C.UCDV, C.Durations);
        const int32_t J = T.IndexOf_NoExtra(C.UCDV, C.Durations);
        // Compares descriptions, so that moving patterns within the table does not break the
        // expectations.
        EXPECT_EQ(I < 0 ? std::string("-1") : Describe(T.GetItem(I)), C.IndexOf ? C.IndexOf : "-1");
        EXPECT_EQ(J < 0 ? std::string("-1") : Describe(T.GetItem(J)),
                  C.IndexOfNoExtra ? C.IndexOfNoExtra : "-1");
    }
    // The inverted search reads the durations from back to front: sixteenth, dotted eighth finds
    // the pattern 3+1, not 1+3.
    EXPECT_EQ(T.IndexOf_Invert_NoExtra(dvgiuc4th, {sd16th, sd8thDot}),
              T.IndexOf(dvgiuc4th, {sd8thDot, sd16th}));
    // Two 1/32 notes exist in the quarter group only as an extra pattern, which this search passes
    // over.
    EXPECT_EQ(T.IndexOf_Invert_NoExtra(dvgiuc4th, {sd32th, sd32th}), -1);
}

TEST(DVGroupTable, GetItemOutsideTheTableIsTheDefaultItem) {
    // The indexes just outside either end: the table holds 214 items, 0 to 213.
    for (int32_t I : {-1, 214}) {
        const TrecVek4DVGroupItem Item = Table(false).GetItem(I);
        EXPECT_FALSE(Item.IsValid());
        EXPECT_EQ(Item.UCDV, dvgiuc4th);
        EXPECT_EQ(Item.MinDV, dvgiut16th);
        EXPECT_EQ(Item.Priority, 10);
        EXPECT_FALSE(Item.bExtra || Item.bTuplet);
    }
}

// Toggling from the first common pattern walks the group's common patterns by priority and wraps.
TEST(DVGroupToggle, CyclesTheCommonPatternsInBothOrders) {
    const std::vector<std::string> CycleNew = {"1/16 3+1", "1/8 3+1", "1/8 1+3", "1/16 1+3", "1/8 1+1"};
    const std::vector<std::string> CycleOld = {"1/8 3+1", "1/16 3+1", "1/16 1+3", "1/8 1+3", "1/8 1+1"};
    for (bool bOld : {false, true}) {
        const TVek4DVGroupItems &T = Table(bOld);
        TVek4DurationArray Durations = {sd8th, sd8th};
        std::vector<std::string> Seen;
        // There are five common patterns, so five steps end on the one the walk began with, 1/8
        // 1+1. It therefore stands last in the expected lists.
        for (int Step = 0; Step < 5; ++Step) {
            int32_t NewIndex = -1, OldIndex = -1;
            ASSERT_TRUE(T.Toggle(dvgiuc4th, Durations, NewIndex, OldIndex, false, true));
            // Shows that the current durations were recognised. Otherwise a step could have
            // restarted from the default, which also gives a valid new index.
            ASSERT_GE(OldIndex, 0);
            ASSERT_GE(NewIndex, 0);
            Seen.push_back(Describe(T.GetItem(NewIndex)));
            // The new pattern's durations are the input of the next step, just as repeated
            // toggling of the same notes would have it.
            Durations = T.GetItem(NewIndex).ToDurationArray();
        }
        EXPECT_EQ(Seen, bOld ? CycleOld : CycleNew);
    }
}

TEST(DVGroupToggle, DecidesByMatchForceAndCount) {
    const TVek4DVGroupItems &T = Table(false);
    struct TCase {
        const char *Name;
        TVek4UCDV UCDV;
        TVek4DurationArray Durations;
        bool bForce;
        bool bOftenOnly;
        bool bResult;
        const char *NewItem; // nullptr: -1
        bool bOldFound;
    };
    // Known durations move on to the next pattern in the group. Unknown ones are refused unless
    // the call is forced or the notes are all quarters, and then the group's default is taken.
    // Force does not help when the group itself is missing, as with one note in a quarter or seven
    // in an eighth, where six is the most.
    const TCase Cases[] = {
        {"last common wraps when only common ones cycle",
         dvgiuc4th,
         {sd16th, sd8thDot},
         false,
         true,
         true,
         "1/8 1+1",
         true},
        {"last common goes on to the rare ones",
         dvgiuc4th,
         {sd16th, sd8thDot},
         false,
         false,
         true,
         "1/16 7+1",
         true},
        {"the last of all wraps", dvgiuc4th, {sd4th, sd8th}, false, false, true, "1/8 1+1", true},
        {"a rare one restarts when only common ones cycle",
         dvgiuc4th,
         {sd4thDotDot, sd16th},
         false,
         true,
         true,
         "1/8 1+1",
         true},
        {"no pattern, not quarters", dvgiuc4th, {sd8th, sd16th}, false, true, false, nullptr, false},
        {"no pattern, forced", dvgiuc4th, {sd8th, sd16th}, true, true, true, "1/8 1+1", false},
        {"all quarters", dvgiuc4th, {sd4th, sd4th, sd4th}, false, true, true, "1/16 2+1+1", false},
        {"too few notes", dvgiuc4th, {sd4th}, true, true, false, nullptr, false},
        {"too many notes", dvgiuc8th, TVek4DurationArray(7, sd64th), true, true, false, nullptr, false},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Name);
        // 99 is a value no case expects. It shows that both outputs are written even when the call
        // is refused, where they must become negative.
        int32_t NewIndex = 99, OldIndex = 99;
        EXPECT_EQ(T.Toggle(C.UCDV, C.Durations, NewIndex, OldIndex, C.bForce, C.bOftenOnly), C.bResult);
        EXPECT_EQ(NewIndex < 0 ? std::string("-1") : Describe(T.GetItem(NewIndex)),
                  C.NewItem ? C.NewItem : "-1");
        EXPECT_EQ(OldIndex >= 0, C.bOldFound);
    }
}

TEST(DVGroupItem, FromStringReadsKeywordsInAnyCaseAndChecksTheFieldCount) {
    // The fields are, in order: beat unit, note count, smallest unit, extra, tuplet, priority, and
    // then one length for each note. Spaces around a field do not matter.
    const TrecVek4DVGroupItem A = Parse("4TH, 2notes ,1/16,extrano,TUPLETNO,prt2,3,1");
    EXPECT_EQ(A.UCDV, dvgiuc4th);
    EXPECT_EQ(A.MinDV, dvgiut16th);
    EXPECT_EQ(A.Priority, 2);
    EXPECT_EQ(A.Data, (std::vector<int32_t>{3, 1}));
    EXPECT_FALSE(A.bExtra || A.bTuplet);

    // The longest keyword wins; what follows a keyword is not read.
    const TrecVek4DVGroupItem B = Parse("4thDot,3Notesxx,1/64,ExtraYes,TupletYes!,PPPP,1,-2,3");
    EXPECT_EQ(B.UCDV, dvgiuc4thDot);
    EXPECT_EQ(B.MinDV, dvgiut64th);
    EXPECT_TRUE(B.bExtra && B.bTuplet);
    // PPPP stands for the lowest priority and reads as 10, the same value that a default item has.
    EXPECT_EQ(B.Priority, 10);
    // A negative length is accepted by the reading, which asks for whole numbers and the right
    // count of them.
    EXPECT_EQ(B.Data, (std::vector<int32_t>{1, -2, 3}));

    // Each text spoils one thing: the number of fields, an unknown keyword, or a length that is
    // not a whole number. The last one ends in a comma, which makes an empty second length.
    const char *Bad[] = {
        "4th,2Notes,1/16,ExtraNo,TupletNo,Prt2,3,1,1", // three lengths after 2Notes
        "4th,2Notes,1/16,ExtraNo,TupletNo,Prt2,3",     // one
        "4th,2Notes,1/16,ExtraNo,TupletNo",            // no priority
        "2th,2Notes,1/16,ExtraNo,TupletNo,Prt2,3,1",
        "4th,9Notes,1/16,ExtraNo,TupletNo,Prt2,3,1",
        "4th,2Notes,1/4,ExtraNo,TupletNo,Prt2,3,1",
        "4th,2Notes,1/16,Extra,TupletNo,Prt2,3,1",
        "4th,2Notes,1/16,ExtraNo,TupletNo,Prt2,3,1x",
        "4th,2Notes,1/16,ExtraNo,TupletNo,Prt2,3,-",
        "4th,2Notes,1/16,ExtraNo,TupletNo,Prt2,3,",
    };
    for (const char *S : Bad) {
        // Begins as a valid item with priority 2, so the checks show that a failed reading resets
        // the item rather than leaving the old values.
        TrecVek4DVGroupItem Item = A;
        EXPECT_FALSE(Item.FromString(QString::fromUtf8(S))) << S;
        EXPECT_FALSE(Item.IsValid()) << S;
        EXPECT_EQ(Item.Priority, 10) << S;
    }
}

TEST(DVGroupItem, DurationsAndTupletNumbers) {
    const TrecVek4DVGroupItem Dotted = Parse("4th,2Notes,1/16,ExtraNo,TupletNo,Prt1,3,1");
    // Three sixteenths are 3 * 0.25 = 0.75 quarters, the value of a dotted eighth.
    EXPECT_EQ(Dotted.GetDuration_FromIndex(0), sd8thDot);
    EXPECT_EQ(Dotted.ToDurationArray(), (TVek4DurationArray{sd8thDot, sd16th}));
    EXPECT_FLOAT_EQ(Dotted.GetDV_TotalDV(), 1.0f);
    // Index 2 is past the two notes and answers a quarter's value, as the duration does for index
    // -1 below.
    EXPECT_FLOAT_EQ(Dotted.GetDV_FromIndex(2), 1.0f);
    EXPECT_EQ(Dotted.GetDuration_FromIndex(-1), sd4th);

    const TrecVek4DVGroupItem Long = Parse("4th,3Notes,1/32,ExtraNo,TupletNo,PPPP,14,1,1");
    // 14 * 0.125 = 1.75 quarters, a quarter with two dots. A sum that no duration has, like the
    // 1.25 of the next case, falls back to sd4th.
    EXPECT_EQ(Long.GetDuration_FromIndex(0), sd4thDotDot);
    // Five sixteenths have no single duration.
    EXPECT_EQ(Parse("4th,1Notes,1/16,ExtraYes,TupletNo,PPPP,5").GetDuration_FromIndex(0), sd4th);

    // The number is normally the count of notes, as in the group of five. 1/8 2+1 is the special
    // triplet: two notes that take the place of three, so it answers 3. The same lengths in
    // sixteenths answer 2, and a pattern not marked as a tuplet answers 0.
    EXPECT_EQ(Parse("4th,2Notes,1/8,ExtraYes,TupletYes,PPPP,2,1").GetTupletNumber(), 3);
    EXPECT_TRUE(Parse("4th,2Notes,1/8,ExtraYes,TupletYes,PPPP,2,1").IsSpecial3Tuplet());
    EXPECT_EQ(Parse("4th,5Notes,1/16,ExtraYes,TupletYes,PPPP,1,1,1,1,1").GetTupletNumber(), 5);
    EXPECT_EQ(Parse("4th,2Notes,1/8,ExtraNo,TupletNo,Prt0,2,1").GetTupletNumber(), 0);
    EXPECT_EQ(Parse("4th,2Notes,1/16,ExtraYes,TupletYes,PPPP,2,1").GetTupletNumber(), 2);
}

TEST(DVGroupItem, SameWithIgnoresOnlyThePriority) {
    const TrecVek4DVGroupItem A = Parse("4th,2Notes,1/16,ExtraNo,TupletNo,Prt1,3,1");
    EXPECT_TRUE(A.SameWith(Parse("4th,2Notes,1/16,ExtraNo,TupletNo,PPPP,3,1")));
    // Each text differs from A in one field: beat unit, smallest unit, extra, tuplet and, last,
    // the order of the lengths.
    for (const char *S :
         {"8th,2Notes,1/16,ExtraNo,TupletNo,Prt1,3,1", "4th,2Notes,1/32,ExtraNo,TupletNo,Prt1,3,1",
          "4th,2Notes,1/16,ExtraYes,TupletNo,Prt1,3,1", "4th,2Notes,1/16,ExtraNo,TupletYes,Prt1,3,1",
          "4th,2Notes,1/16,ExtraNo,TupletNo,Prt1,1,3"})
        EXPECT_FALSE(A.SameWith(Parse(S))) << S;
    // This overload compares only the group, that is the beat unit and the note count.
    EXPECT_TRUE(A.SameWith(dvgiuc4th, 2));
    EXPECT_FALSE(A.SameWith(dvgiuc4thDot, 2));
}

TEST(DVGroupTable, InconsistentListsStopConstruction) {
    // Gives the text of the exception that construction throws, or an empty string when the list
    // is accepted. An exception of another kind passes through and fails the test.
    const auto Message = [](const QStringList &Texts) {
        try {
            TVek4DVGroupItems T(Texts);
        } catch (const std::logic_error &E) {
            return std::string(E.what());
        }
        return std::string();
    };
    // The two texts differ in priority alone, which does not make them different patterns, so the
    // table counts them as a duplicate.
    EXPECT_EQ(
        Message({"4th,2Notes,1/16,ExtraNo,TupletNo,Prt1,3,1", "4th,2Notes,1/16,ExtraNo,TupletNo,Prt2,3,1"}),
        "TVek4DVGroupItems.Check failed.");
    // A pattern without notes can be read, since its count and its lengths agree, but the check of
    // the finished table rejects it. The next text already fails while being read, hence the other
    // message.
    EXPECT_EQ(Message({"4th,0Notes,1/16,ExtraNo,TupletNo,Prt1"}), "TVek4DVGroupItems.Check failed.");
    EXPECT_EQ(Message({"4th,2Notes,1/16,ExtraNo,TupletNo,Prt1,3"}), "TVek4DVGroupItem.FromString Failed.");
    EXPECT_EQ(Message({"4th,2Notes,1/16,ExtraNo,TupletNo,Prt1,3,1"}), "");
}

TEST(DVGroupTableOwner, TheCurrentTableIsNeverMissing) {
    const TVek4DocumentScope Scope;
    // While no owner exists, the current table follows this option at each call, so setting it is
    // enough to switch between the orders.
    OptionHook_UseOldToggleDVGroupOrder().Set(false);
    EXPECT_EQ(DVGroupTable().GetItemsCount_All(), 214);
    EXPECT_FALSE(DVGroupTable().bOldToggleOrder());
    OptionHook_UseOldToggleDVGroupOrder().Set(true);
    EXPECT_TRUE(DVGroupTable().bOldToggleOrder());

    // The next page model is built before the previous one is freed.
    auto First = std::make_unique<TVek4DVGroupTableOwner>(false);
    EXPECT_EQ(&DVGroupTable(), &First->Table());
    // The option is still set to the old order here. An owner's table goes by its own argument
    // instead.
    EXPECT_FALSE(DVGroupTable().bOldToggleOrder());
    auto Second = std::make_unique<TVek4DVGroupTableOwner>(true);
    EXPECT_EQ(&DVGroupTable(), &Second->Table());
    First.reset();
    // The older owner goes while the newer one is current. Removal must take out that very owner,
    // not simply the latest one.
    EXPECT_EQ(&DVGroupTable(), &Second->Table());
    EXPECT_FALSE(DVGroupTable().bIncludeSingleNoteItems());
    Second.reset();
    // With the last owner gone the built-in table answers again, in the order the option still
    // asks for.
    EXPECT_EQ(DVGroupTable().GetItemsCount_All(), 214);
    EXPECT_TRUE(DVGroupTable().bOldToggleOrder());
}

TEST(DVGroupTableOwner, AWithdrawnOwnerLetsTheOthersAnswerAndIsDestroyedAnywhere) {
    const TVek4DocumentScope Scope;
    // Kept as an address, so the later checks ask for the very same table and not just an equal
    // one.
    const TVek4DVGroupItems *BuiltIn = &DVGroupTable();
    auto First = std::make_unique<TVek4DVGroupTableOwner>(false);
    auto Second = std::make_unique<TVek4DVGroupTableOwner>(false);
    // Withdrawing ends the owner's turn while the object and its table live on, so the owner built
    // before it answers.
    Second->Withdraw();
    EXPECT_EQ(&DVGroupTable(), &First->Table());
    Second->Withdraw(); // once is enough
    // Both must be withdrawn before the thread below destroys them, because that is what keeps
    // their destructors away from the shared list.
    First->Withdraw();
    EXPECT_EQ(&DVGroupTable(), BuiltIn);
    // Withdrawn owners leave the list of owners alone when they go.
    std::thread([&] { First.reset(), Second.reset(); }).join();
    EXPECT_EQ(&DVGroupTable(), BuiltIn);
}
