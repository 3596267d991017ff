// The edit commands driven through a scripted host: what each key and command does to the score text,
// the caret, the undo history and the notes-entered counter, and which boxes appear.

#include "../engine/EngineQueryTest.h"
#include "ScriptedHost.h"

#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.Commands.h"
#include "Vek4.Edit.Globals.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class EditCommandsTest : public EngineQueryTest {
protected:
    void SetUp() override {
        EngineQueryTest::SetUp();
        Edit_SetNotesEnteredCount(0);
    }
    void TearDown() override { Edit_SetNotesEnteredCount(0); }

    void Open(const QString &AText) {
        Host = std::make_unique<TScriptedEditorHost>(AText);
        Commands = std::make_unique<TVek4EditCommands>(*Host);
    }
    void OpenVoice(const QString &AVoice) { Open(QStringLiteral(".Voice\r") + AVoice + QStringLiteral("\r")); }
    void OpenFixture(const char *AName) {
        const QString T = EngineFixtureText(AName);
        ASSERT_FALSE(T.isEmpty()) << AName;
        Open(T);
    }
    void Select(int32_t First, int32_t Last) {
        TrecVek4Selection S;
        S.Initialize(TrecVek4CaretPos_Index::Create(First, false), TrecVek4CaretPos_Index::Create(Last, true));
        Host->PutSelection(S);
    }

    std::unique_ptr<TScriptedEditorHost> Host;
    std::unique_ptr<TVek4EditCommands> Commands;
};

