/*
 * Builds the page setup dialog and carries a paper record into its widgets and back. The size
 * edits are the one source for the result: picking a standard paper or an orientation writes the
 * matching millimetres into them, and reading back looks at the edits and not at the radio groups.
 * Opening, restoring the defaults and clicking a radio item therefore all end in
 * rdgPaperSizeAndDirectionClick, which keeps the edits and the enabled states in step. Check_Main
 * reads the widgets into a scratch record and tests that, and the ShowDialog_SetupPaper functions
 * wrap the run for callers.
 */
#include "frmVek4SetupPaper.h"

#include "Vek4.HMI.Controls.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QPushButton>

namespace {

// Items of rdgPaperType: A4, B5, A3 (standard sizes in portrait), then custom.
constexpr float StandardSizes[3][2] = {{210, 297}, {176, 250}, {297, 420}};
// Index of the last radio item and also the number of rows in StandardSizes, so an index from 0 up
// to but not including it may be used on the table. A new standard size needs a row, a radio item
// before the custom one, a case in SetHMIFromInfo and a higher value here.
constexpr int32_t CustomItem = 3;

float NumberOr(const QLineEdit *AEdit, float ADefault) {
    return float(HMI_EditNumberOr(AEdit, ADefault));
}

// Rounds to no decimals, so 209.9 becomes "210". The edits carry a QIntValidator, and text with a
// decimal point would not be acceptable to it.
QString WholeMm(float AValue) {
    return QString::number(AValue, 'f', 0);
}

} // namespace

