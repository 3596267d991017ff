#pragma once
// The main window: the work area with the score page (the score view) and the score-text page (the
// editor that owns the page model), the start-up and close of the program, loading and saving the
// document, the undo history, the two kinds of redraw, the four edit modes with the caret, selection and
// highlight, and the dispatch of the score view's events.
//
// Everything the user must answer or be told goes through TVek4MainFormPrompts, so that the window runs
// unattended under test.

#include "Vek4.Basic.OperationHint.h"
#include "Vek4.Component.ScorePanel.h"
#include "Vek4.Edit.Host.h"
#include "Vek4.Edit.KeyMap.h"
#include "Vek4.Form.Main.PageModel.h"
#include "Vek4.Form.Main.ScoreViewPort.h"
#include "Vek4.UndoRedo.h"

#include <QMainWindow>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QAction;
class QLockFile;
class QMenu;
class QTabWidget;
class TVek4EditCommands;
class TVek4MainFormEditorHost;

// Answers of the save query, as the query window gives them.
constexpr int32_t QuerySave_Save = 6;
constexpr int32_t QuerySave_DontSave = 7;
constexpr int32_t QuerySave_Cancel = 2;

struct TVek4MainFormPrompts {
    // An information or warning text with an OK button.
    std::function<void(const QString &AText)> ShowMessage;
    // The save query: QuerySave_Save, QuerySave_DontSave or QuerySave_Cancel.
    std::function<int32_t()> QuerySave;
    // The open and save-as dialogs; an empty name means cancelled.
    std::function<QString()> AskOpenFileName;
    std::function<QString(const QString &AInitFileName)> AskSaveAsFileName;
    // The questions of the edit commands: Yes/No titled "询问" (True for Yes) and OK/Cancel titled "警告"
    // (True for OK).
    std::function<bool(const QString &AText)> AskYesNo;
    std::function<bool(const QString &AText)> AskOkCancel;
    // The operation-hint window "操作提示" with the hint's text and buttons and the show-mode choice,
    // which it writes back into the record; True when it closed with OK or Yes.
    TVek4OperationHintPromptFunc ShowOperationHint;

    // Message boxes and file dialogs of the toolkit.
    static TVek4MainFormPrompts Interactive(QWidget *AParent);
};

// ---- Start-up decisions, free of the window

// The program may run from AFolder: a file can be created there. The Part's refusal message is shown by
// the caller.
bool CheckInstallFolder_IsWritable(const QString &AFolder);
// The document to open at start-up: on the first run the practice song when it exists (else none);
// otherwise the last argument that names an existing file with the document extension (any case).
QString StartupDocument_Pick(bool bFirstRun, const QStringList &AArguments,
                             const QString &APracticeSongFileName);
// A stored window rectangle is used only when it lies entirely on the screen.
bool WindowRect_FitsScreen(const QRect &AWindowRect, const QSize &AScreenSize);
// The zoom menu item (0 .. 6 for 25 % .. 500 %) whose factor equals the scale within 0.01; -1 for none.
int32_t ViewScale_MenuIndex(float AScale);
// The paper differs from the one the page background was made for by more than 0.01 mm either way.
bool PaperSize_NeedsNewBackground(float AOldWidth, float AOldHeight, float ANewWidth, float ANewHeight);

class TFormVek4Main : public QMainWindow {
public:
    // FormCreate. When the program folder cannot be written, the window says so and FormCreateFailed is
    // true; nothing else is made then. The base folder is the folder of the executable unless start-up
    // code set one before.
    explicit TFormVek4Main(TVek4MainFormPrompts APrompts = {}, QWidget *AParent = nullptr);
    ~TFormVek4Main() override;

    bool FormCreateFailed() const { return FFormCreateFailed; }
    // The arguments after the program name, read at the first activation.
    void SetCommandLine(const QStringList &AArguments) { FCommandLine = AArguments; }
    // The lock that marks a running instance for the user; a file in the user's runtime folder by default.
    void SetInstanceLockFileName(const QString &AFileName) { FInstanceLockFileName = AFileName; }
    // The first activation: first document, window state, start-up messages. Later calls do nothing.
    void FormActivate();
    // Called once, when the score view has put the first document's page on the screen (after the first
    // activation), so that start-up work nobody waits for can follow it.
    std::function<void()> OnFirstPageDrawn;
    bool GetFirstRun() const { return bFirstRun; }

