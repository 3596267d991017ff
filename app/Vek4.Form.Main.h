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
#include "Vek4.Favorites.h"
#include "Vek4.Form.Main.MenuRows.h"
#include "Vek4.Form.Main.PageModel.h"
#include "Vek4.Form.Main.ScoreViewPort.h"
#include "Vek4.Form.Main.FloatToolMessages.h"
#include "Vek4.Form.Main.ToolMessages.h"
#include "Vek4.Form.Main.ToolBarRows.h"
#include "Vek4.Form.Main.ViewAids.h"
#include "Vek4.Form.PopupChooser.h"
#include "Vek4.Form.OperationPanel.h"
#include "Vek4.UndoRedo.h"

#include <QHash>
#include <QMainWindow>
#include <QMenu>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class QAction;
class QActionGroup;
class QLockFile;
class QMenu;
class QMimeData;
class QTabWidget;
class QTimer;
class QToolBar;
class TVek4BackgroundTasks;
class TVek4MainStatusBar;
struct TVek4MelodyConfig;
class TVek4EditCommands;
class TVek4MainFormEditorHost;
class TVek4MainFormExport;
class TVek4MainFormMouse;
class TVek4RecentFilesMenu;
class TKtInstanceChannel;
class TVek4ClipBoardExchange;
class TVek4FormOperatingInstruction;
class TVek4FormFloatTool;
class TFormVek4HealthCheckup;
struct TrecVek4SymbolPureLyricData;
class TKtGraphics;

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
    // Opens an existing file with the desktop's program for it; False when that failed.
    std::function<bool(const QString &AFileName)> OpenWithDefaultProgram;
    // The paper dialog and the title-block dialog as the new-document window opens them (True when
    // confirmed; bRemove: the block is to be removed). Left empty, the paper is chosen with the
    // page-setup dialog and the title block's button there is disabled.
    std::function<bool(TrecVek4DocOptionsParam_Paper &APaper)> EditPaper;
    std::function<bool(TrecVek4SectionTitleBuffer &ATitle, bool &bRemove)> EditTitleBlock;
    // The toolkit's standard error box for an exception that escaped an event handler.
    std::function<void(const QString &AText)> ShowException;
    // A read-only text in a window of its own with the caption (the statistics, the timer's report).
    std::function<void(const QString &ACaption, const QString &AText)> ShowTextWindow;
    // A box with a title, the lines of AText and an OK button (the usage boxes of the drop-down menus).
    std::function<void(const QString &ATitle, const QString &AText)> ShowMultilineMessage;

    // Message boxes and file dialogs of the toolkit.
    static TVek4MainFormPrompts Interactive(QWidget *AParent);
};

// ---- Start-up decisions, free of the window

// The program may run from AFolder: a file can be created there. The Part's refusal message is shown by
// the caller.
bool CheckInstallFolder_IsWritable(const QString &AFolder);
// The document to open at start-up: on the first run the practice song when it exists (else none);
// otherwise the last argument that names an existing file with the document extension (any case), as an
// absolute name.
QString StartupDocument_Pick(bool bFirstRun, const QStringList &AArguments,
                             const QString &APracticeSongFileName);
// A stored window rectangle is used only when it lies entirely on the screen.
bool WindowRect_FitsScreen(const QRect &AWindowRect, const QSize &AScreenSize);
// The play window's place: centred on the main window's width, 20 pixels below its top.
QPoint PlayWindow_InitPos(const QRect &AMainWindow, const QSize &APlayWindowSize);
// The file-association command's result: 1 when the old association was removed, plus 2 when the user's
// association was written, plus 8 for the system-wide one (never attempted: it counts as failed).
int32_t FileAssociate_Code(bool bOk1, bool bOk2, bool bOk3);
// The command's message for a result code.
QString FileAssociate_Message(int32_t ACode);
// What the first activation opens besides the document, from the start-up state: the abnormal-exit report
// (with the backup viewer), the start-work window and the first-run message.
struct TVek4StartupOutcome {
    bool bAbnormalExitReport = false;
    bool bStartWorkWindow = false;
    bool bFirstRunMessage = false;
    friend bool operator==(const TVek4StartupOutcome &, const TVek4StartupOutcome &) = default;
};
TVek4StartupOutcome Startup_Outcome(bool bMarkerFound, bool bOtherInstance, bool bFirstRun,
                                    bool bCommandLineDocument, bool bPracticeSongFound,
                                    bool bShowStartWorkWindowWhenStartup);
// The zoom menu item (0 .. 6 for 25 % .. 500 %) whose factor equals the scale within 0.01; -1 for none.
int32_t ViewScale_MenuIndex(float AScale);
// The paper differs from the one the page background was made for by more than 0.01 mm either way.
bool PaperSize_NeedsNewBackground(float AOldWidth, float AOldHeight, float ANewWidth, float ANewHeight);
// The window caption: "Vekarn->" and for a document with a file its name, "(已修改)" when modified,
// " ==> " and its folder with the trailing separator; for a new document "新建文件" and "(已修改)".
QString FormCaption_Make(const QString &AFileNameOpened, bool bModified);
// The first dropped file that is a document (".vekabc", any case), taken only when it is the first of
// the files dropped; empty otherwise.
QString DroppedFiles_DocumentToOpen(const QMimeData *AData);

// ---- Backup copies and the crash report, free of the window

