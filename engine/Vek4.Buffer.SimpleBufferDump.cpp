/*
 * Turns a laid-out score model into plain text in two forms. The dump lists the model's buffers
 * first and then what was derived from them (songs, measures, arcs, voltas, lines, lyric rows,
 * pages, systems). The signature gives each symbol its page, line, source text and ink box, then
 * closes with the title block and some of the same tables. Both append to one QString through
 * small helpers that take the model by reference, and the later tables refer to symbols by the
 * index that starts their rows. The lyric rows also update the underline connect statuses held in
 * the model. A signature can be made straight from ABC text as well, in which case the graphics,
 * scope, buffer and model are created here.
 */
#include "Vek4.Buffer.SimpleBufferDump.h"

#include "MyUtils.Format.h"
#include "Vek4.ABC.Buffer.h"
#include "Vek4.Basic.DocumentScope.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Symbol.Lyric.h"

#include <iterator>
#include <map>

namespace {

// The table is indexed by the numeric value of the symbol type, so its 23 names must stay in the
// order of the enumerators. Value 4 gives "lyric", and a value of 23 or more gives "?" instead of
// reading past the table.
const char *KindName(TVek4SymbolType AType) {
    static const char *const Names[] = {
        "none",         "note",       "barline",      "arc",   "lyric",       "accomp",
        "key",          "meter",      "articulation", "volta", "text",        "attach-text",
        "attach-volta", "attach-arc", "dynamic",      "often", "extend",      "branch",
        "return",       "brace",      "attach-lyric", "memo",  "title-block",
    };
    return AType < std::size(Names) ? Names[AType] : "?";
}

// Fixed precision for positions, sizes and factors. The measure sums and the first line top don't
// pass through here: they go to QString::arg as doubles and get its default number format.
QString Num(double V) {
    return FloatToFixedText(V, 2);
}

// The last two numbers are width and height, not the far corner: a box from x 10 to x 15 prints a
// width of 5.
QString RectText(const TGPRectF &R) {
    return QStringLiteral("(%1, %2, %3 x %4)").arg(Num(R.x()), Num(R.y()), Num(R.width()), Num(R.height()));
}

// Written as start and length: a range that starts at 4 and holds three items is "4+3". The Ends
// helpers further down write the same range with its inclusive last index, "4-6", so the two forms
// must not be mixed up when reading the output.
QString RangeText(const TKtRange &R) {
    return R.IsValid() ? QStringLiteral("%1+%2").arg(R.StartIndex).arg(R.Length) : QStringLiteral("-");
}

// Where a symbol came from: the voice record's text, or the section item it names.
QString Source(const TVek4SimpleBuffer &M, const TVek4Symbol &S) {
    const TrecVek4CalcInfo_SymboABCTextInfo &I = S.CalcInfo.SymbolABCTextInfo;
    const TVek4ABCBuffer &T = M.GetABCBuffer();
    switch (I.aType) {
    case spwabtSectionVoice: {
        const auto &Items = T.Section_Voice.Buffer;
        const int32_t i = I.SectionVoice_BufferIndex();
        // The bounds are tested before the element is touched, and the record itself may be null.
        // In each of these cases just the number is printed, so a symbol with a stale or unset
        // index still gets its row.
        if (i < 0 || i >= static_cast<int32_t>(Items.size()) || !Items[size_t(i)])
            return QStringLiteral("voice #%1").arg(i);
        const TKtRange R = Items[size_t(i)]->ABCTextRange;
        return QStringLiteral("voice #%1 @%2 \"%3\"").arg(i).arg(RangeText(R), T.GetABCTextFromRange(R));
    }
    case spwabtSectionLyrics:
        return QStringLiteral("words verse %1 syllable %2")
            .arg(I.SectionLyrics_VerseBufferIndex())
            .arg(I.SectionLyrics_VerseBufferPos);
    case spwabtSectionAttachments:
        return QStringLiteral("attachments #%1").arg(I.SectionAttachments_BufferIndex());
    case spwabtSectionPage:
        return QStringLiteral("page #%1").arg(I.SectionPage_BufferIndex());
    // Symbols that name no section item are traced through the basic symbol they hang on; a
    // negative index means there is none and gives "-".
    default: {
        const int32_t On = S.CalcInfo.InfoWhenAsAttachSymbol.SourceIndex;
        return On >= 0 ? QStringLiteral("on basic %1").arg(On) : QStringLiteral("-");
    }
    }
}

// One loop serves the three symbol buffers, with the getter handed in as a member function
// pointer. ACount is printed as given and includes null slots, while the rows skip them, so the
// row numbers can have gaps but stay equal to the buffer indexes.
void DumpBuffer(QString &Out, const TVek4SimpleBuffer &M, const char *AName, int32_t ACount,
                TVek4Symbol *(TVek4SimpleBuffer::*AGet)(int32_t) const) {
    Out += QStringLiteral("%1: %2\n").arg(QLatin1String(AName)).arg(ACount);
    for (int32_t i = 0; i < ACount; ++i) {
        const TVek4Symbol *S = (M.*AGet)(i);
        if (!S) continue;
        // The kind, source and coordinates go into a single arg call, which fills its markers in
        // one pass. The source can hold ABC text with percent signs; with chained calls a "%4"
        // inside that text would be taken for a marker and replaced by a coordinate.
        Out += QStringLiteral("  %1 %2 %3 at (%4, %5)")
                   .arg(i)
                   .arg(QLatin1String(KindName(S->SymbolType())), Source(M, *S), Num(S->GetPos().x()),
                        Num(S->GetPos().y()));
        // This part belongs to basic symbols alone, which is why the line break is added
        // separately after it.
        if (S->IsBasicSymbol())
            Out +=
                QStringLiteral(" aw %1%2")
                    .arg(Num(S->GetAWCoef()), S->GetAWCoefIsLocked() ? QStringLiteral(" locked") : QString());
        Out += QLatin1Char('\n');
    }
}

// The short list used by the signature: ranges without MIDI numbers or events, so a change in
// those alone doesn't alter this section.
void AppendSongs(QString &Out, const TVek4SimpleBuffer &M) {
    Out += QStringLiteral("songs: %1\n").arg(M.SectionInfo_GetCount());
    for (const TrecVek4SectionInfoItem &Song : M.SectionInfoArray)
        Out += QStringLiteral("  basic %1\n").arg(RangeText(Song.BasicIndexRange));
}

// The MIDI numbers of every note of the song that is not a rest, "+" between the pitches of one note.
QString SongMidiLine(const TVek4SimpleBuffer &M, const TKtRange &ASongRange) {
    QString Line = QStringLiteral("  midi:");
    // The end index is inclusive. The test for an empty range sits in the loop condition, so an
    // empty song yields just the "midi:" label and its end index is not used.
    for (int32_t i = ASongRange.StartIndex; ASongRange.IsNonEmpty() && i <= ASongRange.GetEndIndex(); ++i) {
        if (!M.Basic_IsNote(i) || M.Basic_IsNote_Rest(i)) continue;
        QStringList Numbers;
        for (uint8_t n : M.Basic_GetSymbol(i)->CalcInfo.MidiNotes)
            Numbers << QString::number(n);
        // A chord with the numbers 60, 64 and 67 becomes "60+64+67". A note that is no rest but
        // has no numbers still takes its place as "-", so the entries keep matching the notes in
        // order.
        Line += QLatin1Char(' ') + (Numbers.isEmpty() ? QStringLiteral("-") : Numbers.join(QLatin1Char('+')));
    }
    return Line + QLatin1Char('\n');
}

// Each value has its own validity test, because an event may set just some of them. One at
// position 0 that sets only a tempo of 120 reads "event 0 meter - key - tempo 120 voice -
// transpose -". Several voice programs are joined with commas.
QString EventLine(const TrecMeterAndKeyAndTempoChangeEventItem &E) {
    const TrecVek5MeterAndKeyAndTempo &V = E.Value;
    const QString Unset = QStringLiteral("-");
    QStringList Programs;
    for (int32_t p : V.Voice.Programs)
        Programs << QString::number(p);
    return QStringLiteral("  event %1 meter %2 key %3 tempo %4 voice %5 transpose %6\n")
        .arg(E.Pos)
        .arg(V.MeterIsValid() ? V.Meter.ToABCString(false) : Unset,
             V.KeyIsValid() ? V.Key.ToABCString(false) : Unset,
             V.TempoIsValid() ? QString::number(V.Tempo) : Unset,
             V.VoiceIsValid() ? Programs.join(QLatin1Char(',')) : Unset,
             V.ExtraTransposeIsValid() ? QString::number(V.ExtraTranspose) : Unset);
}

// The songs as AppendSongs lists them, each followed by what it plays: its MIDI numbers, its events and
// what ASongExtra adds.
void AppendSongsWithPlayInfo(QString &Out, const TVek4SimpleBuffer &M,
                             const TSimpleBufferDump_SongLines &ASongExtra) {
    Out += QStringLiteral("songs: %1\n").arg(M.SectionInfo_GetCount());
    for (int32_t s = 0; s < M.SectionInfo_GetCount(); ++s) {
        const TKtRange R = M.SectionInfoArray[size_t(s)].BasicIndexRange;
        Out += QStringLiteral("  basic %1\n").arg(RangeText(R));
        Out += SongMidiLine(M, R);
        // The event lists are indexed by song, but the outer array may be shorter than the number
        // of songs; a song beyond its end simply gets no event rows.
        if (size_t(s) < M.EventArray_MeterAndKeyAndTempoChange.size())
            for (const TrecMeterAndKeyAndTempoChangeEventItem &E :
                 M.EventArray_MeterAndKeyAndTempoChange[size_t(s)])
                Out += EventLine(E);
        // The callback is optional and runs once per song, after the song's events. Its text is
        // appended unchanged, so it has to bring its own indentation and line breaks.
        if (ASongExtra) Out += ASongExtra(M, s);
    }
}

// Each system's lines, part count, system measures and the meter each system measure is played in.
void AppendSystems(QString &Out, const TVek4SimpleBuffer &M) {
    // Inclusive first and last index, so a single item at 3 prints "3-3". An empty range is caught
    // first, since it has no last index to show.
    auto Ends = [](const TKtRange &R) {
        return R.IsNonEmpty() ? QStringLiteral("%1-%2").arg(R.StartIndex).arg(R.GetEndIndex())
                              : QStringLiteral("-");
    };
    Out += QStringLiteral("systems: %1\n").arg(M.GetSystemLineCount());
    for (int32_t i = 0; i < M.GetSystemLineCount(); ++i) {
        const TrecVek4SystemLineInfoItem &S = M.SystemLineInfoArray[size_t(i)];
        QStringList Meters;
        for (const TrecVek4Meter &Meter : S.MeasureMeterArray)
            Meters << Meter.ToABCString(false);
        // Each arg call fills the lowest numbered marker that is left, so the order of the calls
        // must follow the numbers in the format string. Moving a call moves its value to another
        // column.
        Out += QStringLiteral("  %1 lines %2 parts %3 measures %4 meters %5\n")
                   .arg(i)
                   .arg(Ends(S.LineIndexRange))
                   .arg(S.GetPartsCount())
                   .arg(Ends(S.MeasureIndexRange_System), Meters.join(QLatin1Char(' ')));
    }
}

void AppendMeasures(QString &Out, const TVek4SimpleBuffer &M) {
    Out += QStringLiteral("measures: %1\n").arg(M.Measure_GetCount());
    for (int32_t m = 0; m < M.Measure_GetCount(); ++m)
        Out +=
            QStringLiteral("  %1 basic %2 sum %3 meter %4 final %5\n")
                .arg(m)
                .arg(RangeText(M.Measure_GetBasicIndexRange(m)))
                .arg(double(M.Measure_GetDVSum(m)))
                .arg(M.Measure_GetMeter(m).ToABCString(false), M.Measure_GetFinalMeter(m).ToABCString(false));
}

void AppendLines(QString &Out, const TVek4SimpleBuffer &M) {
    Out += QStringLiteral("lines: %1\n").arg(M.LineInfoArray.size());
    for (size_t i = 0; i < M.LineInfoArray.size(); ++i) {
        const TrecVek4LineInfoItem &L = M.LineInfoArray[i];
        // Nothing separates %3 from %4 in the format, so the "return" text carries its own leading
        // space and a line without it leaves no gap.
        Out += QStringLiteral("  %1 measures %2 basic %3%4 baseline %5 zoom %6 bounds %7\n")
                   .arg(i)
                   .arg(RangeText(L.MeasureIndexRange), RangeText(L.BasicIndexRange),
                        L.bWithReturn ? QStringLiteral(" return") : QString(), Num(L.BaselineY),
                        Num(L.ZoomFactor), RectText(L.Bounds.Layout));
    }
}

// The lines holding lyrics: each one's first lyric line, the compound verses it relocates, the runs of
// notes whose underlines join; then its lyric rows from the top, each syllable with its note.
void AppendLyricRows(QString &Out, const TVek4SimpleBuffer &M) {
    auto VerseText = [](int32_t V) { return V >= 0 ? QString::number(V) : QStringLiteral("-"); };
    // Rows are collected apart from Out because the heading that precedes them holds a count known
    // only after the loop.
    QString Lines;
    int32_t Count = 0;
    for (int32_t l = 0; l < M.Line_GetCount(); ++l) {
        const TrecVek4LineInfoItem &Line = M.LineInfoArray[size_t(l)];
        const TKtRange R = Line.BasicIndexRange;
        if (M.Lyric_FindBasicIndexWithLyric(R, false) < 0) continue;
        ++Count;
        // The connect statuses are set as drawing sets them before it asks for the runs.
        const_cast<TVek4SimpleBuffer &>(M)._UnderlineConnect_Update(R);
        QStringList Runs;
        for (const TKtRange &Run : M._UnderlineConnect_GetInfoArray_Notes(R))
            Runs << QStringLiteral("%1-%2").arg(Run.StartIndex).arg(Run.GetEndIndex());
        Lines += QStringLiteral("  line %1 first %2 split %3 compound %4 underlines %5\n")
                     .arg(l)
                     .arg(Num(Line.VertOffset_FirstLyricLine),
                          VerseText(Line.LyricVerseBufferIndex_RelocatedCompoundVerse_CompoundToSplit),
                          VerseText(Line.LyricVerseBufferIndex_RelocatedCompoundVerse_SplitToCompound),
                          Runs.isEmpty() ? QStringLiteral("-") : Runs.join(QLatin1Char(' ')));
        // Rows by their offset below the baseline, in hundredths of a millimetre.
        std::map<qint64, QStringList> Rows;
        for (int32_t i = R.StartIndex; i <= R.GetEndIndex(); ++i)
            for (int32_t a : M.Basic_GetSymbol(i)->CalcInfo.AttachmentsInfo().Lyrics.AttachIndexArray) {
                // The cast gives null both for a null symbol and for one of another class, so the
                // test below it covers the two cases.
                const auto *L = dynamic_cast<const TVek4SymbolLyric *>(M.Attach_GetSymbol(a));
                if (!L) continue;
                const double y = L->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx.y();
                // Rounding to whole hundredths lets syllables of one row meet under the same key
                // despite tiny differences: 12.341 and 12.338 both become 1234 and print as 12.34.
                // The map keeps its keys in ascending order, which yields the rows from the top
                // down. Inner line breaks in a syllable are folded to spaces, so they can't split
                // the row.
                Rows[qRound64(y * 100)]
                    << QStringLiteral("%1@%2").arg(L->SymbolRec.Data.Text.simplified()).arg(i);
            }
        int32_t Row = 0;
        for (const auto &[y, Syllables] : Rows)
            Lines += QStringLiteral("  line %1 row %2 y %3: %4\n")
                         .arg(l)
                         .arg(++Row)
                         .arg(Num(double(y) / 100), Syllables.join(QLatin1Char(' ')));
    }
    // Count is the number of lines that hold lyrics, so a line with three lyric rows adds one to
    // it.
    Out += QStringLiteral("lyric rows: %1\n").arg(Count) + Lines;
}

void AppendPages(QString &Out, const TVek4SimpleBuffer &M) {
    Out += QStringLiteral("pages: %1\n").arg(M.PageRangeArray.size());
    for (size_t p = 0; p < M.PageRangeArray.size(); ++p)
        Out += QStringLiteral("  %1 lines %2\n").arg(p).arg(RangeText(M.PageRangeArray[p]));
}

// One line per arc in array order: kind, first and last symbol, depths, tuplet, lines, attach symbols.
void AppendArcs(QString &Out, const TVek4SimpleBuffer &M) {
    Out += QStringLiteral("arcs: %1\n").arg(M.ArcInfoArray.size());
    for (size_t i = 0; i < M.ArcInfoArray.size(); ++i) {
        const TrecVek4ArcInfoItem &A = M.ArcInfoArray[i];
        // The tuplet number is tested first, so an arc that has one is shown as a tuplet even when
        // bTie is set.
        const QString Kind = A.ABCInfo.TupletNumber > 0 ? QStringLiteral("tuplet")
                             : A.bTie                   ? QStringLiteral("tie")
                                                        : QStringLiteral("slur");
        // Qt reads up to two digits after the percent sign, so %10 to %13 are markers of their own
        // and not %1 followed by a digit. The thirteen calls must keep the order of the markers.
        Out += QStringLiteral("  %1 %2 %3-%4 depth %5/%6 tuplet %7:%8 lines %9-%10 attach %11/%12/%13\n")
                   .arg(i)
                   .arg(Kind)
                   .arg(A.BasicIndexRange.StartIndex)
                   .arg(A.BasicIndexRange.GetEndIndex())
                   .arg(A.Depth_Start)
                   .arg(A.Depth_End)
                   .arg(A.ABCInfo.TupletNumber)
                   .arg(A.ABCInfo.Duration)
                   .arg(A.LineIndex_Start)
                   .arg(A.LineIndex_End)
                   .arg(A.AttachIndex_Full)
                   .arg(A.AttachIndex_Left)
                   .arg(A.AttachIndex_Right);
    }
}

// One line per volta bracket: 0-based measures and basic indexes of the whole bracket and of the pieces of
// a wrapped one ("-" for a piece it lacks), and whether its start and end share a barline with another.
void AppendVoltas(QString &Out, const TVek4SimpleBuffer &M) {
    const auto Ends = [](const TKtRange &R) {
        return R.IsNonEmpty() ? QStringLiteral("%1-%2").arg(R.StartIndex).arg(R.GetEndIndex())
                              : QStringLiteral("-");
    };
    const auto YesNo = [](bool b) { return b ? QStringLiteral("yes") : QStringLiteral("no"); };
    Out += QStringLiteral("voltas: %1\n").arg(M.FangZiInfoArray.size());
    for (size_t i = 0; i < M.FangZiInfoArray.size(); ++i) {
        const TrecVek4FangZiInfoItem &F = M.FangZiInfoArray[i];
        // The bracket's text comes from the score and may contain percent signs, so it shares one
        // arg call with the values after it and is not searched for markers again.
        Out += QStringLiteral("  %1 measures %2 text \"%3\" full %4 left %5 right %6 shared %7/%8\n")
                   .arg(i)
                   .arg(Ends(F.MeasureIndexRange), F.Text_ABC, Ends(F.BasicIndexRange_Full),
                        Ends(F.BasicIndexRange_Left), Ends(F.BasicIndexRange_Right),
                        YesNo(F.bFangZiStartWithOtherFangZiEndAtThisLine),
                        YesNo(F.bFangZiEndWithOtherFangZiStartAtThisLine));
    }
}

// Commas without spaces keep a list in one column of the row, and "-" keeps the column filled when
// there is nothing to list.
QString IndexList(std::span<const int32_t> AIndexes) {
    if (AIndexes.empty()) return QStringLiteral("-");
    QStringList Parts;
    for (int32_t a : AIndexes)
        Parts << QString::number(a);
    return Parts.join(QLatin1Char(','));
}

// The attach symbols each basic symbol holds, group by group; symbols without any are left out.
void AppendAttachGroups(QString &Out, const TVek4SimpleBuffer &M) {
    QString Lines;
    int32_t Count = 0;
    for (int32_t i = 0; i < M.Basic_GetCount(); ++i) {
        const TrecVek4CalcInfo_AttachmentsInfo &G = M.Basic_GetSymbol(i)->CalcInfo.AttachmentsInfo();
        // The combined list decides whether the symbol gets a row; the groups are then printed
        // separately, so one with a single lyric shows "-" in the other four columns.
        if (G.GetAllAttachIndexArray().empty()) continue;
        ++Count;
        Lines += QStringLiteral("  %1 lyrics %2 articulations %3 arcs %4 fangzis %5 attachments %6\n")
                     .arg(i)
                     .arg(IndexList(G.Lyrics.AttachIndexArray), IndexList(G.Articulations().AttachIndexArray),
                          IndexList(G.Arcs().AttachIndexArray), IndexList(G.FangZis().AttachIndexArray),
                          IndexList(G.Attachments().AttachIndexArray));
    }
    Out += QStringLiteral("attach groups: %1\n").arg(Count) + Lines;
}

} // namespace

