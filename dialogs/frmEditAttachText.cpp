/*
 * Edits one special text: its characters or codes, font role and hidden flag, on top of the
 * placement controls it inherits. Commas are stored escaped but edited as plain commas, so
 * SetHMIFromInfo unescapes the text and ReadText escapes it again. GetInfoFromHMI and
 * DrawAttachment both go through ReadText, so the preview is drawn from the values that would be
 * stored. The code picker and the auto-correction only replace the edit's text, and the redraw
 * follows from its change signal.
 */
#include "frmEditAttachText.h"

#include "MyUtils.Windows.Dialogs.h"
#include "Vek4.ABC.Common.h"
#include "Vek4.Basic.FontInfo.h"
#include "Vek4.HMI.Controls.h"
#include "frmEditAttachText_GetABCText.h"
#include "frmVek5DetectABCText.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QSpinBox>

namespace {
// The stored form of a comma: a literal backslash followed by five digits, not a control
// character.
const QString EscapedComma = QStringLiteral("\\00044");
}

// Escapes the commas that stand outside braces: "a,{K,M},b" becomes "a\00044{K,M}\00044b".
QString TVek4FormEditAttachText::EscapeCommas(const QString &AText) {
    if (AText == QStringLiteral(",")) return EscapedComma;
    const TKtRangeArray Parts =
        ABC_SplitRangeByChar(AText, TKtRange::Create(0, int32_t(AText.size())), QLatin1Char(','), true, true);
    // With no more than one part there is no comma to replace, so the text is returned as it came.
    if (Parts.size() <= 1) return AText;
    // Commas inside braces separate the values of a code (a key and a meter) and must stay as they are.
    QString R;
    // Counts the open braces. A closing brace without an opening one does not take it below 0, so
    // later commas are still escaped, while a brace left open keeps every comma after it plain.
    int32_t Depth = 0;
    for (const QChar C : AText) {
        if (C == QLatin1Char('{'))
            ++Depth;
        else if (C == QLatin1Char('}') && Depth > 0)
            --Depth;
        if (C == QLatin1Char(',') && Depth == 0)
            R += EscapedComma;
        else
            R += C;
    }
    return R;
}

QString TVek4FormEditAttachText::UnescapeCommas(const QString &AText) {
    // A copy is needed because replace changes the string in place. The sequence is replaced
    // wherever it occurs, inside braces too.
    QString R = AText;
    return R.replace(EscapedComma, QStringLiteral(","));
}

