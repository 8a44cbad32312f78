// The statistics window: its controls and enable rule, the report byte for byte with its
// total row and 16-bit totals, and the save that appends to a file.

#include <QCheckBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "batch_run_host.h"
#include "common/module1.h"
#include "ops/documents/frm_stat.h"
#include "ops/documents/statistics_report.h"
#include "support/fake_common_dialog.h"
#include "support/fake_message_box.h"
#include "support/package_builder.h"
#include "support/temp_dir.h"

using ops::FrmStat;

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A presentation whose extended properties keep these counts.
void writeWithCounts(const QString& path, const QString& words, const QString& slides, const QString& paragraphs)
{
    testsupport::PackageEntries entries = testsupport::minimalPresentation();
    for (auto& e : entries)
        if (e.name == "_rels/.rels")
            e.data.insert(e.data.find("</Relationships>"),
                          R"(<Relationship Id="rId9" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties" Target="docProps/app.xml"/>)");
    const std::string app =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/extended-properties">)"
        "<Words>" + words.toStdString() + "</Words><Slides>" + slides.toStdString() + "</Slides><Paragraphs>" +
        paragraphs.toStdString() + "</Paragraphs></Properties>";
    testsupport::writeZip(path, testsupport::withEntry(entries, "docProps/app.xml", app));
}

} // namespace

class StatWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TempDir> dir_;
    std::unique_ptr<testsupport::FakePanelHost> host_;
    std::unique_ptr<FrmStat> window_;
    std::shared_ptr<testsupport::FakeMessageBox> box_;
    std::shared_ptr<testsupport::FakeFileDialog> files_;
    std::unique_ptr<platform::ScopedServices> services_;

    void tick(bool pages, bool words, bool slides, bool paragraphs, bool sum)
    {
        window_->ChkPages->setChecked(pages);
        window_->ChkWords->setChecked(words);
        window_->ChkLines->setChecked(slides);
        window_->ChkParagraphs->setChecked(paragraphs);
        window_->ChkSum->setChecked(sum);
    }

