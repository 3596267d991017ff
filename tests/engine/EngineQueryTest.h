#pragma once
// A test fixture for queries on built page models: the music font exists before the document options
// are read, and a measuring surface in millimetres is current while a model is built, as in the program.

#include "../foundation/GuiAppForTests.h"
#include "PageModelFixtures.h"

#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.Basic.DocumentScope.h"
#include "Vek4.Basic.MusicFont.h"

#include <gtest/gtest.h>

#include <memory>

class EngineQueryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(EnsureGuiApplication());
        if (!MusicFont()) MusicFont_Create();
    }
    void SetUp() override {
        g.SetPageUnit(UnitMillimeter);
        Scope = std::make_unique<TVek4DocumentScope>(&g);
    }
    // The model of a fixture of tests/fixtures/engine; the test fails when the file cannot be read.
    std::unique_ptr<TBuiltScore> Build(const char *AFixture) {
        const QString text = EngineFixtureText(AFixture);
        EXPECT_FALSE(text.isEmpty()) << AFixture;
        return std::make_unique<TBuiltScore>(text);
    }
    std::unique_ptr<TBuiltScore> BuildText(const QString &AVoice) {
        return std::make_unique<TBuiltScore>(QStringLiteral(".Voice\r") + AVoice + QStringLiteral("\r"));
    }

    TKtGraphics g;
    // What a test's builds change of the program-wide state goes back when the test ends.
    std::unique_ptr<TVek4DocumentScope> Scope;
};