// The sections come in a fixed order, and every row gives plain indexes or rounded numbers, so two
// dumps can be set side by side. ASongExtra may be empty; otherwise its text lands inside the song
// section.
QString SimpleBuffer_Dump(const TVek4SimpleBuffer &M, const TSimpleBufferDump_SongLines &ASongExtra) {
    QString Out;
    DumpBuffer(Out, M, "basic", M.Basic_GetCount(), &TVek4SimpleBuffer::Basic_GetSymbol);
    DumpBuffer(Out, M, "attach", M.Attach_GetCount(), &TVek4SimpleBuffer::Attach_GetSymbol);
    DumpBuffer(Out, M, "page", M.PageBuffer_GetCount(), &TVek4SimpleBuffer::PageBuffer_GetSymbol);
    AppendSongsWithPlayInfo(Out, M, ASongExtra);
    AppendMeasures(Out, M);
    AppendArcs(Out, M);
    AppendAttachGroups(Out, M);
    Out += QStringLiteral("accompaniment ranges: %1\n").arg(M.AccompMarkerRangeArray.size());
    for (const TKtRange &R : M.AccompMarkerRangeArray)
        Out += QStringLiteral("  basic %1\n").arg(RangeText(R));
    AppendVoltas(Out, M);
    AppendLines(Out, M);
    AppendLyricRows(Out, M);
    AppendPages(Out, M);
    AppendSystems(Out, M);
    Out += QStringLiteral("first line top min: %1 mm, title block: %2\n")
               .arg(double(M.FirstLineTop_Min))
               .arg(M.bWithTitleBlock ? QStringLiteral("yes") : QStringLiteral("no"));
    return Out;
}

