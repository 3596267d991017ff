#pragma once
// The ".Words" lines of a score text, joined by "|", so that a verse edit compares as one readable line.

#include <QString>
#include <QStringList>

#include <string>

inline std::string LyricWords(const QString &AText) {
    const qsizetype At = AText.indexOf(QStringLiteral(".Words\r"));
    if (At < 0) return {};
    return AText.mid(At + 7).split(u'\r', Qt::SkipEmptyParts).join(u'|').toStdString();
}
