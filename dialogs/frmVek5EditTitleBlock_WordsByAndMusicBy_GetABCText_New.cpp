/*
 * Builds the credits text of a title block from four rows of fields, in one of two formats. An
 * edit to a field, a new alignment or a switch of format leads to Recompute, which puts FinalText
 * into the read-only ledFinalText and redraws the preview from there. ledFinalText is also what
 * the caller's text is put into and what is handed back, so the fields are never parsed from an
 * existing text. The sample menus and the copy buttons work by writing the fields, whose change
 * signals then drive the same path.
 */
#include "frmVek5EditTitleBlock_WordsByAndMusicBy_GetABCText_New.h"

#include "Vek4.HMI.Controls.h"
#include "frmVek4EditTitleBlock_GetABCText.h"
#include "frmVek4EditTitleBlock_SimpleSetup.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

namespace {
// Suggestions only: the role boxes are editable, and the last two samples use roles such as 唱歌
// that are not listed here.
const QStringList &Roles() {
    static const QStringList R = {QStringLiteral("词"),   QStringLiteral("曲"),   QStringLiteral("唱"),
                                  QStringLiteral("谱"),   QStringLiteral("作词"), QStringLiteral("作曲"),
                                  QStringLiteral("词曲"), QStringLiteral("编配"), QStringLiteral("译配"),
                                  QStringLiteral("改编"), QStringLiteral("演唱"), QStringLiteral("记谱"),
                                  QStringLiteral("制谱"), QStringLiteral("整理"), QStringLiteral("记谱整理")};
    return R;
}

// Braces delimit names and columns in the composed text, so a typed one would be read as
// structure: "{张三}" becomes "张三".
QString WithoutBraces(QString AText) {
    return AText.remove(u'{').remove(u'}');
}

// One entry of the standard sample menu: the caption to show and the values to put into the rows.
struct TStandardSample {
    const char16_t *Caption;
    // Author and role of rows 1 to 3; row 4 is set only by the last item.
    const char16_t *Rows[4][2];
    // When false, row 4 holds null pointers and must not be read; FillStandardSample then stops
    // after row 3.
    bool bSetsRow4;
};

// Items 5 and 6 fill the roles their captions show.
const TStandardSample StandardSamples[] = {
    {u"张三 词 店小二 曲", {{u"张三", u"词"}, {u"店小二", u"曲"}, {u"", u""}, {}}, false},
    {u"张三 作词 店小二 作曲", {{u"张三", u"作词"}, {u"店小二", u"作曲"}, {u"", u""}, {}}, false},
    {u"张三、店小二 词 王二麻子 曲", {{u"张三、店小二", u"词"}, {u"王二麻子", u"曲"}, {u"", u""}, {}}, false},
    {u"张三,店小二 词 王二麻子 曲", {{u"张三,店小二", u"词"}, {u"王二麻子", u"曲"}, {u"", u""}, {}}, false},
    {u"张三,店小二 作词 王二麻子,王五 曲",
     {{u"张三,店小二", u"作词"}, {u"王二麻子,王五", u"曲"}, {u"", u""}, {}},
     false},
    {u"张三 作词 店小二 作曲 王二麻子 译配",
     {{u"张三", u"作词"}, {u"店小二", u"作曲"}, {u"王二麻子", u"译配"}, {}},
     false},
    {u"张三 唱歌 店小二 跳舞 王二麻子 翻跟头",
     {{u"张三", u"唱歌"}, {u"店小二", u"跳舞"}, {u"王二麻子", u"翻跟头"}, {}},
     false},
    {u"张三 唱歌 店小二 跳舞 王二麻子 翻跟头 吃瓜群众 围观",
     {{u"张三", u"唱歌"}, {u"店小二", u"跳舞"}, {u"王二麻子", u"翻跟头"}, {u"吃瓜群众", u"围观"}},
     true},
};

// One entry of the free-line sample menu. Here an empty string is a real value that clears its
// line.
struct TOtherSample {
    const char16_t *Caption;
    // Kept apart from the caption because the spacing differs: the fifth item puts an ideographic
    // space into 张三 so that it is as wide as 店小二 on the next line.
    const char16_t *Lines[4];
};

const TOtherSample OtherSamples[] = {
    {u"作词：张三 作曲：店小二 (单行)", {u"作词：张三 作曲：店小二", u"", u"", u""}},
    {u"张三 作词 店小二 作曲 (单行)", {u"张三 作词  店小二 作曲", u"", u"", u""}},
    {u"作词：张三 作曲：店小二", {u"作词：张三", u"作曲：店小二", u"", u""}},
    {u"作词：张三、李四 作曲：店小二 演唱：王二麻子 旁观：吃瓜群众",
     {u"作词：张三、李四", u"作曲：店小二", u"演唱：王二麻子", u"旁观：吃瓜群众"}},
    {u"张三 作词 店小二 作曲", {u"张　三 作词", u"店小二 作曲", u"", u""}},
    {u"张三在唱歌 店小二在跳舞 王二麻子在翻跟头 吃瓜群众在旁观",
     {u"张三在唱歌", u"店小二在跳舞", u"王二麻子在翻跟头", u"吃瓜群众在旁观"}},
};

QToolButton *ToolButton(QWidget *AParent, const QString &AName, const QString &ACaption) {
    auto *B = new QToolButton(AParent);
    B->setObjectName(AName);
    B->setText(ACaption);
    return B;
}
} // namespace

