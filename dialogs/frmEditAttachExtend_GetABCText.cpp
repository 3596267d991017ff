/*
 * Offers a catalogue of music glyphs and turns the chosen one into ABC code. The catalogue is
 * written as runs of consecutive codes and expanded once into pages. A click on a glyph button
 * ends in ChooseGlyph, which writes the code into the final text. That text is the dialog's whole
 * result: the preview is parsed from it and GetInfoFromHMI returns it.
 */
#include "frmEditAttachExtend_GetABCText.h"

#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.Controls.h"
#include "Vek4.HMI.PageControlCoreSymbol.h"
#include "Vek4.Symbol.AttachExtend.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QPlainTextEdit>

namespace {
// Count codes starting at First, so {0xF000, 17} covers 0xF000 to 0xF010.
struct TRun {
    char16_t First;
    int32_t Count;
};

// Runs are expanded in the order given, which becomes the order of the glyphs on the page. The
// caption is taken as UTF-8. The sum needs the cast back because adding an int32_t widens
// char16_t.
TrecVek4ExtendSymbolGroup MakeGroup(const char *ACaption, std::initializer_list<TRun> ARuns) {
    TrecVek4ExtendSymbolGroup G;
    G.Caption = QString::fromUtf8(ACaption);
    for (const TRun &R : ARuns)
        for (int32_t i = 0; i < R.Count; ++i)
            G.Unicodes.push_back(char16_t(R.First + i));
    return G;
}
} // namespace

const std::vector<TrecVek4ExtendSymbolGroup> &ExtendSymbolGroups() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // Runs follow the wanted display order, not the numeric one: in "音符1" the two glyphs from
    // 0xF240 stand between 0xF147 and 0xF148. Codes between runs, such as 0xF011 to 0xF01F, are
    // left out.
    static const std::vector<TrecVek4ExtendSymbolGroup> Groups = {
        MakeGroup("通用1", {{0xF000, 17}, {0xF020, 13}, {0xF030, 15}, {0xF040, 12}}),
        MakeGroup("通用2", {{0xF050, 15}, {0xF060, 16}, {0xF080, 23}}),
        MakeGroup("通用3", {{0xF0B0, 14}, {0xF0C0, 16}, {0xF0D0, 23}}),
        MakeGroup(
            "音符1",
            {{0xF0F0, 15}, {0xF100, 32}, {0xF120, 14}, {0xF130, 14}, {0xF13F, 9}, {0xF240, 2}, {0xF148, 7}}),
        MakeGroup("音符2", {{0xF580, 35}}),
        MakeGroup("序号", {{0xF150, 50}, {0xF182, 6}}),
        MakeGroup("字母", {{0xF190, 92}}),
        MakeGroup("图形", {{0xF200, 43}}),
        MakeGroup("民乐1", {{0xF300, 28}, {0xF341, 7}, {0xF500, 63}}),
        MakeGroup("民乐2", {{0xF480, 84}}),
        MakeGroup("线谱", {{0xF600, 220}}),
        MakeGroup("其他", {{0xF5C0, 51}}),
    };
    return Groups;
}