// ---------------------------------------------------------------------------------------------------
// Signature

namespace {

// A text on one line: line breaks and tabs written as escapes, so every symbol keeps one line.
QString OneLine(QString AText) {
    // Backslashes must be doubled before the other steps add new ones. Done last, this step would
    // turn a line break into two backslashes and an "n", the same text that a backslash and "n"
    // typed in the source produce, and the two could no longer be told apart.
    AText.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    AText.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    AText.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    AText.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    return AText;
}

// An invalid range gives a bare "-", while a valid range with no text gives a pair of quotes, so a
// missing source and an empty one stay distinct.
QString SourceText(const TVek4SimpleBuffer &M, const TKtRange &R) {
    if (!R.IsValid()) return QStringLiteral("-");
    return QLatin1Char('"') + OneLine(M.GetABCBuffer().GetABCTextFromRange(R)) + QLatin1Char('"');
}

QString Index(int32_t I) {
    return I >= 0 ? QString::number(I) : QStringLiteral("-");
}

// The source text goes in with the last arg call, so percent signs in it are not taken for
// markers. An unknown page or line is passed as a negative index and shows as "p-" or "l-".
void SignatureLine(QString &Out, const char *ABuffer, int32_t AIndex, int32_t APage, int32_t ALine,
                   TVek4Symbol &S, const QString &ASource) {
    Out += QStringLiteral("%1 %2 p%3 l%4 %5 %6 ink %7%8\n")
               .arg(QLatin1String(ABuffer))
               .arg(AIndex)
               .arg(Index(APage), Index(ALine), QLatin1String(KindName(S.SymbolType())), ASource,
                    RectText(S.BlackBoxWithPos()), S.Hided() ? QStringLiteral(" hidden") : QString());
}

} // namespace

