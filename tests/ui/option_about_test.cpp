// The options dialog and the about box: what they show on opening, what OK and cancel do
// to the logging values and the settings store, the log-file dialog, and the two links.

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "app/frm_main.h"
#include "app/startup.h"
#include "app/toolbar.h"
#include "common/module1.h"
#include "dialogs/frm_about.h"
#include "dialogs/frm_option.h"
#include "support/fake_common_dialog.h"
#include "support/fake_settings_store.h"
#include "support/fake_url_opener.h"

using dialogs::frmAbout;
using dialogs::frmOption;

namespace {

// These values are shared by the whole process and outlive a single test, so a test that depends
// on them sets both first.
void setModule(bool record, const QString& log)
{
    Module1::IsRecordError = record;
    Module1::LogFilePath = log;
}

} // namespace

// There is no init() here: each test puts up the fakes it needs as local objects, before the form
// that uses them, so they outlive it.
class OptionAboutTest : public QObject {
    Q_OBJECT

private slots:
    void optionsShowTheModuleValues()
    {
        setModule(true, "/var/log/v.log");
        frmOption form;
        QCOMPARE(form.windowTitle(), QString("Vellomar - 选项"));
        QCOMPARE(form.Frame5->title(), QString("异常处理结果输出"));
        QCOMPARE(form.ChkLog->text(), QString("批量处量时如出现异常，将异常处理结果输出到以下日志："));
        QVERIFY(form.ChkLog->isChecked());
        // Looked up by object name and not through the member, so the name is checked along with
        // the text.
        QCOMPARE(form.findChild<QLineEdit*>("txtLog")->text(), QString("/var/log/v.log"));
        QCOMPARE(form.Command3->text(), QString(".."));
        QCOMPARE(form.CmdCancel->text(), QString("取消"));
        QCOMPARE(form.CmdOK->text(), QString("确定"));
        QVERIFY(!form.CmdOK->isDefault() && !form.CmdCancel->isDefault());
        QVERIFY(!(form.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

        // The values change while the first form still exists; a form built afterwards shows the
        // new ones, since they are read when a form is created.
        setModule(false, "/other.log");
        frmOption again;
        QVERIFY(!again.ChkLog->isChecked());
        QCOMPARE(again.txtLog->text(), QString("/other.log"));
    }

    // The switch is stored as the words "True" and "False". Blanks around a path are kept as
    // typed, but a path of blanks alone is ignored, and the old path is both kept and stored.
    void okKeepsAndStoresTheValues_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("storedSwitch");
        QTest::addColumn<QString>("storedPath");
        QTest::newRow("unchanged") << true << "/old.log" << "True" << "/old.log";
        QTest::newRow("unticked") << false << "/old.log" << "False" << "/old.log";
        QTest::newRow("new path kept untrimmed") << true << " /new.log " << "True" << " /new.log ";
        QTest::newRow("blank path keeps the old one") << true << "   " << "True" << "/old.log";
    }

    void okKeepsAndStoresTheValues()
    {
        QFETCH(bool, ticked);
        QFETCH(QString, typed);
        QFETCH(QString, storedSwitch);
        QFETCH(QString, storedPath);
        // The fake store has to be in place before OK is clicked, so that the writes land in it.
        testsupport::ScopedFakeSettingsStore settings;
        setModule(true, "/old.log");
        frmOption form;
        form.ChkLog->setChecked(ticked);
        form.txtLog->setText(typed);

        form.CmdOK->click();

        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(Module1::IsRecordError, ticked);
        QCOMPARE(Module1::LogFilePath, storedPath);
        // OK writes both values in a fixed order, the switch and then the path, even in the row
        // where nothing was changed.
        QCOMPARE(settings->writes().size(), 2u);
        QCOMPARE(settings->writes()[0].key, QString("isRecordError"));
        QCOMPARE(settings->value("Option", "isRecordError"), storedSwitch);
        QCOMPARE(settings->writes()[1].key, QString("LogFile"));
        QCOMPARE(settings->value("Option", "LogFile"), storedPath);
    }

    // Both inputs are changed before cancelling, so either value leaking into the module would
    // show. The store check also covers building the form, because the fake is in place before it.
    void cancelChangesNothing()
    {
        testsupport::ScopedFakeSettingsStore settings;
        setModule(true, "/old.log");
        frmOption form;
        form.ChkLog->setChecked(false);
        form.txtLog->setText("/new.log");
        form.CmdCancel->click();
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QVERIFY(Module1::IsRecordError);
        QCOMPARE(Module1::LogFilePath, QString("/old.log"));
        QVERIFY(!settings->touched());
    }

    void logButtonUsesTheDialogsOwnFileDialog()
    {
        testsupport::ScopedFakeFileDialog files;
        setModule(true, "/old.log");
        frmOption form;
        // The answer is queued before the click, because the dialog is asked for and answered
        // within it.
        files->choose({"/home/u/run.log"});
        form.Command3->click();
        QCOMPARE(form.txtLog->text(), QString("/home/u/run.log"));

        const platform::FileDialogRequest& r = files->requests().at(0);
        QVERIFY(r.save);
        QCOMPARE(r.title, QString("处理日志"));
        // The suggested name is fixed and the folder is the program's own; neither is taken from
        // the current log path, /old.log.
        QCOMPARE(r.initialName, QString("Corvimet.log"));
        QCOMPARE(r.flags, 0x281000);
        QCOMPARE(r.filters.size(), 1);
        QCOMPARE(r.filters[0].description, QString("处理日志(*.log)"));
        QCOMPARE(r.filters[0].pattern, QString("*.log"));
        QCOMPARE(r.initialDir, QCoreApplication::applicationDirPath());
        QCOMPARE(form.CommonDialog1.MaxFileSize, 500);

        files->cancel(); // the box keeps what it had
        form.Command3->click();
        QCOMPARE(form.txtLog->text(), QString("/home/u/run.log"));
    }

    // A QDialog normally rejects itself on Escape, so staying visible depends on the form handling
    // that key on its own.
    void escapeDoesNotCloseTheOptions()
    {
        frmOption form;
        form.show();
        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(form.isVisible());
    }

    void helpManualStandsBesideTheProgramAndCoversEveryPanel()
    {
        testsupport::ScopedFakeSettingsStore settings;
        // The startup code is run on the program folder given at build time, so the help file
        // tested is the one that startup itself finds.
        const app::StartupResult started = app::runStartup(VELLOMAR_PROGRAM_DIR);
        QFile manual(started.helpFile);
        QVERIFY2(manual.open(QIODevice::ReadOnly), qPrintable(started.helpFile));
        const QString text = QString::fromUtf8(manual.readAll());
        QVERIFY(text.contains("<html lang=\"zh-CN\">"));
        // Buttons are numbered from 1 and the list from 0, so 8 to 20 read the entries 7 to 19.
        // The manual must contain each of those tags word for word; a changed tag needs the same
        // change in the manual.
        for (int i = 8; i <= 20; ++i)
            QVERIFY2(text.contains(app::toolbarButtonSpecs()[i - 1].tag), qPrintable(app::toolbarButtonSpecs()[i - 1].tag));
    }

    void aboutShowsTheVersionLineAndTheLinks()
    {
        // Nothing is seeded here, so the box has to manage without stored addresses; only the
        // beginnings of the two link texts are checked.
        testsupport::ScopedFakeSettingsStore settings;
        frmAbout box;
        QCOMPARE(box.windowTitle(), QString("Vellomar"));
        QCOMPARE(box.lblVersion->text(), QString("Vellomar - PowerPoint幻灯片文档批处理工具4.65"));
        QVERIFY(box.lblPage->text().startsWith("主页：https://"));
        QVERIFY(box.Label1->text().startsWith("技术支持："));
        QVERIFY(!box.Image1->pixmap().isNull());
        QCOMPARE(box.lblPage->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(!(box.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    }

    void aboutLinksOpenTheStoredAddresses()
    {
        testsupport::ScopedFakeSettingsStore settings;
        // The addresses are stored before the box is built, since its labels must already show
        // them when it opens.
        settings->seed("About", "HomePage", "https://example.org/vellomar");
        settings->seed("About", "SupportMail", "help@example.org");
        testsupport::ScopedFakeUrlOpener opener;
        frmAbout box;
        box.show();
        QCOMPARE(box.lblPage->text(), QString("主页：https://example.org/vellomar"));
        QCOMPARE(box.Label1->text(), QString("技术支持：help@example.org"));

        QTest::mouseClick(box.lblPage, Qt::LeftButton);
        QTest::mouseClick(box.Label1, Qt::LeftButton);
        // Listed in the order of the clicks. The home page is opened exactly as stored, while the
        // mail address, shown plain in the label, gets the mailto scheme and a subject added.
        QCOMPARE(opener->opened(), (QStringList{"https://example.org/vellomar", "mailto:help@example.org?subject=Vellomar"}));
        QVERIFY(box.isVisible()); // the box stays open

        // Unlike the links, OK does close the box.
        box.CmdOK->click();
        QVERIFY(!box.isVisible());
    }
};

// Supplies main() with a QApplication. The class is declared in this source file, so its generated
// moc code has to be included after it.
QTEST_MAIN(OptionAboutTest)
#include "option_about_test.moc"
