// The drop-down menus of the toolbar buttons as data, with the string table of their usage texts and the
// tables by which the shared handlers tell their senders apart.

#include "Vek4.Form.Main.DropdownRows.h"

#include "Vek4.Basic.Common.h"
#include "Vek4.Basic.Position.h"
#include "Vek4.Symbol.AttachRecords.h"
#include "Vek4.Symbol.Records.h"

#include <QHash>

namespace {

using TRow = TrecVek4DropdownRow;

// Arguments for commands that take a number and a flag together, which CommandArgs_I alone cannot
// express. IB(12, true) gives 12 as the first number and true as the first flag; the second number
// stays 0 unless it is passed.
TVek4CommandArgs IB(int32_t AI0, bool AB0, int32_t AI1 = 0) {
    TVek4CommandArgs R = CommandArgs_I(AI0, AI1);
    R.B[0] = AB0;
    return R;
}
// The plain command row. Its arguments are fixed when the table is made, and a click hands them to
// the command with AId. AName is more than a label: it becomes the object name of the menu item,
// and the click handler, the greying before showing and the sender tables all find the row by it.
// It therefore has to be unique over all menus, not just within its own.
TRow C(const char *AName, const char *ACaption, const char *AId, TVek4CommandArgs AArgs = {}) {
    return {mrItem, AName, ACaption, daCommand, AId, AArgs, drFixed};
}
// A command on the highlighted basic symbol of extend mode.
TRow CH(const char *AName, const char *ACaption, const char *AId, TVek4CommandArgs AArgs = {}) {
    // The rule makes the click handler check the highlight first and give up when it is not a
    // basic symbol. The rule is not looked at when the menu opens, so the greying of such an item
    // depends on the command's own CanRun.
    return {mrItem, AName, ACaption, daCommand, AId, AArgs, drNeedsBasicHighlight};
}
// The tick is not stored here. Each time the menu opens it is read again from the Checked function
// of the command's entry, if that entry has one, so the menu follows a mode that was switched
// elsewhere.
TRow Check(const char *AName, const char *ACaption, const char *AId) {
    return {mrCheck, AName, ACaption, daCommand, AId, {}, drFixed};
}
// A row that only explains how something is done. It has no command id; a click looks for a text
// with the same item name in MakeTexts, and without one the click does nothing. A new row of this
// kind therefore needs an entry there too.
TRow T(const char *AName, const char *ACaption) {
    return {mrItem, AName, ACaption, daText, nullptr, {}, drFixed};
}
// The question is found by the item's name, as for a usage text, and the command runs only after a
// yes. Because the question comes first, the item is greyed only when the command has no entry,
// not when it could not act at the moment.
TRow Q(const char *AName, const char *ACaption, const char *AId, TVek4CommandArgs AArgs = {}) {
    return {mrItem, AName, ACaption, daAsk, AId, AArgs, drFixed};
}
// A heading inside a menu: no command and no text. The combination of mrItem and daNone is what
// the menu builder recognises to grey the item and leave it unconnected.
TRow H(const char *AName, const char *ACaption) {
    return {mrItem, AName, ACaption, daNone, nullptr, {}, drFixed};
}
// One choice of an exclusive group. It shares daNone with the headings but differs in its kind,
// and by that kind the click handler knows to move the tick.
TRow R(const char *AName, const char *ACaption) {
    return {mrRadio, AName, ACaption, daNone, nullptr, {}, drFixed};
}
// Opens a nested menu: the rows that follow belong to it up to the next End. The rows are a flat
// list, so the nesting exists only through these pairs, and a Sub without its End would draw the
// rest of the menu into the submenu.
TRow Sub(const char *AName, const char *ACaption) {
    return {mrSubmenu, AName, ACaption, daNone, nullptr, {}, drFixed};
}
// The empty name keeps this row, like a separator, out of the index by item name, so an action
// without a name can never be mistaken for it.
TRow End() {
    return {mrEnd, "", "", daNone, nullptr, {}, drFixed};
}
TRow Sep() {
    return {mrSeparator, "", "", daNone, nullptr, {}, drFixed};
}

// Ids used by more than one row are kept as constants so that the rows cannot drift apart. They
// are plain strings compared with the command table at run time: a wrong letter compiles and
// merely leaves the item without a filled command.
constexpr const char *kTranspose = "Operation_Transpose_CaretOrSelection_WithoutDialog";
constexpr const char *kSystem =
    "Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines";
// The brace rows that align the lines use this id and those that do not use kSystem. Both commands
// take the same nine flags, and the two ids must equal the strings under which
// FillCommandTable_DropdownMenus fills them.
constexpr const char *kSystem2 =
    "Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines_2";
// Shared by the articulation and the force menu; the kind passed as the number tells the command
// what to add.
constexpr const char *kOften = "Operation_AddAttachOften_Highlight";

// A brace item of the combined system command: the message and undo flags are always set.
TRow Brace(const char *AName, const char *ACaption, const char *AId, bool bIndent, bool bBrace,
           bool bPartName, bool bAlign) {
    // The order is that of the command's nine parameters: indent, brace, part name, align, then
    // the three that are always set, then two that are false here. The last two are the ones that
    // Shift switches on for the one row with drBraceShift.
    const TVek4BraceFlags f{bIndent, bBrace, bPartName, bAlign, true, true, true, false, false};
    // The nine flags travel as one number, since the command entry reads them back from I[0].
    // Brace alone gives 2 + 16 + 32 + 64 = 114; indent, brace and part name give 1 + 2 + 4 + 112 =
    // 119; all four choices give 127.
    return C(AName, ACaption, AId, CommandArgs_I(BraceFlags_Pack(f)));
}

// One meter under the name of the menu item or toolbar button that inserts it. The name is the key
// for the lookup by sender, and the caption is used only where menu rows are made.
struct TMeter {
    const char *Name;
    const char *Caption;
    // Passed to the meter command as they stand, numerator first. The free meter is written as 0
    // over 4, so a numerator of 0 is a valid entry and must not be taken for a missing one.
    int32_t Numerator, Denominator;
};
// The order here is the order in the menu. The table serves twice: MetersRows makes the rows from
// it, and DropdownMeter_OfSender finds the numbers of a clicked item in it. One new line therefore
// gives both the item and its handling, and the two cannot disagree.
const TMeter kMeterItems[] = {
    {"DropdownMenu_Meters_Freedom", "散板", 0, 4}, {"DropdownMenu_Meters_1_2", "1/2", 1, 2},
    {"DropdownMenu_Meters_2_2", "2/2", 2, 2},      {"DropdownMenu_Meters_3_2", "3/2", 3, 2},
    {"DropdownMenu_Meters_1_4", "1/4", 1, 4},      {"DropdownMenu_Meters_2_4", "2/4", 2, 4},
    {"DropdownMenu_Meters_3_4", "3/4", 3, 4},      {"DropdownMenu_Meters_4_4", "4/4", 4, 4},
    {"DropdownMenu_Meters_5_4", "5/4", 5, 4},      {"DropdownMenu_Meters_6_4", "6/4", 6, 4},
    {"DropdownMenu_Meters_7_4", "7/4", 7, 4},      {"DropdownMenu_Meters_8_4", "8/4", 8, 4},
    {"DropdownMenu_Meters_1_8", "1/8", 1, 8},      {"DropdownMenu_Meters_2_8", "2/8", 2, 8},
    {"DropdownMenu_Meters_3_8", "3/8", 3, 8},      {"DropdownMenu_Meters_4_8", "4/8", 4, 8},
    {"DropdownMenu_Meters_5_8", "5/8", 5, 8},      {"DropdownMenu_Meters_6_8", "6/8", 6, 8},
    {"DropdownMenu_Meters_7_8", "7/8", 7, 8},      {"DropdownMenu_Meters_8_8", "8/8", 8, 8},
    {"DropdownMenu_Meters_9_8", "9/8", 9, 8},      {"DropdownMenu_Meters_12_8", "12/8", 12, 8}};
// The toolbar's meter buttons, matched before the items.
const TMeter kMeterButtons[] = {{"tbtnModeStandard_BasicSymbol_Meter_0_4", "", 0, 4},
                                {"tbtnModeStandard_BasicSymbol_Meter_2_4", "", 2, 4},
                                {"tbtnModeStandard_BasicSymbol_Meter_3_4", "", 3, 4},
                                {"tbtnModeStandard_BasicSymbol_Meter_4_4", "", 4, 4}};

// One attachment of the often used kind with the name of its sender. Toolbar buttons and menu
// items stand in the same table because a click on either leads to the same command; the caption
// decides which of them also become menu rows.
struct TOften {
    const char *Name;
    const char *Caption; // for menu items; nullptr for toolbar buttons
    // Handed to the command as a number. OftenOf reports a missing sender as -1, so the values
    // used in these tables have to be zero or more.
    TVek4AttachmentsGroupItemType_Often Type;
};
// The toolbar buttons come first and have no caption, so they are known as senders but do not
// appear in the menu. The numbered DS and Segno variants have one, and these twelve make up the
// whole articulation menu. DC, DS, Fine, Coda and Segno without a number can be reached in this
// table only through their buttons.
const TOften kArticulations[] = {
    {"tbtnModeExtend_BasicSymbol_BoYin", nullptr, agitoArticulation_BoYin},
    {"tbtnModeExtend_BasicSymbol_BoYin_Down", nullptr, agitoArticulation_BoYin_Down},
    {"tbtnModeExtend_BasicSymbol_ZhongYin", nullptr, agitoArticulation_ZhongYin},
    {"tbtnModeExtend_BasicSymbol_DunYin", nullptr, agitoArticulation_DunYin},
    {"tbtnModeExtend_BasicSymbol_BaoChiYin", nullptr, agitoArticulation_BaoChiYin},
    {"tbtnModeExtend_BasicSymbol_YanYin", nullptr, agitoArticulation_YanYin},
    {"tbtnModeExtend_BasicSymbol_ChanYin", nullptr, agitoArticulation_ChanYin},
    {"tbtnModeExtend_BasicSymbol_HuanQi", nullptr, agitoHuanQi},
    {"tbtnModeExtend_BasicSymbol_DC", nullptr, agitoRepeat_DC},
    {"tbtnModeExtend_BasicSymbol_DS", nullptr, agitoRepeat_DS},
    {"tbtnModeExtend_BasicSymbol_Fine", nullptr, agitoRepeat_Fine},
    {"tbtnModeExtend_BasicSymbol_Coda", nullptr, agitoRepeat_Coda},
    {"tbtnModeExtend_BasicSymbol_Segno", nullptr, agitoRepeat_Segno},
    {"DropdownMenu_Articulations_DS1", "DS1", agitoRepeat_DS1},
    {"DropdownMenu_Articulations_DS2", "DS2", agitoRepeat_DS2},
    {"DropdownMenu_Articulations_DS3", "DS3", agitoRepeat_DS3},
    {"DropdownMenu_Articulations_DS12", "DS1.2", agitoRepeat_DS12},
    {"DropdownMenu_Articulations_DS13", "DS1.3", agitoRepeat_DS13},
    {"DropdownMenu_Articulations_DS23", "DS2.3", agitoRepeat_DS23},
    {"DropdownMenu_Articulations_Segno1", "Segno1", agitoRepeat_Segno1},
    {"DropdownMenu_Articulations_Segno2", "Segno2", agitoRepeat_Segno2},
    {"DropdownMenu_Articulations_Segno3", "Segno3", agitoRepeat_Segno3},
    {"DropdownMenu_Articulations_Segno12", "Segno1.2", agitoRepeat_Segno12},
    {"DropdownMenu_Articulations_Segno13", "Segno1.3", agitoRepeat_Segno13},
    {"DropdownMenu_Articulations_Segno23", "Segno2.3", agitoRepeat_Segno23}};
// Split as the table above: p, mp, mf and f are toolbar buttons, and only ppp, pp, ff and fff
// become rows of the force menu.
const TOften kForces[] = {{"tbtnModeExtend_BasicSymbol_p", nullptr, agitoForce_p},
                          {"tbtnModeExtend_BasicSymbol_mp", nullptr, agitoForce_mp},
                          {"tbtnModeExtend_BasicSymbol_mf", nullptr, agitoForce_mf},
                          {"tbtnModeExtend_BasicSymbol_f", nullptr, agitoForce_f},
                          {"DropdownMenu_Force_ppp", "ppp", agitoForce_ppp},
                          {"DropdownMenu_Force_pp", "pp", agitoForce_pp},
                          {"DropdownMenu_Force_ff", "ff", agitoForce_ff},
                          {"DropdownMenu_Force_fff", "fff", agitoForce_fff}};

// The array is taken by reference with its length as a template parameter, so both meter tables
// can be searched without passing a count that might get out of step. The comparison is exact and
// respects case.
template <size_t N> const TMeter *MeterOf(const TMeter (&ATable)[N], const QString &ASender) {
    for (const TMeter &m : ATable)
        if (ASender == QLatin1String(m.Name)) return &m;
    // Null tells the caller to try the next table or to give up. A hit points into a constant
    // table and stays valid for the whole run.
    return nullptr;
}

// Makes the rows of a whole menu from a table of senders. Only entries with a caption are taken,
// in table order: of the eight entries in kForces four remain, ppp, pp, ff and fff.
template <size_t N> std::vector<TRow> OftenItems(const TOften (&ATable)[N]) {
    std::vector<TRow> rows;
    for (const TOften &o : ATable)
        if (o.Caption) rows.push_back(C(o.Name, o.Caption, kOften, CommandArgs_I(o.Type)));
    return rows;
}
// Searches buttons and menu items alike, whether they have a caption or not, since both send their
// names to the same handlers. The enumerator is returned as its number.
template <size_t N> int32_t OftenOf(const TOften (&ATable)[N], const QString &ASender) {
    for (const TOften &o : ATable)
        if (ASender == QLatin1String(o.Name)) return o.Type;
    // Both click handlers test for a value below 0 and then leave the sender to the next handler,
    // so this must not be changed to 0, which could be a real kind.
    return -1;
}

// The largest menu and the only one with submenus: underline count, accidental, transposition,
// articulation, hiding and underline connection, each closed by its own End. Where a submenu lists
// the values of one setting, its rows repeat the same command and differ only in the argument, so
// the underline counts run from 0 for none to 4.
std::vector<TRow> NotesRows() {
    // In the transposition rows the sign gives the direction and the flag the unit. By scale steps
    // the number is one less than the interval in the caption, because an interval counts its
    // starting note: a fifth up is IB(4, false) and a third down IB(-2, false). An octave is
    // IB(12, true), twelve semitones. Here the articulations are values of the mfsa kind for a
    // command of their own; they must not be exchanged with the agito values of the articulation
    // menu.
    return {
        T("DropdownMenu_Notes_SetDuration", "设置时值"),
        T("DropdownMenu_Notes_DurationGroup", "音值组合"),
        C("DropdownMenu_Notes_DurationUp", "增大时值", "Operation_ChangeNote_ToggleDuration_Caret",
          CommandArgs_B(false, false)),
        C("DropdownMenu_Notes_DurationDown", "减小时值", "Operation_ChangeNote_ToggleDuration_Caret",
          CommandArgs_B(true, false)),
        Sep(),
        Sub("DropdownMenu_Notes_SetUnderlineCount", "设置减时线数量"),
        C("DropdownMenu_Notes_SetUnderlineCount_None", "无", "Operation_SetUnderline_CaretOrSelection",
          CommandArgs_I(0)),
        C("DropdownMenu_Notes_SetUnderlineCount_1", "1条", "Operation_SetUnderline_CaretOrSelection",
          CommandArgs_I(1)),
        C("DropdownMenu_Notes_SetUnderlineCount_2", "2条", "Operation_SetUnderline_CaretOrSelection",
          CommandArgs_I(2)),
        C("DropdownMenu_Notes_SetUnderlineCount_3", "3条", "Operation_SetUnderline_CaretOrSelection",
          CommandArgs_I(3)),
        C("DropdownMenu_Notes_SetUnderlineCount_4", "4条", "Operation_SetUnderline_CaretOrSelection",
          CommandArgs_I(4)),
        End(),
        C("DropdownMenu_Notes_ToggleUnderlines", "切换减时线数量",
          "Operation_ToggleUnderline_CaretOrSelection"),
        Sub("DropdownMenu_Notes_Accidental", "升降号"),
        C("DropdownMenu_Notes_Accidental_None", "无", "Operation_ChangeNote_SetAccidental_CaretOrSelection",
          CommandArgs_I(ssNone)),
        C("DropdownMenu_Notes_Accidental_Sharp", "升号",
          "Operation_ChangeNote_SetAccidental_CaretOrSelection", CommandArgs_I(ssSharp)),
        C("DropdownMenu_Notes_Accidental_Flat", "降号", "Operation_ChangeNote_SetAccidental_CaretOrSelection",
          CommandArgs_I(ssFlat)),
        C("DropdownMenu_Notes_Accidental_Natural", "还原号",
          "Operation_ChangeNote_SetAccidental_CaretOrSelection", CommandArgs_I(ssNatural)),
        End(),
        // Octaves and half tones move by semitones, the rest by steps of the scale.
        Sub("DropdownMenu_Notes_Transpose", "调整音高"),
        C("DropdownMenu_Notes_Up8th", "升高8度", kTranspose, IB(12, true)),
        C("DropdownMenu_Notes_Down8th", "降低8度", kTranspose, IB(-12, true)),
        C("DropdownMenu_Notes_UpHalf", "升高半音", kTranspose, IB(1, true)),
        C("DropdownMenu_Notes_DownHalf", "降低半音", kTranspose, IB(-1, true)),
        C("DropdownMenu_Notes_Up2th", "升高2度", kTranspose, IB(1, false)),
        C("DropdownMenu_Notes_Down2th", "降低2度", kTranspose, IB(-1, false)),
        C("DropdownMenu_Notes_Up3th", "升高3度", kTranspose, IB(2, false)),
        C("DropdownMenu_Notes_Down3th", "降低3度", kTranspose, IB(-2, false)),
        C("DropdownMenu_Notes_Up4th", "升高4度", kTranspose, IB(3, false)),
        C("DropdownMenu_Notes_Down4th", "降低4度", kTranspose, IB(-3, false)),
        C("DropdownMenu_Notes_Up5th", "升高5度", kTranspose, IB(4, false)),
        C("DropdownMenu_Notes_Down5th", "降低5度", kTranspose, IB(-4, false)),
        End(),
        Sub("DropdownMenu_Notes_Articulation", "装饰音(技法)"),
        T("DropdownMenu_Notes_Articulation_None", "无"),
        C("DropdownMenu_Notes_Articulation_BoYin", "波音", "Operation_AddOrRemoveArticulation",
          CommandArgs_I(mfsaBoYin)),
        C("DropdownMenu_Notes_Articulation_ZhongYin", "重音", "Operation_AddOrRemoveArticulation",
          CommandArgs_I(mfsaZhongYin)),
        C("DropdownMenu_Notes_Articulation_DunYin", "顿音", "Operation_AddOrRemoveArticulation",
          CommandArgs_I(mfsaDunYin)),
        C("DropdownMenu_Notes_Articulation_BaoChiYin", "保持音", "Operation_AddOrRemoveArticulation",
          CommandArgs_I(mfsaBaoChiYin)),
        C("DropdownMenu_Notes_Articulation_YanChangYin", "延长音", "Operation_AddOrRemoveArticulation",
          CommandArgs_I(mfsaYanYin)),
        C("DropdownMenu_Notes_Articulation_ChanYin", "颤音", "Operation_AddOrRemoveArticulation",
          CommandArgs_I(mfsaChanYin)),
        End(),
        Sep(),
        T("DropdownMenu_Notes_ChangeToRest", "改成休止符"),
        T("DropdownMenu_Notes_ChangeToX", "改成节奏符X"),
        C("DropdownMenu_Notes_Drum", "锣鼓经…", "Operation_ChangeToToDrum_CaretOrSelection"),
        T("DropdownMenu_Notes_Edit", "详细修改"),
        Sub("DropdownMenu_Notes_Hide", "隐藏"),
        C("DropdownMenu_Notes_Hide_Toggle", "切换", "Operation_ToggleHideLevel_Selection"),
        C("DropdownMenu_Notes_Hide_All", "隐藏(全部)", "Operation_ChangeHideLevel_Selection",
          CommandArgs_I(shlAll)),
        C("DropdownMenu_Notes_Hide_None", "不隐藏", "Operation_ChangeHideLevel_Selection",
          CommandArgs_I(shlNone)),
        C("DropdownMenu_Notes_Hide_DetailSetup", "详细设定…", "Operation_EditHideLevel_Selection_WithDialog"),
        End(),
        Sub("DropdownMenu_Notes_UnderlineConnect", "减时线连接"),
        C("DropdownMenu_Notes_UnderlineConnect_Toggle", "切换", "Operation_ToggleUnderlineConnect_Caret"),
        C("DropdownMenu_Notes_UnderlineConnect_SpecialMeter", "特殊拍子…",
          "Operation_SetUnderlineGroup_Selection_WithDialog"),
        C("DropdownMenu_Notes_UnderlineConnect_Auto", "自动", "Operation_SetUnderlineConnectType",
          CommandArgs_I(ulctAuto)),
        C("DropdownMenu_Notes_UnderlineConnect_Yes", "连接", "Operation_SetUnderlineConnectType",
          CommandArgs_I(ulctAlwaysConnect)),
        C("DropdownMenu_Notes_UnderlineConnect_No", "不连接", "Operation_SetUnderlineConnectType",
          CommandArgs_I(ulctAlwaysUnconnect)),
        End(),
        Sep(),
        Q("DropdownMenu_Notes_Font", "设置音符字体", "Operation_EditNoteFonts"),
        Q("DropdownMenu_Notes_DrumFont", "设置锣鼓经", "Operation_EditOptions_DrumPitchChar"),
        Sep(),
        T("DropdownMenu_Notes_Help", "相关说明"),
    };
}

// The fixed meters are generated from kMeterItems and only the last item is written by hand. A
// click on a fixed meter is answered through the sender table, which yields the same two numbers
// as the row's arguments because both come from one entry; for 6/8 that is 6 and 8 either way.
std::vector<TRow> MetersRows() {
    std::vector<TRow> rows;
    for (const TMeter &m : kMeterItems)
        rows.push_back(
            C(m.Name, m.Caption, "Operation_InsertSymbol_Meter", CommandArgs_I(m.Numerator, m.Denominator)));
    rows.push_back(Sep());
    // This name is not in the meter tables, so the click passes the sender handlers by and runs
    // the row's own command, which asks for the meter in a dialog.
    rows.push_back(C("DropdownMenu_Meters_Any", "任意拍号…", "Operation_InsertMeter_WithDialog"));
    return rows;
}

// Three groups, grace notes before, grace notes after and chords, then the help. Actions done with
// the keyboard or the mouse have no command to run from a menu, so these rows show a text instead.
// Two names here begin with DropdownMenu_GranceAndChord, and the text table spells them in the
// same way; a name may only be changed in both places at once, or the click no longer finds its
// text.
std::vector<TRow> GraceAndChordRows() {
    return {
        C("DropdownMenu_GraceAndChord_LeftGrace_SetWithDialog", "设置前倚音…",
          "Operation_SetPitchesOfLeftGrace_Caret_WithDialog"),
        C("DropdownMenu_GraceAndChord_LeftGrace_FromSelection", "转换选区到前倚音",
          "Operation_ConvertSelectionToLeftGrace"),
        T("DropdownMenu_GraceAndChord_LeftGrace_QuickAdd", "快速添加前倚音"),
        T("DropdownMenu_GranceAndChord_AddLeftGraceByMouse", "鼠标添加前倚音"),
        T("DropdownMenu_GraceAndChord_LeftGrace_Delete", "删除前倚音"),
        Sep(),
        C("DropdownMenu_GraceAndChord_RightGrace_AddWithDialog", "添加后倚音…",
          "Operation_SetPitchesOfRightGrace_Caret_WithDialog"),
        C("DropdownMenu_GraceAndChord_RightGrace_FromSelection", "转换选区到后倚音",
          "Operation_ConvertSelectionToRightGrace"),
        T("DropdownMenu_GraceAndChord_RightGrace_Delete", "删除后倚音"),
        Sep(),
        C("DropdownMenu_GraceAndChord_Chord_SetWithDialog", "设置和弦音…",
          "Operation_SetPitchesOfChord_Caret_WithDialog"),
        C("DropdownMenu_GraceAndChord_Chord_FromSelection", "转换选区到和弦",
          "Operation_ConvertSelectionToChord"),
        T("DropdownMenu_GraceAndChord_Chord_AddByMouse", "鼠标添加和弦音"),
        T("DropdownMenu_GraceAndChord_Chord_QuickAdd", "快速添加和弦音"),
        T("DropdownMenu_GraceAndChord_Chord_Delete", "删除和弦"),
        Q("DropdownMenu_GraceAndChord_Chord_GlobalEdit", "设置和弦参数", "Operation_EditOptions_Chord"),
        Sep(),
        T("DropdownMenu_GranceAndChord_Help", "相关说明"),
    };
}

// Most rows explain mouse and keyboard work on lyrics, and only a few run a command. Setting the
// font and merging the verses ask first. The font row passes 1 to Operation_EditTextFonts, while
// the text and title menus pass 0 to the same command, so the argument has to be kept when a row
// is copied.
std::vector<TRow> LyricRows() {
    return {
        C("DropdownMenu_Lyric_AddVerse", "添加歌词段落…",
          "Operation_AddLyricVerse_CaretOrHighlight_WithDialog"),
        T("DropdownMenu_Lyric_AddVerseByMouse", "添加歌词段落(鼠标操作)"),
        T("DropdownMenu_Lyric_AddSecondVerse", "添加第2段歌词"),
        T("DropdownMenu_Lyric_EditVerse", "修改歌词段落"),
        T("DropdownMenu_Lyric_EditSingle", "修改单个歌词"),
        T("DropdownMenu_Lyric_Move", "移动歌词"),
        T("DropdownMenu_Lyric_YiYinDuoZi", "一音多字、歌词横线等"),
        T("DropdownMenu_Lyric_YiZiDuoYin", "一字多音"),
        T("DropdownMenu_Lyric_VerseNumber", "歌词段号"),
        T("DropdownMenu_Lyric_Delete", "删除歌词"),
        Q("DropdownMenu_Lyric_SetupFont", "设置歌词字体", "Operation_EditTextFonts", CommandArgs_I(1)),
        T("DropdownMenu_Lyric_CopyPaste", "复制粘贴歌词"),
        Q("DropdownMenu_Lyric_MergeAllVersesWithinSection", "合并歌词段落", "Operation_MergeAllLyricVerses"),
        C("DropdownMenu_Lyric_Lock", "锁定歌词", "SelectLyricLockMode"),
        Sep(),
        T("DropdownMenu_Lyric_Help", "相关说明"),
    };
}

// Some commands here also stand in other menus, such as the meter dialog in the meter menu and the
// special text dialogs in the attached text menu. Each row still has a name of its own, because
// the index by item name holds one row per name.
std::vector<TRow> TextRows() {
    return {
        C("DropdownMenu_Text_AddText", "添加标准文字…", "Operation_InsertText_WithDialog"),
        T("DropdownMenu_Text_EditText", "修改或者删除标准文字"),
        Sep(),
        C("DropdownMenu_Text_AddAttachText", "添加特殊文字…",
          "Operation_AddAttachText_CaretOrHighlight_WithDialog"),
        C("DropdownMenu_Text_AddAttachText_Simple", "简易添加特殊文字…",
          "Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple", CommandArgs_I(0)),
        T("DropdownMenu_Text_EditAttachText", "移动修改删除特殊文字"),
        Sep(),
        T("DropdownMenu_Text_AddMemo", "添加文本框"),
        T("DropdownMenu_Text_EditMemo", "移动修改删除文本框"),
        Sep(),
        C("DropdownMenu_Text_AddMeterChange", "添加拍号…", "Operation_InsertMeter_WithDialog"),
        C("DropdownMenu_Text_AddKeyChangeMarker", "添加转调标记…",
          "Operation_AddKeyChange_CaretOrHighlight_WithDialog"),
        C("DropdownMenu_Text_AddTempoChange", "添加速度表情…",
          "Operation_AddTempoChange_CaretOrHighlight_WithDialog"),
        C("DropdownMenu_Text_AddBarNumber_Selection", "添加小节序号-批量…",
          "Operation_AddBarNumber_Selection_WithDialog"),
        C("DropdownMenu_Text_AddBarNumber_Caret", "添加小节序号-单独", "Operation_AddBarNumber_Caret"),
        Sep(),
        Q("DropdownMenu_Text_Font", "设置文字字体", "Operation_EditTextFonts", CommandArgs_I(0)),
        T("DropdownMenu_Text_Help", "相关说明"),
    };
}

// The two headings are greyed and the rows below them are set off only by the arrow in the
// caption; they are no submenus, so there is no End. The four text rows here have texts of the box
// kind, which are shown with a title, unlike the usage texts of the other menus. The font row runs
// its command at once, without the question asked in the text menu.
std::vector<TRow> TitleBlockRows() {
    return {
        H("DropdownMenu_TitleBlock_Normal", "标准标题："),
        C("DropdownMenu_TitleBlock_Normal_Setup", "-->设置…", "Operation_EditTitleBlock", CommandArgs_I(-1)),
        T("DropdownMenu_TitleBlock_Normal_Edit", "-->修改删除"),
        Sep(),
        H("DropdownMenu_TitleBlock_AsPageSymbol", "特殊标题："),
        T("DropdownMenu_TitleBlock_AsPageSymbol_Add", "-->添加…"),
        T("DropdownMenu_TitleBlock_AsPageSymbol_Edit", "-->修改删除"),
        Sep(),
        C("DropdownMenu_TitleBlock_SetupFont", "设置字体…", "Operation_EditTextFonts", CommandArgs_I(0)),
        T("DropdownMenu_TitleBlock_AddSecond", "添加第二首标题"),
    };
}

std::vector<TRow> AdjustFontSizeRows() {
    return {
        Q("DropdownMenu_AdjustFontSize_SetupFont_Note", "设置音符字体", "Operation_EditNoteFonts"),
        Q("DropdownMenu_AdjustFontSize_SetupFont_Text", "设置文本字体", "Operation_EditTextFonts",
          CommandArgs_I(0)),
        Q("DropdownMenu_AdjustFontSize_SetupFont_Color", "设置颜色", "Operation_EditApplicationOptions",
          CommandArgs_I(1)),
    };
}

// Horizontal and vertical favourites in one menu, divided by a separator. The two groups run
// different commands, and each counts its own favourites from 0.
std::vector<TRow> SpacingFavoriteRows() {
    // Each pair is the item name and the caption. The position in the list is the argument of the
    // command, so the order is part of the meaning: very narrow is 0, normal is 2 and same gap is
    // 6. Sorting the list or inserting in the middle would make the items apply other favourites
    // than their captions say.
    static const char *const horz[][2] = {{"DropdownMenu_HorzSpacingFavorite_VeryNarrow", "间距 - 很紧"},
                                          {"DropdownMenu_HorzSpacingFavorite_Narrow", "间距 - 稍紧"},
                                          {"DropdownMenu_HorzSpacingFavorite_Normal", "间距 - 标准"},
                                          {"DropdownMenu_HorzSpacingFavorite_Widely", "间距 - 稍松"},
                                          {"DropdownMenu_HorzSpacingFavorite_VeryWidely", "间距 - 很松"},
                                          {"DropdownMenu_HorzSpacingFavorite_Linear", "间距 - 线性"},
                                          {"DropdownMenu_HorzSpacingFavorite_SameGap", "间距 - 等距"}};
    // Numbered in the same way: narrow 0, normal 1, widely 2.
    static const char *const vert[][2] = {{"DropdownMenu_VertSpacingFavorite_Narrow", "行距 - 紧凑"},
                                          {"DropdownMenu_VertSpacingFavorite_Normal", "行距 - 标准"},
                                          {"DropdownMenu_VertSpacingFavorite_Widely", "行距 - 宽松"}};
    std::vector<TRow> rows;
    // The bound is written out and has to equal the number of pairs in horz; a pair added without
    // raising it would not appear, and a higher bound would read past the array.
    for (int32_t i = 0; i < 7; ++i)
        rows.push_back(C(horz[i][0], horz[i][1], "Operation_EidtOptions_SetHorzSpacingFavorites_NoDialog",
                         CommandArgs_I(i)));
    rows.push_back(Sep());
    // The count starts again at 0, since the vertical favourites have their own command. The bound
    // follows the length of vert.
    for (int32_t i = 0; i < 3; ++i)
        rows.push_back(C(vert[i][0], vert[i][1], "Operation_EidtOptions_SetVertSpacingFavorites_NoDialog",
                         CommandArgs_I(i)));
    return rows;
}

// The position in this list carries the value: DropdownRightline_Interval turns the first ticked
// row into 3, the second into 4 and so on up to 7. The rows must stay in ascending order without
// gaps. The builder ticks the first of them, and a click moves the tick. A second radio group in
// another menu would need changes in the click handler, which looks for radio items in this menu
// alone.
std::vector<TRow> RightlineRows() {
    return {R("PopupMenu_AdjustRightlineSpacing_4th", "增时线第4间隔"),
            R("PopupMenu_AdjustRightlineSpacing_5th", "增时线第5间隔"),
            R("PopupMenu_AdjustRightlineSpacing_6th", "增时线第6间隔"),
            R("PopupMenu_AdjustRightlineSpacing_7th", "增时线第7间隔"),
            R("PopupMenu_AdjustRightlineSpacing_8th", "增时线第8间隔")};
}

// Standard arcs, special arcs, houses and special houses, each as a group of commands followed by
// texts on editing them. The commands here start from the caret or the selection; the menus for
// the highlighted symbol use other ids for the same symbols.
std::vector<TRow> ArcAndFangZiRows() {
    // One command for three rows; lscsLeft, lscsRight or lscsFull as the number says which part of
    // the arc is drawn.
    constexpr const char *attachArc = "Operation_AddAttachArc_CaretOrSelection";
    // The same three shapes for the special houses, but this command also takes a flag, which is
    // why its rows are made with IB and not with CommandArgs_I.
    constexpr const char *attachFangZi = "Operation_AddAttachFangZi_New_FromCaretOrSelection_Auto";
    return {
        C("DropdownMenu_ArcAndFangiZi_Arc_AddOrExtend", "添加或者扩展弧线",
          "Operation_AddOrRemoveArc_Forward", CommandArgs_B(false)),
        C("DropdownMenu_ArcAndFangiZi_Arc_AddTuplet", "添加多连音弧线", "Operation_AddOrRemoveTupletArc"),
        T("DropdownMenu_ArcAndFangiZi_Arc_Edit", "修改或者删除弧线"),
        T("DropdownMenu_ArcAndFangiZi_Arc_AdjustYPos", "调整弧线的垂直位置"),
        Q("DropdownMenu_ArcAndFangiZi_Arc_GlobalEdit", "全局修改弧线的形状和定位",
          "Operation_EditOptions_Arc"),
        Sep(),
        C("DropdownMenu_ArcAndFangiZi_AttachArc_AddLeft", "添加特殊弧线-左半边", attachArc,
          CommandArgs_I(lscsLeft)),
        C("DropdownMenu_ArcAndFangiZi_AttachArc_AddRight", "添加特殊弧线-右半边", attachArc,
          CommandArgs_I(lscsRight)),
        C("DropdownMenu_ArcAndFangiZi_AttachArc_AddFull", "添加特殊弧线-完整", attachArc,
          CommandArgs_I(lscsFull)),
        T("DropdownMenu_ArcAndFangiZi_AttachArc_Edit", "修改或者删除特殊弧线"),
        T("DropdownMenu_ArcAndFangiZi_AttachArc_AdjustPosAndLength", "调整特殊弧线的长度和位置"),
        Sep(),
        C("DropdownMenu_ArcAndFangiZi_FangZi_Add", "添加房子",
          "Operation_AddFangZi_FromCaretOrSelection_AutoVerseNumber", CommandArgs_B(true)),
        T("DropdownMenu_ArcAndFangiZi_FangZi_Edit", "修改或者删除房子"),
        Sep(),
        C("DropdownMenu_ArcAndFangiZi_AttachFangZi_AddLeft", "添加特殊房子-左半边", attachFangZi,
          IB(lscsLeft, true)),
        C("DropdownMenu_ArcAndFangiZi_AttachFangZi_AddRight", "添加特殊房子-右半边", attachFangZi,
          IB(lscsRight, true)),
        C("DropdownMenu_ArcAndFangiZi_AttachFangZi_AddFull", "添加特殊房子-完整", attachFangZi,
          IB(lscsFull, true)),
        T("DropdownMenu_ArcAndFangiZi_AttachFangZi_Edit", "修改或者删除特殊房子"),
        T("DropdownMenu_ArcAndFangiZi_AttachFangZi_AdjustPosAndLength", "调整特殊房子的长度和位置"),
        Sep(),
        C("DropdownMenu_ArcAndFangiZi_ClearAllArcs", "清空所有(标准)弧线", "Operation_DeleteArc_All"),
        C("DropdownMenu_ArcAndFangiZi_AddArcToFitLyirc", "一键反加弧线",
          "Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse"),
        Sep(),
        T("DropdownMenu_ArcAndFangiZi_Help", "相关说明"),
    };
}

// The counterpart of the arc rows above for extend mode. All the command rows are made with CH, so
// a click first checks that a basic symbol is highlighted. The first row adds a standard arc and
// needs no arguments; the other three share one command and differ in the shape.
std::vector<TRow> AttachArcRows() {
    return {
        CH("DropdownMenu_AttachArc_AddOrExtendArc", "标准弧线",
           "Operation_AddOrExtendArc_From_Highlight_Forward"),
        CH("DropdownMenu_AttachArc_AddFull", "特殊弧线-完整", "Operation_AddAttachArc_Highlight",
           CommandArgs_I(lscsFull)),
        CH("DropdownMenu_AttachArc_AddLeft", "特殊弧线-左半边", "Operation_AddAttachArc_Highlight",
           CommandArgs_I(lscsLeft)),
        CH("DropdownMenu_AttachArc_AddRight", "特殊弧线-右半边", "Operation_AddAttachArc_Highlight",
           CommandArgs_I(lscsRight)),
        Sep(),
        T("DropdownMenu_AttachArc_Help", "相关说明"),
    };
}

// Two commands divide this menu. The first group lets the automatic command make a house in one of
// three shapes; the second passes the kind of line as the first number and the shape as the
// second, with the shape always full.
std::vector<TRow> AttachFangZiRows() {
    // The underscore is needed because auto is a keyword.
    constexpr const char *auto_ = "Operation_AddAttachFangZi_New_FromHighlight_Auto";
    constexpr const char *kind = "Operation_AddAttachFangZi_Highlight";
    // The row for more line symbols is made with C, not CH, so it runs without the check for a
    // highlighted basic symbol that the rows above it need.
    return {
        CH("DropdownMenu_AttachFangZi_AddFull", "特殊房子-完整", auto_, IB(lscsFull, true)),
        CH("DropdownMenu_AttachFangZi_AddLeft", "特殊房子-左半边", auto_, IB(lscsLeft, true)),
        CH("DropdownMenu_AttachFangZi_AddRight", "特殊房子-右半边", auto_, IB(lscsRight, true)),
        Sep(),
        CH("DropdownMenu_AttachFangZi_RepeatNoCount", "无定次反复", kind,
           CommandArgs_I(afztRepeatNoCount, lscsFull)),
        CH("DropdownMenu_AttachFangZi_WaveLine", "波浪线", kind, CommandArgs_I(afztWaveLine, lscsFull)),
        CH("DropdownMenu_AttachFangZi_DashedLine", "虚线", kind, CommandArgs_I(afztDashedLine, lscsFull)),
        CH("DropdownMenu_AttachFangZi_SolidLine", "直线", kind, CommandArgs_I(afztLine, lscsFull)),
        C("DropdownMenu_AttachFangZi_MoreLinesSymbol", "更多的线条符号…",
          "Operation_AddGeneralLineStyle_CaretOrHightOrSelection_WithDialog"),
        Sep(),
        T("DropdownMenu_AttachFangZi_Help", "相关说明"),
    };
}

// Runs the same two commands as the special text rows of the text menu, with equal arguments but
// under names of its own. Editing and copying are described in texts, because they are done on the
// symbol itself in extend mode.
std::vector<TRow> AttachTextRows() {
    return {
        C("DropdownMenu_AttachText_Add", "添加…", "Operation_AddAttachText_CaretOrHighlight_WithDialog"),
        C("DropdownMenu_AttachText_Add_Simple", "简易添加…",
          "Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple", CommandArgs_I(0)),
        T("DropdownMenu_AttachText_Edit", "修改删除"),
        T("DropdownMenu_AttachText_CopyPaste", "复制粘贴"),
        Sep(),
        T("DropdownMenu_AttachText_Help", "相关说明"),
    };
}

// Holds the only row with a tick, the continuous paste mode. A click runs its toggle command, and
// the tick is brought up to date from the command's state when the menu opens the next time. The
// general line row uses the same command as the last command row of the special house menu.
std::vector<TRow> AttachExtendRows() {
    return {
        C("DropdownMenu_AttachExtend_Add", "添加…", "Operation_AddAttachExtend_CaretOrHighlight_WithDialog"),
        C("DropdownMenu_AttachExtend_Add_Simple", "简易添加…",
          "Operation_AddAttachExtend_CaretOrHighlight_WithDialog_Simple", CommandArgs_I(8)),
        C("DropdownMenu_AttachExtend_AddGeneralLine", "通用线条…",
          "Operation_AddGeneralLineStyle_CaretOrHightOrSelection_WithDialog"),
        T("DropdownMenu_AttachExtend_Edit", "修改删除"),
        T("DropdownMenu_AttachExtend_CopyPaste", "复制粘贴"),
        Sep(),
        C("DropdownMenu_AttachExtend_FavoriteKeys", "符号收藏夹", "mnuViewPanel_FavoriteKeysClick"),
        Check("DropdownMenu_AttachExtend_ContinuePasteMode", "连续粘贴模式", "ContinuePastesMode_Toggle"),
        Sep(),
        T("DropdownMenu_AttachExtend_Help", "相关说明"),
    };
}

// Five rows run a command: from the selection, from the clipboard, the two ways of adding, and the
// split of the selection into two parts. The rest are texts on gestures and keys. The split has
// the same id as a row of the brace menu, so both are enabled and greyed by the same test.
std::vector<TRow> AttachBranchRows() {
    return {
        T("DropdownMenu_AttachBranch_FromSel_ByDragging", "拖动选区为临时声部"),
        C("DropdownMenu_AttachBranch_FromSel", "转换选区为临时声部",
          "Operation_ConvertSelectionToAttachBranch"),
        C("DropdownMenu_AttachBranch_FromPaste", "粘贴为临时声部", "Operation_PasteAsAttachBranch"),
        C("DropdownMenu_AttachBranch_Add_Inline", "添加临时声部(在线编辑)…",
          "Operation_AddAttachBranch_WithinSymbolEdit"),
        C("DropdownMenu_AttachBranch_Add_Normal", "添加临时声部(ABC代码)…",
          "Operation_AddAttachBranch_Normal", CommandArgs_B(true)),
        Sep(),
        T("DropdownMenu_AttachBranch_Edit", "移动修改删除临时声部"),
        T("DropdownMenu_AttachBranch_AdjustInternalGap", "调整内部音符间距"),
        T("DropdownMenu_AttachBranch_Transpose", "整体调整临时声部音高"),
        T("DropdownMenu_AttachBranch_ConvertToMelodyOfSecondVerse", "转换为第二段临时旋律"),
        T("DropdownMenu_AttachBranch_ToggleAutoAlign", "切换自动对齐属性"),
        T("DropdownMenu_AttachBranch_ToggleSubStyle", "切换音符风格"),
        T("DropdownMenu_AttachBranch_Check", "检查纠错"),
        T("DropdownMenu_AttachBranch_CopyToInternalClipboard", "复制内容"),
        Sep(),
        C("DropdownMenu_AttachBranch_ConvertSelectionToTwoBranches", "选区声部一变二",
          "Operation_System_ConvertSelectionToTwoBranches"),
        Sep(),
        T("DropdownMenu_AttachBranch_Help", "相关说明"),
    };
}

// Rows 1 to 7 are combinations of the same four choices, indent, brace, part name and alignment,
// passed as packed flags; the lettered rows are separate commands. The ampersand in a caption
// marks the key that picks the item while the menu is open. The digits 1 to 7 and the letters A to
// P are each used once, and a new row needs a key that is still free, or that key would no longer
// trigger either item directly.
std::vector<TRow> BraceRows() {
    // The number is the count of parts that get the extra line; 0 removes it, so adding and
    // removing share one command.
    constexpr const char *extra = "Operation_System_Brace_AddOrRemoveExtraLine_SelectedLines";
    // Made ahead of the list because its rule has to be changed, which cannot be done inside the
    // initializer.
    TRow brace = Brace("DropdownMenu_Brace_BrachOnly", "-->(&2) +连谱号", kSystem, false, true, false, false);
    // Brace makes rows with fixed arguments. This rule is what lets DropdownBrace_ArgsNow set the
    // last two flags when Shift alone is held at the click; the other brace rows ignore Shift.
    brace.Rule = drBraceShift;
    // The two questions near the end lead to the same command with the same argument. They are
    // separate rows because their texts differ: one explains part names, the other brace types.
    return {
        H("DropdownMenu_Brace_Heading", "将选区行作为多声部处理："),
        Brace("DropdownMenu_Brace_AlignLinesOnly", "-->(&1) 对齐节拍", kSystem2, false, false, false, true),
        brace,
        Brace("DropdownMenu_Brace_PartNameOnly", "-->(&3) +声部名称", kSystem, false, false, true, false),
        Brace("DropdownMenu_Brace_IndentThenBrach", "-->(&4) 缩进+连谱号", kSystem, true, true, false, false),
        Brace("DropdownMenu_Brace_IndentThenBraceAndPartName", "-->(&5) 缩进+连谱号+声部名称", kSystem, true,
              true, true, false),
        Brace("DropdownMenu_Brace_IndentThenBraceThenAlignLines", "-->(&6) 缩进+连谱号+对齐节拍", kSystem2,
              true, true, false, true),
        Brace("DropdownMenu_Brace_IndentThenBraceAndPartNameThenAlignLines",
              "-->(&7) 缩进+连谱号+声部名称+对齐节拍", kSystem2, true, true, true, true),
        Sep(),
        C("DropdownMenu_Brace_RestoreToSinglePart", "(&A) 还原成单声部",
          "Operation_System_RestoreToSinglePart_SelectedLines", CommandArgs_B(true, true)),
        C("DropdownMenu_Brace_ReformatSystemLine_NoPartName", "(&B) 重新整理 - 无声部名称",
          "Operation_ReformatSystemLine_Selection", CommandArgs_B(false)),
        C("DropdownMenu_Brace_ReformatSystemLine_WithPartName", "(&C) 重新整理 - 有声部名称",
          "Operation_ReformatSystemLine_Selection", CommandArgs_B(true)),
        C("DropdownMenu_Brace_MakeIntoSingleLine", "(&D) 压缩到单行",
          "Operation_MakeIntoSingleLine_Selection", CommandArgs_B(true, true)),
        C("DropdownMenu_Brace_ConvertSelectionToTwoBranches", "(&E) 声部一变二",
          "Operation_System_ConvertSelectionToTwoBranches"),
        C("DropdownMenu_Brace_LineMiddleMultiParts_SingleToMulti", "(&F) 行间多声部 - 前单后多",
          "Operation_LineMiddleMultiParts_Selection_New", CommandArgs_B(false)),
        C("DropdownMenu_Brace_LineMiddleMultiParts_MultiToSingle", "(&G) 行间多声部 - 前多后单",
          "Operation_LineMiddleMultiParts_Selection_New", CommandArgs_B(true)),
        C("DropdownMenu_Brace_UpdateLineGap", "(&H) 压缩行距",
          "Operation_System_UpdateLineGap_SelectedLines_New"),
        C("DropdownMenu_Brace_UpdateBraceLengthAndPos", "(&I) 修正连谱号位置和长短",
          "Operation_System_Brace_UpdateLengthAndPos_SelectedLines"),
        Sep(),
        C("DropdownMenu_Brace_AddSolidLineToBarline", "(&J) 添加贯通小节线",
          "Operation_System_Brace_AddSolidLineToBarline_SelectedLines", CommandArgs_B(false)),
        C("DropdownMenu_Brace_AddSolidLineToBarline_OnlyLineEnd", "(&K) 添加贯通小节线-仅行末",
          "Operation_System_Brace_AddSolidLineToBarline_SelectedLines", CommandArgs_B(true)),
        C("DropdownMenu_Brace_AddRepeatDotsToBrace", "(&L) 添加反复圆点",
          "Operation_System_Brace_AddRepeatDots_SelectedLines"),
        C("DropdownMenu_Brace_RemoveSolidLinesAndRepeatDots", "(&M) 删除贯通小节线和圆点",
          "Operation_System_Brace_RemoveSolidLineAndRepeatDots_SelectedLines"),
        C("DropdownMenu_Brace_AddExtraLineToBrace_1Part", "(&N) 添加出头线-1个声部", extra, CommandArgs_I(1)),
        C("DropdownMenu_Brace_AddExtraLineToBrace_2Part", "(&O) 添加出头线-2个声部", extra, CommandArgs_I(2)),
        C("DropdownMenu_Brace_RemoveExtraLine", "(&P) 删除出头线", extra, CommandArgs_I(0)),
        Sep(),
        Q("DropdownMenu_Brace_EditPartNameList", "修改声部名称列表", "Operation_EditApplicationOptions",
          CommandArgs_I(4)),
        Q("DropdownMenu_Brace_EditType", "修改连谱号的类型", "Operation_EditApplicationOptions",
          CommandArgs_I(4)),
        Sep(),
        T("DropdownMenu_Brace_Help", "相关说明"),
    };
}

// All menus in one object that is built once and then only read. Names and Rows run in parallel:
// the menu at position i in Names has its rows at position i in Rows.
struct TMenus {
    QStringList Names;
    // Must not change once ByItem is filled, since that index points at the rows stored here.
    // Copying the whole object would leave the copy's index pointing at the rows of the original.
    std::vector<std::vector<TRow>> Rows;
    // From an item's name straight to its row, across all menus, so a click does not need to know
    // which menu it came from.
    QHash<QString, const TRow *> ByItem;
};

// The single access to the tables for the functions below. The first call builds everything and
// later calls return the same object; the initialisation of a local static runs only once even
// when several threads arrive together. Pointers and references taken from it stay valid until the
// program ends.
const TMenus &Menus() {
    static const TMenus M = [] {
        TMenus R;
        // Appends to both lists in one step, which keeps the positions of names and rows equal.
        // Adding to one of them elsewhere would shift each later menu onto the rows of another.
        const auto add = [&R](const char *AName, std::vector<TRow> ARows) {
            R.Names << QLatin1String(AName);
            R.Rows.push_back(std::move(ARows));
        };
        // The order of these calls is the order of DropdownMenu_Names and otherwise has no effect,
        // because menus are fetched by name. The names must equal the ones the form asks for;
        // some, such as the brace and the rightline menu, are written out again in the click and
        // popup handlers.
        add("DropdownMenu_Notes", NotesRows());
        add("DropdownMenu_Meters", MetersRows());
        add("DropdownMenu_GraceAndChord", GraceAndChordRows());
        add("DropdownMenu_ArcAndFangiZi", ArcAndFangZiRows());
        add("DropdownMenu_Lyric", LyricRows());
        add("DropdownMenu_Text", TextRows());
        add("DropdownMenu_AttachBranch", AttachBranchRows());
        add("DropdownMenu_Brace", BraceRows());
        // These two menus have no function of their own; their rows are the captioned entries of
        // the sender tables, twelve for the articulations and four for the forces.
        add("DropdownMenu_Articulations", OftenItems(kArticulations));
        add("DropdownMenu_Force", OftenItems(kForces));
        add("DropdownMenu_AttachArc", AttachArcRows());
        add("DropdownMenu_AttachFangZi", AttachFangZiRows());
        add("DropdownMenu_AttachText", AttachTextRows());
        add("DropdownMenu_AttachExtend", AttachExtendRows());
        add("DropdownMenu_TitleBlock", TitleBlockRows());
        add("DropdownMenu_AdjustFontSize", AdjustFontSizeRows());
        // Despite its name this menu also carries the vertical favourites, below the separator.
        add("DropdownMenu_HorzSpacingFavorite", SpacingFavoriteRows());
        add("DropdownMenu_AdjustRightlineSpacing", RightlineRows());
        // Runs after the last add, so the vectors no longer grow and the addresses are final.
        // Separators and End rows have an empty name and are left out. If two rows had the same
        // name, the later one would replace the earlier, and a click on either item would run the
        // later row.
        for (const auto &rows : R.Rows)
            for (const TRow &row : rows)
                if (*row.Name) R.ByItem.insert(QLatin1String(row.Name), &row);
        // Should the object be moved and not built in place, the vectors hand over their storage
        // without moving the rows, so the pointers in ByItem still hold.
        return R;
    }();
    return M;
}

// Each entry is the item name, the kind, the title and the lines. The name has to equal that of a
// row, since nothing else connects the two. The title is read only for the box kind, which
// therefore must have one; the other kinds pass nullptr. An empty line in a list shows as a blank
// line, and DropdownText_Assemble puts the line breaks between the lines. The strings are read as
// UTF-8, so the source file has to stay in that encoding.
std::vector<TrecVek4DropdownText> MakeTexts() {
    // clang-format off
    return {
        {"DropdownMenu_Notes_SetDuration", dtUsage, nullptr,
         {"“设置时值”功能的使用方法：",
          "-------------------------",
          "",
          "(1) 把光标定位到音符的右侧, 点击“设置时值”按钮(或者按Tab键).",
          "",
          "(2) 也可针对选区操作.",
          "",
          "(3) 在弹出的菜单当中，既可以用鼠标点击选择，也可以用数字和字母来选择，特别是：用空格键选择4分音符。"}},
        {"DropdownMenu_Notes_DurationGroup", dtUsage, nullptr,
         {"“音值组合”功能的使用方法：",
          "-------------------------",
          "",
          "(1) 连续输入几个音符，然后立即点击“音值组合”按钮(或者按空格键)，见证奇迹的时刻！",
          "",
          "(2) 也可以针对选区操作.",
          "",
          "(3) 如果只录入一个音符(或者抹黑选中一个音符)之后点击“音值组合”按钮(或者按空格键)，相当于执行“设置时值”操作."}},
        {"DropdownMenu_Notes_Articulation_None", dtUsage, nullptr,
         {"如果已有某种装饰音，那么添加相同装饰音即可删除此装饰音."}},
        {"DropdownMenu_Notes_ChangeToRest", dtUsage, nullptr,
         {"选中要改为休止符的若干音符，按0键."}},
        {"DropdownMenu_Notes_ChangeToX", dtUsage, nullptr,
         {"选中要改为节奏符X的若干音符，按Shift+X."}},
        {"DropdownMenu_Notes_Edit", dtUsage, nullptr,
         {"(标准模式或者扩展模式下)按Shift双击音符，将会弹出“修改音符”对话框，对该音符进行详细的修改."}},
        {"DropdownMenu_Notes_Font", dtAsk, nullptr,
         {"欲设置音符的字体和大小，可以如下操作：",
          "(1) 进入菜单\"编辑-->设置音符字体…\", 在其中进行设置. 这是最根本的方法.",
          "(2) 利用工具栏按钮“字体大小”来调整音符的大小.",
          "(3) 按Ctrl+]增大音符字体，按Ctrl+[减小音符字体.",
          "",
          "是否现在就调用“设置音符字体”？"}},
        {"DropdownMenu_Notes_DrumFont", dtAsk, nullptr,
         {"进入菜单\"编辑-->设置锣鼓经…\", 可设置锣鼓经的相关参数. ",
          "",
          "是否现在就调用“设置锣鼓经”？"}},
        {"DropdownMenu_Notes_Help", dtUsage, nullptr,
         {"详见帮助菜单当中的图文教程：怎样打歌谱，以及：怎样打器乐谱"}},
        {"DropdownMenu_GraceAndChord_LeftGrace_QuickAdd", dtUsage, nullptr,
         {"(1) 先按I键(松开)，再按某个音符键，就给光标左侧的音符添加了相应的前倚音.",
          "",
          "(2) 相同的操作可以删除已有的前倚音.",
          "",
          "(3) 注意：必须先输入主音，才能添加倚音."}},
        {"DropdownMenu_GranceAndChord_AddLeftGraceByMouse", dtUsage, nullptr,
         {"(1) 按下Ctrl再点击工具栏当中的某个音符按钮，就给光标左侧的音符添加了相应的前倚音.",
          "",
          "(2) 相同的操作可以删除已有的前倚音.",
          "",
          "(3) 注意：必须先输入主音，才能添加倚音."}},
        {"DropdownMenu_GraceAndChord_LeftGrace_Delete", dtUsage, nullptr,
         {"(1) 按F2可以设置(包含删除)光标左侧音符所附属的全部前倚音.",
          "",
          "(2) 使用添加前倚音相同的操作，可以删除已有的前倚音."}},
        {"DropdownMenu_GraceAndChord_RightGrace_Delete", dtUsage, nullptr,
         {"(1) (标准模式或者扩展模式下)鼠标双击后倚音，在对话框当中点击\"删除\"按钮，即可删除该后倚音.",
          "",
          "(2) 扩展模式下，鼠标单击后倚音，按Delete键，即可删除该后倚音."}},
        {"DropdownMenu_GraceAndChord_Chord_AddByMouse", dtUsage, nullptr,
         {"按下Alt再点击工具栏当中的某个音符按钮，就给光标左侧的音符添加了相应的和弦音",
          "",
          "相同的操作可以删除已有的和弦音."}},
        {"DropdownMenu_GraceAndChord_Chord_QuickAdd", dtUsage, nullptr,
         {"(1) 先按O键(松开)，再按某个音符键，就给光标左侧的音符添加了相应的和弦音.",
          "",
          "(2) 相同的操作可以删除已有的和弦音."}},
        {"DropdownMenu_GraceAndChord_Chord_Delete", dtUsage, nullptr,
         {"(1) 按F3可以设定(包含删除)光标左侧的音符的和弦音.",
          "",
          "(2) 使用添加和弦音同的操作，可以删除已有的和弦音."}},
        {"DropdownMenu_GraceAndChord_Chord_GlobalEdit", dtAsk, nullptr,
         {"此功能位于菜单“编辑-->设置和弦…”当中. 是否现在就调用？"}},
        {"DropdownMenu_GranceAndChord_Help", dtUsage, nullptr,
         {"相关说明：",
          "--------------------",
          "",
          "(1) 无论前倚音还是后倚音，都是附属在主音上的. 所以，进行添加倚音的操作之前，必须先录入主音，并且把光标定位到主音的右侧.",
          "",
          "(2) 后倚音可以在扩展模式下面任意移动位置(鼠标拖动，或者点击高亮之后再用上下左右方向键移动.)",
          "",
          "(3) 后倚音本质上是一种特殊文字，可以双击后点击删除按钮来删除，或者，在扩展模式下面点击高亮之后按Delete键来删除.",
          "",
          "(4) 没有专门的方法修改倚音，可以先删除再重新添加来修改倚音.",
          "",
          "(5) 和弦也有跟倚音的主音相类似的概念。添加和弦音之前，要求先把光标定位到音符的右侧."}},
        {"DropdownMenu_Lyric_AddVerseByMouse", dtUsage, nullptr,
         {"鼠标双击某个音符，就会弹出“添加歌词段落”对话框，从该音符开始添加歌词段落."}},
        {"DropdownMenu_Lyric_AddSecondVerse", dtUsage, nullptr,
         {"(1) 在已经有了第1段歌词的情况下，再添加歌词段落，软件将会自动识别为第2段歌词.",
          "",
          "(2) 所以，添加第2段歌词时，跟第1段歌词的操作方法是一样的，都是把光标定位到段首歌词对应的音符的右侧按F8(或者双击该音符).",
          "",
          "(3) 注意：双击音符，就是从该音符开始添加歌词段落；双击歌词，就是修改该歌词所在段落."}},
        {"DropdownMenu_Lyric_EditVerse", dtUsage, nullptr,
         {"欲修改歌词段落，可以如下操作：",
          "",
          "(1) 当前的标准模式下，鼠标双击歌词段落内部的任一歌词.",
          "",
          "(2) 在扩展模式下，鼠标双击歌词段落内部的任一歌词.",
          "",
          "(3) 在扩展模式下，歌词高亮时,按回车键或者F8."}},
        {"DropdownMenu_Lyric_EditSingle", dtUsage, nullptr,
         {"通过修改单个歌词，可实现一音多字、歌词横线、男女前缀等.",
          "",
          "在当前的标准模式下，允许如下操作来修改单个歌词：",
          "(1) 按下Shift鼠标双击相应的歌词.",
          "(2) 双击相应的歌词，在弹出的“修改歌词段落”对话框当中通过修改ABC代码的方式来实现.",
          "------------------------------------------",
          "",
          "在扩展模式下，有更多的工具栏按钮执行相关功能，还允许如下操作:",
          "(1) 按下Shift鼠标双击相应的歌词.",
          "(2) 歌词高亮时，按下Shift+回车键.",
          "(3) 歌词高亮时，按下Shift+F8.",
          "(4) 双击相应的歌词，在弹出的“修改歌词段落”对话框当中通过修改ABC代码的方式来实现."}},
        {"DropdownMenu_Lyric_Move", dtUsage, nullptr,
         {"在标准模式下，允许如下操作来移动歌词：",
          "(1) 按下Alt鼠标双击歌词，可将歌词向右移动。",
          "(2) 按下Alt和Shift鼠标双击歌词，可将歌词向左移动。",
          "(3) 按下Ctrl鼠标双击歌词，可将该歌词的后续歌词(在同一段落内部)自动对位。",
          "(4) 按下Ctrl+Shift鼠标双击歌词，可将该歌词与其左侧的歌词(在同一段落内部)合并，从而实现一音多字.",
          "",
          "------------------------------------------",
          "",
          "在扩展模式下，允许如下操作来移动歌词：:",
          "(1) 鼠标拖动歌词可将歌词左右移动。",
          "(2) 按空格键或者Ctrl+Right可将高亮歌词右移；按Backspace键或者Ctrl+Left可将高亮歌词左移。",
          "(3) 按下Shift拖动歌词到刚好左侧歌词位置,将进行歌词合并实现一音多字(还自动添加了歌词横线).",
          "",
          "------------------------------------------",
          "",
          "注意：",
          "(1) 段首歌词有灰色的底纹(在辅助信息开启的情况下)。",
          "(2) 移动或者拖动段首歌词将会把整个段落一起移动。",
          "(3) 移动或者拖动段首歌词时，左右方向不受限制。",
          "(4) 移动或者拖动非段首歌词时，向右总是允许，但只有左侧歌词一字多音时才允许向左。"}},
        {"DropdownMenu_Lyric_YiYinDuoZi", dtUsage, nullptr,
         {"一音多字、歌词横线、男女前缀等均通过“修改单个歌词”操作来实现.",
          "",
          "参见“修改单个歌词”."}},
        {"DropdownMenu_Lyric_YiZiDuoYin", dtUsage, nullptr,
         {"一字多音时，可能需要移动后续的歌词. 参见“移动歌词”.",
          "",
          "注意：通常情况下，先录入好音符和弧线，再录入歌词时，将会自动实现一字多音."}},
        {"DropdownMenu_Lyric_VerseNumber", dtUsage, nullptr,
         {"双击歌词段落内的任一歌词，弹出“修改歌词”对话框, 勾选其中的“显示段号”.",
          "",
          "还可以使用特殊文字来模拟歌词段号(此法最为灵活)."}},
        {"DropdownMenu_Lyric_Delete", dtUsage, nullptr,
         {"欲删除歌词，可以如下操作：",
          "(1) 双击歌词段落内部的任一歌词，弹出修改歌词段落对话框，点击其中的“删除”按钮. 此法删除整个歌词段落.",
          "(2) 双击歌词段落内部的任一歌词，弹出修改歌词段落对话框，在歌词编辑框当中修改和删除个别歌词.",
          "(3) 在扩展模式下，点击高亮某个歌词, 按Delete键. 此法删除高亮的单个歌词.",
          "(4) 欲删除全部歌词，可以在标准模式下，鼠标右键菜单当中有个“清理-->清除全部歌词”."}},
        {"DropdownMenu_Lyric_SetupFont", dtAsk, nullptr,
         {"欲设置歌词的字体和大小，可以如下操作：",
          "",
          "(1) 进入菜单\"编辑-->设置文本字体…\", 在其中进行设置. 这是最根本的方法.",
          "(2) 利用工具栏按钮“字体大小”来调整歌词的大小.",
          "(3) 按Ctrl+Shift+]增大歌词字体，按Ctrl+Shift+[减小歌词字体.",
          "",
          "是否现在就调用“设置文本字体”？ (快捷键为Ctrl+F5)"}},
        {"DropdownMenu_Lyric_CopyPaste", dtUsage, nullptr,
         {"可以从网页或者Word等处复制粘贴歌词到本软件当中：",
          "",
          "(1) 先复制。在网页或者Word等程序当中选中要复制的歌词，按Ctrl+C(或者选择右键菜单“复制”).",
          "",
          "(2) 再粘贴。在本软件当中，(标准模式下)定位好光标按F8(或者双击音符)，弹出“添加歌词段落”对话框，按F4(或者点击“处理歌词”按钮并选择相应的功能).",
          "",
          "另：双击任一歌词，弹出“修改歌词段落”对话框，在其中按F9就可以复制本段歌词，然后可供粘贴。"}},
        {"DropdownMenu_Lyric_MergeAllVersesWithinSection", dtAsk, nullptr,
         {"(标准模式下)按Ctrl+Shift+F8将会尝试合并本节范围内的所有歌词段落.\r\n\r\n也可针对选区操作.\r\n\r\n是否现在就调用？"}},
        {"DropdownMenu_Lyric_Help", dtUsage, nullptr,
         {"详见帮助菜单当中的图文教程：怎样打歌谱。"}},
        {"DropdownMenu_Text_EditText", dtUsage, nullptr,
         {"(1) 鼠标双击标准文字即可进行修改.",
          "(2) 或者,按下Shift+F5将会修改光标左侧的标准文字.",
          "(3) 按Backspace键(或者Delete键)即可删除光标左侧(或者右侧)的标准文字."}},
        {"DropdownMenu_Text_EditAttachText", dtUsage, nullptr,
         {"(1) 扩展模式下，可以鼠标拖动拖动特殊文字的位置.",
          "(2) (标准模式或者扩展模式下)鼠标双击特殊文字即可进行修改(其中有个删除按钮).",
          "(3) 扩展模式下，点击高亮特殊文字之后，按Delete键即可删除."}},
        {"DropdownMenu_Text_AddMemo", dtUsage, nullptr,
         {"请在页面模式下按“文本框”按钮或者按F5键添加文本框.",
          "",
          "文本框允许多行，可自动折行，可设定字体和颜色."}},
        {"DropdownMenu_Text_EditMemo", dtUsage, nullptr,
         {"(1) 页面模式下，可以鼠标拖动拖动文本框的位置.",
          "(2) (标准模式或者页面模式下)鼠标双击文本框即可进行修改(其中有个删除按钮).",
          "(3) 页面模式下，点击高亮文本框之后，按Delete键即可删除."}},
        {"DropdownMenu_Text_Font", dtAsk, nullptr,
         {"此功能位于菜单“编辑-->设置文本字体…”当中. 是否现在就调用？"}},
        {"DropdownMenu_Text_Help", dtUsage, nullptr,
         {"详见帮助菜单当中的图文教程：怎样谱字混排。"}},
        {"DropdownMenu_TitleBlock_Normal_Edit", dtBox, "修改删除标准标题",
         {"(1) 按F11或者鼠标双击标题，将会弹出“修改标题”对话框，可以修改和删除标题."}},
        {"DropdownMenu_TitleBlock_AsPageSymbol_Add", dtBox, "添加特殊标题",
         {"(1) 按Shift+F11将会弹出“添加特殊标题”对话框，可以添加特殊标题.",
          "(2) 页面模式下，点击工具栏当中的“特殊标题”按钮，可以添加特殊标题.",
          "(3) 页面模式下，可以鼠标拖动特殊标题的位置."}},
        {"DropdownMenu_TitleBlock_AsPageSymbol_Edit", dtBox, "修改删除特殊标题",
         {"(1) (标准模式或者页面模式下)鼠标双击特殊标题将会弹出“修改特殊标题”对话框，可以修改特殊标题.",
          "(2) (标准模式或者页面模式下)鼠标双击特殊标题将会弹出“修改特殊标题”对话框，点击其中的“删除”按钮可以删除特殊标题.",
          "(3) 页面模式下，鼠标单击特殊标题，按Delete键即可删除特殊标题.",
          "(4) 页面模式下，鼠标可拖动特殊标题的位置."}},
        {"DropdownMenu_TitleBlock_AddSecond", dtBox, "添加第二首标题",
         {"使用“特殊标题”来实现。快捷键: Shift+F11"}},
        {"DropdownMenu_ArcAndFangiZi_Arc_Edit", dtUsage, nullptr,
         {"(1) (在标准模式或者扩展模式下,)鼠标双击弧线，将会弹出“修改弧线”对话框。在此对话框当中可以对弧线进行修改和删除.",
          "",
          "(2) 在标准模式下,把光标定位到弧线的内部，按Shift+/键即可删除弧线.",
          "",
          "(3) 在扩展模式下,鼠标单击弧线，按Delete键也可删除弧线.",
          "",
          "(4) 在标准模式下,用添加弧线相同的操作，即可删除已有的弧线."}},
        {"DropdownMenu_ArcAndFangiZi_Arc_AdjustYPos", dtUsage, nullptr,
         {"在扩展模式下,鼠标单击弧线，按上下方向键即可调整弧线的垂直位置."}},
        {"DropdownMenu_ArcAndFangiZi_Arc_GlobalEdit", dtAsk, nullptr,
         {"此功能位于菜单“编辑-->设置弧线…”当中. 是否现在就调用？"}},
        {"DropdownMenu_ArcAndFangiZi_AttachArc_Edit", dtUsage, nullptr,
         {"(1) (在标准模式或者扩展模式下,)鼠标双击特殊弧线，将会弹出“修改特殊弧线”对话框。在此对话框当中可以对特殊弧线进行修改和删除.",
          "",
          "(2) 在扩展模式下,鼠标单击特殊弧线，按Delete键即可删除特殊弧线."}},
        {"DropdownMenu_ArcAndFangiZi_AttachArc_AdjustPosAndLength", dtUsage, nullptr,
         {"(1) 在扩展模式下,鼠标拖动特殊弧线的两端可以调整其长度，拖动其中间部位可以移动其位置.",
          "",
          "(2) 注意：必须取消了“自动对齐行边界”的情况下，才能调整其长度. 双击特殊弧线即可修改其“自动对齐行边界”属性."}},
        {"DropdownMenu_ArcAndFangiZi_FangZi_Edit", dtUsage, nullptr,
         {"修改或者删除房子：",
          "",
          "(1) (在标准模式或者扩展模式下,)鼠标双击房子，将会弹出“修改房子”对话框。在此对话框当中可以对房子进行修改和删除.",
          "",
          "(2) 在扩展模式下,鼠标单击房子，按Delete键即可删除房子."}},
        {"DropdownMenu_ArcAndFangiZi_AttachFangZi_Edit", dtUsage, nullptr,
         {"(1) (在标准模式或者扩展模式下,)鼠标双击特殊房子，将会弹出“修改特殊房子”对话框。在此对话框当中可以对特殊房子进行修改和删除.",
          "",
          "(2) 在扩展模式下,鼠标单击特殊房子，按Delete键即可删除特殊房子."}},
        {"DropdownMenu_ArcAndFangiZi_AttachFangZi_AdjustPosAndLength", dtUsage, nullptr,
         {"(1) 在扩展模式下,鼠标拖动特殊房子的两端可以调整其长度，拖动其中间部位可以移动其位置.",
          "",
          "(2) 注意：必须取消了“自动对齐行边界”的情况下，才能调整其长度. 双击特殊房子即可修改其“自动对齐行边界”属性."}},
        {"DropdownMenu_ArcAndFangiZi_Help", dtUsage, nullptr,
         {"详见帮助菜单当中的图文教程：怎样打歌谱。"}},
        {"DropdownMenu_AttachArc_Help", dtUsage, nullptr,
         {"详见帮助菜单当中的图文教程：怎样打歌谱。"}},
        {"DropdownMenu_AttachFangZi_Help", dtUsage, nullptr,
         {"详见帮助菜单当中的图文教程：怎样打歌谱。"}},
        {"DropdownMenu_AttachText_Edit", dtUsage, nullptr,
         {"以下操作均在扩展模式下进行：",
          "------------------------------",
          "",
          "(1) 可以用鼠标拖动特殊文字的位置.",
          "",
          "(2) 如果鼠标拖动的是线条符号(比如波浪线、长休止、特殊房子、特殊弧线等), 那么拖动其两端将改变其长度，拖动其中间部位将移动位置.",
          "",
          "(3) 点击高亮某个特殊文字之后，可以使用如下快捷键：上下左右方向键来调整其位置(如果同时按下Shift则是粗调).",
          "    a) 上下左右方向键调整其位置(如果同时按下Shift则是粗调).",
          "    b) Alt+上下方向键调整其大小.(如果同时按下Shift则是粗调).",
          "    c) Alt+左右方向键调整旋转角度(如果同时按下Shift则是旋转90度).",
          "    d) Delete键删除.",
          "",
          "(4) 双击特殊文字，将会弹出“修改特殊文字”对话框，可以进行详细的编辑修改(注意其中有个“删除”按钮)."}},
        {"DropdownMenu_AttachText_CopyPaste", dtUsage, nullptr,
         {"以下操作均在扩展模式下进行：",
          "------------------------------",
          "(1) 点击高亮某个特殊文字，按Ctrl+C(或者鼠标右键菜单当中的“复制”)，再点击高亮某个音符(或者小节线)，按Ctrl+V(或者鼠标右键菜单当中的“粘贴”), 就完成了粘贴.",
          "",
          "(2) 按下Ctrl再鼠标拖动某个特殊文字到某个音符(或者小节线)上面，松开鼠标，就完成了复制粘贴."}},
        {"DropdownMenu_AttachText_Help", dtUsage, nullptr,
         {"详见帮助菜单当中的图文教程：怎样打器乐谱，以及：怎样谱字混排。"}},
        {"DropdownMenu_AttachExtend_Edit", dtUsage, nullptr,
         {"以下操作均在扩展模式下进行：",
          "------------------------------",
          "",
          "(1) 可以用鼠标拖动扩展符号的位置.",
          "",
          "(2) 点击高亮某个扩展符号之后，可以使用如下快捷键：上下左右方向键来调整其位置(如果同时按下Shift则是粗调).",
          "    a) 上下左右方向键调整其位置(如果同时按下Shift则是粗调).",
          "    b) Alt+上下方向键调整其大小.",
          "    c) Alt+左右方向键调整旋转角度(如果同时按下Shift则是粗调).",
          "    d) Delete键删除.",
          "",
          "(3) 双击扩展符号，将会弹出“修改扩展符号”对话框，可以进行详细的编辑修改(注意其中有个“删除”按钮)."}},
        {"DropdownMenu_AttachExtend_CopyPaste", dtUsage, nullptr,
         {"以下操作均在扩展模式下进行：",
          "------------------------------",
          "",
          "(1) 点击高亮某个扩展符号，按Ctrl+C(或者鼠标右键菜单当中的“复制”)，再点击高亮某个音符(或者小节线)，按Ctrl+V(或者鼠标右键菜单当中的“粘贴”), 就完成了粘贴.",
          "",
          "(2) 按下Ctrl再鼠标拖动某个扩展符号到某个音符(或者小节线)上面，松开鼠标，就完成了复制粘贴."}},
        {"DropdownMenu_AttachExtend_Help", dtUsage, nullptr,
         {"详见帮助菜单当中的图文教程：怎样打器乐谱。"}},
        {"DropdownMenu_AttachBranch_FromSel_ByDragging", dtUsage, nullptr,
         {"标准模式，鼠标拖动选区到合适位置，将会把选区变成临时声部."}},
        {"DropdownMenu_AttachBranch_Edit", dtUsage, nullptr,
         {"欲移动修改删除临时声部，可进行如下操作：",
          "(1) 标准模式或者扩展模式下，双击临时声部. 进入普通编辑模式.",
          "(2) 标准模式下，按下Shift再双击临时声部. 此时进入在线编辑模式. ",
          "(3) 扩展模式下，鼠标可以拖动临时声部. 或者点击高亮之后使用上下左右方向键调整位置.",
          "(4) 双击临时声部，在对话框当中点击“删除”按钮即可删除临时声部.",
          "(5) 在扩展模式下，点击高亮临时声部，按Delete键也可删除临时声部.",
          "----------------",
          "",
          " 注意：添加临时声部之前，注意光标位置(必须位于光标的右侧，并且尽量和临时声部靠近)."}},
        {"DropdownMenu_AttachBranch_AdjustInternalGap", dtUsage, nullptr,
         {"要想调整临时声部内部音符的间距：",
          "",
          "(1) 没有“自动对齐主声部”的情况下：",
          "  (a)按Shift双击临时声部，进入“在线编辑”状态，在其中可以方便的调整音符间距.",
          "",
          "(2) “自动对齐主声部”的情况下：",
          "  (a)此时临时声部的水平位置将不可调整，并且，其内部的音符间距也不可调整.",
          "  (b)如果调整主声部的音符间距，那么临时声部的音符间距也将自动跟随改变.",
          "  (c)所以，如果临时声部的内部音符过于紧密甚至重叠，那么可以通过拉开相应主声部音符间距的办法来解决."}},
        {"DropdownMenu_AttachBranch_Transpose", dtUsage, nullptr,
         {"扩展模式下，点击高亮临时声部，右键菜单\"高亮的临时声部\"，可以将临时声部整体升降8度或者3度."}},
        {"DropdownMenu_AttachBranch_ConvertToMelodyOfSecondVerse", dtUsage, nullptr,
         {"扩展模式下，点击高亮临时声部，按Ctrl+Y (也可右键菜单\"高亮的临时声部-->转换为第二段临时旋律\"."}},
        {"DropdownMenu_AttachBranch_ToggleAutoAlign", dtUsage, nullptr,
         {"切换临时声部的\"自动对齐主声部\"属性:",
          "",
          "方法1: (标准模式或者扩展模式)按住Ctrl双击临时声部.",
          "方法2: (标准模式或者扩展模式)双击临时声部，勾选“自动对齐主声部.”"}},
        {"DropdownMenu_AttachBranch_ToggleSubStyle", dtUsage, nullptr,
         {"切换临时声部的\"音符风格\"属性:",
          "",
          "方法1: (标准模式或者扩展模式)按住Alt双击临时声部.",
          "方法2: (标准模式或者扩展模式)双击临时声部，选择“音符风格”"}},
        {"DropdownMenu_AttachBranch_Check", dtUsage, nullptr,
         {"对临时声部进行检查纠错：",
          "",
          "方法1: (标准模式或者扩展模式)按住Ctrl和Alt再双击临时声部.",
          "方法2: 扩展模式，点击临时声部，按Ctrl+D."}},
        {"DropdownMenu_AttachBranch_CopyToInternalClipboard", dtUsage, nullptr,
         {"将临时声部的内容复制到内部剪贴板:",
          "",
          "方法1：按主Ctrl和Shift双击临时声部，然后就可以在标准模式下进行粘贴操作了."}},
        {"DropdownMenu_AttachBranch_Help", dtUsage, nullptr,
         {"详见帮助菜单当中的图文教程：怎样使用临时声部。"}},
        {"DropdownMenu_Brace_EditPartNameList", dtAsk, nullptr,
         {"在扩展模式下，点击高亮某个声部名称，按上下翻页键即可调整声部名称, 也可双击修改.",
          "",
          "如果想修改后续新添加的声部名称列表，请在菜单“工具-->选项-->多声部”当中进行设置. 是否现在就调用？"}},
        {"DropdownMenu_Brace_EditType", dtAsk, nullptr,
         {"(在标准模式或者扩展模式下)双击某个连谱号即可修改这个连谱号的类型(直括号/花括号/带有直线的花括号).",
          "",
          "如果想修改后续新添加的连谱号的默认类型，请在菜单“工具-->选项-->多声部”当中进行设置. 是否现在就调用？"}},
        {"DropdownMenu_Brace_Help", dtUsage, nullptr,
         {"详见帮助菜单当中的图文教程：怎样打合唱谱。"}},
    };
    // clang-format on
}

} // namespace

