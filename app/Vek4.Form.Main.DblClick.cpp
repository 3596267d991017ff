/*
 * Maps a double click, given as symbol kind, index, held keys and mode, to command ids with
 * arguments; nothing is run here. One function serves temporary voices and may give two calls, the
 * other serves every symbol kind and gives at most one. The id list is gathered by probing both
 * with every key set, so it follows their tables by itself. The overlap chooser stores list places
 * in its menu items, and a second function turns a picked item back into a lyric index, so both
 * must be given lists in the same order.
 */
#include "Vek4.Form.Main.DblClick.h"

#include <QAction>
#include <QMenu>

const QString DblClick_LyricOverlayHeading = QStringLiteral("请选择重叠的歌词段落：");

namespace {

// Key sets are compared as a whole: Ctrl+Alt matches neither the Ctrl row nor the Alt row, so the
// order of the tests below does not matter.
TShiftState Keys(std::initializer_list<TShiftStateItem> AItems) {
    return TShiftState(AItems);
}

TrecVek4CommandCall Call(const char *AId, const TVek4CommandArgs &AArgs = {}) {
    return {QString::fromLatin1(AId), AArgs};
}

// Adds two flags to the index argument. Callers that pass one flag leave the second false.
TVek4CommandArgs IndexAnd(int32_t AIndex, bool B0, bool B1 = false) {
    TVek4CommandArgs A = CommandArgs_I(AIndex);
    A.B = {B0, B1};
    return A;
}

} // namespace

// Shift is the one case with two calls, the setting listed before the start, and neither carries
// the index. The other rows pass AAttachIndex.
std::vector<TrecVek4CommandCall> DblClick_AttachBranchCalls(int32_t AAttachIndex, TShiftState AKeys) {
    if (AKeys == Keys({ssShift}))
        return {Call("AttachBranch_SetWithinSymbolEdit", CommandArgs_B(true, false)),
                Call("AttachBranch_StartWithinSymbolEdit")};
    if (AKeys == Keys({ssCtrl})) return {Call("AttachBranch_ToggleAutoAlign", CommandArgs_I(AAttachIndex))};
    if (AKeys == Keys({ssAlt})) return {Call("AttachBranch_ToggleStyle", CommandArgs_I(AAttachIndex))};
    if (AKeys == Keys({ssCtrl, ssAlt}))
        return {Call("Operation_AttachBranch_Check", IndexAnd(AAttachIndex, true))};
    if (AKeys == Keys({ssCtrl, ssShift}))
        return {Call("Operation_AttachBranch_CopyToInternalClipboard", IndexAnd(AAttachIndex, true))};
    return {};
}

