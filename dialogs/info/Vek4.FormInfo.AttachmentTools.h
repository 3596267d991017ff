#pragma once
// The records of the batch attachment tool and of the dialog that turns a measure into an
// inside-measure symbol (a long rest, a free rest or a measure repeat drawn across the measure).

#include "Vek4.Basic.Position.h"

#include <QString>

#include <array>
#include <cstdint>

struct TrecFormInfo_ProcessAttachmentsOfSelection {
    // The ".Attachments" items in reach, by kind in the order of TVek5AttachmentsOperationObject.
    std::array<int32_t, 5> ItemsCount{};
    TrecVek5AttachmentsOperation Operation;

    // The items hanging on the selected notes.
    void InitializeForSelectionMode(const std::array<int32_t, 5> &ACounts) {
        ItemsCount = ACounts;
        Operation.InitializeForSelectionMode();
    }
    // The items within a rectangle dragged on a page.
    void InitializeForSelectingAreaMode(const std::array<int32_t, 5> &ACounts,
                                        const TrecVek4RectAtPage &ASelectingArea) {
        ItemsCount = ACounts;
        Operation.InitializeForSelectingAreaMode(ASelectingArea);
    }
};

struct TrecVek4FormInfo_AddInsideMeasureSymbol {
    // 0 a multi-measure rest, 1 a free rest, 2 a measure repeat.
    int32_t AType = 0;
    // The count of measures as decimal text.
    QString AText;

    void SetToDefault() { *this = TrecVek4FormInfo_AddInsideMeasureSymbol(); }
    // The symbol's attached text at the dialog's preview width of 20 mm.
    QString ToABCText() const {
        return QStringLiteral("{ims:%1,%2,%3}").arg(AType).arg(20.0, 0, 'f', 1).arg(AText);
    }
};
