/*
 * Builds a form around one record and a table of bindings that ties each control to a field, so
 * the file holds no hand-written filling or reading code. The constructor creates the controls,
 * lays them out and then binds them. UpdatePreview takes the record through CurrentInfo, turns it
 * into a score branch and paints it into the preview bitmap. Check_Main refuses a form without
 * score text, and ShowDialog_DemoControls runs the form over the caller's record.
 */
#include "frmVek4DemoControls.h"

#include "Vek4.HMI.Common.h"
#include "Vek4.Symbol.AttachRecords.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace {

using TInfo = TrecVek4FormInfo_DemoControls;

// Item i of this list stands for pair i of NoteStylePairs, so the captions and the pairs must keep
// the same order and number: item 0 is automatic, item 1 the forced plain style.
const QStringList NoteStyleItems = {
    QStringLiteral("自动"),      QStringLiteral("普通"),      QStringLiteral("压扁"),
    QStringLiteral("缩小"),      QStringLiteral("倚音"),      QStringLiteral("普通+倾斜"),
    QStringLiteral("压扁+倾斜"), QStringLiteral("缩小+倾斜"), QStringLiteral("倚音+倾斜")};

// The plain sub style occurs twice, as {false, nssNormal} for automatic and {true, nssNormal} for
// forced plain; the flag alone tells them apart.
std::vector<std::pair<bool, TVek4NoteSubStyle>> NoteStylePairs() {
    std::vector<std::pair<bool, TVek4NoteSubStyle>> pairs = {{false, nssNormal}};
    // Steps through the enumeration by number, so the sub styles between these two must have
    // consecutive values in the order of NoteStyleItems.
    for (int s = nssNormal; s <= nssItalicGrace; ++s)
        pairs.emplace_back(true, TVek4NoteSubStyle(s));
    return pairs;
}


} // namespace

// Enumerations and the Ocupy bits are written as plain numbers, and the floats with two decimals,
// so two records that differ by less than that can give the same text although operator== tells
// them apart.
QString TrecVek4FormInfo_DemoControls::ToText() const {
    const auto n = [](double v, int d) { return FloatToFixedText(v, d); };
    // The colour is padded to eight hexadecimal digits so that a zero alpha stays visible:
    // 0x00FF0000 gives "00FF0000", not "FF0000".
    return QStringList{
        QStringLiteral("EditType=%1").arg(int(EditType)),
        QStringLiteral("Text_ABC=") + Text_ABC,
        QStringLiteral("Lyric=") + Lyric,
        QStringLiteral("OffsetX=") + n(OffsetX, 2),
        QStringLiteral("Scale=") + n(Scale, 2),
        QStringLiteral("VerseIndex=%1").arg(VerseIndex),
        QStringLiteral("Count=%1").arg(Count),
        QStringLiteral("bFrame=%1").arg(bFrame),
        QStringLiteral("Ocupy=%1").arg(int(Ocupy)),
        QStringLiteral("FontUsage=%1").arg(int(FontUsage)),
        QStringLiteral("Align=%1").arg(Align),
        QStringLiteral("bForceUseSubStyle=%1").arg(bForceUseSubStyle),
        QStringLiteral("SubStyleToForceUse=%1").arg(int(SubStyleToForceUse)),
        QStringLiteral("Color=") + QString::number(Color, 16).toUpper().rightJustified(8, u'0'),
        QStringLiteral("bAutoColor=%1").arg(bAutoColor),
        QStringLiteral("Remark=") + Remark,
    }
        .join(u'\n');
}

