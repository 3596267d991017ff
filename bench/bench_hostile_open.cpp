// Opening texts no person writes but anyone can hand the program: one very long voice line, a megabyte of
// random notes, ten megabytes of text after a valid first line, and many short lines (to see the build
// stay linear in the number of lines). Each run reads the file's bytes, parses the text and builds and
// lays out the page model, as opening a document does. peak_rss_mb is the process's peak so far, so run
// one benchmark at a time (--benchmark_filter) to read a case's own memory.
#include "BenchSong.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.ABC.Buffer.h"
#include "Vek4.ABC.DocumentFile.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>
#include <random>

namespace {

const QString kFirstLine = QStringLiteral("// ************** VEK-ABC File Ver 1.0 (for Vekarn v5.80h) **************\r");

// Notes, underlines, dots, dashes, accidentals, octave marks and barlines in random order.
QString RandomNotes(qsizetype AChars, bool bLineBreaks, uint32_t ASeed) {
    static const char *const Tokens[] = {"1", "2", "3", "4", "5", "6", "7", "0", "1_", "2__", "3.", "-",
                                         "#4", "b7", "5'", "6,", "|", "||", "|]", "(", ")", "{(3}", "1g"};
    std::mt19937 Rng(ASeed);
    std::uniform_int_distribution<size_t> Pick(0, std::size(Tokens) - 1);
    QString t;
    t.reserve(AChars + 16);
    qsizetype LineStart = 0;
    while (t.size() < AChars) {
        t += QLatin1String(Tokens[Pick(Rng)]);
        t += u' ';
        if (bLineBreaks && t.size() - LineStart > 80) {
            t += QStringLiteral("$\r");
            LineStart = t.size();
        }
    }
    return t;
}

QString LongLine(int64_t AChars) {
    return kFirstLine + QStringLiteral(".Voice\r") + RandomNotes(AChars, false, 1) + QStringLiteral("$\r");
}
QString RandomNotesDocument(int64_t AChars) {
    return kFirstLine + QStringLiteral(".Voice\r") + RandomNotes(AChars, true, 2);
}
// Printable text of every kind, no section names: none of it belongs to a section.
QString TextAfterFirstLine(int64_t AChars) {
    std::mt19937 Rng(3);
    std::uniform_int_distribution<int> Char(0x20, 0x7E);
    QString t = kFirstLine;
    t.reserve(AChars + t.size());
    while (t.size() < AChars)
        t += (t.size() % 100 == 99) ? QChar(u'\r') : QChar(char16_t(Char(Rng)));
    return t;
}
QString ShortLines(int64_t ALines) {
    QString t = kFirstLine + QStringLiteral(".Voice\r");
    for (int64_t i = 0; i < ALines; ++i)
        t += QStringLiteral("1 2 3 4 | 5 6 7 1 $\r");
    return t;
}

double PeakRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

void Open(benchmark::State &state, const QString &AText) {
    Bench_EnsureFonts();
    const QByteArray Bytes = ABC_Document_ToFileBytes(AText);
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    int32_t basics = 0, pages = 0;
    for (auto _ : state) {
        QString Text;
        int32_t Version = 0;
        ABC_Document_ReadBytes(Bytes, Text, Version);
        auto buffer = std::make_unique<TVek4ABCBuffer>(Text);
        auto model = std::make_unique<TVek4SimpleBuffer>(*buffer);
        basics = model->Basic_GetCount();
        pages = model->GetPagesCount();
        benchmark::DoNotOptimize(model.get());
    }
    state.counters["chars"] = double(AText.size());
    state.counters["basic_symbols"] = basics;
    state.counters["pages"] = pages;
    state.counters["peak_rss_mb"] = PeakRssMb();
}

void BM_Open_LongLine(benchmark::State &state) {
    Open(state, LongLine(state.range(0)));
}
BENCHMARK(BM_Open_LongLine)->Arg(40000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Open_RandomNotes(benchmark::State &state) {
    Open(state, RandomNotesDocument(state.range(0)));
}
BENCHMARK(BM_Open_RandomNotes)->Arg(1 << 20)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Open_TextAfterFirstLine(benchmark::State &state) {
    Open(state, TextAfterFirstLine(state.range(0)));
}
BENCHMARK(BM_Open_TextAfterFirstLine)->Arg(10 << 20)->Unit(benchmark::kMillisecond)->Iterations(1);

// 1,000, 10,000 and 20,000 lines: linear when each takes as many times longer as it has lines.
void BM_Open_Lines(benchmark::State &state) {
    Open(state, ShortLines(state.range(0)));
}
BENCHMARK(BM_Open_Lines)->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
