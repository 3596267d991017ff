#pragma once
// Scale, mirror, slant and rotation of attached symbols about their anchor, their score-text form
// and their matrices. Angles are degrees, clockwise on the page.

#include <QString>
#include <QTransform>

#include <cstdint>

enum TVek4RotateType : uint8_t { rtNone, rt90, rt180, rt270, rtAny };

struct TrecVek4Rotate {
    TVek4RotateType aType = rtNone;
    // Used only with rtAny.
    float Angle = 0;

    void Initialize(TVek4RotateType AType, float AAngle) {
        aType = AType;
        Angle = AAngle;
    }
    void SetToDefault() { Initialize(rtNone, 0); }
    bool IsDefault() const { return aType == rtNone; }
    float ToAngle() const;
    // Angles within a hundredth of a turn of a quarter turn (whole turns apart) become that quarter
    // turn; any other angle is kept as given, not normalised.
    void FromAngle(float AAngle);
    void AdjustAngle(float Delta) { FromAngle(ToAngle() + Delta); }
    // "Rotate" and the angle rounded half to even, e.g. "Rotate90", "Rotate-30".
    QString ToABCText() const;

    friend bool operator==(const TrecVek4Rotate &, const TrecVek4Rotate &) = default;
};

// The form a matrix is built from: the mirror is folded into the sign of Sx.
struct TrecVek4SymbolTransform {
    float Sx = 1;
    float Sy = 1;
    float RotateAngle = 0;
    bool bItalic = false;

    // The identity: unit scales and no rotation (each within 0.01) and no slant.
    bool IsSame() const;
    // Points are slanted first, then scaled, then rotated.
    QTransform GetMatrix() const;

    friend bool operator==(const TrecVek4SymbolTransform &, const TrecVek4SymbolTransform &) = default;
};

struct TrecVek4SymbolTransform2 {
    float Sx = 1;
    float Sy = 1;
    // Mirrored horizontally.
    bool bMirror = false;
    // Slanted.
    bool bItalic = false;
    TrecVek4Rotate Rotate;

    void Initialize(float ASx, float ASy, bool AbMirror, bool AbItalic, TVek4RotateType ARotateType,
                    float AAngle) {
        Sx = ASx;
        Sy = ASy;
        bMirror = AbMirror;
        bItalic = AbItalic;
        Rotate.Initialize(ARotateType, AAngle);
    }
    void SetToDefault() { *this = TrecVek4SymbolTransform2(); }
    // A pure rotation by that angle, kept as rtAny even on a quarter turn.
    void FromRotateAngle(float ARotateAngle) { Initialize(1, 1, false, false, rtAny, ARotateAngle); }
    TrecVek4SymbolTransform ToOther() const;
    bool IsDefault() const { return ToOther().IsSame(); }
    QTransform GetMatrix() const { return ToOther().GetMatrix(); }
    // Nothing for the default transform; "Sx, Sy" when only scaled; else
    // "Sx, Sy, mirror, italic, RotateN" (e.g. "1.00, 1.00, False, True, Rotate90"). bWithDaKuoHao
    // wraps the result in braces in every case.
    QString ToABCText(bool bWithDaKuoHao) const;

    friend bool operator==(const TrecVek4SymbolTransform2 &, const TrecVek4SymbolTransform2 &) = default;
};
