// Temporary voices: every edit planner applied to a voice text. Each row names a voice, a planner call on
// the voice's data and the voice text after the planned items are applied; a refused edit expects no text.
// Out values that the editor uses besides the items (the cursor after a deletion, whether a barline was
// toggled) follow the text after " # ".

#include "SymbolTestSupport.h"

#include "Vek4.Symbol.AttachBranch.h"

#include <functional>
#include <limits>
#include <optional>

namespace {

using TData = TrecVek4AttachBranchData;
using TItems = TVek4ABCTextReplaceItems;
// Plans on the data; True when the items are to be applied. Extra collects out values worth checking.
using TPlan = std::function<bool(const TData &, TItems &, std::string &Extra)>;

// The voice is a plain pointer, so a text that is not a literal has to outlive the row. An empty
// optional means a refusal, which is not the same as a plan that leaves the text unchanged.
struct PlanCase {
    const char *what;
    const char *voice;
    TPlan plan;
    std::optional<std::string> expected; // nullopt: refused
};

// A planner of one item as a planner of a list.
TPlan One(std::function<bool(const TData &, TrecVek4ABCTextReplaceItem &)> f) {
    // The wrapped planner returns one item, while Run works on lists. The list is cleared here
    // because Run passes it in with an invalid entry, and a refusal must leave it empty.
    return [f](const TData &D, TItems &Items, std::string &) {
        TrecVek4ABCTextReplaceItem Item;
        const bool r = f(D, Item);
        Items.clear();
        if (r) Items.push_back(Item);
        // Holds each planner to one rule: it answers true exactly when the item it filled in is
        // valid. A true with an invalid item, or a false with a usable one, fails the row even if
        // the text would come out right.
        EXPECT_EQ(r, !Item.IsInvalid()) << "the answer and the item disagree";
        return r;
    };
}
TPlan List(std::function<bool(const TData &, TItems &)> f) {
    // For planners that fill a list by themselves. Clearing the list on refusal is left to them,
    // so Run also checks that they do it.
    return [f](const TData &D, TItems &Items, std::string &) { return f(D, Items); };
}

TrecVek4Pitch Pitch(TVek4Digit ADigit, TVek4Octave AOctave = 0, TVek4Accidental AAccidental = ssNone) {
    TrecVek4Pitch P;
    P.Initialize_ToNormalPitch(ADigit, AOctave, AAccidental);
    return P;
}

TrecVek4MusicPureNote PureNote(TVek4Digit ADigit, TVek4Duration ADuration) {
    TrecVek4MusicPureNote N;
    N.Initialize(Pitch(ADigit), ADuration);
    return N;
}

// The fixture builds the data from a voice text, lets a planner work on it, and applies the items
// to that same text. The data is never edited in place; a planner just describes replacements.
class AttachBranchEdit : public SymbolTest {
protected:
    PVek4AttachBranchData Build(const QString &AVoice) {
        PVek4AttachBranchData D;
        AttachBranchData_Build(false, TrecVek4AttachBranchAutoAlignInfo(), false, nssNormal,
                               TrecVek4Meter::Create(4, 4), 0, AVoice, QString(), D);
        return D;
    }

    // Runs one row in three steps: build, plan, then apply and compare. A failed ASSERT leaves
    // this method alone, so the rows after it still run, and the trace names the row that failed.
    void Run(const PlanCase &c) {
        SCOPED_TRACE(c.what);
        const QString Voice = QString::fromUtf8(c.voice);
        PVek4AttachBranchData D = Build(Voice);
        ASSERT_NE(D, nullptr);
        TItems Items{TrecVek4ABCTextReplaceItem()}; // planners clear what they are given
        std::string Extra;
        const bool r = c.plan(*D, Items, Extra);
        // A refusal has to be complete: the answer is false and no item is left that a caller
        // could apply by mistake.
        if (!c.expected) {
            EXPECT_FALSE(r);
            EXPECT_TRUE(Items.empty());
            return;
        }
        ASSERT_TRUE(r);
        for (const TrecVek4ABCTextReplaceItem &Item : Items)
            EXPECT_FALSE(Item.IsInvalid());
        // The items hold places in the text the data was built from, so they must be applied to
        // exactly this string. Rows with several items rely on ABC_ApplyReplaceItems to keep the
        // later places right while earlier ones change the length.
        std::string Got = ABC_ApplyReplaceItems(Voice, Items).toStdString();
        if (!Extra.empty()) Got += " # " + Extra;
        EXPECT_EQ(Got, *c.expected);
    }
};

} // namespace

