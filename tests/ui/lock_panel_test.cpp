// The password panel: its controls, its two checks, and runs that set an open or a modify
// password, skip or clear read-only files, and never let the password out of the boxes.

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "batch_run_host.h"
#include "common/module1.h"
#include "ops/documents/fra_lock.h"
#include "ppt/model/modify_verifier.h"
#include "ppt/om/application.h"
#include "ppt/opc/package.h"
#include "support/fake_message_box.h"
#include "support/run/run_fixture.h"
#include "support/fake_text_editor.h"
#include "support/package_builder.h"
#include "support/temp_dir.h"

using ops::FraLockDoc;

namespace {

// A file that cannot be opened gives an empty array, the same result as an empty file, so log()
// reads as an empty string when no log file exists.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Looks at the first four bytes only. An encrypted document is stored in an OLE compound file,
// which begins with D0 CF 11 E0, while a plain .pptx is a zip and begins with "PK". An unreadable
// file counts as not encrypted.
bool isEncrypted(const QString& path) { return bytesOf(path).startsWith("\xD0\xCF\x11\xE0"); }

// Reads the verifier from the main part of the package, so the file must still be a plain zip. The
// modify-password test checks isEncrypted() first, and a failed QVERIFY returns before this is
// reached.
bool hasModifyVerifier(const QString& path)
{
    // encodeName turns the QString into the byte form the platform uses for file names; open()
    // takes it as a std::string.
    auto package = ppt::opc::Package::open(QFile::encodeName(path).toStdString());
    return ppt::model::modifyVerifier(package->mainPart()).has_value();
}

// The blanks at both ends make trimming visible when the boxes are compared after a run. The ASCII
// word can also be searched for in raw file bytes, and the Chinese part shows that text outside
// ASCII is accepted.
const QString kSecret = u"  Geheim 秘密 "_qs;

} // namespace

// QtTest calls init() and cleanup() around each test function and each data row, so no test sees
// the texts, entries or prompts of another.
class LockPanelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::RunFixture> f_;
    // The window is passed to the panel as its parent and owns it; panel_ is a plain pointer that
    // must not be deleted here and is valid only while window_ lives.
    std::unique_ptr<QWidget> window_;
    FraLockDoc* panel_ = nullptr;

    // Writes a minimal presentation into the fixture's folder and returns its full path, ready to
    // go into the host's entries.
    QString document(const QString& name)
    {
        const QString path = f_->folder() + "/" + name;
        testsupport::writeZip(path, testsupport::minimalPresentation());
        return path;
    }
    // Sets the texts from code, replacing what was there; no key events are sent.
    void type(const QString& first, const QString& second)
    {
        panel_->txtPassword1->setText(first);
        panel_->txtPassword2->setText(second);
    }
    // The path is looked up at the time of the call, so this follows whatever log file the module
    // names then.
    QString log() const { return QString::fromUtf8(bytesOf(Module1::LogFilePath)); }