// In the order in which the menus were added. The form goes through this list to declare the
// commands of all rows.
const QStringList &DropdownMenu_Names() {
    return Menus().Names;
}

// An unknown name gives an empty list and no error; the form takes that as the sign that there is
// no such menu. The result is a reference into the static tables, so callers may keep it, as the
// menu builder does in its callbacks.
const std::vector<TrecVek4DropdownRow> &DropdownMenu_Rows(const QString &AMenuName) {
    // Static because a reference to it is returned; a local vector would be gone by the time the
    // caller reads it.
    static const std::vector<TrecVek4DropdownRow> none;
    const int i = Menus().Names.indexOf(AMenuName);
    // The position found in Names is valid for Rows because both lists were filled together.
    return i < 0 ? none : Menus().Rows[size_t(i)];
}

// Null for an unknown name and also for an empty one, since rows without a name are not indexed.
// Callers use this to pass over separators and foreign actions. The row belongs to the table and
// is not to be deleted.
const TrecVek4DropdownRow *DropdownMenu_FindRow(const QString &AItemName) {
    return Menus().ByItem.value(AItemName, nullptr);
}

// Built at the first call and never changed after that, which the index in DropdownText_Find
// relies on, since it keeps pointers to these elements.
const std::vector<TrecVek4DropdownText> &DropdownText_Rows() {
    static const std::vector<TrecVek4DropdownText> rows = MakeTexts();
    return rows;
}

