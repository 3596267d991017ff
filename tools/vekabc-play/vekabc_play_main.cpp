// Renders one song of a score document into the player's event buffer with the default play options,
// prints the buffer one event a line, and on request writes it as a standard MIDI file or plays it.
//   vekabc-play FILE.vekabc [--index=N] [--midi=OUT.mid] [--play]
// --index: the song that holds basic index N (default: the first song). --play returns when the song
// has ended. Every failure says what failed and exits non-zero; a MIDI file is written whole or not at all.
#include "ToolMusicFont.h"
#include "ToolOutOfMemory.h"
#include "ToolPlatform.h"
#include "MyUtils.BlockArena.h"

#include "MyUtils.GDIPlus.Surface.h"
#include "MyUtils.Melody.h"
#include "Vek4.ABC.Buffer.h"
#include "Vek4.ABC.DocumentFile.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.DocumentScope.h"
#include "Vek4.Basic.MusicFont.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Platform.RecordingMidiDevice.h"
#include "Vek4.Platform.WindowMessage.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextStream>
#include <QTimer>

#include <memory>

namespace {

// Ends the event loop when the player says the song has ended.
class TEndOfSong : public QObject {
public:
    // Registers this object as the receiver of window messages, so player messages reach event()
    // below.
    explicit TEndOfSong(QEventLoop &ALoop) : FLoop(ALoop) { WindowMessage_RegisterMainWindow(this); }
    // Clears the registration so no pointer to a destroyed object stays behind.
    ~TEndOfSong() override { WindowMessage_RegisterMainWindow(nullptr); }
    // Every window message counts as handled, even those it ignores; other events go on to
    // QObject.
    bool event(QEvent *E) override {
        if (E->type() != TKtWindowMessageEvent::EventType()) return QObject::event(E);
        const auto *M = static_cast<TKtWindowMessageEvent *>(E);
        if (M->Msg == WM_MELODY_PLAYINGNOTE && M->WParam == pncEnd) FLoop.quit();
        return true;
    }

private:
    // Held by reference, so the loop must be declared before this object and outlive it.
    QEventLoop &FLoop;
};

struct TArgs {
    QString File, MidiFile;
    // -1 means --index was not given; ParseArgs refuses negative numbers, so the two cannot be
    // confused.
    int32_t Index = -1;
    bool bPlay = false;
};

// Fills A and returns true, or sets Error and returns false. A repeated option overwrites the
// earlier value.
bool ParseArgs(const QStringList &AArgs, TArgs &A, QString &Error) {
    for (const QString &Arg : AArgs) {
        if (Arg.startsWith(QLatin1String("--index="))) {
            bool bOK = false;
            // Skips the eight characters of "--index=", so "--index=12" yields 12; an empty rest
            // fails the conversion.
            A.Index = Arg.mid(8).toInt(&bOK);
            if (!bOK || A.Index < 0) {
                Error = QStringLiteral("not a basic index: %1").arg(Arg.mid(8));
                return false;
            }
        } else if (Arg.startsWith(QLatin1String("--midi="))) {
            A.MidiFile = Arg.mid(7);
            // An empty name has to be refused here, because main reads an empty MidiFile as "no
            // MIDI file wanted".
            if (A.MidiFile.isEmpty()) {
                Error = QStringLiteral("--midi needs a file name");
                return false;
            }
        } else if (Arg == QLatin1String("--play"))
            A.bPlay = true;
        else if (Arg.startsWith(QLatin1String("--")) || !A.File.isEmpty()) {
            // Also reached by a second file name: "a.vekabc b.vekabc" reports b.vekabc.
            Error = QStringLiteral("unknown argument: %1").arg(Arg);
            return false;
        } else
            A.File = Arg;
    }
    if (A.File.isEmpty()) Error = QStringLiteral("no score document given");
    return !A.File.isEmpty();
}

// QSaveFile writes to a temporary file and replaces the target only in commit(). A failed open or
// short write skips the commit, and an existing target stays as it was.
bool WriteWhole(const QString &AFileName, const QByteArray &ABytes) {
    QSaveFile File(AFileName);
    return File.open(QIODevice::WriteOnly) && File.write(ABytes) == ABytes.size() && File.commit();
}

} // namespace

