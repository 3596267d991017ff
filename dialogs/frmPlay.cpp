/*
 * Runs the playback window: it renders the document's song into a MIDI buffer, starts, pauses and
 * stops it, and moves within it. The document is reached through the FHost callbacks, while sound
 * and time come from the global melody and metronome. Rendering and starting are separate steps
 * joined by bBufferIsMade, which is cleared when voices or options change, so the next start
 * renders again. A 200 ms timer copies the clock into the controls and notices a song that ended
 * by itself; FUpdatingControls keeps such updates from being taken for user input.
 */
#include "frmPlay.h"

#include "KtMetronome.h"
#include "MidiFile.h"
#include "MyUtils.Melody.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.FavoriteSongs.h"
#include "Vek4.Symbol.Note.h"
#include "frmVek5PlayOptions.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// Entry i names the program at entry i of PlayWindow_MelodyGroupPrograms, and the same i is the
// index in the melody combo. Reorder or extend both arrays together.
const char16_t *const PlayWindow_MelodyGroupNames[PlayWindow_MelodyGroupCount] = {
    u"钢琴", u"吉他", u"提琴", u"弦乐", u"小号", u"长笛", u"人声", u"电子"};
const int32_t PlayWindow_MelodyGroupPrograms[PlayWindow_MelodyGroupCount] = {0, 25, 40, 48, 56, 73, 52, 62};

namespace {

const QString Other = QStringLiteral("其他");
// In the order of the first two items of the accompaniment combo, whose index is used directly
// here.
constexpr int32_t AccompPrograms[2] = {0, 48};

// The window's last place during this run of the program; both 0: none yet.
QPoint &RememberedPos() {
    static QPoint Pos;
    return Pos;
}

// Null when there is no global melody; the callers test for it.
TMidiBuffer *PlayBuffer() {
    TVek4Melody *Melody = GlobalVek4Melody().get();
    return Melody ? Melody->MidiBuffer() : nullptr;
}

float TotalTime_ms() {
    const TMidiBuffer *B = PlayBuffer();
    // Without a buffer the total is 0, and JumpTo then refuses any time, as none lies below the
    // end.
    return B ? B->TotalTime() : 0;
}

QToolButton *MakeButton(QWidget *AParent, const QString &AName, const QString &ACaption) {
    auto *B = new QToolButton(AParent);
    B->setObjectName(AName);
    B->setText(ACaption);
    B->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // A button that took the focus on a click would also take the next Space for itself, which is
    // meant to be the window's play and pause key.
    B->setFocusPolicy(Qt::NoFocus);
    return B;
}

QSpinBox *MakeUpDown(QWidget *AParent, const QString &AName, const QString &AHint) {
    auto *U = new QSpinBox(AParent);
    U->setObjectName(AName);
    U->setToolTip(AHint);
    // The range lies on both sides of 0, so a box resting at 0 can step either way. The speed box
    // replaces it with its own range.
    U->setRange(-1000000, 1000000);
    U->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    U->setFixedWidth(20);
    U->setFocusPolicy(Qt::NoFocus);
    return U;
}

} // namespace