TVek5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New::
    TVek5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New() {
    setObjectName(QStringLiteral("TVek5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New"));
    setWindowTitle(QStringLiteral("编辑词曲作者"));
    // Both radio buttons have the form as parent, so Qt treats them as one exclusive pair and
    // checking one clears the other.
    rbUseStandardFormat = new QRadioButton(QStringLiteral("标准格式"), this);
    rbUseStandardFormat->setObjectName(QStringLiteral("rbUseStandardFormat"));
    rbUseOtherFormat = new QRadioButton(QStringLiteral("其他格式"), this);
    rbUseOtherFormat->setObjectName(QStringLiteral("rbUseOtherFormat"));
    rbUseStandardFormat->setChecked(true);

    gbFormatStandard = new QGroupBox(QStringLiteral("标准格式"), this);
    gbFormatStandard->setObjectName(QStringLiteral("gbFormatStandard"));
    auto *StandardGrid = new QGridLayout(gbFormatStandard);
    StandardGrid->addWidget(
        HMI_CreateLabel(gbFormatStandard, QStringLiteral("作者： (多个作者之间用逗号分隔)")), 0, 1);
    StandardGrid->addWidget(HMI_CreateLabel(gbFormatStandard, QStringLiteral("分工：")), 0, 2);
    for (int32_t k = 0; k < 4; ++k) {
        ledStandardFormatAuthor[size_t(k)] =
            new TVek4HMILabeledEdit(gbFormatStandard, QStringLiteral("ledStandardFormatAuthor%1").arg(k + 1),
                                    QStringLiteral("第%1行:").arg(k + 1));
        cbbStandardFormatOperation[size_t(k)] = HMI_CreateComboBox(
            gbFormatStandard, QStringLiteral("cbbStandardFormatOperation%1").arg(k + 1), Roles());
        // Editable, so that roles outside the list can be typed and the samples can set them with
        // setCurrentText.
        cbbStandardFormatOperation[size_t(k)]->setEditable(true);
        // As many as Roles() has entries, so the opened list needs no scrolling.
        cbbStandardFormatOperation[size_t(k)]->setMaxVisibleItems(15);
        // A filled combo box would otherwise start on its first entry, and a row with only a name
        // would silently get the role 词.
        cbbStandardFormatOperation[size_t(k)]->setCurrentIndex(-1);
        StandardGrid->addWidget(ledStandardFormatAuthor[size_t(k)]->EditLabel(), k + 1, 0);
        StandardGrid->addWidget(ledStandardFormatAuthor[size_t(k)], k + 1, 1);
        StandardGrid->addWidget(cbbStandardFormatOperation[size_t(k)], k + 1, 2);
    }
    sbtnStandardFormatDemoFill = ToolButton(gbFormatStandard, QStringLiteral("sbtnStandardFormatDemoFill"),
                                            QStringLiteral("示范填写"));
    sbtnCopyFromOtherFormat = ToolButton(gbFormatStandard, QStringLiteral("sbtnCopyFromOtherFormat"),
                                         QStringLiteral("从“其他格式”复制"));
    PopupMenuStandardFormat = new QMenu(this);
    PopupMenuStandardFormat->setObjectName(QStringLiteral("PopupMenuStandardFormat"));
    // The loop index is captured by value and is the sample's index; only the object name counts
    // from 1.
    for (int32_t i = 0; i < int32_t(std::size(StandardSamples)); ++i) {
        QAction *A = PopupMenuStandardFormat->addAction(QString::fromUtf16(StandardSamples[i].Caption));
        A->setObjectName(QStringLiteral("mnuStandardFormat_%1").arg(i + 1));
        connect(A, &QAction::triggered, this, [this, i] { FillStandardSample(i); });
    }
    sbtnStandardFormatDemoFill->setMenu(PopupMenuStandardFormat);
    // The button has no click handler of its own, so a click has to open the menu at once.
    sbtnStandardFormatDemoFill->setPopupMode(QToolButton::InstantPopup);
    auto *StandardButtons = new QHBoxLayout;
    StandardButtons->addWidget(sbtnStandardFormatDemoFill);
    StandardButtons->addWidget(sbtnCopyFromOtherFormat);
    StandardButtons->addStretch(1);
    StandardGrid->addLayout(StandardButtons, 5, 0, 1, 3);

    gbFormatOther = new QGroupBox(QStringLiteral("其他格式"), this);
    gbFormatOther->setObjectName(QStringLiteral("gbFormatOther"));
    auto *OtherGrid = new QGridLayout(gbFormatOther);
    for (int32_t k = 0; k < 4; ++k) {
        ledOtherFormatLine[size_t(k)] =
            new TVek4HMILabeledEdit(gbFormatOther, QStringLiteral("ledOtherFormatLine%1").arg(k + 1),
                                    QStringLiteral("第%1行：").arg(k + 1));
        HMI_AddEditRow(OtherGrid, k, ledOtherFormatLine[size_t(k)]);
    }
    // FinalText switches on the index, so the order is fixed: 0 left, 1 right, 2 spread.
    cbbAlignMode =
        HMI_CreateComboBox(gbFormatOther, QStringLiteral("cbbAlignMode"),
                           {QStringLiteral("左对齐"), QStringLiteral("右对齐"), QStringLiteral("分散对齐")});
    cbbAlignMode->setCurrentIndex(0);
    OtherGrid->addWidget(HMI_CreateLabel(gbFormatOther, QStringLiteral("对齐：")), 4, 0);
    OtherGrid->addWidget(cbbAlignMode, 4, 1);
    sbtnOtherFormatDemoFill =
        ToolButton(gbFormatOther, QStringLiteral("sbtnOtherFormatDemoFill"), QStringLiteral("示范填写"));
    sbtnCopyFromStandardFormat = ToolButton(gbFormatOther, QStringLiteral("sbtnCopyFromStandardFormat"),
                                            QStringLiteral("从“标准格式”复制"));
    PopupMenuOtherFormat = new QMenu(this);
    PopupMenuOtherFormat->setObjectName(QStringLiteral("PopupMenuOtherFormat"));
    for (int32_t i = 0; i < int32_t(std::size(OtherSamples)); ++i) {
        QAction *A = PopupMenuOtherFormat->addAction(QString::fromUtf16(OtherSamples[i].Caption));
        A->setObjectName(QStringLiteral("mnuOtherFormat_%1").arg(i + 1));
        connect(A, &QAction::triggered, this, [this, i] { FillOtherSample(i); });
    }
    sbtnOtherFormatDemoFill->setMenu(PopupMenuOtherFormat);
    sbtnOtherFormatDemoFill->setPopupMode(QToolButton::InstantPopup);
    auto *OtherButtons = new QHBoxLayout;
    OtherButtons->addWidget(sbtnOtherFormatDemoFill);
    OtherButtons->addWidget(sbtnCopyFromStandardFormat);
    OtherButtons->addStretch(1);
    OtherGrid->addLayout(OtherButtons, 5, 0, 1, 2);

    QVBoxLayout *Right = HMI_CreateTitleTextColumn(
        this, {QString(), QString(), QStringLiteral("按F1可在光标处插入全角空格。")}, ledFinalText,
        imgPreview, memTips);
    // The text is derived from the fields; something typed here would be lost at the next
    // Recompute.
    ledFinalText->setReadOnly(true);

    // clicked comes only from the user, not from setChecked, so UseStandardFormat can set both
    // buttons without calling itself again.
    connect(rbUseStandardFormat, &QRadioButton::clicked, this, [this] { UseStandardFormat(true); });
    connect(rbUseOtherFormat, &QRadioButton::clicked, this, [this] { UseStandardFormat(false); });
    for (int32_t k = 0; k < 4; ++k) {
        connect(ledStandardFormatAuthor[size_t(k)], &QLineEdit::textChanged, this, [this] { Recompute(); });
        connect(cbbStandardFormatOperation[size_t(k)], &QComboBox::currentTextChanged, this,
                [this] { Recompute(); });
        connect(ledOtherFormatLine[size_t(k)], &QLineEdit::textChanged, this, [this] { Recompute(); });
    }
    connect(cbbAlignMode, &QComboBox::currentIndexChanged, this, [this] { Recompute(); });
    connect(sbtnCopyFromStandardFormat, &QToolButton::clicked, this, [this] { CopyFromStandardFormat(); });
    connect(sbtnCopyFromOtherFormat, &QToolButton::clicked, this, [this] { CopyFromOtherFormat(); });
    // The filler of aligned credits, at the caret of whichever edit has the focus.
    AddKey(Qt::Key_F1, Qt::NoModifier, [] {
        // Looked up at the moment of the key press. The read-only final text is passed over, and
        // an insertion into a credit field emits textChanged, so the result follows by itself.
        QWidget *W = QApplication::focusWidget();
        if (auto *Edit = qobject_cast<QLineEdit *>(W); Edit && !Edit->isReadOnly())
            Edit->insert(QStringLiteral("　"));
    });

    auto *FormatRow = new QHBoxLayout;
    FormatRow->addWidget(rbUseStandardFormat);
    FormatRow->addWidget(rbUseOtherFormat);
    FormatRow->addStretch(1);
    auto *Left = new QVBoxLayout;
    Left->addLayout(FormatRow);
    Left->addWidget(gbFormatStandard);
    Left->addWidget(gbFormatOther);
    auto *Columns = new QHBoxLayout;
    Columns->addLayout(Left);
    Columns->addLayout(Right, 1);
    auto *Main = new QVBoxLayout(this);
    Main->addLayout(Columns);
    Main->addLayout(CreateButtons(false, true));
    // Has to come last: it enables one group and disables the other, then runs Recompute, which
    // needs the fields, ledFinalText and the preview image to exist.
    UseStandardFormat(true);
}

