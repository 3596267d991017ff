// What the desktop may be asked to open, and the per-user file association written as desktop files.

#include "Kt.DesktopShell.h"
#include "MyUtils.Windows.FileAssociation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as an empty string, so a missing output shows up as a failed
// contains() check in the caller.
QString ReadAll(const QString &AFileName) {
    QFile f(AFileName);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// ASSERT_TRUE returns from the function it stands in and therefore needs a void one. A failed open
// ends this helper, but the calling test runs on.
void Write(const QString &AFileName, const QByteArray &AData, bool bExecutable = false) {
    QFile f(AFileName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(AData);
    f.close();
    // Adds the owner's execute bit to the permissions the file already has.
    if (bExecutable) f.setPermissions(f.permissions() | QFile::ExeOwner);
}

// Records what would be opened instead of opening it.
class DesktopShell : public ::testing::Test {
protected:
    void SetUp() override {
        // The opener belongs to the class, not to an instance, so it stays in force across calls
        // until it is replaced.
        TKtDesktopShell::SetUrlOpener([this](const QUrl &u) {
            Opened << u;
            return true;
        });
    }
    // The lambda holds this fixture's address and the fixture is destroyed after its test, so the
    // opener has to be taken out here; a later call would otherwise write into a dead list.
    void TearDown() override { TKtDesktopShell::SetUrlOpener(nullptr); }
    QList<QUrl> Opened;
};

} // namespace

TEST_F(DesktopShell, OnlyWebAddressesAreVisited) {
    struct Case {
        const char *Url;
        bool Web;
    };
    const Case cases[] = {{"https://example.org/help", true},
                          {"http://example.org", true},
                          {"HTTPS://EXAMPLE.ORG", true},
                          {"file:///etc/passwd", false},
                          {"javascript:alert(1)", false},
                          {"/usr/bin/xterm", false},
                          {"https://", false},
                          {"", false}};
    for (const Case &c : cases) {
        EXPECT_EQ(TKtDesktopShell::IsWebAddress(c.Url), c.Web) << c.Url;
        // Asks the opening call too, so that the check and the act cannot drift apart.
        EXPECT_EQ(TKtDesktopShell::OpenWebAddress(c.Url), c.Web) << c.Url;
    }
    // Three of the eight rows are web addresses. A larger number would mean that a refused address
    // reached the opener even though the call returned false.
    EXPECT_EQ(Opened.size(), 3);
}

TEST_F(DesktopShell, OnlyExistingDocumentsAndFoldersAreOpened) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The blanks and the apostrophe in the name would break a path that went through a shell or
    // was split into words.
    Write(dir.filePath("What's New.txt"), "news");
    // This file and the desktop entry below do exist, so their refusal further down cannot be put
    // down to a missing file.
    Write(dir.filePath("tool.sh"), "#!/bin/sh\n", true);
    Write(dir.filePath("launcher.desktop"), "[Desktop Entry]\n");
    EXPECT_TRUE(TKtDesktopShell::OpenDocument(dir.filePath("What's New.txt")));
    EXPECT_TRUE(TKtDesktopShell::OpenDocument(dir.path()));
    EXPECT_FALSE(TKtDesktopShell::OpenDocument(dir.filePath("tool.sh")));
    EXPECT_FALSE(TKtDesktopShell::OpenDocument(dir.filePath("launcher.desktop")));
    EXPECT_FALSE(TKtDesktopShell::OpenDocument(dir.filePath("missing.txt")));
    // A command with arguments must not be taken for a document.
    EXPECT_FALSE(TKtDesktopShell::OpenDocument("ls -la"));
    // Two of the six calls were accepted. This is an ASSERT because the next line reads the first
    // entry.
    ASSERT_EQ(Opened.size(), 2);
    EXPECT_EQ(Opened[0], QUrl::fromLocalFile(dir.filePath("What's New.txt")));
}

// Whether a tool is installed depends on the machine, so for the character map and the on-screen
// keyboard the test asks for the candidates alone. The third tool has no candidates, and the rest
// follows from that: nothing is found and nothing is started.
TEST(SystemTools, CandidatesAreAFixedList) {
    EXPECT_FALSE(TKtDesktopShell::SystemToolCandidates(TKtDesktopShell::stCharMap).isEmpty());
    EXPECT_FALSE(TKtDesktopShell::SystemToolCandidates(TKtDesktopShell::stOsk).isEmpty());
    EXPECT_TRUE(TKtDesktopShell::SystemToolCandidates(TKtDesktopShell::stEudcEdit).isEmpty());
    EXPECT_TRUE(TKtDesktopShell::FindSystemTool(TKtDesktopShell::stEudcEdit).isEmpty());
    EXPECT_FALSE(TKtDesktopShell::StartSystemTool(TKtDesktopShell::stEudcEdit));
}

TEST(FileAssociation, ExecLineQuotesTheProgram) {
    using TKtMyUtilsWindows::FileAssociate_ExecLine;
    // The program path stands in double quotes, and %f is the desktop entry field code for one
    // file.
    EXPECT_EQ(FileAssociate_ExecLine("/opt/vekarn/vekarn"), "\"/opt/vekarn/vekarn\" %f");
    // A single percent sign would begin a field code, so it is doubled. The blank needs nothing
    // more than the quotes around it.
    EXPECT_EQ(FileAssociate_ExecLine("/home/u/my apps/vek 100%"), "\"/home/u/my apps/vek 100%%\" %f");
    // Two escapes lie on top of each other. Quoting puts a backslash before a double quote, dollar
    // sign, backtick or backslash, and the desktop file's string rule then doubles each backslash.
    // So the dollar sign gets two backslashes in front, and the one backslash in the path becomes
    // four.
    EXPECT_EQ(FileAssociate_ExecLine("/a\"b$c`d\\e"), "\"/a\\\\\"b\\\\$c\\\\`d\\\\\\\\e\" %f");
}

