/*
 * A small frameless tool window that turns clicks and key presses into messages for the main
 * window and changes nothing itself. Buttons post WM_AdjustAW_Mouse with their number, and
 * eventFilter posts WM_AdjustAW_Key for keys pressed inside the window.
 */
#include "frmVek4AdjustAWFloatWindow.h"

#include "MyUtils.Keyboard.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

TVek4FormAdjustAWFloatWindow::TVek4FormAdjustAWFloatWindow() {
    setObjectName(QStringLiteral("TVek4FormAdjustAWFloatWindow"));
    setWindowTitle(QStringLiteral("间距"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint);
    const auto Button = [this](const char *AName, const QString &AText, const QString &AHint,
                               int32_t AWParam) {
        auto *B = new QToolButton(this);
        B->setObjectName(QLatin1String(AName));
        B->setText(AText);
        B->setToolTip(AHint);
        // Without focus a button cannot be pressed by Space or Enter, so those keys stay free to
        // be passed on.
        B->setFocusPolicy(Qt::NoFocus);
        B->setAutoRaise(true);
        // The number is captured by value, since the handler runs long after this helper has
        // returned.
        connect(B, &QToolButton::clicked, this,
                [AWParam] { WindowMessage_PostToMainWindow(WM_AdjustAW_Mouse, AWParam, 0); });
        return B;
    };
    sbtnAWDecrease = Button("sbtnAWDecrease", QStringLiteral("▼"), QStringLiteral("减小符号间距"), 0);
    sbtnAWIncrease = Button("sbtnAWIncrease", QStringLiteral("▲"), QStringLiteral("增大符号间距"), 1);
    sbtnMeasureDecrease =
        Button("sbtnMeasureDecrease", QStringLiteral("▼"), QStringLiteral("减小小节宽度"), 2);
    sbtnMeasureIncrease =
        Button("sbtnMeasureIncrease", QStringLiteral("▲"), QStringLiteral("增大小节宽度"), 3);
    // Closing is posted like the other clicks, so the main window decides what happens.
    sbtnClose = Button("sbtnClose", QStringLiteral("×"), QStringLiteral("关闭"), AdjustAW_Close);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(1);
    grid->addWidget(new QLabel(QStringLiteral("间距"), this), 0, 0);
    grid->addWidget(sbtnAWIncrease, 0, 1);
    grid->addWidget(sbtnAWDecrease, 0, 2);
    grid->addWidget(sbtnClose, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("小节"), this), 1, 0);
    grid->addWidget(sbtnMeasureIncrease, 1, 1);
    grid->addWidget(sbtnMeasureDecrease, 1, 2);
}

bool TVek4FormAdjustAWFloatWindow::eventFilter(QObject *AObject, QEvent *AEvent) {
    const QEvent::Type Type = AEvent->type();
    if (Type != QEvent::KeyPress && Type != QEvent::ShortcutOverride) return false;
    auto *Widget = qobject_cast<QWidget *>(AObject);
    // Keys of other windows, and events sent to objects that are not widgets, go on untouched.
    if (!Widget || Widget->window() != this) return false;
    // Accepting a ShortcutOverride tells Qt to deliver the stroke as a normal key press instead of
    // firing a shortcut. Posting waits for that KeyPress, so one stroke is not sent twice.
    AEvent->accept();
    if (Type == QEvent::KeyPress) {
        const auto *Key = static_cast<QKeyEvent *>(AEvent);
        // A key without a code is swallowed but not posted. With Ctrl and Shift held the modifiers
        // arrive as 4 + 1 = 5.
        if (const uint16_t Code = QtKeyEventToVirtualKey(*Key))
            WindowMessage_PostToMainWindow(WM_AdjustAW_Key, Code,
                                           ShiftStateFromQt(Key->modifiers()).ToInteger());
    }
    // Returning true ends the handling here, which keeps Enter and Esc from acting on the dialog.
    return true;
}
