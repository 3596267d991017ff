// Slurs, ties and tuplet brackets written in the voice: adding, toggling, extending and deleting arcs,
// the tuplet of typed quarters, the marks that go with a deleted note, and the text range of a page arc.
// Each planner is run through the harness and judged by the text it leaves.

#include "EditHarness.h"

#include "Vek4.Buffer.SimpleBuffer.Arcs.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.Globals.h"

namespace {
const auto Voice = EditText_Voice;
const auto Str = EditText_Str;

// The notes-entered counter the caret's tuplet reads, put back after each case.
class TCountScope {
public:
    explicit TCountScope(int32_t ACount) : FCount(Edit_GetNotesEnteredCount()) {
        Edit_SetNotesEnteredCount(ACount);
    }
    ~TCountScope() { Edit_SetNotesEnteredCount(FCount); }

private:
    int32_t FCount;
};
} // namespace

class ArcPlannersTest : public EditHarnessTest {
protected:
    struct TCase {
        const char *Before;
        std::vector<int32_t> Args;
        const char *After; // nullptr: refused, the text unchanged
    };
    void RunCases(const char *APlanner, std::initializer_list<TCase> ACases) {
        for (const TCase &C : ACases) {
            SCOPED_TRACE(std::string(APlanner) + " on " + C.Before);
            LoadVoice(QString::fromUtf8(C.Before));
            const TEditOutcome R = Plan(APlanner, C.Args);
            EXPECT_EQ(R.Plan.bResult, C.After != nullptr);
            EXPECT_TEXT(R.NewText, Voice(C.After ? C.After : C.Before));
        }
    }
};

TEST_F(ArcPlannersTest, AddAndToggle) {
    RunCases("CanAddArc_Range", {
                                    {"1 2 3 4", {0, 2, 0}, "(1 2 3) 4"},
                                    // The longer arc's start is written first, before the one it encloses.
                                    {"(1 2) 3 4", {0, 2, 0}, "((1 2) 3) 4"},
                                    {"1 2 3 4", {1, 3, 1}, "1 {(3}2 3 4)"},
                                    // The same span again, a crossing span, a barline end: refused.
                                    {"(1 2) 3 4", {0, 1, 0}, nullptr},
                                    {"(1 2 3) 4", {1, 3, 0}, nullptr},
                                    {"1 2 | 3", {0, 2, 0}, nullptr},
                                });
    RunCases("CanToggleArc_Range", {
                                       // An exact span takes both marks away; another span adds an arc.
                                       {"(1 2) 3", {0, 1, 0}, "1 2 3"},
                                       {"{(2}1 2) 3", {0, 1, 0}, "1 2 3"},
                                       // Arcs may touch: the reader pairs a ")" with a start before
                                       // its note.
                                       {"(1 2) 3", {1, 2, 0}, "(1 (2) 3)"},
                                       {"1 2 3 |", {0, 3, 0}, nullptr},
                                   });
}

// From a note the shortest arc that can stand; forward extension moves the ")" and without crossing lines
// stops at the line's end.
TEST_F(ArcPlannersTest, AddFromANoteAndExtend) {
    RunCases("CanAddArc_From", {
                                   {"1 2 3", {0, 0}, "(1 2) 3"},
                                   {"1 | 2 3", {0, 0}, "(1 | 2) 3"},
                                   {"1 2 3", {2, 1}, "1 (2 3)"},
                                   // An arc already starts there.
                                   {"(1 2) 3", {0, 0}, nullptr},
                               });
    RunCases("CanExtendArc_FromBasicIndex", {
                                                {"(1 2) 3 4", {0, 1, 0}, "(1 2 3) 4"},
                                                {"1 (2 3) 4", {2, 1, 1}, "(1 2 3) 4"},
                                                {"(1 2) $ 3 4", {0, 0, 0}, nullptr},
                                                {"(1 2) $ 3 4", {0, 1, 0}, "(1 2 $ 3) 4"},
                                                // Two arcs start at the note: which one is not clear.
                                                {"((1 2) 3) 4", {0, 1, 0}, nullptr},
                                            });
}

TEST_F(ArcPlannersTest, DeleteArcs) {
    // Every arc but tuplet brackets.
    RunCases("CanDeleteArc_All", {
                                     {"(1 2) {(3}3_ 4_ 5_) (6 7)", {}, "1 2 {(3}3_ 4_ 5_) 6 7"},
                                     {"{(3}3_ 4_ 5_)", {}, nullptr},
                                 });
    // The innermost arc over a note.
    RunCases("CanDeleteArc_FromInternalBasicIndex", {
                                                        {"(1 (2 3) 4)", {1}, "(1 2 3 4)"},
                                                        {"(1 (2 3) 4)", {0}, "1 (2 3) 4"},
                                                        // No arc passes over an arc's last note.
                                                        {"(1 (2 3) 4)", {3}, nullptr},
                                                    });
}

