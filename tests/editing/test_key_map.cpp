// The keyboard command map over a recording command table: every entry the rows name records its call
// and answers False, so each case shows which entries a key sequence reaches, with which arguments, and
// whether the key was taken. The score is "1 2 3 $" with the caret right of the second note.

#include "../engine/EngineQueryTest.h"
#include "ScriptedHost.h"

#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Edit.CommandTable.h"
#include "Vek4.Edit.Commands.h"
#include "Vek4.Edit.KeyMap.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Builds the same string the recorder logs, the entry's name followed by its arguments as text, so
// expected and recorded calls can be compared directly.
QString Call(const char *AId, const TVek4CommandArgs &AArgs = {}) {
    return QString::fromLatin1(AId) + AArgs.ToText();
}

// The entry that changes a pitch gets no duration, hence the default; the entry that inserts a
// note is called with sd4th as well.
TVek4CommandArgs PitchArgs(int32_t ADigit, TVek4Duration ADuration = sdNone) {
    TrecVek4Pitch P;
    P.Initialize_ToNormalPitch(TVek4Digit(ADigit), 0, 0);
    return CommandArgs_FromPitch(P, ADuration);
}

// The direction goes into the first integer and the wish to extend the selection into the first
// flag. Plain moves use CommandArgs_I alone, where that flag stays False.
TVek4CommandArgs MoveArgs(TVek4MoveDirection ADirection, bool bExtendSelection) {
    TVek4CommandArgs A = CommandArgs_I(ADirection);
    A.B[0] = bExtendSelection;
    return A;
}

struct TPress {
    uint16_t Key;
    int32_t Shift = kmNone;
};

class KeyMapTest : public EngineQueryTest {
protected:
    void SetUp() override {
        EngineQueryTest::SetUp();
        // Decides which key closes a beat group. It is an application-wide option, so it is set
        // here before the key map is built, and the Space row of the table relies on it.
        ApplicationOptions().General.KeyDefine.bToggleDVGroupIsTAB = false;
        Host = std::make_unique<TScriptedEditorHost>(QStringLiteral(".Voice\r1 2 3 $\r"));
        Commands = std::make_unique<TVek4EditCommands>(*Host);
        Table = std::make_unique<TVek4CommandTable>(*Host);
        // The page is asked for through a callback, so a test can change Page later without
        // building a new key map.
        Keys = std::make_unique<TVek4KeyMap>(*Commands, *Table, [this] { return Page; });
        // The real commands are filled in first; the loop then puts a recorder over each entry the
        // table lists, so no key in these tests edits the score.
        Commands->FillCommandTable(*Table);
        for (const QString &Id : Table->Ids())
            Table->Fill(
                Id,
                [this, Id](const TVek4CommandArgs &A) {
                    Log << Id + A.ToText();
                    // False tells the key map that the entry did nothing, so it goes on to the
                    // next row that fits. That is why a case can log a whole chain, such as the
                    // change of a pitch followed by the insertion of a note.
                    return false;
                },
                [](const TVek4CommandArgs &) { return false; });
        Host->PutCaret(1, true);
    }

    // The keys in order; the last one's answer and what became of its key.
    bool Press(const std::vector<TPress> &APresses, uint16_t &ALastKey) {
        bool bTaken = false;
        for (const TPress &P : APresses) {
            // FormKeyDown takes the key by reference and may set it to 0. The variable is loaded
            // afresh for each press, so the caller sees what became of the last one.
            ALastKey = P.Key;
            // The answers of earlier presses are dropped; a case judges only the last.
            bTaken = Keys->FormKeyDown(ALastKey, TShiftState::FromInteger(P.Shift));
        }
        return bTaken;
    }

