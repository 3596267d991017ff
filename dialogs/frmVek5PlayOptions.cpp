/*
 * Edits a private copy, FOptions, of the playback options. Each control writes its own field into
 * the copy as soon as the user changes it, and FillControls goes the other way, with FFilling
 * raised to silence those handlers. The caller therefore gets the whole copy back, including
 * fields that have no control. Test buttons play a note through the global melody object for as
 * long as they are held, and at most one such note is tracked at a time.
 */
#include "frmVek5PlayOptions.h"

#include "MyUtils.Melody.h"
#include "Vek4.Basic.GMInstrument.h"
#include "Vek4.HMI.Controls.h"
#include "frmPlay.h"
#include "frmVek5SetupMetronomeVoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Test notes sound on the channel no part plays on.
constexpr uint8_t TestChannel = 15;
// One pitch for all rows, so that what differs between them is the instrument.
constexpr uint8_t TestNote = 60;

// Listed in program order, so an index in a voice list is the program number itself. The list
// handlers, the favourites and the test notes depend on this.
QStringList InstrumentNames() {
    QStringList Names;
    for (int32_t Program = 0; Program < GMInstrument_Count; ++Program)
        Names << GetGMInstrumentName(Program, true);
    return Names;
}

} // namespace

// Moves a volume by 5 and rounds down to a multiple of 5, within 0 to 127. So 100 goes up to 105,
// while 98 goes up to 100 (103 rounded) and down to 90 (93 rounded). At the ends, 3 goes down to 0
// and 125 goes up to 127, from where a step down gives 120. The sum is taken in int32_t because a
// uint8_t would wrap below zero.
uint8_t PlayOptions_StepVolume(uint8_t AVolume, bool bUp) {
    const int32_t R = int32_t(AVolume) + (bUp ? 5 : -5);
    if (R < 0) return 0;
    if (R >= 128) return 127;
    return uint8_t(R / 5 * 5);
}

