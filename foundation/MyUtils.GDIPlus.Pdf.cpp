#include "MyUtils.GDIPlus.Pdf.h"

#include "MyUtils.Format.h"
#include "MyUtils.GDIPlus.Font.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

TKtPdfDocument *gCurrentPdfDocument = nullptr;

} // namespace

TKtPdfDocument *Pdf_CurrentDocument() {
    return gCurrentPdfDocument;
}

void Pdf_FlushGlyphs(QPainter *APainter) {
    if (!gCurrentPdfDocument || !APainter) return;
    if (TKtPdfGlyphWriter *Writer = gCurrentPdfDocument->GlyphWriter())
        if (Writer->HasPendingFor(APainter)) Writer->Flush(*APainter);
}

TKtPdfCurrentDocumentScope::TKtPdfCurrentDocumentScope(TKtPdfDocument *ADocument)
    : FPrevious(gCurrentPdfDocument) {
    gCurrentPdfDocument = ADocument;
}

TKtPdfCurrentDocumentScope::~TKtPdfCurrentDocumentScope() {
    gCurrentPdfDocument = FPrevious;
}

void Pdf_EmitGPPath(const TKtPath *APath, TKtPdfPageSink *APage) {
    if (!APath || APath->IsEmpty() || !APage) return;
    const auto &pts = APath->Points();
    const auto &types = APath->Types();
    const int32_t n = APath->GetPointCount();
    int32_t i = 0;
    while (i < n) {
        switch (types[i] & PathPointTypePathTypeMask) {
        case PathPointTypeStart:
            APage->MoveTo(pts[i].x(), pts[i].y());
            ++i;
            break;
        case PathPointTypeLine:
            APage->LineTo(pts[i].x(), pts[i].y());
            if (types[i] & PathPointTypeCloseSubpath) APage->ClosePath();
            ++i;
            break;
        case PathPointTypeBezier:
            if (i + 2 >= n) {
                ++i;
                break;
            }
            APage->CurveTo(pts[i].x(), pts[i].y(), pts[i + 1].x(), pts[i + 1].y(), pts[i + 2].x(),
                           pts[i + 2].y());
            if (types[i + 2] & PathPointTypeCloseSubpath) APage->ClosePath();
            i += 3;
            break;
        default:
            ++i;
            break;
        }
    }
}

void Pdf_FillGPPathOnPage(const TKtPath *APath, TKtPdfPageSink *APage, TGPColor AColor) {
    if (!APath || APath->IsEmpty() || !APage) return;
    Pdf_EmitGPPath(APath, APage);
    APage->SetRGBColor(GPColor_R(AColor) / 255.0, GPColor_G(AColor) / 255.0, GPColor_B(AColor) / 255.0);
    if (APath->GetFillMode() == FillModeWinding)
        APage->FillNonZero();
    else
        APage->FillEvenOdd();
}

void Pdf_FillGPPath(const TKtPath *APath, TGPPointF AOffset, TGPColor AColor) {
    TKtPdfDocument *doc = Pdf_CurrentDocument();
    if (!doc || !APath || APath->IsEmpty()) return;
    TKtPath copy = *APath;
    QTransform m;
    m.translate(AOffset.x(), AOffset.y());
    m = m * QTransform::fromScale(kPdfPointsPerMillimeter, kPdfPointsPerMillimeter);
    copy.Transform(m);
    Pdf_FillGPPathOnPage(&copy, doc->CurrentPage(), AColor);
}

void TKtPdfPainterPageSink::MoveTo(qreal X, qreal Y) {
    FPath.moveTo(X, Y);
}
void TKtPdfPainterPageSink::LineTo(qreal X, qreal Y) {
    FPath.lineTo(X, Y);
}
void TKtPdfPainterPageSink::CurveTo(qreal X1, qreal Y1, qreal X2, qreal Y2, qreal X3, qreal Y3) {
    FPath.cubicTo(X1, Y1, X2, Y2, X3, Y3);
}
void TKtPdfPainterPageSink::ClosePath() {
    FPath.closeSubpath();
}
void TKtPdfPainterPageSink::SetRGBColor(qreal R, qreal G, qreal B) {
    FColor = QColor::fromRgbF(R, G, B);
}

