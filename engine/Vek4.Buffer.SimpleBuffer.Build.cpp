// The build steps that turn the title, words, attachments and page sections into symbols.

#include "Vek4.Buffer.SimpleBuffer.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Symbol.Arc.h"
#include "Vek4.Symbol.AttachBrace.h"
#include "Vek4.Symbol.AttachBranch.h"
#include "Vek4.Symbol.AttachDynamic.h"
#include "Vek4.Symbol.AttachExtend.h"
#include "Vek4.Symbol.AttachOften.h"
#include "Vek4.Symbol.AttachText.h"
#include "Vek4.Symbol.FangZi.h"
#include "Vek4.Symbol.Lyric.h"
#include "Vek4.Symbol.Memo.h"
#include "Vek4.Symbol.TitleBlock.h"
#include "Vek4.TitleBlock.Layout.h"

#include <algorithm>
#include <limits>
#include <utility>

// Turns the parsed title, attachment, page and lyric sections of FABCBuffer into outlines and
// symbols. Attachments and syllables are hung on basic symbols through Attach_AddItem, so the
// basic symbols must exist first, and verses also read SectionInfoArray; page items go to
// PageBuffer_AddItem with a fixed page position. After a symbol is accepted, the index of its
// source item is written to its SymbolABCTextInfo, which ties it to its text. The title block sets
// FirstLineTop_Min, the upper limit for the music. Verses are chained: where one ends decides
// where a relatively placed next one begins.
void TVek4SimpleBuffer::CreateTitleBlock() {
    TitleItemsBoundsArray.clear();
    TitleBlockPathes.clear();
    const TrecVek4DocOptions &Options = DocOptions();

    TitleBlockBounds = TGPRectF();
    const TGPRectF LayoutRect = Options.GetLayoutRectForTitleBlock();
    // The inputs are stored whichever branch runs below, because the model that replaces this one
    // compares its own against them; without them it would have to build the block again.
    FTitleBlockInputs = std::make_unique<const TrecVek4TitleBlockInputs>(
        TrecVek4TitleBlockInputs{FABCBuffer->Section_Title.Buffer, LayoutRect});
    // Most edits leave the title alone. When everything the block is made from is as it was for the model
    // this one replaces, that model's block is this one's, its outlines shared.
    FbTitleBlockKept = FbBuildInputsAsBefore && FPrevious->FTitleBlockInputs &&
                       *FPrevious->FTitleBlockInputs == *FTitleBlockInputs;
    if (FbTitleBlockKept) {
        TitleBlockBounds = FPrevious->TitleBlockBounds;
        TitleItemsBoundsArray = FPrevious->TitleItemsBoundsArray;
        TitleBlockPathes = FPrevious->TitleBlockPathes;
    } else {
        TVek4TitleBlockPathes Paths;
        TVek4TitleBlockItemRects Rects{};
        TitleBlock_CreatePathes(LayoutRect, FABCBuffer->Section_Title.Buffer, TitleBlockBounds, Paths, false,
                                Rects);
        // One rectangle per title item, in item order: a hit test answers the item by its index.
        TitleItemsBoundsArray.assign(Rects.begin(), Rects.end());
        TitleBlockPathes.reserve(Paths.size());
        for (const auto &Line : Paths) {
            // The group is added before its paths are looked at, so a line with only null paths
            // still gets an empty group and group numbers keep matching line numbers.
            std::vector<QPainterPath> &Group = TitleBlockPathes.emplace_back();
            for (const TKtPathPtr &P : Line)
                if (P) Group.push_back(P->ToQPainterPath());
        }
    }
    constexpr float Eps = std::numeric_limits<float>::epsilon();
    // Both sides must exceed the tolerance, so the empty rectangle set at the start counts as no
    // title block.
    bWithTitleBlock = TitleBlockBounds.width() > Eps && TitleBlockBounds.height() > Eps;

    const float MarginTop = Options.Param_Paper.MarginTop;
    const float F = Options.TitleBlock_HeightForLayout;
    // E is the title's height below the margin and G the gap under it. With a margin of 50, a
    // block ending at 130 and a gap of 20, the first line may start at 50 + 80 + 20 = 150. A fixed
    // height of 100 gives 170 whatever the title holds, and no title with no fixed height gives
    // 50.
    float E = 0;
    float G = 0;
    if (F != 0) {
        // A fixed title height reserves its room even when the title is empty.
        E = F;
        G = DigitCoefToHeight(Options.Param_VertSpacing.GapCoef_TitleBlock_Score);
    } else if (bWithTitleBlock) {
        // The bottom is measured from the page's top edge, so the margin is taken off here because
        // the sum below adds it again.
        E = static_cast<float>(TitleBlockBounds.bottom()) - MarginTop;
        G = DigitCoefToHeight(Options.Param_VertSpacing.GapCoef_TitleBlock_Score);
    }
    FirstLineTop_Min = MarginTop + E + G;
}

