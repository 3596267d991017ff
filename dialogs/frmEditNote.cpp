/*
 * Edits one note kept as ABC text in lblABCText; the controls are only a view of its pitch and
 * duration. Loading parses the text into the controls with their signals blocked. A control change
 * takes the other way: the text is parsed again, the pitch and duration part is replaced by newly
 * built text, and the label, enabling and preview follow. The advanced dialog edits the whole
 * text, after which the controls are loaded afresh.
 */
#include "frmEditNote.h"

#include "Vek4.ABC.Common.h"
#include "Vek4.ABC.SymbolNote.h"
#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.Controls.h"
#include "frmEditNote_Advanced.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>

namespace {

// Combo indexes and enum values are cast into each other here, so the digit list in the
// constructor must keep the order of TVek4Digit, with X at DigitDrum.
constexpr int32_t DrumDigitIndex = DigitDrum;
constexpr int32_t QuarterDurationIndex = sd4th;

} // namespace

// The position of a name is its TVek4Duration value: LoadControls casts the duration to an index
// and PureNoteText casts it back. A name inserted or moved here without the same change in the
// enum would make the dialog write wrong durations. The list is built once, on the first call, so
// the returned reference stays valid.
const QStringList &DurationDisplayNames() {
    static const QStringList Names = {
        QStringLiteral("无"),         QStringLiteral("64分"),      QStringLiteral("32分"),
        QStringLiteral("32分附点"),   QStringLiteral("16分"),      QStringLiteral("16分附点"),
        QStringLiteral("16分双附点"), QStringLiteral("8分"),       QStringLiteral("8分附点"),
        QStringLiteral("8分双附点"),  QStringLiteral("8分三附点"), QStringLiteral("4分"),
        QStringLiteral("4分附点"),    QStringLiteral("4分双附点"), QStringLiteral("4分三附点"),
        QStringLiteral("2分"),        QStringLiteral("2分附点"),   QStringLiteral("1分(全音符)"),
        QStringLiteral("4条増时线"),  QStringLiteral("5条増时线"), QStringLiteral("6条増时线"),
        QStringLiteral("7条増时线")};
    return Names;
}

