/*
 * Turns playing on the computer keyboard into score text. TQuorvinKey reports key presses while
 * the window is active; notes and beat taps are stamped with the metronome's time and collected in
 * the global recording buffer. StartRecord prepares the buffer and starts the clock, and
 * StopRecord closes the recording, has it processed and puts the text in the hidden lblABCText.
 * The preview and GetInfoFromHMI both read that label. bStart marks a running recording and guards
 * the methods that must not act during one, or only during one.
 */
#include "frmSpeedEntryByPlay.h"

#include "KtMetronome.h"
#include "MyUtils.Melody.h"
#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.Controls.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <array>

namespace {

// In the order of the items of rdgMeter, since an item index is used directly as an index here:
// item 4 is 6/8 in both. Change the two together.
constexpr std::array<TrecVek4Meter, 6> kMeters{{{2, 4}, {3, 4}, {4, 4}, {3, 8}, {6, 8}, {9, 8}}};
// The item chosen when the meter passed in is none of the six.
constexpr int32_t kDefaultMeterItem = 2;

// Key codes as TQuorvinKey hands them to the callbacks.
constexpr uint16_t kKeyEsc = 27;
constexpr uint16_t kKeyF12 = 123;
constexpr uint16_t kKeyMainEnter = 125;
constexpr uint16_t kKeyTab = 126;
constexpr uint16_t kKeySpace = 127;
// The Left-arrow key of the numeric side is the rest.
constexpr uint16_t kKeyRest = 130;

// One fixed loudness for each note, both when sounded and when recorded.
constexpr uint8_t kVelocity = 100;
constexpr uint8_t kProgramPiano = 0;
constexpr uint8_t kProgramOther = 68;

// The meter's item in rdgMeter, or -1 when it is not offered: 6/8 gives 4, while 5/4 gives -1 and
// the caller falls back to item 2, 4/4.
int32_t MeterItem(const TrecVek4Meter &AMeter) {
    for (size_t I = 0; I < kMeters.size(); ++I)
        if (kMeters[I].Equal(AMeter)) return int32_t(I);
    return -1;
}

// The meter a main-keyboard digit chooses while nothing is recorded; -1 for other keys.
int32_t MeterItemOfKey(uint16_t AKey) {
    // The digit is the upper number of the meter. '3' means 3/4, so 3/8 (item 3) has no digit and
    // is chosen in the radio group.
    switch (AKey) {
    case '2':
        return 0;
    case '3':
        return 1;
    case '4':
        return 2;
    case '6':
        return 4;
    case '9':
        return 5;
    default:
        return -1;
    }
}

} // namespace

