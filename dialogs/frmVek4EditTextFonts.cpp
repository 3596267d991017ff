/*
 * Edits the font of each text usage on tabbed pages, one row per usage, with the size shown in
 * millimetres or points. All changes go straight into the working copy FWorking, whose sizes are
 * in millimetres, and RefreshRow then brings the row's labels and sample up to date. The caller's
 * record gets the copy only through GetInfoFromHMI. The display unit is different: it belongs to
 * the program options and is saved at once when it is switched.
 */
#include "frmVek4EditTextFonts.h"

#include "MyUtils.Format.h"
#include "MyUtils.GDIPlus.Font.h"
#include "MyUtils.VCL.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.FileNames.h"
#include "Vek4.Basic.MusicFont.h"
#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.Controls.h"

#include <QBoxLayout>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

constexpr int RowPitch = 35;
// The size used when the typed text is not a number, by the unit on display. The two are not the
// same size: 11 points are about 3.88 mm.
constexpr float DefaultSizeMm = 3.0f;
constexpr float DefaultSizePoint = 11.0f;
constexpr float MmPerPoint = 25.4f / 72.0f;
const QString SampleText = QStringLiteral("ABC123我们abc");

// Turns a stored font into one for the font dialog, converting millimetres to points. A size of
// zero or less is not passed on, because Qt requires a point size above zero; the font then keeps
// its default size.
QFont ToQFont(const TrecVek4FontInfo &AInfo) {
    QFont font(AInfo.FamilyName);
    if (AInfo.Size > 0) font.setPointSizeF(double(AInfo.Size / MmPerPoint));
    font.setBold(AInfo.Style & FontInfoStyle_Bold);
    font.setItalic(AInfo.Style & FontInfoStyle_Italic);
    font.setUnderline(AInfo.Style & FontInfoStyle_Underline);
    font.setStrikeOut(AInfo.Style & FontInfoStyle_Strikeout);
    return font;
}

// The way back for the style flags, joined as bits so that several can be set together.
int32_t StyleOf(const QFont &AFont) {
    return (AFont.bold() ? FontInfoStyle_Bold : 0) | (AFont.italic() ? FontInfoStyle_Italic : 0) |
           (AFont.underline() ? FontInfoStyle_Underline : 0) |
           (AFont.strikeOut() ? FontInfoStyle_Strikeout : 0);
}

} // namespace

// The position of a tab is the page number that InitPageIndex refers to. A usage may stand in one
// tab only, since FRows has a single row for each; one that is not listed gets no row and is
// passed over by RefreshAll.
const std::array<TrecVek4TextFontsTab, 6> &TextFonts_Tabs() {
    static const std::array<TrecVek4TextFontsTab, 6> tabs = {{
        {QStringLiteral("标题类"),
         {fuIntro, fuTitle, fuSubTitle, fuSubTitle2, fuWordsByAndMusicBy, fuKeyAndMeters, fuExpression}},
        {QStringLiteral("歌词类"), {fuLyric, fuLyricPrefix, fuLyricVerseIndex, fuLyricExtra1, fuLyricExtra2}},
        {QStringLiteral("标准文字类"), {fuText}},
        {QStringLiteral("特殊文字类"), {fuAttachText1, fuAttachText2, fuAttachText3, fuAttachText4}},
        {QStringLiteral("文本框类"), {fuMemo1, fuMemo2, fuMemo3, fuMemo4}},
        {QStringLiteral("其他类"),
         {fuDefault, fuDrumPitch, fuAuxInfo, fuFangZiText, fuPartName, fuWaterMark}},
    }};
    return tabs;
}

