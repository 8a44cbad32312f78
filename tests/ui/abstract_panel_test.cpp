// The summary panel: its nine rows, the run button's enable rule (also when the boxes are
// set from code, as the settings restore does) and the run that writes the ticked values.

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "batch_run_host.h"
#include "common/module1.h"
#include "ops/documents/fra_abstract.h"
#include "ppt/om/application.h"
#include "ppt/om/document_properties.h"
#include "support/fake_message_box.h"
#include "support/run/run_fixture.h"
#include "support/fake_text_editor.h"
#include "support/package_builder.h"
#include "support/temp_dir.h"

using ops::FraAbstract;

namespace {

QString propertyOf(const QString& path, const QString& name)
{
    auto app = ppt::createApplication();
    ppt::Presentation p = app->Presentations().Open(path, ppt::msoTrue, ppt::msoFalse, ppt::msoFalse);
    const QString value = p.BuiltInDocumentProperties().Item(name).Value().toString();
    p.Close();
    return value;
}

} // namespace

class AbstractPanelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::RunFixture> f_;
    std::unique_ptr<QWidget> window_;
    FraAbstract* panel_ = nullptr;

    QString document(const QString& name)
    {
        const QString path = f_->folder() + "/" + name;
        testsupport::writeZip(path, testsupport::minimalPresentation());  // its title is "Test"
        return path;
    }

private slots:
    void init()
    {
        f_ = std::make_unique<testsupport::RunFixture>();
        window_ = std::make_unique<QWidget>();
        panel_ = new FraAbstract(f_->host, window_.get());
    }
    void cleanup()
    {
        window_.reset();
        f_.reset();
    }

    void rowsStartAsDefined()
    {
        QCOMPARE(panel_->objectName(), u"fraAbstract"_qs);
        QCOMPARE(panel_->title(), u"批量设置“属性：摘要”"_qs);
        QCOMPARE(panel_->CmdSetAbstract->text(), u"设置"_qs);
        QVERIFY(panel_->CmdSetAbstract->isEnabled());
        const QStringList captions = {u"标题："_qs, u"主题："_qs, u"作者："_qs,       u"类别："_qs,      u"关键字："_qs,
                                      u"备注："_qs, u"经理/主管："_qs, u"单位："_qs, u"超链接基础："_qs};
        QCOMPARE(panel_->ChkProperty.size(), 9);
        QCOMPARE(panel_->txtProperty.size(), 9);
        for (int n = 0; n < 9; ++n) {
            QCOMPARE(panel_->ChkProperty[n]->text(), captions[n]);
            QCOMPARE(panel_->ChkProperty[n]->objectName(), QStringLiteral("ChkProperty%1").arg(n));
            QCOMPARE(panel_->txtProperty[n]->objectName(), QStringLiteral("txtProperty%1").arg(n));
            QVERIFY(!panel_->ChkProperty[n]->isChecked());
            // Each box stands right of its check box.
            QCOMPARE(panel_->txtProperty[n]->y(), panel_->ChkProperty[n]->y());
            QVERIFY(panel_->txtProperty[n]->x() > panel_->ChkProperty[n]->x());
        }
        // Left column 0, 1, 2, 6, 7 from the top; right column 3, 4, 5, 8 one row lower.
        auto x = [&](int n) { return panel_->ChkProperty[n]->x(); };
        auto y = [&](int n) { return panel_->ChkProperty[n]->y(); };
        for (int n : {1, 2, 6, 7})
            QCOMPARE(x(n), x(0));
        for (int n : {4, 5, 8})
            QCOMPARE(x(n), x(3));
        QVERIFY(x(3) > x(0));
        QVERIFY(y(0) < y(1) && y(1) < y(2) && y(2) < y(6) && y(6) < y(7));
        QCOMPARE(y(3), y(1));
        QCOMPARE(y(4), y(2));
        QVERIFY(y(3) < y(4) && y(4) < y(5) && y(5) < y(8));
    }

    void runButtonFollowsTheBoxesAlsoWhenSetFromCode()
    {
        panel_->ChkProperty[4]->setChecked(true);
        QVERIFY(panel_->CmdSetAbstract->isEnabled());
        panel_->ChkProperty[0]->setChecked(true);
        panel_->ChkProperty[4]->setChecked(false);
        QVERIFY(panel_->CmdSetAbstract->isEnabled());
        panel_->ChkProperty[0]->setChecked(false);
        QVERIFY(!panel_->CmdSetAbstract->isEnabled());
        QTest::mouseClick(panel_->ChkProperty[8], Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(panel_->ChkProperty[8]->isChecked());
        QVERIFY(panel_->CmdSetAbstract->isEnabled());
    }

    void emptyListShowsItsMessage()
    {
        panel_->ChkProperty[2]->setChecked(true);
        panel_->CmdSetAbstract_Click();
        QCOMPARE(f_->box().prompts(), std::vector<QString>{u"没有需要设置“属性-摘要”的文档！"_qs});
    }

    void runWritesOnlyTheTickedPropertiesIntoEveryDocument()
    {
        const QString a = document("a.pptx");
        const QString b = document("b.pptx");
        f_->box().answer(platform::vbOK);
        f_->box().answer(platform::vbCancel);  // the log is not opened
        const QString missing = f_->folder() + "/gone.pptx";
        f_->host.entries = {a, " ", b, missing};
        panel_->ChkProperty[2]->setChecked(true);
        panel_->txtProperty[2]->setText(u" 作者 乙 "_qs);
        panel_->ChkProperty[7]->setChecked(true);  // checked with an empty text
        panel_->txtProperty[0]->setText(u"not ticked"_qs);
        bool disabledDuringRun = false;
        ppt::ScopedApplicationFactory factory([&] {
            disabledDuringRun = !panel_->CmdSetAbstract->isEnabled();
            return std::make_shared<ppt::Application>();
        });
        panel_->CmdSetAbstract_Click();

        QVERIFY(disabledDuringRun);
        QVERIFY(panel_->CmdSetAbstract->isEnabled());
        for (const QString& doc : {a, b}) {
            QCOMPARE(propertyOf(doc, "Author"), u" 作者 乙 "_qs);
            QCOMPARE(propertyOf(doc, "Company"), QString());
            QCOMPARE(propertyOf(doc, "Title"), u"Test"_qs);
        }
        QCOMPARE(f_->box().prompts(), (std::vector<QString>{u"属性：摘要设置完成！"_qs,
                                                        u"日志文件记录了处理过程中发生的异常，\r\n是否查看日志文件？"_qs}));
        QCOMPARE(f_->host.statusTexts, (QStringList{u"共 4 个文档，处理第 1 个："_qs + a, u"共 4 个文档，处理第 3 个："_qs + b,
                                                  u"共 4 个文档，处理第 4 个："_qs + missing, QString()}));
        QCOMPARE(f_->host.statusRepainted.last(), false);  // cleared without a repaint
        QFile log(Module1::LogFilePath);
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(log.readAll()).split("\r\n", Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines[0].contains(u"\t摘要设置\t处理"_qs + missing + u"报错："_qs));
    }
};

QTEST_MAIN(AbstractPanelTest)
#include "abstract_panel_test.moc"
