/*
 * Runs three small modal dialogs that collect a title, a key with meters, or two credits in plain
 * widgets, and leaves the score text to ToABCText of the info record. The entries share one
 * template, which edits a copy of the caller's record and writes it back only after an OK that
 * yields a non-empty text. SetHMIFromInfo fills the widgets and GetInfoFromHMI reads them into a
 * record reset to its defaults. The two dialogs with a preview draw it through that same reading,
 * so it shows what OK would give.
 */
#include "frmVek4EditTitleBlock_SimpleSetup.h"

#include "Vek4.FormInfo.Attachments.h"
#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.Controls.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

namespace {
// Characters up to 0x20, such as space, tab and line feed, do not count, and an empty text gives
// False. A full-width space (0x3000) does count as visible by this test.
bool HasVisibleChar(const QString &AText) {
    return std::any_of(AText.cbegin(), AText.cend(), [](QChar C) { return C.unicode() > 0x20; });
}

// Sets AImage to the new image inside the group; the caller still has to put the returned group
// into a layout.
QGroupBox *PreviewGroup(QWidget *AParent, TVek4HMIImage *&AImage) {
    auto *Group = new QGroupBox(QStringLiteral("预览"), AParent);
    AImage = new TVek4HMIImage(Group, QStringLiteral("imgPreview"), QSize(320, 70));
    (new QVBoxLayout(Group))->addWidget(AImage);
    return Group;
}

// A confirmed quick setup whose item text is empty counts as cancelled: writing it would erase the item.
template <class TForm, class TInfo> bool RunQuickSetup(TInfo &AInfo, QWidget *ACentreOn) {
    // The dialog works on a copy, so a cancelled or empty result leaves the caller's record
    // untouched.
    TInfo Info = AInfo;
    // The text is built only after OK, since the left test ends the condition on Cancel. TInfo
    // therefore needs a ToABCText that returns a string.
    if (!HMI_RunDialog<TForm>(Info, ACentreOn) || Info.ToABCText().isEmpty()) return false;
    AInfo = Info;
    return true;
}
} // namespace

// Clearing comes first and is unconditional, so that a text with nothing visible leaves a white
// image and not the previous drawing.
void HMI_DrawTitleItemPreview(TVek4HMIImage *AImage, TVek4SectionTitleItemType AItemType,
                              const QString &AText) {
    AImage->Bitmap().fill(Qt::white);
    if (HasVisibleChar(AText))
        HMI_DrawTitleTextToImage(AImage->Bitmap(), AItemType, AText, 0.9f, 0xFF000000u, true, true);
    // The bitmap is painted directly, so the widget has to be told to repaint, also when it was
    // only cleared.
    AImage->update();
}

// ---- 简易设定标题

TVek4FormEditTitleBlock_SimpleSetup_Title::TVek4FormEditTitleBlock_SimpleSetup_Title() {
    // This dialog has no preview, so its widgets need no change handlers and are read only through
    // GetInfoFromHMI.
    setObjectName(QStringLiteral("TVek4FormEditTitleBlock_SimpleSetup_Title"));
    setWindowTitle(QStringLiteral("简易设定标题"));
    ledTitle = new TVek4HMILabeledEdit(this, QStringLiteral("ledTitle"), QStringLiteral("标题："));
    ledTitle->setMinimumWidth(260);
    cbScatterAlign = HMI_CreateCheckBox(this, QStringLiteral("cbScatterAlign"), QStringLiteral("分散对齐"));
    auto *Row = new QHBoxLayout;
    Row->addWidget(ledTitle->EditLabel());
    Row->addWidget(ledTitle, 1);
    Row->addWidget(cbScatterAlign);
    auto *Main = new QVBoxLayout(this);
    Main->addLayout(Row);
    Main->addLayout(CreateButtons(false, false));
}

void TVek4FormEditTitleBlock_SimpleSetup_Title::SetHMIFromInfo(
    const TrecVek4FormInfo_EditTitleBlock_SimpleSetup_Title &AInfo) {
    ledTitle->setText(AInfo.sTitle);
    cbScatterAlign->setChecked(AInfo.bScatterAlign);
}

