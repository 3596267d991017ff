#pragma once
// "新建文档": a new document in one of three ways. Blank: the paper and the title block can be set first
// (through the paper and title-block dialogs the window is handed; their buttons stay disabled without
// them). From a template: the templates by name, the default one selected. From another document: its
// settings kept, its content dropped. Only the controls of the chosen way are enabled.

#include "Vek4.FormInfo.Documents.h"
#include "Vek4.HMI.ModalDialog.h"

#include <functional>

class QComboBox;
class QPushButton;
class QRadioButton;
class TVek4HMILabeledEdit;

class TVek4FormNewFile : public TVek4ModalDialog {
public:
    TVek4FormNewFile();

    // ---- What the window is handed before it is filled
    // The paper dialog on a paper; True when confirmed.
    std::function<bool(TrecVek4DocOptionsParam_Paper &APaper)> EditPaper;
    // The title-block dialog on a title block; True when confirmed, with bRemove when it asked for the
    // block's removal.
    std::function<bool(TrecVek4SectionTitleBuffer &ATitle, bool &bRemove)> EditTitleBlock;
    // The document open dialog; empty when cancelled.
    std::function<QString()> AskOpenFileName;

    void SetHMIFromInfo(const TrecVek4FormInfo_NewFile &AInfo);
    void GetInfoFromHMI(TrecVek4FormInfo_NewFile &AInfo) const;
    bool Check_Main(bool bShowMessage) override;

    QRadioButton *rbBlank;
    QRadioButton *rbTemplate;
    QRadioButton *rbAnother;
    QPushButton *btnSetupPaper;
    QPushButton *btnSetupTitle;
    QPushButton *btnOtherSetup;
    QComboBox *cbbTemplates;
    QPushButton *btnSetDefaultTemplate;
    TVek4HMILabeledEdit *ledAnotherFile;
    QPushButton *btnBrowse;

private:
    // The paper and title block as the blank way's dialogs left them.
    TrecVek4FormInfo_NewFile FInfo;
    int32_t Choice() const;
    void UpdateEnabled();
    void SetupPaper();
    void SetupTitle();
    void ShowOtherSetup();
    void SetDefaultTemplate();
    void Browse();
};
