#pragma once
// Where this process's resident memory lies, from /proc/self/smaps, in MB: the code and data of shared
// libraries and of the program, font files mapped, the C library's main heap and how much of the C library's
// heaps is in use, the 2 MiB-aligned anonymous mappings (the block arena's blocks) and the other anonymous
// mappings (threads' heaps, large images, stacks). Zeros where the system does not say.

#include <QFile>
#include <QRegularExpression>

#include <benchmark/benchmark.h>
#include <malloc.h>

struct TBenchMemoryMap {
    double Libraries = 0, Program = 0, Fonts = 0, OtherFiles = 0, Heap = 0, Arena = 0, Anonymous = 0;
    double MallocInUse = 0, MallocFree = 0;
};

inline TBenchMemoryMap Bench_MemoryMap() {
    TBenchMemoryMap M;
    QFile Smaps(QStringLiteral("/proc/self/smaps"));
    if (!Smaps.open(QIODevice::ReadOnly)) return M;
    static const QRegularExpression Head(
        QStringLiteral("^([0-9a-f]+)-([0-9a-f]+) \\S+ \\S+ \\S+ \\S+\\s*(.*)$"));
    double *Into = nullptr;
    for (const QByteArray &Line : Smaps.readAll().split('\n')) {
        const QRegularExpressionMatch m = Head.match(QString::fromUtf8(Line));
        if (m.hasMatch()) {
            const quint64 Start = m.captured(1).toULongLong(nullptr, 16),
                          End = m.captured(2).toULongLong(nullptr, 16);
            const QString Name = m.captured(3);
            constexpr quint64 kTwoMiB = 2 << 20;
            if (Name.isEmpty())
                Into = Start % kTwoMiB == 0 && (End - Start) % kTwoMiB == 0 ? &M.Arena : &M.Anonymous;
            else if (Name == QLatin1String("[heap]"))
                Into = &M.Heap;
            else if (Name.startsWith(QLatin1Char('[')))
                Into = &M.Anonymous;
            else if (Name.contains(QLatin1String(".so")))
                Into = &M.Libraries;
            else if (Name.endsWith(QLatin1String(".ttf"), Qt::CaseInsensitive) ||
                     Name.endsWith(QLatin1String(".otf"), Qt::CaseInsensitive) ||
                     Name.endsWith(QLatin1String(".ttc"), Qt::CaseInsensitive))
                Into = &M.Fonts;
            else if (Name.contains(QLatin1String("/bench")) || Name.contains(QLatin1String("vekarn")))
                Into = &M.Program;
            else
                Into = &M.OtherFiles;
        } else if (Into && Line.startsWith("Rss:")) {
            *Into += Line.mid(4).trimmed().split(' ').front().toDouble() / 1024.0;
        }
    }
    const struct mallinfo2 Info = mallinfo2();
    M.MallocInUse = double(Info.uordblks + Info.hblkhd) / (1 << 20);
    M.MallocFree = double(Info.fordblks) / (1 << 20);
    return M;
}

// The map as counters named PREFIX_libs, PREFIX_heap, ...
inline void Bench_CountMemoryMap(benchmark::State &state, const char *APrefix, const TBenchMemoryMap &M) {
    const std::string P(APrefix);
    state.counters[P + "_libs"] = M.Libraries + M.Program;
    state.counters[P + "_fonts"] = M.Fonts;
    state.counters[P + "_files"] = M.OtherFiles;
    state.counters[P + "_heap"] = M.Heap;
    state.counters[P + "_arena"] = M.Arena;
    state.counters[P + "_anon"] = M.Anonymous;
    state.counters[P + "_malloc_used"] = M.MallocInUse;
    state.counters[P + "_malloc_free"] = M.MallocFree;
}
