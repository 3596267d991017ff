#pragma once

// How two texts start and end alike: the part an edit changed lies between.

#include <QStringView>

#include <algorithm>
#include <utility>

// How many UTF-16 units A and B start with alike, and then end with alike (the two never overlap: together
// they are at most the shorter length).
inline std::pair<qsizetype, qsizetype> Text_CommonEnds(QStringView A, QStringView B) {
    const char16_t *a = A.utf16(), *b = B.utf16();
    const qsizetype na = A.size(), nb = B.size();
    const qsizetype Shorter = std::min(na, nb);
    const qsizetype Head = std::mismatch(a, a + Shorter, b).first - a;
    qsizetype Tail = 0;
    while (Tail < Shorter - Head && a[na - 1 - Tail] == b[nb - 1 - Tail])
        ++Tail;
    return {Head, Tail};
}
