#pragma once
// Compares a text with its golden file line by line, numbers within a tolerance: two lines match when they
// are the same apart from numbers and each pair of numbers differs by at most the tolerance (integers such
// as indexes and counts therefore match only when equal). A mismatch is reported as a unified diff of the
// two texts, so a failing test shows what moved.

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <vector>

namespace GoldenText {

inline bool LinesMatch(const QString &AExpected, const QString &AActual, double ATolerance) {
    if (AExpected == AActual) return true;
    static const QRegularExpression Number(QStringLiteral(R"(-?\d+(?:\.\d+)?)"));
    QRegularExpressionMatchIterator E = Number.globalMatch(AExpected), A = Number.globalMatch(AActual);
    qsizetype PosE = 0, PosA = 0;
    while (E.hasNext() && A.hasNext()) {
        const QRegularExpressionMatch ME = E.next(), MA = A.next();
        if (QStringView(AExpected).mid(PosE, ME.capturedStart() - PosE) !=
            QStringView(AActual).mid(PosA, MA.capturedStart() - PosA))
            return false;
        if (std::fabs(ME.captured().toDouble() - MA.captured().toDouble()) > ATolerance + 1e-9) return false;
        PosE = ME.capturedEnd();
        PosA = MA.capturedEnd();
    }
    return !E.hasNext() && !A.hasNext() && QStringView(AExpected).mid(PosE) == QStringView(AActual).mid(PosA);
}

// Empty when the texts match; else a unified diff (three lines of context) from AExpectedName to
// AActualName.
inline QString Diff(const QString &AExpected, const QString &AActual, double ATolerance,
                    const QString &AExpectedName = QStringLiteral("expected"),
                    const QString &AActualName = QStringLiteral("actual")) {
    QStringList X = AExpected.split(QLatin1Char('\n')), Y = AActual.split(QLatin1Char('\n'));
    if (!X.isEmpty() && X.last().isEmpty()) X.removeLast();
    if (!Y.isEmpty() && Y.last().isEmpty()) Y.removeLast();
    const size_t N = size_t(X.size()), M = size_t(Y.size());
    // Longest common subsequence of matching lines, from the ends.
    std::vector<std::vector<int>> L(N + 1, std::vector<int>(M + 1, 0));
    for (size_t i = N; i-- > 0;)
        for (size_t j = M; j-- > 0;)
            L[i][j] = LinesMatch(X[qsizetype(i)], Y[qsizetype(j)], ATolerance)
                          ? L[i + 1][j + 1] + 1
                          : std::max(L[i + 1][j], L[i][j + 1]);
    // The edit script: ' ' kept, '-' only expected, '+' only actual, with each line's numbers.
    struct TOp {
        char Kind;
        size_t I, J;
    };
    std::vector<TOp> Ops;
    size_t i = 0, j = 0;
    while (i < N || j < M) {
        if (i < N && j < M && LinesMatch(X[qsizetype(i)], Y[qsizetype(j)], ATolerance)) {
            Ops.push_back({' ', i++, j++});
        } else if (i < N && (j == M || L[i + 1][j] >= L[i][j + 1])) {
            Ops.push_back({'-', i++, j});
        } else {
            Ops.push_back({'+', i, j++});
        }
    }
    if (std::all_of(Ops.begin(), Ops.end(), [](const TOp &O) { return O.Kind == ' '; })) return {};
    QString Out = QStringLiteral("--- %1\n+++ %2\n").arg(AExpectedName, AActualName);
    const size_t Context = 3;
    std::vector<size_t> Changes;
    for (size_t o = 0; o < Ops.size(); ++o)
        if (Ops[o].Kind != ' ') Changes.push_back(o);
    // Changes closer than two contexts apart share one hunk.
    for (size_t c = 0; c < Changes.size();) {
        size_t Last = c;
        while (Last + 1 < Changes.size() && Changes[Last + 1] - Changes[Last] <= 2 * Context + 1)
            ++Last;
        const size_t Start = Changes[c] > Context ? Changes[c] - Context : 0;
        const size_t End = std::min(Ops.size(), Changes[Last] + Context + 1);
        size_t CountX = 0, CountY = 0;
        for (size_t o = Start; o < End; ++o) {
            if (Ops[o].Kind != '+') ++CountX;
            if (Ops[o].Kind != '-') ++CountY;
        }
        Out += QStringLiteral("@@ -%1,%2 +%3,%4 @@\n")
                   .arg(Ops[Start].I + 1)
                   .arg(CountX)
                   .arg(Ops[Start].J + 1)
                   .arg(CountY);
        for (size_t o = Start; o < End; ++o) {
            const TOp &Op = Ops[o];
            Out += QLatin1Char(Op.Kind) + (Op.Kind == '+' ? Y[qsizetype(Op.J)] : X[qsizetype(Op.I)]) +
                   QLatin1Char('\n');
        }
        c = Last + 1;
    }
    return Out;
}

} // namespace GoldenText