TVek4FormEditNote::TVek4FormEditNote() {
    setObjectName(QStringLiteral("TVek4FormEditNote"));
    SetEditCaptions(QStringLiteral("插入音符"), QStringLiteral("修改音符"), QStringLiteral("删除音符"));
    setWindowTitle(QStringLiteral("编辑音符"));
    lblABCText = HMI_CreateLabel(this, QString());
    lblABCText->setObjectName(QStringLiteral("lblABCText"));
    lblABCText->setMinimumWidth(160);
    // Plain text, so that QLabel does not take characters of the ABC code for rich text markup.
    lblABCText->setTextFormat(Qt::PlainText);
    btnAdvanced = HMI_CreateButton(this, QStringLiteral("btnAdvanced"), QStringLiteral("高级…"));

    gbPureNoteInfo = new QGroupBox(QStringLiteral("音符"), this);
    gbPureNoteInfo->setObjectName(QStringLiteral("gbPureNoteInfo"));
    // Stays disabled until LoadControls has parsed a regular note.
    gbPureNoteInfo->setEnabled(false);
    cbbDigit = HMI_CreateComboBox(gbPureNoteInfo, QStringLiteral("cbbDigit"),
                                  {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                   QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                                   QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("X")});
    lblAccidental = HMI_CreateLabel(gbPureNoteInfo, QStringLiteral("升降号："));
    lblAccidental->setObjectName(QStringLiteral("lblAccidental"));
    cbbAccidental = HMI_CreateComboBox(
        gbPureNoteInfo, QStringLiteral("cbbAccidental"),
        {QStringLiteral("无"), QStringLiteral("升号#"), QStringLiteral("降号b"), QStringLiteral("还原")});
    lblOctave = HMI_CreateLabel(gbPureNoteInfo, QStringLiteral("8度："));
    lblOctave->setObjectName(QStringLiteral("lblOctave"));
    sedOctave = HMI_CreateSpinEdit(gbPureNoteInfo, QStringLiteral("sedOctave"), -3, 3);
    cbbDuration = HMI_CreateComboBox(gbPureNoteInfo, QStringLiteral("cbbDuration"), DurationDisplayNames());
    // As many rows as there are durations, so the open list needs no scrolling.
    cbbDuration->setMaxVisibleItems(22);
    cbbDuration->setCurrentIndex(QuarterDurationIndex);
    ledDrumChar = new TVek4HMILabeledEdit(gbPureNoteInfo, QStringLiteral("ledDrumChar"),
                                          QStringLiteral("锣鼓经字符："));
    lblFont = HMI_CreateLabel(gbPureNoteInfo, QStringLiteral("锣鼓经字体："));
    lblFont->setObjectName(QStringLiteral("lblFont"));
    cbbFont = HMI_CreateComboBox(gbPureNoteInfo, QStringLiteral("cbbFont"),
                                 {QStringLiteral("外部字体"), QStringLiteral("内部字体")});
    auto *gbPreview = new QGroupBox(QStringLiteral("预览"), this);
    imgPreview = new TVek4HMIImage(gbPreview, QStringLiteral("imgPreview"), QSize(160, 140));

    // All six inputs share one handler because the pitch and duration text is always rebuilt from
    // all of them together. They are connected after the lists are filled, so filling them does
    // not touch the text.
    for (QComboBox *Combo : {cbbDigit, cbbAccidental, cbbDuration, cbbFont})
        connect(Combo, &QComboBox::currentIndexChanged, this, [this] { OnNoteInfoHMIChange(); });
    connect(sedOctave, &QSpinBox::valueChanged, this, [this] { OnNoteInfoHMIChange(); });
    connect(ledDrumChar, &QLineEdit::textChanged, this, [this] { OnNoteInfoHMIChange(); });
    connect(btnAdvanced, &QPushButton::clicked, this, [this] { btnAdvancedClick(); });

    auto *Grid = new QGridLayout(gbPureNoteInfo);
    Grid->addWidget(HMI_CreateLabel(gbPureNoteInfo, QStringLiteral("音符：")), 0, 0);
    Grid->addWidget(cbbDigit, 0, 1);
    Grid->addWidget(lblAccidental, 1, 0);
    Grid->addWidget(cbbAccidental, 1, 1);
    Grid->addWidget(lblOctave, 2, 0);
    Grid->addWidget(sedOctave, 2, 1);
    Grid->addWidget(HMI_CreateLabel(gbPureNoteInfo, QStringLiteral("时值：")), 3, 0);
    Grid->addWidget(cbbDuration, 3, 1);
    HMI_AddEditRow(Grid, 4, ledDrumChar);
    Grid->addWidget(lblFont, 5, 0);
    Grid->addWidget(cbbFont, 5, 1);
    auto *PreviewLayout = new QVBoxLayout(gbPreview);
    PreviewLayout->addWidget(imgPreview);
    auto *Text = new QHBoxLayout;
    Text->addWidget(HMI_CreateLabel(this, QStringLiteral("ABC代码：")));
    Text->addWidget(lblABCText, 1);
    Text->addWidget(btnAdvanced);
    auto *Middle = new QHBoxLayout;
    Middle->addWidget(gbPureNoteInfo);
    Middle->addWidget(gbPreview);
    auto *Main = new QVBoxLayout(this);
    Main->addLayout(Text);
    Main->addLayout(Middle);
    Main->addLayout(CreateButtons(false, false));
    UpdateEnabling();
}

// The label comes first, since LoadControls parses its text. UpdateEnabling is called here because
// the blocked signals keep the change handler from doing it.
void TVek4FormEditNote::SetHMIFromInfo(const TrecVek4FormInfo_EditNote &AInfo) {
    lblABCText->setText(AInfo.ABCText);
    LoadControls();
    UpdateEnabling();
}

// The label text is returned as it stands, so whatever the controls do not cover comes back
// unchanged.
void TVek4FormEditNote::GetInfoFromHMI(TrecVek4FormInfo_EditNote &AInfo) const {
    AInfo.ABCText = lblABCText->text();
}

void TVek4FormEditNote::btnAdvancedClick() {
    TrecVek4FormInfo_EditNote_Advanced Advanced;
    Advanced.ABCText = lblABCText->text();
    // On cancel the label and the controls keep their state.
    if (!ShowDialog_EditNote_Advanced(Advanced, this)) return;
    Fill([&] { SetHMIFromInfo(TrecVek4FormInfo_EditNote{GetEditType(), Advanced.ABCText}); });
}

