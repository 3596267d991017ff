/*
 * Builds the form that edits the lyric options and shows their effect on a short sung sample. The
 * constructor creates the controls first and then binds them to fields of the info record, so
 * filling the form and reading it back both go through Bindings and no control is copied by hand.
 * UpdatePreview draws the sample from the values now in the controls, not from those the dialog
 * was opened with.
 */
#include "frmVek4EditOptions_Lyric.h"

#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.OptionValues.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

namespace {
using TInfo = TrecVek4FormInfo_EditOptions_Lyric;
} // namespace

TVek4FormEditOptions_Lyric::TVek4FormEditOptions_Lyric() {
    setObjectName(QStringLiteral("TVek4FormEditOptions_Lyric"));
    setWindowTitle(QStringLiteral("设置歌词"));
    auto *values = new QGroupBox(this);
    auto *grid = new QGridLayout(values);
    lblGapBetweenLyrics = HMI_CreateValueLabel(values, QStringLiteral("lblGapBetweenLyrics"),
                                               QStringLiteral("最小间隙-任意歌词之间(mm)："));
    lblGapBetweenEnglishLyrics = HMI_CreateValueLabel(values, QStringLiteral("lblGapBetweenEnglishLyrics"),
                                                      QStringLiteral("最小间隙-英文歌词之间(mm)："));
    UpDownGapBetweenLyrics =
        HMI_AddValueRow(grid, 0, lblGapBetweenLyrics, QStringLiteral("UpDownGapBetweenLyrics"));
    UpDownGapBetweenEnglishLyrics =
        HMI_AddValueRow(grid, 1, lblGapBetweenEnglishLyrics, QStringLiteral("UpDownGapBetweenEnglishLyrics"));
    cbCompressBiaoDian =
        HMI_CreateCheckBox(values, QStringLiteral("cbCompressBiaoDian"), QStringLiteral("压缩标点符号"));
    grid->addWidget(cbCompressBiaoDian, 2, 0, 1, 3);
    grid->addWidget(HMI_CreateLabel(values, QStringLiteral("压缩歌词：")), 3, 0);
    // No table maps the captions to TVek4LyricCompressType, so the order of the items has to
    // follow the order of the enum's values.
    cbbCompressText = HMI_CreateComboBox(
        values, QStringLiteral("cbbCompressText"),
        {QStringLiteral("不压缩"), QStringLiteral("横向压缩"), QStringLiteral("纵向压缩")});
    grid->addWidget(cbbCompressText, 3, 1, 1, 2);

    // The range passed here starts at -1, so a gap may be negative. One decimal is just enough to
    // show a step of 0.1.
    Bindings.BindWith<float>(
        lblGapBetweenLyrics, [](TInfo &I) -> float & { return I.Value.GapBetweenLyrics; },
        {.Decimals = 1, .UpDown = UpDownGapBetweenLyrics, .Step = 0.1, .Min = -1, .Max = 3});
    Bindings.BindWith<float>(
        lblGapBetweenEnglishLyrics, [](TInfo &I) -> float & { return I.Value.GapBetweenEnglishLyrics; },
        {.Decimals = 1, .UpDown = UpDownGapBetweenEnglishLyrics, .Step = 0.1, .Min = -1, .Max = 3});
    Bindings.BindWith<bool>(cbCompressBiaoDian, [](TInfo &I) -> bool & { return I.Value.bCompressBiaoDian; });
    Bindings.BindWith<TVek4LyricCompressType>(
        cbbCompressText, [](TInfo &I) -> TVek4LyricCompressType & { return I.Value.CompressType; });

    imgPreview = new TVek4HMIImage(this, QStringLiteral("imgPreview"), QSize(420, 90));
    auto *btnDefault = HMI_CreateButton(this, QStringLiteral("btnDefault"), QStringLiteral("恢复缺省"));
    // The defaults go into a local record and from there into the controls. The caller's record is
    // not touched by the click.
    connect(btnDefault, &QPushButton::clicked, this, [this] {
        TInfo Factory;
        Factory.Value.SetToDefault();
        Bindings.SetHMIFromInfo(Factory);
        RedrawPreview();
    });
    auto *main = new QVBoxLayout(this);
    main->addWidget(values);
    main->addWidget(imgPreview, 0, Qt::AlignHCenter);
    QHBoxLayout *buttons = CreateButtons(false, false);
    buttons->insertWidget(0, btnDefault);
    main->addLayout(buttons);
}

// The defaults have to be set before the base call: the other way round they would overwrite what
// was just read from the controls.
void TVek4FormEditOptions_Lyric::GetInfoFromHMI(TInfo &AInfo) const {
    AInfo.SetToDefault();
    TVek4BoundDialog::GetInfoFromHMI(AInfo);
}

// The sample text has Chinese syllables, punctuation and a hyphenated English word, so both gaps
// and the punctuation option have something to act on.
void TVek4FormEditOptions_Lyric::UpdatePreview() {
    TVek4HMIDocOptionsPreview options;
    options.Set(&TrecVek4DocOptions::Param_Lyric, CurrentInfo().Value);
    HMI_DrawOptionSample(imgPreview->Bitmap(), QStringLiteral("6_3__5__3__2__3_ | 6_3__5__3__2__3_ |"),
                         QStringLiteral("W1@1,1(true,Lyric,1.00):我们。红太阳的, This is a ap-ple."));
}

bool ShowDialog_EditOptions_Lyric(TrecVek4FormInfo_EditOptions_Lyric &AInfo, QWidget *ACentreOn) {
    return HMI_RunDialog<TVek4FormEditOptions_Lyric>(AInfo, ACentreOn);
}