QString ExtendSymbol_Hint(char16_t AUnicode) {
    // The digits are put in upper case before they are inserted, so the rest of the hint keeps its
    // case. Short codes are padded: 0x41 gives " Unicode = x0041(00065)".
    const QString Hex = QStringLiteral("%1").arg(uint32_t(AUnicode), 4, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral(" Unicode = x%1(%2)").arg(Hex).arg(uint32_t(AUnicode), 5, 10, QLatin1Char('0'));
}

TFormVek4GetABCTextOfAttachExtend::TFormVek4GetABCTextOfAttachExtend() {
    setObjectName(QStringLiteral("TFormVek4GetABCTextOfAttachExtend"));
    setWindowTitle(QStringLiteral("选择扩展符号(获取扩展符号的ABC代码)"));
    auto *gbExtendSymbols = new QGroupBox(this);
    gbExtendSymbols->setObjectName(QStringLiteral("gbExtendSymbols"));
    pgcPages = new TVek4PageControlCoreSymbol(gbExtendSymbols,
                                              [this](QObject *, char16_t ACode) { ChooseGlyph(ACode); });
    pgcPages->setObjectName(QStringLiteral("pgcPages"));
    // Twelve buttons to a row and eight rows in view, whatever size the dialog is given.
    pgcPages->setMinimumSize(12 * HMI_SymbolCell_ButtonSize + 32, 8 * HMI_SymbolCell_ButtonSize + 40);
    (new QVBoxLayout(gbExtendSymbols))->addWidget(pgcPages);
    ledFinalText = new TVek4HMILabeledEdit(this, QStringLiteral("ledFinalText"), QStringLiteral("ABC代码："));
    ledFinalText->setReadOnly(true);
    memRemark = HMI_CreateMemo(this, QStringLiteral("memRemark"));
    memRemark->setReadOnly(true);
    memRemark->setPlainText(QStringLiteral("说明：扩展符号添加之后，可在扩展模式下双击进行详细编辑修改。"));
    memRemark->setMaximumHeight(48);
    imgPreview = new TVek4HMIImage(this, QStringLiteral("imgPreview"), QSize(96, 96));

    auto *Bottom = new QHBoxLayout;
    auto *Final = new QVBoxLayout;
    auto *FinalRow = new QHBoxLayout;
    FinalRow->addWidget(ledFinalText->EditLabel());
    FinalRow->addWidget(ledFinalText);
    Final->addLayout(FinalRow);
    Final->addWidget(memRemark);
    Bottom->addLayout(Final, 1);
    Bottom->addWidget(imgPreview);
    auto *Main = new QVBoxLayout(this);
    Main->addWidget(gbExtendSymbols, 1);
    Main->addLayout(Bottom);
    Main->addLayout(CreateButtons(false, false));
    resize(640, 520);
}

void TFormVek4GetABCTextOfAttachExtend::SetHMIFromInfo(
    const TrecVek4FormInfo_GetABCTextOfAttachExtend &AInfo) {
    setWindowTitle(AInfo.bForExternalUsage ? QStringLiteral("简易添加扩展符号")
                                           : QStringLiteral("选择扩展符号"));
    memRemark->setVisible(AInfo.bForExternalUsage);
    // An index outside the pages falls back to the first: with twelve pages, both -1 and 12 open
    // page 0.
    const int32_t Page =
        AInfo.InitPageIndex >= 0 && AInfo.InitPageIndex < pgcPages->count() ? AInfo.InitPageIndex : 0;
    pgcPages->setCurrentIndex(Page);
    pgcPages->FillPage(Page); // the caller may look at the page before the dialog shows
    ledFinalText->setText(AInfo.ABCText);
}

// The whole record is reset, so the page index and usage flag the caller passed in do not come
// back. The text is written after the reset so that the reset cannot overwrite it.
void TFormVek4GetABCTextOfAttachExtend::GetInfoFromHMI(
    TrecVek4FormInfo_GetABCTextOfAttachExtend &AInfo) const {
    AInfo.SetToDefaultForInternalUsage();
    AInfo.ABCText = ledFinalText->text();
}

// 0xF0B0 becomes "\xf0b0"; the padding keeps four digits for smaller codes too. The final text has
// no connection to the preview, hence the explicit redraw.
void TFormVek4GetABCTextOfAttachExtend::ChooseGlyph(char16_t AUnicode) {
    ledFinalText->setText(QStringLiteral("\\x%1").arg(uint32_t(AUnicode), 4, 16, QLatin1Char('0')));
    RedrawPreview();
}

// The code is parsed back from the final text, so a code passed in by the caller is drawn the same
// way as a clicked one. When GetUnicode gives 0 the picture stays white.
void TFormVek4GetABCTextOfAttachExtend::UpdatePreview() {
    imgPreview->Bitmap().fill(Qt::white);
    TrecVek4FormInfo_GetABCTextOfAttachExtend Info;
    Info.ABCText = ledFinalText->text();
    if (Info.GetUnicode() != 0)
        HMI_DrawRecordCenteredToImage<TVek4SymbolAttachExtend>(
            imgPreview->Bitmap(), Info.ToRecVek4SymbolAttachExtend(), 0.9f, false);
    imgPreview->update();
}
