/*
 * Decides what may be handed to the desktop and then hands it over. The two Open functions first
 * run their own check and then share one opener, which tests can replace; system tools take a
 * separate path, from candidate names to an installed program that is started detached.
 */
#include "Kt.DesktopShell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace TKtDesktopShell {

namespace {

TUrlOpener &Opener() {
    static TUrlOpener opener;
    return opener;
}

bool Open(const QUrl &AUrl) {
    if (Opener()) return Opener()(AUrl);
    return QDesktopServices::openUrl(AUrl);
}

} // namespace

void SetUrlOpener(TUrlOpener AOpener) {
    Opener() = std::move(AOpener);
}

bool IsWebAddress(const QString &AUrl) {
    const QUrl url(AUrl.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // The scheme alone is not enough: without the host test, an address that names no server would
    // pass.
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

bool IsOpenableDocument(const QString &AFileName) {
    if (AFileName.isEmpty()) return false;
    const QFileInfo info(AFileName);
    // Folders are accepted before the executable test, because their search permission would make
    // them count as executable.
    if (info.isDir()) return true;
    if (!info.isFile() || info.isExecutable()) return false;
    return info.suffix().compare(QStringLiteral("desktop"), Qt::CaseInsensitive) != 0;
}

bool OpenWebAddress(const QString &AUrl) {
    if (!IsWebAddress(AUrl)) return false;
    return Open(QUrl(AUrl.trimmed(), QUrl::StrictMode));
}

bool OpenDocument(const QString &AFileName) {
    if (!IsOpenableDocument(AFileName)) return false;
    // A file URL needs an absolute path, so a relative name is resolved against the current folder
    // first.
    return Open(QUrl::fromLocalFile(QFileInfo(AFileName).absoluteFilePath()));
}

QStringList SystemToolCandidates(TKtSystemTool ATool) {
    switch (ATool) {
    case stCharMap:
        return {QStringLiteral("gucharmap"), QStringLiteral("gnome-characters"),
                QStringLiteral("kcharselect")};
    case stOsk:
        return {QStringLiteral("onboard"), QStringLiteral("florence"), QStringLiteral("matchbox-keyboard")};
    case stEudcEdit:
        return {};
    }
    return {};
}

QString FindSystemTool(TKtSystemTool ATool) {
    for (const QString &name : SystemToolCandidates(ATool)) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty()) return path;
    }
    return QString();
}

bool StartSystemTool(TKtSystemTool ATool) {
    const QString path = FindSystemTool(ATool);
    // True means only that the program was started; its later outcome is not watched.
    return !path.isEmpty() && QProcess::startDetached(path, {});
}

} // namespace TKtDesktopShell
