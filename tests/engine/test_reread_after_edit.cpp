// A text buffer made from the previous one after an edit must equal the buffer read from the whole new
// text, and so must the page model built from it. Random edits (seeded) over every fixture that opens as
// a score and over generated songs compare, after each edit, the lines, comments, pieces and line types,
// every section's records with all their text ranges, and the page-model signature. A few chosen edits
// check which of them are read from the previous buffer and which from the whole text.

#include "../../bench/BenchSong.h"
#include "../foundation/GuiAppForTests.h"

#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.ABC.Buffer.h"
#include "Vek4.ABC.BufferDump.h"
#include "Vek4.ABC.DocumentFile.h"
#include "Vek4.ABC.SymbolNote.h"
#include "Vek4.ABC.SymbolText.h"
#include "Vek4.ABC.VoiceDump.h"
#include "Vek4.Basic.DocumentScope.h"
#include "Vek4.Basic.MusicFont.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Buffer.SimpleBufferDump.h"

#include <QDir>
#include <QDirIterator>

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {

QString R(const TKtRange &A) {
    return QStringLiteral("%1+%2").arg(A.StartIndex).arg(A.Length);
}

QString Ranges(const TKtRangeArray &A) {
    QString s;
    for (const TKtRange &r : A)
        s += R(r) + u' ';
    return s;
}

QString HeaderRanges(const TrecVek4ABCParseInfo_SymbolHeader &H) {
    QString s = QStringLiteral("[%1 %2").arg(int(H.aType)).arg(R(H.ABCTextRange));
    for (const TrecVek4ABCTokenInfoItem &t : H.TokenItems)
        s += QStringLiteral(" %1:%2").arg(int(t.aType)).arg(R(t.ABCTextRange));
    return s + u']';
}

// Every text range a voice record holds, its pieces' too.
QString RecordRanges(const TrecVek4ABCParseInfo_SymbolHeader &H) {
    QString s = HeaderRanges(H);
    if (H.aType == pitNote) {
        const auto &n = static_cast<const TrecVek4ABCParseInfo_Note &>(H);
        s += HeaderRanges(n.Pitches) + HeaderRanges(n.Duration);
        if (n.HasRarePieces()) {
            s += HeaderRanges(n.ArcStartings()) + HeaderRanges(n.Articulations()) + HeaderRanges(n.Grace()) +
                 HeaderRanges(n.ControlOptions()) + HeaderRanges(n.ArcEndings());
            for (const auto &a : n.ArcStartings().Value)
                s += R(a.TextRange) + u' ';
            for (const auto &a : n.Articulations().Value)
                s += R(a.TextRange) + u' ';
        }
    } else if (H.aType == pitText) {
        for (const auto &e : static_cast<const TrecVek4ABCParseInfo_Text &>(H).ElementArrayWithParseInfo)
            s += HeaderRanges(e);
    }
    return s;
}

// What is compared: everything a reader of the buffer sees.
QString BufferAccount(const TVek4ABCBuffer &B) {
    QString s = B.GetABCText() + QStringLiteral("\n--lines ") + Ranges(B.LineRangeArray) +
                QStringLiteral("\n--comments ") + Ranges(B.CommentRangeArray) + QStringLiteral("\n--pieces ");
    for (const auto &pieces : B.NonCommentRangesArrayArray)
        s += Ranges(pieces) + u'/';
    s += QStringLiteral("\n--types ");
    for (int32_t i = 0; i < B.GetABCLinesCount(); ++i)
        s += QStringLiteral("%1:%2,%3,%4 ")
                 .arg(int(B.LineTypeArray[i]))
                 .arg(B.LineWithCommnet(i))
                 .arg(B.LineIsNonEmpy(i))
                 .arg(B.GetABCTextOfLine(i).size());
    s += QStringLiteral("\n--sections ");
    for (int k = 0; k < ABCSection_Count; ++k)
        s += R(B.GetSectionLineIndexRange(TVek4ABCSectionType(k))) + u' ' +
             R(B.GetSectionABCTextRange(TVek4ABCSectionType(k))) + u' ';
    s += QStringLiteral("\n--words ") + R(B.Section_Lyrics.ABCTextRange_All) + u' ' +
         R(B.Section_Lyrics.ABCTextRange_SectionName);
    for (const auto &verse : B.Section_Lyrics.VerseBuffer) {
        s += QStringLiteral("\nverse ") + R(verse.ABCTextRange) + HeaderRanges(verse.VersePrefix.Header) +
             R(verse.AttachIndexRange) + QString::number(verse.FromBasicIndex);
        for (const auto &syllable : verse.LyricsArray)
            s += HeaderRanges(syllable.Header) + HeaderRanges(syllable.Text.Header) +
                 HeaderRanges(syllable.RightLocation().Header) + QString::number(syllable.Text.bLineBreak);
    }
    s += QStringLiteral("\n--dump\n") + ABC_Buffer_Dump(B) + QStringLiteral("--voice\n");
    for (const auto &record : B.Section_Voice.Buffer)
        s += ABC_VoiceSymbol_DumpText(B.GetABCText(), *record, true) + u' ' + RecordRanges(*record) + u'\n';
    return s;
}

// The signature of the model of ABuffer, built over APrevious when given, as the editor builds it.
QString ModelSignature(TVek4ABCBuffer &ABuffer, std::unique_ptr<TVek4SimpleBuffer> &AModel,
                       const TVek4SimpleBuffer *APrevious = nullptr) {
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    const TVek4DocumentScope Scope(&g, TVek4DocumentScope::dssDefaults);
    AModel = std::make_unique<TVek4SimpleBuffer>(ABuffer, TVek4SimpleBuffer::TRequestHMIDocOptionsHandler(),
                                                 TVek4SimpleBuffer::TStepTimeObserver(), APrevious);
    return SimpleBuffer_Signature(*AModel);
}

struct TEdit {
    int32_t Start = 0, Removed = 0;
    QString Inserted;
};

// Mostly a few characters inside a voice, words or attachments line (of ASection when given); now and then
// anywhere.
TEdit RandomEdit(const TVek4ABCBuffer &B, std::mt19937 &Rng, int ASection = -1) {
    static const QStringList Pieces = {
        QStringLiteral("1"),   QStringLiteral("5"),   QStringLiteral("0"),    QStringLiteral(" "),
        QStringLiteral("_"),   QStringLiteral("-"),   QStringLiteral("."),    QStringLiteral("|"),
        QStringLiteral("("),   QStringLiteral(")"),   QStringLiteral("{"),    QStringLiteral("}"),
        QStringLiteral("\""),  QStringLiteral("$"),   QStringLiteral("#"),    QStringLiteral("\r"),
        QStringLiteral("g"),   QStringLiteral("//"),  QStringLiteral("la "),  QStringLiteral("{C:1.5}"),
        QStringLiteral("[1."), QStringLiteral("2/4"), QStringLiteral("@1,1"), QStringLiteral("/* x */")};
    // Now and then what changes the lines around: comments left open, prefixes, headers.
    static const QStringList Rare = {QStringLiteral("/*"),      QStringLiteral("*/"),
                                     QStringLiteral("V:"),      QStringLiteral("W1:"),
                                     QStringLiteral(".Page\r"), QStringLiteral(".X\r")};
    const auto pick = [&](int32_t N) { return N <= 0 ? 0 : int32_t(Rng() % uint32_t(N)); };
    const int32_t length = int32_t(B.GetABCText().size());
    TEdit e;
    int32_t line = -1;
    if (pick(8) != 0) {
        static const TVek4ABCSectionType Sections[] = {astVoice, astVoice, astVoice, astWords,
                                                       astAttachments};
        const TKtRange lines =
            B.GetSectionLineIndexRange(ASection >= 0 ? TVek4ABCSectionType(ASection) : Sections[pick(5)]);
        if (lines.IsNonEmpty()) line = lines.StartIndex + pick(lines.Length);
    }
    if (B.CheckLineIndex(line)) {
        const TKtRange r = B.LineRangeArray[line];
        e.Start = r.StartIndex + pick(r.Length);
    } else {
        e.Start = pick(length + 1);
    }
    const int32_t kind = pick(3); // insert, delete, replace
    if (kind != 0) e.Removed = std::min(1 + pick(3), length - e.Start);
    if (kind != 1)
        e.Inserted = pick(20) ? Pieces[pick(int32_t(Pieces.size()))] : Rare[pick(int32_t(Rare.size()))];
    return e;
}

class RereadAfterEdit : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(EnsureGuiApplication());
        if (!MusicFont()) MusicFont_Create();
    }

    int32_t FEdits = 0, FFromPrevious = 0, FShapesTakenOver = 0, FTwoPlaces = 0, FTwoPlacesFromPrevious = 0;

    // AEdits random edits one after another, each compared with the whole reading of its text; every
    // tenth edit starts again from AText, so that a broken header does not end the reading from the
    // previous buffer for the rest of the run.
    void RunEdits(const QString &AName, const QString &AText, int32_t AEdits, uint32_t ASeed) {
        std::mt19937 rng(ASeed);
        std::unique_ptr<TVek4ABCBuffer> buffer;
        std::unique_ptr<TVek4SimpleBuffer> model;
        for (int32_t n = 0; n < AEdits; ++n) {
            if (n % 10 == 0) {
                model.reset();
                buffer = std::make_unique<TVek4ABCBuffer>(AText);
                ModelSignature(*buffer, model);
            }
            TEdit e = RandomEdit(*buffer, rng);
            // Now and then two places at once, as a typed note and the attachments it renumbers: one in the
            // voice, one in the words or attachments after it; now and then a third in the attachments after
            // the words.
            TEdit later, last;
            if (n % 4 == 2) {
                const TEdit inVoice = RandomEdit(*buffer, rng, astVoice);
                const TEdit second = RandomEdit(*buffer, rng, n % 8 == 2 ? astAttachments : astWords);
                if (second.Start > inVoice.Start + inVoice.Removed) e = inVoice, later = second;
                const TEdit third = RandomEdit(*buffer, rng, astAttachments);
                if (n % 8 == 6 && later.Start > 0 && third.Start > later.Start + later.Removed) last = third;
            }
            QString text = buffer->GetABCText();
            if (last.Start > 0) text.replace(last.Start, last.Removed, last.Inserted);
            if (later.Start > 0) text.replace(later.Start, later.Removed, later.Inserted);
            text.replace(e.Start, e.Removed, e.Inserted);
            // Both ways in: the replacement itself, and the whole new text as the editor hands it over.
            std::unique_ptr<TVek4ABCBuffer> next =
                n % 2 ? TVek4ABCBuffer::CreateAfterReplace(*buffer, e.Start, e.Removed, e.Inserted)
                      : TVek4ABCBuffer::CreateAfterEdit(*buffer, text);
            auto whole = std::make_unique<TVek4ABCBuffer>(text);
            const std::string where = QStringLiteral("%1, edit %2: at %3 -%4 +\"%5\"")
                                          .arg(AName)
                                          .arg(n)
                                          .arg(e.Start)
                                          .arg(e.Removed)
                                          .arg(QString(e.Inserted).replace(u'\r', QStringLiteral("\\r")))
                                          .toStdString() +
                                      (later.Start > 0 ? " and at " + std::to_string(later.Start) + " -" +
                                                             std::to_string(later.Removed) + " +\"" +
                                                             later.Inserted.toStdString() + '"'
                                                       : std::string());
            ASSERT_EQ(BufferAccount(*next).toStdString(), BufferAccount(*whole).toStdString()) << where;
            std::unique_ptr<TVek4SimpleBuffer> nextModel, wholeModel;
            const QString built = ModelSignature(*next, nextModel, model.get());
            ASSERT_EQ(built.toStdString(), ModelSignature(*whole, wholeModel).toStdString()) << where;
            ++FEdits;
            FFromPrevious += next->IsReadFromPrevious();
            FTwoPlaces += later.Start > 0;
            FTwoPlacesFromPrevious += later.Start > 0 && next->IsReadFromPrevious();
            FShapesTakenOver += nextModel->SymbolShapes_WereTakenOver();
            // The editor's order: the old model goes before its buffer.
            model = std::move(nextModel);
            buffer = std::move(next);
        }
    }
};