TVek4FormSpeedEntryByPlay::TVek4FormSpeedEntryByPlay() {
    setObjectName(QStringLiteral("TVek4FormSpeedEntryByPlay"));
    setWindowTitle(QStringLiteral("SpeedEntry"));
    // CustomizeWindowHint drops the default title bar buttons, so just the title and the close
    // button named here are asked for.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(786, 96);

    rdgMeter = new TVek4HMIRadioGroup(this, QStringLiteral("rdgMeter"), QStringLiteral("Meter"),
                                      {QStringLiteral("2/4"), QStringLiteral("3/4"), QStringLiteral("4/4"),
                                       QStringLiteral("3/8"), QStringLiteral("6/8"), QStringLiteral("9/8")},
                                      6);
    rdgMeter->setGeometry(4, 2, 300, 44);
    rdgBeatsPerTap =
        new TVek4HMIRadioGroup(this, QStringLiteral("rdgBeatsPerTap"), QStringLiteral("Beats Per Tap"),
                               {QStringLiteral("One"), QStringLiteral("Half")}, 2);
    rdgBeatsPerTap->setGeometry(308, 2, 112, 44);
    rdgResolution = new TVek4HMIRadioGroup(
        this, QStringLiteral("rdgResolution"), QStringLiteral("Resolution"),
        {QStringLiteral("Auto"), QStringLiteral("8th"), QStringLiteral("16th"), QStringLiteral("32th")}, 4);
    rdgResolution->setGeometry(424, 2, 206, 44);
    cbSound = HMI_CreateCheckBox(this, QStringLiteral("cbSound"), QStringLiteral("Sound"));
    cbSound->setGeometry(636, 16, 56, 20);

    sbtnStart = new QToolButton(this);
    sbtnStart->setObjectName(QStringLiteral("sbtnStart"));
    sbtnStart->setText(QStringLiteral("START"));
    sbtnStart->setCheckable(true);
    QFont StartFont = sbtnStart->font();
    StartFont.setBold(true);
    StartFont.setPixelSize(19);
    sbtnStart->setFont(StartFont);
    // Space is the beat key, and Qt presses a focused button with Space. Without focus the button
    // cannot be toggled by a tap in the middle of a recording.
    sbtnStart->setFocusPolicy(Qt::NoFocus);
    sbtnStart->setGeometry(696, 6, 86, 38);
    // toggled also fires when code changes the button, so code sets it through SetStartButtonDown,
    // which blocks the signal.
    connect(sbtnStart, &QToolButton::toggled, this, [this](bool bDown) {
        if (bDown)
            StartRecord();
        else
            StopRecord();
    });

    Label1 = HMI_CreateLabel(this, QStringLiteral("Preview:"));
    Label1->setGeometry(4, 62, 54, 16);
    imgPreview = new TVek4HMIImage(this, QStringLiteral("imgPreview"), QSize(612, 39));
    imgPreview->move(60, 52);
    // Never shown: it holds the recognised text between StopRecord and the reading of the result.
    lblABCText = new QLabel(this);
    lblABCText->setObjectName(QStringLiteral("lblABCText"));
    lblABCText->setVisible(false);

    btnExit = HMI_CreateButton(this, QStringLiteral("btnExit"), QStringLiteral("EXIT"));
    QFont ExitFont = btnExit->font();
    ExitFont.setBold(true);
    btnExit->setFont(ExitFont);
    // Enter starts and stops the recording; as an auto-default button, Exit could be pressed by it
    // as well.
    btnExit->setAutoDefault(false);
    btnExit->setGeometry(680, 54, 56, 36);
    // A recording still running is finished first, so that its text is in lblABCText before the
    // dialog closes.
    connect(btnExit, &QPushButton::clicked, this, [this] {
        StopRecord();
        CloseWith(mrOK);
    });
    sbtnHelp = new QToolButton(this);
    sbtnHelp->setObjectName(QStringLiteral("sbtnHelp"));
    sbtnHelp->setText(QStringLiteral("Help"));
    sbtnHelp->setFocusPolicy(Qt::NoFocus);
    sbtnHelp->setGeometry(740, 54, 42, 36);
    connect(sbtnHelp, &QToolButton::clicked, this, [this] { ShowMessage(HelpLines().join(u'\n')); });

    // The piano stays off until the window is active.
    MyQuorvinKey = std::make_unique<TQuorvinKey>();
    MyQuorvinKey->OnSoundKeyDown = [this](int32_t Note, uint16_t Key, bool bLeft, int32_t, int32_t) {
        OnSoundKeyDown(Note, Key, bLeft);
    };
    MyQuorvinKey->OnSoundKeyUp = [this](int32_t Note, uint16_t Key, bool bLeft, int32_t, int32_t) {
        OnSoundKeyUp(Note, Key, bLeft);
    };
    MyQuorvinKey->OnOtherKey = [this](uint16_t Key) { OnOtherKey(Key); };
    SetRecordMode(rmManualTap);
}

TVek4FormSpeedEntryByPlay::~TVek4FormSpeedEntryByPlay() {
    // Closed while recording (from the title bar): the clock stops ticking for a recording nobody reads.
    if (bStart)
        if (TMetronome *Clock = GlobalMetronome().get()) Clock->SetMetronomeOn(false);
    // Freed here, while the controls its callbacks reach through this still exist.
    MyQuorvinKey.reset();
}

// FInitMeter keeps the meter as passed in, even when it is not offered. For 5/4 the list shows 4/4
// but FInitMeter stays 5/4, and StopRecord needs both to write the text.
void TVek4FormSpeedEntryByPlay::SetHMIFromInfo(const TrecVek4Info_SpeedEntryByPlay &AInfo) {
    const int32_t Item = MeterItem(AInfo.Meter);
    rdgMeter->SetItemIndex(Item >= 0 ? Item : kDefaultMeterItem);
    rdgBeatsPerTap->SetItemIndex(AInfo.bHalfBeatPerTap ? 1 : 0);
    rdgResolution->SetItemIndex(int32_t(AInfo.Resoluation));
    FInitMeter = AInfo.Meter;
}

