// A mouse move during a drag on the score view of the main window (offscreen, 1200 x 900 pixels), to the
// feedback painted on the widget: in extend mode an attached text of Bench_GeneratedSong(60) (4 pages) is
// dragged with Ctrl held, so every move runs the hit test, finds the note the copy would hang on, moves the
// dashed outline, attach line and cross, and repaints where they were and where they go. No rebuild may
// happen; the counter rebuilds_during_moves says so (0).
#include "BenchSong.h"
#include "BenchWindow.h"
#include "Vek4.ABC.DocumentFile.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.DocumentScope.h"
#include "Vek4.Basic.FileNames.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Form.Main.Mouse.h"
#include "Vek4.Form.Main.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

// Counts the paints of a widget.
class TPaintCounter : public QObject {
public:
    int64_t Paints = 0;
    bool eventFilter(QObject *, QEvent *AEvent) override {
        if (AEvent->type() == QEvent::Paint) ++Paints;
        return false;
    }
};

void SendMouse(QWidget *AWidget, QEvent::Type AType, QPoint APoint, Qt::MouseButtons AButtons) {
    const Qt::MouseButton Button = AType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent E(AType, APoint, AWidget->mapToGlobal(APoint), Button, AButtons, Qt::NoModifier);
    QCoreApplication::sendEvent(AWidget, &E);
}

void BM_DragMoveToRepaintedFeedback(benchmark::State &state) {
    Bench_EnsureWidgetApplication();
    QTemporaryDir dir;
    BaseFolder_Set(dir.path());
    TVek4DocumentScope scope;
    ApplicationOptions().SetToDefault(true);
    ApplicationOptions().SaveToFile();
    const QString path = dir.filePath(QStringLiteral("song.vekabc"));
    QString text = Bench_GeneratedSong(60);
    text.replace(
        QStringLiteral(".Attachments\r"),
        QStringLiteral(
            ".Attachments\rText@2,1(0.00,-2.50) = Default, abc, {}, [U], $FF0000FF, False, False\r"));
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(ABC_Document_ToFileBytes(text));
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
        form.Operation_SetEditMode(emExtend);
        QCoreApplication::processEvents();
        const bool bCopy = state.range(0) == 1;
        form.ScoreViewMouse().SetShiftStateSource(
            [bCopy] { return bCopy ? TShiftState{ssCtrl} : TShiftState{}; });
        QWidget *box = form.GetScorePanel()->PaintBox;
        TVek4SimpleBuffer *model = form.GetSimpleBuffer();
        int32_t attach = -1;
        for (int32_t a = 0; a < model->Attach_GetCount() && attach < 0; ++a)
            if (model->Attach_IsAttachText(a)) attach = a;
        TrecVek4SymbolBufferIndex index;
        index.InitializeToAttach(attach);
        const QPoint press = model->GetDeviceRectOfSymbol(index).center();
        SendMouse(box, QEvent::MouseButtonPress, press, Qt::LeftButton);
        SendMouse(box, QEvent::MouseMove, press + QPoint(10, 10), Qt::LeftButton);
        QCoreApplication::processEvents();
        const int64_t rebuilds = form.GetABCSynRichEdit()->GetRebuildCount();
        TPaintCounter paints;
        box->installEventFilter(&paints);
        // Back and forth across the neighbouring notes, so the copy changes its note now and then.
        int32_t step = 0;
        for (auto _ : state) {
            const QPoint to = press + QPoint(10 + (step % 20) * 6, 12 + (step % 3) * 4);
            ++step;
            const auto start = std::chrono::steady_clock::now();
            SendMouse(box, QEvent::MouseMove, to, Qt::LeftButton);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
            state.SetIterationTime(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        state.counters["pages"] = model->GetPagesCount();
        state.counters["rebuilds_during_moves"] =
            double(form.GetABCSynRichEdit()->GetRebuildCount() - rebuilds);
        state.counters["paints_per_move"] =
            benchmark::Counter(double(paints.Paints), benchmark::Counter::kAvgIterations);
        SendMouse(box, QEvent::MouseButtonRelease, press, Qt::NoButton);
    }
    BaseFolder_Clear();
}
BENCHMARK(BM_DragMoveToRepaintedFeedback)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
