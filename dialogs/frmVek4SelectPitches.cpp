/*
 * Builds a list of pitches from grid clicks and note keys. Both ways end in Append, which adds to
 * FInfo.NewPitches and asks for a new preview. The list is kept exactly as entered;
 * SelectPitches_Result applies the chord rules only when the answer is read or a chord is
 * previewed. Right grace notes are the exception in drawing: they are drawn as an attached symbol,
 * the other modes as voice text.
 */
#include "frmVek4SelectPitches.h"

#include "Vek4.Basic.DocOptions.h"
#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.Controls.h"
#include "Vek4.PCKeyboard.h"
#include "Vek4.Symbol.AttachText.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>

namespace {

// The octave of each row of the grid, highest first.
constexpr int32_t RowOctave[5] = {2, 1, 0, -1, -2};

bool SamePitchTwiceAllowed() {
    return DocOptions().Param_Chord.bEnableSamePitch;
}

// Keeps the first of equal pitches and the order of entry: 1 3 1 5 becomes 1 3 5. The order
// matters to the user, so the list is searched instead of sorted.
TVek4Pitches WithoutRepeats(const TVek4Pitches &APitches) {
    TVek4Pitches R;
    for (const TrecVek4Pitch &P : APitches)
        if (std::find(R.begin(), R.end(), P) == R.end()) R.push_back(P);
    return R;
}

// The digit with its octave marks: a dot above per octave up, below per octave down.
QString ButtonCaption(int32_t ADigit, int32_t AOctave) {
    // The marks stand in one line with the digit: 5 in octave 2 gives "··5", in octave -1 "5.",
    // and in octave 0 a plain "5".
    QString S = QString::number(ADigit);
    for (int32_t i = 0; i < std::abs(AOctave); ++i)
        S = AOctave > 0 ? QStringLiteral("·") + S : S + QStringLiteral(".");
    return S;
}

} // namespace

TVek4Pitches SelectPitches_Result(const TrecVek4FormInfo_SelectPitches &AInfo) {
    // Outside chord mode the list goes back untouched, repeats included, and it may be empty.
    if (AInfo.Mode != spmChord) return AInfo.NewPitches;
    TVek4Pitches R = SamePitchTwiceAllowed() ? AInfo.NewPitches : WithoutRepeats(AInfo.NewPitches);
    // Tested after the repeats are gone, and the main pitch is added only here; a chord with
    // chosen pitches does not gain it.
    if (R.empty()) R.push_back(AInfo.MainPitch);
    return R;
}

QString SelectPitches_PreviewVoice(const TrecVek4FormInfo_SelectPitches &AInfo) {
    switch (AInfo.Mode) {
    case spmRightGrace:
        return QString();
    case spmLeftGrace:
        // The grace notes come first in braces, then the main note they lead to.
        return Pitches_ToText_Braced(AInfo.NewPitches) + Pitches_ToText({AInfo.MainPitch});
    case spmChord:
        // Going through SelectPitches_Result makes the picture agree with the answer, so a repeat
        // the document forbids is not drawn although FInfo still holds it.
        return Pitches_ToABCText(SelectPitches_Result(AInfo));
    default:
        return Pitches_ToTextWithCValue(AInfo.NewPitches, 2);
    }
}

TVek4FormSelectPitches::TVek4FormSelectPitches() {
    setObjectName(QStringLiteral("TVek4FormSelectPitches"));
    setWindowTitle(QStringLiteral("选择音符"));
    auto *grid = new QGridLayout();
    for (int32_t i = 0; i < 35; ++i) {
        // Seven digits to a row: button 16 is digit 16 % 7 + 1 = 3 in row 16 / 7 = 2, which is
        // octave 0. ClickButton repeats this sum, so the two must change together.
        const int32_t Digit = i % 7 + 1, Row = i / 7;
        QPushButton *b =
            HMI_CreateButton(this, QStringLiteral("btnPitch%1").arg(i), ButtonCaption(Digit, RowOctave[Row]));
        b->setFixedSize(32, 32);
        // A click leaves the keyboard focus where it was instead of moving it to a grid button.
        b->setFocusPolicy(Qt::NoFocus);
        // The clicked signal carries no modifiers, so they are read when the click arrives. The
        // index is captured by value because the loop variable is gone by then.
        connect(b, &QPushButton::clicked, this,
                [this, i] { ClickButton(i, QApplication::keyboardModifiers()); });
        grid->addWidget(b, Row, i % 7);
        ButtonGroup.push_back(b);
    }
    rdgAccidental = new TVek4HMIRadioGroup(
        this, QStringLiteral("rdgAccidental"), QStringLiteral("升降记号"),
        {QStringLiteral("无"), QStringLiteral("升"), QStringLiteral("降"), QStringLiteral("还原")});
    rdgAccidental->SetItemIndex(0);
    btnClear = HMI_CreateButton(this, QStringLiteral("btnClear"), QStringLiteral("清除"));
    connect(btnClear, &QPushButton::clicked, this, [this] { Clear(); });
    imgPreview = new TVek4HMIImage(this, QStringLiteral("imgPreview"), QSize(160, 120));
    auto *note = HMI_CreateLabel(
        this,
        QStringList{QStringLiteral("(1) 按下Shift点击，插"), QStringLiteral("入带有升号的音符."), QString(),
                    QStringLiteral("(2) 按下Ctrl点击，插入"), QStringLiteral("带有降号的音符."), QString(),
                    QStringLiteral("(3) 按音符快捷键也可"), QStringLiteral("插入相应音符(也是"),
                    QStringLiteral("Shift升Ctrl降)."), QString(), QStringLiteral("(4) 按Backspace，清除"),
                    QStringLiteral("所有音符.")}
            .join(QLatin1Char('\n')));
    auto *side = new QVBoxLayout();
    side->addWidget(rdgAccidental);
    side->addWidget(btnClear);
    side->addWidget(note);
    auto *top = new QHBoxLayout();
    top->addLayout(grid);
    top->addLayout(side);
    top->addWidget(imgPreview);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(CreateButtons(false, false));
    // Backspace clears instead of reaching a control.
    AddKey(Qt::Key_Backspace, Qt::NoModifier, [this] { Clear(); });
}

