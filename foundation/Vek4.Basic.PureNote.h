#pragma once
// The pure note: one numbered note (pitch and duration) with the spacing of its right lines and its
// note style. This is the value part that the score-text readers fill; the geometry of the marks
// around the digit is computed from it with the style table and the music font.

#include "Vek4.Basic.Common.h"
#include "Vek4.Basic.PureNoteStyle.h"

#include <array>
#include <cstdint>

// Entry k is the distance, in digit widths, from the previous right line (entry 0: from the digit's
// centre) to right line k; entry 0 is also the position of the first right dot.
using TRightLineSpacingCoefArray = std::array<float, 7>;

void RightLineSpacingCoefArray_Clear(TRightLineSpacingCoefArray &A);
// Clears A, then, when Total >= 0 and Count >= 1, gives each of the first Count entries (at most seven)
// Total / (Count + 1): the right lines of a note share its width evenly, and entries past the last
// right line stay 0.
void RightLineSpacingCoefArray_FillEven(int32_t Count, TRightLineSpacingCoefArray &A, float Total);

struct TrecVek4PureNoteOptions {
    TRightLineSpacingCoefArray RightLineSpacingCoefArray{};
    TrecVek4NoteStyleIndex StyleIndex;

    // The default style; every spacing entry is the document's right-dot position (bForRightDot) or its
    // default right-line spacing.
    void SetToDefault(bool bForRightDot);
    // The sum of entries 0..RightLineIndex; 0 for an index outside 0..6.
    float GetRightLinePosCoefX_Center(int32_t RightLineIndex) const;

    friend bool operator==(const TrecVek4PureNoteOptions &, const TrecVek4PureNoteOptions &) = default;
};

struct TrecVek4PureNote {
    TrecVek4MusicPureNote MusicNote;
    TrecVek4PureNoteOptions Options;

    // Each of these resets the options for the new duration (right-dot or right-line spacing).
    void Initialize(const TrecVek4Pitch &APitch, TVek4Duration ADuration);
    void Initialize_ToDrumPitch(QChar ADrumChar, bool AUseCoreFont, TVek4Duration ADuration);
    void SetToDefault();
    void SetDuration(TVek4Duration ADuration);

    void SetPitch(const TrecVek4Pitch &APitch) { MusicNote.Pitch = APitch; }
    // AAccidental as in TrecVek4Pitch::Initialize_ToNormalPitch.
    void SetPitch(TVek4Digit ADigit, TVek4Octave AOctave, int32_t AAccidental) {
        MusicNote.SetPitch(ADigit, AOctave, AAccidental);
    }
    void SetOctave(TVek4Octave AOctave) { MusicNote.Pitch.Octave = AOctave; }
    void SetMainStyle(TVek4NoteMainStyle AMainStyle) { Options.StyleIndex.MainStyle = AMainStyle; }
    void SetSubStyle(TVek4NoteSubStyle ASubStyle) { Options.StyleIndex.SubStyle = ASubStyle; }
    void SetStyleIndex(const TrecVek4NoteStyleIndex &AStyleIndex) { Options.StyleIndex = AStyleIndex; }

    TVek4Duration GetDuration() const { return MusicNote.Duration; }
    TVek4Accidental GetAccidental() const { return MusicNote.Pitch.Accidental; }
    TrecVek4NoteStyleIndex GetStyleIndex() const { return Options.StyleIndex; }
    TVek4NoteMainStyle GetMainStyle() const { return Options.StyleIndex.MainStyle; }
    bool IsDrum() const { return MusicNote.IsDrum(); }
    bool IsHighTune() const { return MusicNote.IsHighTune(); }
    bool WithAccidental() const { return MusicNote.WithAccidental(); }
    bool WithUnderline() const { return MusicNote.WithUnderline(); }
    bool WithRightDot() const { return MusicNote.WithRightDot(); }
    bool WithRightLine() const { return MusicNote.WithRightLine(); }
    bool WithRightDuration() const { return MusicNote.WithRightDuration(); }
    int32_t GetUnderlineCount() const { return MusicNote.GetUnderlineCount(); }
    int32_t GetRightDotCount() const { return MusicNote.GetRightDotCount(); }
    int32_t GetRightLineCount() const { return MusicNote.GetRightLineCount(); }
};
