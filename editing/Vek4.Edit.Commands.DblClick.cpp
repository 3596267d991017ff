// The editor of an existing symbol, opened by a double click on it or by Enter (and the menus) on the
// highlighted one. Every kind goes the same way: find the symbol, fill the editor's record with what it
// is now, ask the kind's edit command whether it could change it, open the editor and apply its answer
// with the same command, which plans, rebuilds and records the undo step.

#include "Vek4.Edit.Commands.h"

#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.CommandTable.h"
#include "Vek4.Symbol.AccompMarker.h"
#include "Vek4.Symbol.Arc.h"
#include "Vek4.Symbol.Articulation.h"
#include "Vek4.Symbol.Barline.h"
#include "Vek4.Symbol.Lyric.h"
#include "Vek4.Symbol.Meter.h"
#include "Vek4.Symbol.Return.h"
#include "Vek4.Symbol.Text.h"
#include "Vek4.ABC.SymbolText.h"

namespace {

// Turns a double click, or a command on the highlight, into an edit of one existing symbol.
// SymbolOfKind and HighlightedOfKind reduce either source to an index into one of three buffers,
// or to -1 when nothing fits. An EditSymbol_ method then copies the symbol's data into a local
// record and hands EditThroughDialog the steps to ask, show and apply. Those steps capture the
// record by reference, so the same command sees the symbol as it stands when asked and the
// editor's answer when applied. With bOnlyCalc true the path ends after the question, and no
// editor opens. FillCommandTable_DblClick makes the members callable by their text ids.
enum TSymbolBuffer { sbBasic, sbAttach, sbPage };

// Tells which buffer an index of this kind counts in. The same number means different symbols in
// different buffers, so a kind must be sorted here before its index is looked up. The default
// takes the attached kinds, both the plain ones such as arcs and lyrics and the ones with an
// ".Attachments" line; a new basic or page kind therefore needs its own case, or its index would
// be looked up among the attached symbols.
TSymbolBuffer BufferOfKind(TVek4SymbolType AType) {
    switch (AType) {
    case sbstNote:
    case sbstBarline:
    case sbstMeter:
    case sbstReturn:
    case sbstAccompMarker:
    case sbstText:
        return sbBasic;
    case sbstMemo:
    case sbstTitleBlock:
        return sbPage;
    default:
        return sbAttach;
    }
}

// The record of a symbol of the voice, read from the symbol itself.
template <typename TSymbol> const TSymbol *SymbolAs(const TVek4SimpleBuffer &M, int32_t ABasic) {
    // The cast of a null pointer is null again, so the caller gets null both for a missing symbol
    // and for one of another class, and a single test covers the two.
    return dynamic_cast<const TSymbol *>(M.Basic_GetSymbol(ABasic));
}
// The counterpart of SymbolAs for the attached symbols; AAttach counts in the attach buffer, so a
// basic index must not be passed here.
template <typename TSymbol> const TSymbol *AttachAs(const TVek4SimpleBuffer &M, int32_t AAttach) {
    return dynamic_cast<const TSymbol *>(M.Attach_GetSymbol(AAttach));
}

// The ".Attachments" kind of each attached symbol's editor.
TVek4SectionAttachmentsItemType ItemTypeOfKind(TVek4SymbolType AType) {
    // The result is compared with the kind stored in the symbol's ".Attachments" line, so a wrong
    // pair here would make EditSymbol_Attachment refuse that kind. The default serves
    // sbstAttachText; a kind that has no editor there also maps to satitText, but is turned away
    // later by that method's own switch.
    switch (AType) {
    case sbstAttachFangZi:
        return satitFangZi;
    case sbstAttachArc:
        return satitArc;
    case sbstAttachDynamic:
        return satitDynamic;
    case sbstAttachOften:
        return satitOften;
    case sbstAttachExtend:
        return satitExtend;
    case sbstAttachBranch:
        return satitBranch;
    case sbstAttachBrace:
        return satitBrace;
    default:
        return satitText;
    }
}

// The text with its lines-and-curves element replaced by ANewElement; the other elements stay as written.
QString ReplaceDrawingElement(const QString &AText, const QString &ANewElement) {
    // The opening brace belongs to the search text, so the scan below meets it first and has Depth
    // at 1 before it can meet a closing one.
    static const QString Start = QStringLiteral("{lac:");
    const qsizetype From = AText.indexOf(Start, 0, Qt::CaseInsensitive);
    // With no drawing element in the text, the new element becomes the whole result.
    if (From < 0) return ANewElement;
    // The element runs to its matching brace.
    int32_t Depth = 0;
    // Braces inside the element are counted, so an inner pair does not end it. For "a{lac:x{y}}b"
    // the scan starts at 1, Depth goes 1, 2, 1, 0, and it stops at the brace at 10; the result is
    // "a", the new element and "b".
    for (qsizetype i = From; i < AText.size(); ++i) {
        // Depth is lowered only on a closing brace, because the right side of the && below is
        // evaluated only when the character matched.
        if (AText[i] == u'{')
            ++Depth;
        else if (AText[i] == u'}' && --Depth == 0)
            return AText.left(From) + ANewElement + AText.mid(i + 1);
    }
    // The element was never closed, so it is taken to run to the end of the text, and what stood
    // before it is kept.
    return AText.left(From) + ANewElement;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Finding the symbol

int32_t TVek4EditCommands::SymbolOfKind(TVek4SymbolType AType, int32_t AIndex) const {
    // Checks that AIndex names a symbol of exactly this kind and gives the index back, or -1. The
    // callers pass the result straight on to the EditSymbol_ methods, so an index from outside is
    // tested here before a record is filled from it.
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || AIndex < 0) return -1;
    const TVek4Symbol *S = nullptr;
    // One switch on the buffer is enough for the lookup; the kind itself is compared at the end.
    switch (BufferOfKind(AType)) {
    case sbBasic:
        // Notes, barlines, meters and other basic kinds share this buffer, so finding a symbol
        // here does not yet say that it is of the kind asked for.
        S = M->Basic_GetSymbol(AIndex);
        break;
    case sbAttach:
        // The test that follows relies on the order of TVek4SymbolType: the kinds with an
        // ".Attachments" line must stand at or after sbstAttachText, and arcs, lyrics and the
        // other plain attached kinds before it. A kind moved across that border would gain or lose
        // the demand for such a line.
        S = M->Attach_GetSymbol(AIndex);
        // An attachment's editor works on its ".Attachments" line.
        if (S && AType >= sbstAttachText && !M->Attachments_GetPtr_FromAttachIndex(AIndex)) S = nullptr;
        break;
    case sbPage:
        S = M->PageBuffer_GetSymbol(AIndex);
        // A page symbol is edited through its page item, which EditSymbol_PageSymbol reads; a
        // symbol without one counts as not found.
        if (S && !M->GetSectionItemPtr_Page(AIndex)) S = nullptr;
        break;
    }
    // The condition groups as (S and same kind), then picks the index or -1. A double click on
    // index 5 as a note gives -1 when 5 is a barline.
    return S && S->SymbolType() == AType ? AIndex : -1;
}

// The highlight carries a separate index for each of the three buffers, and the kind decides which
// one to read. SymbolOfKind then confirms the kind, so a highlighted barline gives -1 when a note
// is asked for.
int32_t TVek4EditCommands::HighlightedOfKind(TVek4SymbolType AType) const {
    const TrecVek4Highlight H = Host.GetHighlight();
    switch (BufferOfKind(AType)) {
    case sbBasic:
        return SymbolOfKind(AType, H.BasicIndex);
    case sbAttach:
        return SymbolOfKind(AType, H.AttachIndex);
    case sbPage:
        return SymbolOfKind(AType, H.PageSymbolIndex);
    }
    // Reached by no value of TSymbolBuffer; it gives the function a result on the path after the
    // switch.
    return -1;
}

// The common course of an edit: ask, show, apply. ACheck is called with true and must change
// nothing; it may be empty, and then the edit counts as possible. The result is false when the
// check refuses, the editor is cancelled or the command fails. The callbacks are called before
// this method returns, which is why they may hold references to the caller's locals.
bool TVek4EditCommands::EditThroughDialog(const std::function<bool(bool bOnlyCalc)> &ACheck,
                                          const std::function<bool()> &AShowDialog,
                                          const std::function<bool()> &AApply, bool bOnlyCalc) {
    if (ACheck) {
        // Only a question: a refusal must not pop up the command's own box.
        TVek4EditorHostSilentScope Silent(Host);
        // The question is asked with the record as just read from the symbol, so the plan it leads
        // to has nothing to change. The flag is raised for that case, and its former value is put
        // back before any return, so that AApply later runs under the caller's setting and nested
        // use keeps the outer value.
        const bool bWasAccepting = bAcceptUnchangedPlan;
        bAcceptUnchangedPlan = true;
        const bool bPossible = ACheck(true);
        bAcceptUnchangedPlan = bWasAccepting;
        if (!bPossible) return false;
    }
    // Menus and other callers that want to know whether the command is available stop here, with
    // the check passed and no editor opened.
    if (bOnlyCalc) return true;
    // The order matters: a cancelled editor gives false, and the && then keeps AApply from
    // running.
    return AShowDialog() && AApply();
}

// ---------------------------------------------------------------------------------------------------
// The kinds

bool TVek4EditCommands::EditSymbol_Note(int32_t ASymbol, int32_t APassIndex, bool bOnlyCalc) {
    // ASymbol names the note to read, APassIndex what the command is to work on: the same index
    // after a double click, or -1 for the highlight.
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    // The note is read as text and not through SymbolAs, so no cast would catch a missing one; the
    // -1 of a failed lookup has to be stopped here.
    if (!M || ASymbol < 0) return false;
    TrecVek4FormInfo_EditNote Info;
    Info.EditType = setChange;
    Info.ABCText = M->GetABCTextFromBasicIndex(ASymbol, true);
    // Info is captured by reference, so EditType and ABCText are read anew at each call: the
    // symbol's own text for the check, the editor's answer for the apply. Captured by value, the
    // answer would be lost.
    const auto Edit = [&](bool c) {
        return Operation_EditSymbol_Note(Info.EditType, APassIndex, Info.ABCText, c);
    };
    return EditThroughDialog(
        Edit, [&] { return Host.ShowDialog_EditNote(Info); }, [&] { return Edit(false); }, bOnlyCalc);
}

// Serves the basic kinds whose editor record has a Value of the same type as the symbol's
// SymbolRec, or one it can be assigned to. The caller names the symbol class and the record type,
// and supplies the editor as a member pointer and the command as AEdit; the pass index travels
// inside AEdit, since the commands differ in their parameters.
template <typename TSymbol, typename TInfo>
bool TVek4EditCommands::EditOwnRecord(int32_t ASymbol, bool (TVek4EditorHost::*AShowDialog)(TInfo &),
                                      const std::function<bool(const TInfo &, bool)> &AEdit, bool bOnlyCalc) {
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    const TSymbol *S = M ? SymbolAs<TSymbol>(*M, ASymbol) : nullptr;
    // Covers a missing buffer, a missing symbol and a symbol of another class alike.
    if (!S) return false;
    TInfo Info;
    Info.EditType = setChange;
    // A copy, so the editor works on its own record and the symbol stays as it is until the
    // command is applied.
    Info.Value = S->SymbolRec;
    const auto Edit = [&](bool c) { return AEdit(Info, c); };
    return EditThroughDialog(
        Edit, [&] { return (Host.*AShowDialog)(Info); }, [&] { return Edit(false); }, bOnlyCalc);
}

bool TVek4EditCommands::EditSymbol_Barline(int32_t ASymbol, int32_t APassIndex, bool bOnlyCalc) {
    return EditOwnRecord<TVek4SymbolBarline, TrecVek4FormInfo_EditBarline>(
        ASymbol, &TVek4EditorHost::ShowDialog_EditBarline,
        [&](const TrecVek4FormInfo_EditBarline &I, bool c) {
            // The edit type is taken from the record handed in and not fixed to setChange, so the
            // command follows whatever the record holds when it is called.
            return Operation_EditSymbol_Barline(I.EditType, APassIndex, 0, I.Value, c);
        },
        bOnlyCalc);
}

bool TVek4EditCommands::EditSymbol_Meter(int32_t ASymbol, int32_t APassIndex, bool bOnlyCalc) {
    return EditOwnRecord<TVek4SymbolMeter, TrecVek4FormInfo_EditMeter>(
        ASymbol, &TVek4EditorHost::ShowDialog_EditMeter,
        [&](const TrecVek4FormInfo_EditMeter &I, bool c) {
            return Operation_EditSymbol_Meter(I.EditType, APassIndex, I.Value, c);
        },
        bOnlyCalc);
}

bool TVek4EditCommands::EditSymbol_Return(int32_t ASymbol, int32_t APassIndex, bool bOnlyCalc) {
    return EditOwnRecord<TVek4SymbolReturn, TrecVek4FormInfo_EditReturn>(
        ASymbol, &TVek4EditorHost::ShowDialog_EditReturn,
        [&](const TrecVek4FormInfo_EditReturn &I, bool c) {
            return Operation_EditSymbol_Return(I.EditType, APassIndex, I.Value, c);
        },
        bOnlyCalc);
}

// Goes through EditOwnRecord like the barline, meter and return; the kinds differ here in their
// types, their editor and the command called.
bool TVek4EditCommands::EditSymbol_AccompMarker(int32_t ASymbol, int32_t APassIndex, bool bOnlyCalc) {
    return EditOwnRecord<TVek4SymbolAccompMarker, TrecVek4FormInfo_EditAccompMarker>(
        ASymbol, &TVek4EditorHost::ShowDialog_EditAccompMarker,
        [&](const TrecVek4FormInfo_EditAccompMarker &I, bool c) {
            return Operation_EditSymbol_AccompMarker(I.EditType, APassIndex, I.Value, c);
        },
        bOnlyCalc);
}

// Does not use EditOwnRecord, because the editor's record takes only the text out of SymbolRec and
// needs extra data for its preview.
bool TVek4EditCommands::EditSymbol_Text(int32_t ASymbol, int32_t APassIndex, bool bOnlyCalc) {
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    const TVek4SymbolText *S = M ? SymbolAs<TVek4SymbolText>(*M, ASymbol) : nullptr;
    if (!S) return false;
    TrecVek4FormInfo_EditText Info;
    // The defaults come first; set later, they could overwrite the edit type and the text filled
    // in below.
    Info.SetToDefault();
    Info.EditType = setChange;
    Info.Text_ABC = S->SymbolRec.Text_ABC;
    const auto Edit = [&](bool c) {
        return Operation_EditSymbol_Text(Info.EditType, APassIndex, Info.Text_ABC, c);
    };
    const auto Show = [&] {
        // The preview draws the line up to the text as it stands.
        const TKtRange Line = M->Line_GetBasicIndexRange(M->GetLineIndexFromBasicIndex(ASymbol));
        // The preview data is gathered inside Show, so a mere question with bOnlyCalc does not pay
        // for it. When the line has no first symbol, the reference point keeps its default.
        if (const TVek4Symbol *First = M->Basic_GetSymbol(Line.StartIndex))
            Info.ForPreview_FirstSymbolRefPt = First->GetPos();
        Info.ForPreview_X_Left = float(S->GetPos().x());
        // The range ends one before the text itself. With the line starting at 10 and the text at
        // 13 it covers 10 to 12. A text that opens the line has nothing to its left; the range
        // would then run from 10 to 9, so an empty string is given instead.
        Info.ForPreview_ABCText_Left =
            ASymbol > Line.StartIndex ? M->GetABCTextFromBasicIndexRange(
                                            TKtRange::Create2(Line.StartIndex, ASymbol - 1), false, false)
                                      : QString();
        return Host.ShowDialog_EditText(Info);
    };
    return EditThroughDialog(
        Edit, Show, [&] { return Edit(false); }, bOnlyCalc);
}

bool TVek4EditCommands::EditSymbol_Arc(int32_t ASymbol, int32_t APassIndex, bool bOnlyCalc) {
    const TVek4SymbolArc *S = AttachAs<TVek4SymbolArc>(*Host.GetSimpleBuffer(), ASymbol);
    if (!S) return false;
    TrecVek4FormInfo_EditArc Info;
    Info.EditType = setChange;
    // The arc is edited in the form ABCInfo() gives, not through its SymbolRec, and the command
    // takes that same form back.
    Info.ArcABCInfo = S->ABCInfo();
    const auto Edit = [&](bool c) {
        return Operation_EditArc(Info.EditType, APassIndex, Info.ArcABCInfo, c);
    };
    return EditThroughDialog(
        Edit, [&] { return Host.ShowDialog_EditArc(Info); }, [&] { return Edit(false); }, bOnlyCalc);
}

bool TVek4EditCommands::EditSymbol_Articulation(int32_t ASymbol, bool bOnlyCalc) {
    const TVek4SymbolArticulation *S = AttachAs<TVek4SymbolArticulation>(*Host.GetSimpleBuffer(), ASymbol);
    if (!S) return false;
    TrecVek4FormInfo_EditArticulation Info;
    Info.EditType = setChange;
    // The editor gets the whole record, but the command is given only its Articulation.
    Info.Value = S->SymbolRec;
    // Both ways name the articulation by its attach index.
    const auto Edit = [&](bool c) {
        return Operation_EditArticulation(Info.EditType, ASymbol, Info.Value.Articulation, c);
    };
    return EditThroughDialog(
        Edit, [&] { return Host.ShowDialog_EditArticulation(Info); }, [&] { return Edit(false); }, bOnlyCalc);
}

// The bracket goes through its text form: the text is read into the record, edited there and
// written back by GetABCText when applied. With an empty check, a bOnlyCalc question is answered
// yes as soon as the buffer and a valid index are there.
bool TVek4EditCommands::EditSymbol_FangZi(int32_t ASymbol, int32_t APassIndex, bool bOnlyCalc) {
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || ASymbol < 0) return false;
    TrecVek4FormInfo_EditFangZi Info;
    Info.SetToDefault();
    // Must follow SetToDefault, which would otherwise wipe what was read from the text.
    Info.InitializeFromABCText(M->GetFangZiText(ASymbol));
    Info.EditType = setChange;
    // The bracket has no check of its own: it opens whenever it is there.
    return EditThroughDialog(
        {}, [&] { return Host.ShowDialog_EditFangZi(Info); },
        [&] { return Operation_EditFangZi(Info.EditType, APassIndex, Info.GetABCText(), false); }, bOnlyCalc);
}

