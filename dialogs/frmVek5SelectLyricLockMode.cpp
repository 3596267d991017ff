/*
 * Shows the three lyric lock modes as a radio group and passes the chosen one back through a
 * record. An item's index and the numeric value of its mode are the same number, so loading and
 * reading the dialog are plain casts in opposite directions. The help button only displays the
 * text built by HelpText and leaves the selection alone.
 */
#include "frmVek5SelectLyricLockMode.h"

#include "Vek4.HMI.Controls.h"

#include <QBoxLayout>
#include <QPushButton>

QString TVek5FormSelectLyricLockMode::HelpText() {
    // A line of 28 hyphens; a pair of them frames the heading of each mode.
    const QString Rule(28, QChar(u'-'));
    const QStringList Lines = {
        Rule,
        QStringLiteral("在“自动锁定”模式下："),
        Rule,
        QStringLiteral(
            "a) 如果在歌词段落之间增删音符(无论是否选区操作)，那么就将后续歌词段落相应后移，确保不会错位。"
            "注意：如果光标位于段首歌词音符的左侧，那么依然认为是歌词段落之间."),
        QString(),
        QStringLiteral("b) 如果增删音符的位置处于某个歌词段落内部(无论是否选区操作)，那么该段歌词不会跟随移动"
                       "(从而会出现错位)，但后续歌词段落依然跟随移动不会错位。"),
        QString(),
        QStringLiteral("c) 这里所谓的“段落”，指的是VEK意义上的段落，而非音乐意义上的段落。"
                       "注意：一个音乐意义上的段落通常包含了一个或者多个VEK意义上的段落。"),
        QString(),
        Rule,
        QStringLiteral("在“始终锁定”模式下："),
        Rule,
        QStringLiteral("a) 当增删单个音符、小节线等符号时，后续的所有歌词都将会跟随移动，确保歌词不会错位。"),
        QString(),
        QStringLiteral("b) 但是需要注意：以选区方式进行的增删操作依然会出现错位。"),
        QString(),
        Rule,
        QStringLiteral("在“始终不锁定”模式下："),
        Rule,
        QStringLiteral("a) 无论进行何种增删音符的操作，都不会将后续歌词跟随移动，从而会出现错位。"),
        QString(),
        QString(),
        QStringLiteral(
            "另：其实，在不少情况下，需要的恰好是增删音符时后续歌词不会跟随移动。也就是说需要“错位”。"),
        QString(),
        QStringLiteral("另：底部状态栏当中的“歌词锁定”区域显示了当前的锁定模式。双击此区域也可设置锁定模式。"
                       "快捷键是Alt+F8。"),
    };
    // The empty entries of the list become blank lines, because each entry is followed by a line
    // break except the last.
    return Lines.join(QStringLiteral("\r\n"));
}

TVek5FormSelectLyricLockMode::TVek5FormSelectLyricLockMode() {
    setObjectName(QStringLiteral("TVek5FormSelectLyricLockMode"));
    setWindowTitle(QStringLiteral("设置歌词锁定模式"));
    // Items in the order of the modes: automatic, always, never.
    rdgMode = new TVek4HMIRadioGroup(
        this, QStringLiteral("rdgMode"), QStringLiteral("歌词锁定模式"),
        {QStringLiteral("自动锁定"), QStringLiteral("始终锁定"), QStringLiteral("始终不锁定")});
    btnHelp = HMI_CreateButton(this, QStringLiteral("btnHelp"), QStringLiteral("帮助"));
    connect(btnHelp, &QPushButton::clicked, this, [this] { ShowMessage(HelpText()); });
    auto *main = new QVBoxLayout(this);
    main->addWidget(rdgMode);
    QHBoxLayout *buttons = CreateButtons(false, false);
    // Index 0 puts the help button in front of whatever CreateButtons has already placed in the
    // row.
    buttons->insertWidget(0, btnHelp);
    main->addLayout(buttons);
    setMinimumWidth(260);
}

void TVek5FormSelectLyricLockMode::SetHMIFromInfo(const TrecVek4FormInfo_SelectLyricLockMode &AInfo) {
    // Relies on the captions standing in the numeric order of TVek4LyricLockMode; reordering
    // either one alone would select the wrong mode.
    rdgMode->SetItemIndex(int32_t(AInfo.Value));
}

void TVek5FormSelectLyricLockMode::GetInfoFromHMI(TrecVek4FormInfo_SelectLyricLockMode &AInfo) const {
    const int32_t i = rdgMode->ItemIndex();
    // The test keeps a negative index, which stands for no selection, from being cast to a mode.
    if (i >= 0) AInfo.Value = TVek4LyricLockMode(i);
}