    TVek4WorkAreaPage Page = wapScore;
    QStringList Log;
    // The order of these four matters: each later object is built from earlier ones, and members
    // are destroyed from the bottom up, so the key map goes first and the host last.
    std::unique_ptr<TScriptedEditorHost> Host;
    std::unique_ptr<TVek4EditCommands> Commands;
    std::unique_ptr<TVek4CommandTable> Table;
    std::unique_ptr<TVek4KeyMap> Keys;
};

TEST_F(KeyMapTest, KeysReachTheEntriesOfTheirRows) {
    // A held mouse button travels in the same bit set as the modifiers, so it has to be mixed into
    // the shift value of a press.
    constexpr int32_t kLeftButton = 1 << ssLeft;
    const struct TCase {
        const char *Name;
        TVek4WorkAreaPage Page;
        TVek4EditMode Mode;
        bool bSelection;
        std::vector<TPress> Presses;
        QStringList Calls;
        // The answer of FormKeyDown, which is separate from the fate of the key: Grave answers
        // False and yet its key is set to 0.
        bool bTaken;
        // True just on the text page, where a key the map does not use must keep its code to reach
        // the editor. Ctrl+/ is such a key although its entry is run.
        bool bKeyKept; // the last key stays for the editor
    } Cases[] = {
        // clang-format off
        // Note entry and its prefix.
        {"I 5: a grace pitch", wapScore, emStandard, false, {{'I'}, {'5'}},
         {Call("Operation_ChangeNote_Pitch_Selection", PitchArgs(5)), Call("Operation_ChangeNote_AddOrRemoveGracePitch", PitchArgs(5))},
         true, false},
        {"I Left 5: the arrow ends the prefix", wapScore, emStandard, false, {{'I'}, {VK_LEFT}, {'5'}},
         {Call("KeyDown_MoveCaret", CommandArgs_I(mdLeft)), Call("Operation_ChangeNote_Pitch_Selection", PitchArgs(5)),
          Call("Operation_InsertSymbol_SingleNote", PitchArgs(5, sd4th))},
         true, false},
        {"I 0: a rest whatever the prefix", wapScore, emStandard, false, {{'I'}, {'0'}},
         {Call("Operation_ChangeNote_Pitch_Selection", PitchArgs(0)), Call("Operation_InsertSymbol_SingleNote", PitchArgs(0, sd4th))},
         true, false},
        {"O 0 as well", wapScore, emStandard, false, {{'O'}, {'0'}},
         {Call("Operation_ChangeNote_Pitch_Selection", PitchArgs(0)), Call("Operation_InsertSymbol_SingleNote", PitchArgs(0, sd4th))},
         true, false},
        {"I with a selection only takes the key", wapScore, emStandard, true, {{'I'}, {'5'}},
         {Call("Operation_ChangeNote_Pitch_Selection", PitchArgs(5)), Call("Operation_InsertSymbol_SingleNote", PitchArgs(5, sd4th))},
         true, false},
        {"8 is a drum note", wapScore, emStandard, false, {{'8'}},
         {Call("Operation_ChangeNote_Pitch_Selection", CommandArgs_I(8)), Call("Operation_InsertSymbol_SingleNote", CommandArgs_I(8, 0, 0, sd4th))},
         true, false},
        {"a held mouse button matches no row", wapScore, emStandard, false, {{'5', kLeftButton}}, {}, false, false},
        {"Ctrl+S with a mouse button", wapScore, emStandard, false, {{'S', kmCtrl | kLeftButton}}, {}, false, false},
        // Standard-mode tables.
        {"Shift+3: the accidental", wapScore, emStandard, false, {{'3', kmShift}},
         {Call("Operation_ChangeNote_ToggleAccidental_CaretOrSelection")}, true, false},
        {"Grave: an octave up", wapScore, emStandard, false, {{VK_OEM_3}},
         {Call("Operation_ChangeNote_Octave", CommandArgs_B(false))}, false, false},
        {"Shift+Grave: an octave down", wapScore, emStandard, false, {{VK_OEM_3, kmShift}},
         {Call("Operation_ChangeNote_Octave", CommandArgs_B(true))}, false, false},
        {"Ctrl+Alt+Grave: the octave shift, not taken", wapScore, emStandard, false, {{VK_OEM_3, kmCtrlAlt}},
         {Call("PCKeyboard_CycleOctaveShift")}, false, false},
        {"Shift+Comma: one symbol left", wapScore, emStandard, false, {{VK_OEM_COMMA, kmShift}},
         {Call("KeyDown_MoveCaret", CommandArgs_I(mdLeft))}, true, false},
        {"Shift+Period: one symbol right", wapScore, emStandard, false, {{VK_OEM_PERIOD, kmShift}},
         {Call("KeyDown_MoveCaret", CommandArgs_I(mdRight))}, true, false},
        {"Shift+End extends", wapScore, emStandard, false, {{VK_END, kmShift}},
         {Call("KeyDown_MoveCaret", MoveArgs(mdLineEnd, true))}, false, false},
        {"Ctrl+Shift+1: 12/8", wapScore, emStandard, false, {{'1', kmCtrlShift}},
         {Call("Operation_InsertSymbol_Meter", CommandArgs_I(12, 8))}, false, false},
        {"Ctrl+7: 12/8", wapScore, emStandard, false, {{'7', kmCtrl}},
         {Call("Operation_InsertSymbol_Meter", CommandArgs_I(12, 8))}, false, false},
        {"Ctrl+0: free meter", wapScore, emStandard, false, {{'0', kmCtrl}},
         {Call("Operation_InsertSymbol_Meter", CommandArgs_I(0, 4))}, false, false},
        {"Alt+F4: an arc to the left", wapScore, emStandard, false, {{VK_F1 + 3, kmAlt}},
         {Call("Operation_AddAttachArc_CaretOrSelection", CommandArgs_I(lscsLeft))}, true, false},
        {"F2 at the caret", wapScore, emStandard, false, {{VK_F1 + 1}},
         {Call("Operation_SetPitchesOfLeftGrace_Caret_WithDialog")}, true, false},
        {"F2 on a selection", wapScore, emStandard, true, {{VK_F1 + 1}},
         {Call("Operation_ConvertSelectionToLeftGrace")}, true, false},
        {"Space is the beat-group key", wapScore, emStandard, false, {{VK_SPACE}},
         {Call("KeyDown_DVGroupKey", CommandArgs_I(VK_SPACE))}, true, false},
        {"Backspace", wapScore, emStandard, false, {{VK_BACK}},
         {Call("Operation_RemoveParagraphIndentForEmptyLine_Or_Backapce")}, true, false},
        {"Delete", wapScore, emStandard, false, {{VK_DELETE}},
         {Call("Operation_Delete_StandardMode", CommandArgs_B(false))}, true, false},
        // Global keys.
        {"Ctrl+S saves", wapScore, emExtend, false, {{'S', kmCtrl}}, {Call("Operation_SaveFile")}, true, false},
        {"Esc is never taken", wapScore, emStandard, false, {{VK_ESCAPE, kmShift}},
         {Call("ContinuePastesMode_Off"), Call("PreviewNotesOff", CommandArgs_B(false))}, false, false},
        {"F11 leaves the key to page mode", wapScore, emPage, false, {{VK_F1 + 10}},
         {Call("Operation_EditTitleBlock", CommandArgs_I(-1)), Call("Operation_AddTitleBlockAsPageSymbol")}, true, false},
        {"F5 in page mode: a memo", wapScore, emPage, false, {{VK_F1 + 4}}, {Call("Operation_AddMemo_WithDialog")}, true, false},
        {"Tab in page mode", wapScore, emPage, false, {{VK_TAB}}, {Call("Operation_ToggleHighlight_PageMode")}, true, false},
        {"Ctrl+F3: page mode", wapScore, emStandard, false, {{VK_F1 + 2, kmCtrl}},
         {Call("Operation_SetEditMode", CommandArgs_I(emPage))}, true, false},
        {"Ctrl+Shift+F12 in layout mode", wapScore, emLayout, false, {{VK_F1 + 11, kmCtrlShift}},
         {Call("HighlightedMode_Toggle")}, true, false},
        // The text page keeps every key but its own three.
        {"F1 on the text page", wapABCText, emStandard, false, {{VK_F1}}, {Call("Operation_ToggleABCSynHighlight")}, true, false},
        {"Ctrl+/ on the text page", wapABCText, emStandard, false, {{VK_OEM_2, kmCtrl}},
         {Call("ToggleDoubleSlashAtSelectedLines")}, false, true},
        {"Ctrl+Tab on the text page", wapABCText, emStandard, false, {{VK_TAB, kmCtrl}},
         {Call("PageControlWorkArea_SwitchPage")}, true, false},
        {"Ctrl+Tab on the score page", wapScore, emLayout, false, {{VK_TAB, kmCtrl}},
         {Call("PageControlWorkArea_SwitchPage")}, true, false},
        {"5 on the text page", wapABCText, emStandard, false, {{'5'}}, {}, false, true},
        {"Ctrl+S on the text page", wapABCText, emStandard, false, {{'S', kmCtrl}}, {}, false, true},
        // clang-format on
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Name);
        Page = C.Page;
        Host->EditMode = C.Mode;
        if (C.bSelection) {
            TrecVek4Selection S;
            // From left of the first note to right of the second, so both notes are selected.
            S.Initialize(TrecVek4CaretPos_Index::Create(0, false), TrecVek4CaretPos_Index::Create(1, true));
            Host->PutSelection(S);
        } else {
            // Puts the caret back for the next row, since a row before may have left a selection.
            Host->PutCaret(1, true);
        }
        // Cleared after the caret or selection is set and before the first press, so the log holds
        // this row's calls alone.
        Log.clear();
        uint16_t Key = 0;
        EXPECT_EQ(Press(C.Presses, Key), C.bTaken);
        EXPECT_EQ(Log, C.Calls);
        EXPECT_EQ(Key, C.bKeyKept ? C.Presses.back().Key : 0);
        // The prefix is kept in the key map between presses. All rows share one key map, so each
        // must end without a prefix or the next one would start with it.
        EXPECT_EQ(Keys->GetQuickStatus(), qsNormal);
    }
}

