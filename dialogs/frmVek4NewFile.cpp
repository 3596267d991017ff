/*
 * Gathers how a new document is to start: blank, from a template or from another file. The state
 * is split in two: the controls hold the way, the template and the file name, while FInfo holds
 * the paper and title block, which no control shows. GetInfoFromHMI merges both, and Check_Main
 * tests that merged record. The three callbacks must be set before SetHMIFromInfo, because
 * UpdateEnabled looks at them to decide which buttons work.
 */
#include "frmVek4NewFile.h"

#include "MyUtils.VCL.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.HMI.Controls.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>

TVek4FormNewFile::TVek4FormNewFile() {
    setObjectName(QStringLiteral("TVek4FormNewFile"));
    setWindowTitle(QStringLiteral("新建文档"));
    rbBlank = new QRadioButton(QStringLiteral("新建空白文档"), this);
    rbBlank->setObjectName(QStringLiteral("rbBlank"));
    rbTemplate = new QRadioButton(QStringLiteral("从模板文件新建"), this);
    rbTemplate->setObjectName(QStringLiteral("rbTemplate"));
    rbAnother = new QRadioButton(QStringLiteral("从已有文件新建 ( 删除内容并保留设置)"), this);
    rbAnother->setObjectName(QStringLiteral("rbAnother"));
    // idClicked reports clicks only, not setChecked, so code that checks a button itself must call
    // UpdateEnabled afterwards, as SetHMIFromInfo does.
    auto *ways = new QButtonGroup(this);
    ways->addButton(rbBlank, nfcBlank);
    ways->addButton(rbTemplate, nfcTemplate);
    ways->addButton(rbAnother, nfcAnother);
    connect(ways, &QButtonGroup::idClicked, this, [this] { UpdateEnabled(); });

    btnSetupPaper = HMI_CreateButton(this, QStringLiteral("btnSetupPaper"), QStringLiteral("页面设置…"));
    btnSetupTitle = HMI_CreateButton(this, QStringLiteral("btnSetupTitle"), QStringLiteral("标题设置…"));
    btnOtherSetup = HMI_CreateButton(this, QStringLiteral("btnOtherSetup"), QStringLiteral("其他设置…"));
    cbbTemplates = HMI_CreateComboBox(this, QStringLiteral("cbbTemplates"), {});
    cbbTemplates->setMinimumWidth(220);
    btnSetDefaultTemplate = HMI_CreateButton(this, QStringLiteral("btnSetDefaultTemplate"),
                                             QStringLiteral("将选中的模板设为默认模板"));
    ledAnotherFile =
        new TVek4HMILabeledEdit(this, QStringLiteral("ledAnotherFile"), QStringLiteral("已有文件："));
    ledAnotherFile->setMinimumWidth(300);
    btnBrowse = HMI_CreateButton(this, QStringLiteral("btnBrowse"), QStringLiteral("…"));
    connect(btnSetupPaper, &QPushButton::clicked, this, [this] { SetupPaper(); });
    connect(btnSetupTitle, &QPushButton::clicked, this, [this] { SetupTitle(); });
    connect(btnOtherSetup, &QPushButton::clicked, this, [this] { ShowOtherSetup(); });
    connect(btnSetDefaultTemplate, &QPushButton::clicked, this, [this] { SetDefaultTemplate(); });
    connect(btnBrowse, &QPushButton::clicked, this, [this] { Browse(); });

    auto *grid = new QGridLayout();
    grid->addWidget(rbBlank, 0, 0, 1, 3);
    auto *blankRow = new QHBoxLayout();
    blankRow->addSpacing(20);
    blankRow->addWidget(btnSetupPaper);
    blankRow->addWidget(btnSetupTitle);
    blankRow->addWidget(btnOtherSetup);
    blankRow->addStretch(1);
    grid->addLayout(blankRow, 1, 0, 1, 3);
    grid->addWidget(rbTemplate, 2, 0, 1, 3);
    auto *templateRow = new QHBoxLayout();
    templateRow->addSpacing(20);
    templateRow->addWidget(cbbTemplates, 1);
    templateRow->addWidget(btnSetDefaultTemplate);
    grid->addLayout(templateRow, 3, 0, 1, 3);
    grid->addWidget(rbAnother, 4, 0, 1, 3);
    auto *anotherRow = new QHBoxLayout();
    anotherRow->addSpacing(20);
    anotherRow->addWidget(ledAnotherFile->EditLabel());
    anotherRow->addWidget(ledAnotherFile, 1);
    anotherRow->addWidget(btnBrowse);
    grid->addLayout(anotherRow, 5, 0, 1, 3);
    auto *main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addLayout(CreateButtons(false, false));
}

int32_t TVek4FormNewFile::Choice() const {
    if (rbTemplate->isChecked()) return nfcTemplate;
    if (rbAnother->isChecked()) return nfcAnother;
    // Also the answer while no button is checked, as before the first SetHMIFromInfo.
    return nfcBlank;
}

