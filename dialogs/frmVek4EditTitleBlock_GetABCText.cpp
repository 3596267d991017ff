/*
 * Builds three modal pickers that turn a ready-made format into the score text of one title-block
 * item. Each subclass only hands a name, caption, item type, format table and tips to a shared
 * base, which lays out the form and keeps the format list, the text field and the preview in step.
 * Choosing a format writes its text into the field, a change of the field redraws the preview, and
 * the field alone is what goes back to the caller. The base keeps a reference to its format table,
 * so a table has to outlive its dialog.
 */
#include "frmVek4EditTitleBlock_GetABCText.h"

#include "Vek4.HMI.Controls.h"
#include "frmVek4EditTitleBlock_SimpleSetup.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QPlainTextEdit>

namespace {
// One sentence broken by hand: the column joins the strings with line feeds, so each string
// becomes a line of the tips box.
const QStringList &EditTips() {
    static const QStringList Tips = {QStringLiteral("可在上述文字框当中直接输入或者修改所"),
                                     QStringLiteral("需的ABC代码。")};
    return Tips;
}
} // namespace

// The static vector is built on the first call and then lives on, which the reference kept by the
// dialog relies on. Row order is the radio index. Caption and Text are independent strings, so a
// change to one has to be repeated in the other: row 02 shows "1=#C 2/4 3/4 4/4" and inserts
// {1=#C,2/4,3/4,4/4}.
const std::vector<TrecVek4TitleTextFormat> &TitleTextFormats_KeyAndMeters() {
    static const std::vector<TrecVek4TitleTextFormat> R = {
        {QStringLiteral("01: 1=bE 2/4"), QStringLiteral("{1=bE,2/4}")},
        {QStringLiteral("02: 1=#C 2/4 3/4 4/4"), QStringLiteral("{1=#C,2/4,3/4,4/4}")},
        {QStringLiteral("03: 2/4"), QStringLiteral("{2/4}")},
        {QStringLiteral("04: 2/4 3/4 4/4"), QStringLiteral("{2/4,3/4,4/4}")},
        {QStringLiteral("05: 1=E"), QStringLiteral("{1=E}")},
        {QStringLiteral("06: 1=bG或F"), QStringLiteral("{1=bG} 或 {F}")},
        {QStringLiteral("07: 1=E (F)"), QStringLiteral("{1=E} ({F})")},
        {QStringLiteral("08: 1=E (F) 2/4"), QStringLiteral("{1=E} ({F}) {2/4}")},
        // The text of what the caption shows: two meters.
        {QStringLiteral("09: 1=E (F) 2/4 3/4"), QStringLiteral("{1=E} ({F}) {2/4,3/4}")},
        {QStringLiteral("10: 1=bE 2/4 (筒音作低音2)"), QStringLiteral("{1=bE,2/4} (筒音作{2d})")},
        {QStringLiteral("11: 1=F 3/4 (63弦)"), QStringLiteral("{1=F,3/4} ({6d} {3} 弦)")},
        // The tuning the caption names, 5 6 1 2 over three octaves.
        {QStringLiteral("12: 1=G 4/4 (定弦 56125612)"),
         QStringLiteral("{1=G,4/4} ( 定弦 {5dd} {6dd} {1d} {2d} {5} {6} {1g} {2g} )")},
    };
    return R;
}

// Rows 07 and 08 have no braces and insert plain words, while the other rows put the beat and its
// rate in braces; row 06 mixes both.
const std::vector<TrecVek4TitleTextFormat> &TitleTextFormats_Expression() {
    static const std::vector<TrecVek4TitleTextFormat> R = {
        {QStringLiteral("01: 每分钟100拍(4分)"), QStringLiteral("{J=100}")},
        {QStringLiteral("02: 每分钟100拍(8分)"), QStringLiteral("{J_=100}")},
        {QStringLiteral("03: 每分钟100拍(4分附点)"), QStringLiteral("{J.=100}")},
        {QStringLiteral("04: 每分钟100拍(2分)"), QStringLiteral("{J2=100}")},
        {QStringLiteral("05: 每分钟100拍(2分附点)"), QStringLiteral("{J2.=100}")},
        {QStringLiteral("06: 每分钟100拍(4分) 欢快地"), QStringLiteral("{J=100} 欢快地")},
        {QStringLiteral("07: 稍慢 庄重、肃穆地"), QStringLiteral("稍慢 庄重、肃穆地")},
        {QStringLiteral("08: 每分钟100拍 亲切地"), QStringLiteral("每分钟100拍 亲切地")},
    };
    return R;
}

