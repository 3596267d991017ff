// Section-level edit planners: each plan is applied as the editor applies it and the text parsed again.
#include "ScoreTextFixtures.h"

#include <QMap>

#include <functional>

#include <gtest/gtest.h>

namespace {

// One block per section, with items; documents are made of some of them in some order.
const QMap<TVek4ABCSectionType, QString> &Blocks() {
    // QMap iterates in ascending key order, so the documents built from this map list their
    // sections in enum order, whatever order the entries have here. No block ends with a CR,
    // because MakeDocument puts the breaks between them.
    static const QMap<TVek4ABCSectionType, QString> blocks = {
        {astOptions, ".Options\rPaper = 297, 210"},
        {astFonts, ".Fonts\rTitle = Arial, 8.00, [B]"},
        {astTitle, ".Title\rTitle = Song\rLinePos = 0.0, 0.0, 16.0, 20.0, 16.0, 16.0, 20.0"},
        {astVoice, ".Voice\r1 2 $"},
        {astWords, ".Words\rW1: la la"},
        {astAttachments, ".Attachments\rText@1,1(0.00,-2.50) = Default, abc"},
        {astPage, ".Page\rMemo@1,20.00,35.50 = 60.0, Memo1, AlignLeft, False, $FF000000, True, Hi"},
    };
    return blocks;
}

// The values serve as indexes into kShapeNames and as the bounds of the loop in
// EveryPlannerOnEveryDocumentShape, so they must stay contiguous, with shEmptyText first and
// shItemsLast last.
enum TShape {
    shEmptyText,
    shMissing,
    shHeaderOnlyBeforeHeader,
    shHeaderOnlyLast,
    shItemsInMiddle,
    shItemsLast
};
// Indexed by TShape, so the order must match the enum; a new shape needs its name at the same
// position.
const char *const kShapeNames[] = {"empty text",
                                   "section missing",
                                   "header only, next header follows",
                                   "header only, last, no CR",
                                   "with items, in the middle",
                                   "with items, last, no CR"};

// A document of all seven sections in which the target has the given shape; no trailing CR.
QString MakeDocument(TVek4ABCSectionType Target, TShape Shape) {
    if (Shape == shEmptyText) return QString();
    QStringList blocks;
    // The other sections go in first without the target, so each shape below only has to decide
    // whether and where the target is added.
    for (auto it = Blocks().begin(); it != Blocks().end(); ++it)
        if (it.key() != Target) blocks << it.value();
    const QString header = ABC_SectionNames()[Target];
    switch (Shape) {
    case shHeaderOnlyBeforeHeader:
        // Index 1 puts the target behind the first of the other blocks, which leaves several
        // blocks after it. A plan that miscounts the end of the section would then damage the
        // header that follows.
        blocks.insert(1, header);
        break;
    case shHeaderOnlyLast:
        blocks << header;
        break;
    case shItemsInMiddle:
        blocks.insert(1, Blocks()[Target]);
        break;
    case shItemsLast:
        blocks << Blocks()[Target];
        break;
    // shMissing ends up here: the target was left out above and nothing is put back.
    default:
        break;
    }
    // CR goes only between blocks, so the last line has no break and a planner that appends there
    // must supply its own.
    return blocks.join(u'\r');
}

// One planner with its expected effect on its own section. The expectation is a function of the
// earlier lines, so a single entry covers the missing, the header-only and the filled section.
struct TPlanCase {
    const char *name;
    TVek4ABCSectionType section;
    std::function<TVek4ABCTextReplaceItems(const TVek4ABCBuffer &)> plan;
    // The section's non-blank lines after the plan, from those before it (empty when missing).
    std::function<QStringList(const QStringList &)> expectedLines;
};

// An empty Before means that the section was missing, and the plan must then write the header as
// well: for the voice symbol, no lines become ".Voice" and "5 $", while ".Voice", "1 2 $" just
// gains "5 $".
QStringList Appended(const QStringList &Before, TVek4ABCSectionType S, const QString &Line) {
    QStringList r = Before.isEmpty() ? QStringList{ABC_SectionNames()[S]} : Before;
    r << Line;
    return r;
}

// Goes through ABC_TextReplaceItems_Add, which drops invalid items. A planner that returns an
// invalid item therefore yields an empty list and the text stays as it was, which the expectations
// then show as a missing change.
TVek4ABCTextReplaceItems One(const TrecVek4ABCTextReplaceItem &Item) {
    TVek4ABCTextReplaceItems items;
    ABC_TextReplaceItems_Add(items, Item);
    return items;
}

// Called separately for the plan and for the expected value, so it has to build an equal title on
// each call.
TrecVek4SectionTitleBuffer NewTitle() {
    TrecVek4SectionTitleBuffer t;
    t.SetToDefault(true);
    t.SetText(tbitTitle, QStringLiteral("Lullaby, op. 2"));
    t.SetText(tbitKeyAndMeters, QStringLiteral("{1=D,3/4}"));
    return t;
}

TrecVek4SectionItem_Page NewMemo() {
    TrecVek4SectionItem_Page item;
    item.SetToDefaultForMemo();
    item.Header.InitializeToMemo(TrecVek4PagePos::Create(1, QPointF(10, 20)));
    item.Memo.PrivateOptions.LayoutWidth = 40;
    // The comma is deliberate test data: commas also separate the fields of a page line, and
    // ParsedItemsAfterThePlan checks that this text comes back whole.
    item.Memo.PrivateOptions.SetABCText(QStringLiteral("Note, one"));
    return item;
}

TrecVek4ABCParseInfo_FontInfo NewTitleFont() {
    TrecVek4ABCParseInfo_FontInfo item;
    item.FontUsage = fuTitle;
    // With the regular style the expected line is "Title = 宋体, 6.00", without a bracketed style
    // part like the [B] in Blocks.
    item.FontInfo.Initialize(QStringLiteral("宋体"), 6, FontInfoStyle_Regular);
    return item;
}

TrecVek4ABCParseInfo_OptionItem NewPaper() {
    TrecVek4ABCParseInfo_OptionItem item;
    item.Initialize_Paper();
    // Only the first two numbers show up in the expected line, "Paper = 250, 176"; the four 20s do
    // not.
    item.Param_Paper.Initialize(250, 176, 20, 20, 20, 20);
    return item;
}

std::vector<TPlanCase> PlanCases() {
    return {
        {"option item", astOptions,
         [](const TVek4ABCBuffer &b) { return One(b.SectionOptions_EditItem(NewPaper())); },
         [](const QStringList &before) {
             QStringList r = before.isEmpty() ? QStringList{".Options"} : before;
             // Removing the old line and appending the new one equals a replacement in place only
             // because the block holds this single item. With a second option in Blocks the
             // expected order would have to be worked out differently.
             r.removeAll(QStringLiteral("Paper = 297, 210"));
             r << "Paper = 250, 176";
             return r;
         }},
        {"font item", astFonts,
         [](const TVek4ABCBuffer &b) { return One(b.SectionFonts_EditItem(NewTitleFont())); },
         [](const QStringList &before) {
             QStringList r = before.isEmpty() ? QStringList{".Fonts"} : before;
             r.removeAll(QStringLiteral("Title = Arial, 8.00, [B]"));
             r << "Title = 宋体, 6.00";
             return r;
         }},
        {"title block", astTitle,
         [](const TVek4ABCBuffer &b) { return One(b.SectionTitle_EditTitleBlock(NewTitle())); },
         [](const QStringList &) {
             // The earlier lines are ignored because the plan rewrites the whole section, header
             // included. Empty parts are skipped and lines trimmed to give the same form as the
             // non-blank lines from SectionLines.
             QStringList r = NewTitle().ToABCText(true).split(u'\r', Qt::SkipEmptyParts);
             for (QString &line : r)
                 line = line.trimmed();
             return r;
         }},
        {"voice symbol", astVoice,
         [](const TVek4ABCBuffer &b) { return One(b.SectionVoice_AppendSymbol("5")); },
         [](const QStringList &before) { return Appended(before, astVoice, "5 $"); }},
        {"verse", astWords,
         [](const TVek4ABCBuffer &b) { return One(b.SectionLyrics_AppendLyricsVerse("W2: lo lo")); },
         [](const QStringList &before) { return Appended(before, astWords, "W2: lo lo"); }},
        {"attachment", astAttachments,
         [](const TVek4ABCBuffer &b) {
             return One(b.SectionAttachments_AddItem("Text@1,2(0.00,-2.50) = Default, xyz"));
         },
         [](const QStringList &before) {
             return Appended(before, astAttachments, "Text@1,2(0.00,-2.50) = Default, xyz");
         }},
        {"page item", astPage, [](const TVek4ABCBuffer &b) { return One(b.SectionPage_AddItem(NewMemo())); },
         [](const QStringList &before) { return Appended(before, astPage, NewMemo().ToABCText()); }},
    };
}

} // namespace

