// The MIDI output as a recording device sees it: channel messages with their range rules and the
// note-on rewrite, the note status behind muting, synthesizer resets, master volume and tuning,
// the start-up sequence, open failures, and dropping what was scheduled.
#include "PlaybackTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
// Each channel gives controller 121, then its volume, then 120 if asked for. That makes 2 * 16 =
// 32 messages without all sounds off and 48 with it; the slices in SystemModesVolumeAndTuning
// count on the 32.
QStringList ControllerResets(bool bWithAllSoundsOff) {
    QStringList L;
    for (int Ch = 0; Ch < 16; ++Ch) {
        L << Msg(0xB0 + Ch, 121, 0) << Msg(0xB0 + Ch, 7, MidiOut_GetDefaultChannelVolume(uint8_t(Ch)));
        if (bWithAllSoundsOff) L << Msg(0xB0 + Ch, 120, 0);
    }
    return L;
}

// Spells out registered parameter 0/1, fine tuning: select it with 101 and 100, write two 7-bit
// halves with 6 and 38, then select 127/127 so that a later data entry changes nothing. Channel 9
// is left out, as its notes pick drum sounds and not pitches, which leaves 15 * 6 = 90 messages.
QStringList FineTune(int Msb, int Lsb) {
    QStringList L;
    for (int Ch = 0; Ch < 16; ++Ch)
        if (Ch != 9)
            L << Msg(0xB0 + Ch, 101, 0) << Msg(0xB0 + Ch, 100, 1) << Msg(0xB0 + Ch, 6, Msb)
              << Msg(0xB0 + Ch, 38, Lsb) << Msg(0xB0 + Ch, 101, 127) << Msg(0xB0 + Ch, 100, 127);
    return L;
}
} // namespace

TEST(MidiOut, ChannelMessages) {
    struct Case {
        const char *Name;
        std::function<void(TMidiOut &)> Act;
        QStringList Sent;
    };
    // Parameter numbers and values travel as 7-bit halves, so the last case cannot be read off the
    // hex digits: 0x0102 is 258 = 2 * 128 + 2 and gives 2 and 2, 0x0203 is 515 = 4 * 128 + 3 and
    // gives 4 and 3.
    const Case Cases[] = {
        {"velocity above 127 becomes 127", [](TMidiOut &O) { O.NoteOn(0, 60, 200); }, {Msg(0x90, 60, 127)}},
        {"note 128 is not sent", [](TMidiOut &O) { O.NoteOn(0, 128, 100); }, {}},
        {"channel 16 is not sent", [](TMidiOut &O) { O.NoteOn(16, 60, 100); }, {}},
        {"note-off needs a real note", [](TMidiOut &O) { O.NoteOff(3, -1); }, {}},
        {"note-off velocity 64", [](TMidiOut &O) { O.NoteOff(3, 62); }, {Msg(0x83, 62, 64)}},
        {"note-on velocity 0 is a note-off",
         [](TMidiOut &O) { O.PutShortMsg(0x93, 60, 0, stpsmPlayer); },
         {Msg(0x83, 60, 64)}},
        {"patch: bank MSB, bank LSB, program",
         [](TMidiOut &O) {
             O.SetChannelPatch(2, TPatch{1, 2, 40});
         },
         {Msg(0xB2, 0, 1), Msg(0xB2, 32, 2), Msg(0xC2, 40, 0)}},
        {"registered parameter ends on the null parameter",
         [](TMidiOut &O) { O.PutRPN(4, 0x0102, 0x0203); },
         {Msg(0xB4, 101, 2), Msg(0xB4, 100, 2), Msg(0xB4, 6, 4), Msg(0xB4, 38, 3), Msg(0xB4, 101, 127),
          Msg(0xB4, 100, 127)}},
    };
    for (const Case &C : Cases) {
        RecordedOutput R;
        C.Act(*R.Out);
        EXPECT_EQ(R.Sent(), C.Sent) << C.Name;
    }
}

