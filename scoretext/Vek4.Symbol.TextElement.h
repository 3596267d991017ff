#pragma once
// One element of a text of the score language, as the text reader fills it and the text layout draws
// it: a run of white space, a gap, plain or right-aligned multi-line text, a key-and-meters group, a
// small note, a tempo mark, grace notes, a chord, a bar number, lines, boxes, arcs, and the kinds whose
// own small languages are read when they are drawn (chord names, notes in circles, scattered text,
// lines and curves). One record serves every kind; only the fields of its own kind matter.
//
// Each element also has one written form, which the text reader reads back as the same element.

#include "Vek4.Basic.Common.h"
#include "Vek4.Basic.KeySignature.h"
#include "Vek4.Basic.Position.h"
#include "Vek4.Symbol.Records.h"

#include <QSizeF>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

enum TVek4TextElementType : uint8_t {
    stetInvalid,
    stetWhiteSpace,
    stetGap,
    stetNormalText,
    stetMultiLineRightAlignText,
    stetKeyAndMeters,
    stetPureNote,
    stetTempo,
    stetGrace,
    stetChord,
    stetBarNumber,
    stetWaveLine,
    stetSolidLine,
    stetGeneralLine,
    stetRectangle,
    stetEllipse,
    stetArc,
    stetInsideMeasure,
    stetChordName,
    stetNoteWithCircle,
    stetScatterText,
    stetLinesAndCurves
};

// The kinds of general line; the score text writes the ordinal.
enum TVek4GeneralLineType : uint8_t {
    gltSolidLine,
    gltDashedLine,
    gltDottedLine,
    gltWaveline,
    gltSolidLine_Arrow,
    gltDashedLine_Arrow,
    gltWaveline_Arrow,
    gltSolidLine_Arrow_SingleSide,
    gltWaveline_tr,
    gltWaveline_Circle,
    gltDashedFangZi_Full,
    gltDashedFangZi_Left,
    gltDashedFangZi_Right,
    gltSolidFangZi_Full,
    gltSolidFangZi_Left,
    gltSolidFangZi_Right,
    gltRepeatNoCount,
    gltDaKuoHao,
    gltWaveline2,
    gltWaveline3,
    gltWaveline4,
    gltWaveline5
};
constexpr int32_t GeneralLineType_Last = gltWaveline5;

// Element texts keep at most this many characters.
constexpr int32_t TextElement_MaxTextLength = 1000;

struct TRecVek4TextElement {
    TVek4TextElementType aType = stetInvalid;
    int32_t WhiteSpaceCount = 0;
    float Gap = 0; // millimetres
    QString NormalText;
    QString MultiLineRightAlignText; // lines joined by LF
    TrecVek4KeyAndMeters KeyAndMeters;
    TrecVek4MusicPureNote PureNote;
    int32_t Tempo = 120;
    TVek4TempoIsType TempoIsType = tit4th;
    bool bGraceIsRight = false;
    bool bGraceIs8th = false;
    TVek4Pitches GracePitches;
    TVek4Pitches ChordPitches;
    TVek4NoteSubStyle ChordSubStyle = nssZip;
    QString BarNumber_Text; // as written
    int32_t BarNumber_FrameType = 0;
    float Arc_Length = 0;
    int32_t Arc_Style = 0;
    bool WaveLine_bVert = false;
    float WaveLine_Length = 10;
    int32_t WaveLine_AType = 0;
    bool SolidLine_bVert = false;
    float SolidLine_Length = 0;
    TVek4GeneralLineType GeneralLine_Type = gltSolidLine;
    bool GeneralLine_bVert = false;
    float GeneralLine_Length = 0;
    QString GeneralLine_Text; // decoded
    TVek4FangZiTextPos GeneralLine_TextPos = fztpStart;
    bool GeneralLine_bFangZiIsDown = false;
    QSizeF Rectangle_Size{10, 5};
    bool Rectangle_bDashed = false;
    bool Rectangle_bFilled = false;
    QSizeF Ellipse_Size{10, 8};
    bool Ellipse_bDashed = false;
    bool Ellipse_bFilled = false;
    int32_t InsideMeasure_type = 0; // 0 long rest, 1 and 2 the two measure signs
    float InsideMeasure_Length = 0;
    QString InsideMeasure_Text;
    // The texts of these four kinds are kept as written and read by their drawings.
    QString ChordName_Text;
    QString NoteWithCircle_Text;
    QString ScatterText;
    QString LinesAndCurves_Str;

    TRecVek4TextElement() { SetToInvalid(); }

    // Every field at its default: no kind, tempo 120 in quarters, a wave line 10 long, a rectangle 10
    // by 5, an ellipse 10 by 8, no key and no meters.
    void SetToInvalid();
    // Cut to the element text limit; the kind stays as it is.
    void SetNormalText(const QString &ARealText);
    void SetMultiLineRightAlignText(const QString &ARealText);

