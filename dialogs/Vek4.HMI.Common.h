#pragma once
// What every dialog shares: the form set-up, the numeric check of the labelled edits, pixels and millimetres,
// one character of a font role drawn on a bitmap, the guards that switch a program-wide setting for the
// length of one preview, and the preview helpers that draw real score symbols into a dialog's pictures.
//
// Previews draw through the score's own drawing layer in page millimetres on a 96-dpi image, so a preview
// looks exactly like the page. A helper that takes a device point or returns a device rectangle converts
// through the surface's world and page transforms; with the measure-only flag it computes the rectangle and
// draws nothing. Helpers keep nothing: the symbols they make are freed before they return, symbols lent to
// them get back what the helper changed, and every program-wide value a helper switches is restored by a
// guard, also when the drawing throws.

#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.FontInfo.h"
#include "Vek4.Basic.Position.h"
#include "Vek4.Symbol.Common.h"
#include "Vek4.TitleBlock.h"

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>

#include <memory>
#include <span>

class QDialog;
class QLineEdit;
class QPaintDevice;
class QWidget;
class TVek4SymbolAttachBranch;
struct TrecVek4SymbolAttachBranch;
struct TrecVek4SymbolAttachExtend;
struct TrecVek4SymbolAttachText;
struct TrecVek4SymbolLyric;

// ---------------------------------------------------------------------------------------------------
// The common form set-up and checks

class TVek4HMICommon {
public:
    TVek4HMICommon() = delete;

    // A fixed-size dialog in "Tahoma" (or its stand-in) at 11 pixels, laid out for 96 pixels per inch.
    // The position (centred on the main window) and the keys reaching the dialog first are
    // TVek4ModalDialog's.
    static void GeneralSetupForCreatingModalForm(QDialog *AForm);
    // True when the text of every enabled edit of the list reads as a number (TextToFloat: "." whatever the
    // locale); stops at the first failure. Disabled edits are not tested, whatever they hold.
    static bool CheckAllLabledEditsOfForm(QWidget *AForm, std::span<QLineEdit *const> ALabeledEditArray);
    // Length_Pixel x 25.4 / the pixels per inch of a preview image (96).
    static float Pixel2mm(int32_t Length_Pixel);
    // One character of a font role, scaled by AScale, with its outline's top-left at the device point Pt_LT
    // of ABitmap; Bounds is the drawn box in device pixels. Unless bOnlyCalc the box is outlined in faint
    // blue and the character filled with Color.
    static void DrawFontCharToBmp(TVek4FontUsage AFontUsage, QImage &ABitmap, QChar AChar, QPoint Pt_LT,
                                  TGPColor Color, float AScale, QRect &Bounds, bool bOnlyCalc);
};

// ---------------------------------------------------------------------------------------------------
// Guards: one per program-wide value a preview switches, restoring it on every exit

// A value set for the guard's lifetime and put back as it was.
template <class T> class TVek4HMIScopedValue {
public:
    TVek4HMIScopedValue(T &AValue, const T &ATemporary) : FValue(AValue), FSaved(AValue) {
        FValue = ATemporary;
    }
    ~TVek4HMIScopedValue() { FValue = FSaved; }
    TVek4HMIScopedValue(const TVek4HMIScopedValue &) = delete;
    TVek4HMIScopedValue &operator=(const TVek4HMIScopedValue &) = delete;

private:
    T &FValue;
    T FSaved;
};

// The two background colours of the display aids (behind attachments and page symbols) transparent, so a
// preview never shows the editing backgrounds of the page.
class TVek4HMIAuxBackColorsOff {
public:
    TVek4HMIAuxBackColorsOff();

private:
    TVek4HMIScopedValue<TGPColor> FAttachments;
    TVek4HMIScopedValue<TGPColor> FPage;
};

// Automatic beaming of the document options off: a borrowed note is drawn with its own underlines.
class TVek4HMIAutoBeamOff {
public:
    TVek4HMIAutoBeamOff();

private:
    TVek4HMIScopedValue<bool> FAutoBeam;
};

