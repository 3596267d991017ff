/*
 * Combines and splits index ranges, and compares floats within a tolerance, alone or against a
 * grid of steps. The range operations work on inclusive end indexes and turn them back into a
 * start and a length at the end. The two-value float compares test the difference with the
 * one-value ones, which rest on Math_IsZero, Math_IsPositive and Math_IsNegative. The grid
 * functions all build on the remainder from Math_ModStep.
 */
#include "MyUtils.Range.h"

#include <cmath>
#include <cstdlib>

TKtRange TKtRange::Intersect(const TKtRange &R1, const TKtRange &R2) {
    if (R1.IsInvalidOrEmpty() || R2.IsInvalidOrEmpty())
        return Invalid();
    const int32_t s = R1.StartIndex > R2.StartIndex ? R1.StartIndex : R2.StartIndex;
    const int32_t e1 = R1.GetEndIndex(), e2 = R2.GetEndIndex();
    // Ranges that don't meet still keep a start here: 0..2 and 5..6 give start 5 and length -2.
    // Test the result with IsInvalidOrEmpty or IsNonEmpty rather than comparing it with Invalid().
    return Create2(s, e1 < e2 ? e1 : e2);
}

bool TKtRange::IsRealIntersect(const TKtRange &R1, const TKtRange &R2) {
    if (R1.IsInvalidOrEmpty() || R2.IsInvalidOrEmpty())
        return false;
    const int32_t s1 = R1.StartIndex, e1 = R1.GetEndIndex();
    const int32_t s2 = R2.StartIndex, e2 = R2.GetEndIndex();
    return (s1 > s2 && s1 < e2 && e1 > e2) || (s1 < s2 && e1 > s2 && e1 < e2);
}

// The result spans both ranges and covers a gap between them: 0..2 and 5..6 give 0..6.
TKtRange TKtRange::Merge(const TKtRange &R1, const TKtRange &R2) {
    if (R1.IsInvalidOrEmpty())
        return R2;
    if (R2.IsInvalidOrEmpty())
        return R1;
    const int32_t s = R1.StartIndex < R2.StartIndex ? R1.StartIndex : R2.StartIndex;
    const int32_t e1 = R1.GetEndIndex(), e2 = R2.GetEndIndex();
    return Create2(s, e1 > e2 ? e1 : e2);
}

void TKtRange::MyMerge(const TKtRange &R) {
    if (R.IsInvalidOrEmpty())
        return;
    if (IsInvalidOrEmpty())
        *this = R;
    else
        *this = Merge(*this, R);
}

bool TKtRange::Exclude(const TKtRange &R1, const TKtRange &R2, TKtRange &R_Left, TKtRange &R_Right) {
    // The outputs are cleared before the inputs are read, so neither may be the same object as R1
    // or R2.
    R_Left.SetToInvalid();
    R_Right.SetToInvalid();
    if (!R1.IsNonEmpty() || !R2.IsNonEmpty())
        return false;
    const TKtRange I = Intersect(R1, R2);
    if (I.IsInvalidOrEmpty()) {
        R_Left = R1;
        return false;
    }
    // Taking 3..5 out of 0..9 leaves 0..2 and 6..9. Where R2 reaches an edge of R1, that side
    // comes out with length 0, not as the cleared range.
    R_Left.Initialize2(R1.StartIndex, I.StartIndex - 1);
    R_Right.Initialize2(I.GetEndIndex() + 1, R1.GetEndIndex());
    return true;
}

int32_t DynArray_IndexOf(const std::vector<int32_t> &A, int32_t Value) {
    for (size_t i = 0; i < A.size(); ++i)
        if (A[i] == Value)
            return static_cast<int32_t>(i);
    return -1;
}

// Eps must be above 0: the compare is strict, so with 0 not even a zero Value would pass.
bool Math_IsZero(float Value, float Eps) { return std::fabs(Value) < Eps; }
bool Math_NotZero(float Value, float Eps) { return !Math_IsZero(Value, Eps); }
bool Math_IsPositive(float Value, float Eps) { return Value > Eps; }
bool Math_IsPositiveOrZero(float Value, float Eps) {
    return Math_IsPositive(Value, Eps) || Math_IsZero(Value, Eps);
}
bool Math_IsNegative(float Value, float Eps) { return Value < -Eps; }
bool Math_IsNegativeOrZero(float Value, float Eps) {
    return Math_IsNegative(Value, Eps) || Math_IsZero(Value, Eps);
}
// The difference is rounded to a 32-bit float before it is tested.
bool Math_IsEqual(float A, float B, float Eps) { return Math_IsZero(static_cast<float>(A - B), Eps); }
bool Math_NotEqual(float A, float B, float Eps) { return Math_NotZero(static_cast<float>(A - B), Eps); }
bool Math_IsGreater(float A, float B, float Eps) { return Math_IsPositive(static_cast<float>(A - B), Eps); }
bool Math_IsGreaterOrEqual(float A, float B, float Eps) {
    return Math_IsPositiveOrZero(static_cast<float>(A - B), Eps);
}
bool Math_IsLess(float A, float B, float Eps) { return Math_IsNegative(static_cast<float>(A - B), Eps); }
bool Math_IsLessOrEqual(float A, float B, float Eps) {
    return Math_IsNegativeOrZero(static_cast<float>(A - B), Eps);
}
// Round is half-to-even, as the default floating-point rounding mode does it.
bool Math_IsInteger(float Value, float Eps) { return Math_IsEqual(Value, std::nearbyint(Value), Eps); }
// The tolerance applies to the quotient: 0.99 with Step 0.5 gives 1.98, a multiple if Eps is 0.05.
bool Math_IsMultipleOf(float Value, float Step, float Eps) {
    return Math_IsInteger(static_cast<float>(Value / Step), Eps);
}

float Math_ModStep(float Value, float Step, float Eps) {
    const float q = static_cast<float>(Value / Step);
    // Without this, a value just short of a multiple, such as 2.9999 with Step 1, would have a
    // remainder of nearly a whole Step. The exact 0 is what Math_RoundToStep tests for.
    if (Math_IsInteger(q, Eps))
        return 0.0f;
    // Frac keeps the sign of q, so the remainder of a negative value is negative.
    const float frac = q - std::trunc(q);
    return frac * Step;
}

float Math_NextStepPos(float Value, float Step, float Eps) {
    float d = Step - Math_ModStep(Value, Step, Eps);
    // When less than a tenth of a Step remains, the move is a whole Step from Value itself: 0.95
    // with Step 1 goes to 1.95, not 1.
    if (std::fabs(d) < 0.1f * Step)
        d = Step;
    return Value + d;
}

float Math_PrevStepPos(float Value, float Step, float Eps) {
    float m = Math_ModStep(Value, Step, Eps);
    // On a grid point the remainder is 0 and Value would not move, so a whole Step is taken: 2
    // with Step 1 gives 1.
    if (std::fabs(m) < 0.1f * Step)
        m = Step;
    return Value - m;
}

float Math_RoundToStep(float Value, float Step, float Eps) {
    const float m = Math_ModStep(Value, Step, Eps);
    // A value within the tolerance of a multiple comes back unchanged, not snapped to it.
    if (m == 0.0f)
        return Value;
    float r = Value - m;
    // Exactly half a Step goes down: with Step 1, 2.5 gives 2 and 2.75 gives 3.
    if (m > Step / 2)
        r += Step;
    return r;
}