TEST_F(AttachBranchEdit, SymbolsAreInsertedChangedAndRemoved) {
    // At is a symbol index and names the symbol the new one goes before. Rows use 9999 for "behind
    // the last symbol".
    auto Note = [](int32_t At, TVek4Digit Digit, TVek4Duration Duration) {
        return One([=](const TData &D, auto &I) {
            return D.CanInsertSymbol_PureNote(At, PureNote(Digit, Duration), I);
        });
    };
    auto Barline = [](int32_t At) {
        return One([=](const TData &D, auto &I) { return D.CanInsertSymbol_Barline(At, I); });
    };
    auto Marker = [](int32_t At, bool bRight) {
        return One([=](const TData &D, auto &I) { return D.CanInsertSymbol_AccompMarker(At, bRight, I); });
    };
    auto Edit = [](TVek4SymbolEditType Type, int32_t At, const char *Text) {
        // Goes straight to the common edit call with free text, so that adding, changing and
        // removing can be checked without a typed planner in between.
        return One(
            [=](const TData &D, auto &I) { return D._CanEditSymbol(Type, At, QString::fromUtf8(Text), I); });
    };
    auto InsertOrToggle = [](int32_t At) {
        return TPlan([=](const TData &D, TItems &Items, std::string &Extra) {
            TrecVek4ABCTextReplaceItem Item;
            // Starts as true, so a row ending in "inserted" shows that the planner wrote the flag
            // itself.
            bool bToggled = true;
            const bool r = D.CanInsertOrToggleBarline(At, bToggled, Item);
            if (r) Items = {Item};
            Extra = bToggled ? "toggled" : "inserted";
            return r;
        });
    };
    auto Toggle = [](int32_t At) {
        return One([=](const TData &D, auto &I) { return D.CanToggleBarlineStyle(At, I); });
    };
    // Each side has two flags, whether the marker is wanted and whether it is hidden. The planner
    // compares them with what stands at the two ends and adds, changes or removes a marker
    // accordingly.
    auto TwoSides = [](bool bL, bool bLHide, bool bR, bool bRHide) {
        return List([=](const TData &D, TItems &I) {
            return D.CanSetupAccompMarkerOfTwoSides(bL, bLHide, bR, bRHide, I);
        });
    };
    // The expected blanks are exact. A note goes in without one, directly before its neighbour:
    // "5_" before "2" gives "1 5_2 3". Ahead of a barline it is placed right behind the note
    // before, giving "13 | 2". A barline brings its own blanks as " | ", so with the blank already
    // in the text "1 2" becomes "1  | 2". Removing takes just the item and leaves the blanks on
    // both sides, as in "1  3".
    const PlanCase cases[] = {
        {"a note before a note goes in as it is", "1 2 3", Note(1, Digit5, sd8th), "1 5_2 3"},
        {"a note before a barline that follows a note joins the note", "1 | 2", Note(1, Digit3, sd4th),
         "13 | 2"},
        {"a note at the end is appended", "1 2", Note(9999, Digit3, sd2th), "1 2 3-"},
        {"a barline before a non-note after a non-note goes in as it is", "1 | ( 2", Barline(2),
         "1 |  | ( 2"},
        {"a barline before a first symbol that is no note gets a blank more", "| 1", Barline(0), " |  | 1"},
        {"a barline before a note", "1 2", Barline(1), "1  | 2"},
        {"a barline at the end", "1 2", Barline(9999), "1 2  | "},
        {"an end marker before the first note", "1 2", Marker(0, true), " ) 1 2"},
        {"a start marker after the last symbol", "1 2", Marker(2, false), "1 2  ( "},
        {"a non-note after a non-note gets a blank", "| ( 3", Edit(setAdd, 1, "|"), "| | ( 3"},
        {"nothing to insert is refused", "1 2", Edit(setAdd, 1, ""), std::nullopt},
        {"nothing to append is refused", "1 2", Edit(setAdd, 9999, ""), std::nullopt},
        {"appending stays ahead of a return that ended the melody", "1 $ 2", Note(9999, Digit3, sd4th),
         "1 3 $ 2"},
        {"a voice without symbols takes the symbol ahead of what ended it", "$", Edit(setAdd, 0, "5"), "5 $"},
        {"a voice without symbols and nothing to append refuses", "$", Edit(setAdd, 0, ""), std::nullopt},
        {"a negative index is refused", "1 2", Edit(setAdd, -1, "5"), std::nullopt},
        {"change replaces the whole item", "1 (2_{C:1.5}) 3", Edit(setChange, 1, "7"), "1 7 3"},
        {"remove deletes the whole item", "1 {DunYin}2 3", Edit(setRemove, 1, ""), "1  3"},
        {"change of a symbol that is not there", "1 2", Edit(setChange, 2, "7"), std::nullopt},
        {"a barline just before the insert position is toggled", "1 | 2", InsertOrToggle(2),
         "1 |: 2 # toggled"},
        {"the last barline is toggled from the end", "1 |", InsertOrToggle(9999), "1 |: # toggled"},
        {"without a barline before, one is inserted", "1 2", InsertOrToggle(1), "1  | 2 # inserted"},
        {"barline cycle: |: to :|", "1 |: 2", Toggle(1), "1 :| 2"},
        {"barline cycle: :| to |]", "1 :| 2", Toggle(1), "1 |] 2"},
        {"barline cycle: |] to ||", "1 |] 2", Toggle(1), "1 || 2"},
        {"barline cycle: || to dashed", "1 || 2", Toggle(1), "1 :: 2"},
        {"barline cycle: dashed to both repeats", "1 :: 2", Toggle(1), "1 :|: 2"},
        {"barline cycle: both repeats back to plain", "1 :|: 2", Toggle(1), "1 | 2"},
        {"barline cycle: invisible to plain", "1 [|] 2", Toggle(1), "1 | 2"},
        {"a toggled barline is a plain one of the new style", "1 |{C:1.5} 2", Toggle(1), "1 |: 2"},
        {"only a barline is toggled", "1 2", Toggle(1), std::nullopt},
        {"markers added on both sides, the right one hidden", "1 2", TwoSides(true, false, true, true),
         " ( 1 2  ){C:0,None} "},
        {"markers on both sides removed", "( 1 2 )", TwoSides(false, false, false, false), " 1 2 "},
        {"markers on both sides changed", "( 1 )", TwoSides(true, true, true, false), " ({C:0,None}  1  ) "},
        {"no marker wanted and none there", "1 2", TwoSides(false, false, false, false), std::nullopt},
    };
    // The rows do not depend on each other, since each one builds its data anew.
    for (const PlanCase &c : cases)
        Run(c);
}