// AutoGetFileName's rule: the document's full name with its extension replaced by AExtName; for a
// document without a file, the score's title (else "新建文档") followed by AExtName.
QString AutoGetFileName_From(const QString &AFileNameOpened, const QString &ATitle, const QString &AExtName);
// The backup copy offered first after an abnormal end: the newest of ASortedCopies (newest first) that
// this run did not write, that is the emergency copy or the last copy the ended run made; empty when
// there is none.
QString AutoSave_CopyToRecover(const QStringList &ASortedCopies, const QStringList &AWrittenThisRun);
// The edit-mode line of the debug lines: "StandardMode", "ExtendMode", "PageMode", "LayoutMode" or
// "UnknownMode".
QString EditMode_DebugName(TVek4EditMode AEditMode);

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
    // The first activation's view of another instance.
    bool GetOtherInstanceWasRunning() const { return FbOtherVEKRunningWhenFormActive; }
    // Listens for messages from other instances of this user (AFolder: the channel's folder, the user's
    // runtime folder when empty). False when the channel could not start; the program runs on without it.
    bool StartInstanceChannel(const QString &AFolder = QString());
    TKtInstanceChannel *GetInstanceChannel() const { return FInstanceChannel; }
    // The clipboards shared with the other instances over that channel; nullptr before it starts.
    TVek4ClipBoardExchange *GetClipBoardExchange() const { return FClipBoardExchange.get(); }
    // A close request of another process of this user: the number goes into the caption, the emergency
    // copy is written, and after ACloseRequestDelayMs the program ends without the save query.
    void OnInstanceCloseRequest(int32_t AWParam);
    void SetCloseRequestDelayMs(int32_t AMs) { FCloseRequestDelayMs = AMs; }

    // ---- Window state
    // The palette, then the main window, from the application options.
    void RestoreWindowPosAndSize();
    void RestoreWindowPosAndSize_FloatToolForm();
    // Visibility, side and open category of the operation panel: the stored ones when the window keeps its
    // last state, else visible, left, operating instructions.
    void RestoreOperationPanelState();
    // The window, the panel and the palette into the application options, which are written.
    void SaveWindowPosAndSize();
    QPoint GetInitPosOfPlayWindow(const QSize &APlayWindowSize) const;
    // Tooltips on or off by the options; they stay up 3500 ms, in 16 points on sky blue.
    void ApplyHintSettings();

    // ---- Help and information windows
    TVek4FormOperatingInstruction *GetOperatingInstructionForm() const;
    bool Operation_SetFileAssociate();
    bool Operation_QuickStart();
    void ShowQuickStartWindow(bool bNewStatus);
    bool Operation_About();
    bool Operation_Contact();
    bool Operation_ShowDocInfo();
    bool ShowDialog_ShowFineTimerResults(const QStringList &AReport, int32_t ATextPathCount,
                                         int32_t ACoreCharPathCount);
    bool Test_ShowCursorInfo();
    // The MIDI note numbers of the basic symbol at AIndex when it is a note; empty otherwise.
    std::vector<uint8_t> GetNoteOfBasicIndex(int32_t AIndex) const;

    // ---- Document
    // The one road by which the document changes; False only when a named file does not exist.
    bool LoadFile(const QString &AFileName, const QString &AFileName_Template, bool bNeedAutoSave,
                  bool bSaveAs);
    bool Operation_OpenFile(const QString &ANewFile);
    bool Operation_SaveFile();
    bool Operation_SaveAs(const QString &AInitFileName, bool &bSaveSuccessful);
    // True when the document may be dropped: not modified, saved, or the user chose not to save.
    bool CheckIfOpenFileIsModified();

    // ---- New documents, templates, recent files, demos, backups (Vek4.Form.Main.Documents.cpp)
    // The window "新建文档": blank (with the paper and title block chosen there), from a template, or
    // from another document keeping its settings. True when a document was made.
    bool Operation_NewFile();
    // Any document chosen with the open dialog, as a new unnamed document with its whole text.
    bool Operation_NewFileFromTemplate();
    // "从模板新建…": a template chosen by name, as a new unnamed document.
    bool mnuTemplate_NewFileClick();
    // "存为模板…": the document's text written as a template.
    bool mnuTemplate_SaveAsClick();
    // The backup viewer, with AFileNameToSelect selected (the newest copy when empty); the chosen copy
    // restored into "userdoc" and opened. True when one was opened.
    bool Operation_ViewAutoSaveFiles(const QString &AFileNameToSelect = QString());
    void ShowStartWorkWindow();
    void OnRecentFilesItemClick(int32_t AMenuItemIndex);
    void OnDemoSongsItemClick(int32_t AItemIndex);
    void LoadDemoFile(const QString &ADemoFileName);
    void RecentFiles_Add(const QString &AFileName);
    void RecentFilesMenu_Rebuild();
    // Files dropped on the work area: the first one, when it is a document, is opened.
    void WMDropFiles(const QMimeData *AData);
    // The help file "help/<name>.pdf" beside the program, with the desktop's program.
    void LoadHelpFile(const QString &AHelpFileName);
    // A word of warning after saving a document of more than 10 pages.
    void WarningWhenSaveBigDoc();
    TVek4RecentFilesMenu *GetRecentFilesMenu() const { return FMenu_RecentFiles; }
    // The drop-down of the Open button: open, open from the clipboard, then the recent files.
    QMenu *GetOpenFileMenu() const { return FMenu_OpenFile; }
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
    // The drags, double clicks and context menus of the score view.
    TVek4MainFormMouse &ScoreViewMouse() { return *FMouse; }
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
    // Printing, page setup, the exports and part extraction (Vek4.Form.Main.Export.cpp).
    TVek4MainFormExport &Exports() { return *FExport; }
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

    // ---- General timer, backup copies, crash report
    // One tick of the general timer, which runs every second from the first activation: the caption,
    // a backup copy every 199 ticks and the usage statistics every 60 (both on the worker, neither while
    // a song plays), and the warning after a long time without saving.
    void tmrGeneralTimer();
    int32_t GetTimerCount() const { return TimerCount; }
    int32_t GetTimerCount_ForAutoSave() const { return TimerCount_ForAutoSave; }
    // A backup copy of the document, written now, when its text changed since the last copy of this
    // run. Every failure is silent and leaves the document as it is.
    void AutoSave();
    // A backup copy without the change test (the crash path).
    void AutoSave_Emergency();
    QString AutoGetFileName(const QString &AExtName) const;
    // Hint 31 once the document has been changed for more than 300 s without saving, while this window
    // is the active one; Yes saves.
    void WarningWhenLongTimeNoSave();
    // An exception escaped an event handler: the first of the run (and any access violation) writes the
    // crash report and says where it is, an access violation then ends the program; later ones show only
    // the standard box.
    void OnApplicationException(const QString &AMessage);
    // Eight lines joined by CR LF: system, date and tick count, the diagnostic counters, the document,
    // running time, edit mode, selection and highlight.
    QString GetDebugInfoText() const;
    // Whether a song plays (the backup copies and usage statistics wait); by default the current page
    // model's player is asked.
    void SetMelodyIsPlayingSource(std::function<bool()> ASource) { FMelodyIsPlaying = std::move(ASource); }
    // How an access violation ends the program; by default the event loop ends without the close query,
    // so the running marker stays.
    void SetTerminateHandler(std::function<void()> AHandler) { FTerminate = std::move(AHandler); }
    // Returns once the backup and usage tasks started so far have ended.
    void WaitForBackgroundTasks();
    // Keeps what a fatal signal writes ready: the document as on disk and the debug lines. After every
    // rebuild; the debug lines also every tick.
    void CrashSignal_UpdateDocument();
    // ---- Status bar (Vek4.Form.Main.StatusBar.cpp)
    TVek4MainStatusBar *GetStatusBar() const { return StatusBar; }
    void UpdateStatusBar_EditMode();
    // Stores the lyric lock mode for the lyric edits and shows it; every load sets auto-lock.
    void UpdateLyricLockModeInfo(TVek4LyricLockMode AType);
    void UpdateStatusBar_ViewScale();
    void UpdateStatusBar_CartePosInfo();
    void UpdateStatusBar_TotalInfo();
    // The two mouse fields, from GetCurrBufferPos: each call only marks them for the next paint of the
    // score view, which fills both once from the latest mouse position.
    void UpdateStatusBar_CursorInfo_SymbolInfo();
    void UpdateStatusBar_CursorInfo();
    // The score-text editor's caret and selection; nothing before the first activation.
    void UpdateStatusBar_ABCInfo();

    // ---- Display aids (Vek4.Form.Main.ViewAids.cpp): each command flips or sets flags of the display
    // references, sets the menu checks and repaints without a rebuild; True.
    bool Operation_ToggleAuxInfo(TVek4AuxInfoItem AItem);
    bool Operation_SetAuxInfoVisibleToAll();
    bool Operation_SetAuxInfoVisibleToDefault();
    bool Operation_SetAuxInfoVisibleToNone();
    // None while the aids count as shown, else the default set.
    bool Operation_ToggleAuxInfoVisible_NoneOrDefault();
    bool AuxInfoIsShowed() const;

    // ---- Playing (Vek4.Form.Main.Play.cpp)
    // The play window over this window, display aids hidden meanwhile when the options say so and put back
    // as they counted before; False (nothing to undo).
    bool Operation_Play();
    // Opens the file and plays its caret's song at the speed with the play options in force before it;
    // True when opened and started.
    bool Operation_LoadFileAndPlay(const QString &AFileName, float ASpeedRatio);
    // The sounding note's score position: kept for the indicator; -2 shows none; below 65536 (a note,
    // not one of its dashes) it is scrolled into view, otherwise only repainted.
    void UpdatePlayingNote(int32_t APlayingNoteOfBasicBufferIndex);
    // How the program's player is made for this window: what it has to tell the user about its output
    // device reaches ShowSoundDeviceMessage.
    TVek4MelodyConfig PlayerConfig();
    // The player's word that nothing will sound, on one line of the status bar for a while: the user can
    // go on writing, and the play window repeats it for as long as it is so.
    void ShowSoundDeviceMessage(const QString &AText);
    // The caret moves to the note under the mouse pointer (a point of the score view's paint box); False
    // when no note lies there.
    bool LocateCaretToDevicePos(QPoint APoint);
    bool LocateCaretToCursorPos();
    // "检查播放无声问题", whose "打开midi文件" runs the command table's "TestMidiFile".
    bool CheckMidiOutDevice();
    // The thirteen checks from the flags, and the palette item's from the palette's visibility.
    void SetMenuItemCheckedFromReferences();

    // ---- Shell commands (Vek4.Form.Main.ShellCommands.cpp)
    // Standard mode only ("此功能必须在标准模式下操作！" elsewhere); True when the speed entry started.
    bool Operation_SpeedEntry();
    // Note entry by playing the PC keyboard, in standard mode with an empty selection: the speed-entry
    // window with the caret's meter; its other settings are kept for the run.
    void SpeedEntry();
    const TrecVek4Info_SpeedEntryByPlay &GetSpeedEntryInfo() const { return FSpeedEntryInfo; }
    // The program options at a first tab; confirmed, the remembered folders, the colourful-mode checks and
    // the page follow them.
    bool Operation_EditApplicationOptions(int32_t AInitTabIndex);
    // Layout mode, nothing highlighted or selected, the caret at a note: one grid step of the spacing of
    // its right dot, or of its extension dashes (ARightlineIndex); back a step with Shift.
    bool AdjustRightlineSpacingForToolBarButton(int32_t ARightlineIndex, bool bKeepWidth, bool bShift);
    // "两端对齐" is down exactly when every paragraph of the document is justified.
    void UpdateButtonStatus_tbtnJustifyHorzAll();
    bool AllParagraphIsJustifyHorz(bool bSelectionOnly) const;
    bool IsJustifyHorzAll() const;
    bool IsKeepWidthMode() const;
    // The example MIDI file of the exported demo songs with the system's player; its full name in a
    // message when it is missing.
    bool TestMidiFile();
    // An existing file or folder with the desktop's program for it; when the desktop cannot open it,
    // "无法打开：" and its name in a message. True when it opened.
    bool OpenWithDefaultProgram(const QString &AFileName);
    // The lyric-lock-mode dialog on the current mode; a confirmed mode becomes the lyric lock mode and the
    // status bar shows it. False (nothing to undo).
    bool SelectLyricLockMode();
    // "应用模板…": after the warning, the chosen template's settings and title-block positions go into
    // the document as one undo step. True when the document changed.
    bool mnuTemplate_ApplyClick();
    // Where a pop-up opens, in screen coordinates: under a control's lower left corner ((0, 0) without
    // one); 4 pixels right of the caret, or of the selection's top right corner; at the in-place cursor.
    QPoint GetPopPosForPopupMenu_FromButton(const QWidget *AControl) const;
    QPoint GetPopPosForPopupMenu_FromCaretOrSelection() const;
    QPoint GetPopPosForPopupMenu_WithinSymbolEdit() const;
    // The duration and beat-group choosers at these anchors, made anew for each use (below). True when
    // one opened (or, for the beat groups, the barline that stands in for none was put in).
    bool CreateAndPopupMenuForSetDuration_FromButton(const QWidget *AControl);
    bool CreateAndPopupMenuForSetDuration_FromCaretOrSelection();
    bool CreateAndPopupMenuForSetDVGroup_FromButton(const QWidget *AControl);
    bool CreateAndPopupMenuForSetDVGroup_FromCaretOrSelection();

    // ---- Toolbars (Vek4.Form.Main.ToolBars.cpp): the main toolbar and the seven mode toolbars, from
    // their rows (Vek4.Form.Main.ToolBarRows).
    QToolBar *GetToolBar(TVek4ToolBarKind AKind) const;
    // The button's action, by the row's name; nullptr for none.
    QAction *GetToolButton(const QString &AName) const;
    // A click on the button's face: the row's entry as ToolButton_Call makes it from the modifiers held
    // now, or its menu dropped down. Nothing without a document. True when the entry answered True or a
    // menu opened.
    bool ToolButton_Click(const QString &AName);
    // A note button pressed (with the modifiers of the press) and released: the pitch, then the preview
    // silenced.
    bool ToolButton_NoteMouseDown(const QString &AName, Qt::KeyboardModifiers AModifiers);
    void ToolButton_NoteMouseUp();
    // What a click with AModifiers would run now.
    TVek4ToolButtonCall ToolButton_CallNow(const TrecVek4ToolButtonRow &ARow,
                                           Qt::KeyboardModifiers AModifiers) const;
    // The button's drop-down menu; the menus made on first use are made when bBuild.
    QMenu *ToolButton_MenuOf(const TrecVek4ToolButtonRow &ARow, bool bBuild);
    // Each button of the visible toolbars enabled when its entry could act now, asked silently. Called
    // soon (once per turn of the event loop) after every rebuild, selection, highlight and mode change.
    void UpdateToolBarButtons();
    void UpdateToolBarButtons_Later();
    // The event that carries out UpdateToolBarButtons_Later's refresh.
    static QEvent::Type ToolBarUpdateEventType();
    // After a frame: whether ink of the pages the view does not show reaches into it (posted by the
    // drawing, run after the window's paint; pending until then).
    static QEvent::Type PassedPagesCheckEventType();
    void PostPassedPagesCheck();
    bool IsPassedPagesCheckPending() const { return FPassedPagesCheckPosted; }
    void CheckPassedPages();
    int64_t GetToolBarUpdateCount() const { return FToolBarUpdateCount; }
    // The interval the 4th right-line button adjusts (3 .. 7), from its menu's checked item.
    int32_t GetRightlineInterval4() const;
    // The modifier keys as the window reads them for buttons and menus: the toolkit's query of the
    // keyboard unless a test sets another source.
    Qt::KeyboardModifiers KeyboardModifiersNow() const;
    bool ShiftAloneHeld() const;
    void SetKeyboardModifiersSource(std::function<Qt::KeyboardModifiers()> ASource) {
        FKeyboardModifiers = std::move(ASource);
    }

    // ---- Context menus and the run-time pop-ups of the score view (Vek4.Form.Main.PopupMenus.cpp)
    // The context menu of an edit mode or of the score-text editor, built from its rows.
    QMenu *GetPopupMenu(TVek4PopupMenuKind AKind) const;
    // The rhythm patterns that fit the notes before the caret or in the selection, as score texts; with
    // bUpdateDVGroupItems their indexes in the pattern table are kept for the beat-group chooser.
    QStringList GetABCTextArrayForDVGroup(bool bUpdateDVGroupItems);
    const std::vector<int32_t> &GetDVGroupItems() const { return FDVGroupItems; }
    // The beat-group chooser: in standard mode, one item per fitting pattern, six to a column, each
    // previewed after the meter that makes the caret's beat unit read right. Built and shown only outside
    // the silent scope; nullptr when nothing fits.
    TVekPopupChooser *CreateMenuForSetDVGroup();
    // Builds and shows it; with nothing to choose, the automatic barline may go in instead. The count of
    // notes entered is 0 afterwards either way.
    bool CreateAndPopupMenuForSetDVGroup(QPoint AScreenPos);
    // A pattern chosen by its item's tag: planned on the document as it is now, refused quietly when it no
    // longer fits.
    bool PopupMenuForDVGroupClick(int32_t ATag);
    // The duration chooser for the note at the caret or at the selection's start (standard mode only).
    TVekPopmenu_SetDuration *CreateMenuForSetDuration();
    bool CreateAndPopupMenuForSetDuration_FromScreenPos(QPoint AScreenPos);
    // Shows the chooser made last without making it again; False when there is none.
    bool PopupMenuForSetDuration_FromScreenPos(QPoint AScreenPos);
    bool PopupMenuForSetDuration_FromButton_WithinAttachBranch();
    bool PopupMenuForSetDuration_FromCaret_WithinAttachBranch();

    // ---- Favourite symbols and drum pitches, the keep-width key and the in-place duration key
    // (Vek4.Form.Main.Favorites.cpp). Each operation is also an entry of the command table.
    TVek4Favorites &Favorites() { return FFavorites; }
    // The window's key map, for looking keys up (nullptr before it is made).
    const TVek4KeyMap *KeyMap() const { return FKeyMap.get(); }
    // Extend mode: the highlighted attachment (a line of the attachments section) into the first empty
    // favourite slot; False when there is none.
    bool Operation_FavoriteKey_AddItem_FromHighlight();
    // Extend mode: the highlighted attachment into the slot of AKeyCode.
    bool Operation_FavoriteKey_CopyAttachmentsSymbol_Highlight_FromKeyCode(int32_t AKeyCode);
    // Standard mode: a drum character asked for (an outside font's, or a sign of the core font from the
    // extension-sign picker) appended as a favourite drum pitch; one already there is refused with a
    // message.
    bool Operation_AppendFavoriteDrumPitchItem_External_WithDialog();
    bool Operation_AppendFavoriteDrumPitchItem_Internal_WithDialog();
    // The palette's pictures of the slots, once the palette exists.
    void FavoriteKey_UpdateButtonImages();
    void FavoriteDrumPitch_UpdateButtonImages();
    void FavoriteKey_ToggleSmallSizeButton();
    void FavoriteDrumPitch_ToggleSmallSizeButton();
    // The floating palette: made once (after the first page is drawn), then shown as it was left.
    void FloatTool_Create();
    TVek4FormFloatTool *FloatTool() const;
    // The palette on that favourite panel, shown; false without a palette.
    bool FloatTool_ShowFavoriteDrumPitchPanel();
    bool FloatTool_ShowFavoriteKeysPanel();
    // The duration chooser for the note at the in-place cursor of a temporary voice, next to the palette's
    // button or at the cursor; the chosen duration goes to AttachBranch_SetDuration.
    bool WithinSymbolEdit_PopupDurationMenu(bool bFromButton);
    // The chooser made last; nullptr when none.
    TVekPopupChooser *GetPopupMenuForSetDVGroup() const { return FPopupMenuForSetDVGroup; }
    TVekPopmenu_SetDuration *GetPopupMenuForSetDuration() const { return FPopupMenuForSetDuration; }
    // The part names as a menu at a screen point; nothing opens without names.
    QMenu *CreateMenuForPartNameList();
    bool CreateAndPopupMenuForPartNameList(QPoint AScreenPos);
    // Extend mode, a highlighted part name: the list opens at the name's lower right corner.
    bool PartNameList_CreateAndPopupMenu_Highlight();
    // The name of the item's tag (empty outside the names) goes to the highlighted part name.
    void PopupMenuForPartNameClick(int32_t ATag);
    QMenu *GetPopupMenuForPartNameList() const { return FPopupMenuForPartNameList; }
    // The prefix menu of the highlighted lyric: APrefixes, "删除前缀" and "设置前缀...", below the lyric's
    // rectangle ARect.
    bool CreateAndPopupMenu_LyricPrefix(const QStringList &APrefixes, const TrecVek4RectAtPage &ARect);
    QMenu *GetPopMenu_LyricPrefix() const { return FPopMenu_LyricPrefix; }
    void PopMenu_LyricPrefixClick(QAction *AAction);
    // The change of one lyric: edit type, lyric, new data; the edit command's Operation_EditLyric unless
    // a test sets another. Unset, a prefix chosen changes nothing.
    std::function<bool(TVek4SymbolEditType, int32_t, const TrecVek4SymbolPureLyricData &)> EditLyric;
    // The first page number of the document in the page-number format AText, for the page-number dialog's
    // preview; nothing without a document.
    void DrawPageNumberForPreview(TKtGraphics *g, const QString &AText) const;
    // The same as a plain call the dialog can keep.
    std::function<void(TKtGraphics *, const QString &)> PageNumberPreviewer() const;

    // ---- Colourful mode: the page model colours the symbols while it is built, so each change rebuilds.
    // A group outside 0..3 switches the mode off; 0..3 switches it on with that group.
    void HighlightedMode_SetGroup(int32_t GroupIndex);
    void HighlightedMode_Toggle();
    // Checks the colour-scheme item of the group shown ("原装素颜" while the mode is off).
    void UpdateHMI_HighlightedMode();
    QMenu *GetHighlightedModeGroupMenu() const { return DropdonwMenu_HighlightedModeGroup; }

    // ---- Drop-down menus of the toolbar buttons (Vek4.Form.Main.DropdownMenus.cpp)
    // The drop-down menu of that name ("DropdownMenu_Notes" ...; the colour schemes too), made on first
    // use as the window's child of that name; nullptr for a name no drop-down menu has.
    QMenu *DropdownMenu_Get(const QString &AName);
    // An item of a drop-down menu as its click runs it: the entry, the usage text, the question or the box.
    bool DropdownMenu_ItemClick(const QString &AItemName);
    // The handlers shared by toolbar buttons and menu items, by the sender's name; a sender that is none
    // of theirs does nothing (False). Meters go in at the caret; the marks on the highlighted symbol.
    bool DropdownMenu_MetersClick(const QString &ASenderName);
    bool DropdownMenu_ArticulationsClick(const QString &ASenderName);
    bool DropdownMenu_ForceClick(const QString &ASenderName);
    // Drops the brace menu down under the multi-part button when the toolbar shows it, else at the caret
    // or the selection.
    bool DropdownMenu_PopupBrace();

    // ---- Tool windows. They are made by their own units and handed over here; until then the commands
    // that show them do nothing (False).
    // The palette, and how it shows the page of an edit mode (0 standard .. 3 layout).
    void SetFloatToolWindow(QWidget *AWindow, std::function<void(int32_t APage)> AShowPage = {});
    void SetTaoDiToolWindow(QWidget *AWindow);
    void SetAdjustAWFloatWindow(QWidget *AWindow);
    bool FloatToolWindowVisible() const;
    void ShowFloatToolWindow(bool bShow);
    bool Operation_ShowFloatTool(bool bShow);
    bool Operation_ToggleFloatTool();
    bool TaoDiToolWindowVisible() const;
    void ShowTaoDiToolWindow(bool bShow);
    bool Operation_ShowTaoDiTool(bool bShow);
    bool Operation_ToggleTaoDiTool();
    // Showing is refused outside layout mode; hiding works in every mode. The window's lower left corner
    // goes to the caret.
    bool Operation_SetAdjustAWFloatWindowVisible(bool bVisible);
    // Layout mode only: flips the display setting and shows or hides the window by it.
    bool Operation_ToggleShowAdjustAWFloatWindow();
    // The part names of the application options and the widest of them.
    void UpdatePartNameInfo();
    // The health-check report, embedded in the operation panel for the whole run; "HealthCheckup_Refresh"
    // checks the page model anew and shows the report.
    void CreateHealthCheckupWindow();
    TFormVek4HealthCheckup *HealthCheckupWindow() const;
    const QStringList &GetPartNameStrings() const { return FPartNameStrings; }
    float GetPartNameMaxWidth() const { return FPartNameMaxWidth; }

    // ---- Operation panel (the panel's state is restored and stored with the window's state)
    TVek4OperationPanel *GetOperationPanel() const { return Panel; }
    bool OperationPanelIsVisible() const;
    void SetOperationPanelVisible(bool Value);
    // A category's window, made by its own unit; ARefresh is what "重新体检" runs for the health check.
    void SetOperationPanelWindow(TVek4OperationPanelCategory ACategory, QWidget *AWindow,
                                 std::function<void()> ARefresh = {});
    bool OperatingInstructionWindowVisible() const;
    // Docking: the panel's "右侧"/"左侧" button names the side it would move to.
    bool OperationPanelIsRight() const;
    void SetOperationPanelToLeft();
    void SetOperationPanelToRight();
    void MoveOperationPanelToOtherSide();
    // Expanding a category collapses the other two; the health check's also refreshes its report.
    bool OperationPanelShowsHealthCheck() const;
    void ExpandOperatingInstructionPanel();
    void ExpandHealthCheckPanel();
    void ExpandVirtualKBPanel();
    // Shows the panel with the category expanded, as its button does.
    void OperationPanel_ShowCategory(TVek4OperationPanelCategory ACategory);
    bool Operation_HealthCheckup();

    // ---- Note preview (only while note sound after entry is on and the player exists)
    void PreviewNoteOfBasicIndex(int32_t ABasicIndex, bool bEnsureDuration);
    void PreviewNoteAtCaret();
    void PreviewNotesOff(bool bEnsureDuration);

    // ---- Messages of the small tool windows (Vek4.Form.Main.ToolMessages.cpp): the spacing window, the
    // health check's chosen finding, the batch tool, the font-size window and the on-screen keyboard.
    // What the message would do now, without doing it.
    TVek4ToolMessageAction ToolMessage_Resolve(uint32_t AMsg, intptr_t AWParam, intptr_t ALParam) const;
    void ToolMessage_Handle(uint32_t AMsg, intptr_t AWParam, intptr_t ALParam);
    // The batch tool's request, kept by value under a new number that its message carries; the number.
    intptr_t PostAttachmentsRequest(const TrecVek5AttachmentsOperation &ARequest);
    QWidget *GetVirtualKBWindow() const { return FVirtualKB; }

    // ---- The floating palette's messages (Vek4.Form.Main.FloatToolMessages.cpp), resolved and carried
    // out through ToolMessage_Resolve and ToolMessage_Handle like the small tool windows'.
    // The mode, highlight, selection, palette switches and modifier keys a palette message sees now.
    TVek4FloatToolMessageContext FloatToolMessage_Context() const;
    // The palette's duration button, the anchor of its two choosers; nullptr without one.
    QWidget *FloatTool_DurationButton() const;
    // Extend mode: the favourite slot's attachments line put by APlace (TVek4FavoriteLinePlace) on the
    // highlight, one undo step; False for an empty slot or a highlight that does not fit.
    bool Operation_FavoriteKey_AddToHighlight(int32_t ASlot, int32_t APlace, bool bOnlyCalc = false);
    // The slot emptied (its key stays), then new pictures of the slots.
    bool FavoriteKey_ClearItem(int32_t ASlot);
    QWidget *GetAdjustAWFloatWindow() const { return FAdjustAWFloatWindow; }

