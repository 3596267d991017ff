/*
 * Lets the user pick three percussion notes from lists of MIDI note numbers and hear each while a
 * button is held. A list index is the note number itself, so loading, reading back, testing and
 * the default choice pass indexes without translation, and -1 stands for no choice. FSoundingNote
 * ties TestDown to TestUp: it holds the note that was switched on, and the button's release, the
 * next test and the destructor end that note through TestUp.
 */
#include "frmVek5SetupMetronomeVoice.h"

#include "MyUtils.Melody.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Counted from 0, so this is the channel usually called 10, which General MIDI keeps for
// percussion.
constexpr uint8_t PercussionChannel = 9;

} // namespace

const QStringList &PercussionNoteNames() {
    // The list is built on the first call only; later calls return the same object.
    static const QStringList Names = [] {
        static const struct {
            int Note;
            const char16_t *Name;
        } Named[] = {
            {13, u"(XG)Surdo Mute"},
            {14, u"(XG)Surdo Open"},
            {15, u"(XG)Hi Q"},
            {16, u"(XG)Whip Slap"},
            {17, u"(XG)Scratch Push"},
            {18, u"(XG)Scratch Pull"},
            {19, u"(XG)Finger Snap"},
            {20, u"(XG)Click Noise"},
            {21, u"(XG)Metronome Click"},
            {22, u"(XG)Metronome Bell"},
            {23, u"(XG)Seq Click L"},
            {24, u"(XG)Seq Click H"},
            {25, u"(XG)Brush Tap"},
            {26, u"(XG)Brush Swirl L"},
            {27, u"(XG)Brush Slap"},
            {28, u"(XG)Brush Swirl H"},
            {29, u"(XG)Snare Roll"},
            {30, u"(XG)Castanet"},
            {31, u"(XG)Snare L"},
            {32, u"(XG)Sticks"},
            {33, u"(XG)Bass Drum L"},
            {34, u"(XG)Open Rim Shot"},
            {35, u"大鼓 Acoustic Bass Drum"},
            {36, u"低音鼓1 Bass Drum 1"},
            {37, u"边击 Side Stick"},
            {38, u"小鼓 Acoustic Snare"},
            {39, u"拍手 Hand Clap"},
            {40, u"电子小鼓 Electric Snare"},
            {41, u"低音落地鼓 Low Floor Tom"},
            {42, u"闭击立镲 Close Hi-Hat"},
            {43, u"高音落地鼓 High Floor Tom"},
            {44, u"踩镲 Pedal Hi-Hat"},
            {45, u"低音通鼓 Low Tom"},
            {46, u"开击立镲 Open Hi-Hat"},
            {47, u"中低音通鼓 Low-Mid Tom"},
            {48, u"中高音通鼓 Hi-Mid Tom"},
            {49, u"薄吊镲1 Crash Cymbal 1"},
            {50, u"高音通鼓 High Tom"},
            {51, u"吊镲(厚吊镲)1 Ride Cymbal 1"},
            {52, u"锣 Chinese Cymbal"},
            {53, u"Ride Bell"},
            {54, u"铃鼓 Tambourine"},
            {55, u"Splash Cymbal"},
            {56, u"牛铃 Cowbell"},
            {57, u"薄吊镲2 Crash Cymbal 2"},
            {58, u"振音梆盒 Vibraslap"},
            {59, u"吊镲(厚吊镲)2 Ride Cymbal 2"},
            {60, u"高音邦戈鼓 Hi Bongo"},
            {61, u"低音邦戈鼓 Low Bongo"},
            {62, u"闭击高音康加鼓 Mute Hi Conga"},
            {63, u"开击高音康加鼓 Open Hi Conga"},
            {64, u"低音康加鼓 Low Conga"},
            {65, u"高音边鼓 High Timbale"},
            {66, u"低音边鼓 Low Timbale"},
            {67, u"高音拉丁打铃 High Agogo"},
            {68, u"低音拉丁打铃 Low Agogo"},
            {69, u"喀吧萨 Cabasa"},
            {70, u"沙锤 Maracas"},
            {71, u"短哨 Short Whistle"},
            {72, u"长哨 Long Whistle"},
            {73, u"Short Gruro"},
            {74, u"Long Guiro"},
            {75, u"响棒(拍子木) Claves"},
            {76, u"高音立式梆盒 Hi Wood Block"},
            {77, u"低音立式梆盒 Low Wood Block"},
            {78, u"闭击美洲拉鼓 Mute Cuica"},
            {79, u"开击美洲拉鼓 Open Cuica"},
            {80, u"闭击三角铁 Mute Triangle"},
            {81, u"开击三角铁 Open Triangle"},
            {82, u"(XG)Shaker"},
            {83, u"(XG)Jingle Bell"},
            {84, u"(XG)Bell Tree"},
        };
        QStringList R;
        // All 128 notes get an entry, named or not, because the combo boxes take the position in
        // this list as the note number. Leaving out the unnamed ones would shift the notes behind
        // them.
        for (int n = 0; n < 128; ++n)
            R << (n == 0 ? QStringLiteral("0") : QStringLiteral("%1:").arg(n));
        // The name is appended to the number: entry 35 starts as "35:" and becomes "35:大鼓 Acoustic
        // Bass Drum". Notes 0 to 12 and 85 to 127 have no name and stay as they are. A note in the
        // table must lie within 0 to 127, or the index would leave the list.
        for (const auto &N : Named)
            R[N.Note] += QString::fromUtf16(N.Name);
        return R;
    }();
    return Names;
}