// ACall is written just when the result is true; on false it keeps what the caller had in it.
bool DblClick_SymbolCall(TVek4SymbolType AType, int32_t AIndex, TShiftState AKeys, bool bStandardMode,
                         TrecVek4CommandCall &ACall) {
    const TVek4CommandArgs I = CommandArgs_I(AIndex);
    // Returns true so that each table row can fill ACall and leave the function in one statement.
    const auto Set = [&ACall](const char *AId, const TVek4CommandArgs &AArgs) {
        ACall = Call(AId, AArgs);
        return true;
    };
    switch (AType) {
    case sbstLyric:
        // These two rows stand before the mode test and so work in both modes; the rows after it
        // are reached in standard mode alone.
        if (AKeys.IsEmpty()) return Set("DoEditLyricVerse", I);
        if (AKeys == Keys({ssShift})) return Set("Operation_DblClick_Lyric", I);
        // The verse edits by keys are standard mode's.
        if (!bStandardMode) return false;
        if (AKeys == Keys({ssCtrl})) return Set("Operation_ReformatLyricsVerseFromPos_StandardMode", I);
        // Alt and Shift+Alt share one command and differ in its first flag: for index 7, Alt
        // passes 7 with false and Shift+Alt 7 with true.
        if (AKeys == Keys({ssAlt})) return Set("Operation_MoveLyrics", IndexAnd(AIndex, false));
        if (AKeys == Keys({ssShift, ssAlt})) return Set("Operation_MoveLyrics", IndexAnd(AIndex, true));
        if (AKeys == Keys({ssCtrl, ssShift})) return Set("Operation_MergeLyric", I);
        return false;
    case sbstNote:
        if (AKeys == Keys({ssShift})) return Set("Operation_DblClick_Note", I);
        // A plain double click on a note starts a verse there, with no text yet.
        if (AKeys.IsEmpty()) return Set("Operation_AddLyricVerse", I);
        return false;
    case sbstAttachText:
        // Accepts any key set and hands it on as the second integer, leaving the choice by keys to
        // the command.
        return Set("Operation_DblClick_AttachText", CommandArgs_I(AIndex, AKeys.ToInteger()));
    case sbstMemo:
        // In extend mode the && stops before Set, so ACall stays untouched.
        return bStandardMode && Set("Operation_DblClick_Memo", I);
    case sbstTitleBlock:
        return bStandardMode && Set("Operation_DblClick_TitleBlockAsPageSymbol", I);
    default:
        break;
    }
    // Every other kind opens its own editor whatever the keys.
    static const std::pair<TVek4SymbolType, const char *> Editors[] = {
        {sbstArc, "Operation_DblClick_Arc"},
        {sbstText, "Operation_DblClick_Text"},
        {sbstBarline, "Operation_DblClick_Barline"},
        {sbstMeter, "Operation_DblClick_Meter"},
        {sbstReturn, "Operation_DblClick_Return"},
        {sbstAccompMarker, "Operation_DblClick_AccompMarker"},
        {sbstFangZi, "Operation_DblClick_FangZi"},
        {sbstArticulation, "Operation_DblClick_Articulation"},
        {sbstAttachBranch, "Operation_DblClick_AttachBranch"},
        {sbstAttachBrace, "Operation_DblClick_AttachBrace"},
        {sbstAttachArc, "Operation_DblClick_AttachArc"},
        {sbstAttachFangZi, "Operation_DblClick_AttachFangZi"},
        {sbstAttachDynamic, "Operation_DblClick_AttachDynamic"},
        {sbstAttachOften, "Operation_DblClick_AttachOften"},
        {sbstAttachExtend, "Operation_DblClick_AttachExtend"},
    };
    // A kind with no row, such as sbstNone, falls through to false.
    for (const auto &[Type, Id] : Editors)
        if (Type == AType) return Set(Id, I);
    return false;
}

// Ids appear once, in the order they are first met. The title block's editor must be listed by
// hand because neither function above returns it.
QStringList DblClick_EntryIds() {
    QStringList Ids{QStringLiteral("Operation_EditTitleBlock"), QStringLiteral("DoEditLyricVerse")};
    const auto Add = [&Ids](const TrecVek4CommandCall &C) {
        if (!Ids.contains(C.Id)) Ids << C.Id;
    };
    // Every key set of Shift, Alt and Ctrl.
    for (uint16_t Bits = 0; Bits < 8; ++Bits) {
        // Three keys give eight sets, so 0 to 7 covers them as long as Shift, Alt and Ctrl are the
        // three lowest bits of the integer form.
        const TShiftState K = TShiftState::FromInteger(Bits);
        for (const TrecVek4CommandCall &C : DblClick_AttachBranchCalls(0, K))
            Add(C);
        // Walks the kinds as numbers, so a new kind numbered outside sbstNone to sbstTitleBlock
        // would not be probed. Index 0 is just a filler, since the ids alone are kept.
        for (int32_t Type = sbstNone; Type <= sbstTitleBlock; ++Type)
            for (const bool bStandard : {false, true}) {
                TrecVek4CommandCall C;
                if (DblClick_SymbolCall(TVek4SymbolType(Type), 0, K, bStandard, C)) Add(C);
            }
    }
    return Ids;
}

// An item's data is its place in ATexts, not a lyric index. The heading carries no data, which the
// function below treats as no choice.
QMenu *DblClick_CreateLyricOverlayMenu(QWidget *AParent, const QStringList &ATexts) {
    auto *Menu = new QMenu(AParent);
    Menu->addAction(DblClick_LyricOverlayHeading)->setEnabled(false);
    for (qsizetype i = 0; i < ATexts.size(); ++i)
        Menu->addAction(ATexts[i])->setData(int(i));
    return Menu;
}

// With AOverlayLyrics holding 12 and 15, the item with data 1 gives 15, and data 2 gives -1. A
// null action, as from a dismissed menu, also gives -1.
int32_t DblClick_LyricOverlayChoice(const QAction *AAction, const std::vector<int32_t> &AOverlayLyrics) {
    if (!AAction) return -1;
    bool bOk = false;
    const int Place = AAction->data().toInt(&bOk);
    // The test for a negative place must come before the cast, which would turn it into a huge
    // unsigned number.
    if (!bOk || Place < 0 || size_t(Place) >= AOverlayLyrics.size()) return -1;
    return AOverlayLyrics[size_t(Place)];
}
