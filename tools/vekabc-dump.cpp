// Prints the type of every line of a score document, the records of its sections and the page model
// built from it (symbol buffers with each symbol's kind and source text, songs with the MIDI numbers of
// their notes and their meter/key/tempo events and play order, measures, arcs, voltas, accompaniment
// ranges, lines, pages, systems).
//   vekabc-dump FILE.vekabc               (after the page model, one line per voice that follows its host
//                                         notes: "voice A align x X coefs C1 C2 …")
//   vekabc-dump --signature FILE.vekabc   the page model's signature, as the golden files keep it
//   vekabc-dump --steps FILE.vekabc       the build and layout steps with where each one's code lives, and
//                                         the ones that ran empty
//   vekabc-dump --timing FILE.vekabc      each step's median time over 20 rebuilds (vekabc-dump-timing.h)
//   vekabc-dump --voices FILE.vekabc      per temporary voice (by attach index) each note's duration value
//                                         @ its beat position in its measure, and each measure's sum
//   vekabc-dump --rules FILE.vekabc       the full rules check: "rules: N", one line per finding in the
//                                         health report's order, "KIND WHERE INDEX score S \"TEXT\" at
//                                         PAGE X Y W H" (mm, or "at -"), then "summary: " and the summary
#include "ToolMusicFont.h"
#include "ToolOutOfMemory.h"
#include "ToolPlatform.h"
#include "MyUtils.BlockArena.h"
#include "Vek4.ABC.BufferDump.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.ABC.DocumentFile.h"
#include "Vek4.Basic.DocumentScope.h"
#include "Vek4.Basic.MusicFont.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Buffer.SimpleBufferDump.h"
#include "Vek4.StepPlaces.h"
#include "Vek4.Symbol.AttachBranch.h"
#include "Vek5.Repeat.h"
#include "vekabc-dump-timing.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QTextStream>

