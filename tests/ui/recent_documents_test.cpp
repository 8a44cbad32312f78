// The recent-documents commands of the main window on a real recently-used list: what the
// import adds, what the clearing leaves, and that the entries of other programs survive
// the import. The list is read back with pugixml, not with the GLib code that wrote it.

#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <pugixml.hpp>

#include "app/frm_main.h"
#include "doclist/document_list.h"
#include "platform/recent_documents.h"
#include "support/fake_message_box.h"

using app::frmMain;

namespace {

// Written by hand as a text editor's entry would be.
const char* kOtherProgramsList =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<xbel version=\"1.0\" xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\"\n"
    "      xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
    "  <bookmark href=\"file:///home/user/notes.txt\" added=\"2026-01-02T10:00:00.000000Z\"\n"
    "            modified=\"2026-01-02T10:00:00.000000Z\" visited=\"2026-01-02T10:00:00.000000Z\">\n"
    "    <info><metadata owner=\"http://freedesktop.org\">\n"
    "      <mime:mime-type type=\"text/plain\"/>\n"
    "      <bookmark:applications>\n"
    "        <bookmark:application name=\"gedit\" exec=\"&apos;gedit %u&apos;\" modified=\"2026-01-02T10:00:00.000000Z\" count=\"3\"/>\n"
    "      </bookmark:applications>\n"
    "    </metadata></info>\n"
    "  </bookmark>\n"
    "</xbel>\n";

// One bookmark reduced to what the tests compare. An element or attribute missing from the file
// leaves an empty string or a count of 0, and of several applications the first is kept.
struct Bookmark {
    QString href, mime, application;
    int count = 0;
};

// The bookmarks of an XBEL file, in file order; `ok` false when it is not one.
QList<Bookmark> readList(const QString& path, bool* ok = nullptr)
{
    pugi::xml_document doc;
    // The root must be xbel as well, so well-formed XML of another kind also counts as not a list.
    // encodeName turns the path into the bytes the file system uses.
    const bool parsed = doc.load_file(QFile::encodeName(path).constData()) && doc.child("xbel");
    if (ok)
        *ok = parsed;
    QList<Bookmark> result;
    // No null checks are needed down the chain: in pugixml a missing child is an empty node whose
    // own children and attributes are empty too.
    for (pugi::xml_node b : doc.child("xbel").children("bookmark")) {
        Bookmark entry;
        entry.href = QString::fromUtf8(b.attribute("href").value());
        const pugi::xml_node metadata = b.child("info").child("metadata");
        // pugixml does not resolve namespaces, so the prefixes mime: and bookmark: are matched as
        // literal text and the list has to use exactly these.
        entry.mime = QString::fromUtf8(metadata.child("mime:mime-type").attribute("type").value());
        const pugi::xml_node app = metadata.child("bookmark:applications").child("bookmark:application");
        entry.application = QString::fromUtf8(app.attribute("name").value());
        entry.count = app.attribute("count").as_int();
        result.append(entry);
    }
    return result;
}

QString fileUri(const QByteArray& nativePath) { return QString::fromUtf8(QUrl::fromLocalFile(QString::fromUtf8(nativePath)).toEncoded()); }

// Returns void because QVERIFY leaves the function with a plain return. The file is closed when f
// goes out of scope, so the bytes are on disk before a window reads them.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The main window with the recently-used list at `xbel` and scripted message boxes.
struct Fixture {
    explicit Fixture(const QString& xbel)
        : scope(withList(xbel))
    {
    }
    // Starts from a copy of the current services and swaps the recent-documents one alone, so the
    // window gets the others unchanged.
    static platform::Services withList(const QString& xbel)
    {
        platform::Services s = platform::services();
        s.recentDocuments = std::make_shared<platform::XbelRecentDocuments>(xbel);
        return s;
    }
    // The order of these members matters: the services and the message box are replaced before the
    // window is built, and restored after it is destroyed, as members go in reverse order.
    platform::ScopedServices scope;
    testsupport::ScopedFakeMessageBox box;
    frmMain window;
};

} // namespace

