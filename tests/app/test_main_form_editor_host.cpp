// The main window as the edit commands see it: a plan applied through the host changes the score text in
// the editor (marked modified), the rebuild shows it and carries the selection set before it, the undo
// step takes it back; questions and hints reach the window's prompts with their answers, and inside a
// silent scope none appears and each gives its quiet answer; dialogs open through the host's dialog pairs.
//
// The document is the fixture's one line "1 2 | 3 4 $".

#include "AppForTests.h"
#include "BareEditorHost.h"

#include "Vek4.Basic.DocumentScope.h"
#include "Vek4.ABC.DocumentFile.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.FileNames.h"
#include "Vek4.Edit.Commands.h"
#include "Vek4.Form.Main.h"
#include "Vek4.HMI.DialogDriver.h"
#include "MyUtils.Keyboard.h"
#include "frmEditBarline.h"
#include "frmEditNote.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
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
// in place of a user) and the record it returns is applied. The note editor opens on "1"; OK with "5."
// inserts that note after the caret; Cancel changes nothing; inside a silent scope no form is made; a host
// whose pair is unfilled answers Cancel.

TEST_F(MainFormEditorHost, TheNoteFormInsertsWhatItReturnsOnOK) {
    PutCaretAfterTheSecondNote();
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        EXPECT_NE(dynamic_cast<TVek4FormEditNote *>(&D.Dialog()), nullptr);
        EXPECT_EQ(D.Text("lblABCText"), QStringLiteral("1"));
        D.SetIndex("cbbDigit", 5);
        D.SetIndex("cbbDuration", sd4thDot);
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
        D.SetIndex("cbbDigit", 5);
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

// Ctrl+I and Ctrl+M open the barline and meter editors on a new symbol at the caret: Cancel leaves the
// text, the caret and the undo history as they were; OK inserts the symbol in one undo step.
TEST_F(MainFormEditorHost, BarlineAndMeterKeysOpenTheirEditors) {
    const struct {
        char Key;
        int32_t CaretAfter;
        const char *Control;
        int32_t Item;
        const char *Expected;
    } Cases[] = {
        {'I', 0, "rdgStyle", blsFinal, "1  |] 2 | 3 4 $"},
        {'M', 2, "rdgMeters", TrecVek4Meter::IndexOf(QStringLiteral("3/4")), "1 2 |  3/4 3 4 $"},
    };
    const TVek4UndoRedoBuffer *Undo = Form->GetUndoRedoBuffer();
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Key);
        TrecVek4Selection Caret;
        Caret.InitializeToEmpty(TrecVek4CaretPos_Index::Create(C.CaretAfter, true));
        Form->EditorHost().SetSelection(Caret);
        TextBefore = Text();
        const int32_t UndoCount = Undo->Count();
        HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
            D.SetIndex(QLatin1String(C.Control), C.Item);
            D.PressKey(Qt::Key_Escape);
        });
        Form->MySendKey(uint16_t(C.Key), TShiftState{ssCtrl});
        EXPECT_EQ(Text(), TextBefore);
        EXPECT_EQ(Form->EditorHost().GetSelection(), Caret);
        EXPECT_EQ(Undo->Count(), UndoCount);

        HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
            D.SetIndex(QLatin1String(C.Control), C.Item);
            D.PressOK();
        });
        Form->MySendKey(uint16_t(C.Key), TShiftState{ssCtrl});
        EXPECT_TRUE(Text().contains(QLatin1String(C.Expected))) << Text().toStdString();
        EXPECT_TRUE(Form->Operation_Undo());
        EXPECT_EQ(Text(), TextBefore);
    }
}

// F5 opens the standard-text editor on a new text at the caret: Cancel leaves the text and the undo history
// as they were; a text confirmed is inserted in one undo step.
TEST_F(MainFormEditorHost, F5InsertsAStandardText) {
    PutCaretAfterTheSecondNote();
    const uint16_t F5 = VK_F1 + 4;
    const TVek4UndoRedoBuffer *Undo = Form->GetUndoRedoBuffer();
    const int32_t UndoCount = Undo->Count();
    // An empty text passes the dialog; the command refuses it.
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) { D.PressOK(); });
    Form->MySendKey(F5, TShiftState{});
    EXPECT_EQ(Text(), TextBefore);
    EXPECT_EQ(Undo->Count(), UndoCount);

    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Dialog().windowTitle(), QStringLiteral("插入标准文字"));
        D.SetText("btnedText", QStringLiteral("你好"));
        D.PressKey(Qt::Key_Escape);
    });
    Form->MySendKey(F5, TShiftState{});
    EXPECT_EQ(Text(), TextBefore);
    EXPECT_EQ(Undo->Count(), UndoCount);

    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        D.SetText("btnedText", QStringLiteral("你好"));
        D.PressOK();
    });
    Form->MySendKey(F5, TShiftState{});
    EXPECT_TRUE(Text().contains(QStringLiteral("\"你好\""))) << Text().toStdString();
    EXPECT_EQ(Undo->Count(), UndoCount + 1);
    EXPECT_TRUE(Form->Operation_Undo());
    EXPECT_EQ(Text(), TextBefore);
}

