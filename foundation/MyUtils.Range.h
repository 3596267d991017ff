#pragma once
// Half-open index ranges and the tolerant float compares every length, position and beat
// count of the program goes through.

#include <algorithm>
#include <cstdint>
#include <vector>

// A sum or difference of indexes computed wide and brought back into int32_t, so that no index taken
// from outside (a file, a script, a planner's arguments) can overflow an end or a length.
constexpr int32_t Int32_Saturate(int64_t V) {
    return static_cast<int32_t>(std::clamp<int64_t>(V, INT32_MIN, INT32_MAX));
}

struct TKtRange {
    int32_t StartIndex = -1;
    int32_t Length = 0;

    static TKtRange Create(int32_t AStartIndex, int32_t ALength) { return {AStartIndex, ALength}; }
    static TKtRange Create2(int32_t AStartIndex, int32_t AEndIndex) {
        return {AStartIndex, Int32_Saturate(int64_t(AEndIndex) - AStartIndex + 1)};
    }
    static TKtRange Invalid() { return {-1, 0}; }

    void Initialize(int32_t AStartIndex, int32_t ALength) {
        StartIndex = AStartIndex;
        Length = ALength;
    }
    void Initialize2(int32_t AStartIndex, int32_t AEndIndex) {
        StartIndex = AStartIndex;
        Length = Int32_Saturate(int64_t(AEndIndex) - AStartIndex + 1);
    }
    void Initialize2_Any(int32_t AIndex1, int32_t AIndex2) {
        Initialize2(AIndex1 < AIndex2 ? AIndex1 : AIndex2, AIndex1 < AIndex2 ? AIndex2 : AIndex1);
    }
    // The end index moves by Offset_EndIndex, the start by Offset_StartIndex.
    void Inflate(int32_t Offset_StartIndex, int32_t Offset_EndIndex) {
        StartIndex += Offset_StartIndex;
        Length += Offset_EndIndex - Offset_StartIndex;
    }
    void SetToInvalid() { *this = Invalid(); }
    void SetToDefault() { *this = Invalid(); }

    int32_t GetEndIndex() const { return Int32_Saturate(int64_t(StartIndex) + Length - 1); }
    void SetEndIndex(int32_t AEndIndex) { Length = Int32_Saturate(int64_t(AEndIndex) - StartIndex + 1); }

    // An insertion point; the cleared range is not empty in this sense.
    bool IsEmpty() const { return StartIndex >= 0 && Length == 0; }
    bool IsInvalidOrEmpty() const { return StartIndex < 0 || Length <= 0; }
    bool IsNonEmpty() const { return StartIndex >= 0 && Length > 0; }
    // Insertion points are valid.
    bool IsValid() const { return StartIndex >= 0 && Length >= 0; }

    bool Include(int32_t AIndex) const {
        return StartIndex <= AIndex && AIndex < int64_t(StartIndex) + Length;
    }
    bool Include(const TKtRange &ARange) const {
        return Include(ARange.StartIndex) && Include(ARange.GetEndIndex());
    }
    bool IntersectsWith(const TKtRange &R) const { return Intersect(*this, R).IsNonEmpty(); }

    static TKtRange Intersect(const TKtRange &R1, const TKtRange &R2);
    static bool IsRealIntersect(const TKtRange &R1, const TKtRange &R2);
    static TKtRange Merge(const TKtRange &R1, const TKtRange &R2);
    static bool Exclude(const TKtRange &R1, const TKtRange &R2, TKtRange &R_Left, TKtRange &R_Right);
    TKtRange Intersect(const TKtRange &R) const { return Intersect(*this, R); }
    bool IsRealIntersect(const TKtRange &R) const { return IsRealIntersect(*this, R); }
    TKtRange Merge(const TKtRange &R) const { return Merge(*this, R); }
    void MyMerge(const TKtRange &R);

    friend bool operator==(const TKtRange &A, const TKtRange &B) {
        return A.StartIndex == B.StartIndex && A.Length == B.Length;
    }
    friend bool operator!=(const TKtRange &A, const TKtRange &B) { return !(A == B); }
};

using TKtRangeArray = std::vector<TKtRange>;

// The first item whose range includes AIndex, or -1. The items that hold indexes (lines, measures,
// paragraphs, pages of a song) come in ascending order without overlapping, so bisection finds the only
// candidate in logarithmic time; when the candidate does not hold AIndex (a gap, or an array not so
// ordered) every item is looked at, as the plain scan would.
template <class TArray, class TRangeOf>
int32_t RangeArray_FirstHolding(const TArray &A, int32_t AIndex, TRangeOf ARangeOf) {
    if (AIndex < 0) return -1;
    size_t Lo = 0, Hi = A.size();
    while (Lo < Hi) {
        const size_t Mid = Lo + (Hi - Lo) / 2;
        if (ARangeOf(A[Mid]).StartIndex <= AIndex)
            Lo = Mid + 1;
        else
            Hi = Mid;
    }
    size_t Candidate = Lo;
    while (Candidate > 0 && !ARangeOf(A[Candidate - 1]).IsNonEmpty())
        --Candidate;
    if (Candidate > 0 && ARangeOf(A[Candidate - 1]).Include(AIndex)) return int32_t(Candidate - 1);
    for (size_t i = 0; i < A.size(); ++i)
        if (ARangeOf(A[i]).IsNonEmpty() && ARangeOf(A[i]).Include(AIndex)) return int32_t(i);
    return -1;
}

int32_t DynArray_IndexOf(const std::vector<int32_t> &A, int32_t Value);

// Tolerant compares of 32-bit floats. Every helper takes its tolerance explicitly.
bool Math_IsZero(float Value, float Eps);
bool Math_NotZero(float Value, float Eps);
bool Math_IsPositive(float Value, float Eps);
bool Math_IsPositiveOrZero(float Value, float Eps);
bool Math_IsNegative(float Value, float Eps);
bool Math_IsNegativeOrZero(float Value, float Eps);
bool Math_IsEqual(float A, float B, float Eps);
bool Math_NotEqual(float A, float B, float Eps);
bool Math_IsGreater(float A, float B, float Eps);
bool Math_IsGreaterOrEqual(float A, float B, float Eps);
bool Math_IsLess(float A, float B, float Eps);
bool Math_IsLessOrEqual(float A, float B, float Eps);
bool Math_IsInteger(float Value, float Eps);
bool Math_IsMultipleOf(float Value, float Step, float Eps);

// Steps on a grid of multiples of Step; the tolerance is measured in Steps.
float Math_ModStep(float Value, float Step, float Eps);
float Math_NextStepPos(float Value, float Step, float Eps);
float Math_PrevStepPos(float Value, float Step, float Eps);
float Math_RoundToStep(float Value, float Step, float Eps);