    // ---- Document
    // The one road by which the document changes; False only when a named file does not exist.
    bool LoadFile(const QString &AFileName, const QString &AFileName_Template, bool bNeedAutoSave,
                  bool bSaveAs);
    bool Operation_OpenFile(const QString &ANewFile);
    bool Operation_SaveFile();
    bool Operation_SaveAs(const QString &AInitFileName, bool &bSaveSuccessful);
    // True when the document may be dropped: not modified, saved, or the user chose not to save.
    bool CheckIfOpenFileIsModified();
    const QString &GetFileNameOpened() const { return FileNameOpened; }
    TVek4MainABCSynRichEdit *GetABCSynRichEdit() const { return ABCSynRichEdit; }
    TKtScorePanel *GetScorePanel() const { return ScorePanel; }
    QTabWidget *GetPageControlWorkArea() const { return PageControlWorkArea; }

    // ---- Undo history
    void UndoRedo_AddItem();
    void UndoRedo_Execute(const TrecVek4UndoRedoItem *APUndoRedoItem);
    bool Operation_Undo();
    bool Operation_Redo();
    const TVek4UndoRedoBuffer *GetUndoRedoBuffer() const { return FUndoRedoBuffer.get(); }

    // ---- Redraw
    void Redraw(bool bScrollToCaretVisible);
    void DoRedraw(bool bCompiled, bool bScrollToCaretVisible);
    void Redraw_Fast(bool bScrollToCaretVisible);
    void SetCompiled(bool Value);
    bool GetCompiled() const;
    bool Operation_ToggleABCSynHighlight();
    bool Operation_Redraw();
    // How often the score view made its page background (for the paper-size rule).
    int32_t GetPageBackgroundUpdateCount() const { return FPageBackgroundUpdateCount; }

    // ---- Edit modes
    TVek4EditMode GetEditMode() const { return FEditMode; }
    void SetEditMode(TVek4EditMode Value);
    bool Operation_SetEditMode(TVek4EditMode AEditMode);
    bool Operation_ToggleEditMode();
    bool Operation_ToggleEditMode_StandardAndExtend();

    // ---- Caret, selection and highlight (the editing state of the open document)
    TVek4SimpleBuffer *GetSimpleBuffer() const;
    TrecVek4Selection GetSelection() const;
    void SetSelection(const TrecVek4Selection &Value);
    TrecVek4Highlight GetHighlight() const;
    void SetHighlight(const TrecVek4Highlight &Value);
    TrecVek4WithinSymbolEditStatusInfo GetWithinSymbolEditStatusInfo() const;
    void SetWithinSymbolEditStatusInfo(const TrecVek4WithinSymbolEditStatusInfo &Value);
    int32_t GetCurrPageIndexForPageMode() const;
    TrecVek4CaretPos_Index GetCaretPos() const;
    void SetCaretPos(const TrecVek4CaretPos_Index &Value);
    bool GetCaretShow() const;
    bool SetCaretShow(bool Value);
    bool _SetCaretInfo(bool bScrollToCaretVisible, bool bOnlyCalc, TGPPointF &NewViewLocation,
                       TrecVek4CaretPos_PtAndSize &NewCaretPos_PtAndSize, bool &bShowCaret);
    void SetCaret(bool bScrollToCaretVisible);
    void SetupCaretPos(const TrecVek4CaretPos_Index &NewPos, bool bScrollToCaretVisible,
                       bool bForChangeSelection);
    void LocateCaret(int32_t ABasicIndex);
    void UpdateCaretPosFromMousePos(QPoint AMousePt);
    int32_t GetBasicIndexOfHighlightOrCaret() const;

    // ---- Work-area pages
    bool PageControlIsScore() const;
    bool PageControlIsABCText() const;
    void PageControlWorkAreaChange();