// ---------------------------------------------------------------------------------------------------
// ".Attachments" and ".Page"

std::unique_ptr<TVek4Symbol>
TVek4SimpleBuffer::Attachments_CreateSymbol(const TrecVek4SectionItem_Attachments &AItem) {
    std::unique_ptr<TVek4Symbol> S;
    // The header's type decides which record of the item is read. A new attachment type needs its
    // own case here, or its items are dropped without a message.
    switch (AItem.Header.aType) {
    case satitText:
        S = std::make_unique<TVek4SymbolAttachText>(AItem.Text);
        break;
    case satitFangZi:
        S = std::make_unique<TVek4SymbolAttachFangZi>(AItem.FangZi);
        break;
    case satitArc:
        S = std::make_unique<TVek4SymbolAttachArc>(AItem.Arc);
        break;
    case satitDynamic:
        S = std::make_unique<TVek4SymbolAttachDynamic>(AItem.ADynamic);
        break;
    case satitOften:
        S = std::make_unique<TVek4SymbolAttachOften>(AItem.Often);
        break;
    case satitExtend:
        S = std::make_unique<TVek4SymbolAttachExtend>(AItem.Extend);
        break;
    case satitBrace:
        S = std::make_unique<TVek4SymbolAttachBrace>(AItem.Brace);
        break;
    case satitBranch:
        S = std::make_unique<TVek4SymbolAttachBranch>(AItem.Branch);
        break;
    default:
        // Null makes Attachments_CreateAll skip the item and go on with the next one.
        return nullptr;
    }
    // A symbol whose drawing fails is still kept, so that it can be selected and corrected.
    try {
        S->Update(false);
    } catch (...) {
    }
    return S;
}

// An item is left out when it is invalid, when its location names no basic symbol, when its type
// is unknown or when Attach_AddItem refuses it. Attach indexes can therefore run behind section
// indexes.
void TVek4SimpleBuffer::Attachments_CreateAll() {
    const auto &Items = FABCBuffer->Section_Attachments.Buffer;
    for (size_t i = 0; i < Items.size(); ++i) {
        const TrecVek4SectionItem_Attachments &Value = Items[i].Value;
        if (Value.IsInvalid()) continue;
        // The reference index is a constant 0, so an attachment's place does not depend on the
        // item before it, unlike a verse's.
        const int32_t At = GetBasicIndexFromHorzLocation(Value.Header.HorzLocation, 0);
        if (!Basic_CheckIndex(At)) continue;
        TrecVek4AttachBufferItem Item;
        Item.Initialize(At);
        Item.AttachOffset = TGPPointF(DigitCoefToWidth(float(Value.Header.OffsetCoef.x())),
                                      DigitCoefToHeight(float(Value.Header.OffsetCoef.y())));
        Item.Symbol = Attachments_CreateSymbol(Value);
        // Taken before the item is handed over, so that the line after Attach_AddItem does not
        // rely on Item still holding the symbol.
        TVek4Symbol *S = Item.Symbol.get();
        if (!S) continue;
        if (Attach_AddItem(Item) < 0) continue;
        // The section index i is stored, not the attach index, since skipped items make the two
        // differ.
        S->CalcInfo.SymbolABCTextInfo.InitializeForAttachments(static_cast<int32_t>(i));
    }
}

