#pragma once
// The program-wide settings kept in "VekOptions.cfg" beside the program (a fixed 7,032-byte little-endian
// layout written field by field), the page colours of both colour modes, the page decorations (background
// picture, watermark, header and footer, signature picture), the playback defaults, the usage statistics
// of "VekUsageInfo.cfg" and the running marker "VekLog.txt".
//
// Texts that the file keeps in fixed UTF-16 arrays are QStrings here, cut to the array's capacity when
// they are set; the few texts kept in code page 936 are encoded on saving.

#include "MyUtils.GDIPlus.Common.h"
#include "MyUtils.GDIPlus.Types.h"
#include "Vek4.Basic.Position.h"

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

struct TKtFont;

enum TPageBkGndBmpDrawPosType : uint8_t {
    bbdtLefTop,
    bbdtLefBottom,
    bbdtRightTop,
    bbdtRightBottom,
    bbdtLeftMiddle,
    bbdtRightMiddle,
    bbdtTopMiddle,
    bbdtBottomMiddle,
    bbdtCenter,
    bbdtStretch,
    bbdtTitle, // tiled
    bbdtAny
};
enum TPageSignMarkerDrawPos : uint8_t {
    ssdpRightTop,
    ssdpRightMiddle,
    ssdpRightBottom,
    ssdpMiddleTop,
    ssdpMiddleMiddle,
    ssdpMiddleBottom,
    ssdpLefTop,
    ssdpLeftMiddle,
    ssdpLefBottom
};
enum TVek4OperationHintOption_ShowMode : uint8_t { ohosmAlways, ohosmOnce, ohosmNever };
constexpr int32_t OperationHintType_Count = 32;

enum TVek5ScoreElementTypeForHilightedMode : uint8_t {
    setBackGnd,
    setTitleBlock_Title,
    setMelody,
    setLyric,
    setText,
    setTitleBlock_Other,
    setSinglePart_AccompMelody,
    setSinglePart_OftenSymbol,
    setSinglePart_OtherSymbol,
    setSinglePart_Lyric_XiFen_2,
    setSinglePart_Lyric_XiFen_3,
    setMultiParts_4Parts_2,
    setMultiParts_4Parts_3,
    setMultiParts_4Parts_4
};
constexpr int32_t ScoreElementType_Count = 14;
constexpr int32_t ColorGroup_Count = 4;

// Capacities of the fixed texts of the options file.
constexpr int32_t CharArray1_MaxLength = 300;
constexpr int32_t CharArray2_MaxLength = 1000;
constexpr int32_t ElementName_MaxBytes = 32;
constexpr int32_t FileLocationPath_MaxBytes = 250;

inline const QString ApplicationOptions_FileName = QStringLiteral("VekOptions.cfg");
inline const QString UsageInfo_FileName = QStringLiteral("VekUsageInfo.cfg");
inline const QString LogFile_FileName = QStringLiteral("VekLog.txt");
constexpr int32_t ApplicationOptions_FileSize = 7032;
constexpr int32_t UsageInfo_FileSize = 16;

// ---------------------------------------------------------------------------------------------
// General

struct TrecVek4ApplicationOptions_LastStatus_MainForm {
    bool bMaximized = false;
    QPoint Pos = QPoint(-1, -1);
    QSize Size = QSize(0, 0);
    bool bShowPanel = true;
    bool bPanelPosIsRight = false;
    bool bToggleToHealthCheck = false;

    void SetToDefault() { *this = TrecVek4ApplicationOptions_LastStatus_MainForm(); }
    static bool GetDefaultValueForShowPanel() { return true; }
    static bool GetDefaultValueForPanelPosIsRight() { return false; }
    static bool GetDefaultValueForToggleToHealthCheck() { return false; }

    friend bool operator==(const TrecVek4ApplicationOptions_LastStatus_MainForm &,
                           const TrecVek4ApplicationOptions_LastStatus_MainForm &) = default;
};

struct TrecVek4ApplicationOptions_LastStatus_FloatToolForm {
    bool bShow = true;
    QPoint Pos = QPoint(-1, -1);

