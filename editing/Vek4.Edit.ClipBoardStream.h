#pragma once
// The byte form of the four internal clipboards, as one running instance hands a clipboard it just
// filled to the others. Little-endian 32-bit integers; a string is a 32-bit count of UTF-16 code units
// and the code units; no header, version or terminator:
//   kind 0: BasicSymbolCount, the voice text, N and N attachment blocks of 13,688 bytes, M and M verses
//           (VerseIndex, StartOffset, text); the note count is not carried;
//   kind 1 and 2: the one line of text;
//   kind 3: n and n ".Attachments" lines.
// An attachment block holds the relative basic index, the item's header and the record of its kind in the
// records' fixed layout (natural alignment, 1-byte enumerations and Booleans, 1,001- and 301-unit character
// arrays ended by a zero unit). Blocks are written and read field by field; padding is written as zeros
// and not read.
//
// A reader takes bytes from another process: it reads nothing past the end it is given and checks every
// field (enumeration and Boolean bytes, array terminators, counts, string lengths) before it changes the
// record, so a damaged stream leaves the clipboard as it was. No bytes at all clear the clipboard.

#include "Vek4.Buffer.SimpleBuffer.Status.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

constexpr int32_t ClipBoardStream_AttachmentBlockSize = 13688;
// The size of each kind's record inside a block, by the item's kind (satitText .. satitBrace).
int32_t ClipBoardStream_RecordSize(TVek4SectionAttachmentsItemType AType);

QByteArray ToMemeoryStream(const TrecVek4ClipBoardData_StandardMode &AClipBoard);
QByteArray ToMemeoryStream(const TrecVek4ClipBoardData_ExtendMode &AClipBoard);
QByteArray ToMemeoryStream(const TrecVek4ClipBoardData_PageMode &AClipBoard);
QByteArray ToMemeoryStream(const TrecVek4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol &AClipBoard);

// Each reads exactly the bytes given. False, with the record untouched and the reason in AWhy, when they
// are not one whole valid stream of the kind. A kind-0 record gets its note count from its voice text; a
// kind-0 stream with an empty voice text reads as the empty clipboard. Kind 3 keeps the items before the
// first line that does not read as an ".Attachments" line.
bool FromMemeoryStream(const QByteArray &ABytes, TrecVek4ClipBoardData_StandardMode &AClipBoard,
                       QString *AWhy = nullptr);
bool FromMemeoryStream(const QByteArray &ABytes, TrecVek4ClipBoardData_ExtendMode &AClipBoard,
                       QString *AWhy = nullptr);
bool FromMemeoryStream(const QByteArray &ABytes, TrecVek4ClipBoardData_PageMode &AClipBoard,
                       QString *AWhy = nullptr);
bool FromMemeoryStream(const QByteArray &ABytes,
                       TrecVek4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol &AClipBoard,
                       QString *AWhy = nullptr);

// The stream of the editing state's clipboard of kind AKind (0 to 3); False for any other kind.
bool ClipBoard_ToMemeoryStream(const TrecVek4SimpleBufferInternalStatus &AStatus, int32_t AKind,
                               QByteArray &AStream);
// The clipboard of kind AKind replaced by the one the stream holds; False (nothing changed) for another
// kind or a stream that does not read.
bool ClipBoard_FromMemeoryStream(TrecVek4SimpleBufferInternalStatus &AStatus, int32_t AKind,
                                 const QByteArray &AStream, QString *AWhy = nullptr);
// "stream K: B bytes" and the first 16 bytes in hex, as the planner tool reports a copy.
QString ClipBoardStream_Describe(int32_t AKind, const QByteArray &AStream);
