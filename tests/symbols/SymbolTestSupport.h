#pragma once
// What the symbol tests share: a GUI application and the music font, a measuring surface made current for
// each test, and the document options, display references and application options back at their defaults
// before and after every test. Unless a test says otherwise the main digit is 3 mm high and 2.4 mm wide.

#include "../foundation/GuiAppForTests.h"

#include "MyUtils.GDIPlus.KtPath.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.DocumentScope.h"
#include "Vek4.Basic.MusicFont.h"
#include "Vek4.Basic.PureNoteStyle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

constexpr double H = 3.0, W = 2.4;

class SymbolTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(EnsureGuiApplication());
        if (!MusicFont()) MusicFont_Create();
    }
    void SetUp() override {
        g.SetPageUnit(UnitMillimeter);
        Scope = std::make_unique<TVek4DocumentScope>(&g, TVek4DocumentScope::dssDefaults);
    }
    void TearDown() override { Scope.reset(); }

    TKtGraphics g;
    std::unique_ptr<TVek4DocumentScope> Scope;
};

// The tight box of a path's ink; empty without a path.
inline QRectF Ink(const TKtPath *P) {
    return P && !P->IsEmpty() ? P->ToQPainterPath().boundingRect() : QRectF();
}

inline void ExpectRectNear(const QRectF &Actual, const QRectF &Expected, double Tol,
                           const std::string &What = "") {
    EXPECT_NEAR(Actual.left(), Expected.left(), Tol) << What;
    EXPECT_NEAR(Actual.top(), Expected.top(), Tol) << What;
    EXPECT_NEAR(Actual.right(), Expected.right(), Tol) << What;
    EXPECT_NEAR(Actual.bottom(), Expected.bottom(), Tol) << What;
}
