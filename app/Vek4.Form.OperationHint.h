#pragma once
// The operation-hint window "操作提示": the hint's text, a choice of how often this hint shows, and the
// buttons of the hint (OK, Yes/No or OK/Cancel). Enter means OK and Esc cancel.

#include "Vek4.Basic.OperationHint.h"

#include <QDialog>

class QComboBox;
class QPlainTextEdit;

class TVek4FormOperationHint : public QDialog {
public:
    TVek4FormOperationHint(const TrecVek4OperationHintPrompt &APrompt, QWidget *AParent = nullptr);

    // The show mode chosen in the window; the one it was opened with while the user chose none.
    TVek4OperationHintOption_ShowMode GetShowMode() const;
    QComboBox *ShowModeBox() const { return cbShowMode; }
    QPlainTextEdit *HintText() const { return memHint; }

    // Shows the hint modally and puts the chosen show mode into APrompt; True when closed with OK.
    static bool Execute(TrecVek4OperationHintPrompt &APrompt, QWidget *AParent);

private:
    TVek4OperationHintOption_ShowMode FInitialShowMode;
    QComboBox *cbShowMode = nullptr;
    QPlainTextEdit *memHint = nullptr;
};