// The doubled backslash makes a backslash and the letter n, two characters and not a line feed, so
// credits of several rows fit into the single-line field.
const std::vector<TrecVek4TitleTextFormat> &TitleTextFormats_WordsByAndMusicBy() {
    static const std::vector<TrecVek4TitleTextFormat> R = {
        {QStringLiteral("1行 - 张三作词 店小二作曲"), QStringLiteral("张三 作词  店小二 作曲")},
        {QStringLiteral("2行 - 张三词 店小二曲 (标准格式)"), QStringLiteral("{张三,店小二}")},
        {QStringLiteral("2行 - 张三作词 店小二作曲 (标准格式)"), QStringLiteral("{{张三}作词,{店小二}作曲}")},
        {QStringLiteral("2行 - 作词：张三 作曲：店小二 (左对齐)"),
         QStringLiteral("作词：张三\\n作曲：店小二")},
        {QStringLiteral("2行 - 张三作词 店小二作曲 (右对齐)"), QStringLiteral("{张三 作词\\n店小二 作曲}")},
        {QStringLiteral("2行 - 张三、店小二词曲(标准格式)"), QStringLiteral("{{张三,店小二}词曲,{}　}")},
        {QStringLiteral("2行 - 分散对齐"), QStringLiteral("{{第一行文字,还有第二行文字}　,{}　}")},
        {QStringLiteral("3行 - 张三作词 店小二作曲 王二麻子译配 (标准格式)"),
         QStringLiteral("{{张三}作词,{店小二}作曲,{王二麻子}译配}")},
        {QStringLiteral("3行 - 张三、店小二词 王二麻子曲 (标准格式)"),
         QStringLiteral("{{张三,店小二},{王二麻子}}")},
        {QStringLiteral("3行 - 张三、店小二作词 王二麻子作曲 (标准格式)"),
         QStringLiteral("{{张三,店小二}作词,{王二麻子}作曲}")},
        {QStringLiteral("3行 - 分散对齐"),
         QStringLiteral("{{第一行文字,还有第二行文字,哈哈还有第三行文字}　,{}　}")},
        {QStringLiteral("4行 - 张三、店小二作词 王二麻子作曲 王五译配 (标准格式)"),
         QStringLiteral("{{张三,店小二}作词,{王二麻子}作曲,{王五}译配}")},
        {QStringLiteral("4行 - 分散对齐"),
         QStringLiteral("{{第一行文字,还有第二行文字,哈哈还有第三行文字,最后不要忘了第四行文字}　,{}　}")},
        {QStringLiteral("多行文字(左对齐)"),
         QStringLiteral("第一行文字\\n还有第二行文字\\n哈哈还有第三行文字")},
        {QStringLiteral("多行文字(右对齐)"),
         QStringLiteral("{第一行文字\\n还有第二行文字\\n哈哈还有第三行文字}")},
    };
    return R;
}

// Hands the three widgets back through the reference parameters. The returned layout belongs to no
// widget yet, so the caller has to add it to the layout of AForm; signals are left to the caller
// too.
QVBoxLayout *HMI_CreateTitleTextColumn(QWidget *AForm, const QStringList &ATips,
                                       TVek4HMILabeledEdit *&AFinalText, TVek4HMIImage *&APreview,
                                       QPlainTextEdit *&AMemTips) {
    AFinalText = new TVek4HMILabeledEdit(AForm, QStringLiteral("ledFinalText"), QStringLiteral("ABC代码："));
    AFinalText->setMinimumWidth(360);
    auto *gbPreview = new QGroupBox(QStringLiteral("预览"), AForm);
    APreview = new TVek4HMIImage(gbPreview, QStringLiteral("imgPreview"), QSize(360, 100));
    (new QVBoxLayout(gbPreview))->addWidget(APreview);
    auto *gbTips = new QGroupBox(QStringLiteral("说明"), AForm);
    AMemTips = HMI_CreateMemo(gbTips, QStringLiteral("memTips"));
    AMemTips->setReadOnly(true);
    AMemTips->setPlainText(ATips.join(u'\n'));
    AMemTips->setMaximumHeight(80);
    (new QVBoxLayout(gbTips))->addWidget(AMemTips);
    auto *TextRow = new QHBoxLayout;
    TextRow->addWidget(AFinalText->EditLabel());
    TextRow->addWidget(AFinalText, 1);
    auto *Column = new QVBoxLayout;
    Column->addLayout(TextRow);
    Column->addWidget(gbPreview);
    Column->addWidget(gbTips);
    // Takes the spare height, so the field, preview and tips stay together at the top beside a
    // tall format list.
    Column->addStretch(1);
    return Column;
}

