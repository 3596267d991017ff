// Row rules over symbols: the advance widths a walk over a row reads.

#include "SymbolTestSupport.h"

#include "Vek4.Symbol.Arc.h"
#include "Vek4.Symbol.RowLayout.h"

namespace {

class RowLayoutTest : public SymbolTest {};

// The reader looks each style's digit width up once: every width it gives must be the symbol's own
// GetAW, for symbols of many styles read in any order, and after a coefficient changes.
TEST_F(RowLayoutTest, TheRowReaderGivesEachSymbolsOwnAdvanceWidth) {
    struct Case {
        TVek4NoteMainStyle Main;
        TVek4NoteSubStyle Sub;
        float AWCoef;
    };
    const Case Cases[] = {{0, nssNormal, 1.25f},     {0, nssSmallSize, 0.7f}, {1, nssNormal, 2.0f},
                          {0, nssGrace, 0.333f},     {2, nssZip, 1.5f},       {0, nssNormal, 3.1f},
                          {7, nssItalicGrace, 0.9f}, {1, nssNormal, 0.125f},  {2, nssZip, 1.0f}};
    std::vector<std::unique_ptr<TVek4SymbolArc>> Row;
    for (const Case &c : Cases) {
        Row.push_back(TVek4SymbolArc::Create_Full(10, TrecVek4ArcABCInfo(), assEllipseFill));
        Row.back()->SetMainStyle(c.Main);
        Row.back()->SetSubStyle(c.Sub);
        Row.back()->SetAWCoef(c.AWCoef);
    }
    TVek4RowAWReader Reader;
    for (int Round = 0; Round < 2; ++Round)
        for (size_t i = 0; i < Row.size(); ++i) {
            EXPECT_EQ(Reader.AW(*Row[i]), Row[i]->GetAW()) << i << " round " << Round;
            EXPECT_EQ(Reader.DigitWidth(*Row[i]), float(Row[i]->DigitSize().width())) << i;
        }
    Row[2]->SetAWCoef(0.55f);
    EXPECT_EQ(Reader.AW(*Row[2]), Row[2]->GetAW());
}

} // namespace