// The reset comes first, so that a field of the record without a widget here holds its default and
// not a value left by the caller.
void TVek4FormEditTitleBlock_SimpleSetup_Title::GetInfoFromHMI(
    TrecVek4FormInfo_EditTitleBlock_SimpleSetup_Title &AInfo) const {
    AInfo.SetToDefault();
    AInfo.sTitle = ledTitle->text();
    AInfo.bScatterAlign = cbScatterAlign->isChecked();
}

// ---- 简易设定调号拍号

TVek4FormEditTitleBlock_SimpleSetup_KeyAndMeters::TVek4FormEditTitleBlock_SimpleSetup_KeyAndMeters() {
    setObjectName(QStringLiteral("TVek4FormEditTitleBlock_SimpleSetup_KeyAndMeters"));
    setWindowTitle(QStringLiteral("简易设定调号拍号"));
    // The row number of a list is the value stored in the record, so the order of the display
    // names has to match the numbering that ToABCText expects.
    cbbKey = HMI_CreateComboBox(this, QStringLiteral("cbbKey"), Key17DisplayNames());
    cbbExtraKey = HMI_CreateComboBox(this, QStringLiteral("cbbExtraKey"), Key17DisplayNames());
    cbbMeter = HMI_CreateComboBox(this, QStringLiteral("cbbMeter"), Meter15DisplayNames());
    cbbExtraMeter1 = HMI_CreateComboBox(this, QStringLiteral("cbbExtraMeter1"), Meter15DisplayNames());
    cbbExtraMeter2 = HMI_CreateComboBox(this, QStringLiteral("cbbExtraMeter2"), Meter15DisplayNames());
    cbExtraKey = HMI_CreateCheckBox(this, QStringLiteral("cbExtraKey"), QStringLiteral("附加调号："));
    cbUseKuoHaoForExtraKey = HMI_CreateCheckBox(this, QStringLiteral("cbUseKuoHaoForExtraKey"),
                                                QStringLiteral("附加调号使用括号"));
    cbExtraMeter1 = HMI_CreateCheckBox(this, QStringLiteral("cbExtraMeter1"), QStringLiteral("附加拍号1："));
    cbExtraMeter2 = HMI_CreateCheckBox(this, QStringLiteral("cbExtraMeter2"), QStringLiteral("附加拍号2："));
    for (QComboBox *C : {cbbKey, cbbExtraKey, cbbMeter, cbbExtraMeter1, cbbExtraMeter2}) {
        // Qt shows ten rows by default; this lets a list open with up to seventeen before it
        // scrolls.
        C->setMaxVisibleItems(17);
        connect(C, &QComboBox::currentIndexChanged, this, [this] { RedrawPreview(); });
    }
    for (QCheckBox *C : {cbExtraKey, cbUseKuoHaoForExtraKey, cbExtraMeter1, cbExtraMeter2})
        connect(C, &QCheckBox::toggled, this, [this] {
            // Enabling is for the eye only: the preview reads the check marks and not the enabled
            // states.
            UpdateEnabled();
            RedrawPreview();
        });

    auto *Grid = new QGridLayout;
    Grid->addWidget(HMI_CreateLabel(this, QStringLiteral("调号：")), 0, 0);
    Grid->addWidget(cbbKey, 0, 1);
    Grid->addWidget(cbExtraKey, 1, 0);
    Grid->addWidget(cbbExtraKey, 1, 1);
    Grid->addWidget(cbUseKuoHaoForExtraKey, 1, 2);
    Grid->addWidget(HMI_CreateLabel(this, QStringLiteral("拍号：")), 2, 0);
    Grid->addWidget(cbbMeter, 2, 1);
    Grid->addWidget(cbExtraMeter1, 3, 0);
    Grid->addWidget(cbbExtraMeter1, 3, 1);
    Grid->addWidget(cbExtraMeter2, 4, 0);
    Grid->addWidget(cbbExtraMeter2, 4, 1);
    auto *Main = new QVBoxLayout(this);
    Main->addLayout(Grid);
    Main->addWidget(PreviewGroup(this, imgPreview));
    Main->addLayout(CreateButtons(false, false));
    // No box has been toggled yet, so the lists that depend on a box get their first enabled state
    // here.
    UpdateEnabled();
}

