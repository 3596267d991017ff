// Playback timing under a busy main thread. A passage plays in real time through the built-in
// synthesizer while the main thread is kept busy, which makes the 5 ms clock ticks late. For every
// note the time the synthesizer starts it (on its own sample clock, through its sequencer) is
// compared with its intended time (the first note's start plus the note's distance from it in the
// song).
//
// Two passages: BM_PlaybackTimingUnderRepaints plays a made-up one (sixteenths over chords);
// BM_PlaybackTimingOfRenderedSong plays a song rendered by the page model's song renderer with the
// default play options (clicks, ornaments, shortening, repeats and voltas), as the play key does.
//
// The first argument is the look-ahead in ms: 500 is the player's default; 1 hands each note over
// only at the tick that reaches it, as a player without look-ahead would. The second is the load:
// 0 repaints a page again and again (10 to 45 ms each, as a score page does); a number of ms blocks
// the main thread that long once a second (a slow rebuild or dialog).
//
// BM_PlaybackTimingWithPlayWindow plays a rendered 40-page song as a user does: the offscreen main window
// opens the play window, Space renders and starts the caret's song, and while it plays the window
// refreshes every 200 ms and the score view follows the playing note (scrolling and repainting on every
// playing-note message). The first argument is the look-ahead, the second how many seconds are played.
//
// Runs only by hand. The sound goes to the FluidSynth "file" driver (real-time paced, into
// /dev/null) unless VEKARN_BENCH_AUDIO_DRIVER names another one (pulseaudio, pipewire, alsa).

#include "BenchRepeatSong.h"
#include "BenchSong.h"
#include "BenchWindow.h"
#include "KtMetronome.h"
#include "Vek4.Component.ScorePanel.h"
#include "Vek4.Edit.CommandTable.h"
#include "Vek4.HMI.DialogDriver.h"
#include "Vek4.Platform.WindowMessage.h"
#include "frmPlay.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "MyUtils.Melody.h"
#include "Vek4.ABC.Buffer.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.DocumentScope.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Platform.FluidSynthDevice.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {
// A widget application, as the play window needs one.
void App() {
    Bench_EnsureWidgetApplication();
}

// Draws digits, lines and curves onto an A4 page at 150 dpi for about Ms milliseconds.
void RepaintPage(QImage &Page, double Ms) {
    QElapsedTimer Timer;
    Timer.start();
    QPainter P(&Page);
    P.setRenderHint(QPainter::Antialiasing);
    P.setFont(QFont(QStringLiteral("DejaVu Sans"), 14));
    int Row = 0;
    while (Timer.nsecsElapsed() < qint64(Ms * 1e6)) {
        P.fillRect(Page.rect(), Qt::white);
        for (int Line = 0; Line < 12; ++Line) {
            const int Y = 120 + Line * 130;
            P.drawText(60, Y, QStringLiteral("1 2 3 4 | 5 6 7 1 | 3 - 5 6 | 1 7 6 5 | %1").arg(Row++));
            QPainterPath Arc;
            Arc.moveTo(60, Y - 30);
            Arc.cubicTo(300, Y - 70, 700, Y - 70, 1100, Y - 30);
            P.drawPath(Arc);
            P.drawLine(60, Y + 10, 1180, Y + 10);
        }
    }
}

struct TPassage {
    // Note-ons in song order: channel, note and time (ms).
    struct Note {
        uint8_t Channel, Key;
        float Time;
    };
    std::vector<Note> Notes;
};

// The note-ons of the player's updated buffer, every channel.
TPassage PassageOfBuffer(TVek4Melody &M) {
    TPassage P;
    for (uint8_t Channel = 0; Channel < 16; ++Channel)
        for (const TMidiEventType &E : M.MidiBuffer()->TrackEventList.ChannelEvent[Channel])
            if (E.IsNoteOn()) P.Notes.push_back({Channel, E.Data[1], E.time});
    return P;
}

// Eight seconds at 120: sixteenths on channel 0 over chords on quarters on channel 1.
TPassage BuildPassage(TVek4Melody &M) {
    TMidiBufferInitStatus Init;
    Init.Initialize(0, TTact(), uint8_t(0), 120);
    M.InitBuffer(Init);
    const uint8_t Scale[] = {60, 62, 64, 65, 67, 69, 71, 72};
    for (int I = 0; I < 64; ++I)
        M.AddNote(I * 0.25f, 0.25f, 0, Scale[I % 8], 90, I);
    for (int Q = 0; Q < 16; ++Q)
        M.AddNotes(float(Q), 1, 1, {48, 52, 55}, 70, -2);
    M.UpdateBuffer();
    return PassageOfBuffer(M);
}

