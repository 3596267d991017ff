#pragma once
// Score documents on disk: UTF-16LE text with a byte-order mark and CR LF line ends, whose first line
// carries the file marker "VEK-ABC". In memory the text holds CR line ends only, as the editor and the
// score-text buffer expect.

#include <QByteArray>
#include <QString>

#include <cstdint>

enum TVek4DocumentLoadResult : uint8_t {
    dlrOK,
    dlrCannotRead,  // missing or unreadable file
    dlrNoFileMarker // the first line does not carry "VEK-ABC": not a score document
};

// The text of file bytes: the byte-order mark decides the encoding (UTF-16LE, UTF-16BE, UTF-8);
// without one the bytes are read as UTF-8. The mark itself is dropped.
QString ABC_Document_DecodeBytes(const QByteArray &Bytes);
// CR LF and lone LF become CR.
QString ABC_Document_ToEditorText(const QString &Text);
// The bytes of a document file: the byte-order mark, then the text in UTF-16LE with every line break
// written CR LF.
QByteArray ABC_Document_ToFileBytes(const QString &EditorText);

bool ABC_Document_HasFileMarker(const QString &Text);
// The version of the program that wrote the document, from its marker line: 5 for "Vekarn v5", 6 for
// "Vekarn v6", 4 for anything else.
int32_t ABC_Document_GetVersion(const QString &Text);

// Text is the editor text (CR line ends); Version is set when the file is a document.
TVek4DocumentLoadResult ABC_Document_LoadFromFile(const QString &FileName, QString &Text, int32_t &Version);
// Written through a temporary file that replaces the old one only when everything was written.
bool ABC_Document_SaveToFile(const QString &FileName, const QString &EditorText);
