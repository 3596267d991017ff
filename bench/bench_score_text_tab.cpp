// The score-text tab holding a very large text: loading ten megabytes into the editor (its colouring
// included) and then showing and painting the tab. A window is blocked for as long as one of these runs
// without returning to the event loop, so each is timed on its own; longest_event_ms is the longest single
// event-loop turn while the colouring of the lines out of view finishes afterwards.
#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.ABC.DocumentFile.h"
#include "Vek4.Basic.MusicFont.h"
#include "Vek4.Component.ABCSynRichEdit.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <random>

namespace {

void EnsureApp() {
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char arg0[] = "bench";
        static char *argv[] = {arg0, nullptr};
        new QApplication(argc, argv);
        MusicFont_Create();
    }
}

// A valid first line, a few sections, then printable text of every kind in lines of 100 characters.
QString BigText(qsizetype AChars) {
    std::mt19937 Rng(3);
    std::uniform_int_distribution<int> Char(0x20, 0x7E);
    QString t = QStringLiteral("// VEK-ABC File Ver 1.0 (for Vekarn v5.80h)\r.Title\rTitle = Big\r.Voice\r"
                               "1 2 3 4 | 5 6 7 1 $\r");
    t.reserve(AChars + 100);
    while (t.size() < AChars)
        t += (t.size() % 100 == 99) ? QChar(u'\r') : QChar(char16_t(Char(Rng)));
    return t;
}

void BM_ScoreTextTab_Load10MB(benchmark::State &state) {
    EnsureApp();
    QTemporaryDir Dir;
    const QString File = Dir.filePath(QStringLiteral("big.vekabc"));
    ABC_Document_SaveToFile(File, BigText(state.range(0)));
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    for (auto _ : state) {
        state.PauseTiming();
        TKtABCSynRichEdit Editor(nullptr, nullptr);
        Editor.resize(900, 700);
        Editor.SetCompiled(true);
        QElapsedTimer T;
        state.ResumeTiming();

        T.start();
        Editor.LoadFile(File, QString(), true);
        const double LoadMs = double(T.nsecsElapsed()) / 1e6;
        T.restart();
        Editor.show();
        QCoreApplication::processEvents();
        Editor.repaint();
        const double ShowMs = double(T.nsecsElapsed()) / 1e6;
        // Whatever is left to do runs as later turns of the event loop; none may take long.
        double Longest = 0;
        for (int i = 0; i < 20000 &&
                        QCoreApplication::instance()->eventDispatcher()->processEvents(QEventLoop::AllEvents);
             ++i) {
            Longest = std::max(Longest, double(T.nsecsElapsed()) / 1e6);
            T.restart();
        }
        state.counters["load_ms"] = LoadMs;
        state.counters["show_ms"] = ShowMs;
        state.counters["longest_event_ms"] = Longest;
        state.PauseTiming();
        Editor.hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ScoreTextTab_Load10MB)->Arg(10 << 20)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