// Three lines of the generated song with repeats (a repeat with voltas "1." and "2.", grace notes,
// a tuplet, ornaments; 2/4 at 96) rendered into the player's buffer the way the play key renders the
// caret's song, without a window: about 25 seconds, clicks included. The renderer writes
// into the program's player, which must be M.
TPassage BuildRenderedSong(TVek4Melody &M) {
    Bench_EnsureFonts();
    TKtGraphics G;
    G.SetPageUnit(UnitMillimeter);
    const TVek4DocumentScope Scope(&G, TVek4DocumentScope::dssDefaults);
    TVek4ABCBuffer Buffer(Bench_GeneratedSongWithRepeats(3));
    TVek4SimpleBuffer Model(Buffer);
    TrecVek5MakeBufferOptions Options;
    Options.SetToDefaultFromApplicationOptions();
    if (GlobalVek4Melody().get() != &M || !Model.Melody_MakeBuffer_ForAnySong(0, Options)) return {};
    Model.Melody_UpdateBuffer();
    return PassageOfBuffer(M);
}

double Percentile(std::vector<double> V, double P) {
    if (V.empty()) return 0;
    std::sort(V.begin(), V.end());
    return V[size_t(std::min<double>(V.size() - 1, std::floor(P * double(V.size()))))];
}
} // namespace

namespace {
void SkipAll(benchmark::State &State, const char *AWhy) {
    State.SkipWithError(AWhy);
    for (auto _ : State) {
    }
}

// The program's player on the built-in synthesizer with the look-ahead of the benchmark's first argument,
// as the song renderer and the play window use it; nullptr (the benchmark skipped) when it did not open.
TKtFluidSynthDevice *MakePlayer(benchmark::State &State) {
    TVek4MelodyConfig Config;
    Config.Synth.AudioDriver = qEnvironmentVariableIsEmpty("VEKARN_BENCH_AUDIO_DRIVER")
                                   ? QStringLiteral("file")
                                   : qEnvironmentVariable("VEKARN_BENCH_AUDIO_DRIVER");
    Config.Synth.AudioFileName = QStringLiteral("/dev/null");
    Config.Synth.PeriodSize = 64;
    Config.ScheduleAhead_ms = float(State.range(0));
    QString Problem;
    Config.ShowMessage = [&Problem](const QString &Text) { Problem = Text; };
    GlobalVek4Melody() = std::make_unique<TVek4Melody>(Config);
    TVek4Melody &Melody = *GlobalVek4Melody();
    auto *Synth =
        Melody.MidiOut() ? dynamic_cast<TKtFluidSynthDevice *>(Melody.MidiOut()->Device()) : nullptr;
    if (!Synth) {
        const std::string Why = ("the built-in synthesizer did not open: " + Problem).toStdString();
        SkipAll(State, Why.c_str());
    }
    return Synth;
}

// The player of one benchmark, gone again when it ends.
struct TBenchPlayer {
    TKtFluidSynthDevice *Synth;
    explicit TBenchPlayer(benchmark::State &State) : Synth(MakePlayer(State)) {}
    ~TBenchPlayer() { GlobalVek4Melody().reset(); }
};

// The note-ons the synthesizer's sequencer delivered, with its tick (ms of its own clock).
struct TDelivered {
    std::mutex Lock;
    std::vector<std::pair<uint32_t, uint32_t>> Notes; // tick, message

    explicit TDelivered(TKtFluidSynthDevice &ASynth) {
        ASynth.SetDeliveryObserver([this](uint32_t Tick, uint32_t Msg) {
            if ((Msg & 0xF0) == 0x90 && ((Msg >> 16) & 0x7F) != 0) {
                std::lock_guard<std::mutex> G(Lock);
                Notes.emplace_back(Tick, Msg);
            }
        });
    }
};

// Gaps between the clock's steps, from a notification on the clock of the playback that starts now.
void WatchTickGaps(std::vector<double> &ATickGaps, std::shared_ptr<QElapsedTimer> ASinceLastStep) {
    GlobalMetronome()->AddNotify_Period_Normal(
        QStringLiteral("gaps"), {mneNewTimer},
        [&ATickGaps, ASinceLastStep](TMetronome *, TMetronomeNotifyFilter, float, float, TTact, int32_t,
                                     int32_t, bool &) {
            if (ASinceLastStep->isValid()) ATickGaps.push_back(double(ASinceLastStep->nsecsElapsed()) / 1e6);
            ASinceLastStep->start();
        });
}

void ReportErrors(benchmark::State &State, const TPassage &Passage, TDelivered &ADelivered,
                  const std::vector<double> &TickGaps);

// Counts the events an object receives that AWhich picks.
class TBenchEventCounter : public QObject {
public:
    TBenchEventCounter(QObject *ATarget, std::function<bool(QEvent *)> AWhich, int64_t &ACount)
        : FWhich(std::move(AWhich)), FCount(ACount) {
        ATarget->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *AEvent) override {
        if (FWhich(AEvent)) ++FCount;
        return false;
    }

private:
    std::function<bool(QEvent *)> FWhich;
    int64_t &FCount;
};
} // namespace