TEST(AbcPlanners, EveryPlannerOnEveryDocumentShape) {
    for (const TPlanCase &c : PlanCases()) {
        // Seven planners times six shapes, less the voice symbol on empty text, gives 41
        // combinations.
        for (int shape = shEmptyText; shape <= shItemsLast; ++shape) {
            // A text without sections takes voice symbols as they are (tested on its own below).
            if (c.section == astVoice && shape == shEmptyText) continue;
            const QString text = MakeDocument(c.section, static_cast<TShape>(shape));
            // This parse serves both as input to the planner and as the baseline for the
            // expectations. The planned positions refer to exactly this text, so the items must be
            // applied to the same string.
            const TVek4ABCBuffer before(text);
            const QString after = ABC_ApplyReplaceItems(text, c.plan(before));
            const TVek4ABCBuffer b(after);
            const std::string where = std::string(c.name) + ", " + kShapeNames[shape] + ":\n" + Str(after);

            EXPECT_EQ(Str(SectionLines(b, c.section)), Str(c.expectedLines(SectionLines(before, c.section))))
                << where;
            // Nothing else changed: the same headers (the new section's added at the end) and the same
            // lines in every other section.
            QStringList headers = HeaderLines(before);
            // A section without a valid line range did not exist before, so its header must be new
            // and stand last. For the empty text the expected list is that one header alone.
            if (!before.GetSectionLineIndexRange(c.section).IsValid())
                headers << ABC_SectionNames()[c.section];
            EXPECT_EQ(Str(HeaderLines(b)), Str(headers)) << where;
            for (int s = 0; s < ABCSection_Count; ++s) {
                if (s == c.section) continue;
                EXPECT_EQ(Str(SectionLines(b, static_cast<TVek4ABCSectionType>(s))),
                          Str(SectionLines(before, static_cast<TVek4ABCSectionType>(s))))
                    << where;
            }
        }
    }
}

