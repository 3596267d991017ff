#pragma once
// Score texts of tests/fixtures/engine built into page models. Each fixture says at its top what
// correct output is.

#include "Vek4.ABC.Buffer.h"
#include "Vek4.ABC.DocumentFile.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Symbol.Common.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

inline QString EngineFixtureText(const char *Name) {
    QString text;
    int32_t version = 0;
    const QString path = QStringLiteral(VEKARN_FIXTURES "/engine/") + QString::fromLatin1(Name);
    return ABC_Document_LoadFromFile(path, text, version) == dlrOK ? text : QString();
}

// Every fixture of the suite (all folders) and the practice song, sorted: the texts a test over all
// scores reads, each with its file name.
inline std::vector<std::pair<QString, QString>> AllFixtureTexts() {
    QStringList Files;
    QDirIterator It(QStringLiteral(VEKARN_FIXTURES), {QStringLiteral("*.vekabc")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (It.hasNext())
        Files << It.next();
    Files << QStringLiteral(VEKARN_FIXTURES "/../../resources/demo/快速入门.vekabc");
    Files.sort();
    std::vector<std::pair<QString, QString>> Texts;
    for (const QString &File : Files) {
        QString Text;
        int32_t Version = 0;
        Texts.emplace_back(File, ABC_Document_LoadFromFile(File, Text, Version) == dlrOK ? Text : QString());
    }
    return Texts;
}

// A parsed text and the page model built from it, replaced only together, as the editor does.
struct TBuiltScore {
    std::unique_ptr<TVek4ABCBuffer> Text;
    std::unique_ptr<TVek4SimpleBuffer> Model;

    explicit TBuiltScore(const QString &AText, TVek4SimpleBuffer::TRequestHMIDocOptionsHandler AHandler = {})
        : Text(std::make_unique<TVek4ABCBuffer>(AText)),
          Model(std::make_unique<TVek4SimpleBuffer>(*Text, std::move(AHandler))) {}
};

// A symbol built in a page model has the same box, ink box and outlines (point for point) as the same
// symbol built on its own.
inline void ExpectSameShapes(TVek4Symbol &ABuilt, TVek4Symbol &AAlone) {
    EXPECT_EQ(ABuilt.Bounds(), AAlone.Bounds());
    EXPECT_EQ(ABuilt.BlackBox(), AAlone.BlackBox());
    const TVek4SymbolPathItems P = ABuilt.GetSymbolPathes(), Q = AAlone.GetSymbolPathes();
    ASSERT_EQ(P.size(), Q.size());
    for (size_t i = 0; i < P.size(); ++i) {
        ASSERT_EQ(bool(P[i].APath), bool(Q[i].APath));
        if (!P[i].APath) continue;
        EXPECT_EQ(P[i].APath->Points(), Q[i].APath->Points());
        EXPECT_EQ(P[i].APath->Types(), Q[i].APath->Types());
    }
}
