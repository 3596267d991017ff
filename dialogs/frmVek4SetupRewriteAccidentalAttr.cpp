/*
 * Shows five radio groups, one for each sharp and flat pair, and converts between their selected
 * items and the entries of a Data array. The item index is itself the stored value, so the order
 * of the items and the order of Groups() must both match the record.
 */
#include "frmVek4SetupRewriteAccidentalAttr.h"

#include "Vek4.HMI.Controls.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QPlainTextEdit>

#include <algorithm>

namespace {
// Builds the items in the order unchanged, sharp, flat, so index 0 keeps the spelling, 1 takes the
// sharp and 2 the flat. The title joins both names, as in "#1 / b2".
TVek4HMIRadioGroup *PairGroup(QWidget *AParent, const char *AName, const QString &ASharp,
                              const QString &AFlat) {
    return new TVek4HMIRadioGroup(AParent, QLatin1String(AName), ASharp + QStringLiteral(" / ") + AFlat,
                                  {QStringLiteral("不变"), ASharp, AFlat});
}
} // namespace

TVek4FormSetupRewriteAccidentalAttr::TVek4FormSetupRewriteAccidentalAttr() {
    setObjectName(QStringLiteral("TVek4FormSetupRewriteAccidentalAttr"));
    setWindowTitle(QStringLiteral("改写升降记号"));
    rdg12 = PairGroup(this, "rdg12", QStringLiteral("#1"), QStringLiteral("b2"));
    rdg23 = PairGroup(this, "rdg23", QStringLiteral("#2"), QStringLiteral("b3"));
    rdg45 = PairGroup(this, "rdg45", QStringLiteral("#4"), QStringLiteral("b5"));
    rdg56 = PairGroup(this, "rdg56", QStringLiteral("#5"), QStringLiteral("b6"));
    rdg67 = PairGroup(this, "rdg67", QStringLiteral("#6"), QStringLiteral("b7"));
    auto *gbNote = new QGroupBox(QStringLiteral("说明"), this);
    memNote = HMI_CreateMemo(gbNote, QStringLiteral("memNote"));
    memNote->setReadOnly(true);
    memNote->setPlainText(QStringLiteral("无选区时针对\n整个文档进行\n操作！\n\n本功能仅仅修\n改主旋律音符(\n"
                                         "包括和弦)，不\n会修改倚音以\n及临时声部。"));
    memNote->setFixedWidth(130);
    auto *Top = new QHBoxLayout;
    // Groups() copies the five pointers when called, so all of them must be assigned before this
    // loop.
    for (TVek4HMIRadioGroup *Group : Groups()) {
        Group->SetItemIndex(0);
        Top->addWidget(Group);
    }
    auto *NoteLayout = new QVBoxLayout(gbNote);
    NoteLayout->addWidget(memNote);
    Top->addWidget(gbNote);
    auto *Main = new QVBoxLayout(this);
    Main->addLayout(Top);
    Main->addLayout(CreateButtons(false, false));
}

// Entry i goes to group i. The loop is bounded by Data, which must not hold more entries than the
// five groups.
void TVek4FormSetupRewriteAccidentalAttr::SetHMIFromInfo(const TrecVek4RewriteAccidentAttr &AInfo) {
    for (size_t i = 0; i < AInfo.Data.size(); ++i)
        Groups()[i]->SetItemIndex(AInfo.Data[i]);
}

// Sets the mode to rmCustom whatever it was before. A negative index, as with no item selected, is
// raised to 0 and so means unchanged.
void TVek4FormSetupRewriteAccidentalAttr::GetInfoFromHMI(TrecVek4RewriteAccidentAttr &AInfo) const {
    AInfo.Mode = rmCustom;
    for (size_t i = 0; i < AInfo.Data.size(); ++i)
        AInfo.Data[i] = TVek4RewriteAccidentDataItemType(std::max(0, Groups()[i]->ItemIndex()));
}