TVek4FormPlay::TVek4FormPlay(TVek4PlayWindowHost AHost) : FHost(std::move(AHost)) {
    setWindowTitle(QStringLiteral("播放"));
    auto *Main = new QVBoxLayout(this);

    auto *Buttons = new QHBoxLayout;
    sbtnPlay = MakeButton(this, QStringLiteral("sbtnPlay"), QString());
    sbtnPlay->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    // A checkable button flips its state before clicked is emitted, so the click handlers set the
    // state they want explicitly instead of relying on the flip.
    sbtnPlay->setCheckable(true);
    sbtnStop = MakeButton(this, QStringLiteral("sbtnStop"), QString());
    sbtnStop->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    sbtnPlayFromCaret = MakeButton(this, QStringLiteral("sbtnPlayFromCaret"), QStringLiteral("从光标播放"));
    sbtnOptions = MakeButton(this, QStringLiteral("sbtnOptions"), QStringLiteral("选项"));
    sbtnFavoriteSongs = MakeButton(this, QStringLiteral("sbtnFavoriteSongs"), QStringLiteral("收藏夹"));
    sbtnHelp = MakeButton(this, QStringLiteral("sbtnHelp"), QStringLiteral("帮助"));
    for (QToolButton *B : {sbtnPlay, sbtnStop, sbtnPlayFromCaret, sbtnOptions, sbtnFavoriteSongs, sbtnHelp})
        Buttons->addWidget(B);
    Buttons->addStretch();
    Main->addLayout(Buttons);

    auto *gbSpeed = new QGroupBox(this);
    gbSpeed->setObjectName(QStringLiteral("gbSpeed"));
    auto *Speed = new QHBoxLayout(gbSpeed);
    Speed->addWidget(new QLabel(QStringLiteral("播放速率="), gbSpeed));
    lblSpeedRatio = new QLabel(QStringLiteral("1.00 "), gbSpeed);
    lblSpeedRatio->setObjectName(QStringLiteral("lblSpeedRatio"));
    Speed->addWidget(lblSpeedRatio);
    UpDownSpeedRatio = MakeUpDown(gbSpeed, QStringLiteral("UpDownSpeedRatio"), QString());
    // The box holds the ratio in percent: 50 to 200 stands for 0.50 to 2.00, and a step of 5 for
    // 0.05. Its value is set before valueChanged is connected, so SetSpeedRatio does not run
    // during construction.
    UpDownSpeedRatio->setRange(50, 200);
    UpDownSpeedRatio->setSingleStep(5);
    UpDownSpeedRatio->setValue(100);
    Speed->addWidget(UpDownSpeedRatio);
    lblBPM = new QLabel(QStringLiteral("---"), gbSpeed);
    lblBPM->setObjectName(QStringLiteral("lblBPM"));
    Speed->addWidget(lblBPM);
    Speed->addWidget(new QLabel(QStringLiteral("(拍/分)"), gbSpeed));
    Speed->addStretch();
    Main->addWidget(gbSpeed);

    auto *Pos = new QGroupBox(this);
    gbPos = Pos;
    gbPos->setObjectName(QStringLiteral("gbPos"));
    auto *PosRow = new QHBoxLayout(Pos);
    lblPos = new QLabel(QStringLiteral("播放位置：--秒/--秒"), Pos);
    lblPos->setObjectName(QStringLiteral("lblPos"));
    trkPos = new QSlider(Qt::Horizontal, Pos);
    trkPos->setObjectName(QStringLiteral("trkPos"));
    trkPos->setTickPosition(QSlider::NoTicks);
    trkPos->setFocusPolicy(Qt::NoFocus);
    trkPos->setSingleStep(1);
    trkPos->setPageStep(10);
    UpDownPos_Fine = MakeUpDown(Pos, QStringLiteral("UpDownPos_Fine"), QStringLiteral("调整播放位置-细调"));
    UpDownPos_Coase = MakeUpDown(Pos, QStringLiteral("UpDownPos_Coase"), QStringLiteral("调整播放位置-粗调"));
    PosRow->addWidget(lblPos);
    PosRow->addWidget(trkPos, 1);
    PosRow->addWidget(UpDownPos_Fine);
    PosRow->addWidget(UpDownPos_Coase);
    Main->addWidget(gbPos);

    auto *Voice = new QGroupBox(this);
    gbVoice = Voice;
    gbVoice->setObjectName(QStringLiteral("gbVoice"));
    auto *VoiceRow = new QHBoxLayout(Voice);
    cbbMelodyVoice = new QComboBox(Voice);
    cbbMelodyVoice->setObjectName(QStringLiteral("cbbMelodyVoice"));
    cbbAccompVoice = new QComboBox(Voice);
    cbbAccompVoice->setObjectName(QStringLiteral("cbbAccompVoice"));
    VoiceRow->addWidget(new QLabel(QStringLiteral("旋律音色："), Voice));
    VoiceRow->addWidget(cbbMelodyVoice);
    VoiceRow->addWidget(new QLabel(QStringLiteral("过门音色："), Voice));
    VoiceRow->addWidget(cbbAccompVoice);
    Main->addWidget(gbVoice);

    // The window plays on without an output (the page still follows the song), so it says why nothing is
    // heard, in the words the user was given when the player started.
    lblNoSound = new QLabel(this);
    lblNoSound->setObjectName(QStringLiteral("lblNoSound"));
    lblNoSound->setWordWrap(true);
    lblNoSound->setStyleSheet(QStringLiteral("color: #b00000"));
    const TVek4Melody *Melody = GlobalVek4Melody().get();
    if (Melody && Melody->OpenAttempt().Failed())
        lblNoSound->setText(Melody->OpenAttempt().UserMessage);
    else
        lblNoSound->hide();
    Main->addWidget(lblNoSound);

    Timer1 = new QTimer(this);
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, [this] { TimerTick(); });

    connect(sbtnPlay, &QToolButton::clicked, this, [this] { PlayButtonClicked(); });
    connect(sbtnStop, &QToolButton::clicked, this, [this] { StopButtonClicked(); });
    connect(sbtnPlayFromCaret, &QToolButton::clicked, this, [this] { StopAndPlayFromCaret(); });
    connect(sbtnOptions, &QToolButton::clicked, this, [this] { OptionsClicked(); });
    connect(sbtnHelp, &QToolButton::clicked, this, [this] { ShowHelp(); });
    connect(sbtnFavoriteSongs, &QToolButton::clicked, this, [this] { PopupFavoriteSongs(); });
    // The up-downs only carry their direction: each step is undone at once.
    const auto Steps = [this](QSpinBox *AUpDown, std::function<void(bool)> AAction) {
        connect(AUpDown, &QSpinBox::valueChanged, this, [this, AUpDown, AAction](int AValue) {
            if (FUpdatingControls) return;
            const bool bUp = AValue > 0;
            // Setting the value back to 0 emits valueChanged again. Without the flag that nested
            // call would see 0, which is not above 0, and carry out a step down as well.
            FUpdatingControls = true;
            AUpDown->setValue(0);
            FUpdatingControls = false;
            AAction(bUp);
        });
    };
    UpDownPos_Fine->setValue(0);
    UpDownPos_Coase->setValue(0);
    Steps(UpDownPos_Fine, [this](bool bUp) { JumpBy(bUp ? 1000 : -1000); });
    Steps(UpDownPos_Coase, [this](bool bUp) { JumpBy(bUp ? 10000 : -10000); });
    connect(UpDownSpeedRatio, &QSpinBox::valueChanged, this, [this](int AValue) {
        if (!FUpdatingControls) SetSpeedRatio(float(AValue) / 100);
    });
    connect(trkPos, &QSlider::valueChanged, this, [this](int AValue) {
        // The slider counts whole seconds and JumpTo takes milliseconds. Without the flag, the
        // timer's own setValue would seek the running song back to a rounded second on its ticks.
        if (!FUpdatingControls && IsPlaying()) JumpTo(float(AValue) * 1000);
    });
    // The position in seconds shows above the handle while it is dragged.
    connect(trkPos, &QSlider::sliderMoved, this, [this](int AValue) {
        QStyleOptionSlider Option;
        Option.initFrom(trkPos);
        // The handle travels over the slider's width less its own length. With a width of 210, a
        // handle of 10 and a range of 0 to 100, the value 50 gives X = 100.
        const int Span =
            trkPos->width() - trkPos->style()->pixelMetric(QStyle::PM_SliderLength, &Option, trkPos);
        const int X = QStyle::sliderPositionFromValue(trkPos->minimum(), trkPos->maximum(), AValue, Span);
        QToolTip::showText(trkPos->mapToGlobal(QPoint(X, -trkPos->height())), QString::number(AValue),
                           trkPos);
    });
    // activated reports a choice by the user and not setCurrentIndex, so UpdateHMI_FromVoice can
    // refill both combos without calling these handlers.
    connect(cbbMelodyVoice, &QComboBox::activated, this, [this](int AIndex) { MelodyVoiceChosen(AIndex); });
    connect(cbbAccompVoice, &QComboBox::activated, this, [this](int AIndex) { AccompVoiceChosen(AIndex); });

    AddKey(Qt::Key_Return, Qt::NoModifier, [this] { StopAndPlayFromCaret(); });
    AddKey(Qt::Key_Enter, Qt::NoModifier, [this] { StopAndPlayFromCaret(); });
    AddKey(Qt::Key_Escape, Qt::NoModifier, [this] { StopButtonClicked(); });
    AddKey(Qt::Key_Space, Qt::NoModifier, [this] { PlayButtonClicked(); });
    const auto Locate = [this] {
        if (FHost.LocateCaretToCursorPos) FHost.LocateCaretToCursorPos();
    };
    AddKey(Qt::Key_CapsLock, Qt::NoModifier, Locate);
    AddKey(Qt::Key_F1, Qt::NoModifier, Locate);
    AddKey(Qt::Key_PageUp, Qt::NoModifier, [this] { StepSpeedRatio(false); });
    AddKey(Qt::Key_PageDown, Qt::NoModifier, [this] { StepSpeedRatio(true); });
    AddKey(Qt::Key_End, Qt::NoModifier, [this] { JumpToEnd(); });
    AddKey(Qt::Key_Home, Qt::NoModifier, [this] { JumpTo(0); });
    AddKey(Qt::Key_Left, Qt::NoModifier, [this] { JumpBy(-1000); });
    AddKey(Qt::Key_Right, Qt::NoModifier, [this] { JumpBy(1000); });
    AddKey(Qt::Key_Up, Qt::NoModifier, [this] { JumpBy(-10000); });
    AddKey(Qt::Key_Down, Qt::NoModifier, [this] { JumpBy(10000); });

    // The combos are filled before adjustSize, so their items count towards the size that InitPos
    // receives for placing the window.
    UpdateHMI_FromVoice();
    adjustSize();
    if (RememberedPos().isNull()) {
        if (FHost.InitPos) move(FHost.InitPos(size()));
    } else {
        move(RememberedPos());
    }
    Timer1->start();
}

