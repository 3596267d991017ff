// A note key pressed on the score view of the main window (offscreen), to the page painted again: the
// key through the view's key filter and the key map, the edit command, the rebuild of a 4-page song, the
// redraw of the view's back buffer and the paint of the view, with and without the status bar. Undoing
// the note (and the line break when the note overfilled its line) between runs is not timed. Then a
// burst of mouse moves to the status bar's mouse fields.
//
// The refresh of the toolbars after a note key on the 40-page song: every button of the visible toolbars
// asks its entry, silently, whether it could act (the window runs it once, on the turn of the event loop
// after the key's paint).
//
// Also the part of every rebuild that keeps the crash report ready: the document encoded as on disk and
// the debug lines, handed to the fatal-signal handler.
//
// And in extend mode on a song of 40 pages: Right moving the highlight to the next note, key to
// repainted page; gathering the favourite symbols and drum pitches from that song.
#include "BenchSong.h"
#include "BenchSongPages.h"
#include "BenchWindow.h"
#include "Vek4.ABC.DocumentFile.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.DocumentScope.h"
#include "Vek4.Basic.FileNames.h"
#include "Vek4.Form.Main.StatusBar.h"
#include "Vek4.Form.Main.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// The main window on a song (the generated song of 72 lines unless told), shown offscreen.
class TBenchMainWindow {
public:
    explicit TBenchMainWindow(const QString &ASong = Bench_GeneratedSong(72)) {
        Bench_EnsureWidgetApplication();
        BaseFolder_Set(FDir.path());
        ApplicationOptions().SetToDefault(true);
        ApplicationOptions().SaveToFile();
        const QString path = FDir.filePath(QStringLiteral("song.vekabc"));
        {
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write(ABC_Document_ToFileBytes(ASong));
        }
        TVek4MainFormPrompts prompts;
        prompts.ShowMessage = [](const QString &) {};
        prompts.AskYesNo = [](const QString &) { return false; };
        prompts.AskOkCancel = prompts.AskYesNo;
        prompts.ShowOperationHint = [](TrecVek4OperationHintPrompt &) { return false; };
        prompts.ShowException = [](const QString &) {};
        Form = std::make_unique<TFormVek4Main>(prompts);
        Form->SetInstanceLockFileName(FDir.filePath(QStringLiteral("instance.lock")));
        Form->SetCommandLine({path});
        Form->FormActivate();
        Form->resize(1200, 900);
        Form->show();
        QCoreApplication::processEvents();
    }
    ~TBenchMainWindow() {
        Form.reset();
        BaseFolder_Clear();
    }

    std::unique_ptr<TFormVek4Main> Form;

private:
    QTemporaryDir FDir;
    TVek4DocumentScope FScope;
};

