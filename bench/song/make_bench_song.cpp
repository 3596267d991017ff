// Writes the benchmarks' generated songs as documents, to look at them or time them with other tools:
//   make-bench-song PAGES FILE.vekabc     the song with verses that fills PAGES pages
//   make-bench-song --random MB FILE.vekabc   MB megabytes of random notes with now and then a chord,
//                                             a slur or a tuplet (Bench_RandomNotesText)
#include "../BenchSongPages.h"
#include "MyUtils.BlockArena.h"
#include "Vek4.ABC.DocumentFile.h"

#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char *argv[]) {
    KtBlockArena::TuneHeap();
    QGuiApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    QStringList args = QCoreApplication::arguments();
    const bool bRandom = args.size() == 4 && args[1] == QStringLiteral("--random");
    if (bRandom) args.removeAt(1);
    bool bNumber = false;
    const int Count = args.size() == 3 ? args[1].toInt(&bNumber) : 0;
    if (!bNumber || Count < 1) {
        err << "usage: make-bench-song PAGES FILE.vekabc | make-bench-song --random MB FILE.vekabc\n";
        return 2;
    }
    int Stanzas = 0;
    const QString Text =
        bRandom ? Bench_RandomNotesText(int64_t(Count) << 20) : Bench_SongOfPages(Count, &Stanzas);
    if (!ABC_Document_SaveToFile(args[2], Text)) {
        err << "cannot write " << args[2] << "\n";
        return 1;
    }
    if (!bRandom) out << args[2] << ": " << Stanzas << " stanzas, " << Count << " pages\n";
    return 0;
}
