// The score-text editor: documents in and out, replacement lists, the rebuild after every change, the
// modified flag with its idle clock, typing, comment toggling and blank-line tidying, and undo through
// whole-text snapshots.

#include "AppForTests.h"
#include "MyUtils.MD5.h"
#include "Vek4.Basic.DocumentScope.h"
#include "Vek4.ABC.DocumentFile.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Component.ABCSynRichEdit.h"
#include "Vek4.UndoRedo.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextBlock>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// An editor whose page model only records what it was built from.
class RecordingEditor : public TKtABCSynRichEdit {
public:
    // The base class gets a null first argument and takes over the handler by move. Without a
    // handler the editor still records builds, and only the event lists stay empty.
    explicit RecordingEditor(TABCSynRichEditEventHandler AHandler = nullptr)
        : TKtABCSynRichEdit(nullptr, std::move(AHandler)) {}

    // Oldest first, so back() is the text of the last rebuild that got through; ExpectText relies
    // on that order.
    std::vector<QString> BuiltFrom; // the text of every text buffer a model was built from
    int Freed = 0;
    // Works once: the next rebuild clears it and throws, and the one after that succeeds again.
    bool bFailNextBuild = false;

protected:
    // The flag is cleared before the throw, so one failure cannot spill into later rebuilds. The
    // text is recorded only after that point, so a failed build leaves no entry in BuiltFrom.
    void RebuildPageModel(const TVek4ABCBuffer &AABCBuffer) override {
        if (bFailNextBuild) {
            bFailNextBuild = false;
            throw std::runtime_error("model");
        }
        BuiltFrom.push_back(AABCBuffer.GetABCText());
    }
    void FreePageModel() noexcept override { ++Freed; }
};

// The handler made in SetUp captures nothing and reaches the running test's event list through
// this pointer. It is valid only between SetUp and TearDown.
std::vector<TVek4ABCSynRichEditEventType> *g_Events = nullptr;

// Gives each test its own temporary folder, its own event list and an editor that reports into
// that list. Tests call Events.clear() when only the events from some point on should count.
class ABCSynRichEdit : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt widgets cannot be constructed without an application object, so this comes before the
        // editor is made.
        ASSERT_TRUE(EnsureWidgetApplication());
        ASSERT_TRUE(Dir.isValid());
        // Set before the editor exists, because the handler dereferences the pointer without a
        // check and could be called as soon as the editor has it.
        g_Events = &Events;
        Editor = std::make_unique<RecordingEditor>(
            [](TKtABCSynRichEdit *, TrecVek4ABCSynRichEditEventInfo *AInfo) {
                g_Events->push_back(AInfo->aType);
            });
    }
    void TearDown() override {
        // The editor goes first: an event sent while it is being destroyed would otherwise go
        // through a null g_Events.
        Editor.reset();
        g_Events = nullptr;
    }

    QString Path(const QString &AName) const { return Dir.filePath(AName); }
    // Opening with WriteOnly truncates, so a name can be used again within a test. The QFile
    // closes on return, which puts the bytes on disk before the caller loads the path.
    QString WriteDocument(const QString &AName, const QString &AText) {
        const QString path = Path(AName);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ABC_Document_ToFileBytes(AText));
        return path;
    }
    // A file that cannot be opened reads as an empty array, not as a failure of the test.
    static QByteArray ReadBytes(const QString &APath) {
        QFile f(APath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The text as the editor has it and as its last rebuild saw it; they must agree.
    void ExpectText(const QString &AText) {
        EXPECT_EQ(Editor->GetLinesText(), AText);
        EXPECT_EQ(Editor->GetABCText(), AText);
        // Calling back() on an empty vector is undefined, so this stops the helper first. A failed
        // ASSERT leaves only the helper; the calling test goes on.
        ASSERT_FALSE(Editor->BuiltFrom.empty());
        EXPECT_EQ(Editor->BuiltFrom.back(), AText);
    }
    // Counts since the last Events.clear(), or since SetUp if the test never cleared the list.
    int CountEvents(TVek4ABCSynRichEditEventType AType) const {
        return static_cast<int>(std::count(Events.begin(), Events.end(), AType));
    }

    QTemporaryDir Dir;
    // Loading sets the references' file version; it goes back when the test ends.
    TVek4DocumentScope Scope;
    std::vector<TVek4ABCSynRichEditEventType> Events;
    std::unique_ptr<RecordingEditor> Editor;
};

// Start and length are character positions in the editor's text, where a line break is the single
// character CR. A length of 0 inserts, an empty text deletes.
TrecVek4ABCTextReplaceItem Item(int32_t AStart, int32_t ALength, const QString &AText) {
    TrecVek4ABCTextReplaceItem item;
    item.Initialize(TKtRange::Create(AStart, ALength), AText);
    return item;
}

// Ends with a line break, so an insertion at kDocV5.size() lands on an empty fourth line, below
// the notes.
const QString kDocV5 = QStringLiteral("// VEK-ABC (for Vekarn v5.80h)\r.Voice\r1 2 3\r");

} // namespace

