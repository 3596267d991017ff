#include "Vek4.Buffer.SimpleBuffer.OutOfPage.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.ABC.SectionAttachments.h"
#include "Vek4.ABC.SectionLyrics.h"
#include "Vek4.ABC.SectionPage.h"
#include "Vek4.Buffer.SimpleBuffer.Anchors.h"
#include "Vek4.Buffer.SimpleBuffer.AttachPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.EditProtocol.h"
#include "Vek4.Buffer.SimpleBuffer.LyricVerses.h"
#include "Vek4.Buffer.SimpleBuffer.PageSymbols.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include <cmath>
#include <iterator>
#include <map>
#include <set>

namespace {

bool IsFinite(const QPointF &P) {
    return std::isfinite(P.x()) && std::isfinite(P.y());
}

bool IsFinite(const TGPRectF &R) {
    return IsFinite(R.topLeft()) && IsFinite(R.bottomRight());
}

// The box an attach symbol shows on its page; False when it stands on no page the score has. Of a
// temporary voice only the ink counts: the advance width its last note carries is room, not drawing,
// and may reach far past the paper.
bool AttachBoxOnPage(const TVek4SimpleBuffer &Model, int32_t AAttachIndex, TGPRectF &Box) {
    TVek4Symbol *S = Model.Attach_GetSymbol(AAttachIndex);
    if (!S || !Model.Page_CheckIndex(Model.GetPageIndexFromAttachIndex(AAttachIndex))) return false;
    Box = S->IsAttachBranch() ? S->BlackBoxWithPos() : S->BoundsWithPos();
    return IsFinite(Box);
}

bool AttachIsOutOfPage(const TVek4SimpleBuffer &Model, int32_t AAttachIndex, TGPRectF &Box) {
    return AttachBoxOnPage(Model, AAttachIndex, Box) && TVek4SimpleBuffer::_SymbolIsOutOfPage(Box);
}

// A page symbol off the paper on a page the score has, with the item it was built from.
const TrecVek4SectionItem_Page *PageSymbolOutOfPage(const TVek4SimpleBuffer &Model, int32_t AIndex,
                                                    TGPRectF &Box) {
    TVek4Symbol *S = Model.PageBuffer_GetSymbol(AIndex);
    const TrecVek4SectionItem_Page *Item = Model.GetSectionItemPtr_Page(AIndex);
    if (!S || !Item || !Model.Page_CheckIndex(Model.PageBuffer_GetPageIndex(AIndex)) ||
        !IsFinite(Item->Header.Location.PosAtPage))
        return nullptr;
    Box = S->BoundsWithPos();
    if (!IsFinite(Box) || !TVek4SimpleBuffer::_SymbolIsOutOfPage(Box)) return nullptr;
    return Item;
}

// The replacements a plan already holds, so that a symbol whose text another one's replacement already
// covers (the pieces of a wrapped item, two marks in one token) is not planned twice. Two replacements
// clash when their ranges share a character, or an insertion falls strictly inside a range.
class TPlannedRanges {
public:
    bool Clashes(const TrecVek4ABCTextReplaceItem &I) const {
        const int32_t S = I.TextRange.StartIndex, E = S + I.TextRange.Length;
        if (I.TextRange.Length == 0) return InsideARange(S);
        auto Next = FRanges.lower_bound(E);
        if (Next != FRanges.begin() && std::prev(Next)->second > S) return true;
        auto Insert = FInserts.upper_bound(S);
        return Insert != FInserts.end() && *Insert < E;
    }
    bool Clashes(const TVek4ABCTextReplaceItems &Items) const {
        for (const TrecVek4ABCTextReplaceItem &I : Items)
            if (Clashes(I)) return true;
        return false;
    }
    void Add(const TrecVek4ABCTextReplaceItem &I) {
        if (I.TextRange.Length == 0)
            FInserts.insert(I.TextRange.StartIndex);
        else
            FRanges[I.TextRange.StartIndex] = I.TextRange.StartIndex + I.TextRange.Length;
    }
    // Appends the items to the plan unless one clashes with it or among themselves; True when added.
    bool TryAppend(const TVek4ABCTextReplaceItems &Items, TVek4ABCTextReplaceItems &Plan) {
        if (Items.empty() || Clashes(Items)) return false;
        TPlannedRanges Own;
        for (const TrecVek4ABCTextReplaceItem &I : Items) {
            if (Own.Clashes(I)) return false;
            Own.Add(I);
        }
        for (const TrecVek4ABCTextReplaceItem &I : Items) {
            Add(I);
            Plan.push_back(I);
        }
        return true;
    }
    bool TryAppend(const TrecVek4ABCTextReplaceItem &Item, TVek4ABCTextReplaceItems &Plan) {
        return !Item.IsInvalid() && TryAppend(TVek4ABCTextReplaceItems{Item}, Plan);
    }

private:
    bool InsideARange(int32_t P) const {
        auto Next = FRanges.upper_bound(P - 1);
        if (Next == FRanges.begin()) return false;
        const auto &R = *std::prev(Next);
        return R.first < P && P < R.second;
    }
    std::map<int32_t, int32_t> FRanges; // start -> end (exclusive); never overlapping
    std::set<int32_t> FInserts;
};

// The syllables First..Last of one verse go; the syllables after them stay on their notes. So the
// syllable before the run skips the notes left bare, or, when the run opens the verse, the verse starts
// at the syllable after it. A verse losing every syllable it was written with goes whole.
TVek4ABCTextReplaceItems PlanLyricRunDeletion(const TVek4SimpleBuffer &Model, int32_t AVerse, int32_t First,
                                              int32_t Last) {
    TVek4ABCTextReplaceItems Items;
    TrecVek4ABCTextReplaceItem Item;
    const TKtRange A = Model.Lyric_GetAttachIndexRangeFromVerseBufferIndex(AVerse);
    const TrecVek4ABCParseInfo_Lyrics_Verse *V = Model.Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerse);
    if (!V || A.IsInvalidOrEmpty()) return Items;
    const bool bOpens = First == A.StartIndex, bCloses = Last == A.GetEndIndex();
    if (bOpens && bCloses && int32_t(V->LyricsArray.size()) == A.Length) {
        if (CanDeleteLyricsVerse(Model, AVerse, Item)) Items.push_back(Item);
        return Items;
    }
    for (int32_t k = First; k <= Last; ++k)
        if (CanDeleteLyric_FromLyric(Model, k, Item)) Items.push_back(Item);
    if (bCloses) return Items;
    const int32_t NextNote = Model.Attach_GetBasicIndex(Last + 1);
    if (bOpens) {
        if (Lyrics_CanMoveVerse_FromNoteIndex(Model, AVerse, Model.Lyrics_GetNoteIndex(NextNote), Item))
            ABC_TextReplaceItems_Add(Items, Item);
        return Items;
    }
    const int32_t Prev = First - 1;
    const int32_t Count = Model.Lyrics_GetSkipNoteCount(Model.Attach_GetBasicIndex(Prev), NextNote);
    TrecVek4HorzLocation Skip;
    Skip.InitializeToSkipNoteCount(Count);
    if (Count >= 0 && Lyrics_CanChangeLyricRightLocation(Model, Prev, Skip, Item))
        ABC_TextReplaceItems_Add(Items, Item);
    return Items;
}

