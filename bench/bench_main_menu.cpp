// Opening the Edit menu on a 4-page song with a selection: every item asks its entry whether it could act
// (silently, calculation only) before the menu shows. Goal: 25 ms.
// Opening each context menu of the score view on a 40-page song, every submenu included, with every
// item's question: goal 1 ms. Opening the notes drop-down on the same song, with every item's question:
// goal 1 ms. The beat-group chooser with 12 candidates made and drawn: goal 16 ms.
#include "BenchWindow.h"

#include "Vek4.Buffer.SimpleBuffer.Status.h"
#include "Vek4.Form.PopupChooser.h"

#include <QMenu>

#include <benchmark/benchmark.h>

namespace {

// A selection of the first eight symbols, as the menus' questions see it.
void SelectEightSymbols(TBenchWindow &W) {
    TVek4CommandArgs right = CommandArgs_I(mdRight);
    right.B[0] = true;
    for (int i = 0; i < 8; ++i)
        W.Form->CommandTable().Run(QStringLiteral("KeyDown_MoveCaret"), right);
}

void BM_MainMenu_OpenEditMenu(benchmark::State &state) {
    Bench_EnsureWidgetApplication();
    TBenchWindow W(Bench_SongOfPages(4));
    SelectEightSymbols(W);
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

void ShowAll(QMenu *AMenu) {
    emit AMenu->aboutToShow();
    for (QAction *A : AMenu->actions())
        if (QMenu *Sub = A->menu()) ShowAll(Sub);
}

void BM_PopupMenu_Open(benchmark::State &state, TVek4PopupMenuKind AKind) {
    Bench_EnsureWidgetApplication();
    static TBenchWindow *W = new TBenchWindow(Bench_SongOfPages(40));
    SelectEightSymbols(*W);
    QMenu *menu = W->Form->GetPopupMenu(AKind);
    for (auto _ : state)
        ShowAll(menu);
}
BENCHMARK_CAPTURE(BM_PopupMenu_Open, standard, pmkStandardMode)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PopupMenu_Open, extend, pmkExtendMode)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PopupMenu_Open, page, pmkPageMode)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PopupMenu_Open, layout, pmkLayoutMode)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PopupMenu_Open, text, pmkABCText)->Unit(benchmark::kMillisecond);

void BM_DropdownMenu_OpenNotes(benchmark::State &state) {
    Bench_EnsureWidgetApplication();
    static TBenchWindow *W = new TBenchWindow(Bench_SongOfPages(40));
    SelectEightSymbols(*W);
    QMenu *menu = W->Form->DropdownMenu_Get(QStringLiteral("DropdownMenu_Notes"));
    for (auto _ : state)
        ShowAll(menu);
}
BENCHMARK(BM_DropdownMenu_OpenNotes)->Unit(benchmark::kMillisecond);

// Twelve beat groups of four eighths and sixteenths, each drawn as a voice preview.
void BM_PopupMenu_DVGroupChooser12(benchmark::State &state) {
    Bench_EnsureWidgetApplication();
    const QStringList patterns{
        QStringLiteral("1/ 2/ 3/ 4/"),     QStringLiteral("1/. 2// 3/ 4/"), QStringLiteral("1/ 2/. 3// 4/"),
        QStringLiteral("1// 2// 3/ 4/"),   QStringLiteral("1/ 2// 3// 4/"), QStringLiteral("1/ 2/ 3// 4//"),
        QStringLiteral("1/. 2// 3/. 4//"), QStringLiteral("1// 2/. 3/ 4/"), QStringLiteral("1/ 2/ 3/. 4//"),
        QStringLiteral("1// 2// 3// 4//"), QStringLiteral("1/ 2// 3/ 4//"), QStringLiteral("1// 2/ 3// 4/")};
    for (auto _ : state) {
        TVekPopupChooser C(nullptr, DVGroupChooser_Items(patterns, dvgiuc4th), {});
        benchmark::DoNotOptimize(C.Picture().constBits());
    }
}
BENCHMARK(BM_PopupMenu_DVGroupChooser12)->Unit(benchmark::kMillisecond);

} // namespace
