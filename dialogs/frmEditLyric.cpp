/*
 * Edits one syllable with its prefix, its centred characters and its underlines. The controls hold
 * the state: CurrentData reads them and EditLyric_MakeData turns them into the record, and the
 * preview and the result both come from there, so they agree. Nearly every change of a control
 * asks for a redraw directly, while Check_Main guards what the preview tolerates, such as an empty
 * syllable.
 */
#include "frmEditLyric.h"

#include "Vek4.ABC.Common.h"
#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.Controls.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>

// With prefix "(男)", lyric "我们" and a centred count of 1, the text is "(男)我们" and the centred
// range starts at 3 with length 1. A count of 5 would be cut to 2, so the range cannot run past
// the text.
TrecVek4SymbolPureLyricData EditLyric_MakeData(const QString &APrefix, const QString &ALyric,
                                               int32_t ACenteredCount, int32_t AUnderlineCount) {
    const QString Prefix = APrefix.trimmed();
    const QString Lyric = ALyric.trimmed();
    TrecVek4SymbolPureLyricData Data;
    Data.Text = Prefix + Lyric;
    Data.TextCenteredRange =
        TKtRange::Create(int32_t(Prefix.size()), std::min(ACenteredCount, int32_t(Lyric.size())));
    // One entry for each character of Text, zeroed before SetUnderlineCount so that the prefix has
    // defined counts too.
    Data.TextUnderlineCountArray.assign(Data.Text.size(), 0);
    Data.SetUnderlineCount(AUnderlineCount);
    return Data;
}

TVek4FormEditLyric::TVek4FormEditLyric() {
    setObjectName(QStringLiteral("TVek4FormEditLyric"));
    setWindowTitle(QStringLiteral("修改单个歌词"));
    ledLyricText =
        new TVek4HMILabeledEdit(this, QStringLiteral("ledLyricText"), QStringLiteral("歌词(可一音多字)："));
    cbbPrefixText = HMI_CreateComboBox(
        this, QStringLiteral("cbbPrefixText"),
        {QStringLiteral("(男)"), QStringLiteral("(女)"), QStringLiteral("(合)"), QStringLiteral("(伴)"),
         QStringLiteral("(独)"), QStringLiteral("(齐)"), QStringLiteral("1."), QStringLiteral("2."),
         QStringLiteral("3."), QStringLiteral("4."), QStringLiteral("1.2."), QStringLiteral("1.3."),
         QStringLiteral("2.3."), QStringLiteral("1-3."), QStringLiteral("1-4."), QStringLiteral("(张三)")});
    cbbPrefixText->setEditable(true);
    // No entry chosen leaves the edit field empty, so a syllable has no prefix until one is picked
    // or typed.
    cbbPrefixText->setCurrentIndex(-1);
    sedCenteredCharCount = HMI_CreateSpinEdit(this, QStringLiteral("sedCenteredCharCount"), 1, 20);
    sedCenteredCharCount->setValue(1);
    sedUnderlineCount = HMI_CreateSpinEdit(this, QStringLiteral("sedUnderlineCount"), 0, 3);
    sedUnderlineCount->setValue(0);
    cbZoomIn = HMI_CreateCheckBox(this, QStringLiteral("cbZoomIn"), QStringLiteral("放大"));
    cbZoomIn->setChecked(true);
    imgPreview = new TVek4HMIImage(this, QStringLiteral("imgPreview"), QSize(260, 160));

    connect(ledLyricText, &QLineEdit::textChanged, this, [this] { RedrawPreview(); });
    connect(cbbPrefixText, &QComboBox::currentTextChanged, this, [this] { RedrawPreview(); });
    connect(sedCenteredCharCount, &QSpinBox::valueChanged, this, [this] {
        // More centred characters than the syllable has go back to all of them.
        if (sedCenteredCharCount->value() > LyricCharCount()) {
            // Keeps the correction from running this handler, and so the redraw, a second time.
            // For an empty syllable the count is 0, but the spin box holds at its minimum of 1.
            const QSignalBlocker Blocker(sedCenteredCharCount);
            sedCenteredCharCount->setValue(LyricCharCount());
        }
        RedrawPreview();
    });
    connect(sedUnderlineCount, &QSpinBox::valueChanged, this, [this] { RedrawPreview(); });
    connect(cbZoomIn, &QCheckBox::toggled, this, [this] { RedrawPreview(); });

    auto *Grid = new QGridLayout;
    HMI_AddEditRow(Grid, 0, ledLyricText);
    Grid->addWidget(HMI_CreateLabel(this, QStringLiteral("前缀(比如“(男)”)：")), 1, 0);
    Grid->addWidget(cbbPrefixText, 1, 1);
    Grid->addWidget(HMI_CreateLabel(this, QStringLiteral("居中字符的数量：")), 2, 0);
    Grid->addWidget(sedCenteredCharCount, 2, 1);
    Grid->addWidget(HMI_CreateLabel(this, QStringLiteral("节奏线(底部横线)的数量：")), 3, 0);
    Grid->addWidget(sedUnderlineCount, 3, 1);
    Grid->addWidget(cbZoomIn, 4, 1);
    auto *Top = new QHBoxLayout;
    Top->addLayout(Grid);
    Top->addWidget(imgPreview, 0, Qt::AlignCenter);
    auto *Main = new QVBoxLayout(this);
    Main->addLayout(Top);
    Main->addLayout(CreateButtons(true, true));
}

