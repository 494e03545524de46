#pragma once
// The settings store on this platform: an INI file in the user's configuration folder,
// <config>/QELPro/QELPro.ini, section [Settings].
#include <memory>

#include "engine/settings_store.h"

class QSettings;

namespace qel {

class QtSettingsStore : public SettingsStore {
public:
    QtSettingsStore();
    ~QtSettingsStore() override;

    std::optional<std::string> read(const std::string& key) const override;
    void write(const std::string& key, const std::string& value) override;

    // Where the values live (for messages and tests).
    std::string fileName() const;

private:
    std::unique_ptr<QSettings> settings_;
};

} // namespace qel