TEST(AbcPlanners, VoiceSymbolIntoATextWithoutSections) {
    // Without any section header the symbol goes in bare: no ".Voice" and no "$" are added. On
    // existing symbols a space separates it, so "1 2" and "3" give "1 2 3".
    EXPECT_EQ(ABC_ApplyReplaceItems(QString(), One(TVek4ABCBuffer(QString()).SectionVoice_AppendSymbol("1"))),
              "1");
    const QString text = QStringLiteral("1 2");
    EXPECT_EQ(ABC_ApplyReplaceItems(text, One(TVek4ABCBuffer(text).SectionVoice_AppendSymbol("3"))), "1 2 3");
}

TEST(AbcPlanners, AVoiceSymbolWithItsOwnReturnGetsNoSecondOne) {
    // An empty voice section, a text without one, and a voice with symbols.
    for (const QString &text : {QStringLiteral(".Voice\r"), QStringLiteral(".Words\rW1: la\r"),
                               QStringLiteral(".Voice\r1 2\r")}) {
        // None of the three texts contains a "$", so a count of 1 means that the symbol's own one
        // was kept and no other added.
        const QString after = ABC_ApplyReplaceItems(text, One(TVek4ABCBuffer(text).SectionVoice_AppendSymbol(" $ ")));
        EXPECT_EQ(after.count(u'$'), 1) << Str(after);
    }
}

