#include "Vek4.Application.h"

#include "Vek4.Edit.Host.h"
#include "Vek4.Form.Main.h"

#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>

#include <csignal>
#include <exception>
#include <memory>

TVek4Application::TVek4Application(int &argc, char **argv) : QApplication(argc, argv) {}

TVek4Application *TVek4Application::Instance() {
    return dynamic_cast<TVek4Application *>(QCoreApplication::instance());
}

void TVek4Application::SetExceptionHandler(QObject *AOwner, TExceptionHandler AHandler) {
    FExceptionHandlerOwner = AOwner;
    FExceptionHandler = std::move(AHandler);
}

void TVek4Application::ClearExceptionHandler(const QObject *AOwner) {
    if (FExceptionHandlerOwner != AOwner) return;
    FExceptionHandlerOwner = nullptr;
    FExceptionHandler = nullptr;
}

bool TVek4Application::notify(QObject *AReceiver, QEvent *AEvent) {
    try {
        return QApplication::notify(AReceiver, AEvent);
    } catch (const std::exception &E) {
        HandleException(QString::fromUtf8(E.what()));
    } catch (...) {
        HandleException(QStringLiteral("Unknown exception"));
    }
    return false;
}

void TVek4Application::HandleException(const QString &AMessage) {
    // The owner may be gone already (an exception while the window is destroyed).
    if (FExceptionHandlerOwner && FExceptionHandler) {
        // A copy: the handler may replace itself while it runs (a nested event loop of its message).
        const TExceptionHandler handler = FExceptionHandler;
        try {
            handler(AMessage);
        } catch (...) {
            // Nothing may leave notify(): Qt cannot unwind through its event delivery.
            qCritical("Exception in the exception handler, after: %s", qPrintable(AMessage));
        }
        return;
    }
    qCritical("Exception in an event handler: %s", qPrintable(AMessage));
}

QTranslator *Application_InstallQtTranslation() {
    static QPointer<QTranslator> installed;
    if (installed) return installed;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) return nullptr;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    translator->setParent(app);
    installed = translator.release();
    return installed;
}

bool Application_ArmTestCrash(TFormVek4Main &AForm, const QStringList &AArguments) {
    if (!AArguments.contains(Application_TestCrashSwitch)) return false;
    // Once the first activation has loaded the document. A start-up message may still be open then (a
    // second running copy, say); its event loop runs this timer too, so the crash never waits for a user.
    auto *timer = new QTimer(&AForm);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, &AForm, [&AForm, timer] {
        TVek4MainABCSynRichEdit *E = AForm.GetABCSynRichEdit();
        if (!E || !AForm.GetSimpleBuffer()) return;
        timer->stop();
        TrecVek4ABCTextReplaceItem item;
        item.InitializeForInsert(static_cast<int32_t>(E->GetLinesText().size()),
                                 QStringLiteral("\r// 未保存的修改"));
        AForm.EditorHost().ReplaceText(item);
        AForm.Redraw(false);
        AForm.UndoRedo_AddItem();
        std::raise(SIGSEGV);
    });
    timer->start();
    return true;
}