TEST_F(AttachBranchEdit, DeletingTakesArcsAlongAndMovesTheCursor) {
    // Several items may come from one deletion. With "(1 2) 3" the note 1 goes together with its
    // opening bracket, and a second item removes the closing bracket behind the 2, which would
    // otherwise stay unpaired.
    auto Delete = [](int32_t At) {
        return List([=](const TData &D, TItems &I) { return D.CanDeleteBasicSymbol(At, I); });
    };
    auto FromEditPos = [](int32_t EditPos, bool bBackspace) {
        return TPlan([=](const TData &D, TItems &Items, std::string &Extra) {
            // Starts at a value that no row expects, so a planner that forgets to set the cursor
            // is noticed. It is recorded just for accepted edits, because a refused one leaves the
            // cursor where it was.
            int32_t NewEditPos = -99;
            const bool r = D.CanDeleteBasicSymbol_FromEditPos(EditPos, bBackspace, NewEditPos, Items);
            if (r) Extra = std::to_string(NewEditPos);
            return r;
        });
    };
    // Dashes count as cursor positions. In "1-- 2 3" the first note has 0 to 2, the 2 has 3 and
    // the 3 has 4. Backspace at 3 removes the 2 and moves back to the last dash at 2; delete at 3
    // removes the 3 and stays. Delete on a dash takes the following symbol, not the dash, and
    // moves the cursor to the end of the note. The last remaining symbol cannot be deleted by any
    // of these ways.
    const PlanCase cases[] = {
        {"a note with the far end of its arc", "(1 2) 3", Delete(0), " 2 3"},
        {"a note ending two arcs", "(1 (2 3)) 4", Delete(2), "1 2  4"},
        {"a barline", "1 | 2", Delete(1), "1  2"},
        {"the only symbol stays", "1", Delete(0), std::nullopt},
        {"an index past the end", "1 2", Delete(2), std::nullopt},
        {"delete at home removes the first symbol", "1 2", FromEditPos(-1, false), " 2 # -1"},
        {"backspace at home is refused", "1 2", FromEditPos(-1, true), std::nullopt},
        {"backspace removes the symbol at the position", "1-- 2 3", FromEditPos(3, true), "1--  3 # 2"},
        {"delete removes the symbol after the position", "1-- 2 3", FromEditPos(3, false), "1-- 2  # 3"},
        {"delete on a dash removes the next symbol", "1-- 2", FromEditPos(1, false), "1--  # 2"},
        {"backspace at the end stays behind the symbols before", "1-- 2", FromEditPos(3, true), "1--  # 2"},
        {"delete at the end is refused", "1-- 2", FromEditPos(3, false), std::nullopt},
        {"backspace of the only symbol is refused", "1", FromEditPos(0, true), std::nullopt},
    };
    for (const PlanCase &c : cases)
        Run(c);
}