TVek5FormPlayOptions::TVek5FormPlayOptions() {
    setObjectName(QStringLiteral("TVek5FormPlayOptions"));
    setWindowTitle(QStringLiteral("设置播放参数"));
    auto *Main = new QVBoxLayout(this);

    auto *Recognise = new QGroupBox(QStringLiteral("识别元素"), this);
    auto *RecogniseRow = new QHBoxLayout(Recognise);
    // The order has to match the Fields array in the handler below and the Recognise array in
    // FillControls; otherwise a box would show one option and change another.
    const char16_t *const RecogniseCaptions[6] = {u"反复",     u"装饰音", u"连线",
                                                  u"临时声部", u"长休止", u"无定次反复"};
    for (int32_t i = 0; i < 6; ++i) {
        chkRecognise[i] = HMI_CreateCheckBox(Recognise, QStringLiteral("chkRecognise%1").arg(i),
                                             QString::fromUtf16(RecogniseCaptions[i]));
        RecogniseRow->addWidget(chkRecognise[i]);
        connect(chkRecognise[i], &QCheckBox::toggled, this, [this, i](bool bChecked) {
            // toggled is also emitted by setChecked, so without this test filling the boxes would
            // write back into the options.
            if (FFilling) return;
            bool *const Fields[6] = {&FOptions.bWithRepeat,   &FOptions.bWithZhuangShiYin,
                                     &FOptions.bWithSlur,     &FOptions.bWithAttachBranch,
                                     &FOptions.bWithLongRest, &FOptions.bWithRepeatNoCount};
            *Fields[i] = bChecked;
        });
    }
    // The renderer does not act on these two yet.
    chkRecognise[4]->setEnabled(false);
    chkRecognise[5]->setEnabled(false);
    Main->addWidget(Recognise);

    auto *Options = new QGroupBox(QStringLiteral("选项"), this);
    auto *OptionsRow = new QHBoxLayout(Options);
    // Same rule of order as above, here with the handler's Fields and the Options array of
    // FillControls.
    const char16_t *const OptionCaptions[3] = {u"缩短时值", u"启用节拍器", u"预备拍"};
    for (int32_t i = 0; i < 3; ++i) {
        chkOptions[i] = HMI_CreateCheckBox(Options, QStringLiteral("chkOption%1").arg(i),
                                           QString::fromUtf16(OptionCaptions[i]));
        OptionsRow->addWidget(chkOptions[i]);
        connect(chkOptions[i], &QCheckBox::toggled, this, [this, i](bool bChecked) {
            if (FFilling) return;
            bool *const Fields[3] = {&FOptions.bShortenDuration, &FOptions.bWithMetronome,
                                     &FOptions.Metronome.bWithPrepareBeat};
            *Fields[i] = bChecked;
        });
    }
    OptionsRow->addWidget(HMI_CreateLabel(Options, QStringLiteral("音量：")));
    // The order is that of VolumeField: 0 metronome, 1 melody, 2 the 过门 passages.
    const char16_t *const VolumeCaptions[3] = {u"节拍器", u"旋律", u"过门"};
    for (int32_t i = 0; i < 3; ++i) {
        OptionsRow->addWidget(HMI_CreateLabel(Options, QString::fromUtf16(VolumeCaptions[i])));
        lblVolumes[i] = HMI_CreateLabel(Options, QString());
        lblVolumes[i]->setObjectName(QStringLiteral("lblVolume%1").arg(i));
        OptionsRow->addWidget(lblVolumes[i]);
        UpDownVolumes[i] = new TVek4HMIUpDown(Options, QStringLiteral("UpDownVolume%1").arg(i));
        UpDownVolumes[i]->OnClick = [this, i](bool bUp) { StepVolume(i, bUp); };
        OptionsRow->addWidget(UpDownVolumes[i]);
    }
    auto *Metronome =
        HMI_CreateButton(Options, QStringLiteral("btnMetronomeVoice"), QStringLiteral("设置节拍器音色…"));
    connect(Metronome, &QPushButton::clicked, this, [this] { EditMetronomeVoice(); });
    OptionsRow->addWidget(Metronome);
    Main->addWidget(Options);

    auto *Parts = new QGroupBox(QStringLiteral("声部设置"), this);
    BuildPartRows(Parts);
    Main->addWidget(Parts);

    Main->addWidget(
        HMI_CreateLabel(this, QStringLiteral("注1：过门，指的是左右圆括号当中的旋律，以及临时声部.")));
    Main->addWidget(HMI_CreateLabel(this, QStringLiteral("注2：导出midi时也使用上述参数.")));

    QHBoxLayout *Buttons = CreateButtons(false, false);
    auto *Defaults = HMI_CreateButton(this, QStringLiteral("btnRestoreDefaults"), QStringLiteral("恢复缺省"));
    connect(Defaults, &QPushButton::clicked, this, [this] { RestoreDefaults(); });
    auto *SaveDefaults =
        HMI_CreateButton(this, QStringLiteral("btnSaveAsDefaults"), QStringLiteral("存为缺省"));
    connect(SaveDefaults, &QPushButton::clicked, this, [this] { SaveAsDefaults(); });
    // Both go in at position 0, so the one inserted last stands first: restore, save, then the
    // dialog's own buttons.
    Buttons->insertWidget(0, SaveDefaults);
    Buttons->insertWidget(0, Defaults);
    Main->addLayout(Buttons);
}

// A test note still held when the dialog goes is switched off, so that no note keeps sounding.
TVek5FormPlayOptions::~TVek5FormPlayOptions() {
    TestUp();
}