void TVek4FormSpeedEntryByPlay::GetInfoFromHMI(TrecVek4Info_SpeedEntryByPlay &AInfo) const {
    AInfo.Meter = SelectedMeter();
    AInfo.bHalfBeatPerTap = rdgBeatsPerTap->ItemIndex() == 1;
    // The items follow the order of TResolutionMode, with rm32th as the last. The clamp turns an
    // index of -1, no choice, into item 0, "Auto".
    AInfo.Resoluation = TResolutionMode(std::clamp(rdgResolution->ItemIndex(), 0, int32_t(rm32th)));
    AInfo.ABCText = lblABCText->text();
}

// An index outside the list reads as 4/4, so callers get a usable meter in any case.
TrecVek4Meter TVek4FormSpeedEntryByPlay::SelectedMeter() const {
    const int32_t Item = rdgMeter->ItemIndex();
    return kMeters[size_t(Item >= 0 && Item < int32_t(kMeters.size()) ? Item : kDefaultMeterItem)];
}

// ---------------------------------------------------------------------------------------------------
// Properties

void TVek4FormSpeedEntryByPlay::SetQuorvinKeyEnabled(bool Value) {
    MyQuorvinKey->SetEnabled(Value);
    FQuorvinKeyEnabled = Value;
    // Cleared on switching on as well as off: a key held during a change of window may be released
    // elsewhere, and its old state must not carry over.
    MyQuorvinKey->KeyStatus_Clear_All();
}

void TVek4FormSpeedEntryByPlay::SetbPianoVoice(bool Value) {
    // The choice is remembered even when there is no melody player to pass it to.
    FbPianoVoice = Value;
    if (TVek4Melody *Melody = GlobalVek4Melody().get())
        Melody->ChangeProgram(0, Value ? kProgramPiano : kProgramOther);
}

void TVek4FormSpeedEntryByPlay::SetRecordMode(TRecordMode Value) {
    // The mode is fixed for the length of a recording; a change during one is ignored.
    if (bStart) return;
    FRecordMode = Value;
    GlobalMidiRecordEventBuffer().RecordMode = Value;
    // Only an existing clock can be muted here. One that StartRecord creates later is muted there,
    // which is why the same test appears again.
    if (Value == rmManualTap)
        if (TMetronome *Clock = GlobalMetronome().get()) Clock->NoSound = true;
}

// ---------------------------------------------------------------------------------------------------
// Activation

bool TVek4FormSpeedEntryByPlay::event(QEvent *AEvent) {
    if (AEvent->type() == QEvent::WindowActivate) FormActivate();
    if (AEvent->type() == QEvent::WindowDeactivate) FormDeactivate();
    return TVek4ModalDialog::event(AEvent);
}

void TVek4FormSpeedEntryByPlay::FormActivate() {
    SetQuorvinKeyEnabled(true);
}

void TVek4FormSpeedEntryByPlay::FormDeactivate() {
    // Losing the focus ends the recording and produces its text, just like pressing START again.
    // Coming back does not resume it; the next start begins a new one.
    StopRecord();
    SetQuorvinKeyEnabled(false);
}

// ---------------------------------------------------------------------------------------------------
// Recording

void TVek4FormSpeedEntryByPlay::SetStartButtonDown(bool bDown) {
    // Without the blocker, setChecked would send toggled and call StartRecord or StopRecord again
    // from within themselves.
    const QSignalBlocker Blocker(sbtnStart);
    sbtnStart->setChecked(bDown);
}

void TVek4FormSpeedEntryByPlay::SetControlsEnabled(bool bEnabled) {
    // Locking the meter keeps SelectedMeter the same from StartRecord to StopRecord, which both
    // read it. START stays enabled because it also stops the recording, and Esc still leaves the
    // window while Exit is disabled. The casts give the list one common element type.
    for (QWidget *W : {static_cast<QWidget *>(rdgMeter), static_cast<QWidget *>(rdgBeatsPerTap),
                       static_cast<QWidget *>(rdgResolution), static_cast<QWidget *>(btnExit)})
        W->setEnabled(bEnabled);
}