TEST_F(AttachBranchEdit, NotesChangeTheirPitchesDurationsAndMarks) {
    const TrecVek4Pitch Sharp5Up = Pitch(Digit5, 1, ssSharp);
    // In the expected texts "#", "b" and "#b" before a digit are sharp, flat and natural, while
    // "g" and "d" behind it raise and lower by an octave. Then come "_" for each underline, "-"
    // for each dash and "." for each dot. A pitch change rewrites just its own part: "[135]_"
    // becomes "4_" with the underline kept. A change of digit keeps the accidental and underline
    // but drops the octave mark, so "#1g_" becomes "#5_".
    const PlanCase cases[] = {
        {"a pitch", "1 2",
         One([&](const TData &D, auto &I) { return D.CanChangeNote_Pitch(1, Sharp5Up, I); }), "1 #5g"},
        {"a pitch in place of a chord keeps the duration", "1 [135]_ 2",
         One([](const TData &D, auto &I) { return D.CanChangeNote_Pitch(1, Pitch(Digit4), I); }), "1 4_ 2"},
        {"a pitch for a barline", "1 | 2",
         One([](const TData &D, auto &I) { return D.CanChangeNote_Pitch(1, Pitch(Digit4), I); }),
         std::nullopt},
        {"pitches", "1_ 2", One([](const TData &D, auto &I) {
             // More than one pitch is written in brackets, in the order given, and the underline
             // of the note stays behind them. An empty list is refused, as the next row shows,
             // because a note needs a pitch.
             return D.CanChangeNote_Pitches(0, {Pitch(Digit1), Pitch(Digit3), Pitch(Digit5)}, I);
         }),
         "[135]_ 2"},
        {"no pitches at all", "1_ 2",
         One([](const TData &D, auto &I) { return D.CanChangeNote_Pitches(0, {}, I); }), std::nullopt},
        {"a digit keeps the accidental and leaves the octave", "#1g_ 2",
         One([](const TData &D, auto &I) { return D.CanChangeNote_Digit(0, Digit5, I); }), "#5_ 2"},
        {"a digit makes a chord one pitch", "[135] 2",
         One([](const TData &D, auto &I) { return D.CanChangeNote_Digit(0, Digit6, I); }), "6 2"},
        {"the drum digit", "1 2",
         One([](const TData &D, auto &I) { return D.CanChangeNote_Digit(0, DigitDrum, I); }), "X 2"},
        {"a digit past the drum", "1 2",
         One([](const TData &D, auto &I) { return D.CanChangeNote_Digit(0, DigitHide, I); }), std::nullopt},
        {"a drum character", "1_ 2",
         One([](const TData &D, auto &I) { return D.CanChangeNoteToDrum(0, QChar(u'鼓'), false, I); }),
         "X鼓_ 2"},
        {"a drum character of the music font", "1_ 2",
         One([](const TData &D, auto &I) { return D.CanChangeNoteToDrum(0, QChar(u'鼓'), true, I); }),
         "x鼓_ 2"},
        {"a duration where there was none", "1 2",
         One([](const TData &D, auto &I) { return D.CanChangeNote_SetDuration(0, sd16th, I); }), "1__ 2"},
        {"a duration in place of another", "1_. 2",
         One([](const TData &D, auto &I) { return D.CanChangeNote_SetDuration(0, sd2th, I); }), "1- 2"},
        {"a quarter where there is no duration changes nothing", "1 2",
         One([](const TData &D, auto &I) { return D.CanChangeNote_SetDuration(0, sd4th, I); }), std::nullopt},
        {"a dot", "1 2", One([](const TData &D, auto &I) { return D.CanChangeNote_ToggleRightDot(0, I); }),
         "1. 2"},
        {"dots off after the last dotted form", "1_... 2",
         One([](const TData &D, auto &I) { return D.CanChangeNote_ToggleRightDot(0, I); }), "1_ 2"},
        {"a dash", "1 2", One([](const TData &D, auto &I) { return D.CanChangeNote_ToggleRightline(0, I); }),
         "1- 2"},
        {"one more dash", "1- 2",
         One([](const TData &D, auto &I) { return D.CanChangeNote_ToggleRightline(0, I); }), "1-- 2"},
        {"an underline", "1 2",
         One([](const TData &D, auto &I) { return D.CanChangeNote_ToggleUnderline(0, I); }), "1_ 2"},
        {"underlines wrap to the quarter", "1___ 2",
         One([](const TData &D, auto &I) { return D.CanChangeNote_ToggleUnderline(0, I); }), "1 2"},
        {"no duration for a barline", "1 | 2",
         One([](const TData &D, auto &I) { return D.CanChangeNote_ToggleUnderline(1, I); }), std::nullopt},
        {"accidental: none to sharp, from a dash of the note", "1-- 2",
         One([](const TData &D, auto &I) { return D.CanChangeNote_ToggleAccidental_FromEditPos(1, I); }),
         "#1-- 2"},
        {"accidental: sharp to flat", "#1 2",
         One([](const TData &D, auto &I) { return D.CanChangeNote_ToggleAccidental_FromEditPos(0, I); }),
         "b1 2"},
        {"accidental: flat to natural", "b1 2",
         One([](const TData &D, auto &I) { return D.CanChangeNote_ToggleAccidental_FromEditPos(0, I); }),
         "#b1 2"},
        {"accidental: natural to none", "#b1 2",
         One([](const TData &D, auto &I) { return D.CanChangeNote_ToggleAccidental_FromEditPos(0, I); }),
         "1 2"},
        {"accidental: not on a chord", "[13] 2",
         One([](const TData &D, auto &I) { return D.CanChangeNote_ToggleAccidental_FromEditPos(0, I); }),
         std::nullopt},
        {"accidental: not on a drum", "X 2",
         One([](const TData &D, auto &I) { return D.CanChangeNote_ToggleAccidental_FromEditPos(0, I); }),
         std::nullopt},
        {"octave up takes the grace notes along", "{5}1_ 2",
         One([](const TData &D, auto &I) { return D.CanChangeNote_Octave_FromEditPos(0, false, I); }),
         "{5g}1g_ 2"},
        {"octave down of a chord", "[135] 2",
         One([](const TData &D, auto &I) { return D.CanChangeNote_Octave_FromEditPos(0, true, I); }),
         "[1d3d5d] 2"},
        {"octave up past the highest", "1ggg 2",
         One([](const TData &D, auto &I) { return D.CanChangeNote_Octave_FromEditPos(0, false, I); }),
         std::nullopt},
        {"octave of a rest", "0 2",
         One([](const TData &D, auto &I) { return D.CanChangeNote_Octave_FromEditPos(0, false, I); }),
         std::nullopt},
        {"chord pitch added", "1_ 2", One([](const TData &D, auto &I) {
             // The same call adds a pitch that the note lacks and removes one it has, so the
             // result depends on the current chord. Here 3 is missing, and the brackets appear
             // with the second pitch.
             return D.CanChangeNote_AddOrRemoveChordPitch_FromEditPos(0, Pitch(Digit3), I);
         }),
         "[13]_ 2"},
        {"chord pitch removed leaves one pitch without brackets", "[13] 2", One([](const TData &D, auto &I) {
             // Now the pitch is already in the chord and is taken out. With one pitch left the
             // brackets go as well.
             return D.CanChangeNote_AddOrRemoveChordPitch_FromEditPos(0, Pitch(Digit3), I);
         }),
         "1 2"},
        {"the only pitch stays", "1 2", One([](const TData &D, auto &I) {
             // Taking out the 1 would leave a note without any pitch, so the planner refuses.
             return D.CanChangeNote_AddOrRemoveChordPitch_FromEditPos(0, Pitch(Digit1), I);
         }),
         std::nullopt},
        {"a chord of 8 takes no more", "[12345671g] 2", One([](const TData &D, auto &I) {
             // The chord already holds eight pitches. The 2 an octave up is not among them and
             // would be the ninth.
             return D.CanChangeNote_AddOrRemoveChordPitch_FromEditPos(0, Pitch(Digit2, 1), I);
         }),
         std::nullopt},
        {"no drum in a chord", "1 2", One([](const TData &D, auto &I) {
             // The Pitch helper makes normal pitches alone, so the drum pitch is set up by hand,
             // with no character.
             TrecVek4Pitch X;
             X.Initialize_ToDrumPitch(QChar(), false);
             return D.CanChangeNote_AddOrRemoveChordPitch_FromEditPos(0, X, I);
         }),
         std::nullopt},
        {"grace pitch added where there was none", "{DunYin}1 2", One([](const TData &D, auto &I) {
             // Braces hold articulations as well as grace notes. The new grace group is placed
             // between the articulation and the digit.
             return D.CanChangeNote_AddOrRemoveGracePitch_FromEditPos(0, Pitch(Digit5), I);
         }),
         "{DunYin}{5}1 2"},
        {"grace pitch appended", "{35}1 2", One([](const TData &D, auto &I) {
             // Unlike in a chord, a grace pitch may occur twice. The 3 is already there in first
             // place, but the last one is 5, so the 3 is appended.
             return D.CanChangeNote_AddOrRemoveGracePitch_FromEditPos(0, Pitch(Digit3), I);
         }),
         "{353}1 2"},
        {"the last grace pitch removed", "{35}1 2", One([](const TData &D, auto &I) {
             // The given pitch equals the last of the group, and that makes the call a removal.
             return D.CanChangeNote_AddOrRemoveGracePitch_FromEditPos(0, Pitch(Digit5), I);
         }),
         "{3}1 2"},
        {"the only grace pitch removed", "{5}1 2", One([](const TData &D, auto &I) {
             // When the only grace pitch goes, the braces go with it, so no empty group is left in
             // the text.
             return D.CanChangeNote_AddOrRemoveGracePitch_FromEditPos(0, Pitch(Digit5), I);
         }),
         "1 2"},
        {"8 grace pitches take no more", "{12345671g}1 2", One([](const TData &D, auto &I) {
             // The group has eight pitches and ends with the 1 an octave up. The 5 is inside the
             // group but not last, so this would be an addition, and there is no room for it.
             return D.CanChangeNote_AddOrRemoveGracePitch_FromEditPos(0, Pitch(Digit5), I);
         }),
         std::nullopt},
        {"articulation: none to the first of the cycle, ahead of the grace notes", "{5}1 2",
         One([](const TData &D, auto &I) { return D.CanChangeNote_ToggleArticulation(0, I); }),
         "{BoYin}{5}1 2"},
        {"articulation: one step", "{BoYin}1 2",
         One([](const TData &D, auto &I) { return D.CanChangeNote_ToggleArticulation(0, I); }),
         "{ZhongYin}1 2"},
        {"articulation: the last of the cycle to none", "{ChanYin}1 2",
         One([](const TData &D, auto &I) { return D.CanChangeNote_ToggleArticulation(0, I); }), "1 2"},
        {"articulation: a mark outside the cycle to none", "{DunYin2}1 2",
         One([](const TData &D, auto &I) { return D.CanChangeNote_ToggleArticulation(0, I); }), "1 2"},
        {"articulation: two marks are left alone", "{DunYin,ZhongYin}1 2",
         One([](const TData &D, auto &I) { return D.CanChangeNote_ToggleArticulation(0, I); }), std::nullopt},
        {"transpose by steps", "7_ 2",
         One([](const TData &D, auto &I) { return D.CanTranspose(0, 1, false, I); }), "1g_ 2"},
        {"transpose by semitones", "1_ 2",
         One([](const TData &D, auto &I) { return D.CanTranspose(0, 1, true, I); }), "#1_ 2"},
        {"a rest does not transpose", "0 2",
         One([](const TData &D, auto &I) { return D.CanTranspose(0, 1, true, I); }), std::nullopt},
        {"transpose a range: chords whole, drums and barlines left", "1 [13] X | 2",
         List([](const TData &D, TItems &I) {
             // The range is a start and a count, so it covers all five symbols. Two steps up turn
             // 1 into 3, [13] into [35] and 2 into 4; the drum and the barline are passed over
             // without making the edit fail.
             return D.CanTranspose_Range(TKtRange::Create(0, 5), 2, false, I);
         }),
         "3 [35] X | 4"},
        {"transpose a range with nothing to transpose", "X 0", List([](const TData &D, TItems &I) {
             // Neither a drum nor a rest has a pitch to move. A range that yields no change at all
             // is refused, whereas the row above accepts a range that is partly changed.
             return D.CanTranspose_Range(TKtRange::Create(0, 2), 2, false, I);
         }),
         std::nullopt},
        {"underlines over a range", "1. | 2-", List([](const TData &D, TItems &I) {
             // The count replaces the whole duration and is not added to it: the dot of the first
             // note and the dash of the last both give way to two underlines. The barline between
             // them is skipped.
             return D.CanSetUnderline_Range(TKtRange::Create(0, 3), 2, I);
         }),
         "1__ | 2__"},
        {"no underlines over a range", "1_ | 2__", List([](const TData &D, TItems &I) {
             // Zero underlines make plain quarters, whatever number each note had before.
             return D.CanSetUnderline_Range(TKtRange::Create(0, 3), 0, I);
         }),
         "1 | 2"},
        {"drums: x, slash and zero over four notes", "1 2 3 4", List([](const TData &D, TItems &I) {
             // One character is used per note: "x" makes the drum, "/" leaves the 2 as it is, and
             // "0" makes a rest. The string ends before the fourth note, which therefore stays
             // unchanged.
             return D.CanConvertNoteToDrum_Range(TKtRange::Create(0, 4), QStringLiteral("x/0"), I);
         }),
         "X 2 0 4"},
        {"drums: a character per note, barlines not counted", "1 | 2_", List([](const TData &D, TItems &I) {
             // Characters are handed out by note and not by symbol index, so the second one skips
             // the barline and reaches the 2. Its underline is kept.
             return D.CanConvertNoteToDrum_Range(TKtRange::Create(0, 3), QStringLiteral("鼓鼓"), I);
         }),
         "X鼓 | X鼓_"},
        {"drums: an empty string", "1 2", List([](const TData &D, TItems &I) {
             // With no character to hand out there is nothing to plan, and the answer is a
             // refusal, not an empty success.
             return D.CanConvertNoteToDrum_Range(TKtRange::Create(0, 2), "", I);
         }),
         std::nullopt},
    };
    for (const PlanCase &c : cases)
        Run(c);
}

