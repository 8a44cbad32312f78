#include "platform/qsettings_store.h"

#include <QSettings>

namespace platform {

namespace {
QString settingKey(const QString& section, const QString& key) { return section + QLatin1Char('/') + key; }
} // namespace

QString QSettingsStore::GetSetting(const QString& appName, const QString& section, const QString& key,
                                   const QString& defaultValue)
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, appName, appName);
    const QVariant value = settings.value(settingKey(section, key));
    if (!value.isValid())
        return defaultValue;
    // A value typed into the file by hand with a comma reads as a list; it is one text.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    // Anything that is no text (a hand-written @Variant) counts as not stored.
    return value.canConvert<QString>() ? value.toString() : defaultValue;
}

void QSettingsStore::SaveSetting(const QString& appName, const QString& section, const QString& key,
                                 const QString& value)
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, appName, appName);
    settings.setValue(settingKey(section, key), value);
}

} // namespace platform