TEST(MidiOut, StatusDrivesMuting) {
    RecordedOutput R;
    // More than 16 notes at once on a channel: every one of them is silenced.
    for (uint8_t Note = 40; Note < 57; ++Note)
        R.Out->NoteOn(0, Note, 90);
    R.Out->PutShortMsg(0x90, 41, 0, stpsmPlayer); // a note-on with velocity 0 ends note 41
    // Wipes the record but not the note status, so what is compared below is the output of
    // MuteChannel alone.
    R.Provider->Record->Clear();
    R.Out->MuteChannel(0);
    // 17 notes went on, 40 to 56, and one has ended, which leaves 16 note-offs in ascending order.
    QStringList Expected;
    for (int Note = 40; Note < 57; ++Note)
        if (Note != 41) Expected << Msg(0x80, Note, 64);
    EXPECT_EQ(R.Sent(), Expected);

    // All notes off frees the channel: muting afterwards sends nothing.
    R.Out->NoteOn(1, 60, 90);
    R.Out->Controller(1, 123, 0);
    R.Provider->Record->Clear();
    R.Out->MuteChannel(1);
    EXPECT_TRUE(R.Sent().isEmpty());
}

TEST(MidiOut, HooksAndMetronomeSender) {
    RecordedOutput R;
    int HookCalls = 0;
    // The hook gets references, so it can rewrite the bytes or set Ignore before anything is sent
    // or noted. The status must hold the rewritten 72: had it kept 62, muting would end a note
    // that never sounded.
    R.Out->BeforePutShortMsg = [&](uint8_t &Status, uint8_t &Data1, uint8_t &, bool &Ignore,
                                   TSenderTypeOfPutShortMsg) {
        ++HookCalls;
        if (Data1 == 61) Ignore = true;
        if (Data1 == 62) Data1 = 72;
        (void)Status;
    };
    R.Out->NoteOn(0, 61, 90);                          // dropped by the hook
    R.Out->NoteOn(0, 62, 90);                          // changed by the hook
    R.Out->PutShortMsg(0x99, 77, 127, stpsmMetronome); // straight to the device
    EXPECT_EQ(R.Sent(), (QStringList{Msg(0x90, 72, 90), Msg(0x99, 77, 127)}));
    // Two calls for three messages: the ignored note 61 counts, while the metronome click passes
    // neither the hook nor the note status.
    EXPECT_EQ(HookCalls, 2);
    EXPECT_EQ(MidiOutStatus().GetPlayingNotes(0), std::vector<int32_t>{72});
    EXPECT_TRUE(MidiOutStatus().GetPlayingNotes(9).empty());
}

TEST(MidiOut, SystemModesVolumeAndTuning) {
    struct Case {
        TMidiSystemMode Mode;
        QString Reset;
    };
    const Case Cases[] = {
        {msmGM, QStringLiteral("SYSEX F0 7E 7F 09 01 F7")},
        {msmXG, QStringLiteral("SYSEX F0 43 10 4C 00 00 7E 00 F7")},
        {msmGS, QStringLiteral("SYSEX F0 41 10 42 12 40 00 7F 00 41 F7")},
    };
    for (const Case &C : Cases) {
        RecordedOutput R;
        R.Out->SetSystemMode(C.Mode);
        const QStringList Lines = R.Lines();
        ASSERT_FALSE(Lines.isEmpty());
        EXPECT_EQ(Lines.front(), C.Reset);
        EXPECT_EQ(Lines.mid(1, 32), ControllerResets(false));
        EXPECT_EQ(Lines.at(33), QStringLiteral("SYSEX F0 7F 7F 04 01 00 7F F7"));
        EXPECT_EQ(Lines.mid(34), FineTune(64, 0));
    }

    struct Tune {
        int Cents;
        int Msb, Lsb;
        int Stored;
    };
    // The expected halves follow 8192 + Cents * 81.92 as a 14-bit number: 50 gives 12288 = 96 *
    // 128, and -100 gives 0. 150 is held to 100, which is also what is stored; that would be
    // 16384, one more than 14 bits hold, so 16383 goes out as 127/127.
    for (const Tune &T :
         {Tune{0, 64, 0, 0}, Tune{50, 96, 0, 50}, Tune{150, 127, 127, 100}, Tune{-100, 0, 0, -100}}) {
        RecordedOutput R;
        R.Out->SetTotalFineTune(T.Cents);
        EXPECT_EQ(R.Sent(), FineTune(T.Msb, T.Lsb)) << T.Cents;
        EXPECT_EQ(R.Out->GetTotalFineTune(), T.Stored);
    }

    RecordedOutput R;
    R.Out->SetMidiTotalVolume(100);
    EXPECT_EQ(R.Lines(), QStringList{QStringLiteral("SYSEX F0 7F 7F 04 01 00 64 F7")});
}