TVek4FormPlay::~TVek4FormPlay() {
    // Covers a window destroyed without having been closed. The members still exist at this point,
    // so the stop can use the timer and the host callbacks; after an ordinary close this does
    // nothing.
    FormClose();
}

// ---------------------------------------------------------------------------------------------------
// State

bool TVek4FormPlay::IsPlaying() const {
    const TVek4SimpleBuffer *M = FHost.Model ? FHost.Model() : nullptr;
    return M && M->Melody_IsPlaying();
}

bool TVek4FormPlay::IsPaused() const {
    // A paused song still counts as playing, since the pause is a state of the clock. Code that
    // needs a running song has to test both, as JumpTo and TimerTick do.
    return IsPlaying() && GlobalMetronome() && GlobalMetronome()->GetPause();
}

bool TVek4FormPlay::PlayButtonIsDown() const {
    return sbtnPlay->isChecked();
}

void TVek4FormPlay::SetPlayButtonDown(bool bDown) {
    sbtnPlay->setChecked(bDown);
}

// ---------------------------------------------------------------------------------------------------
// Rendering and starting

bool TVek4FormPlay::EnsureBufferIsMade() {
    // A rendering is kept until the voices or the options change, so starting again after a stop
    // neither repeats the work nor shows the messages below again.
    if (bBufferIsMade) return true;
    TVek4SimpleBuffer *M = FHost.Model ? FHost.Model() : nullptr;
    if (!M) return false;
    const TrecVek5MakeBufferOptions &Options = MakeBufferOptions_Current();
    // Only 1, a song without notes, prevents the start. The other non-zero results are warnings,
    // after which the rendering goes ahead.
    switch (M->Melody_Check_BeforePlayMakeBuffer(Options)) {
    case 0:
        break;
    case 1:
        ShowMessage(QStringLiteral("该曲没有任何音符可供播放."));
        SetPlayButtonDown(false);
        return false;
    case 2:
        ShowMessage(QStringLiteral(
            "播放选项当中的“旋律/过门/节拍器”三者的音量，至少有一项数值太小，可能导致播放无声."));
        break;
    case 3:
        ShowMessage(QStringLiteral("播放选项当中设置有独奏声部，可能导致无声."));
        break;
    default:
        ShowMessage(QStringLiteral("未知错误."));
        break;
    }
    if (M->Basic_GetCount() > 2000)
        ShowMessage(QStringLiteral(
            "即将开始生成播放内容并播放. \r\n\r\n如果要播放的曲谱篇幅较大，可能需要耐心等待几秒钟."));
    // The two flags ask for the rendering without the start. The calls that start the song pass
    // them the other way round and so use what was rendered here.
    M->MakeBufferAndPlay(Options, true, false, GetSpeedRatio());
    bBufferIsMade = true;
    return true;
}