TEST_F(AttachBranchEdit, ArcsAreAddedNestedToggledAndExtended) {
    // Static, because a row keeps just the pointer from c_str(). The text holds forty notes with
    // the indexes 0 to 39.
    static const std::string Forty = [] {
        std::string s;
        for (int i = 0; i < 40; ++i)
            s += "1 ";
        return s;
    }();
    auto Add = [](int32_t S, int32_t E, bool bTuplet) {
        return List([=](const TData &D, TItems &I) {
            // Both ends of the range belong to the arc, since Create2 takes a start and an end
            // index.
            return D.CanAddArc_Range(TKtRange::Create2(S, E), I, bTuplet);
        });
    };
    // A Number of -1 asks the planner to number the tuplet by the notes it covers.
    auto Tuplet = [](int32_t S, int32_t E, int32_t Number) {
        return List([=](const TData &D, TItems &I) {
            return D.CanAddTupletArc_Range(TKtRange::Create2(S, E), I, Number);
        });
    };
    auto Toggle = [](int32_t S, int32_t E, bool bTuplet) {
        return List([=](const TData &D, TItems &I) {
            return D.CanToggleArc_Range(TKtRange::Create2(S, E), bTuplet, I);
        });
    };
    auto Delete = [](int32_t S, int32_t E) {
        return List([=](const TData &D, TItems &I) {
            TKtRange Start, End;
            // CanDeleteArc hands back the two bracket ranges and knows nothing of the item list.
            // The list is therefore emptied here, or a refusal would keep the entry that Run put
            // in.
            I.clear();
            if (!D.CanDeleteArc(S, E, Start, End)) return false;
            // An arc is two separate marks in the text, so removing it takes two deletions that
            // have to be applied together.
            I = ABC_TextReplaceItems_FromDeleteRanges({Start, End});
            return true;
        });
    };
    // The new bracket is placed by length among the arcs of the same first note: a shorter arc
    // goes next to the note, as in "({(2}1 2) 3)", and a longer one outside, as in "{(3}(1 2) 3)".
    // A barline under a tuplet is not counted, so "1 | 2" gets the number 2. The tuplet planner is
    // stricter and refuses a barline in its range. It also brings a given number down to 31 when
    // it is 40. Toggling removes the tuplet over 1..3 even with the tuplet flag off.
    const PlanCase cases[] = {
        {"an arc", "1 2 3", Add(0, 1, false), "(1 2) 3"},
        {"a tuplet counts the notes", "1 | 2 3", Add(0, 2, true), "{(2}1 | 2) 3"},
        {"inside a longer arc from the same note", "(1 2 3) 4", Add(0, 1, true), "({(2}1 2) 3) 4"},
        {"around a shorter arc from the same note", "(1 2) 3 4", Add(0, 2, true), "{(3}(1 2) 3) 4"},
        {"the same arc again", "(1 2) 3", Add(0, 1, false), std::nullopt},
        {"an arc that would cross another", "(1 2 3) 4", Add(1, 3, false), std::nullopt},
        {"an arc ending on a barline", "1 2 |", Add(0, 2, false), std::nullopt},
        {"an arc on one note", "1 2", Add(1, 1, false), std::nullopt},
        // A stray mark would pair with the new one and make another arc, as on the page.
        {"a stray arc start", "(1 2 3", Add(1, 2, false), std::nullopt},
        {"a stray arc end", "1 2) 3", Add(0, 1, false), std::nullopt},
        {"a tuplet numbered by its length", "1 2 3 4 5", Tuplet(0, 4, -1), "{(5}1 2 3 4 5)"},
        {"a tuplet number forced into range", "1 2 3", Tuplet(0, 2, 40), "{(31}1 2 3)"},
        {"a tuplet over 40 notes", Forty.c_str(), Tuplet(0, 39, -1), std::nullopt},
        {"a tuplet over a barline", "1 | 2", Tuplet(0, 2, 3), std::nullopt},
        {"a tuplet on a slur of the same notes goes outside it", "(1 2 3)", Tuplet(0, 2, 3), "{(3}(1 2 3))"},
        {"a tuplet inside a longer slur from its first note", "(1 2 3 4)", Tuplet(0, 2, 3), "({(3}1 2 3) 4)"},
        {"a tuplet that would cross a slur", "(1 2 3) 4", Tuplet(1, 3, 3), std::nullopt},
        {"three-note tuplet from a note", "1 2 3 4",
         List([](const TData &D, TItems &I) { return D.CanAdd3TupletArc_From(1, I); }), "1 {(3}2 3 4)"},
        {"three-note tuplet ending on a barline", "1 2 | 3",
         List([](const TData &D, TItems &I) { return D.CanAdd3TupletArc_From(0, I); }), std::nullopt},
        {"an arc from a note reaches the next note it can", "1 | 2 3",
         List([](const TData &D, TItems &I) { return D.CanAddArc_From(0, I); }), "(1 | 2) 3"},
        {"no second arc from a note", "(1 2) 3",
         List([](const TData &D, TItems &I) { return D.CanAddArc_From(0, I); }), std::nullopt},
        {"no arc from the last note", "1 2",
         List([](const TData &D, TItems &I) { return D.CanAddArc_From(1, I); }), std::nullopt},
        {"toggle removes an arc", "(1 2) 3", Toggle(0, 1, false), "1 2 3"},
        {"toggle removes a tuplet inside an arc", "(1 {(3}2 3 4)) 5", Toggle(1, 3, false), "(1 2 3 4) 5"},
        {"toggle adds an arc", "1 2", Toggle(0, 1, true), "{(2}1 2)"},
        {"toggle between a note and a barline", "1 | 2", Toggle(0, 1, false), std::nullopt},
        {"delete an arc", "(1 2) 3", Delete(0, 1), "1 2 3"},
        {"delete an arc given backwards", "(1 2) 3", Delete(1, 0), std::nullopt},
        {"delete an arc that is not there", "(1 2) 3", Delete(0, 2), std::nullopt},
        {"extend moves the end past a barline", "(1 2) | 3",
         List([](const TData &D, TItems &I) { return D.CanExtendArc_From(0, I); }), "(1 2 | 3)"},
        {"extend with two arcs from the note", "((1 2) 3) 4",
         List([](const TData &D, TItems &I) { return D.CanExtendArc_From(0, I); }), std::nullopt},
        {"extend with no note after the end", "(1 2) |",
         List([](const TData &D, TItems &I) { return D.CanExtendArc_From(0, I); }), std::nullopt},
        {"an arc from an edit position on a dash", "1-- 2 3",
         List([](const TData &D, TItems &I) { return D.CanAddArc_FromEditPos(2, I); }), "(1-- 2) 3"},
        {"a tuplet from an edit position", "1 2 3",
         List([](const TData &D, TItems &I) { return D.CanAdd3TupletArc_FromEditPos(0, I); }), "{(3}1 2 3)"},
        {"extend from an edit position", "(1- 2) 3",
         List([](const TData &D, TItems &I) { return D.CanExtendArc_FromEditPos(1, I); }), "(1- 2 3)"},
    };
    for (const PlanCase &c : cases)
        Run(c);
}

