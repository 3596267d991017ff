// The main window, offscreen, on a copy of a document, and what it would show: a context menu with each
// item's key, entry, fixed arguments and whether it could act now, or what a chooser offers.
//   vekabc-ui FILE [--caret=N | --caret=Nr] [--select=FIRST,LAST] [--highlight=bN|aN|pN]
//             [--mode=standard|extend|page|layout] [--entered=N] [--shot=PNG] COMMAND...
// (the options may stand anywhere; FILE is the first other argument)
// Commands:
//   menu standard|extend|page|layout|text   one line per item, "menu NAME "CAPTION"" .. "end" around
//                                          submenus, then the totals
//   chooser group                           "candidate K "(KEY)" "TEXT"" per beat group, else "barline"
//                                          when the automatic barline goes in instead, else "none"
//   dropdown NAME                           a toolbar's drop-down menu in the menu's form ("usage" for a
//                                          text item, "ask ENTRY" for a question)
//   usage ITEM                              the item's text as its box shows it, each line "| LINE"
//   chooser duration                        "candidate K "(KEY)" "TEXT" "NAME"" per duration, else "none"
//   message N WPARAM LPARAM                 what a tool window's or the palette's message would run, not
//                                          run: "message N -> ID (ARGS) filled|empty", "-> key KEY MODS",
//                                          "-> locate page P (X,Y,W,H)", "-> clear markers",
//                                          "-> double click", "-> menu duration|group sbtnToggleDVGroup",
//                                          "-> release palette switches" or "-> ignored REASON", with
//                                          " (focus first)" where the window takes the focus first; 1624
//                                          picks from the report of the full health check, run first
//   key KEY...                              per key (as "Ctrl+Left", "Shift+X", "Space", "F4"), looked up in
//                                          the starting state and not run: "key KEY -> ENTRY (ARGS)
//                                          filled|empty handled|unhandled|result", or "-> none handled"
//                                          (taken without a command) or "-> none unhandled"
//   palette TAB                             the floating palette's tab (0 standard .. 3 layout): "panel NAME
//                                          "CAPTION"" per panel, then per button "button TAG "HINT" -> MSG
//                                          WPARAM LPARAM", "-> key KEY" or "-> menu NAME" (then its items)
//   toolbar                                 "toolbar NAME" per visible toolbar, then per button "button NAME
//                                          "CAPTION" ENTRY ARGS on|off|empty [check up|down] [menu]",
//                                          then the totals
// With --shot the last chooser made is also written as a picture, as it shows; after toolbar, the toolbars.
// The document is copied into a temporary program folder, so nothing beside it or the tool is written.

#include "ToolPlatform.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.FileNames.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Component.ABCSynRichEdit.h"
#include "Vek4.Edit.CommandTable.h"
#include "Vek4.Edit.Globals.h"
#include "Vek4.Form.Main.DropdownRows.h"
#include "Vek4.Form.Main.MenuRows.h"
#include "Vek4.Form.Main.h"
#include "Vek4.Form.FloatTool.h"
#include "Vek4.Form.PopupChooser.h"
#include "MyUtils.Keyboard.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QToolBar>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>
#include <memory>

