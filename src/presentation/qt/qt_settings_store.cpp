/*
 * Keeps string settings in a per-user INI file through QSettings, each key stored as
 * "Settings/key" so all values sit in one section.
 */
#include "presentation/qt/qt_settings_store.h"

#include <QSettings>

namespace qel {

namespace {
const QString Group = QStringLiteral("Settings");
}

QtSettingsStore::QtSettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("QELPro"),
                                            QStringLiteral("QELPro"))) {}

QtSettingsStore::~QtSettingsStore() = default;

std::optional<std::string> QtSettingsStore::read(const std::string& key) const {
    const QString path = Group + '/' + QString::fromStdString(key);
    const QVariant value = settings_->value(path);
    // An absent key gives nullopt, so callers can tell it apart from a stored empty string.
    if (!value.isValid()) return std::nullopt;
    return value.toString().toStdString();
}

void QtSettingsStore::write(const std::string& key, const std::string& value) {
    settings_->setValue(Group + '/' + QString::fromStdString(key), QString::fromStdString(value));
    // Synced on every write so the value is in the file at once, not only when the store is
    // destroyed.
    settings_->sync();
}

std::string QtSettingsStore::fileName() const { return settings_->fileName().toStdString(); }

} // namespace qel
