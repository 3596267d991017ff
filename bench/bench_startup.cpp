// Start to first page: the program itself, offscreen with the splash on, started on a 4-page song (72
// generated lines, bench/BenchSong.h) in a folder of its own; the time is the one the program logs as
// "startup: first page drawn after N ms" (from the start of the process). Each start is ended by the
// benchmark once the line is there. Run with --benchmark_repetitions=5 for the median of five starts.

#include "BenchSong.h"

#include "Vek4.ABC.DocumentFile.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.FileNames.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

struct TStartupFolder {
    QTemporaryDir Dir;
    QString Exe;
    QString Song;
    QString Runtime;
    TStartupFolder() {
        Bench_EnsureFonts();
        const QFileInfo program(QStringLiteral(VEKARN_PROGRAM));
        Exe = Dir.filePath(program.fileName());
        if (::link(QFile::encodeName(program.filePath()).constData(), QFile::encodeName(Exe).constData()) !=
            0)
            QFile::copy(program.filePath(), Exe);
        BaseFolder_Set(Dir.path());
        ApplicationOptions().SetToDefault(true);
        ApplicationOptions().SaveToFile(); // not the first run
        Song = Dir.filePath(QStringLiteral("song.vekabc"));
        QFile f(Song);
        if (f.open(QIODevice::WriteOnly)) f.write(ABC_Document_ToFileBytes(Bench_GeneratedSong(72)));
        Runtime = Dir.filePath(QStringLiteral("runtime"));
        QDir().mkpath(Runtime);
        QFile::setPermissions(Runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

// Milliseconds from the logged line of one start; negative when none came.
double StartOnce(const TStartupFolder &F) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), F.Runtime);
    env.remove(QStringLiteral("VEKARN_SPLASH_MS"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setWorkingDirectory(F.Dir.path());
    p.start(F.Exe, {F.Song});
    static const QRegularExpression line(QStringLiteral("startup: first page drawn after (\\d+) ms"));
    QByteArray out;
    QElapsedTimer t;
    t.start();
    double ms = -1;
    while (t.elapsed() < 30000 && p.state() != QProcess::NotRunning) {
        p.waitForReadyRead(100);
        out += p.readAll();
        const QRegularExpressionMatch m = line.match(QString::fromUtf8(out));
        if (m.hasMatch()) {
            ms = m.captured(1).toDouble();
            break;
        }
    }
    p.kill();
    p.waitForFinished(10000);
    // The killed start leaves its running marker; the next one must not meet an abnormal-exit report.
    LogFile_Delete();
    return ms;
}

void StartToFirstPage(benchmark::State &state) {
    static TStartupFolder folder;
    for (auto _ : state) {
        const double ms = StartOnce(folder);
        if (ms < 0) {
            state.SkipWithError("no start-up line");
            break;
        }
        state.SetIterationTime(ms / 1000.0);
    }
}
BENCHMARK(StartToFirstPage)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
