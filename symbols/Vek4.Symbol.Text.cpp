/*
 * Lays out a row of text elements as one filled outline with its box, and builds the quoted-text
 * symbol on top of that. Score-language text is read into elements; a pen then walks the row, a
 * dispatcher turns an element into an outline and a box, and the right edge of that box moves the
 * pen. The same walk runs in two modes, measuring (box only) and drawing. The symbol measures for
 * its bounds and draws for its elements, both from its record and the same start point, so a
 * change to one mode's boxes must be made in the other.
 */
#include "Vek4.Symbol.Text.h"

#include "MyUtils.GDIPlus.Path.h"
#include "Vek4.ABC.Common.h"
#include "Vek4.ABC.SymbolKeyAndMeters.h"
#include "Vek4.ABC.SymbolText.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.PureNote.h"
#include "Vek4.Symbol.KeySignature.h"
#include "Vek4.Symbol.LinePath.h"
#include "Vek4.Symbol.Note.h"
#include "Vek4.Symbol.TextElementDrawing.h"

using namespace TKtGDIPlusPath;

namespace {

// The outline of a line, box or arc element.
TKtPathPtr LineElement_CreatePath(const TRecVek4TextElement &E, TGPPointF APt, TGPRectF &R, bool bOnlyCalc);

// The outline and box of one element that draws, its start point on APt.
TKtPathPtr Element_CreatePath(const TRecVek4TextElement &E, TGPPointF APt, TVek4FontUsage AFontUsage,
                              TGPRectF &R, bool bOnlyCalc) {
    // The box starts empty, so a kind that the switch does not handle comes back as drawing
    // nothing, and the layout then leaves the pen where it is.
    RectF_SetEmpty(R);
    const TKtGraphics *g = DestGraphics_Get();
    TKtPathPtr P;
    switch (E.aType) {
    case stetNormalText: {
        P = TextPath_GetCachedAtPos(AFontUsage, E.NormalText, APt, bOnlyCalc, R, rpLeftMiddle);
        // The dots of an ellipsis sit on the baseline; they belong on the middle line.
        if (!bOnlyCalc && !PathIsEmpty(P.get()) && ABC_IsEllipsis(E.NormalText)) {
            // Only the outline moves; R stays as it was, so measuring and drawing report the same
            // box. With the box centred at y = -2 and the dots at y = -1, the outline goes up by
            // 1.
            const QRectF ink = P->GetTightBounds();
            PathTranslate(P.get(), 0, float(R.center().y() - ink.center().y()));
        }
        break;
    }
    case stetMultiLineRightAlignText:
        P = CreateTextPath_MultiLines(g, Font_GetByUsage(AFontUsage), E.MultiLineRightAlignText, APt, 0,
                                      StringAlignmentFar, R, bOnlyCalc);
        break;
    case stetKeyAndMeters:
        KeyAndMeters_CreatePath(E.KeyAndMeters, APt, R, P, bOnlyCalc);
        break;
    case stetPureNote: {
        // Only the music part comes from the element and the rest of the note keeps its defaults.
        // The note's separate outlines are merged because an element hands back a single path.
        TrecVek4PureNote note;
        note.SetToDefault();
        note.MusicNote = E.PureNote;
        TPureNoteElementPaths paths;
        PureNote_CreatePathsAt(R, g, note, APt, bOnlyCalc, paths);
        PureNotePaths_Merge(paths, P);
        break;
    }
    case stetTempo: {
        // The call reports a centre height that the row does not use: the mark is placed by APt
        // alone.
        float centerY = 0;
        SymbolTempoMark_CreatePath(E.Tempo, E.TempoIsType, APt, R, centerY, bOnlyCalc, P);
        break;
    }
    case stetGrace:
        // Grace groups, like the chords below, take the document's default main note style;
        // AFontUsage has no effect on them.
        SymbolNote_CreateGraceGroupPathAt(g, APt, R, P, DocOptions().NoteMainStyle_Default, E.bGraceIsRight,
                                          E.bGraceIs8th, E.GracePitches);
        break;
    case stetChord: {
        TSymbolNoteElementPaths paths;
        SymbolNote_CreateChordPathsAt(
            g, APt, R, paths,
            TrecVek4NoteStyleIndex::Create(DocOptions().NoteMainStyle_Default, E.ChordSubStyle),
            E.ChordPitches);
        PureNotePaths_Merge(paths, P);
        break;
    }
    case stetBarNumber:
        P = BarNumber_CreatePath(APt, E.BarNumber_Text, E.BarNumber_FrameType, AFontUsage, R, bOnlyCalc);
        break;
    case stetWaveLine:
    case stetSolidLine:
    case stetGeneralLine:
    case stetRectangle:
    case stetEllipse:
    case stetArc:
        P = LineElement_CreatePath(E, APt, R, bOnlyCalc);
        break;
    case stetInsideMeasure:
        // The sign's text is fixed to fuText, so it looks the same whatever role the surrounding
        // row is set in.
        P = InsideMeasure_CreatePath(APt, E.InsideMeasure_type, E.InsideMeasure_Length, E.InsideMeasure_Text,
                                     fuText, R, bOnlyCalc);
        break;
    case stetChordName:
        P = ChordName_CreatePath(APt, E.ChordName_Text, R, bOnlyCalc);
        break;
    case stetNoteWithCircle:
        P = NoteWithCircle_CreatePath(APt, E.NoteWithCircle_Text, R);
        break;
    case stetScatterText:
        P = ScatterText_CreatePath(APt, E.ScatterText, AFontUsage, R, bOnlyCalc);
        break;
    case stetLinesAndCurves: {
        TrecLinesAndCurvesData data;
        P = LinesAndCurvesText_CreatePath(APt, E.LinesAndCurves_Str, R, data, bOnlyCalc);
        break;
    }
    default:
        break;
    }
    // Grace groups, chords, arcs and notes in a circle take no measuring flag and build their
    // outline anyway. Dropping it here keeps the rule that a measuring call returns a box and no
    // path.
    if (bOnlyCalc) P.reset();
    return P;
}

TKtPathPtr LineElement_CreatePath(const TRecVek4TextElement &E, TGPPointF APt, TGPRectF &R, bool bOnlyCalc) {
    RectF_SetEmpty(R);
    // Wave, solid and general lines are sized from the default style's digit, not from the text's
    // font role; boxes and arcs do not use it.
    const TGPSizeF digit = DocOptions().GetNormalStyleDigitSize();
    switch (E.aType) {
    case stetWaveLine:
        return WaveLine_CreatePath(digit, APt, E.WaveLine_AType, E.WaveLine_Length, E.WaveLine_bVert, false,
                                   false, false, R, bOnlyCalc);
    case stetSolidLine:
        return SolidLine_CreatePath(digit, APt, E.SolidLine_bVert, E.SolidLine_Length, false, false, R,
                                    bOnlyCalc);
    case stetGeneralLine: {
        bool left = false, right = false;
        TextElement_GetGeneralLineHooks(E, left, right);
        return GeneralLine_CreatePath(digit, APt, E.GeneralLine_Type, E.GeneralLine_Length,
                                      E.GeneralLine_bVert, left, right, E.GeneralLine_Text,
                                      E.GeneralLine_TextPos, E.GeneralLine_bFangZiIsDown, R, bOnlyCalc);
    }
    // Boxes are filled in a text symbol whatever their flags say; an attached text strokes the unfilled ones.
    case stetRectangle:
        return TextRectangle_CreatePath(APt, E.Rectangle_Size, R, bOnlyCalc);
    case stetEllipse:
        return TextEllipse_CreatePath(APt, E.Ellipse_Size, R, bOnlyCalc);
    case stetArc:
        return TextArc_CreatePath(APt, E.Arc_Style, R, E.Arc_Length);
    default:
        return nullptr;
    }
}

} // namespace

