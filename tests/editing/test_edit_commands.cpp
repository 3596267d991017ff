// The edit commands driven through a scripted host: what each key and command does to the score text,
// the caret, the undo history and the notes-entered counter, and which boxes appear.

#include "EditCommandsTest.h"

#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Buffer.SimpleBuffer.NoteEntry.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.CommandTable.h"
#include "Vek4.Edit.Commands.h"
#include "Vek4.Edit.Globals.h"
#include "Vek4.Edit.KeyMap.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

namespace {

// A natural pitch in the middle octave.
TrecVek4Pitch Pitch(TVek4Digit ADigit) {
    // Only the digit is set; everything else keeps the record's defaults, which the callers rely
    // on for a pitch without accidental.
    TrecVek4Pitch P;
    P.Digit = ADigit;
    return P;
}

TEST_F(EditCommandsTest, ScriptedHostKeepsTheEditingStateAcrossARebuild) {
    OpenVoice(QStringLiteral("1 2 3"));
    Host->PutCaret(1, true);
    TrecVek4ABCTextReplaceItem Item;
    // The place is an offset in the whole text, section head included: ".Voice\r" takes 7
    // characters and "1 2 " four, so the new note goes in at 11, before the 3. The caret stands
    // left of that and therefore keeps its position 1.
    Item.InitializeForInsert(Host->Text().indexOf(QLatin1Char('3')), QStringLiteral("4 "));
    Host->ReplaceText(Item);
    Host->Redraw(true);
    EXPECT_EQ(Host->Text(), QStringLiteral(".Voice\r1 2 4 3\r"));
    EXPECT_EQ(Host->Model().Basic_GetCount(), 4);
    EXPECT_EQ(Host->GetSelection().GetCaretEditPos(), 1);
    {
        // Within the scope a hint gives its default answer, yes, and a question gives no, and
        // neither is logged. Calculation-only runs rest on this: they get an answer without a box
        // appearing.
        TVek4EditorHostSilentScope Silent(*Host);
        Host->ShowOperationFailedHint(QStringLiteral("x"));
        EXPECT_TRUE(Host->ShowOperationHint(ofhtInsertReturnAfterNote));
        EXPECT_FALSE(Host->MessageBox_YesNo(QStringLiteral("x")));
    }
    EXPECT_TRUE(Host->Prompts().isEmpty());
}

// ---- Shared preconditions

struct TCheckCase {
    const char *Name;
    TVek4EditMode Mode;
    bool bSelection;   // symbols 0..1 selected, else a caret right of symbol 0
    int32_t Highlight; // basic index highlighted, -1 none
    std::function<bool(TVek4EditCommands &)> Check;
    bool bExpected;
    // A refusal with nullptr here is a silent one: the check answers false in a mode where it does
    // not apply and shows nothing.
    const char *MessageStart; // the start of the message shown; nullptr: no box at all
};

TEST_F(EditCommandsTest, SharedChecksAnswerAndSpeakOnlyWhereTheyShould) {
    // The true passed to each check asks for the message. The index that some checks return is
    // dropped, since this test judges the answer and the box.
    const auto NoSel = [](TVek4EditCommands &C) { return C.CheckNoSelection(true); };
    const auto HasSel = [](TVek4EditCommands &C) { return C.CheckHasSelection(true); };
    const auto CaretOrHl = [](TVek4EditCommands &C) {
        int32_t I = -2;
        return C.CheckCaretOrHighlightBasic(true, I);
    };
    const auto IsNote = [](TVek4EditCommands &C) { return C.CheckHighlightIsNote(true); };
    const auto IsChord = [](TVek4EditCommands &C) { return C.CheckHighlightIsChord(true); };
    const auto IsLyric = [](TVek4EditCommands &C) { return C.CheckHighlightIsLyric(true); };
    const auto IsBasic = [](TVek4EditCommands &C) {
        int32_t I = -2;
        return C.CheckHighlightIsBasic(true, I);
    };
    const auto Standard = [](TVek4EditCommands &C) { return C.CheckStandardMode(true); };
    const TCheckCase Cases[] = {
        {"caret passes NoSelection", emStandard, false, -1, NoSel, true, nullptr},
        {"selection fails NoSelection", emStandard, true, -1, NoSel, false, "此操作的操作对象是(标准模式下)"},
        {"extend mode fails NoSelection", emExtend, false, -1, NoSel, false,
         "此操作的操作对象是(标准模式下)"},
        {"selection passes HasSelection", emStandard, true, -1, HasSel, true, nullptr},
        {"caret fails HasSelection", emStandard, false, -1, HasSel, false, "此操作是针对选区进行的"},
        {"caret passes CaretOrHighlightBasic", emStandard, false, -1, CaretOrHl, true, nullptr},
        {"selection fails CaretOrHighlightBasic", emStandard, true, -1, CaretOrHl, false,
         "此操作的操作对象是光标左侧的音符"},
        {"extend highlight passes CaretOrHighlightBasic", emExtend, false, 2, CaretOrHl, true, nullptr},
        {"extend without highlight fails CaretOrHighlightBasic", emExtend, false, -1, CaretOrHl, false,
         "请首先选中要操作的对象"},
        {"page mode: CaretOrHighlightBasic silent", emPage, false, -1, CaretOrHl, false, nullptr},
        {"layout mode: CaretOrHighlightBasic silent", emLayout, false, -1, CaretOrHl, false, nullptr},
        {"highlighted note passes IsNote", emExtend, false, 0, IsNote, true, nullptr},
        {"highlighted barline fails IsNote", emExtend, false, 1, IsNote, false,
         "此操作要求必须先点击高亮要操作的音符."},
        {"standard mode: IsNote silent", emStandard, false, 0, IsNote, false, nullptr},
        {"plain note fails IsChord", emExtend, false, 0, IsChord, false,
         "此操作要求必须先点击高亮要操作的音符，并且"},
        {"note fails IsLyric", emExtend, false, 0, IsLyric, false, "此操作要求必须先点击高亮要操作的歌词."},
        {"page mode: IsLyric silent", emPage, false, 0, IsLyric, false, nullptr},
        {"extend: IsBasic passes", emExtend, false, 1, IsBasic, true, nullptr},
        {"layout: IsBasic speaks", emLayout, false, -1, IsBasic, false, "请首先选中要操作的对象"},
        {"extend: StandardMode speaks", emExtend, false, -1, Standard, false,
         "此操作要求必须在标准模式下进行."},
    };
    // The voice is opened anew for each case because the prompts are counted exactly. Its symbols
    // are a note at 0, the barline at 1 and notes at 2 and 3, which the highlight column refers
    // to.
    for (const TCheckCase &C : Cases) {
        SCOPED_TRACE(C.Name);
        OpenVoice(QStringLiteral("1 | 2 3"));
        Host->EditMode = C.Mode;
        if (C.bSelection)
            Select(0, 1);
        else
            Host->PutCaret(0, true);
        // The highlight is put in whatever the mode, so a case can show that standard mode ignores
        // it: there IsNote fails silently although a note is highlighted.
        if (C.Highlight >= 0) Host->PutHighlight(TrecVek4Highlight{C.Highlight, -1, -1});
        EXPECT_EQ(C.Check(*Commands), C.bExpected);
        const QStringList P = Host->Prompts();
        if (!C.MessageStart) {
            EXPECT_TRUE(P.isEmpty()) << P.join(QLatin1Char('|')).toStdString();
        } else {
            ASSERT_EQ(P.size(), 1);
            EXPECT_TRUE(P[0].startsWith(QStringLiteral("?Message: ") + QString::fromUtf8(C.MessageStart)))
                << P[0].toStdString();
        }
    }
}

TEST_F(EditCommandsTest, MessagesOfSeveralLinesKeepTheirEmptyLine) {
    OpenVoice(QStringLiteral("1 2"));
    Host->EditMode = emExtend;
    // Starts at a valid index so that the -1 below must have been written by the failing check; a
    // caller cannot go on with a stale index.
    int32_t Index = 0;
    EXPECT_FALSE(Commands->CheckHighlightIsBasic(true, Index));
    EXPECT_EQ(Index, -1);
    ASSERT_EQ(Host->Prompts().size(), 1);
    EXPECT_EQ(
        Host->Prompts()[0],
        QStringLiteral("?Message: "
                       "请首先选中要操作的对象(通常是音符)."
                       "\r\n\r\n扩展模式下，点击某个音符，就变成了蓝底白字，就是选中了这个音符，俗称高亮."));
    // With false the check gives the same answer but adds no box, so the count stays at the one
    // from the first call.
    EXPECT_FALSE(Commands->CheckHighlightIsBasic(false, Index));
    EXPECT_EQ(Host->Prompts().size(), 1);
}

TEST_F(EditCommandsTest, EditTypeDispatchByModeSelectionAndHighlight) {
    struct TCase {
        TVek4SymbolEditType EditType;
        TVek4EditMode Mode;
        bool bSelection;
        bool bHighlight;
        int32_t DblClick;
        bool bAddNeedsEmptyHighlight;
        TVek4EditTarget Expected;
    };
    // Adding needs standard mode and no selection, and the extra flag makes a highlight stand in
    // the way too. In standard mode a change goes to the double-clicked index, and a removal names
    // the highlight even when there is none: the function picks the kind of target and does not
    // check that it exists. In the other modes listed the highlight wins over a double-clicked
    // index.
    const TCase Cases[] = {
        {setAdd, emStandard, false, false, -1, true, etInsertAtCaret},
        {setAdd, emStandard, true, false, -1, false, etNone},
        {setAdd, emStandard, false, true, -1, true, etNone},
        {setAdd, emStandard, false, true, -1, false, etInsertAtCaret},
        {setAdd, emExtend, false, false, -1, false, etNone},
        {setChange, emStandard, false, false, 1, false, etDblClickIndex},
        {setRemove, emStandard, false, false, -1, false, etHighlight},
        {setChange, emExtend, false, true, 1, false, etHighlight},
        {setRemove, emLayout, false, true, -1, false, etHighlight},
    };
    OpenVoice(QStringLiteral("1 2 3"));
    for (const TCase &C : Cases) {
        Host->EditMode = C.Mode;
        if (C.bSelection)
            Select(0, 1);
        else
            Host->PutCaret(0, true);
        // An empty highlight is written as well, because the score is opened once for all cases
        // and would otherwise keep the highlight of the case before.
        Host->PutHighlight(C.bHighlight ? TrecVek4Highlight{1, -1, -1} : TrecVek4Highlight{});
        EXPECT_EQ(Commands->EditType_GetTarget(C.EditType, C.DblClick, C.bAddNeedsEmptyHighlight), C.Expected)
            << int(C.EditType) << " mode " << int(C.Mode) << " sel " << C.bSelection << " hl "
            << C.bHighlight;
    }
}

// ---- The symbol under the mouse

TEST_F(EditCommandsTest, SymbolUnderTheMouseFollowsTheModeOrder) {
    struct TCase {
        TVek4EditMode Mode;
        TVek4SymbolBufferType Expected;
    };
    // Three indices are valid at the same time, so the mode alone decides: standard and layout
    // mode take the basic symbol, extend mode the attachment, page mode the page symbol.
    const TCase Cases[] = {
        {emStandard, sbtBasic}, {emExtend, sbtAttach}, {emPage, sbtPage}, {emLayout, sbtBasic}};
    OpenFixture("attachments_page.vekabc");
    // Index 0 is used for all three kinds below, so the fixture must hold at least one attachment
    // and one page symbol.
    ASSERT_GT(Host->Model().Attach_GetCount(), 0);
    ASSERT_GT(Host->Model().PageBuffer_GetCount(), 0);
    Host->CurrBufferPos.BasicIndex = 0;
    Host->CurrBufferPos.AttachIndex = 0;
    Host->CurrBufferPos.PageSymbolIndex = 0;
    for (const TCase &C : Cases) {
        SCOPED_TRACE(static_cast<int>(C.Mode));
        Host->EditMode = C.Mode;
        TrecVek4SymbolBufferIndex I;
        EXPECT_NE(Commands->CurrBufferPos_GetSymbol(I), nullptr);
        EXPECT_EQ(I.BufferType, C.Expected);
        EXPECT_EQ(I.BufferInex, 0);
    }
    // A page symbol alone is found in every mode; nothing valid gives nothing.
    Host->CurrBufferPos.BasicIndex = -1;
    Host->CurrBufferPos.AttachIndex = -1;
    Host->EditMode = emStandard;
    TrecVek4SymbolBufferIndex I;
    EXPECT_NE(Commands->CurrBufferPos_GetSymbol(I), nullptr);
    EXPECT_TRUE(I.IsPage());
    // With no valid index the result is null, and the index record, still naming the page symbol
    // from the call before, must be reset to invalid.
    Host->CurrBufferPos.PageSymbolIndex = -1;
    EXPECT_EQ(Commands->CurrBufferPos_GetSymbol(I), nullptr);
    EXPECT_TRUE(I.IsInvalid());
}

TEST_F(EditCommandsTest, OverAHiddenNoteStandardModeTakesWhatHangsOnIt) {
    OpenFixture("hidden_note.vekabc");
    ASSERT_TRUE(Host->Model().Basic_IsHided(1));
    ASSERT_FALSE(Host->Model().Basic_IsHided(0));
    // Symbol 1 is the hidden note. With an attachment under the mouse the attachment wins over it;
    // the visible note 0 wins over its own; and with no attachment the hidden note itself is still
    // found.
    const struct {
        int32_t Basic, Attach;
        TVek4SymbolBufferType Expected;
    } Cases[] = {{1, 1, sbtAttach}, {0, 0, sbtBasic}, {1, -1, sbtBasic}};
    for (const auto &C : Cases) {
        Host->CurrBufferPos.BasicIndex = C.Basic;
        Host->CurrBufferPos.AttachIndex = C.Attach;
        TrecVek4SymbolBufferIndex I;
        EXPECT_NE(Commands->CurrBufferPos_GetSymbol(I), nullptr);
        EXPECT_EQ(I.BufferType, C.Expected) << C.Basic << "," << C.Attach;
    }
}

// ---- Deleting

TEST_F(EditCommandsTest, BackspaceOnANoteLowersTheCounterNotBelowZero) {
    // The symbols are two notes, a barline and a note, and the caret moves back over them from the
    // end: first a note, then the barline, then a note again.
    OpenVoice(QStringLiteral("1 2 | 3"));
    Edit_SetNotesEnteredCount(1);
    Host->PutCaretAtEnd();
    // The lambda is run for calculation only and then for real. The single undo step and the three
    // symbols left show that the first run deleted nothing.
    EXPECT_TRUE(
        CheckOnlyCalcThenRun([&](bool b) { return Commands->Operation_Delete_StandardMode(true, b); }));
    EXPECT_EQ(Edit_GetNotesEnteredCount(), 0);
    EXPECT_EQ(Host->Model().Basic_GetCount(), 3);
    EXPECT_EQ(Host->UndoCount(), 1);
    // The barline left of the caret: the counter stays.
    Edit_SetNotesEnteredCount(2);
    // What counts is the kind of the deleted symbol: a barline was not entered as a note, so 2
    // stays 2.
    EXPECT_TRUE(Commands->Operation_Delete_StandardMode(true));
    EXPECT_EQ(Edit_GetNotesEnteredCount(), 2);
    // A note again, at 0: stays 0.
    Edit_SetNotesEnteredCount(0);
    EXPECT_TRUE(Commands->Operation_Delete_StandardMode(true));
    EXPECT_EQ(Edit_GetNotesEnteredCount(), 0);
    EXPECT_EQ(Host->Model().Basic_GetCount(), 1);
    EXPECT_EQ(Host->UndoCount(), 3);
}

TEST_F(EditCommandsTest, DeleteKeyAndSelectionDeletionLeaveTheCounter) {
    OpenVoice(QStringLiteral("1 2 3 4"));
    Edit_SetNotesEnteredCount(2);
    // The caret is put left of the first symbol, and false means the Delete key, which takes the
    // symbol to the right. The counter stays at 2 although a note goes.
    Host->PutCaret(0, false);
    EXPECT_TRUE(Commands->Operation_Delete_StandardMode(false));
    EXPECT_EQ(Host->Model().Basic_GetCount(), 3);
    Select(0, 1);
    EXPECT_TRUE(
        CheckOnlyCalcThenRun([&](bool b) { return Commands->Operation_Delete_StandardMode(true, b); }));
    EXPECT_EQ(Host->Model().Basic_GetCount(), 1);
    EXPECT_EQ(Edit_GetNotesEnteredCount(), 2);
    EXPECT_TRUE(Host->Calls.contains(QStringLiteral("Redraw(0)"))); // a selection deletion does not scroll
    // The command belongs to standard mode; in extend mode it refuses.
    Host->EditMode = emExtend;
    EXPECT_FALSE(Commands->Operation_Delete_StandardMode(true));
}

// ---- The note road

TEST_F(EditCommandsTest, SpacesBetweenNotesLetTheFifthNoteCloseTheMeasure) {
    Edit_SetAutoInsertBarline(true);
    OpenVoice(QStringLiteral("$"));
    Host->PutCaret(0, false);
    // The list holds the counter after each key: a note raises it to 1 and a space sets it back to
    // 0. Spaces thus mark each note as finished, which lets the fifth quarter find four complete
    // ones before it.
    EXPECT_EQ(Type("1 2 3 4 5"), (std::vector<int32_t>{1, 0, 1, 0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(Kinds(), QStringLiteral("NNNNBNR"));
    EXPECT_TRUE(Host->Text().contains(QStringLiteral(" | "))) << Host->Text().toStdString();
    // Five steps for six new symbols: the barline goes in together with the fifth note, and one
    // undo takes back both. The usage count and the preview follow the notes, not the barline.
    EXPECT_EQ(Host->UndoCount(), 5);
    EXPECT_EQ(Host->Calls.count(QStringLiteral("UsageInfo_IncNoteCount")), 5);
    EXPECT_EQ(Host->Calls.count(QStringLiteral("PreviewNoteAtCaret")), 5);
    // Notes at 0 to 3, the barline at 4 and the fifth note at 5.
    EXPECT_EQ(Host->GetSelection().GetCaretEditPos(), 5); // right of the fifth note
}

TEST_F(EditCommandsTest, NotesTypedWithoutSpacesGetNoBarline) {
    Edit_SetAutoInsertBarline(true);
    OpenVoice(QStringLiteral("$"));
    Host->PutCaret(0, false);
    // Without spaces the counter runs on to 5. The setting and the notes are those of the test
    // before, so the missing reset is what keeps the barline out.
    EXPECT_EQ(Type("12345"), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Kinds(), QStringLiteral("NNNNNR"));
    EXPECT_EQ(Host->UndoCount(), 5);
}

TEST_F(EditCommandsTest, ARefusedNoteStillCountsAndChangesNothing) {
    OpenVoice(QStringLiteral("1 2 $"));
    Select(0, 1);
    Edit_SetNotesEnteredCount(3);
    const QString Before = Host->Text();
    // The counter is raised before the planner is asked, so it goes from 3 to 4 although the
    // selection makes the planner refuse. The usage count is raised only for a note that was
    // really inserted.
    EXPECT_FALSE(Commands->Operation_InsertSymbol_SingleNote(5, 0, 0, sd4th));
    EXPECT_EQ(Edit_GetNotesEnteredCount(), 4);
    EXPECT_EQ(Host->Text(), Before);
    EXPECT_EQ(Host->UndoCount(), 0);
    EXPECT_FALSE(Host->Calls.contains(QStringLiteral("UsageInfo_IncNoteCount")));
    // Outside standard mode nothing happens at all, the counter included.
    Host->PutCaret(1, true);
    // The mode test comes before the counter, unlike the planner's refusal above.
    Host->EditMode = emExtend;
    EXPECT_FALSE(Commands->Operation_InsertSymbol_SingleNote(5, 0, 0, sd4th));
    EXPECT_EQ(Edit_GetNotesEnteredCount(), 4);
}

TEST_F(EditCommandsTest, NoteKeysChangeTheSelectionOrTheCaretNoteInsteadOfInserting) {
    struct TCase {
        const char *Name;
        TVek4QuickStatus Status;
        bool bSelection;
        char Key;
        const char *Expected;
    };
    // A prefix sends the next pitch into the caret's note: 5 turns 2 into the chord [25] or gives
    // it the grace note {5}. A rest has no pitch to add, so 0 is inserted after the caret note
    // even with the chord prefix on; it goes in without a space, hence "03".
    const TCase Cases[] = {
        {"pitch for the selection", qsNormal, true, '5', "5 5 3 $"},
        {"chord pitch", gsChord, false, '5', "1 [25] 3 $"},
        {"grace pitch", gsGrace, false, '5', "1 {5}2 3 $"},
        {"rest whatever the prefix", gsChord, false, '0', "1 2 03 $"},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Name);
        OpenVoice(QStringLiteral("1 2 3 $"));
        if (C.bSelection)
            Select(0, 1);
        else
            Host->PutCaret(1, true);
        // The prefix key comes first: I for a grace pitch, O for a chord pitch of the caret note.
        if (C.Status != qsNormal) EXPECT_TRUE(Key(C.Status == gsGrace ? 'I' : 'O'));
        EXPECT_EQ(Keys->GetQuickStatus(), C.Status);
        EXPECT_TRUE(Key(static_cast<uint16_t>(C.Key)));
        // The prefix holds for one pitch and falls back by itself. It edits nothing on its own, so
        // prefix and pitch together make one undo step.
        EXPECT_EQ(Keys->GetQuickStatus(), qsNormal);
        EXPECT_EQ(Host->Text(),
                  QStringLiteral(".Voice\r") + QString::fromUtf8(C.Expected) + QStringLiteral("\r"));
        EXPECT_EQ(Host->UndoCount(), 1);
    }
}

TEST_F(EditCommandsTest, NoteEntryStampsTheTimeAndTheMidiNote) {
    OpenVoice(QStringLiteral("$"));
    Host->PutCaret(0, false);
    DebugInfo().Counters = {};
    EXPECT_TRUE(Commands->Operation_InsertSymbol_SingleNote(1, 0, 0, sd4th));
    EXPECT_EQ(DebugInfo().Counters[1], 60);
    EXPECT_TRUE(Commands->Operation_InsertSymbol_SingleNote(5, 1, 1, sd4th));
    // The digit 5 lies 7 semitones above 1, an octave adds 12 and a sharp 1: 60 + 7 + 12 + 1 = 80.
    EXPECT_EQ(DebugInfo().Counters[1], 80);
    // A rest is note 0.
    EXPECT_TRUE(Commands->Operation_InsertSymbol_SingleNote(0, 0, 0, sd4th));
    EXPECT_EQ(DebugInfo().Counters[1], 0);
}

TEST_F(EditCommandsTest, NoteEditKeysTransposeAndCycleTheAccidental) {
    OpenVoice(QStringLiteral("1 2 3 $"));
    Host->PutCaret(1, true);
    // With Ctrl the arrow moves the caret's note one scale step, here 2 to 3, and lets it sound.
    // The two keys after it also edit the note, one undo step each, which gives the 3 below.
    EXPECT_TRUE(Key(VK_UP, TShiftState{ssCtrl}));
    EXPECT_EQ(Host->Text(), QStringLiteral(".Voice\r1 3 3 $\r"));
    EXPECT_TRUE(Host->Calls.contains(QStringLiteral("PreviewNoteAtCaret")));
    EXPECT_TRUE(Key(VK_DOWN, TShiftState{ssCtrl, ssShift}));
    EXPECT_TRUE(Key('3', TShiftState{ssShift}));
    EXPECT_EQ(Host->UndoCount(), 3);
    // Up alone moves the caret and edits nothing.
    const QString Text = Host->Text();
    // The key's answer is left unjudged; what matters is that text and undo history stay as they
    // were.
    Key(VK_UP);
    EXPECT_EQ(Host->Text(), Text);
    EXPECT_EQ(Host->UndoCount(), 3);
}

TEST_F(EditCommandsTest, CalculationOnlyRunsChangeNothingAndForetellTheAnswer) {
    struct TCase {
        const char *Name;
        const char *Voice;
        int32_t SelFirst, SelLast; // a selection, or SelLast < 0: a caret right of SelFirst
        std::function<bool(TVek4EditCommands &, bool)> Command;
    };
    // The table mixes commands that act with ones that refuse, such as a note on a selection or a
    // barline handed to the note editor, because the calculation has to foretell a no as well as a
    // yes.
    const TCase Cases[] = {
        {"note at the caret", "1 2 $", 1, -1,
         [](TVek4EditCommands &C, bool b) { return C.Operation_InsertSymbol_SingleNote(3, 0, 0, sd8th, b); }},
        {"note refused on a selection", "1 2 $", 0, 1,
         [](TVek4EditCommands &C, bool b) { return C.Operation_InsertSymbol_SingleNote(3, 0, 0, sd8th, b); }},
        {"pitch of the selection", "1 2 $", 0, 1,
         [](TVek4EditCommands &C, bool b) {
             return C.Operation_ChangeNote_Pitch_Selection(Pitch(Digit6), b);
         }},
        {"octave", "1 2 $", 0, -1,
         [](TVek4EditCommands &C, bool b) { return C.Operation_ChangeNote_Octave(false, b); }},
        {"toggle accidental", "1 2 $", 0, -1,
         [](TVek4EditCommands &C, bool b) {
             return C.Operation_ChangeNote_ToggleAccidental_CaretOrSelection(b);
         }},
        {"set accidental", "1 2 $", 0, 1,
         [](TVek4EditCommands &C, bool b) {
             return C.Operation_ChangeNote_SetAccidental_CaretOrSelection(ssFlat, b);
         }},
        {"transpose", "1 2 $", 1, -1,
         [](TVek4EditCommands &C, bool b) {
             return C.Operation_Transpose_CaretOrSelection_WithoutDialog(-2, false, b);
         }},
        {"grace pitch", "1 2 $", 1, -1,
         [](TVek4EditCommands &C, bool b) {
             return C.Operation_ChangeNote_AddOrRemoveGracePitch(3, 0, 0, b);
         }},
        {"chord pitch", "1 2 $", 1, -1,
         [](TVek4EditCommands &C, bool b) {
             return C.Operation_ChangeNote_AddOrRemoveChordPitch(5, 0, 0, b);
         }},
        {"note from the note editor", "1 2 $", 0, -1,
         [](TVek4EditCommands &C, bool b) {
             return C.Operation_EditSymbol_Note(setAdd, -1, QStringLiteral("6_"), b);
         }},
        {"note editor refuses a non-note", "1 2 $", 0, -1,
         [](TVek4EditCommands &C, bool b) {
             return C.Operation_EditSymbol_Note(setAdd, -1, QStringLiteral("|"), b);
         }},
        {"Backspace", "1 2 $", 1, -1,
         [](TVek4EditCommands &C, bool b) { return C.Operation_Delete_StandardMode(true, b); }},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Name);
        OpenVoice(QString::fromUtf8(C.Voice));
        if (C.SelLast >= 0)
            Select(C.SelFirst, C.SelLast);
        else
            Host->PutCaret(C.SelFirst, true);
        // From 2 a reset would lead to 0 and an entered note to 3, so both would show.
        Edit_SetNotesEnteredCount(2);
        // The answer of the run is not tested here, since some cases refuse on purpose; the helper
        // compares the two runs.
        CheckOnlyCalcThenRun([&](bool b) { return C.Command(*Commands, b); });
    }
}

TEST_F(EditCommandsTest, NoteEditorChangesTheDoubleClickedOrHighlightedNote) {
    OpenVoice(QStringLiteral("1 2 3 $"));
    Host->PutCaret(2, true);
    // In standard mode the index passed in, 1, decides and not the caret, which stands at 2 and
    // stays there.
    EXPECT_TRUE(Commands->Operation_EditSymbol_Note(setChange, 1, QStringLiteral("5."), false));
    EXPECT_EQ(Host->Text(), QStringLiteral(".Voice\r1 5. 3 $\r"));
    EXPECT_EQ(Host->GetSelection().GetCaretEditPos(), 2);
    // The same index with setRemove is refused: a removal looks for a highlight, and standard mode
    // has none here.
    EXPECT_FALSE(
        Commands->Operation_EditSymbol_Note(setRemove, 1, QStringLiteral("5."), false)); // standard mode
    Host->EditMode = emExtend;
    Host->PutHighlight(TrecVek4Highlight{0, -1, -1});
    EXPECT_TRUE(Commands->Operation_EditSymbol_Note(setRemove, -1, QStringLiteral("1"), false));
    EXPECT_EQ(Kinds(), QStringLiteral("NNR"));
    // The highlighted note is gone, so the highlight is cleared; kept at 0 it would point at the
    // note that moved up.
    EXPECT_TRUE(Host->GetHighlight().IsEmpty());
    // After the removal the symbols are two notes and the return at 2. The note editor refuses to
    // change a symbol that is not a note.
    Host->PutHighlight(TrecVek4Highlight{2, -1, -1}); // the return
    EXPECT_FALSE(Commands->Operation_EditSymbol_Note(setChange, -1, QStringLiteral("1"), false));
}

TEST_F(EditCommandsTest, APlanThatLeavesTheTextAsItIsIsNotApplied) {
    OpenVoice(QStringLiteral("5 5 $"));
    Select(0, 1);
    TVek4ABCTextReplaceItems Items;
    TrecVek4Selection NewSelection;
    // The planner alone says yes to writing 5 over 5. It is the command that compares the texts
    // and turns an edit without effect into a refusal, so that no empty undo step arises.
    ASSERT_TRUE(CanChangeNote_Pitch_Selection(Host->Model(), Pitch(Digit5), Items, NewSelection));
    const QStringList Calls = Host->Calls;
    EXPECT_FALSE(Commands->Operation_ChangeNote_Pitch_Selection(Pitch(Digit5)));
    {
        // The calculation must say no as well; an answer taken from the planner alone would
        // promise an edit that then does not happen.
        TVek4EditorHostSilentScope Silent(*Host);
        EXPECT_FALSE(Commands->Operation_ChangeNote_Pitch_Selection(Pitch(Digit5), true));
    }
    EXPECT_EQ(Host->Calls, Calls);
    EXPECT_EQ(Host->UndoCount(), 0);
    // The one build is that of opening the voice.
    EXPECT_EQ(Host->RebuildCount, 1);
}

// ---- Barlines, returns and the automatic line break

TEST_F(EditCommandsTest, ANoteThatOverfillsItsLineCostsTwoUndoSteps) {
    // The longest row of notes that still fits its line.
    int32_t Fit = 0;
    // Looks for the first K for which K + 1 notes are too wide, so K notes are the most that fit.
    // Searching keeps the test independent of the exact widths in the layout.
    for (int32_t K = 8; K < 200 && !Fit; ++K) {
        TBuiltScore B(QStringLiteral(".Voice\r") + QStringLiteral("1 ").repeated(K + 1) +
                      QStringLiteral("$\r"));
        if (B.Model->Line_IsOverWidth(0)) Fit = K;
    }
    ASSERT_GT(Fit, 0);
    OpenVoice(QStringLiteral("1 ").repeated(Fit) + QStringLiteral("$"));
    ASSERT_FALSE(Host->Model().Line_IsOverWidth(0));
    // Right of the last note, whose index is Fit - 1 because the notes start at 0. The next note
    // is the one that makes the line too wide.
    Host->PutCaret(Fit - 1, true);
    const QString Before = Host->Text();
    EXPECT_TRUE(Commands->Operation_InsertSymbol_SingleNote(2, 0, 0, sd4th));
    // One step for the note and one for the line break that follows it, so a user can undo the
    // break and keep the note.
    ASSERT_EQ(Host->UndoCount(), 2);
    // Fit notes and the new one take 0 to Fit, the new return stands at Fit + 1 and the old one
    // after it.
    EXPECT_EQ(Host->Model().Basic_GetCount(), Fit + 3); // the note, the new return and the old one
    EXPECT_TRUE(Host->Model().Basic_IsReturn(Fit + 1));
    // The first undo brings back the text with the note but without the break.
    const QString WithNoteOnly = Host->TextAfterUndo();
    EXPECT_NE(WithNoteOnly, Before);
    // The Fit + 1 notes and the old return, without the inserted one.
    EXPECT_EQ(TBuiltScore(WithNoteOnly).Model->Basic_GetCount(), Fit + 2);
    EXPECT_EQ(Host->UndoSteps[0].Text, WithNoteOnly);
    EXPECT_EQ(Host->Calls.filter(QStringLiteral("Redraw(1)")).size(), 2);
}

TEST_F(EditCommandsTest, BarlineKeyInsertsAndResetsTheCounterEvenWhenRefused) {
    OpenVoice(QStringLiteral("1 2 3 $"));
    Host->PutCaret(1, true);
    Edit_SetNotesEnteredCount(3);
    EXPECT_TRUE(
        CheckOnlyCalcThenRun([&](bool b) { return Commands->Operation_InsertSymbol_Barline(blsDouble, b); }));
    // The barline went in right of the second note, at index 2, and the caret moved behind it.
    // Undo position and kinds would show a second barline if the calculation run had inserted one.
    EXPECT_EQ(Kinds(), QStringLiteral("NNBNR"));
    EXPECT_EQ(Host->GetSelection().GetCaretEditPos(), 2);
    EXPECT_EQ(Edit_GetNotesEnteredCount(), 0);
    EXPECT_TRUE(Host->Calls.contains(QStringLiteral("Redraw(1)")));
    // With a selection the planner refuses, and the counter is reset all the same.
    Select(0, 1);
    Edit_SetNotesEnteredCount(3);
    // The counter is reset before the planner answers, so a refused barline still ends the run of
    // typed notes. The undo count stays at the 1 of the first barline.
    EXPECT_FALSE(Commands->Operation_InsertSymbol_Barline(blsNormal));
    EXPECT_EQ(Edit_GetNotesEnteredCount(), 0);
    EXPECT_EQ(Host->UndoCount(), 1);
    // A failed mode test leaves it.
    Host->PutCaret(0, true);
    // The mode test comes before the reset, so in layout mode the 3 survives.
    Host->EditMode = emLayout;
    Edit_SetNotesEnteredCount(3);
    EXPECT_FALSE(Commands->Operation_InsertSymbol_Barline(blsNormal));
    EXPECT_EQ(Edit_GetNotesEnteredCount(), 3);
}

TEST_F(EditCommandsTest, EnterRightOfANoteInMidLineAsksFirst) {
    struct TCase {
        const char *Name;
        // A value of -1 stands for the place left of the first symbol. The expected index of the
        // new return, one more than this value, then comes out as 0 without a special case.
        int32_t CaretRightOf;
        std::deque<bool> Answers;
        bool bHint;
        bool bInserted;
    };
    // The symbols are a note, the barline, two notes and the line's return at 4. The question
    // comes only right of a note with more notes to follow on the line; right of symbol 3 the next
    // symbol is already the return. Cases without a question script no answers.
    const TCase Cases[] = {
        {"mid-line, Cancel", 0, {false}, true, false}, {"mid-line, OK", 0, {true}, true, true},
        {"right of a barline", 1, {}, false, true},    {"left of the line's Return", 3, {}, false, true},
        {"line start", -1, {}, false, true},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Name);
        OpenVoice(QStringLiteral("1 | 2 3 $"));
        if (C.CaretRightOf < 0)
            Host->PutCaret(0, false);
        else
            Host->PutCaret(C.CaretRightOf, true);
        Host->Answers = C.Answers;
        EXPECT_EQ(Commands->Operation_InsertSymbol_Return(), C.bInserted);
        EXPECT_EQ(Host->Prompts().size(), C.bHint ? 1 : 0);
        if (C.bHint) {
            EXPECT_TRUE(Host->Prompts()[0].startsWith(QStringLiteral("?Hint 15")));
        }
        EXPECT_EQ(Host->UndoCount(), C.bInserted ? 1 : 0);
        if (C.bInserted) {
            // Five symbols before and one more now, with the new return directly right of the
            // caret's old place.
            EXPECT_EQ(Host->Model().Basic_GetCount(), 6);
            EXPECT_TRUE(Host->Model().Basic_IsReturn(C.CaretRightOf + 1));
        }
    }
}

TEST_F(EditCommandsTest, EnterInLayoutModeAndCalculationOnly) {
    OpenVoice(QStringLiteral("1 2 $"));
    Host->PutCaret(0, true);
    Host->EditMode = emLayout;
    // Silent: the hint is not shown and gives its default, so the calculation says yes.
    EXPECT_TRUE(CheckOnlyCalcThenRun([&](bool b) {
        // The answer is scripted for the real run alone. The silent run shows no hint and takes
        // the default, so an answer given earlier would not be the one that decided it.
        if (!b) Host->Answers = {true};
        return Commands->Operation_InsertSymbol_Return(b);
    }));
    // Layout mode accepts a return as standard mode does, here between the two notes; extend mode
    // refuses it.
    EXPECT_EQ(Kinds(), QStringLiteral("NRNR"));
    Host->EditMode = emExtend;
    EXPECT_FALSE(Commands->Operation_InsertSymbol_Return());
}

} // namespace