void TVek5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New::SetHMIFromInfo(
    const TrecVek4FormInfo_GetABCTextOfWordsByAndMusicBy_New &AInfo) {
    // Confirming without touching a field returns this text unchanged. The first edit, sample or
    // switch of format replaces it with what the fields give.
    ledFinalText->setText(AInfo.ABCText);
}

void TVek5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New::GetInfoFromHMI(
    TrecVek4FormInfo_GetABCTextOfWordsByAndMusicBy_New &AInfo) const {
    AInfo.ABCText = ledFinalText->text();
}

// Composes the text from the fields alone, without changing any widget. The standard format yields
// nested braces, one group per credit; the other format joins lines according to the alignment. In
// both, rows count from the top and a gap cuts off what follows it.
QString TVek5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New::FinalText() const {
    if (rbUseStandardFormat->isChecked()) {
        QStringList L;
        for (int32_t k = 0; k < 4; ++k) {
            // The full-width comma is turned into the plain one that separates authors: "张三，店小二"
            // with 词 gives "{张三,店小二}词". The mark 、 is left as typed.
            const QString A = WithoutBraces(ledStandardFormatAuthor[size_t(k)]->text().replace(u'，', u','));
            const QString R = cbbStandardFormatOperation[size_t(k)]->currentText();
            // A row counts only with both a name and a role. The two-argument arg substitutes in a
            // single pass, so a "%2" typed as part of a name is not taken for a placeholder.
            L << (!A.isEmpty() && !R.isEmpty() ? QStringLiteral("{%1}%2").arg(A, R) : QString());
        }
        // The longest unbroken run of complete rows from the top decides the form. Rows 1, 2 and 4
        // complete with row 3 empty give two credits, and row 4 is dropped.
        if (!L[0].isEmpty() && !L[1].isEmpty() && !L[2].isEmpty() && !L[3].isEmpty())
            return QStringLiteral("{%1}").arg(L.join(u','));
        if (!L[0].isEmpty() && !L[1].isEmpty() && !L[2].isEmpty())
            return QStringLiteral("{%1,%2,%3}").arg(L[0], L[1], L[2]);
        // For example 张三 词 and 店小二 曲 become "{{张三}词,{店小二}曲}".
        if (!L[0].isEmpty() && !L[1].isEmpty()) return QStringLiteral("{%1,%2}").arg(L[0], L[1]);
        // Reached when row 1 or row 2 is incomplete. It uses row 1 only, as plain text without the
        // column structure: 张三 and 词 give "张三  词" with two spaces between.
        return QStringLiteral("%1  %2").arg(ledStandardFormatAuthor[0]->text(),
                                            cbbStandardFormatOperation[0]->currentText());
    }
    QStringList O;
    for (int32_t k = 0; k < 4; ++k)
        O << WithoutBraces(ledOtherFormatLine[size_t(k)]->text());
    int32_t Lines = 1;
    if (!O[0].isEmpty() && !O[1].isEmpty()) {
        Lines = 2;
        if (!O[2].isEmpty())
            Lines = O[3].isEmpty() ? 3 : 4;
        else if (!O[3].isEmpty())
            Lines = 1; // a gap: only line 1 is used
    }
    const QStringList Used = O.mid(0, Lines);
    switch (cbbAlignMode->currentIndex()) {
    case 1:
        // The separator is a backslash followed by the letter n, two characters in the text, not a
        // line feed. The outer braces are what tells this from the left-aligned form:
        // "{作词：张三\n作曲：店小二}".
        return QStringLiteral("{%1}").arg(Used.join(QStringLiteral("\\n")));
    case 2:
        return Lines == 1 ? Used[0] : QStringLiteral("{{%1}　,{}　}").arg(Used.join(u','));
    default:
        // Also taken when no alignment is selected. The lines are joined as for right alignment
        // but without braces.
        return Used.join(QStringLiteral("\\n"));
    }
}

