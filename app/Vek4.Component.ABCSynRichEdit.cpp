#include "Vek4.Component.ABCSynRichEdit.h"

#include "MyUtils.FineTimer.h"
#include "MyUtils.MD5.h"
#include "Vek4.ABC.DocumentFile.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Component.ABCSynHighlighter.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

constexpr int32_t kProfilingTimer = 0;
constexpr int64_t kIdleLimitSeconds = 300;
const QString kDoubleSlash = QStringLiteral("//");

int64_t SteadyTicks() {
    static QElapsedTimer timer;
    if (!timer.isValid()) timer.start();
    return timer.elapsed();
}

bool LineIsBlank(const QString &ALine) {
    return std::all_of(ALine.begin(), ALine.end(), [](QChar ch) { return ch.unicode() <= 0x20; });
}

// The keys of the undo history: 0 for none, 1 for undo, 2 for redo.
int UndoRedoKeyKind(const QKeyEvent &AEvent) {
    const Qt::KeyboardModifiers mods = AEvent.modifiers() & ~Qt::KeypadModifier;
    if (AEvent.key() == Qt::Key_Z && mods == Qt::ControlModifier) return 1;
    if (AEvent.key() == Qt::Key_Z && mods == (Qt::ControlModifier | Qt::ShiftModifier)) return 2;
    if (AEvent.key() == Qt::Key_Y && mods == Qt::ControlModifier) return 2;
    return 0;
}

} // namespace

TKtABCSynRichEdit::TKtABCSynRichEdit(QWidget *AOwner, TABCSynRichEditEventHandler AABCSynRichEditEventHandler)
    : QPlainTextEdit(AOwner), FABCSynRichEditEventHandler(std::move(AABCSynRichEditEventHandler)) {
    setObjectName(QStringLiteral("ABCSynRichEdit"));
    if (AOwner) {
        resize(AOwner->width() / 2, height());
        if (!AOwner->layout()) {
            auto *layout = new QVBoxLayout(AOwner);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        AOwner->layout()->addWidget(this);
    }
    clear();
    // The program keeps its own history of whole-document snapshots.
    document()->setUndoRedoEnabled(false);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setTabChangesFocus(false);
    setReadOnly(false);
    DefaultTextAttribute.Initialize(QStringLiteral("Courier New"), 14, 0, QColor(Qt::black),
                                    palette().color(QPalette::Base));
    RichEdit_SetDefaultTextAttribute(this, DefaultTextAttribute);
    FHighlighter = new TKtABCSynHighlighter(document());
    FColourTimer = new QTimer(this);
    FColourTimer->setInterval(0);
    connect(FColourTimer, &QTimer::timeout, this, [this] { ColourPendingLines(); });
    FContentsConnection =
        connect(document(), &QTextDocument::contentsChanged, this, [this] { RichEditChange(); });
    FCursorConnection =
        connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] { RichEditSelectionChange(); });
}

TKtABCSynRichEdit::~TKtABCSynRichEdit() {
    // The document outlives this part of the object and reports its own destruction as changes.
    disconnect(FContentsConnection);
    disconnect(FCursorConnection);
    FreePageModel();
    ABCBuffer.reset();
}

void TKtABCSynRichEdit::RebuildPageModel(const TVek4ABCBuffer &) {}

void TKtABCSynRichEdit::FreePageModel() noexcept {}

void TKtABCSynRichEdit::RetireABCBuffer(std::unique_ptr<TVek4ABCBuffer>) noexcept {}

// ---------------------------------------------------------------------------------------------------
// Events

void TKtABCSynRichEdit::RaiseEvent(TrecVek4ABCSynRichEditEventInfo &AInfo) {
    if (FABCSynRichEditEventHandler) FABCSynRichEditEventHandler(this, &AInfo);
}

void TKtABCSynRichEdit::RichEditChange() {
    if (FChangeEventsDisabled > 0) return;
    // Colouring reports format changes as changes too; only a changed text is an edit.
    const QString live = GetLinesText();
    if (live == GetABCText()) return;
    FUserEditPending = true;
    MyUpdateModifiedStatus(true);
    DoSetCompiled(FCompiled);
}

