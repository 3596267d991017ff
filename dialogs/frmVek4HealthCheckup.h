#pragma once
// "健康体检": the report of the page model's rules check, by check type, with the number of problems, the
// score and a one-line verdict. The main window makes it once and embeds it in its operation panel; a
// double click on a finding asks the main window to show where it is.

#include "Vek4.HMI.ModalDialog.h"
#include "Vek4.Platform.WindowMessage.h"

#include <functional>

class QLabel;
class QListWidget;
class TVek4HMIRadioGroup;
class TVek4SimpleBuffer;


struct TrecVek4FormInfo_HealthCheckup {
    void SetToDefault() {}
};

class TFormVek4HealthCheckup : public TVek4ModalDialog {
public:
    TFormVek4HealthCheckup();

    // The page model the report reads; nullptr shows an empty report.
    std::function<TVek4SimpleBuffer *()> ModelSource;

    void SetHMIFromInfo(const TrecVek4FormInfo_HealthCheckup &AInfo);
    void GetInfoFromHMI(TrecVek4FormInfo_HealthCheckup &) const {}
    // Runs the rules check on the model, then shows its report.
    void Refresh();
    // The line ALine of the list double-clicked.
    void ItemDoubleClicked(int32_t ALine);

    // Embedded in a panel the window has no modal loop: Enter and Esc leave it where it is.
    void done(int AResult) override;

protected:
    // Embedded it takes the size the panel gives it; alone it keeps the size of its contents.
    void showEvent(QShowEvent *AEvent) override;

public:
    TVek4HMIRadioGroup *rdgCheckType = nullptr;
    QListWidget *lbResult = nullptr;
    QLabel *lblItemCount = nullptr;
    QLabel *lblScores = nullptr;
    QLabel *lblShortDesctription = nullptr;
};