void TVek4SimpleBuffer::PageBuffer_CreateAll() {
    const auto &Items = FABCBuffer->Section_Page.Buffer;
    for (size_t i = 0; i < Items.size(); ++i) {
        const TrecVek4SectionItem_Page &Value = Items[i].Value;
        std::unique_ptr<TVek4Symbol> S;
        if (Value.IsMemo())
            S = std::make_unique<TVek4SymbolMemo>(Value.Memo);
        else if (Value.IsTitleBlock())
            S = std::make_unique<TVek4SymbolTitleBlock>(Value.TitleBlock);
        else
            continue;
        S->Update(false);
        // The page itself is the item's; the drawing asks the item for it.
        S->SetPos(Value.Header.Location.PosAtPage);
        // S is null once it has been moved, so the address is kept for the text info written after
        // the handover.
        TVek4Symbol *P = S.get();
        PageBuffer_AddItem(std::move(S));
        P->CalcInfo.SymbolABCTextInfo.InitializeForPage(static_cast<int32_t>(i));
    }
}

// ---------------------------------------------------------------------------------------------------
// ".Words"

int32_t TVek4SimpleBuffer::Lyric_Add(int32_t ABasicIndex, TGPPointF AAttachOffset,
                                     TrecVek4SymbolLyric &&ALyricSymbolRec) {
    // A syllable can hang only on a note. The -1 returned for any other symbol, or for an invalid
    // record, ends the verse in the caller.
    if (!Basic_IsNote(ABasicIndex) || !ALyricSymbolRec.IsValid()) return -1;
    TrecVek4AttachBufferItem Item;
    Item.Initialize(ABasicIndex);
    Item.AttachOffset = AAttachOffset;
    auto S = std::make_unique<TVek4SymbolLyric>(std::move(ALyricSymbolRec));
    S->Update(false);
    Item.Symbol = std::move(S);
    return Attach_AddItem(Item);
}