TVek5FormSetupMetronomeVoice::TVek5FormSetupMetronomeVoice() {
    setObjectName(QStringLiteral("TVek5FormSetupMetronomeVoice"));
    setWindowTitle(QStringLiteral("设置节拍器音色"));
    auto *Main = new QVBoxLayout(this);
    auto *Grid = new QGridLayout;
    const QString Captions[3] = {QStringLiteral("节拍器首拍音色："), QStringLiteral("节拍器弱拍音色："),
                                 QStringLiteral("锣鼓经音色：")};
    // Row 0 is the first beat, row 1 the other beats and row 2 the drum note. SetHMIFromInfo,
    // GetInfoFromHMI and SelectDefaults rely on the same order.
    for (int32_t Row = 0; Row < 3; ++Row) {
        cbbNotes[Row] = new QComboBox(this);
        cbbNotes[Row]->setObjectName(QStringLiteral("cbbNote%1").arg(Row));
        cbbNotes[Row]->addItems(PercussionNoteNames());
        btnTests[Row] = new QPushButton(QStringLiteral("测试"), this);
        btnTests[Row]->setObjectName(QStringLiteral("btnTest%1").arg(Row));
        // The sound is tied to pressed and released, not to clicked, so it lasts as long as the
        // button is held. Row is captured by value because the loop variable is gone when the
        // signal arrives.
        connect(btnTests[Row], &QPushButton::pressed, this, [this, Row] { TestDown(Row); });
        connect(btnTests[Row], &QPushButton::released, this, [this] { TestUp(); });
        Grid->addWidget(new QLabel(Captions[Row], this), Row, 0);
        Grid->addWidget(cbbNotes[Row], Row, 1);
        Grid->addWidget(btnTests[Row], Row, 2);
    }
    Main->addLayout(Grid);
    auto *Buttons = CreateButtons(false, false);
    auto *Defaults = new QPushButton(QStringLiteral("恢复缺省"), this);
    Defaults->setObjectName(QStringLiteral("btnDefault"));
    connect(Defaults, &QPushButton::clicked, this, [this] { SelectDefaults(); });
    Buttons->insertWidget(0, Defaults);
    Main->addLayout(Buttons);
}

// A test note still held when the dialog goes is switched off, so that no note keeps sounding.
TVek5FormSetupMetronomeVoice::~TVek5FormSetupMetronomeVoice() {
    TestUp();
}

void TVek5FormSetupMetronomeVoice::SetHMIFromInfo(const TrecVek5MetronomeVoice &AInfo) {
    // A uint8_t can hold up to 255, more than the list has, so a note of 128 or above selects
    // nothing. A NoteForX of 200 gives index -1, which GetInfoFromHMI later turns into the default
    // 65.
    const uint8_t Notes[3] = {AInfo.Metronome.Note_First, AInfo.Metronome.Note_Other, AInfo.NoteForX};
    for (int32_t Row = 0; Row < 3; ++Row)
        cbbNotes[Row]->setCurrentIndex(Notes[Row] < 128 ? Notes[Row] : -1);
}

void TVek5FormSetupMetronomeVoice::GetInfoFromHMI(TrecVek5MetronomeVoice &AInfo) const {
    // The reset must come before the three assignments, because the fallbacks handed to Note are
    // read from AInfo itself. Without it an empty box would return the caller's old note instead
    // of the default.
    AInfo = TrecVek5MetronomeVoice();
    const auto Note = [this](int32_t ARow, uint8_t ADefault) {
        const int I = cbbNotes[ARow]->currentIndex();
        return I >= 0 ? uint8_t(I) : ADefault;
    };
    AInfo.Metronome.Note_First = Note(0, AInfo.Metronome.Note_First);
    AInfo.Metronome.Note_Other = Note(1, AInfo.Metronome.Note_Other);
    AInfo.NoteForX = Note(2, AInfo.NoteForX);
}

// Only the boxes change here; a record gets these notes when GetInfoFromHMI reads them. The
// numbers are list positions and so notes: 77 and 76 are the low and high wood block of the table,
// 65 the high timbale.
void TVek5FormSetupMetronomeVoice::SelectDefaults() {
    cbbNotes[0]->setCurrentIndex(77);
    cbbNotes[1]->setCurrentIndex(76);
    cbbNotes[2]->setCurrentIndex(65);
}

void TVek5FormSetupMetronomeVoice::TestDown(int32_t ARow) {
    // Ends a note that still sounds, since FSoundingNote has room for one and overwriting it would
    // lose the note to switch off.
    TestUp();
    const int I = cbbNotes[ARow]->currentIndex();
    TVek4Melody *Melody = GlobalVek4Melody().get();
    // With no choice or no player FSoundingNote stays -1, so the release sends no note-off.
    if (I < 0 || !Melody) return;
    Melody->NoteOn(PercussionChannel, uint8_t(I), 100);
    // Remembered because the box may show another note by the time of the release, and the one to
    // end is the one started here.
    FSoundingNote = I;
}

void TVek5FormSetupMetronomeVoice::TestUp() {
    // Makes a repeated call harmless, such as a release followed by the destructor.
    if (FSoundingNote < 0) return;
    if (TVek4Melody *Melody = GlobalVek4Melody().get())
        Melody->NoteOff(PercussionChannel, uint8_t(FSoundingNote));
    // Cleared even when there is no player any more, so the note counts as ended either way.
    FSoundingNote = -1;
}

bool ShowDialog_SetupMetronomeVoice(TrecVek5MetronomeVoice &AInfo) {
    return HMI_RunDialog<TVek5FormSetupMetronomeVoice>(AInfo);
}