void TVek4FormEditLyric::SetHMIFromInfo(const TrecVek4FormInfo_EditLyric &AInfo) {
    // The text goes in before the count, whose handler measures against this field: with the field
    // still empty, a count of 3 would be pulled down to 1.
    ledLyricText->setText(AInfo.Value.GetLyricText());
    cbbPrefixText->setCurrentText(AInfo.Value.GetPrefixText());
    sedCenteredCharCount->setValue(AInfo.Value.GetCenteredTextCharCount());
    sedUnderlineCount->setValue(AInfo.Value.GetUnderlineMaxCount());
}

void TVek4FormEditLyric::GetInfoFromHMI(TrecVek4FormInfo_EditLyric &AInfo) const {
    AInfo.Value = CurrentData();
}

bool TVek4FormEditLyric::Check_Main(bool bShowMessage) {
    QString Message;
    if (ABC_TextIsBlank(ledLyricText->text()))
        Message = QStringLiteral("歌词文本不能是空的！");
    else if (sedCenteredCharCount->value() > LyricCharCount())
        Message = QStringLiteral("居中字符数量超出范围！");
    if (Message.isEmpty()) return true;
    if (bShowMessage) ShowMessage(Message);
    return false;
}

TrecVek4SymbolPureLyricData TVek4FormEditLyric::CurrentData() const {
    return EditLyric_MakeData(cbbPrefixText->currentText(), ledLyricText->text(),
                              sedCenteredCharCount->value(), sedUnderlineCount->value());
}

int32_t TVek4FormEditLyric::LyricCharCount() const {
    // Trimmed as in EditLyric_MakeData, so the limit matches the text that is really stored.
    // Counts UTF-16 units.
    return int32_t(ledLyricText->text().trimmed().size());
}

// The picture is whitened first, so a syllable that is not valid leaves it blank instead of
// showing the last one.
void TVek4FormEditLyric::UpdatePreview() {
    QImage &Bitmap = imgPreview->Bitmap();
    Bitmap.fill(Qt::white);
    TrecVek4SymbolLyric Lyric;
    Lyric.SetToDefault();
    Lyric.Data = CurrentData();
    if (!Lyric.IsValid()) return;
    const float Scale = cbZoomIn->isChecked() ? 2.0f : 1.0f;
    // May be null; the syllable is then drawn without a note, as the flag in the call below says.
    TVek4Symbol *Note = GetAnchorSymbol();
    HMI_DrawLyricToCanvas(Bitmap, &Lyric, QPoint(Bitmap.width() / 2, Bitmap.height() / 2), Scale,
                          Note != nullptr, Note);
}
