// "检查播放无声问题": the memo from the player's devices and open result, and its button asking for the
// demo MIDI file.

#include "DialogTest.h"

#include "Vek4.HMI.DialogDriver.h"
#include "MyUtils.Melody.h"
#include "frmCheckMidioutDevice.h"

#include <QPlainTextEdit>

namespace {

using CheckMidiOutDialog = DialogTest;

TEST_F(CheckMidiOutDialog, OpenResultLineByOutput) {
    const QStringList Devices{QStringLiteral("Recorder 1")};
    struct Case {
        bool bHasOutput;
        QString Result, Line;
    };
    for (const Case &C : {Case{true, QString(), QStringLiteral("正常.")},
                          Case{true, QStringLiteral("失败"), QStringLiteral("失败")},
                          Case{false, QStringLiteral("失败"), QString()}}) {
        const QStringList L = CheckMidiOutDevice_Lines(Devices, C.bHasOutput, C.Result);
        ASSERT_EQ(L.size(), 6);
        EXPECT_EQ(L[0], QStringLiteral("检测到的MIDI输出设备列表如下："));
        EXPECT_EQ(L[1], QStringLiteral("Recorder 1"));
        EXPECT_EQ(L[3], C.Line);
        EXPECT_TRUE(L[4].isEmpty());
    }
}

// The memo tells what became of the start-up attempt, also when the player kept no output: the failure is
// named on the device and in the result line, with the device layer's reason, never as a success code.
TEST_F(CheckMidiOutDialog, TheMemoShowsTheStartupResultAndItsReason) {
    const QString Reason = QStringLiteral("无法打开声音输出 pipewire/pulseaudio/alsa");
    struct TCase {
        const char *Name;
        int32_t OpenResult;
        QString DeviceLine, ResultLine;
    } Cases[] = {
        {"opened", MMSYSERR_NOERROR, QStringLiteral("Recorder 1 (MMSYSERR_NOERROR)"),
         QStringLiteral("正常.")},
        {"no sound output", MMSYSERR_NODRIVER, QStringLiteral("Recorder 1 (没有MIDI驱动！)"),
         QStringLiteral("Recorder 1：没有MIDI驱动！ ") + Reason},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Name);
        TRecordingPreviewPlayer Player(C.OpenResult, Reason);
        QStringList Memo;
        HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
            Memo = D.Text(QStringLiteral("memInfo")).split(u'\n');
            D.PressKey(Qt::Key_Escape);
        });
        ShowDialog_CheckMidiOutDevice({});
        ASSERT_EQ(Memo.size(), 6);
        EXPECT_EQ(Memo[1], C.DeviceLine);
        EXPECT_EQ(Memo[2], QStringLiteral("程序启动时打开默认的MIDI输出设备时结果如下："));
        EXPECT_EQ(Memo[3], C.ResultLine);
    }
}

TEST_F(CheckMidiOutDialog, TheButtonAsksForTheMidiFileAndEscCloses) {
    TRecordingPreviewPlayer Player;
    int Opened = 0;
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        const QString Memo = D.Text(QStringLiteral("memInfo"));
        EXPECT_TRUE(Memo.contains(QStringLiteral("Recorder 1"))) << Memo.toStdString();
        EXPECT_TRUE(D.Click(QStringLiteral("btnOpenMidiFile")));
        D.PressKey(Qt::Key_Escape);
        EXPECT_EQ(D.Result(), mrOK);
    });
    EXPECT_TRUE(ShowDialog_CheckMidiOutDevice([&] { ++Opened; }));
    EXPECT_EQ(Opened, 1);
}

} // namespace
