// The health-check report in the operation panel: made once with the window, it reads whatever page model
// is current when it is refreshed (after a load, from its command, from the panel's buttons).

#include "Vek4.Form.Main.h"

#include "Vek4.Edit.CommandTable.h"
#include "frmVek4HealthCheckup.h"

void TFormVek4Main::CreateHealthCheckupWindow() {
    auto *Report = new TFormVek4HealthCheckup;
    // A child of the window until the panel takes it in, so that it goes with the window either way.
    Report->setParent(this);
    Report->hide();
    Report->ModelSource = [this] { return GetSimpleBuffer(); };
    FHealthCheckupWindow = Report;
    SetOperationPanelWindow(opcHealthCheckup, Report, [this] {
        if (FHealthCheckupWindow) FHealthCheckupWindow->Refresh();
    });
    FCommandTable->Fill(
        QStringLiteral("HealthCheckup_Refresh"),
        [this](const TVek4CommandArgs &) {
            if (FHealthCheckupWindow) FHealthCheckupWindow->Refresh();
            return FHealthCheckupWindow != nullptr;
        },
        [this](const TVek4CommandArgs &) { return FHealthCheckupWindow != nullptr; });
}

TFormVek4HealthCheckup *TFormVek4Main::HealthCheckupWindow() const {
    return FHealthCheckupWindow;
}