// The document options as they are now, put back (with the note styles made from them) when the guard
// ends: an option dialog's preview writes the edited parameter with Set for one drawing.
class TVek4HMIDocOptionsPreview {
public:
    TVek4HMIDocOptionsPreview();
    ~TVek4HMIDocOptionsPreview();
    TVek4HMIDocOptionsPreview(const TVek4HMIDocOptionsPreview &) = delete;
    TVek4HMIDocOptionsPreview &operator=(const TVek4HMIDocOptionsPreview &) = delete;

    // Writes one field of the document options and makes the note styles from them again.
    template <class T> void Set(T TrecVek4DocOptions::*AField, const T &AValue) {
        DocOptions().*AField = AValue;
        AfterSet();
    }

private:
    static void AfterSet();
    TrecVek4DocOptions FSaved;
};

// A symbol lent to a preview: its colour, highlight and position go back when the guard ends, and it is
// marked for a rebuild, since the preview may have built it under other settings.
class TVek4HMIBorrowedSymbol {
public:
    explicit TVek4HMIBorrowedSymbol(TVek4Symbol *ASymbol);
    ~TVek4HMIBorrowedSymbol();
    TVek4HMIBorrowedSymbol(const TVek4HMIBorrowedSymbol &) = delete;
    TVek4HMIBorrowedSymbol &operator=(const TVek4HMIBorrowedSymbol &) = delete;

private:
    TVek4Symbol *FSymbol;
    TGPColor FColor = 0;
    bool FHighlighted = false;
    TGPPointF FPos;
};

// ---------------------------------------------------------------------------------------------------
// Preview surfaces

// Preview images are 96 dots per inch, whatever the screen: pixel sizes of the dialogs' pictures stay
// what they were designed as.
constexpr int32_t HMI_PreviewDpi = 96;
// A white ARGB image of that size at 96 dpi.
QImage HMI_CreatePreviewBitmap(QSize ASize);

// A drawing surface on a paint device, prepared for score drawing at page scale 1 (millimetres,
// anti-aliased) and current as the measuring surface for its lifetime.
class TVek4HMISurface {
public:
    explicit TVek4HMISurface(QPaintDevice &ADevice);
    ~TVek4HMISurface();
    TVek4HMISurface(const TVek4HMISurface &) = delete;
    TVek4HMISurface &operator=(const TVek4HMISurface &) = delete;

    TKtGraphics *G() { return &FGraphics; }
    // Device pixels and world millimetres through the surface's current transforms.
    TGPPointF ToWorld(QPoint ADevicePt) const;
    QRect ToDevice(const TGPRectF &AWorldRect) const;

private:
    QPainter FPainter;
    TKtGraphics FGraphics;
    TVek4DestGraphicsScope FScope;
};

// ---------------------------------------------------------------------------------------------------
// Temporary-voice previews

// The texts and looks of a previewed temporary voice. The sub style counts only when forced; otherwise every
// note keeps the style the text gives it.
struct TrecVek4HMIBranchText {
    QString Voice = {};
    QString Lyric = {};
    TVek4NoteSubStyle SubStyle = nssNormal;
    float Scale = 1;
    bool bForceSubStyle = false;
    TGPColor Color = 0xFF000000u;
};

// A laid-out voice symbol, or nullptr for an empty voice text.
std::unique_ptr<TVek4SymbolAttachBranch> HMI_CreateBranchSymbolForPreview(const TrecVek4HMIBranchText &AText);

// Where a voice was placed: its box in world millimetres and the position given to the symbol.
struct TrecVek4HMIPlacement {
    bool bBuilt = false;
    TGPRectF Rect;
    TGPPointF Pos;
};

// The top-left of the voice's box at AWorldPt; drawn unless bOnlyCalc.
TrecVek4HMIPlacement HMI_PlaceBranchPreview(const TrecVek4HMIBranchText &AText, TGPPointF AWorldPt,
                                            TKtGraphics *g, bool bOnlyCalc = false);
// The same for a record with its own settings; nothing for an empty voice text.
TrecVek4HMIPlacement HMI_PlaceBranchRecPreview(const TrecVek4SymbolAttachBranch &ARec, TGPPointF AWorldPt,
                                               TKtGraphics *g, bool bOnlyCalc = false);
