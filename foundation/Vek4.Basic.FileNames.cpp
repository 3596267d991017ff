/*
 * Builds the paths of documents, demos and backup copies from one program-wide base folder, and
 * reads and writes whole files for them. The base folder must be set before the backup functions
 * do anything; while it is empty they find no copies. Writes go through File_SaveAllBytes, which
 * replaces the target only once the new bytes are down. Backup copies carry a two-digit number in
 * their names: the number is made and parsed here, while age comes from the file's modification
 * time, which decides what is listed first, overwritten or deleted.
 */
#include "Vek4.Basic.FileNames.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringConverter>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace {

// A function-local static is made on first use, so code running during another unit's static
// initialisation can call this without meeting an unconstructed string.
QString &BaseFolderValue() {
    static QString Value;
    return Value;
}

// The extension from the last dot of the file name (folder excluded), dot included; empty without one.
QString FileExtOf(const QString &FileName) {
    const QString Name = QFileInfo(FileName).fileName();
    // A name that starts with its only dot is all extension: ".abc" gives ".abc" here and an empty
    // base name in FileBaseNameOf.
    const qsizetype Dot = Name.lastIndexOf(u'.');
    return Dot < 0 ? QString() : Name.mid(Dot);
}

// The file name without folder and without the extension from its last dot.
QString FileBaseNameOf(const QString &FileName) {
    const QString Name = QFileInfo(FileName).fileName();
    const qsizetype Dot = Name.lastIndexOf(u'.');
    return Dot < 0 ? Name : Name.left(Dot);
}

} // namespace

const QString &BaseFolder() {
    return BaseFolderValue();
}

// Folder functions append their subfolder directly, so a non-empty value must end in one slash:
// "/data/app" is stored as "/data/app/". Separators are converted before that test, so a native
// trailing separator does not gain a second one. An empty folder stays empty, since adding a slash
// would turn it into the root.
void BaseFolder_Set(const QString &AFolder) {
    QString Folder = QDir::fromNativeSeparators(AFolder);
    if (!Folder.isEmpty() && !Folder.endsWith(u'/')) Folder += u'/';
    BaseFolderValue() = Folder;
}

void BaseFolder_Clear() {
    BaseFolderValue().clear();
}

// Returns false with the old target still in place when a step before the commit fails. AReason
// may be null and is written only on failure.
bool File_SaveAllBytes(const QString &AFileName, const QByteArray &AData, QString *AReason) {
    QSaveFile File(AFileName);
    // QSaveFile refuses a folder or a read-only file without setting errno, so the reason is taken from
    // the target itself then.
    errno = 0;
    const auto fail = [&](int AErrno) {
        if (AReason) *AReason = File_WriteFailureReason(AFileName, AErrno, File.errorString());
        return false;
    };
    if (!File.open(QIODevice::WriteOnly)) return fail(errno);
    // The buffer reaches the disk in flush; QSaveFile's commit would replace the old file even when that
    // write failed (a full disk), so the flush is asked first.
    errno = 0;
    if (File.write(AData) != AData.size() || !File.flush()) {
        // Kept before cancelWriting, whose own system calls could change errno and so the reported
        // reason.
        const int error = errno;
        File.cancelWriting();
        return fail(error);
    }
    // Cleared again so that a value left by the earlier steps is not taken for the commit's own
    // failure.
    errno = 0;
    if (!File.commit()) return fail(errno);
    return true;
}

