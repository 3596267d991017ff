// The common form set-up, the numeric check, the guards, the preview surface and one font character on a
// bitmap.

#include "Vek4.HMI.Common.h"

#include "MyUtils.Format.h"
#include "MyUtils.GDIPlus.Path.h"
#include "MyUtils.GDIPlus.Transform.h"
#include "Vek4.Basic.MusicFont.h"
#include "Vek4.Basic.PureNoteStyle.h"

#include <QDialog>
#include <QFont>
#include <QLineEdit>

// ---------------------------------------------------------------------------------------------------
// TVek4HMICommon

void TVek4HMICommon::GeneralSetupForCreatingModalForm(QDialog *AForm) {
    if (!AForm) return;
    // "Tahoma" reaches the toolkit through the program's family substitutions.
    FontInfo_InstallFamilySubstitutions();
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    AForm->setFont(font);
    AForm->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    AForm->setSizeGripEnabled(false);
}

bool TVek4HMICommon::CheckAllLabledEditsOfForm(QWidget *, std::span<QLineEdit *const> ALabeledEditArray) {
    for (const QLineEdit *edit : ALabeledEditArray) {
        // A control the user cannot reach (itself or its box disabled) cannot be corrected, so it is not
        // asked.
        if (!edit || !edit->isEnabled()) continue;
        float value = 0;
        if (!TextToFloat(edit->text(), value)) return false;
    }
    return true;
}

float TVek4HMICommon::Pixel2mm(int32_t Length_Pixel) {
    return float(Length_Pixel) * 25.4f / float(HMI_PreviewDpi);
}

void TVek4HMICommon::DrawFontCharToBmp(TVek4FontUsage AFontUsage, QImage &ABitmap, QChar AChar, QPoint Pt_LT,
                                       TGPColor Color, float AScale, QRect &Bounds, bool bOnlyCalc) {
    Bounds = QRect();
    if (ABitmap.isNull() || !MusicFont()) return;
    TVek4HMISurface S(ABitmap);
    const TGPPointF at = S.ToWorld(Pt_LT);
    TGPRectF box;
    TKtPathPtr path = MusicFont()->GetTextPath_AtPos_NoCached(S.G(), AFontUsage, QString(AChar),
                                                              TGPPointF(0, 0), rpLeftTop, box, bOnlyCalc);
    const QTransform m = QTransform::fromScale(AScale, AScale) * QTransform::fromTranslate(at.x(), at.y());
    const TGPRectF moved = TKtGDIPlusPath::GetNewBoundsAfterTransform(box, &m);
    Bounds = S.ToDevice(moved);
    if (bOnlyCalc) return;
    TKtGDIPlusPath::PathStroke_Rectangle(S.G(), moved, Color_SetAlpha(0xFF0000FFu, 64), 0.01f);
    if (path) {
        TKtGDIPlusPath::PathTransform(path.get(), &m);
        TKtGDIPlusPath::PathFill(S.G(), path.get(), Color);
    }
}

// ---------------------------------------------------------------------------------------------------
// Guards

TVek4HMIAuxBackColorsOff::TVek4HMIAuxBackColorsOff()
    : FAttachments(References().AuxInfo.AttachmentsSymbol_BackColor, 0),
      FPage(References().AuxInfo.PageSymbol_BackColor, 0) {}

TVek4HMIAutoBeamOff::TVek4HMIAutoBeamOff() : FAutoBeam(DocOptions().bAutoBeam, false) {}

TVek4HMIDocOptionsPreview::TVek4HMIDocOptionsPreview() : FSaved(DocOptions()) {}

TVek4HMIDocOptionsPreview::~TVek4HMIDocOptionsPreview() {
    if (DocOptions() == FSaved) return;
    DocOptions() = FSaved;
    PureNoteStyles_Update();
}

void TVek4HMIDocOptionsPreview::AfterSet() {
    PureNoteStyles_Update();
}

TVek4HMIBorrowedSymbol::TVek4HMIBorrowedSymbol(TVek4Symbol *ASymbol) : FSymbol(ASymbol) {
    if (!FSymbol) return;
    FColor = FSymbol->GetColor();
    FHighlighted = FSymbol->GetHighlighted();
    FPos = FSymbol->GetPos();
}

TVek4HMIBorrowedSymbol::~TVek4HMIBorrowedSymbol() {
    if (!FSymbol) return;
    FSymbol->SetColor(FColor);
    FSymbol->SetHighlighted(FHighlighted);
    FSymbol->SetPos(FPos);
    FSymbol->SetNeedUpdate(true);
}

// ---------------------------------------------------------------------------------------------------
// Surfaces

QImage HMI_CreatePreviewBitmap(QSize ASize) {
    QImage image(ASize.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMeter = qRound(HMI_PreviewDpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    return image;
}

// Symbols measure their texts on the current surface; the preview's own is the one they are drawn on.
TVek4HMISurface::TVek4HMISurface(QPaintDevice &ADevice)
    : FPainter(&ADevice), FGraphics(&FPainter), FScope(&FGraphics, true) {
    FGraphics.SetDpi(HMI_PreviewDpi, HMI_PreviewDpi);
}

TVek4HMISurface::~TVek4HMISurface() {
    FScope.Restore();
    if (FPainter.isActive()) FPainter.end();
}

TGPPointF TVek4HMISurface::ToWorld(QPoint ADevicePt) const {
    return TKtGDIPlusTransform::DeviceToWorld_Point(&FGraphics, TGPPointF(ADevicePt));
}

QRect TVek4HMISurface::ToDevice(const TGPRectF &AWorldRect) const {
    if (AWorldRect.isNull()) return QRect();
    return TKtGDIPlusTransform::WorldToDevice_Rect_VCL(&FGraphics, AWorldRect);
}