TEST_F(KeyMapTest, IAndOSetThePrefixOnlyAtANoteWithoutASelection) {
    uint16_t Key = 'I';
    EXPECT_TRUE(Keys->FormKeyDown(Key, {}));
    EXPECT_EQ(Keys->GetQuickStatus(), gsGrace);
    // Pressed while the grace prefix is still on: the new prefix replaces the old one, and no key
    // is needed between them to clear it.
    Key = 'O';
    EXPECT_TRUE(Keys->FormKeyDown(Key, {}));
    EXPECT_EQ(Keys->GetQuickStatus(), gsChord);
    // Right of the return the caret stands at no note: the key is taken and the prefix cleared.
    Key = VK_END;
    // The recorder only logs this move and leaves the caret where it is, so the host has to put it
    // at the end in the next line.
    Keys->FormKeyDown(Key, TShiftState{ssCtrl});
    Host->PutCaretAtEnd();
    Key = 'I';
    EXPECT_TRUE(Keys->FormKeyDown(Key, {}));
    EXPECT_EQ(Keys->GetQuickStatus(), qsNormal);
}

TEST_F(KeyMapTest, EveryRowNamesAnEntryAndEmptyEntriesLeaveTheKeyAlone) {
    // A row may have no entry name, and such rows are skipped. For the others a misspelt name
    // would otherwise show only as a key that does nothing.
    for (const TrecVek4KeyRow &Row : KeyMap_Rows())
        if (Row.Id) {
            EXPECT_NE(Table->Find(QString::fromLatin1(Row.Id)), nullptr) << Row.Id;
        }
    // An empty entry is inert: the rows after it still see the key, and it is disabled.
    Table->Clear(QStringLiteral("Operation_ChangeNote_Octave"));
    EXPECT_FALSE(Table->CanRun(QStringLiteral("Operation_ChangeNote_Octave")));
    EXPECT_FALSE(Table->Run(QStringLiteral("Operation_ChangeNote_Octave")));
    uint16_t Key = VK_OEM_3;
    EXPECT_FALSE(Keys->FormKeyDown(Key, {}));
    EXPECT_TRUE(Log.isEmpty());
    // The key's code is cleared even though no entry ran, the same as when the recorder answers
    // False.
    EXPECT_EQ(Key, 0);
}