// Grid row 0 is the 过门 voice, row 1 the headings, and part n, counted from 0, sits in grid row n +
// 2. The 过门 row shares the favourite and test buttons with the parts but has no solo box, and is
// told apart by the row number AccompRow.
void TVek5FormPlayOptions::BuildPartRows(QGroupBox *AGroup) {
    auto *Grid = new QGridLayout(AGroup);
    Grid->setVerticalSpacing(0);
    const QStringList Instruments = InstrumentNames();
    const auto AddRowButtons = [this, AGroup, Grid](int32_t ARow, int32_t AGridRow, QToolButton *&AFavorite,
                                                    QPushButton *&ATest) {
        AFavorite = new QToolButton(AGroup);
        AFavorite->setText(ARow == AccompRow ? QStringLiteral("…") : QStringLiteral("..."));
        QFont Bold = AFavorite->font();
        Bold.setBold(ARow != AccompRow);
        AFavorite->setFont(Bold);
        // AFavorite is a reference to the caller's pointer, which for the 过门 row is a local
        // variable gone by the time of a click. The handler therefore captures this copy.
        QToolButton *Button = AFavorite;
        connect(AFavorite, &QToolButton::clicked, this,
                [this, ARow, Button] { PopupFavoriteVoices(ARow, Button); });
        ATest = new QPushButton(QStringLiteral("测试"), AGroup);
        // Enter confirms the dialog; it never sounds a row.
        ATest->setAutoDefault(false);
        // pressed and released are used in place of clicked, so that the note lasts as long as the
        // button is held.
        connect(ATest, &QPushButton::pressed, this, [this, ARow] { TestDown(ARow); });
        connect(ATest, &QPushButton::released, this, [this] { TestUp(); });
        Grid->addWidget(AFavorite, AGridRow, 2);
        Grid->addWidget(ATest, AGridRow, 3);
    };

    Grid->addWidget(HMI_CreateLabel(AGroup, QStringLiteral("过门：")), 0, 0);
    cbbAccompVoice = HMI_CreateComboBox(AGroup, QStringLiteral("cbbAccompVoice"), Instruments);
    connect(cbbAccompVoice, &QComboBox::currentIndexChanged, this, [this](int AIndex) {
        // An index of -1 means that nothing is selected and is no program number.
        if (FFilling || AIndex < 0) return;
        FOptions.SetAccompVoiceFromVoice(AIndex);
    });
    Grid->addWidget(cbbAccompVoice, 0, 1);
    // Locals are enough, as these buttons are not needed after construction; their parent AGroup
    // owns them.
    QToolButton *AccompFavorite = nullptr;
    QPushButton *AccompTest = nullptr;
    AddRowButtons(AccompRow, 0, AccompFavorite, AccompTest);
    AccompFavorite->setObjectName(QStringLiteral("btnFavoriteVoiceAccomp"));
    AccompTest->setObjectName(QStringLiteral("btnTestAccomp"));

    Grid->addWidget(HMI_CreateLabel(AGroup, QStringLiteral("声部")), 1, 0);
    Grid->addWidget(HMI_CreateLabel(AGroup, QStringLiteral("音色")), 1, 1);
    Grid->addWidget(HMI_CreateLabel(AGroup, QStringLiteral("独奏")), 1, 4);
    for (int32_t Row = 0; Row < PartRowCount; ++Row) {
        const int32_t GridRow = Row + 2;
        Grid->setRowMinimumHeight(GridRow, 24);
        PartsArray_Label_PartIndex[Row] = HMI_CreateLabel(AGroup, QStringLiteral("声部#%1：").arg(Row + 1));
        Grid->addWidget(PartsArray_Label_PartIndex[Row], GridRow, 0);
        PartsArray_ComboBox_PartVoice[Row] =
            HMI_CreateComboBox(AGroup, QStringLiteral("cbbPartVoice%1").arg(Row), Instruments);
        connect(PartsArray_ComboBox_PartVoice[Row], &QComboBox::currentIndexChanged, this,
                [this, Row](int AIndex) {
                    if (FFilling || AIndex < 0) return;
                    FOptions.InitVoice.SetPartVoice(Row, AIndex);
                });
        Grid->addWidget(PartsArray_ComboBox_PartVoice[Row], GridRow, 1);
        AddRowButtons(Row, GridRow, PartsArray_SpeedButton_FavoriteVoice[Row],
                      PartsArray_SpeedButton_TestVoice[Row]);
        PartsArray_SpeedButton_FavoriteVoice[Row]->setObjectName(
            QStringLiteral("btnFavoriteVoice%1").arg(Row));
        PartsArray_SpeedButton_TestVoice[Row]->setObjectName(QStringLiteral("btnTestVoice%1").arg(Row));
        PartsArray_CheckBox_SoloPart[Row] =
            HMI_CreateCheckBox(AGroup, QStringLiteral("chkSolo%1").arg(Row), QString());
        // clicked, unlike toggled, is not emitted by setChecked. UpdateSoloBoxes can therefore set
        // the boxes freely without FFilling.
        connect(PartsArray_CheckBox_SoloPart[Row], &QCheckBox::clicked, this,
                [this, Row](bool bChecked) { SoloClicked(Row, bChecked); });
        Grid->addWidget(PartsArray_CheckBox_SoloPart[Row], GridRow, 4);
    }
}