// A deleted note takes the far mark of an arc it starts or ends with it: a lone mark would pair with
// another arc's. Two arcs that share their far note lose one mark each.
TEST_F(ArcPlannersTest, DeletingANoteDeletesTheFarMarks) {
    RunCases("CanDeleteBasicSymbol", {
                                         {"(1 2 3) 4", {0}, " 2 3 4"},
                                         {"(1 2 3) 4", {2}, "1 2  4"},
                                         {"((1 2) 3) 4", {0}, " 2 3 4"},
                                     });
    RunCases("CanDeleteBasicSymbol_Range", {
                                               // Arcs wholly inside go with the text, those crossing lose
                                               // their far mark.
                                               {"1 (2 3) (4 5) 6", {1, 3}, "1  5 6"},
                                               {"(1 2) 3 4", {1, 2}, "1  4"},
                                               // Both arcs from the first note lose their start, each
                                               // deleted once.
                                               {"((1 2) 3) 4", {1, 2}, "1  4"},
                                               {"(1 2) (3 4)", {1, 2}, "1  4"},
                                           });
}

// The quarters typed last (at most the counter's number, the first on a full beat) become a tuplet.
TEST_F(ArcPlannersTest, TupletOfTypedQuarters) {
    struct TTuplet {
        const char *Before;
        int32_t Caret;
        int32_t Count;
        const char *After; // nullptr: refused
    };
    const TTuplet Cases[] = {
        {"1 2 3 4", 3, 4, "{(4}1__ 2__ 3__ 4__)"},
        {"1 2", 1, 2, "{(2}1_ 2_)"},
        {"1 2 3 4 5", 4, 5, "{(5}1__ 2__ 3__ 4__ 5__)"},
        {"1 2 3 4 5 6 7 1 2", 8, 9, "{(9}1___ 2___ 3___ 4___ 5___ 6___ 7___ 1___ 2___)"},
        // Six quarters of which three were typed: the last three, the first of them on a beat.
        {"1 2 3 4 5 6", 5, 3, "1 2 3 {(3}4_ 5_ 6_)"},
        {"1 2 3 4", 3, 1, nullptr},
        // The run's first note starts half a beat late.
        {"1_ 2 3", 2, 2, nullptr},
        // The bracket may not cross an arc.
        {"1 (2 3 4 5) 6", 5, 3, nullptr},
        // Touching an arc is no crossing.
        {"(1 2 3) 4", 3, 2, "(1 2 {(2}3_) 4_)"},
    };
    for (const TTuplet &C : Cases) {
        SCOPED_TRACE(C.Before);
        const TCountScope Count(C.Count);
        LoadVoice(QString::fromUtf8(C.Before));
        SetCaret(C.Caret, true);
        const TEditOutcome R = Plan("CanAddTupletArc_Caret");
        EXPECT_EQ(R.Plan.bResult, C.After != nullptr);
        EXPECT_TEXT(R.NewText, Voice(C.After ? C.After : C.Before));
    }
}

TEST_F(ArcPlannersTest, TupletOverARangeAndBadNumbers) {
    RunCases("CanAddOrReplaceArcWithTupletArc_FromBasicIndexRange",
             {
                 {"1_ 2_ 3_ 4", {0, 2, 3}, "{(3}1_ 2_ 3_) 4"},
                 // An arc on exactly these notes becomes the bracket.
                 {"(1_ 2_ 3_) 4", {0, 2, 3}, "{(3}1_ 2_ 3_) 4"},
                 {"1_ 2_ 3_ 4", {0, 2, 999}, nullptr},
                 {"1_ 2_ 3_ 4", {0, 2, 1}, nullptr},
                 {"1_ 2_ 3_ 4", {0, 0, 3}, nullptr},
             });
}

// The tuplet dialog's preview: the whole voice in a bracket with the chosen underlines; the text as it
// was when either step is refused.
TEST_F(ArcPlannersTest, TupletPreview) {
    QString Result;
    EXPECT_TRUE(ABCText_AddTupletArc_ForPreview(QStringLiteral("1 2 3"), 1, Result, 3));
    EXPECT_TEXT(Result, QStringLiteral("{(3}1_ 2_ 3_)"));
    EXPECT_FALSE(ABCText_AddTupletArc_ForPreview(QStringLiteral("1 | 3"), 1, Result, 3));
    EXPECT_TEXT(Result, QStringLiteral("1 | 3"));
}