// ---------------------------------------------------------------------------------------------------
// Documents in and out

TEST_F(ABCSynRichEdit, LoadsADocumentWithCRLineEndsAndSavesItBack) {
    // The title has characters outside ASCII, so the byte comparison further down also covers how
    // they are encoded.
    const QString path =
        WriteDocument("song.vekabc", "// VEK-ABC (for Vekarn v5.80h)\r.Title\rTitle = 小河\r");
    // Set to the opposite of the expected value, so that the check after loading proves LoadFile
    // itself set the flag.
    References().bFileVersionAtLeast5 = false;
    ASSERT_TRUE(Editor->LoadFile(path, QString(), false));
    ExpectText("// VEK-ABC (for Vekarn v5.80h)\r.Title\rTitle = 小河\r");
    EXPECT_FALSE(Editor->GetModified());
    EXPECT_EQ(Editor->GetVekFileVersion(), 5);
    EXPECT_TRUE(References().bFileVersionAtLeast5);

    const QString copy = Path("copy.vekabc");
    ASSERT_TRUE(Editor->SaveFile(copy, true));
    const QByteArray bytes = ReadBytes(copy);
    EXPECT_EQ(bytes, ReadBytes(path));
    // The file starts with the UTF-16 little-endian byte order mark, then two slashes of two bytes
    // each. The length is passed because the literal holds zero bytes, at which a plain C string
    // would end.
    EXPECT_TRUE(bytes.startsWith(QByteArray("\xFF\xFE/\0/\0", 6)));
    // The single CR of the editor's text has become CR LF on disk, again two bytes a character:
    // CR, LF, '.', 'T' make the 8 bytes.
    EXPECT_TRUE(bytes.contains(QByteArray("\r\0\n\0.\0T\0", 8)));
    EXPECT_FALSE(bytes.contains(QByteArray("\r\0.\0", 4))); // no CR without its LF
}

TEST_F(ABCSynRichEdit, TheFirstLineGivesTheVersion) {
    struct Case {
        const char *firstLine;
        int32_t version;
    };
    // Only the whole number counts: v6.01 gives 6 and v4.9 gives 4. A marker line that names no
    // version counts as 4. The second and fourth cases show that neither the brackets nor the
    // leading slashes are needed.
    for (const Case &c : {Case{"// VEK-ABC (for Vekarn v6.01)", 6}, Case{"// VEK-ABC Vekarn v5", 5},
                          Case{"// VEK-ABC", 4}, Case{"VEK-ABC Vekarn v4.9", 4}}) {
        const QString path = WriteDocument("v.vekabc", QString::fromUtf8(c.firstLine) + "\r.Voice\r");
        ASSERT_TRUE(Editor->LoadFile(path, QString(), false)) << c.firstLine;
        EXPECT_EQ(Editor->GetVekFileVersion(), c.version) << c.firstLine;
        // The flag in the references must follow each load in both directions: true for 6 and 5,
        // back to false for the two files of version 4.
        EXPECT_EQ(References().bFileVersionAtLeast5, c.version > 4) << c.firstLine;
        EXPECT_EQ(TKtABCSynRichEdit::GetVekFileVersion_FromText(QString::fromUtf8(c.firstLine)), c.version);
    }
    // No lines at all give 0, unlike a first line without a version, which gives 4.
    EXPECT_EQ(TKtABCSynRichEdit::GetVekFileVersion_FromStrings({}), 0);
    EXPECT_EQ(TKtABCSynRichEdit::GetVekFileVersion_FromStrings({"Vekarn v6", "Vekarn v5"}), 6);
}