// Known errno values decide first; with zero or an unlisted value the target and its folder are
// inspected, and the system's text is the last resort. The folder test comes ahead of the switch
// because a folder in the target's place explains the failure better than a permission error
// would.
QString File_WriteFailureReason(const QString &AFileName, int AErrno, const QString &ASystemText) {
    const QFileInfo Info(AFileName);
    if (Info.isDir() || AErrno == EISDIR) return QStringLiteral("同名的文件夹已经存在.");
    switch (AErrno) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("磁盘已满.");
    case EFBIG:
        return QStringLiteral("文件超出了磁盘允许的大小.");
    case EROFS:
        return QStringLiteral("磁盘是只读的.");
    case EACCES:
    case EPERM:
        return QStringLiteral("没有写入权限.");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("文件夹不存在.");
    default:
        break;
    }
    if (!Info.dir().exists()) return QStringLiteral("文件夹不存在.");
    // The containing folder must be writable as well, because QSaveFile normally creates its
    // temporary file there, even when the target itself could be written.
    if ((Info.exists() && !Info.isWritable()) || !QFileInfo(Info.path()).isWritable())
        return QStringLiteral("没有写入权限.");
    if (AErrno != 0) return QString::fromLocal8Bit(std::strerror(AErrno)) + u'.';
    return ASystemText.isEmpty() ? QStringLiteral("未知原因.") : ASystemText + u'.';
}

QStringList TextBytes_ToLines(const QByteArray &AData) {
    // Only a byte order mark selects another encoding; data without one is decoded as UTF-8.
    const auto Encoding = QStringConverter::encodingForData(AData);
    QStringDecoder Decoder(Encoding.value_or(QStringConverter::Utf8));
    const QString Text = Decoder.decode(AData);
    QStringList Lines;
    qsizetype Start = 0;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const QChar c = Text.at(i);
        if (c != u'\r' && c != u'\n') continue;
        Lines << Text.mid(Start, i - Start);
        // Steps over the LF of a CR LF pair, so the pair ends one line and not two. "a\r\nb\n\nc"
        // gives "a", "b", "" and "c".
        if (c == u'\r' && i + 1 < Text.size() && Text.at(i + 1) == u'\n') ++i;
        Start = i + 1;
    }
    // Text after the last break is a line too, but a final break adds no empty one: "a\n" gives
    // just "a", and empty data gives no lines.
    if (Start < Text.size()) Lines << Text.mid(Start);
    return Lines;
}

bool TextFile_ReadLines(const QString &AFileName, QStringList &ALines) {
    ALines.clear();
    QFile File(AFileName);
    if (!File.open(QIODevice::ReadOnly)) return false;
    const QByteArray Data = File.readAll();
    // readAll returns whatever it got, even after an error, so the error state is what tells a
    // cut-off read from a short file. ALines is still empty then.
    if (File.error() != QFileDevice::NoError) return false;
    ALines = TextBytes_ToLines(Data);
    return true;
}

bool TextFile_WriteLinesUtf16(const QString &AFileName, const QStringList &ALines) {
    // The little-endian byte order mark, which TextBytes_ToLines needs to recognise the file as
    // UTF-16. The low byte of each unit follows first to match: "A" becomes 41 00. An empty list
    // still writes these two bytes.
    QByteArray Bytes("\xFF\xFE", 2);
    for (const QString &Line : ALines)
        for (const QChar ch : Line + QStringLiteral("\r\n")) {
            Bytes.append(static_cast<char>(ch.unicode() & 0xFF));
            Bytes.append(static_cast<char>(ch.unicode() >> 8));
        }
    return File_SaveAllBytes(AFileName, Bytes);
}

// ---------------------------------------------------------------------------------------------
// Documents and demos

bool IsDocFileName(const QString &FileName) {
    return FileExtOf(FileName).compare(DocFileExt, Qt::CaseInsensitive) == 0;
}

QString UserDoc_GetFolder() {
    return BaseFolder() + QStringLiteral("userdoc/");
}

QString Demo_GetFolder() {
    return BaseFolder() + QStringLiteral("demo/");
}

QString AutoSave_GetFolder() {
    return BaseFolder() + QStringLiteral("autosave/");
}

