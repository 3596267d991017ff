#pragma once
// The note editor: the note token as score text and, for a plain note, its digit (or drum), accidental,
// octave, duration and drum character. A change of those rewrites only the pitch and duration marks of the
// token, so arcs, articulations, grace notes and control options written around them stay. "高级…" opens
// the token as text. The preview draws the token as a one-note voice.

#include "Vek4.FormInfo.EditNote.h"
#include "Vek4.HMI.ModalDialog.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TVek4HMIImage;
class TVek4HMILabeledEdit;

// The names of the durations, in the order of TVek4Duration.
const QStringList &DurationDisplayNames();

class TVek4FormEditNote : public TVek4ModalDialog {
public:
    TVek4FormEditNote();

    void SetHMIFromInfo(const TrecVek4FormInfo_EditNote &AInfo);
    void GetInfoFromHMI(TrecVek4FormInfo_EditNote &AInfo) const;
    // The advanced text entry over the token; a confirmed text is shown and the controls reload from it.
    void btnAdvancedClick();

    QLabel *lblABCText;
    QGroupBox *gbPureNoteInfo;
    QComboBox *cbbDigit;
    QLabel *lblAccidental;
    QComboBox *cbbAccidental;
    QLabel *lblOctave;
    QSpinBox *sedOctave;
    QComboBox *cbbDuration;
    TVek4HMILabeledEdit *ledDrumChar;
    QLabel *lblFont;
    QComboBox *cbbFont;
    QPushButton *btnAdvanced;
    TVek4HMIImage *imgPreview;

protected:
    void UpdatePreview() override;

private:
    // The controls from the token; a token that is not one note changes nothing.
    void LoadControls();
    // The pitch and duration marks of the token rewritten from the controls.
    void OnNoteInfoHMIChange();
    void UpdateEnabling();
    QString PureNoteText() const;
};