static void RunPlaybackTiming(benchmark::State &State, TPassage (*Build)(TVek4Melody &)) {
    App();
    const int64_t Stall_ms = State.range(1);
    const TBenchPlayer Player(State);
    if (!Player.Synth) return;
    TKtFluidSynthDevice *Synth = Player.Synth;
    TVek4Melody &Melody = *GlobalVek4Melody();
    const TPassage Passage = Build(Melody);
    if (Passage.Notes.empty()) return SkipAll(State, "the passage has no notes");
    TDelivered Delivered(*Synth);

    QImage Page(1240, 1754, QImage::Format_ARGB32_Premultiplied);
    std::mt19937 Random(7);
    std::uniform_real_distribution<double> RepaintMs(10, 45);
    QTimer Repaints;
    Repaints.setInterval(Stall_ms > 0 ? 1000 : 40);
    QObject::connect(&Repaints, &QTimer::timeout,
                     [&] { RepaintPage(Page, Stall_ms > 0 ? double(Stall_ms) : RepaintMs(Random)); });

    std::vector<double> TickGaps;
    for (auto _ : State) {
        Delivered.Notes.clear();
        Melody.ProcessBeforePlayOn();
        WatchTickGaps(TickGaps, std::make_shared<QElapsedTimer>());
        Melody.MidiPlay()->StepCallCount = 0;
        Melody.MidiPlay()->SetPlayOn(true);
        Repaints.start();
        while (Melody.MidiPlay()->GetPlayOn())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        Repaints.stop();
        QEventLoop Settle;
        QTimer::singleShot(300, &Settle, &QEventLoop::quit);
        Settle.exec();
    }
    ReportErrors(State, Passage, Delivered, TickGaps);
}

namespace {
void ReportErrors(benchmark::State &State, const TPassage &Passage, TDelivered &ADelivered,
                  const std::vector<double> &TickGaps) {
    // Match each delivered note-on with the k-th note of the passage on that channel and key.
    std::map<uint32_t, std::vector<float>> Expected;
    for (const TPassage::Note &N : Passage.Notes)
        Expected[uint32_t(N.Channel) << 8 | N.Key].push_back(N.Time);
    std::map<uint32_t, size_t> Seen;
    std::vector<std::pair<double, double>> Pairs; // intended song time, delivered tick
    {
        std::lock_guard<std::mutex> G(ADelivered.Lock);
        for (auto [Tick, Msg] : ADelivered.Notes) {
            const uint32_t Key = (Msg & 0x0F) << 8 | ((Msg >> 8) & 0x7F);
            const size_t K = Seen[Key]++;
            if (K < Expected[Key].size()) Pairs.emplace_back(Expected[Key][K], double(Tick));
        }
    }
    std::sort(Pairs.begin(), Pairs.end());
    std::vector<double> Errors;
    for (const auto &[SongTime, Tick] : Pairs)
        Errors.push_back(Tick - (Pairs.front().second + (SongTime - Pairs.front().first)));
    std::vector<double> AbsErrors;
    for (double E : Errors)
        AbsErrors.push_back(std::abs(E));

    State.counters["notes"] = double(Pairs.size());
    State.counters["notes_expected"] = double(Passage.Notes.size());
    State.counters["err_max_ms"] =
        AbsErrors.empty() ? 0 : *std::max_element(AbsErrors.begin(), AbsErrors.end());
    State.counters["err_p99_ms"] = Percentile(AbsErrors, 0.99);
    State.counters["err_mean_ms"] =
        AbsErrors.empty()
            ? 0
            : std::accumulate(AbsErrors.begin(), AbsErrors.end(), 0.0) / double(AbsErrors.size());
    State.counters["tick_gap_p99_ms"] = Percentile(TickGaps, 0.99);
    State.counters["tick_gap_max_ms"] =
        TickGaps.empty() ? 0 : *std::max_element(TickGaps.begin(), TickGaps.end());
    State.counters["err_median_ms"] = Percentile(AbsErrors, 0.5);
}
} // namespace

