#pragma once
// The operation panel: a panel docked on the left or the right of the main window's work area, with a
// bar of buttons on top and three categories below it, of which one is expanded at a time: the
// operating instructions ("操作指南"), the health check-up report ("健康体检") and the on-screen keyboard
// ("虚拟键盘"). Each category hosts the window of its own tool; until that window is handed over, the
// category shows a one-line placeholder.
//
// The panel only shows and places things; what its buttons mean for the document (refreshing the health
// check, the document statistics) the main window decides through the callbacks.

#include <QDockWidget>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

class QLabel;
class QMainWindow;
class QPushButton;
class QToolBox;
class QVBoxLayout;

enum TVek4OperationPanelCategory : uint8_t { opcOperatingInstruction, opcHealthCheckup, opcVirtualKB };
constexpr int32_t OperationPanelCategory_Count = 3;

class TVek4OperationPanel : public QDockWidget {
public:
    // Made hidden, docked on the left of AOwner.
    explicit TVek4OperationPanel(QMainWindow *AOwner);
    ~TVek4OperationPanel() override;

    // ---- Docking
    bool IsDockedRight() const { return FbDockedRight; }
    void SetDockedRight(bool Value);
    void MoveToAnotherSide() { SetDockedRight(!FbDockedRight); }

    // ---- Categories
    // Expands ACategory; the other two collapse.
    void ExpandCategory(TVek4OperationPanelCategory ACategory);
    TVek4OperationPanelCategory GetExpandedCategory() const;
    // The category's window: AWindow takes the placeholder's place (nullptr gives the placeholder back).
    // The panel owns the window from now on.
    void SetCategoryWindow(TVek4OperationPanelCategory ACategory, QWidget *AWindow);
    // Nullptr while the category shows its placeholder.
    QWidget *GetCategoryWindow(TVek4OperationPanelCategory ACategory) const;
    QLabel *GetPlaceholder(TVek4OperationPanelCategory ACategory) const;

    // ---- What the buttons ask of the main window
    std::function<void()> OnHide;
    std::function<void()> OnRefreshHealthCheckup;
    std::function<void()> OnShowDocInfo;

    // Buttons, named as the window names them.
    QPushButton *sbtnPanelHide = nullptr;
    QPushButton *sbtnPanelMoveToAnotherSide = nullptr;
    QPushButton *sbtnPanelToggleToOperatingInstruction = nullptr;
    QPushButton *sbtnPanelToggleToHealthCheckup = nullptr;
    QPushButton *sbtnPanelToggleToVirtualKB = nullptr;
    QPushButton *sbtnPanelUpdateHealthCheckupReport = nullptr;
    QPushButton *sbtnPanelDocInfo = nullptr;

    static QString CategoryCaption(TVek4OperationPanelCategory ACategory);

    // Showing the panel first settles its width (see SettleSize), so the panel never widens after it
    // appears.
    void setVisible(bool AVisible) override;

private:
    struct TCategorySlot {
        QWidget *Page = nullptr;
        QVBoxLayout *Layout = nullptr;
        QLabel *Placeholder = nullptr;
        QWidget *Window = nullptr;
    };

    QMainWindow *FOwner;
    QToolBox *Panel_CategoryPanelGroup = nullptr;
    std::array<TCategorySlot, OperationPanelCategory_Count> FSlots;
    bool FbDockedRight = false;

    void UpdateMoveButtonCaption();
    // Measures the panel from its contents as they will look on the screen: every widget polished (the
    // style gives buttons their real sizes only then) and every layout measured anew. Layouts keep what
    // they measured while the panel was hidden, so without this the panel would take a stale width when
    // shown and widen a moment later, pushing the page sideways.
    void SettleSize();
};
