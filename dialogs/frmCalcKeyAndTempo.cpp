#include "frmCalcKeyAndTempo.h"

#include "MyUtils.Melody.h"
#include "Vek4.Edit.CommandTable.h"
#include "Vek4.HMI.Common.h"

#include <QBoxLayout>
#include <QElapsedTimer>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include <array>

namespace {

constexpr int32_t kWhiteKeyWidth = 24;
constexpr int32_t kOctaveWidth = 7 * kWhiteKeyWidth;
constexpr int32_t kBlackKeyBottom = 70;
// How far into a white key its neighbouring black key reaches.
constexpr int32_t kBlackKeyReach = 6;
constexpr int32_t kWhiteKeyCount = 29;
constexpr int32_t kKeyLineBottom = 105;
// The note of key 0 before transposing.
constexpr int32_t kBaseNote = 48;
constexpr uint8_t kVelocity = 100;

const char *const kIdChangeKey = "Operation_EditTitleBlock_ChangeKey";
const char *const kIdChangeTempo = "Operation_EditTitleBlock_ChangeTempo";

// The piano's codes of the keys the finder answers to.
constexpr uint16_t kKeyEsc = 27;
constexpr uint16_t kKeyF1 = 112;
constexpr uint16_t kKeyF7 = 118;
constexpr uint16_t kKeyF8 = 119;
constexpr uint16_t kKeyF9 = 120;
constexpr uint16_t kKeyF11 = 122;
constexpr uint16_t kKeyMainEnter = 125;
constexpr uint16_t kKeySpace = 127;

// The semitones of the degrees 1..7 above the key note.
constexpr std::array<int32_t, 7> kDegreeOffsets{0, 2, 4, 5, 7, 9, 11};

const QStringList &OctaveGroupNames() {
    static const QStringList Names{QStringLiteral("大字三组"), QStringLiteral("大字二组"),
                                   QStringLiteral("大字一组"), QStringLiteral("大字组"),
                                   QStringLiteral("小字组"),   QStringLiteral("小字一组"),
                                   QStringLiteral("小字二组"), QStringLiteral("小字三组")};
    return Names;
}

// Within an octave: the left edge of a white key's picture, or the x of a black key's middle (the edge
// between its two white keys); -1 for the other kind.
constexpr std::array<int32_t, 12> kWhiteLeft{0, -1, 24, -1, 48, 72, -1, 96, -1, 120, -1, 144};
constexpr std::array<int32_t, 12> kBlackMiddle{-1, 24, -1, 48, -1, -1, 96, -1, 120, -1, 144, -1};

QString TransposeCaption(int32_t APosition) {
    return QStringLiteral("移调：%1 --> %2")
        .arg(APosition)
        .arg(PitchClassDisplayNames()[((APosition + 60) % 12 + 12) % 12]);
}

const QString &NoTempoCaption() {
    static const QString Caption = QStringLiteral("速度(拍/分)：---");
    return Caption;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// The pure parts

const QStringList &PitchClassDisplayNames() {
    static const QStringList Names{
        QStringLiteral("C"),      QStringLiteral("#C(bD)"), QStringLiteral("D"),
        QStringLiteral("#D(bE)"), QStringLiteral("E"),      QStringLiteral("F"),
        QStringLiteral("#F(bG)"), QStringLiteral("G"),      QStringLiteral("#G(bA)"),
        QStringLiteral("A"),      QStringLiteral("#A(bB)"), QStringLiteral("B")};
    return Names;
}

int32_t CalcKeyAndTempo_HitTest(int32_t X, int32_t Y) {
    if (X < 0) return -1;
    const int32_t W = X / kWhiteKeyWidth;
    const int32_t Base = (W / 7) * 12;
    const bool bBlackRow = Y < kBlackKeyBottom;
    const bool bLeft = bBlackRow && X < kWhiteKeyWidth * W + kBlackKeyReach;
    const bool bRight = bBlackRow && X > kWhiteKeyWidth * W + kWhiteKeyWidth - kBlackKeyReach;
    switch (W % 7) {
    case 0: // C
        return Base + (bRight ? 1 : 0);
    case 1: // D
        return Base + (bLeft ? 1 : bRight ? 3 : 2);
    case 2: // E
        return Base + (bLeft ? 3 : 4);
    case 3: // F
        return Base + (bRight ? 6 : 5);
    case 4: // G
        return Base + (bLeft ? 6 : bRight ? 8 : 7);
    case 5: // A
        return Base + (bLeft ? 8 : bRight ? 10 : 9);
    default: // B
        return Base + (bLeft ? 10 : 11);
    }
}

QString CalcKeyAndTempo_NoteName(int32_t AMidiNote) {
    const int32_t Group = AMidiNote / 12;
    if (AMidiNote < 0 || Group >= OctaveGroupNames().size()) return QStringLiteral("---");
    return QStringLiteral("%1 (%2)").arg(PitchClassDisplayNames()[AMidiNote % 12], OctaveGroupNames()[Group]);
}

int32_t CalcKeyAndTempo_TransposeForDegree(int32_t ASoundingNote, int32_t ADegree) {
    if (ADegree < 1 || ADegree > 7) return 0;
    return (ASoundingNote - kDegreeOffsets[size_t(ADegree - 1)]) % 12;
}

bool TVek4TempoTapper::Tap(int64_t ANow_ms) {
    const int64_t Dt = ANow_ms - FAtTickCount_Prev;
    FAtTickCount_Prev = ANow_ms;
    // Faster than 300 or slower than 30 beats a minute: a new measurement.
    if (!FbTapped || Dt <= 200 || Dt >= 2000) {
        FbTapped = true;
        FTempo_Average = 0;
        FAtTickCount_Start = ANow_ms;
        FTapCount = 0;
        return false;
    }
    ++FTapCount;
    // The average beat rounded to whole milliseconds.
    const int64_t Beat = (ANow_ms - FAtTickCount_Start + FTapCount / 2) / FTapCount;
    FTempo_Average = 60000.0f / float(Beat);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// The keyboard picture

TVek4KeyboardPicture::TVek4KeyboardPicture(QWidget *AParent)
    : TVek4HMIImage(AParent, QStringLiteral("imgKeyboard"), QSize(488, 110)) {}

void TVek4KeyboardPicture::DrawKeyboard() {
    QImage &B = Bitmap();
    B.fill(Qt::white);
    QPainter P(&B);
    P.setPen(Qt::black);
    for (int32_t I = 0; I < kWhiteKeyCount; ++I) {
        const int32_t X = kWhiteKeyWidth * I;
        P.drawLine(X, 0, X, kKeyLineBottom);
        // The black keys follow C, D, F, G and A.
        if (const int32_t N = I % 7; N != 2 && N != 6)
            P.fillRect(QRect(QPoint(X + 18, 0), QPoint(X + 30, kBlackKeyBottom)), Qt::black);
    }
    update();
}

void TVek4KeyboardPicture::SetKeyMark(int32_t AKey, bool bPressed) {
    if (AKey < 0) return;
    const int32_t Base = kOctaveWidth * (AKey / 12);
    const size_t S = size_t(AKey % 12);
    QRect Mark;
    QColor Color;
    if (kWhiteLeft[S] >= 0) {
        const int32_t Left = Base + kWhiteLeft[S];
        Mark = QRect(QPoint(Left + 8, 79), QPoint(Left + 16, 96));
        Color = bPressed ? Qt::red : Qt::white;
    } else {
        const int32_t Middle = Base + kBlackMiddle[S];
        Mark = QRect(QPoint(Middle - 4, 26), QPoint(Middle + 4, 43));
        Color = bPressed ? Qt::yellow : Qt::black;
    }
    QPainter P(&Bitmap());
    P.fillRect(Mark, Color);
    update();
}

void TVek4KeyboardPicture::mousePressEvent(QMouseEvent *AEvent) {
    if (AEvent->button() == Qt::LeftButton && OnMouseDown) OnMouseDown(AEvent->position().toPoint());
}

void TVek4KeyboardPicture::mouseReleaseEvent(QMouseEvent *AEvent) {
    if (AEvent->button() == Qt::LeftButton && OnMouseUp) OnMouseUp(AEvent->position().toPoint());
}

// ---------------------------------------------------------------------------------------------------
// The form

TVek4FormCalcKeyAndTempo::TVek4FormCalcKeyAndTempo() {
    setObjectName(QStringLiteral("TVek4FormCalcKeyAndTempo"));
    setWindowTitle(QStringLiteral("测调和测速"));

    auto *gbKey = new QGroupBox(QStringLiteral("测调"), this);
    imgKeyboard = new TVek4KeyboardPicture(gbKey);
    imgKeyboard->OnMouseDown = [this](QPoint APoint) {
        const int32_t Key = CalcKeyAndTempo_HitTest(APoint.x(), APoint.y());
        if (Key < 0) return;
        FMouseKey = Key;
        FSoundingNoteIndex_ByMouse = PressKey(Key);
    };
    imgKeyboard->OnMouseUp = [this](QPoint) {
        // The mark of the key that went down goes, wherever the mouse was let go.
        if (FMouseKey < 0) return;
        ReleaseKey(FMouseKey);
        FMouseKey = -1;
    };
    lblNoteName = HMI_CreateLabel(gbKey, QStringLiteral("音名：---"));
    lblNoteName->setObjectName(QStringLiteral("lblNoteName"));
    lblNoteName->setMinimumWidth(150);
    lblTranspose = HMI_CreateLabel(gbKey, QStringLiteral("移调：0(C)"));
    lblTranspose->setObjectName(QStringLiteral("lblTranspose"));
    lblTranspose->setMinimumWidth(110);
    trkTranspose = new QSlider(Qt::Horizontal, gbKey);
    trkTranspose->setObjectName(QStringLiteral("trkTranspose"));
    trkTranspose->setRange(-12, 12);
    trkTranspose->setPageStep(1);
    trkTranspose->setTickPosition(QSlider::TicksBothSides);
    trkTranspose->setTickInterval(1);
    trkTranspose->setFocusPolicy(Qt::NoFocus);
    connect(trkTranspose, &QSlider::valueChanged, this, [this](int AValue) {
        FTranspose = AValue;
        lblTranspose->setText(TransposeCaption(AValue));
    });
    auto *KeyRow = new QHBoxLayout;
    KeyRow->addWidget(lblNoteName);
    KeyRow->addWidget(lblTranspose);
    KeyRow->addWidget(trkTranspose, 1);
    auto *KeyColumn = new QVBoxLayout(gbKey);
    KeyColumn->addWidget(imgKeyboard);
    KeyColumn->addLayout(KeyRow);

    auto *gbTempo = new QGroupBox(QStringLiteral("测速"), this);
    sbtnClickMe = new QToolButton(gbTempo);
    sbtnClickMe->setObjectName(QStringLiteral("sbtnClickMe"));
    sbtnClickMe->setText(QStringLiteral("按照节拍敲空格键或者鼠标点击我！"));
    sbtnClickMe->setFocusPolicy(Qt::NoFocus);
    sbtnClickMe->setMinimumSize(160, 110);
    sbtnClickMe->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QFont ClickFont = sbtnClickMe->font();
    ClickFont.setPixelSize(14);
    ClickFont.setBold(true);
    sbtnClickMe->setFont(ClickFont);
    // The tap counts when the button goes down, not when it is let go.
    connect(sbtnClickMe, &QToolButton::pressed, this, [this] { TapTempo(); });
    lblTempo = HMI_CreateLabel(gbTempo, QStringLiteral("速度(拍/分): ---"));
    lblTempo->setObjectName(QStringLiteral("lblTempo"));
    auto *TempoColumn = new QVBoxLayout(gbTempo);
    TempoColumn->addWidget(sbtnClickMe, 1);
    TempoColumn->addWidget(lblTempo);

    auto *btnOKHere = HMI_CreateButton(this, QStringLiteral("btnOK"), QStringLiteral("确定"));
    btnOK = btnOKHere;
    connect(btnOKHere, &QPushButton::clicked, this, [this] { OK(); });
    btnInsertKey = HMI_CreateButton(this, QStringLiteral("btnInsertKey"), QStringLiteral("设置调号"));
    connect(btnInsertKey, &QPushButton::clicked, this, [this] { InsertKey(); });
    btnInsertTempo = HMI_CreateButton(this, QStringLiteral("btnInsertTempo"), QStringLiteral("设置速度"));
    connect(btnInsertTempo, &QPushButton::clicked, this, [this] { InsertTempo(); });
    btnResetTranspose =
        HMI_CreateButton(this, QStringLiteral("btnResetTranspose"), QStringLiteral("复归移调"));
    connect(btnResetTranspose, &QPushButton::clicked, this, [this] { SetTranspose(0); });
    btnHelp = HMI_CreateButton(this, QStringLiteral("btnHelp"), QStringLiteral("帮助"));
    connect(btnHelp, &QPushButton::clicked, this, [this] { ShowHelp(); });
    for (QPushButton *B : {btnOKHere, btnInsertKey, btnInsertTempo, btnResetTranspose, btnHelp})
        B->setAutoDefault(false);

    auto *Top = new QHBoxLayout;
    Top->addWidget(gbKey);
    Top->addWidget(gbTempo);
    auto *Buttons = new QHBoxLayout;
    Buttons->addWidget(btnHelp);
    Buttons->addStretch();
    Buttons->addWidget(btnResetTranspose);
    Buttons->addWidget(btnInsertKey);
    Buttons->addWidget(btnInsertTempo);
    Buttons->addWidget(btnOKHere);
    auto *Main = new QVBoxLayout(this);
    Main->addLayout(Top);
    Main->addLayout(Buttons);

    // The piano stays off until the window is active.
    MyQuorvinKey = std::make_unique<TQuorvinKey>();
    MyQuorvinKey->OnSoundKeyDown = [this](int32_t Note, uint16_t, bool bLeft, int32_t KeyIndex, int32_t) {
        OnSoundKeyDown(Note, bLeft, KeyIndex);
    };
    MyQuorvinKey->OnSoundKeyUp = [this](int32_t Note, uint16_t, bool, int32_t, int32_t) {
        OnSoundKeyUp(Note);
    };
    MyQuorvinKey->OnOtherKey = [this](uint16_t Key) { OnOtherKey(Key); };
    SetCommands(nullptr);

    // The window's own clock, for taps when no other is given.
    auto Timer = std::make_shared<QElapsedTimer>();
    Timer->start();
    FClock = [Timer] { return Timer->elapsed(); };
}

TVek4FormCalcKeyAndTempo::~TVek4FormCalcKeyAndTempo() {
    MyQuorvinKey.reset();
}

void TVek4FormCalcKeyAndTempo::SetHMIFromInfo(const TrecVek4FormInfo_CalcKeyAndTempo &) {
    imgKeyboard->DrawKeyboard();
}

void TVek4FormCalcKeyAndTempo::SetCommands(TVek4CommandTable *ACommands) {
    FCommands = ACommands;
    btnInsertKey->setEnabled(HasCommand(kIdChangeKey));
    btnInsertTempo->setEnabled(HasCommand(kIdChangeTempo));
}

bool TVek4FormCalcKeyAndTempo::HasCommand(const char *AId) const {
    return FCommands && FCommands->IsFilled(QString::fromLatin1(AId));
}

int64_t TVek4FormCalcKeyAndTempo::Now() const {
    return FClock();
}

// ---------------------------------------------------------------------------------------------------
// Activation

bool TVek4FormCalcKeyAndTempo::event(QEvent *AEvent) {
    if (AEvent->type() == QEvent::WindowActivate) FormActivate();
    if (AEvent->type() == QEvent::WindowDeactivate) FormDeactivate();
    return TVek4ModalDialog::event(AEvent);
}

void TVek4FormCalcKeyAndTempo::FormActivate() {
    SetQuorvinKeyEnabled(true);
}

void TVek4FormCalcKeyAndTempo::FormDeactivate() {
    SetQuorvinKeyEnabled(false);
}

void TVek4FormCalcKeyAndTempo::SetQuorvinKeyEnabled(bool Value) {
    MyQuorvinKey->SetEnabled(Value);
    FQuorvinKeyEnabled = Value;
    MyQuorvinKey->KeyStatus_Clear_All();
}

// ---------------------------------------------------------------------------------------------------
// Sounding keys

int32_t TVek4FormCalcKeyAndTempo::PressKey(int32_t AKey) {
    const int32_t Note = AKey + FTranspose + kBaseNote;
    if (TVek4Melody *Melody = GlobalVek4Melody().get(); Melody && Note >= 0 && Note <= 127)
        Melody->tmpMidiNotesOn({uint8_t(Note)}, 0, -1, kVelocity, 0, false);
    imgKeyboard->SetKeyMark(AKey, true);
    lblNoteName->setText(QStringLiteral("音名：%1").arg(CalcKeyAndTempo_NoteName(Note)));
    return Note;
}

void TVek4FormCalcKeyAndTempo::ReleaseKey(int32_t AKey) {
    if (TVek4Melody *Melody = GlobalVek4Melody().get()) Melody->tmpMidiAllNotesOff(false);
    imgKeyboard->SetKeyMark(AKey, false);
    lblNoteName->setText(QStringLiteral("音名：---"));
}

void TVek4FormCalcKeyAndTempo::OnSoundKeyDown(int32_t NoteIndex, bool bAtLeftKB, int32_t KeyIndex) {
    // The arrows of the right-hand block step the transposition instead of sounding.
    if (!bAtLeftKB && KeyIndex >= 0 && KeyIndex <= 3) {
        SetTranspose(FTranspose + (KeyIndex <= 1 ? -1 : 1));
        return;
    }
    PressKey(NoteIndex < 0 ? -1 : NoteIndex - kBaseNote);
}

void TVek4FormCalcKeyAndTempo::OnSoundKeyUp(int32_t NoteIndex) {
    ReleaseKey(NoteIndex < 0 ? -1 : NoteIndex - kBaseNote);
}

void TVek4FormCalcKeyAndTempo::OnOtherKey(uint16_t Key) {
    if (Key >= kKeyF1 && Key <= kKeyF7) {
        ApplyDegree(Key - kKeyF1 + 1);
        return;
    }
    switch (Key) {
    case kKeyEsc:
    case kKeyMainEnter:
        CloseWith(mrOK);
        break;
    case kKeyF8:
        SetTranspose(0);
        break;
    case kKeyF9:
        InsertKey();
        break;
    case kKeyF11:
        InsertTempo();
        break;
    case kKeySpace:
        TapTempo();
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------------
// Key and tempo

void TVek4FormCalcKeyAndTempo::SetTranspose(int32_t APosition) {
    // The track bar keeps its range; its change event updates the transposition and its label.
    trkTranspose->setValue(APosition);
}

void TVek4FormCalcKeyAndTempo::ApplyDegree(int32_t ADegree) {
    if (FSoundingNoteIndex_ByMouse < 0) return;
    if (TVek4Melody *Melody = GlobalVek4Melody().get()) Melody->tmpMidiAllNotesOff(false);
    SetTranspose(CalcKeyAndTempo_TransposeForDegree(FSoundingNoteIndex_ByMouse, ADegree));
}

int32_t TVek4FormCalcKeyAndTempo::KeyToInsert() const {
    return (trkTranspose->value() + 12) % 12;
}

void TVek4FormCalcKeyAndTempo::TapTempo() {
    if (FTapper.Tap(Now()))
        lblTempo->setText(QStringLiteral("速度(拍/分)：%1").arg(double(FTapper.Tempo()), 0, 'f', 1));
    else
        lblTempo->setText(NoTempoCaption());
}

void TVek4FormCalcKeyAndTempo::InsertKey() {
    if (!HasCommand(kIdChangeKey)) return;
    FCommands->Run(QString::fromLatin1(kIdChangeKey), CommandArgs_I(KeyToInsert()));
}

void TVek4FormCalcKeyAndTempo::InsertTempo() {
    if (!HasCommand(kIdChangeTempo) || FTapper.Tempo() <= 0) return;
    TVek4CommandArgs Args;
    Args.F[0] = FTapper.Tempo();
    FCommands->Run(QString::fromLatin1(kIdChangeTempo), Args);
}

void TVek4FormCalcKeyAndTempo::ShowHelp() {
    const QString Rule(20, u'-');
    const QStringList Lines{
        QStringLiteral("测调要点："),
        Rule,
        QStringLiteral(
            "(1) 可以当做电脑琴一样演奏并发音，左侧大键盘和右侧小键盘均可，键位安排同乐谱录入时。"),
        QString(),
        QStringLiteral("(2) 也可鼠标点击琴键发音，并显示出相应的音名来。"),
        QString(),
        QStringLiteral("(3) 使用上下方向键调整移调数值。移调之后，无论鼠标还是按键的发音都将移调."),
        QString(),
        QStringLiteral("(4) 鼠标点击某个琴键发音后,如果觉得这个音应当是唱名2，那么就按下F2; 如果觉得是唱名3, "
                       "就按下F3……依此类推;之后，将会自动调整移调数值."),
        QString(),
        QStringLiteral("(5) 按F8将移调数值复归为0."),
        QStringLiteral("(6) 按F9设置调号(将移调数值对应的调号插入到标题当中)."),
        QStringLiteral("(7) 按F11设置速度(将当前的速度插入到标题当中."),
        QString(),
        QStringLiteral("(5) 点击“设置调号”按钮即可将当前移调数值对应的调号插入或者修改到标题当中。"),
        QString(),
        QString(),
        QString(),
        QStringLiteral("测速要点："),
        Rule,
        QStringLiteral("(1) 按照节拍连续敲空格键(或者鼠标点击相应按钮)，将会显示出相应的速度来。"),
        QStringLiteral("(2) 点击“设置速度”按钮即可将当前速度数值插入或者修改到标题当中。"),
    };
    ShowMessage(Lines.join(QStringLiteral("\r\n")));
}

// ---------------------------------------------------------------------------------------------------

bool ShowDialog_CalcKeyAndTempo(TrecVek4FormInfo_CalcKeyAndTempo &AInfo, TVek4CommandTable *ACommands,
                                QWidget *ACentreOn) {
    return HMI_RunDialog<TVek4FormCalcKeyAndTempo>(
        AInfo, ACentreOn, [ACommands](TVek4FormCalcKeyAndTempo &AForm) { AForm.SetCommands(ACommands); });
}

TVek4RegisteredDialog HMI_CalcKeyAndTempoEntry() {
    return HMI_DialogEntry<TVek4FormCalcKeyAndTempo, TrecVek4FormInfo_CalcKeyAndTempo>(
        QStringLiteral("CalcKeyAndTempo"),
        [](const TVek4DialogContext &) { return TrecVek4FormInfo_CalcKeyAndTempo(); },
        [](const TrecVek4FormInfo_CalcKeyAndTempo &I) {
            return QStringLiteral("Key=%1\nTempo=%2").arg(I.Key).arg(double(I.Tempo), 0, 'f', 1);
        });
}
