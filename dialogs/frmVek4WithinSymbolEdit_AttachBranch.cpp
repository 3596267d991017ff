/*
 * Provides a floating tool window for editing a voice while the main window stays in charge.
 * Buttons and keys change nothing here: they are posted to the main window as a command or virtual
 * key together with the modifier state. One static table gives the buttons their command numbers,
 * captions and hints, and a guarded pointer tracks the open tool. The tool is shown without
 * blocking, placed below or above the voice, and posts one close message when it ends, after which
 * it deletes itself.
 */
#include "frmVek4WithinSymbolEdit_AttachBranch.h"

#include "MyUtils.Keyboard.h"
#include "Vek4.HMI.Controls.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int32_t NoteButtonCount = 21; // high, middle and low 1 to 7
constexpr int32_t ToolGap = 50;         // pixels between the voice and the tool

// ACommand must lie in 0 to 20. Division by 7 picks the octave and the remainder the digit:
// command 9 is the middle octave, digit 3, key "D/3". Keys must therefore stay in command order.
QString NoteHint(int32_t ACommand) {
    static const char *const Octaves[] = {"高", "中", "低"};
    static const char *const Keys[] = {"Q",   "W",   "E",   "R", "T", "Y", "U", "A/1", "S/2", "D/3", "F/4",
                                       "G/5", "H/6", "J/7", "Z", "X", "C", "V", "B",   "N",   "M"};
    return QStringLiteral("插入%1音%2 (%3)\n按Ctrl点击为倚音，按Alt点击为和弦音.")
        .arg(QString::fromUtf8(Octaves[ACommand / 7]))
        .arg(ACommand % 7 + 1)
        .arg(QLatin1String(Keys[ACommand]));
}

// A note button's picture: the digit, with a dot above it an octave up and below it an octave down.
QIcon NoteGlyph(int32_t ACommand, const QFont &AFont) {
    // The digit sits in rows 5 to 20, which leaves space for a dot centred at 3.5 above it or 22.5
    // below it.
    QPixmap Pixmap(22, 26);
    Pixmap.fill(Qt::transparent);
    QPainter P(&Pixmap);
    P.setRenderHint(QPainter::Antialiasing);
    QFont F = AFont;
    F.setPixelSize(15);
    F.setBold(true);
    P.setFont(F);
    P.setPen(Qt::black);
    P.drawText(QRect(0, 5, 22, 16), Qt::AlignCenter, QString::number(ACommand % 7 + 1));
    P.setBrush(Qt::black);
    const int32_t Octave = ACommand / 7;
    if (Octave == 0) P.drawEllipse(QPointF(11, 3.5), 1.8, 1.8);
    if (Octave == 2) P.drawEllipse(QPointF(11, 22.5), 1.8, 1.8);
    return QIcon(Pixmap);
}

// QPointer becomes null by itself when the tool is deleted, so the holder does not have to be
// cleared by hand.
QPointer<TVek4FormWithinSymbolEdit_AttachBranch> &ToolHolder() {
    static QPointer<TVek4FormWithinSymbolEdit_AttachBranch> Tool;
    return Tool;
}

// Packs the modifiers into an integer, the form in which a posted message can carry them.
int32_t ShiftBits(Qt::KeyboardModifiers AModifiers) {
    return ShiftStateFromQt(AModifiers).ToInteger();
}

} // namespace

