/*
 * Appends each font that loads to PrivateFontInfoArray and returns its position there, so an index
 * holds only while nobody removes or reorders items. AddResouceFile just reads the bytes;
 * AddMemoryFont decides whether they are a font.
 */
#include "MyUtils.GDIPlus.PrivateFontCollection.h"

#include <QDir>
#include <QFile>

int32_t TKtGDIPlusPrivateFontCollection::AddResouceFile(const QString &ResourceID) {
    if (ResourceID.isEmpty()) return -1;
    const QString path = (ResourceID.startsWith(u':') || QDir::isAbsolutePath(ResourceID))
                             ? ResourceID
                             : QStringLiteral(":/") + ResourceID;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    // FileName keeps the ID as given, not the resolved path.
    return AddMemoryFont(f.readAll(), ResourceID);
}

int32_t TKtGDIPlusPrivateFontCollection::AddMemoryFont(const QByteArray &AData, const QString &AFileName) {
    const TKtFontFamily family = TKtFontFamily::FromData(AData);
    if (!family.IsValid()) return -1;
    PrivateFontInfoArray.push_back({AFileName, family, family.GetFamilyName()});
    return FontCount() - 1;
}

TKtGDIPlusPrivateFontInfoItem TKtGDIPlusPrivateFontCollection::GetFontInfoItem(int32_t AIndex) const {
    if (AIndex < 0 || AIndex >= FontCount()) return {};
    return PrivateFontInfoArray[AIndex];
}
