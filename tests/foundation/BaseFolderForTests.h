#pragma once
// Tests of files beside the program run in a fresh temporary base folder each.

#include "Vek4.Basic.FileNames.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class TempBaseFolderTest : public ::testing::Test {
protected:
    QTemporaryDir Dir;

    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        BaseFolder_Set(Dir.path());
    }
    void TearDown() override { BaseFolder_Clear(); }

    static QString Path(const QString &ARelative) { return BaseFolder() + ARelative; }
    static void MakeFolder(const QString &ARelative) { ASSERT_TRUE(QDir().mkpath(Path(ARelative))); }
    // Writes AData to a file below the base folder; with a valid ATime, that becomes its modification time.
    static void WriteFile(const QString &ARelative, const QByteArray &AData,
                          const QDateTime &ATime = QDateTime()) {
        QFile F(Path(ARelative));
        ASSERT_TRUE(F.open(QIODevice::WriteOnly)) << ARelative.toStdString();
        ASSERT_EQ(F.write(AData), AData.size());
        ASSERT_TRUE(F.flush());
        if (ATime.isValid()) {
            ASSERT_TRUE(F.setFileTime(ATime, QFileDevice::FileModificationTime));
        }
    }
    static QByteArray ReadFile(const QString &AFileName) {
        QFile F(AFileName);
        return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
    }
};