void TKtPdfPainterPageSink::FillEvenOdd() {
    Fill(Qt::OddEvenFill);
}
void TKtPdfPainterPageSink::FillNonZero() {
    Fill(Qt::WindingFill);
}

void TKtPdfPainterPageSink::Fill(Qt::FillRule ARule) {
    if (FPainter && FPainter->device()) {
        Pdf_FlushGlyphs(FPainter);
        const qreal kx = FPainter->device()->logicalDpiX() / 72.0;
        const qreal ky = FPainter->device()->logicalDpiY() / 72.0;
        FPath.setFillRule(ARule);
        FPainter->save();
        FPainter->resetTransform();
        FPainter->scale(kx, ky);
        FPainter->fillPath(FPath, FColor);
        FPainter->restore();
    }
    FPath.clear();
}

namespace {
QString N(qreal v) {
    return FloatToFixedText(v, 3);
}
} // namespace

void TKtPdfRecordingPageSink::MoveTo(qreal X, qreal Y) {
    Operators << N(X) + u' ' + N(Y) + QStringLiteral(" m");
}
void TKtPdfRecordingPageSink::LineTo(qreal X, qreal Y) {
    Operators << N(X) + u' ' + N(Y) + QStringLiteral(" l");
}
void TKtPdfRecordingPageSink::CurveTo(qreal X1, qreal Y1, qreal X2, qreal Y2, qreal X3, qreal Y3) {
    Operators << N(X1) + u' ' + N(Y1) + u' ' + N(X2) + u' ' + N(Y2) + u' ' + N(X3) + u' ' + N(Y3) +
                     QStringLiteral(" c");
}
void TKtPdfRecordingPageSink::ClosePath() {
    Operators << QStringLiteral("h");
}
void TKtPdfRecordingPageSink::SetRGBColor(qreal R, qreal G, qreal B) {
    const QString c = N(R) + u' ' + N(G) + u' ' + N(B);
    Operators << c + QStringLiteral(" rg") << c + QStringLiteral(" RG");
}
void TKtPdfRecordingPageSink::FillEvenOdd() {
    Operators << QStringLiteral("f*");
}
void TKtPdfRecordingPageSink::FillNonZero() {
    Operators << QStringLiteral("f");
}

// ---------------------------------------------------------------------------------------------------
// Glyphs as text of embedded fonts

