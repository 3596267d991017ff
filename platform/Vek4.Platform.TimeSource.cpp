#include "Vek4.Platform.TimeSource.h"

#include <QByteArray>
#include <QFile>

#include <chrono>
#include <ctime>
#include <unistd.h>

double TimeSource_SystemNow() {
    using Clock = std::chrono::steady_clock;
    static const Clock::time_point Origin = Clock::now();
    return std::chrono::duration<double, std::milli>(Clock::now() - Origin).count();
}

TKtTimeSource TimeSource_System() {
    return &TimeSource_SystemNow;
}

double Process_MsSinceStart() {
    // Field 22 of /proc/self/stat is the start time in clock ticks since the system booted; the
    // fields before it end with the command name in parentheses, which may hold blanks.
    QFile Stat(QStringLiteral("/proc/self/stat"));
    if (!Stat.open(QIODevice::ReadOnly)) return -1;
    const QByteArray Line = Stat.readAll();
    const qsizetype Close = Line.lastIndexOf(')');
    if (Close < 0) return -1;
    const QList<QByteArray> Fields = Line.mid(Close + 2).split(' ');
    // Fields[0] is field 3.
    bool bOk = false;
    const double StartTicks = Fields.size() > 19 ? Fields[19].toDouble(&bOk) : 0;
    const long TicksPerSecond = sysconf(_SC_CLK_TCK);
    timespec Now{};
    if (!bOk || TicksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &Now) != 0) return -1;
    const double NowMs = double(Now.tv_sec) * 1000.0 + double(Now.tv_nsec) / 1e6;
    return NowMs - StartTicks * 1000.0 / double(TicksPerSecond);
}
