#pragma once
// What the document option dialogs share: numbers that only their up-downs change, shown in read-only
// fields that look like labels (so the binding list reads and writes them like any number edit), a grid
// row of such a value, and the layout of a caption-and-value group.

#include "Vek4.HMI.Controls.h"

class QGridLayout;

// A read-only, frameless number field with its caption; it takes no focus and is never typed into.
TVek4HMILabeledEdit *HMI_CreateValueLabel(QWidget *AParent, const QString &AName, const QString &ACaption);
// A value and its up-down in grid row ARow (caption, value, up-down); the up-down is returned.
TVek4HMIUpDown *HMI_AddValueRow(QGridLayout *AGrid, int ARow, TVek4HMILabeledEdit *AValue,
                                const QString &AUpDownName);

class QImage;
// The sample of an option preview: the picture cleared white and the voice (with its words) drawn in
// black at scale 1, centred, each note keeping the style the text and the options give it.
void HMI_DrawOptionSample(QImage &ABitmap, const QString &AVoice, const QString &ALyric = QString());