TEST(AbcPlanners, ParsedItemsAfterThePlan) {
    // The page item and the title read back as what was planned.
    const QString text = MakeDocument(astPage, shHeaderOnlyBeforeHeader);
    const TVek4ABCBuffer b(
        ABC_ApplyReplaceItems(text, One(TVek4ABCBuffer(text).SectionPage_AddItem(NewMemo()))));
    // ASSERT rather than EXPECT, because the next checks index element 0 and must not run on an
    // empty buffer.
    ASSERT_EQ(b.Section_Page.Buffer.size(), 1u);
    EXPECT_EQ(b.Section_Page.Buffer[0].Value.Header.Location.PageIndex, 1);
    EXPECT_EQ(b.Section_Page.Buffer[0].Value.Memo.PrivateOptions.GetABCText(), "Note, one");

    // Here the title section already has items and ends the text without a CR, so the old values
    // must be gone completely for the parsed title to equal the new one.
    const QString song = MakeDocument(astTitle, shItemsLast);
    const TVek4ABCBuffer t(
        ABC_ApplyReplaceItems(song, One(TVek4ABCBuffer(song).SectionTitle_EditTitleBlock(NewTitle()))));
    EXPECT_TRUE(t.Section_Title.Buffer == NewTitle());
}

TEST(AbcPlanners, TitleEditsLeaveNoBlankLinesBehind) {
    // The same edit twice gives the same text: the section's lines are replaced, not piled up.
    QString text = QStringLiteral(
        ".Title\rTitle = Song\rLinePos = 0.0, 0.0, 16.0, 20.0, 16.0, 16.0, 20.0\r\r.Voice\r1 $\r");
    text = ABC_ApplyReplaceItems(text, One(TVek4ABCBuffer(text).SectionTitle_EditTitleBlock(NewTitle())));
    const QString once = text;
    // The text is parsed anew for the second plan, since the first edit has moved the positions
    // that the earlier buffer knew.
    text = ABC_ApplyReplaceItems(text, One(TVek4ABCBuffer(text).SectionTitle_EditTitleBlock(NewTitle())));
    EXPECT_EQ(Str(text), Str(once));
    // Exactly one blank line must remain before ".Voice"; the edit neither swallows it nor adds
    // another.
    EXPECT_TRUE(once.endsWith(QStringLiteral("20.0\r\r.Voice\r1 $\r"))) << Str(once);
}

namespace {

// Font service held in memory, so that the tests do not depend on the fonts of the machine. Fonts
// is public and can be filled directly, which bypasses the family substitution in SetFont.
class TFakeFonts : public TVek4FontRoleService {
public:
    TrecVek4FontInfos Fonts;
    QStringList Installed = {"Arial", "宋体"};

    void ResetToDefault() override { Fonts.SetToDefault_BuiltIn(); }
    void SetFont(TVek4FontUsage AUsage, const TrecVek4FontInfo &AFontInfo) override {
        Fonts[AUsage] = AFontInfo;
        // Only the family name is replaced when it is not in Installed; size and style stay as
        // given. The comparison ignores case, so "arial" is accepted as it is.
        if (!Installed.contains(AFontInfo.FamilyName, Qt::CaseInsensitive))
            Fonts[AUsage].FamilyName = QStringLiteral("Fallback");
    }
    TrecVek4FontInfo GetFont(TVek4FontUsage AUsage) const override { return Fonts[AUsage]; }
};

} // namespace

TEST(AbcPlanners, TitleBlockFontsOfAMissingSectionGetOneHeader) {
    TFakeFonts fonts;
    fonts.ResetToDefault();
    fonts.Fonts[fuTitle].Initialize(QStringLiteral("Arial"), 7, FontInfoStyle_Bold);
    const QString text = QStringLiteral(".Voice\r1 $");
    // All items are planned against the same text, before any of them is applied, yet only one of
    // them may bring the ".Fonts" header.
    const TVek4ABCTextReplaceItems items = TVek4ABCBuffer(text).SectionFonts_UpdateAllTitleBlockFonts(fonts);
    TVek4ABCBuffer b(ABC_ApplyReplaceItems(text, items));
    EXPECT_EQ(HeaderLines(b), QStringList({".Voice", ".Fonts"}));
    ASSERT_EQ(b.Section_Fonts.GetCount(), 7);
    TFakeFonts applied;
    b.UpdateFonts(applied);
    // Sizes are compared and families are not, since SetFont may have replaced a family with
    // "Fallback" on the way in.
    for (TVek4FontUsage role : SectionFonts_TitleBlockRoles())
        EXPECT_EQ(applied.GetFont(role).Size, fonts.GetFont(role).Size) << role;
    EXPECT_EQ(applied.GetFont(fuTitle).Style, FontInfoStyle_Bold);
}

