// The panel parameters through a real settings file: what a first start shows, what a
// close writes and the next start brings back (with the panels' own handlers bringing the
// dependent controls along), the keys written only under their conditions, and a damaged
// or hand-edited file. Controls of panels that are not built yet are skipped by the
// settings, and so by these checks.

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "app/frm_main.h"
#include "app/panel_settings.h"
#include "app/toolbar.h"
#include "common/module1.h"
#include "ops/documents/fra_batch_rename.h"
#include "platform/qsettings_store.h"
#include "platform/twips.h"
#include "support/fake_message_box.h"

using app::frmMain;

namespace {

// The QSettings store of the program, its INI file in a temporary folder.
class SettingsFile {
public:
    // dir_ is declared before scope_, so the folder exists before the services are replaced and is
    // removed only after they are restored. QSettings::setPath acts on the whole process and on
    // QSettings objects created afterwards, which is why a test builds this object before its
    // window.
    SettingsFile() : scope_(withStore())
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.path());
    }
    // QSettings puts an INI file of the user scope under the set path as organization folder and
    // application file. This path has to match the names the program's store uses, or the checks
    // would read a different file.
    QString path() const { return dir_.path() + "/Vellomar/Vellomar.ini"; }
    // The stored text, read with QSettings itself; nothing when the key is absent.
    std::optional<QString> value(const QString& section, const QString& key) const
    {
        QSettings s(path(), QSettings::IniFormat);
        const QVariant v = s.value(section + "/" + key);
        // An absent key gives an invalid QVariant and so nullopt, while a key stored with empty
        // text gives an empty string. Tests depend on that difference to tell "not written" from
        // "written empty".
        return v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt;
    }
    void set(const QString& section, const QString& key, const QString& text) const
    {
        // The object lives only for this call: its destructor flushes the change to the file, so a
        // window opened afterwards finds it there.
        QSettings s(path(), QSettings::IniFormat);
        s.setValue(section + "/" + key, text);
    }
    void writeRaw(const QByteArray& bytes) const
    {
        // The folder need not exist yet, since QSettings creates it only when it first writes, and
        // QFile::open does not create folders.
        QDir().mkpath(dir_.path() + "/Vellomar");
        QFile f(path());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private:
    static platform::Services withStore()
    {
        // Starts from a copy of the services in force and replaces the settings store alone, so
        // the other services stay as the test run set them up.
        platform::Services s = platform::services();
        s.settings = std::make_shared<platform::QSettingsStore>();
        return s;
    }
    QTemporaryDir dir_;
    platform::ScopedServices scope_;
};

// The object name of the panel in view: the one frame not parked far to the right.
QString panelInView(const frmMain& w)
{
    // Names of all frames left of the parking position are collected, not just the first. Two
    // panels in view give "A B" and none gives an empty string, so a comparison with a single name
    // also proves that the other panels are parked.
    QStringList inView;
    for (QWidget* frame : w.panelFrames())
        if (frame->x() < platform::twipsToPixels(frmMain::kParkedLeft))
            inView << frame->objectName();
    return inView.join(' ');
}

// Looks a control up by "panel/control" object names. The result is null when the panel is not
// there, the control is missing or it is not of the requested type, so callers test the pointer
// first. The name must contain a slash, as both parts are indexed.
template <typename Widget = QWidget>
Widget* control(const frmMain& w, const QString& panelAndName)
{
    const QStringList parts = panelAndName.split('/');
    QWidget* panel = w.findChild<QWidget*>(parts[0]);
    return panel ? panel->findChild<Widget*>(parts[1]) : nullptr;
}

// Gives the index of the one pane not hidden, -1 when all are hidden and -2 when several are
// shown. With panes 0 and 2 shown, the value goes from -1 to 0 and then to -2, where further panes
// keep it. isHidden reads the pane's own flag, so the answer does not depend on the window being
// on screen.
int visiblePane(const ops::FraBatchRename& r)
{
    int shown = -1;
    for (int i = 0; i < r.Picture1.size(); ++i)
        if (!r.Picture1[i]->isHidden())
            shown = shown == -1 ? i : -2;
    return shown;
}

} // namespace

