/*
 * Builds the form that edits the vertical gaps of the score, with each value standing beside its
 * gap on a sample page made of plain labels. The constructor lays out the sample, wires the arrows
 * and then binds the value labels to the info record, and the two preset buttons refill the labels
 * through the same bindings. One gap, lyric to score, appears in two places on the sample, so its
 * two labels share one field and one step handler. That handler uses
 * VertSpacing_StepLyricScoreGap, which jumps over the values around zero, while the other arrows
 * step evenly.
 */
#include "frmVek4EditOptions_VertSpacing.h"

#include "Vek4.HMI.OptionValues.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

using TInfo = TrecVek4FormInfo_EditOptions_VertSpacing;

// The lyric-to-score arrows work from the text of the label, so the decimals must be able to hold
// the step: with one decimal a step of 0.05 would be lost or doubled by rounding.
constexpr double GapStep = 0.05;
constexpr int32_t GapDecimals = 2;

// A line of the sample score: a text in the sample's own look.
QLabel *SampleLine(QWidget *AParent, const QString &AText, int APixelSize, bool bBold, Qt::Alignment AAlign) {
    auto *line = new QLabel(AText, AParent);
    QFont font = line->font();
    font.setPixelSize(APixelSize);
    font.setBold(bBold);
    line->setFont(font);
    line->setAlignment(AAlign | Qt::AlignVCenter);
    // The colours are fixed so that the line looks like paper whatever palette the desktop uses.
    line->setStyleSheet(QStringLiteral("background: white; color: black; padding: 0 8px;"));
    return line;
}

// The mark of a gap on the sample: a white strip with a grey arrow.
QLabel *GapMark(QWidget *AParent) {
    auto *mark = new QLabel(QStringLiteral("↕"), AParent);
    mark->setAlignment(Qt::AlignCenter);
    mark->setStyleSheet(QStringLiteral("background: white; color: gray;"));
    return mark;
}

} // namespace

// Stepping down from 0.10 gives 0.05, then -0.05, then -0.10, and stepping up runs back through
// the same values. The stop at 0.05 works because the 32-bit 0.05 is slightly larger than the
// double GapStep: coming from 0.10 it fails the "<= GapStep" test and is returned as it is. The
// next step down gives almost 0, which is inside the range and becomes -0.05. A value off the grid
// jumps too: 0.07 down gives 0.02 and so -0.05.
float VertSpacing_StepLyricScoreGap(float AValue, bool bUp) {
    const float result = float(double(AValue) + (bUp ? GapStep : -GapStep));
    if (bUp && double(result) >= -GapStep && double(result) < GapStep) return float(GapStep);
    if (!bUp && double(result) > -GapStep && double(result) <= GapStep) return float(-GapStep);
    return result;
}