TEST(AbcPlanners, SeveralItemsOfAMissingSectionGetOneHeader) {
    TrecVek4ABCParseInfo_OptionItem arc;
    arc.Initialize_Arc();
    arc.Param_Arc.DefaultShape = assFlatStroke;
    const QString text = QStringLiteral(".Voice\r1 $\r");
    const QString after =
        ABC_ApplyReplaceItems(text, TVek4ABCBuffer(text).SectionOptions_EditItems({NewPaper(), arc}));
    // The text already ends with a CR, so the one added in front of ".Options" forms a blank line
    // between the sections. Both items follow under a single header in the order passed.
    EXPECT_EQ(Str(after), ".Voice\r1 $\r\r.Options\rPaper = 250, 176\rArc = 3\r");
    TrecVek4SectionItem_Page second = NewMemo();
    second.Header.InitializeToTitleBlock(TrecVek4PagePos::Create(0, QPointF(5, 5)));
    const TVek4ABCBuffer b(
        ABC_ApplyReplaceItems(text, TVek4ABCBuffer(text).SectionPage_AddItems({NewMemo(), second})));
    EXPECT_EQ(HeaderLines(b), QStringList({".Voice", ".Page"}));
    EXPECT_EQ(b.Section_Page.Buffer.size(), 2u);
    const TVek4ABCBuffer c(
        ABC_ApplyReplaceItems(text, TVek4ABCBuffer(text).SectionAttachments_AddItems(
                                        {"Text@1,1(0,0) = Default, a", "Text@1,1(0,0) = Default, b"})));
    // Both attachments have the same location, 1,1(0,0), and both must be kept in the order given.
    // Str shows the lines joined by " / ".
    EXPECT_EQ(Str(SectionLines(c, astAttachments)),
              ".Attachments / Text@1,1(0,0) = Default, a / Text@1,1(0,0) = Default, b");
}

TEST(AbcPlanners, FontEditChangesTheLineThatApplies) {
    // Title occurs twice and the later line is the one in effect. The plan must therefore replace
    // the 6.00 line and leave the 5.00 line alone; editing the first would leave Arial in force.
    const QString text =
        QStringLiteral(".Fonts\rTitle = Arial, 5.00\rTitle = Arial, 6.00\rLyric = Arial, 3.00\r");
    const QString after =
        ABC_ApplyReplaceItems(text, One(TVek4ABCBuffer(text).SectionFonts_EditItem(NewTitleFont())));
    EXPECT_EQ(Str(after), ".Fonts\rTitle = Arial, 5.00\rTitle = 宋体, 6.00\rLyric = Arial, 3.00\r");
    TFakeFonts fonts;
    TVek4ABCBuffer(after).UpdateFonts(fonts);
    // "宋体" is in the Installed list of TFakeFonts, so the name comes through without being
    // replaced by "Fallback".
    EXPECT_EQ(fonts.GetFont(fuTitle).FamilyName, "宋体");
}

TEST(AbcPlanners, FormattingPlans) {
    // The voice holds an empty line, a line of spaces and a comment, followed by the blank line
    // before the next header. That last blank line must survive the voice plan.
    const QString text =
        QStringLiteral(".Voice\r1 2\r\r  \r/* c */\r3 $\r\r.Attachments\r\rText@1,1(0,0) = a\r\r");
    const TVek4ABCBuffer b(text);
    TVek4ABCTextReplaceItems items;
    ASSERT_TRUE(b.FormatSectionVoice_RemoveBlankLines(items));
    EXPECT_EQ(Str(ABC_ApplyReplaceItems(text, items)),
              ".Voice\r1 2\r/* c */\r3 $\r\r.Attachments\r\rText@1,1(0,0) = a\r\r");
    // The same items list is reused, and the expected text still has the blank lines of the voice.
    // The call must thus replace the earlier contents of the list, not add to them.
    ASSERT_TRUE(b.FormatSectionAttachments_RemoveBlankLines(items));
    EXPECT_EQ(Str(ABC_ApplyReplaceItems(text, items)),
              ".Voice\r1 2\r\r  \r/* c */\r3 $\r\r.Attachments\rText@1,1(0,0) = a\r\r");
    // Only comments inside the voice's text range go; that range ends with the last symbol read.
    EXPECT_FALSE(TVek4ABCBuffer(QStringLiteral(".Voice\r/* c */")).FormatSectionVoice_RemoveComment(items));
}
