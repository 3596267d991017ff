// The player: buffer-building calls (channels of parts, extra transposition, velocities, clicks),
// the note preview's minimum duration, the playing-note messages to the main window, playing
// without an output, the device list, and notes handed to a scheduling device ahead of time.
#include "MyUtils.Melody.h"
#include "PlaybackTestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QObject>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {
// Stands in for the main window and collects the playing-note messages as pairs of WParam and
// LParam. Other window messages are accepted and ignored. It registers itself for its lifetime,
// and the destructor withdraws it so that no message goes to a dead object.
class MessageSink : public QObject {
public:
    MessageSink() { WindowMessage_RegisterMainWindow(this); }
    ~MessageSink() override { WindowMessage_RegisterMainWindow(nullptr); }
    bool event(QEvent *E) override {
        if (E->type() != TKtWindowMessageEvent::EventType()) return QObject::event(E);
        const auto *M = static_cast<TKtWindowMessageEvent *>(E);
        if (M->Msg == WM_MELODY_PLAYINGNOTE) Got.emplace_back(int(M->WParam), int(M->LParam));
        return true;
    }
    std::vector<std::pair<int, int>> Take() {
        // Messages are posted, not sent, so they reach event() here. Got is emptied as it is
        // returned, and the next Take starts afresh.
        QCoreApplication::sendPostedEvents(this);
        return std::exchange(Got, {});
    }
    std::vector<std::pair<int, int>> Got;
};

// A player on recording devices whose time moves only when a test says so. Tests add notes, call
// UpdateBuffer and Start, then advance with Tick or PlayToEnd and read the record. The callbacks
// hold addresses of Time and of the rig itself, so a rig must not be copied or moved.
struct MelodyRig {
    FakeTime Time;
    std::shared_ptr<TKtRecordingMidiDeviceProvider> Provider;
    std::unique_ptr<TVek4Melody> M;
    QStringList Shown;

    explicit MelodyRig(int DeviceCount = 1, int OpenResult = MMSYSERR_NOERROR, bool bCanSchedule = false,
                       const QString &OpenReason = {}) {
        Provider = std::make_shared<TKtRecordingMidiDeviceProvider>(DeviceCount, Time.Source());
        // The player tries to open its device while it is being constructed, so the result, the
        // reason and the scheduling ability have to be set beforehand.
        Provider->OpenResult = OpenResult;
        Provider->OpenReason = OpenReason;
        Provider->bCanSchedule = bCanSchedule;
        TVek4MelodyConfig Config;
        Config.DeviceProvider = Provider;
        Config.ModeResetPause_ms = 0;
        Config.TimeSource = Time.Source();
        // The test makes each tick itself, which keeps the outcome independent of real time.
        Config.bManualTicks = true;
        Config.ScheduleAhead_ms = 80;
        Config.ShowMessage = [this](const QString &Text) { Shown << Text; };
        M = std::make_unique<TVek4Melody>(Config);
        // Drops what the player sent on start-up. What was shown to the user stays in Shown, as
        // the tests on failures read it.
        Provider->Record->Clear();
    }
    TMetronome &Clock() { return *GlobalMetronome(); }
    void Start() {
        M->ProcessBeforePlayOn();
        M->MidiPlay()->StepCallCount = 0;
        M->MidiPlay()->SetPlayOn(true);
        // This first tick comes without moving the time, so whatever lies at position 0 is played
        // before Start returns.
        Clock().DoTick();
    }
    void Tick(double Ms = 5) {
        // The time moves first, so the tick already sees the new moment.
        Time.Now += Ms;
        Clock().DoTick();
    }
    void PlayToEnd() {
        // The limit of 10000 ticks, 50 seconds at 5 ms, keeps a player that never stops from
        // hanging the test.
        for (int I = 0; I < 10000 && M->MidiPlay()->GetPlayOn(); ++I)
            Tick();
    }
    // Gives the ON lines of one channel from the buffer's dump, without the channel prefix: start
    // in ms, note, velocity and the r value handed in with the note.
    QStringList Channel(int Ch) const {
        QStringList L;
        // The blank at the end keeps channel 1 from also matching the lines of channel 10.
        const QString Prefix = QStringLiteral("ch%1 ").arg(Ch);
        for (const QString &Line : M->MidiBuffer()->DumpAsText().split(QLatin1Char('\n')))
            if (Line.startsWith(Prefix) && Line.contains(QLatin1String(" ON "))) L << Line.mid(Prefix.size());
        return L;
    }
    QStringList Sent() const { return Provider->Record->ToTextLines(); }
};

