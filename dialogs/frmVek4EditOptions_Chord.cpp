/*
 * Edits how chords are drawn: note style, note spacing, whether equal pitches are allowed, and how
 * duration lines and dots are shared. Most fields go through the bindings, but lines and dots are
 * two radio groups that together form one enumeration value, so they are converted by hand.
 * SetHMIFromInfo splits that value into two items and ReadForm joins them again, for the result as
 * well as for the preview. Code that fills the form must therefore call SetHMIFromInfo of this
 * class and not just the bindings.
 */
#include "frmVek4EditOptions_Chord.h"

#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.OptionValues.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

using TInfo = TrecVek4FormInfo_EditOptions_Chord;

// The styles are ordered dash-major within dot: not shared, middle, bottom. The items list middle,
// bottom, not shared.
int32_t ItemToCode(int32_t AItem) {
    // Items 0, 1, 2 become codes 1, 2, 0. An index of -1 would also give 0, the code for not
    // shared, so callers have to rule out an empty choice first.
    return (AItem + 1) % 3;
}
// The inverse of ItemToCode: codes 0, 1, 2 become items 2, 0, 1. Adding 2 instead of subtracting 1
// keeps the remainder from going negative for code 0.
int32_t CodeToItem(int32_t ACode) {
    return (ACode + 2) % 3;
}

// Both the line and the dot group use this list, and its order is the one the two conversions
// above count on.
const QStringList ShareItems = {QStringLiteral("共用-中部"), QStringLiteral("共用-底部"),
                                QStringLiteral("不共用")};

} // namespace

// The dot code counts in threes and the line code in ones, which gives values from 0 to 8. Line
// item 1 and dot item 0 give 1 * 3 + 2 = 5.
TVek4ChordRightDurationStyle ChordStyle_FromItems(int32_t ALineItem, int32_t ADotItem) {
    return TVek4ChordRightDurationStyle(ItemToCode(ADotItem) * 3 + ItemToCode(ALineItem));
}

// Takes the value apart again: for 5 the remainder 2 gives line item 1, and the quotient 1 gives
// dot item 0.
void ChordStyle_ToItems(TVek4ChordRightDurationStyle AStyle, int32_t &ALineItem, int32_t &ADotItem) {
    ALineItem = CodeToItem(int32_t(AStyle) % 3);
    ADotItem = CodeToItem(int32_t(AStyle) / 3);
}

