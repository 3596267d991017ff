// The spacing commands: what each shows when its planner refuses, one undo step when it changes the
// text, none otherwise, and the grid-step key of standard mode.

#include "EditCommandsTest.h"

#include "Vek4.PCKeyboard.h"

#include <functional>

namespace {
using TCommand = std::function<bool(TVek4EditCommands &, bool bOnlyCalc)>;
} // namespace

// Each table row wraps one command in a TCommand whose only open argument is bOnlyCalc, so rows
// with quite different parameter lists can share a loop. The loop opens a voice, sets the host
// state, runs the command and then reads text, undo count and prompts back from Host.
class SpacingCommandsTest : public EditCommandsTest {
protected:
    // Sets the mode after the voice is open, so the layout mode holds for the text just loaded
    // whatever mode was in force before.
    void OpenLayout(const char *AVoice) {
        OpenVoice(QString::fromUtf8(AVoice));
        Host->EditMode = emLayout;
    }
    // The flag is passed through untouched, because CheckOnlyCalcThenRun decides its value for
    // each call. A command that ignored bOnlyCalc would defeat that helper.
    bool Run(const TCommand &ACommand) {
        return CheckOnlyCalcThenRun([&](bool bOnlyCalc) { return ACommand(*Commands, bOnlyCalc); });
    }
};

