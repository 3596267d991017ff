#pragma once
// The main window on a generated document, offscreen, as the window benchmarks drive it: default options
// in a folder of its own, nobody answering prompts.

#include "BenchSongPages.h"
#include "Vek4.ABC.DocumentFile.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.FileNames.h"
#include "Vek4.Form.Main.h"
#include "Vek4.Application.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <memory>

// The widget application (offscreen unless QT_QPA_PLATFORM says otherwise), made once, and the music font.
inline void Bench_EnsureWidgetApplication() {
    if (!QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char arg0[] = "bench";
        static char *argv[] = {arg0, nullptr};
        new QApplication(argc, argv);
        // As the program does: the style that reads the extension buttons' pictures without loading every
        // image-format plug-in.
        Application_InstallStyle();
    }
    Bench_EnsureFonts();
}

class TBenchWindow {
public:
    // Writes AText as a document and opens it in a new main window of the usual size.
    explicit TBenchWindow(const QString &AText) {
        Bench_EnsureWidgetApplication();
        BaseFolder_Set(FDir.path());
        ApplicationOptions().SetToDefault(true);
        ApplicationOptions().SaveToFile();
        FFileName = QDir(FDir.path()).filePath(QStringLiteral("bench.vekabc"));
        ABC_Document_SaveToFile(FFileName, AText);
        TVek4MainFormPrompts Silent;
        Silent.ShowMessage = [](const QString &) {};
        Silent.QuerySave = [] { return QuerySave_DontSave; };
        Silent.AskOpenFileName = [] { return QString(); };
        Silent.AskSaveAsFileName = [](const QString &) { return QString(); };
        Silent.AskYesNo = [](const QString &) { return false; };
        Silent.AskOkCancel = [](const QString &) { return false; };
        Form = std::make_unique<TFormVek4Main>(Silent);
        Form->SetInstanceLockFileName(QDir(FDir.path()).filePath(QStringLiteral("instance.lock")));
        Form->SetCommandLine({FFileName});
        Form->resize(1266, 760);
        Form->show();
        Form->FormActivate();
        QCoreApplication::processEvents();
    }
    ~TBenchWindow() {
        Form.reset();
        BaseFolder_Clear();
    }
    const QString &FileName() const { return FFileName; }

    std::unique_ptr<TFormVek4Main> Form;

private:
    QTemporaryDir FDir;
    QString FFileName;
};
