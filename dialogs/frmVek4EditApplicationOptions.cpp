/*
 * Edits the program options on a tabbed form that works on a private copy, tmpApplicationOptions.
 * SetHMIFromInfo stores the copy and FillPages shows it; GetInfoFromHMI starts from the copy and
 * lays the controls' values over it, so settings without a readable control pass through
 * unchanged. Some buttons and keys change the copy at once and then refill the pages concerned.
 * ShowDialog_EditApplicationOptions runs the form and, on confirmation alone, replaces the global
 * options, saves them and calls the caller's hook.
 */
#include "frmVek4EditApplicationOptions.h"

#include "MyUtils.CodePage936.h"
#include "MyUtils.GDIPlus.Common.h"
#include "Vek4.Basic.FileNames.h"
#include "Vek4.Basic.OperationHint.h"
#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.Controls.h"
#include "Vek4.Symbol.AttachBrace.h"
#include "frmVek5SetColorForHilighlightedMode.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

#include <cmath>

namespace {

// The item index is stored as ViewScaleLevelWhenStartup, so an entry put in the middle would
// change the meaning of values already saved.
const QStringList ViewScaleItems = {QStringLiteral("25%"),  QStringLiteral("50%"),  QStringLiteral("75%"),
                                    QStringLiteral("100%"), QStringLiteral("150%"), QStringLiteral("200%"),
                                    QStringLiteral("500%")};
const QStringList ImeModeItems = {
    QStringLiteral("Ignore"),  QStringLiteral("DontCare"), QStringLiteral("Close"), QStringLiteral("Alpha"),
    QStringLiteral("Disable"), QStringLiteral("Open"),     QStringLiteral("SAlpha")};
// These are actions, not a stored setting; their order must match the case numbers in
// GetInfoFromHMI.
const QStringList OperationHintItems = {QStringLiteral("保持现状"), QStringLiteral("全是缺省值"),
                                        QStringLiteral("全是\"始终显示\""), QStringLiteral("全是“只有一次”"),
                                        QStringLiteral("全是\"不再显示\"")};
// The index is cast to TPageSignMarkerDrawPos, so the order here is the order of that enumeration.
const QStringList SignMarkerPosItems = {
    QStringLiteral("末页剩余空间 - 右上"), QStringLiteral("末页剩余空间 - 右中"),
    QStringLiteral("末页剩余空间 - 右下"), QStringLiteral("末页剩余空间 - 中上"),
    QStringLiteral("末页剩余空间 - 中心"), QStringLiteral("末页剩余空间 - 中下"),
    QStringLiteral("末页剩余空间 - 左上"), QStringLiteral("末页剩余空间 - 左中"),
    QStringLiteral("末页剩余空间 - 左下")};
// The index is cast to TPageBkGndBmpDrawPosType. The last item, the free position, is the one that
// the X and Y fields of the background page belong to.
const QStringList BkImagePosItems = {QStringLiteral("左上"), QStringLiteral("左下"), QStringLiteral("右上"),
                                     QStringLiteral("右下"), QStringLiteral("左中"), QStringLiteral("右中"),
                                     QStringLiteral("中上"), QStringLiteral("中下"), QStringLiteral("中心"),
                                     QStringLiteral("拉伸"), QStringLiteral("平铺"), QStringLiteral("任意")};
const QStringList ColorGroupItems = {QStringLiteral("碧海蓝天"), QStringLiteral("绿水青山"),
                                     QStringLiteral("粉色佳人"), QStringLiteral("浓妆艳抹")};
// FillPages reduces the stored style modulo 4, which relies on this list having four items; a
// fifth style needs both places changed.
const QStringList BraceStyleItems = {QStringLiteral("直括号"), QStringLiteral("花括号"),
                                     QStringLiteral("花括号2"), QStringLiteral("花括号3")};

// Both values are in millimetres, as the row's caption says: twenty clicks lead from 0 to the
// maximum.
constexpr float TitleBlockGapStep = 0.5f;
constexpr float TitleBlockGapMax = 10.0f;

// QString::number writes a decimal point whatever the locale, and toFloat expects one, so the gap
// label can be read back.
QString Fixed(double AValue, int ADecimals) {
    return QString::number(AValue, 'f', ADecimals);
}

// Many scales, such as 0.55, have no exact float, so the product is rounded rather than cut off;
// 0.55 gives 55.
int32_t Percent(float AScale) {
    return int32_t(std::lround(AScale * 100.0f));
}

// Ticks of the background picture's transparency: 0..1 as 0..255, anything else as fully opaque.
int32_t TransparencyTicks(float AValue) {
    // NaN fails both comparisons and so becomes 255 as well. Halves round up: 0.5 gives 127.5 and
    // then 128.
    return AValue >= 0.0f && AValue <= 1.0f ? int32_t(std::lround(AValue * 255.0f)) : 255;
}

QToolButton *DotsButton(QWidget *AParent, const QString &AName) {
    auto *b = new QToolButton(AParent);
    b->setObjectName(AName);
    b->setText(QStringLiteral("…"));
    return b;
}

// Callers read currentIndex as the value, so the box must not accept free text that matches no
// item.
QComboBox *ListBox(QWidget *AParent, const QString &AName, const QStringList &AItems) {
    QComboBox *c = HMI_CreateComboBox(AParent, AName, AItems);
    c->setEditable(false);
    return c;
}

// A caption in column 0 and a control in column 1 of a grid row.
void AddRow(QGridLayout *AGrid, int ARow, const QString &ACaption, QWidget *AControl,
            QWidget *AExtra = nullptr) {
    // The label takes the control's own parent, so it lands in the same page or group box without
    // the caller passing it.
    AGrid->addWidget(HMI_CreateLabel(AControl->parentWidget(), ACaption), ARow, 0);
    AGrid->addWidget(AControl, ARow, 1);
    if (AExtra) AGrid->addWidget(AExtra, ARow, 2);
}

// An index outside the list selects the first item. For the boxes that GetInfoFromHMI reads,
// confirming then stores 0: a view scale level of 9 with seven items shows "25%" and is saved as
// 0.
void SetIndex(QComboBox *ABox, int32_t AIndex) {
    ABox->setCurrentIndex(AIndex >= 0 && AIndex < ABox->count() ? AIndex : 0);
}

// Drops the automatic flag and forces full opacity: 0x80FF0000 comes back as 0xFFFF0000. A caller
// that needs an alpha value must put it in itself, as the watermark does.
TGPColor BoxColor(const TVek4HMIColorBox *ABox) {
    TGPColor c = 0;
    bool bAuto = false;
    ABox->GetColor(c, bAuto);
    return c | 0xFF000000u;
}

} // namespace

// APath is the starting folder and, on success, the result; on cancel it stays untouched and the
// function returns false.
bool SelectFolder_Execute(QString &APath) {
    const QString folder = QFileDialog::getExistingDirectory(nullptr, QStringLiteral("选择文件夹"), APath);
    if (folder.isEmpty()) return false;
    // The stored form ends with a slash. The test avoids a second one for a root folder: "/" stays
    // "/", while "/home/a" becomes "/home/a/".
    APath = folder.endsWith(u'/') ? folder : folder + u'/';
    return true;
}