namespace {

bool SameFace(const QRawFont &A, const QRawFont &B) {
    return A.isValid() && B.isValid() && A.fontTable("head") == B.fontTable("head") &&
           A.fontTable("maxp") == B.fontTable("maxp");
}

bool Near(QPointF A, QPointF B) {
    const qreal Tol =
        1e-6 * (1 + std::max(std::fabs(A.x()) + std::fabs(A.y()), std::fabs(B.x()) + std::fabs(B.y())));
    return std::fabs(A.x() - B.x()) <= Tol && std::fabs(A.y() - B.y()) <= Tol;
}

// The glyph's outline still stands in the path as it was placed: whole figures, as many points, and its
// first, middle and last points where the placement puts them.
bool PlacementHolds(const TKtGlyphPlacement &G, const std::vector<QPointF> &P,
                    const std::vector<uint8_t> &T) {
    const TKtGlyphSource *S = G.Source.get();
    const int32_t n = int32_t(T.size());
    if (!S || G.Count <= 0 || G.Count != S->PointCount || G.First < 0 || G.First + G.Count > n) return false;
    const int32_t End = G.First + G.Count;
    if ((T[size_t(G.First)] & PathPointTypePathTypeMask) != PathPointTypeStart) return false;
    if (End < n && (T[size_t(End)] & PathPointTypePathTypeMask) != PathPointTypeStart) return false;
    return Near(G.Matrix.map(S->FirstPoint), P[size_t(G.First)]) &&
           Near(G.Matrix.map(S->MidPoint), P[size_t(G.First + G.Count / 2)]) &&
           Near(G.Matrix.map(S->LastPoint), P[size_t(End - 1)]);
}

QRectF PointBox(const std::vector<QPointF> &P, int32_t First, int32_t End) {
    qreal x0 = P[size_t(First)].x(), x1 = x0, y0 = P[size_t(First)].y(), y1 = y0;
    for (int32_t i = First + 1; i < End; ++i) {
        x0 = std::min(x0, P[size_t(i)].x());
        x1 = std::max(x1, P[size_t(i)].x());
        y0 = std::min(y0, P[size_t(i)].y());
        y1 = std::max(y1, P[size_t(i)].y());
    }
    return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

struct TPart {
    QRectF Box;
    int32_t Glyph; // index into the placements; -1 for a figure of the rest of the path
};

} // namespace

TKtPdfGlyphWriter::~TKtPdfGlyphWriter() {
    FSizedFonts.clear();
    FFonts.clear();
    for (int Id : FLentFonts)
        QFontDatabase::removeApplicationFont(Id);
}

QRawFont TKtPdfGlyphWriter::EmbeddableFont(const TKtGlyphSource &ASource) {
    const auto it = FFonts.constFind(ASource.FaceKey);
    if (it != FFonts.constEnd()) return *it;
    QRawFont Font;
    if (ASource.bSynthetic) {
        // stays invalid: the glyphs are filled as the outlines the system made
    } else if (ASource.FontData.isEmpty()) {
        // An installed face: the device reads its glyphs from the face's file.
        Font = ASource.Raw;
    } else {
        // A face read from memory has no file the device could read: lend it to the font list, where it
        // gets one, and take it back from there under its family name.
        const int Id = QFontDatabase::addApplicationFontFromData(ASource.FontData);
        if (Id >= 0) {
            FLentFonts << Id;
            QFont F(QFontDatabase::applicationFontFamilies(Id).value(0));
            F.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::NoFontMerging));
            F.setHintingPreference(QFont::PreferNoHinting);
            F.setPixelSize(100);
            Font = QRawFont::fromFont(F);
            // An installed family of the same name may have answered instead.
            if (!SameFace(Font, ASource.Raw)) Font = QRawFont();
        }
    }
    if (Font.isValid()) Font.setPixelSize(ASource.UnitsPerEm);
    FFonts.insert(ASource.FaceKey, Font);
    return Font;
}

QRawFont TKtPdfGlyphWriter::SizedFont(const QRawFont &AFont, const void *AFaceKey, qreal APixelSize) {
    QRawFont &F = FSizedFonts[std::make_pair(AFaceKey, APixelSize)];
    if (!F.isValid()) {
        F = AFont;
        F.setPixelSize(APixelSize);
    }
    return F;
}

void TKtPdfGlyphWriter::SetTextColor(QPainter &APainter, const QColor &AColor) {
    // Text is filled in the pen's colour. The pen is left so: every other drawing of the surface sets its
    // own, and a pen set back and forth would be written to the page around every run.
    if (APainter.pen() != QPen(AColor)) APainter.setPen(QPen(AColor));
}

void TKtPdfGlyphWriter::Flush(QPainter &APainter) {
    if (FPending.Indexes.isEmpty() || FPending.Painter != &APainter) return;
    QGlyphRun Run;
    Run.setRawFont(FPending.Font);
    Run.setGlyphIndexes(FPending.Indexes);
    Run.setPositions(FPending.Positions);
    SetTextColor(APainter, FPending.Color);
    if (!APainter.transform().isIdentity()) APainter.resetTransform();
    APainter.drawGlyphRun(QPointF(0, 0), Run);
    FPending.Indexes.clear();
    FPending.Positions.clear();
}

