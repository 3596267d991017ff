#pragma once
// A main window for one test: over a writable copy of a fixture in the test's program folder, activated
// (so the copy is open) and sized 900 x 700, with prompts that answer No and Don't save.

#include "AppForTests.h"

#include "Vek4.Form.Main.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

inline TVek4MainFormPrompts MainFormPrompts_Silent() {
    TVek4MainFormPrompts P;
    P.ShowMessage = [](const QString &) {};
    P.AskYesNo = [](const QString &) { return false; };
    P.AskOkCancel = P.AskYesNo;
    P.QuerySave = [] { return QuerySave_DontSave; };
    P.ShowOperationHint = [](TrecVek4OperationHintPrompt &) { return true; };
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
