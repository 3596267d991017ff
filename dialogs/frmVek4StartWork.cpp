/*
 * Builds a start window with links to recent documents, demo songs, a new document and the open
 * dialog, next to a tip and usage figures. Following a link stores its choice in FReturnValue and
 * closes the window with mrOK; GetInfoFromHMI then hands that choice to the caller. SetHMIFromInfo
 * clears the choice and adds the list rows, while UpdatePreview paints the two achievement
 * pictures. A timer that runs between the show and hide events keeps bringing the window to the
 * front.
 */
#include "frmVek4StartWork.h"

#include "MyUtils.Windows.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.FileNames.h"
#include "Vek4.Basic.FontInfo.h"
#include "Vek4.Basic.RecentFiles.h"
#include "Vek4.HMI.Controls.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr int kRowHeight = 23;
// Width of the number column, which makes the texts of a list start at the same distance from the
// left.
constexpr int kLinkOffset = 30;

QLabel *CreateHeading(QWidget *AParent, const QString &ACaption) {
    QLabel *label = HMI_CreateLabel(AParent, ACaption);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Qt takes an anchor without a target for plain text: a click on it would do nothing.
QString LinkText(const QString &ACaption) {
    // The caption lands inside markup, so it is escaped first: a file named "a&b" becomes
    // "a&amp;b" and is displayed as written.
    return QStringLiteral("<a href=\"#\">%1</a>").arg(ACaption.toHtmlEscaped());
}

} // namespace

// Paints over the whole bitmap, so it can be called again on the same picture. The caption gets
// the upper third and the value the rest.
void StartWork_DrawAchievement(QImage &ABitmap, const QString &ACaption, const QString &AValue) {
    ABitmap.fill(Qt::white);
    QPainter painter(&ABitmap);
    FontInfo_InstallFamilySubstitutions();
    const QRect all = ABitmap.rect();
    QFont small(QStringLiteral("Arial"));
    small.setPixelSize(11);
    painter.setFont(small);
    painter.setPen(Qt::gray);
    const QRect top(all.left(), all.top(), all.width(), all.height() / 3);
    painter.drawText(top, Qt::AlignCenter, ACaption);
    QFont large(QStringLiteral("Arial"));
    large.setPixelSize(30);
    painter.setFont(large);
    painter.setPen(Qt::blue);
    // In a picture 72 pixels high the caption has rows 0 to 23 and the value gets a height of 48.
    // QRect::bottom() is the last row inside the rectangle, so the value's area starts at row 23
    // and shares that row with the caption's.
    painter.drawText(QRect(all.left(), top.bottom(), all.width(), all.height() - top.height()),
                     Qt::AlignCenter, AValue);
}