// Walks the basic, attach and page buffers in index order, skipping null slots, and then adds the
// tables for the whole layout. Unlike the dump it records where the ink of each symbol falls, so a
// shift in the layout shows up even when the structure is the same.
QString SimpleBuffer_Signature(const TVek4SimpleBuffer &M) {
    QString Out;
    for (int32_t i = 0; i < M.Basic_GetCount(); ++i)
        if (TVek4Symbol *S = M.Basic_GetSymbol(i))
            SignatureLine(Out, "basic", i, M.GetPageIndexFromBasicIndex(i), M.GetLineIndexFromBasicIndex(i),
                          *S, SourceText(M, M.GetABCTextRangeFromBasicIndex(i, true)));
    for (int32_t i = 0; i < M.Attach_GetCount(); ++i)
        if (TVek4Symbol *S = M.Attach_GetSymbol(i)) {
            // The text range of an attach symbol is looked up by its index and its position. When
            // none is found, Source names the section item or basic symbol it came from, so the
            // row still tells its origin.
            const TKtRange R = M.GetABCTextRangeFromAttachIndex(i, S->GetPos());
            SignatureLine(Out, "attach", i, M.GetPageIndexFromAttachIndex(i),
                          M.GetLineIndexFromAttachIndex(i), *S,
                          R.IsValid() ? SourceText(M, R) : Source(M, *S));
        }
    for (int32_t i = 0; i < M.PageBuffer_GetCount(); ++i)
        if (TVek4Symbol *S = M.PageBuffer_GetSymbol(i))
            SignatureLine(Out, "page", i, M.GetPageIndexFromPageSymbolIndex(i), -1, *S,
                          SourceText(M, M.GetABCTextRangeFromPageSymbolIndex(i)));
    // The title block is drawn from outlines of its own, a group per line of the block.
    Out += QStringLiteral("title block: %1\n")
               .arg(M.bWithTitleBlock ? RectText(M.TitleBlockBounds) : QStringLiteral("-"));
    for (size_t t = 0; t < M.TitleBlockPathes.size(); ++t) {
        QRectF Ink;
        // Uniting with a null rectangle returns the other one, so starting from an empty Ink does
        // not stretch the box to the origin.
        for (const QPainterPath &P : M.TitleBlockPathes[t])
            Ink = Ink.united(P.boundingRect());
        // Groups without ink are left out but not renumbered, so t remains the index into
        // TitleBlockPathes; the items below follow the same rule.
        if (!Ink.isEmpty()) Out += QStringLiteral("  group %1 ink %2\n").arg(t).arg(RectText(Ink));
    }
    for (size_t t = 0; t < M.TitleItemsBoundsArray.size(); ++t)
        if (!M.TitleItemsBoundsArray[t].isEmpty())
            Out += QStringLiteral("  item %1 box %2\n").arg(t).arg(RectText(M.TitleItemsBoundsArray[t]));
    AppendPages(Out, M);
    AppendLines(Out, M);
    // Differs from AppendSystems: this names the non-empty lines one by one and gives both measure
    // ranges as start and length, without meters.
    Out += QStringLiteral("systems: %1\n").arg(M.SystemLineInfoArray.size());
    for (size_t i = 0; i < M.SystemLineInfoArray.size(); ++i) {
        const TrecVek4SystemLineInfoItem &Sys = M.SystemLineInfoArray[i];
        QStringList Parts;
        for (int32_t l : Sys.NonEmptyLineArray)
            Parts << QString::number(l);
        Out += QStringLiteral("  %1 lines %2 parts %3 measures %4 system measures %5\n")
                   .arg(i)
                   .arg(RangeText(Sys.LineIndexRange), Parts.join(QLatin1Char(',')),
                        RangeText(Sys.MeasureIndexRange_Normal), RangeText(Sys.MeasureIndexRange_System));
    }
    AppendSongs(Out, M);
    AppendMeasures(Out, M);
    return Out;
}

// Lays out the text with default settings and returns its signature. The result is a string of its
// own, so it outlives the model and the graphics, which end with this call.
QString SimpleBuffer_SignatureOfText(const QString &AText) {
    TKtGraphics g;
    // The unit is set before the scope receives the graphics, so the scope and the layout built
    // under it start out in millimetres.
    g.SetPageUnit(UnitMillimeter);
    // The scope holds for the rest of the function, so it has to exist before the model is built.
    // Locals are destroyed in reverse order: model and buffer go first, then the scope, and last
    // the graphics it was given.
    const TVek4DocumentScope Scope(&g, TVek4DocumentScope::dssDefaults);
    TVek4ABCBuffer Buffer(AText);
    const TVek4SimpleBuffer Model(Buffer);
    return SimpleBuffer_Signature(Model);
}