// Every symbol 0 .. ACount - 1 that APlan plans as one item, each counted once: an item whose text is
// planned already (a piece of one wrapped item) is left out.
template <typename TPlan>
bool PlanEachSymbol(int32_t ACount, TPlan &&APlan, TVek4ABCTextReplaceItems &TextReplaceItems,
                    int32_t &Count) {
    Plan_Clear(TextReplaceItems);
    Count = 0;
    TPlannedRanges Planned;
    TrecVek4ABCTextReplaceItem Item;
    for (int32_t i = 0; i < ACount; ++i)
        if (APlan(i, Item) && Planned.TryAppend(Item, TextReplaceItems)) ++Count;
    return Count > 0;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Attachments

bool _CanMoveAttachmentsSymbolToPageLeftTop(const TVek4SimpleBuffer &Model, int32_t AAttachments,
                                            TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    if (!Model.Attach_IsAttachments(AAttachments)) return false;
    const TrecVek4SectiontItemWithParseInfo_Attachments *Item =
        Model.Attachments_GetItemPtr_FromAttachIndex(AAttachments);
    TGPRectF Box;
    if (!Item || !IsFinite(Item->Value.Header.OffsetCoef) || !AttachIsOutOfPage(Model, AAttachments, Box))
        return false;
    const QPointF C = Box.center();
    const QPointF Delta(-WidthToDigitCoef(float(C.x())) + 0.1, -HeightToDigitCoef(float(C.y())) + 0.1);
    if (!IsFinite(Delta)) return false;
    return Attachments_CanChangeOffsetCoef(Model, AAttachments, Delta, TextReplaceItem);
}

bool CanMoveAllAttachmentsSymbolOutOfPageToPageLeftTop(const TVek4SimpleBuffer &Model,
                                                       TVek4ABCTextReplaceItems &TextReplaceItems,
                                                       int32_t &Count) {
    return PlanEachSymbol(
        Model.Attach_GetCount(),
        [&](int32_t a, TrecVek4ABCTextReplaceItem &Item) {
            return _CanMoveAttachmentsSymbolToPageLeftTop(Model, a, Item);
        },
        TextReplaceItems, Count);
}

bool CanCleanupOutOfPage_Attachments(const TVek4SimpleBuffer &Model,
                                     TVek4ABCTextReplaceItems &TextReplaceItems, int32_t &Count) {
    Plan_Clear(TextReplaceItems);
    Count = 0;
    TPlannedRanges Planned;
    TGPRectF Box;
    for (int32_t a = 0; a < Model.Attach_GetCount(); ++a) {
        if (!AttachIsOutOfPage(Model, a, Box)) continue;
        const int32_t Verse =
            Model.Attach_IsLyric(a) ? Model.Lyric_GetVerseBufferIndexFromAttachIndex(a) : -1;
        if (Verse < 0) {
            TVek4ABCTextReplaceItems Items;
            if (CanDeleteAttachSymbol(Model, a, Items) && Planned.TryAppend(Items, TextReplaceItems)) ++Count;
            continue;
        }
        // A verse's syllables stand together in the attach buffer: the run of them off the paper is
        // planned at once, so the words that follow it are placed once.
        const int32_t VerseEnd = Model.Lyric_GetAttachIndexRangeFromVerseBufferIndex(Verse).GetEndIndex();
        int32_t Last = a;
        while (Last < VerseEnd && Model.Lyric_GetVerseBufferIndexFromAttachIndex(Last + 1) == Verse &&
               AttachIsOutOfPage(Model, Last + 1, Box))
            ++Last;
        if (Planned.TryAppend(PlanLyricRunDeletion(Model, Verse, a, Last), TextReplaceItems))
            Count += Last - a + 1;
        a = Last;
    }
    return Count > 0;
}

// ---------------------------------------------------------------------------------------------------
// Page symbols

bool _CanMovePageSymbolToPageLeftTop_ForOutOfPage(const TVek4SimpleBuffer &Model, int32_t APageBufferIndex,
                                                  TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    TGPRectF Box;
    const TrecVek4SectionItem_Page *Item = PageSymbolOutOfPage(Model, APageBufferIndex, Box);
    if (!Item) return false;
    // Same page, its centre at the top left corner's point 1 mm in.
    TrecVek4PagePos NewPos = Item->Header.Location;
    NewPos.PosAtPage = QPointF(1 - Box.width() / 2, 1 - Box.height() / 2);
    return CanChangePageSymbolPos(Model, APageBufferIndex, NewPos, TextReplaceItem);
}

bool CanMoveAllPageSymbolOutOfPageToPageLeftTop(const TVek4SimpleBuffer &Model,
                                                TVek4ABCTextReplaceItems &TextReplaceItems, int32_t &Count) {
    return PlanEachSymbol(
        Model.PageBuffer_GetCount(),
        [&](int32_t p, TrecVek4ABCTextReplaceItem &Item) {
            return _CanMovePageSymbolToPageLeftTop_ForOutOfPage(Model, p, Item);
        },
        TextReplaceItems, Count);
}

bool CanCleanupOutOfPage_Page(const TVek4SimpleBuffer &Model, TVek4ABCTextReplaceItems &TextReplaceItems,
                              int32_t &Count) {
    return PlanEachSymbol(
        Model.PageBuffer_GetCount(),
        [&](int32_t p, TrecVek4ABCTextReplaceItem &Item) {
            TGPRectF Box;
            return PageSymbolOutOfPage(Model, p, Box) && CanDeletePageSymbol(Model, p, Item);
        },
        TextReplaceItems, Count);
}

// ---------------------------------------------------------------------------------------------------
// Both

namespace {
// The attachments' part and the page symbols' part touch different sections, so their items never meet.
bool JoinParts(const TVek4SimpleBuffer &Model,
               bool (*AAttachments)(const TVek4SimpleBuffer &, TVek4ABCTextReplaceItems &, int32_t &),
               bool (*APage)(const TVek4SimpleBuffer &, TVek4ABCTextReplaceItems &, int32_t &),
               TVek4ABCTextReplaceItems &TextReplaceItems, int32_t &Count) {
    Plan_Clear(TextReplaceItems);
    Count = 0;
    TVek4ABCTextReplaceItems Items;
    int32_t PartCount = 0;
    bool bResult = AAttachments(Model, Items, PartCount);
    ABC_TextReplaceItems_AddArray(TextReplaceItems, Items);
    Count += PartCount;
    bResult = APage(Model, Items, PartCount) || bResult;
    ABC_TextReplaceItems_AddArray(TextReplaceItems, Items);
    Count += PartCount;
    return bResult;
}
} // namespace

bool CanMoveAllSymbolOutOfPageToPageLeftTop(const TVek4SimpleBuffer &Model,
                                            TVek4ABCTextReplaceItems &TextReplaceItems, int32_t &Count) {
    return JoinParts(Model, &CanMoveAllAttachmentsSymbolOutOfPageToPageLeftTop,
                     &CanMoveAllPageSymbolOutOfPageToPageLeftTop, TextReplaceItems, Count);
}

bool CanCleanupOutOfPage_All(const TVek4SimpleBuffer &Model, TVek4ABCTextReplaceItems &TextReplaceItems,
                             int32_t &Count) {
    return JoinParts(Model, &CanCleanupOutOfPage_Attachments, &CanCleanupOutOfPage_Page, TextReplaceItems,
                     Count);
}
