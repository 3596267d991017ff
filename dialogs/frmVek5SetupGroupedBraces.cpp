/*
 * Asks for the text that splits the parts of a system into sub-braces and refuses one that its
 * record finds invalid. SetHMIFromInfo must come first: it stores the part count, which has no box
 * of its own, and fills the edit from a text remembered for the whole run. GetInfoFromHMI pairs
 * that count with the typed text, and Check_Main tests the same pair before it remembers the text
 * for the next dialog.
 */
#include "frmVek5SetupGroupedBraces.h"

#include "Vek4.HMI.Controls.h"

#include <QBoxLayout>
#include <QPlainTextEdit>

QString SetupGroupedBraces_DefaultText(int32_t ATotalPartCount) {
    // Entry i belongs to i + 3 parts and its digits add up to that count: 8 parts take entry 5,
    // "224", and 2 + 2 + 4 = 8. The 18 entries fit the range 3 to 20 tested below, so both must
    // change together.
    static const char *const Texts[] = {"12",    "13",    "23",    "213",   "223",   "224",
                                        "234",   "1234",  "2234",  "2334",  "2344",  "2345",
                                        "12345", "34225", "34235", "34335", "34345", "44219"};
    return ATotalPartCount >= 3 && ATotalPartCount <= 20 ? QString::fromLatin1(Texts[ATotalPartCount - 3])
                                                         : QString();
}

QString &SetupGroupedBraces_RememberedText() {
    static QString Text;
    return Text;
}

TFormVek5SetupGroupedBraces::TFormVek5SetupGroupedBraces() {
    setObjectName(QStringLiteral("TFormVek5SetupGroupedBraces"));
    setWindowTitle(QStringLiteral("设置分组连谱号"));
    ledInfo = new TVek4HMILabeledEdit(this, QStringLiteral("ledInfo"),
                                      QStringLiteral("分组设置(比如：213，或者：2H1E3)"));
    memNote = HMI_CreateMemo(this, QStringLiteral("memNote"));
    memNote->setReadOnly(true);
    memNote->setPlainText(QStringLiteral("本功能将高亮的连谱号隐藏起来，并且在\n"
                                         "其内部添加分组连谱号(还添加了竖线)。\n"
                                         "\n"
                                         "分组设置填写举例：\n"
                                         "\n"
                                         "\"312\"，代表头3个声部分组，然后接下来的\n"
                                         "1个声部单独分组，然后接下来的2个声部\n"
                                         "分组。均使用直括号。\n"
                                         "\n"
                                         "\"2H4\"，代表头2个声部分组(使用花括号)，\n"
                                         "然后接下来的4个声部分组(使用直括号)。\n"
                                         "\n"
                                         "\"32E4\"，代表头3个声部分组(使用直括号)，\n"
                                         "然后接下来的2个声部无括号，然后接下来\n"
                                         "的4个声部分组(使用直括号)。\n"
                                         "\n"
                                         "注意：各个分组连谱号对应的声部数量之\n"
                                         "和，通常应当等于高亮的连谱号对应的声\n"
                                         "部数量。\n"));
    auto *Main = new QVBoxLayout(this);
    Main->addWidget(ledInfo->EditLabel());
    Main->addWidget(ledInfo);
    Main->addWidget(memNote);
    Main->addLayout(CreateButtons(false, false));
}

void TFormVek5SetupGroupedBraces::SetHMIFromInfo(const TrecVek5FormInfo_SetupGroupedBraces &AInfo) {
    FTotalPartCount = AInfo.TotalPartCount;
    QString &Remembered = SetupGroupedBraces_RememberedText();
    // The assignment goes through the reference, so a default is remembered even before it is
    // confirmed. Outside 3 to 20 parts the default is empty, nothing is remembered and the next
    // opening tries again.
    if (Remembered.isEmpty()) Remembered = SetupGroupedBraces_DefaultText(AInfo.TotalPartCount);
    ledInfo->setText(Remembered);
}

void TFormVek5SetupGroupedBraces::GetInfoFromHMI(TrecVek5FormInfo_SetupGroupedBraces &AInfo) const {
    AInfo.TotalPartCount = FTotalPartCount;
    AInfo.sBracesInfo = ledInfo->text();
}

bool TFormVek5SetupGroupedBraces::Check_Main(bool bShowMessage) {
    // The scratch record starts without a part count, so GetInfoFromHMI has to supply
    // FTotalPartCount along with the text before IsValid is asked.
    TrecVek5FormInfo_SetupGroupedBraces Scratch;
    GetInfoFromHMI(Scratch);
    if (!Scratch.IsValid()) {
        if (bShowMessage) ShowMessage(QStringLiteral("数据填写有误！"));
        return false;
    }
    // A refused text has already returned above, so it does not replace the remembered one.
    SetupGroupedBraces_RememberedText() = Scratch.sBracesInfo;
    return true;
}