TEST_F(EditCommandsTest, NoteEditorInsertsWhatItReturnsAtTheCaret) {
    OpenVoice(QStringLiteral("1 2 $"));
    Host->PutCaret(1, true);
    // No text has been scripted yet, which the host treats as a cancelled editor. The dialog is
    // logged all the same, so the refusal came from the user and not from a check before it.
    EXPECT_FALSE(Commands->Operation_InsertNote_WithDialog()); // cancelled
    EXPECT_EQ(Host->Text(), QStringLiteral(".Voice\r1 2 $\r"));
    EXPECT_TRUE(Host->Calls.contains(QStringLiteral("?Dialog: note 1")));
    Host->NoteDialogText = QStringLiteral("5.");
    EXPECT_TRUE(Commands->Operation_InsertNote_WithDialog());
    // The new note stands between the second note and the return.
    EXPECT_EQ(Host->Text(), QStringLiteral(".Voice\r1 2 5.$\r"));
    // Parsed back, the text without a space between "5." and "$" still gives a note and a return.
    // The cancelled call left no undo step, so the count below is 1.
    ASSERT_EQ(Host->Model().Basic_GetCount(), 4);
    EXPECT_TRUE(Host->Model().Basic_IsNote(2));
    EXPECT_TRUE(Host->Model().Basic_IsReturn(3));
    EXPECT_EQ(Host->UndoCount(), 1);
}