void TVek5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New::Recompute() {
    // The text must be set before the redraw, because UpdatePreview reads it from ledFinalText.
    ledFinalText->setText(FinalText());
    RedrawPreview();
}

void TVek5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New::UseStandardFormat(bool bStandard) {
    rbUseStandardFormat->setChecked(bStandard);
    rbUseOtherFormat->setChecked(!bStandard);
    // Disabling a group also disables the sample and copy buttons inside it, so these can only
    // fill the format in use. The fields of the disabled group keep their contents for a switch
    // back.
    gbFormatStandard->setEnabled(bStandard);
    gbFormatOther->setEnabled(!bStandard);
    Recompute();
}

void TVek5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New::FillStandardSample(int32_t AItem) {
    if (AItem < 0 || AItem >= int32_t(std::size(StandardSamples))) return;
    const TStandardSample &S = StandardSamples[AItem];
    // With three rows, the unused ones are cleared by the sample's empty strings, while row 4
    // keeps what it held before.
    for (int32_t k = 0; k < (S.bSetsRow4 ? 4 : 3); ++k) {
        ledStandardFormatAuthor[size_t(k)]->setText(QString::fromUtf16(S.Rows[k][0]));
        cbbStandardFormatOperation[size_t(k)]->setCurrentText(QString::fromUtf16(S.Rows[k][1]));
    }
    // Each changed field has already triggered a Recompute with the rows half filled. This one
    // also covers a sample equal to the present contents, where no change signal comes, for
    // example over a text the caller passed in.
    Recompute();
}