// The voice's own reference point (its position) at AWorldPt; the world box.
TGPRectF HMI_LayoutBranchPreview(const TrecVek4HMIBranchText &AText, TGPPointF AWorldPt, TKtGraphics *g,
                                 bool bOnlyCalc = false);

// On a canvas at device points, returning device rectangles: top-left at the point; centred on it; left
// edge at its x and centred vertically on its y.
QRect HMI_DrawBranchToCanvasAt(const TrecVek4HMIBranchText &AText, QPaintDevice &ACanvas, QPoint APt,
                               bool bOnlyCalc = false);
QRect HMI_DrawBranchRecToCanvasAt(const TrecVek4SymbolAttachBranch &ARec, QPaintDevice &ACanvas, QPoint APt,
                                  bool bOnlyCalc = false);
QRect HMI_DrawBranchToCanvasCentered(const TrecVek4HMIBranchText &AText, QPaintDevice &ACanvas, QPoint APt);
QRect HMI_DrawBranchRecToCanvasCentered(const TrecVek4SymbolAttachBranch &ARec, QPaintDevice &ACanvas,
                                        QPoint APt);
QRect HMI_DrawBranchToCanvas(const TrecVek4HMIBranchText &AText, QPaintDevice &ACanvas, QPoint APt);
QRect HMI_DrawBranchRecToCanvas(const TrecVek4SymbolAttachBranch &ARec, QPaintDevice &ACanvas, QPoint APt);
// Into a bitmap: left-aligned 5 px from the left edge (a record: at the left edge) and centred vertically,
// else centred.
QRect HMI_DrawBranchToBitmap(const TrecVek4HMIBranchText &AText, QImage &ABitmap, bool bLeftAligned);
QRect HMI_DrawBranchRecToBitmap(const TrecVek4SymbolAttachBranch &ARec, QImage &ABitmap, bool bLeftAligned);

// Picture previews: the bitmap cleared white, the voice in opaque black.
void HMI_DrawBranchToImage(QImage &ABitmap, const QString &AVoice, const QString &ALyric, float AScale,
                           bool bLeftAligned, TVek4NoteSubStyle ASubStyle);
void HMI_DrawSymbolListToImage(QImage &ABitmap, const TrecVek4SymbolAttachBranch &ARec, bool bLeftAligned);
// Measured at scale 1, drawn at 0.9 x the scale that fits the bitmap, centred.
void HMI_DrawBranchToImage_Scaled(QImage &ABitmap, const QString &AVoice, const QString &ALyric);
// The voice's reference point at the device point; its device rectangle.
QRect HMI_DrawBranchAtPointToImage(QImage &ABitmap, const TrecVek4HMIBranchText &AText, QPoint APt);

// A symbol shown on a voice: the voice's reference point at the device point; ASymbol placed on the voice's
// basic symbol ABasicIndex, moved by AOffsetCoef (digit units) and drawn at the zoom pair in opaque black;
// the union of both device rectangles. ASymbol gets back its colour.
QRect HMI_DrawBranchWithSymbolToImage(QImage &ABitmap, const TrecVek4HMIBranchText &AText, QPoint APt,
                                      TVek4Symbol *ASymbol, int32_t ABasicIndex, TGPPointF AOffsetCoef,
                                      TGPPointF AZoom, bool bOnlyCalc = false);
// The same measured first and centred as a whole in the bitmap.
void HMI_DrawBranchToImage_Centered(QImage &ABitmap, const TrecVek4HMIBranchText &AText, TVek4Symbol *ASymbol,
                                    int32_t ABasicIndex, TGPPointF AOffsetCoef, TGPPointF AZoom);

// ---------------------------------------------------------------------------------------------------
// Attachments, lyrics, font samples

// What an attachment preview shows around the attachment.
struct TrecVek4HMIAttachContext {
    // Relative: the attachment at the anchor point moved by OffsetCoef (digit units); else at the point.
    bool bRelative = true;
    TGPPointF OffsetCoef;
    // The note it hangs on, and notes around it, drawn faintly (relative only); lent, never freed.
    TVek4Symbol *Anchor = nullptr;
    std::span<TVek4Symbol *const> Others;
    float Scale = 1;
    // The cross, the line to the attachment, the frame and the faint notes.
    bool bAuxMarks = true;
};

