/*
 * Builds a dock widget with a button bar above a tool box of three pages, each hosting one tool
 * window or a placeholder. The category value indexes the slots, the tool box pages and the page
 * names alike, so their orders must agree. The buttons move the panel and switch pages directly,
 * and pass other requests to callbacks that may be unset. SetCategoryWindow and the window's
 * destroyed signal keep slot and placeholder in step. Sizes are measured anew before the panel is
 * first docked and whenever it goes from hidden to shown.
 */
#include "Vek4.Form.OperationPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QToolBox>
#include <QVBoxLayout>

namespace {

const QString kPlaceholder = QStringLiteral("此功能尚未提供");

QPushButton *MakeButton(QWidget *AParent, const char *AName, const QString &ACaption) {
    auto *B = new QPushButton(ACaption, AParent);
    B->setObjectName(QLatin1String(AName));
    // The buttons act on the panel; the focus stays with the score.
    B->setFocusPolicy(Qt::NoFocus);
    return B;
}

} // namespace

QString TVek4OperationPanel::CategoryCaption(TVek4OperationPanelCategory ACategory) {
    switch (ACategory) {
    case opcOperatingInstruction:
        return QStringLiteral("操作指南");
    case opcHealthCheckup:
        return QStringLiteral("健康体检");
    case opcVirtualKB:
        return QStringLiteral("虚拟键盘");
    }
    // Reached only by a value outside the three categories.
    return QString();
}

TVek4OperationPanel::TVek4OperationPanel(QMainWindow *AOwner)
    : QDockWidget(QStringLiteral("操作面板"), AOwner), FOwner(AOwner) {
    setObjectName(QStringLiteral("Panel"));
    // The panel's own buttons hide and move it; it never floats.
    setFeatures(QDockWidget::NoDockWidgetFeatures);
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);

    auto *Body = new QWidget(this);
    auto *Layout = new QVBoxLayout(Body);
    Layout->setContentsMargins(2, 2, 2, 2);
    auto *Bar = new QHBoxLayout;
    sbtnPanelHide = MakeButton(Body, "sbtnPanelHide", QStringLiteral("隐藏"));
    // Made without a caption; UpdateMoveButtonCaption sets it once the docking side is known.
    sbtnPanelMoveToAnotherSide = MakeButton(Body, "sbtnPanelMoveToAnotherSide", QString());
    sbtnPanelToggleToOperatingInstruction =
        MakeButton(Body, "sbtnPanelToggleToOperatingInstruction", CategoryCaption(opcOperatingInstruction));
    sbtnPanelToggleToHealthCheckup =
        MakeButton(Body, "sbtnPanelToggleToHealthCheckup", CategoryCaption(opcHealthCheckup));
    sbtnPanelToggleToVirtualKB =
        MakeButton(Body, "sbtnPanelToggleToVirtualKB", CategoryCaption(opcVirtualKB));
    for (QPushButton *B : {sbtnPanelHide, sbtnPanelMoveToAnotherSide, sbtnPanelToggleToOperatingInstruction,
                           sbtnPanelToggleToHealthCheckup, sbtnPanelToggleToVirtualKB})
        Bar->addWidget(B);
    Layout->addLayout(Bar);

    Panel_CategoryPanelGroup = new QToolBox(Body);
    Panel_CategoryPanelGroup->setObjectName(QStringLiteral("Panel_CategoryPanelGroup"));
    // Needs one name for each category, in the enum's order, because the loop below indexes it
    // with the category number.
    static const char *const PageNames[] = {"Panel_CategoryPanel_OperatingInstruction",
                                            "Panel_CategoryPanel_HealthCheckup",
                                            "Panel_CategoryPanel_VirtualKB"};
    for (int32_t i = 0; i < OperationPanelCategory_Count; ++i) {
        TCategorySlot &S = FSlots[size_t(i)];
        // Made without a parent; addItem at the end of the loop hands the page to the tool box.
        S.Page = new QWidget;
        S.Page->setObjectName(QLatin1String(PageNames[i]));
        S.Layout = new QVBoxLayout(S.Page);
        S.Layout->setContentsMargins(0, 0, 0, 0);
        // Added before the placeholder, so this row stays on top when a report window is inserted
        // later.
        if (i == opcHealthCheckup) {
            auto *Row = new QHBoxLayout;
            sbtnPanelUpdateHealthCheckupReport =
                MakeButton(S.Page, "sbtnPanelUpdateHealthCheckupReport", QStringLiteral("重新体检"));
            sbtnPanelDocInfo = MakeButton(S.Page, "sbtnPanelDocInfo", QStringLiteral("文档统计"));
            Row->addWidget(sbtnPanelUpdateHealthCheckupReport);
            Row->addWidget(sbtnPanelDocInfo);
            Row->addStretch(1);
            S.Layout->addLayout(Row);
        }
        S.Placeholder = new QLabel(kPlaceholder, S.Page);
        S.Placeholder->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        S.Layout->addWidget(S.Placeholder);
        // Takes up the spare height, keeping the placeholder at the top of the page.
        S.Layout->addStretch(1);
        Panel_CategoryPanelGroup->addItem(S.Page, CategoryCaption(TVek4OperationPanelCategory(i)));
    }
    Layout->addWidget(Panel_CategoryPanelGroup, 1);
    setWidget(Body);

    connect(sbtnPanelHide, &QPushButton::clicked, this, [this] {
        // A set OnHide replaces the hiding altogether, so the panel stays visible unless the
        // callback hides it.
        if (OnHide)
            OnHide();
        else
            hide();
    });
    connect(sbtnPanelMoveToAnotherSide, &QPushButton::clicked, this, [this] { MoveToAnotherSide(); });
    connect(sbtnPanelToggleToOperatingInstruction, &QPushButton::clicked, this,
            [this] { ExpandCategory(opcOperatingInstruction); });
    connect(sbtnPanelToggleToHealthCheckup, &QPushButton::clicked, this, [this] {
        // This button refreshes the report even when the page is already open. Opening the page by
        // its own header in the tool box triggers no refresh here.
        ExpandCategory(opcHealthCheckup);
        if (OnRefreshHealthCheckup) OnRefreshHealthCheckup();
    });
    connect(sbtnPanelToggleToVirtualKB, &QPushButton::clicked, this,
            [this] { ExpandCategory(opcVirtualKB); });
    connect(sbtnPanelUpdateHealthCheckupReport, &QPushButton::clicked, this, [this] {
        if (OnRefreshHealthCheckup) OnRefreshHealthCheckup();
    });
    connect(sbtnPanelDocInfo, &QPushButton::clicked, this, [this] {
        if (OnShowDocInfo) OnShowDocInfo();
    });

    // An explicit hide keeps Qt from showing the panel together with the main window.
    hide();
    // The caption has to be set before SettleSize, as its text counts towards the measured width.
    UpdateMoveButtonCaption();
    // The main window sizes its dock area from the width the panel has when it is docked.
    SettleSize();
    FOwner->addDockWidget(Qt::LeftDockWidgetArea, this);
}