void TVek4SimpleBuffer::Lyric_CreateLyricsWithinOnePrefixFromParseInfo(int32_t LyricsVerseBufferIndex,
                                                                       int32_t FromIndex,
                                                                       int32_t &LastIndex) {
    // Set before the first return, so that each early exit reports that nothing was placed.
    LastIndex = -1;
    auto &Verses = FABCBuffer->Section_Lyrics.VerseBuffer;
    if (LyricsVerseBufferIndex < 0 || LyricsVerseBufferIndex >= int32_t(Verses.size())) return;
    TrecVek4ABCParseInfo_Lyrics_Verse &Verse = Verses[size_t(LyricsVerseBufferIndex)];
    // These results live in the parsed verse itself. Clearing them before the validity test keeps
    // a rejected verse from holding indexes of an earlier build.
    Verse.AttachIndexRange.SetToInvalid();
    Verse.FromBasicIndex = -1;
    if (!Verse.IsValid() || Verse.IsEmpty()) return;
    const TrecVek4LyricVersePrefix &Prefix = Verse.VersePrefix.Value;
    // A verse placed after the one before it has nothing to follow when that one placed nothing.
    if (Prefix.HorzLocation.IsRelLocate_BarlineAndNote() && !Basic_CheckIndex(FromIndex)) return;
    int32_t n = GetBasicIndexFromHorzLocation(Prefix.HorzLocation, FromIndex);
    // A verse located on a barline or another symbol that takes no syllable starts at the first note
    // after it in the same song, so that none of its syllables is lost from the page.
    const int32_t Song = SectionInfo_IndexOf_FromBasicIndex(n);
    // Song was read before n moves on. If the verse sits on a barline at 40 in song 0 and the next
    // note is 45 in song 1, the songs differ and the verse is dropped, not drawn under the wrong
    // song.
    if (Basic_CheckIndex(n) && !Basic_IsNote(n)) {
        n = Basic_FindNextNote(n);
        if (SectionInfo_IndexOf_FromBasicIndex(n) != Song) return;
    }
    if (!Basic_IsNote(n)) return;
    Verse.FromBasicIndex = n;
    if (Song < 0 || Song >= SectionInfo_GetCount() ||
        SectionInfoArray[size_t(Song)].BasicIndexRange.IsInvalidOrEmpty())
        return;
    const int32_t SongEnd = SectionInfoArray[size_t(Song)].BasicIndexRange.GetEndIndex();
    const float VertLocation = Prefix.GetRealVertLocation();

    // What every syllable of the verse shares, read once: the document's default style (the record's and
    // so the symbol's), the verse's extra data and its line's offset below the notes.
    const TrecVek4DocOptions &Options = DocOptions();
    const TrecVek4NoteStyleIndex Style =
        TrecVek4NoteStyleIndex::Create(Options.NoteMainStyle_Default, Options.NoteSubStyle_Default);
    TrecVek4LyricExtraData Extra = Prefix.ExtraInfo;
    Extra.UpdateCommpressTypeFromDocOptions();
    // With a line spacing of 24 and a vertical location of 1.5, each syllable is shifted down by
    // 36 and not sideways.
    const TGPPointF Offset(0, Options.GetLyricTextLineTotalSpacing() * VertLocation);

    for (size_t i = 0; i < Verse.LyricsArray.size(); ++i) {
        const TrecVek4ABCParseInfo_Lyric &Syllable = Verse.LyricsArray[i];
        const int32_t a = Lyric_Add(n, Offset,
                                    TrecVek4SymbolLyric{Style, Syllable.Text.Data, Extra,
                                                        i == 0 ? Verse.GetVerseNumberText() : QString()});
        // The place of the next syllable is worked out from this one, so a failure ends the verse.
        // This is also how a verse stops when the location after a syllable turns out not to be a
        // note.
        if (a < 0) break;
        TVek4Symbol *S = Attach_GetSymbol(a);
        S->CalcInfo.SymbolABCTextInfo.InitializeForLyrics(LyricsVerseBufferIndex, static_cast<int32_t>(i));
        S->CalcInfo.bIsLyricVerseStart = (i == 0);
        // One range is enough because the verse's syllables are added one after another. A first
        // attach index of 12 gives 12 to 12, and a following 13 widens it to 12 to 13.
        if (Verse.AttachIndexRange.IsInvalidOrEmpty())
            Verse.AttachIndexRange = TKtRange::Create(a, 1);
        else
            Verse.AttachIndexRange = TKtRange::Create2(Verse.AttachIndexRange.StartIndex, a);
        // Recorded before n advances, so it names the note of the last syllable really placed.
        LastIndex = n;
        n = GetBasicIndexFromHorzLocation(Syllable.RightLocation().ToHorzLocation(), n);
        if (n < 0 || n > SongEnd) break;
    }
}

void TVek4SimpleBuffer::Lyric_CreateAll() {
    TrecVek4ABCParseInfo_Section_Lyrics &Words = FABCBuffer->Section_Lyrics;
    int32_t FromIndex = 0;
    for (int32_t i = 0; i < Words.GetBufferItemCount(); ++i) {
        int32_t LastIndex = -1;
        Lyric_CreateLyricsWithinOnePrefixFromParseInfo(i, FromIndex, LastIndex);
        // A verse that placed nothing passes on -1, and relatively located verses after it are
        // skipped too, until one with a location of its own places a syllable.
        FromIndex = LastIndex;
    }
    // The loop below takes maxima and appends, so old totals must be reset first.
    Words.CalcInfo.SetToDefault();
    for (int32_t i = 0; i < Words.GetBufferItemCount(); ++i) {
        TrecVek4ABCParseInfo_Lyrics_Verse &Verse = Words.VerseBuffer[size_t(i)];
        if (!Verse.IsValid()) continue;
        const TrecVek4LyricVersePrefix_VertInfo &V = *Verse.GetVertInfoPtr();
        // Verse numbers 0 and 1 with counts 1 and 2 give 1 and 3, so the total is 3. Valid verses
        // count even when none of their syllables was placed.
        Words.CalcInfo.TotalVerseCount =
            std::max(Words.CalcInfo.TotalVerseCount, V.VerseNumber + V.VerseCount);
        if (Verse.IsCompound()) Words.CalcInfo.CompoundVerseArray.push_back(i);
    }
}