void TVek4FormPlay::PlayButtonClicked() {
    TVek4SimpleBuffer *M = FHost.Model ? FHost.Model() : nullptr;
    // One button has three uses: it resumes a paused song, pauses a running one and starts an idle
    // one from the beginning. The pause branch may use M without a test, because IsPlaying is true
    // only when there is a model.
    if (IsPlaying()) {
        TMetronome *Clock = GlobalMetronome().get();
        if (!Clock) return;
        if (Clock->GetPause()) {
            Clock->SetPause(false);
            gbPos->setEnabled(true);
            SetPlayButtonDown(true);
        } else {
            Clock->SetPause(true);
            SetPlayButtonDown(false);
            // JumpTo refuses to move while paused, so the position controls are greyed to match;
            // resuming enables them again.
            gbPos->setEnabled(false);
            // The pause acts on the clock, so the melody is silenced by a call of its own.
            M->Melody_MuteAll();
        }
        return;
    }
    if (!M || !EnsureBufferIsMade()) {
        // The click has already pressed the button, so a start that does not happen must release
        // it.
        SetPlayButtonDown(false);
        return;
    }
    if (M->MakeBufferAndPlay(MakeBufferOptions_Current(), false, true, GetSpeedRatio())) {
        // Comes after the start, because the slider's range is taken from the buffer's length and
        // the elapsed time reads as 0 unless a song is playing.
        SetupPosControls();
        SetPlayButtonDown(true);
        if (FHost.SetCaretShow) FHost.SetCaretShow(false);
    } else {
        SetPlayButtonDown(false);
    }
}

void TVek4FormPlay::StopButtonClicked() {
    // The first press stops the song and a second one closes the window. Code that only wants to
    // stop must therefore test IsPlaying before calling this, as StopAndPlayFromCaret,
    // FavoriteSongsMenuChosen and FormClose do.
    if (!IsPlaying()) {
        CloseWith(mrOK);
        return;
    }
    if (TVek4SimpleBuffer *M = FHost.Model ? FHost.Model() : nullptr) M->Melody_SetPlayOn(false, 1);
    SetPlayButtonDown(false);
    FUpdatingControls = true;
    trkPos->setValue(0);
    FUpdatingControls = false;
    UpdatePosDisplay();
    // The clean-up is done here, so the next tick must not take this stop for a song that ended by
    // itself and do it again.
    FPlayedSinceLastTick = false;
    if (FHost.RedrawFast) FHost.RedrawFast();
}