const TrecVek4DropdownText *DropdownText_Find(const QString &AItemName) {
    // The index is built once, at the first search, and spares a walk through all texts at each
    // click. As with the rows, the last of several entries with one name would win.
    static const QHash<QString, const TrecVek4DropdownText *> index = [] {
        QHash<QString, const TrecVek4DropdownText *> R;
        for (const TrecVek4DropdownText &t : DropdownText_Rows())
            R.insert(QLatin1String(t.ItemName), &t);
        return R;
    }();
    // Null when the item has no text; the click handler then returns false and
    // DropdownText_Assemble gives an empty string.
    return index.value(AItemName, nullptr);
}

// Makes the one string that is shown for an item, whatever the kind of its text. The title of a
// box text is not part of it; the click handler passes that separately.
QString DropdownText_Assemble(const QString &AItemName) {
    const TrecVek4DropdownText *t = DropdownText_Find(AItemName);
    if (!t) return QString();
    QStringList lines;
    for (const char *line : t->Lines)
        lines << QString::fromUtf8(line);
    // The break goes between the lines only, so a text of one line has none. One entry carries its
    // breaks inside a single string, and they pass through unchanged.
    QString text = lines.join(QStringLiteral("\r\n"));
    // Usage texts end with one more break, questions and box texts do not. The lines a, blank, b
    // become a, two breaks, b and a final break for a usage text, and the same without the final
    // break for a question.
    if (t->Kind == dtUsage) text += QStringLiteral("\r\n");
    return text;
}