TEST(MidiOut, StartUpSequence) {
    FakeTime Time;
    auto Provider = std::make_shared<TKtRecordingMidiDeviceProvider>(1, Time.Source());
    TMidiOutConfig Config;
    Config.Provider = Provider;
    Config.ModeResetPause_ms = 0;
    TMidiOut Out(Config);
    Out.SetSystemMode(msmWindows); // what the player does after a successful open

    QStringList Expected = ControllerResets(false);
    Expected << QStringLiteral("SYSEX F0 7E 7F 09 01 F7") << ControllerResets(false)
             << QStringLiteral("SYSEX F0 7F 7F 04 01 00 7F F7") << FineTune(64, 0);
    // Here no reset sysex is sent. All sounds off on each channel takes its place, and the
    // controller resets, volume and tuning follow once more.
    Expected << ControllerResets(true) << ControllerResets(false)
             << QStringLiteral("SYSEX F0 7F 7F 04 01 00 7F F7") << FineTune(64, 0);
    EXPECT_EQ(Provider->Record->ToTextLines(), Expected);
    EXPECT_TRUE(Out.MessageForOpenMidi().isEmpty());
    EXPECT_EQ(Out.DeviceCount(), 1);
    ASSERT_EQ(Out.Caps().size(), 1u);
    EXPECT_EQ(Out.Caps()[0].Name, QStringLiteral("Recorder 1"));
}

TEST(MidiOut, OpenFailuresAreReportedAndSendNothing) {
    struct Case {
        int Count;
        int Result;
        QString Message;
    };
    // With no device the open result does not matter, so even MMSYSERR_NOERROR gives a message.
    // MMSYSERR_ERROR, whose value is 1, has no text of its own and ends in the general one with
    // its number.
    const Case Cases[] = {
        {0, MMSYSERR_NOERROR, QStringLiteral("没有MIDI输出设备！")},
        {1, MMSYSERR_ALLOCATED, QStringLiteral("MIDI设备被占用.")},
        {1, MMSYSERR_NODRIVER, QStringLiteral("没有MIDI驱动！")},
        {1, MMSYSERR_ERROR, QStringLiteral("MIDI错误(Code=1).")},
    };
    for (const Case &C : Cases) {
        auto Provider = std::make_shared<TKtRecordingMidiDeviceProvider>(C.Count);
        // Has to be set before TMidiOut is built, because the constructor opens the device and
        // leaves its message ready.
        Provider->OpenResult = C.Result;
        TMidiOutConfig Config;
        Config.Provider = Provider;
        Config.ModeResetPause_ms = 0;
        TMidiOut Out(Config);
        EXPECT_EQ(Out.MessageForOpenMidi(), C.Message);
        EXPECT_FALSE(Out.IsOpen());
        Out.NoteOn(0, 60, 100);
        EXPECT_TRUE(Provider->Record->Items.empty());
        // The status follows even without a device.
        EXPECT_EQ(MidiOutStatus().GetPlayingNotes(0), std::vector<int32_t>{60});
    }
}

TEST(MidiOut, DroppedNoteOffsAreMutedLater) {
    RecordedOutput R(true);
    R.Time.Now = 0;
    R.Out->PutShortMsgAt(0x90, 60, 100, stpsmPlayer, 0);
    R.Out->PutShortMsgAt(0x80, 60, 64, stpsmPlayer, 500); // dropped below
    R.Out->PutShortMsgAt(0x90, 62, 100, stpsmPlayer, 10);
    R.Out->PutShortMsgAt(0x80, 62, 64, stpsmPlayer, 40); // long played when the cancel comes
    EXPECT_EQ(R.Lines(), (QStringList{QStringLiteral("@0 90 3C 64"), QStringLiteral("@500 80 3C 40"),
                                      QStringLiteral("@10 90 3E 64"), QStringLiteral("@40 80 3E 40")}));
    R.Time.Now = 300;
    R.Provider->Record->Clear();
    R.Out->CancelScheduled();
    R.Out->MuteChannel(0);
    // At 300 the note-off for 62, due at 40, has taken effect, while the one for 60, due at 500,
    // was cancelled. So muting has to end 60 alone; a status that took note-offs as done when they
    // were handed over would leave 60 sounding.
    EXPECT_EQ(R.Lines(), (QStringList{QStringLiteral("CANCEL"), Msg(0x80, 60, 64)}));
}