    // ---- Score view
    void ScorePanelEventHandler(TKtScorePanel &Sender, TrecVek4ScorePanelEventInfo &AInfo);
    bool Operation_Zoom(bool bOut);
    bool Operation_ZoomAtCenter(bool bOut);
    bool Operation_Watch(const TrecVek4PagePos &ACenterPt, TVek4ViewScaleLevel ANewScaleLevel);
    bool Operation_Pan(TGPPointF ALocationOffset);
    void UpdateViewScaleInfo();
    // The page model's hit test at a device point, with its DevicePos set to the point.
    void UpdateCurrBufferPosFromDevicePos(QPoint APoint, TrecVek4BufferPos &APos) const;
    // What lies under the mouse, as of its latest press or move.
    const TrecVek4BufferPos &GetCurrBufferPos() const { return CurrBufferPos; }
    // The caret move of a key: the page model's move from the caret in ADirection, the selection's end
    // moved with bExtendSelection. False when the caret cannot move (or, in layout mode, while something
    // is highlighted); with bOnlyCalc nothing moves.
    bool KeyDown_MoveCaret(TVek4MoveDirection ADirection, bool bExtendSelection, bool bOnlyCalc = false);

    // ---- Edit commands, keys, characters and window messages
    // The window's one command object and the host it acts through.
    TVek4EditCommands &EditCommands() { return *FEditCommands; }
    TVek4EditorHost &EditorHost();
    // The seam of every key, menu item and message: the edit commands' entries and the window's own.
    TVek4CommandTable &CommandTable() { return *FCommandTable; }
    TVek4QuickStatus GetQuickStatus() const;
    // The key-down event of the score view and of the score-text editor: Key becomes 0 when consumed.
    // True when a command took the key.
    bool FormKeyDown(uint16_t &Key, TShiftState Shift);
    // The characters of one key press or one input-method commit, each through the character filter.
    void FormKeyPress(const QString &AText);
    // A key released on the score view: a sounding preview note ends once it has sounded long enough.
    void FormKeyUp();
    // A key sent as if pressed (tool windows, and main-menu keys a menu does not catch).
    void MySendKey(uint16_t Key, TShiftState Shift);
    // Gives the score view the focus when the score page is shown.
    void MySetFocus();
    // The millisecond clock of the character filter (the system's monotonic clock by default).
    void SetTickSource(std::function<uint32_t()> ATickSource) { FTickSource = std::move(ATickSource); }
    // The hint through the hint window and its show mode; the answer.
    bool ShowOperationHint(TVek4OperationHintType AType, const QString &AExtraText);
    const TVek4OperationHints &GetOperationHints() const { return FOperationHints; }

    // ---- Note preview (only while note sound after entry is on and the player exists)
    void PreviewNoteOfBasicIndex(int32_t ABasicIndex, bool bEnsureDuration);
    void PreviewNoteAtCaret();
    void PreviewNotesOff(bool bEnsureDuration);

protected:
    void closeEvent(QCloseEvent *AEvent) override;
    void showEvent(QShowEvent *AEvent) override;
    bool event(QEvent *AEvent) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    TVek4MainFormPrompts FPrompts;
    bool FFormCreateFailed = false;
    bool FActivated = false;
    bool FFirstPageDrawn = false;
    bool bFirstRun = false;
    bool FbOtherVEKRunningWhenFormActive = false;
    bool FOwnsMusicFont = false;
    int64_t AtTime_Startup = 0;
    QStringList FCommandLine;
    QString FInstanceLockFileName;
    std::unique_ptr<QLockFile> FInstanceLock;

    TVek4EditMode FEditMode = emStandard;
    friend class TVek4MainFormEditorHost;
    std::unique_ptr<TVek4MainFormEditorHost> FEditorHost;
    std::unique_ptr<TVek4EditCommands> FEditCommands;
    std::unique_ptr<TVek4CommandTable> FCommandTable;
    std::unique_ptr<TVek4KeyMap> FKeyMap;
    TVek4OperationHints FOperationHints;
    std::function<uint32_t()> FTickSource;
    QTabWidget *PageControlWorkArea = nullptr;
    QWidget *TabSheetScore = nullptr;
    QWidget *TabSheetABCText = nullptr;
    TVek4MainABCSynRichEdit *ABCSynRichEdit = nullptr;
    TKtScorePanel *ScorePanel = nullptr;
    // The score panel as the page models see it; made with the panel and handed to every model.
    std::unique_ptr<TVek4ScorePanelViewPort> FScoreViewPort;
    std::unique_ptr<TVek4UndoRedoBuffer> FUndoRedoBuffer;
    QString FileNameOpened;
    // The paper the page background was last made for; negative before the first.
    float FPaperWidthOfPageBkGnd = -1;
    float FPaperHeightOfPageBkGnd = -1;
    int32_t FPageBackgroundUpdateCount = 0;
    bool FInPageChange = false;
    bool FInRedraw = false;
    // The editor's rebuild the score view shows.
    int64_t FRebuildCountSeen = -1;

