/*
 * Times repeated rebuilds of one text's model and prints a table of medians. The model reports
 * each step's time through a callback that collects them by name pointer, while the freeing, the
 * parse and the whole rebuild are clocked around the calls. After the last round the table is
 * printed in the order of the step tables, and the counts in its heading come from the model still
 * alive then.
 */
#include "vekabc-dump-timing.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kRebuilds = 20;

// Takes its own copy, so sorting leaves the caller's samples in order. For 20 samples it averages
// V[9] and V[10]; without samples the result is 0, so a step that was never observed prints 0.000.
double Median(std::vector<double> V) {
    if (V.empty()) return 0;
    std::sort(V.begin(), V.end());
    const size_t n = V.size();
    return n % 2 ? V[n / 2] : (V[n / 2 - 1] + V[n / 2]) / 2;
}

double MsSince(std::chrono::steady_clock::time_point AStart) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - AStart).count();
}

} // namespace

void VekabcDump_PrintTiming(const QString &AText, QTextStream &AOut) {
    // Times by step, keyed by the step's row so that equal names of the two tables stay apart.
    std::map<const char *, std::vector<double>> Steps;
    std::vector<double> Free, Parse, Total;
    const auto Observe = [&Steps](const char *AName, int64_t ANs) {
        Steps[AName].push_back(double(ANs) / 1e6);
    };
    // A first rebuild warms the caches and leaves a model for the first timed one to free.
    auto Buffer = std::make_unique<TVek4ABCBuffer>(AText);
    auto Model = std::make_unique<TVek4SimpleBuffer>(*Buffer);
    for (int i = 0; i < kRebuilds; ++i) {
        const auto Start = std::chrono::steady_clock::now();
        // The model was built from *Buffer, so it goes first.
        Model.reset();
        Buffer.reset();
        Free.push_back(MsSince(Start));
        // The editor frees the old model after the new page is drawn: the rebuild starts here.
        const auto ParseStart = std::chrono::steady_clock::now();
        Buffer = std::make_unique<TVek4ABCBuffer>(AText);
        Parse.push_back(MsSince(ParseStart));
        Model = std::make_unique<TVek4SimpleBuffer>(
            *Buffer, TVek4SimpleBuffer::TRequestHMIDocOptionsHandler(), Observe);
        Total.push_back(MsSince(ParseStart));
    }
    const auto Row = [&AOut](const QString &AName, double AMs) {
        AOut << QStringLiteral("%1 %2 ms\n").arg(AName, -44).arg(AMs, 9, 'f', 3);
    };
    AOut << QStringLiteral("median of %1 rebuilds: %2 basic, %3 attach symbols, %4 lines, %5 pages\n")
                .arg(kRebuilds)
                .arg(Model->Basic_GetCount())
                .arg(Model->Attach_GetCount())
                .arg(Model->Line_GetCount())
                .arg(Model->GetPagesCount());
    Row(QStringLiteral("free old model"), Median(Free));
    Row(QStringLiteral("parse"), Median(Parse));
    for (const TVek4SimpleBuffer::TBuildStep &Step : TVek4SimpleBuffer::BuildSteps()) {
        // The map compares pointers, not letters: a time is found only if the model reported it
        // under this same Name pointer.
        Row(QString::fromLatin1(Step.Name), Median(Steps[Step.Name]));
        if (QLatin1String(Step.Name) != QLatin1String("LocateAllSymbols")) continue;
        for (const TVek4SimpleBuffer::TLayoutStep &Layout : TVek4SimpleBuffer::LayoutSteps())
            Row(QStringLiteral("  ") + QString::fromLatin1(Layout.Name), Median(Steps[Layout.Name]));
    }
    AOut << QStringLiteral("rebuild median: %1 ms\n").arg(Median(Total), 0, 'f', 2);
}
