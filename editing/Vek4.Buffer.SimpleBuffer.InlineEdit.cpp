/*
 * Turns one edit action on an attachment or page symbol into a plan of replaced ABC text. The
 * attachment planners only name their kind and meet in InlineEditAttach, which copies the item,
 * changes the copy, applies the shortest lengths and writes it out as text. The highlight planners
 * first check the kind of the highlight, then go the same way with its attach index. Page symbols
 * share the reading of the action in ActionInfo but use only its move; PageStack_PageAt tells
 * which page the new place falls on before CanChangePageSymbolPos plans it.
 */
#include "Vek4.Buffer.SimpleBuffer.InlineEdit.h"

#include "Vek4.ABC.SectionAttachments.h"
#include "Vek4.ABC.SectionPage.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Buffer.SimpleBuffer.EditProtocol.h"
#include "Vek4.Buffer.SimpleBuffer.PageSymbols.h"

#include <cmath>

namespace {

// What an action asks of the kind, read once for every kind.
struct TActionInfo {
    QPointF Move;        // offset direction, in steps
    bool bLarge = false; // the large step
    int32_t SizeX = 0;   // +1 enlarge, -1 narrow
    int32_t SizeY = 0;
    float Rotate = 0; // degrees clockwise
    bool bMirror = false;
};

// Works in two passes: the first switch settles only the step size, the second the direction, size
// sign, angle or mirror, so a large move or size action needs a case in both.
// aticaSizeX_Narrow_Large, for example, gives bLarge true and SizeX -1. Turns carry their whole
// angle in Rotate and leave bLarge false. An action with no case gives an all-zero result, which
// ChangeTransform answers with chUnhandled.
TActionInfo ActionInfo(TVek4InlineChangeAction Action) {
    TActionInfo I;
    switch (Action) {
    case aticaMoveUp_Large:
    case aticaMoveDown_Large:
    case aticaMoveLeft_Large:
    case aticaMoveRight_Large:
    case aticaSizeXY_Enlarge_Large:
    case aticaSizeXY_Narrow_Large:
    case aticaSizeX_Enlarge_Large:
    case aticaSizeX_Narrow_Large:
    case aticaSizeY_Enlarge_Large:
    case aticaSizeY_Narrow_Large:
        I.bLarge = true;
        break;
    default:
        break;
    }
    switch (Action) {
    case aticaMoveUp_Small:
    case aticaMoveUp_Large:
        // Y grows downward, so up is negative. The vector is a unit step, which the caller
        // multiplies by its own step length.
        I.Move = QPointF(0, -1);
        break;
    case aticaMoveDown_Small:
    case aticaMoveDown_Large:
        I.Move = QPointF(0, 1);
        break;
    case aticaMoveLeft_Small:
    case aticaMoveLeft_Large:
        I.Move = QPointF(-1, 0);
        break;
    case aticaMoveRight_Small:
    case aticaMoveRight_Large:
        I.Move = QPointF(1, 0);
        break;
    case aticaSizeXY_Enlarge_Small:
    case aticaSizeXY_Enlarge_Large:
        I.SizeX = I.SizeY = 1;
        break;
    case aticaSizeXY_Narrow_Small:
    case aticaSizeXY_Narrow_Large:
        I.SizeX = I.SizeY = -1;
        break;
    case aticaSizeX_Enlarge_Small:
    case aticaSizeX_Enlarge_Large:
        I.SizeX = 1;
        break;
    case aticaSizeX_Narrow_Small:
    case aticaSizeX_Narrow_Large:
        I.SizeX = -1;
        break;
    case aticaSizeY_Enlarge_Small:
    case aticaSizeY_Enlarge_Large:
        I.SizeY = 1;
        break;
    case aticaSizeY_Narrow_Small:
    case aticaSizeY_Narrow_Large:
        I.SizeY = -1;
        break;
    case aticaRotate_Clockwise_Large:
        I.Rotate = 90;
        break;
    case aticaRotate_CounterClockwise_Large:
        I.Rotate = -90;
        break;
    case aticaRotate_Clockwise_Small:
        I.Rotate = 15;
        break;
    case aticaRotate_CounterClockwise_Small:
        I.Rotate = -15;
        break;
    case aticaMirror:
        I.bMirror = true;
        break;
    case aticaRotate180:
        I.Rotate = 180;
        break;
    case aticaRotate180AndMirror:
        I.Rotate = 180;
        I.bMirror = true;
        break;
    default:
        break;
    }
    return I;
}

// An exact zero test is enough, as ActionInfo puts only whole units into Move.
bool IsMove(const TActionInfo &I) {
    return !I.Move.isNull();
}

// The result of a kind's change of the copy.
enum TChange : uint8_t { chChanged, chUnhandled, chRefused };

// How far a kind may turn: not at all, a quarter turn or less and mirror, or also half turns.
enum TTurns : uint8_t { tnNone, tnQuarter, tnAll };

// Scale changes of a transform by the step; a scale left at 0.01 or less refuses, as nothing would be left
// to click (or the symbol would flip).
TChange ChangeTransform(TrecVek4SymbolTransform2 &T, const TActionInfo &I, TVek4InlineChangeAction Action,
                        float AStep, TTurns ATurns) {
    // Both scales are tested even when the action names one axis, so a transform whose other scale
    // is already at the limit is refused too. Narrowing a scale of 1 by a step of 1 gives 0 and is
    // refused, while a step of 0.1 leaves 0.9. T has been changed by then, so the caller must drop
    // it on chRefused.
    if (I.SizeX != 0 || I.SizeY != 0) {
        T.Sx += I.SizeX * AStep;
        T.Sy += I.SizeY * AStep;
        return T.Sx <= 0.01f || T.Sy <= 0.01f ? chRefused : chChanged;
    }
    // Under tnQuarter the half turn with mirror is turned down as a whole; its mirror part is not
    // applied alone.
    const bool bHalfTurn = Action == aticaRotate180 || Action == aticaRotate180AndMirror;
    if (ATurns == tnNone || (bHalfTurn && ATurns != tnAll) || (I.Rotate == 0 && !I.bMirror))
        return chUnhandled;
    if (I.Rotate != 0) T.Rotate.AdjustAngle(I.Rotate);
    if (I.bMirror) T.bMirror = !T.bMirror;
    return chChanged;
}

bool InlineEditAttach(const TVek4SimpleBuffer &Model, int32_t AAttach, TVek4SectionAttachmentsItemType AKind,
                      TVek4InlineChangeAction Action, TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    // This bound leans on the order of the enum. A value behind aticaRotate180AndMirror is turned
    // away here, since the lenient kinds would otherwise plan their unchanged line for it.
    if (Action > aticaRotate180AndMirror) return false;
    const TrecVek4SectiontItemWithParseInfo_Attachments *Item =
        Model.Attachments_GetItemPtr_FromAttachIndex(AAttach);
    // An index without an item and an item of another kind both refuse, so the switches below can
    // change the member that belongs to AKind without asking again.
    if (!Item || Item->Value.Header.aType != AKind) return false;
    const TKtRange R = Model.GetABCTextRangeFromAttachIndex(AAttach, TGPPointF(0, 0));
    if (R.IsInvalidOrEmpty()) return false;
    // Everything below changes this copy, so a later refusal leaves the model's item as it was.
    TrecVek4SectionItem_Attachments V = Item->Value;
    const TActionInfo I = ActionInfo(Action);
    // The kinds that ignore what they cannot do write their line back unchanged.
    const bool bLenient = AKind == satitText || AKind == satitExtend || AKind == satitBranch;
    // The step is multiplied by the unit direction from ActionInfo: a large move up of a volta
    // bracket adds -1 * 0.5, so a y offset of 2 becomes 1.5.
    const float MoveStep = AKind == satitFangZi   ? (I.bLarge ? 0.5f : 0.05f)
                           : AKind == satitBranch ? (I.bLarge ? 0.5f : 0.1f)
                                                  : (I.bLarge ? 1.0f : 0.1f);
    TChange Change = chUnhandled;
    if (IsMove(I)) {
        V.Header.OffsetCoef += I.Move * MoveStep;
        Change = chChanged;
    } else {
        switch (AKind) {
        case satitArc:
            // Only a purely horizontal size action passes; the XY actions set SizeY as well and
            // stay chUnhandled, which refuses them for an arc. Both lengths change by the same
            // amount, so their difference stays until one meets its minimum: Length_Full 10 and
            // Length_LeftOrRight 6 narrowed by 5 give 5 and 1, and the 1 is then raised to 3.
            if (I.SizeY == 0 && I.SizeX != 0) {
                const float d = I.SizeX * (I.bLarge ? 5.0f : 0.5f);
                V.Arc.Length_Full += d;
                V.Arc.Length_LeftOrRight += d;
                Change = chChanged;
            }
            break;
        case satitDynamic:
            if (I.SizeY == 0 && I.SizeX != 0) {
                V.ADynamic.Length += I.SizeX * (I.bLarge ? 10.0f : 1.0f);
                Change = chChanged;
            }
            break;
        case satitFangZi:
            if (I.SizeY == 0 && I.SizeX != 0) {
                V.FangZi.Length += I.SizeX * (I.bLarge ? 5.0f : 0.5f);
                Change = chChanged;
            }
            break;
        case satitOften:
            // tnNone leaves only the size actions, and as this kind is not lenient, a turn or
            // mirror ends in a refusal.
            Change = ChangeTransform(V.Often.Transform, I, Action, I.bLarge ? 1.0f : 0.1f, tnNone);
            break;
        case satitText:
            Change = ChangeTransform(V.Text.Transform, I, Action, I.bLarge ? 1.0f : 0.1f, tnAll);
            break;
        case satitExtend:
            Change = ChangeTransform(V.Extend.Transform, I, Action, I.bLarge ? 1.0f : 0.1f, tnQuarter);
            break;
        case satitBranch:
            // The large step is half that of the other scaled kinds, so a scale of 1 can be
            // narrowed once to 0.5; the next large step would give 0 and is refused.
            Change = ChangeTransform(V.Branch.Transform, I, Action, I.bLarge ? 0.5f : 0.1f, tnNone);
            break;
        default:
            break;
        }
    }
    // chRefused stops the lenient kinds as well: they put up with an action they have no use for,
    // but not with a scale that has become too small.
    if (Change == chRefused || (Change == chUnhandled && !bLenient)) return false;
    // The kinds' shortest lengths, applied after every action.
    switch (AKind) {
    // The limits hold after a mere move too, so an arc stored with a length of 2 comes back with 3
    // when it is nudged aside. Meeting a limit is no refusal: a volta bracket of 5.2 narrowed by
    // 0.5 reaches 4.7 and is planned as 5.
    case satitArc:
        if (V.Arc.Length_Full <= 3) V.Arc.Length_Full = 3;
        if (V.Arc.Length_LeftOrRight <= 3) V.Arc.Length_LeftOrRight = 3;
        break;
    case satitDynamic:
        if (V.ADynamic.Length <= 3) V.ADynamic.Length = 3;
        break;
    case satitFangZi:
        if (V.FangZi.Length < 5) V.FangZi.Length = 5;
        break;
    default:
        break;
    }
    TextReplaceItem.Initialize(R, V.ToABCText());
    return true;
}

// The caller has already asked whether the highlight is of the kind and passes the answer as
// bKind. The attach index is read only after that test, so it is not asked for when the highlight
// is something else.
bool InlineEditAttach_Highlight(const TVek4SimpleBuffer &Model, bool bKind,
                                TVek4SectionAttachmentsItemType AKind, TVek4InlineChangeAction Action,
                                TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    if (!bKind) return false;
    return InlineEditAttach(Model, Model.Highlight_GetAttachIndex(), AKind, Action, TextReplaceItem);
}

} // namespace

