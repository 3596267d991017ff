/*
 * Tells the user what the player learnt about MIDI output at start-up, then lists things to check
 * by hand. The constructor reads the device list and the open attempt from the global melody once,
 * so the memo is a snapshot taken when the window is built. CheckMidiOutDevice_Lines turns those
 * values into text without touching the player or a widget. The caller's callback is held by the
 * button alone, and playing the file does not close the window.
 */
#include "frmCheckMidioutDevice.h"

#include "MyUtils.Melody.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

QStringList CheckMidiOutDevice_Lines(const QStringList &ADevices, bool bTried, const QString &AOpenResult) {
    QStringList Lines{QStringLiteral("检测到的MIDI输出设备列表如下：")};
    Lines << ADevices;
    Lines << QStringLiteral("程序启动时打开默认的MIDI输出设备时结果如下：");
    // bTried is tested first because an empty AOpenResult alone is ambiguous: with no attempt it
    // gives a blank line, after an attempt it gives "正常.", and a non-empty text is shown as it is.
    Lines << (!bTried ? QString() : AOpenResult.isEmpty() ? QStringLiteral("正常.") : AOpenResult);
    Lines << QString();
    Lines << QStringLiteral(
        "如果没有找到MIDI输出设备，或者打开MIDI输出时出现错误，原因往往是操作系统安装不完整或不正确所致. "
        "建议重新安装完整版操作系统以及音频驱动。");
    return Lines;
}

TFormCheckMidioutDevice::TFormCheckMidioutDevice(std::function<void()> AOpenMidiFile) {
    setObjectName(QStringLiteral("TFormCheckMidioutDevice"));
    setWindowTitle(QStringLiteral("检查播放无声问题"));
    auto *Main = new QVBoxLayout(this);
    Main->addWidget(new QLabel(QStringLiteral("检查MIDI输出设备："), this));
    memInfo = new QPlainTextEdit(this);
    memInfo->setObjectName(QStringLiteral("memInfo"));
    memInfo->setReadOnly(true);
    memInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The player keeps what its start-up attempt gave even when it kept no output: the failure is what the
    // user came here to learn about.
    const TVek4Melody *Melody = GlobalVek4Melody().get();
    // Without a melody the list is empty and bTried stays false, so the window still opens, with a
    // blank result line.
    const QStringList Devices = Melody ? Melody->GetAllMidioutDeviceList() : QStringList();
    const bool bTried = Melody && Melody->OpenAttempt().bTried;
    memInfo->setPlainText(
        CheckMidiOutDevice_Lines(Devices, bTried, bTried ? Melody->OpenAttempt().ResultText() : QString())
            .join(u'\n'));
    Main->addWidget(memInfo);
    // The volume is set in the desktop's sound mixer on this system.
    Main->addWidget(new QLabel(
        QStringLiteral("检查MIDI音量设定：请在系统的声音混音器中确认音量没有被关闭或调得太小。"), this));
    Main->addWidget(new QLabel(QStringLiteral("检查耳机、音箱是否插好。必要时重启电脑"), this));
    Main->addWidget(new QLabel(QStringLiteral("打开外部播放器播放midi文件，看看有无声音:"), this));
    auto *Open = new QPushButton(QStringLiteral("打开midi文件"), this);
    Open->setObjectName(QStringLiteral("btnOpenMidiFile"));
    // The callback is captured by value because the constructor's parameter is gone by the time of
    // a click. It is tested first, since calling an empty std::function throws.
    connect(Open, &QPushButton::clicked, this, [AOpenMidiFile] {
        if (AOpenMidiFile) AOpenMidiFile();
    });
    Main->addWidget(Open);
    Main->addWidget(new QLabel(QStringLiteral("网络搜索“MIDI无声”"), this));
    Main->addWidget(new QLabel(QStringLiteral("注意：通常播放无声与本软件无关，并且不会影响制谱。"), this));
    // Qt reports the main Enter as Key_Return and the keypad's as Key_Enter, so both are bound.
    AddKey(Qt::Key_Return, Qt::NoModifier, [this] { CloseWith(mrOK); });
    AddKey(Qt::Key_Enter, Qt::NoModifier, [this] { CloseWith(mrOK); });
    AddKey(Qt::Key_Escape, Qt::NoModifier, [this] { CloseWith(mrOK); });
}

bool ShowDialog_CheckMidiOutDevice(std::function<void()> AOpenMidiFile) {
    TFormCheckMidioutDevice Form(std::move(AOpenMidiFile));
    // The way the window was closed is not passed on.
    Form.Execute();
    return true;
}