TEST_F(ABCSynRichEdit, AFileWithoutTheMarkerIsRefusedAndTheDocumentStays) {
    ASSERT_TRUE(Editor->LoadFile(WriteDocument("good.vekabc", kDocV5), QString(), false));
    // After this edit both the text and the flag differ from what a fresh load would give, so the
    // checks below would notice if the refused load had replaced or reset anything.
    Editor->ReplaceText(Item(kDocV5.size(), 0, "4"));
    ASSERT_TRUE(Editor->GetModified());

    // It has a section line but lacks the VEK-ABC marker, and that alone must be enough to refuse
    // it.
    const QString foreign = WriteDocument("foreign.txt", "just some text\r.Voice\r");
    EXPECT_FALSE(Editor->LoadFile(foreign, QString(), false));
    ExpectText(kDocV5 + "4");
    EXPECT_TRUE(Editor->GetModified());
}

// LoadFile with no file name, or with one that is missing, falls back to the template and then to
// an empty document. The result tells whether the request was met, yet even a false result leaves
// a usable document with the marker in it.
TEST_F(ABCSynRichEdit, NewDocumentsFromATemplateOrFromNothing) {
    const QString tmpl = WriteDocument("t.@vekabc", "// VEK-ABC (for Vekarn v5.80h)\r.Options\rDigit = 2, 4\r"
                                                    ".Voice\r1 2 3\r");
    struct Case {
        const char *what;
        QString fileName;
        QString templateName;
        bool bSaveAs;
        bool result;
        bool modified;
        bool keepsVoice;
    };
    // With bSaveAs the template is taken whole, notes included; without it the options stay and
    // the notes go. A document built from a template counts as modified, an empty one does not. A
    // missing file returns false in both of its cases, with or without a template to fall back on.
    const Case cases[] = {
        {"template as it is", "", tmpl, true, true, true, true},
        {"new document from the template", "", tmpl, false, true, true, false},
        {"empty document", "", "", false, true, false, false},
        {"missing file, template", Path("missing.vekabc"), tmpl, false, false, true, false},
        {"missing file, no template", Path("missing.vekabc"), Path("missing.@vekabc"), false, false, false,
         false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Editor->LoadFile(c.fileName, c.templateName, c.bSaveAs), c.result) << c.what;
        EXPECT_EQ(Editor->GetModified(), c.modified) << c.what;
        const QString text = Editor->GetABCText();
        EXPECT_TRUE(ABC_Document_HasFileMarker(text)) << c.what;
        EXPECT_EQ(text.contains("1 2 3"), c.keepsVoice) << c.what;
        // A template name alone is not enough: the last case names a template that does not exist,
        // stays unmodified, and so must not show the option line. Only the cases where a template
        // was really read have both conditions true.
        EXPECT_EQ(text.contains("Digit = 2, 4"), !c.templateName.isEmpty() && c.modified) << c.what;
        EXPECT_FALSE(text.contains('\n')) << c.what;
        EXPECT_EQ(Editor->GetLinesText(), text) << c.what;
    }
}

TEST_F(ABCSynRichEdit, SavingMayKeepTheModifiedFlag) {
    ASSERT_TRUE(Editor->LoadFile(WriteDocument("a.vekabc", kDocV5), QString(), false));
    Editor->ReplaceText(Item(0, 0, " "));
    ASSERT_TRUE(Editor->SaveFile(Path("backup.vekabc"), false));
    EXPECT_TRUE(Editor->GetModified());
    ASSERT_TRUE(Editor->SaveFile(Path("a.vekabc"), true));
    EXPECT_FALSE(Editor->GetModified());
    // The second argument of SaveFile decides only what happens to the flag; the bytes written are
    // the same either way.
    EXPECT_EQ(ReadBytes(Path("backup.vekabc")), ReadBytes(Path("a.vekabc")));
}

namespace {

// Makes a folder refuse new files, also for root (which ignores the mode): through the immutable flag
// where the file system has one.
class ReadOnlyFolder {
public:
    // Taking away the write permission is enough for an ordinary user. The probe then finds out
    // whether files can still be created, as root can, and only in that case is the immutable flag
    // tried.
    explicit ReadOnlyFolder(const QString &APath) : FPath(APath.toLocal8Bit()) {
        ::chmod(FPath.constData(), 0555);
        if (IsWritable()) SetImmutable(true);
    }
    // The immutable flag must go first, since chmod fails on an immutable folder. Write permission
    // is then given back so that the temporary directory around it can be deleted.
    ~ReadOnlyFolder() {
        SetImmutable(false);
        ::chmod(FPath.constData(), 0755);
    }
    // Tries it out by creating a file and removing it again, because permission bits say nothing
    // about what root may do.
    bool IsWritable() const {
        const QByteArray probe = FPath + "/probe";
        const int fd = ::open(probe.constData(), O_CREAT | O_WRONLY, 0644);
        if (fd < 0) return false;
        ::close(fd);
        ::unlink(probe.constData());
        return true;
    }

private:
    QByteArray FPath;
    // True only if this object set the flag itself, so the destructor leaves alone a flag it did
    // not set.
    bool FImmutable = false;