int main(int argc, char *argv[]) {
    KtBlockArena::TuneHeap();
    // Must precede QGuiApplication, which picks its platform plugin on construction.
    Tool_UseOffscreenWithoutDisplay();
    QGuiApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    QStringList Args = QCoreApplication::arguments();
    // Drops the program name, which ParseArgs would otherwise take for the score document.
    Args.removeFirst();
    TArgs A;
    QString Error;
    if (!ParseArgs(Args, A, Error)) {
        err << "vekabc-play: " << Error
            << "\nusage: vekabc-play FILE.vekabc [--index=N] [--midi=OUT.mid] [--play]\n";
        return 2;
    }
    return Tool_StopWhenOutOfMemory("vekabc-play: ", A.File, "play", [&] {
        QString Text;
        int32_t Version = 0;
        const TrecVek4DocumentLoadError LoadError = ABC_Document_ReadFile(A.File, Text, Version);
        if (LoadError.Result != dlrOK) {
            err << "vekabc-play: cannot read " << A.File << ": " << LoadError.ReasonText() << "\n";
            return 1;
        }

        // Declared outside the inner block, so it outlives the model and the player.
        const TToolMusicFont Font;
        int Result = 0;
        {
            TKtGraphics g;
            g.SetPageUnit(UnitMillimeter);
            // Takes the address of g, so g is declared first and destroyed last.
            const TVek4DocumentScope Scope(&g, TVek4DocumentScope::dssDefaults);
            TVek4ABCBuffer Buffer(Text);
            TVek4SimpleBuffer Model(Buffer);
            TrecVek5MakeBufferOptions Options;
            Options.SetToDefaultFromApplicationOptions();

            // Rendering alone needs no sound output; playing takes the program's default device.
            TVek4MelodyConfig Config;
            if (!A.bPlay) {
                Config.DeviceProvider = std::make_shared<TKtRecordingMidiDeviceProvider>(1);
                Config.ModeResetPause_ms = 0;
            }
            // Captures err by reference; err belongs to main and outlives the player.
            Config.ShowMessage = [&err](const QString &Message) {
                err << "vekabc-play: " << Message << "\n" << Qt::flush;
            };
            GlobalVek4Melody() = std::make_unique<TVek4Melody>(Config);
            // The player goes before the model, also when the rendering stops on an exception.
            const struct TPlayerReset {
                // Locals are destroyed in reverse order, so this runs before Model, Buffer and
                // Scope go, whichever branch was taken.
                ~TPlayerReset() { GlobalVek4Melody().reset(); }
            } PlayerReset;

            // Without --index this gives 0, or -1 when the document has no songs; with it, the
            // song found for that index.
            const int32_t Song = A.Index < 0 ? (Model.SectionInfo_GetCount() > 0 ? 0 : -1)
                                             : Model.SectionInfo_IndexOf_FromBasicIndex(A.Index);
            if (A.Index >= 0 && Song < 0) {
                err << "vekabc-play: " << QStringLiteral("basic index %1 is in no song").arg(A.Index) << "\n";
                Result = 1;
            } else if (Song < 0 || Model.Song_IsEmpty(Song)) {
                err << "vekabc-play: " << QStringLiteral("该曲没有任何音符可供播放.") << "\n";
                Result = 1;
            } else if (!Model.Melody_MakeBuffer_ForAnySong(Song, Options)) {
                err << "vekabc-play: the song could not be rendered\n";
                Result = 1;
            } else {
                Model.Melody_UpdateBuffer();
                TVek4Melody &Melody = *GlobalVek4Melody();
                out << Melody.MidiBuffer()->DumpAsText() << "\n";
                // Flushed now because playback below can block for the length of the song.
                out.flush();
                // A failed write sets Result, which also keeps the song from being played.
                if (!A.MidiFile.isEmpty() && !WriteWhole(A.MidiFile, Melody.MidiWrite()->ToBytes())) {
                    err << "vekabc-play: cannot write " << A.MidiFile << "\n";
                    Result = 1;
                }
                if (Result == 0 && A.bPlay) {
                    QEventLoop Loop;
                    // Registered before playback starts, so the end message has a receiver.
                    TEndOfSong End(Loop);
                    // The loop is entered only if playback started; otherwise nothing would end
                    // it.
                    if (Model.Melody_SetPlayOn(true, 1.0f)) {
                        Loop.exec();
                        Model.Melody_SetPlayOn(false, 1.0f);
                    }
                }
            }
        }
        // The inner block has closed, so player and model are already gone while Font still
        // exists.
        return Result;
    });
}