// ---- Page mode

// Tab in page mode steps the highlight through the page symbols of one page and back to the first,
// changing neither the text nor the undo history (tests/fixtures/engine/page_symbols_two_pages.vekabc:
// page 1 holds page symbols 0 and 3, page 2 holds 1, 2 and 5).
TEST_F(EditCommandsTest, TabInPageModeCyclesThePageBufferSymbolsOfOnePage) {
    OpenFixture("page_symbols_two_pages.vekabc");
    ASSERT_EQ(Host->Model().GetPagesCount(), 2);
    Host->EditMode = emPage;
    const QString Text = Host->Text();
    // Presses Tab and notes the highlighted page symbol after each press, so a whole tour can be
    // compared as one list.
    const auto Tabs = [this](int ACount) {
        std::vector<int32_t> Steps;
        for (int i = 0; i < ACount; ++i) {
            EXPECT_TRUE(Key(VK_TAB));
            Steps.push_back(Host->GetHighlight().PageSymbolIndex);
        }
        return Steps;
    };
    const auto HighlightPage = [this](int32_t AIndex) {
        TrecVek4Highlight H;
        H.InitializeToPage(AIndex);
        Host->PutHighlight(H);
    };

    // Nothing highlighted: the first symbol of the page that page mode shows, then on in buffer order.
    Host->Model().InternalStatus.CurrPageIndexForPageMode = 1;
    // The page index counts from zero, so 1 is the second page with the symbols 1, 2 and 5. The
    // fourth press wraps round to 1.
    EXPECT_EQ(Tabs(4), (std::vector<int32_t>{1, 2, 5, 1}));
    EXPECT_EQ(Host->Calls.filter(QStringLiteral("Redraw_Fast(0)")).size(), 4);
    EXPECT_EQ(Host->Text(), Text);
    EXPECT_EQ(Host->UndoCount(), 0);
    // Only the fast redraw runs for a Tab: the one build is that of opening the fixture.
    EXPECT_EQ(Host->RebuildCount, 1);

    // A highlighted symbol keeps to its own page, whichever page is shown.
    HighlightPage(3);
    // Symbol 3 is the last on the first page, so Tab wraps to 0 and then returns to 3, although
    // the second page is the one shown.
    EXPECT_EQ(Tabs(2), (std::vector<int32_t>{0, 3}));

    // While the shown page is unknown the caret's page counts.
    Host->PutHighlight(TrecVek4Highlight{});
    Host->Model().InternalStatus.CurrPageIndexForPageMode = -1;
    Host->PutCaretAtEnd();
    EXPECT_EQ(Tabs(1), (std::vector<int32_t>{1}));
    EXPECT_TRUE(
        CheckOnlyCalcThenRun([this](bool b) { return Commands->Operation_ToggleHighlight_PageMode(b); }));
    // The real run stepped from 1 to 2. Had the calculation run moved the highlight as well, it
    // would stand at 5.
    EXPECT_EQ(Host->GetHighlight().PageSymbolIndex, 2);

    // Refusals leave the highlight as it is: a symbol on a page the score does not have, a basic symbol,
    // another mode. Shift+Tab is no key of page mode.
    HighlightPage(4);
    EXPECT_FALSE(Commands->Operation_ToggleHighlight_PageMode());
    EXPECT_EQ(Host->GetHighlight().PageSymbolIndex, 4);
    TrecVek4Highlight Basic;
    Basic.InitializeToBasic(0);
    Host->PutHighlight(Basic);
    EXPECT_FALSE(Commands->Operation_ToggleHighlight_PageMode());
    EXPECT_EQ(Host->GetHighlight(), Basic);
    Host->PutHighlight(TrecVek4Highlight{});
    Host->EditMode = emExtend;
    EXPECT_FALSE(Commands->Operation_ToggleHighlight_PageMode());
    Host->EditMode = emPage;
    EXPECT_FALSE(Key(VK_TAB, TShiftState{ssShift}));
    EXPECT_TRUE(Host->GetHighlight().IsEmpty());
}

