/*
 * Puts six numbers on a form, an X offset, a Y offset and a scale for each of two fonts, and shows
 * their effect on a sample line. Each edit is bound to a getter that returns a reference into the
 * record, so one binding serves both filling the form and reading it. The default button fills the
 * edits the same way and then redraws. Reading back sets starting values first and lays the bound
 * edits over them, and the preview draws with whatever CurrentInfo() gives at that moment.
 */
#include "frmVek4EditOptions_DrumPitchChar.h"

#include "Vek4.Basic.CoreFont.h"
#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.OptionValues.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

namespace {
using TInfo = TrecVek4DocOptionsParam_DrumPitchChar;
} // namespace

TVek4FormEditOptions_DrumPitchChar::TVek4FormEditOptions_DrumPitchChar() {
    setObjectName(QStringLiteral("TVek4FormEditOptions_DrumPitchChar"));
    setWindowTitle(QStringLiteral("设置锣鼓经"));
    // Every value steps by 0.05 and is clamped to its range.
    const auto addValue = [this](QGroupBox *AGroup, QGridLayout *AGrid, int ARow, const QString &AName,
                                 const QString &ACaption, std::function<double &(TInfo &)> AField,
                                 double AMin, double AMax) {
        // The base name ties the two widgets of a row together: "OffsetCoefX_CoreFont" yields
        // "lblOffsetCoefX_CoreFont" for the edit and "UpDownOffsetCoefX_CoreFont" for its stepper.
        TVek4HMILabeledEdit *value = HMI_CreateValueLabel(AGroup, QStringLiteral("lbl") + AName, ACaption);
        TVek4HMIUpDown *upDown = HMI_AddValueRow(AGrid, ARow, value, QStringLiteral("UpDown") + AName);
        // AField must return a reference, not a value, since the same getter is used to store the
        // typed number. The offsets fit because rx() and ry() give access to the doubles inside
        // the point.
        Bindings.BindWith<double>(value, AField,
                                  {.Decimals = 2, .UpDown = upDown, .Step = 0.05, .Min = AMin, .Max = AMax});
        return value;
    };
    auto *gbExternal = new QGroupBox(QStringLiteral("外部字体"), this);
    auto *external = new QGridLayout(gbExternal);
    lblOffsetCoefX_ExternalFont = addValue(
        gbExternal, external, 0, QStringLiteral("OffsetCoefX_ExternalFont"), QStringLiteral("偏移系数X:"),
        [](TInfo &I) -> double & { return I.ExternalFont_OffsetCoef.rx(); }, -0.5, 0.5);
    lblOffsetCoefY_ExternalFont = addValue(
        gbExternal, external, 1, QStringLiteral("OffsetCoefY_ExternalFont"), QStringLiteral("偏移系数Y:"),
        [](TInfo &I) -> double & { return I.ExternalFont_OffsetCoef.ry(); }, -0.5, 0.5);
    // The scale can't go through addValue: the field is a float, and a float can't be bound to the
    // double & that the helper's getter returns. The row is therefore built by hand with
    // BindWith<float>.
    lblScaleX_ExternalFont = HMI_CreateValueLabel(gbExternal, QStringLiteral("lblScaleX_ExternalFont"),
                                                  QStringLiteral("横向比例:"));
    TVek4HMIUpDown *upScaleX =
        HMI_AddValueRow(external, 2, lblScaleX_ExternalFont, QStringLiteral("UpDownScaleX_ExternalFont"));
    Bindings.BindWith<float>(lblScaleX_ExternalFont,
                             [](TInfo &I) -> float & { return I.ExternalFont_ScaleX; },
                             {.Decimals = 2, .UpDown = upScaleX, .Step = 0.05, .Min = 0.5, .Max = 1.5});

    auto *gbCore = new QGroupBox(QStringLiteral("内部字体"), this);
    auto *core = new QGridLayout(gbCore);
    lblOffsetCoefX_CoreFont = addValue(
        gbCore, core, 0, QStringLiteral("OffsetCoefX_CoreFont"), QStringLiteral("偏移系数X:"),
        [](TInfo &I) -> double & { return I.CoreFont_OffsetCoef.rx(); }, -0.5, 0.5);
    lblOffsetCoefY_CoreFont = addValue(
        gbCore, core, 1, QStringLiteral("OffsetCoefY_CoreFont"), QStringLiteral("偏移系数Y:"),
        [](TInfo &I) -> double & { return I.CoreFont_OffsetCoef.ry(); }, -0.5, 0.5);
    lblScale_CoreFont =
        HMI_CreateValueLabel(gbCore, QStringLiteral("lblScale_CoreFont"), QStringLiteral("缩放比例："));
    TVek4HMIUpDown *upScale =
        HMI_AddValueRow(core, 2, lblScale_CoreFont, QStringLiteral("UpDownScale_CoreFont"));
    // Bound as a float like the other scale, but with a wider range, 0.2 to 3 instead of 0.5 to
    // 1.5.
    Bindings.BindWith<float>(lblScale_CoreFont, [](TInfo &I) -> float & { return I.CoreFont_Scale; },
                             {.Decimals = 2, .UpDown = upScale, .Step = 0.05, .Min = 0.2, .Max = 3});

    auto *note = HMI_CreateLabel(
        this, QStringLiteral("锣鼓经外部字\n体的设置，位\n于菜单“编辑-->\n设置文本字体”\n当中。"));
    note->setObjectName(QStringLiteral("lblRemark"));
    imgPreview = new TVek4HMIImage(this, QStringLiteral("imgPreview"), QSize(360, 80));
    auto *btnDefault = HMI_CreateButton(this, QStringLiteral("btnDefault"), QStringLiteral("恢复缺省"));
    // Changes only the form; the record of the caller isn't touched here. The redraw comes last so
    // that the sample is drawn from the values just filled in.
    connect(btnDefault, &QPushButton::clicked, this, [this] {
        TInfo Factory;
        Factory.SetToDefault();
        Bindings.SetHMIFromInfo(Factory);
        RedrawPreview();
    });
    auto *groups = new QHBoxLayout;
    groups->addWidget(gbExternal);
    groups->addWidget(gbCore);
    groups->addWidget(note);
    auto *main = new QVBoxLayout(this);
    main->addLayout(groups);
    main->addWidget(imgPreview, 0, Qt::AlignHCenter);
    QHBoxLayout *buttons = CreateButtons(false, false);
    // Index 0 puts the default button ahead of those CreateButtons has already placed in the row.
    buttons->insertWidget(0, btnDefault);
    main->addLayout(buttons);
}