// Prepares clock and buffer from the controls and starts timing. The button, Enter and F12 all
// come here; a second call during a recording does nothing.
void TVek4FormSpeedEntryByPlay::StartRecord() {
    if (bStart) return;
    bStart = true;
    SetStartButtonDown(true);
    std::unique_ptr<TMetronome> &Clock = GlobalMetronome();
    // Created on first need and kept in the global pointer, so later recordings use the same clock
    // and its tempo.
    if (!Clock) Clock = std::make_unique<TMetronome>();
    const TrecVek4Meter Meter = SelectedMeter();
    Clock->SetTact(TTact::Create(Meter.FenZi, Meter.FenMu));
    TrecMidiRecordEventBuffer &Recorder = GlobalMidiRecordEventBuffer();
    // The reset comes before the settings below, which it could otherwise overwrite.
    Recorder.SetToDefault();
    Recorder.InitTempo = Clock->GetTempo();
    Recorder.InitMeter_FenZi = Meter.FenZi;
    Recorder.InitMeter_FenMu = Meter.FenMu;
    Recorder.bHalfBeatPerTap = rdgBeatsPerTap->ItemIndex() == 1;
    Recorder.ResolutionMode = TResolutionMode(std::clamp(rdgResolution->ItemIndex(), 0, int32_t(rm32th)));
    // The clock runs for the timing only: its clicks would cover the playing.
    if (FRecordMode == rmManualTap) Clock->NoSound = true;
    // Started after the buffer has been set up, so that timing begins with the recorder ready.
    Clock->SetMetronomeOn(true);
    SetControlsEnabled(false);
}

// Does nothing unless a recording is running, so the exit paths and the loss of focus can call it
// without checking first.
void TVek4FormSpeedEntryByPlay::StopRecord() {
    TMetronome *Clock = GlobalMetronome().get();
    if (!bStart || !Clock) return;
    SetStartButtonDown(false);
    TrecMidiRecordEventBuffer &Recorder = GlobalMidiRecordEventBuffer();
    // Read once and used for both values, so the end event's time and measure describe the same
    // moment.
    const float Time = Clock->GetTimeEscapedNow();
    Recorder.AddEvent_End(Time, Clock->GetMeasureEscaped(Time));
    Clock->SetMetronomeOn(false);
    // Runs after the end event has been added and the clock stopped, so it works on a closed
    // recording. The notes are read from the buffer only after this step.
    Recorder.Process();
    // Takes both the meter the recording was made in and the one passed to the dialog, for example
    // 3/4 chosen in a 4/4 song.
    lblABCText->setText(MidiRecorder_TextAtMeter(Recorder.NoteArray_ToString(), SelectedMeter(), FInitMeter));
    RedrawPreview();
    SetControlsEnabled(true);
    bStart = false;
}

void TVek4FormSpeedEntryByPlay::UpdatePreview() {
    // Draws from the label rather than from the recorder, so the picture shows the very text that
    // GetInfoFromHMI hands out.
    HMI_DrawBranchToImage(imgPreview->Bitmap(), lblABCText->text(), QString(), 1.0f, true, nssNormal);
}

// ---------------------------------------------------------------------------------------------------
// Keys

void TVek4FormSpeedEntryByPlay::OnOtherKey(uint16_t Key) {
    // Keys that sound no note. They work with the focus on any control, as they come from
    // TQuorvinKey and not from Qt key events.
    switch (Key) {
    case kKeyEsc:
        // Esc confirms instead of cancelling: it finishes the recording and closes with mrOK, as
        // Exit does, so the caller receives the text.
        StopRecord();
        CloseWith(mrOK);
        break;
    case kKeyF12:
    case kKeyMainEnter:
        if (bStart)
            StopRecord();
        else
            StartRecord();
        break;
    case kKeyTab:
        SetbPianoVoice(!FbPianoVoice);
        break;
    case kKeySpace:
        // Timed now, not at the last tick: ticks lag while the pages repaint.
        if (TMetronome *Clock = GlobalMetronome().get())
            GlobalMidiRecordEventBuffer().AddEvent_ManualTap(Clock->GetTimeEscapedNow());
        break;
    default:
        break;
    }
}

void TVek4FormSpeedEntryByPlay::OnSoundKeyDown(int32_t NoteIndex, uint16_t Key, bool bAtLeftKB) {
    TMetronome *Clock = GlobalMetronome().get();
    TVek4Melody *Melody = GlobalVek4Melody().get();
    if (!Clock || !Melody) return;
    // Left-side digits choose the meter only between recordings; during one they are just notes.
    // The key goes on to be handled as a note in either case.
    if (!bStart && bAtLeftKB)
        if (const int32_t Item = MeterItemOfKey(Key); Item >= 0) rdgMeter->SetItemIndex(Item);
    // The left side plays on channel 1 and the numeric side on channel 0.
    const int32_t Channel = bAtLeftKB ? 1 : 0;
    // The rest key is recorded as note 0 on channel 0 whatever NoteIndex says. The same code from
    // the left side keeps its own note.
    const int32_t Note = !bAtLeftKB && Key == kKeyRest ? 0 : NoteIndex;
    if (cbSound->isChecked()) Melody->NoteOn(uint8_t(Channel), uint8_t(Note), kVelocity);
    // A single reading serves both time and measure; two readings could fall on different sides of
    // a bar line.
    const float Time = Clock->GetTimeEscapedNow();
    GlobalMidiRecordEventBuffer().AddEvent_NoteOn(Time, Clock->GetMeasureEscaped(Time), Channel, Note,
                                                  kVelocity);
}

