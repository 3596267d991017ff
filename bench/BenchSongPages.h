#pragma once
// The generated song of Bench_SongWithVerses made as long as a given number of pages, the large random
// text of the opening benchmark, and the process's memory figures.

#include "BenchSong.h"
#include "song/BenchRandomNotes.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.ABC.Buffer.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include <QFile>

#include <cstdint>

// The pages of the song of AStanzas stanzas, as the layout breaks it on a measuring surface in mm.
inline int32_t Bench_SongPages(int AStanzas) {
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    TVek4ABCBuffer buffer(Bench_SongWithVerses(AStanzas));
    const TVek4SimpleBuffer model(buffer);
    return model.GetPagesCount();
}

// The song with the most stanzas that still fits APages pages, so the last page is nearly full; a change
// of the layout that moves the page breaks changes the stanzas, not the pages. Calls Bench_EnsureFonts
// first.
inline QString Bench_SongOfPages(int32_t APages, int *AStanzas = nullptr) {
    Bench_EnsureFonts();
    int Low = 1, High = 2;
    while (Bench_SongPages(High) <= APages)
        Low = High, High *= 2;
    // Bench_SongPages(Low) <= APages < Bench_SongPages(High)
    while (High - Low > 1) {
        const int Mid = (Low + High) / 2;
        (Bench_SongPages(Mid) <= APages ? Low : High) = Mid;
    }
    if (AStanzas) *AStanzas = Low;
    return Bench_SongWithVerses(Low);
}

// Resident memory of this process now and at its peak since the last Bench_ResetPeakMemory, in MB
// (Linux /proc); 0 where the system does not say.
inline double Bench_MemoryMB(bool bPeak) {
    QFile Status(QStringLiteral("/proc/self/status"));
    if (!Status.open(QIODevice::ReadOnly)) return 0;
    const QByteArray Key = bPeak ? QByteArrayLiteral("VmHWM:") : QByteArrayLiteral("VmRSS:");
    for (const QByteArray &Line : Status.readAll().split('\n'))
        if (Line.startsWith(Key))
            return Line.mid(Key.size()).trimmed().split(' ').front().toDouble() / 1024.0;
    return 0;
}
inline void Bench_ResetPeakMemory() {
    QFile ClearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (ClearRefs.open(QIODevice::WriteOnly)) ClearRefs.write("5");
}
