// MD5 as RFC 1321 defines it, and the text fingerprint over UTF-16LE code units.
#include "MyUtils.MD5.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// The length is passed along with the data, so zero bytes within the input are hashed like others
// instead of ending it.
QString HexOfBytes(const std::string &Bytes) {
    TMD5Digest Digest;
    MD5_Buffer(Bytes.data(), Bytes.size(), Digest);
    return MD5_DigestToHex(Digest);
}

} // namespace

TEST(MD5, Rfc1321TestSuite) {
    struct Case {
        const char *input;
        const char *hex;
    };
    const Case cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HexOfBytes(c.input).toStdString(), c.hex) << c.input;
}

// Lengths around the padding boundaries (55, 56, 63, 64, 119, 120 ...), fed whole and in uneven chunks.
TEST(MD5, AgreesWithAnIndependentDigestAtEveryLengthAndSplit) {
    // The buffer gains one byte at the end of each round, so its size equals N whenever the
    // digests are compared.
    std::string Bytes;
    for (int N = 0; N <= 300; ++N) {
        const QByteArray Expected =
            QCryptographicHash::hash(QByteArray(Bytes.data(), qsizetype(Bytes.size())),
                                     QCryptographicHash::Md5)
                .toHex()
                .toUpper();
        ASSERT_EQ(HexOfBytes(Bytes).toLatin1(), Expected) << "length " << N;

        // These sizes shift the chunk borders against the 64-byte block: 63 leaves one byte open,
        // 65 spills one into the next block, and 1 and 7 fill it in small steps. The context has
        // to carry the remainder between updates.
        for (size_t Chunk : {size_t(1), size_t(7), size_t(63), size_t(65)}) {
            TMD5Context Context;
            MD5_Init(Context);
            for (size_t Pos = 0; Pos < Bytes.size(); Pos += Chunk)
                MD5_Update(Context, Bytes.data() + Pos, std::min(Chunk, Bytes.size() - Pos));
            TMD5Digest Digest;
            MD5_Final(Context, Digest);
            ASSERT_EQ(MD5_DigestToHex(Digest).toLatin1(), Expected)
                << "length " << N << ", chunks of " << Chunk;
        }
        // The factor 37 is odd, so the low byte runs through all 256 values before it repeats, and
        // a lost or swapped byte changes the input.
        Bytes.push_back(char(N * 37 + 11));
    }
}

TEST(MD5, TextIsHashedAsUtf16LittleEndian) {
    struct Case {
        QString text;
        const char *hex;
    };
    // Each code unit gives two bytes, low byte first, so the text of 1000 letters is hashed as
    // 2000 bytes. Hashing an 8-bit form instead would change the fingerprints of plain ASCII text
    // too.
    const Case cases[] = {
        {QString(), "D41D8CD98F00B204E9800998ECF8427E"},
        // 61 00 62 00 63 00, not the three bytes of an 8-bit encoding.
        {QStringLiteral("abc"), "CE1473CF80C6B3FDA8E3DFC006ADC315"},
        {QStringLiteral("新建文档"), "880F7DC03D802C1657263F59DA9D1F0D"},
        {QString(1000, QLatin1Char('a')), "B59ABAADC6601600F051813A6C7E9E50"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MD5_StringToHex(c.text).toStdString(), c.hex) << c.text.toStdString();
}

TEST(MD5, AnyChangedCharacterChangesTheDigest) {
    const QString Text = QStringLiteral(".Voice\r1 2 3 4 | 5 6 7 1g |]");
    const QString Original = MD5_StringToHex(Text);
    EXPECT_EQ(Original.size(), 32);
    EXPECT_EQ(Original, Original.toUpper());
    // The first, middle and last positions are tried, so a hash that skipped either end of the
    // text would be noticed.
    for (qsizetype Pos : {qsizetype(0), Text.size() / 2, Text.size() - 1}) {
        QString Changed = Text;
        Changed[Pos] = QChar(Changed[Pos].unicode() + 1);
        EXPECT_NE(MD5_StringToHex(Changed), Original) << "position " << Pos;
    }
}