bool CanInlineEditAttachArc(const TVek4SimpleBuffer &Model, int32_t AAttachArc,
                            TVek4InlineChangeAction Action, TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return InlineEditAttach(Model, AAttachArc, satitArc, Action, TextReplaceItem);
}
bool CanInlineEditAttachDynamic(const TVek4SimpleBuffer &Model, int32_t AAttachDynamic,
                                TVek4InlineChangeAction Action, TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return InlineEditAttach(Model, AAttachDynamic, satitDynamic, Action, TextReplaceItem);
}
bool CanInlineEditAttachFangZi(const TVek4SimpleBuffer &Model, int32_t AAttachFangZi,
                               TVek4InlineChangeAction Action, TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return InlineEditAttach(Model, AAttachFangZi, satitFangZi, Action, TextReplaceItem);
}
bool CanInlineEditAttachOften(const TVek4SimpleBuffer &Model, int32_t AAttachOften,
                              TVek4InlineChangeAction Action, TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return InlineEditAttach(Model, AAttachOften, satitOften, Action, TextReplaceItem);
}
bool CanInlineEditAttachText(const TVek4SimpleBuffer &Model, int32_t AAttachText,
                             TVek4InlineChangeAction Action, TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return InlineEditAttach(Model, AAttachText, satitText, Action, TextReplaceItem);
}
bool CanInlineEditAttachExtend(const TVek4SimpleBuffer &Model, int32_t AAttachExtend,
                               TVek4InlineChangeAction Action, TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return InlineEditAttach(Model, AAttachExtend, satitExtend, Action, TextReplaceItem);
}
bool CanInlineEditAttachBranch(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                               TVek4InlineChangeAction Action, TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return InlineEditAttach(Model, AAttachBranch, satitBranch, Action, TextReplaceItem);
}

