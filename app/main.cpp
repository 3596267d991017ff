// Program entry: the main window, the document named on the command line (or the practice song on the
// first run), the message loop.
#include "Vek4.Form.Main.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vekarn"));
    TFormVek4Main form;
    // The window has said why it cannot run from this folder.
    if (form.FormCreateFailed()) return 1;
    form.SetCommandLine(QApplication::arguments().mid(1));
    form.show();
    return app.exec();
}
