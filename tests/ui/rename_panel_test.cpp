// The rename panel: its controls, its handlers and key filters, and the run on real files
// in a temporary folder, as a table of cases (each mode, its refusals, collisions, names
// that are not UTF-8, files that cannot be moved).

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <algorithm>
#include <functional>

#include "app/frm_main.h"
#include "batch_run_host.h"
#include "doclist/document_list.h"
#include "common/module1.h"
#include "ops/documents/fra_batch_rename.h"
#include "support/fake_message_box.h"
#include "support/fake_settings_store.h"
#include "support/temp_dir.h"

using ops::FraBatchRename;

namespace {

// The raw names of the files in `folder`, sorted.
QList<QByteArray> namesIn(const QString& folder)
{
    QList<QByteArray> names;
    if (DIR* dir = ::opendir(Module1::nativePath(folder).constData())) {
        while (const dirent* e = ::readdir(dir))
            if (QByteArray(e->d_name) != "." && QByteArray(e->d_name) != "..")
                names << QByteArray(e->d_name);
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

QByteArray contentOf(const QString& path)
{
    const int fd = ::open(Module1::nativePath(path).constData(), O_RDONLY);
    if (fd < 0)
        return "<missing>";
    char buffer[256];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    return QByteArray(buffer, int(std::max<ssize_t>(n, 0)));
}

struct RunCase {
    const char* name;
    QList<QByteArray> files;   // created in the folder, each holding its own name
    QList<QByteArray> entries; // listed, relative to the folder ("" for a blank entry); a "?"
                               // stands for each byte that is not UTF-8, as the list shows it
    std::function<void(FraBatchRename&)> set;
    QList<QByteArray> filesAfter; // raw names
    QList<QByteArray> entriesAfter;
    // The messages, "<folder>/" standing for the folder.
    QStringList prompts;
};

const QString kDone = QStringLiteral("处理完成！");
const QString kExists = QStringLiteral("\r\n\r\n同名文件已存在。该文件改名取消！");

void replaceMode(FraBatchRename& r, const QString& find, const QString& with, bool all = false)
{
    r.Option1->setChecked(true);
    r.txtSChar->setText(find);
    r.txtRChar->setText(with);
    r.ChkReplaceAll->setChecked(all);
}
void caseMode(FraBatchRename& r, int prefix, int suffix)
{
    r.Option2->setChecked(true);
    r.CmbPrefix->setCurrentIndex(prefix);
    r.CmbSuffix->setCurrentIndex(suffix);
}
void insertMode(FraBatchRename& r, const QString& text, const QString& position, int direction = 0)
{
    r.Option3->setChecked(true);
    r.CmbRenameInsertPos[0]->setCurrentIndex(direction); // chooses the insert row
    r.OptInsert->setChecked(true);
    r.TxtInsert->setText(text);
    r.txtInsertPos->setText(position);
}
void deleteMode(FraBatchRename& r, const QString& position, const QString& count, int direction = 0)
{
    r.Option3->setChecked(true);
    r.CmbRenameInsertPos[1]->setCurrentIndex(direction);
    r.OptDelete->setChecked(true);
    r.TxtDeletePos->setText(position);
    r.TxtDelete->setText(count);
}

const QByteArray kGbk("\xB1\xA8\xB8\xE6"); // two characters in GBK, not UTF-8

} // namespace

class RenamePanelTest : public QObject {
    Q_OBJECT

private slots:
    void controlsAsDesigned()
    {
        testsupport::FakePanelHost host;
        FraBatchRename r(host);
        QCOMPARE(r.title(), QString("批量更名"));
        QCOMPARE(r.Frame2->title(), QString("  改名类型  "));
        QCOMPARE(r.findChild<QRadioButton*>("Option1")->text(), QString("替代字符"));
        QCOMPARE(r.findChild<QRadioButton*>("Option2")->text(), QString("大小写改写"));
        QCOMPARE(r.findChild<QRadioButton*>("Option3")->text(), QString("插入删除"));
        QCOMPARE(r.findChild<QLabel*>("Label10")->text(), QString("把主文件名中的"));
        QCOMPARE(r.findChild<QLabel*>("Label5")->text(), QString("替代为"));
        QCOMPARE(r.findChild<QCheckBox*>("ChkReplaceAll")->text(), QString("替代所有子串"));
        QCOMPARE(r.findChild<QLabel*>("Label8")->text(), QString("主文件名部分："));
        QCOMPARE(r.findChild<QLabel*>("Label9")->text(), QString("后缀名部分："));
        for (QComboBox* rules : {r.CmbPrefix, r.CmbSuffix}) {
            QCOMPARE(rules->count(), 3);
            QCOMPARE(rules->itemText(0), QString("大小写不变"));
            QCOMPARE(rules->itemText(1), QString("全部大写"));
            QCOMPARE(rules->itemText(2), QString("全部小写"));
            QCOMPARE(rules->currentIndex(), -1);
        }
        QCOMPARE(r.findChild<QRadioButton*>("OptInsert")->text(), QString("主文件名（前缀）位置"));
        QCOMPARE(r.findChild<QRadioButton*>("OptDelete")->text(), QString("主文件（前缀）位置"));
        for (const char* name : {"CmbRenameInsertPos0", "CmbRenameInsertPos1"}) {
            auto* positions = r.findChild<QComboBox*>(name);
            QCOMPARE(positions->itemText(0), QString("正数"));
            QCOMPARE(positions->itemText(1), QString("倒数"));
        }
        QCOMPARE(r.findChild<QLineEdit*>("txtInsertPos")->text(), QString("1"));
        QCOMPARE(r.findChild<QLabel*>("lblRenamePos")->text(), QString("之后插入字符"));
        QCOMPARE(r.findChild<QLineEdit*>("TxtInsert")->maxLength(), 100);
        QCOMPARE(r.findChild<QLineEdit*>("TxtDeletePos")->text(), QString("1"));
        QCOMPARE(r.findChild<QLabel*>("lblRenamePos2")->text(), QString("之后删除字符数"));
        QCOMPARE(r.findChild<QLineEdit*>("TxtDelete")->text(), QString("0"));
        QCOMPARE(r.findChild<QLabel*>("Label4")->text(), QString("个"));
        QCOMPARE(r.findChild<QPushButton*>("CmdRename")->text(), QString("改名(&R)"));
        QVERIFY(r.Option1->isChecked() && r.OptInsert->isChecked());
        QVERIFY(!r.Picture1[0]->isHidden() && r.Picture1[1]->isHidden() && r.Picture1[2]->isHidden());
        // Every control lies inside the panel band.
        for (QWidget* child : r.findChildren<QWidget*>())
            if (child->parentWidget() == &r)
                QVERIFY2(child->geometry().bottom() < 3100 / 15, qPrintable(child->objectName()));
    }

    void modeOptionsShowTheirPanesAndSetTheButton()
    {
        testsupport::FakePanelHost host;
        FraBatchRename r(host);
        r.Option2->setChecked(true);
        QVERIFY(!r.Picture1[2]->isHidden() && r.Picture1[0]->isHidden() && r.Picture1[1]->isHidden());
        QVERIFY(r.CmdRename->isEnabled()); // no rule chosen yet

        r.CmbPrefix->setCurrentIndex(0);
        r.CmbSuffix->setCurrentIndex(0);
        QVERIFY(r.CmdRename->isEnabled()); // the lists have no handler of their own
        r.Option3->setChecked(true);
        r.Option2->setChecked(true);
        QVERIFY(!r.CmdRename->isEnabled()); // both "大小写不变"
        r.Option1->setChecked(true);
        QVERIFY(r.CmdRename->isEnabled());
        QVERIFY(!r.Picture1[0]->isHidden() && r.Picture1[2]->isHidden());

        r.Option3->setChecked(true);
        QVERIFY(!r.Picture1[1]->isHidden());
        QVERIFY(r.TxtInsert->isEnabled() && !r.TxtDelete->isEnabled() && !r.TxtDeletePos->isEnabled());
    }

    void rowsFollowTheirListsAndTheLabel()
    {
        testsupport::FakePanelHost host;
        FraBatchRename r(host);
        r.Option3->setChecked(true);
        r.CmbRenameInsertPos[1]->setCurrentIndex(1);
        QCOMPARE(r.lblRenamePos2->text(), QString("之前删除字符数"));
        QVERIFY(r.OptDelete->isChecked());
        QVERIFY(r.TxtDelete->isEnabled() && r.TxtDeletePos->isEnabled());
        QVERIFY(!r.TxtInsert->isEnabled() && !r.txtInsertPos->isEnabled());

        r.CmbRenameInsertPos[0]->setCurrentIndex(1);
        QCOMPARE(r.lblRenamePos->text(), QString("之前插入字符"));
        QVERIFY(r.OptInsert->isChecked());
        QVERIFY(!r.TxtDelete->isEnabled() && r.TxtInsert->isEnabled());

        r.CmbRenameInsertPos_Click(0); // already on the insert row: its handler runs again
        QVERIFY(r.TxtInsert->isEnabled());

        r.show();
        QTest::mouseClick(r.Label4, Qt::LeftButton);
        QVERIFY(r.OptDelete->isChecked());
        QVERIFY(!r.TxtInsert->isEnabled() && !r.txtInsertPos->isEnabled());
    }

    void keyFiltersKeepTheBoxesToDigits()
    {
        testsupport::ScopedFakeMessageBox box;
        testsupport::FakePanelHost host;
        FraBatchRename r(host);
        r.show();
        r.OptDelete->setChecked(true);
        r.TxtDelete->setFocus();
        QTest::keyClicks(r.TxtDelete, "1a");
        QCOMPARE(r.TxtDelete->text(), QString("01"));
        QCOMPARE(box->prompts(), std::vector<QString>{"请输入数字！"});
        QTest::keyClick(r.TxtDelete, Qt::Key_Backspace);
        QCOMPARE(r.TxtDelete->text(), QString("0"));
        QTest::keyClicks(r.TxtDeletePos, "x");
        QCOMPARE(r.TxtDeletePos->text(), QString("1"));
        QCOMPARE(box->prompts().size(), 2u);

        r.OptInsert->setChecked(true);
        QTest::keyClicks(r.txtInsertPos, "b2 ");
        QCOMPARE(r.txtInsertPos->text(), QString("12"));
        QCOMPARE(box->prompts().size(), 2u); // dropped without a word
        QTest::keyClicks(r.TxtInsert, "abc");
        QCOMPARE(r.TxtInsert->text(), QString("abc"));
    }

    void runs_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(cases().size()); ++i)
            QTest::newRow(cases()[i].name) << i;
    }

