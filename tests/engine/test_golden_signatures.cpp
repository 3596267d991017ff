// Golden page-model signatures. Every fixture NAME.vekabc under tests/fixtures with a NAME.expected.txt
// beside it is built as the tools build it, and its signature (a line per symbol with its page, line,
// kind, source text and ink box, then pages, lines, systems, songs and measures) must match the file with
// numbers within 0.1 mm. A failure prints a unified diff; scripts/update-goldens.sh writes the files anew,
// so a change that moves symbols on purpose shows in its commit's diff.

#include "../common/GoldenText.h"
#include "../foundation/GuiAppForTests.h"

#include "Vek4.ABC.DocumentFile.h"
#include "Vek4.Basic.MusicFont.h"
#include "Vek4.Buffer.SimpleBufferDump.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

namespace {

constexpr double Tolerance = 0.1; // mm

QString FixturesDir() {
    return QStringLiteral(VEKARN_FIXTURES);
}

QString ReadUtf8(const QString &APath) {
    QFile F(APath);
    return F.open(QIODevice::ReadOnly) ? QString::fromUtf8(F.readAll()) : QString();
}

class GoldenSignatures : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(EnsureGuiApplication());
        if (!MusicFont()) MusicFont_Create();
    }
};

TEST_F(GoldenSignatures, EveryFixtureMatchesItsGoldenFile) {
    int Compared = 0;
    QDirIterator It(FixturesDir(), {QStringLiteral("*.expected.txt")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (It.hasNext()) {
        const QString Golden = It.next();
        const QString Fixture = Golden.chopped(int(qstrlen(".expected.txt"))) + QStringLiteral(".vekabc");
        const QString Name = QDir(FixturesDir()).relativeFilePath(Fixture);
        QString Text;
        int32_t Version = 0;
        ASSERT_EQ(ABC_Document_LoadFromFile(Fixture, Text, Version), dlrOK) << Name.toStdString();
        const QString Diff =
            GoldenText::Diff(ReadUtf8(Golden), SimpleBuffer_SignatureOfText(Text), Tolerance,
                             Name + QStringLiteral(" (golden)"), Name + QStringLiteral(" (built)"));
        EXPECT_TRUE(Diff.isEmpty()) << Diff.toStdString()
                                    << "(scripts/update-goldens.sh writes the golden files anew)";
        ++Compared;
    }
    EXPECT_GT(Compared, 0) << "no golden files under " << FixturesDir().toStdString();
}

// Every fixture has its golden file, so no layout change goes unseen.
TEST_F(GoldenSignatures, EveryFixtureHasAGoldenFile) {
    QDirIterator It(FixturesDir(), {QStringLiteral("*.vekabc")}, QDir::Files, QDirIterator::Subdirectories);
    while (It.hasNext()) {
        const QString Fixture = It.next();
        const QString Golden = Fixture.chopped(int(qstrlen(".vekabc"))) + QStringLiteral(".expected.txt");
        EXPECT_TRUE(QFile::exists(Golden)) << QDir(FixturesDir()).relativeFilePath(Fixture).toStdString()
                                           << " has no golden file (scripts/update-goldens.sh writes it)";
    }
}

TEST(GoldenText, NumbersMatchWithinTheToleranceAndEverythingElseExactly) {
    const QString Line = QStringLiteral("basic 3 p0 l1 note \"5\" ink (12.30, 40.10, 2.40 x 3.00)");
    struct TCase {
        QString Actual;
        bool bMatch;
    } Cases[] = {
        {QStringLiteral("basic 3 p0 l1 note \"5\" ink (12.35, 40.10, 2.40 x 3.00)"), true},  // 0.05 mm
        {QStringLiteral("basic 3 p0 l1 note \"5\" ink (12.50, 40.10, 2.40 x 3.00)"), false}, // 0.2 mm
        {QStringLiteral("basic 3 p0 l1 note \"5\" ink (12.30, 40.10, 2.40 x 2.80)"), false}, // 0.2 mm taller
        {QStringLiteral("basic 3 p0 l2 note \"5\" ink (12.30, 40.10, 2.40 x 3.00)"), false}, // another line
        {QStringLiteral("basic 3 p0 l1 note \"6\" ink (12.30, 40.10, 2.40 x 3.00)"), false}, // another text
        {QStringLiteral("basic 3 p0 l1 rest \"5\" ink (12.30, 40.10, 2.40 x 3.00)"), false}, // another kind
        {QStringLiteral("basic 3 p0 l1 note \"5\" ink (12.30, 40.10, 2.40 x 3.00) hidden"), false},
        {QStringLiteral("basic 3 p0 l1 note \"5\" ink (-0.00, 40.10, 2.40 x 3.00)"), false},
    };
    for (const TCase &C : Cases)
        EXPECT_EQ(GoldenText::LinesMatch(Line, C.Actual, Tolerance), C.bMatch) << C.Actual.toStdString();
    EXPECT_TRUE(GoldenText::LinesMatch(QStringLiteral("x (0.00)"), QStringLiteral("x (-0.00)"), Tolerance));
}

TEST(GoldenText, AMovedSymbolShowsAsAUnifiedDiffHunk) {
    QStringList Golden;
    for (int i = 0; i < 12; ++i)
        Golden << QStringLiteral("basic %1 ink (%2.00, 20.00, 2.00 x 3.00)").arg(i).arg(10 + 5 * i);
    QStringList Built = Golden;
    Built[6] = QStringLiteral("basic 6 ink (40.20, 20.00, 2.00 x 3.00)"); // 0.2 mm to the right
    QStringList Nudged = Golden;
    Nudged[6] = QStringLiteral("basic 6 ink (40.05, 20.00, 2.00 x 3.00)"); // 0.05 mm
    const QString G = Golden.join(QLatin1Char('\n')) + QLatin1Char('\n');
    EXPECT_EQ(GoldenText::Diff(G, Nudged.join(QLatin1Char('\n')) + QLatin1Char('\n'), Tolerance), QString());
    EXPECT_EQ(GoldenText::Diff(G, Built.join(QLatin1Char('\n')) + QLatin1Char('\n'), Tolerance),
              QStringLiteral("--- expected\n+++ actual\n@@ -4,7 +4,7 @@\n"
                             " basic 3 ink (25.00, 20.00, 2.00 x 3.00)\n"
                             " basic 4 ink (30.00, 20.00, 2.00 x 3.00)\n"
                             " basic 5 ink (35.00, 20.00, 2.00 x 3.00)\n"
                             "-basic 6 ink (40.00, 20.00, 2.00 x 3.00)\n"
                             "+basic 6 ink (40.20, 20.00, 2.00 x 3.00)\n"
                             " basic 7 ink (45.00, 20.00, 2.00 x 3.00)\n"
                             " basic 8 ink (50.00, 20.00, 2.00 x 3.00)\n"
                             " basic 9 ink (55.00, 20.00, 2.00 x 3.00)\n"));
    // A symbol more or less is a line more or less, the rest still lines up.
    QStringList Fewer = Golden;
    Fewer.removeAt(0);
    EXPECT_TRUE(GoldenText::Diff(G, Fewer.join(QLatin1Char('\n')), Tolerance)
                    .startsWith(QStringLiteral("--- expected\n+++ actual\n@@ -1,4 +1,3 @@\n-basic 0 ")));
}

} // namespace

// A character the editor cannot hold, written as its escape on opening, builds the same symbols at the
// same places wherever it stands (a title, a voice text, bare in the voice, a lyric, a comment); only the
// source text each symbol shows spells it as the escape.
TEST_F(GoldenSignatures, AnEscapedSeparatorBuildsTheSameSymbols) {
    const QChar P(QChar::ParagraphSeparator);
    const QString raw =
        QStringLiteral("// VEK-ABC File Ver 1.0 (for Vekarn v5.80h)\r.Options\r.Fonts\r.Title\r") +
        QStringLiteral("Title = 小河") + P + QStringLiteral("淌水\rKeyAndMeters = {1=C,4/4}\r.Voice\r") +
        QStringLiteral("1 2 \"a") + P + QStringLiteral("b\" 3 4 | 5 ") + P +
        QStringLiteral(" 6 7 1d |] // c") + P + QStringLiteral("\r.Words\rW1: 小") + P +
        QStringLiteral("河 淌 水 啊\r.Attachments\r.Page\r");
    QString escaped = raw;
    ASSERT_EQ(ABC_Document_EscapeUneditableChars(escaped), 5);
    QString signature = SimpleBuffer_SignatureOfText(escaped);
    signature.replace(QStringLiteral("\\\\x2029"), QString(P));
    EXPECT_EQ(signature, SimpleBuffer_SignatureOfText(raw));
}
