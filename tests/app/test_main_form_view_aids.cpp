// What the main window lets the user choose about the score view, on the offscreen window: the display
// aids one by one and as sets with their menu checks, the colourful mode with its colour-scheme items,
// the tool windows handed over by their units, and the operation panel (docking, one category expanded,
// placeholders for windows not handed over yet).
//
// The document is the fixture's one-line song "1 2 | 3 4 $".

#include "MainFormForTests.h"

#include "MyUtils.Keyboard.h"
#include "Vek4.Basic.DocumentScope.h"
#include "Vek4.Basic.FileNames.h"
#include "Vek4.Form.Main.h"
#include "Vek4.Form.OperationPanel.h"
#include "frmVek4HealthCheckup.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBox>
#include <gtest/gtest.h>

#include <memory>

namespace {

class MainFormViewAids : public ::testing::Test {
protected:
    void SetUp() override {
        UseTemporaryProgramFolder(Dir);
        Form = MainForm_OpenFixtureCopy(Dir, QStringLiteral("app/four_notes.vekabc"),
                                        QStringLiteral("four.vekabc"));
        ASSERT_NE(Form, nullptr);
    }
    void TearDown() override {
        Form.reset();
        BaseFolder_Clear();
    }

    QAction *Item(const QString &AName) { return Form->findChild<QAction *>(AName); }
    bool Run(const char *AId, const TVek4CommandArgs &AArgs = {}) {
        return Form->CommandTable().Run(QLatin1String(AId), AArgs);
    }
    // Every aid's flag agrees with its menu item and its command entry.
    void ExpectChecksFollowFlags() {
        for (const TrecVek4AuxInfoToggle &T : AuxInfoToggles()) {
            SCOPED_TRACE(T.MenuItemName);
            const bool flag = References().AuxInfo.*T.Flag;
            QAction *A = Item(QLatin1String(T.MenuItemName));
            ASSERT_NE(A, nullptr);
            EXPECT_TRUE(A->isCheckable());
            EXPECT_EQ(A->isChecked(), flag);
            EXPECT_EQ(A->text(), QString::fromUtf8(T.Caption));
            const TVek4Command *C = Form->CommandTable().Find(QLatin1String(T.CommandId));
            ASSERT_NE(C, nullptr);
            EXPECT_EQ(C->Checked(), flag);
        }
        EXPECT_EQ(Item(QStringLiteral("tbtnGridLines"))->isChecked(), References().AuxInfo.bShowGrid);
    }
    static TrecVek4References_AuxInfo DefaultSet() {
        TrecVek4References_AuxInfo A = References().AuxInfo;
        A.SetVisibleToDefault();
        return A;
    }
    QAction *SchemeItem(int32_t ATag) {
        return Item(ATag < 0 ? QStringLiteral("DropdonwMenu_HighlightedModeGroup_None")
                             : QStringLiteral("DropdonwMenu_HighlightedModeGroup_%1").arg(ATag + 1));
    }
    TVek4OperationPanel &Panel() { return *Form->GetOperationPanel(); }
    QToolBox &Categories() {
        return *Panel().findChild<QToolBox *>(QStringLiteral("Panel_CategoryPanelGroup"));
    }

    QTemporaryDir Dir;
    TVek4DocumentScope Scope;
    std::unique_ptr<TFormVek4Main> Form;
};

} // namespace

TEST_F(MainFormViewAids, EachToggleFlipsItsFlagAndItsCheck) {
    ExpectChecksFollowFlags();
    for (const TrecVek4AuxInfoToggle &T : AuxInfoToggles()) {
        SCOPED_TRACE(T.CommandId);
        const bool was = References().AuxInfo.*T.Flag;
        Item(QLatin1String(T.MenuItemName))->trigger();
        EXPECT_EQ(References().AuxInfo.*T.Flag, !was);
        ExpectChecksFollowFlags();
    }
}

TEST_F(MainFormViewAids, SwitchingBetweenDefaultAndNoneNeverBringsBackTheFullSet) {
    ASSERT_TRUE(Run("Operation_SetAuxInfoVisibleToAll"));
    EXPECT_TRUE(References().AuxInfo.bShowGrid);
    ExpectChecksFollowFlags();
    // F9 on the score page twice: none, then the default set (no grid).
    for (int32_t i = 0; i < 2; ++i) {
        uint16_t key = VK_F1 + 8;
        Form->FormKeyDown(key, {});
    }
    EXPECT_EQ(References().AuxInfo, DefaultSet());
    EXPECT_FALSE(References().AuxInfo.bShowGrid);
    EXPECT_TRUE(Item(QStringLiteral("tbtnShowAuxInfo"))->isChecked());
    ExpectChecksFollowFlags();

    // The paragraph marks alone decide: with only they off, the aids count as hidden.
    ASSERT_TRUE(Run("Operation_ToggleAuxInfo_ShowReturnSymbol"));
    EXPECT_FALSE(Form->AuxInfoIsShowed());
    ASSERT_TRUE(Run("Operation_ToggleAuxInfoVisible_NoneOrDefault"));
    EXPECT_EQ(References().AuxInfo, DefaultSet());
    ASSERT_TRUE(Run("Operation_ToggleAuxInfoVisible_NoneOrDefault"));
    EXPECT_FALSE(References().AuxInfo.BarNumber_bDraw);
    EXPECT_FALSE(Item(QStringLiteral("tbtnShowAuxInfo"))->isChecked());
    ExpectChecksFollowFlags();
}