void TVek4FormPlay::StopAndPlayFromCaret() {
    if (IsPlaying()) StopButtonClicked();
    PlayFromCaret();
}

void TVek4FormPlay::PlayFromCaret() {
    TVek4SimpleBuffer *M = FHost.Model ? FHost.Model() : nullptr;
    // The rendering has to exist before the caret's note can be looked up, because the note's
    // start time is read from the MIDI buffer.
    if (!M || !EnsureBufferIsMade()) return;
    const int32_t Note = M->GetFirstNoteFromCaret();
    const TVek4SymbolNote *Symbol = dynamic_cast<const TVek4SymbolNote *>(M->Basic_GetSymbol(Note));
    const TMidiBuffer *B = PlayBuffer();
    // The cast gives null when no symbol was found as well as when the symbol is not a note, so
    // this one test covers both.
    if (!Symbol || !B) return;
    const float At = B->GetTimeFromBasicIndex(Note, M->GetPartIndexFromBasicIndex(Note), Symbol->IsDrum());
    // A negative time stands for a note without a place in the buffer; nothing is started then.
    if (At < 0) return;
    // Starting 5 ms early keeps the note itself from being skipped. A note at 2000 ms starts from
    // 1995, and one at 3 ms from 0 instead of -2.
    const float Start = std::max(0.0f, At - 5);
    if (!M->MakeBufferAndPlay(MakeBufferOptions_Current(), false, true, GetSpeedRatio())) return;
    // The device is handed notes ahead of their time, so the jump comes before the clock's first tick:
    // otherwise the song's opening would sound first.
    if (TVek4Melody *Melody = GlobalVek4Melody().get(); Melody && Melody->MidiPlay())
        Melody->MidiPlay()->GoToPosFromStart_AtTime(Start);
    SetupPosControls();
    SetPlayButtonDown(true);
    UpdatePosDisplay();
    // The caret is asked to show here, while a start from the beginning asks for it to be hidden.
    if (FHost.SetCaretShow) FHost.SetCaretShow(true);
}

// ---------------------------------------------------------------------------------------------------
// Position

void TVek4FormPlay::JumpTo(float ATime_ms) {
    // Requests outside the song are dropped and not moved to its nearest end: the total time
    // itself is already too late. The key and up-down handlers rely on this and pass their sums
    // unchecked.
    if (!IsPlaying() || IsPaused()) return;
    if (ATime_ms < 0 || ATime_ms >= TotalTime_ms()) return;
    TVek4Melody *Melody = GlobalVek4Melody().get();
    if (!Melody || !Melody->MidiPlay()) return;
    Melody->MidiPlay()->GoToPosFromStart_AtTime(ATime_ms);
    UpdatePosDisplay();
}

void TVek4FormPlay::JumpBy(float ADelta_ms) {
    const TMetronome *Clock = GlobalMetronome().get();
    if (!Clock) return;
    // The step counts from the clock's present time and not from the slider's rounded seconds. At
    // 400 ms a step of -1000 asks for -600, which JumpTo ignores, so the song plays on from where
    // it is.
    JumpTo(Clock->TimeEscaped() + ADelta_ms);
}

void TVek4FormPlay::JumpToEnd() {
    // Drops the fraction of the last second and goes back ten: 125400 ms becomes 125, then 115, so
    // the jump goes to 115000 ms. A song of 8 seconds gives -2000, which JumpTo refuses.
    JumpTo(float(int32_t(TotalTime_ms() / 1000) - 10) * 1000);
}

void TVek4FormPlay::SetupPosControls() {
    // The song is already running when this is called. Without the flag, setting the slider to 0
    // would reach JumpTo and undo the jump PlayFromCaret has just made; UpdatePosDisplay then
    // shows the true position.
    FUpdatingControls = true;
    trkPos->setRange(0, int(std::lround(TotalTime_ms() / 1000)));
    trkPos->setPageStep(10);
    trkPos->setSingleStep(1);
    trkPos->setValue(0);
    FUpdatingControls = false;
    gbPos->setEnabled(true);
    UpdatePosDisplay();
    UpdateSpeedDisplay(GetSpeedRatio());
}