void TextElement_GetGeneralLineHooks(const TRecVek4TextElement &AElement, bool &AbLeftHook,
                                     bool &AbRightHook) {
    // Both answers are cleared before the kind is looked at, so a caller may pass uninitialised
    // flags and any other element or line kind reads as having no hooks.
    AbLeftHook = AbRightHook = false;
    if (AElement.aType != stetGeneralLine) return;
    // GeneralLine_TextPos counts only when there is a text. A left part with its text at fztpStart
    // loses its hook, since the text stands there; with the same position but an empty text it
    // keeps it.
    const bool noText = AElement.GeneralLine_Text.isEmpty();
    switch (AElement.GeneralLine_Type) {
    case gltDashedFangZi_Full:
    case gltSolidFangZi_Full:
        AbLeftHook = AbRightHook = true;
        break;
    case gltDashedFangZi_Left:
    case gltSolidFangZi_Left:
        AbLeftHook = noText || AElement.GeneralLine_TextPos != fztpStart;
        break;
    case gltDashedFangZi_Right:
    case gltSolidFangZi_Right:
        AbRightHook = noText || AElement.GeneralLine_TextPos != fztpEnd;
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------------
// Layout

TKtPathPtr TVek4SymbolText::CreatePath_Text_FromElementArray(const TVek4TextElementArray &ElementArray,
                                                             TGPPointF Pt_LeftMiddle,
                                                             TVek4FontUsage AFontUsage, TGPRectF &ABounds,
                                                             bool bOnlyCalc) {
    ABounds = TGPRectF(0, 0, 0, 0);
    TKtPathPtr result = bOnlyCalc ? nullptr : KtPath_New();
    float x = float(Pt_LeftMiddle.x());
    const float y = float(Pt_LeftMiddle.y());
    for (const TRecVek4TextElement &E : ElementArray) {
        switch (E.aType) {
        case stetInvalid:
            break;
        case stetWhiteSpace:
        case stetGap: {
            // With a font size of 4, three blanks move the pen by 3 * 4 / 4 = 3.
            const float w =
                E.aType == stetGap ? E.Gap : float(E.WhiteSpaceCount) * Font_GetSize(AFontUsage) / 4;
            x += w;
            ABounds.setWidth(ABounds.width() + w);
            // Blanks alone would leave a box without height, which the empty-area test takes for
            // nothing. The token height of 0.1 lets their width count.
            if (RectF_IsEmptyArea(ABounds)) ABounds.setHeight(0.1);
            break;
        }
        default: {
            TGPRectF R;
            TKtPathPtr P = Element_CreatePath(E, TGPPointF(x, y), AFontUsage, R, bOnlyCalc);
            // An element that draws nothing keeps the pen, so that the next one does not go back over
            // what is already drawn.
            if (RectF_IsEmptyArea(R)) break;
            // The pen follows the element's box, not its ink. An element boxed from 0 to 6
            // followed by a gap of 2 puts the next one at 8, and the row's box has already been
            // widened to 8 to match.
            x = float(R.right());
            RectF_UnionEx(ABounds, R, false, false);
            if (result && !PathIsEmpty(P.get())) result->AddPath(*P, false);
            break;
        }
        }
    }
    return result;
}

TVek4TextElementArray TVek4SymbolText::GetElementArray_FromABCText(const QString &Text_ABC) {
    return ABC_Text_GetElementArray(Text_ABC);
}

TKtPathPtr TVek4SymbolText::CreatePath_Text_FromABCText(const QString &Text_ABC, TGPPointF Pt_LeftMiddle,
                                                        TVek4FontUsage AFontUsage, TGPRectF &ABounds,
                                                        bool bOnlyCalc) {
    ABounds = TGPRectF(0, 0, 0, 0);
    const TVek4TextElementArray elements = GetElementArray_FromABCText(Text_ABC);
    // A text that yields no elements returns null even when drawing, while a row whose elements
    // all draw nothing returns an empty path. Callers that draw have to cope with both.
    if (elements.empty()) return nullptr;
    return CreatePath_Text_FromElementArray(elements, Pt_LeftMiddle, AFontUsage, ABounds, bOnlyCalc);
}

// ---------------------------------------------------------------------------------------------------
// Record and symbol

namespace {

// The origin is the symbol's own (0, 0) with y pointing down, hence the minus: a digit height of 4
// puts the middle line at y = -2. Measuring and drawing both start here, which keeps the box on
// the outline.
TGPPointF LeftMiddleOf(const TrecVek4SymbolText &ARec) {
    return TGPPointF(0, -ARec.NoteStyleIndex.GetDigitSize().height() / 2);
}

} // namespace

TGPRectF SymbolRec_GetBounds(const TrecVek4SymbolText &ARec) {
    TGPRectF bounds;
    TVek4SymbolText::CreatePath_Text_FromABCText(ARec.Text_ABC, LeftMiddleOf(ARec), ARec.FontUsage, bounds,
                                                 true);
    return bounds;
}

// The layout must fill a box in this mode too, but it is not needed here: CalcBounds gets its own
// from a measuring call.
void SymbolRec_GetPathes(const TrecVek4SymbolText &ARec, TVek4SymbolPathItems &AItems) {
    TGPRectF bounds;
    const TKtPathPtr path = TVek4SymbolText::CreatePath_Text_FromABCText(ARec.Text_ABC, LeftMiddleOf(ARec),
                                                                         ARec.FontUsage, bounds, false);
    SymbolPathArray_InitToFill(path.get(), AItems);
}

TVek4SymbolText::TVek4SymbolText(const TrecVek4SymbolText &ARec) {
    // The record has to be in place before Create_Finish, because the bounds and elements are
    // computed from it. The call stands in this constructor, where the overrides of this class are
    // already in force.
    SetSymbolRec(ARec);
    Create_Finish();
}

TGPRectF TVek4SymbolText::CalcBounds() {
    return SymbolRec_GetBounds(SymbolRec);
}

void TVek4SymbolText::CreateElements() {
    TVek4SymbolPathItems items;
    SymbolRec_GetPathes(SymbolRec, items);
    AddElementsFromSymbolPathes(items);
}

// The text is read again at each call, so the answer follows a record changed through SymbolRecPtr
// or SetSymbolRec.
TrecVek5MeterAndKeyAndTempo TVek4SymbolText::GetMeterAndKeyAndTempo() const {
    TrecVek5MeterAndKeyAndTempo value;
    ABC_Text_GetMeterAndKeyAndTempo(SymbolRec.Text_ABC, value);
    return value;
}

std::unique_ptr<TVek4SymbolText> ABC_Text_CreateSymbol(const TrecVek4ABCParseInfo_SymbolHeader *AHeader) {
    // The cast gives null for a null header as well as for one of another class. The class alone
    // does not settle it: the item must also be valid and marked pitText.
    const auto *info = dynamic_cast<const TrecVek4ABCParseInfo_Text *>(AHeader);
    if (!info || !info->IsValid() || info->aType != pitText) return nullptr;
    return std::make_unique<TVek4SymbolText>(info->Value);
}
