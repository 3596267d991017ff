#pragma once
// Planners that change one value of an existing symbol by rewriting its text: the articulations written
// in braces in front of a note ("{BoYin,DunYin}1"), and the stepping of attachments whose text has a
// form with a next and a previous value (bar numbers, chord-name tokens, circled and written notes,
// a chord of one note, the first character of a plain text, an extension sign), the tuplet number of
// an attached arc and the colour of an attached text. A stepped attachment keeps its line: location,
// offset, font and transform are written back as they were.

#include "Vek4.Buffer.SimpleBuffer.h"

// ---- Articulations
// setAdd appends NewValue to the note's list (not to a rest); a mark the note carries already is refused,
// or taken off with bRemoveDuplicateWhenAdd. setChange puts NewValue in place of the articulation
// AAttachIndex, setRemove deletes it; an emptied list writes nothing, so the braces go too.
bool CanEditArticulation(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType, int32_t ABasicIndex,
                         int32_t AAttachIndex, TVek4Articulation NewValue,
                         TrecVek4ABCTextReplaceItem &TextReplaceItem, bool bRemoveDuplicateWhenAdd);
// The caret's symbol (no selection, no highlight), the highlighted note.
bool CanAddArticulation_Caret(const TVek4SimpleBuffer &Model, TVek4Articulation NewValue,
                              TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanAddArticulation_Highlight(const TVek4SimpleBuffer &Model, TVek4Articulation NewValue,
                                  TrecVek4ABCTextReplaceItem &TextReplaceItem);
// Every note of the selection (the caret's symbol without one); rests and barlines are skipped. True
// when any note took it.
bool CanAddArticulation_CaretOrSelection(const TVek4SimpleBuffer &Model, TVek4Articulation NewValue,
                                         TVek4ABCTextReplaceItems &TextReplaceItems,
                                         bool bRemoveDuplicateWhenAdd);
bool CanAddArticulation_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                              TVek4Articulation NewValue, TVek4ABCTextReplaceItems &TextReplaceItems,
                              bool bRemoveDuplicateWhenAdd);
// setChange or setRemove of the highlighted articulation.
bool CanChangeOrRemoveArticulation_Highlight(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType,
                                             TVek4Articulation NewValue,
                                             TrecVek4ABCTextReplaceItem &TextReplaceItem);
// The cycle of a note's single articulation (none, BoYin, ZhongYin, DunYin, BaoChiYin, YanYin, ChanYin,
// none); refused with a selection and for a note with two or more.
bool CanChangeNote_ToggleArticulation(const TVek4SimpleBuffer &Model, int32_t ABasicIndex,
                                      TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanChangeNote_ToggleArticulation_Caret(const TVek4SimpleBuffer &Model,
                                            TrecVek4ABCTextReplaceItem &TextReplaceItem);

// ---- Steps of attached texts: each refuses an attachment that is not of its form. bDecrease steps down.
// A bar number by one, zero-padded to its old length (at least two digits); no lower bound.
bool CanChangeAttachText_BarNumber(const TVek4SimpleBuffer &Model, int32_t AAttachIndex, bool bDecrease,
                                   TrecVek4ABCTextReplaceItem &TextReplaceItem);
// Every chord-name token "[o1]".."[o7]" and "[O1]".."[O7]" by one; the end tokens stay.
bool CanChangeAttachText_ChordName(const TVek4SimpleBuffer &Model, int32_t AAttachIndex, bool bDecrease,
                                   TrecVek4ABCTextReplaceItem &TextReplaceItem);
// The circled note's pitch, the written note's, the single chord note's by one natural step.
bool CanChangeAttachText_NoteWithCircle(const TVek4SimpleBuffer &Model, int32_t AAttachIndex, bool bDecrease,
                                        TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanChangeAttachText_PureNote(const TVek4SimpleBuffer &Model, int32_t AAttachIndex, bool bDecrease,
                                  TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanChangeAttachText_Chord_SingleNote(const TVek4SimpleBuffer &Model, int32_t AAttachIndex,
                                          bool bDecrease, TrecVek4ABCTextReplaceItem &TextReplaceItem);
// The first character of a plain text by one code point, over the surrogates and the control and
// line-break characters, which would break the text of the document; a text that begins with a
// character outside the Basic Multilingual Plane is refused.
bool CanChangeAttachText_NormalText_ChangeFirstChar(const TVek4SimpleBuffer &Model, int32_t AAttachIndex,
                                                    bool bDecrease,
                                                    TrecVek4ABCTextReplaceItem &TextReplaceItem);
// The same on the highlighted attachment.
bool CanChangeAttachText_BarNumber_Highlight(const TVek4SimpleBuffer &Model, bool bDecrease,
                                             TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanChangeAttachText_ChordName_Highlight(const TVek4SimpleBuffer &Model, bool bDecrease,
                                             TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanChangeAttachText_NoteWithCircle_Highlight(const TVek4SimpleBuffer &Model, bool bDecrease,
                                                  TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanChangeAttachText_PureNote_Highlight(const TVek4SimpleBuffer &Model, bool bDecrease,
                                            TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanChangeAttachText_Chord_SingleNote_Highlight(const TVek4SimpleBuffer &Model, bool bDecrease,
                                                    TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanChangeAttachText_NormalText_ChangeFirstChar_Highlight(const TVek4SimpleBuffer &Model, bool bDecrease,
                                                              TrecVek4ABCTextReplaceItem &TextReplaceItem);

// ---- Other attachments
// An extension sign's first glyph to the next (previous) one the core font has; refused at the end.
bool CanEditAttachExtend_ChangeFirstChar(const TVek4SimpleBuffer &Model, int32_t AAttachExtend,
                                         bool bPrevChar, TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanEditAttachExtend_ChangeFirstChar_Highlight(const TVek4SimpleBuffer &Model, bool bPrevChar,
                                                   TrecVek4ABCTextReplaceItem &TextReplaceItem);
// The tuplet number of an attached arc drawn whole (a piece cut at a line end carries none): 2 to 32,
// or 0 for none. The highlight form needs no selection and keeps the highlight.
bool CanChangeAttachArc_TupletNumber(const TVek4SimpleBuffer &Model, int32_t AAttachArc, int32_t Value,
                                     TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanChangeAttachArc_TupletNumber_Highlight(const TVek4SimpleBuffer &Model, int32_t Value,
                                               TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                               TrecVek4Highlight &NewHighlight);
// An attached text's colour; 0 switches it to the automatic colour.
bool CanChangeColor_AttachText(const TVek4SimpleBuffer &Model, int32_t AAttachText, TGPColor NewColor,
                               TrecVek4ABCTextReplaceItem &TextReplaceItem);
