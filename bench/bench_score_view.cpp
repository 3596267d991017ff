// The score view of the main window (offscreen, 1266 x 760 pixels, 100 %) on the generated song with
// verses (Bench_SongOfPages), the caret on the middle symbol and the view scrolled to it:
//   RepaintVisiblePage/PAGES: one frame of the view, from the redraw to the picture on the widget,
//     with no rebuild;
//   NoteKeyToRedrawnPage/PAGES: the key "5" pressed and released on the view, to the redrawn page on
//     the widget: the edit command's plan, the new text, the rebuild, the undo step and the frame.
// Each time ends when the widget has painted; what the window leaves for later (the old model's
// freeing) and the undo that takes the note back run outside it.
#include "BenchWindow.h"

#include <QKeyEvent>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

void CaretToMiddle(TFormVek4Main &AForm) {
    const int32_t Middle = AForm.GetSimpleBuffer()->Basic_GetCount() / 2;
    AForm.SetupCaretPos(TrecVek4CaretPos_Index::Create(Middle, true), true, false);
    QCoreApplication::processEvents();
}

// Runs what the window does now and paints what it asked to paint; the seconds it took. Never inlined, so
// that a profiler can be told to count just this (callgrind --toggle-collect='*SecondsToPaint*').
template <class F> [[gnu::noinline]] double SecondsToPaint(F ADo) {
    const auto Start = std::chrono::steady_clock::now();
    ADo();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

void BM_ScoreView_RepaintVisiblePage(benchmark::State &state) {
    Bench_EnsureWidgetApplication();
    TBenchWindow W(Bench_SongOfPages(int32_t(state.range(0))));
    CaretToMiddle(*W.Form);
    TKtScorePanel *Panel = W.Form->GetScorePanel();
    for (auto _ : state) {
        state.SetIterationTime(SecondsToPaint([Panel] { Panel->Redraw(0); }));
        QCoreApplication::processEvents();
    }
    state.counters["pages"] = W.Form->GetSimpleBuffer()->GetPagesCount();
}
BENCHMARK(BM_ScoreView_RepaintVisiblePage)->Arg(4)->Arg(40)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ScoreView_NoteKeyToRedrawnPage(benchmark::State &state) {
    Bench_EnsureWidgetApplication();
    TBenchWindow W(Bench_SongOfPages(int32_t(state.range(0))));
    CaretToMiddle(*W.Form);
    TKtScorePanel *Panel = W.Form->GetScorePanel();
    for (auto _ : state) {
        state.SetIterationTime(SecondsToPaint([Panel] {
            QKeyEvent Press(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
            QCoreApplication::sendEvent(Panel, &Press);
            QKeyEvent Release(QEvent::KeyRelease, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
            QCoreApplication::sendEvent(Panel, &Release);
        }));
        QCoreApplication::processEvents();
        W.Form->Operation_Undo();
        QCoreApplication::processEvents();
    }
    state.counters["pages"] = W.Form->GetSimpleBuffer()->GetPagesCount();
}
BENCHMARK(BM_ScoreView_NoteKeyToRedrawnPage)->Arg(4)->Arg(40)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