// Built on the first call and then shared. An entry's position equals its command number, and
// CommandButton relies on this.
const std::vector<TVek4WithinSymbolEditButton> &WithinSymbolEdit_AttachBranch_Buttons() {
    static const std::vector<TVek4WithinSymbolEditButton> Buttons = [] {
        std::vector<TVek4WithinSymbolEditButton> B;
        // Notes have no caption because their buttons show a drawn picture instead.
        for (int32_t i = 0; i < NoteButtonCount; ++i)
            B.push_back({i, QString(), NoteHint(i)});
        const char *const Others[][2] = {
            {"0", "休止符"},
            {"X", "节奏音符"},
            {"|", "小节线"},
            {"(", "左括号"},
            {")", "右括号"},
            {"弧线", "弧线"},
            {"光标左移", "光标左移"},
            {"光标右移", "光标右移"},
            {"光标到头", "光标移到开头"},
            {"光标到尾", "光标移到末尾"},
            {"时值+", "切换时值"},
            {"时值-", "反向切换时值"},
            {"增大间隔", "增大间隔"},
            {"减小间隔", "减小间隔"},
            {"删除", "删除"},
            {"撤销", "撤销"},
            {"升8", "升高八度"},
            {"降8", "降低八度"},
            {"#b", "切换升降号"},
            {"三连音", "三连音"},
            {"解锁全部", "解锁全部间隔"},
            {"切换压扁", "切换压扁风格"},
            {"上移", "上移"},
            {"下移", "下移"},
            {"左移", "左移"},
            {"右移", "右移"},
            {"升高音高", "升高音高"},
            {"降低音高", "降低音高"},
            {"设 置 时 值", "设置时值"},
            {"切换对齐", "切换自动对齐主声部"},
            {"_", "切换减时线"},
            {".", "切换附点"},
            {"-", "切换增时线"},
            {"切换小节", "切换小节线隐藏"},
            {"增宽", "增宽"},
            {"变窄", "变窄"},
            {"两端括号…", "设置两端括号"},
            {"转为旋律", "转换为主旋律"},
            {"装饰音", "切换装饰音"},
            {"显隐", "切换显示隐藏"},
        };
        // Numbering goes on after the notes, so "0" is command 21 and "X" is 22. Inserting an
        // entry in the middle shifts the numbers after it, and those are what the main window
        // receives.
        int32_t Command = NoteButtonCount;
        for (const auto &O : Others)
            B.push_back({Command++, QString::fromUtf8(O[0]), QString::fromUtf8(O[1])});
        return B;
    }();
    return Buttons;
}

TVek4FormWithinSymbolEdit_AttachBranch::TVek4FormWithinSymbolEdit_AttachBranch() {
    setObjectName(QStringLiteral("TVek4FormWithinSymbolEdit_AttachBranch"));
    setWindowTitle(QStringLiteral("在线编辑临时声部"));
    // Held as a replaceable function. The default asks the system for the keys held down at that
    // moment and does not rely on the last event this application received.
    QueryModifiers = [] { return QGuiApplication::queryKeyboardModifiers(); };
    // No control takes the focus, so every key reaches the window itself.
    auto *Notes = new QGroupBox(this);
    auto *NoteGrid = new QGridLayout(Notes);
    NoteGrid->setSpacing(2);
    auto *Tools = new QGridLayout;
    Tools->setSpacing(2);
    constexpr int32_t ToolColumns = 8;
    for (const TVek4WithinSymbolEditButton &B : WithinSymbolEdit_AttachBranch_Buttons()) {
        const bool bNote = B.Command < NoteButtonCount;
        auto *Button = new QToolButton(bNote ? static_cast<QWidget *>(Notes) : this);
        Button->setObjectName(QStringLiteral("sbtn%1").arg(B.Command));
        Button->setFocusPolicy(Qt::NoFocus);
        Button->setToolTip(B.Hint);
        if (bNote) {
            Button->setIcon(NoteGlyph(B.Command, font()));
            Button->setIconSize(QSize(22, 26));
            // Three rows of seven, one for each octave: command 16 goes to row 2, column 2.
            NoteGrid->addWidget(Button, B.Command / 7, B.Command % 7);
        } else {
            Button->setText(B.Caption);
            Button->setMinimumWidth(64);
            // Counts the tool buttons from 0 again, so command 30 becomes 9 and lands in row 1,
            // column 1.
            const int32_t i = B.Command - NoteButtonCount;
            Tools->addWidget(Button, i / ToolColumns, i % ToolColumns);
        }
        connect(Button, &QToolButton::clicked, this, [this, C = B.Command] { ButtonClicked(C); });
        // Added in table order, which makes the index in FButtons the command number.
        FButtons.push_back(Button);
    }
    memRemark = HMI_CreateMemo(this, QStringLiteral("memRemark"));
    memRemark->setReadOnly(true);
    memRemark->setFocusPolicy(Qt::NoFocus);
    memRemark->setPlainText(
        QStringLiteral("说明：\n"
                       "(1) 键位安排跟程序主窗口的键位安排基本类似，但没有音值组合功能。\n"
                       "(2) 点击音符按钮插入音符；按Ctrl点击为倚音，按Alt点击为和弦音。\n"
                       "(3) Tab键设置时值；按钮的提示里写有对应的按键。\n"
                       "(4) Ctrl+Z撤销，撤销之后依然处于在线编辑状态。\n"
                       "(5) 按Enter或Esc键、点击“关闭”或者在乐谱上点击，即结束在线编辑。"));
    memRemark->setMinimumSize(300, 110);
    btnClose = HMI_CreateButton(this, QStringLiteral("btnClose"), QStringLiteral("关闭"));
    btnClose->setFocusPolicy(Qt::NoFocus);
    connect(btnClose, &QPushButton::clicked, this, [this] { CloseWith(mrOK); });

    auto *Top = new QHBoxLayout;
    Top->addWidget(Notes);
    Top->addWidget(memRemark, 1);
    auto *Bottom = new QHBoxLayout;
    Bottom->addStretch(1);
    Bottom->addWidget(btnClose);
    auto *Main = new QVBoxLayout(this);
    Main->addLayout(Top);
    Main->addLayout(Tools);
    Main->addLayout(Bottom);
}