protected:
    void closeEvent(QCloseEvent *AEvent) override;
    void showEvent(QShowEvent *AEvent) override;
    bool event(QEvent *AEvent) override;
    // The first paint of the score view; files dragged onto the work area.
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    TVek4MainFormPrompts FPrompts;
    bool FFormCreateFailed = false;
    bool FActivated = false;
    bool FFirstPageDrawn = false;
    // A check of the pages a frame passed over waits in the event queue.
    bool FPassedPagesCheckPosted = false;
    bool bFirstRun = false;
    bool FbOtherVEKRunningWhenFormActive = false;
    bool FOwnsMusicFont = false;
    int64_t AtTime_Startup = 0;
    QStringList FCommandLine;
    QString FInstanceLockFileName;
    std::unique_ptr<QLockFile> FInstanceLock;
    TKtInstanceChannel *FInstanceChannel = nullptr;
    std::shared_ptr<TVek4ClipBoardExchange> FClipBoardExchange;
    int32_t FCloseRequestDelayMs = 2000;
    bool FCloseRequested = false;

    // General timer and backup copies.
    QTimer *tmrGeneral = nullptr;
    int32_t TimerCount = 0;
    int32_t TimerCount_ForAutoSave = 0;
    std::unique_ptr<TVek4BackgroundTasks> FBackgroundTasks;
    std::function<bool()> FMelodyIsPlaying;
    std::function<void()> FTerminate;
    // Exceptions that escaped an event handler in this run.
    int32_t FExceptionCount = 0;

    TVek4EditMode FEditMode = emStandard;
    friend class TVek4MainFormEditorHost;
    friend class TVek4MainFormMouse;
    std::unique_ptr<TVek4MainFormMouse> FMouse;
    std::unique_ptr<TVek4MainFormEditorHost> FEditorHost;
    std::unique_ptr<TVek4EditCommands> FEditCommands;
    std::unique_ptr<TVek4CommandTable> FCommandTable;
    std::unique_ptr<TVek4MainFormExport> FExport;
    std::unique_ptr<TVek4KeyMap> FKeyMap;
    TVek4OperationHints FOperationHints;
    std::function<uint32_t()> FTickSource;
    QTabWidget *PageControlWorkArea = nullptr;
    QWidget *TabSheetScore = nullptr;
    QWidget *TabSheetABCText = nullptr;
    TVek4MainABCSynRichEdit *ABCSynRichEdit = nullptr;
    TKtScorePanel *ScorePanel = nullptr;
    QPointer<TFormVek4HealthCheckup> FHealthCheckupWindow;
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
    QAction *mnuRecentFiles = nullptr;
    // Made anew by every addition to the recent files; the old one goes once its click has returned.
    TVek4RecentFilesMenu *FMenu_RecentFiles = nullptr;
    QMenu *FMenu_OpenFile = nullptr;
    std::array<QAction *, 4> mnuEditModes{};
    std::array<QAction *, 7> mnuViewScales{};

    // Status bar, display aids, colourful mode, tool windows and the operation panel.
    TVek4MainStatusBar *StatusBar = nullptr;
    std::array<QAction *, AuxInfoItem_Count> mnuShowAuxInfoItems{};
    QAction *mnuToggleAuxInfoVisible = nullptr;
    QAction *mnuShowAuxInfoAll = nullptr;
    QAction *tbtnShowAuxInfo = nullptr;
    QAction *tbtnGridLines = nullptr;
    QMenu *DropdonwMenu_HighlightedModeGroup = nullptr;
    std::array<QAction *, HighlightedModeGroup_ItemCount> DropdonwMenu_HighlightedModeGroupItems{};
    QAction *mnuShowFloatToolWindow = nullptr;
    QAction *tbtnShowFloatTool = nullptr;
    QAction *mnuShowTaoDiToolWindow = nullptr;
    QAction *mnuShowOperationPanel = nullptr;
    QAction *tbtnShowOperationPanel = nullptr;
    // Down while the play window is open.
    QAction *tbtnPlay = nullptr;
    QPointer<QWidget> FFloatToolWindow;
    std::function<void(int32_t)> FFloatToolShowPage;
    QPointer<TVek4FormFloatTool> FFloatTool;
    QPointer<QWidget> FTaoDiToolWindow;
    QPointer<QWidget> FAdjustAWFloatWindow;
    TVek4OperationPanel *Panel = nullptr;
    std::function<void()> FRefreshHealthCheckup;
    QStringList FPartNameStrings;
    float FPartNameMaxWidth = 0;
    // Makes the bar, the items and the panel; places the items in AViewMenu until the menus are built.
    void CreateViewAids(QMenu *AViewMenu);
    void FillCommandTable_ViewAids();
    // The thirteen checks and the grid button from the flags.
    void UpdateAuxInfoChecks();
    // One of the sets of the display references, then the checks and a repaint; the aids' tool button
    // down (1), up (0) or as it is (-1).
    bool SetAuxInfoVisibleTo(void (TrecVek4References_AuxInfo::*ASet)(), int32_t AShowAuxInfoButton);
    void AfterHighlightedModeChange();
    // The menu check and the tool button of the operation panel.
    void UpdateOperationPanelChecks(bool bVisible);
    void FillStatusBar_MouseFields();

    void ShowMessage(const QString &AText);
    bool CheckInstallFolder(bool bShowMessage);
    bool OtherInstanceIsRunning();
    void LoadFirstDocumentWhenStartup(QString &ACommandLineFileName);
    bool CheckAbnormalExitWhenStartup();
    void ShowFirstRunMessage();
    void RestoreWindowPosAndSize_MainForm();
    bool ShowStartWorkWindowWhenStartup(bool bAllowed);
    // The run-time windows go before the window.
    void FormDestroy();
    // The window's entries of the help, information and start-up commands.
    void FillCommandTable_Startup();
    void OnMyMsg_NoAction(intptr_t AWParam, intptr_t ALParam);
    // The on-screen keyboard in the operation panel and the spacing window, made with the window.
    void CreateToolMessageWindows();
    void FillCommandTable_ToolMessages();
    void FillCommandTable_FloatTool();
    void FillCommandTable_FloatToolMessages();
    // The palette's own actions: the double click, the two choosers, the switches released.
    void FloatToolMessage_Carry(const TVek4ToolMessageAction &AAction);
    QPointer<QWidget> FVirtualKB;
    std::map<intptr_t, TrecVek5AttachmentsOperation> FAttachmentsRequests;
    intptr_t FAttachmentsRequestCount = 0;
    int32_t GetInitFormWidth() const;
    // The five menus of the menu bar from their rows (Vek4.Form.Main.MenuRows), then the menus made at run
    // time and the start-up shortcuts.
    void CreateMenus();
    // An item built from a row: runs the row's entry with the row's arguments; a hidden row's item is a
    // window action in no menu, so only its key reaches it.
    QAction *MainMenu_AddItem(QMenu *AMenu, size_t ARowIndex);
    // Before a menu shows: each item's enabled state (and check) asked of its entry, silently. After it
    // hides, an item is enabled again whenever its entry is filled, so its key still reaches the command,
    // which checks for itself.
    void MainMenu_BeforeShow(QMenu *AMenu);
    void MainMenu_AfterHide(QMenu *AMenu);
    // The start-up keys of the main menu's items; the other groups are the labels their menus show.
    void SetShortCut();
    // The demo songs, the colour-scheme copies, the open-file drop-down and the recent files.
    void CreateDemoSongsMenu();
    void CreateHighlightedModeGroupMenu();
    void CreateOpenFileMenu();
    // The window's entries of the main menu's own handlers.
    void FillCommandTable_MainMenu();
    bool mnuDeleteClick(bool bOnlyCalc);
    bool mnuTutorialClick(int32_t ATag);
    bool mnuWhatsNewClick();
    bool mnuRedrawClick();
    bool mnuAlwaysTopClick();
    // Asks, then shows the folder of the exported demo songs; True when the user said yes.
    bool RequestExportFolder();
    bool mnuOpenFileFromWindowsClipboardClick();
    bool FbAlwaysTop = false;
    // Shell commands: the speed-entry settings of the run (set to their defaults at the first use), the
    // pop-ups of the duration commands, and the two tool-bar buttons whose state commands read.
    TrecVek4Info_SpeedEntryByPlay FSpeedEntryInfo;
    bool FSpeedEntryInfoSet = false;
    // The run-time pop-ups, each replaced by the next of its kind.
    QPointer<TVekPopmenu_SetDuration> FPopupMenuForSetDuration;
    QPointer<TVekPopupChooser> FPopupMenuForSetDVGroup;
    std::vector<int32_t> FDVGroupItems;
    QPointer<QMenu> FPopupMenuForPartNameList;
    QPointer<QMenu> FPopMenu_LyricPrefix;
    std::array<QMenu *, pmkCount> FPopupMenus{};
    // The drop-down menus made so far, by name.
    std::map<QString, QMenu *> FDropdownMenus;
    void FillCommandTable_DropdownMenus();
    QMenu *DropdownMenu_Build(const QString &AName);
    // Before a drop-down shows: command items enabled when their entries could act, asked silently.
    void DropdownMenu_BeforeShow(QMenu *AMenu);
    // The five context menus from their rows, handed to the score view and the editor.
    void CreatePopupMenus();
    void FillCommandTable_PopupMenus();
    // Before a context menu shows: each item enabled when its entry could act, asked silently.
    void PopupMenu_BeforeShow(QMenu *AMenu);
    // Toolbars: the bars, the buttons by name, the menus made on first use.
    std::array<QToolBar *, tbkCount> FToolBars{};
    QHash<QString, QAction *> FToolButtons;
    // The buttons of each bar still without their picture: the bar has not been shown yet.
    std::array<std::vector<QAction *>, tbkCount> FToolBarPendingIcons;
    QMenu *FPopupMenu_Help = nullptr;
    QMenu *FPopupMenu_ExportAndPrint = nullptr;
    QMenu *FPopupMenu_NoteMenu = nullptr;
    bool FToolBarUpdatePending = false;
    // The answers of the entries whose buttons share one, for the refresh under way.
    QHash<QString, bool> FToolBarSharedAnswers;
    int64_t FToolBarUpdateCount = 0;
    std::function<Qt::KeyboardModifiers()> FKeyboardModifiers;
    void CreateToolBars();
    void FillCommandTable_ToolBars();
    void ShowToolBarsOfMode();
    void ToolButton_SetPicture(QAction *A, const TrecVek4ToolButtonRow &ARow);
    void ToolBar_MakePendingPictures(int32_t ABar);
    void CreateHelpMenu();
    void CreateExportAndPrintMenu();
    void CreateNoteMenu();
    void ToolButton_WatchCopiedMenu(QMenu *ACopy, const std::vector<QMenu *> &AOriginals, bool bMainMenu);
    TVek4ToolButtonState ToolButton_StateNow(Qt::KeyboardModifiers AModifiers) const;
    bool ToolButton_DropDown(const TrecVek4ToolButtonRow &ARow);
    bool ToolButton_CanAct(const TrecVek4ToolButtonRow &ARow, TVek4ToolButtonState AState, bool bDown);
    bool ToolButton_EventFilter(QObject *AWatched, QEvent *AEvent);
    bool ToolButton_SetDurationClick();
    bool ToolButton_ToggleDVGroupClick();
    QAction *tbtnJustifyHorzAll = nullptr;
    QAction *tbtnModeLayout_Buttons2_KeepWidth = nullptr;
    // The favourite collections, loaded from their files when the window is made.
    TVek4Favorites FFavorites;
    void FillCommandTable_Favorites();
    void FillCommandTable_ShellCommands();
    // The window's entries of the document commands.
    void FillDocumentCommands();
    // The work area takes files dropped on it.
    void SetupFileDrops();
    // A file drag or drop on the work area or the editor; True when taken.
    bool FileDrops_EventFilter(QEvent *AEvent);
    // After a load: the fonts the document names that this computer lacks, once.
    void ShowMissingFontsMessage();
    // After a load: the palette's special-font buttons, the health check and the lyric lock mode.
    void RefreshAfterLoad();
    // The window's own entries of the command table.
    void FillCommandTable();
    bool Operation_SetViewScaleLevel(TVek4ViewScaleLevel AValue);
    // Ctrl+Tab: the work area shows its other page.
    bool PageControlWorkArea_SwitchPage();
    // Ctrl+/ on the text page: only while the text is plainly editable.
    bool ToggleDoubleSlashAtSelectedLines(bool bOnlyCalc);
    // Posted messages, by number; unknown numbers and messages while there is no page model are ignored.
    void WindowMessage_Dispatch(uint32_t AMsg, intptr_t AWParam, intptr_t ALParam);
    // The in-place tool window's key, button and close messages run their entries: the low words of
    // WParam (key code or command number) and LParam (shift state). True when AMsg was one of them.
    bool WindowMessage_WithinSymbolEdit(uint32_t AMsg, intptr_t AWParam, intptr_t ALParam);
    void OnMyMsg_SetDuration(intptr_t AWParam, intptr_t ALParam);
    void OnMyMsg_SetDVGroup(intptr_t AWParam, intptr_t ALParam);
    // The player's playing-note message: only a note's (code 0) moves the indicator.
    void OnMyMsg_UpdateDisplay_WhenPlaying(intptr_t AWParam, intptr_t ALParam);
    void FillCommandTable_Play();
    void UpdateFormCaption();
    void UpdateViewScale_Menu();
    // The timer of the first activation.
    void StartGeneralTimer();
    bool Melody_IsPlaying() const;
    // The backup copy: written now, or handed to the worker (the timer's).
    void AutoSave_Run(bool bInBackground);
    // The name the emergency copy would get now; empty when none can be formed.
    QString AutoSave_GetEmergencyFileName() const;
    // What the fatal-signal handler writes: the file names whenever the next backup name changes.
    void CrashSignal_UpdateFileNames();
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
};