// Channel and note must be worked out exactly as in OnSoundKeyDown, rest key included, or the
// note-off would not match its note-on.
void TVek4FormSpeedEntryByPlay::OnSoundKeyUp(int32_t NoteIndex, uint16_t Key, bool bAtLeftKB) {
    TMetronome *Clock = GlobalMetronome().get();
    TVek4Melody *Melody = GlobalVek4Melody().get();
    if (!Clock || !Melody) return;
    const int32_t Channel = bAtLeftKB ? 1 : 0;
    const int32_t Note = !bAtLeftKB && Key == kKeyRest ? 0 : NoteIndex;
    if (cbSound->isChecked()) Melody->NoteOff(uint8_t(Channel), uint8_t(Note));
    const float Time = Clock->GetTimeEscapedNow();
    GlobalMidiRecordEventBuffer().AddEvent_NoteOff(Time, Clock->GetMeasureEscaped(Time), Channel, Note);
}

QStringList TVek4FormSpeedEntryByPlay::HelpLines() {
    // Points 3 to 8 describe the keys, the taps and the Sound box in words, so a change to
    // OnOtherKey or to the rest key needs a change here too.
    return {
        QStringLiteral("SpeedEntry功能简要说明："),
        QString(),
        QStringLiteral("1. 总起来说，此功能是通过电脑琴的演奏方式来输入乐谱。当演奏完毕，自动出谱。"),
        QStringLiteral(
            "2. 在标准模式下操作。将光标定位到要插入乐谱的位置，然后点击主菜单-->工具-->演奏出谱…。将会弹出"
            "SpeedEntry对话框。"),
        QStringLiteral(
            "3. 一般使用默认设定，无需修改，直接点击Start按钮或者按下回车键，就进入了“演奏录音”状态。"),
        QStringLiteral("4. "
                       "可以开始电脑琴方式的演奏了。右手在小键盘上演奏音符，各音的位置与标准模式下输入音符的"
                       "按键大致相同；"
                       "左手在空格键上敲击拍子，每一拍都要敲，一次也不能遗漏，但不必敲得很均匀。"),
        QStringLiteral("5. "
                       "演奏完毕，再次点击Start按钮或者按下回车键就可以退出“演奏录音”状态。此时在SpeedEntry窗"
                       "口当中将会自动"
                       "出现识别出来的乐谱预览。点击Exit按钮或者按下Esc键退出SpeedEntry窗口并且将识别出的乐谱"
                       "插入到了光标"
                       "位置处。"),
        QStringLiteral("6. "
                       "演奏过程当中仅能识别单音，无法识别和弦。所以，按下一个音之后，可以立即松开按键。左方"
                       "向键用作休止。"),
        QStringLiteral(
            "7. 务必注意一定要用左手敲空格打拍子. 至少要有3次空格击拍. 第一个空格击拍之前的音全部忽略. "
            "并且总是假设第一次空格击拍始于小节的第一拍."),
        QStringLiteral("8. 默认是无声的！勾选“Sound”即可发音(注意：发音有延迟，将会严重影响演奏)."),
    };
}

// ---------------------------------------------------------------------------------------------------

bool ShowDialog_SpeedEntryByPlay(TrecVek4Info_SpeedEntryByPlay &AInfo) {
    TVek4FormSpeedEntryByPlay Form;
    HMI_FillDialog(Form, AInfo);
    // Moves the window to the top edge of the screen and keeps its horizontal position.
    Form.move(Form.x(), 0);
    // On any other result AInfo stays as it was. Exit and Esc both give mrOK, so confirming
    // without a recording returns an empty ABCText.
    if (Form.Execute() != mrOK) return false;
    Form.GetInfoFromHMI(AInfo);
    return true;
}
