#include "app/panel_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <cmath>
#include <functional>
#include <limits>

#include "app/frm_main.h"
#include "app/toolbar.h"
#include "ops/documents/fra_batch_rename.h"
#include "platform/settings_store.h"

namespace app {

namespace {

// How a key's stored text goes into its control and comes back.
enum class Value {
    ListIndex,  // the selected item's index, -1 for none (16-bit)
    Text,       // the text
    CheckValue, // 0 unchecked, 1 checked, 2 greyed (16-bit)
    Group,      // a group of controls, restored and saved by its own function below
};

// When a key is written at shutdown.
enum class Saved {
    Always,
    IfNotBlank,   // only when the text with blanks removed is not empty
    IfNotEmpty,   // only when the text is not empty (blanks count as text)
    Trimmed,      // always, with leading and trailing blanks removed
    IfVisible,    // only when the control is shown
};

struct Key {
    int number;
    const char* section;
    const char* key;
    const char* panel;   // object name of the panel frame
    const char* control; // object name of the control inside it
    Value value;
    Saved saved;
    // The value when nothing is stored; nullptr: the control's text as it stands.
    const char* defaultValue;
};

// The panel parameters, by their number. Keys 29 to 33 stand for groups of controls and
// are handled by the functions below; their row gives the section, key and default.
const Key kKeys[] = {
    {4, "Param", "CmbRenameInsertPos", "FraBatchRename", "CmbRenameInsertPos0", Value::ListIndex, Saved::Always, "0"},
    {5, "Param", "CmbRenameInsertPos1", "FraBatchRename", "CmbRenameInsertPos1", Value::ListIndex, Saved::Always, "0"},
    {6, "Param", "txtInsertPos", "FraBatchRename", "txtInsertPos", Value::Text, Saved::IfNotBlank, "1"},
    {7, "Param", "TxtInsert", "FraBatchRename", "TxtInsert", Value::Text, Saved::Always, ""},
    {8, "Param", "TxtDeletePos", "FraBatchRename", "TxtDeletePos", Value::Text, Saved::IfNotEmpty, "1"},
    {9, "Param", "TxtDelete", "FraBatchRename", "TxtDelete", Value::Text, Saved::IfNotEmpty, "0"},
    {10, "Param", "txtDeletePageKey", "fraDeletePage", "txtDeletePageKey", Value::Text, Saved::Always, ""},
    {11, "Param", "chkDeletePicMasterPage", "fraDeletePicture", "chkDeletePicMasterPage", Value::CheckValue, Saved::Always, "1"},
    {12, "Param", "chkSourceFormat", "fraUnite", "chkSourceFormat", Value::CheckValue, Saved::IfVisible, "1"},
    {13, "Param", "txtProperty0", "fraAbstract", "txtProperty0", Value::Text, Saved::Always, ""},
    {14, "Param", "txtProperty1", "fraAbstract", "txtProperty1", Value::Text, Saved::Always, ""},
    {15, "Param", "txtProperty2", "fraAbstract", "txtProperty2", Value::Text, Saved::Always, ""},
    {16, "Param", "txtProperty5", "fraAbstract", "txtProperty5", Value::Text, Saved::Always, ""},
    {17, "txtDeletePicture", "0", "fraDeletePicture", "txtDeletePicture0", Value::Text, Saved::Always, ""},
    {18, "txtDeletePicture", "1", "fraDeletePicture", "txtDeletePicture1", Value::Text, Saved::Always, ""},
    {19, "Param", "txtProperty3", "fraAbstract", "txtProperty3", Value::Text, Saved::Always, ""},
    {20, "Param", "txtProperty4", "fraAbstract", "txtProperty4", Value::Text, Saved::Always, ""},
    {21, "Param", "txtProperty6", "fraAbstract", "txtProperty6", Value::Text, Saved::Always, ""},
    {22, "Param", "txtProperty7", "fraAbstract", "txtProperty7", Value::Text, Saved::Always, ""},
    {23, "Param", "txtProperty8", "fraAbstract", "txtProperty8", Value::Text, Saved::Always, ""},
    {24, "Param", "MasterPicTop", "FraMasterPic", "txtTop", Value::Text, Saved::Always, nullptr},
    {25, "Param", "MasterPicLeft", "FraMasterPic", "txtLeft", Value::Text, Saved::Always, nullptr},
    {26, "Param", "MasterPicWidth", "FraMasterPic", "txtPicWidth", Value::Text, Saved::Always, nullptr},
    {27, "Param", "txtPages", "fraDeletePage", "txtPages", Value::Text, Saved::Trimmed, ""},
    {28, "Param", "CmbOrder", "fraDeletePage", "CmbOrder", Value::ListIndex, Saved::Always, "0"},
    {29, "Param", "Abstract", "fraAbstract", "ChkProperty", Value::Group, Saved::Always, "0"},
    {30, "Param", "OpDeletePageCmd", "fraDeletePage", "OpDeletePageCmd", Value::Group, Saved::Always, "0"},
    {31, "Param", "OptHyperlink", "fraDoHyperlink", "OptHyperlink", Value::Group, Saved::Always, "0"},
    {32, "Param", "ReNameOption", "FraBatchRename", "Option", Value::Group, Saved::Always, "1"},
    {33, "Param", "CmdUnitePPT", "fraUnite", "OptUnite", Value::Group, Saved::Always, "0"},
    {34, "Param", "ChkDelPicResult", "fraDeletePicture", "ChkDelPicResult", Value::CheckValue, Saved::Always, "0"},
};

// The active panel; written before everything else.
const char* const kPageSection = "Page";
const char* const kPageKey = "PageIndex";
const char* const kPageDefault = "13";

// The orders of restoring (after the active panel and the slide-number options) and of
// saving; each list names the keys by number.
const int kRestoreLists[] = {4, 5};
const int kRestoreStretch[] = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28};
const int kSaveFirst[] = {24, 25, 26, 27, 28, 4, 5, 10, 11, 34, 6, 7, 9, 8};
const int kSaveLast[] = {30, 31, 17, 18, 33, 12};

constexpr int kPropertyCount = 9; // ChkProperty0..8 and txtProperty0..8
constexpr int kOptionCount = 4;   // OpDeletePageCmd0..3, OptHyperlink0..3

const Key& key(int number)
{
    for (const Key& k : kKeys)
        if (k.number == number)
            return k;
    throw std::logic_error("no such settings key");
}

QString text(const char* s) { return QString::fromUtf8(s); }

// The context of one restore or save.
class Store {
public:
    Store(frmMain& window, platform::SettingsStore& settings) : window_(window), settings_(settings) {}

