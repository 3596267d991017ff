#pragma once
// Numbers as the score language and the dialogs write them: "." as the decimal separator whatever the
// locale, and decimal ties rounded away from zero (0.125 with two decimals is "0.13"). Numbers typed by users
// are read by the same rule, so a dialog under a comma locale never misreads "1,5".

#include <QString>

// The "%.Nf" form of Value with Decimals digits after the point (Decimals 0..9).
QString FloatToFixedText(double Value, int Decimals);
// A number typed by a user: "." as the decimal separator whatever the locale, blanks around it ignored, an
// exponent allowed, no group separators. False for anything else, for infinities and NaN and for values
// beyond the float range (every number of a dialog is a float).
bool TextToFloat(const QString &AText, float &AValue);