TVek4FormEditTextFonts::TVek4FormEditTextFonts() {
    setObjectName(QStringLiteral("TVek4FormEditTextFonts"));
    setWindowTitle(QStringLiteral("设置文本字体"));
    // The chooser is kept in a replaceable function that takes the current font and changes it
    // only on OK. On cancel it returns false and leaves AFont alone.
    ChooseFont = [this](QFont &AFont) {
        bool bOK = false;
        // Only fonts that scale to any size: sizes are free numbers here.
        const QFont chosen =
            QFontDialog::getFont(&bOK, AFont, this, QStringLiteral("字体"), QFontDialog::ScalableFonts);
        if (bOK) AFont = chosen;
        return bOK;
    };

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    for (const TrecVek4TextFontsTab &tab : TextFonts_Tabs()) {
        auto *page = new QWidget(PageControl);
        auto *group = new QGroupBox(page);
        (new QVBoxLayout(page))->addWidget(group);
        auto *grid = new QGridLayout(group);
        grid->setVerticalSpacing(0);
        const char16_t *const headers[] = {u"用途", u"字体信息", u"大小", u"", u"字体", u"预览"};
        for (int c = 0; c < 6; ++c)
            grid->addWidget(HMI_CreateLabel(group, QString::fromUtf16(headers[c])), 0, c);
        int gridRow = 1;
        for (TVek4FontUsage u : tab.Usages) {
            // The row is kept by usage, not by its place in the grid, so the handlers below need
            // only a copy of u to find it again.
            TRow &row = FRows[u];
            const QString suffix = QString::number(int(u));
            row.Caption = HMI_CreateLabel(group, FontUsage_GetDisplayName(u) + QStringLiteral("："));
            row.Caption->setObjectName(QStringLiteral("lblCaption_") + suffix);
            QFont bold = row.Caption->font();
            bold.setBold(true);
            row.Caption->setFont(bold);
            row.Caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            row.Info = HMI_CreateLabel(group, QString());
            row.Info->setObjectName(QStringLiteral("lblInfo_") + suffix);
            row.Info->setMinimumWidth(200);
            row.Size = new QLineEdit(group);
            row.Size->setObjectName(QStringLiteral("edSize_") + suffix);
            row.Size->setAlignment(Qt::AlignRight);
            row.Size->setFixedWidth(56);
            connect(row.Size, &QLineEdit::textChanged, this, [this, u] { SizeEdited(u); });
            row.UpDown = new TVek4HMIUpDown(group, QStringLiteral("UpDownSize_") + suffix);
            row.UpDown->OnClick = [this, u](bool bUp) { SizeStep(u, bUp); };
            row.Choose = new QToolButton(group);
            row.Choose->setObjectName(QStringLiteral("sbtnFont_") + suffix);
            row.Choose->setText(QStringLiteral("…"));
            // The font of fuDefault cannot be chosen here, but its size can still be edited and
            // stepped.
            row.Choose->setEnabled(u != fuDefault);
            connect(row.Choose, &QToolButton::clicked, this, [this, u] { ChooseClicked(u); });
            row.Sample = new TVek4HMIImage(group, QStringLiteral("imgSample_") + suffix, QSize(180, 32));
            grid->setRowMinimumHeight(gridRow, RowPitch);
            grid->addWidget(row.Caption, gridRow, 0);
            grid->addWidget(row.Info, gridRow, 1);
            grid->addWidget(row.Size, gridRow, 2);
            grid->addWidget(row.UpDown, gridRow, 3);
            grid->addWidget(row.Choose, gridRow, 4);
            grid->addWidget(row.Sample, gridRow, 5);
            ++gridRow;
        }
        grid->setRowStretch(gridRow, 1);
        PageControl->addTab(page, tab.Caption);
    }

    // The order of the items counts: IsPoint takes index 1 as points.
    rdgFontSizeUnit =
        new TVek4HMIRadioGroup(this, QStringLiteral("rdgFontSizeUnit"), QStringLiteral("字体大小单位"),
                               {QStringLiteral("毫米 (mm)"), QStringLiteral("点 (point)")}, 2);
    rdgFontSizeUnit->OnClick = [this] { UnitClicked(); };
    btnSetToDefault = HMI_CreateButton(this, QStringLiteral("btnSetToDefault"), QStringLiteral("恢复缺省"));
    connect(btnSetToDefault, &QPushButton::clicked, this, [this] {
        // Resets the fonts on all pages, not just the visible one, but only in the working copy.
        FWorking.SetToDefault_Init(BaseFolder());
        RefreshAll();
    });

    auto *main = new QVBoxLayout(this);
    main->addWidget(PageControl);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(rdgFontSizeUnit);
    bottom->addWidget(btnSetToDefault);
    QHBoxLayout *buttons = CreateButtons(false, false);
    bottom->addLayout(buttons, 1);
    main->addLayout(bottom);
}

// Compares the family in use with the one first asked for, ignoring case. With no music font, no
// entry for the usage or an entry not yet assigned, the answer is false.
bool TVek4FormEditTextFonts::IsFamilyReplaced(TVek4FontUsage AUsage) {
    const TrecVek4CachedFontInfoItem *item = MusicFont() ? MusicFont()->GetFontInfoPtr(AUsage) : nullptr;
    return item && item->bAssigned &&
           item->FamilyName.compare(item->FamilyName_Init, Qt::CaseInsensitive) != 0;
}

bool TVek4FormEditTextFonts::IsPoint() const {
    return rdgFontSizeUnit->ItemIndex() == 1;
}

void TVek4FormEditTextFonts::SetHMIFromInfo(const TrecVek4FormInfo_EditTextFonts &AInfo) {
    // The fonts and the unit must both be in place before RefreshAll, since the rows show sizes in
    // the chosen unit.
    FWorking = AInfo.Value;
    rdgFontSizeUnit->SetItemIndex(ApplicationOptions().General.bFontSizeUnitIsPoint_WhenDisplay ? 1 : 0);
    RefreshAll();
    // A page number outside the tabs leaves the current page open.
    if (AInfo.InitPageIndex >= 0 && AInfo.InitPageIndex < PageControl->count())
        TKtMyUtilsVCL::PageControl_SetActiveIndex(PageControl, AInfo.InitPageIndex);
}

void TVek4FormEditTextFonts::GetInfoFromHMI(TrecVek4FormInfo_EditTextFonts &AInfo) const {
    // No control has to be read here, because each edit has already been written into FWorking.
    AInfo.Value = FWorking;
}

void TVek4FormEditTextFonts::RefreshAll() {
    for (int u = 0; u < FontUsage_Count; ++u)
        if (FRows[u].Caption) RefreshRow(TVek4FontUsage(u), true);
}