TEST_F(KeyMapTest, InPlaceEditingTakesTheKeysOfTheScorePageOnly) {
    Host->Model().InternalStatus.WithinSymbolEditStatusInfo.bEnable = true;
    // Makes sure the flag set above is what the query reads; otherwise the key below would just
    // take the ordinary rows.
    ASSERT_TRUE(Host->Model().WithinSymbolEdit_GetEnable());
    uint16_t Key = 'S';
    // Ctrl+S would save in any other state. Here it goes to the in-place editor, with the key code
    // and the modifiers as its two numbers, and the save entry is not called.
    EXPECT_TRUE(Keys->FormKeyDown(Key, TShiftState{ssCtrl}));
    EXPECT_EQ(Log, QStringList{Call("KeyDown_WithinSymbolEdit", CommandArgs_I('S', kmCtrl))});
    EXPECT_EQ(Key, 0);
    // On the text page the editor and the page switch keep working.
    Log.clear();
    // In-place editing is still switched on, so the page alone makes the difference: the log shows
    // the page switch and no call to the in-place editor.
    Page = wapABCText;
    Key = VK_TAB;
    EXPECT_TRUE(Keys->FormKeyDown(Key, TShiftState{ssCtrl}));
    EXPECT_EQ(Log, QStringList{Call("PageControlWorkArea_SwitchPage")});
}

