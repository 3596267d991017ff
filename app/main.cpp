// Program entry. Until the main window exists the program only reports what it is.
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Vekarn"));
    QTextStream(stdout) << "Vekarn: the score editor's main window is not built yet; "
                           "the libraries and their tests are.\n";
    return 0;
}