TVek4FormStartWork::TVek4FormStartWork() {
    setObjectName(QStringLiteral("TVek4FormStartWork"));
    setWindowTitle(QStringLiteral("开始工作"));
    // The window type is one value within the masked bits and not a set of separate flags, so the
    // old type is cleared before Qt::Tool is put in. Changing flags hides a visible widget, which
    // does no harm here because the window is not shown yet.
    setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool | Qt::WindowStaysOnTopHint);
    FFrontTimer = new QTimer(this);
    FFrontTimer->setInterval(1000);
    // Fires once a second while the timer runs. Starting and stopping it is left to showEvent and
    // hideEvent.
    connect(FFrontTimer, &QTimer::timeout, this, [this] {
        raise();
        activateWindow();
    });

    // Left: the recent documents; middle: the practice and demo songs; right: the rest.
    auto *left = new QVBoxLayout();
    QLabel *recentHeading = CreateHeading(this, QStringLiteral("最近打开的文档："));
    left->addWidget(recentHeading);
    RecentRows = new QGridLayout();
    RecentRows->setVerticalSpacing(0);
    left->addLayout(RecentRows);
    left->addStretch(1);

    auto *middle = new QVBoxLayout();
    QLabel *demoHeading = CreateHeading(this, QStringLiteral("练习曲、示范曲："));
    demoHeading->setFont(recentHeading->font());
    middle->addWidget(demoHeading);
    DemoRows = new QGridLayout();
    DemoRows->setVerticalSpacing(0);
    middle->addLayout(DemoRows);
    middle->addStretch(1);

    auto *right = new QVBoxLayout();
    // A choice is a kind and an index. These two links are not part of a list and pass 0 as the
    // index.
    lnkNew = CreateLink(QStringLiteral("lnkNew"), QStringLiteral("新建文档"), {fiswrvtNew, 0});
    lnkOpen = CreateLink(QStringLiteral("lnkOpen"), QStringLiteral("打开文档"), {fiswrvtOpen, 0});
    right->addWidget(lnkNew);
    right->addWidget(lnkOpen);
    right->addSpacing(12);
    right->addWidget(CreateHeading(this, QStringLiteral("日积月累：")));
    memTip = HMI_CreateMemo(this, QStringLiteral("memTip"));
    memTip->setReadOnly(true);
    memTip->setMinimumSize(280, 160);
    right->addWidget(memTip, 1);
    right->addSpacing(12);
    right->addWidget(CreateHeading(this, QStringLiteral("成就")));
    // The three usage labels start empty and get their text in SetHMIFromInfo.
    lblFirstRun = HMI_CreateLabel(this, QString());
    lblFirstRun->setObjectName(QStringLiteral("lblFirstRun"));
    lblRunTime = HMI_CreateLabel(this, QString());
    lblRunTime->setObjectName(QStringLiteral("lblRunTime"));
    lblNoteCount = HMI_CreateLabel(this, QString());
    lblNoteCount->setObjectName(QStringLiteral("lblNoteCount"));
    right->addWidget(lblFirstRun);
    right->addWidget(lblRunTime);
    right->addWidget(lblNoteCount);
    auto *pictures = new QHBoxLayout();
    imgScore = new TVek4HMIImage(this, QStringLiteral("imgScore"), QSize(130, 72));
    imgLevel = new TVek4HMIImage(this, QStringLiteral("imgLevel"), QSize(130, 72));
    pictures->addWidget(imgScore);
    pictures->addWidget(imgLevel);
    pictures->addStretch(1);
    right->addLayout(pictures);

    auto *columns = new QHBoxLayout();
    columns->addLayout(left);
    columns->addSpacing(16);
    columns->addLayout(middle);
    columns->addSpacing(16);
    columns->addLayout(right);
    btnClose = HMI_CreateButton(this, QStringLiteral("btnClose"), QStringLiteral("关闭"));
    // Closes without storing a choice, so FReturnValue stays as SetHMIFromInfo reset it.
    connect(btnClose, &QPushButton::clicked, this, [this] { Cancel(); });
    auto *buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    auto *main = new QVBoxLayout(this);
    main->addLayout(columns);
    main->addLayout(buttons);
}

// Sets the text format explicitly so that the label treats its text as markup, and lets the link
// be followed by mouse or keyboard.
QLabel *TVek4FormStartWork::CreateLink(const QString &AName, const QString &ACaption,
                                       TVek4FormInfo_StartWork_ReturnValue AChoice) {
    QLabel *link = HMI_CreateLabel(this, LinkText(ACaption));
    link->setObjectName(AName);
    link->setTextFormat(Qt::RichText);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // AChoice is captured by value because the handler runs long after this call. The choice is
    // stored before closing, so it is in place when the result is read.
    connect(link, &QLabel::linkActivated, this, [this, AChoice] {
        FReturnValue = AChoice;
        CloseWith(mrOK);
    });
    return link;
}