TVek4FormEditOptions_VertSpacing::TVek4FormEditOptions_VertSpacing() {
    setObjectName(QStringLiteral("TVek4FormEditOptions_VertSpacing"));
    setWindowTitle(QStringLiteral("设置垂直定位(全局行距)"));

    auto *sample = new QFrame(this);
    sample->setObjectName(QStringLiteral("pnlSample"));
    sample->setFrameShape(QFrame::Box);
    sample->setStyleSheet(QStringLiteral("QFrame#pnlSample { background: white; }"));
    auto *grid = new QGridLayout(sample);
    grid->setVerticalSpacing(0);
    grid->setHorizontalSpacing(4);
    const QString score = QStringLiteral("1  2  3  5  |  6  5  3  2  |  1  2  3  2  |  1  -  -  -  ||");
    const QString lyric1 = QStringLiteral("春  风  吹  来  花  儿  开  放  一  片  新  绿");
    const QString lyric2 = QStringLiteral("秋  雨  落  下  叶  儿  飘  零  满  山  金  黄");

    // Makes one odd row of the sample: the arrow mark, the value and its up-down, placed between
    // the two text lines whose distance it sets. The caption part of the value is hidden because
    // the position already tells which gap is meant. It captures by reference and may only be
    // called inside the constructor.
    const auto gapRow = [&](int ARow, const QString &AName) {
        TVek4HMILabeledEdit *value = HMI_CreateValueLabel(sample, QStringLiteral("lbl") + AName, QString());
        auto *upDown = new TVek4HMIUpDown(sample, QStringLiteral("UpDown") + AName);
        grid->addWidget(GapMark(sample), ARow, 0);
        grid->addWidget(value, ARow, 1);
        grid->addWidget(upDown, ARow, 2);
        value->EditLabel()->hide();
        return std::pair{value, upDown};
    };
    grid->addWidget(SampleLine(sample, QStringLiteral("歌  名"), 18, true, Qt::AlignHCenter), 0, 0);
    auto [titleScore, upTitleScore] = gapRow(1, QStringLiteral("GapCoef_TitleBlock_Score"));
    grid->addWidget(SampleLine(sample, score, 14, false, Qt::AlignLeft), 2, 0);
    auto [lyricScore2, upLyricScore2] = gapRow(3, QStringLiteral("GapCoef_Lyric_Score_2"));
    grid->addWidget(SampleLine(sample, score, 14, false, Qt::AlignLeft), 4, 0);
    auto [scoreLyric, upScoreLyric] = gapRow(5, QStringLiteral("GapCoef_Score_Lyric"));
    grid->addWidget(SampleLine(sample, lyric1, 12, false, Qt::AlignLeft), 6, 0);
    auto [lyricLyric, upLyricLyric] = gapRow(7, QStringLiteral("GapCoef_Lyric_Lyric"));
    grid->addWidget(SampleLine(sample, lyric2, 12, false, Qt::AlignLeft), 8, 0);
    auto [lyricScore, upLyricScore] = gapRow(9, QStringLiteral("GapCoef_Lyric_Score"));
    grid->addWidget(SampleLine(sample, score, 14, false, Qt::AlignLeft), 10, 0);
    // These members must be set before the code below: plainStep copies the pointer it is given,
    // and the bindings take the members as they are at that moment.
    lblGapCoef_TitleBlock_Score = titleScore;
    lblGapCoef_Score_Lyric = scoreLyric;
    lblGapCoef_Lyric_Lyric = lyricLyric;
    lblGapCoef_Lyric_Score = lyricScore;
    lblGapCoef_Lyric_Score_2 = lyricScore2;

    // Returns a handler that keeps its own copy of the label pointer, since the handler runs long
    // after the constructor has ended. The limits are the whole float range, so in practice these
    // gaps have no bounds; the lower one is written as minus max because min() of a float is the
    // smallest positive number.
    const auto plainStep = [](TVek4HMILabeledEdit *AValue) {
        return [AValue](bool bUp) {
            HMI_UpDown_Adjust(AValue, GapDecimals, GapStep, bUp, -double(std::numeric_limits<float>::max()),
                              double(std::numeric_limits<float>::max()));
        };
    };
    upTitleScore->OnClick = plainStep(lblGapCoef_TitleBlock_Score);
    upScoreLyric->OnClick = plainStep(lblGapCoef_Score_Lyric);
    upLyricLyric->OnClick = plainStep(lblGapCoef_Lyric_Lyric);
    // The two labels of the lyric-to-score gap step together.
    const auto lyricScoreStep = [this](bool bUp) {
        float value = 0;
        // Text that is not a number leaves both labels as they are.
        if (!TextToFloat(lblGapCoef_Lyric_Score->text(), value)) return;
        const QString text = FloatToFixedText(double(VertSpacing_StepLyricScoreGap(value, bUp)), GapDecimals);
        TKtMyUtilsVCL::LabeledEdit_SetText(lblGapCoef_Lyric_Score, text);
        TKtMyUtilsVCL::LabeledEdit_SetText(lblGapCoef_Lyric_Score_2, text);
    };
    upLyricScore->OnClick = lyricScoreStep;
    upLyricScore2->OnClick = lyricScoreStep;

    // The sample consists of fixed labels that do not move with the values, so a change has
    // nothing to redraw.
    const TVek4HMIBindOptions O{.Decimals = GapDecimals, .bRedraw = false};
    Bindings.BindWith<float>(
        lblGapCoef_TitleBlock_Score,
        [](TInfo &I) -> float & { return I.Value.VertSpacingParam.GapCoef_TitleBlock_Score; }, O);
    Bindings.BindWith<float>(
        lblGapCoef_Score_Lyric,
        [](TInfo &I) -> float & { return I.Value.VertSpacingParam.GapCoef_Score_Lyric; }, O);
    Bindings.BindWith<float>(
        lblGapCoef_Lyric_Lyric,
        [](TInfo &I) -> float & { return I.Value.VertSpacingParam.GapCoef_Lyric_Lyric; }, O);
    // This label and the next are bound to the same field. Filling the form gives both the same
    // value, and the arrows must keep them equal, or the value read back would depend on which
    // binding writes last.
    Bindings.BindWith<float>(
        lblGapCoef_Lyric_Score_2,
        [](TInfo &I) -> float & { return I.Value.VertSpacingParam.GapCoef_Lyric_Score; }, O);
    Bindings.BindWith<float>(
        lblGapCoef_Lyric_Score,
        [](TInfo &I) -> float & { return I.Value.VertSpacingParam.GapCoef_Lyric_Score; }, O);

    auto *gbRemark = new QGroupBox(QStringLiteral("说明"), this);
    (new QVBoxLayout(gbRemark))
        ->addWidget(
            HMI_CreateLabel(gbRemark, QStringLiteral("调整“歌词行-乐谱行”\n参数的快捷键是：\nAlt+Shift+[ / "
                                                     "]\n\n如果没有歌词，那么\n相邻乐谱行的间距受\n控于“歌词"
                                                     "行-乐谱行”")));

    auto *btnDefault = HMI_CreateButton(this, QStringLiteral("btnDefault"), QStringLiteral("恢复缺省"));
    // A preset fills a local record and replaces the values of all five labels at once. It reaches
    // the caller's record only when GetInfoFromHMI reads the labels.
    connect(btnDefault, &QPushButton::clicked, this, [this] {
        TInfo I;
        I.Value.SetToDefault_Init();
        Bindings.SetHMIFromInfo(I);
    });
    btnSetToNarrowStyle =
        HMI_CreateButton(this, QStringLiteral("btnSetToNarrowStyle"), QStringLiteral("紧凑风格"));
    connect(btnSetToNarrowStyle, &QPushButton::clicked, this, [this] {
        TInfo I;
        I.Value.SetToCompact_Init();
        Bindings.SetHMIFromInfo(I);
    });

    auto *side = new QVBoxLayout;
    side->addWidget(gbRemark);
    side->addStretch(1);
    side->addWidget(btnDefault);
    side->addWidget(btnSetToNarrowStyle);
    auto *row = new QHBoxLayout;
    row->addWidget(sample, 1);
    row->addLayout(side);
    auto *main = new QVBoxLayout(this);
    main->addLayout(row);
    main->addLayout(CreateButtons(false, false));
}

// The defaults come first and the bound values are laid over them, so a reversed order would lose
// what was entered.
void TVek4FormEditOptions_VertSpacing::GetInfoFromHMI(TInfo &AInfo) const {
    AInfo.SetToDefault();
    TVek4BoundDialog::GetInfoFromHMI(AInfo);
}

bool ShowDialog_EditOptions_VertSpacing(TrecVek4FormInfo_EditOptions_VertSpacing &AInfo, QWidget *ACentreOn) {
    return HMI_RunDialog<TVek4FormEditOptions_VertSpacing>(AInfo, ACentreOn);
}