// Positions in this table count the separators, demo indexes do not. The functions below convert
// between the two, so adding or moving an entry shifts both.
const QStringList &DemoTable() {
    // Separators at positions 2, 8, 16, 21 and 23.
    static const QStringList Table = {
        QStringLiteral("快速入门"),   QStringLiteral("简谱记法一览"),
        DemoTable_Separator,          QStringLiteral("茉莉花"),
        QStringLiteral("沂蒙山小调"), QStringLiteral("小白菜"),
        QStringLiteral("送别"),       QStringLiteral("康定情歌"),
        DemoTable_Separator,          QStringLiteral("二声部合唱"),
        QStringLiteral("四声部合唱"), QStringLiteral("多段歌词"),
        QStringLiteral("临时声部"),   QStringLiteral("连音线与延音线"),
        QStringLiteral("反复与跳跃"), QStringLiteral("伴奏与副旋律"),
        DemoTable_Separator,          QStringLiteral("笛子曲"),
        QStringLiteral("二胡曲"),     QStringLiteral("古筝曲"),
        QStringLiteral("打击乐谱"),   DemoTable_Separator,
        QStringLiteral("戏曲唱段"),   DemoTable_Separator,
        QStringLiteral("标题样式"),   QStringLiteral("页面装饰"),
        QStringLiteral("播放功能"),
    };
    return Table;
}

QString DemoFile_GetFullName(const QString &Name) {
    return Demo_GetFolder() + Name + DocFileExt;
}

// Counts the names ahead of TablePos. Position 9 has separators at 2 and 8 before it, so its index
// is 7. Separators and positions outside the table give -1.
int32_t DemoFile_IndexFromMenuIndex(int32_t TablePos) {
    const QStringList &T = DemoTable();
    if (TablePos < 0 || TablePos >= T.size() || T[TablePos] == DemoTable_Separator) return -1;
    int32_t Index = 0;
    for (int32_t i = 0; i < TablePos; ++i)
        if (T[i] != DemoTable_Separator) ++Index;
    return Index;
}

// The inverse of DemoFile_IndexFromMenuIndex: index 7 gives position 9 again. An index past the
// last name gives -1.
int32_t DemoFile_TablePosFromIndex(int32_t DemoIndex) {
    if (DemoIndex < 0) return -1;
    const QStringList &T = DemoTable();
    int32_t Index = 0;
    for (int32_t i = 0; i < T.size(); ++i) {
        if (T[i] == DemoTable_Separator) continue;
        if (Index == DemoIndex) return i;
        ++Index;
    }
    return -1;
}

QString DemoFile_GetFileName(int32_t DemoIndex) {
    const int32_t Pos = DemoFile_TablePosFromIndex(DemoIndex);
    return Pos < 0 ? QString() : DemoFile_GetFullName(DemoTable()[Pos]);
}