TVek4FormEditAttachText::TVek4FormEditAttachText() : TVek4FormEditAttachPlaced(true) {
    setObjectName(QStringLiteral("TVek4FormEditAttachText"));
    setWindowTitle(QStringLiteral("编辑特殊文字"));
    SetEditCaptions(QStringLiteral("添加特殊文字"), QStringLiteral("修改特殊文字"),
                    QStringLiteral("删除特殊文字"));
    btnedText = new TVek4HMIButtonedEdit(this, QStringLiteral("btnedText"),
                                         {QStringLiteral("设置ABC代码…"), QStringLiteral("示范填写"),
                                          QStringLiteral("自动更正…"), QStringLiteral("字符映射程序…")});
    // The indexes follow the captions above: 2 is auto-correction, 3 the character map, and both 0
    // and 1 open the code picker. Reordering the captions means changing these tests.
    btnedText->OnMenuItem = [this](int32_t AIndex, const QString &) {
        if (AIndex == 2)
            AutoCorrect();
        else if (AIndex == 3)
            TKtMyUtilsWindows::MyShellExec_CharMap(true);
        else
            PickCode();
    };
    connect(btnedText, &QLineEdit::textChanged, this, [this] { RedrawPreview(); });
    QStringList Roles;
    // Items follow the enum from fuDefault on. Loading and reading convert with a fixed shift of
    // 1, so they rely on fuDefault being 1 and on the roles having no gaps.
    for (int32_t u = fuDefault; u <= fuWaterMark; ++u)
        Roles << FontUsage_GetDisplayName(TVek4FontUsage(u));
    cbbFontUsage = HMI_CreateComboBox(this, QStringLiteral("cbbFontUsage"), Roles);
    cbbFontUsage->setMaxVisibleItems(28);
    connect(cbbFontUsage, &QComboBox::currentIndexChanged, this, [this] { RedrawPreview(); });
    cbHide = HMI_CreateCheckBox(this, QStringLiteral("cbHide"), QStringLiteral("隐藏"));
    sedHorzLocation_MeasurePos =
        HMI_CreateSpinEdit(this, QStringLiteral("sedHorzLocation_MeasurePos"), 0, 99999);
    sedHorzLocation_NotePos = HMI_CreateSpinEdit(this, QStringLiteral("sedHorzLocation_NotePos"), 0, 99999);
    AddKey(Qt::Key_F1, Qt::NoModifier, [this] { PickCode(); });
    AddKey(Qt::Key_F2, Qt::NoModifier, [this] { AutoCorrect(); });

    auto *gbLocation = new QGroupBox(QStringLiteral("关联位置"), this);
    // The location is for display only: the box is disabled, and ReadText does not read its two
    // numbers.
    gbLocation->setEnabled(false);
    auto *LocationRow = new QHBoxLayout(gbLocation);
    LocationRow->addWidget(HMI_CreateLabel(gbLocation, QStringLiteral("第")));
    LocationRow->addWidget(sedHorzLocation_MeasurePos);
    LocationRow->addWidget(HMI_CreateLabel(gbLocation, QStringLiteral("小节，第")));
    LocationRow->addWidget(sedHorzLocation_NotePos);
    LocationRow->addWidget(HMI_CreateLabel(gbLocation, QStringLiteral("个音符")));
    auto *Own = new QGridLayout;
    Own->addWidget(HMI_CreateLabel(this, QStringLiteral("文字(或代码)：")), 0, 0);
    Own->addWidget(btnedText, 0, 1, 1, 2);
    Own->addWidget(HMI_CreateLabel(this, QStringLiteral("字体：")), 1, 0);
    Own->addWidget(cbbFontUsage, 1, 1);
    Own->addWidget(cbHide, 1, 2);
    Own->addWidget(gbLocation, 2, 0, 1, 3);
    // Comes after all of the editor's own controls are in their grid, since this call places that
    // grid in the form.
    BuildLayout(Own);
    btnedText->setFocus();
}

void TVek4FormEditAttachText::SetHMIFromInfo(const TrecVek4FormInfo_EditAttachments &AInfo) {
    if (!AInfo.Value.IsText()) return;
    const TrecVek4SymbolAttachText &T = AInfo.Value.Text;
    btnedText->setText(UnescapeCommas(T.Text_ABC));
    const int32_t Role = int32_t(T.FontUsage) - 1;
    // A role without an item clears the selection instead of picking a wrong one; ReadText then
    // leaves the record's font role as it was.
    cbbFontUsage->setCurrentIndex(Role >= 0 && Role < cbbFontUsage->count() ? Role : -1);
    cbHide->setChecked(T.bHide);
    // The values are matched by position, so their order must stay that of the fields in
    // TrecVek4HMIAttachPlacement.
    FillPlacement({AInfo.Value.Header.OffsetCoef, T.Transform, T.Ocupy, T.Color, T.bAutoColor});
    const TrecVek4HorzLocation &L = AInfo.Value.Header.HorzLocation;
    const bool bBarlineAndNote = L.IsAbsLocate_BarlineAndNote();
    // Stored positions count from 0 and are shown from 1, so barline position 3 appears as 4. A
    // shown 0 means the item is not located by barline and note.
    sedHorzLocation_MeasurePos->setValue(bBarlineAndNote ? L.AbsLocate_BarlineAndNote_BarlinePos + 1 : 0);
    sedHorzLocation_NotePos->setValue(bBarlineAndNote ? L.AbsLocate_BarlineAndNote_NotePos + 1 : 0);
}