using Messages = std::vector<std::pair<int, int>>;
} // namespace

TEST(Melody, PartsPlayOnTheirChannels) {
    // Channel 9 is the percussion channel, so parts 0 to 8 keep their number and 9 to 14 move up
    // by one. That uses up the 16 channels, and part 15 is left with -1.
    const std::pair<int, int> Map[] = {{-1, -1}, {0, 0}, {8, 8}, {9, 10}, {14, 15}, {15, -1}};
    for (auto [Part, Channel] : Map)
        EXPECT_EQ(GetMidiChannelFromPartIndex(Part), Channel) << Part;

    MelodyRig R;
    R.M->ClearBuffer();
    R.M->AddNote_PartIndex(9, 60, 0, 1, 1);
    R.M->AddNote_PartIndex(15, 60, 0, 1, 2); // no channel: dropped
    R.M->AddRest_PartIndex(14, 1, 1, 3);
    R.M->UpdateBuffer();
    EXPECT_EQ(R.Channel(10), QStringList{"0.00 ON 60 100 r=1"});
    // A rest is stored as note 1 with velocity 1. It starts on beat 1, which is 500 ms at the
    // starting tempo of 120.
    EXPECT_EQ(R.Channel(15), QStringList{"500.00 ON 1 1 r=3"});
}

TEST(Melody, ExtraTranspositionAndVelocities) {
    struct Case {
        const char *Name;
        std::function<void(TVek4Melody &)> Build;
        int Channel;
        QStringList NoteOns;
    };
    const Case Cases[] = {
        {"raised by 3",
         [](TVek4Melody &M) {
             M.AddExtraTranspose(5, 3);
             M.AddNote(0, 1, 0, 60, 90, 1);
         },
         0,
         {"0.00 ON 63 90 r=1"}},
        {"not on the percussion channel",
         [](TVek4Melody &M) {
             // On channel 9 the note number selects a drum, so raising it would change the
             // instrument, not the pitch.
             M.AddExtraTranspose(0, 3);
             M.AddNote(0, 1, 9, 60, 90, 1);
         },
         9,
         {"0.00 ON 60 90 r=1"}},
        {"not a rest",
         [](TVek4Melody &M) {
             // Note 1 with velocity 1 marks a rest. Shifted by 3 it would become note 4 and no
             // longer be recognised.
             M.AddExtraTranspose(0, 3);
             M.AddNote(0, 1, 0, 1, 1, 1);
         },
         0,
         {"0.00 ON 1 1 r=1"}},
        {"30 semitones are not applied",
         [](TVek4Melody &M) {
             // The shift is ignored as a whole: the note stays 60 and is neither limited to a
             // smaller shift nor dropped.
             M.AddExtraTranspose(0, 30);
             M.AddNote(0, 1, 0, 60, 90, 1);
         },
         0,
         {"0.00 ON 60 90 r=1"}},
        {"past the top of the range the note is left out",
         [](TVek4Melody &M) {
             // A shift of 24 does apply: 100 becomes 124, while 110 would become 134, above the
             // highest MIDI note 127, and is left out without affecting its neighbour.
             M.AddExtraTranspose(0, 24);
             M.AddNotes(0, 1, 0, {100, 110}, 90, 1);
         },
         0,
         {"0.00 ON 124 90 r=1"}},
        {"negative positions add nothing", [](TVek4Melody &M) { M.AddNotes(-1, 1, 0, {60}, 90, 1); }, 0, {}},
        {"part velocity 90",
         [](TVek4Melody &M) {
             M.FNoteVelocity = 90;
             M.AddNote_PartIndex(0, 60, 0, 1, 1);
         },
         0,
         {"0.00 ON 60 90 r=1"}},
        {"part velocity unset: 100",
         [](TVek4Melody &M) { M.AddNotes_PartIndex(0, {60}, 0, 1, 1); },
         0,
         {"0.00 ON 60 100 r=1"}},
        {"part velocity 200: 100",
         [](TVek4Melody &M) {
             // 200 is no MIDI velocity, as those end at 127, so the default of 100 is used, just
             // as when none is set.
             M.FNoteVelocity = 200;
             M.AddDrum(0, 1, 4);
         },
         9,
         {"0.00 ON 65 100 r=4"}},
        {"clicks: the first beat at full velocity, the others at 80 %",
         [](TVek4Melody &M) {
             // The accented click uses the first note number and the others the second. 80 % of
             // 127 is 101.6, rounded to 102. Clicks carry r = -2, which sets them apart from the r
             // values of score notes here.
             M.AddMetronome(0, true, 77, 76, 127);
             M.AddMetronome(1, false, 77, 76, 127);
         },
         9,
         {"0.00 ON 77 127 r=-2", "500.00 ON 76 102 r=-2"}},
    };
    for (const Case &C : Cases) {
        // A fresh player for each row, because the transposition and FNoteVelocity would otherwise
        // carry over into the next one.
        MelodyRig R;
        R.M->ClearBuffer();
        C.Build(*R.M);
        R.M->UpdateBuffer();
        EXPECT_EQ(R.Channel(C.Channel), C.NoteOns) << C.Name;
    }
}