void TVek4FormPlay::UpdatePosDisplay() {
    const TMetronome *Clock = GlobalMetronome().get();
    // Rounded to the nearest second, so 1499 ms shows 1 and 1500 ms shows 2. The clock is read
    // only while a song plays; otherwise the position is 0 whatever time the clock holds.
    const long Elapsed = Clock && IsPlaying() ? std::lround(Clock->TimeEscaped() / 1000) : 0;
    const long Total = std::lround(TotalTime_ms() / 1000);
    FUpdatingControls = true;
    trkPos->setValue(int(Elapsed));
    FUpdatingControls = false;
    lblPos->setText(QStringLiteral("播放位置：%1秒 / %2秒").arg(Elapsed).arg(Total));
}

// ---------------------------------------------------------------------------------------------------
// Speed

float TVek4FormPlay::GetSpeedRatio() const {
    bool bOK = false;
    // The label is where the chosen ratio is kept, so its text must stay a plain number. The blank
    // at the end of the initial "1.00 " is trimmed, and text that is not a number counts as normal
    // speed.
    const float R = lblSpeedRatio->text().trimmed().toFloat(&bOK);
    return bOK ? R : 1.0f;
}

// A running clock takes the new ratio at once and nothing is rendered again. Without a clock the
// label alone keeps it, and the next start reads it from there. Values beyond the limits are moved
// to them: 0.3 becomes 0.5 and 2.4 becomes 2.0.
void TVek4FormPlay::SetSpeedRatio(float AValue) {
    // Rounded to the hundredths the label shows, so steps of 0.05 do not drift.
    const float R = std::clamp(std::round(AValue * 100) / 100, 0.5f, 2.0f);
    if (TMetronome *Clock = GlobalMetronome().get()) Clock->SetSpeedRatio(R);
    UpdateSpeedDisplay(R);
}

void TVek4FormPlay::UpdateSpeedDisplay(float ARatio) {
    // Written before the clock is tested, because GetSpeedRatio reads the ratio back from this
    // text even when there is no clock.
    lblSpeedRatio->setText(QString::number(ARatio, 'f', 2));
    const TMetronome *Clock = GlobalMetronome().get();
    if (!Clock) {
        lblBPM->setText(QStringLiteral("---"));
        return;
    }
    // The tempo heard is the clock's tempo times the ratio: 120 at 1.25 shows 150. The timer calls
    // this while playing, so a tempo change on the clock reaches the label.
    lblBPM->setText(QString::number(ARatio * Clock->GetTempo(), 'f', 0));
    FUpdatingControls = true;
    // Rounding matters because a float product can fall just short of a whole number, and plain
    // truncation would turn 105 into 104. The flag stops the box from setting the speed once more.
    UpDownSpeedRatio->setValue(int(std::lround(ARatio * 100)));
    FUpdatingControls = false;
}

// ---------------------------------------------------------------------------------------------------
// Refresh

void TVek4FormPlay::TimerTick() {
    const bool bPlaying = IsPlaying();
    gbPos->setEnabled(bPlaying && !IsPaused());
    // Voices and options take effect through a new rendering, so they are locked while the present
    // one plays.
    gbVoice->setEnabled(!bPlaying);
    sbtnOptions->setEnabled(!bPlaying);
    if (bPlaying) {
        UpdatePosDisplay();
        UpdateSpeedDisplay(GetSpeedRatio());
        // Remembers that a song was playing, so a later tick that finds none can tell a song that
        // has just ended from a window that has been idle all along.
        FPlayedSinceLastTick = true;
    } else if (FPlayedSinceLastTick) {
        FPlayedSinceLastTick = false;
        // The song ended by itself: the same clean-up as the stop button, the window staying open.
        SetPlayButtonDown(false);
        UpdatePosDisplay();
        if (FHost.RedrawFast) FHost.RedrawFast();
    }
}

// ---------------------------------------------------------------------------------------------------
// Voices

void TVek4FormPlay::UpdateHMI_FromVoice() {
    const TrecVek5Voice &Voice = MakeBufferOptions_Current().InitVoice;
    cbbMelodyVoice->clear();
    for (const char16_t *Name : PlayWindow_MelodyGroupNames)
        cbbMelodyVoice->addItem(QString::fromUtf16(Name));
    cbbMelodyVoice->addItem(Other);
    // Part 0 speaks for the whole melody. A program that is not in the table leaves Group at the
    // end, and that distance is the index of "其他", the item added right after the groups. Program
    // 48 gives 3, for example.
    const int32_t *Group = std::find(std::begin(PlayWindow_MelodyGroupPrograms),
                                     std::end(PlayWindow_MelodyGroupPrograms), Voice.GetPartVoice(0));
    cbbMelodyVoice->setCurrentIndex(int(Group - std::begin(PlayWindow_MelodyGroupPrograms)));
    cbbAccompVoice->clear();
    cbbAccompVoice->addItems({QStringLiteral("钢琴"), QStringLiteral("弦乐"), Other});
    const int32_t Accomp = Voice.GetPartVoice(8);
    // Part 8 is read as the accompaniment; a program other than the two in AccompPrograms shows as
    // "其他".
    cbbAccompVoice->setCurrentIndex(Accomp == AccompPrograms[0] ? 0 : Accomp == AccompPrograms[1] ? 1 : 2);
}

