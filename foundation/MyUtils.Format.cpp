#include "MyUtils.Format.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

QString FloatToFixedText(double Value, int Decimals) {
    if (Decimals < 0)
        Decimals = 0;
    if (Decimals > 9)
        Decimals = 9;
    if (!std::isfinite(Value))
        return QStringLiteral("0");
    // Write many more digits than asked (correctly rounded from the exact binary value), then round the
    // decimal string half away from zero ourselves: printf would round exact binary ties to even.
    char buf[512];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(Value), std::chars_format::fixed, Decimals + 40);
    std::string s(buf, res.ptr);
    const size_t dot = s.find('.');
    std::string intPart = s.substr(0, dot);
    std::string frac = s.substr(dot + 1);
    std::string kept = frac.substr(0, Decimals);
    const bool roundUp = frac[Decimals] >= '5';
    std::string digits = intPart + kept;
    if (roundUp) {
        int i = static_cast<int>(digits.size()) - 1;
        while (i >= 0) {
            if (digits[i] == '9') {
                digits[i] = '0';
                --i;
            } else {
                ++digits[i];
                break;
            }
        }
        if (i < 0)
            digits.insert(digits.begin(), '1');
    }
    const size_t intLen = digits.size() - Decimals;
    std::string out = digits.substr(0, intLen);
    if (Decimals > 0)
        out += '.' + digits.substr(intLen);
    const bool allZero = out.find_first_not_of("0.") == std::string::npos;
    if (Value < 0 && !allZero)
        out.insert(out.begin(), '-');
    return QString::fromLatin1(out.c_str());
}

bool TextToFloat(const QString &AText, float &AValue) {
    bool ok = false;
    // QString's reader is the C locale's, whatever the default locale says.
    const double v = AText.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<float>::max())) return false;
    AValue = float(v);
    return true;
}
