/*
 * Serves keyed reads and writes from three places: the attached store, a map of values the store
 * refused, and a map of values this run has seen. A write goes to the store and lands in `unsaved`
 * only when that throws DatabaseError. A read looks in `unsaved` first, then in the store, and
 * falls back on `seen` when the store cannot be read. Flags travel the integer path and so share
 * its maps. The getters without a default argument take one from the defaults table and hand it to
 * the getters that have one.
 */
#include "kit/game_data_manager.h"

#include <stdexcept>

#include "messaging/invalid_cast_error.h"
#include "platform/core/log.h"
#include "platform/services/database_error.h"
#include "platform/services/preference_store.h"

namespace ballorder {
namespace {

// T has to be one of DefaultValue's alternatives. An absent entry gives fallback, while an entry
// of another kind throws, naming the key. An entry that holds nothing counts as another kind here.
template <class T>
T DefaultAs(const GameDataManager::DefaultValue* entry, T fallback, const std::string& key, const char* kind) {
    if (!entry) return fallback;
    if (const T* value = std::get_if<T>(entry)) return *value;
    throw InvalidCastError("the default of \"" + key + "\" is not " + kind);
}

}  // namespace

// Hands out the shared pointer itself, so a change made through it reaches every holder of this
// table, Instance() included.
const std::shared_ptr<GameDataManager::DefaultsTable>& GameDataManager::DataKey::Defaults() {
    static const std::shared_ptr<DefaultsTable> defaults = std::make_shared<DefaultsTable>(DefaultsTable{
        {NextLevel, int32_t{1}},
        {DiamondCount, int32_t{0}},
    });
    return defaults;
}

GameDataManager& GameDataManager::Instance() {
    // The default constructor leaves the table null; the lambda fills it in before any caller can
    // see the instance.
    static GameDataManager instance = [] {
        GameDataManager made;
        made.Defaults = DataKey::Defaults();
        return made;
    }();
    return instance;
}

void GameDataManager::AttachStore(std::shared_ptr<platform::PreferenceStore> newStore) {
    store = std::move(newStore);
    // Values kept or seen under the previous store must not mask or stand in for those of the new
    // one. They are dropped, not written to the new store, and its first refusal is logged again.
    unsaved.clear();
    seen.clear();
    reportedRefusal = false;
}

// Reads and writes share the one flag, so after a refused read a refused write is no longer
// logged. The flag is mutable because the const getters report too.
void GameDataManager::ReportRefusal(const std::string& what, const char* consequence) const {
    if (reportedRefusal) return;
    reportedRefusal = true;
    platform::EngineLog::Error(what + consequence);
}

template <class Write>
void GameDataManager::WriteOrKeep(const std::string& key, std::variant<int32_t, std::string> value, Write write) {
    try {
        // With no store attached, Store() throws logic_error, which the catch below does not take,
        // so it reaches the caller.
        write(Store());
        // Only reached once the store took the write. An older refused value left here would hide
        // the new one, since getters look in `unsaved` first.
        unsaved.erase(key);
        seen[key] = std::move(value);
    } catch (const platform::DatabaseError& refused) {
        unsaved[key] = std::move(value);
        ReportRefusal(refused.what(), "; new values are kept for this run only");
    }
}

// With fallback 1 and a stored level of 5, a first read returns 5 and records it. If the store
// throws on the next read, the answer is still 5; a key this run has not seen gives 1.
template <class T, class Read>
T GameDataManager::ReadOrRecall(const std::string& key, T fallback, Read read) const {
    platform::PreferenceStore& s = Store();
    try {
        T value = read(s);
        // A value other than the default was stored; the default itself needs no recalling.
        if (value != fallback) seen[key] = value;
        return value;
    } catch (const platform::DatabaseError& refused) {
        ReportRefusal(refused.what(), "; the values this run has seen are used");
        auto last = seen.find(key);
        // A recalled value of the other kind yields nullptr here, so the caller gets fallback.
        const T* known = last == seen.end() ? nullptr : std::get_if<T>(&last->second);
        return known ? *known : fallback;
    }
}

// The table is shared, not copied: entries its other holders change later are seen by the getters.
void GameDataManager::Init(std::shared_ptr<DefaultsTable> defaults) { Defaults = std::move(defaults); }

platform::PreferenceStore& GameDataManager::Store() const {
    if (!store) throw std::logic_error("GameDataManager: no preference store attached");
    return *store;
}

// The pointer leads into the table and is valid only while that entry exists, so use it at once
// and do not store it.
const GameDataManager::DefaultValue* GameDataManager::FindDefault(const std::string& key) const {
    if (!Defaults) return nullptr;
    auto found = Defaults->find(key);
    return found == Defaults->end() ? nullptr : &found->second;
}

void GameDataManager::SetStringValue(const std::string& key, const std::string& value) {
    WriteOrKeep(key, value, [&](platform::PreferenceStore& s) { s.SetString(key, value); });
}

std::string GameDataManager::GetStringValue(const std::string& key, const std::string& defaultValue) const {
    // A refused value is newer than what the store still holds, so it has to win over the store.
    auto kept = unsaved.find(key);
    if (kept != unsaved.end()) {
        // Reading the other kind gives the default, as the store does.
        const std::string* text = std::get_if<std::string>(&kept->second);
        return text ? *text : defaultValue;
    }
    return ReadOrRecall<std::string>(key, defaultValue,
                                     [&](platform::PreferenceStore& s) { return s.GetString(key, defaultValue); });
}

std::string GameDataManager::GetStringValue(const std::string& key) const {
    const DefaultValue* entry = FindDefault(key);
    // An entry that holds nothing passes no default: a missing key then reads as no text.
    if (entry && std::holds_alternative<std::monostate>(*entry)) entry = nullptr;
    // The default is worked out before the lookup, so an entry of the wrong kind throws even when
    // the key has a stored text.
    return GetStringValue(key, DefaultAs<std::string>(entry, "", key, "a text"));
}

void GameDataManager::SetIntValue(const std::string& key, int32_t value) {
    WriteOrKeep(key, value, [&](platform::PreferenceStore& s) { s.SetInt(key, value); });
}

int32_t GameDataManager::GetIntValue(const std::string& key, int32_t defaultValue) const {
    auto kept = unsaved.find(key);
    if (kept != unsaved.end()) {
        const int32_t* number = std::get_if<int32_t>(&kept->second);
        return number ? *number : defaultValue;
    }
    return ReadOrRecall<int32_t>(key, defaultValue,
                                 [&](platform::PreferenceStore& s) { return s.GetInt(key, defaultValue); });
}

// Unlike the text getter, this one does not set aside an entry that holds nothing: such an entry
// throws.
int32_t GameDataManager::GetIntValue(const std::string& key) const {
    return GetIntValue(key, DefaultAs<int32_t>(FindDefault(key), 0, key, "an integer"));
}

void GameDataManager::SetBoolValue(const std::string& key, bool trueOrFalse) { SetIntValue(key, trueOrFalse ? 1 : 0); }

bool GameDataManager::GetBoolValue(const std::string& key, bool defaultValue) const {
    // With defaultValue true, a missing key reads as 1 and gives true, but a stored 2 gives false.
    return GetIntValue(key, defaultValue ? 1 : 0) == 1;
}

bool GameDataManager::GetBoolValue(const std::string& key) const {
    // The table entry has to be a bool; an integer 1 throws here, although stored flags are
    // integers.
    return GetBoolValue(key, DefaultAs<bool>(FindDefault(key), false, key, "a flag"));
}

}  // namespace ballorder