// AFormats is held by reference and not copied: pass a table that outlives the dialog, never a
// temporary.
TVek4FormEditTitleBlock_GetABCTextBase::TVek4FormEditTitleBlock_GetABCTextBase(
    const QString &AName, const QString &ACaption, TVek4SectionTitleItemType AItemType,
    const std::vector<TrecVek4TitleTextFormat> &AFormats, const QStringList &ATips)
    : FItemType(AItemType), FFormats(AFormats) {
    setObjectName(AName);
    setWindowTitle(ACaption);
    QStringList Captions;
    // Captions are taken in table order, so that the radio index can be used directly as the index
    // into FFormats.
    for (const TrecVek4TitleTextFormat &F : AFormats)
        Captions << F.Caption;
    rdgFormat = new TVek4HMIRadioGroup(this, QStringLiteral("rdgFormat"), QStringLiteral("格式"), Captions);
    // The text field does not exist yet and OnClick is assigned only further down, so this merely
    // selects the first row; SetHMIFromInfo later fills in its text.
    rdgFormat->SetItemIndex(0);
    QVBoxLayout *Right = HMI_CreateTitleTextColumn(this, ATips, ledFinalText, imgPreview, memTips);

    rdgFormat->OnClick = [this] { ApplyFormat(); };
    // Typing by hand redraws the preview but leaves the radio selection alone, so the field may
    // differ from the selected format.
    connect(ledFinalText, &QLineEdit::textChanged, this, [this] { RedrawPreview(); });

    auto *Columns = new QHBoxLayout;
    Columns->addWidget(rdgFormat);
    Columns->addLayout(Right, 1);
    auto *Main = new QVBoxLayout(this);
    Main->addLayout(Columns);
    Main->addLayout(CreateButtons(false, true));
}

void TVek4FormEditTitleBlock_GetABCTextBase::SetHMIFromInfo(
    const TrecVek4FormInfo_GetABCTextOfTitleItem &AInfo) {
    ledFinalText->setText(AInfo.ABCText);
    // The chosen format overrides the text given, so every picker opens on its first format.
    ApplyFormat();
}

// Takes the field as it stands: edits made after choosing a format are kept, and an empty field
// gives an empty text.
void TVek4FormEditTitleBlock_GetABCTextBase::GetInfoFromHMI(
    TrecVek4FormInfo_GetABCTextOfTitleItem &AInfo) const {
    AInfo.ABCText = ledFinalText->text();
}

// Replaces whatever the field holds, hand edits included. Index 4 of the key-and-meters table, for
// example, gives {1=E}.
void TVek4FormEditTitleBlock_GetABCTextBase::ApplyFormat() {
    const int32_t i = rdgFormat->ItemIndex();
    // The sign is tested before the cast to size_t, where a negative index would become a huge
    // one; an index outside the table clears the field.
    ledFinalText->setText(i >= 0 && i < int32_t(FFormats.size()) ? FFormats[size_t(i)].Text : QString());
    // QLineEdit signals textChanged only when the text differs, so this call covers a format whose
    // text is already in the field.
    RedrawPreview();
}

// Draws from the field and not from the table, so hand-typed text is previewed as well.
void TVek4FormEditTitleBlock_GetABCTextBase::UpdatePreview() {
    HMI_DrawTitleItemPreview(imgPreview, FItemType, ledFinalText->text());
}

// The item type and the table belong together: the type tells the preview which item to draw the
// text as.
TVek4FormEditTitleBlock_KeyAndMeters_GetABCText::TVek4FormEditTitleBlock_KeyAndMeters_GetABCText()
    : TVek4FormEditTitleBlock_GetABCTextBase(
          QStringLiteral("TVek4FormEditTitleBlock_KeyAndMeters_GetABCText"), QStringLiteral("编辑调号拍号"),
          tbitKeyAndMeters, TitleTextFormats_KeyAndMeters(), EditTips()) {}

TVek4FormEditTitleBlock_Expression_GetABCText::TVek4FormEditTitleBlock_Expression_GetABCText()
    : TVek4FormEditTitleBlock_GetABCTextBase(QStringLiteral("TVek4FormEditTitleBlock_Expression_GetABCText"),
                                             QStringLiteral("编辑速度表情"), tbitExpression,
                                             TitleTextFormats_Expression(), EditTips()) {}

// The empty string among the added tips gives a blank line before the F1 hint.
TVek4FormEditTitleBlock_WordsByAndMusicBy_GetABCText::TVek4FormEditTitleBlock_WordsByAndMusicBy_GetABCText()
    : TVek4FormEditTitleBlock_GetABCTextBase(
          QStringLiteral("TVek4FormEditTitleBlock_WordsByAndMusicBy_GetABCText"),
          QStringLiteral("编辑词曲作者"), tbitWordsByAndMusicBy, TitleTextFormats_WordsByAndMusicBy(),
          EditTips() + QStringList{QString(), QStringLiteral("按F1可在光标处插入全角空格。")}) {
    // The literal is the full-width space U+3000, not an ASCII space. insert() replaces a
    // selection if there is one and signals textChanged, so the preview follows.
    AddKey(Qt::Key_F1, Qt::NoModifier, [this] { ledFinalText->insert(QStringLiteral("　")); });
}
