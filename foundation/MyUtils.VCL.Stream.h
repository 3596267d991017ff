#pragma once
// Strings in byte buffers as the program passes them between its running copies: a 32-bit little-endian count
// of UTF-16 code units, then the code units, no terminator.

#include <QByteArray>
#include <QString>

namespace TKtMyUtilsVCL {

// Appends S; nothing without a stream.
void MemoryStream_WriteString(QByteArray *Stream, const QString &S);
// Reads a string at P, which must lie within [P, End), and advances P past it. False, with P and S unchanged,
// for a null pointer, a count that is negative or runs past End.
bool MemoryStream_ReadString(const char *&P, const char *End, QString &S);

} // namespace TKtMyUtilsVCL
