#pragma once
// The image-list module: the pictures of the toolbar buttons and of the palette's buttons, made once
// before the main window and shared by both.
//
// ImageListToolBarModeStandard_BasicSymbol: notes, rests, accidentals, barlines, lines, dots and the
// marks of the symbol buttons, drawn from the core music font when first asked for (the music font exists
// by then). ImageListToolBarModeStandard_Buttons: the command pictures, SVG files of our own read
// from the program's resources ":/icons/<name>.svg". A picture that cannot be made is an empty picture,
// said once in the log; its button still works.

#include <QImage>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <future>
#include <map>
#include <vector>

// Indexes of the basic-symbol pictures. The palette's note table uses 0 .. 21, 25, 29, 41 .. 43 and
// 46 .. 59; the others are the toolbar's.
enum TVek4BasicSymbolPicture : int16_t {
    bspNote1Low = 0,   // .. 6: 1 .. 7 one octave down
    bspNote1Mid = 7,   // .. 13
    bspNote1High = 14, // .. 20
    bspRest = 21,
    bspNoteX = 22,
    bspFlat = 23,
    bspNatural = 24,
    bspBarline = 25,
    bspBarlineRepeatStart = 26,
    bspBarlineRepeatEnd = 27,
    bspBarlineFinal = 28,
    bspSharp = 29,
    bspBarlineDouble = 30,
    bspBarlineDashed = 31,
    bspBarlineRepeatBoth = 32,
    bspNoAccidental = 33,
    bspOctaveUp = 34,
    bspOctaveDown = 35,
    bspSecondUp = 36,
    bspSecondDown = 37,
    bspAccompStart = 38,
    bspAccompEnd = 39,
    bspReturn = 40,
    bspRightline = 41,
    bspRightDot = 42,
    bspUnderline = 43,
    bspHide = 44,
    bspMeter0_4 = 45,
    bspNote1LowLow = 46,   // .. 52: two octaves down
    bspNote1HighHigh = 53, // .. 59: two octaves up
    bspMeter2_4 = 60,
    bspMeter3_4 = 61,
    bspMeter4_4 = 62,
    // 63 ..: single glyphs of the core font, in the order of BasicSymbolPicture_Glyphs.
    bspGlyphFirst = 63
};

// The core-font glyph pictures, from bspGlyphFirst on.
enum TVek4GlyphPicture : int16_t {
    gpBoYin,
    gpBoYinDown,
    gpZhongYin,
    gpDunYin,
    gpBaoChiYin,
    gpYanYin,
    gpChanYin,
    gpBreath,
    gpDC,
    gpDS,
    gpFine,
    gpCoda,
    gpSegno,
    gpP,
    gpMP,
    gpMF,
    gpF,
    gpGlideUpArrow,
    gpGlideDownArrow,
    gpGlideUpWave,
    gpGlideDownWave,
    gpZhenYin,
    gpWaveVert,
    gpLineVert,
    gpWaveHorz,
    gpLineHorz,
    gpRing,
    gpCircle,
    gpRit,
    gpMicroUp,
    gpMicroDown,
    gpCount
};
constexpr int16_t BasicSymbolPicture_Glyph(TVek4GlyphPicture AGlyph) {
    return int16_t(int(bspGlyphFirst) + int(AGlyph));
}
constexpr int16_t BasicSymbolPicture_Count = int(bspGlyphFirst) + int(gpCount);