// ---- Durations, underlines, beat groups, grace notes, chords, arcs and tuplets

namespace {
// The whole document as the host holds it: the section head, the voice and the closing line end.
// The commands are compared against this full text, so an edit outside the voice would show as
// well.
QString VoiceDoc(const char *AVoice) {
    return QStringLiteral(".Voice\r") + QString::fromUtf8(AVoice) + QStringLiteral("\r");
}
} // namespace

TEST_F(EditCommandsTest, DurationKeysStepSetAndResetTheCounter) {
    OpenVoice(QStringLiteral("1 2"));
    Host->PutCaretAtEnd();
    Edit_SetNotesEnteredCount(2);
    // Ctrl+Right one step longer, Ctrl+Left one shorter (the common steps take single dots), each one
    // undo step.
    EXPECT_TRUE(Key(VK_RIGHT, TShiftState{ssCtrl}));
    EXPECT_EQ(Host->Text(), VoiceDoc("1 2."));
    EXPECT_EQ(Edit_GetNotesEnteredCount(), 0);
    EXPECT_TRUE(Key(VK_LEFT, TShiftState{ssCtrl}));
    EXPECT_TRUE(Key(VK_LEFT, TShiftState{ssCtrl}));
    EXPECT_EQ(Host->Text(), VoiceDoc("1 2_."));
    EXPECT_EQ(Host->UndoCount(), 3);
    // Alt+2 two underlines; Period a dot; Minus a dash.
    EXPECT_TRUE(Key('2', TShiftState{ssAlt}));
    EXPECT_EQ(Host->Text(), VoiceDoc("1 2__"));
    EXPECT_TRUE(CheckOnlyCalcThenRun(
        [&](bool b) { return Commands->Operation_ChangeNote_ToggleRightDot_CaretOrSelection(b); }));
    EXPECT_EQ(Host->Text(), VoiceDoc("1 2__."));
    // A selection: every note takes the first one's dotted duration.
    OpenVoice(QStringLiteral("1 2_ | 3"));
    // The first note is a quarter, so its dotted form goes to all three notes, the eighth
    // included, and the barline in the middle is passed over.
    Select(0, 3);
    EXPECT_TRUE(Commands->Operation_ChangeNote_ToggleRightDot_CaretOrSelection());
    EXPECT_EQ(Host->Text(), VoiceDoc("1. 2. | 3."));
    // The caret right of a barline: nothing, the counter still reset by the caret form once allowed.
    OpenVoice(QStringLiteral("1 |"));
    Host->PutCaretAtEnd();
    Edit_SetNotesEnteredCount(3);
    EXPECT_FALSE(Commands->Operation_ChangeNote_ToggleRightDot_CaretOrSelection());
    EXPECT_FALSE(Commands->Operation_ChangeNote_SetDuration_Caret(sd8th));
    EXPECT_EQ(Edit_GetNotesEnteredCount(), 0);
    EXPECT_EQ(Host->UndoCount(), 0);
}

