#include "Vek4.Basic.Transform.h"

#include "MyUtils.Format.h"
#include "MyUtils.Range.h"

#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace {

QString BooleanText(bool V) {
    return V ? QStringLiteral("True") : QStringLiteral("False");
}

// The slant of an italic symbol: x moves by -0.2 of y (about 11.3 degrees, leaning right as y points down).
constexpr double ItalicShear = -0.2;

} // namespace

float TrecVek4Rotate::ToAngle() const {
    switch (aType) {
    case rtNone:
        return 0;
    case rt90:
        return 90;
    case rt180:
        return 180;
    case rt270:
        return 270;
    case rtAny:
        return Angle;
    }
    return 0;
}

void TrecVek4Rotate::FromAngle(float AAngle) {
    // The tolerance applies to the number of turns: 0.01 of a turn is 3.6 degrees.
    const float r = Math_ModStep(AAngle + 720, 360, 0.01f);
    static constexpr std::array<std::pair<float, TVek4RotateType>, 4> quarters = {
        {{0.0f, rtNone}, {90.0f, rt90}, {180.0f, rt180}, {270.0f, rt270}}};
    for (const auto &[angle, type] : quarters)
        if (Math_IsEqual(r, angle, 0.01f)) {
            Initialize(type, 0);
            return;
        }
    Initialize(rtAny, AAngle);
}

QString TrecVek4Rotate::ToABCText() const {
    const double a = std::nearbyint(static_cast<double>(ToAngle()));
    // An angle that is not a number or beyond any integer cannot come from a written transform.
    long long n = 0;
    if (std::isfinite(a) && std::fabs(a) < static_cast<double>(std::numeric_limits<int32_t>::max()))
        n = static_cast<long long>(a);
    return QStringLiteral("Rotate") + QString::number(n);
}

bool TrecVek4SymbolTransform::IsSame() const {
    return Math_IsEqual(Sx, 1, 0.01f) && Math_IsEqual(Sy, 1, 0.01f) && Math_IsZero(RotateAngle, 0.01f) &&
           !bItalic;
}

QTransform TrecVek4SymbolTransform::GetMatrix() const {
    // Each call applies before the ones made earlier, so points are slanted, then scaled, then rotated.
    QTransform m;
    m.rotate(RotateAngle);
    m.scale(Sx, Sy);
    if (bItalic) m.shear(ItalicShear, 0);
    return m;
}

TrecVek4SymbolTransform TrecVek4SymbolTransform2::ToOther() const {
    return {bMirror ? -Sx : Sx, Sy, Rotate.ToAngle(), bItalic};
}

QString TrecVek4SymbolTransform2::ToABCText(bool bWithDaKuoHao) const {
    QString s;
    if (!IsDefault()) {
        s = FloatToFixedText(Sx, 2) + QStringLiteral(", ") + FloatToFixedText(Sy, 2);
        if (bMirror || bItalic || Rotate.aType != rtNone)
            s += QStringLiteral(", ") + BooleanText(bMirror) + QStringLiteral(", ") + BooleanText(bItalic) +
                 QStringLiteral(", ") + Rotate.ToABCText();
    }
    if (bWithDaKuoHao) s = QLatin1Char('{') + s + QLatin1Char('}');
    return s;
}
