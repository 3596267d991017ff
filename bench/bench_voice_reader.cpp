// The ".Voice" reader runs over the whole section after every keystroke: a long voice of typical
// symbols, read line by line as the buffer does it.
#include "Vek4.ABC.Common.h"
#include "Vek4.ABC.SymbolCommon.h"

#include <benchmark/benchmark.h>

namespace {

QString LongVoice(int Lines) {
    const QString Line = QStringLiteral(
        "1_2_ 3 {(3}5_6_7_ | #4g_. 5_ [135]- | (1 2) {DunYin}3 {5}2 | 2/4 \"rit.\" 0 1{C:1.2} :|[2. $\r");
    QString Text;
    Text.reserve(Line.size() * Lines);
    for (int I = 0; I < Lines; ++I)
        Text += Line;
    return Text;
}

void BM_VoiceReader(benchmark::State &State) {
    const QString Text = LongVoice(static_cast<int>(State.range(0)));
    const TTwoDimArrayOfTKtRange Pieces = ABC_Scan_GetLineContentRanges(
        ABC_Scan_GetLineRangeArray(Text, false), ABC_Scan_GetCommentRangeArray(Text), Text);
    size_t Symbols = 0;
    for (auto _ : State) {
        TVek4ABCParseInfoList Records;
        TKtRange All;
        for (const TKtRangeArray &LinePieces : Pieces)
            ABC_SectionVoice_ParsePieces(Text, LinePieces, Records, All);
        Symbols = Records.size();
        benchmark::DoNotOptimize(Records.data());
    }
    State.counters["symbols"] = static_cast<double>(Symbols);
    State.counters["symbols/s"] =
        benchmark::Counter(static_cast<double>(Symbols), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(BM_VoiceReader)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