// Fills the record from the syllable before anything is asked, then follows the common course; the
// cast also rejects an index that names another attached symbol.
bool TVek4EditCommands::EditSymbol_Lyric(int32_t ASymbol, int32_t APassIndex, bool bOnlyCalc) {
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    const TVek4SymbolLyric *S = M ? AttachAs<TVek4SymbolLyric>(*M, ASymbol) : nullptr;
    if (!S) return false;
    TrecVek4FormInfo_EditLyric Info;
    Info.SetToDefault();
    Info.EditType = setChange;
    // The check asks with the syllable as it stands: an empty default syllable is never one the
    // rewrite accepts, so asking with it would keep the editor shut for every syllable.
    Info.Value = S->SymbolRec.Data;
    const auto Edit = [&](bool c) { return Operation_EditLyric(Info.EditType, APassIndex, Info.Value, c); };
    // The editor is also told the basic symbol the syllable hangs on, found from the attach index
    // at the moment it opens.
    return EditThroughDialog(
        Edit, [&] { return Host.ShowDialog_EditLyric(Info, M->Attach_GetBasicIndex(ASymbol)); },
        [&] { return Edit(false); }, bOnlyCalc);
}

// Edits the kinds that own an ".Attachments" line. The line is copied into the record, and the
// switch on AType pairs the kind's command with its editor. bDrawingEditor asks for the drawing
// editor where a text holds lines and curves; it has no effect on the other kinds.
bool TVek4EditCommands::EditSymbol_Attachment(TVek4SymbolType AType, int32_t ASymbol, int32_t APassIndex,
                                              bool bDrawingEditor, bool bOnlyCalc) {
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    const TrecVek4SectionItem_Attachments *P = M ? M->Attachments_GetPtr_FromAttachIndex(ASymbol) : nullptr;
    if (!P) return false;
    const TVek4SectionAttachmentsItemType Kind = ItemTypeOfKind(AType);
    // The line found must be of the kind asked for, or the record would be shown in an editor
    // meant for other data.
    if (P->Header.aType != Kind) return false;
    TrecVek4FormInfo_EditAttachments Info;
    if (AType == sbstAttachBrace) {
        // Prepares the record as for adding a brace, so it has to run before EditType is set to
        // setChange and before the value is copied in; AttachIndexToChange then names the brace to
        // be changed.
        Info.SetToDefaultForAddBrace();
        Info.AttachIndexToChange = ASymbol;
    }
    Info.EditType = setChange;
    // The line is copied, so what the editor does to Info.Value leaves the buffer alone until the
    // command runs.
    Info.Value = *P;
    // AttachTo is filled for these three kinds with the basic symbol the attachment belongs to;
    // for the others it keeps the record's initial value.
    if (AType == sbstAttachText || AType == sbstAttachExtend || AType == sbstAttachBrace)
        Info.AttachTo = M->Attach_GetBasicIndex(ASymbol);

    using TShow = bool (TVek4EditorHost::*)(TrecVek4FormInfo_EditAttachments &);
    std::function<bool(bool)> Edit;
    TShow Show = nullptr;
    // Builds the step for commands that share one signature. The inner lambda keeps the member
    // pointer by value, because AEdit ends with the call of Item, and Info by reference, because
    // the editor's answer must be seen when the step runs again.
    const auto Item = [&](auto AEdit) {
        return [this, &Info, APassIndex, AEdit](bool c) {
            return (this->*AEdit)(Info.EditType, APassIndex, Info.Value, c);
        };
    };
    // Each case must set both Edit and Show, since both are used below without a further test; a
    // kind with no case leaves through the default.
    switch (AType) {
    case sbstAttachText:
        Edit = Item(&TVek4EditCommands::Operation_EditAttachText);
        Show = &TVek4EditorHost::ShowDialog_EditAttachText;
        break;
    case sbstAttachFangZi:
        Edit = Item(&TVek4EditCommands::Operation_EditAttachFangZi);
        Show = &TVek4EditorHost::ShowDialog_EditAttachFangZi;
        break;
    case sbstAttachArc:
        Edit = Item(&TVek4EditCommands::Operation_EditAttachArc);
        Show = &TVek4EditorHost::ShowDialog_EditAttachArc;
        break;
    case sbstAttachDynamic:
        // The highlight has a command of its own here, which takes no index. The explicit
        // std::function is needed because the two branches are closures of different types, and
        // the conditional operator finds no common type for them unless one side is already a
        // std::function.
        Edit = APassIndex < 0 ? std::function<bool(bool)>([this, &Info](bool c) {
            return Operation_EditAttachDynamic_Highlight(Info.EditType, Info.Value, c);
        })
                              : Item(&TVek4EditCommands::Operation_EditAttachDynamic);
        Show = &TVek4EditorHost::ShowDialog_EditAttachDynamic;
        break;
    case sbstAttachOften:
        Edit = Item(&TVek4EditCommands::Operation_EditAttachOften);
        Show = &TVek4EditorHost::ShowDialog_EditAttachOften;
        break;
    case sbstAttachExtend:
        Edit = Item(&TVek4EditCommands::Operation_EditAttachExtend);
        Show = &TVek4EditorHost::ShowDialog_EditAttachExtend;
        break;
    case sbstAttachBranch:
        // The whole voice through its editor, never in place.
        Edit = [this, &Info, APassIndex](bool c) {
            return Operation_EditAttachBranch(Info.EditType, APassIndex, Info.Value, c, false);
        };
        Show = &TVek4EditorHost::ShowDialog_EditAttachBranch;
        break;
    case sbstAttachBrace:
        Edit = Item(&TVek4EditCommands::Operation_EditAttachBrace);
        Show = &TVek4EditorHost::ShowDialog_EditAttachBrace;
        break;
    default:
        // Stops kinds that ItemTypeOfKind mapped to satitText although they have no editor here.
        return false;
    }
    // An answer about another kind of attachment belongs to another symbol: it is not written.
    const auto Apply = [&] { return Info.Value.Header.aType == Kind && Edit(false); };

    TrecLinesAndCurvesData Drawing;
    // The lookup also fills Drawing, so it must succeed before Drawing is used. When the text
    // holds no drawing, the course goes on to the ordinary text editor.
    if (bDrawingEditor && AType == sbstAttachText &&
        M->Attach_IsAttachText_LinesAndCurves(ASymbol, Drawing)) {
        TrecVek5FormInfo_EditLinesAndCurves Lac;
        Lac.Value = Drawing;
        const auto ShowDrawing = [&] {
            // A cancelled drawing leaves Info untouched and ends the edit.
            if (!Host.ShowDialog_EditLinesAndCurves(Lac)) return false;
            // The drawing is put back into the text of Info, which is what Edit reads; without
            // this step the command would be applied with the old text. Other elements around the
            // drawing are carried over.
            Info.Value.Text.SetABCText(ReplaceDrawingElement(Info.Value.Text.Text_ABC, Lac.ToABCText()));
            return true;
        };
        // Edit and Apply are the same as for the text editor; only the step that shows the editor
        // differs.
        return EditThroughDialog(Edit, ShowDrawing, Apply, bOnlyCalc);
    }
    return EditThroughDialog(
        Edit, [&] { return (Host.*Show)(Info); }, Apply, bOnlyCalc);
}

