// Adding the presentations of a folder, alone or with its subfolders, on a real folder
// tree; and the add-folder command through its dialog.

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cstdio>
#include <functional>
#include <sys/stat.h>

#include "common/module1.h"
#include "dialogs/frm_path.h"
#include "doclist/document_list.h"
#include "support/list_entries.h"
#include "platform/common_dialog.h"
#include "support/fake_message_box.h"

using doclist::DocumentList;

using testsupport::entries;

namespace {

void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
}

// Counts the list's paints and checks that each happens under the busy cursor.
class PaintWatcher : public QObject {
public:
    int paints = 0;
    bool allBusy = true;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            const QCursor* cursor = QApplication::overrideCursor();
            allBusy = allBusy && cursor && cursor->shape() == Qt::WaitCursor;
        }
        return false;
    }
};

// Answers the next modal FrmPath as soon as it shows.
void whenFrmPathShows(std::function<void(dialogs::FrmPath*)> answer)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        auto* dialog = qobject_cast<dialogs::FrmPath*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        timer->stop();
        timer->deleteLater();
        answer(dialog);
    });
    timer->start();
}

} // namespace

class DocListFoldersTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir temp_;
    QString root_; // no trailing "/"

private slots:
    // root/                        (files in the order the folder is listed)
    //   .hidden.ppt  A.PPT  b.ppt  c.pptx  notes.txt  talk.ppt.bak  ~$b.ppt
    //   Deck.ppt/inner.ppt          a folder named like a presentation
    //   sub1/ deep/d.ppt  z.ppt     "deep" is listed before z.ppt, walked after it
    //   sub2/ e.ppt
    void initTestCase()
    {
        QVERIFY(temp_.isValid());
        root_ = temp_.path() + "/root";
        for (const char* name : {".hidden.ppt", "A.PPT", "b.ppt", "c.pptx", "notes.txt", "talk.ppt.bak", "~$b.ppt",
                                 "Deck.ppt/inner.ppt", "sub1/deep/d.ppt", "sub1/z.ppt", "sub2/e.ppt"})
            touch(root_ + "/" + name);
    }

    void init() { Module1::CanOpenPptx = true; }
    void cleanup() { Module1::CanOpenPptx = false; }

    void folderCommandAddsItsPresentations_data()
    {
        QTest::addColumn<bool>("subfolders");
        QTest::addColumn<bool>("canOpenPptx");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("folder only")
            << false << true << QStringList{".hidden.ppt", "A.PPT", "b.ppt", "c.pptx"};
        QTest::newRow("folder only, no pptx") << false << false << QStringList{".hidden.ppt", "A.PPT", "b.ppt"};
        QTest::newRow("with subfolders")
            << true << true
            << QStringList{".hidden.ppt", "A.PPT", "b.ppt", "c.pptx", "Deck.ppt/inner.ppt", "sub1/z.ppt",
                           "sub1/deep/d.ppt", "sub2/e.ppt"};
        QTest::newRow("with subfolders, no pptx")
            << true << false
            << QStringList{".hidden.ppt", "A.PPT", "b.ppt", "Deck.ppt/inner.ppt", "sub1/z.ppt", "sub1/deep/d.ppt",
                           "sub2/e.ppt"};
    }

    void folderCommandAddsItsPresentations()
    {
        QFETCH(bool, subfolders);
        QFETCH(bool, canOpenPptx);
        QFETCH(QStringList, expected);
        Module1::CanOpenPptx = canOpenPptx;
        QStringList paths;
        for (const QString& name : expected)
            paths.append(root_ + "/" + name);

        for (const QString& typed : {root_, root_ + "/"}) {
            platform::CommonDialog dialog;
            DocumentList list(dialog);
            list.AddFilesFromFolderText(typed, subfolders);
            QCOMPARE(entries(list), paths);
            // A second time adds nothing: the paths are listed already.
            list.AddFilesFromFolderText(typed, subfolders);
            QCOMPARE(entries(list), paths);
            QCOMPARE(QApplication::overrideCursor(), nullptr);
        }
    }

    void duplicatesAreExactAndCaseSensitive()
    {
        platform::CommonDialog dialog;
        DocumentList list(dialog);
        list.addItem(root_ + "/b.ppt");
        list.addItem(root_ + "/a.ppt"); // differs from A.PPT in case only

        list.AddFilesFromFolderText(root_, false);

        QCOMPARE(entries(list), (QStringList{root_ + "/b.ppt", root_ + "/a.ppt", root_ + "/.hidden.ppt",
                                             root_ + "/A.PPT", root_ + "/c.pptx"}));
    }

    void missingOrEmptyFolderAddsNothing()
    {
        platform::CommonDialog dialog;
        DocumentList list(dialog);
        for (bool subfolders : {false, true}) {
            list.AddFilesFromFolderText("", subfolders);
            list.AddFilesFromFolderText(root_ + "/no such folder", subfolders);
            list.AddFilesFromFolderText(" " + root_, subfolders); // as typed, blank included
        }
        QCOMPARE(list.count(), 0);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void treeWalkRepaintsPerFileUnderTheBusyCursor()
    {
        platform::CommonDialog dialog;
        DocumentList list(dialog);
        list.resize(400, 300);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QCoreApplication::processEvents();
        PaintWatcher watcher;
        list.viewport()->installEventFilter(&watcher);

        list.AddFilesFromFolderText(root_, false);
        QCOMPARE(watcher.paints, 0);

        // Every matching file repaints, also the four already listed.
        list.AddFilesFromFolderText(root_, true);
        QCOMPARE(watcher.paints, 8);
        QVERIFY(watcher.allBusy);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void treeWalkDoesNotFollowALinkBackUp()
    {
        QTemporaryDir temp;
        const QString top = temp.path() + "/top";
        touch(top + "/a.ppt");
        touch(top + "/inner/b.ppt");
        QVERIFY(QFile::link(top, top + "/inner/loop"));
        QVERIFY(QFile::link(top + "/inner", top + "/to-inner"));

        platform::CommonDialog dialog;
        DocumentList list(dialog);
        list.AddFilesFromFolderText(top, true);

        // A link elsewhere is walked like a folder; one back into the walk is not.
        QCOMPARE(entries(list), (QStringList{top + "/a.ppt", top + "/inner/b.ppt", top + "/to-inner/b.ppt"}));
    }

    void undecodableNamesShowQuestionMarks()
    {
        QTemporaryDir temp;
        const QByteArray folder = QFile::encodeName(temp.path());
        const QByteArray raw = folder + "/caf\xff.ppt";
        FILE* created = ::fopen(raw.constData(), "w");
        QVERIFY(created);
        ::fclose(created);
        QVERIFY(::mkdir((folder + "/sub\xfe").constData(), 0700) == 0);
        created = ::fopen((folder + "/sub\xfe/x.ppt").constData(), "w");
        QVERIFY(created);
        ::fclose(created);

        platform::CommonDialog dialog;
        DocumentList list(dialog);
        list.AddFilesFromFolderText(temp.path(), true);

        // QTemporaryDir cannot remove names that are not UTF-8.
        ::remove((folder + "/sub\xfe/x.ppt").constData());
        ::remove((folder + "/sub\xfe").constData());
        ::remove(raw.constData());
        QCOMPARE(entries(list), QStringList{temp.path() + "/caf?.ppt"});
        // The entry keeps the file's real name, whose bytes lead back to it.
        QCOMPARE(Module1::nativePath(list.item(0)->data(DocumentList::RealPathRole).toString()), raw);
    }

    // Two names that differ only in bytes that are not UTF-8 show the same text; both are
    // listed, each with its own file, and moving entries moves the names with them.
    void namesShowingTheSameTextAreListedWithTheirFiles()
    {
        QTemporaryDir temp;
        const QByteArray folder = QFile::encodeName(temp.path());
        const QByteArray first = folder + "/caf\xe9.ppt";
        const QByteArray second = folder + "/caf\xff.ppt";
        for (const QByteArray& raw : {first, second}) {
            FILE* created = ::fopen(raw.constData(), "w");
            QVERIFY(created);
            ::fclose(created);
        }
        platform::CommonDialog dialog;
        DocumentList list(dialog);
        list.AddFilesFromFolderText(temp.path(), false);
        list.AddFilesFromFolderText(temp.path(), false);  // nothing new the second time
        ::remove(first.constData());
        ::remove(second.constData());
        QCOMPARE(entries(list), (QStringList{temp.path() + "/caf?.ppt", temp.path() + "/caf?.ppt"}));
        const auto real = [&](int row) { return Module1::nativePath(list.item(row)->data(DocumentList::RealPathRole).toString()); };
        QCOMPARE(real(0), first);
        QCOMPARE(real(1), second);
        list.item(1)->setSelected(true);
        list.ArrangeItem(1);
        QCOMPARE(real(0), second);
        QCOMPARE(real(1), first);
    }

    void fullListStopsTheWalkWithOneMessage()
    {
        testsupport::ScopedFakeMessageBox box;
        platform::CommonDialog dialog;
        DocumentList list(dialog);
        for (int i = 0; i < DocumentList::kMaxEntries - 2; ++i)
            list.addItem(QString::number(i));

        list.AddFilesFromFolderText(root_, true);

        QCOMPARE(list.count(), DocumentList::kMaxEntries);
        QCOMPARE(list.item(list.count() - 1)->text(), root_ + "/A.PPT");
        QCOMPARE(box->calls().size(), 1u);
        QCOMPARE(box->calls()[0].prompt, QString("文档列表最多只能容纳32767个文档，其余文档没有添加！"));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void addFolderCommandReadsItsDialog_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("expectedCount");
        QTest::newRow("OK, folder only") << "root" << false << "ok" << 4;
        QTest::newRow("OK, with subfolders") << "root" << true << "ok" << 8;
        QTest::newRow("OK, empty text") << "" << true << "ok" << 0;
        QTest::newRow("cancel") << "root" << true << "cancel" << 0;
        QTest::newRow("close box") << "root" << true << "close" << 0;
    }

    void addFolderCommandReadsItsDialog()
    {
        QFETCH(QString, typed);
        QFETCH(bool, tick);
        QFETCH(QString, how);
        QFETCH(int, expectedCount);
        const QString folder = typed == "root" ? root_ : typed;
        platform::CommonDialog dialog;
        DocumentList list(dialog);
        bool sawFreshDialog = false;
        whenFrmPathShows([&](dialogs::FrmPath* picker) {
            sawFreshDialog = picker->txtFolder->text().isEmpty() && !picker->ChkSubdir->isChecked();
            picker->txtFolder->setText(folder);
            picker->ChkSubdir->setChecked(tick);
            if (how == "ok")
                picker->CmdOK->click();
            else if (how == "cancel")
                picker->CmdCancel->click();
            else
                picker->close();
        });

        list.AddFilesFromFolder();

        QVERIFY(sawFreshDialog);
        QCOMPARE(list.count(), expectedCount);
    }

    void typedFolderIsUsedExactly()
    {
        QTemporaryDir temp;
        const QString odd = temp.path() + "/ends with a blank ";
        touch(odd + "/a.ppt");
        platform::CommonDialog dialog;
        DocumentList list(dialog);
        whenFrmPathShows([&](dialogs::FrmPath* picker) {
            picker->txtFolder->setText(odd);
            picker->CmdOK->click();
        });

        list.AddFilesFromFolder();

        QCOMPARE(entries(list), QStringList{odd + "/a.ppt"});
    }
};

QTEST_MAIN(DocListFoldersTest)
#include "doclist_folders.moc"
