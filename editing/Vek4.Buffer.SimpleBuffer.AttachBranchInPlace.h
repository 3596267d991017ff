#pragma once
// Planners of a temporary voice edited in place: one edit at an edit position inside the voice (every
// dash of a note counts as a position of its own; a negative position is home, before the first symbol).
// Each checks the voice, maps the position, lets the voice's own data plan in its voice text and moves
// the ranges into the score text. The insertions, deletions, duration and dash changes also answer the
// edit position the cursor takes in the rebuilt voice (-1 when they refuse before working it out).
//
// bEditPosIsRight: the cursor stands on the right side of EditPos, so the symbol meant is the one at
// EditPos + 1.

#include "Vek4.Buffer.SimpleBuffer.h"

#include <vector>

bool CanEditAttachBranch_InsertSymbol_PureNote(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                               int32_t EditPos, const TrecVek4MusicPureNote &APPureNote,
                                               int32_t &NewEditPos,
                                               TrecVek4ABCTextReplaceItem &TextReplaceItem);
// A barline already standing at the position changes its style instead, and the cursor stays on it.
bool CanEditAttachBranch_InsertSymbol_Barline(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                              int32_t EditPos, int32_t &NewEditPos,
                                              TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanEditAttachBranch_InsertSymbol_AccompMarker(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                                   int32_t EditPos, bool bRight, int32_t &NewEditPos,
                                                   TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanEditAttachBranch_DeleteBasicSymbol(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                           int32_t EditPos, bool bForBackspace, int32_t &NewEditPos,
                                           TVek4ABCTextReplaceItems &TextReplaceItems);
bool CanEditAttachBranch_SetDuration(const TVek4SimpleBuffer &Model, int32_t AAttachBranch, int32_t EditPos,
                                     TVek4Duration NewDuration, int32_t &NewEditPos,
                                     TrecVek4ABCTextReplaceItem &TextReplaceItem);
// The note's duration one step longer (bPrev: shorter), in fine steps with bDetail.
bool CanEditAttachBranch_ToggleDuration(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                        int32_t EditPos, bool bPrev, bool bDetail, int32_t &NewEditPos,
                                        TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanEditAttachBranch_ToggleRightDot(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                        int32_t EditPos, bool bEditPosIsRight, int32_t &NewEditPos,
                                        TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanEditAttachBranch_ToggleRightline(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                         int32_t EditPos, bool bEditPosIsRight, int32_t &NewEditPos,
                                         TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanEditAttachBranch_ToggleUnderline(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                         int32_t EditPos, bool bEditPosIsRight, int32_t &NewEditPos,
                                         TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanEditAttachBranch_ToggleArticulation(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                            int32_t EditPos, bool bEditPosIsRight,
                                            TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanEditAttachBranch_ToggleHideLevel(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                         int32_t EditPos, bool bEditPosIsRight,
                                         TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanEditAttachBranch_ToggleAccidental(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                          int32_t EditPos, TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanEditAttachBranch_ChangeOctave(const TVek4SimpleBuffer &Model, int32_t AAttachBranch, int32_t EditPos,
                                      bool bDecrease, TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanEditAttachBranch_AddOrRemoveChordPitch(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                               int32_t EditPos, const TrecVek4Pitch &APitch,
                                               TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanEditAttachBranch_AddOrRemoveGracePitch(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                               int32_t EditPos, const TrecVek4Pitch &APitch,
                                               TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanEditAttachBranch_AddArc(const TVek4SimpleBuffer &Model, int32_t AAttachBranch, int32_t EditPos,
                                TVek4ABCTextReplaceItems &TextReplaceItems);
bool CanEditAttachBranch_Add3TupletArc(const TVek4SimpleBuffer &Model, int32_t AAttachBranch, int32_t EditPos,
                                       TVek4ABCTextReplaceItems &TextReplaceItems);
bool CanEditAttachBranch_ExtendArc(const TVek4SimpleBuffer &Model, int32_t AAttachBranch, int32_t EditPos,
                                   TVek4ABCTextReplaceItems &TextReplaceItems);
// Refused for a voice that aligns itself with the main voice, before the position is looked at: spacing
// by hand and automatic alignment never mix in one voice. A note's dash (or the room after its last
// dash) has its own spacing; any other position changes the symbol's advance width.
bool CanEditAttachBranch_AdjustSymbolSpacing(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                             int32_t EditPos, TVek4InlineChangeAction_AWCoef AAction,
                                             float NewValue_AWCoef,
                                             TrecVek4ABCTextReplaceItem &TextReplaceItem);
// A negative EditPos transposes every note of the voice.
bool CanEditAttachBranch_Transpose(const TVek4SimpleBuffer &Model, int32_t AAttachBranch, int32_t EditPos,
                                   int32_t Offset, bool bSemitone, bool bEditPosIsRight,
                                   TVek4ABCTextReplaceItems &TextReplaceItems);
// The duration and the pitches of the note at a position; False at home and for any other symbol.
bool CanEditAttachBranch_GetDuration(const TVek4SimpleBuffer &Model, int32_t AAttachBranch, int32_t EditPos,
                                     TVek4Duration &Value);
bool CanEditAttachBranch_GetPitches(const TVek4SimpleBuffer &Model, int32_t AAttachBranch, int32_t EditPos,
                                    std::vector<TrecVek4Pitch> &Value);