    void SetToDefault() { *this = TrecVek4ApplicationOptions_LastStatus_FloatToolForm(); }
    static bool GetDefaultValueForShow() { return true; }

    friend bool operator==(const TrecVek4ApplicationOptions_LastStatus_FloatToolForm &,
                           const TrecVek4ApplicationOptions_LastStatus_FloatToolForm &) = default;
};

struct TrecVek4ApplicationOptions_WindowsPosAndSize {
    bool bKeepLastWindowPosAndSizeWhenStartup = true;
    TrecVek4ApplicationOptions_LastStatus_MainForm LastStatus_MainForm;
    bool bShowStartWorkWindowWhenStartup = true;
    TrecVek4ApplicationOptions_LastStatus_FloatToolForm LastStatus_FloatToolForm;

    void SetToDefault() { *this = TrecVek4ApplicationOptions_WindowsPosAndSize(); }

    friend bool operator==(const TrecVek4ApplicationOptions_WindowsPosAndSize &,
                           const TrecVek4ApplicationOptions_WindowsPosAndSize &) = default;
};

struct TrecVek4ApplicationOptions_KeyDefine {
    bool bToggleDVGroupIsTAB = false;
    bool bUseOldToggleDVGroupOrder = false;
    bool bNoteKeysHaveFourOctave = false;

    void SetToDefault() { *this = TrecVek4ApplicationOptions_KeyDefine(); }

    friend bool operator==(const TrecVek4ApplicationOptions_KeyDefine &,
                           const TrecVek4ApplicationOptions_KeyDefine &) = default;
};

struct TrecVek4ApplicationOptions_General {
    TrecVek4ApplicationOptions_WindowsPosAndSize LastWindowsState;
    TVek4ViewScaleLevel ViewScaleLevelWhenStartup = vslPercent100;
    TrecVek4ApplicationOptions_KeyDefine KeyDefine;
    bool bPopupMenuForDVGroupShortCutKey = true;
    bool bAutoInsertBarline = false;
    bool bSoundAfterInsertSingleNote = true;
    bool bLimitTransposeRange = false;
    bool bHideAuxInfoWhenPlay = true;
    bool bLetIndicatorMiddleWhenPlay = false;
    bool bFontSizeUnitIsPoint_WhenDisplay = false;
    bool bFangZiAlwaysOcupy = true;
    bool bFangZiUseOldStyle = false;
    bool bDynamicMoreBigger = false;
    bool bNoFolderWhenExport = false;
    bool bInclucdeBkgndWhenExportEmf = false;
    bool bModifyOffsetWhenLocalPrint = true;
    float ScaleForKeyAndMeter = 1.0f;
    float ScaleForTempo = 1.0f;
    // Mm by which the title block's layout rectangle is narrowed on either side.
    float GapForTitleBlock = 0;
    bool bShowHint = true;
    // At most 300 characters.
    QString DefaultTemplate;

    // The start-up zoom follows the screen's width.
    void SetToDefault();
    // Above 3 paper widths (210 mm) of screen: 200 %; above 2: 150 %; else 100 %. The screen of the running
    // program; 100 % without one.
    static TVek4ViewScaleLevel GetDefaultViewScaleLevelWhenStartup();
    static TVek4ViewScaleLevel GetDefaultViewScaleLevelForScreenWidth(float AScreenWidth_mm);

    friend bool operator==(const TrecVek4ApplicationOptions_General &,
                           const TrecVek4ApplicationOptions_General &) = default;
};

// ---------------------------------------------------------------------------------------------
// System

struct TrecVek4ApplicationOptions_System {
    TVek4AttachBraceStyle DefaultBraceStyle = absZhiKuoHao;
    // Part names, one per line (CR LF); at most 1,000 characters.
    QString PartNameList = QStringLiteral("女高\r\n女低\r\n男高\r\n男低\r\n");
    std::array<int32_t, 16> Voices{};

    void SetToDefault() { *this = TrecVek4ApplicationOptions_System(); }

