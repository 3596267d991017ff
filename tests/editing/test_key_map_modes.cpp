// The key maps of extend, page and layout mode and of in-place editing, looked up without running a
// command: each case names the mode, what is highlighted, the key, and the row it reaches with the
// arguments it passes and whether that takes the key. The score has a plain attached text (no line) and a
// volta bracket of the attachments section (a line symbol) on its first measures, and a memo on page 1.

#include "../engine/EngineQueryTest.h"
#include "ScriptedHost.h"

#include "Vek4.Basic.InlineChangeAction.h"
#include "Vek4.Edit.CommandTable.h"
#include "Vek4.Edit.Commands.h"
#include "Vek4.Edit.KeyMap.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Sections and their entries are separated by carriage returns, not line feeds. Cases find the
// text and the bracket by type, so their order here is free, but the first note and the memo are
// highlighted by index 0 and must stay the first of their kind.
const char kScore[] = ".Voice\r1 2 3 4 | 5 6 7 1 $\r.Attachments\r"
                      "Text@2,1(0.00,-2.50) = Default, abc, {}, [U], $FF0000FF, False, False\r"
                      "FangZi@1,1(0.00,-2.89) = Left, 12.00, 1., True\r"
                      ".Page\rMemo@1,20,30 = 50, Memo1, AlignLeft, False, Hello\r";

// What is highlighted in a case.
enum THighlightCase { hcNone, hcNote, hcText, hcVolta, hcMemo, hcGone };

// Fixture that asks the key map which row a key reaches, without running it. A case sets the
// host's edit mode and highlight, Look turns the lookup into one line of text, and Row builds the
// expected line in the same shape. Host, commands, table and key map are made anew for each test,
// so a cleared entry or a changed mode does not leak into the next test.
class KeyMapModesTest : public EngineQueryTest {
protected:
    void SetUp() override {
        EngineQueryTest::SetUp();
        // The order matters: the commands and the table are built on the host, and the key map on
        // the commands and the table.
        Host = std::make_unique<TScriptedEditorHost>(QString::fromUtf8(kScore));
        Commands = std::make_unique<TVek4EditCommands>(*Host);
        Table = std::make_unique<TVek4CommandTable>(*Host);
        // The key map asks this callback for its value instead of storing one; here it answers
        // wapScore each time, so no other value is covered by these tests.
        Keys = std::make_unique<TVek4KeyMap>(*Commands, *Table, [] { return wapScore; });
        Commands->FillCommandTable(*Table);
        Host->PutCaret(0, true);
    }

    // Scans from index 0 and returns the first match. Without one the failure is recorded but does
    // not stop the test, and the caller goes on with -1.
    int32_t AttachOfType(TVek4SymbolType AType) {
        const TVek4SimpleBuffer &M = Host->Model();
        for (int32_t a = 0; a < M.Attach_GetCount(); ++a)
            if (M.Attach_GetSymbol(a)->SymbolType() == AType) return a;
        ADD_FAILURE() << "no attachment of the type";
        return -1;
    }

    // Builds a fresh highlight record and hands it to the host. For hcNone the record stays as
    // constructed, which is what removes the highlight left by the case before.
    void Highlight(THighlightCase ACase) {
        TrecVek4Highlight H;
        switch (ACase) {
        case hcNone:
            break;
        case hcNote:
            H.InitializeToBasic(0);
            break;
        case hcText:
            H.InitializeToAttach(AttachOfType(sbstAttachText));
            break;
        case hcVolta:
            H.InitializeToAttach(AttachOfType(sbstAttachFangZi));
            break;
        case hcMemo:
            H.InitializeToPage(0);
            break;
        case hcGone:
            // Index 999 lies far past the few attachments of the score, so the record names an
            // attachment that does not exist, as after a deletion.
            H.InitializeToAttach(999);
            break;
        }
        Host->PutHighlight(H);
    }

    // The row's text without whether its entry is filled yet: the commands come and go, the rows stay.
    QString Look(uint16_t AKey, int32_t AShift) {
        // AShift is one of the km values, turned back into a shift set. Each replacement leaves
        // one space, so the words on both sides stay apart and the result has the id, arguments
        // and handled order of Row. A key without a row gives "none handled" or "none unhandled".
        return KeyLookup_ToText(Keys->Lookup(AKey, TShiftState::FromInteger(AShift)), *Table)
            .replace(QStringLiteral(" filled "), QStringLiteral(" "))
            .replace(QStringLiteral(" empty "), QStringLiteral(" "));
    }

    // Members are destroyed in reverse order, so the key map goes first and the host last, after
    // everything that was built on it. Keep this order when adding a member.
    std::unique_ptr<TScriptedEditorHost> Host;
    std::unique_ptr<TVek4EditCommands> Commands;
    std::unique_ptr<TVek4CommandTable> Table;
    std::unique_ptr<TVek4KeyMap> Keys;
};

