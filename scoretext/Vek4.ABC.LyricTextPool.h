#pragma once
// The texts of the syllables of one reading of the words, shared. A song repeats its syllables ("la",
// the same character verse after verse), and a short syllable equal to one read before takes that
// one's storage instead of an allocation of its own. A pool lives for one reading of the words only.

#include "Vek4.ABC.SectionLyrics.h"

#include <QString>

#include <cstdint>
#include <vector>

class TVek4LyricTextPool {
public:
    // A text equal to the ALength characters at AChars: the one kept for them when it is equal, else
    // a new one, which is kept instead of the text it replaces.
    QString Get(const QChar *AChars, int32_t ALength) {
        if (ALength <= 0 || ALength > kMaxLength) return QString(AChars, ALength);
        uint32_t h = 0;
        for (int32_t i = 0; i < ALength; ++i)
            h = h * 31 + AChars[i].unicode();
        if (FSlots.empty()) FSlots.resize(kSlots);
        QString &slot = FSlots[(h ^ (h >> 10)) & (kSlots - 1)];
        if (slot.size() != ALength || !SameChars(slot.constData(), AChars, ALength)) slot = QString(AChars, ALength);
        return slot;
    }

private:
    // A few characters at most: compared here rather than by a call.
    static bool SameChars(const QChar *A, const QChar *B, int32_t ALength) {
        for (int32_t i = 0; i < ALength; ++i)
            if (A[i] != B[i]) return false;
        return true;
    }

    static constexpr int32_t kMaxLength = 8; // longer syllables seldom repeat
    static constexpr size_t kSlots = 1024;
    std::vector<QString> FSlots;
};

// ABC_Lyric_Parse, with the plain syllables' texts taken from Pool (when not nullptr).
bool ABC_Lyric_Parse(const QString &Text, const TKtRange &Range, TrecVek4ABCParseInfo_Lyric &AItem,
                     int32_t &EndPos, TVek4LyricTextPool *Pool);