bool TVek4EditCommands::EditSymbol_PageSymbol(TVek4SymbolType AType, int32_t ASymbol, int32_t APassIndex,
                                              bool bOnlyCalc) {
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    const TrecVek4SectionItem_Page *P = M ? M->GetSectionItemPtr_Page(ASymbol) : nullptr;
    if (!P) return false;
    // The item is copied because it is used again when the edit is applied, after the editor has
    // closed; the copy does not depend on P still pointing at the same data by then.
    const TrecVek4SectionItem_Page Item = *P;
    if (AType == sbstMemo) {
        // The caller's kind and the item's own must agree; a title block asked for as a memo is
        // refused, and the other way round further down.
        if (!Item.IsMemo()) return false;
        TrecVek4FormInfo_EditMemo Info;
        Info.EditType = setChange;
        Info.Value = Item;
        const auto Edit = [&](bool c) {
            return Operation_EditMemo(Info.EditType, APassIndex, Info.Value, c);
        };
        return EditThroughDialog(
            Edit, [&] { return Host.ShowDialog_EditMemo(Info); },
            [&] { return Info.Value.IsMemo() && Edit(false); }, bOnlyCalc);
    }
    // From here on, whatever is not sbstMemo is treated as a title block.
    if (!Item.IsTitleBlock()) return false;
    // The editor sees the title-block buffer; the command gets the whole page item around it.
    TrecVek4FormInfo_EditTitleBlock Info;
    Info.EditType = setChange;
    Info.Value = Item.TitleBlock.TitleBuffer;
    const auto Edit = [&](bool c) {
        // Each call starts from a new copy of the item and replaces only the title buffer, so the
        // rest of the page item reaches the command as it was read.
        TrecVek4SectionItem_Page NewItem = Item;
        NewItem.TitleBlock.TitleBuffer = Info.Value;
        return Operation_EditTitleBlockAsPageSymbol(Info.EditType, APassIndex, NewItem, c);
    };
    bool bFontSizeAdjusted = false;
    return EditThroughDialog(
        Edit, [&] { return Host.ShowDialog_EditTitleBlock(Info, bFontSizeAdjusted, true, -1); },
        [&] { return Edit(false); }, bOnlyCalc);
}