TEST_F(EditCommandsTest, UnderlineToggleAtTheCaretAndOnASelection) {
    OpenVoice(QStringLiteral("1 2___"));
    Host->PutCaretAtEnd();
    Edit_SetNotesEnteredCount(2);
    // Three underlines go back to a quarter, and the counter is reset. A calculation run that
    // wrote something would have left the real run a quarter to start from, giving "2_".
    EXPECT_TRUE(CheckOnlyCalcThenRun(
        [&](bool b) { return Commands->Operation_ToggleUnderline_CaretOrSelection(b); }));
    EXPECT_EQ(Host->Text(), VoiceDoc("1 2"));
    EXPECT_EQ(Edit_GetNotesEnteredCount(), 0);
    Select(0, 1);
    EXPECT_TRUE(Commands->Operation_ToggleUnderline_CaretOrSelection());
    EXPECT_EQ(Host->Text(), VoiceDoc("1_ 2_"));
    // The notes stay selected after the change, so pressing the key again steps the same notes on.
    EXPECT_FALSE(Host->GetSelection().IsEmpty());
}

// The beat-group key with menus opens the duration menu after one typed note and changes nothing; without
// menus it regroups the beat; either way the counter starts again.
TEST_F(EditCommandsTest, BeatGroupKeyMenusOrToggles) {
    OpenVoice(QStringLiteral("1 2 3 4"));
    Host->PutCaret(1, true);
    // One typed note and the option on lead to the menu. The command answers true because it did
    // something for the key, though the score is unchanged.
    Edit_SetNotesEnteredCount(1);
    ApplicationOptions().General.bPopupMenuForDVGroupShortCutKey = true;
    EXPECT_TRUE(Commands->Operation_ToggleDVGroup_CaretOrSelction());
    EXPECT_EQ(Host->Prompts(), QStringList{QStringLiteral("?Menu: duration")});
    EXPECT_EQ(Host->UndoCount(), 0);
    EXPECT_EQ(Edit_GetNotesEnteredCount(), 0);
    ApplicationOptions().General.bPopupMenuForDVGroupShortCutKey = false;
    // The counter is set again because the menu call reset it. With the caret right of the second
    // note, the two quarters become two eighths.
    Edit_SetNotesEnteredCount(2);
    EXPECT_TRUE(
        CheckOnlyCalcThenRun([&](bool b) { return Commands->Operation_ToggleDVGroup_CaretOrSelction(b); }));
    EXPECT_EQ(Host->Text(), VoiceDoc("1_ 2_ 3 4"));
    EXPECT_EQ(Edit_GetNotesEnteredCount(), 0);
}

