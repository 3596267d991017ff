#pragma once
// The 140 named colours and "选择颜色(双击选择)", a grid of them drawn as sample text on the caller's
// background, of which a double click picks one.

#include "Vek4.HMI.ModalDialog.h"

#include "MyUtils.GDIPlus.Types.h"

#include <QPoint>
#include <QString>

#include <vector>

class QScrollArea;

struct TrecVek5GPColorItem {
    QString Name; // at most 35 characters
    TGPColor Color = 0xFF000000u;
};

// The named colours sorted by hue, then saturation (integer HLS of 240, greys counting hue 160).
const std::vector<TrecVek5GPColorItem> &GPColorItems();
// nullptr outside the table.
const TrecVek5GPColorItem *GPColorItems_GetItem(int32_t AIndex);
// Opaque black outside the table.
TGPColor GPColorItems_GetColor(int32_t AIndex);
// The first entry of exactly that ARGB value, or -1.
int32_t GPColorItems_IndexOfColor(TGPColor AColor);
// "Name, RGB=$RRGGBB, HSL=hhh,sss,lll".
QString GPColorItem_GetDescription(const TrecVek5GPColorItem &AItem);

struct TrecVek4FormInfo_SelectColor {
    TGPColor Color_BackGnd = 0xFFFFFFFFu;
    TGPColor Color_Selected = 0xFF000000u;

    void SetToDefault() { *this = TrecVek4FormInfo_SelectColor(); }
};

// Where entry i of the grid starts, and the entry under a point of the grid: a point left of or above the
// grid counts as its first column or row, one past the last entry as the last entry.
QPoint SelectColor_ItemOrigin(int32_t AIndex);
int32_t SelectColor_IndexAt(QPoint APoint);

class TFormSelectColor : public TVek4ModalDialog {
public:
    TFormSelectColor();

    void SetHMIFromInfo(const TrecVek4FormInfo_SelectColor &AInfo);
    void GetInfoFromHMI(TrecVek4FormInfo_SelectColor &AInfo) const;

    // What the mouse over APoint of the grid shows in the caption, and a double click there.
    void MouseOver(QPoint APoint);
    void DoubleClick(QPoint APoint);

    QScrollArea *ScrollBox1 = nullptr;
    QWidget *PaintBox1 = nullptr;

private:
    void PaintGrid(QWidget *ABox);
    TrecVek4FormInfo_SelectColor FInfo;
};

bool ShowDialog_SelectColor(TrecVek4FormInfo_SelectColor &AInfo, QWidget *ACentreOn = nullptr);