void TVek5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New::FillOtherSample(int32_t AItem) {
    if (AItem < 0 || AItem >= int32_t(std::size(OtherSamples))) return;
    for (int32_t k = 0; k < 4; ++k)
        ledOtherFormatLine[size_t(k)]->setText(QString::fromUtf16(OtherSamples[AItem].Lines[k]));
    Recompute();
}

// Name and role are joined without a space, so 张三 and 词 become "张三词". There is no Recompute call
// here: the lines that change trigger it through textChanged.
void TVek5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New::CopyFromStandardFormat() {
    for (int32_t k = 0; k < 4; ++k)
        ledOtherFormatLine[size_t(k)]->setText(ledStandardFormatAuthor[size_t(k)]->text() +
                                               cbbStandardFormatOperation[size_t(k)]->currentText());
}

void TVek5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New::CopyFromOtherFormat() {
    for (int32_t k = 0; k < 4; ++k) {
        // The whole line goes into the name field, since it cannot be split reliably into name and
        // role. With the roles cleared no row is complete, so until roles are chosen the result is
        // row 1's text followed by two spaces.
        ledStandardFormatAuthor[size_t(k)]->setText(ledOtherFormatLine[size_t(k)]->text());
        cbbStandardFormatOperation[size_t(k)]->setCurrentText(QString());
    }
}

void TVek5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New::UpdatePreview() {
    // Draws ledFinalText and not FinalText(), so that a text passed in by the caller is previewed
    // before any field is edited.
    HMI_DrawTitleItemPreview(imgPreview, tbitWordsByAndMusicBy, ledFinalText->text());
}