// The destroyed handlers read FSlots. Without the disconnect they could run from the base
// destructor, when that array no longer exists.
TVek4OperationPanel::~TVek4OperationPanel() {
    // The windows go with the panel's children, after the slots.
    for (TCategorySlot &S : FSlots)
        if (S.Window) disconnect(S.Window, &QObject::destroyed, S.Placeholder, nullptr);
}

void TVek4OperationPanel::setVisible(bool AVisible) {
    // Measures only on the change from hidden to shown; showing a visible panel again costs
    // nothing extra.
    if (AVisible && isHidden()) SettleSize();
    QDockWidget::setVisible(AVisible);
}

void TVek4OperationPanel::SettleSize() {
    // Polishing comes first because the style affects the size hints; the layouts then drop their
    // cached sizes, and updateGeometry makes the parent ask for the new ones.
    ensurePolished();
    for (QLayout *L : findChildren<QLayout *>())
        L->invalidate();
    updateGeometry();
}

void TVek4OperationPanel::SetDockedRight(bool Value) {
    FbDockedRight = Value;
    // Adding a panel that is already docked moves it to the new side, so it need not be removed
    // first.
    FOwner->addDockWidget(Value ? Qt::RightDockWidgetArea : Qt::LeftDockWidgetArea, this);
    UpdateMoveButtonCaption();
}

void TVek4OperationPanel::UpdateMoveButtonCaption() {
    // The button names the side it moves the panel to.
    sbtnPanelMoveToAnotherSide->setText(FbDockedRight ? QStringLiteral("左侧") : QStringLiteral("右侧"));
}

void TVek4OperationPanel::ExpandCategory(TVek4OperationPanelCategory ACategory) {
    // The enum's underlying type is unsigned, so checking the upper bound is enough.
    if (ACategory < OperationPanelCategory_Count) Panel_CategoryPanelGroup->setCurrentIndex(ACategory);
}

TVek4OperationPanelCategory TVek4OperationPanel::GetExpandedCategory() const {
    // The constructor adds three pages and none is removed, so the index is a valid category.
    return TVek4OperationPanelCategory(Panel_CategoryPanelGroup->currentIndex());
}

void TVek4OperationPanel::SetCategoryWindow(TVek4OperationPanelCategory ACategory, QWidget *AWindow) {
    if (ACategory >= OperationPanelCategory_Count) return;
    TCategorySlot &S = FSlots[ACategory];
    // Handing over the same window again must do nothing; going on would schedule the window in
    // use for deletion.
    if (S.Window == AWindow) return;
    // The slot is cleared before the old window goes, so its destroyed handler finds nothing to
    // undo. deleteLater waits for the event loop, which lets the old window be replaced from
    // within its own code.
    if (QWidget *Old = S.Window) {
        S.Window = nullptr;
        S.Layout->removeWidget(Old);
        Old->deleteLater();
    }
    if (AWindow) {
        // In the placeholder's place: below the health check's buttons, above the stretch.
        S.Layout->insertWidget(S.Layout->indexOf(S.Placeholder), AWindow);
        AWindow->show();
        S.Window = AWindow;
        // A window that goes by itself leaves the placeholder, not a hole.
        connect(AWindow, &QObject::destroyed, S.Placeholder, [this, ACategory, AWindow] {
            TCategorySlot &T = FSlots[ACategory];
            // A replaced window dies after its successor has moved in. If B replaces A, A's signal
            // arrives while the slot holds B, and this test keeps B in place. The captured pointer
            // is only compared, since the object behind it is being destroyed.
            if (T.Window != AWindow) return;
            T.Window = nullptr;
            T.Placeholder->show();
        });
    }
    // Without a window the placeholder returns, including after a call with nullptr.
    S.Placeholder->setVisible(!AWindow);
}

QWidget *TVek4OperationPanel::GetCategoryWindow(TVek4OperationPanelCategory ACategory) const {
    // Gives nullptr both for an empty slot and for a value outside the categories.
    return ACategory < OperationPanelCategory_Count ? FSlots[ACategory].Window : nullptr;
}

QLabel *TVek4OperationPanel::GetPlaceholder(TVek4OperationPanelCategory ACategory) const {
    return ACategory < OperationPanelCategory_Count ? FSlots[ACategory].Placeholder : nullptr;
}