    template <typename Widget = QWidget>
    Widget* control(const char* panel, const QString& name) const
    {
        QWidget* frame = window_.findChild<QWidget*>(text(panel));
        return frame ? frame->findChild<Widget*>(name) : nullptr;
    }
    template <typename Widget = QWidget>
    Widget* control(const Key& k) const
    {
        return control<Widget>(k.panel, text(k.control));
    }

    // The stored text, or the default; nothing when the store cannot be read.
    std::optional<QString> read(const char* section, const char* name, const QString& defaultValue) const
    {
        try {
            return settings_.GetSetting(platform::kSettingsApp, text(section), text(name), defaultValue);
        } catch (...) {
            return std::nullopt;
        }
    }
    std::optional<QString> read(const Key& k, const QString& defaultValue) const { return read(k.section, k.key, defaultValue); }
    std::optional<QString> read(const Key& k) const { return read(k, text(k.defaultValue)); }

    // A key's number: the stored one, or the default's where the stored text is no number
    // of that size (a damaged or hand-edited file); nothing when the store cannot be read.
    std::optional<int> number(const char* section, const char* name, const QString& defaultValue, int bits) const
    {
        const std::optional<QString> stored = read(section, name, defaultValue);
        if (!stored)
            return std::nullopt;
        if (const std::optional<int> value = storedNumber(*stored, bits))
            return value;
        return storedNumber(defaultValue, bits);
    }
    std::optional<int> number(const Key& k, int bits) const { return number(k.section, k.key, text(k.defaultValue), bits); }

    void write(const char* section, const char* name, const QString& value) const
    {
        try {
            settings_.SaveSetting(platform::kSettingsApp, text(section), text(name), value);
        } catch (...) {
            // The next key is written all the same.
        }
    }
    void write(const Key& k, const QString& value) const { write(k.section, k.key, value); }

