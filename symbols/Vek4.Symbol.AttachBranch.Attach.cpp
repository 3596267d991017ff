// The attached symbols of a temporary voice: articulations, lyrics and what hiding does to them.

#include "Vek4.Symbol.AttachBranch.h"

#include "Vek4.ABC.Common.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Symbol.Lyric.h"
#include "MyUtils.GDIPlus.Path.h"
#include "Vek4.Basic.MusicFont.h"

namespace {
constexpr int32_t MaxVerseIndex = Lyric_MaxVerseIndex;

// Narrower than isSpace: between syllables just the blank and the tab are skipped, and any other
// character goes to the syllable reader.
bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// The line's range without its blanks at both ends.
TKtRange TrimmedRange(const QString &AText, int32_t AStart, int32_t AEnd) {
    // The text is not copied, so the result still indexes AText. For "  ab " from 0 to 5 it is
    // start 2, length 2; a line of blanks gives length 0.
    while (AStart < AEnd && AText[AStart].isSpace())
        ++AStart;
    while (AEnd > AStart && AText[AEnd - 1].isSpace())
        --AEnd;
    return TKtRange::Create(AStart, AEnd - AStart);
}
} // namespace

// Takes the symbol over from AItem and returns its index in Buf_Attach. On -1 nothing has been
// moved, and AItem still owns its symbol.
int32_t TrecVek4AttachBranchData::Attach_AddItem(TrecVek4AttachBufferItem &AItem) {
    if (!Basic_CheckIndex(AItem.SourceIndex) || !AItem.Symbol) return -1;
    // The plain pointer is taken before the move, because AItem.Symbol no longer holds the symbol
    // afterwards.
    TVek4Symbol *S = AItem.Symbol.get();
    Buf_Attach.push_back(std::move(AItem.Symbol));
    const int32_t Index = Attach_GetCount() - 1;
    S->bWithinAttachBranch = true;
    S->CalcInfo.SymbolBufferIndex.InitializeToAttach(Index);
    AttachItem_JoinHost(*Buf_Basic[size_t(AItem.SourceIndex)], *S, Index, AItem);
    return Index;
}

// ---- Lyrics

void TrecVek4AttachBranchData::Lyrics_AddItem(int32_t AVerseIndex, const TrecVek4ABCParseInfo_Lyric &AItem) {
    // A syllable for a verse beyond the limit, or for one not yet in the buffer, is dropped
    // silently.
    if (AVerseIndex < 0 || AVerseIndex > MaxVerseIndex || AVerseIndex >= int32_t(ABCBuf_Lyrics.size()))
        return;
    ABCBuf_Lyrics[size_t(AVerseIndex)].AddItem(AItem);
}

