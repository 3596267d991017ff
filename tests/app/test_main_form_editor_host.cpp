// The main window as the edit commands see it: a plan applied through the host changes the score text in
// the editor (marked modified), the rebuild shows it and carries the selection set before it, the undo
// step takes it back; questions and hints reach the window's prompts with their answers, and inside a
// silent scope none appears and each gives its quiet answer.
//
// The document is the fixture's one line "1 2 | 3 4 $".

#include "AppForTests.h"

#include "Vek4.Basic.DocumentScope.h"
#include "Vek4.ABC.DocumentFile.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.FileNames.h"
#include "Vek4.Form.Main.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

class MainFormEditorHost : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(EnsureWidgetApplication());
        ASSERT_TRUE(Dir.isValid());
        BaseFolder_Set(Dir.path());
        ApplicationOptions().SetToDefault(true);
        ASSERT_TRUE(ApplicationOptions().SaveToFile());

        TVek4MainFormPrompts prompts;
        prompts.ShowMessage = [this](const QString &AText) { Asked << QStringLiteral("msg:") + AText; };
        prompts.AskYesNo = [this](const QString &AText) {
            Asked << QStringLiteral("yesno:") + AText;
            return Answer;
        };
        prompts.AskOkCancel = [this](const QString &AText) {
            Asked << QStringLiteral("okcancel:") + AText;
            return Answer;
        };
        prompts.ShowOperationHint = [this](TrecVek4OperationHintPrompt &APrompt) {
            Asked << QStringLiteral("hint:") + APrompt.Data.strHint;
            return Answer;
        };
        Form = std::make_unique<TFormVek4Main>(prompts);
        ASSERT_FALSE(Form->FormCreateFailed());
        Form->SetInstanceLockFileName(Dir.filePath(QStringLiteral("instance.lock")));
        Form->SetCommandLine({QStringLiteral(VEKARN_FIXTURES "/app/four_notes.vekabc")});
        Form->FormActivate();
        ASSERT_NE(Form->GetSimpleBuffer(), nullptr);
        ASSERT_EQ(Form->GetSimpleBuffer()->Basic_GetCount(), 6);
    }
    void TearDown() override {
        Form.reset();
        BaseFolder_Clear();
    }

    QString Text() const { return Form->GetABCSynRichEdit()->GetABCText(); }

    QTemporaryDir Dir;
    // Options, references and application options go back when the test ends.
    TVek4DocumentScope Scope;
    std::unique_ptr<TFormVek4Main> Form;
    QStringList Asked;
    bool Answer = true;
};

TEST_F(MainFormEditorHost, APlanGoesThroughTheEditorAndUndoTakesItBack) {
    TVek4EditorHost &H = Form->EditorHost();
    const QString before = Text();
    const qsizetype at = before.indexOf(QStringLiteral("1 2 | 3 4 $"));
    ASSERT_GE(at, 0);
    // "1 2" becomes "1 5 2": one more note before the barline.
    TrecVek4ABCTextReplaceItem item;
    item.InitializeForInsert(int32_t(at + 2), QStringLiteral("5 "));
    const int64_t builds = Form->GetABCSynRichEdit()->GetRebuildCount();
    H.ReplaceText(TVek4ABCTextReplaceItems{item});
    // The model waits for the command's rebuild, and that is the only one.
    EXPECT_EQ(Form->GetABCSynRichEdit()->GetRebuildCount(), builds);
    EXPECT_EQ(H.GetSimpleBuffer()->Basic_GetCount(), 6);
    TrecVek4Selection sel;
    sel.InitializeToEmpty(TrecVek4CaretPos_Index::Create(1, true));
    H.SetSelection(sel);
    H.Redraw(true);
    H.UndoRedo_AddItem();

    EXPECT_EQ(Form->GetABCSynRichEdit()->GetRebuildCount(), builds + 1);
    EXPECT_TRUE(Text().contains(QStringLiteral("1 5 2 | 3 4 $")));
    EXPECT_EQ(H.GetSimpleBuffer(), Form->GetSimpleBuffer());
    EXPECT_EQ(H.GetSimpleBuffer()->Basic_GetCount(), 7);
    EXPECT_EQ(H.GetSelection(), sel);
    EXPECT_TRUE(Form->GetABCSynRichEdit()->GetModified());
    EXPECT_TRUE(Form->windowTitle().endsWith(QStringLiteral(" *")));

    Form->Operation_Undo();
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(H.GetSimpleBuffer()->Basic_GetCount(), 6);
}

TEST_F(MainFormEditorHost, QuestionsReachThePromptsAndStayQuietInASilentScope) {
    TVek4EditorHost &H = Form->EditorHost();
    const struct {
        bool bSilent;
        bool Answer;
        bool YesNo, OkCancel, Hint;
        int Asked;
    } rows[] = {
        {false, true, true, true, true, 4},
        {false, false, false, false, false, 4},
        // Silent: nothing appears; the questions answer No and Cancel, the hint its default.
        {true, true, false, false, true, 0},
    };
    for (const auto &r : rows) {
        Asked.clear();
        Answer = r.Answer;
        std::unique_ptr<TVek4EditorHostSilentScope> scope;
        if (r.bSilent) scope = std::make_unique<TVek4EditorHostSilentScope>(H);
        H.ShowOperationFailedHint(QStringLiteral("失败"));
        EXPECT_EQ(H.MessageBox_YesNo(QStringLiteral("是否继续？")), r.YesNo);
        EXPECT_EQ(H.MessageBox_OkCancel(QStringLiteral("继续？")), r.OkCancel);
        EXPECT_EQ(H.ShowOperationHint(ofhtInsertReturnAfterNote), r.Hint);
        EXPECT_EQ(Asked.size(), r.Asked) << Asked.join(u'|').toStdString();
    }
    // A hint switched off gives its default answer without a window.
    Asked.clear();
    Answer = false;
    OperationHint_SetAllShowModes(ApplicationOptions(), ohosmNever);
    EXPECT_TRUE(H.ShowOperationHint(ofhtInsertReturnAfterNote));
    EXPECT_FALSE(H.ShowOperationHint(ofhtCorrectABCText));
    EXPECT_FALSE(H.CreateAndPopupMenuForSetDuration_FromCaretOrSelection());
    EXPECT_TRUE(Asked.isEmpty());
}

} // namespace