void TVek4FormSelectPitches::SetHMIFromInfo(const TrecVek4FormInfo_SelectPitches &AInfo) {
    FInfo = AInfo;
    static const char16_t *const Captions[] = {u"选择音符", u"设置前倚音", u"设置后倚音", u"设置和弦音"};
    // The mode is used as an index, so the captions must stay in the order of the mode values. A
    // mode above spmChord takes the caption of spmNormal.
    setWindowTitle(QString::fromUtf16(Captions[AInfo.Mode <= spmChord ? AInfo.Mode : spmNormal]));
}

void TVek4FormSelectPitches::GetInfoFromHMI(TrecVek4FormInfo_SelectPitches &AInfo) const {
    AInfo = FInfo;
    AInfo.NewPitches = SelectPitches_Result(FInfo);
}

void TVek4FormSelectPitches::Append(TrecVek4Pitch APitch) {
    // An invalid pitch is dropped without a message, and the preview is left alone.
    if (!APitch.IsValid()) return;
    FInfo.NewPitches.push_back(APitch);
    RedrawPreview();
}

void TVek4FormSelectPitches::Clear() {
    FInfo.NewPitches.clear();
    RedrawPreview();
}

void TVek4FormSelectPitches::ClickButton(int32_t AIndex, Qt::KeyboardModifiers AModifiers) {
    if (AIndex < 0 || AIndex >= 35) return;
    // Other flags, such as the keypad one, are masked out so that they cannot spoil the exact
    // comparisons below. Alt is kept on purpose of those comparisons: Alt, or Shift with Ctrl,
    // matches no branch, so the note gets no accidental and the radio choice is not used up.
    const Qt::KeyboardModifiers Mods =
        AModifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    int32_t Accidental = 0; // none
    if (Mods == Qt::ShiftModifier) {
        Accidental = 1;
    } else if (Mods == Qt::ControlModifier) {
        Accidental = -1;
    } else if (Mods == Qt::NoModifier) {
        // The radio group's choice holds for one note.
        static const int32_t FromItem[] = {0, 1, -1, 2};
        // The items are none, sharp, flat and natural, giving 0, 1, -1 and 2. An index outside 0
        // to 3, as with nothing selected, counts as none.
        const int32_t Item = rdgAccidental->ItemIndex();
        Accidental = Item >= 0 && Item < 4 ? FromItem[Item] : 0;
        rdgAccidental->SetItemIndex(0);
    }
    TrecVek4Pitch P;
    P.Initialize_ToNormalPitch(TVek4Digit(AIndex % 7 + 1), TVek4Octave(RowOctave[AIndex / 7]), Accidental);
    Append(P);
}

bool TVek4FormSelectPitches::KeyDown(uint16_t AKey, TShiftState AShift) {
    if (AKey == VK_BACK) {
        Clear();
        return true;
    }
    TrecVek4Pitch P;
    // The key is looked up with an empty shift state, so Shift and Ctrl cannot alter the lookup;
    // they set the accidental afterwards. Drum notes are refused because the picker deals in
    // pitches.
    if (!PCKeyboard_KeyToNote(AKey, TShiftState(), P) || !P.IsValid() || P.Digit == DigitDrum) return false;
    // Shift is tested first, so Shift with Ctrl gives a sharp here, whereas ClickButton gives no
    // accidental for the pair.
    if (AShift.Contains(ssShift))
        P.Accidental = ssSharp;
    else if (AShift.Contains(ssCtrl))
        P.Accidental = ssFlat;
    Append(P);
    return true;
}

bool TVek4FormSelectPitches::eventFilter(QObject *AObject, QEvent *AEvent) {
    // The base class goes first, so keys it handles itself are not taken for notes as well.
    if (TVek4ModalDialog::eventFilter(AObject, AEvent)) return true;
    if (AEvent->type() != QEvent::KeyPress) return false;
    auto *widget = qobject_cast<QWidget *>(AObject);
    // Key presses meant for another window must not add notes here.
    if (!widget || widget->window() != this) return false;
    const auto *key = static_cast<QKeyEvent *>(AEvent);
    // True swallows the key; false lets it travel on to the control that has the focus.
    return KeyDown(QtKeyEventToVirtualKey(*key), ShiftStateFromQt(key->modifiers()));
}

void TVek4FormSelectPitches::UpdatePreview() {
    QImage &Bitmap = imgPreview->Bitmap();
    // Must precede the voice text, which is empty for this mode and would leave the picture blank.
    if (FInfo.Mode == spmRightGrace) {
        Bitmap.fill(Qt::white);
        if (FInfo.NewPitches.empty()) return;
        TrecVek4SymbolAttachText Text;
        Text.InitializeToRightGrace(FInfo.NewPitches, 0);
        TVek4SymbolAttachText Symbol(Text);
        HMI_DrawSymbolCenteredToImage(Bitmap, &Symbol, true, 0.9f, true);
        return;
    }
    const QString Voice = SelectPitches_PreviewVoice(FInfo);
    if (Voice.isEmpty()) {
        // Wiping is needed even with nothing to draw, or the last note would remain after Clear.
        Bitmap.fill(Qt::white);
        return;
    }
    HMI_DrawBranchToImage_Scaled(Bitmap, Voice, QString());
}