TEST(Melody, PreviewKeepsItsMinimumDuration) {
    MelodyRig R;
    const QString NoteOff = Msg(0x80, 60, 64);
    // Released after one tick of the 50 ms timer: silenced on the third tick after the start.
    ASSERT_TRUE(R.M->tmpMidiNotesOn({60}, 0, 40, 100, 0, true));
    // The program change has to go out before the note, or the note would sound with the previous
    // instrument.
    EXPECT_EQ(R.Sent(), (QStringList{Msg(0xC0, 0, 0), Msg(0x90, 60, 100)}));
    R.Provider->Record->Clear();
    R.M->PreviewTimerTick();
    // The release comes 50 ms after the start, too early, so it is merely remembered. The tick at
    // 100 ms still sends nothing, and the one at 150 ms sends the note-off.
    R.M->tmpMidiAllNotesOff(true);
    R.M->PreviewTimerTick();
    EXPECT_FALSE(R.Sent().contains(NoteOff));
    R.M->PreviewTimerTick();
    EXPECT_TRUE(R.Sent().contains(NoteOff));
    // Once the note-off is out, the entry must no longer count as playing, or a later preview
    // would find a stale one.
    EXPECT_FALSE(R.M->PlayingNoteItemOfNeedEnsureDuration().bPlaying);

    // Released after 300 ms: silenced at once.
    R.M->tmpMidiNotesOn({60}, 0, 40, 100, 0, true);
    // Six ticks of 50 ms are the 300 ms; the minimum has passed, so the release sends the note-off
    // itself without waiting for another tick.
    for (int I = 0; I < 6; ++I)
        R.M->PreviewTimerTick();
    R.Provider->Record->Clear();
    R.M->tmpMidiAllNotesOff(true);
    EXPECT_TRUE(R.Sent().contains(NoteOff));

    // An empty list of notes and channel 16, one past the last channel 15, are refused with false.
    EXPECT_FALSE(R.M->tmpMidiNotesOn({}, 0, 0, 100, 0, false));
    EXPECT_FALSE(R.M->tmpMidiNotesOn({60}, 16, 0, 100, 0, false));
    R.Provider->Record->Clear();
    EXPECT_TRUE(R.M->tmpMidiDrumOn(90));
    // The drum goes to channel 9 as note 65, the same note that AddDrum writes into the buffer.
    // The argument is the velocity.
    EXPECT_EQ(R.Sent(), (QStringList{Msg(0xC9, 0, 0), Msg(0x99, 65, 90)}));
}