    friend bool operator==(const TrecVek4ApplicationOptions_System &,
                           const TrecVek4ApplicationOptions_System &) = default;
};

// ---------------------------------------------------------------------------------------------
// Page

// The colours of one group of the highlighted colour mode.
struct TrecVek4ApplicationOptions_ColorGroup {
    // One per TVek5ScoreElementTypeForHilightedMode.
    std::array<TGPColor, ScoreElementType_Count> Colors{};
    // The element is coloured in finer detail.
    bool XiFen_TitleBlock = true;
    bool XiFen_Melody = true;
    bool XiFen_Lyric = true;
    bool XiFen_Part = true;

    friend bool operator==(const TrecVek4ApplicationOptions_ColorGroup &,
                           const TrecVek4ApplicationOptions_ColorGroup &) = default;
};

struct TrecVek4ApplicationOptions_Page_Color {
    TGPColor Color_BackGnd_NonHighlightedMode = 0xFFFFFFFF;
    TGPColor Color_ForeGnd_NonHighlightedMode = 0xFF000000;
    // 0..3.
    int32_t HighlightedMode_ColorGroupIndex = 0;
    bool HighlightedMode_bBackGndIsGradientFill = true;
    // At most 32 bytes each in code page 936.
    std::array<QString, ScoreElementType_Count> HighlightedMode_ScoreElementTypeArray_Name;
    std::array<TrecVek4ApplicationOptions_ColorGroup, ColorGroup_Count> HighlightedMode_ColorGroups;

    TrecVek4ApplicationOptions_Page_Color() { SetToDefault(); }
    void NonHighlightModeColor_SetToDefault();
    void HighlightModeColor_SetToDefault();
    void SetToDefault();

    TGPColor NonHighlightedMode_GetColor_BackGnd() const { return Color_BackGnd_NonHighlightedMode; }
    TGPColor NonHighlightedMode_GetColor_ForeGnd() const { return Color_ForeGnd_NonHighlightedMode; }
    void NonHighlightedMode_SetColor_BackGnd(TGPColor AColor) { Color_BackGnd_NonHighlightedMode = AColor; }
    void NonHighlightedMode_SetColor_ForeGnd(TGPColor AColor) { Color_ForeGnd_NonHighlightedMode = AColor; }

    int32_t HighlightedMode_GetGourpIndex() const { return HighlightedMode_ColorGroupIndex; }
    // Ignored outside 0..3.
    void HighlightedMode_SetGroupIndex(int32_t AValue);
    bool HighlightedMode_GetBackGndIsGradientFill() const { return HighlightedMode_bBackGndIsGradientFill; }
    void HighlightedMode_SetBackGndIsGradientFill(bool AValue) {
        HighlightedMode_bBackGndIsGradientFill = AValue;
    }
    // Of the current group; 0 when the group index is outside 0..3.
    TGPColor HighlightedMode_GetColor(TVek5ScoreElementTypeForHilightedMode AElementType) const;
    void HighlightedMode_SetColor(TVek5ScoreElementTypeForHilightedMode AElementType, TGPColor AColor);
    QString HighlightedMode_GetName(TVek5ScoreElementTypeForHilightedMode AElementType) const;
    bool HighlightedMode_GetXiFen_TitleBlock() const;
    bool HighlightedMode_GetXiFen_Melody() const;
    bool HighlightedMode_GetXiFen_Lyric() const;
    bool HighlightedMode_GetXiFen_Part() const;
    void HighlightedMode_SetXiFen_TitleBlock(bool AValue);
    void HighlightedMode_SetXiFen_Melody(bool AValue);
    void HighlightedMode_SetXiFen_Lyric(bool AValue);
    void HighlightedMode_SetXiFen_Part(bool AValue);

