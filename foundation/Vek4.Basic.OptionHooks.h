#pragma once
// The few option values that low-level units read although the option records live above them.
// Each is reached through one accessor. Until a record is attached with PointAt, the hook answers its
// own value, which starts at the option's default; once attached it reads the record's field live, so
// a change of the option applies to the next call.

#include "Vek4.Basic.Position.h"

class TVek4BoolOptionHook {
public:
    constexpr explicit TVek4BoolOptionHook(bool ADefault) : FValue(ADefault) {}

    bool Get() const { return FSource ? *FSource : FValue; }
    // Detaches from any record and answers AValue from now on.
    void Set(bool AValue) {
        FSource = nullptr;
        FValue = AValue;
    }
    // The field must outlive the hook's use; nullptr goes back to the hook's own value.
    void PointAt(const bool *ASource) { FSource = ASource; }
    bool IsAttached() const { return FSource != nullptr; }

private:
    bool FValue;
    const bool *FSource = nullptr;
};

// Document option: in 3/8 the notes are grouped by dotted quarters.
inline TVek4BoolOptionHook &OptionHook_UCDVIs4thDotForMeter38() {
    static TVek4BoolOptionHook Hook(true);
    return Hook;
}

// Application option: the rhythm-pattern toggle walks the common patterns in the older order.
inline TVek4BoolOptionHook &OptionHook_UseOldToggleDVGroupOrder() {
    static TVek4BoolOptionHook Hook(false);
    return Hook;
}

// Application option: the PC-keyboard note keys span four octaves instead of three.
inline TVek4BoolOptionHook &OptionHook_NoteKeysHaveFourOctave() {
    static TVek4BoolOptionHook Hook(false);
    return Hook;
}

// The same for option values that are not Booleans (numbers, enumerations).
template <typename T> class TVek4OptionHook {
public:
    constexpr explicit TVek4OptionHook(T ADefault) : FValue(ADefault) {}

    T Get() const { return FSource ? *FSource : FValue; }
    void Set(T AValue) {
        FSource = nullptr;
        FValue = AValue;
    }
    void PointAt(const T *ASource) { FSource = ASource; }
    bool IsAttached() const { return FSource != nullptr; }

private:
    T FValue;
    const T *FSource = nullptr;
};

// Document option (chords): the sub style of chord notes. Readers clamp it to the table, so a damaged
// value cannot pick a style that does not exist.
inline TVek4OptionHook<TVek4NoteSubStyle> &OptionHook_ChordNoteSubStyle() {
    static TVek4OptionHook<TVek4NoteSubStyle> Hook(nssNormal);
    return Hook;
}

// Document option (chords): the right lines and dots of a chord are drawn once for all its notes.
inline TVek4BoolOptionHook &OptionHook_ChordUseCommonRightDuration() {
    static TVek4BoolOptionHook Hook(true);
    return Hook;
}

// Document option (horizontal gaps): grace notes and accidentals stand closer to their note; the grace
// group then starts right at the note instead of 0.1 digit widths away.
inline TVek4BoolOptionHook &OptionHook_CompactGraceAndAccidentalGapX() {
    static TVek4BoolOptionHook Hook(false);
    return Hook;
}

// Document option: the horizontal position of the first right dot, in digit widths from the digit's
// centre (the X of the default right-dot position).
inline TVek4OptionHook<float> &OptionHook_RightDotDefaultPosCoefX() {
    static TVek4OptionHook<float> Hook(0.9f);
    return Hook;
}

// Document option: the default spacing of the right lines (extension dashes), in digit widths.
inline TVek4OptionHook<float> &OptionHook_RightLineSpacingCoefDefault() {
    static TVek4OptionHook<float> Hook(1.0f);
    return Hook;
}
