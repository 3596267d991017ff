// Registry rows of the planners that change every note of a range at once. Choices that are not
// integers are coded as integers: the five accidental pairs as five decimal digits (#1/b2 first), beam
// groups as one decimal digit per group, drum characters as one character code repeated.

#include "Vek4.Edit.PlannerRegistry.Rows.h"
#include "Vek4.Buffer.SimpleBuffer.SelectionOperations.h"

#include <algorithm>
#include <cmath>

namespace {
using namespace PlannerRows;

TrecVek4RewriteAccidentAttr RewriteArg(int32_t AMode, int32_t APairs) {
    TrecVek4RewriteAccidentAttr R;
    // The clamp only brings the number into 0 to 255 before the cast. A mode of 3 is still passed
    // on, although the row names just 0 to 2.
    R.Mode = TVek4RewriteAccidentMode(std::clamp(AMode, 0, 255));
    for (size_t k = 0; k < R.Data.size(); ++k) {
        // Digits are picked from the left: for 12000, k = 0 gives 12000 / 10000 = 1, k = 1 gives
        // 12 % 10 = 2, and the rest are 0. Leading zeros count, so 120 reads as 0 0 1 2 0; a
        // negative number reads as all zeros. The exponent 4 - k fits five elements only: a sixth
        // would cut 0.1 to a divisor of 0.
        const int32_t Digit = (std::max(APairs, 0) / int32_t(std::pow(10, 4 - int32_t(k)))) % 10;
        R.Data[k] = TVek4RewriteAccidentDataItemType(Digit);
    }
    return R;
}

// Digits come off the right end, so each goes in at the front to restore the written order: 332
// yields 2, then 3 2, then 3 3 2. Zero or a negative number gives an empty list, and a 0 inside
// the number becomes a group of 0.
std::vector<int32_t> GroupsArg(int32_t ADigits) {
    std::vector<int32_t> R;
    for (; ADigits > 0; ADigits /= 10)
        R.insert(R.begin(), ADigits % 10);
    return R;
}

// One QChar holds a single UTF-16 unit, so codes above 0xFFFF are clamped to it and are not split
// into a surrogate pair. Code 88 with count 3 gives "XXX"; a count of 0 or less gives an empty
// string, and 64 is the most.
QString RepeatedCharArg(int32_t ACode, int32_t ACount) {
    return QString(std::clamp(ACount, 0, 64), QChar(char16_t(std::clamp(ACode, 0, 0xFFFF))));
}

const TrecVek4PlannerEntry Rows[] = {
    {"CanTransposeSemitone_Range", "first last semitones", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return CanTransposeSemitone_Range(M, RangeArg(A), A[2], Items);
         });
     }},
    {"CanRewriteAccidental_Range",
     "first last mode(0 sharps|1 flats|2 pairs) pairs(5 digits 0 keep|1 sharp|2 flat)", 4,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return CanRewriteAccidental_Range(M, RangeArg(A), RewriteArg(A[2], A[3]), Items);
         });
     }},
    {"CanStaffToJP_Range", "first last sharps(-7..7) movable-do(0|1)", 4,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return CanStaffToJP_Range(M, RangeArg(A), A[2], A[3] != 0, Items);
         });
     }},
    {"CanZoomDuration_Range", "first last power-of-two(1 doubles|-1 halves)", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         // ldexp gives 2 to the power of the argument: 1 is 2.0, -1 is 0.5, -2 is 0.25 and 0
         // leaves 1.0. The clamp holds the factor between 1/256 and 256.
         const float Factor = std::ldexp(1.0f, std::clamp(A[2], -8, 8));
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return CanZoomDuration_Range(M, RangeArg(A), Factor, Items);
         });
     }},
    {"CanSetUnderlineGroup_Range", "first last groups(one digit of eighths each)", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return CanSetUnderlineGroup_Range(M, RangeArg(A), GroupsArg(A[2]), Items);
         });
     }},
    {"CanSetUnderlineConnectType_Range", "first last type(0 auto|1 connect|2 unconnect)", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return CanSetUnderlineConnectType_Range(
                 M, RangeArg(A), TVek4UnderlineConnectType(std::clamp(A[2], 0, 255)), Items);
         });
     }},
    {"CanSetStyleAndColor_Range", "first last sub-style(-1 auto) rgb(-1 auto)", 4,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // The two flags have opposite senses: the first is true when a sub-style is given,
             // the second when the colour is automatic. With -1 -1 the planner gets false, 0, 0,
             // true, where both zeros are mere fillers produced by the clamps.
             return CanSetStyleAndColor_Range(M, RangeArg(A), A[2] >= 0,
                                              TVek4NoteSubStyle(std::clamp(A[2], 0, 255)),
                                              uint32_t(std::max(A[3], 0)), A[3] < 0, Items);
         });
     }},
    {"CanConvertNoteToDrum_Range", "first last char-code count", 4,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return CanConvertNoteToDrum_Range(M, RangeArg(A), RepeatedCharArg(A[2], A[3]), Items);
         });
     }},
    {"CanInsertDrumChars_Caret", "char-code count", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanWithSelection([&](TVek4ABCTextReplaceItems &Items, TrecVek4Selection &S) {
             // The integers start with the character code because no range is given; the planner
             // finds the caret in M and also returns a new selection.
             return CanInsertDrumChars_Caret(M, RepeatedCharArg(A[0], A[1]), Items, S);
         });
     }},
};

} // namespace

std::span<const TrecVek4PlannerEntry> Edit_Planners_SelectionOperations() {
    return Rows;
}
