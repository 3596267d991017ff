#pragma once
// "设置文本字体": the font (family, size, style) of every text role of the document, on six tabs of rows,
// each with its role, the font as the score text writes it, the size in millimetres or points, a font
// chooser and a sample. Sizes of 0 or less become 3 mm. The unit is a program option and is saved at once.

#include "Vek4.FormInfo.DocOptions.h"
#include "Vek4.HMI.ModalDialog.h"

#include <QFont>

#include <array>
#include <functional>
#include <vector>

class QLabel;
class QTabWidget;
class QToolButton;
class TVek4HMIImage;
class TVek4HMIRadioGroup;
class TVek4HMIUpDown;

// The tabs in order and the roles on each.
struct TrecVek4TextFontsTab {
    QString Caption;
    std::vector<TVek4FontUsage> Usages;
};
const std::array<TrecVek4TextFontsTab, 6> &TextFonts_Tabs();
// The half point in millimetres: the step of a size shown in points.
constexpr float TextFonts_HalfPointMm = 0.17638889f;

class TVek4FormEditTextFonts : public TVek4ModalDialog {
public:
    TVek4FormEditTextFonts();

    // The working copy takes the record's fonts; the unit follows the program option.
    void SetHMIFromInfo(const TrecVek4FormInfo_EditTextFonts &AInfo);
    void GetInfoFromHMI(TrecVek4FormInfo_EditTextFonts &AInfo) const;
    const TrecVek4FontInfos &WorkingFonts() const { return FWorking; }

    // The font chooser of "…": True with the chosen font. The toolkit's font dialog unless replaced.
    std::function<bool(QFont &AFont)> ChooseFont;

    // The controls of a role's row, by role (nullptr for roles without a row).
    struct TRow {
        QLabel *Caption = nullptr;
        QLabel *Info = nullptr;
        QLineEdit *Size = nullptr;
        TVek4HMIUpDown *UpDown = nullptr;
        QToolButton *Choose = nullptr;
        TVek4HMIImage *Sample = nullptr;
    };
    const TRow &Row(TVek4FontUsage AUsage) const { return FRows[AUsage]; }
    // True when the font service stands another family in for the one the role asks for.
    static bool IsFamilyReplaced(TVek4FontUsage AUsage);

    QTabWidget *PageControl;
    TVek4HMIRadioGroup *rdgFontSizeUnit;
    QPushButton *btnSetToDefault;

private:
    bool IsPoint() const;
    void RefreshRow(TVek4FontUsage AUsage, bool bWithSizeText);
    void RefreshAll();
    void DrawSample(TVek4FontUsage AUsage);
    void SizeEdited(TVek4FontUsage AUsage);
    void SizeStep(TVek4FontUsage AUsage, bool bUp);
    void ChooseClicked(TVek4FontUsage AUsage);
    void UnitClicked();

    std::array<TRow, FontUsage_Count> FRows{};
    TrecVek4FontInfos FWorking;
    bool FFilling = false;
};

bool ShowDialog_EditOptions_TextFonts(TrecVek4FormInfo_EditTextFonts &AInfo, QWidget *ACentreOn = nullptr);