TEST(Melody, PlayingNoteMessagesAndSound) {
    // The sink is created first, so it is registered before the player exists and outlives it.
    MessageSink Sink;
    MelodyRig R;
    R.M->InitBuffer(TMidiBufferInitStatus());
    R.M->AddNote_PartIndex(0, 60, 0, 1, 10);
    R.M->AddNote_PartIndex(1, 64, 0, 1, 11);
    R.M->AddTempo(1, 90);
    R.M->AddTranspose(1, 7);
    R.M->AddTact(1, TTact::Create(3, 4));
    R.M->AddNote_PartIndex(0, 62, 1, 1, 12);
    R.M->UpdateBuffer();
    R.Start();
    // Start has already sent the first two note-ons. Clearing them here is why the list of notes
    // below begins with note-offs.
    R.Provider->Record->Clear();
    R.PlayToEnd();
    // The start posts tempo 120, transposition 0 and 4 beats. Beat 1 posts 90, 7 and 3 before its
    // note, so the display is up to date when note 12 is reported. Note 11 of the second part
    // sounds but posts nothing, and {5, 0} comes last.
    EXPECT_EQ(
        Sink.Take(),
        (Messages{{10, 120}, {8, 0}, {9, 4}, {0, 10}, {0, -2}, {10, 90}, {8, 7}, {9, 3}, {0, 12}, {5, 0}}));
    QStringList Notes;
    for (const QString &Line : R.Sent())
        if (Line.startsWith(QLatin1Char('8')) || Line.startsWith(QLatin1Char('9'))) Notes << Line;
    // Note 62 goes out as 62 although a transposition of 7 was set on its beat: AddTranspose is
    // reported to the window but does not shift the notes.
    EXPECT_EQ(Notes,
              (QStringList{Msg(0x80, 60, 64), Msg(0x81, 64, 64), Msg(0x90, 62, 100), Msg(0x80, 62, 64)}));
    EXPECT_NEAR(R.Clock().GetTempo(), 90, 1e-3);
    EXPECT_FALSE(R.M->MidiPlay()->GetPlayOn());
}

TEST(Melody, WithoutAnOutputItSaysSoOnceAndStillPlays) {
    MessageSink Sink;
    MelodyRig R(1, MMSYSERR_NODRIVER);
    ASSERT_EQ(R.Shown.size(), 1);
    EXPECT_TRUE(R.Shown[0].startsWith(QStringLiteral("没有MIDI驱动！\n将会造成播放无声，但不会影响制谱。")));
    EXPECT_TRUE(R.Shown[0].endsWith(QStringLiteral("还可以网络搜索“MIDI无声”.")));
    EXPECT_EQ(R.M->MidiOut(), nullptr);
    // Preview calls work without an output and report success, so callers need no special case for
    // a silent player.
    EXPECT_TRUE(R.M->tmpMidiNotesOn({60}, 0, 0, 100, 0, true));
    R.M->NoteOn(0, 60, 100);
    R.M->AddNote_PartIndex(0, 60, 0, 1, 10);
    R.M->UpdateBuffer();
    R.Start();
    R.PlayToEnd();
    // The positions are still posted, so the display follows the score without sound. No
    // InitBuffer was called here, and the opening tempo, transposition and beat messages are
    // absent.
    EXPECT_EQ(Sink.Take(), (Messages{{0, 10}, {5, 0}}));
    EXPECT_EQ(R.Shown.size(), 1);
}

