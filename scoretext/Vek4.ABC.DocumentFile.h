#pragma once
// Score documents on disk: UTF-16LE text with a byte-order mark and CR LF line ends, whose first line
// carries the file marker "VEK-ABC". In memory the text holds CR line ends only, as the editor and the
// score-text buffer expect.

#include <QByteArray>
#include <QString>

#include <cstdint>

enum TVek4DocumentLoadResult : uint8_t {
    dlrOK,
    dlrCannotRead,   // missing or unreadable file, or a folder
    dlrNoFileMarker, // the first line does not carry "VEK-ABC": not a score document
    dlrTooLarge,     // larger than ABC_Document_MaxFileSize: never read into memory
    dlrDamaged       // a score document whose bytes do not decode (cut short, not text, or half a
                     // surrogate pair)
};

// Why a document did not load, for the message that says so.
struct TrecVek4DocumentLoadError {
    TVek4DocumentLoadResult Result = dlrOK;
    QString SystemText;   // dlrCannotRead: the system's error text
    int32_t Line = 0;     // dlrDamaged: the first damaged line, from 1
    int64_t FileSize = 0; // dlrTooLarge

    // One line for the user under the failure message; empty for dlrOK.
    QString ReasonText() const;
};

// Far above any score a person writes (a song of 100 pages is well under 1 MB), and small enough that
// reading and decoding never exhausts memory.
constexpr int64_t ABC_Document_MaxFileSize = 64 * 1024 * 1024;

// The text of file bytes: the byte-order mark decides the encoding (UTF-16LE, UTF-16BE, UTF-8);
// without one the bytes are read as UTF-8. The mark itself is dropped.
QString ABC_Document_DecodeBytes(const QByteArray &Bytes);
// CR LF and lone LF become CR.
QString ABC_Document_ToEditorText(const QString &Text);
// The bytes of a document file: the byte-order mark, then the text in UTF-16LE with every line break
// written CR LF.
QByteArray ABC_Document_ToFileBytes(const QString &EditorText);

// Characters the score-text editor cannot hold as they stand: its text document turns them into line
// breaks (U+2028, U+2029, and U+FDD0, U+FDD1 that mark frames) or keeps them as no character (the rest of
// U+FDD0-U+FDEF, U+FFFE, U+FFFF), so a text holding them would not save as it was read.
bool ABC_Document_IsUneditableChar(QChar C);
// Writes each such character as the score language's "\xhhhh" escape (hex digits upper case), which
// reads back to the same character wherever the score reads escapes; the count of characters written so.
int32_t ABC_Document_EscapeUneditableChars(QString &Text);

bool ABC_Document_HasFileMarker(const QString &Text);
// The version of the program that wrote the document, from its marker line: 5 for "Vekarn v5", 6 for
// "Vekarn v6", 4 for anything else.
int32_t ABC_Document_GetVersion(const QString &Text);

// The editor text of a document file's bytes: a file without the marker is dlrNoFileMarker, a document
// whose bytes do not decode is dlrDamaged with the first damaged line.
TrecVek4DocumentLoadError ABC_Document_ReadBytes(const QByteArray &Bytes, QString &Text, int32_t &Version);
// Text is the editor text (CR line ends); Version is set when the file is a document. Text stays empty
// on any failure.
TrecVek4DocumentLoadError ABC_Document_ReadFile(const QString &FileName, QString &Text, int32_t &Version);
inline TVek4DocumentLoadResult ABC_Document_LoadFromFile(const QString &FileName, QString &Text,
                                                         int32_t &Version) {
    return ABC_Document_ReadFile(FileName, Text, Version).Result;
}
// Written through a temporary file that replaces the old one only when everything was written; AReason
// (when given) says why a save failed.
bool ABC_Document_SaveToFile(const QString &FileName, const QString &EditorText, QString *AReason = nullptr);