TEST_F(AttachBranchEdit, ArcsWrittenByThePlannersPairAsPlanned) {
    // The brackets of the text pair by themselves; the new arc must be the one the planner meant, with
    // its number on it.
    struct Case {
        const char *voice;
        TKtRange range;
        int32_t start, end, number;
    };
    // The rows cover the three ways a slur can share the first note with the new tuplet: it is
    // longer, shorter, or covers the same notes. In each case the wrong nesting of brackets would
    // put the number on the slur or give the arcs other ends.
    const Case cases[] = {
        {"(1 2 3 4)", TKtRange::Create2(0, 2), 0, 2, 3},
        {"(1 2) 3 4", TKtRange::Create2(0, 2), 0, 2, 3},
        {"(1 2 3)", TKtRange::Create2(0, 2), 0, 2, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.voice);
        PVek4AttachBranchData D = Build(c.voice);
        TItems Items;
        ASSERT_TRUE(D->CanAddTupletArc_Range(c.range, Items, c.number));
        // The result is read again from the written text, so the brackets are paired by the
        // builder and not taken from the plan.
        PVek4AttachBranchData After = Build(ABC_ApplyReplaceItems(c.voice, Items));
        // One tuplet in all, and it lies on the planned notes (beside the slur that shares them, if any).
        int32_t Tuplets = 0, Planned = 0;
        for (const TrecVek4ArcInfoItem &Arc : After->ArcInfoArray) {
            // Slurs are passed over. In the third row slur and tuplet have the same range, so a
            // search by range alone could not tell them apart.
            if (!Arc.WithTuplet()) continue;
            ++Tuplets;
            if (Arc.BasicIndexRange == TKtRange::Create2(c.start, c.end) &&
                Arc.ABCInfo.TupletNumber == c.number)
                ++Planned;
        }
        // The two counts catch different mistakes. The first finds a number that ended up on an
        // additional arc, and the second finds a single tuplet with wrong ends or a wrong number.
        EXPECT_EQ(Tuplets, 1);
        EXPECT_EQ(Planned, 1);
    }
}