TEST_F(MainFormViewAids, ColourSchemesSwitchTheModeAndCheckTheirItem) {
    const int64_t builds = Form->GetABCSynRichEdit()->GetRebuildCount();
    Form->HighlightedMode_SetGroup(2);
    EXPECT_TRUE(References().bHighlightedMode);
    EXPECT_EQ(ApplicationOptions().Page.Color.HighlightedMode_GetGourpIndex(), 2);
    EXPECT_EQ(Form->GetABCSynRichEdit()->GetRebuildCount(), builds + 1);
    EXPECT_TRUE(SchemeItem(2)->isChecked());
    EXPECT_EQ(SchemeItem(2)->text(), QStringLiteral("粉色佳人"));

    // Outside 0..3 the mode goes off and the plain colours are checked; the stored group stays.
    for (const int32_t bad : {5, -1, -7}) {
        Form->HighlightedMode_SetGroup(2);
        Form->HighlightedMode_SetGroup(bad);
        EXPECT_FALSE(References().bHighlightedMode) << bad;
        EXPECT_TRUE(SchemeItem(-1)->isChecked()) << bad;
        EXPECT_EQ(SchemeItem(-1)->text(), QStringLiteral("原装素颜"));
    }
    EXPECT_EQ(ApplicationOptions().Page.Color.HighlightedMode_GetGourpIndex(), 2);

    // Ctrl+Shift+F12 on the score page, and a scheme item of the menu.
    uint16_t key = VK_F12;
    TShiftState ctrlShift;
    ctrlShift.Include(ssCtrl);
    ctrlShift.Include(ssShift);
    const TVek4Command *toggle = Form->CommandTable().Find(QStringLiteral("HighlightedMode_Toggle"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->Checked());
    Form->FormKeyDown(key, ctrlShift);
    EXPECT_TRUE(References().bHighlightedMode);
    EXPECT_TRUE(toggle->Checked());
    EXPECT_TRUE(SchemeItem(2)->isChecked());
    SchemeItem(0)->trigger();
    EXPECT_EQ(ApplicationOptions().Page.Color.HighlightedMode_GetGourpIndex(), 0);
    EXPECT_TRUE(SchemeItem(0)->isChecked());
    EXPECT_EQ(Form->GetHighlightedModeGroupMenu()->actions().size(), 5);
}

TEST_F(MainFormViewAids, TheAdvanceWidthWindowShowsOnlyInLayoutModeAndHidesInEveryMode) {
    // The window's own spacing window is there from the start; without one nothing shows.
    ASSERT_NE(Form->GetAdjustAWFloatWindow(), nullptr);
    Form->SetAdjustAWFloatWindow(nullptr);
    EXPECT_FALSE(Form->Operation_SetAdjustAWFloatWindowVisible(true)) << "no window";
    EXPECT_FALSE(Form->CommandTable().CanRun(QStringLiteral("Operation_SetAdjustAWFloatWindowVisible"),
                                             CommandArgs_B(false)));
    QWidget window(nullptr, Qt::Tool);
    window.resize(120, 40);
    Form->SetAdjustAWFloatWindow(&window);
    for (const TVek4EditMode mode : {emStandard, emExtend, emPage, emLayout}) {
        SCOPED_TRACE(int(mode));
        Form->Operation_SetEditMode(mode);
        EXPECT_EQ(Form->Operation_SetAdjustAWFloatWindowVisible(true), mode == emLayout);
        EXPECT_EQ(window.isVisible(), mode == emLayout);
        EXPECT_TRUE(Form->Operation_SetAdjustAWFloatWindowVisible(false));
        EXPECT_FALSE(window.isVisible());
    }
    // The layout-mode switch flips the display setting and the window with it; elsewhere it does nothing.
    Form->Operation_SetEditMode(emStandard);
    EXPECT_FALSE(Form->Operation_ToggleShowAdjustAWFloatWindow());
    Form->Operation_SetEditMode(emLayout);
    const bool was = References().bShowAdjustAWFloatWindow;
    EXPECT_TRUE(Form->Operation_ToggleShowAdjustAWFloatWindow());
    EXPECT_EQ(References().bShowAdjustAWFloatWindow, !was);
    EXPECT_EQ(window.isVisible(), !was);
    Form->SetAdjustAWFloatWindow(nullptr);
}

TEST_F(MainFormViewAids, ThePaletteActsOnceItIsHandedOverAndShowsThePageOfTheMode) {
    QAction *check = Item(QStringLiteral("mnuShowFloatToolWindow"));
    EXPECT_FALSE(Form->CommandTable().CanRun(QStringLiteral("Operation_ToggleFloatTool")));
    EXPECT_FALSE(Form->Operation_ToggleFloatTool());
    EXPECT_FALSE(check->isChecked());
    EXPECT_FALSE(check->isEnabled());

    QWidget palette(nullptr, Qt::Tool);
    int32_t page = -1;
    Form->SetFloatToolWindow(&palette, [&page](int32_t APage) { page = APage; });
    EXPECT_TRUE(check->isEnabled());
    Form->Operation_SetEditMode(emPage);
    uint16_t key = VK_F12;
    Form->FormKeyDown(key, {});
    EXPECT_TRUE(palette.isVisible());
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(page, emPage);
    EXPECT_TRUE(Form->Operation_ToggleFloatTool());
    EXPECT_FALSE(palette.isVisible());
    EXPECT_FALSE(check->isChecked());
    Form->SetFloatToolWindow(nullptr);
}

TEST_F(MainFormViewAids, TheOperationPanelDocksLeftOrRightAndExpandsOneCategory) {
    // The first activation shows the panel; the menu item hides it and shows it again.
    EXPECT_TRUE(Form->OperationPanelIsVisible());
    QAction *check = Item(QStringLiteral("mnuShowOperationPanel"));
    EXPECT_TRUE(check->isChecked());
    check->trigger();
    EXPECT_FALSE(Form->OperationPanelIsVisible());
    check->trigger();
    EXPECT_TRUE(Form->OperationPanelIsVisible());
    EXPECT_TRUE(check->isChecked());

    // The side, the window's answer and the button's caption (the side the panel would move to) agree
    // after each way of moving it; setting the side it is on already keeps it there.
    const auto expectSide = [&](bool bRight) {
        EXPECT_EQ(Form->dockWidgetArea(&Panel()), bRight ? Qt::RightDockWidgetArea : Qt::LeftDockWidgetArea);
        EXPECT_EQ(Form->OperationPanelIsRight(), bRight);
        EXPECT_EQ(Panel().sbtnPanelMoveToAnotherSide->text(),
                  bRight ? QStringLiteral("左侧") : QStringLiteral("右侧"));
    };
    expectSide(false);
    Panel().sbtnPanelMoveToAnotherSide->click();
    expectSide(true);
    Form->SetOperationPanelToRight();
    expectSide(true);
    Form->MoveOperationPanelToOtherSide();
    expectSide(false);
    Form->SetOperationPanelToLeft();
    expectSide(false);
    Form->SetOperationPanelToRight();
    expectSide(true);
    Panel().sbtnPanelMoveToAnotherSide->click();
    expectSide(false);
    EXPECT_TRUE(Form->OperationPanelIsVisible());

    const std::pair<QPushButton *, TVek4OperationPanelCategory> buttons[] = {
        {Panel().sbtnPanelToggleToVirtualKB, opcVirtualKB},
        {Panel().sbtnPanelToggleToHealthCheckup, opcHealthCheckup},
        {Panel().sbtnPanelToggleToOperatingInstruction, opcOperatingInstruction}};
    for (const auto &[button, category] : buttons) {
        button->click();
        EXPECT_EQ(Panel().GetExpandedCategory(), category);
        for (int32_t c = 0; c < OperationPanelCategory_Count; ++c)
            EXPECT_EQ(Categories().widget(c)->isVisibleTo(&Panel()), c == category) << c;
    }

    const TVek4Command *entry = Form->CommandTable().Find(QStringLiteral("SetOperationPanelVisible"));
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->Checked());
    Panel().sbtnPanelHide->click();
    EXPECT_FALSE(Form->OperationPanelIsVisible());
    EXPECT_FALSE(check->isChecked());
    EXPECT_FALSE(entry->Checked());
    QAction *button = Item(QStringLiteral("tbtnShowOperationPanel"));
    button->trigger();
    EXPECT_TRUE(Form->OperationPanelIsVisible());
    EXPECT_TRUE(check->isChecked());
    EXPECT_TRUE(button->isChecked());
    check->trigger();
    EXPECT_FALSE(Form->OperationPanelIsVisible());
    EXPECT_FALSE(button->isChecked());
}

