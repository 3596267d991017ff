// The demo songs and templates shipped beside the program: each is a score document that reads without
// complaint, builds on one page, fills every measure of its meter and has a title (the song template fills
// every title item).

#include "EngineQueryTest.h"

#include "Vek4.ABC.DocumentFile.h"
#include "Vek4.Basic.FileNames.h"

#include <QDir>
#include <QFileInfo>

namespace {

QFileInfoList Shipped(const char *AFolder, const QString &APattern) {
    return QDir(QStringLiteral(VEKARN_RESOURCES "/") + QLatin1String(AFolder))
        .entryInfoList({APattern}, QDir::Files, QDir::Name);
}

} // namespace

class ShippedDocuments : public EngineQueryTest {
protected:
    // The built document; the test fails on a document that does not read or that has a measure whose
    // notes do not fill its meter.
    std::unique_ptr<TBuiltScore> BuildShipped(const QFileInfo &AFile) {
        QString text;
        int32_t version = 0;
        const TrecVek4DocumentLoadError error = ABC_Document_ReadFile(AFile.filePath(), text, version);
        EXPECT_EQ(error.Result, dlrOK) << AFile.fileName().toStdString() << error.ReasonText().toStdString();
        auto score = std::make_unique<TBuiltScore>(text);
        const TVek4SimpleBuffer &M = *score->Model;
        EXPECT_EQ(M.GetPagesCount(), 1) << AFile.fileName().toStdString();
        for (int32_t i = 0; i < M.Measure_GetCount(); ++i)
            EXPECT_TRUE(M.MeasureInfoArray[i].bDVSumIsFull())
                << AFile.fileName().toStdString() << " measure " << i;
        return score;
    }
};

TEST_F(ShippedDocuments, DemoSongsReadBuildAndAreListed) {
    const QFileInfoList demos = Shipped("demo", QStringLiteral("*") + DocFileExt);
    ASSERT_FALSE(demos.isEmpty());
    for (const QFileInfo &demo : demos) {
        // Every shipped demo is one the demo table lists, so the menus and the start-work window reach it.
        EXPECT_TRUE(DemoTable().contains(demo.completeBaseName())) << demo.fileName().toStdString();
        const auto score = BuildShipped(demo);
        EXPECT_FALSE(score->Text->Section_Title.Buffer.GetTitleText().isEmpty());
        EXPECT_GT(score->Model->Measure_GetCount(), 1);
    }
}

TEST_F(ShippedDocuments, TemplatesReadAndBuild) {
    const QFileInfoList templates = Shipped("template", QStringLiteral("*.@vekabc"));
    ASSERT_EQ(templates.size(), 2);
    for (const QFileInfo &file : templates) {
        const auto score = BuildShipped(file);
        const TrecVek4SectionTitleBuffer &title = score->Text->Section_Title.Buffer;
        if (title.IsEmpty()) continue; // the blank page
        for (int32_t item = 0; item < SectionTitle_TextItemCount; ++item)
            EXPECT_FALSE(title.GetText(TVek4SectionTitleItemType(item)).trimmed().isEmpty())
                << file.fileName().toStdString() << " title item " << item;
    }
}
