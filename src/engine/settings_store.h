#pragma once
// The Settings seam: text values by key in the program's settings section.
#include <map>
#include <optional>
#include <string>

namespace qel {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::optional<std::string> read(const std::string& key) const = 0;
    virtual void write(const std::string& key, const std::string& value) = 0;

    std::string readOr(const std::string& key, const std::string& fallback) const {
        return read(key).value_or(fallback);
    }
};

// In-memory store for tests and the simulator.
class MemorySettings : public SettingsStore {
public:
    std::optional<std::string> read(const std::string& key) const override {
        auto it = values.find(key);
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    void write(const std::string& key, const std::string& value) override { values[key] = value; }

    std::map<std::string, std::string> values;
};

// On/off values are stored as "-1" and "0"; "True"/"False" are read too.
std::string boolSetting(bool on);
std::optional<bool> parseBoolSetting(const std::string& text);

} // namespace qel