// An attachment drawn on a canvas from its record; the device rectangle of the attachment, empty without
// a record.
QRect HMI_DrawAttachTextToCanvas(QPaintDevice &ACanvas, const TrecVek4SymbolAttachText *ARec,
                                 const TrecVek4HMIAttachContext &AContext, QPoint AAnchorPt,
                                 bool bOnlyCalc = false);
QRect HMI_DrawAttachExtendToCanvas(QPaintDevice &ACanvas, const TrecVek4SymbolAttachExtend *ARec,
                                   const TrecVek4HMIAttachContext &AContext, QPoint AAnchorPt,
                                   bool bOnlyCalc = false);
// A syllable with its own extension lines, its position at the device point; with the marks the owning note
// faintly half a digit above it, the cross and the frame.
QRect HMI_DrawLyricToCanvas(QPaintDevice &ACanvas, const TrecVek4SymbolLyric *ARec, QPoint AAnchorPt,
                            float AScale, bool bAuxMarks, TVek4Symbol *AOwningNote, bool bOnlyCalc = false);
// A text in a font, its box's top-left at the device point (typographic format).
QRect HMI_DrawFontSampleText(QPaintDevice &ACanvas, const TKtFont &AFont, const QString &AText, QPoint APt_LT,
                             TGPColor AColor, bool bOnlyCalc = false);

// ---------------------------------------------------------------------------------------------------
// Single symbols and paths

// Draws the symbol at its position with the display aids' backgrounds off.
void HMI_DrawSymbolAtPoint(TVek4Symbol *ASymbol, TKtGraphics *g, float AScaleX = 1, float AScaleY = 1);
// The symbol in AColor at the device point (its position), at AScale; the device rectangle of its box there.
QRect HMI_DrawSymbolToBitmapAt(QImage &ABitmap, TVek4Symbol *ASymbol, QPoint APt, TGPColor AColor,
                               float AScale, bool bOnlyCalc = false);
// Measured at (0, 0), then centred in the bitmap, 2 px further left.
QRect HMI_DrawSymbolCenteredToBitmap(QImage &ABitmap, TVek4Symbol *ASymbol, TGPColor AColor, float AScale,
                                     bool bOnlyCalc = false);
// The preview of most single-symbol editors: the bitmap cleared white, the symbol's box centred; fitted, it
// is scaled to AFitFactor of the room in the tighter direction; with bFrame its box is outlined in faint
// red. Nothing for no symbol or a box without area.
void HMI_DrawSymbolCenteredToImage(QImage &ABitmap, TVek4Symbol *ASymbol, bool bFit, float AFitFactor,
                                   bool bFrame);
// A symbol of kind TSymbol built from its record ARec, in opaque black, drawn as
// HMI_DrawSymbolCenteredToImage (fitted).
template <class TSymbol, class TRecord>
void HMI_DrawRecordCenteredToImage(QImage &ABitmap, const TRecord &ARec, float AFitFactor, bool bFrame) {
    TSymbol Symbol(ARec);
    Symbol.Update(true);
    Symbol.SetColor(0xFF000000u);
    HMI_DrawSymbolCenteredToImage(ABitmap, &Symbol, true, AFitFactor, bFrame);
}
// The same for an attached text.
void HMI_DrawAttachTextCenteredToImage(QImage &ABitmap, const TrecVek4SymbolAttachText &ARec,
                                       float AFitFactor, bool bFrame);
// The same for a path filled in AColor.
void HMI_DrawPathToImage(QImage &ABitmap, const TKtPath *APath, const TGPRectF &ABounds, float AFitFactor,
                         TGPColor AColor, bool bFrame, bool bFit);
// One text item of the title block built at (0, 0) and drawn as HMI_DrawPathToImage; nothing for a blank
// text.
void HMI_DrawTitleTextToImage(QImage &ABitmap, TVek4SectionTitleItemType AItemType, const QString &AText,
                              float AFitFactor, TGPColor AColor, bool bFrame, bool bFit);