// Recognises the sender of a meter, be it a toolbar button or a menu item. Both tables use the
// same pairs, so the button ending in Meter_0_4 and the free meter item both give 0 and 4. On
// False the two results are left as they were, so the caller must not use them.
bool DropdownMeter_OfSender(const QString &ASenderName, int32_t &ANumerator, int32_t &ADenominator) {
    const TMeter *m = MeterOf(kMeterButtons, ASenderName);
    // The button names and the item names have different prefixes and no name stands in both
    // tables, so a sender can match in one of them only.
    if (!m) m = MeterOf(kMeterItems, ASenderName);
    if (!m) return false;
    ANumerator = m->Numerator;
    ADenominator = m->Denominator;
    return true;
}

// The kind for a toolbar button or menu item of the articulation group, -1 for any other sender.
// The click handler asks for meters, articulations and forces one after the other, which works
// because no name stands in more than one of these tables.
int32_t DropdownArticulation_OfSender(const QString &ASenderName) {
    return OftenOf(kArticulations, ASenderName);
}

// As above for the forces: the item ppp gives agitoForce_ppp, and an articulation name gives -1.
int32_t DropdownForce_OfSender(const QString &ASenderName) {
    return OftenOf(kForces, ASenderName);
}

// Takes the ticks of the rightline menu in row order and gives the interval counted from 0, one
// less than the number in the caption. Ticks at false, false, true, false, false give 3 + 2 = 5,
// the item of the 6th interval. Only the first tick counts if there are several.
int32_t DropdownRightline_Interval(const std::vector<bool> &AChecked) {
    for (size_t i = 0; i < AChecked.size(); ++i)
        if (AChecked[i]) return 3 + int32_t(i);
    // Without any tick, or with an empty list, the result is the same as for the first row, so a
    // menu that has not been built yet behaves like one with its initial choice.
    return 3;
}

