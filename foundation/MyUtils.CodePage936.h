#pragma once
// Text in the Simplified Chinese code page (936, GBK), as the options file stores a few of its strings.

#include <QByteArray>
#include <QString>

// The bytes of AText in code page 936. False (and an empty result) when a character has no encoding there.
bool CodePage936_Encode(const QString &AText, QByteArray &ABytes);
// The text of code-page-936 bytes; a byte sequence that is not valid there becomes U+FFFD.
QString CodePage936_Decode(const QByteArray &ABytes);
// The longest head of ABytes, at most AMaxBytes long, that does not split a two-byte character.
QByteArray CodePage936_CutAtCharBoundary(const QByteArray &ABytes, int AMaxBytes);