private slots:
    void init()
    {
        f_ = std::make_unique<testsupport::RunFixture>();
        window_ = std::make_unique<QWidget>();
        // The panel is given the fixture's host, so the fixture has to exist first.
        panel_ = new FraLockDoc(f_->host, window_.get());
    }
    void cleanup()
    {
        // The window goes first, taking the panel with it, because the panel was built on the host
        // that f_ owns.
        window_.reset();
        f_.reset();
    }

    void controlsStartAsDefined()
    {
        QCOMPARE(panel_->objectName(), u"fraLockDoc"_qs);
        QCOMPARE(panel_->title(), u"批量设置密码"_qs);
        QCOMPARE(panel_->OptPassword->text(), u"设置访问权限密码"_qs);
        QCOMPARE(panel_->OptWritePassowrd->text(), u"设置修改权限密码"_qs);
        QCOMPARE(panel_->CmdLockDoc->text(), u"处理(&S)"_qs);
        QCOMPARE(panel_->Label1->text(), u"密码："_qs);
        QCOMPARE(panel_->Label13->text(), u"确认密码："_qs);
        QCOMPARE(panel_->Label20->text(), u"对只读文档："_qs);
        QCOMPARE(panel_->OptCLockSkip->text(), u"跳过"_qs);
        QCOMPARE(panel_->OptCLockWrite->text(), u"改为可写处理"_qs);
        QCOMPARE(panel_->Frame3->title(), QString());
        QVERIFY(panel_->OptPassword->isChecked() && !panel_->OptWritePassowrd->isChecked());
        QVERIFY(panel_->OptCLockWrite->isChecked() && !panel_->OptCLockSkip->isChecked());
        for (QLineEdit* box : {panel_->txtPassword1, panel_->txtPassword2}) {
            QCOMPARE(box->echoMode(), QLineEdit::Password);
            QVERIFY(box->text().isEmpty());
            // 32767 is the default limit of QLineEdit. A smaller one would cut a long password
            // silently, and both boxes would still match.
            QVERIFY(box->maxLength() >= 32767);
        }
        // Two groups: choosing the read-only treatment leaves the kind of password alone.
        panel_->OptCLockSkip->setChecked(true);
        QVERIFY(panel_->OptPassword->isChecked());
        // findChild returns the first widget with a given name, so a name used twice would return
        // a different widget for one of the two and fail here. Unnamed widgets are let through.
        for (QWidget* w : panel_->findChildren<QWidget*>())
            QVERIFY2(w->objectName().isEmpty() || panel_->findChild<QWidget*>(w->objectName()) == w,
                     qPrintable(w->objectName()));
    }

    // The mismatch column tells the two refusals apart. Two empty boxes are equal, so they stop
    // the run without a message; the other rows differ by content, case or one trailing blank and
    // bring up the prompt.
    void checksStopTheRunBeforeAnythingStarts_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("mismatch");
        QTest::newRow("both empty") << "" << "" << false;
        QTest::newRow("first empty, second filled") << "" << "x" << true;
        QTest::newRow("letter case differs") << "Abc" << "abc" << true;
        QTest::newRow("a trailing blank differs") << "abc" << "abc " << true;
    }
    void checksStopTheRunBeforeAnythingStarts()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, mismatch);
        const QString doc = document("a.pptx");
        const QByteArray before = bytesOf(doc);
        f_->host.entries = {doc};
        window_->show();
        // hasFocus() is true only in the active window, so the focus check further down needs the
        // window shown and activated first.
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        // Focus starts on the button, so finding it in the first box later proves that the click
        // handler moved it there.
        panel_->CmdLockDoc->setFocus();
        int created = 0;
        // Counts the applications a run asks for; a count of 0 shows that the check came before
        // any document work.
        ppt::ScopedApplicationFactory factory([&] {
            ++created;
            return std::make_shared<ppt::Application>();
        });
        type(first, second);
        panel_->CmdLockDoc_Click();
        QCOMPARE(created, 0);
        QCOMPARE(bytesOf(doc), before);
        QCOMPARE(f_->host.busyOn, 0);
        if (mismatch) {
            QCOMPARE(f_->box().prompts(), std::vector<QString>{u"两次输入的口令不一致，请重新输入！"_qs});
            QCOMPARE(f_->box().calls()[0].style, platform::vbOKOnly | platform::vbInformation);
            QCOMPARE(f_->box().calls()[0].title, u"Vellomar"_qs);
            QVERIFY(panel_->txtPassword1->text().isEmpty() && panel_->txtPassword2->text().isEmpty());
            QVERIFY(panel_->txtPassword1->hasFocus());
        } else {
            QVERIFY(f_->box().calls().empty());
        }
    }

    // The entries stay empty and the passwords differ, so both refusals could apply. Only the list
    // message may appear, and the first box still holds "a" because the mismatch branch, which
    // clears the boxes, was not reached.
    void emptyListComesFirst()
    {
        type("a", "b");
        panel_->CmdLockDoc_Click();
        QCOMPARE(f_->box().prompts(), std::vector<QString>{u"没有需要处理的文档！"_qs});
        QCOMPARE(panel_->txtPassword1->text(), u"a"_qs);
    }

    void openPasswordRunEncryptsSkipsReadOnlyAndKeepsThePasswordToItself()
    {
        const QString a = document("a.pptx");
        const QString readOnly = document("ro.pptx");
        // Answers are queued in the order the prompts come: the completion message first, then the
        // question about the log.
        f_->box().answer(platform::vbOK);
        f_->box().answer(platform::vbCancel);  // the log is not opened
        const QString missing = f_->folder() + "/missing.pptx";
        QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup);
        const QByteArray readOnlyBefore = bytesOf(readOnly);
        // The blank entry counts towards the total but is passed over: the status texts say 4
        // documents and number them 1, 3 and 4.
        f_->host.entries = {a, "  ", readOnly, missing};
        panel_->OptCLockSkip->setChecked(true);
        type(kSecret, kSecret);
        bool enabledDuringRun = false;
        // The factory is called in the middle of the run, which makes it a place to sample whether
        // the button is still enabled.
        ppt::ScopedApplicationFactory factory([&] {
            enabledDuringRun = panel_->CmdLockDoc->isEnabled();
            return std::make_shared<ppt::Application>();
        });
        panel_->CmdLockDoc_Click();

        QVERIFY(enabledDuringRun);
        QVERIFY(isEncrypted(a));
        QCOMPARE(bytesOf(readOnly), readOnlyBefore);
        QVERIFY(!(QFile::permissions(readOnly) & QFile::WriteOwner));
        QCOMPARE(f_->box().prompts(), (std::vector<QString>{u"访问（打开）密码设置完成！"_qs,
                                                        u"日志文件记录了处理过程中发生的异常，\r\n是否查看日志文件？"_qs}));
        // The last status text is empty: the run clears the status when it ends.
        QCOMPARE(f_->host.statusTexts, (QStringList{u"共 4 个文档，处理第 1 个："_qs + a, u"共 4 个文档，处理第 3 个："_qs + readOnly,
                                                  u"共 4 个文档，处理第 4 个："_qs + missing, QString()}));
        const QStringList lines = log().split("\r\n", Qt::SkipEmptyParts);
        // Only the missing file is logged. Skipping a read-only file is not an error and leaves no
        // line.
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines[0].contains(u"\t密码设置\t处理"_qs + missing + u"报错："_qs));
        // The password is nowhere but in the boxes, which keep it.
        QVERIFY(!log().contains(u"Geheim"_qs) && !log().contains(u"秘密"_qs));
        for (const QString& text : f_->host.statusTexts)
            QVERIFY(!text.contains(u"Geheim"_qs));
        for (const auto& call : f_->box().calls())
            QVERIFY(!call.prompt.contains(u"Geheim"_qs));
        QCOMPARE(panel_->txtPassword1->text(), kSecret);
        // Hidden files are listed too, so a temporary or log file left in the folder with the
        // password in its bytes would be found.
        for (const QString& name : QDir(f_->folder()).entryList(QDir::Files | QDir::Hidden))
            QVERIFY2(!bytesOf(f_->folder() + "/" + name).contains(QByteArray("Geheim")), qPrintable(name));
    }

    // The treatment of read-only files is left at its starting choice, OptCLockWrite, so the file
    // is made writable, processed and left writable.
    void modifyPasswordRunClearsReadOnlyAndLeavesFilesUnencrypted()
    {
        const QString readOnly = document("ro.pptx");
        QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup);
        f_->host.entries = {readOnly};
        panel_->OptWritePassowrd->setChecked(true);
        type("x", "x");
        panel_->CmdLockDoc_Click();
        QVERIFY(QFile::permissions(readOnly) & QFile::WriteOwner);
        QVERIFY(!isEncrypted(readOnly));
        QVERIFY(hasModifyVerifier(readOnly));
        // A single prompt also means that no error was logged, since an error would add the
        // question about the log file.
        QCOMPARE(f_->box().prompts(), std::vector<QString>{u"修改密码设置完成！"_qs});
    }
};

QTEST_MAIN(LockPanelTest)
#include "lock_panel_test.moc"