// Flag i becomes bit i, so the first flag is worth 1 and the ninth 256. With nine flags the
// highest possible value is 511, well within the range of the number. Brace and BraceFlags_Unpack
// depend on this numbering, and DropdownBrace_ArgsNow sets two of the bits directly.
int32_t BraceFlags_Pack(const TVek4BraceFlags &AFlags) {
    int32_t mask = 0;
    for (size_t i = 0; i < AFlags.size(); ++i)
        if (AFlags[i]) mask |= 1 << i;
    return mask;
}

// The reverse of BraceFlags_Pack: 114 is 2 + 16 + 32 + 64 and sets f[1], f[4], f[5] and f[6]. Bits
// above the ninth are ignored, and a mask of 0 gives nine false flags.
TVek4BraceFlags BraceFlags_Unpack(int32_t AMask) {
    TVek4BraceFlags f{};
    for (size_t i = 0; i < f.size(); ++i)
        f[i] = (AMask >> i) & 1;
    return f;
}

// The arguments to use for a row at this moment. Despite the name it is called for every command
// row that reaches the end of the click handler; all but the one with drBraceShift get their
// stored arguments back unchanged.
TVek4CommandArgs DropdownBrace_ArgsNow(const TrecVek4DropdownRow &ARow, bool bShiftAlone) {
    // A copy, because the row is shared and constant; the flags added for one click must not
    // remain for the next.
    TVek4CommandArgs args = ARow.Args;
    // Bits 7 and 8 are the eighth and ninth flags, which Brace leaves false. The brace row stores
    // 114, so with Shift alone it passes 114 + 128 + 256 = 498 and the command gets true for its
    // last two parameters. The bits are set and not added, so the other flags are never disturbed.
    if (ARow.Rule == drBraceShift && bShiftAlone) args.I[0] |= (1 << 7) | (1 << 8);
    return args;
}