// Splits the lyrics into lines, one verse per line, and each line into an optional prefix and its
// syllables. Nothing is placed here; Lyrics_CreateAll turns the result into symbols.
void TrecVek4AttachBranchData::AttachBranchData_ParseLyricsText(const QString &AText) {
    ABCBuf_Lyrics.clear();
    ABCText_Lyrics.clear();
    const QString Trimmed = AText.trimmed();
    if (Trimmed.isEmpty()) return;
    // The ranges stored with verses and syllables index this unescaped, shortened copy and not
    // AText. The cut comes after unescaping, so the limit counts the unescaped characters.
    ABCText_Lyrics = ABC_UnescapeText(Trimmed).left(AttachText_MaxLength);
    const QString &T = ABCText_Lyrics;
    const int32_t Len = int32_t(T.size());
    int32_t LineStart = 0;
    // The test includes Len so that a last line without a line break is handled as well. For "ab"
    // and "cd" joined by one line feed, Len is 5 and LineStart goes 0, 3, 6, where the loop ends.
    while (LineStart <= Len) {
        int32_t LineEnd = LineStart;
        while (LineEnd < Len && T[LineEnd] != u'\r' && T[LineEnd] != u'\n')
            ++LineEnd;
        const TKtRange Line = TrimmedRange(T, LineStart, LineEnd);
        // Taken before the push, so it is the index this line's verse will get. An empty line
        // takes an index too.
        const int32_t VerseIndex = int32_t(ABCBuf_Lyrics.size());

        TrecVek4LyricVersePrefix_WithParseInfo Prefix;
        int32_t EndPos = -1;
        int32_t From = Line.StartIndex;
        if (ABC_ParseLyricVersePrefix(T, Line, Prefix, EndPos) && Prefix.IsValid()) {
            From = EndPos + 1;
        } else {
            // A line without a usable prefix gets a default one of zero length at its start,
            // numbered by its position among the lines, from 0. From still points at the line's
            // first character, so all its text is read as syllables.
            Prefix.SetToDefaultForLyrics(TKtRange::Create(Line.StartIndex, 0));
            Prefix.Value.VertInfo.VerseNumber = VerseIndex;
        }
        TrecVek4ABCParseInfo_Lyrics_Verse Verse;
        Verse.Initialize(Prefix, {}, Line);
        ABCBuf_Lyrics.push_back(std::move(Verse));

        const int32_t End = Line.StartIndex + Line.Length;
        while (From < End) {
            while (From < End && IsBlank(T[From]))
                ++From;
            if (From >= End) break;
            TrecVek4ABCParseInfo_Lyric Item;
            int32_t ItemEnd = -1;
            // A failed read gives up the rest of this line only: the syllables before it stay and
            // the next line is still parsed.
            if (!ABC_Lyric_Parse(T, TKtRange::Create(From, End - From), Item, ItemEnd)) break;
            Lyrics_AddItem(VerseIndex, Item);
            // A reader that takes nothing would never end the line.
            if (ItemEnd < From) break;
            From = ItemEnd + 1;
        }

        // A CR LF pair ends one line.
        if (LineEnd < Len && T[LineEnd] == u'\r' && LineEnd + 1 < Len && T[LineEnd + 1] == u'\n') ++LineEnd;
        LineStart = LineEnd + 1;
    }
}

// Attaches one syllable to a note and returns its attachment index, or -1 when the host is not a
// note or the record is invalid.
int32_t TrecVek4AttachBranchData::Lyrics_Add(int32_t ABasicIndex, float ALyricsVerseVertLocation,
                                             const TrecVek4SymbolLyric &APLyricSymbolRec) {
    if (IsEmpty_Basic() || !Basic_IsNote(ABasicIndex) || !APLyricSymbolRec.IsValid()) return -1;
    const TrecVek4DocOptions &O = DocOptions();
    // A verse line of a temporary voice is one gap taller than the lyric lines of the score.
    const float LineCoef = O.GetLyricTextLineSpacingCoef() + O.Param_VertSpacing.GapCoef_Lyric_Lyric;
    TrecVek4AttachBufferItem Item;
    Item.Initialize(ABasicIndex);
    // The location counts verse lines: 0 leaves the syllable without an offset, and 2 moves it by
    // two line heights.
    Item.AttachOffset = TGPPointF(0, DigitCoefToHeight(LineCoef) * ALyricsVerseVertLocation);
    auto S = std::make_unique<TVek4SymbolLyric>(APLyricSymbolRec);
    S->UpdateColorAndStyleToDefault();
    S->Update(false);
    Item.Symbol = std::move(S);
    return Attach_AddItem(Item);
}