void TVek4FormEditOptions_DrumPitchChar::GetInfoFromHMI(TInfo &AInfo) const {
    // This has to run before the base class reads the edits. The other way round, the starting
    // values would replace what the user typed.
    EditOptions_DrumPitchChar_SetInfoToDefault(AInfo);
    TVek4BoundDialog::GetInfoFromHMI(AInfo);
}

void TVek4FormEditOptions_DrumPitchChar::UpdatePreview() {
    TVek4HMIDocOptionsPreview options;
    // The member pointer selects which part of the document options is replaced for the sample.
    // The holder is a local, so it is still alive while the next statement draws.
    options.Set(&TrecVek4DocOptions::Param_DrumPitchChar, CurrentInfo());
    // The sample mixes syllables written as ordinary text with the character
    // CoreFontText_DrumPreview, so that changes in either group can be seen.
    HMI_DrawOptionSample(imgPreview->Bitmap(), QStringLiteral("3g_x__x__ X台_.X仓__ x") +
                                                   QChar(CoreFontText_DrumPreview) + QStringLiteral("2_5_"));
}

bool ShowDialog_EditOptions_DrumPitchChar(TrecVek4DocOptionsParam_DrumPitchChar &AInfo, QWidget *ACentreOn) {
    return HMI_RunDialog<TVek4FormEditOptions_DrumPitchChar>(AInfo, ACentreOn);
}