// Gives nullptr for a command outside the table, so callers have to test the result.
QToolButton *TVek4FormWithinSymbolEdit_AttachBranch::CommandButton(int32_t ACommand) const {
    return ACommand >= 0 && ACommand < int32_t(FButtons.size()) ? FButtons[size_t(ACommand)] : nullptr;
}

// Keeps the rectangle because the window is placed twice: now, and again in showEvent.
void TVek4FormWithinSymbolEdit_AttachBranch::SetHMIFromInfo(
    const TrecVek4FormInfo_WithinSymbolEdit_AttachBranch &AInfo) {
    FVoiceRect = AInfo.VoiceRect_Screen;
    PlaceBesideVoice();
}

// Without a voice rectangle or a screen the window stays where it is. When no screen contains the
// centre of the voice, the primary one is used.
void TVek4FormWithinSymbolEdit_AttachBranch::PlaceBesideVoice() {
    if (FVoiceRect.isEmpty()) return;
    const QScreen *Screen = QGuiApplication::screenAt(FVoiceRect.center());
    if (!Screen) Screen = QGuiApplication::primaryScreen();
    if (!Screen) return;
    // The size has to be settled before frameGeometry is read, since the placement centres the
    // tool by its width and tests its height.
    adjustSize();
    move(WithinSymbolEdit_AttachBranch_PlaceTool(FVoiceRect, frameGeometry().size(), Screen->geometry()));
}

void TVek4FormWithinSymbolEdit_AttachBranch::showEvent(QShowEvent *AEvent) {
    TVek4ModalDialog::showEvent(AEvent);
    // The size is final only once shown.
    PlaceBesideVoice();
}

// Reads the modifiers at the time of the click, because Ctrl or Alt changes what a note button
// inserts.
void TVek4FormWithinSymbolEdit_AttachBranch::ButtonClicked(int32_t ACommand) {
    WindowMessage_PostToMainWindow(WM_WithinSymbolEdit_AttachBranch_ButtonClick, ACommand,
                                   ShiftBits(QueryModifiers()));
}