    // Quarter notes per minute of a tempo element; 0 for every other kind.
    float GetTempo_BPM() const;

    // Each is True exactly for its kind and then copies the element's values out.
    bool IsNormalText(QString &ARealText) const;
    bool IsKeyAndMeters(TrecVek4KeyAndMeters &AKeyAndMeters) const;
    bool IsPureNote(TrecVek4MusicPureNote &APureNote) const;
    // The tempo in quarter notes per minute rounded half to even, and the beat unit; 120 and tit4th
    // when False.
    bool IsTempo(int32_t &ATempo, TVek4TempoIsType &ATempoIsType) const;
    bool IsChord(TVek4Pitches &AChordPitches, TVek4NoteSubStyle &ASubStyle) const;
    bool IsChord_SingleNote(TrecVek4Pitch &APitch, TVek4NoteSubStyle &ASubStyle) const;
    bool IsBarNumber(QString &AText, int32_t &AFrameType) const;
    // ALength is 0 when False.
    bool IsWaveLine(bool &AbVert, float &ALength, int32_t &AType) const;
    bool IsSolidLine(bool &AbVert, float &ALength) const;
    bool IsGeneralLine(TVek4GeneralLineType &AType, bool &AbVert, float &ALength, QString &AText,
                       TVek4FangZiTextPos &ATextPos, bool &AbFangZiIsDown) const;
    bool IsRectangle(QSizeF &ASize, bool &bDashed, bool &bSolid) const;
    bool IsEllipse(QSizeF &ASize, bool &bDashed, bool &bSolid) const;
    bool IsArc(float &ALength, int32_t &AStyle) const;
    bool IsInsideMeasure(int32_t &aType, float &aLength, QString &aText) const;
    // An inside-measure element of type 0 whose text is a whole number above 0; RestCount 0 otherwise.
    bool IsLongRest(int32_t &RestCount) const;
    bool IsChordName(QString &aText) const;
    bool IsNoteWithCircle(QString &aText) const;
    // A scattered-text element whose text reads (ScatterText_FromText): its width and its lines.
    bool IsScatterText(float &ALength, QStringList &AStrings) const;
    // A lines-and-curves element whose text reads (LinesAndCurves_FromText).
    bool IsLinesAndCurves(TrecLinesAndCurvesData &Data) const;

    // The element in the form the text reader reads back as this element. White space is written with
    // escapes and plain text escapes what would end it or start a braced item, so that the form also
    // holds inside a quoted voice text. A multi-line element reads back only as the whole text.
    QString ToABCText() const;

    friend bool operator==(const TRecVek4TextElement &A, const TRecVek4TextElement &B);
};
using TVek4TextElementArray = std::vector<TRecVek4TextElement>;

// The small languages of two element kinds, read where they are drawn and asked about.
// "width, line;line;...": False for an empty text, fewer than two values or a width that does not read;
// values after the second are ignored.
bool ScatterText_FromText(const QString &AText, float &ALength, QStringList &ALines);
// "x,y, x,y, ..., curve, closed, fill, arrow, dashed, Bezier": at least twelve values; the six flags are
// the last six values, the points are read in pairs from the front (with an odd count the value just
// before the flags is ignored). False when something does not read; the points read before it stay.
bool LinesAndCurves_FromText(const QString &AText, TrecLinesAndCurvesData &Data);

// The written forms of items that dialogs and edits put into texts.
// "{bny:" + the text + "," + the frame type + "}".
QString TextElement_GetABCText_BarNumber(const QString &strBarNumber, int32_t AFrameType);
// The number zero-padded to at least MinDigitCount digits: (7, 0, 2) gives "{bny:07,0}".
QString TextElement_GetABCText_BarNumber(int32_t intBarNumber, int32_t AFrameType, int32_t MinDigitCount);
// "{lac:" + "x,y," per point with two decimals + the six flags curve, closed, fill, arrow, dashed,
// Bezier + "}".
QString TextElement_GetABCText_LinesAndCurves(const TrecLinesAndCurvesData &Data);
QString TextElement_GetABCText_PureNote(const TrecVek4MusicPureNote &APureNote);
// "{sct:" + the width with one decimal + "," + the lines joined by ";" + "}".
QString TextElement_GetABCText_ScatterText(float ALength, const QStringList &AStrings);
// "{glh:" or "{glv:", then type, length, the text escaped so that it stays one value, text position and
// the hook direction.
QString TextElement_GetABCText_GeneralLine(TVek4GeneralLineType AType, bool AbVert, float ALength,
                                           const QString &AText, TVek4FangZiTextPos ATextPos,
                                           bool AbFangZiIsDown);
// "{J=n}", "{J_=n}", "{J.=n}", "{J2=n}" or "{J2.=n}" by the beat unit.
QString TextElement_GetABCText_Tempo(int32_t ATempo, TVek4TempoIsType ATempoIsType);
