/*
 * Converts between UTF-16 text and GBK bytes through iconv, with a descriptor opened for each
 * conversion. Encoding is all or nothing, while decoding marks bad bytes and goes on. Cutting
 * looks at the bytes alone and needs no iconv.
 */
#include "MyUtils.CodePage936.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace {

// One conversion descriptor per call: iconv state is not shared between threads.
class TIconv {
public:
    TIconv(const char *ATo, const char *AFrom) : FHandle(iconv_open(ATo, AFrom)) {}
    ~TIconv() {
        if (IsOpen()) iconv_close(FHandle);
    }
    TIconv(const TIconv &) = delete;
    TIconv &operator=(const TIconv &) = delete;
    // iconv_open reports failure as -1, not as null.
    bool IsOpen() const { return FHandle != iconv_t(-1); }
    iconv_t Handle() const { return FHandle; }
    void Reset() { iconv(FHandle, nullptr, nullptr, nullptr, nullptr); }

private:
    iconv_t FHandle;
};

} // namespace

bool CodePage936_Encode(const QString &AText, QByteArray &ABytes) {
    ABytes.clear();
    if (AText.isEmpty()) return true;
    TIconv Cd("GBK", "UTF-16LE");
    if (!Cd.IsOpen()) return false;
    QByteArray In(reinterpret_cast<const char *>(AText.utf16()), AText.size() * 2);
    // GBK takes at most two bytes per UTF-16 unit, so three units get 6 + 16 = 22 bytes.
    std::vector<char> Out(size_t(AText.size()) * 2 + 16);
    char *InPtr = In.data();
    size_t InLeft = size_t(In.size());
    char *OutPtr = Out.data();
    size_t OutLeft = Out.size();
    if (iconv(Cd.Handle(), &InPtr, &InLeft, &OutPtr, &OutLeft) == size_t(-1) || InLeft != 0) return false;
    ABytes = QByteArray(Out.data(), qsizetype(Out.size() - OutLeft));
    return true;
}

QString CodePage936_Decode(const QByteArray &ABytes) {
    if (ABytes.isEmpty()) return QString();
    TIconv Cd("UTF-16LE", "GBK");
    if (!Cd.IsOpen()) return QString::fromLatin1(ABytes);
    QString Result;
    QByteArray In = ABytes;
    char *InPtr = In.data();
    size_t InLeft = size_t(In.size());
    // One GBK byte gives at most one two-byte unit, so the output never fills up; the loop would
    // take a full buffer for an invalid sequence.
    std::vector<char> Out(size_t(In.size()) * 2 + 16);
    while (InLeft > 0) {
        char *OutPtr = Out.data();
        size_t OutLeft = Out.size();
        const size_t R = iconv(Cd.Handle(), &InPtr, &InLeft, &OutPtr, &OutLeft);
        // Added before the error check, so text converted ahead of a bad byte is kept.
        Result += QString::fromUtf16(reinterpret_cast<const char16_t *>(Out.data()),
                                     qsizetype((Out.size() - OutLeft) / 2));
        if (R == size_t(-1) && InLeft > 0) {
            // An invalid or cut sequence: mark it and go on after its first byte.
            Result += QChar(QChar::ReplacementCharacter);
            // Bytes 41 FF 42 thus give "A", U+FFFD, "B".
            ++InPtr;
            --InLeft;
            Cd.Reset();
        }
    }
    return Result;
}

QByteArray CodePage936_CutAtCharBoundary(const QByteArray &ABytes, int AMaxBytes) {
    if (AMaxBytes <= 0) return QByteArray();
    if (ABytes.size() <= AMaxBytes) return ABytes;
    // Walk the characters: a lead byte above 0x80 starts a two-byte character.
    int Pos = 0;
    while (Pos < ABytes.size()) {
        const int Len = uint8_t(ABytes[Pos]) > 0x80 ? 2 : 1;
        // For C4 E3 41 and a limit of 1, 0 + 2 exceeds 1 and the result is empty; a limit of 2
        // keeps C4 E3.
        if (Pos + Len > AMaxBytes) break;
        Pos += Len;
    }
    return ABytes.left(Pos);
}
