// The internal clipboard on long songs: taking 20 pages of the 40-page song onto the clipboard (the
// extraction alone, on the built model), and Ctrl+V of 20 pages with their attachments and both verses
// into the middle of the 40-page song, from the key to the rebuilt model (plan, replacement, rebuild and
// undo snapshot), the lyric question answered Yes. As in the editor, the old model is freed after the key
// and not timed. And Ctrl+C of 20 pages of the 40-page song until a second instance (a channel with its own
// thread and event loop, as another process has) holds the same clipboard, with the longest time the
// sender's event loop was kept from answering a key meanwhile.
#include "BenchEditorHost.h"
#include "BenchSong.h"
#include "BenchSongPages.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.ABC.Buffer.h"
#include "Vek4.Basic.MusicFont.h"
#include "Vek4.Buffer.SimpleBuffer.ClipBoard.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.ClipBoardExchange.h"
#include "Vek4.Edit.ClipBoardStream.h"
#include "Vek4.Edit.CommandTable.h"
#include "Vek4.Edit.Commands.h"
#include "Vek4.Edit.KeyMap.h"
#include "Vek4.Platform.InstanceChannel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <sys/stat.h>

namespace {

// The symbols of the first APages pages of the model.
TKtRange FirstPages(const TVek4SimpleBuffer &M, int32_t APages) {
    int32_t Last = 0;
    while (Last + 1 < M.Basic_GetCount() && M.GetPageIndexFromBasicIndex(Last + 1) < APages)
        ++Last;
    return TKtRange::Create2(0, Last);
}

void BM_ClipBoard_Extract20Pages(benchmark::State &state) {
    const QString text = Bench_SongOfPages(40);
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    TVek4ABCBuffer Buffer(text);
    TVek4SimpleBuffer Model(Buffer);
    const TKtRange Range = FirstPages(Model, 20);
    TrecVek4ClipBoardData_StandardMode Clip;
    for (auto _ : state) {
        _ExtractClipBoardDataFromBasicIndexRange(Model, Range, Clip);
        benchmark::DoNotOptimize(Clip);
    }
    state.counters["symbols"] = Clip.BasicSymbolCount;
    state.counters["attachments"] = double(Clip.AttachmentsInfoArray.size());
}
BENCHMARK(BM_ClipBoard_Extract20Pages)->Unit(benchmark::kMillisecond);

void BM_ClipBoard_Paste20Pages_KeyToRebuiltModel(benchmark::State &state) {
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    // The whole 20-page song on the clipboard, so that both of its verses lie inside the run.
    TrecVek4ClipBoardData_StandardMode Clip;
    {
        const QString Twenty = Bench_SongOfPages(20);
        TVek4ABCBuffer Buffer(Twenty);
        TVek4SimpleBuffer Model(Buffer);
        _ExtractClipBoardDataFromBasicIndexRange(Model, TKtRange::Create(0, Model.Basic_GetCount()), Clip);
    }
    const QString text = Bench_SongOfPages(40);
    TBenchEditorHost Host(text);
    int32_t pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Host.SetText(text);
        {
            TVek4EditCommands Commands(Host);
            TVek4CommandTable Table(Host);
            TVek4KeyMap Keys(Commands, Table, [] { return wapScore; });
            Commands.FillCommandTable(Table);
            TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
            M->InternalStatus.ClipBoardData_StandardMode = Clip;
            TrecVek4Selection Caret;
            Caret.InitializeToEmpty(M->Basic_GetCount() / 2, false);
            Host.SetSelection(Caret);
            state.ResumeTiming();
            uint16_t Key = 'V';
            benchmark::DoNotOptimize(Keys.FormKeyDown(Key, TShiftState{ssCtrl}));
            state.PauseTiming();
            pages = Host.GetSimpleBuffer()->GetPagesCount();
        }
        Host.FreeRetired();
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
    state.counters["verses"] = double(Clip.LyricsInfoArray.size());
}
BENCHMARK(BM_ClipBoard_Paste20Pages_KeyToRebuiltModel)->Unit(benchmark::kMillisecond);

void BM_ClipBoard_Copy20Pages_KeyToPeerClipboard(benchmark::State &state) {
    Bench_EnsureFonts();
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    TBenchEditorHost Host(Bench_SongOfPages(40));
    QTemporaryDir Dir;
    const QString Folder = Dir.filePath(QStringLiteral("channel"));
    ::mkdir(QFile::encodeName(Folder).constData(), 0700);
    TKtInstanceChannel Mine;
    Mine.Start(Folder, QStringLiteral("-sender"));
    TVek4ClipBoardExchange Exchange(Mine, [&Host] { return &Host.GetSimpleBuffer()->InternalStatus; });

    // The peer lives in its own thread.
    QThread PeerThread;
    PeerThread.start();
    QObject PeerContext;
    PeerContext.moveToThread(&PeerThread);
    std::atomic<int32_t> Received{0};
    TrecVek4SimpleBufferInternalStatus PeerStatus;
    TKtInstanceChannel *Peer = nullptr;
    TVek4ClipBoardExchange *PeerExchange = nullptr;
    QMetaObject::invokeMethod(
        &PeerContext,
        [&] {
            Peer = new TKtInstanceChannel;
            Peer->Start(Folder, QStringLiteral("-peer"));
            PeerExchange = new TVek4ClipBoardExchange(*Peer, [&PeerStatus] { return &PeerStatus; });
            PeerExchange->OnReceived = [&Received](int32_t) { ++Received; };
            Peer->OnMessage = [&PeerExchange](const TKtInstanceMessage &M) {
                PeerExchange->MyCopyDataMsg(M);
            };
        },
        Qt::BlockingQueuedConnection);

    TVek4EditCommands Commands(Host);
    TVek4CommandTable Table(Host);
    TVek4KeyMap Keys(Commands, Table, [] { return wapScore; });
    Commands.FillCommandTable(Table);
    Commands.Clipboard_CopyDataToExternalWindow = [&Exchange](int32_t AKind) {
        Exchange.Clipboard_CopyDataToExternalWindow(AKind);
    };
    const TKtRange Range = FirstPages(*Host.GetSimpleBuffer(), 20);
    double KeyMs = 0, LongestMs = 0;
    for (auto _ : state) {
        TrecVek4Selection Selection;
        Selection.Initialize(TrecVek4CaretPos_Index::Create(Range.StartIndex, false),
                             TrecVek4CaretPos_Index::Create(Range.StartIndex + Range.Length - 1, true));
        Host.SetSelection(Selection);
        const int32_t Before = Received;
        QElapsedTimer T;
        T.start();
        uint16_t Key = 'C';
        benchmark::DoNotOptimize(Keys.FormKeyDown(Key, TShiftState{ssCtrl}));
        KeyMs = std::max(KeyMs, T.nsecsElapsed() / 1e6);
        while (Received == Before) {
            const qint64 From = T.nsecsElapsed();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            LongestMs = std::max(LongestMs, (T.nsecsElapsed() - From) / 1e6);
        }
        state.SetIterationTime(double(T.nsecsElapsed()) / 1e9);
    }
    state.counters["key_ms"] = KeyMs;
    state.counters["longest_loop_block_ms"] = LongestMs;
    QByteArray Stream;
    ClipBoard_ToMemeoryStream(PeerStatus, 0, Stream);
    state.counters["stream_bytes"] = double(Stream.size());
    QMetaObject::invokeMethod(
        &PeerContext,
        [&] {
            delete PeerExchange;
            delete Peer;
        },
        Qt::BlockingQueuedConnection);
    PeerThread.quit();
    PeerThread.wait();
}
BENCHMARK(BM_ClipBoard_Copy20Pages_KeyToPeerClipboard)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
