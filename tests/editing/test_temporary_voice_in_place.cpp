// A temporary voice edited in place. Planners: the edit position each insertion, duration and dash
// change gives the cursor; spacing refused for a voice aligned with the main voice; transposing at home
// reaches every note. Commands: switching in-place editing on, the tool window's buttons by command
// number and shift state, and nothing at all while in-place editing is off.

#include "EditCommandsTest.h"
#include "EditHarness.h"

#include "Vek4.Buffer.SimpleBuffer.AttachBranchInPlace.h"
#include "Vek4.Symbol.AttachBranch.h"
#include "Vek4.Symbol.Note.h"

namespace {

// Two measures of quarter notes; a voice with AVoice hung on the second note (attach index 0).
QString Doc(const QString &AVoice, bool bAutoAlign = false) {
    return QStringLiteral(".Voice\r1 2 3 4 | 5 6 7 1' $\r.Attachments\r") +
           QStringLiteral("Branch@1,2(0.00,-3.00) = %1, 4, 4, 2, {%2}, {}\r")
               .arg(bAutoAlign ? QStringLiteral("True") : QStringLiteral("False"), AVoice);
}

QString VoiceText(TVek4SimpleBuffer &M) {
    return static_cast<TVek4SymbolAttachBranch *>(M.Attach_GetSymbol(0))->ABCText();
}

} // namespace

class TemporaryVoiceInPlacePlannersTest : public EditHarnessTest {};

TEST_F(TemporaryVoiceInPlacePlannersTest, EditPositionsAfterTheEdit) {
    const struct {
        const char *Voice;
        const char *Planner;
        std::vector<int32_t> Args; // after the attach index
        int32_t NewEditPos;
    } Cases[] = {
        // A half note has one dash: at home its dash is position 1.
        {"1 2 3 4", "CanEditAttachBranch_InsertSymbol_PureNote", {-1, 5, 0, 0, sd2th}, 1},
        // After a note whose last position is 3: the half note's dash is 5; dots take no position.
        {"1 2 3 4", "CanEditAttachBranch_InsertSymbol_PureNote", {3, 5, 0, 0, sd2th}, 5},
        {"1 2 3 4", "CanEditAttachBranch_InsertSymbol_PureNote", {3, 5, 0, 0, sd4thDot}, 4},
        {"1 2- 3", "CanEditAttachBranch_InsertSymbol_PureNote", {0, 5, 0, 0, sd4th}, 1},
        // A half note set on the note starting at 2 ends on its dash, 3.
        {"1 2 3 4", "CanEditAttachBranch_SetDuration", {2, sd2th}, 3},
        {"1 2 3 4", "CanEditAttachBranch_ToggleDuration", {1, 0, 0}, 1},
        // A barline where one stands is toggled and keeps the position; elsewhere the cursor goes on it.
        {"1 2 | 3",
         "CanEditAttachBranch_InsertSymbol_Barline",
         {
             2,
         },
         2},
        {"1 2 3", "CanEditAttachBranch_InsertSymbol_Barline", {1}, 2},
        {"1 2 3", "CanEditAttachBranch_InsertSymbol_AccompMarker", {-1, 0}, 0},
        // On the right side of a dash, the note that owns the dash.
        {"1 2- 3", "CanEditAttachBranch_ToggleRightDot", {1, 1}, 1},
        {"1 2 3", "CanEditAttachBranch_DeleteBasicSymbol", {2, 1}, 1},
    };
    for (const auto &C : Cases) {
        Load(Doc(QLatin1String(C.Voice)));
        std::vector<int32_t> Args{0};
        Args.insert(Args.end(), C.Args.begin(), C.Args.end());
        const TEditOutcome R = Plan(C.Planner, Args);
        EXPECT_TRUE(R.Plan.bResult) << C.Planner << " " << C.Voice;
        EXPECT_TRUE(R.Plan.bWithEditPos) << C.Planner;
        EXPECT_EQ(R.Plan.NewEditPos, C.NewEditPos) << C.Planner << " " << C.Voice;
    }
}

TEST_F(TemporaryVoiceInPlacePlannersTest, RefusalsAtHomeAndOutsideTheVoice) {
    Load(Doc(QStringLiteral("1 2 3")));
    const struct {
        const char *Planner;
        std::vector<int32_t> Args;
    } Cases[] = {
        {"CanEditAttachBranch_SetDuration", {0, -1, sd2th}},
        {"CanEditAttachBranch_ToggleArticulation", {0, -1, 0}},
        {"CanEditAttachBranch_ToggleHideLevel", {0, -1, 0}},
        {"CanEditAttachBranch_ChangeOctave", {0, -1, 0}},
        {"CanEditAttachBranch_AddArc", {0, -1}},
        // Past the last position, and on the right side of it.
        {"CanEditAttachBranch_InsertSymbol_PureNote", {0, 3, 5, 0, 0, sd4th}},
        {"CanEditAttachBranch_ToggleRightDot", {0, 2, 1}},
        // Not a temporary voice.
        {"CanEditAttachBranch_InsertSymbol_Barline", {1, 0}},
    };
    for (const auto &C : Cases) {
        const TEditOutcome R = Plan(C.Planner, C.Args);
        EXPECT_FALSE(R.Plan.bResult) << C.Planner;
    }
}