TEST(FileAssociation, WritesMimePackageDesktopEntryAndDefaultAndRemovesThem) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Both folders lie inside the temporary one, which keeps the associations of the user running
    // the test out of it.
    const TKtMyUtilsWindows::TKtXdgDirs dirs{dir.filePath("data"), dir.filePath("config")};
    // Write does not create folders, so the one for mimeapps.list must exist first. The data
    // folder is left to SetFileAssociate.
    QDir().mkpath(dirs.ConfigHome);
    // The list starts with two sections and a foreign entry in both, so the checks can tell
    // whether the new line lands in the right section and leaves the others alone.
    Write(dirs.ConfigHome + "/mimeapps.list",
          "[Default Applications]\ntext/plain=editor.desktop\n\n[Added Associations]\n"
          "text/plain=editor.desktop;\n");
    // With an empty MIME type the name is formed from the file type: "Vekarn.vekabc" becomes
    // application/x-vekarn.vekabc, in lower case. The file names keep the original spelling.
    ASSERT_TRUE(TKtMyUtilsWindows::SetFileAssociate(dirs, ".vekabc", "Vekarn.vekabc", 2, "/opt/vekarn/vekarn",
                                                    "", "简谱文档 <vekabc>"));
    const QString xml = ReadAll(dirs.DataHome + "/mime/packages/Vekarn.vekabc.xml");
    EXPECT_TRUE(xml.contains("<mime-type type=\"application/x-vekarn.vekabc\">"));
    EXPECT_TRUE(xml.contains("<glob pattern=\"*.vekabc\"/>"));
    // The description is text inside XML, so its angle brackets must be escaped or they would read
    // as a tag.
    EXPECT_TRUE(xml.contains("<comment>简谱文档 &lt;vekabc&gt;</comment>"));
    const QString entry = ReadAll(dirs.DataHome + "/applications/Vekarn.vekabc.desktop");
    EXPECT_TRUE(entry.contains("Exec=\"/opt/vekarn/vekarn\" %f\n"));
    EXPECT_TRUE(entry.contains("MimeType=application/x-vekarn.vekabc;\n"));
    const QString apps = ReadAll(dirs.ConfigHome + "/mimeapps.list");
    // The new line has to follow the last entry of its section, before the blank line. Appended at
    // the end of the file, it would fall under Added Associations.
    EXPECT_TRUE(apps.contains("[Default Applications]\ntext/plain=editor.desktop\n"
                              "application/x-vekarn.vekabc=Vekarn.vekabc.desktop\n"));
    EXPECT_TRUE(apps.contains("[Added Associations]\ntext/plain=editor.desktop;"));

    ASSERT_TRUE(TKtMyUtilsWindows::DeleteFileAssociate(dirs, ".vekabc", "Vekarn.vekabc"));
    EXPECT_FALSE(QFile::exists(dirs.DataHome + "/mime/packages/Vekarn.vekabc.xml"));
    EXPECT_FALSE(QFile::exists(dirs.DataHome + "/applications/Vekarn.vekabc.desktop"));
    const QString after = ReadAll(dirs.ConfigHome + "/mimeapps.list");
    EXPECT_FALSE(after.contains("vekabc"));
    // Also shows that the list still exists: ReadAll gives an empty string for a missing file, and
    // the check before this one would pass on that.
    EXPECT_TRUE(after.contains("text/plain=editor.desktop"));
}

TEST(FileAssociation, RefusesBadArguments) {
    QTemporaryDir dir;
    const TKtMyUtilsWindows::TKtXdgDirs dirs{dir.filePath("data"), dir.filePath("config")};
    struct Case {
        const char *Ext, *Type;
        int Method;
        const char *Exe, *Mime;
    };
    // Each row spoils one argument of a call that is otherwise in order, so a refusal can be
    // traced to that argument.
    const Case cases[] = {
        {"vekabc", "Vekarn.vekabc", 2, "/opt/v", ""},          // no leading dot
        {".vekabc", "", 2, "/opt/v", ""},                      // no file type
        {".vekabc", "Vekarn.vekabc", 2, "", ""},               // no program
        {".vekabc", "Vekarn.vekabc", 3, "/opt/v", ""},         // no such place
        {".vekabc", "../../evil", 2, "/opt/v", ""},            // leaves its folder
        {".vek/abc", "Vekarn.vekabc", 2, "/opt/v", ""},        // not an extension
        {".vekabc", "Vekarn.vekabc", 2, "/opt/v", "bad mime"}, // not a MIME type
        {".vekabc", "Vekarn.vekabc", 2, "/opt/v\nExec=x", ""}, // breaks the entry
    };
    for (const Case &c : cases)
        EXPECT_FALSE(TKtMyUtilsWindows::SetFileAssociate(dirs, c.Ext, c.Type, c.Method, c.Exe, c.Mime, "d"))
            << c.Ext << " " << c.Type;
    // Refusal has to come before the first write: after eight refused calls not even the data
    // folder has been made.
    EXPECT_FALSE(QDir(dir.filePath("data")).exists());
    // Removal checks the extension as well; here the leading dot is missing.
    EXPECT_FALSE(TKtMyUtilsWindows::DeleteFileAssociate(dirs, "vekabc", "Vekarn.vekabc"));
}
