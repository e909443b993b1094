// GameDataManager: the game's access point to persistent values, over the preference store. It
// adds a table of per-key defaults, getters that take their default from it, and flags stored as
// integers (1 true, anything else false). One process-wide instance; it outlives scene reloads.
// The program attaches the preference store before the first read or write. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace platform {
class PreferenceStore;
}

namespace ballorder {

class GameDataManager {
public:
    // A default: nothing, an integer, a flag or a text.
    using DefaultValue = std::variant<std::monostate, int32_t, bool, std::string>;
    using DefaultsTable = std::map<std::string, DefaultValue>;

    class DataKey {
    public:
        DataKey() = delete;
        static constexpr const char* NextLevel = "GameDataManager.NextLevel";
        static constexpr const char* DiamondCount = "GameDataManager.DiamondCount";
        // NextLevel → 1, DiamondCount → 0; built on first use.
        static const std::shared_ptr<DefaultsTable>& Defaults();
    };

    // Its defaults table is DataKey's table itself, not a copy.
    static GameDataManager& Instance();

    // The store every operation reads and writes; nullptr detaches it.
    void AttachStore(std::shared_ptr<platform::PreferenceStore> store);
    bool HasStore() const { return store != nullptr; }

    // Replaces the defaults table; nullptr leaves none, so every getter uses its fallback.
    void Init(std::shared_ptr<DefaultsTable> defaults);

    // A write the store refuses (read-only folder, full disk) is kept in memory for the rest of
    // the run, so the game goes on; the first refusal is logged once. What the store already
    // holds is left as it is.
    void SetStringValue(const std::string& key, const std::string& value);
    std::string GetStringValue(const std::string& key, const std::string& defaultValue) const;
    // Default from the table, else "". Throws InvalidCastError when the table's entry is no text.
    std::string GetStringValue(const std::string& key) const;

    void SetIntValue(const std::string& key, int32_t value);
    int32_t GetIntValue(const std::string& key, int32_t defaultValue) const;
    // Default from the table, else 0. Throws InvalidCastError when the entry is no integer.
    int32_t GetIntValue(const std::string& key) const;

    void SetBoolValue(const std::string& key, bool trueOrFalse);
    bool GetBoolValue(const std::string& key, bool defaultValue) const;
    // Default from the table, else false. Throws InvalidCastError when the entry is no flag.
    bool GetBoolValue(const std::string& key) const;

private:
    GameDataManager() = default;
    platform::PreferenceStore& Store() const;
    // The table's entry for key, or nullptr when there is no table or no entry.
    const DefaultValue* FindDefault(const std::string& key) const;

    // Runs write; when the store refuses it, keeps value in memory instead.
    template <class Write>
    void WriteOrKeep(const std::string& key, std::variant<int32_t, std::string> value, Write write);

    std::shared_ptr<DefaultsTable> Defaults;
    std::shared_ptr<platform::PreferenceStore> store;
    // Reads key through read; when the store cannot be read, answers what this run last saw of key,
    // else fallback.
    template <class T, class Read>
    T ReadOrRecall(const std::string& key, T fallback, Read read) const;
    void ReportRefusal(const std::string& what, const char* consequence) const;

    // Values the store refused, by key, as the store would hold them (flags as integers).
    std::map<std::string, std::variant<int32_t, std::string>> unsaved;
    // Values this run read from or wrote to the store: a store that turns unreadable mid-run (a
    // journal it can no longer roll back) does not take the stored level back to its default.
    mutable std::map<std::string, std::variant<int32_t, std::string>> seen;
    mutable bool reportedRefusal = false;
};

}  // namespace ballorder