    QAction *mnuABCSynHighlight = nullptr;
    std::array<QAction *, 4> mnuEditModes{};
    std::array<QAction *, 7> mnuViewScales{};

    void ShowMessage(const QString &AText);
    bool CheckInstallFolder(bool bShowMessage);
    bool OtherInstanceIsRunning();
    void LoadFirstDocumentWhenStartup(QString &ACommandLineFileName);
    bool CheckAbnormalExitWhenStartup();
    void ShowFirstRunMessage();
    void SaveWindowPosAndSize();
    void RestoreWindowPosAndSize_MainForm();
    int32_t GetInitFormWidth() const;
    void CreateMenus();
    // A stopgap menu item that runs a command-table entry.
    QAction *AddCommandAction(QMenu *AMenu, const QString &ACaption, const QString &AId,
                              const TVek4CommandArgs &AArgs = {});
    // The window's own entries of the command table.
    void FillCommandTable();
    bool Operation_SetViewScaleLevel(TVek4ViewScaleLevel AValue);
    // Ctrl+Tab: the work area shows its other page.
    bool PageControlWorkArea_SwitchPage();
    // Ctrl+/ on the text page: only while the text is plainly editable.
    bool ToggleDoubleSlashAtSelectedLines(bool bOnlyCalc);
    // Posted messages, by number; unknown numbers and messages while there is no page model are ignored.
    void WindowMessage_Dispatch(uint32_t AMsg, intptr_t AWParam, intptr_t ALParam);
    void OnMyMsg_SetDuration(intptr_t AWParam, intptr_t ALParam);
    void OnMyMsg_SetDVGroup(intptr_t AWParam, intptr_t ALParam);
    void UpdateFormCaption();
    void UpdateViewScale_Menu();
    TrecVek4SimpleBufferInternalStatus *EditState();
    const TrecVek4SimpleBufferInternalStatus *EditState() const;
    // The part of a rebuild that follows the editor's own: page background, repaint, caret.
    void AfterRebuild(bool bScrollToCaretVisible);
    void ABCSynRichEditEventHandler(TKtABCSynRichEdit *Sender, TrecVek4ABCSynRichEditEventInfo *AInfo);
    void OnScorePanelEvent_BeforeDraw();
    void OnScorePanelEvent_DrawForeGround();
    void OnPaintBoxMouseDown(const TrecVek4ScorePanelEventInfo &AInfo);
    void OnPaintBoxMouseMove(const TrecVek4ScorePanelEventInfo &AInfo);
    void OnPaintBoxMouseUp(const TrecVek4ScorePanelEventInfo &AInfo);
    void OnScorePanelKeyDown(TrecVek4ScorePanelEventInfo &AInfo);
    // Moves the caret, or the selection's end, to the caret position nearest a device point; false when
    // the point lies on no page.
    bool MoveCaretToDevicePos(QPoint APoint, bool bForChangeSelection);
    Qt::CursorShape ScorePanelCursorShape(TShiftState AShift) const;

    // Mouse state of the score view between press, moves and release.
    TrecVek4BufferPos CurrBufferPos;
    bool bMouseLeftButtonDown = false;
    bool bMouseRightButtonDown = false;
    // A right-button pan is under way: the press has moved more than 3 pixels.
    bool bMouseRightBufferIsDragging = false;
    QPoint MousePosWhenMouseRightButtonDown;
    QPoint LastMousePosWhenMouseRightButtonPressed;
    // The press has already moved the selection's end, so its release does not collapse the selection.
    bool bMadeSelectionWhenLeftButtonPressed = false;
    // The left press fell inside a standard-mode selection that may become a temporary voice: moves
    // drag the selection instead of selecting, and a release without a drag collapses it.
    bool DraggingSelectionBecomeAttachBranch_bMousePressedInSelection = false;
    // The view has judged the present left press a drag.
    bool bLeftButtonDragged = false;
};