TEST_F(EditCommandsTest, ScriptedHostKeepsTheEditingStateAcrossARebuild) {
    OpenVoice(QStringLiteral("1 2 3"));
    Host->PutCaret(1, true);
    TrecVek4ABCTextReplaceItem Item;
    Item.InitializeForInsert(Host->Text().indexOf(QLatin1Char('3')), QStringLiteral("4 "));
    Host->ReplaceText(Item);
    Host->Redraw(true);
    EXPECT_EQ(Host->Text(), QStringLiteral(".Voice\r1 2 4 3\r"));
    EXPECT_EQ(Host->Model().Basic_GetCount(), 4);
    EXPECT_EQ(Host->GetSelection().GetCaretEditPos(), 1);
    {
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
    bool bSelection;     // symbols 0..1 selected, else a caret right of symbol 0
    int32_t Highlight;   // basic index highlighted, -1 none
    std::function<bool(TVek4EditCommands &)> Check;
    bool bExpected;
    const char *MessageStart; // the start of the message shown; nullptr: no box at all
};

TEST_F(EditCommandsTest, SharedChecksAnswerAndSpeakOnlyWhereTheyShould) {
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
        {"extend mode fails NoSelection", emExtend, false, -1, NoSel, false, "此操作的操作对象是(标准模式下)"},
        {"selection passes HasSelection", emStandard, true, -1, HasSel, true, nullptr},
        {"caret fails HasSelection", emStandard, false, -1, HasSel, false, "此操作是针对选区进行的"},
        {"caret passes CaretOrHighlightBasic", emStandard, false, -1, CaretOrHl, true, nullptr},
        {"selection fails CaretOrHighlightBasic", emStandard, true, -1, CaretOrHl, false, "此操作的操作对象是光标左侧的音符"},
        {"extend highlight passes CaretOrHighlightBasic", emExtend, false, 2, CaretOrHl, true, nullptr},
        {"extend without highlight fails CaretOrHighlightBasic", emExtend, false, -1, CaretOrHl, false, "请首先选中要操作的对象"},
        {"page mode: CaretOrHighlightBasic silent", emPage, false, -1, CaretOrHl, false, nullptr},
        {"layout mode: CaretOrHighlightBasic silent", emLayout, false, -1, CaretOrHl, false, nullptr},
        {"highlighted note passes IsNote", emExtend, false, 0, IsNote, true, nullptr},
        {"highlighted barline fails IsNote", emExtend, false, 1, IsNote, false, "此操作要求必须先点击高亮要操作的音符."},
        {"standard mode: IsNote silent", emStandard, false, 0, IsNote, false, nullptr},
        {"plain note fails IsChord", emExtend, false, 0, IsChord, false, "此操作要求必须先点击高亮要操作的音符，并且"},
        {"note fails IsLyric", emExtend, false, 0, IsLyric, false, "此操作要求必须先点击高亮要操作的歌词."},
        {"page mode: IsLyric silent", emPage, false, 0, IsLyric, false, nullptr},
        {"extend: IsBasic passes", emExtend, false, 1, IsBasic, true, nullptr},
        {"layout: IsBasic speaks", emLayout, false, -1, IsBasic, false, "请首先选中要操作的对象"},
        {"extend: StandardMode speaks", emExtend, false, -1, Standard, false, "此操作要求必须在标准模式下进行."},
    };
    for (const TCheckCase &C : Cases) {
        SCOPED_TRACE(C.Name);
        OpenVoice(QStringLiteral("1 | 2 3"));
        Host->EditMode = C.Mode;
        if (C.bSelection) Select(0, 1);
        else Host->PutCaret(0, true);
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
    int32_t Index = 0;
    EXPECT_FALSE(Commands->CheckHighlightIsBasic(true, Index));
    EXPECT_EQ(Index, -1);
    ASSERT_EQ(Host->Prompts().size(), 1);
    EXPECT_EQ(Host->Prompts()[0],
              QStringLiteral("?Message: 请首先选中要操作的对象(通常是音符).\r\n\r\n扩展模式下，点击某个音符，就变成了蓝底白字，就是选中了这个音符，俗称高亮."));
    EXPECT_FALSE(Commands->CheckHighlightIsBasic(false, Index));
    EXPECT_EQ(Host->Prompts().size(), 1);
}

// ---- The symbol under the mouse

TEST_F(EditCommandsTest, SymbolUnderTheMouseFollowsTheModeOrder) {
    struct TCase {
        TVek4EditMode Mode;
        TVek4SymbolBufferType Expected;
    };
    const TCase Cases[] = {
        {emStandard, sbtBasic}, {emExtend, sbtAttach}, {emPage, sbtPage}, {emLayout, sbtBasic}};
    OpenFixture("attachments_page.vekabc");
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
    Host->CurrBufferPos.PageSymbolIndex = -1;
    EXPECT_EQ(Commands->CurrBufferPos_GetSymbol(I), nullptr);
    EXPECT_TRUE(I.IsInvalid());
}

TEST_F(EditCommandsTest, OverAHiddenNoteStandardModeTakesWhatHangsOnIt) {
    OpenFixture("hidden_note.vekabc");
    ASSERT_TRUE(Host->Model().Basic_IsHided(1));
    ASSERT_FALSE(Host->Model().Basic_IsHided(0));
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
    OpenVoice(QStringLiteral("1 2 | 3"));
    Edit_SetNotesEnteredCount(1);
    Host->PutCaretAtEnd();
    EXPECT_TRUE(Commands->Operation_Delete_StandardMode(true));
    EXPECT_EQ(Edit_GetNotesEnteredCount(), 0);
    EXPECT_EQ(Host->Model().Basic_GetCount(), 3);
    EXPECT_EQ(Host->UndoCount(), 1);
    // The barline left of the caret: the counter stays.
    Edit_SetNotesEnteredCount(2);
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
    Host->PutCaret(0, false);
    EXPECT_TRUE(Commands->Operation_Delete_StandardMode(false));
    EXPECT_EQ(Host->Model().Basic_GetCount(), 3);
    Select(0, 1);
    EXPECT_TRUE(Commands->Operation_Delete_StandardMode(true));
    EXPECT_EQ(Host->Model().Basic_GetCount(), 1);
    EXPECT_EQ(Edit_GetNotesEnteredCount(), 2);
    EXPECT_TRUE(Host->Calls.contains(QStringLiteral("Redraw(0)"))); // a selection deletion does not scroll
    Host->EditMode = emExtend;
    EXPECT_FALSE(Commands->Operation_Delete_StandardMode(true));
}

} // namespace
