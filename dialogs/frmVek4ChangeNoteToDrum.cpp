/*
 * Takes a string of percussion syllables and previews the notes it would give, in one of two modes
 * chosen by bInsertChar. When inserting, each character becomes a new note through
 * ChangeNoteToDrum_InsertPreviewNotes; when converting, the characters are laid over the existing
 * notes in FInfo. SetHMIFromInfo therefore has to supply the mode and the notes before a preview
 * can mean anything, while GetInfoFromHMI returns only the typed string.
 */
#include "frmVek4ChangeNoteToDrum.h"

#include "Vek4.Buffer.SimpleBuffer.NoteEntry.h"
#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.Controls.h"
#include "Vek4.Symbol.AttachRecords.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
constexpr int PreviewLeft = 5;
} // namespace

// "仓0/a" gives three notes: " X仓 ", " 0 " and " X\x0061 ". Characters up to 0x7F, apart from the
// ones handled first, are written as four-digit hex escapes, so that they are not read as score
// language.
QStringList ChangeNoteToDrum_InsertPreviewNotes(const QString &ADrumChars) {
    QStringList Notes;
    for (const QChar C : ADrumChars) {
        // A slash skips an existing note when converting; when inserting there is none to skip, so
        // it adds nothing.
        if (C == u' ' || C == u'/') continue;
        if (C == u'0')
            Notes << QStringLiteral(" 0 ");
        else if (C == u'X')
            Notes << QStringLiteral(" X ");
        else if (C.unicode() > 0x7F)
            Notes << QStringLiteral(" X%1 ").arg(C);
        else
            Notes << QStringLiteral(" X\\x%1 ").arg(C.unicode(), 4, 16, QChar(u'0'));
    }
    return Notes;
}

TVek4FormChangeNoteToDrum::TVek4FormChangeNoteToDrum() {
    setObjectName(QStringLiteral("TVek4FormChangeNoteToDrum"));
    setWindowTitle(QStringLiteral("转换为锣鼓经"));
    lblDrumMark = HMI_CreateLabel(this, QStringLiteral("连续的锣鼓经字符 (大写X代表节奏符，0代表休止)："));
    lblDrumMark->setObjectName(QStringLiteral("lblDrumMark"));
    cbbDrumStr =
        HMI_CreateComboBox(this, QStringLiteral("cbbDrumStr"),
                           {QStringLiteral("仓台乙//台0X"), QStringLiteral("龙冬大台仓儿来才"),
                            QStringLiteral("BS②③▲▼"), QStringLiteral("XXX"), QStringLiteral("ＸｘＸｘ")});
    cbbDrumStr->setEditable(true);
    cbbDrumStr->setMinimumWidth(320);
    btnSample = HMI_CreateButton(this, QStringLiteral("btnSample"), QStringLiteral("示范填写"));
    memNote = HMI_CreateMemo(this, QStringLiteral("memNote"));
    memNote->setReadOnly(true);
    memNote->setPlainText(QStringLiteral("本功能用于将光标右侧的若干音符(或者选区内的音符)改成锣鼓经，\n"
                                         "并且保持各个音符的时值不变。\n\n"
                                         "注意：锣鼓经也是一种音符，可复制粘贴、音值组合、修改时值。\n\n"
                                         "锣鼓经常用于戏曲当中."));
    memNote->setFixedHeight(100);
    imgPreview = new TVek4HMIImage(this, QStringLiteral("imgPreview"), QSize(480, 80));
    connect(cbbDrumStr, &QComboBox::editTextChanged, this, [this] { RedrawPreview(); });
    connect(btnSample, &QPushButton::clicked, this, [this] {
        // Selecting item 0 changes nothing if it is already the current one, even after its text
        // was edited. Setting the text as well brings the sample back in that case.
        cbbDrumStr->setCurrentIndex(0);
        cbbDrumStr->setEditText(cbbDrumStr->itemText(0));
        RedrawPreview();
    });

    auto *main = new QVBoxLayout(this);
    main->addWidget(lblDrumMark);
    auto *row = new QHBoxLayout();
    row->addWidget(cbbDrumStr, 1);
    row->addWidget(btnSample);
    main->addLayout(row);
    main->addWidget(imgPreview);
    main->addWidget(memNote);
    main->addLayout(CreateButtons(false, true));
}

void TVek4FormChangeNoteToDrum::SetHMIFromInfo(const TrecVek4FormInfo_ChangeNoteToDrum &AInfo) {
    // Stored before the edit text is set, because changing that text asks for a redraw and
    // UpdatePreview reads FInfo.
    FInfo = AInfo;
    if (AInfo.bInsertChar) {
        setWindowTitle(QStringLiteral("从光标处插入锣鼓经"));
        lblDrumMark->setText(QStringLiteral("连续的锣鼓经字符 (大写X代表节奏符，0代表休止)："));
    } else {
        setWindowTitle(QStringLiteral("转换选区为锣鼓经"));
        lblDrumMark->setText(
            QStringLiteral("连续的锣鼓经字符 (每个字符对应一个音符，/跳过音符，0代表休止)："));
    }
    cbbDrumStr->setEditText(AInfo.Value);
}

void TVek4FormChangeNoteToDrum::GetInfoFromHMI(TrecVek4FormInfo_ChangeNoteToDrum &AInfo) const {
    // The other fields of the caller's record stay as they are.
    AInfo.Value = cbbDrumStr->currentText();
}

void TVek4FormChangeNoteToDrum::UpdatePreview() {
    const QString Drum = cbbDrumStr->currentText();
    if (FInfo.bInsertChar) {
        // Each note carries its own spaces, so joining with nothing between them still keeps them
        // apart.
        FPreviewVoice = ChangeNoteToDrum_InsertPreviewNotes(Drum).join(QString());
        HMI_DrawBranchToImage(imgPreview->Bitmap(), FPreviewVoice, QString(), 1.0f, true, nssNormal);
        return;
    }
    // What the command will make of the notes: the whole beat is drawn, so its grouping shows as it will.
    ABCText_ConvertNoteToDrum_ForPreview(FInfo.ABCText_Voice, FInfo.NoteOffset_FullBeat, FPreviewVoice, Drum);
    TrecVek4SymbolAttachBranch Rec;
    Rec.SetToDefault();
    Rec.AttachBranchRec_SetVoiceText(FPreviewVoice);
    Rec.InitMeter = FInfo.InitMeter_FullBeat;
    Rec.InitBeatPos_8thCount = FInfo.InitBeatPos_8thCount_FullBeat;
    Rec.bAutoColor = false;
    // From the left as the insert preview stands, a few pixels in so that the first syllable shows whole.
    QImage &Bitmap = imgPreview->Bitmap();
    // This first drawing only measures: its rectangle tells how far the ink lies from the drawing
    // origin. The white fill then removes it before the real drawing.
    const QRect Measured = HMI_DrawBranchRecToCanvasAt(Rec, Bitmap, QPoint(0, 0), true);
    Bitmap.fill(Qt::white);
    // Subtracting the measured corner puts the ink itself, not the origin, at the left margin and
    // in the middle. With a rectangle at (-3, -20) that is 40 high in a bitmap of height 80, the
    // origin becomes (8, 40) and the ink starts at (5, 20).
    HMI_DrawBranchRecToCanvasAt(
        Rec, Bitmap,
        QPoint(PreviewLeft - Measured.x(), (Bitmap.height() - Measured.height()) / 2 - Measured.y()));
}
