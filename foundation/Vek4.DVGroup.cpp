/*
 * Keeps a table of rhythm patterns, the ways a group of notes can divide a beat unit, and finds
 * the next pattern when a group is toggled. Pattern texts are read by
 * TrecVek4DVGroupItem::FromString, collected in order by TVek4DVGroupItems and checked as a whole
 * at the end of construction. Indices are positions in that order. FindItems ranks the patterns of
 * one beat unit and note count, and Toggle steps through that ranking. DVGroupTable chooses the
 * table in force: that of the newest owner still listed, otherwise a built-in one picked by an
 * option.
 */
#include "Vek4.DVGroup.h"

#include "Vek4.Basic.OptionHooks.h"

#include <algorithm>
#include <stdexcept>

namespace {

// ---------------------------------------------------------------------------------------------
// Built-in patterns in building order: by beat unit (eighth, dotted quarter, quarter) and note count
// the ordinary patterns, then the extra ones of the quarter groups, then those of the eighth and
// dotted-quarter groups. A second text gives the priority of the older toggle order.

struct TPatternText {
    bool bSingleNote;
    const char *Text;
    // Null when both orders share the text. Where given, it differs from Text in the Prt field
    // alone, so a pattern has the same index in both orders.
    const char *OldOrderText;
};

// The fields are beat unit, note count, length unit, extra, tuplet, priority, then one length per
// note in that unit. "4th,3Notes,1/16,ExtraNo,TupletNo,Prt0,2,1,1" is an eighth and two
// sixteenths, 4 × 0.25 = 1 quarter. A group may run over its beat unit: three eighths under "8th"
// total 1.5. Row order fixes the indices and settles equal priorities, and two rows that differ
// only in priority make the constructor throw.
constexpr TPatternText BuiltInPatterns[] = {
    {true, "8th,1Notes,1/8,ExtraNo,TupletNo,Prt0,1", nullptr},
    {true, "8th,1Notes,1/8,ExtraNo,TupletNo,Prt1,3", nullptr},
    {false, "8th,2Notes,1/8,ExtraNo,TupletNo,Prt1,2,1", nullptr},
    {false, "8th,2Notes,1/8,ExtraNo,TupletNo,Prt2,1,2", nullptr},
    {false, "8th,2Notes,1/16,ExtraNo,TupletNo,Prt0,1,1", nullptr},
    {false, "8th,2Notes,1/16,ExtraNo,TupletNo,PPPP,3,1", nullptr},
    {false, "8th,2Notes,1/16,ExtraNo,TupletNo,PPPP,1,3", nullptr},
    {false, "8th,2Notes,1/32,ExtraNo,TupletNo,PPPP,3,1", nullptr},
    {false, "8th,2Notes,1/32,ExtraNo,TupletNo,PPPP,1,3", nullptr},
    {false, "8th,3Notes,1/8,ExtraNo,TupletNo,Prt0,1,1,1", nullptr},
    {false, "8th,3Notes,1/16,ExtraNo,TupletNo,Prt1,1,1,4", nullptr},
    {false, "8th,3Notes,1/16,ExtraNo,TupletNo,Prt2,4,1,1", nullptr},
    {false, "8th,3Notes,1/16,ExtraNo,TupletNo,PPPP,2,1,1", nullptr},
    {false, "8th,3Notes,1/16,ExtraNo,TupletNo,PPPP,1,1,2", nullptr},
    {false, "8th,3Notes,1/32,ExtraNo,TupletNo,PPPP,2,1,1", nullptr},
    {false, "8th,3Notes,1/32,ExtraNo,TupletNo,PPPP,1,1,2", nullptr},
    {false, "8th,3Notes,1/32,ExtraNo,TupletNo,PPPP,1,2,1", nullptr},
    {false, "8th,4Notes,1/16,ExtraNo,TupletNo,Prt0,2,2,1,1", nullptr},
    {false, "8th,4Notes,1/16,ExtraNo,TupletNo,Prt1,1,1,2,2", nullptr},
    {false, "8th,4Notes,1/16,ExtraNo,TupletNo,Prt2,2,1,1,2", nullptr},
    {false, "8th,4Notes,1/16,ExtraNo,TupletNo,PPPP,1,1,1,1", nullptr},
    {false, "8th,4Notes,1/32,ExtraNo,TupletNo,PPPP,4,4,3,1", nullptr},
    {false, "8th,4Notes,1/32,ExtraNo,TupletNo,PPPP,4,3,1,4", nullptr},
    {false, "8th,4Notes,1/32,ExtraNo,TupletNo,PPPP,3,1,4,4", nullptr},
    {false, "8th,4Notes,1/32,ExtraNo,TupletNo,PPPP,1,1,1,1", nullptr},
    {false, "8th,5Notes,1/16,ExtraNo,TupletNo,Prt0,2,1,1,1,1", nullptr},
    {false, "8th,5Notes,1/16,ExtraNo,TupletNo,Prt1,1,1,2,1,1", nullptr},
    {false, "8th,5Notes,1/16,ExtraNo,TupletNo,Prt2,1,1,1,1,2", nullptr},
    {false, "8th,5Notes,1/32,ExtraNo,TupletNo,PPPP,4,2,2,3,1", nullptr},
    {false, "8th,5Notes,1/32,ExtraNo,TupletNo,PPPP,4,3,1,3,1", nullptr},
    {false, "8th,5Notes,1/32,ExtraNo,TupletNo,PPPP,2,2,4,3,1", nullptr},
    {false, "8th,5Notes,1/32,ExtraNo,TupletNo,PPPP,3,1,4,3,1", nullptr},
    {false, "8th,5Notes,1/32,ExtraNo,TupletNo,PPPP,2,2,3,1,4", nullptr},
    {false, "8th,5Notes,1/32,ExtraNo,TupletNo,PPPP,3,1,2,2,4", nullptr},
    {false, "8th,5Notes,1/32,ExtraNo,TupletNo,PPPP,3,1,3,1,4", nullptr},
    {false, "8th,6Notes,1/16,ExtraNo,TupletNo,Prt0,1,1,1,1,1,1", nullptr},
    {false, "8th,6Notes,1/32,ExtraNo,TupletNo,PPPP,1,1,1,1,4,4", nullptr},
    {false, "8th,6Notes,1/32,ExtraNo,TupletNo,PPPP,4,4,1,1,1,1", nullptr},
    {false, "8th,6Notes,1/32,ExtraNo,TupletNo,PPPP,4,1,1,1,1,4", nullptr},
    {true, "4thDot,1Notes,1/8,ExtraNo,TupletNo,Prt0,3", nullptr},
    {false, "4thDot,2Notes,1/8,ExtraNo,TupletNo,Prt0,2,1", nullptr},
    {false, "4thDot,2Notes,1/8,ExtraNo,TupletNo,Prt1,1,2", nullptr},
    {false, "4thDot,2Notes,1/16,ExtraNo,TupletNo,PPPP,3,3", nullptr},
    {false, "4thDot,3Notes,1/8,ExtraNo,TupletNo,Prt0,1,1,1", nullptr},
    {false, "4thDot,3Notes,1/16,ExtraNo,TupletNo,Prt1,3,1,2", nullptr},
    {false, "4thDot,3Notes,1/16,ExtraNo,TupletNo,Prt2,2,3,1", nullptr},
    {false, "4thDot,3Notes,1/16,ExtraNo,TupletNo,PPPP,3,2,1", nullptr},
    {false, "4thDot,3Notes,1/16,ExtraNo,TupletNo,PPPP,2,1,3", nullptr},
    {false, "4thDot,3Notes,1/16,ExtraNo,TupletNo,PPPP,1,2,3", nullptr},
    {false, "4thDot,3Notes,1/16,ExtraNo,TupletNo,PPPP,1,3,2", nullptr},
    {false, "4thDot,3Notes,1/16,ExtraNo,TupletNo,Prt3,4,1,1", nullptr},
    {false, "4thDot,3Notes,1/16,ExtraNo,TupletNo,Prt4,1,1,4", nullptr},
    {false, "4thDot,3Notes,1/32,ExtraNo,TupletNo,PPPP,8,3,1", nullptr},
    {false, "4thDot,3Notes,1/32,ExtraNo,TupletNo,PPPP,3,1,8", nullptr},
    {false, "4thDot,4Notes,1/16,ExtraNo,TupletNo,Prt0,1,1,2,2", nullptr},
    {false, "4thDot,4Notes,1/16,ExtraNo,TupletNo,Prt1,2,1,1,2", nullptr},
    {false, "4thDot,4Notes,1/16,ExtraNo,TupletNo,Prt2,2,2,1,1", nullptr},
    {false, "4thDot,4Notes,1/16,ExtraNo,TupletNo,PPPP,3,1,1,1", nullptr},
    {false, "4thDot,4Notes,1/16,ExtraNo,TupletNo,PPPP,1,3,1,1", nullptr},
    {false, "4thDot,4Notes,1/16,ExtraNo,TupletNo,PPPP,1,1,3,1", nullptr},
    {false, "4thDot,4Notes,1/32,ExtraNo,TupletNo,PPPP,4,4,3,1", nullptr},
    {false, "4thDot,4Notes,1/32,ExtraNo,TupletNo,PPPP,4,3,1,4", nullptr},
    {false, "4thDot,4Notes,1/32,ExtraNo,TupletNo,PPPP,3,1,4,4", nullptr},
    {false, "4thDot,5Notes,1/16,ExtraNo,TupletNo,Prt0,2,1,1,1,1", nullptr},
    {false, "4thDot,5Notes,1/16,ExtraNo,TupletNo,Prt1,1,1,2,1,1", nullptr},
    {false, "4thDot,5Notes,1/16,ExtraNo,TupletNo,Prt2,1,1,1,1,2", nullptr},
    {false, "4thDot,5Notes,1/32,ExtraNo,TupletNo,PPPP,4,2,2,3,1", nullptr},
    {false, "4thDot,5Notes,1/32,ExtraNo,TupletNo,PPPP,4,3,1,3,1", nullptr},
    {false, "4thDot,5Notes,1/32,ExtraNo,TupletNo,PPPP,2,2,4,3,1", nullptr},
    {false, "4thDot,5Notes,1/32,ExtraNo,TupletNo,PPPP,3,1,4,3,1", nullptr},
    {false, "4thDot,5Notes,1/32,ExtraNo,TupletNo,PPPP,2,2,3,1,4", nullptr},
    {false, "4thDot,5Notes,1/32,ExtraNo,TupletNo,PPPP,3,1,3,1,4", nullptr},
    {false, "4thDot,6Notes,1/16,ExtraNo,TupletNo,Prt0,1,1,1,1,1,1", nullptr},
    {false, "4thDot,6Notes,1/32,ExtraNo,TupletNo,PPPP,3,1,2,2,2,2", nullptr},
    {false, "4thDot,6Notes,1/32,ExtraNo,TupletNo,PPPP,2,2,3,1,2,2", nullptr},
    {false, "4thDot,6Notes,1/32,ExtraNo,TupletNo,PPPP,2,2,2,2,3,1", nullptr},
    {false, "4thDot,6Notes,1/32,ExtraNo,TupletNo,PPPP,2,2,3,1,3,1", nullptr},
    {false, "4thDot,6Notes,1/32,ExtraNo,TupletNo,PPPP,3,1,2,2,3,1", nullptr},
    {false, "4thDot,6Notes,1/32,ExtraNo,TupletNo,PPPP,3,1,3,1,2,2", nullptr},
    {false, "4thDot,6Notes,1/32,ExtraNo,TupletNo,PPPP,3,1,3,1,3,1", nullptr},
    {true, "4th,1Notes,1/8,ExtraNo,TupletNo,Prt0,2", nullptr},
    {true, "4th,1Notes,1/8,ExtraNo,TupletNo,Prt1,4", nullptr},
    {true, "4th,1Notes,1/8,ExtraNo,TupletNo,Prt2,6", nullptr},
    {true, "4th,1Notes,1/8,ExtraNo,TupletNo,Prt3,8", nullptr},
    {false, "4th,2Notes,1/8,ExtraNo,TupletNo,Prt0,1,1", nullptr},
    {false, "4th,2Notes,1/8,ExtraNo,TupletNo,Prt2,3,1", "4th,2Notes,1/8,ExtraNo,TupletNo,Prt1,3,1"},
    {false, "4th,2Notes,1/8,ExtraNo,TupletNo,Prt3,1,3", "4th,2Notes,1/8,ExtraNo,TupletNo,Prt4,1,3"},
    {false, "4th,2Notes,1/16,ExtraNo,TupletNo,Prt1,3,1", "4th,2Notes,1/16,ExtraNo,TupletNo,Prt2,3,1"},
    {false, "4th,2Notes,1/16,ExtraNo,TupletNo,Prt4,1,3", "4th,2Notes,1/16,ExtraNo,TupletNo,Prt3,1,3"},
    {false, "4th,2Notes,1/16,ExtraNo,TupletNo,PPPP,7,1", nullptr},
    {false, "4th,2Notes,1/16,ExtraNo,TupletNo,PPPP,1,7", nullptr},
    {false, "4th,3Notes,1/8,ExtraNo,TupletNo,Prt2,1,2,1", nullptr},
    {false, "4th,3Notes,1/16,ExtraNo,TupletNo,Prt0,2,1,1", nullptr},
    {false, "4th,3Notes,1/16,ExtraNo,TupletNo,Prt1,1,1,2", nullptr},
    {false, "4th,3Notes,1/16,ExtraNo,TupletNo,Prt4,1,2,1", "4th,3Notes,1/16,ExtraNo,TupletNo,Prt3,1,2,1"},
    {false, "4th,3Notes,1/16,ExtraNo,TupletNo,Prt3,6,1,1", "4th,3Notes,1/16,ExtraNo,TupletNo,Prt4,6,1,1"},
    {false, "4th,3Notes,1/16,ExtraNo,TupletNo,Prt5,1,1,6", nullptr},
    {false, "4th,3Notes,1/32,ExtraNo,TupletNo,PPPP,6,1,1", nullptr},
    {false, "4th,3Notes,1/32,ExtraNo,TupletNo,PPPP,1,1,6", nullptr},
    {false, "4th,3Notes,1/32,ExtraNo,TupletNo,PPPP,4,3,1", nullptr},
    {false, "4th,3Notes,1/32,ExtraNo,TupletNo,PPPP,1,3,4", nullptr},
    {false, "4th,3Notes,1/32,ExtraNo,TupletNo,PPPP,4,1,3", nullptr},
    {false, "4th,3Notes,1/32,ExtraNo,TupletNo,PPPP,3,1,4", nullptr},
    {false, "4th,3Notes,1/32,ExtraNo,TupletNo,PPPP,3,4,1", nullptr},
    {false, "4th,3Notes,1/32,ExtraNo,TupletNo,PPPP,1,4,3", nullptr},
    {false, "4th,3Notes,1/32,ExtraNo,TupletNo,PPPP,14,1,1", nullptr},
    {false, "4th,3Notes,1/32,ExtraNo,TupletNo,PPPP,1,1,14", nullptr},
    {false, "4th,4Notes,1/16,ExtraNo,TupletNo,Prt0,1,1,1,1", nullptr},
    {false, "4th,4Notes,1/16,ExtraNo,TupletNo,Prt1,2,4,1,1", nullptr},
    {false, "4th,4Notes,1/16,ExtraNo,TupletNo,Prt2,1,1,4,2", nullptr},
    {false, "4th,4Notes,1/32,ExtraNo,TupletNo,PPPP,1,1,2,4", nullptr},
    {false, "4th,4Notes,1/32,ExtraNo,TupletNo,PPPP,4,1,1,2", nullptr},
    {false, "4th,4Notes,1/32,ExtraNo,TupletNo,PPPP,4,2,1,1", nullptr},
    {false, "4th,4Notes,1/32,ExtraNo,TupletNo,PPPP,2,1,1,4", nullptr},
    {false, "4th,4Notes,1/32,ExtraNo,TupletNo,PPPP,2,4,1,1", nullptr},
    {false, "4th,4Notes,1/32,ExtraNo,TupletNo,PPPP,1,1,4,2", nullptr},
    {false, "4th,4Notes,1/32,ExtraNo,TupletNo,Prt3,3,1,2,2", nullptr},
    {false, "4th,4Notes,1/32,ExtraNo,TupletNo,Prt4,2,3,1,2", nullptr},
    {false, "4th,4Notes,1/32,ExtraNo,TupletNo,Prt5,2,2,3,1", nullptr},
    {false, "4th,4Notes,1/32,ExtraNo,TupletNo,PPPP,2,2,1,3", nullptr},
    {false, "4th,4Notes,1/32,ExtraNo,TupletNo,PPPP,2,1,3,2", nullptr},
    {false, "4th,4Notes,1/32,ExtraNo,TupletNo,PPPP,1,3,2,2", nullptr},
    {false, "4th,4Notes,1/32,ExtraNo,TupletNo,PPPP,3,1,3,1", nullptr},
    {false, "4th,4Notes,1/32,ExtraNo,TupletNo,PPPP,1,3,3,1", nullptr},
    {false, "4th,4Notes,1/32,ExtraNo,TupletNo,PPPP,1,3,1,3", nullptr},
    {false, "4th,4Notes,1/32,ExtraNo,TupletNo,PPPP,3,1,1,3", nullptr},
    {false, "4th,4Notes,1/32,ExtraNo,TupletNo,PPPP,4,8,3,1", nullptr},
    {false, "4th,4Notes,1/32,ExtraNo,TupletNo,PPPP,4,8,1,3", nullptr},
    {false, "4th,4Notes,1/32,ExtraNo,TupletNo,PPPP,3,1,8,4", nullptr},
    {false, "4th,4Notes,1/32,ExtraNo,TupletNo,PPPP,1,3,8,4", nullptr},
    {false, "4th,4Notes,1/32,ExtraNo,TupletNo,PPPP,2,1,1,12", nullptr},
    {false, "4th,5Notes,1/16,ExtraNo,TupletNo,Prt0,1,1,4,1,1", nullptr},
    {false, "4th,5Notes,1/32,ExtraNo,TupletNo,Prt1,2,1,1,2,2", nullptr},
    {false, "4th,5Notes,1/32,ExtraNo,TupletNo,Prt2,1,1,2,2,2", nullptr},
    {false, "4th,5Notes,1/32,ExtraNo,TupletNo,Prt3,2,2,1,1,2", nullptr},
    {false, "4th,5Notes,1/32,ExtraNo,TupletNo,Prt4,2,2,2,1,1", nullptr},
    {false, "4th,5Notes,1/32,ExtraNo,TupletNo,PPPP,2,2,1,2,1", nullptr},
    {false, "4th,5Notes,1/32,ExtraNo,TupletNo,PPPP,2,1,2,1,2", nullptr},
    {false, "4th,5Notes,1/32,ExtraNo,TupletNo,PPPP,1,2,1,2,2", nullptr},
    {false, "4th,5Notes,1/32,ExtraNo,TupletNo,PPPP,4,1,1,1,1", nullptr},
    {false, "4th,5Notes,1/32,ExtraNo,TupletNo,PPPP,1,1,4,1,1", nullptr},
    {false, "4th,5Notes,1/32,ExtraNo,TupletNo,PPPP,1,1,1,1,4", nullptr},
    {false, "4th,5Notes,1/32,ExtraNo,TupletNo,PPPP,3,1,2,1,1", nullptr},
    {false, "4th,5Notes,1/32,ExtraNo,TupletNo,PPPP,3,1,1,1,2", nullptr},
    {false, "4th,5Notes,1/32,ExtraNo,TupletNo,PPPP,2,3,1,1,1", nullptr},
    {false, "4th,5Notes,1/32,ExtraNo,TupletNo,PPPP,1,1,3,1,2", nullptr},
    {false, "4th,5Notes,1/32,ExtraNo,TupletNo,PPPP,1,1,2,3,1", nullptr},
    {false, "4th,5Notes,1/32,ExtraNo,TupletNo,PPPP,2,1,1,3,1", nullptr},
    {false, "4th,5Notes,1/32,ExtraNo,TupletNo,PPPP,1,3,2,1,1", nullptr},
    {false, "4th,5Notes,1/32,ExtraNo,TupletNo,PPPP,1,3,1,1,2", nullptr},
    {false, "4th,5Notes,1/32,ExtraNo,TupletNo,PPPP,2,1,3,1,1", nullptr},
    {false, "4th,5Notes,1/32,ExtraNo,TupletNo,PPPP,1,1,1,3,2", nullptr},
    {false, "4th,5Notes,1/32,ExtraNo,TupletNo,PPPP,1,1,2,1,3", nullptr},
    {false, "4th,5Notes,1/32,ExtraNo,TupletNo,PPPP,2,1,1,1,3", nullptr},
    {false, "4th,5Notes,1/32,ExtraNo,TupletNo,PPPP,3,1,8,2,2", nullptr},
    {false, "4th,5Notes,1/32,ExtraNo,TupletNo,PPPP,2,2,8,3,1", nullptr},
    {false, "4th,6Notes,1/32,ExtraNo,TupletNo,Prt0,1,1,1,1,2,2", nullptr},
    {false, "4th,6Notes,1/32,ExtraNo,TupletNo,Prt1,2,1,1,1,1,2", nullptr},
    {false, "4th,6Notes,1/32,ExtraNo,TupletNo,Prt2,2,2,1,1,1,1", nullptr},
    {false, "4th,6Notes,1/32,ExtraNo,TupletNo,PPPP,2,1,1,2,1,1", nullptr},
    {false, "4th,6Notes,1/32,ExtraNo,TupletNo,PPPP,1,1,2,2,1,1", nullptr},
    {false, "4th,6Notes,1/32,ExtraNo,TupletNo,PPPP,1,1,2,1,1,2", nullptr},
    {false, "4th,6Notes,1/32,ExtraNo,TupletNo,Prt3,1,1,1,1,3,1", nullptr},
    {false, "4th,6Notes,1/32,ExtraNo,TupletNo,Prt4,3,1,1,1,1,1", nullptr},
    {false, "4th,6Notes,1/32,ExtraNo,TupletNo,PPPP,2,1,1,8,2,2", nullptr},
    {false, "4th,6Notes,1/32,ExtraNo,TupletNo,PPPP,1,1,2,8,2,2", nullptr},
    {false, "4th,6Notes,1/32,ExtraNo,TupletNo,PPPP,2,2,8,2,1,1", nullptr},
    {false, "4th,6Notes,1/32,ExtraNo,TupletNo,PPPP,2,2,8,1,1,2", nullptr},
    {false, "4th,7Notes,1/32,ExtraNo,TupletNo,Prt0,1,1,1,1,1,1,2", nullptr},
    {false, "4th,7Notes,1/32,ExtraNo,TupletNo,Prt1,1,1,1,1,2,1,1", nullptr},
    {false, "4th,7Notes,1/32,ExtraNo,TupletNo,Prt2,1,1,2,1,1,1,1", nullptr},
    {false, "4th,7Notes,1/32,ExtraNo,TupletNo,Prt3,2,1,1,1,1,1,1", nullptr},
    {false, "4th,8Notes,1/32,ExtraNo,TupletNo,Prt0,1,1,1,1,1,1,1,1", nullptr},
    {false, "4th,2Notes,1/16,ExtraYes,TupletNo,PPPP,1,1", nullptr},
    {false, "4th,2Notes,1/32,ExtraYes,TupletNo,PPPP,1,1", nullptr},
    {false, "4th,2Notes,1/64,ExtraYes,TupletNo,PPPP,1,1", nullptr},
    {false, "4th,2Notes,1/8,ExtraYes,TupletYes,PPPP,2,1", nullptr},
    {false, "4th,3Notes,1/8,ExtraYes,TupletNo,PPPP,2,1,1", nullptr},
    {false, "4th,3Notes,1/16,ExtraYes,TupletNo,PPPP,4,3,1", nullptr},
    {false, "4th,3Notes,1/8,ExtraYes,TupletNo,PPPP,1,1,2", nullptr},
    {false, "4th,3Notes,1/16,ExtraYes,TupletNo,PPPP,3,1,4", nullptr},
    {false, "4th,3Notes,1/8,ExtraYes,TupletNo,PPPP,1,1,1", nullptr},
    {false, "4th,3Notes,1/16,ExtraYes,TupletNo,PPPP,1,1,1", nullptr},
    {false, "4th,3Notes,1/32,ExtraYes,TupletNo,PPPP,1,1,1", nullptr},
    {false, "4th,3Notes,1/64,ExtraYes,TupletNo,PPPP,1,1,1", nullptr},
    {false, "4th,3Notes,1/8,ExtraYes,TupletYes,PPPP,1,1,1", nullptr},
    {false, "4th,3Notes,1/16,ExtraYes,TupletYes,PPPP,1,1,1", nullptr},
    {false, "4th,4Notes,1/32,ExtraYes,TupletNo,PPPP,1,1,1,1", nullptr},
    {false, "4th,4Notes,1/64,ExtraYes,TupletNo,PPPP,1,1,1,1", nullptr},
    {false, "4th,5Notes,1/16,ExtraYes,TupletNo,PPPP,1,1,1,1,1", nullptr},
    {false, "4th,5Notes,1/32,ExtraYes,TupletNo,PPPP,1,1,1,1,1", nullptr},
    {false, "4th,5Notes,1/64,ExtraYes,TupletNo,PPPP,1,1,1,1,1", nullptr},
    {false, "4th,5Notes,1/16,ExtraYes,TupletYes,PPPP,1,1,1,1,1", nullptr},
    {false, "4th,5Notes,1/32,ExtraYes,TupletYes,PPPP,1,1,1,1,1", nullptr},
    {false, "4th,6Notes,1/16,ExtraYes,TupletNo,PPPP,1,1,1,1,1,1", nullptr},
    {false, "4th,6Notes,1/32,ExtraYes,TupletNo,PPPP,1,1,1,1,1,1", nullptr},
    {false, "4th,6Notes,1/64,ExtraYes,TupletNo,PPPP,1,1,1,1,1,1", nullptr},
    {false, "4th,6Notes,1/16,ExtraYes,TupletYes,PPPP,1,1,1,1,1,1", nullptr},
    {false, "4th,6Notes,1/32,ExtraYes,TupletYes,PPPP,1,1,1,1,1,1", nullptr},
    {false, "4th,7Notes,1/16,ExtraYes,TupletNo,PPPP,1,1,1,1,1,1,1", nullptr},
    {false, "4th,7Notes,1/32,ExtraYes,TupletNo,PPPP,1,1,1,1,1,1,1", nullptr},
    {false, "4th,7Notes,1/64,ExtraYes,TupletNo,PPPP,1,1,1,1,1,1,1", nullptr},
    {false, "4th,7Notes,1/16,ExtraYes,TupletYes,PPPP,1,1,1,1,1,1,1", nullptr},
    {false, "4th,7Notes,1/32,ExtraYes,TupletYes,PPPP,1,1,1,1,1,1,1", nullptr},
    {false, "4th,8Notes,1/16,ExtraYes,TupletNo,PPPP,1,1,1,1,1,1,1,1", nullptr},
    {false, "4th,8Notes,1/32,ExtraYes,TupletNo,PPPP,1,1,1,1,1,1,1,1", nullptr},
    {false, "4th,8Notes,1/64,ExtraYes,TupletNo,PPPP,1,1,1,1,1,1,1,1", nullptr},
    {false, "8th,2Notes,1/16,ExtraYes,TupletNo,PPPP,1,1", nullptr},
    {false, "8th,2Notes,1/32,ExtraYes,TupletNo,PPPP,1,1", nullptr},
    {false, "8th,2Notes,1/8,ExtraYes,TupletYes,PPPP,1,1", nullptr},
    {false, "8th,2Notes,1/16,ExtraYes,TupletYes,PPPP,1,1", nullptr},
    {false, "4thDot,2Notes,1/16,ExtraYes,TupletNo,PPPP,1,1", nullptr},
    {false, "4thDot,2Notes,1/32,ExtraYes,TupletNo,PPPP,1,1", nullptr},
    {false, "4thDot,2Notes,1/8,ExtraYes,TupletYes,PPPP,1,1", nullptr},
    {false, "4thDot,2Notes,1/16,ExtraYes,TupletYes,PPPP,1,1", nullptr},
    {false, "8th,3Notes,1/16,ExtraYes,TupletNo,PPPP,1,1,1", nullptr},
    {false, "8th,3Notes,1/32,ExtraYes,TupletNo,PPPP,1,1,1", nullptr},
    {false, "8th,3Notes,1/16,ExtraYes,TupletYes,PPPP,1,1,1", nullptr},
    {false, "4thDot,3Notes,1/16,ExtraYes,TupletNo,PPPP,1,1,1", nullptr},
    {false, "4thDot,3Notes,1/32,ExtraYes,TupletNo,PPPP,1,1,1", nullptr},
    {false, "4thDot,3Notes,1/16,ExtraYes,TupletYes,PPPP,1,1,1", nullptr},
};

// ---------------------------------------------------------------------------------------------
// Pattern-text fields

struct TKeyword {
    const char *Text;
    // An enum value or a plain number, held as int32_t so that one reader serves all the keyword
    // tables; FromString casts it back.
    int32_t Value;
};

// The longest keyword that the field starts with, ignoring case; what follows it is not checked.
bool ReadKeyword(const QString &Field, const TKeyword *Keywords, int32_t Count, int32_t &Value) {
    // The length of the best match so far, which makes the order of the keywords irrelevant. For
    // the field "4thDot" the word "4th" matches first with length 3, then "4thDot" replaces it
    // with 6; taking the first match would read a dotted quarter as a quarter. Value is left alone
    // when nothing matches.
    int32_t BestLength = 0;
    for (int32_t I = 0; I < Count; ++I) {
        const QLatin1String Word(Keywords[I].Text);
        if (Word.size() > BestLength && Field.startsWith(Word, Qt::CaseInsensitive)) {
            BestLength = int32_t(Word.size());
            Value = Keywords[I].Value;
        }
    }
    return BestLength > 0;
}

template <int32_t N> bool ReadKeyword(const QString &Field, const TKeyword (&Keywords)[N], int32_t &Value) {
    return ReadKeyword(Field, Keywords, N, Value);
}

constexpr TKeyword UCDVKeywords[] = {{"8th", dvgiuc8th}, {"4th", dvgiuc4th}, {"4thDot", dvgiuc4thDot}};
// The counts run from 0 to 8, so a text for a longer group is refused until a word for it is added
// here.
constexpr TKeyword NoteCountKeywords[] = {{"0Notes", 0}, {"1Notes", 1}, {"2Notes", 2},
                                          {"3Notes", 3}, {"4Notes", 4}, {"5Notes", 5},
                                          {"6Notes", 6}, {"7Notes", 7}, {"8Notes", 8}};
constexpr TKeyword MinDVKeywords[] = {
    {"1/8", dvgiut8th}, {"1/16", dvgiut16th}, {"1/32", dvgiut32th}, {"1/64", dvgiut64th}};
constexpr TKeyword ExtraKeywords[] = {{"ExtraNo", 0}, {"ExtraYes", 1}};
constexpr TKeyword TupletKeywords[] = {{"TupletNo", 0}, {"TupletYes", 1}};
// FindItems sorts the ordinary patterns by these numbers, smallest first, so a Prt0 pattern
// becomes the default of its beat unit and note count.
constexpr TKeyword PriorityKeywords[] = {{"Prt0", 0},
                                         {"Prt1", 1},
                                         {"Prt2", 2},
                                         {"Prt3", 3},
                                         {"Prt4", 4},
                                         {"Prt5", 5},
                                         {"Prt6", 6},
                                         {"Prt7", 7},
                                         {"Prt8", 8},
                                         {"Prt9", 9},
                                         {"PPPP", DVGroupItem_PriorityRare}};

// An optional "-" and decimal digits, the whole field.
bool ReadInteger(const QString &Field, int32_t &Value) {
    // Skips the sign, so that an empty field and a lone "-" both fail the size test below.
    const int32_t Start = Field.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (Field.size() <= Start) return false;
    // The digits are checked by hand because toInt would also take a leading "+".
    for (int32_t I = Start; I < Field.size(); ++I)
        if (Field[I] < QLatin1Char('0') || Field[I] > QLatin1Char('9')) return false;
    bool bOk = false;
    // Digits alone do not prove that the number fits: "99999999999" passes the loop and is refused
    // here through bOk.
    Value = Field.toInt(&bOk);
    return bOk;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TrecVek4DVGroupItem

void TrecVek4DVGroupItem::Initialize(TVek4UCDV AUCDV, TVek4DVGroupItem_MinDV AMinDV,
                                     const std::vector<int32_t> &AData, bool AbExtra, bool AbTuplet,
                                     TVek4DVGroupItem_Priority APriority) {
    UCDV = AUCDV;
    MinDV = AMinDV;
    Data = AData;
    bExtra = AbExtra;
    bTuplet = AbTuplet;
    Priority = APriority;
}

void TrecVek4DVGroupItem::SetToDefault() {
    *this = TrecVek4DVGroupItem();
}

void TrecVek4DVGroupItem::SetToInvalid() {
    SetToDefault();
}

bool TrecVek4DVGroupItem::FromString(const QString &S) {
    // Reset first, so a text that fails at any later point leaves a default item and not the
    // values of an earlier one or half of the new.
    SetToDefault();
    QStringList Fields = S.split(QLatin1Char(','));
    for (QString &Field : Fields)
        Field = Field.trimmed();
    if (Fields.size() < 6) return false;

    int32_t AUCDV = 0, NoteCount = 0, AMinDV = 0, AExtra = 0, ATuplet = 0, APriority = 0;
    if (!ReadKeyword(Fields[0], UCDVKeywords, AUCDV) ||
        !ReadKeyword(Fields[1], NoteCountKeywords, NoteCount) ||
        !ReadKeyword(Fields[2], MinDVKeywords, AMinDV) || !ReadKeyword(Fields[3], ExtraKeywords, AExtra) ||
        !ReadKeyword(Fields[4], TupletKeywords, ATuplet) ||
        !ReadKeyword(Fields[5], PriorityKeywords, APriority))
        return false;
    // The count word must agree with the lengths that follow: "3Notes" needs 9 fields. A trailing
    // comma counts as an additional, empty field and makes the text fail.
    if (Fields.size() != NoteCount + 6) return false;

    std::vector<int32_t> AData(size_t(NoteCount), 0);
    for (int32_t I = 0; I < NoteCount; ++I)
        if (!ReadInteger(Fields[6 + I], AData[size_t(I)])) return false;

    Initialize(TVek4UCDV(AUCDV), TVek4DVGroupItem_MinDV(AMinDV), AData, AExtra != 0, ATuplet != 0,
               TVek4DVGroupItem_Priority(APriority));
    return true;
}

// Values are in quarters, so an eighth is 0.5. They are powers of two, and small whole multiples
// of them are exact in float.
float TrecVek4DVGroupItem::GetDV_MinDV() const {
    switch (MinDV) {
    case dvgiut8th:
        return 0.5f;
    case dvgiut16th:
        return 0.25f;
    case dvgiut32th:
        return 0.125f;
    case dvgiut64th:
        return 0.0625f;
    }
    return 0.0f;
}

float TrecVek4DVGroupItem::GetDV_TotalDV() const {
    // Summed as int64_t, so that large lengths do not overflow int32_t on the way. Lengths 2, 1, 1
    // in sixteenths give 4 × 0.25 = 1. The tuplet flag plays no part: a triplet of eighths totals
    // 1.5, its written length.
    int64_t Sum = 0;
    for (int32_t X : Data)
        Sum += X;
    return GetDV_MinDV() * float(Sum);
}

float TrecVek4DVGroupItem::GetDV_FromIndex(int32_t AIndex) const {
    // An invalid item or an index out of range answers 1, a quarter. Otherwise a length of 3 in
    // sixteenths gives 0.75, a dotted eighth.
    if (!IsValid() || AIndex < 0 || AIndex >= GetNoteCount()) return 1.0f;
    return GetDV_MinDV() * float(Data[size_t(AIndex)]);
}

TVek4Duration TrecVek4DVGroupItem::GetDuration_FromIndex(int32_t AIndex) const {
    TVek4Duration D = sdNone;
    // A value for which no duration is found becomes a quarter, so the caller sees the same as for
    // a real quarter and the arrays keep one entry per note.
    if (!Duration_FromDV(D, GetDV_FromIndex(AIndex))) return sd4th;
    return D;
}

// Gives the written durations, one per note in order. Unit, extra flag and tuplet flag are lost,
// so different items can yield the same array: two eighths come from 1, 1 in eighths as well as
// from 2, 2 in sixteenths.
TVek4DurationArray TrecVek4DVGroupItem::ToDurationArray() const {
    TVek4DurationArray Result;
    Result.reserve(Data.size());
    for (int32_t I = 0; I < GetNoteCount(); ++I)
        Result.push_back(GetDuration_FromIndex(I));
    return Result;
}

bool TrecVek4DVGroupItem::IsSpecial3Tuplet() const {
    // A quarter and an eighth in one triplet: two notes that take up three eighth units. The
    // lengths must stand in this order.
    return bTuplet && MinDV == dvgiut8th && Data == std::vector<int32_t>{2, 1};
}

int32_t TrecVek4DVGroupItem::GetTupletNumber() const {
    // Has to come before the general rule, which would answer the note count, 2 instead of 3. A
    // result of 0 means no tuplet.
    if (IsSpecial3Tuplet()) return 3;
    if (!bTuplet) return 0;
    return GetNoteCount();
}

bool TrecVek4DVGroupItem::SameWith(TVek4UCDV AUCDV, const TVek4DurationArray &ADurationArray) const {
    return UCDV == AUCDV && ToDurationArray() == ADurationArray;
}

bool TrecVek4DVGroupItem::SameWith(TVek4UCDV AUCDV, int32_t ANoteCount) const {
    return UCDV == AUCDV && GetNoteCount() == ANoteCount;
}

// Priority is not compared, so the same pattern at two priorities counts as a duplicate in Check,
// while equal durations stored in different units do not.
bool TrecVek4DVGroupItem::SameWith(const TrecVek4DVGroupItem &Another) const {
    return UCDV == Another.UCDV && MinDV == Another.MinDV && bExtra == Another.bExtra &&
           bTuplet == Another.bTuplet && Data == Another.Data;
}

// ---------------------------------------------------------------------------------------------
// TVek4DVGroupItems

TVek4DVGroupItems::TVek4DVGroupItems(bool AbIncludeSingleNoteItems, bool AbOldToggleOrder)
    : FbIncludeSingleNoteItems(AbIncludeSingleNoteItems), FbOldToggleOrder(AbOldToggleOrder) {
    FItems.reserve(std::size(BuiltInPatterns));
    for (const TPatternText &P : BuiltInPatterns) {
        // Leaving rows out moves the later ones forward, so an index holds only for tables built
        // with the same AbIncludeSingleNoteItems.
        if (P.bSingleNote && !FbIncludeSingleNoteItems) continue;
        AddItem(QLatin1String(FbOldToggleOrder && P.OldOrderText ? P.OldOrderText : P.Text));
    }
    CheckOrThrow();
}

// Takes the caller's patterns in the given order, with the same demands as the built-in ones: a
// malformed, invalid or repeated pattern throws std::logic_error.
TVek4DVGroupItems::TVek4DVGroupItems(const QStringList &APatternTexts) {
    for (const QString &S : APatternTexts)
        AddItem(S);
    CheckOrThrow();
}

void TVek4DVGroupItems::AddItem(const QString &APatternText) {
    TrecVek4DVGroupItem Item;
    if (!Item.FromString(APatternText)) throw std::logic_error("TVek4DVGroupItem.FromString Failed.");
    FItems.push_back(std::move(Item));
}

void TVek4DVGroupItems::CheckOrThrow() const {
    if (!Check()) throw std::logic_error("TVek4DVGroupItems.Check failed.");
}

bool TVek4DVGroupItems::Check() const {
    for (size_t I = 0; I < FItems.size(); ++I) {
        if (!FItems[I].IsValid()) return false;
        for (size_t J = I + 1; J < FItems.size(); ++J)
            if (FItems[I].SameWith(FItems[J])) return false;
    }
    return true;
}

TrecVek4DVGroupItem TVek4DVGroupItems::GetItem(int32_t AItemIndex) const {
    // The -1 of a failed search may be passed in directly and gives a default item. The result is
    // a copy, so changing it leaves the table as it is.
    if (AItemIndex < 0 || AItemIndex >= GetItemsCount_All()) return TrecVek4DVGroupItem();
    return FItems[size_t(AItemIndex)];
}

int32_t TVek4DVGroupItems::GetMaxNoteCount(TVek4UCDV AUCDV) const {
    int32_t Result = 0;
    for (const TrecVek4DVGroupItem &Item : FItems)
        if (Item.UCDV == AUCDV) Result = std::max(Result, Item.GetNoteCount());
    return Result;
}

int32_t TVek4DVGroupItems::GetMinNoteCount(TVek4UCDV AUCDV) const {
    // Stays 999 for a beat unit without patterns while GetMaxNoteCount stays 0, so the range test
    // in Toggle refuses every count for it.
    int32_t Result = 999;
    for (const TrecVek4DVGroupItem &Item : FItems)
        if (Item.UCDV == AUCDV) Result = std::min(Result, Item.GetNoteCount());
    return Result;
}

// Collects the matching indices in two groups: ordinary patterns by rising priority, then the
// lowest-priority ones in table order. For "4th" with two notes the newer order starts with 1, 1
// in eighths, then 3, 1 in sixteenths, 3, 1 in eighths, 1, 3 in eighths and 1, 3 in sixteenths.
// OftenItemCount tells callers how long the first group is.
bool TVek4DVGroupItems::FindItems(TVek4UCDV AUCDV, int32_t ANoteCount, std::vector<int32_t> &Result,
                                  int32_t &OftenItemCount) const {
    std::vector<int32_t> Rare;
    Result.clear();
    for (int32_t I = 0; I < GetItemsCount_All(); ++I) {
        const TrecVek4DVGroupItem &Item = FItems[size_t(I)];
        if (!Item.SameWith(AUCDV, ANoteCount)) continue;
        (Item.PriorityIsLowest() ? Rare : Result).push_back(I);
    }
    // The sort is stable, so patterns of equal priority stay in table order and a toggle runs
    // through them in the same sequence every time.
    std::stable_sort(Result.begin(), Result.end(), [this](int32_t A, int32_t B) {
        return FItems[size_t(A)].Priority < FItems[size_t(B)].Priority;
    });
    // Taken before the rare ones are appended, or the count would include them.
    OftenItemCount = int32_t(Result.size());
    Result.insert(Result.end(), Rare.begin(), Rare.end());
    return !Result.empty();
}

int32_t TVek4DVGroupItems::GetDefaultItemIndexWhenToggle(TVek4UCDV AUCDV, int32_t ANoteCount) const {
    std::vector<int32_t> Found;
    int32_t OftenItemCount = 0;
    FindItems(AUCDV, ANoteCount, Found, OftenItemCount);
    // The front is the ordinary pattern of smallest priority. With no ordinary pattern the answer
    // is -1 even if rare ones were found, because the front would then be a rare one or not exist.
    return OftenItemCount > 0 ? Found.front() : -1;
}

int32_t TVek4DVGroupItems::IndexOf(TVek4UCDV AUCDV, const TVek4DurationArray &ADurationArray) const {
    // The first match in table order wins, and extra patterns count too. Three eighths under "4th"
    // match two built-in rows, the plain one and the triplet; the plain one stands first and is
    // returned.
    for (int32_t I = 0; I < GetItemsCount_All(); ++I)
        if (FItems[size_t(I)].SameWith(AUCDV, ADurationArray)) return I;
    return -1;
}

int32_t TVek4DVGroupItems::IndexOf_NoExtra(TVek4UCDV AUCDV, const TVek4DurationArray &ADurationArray) const {
    for (int32_t I = 0; I < GetItemsCount_All(); ++I) {
        const TrecVek4DVGroupItem &Item = FItems[size_t(I)];
        // Passing over the extra patterns can turn a hit into -1: three eighths under "4th" stand
        // in the built-in table as extra rows alone.
        if (!Item.bExtra && Item.SameWith(AUCDV, ADurationArray)) return I;
    }
    return -1;
}

int32_t TVek4DVGroupItems::IndexOf_Invert_NoExtra(TVek4UCDV AUCDV,
                                                  const TVek4DurationArray &ADurationArray_Invert) const {
    // The durations are turned round before the search, so eighth, sixteenth, sixteenth finds the
    // pattern sixteenth, sixteenth, eighth.
    return IndexOf_NoExtra(AUCDV, DurationArray_Reverse(ADurationArray_Invert));
}

// Moves a group of durations on to the next pattern for its beat unit and note count. False means
// that the group is refused. True comes with the old index, or -1 for a group that matched no
// pattern, and with the new one.
bool TVek4DVGroupItems::Toggle(TVek4UCDV AUCDV, const TVek4DurationArray &OldDurationArray,
                               int32_t &NewItemIndex, int32_t &OldItemIndex, bool bForce,
                               bool bToggleBetweenOfenItemsOnly) const {
    NewItemIndex = -1;
    OldItemIndex = -1;
    const int32_t N = int32_t(OldDurationArray.size());
    if (N < GetMinNoteCount(AUCDV) || N > GetMaxNoteCount(AUCDV)) return false;

    OldItemIndex = IndexOf(AUCDV, OldDurationArray);
    TVek4Duration Same = sdNone;
    // A group of quarters alone may start a toggle without bForce even when it matches no pattern:
    // two quarters under "4th" lead to the default, two eighths. Same is filled by the call and so
    // has to be read after it.
    const bool bAllQuarters = DurationArray_AllSame(OldDurationArray, Same) && Same == sd4th;
    if (OldItemIndex < 0 && !bForce && !bAllQuarters) return false;

    std::vector<int32_t> Found;
    int32_t OftenItemCount = 0;
    if (!FindItems(AUCDV, N, Found, OftenItemCount)) return false;

    const int32_t Default = GetDefaultItemIndexWhenToggle(AUCDV, N);
    // Patterns exist for this count but none is an ordinary one. The result is True with
    // NewItemIndex still -1, so a caller has to test the index too.
    if (Default < 0) return true;
    if (OldItemIndex < 0) {
        NewItemIndex = Default;
        return true;
    }

    // Found begins with the ordinary patterns, so the shorter count limits the round to them. A
    // default was found, so Count is at least 1 and the remainder below is defined.
    const int32_t Count = bToggleBetweenOfenItemsOnly ? OftenItemCount : int32_t(Found.size());
    const auto End = Found.begin() + Count;
    // With five patterns, position 1 moves to 2 and position 4 wraps to (4 + 1) % 5 = 0. A current
    // pattern outside the searched part, such as a rare one in a round of ordinary ones, goes to
    // the default.
    const auto It = std::find(Found.begin(), End, OldItemIndex);
    if (It == End)
        NewItemIndex = Default;
    else
        NewItemIndex = Found[size_t(((It - Found.begin()) + 1) % Count)];
    return true;
}

// ---------------------------------------------------------------------------------------------
// The current table

namespace {

// The owners in order of construction, the last being the one in force. The pointers are not
// owned; an owner takes itself off in Withdraw. As a local static the list exists before the first
// owner is complete, and so outlives owners with static storage.
std::vector<const TVek4DVGroupTableOwner *> &LiveOwners() {
    static std::vector<const TVek4DVGroupTableOwner *> Owners;
    return Owners;
}

const TVek4DVGroupItems &BuiltInTable(bool bOldToggleOrder) {
    // Two separate statics, because the order is fixed when a table is built. Each is built on the
    // first call that needs it and lives until the program ends; both leave out the one-note
    // patterns.
    if (bOldToggleOrder) {
        static const TVek4DVGroupItems OldOrder(false, true);
        return OldOrder;
    }
    static const TVek4DVGroupItems NewOrder(false, false);
    return NewOrder;
}

} // namespace

const TVek4DVGroupItems &DVGroupTable() {
    const auto &Owners = LiveOwners();
    // An owner's table goes before the option, whose value then has no effect. The reference lasts
    // no longer than that owner, so fetch the table again instead of keeping it.
    if (!Owners.empty()) return Owners.back()->Table();
    // The option is read at each such call, so a change takes effect at the next one. An index
    // obtained earlier still names the same pattern, as both orders share their rows.
    return BuiltInTable(OptionHook_UseOldToggleDVGroupOrder().Get());
}

// Copied from the built-in table of the same order: reading and checking the patterns once is enough.
TVek4DVGroupTableOwner::TVek4DVGroupTableOwner(bool AbOldToggleOrder)
    : FTable(std::make_unique<const TVek4DVGroupItems>(BuiltInTable(AbOldToggleOrder))) {
    // Done last, when the table exists: a failure while copying it leaves nothing in the list. The
    // list holds this address, so the object must stay where it is while listed.
    LiveOwners().push_back(this);
}

TVek4DVGroupTableOwner::~TVek4DVGroupTableOwner() {
    Withdraw();
}

void TVek4DVGroupTableOwner::Withdraw() noexcept {
    // Lets the destructor call this again after an earlier Withdraw without a second search.
    if (!FbListed) return;
    FbListed = false;
    auto &Owners = LiveOwners();
    // Takes the owner out wherever it stands, so owners may end in any order; if it was the last,
    // the one before it comes into force again, or the built-in table when none is left.
    Owners.erase(std::remove(Owners.begin(), Owners.end(), this), Owners.end());
}
