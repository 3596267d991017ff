#pragma once
// Score texts for the buffer and section tests: the fixture documents and small helpers that show a
// parsed text as readable lists.

#include "Vek4.ABC.Buffer.h"
#include "Vek4.ABC.DocumentFile.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

inline QString FixturePath(const char *Name) {
    return QStringLiteral(VEKARN_FIXTURES "/scoretext/") + QString::fromLatin1(Name);
}

inline QByteArray FixtureBytes(const char *Name) {
    QFile f(FixturePath(Name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The editor text of a fixture document (CR line ends); empty when it does not load.
inline QString FixtureText(const char *Name) {
    QString text;
    int32_t version = 0;
    return ABC_Document_LoadFromFile(FixturePath(Name), text, version) == dlrOK ? text : QString();
}

inline std::vector<int> LineTypes(const TVek4ABCBuffer &B) {
    return std::vector<int>(B.LineTypeArray.begin(), B.LineTypeArray.end());
}

// The non-blank lines of a section, trimmed, header included; empty when the section is missing.
inline QStringList SectionLines(const TVek4ABCBuffer &B, TVek4ABCSectionType S) {
    QStringList r;
    const TKtRange lines = B.GetSectionLineIndexRange(S);
    for (int32_t i = lines.StartIndex; lines.IsNonEmpty() && i <= lines.GetEndIndex(); ++i) {
        const QString line = B.GetABCTextOfLine(i).trimmed();
        if (!line.isEmpty()) r << line;
    }
    return r;
}

// The header lines of the text, in order.
inline QStringList HeaderLines(const TVek4ABCBuffer &B) {
    QStringList r;
    for (int32_t i = 0; i < B.GetABCLinesCount(); ++i) {
        TKtRange name;
        const TVek4ABCLineType t = B.GetLineTypeFromSectionName(i, name);
        if (t != altEmptyOrComment && t != altSectionNone) r << B.GetABCTextOfLine(i).trimmed();
    }
    return r;
}

inline std::string Str(const QString &S) {
    return S.toStdString();
}
inline std::string Str(const QStringList &L) {
    return L.join(QStringLiteral(" / ")).toStdString();
}