void TVek4FormEditTitleBlock_SimpleSetup_KeyAndMeters::SetHMIFromInfo(
    const TrecVek4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters &AInfo) {
    // A key or meter outside its list becomes -1, which leaves the combo box without a selection
    // and is read back as -1.
    cbbKey->setCurrentIndex(AInfo.Key >= 0 && AInfo.Key < cbbKey->count() ? AInfo.Key : -1);
    cbbMeter->setCurrentIndex(AInfo.Meter >= 0 && AInfo.Meter < cbbMeter->count() ? AInfo.Meter : -1);
    // Default is the row shown when the record's index is unusable: row 0 for the extra key, row 5
    // for the extra meters.
    const struct {
        QComboBox *List;
        QCheckBox *Box;
        int32_t Index, Default;
    } Extras[] = {{cbbExtraKey, cbExtraKey, AInfo.ExtraKey, 0},
                  {cbbExtraMeter1, cbExtraMeter1, AInfo.ExtraMeter1, 5},
                  {cbbExtraMeter2, cbExtraMeter2, AInfo.ExtraMeter2, 5}};
    for (const auto &E : Extras) {
        // An index inside the list both selects the row and ticks the box. An ExtraMeter1 of -1
        // shows row 5 with the box cleared and is read back as -1, while a real 5 shows the same
        // row with the box ticked and is read back as 5.
        const bool bInside = E.Index >= 0 && E.Index < E.List->count();
        E.List->setCurrentIndex(bInside ? E.Index : E.Default);
        E.Box->setChecked(bInside);
    }
    cbUseKuoHaoForExtraKey->setChecked(AInfo.bUseKuoHaoForExtraKey);
    // setChecked signals only a change, so boxes that already had the right state would not have
    // refreshed the lists.
    UpdateEnabled();
}

void TVek4FormEditTitleBlock_SimpleSetup_KeyAndMeters::GetInfoFromHMI(
    TrecVek4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters &AInfo) const {
    AInfo.SetToDefault();
    AInfo.Key = cbbKey->currentIndex();
    AInfo.Meter = cbbMeter->currentIndex();
    // A cleared box is stored as -1, whatever row its list shows. The list keeps that row, so
    // ticking the box again brings the earlier choice back.
    AInfo.ExtraKey = cbExtraKey->isChecked() ? cbbExtraKey->currentIndex() : -1;
    AInfo.ExtraMeter1 = cbExtraMeter1->isChecked() ? cbbExtraMeter1->currentIndex() : -1;
    AInfo.ExtraMeter2 = cbExtraMeter2->isChecked() ? cbbExtraMeter2->currentIndex() : -1;
    // Stored even while the box is disabled, so the bracket setting survives switching the extra
    // key off.
    AInfo.bUseKuoHaoForExtraKey = cbUseKuoHaoForExtraKey->isChecked();
}

// The bracket option follows the extra key box, as it has no meaning without an extra key.
void TVek4FormEditTitleBlock_SimpleSetup_KeyAndMeters::UpdateEnabled() {
    cbbExtraKey->setEnabled(cbExtraKey->isChecked());
    cbUseKuoHaoForExtraKey->setEnabled(cbExtraKey->isChecked());
    cbbExtraMeter1->setEnabled(cbExtraMeter1->isChecked());
    cbbExtraMeter2->setEnabled(cbExtraMeter2->isChecked());
}

// Reads the widgets into a local record, so drawing never touches the record that the dialog was
// opened with.
void TVek4FormEditTitleBlock_SimpleSetup_KeyAndMeters::UpdatePreview() {
    TrecVek4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters Info;
    GetInfoFromHMI(Info);
    HMI_DrawTitleItemPreview(imgPreview, tbitKeyAndMeters, Info.ToABCText());
}

