// vekabc-dump --steps says where each step's code lives, from a table the build writes from the sources:
// every step of both tables has a place, and the line there defines the step's function.
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.StepPlaces.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <cstring>

namespace {

// Each step of the build and layout tables is looked up in StepPlaces by table and step name, and
// the source line recorded there is read from disk and must contain the step's function. The
// lookup returns null for an unknown step, which the caller checks before using the row.
const TVek4StepPlace *FindPlace(const char *ATable, const char *AStep) {
    for (const TVek4StepPlace &P : StepPlaces)
        if (std::strcmp(P.Table, ATable) == 0 && std::strcmp(P.Step, AStep) == 0) return &P;
    return nullptr;
}

QString SourceLine(const TVek4StepPlace &P) {
    QFile f(QStringLiteral(VEKARN_SOURCE_ROOT "/") + QLatin1String(P.File));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    const QStringList Lines = QTextStream(&f).readAll().split(QLatin1Char('\n'));
    // Recorded lines count from 1. An unreadable file or a line out of range gives an empty
    // string, which then fails the caller's search for the function name.
    return P.Line >= 1 && P.Line <= Lines.size() ? Lines[P.Line - 1] : QString();
}

template <typename TStep> void ExpectPlaces(const char *ATable, std::span<const TStep> ASteps) {
    for (const TStep &S : ASteps) {
        SCOPED_TRACE(std::string(ATable) + " " + S.Name);
        const TVek4StepPlace *P = FindPlace(ATable, S.Name);
        ASSERT_NE(P, nullptr);
        EXPECT_TRUE(QLatin1String(P->File).startsWith(QLatin1String("engine/")) ||
                    QLatin1String(P->File).startsWith(QLatin1String("playback/")));
        EXPECT_TRUE(
            SourceLine(*P).contains(QStringLiteral("TVek4SimpleBuffer::%1(").arg(QLatin1String(P->Function))))
            << P->File << ":" << P->Line << " is " << SourceLine(*P).toStdString();
    }
}

} // namespace

TEST(StepPlaces, EveryStepNamesTheLineThatDefinesItsFunction) {
    ExpectPlaces("build", TVek4SimpleBuffer::BuildSteps());
    ExpectPlaces("layout", TVek4SimpleBuffer::LayoutSteps());
    // Lookups by step would not notice surplus rows in the table, so the totals are compared too.
    EXPECT_EQ(std::size(StepPlaces),
              TVek4SimpleBuffer::BuildSteps().size() + TVek4SimpleBuffer::LayoutSteps().size());
}
