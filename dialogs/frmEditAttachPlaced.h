#pragma once
// What the special-text and extension-sign editors share: the offset from the anchor, the scales, the
// rotation, mirror and slant, the sides taken, the colour, and a preview of the attachment beside the note it
// hangs on (moved with direction buttons, zoomed, with or without the auxiliary marks).

#include "Vek4.Basic.Transform.h"
#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.ModalDialog.h"
#include "Vek4.Symbol.AttachRecords.h"

#include <QPointF>

#include <array>
#include <vector>

class QCheckBox;
class QGridLayout;
class QLayout;
class QToolButton;
class TVek4HMIButtonedEdit;
class TVek4HMIColorBox;
class TVek4HMIImage;
class TVek4HMILabeledEdit;
class TVek4HMIUpDown;

// The shared values of a text or sign item, as the controls show them.
struct TrecVek4HMIAttachPlacement {
    QPointF OffsetCoef;
    TrecVek4SymbolTransform2 Transform;
    TVek4AttachmentsOcupyTypes Ocupy = 0;
    TGPColor Color = 0xFF000000u;
    bool bAutoColor = true;
};

class TVek4FormEditAttachPlaced : public TVek4ModalDialog {
public:
    TVek4HMILabeledEdit *ledOffsetCoefX;
    TVek4HMILabeledEdit *ledOffsetCoefY;
    TVek4HMILabeledEdit *ledScaleX;
    TVek4HMILabeledEdit *ledScaleY;
    // The angle menu holds the usual angles from -270 to 270.
    TVek4HMIButtonedEdit *ledRotateAngle;
    std::array<TVek4HMIUpDown *, 5> UpDowns{}; // offset X, offset Y, scale X, scale Y, rotation
    QCheckBox *cbMirror;
    QCheckBox *cbItalic;
    std::array<QCheckBox *, 4> cbOcupy{}; // up, down, left, right: the bits of the set in that order
    TVek4HMIColorBox *ColorBox;
    TVek4HMIImage *imgPreview;
    std::array<QToolButton *, 4> btnMove{}; // up, down, left, right
    QCheckBox *cbZoomIn;
    QCheckBox *cbAuxLine;

    // The angles of the rotation menu.
    static const QStringList &RotateAngleItems();
    // The anchor's attachments, drawn faintly around it while the auxiliary marks are on; lent, never freed.
    void SetOtherAttachments(std::vector<TVek4Symbol *> AOthers) { FOtherAttachments = std::move(AOthers); }

protected:
    // bRedrawOnTyping: typing into the offset and scale edits redraws the preview too.
    explicit TVek4FormEditAttachPlaced(bool bRedrawOnTyping);

    // The whole form: AOwnRows (the editor's own controls) above the shared boxes, the preview at the right.
    void BuildLayout(QLayout *AOwnRows);
    void FillPlacement(const TrecVek4HMIAttachPlacement &AValue);
    // Offsets that are no number read as 0, scales that are no number or 0 as 1, an angle that is no
    // number as 0; the rotation is always by any angle.
    TrecVek4HMIAttachPlacement ReadPlacement() const;
    // Draws the editor's attachment: the anchor point is the centre of the picture.
    virtual void DrawAttachment(QImage &ABitmap, const TrecVek4HMIAttachContext &AContext,
                                QPoint AAnchorPt) = 0;
    void UpdatePreview() override;
    // The text of "帮助" and Shift+F1: the editor's own lines, then the page keys shared by both editors.
    virtual QString HelpText() const = 0;
    // The keys of a highlighted attachment on the page in extend mode, after their introduction line.
    static QString PageKeysHelp(const QString &AIntroduction);
    void ShowHelp();

private:
    std::vector<TVek4Symbol *> FOtherAttachments;
    // The offset moved by a direction button: 0.5, or 0.1 with Shift alone.
    void MoveBy(int32_t ADirection);
};
