/*
 * Offers the choice of a staff key and of fixed or movable do, and previews how the digits 1 to 7
 * are re-spelt for it. The two radio groups hold the choice: SetHMIFromInfo turns a signed sharp
 * count into an item and GetInfoFromHMI turns the item back. A click on either group asks for a
 * redraw, and UpdatePreview reads the groups through the same GetInfoFromHMI, so the picture
 * follows what the caller would receive.
 */
#include "frmVek5StaffToJP.h"

#include "Vek4.Basic.Common.h"
#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.Controls.h"
#include "frmVek4Transpose.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QPlainTextEdit>

namespace {
// Items 0 to 6 of rdgSharpCount are 1 to 7 sharps and items 7 to 13 are 1 to 7 flats. The captions
// in the constructor must keep that order, as both conversions compute with it.
constexpr int32_t KeysPerSide = 7;
const QPoint RowOrigin(20, 25);
} // namespace

QString TFormVek5StaffToJP::RowText(bool bConvert, int32_t ASharpCount, bool bConvertToShouDiao) {
    QString Text;
    for (int32_t d = Digit1; d <= Digit7; ++d) {
        TrecVek4Pitch P;
        P.Initialize_ToNormalPitch(TVek4Digit(d), 0, ssNone);
        // Without bConvert the key and the do setting are not used, so the old row looks the same
        // for any choice.
        if (bConvert) P = P.StaffToJP(ASharpCount, bConvertToShouDiao);
        Text += P.ToABCText() + QStringLiteral("{C:%1}").arg(3.5, 0, 'f', 2);
    }
    return Text;
}

TFormVek5StaffToJP::TFormVek5StaffToJP() {
    setObjectName(QStringLiteral("TFormVek5StaffToJP"));
    setWindowTitle(QStringLiteral("线谱译简谱工具"));
    rdgSharpCount = new TVek4HMIRadioGroup(
        this, QStringLiteral("rdgSharpCount"), QStringLiteral("线谱调号"),
        {QStringLiteral("1个升号(1=G)"), QStringLiteral("2个升号(1=D)"), QStringLiteral("3个升号(1=A)"),
         QStringLiteral("4个升号(1=E)"), QStringLiteral("5个升号(1=B)"), QStringLiteral("6个升号(1=#F)"),
         QStringLiteral("7个升号(1=#C)"), QStringLiteral("1个降号(1=F)"), QStringLiteral("2个降号(1=bB)"),
         QStringLiteral("3个降号(1=bE)"), QStringLiteral("4个降号(1=bA)"), QStringLiteral("5个降号(1=bD)"),
         QStringLiteral("6个降号(1=bG)"), QStringLiteral("7个降号(1=bC)")},
        2);
    rdgFixedOrMovable = new TVek4HMIRadioGroup(this, QStringLiteral("rdgFixedOrMovable"), QString(),
                                               {QStringLiteral("固定调"), QStringLiteral("首调")}, 2);
    memNote = HMI_CreateMemo(this, QStringLiteral("memNote"));
    memNote->setReadOnly(true);
    memNote->setPlainText(QStringLiteral(
        "先按照C调译谱，然后进入此对话框进行唱名调整。\n\n注意：如果没有选区，操作对象就是整个文档！"));
    memNote->setMaximumHeight(70);
    imgOldNotes = new TVek4HMIImage(this, QStringLiteral("imgOldNotes"), QSize(300, 50));
    imgNewNotes = new TVek4HMIImage(this, QStringLiteral("imgNewNotes"), QSize(300, 50));
    rdgSharpCount->OnClick = [this] { RedrawPreview(); };
    rdgFixedOrMovable->OnClick = [this] { RedrawPreview(); };

    auto *main = new QVBoxLayout(this);
    main->addWidget(rdgSharpCount);
    main->addWidget(rdgFixedOrMovable);
    main->addLayout(HMI_CreateOldAndNewNoteRows(this, imgOldNotes, imgNewNotes));
    main->addWidget(memNote);
    main->addLayout(CreateButtons(false, true));
}

void TFormVek5StaffToJP::SetHMIFromInfo(const TrecVek5FormInfo_StaffToJP &AInfo) {
    // Flats are negative counts: -3 gives item 7 - 1 + 3 = 9, "3个降号(1=bE)", while 3 sharps give
    // item 2.
    const int32_t n = AInfo.SharpCount;
    int32_t Item = 0;
    if (n >= 1 && n <= KeysPerSide)
        Item = n - 1;
    else if (n <= -1 && n >= -KeysPerSide)
        Item = KeysPerSide - 1 - n;
    rdgSharpCount->SetItemIndex(Item);
    rdgFixedOrMovable->SetItemIndex(AInfo.bConvertToShouDiao ? 1 : 0);
}

void TFormVek5StaffToJP::GetInfoFromHMI(TrecVek5FormInfo_StaffToJP &AInfo) const {
    // Reverses the mapping of SetHMIFromInfo: item 2 gives 3 sharps, and item 9 gives 7 - 1 - 9 =
    // -3.
    const int32_t i = rdgSharpCount->ItemIndex();
    if (i >= 0 && i < KeysPerSide)
        AInfo.SharpCount = i + 1;
    else if (i >= KeysPerSide && i < 2 * KeysPerSide)
        AInfo.SharpCount = KeysPerSide - 1 - i;
    const int32_t m = rdgFixedOrMovable->ItemIndex();
    if (m >= 0) AInfo.bConvertToShouDiao = m == 1;
}

void TFormVek5StaffToJP::UpdatePreview() {
    // A new record carries its own defaults, which stand for a group that has no item chosen.
    TrecVek5FormInfo_StaffToJP Info;
    GetInfoFromHMI(Info);
    TrecVek4HMIBranchText Row;
    Row.Voice = RowText(false, Info.SharpCount, Info.bConvertToShouDiao);
    HMI_DrawBranchAtPointToImage(imgOldNotes->Bitmap(), Row, RowOrigin);
    // The same Row serves both drawings and only its voice text is replaced, so the two pictures
    // differ in nothing but the spelling.
    Row.Voice = RowText(true, Info.SharpCount, Info.bConvertToShouDiao);
    HMI_DrawBranchAtPointToImage(imgNewNotes->Bitmap(), Row, RowOrigin);
}
