// The edit commands driven through a scripted host: what each key and command does to the score text,
// the caret, the undo history and the notes-entered counter, and which boxes appear.

#include "../engine/EngineQueryTest.h"
#include "ScriptedHost.h"

#include <gtest/gtest.h>

namespace {

class EditCommandsTest : public EngineQueryTest {};

TEST_F(EditCommandsTest, ScriptedHostKeepsTheEditingStateAcrossARebuild) {
    TScriptedEditorHost Host(QStringLiteral(".Voice\r1 2 3\r"));
    Host.PutCaret(1, true);
    TrecVek4ABCTextReplaceItem Item;
    Item.InitializeForInsert(Host.Text().indexOf(QLatin1Char('3')), QStringLiteral("4 "));
    Host.ReplaceText(Item);
    Host.Redraw(true);
    EXPECT_EQ(Host.Text(), QStringLiteral(".Voice\r1 2 4 3\r"));
    EXPECT_EQ(Host.Model().Basic_GetCount(), 4);
    EXPECT_EQ(Host.GetSelection().GetCaretEditPos(), 1);
    {
        TVek4EditorHostSilentScope Silent(Host);
        Host.ShowOperationFailedHint(QStringLiteral("x"));
        EXPECT_TRUE(Host.ShowOperationHint(ofhtInsertReturnAfterNote));
    }
    EXPECT_TRUE(Host.Prompts().isEmpty());
}

} // namespace