    frmMain& window() const { return window_; }

private:
    frmMain& window_;
    platform::SettingsStore& settings_;
};

// --- Single controls ------------------------------------------------------------------

QString currentText(QWidget* widget)
{
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        return line->text();
    return widget->property("text").toString();
}

void restoreKey(const Store& store, const Key& k)
{
    QWidget* widget = store.control(k);
    if (!widget)
        return;
    const QString fallback = k.defaultValue ? text(k.defaultValue) : currentText(widget);
    const std::optional<QString> stored = store.read(k, fallback);
    if (!stored)
        return;
    // A stored text that is no number of the size the key needs counts as not stored.
    const std::optional<int> number = storedNumber(*stored, 16) ? storedNumber(*stored, 16) : storedNumber(fallback, 16);
    switch (k.value) {
    case Value::Text:
        if (auto* line = qobject_cast<QLineEdit*>(widget))
            line->setText(*stored);
        else
            widget->setProperty("text", *stored);
        break;
    case Value::ListIndex: {
        const std::optional<int> index = number;
        if (!index)
            return;
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            if (*index >= -1 && *index < combo->count())
                combo->setCurrentIndex(*index);
        } else if (auto* listWidget = qobject_cast<QListWidget*>(widget)) {
            if (*index >= -1 && *index < listWidget->count())
                listWidget->setCurrentRow(*index);
        }
        break;
    }
    case Value::CheckValue: {
        const std::optional<int> value = number;
        auto* box = qobject_cast<QCheckBox*>(widget);
        if (!value || !box || *value < 0 || *value > 2)
            return;
        box->setCheckState(*value == 0 ? Qt::Unchecked : *value == 1 ? Qt::Checked : Qt::PartiallyChecked);
        break;
    }
    case Value::Group:
        break;
    }
}

int checkValue(const QCheckBox* box)
{
    switch (box->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

void saveKey(const Store& store, const Key& k)
{
    QWidget* widget = store.control(k);
    if (!widget)
        return;
    switch (k.value) {
    case Value::Text: {
        const QString value = currentText(widget);
        if ((k.saved == Saved::IfNotBlank && value.trimmed().isEmpty()) || (k.saved == Saved::IfNotEmpty && value.isEmpty()))
            return;
        store.write(k, k.saved == Saved::Trimmed ? value.trimmed() : value);
        break;
    }
    case Value::ListIndex:
        if (auto* combo = qobject_cast<QComboBox*>(widget))
            store.write(k, QString::number(combo->currentIndex()));
        else if (auto* listWidget = qobject_cast<QListWidget*>(widget))
            store.write(k, QString::number(listWidget->currentRow()));
        break;
    case Value::CheckValue:
        if (auto* box = qobject_cast<QCheckBox*>(widget)) {
            // Shown means shown inside the window, whether or not the window still is.
            if (k.saved == Saved::IfVisible && !box->isVisibleTo(&store.window()))
                return;
            store.write(k, QString::number(checkValue(box)));
        }
        break;
    case Value::Group:
        break;
    }
}

// --- Groups of controls ---------------------------------------------------------------

QRadioButton* option(const Store& store, const Key& k, const QString& name) { return store.control<QRadioButton>(k.panel, name); }

void restoreOptionArray(const Store& store, const Key& k)
{
    const std::optional<int> index = store.number(k, 32);
    if (!index || *index < 0 || *index >= kOptionCount)
        return;
    if (QRadioButton* chosen = option(store, k, text(k.control) + QString::number(*index)))
        chosen->setChecked(true);
}

// The index of the first selected option of the array; -1 when none is.
int selectedOption(const Store& store, const Key& k)
{
    for (int i = 0; i < kOptionCount; ++i)
        if (QRadioButton* o = option(store, k, text(k.control) + QString::number(i)); o && o->isChecked())
            return i;
    return -1;
}

void restoreRenameMode(const Store& store)
{
    const Key& k = key(32);
    const std::optional<int> mode = store.number(k, 32);
    if (!mode)
        return;
    const QString name = *mode == 2 ? QStringLiteral("Option2") : *mode == 3 ? QStringLiteral("Option3") : QStringLiteral("Option1");
    if (QRadioButton* o = option(store, k, name))
        o->setChecked(true);
}

QString renameMode(const Store& store)
{
    const Key& k = key(32);
    auto on = [&](const char* name) {
        QRadioButton* o = option(store, k, text(name));
        return o && o->isChecked();
    };
    return on("Option3") ? QStringLiteral("3") : on("Option2") ? QStringLiteral("2") : QStringLiteral("1");
}

void selectUnite(const Store& store, bool insert)
{
    const Key& k = key(33);
    if (QRadioButton* o = option(store, k, insert ? QStringLiteral("OptInsertPst") : QStringLiteral("OptUnite")))
        o->setChecked(true);
}

void restoreUniteMode(const Store& store)
{
    const std::optional<int> mode = store.number(key(33), 32);
    if (mode)
        selectUnite(store, *mode != 0);
}

QCheckBox* propertyBox(const Store& store, int i)
{
    return store.control<QCheckBox>(key(29).panel, QStringLiteral("ChkProperty%1").arg(i));
}

void restoreAbstractMask(const Store& store)
{
    const Key& k = key(29);
    const std::optional<int> mask = store.number(k, 16);
    if (!mask)
        return;
    if (*mask == 0) {
        if (QWidget* run = store.control(k.panel, QStringLiteral("CmdSetAbstract")))
            run->setEnabled(false);
        return;
    }
    for (int i = 0; i < kPropertyCount; ++i)
        if (QCheckBox* box = propertyBox(store, i))
            box->setCheckState((*mask >> i) & 1 ? Qt::Checked : Qt::Unchecked);
}

void saveProperties(const Store& store)
{
    const Key& mask = key(29);
    // The property boxes and texts are one walk; a box that is not there counts as unchecked.
    if (!store.window().findChild<QWidget*>(text(mask.panel)))
        return;
    int bits = 0;
    for (int i = 0; i < kPropertyCount; ++i) {
        if (QCheckBox* box = propertyBox(store, i); box && box->checkState() == Qt::Checked)
            bits += 1 << i;
        if (auto* value = store.control<QLineEdit>(mask.panel, QStringLiteral("txtProperty%1").arg(i)))
            store.write("Param", QStringLiteral("txtProperty%1").arg(i).toUtf8().constData(), value->text());
    }
    if (propertyBox(store, 0))
        store.write(mask, QString::number(bits));
}

// --- The active panel -----------------------------------------------------------------

void restoreActivePanel(const Store& store)
{
    frmMain& w = store.window();
    const std::optional<int> index = store.number(kPageSection, kPageKey, text(kPageDefault), 16);
    // Anything but a panel button leaves every panel where it was built and none pressed.
    if (!index || *index < Toolbar::kFirstPanelButton || *index > Toolbar::kLastPanelButton)
        return;
    w.Toolbar1->pressPanelButton(*index);
    // The panel buttons' clicks only switch panels.
    w.Toolbar1_ButtonClick(w.Toolbar1->spec(*index).key);
}

void enableSlideNumberOptions(const Store& store)
{
    auto* number = store.control<QCheckBox>("fraSlideNumber", QStringLiteral("ChkSliderNumber"));
    if (!number)
        return;
    const bool on = number->checkState() == Qt::Checked;
    for (const char* name : {"OptSlideNumberY", "OptSlideNumberN"})
        if (QWidget* o = store.control("fraSlideNumber", text(name)))
            o->setEnabled(on);
}

template <std::size_t N>
void forEach(const int (&numbers)[N], const std::function<void(const Key&)>& step)
{
    for (int number : numbers)
        step(key(number));
}

} // namespace

std::optional<int> storedNumber(const QString& text, int bits)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    const double rounded = std::nearbyint(value);
    const double limit = bits == 16 ? 32768.0 : 2147483648.0;
    if (rounded < -limit || rounded > limit - 1)
        return std::nullopt;
    return int(rounded);
}

