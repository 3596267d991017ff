// The floating palette: making it (after the first page is on the screen, so the start does not wait for
// it), and renewing the pictures of a favourite panel or of the external-font pages, which follow every
// change of the favourites and of the attachment text fonts.
//   FloatTool_Create: the whole palette with the demonstration favourites.
//   FloatTool_UpdateFavoriteKeys: the 36 favourite-symbol pictures and hints.
//   FloatTool_UpdateExternal: the 188 external-font cells.
#include "BenchWindow.h"
#include "Vek4.Favorites.h"
#include "Vek4.Form.FloatTool.h"

#include <benchmark/benchmark.h>

namespace {

TVek4Favorites &DemoFavorites() {
    static TVek4Favorites F = [] {
        TVek4Favorites Favorites;
        Favorites.FavoriteKey_InitForDemo();
        Favorites.FavoriteDrumPitch_InitForDemo();
        return Favorites;
    }();
    return F;
}

void BM_FloatTool_Create(benchmark::State &state) {
    Bench_EnsureWidgetApplication();
    for (auto _ : state) {
        TVek4FormFloatTool Palette(&DemoFavorites());
        benchmark::DoNotOptimize(Palette.FavoriteKeysButtons());
    }
}

void BM_FloatTool_UpdateFavoriteKeys(benchmark::State &state) {
    Bench_EnsureWidgetApplication();
    TVek4FormFloatTool Palette(&DemoFavorites());
    for (auto _ : state)
        Palette.UpdateExtendSymbolButtons_FavoriteKeys();
}

void BM_FloatTool_UpdateExternal(benchmark::State &state) {
    Bench_EnsureWidgetApplication();
    TVek4FormFloatTool Palette(&DemoFavorites());
    for (auto _ : state)
        Palette.UpdateExtendSymbolButtons_External();
}

} // namespace

BENCHMARK(BM_FloatTool_Create)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloatTool_UpdateFavoriteKeys)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloatTool_UpdateExternal)->Unit(benchmark::kMillisecond);