namespace {

// Where the step's function is defined, as FOLDER/FILE.cpp:LINE; "?" should the build not have found it.
QString StepPlace(const char *ATable, const char *AStep) {
    for (const TVek4StepPlace &P : StepPlaces)
        if (qstrcmp(P.Table, ATable) == 0 && qstrcmp(P.Step, AStep) == 0)
            return QStringLiteral("%1:%2").arg(QLatin1String(P.File)).arg(P.Line);
    return QStringLiteral("?");
}

// One line per step: table, number, name, "built" or "empty", what it reads and writes, where it lives.
template <typename TStep> int ListSteps(QTextStream &out, const char *ATable, std::span<const TStep> ASteps) {
    int Empty = 0;
    for (size_t i = 0; i < ASteps.size(); ++i) {
        const TStep &S = ASteps[i];
        if (!S.bBuilt) ++Empty;
        out << ATable << " " << i + 1 << " " << S.Name << " " << (S.bBuilt ? "built" : "empty") << " reads "
            << ProgramWideValues_ToText(S.Reads) << " writes " << ProgramWideValues_ToText(S.Writes) << " at "
            << StepPlace(ATable, S.Name) << "\n";
    }
    return Empty;
}

void PrintSteps(QTextStream &out) {
    const int Empty = ListSteps(out, "build", TVek4SimpleBuffer::BuildSteps()) +
                      ListSteps(out, "layout", TVek4SimpleBuffer::LayoutSteps());
    out << "steps that ran empty: " << Empty << "\n";
    for (const auto &S : TVek4SimpleBuffer::BuildSteps())
        if (!S.bBuilt) out << "  build " << S.Name << "\n";
    for (const auto &S : TVek4SimpleBuffer::LayoutSteps())
        if (!S.bBuilt) out << "  layout " << S.Name << "\n";
}

// A song's repeat and jump signs as the patterns see them (sorted and normalised; KIND@M with M the 1-based
// system measure, a volta's numbers after it), the pattern that fits and the play order (1-based system
// measures, inclusive).
QString SongPlayOrderLines(const TVek4SimpleBuffer &M, int32_t ASong) {
    const TrecVek5RepeatSymbolArray Scanned = M.Song_ScanRepeatSymbol(ASong);
    TVek5RepeatPatternType Pattern = rptNoRepeat;
    TrecVek5RepeatSymbolArray Signs;
    const TrecVek5RepeatRangeArray Order = RepeatSymbolArray_GetPlayOrder(
        Scanned, M.SectionInfo_Get_SystemMeasureIndexRange(ASong),
        [&M](const TKtRange &R) { return M.GetLyricVerseCountFromSystemMeasureRange(R); }, &Pattern, &Signs);
    QStringList SignTexts, Ranges;
    for (const TrecVek5RepeatSymbol &S : Signs.Value) {
        QString T = RepeatSymbolType_Name(S.AType) + QStringLiteral("@%1").arg(S.SystemMeasure + 1);
        if (!S.VerseArray.empty()) {
            QStringList Numbers;
            for (int32_t v : S.VerseArray)
                Numbers << QString::number(v);
            T += QLatin1Char('(') + Numbers.join(QLatin1Char(',')) + QLatin1Char(')');
        }
        SignTexts << T;
    }
    for (const TKtRange &R : Order.RangeArray)
        Ranges << QStringLiteral("%1-%2").arg(R.StartIndex + 1).arg(R.GetEndIndex() + 1);
    const QString None = QStringLiteral("-");
    return QStringLiteral("  repeat signs: %1\n  pattern: %2\n  play order: %3\n")
        .arg(SignTexts.isEmpty() ? None : SignTexts.join(QLatin1Char(' ')),
             Scanned.IsInvalid() ? None : RepeatPatternType_Name(Pattern),
             Ranges.isEmpty() ? None : Ranges.join(QLatin1Char(' ')));
}

// One line per temporary voice: "voice A dv D@P D@P … measures S S …", three decimals.
void PrintVoices(QTextStream &out, const TVek4SimpleBuffer &M) {
    auto Num = [](float V) { return QString::number(double(V), 'f', 3); };
    for (int32_t a = 0; a < M.Attach_GetCount(); ++a) {
        TVek4Symbol *S = M.Attach_GetSymbol(a);
        if (!S || S->SymbolType() != sbstAttachBranch) continue;
        const TrecVek4AttachBranchData *D = static_cast<TVek4SymbolAttachBranch *>(S)->GetDataPtr(false);
        out << "voice " << a << " dv";
        for (int32_t i = 0; D && i < D->Basic_GetCount(); ++i)
            if (const TVek4Symbol *N = D->Basic_GetSymbol(i); N->IsNote())
                out << " " << Num(N->CalcInfo.DV.DV) << "@" << Num(N->CalcInfo.DV.DVSumWithinMeasure_Before);
        out << " measures";
        for (const TrecVek4MeasureInfoItem &Measure :
             D ? D->Row_Measures() : std::span<const TrecVek4MeasureInfoItem>())
            out << " " << Num(Measure.DVSum);
        out << "\n";
    }
}

// One line per voice that follows its host notes, as the layout left it: "voice A align x X coefs C1 C2 …"
// (its page x in mm and the advance width of each of its symbols in digit widths, three decimals).
void PrintAlignedVoices(QTextStream &out, const TVek4SimpleBuffer &M) {
    auto Num = [](double V) { return QString::number(V, 'f', 3); };
    for (int32_t a = 0; a < M.Attach_GetCount(); ++a) {
        TVek4Symbol *S = M.Attach_GetSymbol(a);
        if (!S || S->SymbolType() != sbstAttachBranch) continue;
        const auto *Branch = static_cast<const TVek4SymbolAttachBranch *>(S);
        if (!Branch->GetAutoAlign()) continue;
        out << "voice " << a << " align x " << Num(S->GetPos().x()) << " coefs";
        for (const TrecVek4SymbolControlOptions_AWCoef &E : Branch->GetSymbolRec().AutoAlignInfo.Symbols)
            out << " " << Num(E.AWCoef);
        out << "\n";
    }
}

// Where a finding points: the buffer or structure its index names, and the index (two for a pair).
QString FindingPlace(const TVek4SimpleBuffer &M, TVek4RulesCheckResult_ErrorID AID, int32_t i) {
    auto At = [i](const auto &AArray, auto AIndexOf) {
        return i >= 0 && size_t(i) < AArray.size() ? QString::number(AIndexOf(AArray[size_t(i)]))
                                                   : QStringLiteral("-");
    };
    auto Sym = [](const auto &R) { return R.SymbolIndex; };
    switch (AID) {
    case rcreTitleBlock_SongNameScatterAlign:
    case rcreTitleBlock_KeyAndMeters:
    case rcreTitleBlock_Tempo:
        return QStringLiteral("title %1").arg(i);
    case rcreMeasureDVSum:
        return QStringLiteral("measure ") +
               At(M.RulesCheckResult_ErrorArray_MeasureDVSum, [](int32_t m) { return m; });
    case rcreLyricLocate:
        return QStringLiteral("attach ") +
               At(M.RulesCheckResult_ErrorArray_LyricLocate, [](int32_t a) { return a; });
    case rcreLyricOverlap:
        if (i < 0 || size_t(i) >= M.RulesCheckResult_ErrorArray_LyricOverlap.size())
            return QStringLiteral("verse -");
        return QStringLiteral("verse %1,%2")
            .arg(M.RulesCheckResult_ErrorArray_LyricOverlap[size_t(i)].VerseIndex1)
            .arg(M.RulesCheckResult_ErrorArray_LyricOverlap[size_t(i)].VerseIndex2);
    case rcreLyircVerseTooSmall:
        return QStringLiteral("verse %1").arg(i);
    case rcreOutOfPageLayout_AttachSymbol:
        return QStringLiteral("attach ") +
               At(M.RulesCheckResult_ErrorArray_OutOfPageLayout_AttachSymbol, Sym);
    case rcreOutOfPageLayout_PageSymbol:
        return QStringLiteral("page ") + At(M.RulesCheckResult_ErrorArray_OutOfPageLayout_PageSymbol, Sym);
    case rcreBarline:
        return QStringLiteral("basic ") + At(M.RulesCheckResult_ErrorArray_Barline, Sym);
    case rcreArc:
        return QStringLiteral("attach ") + At(M.RulesCheckResult_ErrorArray_Arc, Sym);
    case rcreBracePos:
        return QStringLiteral("attach ") + At(M.RulesCheckResult_ErrorArray_Brace, Sym);
    case rcreInterval:
        return QStringLiteral("basic ") + At(M.RulesCheckResult_ErrorArray_Note, Sym);
    case rcreSystemAlign:
        return QStringLiteral("system ") +
               At(M.RulesCheckResult_ErrorArray_SystemAlign, [](const auto &R) { return R.SystemLineIndex; });
    case rcreLine:
        return QStringLiteral("line ") +
               At(M.RulesCheckResult_ErrorArray_Line, [](const auto &R) { return R.LineIndex; });
    case rcreAttachSymbolFullOverlay:
        if (i < 0 || size_t(i) >= M.RulesCheckResult_ErrorArray_AttachSymbolFullOverlay.size())
            return QStringLiteral("attach -");
        return QStringLiteral("attach %1,%2")
            .arg(M.RulesCheckResult_ErrorArray_AttachSymbolFullOverlay[size_t(i)].AttachIndex1)
            .arg(M.RulesCheckResult_ErrorArray_AttachSymbolFullOverlay[size_t(i)].AttachIndex2);
    case rcreTooFar:
        return QStringLiteral("attach ") + At(M.RulesCheckResult_ErrorArray_TooFar, Sym);
    case rcreFangZi:
        return QStringLiteral("line ") +
               At(M.RulesCheckResult_ErrorArray_FangZi, [](const auto &R) { return R.LineIndex; });
    case rcreAccompMarker:
        return QStringLiteral("basic ") + At(M.RulesCheckResult_ErrorArray_AccompMarker, Sym);
    case rcrePitchAccidental:
        return QStringLiteral("basic ") + At(M.RulesCheckResult_ErrorArray_PitchAccidental, Sym);
    case rcreNone:
    case rcreMeterChange:
        break;
    }
    return QStringLiteral("- -");
}

// The full rules check and every finding of the four report groups, in the report's order.
void PrintRules(QTextStream &out, TVek4SimpleBuffer &M) {
    QString Summary;
    M.RulesCheck_Full(Summary);
    QStringList Lines;
    static const QRegularExpression Numbered(QStringLiteral("^#(\\d+) (.*) \\+(\\d+)$"));
    for (int32_t Group = hctTitleBlock; Group <= hctLayout; ++Group) {
        const QStringList Report = M.HealthCheckup_GetResultStringsFromType(Group);
        const auto Findings = M.HealthCheckup_GetFindingsFromType(Group);
        for (int32_t k = 0; k < int32_t(Report.size()) && k < int32_t(Findings.size()); ++k) {
            const QRegularExpressionMatch Match = Numbered.match(Report[k]);
            if (!Match.hasMatch()) continue;
            const auto [ID, Index] = Findings[size_t(k)];
            TrecVek4RectAtPage R;
            const bool bAt = M.HealthCheckup_GetRectOfFinding(ID, Index, R);
            // The text is the line without its number; a description's own points stay in it.
            QString Text = Report[k].mid(Report[k].indexOf(QLatin1Char(' ')) + 1);
            const QString Points = Match.captured(3);
            const QString Where = bAt ? QStringLiteral("%1 %2 %3 %4 %5")
                                            .arg(R.PageIndex)
                                            .arg(R.Rect.x(), 0, 'f', 1)
                                            .arg(R.Rect.y(), 0, 'f', 1)
                                            .arg(R.Rect.width(), 0, 'f', 1)
                                            .arg(R.Rect.height(), 0, 'f', 1)
                                      : QStringLiteral("-");
            Lines << QStringLiteral("%1 %2 score %3 \"%4\" at %5")
                         .arg(RulesCheckResult_ErrorID_Name(ID), FindingPlace(M, ID, Index), Points, Text,
                              Where);
        }
    }
    out << "rules: " << Lines.size() << "\n";
    for (const QString &L : Lines)
        out << L << "\n";
    out << "summary: " << Summary << "\n";
}

} // namespace