void TVek5FormPlayOptions::SetHMIFromInfo(const TrecVek5MakeBufferOptions &AInfo) {
    // The struct is copied whole, so options without a control here survive the round trip through
    // the dialog.
    FOptions = AInfo;
    FillControls();
}

void TVek5FormPlayOptions::GetInfoFromHMI(TrecVek5MakeBufferOptions &AInfo) const {
    // Every control has written the copy when it changed.
    AInfo = FOptions;
}

void TVek5FormPlayOptions::FillControls() {
    // Keeps the handlers from writing to FOptions while the controls are being set from it.
    FFilling = true;
    const bool Recognise[6] = {FOptions.bWithRepeat,   FOptions.bWithZhuangShiYin,
                               FOptions.bWithSlur,     FOptions.bWithAttachBranch,
                               FOptions.bWithLongRest, FOptions.bWithRepeatNoCount};
    for (int32_t i = 0; i < 6; ++i)
        chkRecognise[i]->setChecked(Recognise[i]);
    const bool Options[3] = {FOptions.bShortenDuration, FOptions.bWithMetronome,
                             FOptions.Metronome.bWithPrepareBeat};
    for (int32_t i = 0; i < 3; ++i)
        chkOptions[i]->setChecked(Options[i]);
    for (int32_t i = 0; i < 3; ++i)
        lblVolumes[i]->setText(QString::number(VolumeField(i)));
    // An out-of-range voice is shown as the first instrument, but with FFilling set FOptions keeps
    // the original value until the user picks another.
    const int32_t Accomp = FOptions.FAccompVoice;
    cbbAccompVoice->setCurrentIndex(Accomp >= 0 && Accomp < GMInstrument_Count ? Accomp : 0);
    for (int32_t Row = 0; Row < PartRowCount; ++Row)
        PartsArray_ComboBox_PartVoice[Row]->setCurrentIndex(FOptions.InitVoice.GetPartVoice(Row));
    FFilling = false;
    // May run after the flag is lowered, because the solo boxes react only to clicks.
    UpdateSoloBoxes();
}

// Returns a reference into FOptions, so writing to the result changes the option itself. Any index
// other than 0 and 1 gives the 过门 volume; callers have to check the range.
uint8_t &TVek5FormPlayOptions::VolumeField(int32_t AVolume) {
    if (AVolume == 0) return FOptions.Metronome.Velocity;
    return AVolume == 1 ? FOptions.VelocityForMelody : FOptions.VelocityForAccomp;
}

void TVek5FormPlayOptions::StepVolume(int32_t AVolume, bool bUp) {
    if (AVolume < 0 || AVolume > 2) return;
    uint8_t &V = VolumeField(AVolume);
    V = PlayOptions_StepVolume(V, bUp);
    // The label does not follow the option by itself, so each step has to refresh it.
    lblVolumes[AVolume]->setText(QString::number(V));
}

// Maps a row to its voice list, or to nullptr when the row is neither AccompRow nor a part.
// Callers use that null as their range check.
QComboBox *TVek5FormPlayOptions::VoiceList(int32_t ARow) const {
    if (ARow == AccompRow) return cbbAccompVoice;
    return ARow >= 0 && ARow < PartRowCount ? PartsArray_ComboBox_PartVoice[ARow] : nullptr;
}

void TVek5FormPlayOptions::PopupFavoriteVoices(int32_t ARow, QWidget *AButton) {
    // Set before the menu opens, since the actions read the row from here when chosen. exec
    // returns only once the menu has closed, so the menu can live on the stack.
    FTagForSpeedButton = ARow;
    QMenu Menu(this);
    for (int32_t Group = 0; Group < PlayWindow_MelodyGroupCount; ++Group)
        Menu.addAction(QString::fromUtf16(PlayWindow_MelodyGroupNames[Group]), this,
                       [this, Group] { FavoriteVoiceChosen(FTagForSpeedButton, Group); });
    Menu.exec(AButton->mapToGlobal(QPoint(0, AButton->height())));
}