// Places the syllables of one verse note by note. The prefix gives the first note, and each
// syllable's right location, counted from the note just used, gives the next. LastIndex becomes
// the note of the last syllable placed, or stays -1.
void TrecVek4AttachBranchData::Lyrics_CreateLyricsWithinOnePrefixFromParseInfo(int32_t AVerseIndex,
                                                                               int32_t FromIndex,
                                                                               int32_t &LastIndex) {
    LastIndex = -1;
    if (AVerseIndex < 0 || AVerseIndex > MaxVerseIndex || AVerseIndex >= int32_t(ABCBuf_Lyrics.size()))
        return;
    TrecVek4ABCParseInfo_Lyrics_Verse &Verse = ABCBuf_Lyrics[size_t(AVerseIndex)];
    // Reset before the checks below, so a verse that cannot be placed does not keep the range of
    // an earlier run.
    Verse.AttachIndexRange.SetToInvalid();
    Verse.FromBasicIndex = -1;
    if (!Verse.IsValid() || Verse.IsEmpty()) return;
    const TrecVek4LyricVersePrefix &Prefix = Verse.VersePrefix.Value;
    // A start given relative to a bar line or note needs a valid symbol to count from; the other
    // kinds do not use this check.
    if (Prefix.HorzLocation.IsRelLocate_BarlineAndNote() && !Basic_CheckIndex(FromIndex)) return;
    int32_t n = Row_BasicIndexFromHorzLocation(*this, Prefix.HorzLocation, FromIndex);
    if (!Basic_IsNote(n)) return;
    Verse.FromBasicIndex = n;
    const float VertLocation = Prefix.GetRealVertLocation();
    for (size_t j = 0; j < Verse.LyricsArray.size(); ++j) {
        const TrecVek4ABCParseInfo_Lyric &Syllable = Verse.LyricsArray[j];
        TrecVek4SymbolLyric Rec;
        Rec.SetToDefault();
        Rec.Data = Syllable.Text.Data;
        Rec.ExtraData = Prefix.ExtraInfo;
        // The first syllable alone carries the verse number. If it cannot be added the loop ends,
        // so the number never moves to a later one.
        if (j == 0) Rec.VerseNumberText = Verse.GetVerseNumberText();
        // Lyrics_Add refuses a symbol that is not a note, so a step onto one ends the verse and
        // leaves its remaining syllables unplaced.
        const int32_t a = Lyrics_Add(n, VertLocation, Rec);
        if (a < 0) break;
        TVek4Symbol *S = Buf_Attach[size_t(a)].get();
        // Records verse and syllable, the way back from this symbol to its piece of the lyrics
        // text.
        S->CalcInfo.SymbolABCTextInfo.InitializeForLyrics(AVerseIndex, int32_t(j));
        S->CalcInfo.bIsLyricVerseStart = (j == 0);
        // The range grows with each syllable added: attachments 4, 5 and 6 give first 4 alone and
        // then 4 to 6. This relies on nothing else being attached during the loop.
        Verse.AttachIndexRange = Verse.AttachIndexRange.IsInvalidOrEmpty()
                                     ? TKtRange::Create(a, 1)
                                     : TKtRange::Create2(Verse.AttachIndexRange.StartIndex, a);
        LastIndex = n;
        const TrecVek4HorzLocation Next = Syllable.RightLocation().ToHorzLocation();
        n = Row_BasicIndexFromHorzLocation(*this, Next, n);
        if (n < 0) break;
    }
}

// Verses are placed independently, each counted from symbol 0, so where one ended has no effect on
// the next.
void TrecVek4AttachBranchData::Lyrics_CreateAll() {
    for (int32_t i = 0; i < int32_t(ABCBuf_Lyrics.size()); ++i) {
        int32_t LastIndex = -1;
        Lyrics_CreateLyricsWithinOnePrefixFromParseInfo(i, 0, LastIndex);
    }
}

// ---- Hiding

void TrecVek4AttachBranchData::Process_HideSymbol() {
    for (const TVek4SymbolPtr &S : Buf_Basic) {
        const TVek4SymbolHideLevel L = S->GetHideLevel();
        // A note also counts when its level hides just the note; any other symbol must be hidden
        // altogether. Its articulations and arcs are then hidden fully, while lyrics are left
        // alone.
        if (!(HideLevel_IsAll(L) || (S->IsNote() && HideLevel_HidesNote(L)))) continue;
        const TrecVek4CalcInfo_AttachmentsInfo &Info = S->CalcInfo.AttachmentsInfo();
        for (const auto *Group : {&Info.Articulations(), &Info.Arcs()})
            for (int32_t a : Group->AttachIndexArray)
                if (TVek4Symbol *A = Attach_GetSymbol(a)) A->SetHideLevel(shlAll);
    }
}

// ---------------------------------------------------------------------------------------------------
// The symbol

TVek4SymbolAttachBranch::TVek4SymbolAttachBranch(const TrecVek4SymbolAttachBranch &ARec) {
    SetSymbolRec(ARec);
    Create_Finish();
}

std::unique_ptr<TVek4SymbolAttachBranch> TVek4SymbolAttachBranch::Create(const QString &AABCText_Voice,
                                                                         const QString &AABCText_Lyrics) {
    auto OneLine = [](QString s) {
        // The pair has to go first, or a CR LF would turn into two blanks.
        s.replace(QLatin1String("\r\n"), QLatin1String(" "));
        s.replace(u'\r', u' ');
        s.replace(u'\n', u' ');
        return s;
    };
    TrecVek4SymbolAttachBranch Rec;
    Rec.Initialize(OneLine(AABCText_Voice), OneLine(AABCText_Lyrics), nssNormal, 1.0f);
    auto S = std::make_unique<TVek4SymbolAttachBranch>(Rec);
    S->bWithinAttachBranch = true;
    S->bWithinAttachBranchAndForceSubStyle = true;
    return S;
}

