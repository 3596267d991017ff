#pragma once
// A fixture for dialogs and previews: a widget application, the music font, a measuring surface in
// millimetres and a document scope with the default options, references and role fonts (as a document
// without a ".Fonts" section has them), so what a test changes of the program-wide state goes back when it
// ends. No dialog script may be left waiting.

#include "../app/AppForTests.h"

#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.Basic.DocumentScope.h"
#include "Vek4.Basic.MusicFont.h"
#include "Vek4.HMI.ModalDialog.h"

#include <gtest/gtest.h>

#include <memory>

class DialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(EnsureWidgetApplication());
        if (!MusicFont()) MusicFont_Create();
    }
    void SetUp() override {
        Measure.SetPageUnit(UnitMillimeter);
        Scope = std::make_unique<TVek4DocumentScope>(&Measure, TVek4DocumentScope::dssDefaults);
        FontInfos_ResetToDefault();
    }
    void TearDown() override {
        EXPECT_EQ(HMI_PendingDialogScripts(), 0) << "a scripted dialog was never shown";
        HMI_ClearDialogScripts();
        Scope.reset();
    }

    TKtGraphics Measure;
    std::unique_ptr<TVek4DocumentScope> Scope;
};