TEST_F(EditCommandsTest, PitchPickerForGraceNotesAndChords) {
    TVek4Pitches Pitches;
    for (TVek4Digit D : {Digit5, Digit3})
        Pitches.push_back(Pitch(D));
    OpenVoice(QStringLiteral("1 | 2"));
    // Right of a barline: the message, no picker.
    Host->PutCaret(1, true);
    EXPECT_FALSE(Commands->Operation_SetPitchesOfChord_Caret_WithDialog());
    ASSERT_EQ(Host->Prompts().size(), 1);
    EXPECT_TRUE(Host->Prompts()[0].contains(QStringLiteral("添加和弦时先把光标定位到主音的右侧，再按F3.")));
    // The right-grace form refuses at the same barline without a word: the count stays at the one
    // message of the chord form.
    EXPECT_FALSE(Commands->Operation_SetPitchesOfRightGrace_Caret_WithDialog());
    EXPECT_EQ(Host->Prompts().size(), 1);
    // Cancelled: nothing; confirmed: the chord with the main pitch first.
    Host->PutCaretAtEnd();
    EXPECT_FALSE(Commands->Operation_SetPitchesOfChord_Caret_WithDialog());
    Host->PitchesDialogAnswer = Pitches;
    // The picker now answers 5, 2, 3, with the pitch of the caret's note in the middle. The chord
    // is written [253]: the main pitch moves to the front and the others keep the picker's order.
    Pitches.insert(Pitches.begin() + 1, Pitch(Digit2));
    Host->PitchesDialogAnswer = Pitches;
    EXPECT_TRUE(Commands->Operation_SetPitchesOfChord_Caret_WithDialog());
    EXPECT_EQ(Host->Text(), VoiceDoc("1 | [253]"));
    Host->PitchesDialogAnswer = TVek4Pitches{Pitch(Digit6), Pitch(Digit7)};
    Host->PutCaret(0, true);
    // Grace notes have no main pitch to put first, so 6 and 7 go in as the picker gave them,
    // before the note. The cancelled call left no step, so two are counted.
    EXPECT_TRUE(Commands->Operation_SetPitchesOfLeftGrace_Caret_WithDialog());
    EXPECT_EQ(Host->Text(), VoiceDoc("{67}1 | [253]"));
    EXPECT_EQ(Host->UndoCount(), 2);
    // Calculation only: no picker.
    const int32_t Prompts = Host->Prompts().size();
    {
        TVek4EditorHostSilentScope Silent(*Host);
        // Asked only whether it could act, the command says yes from the caret's note alone and
        // does not open the picker to find out.
        EXPECT_TRUE(Commands->Operation_SetPitchesOfLeftGrace_Caret_WithDialog(true));
    }
    EXPECT_EQ(Host->Prompts().size(), Prompts);
}