// Brings the memo text into the stored form: blank lines dropped, each remaining name closed by
// "\r\n", the whole cut to CharArray2_MaxLength. For example "A\n\nB" becomes "A\r\nB\r\n", and
// empty text stays empty.
QString ApplicationOptions_CleanPartNameList(const QString &AText) {
    // "\r\n" stands first among the alternatives so that the pair counts as one break and does not
    // yield an extra empty line.
    QStringList lines = AText.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // A memo's text ends with its last line's break; that is no line of its own.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    QString result;
    for (const QString &line : lines) {
        // A line is blank when it has no character above U+0020, which includes the empty line. An
        // ideographic space, U+3000, counts as content, and kept lines are not trimmed.
        bool bBlank = true;
        for (QChar c : line)
            if (c.unicode() > 0x20) bBlank = false;
        if (!bBlank) result += line + QStringLiteral("\r\n");
    }
    // The limit counts UTF-16 units of the joined text, line breaks included, so a list that is
    // too long loses its end and the last name may be cut.
    return result.left(CharArray2_MaxLength);
}

// The limit is in encoded bytes, not characters: a Chinese character takes two bytes in code page
// 936, so ten of them and a slash need 21. A path for which the encoding call reports failure does
// not fit either.
bool ApplicationOptions_PathFitsFile(const QString &APath) {
    QByteArray bytes;
    return CodePage936_Encode(APath, bytes) && bytes.size() <= FileLocationPath_MaxBytes;
}

// ---------------------------------------------------------------------------------------------------
// Pages