// A refusal has to satisfy four conditions together: a false result, unchanged text, an empty undo
// list and exactly the expected prompts. A new spacing command with its own refusal message needs
// a row here.
TEST_F(SpacingCommandsTest, ARefusalShowsItsMessageAndChangesNothing) {
    const struct {
        const char *Name;
        bool bSelect; // two notes of different lines selected
        bool bJustifyHorzAll;
        // Copied to Host->bKeepWidthMode. The last row alone sets it, and there it turns the dash
        // command's justify-all refusal from a message into silence.
        bool bKeepWidth;
        TCommand Command;
        const char *Message; // nullptr: silent
    } Cases[] = {
        {"lock selected", false, false, false,
         [](TVek4EditCommands &C, bool b) { return C.Operation_LockAWCoef_Selected(b); },
         "欲锁定若干连续符号的符号间距(前进宽度), 必须首先有选区."},
        {"unlock selection", false, false, false,
         [](TVek4EditCommands &C, bool b) { return C.Operation_UnlockAWCoef_Selection(b); },
         "欲解锁若干连续符号的符号间距(前进宽度)，必须首先有选区, 并且所在段落不能两端对齐."},
        {"unlock caret line", true, false, false,
         [](TVek4EditCommands &C, bool b) { return C.Operation_UnlockAWCoef_CaretLine(b); },
         "欲解锁当前行的所有符号的符号间距(前进宽度)，不能有选区和高亮，并且当前行(光标所在行)不能是空的."},
        {"grid caret line", true, false, false,
         [](TVek4EditCommands &C, bool b) { return C.Operation_LockAWCoefToGrid_CaretLine(b); },
         "欲锁定当前行的所有符号的符号间距(前进宽度)到格点，不能有选区和高亮，并且当前行(光标所在行)"
         "不能是空的."},
        {"line width", true, false, false,
         [](TVek4EditCommands &C, bool b) { return C.Operation_AdjustLineWidth_Delta_Caret(false, true, b); },
         "欲调整光标所在行的总宽度，当前段落(光标所在段落)不能是两端对齐的, "
         "并且不能有选区，也不能有高亮符号."},
        {"line width, justify-all", true, true, false,
         [](TVek4EditCommands &C, bool b) { return C.Operation_AdjustLineWidth_Delta_Caret(false, true, b); },
         "两端对齐时，无法进行此操作."},
        {"measures on two lines", true, false, false,
         [](TVek4EditCommands &C, bool b) { return C.Operation_AdjustMeasureWidth_Delta(false, true, b); },
         "欲调整选区小节范围内的总宽度，选区必须在同一行内，并且选区所在段落不能是两端对齐的.\r\n"
         "如果没有选区，调整的就是光标所在小节的宽度."},
        {"dot on a plain note", false, false, false,
         [](TVek4EditCommands &C, bool b) {
             // The caret stands on symbol 1, the undotted note 2, so there is no dot to move and
             // the command declines without a message.
             return C.Operation_AdjustRightDotSpacingCoef(nicaAWCoef_SetToNextGrid, 0, false, b);
         },
         nullptr},
        {"dot, justify-all", false, true, false,
         [](TVek4EditCommands &C, bool b) {
             // Same call and same undotted note as the row above, with justify-all as the only
             // difference. That the message appears shows justify-all being answered ahead of the
             // missing dot.
             return C.Operation_AdjustRightDotSpacingCoef(nicaAWCoef_SetToNextGrid, 0, false, b);
         },
         "两端对齐时，无法进行此操作.\r\n\r\n如果想将附点居中，建议将两端对齐按钮松开，然后强制撑满本行("
         "快捷键F4)，"
         "按下“行锁定”按钮(快捷键Alt+F8)，最后再点击调整增时线间隔按钮若干次."},
        {"dash, justify-all", false, true, false,
         [](TVek4EditCommands &C, bool b) {
             // The caret note has no dash either, yet justify-all still brings its message, which
             // differs from the one for dots.
             return C.Operation_AdjustRightlineSpacingCoef(nicaAWCoef_SetToNextGrid, 0, 0, false, b);
         },
         "两端对齐时，无法进行此操作.\r\n\r\n如果一定要两端对齐时操作，必须按下“行锁定”按钮。"},
        {"dash, justify-all and keep-width", false, true, true,
         [](TVek4EditCommands &C, bool b) {
             // Differs from the row above only in keep-width, which ties that message to
             // keep-width being off.
             return C.Operation_AdjustRightlineSpacingCoef(nicaAWCoef_SetToNextGrid, 0, 0, false, b);
         },
         nullptr},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Name);
        // Counted from 0, the notes 1 to 4 are symbols 0 to 3, the barline is 4, the return is 5
        // and the second line starts at 6.
        OpenLayout("1 2 3 4 | $ 5 6 7 1 |");
        // Both flags are written for every row, false included, so no row depends on what an
        // earlier one set.
        Host->bJustifyHorzAll = C.bJustifyHorzAll;
        Host->bKeepWidthMode = C.bKeepWidth;
        Host->PutCaret(1, true);
        // Runs from the 3 of the first line to the 5 of the second, across barline 4 and return 5.
        // That makes it both a selection and one spanning two lines, the two grounds the selecting
        // rows need.
        if (C.bSelect) Select(2, 6);
        const QString Before = Host->Text();
        EXPECT_FALSE(Run(C.Command));
        EXPECT_EQ(Host->Text(), Before);
        EXPECT_EQ(Host->UndoCount(), 0);
        // The whole prompt list is compared, so an extra prompt fails as surely as a missing or
        // reworded one, and a nullptr row demands an empty list.
        const QStringList Expected =
            C.Message ? QStringList{QStringLiteral("?Message: ") + QString::fromUtf8(C.Message)}
                      : QStringList();
        EXPECT_EQ(Host->Prompts(), Expected);
    }
}

