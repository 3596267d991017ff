#pragma once
// Fonts loaded from the program's own resources into a private collection: found through the families handed
// out here, never by name among the installed fonts.

#include "MyUtils.GDIPlus.Font.h"

#include <QByteArray>
#include <QString>
#include <vector>

struct TKtGDIPlusPrivateFontInfoItem {
    QString FileName; // the resource (or file) the font came from
    TKtFontFamily Family;
    QString FamilyName;
};

class TKtGDIPlusPrivateFontCollection {
public:
    // Loads the font of a resource: ResourceID is looked up as the Qt resource ":/" + ResourceID, or taken as
    // it stands when it names a resource (":/...") or a file path. The item's index, or -1.
    int32_t AddResouceFile(const QString &ResourceID);
    // Loads a font from data; the item's index, or -1 when the data is no font.
    int32_t AddMemoryFont(const QByteArray &AData, const QString &AFileName);
    // A copy of item AIndex; an empty item outside 0..FontCount-1.
    TKtGDIPlusPrivateFontInfoItem GetFontInfoItem(int32_t AIndex) const;
    int32_t FontCount() const { return int32_t(PrivateFontInfoArray.size()); }

    std::vector<TKtGDIPlusPrivateFontInfoItem> PrivateFontInfoArray;
};
