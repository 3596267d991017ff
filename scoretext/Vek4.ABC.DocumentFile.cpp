#include "Vek4.ABC.DocumentFile.h"

#include "Vek4.Basic.FileNames.h"

#include <QFile>
#include <QStringDecoder>

namespace {

const char *const kFileMarker = "VEK-ABC";

QString FirstLine(const QString &Text) {
    qsizetype end = 0;
    while (end < Text.size() && Text[end] != u'\r' && Text[end] != u'\n')
        ++end;
    return Text.left(end);
}

} // namespace

QString ABC_Document_DecodeBytes(const QByteArray &Bytes) {
    QStringDecoder decoder(QStringConverter::Utf8);
    if (const auto encoding = QStringConverter::encodingForData(Bytes)) decoder = QStringDecoder(*encoding);
    QString text = decoder.decode(Bytes);
    if (!text.isEmpty() && text[0] == QChar(0xFEFF)) text.remove(0, 1);
    return text;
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
    QByteArray bytes("\xFF\xFE", 2);
    bytes.reserve(2 + text.size() * 2);
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        bytes.append(static_cast<char>(u & 0xFF));
        bytes.append(static_cast<char>(u >> 8));
    }
    return bytes;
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

TVek4DocumentLoadResult ABC_Document_LoadFromFile(const QString &FileName, QString &Text, int32_t &Version) {
    Text.clear();
    Version = 4;
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly)) return dlrCannotRead;
    const QString text = ABC_Document_DecodeBytes(file.readAll());
    if (file.error() != QFileDevice::NoError) return dlrCannotRead;
    if (!ABC_Document_HasFileMarker(text)) return dlrNoFileMarker;
    Text = ABC_Document_ToEditorText(text);
    Version = ABC_Document_GetVersion(Text);
    return dlrOK;
}

bool ABC_Document_SaveToFile(const QString &FileName, const QString &EditorText) {
    return File_SaveAllBytes(FileName, ABC_Document_ToFileBytes(EditorText));
}
