/*
 * Resets the new-document record and tests what the user entered: that the chosen source file is
 * there, and that a template name can serve as a file name.
 */
#include "Vek4.FormInfo.Documents.h"

#include "MyUtils.Windows.h"

#include <QFileInfo>

void TrecVek4FormInfo_NewFile::SetToDefault() {
    *this = TrecVek4FormInfo_NewFile();
    // Must follow the assignment above, which would overwrite both setups.
    Blank_PaperSetup.SetToDefault();
    Blank_TitleSetup.SetToDefault();
}

bool TrecVek4FormInfo_NewFile::Check() const {
    // A folder of that name fails too, as isFile accepts only files.
    const auto exists = [](const QString &AName) { return !AName.isEmpty() && QFileInfo(AName).isFile(); };
    if (Choice == nfcTemplate) return exists(Template_FileName);
    if (Choice == nfcAnother) return exists(Another_FileName);
    return true;
}

bool Template_IsValidName(const QString &AName) {
    return !AName.trimmed().isEmpty() && TKtMyUtilsWindows::IsValidFileName(AName) &&
           !AName.contains(QStringLiteral(".."));
}