    // Element colours of the highlighted mode, from the current group.
    TGPColor HighlightedMode_GetColor_Melody() const;
    TGPColor HighlightedMode_GetColor_Brace() const;
    TGPColor HighlightedMode_GetColor_Text() const;
    TGPColor HighlightedMode_GetColor_SinglePart_OtherSymbol() const;
    TGPColor HighlightedMode_GetColor_SinglePart_AccompMelody() const;
    TGPColor HighlightedMode_GetColor_SinglePart_OftenSymbol() const;
    TGPColor HighlightedMode_GetColor_SinglePart_FingerSymbol() const;
    TGPColor HighlightedMode_GetColor_Barline() const;
    TGPColor HighlightedMode_GetColor_Lyric(int32_t LyricVerseNumber) const;
    TGPColor HighlightedMode_GetColor_MultiPart(int32_t PartsCount, int32_t PartIndex) const;

    // Colours for drawing in the current mode (bHighlightedMode of the display references).
    TGPColor GetColor_BackGnd() const;
    TGPColor GetColor_ForeGnd() const;
    TGPColor GetColor_PageNumber() const;
    TGPColor GetColor_TitleBlock_Title() const;
    TGPColor GetColor_TitleBlock_Other() const;
    TGPColor GetColor_WaterMark() const;
    TGPColor GetColor_WaterMark_ForWaterMark() const;

    friend bool operator==(const TrecVek4ApplicationOptions_Page_Color &,
                           const TrecVek4ApplicationOptions_Page_Color &) = default;
};

struct TrecPageBkGndBmpDrawPosInfo {
    TPageBkGndBmpDrawPosType AType = bbdtStretch;
    TGPPointF AnyPos_Pos = TGPPointF(0, 0);
    TGPPointF AnyPos_Scale = TGPPointF(1, 1);

    void SetToDefault() { *this = TrecPageBkGndBmpDrawPosInfo(); }

    friend bool operator==(const TrecPageBkGndBmpDrawPosInfo &,
                           const TrecPageBkGndBmpDrawPosInfo &) = default;
};

struct TrecVek4ApplicationOptions_Page_BkImage {
    bool bEnableBkGndImage = false;
    // At most 300 characters.
    QString BkGndImageFile;
    TrecPageBkGndBmpDrawPosInfo BkGndImageDrawPos;
    bool bUseTransparency = true;
    float Transparency = 1.0f;
    bool bUseTransparentColor = false;
    TKtVCLColor TransparentColor = 0xFFFFFF;

    // The picture file defaults to "image/BG01.png" beside the program.
    void SetToDefault();

    friend bool operator==(const TrecVek4ApplicationOptions_Page_BkImage &,
                           const TrecVek4ApplicationOptions_Page_BkImage &) = default;
};

struct TrecVek4ApplicationOptions_Page_WaterMark {
    bool bEnable = false;
    QString Text = QStringLiteral("Vekarn");
    TGPColor Color = 0x30808080;

    QString GetText() const { return Text; }
    // Cut at 300 characters.
    void SetText(const QString &Value);
    void SetToDefault() { *this = TrecVek4ApplicationOptions_Page_WaterMark(); }

    friend bool operator==(const TrecVek4ApplicationOptions_Page_WaterMark &,
                           const TrecVek4ApplicationOptions_Page_WaterMark &) = default;
};

struct TrecVek4ApplicationOptions_Page_HeadAndFoot {
    bool bEnable = false;
    QString Text = QStringLiteral("__ {PageNumber} / {TotalPages} __");

    QString GetText() const { return Text; }
    // Cut at 300 characters.
    void SetText(const QString &Value);
    void SetToDefault() { *this = TrecVek4ApplicationOptions_Page_HeadAndFoot(); }
    // InitText with its placeholders {TotalPages}, {PageNumber}, {FileName}, {SongName} (any case) and
    // {PageNumber+N} replaced; an unknown or empty placeholder stays as written.
    static QString GetRealTextFromInitText(const QString &InitText, int32_t TotalPages, int32_t PageIndex,
                                           const QString &FileName, const QString &SongName);

    friend bool operator==(const TrecVek4ApplicationOptions_Page_HeadAndFoot &,
                           const TrecVek4ApplicationOptions_Page_HeadAndFoot &) = default;
};

struct TrecVek4ApplicationOptions_Page_SignMarker {
    bool bEnable = false;
    // At most 300 characters.
    QString ImageFile;
    TPageSignMarkerDrawPos DrawPos = ssdpRightBottom;
    float Scale = 1.0f;

