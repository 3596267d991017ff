// Runs one edit planner on a document without the main window and prints what it plans: the verdict,
// each replacement against the text as it is, the selection or highlight the rebuilt model would take,
// the internal clipboard a clipboard planner filled or read, the whole text after the replacements, and
// the lyric verses of the model rebuilt from it.
//   vekabc-plan [--caret=N | --caret=Nr] [--select=FIRST,LAST] [--highlight=bN|aN|pN]
//               [--lyric-lock=auto|yes|no] FILE PLANNER [INT...]
//   vekabc-plan --list
#include "ToolMusicFont.h"
#include "ToolOutOfMemory.h"
#include "ToolPlatform.h"
#include "MyUtils.BlockArena.h"
#include "Vek4.Basic.DocumentScope.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.ABC.Buffer.h"
#include "Vek4.ABC.DocumentFile.h"
#include "Vek4.Basic.MusicFont.h"
#include "Vek4.Buffer.SimpleBuffer.ClipBoard.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.ClipBoardStream.h"
#include "Vek4.Edit.Globals.h"
#include "Vek4.Edit.LyricVerseLines.h"
#include "Vek4.Edit.PlannerRegistry.h"

#include <QGuiApplication>
#include <QTextStream>

#include <vector>

namespace {
// Keeps a replacement on one output line: a carriage return becomes the two characters \r, a line
// feed \n. S is a copy, so the caller's text stays as it is.
QString Visible(QString S) {
    return S.replace(QChar(u'\r'), QStringLiteral("\\r")).replace(QChar(u'\n'), QStringLiteral("\\n"));
}

QString CaretText(const TrecVek4CaretPos_Index &C) {
    return QStringLiteral("%1%2").arg(C.BasicIndex).arg(C.bRight ? QStringLiteral("r") : QString());
}

// "N" is the caret before symbol N, "Nr" the caret after it.
bool ParseCaret(QString S, TrecVek4CaretPos_Index &C) {
    // For "12r" the r sets bRight and is cut off, leaving 12 for toInt. A lone "r" leaves an empty
    // string, which fails. The number isn't checked against the document, which has not been read
    // yet.
    C.bRight = S.endsWith(u'r');
    if (C.bRight) S.chop(1);
    bool ok = false;
    C.BasicIndex = S.toInt(&ok);
    return ok;
}

// Returns the exit code for a bad command line, so that main can print and leave in one statement.
// A document that can't be read gives 1 instead.
int Usage(QTextStream &err) {
    err << "usage: vekabc-plan [--caret=N|--caret=Nr] [--select=FIRST,LAST] [--highlight=bN|aN|pN] "
           "[--lyric-lock=auto|yes|no] FILE PLANNER [INT...]\n       vekabc-plan --list\n";
    return 2;
}
} // namespace

