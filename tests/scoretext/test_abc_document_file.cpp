// Score documents on disk: UTF-16LE with a byte-order mark and CR LF; CR line ends in memory.
#include "ScoreTextFixtures.h"
#include "Vek4.ABC.Common.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

bool WriteBytes(const QString &File, const QByteArray &Bytes) {
    QFile f(File);
    // False when the file cannot be opened or when fewer bytes were written than given. The QFile
    // closes, and so flushes, as it goes out of scope, before the caller loads the file.
    return f.open(QIODevice::WriteOnly) && f.write(Bytes) == Bytes.size();
}

} // namespace

TEST(AbcDocumentFile, SaveAndLoadBack) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("歌.vekabc"));
    const QString text = QStringLiteral("// VEK-ABC (for Vekarn v5.80h)\r.Title\rTitle = 小河\r");
    ASSERT_TRUE(ABC_Document_SaveToFile(file, text));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The explicit lengths are needed because the literals hold zero bytes; without them
    // QByteArray would stop at the first one. After the mark FF FE, each slash takes two bytes,
    // low byte first.
    EXPECT_TRUE(bytes.startsWith(QByteArray("\xFF\xFE/\0/\0", 6)));
    EXPECT_TRUE(bytes.endsWith(QByteArray("\r\0\n\0", 4)));
    // Two bytes for the mark and two for each UTF-16 unit. Every CR in memory becomes CR LF on
    // disk, which adds one more unit per line end.
    EXPECT_EQ(bytes.size(), 2 + 2 * (text.size() + text.count(u'\r')));
    QString loaded;
    int32_t version = 0;
    ASSERT_EQ(ABC_Document_LoadFromFile(file, loaded, version), dlrOK);
    EXPECT_EQ(loaded, text);
    // Only the major number of "v5.80h" is reported.
    EXPECT_EQ(version, 5);
}

TEST(AbcDocumentFile, EncodingsAndLineEnds) {
    QTemporaryDir dir;
    struct Case {
        const char *name;
        QByteArray bytes;
        TVek4DocumentLoadResult result;
        const char *text;
        int32_t version;
    };
    const QString utf16Text = QStringLiteral("VEK-ABC Vekarn v6\r\n1\n2\r\n");
    // Built by hand because the document writer produces little-endian bytes only: the mark FE FF,
    // then the high byte of each unit before the low one.
    QByteArray be("\xFE\xFF", 2);
    for (const QChar ch : utf16Text) {
        be.append(static_cast<char>(ch.unicode() >> 8));
        be.append(static_cast<char>(ch.unicode() & 0xFF));
    }
    // CR LF and a lone LF both load as one CR. A heading without a version gives 4, and so do the
    // failing files, although version starts at 0. The marker on the second line is not accepted,
    // and a failed load leaves the text empty.
    const Case cases[] = {
        {"utf16be", be, dlrOK, "VEK-ABC Vekarn v6\r1\r2\r", 6},
        {"utf8", QByteArray("\xEF\xBB\xBFVEK-ABC\n\xE4\xB8\xAD\n"), dlrOK, "VEK-ABC\r\xE4\xB8\xAD\r", 4},
        {"nomark", ABC_Document_ToFileBytes(QStringLiteral("hello\rVEK-ABC\r")), dlrNoFileMarker, "", 4},
        {"empty", QByteArray(), dlrNoFileMarker, "", 4},
    };
    for (const Case &c : cases) {
        const QString file = dir.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(WriteBytes(file, c.bytes) || c.bytes.isEmpty());
        QString text;
        int32_t version = 0;
        EXPECT_EQ(ABC_Document_LoadFromFile(file, text, version), c.result) << c.name;
        EXPECT_EQ(Str(text), c.text) << c.name;
        EXPECT_EQ(version, c.version) << c.name;
    }
    QString text;
    int32_t version = 0;
    // A file that is not there is told apart from an empty one, which gives dlrNoFileMarker above.
    EXPECT_EQ(ABC_Document_LoadFromFile(dir.filePath(QStringLiteral("missing")), text, version),
              dlrCannotRead);
    // Saving does not create missing folders; it answers false.
    EXPECT_FALSE(ABC_Document_SaveToFile(dir.filePath(QStringLiteral("no/such/folder/x.vekabc")), text));
}

