// The header and footer panel: its defaults, the enable rules of the options and the run
// button, and runs whose requests that cannot apply stay out of the log.

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "ops/slides/fra_slide_number.h"
#include "ppt/om/headers_footers.h"
#include "ppt/om/master.h"
#include "ppt/om/shape.h"
#include "ppt/om/shapes.h"
#include "ppt/om/slide.h"
#include "ppt/om/slide_range.h"
#include "ppt/om/slides.h"
#include "ppt/om/text_frame.h"
#include "ppt/om/text_range.h"
#include "support/run/panel_band.h"
#include "support/run/run_fixture.h"

using ops::FraSlideNumber;

namespace {

const QString kDone = u"幻灯片编号设置完毕！"_qs;

QCheckBox* box(FraSlideNumber& p, int i)
{
    return std::array<QCheckBox*, 5>{p.ChkSliderNumber, p.ChkFooter, p.ChkDateTime, p.ChkNoteHeader, p.ChkNoteFooter}[i];
}

} // namespace

class SlideNumberPanelTest : public QObject {
    Q_OBJECT

private slots:
    void defaults()
    {
        testsupport::RunFixture f;
        FraSlideNumber panel(f.host);
        QVERIFY(panel.ChkSliderNumber->isChecked());
        QVERIFY(panel.OptSlideNumberY->isChecked() && !panel.OptSlideNumberN->isChecked());
        QVERIFY(panel.OptSlideNumberY->isEnabled() && panel.OptSlideNumberN->isEnabled());
        QVERIFY(panel.CmdSlideNumber->isEnabled());
        for (int i = 1; i < 5; ++i)
            QVERIFY(!box(panel, i)->isChecked());
        for (QLineEdit* text : {panel.txtFooter, panel.txtHeaderDateTime, panel.txtNoteHeader, panel.txtNoteFooter})
            QVERIFY(text->isEnabled() && text->text().isEmpty() && text->validator() == nullptr);
        QCOMPARE(panel.title(), u"批量设置页眉页脚  插入/取消幻灯片编号"_qs);
        const QStringList outside = testsupport::controlsOutsideBand(&panel);
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(", ")));
    }

    void runButtonNeedsOneContentBox()
    {
        testsupport::RunFixture f;
        FraSlideNumber panel(f.host);
        panel.ChkSliderNumber->setChecked(false);
        QVERIFY(!panel.CmdSlideNumber->isEnabled());
        for (int i = 0; i < 5; ++i) {
            box(panel, i)->setChecked(true);
            QVERIFY2(panel.CmdSlideNumber->isEnabled(), qPrintable(box(panel, i)->objectName()));
            box(panel, i)->setChecked(false);
            QVERIFY(!panel.CmdSlideNumber->isEnabled());
        }
    }

    void optionsFollowTheSlideNumberBoxAndKeepTheirChoice()
    {
        testsupport::RunFixture f;
        FraSlideNumber panel(f.host);
        panel.OptSlideNumberN->setChecked(true);
        panel.ChkSliderNumber->setChecked(false);
        QVERIFY(!panel.OptSlideNumberY->isEnabled() && !panel.OptSlideNumberN->isEnabled());
        QVERIFY(panel.OptSlideNumberN->isChecked());
        panel.ChkSliderNumber->setChecked(true);
        QVERIFY(panel.OptSlideNumberY->isEnabled() && panel.OptSlideNumberN->isEnabled());
        QVERIFY(panel.OptSlideNumberN->isChecked());
    }

    void anEmptyListOnlySaysSo()
    {
        testsupport::RunFixture f;
        FraSlideNumber panel(f.host);
        panel.CmdSlideNumber_Click();
        QCOMPARE(f.prompts(), std::vector<QString>{u"没有需要处理的文档！"_qs});
        QCOMPARE(f.applications().created(), 0);
    }

    // no-core-props.pptx has no footer placeholder anywhere: those requests are " Invalid
    // request" and go unlogged; a missing file is logged with its description.
    void invalidRequestsAreNotLogged()
    {
        testsupport::RunFixture f;
        const QString doc = f.copyOfCorpus("no-core-props.pptx");
        if (doc.isEmpty())
            QSKIP("no-core-props.pptx is not in the corpus");
        const QString missing = f.folder() + "/missing.pptx";
        f.host.entries = {doc, missing};
        FraSlideNumber panel(f.host);
        panel.ChkFooter->setChecked(true);
        panel.txtFooter->setText(u"页脚"_qs);
        panel.ChkDateTime->setChecked(true);
        panel.txtHeaderDateTime->setText(u"2024年"_qs);
        panel.ChkNoteHeader->setChecked(true);
        panel.txtNoteHeader->setText(u"讲义"_qs);
        panel.CmdSlideNumber_Click();
        QCOMPARE(f.prompts().front(), kDone);
        const QStringList lines = f.logLines();
        QCOMPARE(lines.size(), 1);
        QCOMPARE(testsupport::RunFixture::logFields(lines[0]).value(0), u"页眉页脚、编号设置"_qs);
        QVERIFY(lines[0].contains(missing));
        QVERIFY(!lines[0].contains("Invalid request", Qt::CaseInsensitive));
        QVERIFY(panel.CmdSlideNumber->isEnabled());

        auto opened = f.reopen(doc);
        QCOMPARE(opened.presentation.NotesMaster().HeadersFooters().Header().Text(), u"讲义"_qs);
        QCOMPARE(opened.presentation.NotesMaster().HeadersFooters().Header().Visible(), int(ppt::msoTrue));
    }

    void slideNumbersAreHiddenOnEverySlide()
    {
        testsupport::RunFixture f;
        const QString doc = f.copyOfCorpus("layouts.pptx");
        if (doc.isEmpty())
            QSKIP("layouts.pptx is not in the corpus");
        f.host.entries = {doc};
        FraSlideNumber panel(f.host);
        panel.CmdSlideNumber_Click();  // the defaults: numbers shown
        {
            auto opened = f.reopen(doc);
            for (const ppt::Slide& slide : opened.presentation.Slides())
                QCOMPARE(slide.HeadersFooters().SlideNumber().Visible(), int(ppt::msoTrue));
        }
        panel.OptSlideNumberN->setChecked(true);
        panel.CmdSlideNumber_Click();
        QCOMPARE(f.logLines(), QStringList());
        auto opened = f.reopen(doc);
        for (const ppt::Slide& slide : opened.presentation.Slides())
            QCOMPARE(slide.HeadersFooters().SlideNumber().Visible(), int(ppt::msoFalse));
    }
};

QTEST_MAIN(SlideNumberPanelTest)
#include "slide_number_panel_test.moc"
