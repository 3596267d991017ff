#pragma once
// "多彩模式配色": the colours of one scheme of the multicolour display mode, one row per score element
// (hexadecimal text, the named-colour picker, a colour box and hue, saturation and lightness), the four
// subdivision flags that give some elements colours of their own, and a sample of every colour on the
// scheme's background.

#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.HMI.ModalDialog.h"

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QScrollArea;
class QSpinBox;
class QToolButton;
class TVek4HMIColorBox;

// A hue, saturation or lightness typed or stepped past the ends of the 0..239 circle comes round:
// 240 and above give 0, negatives 235.
int32_t HilightedMode_WrapHSL(int32_t AValue);
// Whether row ARow is editable under the scheme's subdivision flags (rows 0 to 4 always are).
bool HilightedMode_RowEnabled(const TrecVek4ApplicationOptions_Page_Color &AInfo, int32_t ARow);
// The colour of the screen pixel under the mouse, opaque; False where the screen cannot be read.
bool HMI_ScreenColorUnderMouse(TGPColor &AColor);

class TFormSetColorForHighlightedMode : public TVek4ModalDialog {
public:
    static constexpr int32_t RowCount = ScoreElementType_Count;

    TFormSetColorForHighlightedMode();

    void SetHMIFromInfo(const TrecVek4ApplicationOptions_Page_Color &AInfo);
    void GetInfoFromHMI(TrecVek4ApplicationOptions_Page_Color &AInfo) const;

    // "应用": the edited colours go into the program's options at once; the owner redraws its view here.
    std::function<void()> OnApply;
    // Reads the screen for F1 in a hex edit; replaceable so that a test needs no screen.
    std::function<bool(TGPColor &)> ReadScreenColor = HMI_ScreenColorUnderMouse;

    bool IsLargeView() const { return FbLarge; }
    void Zoom();

    QScrollArea *ScrollBox1 = nullptr;
    QWidget *PaintBox1 = nullptr;
    QCheckBox *cbHighlightedMode_XiFen_Part = nullptr;
    QCheckBox *cbHighlightedMode_XiFen_Lyric = nullptr;
    QCheckBox *cbHighlightedMode_XiFen_Melody = nullptr;
    QCheckBox *cbHighlightedMode_XiFen_TitleBlock = nullptr;
    QPushButton *sbtnApply = nullptr;
    QPushButton *sbtnZoom = nullptr;

    std::array<QLabel *, RowCount> FLabelArray_Name{};
    std::array<QLineEdit *, RowCount> FEditArray_ColorValue{};
    std::array<QToolButton *, RowCount> FSpeedButtonArray{};
    std::array<TVek4HMIColorBox *, RowCount> FColorBoxArray{};
    std::array<std::array<QSpinBox *, 3>, RowCount> FSpinEditArray{};

protected:
    bool eventFilter(QObject *AObject, QEvent *AEvent) override;

private:
    void BuildRows();
    void Refresh();
    void SetRowColor(int32_t ARow, TGPColor AColor);
    TGPColor RowColor(int32_t ARow) const;
    void OnHexEnter(int32_t ARow);
    void OnHexF1();
    void OnSpinChanged(int32_t ARow, int32_t AWhich);
    void OnSelectClick(int32_t ARow);
    void PaintSample(QWidget *ABox);
    void PlaceControls();

    TrecVek4ApplicationOptions_Page_Color tmpInfo;
    QWidget *FRightPanel = nullptr;
    bool FbLarge = true;
};

bool ShowDialog_SetColorForHilighlightedMode(TrecVek4ApplicationOptions_Page_Color &AInfo,
                                             std::function<void()> AOnApply = {},
                                             QWidget *ACentreOn = nullptr);
