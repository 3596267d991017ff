// Rendering the generated 40-page song with repeats into the player's buffer, the buffer's update
// included: the wait between the play key and the first note.
#include "BenchRepeatSong.h"
#include "BenchSong.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "MyUtils.Melody.h"
#include "Vek4.ABC.Buffer.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Platform.RecordingMidiDevice.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The song is parsed and laid out once before the timing starts; each round then renders that same
// model again into the program's global player, which lives only as long as the benchmark.
constexpr int LinesOf40Pages = 720;

void BM_Render_SongWithRepeats(benchmark::State &state) {
    Bench_EnsureFonts();
    const QString text = Bench_GeneratedSongWithRepeats(LinesOf40Pages);
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    TVek4ABCBuffer buffer(text);
    TVek4SimpleBuffer model(buffer);
    TVek4MelodyConfig Config;
    Config.DeviceProvider = std::make_shared<TKtRecordingMidiDeviceProvider>(1);
    Config.ModeResetPause_ms = 0;
    Config.bManualTicks = true;
    // The renderer takes no player as an argument but writes into the global one, so it has to be
    // in place before the first round.
    GlobalVek4Melody() = std::make_unique<TVek4Melody>(Config);
    TrecVek5MakeBufferOptions Options;
    Options.SetToDefault(true);
    size_t Events = 0;
    for (auto _ : state) {
        model.Melody_MakeBuffer_ForAnySong(0, Options);
        model.Melody_UpdateBuffer();
        // Overwritten each round, so the counter gives the channel 0 events of the last render,
        // not a sum over the rounds.
        Events = GlobalVek4Melody()->MidiBuffer()->TrackEventList.ChannelEvent[0].size();
        benchmark::DoNotOptimize(Events);
    }
    state.counters["channel0_events"] = double(Events);
    // Frees the player so that a benchmark run later in this process does not find it.
    GlobalVek4Melody().reset();
}
BENCHMARK(BM_Render_SongWithRepeats)->Unit(benchmark::kMillisecond);

} // namespace
