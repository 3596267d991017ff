/*
 * Edits the horizontal spacing of the whole document: note widths, taken from parameters or from a
 * table of eight durations, and minimum gaps between symbols. The form's widgets are the working
 * state. Presets, the scaling buttons, the table button and the default button each prepare a
 * record and hand it to FillForm, which sets the widgets and ends in a redraw. ReadForm goes the
 * other way and feeds the preview, the check and the final result. The detailed groups can be
 * folded away, which hides them but leaves their values in force.
 */
#include "frmVek4EditOptions_HorzSpacing.h"

#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.OptionValues.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

using TInfo = TrecVek4FormInfo_EditOptions_HorzSpacing;

// Items of cbbRefDuration.
constexpr TVek4Duration RefDurations[3] = {sd4th, sd8th, sd16th};
constexpr float ScaleStep = 1.05f;

} // namespace

// The order of building matters. The bindings find the steppers by object name, so they come after
// all rows have been made, and SetExpanded comes last because it touches the lower groups, both
// spacing buttons and the folding button.
TVek4FormEditOptions_HorzSpacing::TVek4FormEditOptions_HorzSpacing() {
    setObjectName(QStringLiteral("TVek4FormEditOptions_HorzSpacing"));
    setWindowTitle(QStringLiteral("设置水平定位(全局间距)"));

    rdgFavorites = new TVek4HMIRadioGroup(
        this, QStringLiteral("rdgFavorites"), QStringLiteral("快捷设定"),
        {QStringLiteral("很紧"), QStringLiteral("稍紧"), QStringLiteral("标准"), QStringLiteral("稍松"),
         QStringLiteral("很松"), QStringLiteral("线性"), QStringLiteral("等距")},
        7);
    // The item index is passed on as the preset number, so the order of the captions can't be
    // changed alone. The record starts from defaults, not from the form, so choosing a preset
    // discards earlier edits.
    rdgFavorites->OnClick = [this] {
        TInfo I;
        I.SetToDefault();
        I.Value.SetHorzSpacingFavoriteIndex(rdgFavorites->ItemIndex());
        FillForm(I);
    };

    auto *gbPreview = new QGroupBox(QStringLiteral("预览"), this);
    imgPreview1 = new TVek4HMIImage(gbPreview, QStringLiteral("imgPreview1"), QSize(560, 60));
    imgPreview2 = new TVek4HMIImage(gbPreview, QStringLiteral("imgPreview2"), QSize(560, 60));
    auto *previewColumn = new QVBoxLayout(gbPreview);
    previewColumn->addWidget(imgPreview1);
    previewColumn->addWidget(imgPreview2);

    gbRemark = new QGroupBox(QStringLiteral("说明"), this);
    gbRemark->setObjectName(QStringLiteral("gbRemark"));
    auto *remark = HMI_CreateLabel(
        gbRemark,
        QStringLiteral("(1) 此操作将会影响整个整个文档。对已有的音符和即将输入的音符都会起作用。\n\n"
                       "(2) 如果音符已被锁定，那么需要解锁(恢复成自动排版)之后才能起作用。"));
    remark->setWordWrap(true);
    (new QVBoxLayout(gbRemark))->addWidget(remark);

    btnEnlargeOrNarrow =
        HMI_CreateButton(this, QStringLiteral("btnEnlargeOrNarrow"), QStringLiteral("展开>>"));
    connect(btnEnlargeOrNarrow, &QPushButton::clicked, this, [this] { SetExpanded(!FbExpanded); });

    // ---- Advance widths
    gbAW = new QGroupBox(QStringLiteral("音符占用宽度"), this);
    gbAW->setObjectName(QStringLiteral("gbAW"));
    gbParams = new QGroupBox(QStringLiteral("参数"), gbAW);
    gbParams->setObjectName(QStringLiteral("gbParams"));
    auto *paramsGrid = new QGridLayout(gbParams);
    paramsGrid->addWidget(HMI_CreateLabel(gbParams, QStringLiteral("参考时值：")), 0, 0);
    cbbRefDuration = HMI_CreateComboBox(
        gbParams, QStringLiteral("cbbRefDuration"),
        {QStringLiteral("4分音符"), QStringLiteral("8分音符"), QStringLiteral("16分音符")});
    paramsGrid->addWidget(cbbRefDuration, 0, 1, 1, 2);
    // The combo box has no binding, so it must ask for its own redraw. FillForm and ReadForm
    // likewise handle it separately.
    connect(cbbRefDuration, &QComboBox::currentIndexChanged, this, [this] { RedrawPreview(); });
    lblRefAWCoef =
        HMI_CreateValueLabel(gbParams, QStringLiteral("lblRefAWCoef"), QStringLiteral("参考宽度："));
    lblPowerFactor =
        HMI_CreateValueLabel(gbParams, QStringLiteral("lblPowerFactor"), QStringLiteral("线性因子："));
    HMI_AddValueRow(paramsGrid, 1, lblRefAWCoef, QStringLiteral("UpDownRefAWCoef"));
    HMI_AddValueRow(paramsGrid, 2, lblPowerFactor, QStringLiteral("UpDownPowerFactor"));

    gbAWCoefTable = new QGroupBox(QStringLiteral("表格"), gbAW);
    gbAWCoefTable->setObjectName(QStringLiteral("gbAWCoefTable"));
    auto *tableGrid = new QGridLayout(gbAWCoefTable);
    // The order is that of AWCoefTable: entry i here is later bound to element i there. It runs
    // from the shortest to the longest duration, which the check for rising values relies on.
    static const char16_t *const TableNames[8] = {u"16th",   u"8th", u"8thDot", u"4th",
                                                  u"4thDot", u"2th", u"2thDot", u"1th"};
    static const char16_t *const TableCaptions[8] = {u"16分音符", u"8分音符", u"8分附点", u"4分音符",
                                                     u"4分附点",  u"2分音符", u"2分附点", u"全音符"};
    std::array<TVek4HMIUpDown *, 8> upTable{};
    for (int32_t i = 0; i < 8; ++i) {
        const QString name = QString::fromUtf16(TableNames[i]);
        lblAWCoefTable[i] = HMI_CreateValueLabel(gbAWCoefTable, QStringLiteral("lblAWCoefTable_") + name,
                                                 QString::fromUtf16(TableCaptions[i]));
        upTable[i] = new TVek4HMIUpDown(gbAWCoefTable, QStringLiteral("UpDownAWCoefTable_") + name);
        // Two columns of four.
        const int row = i % 4, column = i / 4 * 3;
        // Each entry takes three grid columns: caption, edit, stepper. Entry 5 ("2th") has row 5 %
        // 4 = 1 and column 5 / 4 * 3 = 3, so it fills columns 3, 4 and 5 of the second row.
        tableGrid->addWidget(lblAWCoefTable[i]->EditLabel(), row, column);
        tableGrid->addWidget(lblAWCoefTable[i], row, column + 1);
        tableGrid->addWidget(upTable[i], row, column + 2);
    }
    cbUseAWCoefTable =
        HMI_CreateCheckBox(gbAW, QStringLiteral("cbUseAWCoefTable"), QStringLiteral("使用表格(高级用户)"));
    // clicked is emitted for the user's clicks but not when code sets the box, so filling the form
    // doesn't come through here; FillForm calls ApplyTableMode itself.
    connect(cbUseAWCoefTable, &QCheckBox::clicked, this, [this] { ApplyTableMode(); });
    btnUpdateAWCoefTableFromParams = HMI_CreateButton(gbAW, QStringLiteral("btnUpdateAWCoefTableFromParams"),
                                                      QStringLiteral("根据参数设定表格"));
    // Starts from the form's present values, so that the gaps and other settings being edited
    // survive when the whole form is filled again.
    connect(btnUpdateAWCoefTableFromParams, &QPushButton::clicked, this, [this] {
        TInfo I = ReadForm();
        I.Value.AW.AutoUpdateAWCoefTable();
        FillForm(I);
    });
    auto *awRow = new QHBoxLayout;
    awRow->addWidget(gbParams);
    awRow->addWidget(gbAWCoefTable);
    auto *awBottom = new QHBoxLayout;
    awBottom->addWidget(cbUseAWCoefTable);
    awBottom->addStretch(1);
    awBottom->addWidget(btnUpdateAWCoefTableFromParams);
    auto *awColumn = new QVBoxLayout(gbAW);
    awColumn->addLayout(awRow);
    awColumn->addLayout(awBottom);

    // ---- Minimum gaps
    gbMinGap = new QGroupBox(QStringLiteral("最小间隔"), this);
    gbMinGap->setObjectName(QStringLiteral("gbMinGap"));
    auto *gapGrid = new QGridLayout(gbMinGap);
    // Edit and stepper must get the same base name, because bindValue later derives the one name
    // from the other.
    const auto makeGap = [&](int ARow, const QString &AName, const QString &ACaption) {
        TVek4HMILabeledEdit *value = HMI_CreateValueLabel(gbMinGap, QStringLiteral("lbl") + AName, ACaption);
        HMI_AddValueRow(gapGrid, ARow, value, QStringLiteral("UpDown") + AName);
        return value;
    };
    lblGap_Note_Note = makeGap(0, QStringLiteral("Gap_Note_Note"), QStringLiteral("任意两个音符之间："));
    lblGap_Note_Note_FullBeat =
        makeGap(1, QStringLiteral("Gap_Note_Note_FullBeat"), QStringLiteral("整拍音符与后续音符之间："));
    lblGap_Note_Note_NonFullBeat_To4th = makeGap(2, QStringLiteral("Gap_Note_Note_NonFullBeat_To4th"),
                                                 QStringLiteral("非整拍音符与4分音符之间："));
    lblGap_Note_Barline =
        makeGap(3, QStringLiteral("Gap_Note_Barline"), QStringLiteral("音符与小节线之间："));
    lblGap_Note_Other = makeGap(4, QStringLiteral("Gap_Note_Other"), QStringLiteral("其他："));
    cbNoteBarlineGapIsFixed = HMI_CreateCheckBox(gbMinGap, QStringLiteral("cbNoteBarlineGapIsFixed"),
                                                 QStringLiteral("音符与其右侧的小节线间距固定"));
    cbCompactGraceAndAccidentalGapX =
        HMI_CreateCheckBox(gbMinGap, QStringLiteral("cbCompactGraceAndAccidentalGapX"),
                           QStringLiteral("压缩倚音和变音记号与主音的间隔"));
    cbCompactAccompMarkerGapX = HMI_CreateCheckBox(gbMinGap, QStringLiteral("cbCompactAccompMarkerGapX"),
                                                   QStringLiteral("压缩圆括号与音符的间隔"));
    gapGrid->addWidget(cbNoteBarlineGapIsFixed, 0, 3);
    gapGrid->addWidget(cbCompactGraceAndAccidentalGapX, 1, 3);
    gapGrid->addWidget(cbCompactAccompMarkerGapX, 2, 3);
    gapGrid->setColumnMinimumWidth(3, 200);

    btnIncAW = HMI_CreateButton(this, QStringLiteral("btnIncAW"), QStringLiteral("增大间距"));
    btnDecAW = HMI_CreateButton(this, QStringLiteral("btnDecAW"), QStringLiteral("减小间距"));
    // One handler serves both buttons. b is captured by copy, since the loop variable is gone by
    // the time of a click, and the flag given to Scale is true for the narrowing button. Presses
    // add up, as each starts from the numbers the last one left on the form.
    for (QPushButton *b : {btnIncAW, btnDecAW})
        connect(b, &QPushButton::clicked, this, [this, b] {
            TInfo I = ReadForm();
            I.Value.Scale(b == btnDecAW, ScaleStep);
            FillForm(I);
        });

    // ---- Bindings: every number is stepped by 0.05 and clamped to its range.
    const auto bindValue = [this](TVek4HMILabeledEdit *AValue, std::function<float &(TInfo &)> AField,
                                  double AMin, double AMax) {
        // mid(3) cuts off "lbl": "lblGap_Note_Other" becomes "Gap_Note_Other" and then
        // "UpDownGap_Note_Other". The search covers nested children, so the group a stepper sits
        // in doesn't matter. A name that doesn't match gives a null pointer here, not a compile
        // error.
        auto *upDown = dynamic_cast<TVek4HMIUpDown *>(
            findChild<QWidget *>(QStringLiteral("UpDown") + AValue->objectName().mid(3)));
        Bindings.BindWith<float>(AValue, AField,
                                 {.Decimals = 3, .UpDown = upDown, .Step = 0.05, .Min = AMin, .Max = AMax});
    };
    bindValue(
        lblRefAWCoef, [](TInfo &I) -> float & { return I.Value.AW.RefAWCoef; }, 1, 3);
    bindValue(
        lblPowerFactor, [](TInfo &I) -> float & { return I.Value.AW.PowerFactor; }, 0, 1);
    // i is captured by copy because the getters outlive the loop. The lower limit of 1 keeps
    // single entries within the table's rule, but no range can ensure that they rise from one
    // entry to the next; Check_Main looks after that.
    for (int32_t i = 0; i < 8; ++i)
        bindValue(
            lblAWCoefTable[i], [i](TInfo &I) -> float & { return I.Value.AW.AWCoefTable[size_t(i)]; }, 1,
            100);
    bindValue(
        lblGap_Note_Note, [](TInfo &I) -> float & { return I.Value.Gap.Note_Note; }, 0, 3);
    bindValue(
        lblGap_Note_Note_FullBeat, [](TInfo &I) -> float & { return I.Value.Gap.Note_Note_FullBeat; }, 0, 3);
    bindValue(
        lblGap_Note_Note_NonFullBeat_To4th,
        [](TInfo &I) -> float & { return I.Value.Gap.Note_Note_NonFullBeat_To4th; }, 0, 3);
    bindValue(
        lblGap_Note_Barline, [](TInfo &I) -> float & { return I.Value.Gap.Note_Barline; }, 0, 3);
    bindValue(
        lblGap_Note_Other, [](TInfo &I) -> float & { return I.Value.Gap.Note_Other; }, 0, 3);
    Bindings.BindWith<bool>(cbUseAWCoefTable, [](TInfo &I) -> bool & { return I.Value.AW.bUseAWCoefTable; });
    Bindings.BindWith<bool>(cbNoteBarlineGapIsFixed,
                            [](TInfo &I) -> bool & { return I.Value.Gap.bNoteBarlineGapIsFixed; });
    Bindings.BindWith<bool>(cbCompactGraceAndAccidentalGapX,
                            [](TInfo &I) -> bool & { return I.Value.Gap.bCompactGraceAndAccidentalGapX; });
    Bindings.BindWith<bool>(cbCompactAccompMarkerGapX,
                            [](TInfo &I) -> bool & { return I.Value.Gap.bCompactAccompMarkerGapX; });

    auto *btnDefault = HMI_CreateButton(this, QStringLiteral("btnDefault"), QStringLiteral("恢复缺省"));
    connect(btnDefault, &QPushButton::clicked, this, [this] {
        TInfo I;
        // Uses SetToDefault_Init on the value, whereas the presets and ReadForm start from
        // SetToDefault on the whole record.
        I.Value.SetToDefault_Init();
        FillForm(I);
    });

    // ---- Layout: the lower groups with their buttons beside them are hidden while collapsed.
    auto *upper = new QHBoxLayout;
    auto *upperLeft = new QVBoxLayout;
    upperLeft->addWidget(rdgFavorites);
    upperLeft->addWidget(gbPreview);
    upperLeft->addWidget(gbRemark);
    upper->addLayout(upperLeft, 1);
    auto *side = new QVBoxLayout;
    // The buttons stand in a column here and are made without CreateButtons, so OK and Cancel have
    // to be connected by hand below.
    side->addWidget(btnOK = HMI_CreateButton(this, QStringLiteral("btnOK"), QStringLiteral("确定")));
    side->addWidget(btnCancel = HMI_CreateButton(this, QStringLiteral("btnCancel"), QStringLiteral("取消")));
    connect(btnOK, &QPushButton::clicked, this, [this] { OK(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { Cancel(); });
    side->addWidget(btnDefault);
    side->addStretch(1);
    side->addWidget(btnEnlargeOrNarrow);
    upper->addLayout(side);
    auto *lower = new QHBoxLayout;
    auto *lowerLeft = new QVBoxLayout;
    lowerLeft->addWidget(gbAW);
    lowerLeft->addWidget(gbMinGap);
    lower->addLayout(lowerLeft, 1);
    auto *lowerSide = new QVBoxLayout;
    lowerSide->addWidget(btnIncAW);
    lowerSide->addWidget(btnDecAW);
    lowerSide->addStretch(1);
    lower->addLayout(lowerSide);
    auto *main = new QVBoxLayout(this);
    // With a fixed size constraint the window follows the layout's size hint. It shrinks and grows
    // as the lower groups are hidden and shown, and the user can't resize it.
    main->setSizeConstraint(QLayout::SetFixedSize);
    main->addLayout(upper);
    main->addLayout(lower);
    SetExpanded(false);
}

void TVek4FormEditOptions_HorzSpacing::SetExpanded(bool bValue) {
    FbExpanded = bValue;
    // Hiding affects only the display. ReadForm still reads the hidden edits, so folding the form
    // loses no settings.
    for (QWidget *w : {static_cast<QWidget *>(gbAW), static_cast<QWidget *>(gbMinGap),
                       static_cast<QWidget *>(btnIncAW), static_cast<QWidget *>(btnDecAW)})
        w->setVisible(bValue);
    btnEnlargeOrNarrow->setText(bValue ? QStringLiteral("折叠<<") : QStringLiteral("展开>>"));
    adjustSize();
}

void TVek4FormEditOptions_HorzSpacing::FillForm(const TInfo &AInfo) {
    {
        // Without the blocker, setting the index would start a redraw while the other widgets
        // still hold the old values. The inner block ends the blocking before the bindings are
        // filled.
        QSignalBlocker blocker(cbbRefDuration);
        const TVek4Duration ref = AInfo.Value.AW.RefDuration;
        // A duration other than sd4th or sd8th shows as the third item, and ReadForm then returns
        // sd16th for it.
        cbbRefDuration->setCurrentIndex(ref == sd4th ? 0 : ref == sd8th ? 1 : 2);
    }
    Bindings.SetHMIFromInfo(AInfo);
    // Must follow the bindings, because it reads the table check box they have just set. It also
    // does the one redraw that the combo box was kept from starting.
    ApplyTableMode();
}

void TVek4FormEditOptions_HorzSpacing::SetHMIFromInfo(const TInfo &AInfo) {
    // Only this method stores the record in FInfo. Presets and the other buttons call FillForm
    // directly, so FInfo keeps what was passed in here while the user tries out values.
    FInfo = AInfo;
    FillForm(AInfo);
}

TInfo TVek4FormEditOptions_HorzSpacing::ReadForm() const {
    TInfo I;
    // Fields without a widget keep their default values in the result.
    I.SetToDefault();
    Bindings.GetInfoFromHMI(I);
    const int index = cbbRefDuration->currentIndex();
    // The index is -1 when nothing is selected; the default duration then stays. Otherwise it
    // picks from RefDurations, so index 1 gives sd8th, in step with the choice made in FillForm.
    if (index >= 0 && index < 3) I.Value.AW.RefDuration = RefDurations[index];
    return I;
}

void TVek4FormEditOptions_HorzSpacing::GetInfoFromHMI(TInfo &AInfo) const {
    // Replaces the whole record, so what AInfo held before has no influence.
    AInfo = ReadForm();
}

bool TVek4FormEditOptions_HorzSpacing::Check_Main(bool bShowMessage) {
    // The table is checked even when the parameters are in use and its group is disabled. By the
    // rule in the message, 1.5 for an eighth followed by 1.4 for a dotted eighth is refused,
    // though both are at least 1. With bShowMessage false the refusal is silent.
    if (ReadForm().Value.AW.CheckAWCoefTable()) return true;
    if (bShowMessage)
        ShowMessage(QStringLiteral("前进宽度表格的数值设定不合理！要求每项数值>=1.0, 并且逐步递增."));
    return false;
}

void TVek4FormEditOptions_HorzSpacing::ApplyTableMode() {
    const bool bTable = cbUseAWCoefTable->isChecked();
    // Exactly one of the two groups can be edited at a time. Disabled edits keep their numbers and
    // are still read, so switching back and forth loses nothing.
    gbAWCoefTable->setEnabled(bTable);
    gbParams->setEnabled(!bTable);
    RedrawPreview();
}

void TVek4FormEditOptions_HorzSpacing::UpdatePreview() {
    const TInfo I = ReadForm();
    TVek4HMIDocOptionsPreview options;
    // Widths and gaps are separate parts of the document options, so both must be set before
    // either sample is drawn. The holder stays in scope for both drawings.
    options.Set(&TrecVek4DocOptions::Param_HorzSpacing_AW, I.Value.AW);
    options.Set(&TrecVek4DocOptions::Param_HorzSpacing_Gap, I.Value.Gap);
    // This line is dense with short notes and has accidentals, where widths and the compacting of
    // accidentals show most.
    HMI_DrawBranchToImage(
        imgPreview1->Bitmap(),
        QStringLiteral("2__3__4__5__ 5__6_4__ 1_.2__ 2__1_. | 2_3__4__ #4__b3__2_ 2_36__5__ | "
                       "2 3 4_3_ 4_5_ |"),
        QString(), 1, false, nssNormal);
    // Parentheses, long notes and changes of metre appear here, which bring out the gap settings
    // for brackets and barlines.
    HMI_DrawBranchToImage(imgPreview2->Bitmap(),
                          QStringLiteral("| {2}3.2_ ( 2_3. | 2- ) 3 5 | 3/4 3- ( 5._6__ ) | 4/4 3--- |"),
                          QString(), 1, false, nssNormal);
}

bool ShowDialog_EditOptions_HorzSpacing(TrecVek4FormInfo_EditOptions_HorzSpacing &AInfo, QWidget *ACentreOn) {
    return HMI_RunDialog<TVek4FormEditOptions_HorzSpacing>(AInfo, ACentreOn);
}