TEST(CommandArgs, PlacesAndRectanglesOnAPageTravelAsNumbers) {
    // A drop place and a dragged area come back as they went; the text shows the numbers only when one
    // is set.
    const TrecVek4PagePos P = TrecVek4PagePos::Create(2, QPointF(20.5, -3.25));
    // The page index takes the first integer and the point the first two numbers; places that are
    // not used stay 0 or F in the text.
    const TVek4CommandArgs A = CommandArgs_FromPagePos(P);
    EXPECT_EQ(A.ToText(), QStringLiteral("(2,0,0,0,F,F;20.5,-3.25,0,0)"));
    const TrecVek4PagePos Back = CommandArgs_ToPagePos(A);
    EXPECT_EQ(Back.PageIndex, 2);
    // Compared exactly: 20.5 and -3.25 are sums of powers of two, so no digit is lost even in a
    // narrower number type.
    EXPECT_EQ(Back.PosAtPage, P.PosAtPage);
    TrecVek4RectAtPage R;
    R.Initialize(1, QRectF(10, 12.5, 30, 4));
    // A rectangle has to bring four numbers through where a point has two, so this covers the rest
    // of the number places.
    EXPECT_EQ(CommandArgs_ToRectAtPage(CommandArgs_FromRectAtPage(R)), R);
    // A point at (0,0) sets no number, so the part behind the semicolon is left out and the text
    // looks like that of a call with integers alone.
    EXPECT_EQ(CommandArgs_IF(7, QPointF(0, 0), 3).ToText(), QStringLiteral("(7,3,0,0,F,F)"));
    // Arguments that differ only in a number are different calls.
    EXPECT_FALSE(CommandArgs_IF(7, QPointF(0, 1)) == CommandArgs_IF(7, QPointF(0, 0)));
}

} // namespace
