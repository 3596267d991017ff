/*
 * Edits the layout options of a paragraph mark through bindings that tie a control to a field of
 * the record's private options. The constructor creates the controls, binds them and then connects
 * the signals; after that, filling and reading go through the bindings. Code that fills the
 * controls must call UpdateEnabling afterwards, because the check boxes report user clicks and not
 * changes made by the program.
 */
#include "frmEditReturn.h"

#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.Controls.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <limits>

namespace {
// Turns a member pointer into an accessor that reaches the field inside I.Value.PrivateOptions. It
// returns a reference, so one accessor serves for reading the field and for writing it; the record
// must outlive the use of that reference.
template <class T>
std::function<T &(TrecVek4FormInfo_EditReturn &)> Option(T TrecVek4SymbolReturnPrivateOptions::*AField) {
    return [AField](TrecVek4FormInfo_EditReturn &I) -> T & { return I.Value.PrivateOptions.*AField; };
}
} // namespace

TVek4FormEditReturn::TVek4FormEditReturn() {
    setObjectName(QStringLiteral("TVek4FormEditReturn"));
    SetEditCaptions(QStringLiteral("插入段落标记"), QStringLiteral("修改段落属性"),
                    QStringLiteral("删除段落标记"));
    setWindowTitle(QStringLiteral("编辑段落属性"));
    cbJustifyHorz =
        HMI_CreateCheckBox(this, QStringLiteral("cbJustifyHorz"), QStringLiteral("水平方向两端对齐(撑满)"));
    ledIndent = new TVek4HMILabeledEdit(this, QStringLiteral("ledIndent"), QStringLiteral("缩进(mm)："));
    UpDownParagraphIndent = new TVek4HMIUpDown(this, QStringLiteral("UpDownParagraphIndent"));
    ledParagraphGapCoef = new TVek4HMILabeledEdit(this, QStringLiteral("ledParagraphGapCoef"),
                                                  QStringLiteral("段后间距(倍数)："));
    UpDownParagraphGapCoef = new TVek4HMIUpDown(this, QStringLiteral("UpDownParagraphGapCoef"));
    cbNewPage = HMI_CreateCheckBox(this, QStringLiteral("cbNewPage"), QStringLiteral("分页"));
    cbJustifyVert = HMI_CreateCheckBox(this, QStringLiteral("cbJustifyVert"),
                                       QStringLiteral("本页垂直方向两端对齐(撑满)"));
    cbNewSection = HMI_CreateCheckBox(this, QStringLiteral("cbNewSection"), QStringLiteral("分节"));
    btnRestoreToDefault =
        HMI_CreateButton(this, QStringLiteral("btnRestoreToDefault"), QStringLiteral("恢复缺省"));
    auto *gbTips = new QGroupBox(QStringLiteral("说明"), this);
    memTips = HMI_CreateMemo(gbTips, QStringLiteral("memTips"));
    memTips->setReadOnly(true);
    memTips->setPlainText(
        QStringLiteral("段落标记就是俗称的“回车”，用于强\n制换行。甚至还可以换页和分节。\n\n"
                       "简单的敲回车键即可插入普通的回车\n。\n\n"
                       "注意：段后间距仅对相邻的两个非空\n段落起作用！"));
    memTips->setMinimumSize(250, 150);

    Bindings.BindWith<bool>(cbJustifyHorz, Option(&TrecVek4SymbolReturnPrivateOptions::bJustifyHorz));
    // The decimals agree with the step buttons below: the indent has one decimal and steps by 1.0,
    // the gap has two and steps by 0.1. Change a binding and its Step call together.
    Bindings.BindWith<float>(ledIndent, Option(&TrecVek4SymbolReturnPrivateOptions::IndentValue),
                             {.Decimals = 1});
    Bindings.BindWith<float>(ledParagraphGapCoef,
                             Option(&TrecVek4SymbolReturnPrivateOptions::ParagraphGapCoef), {.Decimals = 2});
    Bindings.BindWith<bool>(cbNewPage, Option(&TrecVek4SymbolReturnPrivateOptions::bPageBreak));
    Bindings.BindWith<bool>(cbJustifyVert, Option(&TrecVek4SymbolReturnPrivateOptions::bJustifyVert));
    Bindings.BindWith<bool>(cbNewSection, Option(&TrecVek4SymbolReturnPrivateOptions::bNewSection));

    UpDownParagraphIndent->OnClick = [this](bool bUp) { Step(ledIndent, 1, 1.0, bUp); };
    UpDownParagraphGapCoef->OnClick = [this](bool bUp) { Step(ledParagraphGapCoef, 2, 0.1, bUp); };
    connect(cbNewPage, &QCheckBox::clicked, this, [this] { UpdateEnabling(); });
    connect(cbNewSection, &QCheckBox::clicked, this, [this] { UpdateEnabling(); });
    // The defaults go into the controls and not into the caller's record. EditType is copied from
    // the form first, so the temporary record describes the same kind of edit as the one in
    // progress.
    connect(btnRestoreToDefault, &QPushButton::clicked, this, [this] {
        TrecVek4FormInfo_EditReturn Defaults;
        Defaults.Value.SetToDefault();
        Defaults.EditType = GetEditType();
        Fill([&] { Bindings.SetHMIFromInfo(Defaults); });
        UpdateEnabling();
    });

    auto *Grid = new QGridLayout;
    Grid->addWidget(cbJustifyHorz, 0, 0, 1, 3);
    HMI_AddEditRow(Grid, 1, ledIndent, UpDownParagraphIndent);
    HMI_AddEditRow(Grid, 2, ledParagraphGapCoef, UpDownParagraphGapCoef);
    Grid->addWidget(cbNewPage, 3, 0, 1, 3);
    Grid->addWidget(cbJustifyVert, 4, 0, 1, 3);
    Grid->addWidget(cbNewSection, 5, 0, 1, 3);
    Grid->addWidget(btnRestoreToDefault, 6, 0);
    auto *TipsLayout = new QVBoxLayout(gbTips);
    TipsLayout->addWidget(memTips);
    auto *Top = new QHBoxLayout;
    Top->addLayout(Grid);
    Top->addWidget(gbTips);
    auto *Main = new QVBoxLayout(this);
    Main->addLayout(Top);
    Main->addLayout(CreateButtons(false, false));
}

// After the bindings have set the check marks, the enabling is worked out again;
// QCheckBox::clicked is not emitted by setChecked, so the connections made in the constructor
// would not do it.
void TVek4FormEditReturn::SetHMIFromInfo(const TrecVek4FormInfo_EditReturn &AInfo) {
    TVek4BoundDialog::SetHMIFromInfo(AInfo);
    UpdateEnabling();
}

void TVek4FormEditReturn::UpdateEnabling() {
    cbJustifyVert->setEnabled(cbNewPage->isChecked());
}

void TVek4FormEditReturn::Step(QLineEdit *AEdit, int32_t ADecimals, double AStep, bool bUp) {
    if (!Check(true)) return;
    // No bound either way.
    constexpr double Unbounded = std::numeric_limits<float>::max();
    HMI_UpDown_Adjust(AEdit, ADecimals, AStep, bUp, -Unbounded, Unbounded);
}
