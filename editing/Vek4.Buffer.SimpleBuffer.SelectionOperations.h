#pragma once
// Planners that change every note of a range at once, as the dialogs of the whole-selection operations
// ask: transposition by semitones, enharmonic re-spelling, staff notes re-read in a key, durations
// doubled or halved, beam groups of special meters, the underline connection, and notes turned into
// drum syllables (or drum syllables typed at the caret). A change that cannot be made for one note is
// refused for the whole range where leaving that note out would change the music silently.

#include "Vek4.Buffer.SimpleBuffer.h"

#include <vector>

// Every pitched note moved by Offset semitones (-12 to 12, not 0), spelled with sharps; rests and drum
// notes stay. Refused whole when one pitch would leave the octaves the score text can write.
bool CanTransposeSemitone_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                                int32_t Offset, TVek4ABCTextReplaceItems &TextReplaceItems);

// The pitch spelled by the pairs #1/b2, #2/b3, #4/b5, #5/b6, #6/b7 as AData chooses (the other
// spelling of a pair turned into the chosen one), at the same MIDI number.
TrecVek4Pitch Pitch_RewriteAccidental(const TrecVek4Pitch &APitch, const TVek4RewriteAccidentData &AData);
// Every pitched note's pitches (chords too; grace notes stay) re-spelled; the data of a mode other
// than the custom one is that mode's. Refused for a record outside its enumerations.
bool CanRewriteAccidental_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                                const TrecVek4RewriteAccidentAttr &AAttr,
                                TVek4ABCTextReplaceItems &TextReplaceItems);

// Every pitched note, typed as it stands on a staff read in C, re-read for a key of SharpCount sharps
// (1 to 7) or flats (-1 to -7), movable do when bConvertToShouDiao. Refused for any other count.
bool CanStaffToJP_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange, int32_t SharpCount,
                        bool bConvertToShouDiao, TVek4ABCTextReplaceItems &TextReplaceItems);

// Every duration of the range (rests and drums too) times Factor, which must be 2 or 1/2. Refused
// whole when one duration has no written form at its new length.
bool CanZoomDuration_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange, float Factor,
                           TVek4ABCTextReplaceItems &TextReplaceItems);

// The underlines of the range connected within beam groups of AUnderlineGroup eighths each (the
// sizes repeat through each measure, counted from its start) and parted between groups.
bool CanSetUnderlineGroup_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                                const std::vector<int32_t> &AUnderlineGroup,
                                TVek4ABCTextReplaceItems &TextReplaceItems);
// Every note of the range gets the connection type.
bool CanSetUnderlineConnectType_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                                      TVek4UnderlineConnectType NewValue,
                                      TVek4ABCTextReplaceItems &TextReplaceItems);

// Every note's control options with the sub-style forced (bForceUseSubStyle) or left to the document,
// and the colour (opaque) or, with bAutoColor, the automatic one; options left at their defaults
// disappear from the text.
bool CanSetStyleAndColor_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                               bool bForceUseSubStyle, TVek4NoteSubStyle SubStyleToForceUse, uint32_t Color,
                               bool bAutoColor, TVek4ABCTextReplaceItems &TextReplaceItems);

// The notes of the range turned into drum notes, one character a note: "X" the plain drum mark, "0" a
// rest, " " and "/" leave the note, any other character a drum note of that character. Refused for an
// empty text and for one with more characters than the range has notes.
bool CanConvertNoteToDrum_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                                const QString &sDrum, TVek4ABCTextReplaceItems &TextReplaceItems);
// The voice text of drum quarter notes typed from the characters (blanks and "/" skipped).
QString DrumChars_ToVoiceText(const QString &sDrum);
// Those notes typed at the caret of an empty selection, like a paste; the caret goes behind them.
bool CanInsertDrumChars_Caret(const TVek4SimpleBuffer &Model, const QString &sDrum,
                              TVek4ABCTextReplaceItems &TextReplaceItems, TrecVek4Selection &NewSelection);
