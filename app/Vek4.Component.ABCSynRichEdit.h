#pragma once
// The score-text editor: the one control that holds the document. It loads and saves the score text,
// applies the replacement lists of the edit planners, rebuilds the parsed text buffer and the page model
// from the whole text after every change, colours the syntax, keeps the modified flag with the time of
// the first unsaved change, and reports key presses and caret moves to its owner.
//
// Inside the control lines end with a single CR, and every character range exchanged with the parsed
// buffer, the page model and the planners counts UTF-16 code units of that text.

#include "Vek4.ABC.DocumentFile.h"
#include "MyUtils.Keyboard.h"
#include "MyUtils.Range.h"
#include "MyUtils.RichEdit.h"
#include "Vek4.ABC.Buffer.h"
#include "Vek4.ABC.Common.h"

#include <QPlainTextEdit>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class TKtABCSynHighlighter;
class QTimer;
class TKtABCSynRichEdit;

enum TVek4ABCSynRichEditEventType : uint8_t {
    asreetSyntaxHighlightFinished,
    asreetKeyDown,
    asreetSelectionChanged,
    asreetSimpleBufferRequestHMIDocOptions,
    asreetReserved,
    // Edits typed into the control (or made there by the comment key) since the last one of these
    // events are complete: the owner records them as one undo step. Raised when the owner rebuilds
    // (SetCompiled), before a planned change is applied, and by FinishUserEdit.
    asreetUserEditFinished,
    // A key of the undo history (Ctrl+Z; Ctrl+Shift+Z or Ctrl+Y for redo) that no shortcut of the owner
    // took: the owner undoes or redoes a step of its history. The control keeps no history of its own.
    asreetUndoRedoKey
};

struct TrecVek4ABCSynRichEditEventInfo {
    TVek4ABCSynRichEditEventType aType = asreetReserved;
    // asreetKeyDown: the owner sets the key to 0 when it has consumed it; the editor then ignores it.
    uint16_t KeyDown_Key = 0;
    TShiftState KeyDown_Shift;
    // asreetSelectionChanged: X the column, Y the line of the caret
    QPoint SelectionChanged_CaretPos;
    // asreetUndoRedoKey: redo rather than undo
    bool UndoRedo_bRedo = false;
};

using TABCSynRichEditEventHandler =
    std::function<void(TKtABCSynRichEdit *Sender, TrecVek4ABCSynRichEditEventInfo *AInfo)>;

class TKtABCSynRichEdit : public QPlainTextEdit {
public:
    // The tick counter of the idle clock, in milliseconds.
    using TTickSource = std::function<int64_t()>;

    TKtABCSynRichEdit(QWidget *AOwner, TABCSynRichEditEventHandler AABCSynRichEditEventHandler);
    ~TKtABCSynRichEdit() override;

    TKtRichEditTextAttribute DefaultTextAttribute;

    // ---- Text and selection
    // The live text of the control.
    QString GetLinesText() const;
    // The text of the last rebuild (empty before the first one).
    QString GetABCText() const;
    // The live text as the last rebuild read it, kept even when no text buffer could be made of it: the
    // live text itself until the control changes again.
    const QString &GetTextReadByRebuild() const { return FTextReadByRebuild; }
    int32_t GetTextLength() const;
    // MD5 of the text of the last rebuild over its UTF-16LE bytes, 32 upper-case hexadecimal digits.
    QString GetMD5() const;
    TKtRange GetSelection() const;
    // Keeps the selection visible without focus; selects the range when it is valid, otherwise collapses
    // the selection to its start.
    void SetSelection(const TKtRange &ARange);
    int32_t GetLineCount() const;
    bool CheckLineIndex(int32_t AIndex) const;
    // A non-empty range of line indexes whose first and last lines exist.
    bool CheckLineIndex(const TKtRange &ARange) const;