// Drops the data built from the old record before storing the new one; the next request for data
// builds it again.
void TVek4SymbolAttachBranch::SetSymbolRec(const TrecVek4SymbolAttachBranch &ARec) {
    FreeDataPtr();
    SymbolRec = ARec;
    SetColor(SymbolRec.GetColor());
    SetNeedUpdate(true);
}

// Gathers what the data is compared by: the record, the document options, the font infos when
// there is a music font, and whether a drawing surface exists. A new input to the build must be
// added here, or GetFreshDataPtr will miss its changes.
TVek4SymbolAttachBranch::TBuildKey TVek4SymbolAttachBranch::CurrentBuildKey() const {
    TBuildKey K;
    K.Rec = SymbolRec;
    K.Options = DocOptions();
    if (const TVek4MusicFont *F = MusicFont()) K.Fonts = F->GetFontInfos();
    K.bWithSurface = DestGraphics_Get() != nullptr;
    return K;
}

void TVek4SymbolAttachBranch::RebuildData() {
    // The previous data goes before the new one is built.
    FreeDataPtr();
    // The key is captured before the build, so it describes the inputs the build started from, and
    // is stored once the build has returned.
    auto Key = std::make_unique<TBuildKey>(CurrentBuildKey());
    FDataPtr = AttachBranchRec_BuildData(SymbolRec);
    FDataKey = std::move(Key);
}

// Builds on first use or on demand but does not compare keys, so the data may be older than the
// current options. GetFreshDataPtr makes that comparison.
TrecVek4AttachBranchData *TVek4SymbolAttachBranch::GetDataPtr(bool bForceUpdateData) {
    if (bForceUpdateData || !FDataPtr) RebuildData();
    return FDataPtr.get();
}

TrecVek4AttachBranchData *TVek4SymbolAttachBranch::GetFreshDataPtr() {
    // Data without a key counts as stale.
    if (!FDataKey || !(*FDataKey == CurrentBuildKey())) RebuildData();
    return FDataPtr.get();
}

// The alignment is part of the record the data is built from, so the rebuild is forced at once.
void TVek4SymbolAttachBranch::UpdateAutoAlignInfo(const TrecVek4AttachBranchAutoAlignInfo &AAutoAlignInfo) {
    SymbolRec.AutoAlignInfo = AAutoAlignInfo;
    GetDataPtr(true);
}

TVek4Symbol *TVek4SymbolAttachBranch::GetBasicSymbol(int32_t ABasicIndex) {
    const TrecVek4AttachBranchData *D = GetDataPtr(false);
    return D ? D->Basic_GetSymbol(ABasicIndex) : nullptr;
}

int32_t TVek4SymbolAttachBranch::GetBasicSymbolCount_WithRightline() {
    const TrecVek4AttachBranchData *D = GetDataPtr(false);
    return D ? D->Basic_GetSymbolCount_WithRightline() : 0;
}

bool TVek4SymbolAttachBranch::Basic_GetSymbolIndexAndRightlineIndex_FromIndexWithRightline(
    int32_t AIndexWithRightline, TrecVek4NormalIndexAndRightlineIndex &ANormalIndexAndRightlineIndex) {
    const TrecVek4AttachBranchData *D = GetDataPtr(false);
    if (!D) {
        ANormalIndexAndRightlineIndex = TrecVek4NormalIndexAndRightlineIndex();
        return false;
    }
    return D->Basic_GetSymbolIndexAndRightlineIndex_FromIndexWithRightline(AIndexWithRightline,
                                                                           ANormalIndexAndRightlineIndex);
}

TGPPointF TVek4SymbolAttachBranch::GetBasicSymbolRefPt(int32_t ABasicIndex) {
    const TVek4Symbol *S = GetBasicSymbol(ABasicIndex);
    // An index without a symbol gives the origin, which a caller cannot tell from a real position
    // there.
    return S ? S->GetPos() : TGPPointF(0, 0);
}