void TVek4FormPlay::MelodyVoiceChosen(int32_t AIndex) {
    // "其他" only reports a program set elsewhere and has none of its own. Choosing it changes
    // nothing, and the refresh below puts the combo back to the voice in force.
    if (AIndex >= 0 && AIndex < PlayWindow_MelodyGroupCount) {
        TrecVek5Voice &Voice = MakeBufferOptions_Current().InitVoice;
        // The eight melody parts take the same program, which is why UpdateHMI_FromVoice can look
        // at the first alone.
        for (int32_t Part = 0; Part < 8; ++Part)
            Voice.SetPartVoice(Part, PlayWindow_MelodyGroupPrograms[AIndex]);
        bBufferIsMade = false;
    }
    UpdateHMI_FromVoice();
}

void TVek4FormPlay::AccompVoiceChosen(int32_t AIndex) {
    if (AIndex == 0 || AIndex == 1) {
        TrecVek5MakeBufferOptions &Options = MakeBufferOptions_Current();
        // The program is stored in two places, as the accompaniment setting and within the initial
        // voices; the combo is refreshed from the latter.
        Options.FAccompVoice = AccompPrograms[AIndex];
        Options.InitVoice.SetAttachBranchVoice(AccompPrograms[AIndex]);
        bBufferIsMade = false;
    }
    UpdateHMI_FromVoice();
}

// ---------------------------------------------------------------------------------------------------
// Options

void TVek4FormPlay::OptionsClicked() {
    // The dialog works on a copy, so cancelling it leaves the options in force and the finished
    // rendering as they were.
    TrecVek5MakeBufferOptions Options = MakeBufferOptions_Current();
    if (!ShowDialog_EditPlayOptions(Options)) return;
    // The confirmed options are the ones in force from now on, and the next start renders with them.
    MakeBufferOptions_Current() = Options;
    bBufferIsMade = false;
    UpdateHMI_FromVoice();
}

// ---------------------------------------------------------------------------------------------------
// Favourites

QStringList TVek4FormPlay::FavoriteSongsMenuItems() const {
    // The three commands come first, so menu index i from 3 on means song i - 3. The popup and
    // FavoriteSongsMenuChosen both depend on that offset; a new command has to change it in both.
    QStringList List = FavoriteSongs_Load();
    FavoriteSongs_CleanUp(List);
    return QStringList{QStringLiteral("添加本曲到收藏夹"), QStringLiteral("从收藏夹删除本曲"),
                       QStringLiteral("恢复成默认收藏夹")} +
           List;
}

void TVek4FormPlay::PopupFavoriteSongs() {
    const QStringList Items = FavoriteSongsMenuItems();
    QMenu Menu(this);
    for (int32_t i = 0; i < Items.size(); ++i) {
        // The separator is no item of the list, so the index passed to the handler is not shifted
        // by it.
        if (i == 3) Menu.addSeparator();
        Menu.addAction(Items[i], this, [this, i] { FavoriteSongsMenuChosen(i); });
    }
    Menu.exec(sbtnFavoriteSongs->mapToGlobal(QPoint(0, sbtnFavoriteSongs->height())));
}

void TVek4FormPlay::FavoriteSongsMenuChosen(int32_t AIndex) {
    // The list is loaded and cleaned exactly as it was for the menu, so the index finds the song
    // that was shown there: item 5 is List[2].
    QStringList List = FavoriteSongs_Load();
    FavoriteSongs_CleanUp(List);
    const QString Current = FHost.CurrentFileName ? FHost.CurrentFileName() : QString();
    switch (AIndex) {
    case 0:
        // A document without a file name is not added, nor is a path that differs from a listed
        // one only in upper and lower case.
        if (!Current.isEmpty() && !List.contains(Current, Qt::CaseInsensitive)) {
            List << Current;
            FavoriteSongs_Save(List);
        }
        return;
    case 1:
        List.removeIf([&](const QString &P) { return P.compare(Current, Qt::CaseInsensitive) == 0; });
        FavoriteSongs_Save(List);
        return;
    case 2:
        List = FavoriteSongs_DefaultList();
        FavoriteSongs_Save(List);
        return;
    default:
        break;
    }
    if (AIndex < 3 || AIndex - 3 >= List.size()) return;
    // The old song is stopped before another document is loaded. The test keeps an idle window
    // from being closed by the stop.
    if (IsPlaying()) StopButtonClicked();
    if (FHost.LoadFileAndPlay && FHost.LoadFileAndPlay(List[AIndex - 3], GetSpeedRatio())) {
        // The new document's song was rendered by the opening: the window's rendering is of the old one.
        bBufferIsMade = true;
        SetupPosControls();
        SetPlayButtonDown(true);
    } else {
        SetPlayButtonDown(false);
    }
}