// ---- 简易设定词曲作者

TVek4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy::
    TVek4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy() {
    setObjectName(QStringLiteral("TVek4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy"));
    setWindowTitle(QStringLiteral("简易设定词曲作者"));
    ledWordsBy = new TVek4HMILabeledEdit(this, QStringLiteral("ledWordsBy"), QStringLiteral("词作者："));
    ledMusicBy = new TVek4HMILabeledEdit(this, QStringLiteral("ledMusicBy"), QStringLiteral("曲作者："));
    btnSample = HMI_CreateButton(this, QStringLiteral("btnSample"), QStringLiteral("示范填写"));
    // Either name redraws the preview, because the item text depends on both.
    for (QLineEdit *E : {static_cast<QLineEdit *>(ledWordsBy), static_cast<QLineEdit *>(ledMusicBy)})
        connect(E, &QLineEdit::textChanged, this, [this] { RedrawPreview(); });
    connect(btnSample, &QPushButton::clicked, this, [this] {
        ledWordsBy->setText(QStringLiteral("张三"));
        ledMusicBy->setText(QStringLiteral("店小二"));
        // setText signals only a change, so this covers a press of the button when the sample
        // names are already there.
        RedrawPreview();
    });
    auto *Grid = new QGridLayout;
    HMI_AddEditRow(Grid, 0, ledWordsBy);
    HMI_AddEditRow(Grid, 1, ledMusicBy, btnSample);
    // The note states the rule that RunQuickSetup applies: with a name missing the item text is
    // empty, and OK then counts as Cancel.
    Grid->addWidget(HMI_CreateLabel(this, QStringLiteral("注意：两行都要填写，否则无效！")), 2, 0, 1, 3);
    auto *Main = new QVBoxLayout(this);
    Main->addLayout(Grid);
    Main->addWidget(PreviewGroup(this, imgPreview));
    Main->addLayout(CreateButtons(false, false));
}

void TVek4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy::SetHMIFromInfo(
    const TrecVek4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy &AInfo) {
    ledWordsBy->setText(AInfo.sWordsBy);
    ledMusicBy->setText(AInfo.sMusicBy);
}

// Names are passed on as typed, without trimming; whether one counts as missing is left to
// ToABCText.
void TVek4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy::GetInfoFromHMI(
    TrecVek4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy &AInfo) const {
    AInfo.SetToDefault();
    AInfo.sWordsBy = ledWordsBy->text();
    AInfo.sMusicBy = ledMusicBy->text();
}

// While one of the names is missing the item text is empty, so the preview stays white until both
// are filled in.
void TVek4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy::UpdatePreview() {
    TrecVek4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy Info;
    GetInfoFromHMI(Info);
    HMI_DrawTitleItemPreview(imgPreview, tbitWordsByAndMusicBy, Info.ToABCText());
}

// ---- Entries

bool ShowDialog_EditTitleBlock_SimpleSetup_Title(TrecVek4FormInfo_EditTitleBlock_SimpleSetup_Title &AInfo,
                                                 QWidget *ACentreOn) {
    // The template argument names the dialog class; the record type is deduced from AInfo and has
    // to be the one its SetHMIFromInfo and GetInfoFromHMI take.
    return RunQuickSetup<TVek4FormEditTitleBlock_SimpleSetup_Title>(AInfo, ACentreOn);
}

bool ShowDialog_EditTitleBlock_SimpleSetup_KeyAndMeters(
    TrecVek4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters &AInfo, QWidget *ACentreOn) {
    return RunQuickSetup<TVek4FormEditTitleBlock_SimpleSetup_KeyAndMeters>(AInfo, ACentreOn);
}

// With 张三 as the words' author and no composer, OK returns False and AInfo keeps its former names.
bool ShowDialog_EditTitleBlock_SimpleSetup_WordsByAndMusicBy(
    TrecVek4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy &AInfo, QWidget *ACentreOn) {
    return RunQuickSetup<TVek4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy>(AInfo, ACentreOn);
}