// Each test makes its own temporary folder before its Fixture, so no list is shared between tests
// and the folder outlives the window.
class RecentDocumentsTest : public QObject {
    Q_OBJECT

private slots:
    void importAddsEveryEntryAndKeepsOtherPrograms()
    {
        QTemporaryDir dir;
        const QString xbel = dir.path() + "/recently-used.xbel";
        writeFile(xbel, kOtherProgramsList);
        Fixture f(xbel);
        // Four rows make two new bookmarks: the blank one is passed over and the repeated path
        // only raises a count.
        f.window.LstFile->addItems({"/data/报告.pptx", "   ", "/data/old deck.ppt", "/data/报告.pptx"});
        // Answers are scripted before the command runs. One is enough here, since the closing
        // message needs none.
        f.box->answer(platform::vbYes);

        f.window.Toolbar1_ButtonMenuClick("Imp2Recent");

        QCOMPARE(f.box->prompts(), (std::vector<QString>{"确定要将文档批量导入“开始”菜单“文档”项中吗？", "导入完成！"}));
        QCOMPARE(f.box->calls()[0].style, platform::vbYesNo | platform::vbQuestion);
        QCOMPARE(f.box->calls()[1].style, platform::vbInformation);
        bool ok = false;
        const QList<Bookmark> list = readList(xbel, &ok);
        QVERIFY(ok);
        // The entry that was there plus two distinct documents, with the old one still first.
        QCOMPARE(list.size(), 3);
        QCOMPARE(list[0].href, QString("file:///home/user/notes.txt"));
        QCOMPARE(list[0].application, QString("gedit"));
        QCOMPARE(list[0].count, 3);
        QCOMPARE(list[1].href, fileUri("/data/报告.pptx"));
        QCOMPARE(list[1].mime, QString("application/vnd.openxmlformats-officedocument.presentationml.presentation"));
        QCOMPARE(list[1].application, QString("Vellomar"));
        QCOMPARE(list[1].count, 2); // listed twice, handed over twice
        QCOMPARE(list[2].href, QString("file:///data/old%20deck.ppt"));
        QCOMPARE(list[2].mime, QString("application/vnd.ms-powerpoint"));
    }

    void importOfAFaceClickAsksTheSameQuestion()
    {
        QTemporaryDir dir;
        // QTemporaryDir creates just its own folder, so the import has to make sub as well as the
        // file in it.
        const QString xbel = dir.path() + "/sub/recently-used.xbel"; // no list yet
        Fixture f(xbel);
        f.window.LstFile->addItem("/data/a.pptx");
        f.box->answer(platform::vbYes);
        f.window.Toolbar1_ButtonClick("Import");
        QCOMPARE(readList(xbel).size(), 1);
    }

    void noAndAnEmptyListChangeNothing()
    {
        QTemporaryDir dir;
        const QString xbel = dir.path() + "/recently-used.xbel";
        writeFile(xbel, kOtherProgramsList);
        Fixture f(xbel);

        f.window.ImportDocuments2Recent(); // empty list: only the message
        QCOMPARE(f.box->prompts(), std::vector<QString>{"没有需要导入“开始”菜单“文档”项中的文档！"});

        f.window.LstFile->addItem("/data/a.pptx");
        f.box->answer(platform::vbNo);
        f.window.ImportDocuments2Recent();
        // The first answer went to the import question, so the clearing needs one of its own.
        f.box->answer(platform::vbNo);
        f.window.Toolbar1_ButtonMenuClick("ClsRecent");
        // The empty-list message and the two questions; a refusal adds no closing message.
        QCOMPARE(f.box->prompts().size(), 3u);

        QFile file(xbel);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Compared as bytes, because a rewrite holding the same bookmarks in another layout would
        // pass a comparison through readList.
        QCOMPARE(file.readAll(), QByteArray(kOtherProgramsList));
    }

    void clearEmptiesTheWholeListAlsoWithAnEmptyDocumentList()
    {
        QTemporaryDir dir;
        const QString xbel = dir.path() + "/recently-used.xbel";
        writeFile(xbel, kOtherProgramsList);
        Fixture f(xbel);
        f.box->answer(platform::vbYes);

        f.window.Toolbar1_ButtonMenuClick("ClsRecent");

        QCOMPARE(f.box->prompts(),
                 (std::vector<QString>{"确定要将“开始”菜单“文档”文件夹清空吗？", "“开始”菜单“文档”文件夹清空！"}));
        // A missing file would also give no bookmarks, so ok is what tells an emptied list from a
        // lost one.
        bool ok = false;
        QVERIFY(readList(xbel, &ok).isEmpty());
        QVERIFY(ok); // still a list the desktop can read
    }

    void aDamagedListIsNotReplacedByTheImport()
    {
        QTemporaryDir dir;
        const QString xbel = dir.path() + "/recently-used.xbel";
        // The first 300 bytes end inside the start tag of the bookmark, just before its modified
        // attribute, so neither bookmark nor xbel is closed and the text does not parse.
        const QByteArray damaged = QByteArray(kOtherProgramsList).left(300);
        writeFile(xbel, damaged);
        Fixture f(xbel);
        f.window.LstFile->addItem("/data/a.pptx");
        f.box->answer(platform::vbYes);

        f.window.ImportDocuments2Recent();

        // The closing message is the one a successful import shows, so only the file's bytes
        // reveal that nothing was written.
        QCOMPARE(f.box->prompts().back(), QString("导入完成！"));
        QFile file(xbel);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), damaged);
    }
};

// Creates the QApplication that the window's widgets need before the tests run.
QTEST_MAIN(RecentDocumentsTest)
#include "recent_documents_test.moc"