std::vector<QString> settingsControls()
{
    std::vector<QString> names;
    for (const Key& k : kKeys)
        names.push_back(text(k.panel) + QLatin1Char('/') + text(k.control));
    return names;
}

void restorePanelSettings(frmMain& window, platform::SettingsStore& settings)
{
    const Store store(window, settings);
    restoreActivePanel(store);
    enableSlideNumberOptions(store);
    forEach(kRestoreLists, [&](const Key& k) { restoreKey(store, k); });
    // Whatever the lists chose, insertion is the rename sub-mode after start-up.
    if (window.FraBatchRename)
        window.FraBatchRename->CmbRenameInsertPos_Click(0);
    forEach(kRestoreStretch, [&](const Key& k) { restoreKey(store, k); });
    selectUnite(store, false);
    restoreAbstractMask(store);
    restoreOptionArray(store, key(30));
    restoreOptionArray(store, key(31));
    restoreRenameMode(store);
    restoreUniteMode(store);
    restoreKey(store, key(34));
}

void savePanelSettings(frmMain& window, platform::SettingsStore& settings)
{
    const Store store(window, settings);
    if (const int pressed = window.Toolbar1->pressedPanelButton()) {
        store.write(kPageSection, kPageKey, QString::number(pressed));
        if (window.Toolbar1->spec(pressed).key == QLatin1String("BatchRename") && option(store, key(32), "Option1"))
            store.write(key(32), renameMode(store));
    }
    forEach(kSaveFirst, [&](const Key& k) { saveKey(store, k); });
    saveProperties(store);
    for (int number : kSaveLast) {
        const Key& k = key(number);
        if (number == 30) {
            if (const int i = selectedOption(store, k); i >= 0)
                store.write(k, QString::number(i));
        } else if (number == 31) {
            if (option(store, k, text(k.control) + QStringLiteral("0"))) {
                const int i = selectedOption(store, k);
                store.write(k, QString::number(i > 0 ? i : 0));
            }
        } else if (number == 33) {
            if (QRadioButton* insert = option(store, k, QStringLiteral("OptInsertPst")))
                store.write(k, insert->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        } else {
            saveKey(store, k);
        }
    }
}

} // namespace app