// The characters the editor cannot hold become "\xhhhh" escapes; everything else, surrogate pairs
// included, stays as it was, and a text without them is left untouched.
TEST(AbcDocumentFile, UneditableCharactersBecomeEscapes) {
    // The codes sit on the edges: 0xFDD0 to 0xFDEF are escaped while their neighbours 0xFDCF and
    // 0xFDF0 stay, and 0xFFFD stays just below 0xFFFE.
    const struct {
        char16_t Code;
        bool bEscaped;
    } cases[] = {{0x2028, true},  {0x2029, true},  {0xFDD0, true},  {0xFDD1, true},  {0xFDEF, true},
                 {0xFFFE, true},  {0xFFFF, true},  {0xFDCF, false}, {0xFDF0, false}, {0xFFFD, false},
                 {0x00A0, false}, {0x3000, false}, {0xFEFF, false}, {0x000D, false}};
    for (const auto &c : cases) {
        QString text = QStringLiteral("Title = a") + QChar(c.Code) + QStringLiteral("b\r");
        // The function changes its argument in place and returns the number of replacements, so
        // the original is kept for comparison.
        const QString before = text;
        EXPECT_EQ(ABC_Document_EscapeUneditableChars(text), c.bEscaped ? 1 : 0) << int(c.Code);
        // Four hex digits in capitals. The "\x" is joined on afterwards, since toUpper would turn
        // its x into a capital as well.
        const QString code = QStringLiteral("%1").arg(int(c.Code), 4, 16, QLatin1Char('0')).toUpper();
        EXPECT_EQ(text, c.bEscaped ? QStringLiteral("Title = a\\x") + code + QStringLiteral("b\r") : before)
            << int(c.Code);
        // Escaping must not change what the text means: both forms unescape to the same
        // characters.
        EXPECT_EQ(ABC_UnescapeText(text), ABC_UnescapeText(before)) << int(c.Code);
    }
    // The clef character takes two UTF-16 units, and neither is counted or escaped; only the two
    // separators are.
    QString pair = QStringLiteral("𝄞\u2029\u2029");
    EXPECT_EQ(ABC_Document_EscapeUneditableChars(pair), 2);
    EXPECT_EQ(pair, QStringLiteral("𝄞\\x2029\\x2029"));
}

// Half a surrogate pair is no character: the document is damaged at its line, like bytes that do not
// decode.
TEST(AbcDocumentFile, ALoneSurrogateIsDamage) {
    const QString head = QStringLiteral("// VEK-ABC\r.Title\rTitle = ");
    // The first and last code of the high half and of the low half. A space before and an "x"
    // after leave nothing to pair with.
    for (const QChar lone : {QChar(0xD800), QChar(0xDBFF), QChar(0xDC00), QChar(0xDFFF)}) {
        QString text;
        int32_t version = 0;
        const TrecVek4DocumentLoadError error = ABC_Document_ReadBytes(
            ABC_Document_ToFileBytes(head + lone + QStringLiteral("x\r.Voice\r")), text, version);
        EXPECT_EQ(error.Result, dlrDamaged) << int(lone.unicode());
        EXPECT_EQ(error.Line, 3) << int(lone.unicode());
        EXPECT_TRUE(text.isEmpty());
    }
    QString text;
    int32_t version = 0;
    // The counterpart: a complete pair in the same place loads, so the damage above comes from the
    // missing half and not from codes in the surrogate range as such.
    EXPECT_EQ(
        ABC_Document_ReadBytes(ABC_Document_ToFileBytes(head + QStringLiteral("𝄞\r")), text, version).Result,
        dlrOK);
}