// Appends one row to a list. A row without a link is a disabled label, and AChoice is then
// ignored.
void TVek4FormStartWork::AddRow(QGridLayout *ARows, int32_t ANumber, const QString &AName,
                                const QString &AText, const QString &AHint, bool bLink,
                                TVek4FormInfo_StartWork_ReturnValue AChoice) {
    // A new QGridLayout already counts one row, so the first entry goes to row 1 and row 0 stays
    // empty. With a vertical spacing of 0 that row takes up no space.
    const int row = ARows->rowCount();
    // Pads to two digits: 7 gives "#07" and 12 gives "#12".
    QLabel *number = HMI_CreateLabel(this, QString::asprintf("#%.2d", ANumber));
    number->setFixedSize(kLinkOffset, kRowHeight);
    QLabel *text = bLink ? CreateLink(AName, AText, AChoice) : HMI_CreateLabel(this, AText);
    // CreateLink names its label itself; the plain label has to be named here.
    if (!bLink) {
        text->setObjectName(AName);
        text->setEnabled(false);
    }
    text->setToolTip(AHint);
    text->setFixedHeight(kRowHeight);
    ARows->addWidget(number, row, 0);
    ARows->addWidget(text, row, 1);
}

// Adds rows without removing earlier ones, so it is meant to run once for a window; a second call
// would put the lists below the first ones.
void TVek4FormStartWork::SetHMIFromInfo(const TrecVek4FormInfo_StartWork &AInfo) {
    // An empty choice is what the caller receives when the window is closed without following a
    // link.
    FReturnValue = {};
    for (int32_t i = 0; i < AInfo.RecentFiles.size(); ++i) {
        const QString &file = AInfo.RecentFiles[i];
        // False for a folder as well as for a file that no longer exists.
        const bool exists = QFileInfo(file).isFile();
        const QString caption = RecentFiles_GetMenuItemCaptionFromFileName(file, true, true);
        // A file that exists shows its caption, otherwise the recorded file name is shown as it
        // is. Numbers start at 1 but names and choices at 0: the third file is "#03", lnkRecent2
        // and index 2.
        AddRow(RecentRows, i + 1, QStringLiteral("lnkRecent%1").arg(i), exists ? caption : file, caption,
               exists, {fiswrvtRecentFiles, i});
    }
    int32_t demo = 0;
    for (const QString &name : DemoTable()) {
        // Separators are skipped without counting. In a table of song, separator, song, the second
        // song has index 1, so whoever turns the index back into a song must skip separators too.
        if (name == DemoTable_Separator) continue;
        const QString file = DemoFile_GetFullName(name);
        AddRow(DemoRows, demo + 1, QStringLiteral("lnkDemo%1").arg(demo), name + DocFileExt, file,
               QFileInfo(file).isFile(), {fiswrvtDemoSongs, demo});
        ++demo;
    }
    memTip->setPlainText(AInfo.TipLines.join(u'\n'));
    const TrecVek4UsageInfo &usage = UsageInfo();
    lblFirstRun->setText(QStringLiteral("开始使用：") +
                         TKtMyUtilsWindows::Time_DisplaySpan_Day(DateTime_FromDays(usage.FirstRunTime)));
    // Dividing by 60.0 keeps the fraction: 90 minutes are shown as 1.5 hours.
    lblRunTime->setText(QStringLiteral("累计使用：") +
                        QString::asprintf("%.1f小时", usage.RunMinutes / 60.0));
    lblNoteCount->setText(QStringLiteral("输入音符：") + QString::asprintf("%d次", usage.NoteCount));
}

void TVek4FormStartWork::GetInfoFromHMI(TrecVek4FormInfo_StartWork &AInfo) const {
    AInfo.ReturnValue = FReturnValue;
}

// Takes the score and level from the usage functions and not from the dialog's record, so a
// repaint shows what they return at that moment.
void TVek4FormStartWork::UpdatePreview() {
    StartWork_DrawAchievement(imgScore->Bitmap(), QStringLiteral("积分:"),
                              QString::number(UsageInfo_GetScore()));
    StartWork_DrawAchievement(imgLevel->Bitmap(), QStringLiteral("等级:"), UsageInfo_GetLevelText());
}

void TVek4FormStartWork::showEvent(QShowEvent *AEvent) {
    TVek4ModalDialog::showEvent(AEvent);
    FFrontTimer->start();
}

// Stops the timer first, as a later tick would try to raise and activate a window that is hidden.
void TVek4FormStartWork::hideEvent(QHideEvent *AEvent) {
    FFrontTimer->stop();
    TVek4ModalDialog::hideEvent(AEvent);
}