    void SetImmutable(bool AOn) {
        if (!AOn && !FImmutable) return;
        const int fd = ::open(FPath.constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return;
        int flags = 0;
        // The current flags are read first and only the one bit is changed, so the folder's other
        // attributes survive. If the file system or the user's rights do not allow it, the ioctl
        // fails, FImmutable keeps its value, and the test finds out through IsWritable.
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = AOn ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0) FImmutable = AOn;
        }
        ::close(fd);
    }
};

} // namespace

TEST_F(ABCSynRichEdit, AFailedSaveLeavesTheOldFileAndTheFlag) {
    const QString folder = Path("docs");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + "/song.vekabc";
    // The source is written outside the docs folder, so song.vekabc is the only file in there when
    // the folder is listed at the end.
    QFile::copy(WriteDocument("src.vekabc", kDocV5), path);
    ASSERT_TRUE(Editor->LoadFile(path, QString(), false));
    const QByteArray before = ReadBytes(path);
    // Replaces the whole text, so that a save which did get through would change the bytes on
    // disk.
    Editor->ReplaceText(Item(0, kDocV5.size(), "// VEK-ABC\r"));
    {
        // The block limits how long the folder is locked. GTEST_SKIP returns from the test, and
        // the destructor still unlocks the folder on that way out.
        ReadOnlyFolder readOnly(folder);
        if (readOnly.IsWritable()) GTEST_SKIP() << "no way to make a folder read-only here";
        EXPECT_FALSE(Editor->SaveFile(path, true));
    }
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_TRUE(Editor->GetModified());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"song.vekabc"}); // no temporary left
}

// ---------------------------------------------------------------------------------------------------
// Replacement lists and the rebuild

TEST_F(ABCSynRichEdit, ReplacementListsAreAppliedAsPlannedAndRebuilt) {
    struct Case {
        const char *what;
        QString text;
        TVek4ABCTextReplaceItems items;
        QString result;
    };
    // The results fit one rule: items are applied from the highest start to the lowest, and items
    // with the same start in list order. So "a" then "b" inserted at 1 gives XbaY. In the
    // overlapping case, 2 to 4 become "b", giving 01b56789, then three characters from 1 become
    // "a", giving 0a6789. A range past the end is cut off there.
    const Case cases[] = {
        {"ranges of the text before the change",
         "0123456789",
         {Item(1, 1, "a"), Item(5, 2, "XYZ")},
         "0a234XYZ789"},
        {"two insertions at one place", "XY", {Item(1, 0, "a"), Item(1, 0, "b")}, "XbaY"},
        {"CR LF becomes CR", "ab", {Item(1, 0, "1\r\n2")}, "a1\r2b"},
        {"a lone LF becomes CR", "ab", {Item(1, 0, "1\n2")}, "a1\r2b"},
        {"an insertion at the start of a replacement", "XYZ", {Item(1, 1, "b"), Item(1, 0, "a")}, "XabZ"},
        {"line breaks removed", "a\rb\rc", {Item(1, 1, ""), Item(3, 1, "")}, "abc"},
        {"overlapping ranges, one after the other",
         "0123456789",
         {Item(1, 3, "a"), Item(2, 3, "b")},
         "0a6789"},
        {"a range past the end", "abc", {Item(0, 1, "x"), Item(2, 9, "yz")}, "xbyz"},
    };
    for (const Case &c : cases) {
        Editor->SetTextFromUndoRedo(c.text);
        // Cleared after the text is set, so the modified flag seen below can only come from
        // ReplaceText.
        Editor->MyUpdateModifiedStatus(false);
        Editor->ReplaceText(c.items);
        ExpectText(c.result);
        EXPECT_TRUE(Editor->GetModified()) << c.what;
    }
    // Two lines in the control after "a" CR LF "b".
    Editor->SetTextFromUndoRedo("");
    // CR LF must count as one break. Taken as two, it would leave an empty line between "a" and
    // "b" and both counts would be 3.
    Editor->ReplaceText(Item(0, 0, "a\r\nb"));
    EXPECT_EQ(Editor->GetLineCount(), 2);
    EXPECT_EQ(Editor->GetABCBuffer()->GetABCLinesCount(), 2);

    // Any plain-text control takes a list by the same rules.
    QPlainTextEdit other;
    other.setPlainText("XY");
    // The two insertions share a start, so the second ends up in front of the first: XaY, then Xb,
    // a break, and caY.
    ABC_RichEdit_ReplaceText(&other, {Item(1, 0, "a"), Item(1, 0, "b\r\nc")});
    EXPECT_EQ(RichEdit_GetText(&other), "Xb\rcaY");
}

