// Developer tool: the program's dialogs without the main window, over a score document.
//
//   vekdialog-gallery [--document FILE] --list
//   vekdialog-gallery [--document FILE] --shots DIR
//   vekdialog-gallery [--document FILE] [--press ok|cancel|remove] [--set NAME=VALUE]... DIALOG
//
// --list prints the names of the registered dialogs. --shots writes DIR/NAME.png of every dialog filled from
// its default record (and DIR/NAME-N.png of its tab page N from the second on) and prints each file written.
// With a DIALOG name the dialog opens on its default record and the record it returns is printed; --set puts
// a value into a control (by its name) and --press closes the dialog with a button instead of waiting for a
// user. Without a display the tool draws offscreen, and a dialog nobody presses is answered with OK.
// The document defaults to a small test score.
#include "ToolDocument.h"
#include "ToolPlatform.h"
#include "MyUtils.BlockArena.h"

#include "Vek4.HMI.DialogDriver.h"
#include "Vek4.HMI.Registry.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTabWidget>
#include <QTextStream>

#include <memory>
#include <vector>

namespace {

struct TOptions {
    QString Document = QStringLiteral(VEKARN_GALLERY_DOCUMENT);
    bool bList = false;
    QString ShotsDir;
    QString Press;
    std::vector<std::pair<QString, QString>> Sets;
    QString Dialog;
};

int Usage() {
    QTextStream(stderr) << "usage: vekdialog-gallery [--document FILE] (--list | --shots DIR | "
                           "[--press ok|cancel|remove] [--set NAME=VALUE]... DIALOG)\n";
    return 2;
}

bool ParseArguments(const QStringList &AArgs, TOptions &O) {
    for (int i = 1; i < AArgs.size(); ++i) {
        const QString &a = AArgs[i];
        const bool hasValue = i + 1 < AArgs.size();
        if (a == QStringLiteral("--list")) {
            O.bList = true;
        } else if (a == QStringLiteral("--document") && hasValue) {
            O.Document = AArgs[++i];
        } else if (a == QStringLiteral("--shots") && hasValue) {
            O.ShotsDir = AArgs[++i];
        } else if (a == QStringLiteral("--press") && hasValue) {
            O.Press = AArgs[++i].toLower();
            if (O.Press != QStringLiteral("ok") && O.Press != QStringLiteral("cancel") &&
                O.Press != QStringLiteral("remove"))
                return false;
        } else if (a == QStringLiteral("--set") && hasValue) {
            const QString set = AArgs[++i];
            const qsizetype eq = set.indexOf(u'=');
            if (eq <= 0) return false;
            O.Sets.emplace_back(set.left(eq), set.mid(eq + 1));
        } else if (!a.startsWith(QStringLiteral("--")) && O.Dialog.isEmpty()) {
            O.Dialog = a;
        } else {
            return false;
        }
    }
    return O.bList || !O.ShotsDir.isEmpty() || !O.Dialog.isEmpty();
}

// A value into a control of any kind: a text, a check state, an index or a number.
bool SetControl(TVek4DialogDriver &D, const QString &AName, const QString &AValue) {
    if (D.SetText(AName, AValue)) return true;
    if (AValue == QStringLiteral("true") || AValue == QStringLiteral("false"))
        return D.SetChecked(AName, AValue == QStringLiteral("true"));
    bool ok = false;
    const int32_t n = AValue.toInt(&ok);
    return ok && (D.SetIndex(AName, n) || D.SetValue(AName, n));
}

int Shots(const TVek4DialogContext &AContext, const QString &ADir) {
    QTextStream out(stdout), err(stderr);
    if (!QDir().mkpath(ADir)) {
        err << "cannot make " << ADir << "\n";
        return 1;
    }
    int rc = 0;
    for (const TVek4RegisteredDialog &entry : HMI_RegisteredDialogs()) {
        const std::unique_ptr<TVek4ModalDialog> dialog = entry.Create(AContext);
        // Laid out and painted, never put on a screen.
        dialog->setAttribute(Qt::WA_DontShowOnScreen);
        dialog->show();
        QApplication::processEvents();
        // A dialog with tab pages is photographed once a page: NAME.png the first, NAME-N.png page N.
        QTabWidget *pages = dialog->findChild<QTabWidget *>();
        const int pageCount = pages ? pages->count() : 1;
        for (int page = 0; page < pageCount; ++page) {
            if (pages) {
                pages->setCurrentIndex(page);
                QApplication::processEvents();
            }
            const QString suffix = page == 0 ? QString() : QStringLiteral("-%1").arg(page + 1);
            const QString file = QDir(ADir).filePath(entry.Name + suffix + QStringLiteral(".png"));
            if (!dialog->grab().save(file, "PNG")) {
                err << "cannot write " << file << "\n";
                rc = 1;
                continue;
            }
            out << file << "\n";
        }
    }
    return rc;
}

int Open(const TVek4DialogContext &AContext, const TOptions &O) {
    QTextStream out(stdout), err(stderr);
    const TVek4RegisteredDialog *entry = HMI_FindRegisteredDialog(O.Dialog);
    if (!entry) {
        err << "no dialog named " << O.Dialog << " (--list names them)\n";
        return 2;
    }
    QString press = O.Press;
    if (press.isEmpty() && QGuiApplication::platformName() == QStringLiteral("offscreen"))
        press = QStringLiteral("ok");
    bool bSetFailed = false;
    if (!press.isEmpty() || !O.Sets.empty()) {
        HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
            for (const auto &[name, value] : O.Sets)
                if (!SetControl(D, name, value)) {
                    err << "no control " << name << " takes " << value << "\n";
                    bSetFailed = true;
                }
            if (press == QStringLiteral("ok"))
                D.PressOK();
            else if (press == QStringLiteral("cancel"))
                D.PressCancel();
            else if (press == QStringLiteral("remove"))
                D.PressRemove();
            for (const QString &m : D.Messages())
                out << "message: " << m << "\n";
            // Sets without a press leave the rest to the user: the dialog goes on in its modal loop.
            if (press.isEmpty() && D.IsOpen()) D.Dialog().exec();
        });
    }
    QString record;
    const bool bConfirmed = entry->Run(AContext, record);
    out << "result: " << (bConfirmed ? "OK" : "Cancel") << "\n" << record << "\n";
    return bSetFailed ? 1 : 0;
}

} // namespace

int main(int argc, char *argv[]) {
    KtBlockArena::TuneHeap();
    Tool_UseOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    TOptions options;
    if (!ParseArguments(QCoreApplication::arguments(), options)) return Usage();
    if (options.bList) {
        for (const TVek4RegisteredDialog &entry : HMI_RegisteredDialogs())
            QTextStream(stdout) << entry.Name << "\n";
        return 0;
    }

    // The document's options are in force while the dialogs open.
    TToolDocument document;
    if (!document.Load(options.Document)) return 1;
    TVek4DialogContext context;
    context.Model = &document.Model();
    return !options.ShotsDir.isEmpty() ? Shots(context, options.ShotsDir) : Open(context, options);
}