// Indexes of the button pictures; each is the file ":/icons/<ButtonPicture_FileName>.svg". The
// palette uses 1, 13, 14 .. 17, 24 .. 32 and 46.
enum TVek4ButtonPicture : int16_t {
    bpHelp,
    bpArc,
    bpNewFile,
    bpOpenFile,
    bpSaveFile,
    bpExportAndPrint,
    bpModeStandard,
    bpModeExtend,
    bpModePage,
    bpModeLayout,
    bpTitleBlock,
    bpFontSize,
    bpUndo,
    bpBackspace,
    bpArrowUp,
    bpArrowDown,
    bpArrowRight,
    bpArrowLeft,
    bpPlay,
    bpAuxInfo,
    bpJustifyAll,
    bpZoomIn,
    bpZoomOut,
    bpFloatTool,
    bpDuration4th,
    bpDuration2th,
    bpDuration2thDot,
    bpDuration1th,
    bpDuration4thDot,
    bpDuration8th,
    bpDuration16th,
    bpDuration32th,
    bpDuration8thDot,
    bpOperationPanel,
    bpColourful,
    bpGridLines,
    bpCopy,
    bpCut,
    bpPaste,
    bpDelete,
    bpMore,
    bpTupletArc,
    bpFangZi,
    bpLyrics,
    bpText,
    bpNotesMenu,
    bpDVGroup,
    bpSetDuration,
    bpBrace,
    bpGraceAndChord,
    bpAttachBranch,
    bpKeepWidth,
    bpNarrower,
    bpWider,
    bpLower,
    bpHigher,
    bpIndentMore,
    bpIndentLess,
    bpIndentRemove,
    bpLineShorter,
    bpLineLonger,
    bpJustifyLines,
    bpMeasuresInto,
    bpMeasuresOut,
    bpSingleLine,
    bpUnlockLines,
    bpAverageMeasures,
    bpHorzSpacing,
    bpGapLess,
    bpGapMore,
    bpRightline1,
    bpRightline2,
    bpRightline3,
    bpRightline4,
    bpMemo,
    bpTitleAsPageSymbol,
    bpLyricLeft,
    bpLyricRight,
    bpLyricReformat,
    bpLyricVerseEdit,
    bpLyricEdit,
    bpLyricArc,
    bpLyricUp,
    bpLyricDown,
    bpCrescendo,
    bpDecrescendo,
    bpSymbolNarrower,
    bpSymbolWider,
    bpMeasureNarrower,
    bpMeasureWider,
    bpAttachArc,
    bpAttachText,
    bpAttachExtend,
    bpHideSymbols,
    bpDeleteLines,
    bpReturn,
    bpCount
};
// The file name (without folder and extension) of a button picture; empty outside the list.
QString ButtonPicture_FileName(int16_t AIndex);

class TDataModule_ImageList {
public:
    // The size of every picture of the two lists.
    static constexpr int32_t PictureSize = 24;

    TDataModule_ImageList();
    TDataModule_ImageList(const TDataModule_ImageList &) = delete;
    TDataModule_ImageList &operator=(const TDataModule_ImageList &) = delete;

    // A picture of ImageListToolBarModeStandard_BasicSymbol; empty outside the list or without the music
    // font. Drawn at the first request, then kept.
    QImage ImageListToolBarModeStandard_BasicSymbol(int16_t AIndex);
    // A picture of ImageListToolBarModeStandard_Buttons; empty outside the list or when its file is
    // missing or unreadable.
    QImage ImageListToolBarModeStandard_Buttons(int16_t AIndex);
    // Where the button pictures are read from; ":/icons" unless a test points elsewhere. Forgets the
    // pictures read so far, and those read in the background.
    void SetButtonPictureFolder(const QString &AFolder);
    // Reads every button picture on a thread of its own, so that the toolbars, made a good while later
    // during start-up, find theirs made (rendering a hundred SVG files took a tenth of the time to the
    // first page). The pictures come out as those read when asked for (the edges of text in them to a
    // few levels of anti-aliasing, as glyphs drawn on another thread); each is still taken, and counted
    // when missing, only once asked for.
    void PrepareButtonsInBackground();
    // Waits for that thread: the program does before its application object goes.
    void WaitForPreparedButtons() { PreparedButtons(); }
    // Pictures the module could not make, each said once in the log.
    int32_t GetMissingPictureCount() const { return FMissingCount; }

private:
    QImage DrawBasicSymbol(int16_t AIndex) const;
    // The pictures read in the background, once they are all read; none when nothing was started.
    const std::vector<QImage> &PreparedButtons();
    std::map<int16_t, QImage> FBasicSymbols;
    std::map<int16_t, QImage> FButtons;
    std::future<std::vector<QImage>> FPreparing;
    std::vector<QImage> FPrepared;
    QString FButtonFolder;
    int32_t FMissingCount = 0;
};

// An SVG file rendered into a square picture (kept as images, which outlive the application object) of ASize
// pixels; empty (and one log line) when the file cannot be read as SVG.
QImage SvgFile_ToImage(const QString &AFileName, int32_t ASize);

// The module of the program: made in main before the main window; made on first use otherwise (tests and
// tools), and kept until the program ends.
TDataModule_ImageList &DataModule_ImageList();
void DataModule_ImageList_Create();
