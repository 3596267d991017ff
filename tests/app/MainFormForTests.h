#pragma once
// Main windows for tests. MainFormTest: a window in a temporary program folder (not its first run) on a
// copy of a fixture, whose questions the test answers and records: messages, standard error boxes and
// operation hints. MainForm_OpenFixtureCopy: a window over a writable copy of a fixture in the test's
// program folder, activated (so the copy is open) and sized 900 x 700, with prompts that answer No and
// Don't save.

#include "AppForTests.h"

#include "Vek4.ABC.DocumentFile.h"
#include "Vek4.Basic.DocumentScope.h"
#include "Vek4.Basic.FileNames.h"
#include "Vek4.Edit.Host.h"
#include "Vek4.Form.Main.h"

#include <QFile>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override { UseTemporaryProgramFolder(Dir); }
    void TearDown() override {
        Form.reset();
        BaseFolder_Clear();
    }

    TVek4MainFormPrompts Prompts() {
        TVek4MainFormPrompts P;
        P.ShowMessage = [this](const QString &AText) { Messages << AText; };
        P.ShowException = [this](const QString &AText) { Exceptions << AText; };
        P.QuerySave = [] { return QuerySave_Cancel; };
        P.AskOpenFileName = [] { return QString(); };
        P.AskSaveAsFileName = [](const QString &) { return QString(); };
        P.AskYesNo = [](const QString &) { return false; };
        P.AskOkCancel = [](const QString &) { return false; };
        P.ShowOperationHint = [this](TrecVek4OperationHintPrompt &APrompt) {
            Hints.push_back(APrompt.AType);
            HintTexts << APrompt.Data.strHint;
            return HintAnswer && !HintsAnsweredNo.contains(APrompt.AType);
        };
        return P;
    }
    // The fixture of tests/fixtures/app copied into the program folder as ADocName.
    QString CopyFixture(const QString &AFixture, const QString &ADocName) {
        const QString path = Dir.filePath(ADocName);
        EXPECT_TRUE(QFile::copy(QStringLiteral(VEKARN_FIXTURES "/app/") + AFixture, path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }
    // A new window, started on AFileName (a new document for none) as the program starts.
    void Start(const QString &AFileName) {
        Form = std::make_unique<TFormVek4Main>(Prompts());
        ASSERT_FALSE(Form->FormCreateFailed());
        Form->SetInstanceLockFileName(Dir.filePath(QStringLiteral("instance.lock")));
        Form->SetCommandLine(AFileName.isEmpty() ? QStringList() : QStringList{AFileName});
        Form->FormActivate();
        ASSERT_NE(Form->GetSimpleBuffer(), nullptr);
    }
    // Changes the document as a command does: a line added at the end, the rebuild, one undo step.
    void AppendLine(const QString &ALine) {
        TrecVek4ABCTextReplaceItem item;
        item.InitializeForInsert(static_cast<int32_t>(Form->GetABCSynRichEdit()->GetLinesText().size()),
                                 QStringLiteral("\r") + ALine);
        Form->EditorHost().ReplaceText(item);
        Form->Redraw(false);
        Form->UndoRedo_AddItem();
    }
    static QByteArray ReadBytes(const QString &AFileName) {
        QFile f(AFileName);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The document as a save would write it now.
    QByteArray DocumentBytes() const {
        return ABC_Document_ToFileBytes(Form->GetABCSynRichEdit()->GetLinesText());
    }

    QTemporaryDir Dir;
    // Options, references and application options go back when the test ends.
    TVek4DocumentScope Scope;
    std::unique_ptr<TFormVek4Main> Form;
    QStringList Messages;
    QStringList Exceptions;
    std::vector<TVek4OperationHintType> Hints;
    QStringList HintTexts;                        // the text of each hint shown
    QSet<TVek4OperationHintType> HintsAnsweredNo; // answered No whatever HintAnswer says
    bool HintAnswer = false;
};

inline TVek4MainFormPrompts MainFormPrompts_Silent() {
    TVek4MainFormPrompts P;
    P.ShowMessage = [](const QString &) {};
    P.AskYesNo = [](const QString &) { return false; };
    P.AskOkCancel = P.AskYesNo;
    P.QuerySave = [] { return QuerySave_DontSave; };
    P.ShowOperationHint = [](TrecVek4OperationHintPrompt &) { return true; };
    P.ShowException = [](const QString &) {};
    return P;
}

// AFixture below tests/fixtures, copied to ACopyName in ADir (the program folder of
// UseTemporaryProgramFolder).
inline std::unique_ptr<TFormVek4Main>
MainForm_OpenFixtureCopy(const QTemporaryDir &ADir, const QString &AFixture, const QString &ACopyName) {
    const QString path = ADir.filePath(ACopyName);
    QFile::copy(QStringLiteral(VEKARN_FIXTURES "/") + AFixture, path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    auto Form = std::make_unique<TFormVek4Main>(MainFormPrompts_Silent());
    if (Form->FormCreateFailed()) return nullptr;
    Form->SetInstanceLockFileName(ADir.filePath(QStringLiteral("instance.lock")));
    Form->SetCommandLine({path});
    Form->FormActivate();
    if (!Form->GetSimpleBuffer()) return nullptr;
    Form->resize(900, 700);
    return Form;
}
