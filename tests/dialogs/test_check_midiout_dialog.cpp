// "检查播放无声问题": the memo from the player's devices and open result, and its button asking for the
// demo MIDI file.

#include "DialogTest.h"

#include "Vek4.HMI.DialogDriver.h"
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