// ---------------------------------------------------------------------------------------------------
// The members: the highlighted symbol passes -1 (the command then works on the highlight), the
// double-clicked one its own index

bool TVek4EditCommands::EditHighlight_Note(bool bOnlyCalc) {
    // When the highlight is not a note, the lookup gives -1 and EditSymbol_Note answers false, so
    // the command is reported as not possible.
    return EditSymbol_Note(HighlightedOfKind(sbstNote), -1, bOnlyCalc);
}
bool TVek4EditCommands::EditHighlight_Barline(bool bOnlyCalc) {
    return EditSymbol_Barline(HighlightedOfKind(sbstBarline), -1, bOnlyCalc);
}
bool TVek4EditCommands::EditHighlight_Return(bool bOnlyCalc) {
    return EditSymbol_Return(HighlightedOfKind(sbstReturn), -1, bOnlyCalc);
}
bool TVek4EditCommands::EditHighlight_AccompMarker(bool bOnlyCalc) {
    return EditSymbol_AccompMarker(HighlightedOfKind(sbstAccompMarker), -1, bOnlyCalc);
}
bool TVek4EditCommands::EditHighlight_Text(bool bOnlyCalc) {
    return EditSymbol_Text(HighlightedOfKind(sbstText), -1, bOnlyCalc);
}
bool TVek4EditCommands::EditHighlight_Arc(bool bOnlyCalc) {
    return EditSymbol_Arc(HighlightedOfKind(sbstArc), -1, bOnlyCalc);
}
bool TVek4EditCommands::EditHighlight_Articulation(bool bOnlyCalc) {
    // No pass index is given, because the articulation's command takes the attach index for the
    // highlight too.
    return EditSymbol_Articulation(HighlightedOfKind(sbstArticulation), bOnlyCalc);
}
bool TVek4EditCommands::EditHighlight_FangZi(bool bOnlyCalc) {
    return EditSymbol_FangZi(HighlightedOfKind(sbstFangZi), -1, bOnlyCalc);
}
bool TVek4EditCommands::EditHighlight_Lyric(bool bOnlyCalc) {
    return EditSymbol_Lyric(HighlightedOfKind(sbstLyric), -1, bOnlyCalc);
}
bool TVek4EditCommands::EditHighlight_AttachText(bool bOnlyCalc) {
    // The text's edit command takes the attach index from either way.
    const int32_t A = HighlightedOfKind(sbstAttachText);
    // The first A finds the line, the second is the pass index. The drawing editor is allowed, so
    // a highlighted text with lines and curves opens there.
    return EditSymbol_Attachment(sbstAttachText, A, A, true, bOnlyCalc);
}
bool TVek4EditCommands::EditHighlight_AttachFangZi(bool bOnlyCalc) {
    return EditSymbol_Attachment(sbstAttachFangZi, HighlightedOfKind(sbstAttachFangZi), -1, false, bOnlyCalc);
}
bool TVek4EditCommands::EditHighlight_AttachArc(bool bOnlyCalc) {
    return EditSymbol_Attachment(sbstAttachArc, HighlightedOfKind(sbstAttachArc), -1, false, bOnlyCalc);
}
bool TVek4EditCommands::EditHighlight_AttachDynamic(bool bOnlyCalc) {
    // The -1 does more here than for the other kinds: EditSymbol_Attachment chooses
    // Operation_EditAttachDynamic_Highlight by it.
    return EditSymbol_Attachment(sbstAttachDynamic, HighlightedOfKind(sbstAttachDynamic), -1, false,
                                 bOnlyCalc);
}
bool TVek4EditCommands::EditHighlight_AttachOften(bool bOnlyCalc) {
    return EditSymbol_Attachment(sbstAttachOften, HighlightedOfKind(sbstAttachOften), -1, false, bOnlyCalc);
}
bool TVek4EditCommands::EditHighlight_AttachExtend(bool bOnlyCalc) {
    const int32_t A = HighlightedOfKind(sbstAttachExtend);
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    // An extend must hang on a basic symbol, since the editor is given that symbol as AttachTo;
    // without one the command is not offered.
    if (!M || M->Attach_GetBasicIndex(A) < 0) return false;
    return EditSymbol_Attachment(sbstAttachExtend, A, -1, false, bOnlyCalc);
}
bool TVek4EditCommands::EditHighlight_AttachBranch(bool bOnlyCalc) {
    const int32_t A = HighlightedOfKind(sbstAttachBranch);
    // The branch's command gets the attach index for the highlight as well, not -1.
    return EditSymbol_Attachment(sbstAttachBranch, A, A, false, bOnlyCalc);
}
bool TVek4EditCommands::EditHighlight_AttachBrace(bool bOnlyCalc) {
    return EditSymbol_Attachment(sbstAttachBrace, HighlightedOfKind(sbstAttachBrace), -1, false, bOnlyCalc);
}
bool TVek4EditCommands::EditHighlight_Memo(bool bOnlyCalc) {
    return EditSymbol_PageSymbol(sbstMemo, HighlightedOfKind(sbstMemo), -1, bOnlyCalc);
}
bool TVek4EditCommands::EditHighlight_TitleBlockAsPageSymbol(bool bOnlyCalc) {
    return EditSymbol_PageSymbol(sbstTitleBlock, HighlightedOfKind(sbstTitleBlock), -1, bOnlyCalc);
}

