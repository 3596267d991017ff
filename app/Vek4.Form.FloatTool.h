#pragma once
// "浮动工具": the floating palette, a small stay-on-top window with one tab per edit mode. It never edits
// the score: each button posts a message to the main window or sends it the key of its shortcut, so a
// palette button does exactly what its key does. Beside the note and symbol buttons it holds the two
// favourite panels (drum pitches and symbols), two pages of characters of the external text fonts and the
// core font's extension signs.

#include "MyUtils.Keyboard.h"
#include "Vek4.HMI.ModalDialog.h"

#include <QImage>
#include <QScrollArea>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QLabel;
class QMenu;
class QAction;
class QCheckBox;
class QTabWidget;
class QToolButton;
class QVBoxLayout;
class TVek4Favorites;
class TVek4HMIRadioGroup;
class TVek4PageControlCoreSymbol;

// ---------------------------------------------------------------------------------------------------
// A collapsible panel: a caption bar over a client area of a set height. The user toggles it by its caption
// (the callbacks fire); the program's own Collapse and Expand fire nothing.
class TVek4CategoryPanel : public QWidget {
public:
    TVek4CategoryPanel(QWidget *AParent, const QString &AName, const QString &ACaption);

    QWidget *Client() const { return FClient; }
    int32_t ClientHeight() const { return FClientHeight; }
    void SetClientHeight(int32_t AHeight);
    bool Collapsed() const { return FCollapsed; }
    void Collapse() { SetCollapsed(true); }
    void Expand() { SetCollapsed(false); }
    // As a click on the caption.
    void ClickCaption();
    QToolButton *CaptionButton() const { return FCaption; }

    std::function<void(TVek4CategoryPanel *)> OnCollapse;
    std::function<void(TVek4CategoryPanel *)> OnExpand;

private:
    void SetCollapsed(bool bCollapsed);
    QToolButton *FCaption = nullptr;
    QWidget *FClient = nullptr;
    int32_t FClientHeight = 0;
    bool FCollapsed = false;
};

// ---------------------------------------------------------------------------------------------------
// A scrolling grid of equal picture buttons; a click reports the button's index.
class TVek4ButtonGroup : public QScrollArea {
public:
    TVek4ButtonGroup(QWidget *AParent, const QString &AName, QSize AButtonSize, int32_t ATag, int32_t ACount,
                     int32_t AColumns);

    QSize ButtonSize() const { return FButtonSize; }
    int32_t Tag() const { return FTag; }
    int32_t Count() const { return int32_t(FButtons.size()); }
    QToolButton *Button(int32_t AIndex) const;
    // Button i shows picture AFirst + i of the list (none beyond its end).
    void SetImages(const std::vector<QImage> &AImages, int32_t AFirst = 0);
    void ClickButton(int32_t AIndex);

    std::function<void(int32_t AIndex)> OnButtonClicked;

private:
    QSize FButtonSize;
    int32_t FTag;
    std::vector<QToolButton *> FButtons;
};

// ---------------------------------------------------------------------------------------------------

class TVek4FormFloatTool : public TVek4ModalDialog {

public:
    // AFavorites (lent, not owned) gives the pictures and hints of the favourite panels.
    explicit TVek4FormFloatTool(const TVek4Favorites *AFavorites);
    ~TVek4FormFloatTool() override;

    // What the palette asks of the main window directly: keys as typed there, the two drum-pitch dialogs.
    std::function<void(uint16_t AKey, TShiftState AShift)> OnSendKey;
    std::function<void()> OnAppendDrumPitchExternal;
    std::function<void()> OnAppendDrumPitchInternal;

    // Rebuild the pictures (and the button group when its size changed) of a favourite panel.
    void UpdateStandardSymbolButtons_DrumPitch();
    void UpdateExtendSymbolButtons_FavoriteKeys();
    // Redraw the external-font characters after the attachment text fonts changed.
    void UpdateExtendSymbolButtons_External();

    bool SmallSizeButton_ForFavoriteDrumPitch() const { return FbSmallSizeButton_ForFavoriteDrumPitch; }
    bool SmallSizeButton_ForFavoriteKeys() const { return FbSmallSizeButton_ForFavoriteKeys; }
    void SetSmallSizeButton_ForFavoriteDrumPitch(bool NewValue);
    void SetSmallSizeButton_ForFavoriteKeys(bool NewValue);
    void ToggleSmallSizeButton_ForFavoriteDrumPitch();
    void ToggleSmallSizeButton_ForFavoriteKeys();

    void ShowFavoriteDrumPitchPanel();
    void ShowFavoriteKeysPanel();
    // The tab of the edit mode, set by the program: nothing is posted.
    void ShowPageOfEditMode(int32_t AEditMode);
    // The panel heights of creation.
    void ModifyHeight();