// The control pointers have no initialisers in the class, so each control must be created here
// before the layout and binding code further down uses it.
TVek4FormDemoControls::TVek4FormDemoControls() {
    setObjectName(QStringLiteral("TVek4FormDemoControls"));
    SetEditCaptions(QStringLiteral("添加示范"), QStringLiteral("修改示范"), QStringLiteral("删除示范"));

    ledABCText = new TVek4HMILabeledEdit(this, QStringLiteral("ledABCText"), QStringLiteral("ABC代码："));
    bedLyric = new TVek4HMIButtonedEdit(
        this, QStringLiteral("bedLyric"),
        {QStringLiteral("啊"), QStringLiteral("/啊"), QStringLiteral("---"), QStringLiteral("//啊")});
    ledOffsetX = new TVek4HMILabeledEdit(this, QStringLiteral("ledOffsetX"), QStringLiteral("偏移X："));
    UpDownOffsetX = new TVek4HMIUpDown(this, QStringLiteral("UpDownOffsetX"));
    ledScale = new TVek4HMILabeledEdit(this, QStringLiteral("ledScale"), QStringLiteral("比例："));
    UpDownScale = new TVek4HMIUpDown(this, QStringLiteral("UpDownScale"));
    ledVerseIndex = new TVek4HMILabeledEdit(this, QStringLiteral("ledVerseIndex"), QStringLiteral("段落："));
    UpDownVerseIndex = new TVek4HMIUpDown(this, QStringLiteral("UpDownVerseIndex"));
    sedCount = HMI_CreateSpinEdit(this, QStringLiteral("sedCount"), 0, 16);
    cbFrame = HMI_CreateCheckBox(this, QStringLiteral("cbFrame"), QStringLiteral("绘制边框"));
    cbbFontUsage = HMI_CreateComboBox(this, QStringLiteral("cbbFontUsage"),
                                      {QStringLiteral("特殊文字1"), QStringLiteral("特殊文字2"),
                                       QStringLiteral("特殊文字3"), QStringLiteral("特殊文字4")});
    rdgAlign = new TVek4HMIRadioGroup(this, QStringLiteral("rdgAlign"), QStringLiteral("对齐"),
                                      {QStringLiteral("左"), QStringLiteral("中"), QStringLiteral("右")}, 3);
    rdgNoteStyle = new TVek4HMIRadioGroup(this, QStringLiteral("rdgNoteStyle"), QStringLiteral("音符风格"),
                                          NoteStyleItems, 3);
    ColorBox = new TVek4HMIColorBox(this, QStringLiteral("ColorBox"), true, true);
    memRemark = HMI_CreateMemo(this, QStringLiteral("memRemark"));
    memRemark->setFixedHeight(44);
    imgPreview = new TVek4HMIImage(this, QStringLiteral("imgPreview"), QSize(260, 90));

    auto *ocupy = new QGroupBox(QStringLiteral("占位"), this);
    auto *ocupyRow = new QHBoxLayout(ocupy);
    cbOcupyUp = HMI_CreateCheckBox(ocupy, QStringLiteral("cbOcupyUp"), QStringLiteral("上"));
    cbOcupyDown = HMI_CreateCheckBox(ocupy, QStringLiteral("cbOcupyDown"), QStringLiteral("下"));
    cbOcupyLeft = HMI_CreateCheckBox(ocupy, QStringLiteral("cbOcupyLeft"), QStringLiteral("左"));
    cbOcupyRight = HMI_CreateCheckBox(ocupy, QStringLiteral("cbOcupyRight"), QStringLiteral("右"));
    for (QCheckBox *c : {cbOcupyUp, cbOcupyDown, cbOcupyLeft, cbOcupyRight})
        ocupyRow->addWidget(c);

    auto *grid = new QGridLayout();
    HMI_AddEditRow(grid, 0, ledABCText);
    // The lyric box is created without a caption, so its label is made separately; the labelled
    // edits bring theirs along through HMI_AddEditRow.
    grid->addWidget(HMI_CreateLabel(this, QStringLiteral("歌词：")), 1, 0);
    grid->addWidget(bedLyric, 1, 1);
    HMI_AddEditRow(grid, 2, ledOffsetX, UpDownOffsetX);
    HMI_AddEditRow(grid, 3, ledScale, UpDownScale);
    HMI_AddEditRow(grid, 4, ledVerseIndex, UpDownVerseIndex);
    grid->addWidget(HMI_CreateLabel(this, QStringLiteral("数量：")), 5, 0);
    grid->addWidget(sedCount, 5, 1);
    grid->addWidget(HMI_CreateLabel(this, QStringLiteral("字体：")), 6, 0);
    grid->addWidget(cbbFontUsage, 6, 1);
    grid->addWidget(HMI_CreateLabel(this, QStringLiteral("颜色：")), 7, 0);
    grid->addWidget(ColorBox, 7, 1);
    grid->addWidget(cbFrame, 8, 1);

    auto *right = new QVBoxLayout();
    right->addWidget(rdgAlign);
    right->addWidget(rdgNoteStyle);
    right->addWidget(ocupy);
    right->addWidget(HMI_CreateLabel(this, QStringLiteral("备注：")));
    right->addWidget(memRemark);

    auto *top = new QHBoxLayout();
    top->addLayout(grid);
    top->addLayout(right);
    auto *preview = new QGroupBox(QStringLiteral("预览"), this);
    auto *previewRow = new QHBoxLayout(preview);
    previewRow->addWidget(imgPreview);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(preview);
    main->addLayout(CreateButtons(true, true));

    // With httEscape the record keeps a backslash and an "n" where the box shows a line break, as
    // in the default of Remark.
    Bindings.Bind(ledABCText, &TInfo::Text_ABC, {.Transform = httEscape});
    // With httSlashes a leading ideographic space in the record appears as "/", so the default
    // lyric reads "/啊".
    Bindings.Bind(bedLyric, &TInfo::Lyric, {.Transform = httSlashes});
    // Two decimals are needed for the step of 0.05; with one decimal a single click could not be
    // shown exactly.
    Bindings.Bind(ledOffsetX, &TInfo::OffsetX,
                  {.Decimals = 2, .UpDown = UpDownOffsetX, .Step = 0.05, .Min = -9999.9, .Max = 9999.9});
    // A zero scale would make the notes vanish, so 0 is read as 1. Unlike the offset, a step that
    // leaves the range is dropped, not clamped: from 0.10 a step down would give 0.05, so the box
    // stays at 0.10.
    Bindings.Bind(ledScale, &TInfo::Scale,
                  {.Decimals = 2,
                   .Fallback = 1,
                   .bZeroIsFallback = true,
                   .UpDown = UpDownScale,
                   .Step = 0.05,
                   .Min = 0.1,
                   .Max = 9999.9,
                   .Range = hurKeepWhenOutside});
    // The record counts from 0 and the box from 1: a VerseIndex of 2 is shown as 3.
    Bindings.Bind(
        ledVerseIndex, &TInfo::VerseIndex,
        {.Decimals = 0, .DisplayOffset = 1, .UpDown = UpDownVerseIndex, .Step = 1, .Min = 0, .Max = 98});
    Bindings.Bind(sedCount, &TInfo::Count);
    Bindings.Bind(cbFrame, &TInfo::bFrame);
    // Four boxes share the Ocupy field, each with its own bit; the default sets the up and down
    // bits, so those two start checked.
    Bindings.Bind(cbOcupyUp, &TInfo::Ocupy, {.Bit = atotUp});
    Bindings.Bind(cbOcupyDown, &TInfo::Ocupy, {.Bit = atotDown});
    Bindings.Bind(cbOcupyLeft, &TInfo::Ocupy, {.Bit = atotLeft});
    Bindings.Bind(cbOcupyRight, &TInfo::Ocupy, {.Bit = atotRight});
    // Values maps the item index to the enumeration, item 2 to fuAttachText3, and must follow the
    // order of the combo's captions.
    Bindings.Bind(cbbFontUsage, &TInfo::FontUsage,
                  {.Values = {fuAttachText1, fuAttachText2, fuAttachText3, fuAttachText4}});
    Bindings.Bind(rdgAlign, &TInfo::Align);
    Bindings.BindPair(rdgNoteStyle, &TInfo::bForceUseSubStyle, &TInfo::SubStyleToForceUse, NoteStylePairs());
    Bindings.BindColor(ColorBox, &TInfo::Color, &TInfo::bAutoColor);
    Bindings.Bind(memRemark, &TInfo::Remark, {.Transform = httEscape});

    AddKey(Qt::Key_F5, Qt::NoModifier, [this] { RedrawPreview(); });
}

