#pragma once
// The application object of the program: an exception that escapes an event handler is caught where Qt
// delivers the event and handed to the main window's exception handler, so that one faulty command
// costs neither the document nor the program.
//
// Also the switch that lets the crash test crash the program on purpose.

#include <QApplication>
#include <QPointer>
#include <QString>

#include <functional>

class TFormVek4Main;
class QTranslator;

class TVek4Application : public QApplication {
public:
    // The handler of an exception that escaped an event handler, with the exception's message.
    using TExceptionHandler = std::function<void(const QString &AMessage)>;

    TVek4Application(int &argc, char **argv);

    // The running application object when it is one of these; null otherwise (tests, tools).
    static TVek4Application *Instance();
    // AOwner's handler takes every exception from now on, until AOwner clears it or goes.
    void SetExceptionHandler(QObject *AOwner, TExceptionHandler AHandler);
    void ClearExceptionHandler(const QObject *AOwner);

    bool notify(QObject *AReceiver, QEvent *AEvent) override;

private:
    QPointer<QObject> FExceptionHandlerOwner;
    TExceptionHandler FExceptionHandler;
    void HandleException(const QString &AMessage);
};

// The platform's style, with the pictures of the menu bar's and toolbars' extension buttons read without
// loading the image-format plug-ins: the same look, a quicker start.
void Application_InstallStyle();

// The toolkit's own texts (the buttons of message boxes, the file and print dialogs) in Chinese, from its
// translation of the base module in the toolkit's translations folder; the translator belongs to the
// application. Null, and the texts stay English, when that translation is not installed. Once per
// application: later calls answer the translator installed first.
QTranslator *Application_InstallQtTranslation();

// The command-line switch of the crash test: once the first document is loaded, the program changes
// its text without saving and then crashes with SIGSEGV.
inline const QString Application_TestCrashSwitch = QStringLiteral("--test-crash-after-load");
// Arms that crash when AArguments hold the switch; True when armed.
bool Application_ArmTestCrash(TFormVek4Main &AForm, const QStringList &AArguments);