// ---------------------------------------------------------------------------------------------------
// Help

void TVek4FormPlay::ShowHelp() {
    // A comma ends a line of the help; neighbouring literals without one between them are joined
    // into a single line, as in the long paragraphs.
    static const char16_t *const Lines[] = {
        u"(1) 鼠标操作:",
        u"  a) 点击播放按钮，将会从头开始播放/暂停/继续播放.",
        u"  c) 点击“从光标播放”按钮，将会无条件从光标处开始播放(相当于回车键).",
        u"  c) 点击停止按钮，将会停止播放/关闭播放窗口.",
        u"  d) 鼠标拖动滚动条，可随时调整播放位置.",
        u"",
        u"(2) 键盘操作:",
        u"  a) "
        u"如果在停止状态，按空格键从头开始播放；如果在播放状态，按快空格键暂停；如果在暂停状态，按空格键恢复"
        u"播放.",
        u"  b) 任何状态下，按回车键从光标处开始播放.",
        u"  c) Esc键停止播放，再按则关闭播放窗口.",
        u"  d) 按F1键(或者CapsLock键)将光标定位到鼠标指针位置处.",
        u"  e) 左右方向键调整播放位置，细调，每次大约1秒.",
        u"  f) 上下方向键调整播放位置，粗调，每次大约10秒.",
        u"  g) Home键跳转到开头，End键跳转到末尾(倒数第10秒).",
        u"  h) 上下翻页键调整播放速率.",
        u"",
        u"(3) "
        u"可以识别(前)倚音、和弦、锣鼓经、技法符号(顿音、波音、重音、颤音tr)"
        u"、同音连线、临时声部、反复、换拍、变调(转调)、变速，以及多声部.",
        u"",
        u"(4) 普通标题/特殊标题/旋律/标准文字/特殊文字当中的拍号/调号/速度均可被识别！.",
        u"    "
        u"特别是：要想规定曲子的初始速度，最简单的方法是在标题当中的“速度表情”进行设置，格式为：{J=100}之类.",
        u"",
        u"(5)可以识别各种常见的反复记号。应当可以适应多数场合。支持多声部反复。",
        u"  a) 无房子情况下的反复的遍数跟歌词段落数量相关；有房子情况下的反复的遍数跟房子内部序号相关.",
        u"  b) 对于复杂情况(多个DS/DC/DS123、多层嵌套等)将会无法识别.",
        u"  c) "
        u"只有位于主声部上方的临时声部才有可能被识别为间奏过门，其他情况(声部一分二，段落间旋律略有不同等)"
        u"不会被识别.",
        u"",
        u"(6)多曲文档：",
        u"  a) 这里的“曲”是播放意义上说的. 允许一个文档包含多首曲子.",
        u"  b) "
        u"双击某个回车符，弹出对话框，勾选“分节”，点击确定按钮，就会发现此回车符被加上了方框。这样的回车符将"
        u"会作为曲子之间的分隔。",
        u"  c) 如果有多曲，播放时仅仅播放光标所在的曲子.",
        u"  d) 曲子的初始参数是：C调，4/4拍，120拍/分.",
        u"",
        u"(7)不识别浮动工具窗口当中的扩展符号.",
    };
    QStringList Text;
    for (const char16_t *Line : Lines)
        Text << QString::fromUtf16(Line);
    ShowMessage(Text.join(QStringLiteral("\r\n")));
}

// ---------------------------------------------------------------------------------------------------
// Closing

void TVek4FormPlay::FormClose() {
    // Closing can come through closeEvent, through done and finally through the destructor, and
    // one close may pass several of them. The flag lets the first do the work, so the position is
    // stored once.
    if (FClosed) return;
    FClosed = true;
    // The timer stops first, so no tick touches the controls during the closing. The stop is
    // called only while a song plays, because in an idle window it would ask for another close.
    Timer1->stop();
    if (IsPlaying()) StopButtonClicked();
    RememberedPos() = pos();
}

void TVek4FormPlay::closeEvent(QCloseEvent *AEvent) {
    FormClose();
    TVek4ModalDialog::closeEvent(AEvent);
}

void TVek4FormPlay::done(int AResult) {
    // Runs before the base class ends the dialog, so the position is taken while the window is
    // still in place.
    FormClose();
    TVek4ModalDialog::done(AResult);
}

bool ShowDialog_Play(const TVek4PlayWindowHost &AHost) {
    TVek4FormPlay Form(AHost);
    // mrOK is the result StopButtonClicked closes with when nothing is playing. The form is a
    // local object, so its destructor runs before the caller continues.
    return Form.Execute() == mrOK;
}