// The 40-page song in the main window; the play window plays the first State.range(1) seconds of it.
static void BM_PlaybackTimingWithPlayWindow(benchmark::State &State) {
    App();
    // The player first: the main window plays through the program's player.
    const TBenchPlayer Player(State);
    if (!Player.Synth) return;
    TKtFluidSynthDevice *Synth = Player.Synth;
    TVek4Melody &Melody = *GlobalVek4Melody();
    TBenchWindow Window(Bench_SongOfPages(40));
    const TVek4SimpleBuffer *Model = Window.Form->GetSimpleBuffer();
    const int32_t Pages = Model ? Model->GetPagesCount() : 0;
    if (Pages < 40) return SkipAll(State, "the song has not 40 pages");
    // Frames of the score view and the playing-note messages that show a note (clicks show none) while the
    // song plays.
    int64_t Frames = 0, NotesShown = 0;
    const TBenchEventCounter FrameCounter(
        Window.Form->GetScorePanel()->PaintBox, [](QEvent *E) { return E->type() == QEvent::Paint; }, Frames);
    const TBenchEventCounter NoteCounter(
        Window.Form.get(),
        [](QEvent *E) {
            const auto *M = E->type() == TKtWindowMessageEvent::EventType()
                                ? static_cast<TKtWindowMessageEvent *>(E)
                                : nullptr;
            return M && M->Msg == WM_MELODY_PLAYINGNOTE && M->WParam == pncNote && M->LParam >= 0;
        },
        NotesShown);
    Window.Form->SetupCaretPos(TrecVek4CaretPos_Index::Create(0, true), false, false);
    TDelivered Delivered(*Synth);
    const qint64 Played_ms = State.range(1) * 1000;

    TPassage Passage;
    std::vector<double> TickGaps;
    int64_t Refreshes = 0;
    double Render_ms = 0;
    for (auto _ : State) {
        Delivered.Notes.clear();
        HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
            auto &W = dynamic_cast<TVek4FormPlay &>(D.Dialog());
            QObject::connect(W.findChild<QTimer *>(), &QTimer::timeout, [&] { ++Refreshes; });
            QElapsedTimer Render;
            Render.start();
            // Space renders the caret's song and starts it.
            D.PressKey(Qt::Key_Space);
            Render_ms = double(Render.nsecsElapsed()) / 1e6;
            if (!W.IsPlaying()) return;
            Passage = PassageOfBuffer(Melody);
            Frames = NotesShown = 0;
            WatchTickGaps(TickGaps, std::make_shared<QElapsedTimer>());
            // The program's own modal loop sleeps between events: so does this one, looking every 5 ms.
            QElapsedTimer Playing;
            Playing.start();
            QEventLoop Loop;
            QTimer Look;
            Look.setInterval(5);
            QObject::connect(&Look, &QTimer::timeout, [&] {
                if (!W.IsPlaying() || Playing.elapsed() >= Played_ms) Loop.quit();
            });
            Look.start();
            Loop.exec();
            D.PressKey(Qt::Key_Escape);
            D.PressKey(Qt::Key_Escape);
        });
        Window.Form->CommandTable().Run(QStringLiteral("Operation_Play"));
        QEventLoop Settle;
        QTimer::singleShot(300, &Settle, &QEventLoop::quit);
        Settle.exec();
    }
    if (Passage.Notes.empty()) return State.SkipWithError("nothing played");
    // Only the notes of the seconds played are matched: the k-th delivery of a key is its k-th note.
    ReportErrors(State, Passage, Delivered, TickGaps);
    State.counters["render_ms"] = Render_ms;
    State.counters["pages"] = double(Pages);
    State.counters["view_frames"] = double(Frames);
    State.counters["notes_shown"] = double(NotesShown);
    State.counters["window_refreshes"] = double(Refreshes);
}

static void BM_PlaybackTimingUnderRepaints(benchmark::State &State) {
    RunPlaybackTiming(State, BuildPassage);
}
static void BM_PlaybackTimingOfRenderedSong(benchmark::State &State) {
    RunPlaybackTiming(State, BuildRenderedSong);
}
BENCHMARK(BM_PlaybackTimingUnderRepaints)
    ->Args({500, 0})
    ->Args({1, 0})
    ->Args({100, 300})
    ->Args({500, 300})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaybackTimingOfRenderedSong)
    ->Args({500, 300})
    ->Args({500, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaybackTimingWithPlayWindow)
    ->Args({500, 30})
    ->Args({500, 90})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