// Text made of blanks alone counts as empty. With bShowMessage false the answer is the same but no
// message appears.
bool TVek4FormDemoControls::Check_Main(bool bShowMessage) {
    if (!ledABCText->text().trimmed().isEmpty()) return true;
    if (bShowMessage) ShowMessage(QStringLiteral("ABC代码不能为空！"));
    return false;
}

void TVek4FormDemoControls::UpdatePreview() {
    const TInfo info = CurrentInfo();
    TrecVek4SymbolAttachBranch rec;
    // Initialize is not given the force flag or the colours, so they are set on the record
    // afterwards.
    rec.Initialize(info.Text_ABC, info.Lyric, info.SubStyleToForceUse, info.Scale);
    rec.bForceUseSubStyle = info.bForceUseSubStyle;
    rec.Color = info.Color;
    rec.bAutoColor = info.bAutoColor;
    QImage &bitmap = imgPreview->Bitmap();
    // The bitmap keeps its pixels between redraws; without the fill the previous preview would
    // show through.
    bitmap.fill(Qt::white);
    // One unit of offset moves the centre ten pixels, cut towards zero: 0.25 moves it 2 pixels,
    // 0.05 not at all.
    const QPoint centre(bitmap.width() / 2 + int(info.OffsetX * 10), bitmap.height() / 2);
    HMI_DrawBranchRecToCanvasCentered(rec, bitmap, centre);
    if (info.bFrame) {
        QPainter painter(&bitmap);
        painter.setPen(QPen(Qt::gray, 1, Qt::DashLine));
        // Leaves two free pixels on each side: in a bitmap 260 wide the lines lie at x = 2 and x =
        // 257, because drawRect draws the right edge at left plus width.
        painter.drawRect(bitmap.rect().adjusted(2, 2, -3, -3));
    }
}

bool ShowDialog_DemoControls(TrecVek4FormInfo_DemoControls &AInfo, QWidget *ACentreOn) {
    return HMI_RunDialog<TVek4FormDemoControls>(AInfo, ACentreOn);
}
