#pragma once
// The ".Title" section: its lines read into the title buffer, with the tokens of every line for the
// editor's colouring.

#include "Vek4.TitleBlock.h"

#include <vector>

struct TrecVek4ABCParseInfo_Section_Title {
    TVek4ABCTokenInfoItems TokenItems; // of every title line read, in text order
    TKtRange ABCTextRange_SectionName;
    TKtRange ABCTextRange_All;  // from the header to the last character of the last item read
    TKtRange ABCTextRange_Line; // line indexes: the header and the lines up to the next header
    TrecVek4SectionTitleBuffer Buffer;

    void SetToDefault();
    // A later line of the same key overrides an earlier one.
    void AddItem(const TrecVEk4SectionTitleItem &Item, const TVek4ABCTokenInfoItems &ItemTokens);

    TVek4Meters GetMeters() const { return Buffer.GetMeters(); }
    TrecVek4Meter GetFirstMeter() const { return Buffer.GetFirstMeter(); }
    void GetMelodyInfo(TrecVek4Meter &Meter, int32_t &Key, float &Tempo) const {
        Buffer.GetMelodyInfo(Meter, Key, Tempo);
    }
    void GetMeterAndKeyAndTempo(TrecVek5MeterAndKeyAndTempo &Value) const {
        Buffer.GetMeterAndKeyAndTempo(Value);
    }
};

// Reads the first content piece of a line as a title item. TokenItems is emptied first.
bool ABC_SectionTitle_ParseItem(const QString &Text, const std::vector<TKtRange> &Pieces,
                                TVek4ABCTokenInfoItems &TokenItems, int32_t &LastPos,
                                TrecVEk4SectionTitleItem &Item);