// Each filled pair opens its own form over the window; the syllable editor gets the note that carries the
// syllable for its preview.
TEST_F(MainFormEditorHost, EachSymbolPairOpensItsForm) {
    TVek4EditorHost &H = Form->EditorHost();
    TrecVek4FormInfo_EditBarline Barline;
    TrecVek4FormInfo_EditMeter Meter;
    TrecVek4FormInfo_EditAccompMarker Marker;
    TrecVek4FormInfo_EditReturn Return;
    TrecVek4FormInfo_EditArticulation Articulation;
    TrecVek4FormInfo_EditLyric Lyric;
    Lyric.Value.Text = QStringLiteral("啊");
    TrecVek4RewriteAccidentAttr Rewrite;
    TrecVek4FormInfo_SetUnderlineGroup Groups;
    bool bDecrease = false;
    const struct {
        const char *Form;
        std::function<bool()> Show;
    } Rows[] = {
        {"TVek4FormEditBarline", [&] { return H.ShowDialog_EditBarline(Barline); }},
        {"TVek4FormEditMeter", [&] { return H.ShowDialog_EditMeter(Meter); }},
        {"TVek4FormEditAccompMarker", [&] { return H.ShowDialog_EditAccompMarker(Marker); }},
        {"TVek4FormEditReturn", [&] { return H.ShowDialog_EditReturn(Return); }},
        {"TVek4FormEditArticulation", [&] { return H.ShowDialog_EditArticulation(Articulation); }},
        {"TVek4FormEditLyric", [&] { return H.ShowDialog_EditLyric(Lyric, 1); }},
        {"TVek4FormSetupRewriteAccidentalAttr",
         [&] { return H.ShowDialog_SetupRewriteAccidentalAttr(Rewrite); }},
        {"TFormVek4SetUnderlineGroup", [&] { return H.ShowDialog_SetUnderlineGroup(Groups); }},
        {"TVek4FormZoomDuration", [&] { return H.ShowDialog_ZoomDuration(bDecrease); }},
    };
    for (const auto &R : Rows) {
        SCOPED_TRACE(R.Form);
        TVek4Symbol *Anchor = nullptr;
        HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
            EXPECT_EQ(D.Dialog().objectName(), QLatin1String(R.Form));
            Anchor = D.Dialog().GetAnchorSymbol();
            D.Click("btnOK");
        });
        EXPECT_TRUE(R.Show());
        if (QLatin1String(R.Form) == QLatin1String("TVek4FormEditLyric")) {
            EXPECT_EQ(Anchor, Form->GetSimpleBuffer()->Basic_GetSymbol(1));
            EXPECT_NE(Anchor, nullptr);
        }
    }
}

TEST_F(MainFormEditorHost, AnUnfilledPairAnswersCancel) {
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) { D.PressOK(); });
    TBareHost host;
    TVek4EditCommands commands(host);
    EXPECT_FALSE(commands.Operation_InsertNote_WithDialog());
    EXPECT_EQ(HMI_PendingDialogScripts(), 1); // no form was shown
    HMI_ClearDialogScripts();
}

// The document option dialogs open through the host's pairs: each dialog's caption, and its record back on
// OK.
TEST_F(MainFormEditorHost, TheOptionDialogsOpenThroughTheHost) {
    TVek4EditorHost &H = Form->EditorHost();
    const std::pair<QString, std::function<bool()>> Cases[] = {
        {"设置音符字体",
         [&H] {
             TrecVek4FormInfo_EditNoteFonts I{DocOptions().Param_MainDigit};
             return H.ShowDialog_EditOptions_NoteFonts(I);
         }},
        {"设置水平定位(全局间距)",
         [&H] {
             TrecVek4FormInfo_EditOptions_HorzSpacing I;
             I.SetToDefault();
             return H.ShowDialog_EditOptions_HorzSpacing(I);
         }},
        {"设置垂直定位(全局行距)",
         [&H] {
             TrecVek4FormInfo_EditOptions_VertSpacing I;
             I.SetToDefault();
             return H.ShowDialog_EditOptions_VertSpacing(I);
         }},
        {"设置撑满算法",
         [&H] {
             TrecVek4DocOptionsParam_FitFactor I;
             return H.ShowDialog_EditOptions_FitFactor(I);
         }},
        {"设置弧线",
         [&H] {
             TrecVek4FormInfo_EditOptions_Arc I;
             I.SetToDefault();
             return H.ShowDialog_EditOptions_Arc(I);
         }},
        {"设置和弦",
         [&H] {
             TrecVek4FormInfo_EditOptions_Chord I;
             I.SetToDefault();
             return H.ShowDialog_EditOptions_Chord(I);
         }},
        {"设置伴奏",
         [&H] {
             TrecVek4DocOptionsParam_Accomp I;
             return H.ShowDialog_EditOptions_Accomp(I);
         }},
        {"设置锣鼓经",
         [&H] {
             TrecVek4DocOptionsParam_DrumPitchChar I;
             return H.ShowDialog_EditOptions_DrumPitchChar(I);
         }},
        {"设置歌词",
         [&H] {
             TrecVek4FormInfo_EditOptions_Lyric I;
             I.SetToDefault();
             return H.ShowDialog_EditOptions_Lyric(I);
         }},
        {"设置特殊拍子",
         [&H] {
             TrecVek4FormInfo_EditOptions_SpecialMeter I;
             I.SetToDefault();
             return H.ShowDialog_EditOptions_SpecialMeter(I);
         }},
        {"设置文本字体",
         [&H] {
             TrecVek4FormInfo_EditTextFonts I;
             return H.ShowDialog_EditOptions_TextFonts(I);
         }},
    };
    for (const auto &[Caption, Show] : Cases) {
        QString Shown;
        HMI_ScriptNextDialog([&Shown](TVek4DialogDriver &D) {
            Shown = D.Dialog().windowTitle();
            D.PressOK();
        });
        EXPECT_TRUE(Show()) << Caption.toStdString();
        EXPECT_EQ(Shown, Caption);
    }
}

} // namespace
