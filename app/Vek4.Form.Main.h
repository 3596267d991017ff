#pragma once
// The main window: the work area with the score page (the score view) and the score-text page (the
// editor that owns the page model), the start-up and close of the program, loading and saving the
// document, the undo history, the two kinds of redraw, the four edit modes with the caret, selection and
// highlight, and the dispatch of the score view's events.
//
// Everything the user must answer or be told goes through TVek4MainFormPrompts, so that the window runs
// unattended under test.

#include "Vek4.Component.ScorePanel.h"
#include "Vek4.Edit.Host.h"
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
    // The caret moves of the keyboard on the score view; true when the key is taken.
    bool KeyDown_MoveCaret(uint16_t AKey, TShiftState AShift);

    // ---- Edit commands and the keys of standard mode
    // The window's one command object and the host it acts through.
    TVek4EditCommands &EditCommands() { return *FEditCommands; }
    TVek4EditorHost &EditorHost();
    TVek4QuickStatus GetQuickStatus() const { return FQuickStatus; }
    // A key on the score page in standard mode: I and O set the note-entry prefix, every other key runs
    // KeyDown_StandardMode and then clears the prefix. True when a command took the key.
    bool FormKeyDown_StandardMode(uint16_t AKey, TShiftState AShift);
    // The standard-mode key map; each sets bHandled when it ran a command.
    void KeyDown_StandardMode(uint16_t AKey, TShiftState AShift, bool &bHandled);
    void KeyDown_StandardMode_Notes(uint16_t AKey, TShiftState AShift, bool &bHandled);
    // The beat-group key: NumLock always, Tab when the option makes Tab that key, else Space.
    static bool IsDVGroupShortCutKey(uint16_t AKey);

    // ---- Note preview (only while note sound after entry is on and the player exists)
    void PreviewNoteOfBasicIndex(int32_t ABasicIndex, bool bEnsureDuration);
    void PreviewNoteAtCaret();
    void PreviewNotesOff(bool bEnsureDuration);

protected:
    void closeEvent(QCloseEvent *AEvent) override;
    void showEvent(QShowEvent *AEvent) override;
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
    TVek4QuickStatus FQuickStatus = qsNormal;
    friend class TVek4MainFormEditorHost;
    std::unique_ptr<TVek4MainFormEditorHost> FEditorHost;
    std::unique_ptr<TVek4EditCommands> FEditCommands;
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
    void UpdateFormCaption();
    void UpdateViewScale_Menu();
    TrecVek4SimpleBufferInternalStatus *EditState();
    const TrecVek4SimpleBufferInternalStatus *EditState() const;
    // The part of a rebuild that follows the editor's own: page background, repaint, caret.
    void AfterRebuild(bool bScrollToCaretVisible);
    void ABCSynRichEditEventHandler(TKtABCSynRichEdit *Sender, const TrecVek4ABCSynRichEditEventInfo *AInfo);
    void OnScorePanelEvent_BeforeDraw();
    void OnScorePanelEvent_DrawForeGround();
    void OnPaintBoxMouseDown(const TrecVek4ScorePanelEventInfo &AInfo);
    void OnPaintBoxMouseMove(const TrecVek4ScorePanelEventInfo &AInfo);
    void OnPaintBoxMouseUp(const TrecVek4ScorePanelEventInfo &AInfo);
    void OnScorePanelKeyDown(TrecVek4ScorePanelEventInfo &AInfo);
    void OnScorePanelKeyUp(TrecVek4ScorePanelEventInfo &AInfo);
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
