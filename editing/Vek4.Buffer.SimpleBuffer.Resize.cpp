/*
 * Turns a drag of a symbol's edge, or one keyboard length step, into planned replacements of its
 * ABC text. CanResizeLineSymbol makes a step into a length change at one edge and passes it to
 * CanResizeAttachmentsSymbol, which picks the planner for the symbol's kind and holds most kinds
 * to a minimum length. Except for voices, the planners run through ResizeItem: it copies the
 * parsed item, lets the planner change length and offset in the copy, and writes the copy over the
 * old text. A planner called directly checks its request too, but applies no minimum length.
 */
#include "Vek4.Buffer.SimpleBuffer.Resize.h"

#include "Vek4.ABC.SectionAttachments.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Buffer.SimpleBuffer.AttachBranchPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.EditProtocol.h"
#include "Vek4.Symbol.Arc.h"
#include "Vek4.Symbol.AttachExtend.h"
#include "Vek4.Symbol.AttachOften.h"
#include "Vek4.Symbol.AttachText.h"
#include "Vek4.Symbol.FangZi.h"

#include <algorithm>
#include <cmath>

namespace {

// An infinite or NaN change would otherwise be written into lengths and offsets. The comparison
// takes srtToBottom as the last edge of the enum; an edge added after it would be refused by the
// planners.
bool IsValidRequest(const TrecVek4SymbolResizeInfo &R) {
    return R.IsValid() && std::isfinite(R.LengthDelta) && R.ResizeType <= srtToBottom;
}

// Whatever is not left or right counts as vertical, so callers read false as the top or the bottom
// edge.
bool IsHorz(TVek4SymbolResizeType T) {
    return T == srtToLeft || T == srtToRight;
}

// Changes the copy of the item; False refuses.
template <typename TChange>
bool ResizeItem(const TVek4SimpleBuffer &Model, int32_t AAttachments, TVek4SymbolType AType,
                const TrecVek4SymbolResizeInfo &ResizeInfo, TrecVek4ABCTextReplaceItem &TextReplaceItem,
                TChange &&AChange) {
    Plan_Clear(TextReplaceItem);
    if (!IsValidRequest(ResizeInfo) || !Model.Attach_IsAttachments(AAttachments)) return false;
    TVek4Symbol *S = Model.Attach_GetSymbol(AAttachments);
    const TrecVek4SectiontItemWithParseInfo_Attachments *Item =
        Model.Attachments_GetItemPtr_FromAttachIndex(AAttachments);
    // This type test is what allows the AChange callbacks to static_cast S. AType must therefore
    // name the class that the callback casts to.
    if (!S || S->SymbolType() != AType || !Item) return false;
    // This range is where the whole item is rewritten, so without it there is nothing to replace.
    const TKtRange R = Model.GetABCTextRangeFromAttachIndex(AAttachments, TGPPointF(0, 0));
    if (R.IsInvalidOrEmpty()) return false;
    // A copy, so a callback may alter it and still refuse: the model stays as it was and the plan
    // stays cleared.
    TrecVek4SectionItem_Attachments V = Item->Value;
    if (!AChange(S, V, ResizeInfo.LengthDelta, ResizeInfo.ResizeType)) return false;
    TextReplaceItem.Initialize(R, V.ToABCText());
    return true;
}

// The offset of a symbol hanging by its centre: half the change on the moving side.
void ShiftCentredX(TrecVek4SectionItem_Attachments &V, float d, TVek4SymbolResizeType t) {
    // Growing by d at one end moves the centre by d / 2 that way, and the other end stays still: a
    // line from 0 to 10 that grows by 4 to the right has its centre go from 5 to 7. A negative d
    // moves the centre the opposite way.
    const float Half = WidthToDigitCoef(d) / 2;
    V.Header.OffsetCoef.rx() += t == srtToLeft ? -Half : Half;
}

// Only for a symbol whose type is sbstAttachText. ResizeItem and the switch in
// CanResizeAttachmentsSymbol both make sure of that before this is called.
TVek4SymbolAttachText *TextOf(TVek4Symbol *S) {
    return static_cast<TVek4SymbolAttachText *>(S);
}

// The length a text that draws a line-like figure reports, and which kind of figure it is.
enum TTextLineKind : uint8_t {
    // These values index the TextPlanners table in CanResizeAttachmentsSymbol. A kind added,
    // removed or moved here needs the same change there, and tlkNone must stay first to meet the
    // null entry.
    tlkNone,
    tlkWave,
    tlkSolid,
    tlkGeneral,
    tlkRectangle,
    tlkArc,
    tlkInside,
    tlkScatter
};

// Asks the text about one figure after another; the first that answers yes decides both the kind
// and ALength. The flags, types and strings read on the way are dropped, because the chosen
// planner asks for them again itself.
TTextLineKind TextLineKind(TVek4SymbolAttachText *T, float &ALength) {
    bool bVert = false, bFlag1 = false, bFlag2 = false;
    int32_t Type = 0;
    TVek4GeneralLineType GType{};
    TVek4FangZiTextPos Pos{};
    QString Text;
    QStringList Strings;
    QSizeF Size;
    if (T->IsWaveLine(bVert, ALength, Type)) return tlkWave;
    if (T->IsSolidLine(bVert, ALength)) return tlkSolid;
    if (T->IsGeneralLine(GType, bVert, bFlag1, Pos, Text, ALength)) return tlkGeneral;
    if (T->IsRectangle(Size, bFlag1, bFlag2)) {
        // The width stands for the length, since the rectangle's planner changes the width alone.
        ALength = float(Size.width());
        return tlkRectangle;
    }
    if (T->IsArc(ALength, Type)) return tlkArc;
    if (T->IsInsideMeasure(Type, ALength, Text)) return tlkInside;
    if (T->IsScatterText(ALength, Strings)) return tlkScatter;
    // ALength has no meaning with this result; the caller finds a null planner and refuses.
    return tlkNone;
}

// The anchor offset of a split piece that grew by d at the end t: a right piece hangs by its right end and
// moves when that end grows; the others hang by their left end.
void ShiftForGrownEnd(TrecVek4SectionItem_Attachments &V, bool bRightPiece, float d,
                      TVek4SymbolResizeType t) {
    // With d = 2 at the right end, a right piece's x rises by WidthToDigitCoef(2) and another
    // piece's x stays. At the left end the right piece stays and the other's x falls by that
    // amount. In each case the end that was not dragged keeps its place.
    if (bRightPiece) {
        if (t == srtToRight) V.Header.OffsetCoef.rx() += WidthToDigitCoef(d);
    } else if (t == srtToLeft) {
        V.Header.OffsetCoef.rx() -= WidthToDigitCoef(d);
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Per kind

bool CanResizeAttachmentsSymbol_AttachDynamic(const TVek4SimpleBuffer &Model, int32_t AAttachments,
                                              const TrecVek4SymbolResizeInfo &ResizeInfo,
                                              TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return ResizeItem(
        Model, AAttachments, sbstAttachDynamic, ResizeInfo, TextReplaceItem,
        [](TVek4Symbol *, TrecVek4SectionItem_Attachments &V, float d, TVek4SymbolResizeType t) {
            // The mark runs sideways only, so the top and bottom edges are refused.
            if (!IsHorz(t)) return false;
            V.ADynamic.Length += d;
            // The offset belongs to the left end, so growth to the left moves it by the full
            // change; without this the right end would move instead. Offsets are kept as
            // coefficients, hence the conversion of d.
            if (t == srtToLeft) V.Header.OffsetCoef.rx() -= WidthToDigitCoef(d);
            return true;
        });
}

bool CanResizeAttachmentsSymbol_AttachArc(const TVek4SimpleBuffer &Model, int32_t AAttachments,
                                          const TrecVek4SymbolResizeInfo &ResizeInfo,
                                          TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return ResizeItem(
        Model, AAttachments, sbstAttachArc, ResizeInfo, TextReplaceItem,
        [](TVek4Symbol *S, TrecVek4SectionItem_Attachments &V, float d, TVek4SymbolResizeType t) {
            if (!IsHorz(t)) return false;
            // The change starts from the length that the symbol reports, which is also the one the
            // minimum was measured against, and not from the length stored in the item. SetLength
            // has to come before AdjustLength, which changes the length it finds.
            V.Arc.SetLength(static_cast<TVek4SymbolAttachArc *>(S)->GetLength());
            V.Arc.AdjustLength(d);
            // The length is now set by hand, so the written item no longer asks for automatic
            // alignment.
            V.Arc.bAutoAlign = false;
            // Which end holds the offset depends on the piece: only a right piece of a split arc
            // hangs by its right end.
            ShiftForGrownEnd(V, V.Arc.IsRight(), d, t);
            return true;
        });
}

bool CanResizeAttachmentsSymbol_AttachFangZi(const TVek4SimpleBuffer &Model, int32_t AAttachments,
                                             const TrecVek4SymbolResizeInfo &ResizeInfo,
                                             TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return ResizeItem(
        Model, AAttachments, sbstAttachFangZi, ResizeInfo, TextReplaceItem,
        [](TVek4Symbol *S, TrecVek4SectionItem_Attachments &V, float d, TVek4SymbolResizeType t) {
            if (!IsHorz(t)) return false;
            // Built on the reported length as for the arc: a reported 12 with d = -3 stores 9,
            // whatever length the item held before.
            V.FangZi.Length = static_cast<TVek4SymbolAttachFangZi *>(S)->GetLength() + d;
            V.FangZi.bAutoAlign = false;
            ShiftForGrownEnd(V, V.FangZi.IsRight(), d, t);
            return true;
        });
}

bool CanResizeAttachmentsSymbol_AttachBrace(const TVek4SimpleBuffer &Model, int32_t AAttachments,
                                            const TrecVek4SymbolResizeInfo &ResizeInfo,
                                            TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return ResizeItem(
        Model, AAttachments, sbstAttachBrace, ResizeInfo, TextReplaceItem,
        [](TVek4Symbol *, TrecVek4SectionItem_Attachments &V, float d, TVek4SymbolResizeType t) {
            // The test is the reverse of the other kinds: a brace grows up or down, so the left
            // and right edges are refused.
            if (IsHorz(t)) return false;
            V.Brace.BracketLength += d;
            // The offset belongs to the top end. Pulling the top up by d takes the same amount off
            // y, and the bottom stays where it was; a drag of the bottom needs no shift.
            if (t == srtToTop) V.Header.OffsetCoef.ry() -= HeightToDigitCoef(d);
            return true;
        });
}

bool CanResizeAttachmentsSymbol_AttachOften(const TVek4SimpleBuffer &Model, int32_t AAttachments,
                                            const TrecVek4SymbolResizeInfo &ResizeInfo,
                                            TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return ResizeItem(
        Model, AAttachments, sbstAttachOften, ResizeInfo, TextReplaceItem,
        [](TVek4Symbol *S, TrecVek4SectionItem_Attachments &V, float d, TVek4SymbolResizeType t) {
            // Filled by IsLineSymbol, and compared with the dragged edge below. IsHorz(t) == bVert
            // holds exactly on a mismatch: a side edge of a vertical mark, or the top or bottom
            // edge of a horizontal one.
            bool bVert = false;
            float L = 0;
            if (!static_cast<TVek4SymbolAttachOften *>(S)->IsLineSymbol(bVert, L)) return false;
            // The scale is a ratio of lengths: a mark of no length, or one that would vanish, cannot be
            // scaled to it.
            if (!(L > 0) || !(L + d > 0) || IsHorz(t) == bVert) return false;
            // The mark has no length field, so its scale carries the change: L = 10 and d = 2 give
            // 1.2, and a scale already at 1.5 becomes 1.8.
            const float Factor = (L + d) / L;
            if (bVert) {
                V.Often.Transform.Sy *= Factor;
                // Unlike the centred extension sign, this mark hangs by its top or left end, so
                // the offset moves by the whole change, and only when that end is dragged.
                if (t == srtToTop) V.Header.OffsetCoef.ry() -= HeightToDigitCoef(d);
            } else {
                V.Often.Transform.Sx *= Factor;
                if (t == srtToLeft) V.Header.OffsetCoef.rx() -= WidthToDigitCoef(d);
            }
            return true;
        });
}

bool CanResizeAttachmentsSymbol_AttachExtend(const TVek4SimpleBuffer &Model, int32_t AAttachments,
                                             const TrecVek4SymbolResizeInfo &ResizeInfo,
                                             TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return ResizeItem(
        Model, AAttachments, sbstAttachExtend, ResizeInfo, TextReplaceItem,
        [](TVek4Symbol *S, TrecVek4SectionItem_Attachments &V, float d, TVek4SymbolResizeType t) {
            bool bVert = false;
            float L = 0;
            if (!static_cast<TVek4SymbolAttachExtend *>(S)->IsLineSymbol(bVert, L)) return false;
            // A ratio needs a real length before and after, and the negated comparisons also
            // refuse a length that is not a number. Only Sx is changed below, so only the side
            // edges are accepted.
            if (!(L > 0) || !(L + d > 0) || !IsHorz(t)) return false;
            // The present scale already belongs to L, so it is multiplied and not replaced: L = 8,
            // d = 4 and Sx = 1 give 1.5.
            V.Extend.Transform.Sx = (L + d) * V.Extend.Transform.Sx / L;
            // Scaling spreads the sign around its centre, so half the change has to go into the
            // offset to hold the other end still.
            ShiftCentredX(V, d, t);
            return true;
        });
}

bool CanResizeAttachmentsSymbol_AttachText_WaveLine(const TVek4SimpleBuffer &Model, int32_t AAttachments,
                                                    const TrecVek4SymbolResizeInfo &ResizeInfo,
                                                    TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return ResizeItem(
        Model, AAttachments, sbstAttachText, ResizeInfo, TextReplaceItem,
        [](TVek4Symbol *S, TrecVek4SectionItem_Attachments &V, float d, TVek4SymbolResizeType t) {
            bool bVert = false;
            float L = 0;
            int32_t Type = 0;
            // The edge must lie along the line: a horizontal wave takes left and right, a vertical
            // one takes top and bottom.
            if (!TextOf(S)->IsWaveLine(bVert, L, Type) || IsHorz(t) == bVert) return false;
            // The figure lives in the item's text, so the text is rebuilt whole from what
            // IsWaveLine read; direction and type go back as they were and only the length
            // differs.
            V.Text.SetABCTextToWaveLine(bVert, L + d, Type);
            // A horizontal wave hangs by its centre and moves by half the change. A vertical one
            // hangs by its top, so it moves by the whole change at the top and not at all at the
            // bottom.
            if (!bVert)
                ShiftCentredX(V, d, t);
            else if (t == srtToTop)
                V.Header.OffsetCoef.ry() -= HeightToDigitCoef(d);
            return true;
        });
}

bool CanResizeAttachmentsSymbol_AttachText_SolidLine(const TVek4SimpleBuffer &Model, int32_t AAttachments,
                                                     const TrecVek4SymbolResizeInfo &ResizeInfo,
                                                     TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return ResizeItem(
        Model, AAttachments, sbstAttachText, ResizeInfo, TextReplaceItem,
        [](TVek4Symbol *S, TrecVek4SectionItem_Attachments &V, float d, TVek4SymbolResizeType t) {
            bool bVert = false;
            float L = 0;
            if (!TextOf(S)->IsSolidLine(bVert, L) || IsHorz(t) == bVert) return false;
            V.Text.SetABCTextToSolidLine(bVert, L + d);
            // The same anchors as for the wave line. A horizontal line of 20 shortened by 4 at the
            // right becomes 16, and its centre goes 2 to the left, so the left end stays.
            if (!bVert)
                ShiftCentredX(V, d, t);
            else if (t == srtToTop)
                V.Header.OffsetCoef.ry() -= HeightToDigitCoef(d);
            return true;
        });
}

bool CanResizeAttachmentsSymbol_AttachText_GeneralLine(const TVek4SimpleBuffer &Model, int32_t AAttachments,
                                                       const TrecVek4SymbolResizeInfo &ResizeInfo,
                                                       TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return ResizeItem(
        Model, AAttachments, sbstAttachText, ResizeInfo, TextReplaceItem,
        [](TVek4Symbol *S, TrecVek4SectionItem_Attachments &V, float d, TVek4SymbolResizeType t) {
            TVek4GeneralLineType Type{};
            bool bVert = false, bDown = false;
            TVek4FangZiTextPos Pos{};
            QString Text;
            float L = 0;
            if (!TextOf(S)->IsGeneralLine(Type, bVert, bDown, Pos, Text, L) || IsHorz(t) == bVert)
                return false;
            // The text and the flags read above are handed back unchanged. The arguments stand in
            // another order than in IsGeneralLine: the length comes third here and the position
            // after the text.
            V.Text.SetABCTextToGeneralLine(Type, bVert, L + d, Text, Pos, bDown);
            if (!bVert) {
                ShiftCentredX(V, d, t);
            } else {
                // This figure is centred in both directions, unlike the vertical wave and solid
                // lines, so a drag of the bottom moves it too: d = 6 there adds
                // HeightToDigitCoef(6) / 2 to y.
                const float Half = HeightToDigitCoef(d) / 2;
                V.Header.OffsetCoef.ry() += t == srtToTop ? -Half : Half;
            }
            return true;
        });
}

bool CanResizeAttachmentsSymbol_AttachText_Rectangle(const TVek4SimpleBuffer &Model, int32_t AAttachments,
                                                     const TrecVek4SymbolResizeInfo &ResizeInfo,
                                                     TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return ResizeItem(
        Model, AAttachments, sbstAttachText, ResizeInfo, TextReplaceItem,
        [](TVek4Symbol *S, TrecVek4SectionItem_Attachments &V, float d, TVek4SymbolResizeType t) {
            QSizeF Size;
            bool bDashed = false, bFilled = false;
            if (!TextOf(S)->IsRectangle(Size, bDashed, bFilled) || !IsHorz(t)) return false;
            // Only the width takes the change: 40 by 10 with d = 5 becomes 45 by 10. The top and
            // bottom edges were refused above, so the height passes through as it was.
            V.Text.SetABCTextToRectangle(QSizeF(Size.width() + d, Size.height()), bDashed, bFilled);
            ShiftCentredX(V, d, t);
            return true;
        });
}

bool CanResizeAttachmentsSymbol_AttachText_Arc(const TVek4SimpleBuffer &Model, int32_t AAttachments,
                                               const TrecVek4SymbolResizeInfo &ResizeInfo,
                                               TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return ResizeItem(
        Model, AAttachments, sbstAttachText, ResizeInfo, TextReplaceItem,
        [](TVek4Symbol *S, TrecVek4SectionItem_Attachments &V, float d, TVek4SymbolResizeType t) {
            float L = 0;
            int32_t Style = 0;
            if (!TextOf(S)->IsArc(L, Style) || !IsHorz(t)) return false;
            // An arc drawn by a text item, not one of type sbstAttachArc: it has no left or right
            // piece and no alignment flag to look after, so the style is written back and the
            // centre is shifted.
            V.Text.SetABCTextToArc(L + d, Style);
            ShiftCentredX(V, d, t);
            return true;
        });
}

bool CanResizeAttachmentsSymbol_AttachText_InsideMeasureSymbol(const TVek4SimpleBuffer &Model,
                                                               int32_t AAttachments,
                                                               const TrecVek4SymbolResizeInfo &ResizeInfo,
                                                               TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return ResizeItem(
        Model, AAttachments, sbstAttachText, ResizeInfo, TextReplaceItem,
        [](TVek4Symbol *S, TrecVek4SectionItem_Attachments &V, float d, TVek4SymbolResizeType t) {
            int32_t Type = 0;
            float L = 0;
            QString Text;
            if (!TextOf(S)->IsInsideMeasure(Type, L, Text) || !IsHorz(t)) return false;
            // Type and Text have to be read first and written back, because the call replaces the
            // whole text of the item; leaving them out would lose them.
            V.Text.SetABCTextToInsideMeasure(Type, L + d, Text);
            ShiftCentredX(V, d, t);
            return true;
        });
}

bool CanResizeAttachmentsSymbol_AttachText_ScatterText(const TVek4SimpleBuffer &Model, int32_t AAttachments,
                                                       const TrecVek4SymbolResizeInfo &ResizeInfo,
                                                       TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return ResizeItem(
        Model, AAttachments, sbstAttachText, ResizeInfo, TextReplaceItem,
        [](TVek4Symbol *S, TrecVek4SectionItem_Attachments &V, float d, TVek4SymbolResizeType t) {
            float L = 0;
            QStringList Strings;
            if (!TextOf(S)->IsScatterText(L, Strings) || !IsHorz(t)) return false;
            // The same strings in the same order go back with the new length, and the centred
            // shift keeps the end that was not dragged in place.
            V.Text.SetABCTextToScatterText(L + d, Strings);
            ShiftCentredX(V, d, t);
            return true;
        });
}

// ---------------------------------------------------------------------------------------------------
// By a delta, and by keyboard steps

bool CanResizeAttachmentsSymbol(const TVek4SimpleBuffer &Model, int32_t AAttachments,
                                const TrecVek4SymbolResizeInfo &ResizeInfo,
                                TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    // Checked here as well as in the planners, because the minimum length is worked out from
    // LengthDelta before a planner sees it, and a NaN must not reach that sum.
    if (!IsValidRequest(ResizeInfo) || !Model.Attach_IsAttachments(AAttachments)) return false;
    TVek4Symbol *S = Model.Attach_GetSymbol(AAttachments);
    const TrecVek4SectionItem_Attachments *Item = Model.Attachments_GetPtr_FromAttachIndex(AAttachments);
    if (!S || !Item) return false;
    using TPlanner = bool (*)(const TVek4SimpleBuffer &, int32_t, const TrecVek4SymbolResizeInfo &,
                              TrecVek4ABCTextReplaceItem &);
    // Stays null for a text that draws none of the known figures; the test after the switch then
    // refuses.
    TPlanner Planner = nullptr;
    float L = 0, Minimum = 0;
    // Turned off for the two kinds that are resized by a scale factor. They have no minimum here;
    // their planners refuse a change that would leave no length.
    bool bClamp = true;
    switch (S->SymbolType()) {
    case sbstAttachDynamic:
        // L has to be the length that the planner itself starts from, here the stored one, or the
        // minimum would be measured from the wrong place.
        L = Item->ADynamic.Length, Minimum = 3, Planner = CanResizeAttachmentsSymbol_AttachDynamic;
        break;
    case sbstAttachArc:
        // Taken from the symbol and not from the item, to match the arc planner, which also starts
        // from GetLength.
        L = static_cast<TVek4SymbolAttachArc *>(S)->GetLength(), Minimum = 2;
        Planner = CanResizeAttachmentsSymbol_AttachArc;
        break;
    case sbstAttachFangZi:
        L = static_cast<TVek4SymbolAttachFangZi *>(S)->GetLength(), Minimum = 5;
        Planner = CanResizeAttachmentsSymbol_AttachFangZi;
        break;
    case sbstAttachBrace:
        L = Item->Brace.BracketLength, Minimum = 4, Planner = CanResizeAttachmentsSymbol_AttachBrace;
        break;
    case sbstAttachText: {
        Minimum = 4;
        // Indexed by TTextLineKind, so the entries must follow the order of that enum, with the
        // null entry for tlkNone.
        static constexpr TPlanner TextPlanners[] = {nullptr,
                                                    CanResizeAttachmentsSymbol_AttachText_WaveLine,
                                                    CanResizeAttachmentsSymbol_AttachText_SolidLine,
                                                    CanResizeAttachmentsSymbol_AttachText_GeneralLine,
                                                    CanResizeAttachmentsSymbol_AttachText_Rectangle,
                                                    CanResizeAttachmentsSymbol_AttachText_Arc,
                                                    CanResizeAttachmentsSymbol_AttachText_InsideMeasureSymbol,
                                                    CanResizeAttachmentsSymbol_AttachText_ScatterText};
        // One call does two jobs: its result picks the planner, and it writes L, which the minimum
        // length needs below.
        Planner = TextPlanners[TextLineKind(TextOf(S), L)];
        break;
    }
    case sbstAttachOften:
        bClamp = false, Planner = CanResizeAttachmentsSymbol_AttachOften;
        break;
    case sbstAttachExtend:
        bClamp = false, Planner = CanResizeAttachmentsSymbol_AttachExtend;
        break;
    case sbstAttachBranch:
        // A voice's length is its notes' spacing: no minimum, several items.
        return CanResizeAttachmentsSymbol_AttachBranch(Model, AAttachments, ResizeInfo, TextReplaceItems);
    default:
        return false;
    }
    if (!Planner) return false;
    TrecVek4SymbolResizeInfo Info = ResizeInfo;
    // The limit is put on the resulting length and turned back into a change: L = 6, a minimum of
    // 5 and a delta of -3 give max(3, 5) - 6 = -1. A symbol already below its minimum is brought
    // up to it: L = 2, a minimum of 4 and a delta of -1 give +2.
    if (bClamp) Info.LengthDelta = std::max(L + ResizeInfo.LengthDelta, Minimum) - L;
    TrecVek4ABCTextReplaceItem TextReplaceItem;
    // The planner gets the limited copy of the request, not the caller's. It may still refuse, for
    // instance when the edge does not suit the figure, and the plan then stays empty.
    if (!Planner(Model, AAttachments, Info, TextReplaceItem)) return false;
    ABC_TextReplaceItems_Add(TextReplaceItems, TextReplaceItem);
    return true;
}

bool CanResizeLineSymbol(const TVek4SimpleBuffer &Model, int32_t AAttachments, TVek4InlineChangeAction Action,
                         TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    // A signed number of digit coefficients: negative shortens, positive lengthens. A large step
    // is 1 and a small one 0.2, so five small steps ask for as much as one large step.
    float Steps = 0;
    bool bVert = false;
    switch (Action) {
    case aticaLength_Horz_Narrow_Large:
        Steps = -1;
        break;
    case aticaLength_Horz_Enlarge_Large:
        Steps = 1;
        break;
    case aticaLength_Horz_Narrow_Small:
        Steps = -0.2f;
        break;
    case aticaLength_Horz_Enlarge_Small:
        Steps = 0.2f;
        break;
    case aticaLength_Vert_Narrow_Large:
        Steps = -1, bVert = true;
        break;
    case aticaLength_Vert_Enlarge_Large:
        Steps = 1, bVert = true;
        break;
    case aticaLength_Vert_Narrow_Small:
        Steps = -0.2f, bVert = true;
        break;
    case aticaLength_Vert_Enlarge_Small:
        Steps = 0.2f, bVert = true;
        break;
    default:
        return false;
    }
    // A step moves the bottom or the right edge, so the top or left end stays. DigitCoefToHeight
    // and DigitCoefToWidth turn the coefficient into the unit of LengthDelta.
    TrecVek4SymbolResizeInfo Info;
    if (bVert)
        Info.Initialize(srtToBottom, DigitCoefToHeight(Steps));
    else
        Info.Initialize(srtToRight, DigitCoefToWidth(Steps));
    // The right piece of a split arc or volta bracket grows at its left end, which the arrow then moves.
    if (const TrecVek4SectionItem_Attachments *Item = Model.Attachments_GetPtr_FromAttachIndex(AAttachments))
        if ((Item->IsArc() && Item->Arc.IsRight()) || (Item->IsFangZi() && Item->FangZi.IsRight()))
            Info.Initialize(srtToLeft, -Info.LengthDelta);
    // For a right piece the sign was turned because a move to the right that lengthens a symbol at
    // its right end shortens it at its left end. Steps pass through the same minimum lengths as a
    // drag, and a vertical step on a horizontal figure is refused by its planner.
    return CanResizeAttachmentsSymbol(Model, AAttachments, Info, TextReplaceItems);
}

bool CanResizeAttachmentsSymbol_AttachBranch(const TVek4SimpleBuffer &Model, int32_t AAttachments,
                                             const TrecVek4SymbolResizeInfo &ResizeInfo,
                                             TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    // Tested again because this planner can be called directly, without CanResizeAttachmentsSymbol
    // before it.
    if (!IsValidRequest(ResizeInfo) || !Model.Attach_IsAttachments(AAttachments)) return false;
    const TVek4Symbol *S = Model.Attach_GetSymbol(AAttachments);
    if (!S || S->SymbolType() != sbstAttachBranch) return false;
    const float D = ResizeInfo.LengthDelta;
    switch (ResizeInfo.ResizeType) {
    case srtToLeft: // the start moves left as the voice grows, so its right end stays
        // The first number is the change of length and the second the move of the start: D = 4
        // asks for 4 more length with the start 4 further left.
        return CanEditAttachBranch_AdjustLengthAndPos(Model, AAttachments, D, -D, TextReplaceItems);
    case srtToRight:
        // The start does not move here, so the whole change shows at the right end.
        return CanEditAttachBranch_AdjustLengthAndPos(Model, AAttachments, D, 0, TextReplaceItems);
    default:
        // The top and bottom edges are refused, since a voice is resized only along its notes.
        return false;
    }
}