TEST_F(ABCSynRichEdit, InvalidItemsChangeNothing) {
    Editor->SetTextFromUndoRedo("abc");
    Editor->MyUpdateModifiedStatus(false);
    // Taken after the text is set, so an extra rebuild caused by any of the three calls below
    // would show as a higher count.
    const size_t builds = Editor->BuiltFrom.size();
    // Three ways to ask for nothing: an empty list, a start before the text, and an item that
    // neither removes nor inserts. None may rebuild or set the flag.
    Editor->ReplaceText(TVek4ABCTextReplaceItems{});
    Editor->ReplaceText(Item(-1, 0, "x"));
    Editor->ReplaceText(Item(1, 0, ""));
    EXPECT_FALSE(Editor->GetModified());
    EXPECT_EQ(Editor->BuiltFrom.size(), builds);
    ExpectText("abc");
}

TEST_F(ABCSynRichEdit, AFailingPageModelIsFreedAndTheTextBufferFollowsTheText) {
    Editor->SetTextFromUndoRedo("a");
    const int freed = Editor->Freed;
    // The exception must not leave ReplaceText: the editor drops the page model once and keeps the
    // new text.
    Editor->bFailNextBuild = true;
    Editor->ReplaceText(Item(1, 0, "b"));
    EXPECT_EQ(Editor->Freed, freed + 1);
    // ExpectText cannot be used here, because the failed build left no entry for "ab" in
    // BuiltFrom. After the next edit it can.
    EXPECT_EQ(Editor->GetABCText(), "ab");
    Editor->ReplaceText(Item(2, 0, "c"));
    ExpectText("abc");
}

TEST_F(ABCSynRichEdit, RebuildKeepsFlagSelectionAndMode) {
    Editor->SetTextFromUndoRedo("1 2 3\r4 5 6");
    Editor->MyUpdateModifiedStatus(true);
    // Positions 2 to 6 run across the line break at 5, so the selection has to survive over two
    // lines.
    Editor->SetSelection(TKtRange::Create(2, 5));
    Editor->SetCompiled(true);
    EXPECT_TRUE(Editor->GetCompiled());
    EXPECT_TRUE(Editor->isReadOnly());
    // Compiled mode is read-only, but selecting with the keyboard must stay possible.
    EXPECT_TRUE(Editor->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    EXPECT_TRUE(Editor->GetModified());
    EXPECT_EQ(Editor->GetSelection().StartIndex, 2);
    EXPECT_EQ(Editor->GetSelection().Length, 5);
    // The text is 11 characters long, so this appends at its very end and gives the selection at 2
    // no reason to move.
    Editor->ReplaceText(Item(11, 0, " 7")); // after the selection
    EXPECT_TRUE(Editor->GetCompiled());
    EXPECT_EQ(Editor->GetSelection().StartIndex, 2);
    Editor->SetCompiled(false);
    EXPECT_FALSE(Editor->isReadOnly());

    // An invalid range drops the selection and leaves the caret at its start, here 2.
    Editor->SetSelection(TKtRange::Invalid());
    EXPECT_EQ(Editor->GetSelection().StartIndex, 2);
    EXPECT_EQ(Editor->GetSelection().Length, 0);
}

TEST_F(ABCSynRichEdit, TheDigestIsOfTheLastRebuild) {
    const QString path = Path("m.vekabc");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ABC_Document_ToFileBytes("VEK-ABC"));
    // Closed by hand because f lives until the end of the test, and LoadFile must find the bytes
    // on disk.
    f.close();
    ASSERT_TRUE(Editor->LoadFile(path, QString(), false));
    EXPECT_EQ(Editor->GetMD5(), "AF5E18875FC89A655E178E654F3D1667");
    // Nothing is saved here, so a changed digest shows that it follows the rebuilt text and not
    // the file.
    Editor->SetTextFromUndoRedo("");
    EXPECT_EQ(Editor->GetMD5(), "D41D8CD98F00B204E9800998ECF8427E");
}

// ---------------------------------------------------------------------------------------------------
// Typing