int main(int argc, char *argv[]) {
    KtBlockArena::TuneHeap();
    // Comes before QGuiApplication, because Qt settles its platform plugin while that object is
    // constructed.
    Tool_UseOffscreenWithoutDisplay();
    QGuiApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    // Works only as the sole argument; next to others, --list reaches the option loop below and
    // ends in the usage text.
    if (args == QStringList{QStringLiteral("--list")}) {
        for (const TrecVek4PlannerEntry &E : Edit_Planners())
            out << E.Name << " " << E.ArgsUsage << "\n";
        return 0;
    }
    bool bCaret = false, bSelect = false, bHighlight = false;
    TrecVek4CaretPos_Index Caret;
    TrecVek4Selection Selection;
    TrecVek4Highlight Highlight;
    TVek4LyricLockMode LyricLock = llmAuto;
    // Options have to stand before FILE: the loop stops at the first argument without "--". The
    // planner's integers come later and are never taken for options. An option given twice keeps
    // its last value.
    while (!args.isEmpty() && args.front().startsWith(QStringLiteral("--"))) {
        const QString A = args.takeFirst();
        const QString V = A.section(u'=', 1);
        if (A.startsWith(QStringLiteral("--caret="))) {
            if (!ParseCaret(V, Caret)) return Usage(err);
            bCaret = true;
        } else if (A.startsWith(QStringLiteral("--select="))) {
            const QStringList P = V.split(u',');
            bool ok1 = false, ok2 = false;
            // value() yields an empty string for a missing part, so "3" fails in toInt instead of
            // reading past the list.
            const int32_t First = P.value(0).toInt(&ok1), Last = P.value(1).toInt(&ok2);
            if (P.size() != 2 || !ok1 || !ok2) return Usage(err);
            // Both symbols are included: "3,7" runs from the caret before symbol 3 to the caret
            // after symbol 7.
            Selection.Initialize(TrecVek4CaretPos_Index::Create(First, false),
                                 TrecVek4CaretPos_Index::Create(Last, true));
            bSelect = true;
        } else if (A.startsWith(QStringLiteral("--highlight="))) {
            bool ok = false;
            // Everything after the first letter is the index, so "b12" gives 12 and the letter
            // then picks the kind. An empty value or a bare "b" has no number and ends here.
            const int32_t N = V.mid(1).toInt(&ok);
            if (!ok) return Usage(err);
            switch (V.isEmpty() ? u' ' : V[0].unicode()) {
            case u'b':
                Highlight.InitializeToBasic(N);
                break;
            case u'a':
                Highlight.InitializeToAttach(N);
                break;
            case u'p':
                Highlight.InitializeToPage(N);
                break;
            default:
                return Usage(err);
            }
            bHighlight = true;
        } else if (A.startsWith(QStringLiteral("--lyric-lock="))) {
            if (V == QStringLiteral("auto"))
                LyricLock = llmAuto;
            else if (V == QStringLiteral("yes"))
                LyricLock = llmYes;
            else if (V == QStringLiteral("no"))
                LyricLock = llmNo;
            else
                return Usage(err);
        } else {
            return Usage(err);
        }
    }
    if (args.size() < 2) return Usage(err);
    // The planner and its argument count are checked before the document is opened, so a mistyped
    // command fails without loading anything.
    const TrecVek4PlannerEntry *Planner = Edit_FindPlanner(args[1]);
    if (!Planner) {
        err << "unknown planner " << args[1] << " (--list names them)\n";
        return 2;
    }
    std::vector<int32_t> Ints;
    for (int i = 2; i < args.size(); ++i) {
        bool ok = false;
        Ints.push_back(args[i].toInt(&ok));
        if (!ok) return Usage(err);
    }
    // Run gets the integers as a plain list, so their number is compared here with what the
    // planner's entry declares.
    if (int32_t(Ints.size()) != Planner->ArgCount) {
        err << Planner->Name << " takes " << Planner->ArgCount << " integers: " << Planner->ArgsUsage << "\n";
        return 2;
    }
    return Tool_StopWhenOutOfMemory("", args[0], "plan on", [&] {
        QString text;
        int32_t version = 0;
        if (ABC_Document_LoadFromFile(args[0], text, version) != dlrOK) {
            err << "cannot read " << args[0] << " as a score document\n";
            return 1;
        }
        // Declared outside the inner block, so the font outlives both models built there.
        const TToolMusicFont Font;
        TrecVek4PlanResult Result;
        // The new text and the verses are printed after the inner block has destroyed the models,
        // so they are kept out here.
        QString NewText;
        QStringList Verses;
        {
            // The scope is given a pointer to g, so g is declared first and destroyed last. The
            // models come after both because symbols are measured on this surface, in millimetres.
            TKtGraphics g;
            g.SetPageUnit(UnitMillimeter);
            const TVek4DocumentScope scope(&g, TVek4DocumentScope::dssDefaults);
            // The mode isn't an argument of Run, so it has to be set before the planner is called.
            Edit_SetLyricLockMode(LyricLock);
            TVek4ABCBuffer Buffer(text);
            TVek4SimpleBuffer Model(Buffer);
            // A caret is a selection whose two ends are the same position. The order of these
            // three lines counts when options are combined: --select is applied after --caret, and
            // the highlight last.
            if (bCaret) Model.Selection_Set(TrecVek4Selection{Caret, Caret});
            if (bSelect) Model.Selection_Set(Selection);
            if (bHighlight) Model.Highlight_Set(Highlight);
            Result = Planner->Run(Model, Ints);
            // The ranges of the replacements are positions in this text, so the printout and the
            // applying below both start from it.
            const QString &Old = Buffer.GetABCText();
            out << Planner->Name << ": " << (Result.bResult ? "True" : "False") << "\n";
            // Each range is printed as start and length: [10,3] covers characters 10 to 12. A
            // length of 0 shows "" on the left, which is a pure insertion.
            for (const TrecVek4ABCTextReplaceItem &I : Result.TextReplaceItems)
                out << "  [" << I.TextRange.StartIndex << "," << I.TextRange.Length << "] \""
                    << Visible(Old.mid(I.TextRange.StartIndex, I.TextRange.Length)) << "\" -> \""
                    << Visible(I.NewText) << "\"\n";
            if (Result.bWithEditPos) out << "edit position: " << Result.NewEditPos << "\n";
            // Selection and highlight are printed only for a plan that succeeded, whereas the edit
            // position and the message depend on their own flags alone and can follow a "False".
            if (Result.bResult && Result.bWithSelection)
                out << "selection: " << CaretText(Result.NewSelection.CaretPos_Start) << " .. "
                    << CaretText(Result.NewSelection.CaretPos_End) << "\n";
            if (Result.bResult && Result.bWithHighlight)
                out << "highlight: basic " << Result.NewHighlight.BasicIndex << ", attach "
                    << Result.NewHighlight.AttachIndex << ", page " << Result.NewHighlight.PageSymbolIndex
                    << "\n";
            if (Result.bWithMessage)
                out << "message: "
                    << QString(Result.Message).replace(QStringLiteral("\r"), QStringLiteral("\\r")).replace(QStringLiteral("\n"), QStringLiteral("\\n"))
                    << "\n";
            // The clipboard as the planner left it in the editing state (a paste leaves it as it was).
            if (Result.ClipboardKind >= 0)
                out << ClipBoard_Describe(Model.InternalStatus, Result.ClipboardKind) << "\n";
            // A copy hands this stream to the other running instances.
            QByteArray Stream;
            // The tests run from left to right, so the stream is built only after a successful run
            // of a planner whose name contains "CanCopy", with exactly this capitalisation.
            // Renaming such a planner would drop this line from the output.
            if (Result.bResult && QString::fromLatin1(Planner->Name).contains(QLatin1String("CanCopy")) &&
                ClipBoard_ToMemeoryStream(Model.InternalStatus, Result.ClipboardKind, Stream))
                out << ClipBoardStream_Describe(Result.ClipboardKind, Stream) << "\n";
            // Done whatever the verdict, so the text printed below always comes from the listed
            // replacements, even after "False".
            NewText = ABC_ApplyReplaceItems(Old, Result.TextReplaceItems);
            // The changed text is parsed and built afresh, so the verses show what a rebuild makes
            // of it and not the state the planner left in Model. This has to stay inside the
            // block, while the scope and its surface exist.
            TVek4ABCBuffer NewBuffer(NewText);
            const TVek4SimpleBuffer NewModel(NewBuffer);
            Verses = Edit_LyricVerseLines(NewModel);
        }
        // Carriage returns become line feeds in a copy only, since the next line still looks for
        // the original ending. A text ending in a carriage return has already closed its last
        // line; for "A\rB" the line feed is added.
        out << "new text:\n" << QString(NewText).replace(QChar(u'\r'), QChar(u'\n'));
        if (!NewText.endsWith(u'\r')) out << "\n";
        for (const QString &Line : Verses)
            out << Line << "\n";
        // A planner that answers "False" still exits with 0: the verdict is in the output, not in
        // the exit code.
        return 0;
    });
}
