// Every operation panel fits the main window's band: at the window's first size no control
// reaches past the panel's right edge or below the band onto the status bar.

#include <QGroupBox>
#include <QtTest>
#include <functional>
#include <memory>

#include "ops/documents/fra_abstract.h"
#include "ops/documents/fra_batch_rename.h"
#include "ops/documents/fra_convert.h"
#include "ops/documents/fra_lock.h"
#include "ops/documents/fra_print.h"
#include "ops/documents/fra_unite.h"
#include "ops/slides/fra_delete_page.h"
#include "ops/slides/fra_delete_picture.h"
#include "ops/slides/fra_hyperlink.h"
#include "ops/slides/fra_master_pic.h"
#include "ops/slides/fra_slide_number.h"
#include "ops/text/fra_replace.h"
#include "support/run/panel_band.h"
#include "support/run/run_fixture.h"

using Make = std::function<QWidget*(ops::PanelHost&)>;
// Registers the factory type with Qt's meta-type system, which addColumn<Make> and QFETCH need to
// carry a std::function through the test data table.
Q_DECLARE_METATYPE(Make)

class PanelBandTest : public QObject {
    Q_OBJECT

private slots:
    // Each row holds a factory and not a finished panel, because a panel needs a host and the host
    // only exists once the test body has built its fixture.
    void controlsFitTheBand_data()
    {
        QTest::addColumn<Make>("make");
        // The lambda is wrapped in Make explicitly: the stream operator takes the type of its
        // argument, and a bare closure type would not match the column.
        QTest::newRow("FraConvert") << Make([](ops::PanelHost& h) { return new ops::FraConvert(h); });
        QTest::newRow("FraBatchRename") << Make([](ops::PanelHost& h) { return new ops::FraBatchRename(h); });
        QTest::newRow("fraUnite") << Make([](ops::PanelHost& h) { return new ops::FraUnite(h); });
        QTest::newRow("FraReplace") << Make([](ops::PanelHost& h) { return new ops::FraReplace(h); });
        QTest::newRow("FraPrint") << Make([](ops::PanelHost& h) { return new ops::FraPrint(h); });
        QTest::newRow("fraLockDoc") << Make([](ops::PanelHost& h) { return new ops::FraLockDoc(h); });
        QTest::newRow("fraSlideNumber") << Make([](ops::PanelHost& h) { return new ops::FraSlideNumber(h); });
        QTest::newRow("FraMasterPic") << Make([](ops::PanelHost& h) { return new ops::FraMasterPic(h); });
        QTest::newRow("fraAbstract") << Make([](ops::PanelHost& h) { return new ops::FraAbstract(h); });
        QTest::newRow("fraDeletePage") << Make([](ops::PanelHost& h) { return new ops::FraDeletePage(h); });
        QTest::newRow("fraDoHyperlink") << Make([](ops::PanelHost& h) { return new ops::FraDoHyperlink(h); });
        QTest::newRow("fraDeletePicture") << Make([](ops::PanelHost& h) { return new ops::FraDeletePicture(h); });
    }
    void controlsFitTheBand()
    {
        QFETCH(Make, make);
        testsupport::RunFixture fixture;
        // The panel has no parent, so the unique_ptr owns it. It is declared after the fixture and
        // therefore destroyed first, while the host it was given still exists.
        std::unique_ptr<QWidget> panel(make(fixture.host));
        const QStringList outside = testsupport::controlsOutsideBand(panel.get());
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(", ")));
        // A panel without child widgets would pass the band check with nothing measured, so at
        // least one is required.
        QVERIFY(!panel->findChildren<QWidget*>().isEmpty());
    }

    // Checks the checker itself, with one widget that fits and one that does not.
    void aControlPastTheBandIsNamed()
    {
        QWidget panel;
        auto* inside = new QWidget(&panel);
        inside->setObjectName("Inside");
        inside->setGeometry(testsupport::panelBand().adjusted(0, 0, -1, -1));
        auto* below = new QWidget(&panel);
        below->setObjectName("Below");
        // The widget starts 5 pixels above the band's last row and is 10 high, so it ends 4 rows
        // below it. Only the lower edge is crossed.
        below->setGeometry(10, testsupport::panelBand().bottom() - 5, 20, 10);
        QCOMPARE(testsupport::controlsOutsideBand(&panel).size(), 1);
        QVERIFY(testsupport::controlsOutsideBand(&panel).front().startsWith("Below"));
    }
};

QTEST_MAIN(PanelBandTest)
#include "panel_band_test.moc"