bool TVek4EditCommands::Operation_DblClick_Note(int32_t ANote, bool bOnlyCalc) {
    // The checked index is passed twice: once to read the symbol, once to tell the command which
    // one to change. Passing ANote itself as the second would let an index of another kind
    // through.
    const int32_t I = SymbolOfKind(sbstNote, ANote);
    return EditSymbol_Note(I, I, bOnlyCalc);
}
bool TVek4EditCommands::Operation_DblClick_Barline(int32_t ABarline, bool bOnlyCalc) {
    const int32_t I = SymbolOfKind(sbstBarline, ABarline);
    return EditSymbol_Barline(I, I, bOnlyCalc);
}
bool TVek4EditCommands::Operation_DblClick_Meter(int32_t AMeter, bool bOnlyCalc) {
    const int32_t I = SymbolOfKind(sbstMeter, AMeter);
    return EditSymbol_Meter(I, I, bOnlyCalc);
}
bool TVek4EditCommands::Operation_DblClick_Return(int32_t AReturn, bool bOnlyCalc) {
    const int32_t I = SymbolOfKind(sbstReturn, AReturn);
    return EditSymbol_Return(I, I, bOnlyCalc);
}
bool TVek4EditCommands::Operation_DblClick_AccompMarker(int32_t AAccompMarker, bool bOnlyCalc) {
    const int32_t I = SymbolOfKind(sbstAccompMarker, AAccompMarker);
    return EditSymbol_AccompMarker(I, I, bOnlyCalc);
}
bool TVek4EditCommands::Operation_DblClick_Text(int32_t AText, bool bOnlyCalc) {
    // A negative AText stands for no given symbol, and the highlight or the caret supplies the
    // index. With AText at -1 and that position at 7, symbol 7 is taken, and SymbolOfKind still
    // gives -1 unless it is a text.
    const int32_t I = SymbolOfKind(sbstText, AText >= 0 ? AText : GetBasicIndexOfHighlightOrCaret());
    return EditSymbol_Text(I, I, bOnlyCalc);
}
bool TVek4EditCommands::Operation_DblClick_Arc(int32_t AArc, bool bOnlyCalc) {
    const int32_t I = SymbolOfKind(sbstArc, AArc);
    return EditSymbol_Arc(I, I, bOnlyCalc);
}
bool TVek4EditCommands::Operation_DblClick_Articulation(int32_t AArticulation, bool bOnlyCalc) {
    // The articulation's index goes in once, as it both finds the symbol and names it to the
    // command.
    return EditSymbol_Articulation(SymbolOfKind(sbstArticulation, AArticulation), bOnlyCalc);
}
bool TVek4EditCommands::Operation_DblClick_FangZi(int32_t AFangZi, bool bOnlyCalc) {
    const int32_t I = SymbolOfKind(sbstFangZi, AFangZi);
    return EditSymbol_FangZi(I, I, bOnlyCalc);
}
bool TVek4EditCommands::Operation_DblClick_Lyric(int32_t ALyric, bool bOnlyCalc) {
    const int32_t I = SymbolOfKind(sbstLyric, ALyric);
    return EditSymbol_Lyric(I, I, bOnlyCalc);
}
bool TVek4EditCommands::Operation_DblClick_AttachText(int32_t AAttachText, TShiftState AKeys,
                                                      bool bOnlyCalc) {
    const int32_t I = SymbolOfKind(sbstAttachText, AAttachText);
    // The drawing editor is used for a double click with no keys held; with a key held, a text
    // with a drawing opens in the ordinary text editor.
    return EditSymbol_Attachment(sbstAttachText, I, I, AKeys.IsEmpty(), bOnlyCalc);
}
bool TVek4EditCommands::Operation_DblClick_AttachFangZi(int32_t AAttach, bool bOnlyCalc) {
    const int32_t I = SymbolOfKind(sbstAttachFangZi, AAttach);
    return EditSymbol_Attachment(sbstAttachFangZi, I, I, false, bOnlyCalc);
}
bool TVek4EditCommands::Operation_DblClick_AttachArc(int32_t AAttach, bool bOnlyCalc) {
    const int32_t I = SymbolOfKind(sbstAttachArc, AAttach);
    return EditSymbol_Attachment(sbstAttachArc, I, I, false, bOnlyCalc);
}
bool TVek4EditCommands::Operation_DblClick_AttachDynamic(int32_t AAttach, bool bOnlyCalc) {
    const int32_t I = SymbolOfKind(sbstAttachDynamic, AAttach);
    // An index of 0 or more here makes EditSymbol_Attachment take the command with an index, not
    // the one for the highlight.
    return EditSymbol_Attachment(sbstAttachDynamic, I, I, false, bOnlyCalc);
}
bool TVek4EditCommands::Operation_DblClick_AttachOften(int32_t AAttach, bool bOnlyCalc) {
    const int32_t I = SymbolOfKind(sbstAttachOften, AAttach);
    return EditSymbol_Attachment(sbstAttachOften, I, I, false, bOnlyCalc);
}
bool TVek4EditCommands::Operation_DblClick_AttachExtend(int32_t AAttach, bool bOnlyCalc) {
    const int32_t I = SymbolOfKind(sbstAttachExtend, AAttach);
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    // The same demand as for the highlighted extend: it needs a basic symbol to hang on.
    if (!M || M->Attach_GetBasicIndex(I) < 0) return false;
    return EditSymbol_Attachment(sbstAttachExtend, I, I, false, bOnlyCalc);
}
bool TVek4EditCommands::Operation_DblClick_AttachBranch(int32_t AAttach, bool bOnlyCalc) {
    const int32_t I = SymbolOfKind(sbstAttachBranch, AAttach);
    return EditSymbol_Attachment(sbstAttachBranch, I, I, false, bOnlyCalc);
}
bool TVek4EditCommands::Operation_DblClick_AttachBrace(int32_t AAttach, bool bOnlyCalc) {
    const int32_t I = SymbolOfKind(sbstAttachBrace, AAttach);
    return EditSymbol_Attachment(sbstAttachBrace, I, I, false, bOnlyCalc);
}
bool TVek4EditCommands::Operation_DblClick_Memo(int32_t APageSymbol, bool bOnlyCalc) {
    const int32_t I = SymbolOfKind(sbstMemo, APageSymbol);
    return EditSymbol_PageSymbol(sbstMemo, I, I, bOnlyCalc);
}
bool TVek4EditCommands::Operation_DblClick_TitleBlockAsPageSymbol(int32_t APageSymbol, bool bOnlyCalc) {
    const int32_t I = SymbolOfKind(sbstTitleBlock, APageSymbol);
    return EditSymbol_PageSymbol(sbstTitleBlock, I, I, bOnlyCalc);
}