bool TKtPdfGlyphWriter::FillPath(QPainter &APainter, const QTransform &AToPainter, const TKtPath &APath,
                                 const QBrush &ABrush) {
    if (!APath.HasGlyphPlacements() || ABrush.style() != Qt::SolidPattern || !ABrush.transform().isIdentity())
        return false;
    const std::vector<TKtGlyphPlacement> Glyphs = APath.GlyphPlacements();
    const std::vector<QPointF> &P = APath.Points();
    const std::vector<uint8_t> &T = APath.Types();
    const int32_t n = int32_t(T.size());

    // The parts of the path: every glyph that holds and can be embedded, and every other figure.
    std::vector<TPart> Parts;
    std::vector<QRawFont> Fonts(Glyphs.size());
    std::vector<char> bText(Glyphs.size(), 0);
    int32_t i = 0;
    size_t g = 0;
    while (i < n) {
        while (g < Glyphs.size() && Glyphs[g].First < i)
            ++g;
        if (g < Glyphs.size() && Glyphs[g].First == i && PlacementHolds(Glyphs[g], P, T)) {
            const TKtGlyphPlacement &G = Glyphs[g];
            Fonts[g] = EmbeddableFont(*G.Source);
            if (Fonts[g].isValid() && G.Matrix.isInvertible()) {
                bText[g] = 1;
                Parts.push_back(TPart{PointBox(P, G.First, G.First + G.Count), int32_t(g)});
                i = G.First + G.Count;
                continue;
            }
        }
        int32_t e = i + 1;
        while (e < n && (T[size_t(e)] & PathPointTypePathTypeMask) != PathPointTypeStart)
            ++e;
        Parts.push_back(TPart{PointBox(P, i, e), -1});
        i = e;
    }
    // A glyph that overlaps another part would be filled apart from it, where the whole path's fill rule
    // may leave the overlap empty: such glyphs stay outlines.
    std::vector<size_t> Order(Parts.size());
    for (size_t k = 0; k < Order.size(); ++k)
        Order[k] = k;
    std::sort(Order.begin(), Order.end(),
              [&](size_t a, size_t b) { return Parts[a].Box.left() < Parts[b].Box.left(); });
    for (size_t a = 0; a < Order.size(); ++a) {
        const TPart &A = Parts[Order[a]];
        for (size_t b = a + 1; b < Order.size() && Parts[Order[b]].Box.left() <= A.Box.right(); ++b) {
            const TPart &B = Parts[Order[b]];
            if (A.Box.top() <= B.Box.bottom() && B.Box.top() <= A.Box.bottom()) {
                if (A.Glyph >= 0) bText[size_t(A.Glyph)] = 0;
                if (B.Glyph >= 0) bText[size_t(B.Glyph)] = 0;
            }
        }
    }
    if (std::find(bText.begin(), bText.end(), 1) == bText.end()) {
        FGlyphsAsOutline += int64_t(Glyphs.size());
        return false;
    }

    // The rest of the path, filled as it is.
    std::vector<QPointF> RestPoints;
    std::vector<uint8_t> RestTypes;
    RestPoints.reserve(P.size());
    RestTypes.reserve(T.size());
    int32_t From = 0;
    for (size_t k = 0; k <= Glyphs.size(); ++k) {
        const bool bEnd = k == Glyphs.size();
        if (!bEnd && !bText[k]) continue;
        const int32_t To = bEnd ? n : Glyphs[k].First;
        RestPoints.insert(RestPoints.end(), P.begin() + From, P.begin() + To);
        RestTypes.insert(RestTypes.end(), T.begin() + From, T.begin() + To);
        if (!bEnd) From = Glyphs[k].First + Glyphs[k].Count;
    }
    if (!RestPoints.empty()) {
        const TKtPath Rest =
            TKtPath::FromPointsAndTypes(std::move(RestPoints), std::move(RestTypes), APath.GetFillMode());
        Flush(APainter);
        APainter.setTransform(AToPainter);
        APainter.fillPath(Rest.ToQPainterPath(), ABrush);
    }

    // The glyphs, one run for each stretch of glyphs of one face under one scale and turn.
    const QColor Color = ABrush.color();
    const QTransform ToPainterLinear(AToPainter.m11(), AToPainter.m12(), AToPainter.m21(), AToPainter.m22(), 0,
                                     0);
    size_t k = 0;
    while (k < Glyphs.size()) {
        if (!bText[k]) {
            ++FGlyphsAsOutline;
            ++k;
            continue;
        }
        const TKtGlyphPlacement &G0 = Glyphs[k];
        const QTransform &M0 = G0.Matrix;
        const QTransform L(M0.m11(), M0.m12(), M0.m21(), M0.m22(), 0, 0);
        const QTransform LInv = L.inverted();
        const qreal S = G0.Source->UnitsPerEm;
        size_t e = k;
        for (; e < Glyphs.size() && bText[e]; ++e) {
            const QTransform &M = Glyphs[e].Matrix;
            if (Glyphs[e].Source->FaceKey != G0.Source->FaceKey || M.m11() != M0.m11() || M.m12() != M0.m12() ||
                M.m21() != M0.m21() || M.m22() != M0.m22())
                break;
        }
        FGlyphsAsText += int64_t(e - k);
        // Glyphs that reach the device upright and evenly scaled are placed in the device's own space by a
        // font of their size there, and wait there for the glyphs of the next paths: the page gets one text
        // object for all the glyphs of one font, size and colour drawn in a row, where a run of each path's
        // own would be written with the graphics state around it.
        const QTransform Lin = QTransform::fromScale(1 / S, 1 / S) * L * ToPainterLinear;
        const qreal Scale = Lin.m11();
        if (Lin.m12() == 0 && Lin.m21() == 0 && Scale > 0 && std::fabs(Lin.m22() - Scale) <= 1e-9 * Scale) {
            const qreal Size = S * Scale;
            if (FPending.Indexes.isEmpty() || FPending.Painter != &APainter ||
                FPending.Face != G0.Source->FaceKey || FPending.Size != Size || FPending.Color != Color) {
                Flush(APainter);
                // Glyphs still held for another painter could be written nowhere: a writer serves one.
                FPending.Indexes.clear();
                FPending.Positions.clear();
                FPending.Painter = &APainter;
                FPending.Face = G0.Source->FaceKey;
                FPending.Size = Size;
                FPending.Color = Color;
                FPending.Font = SizedFont(Fonts[k], G0.Source->FaceKey, Size);
            }
            for (size_t j = k; j < e; ++j) {
                FPending.Indexes << Glyphs[j].Source->Glyph;
                FPending.Positions << AToPainter.map(QPointF(Glyphs[j].Matrix.dx(), Glyphs[j].Matrix.dy()));
            }
            k = e;
            continue;
        }
        // Any other run places its glyphs in the font's pixels, where the first one stands at the origin.
        Flush(APainter);
        QList<quint32> Indexes;
        QList<QPointF> Positions;
        for (size_t j = k; j < e; ++j) {
            const QTransform &M = Glyphs[j].Matrix;
            Indexes << Glyphs[j].Source->Glyph;
            Positions << LInv.map(QPointF(M.dx() - M0.dx(), M.dy() - M0.dy())) * S;
        }
        QGlyphRun Run;
        Run.setRawFont(Fonts[k]);
        Run.setGlyphIndexes(Indexes);
        Run.setPositions(Positions);
        SetTextColor(APainter, Color);
        APainter.setTransform(QTransform::fromScale(1 / S, 1 / S) * L *
                              QTransform::fromTranslate(M0.dx(), M0.dy()) * AToPainter);
        APainter.drawGlyphRun(QPointF(0, 0), Run);
        k = e;
    }
    return true;
}