// A page arc's text by the side that was clicked: the start left of the middle, the ")" right of it.
TEST_F(ArcPlannersTest, PageArcTextRangeBySide) {
    LoadVoice(QStringLiteral("(1 2 3 4)"));
    int32_t Arc = -1;
    for (int32_t a = 0; a < Model().Attach_GetCount(); ++a)
        if (Model().Attach_IsArc(a)) Arc = a;
    ASSERT_GE(Arc, 0);
    const TrecVek4RectAtPage Box = Model().Attach_GetSymbolBounds_RectAtPage(Arc);
    ASSERT_TRUE(Box.IsValid());
    const float Y = float(Box.Rect.center().y());
    const TKtRange Left = Model().GetABCTextRangeFromAttachIndex(Arc, TGPPointF(Box.Rect.left() + 0.1, Y));
    const TKtRange Right = Model().GetABCTextRangeFromAttachIndex(Arc, TGPPointF(Box.Rect.right() - 0.1, Y));
    EXPECT_TEXT(Text().mid(Left.StartIndex, Left.Length), QStringLiteral("("));
    EXPECT_TEXT(Text().mid(Right.StartIndex, Right.Length), QStringLiteral(")"));
    EXPECT_NE(Left.StartIndex, Right.StartIndex);
}
// A voice whose arc marks do not pair up (a start or a ")" left over) takes no new arc: the new marks
// could pair with the stray ones and make another arc than the one planned.
TEST_F(ArcPlannersTest, UnbalancedMarksTakeNoNewArc) {
    RunCases("CanAddArc_Range", {
                                    {"1 2) 3", {0, 2, 0}, nullptr},
                                    {"(1 2 3", {0, 2, 0}, nullptr},
                                    {"1 (2 3) 4)", {0, 2, 0}, nullptr},
                                });
    RunCases("CanToggleArc_Range", {{"(1 2) 3)", {0, 2, 0}, nullptr}});
    RunCases("CanExtendArc_FromBasicIndex", {{"(1 2) 3 4)", {0, 1, 0}, nullptr}});
    // Taking an arc away leaves the stray mark as it is.
    RunCases("CanToggleArc_Range", {{"(1 2) 3)", {0, 1, 0}, "1 2 3)"}});
    const TCountScope Count(3);
    LoadVoice(QStringLiteral("1 2 3)"));
    SetCaret(2, true);
    EXPECT_FALSE(Plan("CanAddTupletArc_Caret").Plan.bResult);
}

// A highlighted arc's number: one a tuplet can have is written into its start; 999 or 1 is refused.
TEST_F(ArcPlannersTest, ArcTupletNumberRewritten) {
    for (const auto &[Number, After] : std::vector<std::pair<int32_t, const char *>>{
             {5, "{(5}1_ 2_ 3_ 4_ 5_)"}, {999, nullptr}, {1, nullptr}}) {
        SCOPED_TRACE(Number);
        LoadVoice(QStringLiteral("(1_ 2_ 3_ 4_ 5_)"));
        int32_t Arc = -1;
        for (int32_t a = 0; a < Model().Attach_GetCount(); ++a)
            if (Model().Attach_IsArc(a)) Arc = a;
        ASSERT_GE(Arc, 0);
        const TEditOutcome R = Plan("CanSetArcABCInfo", {Arc, Number});
        EXPECT_EQ(R.Plan.bResult, After != nullptr);
        EXPECT_TEXT(R.NewText, Voice(After ? After : "(1_ 2_ 3_ 4_ 5_)"));
    }
}

// Every planner of this family on hostile arguments (negative, past the end, huge) and on an empty voice:
// no crash, and the harness's contract holds for whatever it answers.
TEST_F(ArcPlannersTest, HostileArgumentsKeepTheContract) {
    const char *Names[] = {"CanChangeNote_SetDuration",
                           "CanChangeNote_SetDuration_Range",
                           "CanToggleUnderline_Range",
                           "CanSetUnderline_Range",
                           "CanSetUnderlineConnectType",
                           "CanToggleUnderlineConnectType",
                           "CanToggleDVGroup_Range",
                           "CanConvertRangeToGrace",
                           "CanAddRightGrace",
                           "CanConvertRangeToRightGrace",
                           "CanSetPitchesOfChord",
                           "CanConvertRangeToChord",
                           "CanAddArc_Range",
                           "CanToggleArc_Range",
                           "CanAddArc_From",
                           "CanExtendArc_FromAttachIndex",
                           "CanExtendArc_FromBasicIndex",
                           "CanDeleteArc_FromBasicIndexRange",
                           "CanDeleteArc_FromArcInfoIndex",
                           "CanDeleteArc_FromInternalBasicIndex",
                           "CanSetArcABCInfo",
                           "CanEditSymbol_Arc_Remove",
                           "CanAddOrReplaceArcWithTupletArc_FromBasicIndexRange"};
    const int32_t Values[] = {-1, 0, 1, 3, 999, INT32_MAX};
    for (const char *V : {"", "(1_ 2_) | {(3}3_ 4_ 5_) $ 0 [135]"}) {
        LoadVoice(QString::fromUtf8(V));
        for (const char *Name : Names) {
            const TrecVek4PlannerEntry *E = Edit_FindPlanner(QLatin1String(Name));
            ASSERT_NE(E, nullptr) << Name;
            for (int32_t A : Values)
                for (int32_t B : Values) {
                    SCOPED_TRACE(std::string(Name) + " " + std::to_string(A) + " " + std::to_string(B));
                    std::vector<int32_t> Args(size_t(E->ArgCount), 1);
                    if (!Args.empty()) Args[0] = A;
                    if (Args.size() > 1) Args[1] = B;
                    Plan(Name, Args);
                }
        }
    }
}
