// The toolkit's own texts in Chinese: once the program's start-up has installed the toolkit's
// translation, a standard button reads "取消"; removed again, it is English.

#include "AppForTests.h"

#include "Vek4.Application.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

QString CancelText() {
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text();
}

} // namespace

TEST(ApplicationTranslation, TheStandardButtonsOfTheToolkitReadChinese) {
    ASSERT_TRUE(EnsureWidgetApplication());
    const QString file =
        QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_zh_CN.qm");
    if (!QFileInfo(file).isFile()) GTEST_SKIP() << "not installed: " << file.toStdString();
    EXPECT_FALSE(CancelText().contains(QStringLiteral("取消")));
    QTranslator *translator = Application_InstallQtTranslation();
    ASSERT_NE(translator, nullptr);
    EXPECT_EQ(translator->parent(), QCoreApplication::instance());
    // Asked again, the application keeps the one translator.
    EXPECT_EQ(Application_InstallQtTranslation(), translator);
    EXPECT_EQ(CancelText().remove(u'&'), QStringLiteral("取消"));

    QCoreApplication::removeTranslator(translator);
    delete translator;
    EXPECT_FALSE(CancelText().contains(QStringLiteral("取消")));
}
