// The editor of an existing symbol on the offscreen main window: a double click on the attached text
// "abc" of tests/fixtures/engine/attachments_page.vekabc opens its form, whose answer rewrites that line
// as one undo step.

#include "AppForTests.h"

#include "Vek4.ABC.DocumentFile.h"
#include "Vek4.Basic.DocumentScope.h"
#include "Vek4.Basic.FileNames.h"
#include "Vek4.Edit.CommandTable.h"
#include "Vek4.Form.Main.h"
#include "Vek4.HMI.DialogDriver.h"
#include "Vek4.HMI.ModalDialog.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Edits one attached text of a document through the main window's command table and compares the
// whole document text at each stage. Open must run first: it writes a private copy of the fixture,
// builds the form with prompts that answer themselves and activates it on that copy, and the test
// body and Text then rely on Form. The text is read before the edit, after OK, after undo and
// after Cancel.
class SymbolEditorWindow : public ::testing::Test {
protected:
    void SetUp() override { UseTemporaryProgramFolder(Dir); }
    void TearDown() override {
        // The window was opened on a path inside Dir, so it goes before the program folder is
        // cleared and before Dir removes its files.
        Form.reset();
        BaseFolder_Clear();
    }
    void Open(const char *AFixture) {
        const QString path = Dir.filePath(QStringLiteral("edit.vekabc"));
        QString text;
        int32_t version = 0;
        ASSERT_EQ(ABC_Document_LoadFromFile(QStringLiteral(VEKARN_FIXTURES "/") + QLatin1String(AFixture),
                                            text, version),
                  dlrOK);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ABC_Document_ToFileBytes(text));
        f.close();
        TVek4MainFormPrompts P;
        P.ShowMessage = [](const QString &) {};
        // A refusal is given at once, so a question raised while the window works cannot leave the
        // test waiting.
        P.AskYesNo = [](const QString &) { return false; };
        P.AskOkCancel = P.AskYesNo;
        P.ShowOperationHint = [](TrecVek4OperationHintPrompt &) { return false; };
        Form = std::make_unique<TFormVek4Main>(P);
        ASSERT_FALSE(Form->FormCreateFailed());
        Form->SetInstanceLockFileName(Dir.filePath(QStringLiteral("instance.lock")));
        Form->SetCommandLine({path});
        Form->FormActivate();
        ASSERT_NE(Form->GetSimpleBuffer(), nullptr);
    }
    QString Text() { return Form->GetABCSynRichEdit()->GetABCText(); }

    QTemporaryDir Dir;
    TVek4DocumentScope Scope;
    std::unique_ptr<TFormVek4Main> Form;
};

} // namespace

TEST_F(SymbolEditorWindow, TheTextsFormRewritesItsLine) {
    Open("engine/attachments_page.vekabc");
    const TVek4SimpleBuffer &M = *Form->GetSimpleBuffer();
    // -1 means not found; the loop stops at the first attached text, and ASSERT_GE ends the test
    // before a negative index reaches the command.
    int32_t text = -1;
    for (int32_t a = 0; a < M.Attach_GetCount() && text < 0; ++a)
        if (M.Attach_GetSymbolType(a) == sbstAttachText) text = a;
    ASSERT_GE(text, 0);
    const QString Before = Text();
    QString Title;
    // Queued before Run, because the dialog opens and closes inside that call and this script is
    // what answers it.
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        Title = D.Dialog().windowTitle();
        EXPECT_EQ(D.Text(QStringLiteral("btnedText")), QStringLiteral("abc"));
        EXPECT_TRUE(D.SetText(QStringLiteral("btnedText"), QStringLiteral("xyz")));
        D.PressOK();
    });
    EXPECT_TRUE(
        Form->CommandTable().Run(QStringLiteral("Operation_DblClick_AttachText"), CommandArgs_I(text)));
    // The form names its edit type in its caption.
    EXPECT_EQ(Title, QStringLiteral("修改特殊文字"));
    const QString Line =
        QStringLiteral("Text@2,1(0.00,-2.50) = Default, %1, {}, [U], $FF0000FF, False, False");
    EXPECT_TRUE(Text().contains(Line.arg(QStringLiteral("xyz")))) << Text().toStdString();
    // Only this one line is swapped in the old text, so equality shows that the rest of the
    // document stayed as it was.
    QString Expected = Before;
    Expected.replace(Line.arg(QStringLiteral("abc")), Line.arg(QStringLiteral("xyz")));
    EXPECT_EQ(Text(), Expected);
    EXPECT_TRUE(Form->Operation_Undo());
    EXPECT_EQ(Text(), Before);

    // Cancelled: nothing changes.
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) { D.PressCancel(); });
    EXPECT_FALSE(
        Form->CommandTable().Run(QStringLiteral("Operation_DblClick_AttachText"), CommandArgs_I(text)));
    EXPECT_EQ(Text(), Before);
}