TVek4FormEditOptions_Chord::TVek4FormEditOptions_Chord() {
    setObjectName(QStringLiteral("TVek4FormEditOptions_Chord"));
    setWindowTitle(QStringLiteral("设置和弦"));
    rdgNoteStyle =
        new TVek4HMIRadioGroup(this, QStringLiteral("rdgNoteStyle"), QStringLiteral("音符风格"),
                               {QStringLiteral("正常"), QStringLiteral("压扁"), QStringLiteral("缩小")});
    rdgRightLineStyle = new TVek4HMIRadioGroup(this, QStringLiteral("rdgRightLineStyle"),
                                               QStringLiteral("增时线风格"), ShareItems);
    rdgRightDotStyle = new TVek4HMIRadioGroup(this, QStringLiteral("rdgRightDotStyle"),
                                              QStringLiteral("附点风格"), ShareItems);
    // These groups redraw through their own handler, which is why the note style is bound below
    // with bRedraw off. The line and dot groups are not bound at all.
    for (TVek4HMIRadioGroup *g : {rdgNoteStyle, rdgRightLineStyle, rdgRightDotStyle})
        g->OnClick = [this] { RedrawPreview(); };

    auto *gbSpacing = new QGroupBox(QStringLiteral("音符位置"), this);
    auto *grid = new QGridLayout(gbSpacing);
    rbGapMode = new QRadioButton(QStringLiteral("固定间隔"), gbSpacing);
    rbGapMode->setObjectName(QStringLiteral("rbGapMode"));
    rbNonGapMode = new QRadioButton(QStringLiteral("固定距离"), gbSpacing);
    rbNonGapMode->setObjectName(QStringLiteral("rbNonGapMode"));
    auto *modes = new QButtonGroup(gbSpacing);
    modes->addButton(rbGapMode);
    modes->addButton(rbNonGapMode);
    // One connection is enough: the two buttons exclude each other, so a change of mode always
    // toggles rbGapMode, and the preview is drawn once and not twice.
    connect(rbGapMode, &QRadioButton::toggled, this, [this] { RedrawPreview(); });
    ledSpacingCoef_GapMode = new TVek4HMILabeledEdit(gbSpacing, QStringLiteral("ledSpacingCoef_GapMode"),
                                                     QStringLiteral("值(系数):"));
    ledSpacingCoef_NonGapMode = new TVek4HMILabeledEdit(
        gbSpacing, QStringLiteral("ledSpacingCoef_NonGapMode"), QStringLiteral("值(系数):"));
    UpDownSpacingCoef_GapMode = new TVek4HMIUpDown(gbSpacing, QStringLiteral("UpDownSpacingCoef_GapMode"));
    UpDownSpacingCoef_NonGapMode =
        new TVek4HMIUpDown(gbSpacing, QStringLiteral("UpDownSpacingCoef_NonGapMode"));
    grid->addWidget(rbGapMode, 0, 0);
    grid->addWidget(ledSpacingCoef_GapMode->EditLabel(), 0, 1);
    grid->addWidget(ledSpacingCoef_GapMode, 0, 2);
    grid->addWidget(UpDownSpacingCoef_GapMode, 0, 3);
    grid->addWidget(rbNonGapMode, 1, 0);
    grid->addWidget(ledSpacingCoef_NonGapMode->EditLabel(), 1, 1);
    grid->addWidget(ledSpacingCoef_NonGapMode, 1, 2);
    grid->addWidget(UpDownSpacingCoef_NonGapMode, 1, 3);
    cbEnableSamePitch =
        HMI_CreateCheckBox(this, QStringLiteral("cbEnableSamePitch"), QStringLiteral("允许同音"));

    Bindings.BindWith<TVek4NoteSubStyle>(rdgNoteStyle,
                                         [](TInfo &I) -> TVek4NoteSubStyle & { return I.Value.NoteSubStyle; },
                                         {.Values = {nssNormal, nssZip, nssSmallSize}, .bRedraw = false});
    Bindings.BindWith<bool>(rbGapMode, [](TInfo &I) -> bool & { return I.Value.NoteSpacing.bGapMode; },
                            {.bRedraw = false});
    // The two modes keep separate coefficients with fallbacks of their own, 0.4 and 1.7. No UpDown
    // is passed, because the arrows get their own handlers below.
    Bindings.BindWith<float>(ledSpacingCoef_GapMode,
                             [](TInfo &I) -> float & { return I.Value.NoteSpacing.SpacingCoef_GapMode; },
                             {.Decimals = 2, .Fallback = 0.4});
    Bindings.BindWith<float>(ledSpacingCoef_NonGapMode,
                             [](TInfo &I) -> float & { return I.Value.NoteSpacing.SpacingCoef_NonGapMode; },
                             {.Decimals = 2, .Fallback = 1.7});
    Bindings.BindWith<bool>(cbEnableSamePitch, [](TInfo &I) -> bool & { return I.Value.bEnableSamePitch; },
                            {.bRedraw = false});
    // The arrows act only while both values are numbers, and say so when one is not.
    for (auto [upDown, edit] : {std::pair{UpDownSpacingCoef_GapMode, ledSpacingCoef_GapMode},
                                std::pair{UpDownSpacingCoef_NonGapMode, ledSpacingCoef_NonGapMode}})
        upDown->OnClick = [this, edit = edit](bool bUp) {
            if (!Check(true)) return;
            // Each handler holds its own copy of the edit pointer, so a pair of arrows changes the
            // field of its own row. A click up turns 0.40 into 0.45.
            HMI_UpDown_Adjust(edit, 2, 0.05, bUp, -9999.9, 9999.9);
            RedrawPreview();
        };

    imgPreview = new TVek4HMIImage(this, QStringLiteral("imgPreview"), QSize(420, 110));
    auto *btnDefault = HMI_CreateButton(this, QStringLiteral("btnDefault"), QStringLiteral("恢复缺省"));
    connect(btnDefault, &QPushButton::clicked, this, [this] {
        TInfo I;
        I.Value.SetToDefault();
        // The method of the class is called here and not Bindings.SetHMIFromInfo, which would
        // leave the line and dot groups at their old choice.
        SetHMIFromInfo(I);
        RedrawPreview();
    });
    auto *groups = new QHBoxLayout;
    groups->addWidget(rdgNoteStyle);
    groups->addWidget(rdgRightLineStyle);
    groups->addWidget(rdgRightDotStyle);
    auto *main = new QVBoxLayout(this);
    main->addLayout(groups);
    main->addWidget(gbSpacing);
    main->addWidget(cbEnableSamePitch);
    main->addWidget(imgPreview, 0, Qt::AlignHCenter);
    QHBoxLayout *buttons = CreateButtons(false, false);
    buttons->insertWidget(0, btnDefault);
    main->addLayout(buttons);
}