// The arguments are written by their own ToText, so a case states values and not their spelling.
// The three parts are filled in by one arg call, which leaves a percent sign inside a part alone.
QString Row(const char *AId, const TVek4CommandArgs &AArgs, const char *AHandled) {
    return QStringLiteral("%1 %2 %3").arg(QLatin1String(AId), AArgs.ToText(), QLatin1String(AHandled));
}

// Short form for cases with flag arguments. The second flag defaults to false, so Flags(false)
// passes two false flags.
TVek4CommandArgs Flags(bool B0, bool B1 = false) {
    return CommandArgs_B(B0, B1);
}

// One host serves the whole table, and the rows differ in mode, highlight, key and shift state.
// Neighbouring cases often change only one of these: Ctrl+Left reaches a size change on the text
// but a length change on the volta bracket.
TEST_F(KeyMapModesTest, KeysReachTheRowsOfTheirModeAndHighlight) {
    const struct TCase {
        const char *Name;
        TVek4EditMode Mode;
        THighlightCase Highlighted;
        // Function keys are counted from VK_F1, so VK_F1 + 6 is F7 and VK_F1 + 3 is F4. Letters
        // are given as capitals, with Shift stated separately.
        uint16_t Key;
        int32_t Shift;
        // The last word is independent of whether a row was found: F7 reaches a row and is still
        // "unhandled", while Ctrl+Grave finds none and is "handled".
        QString Expected;
    } Cases[] = {
        // clang-format off
        // Extend mode: the common keys first, then the keys of the voice, then by kind.
        {"Space: the next note", emExtend, hcNone, VK_SPACE, kmNone, Row("Operation_SetHighlightToNextNote", {}, "handled")},
        {"Right moves the highlight", emExtend, hcNote, VK_RIGHT, kmNone, Row("Operation_MoveHighlight_BasicSymbol", Flags(false), "handled")},
        {"Tab", emExtend, hcNone, VK_TAB, kmNone, Row("Operation_ToggleHighlight_ExtendMode", Flags(false), "handled")},
        {"Shift with a slot key stores the attachment", emExtend, hcText, 'Q', kmShift, Row("Operation_FavoriteKey_CopyAttachmentsSymbol_Highlight_FromKeyCode", CommandArgs_I('Q'), "handled")},
        {"Ctrl+R: a favourite from the highlight", emExtend, hcText, 'R', kmCtrl, Row("Operation_FavoriteKey_AddItem_FromHighlight", {}, "handled")},
        {"Enter on a note", emExtend, hcNote, VK_RETURN, kmNone, Row("EditHighlight_Note", {}, "handled")},
        {"Ctrl+I on a note", emExtend, hcNote, 'I', kmCtrl, Row("Operation_AddVertLine_Highlight", {}, "handled")},
        {"F7 is not taken", emExtend, hcNote, VK_F1 + 6, kmNone, Row("Operation_AddAttachExtend_CaretOrHighlight_WithDialog", {}, "unhandled")},
        {"Enter on an attachment", emExtend, hcText, VK_RETURN, kmNone, Row("Operation_EditAttachments_Highlight", {}, "handled")},
        {"Ctrl+Left narrows a text", emExtend, hcText, VK_LEFT, kmCtrl, Row("Operation_InlineEditAttachments_Highlight", CommandArgs_I(aticaSizeX_Narrow_Small), "handled")},
        {"Ctrl+Left shortens a line", emExtend, hcVolta, VK_LEFT, kmCtrl, Row("Operation_ResizeLineSymbol_Highlight", CommandArgs_I(aticaLength_Horz_Narrow_Small), "handled")},
        {"Ctrl+Shift+Up lengthens a line by the large step", emExtend, hcVolta, VK_UP, kmCtrlShift, Row("Operation_ResizeLineSymbol_Highlight", CommandArgs_I(aticaLength_Vert_Narrow_Large), "handled")},
        {"Alt+Up on a line scales it", emExtend, hcVolta, VK_UP, kmAlt, Row("Operation_InlineEditAttachments_Highlight", CommandArgs_I(aticaSizeXY_Enlarge_Small), "handled")},
        {"Alt+Left turns in extend mode", emExtend, hcText, VK_LEFT, kmAlt, Row("Operation_InlineEditAttachments_Highlight", CommandArgs_I(aticaRotate_CounterClockwise_Small), "handled")},
        {"Ctrl+Alt+Up nudges by nothing", emExtend, hcText, VK_UP, kmCtrlAlt, Row("Operation_InlineEditAttachments_Highlight", CommandArgs_I(aticaNone), "handled")},
        {"Grave", emExtend, hcText, VK_OEM_3, kmNone, Row("Operation_InlineEditAttachments_Highlight", CommandArgs_I(aticaMoveUp_Large), "handled")},
        {"Ctrl+Grave is taken without a command", emExtend, hcText, VK_OEM_3, kmCtrl, QStringLiteral("none handled")},
        {"PageUp steps a plain text", emExtend, hcText, VK_PRIOR, kmNone, Row("Operation_ChangeAttachText_NormalText_ChangeFirstChar", Flags(true), "handled")},
        {"a highlight gone meets the keys of no highlight", emExtend, hcGone, VK_RIGHT, kmNone, Row("Operation_MoveHighlight_BasicSymbol", Flags(false), "handled")},
        {"... and no row of an attachment", emExtend, hcGone, VK_LEFT, kmCtrl, QStringLiteral("none unhandled")},
        // Page mode.
        {"Enter on a memo", emPage, hcMemo, VK_RETURN, kmNone, Row("EditHighlight_Memo", {}, "handled")},
        {"Left nudges a memo", emPage, hcMemo, VK_LEFT, kmNone, Row("Operation_InlineEditPageSymbol", CommandArgs_I(aticaMoveLeft_Small), "handled")},
        {"Ctrl+Left nudges it by nothing", emPage, hcMemo, VK_LEFT, kmCtrl, Row("Operation_InlineEditPageSymbol", CommandArgs_I(aticaNone), "handled")},
        {"Delete without a page symbol", emPage, hcNone, VK_DELETE, kmNone, QStringLiteral("none unhandled")},
        // Layout mode: only the arrows, through the kind's own command, while something is highlighted.
        {"Alt+Left mirrors in layout mode", emLayout, hcText, VK_LEFT, kmAlt, Row("Operation_InlineEditAttachText", CommandArgs_I(aticaMirror), "handled")},
        {"Right moves a volta bracket", emLayout, hcVolta, VK_RIGHT, kmNone, Row("Operation_InlineEditAttachFangZi", CommandArgs_I(aticaMoveRight_Small), "handled")},
        {"Shift+Alt+Left: nothing to do", emLayout, hcText, VK_LEFT, kmShiftAlt, Row("Operation_InlineEditAttachText", CommandArgs_I(aticaNone), "handled")},
        {"Space with a highlight", emLayout, hcText, VK_SPACE, kmNone, QStringLiteral("none unhandled")},
        {"F4 with a highlight", emLayout, hcText, VK_F1 + 3, kmNone, QStringLiteral("none unhandled")},
        {"Enter with a highlight", emLayout, hcText, VK_RETURN, kmNone, QStringLiteral("none unhandled")},
        {"Left moves the caret", emLayout, hcNone, VK_LEFT, kmNone, Row("KeyDown_MoveCaret", CommandArgs_I(mdLeft), "handled")},
        {"Alt+PageDown moves by page", emLayout, hcNone, VK_NEXT, kmAlt, Row("KeyDown_MoveCaret", CommandArgs_I(mdNextPage), "handled")},
        {"Alt+Left has no move and reaches the grid", emLayout, hcNone, VK_LEFT, kmAlt, Row("Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline", CommandArgs_I(0, 0, 1, 0), "handled")},
        {"Ctrl+Up has neither", emLayout, hcNone, VK_UP, kmCtrl, QStringLiteral("none unhandled")},
        {"F6 widens the lines", emLayout, hcNone, VK_F1 + 5, kmNone, Row("Operation_AdjustLineWidth_Delta_SelectedLines", Flags(false, true), "handled")},
        {"Alt+F8 toggles the line lock", emLayout, hcNone, VK_F1 + 7, kmAlt, Row("tbtnModeLayout_Buttons2_KeepWidth_Toggle", {}, "handled")},
        {"Ctrl+Alt+M", emLayout, hcNone, 'M', kmCtrlAlt, Row("Operation_RemoveParagraphIndent", {}, "handled")},
        // clang-format on
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Name);
        // Mode and highlight are both set for every case, because the host keeps them from the
        // previous one.
        Host->EditMode = C.Mode;
        Highlight(C.Highlighted);
        // Compared as std::string so that a failure prints readable text. EXPECT lets the
        // remaining cases run.
        EXPECT_EQ(Look(C.Key, C.Shift).toStdString(), C.Expected.toStdString());
    }
}