// What the start-up attempt gave stays with the player, also when it kept no output: the device check reads
// it there. The default device whose open failed is listed with that failure, not with the success of
// asking for its capabilities.
TEST(Melody, TheOpenAttemptIsKeptForTheDeviceCheck) {
    const QString Busy = QStringLiteral("端口已被其他程序占用");
    // One row for each outcome of the first open. ResultText joins the device name, the message
    // and, when there is one, the reason; with no device it is the message alone. Codes without a
    // text of their own, such as MMSYSERR_NOMEM, appear by number as Code=7. Only the first device
    // is tried, so the second is listed as fine even when the first fails.
    struct TCase {
        const char *Name;
        int DeviceCount, OpenResult;
        QString Reason;
        bool bFailed;
        QString Message, ResultText;
        QStringList Devices;
    } Cases[] = {
        {"opened",
         2,
         MMSYSERR_NOERROR,
         QString(),
         false,
         QString(),
         QString(),
         {"Recorder 1 (MMSYSERR_NOERROR)", "Recorder 2 (MMSYSERR_NOERROR)"}},
        {"busy, with the device layer's reason",
         2,
         MMSYSERR_ALLOCATED,
         Busy,
         true,
         QStringLiteral("MIDI设备被占用."),
         QStringLiteral("Recorder 1：MIDI设备被占用. ") + Busy,
         {QStringLiteral("Recorder 1 (MIDI设备被占用.)"), "Recorder 2 (MMSYSERR_NOERROR)"}},
        {"failed without a reason",
         1,
         MMSYSERR_NOMEM,
         QString(),
         true,
         QStringLiteral("MIDI错误(Code=7)."),
         QStringLiteral("Recorder 1：MIDI错误(Code=7)."),
         {QStringLiteral("Recorder 1 (MIDI错误(Code=7).)")}},
        {"no device",
         0,
         MMSYSERR_NOERROR,
         QString(),
         true,
         QStringLiteral("没有MIDI输出设备！"),
         QStringLiteral("没有MIDI输出设备！"),
         {QStringLiteral("没有找到MIDI输出设备.")}},
    };
    for (const TCase &C : Cases) {
        // Most checks below carry no text of their own, so the trace tells which row failed.
        SCOPED_TRACE(C.Name);
        MelodyRig R(C.DeviceCount, C.OpenResult, false, C.Reason);
        const TVek4MidiOpenAttempt &A = R.M->OpenAttempt();
        EXPECT_TRUE(A.bTried);
        // Without a device nothing could be opened at all.
        EXPECT_EQ(A.Result, C.DeviceCount == 0 ? MMSYSERR_BADDEVICEID : C.OpenResult);
        EXPECT_EQ(A.Failed(), C.bFailed);
        // No output and a failed attempt must go together, since callers may test either.
        EXPECT_EQ(R.M->MidiOut() == nullptr, C.bFailed);
        EXPECT_EQ(A.MessageForOpenMidi, C.Message);
        EXPECT_EQ(A.Reason, C.Reason);
        EXPECT_EQ(A.ResultText(), C.ResultText);
        EXPECT_EQ(R.M->GetAllMidioutDeviceList(), C.Devices);
        // The user was told once, with the message kept for the play window.
        EXPECT_EQ(R.Shown, C.bFailed ? QStringList{A.UserMessage} : QStringList());
        // The text for the user is built from the short message, so both name the same cause.
        EXPECT_EQ(A.UserMessage, C.bFailed ? Melody_GetOpenFailureMessage(C.Message) : QString());
    }
}

TEST(Melody, DeviceList) {
    MelodyRig Two(2);
    EXPECT_EQ(Two.M->GetAllMidioutDeviceList(),
              (QStringList{"Recorder 1 (MMSYSERR_NOERROR)", "Recorder 2 (MMSYSERR_NOERROR)"}));
    MelodyRig None(0);
    EXPECT_EQ(None.M->GetAllMidioutDeviceList(), QStringList{"没有找到MIDI输出设备."});
    // The short message comes first and the same advice follows it, whatever the cause.
    EXPECT_EQ(
        None.Shown,
        QStringList{QStringLiteral("没有MIDI输出设备！") +
                    QStringLiteral(
                        "\n将会造成播放无声，但不会影响制谱。\n此问题与本软件无关，属于操作系统层次的问题。\n"
                        "最好是重新安装完整版操作系统并更新音频驱动. \n还可以网络搜索“MIDI无声”.")});
    // A code without a text gives an empty string, which the caller has to expect.
    EXPECT_EQ(Melody_GetMidiResultText(11), QString());
    EXPECT_EQ(Melody_GetMidiResultText(21), QStringLiteral("MMSYSERR_MOREDATA: more data to be returned"));
}

