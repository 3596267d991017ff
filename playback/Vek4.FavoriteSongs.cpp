/*
 * Keeps a list of score paths in a small UTF-16 text file. Loading falls back to the demo songs
 * only when the file does not exist; a file that cannot be opened or decoded gives an empty list.
 * Loading does not filter, so stale or repeated paths stay until the clean-up, which saving runs
 * first on the caller's own list.
 */
#include "Vek4.FavoriteSongs.h"

#include "Vek4.Basic.FileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString FileTitle = QStringLiteral("FavortieSongs.txt");
const QString ScoreExt = QStringLiteral(".vekabc");

// Case is ignored for ASCII letters only, as file names on the systems the list came from compare.
QString AsciiLower(const QString &AText) {
    QString R = AText;
    // Adding 32 turns A to Z into a to z; other letters stay as they are.
    for (QChar &C : R)
        if (C >= u'A' && C <= u'Z') C = QChar(C.unicode() + 32);
    return R;
}

} // namespace

QString FavoriteSongs_FileName() {
    return QDir(BaseFolder()).filePath(FileTitle);
}

QStringList FavoriteSongs_DefaultList() {
    static const char16_t *const Titles[] = {u"播放功能", u"十五的月亮", u"北国之春",       u"小苹果",
                                             u"凉凉",     u"铃儿响叮当", u"你笑起来真好看", u"半个月亮爬上来",
                                             u"赛马",     u"春天在哪里"};
    QStringList List;
    for (const char16_t *Title : Titles) {
        const QString Path = DemoFile_GetFileNameFromText(QString::fromUtf16(Title));
        if (!Path.isEmpty()) List << Path;
    }
    return List;
}

QStringList FavoriteSongs_Load() {
    QFile File(FavoriteSongs_FileName());
    if (!File.exists()) return FavoriteSongs_DefaultList();
    if (!File.open(QIODevice::ReadOnly)) return {};
    const QByteArray Bytes = File.readAll();
    if (Bytes.size() < 2 || uchar(Bytes[0]) != 0xFF || uchar(Bytes[1]) != 0xFE || Bytes.size() % 2 != 0)
        return {};
    const QString Text =
        QString::fromUtf16(reinterpret_cast<const char16_t *>(Bytes.constData() + 2), (Bytes.size() - 2) / 2);
    QStringList Lines = Text.split(QStringLiteral("\r\n"));
    // The line end after the last path leaves an empty piece behind the split. A file with only
    // the byte-order mark thus gives an empty list.
    if (!Lines.isEmpty() && Lines.last().isEmpty()) Lines.removeLast();
    return Lines;
}

void FavoriteSongs_CleanUp(QStringList &AList) {
    // Running from the back keeps the indices still to visit valid after a removal, and comparing
    // only with earlier entries keeps the first of several equal paths.
    for (qsizetype i = AList.size() - 1; i >= 0; --i) {
        const QString &Path = AList[i];
        bool bDrop = !Path.endsWith(ScoreExt, Qt::CaseInsensitive) || !QFileInfo(Path).isFile();
        const QString Key = AsciiLower(Path);
        for (qsizetype j = 0; j < i && !bDrop; ++j)
            bDrop = AsciiLower(AList[j]) == Key;
        if (bDrop) AList.removeAt(i);
    }
}

bool FavoriteSongs_Save(QStringList &AList) {
    FavoriteSongs_CleanUp(AList);
    QString Text;
    for (const QString &Line : AList)
        Text += Line + QStringLiteral("\r\n");
    QByteArray Bytes("\xFF\xFE", 2);
    for (const QChar C : Text) {
        // Low byte first, as the mark FF FE announces: U+5C0F is written as 0F 5C.
        Bytes.append(char(C.unicode() & 0xFF));
        Bytes.append(char(C.unicode() >> 8));
    }
    QSaveFile File(FavoriteSongs_FileName());
    if (!File.open(QIODevice::WriteOnly)) return false;
    File.write(Bytes);
    // The old file is replaced only here, and a failed write before it makes the commit fail.
    return File.commit();
}