// Every window test follows the same order: settings file, fake message box, any stored keys, then
// the window and Form_Load, which reads the keys. Where writing is checked, close() comes before
// the file is read.
class PanelSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void firstStartShowsThePasswordPanelAndTheDefaults()
    {
        SettingsFile file;
        testsupport::ScopedFakeMessageBox box;
        frmMain w;
        QVERIFY(w.Form_Load());

        // With no PageIndex stored, the start falls back to button 13, whose panel is fraLockDoc.
        QCOMPARE(w.Toolbar1->pressedPanelButton(), 13);
        QCOMPARE(panelInView(w), QString("fraLockDoc"));
        QVERIFY(Module1::IsRecordError);
        const ops::FraBatchRename& r = *w.FraBatchRename;
        QVERIFY(r.Option1->isChecked());
        QVERIFY(r.OptInsert->isChecked());
        QCOMPARE(visiblePane(r), 0);
        QVERIFY(r.CmdRename->isEnabled());
        QCOMPARE(r.CmbRenameInsertPos[0]->currentIndex(), 0);
        QCOMPARE(r.CmbRenameInsertPos[1]->currentIndex(), 0);
        QCOMPARE(r.txtInsertPos->text(), QString("1"));
        QCOMPARE(r.TxtInsert->text(), QString());
        QCOMPARE(r.TxtDeletePos->text(), QString("1"));
        QCOMPARE(r.TxtDelete->text(), QString("0"));
        // Insertion is the starting sub-mode, so the two deletion boxes are disabled although they
        // already hold their default texts.
        QVERIFY(!r.TxtDelete->isEnabled() && !r.TxtDeletePos->isEnabled());
        QVERIFY(r.TxtInsert->isEnabled() && r.txtInsertPos->isEnabled());
        // An index of -1 means that no prefix is selected, unlike the two position lists above,
        // which start on their first entry.
        QCOMPARE(r.CmbPrefix->currentIndex(), -1);

        // The other panels' controls, where they exist.
        const std::pair<const char*, QString> texts[] = {
            {"fraDeletePage/txtPages", ""},  {"fraDeletePage/txtDeletePageKey", ""},
            {"FraMasterPic/txtTop", "200"},  {"FraMasterPic/txtLeft", "100"},
            {"fraDeletePicture/txtDeletePicture0", ""}, {"fraAbstract/txtProperty0", ""},
        };
        // A null lookup skips the row, so a row only counts when its panel is built. The same
        // holds for the loops below.
        for (const auto& [name, expected] : texts)
            if (auto* box = control<QLineEdit>(w, name))
                QCOMPARE(box->text(), expected);
        const std::pair<const char*, Qt::CheckState> checks[] = {
            {"fraDeletePicture/chkDeletePicMasterPage", Qt::Checked},
            {"fraUnite/chkSourceFormat", Qt::Checked},
            {"fraDeletePicture/ChkDelPicResult", Qt::Unchecked},
            {"fraAbstract/ChkProperty0", Qt::Unchecked},
        };
        for (const auto& [name, expected] : checks)
            if (auto* check = control<QCheckBox>(w, name))
                QCOMPARE(check->checkState(), expected);
        // No property box is ticked at a first start, so there is nothing to apply and the button
        // stays disabled.
        if (auto* run = control(w, "fraAbstract/CmdSetAbstract"))
            QVERIFY(!run->isEnabled());
        for (const char* name : {"fraDeletePage/OpDeletePageCmd0", "fraDoHyperlink/OptHyperlink0", "fraUnite/OptUnite"})
            if (auto* option = control<QRadioButton>(w, name))
                QVERIFY2(option->isChecked(), name);
        if (auto* order = control<QComboBox>(w, "fraDeletePage/CmbOrder"))
            QCOMPARE(order->currentIndex(), 0);
    }

    void renamePanelComesBackWithItsHandlersRun()
    {
        SettingsFile file;
        testsupport::ScopedFakeMessageBox box;
        {
            frmMain w;
            QVERIFY(w.Form_Load());
            // The panel button has to be pressed, not just the fields filled: close stores
            // PageIndex from it, and the rename option is written only while the rename panel is
            // the active one.
            w.Toolbar1->pressPanelButton(9);
            w.BatchRename();
            ops::FraBatchRename& r = *w.FraBatchRename;
            r.Option2->setChecked(true);
            r.CmbRenameInsertPos[0]->setCurrentIndex(1);
            r.CmbRenameInsertPos[1]->setCurrentIndex(1);
            r.txtInsertPos->setText("4");
            r.TxtInsert->setText("草稿_");
            r.TxtDeletePos->setText("2");
            r.TxtDelete->setText("3");
            // Closing writes the settings. The block then destroys this window, so the second one
            // can get its values only from the file.
            w.close();
        }
        QCOMPARE(file.value("Page", "PageIndex"), QString("9"));
        QCOMPARE(file.value("Param", "ReNameOption"), QString("2"));
        // Lists are stored by index, not by text. The first list uses the bare key and the second
        // the key ending in 1.
        QCOMPARE(file.value("Param", "CmbRenameInsertPos"), QString("1"));
        QCOMPARE(file.value("Param", "CmbRenameInsertPos1"), QString("1"));
        QCOMPARE(file.value("Param", "TxtInsert"), QString("草稿_"));

        frmMain w;
        QVERIFY(w.Form_Load());
        const ops::FraBatchRename& r = *w.FraBatchRename;
        QCOMPARE(panelInView(w), QString("FraBatchRename"));
        QCOMPARE(w.Toolbar1->pressedPanelButton(), 9);
        QVERIFY(r.Option2->isChecked());
        // Pane numbers do not follow option numbers: Option1 shows pane 0, but Option2 shows pane
        // 2. A wrong pane here would mean that the option was set without its handler running.
        QCOMPARE(visiblePane(r), 2);
        // Option2 with no case rule chosen: the run button stays enabled.
        QVERIFY(r.CmdRename->isEnabled());
        QCOMPARE(r.CmbRenameInsertPos[0]->currentIndex(), 1);
        QCOMPARE(r.CmbRenameInsertPos[1]->currentIndex(), 1);
        // The label wording depends on the position list, so the "before" texts show that the
        // handlers for index 1 ran, and not merely that the index was restored.
        QCOMPARE(r.lblRenamePos->text(), QString("之前插入字符"));
        QCOMPARE(r.lblRenamePos2->text(), QString("之前删除字符数"));
        // Insertion is the sub-mode after every start.
        QVERIFY(r.OptInsert->isChecked());
        // The deletion boxes get their stored texts back below even though insertion mode keeps
        // them disabled.
        QVERIFY(!r.TxtDelete->isEnabled());
        QCOMPARE(r.txtInsertPos->text(), QString("4"));
        QCOMPARE(r.TxtInsert->text(), QString("草稿_"));
        QCOMPARE(r.TxtDeletePos->text(), QString("2"));
        QCOMPARE(r.TxtDelete->text(), QString("3"));
    }

    // Round trip over the settings' own list of controls: the first window changes each text box,
    // list and check box it finds, and the second must show the same values. A control added to
    // that list is covered here without a change to the test, provided it is one of these three
    // kinds.
    void everyControlThatIsThereKeepsItsValue()
    {
        SettingsFile file;
        testsupport::ScopedFakeMessageBox box;
        QStringList present;
        std::map<QString, QString> expected;
        {
            frmMain w;
            QVERIFY(w.Form_Load());
            int n = 0;
            // A control of another kind, such as a radio button, is noted as present but gets no
            // expected value. The option groups have a test of their own.
            for (const QString& name : app::settingsControls()) {
                QWidget* widget = control(w, name);
                if (!widget)
                    continue;
                present << name;
                ++n;
                if (auto* line = qobject_cast<QLineEdit*>(widget)) {
                    // The running number makes each text different, so two keys swapped on writing
                    // or reading would be noticed. The third control found gets "值 3".
                    line->setText(QString("值 %1").arg(n));
                    // The expectation is read back from the widget, so a text shortened by a
                    // length limit is compared in its shortened form.
                    expected[name] = line->text();
                } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
                    // Picks the last entry. For an empty list this is index -1, which the widget
                    // also reports afterwards.
                    combo->setCurrentIndex(combo->count() - 1);
                    expected[name] = QString::number(combo->currentIndex());
                } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
                    // Flips the box away from its start value, so a key that was never stored
                    // cannot pass by matching the default. The number kept below is Qt's own
                    // state, 0 or 2, and is compared with the widget, not with the text in the
                    // file.
                    check->setCheckState(check->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
                    expected[name] = QString::number(check->checkState());
                }
            }
            w.close();
        }
        qInfo("controls kept in the settings that are built: %s", qPrintable(present.join(' ')));
        // Missing controls are skipped silently, so this makes sure that the loop found at least
        // the rename panel.
        QVERIFY(present.contains("FraBatchRename/TxtInsert"));

        frmMain w;
        QVERIFY(w.Form_Load());
        for (const auto& [name, value] : expected) {
            QWidget* widget = control(w, name);
            // Stays empty if the control is missing in the second window, which then fails the
            // comparison with the name in the message.
            QString got;
            if (auto* line = qobject_cast<QLineEdit*>(widget))
                got = line->text();
            else if (auto* combo = qobject_cast<QComboBox*>(widget))
                got = QString::number(combo->currentIndex());
            else if (auto* check = qobject_cast<QCheckBox*>(widget))
                got = QString::number(check->checkState());
            // txtPages is stored trimmed; the values set here have no blanks at the ends.
            QVERIFY2(got == value, qPrintable(name + ": " + got + " instead of " + value));
        }
    }

    // The option groups and switches of the other panels, where those panels are built: the
    // stored choice comes back and the panel's own handler sets its dependent controls.
    void otherPanelsComeBackThroughTheirHandlers()
    {
        SettingsFile file;
        testsupport::ScopedFakeMessageBox box;
        // The keys are stored before the window is created, because Form_Load is where they are
        // read. A number picks a button of its group: 3 stands for OpDeletePageCmd3, and
        // CmdUnitePPT 1 for OptInsertPst.
        file.set("Param", "OpDeletePageCmd", "3");
        file.set("Param", "txtDeletePageKey", "机密");
        file.set("Param", "CmdUnitePPT", "1");
        file.set("Param", "OptHyperlink", "2");
        // A bit mask with one bit per property box: 9 = 1 + 8, so boxes 0 and 3 are to be ticked.
        file.set("Param", "Abstract", "9");
        file.set("Param", "txtDeletePicture", "x"); // no such key: ignored
        frmMain w;
        QVERIFY(w.Form_Load());
        // Counts the panels that were really examined. The number is only logged, so a build
        // without these panels still passes.
        int checked = 0;
        if (auto* unhideAll = control<QRadioButton>(w, "fraDeletePage/OpDeletePageCmd3")) {
            ++checked;
            QVERIFY(unhideAll->isChecked());
            // Caption and hidden frame are set by the option's handler, so they show that
            // restoring the choice also ran it.
            QCOMPARE(control<QPushButton>(w, "fraDeletePage/CmdDeletePage")->text(), QString("取消所有隐藏"));
            QVERIFY(control(w, "fraDeletePage/FraDeletePageFrame1")->isHidden());
            QCOMPARE(control<QLineEdit>(w, "fraDeletePage/txtDeletePageKey")->text(), QString("机密"));
            // The key chose the keyword row; the later keys bring the by-number row back.
            QVERIFY(control<QRadioButton>(w, "fraDeletePage/OptDeletePageCondition0")->isChecked());
        }
        if (auto* insert = control<QRadioButton>(w, "fraUnite/OptInsertPst")) {
            ++checked;
            QVERIFY(insert->isChecked());
            // The two run buttons exclude each other: the insert choice disables the merge button
            // and enables its own.
            QVERIFY(!control(w, "fraUnite/CmdUnite")->isEnabled());
            QVERIFY(control(w, "fraUnite/CmdInsertPst")->isEnabled());
        }
        if (auto* number = control<QCheckBox>(w, "fraSlideNumber/ChkSliderNumber")) {
            ++checked;
            // No key for this box was stored above, so its state is taken as found. What is
            // checked is that both options are enabled exactly when it is ticked.
            const bool on = number->checkState() == Qt::Checked;
            QCOMPARE(control(w, "fraSlideNumber/OptSlideNumberY")->isEnabled(), on);
            QCOMPARE(control(w, "fraSlideNumber/OptSlideNumberN")->isEnabled(), on);
        }
        if (auto* option2 = control<QRadioButton>(w, "fraDoHyperlink/OptHyperlink2")) {
            ++checked;
            QVERIFY(option2->isChecked());
        }
        if (control<QCheckBox>(w, "fraAbstract/ChkProperty0")) {
            ++checked;
            // All nine boxes are compared, so a bit shifted by one place or an extra tick is
            // caught as well.
            for (int i = 0; i < 9; ++i)
                QCOMPARE(control<QCheckBox>(w, QString("fraAbstract/ChkProperty%1").arg(i))->isChecked(), i == 0 || i == 3);
            QVERIFY(control(w, "fraAbstract/CmdSetAbstract")->isEnabled());
        }
        qInfo("option groups checked against built panels: %d", checked);

        // And back out: the groups are written as the table says.
        if (auto* hyperlink0 = control<QRadioButton>(w, "fraDoHyperlink/OptHyperlink0"))
            hyperlink0->setChecked(true);
        if (auto* merge = control<QRadioButton>(w, "fraUnite/OptUnite"))
            merge->setChecked(true);
        if (auto* hide = control<QRadioButton>(w, "fraDeletePage/OpDeletePageCmd1"))
            hide->setChecked(true);
        // The window is closed but still alive, so the lookups below go on telling which panels
        // exist and which keys to expect.
        w.close();
        if (control(w, "fraDoHyperlink/OptHyperlink0"))
            QCOMPARE(file.value("Param", "OptHyperlink"), QString("0"));
        if (control(w, "fraUnite/OptUnite"))
            QCOMPARE(file.value("Param", "CmdUnitePPT"), QString("0"));
        if (control(w, "fraDeletePage/OpDeletePageCmd1"))
            QCOMPARE(file.value("Param", "OpDeletePageCmd"), QString("1"));
        // The property boxes were not touched, so the mask must come out as it went in.
        if (control(w, "fraAbstract/ChkProperty0"))
            QCOMPARE(file.value("Param", "Abstract"), QString("9"));
    }

    // The new file has no Abstract key, which has to count as a mask with no bit set: the button
    // is disabled because no property is chosen.
    void anEmptyPropertyMaskDisablesTheSummaryButton()
    {
        SettingsFile file;
        testsupport::ScopedFakeMessageBox box;
        frmMain w;
        QVERIFY(w.Form_Load());
        if (QWidget* run = control(w, "fraAbstract/CmdSetAbstract"))
            QVERIFY(!run->isEnabled());
    }

    // One close tests several writing rules at once. Values are stored first, the controls are
    // then changed to something else, and each key afterwards shows whether the close wrote it or
    // left it alone.
    void keysWrittenOnlyUnderTheirConditions()
    {
        SettingsFile file;
        testsupport::ScopedFakeMessageBox box;
        file.set("Param", "txtInsertPos", "7");
        file.set("Param", "ReNameOption", "3");
        // Button 11 belongs to FraReplace, so the rename panel is loaded from the file but is not
        // the active one when the window closes.
        file.set("Page", "PageIndex", "11");
        {
            frmMain w;
            QVERIFY(w.Form_Load());
            QCOMPARE(panelInView(w), QString("FraReplace"));
            ops::FraBatchRename& r = *w.FraBatchRename;
            // The stored option is applied even to a panel that is not in view. The panel in view
            // matters only for writing it back.
            QVERIFY(r.Option3->isChecked());
            r.Option1->setChecked(true); // changed, but the rename panel is not the active one
            r.txtInsertPos->setText("   ");
            r.TxtDeletePos->setText("  ");
            r.TxtDelete->setText("");
            if (auto* pages = control<QLineEdit>(w, "fraDeletePage/txtPages"))
                pages->setText("  1 3  ");
            // An application of version 12 hides the keep-formatting box: its key stays as stored.
            if (auto* keep = control<QCheckBox>(w, "fraUnite/chkSourceFormat")) {
                // Stored after Form_Load on purpose: the box still shows the state it was loaded
                // with, ticked by default, while the file now says 0. If the close wrote the
                // hidden box, the 0 would be replaced.
                file.set("Param", "chkSourceFormat", "0");
                keep->hide();
            }
            w.close();
        }
        QCOMPARE(file.value("Page", "PageIndex"), QString("11"));
        // The window held Option1 at the close, so a 3 here proves that the key was left alone.
        QCOMPARE(file.value("Param", "ReNameOption"), QString("3"));
        QCOMPARE(file.value("Param", "txtInsertPos"), QString("7")); // blanks are not stored
        // The two position boxes follow different rules: blanks in txtInsertPos leave the old 7 in
        // place, while blanks in TxtDeletePos are stored as they are.
        QCOMPARE(file.value("Param", "TxtDeletePos"), QString("  ")); // blanks are text here
        QVERIFY(!file.value("Param", "TxtDelete"));                     // empty: not written
        // The surrounding blanks are dropped and the one between the numbers stays: "  1 3  "
        // becomes "1 3". The key is absent when the panel is not built.
        if (file.value("Param", "txtPages"))
            QCOMPARE(file.value("Param", "txtPages"), QString("1 3"));
        if (file.value("Param", "chkSourceFormat"))
            QCOMPARE(file.value("Param", "chkSourceFormat"), QString("0"));
        // Written whether or not their panels exist yet: nothing else is ever removed.
        QCOMPARE(file.value("Param", "TxtInsert"), QString(""));
    }

    // 99 is a readable number that belongs to no panel button. It therefore does not fall back to
    // button 13 as unreadable text does: no button is pressed, fraDoHyperlink is the panel in
    // view, and the close leaves the stored 99 untouched.
    void noPanelButtonPressedKeepsTheStoredIndex()
    {
        SettingsFile file;
        testsupport::ScopedFakeMessageBox box;
        file.set("Page", "PageIndex", "99");
        {
            frmMain w;
            QVERIFY(w.Form_Load());
            QCOMPARE(w.Toolbar1->pressedPanelButton(), 0);
            QCOMPARE(panelInView(w), QString("fraDoHyperlink"));
            w.close();
        }
        QCOMPARE(file.value("Page", "PageIndex"), QString("99"));
    }

    void aDamagedFileStartsWithTheDefaultsForWhatItCannotRead()
    {
        SettingsFile file;
        testsupport::ScopedFakeMessageBox box;
        // Mixes unreadable values, readable ones and lines that are not INI at all. The point is
        // that each key is judged alone: a bad PageIndex or a broken line must not cost the good
        // values around it.
        file.writeRaw("[Page]\nPageIndex=zz\n"
                      "[Param]\nCmbRenameInsertPos=1e9\nCmbRenameInsertPos1=1\nReNameOption=@Variant(\\0\\0\\0\\x7f)\n"
                      "TxtInsert=a, b\nTxtDelete=\nnot a line\n\xff\xfe\x01garbage=\n[unterminated\n");
        frmMain w;
        QVERIFY(w.Form_Load());
        const ops::FraBatchRename& r = *w.FraBatchRename;
        QCOMPARE(w.Toolbar1->pressedPanelButton(), 13);
        QCOMPARE(panelInView(w), QString("fraLockDoc"));
        // 1e9 has the form of a number but is far beyond the entries of the list, so the first
        // entry stays selected.
        QCOMPARE(r.CmbRenameInsertPos[0]->currentIndex(), 0);
        QCOMPARE(r.CmbRenameInsertPos[1]->currentIndex(), 1); // readable values still count
        QVERIFY(r.Option1->isChecked());
        // QSettings treats an unquoted comma as a list separator, so the value has to be given
        // back as one text with its comma.
        QCOMPARE(r.TxtInsert->text(), QString("a, b"));
        // The key is present but empty, so the box is empty. The default "0" applies only when the
        // key is absent.
        QCOMPARE(r.TxtDelete->text(), QString(""));
    }

    // Each row gives a text, the width of the integer it must fit, and the result. The none marker
    // -99999 lies outside the 16-bit range, so no 16-bit result can be mistaken for it.
    void storedNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("expected"); // -99999 for none
        QTest::newRow("plain") << "13" << 16 << 13;
        QTest::newRow("blanks") << " -1 " << 16 << -1;
        QTest::newRow("fraction") << "2.6" << 16 << 3;
        // An exact half goes to the even neighbour, so 2.5 gives 2, while 2.6 above is simply
        // nearer to 3.
        QTest::newRow("half to even") << "2.5" << 16 << 2;
        QTest::newRow("16-bit limit") << "32767" << 16 << 32767;
        // One above the largest 16-bit value. It is refused and not wrapped to -32768; the next
        // row shows the same text accepted at 32 bits.
        QTest::newRow("too big for 16") << "32768" << 16 << -99999;
        QTest::newRow("fits 32") << "32768" << 32 << 32768;
        QTest::newRow("word") << "True" << 16 << -99999;
        QTest::newRow("empty") << "" << 16 << -99999;
    }

    void storedNumbers()
    {
        QFETCH(QString, text);
        QFETCH(int, bits);
        QFETCH(int, expected);
        const std::optional<int> got = app::storedNumber(text, bits);
        QCOMPARE(got.value_or(-99999), expected);
    }
};

QTEST_MAIN(PanelSettingsTest)
#include "panel_settings_test.moc"
