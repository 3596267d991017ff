/*
 * Converts a key between its semitone number, its stored form of letter index plus accidental, and
 * its score text, and tells whether a key's list of meters holds a valid one. Both conversions out
 * of the stored form test IsValid first, because MainKey indexes tables of seven letters.
 */
#include "Vek4.Basic.KeySignature.h"

#include <algorithm>

namespace {

constexpr char KeyLetters[] = "CDEFGAB";
// Semitones from C of the natural keys.
constexpr int32_t NaturalKey12[7] = {0, 2, 4, 5, 7, 9, -1};

} // namespace

void TrecVek4KeySignature::FromKey12(int32_t AKey) {
    struct TSpelling {
        int32_t MainKey;
        int32_t Accidental;
    };
    static constexpr TSpelling Spellings[12] = {{0, 0}, {0, 1}, {1, 0},  {2, -1}, {2, 0},  {3, 0},
                                                {3, 1}, {4, 0}, {5, -1}, {5, 0},  {6, -1}, {6, 0}};
    // Adding five octaves gives keys from -60 up a non-negative remainder: -1 becomes 59 % 12 =
    // 11, B natural. The 64-bit sum cannot overflow near the top of int32_t.
    const int64_t Class = (int64_t(AKey) + 60) % 12;
    if (Class < 0) return;
    MainKey = Spellings[Class].MainKey;
    Accidental = Spellings[Class].Accidental;
}

int32_t TrecVek4KeySignature::ToKey12() const {
    if (!IsValid()) return 0;
    int32_t Result = NaturalKey12[MainKey];
    if (Accidental < 0) --Result;
    if (Accidental > 0) ++Result;
    // Only A# leaves the range; it is the same key as Bb.
    if (Result > 9) Result -= 12;
    return Result;
}

QString TrecVek4KeySignature::ToABCString(bool bWithDaKuoHao) const {
    if (!IsValid()) return QString();
    QString Result{QLatin1Char(KeyLetters[MainKey])};
    if (Accidental < 0) Result.prepend(QLatin1Char('b'));
    if (Accidental > 0) Result.prepend(QLatin1Char('#'));
    if (bWithOneIs) {
        // SetToInvalid leaves 0 in this field; a digit outside 1..7 is written as 1.
        const int32_t Digit = DigitWithinOneIs >= 1 && DigitWithinOneIs <= 7 ? DigitWithinOneIs : 1;
        Result.prepend(QString::number(Digit) + QLatin1Char('='));
    }
    if (bWithDaKuoHao) Result = QLatin1Char('{') + Result + QLatin1Char('}');
    return Result;
}

bool TrecVek4KeyAndMeters::MetersIsValid() const {
    return std::any_of(Meters.begin(), Meters.end(), [](const TrecVek4Meter &M) { return M.IsValid(); });
}