TEST_F(ABCSynRichEdit, TypingMarksModifiedRebuildsAndEndsAsOneUndoStep) {
    ASSERT_TRUE(Editor->LoadFile(WriteDocument("t.vekabc", kDocV5), QString(), false));
    // Compiled mode is read-only and would not take the key press.
    Editor->SetCompiled(false);
    Events.clear();
    Editor->SetSelection(TKtRange::Create(kDocV5.size(), 0));
    // One character goes in as a real key event and the rest through insertPlainText, which passes
    // no key handler. That is why exactly one key-down event is expected although both count as
    // typing.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_4, Qt::NoModifier, "4");
    QCoreApplication::sendEvent(Editor.get(), &press);
    Editor->insertPlainText(" 5");
    ExpectText(kDocV5 + "4 5");
    EXPECT_TRUE(Editor->GetModified());
    EXPECT_TRUE(Editor->HasUnfinishedUserEdit());
    EXPECT_EQ(CountEvents(asreetKeyDown), 1);
    EXPECT_GE(CountEvents(asreetSelectionChanged), 1);
    EXPECT_EQ(CountEvents(asreetUserEditFinished), 0);

    Editor->SetCompiled(true); // the owner leaves the text page
    EXPECT_EQ(CountEvents(asreetUserEditFinished), 1);
    // The run of typing was already reported, so switching again has nothing left to report.
    Editor->SetCompiled(true);
    EXPECT_EQ(CountEvents(asreetUserEditFinished), 1);

    // Typing, then a planned change: the typing is reported first.
    Editor->SetCompiled(false);
    Editor->insertPlainText("6");
    // Cleared after the typing, so the first event in the list shows what ReplaceText reports
    // before anything else.
    Events.clear();
    Editor->ReplaceText(Item(0, 0, " "));
    ASSERT_EQ(CountEvents(asreetUserEditFinished), 1);
    EXPECT_EQ(Events.front(), asreetUserEditFinished);
}

// The document's one undo history is the owner's. The control leaves the history's keys to the owner's
// shortcuts (it does not take their shortcut override) and hands such a key that no shortcut took to the
// owner; the editing keys it has for itself stay its own.
TEST_F(ABCSynRichEdit, TheKeysOfTheUndoHistoryGoToTheOwner) {
    std::vector<int> requests; // 1 undo, 2 redo
    // This test has its own editor and handler, so it can read the redo flag from the event, which
    // the fixture's list does not keep.
    RecordingEditor editor([&requests](TKtABCSynRichEdit *, TrecVek4ABCSynRichEditEventInfo *AInfo) {
        if (AInfo->aType == asreetUndoRedoKey) requests.push_back(AInfo->UndoRedo_bRedo ? 2 : 1);
    });
    ASSERT_TRUE(editor.LoadFile(WriteDocument("keys.vekabc", kDocV5), QString(), false));
    editor.SetCompiled(false);
    editor.SetSelection(TKtRange::Create(kDocV5.size(), 0));
    // Gives the control something it could undo; otherwise unchanged text at the end would prove
    // nothing.
    editor.insertPlainText("4");
    const QString typed = editor.GetLinesText();
    const struct {
        Qt::Key Key;
        Qt::KeyboardModifiers Mods;
        int Request; // 0: the control's own key
    } cases[] = {
        {Qt::Key_Z, Qt::ControlModifier, 1},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, 2},
        {Qt::Key_Y, Qt::ControlModifier, 2},
        {Qt::Key_C, Qt::ControlModifier, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QKeySequence(c.Mods | c.Key).toString().toStdString());
        // Qt sends this before it looks for a shortcut. A widget that accepts it claims the key
        // and the shortcut does not fire, so the history keys must stay unaccepted while Ctrl+C is
        // accepted.
        QKeyEvent override(QEvent::ShortcutOverride, c.Key, c.Mods);
        QCoreApplication::sendEvent(&editor, &override);
        EXPECT_EQ(override.isAccepted(), c.Request == 0);
        requests.clear();
        // Stands for the case where no shortcut took the key and it reaches the control as an
        // ordinary press. The owner must get exactly one request, and the control must not undo by
        // itself.
        QKeyEvent press(QEvent::KeyPress, c.Key, c.Mods);
        QCoreApplication::sendEvent(&editor, &press);
        EXPECT_EQ(requests, c.Request ? std::vector<int>{c.Request} : std::vector<int>{});
        EXPECT_EQ(editor.GetLinesText(), typed);
    }
}

// ---------------------------------------------------------------------------------------------------
// Modified flag and idle clock

