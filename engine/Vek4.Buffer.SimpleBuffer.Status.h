#pragma once
// The editing state a page model carries (selection, highlight, page of page mode, the four internal
// clipboards, in-place editing), what a hit test reports, the caret-move directions, and the two
// process-wide values of caret and highlight that outlive every page model.
//
// The editor copies the whole editing state from the old page model into the new one on every rebuild;
// nothing in it refers to a symbol by address, only by index, so a copy is always safe to keep.

#include "MyUtils.GDIPlus.Types.h"
#include "MyUtils.Range.h"
#include "Vek4.ABC.SectionAttachments.h"
#include "Vek4.Basic.Position.h"

#include <QPoint>
#include <QPointF>
#include <QString>

#include <cstdint>
#include <vector>

// ---------------------------------------------------------------------------------------------
// Hit test and caret moves

// What lies under one point of the view.
struct TrecVek4BufferPos {
    QPoint DevicePos;
    bool bAtTitleBlock = false;
    // In the order of the title items; -1 none.
    int32_t TitleItemIndex = -1;
    int32_t PageIndex = -1;
    int32_t LineIndex = -1;
    // The hit test leaves it -1.
    int32_t MeasureIndex = -1;
    int32_t BasicIndex = -1;
    int32_t AttachIndex = -1;
    int32_t PageSymbolIndex = -1;
    // (-1, -1) when the point lies on no page.
    TGPPointF PosAtPage = TGPPointF(-1, -1);
    TKtRange ABCTextRange_Basic;
    TKtRange ABCTextRange_Attach;
    TKtRange ABCTextRange_Page;

    void SetToDefault() { *this = TrecVek4BufferPos(); }

    friend bool operator==(const TrecVek4BufferPos &, const TrecVek4BufferPos &) = default;
};

enum TVek4MoveDirection : uint8_t {
    mdNone,
    mdLeft,
    mdRight,
    mdUp,
    mdDown,
    mdNextMeasure,
    mdPrevMeasure,
    mdNextPage,
    mdPrevPage,
    mdLineStart,
    mdLineEnd,
    mdDocStart,
    mdDocEnd
};

// The column that a run of up and down moves keeps, page millimetres; negative: not set. One value for
// the whole process, so it survives rebuilds of the page model; every other caret move clears it.
float &CaretColumnX();
inline bool CaretColumnX_IsSet() {
    return CaretColumnX() >= 0;
}
inline void CaretColumnX_Clear() {
    CaretColumnX() = -1.0f;
}

// The last highlight that was not empty, of a basic or an attached symbol; process-wide, initially
// basic symbol 0. Page symbols never become it.
struct TrecVek4LastNonEmptyHighlight {
    int32_t Index = 0;
    bool bAttach = false;

    friend bool operator==(const TrecVek4LastNonEmptyHighlight &,
                           const TrecVek4LastNonEmptyHighlight &) = default;
};
TrecVek4LastNonEmptyHighlight &LastNonEmptyHighlight();

// ---------------------------------------------------------------------------------------------
// The internal clipboards

struct TrecVek4ClipBoardData_StandardMode_AttachmentsInfoItem {
    // Counted from the first copied basic symbol.
    int32_t BasicIndex = 0;
    TrecVek4SectionItem_Attachments AttachmentsItem;
};

struct TrecVek4ClipboardData_StandardMode_LyricsInfoItem {
    int32_t VerseIndex = 0;
    // The verse's first note less the first copied basic index.
    int32_t StartOffset = 0;
    // The verse's whole text, prefix included.
    QString ABCText;
};

// A run of basic symbols with their attachments and the verses lying wholly inside it.
struct TrecVek4ClipBoardData_StandardMode {
    int32_t BasicSymbolCount = 0;
    int32_t NoteCount = 0;
    QString ABCText_VoiceSection;
    std::vector<TrecVek4ClipBoardData_StandardMode_AttachmentsInfoItem> AttachmentsInfoArray;
    std::vector<TrecVek4ClipboardData_StandardMode_LyricsInfoItem> LyricsInfoArray;

    void Clear() { *this = TrecVek4ClipBoardData_StandardMode(); }
    void Initialize(
        const QString &AABCText_VoiceSection, int32_t ABasicSymbolCount, int32_t ANoteCount,
        const std::vector<TrecVek4ClipBoardData_StandardMode_AttachmentsInfoItem> &AAttachmentsInfoArray);
    bool IsEmpty() const { return BasicSymbolCount == 0; }
};

// One ".Attachments" line.
struct TrecVek4ClipBoardData_ExtendMode {
    QString ABCText;

    void Clear() { ABCText.clear(); }
    void Initialize(const QString &AABCText) { ABCText = AABCText; }
    bool IsEmpty() const { return ABCText.isEmpty(); }
};

// One ".Page" line.
struct TrecVek4ClipBoardData_PageMode {
    QString ABCText;

    void Clear() { ABCText.clear(); }
    void Initialize(const QString &AABCText) { ABCText = AABCText; }
    bool IsEmpty() const { return ABCText.isEmpty(); }
};

// Every ".Attachments" item of one basic symbol.
struct TrecVek4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol {
    std::vector<TrecVek4SectionItem_Attachments> Items;

    void Clear() { Items.clear(); }
    void AddItem(const TrecVek4SectionItem_Attachments &AItem) { Items.push_back(AItem); }
    bool IsEmpty() const { return Items.empty(); }
};

// ---------------------------------------------------------------------------------------------
// The editing state of a page model

struct TrecVek4SimpleBufferInternalStatus {
    TrecVek4Selection Selection;
    TrecVek4Highlight Highlight;
    // The page shown and edited in page mode.
    int32_t CurrPageIndexForPageMode = 0;
    TrecVek4ClipBoardData_StandardMode ClipBoardData_StandardMode;
    TrecVek4ClipBoardData_ExtendMode ClipBoardData_ExtendMode;
    TrecVek4ClipBoardData_PageMode ClipBoardData_PageMode;
    TrecVek4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol
        ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol;
    TrecVek4WithinSymbolEditStatusInfo WithinSymbolEditStatusInfo;

    // Everything but the clipboard of one symbol's attachments and the page of page mode.
    void ClearAll();
    void Clear_Selection() { Selection.Clear(); }
    void Clear_Highlight() { Highlight.Clear(); }
    void Clear_ClipBoardData_Basic() { ClipBoardData_StandardMode.Clear(); }
    void Clear_ClipBoardData_Attachments() { ClipBoardData_ExtendMode.Clear(); }
    void Clear_ClipBoardData_Page() { ClipBoardData_PageMode.Clear(); }
    bool IsEmpty_Selection() const { return Selection.IsEmpty(); }
    bool IsEmpty_Highlight() const { return Highlight.IsEmpty(); }
    bool IsEmpty_SelectionAndHighlight() const { return IsEmpty_Selection() && IsEmpty_Highlight(); }
};