    QString GetImageFile() const { return ImageFile; }
    // Cut at 300 characters.
    void SetImageFile(const QString &Value);
    // The picture file defaults to "image/落款1.png" beside the program.
    void SetToDefault();

    friend bool operator==(const TrecVek4ApplicationOptions_Page_SignMarker &,
                           const TrecVek4ApplicationOptions_Page_SignMarker &) = default;
};

struct TrecVek4ApplicationOptions_Page {
    TrecVek4ApplicationOptions_Page_Color Color;
    TrecVek4ApplicationOptions_Page_BkImage BkImage;
    TrecVek4ApplicationOptions_Page_WaterMark WaterMark;
    TrecVek4ApplicationOptions_Page_HeadAndFoot HeadAndFoot;
    TrecVek4ApplicationOptions_Page_SignMarker SignMarker;

    void SetToDefault();
    // The colour group's watermark colour in the highlighted mode, else the watermark's own colour.
    TGPColor GetColor_WaterMark() const;

    friend bool operator==(const TrecVek4ApplicationOptions_Page &,
                           const TrecVek4ApplicationOptions_Page &) = default;
};

// The page background picture of APage at AWidth x AHeight pixels; a null image when a side is not positive,
// in the highlighted colour mode, when the picture is off or when its file does not load.
void PageBkImage_Draw(int32_t AWidth, int32_t AHeight, const TrecVek4ApplicationOptions_Page &APage,
                      QImage &ABitmap);

// ---------------------------------------------------------------------------------------------
// Start-up input-method mode, file locations

struct TrecVek4ImeModeWhenStartup {
    // 1..6 name a mode; other values leave the toolkit's choice.
    int32_t Value = 1;

    void SetToDefault() { Value = 1; }

    friend bool operator==(const TrecVek4ImeModeWhenStartup &, const TrecVek4ImeModeWhenStartup &) = default;
};

// Last folders of the open and save dialogs, each ending with "/".
struct TrecVek4FileLocationInfo {
    QString Path_Vekabc;
    QString Path_Pdf;
    QString Path_Image;
    QString Path_Midi;

    // All four the "userdoc" folder when it exists, else empty.
    void SetToDefault();
    // Each path that is not an existing folder becomes the "userdoc" folder (the base folder when that is
    // missing); each ends with "/" afterwards.
    void Check();

    friend bool operator==(const TrecVek4FileLocationInfo &, const TrecVek4FileLocationInfo &) = default;
};

// ---------------------------------------------------------------------------------------------
// Playback defaults

// General MIDI programs of parts 0..7 and, in slot 8, of the attached branches; -1 is none.
struct TrecVek5Voice {
    std::array<int32_t, 9> Programs{};

    void SetToDefault() { Programs.fill(0); }
    void SetToInvalid() { Programs.fill(-1); }
    // At least one program in 0..127.
    bool IsValid() const;
    bool SameWith(const TrecVek5Voice &Another) const { return Programs == Another.Programs; }
    // Each value outside -1..127 becomes -1.
    void Check();
    // -1 for an index outside 0..8.
    int32_t GetPartVoice(int32_t APartIndex) const;
    // Only for index 0..8 and voice 0..127.
    void SetPartVoice(int32_t APartIndex, int32_t AVoice);
    void SetAttachBranchVoice(int32_t AProgram) { SetPartVoice(8, AProgram); }
    // Slots 0..7, only for 0..127.
    void SetMelodyFromVoice_AllChannel(int32_t AVoice);
    void InitializeForVoiceChange(int32_t ch, int32_t AProgram);
    void InitializeForVoiceChange_MainMelody(int32_t AProgram) { InitializeForVoiceChange(0, AProgram); }
    // The group table 0, 25, 40, 48, 56, 73, 52, 62; -1 outside 0..7.
    static int32_t GetVoiceFromVoiceGroup(int32_t AGroupIndex);
    void SetToVoiceGroup2_Melody(int32_t Group2Index);
    int32_t GetVoiceGroup2_Melody_SingleChannel() const;
    // Slot 8: program 0 gives 0, 48 gives 1, anything else -1.
    int32_t GetVoiceGroup2_Accomp() const;

