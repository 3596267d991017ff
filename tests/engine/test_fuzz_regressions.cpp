// The fuzz regressions of tests/fuzz/regressions: their table (README.md) names every file once, with
// its target and what it once did, and every document among them opens, builds and draws in this build
// too. Correct output: each file has one row and each row one file; each document reads as a score (or
// is refused as damaged), builds a model of at least one page and draws its first page to a picture of no
// more than the largest paper at the given resolution.
#include "EngineQueryTest.h"

#include "Vek4.ABC.DocumentFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include <set>

namespace {

const QString kRegressions = QStringLiteral(VEKARN_FIXTURES "/../fuzz/regressions");

// target/file of every row of the table.
std::set<QString> TableRows() {
    QFile F(kRegressions + QStringLiteral("/README.md"));
    std::set<QString> Rows;
    if (!F.open(QIODevice::ReadOnly)) return Rows;
    static const QRegularExpression Row(QStringLiteral("^\\| (\\S+) \\| (\\S+) \\| .+ \\|$"));
    for (const QString &Line : QString::fromUtf8(F.readAll()).split(u'\n')) {
        const QRegularExpressionMatch M = Row.match(Line);
        if (M.hasMatch() && M.captured(1) != QLatin1String("file")) {
            EXPECT_TRUE(M.captured(1).startsWith(M.captured(2) + u'/')) << Line.toStdString();
            Rows.insert(M.captured(1));
        }
    }
    return Rows;
}

std::set<QString> Files() {
    std::set<QString> R;
    QDirIterator It(kRegressions, QDir::Files, QDirIterator::Subdirectories);
    while (It.hasNext()) {
        const QString F = QDir(kRegressions).relativeFilePath(It.next());
        if (F != QLatin1String("README.md")) R.insert(F);
    }
    return R;
}

class FuzzRegressions : public EngineQueryTest {};

} // namespace

TEST_F(FuzzRegressions, EveryFileHasItsRowInTheTable) {
    const std::set<QString> Rows = TableRows();
    EXPECT_FALSE(Rows.empty());
    EXPECT_EQ(Rows, Files());
}

TEST_F(FuzzRegressions, EveryDocumentOpensBuildsAndDraws) {
    for (const QString &F : Files()) {
        if (!F.startsWith(QLatin1String("fuzz_document/"))) continue;
        QString Text;
        int32_t Version = 0;
        const TrecVek4DocumentLoadError Error = ABC_Document_ReadFile(kRegressions + u'/' + F, Text, Version);
        // A damaged document is refused, with the line it is damaged at.
        if (Error.Result == dlrDamaged) {
            EXPECT_GE(Error.Line, 1) << F.toStdString();
            continue;
        }
        ASSERT_EQ(Error.Result, dlrOK) << F.toStdString();
        TBuiltScore S(Text);
        ASSERT_GE(S.Model->GetPagesCount(), 1) << F.toStdString();
        const QImage Page = S.Model->Draw_PageToImage(0, 1);
        EXPECT_FALSE(Page.isNull()) << F.toStdString();
        EXPECT_LE(std::max(Page.width(), Page.height()), 421) << F.toStdString();
    }
}
