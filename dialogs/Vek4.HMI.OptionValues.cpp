/*
 * Builds value rows and the sample picture from the kit's controls. A value is a real labelled
 * edit dressed as a label, and its row places an up-down beside it, so the value must be created
 * before the row.
 */
#include "Vek4.HMI.OptionValues.h"

#include "Vek4.HMI.Common.h"

#include <QGridLayout>

TVek4HMILabeledEdit *HMI_CreateValueLabel(QWidget *AParent, const QString &AName, const QString &ACaption) {
    auto *value = new TVek4HMILabeledEdit(AParent, AName, ACaption);
    // Blocks typing only; setText from code still works.
    value->setReadOnly(true);
    value->setFrame(false);
    value->setFocusPolicy(Qt::NoFocus);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setFixedWidth(48);
    // The window's own background: the value reads as a label.
    value->setStyleSheet(QStringLiteral("background: transparent;"));
    return value;
}

TVek4HMIUpDown *HMI_AddValueRow(QGridLayout *AGrid, int ARow, TVek4HMILabeledEdit *AValue,
                                const QString &AUpDownName) {
    // Shares the value's parent; connecting its click is left to the caller.
    auto *upDown = new TVek4HMIUpDown(AValue->parentWidget(), AUpDownName);
    HMI_AddEditRow(AGrid, ARow, AValue, upDown);
    return upDown;
}

void HMI_DrawOptionSample(QImage &ABitmap, const QString &AVoice, const QString &ALyric) {
    ABitmap.fill(Qt::white);
    TrecVek4HMIBranchText text;
    text.Voice = AVoice;
    text.Lyric = ALyric;
    // Integer halves: a 101 by 40 picture centres at (50, 20).
    HMI_DrawBranchToCanvasCentered(text, ABitmap, QPoint(ABitmap.width() / 2, ABitmap.height() / 2));
}
