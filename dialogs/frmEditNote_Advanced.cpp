/*
 * Lets the user type a whole note token as score text and accepts it when the note parser reads it
 * to its last character. The parse test stands apart from the dialog, so Check_Main uses it
 * without the parsed fields and other callers can have them. The text goes from the record into
 * the edit and back unchanged.
 */
#include "frmEditNote_Advanced.h"

#include "Vek4.ABC.SymbolNote.h"
#include "Vek4.HMI.Controls.h"

#include <QBoxLayout>
#include <QLabel>

bool EditNote_ParseOneNote(const QString &AText, TrecVek4ABCParseInfo_Note &ANote) {
    int32_t EndPos = -1;
    const int32_t Length = int32_t(AText.size());
    // The parser reports the last position it used, so a complete read of "5__" ends at 2, which
    // is Length - 1; a note followed by other characters ends earlier and is refused.
    return ABC_Note_Parse(AText, TKtRange::Create(0, Length), ANote, EndPos) && EndPos == Length - 1;
}

bool EditNote_IsOneNote(const QString &AText) {
    TrecVek4ABCParseInfo_Note Note;
    return EditNote_ParseOneNote(AText, Note);
}

TVek4FormEditNote_Advanced::TVek4FormEditNote_Advanced() {
    setObjectName(QStringLiteral("TVek4FormEditNote_Advanced"));
    setWindowTitle(QStringLiteral("编辑音符-高级功能"));
    ledABCText =
        new TVek4HMILabeledEdit(this, QStringLiteral("ledABCText"), QStringLiteral("音符的ABC代码："));
    ledABCText->setMinimumWidth(220);
    auto *Row = new QHBoxLayout;
    Row->addWidget(ledABCText->EditLabel());
    Row->addWidget(ledABCText);
    auto *Main = new QVBoxLayout(this);
    Main->addLayout(Row);
    for (const QString &Line :
         {QStringLiteral("ABC代码举例："), QStringLiteral("高音-->5'或者5g或者5''或者5gg"),
          QStringLiteral("低音-->5,或者5d或者5,,或者5dd"), QStringLiteral("变音-->#5或者b3或者#b3"),
          QStringLiteral("时值-->5__或5_或5_.或者5.或者5-或者5---"), QStringLiteral("锣鼓经-->X或者X台"),
          QStringLiteral("和弦-->[5,13]_"), QStringLiteral("倚音-->{34}5-"),
          QStringLiteral("注意通常都是英文半角字符！")})
        Main->addWidget(HMI_CreateLabel(this, Line));
    Main->addLayout(CreateButtons(false, false));
}

void TVek4FormEditNote_Advanced::SetHMIFromInfo(const TrecVek4FormInfo_EditNote_Advanced &AInfo) {
    ledABCText->setText(AInfo.ABCText);
}

void TVek4FormEditNote_Advanced::GetInfoFromHMI(TrecVek4FormInfo_EditNote_Advanced &AInfo) const {
    AInfo.ABCText = ledABCText->text();
}

// bShowMessage only decides whether a refusal is explained; the verdict is the same either way.
bool TVek4FormEditNote_Advanced::Check_Main(bool bShowMessage) {
    if (EditNote_IsOneNote(ledABCText->text())) return true;
    if (bShowMessage) ShowMessage(QStringLiteral("ABC代码存在语法错误！注意通常应使用英文半角字符！"));
    return false;
}

bool ShowDialog_EditNote_Advanced(TrecVek4FormInfo_EditNote_Advanced &AInfo, QWidget *ACentreOn) {
    return HMI_RunDialog<TVek4FormEditNote_Advanced>(AInfo, ACentreOn);
}
