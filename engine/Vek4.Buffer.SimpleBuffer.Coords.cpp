// Points of the view and the pages turned into places of the score and back, and the caret.

#include "Vek4.Buffer.SimpleBuffer.h"

#include "MyUtils.GDIPlus.Transform.h"
#include "Vek4.Basic.DocOptions.h"

#include <cmath>

namespace {
// A caret place is a symbol index and a side. The right of one symbol and the left of the next are
// the same gap inside a line; the moves below mostly use the right side there and keep the left
// side for line starts and empty lines.
TrecVek4CaretPos_Index Caret(int32_t AIndex, bool AbRight) {
    return TrecVek4CaretPos_Index::Create(AIndex, AbRight);
}
// Rounds to the nearest whole number, where a plain cast would cut towards zero: -0.6 becomes -1,
// not 0. In the default rounding mode halves go to the even neighbour, so 2.5 becomes 2.
int32_t RoundToInt(double V) {
    return int32_t(std::nearbyint(V));
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// View, page and device coordinates

TrecVek4PagePos TVek4SimpleBuffer::ViewPosToPagePos(const TGPPointF &AViewPos) const {
    // The point may lie on no page, so callers must test the result with IsValid before they use
    // its page index.
    TrecVek4PagePos r;
    ViewPos_ToPagePos(PageRectArray_View, AViewPos, r);
    return r;
}

TGPPointF TVek4SimpleBuffer::PagePosToViewPos(const TrecVek4PagePos &APagePos) const {
    // A page without a rectangle is treated as if it began at the view's origin: the position
    // comes back unchanged.
    if (APagePos.PageIndex < 0 || size_t(APagePos.PageIndex) >= PageRectArray_View.size())
        return APagePos.PosAtPage;
    return PageRectArray_View[size_t(APagePos.PageIndex)].topLeft() + APagePos.PosAtPage;
}

TrecVek4PagePos TVek4SimpleBuffer::DevicePosToPagePos(const QPoint &ADevicePos) const {
    return ViewPosToPagePos(
        TKtGDIPlusTransform::DeviceToWorld_Point(DestGraphics_Get(), TGPPointF(ADevicePos)));
}

QPoint TVek4SimpleBuffer::PagePosToDevicePos(const TrecVek4PagePos &APagePos) const {
    const TGPPointF D =
        TKtGDIPlusTransform::WorldToDevice_Point(DestGraphics_Get(), PagePosToViewPos(APagePos));
    return QPoint(RoundToInt(D.x()), RoundToInt(D.y()));
}

QRect TVek4SimpleBuffer::PageRectToDeviceRect(const TrecVek4RectAtPage &ARect) const {
    const QPoint A = PagePosToDevicePos(TrecVek4PagePos::Create(ARect.PageIndex, ARect.Rect.topLeft()));
    const QPoint B = PagePosToDevicePos(TrecVek4PagePos::Create(ARect.PageIndex, ARect.Rect.bottomRight()));
    // The far corner lies just outside, as the score view's rectangles have it.
    return QRect(A.x(), A.y(), B.x() - A.x(), B.y() - A.y());
}

TrecVek4RectAtPage TVek4SimpleBuffer::DeviceRectToPageRect_ForSelectingArea(const QRect &DeviceRect) const {
    TrecVek4RectAtPage r;
    const TGPRectF V = TKtGDIPlusTransform::DeviceToWorld_Rect(
        DestGraphics_Get(),
        TGPRectF(DeviceRect.x(), DeviceRect.y(), DeviceRect.width(), DeviceRect.height()));
    // The centre alone picks the page. A rectangle that reaches over the page's edge is not
    // clipped, so its page coordinates can be negative or exceed the paper. With the centre off
    // the pages, r goes back as it was built.
    const TrecVek4PagePos P = ViewPosToPagePos(V.center());
    if (!P.IsValid()) return r;
    r.Initialize(P.PageIndex, V.translated(-PageRectArray_View[size_t(P.PageIndex)].topLeft()));
    return r;
}

// ---------------------------------------------------------------------------------------------------
// Hit test

namespace {
// The pointer is not checked, so AIndex must name an existing basic symbol. The value is the
// symbol's own position, not the left edge of its bounds.
float SymbolX(const TVek4SimpleBuffer &B, int32_t AIndex) {
    return float(B.Basic_GetSymbol(AIndex)->GetPos().x());
}
} // namespace

// The title, basic, attached and page symbols are tested separately, and a hit in one does not
// stop the others. One point can fill several fields, and the caller decides which one counts.
TrecVek4BufferPos TVek4SimpleBuffer::ViewPosToBufferPos(const TGPPointF &AViewPos) const {
    TrecVek4BufferPos r;
    if (PageRectArray_View.empty()) return r;
    const TrecVek4PagePos P = ViewPosToPagePos(AViewPos);
    if (!P.IsValid()) return r;
    r.PageIndex = P.PageIndex;
    r.PosAtPage = P.PosAtPage;
    const TGPPointF Pt = P.PosAtPage;

    // The title block's rectangle is in the coordinates of the first page, so the same point on a
    // later page must not match it.
    r.bAtTitleBlock = P.PageIndex == 0 && DestGraphics_RectContainsPoint(TitleBlockBounds, Pt);
    if (r.bAtTitleBlock)
        for (size_t i = 0; i < TitleItemsBoundsArray.size(); ++i)
            if (DestGraphics_RectContainsPoint(TitleItemsBoundsArray[i], Pt)) {
                r.TitleItemIndex = int32_t(i);
                break;
            }
    if (IsEmpty_Basic()) return r;

    const TKtRange Lines = Page_GetLineIndexRange(P.PageIndex);
    for (int32_t L = Lines.StartIndex; Lines.IsNonEmpty() && L <= Lines.GetEndIndex(); ++L)
        if (DestGraphics_RectContainsPoint(Line_GetLineRect(L), Pt)) {
            r.LineIndex = L;
            break;
        }
    // Basic symbols are searched only in the line whose rectangle holds the point, so a symbol
    // part that sticks out of the line is not hit there.
    if (r.LineIndex >= 0) {
        const TKtRange R = Line_GetBasicIndexRange(r.LineIndex);
        for (int32_t i = R.StartIndex; R.IsNonEmpty() && i <= R.GetEndIndex(); ++i)
            if (DestGraphics_RectContainsPoint(Basic_GetSymbol(i)->BoundsWithPos(), Pt)) {
                r.BasicIndex = i;
                r.ABCTextRange_Basic = GetABCTextRangeFromBasicIndex(i, false);
                break;
            }
    }

    // Attached symbols overlap each other and their notes; the smallest one under the point is the one
    // the user can mean, and of equal ones the first stays.
    float MinArea = 999999.0f;
    // All attachments of the page are tried, whether or not a line was hit, because their offsets
    // can carry them outside the line. A 30 by 20 symbol has area 600 and loses to a 12 by 10 one
    // with 120.
    for (int32_t a = 0; a < Attach_GetCount(); ++a) {
        if (GetPageIndexFromAttachIndex(a) != P.PageIndex) continue;
        const TGPRectF B = Attach_GetSymbol(a)->BoundsWithPos();
        if (!DestGraphics_RectContainsPoint(B, Pt)) continue;
        const float Area = float(B.width() * B.height());
        if (Area < MinArea) {
            MinArea = Area;
            r.AttachIndex = a;
        }
    }
    if (r.AttachIndex >= 0) r.ABCTextRange_Attach = GetABCTextRangeFromAttachIndex(r.AttachIndex, Pt);

    // Here the first match in buffer order wins, whatever its size.
    for (int32_t p = 0; p < PageBuffer_GetCount(); ++p)
        if (GetPageIndexFromPageSymbolIndex(p) == P.PageIndex &&
            DestGraphics_RectContainsPoint(PageBuffer_GetSymbol(p)->BoundsWithPos(), Pt)) {
            r.PageSymbolIndex = p;
            r.ABCTextRange_Page = GetABCTextRangeFromPageSymbolIndex(p);
            break;
        }
    return r;
}

TrecVek4BufferPos TVek4SimpleBuffer::DevicePosToBufferPos(const QPoint &ADevicePos) const {
    TrecVek4BufferPos r = ViewPosToBufferPos(
        TKtGDIPlusTransform::DeviceToWorld_Point(DestGraphics_Get(), TGPPointF(ADevicePos)));
    // The request's own point travels with the answer.
    r.DevicePos = ADevicePos;
    return r;
}

// ---------------------------------------------------------------------------------------------------
// Nearest line, symbol and note

int32_t TVek4SimpleBuffer::GetLineIndexFromPagePos(const TrecVek4PagePos &APagePos,
                                                   bool bUseTwoLinesCenterAsBorder, bool bNoEmptyLine) const {
    if (!APagePos.IsValid() || IsEmpty_Basic()) return -1;
    const TKtRange R = Page_GetLineIndexRange(APagePos.PageIndex);
    if (!Line_CheckIndex(R)) return -1;
    const float Y = float(APagePos.PosAtPage.y());
    const int32_t First = R.StartIndex, Last = R.GetEndIndex();
    // On a page that has lines a point is given the nearest one even in the margins: above the
    // first line's base gives the first, below the last line's base gives the last. Last also
    // stands when no border in the loop lies below the point.
    int32_t Result = Last;
    if (First == Last || Y < Line_GetLineBaseY(First))
        Result = First;
    else if (Y > Line_GetLineBaseY(Last))
        Result = Last;
    else
        for (int32_t k = First + 1; k <= Last; ++k) {
            // With line k - 1 ending at 100 and line k starting at 120, the border is 110: a Y of
            // 105 gives k - 1, while 110 goes on to the next test. Digit middles instead of edges
            // move the border when the lines differ in height.
            const float Border = bUseTwoLinesCenterAsBorder
                                     ? (Line_GetDigitMiddle(k - 1) + Line_GetDigitMiddle(k)) / 2
                                     : (Line_GetBottom(k - 1) + Line_GetTop(k)) / 2;
            if (Border > Y) {
                Result = k - 1;
                break;
            }
        }
    if (!bNoEmptyLine || !Line_IsEmpty(Result)) return Result;

    // The search for lines with content stays within R, so the answer does not leave the page.
    const int32_t A = FindNoEmptyLine(Result, R, true);
    const int32_t B = FindNoEmptyLine(Result, R, false);
    // One missing side leaves the other as the answer. When both are missing the result is
    // negative, so callers must expect no line on a page of empty lines.
    if (A < 0 || B < 0) return A < 0 ? B : A;
    // Between two lines with empty ones in between, the whole span from A's top to B's bottom is split.
    const float Border = bUseTwoLinesCenterAsBorder ? (Line_GetDigitMiddle(A) + Line_GetDigitMiddle(B)) / 2
                                                    : (Line_GetTop(A) + Line_GetBottom(B)) / 2;
    return Y < Border ? A : B;
}

int32_t TVek4SimpleBuffer::GetBasicIndexFromPosXAndLineIndex(float PosX, int32_t ALineIndex,
                                                             bool bUseTwoSymbolCenterAsBorder) const {
    if (IsEmpty_Basic()) return -1;
    // PagePosToBasicIndex hands on its line without a check, so a line of -1 has to be stopped by
    // the range test that follows.
    const TKtRange R = Line_GetBasicIndexRange(ALineIndex);
    if (!Basic_CheckIndex(R)) return -1;
    const int32_t First = R.StartIndex, Last = R.GetEndIndex();
    if (PosX < SymbolX(*this, First)) return First;
    if (PosX > SymbolX(*this, Last)) return Last;
    for (int32_t i = First; i < Last; ++i) {
        // For symbols at 10 and 30 the border is 20 with centres and 30 without. A PosX of 25 then
        // gives the second symbol in the first mode, and in the other the last symbol at or before
        // the point.
        const float Border = bUseTwoSymbolCenterAsBorder ? (SymbolX(*this, i) + SymbolX(*this, i + 1)) / 2
                                                         : SymbolX(*this, i + 1);
        if (Border > PosX) return i;
    }
    return Last;
}

int32_t TVek4SimpleBuffer::PagePosToBasicIndex(const TrecVek4PagePos &APagePos,
                                               bool bUseTwoLinesCenterAsBorder,
                                               bool bUseTwoSymbolCenterAsBorder, bool bNoReturn) const {
    if (!APagePos.IsValid() || IsEmpty_Basic()) return -1;
    // bNoReturn also serves as the wish to avoid empty lines, whose only symbol would be a return.
    const int32_t Line = GetLineIndexFromPagePos(APagePos, bUseTwoLinesCenterAsBorder, bNoReturn);
    const int32_t Index =
        GetBasicIndexFromPosXAndLineIndex(float(APagePos.PosAtPage.x()), Line, bUseTwoSymbolCenterAsBorder);
    // A return gives way to the symbol before it only when both are on one line: a return at 17
    // after a note at 16 gives 16. A return alone on its line stays the answer.
    if (bNoReturn && Index > 0 && Basic_IsReturn(Index) &&
        GetLineIndexFromBasicIndex(Index - 1) == GetLineIndexFromBasicIndex(Index))
        return Index - 1;
    return Index;
}

int32_t TVek4SimpleBuffer::DevicePosToBasicIndex(const QPoint &ADevicePos, bool bUseTwoLinesCenterAsBorder,
                                                 bool bUseTwoSymbolCenterAsBorder) const {
    return PagePosToBasicIndex(DevicePosToPagePos(ADevicePos), bUseTwoLinesCenterAsBorder,
                               bUseTwoSymbolCenterAsBorder, true);
}

int32_t TVek4SimpleBuffer::DevicePosToBasicIndex_NoteOnly(const QPoint &ADevicePos) const {
    return GetBasicIndexFromPagePos_NoteOnly(DevicePosToPagePos(ADevicePos));
}

int32_t TVek4SimpleBuffer::GetBasicIndexFromPagePos_NoteOnly(const TrecVek4PagePos &APagePos) const {
    if (!APagePos.IsValid() || IsEmpty_Basic()) return -1;
    const TKtRange Lines = Page_GetLineIndexRange(APagePos.PageIndex);
    if (!Line_CheckIndex(Lines)) return -1;
    const float X = float(APagePos.PosAtPage.x()), Y = float(APagePos.PosAtPage.y());

    // Lines without notes are passed over, and Prev holds the last line with notes whose digit
    // middle is not below the point. If Prev ends at 100 and the next such line starts at 140, the
    // border is 120: between the two middles, a Y of 115 gives Prev and 125 gives the next line.
    int32_t Line = -1, Prev = -1;
    for (int32_t L = Lines.StartIndex; L <= Lines.GetEndIndex(); ++L) {
        if (!Line_HasNote(L)) continue;
        if (Line_GetDigitMiddle(L) > Y) {
            Line = (Prev >= 0 && Y < (Line_GetBottom(Prev) + Line_GetTop(L)) / 2) ? Prev : L;
            break;
        }
        Prev = L;
    }
    // The loop ran out, so the point is below the last middle and that line is taken. It is still
    // -1 when no line of the page has a note.
    if (Line < 0) Line = Prev;
    if (Line < 0) return -1;

    const TKtRange R = Line_GetBasicIndexRange(Line);
    // The same nearest-of-two search across the line, on note positions: notes at 40 and 80 part
    // at 60, and other symbols between them have no say. Past the last note, that note is
    // returned.
    int32_t PrevNote = -1;
    for (int32_t i = R.StartIndex; i <= R.GetEndIndex(); ++i) {
        if (!Basic_IsNote(i)) continue;
        if (SymbolX(*this, i) > X)
            return (PrevNote >= 0 && X < (SymbolX(*this, PrevNote) + SymbolX(*this, i)) / 2) ? PrevNote : i;
        PrevNote = i;
    }
    return PrevNote;
}

// A point that matches nothing gives the document start, not an invalid caret, so the result can
// be used without a test.
TrecVek4CaretPos_Index TVek4SimpleBuffer::PagePosToCaretPos(const TrecVek4PagePos &APagePos) const {
    if (IsEmpty_Basic() || !APagePos.IsValid()) return Caret(0, false);
    const int32_t Line = GetLineIndexFromPagePos(APagePos, false, false);
    const TKtRange R = Line_GetBasicIndexRange(Line);
    if (Line < 0 || !Basic_CheckIndex(R)) return Caret(0, false);
    const float X = float(APagePos.PosAtPage.x());
    const int32_t First = R.StartIndex, Last = R.GetEndIndex();
    if (X < SymbolX(*this, First)) return Caret(First, false);
    // Right of the last symbol the caret must stay before a closing return: on an empty line it
    // goes left of the return, otherwise right of the symbol before it. Only a line without a
    // return takes the right side of its last symbol.
    if (X > SymbolX(*this, Last)) {
        if (Line_IsEmpty(Line)) return Caret(Last, false);
        if (Basic_IsReturn(Last)) return Caret(Last - 1, true);
        return Caret(Last, true);
    }
    // The centre rule is off, so the symbol found starts at or before the point. With symbols at
    // 10 and 30, an X of 25 puts the caret to the right of the first.
    return Caret(PagePosToBasicIndex(APagePos, false, false, true), true);
}

// ---------------------------------------------------------------------------------------------------
// Symbols on the device

QRect TVek4SimpleBuffer::GetDeviceRectOfSymbol(const TrecVek4SymbolBufferIndex &ASymbolBufferIndex) const {
    // The bounds are in page coordinates, so the page index has to come from the same buffer index
    // for the conversion to be right.
    TVek4Symbol *S = GetSymbolFromSymbolBufferIndex(ASymbolBufferIndex);
    if (!S) return QRect();
    TrecVek4RectAtPage R;
    R.Initialize(GetPageIndexFromSymbolBufferIndex(ASymbolBufferIndex), S->BoundsWithPos());
    return PageRectToDeviceRect(R);
}

QPoint TVek4SimpleBuffer::GetDevicePosOfBasicSymbolRefPt(int32_t ABasicIndex) const {
    const TVek4Symbol *S = Basic_GetSymbol(ABasicIndex);
    // A missing symbol gives the point (0, 0), which a real symbol could also have; a caller that
    // must tell them apart has to check the index first.
    if (!S) return QPoint(0, 0);
    return PagePosToDevicePos(TrecVek4PagePos::Create(GetPageIndexFromBasicIndex(ABasicIndex), S->GetPos()));
}

QPoint TVek4SimpleBuffer::GetDevicePosOfAttachSymbolRefPt(int32_t AAttachIndex) const {
    const TVek4Symbol *S = Attach_GetSymbol(AAttachIndex);
    if (!S) return QPoint(0, 0);
    return PagePosToDevicePos(
        TrecVek4PagePos::Create(GetPageIndexFromAttachIndex(AAttachIndex), S->GetPos()));
}

// ---------------------------------------------------------------------------------------------------
// Caret geometry and caret queries

void TVek4SimpleBuffer::ConvertCaretInfo_IndexToPosAndSize(
    const TrecVek4CaretPos_Index &ACaretInfo_Index, TrecVek4CaretPos_PtAndSize &ACaretInfo_PosAndSize) const {
    const float DigitHeight = float(DocOptions_GetDigitSize().height());
    const float CoefTop = DocOptions().BarlineHeightCoef_Top;
    // Set before the early returns, so the height is filled in each case. Coefficients of 1 at the
    // top and 0.5 at the bottom with digits 20 high give 30.
    ACaretInfo_PosAndSize.Height = (CoefTop + DocOptions().BarlineHeightCoef_Bottom) * DigitHeight;
    // An empty score has no symbol to measure from, so the caret stands where the first line would
    // begin. FirstLineTop_Min comes from CreateTitleBlock, which must have run.
    if (IsEmpty_Basic()) {
        ACaretInfo_PosAndSize.PtLT =
            TrecVek4PagePos::Create(0, TGPPointF(DocOptions().Param_Paper.MarginLeft, FirstLineTop_Min));
        return;
    }
    TrecVek4CaretPos_Index C = ACaretInfo_Index;
    if (C.BasicIndex >= Basic_GetCount()) C = Caret(Basic_GetLast(), true);
    TVek4Symbol *S = Basic_GetSymbol(C.BasicIndex);
    // For an index without a symbol only the height has been written; the position stays as the
    // caller passed it in.
    if (!S) return;
    const TGPRectF B = S->BoundsWithPos();
    const float X = C.bRight ? float(B.right()) + 0.5f : float(B.left());
    // The caret starts above the symbol's position by the top part of the barline. At Y 200, with
    // a top coefficient of 1 and digits 20 high, it begins at 180.
    const float Y = float(S->GetPos().y()) - CoefTop * DigitHeight;
    ACaretInfo_PosAndSize.PtLT =
        TrecVek4PagePos::Create(GetPageIndexFromBasicIndex(C.BasicIndex), TGPPointF(X, Y));
}

int32_t TVek4SimpleBuffer::GetFirstNoteFromCaret() const {
    const int32_t Index = GetCaretEditPos();
    const int32_t Note = Basic_FindNextNote(Index);
    // The search may run on into the next song, so a note found there is refused and the caret
    // counts as having no note after it.
    if (Note < 0 || SectionInfo_IndexOf_FromBasicIndex(Note) != SectionInfo_IndexOf_FromBasicIndex(Index))
        return -1;
    return Note;
}

// Inside a line, the barline that closes measure 4 gives 5. A barline that opens the line, or
// closes the line's last measure, keeps its own measure, so the answer does not jump to another
// line.
int32_t TVek4SimpleBuffer::GetMeasureIndexOfCaret() const {
    const int32_t Index = GetCaretEditPos();
    const int32_t M = GetMeasureIndexFromBasicIndex(Index);
    // A barline inside a line belongs to the measure it closes, but the caret there edits the next one.
    if (M >= 0 && Basic_IsBarline(Index) &&
        Line_GetFirstBasicIndex(GetLineIndexFromBasicIndex(Index)) != Index && !IsLastMeasureOfLine(M))
        return M + 1;
    return M;
}

int32_t TVek4SimpleBuffer::GetParagraphIndexOfCaret() const {
    return GetParagraphIndexFromBasicIndex(GetCaretEditPos());
}

// ---------------------------------------------------------------------------------------------------
// Caret moves

namespace {
// Only the first of several up and down moves stores the column. Later ones aim at the same X, so
// passing through a short or empty line does not pull the caret sideways. The column is not a
// member of the buffer, which is why const methods can change it.
void RememberColumn(const TVek4SimpleBuffer &B, int32_t AIndex) {
    if (!CaretColumnX_IsSet()) CaretColumnX() = SymbolX(B, AIndex);
}
} // namespace

// Works out a target and does not move the caret itself. True means the request was understood,
// not that the place changed: a left move at the document start succeeds and stays there. For an
// empty score NewCaretPos is left untouched.
bool TVek4SimpleBuffer::CanMoveCaret(const TrecVek4CaretPos_Index &CurrCaretPos,
                                     TVek4MoveDirection MoveDirection,
                                     TrecVek4CaretPos_Index &NewCaretPos) const {
    if (IsEmpty_Basic()) return false;
    const int32_t Last = Basic_GetLast();
    TrecVek4CaretPos_Index C = CurrCaretPos;
    if (C.BasicIndex > Last) C = Caret(Last, true);
    // A caret before the first symbol cannot exist; it is taken as the document start.
    if (C.BasicIndex < 0) C = Caret(0, false);
    NewCaretPos = C;
    const int32_t i = C.BasicIndex;
    const int32_t L = GetLineIndexFromBasicIndex(i);
    const int32_t M = GetMeasureIndexFromBasicIndex(i);
    if ((MoveDirection == mdNextMeasure || MoveDirection == mdPrevMeasure) && M < 0) return false;
    // Any sideways or jumping move ends the run of vertical moves, so the next up or down starts
    // from the caret's new column.
    if (MoveDirection != mdNone && MoveDirection != mdUp && MoveDirection != mdDown) CaretColumnX_Clear();

    switch (MoveDirection) {
    case mdNone:
        return true;
    case mdLeft:
        if (i == 0)
            NewCaretPos = Caret(i, false);
        else if (L >= 0 && Line_GetFirstBasicIndex(L) == i) {
            // Here i opens its line. From its right side the caret first goes to its left side;
            // from there it goes to the line above, before that line's return. If 10 opens the
            // line and 9 is a return, the result is right of 8, or left of 9 when 9 is alone on
            // its line. Without a return it is right of 9.
            if (C.bRight)
                NewCaretPos = Caret(i, false);
            else if (Basic_IsReturn(i - 1))
                NewCaretPos = Line_IsEmpty(L - 1) ? Caret(i - 1, false) : Caret(i - 2, true);
            else
                NewCaretPos = Caret(i - 1, true);
        } else
            NewCaretPos = Caret(i - 1, true);
        return true;
    case mdRight:
        // The caret steps over a return, not onto its right side. From the right of 8, with a
        // return at 9 and more symbols after it, it goes to the left of 10; if that return is the
        // last symbol, it stays. At the end of a line without a return it first takes the right
        // side, then the left of the next line's first symbol.
        if (i == Last) {
            if (!Basic_IsReturn(i)) NewCaretPos = Caret(Last, true);
        } else if (L >= 0 && Line_GetLastBasicIndex(L) == i)
            NewCaretPos = (Basic_IsReturn(i) || C.bRight) ? Caret(i + 1, false) : Caret(i, true);
        else if (!C.bRight)
            NewCaretPos = Caret(i, true);
        else if (!Basic_IsReturn(i + 1))
            NewCaretPos = Caret(i + 1, true);
        else if (i + 1 < Last)
            NewCaretPos = Caret(i + 2, false);
        return true;
    case mdUp:
    case mdDown: {
        if (L < 0) return false;
        const int32_t Target = MoveDirection == mdUp ? L - 1 : L + 1;
        if (!Line_CheckIndex(Target)) return false;
        // The only place on an empty line is left of its return. The column is stored first, so
        // that the next vertical move can come back to it.
        if (Line_IsEmpty(Target)) {
            RememberColumn(*this, i);
            NewCaretPos = Caret(Line_GetFirstBasicIndex(Target), false);
            return true;
        }
        // The closing return is left out, so that the caret cannot land behind it.
        const TKtRange R = Line_GetBasicIndexRange_NoReturn(Target);
        // The model's own caret decides, whatever caret was passed in.
        if (CaretPos_IsLineStart()) {
            NewCaretPos = Caret(R.StartIndex, false);
            return true;
        }
        RememberColumn(*this, i);
        // The first symbol beyond the column is found and the caret goes right of the one before
        // it, or left of it if it opens the line. The 0.01 makes an equal X count as reached: with
        // a column of 100 and symbols at 60, 100 and 140, the caret lands right of the one at 100.
        for (int32_t k = R.StartIndex; k <= R.GetEndIndex(); ++k)
            if (SymbolX(*this, k) > CaretColumnX() + 0.01f) {
                NewCaretPos = (k == R.StartIndex || Basic_IsReturn(k)) ? Caret(k, false) : Caret(k - 1, true);
                return true;
            }
        // No symbol lies beyond the column, so the target line is shorter and the caret takes its
        // end.
        NewCaretPos = Caret(R.GetEndIndex(), true);
        return true;
    }
    case mdNextMeasure:
        // In the last measure nothing changes and the move still counts as done; the same holds
        // for the previous move in the first measure.
        if (M < Measure_GetCount() - 1) NewCaretPos = Caret(Measure_GetFirstBasicIndex(M + 1), true);
        return true;
    case mdPrevMeasure:
        if (M > 0) NewCaretPos = Caret(Measure_GetFirstBasicIndex(M - 1), true);
        return true;
    case mdNextPage:
    case mdPrevPage: {
        const int32_t P = GetPageIndexFromBasicIndex(i);
        const int32_t Target = MoveDirection == mdNextPage ? P + 1 : P - 1;
        // P is tested as well as Target, because a P of -1 would make the next page look like page
        // 0.
        if (P >= 0 && Target >= 0 && Target < GetPagesCount()) {
            const int32_t First = Line_GetFirstBasicIndex(Page_GetLineIndexRange(Target).StartIndex);
            if (First >= 0) NewCaretPos = Caret(First, true);
        }
        return true;
    }
    case mdLineStart:
        if (L < 0) return false;
        NewCaretPos = Caret(Line_GetFirstBasicIndex(L), false);
        return true;
    case mdLineEnd: {
        if (L < 0) return false;
        const int32_t e = Line_GetLastBasicIndex(L);
        // The end of a line is the place before its return, and on an empty line that is the
        // return's left side.
        if (Basic_IsReturn(e))
            NewCaretPos = Line_IsEmpty(L) ? Caret(e, false) : Caret(e - 1, true);
        else
            NewCaretPos = Caret(e, true);
        return true;
    }
    case mdDocStart:
        NewCaretPos = Caret(0, false);
        return true;
    case mdDocEnd:
        // The same rule as for a line's end, applied to the document's last symbol.
        if (Basic_IsReturn(Last))
            NewCaretPos =
                Line_IsEmpty(GetLineIndexFromBasicIndex(Last)) ? Caret(Last, false) : Caret(Last - 1, true);
        else
            NewCaretPos = Caret(Last, true);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------------
// The caret

int32_t TVek4SimpleBuffer::GetCaretEditPos() const {
    // Only the upper end is limited: with 20 symbols an index of 20 or more becomes the last one,
    // while a negative index passes through for the caller to test.
    const int32_t Index = InternalStatus.Selection.GetCaretEditPos();
    return Index >= Basic_GetCount() ? Basic_GetLast() : Index;
}

// With a selection its start counts, not the caret, which may stand at either end.
int32_t TVek4SimpleBuffer::GetBasicIndexOfCaretOrSelectionStart() const {
    return Selection_IsEmpty() ? GetCaretEditPos() : Selection_GetBasicRange().StartIndex;
}

// Steps by one symbol of any kind and does not wrap round. At either end, or for other directions,
// it returns false and leaves NewHighlight alone.
bool TVek4SimpleBuffer::CanMoveHighlight_BasicSymbol(TVek4MoveDirection MoveDirection,
                                                     TrecVek4Highlight &NewHighlight) const {
    const int32_t Index = Highlight_GetBasicIndex();
    if (!Basic_CheckIndex(Index)) return false;
    if (MoveDirection == mdLeft && Index > 0) {
        NewHighlight.InitializeToBasic(Index - 1);
        return true;
    }
    if (MoveDirection == mdRight && Index < Basic_GetLast()) {
        NewHighlight.InitializeToBasic(Index + 1);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------------
// Page mode

TrecVek4PagePos TVek4SimpleBuffer::PageMode_GetNewSymbolPos() const {
    const int32_t Page = InternalStatus.CurrPageIndexForPageMode;
    if (Page < 0 || size_t(Page) >= PageRectArray_View.size())
        return TrecVek4PagePos::Create(0, TGPPointF(0, 0));
    // The new symbol goes to the middle of the part of the page that can be seen. With the page
    // from 500 to 900 and the score area from 700 to 1000 across, the visible part is 700 to 900
    // and its centre 800 is X 300 on the page.
    const TGPRectF Visible = ScoreArea.intersected(PageRectArray_View[size_t(Page)]);
    if (RectF_IsEmptyArea(Visible)) return TrecVek4PagePos::Create(0, TGPPointF(0, 0));
    const TrecVek4PagePos r = ViewPosToPagePos(Visible.center());
    return r.IsValid() ? r : TrecVek4PagePos::Create(0, TGPPointF(0, 0));
}

TrecVek4PagePos TVek4SimpleBuffer::PageMode_GetPagePosOfScoreCenter() const {
    const TGPPointF Center = ScoreArea.center();
    TrecVek4PagePos r = ViewPosToPagePos(Center);
    // The centre may fall in the gap between pages. Moving it back by one gap in both directions
    // reaches the page before that gap.
    if (!r.IsValid()) r = ViewPosToPagePos(Center - TGPPointF(References().PageGapX, References().PageGapY));
    // A page index beyond the score's pages is treated like a miss, and the centre of the first
    // page's paper is used.
    if (!r.IsValid() || r.PageIndex >= GetPagesCount())
        r = TrecVek4PagePos::Create(0, DocOptions().Param_Paper.GetPaperCenterPt());
    return r;
}

// ---------------------------------------------------------------------------------------------------
// Caret predicates

bool TVek4SimpleBuffer::CaretPos_IsNote() const {
    return Basic_IsNote(GetCaretEditPos());
}

// The side matters as much as the index: a caret right of a line's first symbol is no longer at
// the line start. CanMoveCaret relies on this to keep vertical moves at the start of the line.
bool TVek4SimpleBuffer::CaretPos_IsLineStart() const {
    const int32_t Index = GetCaretEditPos();
    return !InternalStatus.Selection.CaretPos_End.bRight && Basic_IsLineStart(Index);
}

// The mirror case: only the right side of the line's last symbol counts as its end.
bool TVek4SimpleBuffer::CaretPos_IsLineEnd() const {
    const int32_t Index = GetCaretEditPos();
    return InternalStatus.Selection.CaretPos_End.bRight && Basic_IsLineEnd(Index);
}

bool TVek4SimpleBuffer::CaretPosIsNote_Or_SelectionStartIsNote() const {
    if (Selection_IsEmpty()) return CaretPos_IsNote();
    return Basic_IsNote(Selection_GetBasicRange().StartIndex);
}

bool TVek4SimpleBuffer::CaretIsEmptyLineAndWithIndent() const {
    // A selection or highlight rules the answer out, since the question concerns a bare caret.
    if (!Selection_IsEmpty() || !Highlight_IsEmpty()) return false;
    const int32_t Line = GetLineIndexFromBasicIndex(GetCaretEditPos());
    if (!Line_CheckIndex(Line) || !Line_IsEmpty(Line)) return false;
    float Indent = 0;
    // Only the yes or no is wanted; the indent's size is received and dropped.
    return Line_IsWithIndent(Line, Indent);
}
