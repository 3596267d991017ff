// Prints the type of every line of a score document and the records of its sections.
//   vekabc-dump FILE.vekabc
#include "Vek4.ABC.BufferDump.h"
#include "Vek4.ABC.DocumentFile.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        err << "usage: vekabc-dump FILE.vekabc\n";
        return 2;
    }
    QString text;
    int32_t version = 0;
    switch (ABC_Document_LoadFromFile(args[1], text, version)) {
    case dlrCannotRead:
        err << "cannot read " << args[1] << "\n";
        return 1;
    case dlrNoFileMarker:
        err << args[1] << ": the first line does not carry the file marker VEK-ABC\n";
        return 1;
    case dlrOK:
        break;
    }
    const TVek4ABCBuffer buffer(text);
    out << "file: " << args[1] << ", version " << version << "\n" << ABC_Buffer_Dump(buffer);
    return 0;
}