int main(int argc, char *argv[]) {
    KtBlockArena::TuneHeap();
    Tool_UseOffscreenWithoutDisplay();
    QGuiApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    QString mode;
    if (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) mode = args.takeFirst();
    if (args.size() != 1 || !(mode.isEmpty() || mode == QLatin1String("--signature") ||
                              mode == QLatin1String("--steps") || mode == QLatin1String("--timing") ||
                              mode == QLatin1String("--voices") || mode == QLatin1String("--rules"))) {
        err << "usage: vekabc-dump [--signature | --steps | --timing | --voices | --rules] FILE.vekabc\n";
        return 2;
    }
    const QString file = args.first();
    return Tool_StopWhenOutOfMemory("", file, "dump", [&] {
        QString text;
        int32_t version = 0;
        const TrecVek4DocumentLoadError error = ABC_Document_ReadFile(file, text, version);
        if (error.Result != dlrOK) {
            err << "cannot read " << file << ": " << error.ReasonText() << "\n";
            return 1;
        }
        const TToolMusicFont Font;
        if (mode == QLatin1String("--signature")) {
            out << SimpleBuffer_SignatureOfText(text);
            return 0;
        }
        // Symbols measure their outlines on the current drawing surface, in millimetres.
        TKtGraphics g;
        g.SetPageUnit(UnitMillimeter);
        const TVek4DocumentScope scope(&g, TVek4DocumentScope::dssDefaults);
        if (mode == QLatin1String("--timing")) {
            VekabcDump_PrintTiming(text, out);
            return 0;
        }
        TVek4ABCBuffer buffer(text);
        if (mode.isEmpty()) {
            // The model writes a few values back into the buffer, so the buffer is dumped first.
            out << "file: " << file << ", version " << version << "\n" << ABC_Buffer_Dump(buffer);
            const TVek4SimpleBuffer model(buffer);
            out << "page model\n" << SimpleBuffer_Dump(model, SongPlayOrderLines);
            PrintAlignedVoices(out, model);
        } else if (mode == QLatin1String("--rules")) {
            TVek4SimpleBuffer model(buffer);
            PrintRules(out, model);
        } else if (mode == QLatin1String("--voices")) {
            PrintVoices(out, TVek4SimpleBuffer(buffer));
        } else {
            // Every step runs on every build; the file shows the tables hold for a real document.
            const TVek4SimpleBuffer model(buffer);
            out << "file: " << file << ", " << model.Basic_GetCount() << " basic symbols, "
                << model.GetPagesCount() << " pages\n";
            PrintSteps(out);
        }
        return 0;
    });
}