    // ---- Loading and saving
    // A named file that exists is loaded when it is a score document (first line with "VEK-ABC"); a
    // file that cannot be read or is not a document is refused and leaves the editor as it was.
    // Without such a file: the template (as it is with bSaveAs, else as a new document keeping only its
    // ".Options" and ".Fonts"), marked modified; without a template a new empty document, not modified.
    // True when a document was loaded or made; False for a named file that is missing, unreadable or
    // refused (a missing named file still gives the template or the empty document).
    // AError, when given, says why a named file was refused.
    bool LoadFile(const QString &AFileName, const QString &FileName_Template, bool bSaveAs,
                  TrecVek4DocumentLoadError *AError = nullptr);
    // How many characters the last load wrote as escapes because the editor cannot hold them
    // (ABC_Document_EscapeUneditableChars); 0 when none.
    int32_t EscapedCharsOnLoad() const { return FEscapedCharsOnLoad; }
    // Writes the live text as a score document; the old file is replaced only when the whole new one was
    // written. With bChangeModifed a successful save clears the modified flag and becomes the saved text
    // that undo and redo compare with; backup copies pass False.
    // AReason (when given) says why a save failed.
    bool SaveFile(const QString &AFileName, bool bChangeModifed, QString *AReason = nullptr);
    static int32_t GetVekFileVersion_FromText(const QString &AFirstLine);
    // 0 for no lines.
    static int32_t GetVekFileVersion_FromStrings(const QStringList &ALines);
    int32_t GetVekFileVersion() const;
    bool IsNewVekFileVersion() const { return GetVekFileVersion() > 4; }

    // ---- Modified flag and idle time
    bool GetModified() const { return MyModified; }
    // Going from not modified to modified starts the idle clock; not modified stops it.
    void MyUpdateModifiedStatus(bool NewValue);
    // More than 300 whole seconds since the clock started; False while it is stopped.
    bool TimeTooLong_SinceLastModified() const;
    // Stops the clock and keeps the flag; the next change does not restart it while the flag stays set.
    void ResetLastModifiedTimer();
    int64_t GetAtTime_LastModified() const { return AtTime_LastModified; }
    void SetTickSource(TTickSource ATickSource);
    // Detach and re-attach the reaction to changes of the text and the selection (the key events stay);
    // they nest.
    void DisableChangeEvent();
    void EnableChangeEvent();

    // ---- Editing the text. Each change marks the document modified and is followed by a rebuild.
    void ReplaceText(const TrecVek4ABCTextReplaceItem &AItem);
    // Applies the list as planned against the current text (Vek4.ABC.Common's applier), then rebuilds once.
    void ReplaceText(const TVek4ABCTextReplaceItems &AItems);
    // The same; without bRebuild the page model stays as it was until the owner's next rebuild, so that
    // an edit command that stores its new selection and then rebuilds builds once.
    void ReplaceText(const TVek4ABCTextReplaceItems &AItems, bool bRebuild);
    // Puts a text from the undo history in place of the whole text. The document counts as modified
    // exactly when that text differs from the last saved text.
    void SetTextFromUndoRedo(const QString &AABCText);
    bool LineIsStartWithDoubleSlash(int32_t AIndex) const;
    bool LineIsStartWithDoubleSlash(const TKtRange &ALines) const;
    void InsertDoubleSlashToLineStart(int32_t AIndex);
    void InsertDoubleSlashToLineStart(const TKtRange &ALines);
    void RemoveDoubleSlashAtLineStart(int32_t AIndex);
    void RemoveDoubleSlashAtLineStart(const TKtRange &ALines);
    // The comment key: the lines of the selection lose their "//" when every one has it, else every one
    // gets one. Nothing for an empty line range.
    void ToggleDoubleSlashAtSelectedLines();
    // No more than two blank lines (no character above U+0020) in a row anywhere in the text.
    void RemoveContinueBlankLines();
    // Raises asreetUserEditFinished when there are edits made in the control that no event has reported.
    void FinishUserEdit();
    bool HasUnfinishedUserEdit() const { return FUserEditPending; }

