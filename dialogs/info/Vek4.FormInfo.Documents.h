#pragma once
// The records of the document dialogs: the new-document window, the start-work window, the backup-copy
// viewer and the two template windows.

#include "Vek4.Basic.DocOptions.h"
#include "Vek4.TitleBlock.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// ---- "新建文档"

enum TVek4NewFileChoice : int32_t { nfcBlank = 0, nfcTemplate = 1, nfcAnother = 2 };

struct TrecVek4FormInfo_NewFile {
    // "标题设置…" was confirmed: the new blank document starts modified.
    bool bTitleChanged = false;
    int32_t Choice = nfcBlank;
    TrecVek4DocOptionsParam_Paper Blank_PaperSetup;
    TrecVek4SectionTitleBuffer Blank_TitleSetup;
    // Full names.
    QString Template_FileName;
    QString Another_FileName;

    void SetToDefault();
    // False when the template way names a template that does not exist, or the other-document way a
    // document that does not exist.
    bool Check() const;
};

// ---- "开始工作"

enum TVek4FormInfo_StartWork_ReturnValueType : uint8_t {
    fiswrvtNone,
    fiswrvtRecentFiles,
    fiswrvtDemoSongs,
    fiswrvtNew,
    fiswrvtNewFrom,
    fiswrvtOpen,
    fiswrvtQuickStart,
    fiswrvtIntroBasic
};

struct TVek4FormInfo_StartWork_ReturnValue {
    TVek4FormInfo_StartWork_ReturnValueType aType = fiswrvtNone;
    // The index in the recent-files list or the demo index.
    int32_t aData = 0;

    friend bool operator==(const TVek4FormInfo_StartWork_ReturnValue &,
                           const TVek4FormInfo_StartWork_ReturnValue &) = default;
};

struct TrecVek4FormInfo_StartWork {
    // In: the recent files, newest first, and the lines of the tip to show.
    QStringList RecentFiles;
    QStringList TipLines;
    // Out: what the user chose.
    TVek4FormInfo_StartWork_ReturnValue ReturnValue;
};

// ---- "查看自动保存的文件", "存为模板", "选择模板"

struct TrecVek5FormInfo_ViewAutoSaveFiles {
    // In: the copy selected when the window opens; the newest when empty or not listed.
    QString FileNameToSelect;
    // Out: the backup copy chosen; empty when none was.
    QString FileNameToOpen;
};

struct TrecVek5FormInfo_SaveAsTemplate {
    QString FileName; // the template's full file name
};

struct TrecVek5FormInfo_SelectTemplate {
    QString FileName; // the template's full file name
};

// A template name the template folder can hold: not blank, none of the characters a file name cannot
// have, no path separator and no "..", so that a name never reaches outside the folder.
bool Template_IsValidName(const QString &AName);
