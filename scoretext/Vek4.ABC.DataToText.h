#pragma once
// Value-to-text writers: each writes the one canonical spelling that the matching reader of the score
// language accepts. Numbers go through FloatToFixedText, so no locale changes what is written.

#include "Vek4.ABC.Common.h"
#include "Vek4.Basic.Common.h"

#include <QPointF>
#include <QString>

struct TrecVek4SymbolNote;

QString DataToText_Boolean(bool Value);
// "$" and eight upper-case hexadecimal digits of the ARGB value, alpha first.
QString DataToText_Color(uint32_t Color);
// Font style bits (bold 1, italic 2, underline 4, strikeout 8) as "[BIUS]" in that order; "[]" for none.
QString DataToText_FontStyle(int32_t Style);
QString DataToText_Directions(TVek4AttachmentsOcupyTypes Sides);
// "(x,y)" with two decimals each.
QString DataToText_PointF(const QPointF &Point);
QString DataToText_FontUsage(TVek4FontUsage Usage);
QString DataToText_SubStyle(TVek4NoteSubStyle SubStyle);
QString DataToText_ContinueStyle(TVek4LineSymbolContinueStyle Style);

// "{" + name + "}".
QString DataToText_Articulation(TVek4Articulation Articulation);
// Empty for an empty list, else "{" + the names joined by "," + "}" in list order.
QString DataToText_Articulations(const TVek4Articulations &Articulations);
QString DataToText_Pitch(const TrecVek4Pitch &Pitch);
// One pitch as it is, any other count inside "[" and "]".
QString DataToText_Pitches(const TVek4Pitches &Pitches);
// A chord note's pitch list as DataToText_Pitches writes it, else the main pitch.
QString DataToText_NotePitches(const TrecVek4SymbolNote &Note);
// "{" + the pitches + "}", or empty when there are none.
QString DataToText_PitchesOrEmpty(const TVek4Pitches &Pitches);
QString DataToText_GracePitches(const TVek4Pitches &GracePitches);
// The pitch followed by the duration marks.
QString DataToText_MusicPureNote(const TrecVek4MusicPureNote &Note);