TEST_F(TemporaryVoiceInPlacePlannersTest, SpacingRefusedWhenAutoAlignedAndTransposeAtHomeTakesAll) {
    Load(Doc(QStringLiteral("1 2 3"), true));
    EXPECT_FALSE(
        Plan("CanEditAttachBranch_AdjustSymbolSpacing", {0, 1, nicaAWCoef_SetToNextGrid, 0}).Plan.bResult);
    // Refused before the position is looked at: home would be refused anyway, so a valid one is asked.
    EXPECT_FALSE(
        Plan("CanEditAttachBranch_AdjustSymbolSpacing", {0, 0, nicaAWCoef_Increase_Small, 0}).Plan.bResult);
    Load(Doc(QStringLiteral("1 2 3")));
    EXPECT_TRUE(
        Plan("CanEditAttachBranch_AdjustSymbolSpacing", {0, 1, nicaAWCoef_SetToNextGrid, 0}).Plan.bResult);

    const TEditOutcome All = Plan("CanEditAttachBranch_Transpose", {0, -1, 1, 0, 0});
    ASSERT_TRUE(All.Plan.bResult);
    EXPECT_EQ(All.Plan.TextReplaceItems.size(), 3u);
    const TEditOutcome One = Plan("CanEditAttachBranch_Transpose", {0, 0, 1, 0, 1});
    ASSERT_TRUE(One.Plan.bResult);
    ASSERT_EQ(One.Plan.TextReplaceItems.size(), 1u);
    // The right side of position 0 is the second note.
    EXPECT_EQ(One.NewText.count(QStringLiteral("{1 3 3}")), 1);
}

class TemporaryVoiceInPlaceCommandsTest : public EditCommandsTest {
protected:
    void OpenEditing(const QString &AVoice, bool bAutoAlign = false) {
        Open(Doc(AVoice, bAutoAlign));
        Host->EditMode = emExtend;
        TrecVek4Highlight H;
        H.InitializeToAttach(0);
        Host->PutHighlight(H);
        ASSERT_TRUE(Table->Run(QStringLiteral("AttachBranch_SetWithinSymbolEdit"), CommandArgs_B(true)));
    }
    int32_t Pos() { return Host->Model().InternalStatus.WithinSymbolEditStatusInfo.WithinSymbolPos_Branch; }
    bool Button(int32_t ACommand, TShiftState AShift = {}) {
        return Table->Run(QStringLiteral("MyWM_Proc_WithinSymbolEdit_AttachBranch_ButtonClick"),
                          CommandArgs_I(ACommand, AShift.ToInteger()));
    }
};

TEST_F(TemporaryVoiceInPlaceCommandsTest, StartingMarksTheVoiceAtItsEndWithoutAnUndoStep) {
    OpenEditing(QStringLiteral("1 2- 3"));
    TVek4SimpleBuffer &M = Host->Model();
    EXPECT_TRUE(M.WithinSymbolEdit_IsValid());
    EXPECT_EQ(M.InternalStatus.WithinSymbolEditStatusInfo.BufferIndex_Branch, 0);
    EXPECT_EQ(Pos(), 3);
    EXPECT_TRUE(M.Attach_GetSymbol(0)->bWithinSymbolEditStatus);
    EXPECT_EQ(Host->UndoCount(), 0);
    // A note typed: one undo step whose snapshot was taken before the cursor moved; the voice stays marked.
    EXPECT_TRUE(Button(8));
    EXPECT_EQ(Host->UndoCount(), 1);
    EXPECT_EQ(Pos(), 4);
    EXPECT_TRUE(Host->Model().Attach_GetSymbol(0)->bWithinSymbolEditStatus);
    EXPECT_TRUE(Table->Run(QStringLiteral("AttachBranch_MovePos_Home")));
    EXPECT_EQ(Pos(), -1);
    EXPECT_EQ(Host->UndoCount(), 1);
    // Ending it: state, mark and highlight cleared.
    EXPECT_TRUE(Table->Run(QStringLiteral("MyWM_Proc_WithinSymbolEdit_AttachBranch_Close")));
    EXPECT_FALSE(Host->Model().WithinSymbolEdit_GetEnable());
    EXPECT_TRUE(Host->Model().Highlight_IsEmpty());
}