void TVek5FormPlayOptions::FavoriteVoiceChosen(int32_t ARow, int32_t AGroup) {
    QComboBox *List = VoiceList(ARow);
    // A non-null list also proves that ARow is valid for SetPartVoice below.
    if (!List || AGroup < 0 || AGroup >= PlayWindow_MelodyGroupCount) return;
    const int32_t Program = PlayWindow_MelodyGroupPrograms[AGroup];
    if (ARow == AccompRow)
        FOptions.SetAccompVoiceFromVoice(Program);
    else
        FOptions.InitVoice.SetPartVoice(ARow, Program);
    // The option has been written above, so the list is moved with its handler silenced to avoid a
    // second write.
    FFilling = true;
    List->setCurrentIndex(Program);
    FFilling = false;
}

void TVek5FormPlayOptions::SoloClicked(int32_t ARow, bool bChecked) {
    // One index holds the solo part, so at most one can be solo and -1 means none. With row 2
    // solo, a click on row 5 stores 5, and the refresh then clears the box of row 2.
    FOptions.PartIndexOfSolo = bChecked ? ARow : -1;
    UpdateSoloBoxes();
}

void TVek5FormPlayOptions::UpdateSoloBoxes() {
    for (int32_t Row = 0; Row < PartRowCount; ++Row)
        PartsArray_CheckBox_SoloPart[Row]->setChecked(Row == FOptions.PartIndexOfSolo);
}

void TVek5FormPlayOptions::TestDown(int32_t ARow) {
    // Ends a note still sounding first; FSoundingNote can remember only one, and the earlier one
    // could no longer be switched off.
    TestUp();
    const QComboBox *List = VoiceList(ARow);
    TVek4Melody *Melody = GlobalVek4Melody().get();
    if (!List || List->currentIndex() < 0 || !Melody) return;
    // The program change has to precede the note, which would otherwise sound with the channel's
    // previous instrument.
    Melody->ChangeProgram(TestChannel, uint8_t(List->currentIndex()));
    Melody->NoteOn(TestChannel, TestNote, 100);
    // Recorded only once a note was started, so TestUp has nothing to do when the method returned
    // early.
    FSoundingNote = TestNote;
}

void TVek5FormPlayOptions::TestUp() {
    // A value of -1 means that no note is held, which makes extra calls harmless: TestDown, the
    // button release and the destructor all come through here.
    if (FSoundingNote < 0) return;
    if (TVek4Melody *Melody = GlobalVek4Melody().get()) Melody->NoteOff(TestChannel, uint8_t(FSoundingNote));
    FSoundingNote = -1;
}

void TVek5FormPlayOptions::EditMetronomeVoice() {
    TrecVek5MetronomeVoice Voice;
    // The present notes go in with the request. If the dialog is cancelled, FOptions stays as it
    // was.
    Voice.Metronome = FOptions.Metronome;
    Voice.NoteForX = FOptions.Drums.NoteForX;
    if (!ShowDialog_SetupMetronomeVoice(Voice)) return;
    // The metronome dialog hands back its defaults for everything but the notes: only the notes are taken.
    FOptions.Metronome.Note_First = Voice.Metronome.Note_First;
    FOptions.Metronome.Note_Other = Voice.Metronome.Note_Other;
    FOptions.Drums.NoteForX = Voice.NoteForX;
}

void TVek5FormPlayOptions::RestoreDefaults() {
    // Replaces only the dialog's copy, which is why the controls have to be filled again. The
    // caller's options are not touched here.
    FOptions.SetToDefaultFromApplicationOptions();
    FillControls();
}

bool TVek5FormPlayOptions::SaveAsDefaults() {
    // The defaults in memory are replaced before the file is written, so they apply to the running
    // program even if the write fails or this dialog is cancelled afterwards. The whole copy is
    // stored, including the solo part and options without a control.
    ApplicationOptions().DefaultMakeBufferOptions = FOptions;
    if (ApplicationOptions().SaveToFile()) return true;
    ShowMessage(QStringLiteral("无法写入选项文件：\r\n") + ApplicationOptions_GetFileName());
    return false;
}

bool ShowDialog_EditPlayOptions(TrecVek5MakeBufferOptions &AInfo) {
    return HMI_RunDialog<TVek5FormPlayOptions>(AInfo);
}