// Tests membership in the table, not presence on disk. The full path is compared as text, so a
// demo's name without its folder does not match.
bool DemoFile_Exists(const QString &FileName) {
    if (FileName.isEmpty()) return false;
    for (const QString &Entry : DemoTable())
        if (Entry != DemoTable_Separator &&
            DemoFile_GetFullName(Entry).compare(FileName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The first entry containing Text wins, so "声部" finds position 9 although later entries contain it
// too. The match may be a separator, which DemoFile_GetFileNameFromText turns into an empty name.
int32_t DemoFile_FindTablePos(const QString &Text) {
    if (Text.isEmpty()) return -1;
    const QStringList &T = DemoTable();
    for (int32_t i = 0; i < T.size(); ++i)
        if (T[i].contains(Text, Qt::CaseSensitive)) return i;
    return -1;
}

QString DemoFile_GetFileNameFromText(const QString &Text) {
    const int32_t Pos = DemoFile_FindTablePos(Text);
    if (Pos < 0 || DemoTable()[Pos] == DemoTable_Separator) return QString();
    return DemoFile_GetFullName(DemoTable()[Pos]);
}

// ---------------------------------------------------------------------------------------------
// Backup copies

namespace {

struct TAutoSaveEntry {
    QString FileName;
    QDateTime EditTime; // invalid when it could not be read
};

std::vector<TAutoSaveEntry> ReadEntries(const QStringList &AFiles) {
    std::vector<TAutoSaveEntry> Entries;
    Entries.reserve(AFiles.size());
    for (const QString &F : AFiles) {
        QDateTime T;
        int64_t Size = 0;
        // The result can be ignored: on failure T is left invalid, and NewerFirst puts such
        // entries last.
        AutoSave_GetFileInfo(F, T, Size);
        Entries.push_back({F, T});
    }
    return Entries;
}

// Newest first; equal times by name; unreadable times last. A strict weak order, so sorting is safe.
bool NewerFirst(const TAutoSaveEntry &A, const TAutoSaveEntry &B) {
    const bool AValid = A.EditTime.isValid(), BValid = B.EditTime.isValid();
    if (AValid != BValid) return AValid;
    if (AValid && A.EditTime != B.EditTime) return A.EditTime > B.EditTime;
    return A.FileName < B.FileName;
}

QString AutoSaveName(const QString &Name, int32_t Number) {
    // Pads to two digits, as AutoSave_ParseFileName requires: 7 becomes "07". Name is joined
    // outside arg(), so a "%1" within a title is not replaced.
    return AutoSave_GetFolder() + Name + u'.' + QStringLiteral("%1").arg(Number, 2, 10, QChar(u'0')) +
           AutoSaveFileExt;
}

} // namespace

bool AutoSave_FolderExists() {
    // Without the first test an empty base folder would give a relative path, looked up in the
    // current directory.
    return !BaseFolder().isEmpty() && QFileInfo(AutoSave_GetFolder()).isDir();
}

bool AutoSave_ForceFolder() {
    if (AutoSave_FolderExists()) return true;
    if (BaseFolder().isEmpty() || !QFileInfo(BaseFolder()).isDir()) return false;
    // mkdir makes one level only and fails if the folder exists, so the second look accepts a
    // folder that appeared in the meantime.
    return QDir(BaseFolder()).mkdir(QStringLiteral("autosave")) || AutoSave_FolderExists();
}

bool AutoSave_ParseFileName(const QString &FileName, QString &Name, int32_t &Number) {
    Name.clear();
    Number = 0;
    if (FileExtOf(FileName).compare(AutoSaveFileExt, Qt::CaseInsensitive) != 0) return false;
    const QString T = FileBaseNameOf(FileName);
    const qsizetype Dot = T.lastIndexOf(u'.');
    // The last dot must be followed by exactly two characters. For "Song.07" the size is 7 and the
    // dot is at 4, and 7 - 4 is 3. Earlier dots stay in the name: "a.b.07" gives "a.b" and 7.
    if (Dot < 0 || T.size() - Dot != 3) return false;
    bool Ok = false;
    const int N = T.mid(Dot + 1).toInt(&Ok, 10);
    // AutoSave_GetNextFileName indexes its 100-element array with this number, so the range must
    // hold. The outputs count only when the result is true.
    if (!Ok || N < 1 || N > 99) return false;
    Number = N;
    Name = T.left(Dot);
    return !Name.isEmpty();
}

QStringList AutoSave_GetFileList() {
    QStringList List;
    if (!AutoSave_FolderExists()) return List;
    // Looks into subfolders and at hidden files, in no promised order. Only the extension is
    // tested, so callers that need a numbered copy must parse the name.
    QDirIterator It(AutoSave_GetFolder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (It.hasNext()) {
        const QString F = It.next();
        if (FileExtOf(F).compare(AutoSaveFileExt, Qt::CaseInsensitive) == 0) List.append(F);
    }
    return List;
}

QStringList AutoSave_GetSortedFileList() {
    // Times are read once before sorting, so a file changed meanwhile cannot make the comparison
    // contradict itself.
    std::vector<TAutoSaveEntry> Entries = ReadEntries(AutoSave_GetFileList());
    std::sort(Entries.begin(), Entries.end(), NewerFirst);
    QStringList List;
    List.reserve(qsizetype(Entries.size()));
    for (const TAutoSaveEntry &E : Entries)
        List.append(E.FileName);
    return List;
}

QString AutoSave_GetDisplayName(const QString &FileName) {
    return FileBaseNameOf(FileName);
}

bool AutoSave_GetFileInfo(const QString &FileName, QDateTime &EditTime, int64_t &Size) {
    EditTime = QDateTime();
    Size = 0;
    const QFileInfo Info(FileName);
    if (!Info.isFile()) return false;
    EditTime = Info.lastModified();
    Size = Info.size();
    return true;
}

// Up to 99 the number follows the largest in use and gaps are left alone: copies 01 and 05 give
// 06, and no copies give 01. Names are compared without case. A file without the document
// extension gives an empty result.
QString AutoSave_GetNextFileName(const QString &DocFileName) {
    if (!IsDocFileName(DocFileName)) return QString();
    const QString Name = FileBaseNameOf(DocFileName);

    QStringList CopyFiles;
    bool Used[100] = {};
    int32_t Largest = 0;
    for (const QString &F : AutoSave_GetFileList()) {
        QString CopyName;
        int32_t Number = 0;
        if (!AutoSave_ParseFileName(F, CopyName, Number) || CopyName.compare(Name, Qt::CaseInsensitive) != 0)
            continue;
        Used[Number] = true;
        Largest = std::max(Largest, Number);
        CopyFiles.append(F);
    }
    if (Largest < 99) return AutoSaveName(Name, Largest + 1);

    // The numbers have wrapped: go on after the newest copy, skipping the numbers still in use.
    const std::vector<TAutoSaveEntry> Copies = ReadEntries(CopyFiles);
    // Never dereferences an empty range: Largest is 99 here, so at least one copy was collected.
    // The "smallest" under NewerFirst is the newest.
    const TAutoSaveEntry &Newest = *std::min_element(Copies.begin(), Copies.end(), NewerFirst);
    QString Dummy;
    int32_t NewestNumber = 0;
    AutoSave_ParseFileName(Newest.FileName, Dummy, NewestNumber);
    for (int32_t Step = 1; Step <= 99; ++Step) {
        // Steps round the ring 1 to 99: after 98 comes (98 - 1 + 1) % 99 + 1 = 99, and after 99
        // comes 1.
        const int32_t N = (NewestNumber - 1 + Step) % 99 + 1;
        if (!Used[N]) return AutoSaveName(Name, N);
    }
    // Every number is taken: replace the copy after the newest one.
    return AutoSaveName(Name, NewestNumber % 99 + 1);
}

void AutoSave_DeleteOld(int32_t FromIndex) {
    // Files that only end like a copy are not the program's to delete, and do not count.
    QStringList List = AutoSave_GetSortedFileList();
    List.removeIf([](const QString &F) {
        QString Name;
        int32_t Number = 0;
        return !AutoSave_ParseFileName(F, Name, Number);
    });
    // FromIndex is how many of the newest copies survive, counted over all documents together: 20
    // keeps indexes 0 to 19. Zero or less deletes every numbered copy.
    for (qsizetype i = std::max<qsizetype>(FromIndex, 0); i < List.size(); ++i)
        QFile::remove(List[i]);
}

bool AutoSave_Restore(const QString &FileName, QString &NewFileName, const TVek4AskOverwrite &AAskOverwrite) {
    NewFileName.clear();
    QString Name;
    int32_t Number = 0;
    if (BaseFolder().isEmpty() || !QFileInfo(FileName).isFile() ||
        !AutoSave_ParseFileName(FileName, Name, Number))
        return false;
    const QString Folder = QFileInfo(UserDoc_GetFolder()).isDir() ? UserDoc_GetFolder() : BaseFolder();
    // The copy's number stays in the new name, so restoring "Song.07" does not land on the
    // document "Song". NewFileName remains set even when a later step returns false.
    NewFileName = Folder + FileBaseNameOf(FileName) + DocFileExt;
    // An existing target is replaced only if the callback agrees; without a callback the answer is
    // no.
    if (QFileInfo::exists(NewFileName) && !(AAskOverwrite && AAskOverwrite(NewFileName))) return false;
    QFile Source(FileName);
    if (!Source.open(QIODevice::ReadOnly)) return false;
    // The whole copy is read before the target is touched, so a failed read leaves an existing
    // document as it was.
    const QByteArray Data = Source.readAll();
    if (Source.error() != QFileDevice::NoError) return false;
    return File_SaveAllBytes(NewFileName, Data);
}