    // The favourite panels' button groups (nullptr before they are made) and the external pages'.
    TVek4ButtonGroup *DrumPitchButtons() const;
    TVek4ButtonGroup *FavoriteKeysButtons() const;
    TVek4ButtonGroup *ExternalButtons(int32_t APage) const { return APage == 0 || APage == 1 ? FExternalButtons[size_t(APage)] : nullptr; }
    const std::vector<QImage> &ExternalImages() const { return ImageList_ExtendSymbols_External; }
    // The notes panel's full and compact client heights.
    int32_t NotesPanelFullHeight() const;
    int32_t NotesPanelCompactHeight() const;

    QTabWidget *PageControlEditMode = nullptr;
    TVek4CategoryPanel *CategoryPanelStandard_Notes = nullptr;
    TVek4CategoryPanel *CategoryPanelStandard_FavoriteDrumPitch = nullptr;
    TVek4CategoryPanel *CategoryPanelStandard_MoveAndAdjust = nullptr;
    TVek4CategoryPanel *CategoryPanelExtend_Change = nullptr;
    TVek4CategoryPanel *CategoryPanelExtend_CoreSymbols = nullptr;
    TVek4CategoryPanel *CategoryPanelExtend_Externals = nullptr;
    TVek4CategoryPanel *CategoryPanelExtend_FavoriteKeys = nullptr;
    TVek4CategoryPanel *CategoryPanelPage_Change = nullptr;
    TVek4CategoryPanel *CategoryPanelLayout_Change = nullptr;
    TVek4PageControlCoreSymbol *FPageControlExtendCoreSymbols = nullptr;
    QTabWidget *PageControlExtendExternalSymbols = nullptr;
    QCheckBox *cbShift_Shift = nullptr;
    QCheckBox *cbStandard_SemiTransparent = nullptr;
    QToolButton *sbtnToggleDVGroup = nullptr;
    QToolButton *sbtn1dd = nullptr;
    QLabel *lblAlt = nullptr;
    QToolButton *sbtnFavoriteDrumPitchOperation = nullptr;
    QToolButton *sbtnHelpForFavoriteDrumPitch = nullptr;
    QToolButton *sbtnFavoriteKeysOperation = nullptr;
    QToolButton *sbtnHelpForFavoriteKeys = nullptr;
    QMenu *PopupMenuFavoriteDrumPitch = nullptr;
    QMenu *PopupMenuFavoriteKeys = nullptr;
    QAction *mnuFavoriteDrumPitch_SmallSizeButton = nullptr;
    QAction *mnuFavoriteKeys_SmallSizeButton = nullptr;

    // The panels of a tab, top to bottom.
    std::vector<TVek4CategoryPanel *> PanelsOfTab(int32_t ATab) const;
    // One line per panel of the tab ("panel NAME "CAPTION""), then per button "button TAG "HINT" -> MSG
    // WPARAM LPARAM", "-> key KEY", "-> menu NAME" (with its items) or "-> help".
    QStringList DescribeTab(int32_t ATab) const;

    // The help texts of the two "帮助" buttons and of "添加符号…".
    static QString HelpText_FavoriteDrumPitch();
    static QString HelpText_FavoriteKeys();
    static QString HelpText_AddFavoriteKey();

protected:
    bool eventFilter(QObject *AObject, QEvent *AEvent) override;
    void hideEvent(QHideEvent *AEvent) override;

private:
    void CreateNotesPanel();
    void CreateArrowPanel(TVek4CategoryPanel *APanel, const QString &ASuffix, uint32_t AMsg,
                          TVek4HMIRadioGroup **ARadios);
    QToolButton *CreateFavoritePanel(TVek4CategoryPanel *APanel, const QString &AOperationName,
                                     const QString &AHelpName, QToolButton **AHelp);
    void CreateMenus();
    void StandardPanelCollapsedOrExpanded();
    void ExtendPanelExpanded(TVek4CategoryPanel *APanel);
    // Makes the panel's 36 pictures and (when its size changed) its button group.
    void UpdateFavoriteButtons(TVek4CategoryPanel *APanel, bool bSmall, bool bDrumPitch);

    const TVek4Favorites *FFavorites;
    std::vector<QImage> ImageList_StandardSymbols_DrumPitch;
    std::vector<QImage> ImageList_ExtendSymbols_External;
    std::vector<QImage> ImageList_ExtendSymbols_FavoriteKeys;
    bool FbSmallSizeButton_ForFavoriteKeys = false;
    bool FbSmallSizeButton_ForFavoriteDrumPitch = false;
    bool FbTabChangeByProgram = false;
    TVek4ButtonGroup *FDrumPitchButtons = nullptr;
    TVek4ButtonGroup *FFavoriteKeysButtons = nullptr;
    std::array<TVek4ButtonGroup *, 2> FExternalButtons{};
};