    friend bool operator==(const TrecVek5Voice &, const TrecVek5Voice &) = default;
};

struct TrecVek5MakeBufferOptions_Metronome {
    bool bEnable = true;
    uint8_t Note_First = 77;
    uint8_t Note_Other = 76;
    uint8_t Velocity = 127;
    bool bWithPrepareBeat = false;

    void SetToDefault() { *this = TrecVek5MakeBufferOptions_Metronome(); }
    // Round(Velocity x 0.8).
    int32_t GetVelocityOfOtherNote() const;

    friend bool operator==(const TrecVek5MakeBufferOptions_Metronome &,
                           const TrecVek5MakeBufferOptions_Metronome &) = default;
};

struct TrecVek5MakeBufferOptions_Drums {
    // The percussion note of an "x" drum note.
    uint8_t NoteForX = 65;

    void SetToDefault() { NoteForX = 65; }

    friend bool operator==(const TrecVek5MakeBufferOptions_Drums &,
                           const TrecVek5MakeBufferOptions_Drums &) = default;
};

struct TrecVek5MakeBufferOptions {
    int32_t FAccompVoice = 0;
    TrecVek5Voice InitVoice;
    // Ornaments.
    bool bWithZhuangShiYin = true;
    bool bWithMetronome = true;
    bool bInsertMeter = true;
    bool bWithRepeat = true;
    // -1 or 0..7.
    int32_t PartIndexOfSolo = -1;
    bool bWithSlur = true;
    bool bShortenDuration = true;
    bool bWithAttachBranch = true;
    bool bWithLongRest = false;
    bool bWithRepeatNoCount = false;
    uint8_t VelocityForMelody = 100;
    uint8_t VelocityForAccomp = 100;
    TrecVek5MakeBufferOptions_Metronome Metronome;
    TrecVek5MakeBufferOptions_Drums Drums;

    // With bAllVoiceIsPiano every program is 0; otherwise the melody gets 52 and the accompaniment 48.
    void SetToDefault(bool bAllVoiceIsPiano);
    // A copy of the application options' defaults, checked.
    void SetToDefaultFromApplicationOptions();
    // Programs, solo index, accompaniment program and velocities brought into their ranges.
    void Check();
    // For 0..127: FAccompVoice and slot 8.
    void SetAccompVoiceFromVoice(int32_t AVoice);
    // 0 gives program 0, 1 gives 48; other values are ignored.
    void SetAccompVoiceFromVoiceGroup2(int32_t AVoiceGroup2);
    void SetMelodyVoiceFromVoice(int32_t AVoice) { InitVoice.SetMelodyFromVoice_AllChannel(AVoice); }

    friend bool operator==(const TrecVek5MakeBufferOptions &, const TrecVek5MakeBufferOptions &) = default;
};

// ---------------------------------------------------------------------------------------------
// The application options record and its file

struct TrecVek4ApplicationOptions {
    TrecVek4ApplicationOptions_General General;
    TrecVek4ApplicationOptions_System System;
    TrecVek4ApplicationOptions_Page Page;
    std::array<TVek4OperationHintOption_ShowMode, OperationHintType_Count> OperationHintShowModeArray{};
    TrecVek4ImeModeWhenStartup ImeModeWhenStartup;
    TrecVek4FileLocationInfo FileLocationInfo;
    TrecVek5MakeBufferOptions DefaultMakeBufferOptions;

    TrecVek4ApplicationOptions() { SetToDefault(true); }