TEST_F(AttachBranchEdit, HideLevelsAreWrittenIntoTheControlOptions) {
    auto Toggle = [](int32_t At) {
        return One([=](const TData &D, auto &I) { return D.CanToggleHideLevel(At, I); });
    };
    // Takes no index: the first barline of the voice decides for all of them.
    auto AllBarlines = List([](const TData &D, TItems &I) { return D.CanToggleAllBarlineHideLevel(I); });
    // The options are written behind the symbol as a coefficient and a level, where 0 means that
    // no coefficient is locked. Showing a symbol again drops the level: "{C:0,None}" then holds
    // nothing and disappears, while "{C:1.500,Other}" keeps its width as "{C:1.500}". For all
    // barlines the new state of the first is copied to the others and not toggled one by one, so a
    // second barline that is already hidden stays hidden.
    const PlanCase cases[] = {
        {"a note hidden", "1_ 2", Toggle(0), "1_{C:0,None} 2"},
        {"a note shown again loses its control options", "1_{C:0,None} 2", Toggle(0), "1_ 2"},
        {"any other level counts as hidden and keeps the width", "1{C:1.500,Other} 2", Toggle(0),
         "1{C:1.500} 2"},
        {"a barline hidden", "1 | 2", Toggle(1), "1 |{C:0,None} 2"},
        {"a marker hidden", "( 1", Toggle(0), "({C:0,None} 1"},
        {"no symbol", "1 2", Toggle(2), std::nullopt},
        {"a level of its own", "1 2",
         One([](const TData &D, auto &I) { return D.CanChangeHideLevel(1, shlDigitOnly, I); }),
         "1 2{C:0,DigitExclude}"},
        {"the same options again", "1 2", One([](const TData &D, auto &I) {
             // The note has no options in its text, which equals the default record. Writing the
             // same options again would change nothing, so it is refused.
             return D.CanChangeControlOptions(0, TrecVek4SymbolControlOptions(), I);
         }),
         std::nullopt},
        {"all barlines follow the first: hidden", "1 | 2 |{C:0,None} 3", AllBarlines,
         "1 |{C:0,None} 2 |{C:0,None} 3"},
        {"all barlines follow the first: shown", "1 |{C:0,None} 2 | 3", AllBarlines, "1 | 2 | 3"},
        {"no barline to follow", "1 2", AllBarlines, std::nullopt},
    };
    for (const PlanCase &c : cases)
        Run(c);
}

TEST_F(AttachBranchEdit, CoefficientsAreLockedAndUnlocked) {
    auto Set = [](int32_t At, float Value) {
        return One([=](const TData &D, auto &I) { return D.CanChangeAWCoef(At, Value, I); });
    };
    auto Unlock = [](int32_t At, bool bSpacing) {
        // With bSpacing false the dash spacing stays locked, and the text keeps it behind a
        // coefficient of 0.000. With true both go, and the braces go too unless a hide level
        // remains.
        return One([=](const TData &D, auto &I) { return D.CanUnlockAWCoef(At, bSpacing, I); });
    };
    // Just the first of the seven places is used, since the note it is meant for has a single
    // dash.
    const TRightLineSpacingCoefArray Spacing{0.8f, 0, 0, 0, 0, 0, 0};
    // A new coefficient scales the locked dash spacing by the same factor: from 2.0 to 3.0 is 1.5,
    // so 0.8 becomes 1.2. Setting 0 unlocks the width but leaves a hide level in place. The last
    // rows differ on purpose: unlocking the whole voice with nothing locked answers true with no
    // items and the text stays the same, while an empty range is refused.
    const PlanCase cases[] = {
        {"a coefficient locked", "1 2", Set(0, 1.5f), "1{C:1.500} 2"},
        {"a locked spacing follows its coefficient", "1-{C:2.000(0.800,0,0,0,0,0,0)} 2", Set(0, 3.0f),
         "1-{C:3.000(1.200,0,0,0,0,0,0)} 2"},
        {"0 unlocks and keeps the hide level", "1 2{C:1.500,None}", Set(1, 0), "1 2{C:0,None}"},
        {"coefficient and spacing", "1- 2", One([&](const TData &D, auto &I) {
             // Sets both values in one step. The spacing is written as given, without the scaling
             // that a change of the coefficient alone brings.
             return D.CanChangeAWCoefAndRightlineSpacingCoef(0, 2.0f, Spacing, I);
         }),
         "1-{C:2.000(0.800,0,0,0,0,0,0)} 2"},
        {"unlock the coefficient only", "1-{C:2.000(0.800,0,0,0,0,0,0)} 2", Unlock(0, false),
         "1-{C:0.000(0.800,0,0,0,0,0,0)} 2"},
        {"unlock both", "1-{C:2.000(0.800,0,0,0,0,0,0)} 2", Unlock(0, true), "1- 2"},
        {"nothing locked to unlock", "1 2", Unlock(0, true), std::nullopt},
        {"unlock all", "1{C:1.500} | 2{C:2.000,None}",
         List([](const TData &D, TItems &I) { return D.CanUnlockAWCoef_All(I); }), "1 | 2{C:0,None}"},
        {"unlock all with nothing locked answers True and changes nothing", "1 2",
         List([](const TData &D, TItems &I) { return D.CanUnlockAWCoef_All(I); }), "1 2"},
        {"unlock an empty range", "1{C:1.500} 2",
         List([](const TData &D, TItems &I) { return D.CanUnlockAWCoef_Range(TKtRange::Create(0, 0), I); }),
         std::nullopt},
    };
    for (const PlanCase &c : cases)
        Run(c);
}