namespace {

int Usage(QTextStream &err) {
    err << "usage: vekabc-ui FILE [--caret=N|--caret=Nr] [--select=FIRST,LAST] [--highlight=bN|aN|pN] "
           "[--mode=standard|extend|page|layout] [--entered=N] [--shot=PNG] COMMAND...\n"
           "commands: menu standard|extend|page|layout|text; chooser group|duration; "
           "message N WPARAM LPARAM; toolbar; palette TAB; dropdown NAME; usage ITEM; key KEY...\n";
    return 2;
}

bool ParseCaret(QString S, TrecVek4CaretPos_Index &C) {
    C.bRight = S.endsWith(u'r');
    if (C.bRight) S.chop(1);
    bool ok = false;
    C.BasicIndex = S.toInt(&ok);
    return ok;
}

TVek4MainFormPrompts QuietPrompts() {
    TVek4MainFormPrompts P;
    P.ShowMessage = [](const QString &) {};
    P.ShowException = [](const QString &) {};
    P.AskYesNo = [](const QString &) { return false; };
    P.AskOkCancel = P.AskYesNo;
    P.QuerySave = [] { return QuerySave_DontSave; };
    P.AskOpenFileName = [] { return QString(); };
    P.AskSaveAsFileName = [](const QString &) { return QString(); };
    P.ShowOperationHint = [](TrecVek4OperationHintPrompt &) { return false; };
    P.OpenWithDefaultProgram = [](const QString &) { return false; };
    return P;
}

struct TTotals {
    int Items = 0, On = 0, Off = 0, Empty = 0;
    // "empty" for an entry no command has filled, else "on" or "off" by the item's enabled state; counted.
    QString Count(bool bEntryEmpty, bool bEnabled) {
        ++Items;
        if (bEntryEmpty) return ++Empty, QStringLiteral("empty");
        if (bEnabled) return ++On, QStringLiteral("on");
        return ++Off, QStringLiteral("off");
    }
};

// What an item runs as the listing shows it: the entry (with its arguments), "usage" for a text item,
// "ask ENTRY" for a question; an empty Id for an item without one.
struct TItemRun {
    QString Id;
    QString Shown;
    TVek4CommandArgs Args;
};
using TItemLookup = std::function<TItemRun(const QString &AItemName)>;

TItemRun PopupItemRun(const QString &AItemName) {
    const TrecVek4MenuRow *Row = PopupMenu_FindRow(AItemName);
    if (!Row || !Row->Id) return {};
    return {QLatin1String(Row->Id), QLatin1String(Row->Id), Row->Args};
}

void PrintMenu(TFormVek4Main &Form, QMenu *AMenu, int ADepth, QTextStream &out, TTotals &T,
               const TItemLookup &ALookup = PopupItemRun) {
    emit AMenu->aboutToShow();
    const QString indent(ADepth * 2, u' ');
    for (QAction *A : AMenu->actions()) {
        if (A->isSeparator()) continue;
        if (QMenu *Sub = A->menu()) {
            out << indent << "menu " << Sub->objectName() << " \"" << Sub->title() << "\"\n";
            PrintMenu(Form, Sub, ADepth + 1, out, T, ALookup);
            out << indent << "end\n";
            continue;
        }
        const TItemRun run = ALookup(A->objectName());
        const QString key = A->shortcut().isEmpty() ? QStringLiteral("-")
                                                    : A->shortcut().toString(QKeySequence::PortableText);
        const QString id = run.Shown.isEmpty() ? QStringLiteral("-") : run.Shown;
        const TVek4CommandArgs args = run.Args;
        const QString state = T.Count(!run.Id.isEmpty() && !Form.CommandTable().IsFilled(run.Id), A->isEnabled());
        out << indent << "item " << A->objectName() << " \"" << A->text() << "\" " << key << " " << id << " "
            << args.ToText() << " " << state << "\n";
    }
    emit AMenu->aboutToHide();
}

// The buttons of the visible toolbars with the call a click would make now and whether it could act.
void PrintToolBars(TFormVek4Main &Form, QTextStream &out) {
    Form.UpdateToolBarButtons();
    TTotals T;
    for (int32_t k = 0; k < tbkCount; ++k) {
        const auto kind = TVek4ToolBarKind(k);
        if (!ToolBar_VisibleInMode(kind, Form.GetEditMode())) continue;
        out << "toolbar " << ToolBar_Name(kind) << "\n";
        for (const TrecVek4ToolButtonRow &Row : ToolButton_Rows()) {
            if (Row.Bar != kind || Row.Kind == tbHidden) continue;
            const QAction *A = Form.GetToolButton(QLatin1String(Row.Name));
            if (!A) continue;
            const TVek4ToolButtonCall call = Form.ToolButton_CallNow(Row, Qt::NoModifier);
            const QString state =
                T.Count(!call.IsNone() && !Form.CommandTable().IsFilled(call.Id), A->isEnabled());
            out << "button " << Row.Name << " \"" << A->text() << "\" "
                << (call.IsNone() ? QStringLiteral("-") : call.Id) << " " << call.Args.ToText() << " "
                << state;
            if (A->isCheckable()) out << " check " << (A->isChecked() ? "down" : "up");
            if (Row.Menu) out << " menu";
            out << "\n";
        }
    }
    out << "buttons: " << T.Items << " on: " << T.On << " off: " << T.Off << " empty: " << T.Empty << "\n";
}

// ---- Drop-down menus
TItemRun DropdownItemRun(const QString &AItemName) {
    const TrecVek4DropdownRow *Row = DropdownMenu_FindRow(AItemName);
    if (!Row) return {};
    switch (Row->Action) {
    case daText:
        return {QString(), QStringLiteral("usage"), {}};
    case daAsk:
        return {QLatin1String(Row->Id), QStringLiteral("ask ") + QLatin1String(Row->Id), Row->Args};
    case daCommand:
        return {QLatin1String(Row->Id), QLatin1String(Row->Id), Row->Args};
    case daNone:
        break;
    }
    return {};
}

// The item's text as its box shows it, a line per line; a titled box's title first.
bool PrintUsage(const QString &AItemName, QTextStream &out) {
    const TrecVek4DropdownText *Text = DropdownText_Find(AItemName);
    if (!Text) return false;
    if (Text->Title) out << "title " << QString::fromUtf8(Text->Title) << "\n";
    QStringList lines = DropdownText_Assemble(AItemName).split(QStringLiteral("\r\n"));
    if (Text->Kind == dtUsage && !lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (const QString &line : lines) out << (line.isEmpty() ? QStringLiteral("|") : QStringLiteral("| ") + line) << "\n";
    return true;
}

// One key as the key map sees it; False when the text names no key.
bool ParseKey(const QString &AText, uint16_t &AKey, TShiftState &AShift) {
    const QKeySequence Seq = QKeySequence::fromString(AText, QKeySequence::PortableText);
    if (Seq.count() != 1) return false;
    const QKeyCombination C = Seq[0];
    AKey = QtKeyToVirtualKey(C.key(), C.keyboardModifiers());
    AShift = ShiftStateFromQt(C.keyboardModifiers());
    return AKey != 0;
}

} // namespace

int main(int argc, char *argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    bool bCaret = false, bSelect = false, bHighlight = false;
    TrecVek4CaretPos_Index Caret;
    TrecVek4Selection Selection;
    TrecVek4Highlight Highlight;
    TVek4EditMode Mode = emStandard;
    int32_t Entered = -1;
    QString Shot;
    // Options may stand anywhere among the file and the commands.
    QStringList options;
    for (auto it = args.begin(); it != args.end();)
        if (it->startsWith(QStringLiteral("--"))) {
            options << *it;
            it = args.erase(it);
        } else
            ++it;
    for (const QString &A : options) {
        const QString V = A.section(u'=', 1);
        if (A.startsWith(QStringLiteral("--caret="))) {
            if (!ParseCaret(V, Caret)) return Usage(err);
            bCaret = true;
        } else if (A.startsWith(QStringLiteral("--select="))) {
            const QStringList P = V.split(u',');
            bool ok1 = false, ok2 = false;
            const int32_t First = P.value(0).toInt(&ok1), Last = P.value(1).toInt(&ok2);
            if (P.size() != 2 || !ok1 || !ok2) return Usage(err);
            Selection.Initialize(TrecVek4CaretPos_Index::Create(First, false),
                                 TrecVek4CaretPos_Index::Create(Last, true));
            bSelect = true;
        } else if (A.startsWith(QStringLiteral("--highlight="))) {
            bool ok = false;
            const int32_t N = V.mid(1).toInt(&ok);
            if (!ok || V.isEmpty()) return Usage(err);
            if (V[0] == u'b')
                Highlight.InitializeToBasic(N);
            else if (V[0] == u'a')
                Highlight.InitializeToAttach(N);
            else if (V[0] == u'p')
                Highlight.InitializeToPage(N);
            else
                return Usage(err);
            bHighlight = true;
        } else if (A.startsWith(QStringLiteral("--mode="))) {
            const QStringList modes{QStringLiteral("standard"), QStringLiteral("extend"),
                                    QStringLiteral("page"), QStringLiteral("layout")};
            if (!modes.contains(V)) return Usage(err);
            Mode = TVek4EditMode(modes.indexOf(V));
        } else if (A.startsWith(QStringLiteral("--shot="))) {
            Shot = V;
        } else if (A.startsWith(QStringLiteral("--entered="))) {
            bool ok = false;
            Entered = V.toInt(&ok);
            if (!ok) return Usage(err);
        } else
            return Usage(err);
    }
    if (args.size() < 2) return Usage(err);

    // A program folder of its own: the window writes its options, backups and marker there.
    QTemporaryDir dir;
    if (!dir.isValid()) return 1;
    BaseFolder_Set(dir.path());
    ApplicationOptions().SetToDefault(true);
    ApplicationOptions().General.LastWindowsState.bShowStartWorkWindowWhenStartup = false;
    ApplicationOptions().SaveToFile();
    const QString copy = dir.filePath(QFileInfo(args[0]).fileName());
    if (!QFile::copy(args[0], copy)) {
        err << "cannot read " << args[0] << "\n";
        return 1;
    }
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    auto Form = std::make_unique<TFormVek4Main>(QuietPrompts());
    if (Form->FormCreateFailed()) return 1;
    Form->SetInstanceLockFileName(dir.filePath(QStringLiteral("instance.lock")));
    Form->SetCommandLine({copy});
    Form->FormActivate();
    Form->resize(900, 700);
    if (!Form->GetSimpleBuffer()) {
        err << "cannot open " << args[0] << " as a score document\n";
        return 1;
    }
    if (Mode != emStandard) Form->Operation_SetEditMode(Mode);
    if (bCaret) Form->SetupCaretPos(Caret, false, false);
    if (bSelect) Form->SetSelection(Selection);
    if (bHighlight) Form->SetHighlight(Highlight);
    if (Entered >= 0) Edit_SetNotesEnteredCount(Entered);

    int rc = 0;
    for (int i = 1; i < args.size(); i += 2) {
        const QString command = args[i], what = args.value(i + 1);
        // The one command without a word after it.
        if (command == QStringLiteral("toolbar")) {
            PrintToolBars(*Form, out);
            if (!Shot.isEmpty()) {
                // Laid out as on the screen, wide enough for every button.
                Form->resize(1600, 700);
                Form->show();
                QCoreApplication::processEvents();
                int bottom = 0;
                for (int32_t k = 0; k < tbkCount; ++k)
                    if (QToolBar *B = Form->GetToolBar(TVek4ToolBarKind(k)); B && B->isVisibleTo(Form.get()))
                        bottom = std::max(bottom, B->geometry().bottom() + 1);
                Form->grab(QRect(0, 0, Form->width(), bottom)).save(Shot);
            }
            --i;
            continue;
        }
        if (what.isEmpty()) return Usage(err);
        if (command == QStringLiteral("key")) {
            // Every argument up to the next command is a key.
            static const QStringList commands{QStringLiteral("menu"), QStringLiteral("chooser"),
                                              QStringLiteral("message"), QStringLiteral("toolbar"),
                                              QStringLiteral("palette"), QStringLiteral("key")};
            for (; i + 1 < args.size() && !commands.contains(args[i + 1]); ++i) {
                uint16_t Key = 0;
                TShiftState Shift;
                if (!ParseKey(args[i + 1], Key, Shift)) return Usage(err);
                out << "key " << args[i + 1] << " -> "
                    << KeyLookup_ToText(Form->KeyMap()->Lookup(Key, Shift), Form->CommandTable()) << "\n";
            }
            --i;
        } else if (command == QStringLiteral("menu")) {
            static const QStringList kinds{QStringLiteral("standard"), QStringLiteral("extend"),
                                           QStringLiteral("page"), QStringLiteral("layout"),
                                           QStringLiteral("text")};
            if (!kinds.contains(what)) return Usage(err);
            TTotals T;
            PrintMenu(*Form, Form->GetPopupMenu(TVek4PopupMenuKind(kinds.indexOf(what))), 0, out, T);
            out << "items: " << T.Items << " on: " << T.On << " off: " << T.Off << " empty: " << T.Empty
                << "\n";
        } else if (command == QStringLiteral("chooser") && what == QStringLiteral("group")) {
            if (TVekPopupChooser *C = Form->CreateMenuForSetDVGroup()) {
                if (!Shot.isEmpty()) C->Picture().save(Shot);
                for (const TrecVekPopupChooserItem &Item : C->Items())
                    out << "candidate " << Item.Tag << " \"(" << Item.KeyCaption << ")\" \""
                        << Item.PreviewText << "\"\n";
            } else {
                const QString before = Form->GetABCSynRichEdit()->GetLinesText();
                Form->CreateAndPopupMenuForSetDVGroup(QPoint());
                out << (Form->GetABCSynRichEdit()->GetLinesText() != before ? "barline\n" : "none\n");
            }
        } else if (command == QStringLiteral("chooser") && what == QStringLiteral("duration")) {
            if (TVekPopmenu_SetDuration *C = Form->CreateMenuForSetDuration()) {
                if (!Shot.isEmpty()) C->Picture().save(Shot);
                for (const TrecVekPopupChooserItem &Item : C->Items())
                    out << "candidate " << Item.Tag << " \"(" << Item.KeyCaption << ")\" \""
                        << Item.PreviewText << "\" \"" << Item.Name << "\"\n";
            } else
                out << "none\n";
        } else if (command == QStringLiteral("message")) {
            // Two more arguments: the message's parameters.
            bool okMsg = false, okW = false, okL = false;
            const uint32_t Msg = what.toUInt(&okMsg);
            const qlonglong W = args.value(i + 2).toLongLong(&okW), L = args.value(i + 3).toLongLong(&okL);
            if (!okMsg || !okW || !okL) return Usage(err);
            // The palette is there as in the program, for the messages that read its switches.
            Form->FloatTool_Create();
            // A finding is chosen from the health check's report, which the full check makes.
            if (Msg == WM_HealthCheckupForm_ItemClicked) Form->GetSimpleBuffer()->RulesCheck(false);
            out << "message " << Msg << " "
                << Form->ToolMessage_Resolve(Msg, intptr_t(W), intptr_t(L)).ToText(Form->CommandTable())
                << "\n";
            i += 2;
        } else if (command == QStringLiteral("palette")) {
            bool okTab = false;
            const int32_t Tab = what.toInt(&okTab);
            if (!okTab || Tab < 0 || Tab > 3) return Usage(err);
            Form->FloatTool_Create();
            for (const QString &Line : Form->FloatTool()->DescribeTab(Tab))
                out << Line << "\n";
            if (!Shot.isEmpty()) {
                Form->FloatTool()->ShowPageOfEditMode(Tab);
                Form->FloatTool()->show();
                QCoreApplication::processEvents();
                Form->FloatTool()->grab().save(Shot);
            }
        } else if (command == QStringLiteral("dropdown")) {
            QMenu *M = Form->DropdownMenu_Get(what);
            if (!M) {
                err << "no drop-down menu " << what << "\n";
                return 2;
            }
            TTotals T;
            PrintMenu(*Form, M, 0, out, T, DropdownItemRun);
            out << "items: " << T.Items << " on: " << T.On << " off: " << T.Off << " empty: " << T.Empty
                << "\n";
        } else if (command == QStringLiteral("usage")) {
            if (!PrintUsage(what, out)) {
                err << "no usage text for " << what << "\n";
                return 2;
            }
        } else
            return Usage(err);
    }
    out.flush();
    Form.reset();
    BaseFolder_Clear();
    return rc;
}