// The panel has its width before the window first shows, so the page beside it never moves: measured while
// hidden, a panel would widen once its buttons took their real sizes on the screen.
TEST_F(MainFormViewAids, TheOperationPanelIsAsWideOnTheScreenAsBeforeTheWindowShowed) {
    ASSERT_TRUE(Form->OperationPanelIsVisible());
    const int32_t Before = Panel().sizeHint().width();
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    EXPECT_EQ(Panel().width(), Before);
    // Whatever the first paint asked to lay out again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    EXPECT_EQ(Panel().width(), Before);
    EXPECT_EQ(Panel().sizeHint().width(), Before);
    // Hidden and shown again it keeps that width.
    Form->SetOperationPanelVisible(false);
    Form->SetOperationPanelVisible(true);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(Panel().width(), Before);
}

TEST_F(MainFormViewAids, CategoriesShowAPlaceholderUntilTheirWindowArrives) {
    // The help viewer, the health-check report and the on-screen keyboard are there from the start.
    ASSERT_NE(Form->GetOperatingInstructionForm(), nullptr);
    ASSERT_NE(Form->HealthCheckupWindow(), nullptr);
    ASSERT_NE(Form->GetVirtualKBWindow(), nullptr);
    EXPECT_EQ(Panel().GetCategoryWindow(opcHealthCheckup),
              static_cast<QWidget *>(Form->HealthCheckupWindow()));
    Form->SetOperationPanelWindow(opcOperatingInstruction, nullptr);
    Form->SetOperationPanelWindow(opcHealthCheckup, nullptr);
    Form->SetOperationPanelWindow(opcVirtualKB, nullptr);
    for (int32_t c = 0; c < OperationPanelCategory_Count; ++c) {
        const auto category = TVek4OperationPanelCategory(c);
        EXPECT_EQ(Panel().GetCategoryWindow(category), nullptr);
        EXPECT_TRUE(Panel().GetPlaceholder(category)->isVisibleTo(Categories().widget(c)));
        EXPECT_FALSE(Panel().GetPlaceholder(category)->text().isEmpty());
    }
    EXPECT_FALSE(Form->OperatingInstructionWindowVisible());

    auto *viewer = new QLabel(QStringLiteral("viewer"));
    Form->SetOperationPanelWindow(opcOperatingInstruction, viewer);
    EXPECT_EQ(viewer->parentWidget(), Categories().widget(opcOperatingInstruction));
    EXPECT_FALSE(Panel().GetPlaceholder(opcOperatingInstruction)->isVisibleTo(viewer->parentWidget()));
    Form->OperationPanel_ShowCategory(opcOperatingInstruction);
    EXPECT_TRUE(Form->OperatingInstructionWindowVisible());
    // A window that goes by itself leaves the placeholder, not a hole.
    delete viewer;
    EXPECT_EQ(Panel().GetCategoryWindow(opcOperatingInstruction), nullptr);
    EXPECT_TRUE(Panel().GetPlaceholder(opcOperatingInstruction)->isVisibleTo(Categories().widget(0)));
    EXPECT_FALSE(Form->OperatingInstructionWindowVisible());
}