// With the in-place flag set in the model, the keys go to the editing rows, and a key without a
// row, such as F12 or Ctrl+S, is still reported as handled. The edit mode is left as the host
// starts with it.
TEST_F(KeyMapModesTest, InPlaceEditingTakesEveryKey) {
    Host->Model().InternalStatus.WithinSymbolEditStatusInfo.bEnable = true;
    // Expected row for a key that inserts a note. Only digit and octave vary; the third argument
    // stays 0 and the duration sd4th. X, for example, expects digit 2 with octave -1, and E digit
    // 3 with octave 1.
    const auto Note = [](int32_t ADigit, int32_t AOctave) {
        return Row("AttachBranch_InsertSymbol_PureNote", CommandArgs_I(ADigit, AOctave, 0, sd4th), "handled");
    };
    const struct TCase {
        uint16_t Key;
        int32_t Shift;
        // Cases have no name here, so this text also serves as the trace. The transposition case
        // sets its flags by hand because it carries an integer and flags together.
        QString Expected;
    } Cases[] = {
        {VK_TAB, kmCtrl, Row("WithinSymbolEdit_PopupDurationMenu", Flags(false), "handled")},
        {'X', kmNone, Note(2, -1)},
        {'X', kmShift, Note(8, 0)},
        {'X', kmCtrlAlt, Note(8, 0)},
        {'E', kmNone, Note(3, 1)},
        {'K', kmNone, Note(0, 0)},
        {'K', kmShift, Row("AttachBranch_InsertSymbol_AccompMarker", Flags(true), "handled")},
        // The step, then the two flags of the transposition.
        {VK_DOWN, kmCtrlShift, Row("AttachBranch_Transpose", [] { TVek4CommandArgs A = CommandArgs_I(-1); A.B = {true, false}; return A; }(), "handled")},
        {VK_F1 + 11, kmNone, QStringLiteral("none handled")},
        {'S', kmCtrl, QStringLiteral("none handled")},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Expected.toStdString());
        EXPECT_EQ(Look(C.Key, C.Shift).toStdString(), C.Expected.toStdString());
    }
    // The key runs nothing of the window's maps and is taken.
    uint16_t Key = VK_TAB;
    // Look only reports a row; this call goes through the dispatch itself. The key is passed by
    // reference, so it has to be a variable.
    EXPECT_TRUE(Keys->FormKeyDown(Key, TShiftState{ssCtrl}));
    // A taken key comes back as 0, besides the true result.
    EXPECT_EQ(Key, 0);
}