TEST(Melody, NotesGoToTheDeviceAheadWithTheirTimes) {
    MelodyRig R(1, MMSYSERR_NOERROR, true);
    R.M->ClearBuffer();
    for (int Q = 0; Q < 4; ++Q)
        R.M->AddNote(float(Q), 1, 0, uint8_t(60 + Q), 100, Q); // 0, 500, 1000, 1500 ms
    R.M->UpdateBuffer();
    // The times in the record are those of the time source: a song that starts at 10000 has its
    // event at 500 ms marked @10500.
    R.Time.Now = 10000;
    R.Start();
    R.Provider->Record->Clear();
    for (int I = 0; I < 90; ++I)
        R.Tick(); // 450 ms: the note at 500 lies within the window
    // At 450 ms the 80 ms window reaches to 530. That takes in the end of the first note at 495
    // and the start of the second at 500, but not the next end at 995.
    EXPECT_EQ(R.Sent(), (QStringList{"@10495 80 3C 40", "@10500 90 3D 64"}));

    // Pausing drops what the device holds and silences what sounds; after the pause the rest is
    // handed over again, later by the length of the pause.
    R.Provider->Record->Clear();
    R.Clock().SetPause(true);
    // Note 61 was due at 10500 and had not sounded at 10450, yet it gets a note-off too, because
    // the player counts a note as on once it is handed over. CANCEL has to come first, or the
    // device could start the note after its note-off.
    EXPECT_EQ(R.Sent(), (QStringList{"CANCEL", Msg(0x80, 61, 64), Msg(0x80, 60, 64)}));
    for (int I = 0; I < 200; ++I)
        R.Tick(); // a second of pause
    R.Clock().SetPause(false);
    R.Provider->Record->Clear();
    // The pause took 1000 ms, so 10495 and 10500 become 11495 and 11500. Both were cancelled,
    // which is why they are handed over a second time.
    R.Tick();
    EXPECT_EQ(R.Sent(), (QStringList{"@11495 80 3C 40", "@11500 90 3D 64"}));

    // At double speed (from 455 ms of the song, reached at 11455) the notes come twice as fast.
    R.Clock().SetSpeedRatio(2);
    R.Provider->Record->Clear();
    for (int I = 0; I < 60; ++I)
        R.Tick();
    EXPECT_EQ(R.Sent(),
              (QStringList{"@11475 80 3C 40", "@11478 90 3D 64", "@11725 80 3D 40", "@11728 90 3E 64"}));
}

TEST(Melody, TheBuiltInSynthesizerFailsGracefully) {
    const QString SoundFont = SoundFont_FindDefault();
    if (SoundFont.isEmpty()) GTEST_SKIP() << "no General MIDI soundfont installed";
    for (const QString &Driver : {QStringLiteral("no-such-driver"), QString()}) {
        // Declared before the player, whose callback refers to it.
        QStringList Shown;
        TVek4MelodyConfig Config;
        Config.Synth.SoundFontPath = QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2");
        if (!QFile::exists(Config.Synth.SoundFontPath)) Config.Synth.SoundFontPath = SoundFont;
        Config.Synth.AudioDriver = Driver;
        Config.ModeResetPause_ms = 0;
        Config.bManualTicks = true;
        Config.ShowMessage = [&Shown](const QString &Text) { Shown << Text; };
        TVek4Melody Melody(Config);
        if (!Driver.isEmpty()) {
            ASSERT_EQ(Shown.size(), 1);
            EXPECT_TRUE(Shown[0].startsWith(QStringLiteral("没有MIDI驱动！\n")));
            // The reason has to name the driver that was asked for, so the user can see which
            // setting is at fault.
            EXPECT_TRUE(Melody.OpenAttempt().Reason.contains(Driver))
                << Melody.OpenAttempt().Reason.toStdString();
        }
        // The automatic choice opens a sound system when there is one, else says so once.
        EXPECT_EQ(Shown.isEmpty(), Melody.MidiOut() != nullptr) << Driver.toStdString();
        EXPECT_LE(Shown.size(), 1);
        // A failure is kept with the synthesizer's name and the reason the device check shows.
        if (!Shown.isEmpty()) {
            EXPECT_TRUE(Melody.OpenAttempt().DeviceName.startsWith(QStringLiteral("FluidSynth (")));
            EXPECT_FALSE(Melody.OpenAttempt().Reason.isEmpty());
            // The device list shows the failure in brackets after the name, as it does for the
            // recording devices.
            EXPECT_EQ(Melody.GetAllMidioutDeviceList().first(),
                      Melody.OpenAttempt().DeviceName + QStringLiteral(" (没有MIDI驱动！)"));
        }
        // These calls must work whether or not the player got an output, and switching the notes
        // off reports success in both cases.
        Melody.NoteOn(0, 60, 100);
        EXPECT_TRUE(Melody.tmpMidiAllNotesOff(false));
    }
}
