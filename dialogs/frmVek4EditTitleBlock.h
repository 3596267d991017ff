#pragma once
// "编辑标题框": the seven text items of a title block (the document's own or one standing on a page), their
// line positions and the sizes of the seven title font roles, with a preview of the laid-out block in which
// an item is chosen by a click. The quick setups, the format pickers and the auto-correction of the title
// texts are opened from the items' menus and keys.
//
// Font sizes are stepped in the font service at once, so that the preview shows them; a dialog that is not
// confirmed puts them back as they were.

#include "Vek4.FormInfo.PageSymbols.h"
#include "Vek4.HMI.ModalDialog.h"

#include <QRect>

#include <array>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class TVek4HMIButtonedEdit;
class TVek4HMIImage;
class TVek4HMIUpDown;

// Asks whether the corrections of the message (one line per corrected item) are to be taken; True to take
// them.
using TVek4AskCorrectABCText = std::function<bool(const QString &AMessage)>;

class TVek4FormEditTitleBlock : public TVek4ModalDialog {
public:
    TVek4FormEditTitleBlock();
    ~TVek4FormEditTitleBlock() override;

    // Before filling: which kind of block (captions and the size controls follow), the item chosen first
    // (-1 for none) and the question of the auto-correction at OK (a plain question without one).
    void Setup(bool bForPageSymbol, int32_t AInitItem, TVek4AskCorrectABCText AAskCorrection);

    void SetHMIFromInfo(const TrecVek4FormInfo_EditTitleBlock &AInfo);
    // The seven texts (cut to 300 characters) and line positions (0 for a label that is no number); the
    // rest of the record is left as it is.
    void GetInfoFromHMI(TrecVek4FormInfo_EditTitleBlock &AInfo) const;
    // Always passes; when asked to show messages it first offers the auto-correction.
    bool Check(bool bShowMessage) override;

    // The corrections of the key-and-meters and expression texts offered; False when one was offered.
    bool CheckAndCorrectABCText();
    void ToggleScatter();
    // F9 and F11: the subtitle and the credits level with the key and meters, by their tops or middles.
    void AlignTopsWithKeyAndMeters();
    void AlignMiddlesWithKeyAndMeters();
    void StepFontSize(int32_t AItem, bool bUp);
    void StepLinePos(int32_t AItem, bool bUp);
    // A click on the preview at a device point: the item under it becomes the chosen one, or none.
    void PreviewMouseDown(QPoint APt);
    int32_t SelectedItem() const { return FSelectedItem; }
    void FillSample();

    bool bFontSizeAdjusted = false;
    // Indexed by TVek4SectionTitleItemType; the seven text items are filled.
    std::array<QLabel *, 8> Array_Name{};
    std::array<TVek4HMIButtonedEdit *, 8> Array_Text{};
    std::array<QLabel *, 8> Array_Size_Label{};
    std::array<TVek4HMIUpDown *, 8> Array_Size_Updown{};
    std::array<QLabel *, 8> Array_Pos_Label{};
    std::array<TVek4HMIUpDown *, 8> Array_Pos_Updown{};
    // The device rectangles of the items in the last preview.
    std::vector<QRect> BoundsArray_Items_Scaled_Device;

    TVek4HMIImage *imgPreview;
    QLabel *lblPreview_Pos;
    QLabel *lblPreview_Size;
    TVek4HMIUpDown *UpDownPreview_Pos;
    TVek4HMIUpDown *UpDownPreview_Size;
    QPushButton *btnHelp;
    QPushButton *btnSample;
    QPushButton *btnEditLyricFont;

protected:
    void UpdatePreview() override;

private:
    void RefreshSizeLabels();
    void SetItemText(int32_t AItem, const QString &AText);
    void OnMenuItem(int32_t AItem, int32_t AIndex);
    void RunSubDialog(int32_t AItem, int32_t AKind);
    TrecVek4FormInfo_EditTitleBlock CurrentInfo() const;

    TrecVek4FormInfo_EditTitleBlock FInfo;
    bool FbForPageSymbol = false;
    int32_t FSelectedItem = -1;
    TVek4AskCorrectABCText FAskCorrection;
    // The sizes of the seven title roles when the dialog was made.
    std::array<float, 7> FSavedSizes{};
};

// The title-block editor; True on OK (also for "删除", which sets the edit type to setRemove).
// bFontSizeAdjusted tells whether title font sizes were stepped; they stay in the font service then.
bool ShowDialog_EditTitleBlock(TrecVek4FormInfo_EditTitleBlock &AInfo, bool &bFontSizeAdjusted,
                               bool bForPageSymbol, int32_t AInitItem,
                               TVek4AskCorrectABCText AAskCorrection = {}, QWidget *ACentreOn = nullptr);
