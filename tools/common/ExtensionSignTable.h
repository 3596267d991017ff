#pragma once
// The table of extension signs (tools/vek4core/extension-signs.tsv): one row per catalogue code point
// with its page, name, outline source and drawing recipe, in the catalogue's order. The font build
// draws from it; the specimen and the tests read it with this.

#include <QFile>
#include <QString>
#include <QStringList>

#include <vector>

struct TrecExtensionSignRow {
    char16_t Code = 0;
    QString Group, Name, Source, Recipe;
    // Drawn by the font for another purpose too (demonstration signs, slides, repeat words).
    bool IsKept() const { return Recipe == QStringLiteral("kept"); }
};

// Empty when the file cannot be read; lines starting with "#" are comments.
inline std::vector<TrecExtensionSignRow> ExtensionSignTable_Read(const QString &AFileName) {
    std::vector<TrecExtensionSignRow> rows;
    QFile f(AFileName);
    if (!f.open(QIODevice::ReadOnly)) return rows;
    for (const QString &line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList cols = line.split(QLatin1Char('\t'));
        if (cols.size() < 5) continue;
        rows.push_back({char16_t(cols[0].toUInt(nullptr, 16)), cols[1], cols[2], cols[3], cols[4]});
    }
    return rows;
}

// The group captions in the order of their first rows.
inline QStringList ExtensionSignTable_Groups(const std::vector<TrecExtensionSignRow> &ARows) {
    QStringList groups;
    for (const TrecExtensionSignRow &r : ARows)
        if (!groups.contains(r.Group)) groups << r.Group;
    return groups;
}
