/*
 * Lets the user edit the face, height and width-to-height ratio of a digit and draws two samples
 * from the values being edited. The constructor creates the controls and then binds them to fields
 * of one record, so the checks and the preview work on the record from CurrentInfo(). The same
 * unusable value is treated in two ways: Check_Main refuses it, while UpdatePreview puts a default
 * in its place and goes on drawing.
 */
#include "frmVek4EditNoteFonts.h"

#include "Vek4.HMI.Common.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

namespace {

// Both defaults serve twice, as the Fallback of a binding and as the substitute in UpdatePreview.
// They should stay inside the arrow ranges given to the bindings, 2 to 6 for the size and 0.5 to
// 1.5 for the ratio.
constexpr float DefaultSize = 3.0f;
constexpr float DefaultWHRatio = 0.8f;

} // namespace

TVek4FormEditNoteFonts::TVek4FormEditNoteFonts() {
    setObjectName(QStringLiteral("TVek4FormEditNoteFonts"));
    setWindowTitle(QStringLiteral("设置音符字体"));

    auto *gbFace = new QGroupBox(QStringLiteral("字型"), this);
    cbbDigitFace = HMI_CreateComboBox(
        gbFace, QStringLiteral("cbbDigitFace"),
        {QStringLiteral("标准"), QStringLiteral("典雅"), QStringLiteral("端庄"), QStringLiteral("手写")});
    (new QVBoxLayout(gbFace))->addWidget(cbbDigitFace);

    auto *gbParams = new QGroupBox(QStringLiteral("参数"), this);
    auto *grid = new QGridLayout(gbParams);
    ledDigitSize =
        new TVek4HMILabeledEdit(gbParams, QStringLiteral("ledDigitSize"), QStringLiteral("大小："));
    ledDigitWHRatio =
        new TVek4HMILabeledEdit(gbParams, QStringLiteral("ledDigitWHRatio"), QStringLiteral("宽高比："));
    UpDownDigitSize = new TVek4HMIUpDown(gbParams, QStringLiteral("UpDownDigitSize"));
    UpDownDigitWHRatio = new TVek4HMIUpDown(gbParams, QStringLiteral("UpDownDigitWHRatio"));
    HMI_AddEditRow(grid, 0, ledDigitSize, UpDownDigitSize);
    HMI_AddEditRow(grid, 1, ledDigitWHRatio, UpDownDigitWHRatio);

    auto *gbPreview = new QGroupBox(QStringLiteral("预览"), this);
    imgPreview1 = new TVek4HMIImage(gbPreview, QStringLiteral("imgPreview1"), QSize(300, 70));
    imgPreview2 = new TVek4HMIImage(gbPreview, QStringLiteral("imgPreview2"), QSize(70, 70));
    auto *previews = new QHBoxLayout(gbPreview);
    previews->addWidget(imgPreview1);
    previews->addWidget(imgPreview2);

    using I = TrecVek4FormInfo_EditNoteFonts;
    // The bindings take the control pointers as they are now, so the controls must exist before
    // this point. No table of values is passed for the face: check any reordering of the four
    // items against TVek4DigitFace.
    Bindings.BindWith<TVek4DigitFace>(cbbDigitFace, [](I &R) -> TVek4DigitFace & { return R.Value.Face; });
    // Typed values are taken as they are; the arrows keep within the sizes a digit is made in.
    Bindings.BindWith<float>(ledDigitSize, [](I &R) -> float & { return R.Value.Height; },
                             {.Decimals = 2,
                              .Fallback = DefaultSize,
                              .UpDown = UpDownDigitSize,
                              .Step = 0.05,
                              .Min = 2,
                              .Max = 6});
    // Two decimals are needed because the step is 0.05; with one decimal a step could be lost in
    // rounding. From 0.8 one click up gives 0.85, and 14 clicks reach the limit of 1.5.
    Bindings.BindWith<float>(ledDigitWHRatio, [](I &R) -> float & { return R.Value.WHRatio; },
                             {.Decimals = 2,
                              .Fallback = DefaultWHRatio,
                              .UpDown = UpDownDigitWHRatio,
                              .Step = 0.05,
                              .Min = 0.5,
                              .Max = 1.5});

    auto *btnDefault = HMI_CreateButton(this, QStringLiteral("btnDefault"), QStringLiteral("恢复缺省"));
    // Factory is a local record, so the button changes what the controls show and not the record
    // the caller passed in.
    connect(btnDefault, &QPushButton::clicked, this, [this] {
        I Factory;
        Factory.Value.SetToDefault();
        Bindings.SetHMIFromInfo(Factory);
        RedrawPreview();
    });

    auto *top = new QHBoxLayout;
    top->addWidget(gbFace);
    top->addWidget(gbParams, 1);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(gbPreview);
    QHBoxLayout *buttons = CreateButtons(false, false);
    buttons->insertWidget(0, btnDefault);
    main->addLayout(buttons);
}

bool TVek4FormEditNoteFonts::Check_Main(bool bShowMessage) {
    // A height or ratio of 0 or less would make every note of the document unmeasurable.
    const TrecVek4DocOptionsParam_Digit D = CurrentInfo().Value;
    // These two only receive the parsed numbers and are not used further; the range checks look at
    // D.
    float size = 0, ratio = 0;
    // Both kinds of test are needed. A text that is no number can reach D as the binding's
    // fallback, 3.0 or 0.8, and would then pass the range checks; a text such as "0" parses well
    // and is stopped by the range checks alone.
    if (TextToFloat(ledDigitSize->text(), size) && TextToFloat(ledDigitWHRatio->text(), ratio) &&
        TrecVek4DocOptionsParam_Digit::Check_Height(D.Height) &&
        TrecVek4DocOptionsParam_Digit::Check_WHRatio(D.WHRatio))
        return true;
    if (bShowMessage) ShowMessage(QStringLiteral("存在非法数值！"));
    return false;
}

void TVek4FormEditNoteFonts::UpdatePreview() {
    TrecVek4DocOptionsParam_Digit D = CurrentInfo().Value;
    // While a value is being typed it may be one no digit can be drawn with: the preview keeps to the
    // defaults for it.
    if (!TrecVek4DocOptionsParam_Digit::Check_Height(D.Height)) D.Height = DefaultSize;
    if (!TrecVek4DocOptionsParam_Digit::Check_WHRatio(D.WHRatio)) D.WHRatio = DefaultWHRatio;
    // The drawing calls get no options argument, so the edited digit reaches them through this
    // object. It has to be set before the first call and stay alive until the second is done.
    TVek4HMIDocOptionsPreview options;
    options.Set(&TrecVek4DocOptions::Param_MainDigit, D);
    HMI_DrawBranchToImage_Scaled(imgPreview1->Bitmap(), QStringLiteral("1dd._2d__ 3__4g__5gg__6gg__ 7-"),
                                 QString());
    HMI_DrawBranchToImage_Scaled(imgPreview2->Bitmap(), QStringLiteral("3"), QString());
}

bool ShowDialog_EditOptions_NoteFonts(TrecVek4FormInfo_EditNoteFonts &AInfo, QWidget *ACentreOn) {
    return HMI_RunDialog<TVek4FormEditNoteFonts>(AInfo, ACentreOn);
}