TEST_F(ABCSynRichEdit, TheIdleClockRunsFromTheFirstUnsavedChange) {
    int64_t now = 1000;
    // The clock is read through a reference to a local variable, so the test moves time by hand
    // and never has to wait.
    Editor->SetTickSource([&now] { return now; });
    Editor->SetTextFromUndoRedo("a");
    Editor->MyUpdateModifiedStatus(false);
    EXPECT_FALSE(Editor->TimeTooLong_SinceLastModified());

    Editor->ReplaceText(Item(1, 0, "b"));
    EXPECT_EQ(Editor->GetAtTime_LastModified(), 1000);
    now += 200000;
    Editor->ReplaceText(Item(2, 0, "c")); // a later change does not restart the clock
    // Counted from the first change at 1000: 300999 ticks later is still in time, 301000 is too
    // long. Had the second change at 201000 restarted the clock, only 101000 ticks would have
    // passed at 302000 and the check below would fail.
    now = 1000 + 300999;
    EXPECT_FALSE(Editor->TimeTooLong_SinceLastModified());
    now = 1000 + 301000;
    EXPECT_TRUE(Editor->TimeTooLong_SinceLastModified());

    // Switches the clock off but leaves the document modified. The next edit is then not a first
    // unsaved change and does not start the clock again.
    Editor->ResetLastModifiedTimer();
    EXPECT_TRUE(Editor->GetModified());
    Editor->ReplaceText(Item(0, 0, "d"));
    now += 1000000;
    EXPECT_FALSE(Editor->TimeTooLong_SinceLastModified()); // stays off until saved and changed again

    // Saving clears the modified flag, which makes the edit after it a first change again and
    // restarts the clock at the current tick.
    ASSERT_TRUE(Editor->SaveFile(Path("idle.vekabc"), true));
    Editor->ReplaceText(Item(0, 0, "e"));
    EXPECT_EQ(Editor->GetAtTime_LastModified(), now);
}

// ---------------------------------------------------------------------------------------------------
// Comment toggling and blank lines

TEST_F(ABCSynRichEdit, TheCommentKeyTogglesTheSelectedLines) {
    struct Case {
        const char *what;
        QString text;
        TKtRange selection;
        QString result;
    };
    // One uncommented line among those selected is enough to comment them all, so //b becomes
    // ////b and a second toggle brings the old text back. Lines touched only in part count whole:
    // positions 1 to 5 reach into both //a and //b. A selection that ends at position 4, just
    // before c, leaves the line of c out.
    const Case cases[] = {
        {"some lines commented", "a\r//b\rc\rd", TKtRange::Create(0, 7), "//a\r////b\r//c\rd"},
        {"all lines commented", "//a\r//b\rc", TKtRange::Create(1, 5), "a\rb\rc"},
        {"no selection: the caret's line", "a\rb\rc", TKtRange::Create(2, 0), "a\r//b\rc"},
        {"a selection ending at a line start", "a\rb\rc", TKtRange::Create(0, 4), "//a\r//b\rc"},
        {"an empty line", "a\r\rc", TKtRange::Create(2, 0), "a\r//\rc"},
    };
    for (const Case &c : cases) {
        Editor->SetTextFromUndoRedo(c.text);
        Editor->MyUpdateModifiedStatus(false);
        Editor->SetSelection(c.selection);
        Editor->ToggleDoubleSlashAtSelectedLines();
        ExpectText(c.result);
        EXPECT_TRUE(Editor->GetModified()) << c.what;
        // Toggling counts as the user's own edit, like typing, so it waits to be reported as
        // finished.
        EXPECT_TRUE(Editor->HasUnfinishedUserEdit()) << c.what;
    }
    Editor->SetTextFromUndoRedo("//a\rb");
    EXPECT_TRUE(Editor->LineIsStartWithDoubleSlash(0));
    EXPECT_FALSE(Editor->LineIsStartWithDoubleSlash(1));
    EXPECT_FALSE(Editor->LineIsStartWithDoubleSlash(2));
    EXPECT_FALSE(Editor->LineIsStartWithDoubleSlash(TKtRange::Create(0, 2)));
    EXPECT_FALSE(Editor->LineIsStartWithDoubleSlash(TKtRange::Create(0, 0)));
    Editor->RemoveDoubleSlashAtLineStart(1); // nothing to remove
    Editor->InsertDoubleSlashToLineStart(5); // no such line
    ExpectText("//a\rb");
}

