#pragma once
// The fixture of the edit-command tests: a scripted host on a score text, the commands, the command
// table and the key map over it, and the check that a command asked only to calculate moves nothing.

#include "../engine/EngineQueryTest.h"
#include "ScriptedHost.h"

#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.CommandTable.h"
#include "Vek4.Edit.Commands.h"
#include "Vek4.Edit.Globals.h"
#include "Vek4.Edit.KeyMap.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

class EditCommandsTest : public EngineQueryTest {
protected:
    void SetUp() override {
        EngineQueryTest::SetUp();
        FAutoBarline = Edit_GetAutoInsertBarline();
        Edit_SetNotesEnteredCount(0);
    }
    void TearDown() override {
        Edit_SetNotesEnteredCount(0);
        Edit_SetAutoInsertBarline(FAutoBarline);
    }
    // Keys of standard mode as the key map passes them on: a blank is the Space key that resets the
    // counter (when it is not the beat-group key), anything else a note key. Returns the counter after
    // each key.
    std::vector<int32_t> Type(const char *AKeys) {
        std::vector<int32_t> Counts;
        for (const char *K = AKeys; *K; ++K) {
            if (*K == ' ')
                Commands->NotesEnteredCount_Update(neeReset);
            else
                EXPECT_TRUE(Key(static_cast<uint16_t>(*K))) << *K;
            Counts.push_back(Edit_GetNotesEnteredCount());
        }
        return Counts;
    }
    // The kinds of the basic symbols: N note, B barline, R return, ? other.
    QString Kinds() {
        QString R;
        TVek4SimpleBuffer &M = Host->Model();
        for (int32_t I = 0; I < M.Basic_GetCount(); ++I)
            R += M.Basic_IsNote(I)      ? QLatin1Char('N')
                 : M.Basic_IsBarline(I) ? QLatin1Char('B')
                 : M.Basic_IsReturn(I)  ? QLatin1Char('R')
                                        : QLatin1Char('?');
        return R;
    }

    void Open(const QString &AText) {
        Keys.reset();
        Table.reset();
        Host = std::make_unique<TScriptedEditorHost>(AText);
        Commands = std::make_unique<TVek4EditCommands>(*Host);
        Table = std::make_unique<TVek4CommandTable>(*Host);
        Keys = std::make_unique<TVek4KeyMap>(*Commands, *Table, [] { return wapScore; });
        Commands->FillCommandTable(*Table);
    }
    // A key of the score page through the key map; true when a command took it.
    bool Key(uint16_t AKey, TShiftState AShift = {}) {
        uint16_t K = AKey;
        return Keys->FormKeyDown(K, AShift);
    }
    void OpenVoice(const QString &AVoice) {
        Open(QStringLiteral(".Voice\r") + AVoice + QStringLiteral("\r"));
    }
    void OpenFixture(const char *AName) {
        const QString T = EngineFixtureText(AName);
        ASSERT_FALSE(T.isEmpty()) << AName;
        Open(T);
    }
    void Select(int32_t First, int32_t Last) {
        TrecVek4Selection S;
        S.Initialize(TrecVek4CaretPos_Index::Create(First, false),
                     TrecVek4CaretPos_Index::Create(Last, true));
        Host->PutSelection(S);
    }

    // Runs ACommand with bOnlyCalc inside a silent scope and checks that nothing moved: text,
    // selection, highlight, undo history, counter and host calls. Then runs it for real and checks that
    // the calculation foretold the answer. Returns that answer.
    bool CheckOnlyCalcThenRun(const std::function<bool(bool bOnlyCalc)> &ACommand) {
        const QString Text = Host->Text();
        const TrecVek4Selection Sel = Host->GetSelection();
        const TrecVek4Highlight Hl = Host->GetHighlight();
        const int32_t Undo = Host->UndoCount();
        const int32_t Count = Edit_GetNotesEnteredCount();
        const QStringList Calls = Host->Calls;
        bool bCalc;
        {
            TVek4EditorHostSilentScope Silent(*Host);
            bCalc = ACommand(true);
        }
        EXPECT_EQ(Host->Text(), Text);
        EXPECT_EQ(Host->GetSelection(), Sel);
        EXPECT_EQ(Host->GetHighlight(), Hl);
        EXPECT_EQ(Host->UndoCount(), Undo);
        EXPECT_EQ(Edit_GetNotesEnteredCount(), Count);
        EXPECT_EQ(Host->Calls, Calls);
        const bool bReal = ACommand(false);
        EXPECT_EQ(bCalc, bReal);
        return bReal;
    }

    std::unique_ptr<TScriptedEditorHost> Host;
    std::unique_ptr<TVek4EditCommands> Commands;
    std::unique_ptr<TVek4CommandTable> Table;
    std::unique_ptr<TVek4KeyMap> Keys;
    bool FAutoBarline = false;
};
