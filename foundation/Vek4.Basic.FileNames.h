#pragma once
// Where the program keeps its files: the base folder beside the program with the "userdoc", "demo" and
// "autosave" folders below it, document and demo file names, and the automatic backup copies (naming,
// numbering, listing, pruning, restoring). Every function is stateless over file names and the file system;
// main thread only.
//
// Folder names end with "/" so that a file name is appended directly.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

// ---------------------------------------------------------------------------------------------
// Base folder

// The folder beside the program, ending with "/"; empty before start-up set it.
const QString &BaseFolder();
// Set once at start-up (the folder of the executable; tests use a temporary folder). A missing trailing
// separator is added; an empty name clears it.
void BaseFolder_Set(const QString &AFolder);
void BaseFolder_Clear();

// Writes the whole of AData to AFileName through a temporary file that replaces the target only when
// everything was written, so a crash never leaves a half-written file. False when anything failed, with
// the reason in AReason (File_WriteFailureReason) when given.
bool File_SaveAllBytes(const QString &AFileName, const QByteArray &AData, QString *AReason = nullptr);
// Why AFileName could not be written, in the user's words: a folder in the way, a full disk, no
// permission, a read-only disk, or else the system's own text. AErrno is the error of the failed call
// (0 when none), ASystemText what the file object said.
QString File_WriteFailureReason(const QString &AFileName, int AErrno, const QString &ASystemText);

// Lines of text-file bytes as a text file's reader splits them: at CR, LF or CR LF; a break at the very
// end opens no further line. A byte-order mark picks the encoding (UTF-16LE, UTF-16BE, UTF-8), else UTF-8.
QStringList TextBytes_ToLines(const QByteArray &AData);
// The same from a file; False (no lines) when it cannot be read.
bool TextFile_ReadLines(const QString &AFileName, QStringList &ALines);
// FF FE, then every line in UTF-16LE followed by CR LF, through File_SaveAllBytes.
bool TextFile_WriteLinesUtf16(const QString &AFileName, const QStringList &ALines);

// ---------------------------------------------------------------------------------------------
// Documents and demos

inline const QString DocFileExt = QStringLiteral(".vekabc");
inline const QString AutoSaveFileExt = QStringLiteral(".~vekabc");

// The extension of FileName is ".vekabc", ignoring case.
bool IsDocFileName(const QString &FileName);

QString UserDoc_GetFolder();
QString Demo_GetFolder();
QString AutoSave_GetFolder();

// The demo menu: 27 entries, 22 demo names in six groups with "---" between the groups.
constexpr int32_t DemoTable_Count = 27;
inline const QString DemoTable_Separator = QStringLiteral("---");
const QStringList &DemoTable();

QString DemoFile_GetFullName(const QString &Name);
// The demo index (names counted, separators not) of a table position; -1 for a separator or a position
// outside the table.
int32_t DemoFile_IndexFromMenuIndex(int32_t TablePos);
// The table position of a demo index; -1 when there is no such demo.
int32_t DemoFile_TablePosFromIndex(int32_t DemoIndex);
// Empty when the index names no demo.
QString DemoFile_GetFileName(int32_t DemoIndex);
// FileName is one of the demo files (ignoring case).
bool DemoFile_Exists(const QString &FileName);
// The first entry containing Text (case-sensitive); -1 for an empty Text or no match.
int32_t DemoFile_FindTablePos(const QString &Text);
// Empty when nothing matches or the match is a separator.
QString DemoFile_GetFileNameFromText(const QString &Text);

// ---------------------------------------------------------------------------------------------
// Backup copies: AutoSave_GetFolder + document name + "." + two-digit number 01..99 + ".~vekabc"

bool AutoSave_FolderExists();
// Creates the backup folder (one level: the base folder must exist). True when it exists afterwards.
bool AutoSave_ForceFolder();
// 'Song.07.~vekabc' (with or without folder) gives 'Song' and 7. False for another extension, a number
// that is not two characters reading as 1..99, or an empty name.
bool AutoSave_ParseFileName(const QString &FileName, QString &Name, int32_t &Number);
// Full names of all backup copies in the backup folder and its subfolders, unsorted; empty when the folder
// is missing.
QStringList AutoSave_GetFileList();
// The same, newest first. Modification times are read once; copies of equal time are ordered by name and
// a copy whose time cannot be read sorts last.
QStringList AutoSave_GetSortedFileList();
// The file name without folder and last extension: 'Song.07'.
QString AutoSave_GetDisplayName(const QString &FileName);
// False with both outputs cleared when the file does not exist.
bool AutoSave_GetFileInfo(const QString &FileName, QDateTime &EditTime, int64_t &Size);
// The name of the next backup copy of a document; empty unless DocFileName is a document name. Copies of
// the same name (ignoring case) share one numbering: the number after the largest; once 99 is taken, the
// first free number after the newest copy, wrapping from 99 to 01, so that copies keep rotating.
QString AutoSave_GetNextFileName(const QString &DocFileName);
// Deletes the copies of the sorted list from position FromIndex on (the oldest ones); files whose names
// are not those of copies neither count nor go. Errors are ignored.
void AutoSave_DeleteOld(int32_t FromIndex);
// Asked before an existing document is replaced; its argument is that document's full name. True allows
// the replacement.
using TVek4AskOverwrite = std::function<bool(const QString &AFileName)>;
// Copies a backup into the "userdoc" folder (the base folder when that is missing) as a document:
// 'Song.07.~vekabc' becomes 'Song.07.vekabc'. NewFileName is that name once the backup is known (empty
// before). False when the backup is missing or misnamed, when the user declines to replace an existing
// document (no AAskOverwrite declines), or when the copy fails; the existing document is then unchanged.
bool AutoSave_Restore(const QString &FileName, QString &NewFileName, const TVek4AskOverwrite &AAskOverwrite);
