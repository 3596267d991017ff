#include "Vek4.ABC.DocumentFile.h"

#include "Vek4.ABC.Common.h"
#include "Vek4.Basic.FileNames.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

const char *const kFileMarker = "VEK-ABC";

QString FirstLine(const QString &Text) {
    qsizetype end = 0;
    while (end < Text.size() && Text[end] != u'\r' && Text[end] != u'\n')
        ++end;
    return Text.left(end);
}

} // namespace

namespace {

// Where a lone half of a surrogate pair stands, or -1: UTF-16 bytes decode it without complaint, but no
// character lies behind it.
qsizetype FirstLoneSurrogate(const QString &Text) {
    const qsizetype n = Text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = Text[i];
        if (!c.isSurrogate()) continue;
        if (c.isHighSurrogate() && i + 1 < n && Text[i + 1].isLowSurrogate())
            ++i;
        else
            return i;
    }
    return -1;
}

// The text of the bytes, and where the first character that did not decode stands (-1 when every byte
// decoded): the decoder puts U+FFFD in its place, or nothing when the bytes end inside a character,
// which then damages the end of the text.
QString Decode(const QByteArray &Bytes, qsizetype &DamagedAt) {
    // Stateless: the bytes are the whole file, so a character cut short at the end is damage too.
    const auto flags = QStringConverter::Flag::Stateless;
    QStringDecoder decoder(QStringConverter::Utf8, flags);
    if (const auto encoding = QStringConverter::encodingForData(Bytes))
        decoder = QStringDecoder(*encoding, flags);
    QString text = decoder.decode(Bytes);
    if (!text.isEmpty() && text[0] == QChar(0xFEFF)) text.remove(0, 1);
    DamagedAt = FirstLoneSurrogate(text);
    // The decoder drops a last byte that is half a UTF-16 unit without reporting it.
    const bool bUtf16 = qstrncmp(decoder.name(), "UTF-16", 6) == 0;
    if (decoder.hasError() || (bUtf16 && Bytes.size() % 2 != 0)) {
        qsizetype at = text.indexOf(QChar(QChar::ReplacementCharacter));
        if (at < 0) at = text.size();
        DamagedAt = DamagedAt < 0 ? at : std::min(DamagedAt, at);
    }
    return text;
}

// The line (from 1) of the character at At.
int32_t LineOfPosition(const QString &Text, qsizetype At) {
    int32_t line = 1;
    for (qsizetype i = 0; i < At; ++i)
        if (Text[i] == u'\n' || (Text[i] == u'\r' && (i + 1 >= Text.size() || Text[i + 1] != u'\n'))) ++line;
    // A line break that ends the text starts no line of its own.
    if (At == Text.size() && At > 0 && (Text[At - 1] == u'\n' || Text[At - 1] == u'\r')) --line;
    return std::max(line, 1);
}

} // namespace

QString ABC_Document_DecodeBytes(const QByteArray &Bytes) {
    qsizetype damagedAt = -1;
    return Decode(Bytes, damagedAt);
}

QString TrecVek4DocumentLoadError::ReasonText() const {
    switch (Result) {
    case dlrOK:
        return QString();
    case dlrCannotRead:
        return SystemText;
    case dlrNoFileMarker:
        return QStringLiteral("不是乐谱文件(第一行没有“VEK-ABC”标记).");
    case dlrTooLarge:
        return QStringLiteral("文件太大(%1 MB), 乐谱文件最大 %2 MB.")
            .arg(double(FileSize) / (1024 * 1024), 0, 'f', 1)
            .arg(ABC_Document_MaxFileSize / (1024 * 1024));
    case dlrDamaged:
        return QStringLiteral("文件已损坏: 第 %1 行的文字无法识别.").arg(Line);
    }
    return QString();
}

QString ABC_Document_ToEditorText(const QString &Text) {
    if (!Text.contains(u'\n')) return Text;
    QString r;
    r.reserve(Text.size());
    for (qsizetype i = 0; i < Text.size(); ++i) {
        if (Text[i] != u'\n')
            r += Text[i];
        else if (i == 0 || Text[i - 1] != u'\r')
            r += u'\r';
    }
    return r;
}

