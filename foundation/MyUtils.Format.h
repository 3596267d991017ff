#pragma once
// Numbers as the score language writes them: "." as the decimal separator whatever the locale,
// and decimal ties rounded away from zero (0.125 with two decimals is "0.13").

#include <QString>

// The "%.Nf" form of Value with Decimals digits after the point (Decimals 0..9).
QString FloatToFixedText(double Value, int Decimals);
