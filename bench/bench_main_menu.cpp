// Opening the Edit menu on a 4-page song with a selection: every item asks its entry whether it could act
// (silently, calculation only) before the menu shows. Goal: 25 ms.
#include "BenchWindow.h"

#include "Vek4.Buffer.SimpleBuffer.Status.h"

#include <QMenu>

#include <benchmark/benchmark.h>

namespace {

void BM_MainMenu_OpenEditMenu(benchmark::State &state) {
    Bench_EnsureWidgetApplication();
    TBenchWindow W(Bench_SongOfPages(4));
    TVek4CommandArgs right = CommandArgs_I(mdRight);
    right.B[0] = true;
    for (int i = 0; i < 8; ++i)
        W.Form->CommandTable().Run(QStringLiteral("KeyDown_MoveCaret"), right);
    QMenu *edit = W.Form->findChild<QMenu *>(QStringLiteral("mnuEdit"));
    if (!edit) {
        state.SkipWithError("no Edit menu");
        return;
    }
    for (auto _ : state) {
        emit edit->aboutToShow();
        state.PauseTiming();
        emit edit->aboutToHide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MainMenu_OpenEditMenu)->Unit(benchmark::kMillisecond);

} // namespace