// Returning true ends the handling of an event, false lets it go on. Closing keys and Tab are
// consumed wherever they arrive in this window. Other keys are posted when the window itself is
// the receiver, so a key that passes from a child up to the window is not sent twice.
bool TVek4FormWithinSymbolEdit_AttachBranch::eventFilter(QObject *AObject, QEvent *AEvent) {
    const QEvent::Type Type = AEvent->type();
    if (Type != QEvent::KeyPress && Type != QEvent::ShortcutOverride) return false;
    auto *Widget = qobject_cast<QWidget *>(AObject);
    // Events of other windows pass through untouched, as do those of objects that are not widgets.
    if (!Widget || Widget->window() != this) return false;
    auto *Key = static_cast<QKeyEvent *>(AEvent);
    const int QtKey = Key->key();
    const bool bClose = QtKey == Qt::Key_Return || QtKey == Qt::Key_Enter || QtKey == Qt::Key_Escape;
    // Tab would move the focus: it is taken here, before the toolkit sees it, and handed on as a key.
    const bool bTab = QtKey == Qt::Key_Tab || QtKey == Qt::Key_Backtab;
    if (bClose || bTab) {
        // Accepting ShortcutOverride asks Qt to deliver the key as a normal press instead of
        // running a shortcut. The action waits for KeyPress, so one stroke that produces both
        // events acts once.
        AEvent->accept();
        if (Type == QEvent::KeyPress) {
            if (bClose)
                CloseWith(mrOK);
            else
                WindowMessage_PostToMainWindow(WM_WithinSymbolEdit_AttachBranch_KeyDown, VK_TAB,
                                               ShiftBits(Key->modifiers()));
        }
        return true;
    }
    // Every other key is handed on when it reaches the window, and left to go on from there.
    if (Type == QEvent::KeyPress && AObject == this)
        WindowMessage_PostToMainWindow(WM_WithinSymbolEdit_AttachBranch_KeyDown, QtKeyEventToVirtualKey(*Key),
                                       ShiftBits(Key->modifiers()));
    return false;
}

// Ignores the code passed in and finishes with mrOK. The flag is set before posting, so a repeated
// call does not announce the close again.
void TVek4FormWithinSymbolEdit_AttachBranch::done(int) {
    if (!FbCloseSent) {
        FbCloseSent = true;
        WindowMessage_PostToMainWindow(WM_WithinSymbolEdit_AttachBranch_Close, 0, 0);
    }
    TVek4ModalDialog::done(mrOK);
}

// Centres the tool under the voice with a gap of 50 pixels. For a voice at (400, 300), 200 by 40,
// and a tool of 300 by 200, this gives X = 350 and Y = 390.
QPoint WithinSymbolEdit_AttachBranch_PlaceTool(const QRect &AVoiceRect, const QSize &AToolSize,
                                               const QRect &AScreenRect) {
    const int32_t X = std::max(0, AVoiceRect.left() + AVoiceRect.width() / 2 - AToolSize.width() / 2);
    int32_t Y = std::max(0, AVoiceRect.top() + AVoiceRect.height() + ToolGap);
    // Goes above the voice when the tool would pass the lower edge. With the same voice at top 900
    // on a screen 1080 high, Y = 990 would end at 1190, so Y becomes 900 - 200 - 50 = 650. Top
    // plus height is used because QRect::bottom() is one less.
    if (Y + AToolSize.height() > AScreenRect.top() + AScreenRect.height())
        Y = AVoiceRect.top() - AToolSize.height() - ToolGap;
    return QPoint(X, Y);
}

// Closes an open tool first, so the holder tracks one at a time. Returns as soon as the new tool
// is shown; true does not mean that editing has ended.
bool ShowDialog_WithinSymbolEdit_AttachBranch(const TrecVek4FormInfo_WithinSymbolEdit_AttachBranch &AInfo) {
    WithinSymbolEdit_AttachBranch_CloseTool();
    auto *Tool = new TVek4FormWithinSymbolEdit_AttachBranch;
    ToolHolder() = Tool;
    // The tool has no parent to delete it, so it deletes itself once finished. Deletion is
    // deferred to the event loop, as the tool is still running its own code when the signal
    // arrives.
    QObject::connect(Tool, &QDialog::finished, Tool, &QObject::deleteLater);
    HMI_FillDialog(*Tool, AInfo);
    Tool->show();
    return true;
}

// A tool that already has a result is closing and may just be waiting for deletion, so it is
// reported as nullptr, the same as having none.
TVek4FormWithinSymbolEdit_AttachBranch *WithinSymbolEdit_AttachBranch_Tool() {
    TVek4FormWithinSymbolEdit_AttachBranch *Tool = ToolHolder().data();
    return Tool && Tool->ModalResult() == mrNone ? Tool : nullptr;
}

// Does nothing when no tool is open or the tool is already closing, so it can be called at any
// time.
void WithinSymbolEdit_AttachBranch_CloseTool() {
    if (TVek4FormWithinSymbolEdit_AttachBranch *Tool = WithinSymbolEdit_AttachBranch_Tool())
        Tool->CloseWith(mrOK);
}
