#pragma once
// The few option values that low-level units read although the option records live above them.
// Each is reached through one accessor. Until a record is attached with PointAt, the hook answers its
// own value, which starts at the option's default; once attached it reads the record's field live, so
// a change of the option applies to the next call.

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