bool CanInlineEditAttachArc_Highlight(const TVek4SimpleBuffer &Model, TVek4InlineChangeAction Action,
                                      TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return InlineEditAttach_Highlight(Model, Model.Highlight_IsAttachArc(), satitArc, Action,
                                      TextReplaceItem);
}
bool CanInlineEditAttachDynamic_Highlight(const TVek4SimpleBuffer &Model, TVek4InlineChangeAction Action,
                                          TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return InlineEditAttach_Highlight(Model, Model.Highlight_IsAttachDynamic(), satitDynamic, Action,
                                      TextReplaceItem);
}
bool CanInlineEditAttachFangZi_Highlight(const TVek4SimpleBuffer &Model, TVek4InlineChangeAction Action,
                                         TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return InlineEditAttach_Highlight(Model, Model.Highlight_IsAttachFangZi(), satitFangZi, Action,
                                      TextReplaceItem);
}
bool CanInlineEditAttachOften_Highlight(const TVek4SimpleBuffer &Model, TVek4InlineChangeAction Action,
                                        TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return InlineEditAttach_Highlight(Model, Model.Highlight_IsAttachOften(), satitOften, Action,
                                      TextReplaceItem);
}
bool CanInlineEditAttachText_Highlight(const TVek4SimpleBuffer &Model, TVek4InlineChangeAction Action,
                                       TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return InlineEditAttach_Highlight(Model, Model.Highlight_IsAttachText(), satitText, Action,
                                      TextReplaceItem);
}
bool CanInlineEditAttachExtend_Highlight(const TVek4SimpleBuffer &Model, TVek4InlineChangeAction Action,
                                         TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return InlineEditAttach_Highlight(Model, Model.Highlight_IsAttachExtend(), satitExtend, Action,
                                      TextReplaceItem);
}
bool CanInlineEditAttachBranch_Highlight(const TVek4SimpleBuffer &Model, TVek4InlineChangeAction Action,
                                         TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return InlineEditAttach_Highlight(Model, Model.Highlight_IsAttachBranch(), satitBranch, Action,
                                      TextReplaceItem);
}