void TKtABCSynRichEdit::RichEditSelectionChange() {
    if (FChangeEventsDisabled > 0) return;
    TrecVek4ABCSynRichEditEventInfo info;
    info.aType = asreetSelectionChanged;
    int32_t column = 0;
    int32_t line = 0;
    RichEdit_GetCaretPos(this, column, line);
    info.SelectionChanged_CaretPos = QPoint(column, line);
    RaiseEvent(info);
}

bool TKtABCSynRichEdit::event(QEvent *AEvent) {
    // The document has one undo history, the owner's, and the owner's shortcuts for it come first; the
    // control would take these keys for its own history, which it does not keep.
    if (AEvent->type() == QEvent::ShortcutOverride &&
        UndoRedoKeyKind(*static_cast<QKeyEvent *>(AEvent)) != 0) {
        AEvent->ignore();
        return true;
    }
    return QPlainTextEdit::event(AEvent);
}

void TKtABCSynRichEdit::keyPressEvent(QKeyEvent *AEvent) {
    TrecVek4ABCSynRichEditEventInfo info;
    info.aType = asreetKeyDown;
    info.KeyDown_Key = QtKeyEventToVirtualKey(*AEvent);
    info.KeyDown_Shift = ShiftStateFromQt(AEvent->modifiers());
    const uint16_t Key = info.KeyDown_Key;
    RaiseEvent(info);
    if (Key != 0 && info.KeyDown_Key == 0) {
        // The owner ran a command for it; nobody else (not the tab bar) sees the key.
        AEvent->accept();
        return;
    }
    // A key of the undo history that no shortcut took (Ctrl+Y has none) still reaches the history.
    if (const int kind = UndoRedoKeyKind(*AEvent); kind != 0) {
        TrecVek4ABCSynRichEditEventInfo request;
        request.aType = asreetUndoRedoKey;
        request.UndoRedo_bRedo = kind == 2;
        RaiseEvent(request);
        AEvent->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(AEvent);
}

void TKtABCSynRichEdit::EventHandler_RequestHMIDocOptions_FromSimpleBuffer() {
    TrecVek4ABCSynRichEditEventInfo info;
    info.aType = asreetSimpleBufferRequestHMIDocOptions;
    RaiseEvent(info);
}

void TKtABCSynRichEdit::FinishUserEdit() {
    if (!FUserEditPending) return;
    FUserEditPending = false;
    TrecVek4ABCSynRichEditEventInfo info;
    info.aType = asreetUserEditFinished;
    RaiseEvent(info);
}

void TKtABCSynRichEdit::DisableChangeEvent() {
    ++FChangeEventsDisabled;
}

void TKtABCSynRichEdit::EnableChangeEvent() {
    if (FChangeEventsDisabled > 0) --FChangeEventsDisabled;
}

// ---------------------------------------------------------------------------------------------------
// Text and selection

QString TKtABCSynRichEdit::GetLinesText() const {
    return RichEdit_GetText(this);
}

QString TKtABCSynRichEdit::GetABCText() const {
    return ABCBuffer ? ABCBuffer->GetABCText() : QString();
}

int32_t TKtABCSynRichEdit::GetTextLength() const {
    return ABCBuffer ? static_cast<int32_t>(ABCBuffer->GetABCText().size()) : 0;
}

QString TKtABCSynRichEdit::GetMD5() const {
    return MD5_StringToHex(GetABCText());
}

TKtRange TKtABCSynRichEdit::GetSelection() const {
    return RichEdit_GetSelRange(this);
}

void TKtABCSynRichEdit::SetSelection(const TKtRange &ARange) {
    if (ARange.IsValid())
        RichEdit_SetSelRange(this, ARange);
    else
        RichEdit_CollapseSelToStart(this);
}

int32_t TKtABCSynRichEdit::GetLineCount() const {
    return RichEdit_GetLineCount(this);
}

bool TKtABCSynRichEdit::CheckLineIndex(int32_t AIndex) const {
    return AIndex >= 0 && AIndex < GetLineCount();
}

bool TKtABCSynRichEdit::CheckLineIndex(const TKtRange &ARange) const {
    return ARange.IsNonEmpty() && CheckLineIndex(ARange.StartIndex) && CheckLineIndex(ARange.GetEndIndex());
}

// ---------------------------------------------------------------------------------------------------
// Loading and saving

int32_t TKtABCSynRichEdit::GetVekFileVersion_FromText(const QString &AFirstLine) {
    return ABC_Document_GetVersion(AFirstLine);
}

int32_t TKtABCSynRichEdit::GetVekFileVersion_FromStrings(const QStringList &ALines) {
    return ALines.isEmpty() ? 0 : GetVekFileVersion_FromText(ALines.first());
}

int32_t TKtABCSynRichEdit::GetVekFileVersion() const {
    return GetVekFileVersion_FromText(document()->firstBlock().text());
}

bool TKtABCSynRichEdit::LoadFile(const QString &AFileName, const QString &FileName_Template, bool bSaveAs,
                                 TrecVek4DocumentLoadError *AError) {
    QString text;
    bool bModified = false;
    bool bSaved = false;
    bool bResult = true;
    int32_t version = 0;
    if (AError) *AError = TrecVek4DocumentLoadError();
    if (!AFileName.isEmpty() && QFileInfo::exists(AFileName)) {
        // A refused file (a folder too) leaves the document in memory as it was; the caller reports the
        // failure with its reason.
        const TrecVek4DocumentLoadError error = ABC_Document_ReadFile(AFileName, text, version);
        if (error.Result != dlrOK) {
            if (AError) *AError = error;
            return false;
        }
        bSaved = true;
    } else {
        // A named file that is missing still gives the new document, and False.
        bResult = AFileName.isEmpty();
        if (!FileName_Template.isEmpty() && QFileInfo(FileName_Template).isFile()) {
            if (bSaveAs) {
                // A template taken whole must be a score document too; a refused one changes nothing.
                const TrecVek4DocumentLoadError error =
                    ABC_Document_ReadFile(FileName_Template, text, version);
                if (error.Result != dlrOK) {
                    if (AError) *AError = error;
                    return false;
                }
            } else {
                text = ABC_Document_ToEditorText(
                    TVek4ABCBuffer::CreateEmptyDocFromTemplateFile(FileName_Template));
            }
            bModified = true;
        } else {
            text = ABC_Document_ToEditorText(TVek4ABCBuffer::CreateEmptyDoc());
            bSaved = true;
        }
    }

    // The editor would turn some characters into line breaks and save a text the file never held; they
    // are shown, kept and saved as their escapes instead.
    FEscapedCharsOnLoad = ABC_Document_EscapeUneditableChars(text);
    DisableChangeEvent();
    FHighlighter->MarkStale();
    RichEdit_SetText(this, text);
    EnableChangeEvent();
    // Edits of the document that was there are gone with it.
    FUserEditPending = false;
    MyUpdateModifiedStatus(bModified);
    FHasSavedText = bSaved;
    FSavedText = bSaved ? text : QString();
    // The title block's defaults of the new text depend on the version, so it is set before the rebuild.
    References().bFileVersionAtLeast5 = IsNewVekFileVersion();
    DoSetCompiled(FCompiled);
    return bResult && ABC_Document_HasFileMarker(text);
}

bool TKtABCSynRichEdit::SaveFile(const QString &AFileName, bool bChangeModifed, QString *AReason) {
    const QString text = GetLinesText();
    if (!ABC_Document_SaveToFile(AFileName, text, AReason)) return false;
    if (bChangeModifed) {
        MyUpdateModifiedStatus(false);
        FHasSavedText = true;
        FSavedText = text;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Modified flag and idle time

void TKtABCSynRichEdit::SetTickSource(TTickSource ATickSource) {
    FTickSource = std::move(ATickSource);
}

int64_t TKtABCSynRichEdit::Now() const {
    // 0 means a stopped clock, so a running one never reads 0.
    return std::max<int64_t>(1, FTickSource ? FTickSource() : SteadyTicks());
}

void TKtABCSynRichEdit::MyUpdateModifiedStatus(bool NewValue) {
    if (NewValue && !MyModified) AtTime_LastModified = Now();
    MyModified = NewValue;
    if (!NewValue) AtTime_LastModified = 0;
}

bool TKtABCSynRichEdit::TimeTooLong_SinceLastModified() const {
    if (AtTime_LastModified == 0) return false;
    return (Now() - AtTime_LastModified) / 1000 > kIdleLimitSeconds;
}

void TKtABCSynRichEdit::ResetLastModifiedTimer() {
    AtTime_LastModified = 0;
}

// ---------------------------------------------------------------------------------------------------
// Editing the text

bool TKtABCSynRichEdit::ChangeText(const QString &ANewText, bool bUserEdit, bool bRebuild) {
    return ChangeTextBy([this, &ANewText] { return RichEdit_ChangeTextTo(this, ANewText); }, bUserEdit,
                        bRebuild);
}

bool TKtABCSynRichEdit::ChangeTextBy(const std::function<bool()> &AChange, bool bUserEdit, bool bRebuild) {
    DisableChangeEvent();
    RichEdit_BeginUpdate(this);
    FHighlighter->MarkStale();
    // The rebuild that follows (now or the owner's next) colours the lines again.
    FHighlighter->SuspendEditColouring();
    const bool bChanged = AChange();
    FHighlighter->ResumeEditColouring();
    RichEdit_EndUpdate(this);
    EnableChangeEvent();
    if (bUserEdit && bChanged) FUserEditPending = true;
    if (bRebuild) DoSetCompiled(FCompiled);
    return bChanged;
}

void TKtABCSynRichEdit::ReplaceText(const TrecVek4ABCTextReplaceItem &AItem) {
    ReplaceText(TVek4ABCTextReplaceItems{AItem});
}

void TKtABCSynRichEdit::ReplaceText(const TVek4ABCTextReplaceItems &AItems) {
    ReplaceText(AItems, true);
}

void TKtABCSynRichEdit::ReplaceText(const TVek4ABCTextReplaceItems &AItems, bool bRebuild) {
    if (std::all_of(AItems.begin(), AItems.end(),
                    [](const TrecVek4ABCTextReplaceItem &AItem) { return AItem.IsInvalid(); }))
        return;
    // What was typed before is a step of its own, recorded before the planned change.
    FinishUserEdit();
    MyUpdateModifiedStatus(true);
    ChangeTextBy([this, &AItems] { return ABC_RichEdit_ReplaceText(this, AItems); }, false, bRebuild);
}

void TKtABCSynRichEdit::SetTextFromUndoRedo(const QString &AABCText) {
    // Undo steps replace the whole text; typing not yet recorded goes with it.
    FUserEditPending = false;
    const QString text = ABC_Document_ToEditorText(AABCText);
    ChangeText(text, false);
    MyUpdateModifiedStatus(!FHasSavedText || text != FSavedText);
}

QStringList TKtABCSynRichEdit::GetLines() const {
    return GetLinesText().split(QChar(u'\r'));
}

void TKtABCSynRichEdit::SetLines(const QStringList &ALines, bool bUserEdit) {
    if (ChangeText(ALines.join(QChar(u'\r')), bUserEdit)) MyUpdateModifiedStatus(true);
}

bool TKtABCSynRichEdit::LineIsStartWithDoubleSlash(int32_t AIndex) const {
    return CheckLineIndex(AIndex) && document()->findBlockByNumber(AIndex).text().startsWith(kDoubleSlash);
}

bool TKtABCSynRichEdit::LineIsStartWithDoubleSlash(const TKtRange &ALines) const {
    if (!CheckLineIndex(ALines)) return false;
    for (int32_t i = ALines.StartIndex; i <= ALines.GetEndIndex(); ++i)
        if (!LineIsStartWithDoubleSlash(i)) return false;
    return true;
}

void TKtABCSynRichEdit::InsertDoubleSlashToLineStart(int32_t AIndex) {
    InsertDoubleSlashToLineStart(TKtRange::Create(AIndex, 1));
}

void TKtABCSynRichEdit::InsertDoubleSlashToLineStart(const TKtRange &ALines) {
    if (!CheckLineIndex(ALines)) return;
    QStringList lines = GetLines();
    for (int32_t i = ALines.StartIndex; i <= ALines.GetEndIndex(); ++i)
        lines[i].prepend(kDoubleSlash);
    SetLines(lines, true);
}

void TKtABCSynRichEdit::RemoveDoubleSlashAtLineStart(int32_t AIndex) {
    RemoveDoubleSlashAtLineStart(TKtRange::Create(AIndex, 1));
}

void TKtABCSynRichEdit::RemoveDoubleSlashAtLineStart(const TKtRange &ALines) {
    if (!CheckLineIndex(ALines)) return;
    QStringList lines = GetLines();
    for (int32_t i = ALines.StartIndex; i <= ALines.GetEndIndex(); ++i)
        if (lines[i].startsWith(kDoubleSlash)) lines[i].remove(0, 2);
    SetLines(lines, true);
}

void TKtABCSynRichEdit::ToggleDoubleSlashAtSelectedLines() {
    const TKtRange lines = RichEdit_GetSelLineRange(this);
    if (!CheckLineIndex(lines)) return;
    if (LineIsStartWithDoubleSlash(lines))
        RemoveDoubleSlashAtLineStart(lines);
    else
        InsertDoubleSlashToLineStart(lines);
}

void TKtABCSynRichEdit::RemoveContinueBlankLines() {
    QStringList lines = GetLines();
    int32_t run = 0;
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (!LineIsBlank(lines[i])) {
            run = 0;
            continue;
        }
        ++run;
        if (run > 2) {
            lines.removeAt(i);
            --run;
        }
    }
    FinishUserEdit();
    SetLines(lines, false);
}

// ---------------------------------------------------------------------------------------------------
// Building the model and colouring

void TKtABCSynRichEdit::SetCompiled(bool Value) {
    DoSetCompiled(Value);
    FinishUserEdit();
}

void TKtABCSynRichEdit::DoSetCompiled(bool Value) {
    TKtFineTimer::Pause_Enter(kProfilingTimer, QStringLiteral("Enter-RichEdit.SetCompiled"));
    const bool bModified = MyModified;
    RichEdit_BeginUpdate(this);
    DisableChangeEvent();
    const TKtRichEditViewState view = RichEdit_SaveViewState(this);
    Compile();
    if (Value) {
        SyntaxHighlight_Full();
        setReadOnly(true);
        // Read-only still lets the caret and the selection move by keys.
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        FCompiled = true;
    } else {
        SyntaxHighlight_Reset();
        setReadOnly(false);
        FCompiled = false;
    }
    TKtFineTimer::Pause(kProfilingTimer, QStringLiteral("SyntaxHighlight"));
    RichEdit_RestoreViewState(this, view);
    EnableChangeEvent();
    RichEdit_EndUpdate(this);
    MyModified = bModified;
    TKtFineTimer::Pause_Exit(kProfilingTimer, QStringLiteral("Exit-RichEdit.SetCompiled"));
}

void TKtABCSynRichEdit::Compile() {
    TKtFineTimer::Pause_Enter(kProfilingTimer, QStringLiteral("Enter-RichEdit.Compile"));
    // When no text buffer can be made, the last good pair of text buffer and page model stays.
    std::unique_ptr<TVek4ABCBuffer> buffer = CreateABCBufferFromRichEditText();
    if (buffer) {
        CreateSimpleBufferFromABCBuffer(*buffer);
        std::swap(ABCBuffer, buffer);
        RetireABCBuffer(std::move(buffer));
    }
    TKtFineTimer::Pause_Exit(kProfilingTimer, QStringLiteral("Exit-RichEdit.Compile"));
}

std::unique_ptr<TVek4ABCBuffer> TKtABCSynRichEdit::CreateABCBufferFromRichEditText() {
    TKtFineTimer::Pause_Enter(kProfilingTimer, QStringLiteral("Enter-RichEdit.CreateABCBuffer"));
    std::unique_ptr<TVek4ABCBuffer> buffer;
    FTextReadByRebuild = GetLinesText();
    try {
        // An edit inside the voice reads only its lines again; the previous buffer is retired right after.
        buffer = ABCBuffer ? TVek4ABCBuffer::CreateAfterEdit(*ABCBuffer, FTextReadByRebuild)
                           : std::make_unique<TVek4ABCBuffer>(FTextReadByRebuild);
    } catch (...) {
        buffer.reset();
    }
    TKtFineTimer::Pause_Exit(kProfilingTimer, QStringLiteral("Exit-RichEdit.CreateABCBuffer"));
    return buffer;
}

void TKtABCSynRichEdit::CreateSimpleBufferFromABCBuffer(const TVek4ABCBuffer &AABCBuffer) {
    TKtFineTimer::Pause_Enter(kProfilingTimer, QStringLiteral("Enter-RichEdit.CreateSimpleBuffer"));
    TKtFineTimer::Pause(kProfilingTimer, QStringLiteral("FreeAndNilSimpleBuffer"));
    try {
        RebuildPageModel(AABCBuffer);
    } catch (...) {
        // No model may be left that refers to a text buffer about to be discarded.
        FreePageModel();
    }
    TKtFineTimer::Pause_Exit(kProfilingTimer, QStringLiteral("Exit-RichEdit.CreateSimpleBuffer"));
}

void TKtABCSynRichEdit::SyntaxHighlight_Reset() {
    // New colours reach the document as changes of its contents; they are no edits.
    DisableChangeEvent();
    SetColours(nullptr);
    EnableChangeEvent();
}

void TKtABCSynRichEdit::SetColours(const TVek4ABCBuffer *ABuffer) {
    const int32_t first = firstVisibleBlock().blockNumber();
    const int32_t lines = viewport()->height() / std::max(1, fontMetrics().lineSpacing()) + 1;
    FHighlighter->SetColours(ABuffer, first, first + lines);
    if (FHighlighter->HasPending())
        FColourTimer->start();
    else
        FColourTimer->stop();
}

void TKtABCSynRichEdit::ColourPendingLines() {
    // New colours reach the document as changes of its contents; they are no edits.
    DisableChangeEvent();
    const bool bMore = FHighlighter->ColourPending(20);
    EnableChangeEvent();
    if (!bMore) FColourTimer->stop();
}

void TKtABCSynRichEdit::DoSyntaxHighlight(bool) {
    if (!ABCBuffer) return;
    RichEdit_BeginUpdate(this);
    DisableChangeEvent();
    SetColours(ABCBuffer.get());
    EnableChangeEvent();
    RichEdit_EndUpdate(this);
    if (isVisible()) setFocus();
    TrecVek4ABCSynRichEditEventInfo info;
    info.aType = asreetSyntaxHighlightFinished;
    RaiseEvent(info);
}

// ---------------------------------------------------------------------------------------------------

bool ABC_RichEdit_ReplaceText(QPlainTextEdit *AEdit, const TVek4ABCTextReplaceItems &AItems) {
    if (AItems.empty()) return false;
    bool bDisjoint = true;
    const TVek4ABCTextReplaceItems sorted =
        ABC_ReplaceItems_LastFirst(AItems, std::max(0, AEdit->document()->characterCount() - 1), bDisjoint);
    if (!bDisjoint)
        return RichEdit_ChangeTextTo(AEdit, ABC_ApplyReplaceItems(RichEdit_GetText(AEdit), AItems));
    // Each item in place: a plan that changes a note and a verse far below it must not rewrite (and lay
    // out and colour again) every line between the two, as one change from the first to the last would.
    std::vector<TKtRichEditReplacement> replacements;
    replacements.reserve(sorted.size());
    for (const TrecVek4ABCTextReplaceItem &item : sorted)
        replacements.push_back({item.TextRange, item.NewText});
    return RichEdit_ReplaceRanges(AEdit, replacements);
}