TVek4FormEditApplicationOptions::TVek4FormEditApplicationOptions() {
    setObjectName(QStringLiteral("TVek4FormEditApplicationOptions"));
    setWindowTitle(QStringLiteral("程序选项"));
    // The chooser is held in a member and ChoosePictureFor calls whatever function is set there,
    // so it can be exchanged from outside. It receives the current file and changes it only when
    // it returns true.
    ChoosePicture = [this](QString &AFile) {
        const QFileInfo current(AFile);
        // Opens in the folder of the current picture if that file exists, else in the "image"
        // folder below BaseFolder().
        const QString start =
            current.isFile() ? current.absolutePath() : BaseFolder() + QStringLiteral("image");
        QFileDialog dialog(this, QStringLiteral("打开图片文件"), start,
                           QStringLiteral("图片文件 (*.jpg *.gif *.tif *.png *.bmp)"));
        dialog.setObjectName(QStringLiteral("OpenFileDialog"));
        dialog.setDefaultSuffix(QStringLiteral("jpg"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setOption(QFileDialog::ReadOnly);
        // The list is tested before first() is used, because first() on an empty list is
        // undefined.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
        AFile = dialog.selectedFiles().first();
        return true;
    };

    // The tab widget must exist before the Build methods run, since MakePage creates each page
    // inside it. The order of those calls is the tab order and so the meaning of AInitTabIndex: 0
    // is the general page, 4 the parts page, 7 the last one.
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    BuildGeneralPage();
    BuildColorPage();
    BuildDecorationPage();
    BuildBackgroundPage();
    BuildPartsPage();
    BuildFileLocationPage();
    BuildPlayExportPage();
    BuildOtherPage();

    auto *main = new QVBoxLayout(this);
    main->addWidget(PageControl);
    QHBoxLayout *buttons = CreateButtons(false, false);
    btnRestoreDefault =
        HMI_CreateButton(this, QStringLiteral("btnRestoreDefault"), QStringLiteral("恢复缺省"));
    // Position 0 puts the button in front of those that CreateButtons made.
    buttons->insertWidget(0, btnRestoreDefault);
    connect(btnRestoreDefault, &QPushButton::clicked, this, [this] {
        // Resets the copy and then shows it on all pages, replacing whatever was entered so far.
        // The global options stay as they are until the dialog is confirmed.
        tmpApplicationOptions.SetToDefault(true);
        Fill([this] { FillPages(); });
    });
    main->addLayout(buttons);

    // Both switches of the duration-group key at once; only the copy changes, so Cancel forgets them.
    AddKey(Qt::Key_F9, Qt::NoModifier, [this] {
        // No control shows these two switches. They reach the result because GetInfoFromHMI begins
        // with the copy; restoring the defaults afterwards runs over them again.
        tmpApplicationOptions.General.KeyDefine.bToggleDVGroupIsTAB = true;
        tmpApplicationOptions.General.KeyDefine.bUseOldToggleDVGroupOrder = true;
    });
}

QWidget *TVek4FormEditApplicationOptions::MakePage(const QString &ACaption) {
    auto *page = new QWidget(PageControl);
    PageControl->addTab(page, ACaption);
    return page;
}

void TVek4FormEditApplicationOptions::BuildGeneralPage() {
    QWidget *page = MakePage(QStringLiteral("常规"));
    auto *grid = new QGridLayout(page);
    cbShowHint = HMI_CreateCheckBox(page, QStringLiteral("cbShowHint"), QStringLiteral("显示按钮提示"));
    cbKeepLastWindowPosAndSizeWhenStartup =
        HMI_CreateCheckBox(page, QStringLiteral("cbKeepLastWindowPosAndSizeWhenStartup"),
                           QStringLiteral("启动时恢复上次的窗口位置和大小"));
    cbShowStartWorkWindowWhenStartup = HMI_CreateCheckBox(
        page, QStringLiteral("cbShowStartWorkWindowWhenStartup"), QStringLiteral("启动时显示开始工作窗口"));
    int row = 0;
    // A check box carries its own caption, so it spans the caption and the control column; row
    // goes on counting through the rows below.
    for (QCheckBox *c : {cbShowHint, cbKeepLastWindowPosAndSizeWhenStartup, cbShowStartWorkWindowWhenStartup})
        grid->addWidget(c, row++, 0, 1, 2);
    cbbViewScale = ListBox(page, QStringLiteral("cbbViewScale"), ViewScaleItems);
    AddRow(grid, row++, QStringLiteral("启动时的缩放比例："), cbbViewScale);
    // The input-method mode means nothing to this platform's input methods: kept in the file, not offered.
    cbbImeMode = ListBox(page, QStringLiteral("cbbImeMode"), ImeModeItems);
    cbbImeMode->hide();
    cbbOperationHint = ListBox(page, QStringLiteral("cbbOperationHint"), OperationHintItems);
    AddRow(grid, row++, QStringLiteral("设定操作提示："), cbbOperationHint);
    cbFangZiAlwaysOcupy =
        HMI_CreateCheckBox(page, QStringLiteral("cbFangZiAlwaysOcupy"), QStringLiteral("标准房子始终占位"));
    cbFangZiUseOldStyle =
        HMI_CreateCheckBox(page, QStringLiteral("cbFangZiUseOldStyle"), QStringLiteral("房子使用旧式风格"));
    cbDynamicMoreBigger = HMI_CreateCheckBox(page, QStringLiteral("cbDynamicMoreBigger"),
                                             QStringLiteral("渐强渐弱记号使用较大开口"));
    for (QCheckBox *c : {cbFangZiAlwaysOcupy, cbFangZiUseOldStyle, cbDynamicMoreBigger})
        grid->addWidget(c, row++, 0, 1, 2);
    // After the last row++ the counter names an empty row; giving it the stretch keeps the real
    // rows together at the top.
    grid->setRowStretch(row, 1);
}

void TVek4FormEditApplicationOptions::BuildColorPage() {
    QWidget *page = MakePage(QStringLiteral("页面1"));
    auto *colors = new QGroupBox(QStringLiteral("颜色"), page);
    auto *plain = new QGroupBox(QStringLiteral("原装素颜"), colors);
    auto *plainGrid = new QGridLayout(plain);
    ColorBox_ForeGnd = new TVek4HMIColorBox(plain, QStringLiteral("ColorBox_ForeGnd"), false, true);
    ColorBox_BackGnd = new TVek4HMIColorBox(plain, QStringLiteral("ColorBox_BackGnd"), false, true);
    AddRow(plainGrid, 0, QStringLiteral("前景："), ColorBox_ForeGnd);
    AddRow(plainGrid, 1, QStringLiteral("背景："), ColorBox_BackGnd);

    auto *multi = new QGroupBox(QStringLiteral("多彩模式"), colors);
    auto *multiColumn = new QVBoxLayout(multi);
    rdgHighlightedModeGroup = new TVek4HMIRadioGroup(multi, QStringLiteral("rdgHighlightedModeGroup"),
                                                     QStringLiteral("配色方案"), ColorGroupItems);
    rdgHighlightedModeGroup->OnClick = [this] {
        // ReadColorPage does not read this radio group, so the choice has to go into the copy here
        // or it would be lost. The refill then shows the colour page as the copy now stands.
        tmpApplicationOptions.Page.Color.HighlightedMode_SetGroupIndex(rdgHighlightedModeGroup->ItemIndex());
        Fill([this] { FillColorPage(); });
    };
    cbHighlightMode_BackGndIsGradientFill = HMI_CreateCheckBox(
        multi, QStringLiteral("cbHighlightMode_BackGndIsGradientFill"), QStringLiteral("背景渐变"));
    sbtnSetColorGroupForHighlightedMode = HMI_CreateButton(
        multi, QStringLiteral("sbtnSetColorGroupForHighlightedMode"), QStringLiteral("修改该组配色"));
    connect(sbtnSetColorGroupForHighlightedMode, &QPushButton::clicked, this, [this] { EditColorGroup(); });
    multiColumn->addWidget(rdgHighlightedModeGroup);
    multiColumn->addWidget(cbHighlightMode_BackGndIsGradientFill);
    multiColumn->addWidget(sbtnSetColorGroupForHighlightedMode);

    sbtnRestoreDefaultColor =
        HMI_CreateButton(colors, QStringLiteral("sbtnRestoreDefaultColor"), QStringLiteral("恢复到默认颜色"));
    connect(sbtnRestoreDefaultColor, &QPushButton::clicked, this, [this] {
        // Resets the colour part of the copy alone and refills only this page, so entries on the
        // other pages, which still live in their controls, are kept.
        tmpApplicationOptions.Page.Color.SetToDefault();
        Fill([this] { FillColorPage(); });
    });
    auto *colorsRow = new QHBoxLayout(colors);
    colorsRow->addWidget(plain, 0, Qt::AlignTop);
    colorsRow->addWidget(multi);
    auto *column = new QVBoxLayout(page);
    column->addWidget(colors);
    column->addWidget(sbtnRestoreDefaultColor, 0, Qt::AlignLeft);
    column->addStretch();
}

void TVek4FormEditApplicationOptions::BuildDecorationPage() {
    QWidget *page = MakePage(QStringLiteral("页面2"));
    auto *column = new QVBoxLayout(page);

    auto *pageNumber = new QGroupBox(QStringLiteral("页码"), page);
    auto *pnGrid = new QGridLayout(pageNumber);
    cbEnablePageNumber =
        HMI_CreateCheckBox(pageNumber, QStringLiteral("cbEnablePageNumber"), QStringLiteral("插入页码"));
    edPageNumberText =
        new TVek4HMILabeledEdit(pageNumber, QStringLiteral("edPageNumberText"), QStringLiteral("文字："));
    edPageNumberText->setMinimumWidth(300);
    sbtnEditPageNumber = DotsButton(pageNumber, QStringLiteral("sbtnEditPageNumber"));
    connect(sbtnEditPageNumber, &QToolButton::clicked, this, [this] {
        // The editor starts from a fresh record, not from the text in the box; when confirmed, its
        // Value replaces that text completely.
        TrecFormInfo_EditPageNumber info;
        if (ShowDialog_EditPageNumber(info, Hooks.DrawPageNumber, this))
            edPageNumberText->setText(info.Value);
    });
    pnGrid->addWidget(cbEnablePageNumber, 0, 0, 1, 3);
    HMI_AddEditRow(pnGrid, 1, edPageNumberText, sbtnEditPageNumber);

    auto *waterMark = new QGroupBox(QStringLiteral("水印"), page);
    auto *wmGrid = new QGridLayout(waterMark);
    cbEnableWaterMark =
        HMI_CreateCheckBox(waterMark, QStringLiteral("cbEnableWaterMark"), QStringLiteral("插入水印"));
    ledWaterMarkText =
        new TVek4HMILabeledEdit(waterMark, QStringLiteral("ledWaterMarkText"), QStringLiteral("文字："));
    ColorBoxWaterMark = new TVek4HMIColorBox(waterMark, QStringLiteral("ColorBoxWaterMark"), false, true);
    // This number is the alpha byte of the watermark colour, hence 0 to 255; the colour box next
    // to it holds only red, green and blue.
    sedWaterMarkTransparency =
        HMI_CreateSpinEdit(waterMark, QStringLiteral("sedWaterMarkTransparency"), 0, 255);
    wmGrid->addWidget(cbEnableWaterMark, 0, 0, 1, 3);
    HMI_AddEditRow(wmGrid, 1, ledWaterMarkText);
    AddRow(wmGrid, 2, QStringLiteral("颜色："), ColorBoxWaterMark);
    AddRow(wmGrid, 3, QStringLiteral("透明度："), sedWaterMarkTransparency);

    auto *sign = new QGroupBox(QStringLiteral("落款"), page);
    auto *sGrid = new QGridLayout(sign);
    cbEnableSignMarker =
        HMI_CreateCheckBox(sign, QStringLiteral("cbEnableSignMarker"), QStringLiteral("插入落款"));
    ledSignMarkerFile =
        new TVek4HMILabeledEdit(sign, QStringLiteral("ledSignMarkerFile"), QStringLiteral("图片："));
    sbtnOpenSignMarkerFile = DotsButton(sign, QStringLiteral("sbtnOpenSignMarkerFile"));
    connect(sbtnOpenSignMarkerFile, &QToolButton::clicked, this,
            [this] { ChoosePictureFor(ledSignMarkerFile); });
    cbbSignMarkerDrawPos = ListBox(sign, QStringLiteral("cbbSignMarkerDrawPos"), SignMarkerPosItems);
    ledScaleForSignMarker =
        new TVek4HMILabeledEdit(sign, QStringLiteral("ledScaleForSignMarker"), QStringLiteral("比例："));
    sGrid->addWidget(cbEnableSignMarker, 0, 0, 1, 3);
    HMI_AddEditRow(sGrid, 1, ledSignMarkerFile, sbtnOpenSignMarkerFile);
    AddRow(sGrid, 2, QStringLiteral("定位："), cbbSignMarkerDrawPos);
    HMI_AddEditRow(sGrid, 3, ledScaleForSignMarker);

    for (QGroupBox *g : {pageNumber, waterMark, sign})
        column->addWidget(g);
    column->addStretch();
}

void TVek4FormEditApplicationOptions::BuildBackgroundPage() {
    QWidget *page = MakePage(QStringLiteral("页面3"));
    auto *column = new QVBoxLayout(page);
    auto *group = new QGroupBox(QStringLiteral("背景图片"), page);
    auto *grid = new QGridLayout(group);
    int row = 0;
    grid->addWidget(HMI_CreateLabel(group, QStringLiteral("注意：多彩模式下忽略背景图片")), row++, 0, 1, 3);
    cbUseBkGndImage =
        HMI_CreateCheckBox(group, QStringLiteral("cbUseBkGndImage"), QStringLiteral("使用背景图片"));
    grid->addWidget(cbUseBkGndImage, row++, 0, 1, 3);
    ledBkGndImage =
        new TVek4HMILabeledEdit(group, QStringLiteral("ledBkGndImage"), QStringLiteral("图片文件："));
    ledBkGndImage->setMinimumWidth(300);
    sbtnOpenBkGndImageFile = DotsButton(group, QStringLiteral("sbtnOpenBkGndImageFile"));
    connect(sbtnOpenBkGndImageFile, &QToolButton::clicked, this, [this] { ChoosePictureFor(ledBkGndImage); });
    HMI_AddEditRow(grid, row++, ledBkGndImage, sbtnOpenBkGndImageFile);
    cbbBkGndImageDrawPos = ListBox(group, QStringLiteral("cbbBkGndImageDrawPos"), BkImagePosItems);
    AddRow(grid, row++, QStringLiteral("图片定位："), cbbBkGndImageDrawPos);

    auto *any = new QGroupBox(QStringLiteral("“任意”定位方式下的参数："), group);
    auto *anyGrid = new QGridLayout(any);
    ledAnyPos_PosX =
        new TVek4HMILabeledEdit(any, QStringLiteral("ledAnyPos_PosX"), QStringLiteral("X位置："));
    ledAnyPos_PosY =
        new TVek4HMILabeledEdit(any, QStringLiteral("ledAnyPos_PosY"), QStringLiteral("Y位置："));
    ledAnyPos_ScaleX =
        new TVek4HMILabeledEdit(any, QStringLiteral("ledAnyPos_ScaleX"), QStringLiteral("X比例："));
    ledAnyPos_ScaleY =
        new TVek4HMILabeledEdit(any, QStringLiteral("ledAnyPos_ScaleY"), QStringLiteral("Y比例："));
    HMI_AddEditRow(anyGrid, 0, ledAnyPos_PosX);
    HMI_AddEditRow(anyGrid, 1, ledAnyPos_PosY);
    HMI_AddEditRow(anyGrid, 2, ledAnyPos_ScaleX);
    HMI_AddEditRow(anyGrid, 3, ledAnyPos_ScaleY);
    grid->addWidget(any, row++, 0, 1, 3);

    cbUseTransparency =
        HMI_CreateCheckBox(group, QStringLiteral("cbUseTransparency"), QStringLiteral("使用透明度设定"));
    grid->addWidget(cbUseTransparency, row++, 0, 1, 3);
    // The same 0 to 255 ticks that TransparencyTicks produces; GetInfoFromHMI divides them by 255
    // again.
    sedBkImageTransparency = HMI_CreateSpinEdit(group, QStringLiteral("sedBkImageTransparency"), 0, 255);
    AddRow(grid, row++, QStringLiteral("透明度："), sedBkImageTransparency);
    cbUseTransparentColor =
        HMI_CreateCheckBox(group, QStringLiteral("cbUseTransparentColor"), QStringLiteral("使用透明色设定"));
    grid->addWidget(cbUseTransparentColor, row++, 0, 1, 3);
    ColorBoxBkImageTransparentColor =
        new TVek4HMIColorBox(group, QStringLiteral("ColorBoxBkImageTransparentColor"), false, true);
    AddRow(grid, row++, QStringLiteral("透明色："), ColorBoxBkImageTransparentColor);
    column->addWidget(group);
    column->addStretch();
}

void TVek4FormEditApplicationOptions::BuildPartsPage() {
    QWidget *page = MakePage(QStringLiteral("多声部"));
    auto *row = new QHBoxLayout(page);
    auto *left = new QVBoxLayout;
    left->addWidget(HMI_CreateLabel(page, QStringLiteral("声部名称列表(每行一个声部名称)：")));
    memPartNameList = HMI_CreateMemo(page, QStringLiteral("memPartNameList"));
    left->addWidget(memPartNameList);
    auto *note = HMI_CreateMemo(page, QStringLiteral("memNote"));
    // A fixed note for the reader. It is no member and is never read back.
    note->setPlainText(
        QStringLiteral("注意：本选项卡的设定，仅仅针对\n后续的操作有效，不会改变已有的\n内容。"));
    note->setReadOnly(true);
    note->setMaximumHeight(70);
    left->addWidget(note);
    row->addLayout(left, 1);
    auto *right = new QVBoxLayout;
    rdgDefaultBraceStyle = new TVek4HMIRadioGroup(page, QStringLiteral("rdgDefaultBraceStyle"),
                                                  QStringLiteral("默认连谱号"), BraceStyleItems);
    // The brace picture is drawn from this group's choice, so a click has to redraw it.
    rdgDefaultBraceStyle->OnClick = [this] { RedrawPreview(); };
    imgPreview_Brace = new TVek4HMIImage(page, QStringLiteral("imgPreview_Brace"), QSize(120, 150));
    right->addWidget(rdgDefaultBraceStyle);
    right->addWidget(imgPreview_Brace);
    right->addStretch();
    row->addLayout(right);
}

void TVek4FormEditApplicationOptions::BuildFileLocationPage() {
    QWidget *page = MakePage(QStringLiteral("文件位置"));
    auto *column = new QVBoxLayout(page);
    auto *grid = new QGridLayout;
    // Pairs the address of each member pointer with the suffix of its object names. The loop
    // creates the edit and stores it through that address, so the members are unset until it has
    // run. The captions must follow the same order.
    const std::pair<TVek4HMILabeledEdit **, const char *> edits[] = {{&ledFileLocation_Vekabc, "Vekabc"},
                                                                     {&ledFileLocation_Image, "Image"},
                                                                     {&ledFileLocation_Pdf, "Pdf"},
                                                                     {&ledFileLocation_Midi, "Midi"}};
    const QStringList captions = {QStringLiteral("Vekabc："), QStringLiteral("图像："),
                                  QStringLiteral("Pdf："), QStringLiteral("Midi：")};
    int row = 0;
    for (const auto &[edit, name] : edits) {
        *edit = new TVek4HMILabeledEdit(page, QStringLiteral("ledFileLocation_") + QLatin1String(name),
                                        captions[row]);
        (*edit)->setMinimumWidth(360);
        QToolButton *dots = DotsButton(page, QStringLiteral("sbtnFileLocation_") + QLatin1String(name));
        // The handler runs long after this loop and its table are gone, so it captures the edit's
        // pointer by value and not the reference into the table.
        QLineEdit *target = *edit;
        connect(dots, &QToolButton::clicked, this, [this, target] { ChooseFolderFor(target); });
        HMI_AddEditRow(grid, row++, *edit, dots);
    }
    column->addLayout(grid);
    column->addStretch();
}

void TVek4FormEditApplicationOptions::BuildPlayExportPage() {
    QWidget *page = MakePage(QStringLiteral("播放导出"));
    auto *column = new QVBoxLayout(page);
    auto *exportGroup = new QGroupBox(QStringLiteral("导出打印"), page);
    auto *exportColumn = new QVBoxLayout(exportGroup);
    // Pictures leave this program through the clipboard, not as metafiles: the same switch says whether
    // they carry the page background.
    cbIncludeBkgndWhenExportEmf = HMI_CreateCheckBox(
        exportGroup, QStringLiteral("cbIncludeBkgndWhenExportEmf"), QStringLiteral("复制到剪贴板时包含背景"));
    cbNoFolderWhenExport = HMI_CreateCheckBox(exportGroup, QStringLiteral("cbNoFolderWhenExport"),
                                              QStringLiteral("导出时不弹出文件夹"));
    cbModifyOffsetWhenLocalPrint = HMI_CreateCheckBox(
        exportGroup, QStringLiteral("cbModifyOffsetWhenLocalPrint"), QStringLiteral("本地打印时补偿偏移"));
    for (QCheckBox *c : {cbIncludeBkgndWhenExportEmf, cbNoFolderWhenExport, cbModifyOffsetWhenLocalPrint})
        exportColumn->addWidget(c);
    auto *playGroup = new QGroupBox(QStringLiteral("播放"), page);
    auto *playColumn = new QVBoxLayout(playGroup);
    cbSoundAfterInsertSingleNote =
        HMI_CreateCheckBox(playGroup, QStringLiteral("cbSoundAfterInsertSingleNote"),
                           QStringLiteral("插入音符以及点击音符时发音"));
    cbLimitTransposeRange = HMI_CreateCheckBox(playGroup, QStringLiteral("cbLimitTransposeRange"),
                                               QStringLiteral("平稳转调 (限制转调跨度)"));
    cbHideAuxInfoWhenPlay = HMI_CreateCheckBox(playGroup, QStringLiteral("cbHideAuxInfoWhenPlay"),
                                               QStringLiteral("播放时隐藏辅助信息"));
    cbLetIndicatorMiddleWhenPlay = HMI_CreateCheckBox(
        playGroup, QStringLiteral("cbLetIndicatorMiddleWhenPlay"), QStringLiteral("播放时尽量将指示条居中"));
    for (QCheckBox *c : {cbSoundAfterInsertSingleNote, cbLimitTransposeRange, cbHideAuxInfoWhenPlay,
                         cbLetIndicatorMiddleWhenPlay})
        playColumn->addWidget(c);
    column->addWidget(exportGroup);
    column->addWidget(playGroup);
    column->addStretch();
}

void TVek4FormEditApplicationOptions::BuildOtherPage() {
    QWidget *page = MakePage(QStringLiteral("其他"));
    auto *grid = new QGridLayout(page);
    cbNoteKeysHaveFourOctave = HMI_CreateCheckBox(page, QStringLiteral("cbNoteKeysHaveFourOctave"),
                                                  QStringLiteral("左侧键盘可输入4个八度"));
    cbAutoInsertBarline = HMI_CreateCheckBox(page, QStringLiteral("cbAutoInsertBarline"),
                                             QStringLiteral("输入过程当中自动插入小节线"));
    cbPopupMenuForDVGroupShortCutKey =
        HMI_CreateCheckBox(page, QStringLiteral("cbPopupMenuForDVGroupShortCutKey"),
                           QStringLiteral("使用快捷键选择音值组合时弹出菜单"));
    int row = 0;
    for (QCheckBox *c : {cbNoteKeysHaveFourOctave, cbAutoInsertBarline, cbPopupMenuForDVGroupShortCutKey})
        grid->addWidget(c, row++, 0, 1, 3);
    // Percentages, where the options hold factors. QSpinBox clamps what it is given: a stored
    // factor of 1.5 becomes 150, shows as 120 and is saved as 1.2 on confirmation.
    sedTempoScale = HMI_CreateSpinEdit(page, QStringLiteral("sedTempoScale"), 50, 120);
    sedKeyAndMeterScale = HMI_CreateSpinEdit(page, QStringLiteral("sedKeyAndMeterScale"), 50, 120);
    for (QSpinBox *s : {sedTempoScale, sedKeyAndMeterScale})
        s->setSingleStep(5);
    AddRow(grid, row++, QStringLiteral("速度表情大小调整 (百分比)："), sedTempoScale);
    AddRow(grid, row++, QStringLiteral("调号拍号大小调整 (百分比)："), sedKeyAndMeterScale);
    // The label is the storage of the gap while the dialog is open: the arrows and GetInfoFromHMI
    // parse its text. It must therefore hold the bare number; the unit stands in the row's
    // caption.
    lblTitleBlockGap = HMI_CreateLabel(page, QString());
    lblTitleBlockGap->setObjectName(QStringLiteral("lblTitleBlockGap"));
    udTitleBlockGap = new TVek4HMIUpDown(page, QStringLiteral("udTitleBlockGap"));
    udTitleBlockGap->OnClick = [this](bool bUp) {
        bool ok = false;
        float gap = lblTitleBlockGap->text().toFloat(&ok);
        // toFloat accepts "nan" and "inf", and std::clamp would let NaN pass, so both count as 0
        // like unreadable text.
        if (!ok || !std::isfinite(gap)) gap = 0;
        // Clamping comes after the step: 9.8 goes up to 10.0 instead of 10.3, and a step down from
        // 0.3 ends at 0.
        gap = std::clamp(gap + (bUp ? TitleBlockGapStep : -TitleBlockGapStep), 0.0f, TitleBlockGapMax);
        lblTitleBlockGap->setText(Fixed(gap, 1));
    };
    AddRow(grid, row++, QStringLiteral("标题边界向内收缩(单位mm)："), lblTitleBlockGap, udTitleBlockGap);
    grid->setRowStretch(row, 1);
}

// ---------------------------------------------------------------------------------------------------
// Filling and reading

void TVek4FormEditApplicationOptions::SetHMIFromInfo(const TrecVek4ApplicationOptions &AInfo) {
    // The copy must be set before FillPages, which takes its values from the copy and not from
    // AInfo.
    tmpApplicationOptions = AInfo;
    FillPages();
}

// Kept apart from FillPages so that the colour handlers can refresh this one page without
// overwriting unsaved entries elsewhere.
void TVek4FormEditApplicationOptions::FillColorPage() {
    const TrecVek4ApplicationOptions_Page_Color &c = tmpApplicationOptions.Page.Color;
    // The colour box shows opaque colours here, so the alpha byte is set to 255 whatever the
    // options hold.
    ColorBox_ForeGnd->SetColor(c.NonHighlightedMode_GetColor_ForeGnd() | 0xFF000000u, false);
    ColorBox_BackGnd->SetColor(c.NonHighlightedMode_GetColor_BackGnd() | 0xFF000000u, false);
    const int32_t group = c.HighlightedMode_GetGourpIndex();
    // An unknown group shows as item 0, but the copy keeps its number, since the group is written
    // only when the user clicks an item.
    rdgHighlightedModeGroup->SetItemIndex(group >= 0 && group < ColorGroup_Count ? group : 0);
    cbHighlightMode_BackGndIsGradientFill->setChecked(c.HighlightedMode_GetBackGndIsGradientFill());
}

// Loads every page from the copy and overwrites what the controls held. It runs when the record is
// first set and after the defaults are restored, so a new control needs a line here and one in
// GetInfoFromHMI.
void TVek4FormEditApplicationOptions::FillPages() {
    const TrecVek4ApplicationOptions &o = tmpApplicationOptions;
    const TrecVek4ApplicationOptions_General &g = o.General;
    cbShowHint->setChecked(g.bShowHint);
    cbKeepLastWindowPosAndSizeWhenStartup->setChecked(
        g.LastWindowsState.bKeepLastWindowPosAndSizeWhenStartup);
    cbShowStartWorkWindowWhenStartup->setChecked(g.LastWindowsState.bShowStartWorkWindowWhenStartup);
    SetIndex(cbbViewScale, g.ViewScaleLevelWhenStartup);
    // The hidden box is filled but not read back; the stored mode reaches the result through the
    // copy.
    SetIndex(cbbImeMode, o.ImeModeWhenStartup.Value);
    // This box holds an action, so a refill puts it back to item 0, which changes nothing on
    // confirmation.
    cbbOperationHint->setCurrentIndex(0);
    cbFangZiAlwaysOcupy->setChecked(g.bFangZiAlwaysOcupy);
    cbFangZiUseOldStyle->setChecked(g.bFangZiUseOldStyle);
    cbDynamicMoreBigger->setChecked(g.bDynamicMoreBigger);

    FillColorPage();

    const TrecVek4ApplicationOptions_Page &p = o.Page;
    cbEnablePageNumber->setChecked(p.HeadAndFoot.bEnable);
    edPageNumberText->setText(p.HeadAndFoot.GetText());
    cbEnableWaterMark->setChecked(p.WaterMark.bEnable);
    ledWaterMarkText->setText(p.WaterMark.GetText());
    // One stored colour feeds two controls: 0x80FF0000 shows as opaque red in the box and as 128
    // in the number field.
    ColorBoxWaterMark->SetColor(p.WaterMark.Color | 0xFF000000u, false);
    sedWaterMarkTransparency->setValue(GPColor_A(p.WaterMark.Color));
    cbEnableSignMarker->setChecked(p.SignMarker.bEnable);
    ledSignMarkerFile->setText(p.SignMarker.GetImageFile());
    SetIndex(cbbSignMarkerDrawPos, p.SignMarker.DrawPos);
    // Shown with two decimals and read back from the text, so a scale of 0.333 is saved as 0.33
    // after confirmation.
    ledScaleForSignMarker->setText(Fixed(p.SignMarker.Scale, 2));

    const TrecVek4ApplicationOptions_Page_BkImage &bk = p.BkImage;
    cbUseBkGndImage->setChecked(bk.bEnableBkGndImage);
    ledBkGndImage->setText(bk.BkGndImageFile);
    SetIndex(cbbBkGndImageDrawPos, bk.BkGndImageDrawPos.AType);
    // Positions are shown as whole numbers; GetInfoFromHMI rounds what is typed in the same way.
    ledAnyPos_PosX->setText(Fixed(bk.BkGndImageDrawPos.AnyPos_Pos.x(), 0));
    ledAnyPos_PosY->setText(Fixed(bk.BkGndImageDrawPos.AnyPos_Pos.y(), 0));
    ledAnyPos_ScaleX->setText(Fixed(bk.BkGndImageDrawPos.AnyPos_Scale.x(), 2));
    ledAnyPos_ScaleY->setText(Fixed(bk.BkGndImageDrawPos.AnyPos_Scale.y(), 2));
    cbUseTransparency->setChecked(bk.bUseTransparency);
    sedBkImageTransparency->setValue(TransparencyTicks(bk.Transparency));
    cbUseTransparentColor->setChecked(bk.bUseTransparentColor);
    // The picture's transparent colour is stored in the VCL byte order, not in that of GDI+, so it
    // is converted here and back again when read.
    ColorBoxBkImageTransparentColor->SetColor(TKtGDIPlusCommon::VCLColorToGPColor(bk.TransparentColor),
                                              false);

    memPartNameList->setPlainText(o.System.PartNameList);
    // Wraps a style number above the range onto one of the four items: 5 selects item 1, and
    // confirming then stores 1.
    rdgDefaultBraceStyle->SetItemIndex(o.System.DefaultBraceStyle % 4);

    ledFileLocation_Vekabc->setText(o.FileLocationInfo.Path_Vekabc);
    ledFileLocation_Image->setText(o.FileLocationInfo.Path_Image);
    ledFileLocation_Pdf->setText(o.FileLocationInfo.Path_Pdf);
    ledFileLocation_Midi->setText(o.FileLocationInfo.Path_Midi);

    cbIncludeBkgndWhenExportEmf->setChecked(g.bInclucdeBkgndWhenExportEmf);
    cbNoFolderWhenExport->setChecked(g.bNoFolderWhenExport);
    cbModifyOffsetWhenLocalPrint->setChecked(g.bModifyOffsetWhenLocalPrint);
    cbSoundAfterInsertSingleNote->setChecked(g.bSoundAfterInsertSingleNote);
    cbLimitTransposeRange->setChecked(g.bLimitTransposeRange);
    cbHideAuxInfoWhenPlay->setChecked(g.bHideAuxInfoWhenPlay);
    cbLetIndicatorMiddleWhenPlay->setChecked(g.bLetIndicatorMiddleWhenPlay);

    cbNoteKeysHaveFourOctave->setChecked(g.KeyDefine.bNoteKeysHaveFourOctave);
    cbAutoInsertBarline->setChecked(g.bAutoInsertBarline);
    cbPopupMenuForDVGroupShortCutKey->setChecked(g.bPopupMenuForDVGroupShortCutKey);
    sedTempoScale->setValue(Percent(g.ScaleForTempo));
    sedKeyAndMeterScale->setValue(Percent(g.ScaleForKeyAndMeter));
    lblTitleBlockGap->setText(Fixed(g.GapForTitleBlock, 1));
}

// The target is a parameter because there are two users: GetInfoFromHMI reads into the result,
// EditColorGroup into the copy. The colour group is left out, as its click handler has already
// stored it.
void TVek4FormEditApplicationOptions::ReadColorPage(TrecVek4ApplicationOptions &AInfo) const {
    TrecVek4ApplicationOptions_Page_Color &c = AInfo.Page.Color;
    c.NonHighlightedMode_SetColor_ForeGnd(BoxColor(ColorBox_ForeGnd));
    c.NonHighlightedMode_SetColor_BackGnd(BoxColor(ColorBox_BackGnd));
    c.HighlightedMode_SetBackGndIsGradientFill(cbHighlightMode_BackGndIsGradientFill->isChecked());
}

void TVek4FormEditApplicationOptions::GetInfoFromHMI(TrecVek4ApplicationOptions &AInfo) const {
    // This has to come first: it carries along the settings that no control returns, such as the
    // F9 switches, the colour group and the input-method mode. Placed later it would wipe out the
    // values read from the controls.
    AInfo = tmpApplicationOptions;
    TrecVek4ApplicationOptions_General &g = AInfo.General;
    g.bShowHint = cbShowHint->isChecked();
    g.LastWindowsState.bKeepLastWindowPosAndSizeWhenStartup =
        cbKeepLastWindowPosAndSizeWhenStartup->isChecked();
    g.LastWindowsState.bShowStartWorkWindowWhenStartup = cbShowStartWorkWindowWhenStartup->isChecked();
    // currentIndex is -1 when nothing is selected; std::max turns that into the first item before
    // the cast.
    g.ViewScaleLevelWhenStartup = TVek4ViewScaleLevel(std::max(0, cbbViewScale->currentIndex()));
    // The action works on AInfo and not on the copy, so reading the form repeatedly does not build
    // up changes. Item 0 keeps the hint settings that came with the copy.
    switch (cbbOperationHint->currentIndex()) {
    case 1:
        OperationHint_GetShowModes(AInfo);
        break;
    case 2:
        OperationHint_SetAllShowModes(AInfo, ohosmAlways);
        break;
    case 3:
        OperationHint_SetAllShowModes(AInfo, ohosmOnce);
        break;
    case 4:
        OperationHint_SetAllShowModes(AInfo, ohosmNever);
        break;
    default:
        break;
    }
    g.bFangZiAlwaysOcupy = cbFangZiAlwaysOcupy->isChecked();
    g.bFangZiUseOldStyle = cbFangZiUseOldStyle->isChecked();
    g.bDynamicMoreBigger = cbDynamicMoreBigger->isChecked();

    ReadColorPage(AInfo);

    TrecVek4ApplicationOptions_Page &p = AInfo.Page;
    p.HeadAndFoot.bEnable = cbEnablePageNumber->isChecked();
    p.HeadAndFoot.SetText(edPageNumberText->text());
    p.WaterMark.bEnable = cbEnableWaterMark->isChecked();
    p.WaterMark.SetText(ledWaterMarkText->text());
    // Joins the two controls again: opaque red, 0xFFFF0000, with 128 in the number field gives
    // 0x80FF0000. The mask must clear the box's full alpha first, or the OR would leave it at 255.
    p.WaterMark.Color =
        (BoxColor(ColorBoxWaterMark) & 0xFFFFFFu) | (TGPColor(sedWaterMarkTransparency->value()) << 24);
    p.SignMarker.bEnable = cbEnableSignMarker->isChecked();
    p.SignMarker.SetImageFile(ledSignMarkerFile->text());
    p.SignMarker.DrawPos = TPageSignMarkerDrawPos(std::max(0, cbbSignMarkerDrawPos->currentIndex()));
    // Text that is not a number counts as 1.0, the unscaled size, not as 0.
    p.SignMarker.Scale = float(HMI_EditNumberOr(ledScaleForSignMarker, 1.0));

    TrecVek4ApplicationOptions_Page_BkImage &bk = p.BkImage;
    bk.bEnableBkGndImage = cbUseBkGndImage->isChecked();
    // The edit box sets no limit here, so the path is cut to the length of the stored field.
    bk.BkGndImageFile = ledBkGndImage->text().left(CharArray1_MaxLength);
    bk.BkGndImageDrawPos.AType = TPageBkGndBmpDrawPosType(std::max(0, cbbBkGndImageDrawPos->currentIndex()));
    // Unreadable positions become 0 and unreadable scales 1. Positions are rounded to whole
    // numbers: 12.6 is stored as 13.
    bk.BkGndImageDrawPos.AnyPos_Pos = TGPPointF(float(std::round(HMI_EditNumberOr(ledAnyPos_PosX, 0))),
                                                float(std::round(HMI_EditNumberOr(ledAnyPos_PosY, 0))));
    bk.BkGndImageDrawPos.AnyPos_Scale = TGPPointF(float(HMI_EditNumberOr(ledAnyPos_ScaleX, 1.0)),
                                                  float(HMI_EditNumberOr(ledAnyPos_ScaleY, 1.0)));
    bk.bUseTransparency = cbUseTransparency->isChecked();
    // The reverse of TransparencyTicks. 128 is stored as about 0.502, which gives 128 again, so
    // opening and confirming repeatedly does not make the value drift.
    bk.Transparency = float(sedBkImageTransparency->value()) / 255.0f;
    bk.bUseTransparentColor = cbUseTransparentColor->isChecked();
    bk.TransparentColor = TKtGDIPlusCommon::GPColorToVCLColor(BoxColor(ColorBoxBkImageTransparentColor));

    AInfo.System.PartNameList = ApplicationOptions_CleanPartNameList(memPartNameList->toPlainText());
    AInfo.System.DefaultBraceStyle = TVek4AttachBraceStyle(std::max(0, rdgDefaultBraceStyle->ItemIndex()));

    TrecVek4FileLocationInfo &f = AInfo.FileLocationInfo;
    // left() counts characters while the limit is meant in bytes, so this is a coarse cut;
    // Check_Main does the exact measurement in the file's encoding.
    f.Path_Vekabc = ledFileLocation_Vekabc->text().left(FileLocationPath_MaxBytes);
    f.Path_Image = ledFileLocation_Image->text().left(FileLocationPath_MaxBytes);
    f.Path_Pdf = ledFileLocation_Pdf->text().left(FileLocationPath_MaxBytes);
    f.Path_Midi = ledFileLocation_Midi->text().left(FileLocationPath_MaxBytes);
    // Runs after the four assignments, so that it sees the final paths.
    f.Check();

    g.bInclucdeBkgndWhenExportEmf = cbIncludeBkgndWhenExportEmf->isChecked();
    g.bNoFolderWhenExport = cbNoFolderWhenExport->isChecked();
    g.bModifyOffsetWhenLocalPrint = cbModifyOffsetWhenLocalPrint->isChecked();
    g.bSoundAfterInsertSingleNote = cbSoundAfterInsertSingleNote->isChecked();
    g.bLimitTransposeRange = cbLimitTransposeRange->isChecked();
    g.bHideAuxInfoWhenPlay = cbHideAuxInfoWhenPlay->isChecked();
    g.bLetIndicatorMiddleWhenPlay = cbLetIndicatorMiddleWhenPlay->isChecked();

    g.KeyDefine.bNoteKeysHaveFourOctave = cbNoteKeysHaveFourOctave->isChecked();
    g.bAutoInsertBarline = cbAutoInsertBarline->isChecked();
    g.bPopupMenuForDVGroupShortCutKey = cbPopupMenuForDVGroupShortCutKey->isChecked();
    // Back from percent to a factor: 85 becomes 0.85.
    g.ScaleForTempo = float(sedTempoScale->value()) / 100.0f;
    g.ScaleForKeyAndMeter = float(sedKeyAndMeterScale->value()) / 100.0f;
    bool ok = false;
    // Guards like the arrow handler but sets no upper limit: a stored gap of 12 is shown as 12.0
    // and returned as such unless an arrow is clicked, which brings it down to 10.
    const float gap = lblTitleBlockGap->text().toFloat(&ok);
    g.GapForTitleBlock = ok && std::isfinite(gap) ? gap : 0.0f;
}

// Tests the four folder paths and stops at the first that does not fit, so at most one message
// appears. With bShowMessage false only the answer is given.
bool TVek4FormEditApplicationOptions::Check_Main(bool bShowMessage) {
    for (const QLineEdit *edit :
         {ledFileLocation_Vekabc, ledFileLocation_Image, ledFileLocation_Pdf, ledFileLocation_Midi}) {
        QString path = edit->text();
        // Measures the path with its closing slash. A path that fills FileLocationPath_MaxBytes
        // exactly without a slash is therefore one byte too long. An empty path gets no slash,
        // which would turn it into the root folder.
        if (!path.isEmpty() && !path.endsWith(u'/')) path += u'/';
        if (ApplicationOptions_PathFitsFile(path)) continue;
        // The message shows the text as typed, without the added slash.
        if (bShowMessage) ShowMessage(QStringLiteral("文件夹路径太长，无法保存：") + edit->text());
        return false;
    }
    return true;
}

void TVek4FormEditApplicationOptions::UpdatePreview() {
    QImage &bitmap = imgPreview_Brace->Bitmap();
    // The bitmap keeps its contents between redraws, so the previous brace has to be wiped before
    // the next one is drawn.
    bitmap.fill(Qt::white);
    TrecVek4SymbolAttachBrace brace;
    // Takes the style from the radio group and not from the copy, so the picture follows a choice
    // that has not been confirmed yet; no selection is drawn as style 0.
    brace.Initialize(30.0f, TVek4AttachBraceStyle(std::max(0, rdgDefaultBraceStyle->ItemIndex())), abdRight,
                     0);
    HMI_DrawRecordCenteredToImage<TVek4SymbolAttachBrace>(bitmap, brace, 0.9f, false);
}

bool TVek4FormEditApplicationOptions::eventFilter(QObject *AObject, QEvent *AEvent) {
    // Enter in the part-name list starts a new line there instead of confirming.
    if (AObject == memPartNameList &&
        (AEvent->type() == QEvent::KeyPress || AEvent->type() == QEvent::ShortcutOverride)) {
        // ShortcutOverride reaches a widget before the KeyPress and is a QKeyEvent too, so the
        // cast holds for both types. Returning false lets the memo handle the key and skips the
        // base class's filter. The main and the keypad Enter key have different codes, so both are
        // tested.
        const int key = static_cast<QKeyEvent *>(AEvent)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) return false;
    }
    return TVek4ModalDialog::eventFilter(AObject, AEvent);
}

void TVek4FormEditApplicationOptions::EditColorGroup() {
    // The plain colours as the page shows them now travel with the copy the colour dialog gets.
    ReadColorPage(tmpApplicationOptions);
    // The colour dialog works on a second copy, so cancelling it leaves the colour groups in
    // tmpApplicationOptions as they were.
    TrecVek4ApplicationOptions_Page_Color colors = tmpApplicationOptions.Page.Color;
    if (!ShowDialog_SetColorForHilighlightedMode(colors, Hooks.Redraw, this)) return;
    tmpApplicationOptions.Page.Color = colors;
    // The controls must follow the accepted colours, because GetInfoFromHMI later reads the plain
    // colours and the gradient switch from them and would otherwise write back the old ones.
    Fill([this] { FillColorPage(); });
}

void TVek4FormEditApplicationOptions::ChoosePictureFor(QLineEdit *AEdit) {
    // The chooser works on a local string, and the box changes only if a function is set and it
    // returns true; a cancelled choice keeps the old path.
    QString file = AEdit->text();
    if (ChoosePicture && ChoosePicture(file)) AEdit->setText(file);
}

void TVek4FormEditApplicationOptions::ChooseFolderFor(QLineEdit *AEdit) {
    // The same pattern for folders: no chooser set, or a cancelled one, leaves the edit as it is.
    QString folder = AEdit->text();
    if (ChooseFolder && ChooseFolder(folder)) AEdit->setText(folder);
}

bool ShowDialog_EditApplicationOptions(int32_t AInitTabIndex,
                                       const TVek4ApplicationOptionsDialogHooks &AHooks, QWidget *ACentreOn) {
    // The form edits this local copy; the global options are untouched while the dialog is open.
    TrecVek4ApplicationOptions info = ApplicationOptions();
    const bool bConfirmed = HMI_RunDialog<TVek4FormEditApplicationOptions>(
        info, ACentreOn, [&](TVek4FormEditApplicationOptions &AForm) {
            // The handlers read Hooks at the moment of a click, so it is enough to set them before
            // the user can act.
            AForm.Hooks = AHooks;
            // An index outside the tabs, such as -1, leaves the current tab as it is.
            if (AInitTabIndex >= 0 && AInitTabIndex < AForm.PageControl->count())
                AForm.PageControl->setCurrentIndex(AInitTabIndex);
        });
    if (!bConfirmed) return false;
    // The default template belongs to the template commands, never to this dialog.
    info.General.DefaultTemplate = ApplicationOptions().General.DefaultTemplate;
    ApplicationOptions() = info;
    // The order matters: the new options are made global first, then saved from there, and the
    // hook runs last, so what it refreshes already sees the new values.
    ApplicationOptions().SaveToFile();
    if (AHooks.AfterConfirm) AHooks.AfterConfirm();
    return true;
}