TEST_F(MainFormViewAids, TheHealthCheckShowsThePanelAndRefreshesTheReport) {
    int32_t refreshed = 0;
    Form->SetOperationPanelWindow(opcHealthCheckup, new QLabel(QStringLiteral("report")),
                                  [&refreshed] { ++refreshed; });
    bool bDocInfo = false;
    Form->CommandTable().Fill(
        QStringLiteral("Operation_ShowDocInfo"),
        [&bDocInfo](const TVek4CommandArgs &) { return bDocInfo = true; },
        [](const TVek4CommandArgs &) { return true; });

    ASSERT_TRUE(Run("Operation_HealthCheckup"));
    EXPECT_TRUE(Form->OperationPanelIsVisible());
    EXPECT_TRUE(Form->OperationPanelShowsHealthCheck());
    EXPECT_EQ(refreshed, 1);
    // Another category collapses the health check; expanding it again refreshes it again.
    Form->ExpandVirtualKBPanel();
    EXPECT_FALSE(Form->OperationPanelShowsHealthCheck());
    EXPECT_EQ(refreshed, 1);
    Form->ExpandHealthCheckPanel();
    EXPECT_TRUE(Form->OperationPanelShowsHealthCheck());
    EXPECT_EQ(refreshed, 2);
    Panel().sbtnPanelUpdateHealthCheckupReport->click();
    EXPECT_EQ(refreshed, 3);
    EXPECT_EQ(Panel().sbtnPanelDocInfo->text(), QStringLiteral("文档统计"));
    Panel().sbtnPanelDocInfo->click();
    EXPECT_TRUE(bDocInfo);
}
