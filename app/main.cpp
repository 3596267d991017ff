// Program entry: the main window, the document named on the command line (or the practice song on the
// first run), the player, the message loop. Exceptions that escape an event handler and fatal signals
// end in the crash report.
#include "MyUtils.Melody.h"
#include "Vek4.Application.h"
#include "Vek4.CrashReport.h"
#include "Vek4.Form.Main.h"

int main(int argc, char *argv[]) {
    TVek4Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vekarn"));
    CrashSignal_InstallHandlers();
    TFormVek4Main form;
    // The window has said why it cannot run from this folder.
    if (form.FormCreateFailed()) return 1;
    // The one player of the program; the window sounds entered notes through it. Made here rather than
    // by the window, so that windows made without a sound device (tests) stay silent.
    GlobalVek4Melody() = std::make_unique<TVek4Melody>();
    const QStringList arguments = QApplication::arguments().mid(1);
    form.SetCommandLine(arguments);
    Application_ArmTestCrash(form, arguments);
    form.show();
    const int result = app.exec();
    GlobalVek4Melody().reset();
    return result;
}
