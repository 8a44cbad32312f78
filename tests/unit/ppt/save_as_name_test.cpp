// Presentation.SaveAs under a name without a folder: the file goes into the user's documents
// folder, and FullName tells the whole path.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ppt/om/presentations.h"
#include "support/model_fixtures.h"

using namespace testsupport;

TEST(PresentationSaveAs, ABareNameIsSavedInTheDocumentsFolder)
{
    QTemporaryDir home;
    const QString documents = home.filePath("文档");
    ASSERT_TRUE(QDir().mkpath(documents));
    ASSERT_TRUE(QDir().mkpath(home.filePath("config")));
    QFile dirs(home.filePath("config/user-dirs.dirs"));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write(("XDG_DOCUMENTS_DIR=\"" + documents + "\"\n").toUtf8());
    dirs.close();
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());

    DeckDescription d;
    d.slides = {""};
    auto deck = openDeck(d);
    deck->presentation.SaveAs(QStringLiteral("合并.pptx"), ppt::ppSaveAsOpenXMLPresentation);
    EXPECT_EQ(deck->presentation.FullName(), documents + "/合并.pptx");
    EXPECT_TRUE(QFile::exists(documents + "/合并.pptx"));
    deck->presentation.SaveAs(QStringLiteral("sub/../b.pptx"), ppt::ppSaveAsOpenXMLPresentation);
    EXPECT_EQ(deck->presentation.FullName(), documents + "/b.pptx");
    deck->presentation.Close();

    if (oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
}