QByteArray ABC_Document_ToFileBytes(const QString &EditorText) {
    QString text = ABC_Document_ToEditorText(EditorText);
    text.replace(u'\r', QStringLiteral("\r\n"));
    // UTF-16 little-endian after its byte-order mark, written in one pass (the crash copy is made after
    // every edit).
    QByteArray bytes(2 + text.size() * 2, Qt::Uninitialized);
    bytes[0] = '\xFF';
    bytes[1] = '\xFE';
    qToLittleEndian<char16_t>(text.utf16(), text.size(), bytes.data() + 2);
    return bytes;
}

bool ABC_Document_IsUneditableChar(QChar C) {
    const char16_t u = C.unicode();
    return u == QChar::LineSeparator || u == QChar::ParagraphSeparator || (u >= 0xFDD0 && u <= 0xFDEF) ||
           u == 0xFFFE || u == 0xFFFF;
}

int32_t ABC_Document_EscapeUneditableChars(QString &Text) {
    const auto first = std::find_if(Text.cbegin(), Text.cend(), ABC_Document_IsUneditableChar);
    if (first == Text.cend()) return 0;
    int32_t count = 0;
    QString r;
    r.reserve(Text.size() + 16);
    r += QStringView(Text.cbegin(), first);
    for (auto it = first; it != Text.cend(); ++it) {
        if (!ABC_Document_IsUneditableChar(*it)) {
            r += *it;
            continue;
        }
        r += ABC_EscapeChar(*it, false, true, false);
        ++count;
    }
    Text = r;
    return count;
}

bool ABC_Document_HasFileMarker(const QString &Text) {
    return FirstLine(Text).contains(QLatin1String(kFileMarker));
}

int32_t ABC_Document_GetVersion(const QString &Text) {
    const QString line = FirstLine(Text);
    if (line.contains(QLatin1String("Vekarn v5"))) return 5;
    if (line.contains(QLatin1String("Vekarn v6"))) return 6;
    return 4;
}

TrecVek4DocumentLoadError ABC_Document_ReadBytes(const QByteArray &Bytes, QString &Text, int32_t &Version) {
    TrecVek4DocumentLoadError r;
    Text.clear();
    Version = 4;
    qsizetype damagedAt = -1;
    const QString text = Decode(Bytes, damagedAt);
    if (!ABC_Document_HasFileMarker(text)) {
        r.Result = dlrNoFileMarker;
    } else if (damagedAt >= 0) {
        r.Result = dlrDamaged;
        r.Line = LineOfPosition(text, damagedAt);
    } else {
        Text = ABC_Document_ToEditorText(text);
        Version = ABC_Document_GetVersion(Text);
    }
    return r;
}

TrecVek4DocumentLoadError ABC_Document_ReadFile(const QString &FileName, QString &Text, int32_t &Version) {
    TrecVek4DocumentLoadError r;
    Text.clear();
    Version = 4;
    const QFileInfo info(FileName);
    r.Result = dlrCannotRead;
    if (info.isDir()) {
        r.SystemText = QString::fromLocal8Bit(std::strerror(EISDIR));
        return r;
    }
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly)) {
        r.SystemText = file.errorString();
        return r;
    }
    // The size is known before reading, so a huge file is never read into memory.
    if (file.size() > ABC_Document_MaxFileSize) {
        r.Result = dlrTooLarge;
        r.FileSize = file.size();
        return r;
    }
    const QByteArray bytes = file.read(ABC_Document_MaxFileSize + 1);
    if (file.error() != QFileDevice::NoError) {
        r.SystemText = file.errorString();
        return r;
    }
    if (bytes.size() > ABC_Document_MaxFileSize) {
        r.Result = dlrTooLarge;
        r.FileSize = bytes.size();
        return r;
    }
    return ABC_Document_ReadBytes(bytes, Text, Version);
}

bool ABC_Document_SaveToFile(const QString &FileName, const QString &EditorText, QString *AReason) {
    return File_SaveAllBytes(FileName, ABC_Document_ToFileBytes(EditorText), AReason);
}