// bWithSizeText is false while the user types: writing the size back would turn a "3" into "3.00"
// under the cursor.
void TVek4FormEditTextFonts::RefreshRow(TVek4FontUsage AUsage, bool bWithSizeText) {
    const TRow &row = FRows[AUsage];
    const TrecVek4FontInfo &font = FWorking[AUsage];
    if (bWithSizeText)
        TKtMyUtilsVCL::LabeledEdit_SetText(row.Size,
                                           FloatToFixedText(double(font.GetSizeForDisplay(IsPoint())), 2));
    row.Info->setText(font.ToABCText(IsPoint()));
    // A family this system lacks is shown in red: the document will be drawn with a stand-in.
    row.Caption->setStyleSheet(IsFamilyReplaced(AUsage) ? QStringLiteral("color: red;") : QString());
    DrawSample(AUsage);
}

void TVek4FormEditTextFonts::DrawSample(TVek4FontUsage AUsage) {
    QImage &bitmap = FRows[AUsage].Sample->Bitmap();
    bitmap.fill(Qt::white);
    {
        // The inner block ends this painter before the text is drawn into the same image. The
        // frame is one pixel smaller each way because drawRect would otherwise put its right and
        // bottom lines outside.
        QPainter painter(&bitmap);
        painter.setPen(QPen(QColor(128, 128, 128), 1, Qt::DashLine));
        painter.drawRect(bitmap.rect().adjusted(0, 0, -1, -1));
    }
    const TrecVek4FontInfo &info = FWorking[AUsage];
    const TKtFont font = TKtGDIPlusFont::CreateFont(info.FamilyName, info.Size, info.Style, UnitMillimeter);
    // The first call only measures, at the origin. The box may not begin at 0, so its left and top
    // are taken off again: on a width of 180, a box starting at 4 and 100 wide is drawn at 36, and
    // its ink begins at 40.
    const QRect box = HMI_DrawFontSampleText(bitmap, font, SampleText, QPoint(0, 0), 0xFF000000u, true);
    const QPoint at((bitmap.width() - box.width()) / 2 - box.left(),
                    (bitmap.height() - box.height()) / 2 - box.top());
    HMI_DrawFontSampleText(bitmap, font, SampleText, at, 0xFF000000u, false);
    FRows[AUsage].Sample->update();
}

// Runs on each change of the text, so half-typed input is normal. An empty edit falls back to 3 mm
// or 11 points, and a size of zero or less to 3 mm, which keeps the stored size above zero.
void TVek4FormEditTextFonts::SizeEdited(TVek4FontUsage AUsage) {
    float value = 0;
    if (!TextToFloat(FRows[AUsage].Size->text(), value)) value = IsPoint() ? DefaultSizePoint : DefaultSizeMm;
    TrecVek4FontInfo &font = FWorking[AUsage];
    font.SetSize(value, IsPoint());
    if (font.Size <= 0) font.Size = DefaultSizeMm;
    // The edit keeps what was typed.
    RefreshRow(AUsage, false);
}

// The step is added to the stored millimetres in either unit. A step down that reaches zero or
// less starts again at 3 mm instead of stopping: in millimetres, 0.05 goes to 3.
void TVek4FormEditTextFonts::SizeStep(TVek4FontUsage AUsage, bool bUp) {
    TrecVek4FontInfo &font = FWorking[AUsage];
    const float step = IsPoint() ? TextFonts_HalfPointMm : 0.05f;
    font.Size += bUp ? step : -step;
    if (font.Size <= 0) font.Size = DefaultSizeMm;
    RefreshRow(AUsage, true);
}

void TVek4FormEditTextFonts::ChooseClicked(TVek4FontUsage AUsage) {
    QFont chosen = ToQFont(FWorking[AUsage]);
    // Without a chooser, or when it is cancelled, the font stays unchanged.
    if (!ChooseFont || !ChooseFont(chosen)) return;
    // The toolkit's dialog has no colour, so only family, style and size are taken.
    const float sizeMm =
        chosen.pointSizeF() > 0 ? float(chosen.pointSizeF()) * MmPerPoint : FWorking[AUsage].Size;
    FWorking[AUsage].Initialize(chosen.family(), sizeMm, StyleOf(chosen));
    RefreshRow(AUsage, true);
}

void TVek4FormEditTextFonts::UnitClicked() {
    // The option is set first and the rows are refreshed last, so a failed save only brings a
    // message and the new unit is still shown.
    ApplicationOptions().General.bFontSizeUnitIsPoint_WhenDisplay = IsPoint();
    // The unit is a program setting, kept even when the dialog is cancelled.
    if (!ApplicationOptions().SaveToFile())
        ShowMessage(QStringLiteral("无法写入选项文件：\r\n") + ApplicationOptions_GetFileName());
    RefreshAll();
}

bool ShowDialog_EditOptions_TextFonts(TrecVek4FormInfo_EditTextFonts &AInfo, QWidget *ACentreOn) {
    return HMI_RunDialog<TVek4FormEditTextFonts>(AInfo, ACentreOn);
}
