#pragma once
// Readable forms of ranges for the score-text tests: a failure then prints the texts, not numbers.

#include "Vek4.ABC.Common.h"

#include <QString>
#include <string>
#include <vector>

inline std::string RangeText(const QString &Text, const TKtRange &R) {
    if (R.StartIndex < 0) return "<invalid>";
    if (R.Length == 0) return "<>";
    return Text.mid(R.StartIndex, R.Length).toStdString();
}

// The texts of the ranges joined by "|".
inline std::string RangesText(const QString &Text, const TKtRangeArray &Ranges) {
    std::string r;
    for (size_t i = 0; i < Ranges.size(); ++i)
        r += (i ? "|" : "") + RangeText(Text, Ranges[i]);
    return r;
}

// Lines joined by ";", pieces of a line by "|".
inline std::string PiecesText(const QString &Text, const TTwoDimArrayOfTKtRange &Pieces) {
    std::string r;
    for (size_t i = 0; i < Pieces.size(); ++i)
        r += (i ? ";" : "") + RangesText(Text, Pieces[i]);
    return r;
}

inline TKtRange WholeRange(const QString &Text) {
    return TKtRange::Create(0, static_cast<int32_t>(Text.size()));
}