// ---------------------------------------------------------------------------------------------------
// Page symbols

int32_t PageStack_PageAt(const TVek4SimpleBuffer &Model, int32_t APageIndex, const TGPPointF &APosAtPage) {
    // Pages repeat every Pitch, so the point is turned into a distance from the top of the first
    // page and divided by it. With a height of 297 and a gap of 10 the pitch is 307: y = 310 on
    // page 0 falls on page 1, and y = -20 on page 1 is 287, which is on page 0.
    const TrecVek4DocOptionsParam_Paper &Paper = DocOptions().Param_Paper;
    const double Pitch = double(Paper.Height) + double(References().PageGapY);
    // The negated test also catches a pitch that is not a number, and finite coordinates keep the
    // floor and the conversion to an integer below well defined.
    if (!(Pitch > 0) || !std::isfinite(APosAtPage.x()) || !std::isfinite(APosAtPage.y())) return -1;
    if (APosAtPage.x() < 0 || APosAtPage.x() > Paper.Width) return -1;
    const double y = APageIndex * Pitch + APosAtPage.y();
    // Page stays a double until it is known to lie within the page count, so a very distant point
    // cannot overflow the conversion.
    const double Page = std::floor(y / Pitch);
    if (Page < 0 || Page >= Model.GetPagesCount()) return -1;
    // Below the paper of that page lies the gap, which belongs to no page.
    return y - Page * Pitch <= Paper.Height ? int32_t(Page) : -1;
}

bool CanInlineEditPageSymbol(const TVek4SimpleBuffer &Model, int32_t APageSymbolIndex,
                             TVek4InlineChangeAction Action, TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    if (Action > aticaRotate180AndMirror) return false;
    const TrecVek4SectionItem_Page *Item = Model.GetSectionItemPtr_Page(APageSymbolIndex);
    if (!Item) return false;
    TVek4Symbol *S = Model.PageBuffer_GetSymbol(APageSymbolIndex);
    if (!S) return false;
    const TActionInfo I = ActionInfo(Action);
    TrecVek4PagePos P = Item->Header.Location;
    P.PosAtPage += I.Move * (I.bLarge ? 2.5 : 0.5);
    // Only the size of the bounds is used. PosAtPage is taken as the upper left corner, so half
    // the width and height lead to the centre.
    const TGPRectF Bounds = S->Bounds();
    const TGPPointF Centre = P.PosAtPage + TGPPointF(Bounds.width() / 2, Bounds.height() / 2);
    const int32_t Page = PageStack_PageAt(Model, P.PageIndex, Centre);
    // A result of -1 passes, so the centre may stand in the gap. With a height of 297 and a gap of
    // 10, a centre at y = -9 on page 1 lies at 298, in the gap, and is allowed; at y = -11 it lies
    // at 296, on page 0, and is refused, because P.PageIndex is not changed here.
    if (Page >= 0 && Page != P.PageIndex) return false;
    return CanChangePageSymbolPos(Model, APageSymbolIndex, P, TextReplaceItem);
}

bool CanInlineEditPageSymbol_Highlight(const TVek4SimpleBuffer &Model, TVek4InlineChangeAction Action,
                                       TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    if (!Model.Highlight_IsPage()) return false;
    return CanInlineEditPageSymbol(Model, Model.Highlight_GetPageSymbolIndex(), Action, TextReplaceItem);
}
