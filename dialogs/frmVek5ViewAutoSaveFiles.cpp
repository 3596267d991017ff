/*
 * Lists the automatically saved copies and hands back the one the user opens. Row n of lstFiles
 * shows FFiles[n], so SetHMIFromInfo fills both together and the other methods look a file up by
 * its row. A change of the current row runs ShowSelected, which fills the three labels. FChosen is
 * set by the handler of the open button alone, so GetInfoFromHMI returns an empty name when that
 * handler has not run.
 */
#include "frmVek5ViewAutoSaveFiles.h"

#include "MyUtils.Windows.h"
#include "Vek4.Basic.FileNames.h"
#include "Vek4.HMI.Controls.h"

#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

TVek5FormViewAutoSaveFiles::TVek5FormViewAutoSaveFiles() {
    setObjectName(QStringLiteral("TVek5FormViewAutoSaveFiles"));
    setWindowTitle(QStringLiteral("查看自动保存的文件"));
    lstFiles = new QListWidget(this);
    lstFiles->setObjectName(QStringLiteral("lstFiles"));
    lstFiles->setMinimumSize(260, 320);
    lblAge = HMI_CreateLabel(this, QString());
    lblAge->setObjectName(QStringLiteral("lblAge"));
    lblEditTime = HMI_CreateLabel(this, QString());
    lblEditTime->setObjectName(QStringLiteral("lblEditTime"));
    lblSize = HMI_CreateLabel(this, QString());
    lblSize->setObjectName(QStringLiteral("lblSize"));
    memNote = HMI_CreateMemo(this, QStringLiteral("memNote"));
    memNote->setReadOnly(true);
    memNote->setPlainText(QStringLiteral("文件列表按照时间排序。\n最近的文件排在最前面。"));
    memNote->setFixedHeight(60);
    btnOpenSelected =
        HMI_CreateButton(this, QStringLiteral("btnOpenSelected"), QStringLiteral("打开选中的文件"));
    connect(lstFiles, &QListWidget::currentRowChanged, this, [this] { ShowSelected(); });
    // A double click goes through the button and so takes the same path; click() does nothing
    // while the button is disabled.
    connect(lstFiles, &QListWidget::itemDoubleClicked, this, [this] { btnOpenSelected->click(); });
    connect(btnOpenSelected, &QPushButton::clicked, this, [this] {
        const int32_t row = lstFiles->currentRow();
        if (row < 0 || row >= FFiles.size()) return;
        // Stored before closing, because GetInfoFromHMI reads FChosen and not the current row.
        FChosen = FFiles[row];
        CloseWith(mrOK);
    });

    auto *right = new QVBoxLayout();
    right->addWidget(lblAge);
    right->addWidget(lblEditTime);
    right->addWidget(lblSize);
    right->addStretch(1);
    right->addWidget(memNote);
    right->addWidget(btnOpenSelected);
    auto *columns = new QHBoxLayout();
    auto *left = new QVBoxLayout();
    left->addWidget(HMI_CreateLabel(this, QStringLiteral("自动保存的文件列表(按时间排序)：")));
    left->addWidget(lstFiles, 1);
    columns->addLayout(left, 1);
    columns->addLayout(right);
    auto *main = new QVBoxLayout(this);
    main->addLayout(columns);
}

void TVek5FormViewAutoSaveFiles::SetHMIFromInfo(const TrecVek5FormInfo_ViewAutoSaveFiles &AInfo) {
    FChosen.clear();
    // Replaced before the list is touched: clearing it can change the current row and so run
    // ShowSelected, which indexes FFiles.
    FFiles = AutoSave_GetSortedFileList();
    lstFiles->clear();
    for (const QString &file : FFiles)
        lstFiles->addItem(AutoSave_GetDisplayName(file));
    // No name, or one that is not in the list, gives -1; the next line then takes row 0, or -1
    // when there are no files.
    const qsizetype wanted = AInfo.FileNameToSelect.isEmpty() ? -1 : FFiles.indexOf(AInfo.FileNameToSelect);
    lstFiles->setCurrentRow(wanted >= 0 ? int(wanted) : (FFiles.isEmpty() ? -1 : 0));
    if (const QListWidgetItem *item = lstFiles->currentItem()) lstFiles->scrollToItem(item);
    btnOpenSelected->setEnabled(!FFiles.isEmpty());
    // currentRowChanged is emitted only when the row differs. With an empty list the row can be -1
    // before and after, and the labels would keep their old texts without this call.
    ShowSelected();
}

void TVek5FormViewAutoSaveFiles::GetInfoFromHMI(TrecVek5FormInfo_ViewAutoSaveFiles &AInfo) const {
    AInfo.FileNameToOpen = FChosen;
}

void TVek5FormViewAutoSaveFiles::ShowSelected() {
    const int32_t row = lstFiles->currentRow();
    QDateTime editTime;
    int64_t size = 0;
    // The range tests must stand before FFiles[row] is read. A file whose details cannot be had
    // gets blank labels, like no selection.
    if (row < 0 || row >= FFiles.size() || !AutoSave_GetFileInfo(FFiles[row], editTime, size)) {
        lblAge->clear();
        lblEditTime->clear();
        lblSize->clear();
        return;
    }
    lblAge->setText(TKtMyUtilsWindows::Time_DisplaySpan_MinuteAndDay(editTime));
    lblEditTime->setText(QStringLiteral("上次保存时间：") +
                         editTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    // The cast gives asprintf the exact type that %lld expects, whichever type int64_t is on the
    // platform.
    lblSize->setText(QStringLiteral("文件大小：") +
                     QString::asprintf("%lld字节", static_cast<long long>(size)));
}
