#pragma once
// The verse editor: a lyric verse's syllables as score text, where it starts (measure and note), its verse
// number and count, its vertical place and its placement switches, with text tools for lyrics pasted from
// elsewhere and a preview of the syllables under the notes they will fall on.

#include "Vek4.FormInfo.LyricVerse.h"
#include "Vek4.HMI.ModalDialog.h"
#include "Vek4.HMI.Registry.h"

class QCheckBox;
class QMenu;
class QPushButton;
class QPlainTextEdit;
class QSpinBox;
class TVek4HMIImage;
class TVek4HMILabeledEdit;
class TVek4HMIUpDown;
class TVek4SimpleBuffer;
struct TrecVek4SymbolAttachBranch;

// ---- The text tools, on plain strings
// Blank characters: codes 0-32 but CR and LF, U+00A0 and U+0085. A blank goes when the character before it
// is CJK (above U+2FFF) or a space (0-32, U+0085, U+00A0), unless it stands inside braces; blanks at the
// start go too. With bFullWidth every U+3000 goes first.
QString LyricVerse_RemoveBlanks(const QString &AText, bool bFullWidth);
// A full-width comma after every non-empty line that ends without sentence punctuation.
QString LyricVerse_AddPunctuation(const QString &AText);
// The bare words: "_", "[" and "]" deleted, "{", "}" and "/" made blanks, then the blanks removed.
QString LyricVerse_RemoveControls(const QString &AText);
// The blanks removed, then every "/" deleted; one that follows a word character leaves a blank.
QString LyricVerse_RemoveSlashes(const QString &AText);

// The preview's temporary voice: two lines of the document's notes from the verse's start, with the verse's
// syllables under them (after as many full-width spaces as the start lies notes into its beat group).
// False when the document has no notes there.
bool LyricVerse_BuildPreview(const TVek4SimpleBuffer &AModel, const TrecVek4LyricVerseInfo &AVerse,
                             TrecVek4SymbolAttachBranch &ABranch);

class TVek4FormEditLyricVerse : public TVek4ModalDialog {
public:
    TVek4FormEditLyricVerse();

    // The page model the preview takes its notes from (lent, may be nullptr), and the part of the verse's
    // text to select when the dialog opens.
    void SetModel(const TVek4SimpleBuffer *AModel) { FModel = AModel; }
    void SetTextRange(const TKtRange &ARange) { FTextRangeWithinVerseABCText = ARange; }

    void SetHMIFromInfo(const TrecVek4FormInfo_EditLyricVerse &AInfo);
    void GetInfoFromHMI(TrecVek4FormInfo_EditLyricVerse &AInfo) const;
    // The text is not blank; the messages say whether a verse is being added or changed. Asked by OK, it
    // tidies the text first and warns of a verse count other than 1.
    bool Check_Main(bool bShowMessage) override;

    QSpinBox *sedHorzLocation_MeasurePos, *sedHorzLocation_NotePos, *sedStartVerseNumber, *sedVerseCount;
    QCheckBox *cbShowVerseNumber, *cbLockVertLocate, *cbAutoRightLocate, *cbOcupy;
    TVek4HMILabeledEdit *ledVertLocation_Locked;
    TVek4HMIUpDown *UpDownVertLocation_Locked;
    QPlainTextEdit *memLyricsABCText;
    QMenu *PopupMenu_ProcessLyric, *PopupMenu_LyricFont;
    QAction *miSetLyricFont_Lyric, *miSetLyricFont_LyricExtra1, *miSetLyricFont_LyricExtra2;
    QAction *miZoomInLyric;
    TVek4HMIImage *imgPreview;
    // Never shown: F12 reaches it.
    QPushButton *btnEnlarge;

    // F5: the memo in "Tahoma", or in the document's lyric font when it is in "Tahoma" already.
    void SwitchMemoFont();
    // F6: the memo's text at twice its height, or back.
    void ZoomLyric();
    bool IsLyricZoomedIn() const { return FbZoomInLyric; }
    // F12: the text box and the preview moved down by the height of the start-location row, the window
    // grown by as much; or back.
    void EnlargeOrNarrow();
    bool IsEnlarged() const { return FbEnlarge; }
    int32_t DeltaY() const { return FDeltaY; }

protected:
    void UpdatePreview() override;
    void showEvent(QShowEvent *AEvent) override;

private:
    const TVek4SimpleBuffer *FModel = nullptr;
    TKtRange FTextRangeWithinVerseABCText;
    // The record's font role and compression, kept when no font item is checked.
    TrecVek4LyricExtraData FExtraData;
    bool FbZoomInLyric = false;
    bool FbEnlarge = false;
    int32_t FDeltaY = 0;
    // The band the enlarged window opens above the text box.
    QWidget *FEnlargeBand = nullptr;

    void SetMemoText(const QString &AText);
    void EncloseSelection(const QString &AOpen, const QString &AClose);
    void CopyWords(bool bSelection);
    void PasteWords(bool bSelection);
    void FillSample();
    void ShowHelp();
};

bool ShowDialog_EditLyricVerse(TrecVek4FormInfo_EditLyricVerse &AInfo, const TKtRange &ATextRange,
                               const TVek4SimpleBuffer *AModel, QWidget *ACentreOn = nullptr);
// The gallery's entry: a second verse of four syllables over the document's notes.
TVek4RegisteredDialog HMI_EditLyricVerseEntry();
