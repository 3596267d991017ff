#pragma once
// Planners of temporary voices as a whole: the voice's ".Attachments" line added, rewritten or emptied;
// notes of the score turned into a voice and a voice back into melody; its notes aligned with the host
// notes; and its whole-voice settings (auto-align, forced sub style, spacing, barlines, brackets).
// Changes inside the voice text are planned by the voice's own data and moved into the score text.

#include "Vek4.Buffer.SimpleBuffer.h"

#include <functional>

// The longest voice text a ".Attachments" line keeps; a conversion that needs more is refused rather
// than cut, as a cut can split a symbol and drop notes without a word.
constexpr int32_t AttachBranch_MaxVoiceTextLength = 1000;

// The item edit of the kind "Branch": setAdd needs a note and writes its place in the measure-and-note
// form; setChange and setRemove rewrite or empty the line of the voice AAttachBranch.
bool CanEditAttachBranch(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType, int32_t ABasicIndex,
                         int32_t AAttachBranch, TrecVek4SectionItem_Attachments &NewValue,
                         TrecVek4ABCTextReplaceItem &TextReplaceItem);

// A plan of the voice's own data, in ranges of its voice text.
using TAttachBranchVoicePlanner =
    std::function<bool(const TrecVek4AttachBranchData &AData, TVek4ABCTextReplaceItems &Items)>;
// Runs the voice planner on the voice's data and moves its ranges from the voice text into the score
// text (behind the opening brace of the line's voice token). False without data or voice token; else the
// voice planner's answer.
bool AttachBranch_CanPlanInVoice(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                 const TAttachBranchVoicePlanner &APlanner,
                                 TVek4ABCTextReplaceItems &TextReplaceItems);

// ---- Whole-line rewrites
bool CanEditAttachBranch_GetSubStyleToForceUse(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                               bool &bForceUseSubStyle,
                                               TVek4NoteSubStyle &SubStyleToForceUse);
bool CanEditAttachBranch_ChangeSubStyleToForceUse(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                                  bool NewValue_bForceUseSubStyle,
                                                  TVek4NoteSubStyle NewValue_SubStyleToForceUse,
                                                  TrecVek4ABCTextReplaceItem &TextReplaceItem);
// A forced sub style back to automatic, automatic to the zip style.
bool CanEditAttachBranch_ToggleSubStyleToForceUse_BetweenAutoAndZip(
    const TVek4SimpleBuffer &Model, int32_t AAttachBranch, TrecVek4ABCTextReplaceItem &TextReplaceItem);
// The offset replaced and the sub style forced.
bool CanEditAttachBranch_SetOffsetCoefAndChangeSubStyleToForceUse(
    const TVek4SimpleBuffer &Model, int32_t AAttachBranch, const TGPPointF &NewOffsetCoef,
    TVek4NoteSubStyle NewSubStyleToForceUse, TrecVek4ABCTextReplaceItem &TextReplaceItem);
// Automatic, zip, small, automatic again.
bool CanEditAttachBranch_ToggleStyle(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                     TrecVek4ABCTextReplaceItem &TextReplaceItem);