    // ---- Building the model and colouring
    bool GetCompiled() const { return FCompiled; }
    // Rebuilds the text buffer and the page model from the live text, keeping the modified flag, the
    // selection and the scroll positions; True shows the text coloured and read-only, False plain and
    // editable.
    void SetCompiled(bool Value);
    const TVek4ABCBuffer *GetABCBuffer() const { return ABCBuffer.get(); }
    void SyntaxHighlight_Full() { DoSyntaxHighlight(true); }
    // Every line in the default format.
    void SyntaxHighlight_Reset();
    // Colours the last parse; only lines whose colours change are touched, so the flag (the whole text
    // silver first) is always in effect.
    void DoSyntaxHighlight(bool bFirstChangeAllToDefaultTextAttribute);
    // The page model's request for document options from the user interface.
    void EventHandler_RequestHMIDocOptions_FromSimpleBuffer();

protected:
    // The page model's part of every rebuild, after the new text buffer is made: it takes the editing
    // state of the old model, replaces the old model by one built from AABCBuffer and puts the state
    // into it. AABCBuffer becomes the editor's text buffer after the call. On an exception the editor
    // frees the model (FreePageModel) and keeps the new text buffer.
    virtual void RebuildPageModel(const TVek4ABCBuffer &AABCBuffer);
    // Frees the page model; it must not outlive the text buffer it was built from.
    virtual void FreePageModel() noexcept;
    // Takes the text buffer a rebuild replaced, after the new model is built; freeing it may wait until
    // the new page is drawn, but not beyond the models built from it. This one frees it at once.
    virtual void RetireABCBuffer(std::unique_ptr<TVek4ABCBuffer> AOldBuffer) noexcept;

    bool event(QEvent *AEvent) override;
    void keyPressEvent(QKeyEvent *AEvent) override;

private:
    TABCSynRichEditEventHandler FABCSynRichEditEventHandler;
    bool FCompiled = false;
    std::unique_ptr<TVek4ABCBuffer> ABCBuffer;
    bool MyModified = false;
    // When the flag last went from clear to set; 0 while the document is not modified.
    int64_t AtTime_LastModified = 0;
    TTickSource FTickSource;
    TKtABCSynHighlighter *FHighlighter = nullptr; // owned by the document
    QMetaObject::Connection FContentsConnection;
    QMetaObject::Connection FCursorConnection;
    int32_t FChangeEventsDisabled = 0;
    // Colours the lines out of view a slice at a time, so a huge text never holds up the window long.
    QTimer *FColourTimer = nullptr;
    bool FUserEditPending = false;
    // The text last loaded from or saved to the document's file; undo compares with it.
    QString FSavedText;
    int32_t FEscapedCharsOnLoad = 0;
    QString FTextReadByRebuild;
    bool FHasSavedText = false;

    void RaiseEvent(TrecVek4ABCSynRichEditEventInfo &AInfo);
    void RichEditChange();
    void RichEditSelectionChange();
    // The rebuild itself, without reporting user edits.
    void DoSetCompiled(bool Value);
    // New colours (or none, for null): the lines in view at once, the rest by FColourTimer.
    void SetColours(const TVek4ABCBuffer *ABuffer);
    void ColourPendingLines();
    void Compile();
    // The new text buffer from the live text; null when it could not be built.
    std::unique_ptr<TVek4ABCBuffer> CreateABCBufferFromRichEditText();
    void CreateSimpleBufferFromABCBuffer(const TVek4ABCBuffer &AABCBuffer);
    // Puts ANewText in place of the live text as one change of the changed part only, then rebuilds.
    // False when the text was already equal. bUserEdit: an edit the user made on the text page, which
    // waits for the next asreetUserEditFinished.
    bool ChangeText(const QString &ANewText, bool bUserEdit, bool bRebuild = true);
    // The same for a change that AChange makes on the control, answering whether anything changed.
    bool ChangeTextBy(const std::function<bool()> &AChange, bool bUserEdit, bool bRebuild);
    QStringList GetLines() const;
    void SetLines(const QStringList &ALines, bool bUserEdit);
    void SetSavedText(const QString &AText);
    int64_t Now() const;
};

// Applies a replacement list to any plain-text control with the editor's rules, each item in place and
// trimmed to the characters it changes (overlapping items as one change of the text). False when nothing
// changed.
bool ABC_RichEdit_ReplaceText(QPlainTextEdit *AEdit, const TVek4ABCTextReplaceItems &AItems);