private slots:
    void init()
    {
        dir_ = std::make_unique<testsupport::TempDir>();
        host_ = std::make_unique<testsupport::FakePanelHost>();
        box_ = std::make_shared<testsupport::FakeMessageBox>();
        files_ = std::make_shared<testsupport::FakeFileDialog>();
        platform::Services fakes = platform::services();
        fakes.messageBox = box_;
        fakes.fileDialog = files_;
        services_ = std::make_unique<platform::ScopedServices>(fakes);
        window_ = std::make_unique<FrmStat>(*host_);
        Module1::IsRecordError = true;
        Module1::LogFilePath = dir_->path() + "/run.log";
    }
    void cleanup()
    {
        window_.reset();
        services_.reset();
        host_.reset();
        dir_.reset();
    }

    void controlsStartAsDefinedAndTheEnableRule()
    {
        QCOMPARE(window_->windowTitle(), u"统计信息"_qs);
        QVERIFY(window_->txtReport->isReadOnly());
        QVERIFY(window_->txtReport->toPlainText().isEmpty());
        QCOMPARE(window_->ChkPages->text(), u"页数"_qs);
        QCOMPARE(window_->ChkWords->text(), u"字数"_qs);
        QCOMPARE(window_->ChkLines->text(), u"幻灯数"_qs);
        QCOMPARE(window_->ChkParagraphs->text(), u"段落数"_qs);
        QCOMPARE(window_->ChkSum->text(), u"合计"_qs);
        QCOMPARE(window_->CmdStat->text(), u"统计"_qs);
        QCOMPARE(window_->CmdSaveReport->text(), u"保存"_qs);
        QCOMPARE(window_->CmdExit->text(), u"退出"_qs);
        QVERIFY(window_->ChkPages->isChecked());
        QVERIFY(!window_->ChkWords->isChecked() && !window_->ChkLines->isChecked() && !window_->ChkParagraphs->isChecked());
        QVERIFY(!window_->ChkSum->isChecked());
        QVERIFY(window_->CmdStat->isEnabled());

        tick(false, false, false, false, true);  // the total box alone enables nothing
        QVERIFY(!window_->CmdStat->isEnabled());
        window_->ChkParagraphs->setChecked(true);
        QVERIFY(window_->CmdStat->isEnabled());

        // The band along the bottom, the report above it.
        window_->resize(600, 400);
        QCOMPARE(window_->PicBottom->geometry().bottom(), window_->height() - 1);
        QCOMPARE(window_->PicBottom->width(), window_->width());
        QVERIFY(window_->txtReport->geometry().bottom() < window_->PicBottom->y());
    }

    void reportIsWrittenByteForByteWithItsTotalRow()
    {
        const QString a = dir_->path() + "/a.ppt.pptx";
        const QString b = dir_->path() + "/b.pptx";
        writeWithCounts(a, "120", "12", "7");
        writeWithCounts(b, "30", "5", "3");
        host_->entries = {a, b};
        tick(false, true, true, false, true);
        window_->CmdStat_Click();
        const QString expected = a + u"： 字数：120 幻灯数：12\r\n"_qs + b + u"： 字数：30 幻灯数：5\r\n"_qs +
                                 u"\r\n-----------------------\r\n合计： 字数：150 幻灯数：17"_qs;
        QCOMPARE(window_->reportText(), expected);
        QCOMPARE(window_->txtReport->toPlainText(), QString(expected).replace("\r\n", "\n"));
        QVERIFY(window_->CmdStat->isEnabled() && window_->CmdSaveReport->isEnabled() && window_->CmdExit->isEnabled());
        QCOMPARE(host_->busyOn, 1);
        QVERIFY(!host_->busy);
        QVERIFY(box_->calls().empty());
        QVERIFY(host_->statusTexts.isEmpty() || host_->statusTexts == QStringList{QString()});
        QVERIFY(!QFile::exists(Module1::LogFilePath));
    }

    void pagesHaveNoValueAndUnreadableDocumentsLeaveTheirEntry()
    {
        const QString a = dir_->path() + "/a.pptx";
        writeWithCounts(a, "1", "2", "3");
        host_->entries = {a, "  ", dir_->path() + "/missing.pptx"};
        window_->CmdStat_Click();  // only "页数" ticked, no total
        QCOMPARE(window_->reportText(), a + u"：\r\n  ：\r\n"_qs + dir_->path() +
                                            u"/missing.pptx：\r\n\r\n-----------------------\r\n统计完成\r\n"_qs);
        // With the total row and nothing readable, the totals are 0.
        tick(true, false, false, false, true);
        window_->CmdStat_Click();
        QVERIFY(window_->reportText().endsWith(u"-----------------------\r\n合计： 页数：0"_qs));
        QVERIFY(!window_->reportText().startsWith(a + u"：\r\n"_qs + a));  // a new run starts afresh
    }

    void totalsStayWithinSixteenBits()
    {
        const QStringList counts = {"40000", "30000", "30000", "-5", "abc"};
        for (int i = 0; i < counts.size(); ++i) {
            const QString path = dir_->path() + QStringLiteral("/d%1.pptx").arg(i);
            writeWithCounts(path, counts[i], "1", "1");
            host_->entries << path;
        }
        tick(false, true, false, false, true);
        window_->CmdStat_Click();
        const QString report = window_->reportText();
        // 40000 is shown but left out; 30000 + 30000 would leave the range, so the second is
        // left out; a kept count that is no count (-5, "abc") gives the content's (one word, "Hello").
        QVERIFY(report.contains(u"d0.pptx： 字数：40000\r\n"_qs));
        QVERIFY(report.contains(u"d4.pptx： 字数：1\r\n"_qs));
        QVERIFY2(report.endsWith(u"合计： 字数：30002"_qs), qPrintable(report));
    }

    void saveAppendsTheReportAndCrLf()
    {
        const QString a = dir_->path() + "/a.pptx";
        writeWithCounts(a, "1", "2", "3");
        host_->entries = {a};
        window_->CmdStat_Click();
        const QString target = dir_->path() + "/report.txt";
        QFile existing(target);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("earlier\r\n");
        existing.close();
        host_->dialog.Flags = 0x1234;  // kept from an earlier use
        files_->choose({target});
        files_->choose({target});
        window_->CmdSaveReport_Click();
        window_->CmdSaveReport_Click();
        const QByteArray once = (window_->reportText() + "\r\n").toUtf8();
        QCOMPARE(bytesOf(target), "earlier\r\n" + once + once);
        QCOMPARE(box_->prompts(), (std::vector<QString>{u"统计报告保存完毕！"_qs, u"统计报告保存完毕！"_qs}));
        QCOMPARE(box_->calls()[0].style, platform::vbOKOnly | platform::vbInformation);
        QCOMPARE(files_->requests().size(), std::size_t(2));
        QVERIFY(files_->requests()[0].save);
        QCOMPARE(files_->requests()[0].title, u"保存统计报告"_qs);
        QCOMPARE(files_->requests()[0].filters.size(), 2);
        QCOMPARE(files_->requests()[0].filters[0].description, u"文件文件(*.txt)"_qs);
        QCOMPARE(host_->dialog.Flags, 0x1234);

        // Cancelled: nothing written, no message.
        files_->cancel();
        window_->CmdSaveReport_Click();
        QCOMPARE(box_->calls().size(), std::size_t(2));
        // A file that cannot be written: a warning, the report stays.
        files_->choose({dir_->path() + "/no/such/folder/r.txt"});
        window_->CmdSaveReport_Click();
        QCOMPARE(box_->calls().size(), std::size_t(3));
        QCOMPARE(box_->calls()[2].style, platform::vbOKOnly | platform::vbExclamation);
        QVERIFY(!window_->reportText().isEmpty());
    }

    void anEmptyReportIsNotSaved()
    {
        window_->CmdSaveReport_Click();
        QVERIFY(files_->requests().empty());
        QVERIFY(box_->calls().empty());
    }
};

QTEST_MAIN(StatWindowTest)
#include "stat_window_test.moc"