void TVek4FormNewFile::UpdateEnabled() {
    const int32_t way = Choice();
    // A button whose work is done by a callback needs both its way and that callback. With the
    // blank way chosen and EditPaper unset, the paper button stays grey while btnOtherSetup, which
    // only shows a message, is enabled.
    btnSetupPaper->setEnabled(way == nfcBlank && EditPaper);
    btnSetupTitle->setEnabled(way == nfcBlank && EditTitleBlock);
    btnOtherSetup->setEnabled(way == nfcBlank);
    cbbTemplates->setEnabled(way == nfcTemplate);
    btnSetDefaultTemplate->setEnabled(way == nfcTemplate);
    ledAnotherFile->setEnabled(way == nfcAnother);
    btnBrowse->setEnabled(way == nfcAnother && AskOpenFileName);
}

void TVek4FormNewFile::SetHMIFromInfo(const TrecVek4FormInfo_NewFile &AInfo) {
    // The whole record is kept, since its paper and title block have no control to live in. Its
    // Choice does not decide the way selected below; the default template does.
    FInfo = AInfo;
    cbbTemplates->clear();
    // The names must be in the list before the default template is looked up in it.
    cbbTemplates->addItems(Template_GetNameList());
    TKtMyUtilsVCL::ComboBox_SetText(cbbTemplates, ApplicationOptions().General.DefaultTemplate);
    // A default template that exists makes the template way the first choice.
    const int32_t way = cbbTemplates->currentIndex() >= 0 ? nfcTemplate : nfcBlank;
    TKtMyUtilsVCL::RadioButton_SetChecked(way == nfcTemplate ? rbTemplate : rbBlank, true);
    TKtMyUtilsVCL::LabeledEdit_SetText(ledAnotherFile, AInfo.Another_FileName);
    UpdateEnabled();
}

void TVek4FormNewFile::GetInfoFromHMI(TrecVek4FormInfo_NewFile &AInfo) const {
    // The copy has to come first: it carries the paper and title block, and the lines below then
    // replace its older choice and file names with what the controls hold now.
    AInfo = FInfo;
    AInfo.Choice = Choice();
    // Template and file name are filled in whichever way is chosen; Choice tells the receiver
    // which of them counts.
    AInfo.Template_FileName = Template_GetFileName(cbbTemplates->currentText());
    // Blanks around a pasted path would otherwise become part of the file name.
    AInfo.Another_FileName = ledAnotherFile->text().trimmed();
}

bool TVek4FormNewFile::Check_Main(bool bShowMessage) {
    TrecVek4FormInfo_NewFile info;
    GetInfoFromHMI(info);
    if (info.Check()) return true;
    // With bShowMessage false the caller gets the same answer without a message box.
    if (bShowMessage) ShowMessage(QStringLiteral("不存在指定的文件！"));
    return false;
}

void TVek4FormNewFile::SetupPaper() {
    // The dialog works on a copy, so a cancelled edit leaves the stored paper as it was, whatever
    // the dialog did to the copy.
    TrecVek4DocOptionsParam_Paper paper = FInfo.Blank_PaperSetup;
    if (EditPaper && EditPaper(paper)) FInfo.Blank_PaperSetup = paper;
}

void TVek4FormNewFile::SetupTitle() {
    TrecVek4SectionTitleBuffer title = FInfo.Blank_TitleSetup;
    // Starts false, so a callback has to touch it only when the block is to be removed.
    bool bRemove = false;
    if (!EditTitleBlock || !EditTitleBlock(title, bRemove)) return;
    // On removal the edited copy is dropped and the stored block returns to its defaults. This
    // still counts as a change, so the flag below is set on both paths; a cancelled dialog has
    // already returned and leaves it alone.
    if (bRemove)
        FInfo.Blank_TitleSetup.SetToDefault();
    else
        FInfo.Blank_TitleSetup = title;
    FInfo.bTitleChanged = true;
}

void TVek4FormNewFile::ShowOtherSetup() {
    // Changes nothing in the record; it only tells the user which settings the Edit menu offers
    // once the document exists.
    ShowMessage(QStringList{
        QStringLiteral("在“编辑”菜单当中，可以进行全面的设置，比如："), QStringLiteral("* 页面大小"),
        QStringLiteral("* 音符字体"), QStringLiteral("* 文本字体"), QStringLiteral("* 音符间距(水平定位)"),
        QStringLiteral("* 行距(垂直定位)"), QStringLiteral("* 弧线参数"), QStringLiteral("* 和弦参数")}
                    .join(u'\n'));
}

void TVek4FormNewFile::SetDefaultTemplate() {
    ApplicationOptions().General.DefaultTemplate = cbbTemplates->currentText();
    // Written at once, so the new default survives even if this window is then cancelled. The next
    // SetHMIFromInfo reads it from the same options.
    ApplicationOptions().SaveToFile();
}

void TVek4FormNewFile::Browse() {
    const QString name = AskOpenFileName ? AskOpenFileName() : QString();
    // An empty name means the dialog was cancelled or there is none, and the path already entered
    // stays.
    if (!name.isEmpty()) ledAnotherFile->setText(name);
}