// Spacing steps here are those of the default grid: a quarter of the main digit width (2.4 mm).
TEST_F(AttachBranchEdit, SpacingActionsStartFromTheLaidOutWidths) {
    // Value is used by the actions that set, zoom or move; the grid and step rows pass 0 for it.
    // The steps start from the laid-out width, so the data must have been built with its layout.
    auto Action = [](int32_t At, TVek4InlineChangeAction_AWCoef AAction, float Value) {
        return One([=](const TData &D, auto &I) { return D.CanChangeAWCoef(At, AAction, Value, I); });
    };
    // Index counts the dashes from 0. One past the last dash, which is 2 for a note with two
    // dashes, means the room behind them.
    auto Dash = [](int32_t At, int32_t Index, TVek4InlineChangeAction_AWCoef AAction) {
        return One(
            [=](const TData &D, auto &I) { return D.CanAdjustRightlineSpacingCoef(AAction, At, Index, I); });
    };
    auto Zoom = [](float Factor) {
        // One factor for the voice. The symbol at its end takes no part, unless it is a note with
        // dashes.
        return List([=](const TData &D, TItems &I) { return D.CanZoomAWCoef_All(Factor, I); });
    };
    auto Adjust = [](float Delta_mm) {
        // The change is a length in millimetres for the whole voice and is turned into a common
        // factor for the coefficients.
        return List([=](const TData &D, TItems &I) { return D.CanAdjustAWCoef_All(Delta_mm, I); });
    };
    const char *Locked = "1{C:1.500} 2";
    // The width of 3.0 is made up of spacings of 1.0 and 1.2, which leaves 0.8 for the room after
    // the last dash. The dash rows below start from these three parts.
    const char *Dashes = "1--{C:3.000(1.000,1.200,0,0,0,0,0)} 2";
    // A large step is 0.25 and a small one 0.05. The first dash grows to 1.25 and the note to
    // 3.25. The second would fall from 1.2 to 0.95, is held at 1.0, and the note loses just 0.2,
    // giving 2.8. The room of 0.8 is lifted to 1.0 even when it is to shrink, giving 3.2. Adding
    // 2.4 mm is one digit: two coefficients of 1.0 become 3.0 in all, a factor of 1.5. The factor
    // does not go below 0.3.
    const PlanCase cases[] = {
        {"set to a value", Locked, Action(0, nicaAWCoef_SetToValue, 2.0f), "1{C:2.000} 2"},
        {"never below 0.01", Locked, Action(0, nicaAWCoef_SetToValue, -1.0f), "1{C:0.010} 2"},
        {"a value that is not a number", Locked,
         Action(0, nicaAWCoef_SetToValue, std::numeric_limits<float>::quiet_NaN()), std::nullopt},
        {"to the next grid line at the next symbol", "1{C:1.600} 2", Action(0, nicaAWCoef_SetToNextGrid, 0),
         "1{C:1.750} 2"},
        {"to the previous grid line at the next symbol", "1{C:1.600} 2",
         Action(0, nicaAWCoef_SetToPrevGrid, 0), "1{C:1.500} 2"},
        {"on a grid line, a whole step on", Locked, Action(0, nicaAWCoef_SetToNextGrid, 0), "1{C:1.750} 2"},
        {"a small step up", Locked, Action(0, nicaAWCoef_Increase_Small, 0), "1{C:1.550} 2"},
        {"a large step down", Locked, Action(0, nicaAWCoef_Decrease_Large, 0), "1{C:1.250} 2"},
        {"zoomed", Locked, Action(0, nicaAWCoef_Zoom, 2.0f), "1{C:3.000} 2"},
        {"moved, keeping the hide level", "1{C:1.500,None} 2", Action(0, nicaAWCoef_Delta, 0.5f),
         "1{C:2.000,None} 2"},
        {"unlocked", Locked, Action(0, nicaAWCoef_Unlock, 0), "1 2"},
        {"the action none changes nothing", Locked, Action(0, nicaAWCoef_None, 0), std::nullopt},
        {"the action none locks nothing", "1 2", Action(0, nicaAWCoef_None, 0), std::nullopt},
        {"no symbol", Locked, Action(2, nicaAWCoef_SetToValue, 2.0f), std::nullopt},
        {"a dash wider, the note with it", Dashes, Dash(0, 0, nicaAWCoef_Increase_Large),
         "1--{C:3.250(1.250,1.200,0,0,0,0,0)} 2"},
        {"a dash never narrower than one digit", Dashes, Dash(0, 1, nicaAWCoef_Decrease_Large),
         "1--{C:2.800(1.000,1.000,0,0,0,0,0)} 2"},
        {"the room after the last dash", Dashes, Dash(0, 2, nicaAWCoef_Increase_Large),
         "1--{C:3.250(1.000,1.200,0,0,0,0,0)} 2"},
        {"the room after the last dash keeps one digit", Dashes, Dash(0, 2, nicaAWCoef_Decrease_Large),
         "1--{C:3.200(1.000,1.200,0,0,0,0,0)} 2"},
        {"dash spacing of a note without dashes", "1 2", Dash(0, 0, nicaAWCoef_Increase_Large), std::nullopt},
        {"dash spacing with a negative index", Dashes, Dash(0, -1, nicaAWCoef_Increase_Large), std::nullopt},
        {"zooming by 0.001 leaves every coefficient at 0.01", "1 2 3", Zoom(0.001f),
         "1{C:0.010} 2{C:0.010} 3"},
        {"a lone note with dashes is zoomed", "1--", Zoom(0.001f), "1--{C:0.010}"},
        {"a lone note without dashes is not", "1", Zoom(2.0f), std::nullopt},
        {"all wider by one digit", "1{C:1.000} 2{C:1.000} 3", Adjust(2.4f), "1{C:1.500} 2{C:1.500} 3"},
        {"all narrower by more than the voice: factor 0.3", "1{C:1.000} 2{C:1.000} 3", Adjust(-100.0f),
         "1{C:0.300} 2{C:0.300} 3"},
        {"a voice without width", "1", Adjust(2.4f), std::nullopt},
    };
    for (const PlanCase &c : cases)
        Run(c);
}