// The counterpart of the refusal test: each command gets a caret or selection it accepts, and must
// return true, alter the text, leave a single undo step and prompt for nothing.
TEST_F(SpacingCommandsTest, APlannedChangeIsOneUndoStep) {
    const struct {
        const char *Name;
        // Every row uses emLayout except the symbol grid one, which runs in emStandard.
        TVek4EditMode Mode;
        int32_t Caret, First, Last; // First < 0: no selection
        TCommand Command;
    } Cases[] = {
        {"lock selected", emLayout, 0, 0, 2,
         [](TVek4EditCommands &C, bool b) { return C.Operation_LockAWCoef_Selected(b); }},
        {"grid selected lines", emLayout, 0, 0, 2,
         [](TVek4EditCommands &C, bool b) { return C.Operation_LockAWCoefToGrid_SelectedLines(b); }},
        {"measure width", emLayout, 1, -1, -1,
         [](TVek4EditCommands &C, bool b) { return C.Operation_AdjustMeasureWidth_Delta(false, true, b); }},
        {"line width", emLayout, 1, -1, -1,
         [](TVek4EditCommands &C, bool b) { return C.Operation_AdjustLineWidth_Delta_Caret(true, true, b); }},
        {"selected lines' width", emLayout, 1, 0, 6,
         [](TVek4EditCommands &C, bool b) {
             // Symbols 0 to 6 cross the barline at 4 but stay before the return at 9, so just one
             // line is selected.
             return C.Operation_AdjustLineWidth_Delta_SelectedLines(false, true, b);
         }},
        {"measure grid", emLayout, 1, -1, -1,
         [](TVek4EditCommands &C, bool b) {
             return C.Operation_AdjustMeasureWidthToGrid_Caret(false, true, b);
         }},
        {"symbol grid, keep width", emStandard, 0, -1, -1,
         [](TVek4EditCommands &C, bool b) {
             return C.Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline(true, false, false, b);
         }},
        {"dot", emLayout, 5, -1, -1,
         [](TVek4EditCommands &C, bool b) {
             // Symbol 5 is the dotted 5, so unlike the plain-note refusal there is a dot to move.
             return C.Operation_AdjustRightDotSpacingCoef(nicaAWCoef_SetToNextGrid, 0, false, b);
         }},
        {"dash", emLayout, 7, -1, -1,
         [](TVek4EditCommands &C, bool b) {
             // Symbol 7 is the 7 with a dash.
             return C.Operation_AdjustRightlineSpacingCoef(nicaAWCoef_SetToNextGrid, 0, 0, false, b);
         }},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Name);
        // One voice serves all rows: a dotted note at 5, a dashed one at 7, a return at 9.
        // Inserting a symbol before any of these shifts the carets and selections in the table.
        OpenVoice(QStringLiteral("1 2 3 4 | 5. 6_ 7- | $ 1 2 3 4 |"));
        Host->EditMode = C.Mode;
        Host->PutCaret(C.Caret, true);
        if (C.First >= 0) Select(C.First, C.Last);
        const QString Before = Host->Text();
        EXPECT_TRUE(Run(C.Command));
        EXPECT_NE(Host->Text(), Before);
        EXPECT_EQ(Host->UndoCount(), 1);
        EXPECT_TRUE(Host->Prompts().isEmpty()) << Host->Prompts().join(QLatin1Char('\n')).toStdString();
    }
}

// Goes through the key handler instead of calling a command, and leaves the edit mode as the
// fixture opened it.
TEST_F(SpacingCommandsTest, AltArrowsStepTheCaretSymbolToTheGrid) {
    OpenVoice(QStringLiteral("1 2 3 4 |"));
    Host->PutCaret(0, true);
    const QString Before = Host->Text();
    EXPECT_TRUE(Key(VK_RIGHT, TShiftState::FromInteger(kmAlt)));
    // The note now carries a written coefficient, so the step is stored in the text and not only
    // in the layout.
    EXPECT_TRUE(Host->Text().contains(QStringLiteral("1{C:")));
    EXPECT_EQ(Host->UndoCount(), 1);
    // Back by one grid step gives the width the symbol had.
    const float Wider = Host->Model().Basic_GetSymbol(0)->GetAWCoef();
    EXPECT_TRUE(Key(VK_LEFT, TShiftState::FromInteger(kmAlt)));
    EXPECT_LT(Host->Model().Basic_GetSymbol(0)->GetAWCoef(), Wider);
    // Stepping back does not restore the opening text: it is an edit of its own, not an undo.
    EXPECT_NE(Host->Text(), Before);
}
