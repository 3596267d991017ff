// The speed-entry recorder without a window: reads a recording, one timed event a line, and prints what the
// window would insert at the caret.
//
//   vekabc-speedentry [--meter=N/D] [--half] [--grid=auto|8|16|32] [--caret-meter=N/D] FILE
//
// Lines: "MS tap", "MS on NOTE [main]", "MS off NOTE [main]", "MS end" (MS: clock milliseconds; "main": a key
// of the main keyboard, else of the numeric block, the melody). Blank lines and lines starting with "#" are
// skipped. The meter is one of 2/4, 3/4, 4/4, 3/8, 6/8, 9/8 (default 4/4); the caret's meter defaults to it.
//
// Output: "taps: T notes: R" (taps read, raw notes of the melody) and 'text: "TEXT"' with CR and LF written
// \r and \n and with \ and " escaped. A line that cannot be read: "line N: REASON" on stderr, exit code 2,
// nothing on stdout.

#include "MyUtils.MidiRecorder.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <optional>

namespace {

int Fail(const QString &AText) {
    std::fprintf(stderr, "%s\n", AText.toUtf8().constData());
    return 2;
}

std::optional<TrecVek4Meter> ParseMeter(const QString &AText, bool bOnlyRecordable) {
    const QStringList Parts = AText.split(u'/');
    if (Parts.size() != 2) return std::nullopt;
    bool bZi = false, bMu = false;
    const TrecVek4Meter M = TrecVek4Meter::Create(Parts[0].toInt(&bZi), Parts[1].toInt(&bMu));
    if (!bZi || !bMu || !M.IsValidAndNonFreeBeat()) return std::nullopt;
    if (bOnlyRecordable) {
        static const QStringList Six{QStringLiteral("2/4"), QStringLiteral("3/4"), QStringLiteral("4/4"),
                                     QStringLiteral("3/8"), QStringLiteral("6/8"), QStringLiteral("9/8")};
        if (!Six.contains(M.ToABCString(false))) return std::nullopt;
    }
    return M;
}

QString Escaped(const QString &AText) {
    QString Out;
    for (const QChar C : AText) {
        if (C == u'\\' || C == u'"')
            Out += u'\\', Out += C;
        else if (C == u'\r')
            Out += QStringLiteral("\\r");
        else if (C == u'\n')
            Out += QStringLiteral("\\n");
        else
            Out += C;
    }
    return Out;
}

} // namespace

int main(int argc, char **argv) {
    TrecVek4Meter Meter = TrecVek4Meter::Create(4, 4);
    std::optional<TrecVek4Meter> CaretMeter;
    bool bHalf = false;
    TResolutionMode Grid = rmAuto;
    QString FileName;
    const QString Usage = QStringLiteral(
        "usage: vekabc-speedentry [--meter=N/D] [--half] [--grid=auto|8|16|32] [--caret-meter=N/D] FILE");
    for (int I = 1; I < argc; ++I) {
        const QString Arg = QString::fromLocal8Bit(argv[I]);
        if (Arg.startsWith(QStringLiteral("--meter="))) {
            const auto M = ParseMeter(Arg.mid(8), true);
            if (!M) return Fail(QStringLiteral("--meter: one of 2/4, 3/4, 4/4, 3/8, 6/8, 9/8"));
            Meter = *M;
        } else if (Arg.startsWith(QStringLiteral("--caret-meter="))) {
            CaretMeter = ParseMeter(Arg.mid(14), false);
            if (!CaretMeter) return Fail(QStringLiteral("--caret-meter: a meter N/D"));
        } else if (Arg == QStringLiteral("--half")) {
            bHalf = true;
        } else if (Arg.startsWith(QStringLiteral("--grid="))) {
            const QString G = Arg.mid(7);
            if (G == QStringLiteral("auto"))
                Grid = rmAuto;
            else if (G == QStringLiteral("8"))
                Grid = rm8th;
            else if (G == QStringLiteral("16"))
                Grid = rm16th;
            else if (G == QStringLiteral("32"))
                Grid = rm32th;
            else
                return Fail(QStringLiteral("--grid: auto, 8, 16 or 32"));
        } else if (!Arg.startsWith(QStringLiteral("--")) && FileName.isEmpty()) {
            FileName = Arg;
        } else {
            return Fail(Usage);
        }
    }
    if (FileName.isEmpty()) return Fail(Usage);
    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly)) return Fail(FileName + QStringLiteral(": ") + File.errorString());

    TrecMidiRecordEventBuffer Recorder;
    Recorder.SetToDefault();
    Recorder.RecordMode = rmManualTap;
    Recorder.InitMeter_FenZi = Meter.FenZi;
    Recorder.InitMeter_FenMu = Meter.FenMu;
    Recorder.bHalfBeatPerTap = bHalf;
    Recorder.ResolutionMode = Grid;
    const QStringList Lines = QString::fromUtf8(File.readAll()).split(u'\n');
    for (int32_t N = 0; N < int32_t(Lines.size()); ++N) {
        const QString Reason = MidiRecorder_ReadEventLine(Lines[N], Recorder);
        if (!Reason.isEmpty()) return Fail(QStringLiteral("line %1: %2").arg(N + 1).arg(Reason));
    }

    int32_t Taps = 0;
    for (const auto &Event : Recorder.Events)
        Taps += Event.AType == mretManualTap ? 1 : 0;
    Recorder.Process();
    int32_t Notes = 0;
    for (const auto &Note : Recorder.NoteArray_Raw)
        Notes += Note.ch == 0 ? 1 : 0;
    const QString Text =
        MidiRecorder_TextAtMeter(Recorder.NoteArray_ToString(), Meter, CaretMeter ? *CaretMeter : Meter);
    std::printf("taps: %d notes: %d\ntext: \"%s\"\n", Taps, Notes, Escaped(Text).toUtf8().constData());
    return 0;
}