// Ctrl+Left on a volta bracket has two rows, the length change before the size change. The first
// press must stop at the length row; once that entry is cleared, the same press must reach the
// size row.
TEST_F(KeyMapModesTest, AnEmptyEntryPassesTheKeyToTheRowsAfterIt) {
    Host->EditMode = emExtend;
    Highlight(hcVolta);
    QStringList Log;
    for (const char *Id :
         {"Operation_ResizeLineSymbol_Highlight", "Operation_InlineEditAttachments_Highlight"})
        Table->Fill(
            QLatin1String(Id),
            [&Log, Id](const TVek4CommandArgs &A) {
                Log << QLatin1String(Id) + A.ToText();
                // Returning false shows two things: a filled entry that fails does not pass the
                // key on, since the first press logs one row only, and the key still counts as
                // taken, since both presses return true.
                return false;
            },
            [](const TVek4CommandArgs &) { return false; });
    uint16_t Key = VK_LEFT;
    EXPECT_TRUE(Keys->FormKeyDown(Key, TShiftState{ssCtrl}));
    // Empties the entry but leaves the row in the key map, which is the state under test.
    Table->Clear(QStringLiteral("Operation_ResizeLineSymbol_Highlight"));
    // Set again because the call before may have changed the variable.
    Key = VK_LEFT;
    EXPECT_TRUE(Keys->FormKeyDown(Key, TShiftState{ssCtrl}));
    // Each row brings its own arguments: the second press logs the size action, not the length
    // action of the row it skipped. The exact list also proves that neither press ran both
    // commands.
    EXPECT_EQ(Log, (QStringList{"Operation_ResizeLineSymbol_Highlight" +
                                    CommandArgs_I(aticaLength_Horz_Narrow_Small).ToText(),
                                "Operation_InlineEditAttachments_Highlight" +
                                    CommandArgs_I(aticaSizeX_Narrow_Small).ToText()}));
}

// Rows pass these actions as plain integers, so the numbers themselves are fixed here. The checks
// are spread over the list: an enumerator inserted between aticaRotate_Clockwise_Large and
// aticaMirror would move the latter from 33 to 34 and fail, while one added after the last would
// not.
TEST(InlineChangeAction, OrdinalsAreStable) {
    EXPECT_EQ(aticaNone, 0);
    EXPECT_EQ(aticaLength_Horz_Narrow_Large, 21);
    EXPECT_EQ(aticaRotate_Clockwise_Large, 29);
    EXPECT_EQ(aticaMirror, 33);
    EXPECT_EQ(aticaRotate180AndMirror, 35);
}

} // namespace
