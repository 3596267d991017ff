/*
 * Lets the user pick one of six marks and exchanges the choice with the record as a number from 0
 * to 5. The Marks table drives the constructor, which makes a radio button and a picture for each
 * entry. Both widget arrays are indexed by the record's number, not by the row on screen, so
 * SetHMIFromInfo and GetInfoFromHMI need no translation.
 */
#include "frmVek5AddGuZhengSymbol.h"

#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.Controls.h"
#include "Vek4.Symbol.AttachExtend.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>

namespace {
struct TMark {
    const char *Name;
    const char *ImageName;
    const char *Caption;
    char16_t Glyph; // the core-font sign the mark adds; 0 for the two flourishes, which have no one sign
};
// By the record's numbers.
constexpr TMark Marks[] = {
    {"rdbtnBanQianHua", "imgBanQianHua", "板前花", 0}, {"rdbtnZhengBanHua", "imgZhengBanHua", "正板花", 0},
    {"rdbtnUpArrow", "imgUpArrow", "上箭头", 0xF20B},  {"rdbtnDownArrow", "imgDownArrow", "下箭头", 0xF20D},
    {"rdbtnUpWave", "imgUpWave", "上波浪", 0xF062},    {"rdbtnDownWave", "imgDownWave", "下波浪", 0xF063},
};
// The order the buttons are shown in.
constexpr int32_t ShownOrder[] = {1, 0, 2, 3, 4, 5};
} // namespace

TVek5FormAddGuZhengSymbol::TVek5FormAddGuZhengSymbol() {
    setObjectName(QStringLiteral("TVek5FormAddGuZhengSymbol"));
    setWindowTitle(QStringLiteral("添加古筝符号"));
    auto *gbType = new QGroupBox(QStringLiteral("类型"), this);
    auto *Grid = new QGridLayout(gbType);
    // Row is the place on screen and i the record's number. Row 0 takes i = 1, so 正板花 is shown
    // first but is still stored in slot 1.
    for (int32_t Row = 0; Row < int32_t(std::size(ShownOrder)); ++Row) {
        const int32_t i = ShownOrder[Row];
        const TMark &M = Marks[i];
        rdbtnMarks[size_t(i)] = new QRadioButton(QString::fromUtf8(M.Caption), gbType);
        rdbtnMarks[size_t(i)]->setObjectName(QLatin1String(M.Name));
        imgMarks[size_t(i)] = new TVek4HMIImage(gbType, QLatin1String(M.ImageName), QSize(40, 40));
        QImage &Picture = imgMarks[size_t(i)]->Bitmap();
        // The fill comes before the glyph test, so a mark whose Glyph is 0 keeps a plain white
        // picture.
        Picture.fill(Qt::white);
        if (M.Glyph != 0) {
            TrecVek4SymbolAttachExtend Rec;
            Rec.Initialize(M.Glyph, 1, 1, TVek4AttachmentsOcupyTypes());
            HMI_DrawRecordCenteredToImage<TVek4SymbolAttachExtend>(Picture, Rec, 0.9f, false);
        }
        Grid->addWidget(rdbtnMarks[size_t(i)], Row, 0);
        Grid->addWidget(imgMarks[size_t(i)], Row, 1);
    }
    rdbtnMarks[1]->setChecked(true);
    auto *Main = new QVBoxLayout(this);
    Main->addWidget(gbType);
    Main->addLayout(CreateButtons(false, false));
}

void TVek5FormAddGuZhengSymbol::SetHMIFromInfo(const TrecVek5FormInfo_AddGuZhengSymbol &AInfo) {
    // The range test also keeps the index inside the six-element array: 3 stays 3, while 6 or -1
    // becomes 0. This fallback differs from the constructor's initial choice, which is number 1.
    const int32_t i = AInfo.Value >= 1 && AInfo.Value <= 5 ? AInfo.Value : 0;
    rdbtnMarks[size_t(i)]->setChecked(true);
}

void TVek5FormAddGuZhengSymbol::GetInfoFromHMI(TrecVek5FormInfo_AddGuZhengSymbol &AInfo) const {
    // This value survives only if the loop finds no checked button; with slot 4 checked the loop
    // overwrites it with 4 and returns.
    AInfo.Value = 1;
    for (size_t i = 0; i < rdbtnMarks.size(); ++i)
        if (rdbtnMarks[i]->isChecked()) {
            AInfo.Value = int32_t(i);
            return;
        }
}