void TVek4FormEditOptions_Chord::SetHMIFromInfo(const TInfo &AInfo) {
    TVek4BoundDialog::SetHMIFromInfo(AInfo);
    // Only rbGapMode is bound. Qt does not let the checked button of an exclusive group be
    // unchecked on its own, so switching to the fixed distance needs this button to be checked
    // explicitly.
    TKtMyUtilsVCL::RadioButton_SetChecked(rbNonGapMode, !AInfo.Value.NoteSpacing.bGapMode);
    int32_t line = 0, dot = 0;
    ChordStyle_ToItems(AInfo.Value.GetChordRightDurationStyle(), line, dot);
    rdgRightLineStyle->SetItemIndex(line);
    rdgRightDotStyle->SetItemIndex(dot);
}

TInfo TVek4FormEditOptions_Chord::ReadForm() const {
    TInfo I;
    // Gives the unbound fields a value, and leaves a valid duration style in place if the line or
    // dot group has no choice.
    I.SetToDefault();
    Bindings.GetInfoFromHMI(I);
    // With no item chosen the chord style becomes nssZip, whereas the accompaniment dialog takes
    // nssNormal.
    if (rdgNoteStyle->ItemIndex() < 0) I.Value.NoteSubStyle = nssZip;
    const int32_t line = rdgRightLineStyle->ItemIndex(), dot = rdgRightDotStyle->ItemIndex();
    // Both items are needed to form the one value. If either is -1 the default style stays, since
    // converting -1 would pass for "不共用".
    if (line >= 0 && dot >= 0) I.Value.SetChordRightDurationStyle(ChordStyle_FromItems(line, dot));
    return I;
}

void TVek4FormEditOptions_Chord::GetInfoFromHMI(TInfo &AInfo) const {
    AInfo = ReadForm();
}

void TVek4FormEditOptions_Chord::UpdatePreview() {
    TVek4HMIDocOptionsPreview options;
    // ReadForm is used here so that the sample includes the line and dot choices, which the
    // bindings do not know.
    options.Set(&TrecVek4DocOptions::Param_Chord, ReadForm().Value);
    HMI_DrawOptionSample(imgPreview->Bitmap(), QStringLiteral("[5d4]-[135]_.2__ 5d_[351g3g]__[51g3g5g]__"));
}

bool ShowDialog_EditOptions_Chord(TrecVek4FormInfo_EditOptions_Chord &AInfo, QWidget *ACentreOn) {
    return HMI_RunDialog<TVek4FormEditOptions_Chord>(AInfo, ACentreOn);
}