TEST_F(EditCommandsTest, SelectionsBecomeGraceNotesOrAChord) {
    OpenVoice(QStringLiteral("1 3_ 5_ 6"));
    Select(1, 2);
    EXPECT_TRUE(
        CheckOnlyCalcThenRun([&](bool b) { return Commands->Operation_ConvertSelectionToLeftGrace(b); }));
    // The notes are deleted but not the spaces around them, so two stand before the grace token.
    // The same holds for the space after the chord below.
    EXPECT_EQ(Host->Text(), VoiceDoc("1  {35}6"));
    EXPECT_EQ(Host->UndoCount(), 1);
    OpenVoice(QStringLiteral("1 3 5"));
    Select(0, 2);
    EXPECT_TRUE(CheckOnlyCalcThenRun([&](bool b) { return Commands->Operation_ConvertSelectionToChord(b); }));
    EXPECT_EQ(Host->Text(), VoiceDoc("[135] "));
    // No selection: the message of the left-grace form.
    Host->PutCaretAtEnd();
    EXPECT_FALSE(Commands->Operation_ConvertSelectionToLeftGrace());
    // Exactly one message, and none from the conversions before it, which had their selections.
    EXPECT_EQ(Host->Prompts().size(), 1);
}

// F4 adds an arc from the caret's note and then extends it note by note; two arcs starting there stop it.
TEST_F(EditCommandsTest, ArcKeyAddsThenExtends) {
    OpenVoice(QStringLiteral("1 2 3 4"));
    Host->PutCaret(0, true);
    Edit_SetNotesEnteredCount(2);
    // VK_F1 + 3 is F4, since the function keys have consecutive codes. The first press makes the
    // shortest arc, from the caret's note to the next one.
    EXPECT_TRUE(Key(uint16_t(VK_F1 + 3)));
    EXPECT_EQ(Host->Text(), VoiceDoc("(1 2) 3 4"));
    // The second call finds the arc that starts at the caret's note and moves its end on by one. A
    // calculation run that changed the text would have carried it to the fourth note.
    EXPECT_TRUE(
        CheckOnlyCalcThenRun([&](bool b) { return Commands->Operation_AddOrRemoveArc_Forward(false, b); }));
    EXPECT_EQ(Host->Text(), VoiceDoc("(1 2 3) 4"));
    EXPECT_EQ(Host->UndoCount(), 2);
    OpenVoice(QStringLiteral("((1 2) 3) 4"));
    Host->PutCaret(0, true);
    // Two arcs start at the first note already, so the command neither adds a third nor picks one
    // of them to extend.
    EXPECT_FALSE(Commands->Operation_AddOrRemoveArc_Forward(false));
    // A selection: the arc on it taken away, the counter reset.
    OpenVoice(QStringLiteral("(1 2) 3"));
    Select(0, 1);
    Edit_SetNotesEnteredCount(2);
    // On a selection that matches an arc the command works as a toggle and removes it, leaving the
    // notes alone.
    EXPECT_TRUE(
        CheckOnlyCalcThenRun([&](bool b) { return Commands->Operation_AddOrRemoveArc_Backward(false, b); }));
    EXPECT_EQ(Host->Text(), VoiceDoc("1 2 3"));
    EXPECT_EQ(Edit_GetNotesEnteredCount(), 0);
    // Deleting all arcs keeps the tuplets.
    OpenVoice(QStringLiteral("(1 2) {(3}3_ 4_ 5_)"));
    // A tuplet bracket is an arc with a number, so the command has to tell the two apart: the
    // plain arc goes and the bracket {(3} stays.
    EXPECT_TRUE(CheckOnlyCalcThenRun([&](bool b) { return Commands->Operation_DeleteArc_All(b); }));
    EXPECT_EQ(Host->Text(), VoiceDoc("1 2 {(3}3_ 4_ 5_)"));
}

// Shift+F4 at the caret: the quarters typed since the last reset become a tuplet.
TEST_F(EditCommandsTest, TupletKeyAtTheCaret) {
    OpenVoice(QStringLiteral("1 2 3 4 5 6"));
    Host->PutCaretAtEnd();
    Edit_SetNotesEnteredCount(1);
    // The key's own answer is left open here. What must not happen is that it reports success and
    // has edited the score as well; one typed note is no tuplet.
    EXPECT_FALSE(Key(uint16_t(VK_F1 + 3), TShiftState{ssShift}) && Host->UndoCount() > 0);
    EXPECT_EQ(Host->UndoCount(), 0);
    Edit_SetNotesEnteredCount(3);
    EXPECT_TRUE(CheckOnlyCalcThenRun([&](bool b) { return Commands->Operation_AddOrRemoveTupletArc(b); }));
    // The counter of 3 reaches back from the caret to 4, 5 and 6. They become eighths under the
    // bracket, and the reset keeps the next press from taking the same notes again.
    EXPECT_EQ(Host->Text(), VoiceDoc("1 2 3 {(3}4_ 5_ 6_)"));
    EXPECT_EQ(Edit_GetNotesEnteredCount(), 0);
}

