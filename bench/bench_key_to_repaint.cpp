// A note key pressed on the score view of the main window (offscreen), to the page painted again: the
// key through the view's key filter and the key map, the edit command, the rebuild of a 4-page song, the
// redraw of the view's back buffer and the paint of the view. Undoing the note (and the line break when
// the note overfilled its line) between runs is not timed.
#include "BenchSong.h"
#include "Vek4.ABC.DocumentFile.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.DocumentScope.h"
#include "Vek4.Basic.FileNames.h"
#include "Vek4.Form.Main.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void EnsureWidgetApplication() {
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char arg0[] = "bench";
    static char *argv[] = {arg0, nullptr};
    new QApplication(argc, argv);
}

void BM_KeyToRepaintedPage(benchmark::State &state) {
    EnsureWidgetApplication();
    QTemporaryDir dir;
    BaseFolder_Set(dir.path());
    TVek4DocumentScope scope;
    ApplicationOptions().SetToDefault(true);
    ApplicationOptions().SaveToFile();
    const QString path = dir.filePath(QStringLiteral("song.vekabc"));
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(ABC_Document_ToFileBytes(Bench_GeneratedSong(72)));
    }
    TVek4MainFormPrompts prompts;
    prompts.ShowMessage = [](const QString &) {};
    prompts.AskYesNo = [](const QString &) { return false; };
    prompts.AskOkCancel = prompts.AskYesNo;
    prompts.ShowOperationHint = [](TrecVek4OperationHintPrompt &) { return false; };
    {
        TFormVek4Main form(prompts);
        form.SetInstanceLockFileName(dir.filePath(QStringLiteral("instance.lock")));
        form.SetCommandLine({path});
        form.FormActivate();
        form.resize(1200, 900);
        form.show();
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
    BaseFolder_Clear();
}
BENCHMARK(BM_KeyToRepaintedPage)->Unit(benchmark::kMillisecond);

} // namespace