    // The defaults of General, System, Page, the input-method mode and the file locations, the hint show
    // modes when bIncludeOperationHint, then the playback defaults with every voice a piano.
    void SetToDefault(bool bIncludeOperationHint);
    // Every hint's own default show mode (OperationHint_GetShowModes).
    void SetOperationHintToDefault();
    // Defaults, then the file beside the program when it exists and is exactly 7,032 bytes long. Damaged
    // values of a file of the right size (enumerations, indexes, text lengths, non-finite numbers) are
    // replaced by their defaults. Nothing is reported.
    void LoadFromFile();
    // Writes the 7,032 bytes to the file beside the program, replacing it. False when it could not be
    // written.
    bool SaveToFile() const;
    // The error known: the normal mode's foreground colour equals its background. True without an error;
    // on one, with bSetToDefaultIfError, every option is reset first (the answer is still False).
    bool CheckError(bool bSetToDefaultIfError);
    // The lines of PartNameList without blank ones (kept untrimmed), and the widest of them trimmed in the
    // part-name role's font on the current measuring surface (0 without lines, surface or font).
    void GetPartNameInfo(QStringList &PartNameStrings, float &PartNameMaxWidth) const;
    // The same measured in AFont.
    void GetPartNameInfo(QStringList &PartNameStrings, float &PartNameMaxWidth, const TKtFont *AFont) const;

    // The file's bytes, little-endian at the fixed offsets of the file layout.
    QByteArray ToFileBytes() const;
    // Replaces the record by bytes of the file layout, then repairs damaged values; False (record
    // unchanged) unless ABytes is exactly 7,032 bytes long.
    bool FromFileBytes(const QByteArray &ABytes);
    // Brings every enumeration, index, text and number into its range, taking the default for any that
    // is not.
    void Validate();

    friend bool operator==(const TrecVek4ApplicationOptions &, const TrecVek4ApplicationOptions &) = default;
};

TrecVek4ApplicationOptions &ApplicationOptions();
// The playback options in force. Every page-model build resets them from DefaultMakeBufferOptions;
// the player and the play window read and change them in between.
TrecVek5MakeBufferOptions &MakeBufferOptions_Current();
QString ApplicationOptions_GetFileName();
bool ApplicationOptions_FileExists();

// ---------------------------------------------------------------------------------------------
// Usage statistics

struct TrecVek4UsageInfo {
    // Days since 1899-12-30, local time.
    double FirstRunTime = 0;
    int32_t RunMinutes = 0;
    int32_t NoteCount = 0;

    QByteArray ToFileBytes() const;
    // False (record unchanged) unless ABytes is exactly 16 bytes long.
    bool FromFileBytes(const QByteArray &ABytes);

    friend bool operator==(const TrecVek4UsageInfo &, const TrecVek4UsageInfo &) = default;
};

// Local date and time as days since 1899-12-30 and back.
double DateTime_ToDays(const QDateTime &ADateTime);
QDateTime DateTime_FromDays(double ADays);
double DateTime_NowDays();

TrecVek4UsageInfo &UsageInfo();
QString UsageInfo_GetFileName();
// Statistics begin now.
void UsageInfo_Init();
// Starts anew unless the file exists and is exactly 16 bytes long; negative counters and an unusable
// start time in the file are taken as 0 and now.
void UsageInfo_LoadFromFile();
bool UsageInfo_SaveToFile();
// Writes AInfo to AFileName; safe on any thread.
bool UsageInfo_SaveToFile(const TrecVek4UsageInfo &AInfo, const QString &AFileName);
void UsageInfo_IncRunMinutes();
void UsageInfo_IncNoteCount();
// On the main thread: adds the run minute to the statistics and returns a task that saves a copy of them,
// to be run on any thread.
std::function<void()> UsageInfo_IncRunMinutesAndPrepareSave();
// RunMinutes + NoteCount - Round(idle minutes x 0.05), where idle is the time since FirstRunTime not spent
// running, never negative.
int32_t UsageInfo_GetScore();
int32_t UsageInfo_GetScore(const TrecVek4UsageInfo &AInfo, double ANowDays);
// Score div 500.
int32_t UsageInfo_GetLevel();
// "LV%d".
QString UsageInfo_GetLevelText();

// ---------------------------------------------------------------------------------------------
// Running marker: its presence means a run is in progress or ended abnormally.

QString LogFile_GetFileName();
bool LogFile_Create();
bool LogFile_Exists();
bool LogFile_Delete();