void TVek4FormEditAttachText::ReadText(TrecVek4SectionItem_Attachments &AValue) const {
    TrecVek4SymbolAttachText &T = AValue.Text;
    // Commas are escaped before the text is handed over, because this setter expects text that is
    // already escaped.
    T.SetABCTextFromEscapedText(EscapeCommas(btnedText->text()));
    const int32_t Role = cbbFontUsage->currentIndex();
    if (Role >= 0) T.FontUsage = TVek4FontUsage(Role + 1);
    T.bHide = cbHide->isChecked();
    const TrecVek4HMIAttachPlacement P = ReadPlacement();
    // The offset belongs to the item's header, while the rest of the placement goes into the text
    // record.
    AValue.Header.OffsetCoef = P.OffsetCoef;
    T.Transform = P.Transform;
    T.Ocupy = P.Ocupy;
    T.Color = P.Color;
    T.bAutoColor = P.bAutoColor;
}

void TVek4FormEditAttachText::GetInfoFromHMI(TrecVek4FormInfo_EditAttachments &AInfo) const {
    if (AInfo.Value.IsText()) ReadText(AInfo.Value);
}

// Text made only of spaces counts as empty and fails the check; the message appears only when the
// caller asks for it.
bool TVek4FormEditAttachText::Check_Main(bool bShowMessage) {
    if (!btnedText->text().trimmed().isEmpty()) return true;
    if (bShowMessage) ShowMessage(QStringLiteral("存在非法数值！"));
    return false;
}

void TVek4FormEditAttachText::DrawAttachment(QImage &ABitmap, const TrecVek4HMIAttachContext &AContext,
                                             QPoint AAnchorPt) {
    // Each redraw starts from a fresh default item, so values the controls do not supply, such as
    // the font role when none is selected, come from the defaults. Only its text record is passed
    // on, so the offset reaches the drawing through AContext.
    TrecVek4SectionItem_Attachments Item;
    Item.SetToDefaultForText();
    ReadText(Item);
    HMI_DrawAttachTextToCanvas(ABitmap, &Item.Text, AContext, AAnchorPt);
}

void TVek4FormEditAttachText::PickCode() {
    TrecVek4FormInfo_GetABCTextOfAttachText Info;
    Info.SetToDefaultForInternalUsage();
    // The edit changes only when the dialog reports success; otherwise the typed text stays.
    if (HMI_RunDialog<TFormVek4GetABCTextOfAttachText>(Info, this)) btnedText->setText(Info.ABCText);
}

void TVek4FormEditAttachText::AutoCorrect() {
    TrecVek5FormInfo_DetectABCText Info;
    // The text is passed as it stands in the edit, with plain commas; escaping is left to
    // ReadText.
    Info.ABCText_Old = btnedText->text();
    if (ShowDialog_DetectABCText(Info, this)) btnedText->setText(Info.ABCText_New);
}

QString TVek4FormEditAttachText::HelpText() const {
    // This part ends with a line break and the introduction below does not, because PageKeysHelp
    // adds the break after it.
    return QStringLiteral(
               "“特殊文字”编辑窗口帮助\r\n"
               "-------------------------------------\r\n"
               "特殊文字的功能极为强大：可实现任意文字，任意字体，任意大小，任意颜色，多种变换.\r\n"
               "(1) 文字可以是普通文字，也可以是花括号括起的符号代码，二者可以混排.\r\n"
               "(2) 字体、颜色、大小、旋转、镜像、倾斜和占位都在本窗口设置，预览即时显示.\r\n"
               "(3) 特殊文字在添加之后，可双击进行详细编辑修改. 还可以进行复制粘贴操作.\r\n"
               "本窗口相关快捷键：\r\n"
               "(1) F1-->设置ABC代码\r\n"
               "(2) F2-->自动更正ABC代码\r\n") +
           PageKeysHelp(
               QStringLiteral("在扩展模式下，点击某个特殊文字，使其高亮(变成蓝底白字)，然后可使用如下快捷:"));
}