    void runs()
    {
        QFETCH(int, index);
        const RunCase& c = cases()[index];
        testsupport::TempDir dir;
        const QString folder = dir.path() + "/";
        for (const QByteArray& file : c.files)
            QVERIFY(!dir.createFile(file, file).isEmpty());
        testsupport::ScopedFakeMessageBox box;
        testsupport::FakePanelHost host;
        for (const QByteArray& entry : c.entries)
            host.entries << (entry.isEmpty() ? QString() : folder + QString::fromUtf8(entry));
        FraBatchRename r(host);
        c.set(r);

        r.CmdRename->click();

        QList<QByteArray> filesAfter = c.filesAfter;
        std::sort(filesAfter.begin(), filesAfter.end());
        QCOMPARE(namesIn(folder), filesAfter);
        // Every file kept its content under whatever name it has now.
        for (const QByteArray& name : c.filesAfter)
            QVERIFY2(c.files.contains(contentOf(folder + Module1::fromNativePath(name))), name.constData());
        QStringList entries;
        // The host holds the paths the run wrote back; the list would show them like this.
        for (const QString& entry : host.entries)
            entries << Module1::displayPath(entry).replace(folder, "<folder>/");
        QStringList expected;
        for (const QByteArray& entry : c.entriesAfter)
            expected << (entry.isEmpty() ? QString() : "<folder>/" + QString::fromUtf8(entry));
        QCOMPARE(entries, expected);
        QStringList prompts;
        for (const QString& prompt : box->prompts())
            prompts << QString(prompt).replace(folder, "<folder>/");
        QCOMPARE(prompts, c.prompts);
        QCOMPARE(host.busyOn, 0);
        QVERIFY(host.statusTexts.isEmpty() || host.statusTexts == QStringList{QString()});
    }