// One command for whichever attached symbol is highlighted: it asks the buffer for the kind and
// passes bOnlyCalc on, so the question and the edit take the same branch. Basic and page kinds are
// not served and give false.
bool TVek4EditCommands::Operation_EditAttachments_Highlight(bool bOnlyCalc) {
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    switch (M->Highlight_GetSymbolType()) {
    case sbstArc:
        return EditHighlight_Arc(bOnlyCalc);
    case sbstLyric:
        // A lyric goes to EditHighlight_LyricVerse here, while EditHighlight_Lyric is reached
        // through its own id.
        return EditHighlight_LyricVerse(bOnlyCalc);
    case sbstArticulation:
        return EditHighlight_Articulation(bOnlyCalc);
    case sbstFangZi:
        return EditHighlight_FangZi(bOnlyCalc);
    case sbstAttachText:
        return EditHighlight_AttachText(bOnlyCalc);
    case sbstAttachFangZi:
        return EditHighlight_AttachFangZi(bOnlyCalc);
    case sbstAttachArc:
        return EditHighlight_AttachArc(bOnlyCalc);
    case sbstAttachDynamic:
        return EditHighlight_AttachDynamic(bOnlyCalc);
    case sbstAttachOften:
        return EditHighlight_AttachOften(bOnlyCalc);
    case sbstAttachExtend:
        return EditHighlight_AttachExtend(bOnlyCalc);
    case sbstAttachBranch:
        return EditHighlight_AttachBranch(bOnlyCalc);
    case sbstAttachBrace:
        return EditHighlight_AttachBrace(bOnlyCalc);
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------------------
// Entries

void TVek4EditCommands::FillCommandTable_DblClick(TVek4CommandTable &T) {
    using A = const TVek4CommandArgs &;
    using THighlightMember = bool (TVek4EditCommands::*)(bool);
    using TDblClickMember = bool (TVek4EditCommands::*)(int32_t, bool);
    // Wraps a member that needs no arguments beside the flag. The stored lambda holds this, so the
    // table's entries may be run only while this object lives; AMember is held by value because it
    // ends with the call of Highlight.
    const auto Highlight = [this, &T](const char *AId, THighlightMember AMember) {
        T.Fill(QLatin1String(AId), [this, AMember](A, bool c) { return (this->*AMember)(c); });
    };
    // I[0] the index of the double-clicked symbol in its buffer.
    const auto DblClick = [this, &T](const char *AId, TDblClickMember AMember) {
        // The index is passed on as it comes; each Operation_DblClick_ member checks it with
        // SymbolOfKind before use.
        T.Fill(QLatin1String(AId), [this, AMember](A a, bool c) { return (this->*AMember)(a.I[0], c); });
    };
    using C = TVek4EditCommands;
    // The text ids are what the table is filled by, so renaming a member does not rename its
    // command, and an id must be changed together with those who ask for it.
    Highlight("EditHighlight_Note", &C::EditHighlight_Note);
    Highlight("EditHighlight_Barline", &C::EditHighlight_Barline);
    Highlight("EditHighlight_Return", &C::EditHighlight_Return);
    Highlight("EditHighlight_AccompMarker", &C::EditHighlight_AccompMarker);
    Highlight("EditHighlight_Text", &C::EditHighlight_Text);
    Highlight("EditHighlight_Arc", &C::EditHighlight_Arc);
    Highlight("EditHighlight_Articulation", &C::EditHighlight_Articulation);
    Highlight("EditHighlight_FangZi", &C::EditHighlight_FangZi);
    Highlight("EditHighlight_Lyric", &C::EditHighlight_Lyric);
    Highlight("EditHighlight_AttachText", &C::EditHighlight_AttachText);
    Highlight("EditHighlight_AttachFangZi", &C::EditHighlight_AttachFangZi);
    Highlight("EditHighlight_AttachArc", &C::EditHighlight_AttachArc);
    Highlight("EditHighlight_AttachDynamic", &C::EditHighlight_AttachDynamic);
    Highlight("EditHighlight_AttachOften", &C::EditHighlight_AttachOften);
    Highlight("EditHighlight_AttachExtend", &C::EditHighlight_AttachExtend);
    Highlight("EditHighlight_AttachBranch", &C::EditHighlight_AttachBranch);
    Highlight("EditHighlight_AttachBrace", &C::EditHighlight_AttachBrace);
    Highlight("EditHighlight_Memo", &C::EditHighlight_Memo);
    Highlight("EditHighlight_TitleBlockAsPageSymbol", &C::EditHighlight_TitleBlockAsPageSymbol);
    // Fits the highlight form, as it takes nothing but the flag, although its name begins like
    // those of the double-click group.
    Highlight("Operation_EditAttachments_Highlight", &C::Operation_EditAttachments_Highlight);
    // From here on the entries read I[0], so a caller must supply the index in the buffer that
    // belongs to the kind: basic, attached or page.
    DblClick("Operation_DblClick_Note", &C::Operation_DblClick_Note);
    DblClick("Operation_DblClick_Barline", &C::Operation_DblClick_Barline);
    DblClick("Operation_DblClick_Meter", &C::Operation_DblClick_Meter);
    DblClick("Operation_DblClick_Return", &C::Operation_DblClick_Return);
    DblClick("Operation_DblClick_AccompMarker", &C::Operation_DblClick_AccompMarker);
    DblClick("Operation_DblClick_Text", &C::Operation_DblClick_Text);
    DblClick("Operation_DblClick_Arc", &C::Operation_DblClick_Arc);
    DblClick("Operation_DblClick_Articulation", &C::Operation_DblClick_Articulation);
    DblClick("Operation_DblClick_FangZi", &C::Operation_DblClick_FangZi);
    DblClick("Operation_DblClick_Lyric", &C::Operation_DblClick_Lyric);
    DblClick("Operation_DblClick_AttachFangZi", &C::Operation_DblClick_AttachFangZi);
    DblClick("Operation_DblClick_AttachArc", &C::Operation_DblClick_AttachArc);
    DblClick("Operation_DblClick_AttachDynamic", &C::Operation_DblClick_AttachDynamic);
    DblClick("Operation_DblClick_AttachOften", &C::Operation_DblClick_AttachOften);
    DblClick("Operation_DblClick_AttachExtend", &C::Operation_DblClick_AttachExtend);
    DblClick("Operation_DblClick_AttachBranch", &C::Operation_DblClick_AttachBranch);
    DblClick("Operation_DblClick_AttachBrace", &C::Operation_DblClick_AttachBrace);
    DblClick("Operation_DblClick_Memo", &C::Operation_DblClick_Memo);
    DblClick("Operation_DblClick_TitleBlockAsPageSymbol", &C::Operation_DblClick_TitleBlockAsPageSymbol);
    // I[1] the keys held, as TShiftState::ToInteger.
    T.Fill(QStringLiteral("Operation_DblClick_AttachText"), [this](A a, bool c) {
        // Has a lambda of its own because the member takes the held keys as a further parameter
        // and so does not fit TDblClickMember. The keys decide between the drawing editor and the
        // text editor.
        return Operation_DblClick_AttachText(a.I[0], TShiftState::FromInteger(a.I[1]), c);
    });
}