// The click handlers use gbPaperSize and the size edits, which are created further down, so
// nothing may trigger them before the constructor has got that far. The first item is chosen in
// rdgOrientation before its handler is attached; rdgPaperType gets its item from SetHMIFromInfo.
TVek4FormSetupPaper::TVek4FormSetupPaper() {
    setObjectName(QStringLiteral("TVek4FormSetupPaper"));
    setWindowTitle(QStringLiteral("页面设置"));
    rdgPaperType = new TVek4HMIRadioGroup(
        this, QStringLiteral("rdgPaperType"), QStringLiteral("纸张"),
        {QStringLiteral("A4"), QStringLiteral("B5"), QStringLiteral("A3"), QStringLiteral("自定义")});
    rdgOrientation = new TVek4HMIRadioGroup(this, QStringLiteral("rdgOrientation"), QStringLiteral("方向"),
                                            {QStringLiteral("纵向"), QStringLiteral("横向")});
    rdgOrientation->SetItemIndex(0);
    rdgPaperType->OnClick = [this] { rdgPaperSizeAndDirectionClick(); };
    rdgOrientation->OnClick = [this] { rdgPaperSizeAndDirectionClick(); };

    auto *gbMargins = new QGroupBox(QStringLiteral("页面边距(mm)"), this);
    auto *MarginGrid = new QGridLayout(gbMargins);
    // Creates one margin row and stores the two widgets through the reference parameters, which
    // are the form's own fields. The lambda is called just within the constructor, so capturing
    // locals by reference is fine here.
    auto AddMargin = [&](int ARow, const QString &AName, const QString &ACaption, const QString &AUpDownName,
                         TVek4HMILabeledEdit *&AEdit, TVek4HMIUpDown *&AUpDown) {
        AEdit = new TVek4HMILabeledEdit(gbMargins, AName, ACaption);
        AUpDown = new TVek4HMIUpDown(gbMargins, AUpDownName);
        // The click handler outlives this call, so it captures a copy of the pointer and not the
        // reference parameter AEdit.
        TVek4HMILabeledEdit *Edit = AEdit;
        AUpDown->OnClick = [Edit](bool bUp) {
            // Steps by 1 mm from the number in the edit, or from 20 when there is none, so a first
            // click up on an empty edit gives 21. A step down from 0 gives -1 and is put back to
            // 0.
            float V = NumberOr(Edit, 20) + (bUp ? 1 : -1);
            if (V <= 0) V = 0;
            Edit->setText(WholeMm(V));
        };
        HMI_AddEditRow(MarginGrid, ARow, AEdit, AUpDown);
    };
    AddMargin(0, QStringLiteral("ledMarginLeft"), QStringLiteral("左边距："),
              QStringLiteral("UpDownMarginLeft"), ledMarginLeft, UpDownMarginLeft);
    AddMargin(1, QStringLiteral("ledMarginRight"), QStringLiteral("右边距："),
              QStringLiteral("UpDownMarginRight"), ledMarginRight, UpDownMarginRight);
    AddMargin(2, QStringLiteral("ledMarginTop"), QStringLiteral("上边距："), QStringLiteral("UpDownMarginUp"),
              ledMarginTop, UpDownMarginUp);
    AddMargin(3, QStringLiteral("ledMarginBottom"), QStringLiteral("下边距："),
              QStringLiteral("UpDownMarginDown"), ledMarginBottom, UpDownMarginDown);

    gbPaperSize = new QGroupBox(QStringLiteral("纸张大小(mm)"), this);
    gbPaperSize->setObjectName(QStringLiteral("gbPaperSize"));
    auto *SizeGrid = new QGridLayout(gbPaperSize);
    ledPaperWidth =
        new TVek4HMILabeledEdit(gbPaperSize, QStringLiteral("ledPaperWidth"), QStringLiteral("宽度："));
    ledPaperHeight =
        new TVek4HMILabeledEdit(gbPaperSize, QStringLiteral("ledPaperHeight"), QStringLiteral("高度："));
    SizeGrid->addWidget(ledPaperWidth->EditLabel(), 0, 0);
    SizeGrid->addWidget(ledPaperWidth, 0, 1);
    SizeGrid->addWidget(ledPaperHeight->EditLabel(), 1, 0);
    SizeGrid->addWidget(ledPaperHeight, 1, 1);

    // Whole millimetres only.
    for (TVek4HMILabeledEdit *E :
         {ledMarginLeft, ledMarginRight, ledMarginTop, ledMarginBottom, ledPaperWidth, ledPaperHeight}) {
        // The validator is owned by its edit. It restrains typing but still lets an edit stand
        // empty, which is why the readers below need a default for each number.
        E->setValidator(new QIntValidator(0, 9999, E));
        AddNumericEdit(E);
    }

    auto *Defaults = new QPushButton(QStringLiteral("恢复缺省"), this);
    Defaults->setObjectName(QStringLiteral("btnDefault"));
    // Goes through the same path as opening the dialog, so the radio groups, the enabled states
    // and the margins are all reset together. Just the widgets change; the caller's record is not
    // touched here.
    connect(Defaults, &QPushButton::clicked, this, [this] {
        TVek4FormEditOptions_SetupPaper Factory;
        Factory.SetToDefault();
        SetHMIFromInfo(Factory);
    });

    auto *Left = new QVBoxLayout;
    Left->addWidget(rdgPaperType);
    Left->addWidget(rdgOrientation);
    auto *Right = new QVBoxLayout;
    Right->addWidget(gbPaperSize);
    Right->addWidget(gbMargins);
    auto *Row = new QHBoxLayout;
    Row->addLayout(Left);
    Row->addLayout(Right, 1);
    auto *Main = new QVBoxLayout(this);
    Main->addLayout(Row);
    QHBoxLayout *Buttons = CreateButtons(false, false);
    Buttons->insertWidget(0, Defaults);
    Main->addLayout(Buttons);
}