TEST_F(RereadAfterEdit, RandomEditsOverEveryFixtureAndGeneratedSongs) {
    int32_t documents = 0;
    uint32_t seed = 1;
    QDirIterator it(QStringLiteral(VEKARN_FIXTURES), {QStringLiteral("*.vekabc")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QString text;
        int32_t version = 0;
        if (ABC_Document_LoadFromFile(path, text, version) != dlrOK) continue;
        RunEdits(QDir(QStringLiteral(VEKARN_FIXTURES)).relativeFilePath(path), text, 30, seed++);
        if (HasFatalFailure()) return;
        ++documents;
    }
    EXPECT_GT(documents, 10);
    RunEdits(QStringLiteral("song with verses"), Bench_SongWithVerses(3), 200, 7);
    if (HasFatalFailure()) return;
    RunEdits(QStringLiteral("generated song"), Bench_GeneratedSong(30), 200, 8);
    // The point of it: many of these edits are read from the previous buffer, and most models take the
    // outlines of the one before over.
    EXPECT_GT(FFromPrevious * 5, FEdits) << FFromPrevious << " of " << FEdits;
    EXPECT_GT(FShapesTakenOver * 2, FEdits) << FShapesTakenOver << " of " << FEdits;
    EXPECT_GT(FTwoPlacesFromPrevious * 4, FTwoPlaces) << FTwoPlacesFromPrevious << " of " << FTwoPlaces;
}

// Each text built over the model of the one before it, as one edit after another: an edit of the fonts or
// options makes every outline anew, one elsewhere takes them over; every model equals a full rebuild.
TEST_F(RereadAfterEdit, OutlinesAreTakenOverOnlyWhileFontsAndOptionsStay) {
    const QString song = Bench_SongWithVerses(2);
    const auto with = [&song](const char *ASection, const char *ALine) {
        const QString header = QLatin1String(ASection) + u'\r';
        return QString(song).replace(header, header + QLatin1String(ALine) + u'\r');
    };
    QString voiceEdited = song;
    voiceEdited.replace(QStringLiteral("3 3 4 5 | 5 4"), QStringLiteral("3 3 4 5 | 6 4"));
    const struct {
        const char *What;
        QString Text;
        bool bTakenOver;
    } steps[] = {
        {"the song", song, false},
        {"a note of the voice", voiceEdited, true},
        {"the lyric font", with(".Fonts", "Lyric = Arial, 16"), false},
        {"the attached texts' font", with(".Fonts", "Text = Arial, 14"), false},
        {"the fonts as they were", song, false},
        {"the same text again", song, true},
        {"the note digit's size", with(".Options", "Digit = 0, 30, 0.80"), false},
        {"the options as they were", song, false},
        {"a note of the voice again", voiceEdited, true},
    };
    std::unique_ptr<TVek4ABCBuffer> buffer;
    std::unique_ptr<TVek4SimpleBuffer> model;
    for (const auto &step : steps) {
        SCOPED_TRACE(step.What);
        auto next = std::make_unique<TVek4ABCBuffer>(step.Text);
        std::unique_ptr<TVek4SimpleBuffer> nextModel, wholeModel;
        const QString built = ModelSignature(*next, nextModel, model.get());
        TVek4ABCBuffer whole(step.Text);
        EXPECT_EQ(built.toStdString(), ModelSignature(whole, wholeModel).toStdString());
        EXPECT_EQ(nextModel->SymbolShapes_WereTakenOver(), step.bTakenOver);
        model = std::move(nextModel);
        buffer = std::move(next);
    }
}

TEST_F(RereadAfterEdit, WhichEditsAreReadFromThePreviousBuffer) {
    const QString text =
        QStringLiteral(".Options\r.Title\rTitle = T\r.Voice\r1 2 3 4 | // c\r5 6 7 1 |\r"
                       "1 2 3 4 |]\r.Words\rla la la\r.Attachments\r"
                       "Often@5,1(0.00,3.00) = Force-1, {}\rOften@9,1(0.00,3.00) = Force-1, {}\r"
                       ".Page\r");
    const int32_t attachment = int32_t(text.indexOf(QStringLiteral("Often@9")));
    const int32_t voiceLine = int32_t(text.indexOf(QStringLiteral("5 6")));
    const struct {
        const char *Name;
        int32_t Start, Removed;
        QString Inserted;
        bool bFromPrevious;
    } cases[] = {
        {"a digit typed in the voice", voiceLine + 1, 0, QStringLiteral(" 3"), true},
        {"a note replaced", voiceLine, 1, QStringLiteral("6"), true},
        {"Enter in the voice", voiceLine + 4, 0, QStringLiteral("\r"), true},
        {"a voice line deleted", voiceLine, 10, QString(), true},
        {"a line comment typed", voiceLine, 0, QStringLiteral("// "), true},
        {"a section header typed", voiceLine, 0, QStringLiteral(".Page\r"), false},
        {"a voice prefix typed", voiceLine, 0, QStringLiteral("V:"), false},
        {"a block comment opened", voiceLine, 0, QStringLiteral("/* "), false},
        {"across two sections", voiceLine + 12, 12, QString(), false},
        {"in the words", int32_t(text.indexOf(QStringLiteral("la la"))), 0, QStringLiteral("li "), true},
        {"an attachment moved", attachment + 6, 1, QStringLiteral("10"), true},
        {"an attachment line added", attachment, 0, QStringLiteral("Often@2,1 = Force-1, {}\r"), true},
        {"a header typed in the attachments", attachment, 0, QStringLiteral(".X\r"), false},
        {"in the title", int32_t(text.indexOf(QStringLiteral("= T"))) + 2, 0, QStringLiteral("x"), false},
    };
    for (const auto &c : cases) {
        TVek4ABCBuffer previous(text);
        const auto next = TVek4ABCBuffer::CreateAfterReplace(previous, c.Start, c.Removed, c.Inserted);
        QString expected = text;
        expected.replace(c.Start, c.Removed, c.Inserted);
        EXPECT_EQ(next->IsReadFromPrevious(), c.bFromPrevious) << c.Name;
        EXPECT_EQ(BufferAccount(*next).toStdString(), BufferAccount(TVek4ABCBuffer(expected)).toStdString())
            << c.Name;
    }
    // The editor hands over the whole text: a note typed renumbers the attachments after it, two places
    // apart, and both are read from the previous buffer; a change that also reaches a header is not.
    const auto edited = [&](std::initializer_list<std::pair<const char *, const char *>> AChanges) {
        QString t = text;
        for (const auto &[From, To] : AChanges)
            t.replace(QLatin1String(From), QLatin1String(To));
        return t;
    };
    const struct {
        const char *Name;
        QString Text;
        bool bFromPrevious;
    } edits[] = {
        {"a note typed, the attachments renumbered",
         edited({{"5 6 7 1", "5 6 3 7 1"}, {"@5,", "@6,"}, {"@9,", "@10,"}}), true},
        {"a note deleted, one attachment renumbered", edited({{"1 2 3 4 |]", "1 2 4 |]"}, {"@9,", "@8,"}}),
         true},
        {"a note typed and a verse changed", edited({{"5 6 7 1", "5 6 7 7 1"}, {"la la la", "la la"}}), true},
        {"a note typed and the attachments' header renamed",
         edited({{"5 6 7 1", "5 6 3 7 1"}, {".Attachments", ".Attachment"}}), false},
    };
    for (const auto &c : edits) {
        TVek4ABCBuffer previous(text);
        const auto next = TVek4ABCBuffer::CreateAfterEdit(previous, c.Text);
        EXPECT_EQ(next->IsReadFromPrevious(), c.bFromPrevious) << c.Name;
        EXPECT_EQ(BufferAccount(*next).toStdString(), BufferAccount(TVek4ABCBuffer(c.Text)).toStdString())
            << c.Name;
    }
}

} // namespace
