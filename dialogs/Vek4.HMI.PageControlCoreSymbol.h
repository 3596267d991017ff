#pragma once
// The extension signs of the core music font as pages of picture buttons, one page per group of the
// catalogue. The floating palette holds one (its clicks go to the main window as a message); the sign
// picker holds one with a callback of its own. Cells are drawn when their page is first shown, so the
// control costs almost nothing to create.

#include "Vek4.Basic.FontInfo.h"

#include <QChar>
#include <QImage>
#include <QTabWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QObject;
class QToolButton;
class QWidget;

using TVek4PageControlCoreSymbolButtonClickedProc = std::function<void(QObject *ASender, char16_t AUnicode)>;

// Symbol cells are square pictures of this many pixels; their buttons are a little larger.
constexpr int32_t HMI_SymbolCell_Size = 32;
constexpr int32_t HMI_SymbolCell_ButtonSize = 40;

// The scale that makes a "6" of the font usage fill 40 % of a cell's width; 1 when a "6" measures nothing
// (no music font, or a role without a font).
float HMI_SymbolCell_Scale(TVek4FontUsage AFontUsage);
// One cell: white, the character in opaque black centred (integer halves, one pixel left of the middle). A
// character the role's font has no outline for leaves the cell white; a drawing that fails although the
// outline exists (an error, or nothing measured) fills the cell black, so the failure shows.
QImage HMI_SymbolCell_Draw(TVek4FontUsage AFontUsage, QChar AChar, float AScale);

class TVek4PageControlCoreSymbol : public QTabWidget {
public:
    // Without a callback a click posts the core-sign message to the main window.
    TVek4PageControlCoreSymbol(QWidget *AParent, TVek4PageControlCoreSymbolButtonClickedProc AProc = {});

    // The button of item AItem on page AGroup (nullptr when out of range); the page's buttons are made on
    // demand.
    QToolButton *Button(int32_t AGroup, int32_t AItem);
    // As a click on that button; nothing when out of range.
    void ClickButton(int32_t AGroup, int32_t AItem);
    // Makes the page's buttons and draws their cells, once.
    void FillPage(int32_t AGroup);
    bool PageFilled(int32_t AGroup) const;

private:
    float CellScale();

    TVek4PageControlCoreSymbolButtonClickedProc FButtonClickedProc;
    std::vector<bool> FPageFilled;
    float FCellScale = 0; // 0 until the first page is drawn
};