TEST_F(TemporaryVoiceInPlaceCommandsTest, ButtonsByCommandNumberAndShiftState) {
    const TShiftState None, Shift{ssShift}, Alt{ssAlt}, Ctrl{ssCtrl}, CtrlShift{ssCtrl, ssShift};
    const struct {
        int32_t Command;
        TShiftState ShiftState;
        const char *Voice; // after the button; empty: unchanged
    } Cases[] = {
        {0, None, "1 2 1g"},                                      // digit 1 an octave up
        {9, None, "1 2 3"},                                       // digit 3 in the middle octave
        {20, None, "1 2 7d"},                                     // digit 7 an octave down
        {21, None, "1 2 0"},                                      // rest
        {22, None, "1 2 X"},                                      // rhythm note
        {9, Alt, "1 [23]"},                                       // a chord pitch on the note at the cursor
        {0, Shift, ""},                                           // Shift only on the spacing buttons
        {33, Alt, ""},                                            // Alt and Ctrl only on the note buttons
        {23, Ctrl, ""},       {9, CtrlShift, ""}, {61, None, ""}, // no such button
        {-1, None, ""},
    };
    for (const auto &C : Cases) {
        OpenEditing(QStringLiteral("1 2"));
        const QString Before = VoiceText(Host->Model());
        Button(C.Command, C.ShiftState);
        const QString After = VoiceText(Host->Model());
        if (*C.Voice == 0) {
            EXPECT_EQ(After, Before) << C.Command;
            EXPECT_EQ(Host->UndoCount(), 0) << C.Command;
        } else {
            EXPECT_EQ(After.simplified(), QLatin1String(C.Voice)) << C.Command << " " << After.toStdString();
        }
    }
    // A grace pitch changes the note at the cursor, and Shift gives the spacing buttons their fine step.
    for (const TShiftState S : {Ctrl, Shift}) {
        OpenEditing(QStringLiteral("1 2"));
        const QString Before = VoiceText(Host->Model());
        EXPECT_TRUE(Button(S == Ctrl ? 9 : 33, S));
        EXPECT_NE(VoiceText(Host->Model()), Before);
    }
}

TEST_F(TemporaryVoiceInPlaceCommandsTest, SpacingOnAnAutoAlignedVoiceTellsAndChangesNothing) {
    OpenEditing(QStringLiteral("1 2 3"), true);
    const QString Text = Host->Text();
    EXPECT_FALSE(Button(33));
    EXPECT_EQ(Host->Text(), Text);
    EXPECT_EQ(Host->UndoCount(), 0);
    ASSERT_EQ(Host->Prompts().size(), 1);
    EXPECT_TRUE(Host->Prompts().front().contains(QStringLiteral("请点击“切换对齐”按钮")));
    // The alignment switched off (button 50), the spacing acts.
    EXPECT_TRUE(Button(50));
    EXPECT_TRUE(Button(33));
    EXPECT_TRUE(Host->Model().WithinSymbolEdit_GetEnable());
}

TEST_F(TemporaryVoiceInPlaceCommandsTest, MessagesDoNothingWhileEditingIsOff) {
    Open(Doc(QStringLiteral("1 2")));
    Host->EditMode = emExtend;
    TrecVek4Highlight H;
    H.InitializeToAttach(0);
    Host->PutHighlight(H);
    const QString Text = Host->Text();
    EXPECT_FALSE(
        Table->Run(QStringLiteral("MyWM_Proc_WithinSymbolEdit_AttachBranch_ButtonClick"), CommandArgs_I(9)));
    EXPECT_FALSE(
        Table->Run(QStringLiteral("MyWM_Proc_WithinSymbolEdit_AttachBranch_KeyDown"), CommandArgs_I('S')));
    EXPECT_FALSE(Table->Run(QStringLiteral("AttachBranch_InsertSymbol_PureNote"), CommandArgs_I(3)));
    EXPECT_EQ(Host->Text(), Text);
    EXPECT_EQ(Host->UndoCount(), 0);
}

TEST_F(TemporaryVoiceInPlaceCommandsTest, ConvertingToMelodyEndsEditingAndKeepsTheVoice) {
    OpenEditing(QStringLiteral("5 6"));
    EXPECT_TRUE(Button(58));
    EXPECT_FALSE(Host->Model().WithinSymbolEdit_GetEnable());
    EXPECT_TRUE(Host->Model().Attach_IsAttachBranch(0));
    EXPECT_EQ(Host->UndoCount(), 1);
}

TEST_F(TemporaryVoiceInPlaceCommandsTest, AddingAVoiceEditsItInPlace) {
    OpenVoice(QStringLiteral("1 2 3 4"));
    Host->PutCaret(1, false);
    EXPECT_TRUE(Table->Run(QStringLiteral("Operation_AddAttachBranch_WithinSymbolEdit")));
    TVek4SimpleBuffer &M = Host->Model();
    ASSERT_TRUE(M.Attach_IsAttachBranch(0));
    EXPECT_EQ(M.Attach_GetBasicIndex(0), 1);
    EXPECT_TRUE(M.WithinSymbolEdit_IsValid());
    EXPECT_EQ(Pos(), 0);
    EXPECT_EQ(Host->UndoCount(), 1);
    // Not again while it is on.
    EXPECT_FALSE(Table->Run(QStringLiteral("Operation_AddAttachBranch_WithinSymbolEdit")));
}