TEST_F(ABCSynRichEdit, RunsOfBlankLinesAreCutToTwo) {
    struct Case {
        QString text;
        QString result;
    };
    // Lines with only spaces or tabs count as blank, and the last two of a run are the ones kept:
    // of " ", a tab and two spaces, the first goes. Each run is cut on its own. The empty line
    // after a final break counts too, so three breaks after b are three blank lines and become
    // two.
    const Case cases[] = {
        {"a\r\r\r\rb", "a\r\r\rb"},
        {"a\r\r\rb", "a\r\r\rb"},
        {QString::fromUtf16(u"a\r \r\t\r\u3000\rb"),
         QString::fromUtf16(u"a\r \r\t\r\u3000\rb")}, // a character
        {"a\r \r\t\r  \rb", "a\r\t\r  \rb"},
        {"\r\r\r\r", "\r"}, // five empty lines
        {"a\r\r\r\r\r\rb\r\r\r", "a\r\r\rb\r\r"},
    };
    for (const Case &c : cases) {
        Editor->SetTextFromUndoRedo(c.text);
        Editor->RemoveContinueBlankLines();
        ExpectText(c.result);
    }
}

// ---------------------------------------------------------------------------------------------------
// Undo and redo with the editor

namespace {

// What the main window does around the editor: one snapshot after every completed edit, and undo steps
// put back through the editor.
struct EditorWithHistory {
    explicit EditorWithHistory(RecordingEditor &AEditor) : Editor(AEditor) {}

    RecordingEditor &Editor;
    // The callback holds this, so the struct has to stay where it was made. It puts the text back
    // through SetTextFromUndoRedo and adds no snapshot, so stepping through the history does not
    // lengthen it.
    TVek4UndoRedoBuffer History{30, [this](TVek4UndoRedoBuffer *, const TrecVek4UndoRedoItem *AItem) {
                                    Editor.SetTextFromUndoRedo(AItem->ABCText);
                                }};
    // Call it after the edit, not before: the newest item must be the text now shown, so that Undo
    // goes to the one before it.
    void AddItem() {
        TrecVek4UndoRedoItem item;
        item.ABCText = Editor.GetABCText();
        History.PutItem(item);
    }
    // The old history is cleared so that Undo cannot lead back into another document, and the
    // loaded text becomes the first item, the state that undoing everything returns to.
    void Load(const QString &APath) {
        ASSERT_TRUE(Editor.LoadFile(APath, QString(), false));
        History.Clear();
        AddItem();
    }
    void Edit(const TrecVek4ABCTextReplaceItem &AItem) {
        Editor.ReplaceText(AItem);
        AddItem();
    }
};

} // namespace

TEST_F(ABCSynRichEdit, UndoSetsTheFlagFromTheSavedText) {
    EditorWithHistory doc(*Editor);
    const QString path = WriteDocument("u.vekabc", kDocV5);
    doc.Load(path);
    doc.Edit(Item(kDocV5.size(), 0, "4"));
    EXPECT_TRUE(Editor->GetModified());

    doc.History.Undo(); // back to the text on disk
    ExpectText(kDocV5);
    EXPECT_FALSE(Editor->GetModified());
    doc.History.Redo();
    ExpectText(kDocV5 + "4");
    EXPECT_TRUE(Editor->GetModified());

    // The saved text is now the one with the "4". The history keeps both states, but which of them
    // counts as unmodified has swapped.
    ASSERT_TRUE(Editor->SaveFile(path, true));
    doc.History.Undo(); // the file now holds the edit: the undone state is unsaved
    ExpectText(kDocV5);
    EXPECT_TRUE(Editor->GetModified());
    doc.History.Redo();
    EXPECT_FALSE(Editor->GetModified());
}

TEST_F(ABCSynRichEdit, TypingIsUndoneAsOneStep) {
    EditorWithHistory doc(*Editor);
    Events.clear();
    Editor->SetCompiled(false);
    doc.Load(WriteDocument("w.vekabc", kDocV5));
    Editor->SetSelection(TKtRange::Create(kDocV5.size(), 0));
    Editor->insertPlainText("7");
    Editor->insertPlainText(" 1");
    // The owner records the typing when it is reported.
    ASSERT_TRUE(Editor->HasUnfinishedUserEdit());
    // Ends the run of typing before the snapshot, in the order an owner would follow, so both
    // insertions fall into one history item.
    Editor->FinishUserEdit();
    doc.AddItem();
    // The history now holds three states: the loaded text, the text with "7 1", and that text with
    // a space in front. The first Undo removes the space, the second takes away both insertions
    // together.
    doc.Edit(Item(0, 0, " "));
    doc.History.Undo();
    ExpectText(kDocV5 + "7 1");
    doc.History.Undo();
    ExpectText(kDocV5);
    EXPECT_FALSE(Editor->GetModified());
}