// Fills the controls from the label's text without changing that text. When it does not parse as
// one note, the controls and the group's enabled state stay as they were.
void TVek4FormEditNote::LoadControls() {
    TrecVek4ABCParseInfo_Note Note;
    if (!EditNote_ParseOneNote(lblABCText->text(), Note)) return;
    TrecVek4SymbolNote Rec;
    Note.ToSymbolRecNote(Rec);
    gbPureNoteInfo->setEnabled(Rec.IsRegular());
    const TrecVek4Pitch Pitch = Rec.GetMainNotePitch();
    // Without the blockers the first setter would run OnNoteInfoHMIChange, which would write the
    // new digit together with the previous note's duration into the label.
    const QSignalBlocker B1(cbbDigit), B2(cbbAccidental), B3(sedOctave), B4(cbbDuration), B5(ledDrumChar),
        B6(cbbFont);
    // A digit beyond DigitDrum has no item, and -1 leaves the combo without a selection.
    cbbDigit->setCurrentIndex(Pitch.Digit <= DigitDrum ? int32_t(Pitch.Digit) : -1);
    cbbAccidental->setCurrentIndex(Pitch.Accidental);
    sedOctave->setValue(Pitch.Octave);
    const TVek4Duration Duration = Rec.MainNote.MusicNote.Duration;
    // A note with duration sdNone is shown as a quarter. The label keeps its text until a control
    // is changed; then the shown quarter is written.
    cbbDuration->setCurrentIndex(Duration == sdNone ? QuarterDurationIndex : int32_t(Duration));
    if (Pitch.IsCharDrum()) {
        // The edit holds the character in its ABC spelling, which PureNoteText unescapes again.
        ledDrumChar->setText(Pitch.DrumPitch.ToABCText(false));
        cbbFont->setCurrentIndex(Pitch.DrumPitch.bUseCoreFont ? 1 : 0);
    } else {
        ledDrumChar->clear();
    }
}

// Builds the ABC text of the pitch and duration from the controls alone. A combo without a
// selection gives -1, which std::max turns into 0 before the cast to the enum. For example, digit
// index 3 with accidental index 1 becomes TVek4Digit(3) with the sharp item's value.
QString TVek4FormEditNote::PureNoteText() const {
    TrecVek4MusicPureNote Pure;
    const TVek4Duration Duration = TVek4Duration(std::max(0, int32_t(cbbDuration->currentIndex())));
    if (cbbDigit->currentIndex() == DrumDigitIndex) {
        // Unescaped before the first character is taken, as otherwise an escape sequence would
        // yield only its opening character. Further characters are ignored. An empty edit gives
        // QChar(0), and the font choice then counts as off.
        const QString DrumChar = ABC_UnescapeText(ledDrumChar->text());
        TrecVek4Pitch Pitch;
        Pitch.Initialize_ToDrumPitch(DrumChar.isEmpty() ? QChar(0) : DrumChar.front(),
                                     !DrumChar.isEmpty() && cbbFont->currentIndex() == 1);
        Pure.Initialize(Pitch, Duration);
    } else {
        TrecVek4Pitch Pitch;
        Pitch.Initialize_ToNormalPitch(TVek4Digit(std::max(0, int32_t(cbbDigit->currentIndex()))),
                                       TVek4Octave(sedOctave->value()),
                                       TVek4Accidental(std::max(0, int32_t(cbbAccidental->currentIndex()))));
        Pure.Initialize(Pitch, Duration);
    }
    return Pure.ToABCText(false);
}

void TVek4FormEditNote::OnNoteInfoHMIChange() {
    QString Text = lblABCText->text();
    TrecVek4ABCParseInfo_Note Note;
    if (!EditNote_ParseOneNote(Text, Note)) return;
    // The replaced range runs from the start of the pitches to the end of the duration marks. With
    // pitches at 2, length 1, and marks at 3, length 2, the three characters from 2 are replaced
    // and the rest of the text stays. Without marks only the pitches are replaced.
    TKtRange Range = Note.Pitches.ABCTextRange;
    const TKtRange &Marks = Note.Duration.ABCTextRange;
    if (Marks.IsNonEmpty()) Range.SetEndIndex(Marks.GetEndIndex());
    Text.replace(Range.StartIndex, Range.Length, PureNoteText());
    lblABCText->setText(Text);
    // The digit may have changed to or from X, which swaps the usable controls.
    UpdateEnabling();
    RedrawPreview();
}

// Enables either the drum character and font or the accidental and octave, matching the branch
// PureNoteText takes. The duration applies to both and is left alone. No selected digit counts as
// not a drum.
void TVek4FormEditNote::UpdateEnabling() {
    const bool bDrum = cbbDigit->currentIndex() == DrumDigitIndex;
    for (QWidget *W : {static_cast<QWidget *>(ledDrumChar), static_cast<QWidget *>(cbbFont),
                       static_cast<QWidget *>(lblFont)})
        W->setEnabled(bDrum);
    for (QWidget *W : {static_cast<QWidget *>(cbbAccidental), static_cast<QWidget *>(lblAccidental),
                       static_cast<QWidget *>(sedOctave), static_cast<QWidget *>(lblOctave)})
        W->setEnabled(!bDrum);
}

// Draws from the label's whole text, not from the controls, so what the advanced dialog put there
// is passed on too.
void TVek4FormEditNote::UpdatePreview() {
    HMI_DrawBranchToImage(imgPreview->Bitmap(), lblABCText->text(), QString(), 2.0f, false, nssNormal);
}