// Argument 1: with the status bar, as the window runs; 0: the status bar hidden, for comparison.
void BM_KeyToRepaintedPage(benchmark::State &state) {
    TBenchMainWindow window;
    TFormVek4Main &form = *window.Form;
    form.GetStatusBar()->setVisible(state.range(0) != 0);
    QCoreApplication::processEvents();
    TKtScorePanel *panel = form.GetScorePanel();
    const int32_t middle = form.GetSimpleBuffer()->Basic_GetCount() / 2;
    const QString original = form.GetABCSynRichEdit()->GetABCText();
    int32_t steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        form.SetupCaretPos(TrecVek4CaretPos_Index::Create(middle, true), false, false);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
        QCoreApplication::sendEvent(panel, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
        QCoreApplication::sendEvent(panel, &release);
        panel->PaintBox->repaint();
        state.PauseTiming();
        // The note, and the line break when it overfilled its line.
        for (int32_t i = 0; i < 3 && form.GetABCSynRichEdit()->GetABCText() != original; ++i, ++steps)
            form.Operation_Undo();
        state.ResumeTiming();
    }
    state.counters["pages"] = form.GetSimpleBuffer()->GetPagesCount();
    state.counters["undo_steps_per_key"] = benchmark::Counter(steps, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_KeyToRepaintedPage)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A burst of 100 mouse moves over the first page of the score view, then the event loop until the view
// has painted: the two mouse fields of the status bar are filled once per paint, from the last move,
// however many moves came before it. Counters per burst: the paints of the view and the label updates.
void BM_MouseMoveBurstToStatusBar(benchmark::State &state) {
    TBenchMainWindow window;
    TFormVek4Main &form = *window.Form;
    TKtGDIPlusPaintBox *view = form.GetScorePanel()->PaintBox;
    TVek4MainStatusBar *bar = form.GetStatusBar();
    QCoreApplication::processEvents();
    const int64_t labels0 = bar->GetLabelUpdateCount(), paints0 = bar->GetViewPaintCount();
    // Over the first hundred symbols of the song, forward and back on alternate bursts, so that every
    // move lands on another symbol.
    std::vector<QPointF> points;
    const TVek4SimpleBuffer &model = *form.GetSimpleBuffer();
    for (int32_t i = 0; i < 100; ++i) {
        const TGPRectF box = model.Basic_GetSymbol(i)->BoundsWithPos();
        points.push_back(QPointF(form.GetScorePanel()->PagePosToDevicePos(
            TrecVek4PagePos::Create(model.GetPageIndexFromBasicIndex(i), box.center()))));
    }
    int32_t burst = 0;
    for (auto _ : state) {
        for (int32_t i = 0; i < 100; ++i) {
            const QPointF at = points[size_t(burst % 2 ? 99 - i : i)];
            QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(view, &move);
        }
        while (bar->MouseFieldsPending())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        ++burst;
    }
    state.counters["view_paints_per_burst"] =
        benchmark::Counter(double(bar->GetViewPaintCount() - paints0), benchmark::Counter::kAvgIterations);
    state.counters["label_updates_per_burst"] =
        benchmark::Counter(double(bar->GetLabelUpdateCount() - labels0), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MouseMoveBurstToStatusBar)->Unit(benchmark::kMillisecond);

void BM_ToolBarRefreshAfterNoteKey(benchmark::State &state) {
    Bench_EnsureWidgetApplication();
    TBenchWindow W(Bench_SongOfPages(int32_t(state.range(0))));
    TFormVek4Main &form = *W.Form;
    const int32_t middle = form.GetSimpleBuffer()->Basic_GetCount() / 2;
    form.SetupCaretPos(TrecVek4CaretPos_Index::Create(middle, true), true, false);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    QCoreApplication::sendEvent(form.GetScorePanel(), &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    QCoreApplication::sendEvent(form.GetScorePanel(), &release);
    QCoreApplication::processEvents();
    for (auto _ : state)
        form.UpdateToolBarButtons();
    state.counters["pages"] = form.GetSimpleBuffer()->GetPagesCount();
}
BENCHMARK(BM_ToolBarRefreshAfterNoteKey)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_CrashCopyKeptAfterRebuild(benchmark::State &state) {
    TBenchMainWindow window;
    TFormVek4Main &form = *window.Form;
    for (auto _ : state)
        form.CrashSignal_UpdateDocument();
    state.counters["pages"] = form.GetSimpleBuffer()->GetPagesCount();
    state.counters["text_chars"] = form.GetABCSynRichEdit()->GetTextLength();
}
BENCHMARK(BM_CrashCopyKeptAfterRebuild)->Unit(benchmark::kMicrosecond);

// The song of 40 pages; the widget application comes first, as the fonts would otherwise make a plain one.
QString SongOf40Pages() {
    Bench_EnsureWidgetApplication();
    return Bench_SongOfPages(40);
}

// Extend mode, a note in the middle of the song highlighted, Right through the view's key filter and the
// key map to the page painted again.
void BM_ExtendRightToRepaintedPage(benchmark::State &state) {
    TBenchMainWindow window(SongOf40Pages());
    TFormVek4Main &form = *window.Form;
    form.Operation_SetEditMode(emExtend);
    QCoreApplication::processEvents();
    TKtScorePanel *panel = form.GetScorePanel();
    const TVek4SimpleBuffer &model = *form.GetSimpleBuffer();
    int32_t middle = model.Basic_GetCount() / 2;
    while (middle < model.Basic_GetCount() && !model.Basic_IsNote(middle))
        ++middle;
    TrecVek4Highlight start;
    start.InitializeToBasic(middle);
    int32_t moved = 0;
    for (auto _ : state) {
        state.PauseTiming();
        form.SetHighlight(start);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QCoreApplication::sendEvent(panel, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
        QCoreApplication::sendEvent(panel, &release);
        panel->PaintBox->repaint();
        state.PauseTiming();
        moved += form.GetHighlight().BasicIndex != middle;
        state.ResumeTiming();
    }
    state.counters["pages"] = form.GetSimpleBuffer()->GetPagesCount();
    state.counters["moved"] = benchmark::Counter(moved, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ExtendRightToRepaintedPage)->Unit(benchmark::kMillisecond);

// The favourite symbols and the favourite drum pitches gathered from the song of 40 pages.
void BM_GatherFavoritesFromSong(benchmark::State &state) {
    TBenchMainWindow window(SongOf40Pages());
    TFormVek4Main &form = *window.Form;
    const TVek4SimpleBuffer &model = *form.GetSimpleBuffer();
    TVek4Favorites &favorites = form.Favorites();
    for (auto _ : state) {
        favorites.FavoriteKey_LoadFromCurrDoc(model);
        favorites.FavoriteDrumPitch_LoadFromCurrDoc(model);
    }
    state.counters["pages"] = model.GetPagesCount();
    state.counters["attachments"] = model.Attach_GetCount();
    const int32_t empty = favorites.FavoriteKey_GetFirstEmptyItemIndex();
    state.counters["slots_filled"] = empty < 0 ? FavoriteItemCount : empty;
}
BENCHMARK(BM_GatherFavoritesFromSong)->Unit(benchmark::kMillisecond);

} // namespace