// The tuplet dialog on a selection: an arc on the same notes is offered for removal first (Yes: removed,
// one undo step, the message, no dialog); confirmed, the notes take the chosen underlines and the bracket.
TEST_F(EditCommandsTest, TupletDialogOnASelection) {
    OpenVoice(QStringLiteral("(1 2 3) 4"));
    Select(0, 2);
    // The question is answered with yes. The command then returns true after removing the arc,
    // without making a tuplet; the user has to call it again.
    Host->Answers = {true};
    EXPECT_TRUE(Commands->Operation_AddTupletArc_Selection_WithDialog());
    EXPECT_EQ(Host->Text(), VoiceDoc("1 2 3 4"));
    EXPECT_EQ(Host->UndoCount(), 1);
    EXPECT_EQ(
        Host->Prompts(),
        (QStringList{QStringLiteral("?询问: 只有删除选区两端的弧线才能继续操作. 是否删除？"),
                     QStringLiteral("?Message: 选区两端的弧线已经删除. 请再次操作(快捷键是Shift+F4).")}));
    // No: nothing.
    OpenVoice(QStringLiteral("(1 2 3) 4"));
    Select(0, 2);
    // No answer is scripted this time, which the host takes as No. The arc stays and the dialog
    // does not open.
    EXPECT_FALSE(Commands->Operation_AddTupletArc_Selection_WithDialog());
    EXPECT_EQ(Host->UndoCount(), 0);
    // The dialog: its record from the selection; cancelled, nothing; confirmed, one step.
    OpenVoice(QStringLiteral("1 2 3 4"));
    Select(0, 2);
    // There is no arc on the selection now, so the dialog opens at once. Without a scripted answer
    // it counts as cancelled.
    EXPECT_FALSE(Commands->Operation_AddTupletArc_Selection_WithDialog());
    EXPECT_EQ(Host->Prompts(), QStringList{QStringLiteral("?Dialog: tuplet 1 2 3 3 0")});
    TrecVek4FormInfo_AddTupletArc Answer;
    // Three notes and one underline: the quarters 1, 2 and 3 become eighths, and the bracket
    // carries the number. Underlines and bracket go in as one undo step.
    Answer.TupletNumber = 3;
    Answer.UnderlineCount = 1;
    Host->TupletDialogAnswer = Answer;
    EXPECT_TRUE(Commands->Operation_AddTupletArc_Selection_WithDialog());
    EXPECT_EQ(Host->Text(), VoiceDoc("{(3}1_ 2_ 3_) 4"));
    EXPECT_EQ(Host->UndoCount(), 1);
    // A dialog answering 0 notes, or 999: refused, the text unchanged, no undo step.
    for (const int32_t Bad : {0, 999}) {
        OpenVoice(QStringLiteral("1 2 3 4"));
        Select(0, 2);
        // UnderlineCount is still 1 here, so the unchanged text also shows that the underlines are
        // not written when the number is refused.
        Answer.TupletNumber = Bad;
        Host->TupletDialogAnswer = Answer;
        EXPECT_FALSE(Commands->Operation_AddTupletArc_Selection_WithDialog());
        EXPECT_EQ(Host->Text(), VoiceDoc("1 2 3 4"));
        EXPECT_EQ(Host->UndoCount(), 0);
    }
    // A selection holding a barline or a Return: the message, nothing else.
    for (const char *V : {"1 | 2 3", "1 $ 2 3"}) {
        OpenVoice(QString::fromUtf8(V));
        Select(0, 2);
        EXPECT_FALSE(Commands->Operation_AddTupletArc_Selection_WithDialog());
        ASSERT_EQ(Host->Prompts().size(), 1) << V;
        EXPECT_TRUE(Host->Prompts()[0].startsWith(QStringLiteral("?Message: 无法在选区两端添加多连音弧线.")));
        EXPECT_EQ(Host->UndoCount(), 0);
    }
}

// Every command of this family, asked only whether it could act inside the silent scope, changes nothing.
TEST_F(EditCommandsTest, CalculationOnlyForDurationAndArcCommands) {
    const char *Ids[] = {"Operation_ChangeNote_ToggleDuration_Caret",
                         "Operation_ChangeNote_ToggleRightDot_CaretOrSelection",
                         "Operation_ChangeNote_ToggleRightline_CaretOrSelection",
                         "Operation_SetUnderline_CaretOrSelection",
                         "Operation_ToggleUnderline_CaretOrSelection",
                         "Operation_ToggleUnderlineConnect_Caret",
                         "Operation_ToggleDVGroup_CaretOrSelction",
                         "Operation_SetPitchesOfLeftGrace_Caret_WithDialog",
                         "Operation_SetPitchesOfRightGrace_Caret_WithDialog",
                         "Operation_SetPitchesOfChord_Caret_WithDialog",
                         "Operation_ConvertSelectionToLeftGrace",
                         "Operation_ConvertSelectionToRightGrace",
                         "Operation_ConvertSelectionToChord",
                         "Operation_AddOrRemoveArc_Forward",
                         "Operation_AddOrRemoveArc_Backward",
                         "Operation_AddOrRemoveTupletArc",
                         "Operation_AddTupletArc_Selection_WithDialog",
                         "Operation_DeleteArc_Caret",
                         "Operation_DeleteArc_All"};
    for (bool bSelection : {false, true}) {
        // The voice holds a plain arc, a barline and a tuplet, so commands that add, extend or
        // delete arcs all have something to work on in at least one of the two passes.
        OpenVoice(QStringLiteral("(1_ 2_) 3 4 | {(3}5_ 6_ 7_) 1"));
        if (bSelection)
            Select(0, 2);
        else
            Host->PutCaret(2, true);
        Edit_SetNotesEnteredCount(2);
        const QString Text = Host->Text();
        for (const char *Id : Ids) {
            SCOPED_TRACE(Id);
            // The answer is not judged, as some commands cannot act in one of the passes. All of
            // them get the same argument 1, whether or not they use it.
            Table->CanRun(QString::fromLatin1(Id), CommandArgs_I(1));
            EXPECT_EQ(Host->Text(), Text);
            EXPECT_EQ(Host->UndoCount(), 0);
            // The log must be empty altogether, which also rules out redraws and boxes and not
            // just edits.
            EXPECT_TRUE(Host->Calls.isEmpty());
            EXPECT_EQ(Edit_GetNotesEnteredCount(), 2);
        }
    }
}

// A highlighted arc takes a tuplet number (one a tuplet can have) and keeps its highlight; the arc editor
// that cannot act says why.
TEST_F(EditCommandsTest, HighlightedArcTakesATupletNumber) {
    OpenVoice(QStringLiteral("(1_ 2_ 3_) 4"));
    Host->EditMode = emExtend;
    int32_t Arc = -1;
    // Arcs share the attachment buffer with other kinds, so the index has to be searched for. The
    // voice holds one arc, so it makes no difference that the loop keeps the last match.
    for (int32_t a = 0; a < Host->Model().Attach_GetCount(); ++a)
        if (Host->Model().Attach_IsArc(a)) Arc = a;
    ASSERT_GE(Arc, 0);
    TrecVek4Highlight H;
    H.InitializeToAttach(Arc);
    Host->PutHighlight(H);
    // A number that no tuplet can have is refused before anything is written, and the plain arc
    // stays as it was for the next call.
    EXPECT_FALSE(Commands->Operation_SetArcTuplet_Highlight(999));
    EXPECT_EQ(Host->UndoCount(), 0);
    EXPECT_TRUE(
        CheckOnlyCalcThenRun([&](bool b) { return Commands->Operation_SetArcTuplet_Highlight(3, b); }));
    // Only the arc gets its number; the notes were eighths before and stay so. The highlight
    // outlives the edit, so the user can go on with the same arc.
    EXPECT_EQ(Host->Text(), VoiceDoc("{(3}1_ 2_ 3_) 4"));
    EXPECT_TRUE(Host->GetHighlight().IsAttach());
    TrecVek4ArcABCInfo Info;
    Info.TupletNumber = 40;
    // The index -1 names no double-clicked symbol, so in extend mode the arc to change is the
    // highlighted one. The refusal is told in a message, unlike that of the number command above.
    EXPECT_FALSE(Commands->Operation_EditArc(setChange, -1, Info));
    EXPECT_EQ(Host->Prompts().back(),
              QStringLiteral("?Message: 无法编辑折行的弧线(折行的弧线不允许有连音)!"));
}
