#pragma once
// "转换为锣鼓经": the drum syllable characters that are typed at the caret (insert mode) or that replace the
// selected notes one by one (convert mode), with a preview of the result.

#include "Vek4.FormInfo.SelectionOperations.h"
#include "Vek4.HMI.ModalDialog.h"

#include <QStringList>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TVek4HMIImage;

// The note texts the insert preview shows for the typed characters: " 0 ", " X ", " X" and the character
// above U+007F, else " X\x" and its code in four hexadecimal digits; blanks and "/" are skipped.
QStringList ChangeNoteToDrum_InsertPreviewNotes(const QString &ADrumChars);

class TVek4FormChangeNoteToDrum : public TVek4ModalDialog {
public:
    TVek4FormChangeNoteToDrum();

    // The mode decides the caption, the label and the preview; the other fields feed the convert preview.
    void SetHMIFromInfo(const TrecVek4FormInfo_ChangeNoteToDrum &AInfo);
    // The combo's text is the value; the rest of the record stays as it was.
    void GetInfoFromHMI(TrecVek4FormInfo_ChangeNoteToDrum &AInfo) const;

    // The voice text the preview drew last.
    const QString &PreviewVoiceText() const { return FPreviewVoice; }

    QLabel *lblDrumMark;
    QComboBox *cbbDrumStr;
    QPushButton *btnSample;
    QPlainTextEdit *memNote;
    TVek4HMIImage *imgPreview;

protected:
    void UpdatePreview() override;

private:
    TrecVek4FormInfo_ChangeNoteToDrum FInfo;
    QString FPreviewVoice;
};