    void messageIconsAndFocus()
    {
        testsupport::TempDir dir;
        QVERIFY(!dir.createFile("a.ppt").isEmpty());
        QVERIFY(!dir.createFile("b.ppt").isEmpty());
        testsupport::ScopedFakeMessageBox box;
        testsupport::FakePanelHost host;
        host.entries << dir.path() + "/a.ppt";
        FraBatchRename r(host);
        r.show();
        replaceMode(r, "", "x");
        r.CmdRename->click();
        QCOMPARE(box->calls().back().style, platform::vbQuestion);
        QCOMPARE(r.focusWidget(), r.txtSChar);

        replaceMode(r, "a", "b");
        r.CmdRename->click();
        QCOMPARE(box->calls().at(1).style, platform::vbExclamation); // the existing name
        QCOMPARE(box->calls().back().style, platform::vbInformation);  // 处理完成！

        insertMode(r, "x", "");
        r.CmdRename->click();
        QCOMPARE(box->prompts().back(), QString("请输入插入文件名的位置！"));
        QCOMPARE(r.focusWidget(), r.txtInsertPos);
    }

    void theListShowsTheNewNameLikeAnyOther()
    {
        testsupport::TempDir dir;
        QVERIFY(!dir.createFile(kGbk + "-1.ppt").isEmpty());
        testsupport::ScopedFakeMessageBox box;
        testsupport::ScopedFakeSettingsStore settings;
        app::frmMain w;
        w.LstFile->addItem(dir.path() + "/????-1.ppt");
        replaceMode(*w.FraBatchRename, "-1", "-2");
        w.FraBatchRename->CmdRename->click();
        QCOMPARE(w.LstFile->item(0)->text(), dir.path() + "/????-2.ppt");
        QCOMPARE(namesIn(dir.path()), QList<QByteArray>{kGbk + "-2.ppt"});
    }

private:
    static const std::vector<RunCase>& cases()
    {
        static const std::vector<RunCase> all = {
            {"replace the first", {"Abab.ppt"}, {"Abab.ppt"}, [](auto& r) { replaceMode(r, "ab", "x"); },
             {"xab.ppt"}, {"xab.ppt"}, {kDone}},
            {"replace all", {"Abab.ppt"}, {"Abab.ppt"}, [](auto& r) { replaceMode(r, "ab", "x", true); },
             {"xx.ppt"}, {"xx.ppt"}, {kDone}},
            {"only the base name changes", {"ppt_a.ppt"}, {"ppt_a.ppt"}, [](auto& r) { replaceMode(r, "ppt", ""); },
             {"_a.ppt"}, {"_a.ppt"}, {kDone}},
            {"a case-only replacement renames nothing", {"a.ppt"}, {"a.ppt"}, [](auto& r) { replaceMode(r, "a", "A"); },
             {"a.ppt"}, {"a.ppt"}, {kDone}},
            {"a forbidden character ends the run", {"a.ppt"}, {"a.ppt"}, [](auto& r) { replaceMode(r, "a", "b/c"); },
             {"a.ppt"}, {"a.ppt"}, {"文件名不能包括以下字符:\r\n\\ / :  * ? \" < > |"}},
            {"nothing to find", {"a.ppt"}, {"a.ppt"}, [](auto& r) { replaceMode(r, "", "b"); },
             {"a.ppt"}, {"a.ppt"}, {"没有输入文件名中要替代的字符！"}},
            {"an existing name is never replaced, the others go on", {"a1.ppt", "b1.ppt", "a2.ppt"},
             {"a1.ppt", "a2.ppt"}, [](auto& r) { replaceMode(r, "a", "b"); },
             {"a1.ppt", "b1.ppt", "b2.ppt"}, {"a1.ppt", "b2.ppt"}, {"<folder>/a1.ppt" + kExists, kDone}},
            {"a hidden file of the new name is not replaced either", {"a.ppt", ".a.ppt"}, {"a.ppt"},
             [](auto& r) { replaceMode(r, "a", ".a"); }, {".a.ppt", "a.ppt"}, {"a.ppt"}, {"<folder>/a.ppt" + kExists, kDone}},
            {"an entry not found, a blank entry and a name without a dot", {"b.ppt", "readme"},
             {"gone.ppt", "", "readme", "b.ppt"}, [](auto& r) { replaceMode(r, "b", "c"); },
             {"c.ppt", "readme"}, {"gone.ppt", "", "readme", "c.ppt"}, {kDone}},
            {"a missing file says why", {}, {"gone.ppt"}, [](auto& r) { replaceMode(r, "gone", "here"); },
             {}, {"gone.ppt"}, {"文件：<folder>/gone.ppt 改名失败（文件不存在），该文件改名取消！", kDone}},
            {"a name that is not UTF-8 keeps its bytes", {kGbk + "-1.ppt"}, {"????-1.ppt"},
             [](auto& r) { replaceMode(r, "-1", "-定稿"); }, {kGbk + "-\xE5\xAE\x9A\xE7\xA8\xBF.ppt"},
             {"????-定稿.ppt"}, {kDone}},
            {"case: upper base, lower extension", {"Report.PPT"}, {"Report.PPT"}, [](auto& r) { caseMode(r, 1, 2); },
             {"REPORT.ppt"}, {"REPORT.ppt"}, {kDone}},
            {"case: bytes that are not UTF-8 survive", {"r" + kGbk + ".PPT"}, {"r????.PPT"}, [](auto& r) { caseMode(r, 1, 0); },
             {"R" + kGbk + ".PPT"}, {"R????.PPT"}, {kDone}},
            {"case: another file of the new spelling is kept", {"a.ppt", "A.ppt"}, {"a.ppt"},
             [](auto& r) { caseMode(r, 1, 0); }, {"A.ppt", "a.ppt"}, {"a.ppt"}, {"<folder>/a.ppt" + kExists, kDone}},
            {"case: both kept does nothing at all", {"Report.PPT"}, {"Report.PPT"}, [](auto& r) { caseMode(r, 0, 0); },
             {"Report.PPT"}, {"Report.PPT"}, {}},
            {"case: no rule chosen", {"Report.PPT"}, {"Report.PPT"}, [](auto& r) { caseMode(r, -1, -1); },
             {"Report.PPT"}, {"Report.PPT"}, {kDone}},
            {"insert from the start", {"abcdef.ppt"}, {"abcdef.ppt"}, [](auto& r) { insertMode(r, "XY", "2"); },
             {"abXYcdef.ppt"}, {"abXYcdef.ppt"}, {kDone}},
            {"insert from the end", {"abcdef.ppt"}, {"abcdef.ppt"}, [](auto& r) { insertMode(r, "XY", "2", 1); },
             {"abcdXYef.ppt"}, {"abcdXYef.ppt"}, {kDone}},
            {"insert past the end skips the entry", {"abcdef.ppt", "abcdefgh.ppt"}, {"abcdef.ppt", "abcdefgh.ppt"},
             [](auto& r) { insertMode(r, "XY", "7"); }, {"abcdef.ppt", "abcdefgXYh.ppt"}, {"abcdef.ppt", "abcdefgXYh.ppt"}, {kDone}},
            {"insert with no text does nothing", {"a.ppt"}, {"a.ppt"}, [](auto& r) { insertMode(r, "", "1"); },
             {"a.ppt"}, {"a.ppt"}, {}},
            {"insert a slash", {"a.ppt"}, {"a.ppt"}, [](auto& r) { insertMode(r, "x/y", "1"); },
             {"a.ppt"}, {"a.ppt"}, {"文件名不能包括以下字符:\r\n\\ / :  * ? \" < > |"}},
            {"insert at a pasted non-number", {"a.ppt"}, {"a.ppt"}, [](auto& r) { insertMode(r, "x", "1a"); },
             {"a.ppt"}, {"a.ppt"}, {"请输入数字！"}},
            {"insert names the resolved file", {kGbk + ".ppt", "x" + kGbk + ".ppt"}, {"????.ppt"},
             [](auto& r) { insertMode(r, "x", "0"); }, {kGbk + ".ppt", "x" + kGbk + ".ppt"}, {"????.ppt"},
             {"<folder>/????.ppt" + kExists, kDone}},
            {"insert too long a name", {"a.ppt"}, {"a.ppt"}, [](auto& r) {
                 // 100 characters of three bytes each make a name of more than 255 bytes.
                 insertMode(r, QString(100, QChar(0x62A5)), "1");
             },
             {"a.ppt"}, {"a.ppt"}, {"文件：<folder>/a.ppt 的新文件名超过Windows文件名最大长度，改名取消！", kDone}},
            {"delete from the start", {"abcdef.ppt"}, {"abcdef.ppt"}, [](auto& r) { deleteMode(r, "2", "3"); },
             {"abf.ppt"}, {"abf.ppt"}, {kDone}},
            {"delete from the end", {"abcdef.ppt"}, {"abcdef.ppt"}, [](auto& r) { deleteMode(r, "2", "3", 1); },
             {"aef.ppt"}, {"aef.ppt"}, {kDone}},
            {"delete the whole base name", {"abcdef.ppt"}, {"abcdef.ppt"}, [](auto& r) { deleteMode(r, "0", "10"); },
             {".ppt"}, {".ppt"}, {kDone}},
            {"delete nothing from the end", {"abcdef.ppt"}, {"abcdef.ppt"}, [](auto& r) { deleteMode(r, "6", "3", 1); },
             {"abcdef.ppt"}, {"abcdef.ppt"}, {kDone}},
            {"delete a count of 0 does nothing", {"abcdef.ppt"}, {"abcdef.ppt"}, [](auto& r) { deleteMode(r, "1", "0"); },
             {"abcdef.ppt"}, {"abcdef.ppt"}, {}},
            {"delete with a blank count does nothing", {"abcdef.ppt"}, {"abcdef.ppt"}, [](auto& r) { deleteMode(r, "1", "  "); },
             {"abcdef.ppt"}, {"abcdef.ppt"}, {}},
            {"delete at a pasted non-number", {"abcdef.ppt"}, {"abcdef.ppt"}, [](auto& r) { deleteMode(r, "x", "1"); },
             {"abcdef.ppt"}, {"abcdef.ppt"}, {"请输入数字！"}},
            {"delete a pasted count out of range", {"abcdef.ppt"}, {"abcdef.ppt"}, [](auto& r) { deleteMode(r, "1", "40000"); },
             {"abcdef.ppt"}, {"abcdef.ppt"}, {"请输入数字！"}},
            {"delete names the entry as listed", {kGbk + "x.ppt", kGbk + ".ppt"}, {"????x.ppt"},
             [](auto& r) { deleteMode(r, "4", "1"); }, {kGbk + ".ppt", kGbk + "x.ppt"}, {"????x.ppt"},
             {"<folder>/????x.ppt" + kExists, kDone}},
            {"an empty list", {}, {}, [](auto& r) { replaceMode(r, "a", "b"); }, {}, {}, {"没有需要改名的文档！"}},
        };
        return all;
    }
};

QTEST_MAIN(RenamePanelTest)
#include "rename_panel_test.moc"