// ---- Auto-align switch ("True" / "False" in the line)
bool CanEditAttachBranch_GetAutoAlign(const TVek4SimpleBuffer &Model, int32_t AAttachBranch);
// Refused when the value is already the voice's.
bool CanEditAttachBranch_SetAutoAlign(const TVek4SimpleBuffer &Model, int32_t AAttachBranch, bool NewValue,
                                      TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanEditAttachBranch_ToggleAutoAlign(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                         TrecVek4ABCTextReplaceItem &TextReplaceItem);

// ---- Spacing and symbols of the whole voice
// The voice made Delta_mm wider; a voice that aligned itself stops doing so in the same plan.
bool CanEditAttachBranch_AdjustAWCoef_All(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                          float Delta_mm, TVek4ABCTextReplaceItems &TextReplaceItems);
// The same, and the voice moved right by PosDelta_mm (left when negative).
bool CanEditAttachBranch_AdjustLengthAndPos(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                            float LengthDelta_mm, float PosDelta_mm,
                                            TVek4ABCTextReplaceItems &TextReplaceItems);
bool CanEditAttachBranch_UnlockAll(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                   TVek4ABCTextReplaceItems &TextReplaceItems);
bool CanEditAttachBranch_ToggleAllBarlineHideLevel(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                                   TVek4ABCTextReplaceItems &TextReplaceItems);
bool CanEditAttachBranch_SetupAccompMarkerOfTwoSides(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                                     bool bWithLeft, bool bLeftIsHide, bool bWithRight,
                                                     bool bRightIsHide,
                                                     TVek4ABCTextReplaceItems &TextReplaceItems);

// ---- Conversions
// The range's voice text as a new voice hung on ASourceIndex (a note); the range itself stays. With
// bForceHideLevelToDisplayAll every hidden symbol of the copy is shown; the two switches add hidden
// accompaniment markers at the ends. Refused when the voice text would pass the length a line keeps.
bool CanConvertRange_ToAttachBranch(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                                    int32_t ASourceIndex, const TGPPointF &OffsetCoef,
                                    const TrecVek4Meter &InitMeter, int32_t InitBeatPos_8thCount,
                                    TVek4AttachmentsOcupyTypes Ocupy, bool bAutoAlign, bool bForceUseSubStyle,
                                    TVek4NoteSubStyle SubStyleToForceUse, uint32_t Color, bool bAutoColor,
                                    bool bAddHidedAccompMarkerStart_AtStart,
                                    bool bAddHidedAccompMarkerEnd_AtEnd, bool bForceHideLevelToDisplayAll,
                                    TrecVek4ABCTextReplaceItem &TextReplaceItem);
// A range of one line as a voice on its first note, starting where that note starts.
bool CanConvertSelection_ToAttachBranch_Range(const TVek4SimpleBuffer &Model,
                                              const TKtRange &ABasicIndexRange,
                                              TrecVek4ABCTextReplaceItem &TextReplaceItem, float OffsetCoefY,
                                              TVek4AttachmentsOcupyTypes Ocupy, bool bAutoAlign);
// The standard-mode clipboard's voice text as a new voice on the note left of the caret (an empty
// selection), where a new voice stands by default; its attachments and verses are left behind.
bool CanPasteAsAttachBranch_Caret(const TVek4SimpleBuffer &Model,
                                  const TrecVek4ClipBoardData_StandardMode &AClipBoard,
                                  TrecVek4ABCTextReplaceItem &TextReplaceItem);
// The selection (one line) as a voice on its first note; the selection collapses to its caret.
bool CanConvertSelection_ToAttachBranch(const TVek4SimpleBuffer &Model,
                                        TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                        TrecVek4Selection &NewSelection);
// The selection (one line) dragged onto the note AAttachTo: a voice there at OffsetCoef (digit units from
// the note); the selection collapses.
bool CanConvertSelection_ToAttachBranch_AttachTo(const TVek4SimpleBuffer &Model, int32_t AAttachTo,
                                                 const TGPPointF &OffsetCoef,
                                                 TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                                 TrecVek4Selection &NewSelection);
// One part of the selection (one line) made two: the selection as an upper voice with each chord's
// highest pitch and a lower voice with its lowest, both aligned with the main voice and taking room, on
// the selection's first note; every note of the selection is hidden.
bool System_CanConvertSelectionToTwoBranches(const TVek4SimpleBuffer &Model,
                                             TVek4ABCTextReplaceItems &TextReplaceItems,
                                             TrecVek4Selection &NewSelection);
// A chord hidden and shown again as a voice of itself over the same place.
bool CanHideAndAddAttachBranch(const TVek4SimpleBuffer &Model, int32_t ANote,
                               TVek4ABCTextReplaceItems &TextReplaceItems);
bool CanHideAndAddAttachBranch_Highlight(const TVek4SimpleBuffer &Model,
                                         TVek4ABCTextReplaceItems &TextReplaceItems,
                                         TrecVek4Highlight &NewHighlight);
// The voice text appended to the ".Voice" section as a line of its own; the voice stays.
bool CanConvertAttachBranchToMelody(const TVek4SimpleBuffer &Model, int32_t ABranch,
                                    TrecVek4ABCTextReplaceItem &TextReplaceItem);
// Room made under the host line's first verse for the voice, squeezed, to stand as the second verse's
// melody.
bool CanConvertAttachBranchToMelodyOfSecondVerse(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                                 TVek4ABCTextReplaceItems &TextReplaceItems);
bool CanConvertAttachBranchToMelodyOfSecondVerse_Highlight(const TVek4SimpleBuffer &Model,
                                                           TVek4ABCTextReplaceItems &TextReplaceItems,
                                                           TrecVek4Highlight &NewHighlight);

// The voice's notes transposed by Offset scale steps (semitones with bSemitone): all of them for an
// EditPos below 0, else the note at that edit position. A drum note stays; Offset 0 is refused.
bool CanEditAttachBranch_Transpose(const TVek4SimpleBuffer &Model, int32_t AAttachBranch, int32_t EditPos,
                                   int32_t Offset, bool bSemitone, TVek4ABCTextReplaceItems &TextReplaceItems);

// ---- Alignment with the host notes (the spacing of TVek4SimpleBuffer::GetBranchAlignBranchInfo
// written into the voice text, and the voice's new horizontal offset)
bool CanAlignBranch(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                    TVek4ABCTextReplaceItems &TextReplaceItems);
bool CanAlignBranch_Highlight(const TVek4SimpleBuffer &Model, TVek4ABCTextReplaceItems &TextReplaceItems,
                              TrecVek4Highlight &NewHighlight);
