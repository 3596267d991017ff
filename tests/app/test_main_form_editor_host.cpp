// The main window as the edit commands see it: a plan applied through the host changes the score text in
// the editor (marked modified), the rebuild shows it and carries the selection set before it, the undo
// step takes it back; questions and hints reach the window's prompts with their answers, and inside a
// silent scope none appears and each gives its quiet answer; dialogs open through the host's dialog pairs.
//
// The document is the fixture's one line "1 2 | 3 4 $".

#include "AppForTests.h"

#include "Vek4.Basic.DocumentScope.h"
#include "Vek4.ABC.DocumentFile.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.FileNames.h"
#include "Vek4.Edit.Commands.h"
#include "Vek4.Form.Main.h"
#include "Vek4.HMI.DialogDriver.h"
#include "frmVek4DemoEditNote.h"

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
        ApplicationOptions().General.LastWindowsState.bShowStartWorkWindowWhenStartup = false;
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
        EXPECT_EQ(HMI_PendingDialogScripts(), 0) << "a scripted dialog was never shown";
        HMI_ClearDialogScripts();
        Form.reset();
        BaseFolder_Clear();
    }

    QString Text() const { return Form->GetABCSynRichEdit()->GetABCText(); }
    // The caret after the second note; TextBefore is the text then.
    void PutCaretAfterTheSecondNote() {
        TrecVek4Selection caret;
        caret.InitializeToEmpty(TrecVek4CaretPos_Index::Create(1, true));
        Form->EditorHost().SetSelection(caret);
        TextBefore = Text();
    }

    QTemporaryDir Dir;
    // Options, references and application options go back when the test ends.
    TVek4DocumentScope Scope;
    std::unique_ptr<TFormVek4Main> Form;
    QStringList Asked;
    bool Answer = true;
    QString TextBefore;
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
    EXPECT_TRUE(Form->windowTitle().contains(QStringLiteral("(已修改)")));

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
    {
        // The duration chooser makes no window when asked silently.
        TVek4EditorHostSilentScope silent(H);
        EXPECT_FALSE(H.CreateAndPopupMenuForSetDuration_FromCaretOrSelection());
    }
    EXPECT_TRUE(Asked.isEmpty());
}

// ---- The dialog seam whole: a command opens its dialog through the window's host, the form runs (scripted
// in place of a user) and the record it returns is applied. The note form opens on "1"; OK with "5."
// inserts that note after the caret; Cancel changes nothing; inside a silent scope no form is made; a host
// whose pair is unfilled answers Cancel.

TEST_F(MainFormEditorHost, TheNoteFormInsertsWhatItReturnsOnOK) {
    PutCaretAfterTheSecondNote();
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        EXPECT_NE(dynamic_cast<TVek4FormDemoEditNote *>(&D.Dialog()), nullptr);
        EXPECT_EQ(D.Text("ledABCText"), QStringLiteral("1"));
        D.SetText("ledABCText", "5.");
        D.PressOK();
    });
    EXPECT_TRUE(Form->EditCommands().Operation_InsertNote_WithDialog());
    EXPECT_EQ(Form->GetSimpleBuffer()->Basic_GetCount(), 7);
    EXPECT_TRUE(Text().contains(QStringLiteral("1 2 5.")));
    EXPECT_TRUE(Form->Operation_Undo());
    EXPECT_EQ(Text(), TextBefore);
}

TEST_F(MainFormEditorHost, TheNoteFormCancelledChangesNothing) {
    PutCaretAfterTheSecondNote();
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        D.SetText("ledABCText", "5.");
        D.PressKey(Qt::Key_Escape);
    });
    EXPECT_FALSE(Form->EditCommands().Operation_InsertNote_WithDialog());
    EXPECT_EQ(Text(), TextBefore);
}

TEST_F(MainFormEditorHost, InsideASilentScopeNoFormIsMade) {
    PutCaretAfterTheSecondNote();
    // A form made by the entry would have taken the waiting script.
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) { D.PressOK(); });
    {
        const TVek4EditorHostSilentScope silent(Form->EditorHost());
        TrecVek4FormInfo_EditNote info;
        EXPECT_FALSE(Form->EditorHost().ShowDialog_EditNote(info));
        EXPECT_FALSE(Form->EditCommands().Operation_InsertNote_WithDialog());
    }
    EXPECT_EQ(HMI_PendingDialogScripts(), 1);
    HMI_ClearDialogScripts();
    EXPECT_EQ(Text(), TextBefore);
}

// A host that fills none of its dialog pairs.
class TBareHost : public TVek4EditorHost {
public:
    TVek4SimpleBuffer *GetSimpleBuffer() override { return nullptr; }
    void ReplaceText(const TVek4ABCTextReplaceItems &) override {}
    void ReplaceText(const TrecVek4ABCTextReplaceItem &) override {}
    TrecVek4Selection GetSelection() const override { return TrecVek4Selection(); }
    void SetSelection(const TrecVek4Selection &) override {}
    TrecVek4Highlight GetHighlight() const override { return TrecVek4Highlight(); }
    void SetHighlight(const TrecVek4Highlight &) override {}
    void Redraw(bool) override {}
    void Redraw_Fast(bool) override {}
    void UndoRedo_AddItem() override {}
    TVek4EditMode GetEditMode() const override { return emStandard; }
    TVek4QuickStatus GetQuickStatus() const override { return qsNormal; }
    TrecVek4BufferPos GetCurrBufferPos() const override { return TrecVek4BufferPos(); }
    void PreviewNoteAtCaret() override {}
    void PreviewNotesOff() override {}
    void UsageInfo_IncNoteCount() override {}

protected:
    void DoShowOperationFailedHint(const QString &) override {}
    bool DoMessageBox_YesNo(const QString &) override { return true; }
    bool DoMessageBox_OkCancel(const QString &) override { return true; }
    bool DoShowOperationHint(TVek4OperationHintType, const QString &) override { return true; }
    bool DoPopupMenuForSetDuration() override { return true; }
    bool DoPopupMenuForSetDVGroup() override { return true; }
};

TEST_F(MainFormEditorHost, AnUnfilledPairAnswersCancel) {
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) { D.PressOK(); });
    TBareHost host;
    TVek4EditCommands commands(host);
    EXPECT_FALSE(commands.Operation_InsertNote_WithDialog());
    EXPECT_EQ(HMI_PendingDialogScripts(), 1); // no form was shown
    HMI_ClearDialogScripts();
}

} // namespace