// Chooses the radio items from the size and orientation the paper reports, then fills the edits. A
// paper reported as psA4 and landscape selects item 0 and orientation 1, and the size edits
// receive 297 and 210 from the table.
void TVek4FormSetupPaper::SetHMIFromInfo(const TVek4FormEditOptions_SetupPaper &AInfo) {
    const TrecVek4DocOptionsParam_Paper &P = AInfo.Value;
    TVek4PaperSize Size = psOther;
    bool bLandscape = false;
    P.GetPaperSizeAndOrientation(Size, bLandscape);
    switch (Size) {
    case psA4:
        rdgPaperType->SetItemIndex(0);
        break;
    case psB5:
        rdgPaperType->SetItemIndex(1);
        break;
    case psA3:
        rdgPaperType->SetItemIndex(2);
        break;
    default:
        rdgPaperType->SetItemIndex(CustomItem);
        break;
    }
    // A custom size has no table row, so its numbers come from the record. The orientation group
    // keeps its item, as it is disabled for custom paper.
    if (Size == psOther) {
        ledPaperWidth->setText(WholeMm(P.Width));
        ledPaperHeight->setText(WholeMm(P.Height));
    } else
        rdgOrientation->SetItemIndex(bLandscape ? 1 : 0);
    // Called directly so that the enabled states and the size edits match the items just set. For
    // custom paper it returns before writing a size, so the numbers set above survive.
    rdgPaperSizeAndDirectionClick();
    ledMarginLeft->setText(WholeMm(P.MarginLeft));
    ledMarginRight->setText(WholeMm(P.MarginRight));
    ledMarginTop->setText(WholeMm(P.MarginTop));
    ledMarginBottom->setText(WholeMm(P.MarginBottom));
}

// Reads the edits alone. For A3 landscape they already hold 420 and 297, so neither radio group
// has to be consulted. The arguments go in the order width, height, left, right, top, bottom.
void TVek4FormSetupPaper::GetInfoFromHMI(TVek4FormEditOptions_SetupPaper &AInfo) const {
    AInfo.Value.Initialize(NumberOr(ledPaperWidth, 210), NumberOr(ledPaperHeight, 297),
                           NumberOr(ledMarginLeft, 20), NumberOr(ledMarginRight, 20),
                           NumberOr(ledMarginTop, 20), NumberOr(ledMarginBottom, 20));
}

// Works on a scratch record, so a refused input changes nothing for the caller. An edit without a
// number is tested with its default, for example 20 for a margin.
bool TVek4FormSetupPaper::Check_Main(bool bShowMessage) {
    TVek4FormEditOptions_SetupPaper Scratch;
    GetInfoFromHMI(Scratch);
    const TrecVek4DocOptionsParam_Paper &P = Scratch.Value;
    // Beyond the sizes a document's options accept, the page would be refused when read back.
    if (P.Check() && P.Check_Width(P.Width) && P.Check_Height(P.Height) && P.Check_Margin(P.MarginLeft) &&
        P.Check_Margin(P.MarginRight) && P.Check_Margin(P.MarginTop) && P.Check_Margin(P.MarginBottom))
        return true;
    if (bShowMessage) ShowMessage(QStringLiteral("存在非法数值！"));
    return false;
}

// An index below 0, as with nothing selected, counts as not standard: the size edits are opened
// and their text is left alone.
void TVek4FormSetupPaper::rdgPaperSizeAndDirectionClick() {
    const int32_t Item = rdgPaperType->ItemIndex();
    const bool bStandard = Item >= 0 && Item < CustomItem;
    gbPaperSize->setEnabled(!bStandard);
    rdgOrientation->setEnabled(bStandard);
    if (!bStandard) return;
    // The table holds portrait sizes, so landscape swaps the pair: B5 is 176 by 250 upright and
    // 250 by 176 across.
    const bool bLandscape = rdgOrientation->ItemIndex() == 1;
    const float *S = StandardSizes[Item];
    ledPaperWidth->setText(WholeMm(bLandscape ? S[1] : S[0]));
    ledPaperHeight->setText(WholeMm(bLandscape ? S[0] : S[1]));
}

bool ShowDialog_SetupPaper(TVek4FormEditOptions_SetupPaper &AInfo, QWidget *ACentreOn) {
    return HMI_RunDialog<TVek4FormSetupPaper>(AInfo, ACentreOn);
}

// Wraps the paper in a dialog record and calls the other overload. APaper is written after a
// confirmed run alone; on false it keeps its old value.
bool ShowDialog_SetupPaper(TrecVek4DocOptionsParam_Paper &APaper, QWidget *ACentreOn) {
    TVek4FormEditOptions_SetupPaper Info;
    Info.SetToDefault();
    Info.Value = APaper;
    if (!ShowDialog_SetupPaper(Info, ACentreOn)) return false;
    APaper = Info.Value;
    return true;
}
