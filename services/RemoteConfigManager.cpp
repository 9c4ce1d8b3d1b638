/*
 * Runs the start-up fetch as a chain of tasks and answers typed queries from its result. Awake
 * picks the backend and starts the chain: Firebase initialisation, backend defaults, fetch,
 * activation. Success sets m_RemoteValuesActivated, and success and failure alike go through
 * FinishFetch. The getters share GetValue, which chooses between the local default and the
 * backend's value read in that default's type; each getter then converts the box to its own return
 * type, or gives the caller's fallback when it can't.
 */
#include "services/RemoteConfigManager.h"

#include <cmath>
#include <exception>
#include <limits>
#include <map>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/object/Object.h"
#include "engine/text/NumberFormat.h"
#include "services/FirebaseInitializer.h"
#include "services/RemoteConfigBackend.h"

namespace {

using Boxed = RemoteConfigManager::Boxed;

std::string TrimmedLower(const std::string& text) {
    std::size_t begin = text.find_first_not_of(" \t\r\n\v\f");
    if (begin == std::string::npos) return {};
    std::size_t end = text.find_last_not_of(" \t\r\n\v\f") + 1;
    std::string t = text.substr(begin, end - begin);
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t;
}

// Booleans come out capitalised, unlike the backend's "true". GetString on ads_enabled therefore
// gives "True", even when the remote text is "on".
std::string TextForm(const Boxed& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>)
                return {};
            else if constexpr (std::is_same_v<V, bool>)
                return v ? "True" : "False";
            else if constexpr (std::is_same_v<V, std::string>)
                return v;
            else
                return fmt::format("{}", v);
        },
        value);
}

std::map<std::string, RemoteConfigDefault> BackendDefaults() {
    std::map<std::string, RemoteConfigDefault> defaults;
    for (const auto& [key, value] : RemoteConfigManager::DefaultValues()) {
        std::visit(
            [&, k = key](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // The backend's variant knows just one integer and one floating type, so narrower
                // ones are widened. A monostate matches no branch and is left out.
                if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, std::string>)
                    defaults.emplace(k, v);
                else if constexpr (std::is_same_v<V, std::int32_t> || std::is_same_v<V, std::int64_t>)
                    defaults.emplace(k, static_cast<std::int64_t>(v));
                else if constexpr (std::is_same_v<V, double> || std::is_same_v<V, float>)
                    defaults.emplace(k, static_cast<double>(v));
            },
            value);
    }
    return defaults;
}

}  // namespace

const std::vector<std::pair<std::string, Boxed>>& RemoteConfigManager::DefaultValues() {
    // The type in this table also decides how a remote value is read. std::string is spelled out
    // because, under the original C++17 variant rules, a bare literal would be boxed as bool.
    static const std::vector<std::pair<std::string, Boxed>> table = {
        {AdsEnabledKey, true},
        {RewardedAdsEnabledKey, true},
        {InterstitialAdsEnabledKey, true},
        {BalanceCurveVersionKey, std::string("default")},
        {ReviewPromptsEnabledKey, true},
    };
    return table;
}

void RemoteConfigManager::SetBackend(std::shared_ptr<RemoteConfigBackend> backend) { s_Backend = std::move(backend); }

void RemoteConfigManager::Awake() {
    if (!ClaimInstance(/*persistent=*/true)) return;
    backend_ = s_Backend;
    if (!backend_) backend_ = MakeLocalRemoteConfigBackend(engine::Application::Instance().DataPath());
    FetchRemoteConfig();
}

void RemoteConfigManager::FetchRemoteConfig() {
    // Each step continues when the backend's task ends; the backends end
    // their tasks on the main thread.
    engine::Ref<RemoteConfigManager> self(this);
    auto failed = [self](const std::string& message) {
        engine::Log::Warning("[RemoteConfigManager] Remote config fetch failed; using local defaults. " + message);
        if (self) self->FinishFetch();
    };
    // Wraps a step so that a faulted task or anything the step throws ends in failed, which still
    // makes the manager ready. The inner lambda is generic because the tasks carry different
    // result types. The steps below are defined last to first, since each captures the one that
    // follows it.
    auto guarded = [failed](auto step) {
        return [failed, step](const auto& done) {
            if (done.IsFaulted()) {
                failed(done.FailureMessage());
                return;
            }
            try {
                step(done);
            } catch (const std::exception& e) {
                failed(e.what());
            } catch (...) {
                failed("unknown error");
            }
        };
    };
    auto activated = guarded([self](const ServiceTask<bool>&) {
        if (!self) return;
        // Set before FinishFetch so that code waiting on readiness finds the remote values already
        // in use.
        self->m_RemoteValuesActivated = true;
        engine::Log::Info("[RemoteConfigManager] Remote config fetched and activated.");
        self->FinishFetch();
    });
    auto fetched = guarded([self, activated](const ServiceTask<TaskDone>&) {
        if (self) self->backend_->ActivateAsync().ContinueWith(activated);
    });
    auto defaultsSet = guarded([self, fetched](const ServiceTask<TaskDone>&) {
        if (self) self->backend_->FetchAsync(3600.0).ContinueWith(fetched);
    });
    auto initialized = guarded([self, defaultsSet](const ServiceTask<bool>& available) {
        if (!self) return;
        // Without Firebase the chain ends here and the backend, even the local one, is not asked
        // for anything.
        if (!available.Result()) {
            engine::Log::Warning("[RemoteConfigManager] Firebase dependencies unavailable; using local defaults.");
            self->FinishFetch();
            return;
        }
        self->backend_->SetDefaultsAsync(BackendDefaults()).ContinueWith(defaultsSet);
    });
    FirebaseInitializer::EnsureInitializedAsync().ContinueWith(initialized);
}

void RemoteConfigManager::FinishFetch() {
    // Completing twice is prevented here: an exception thrown after a step has finished the fetch
    // would bring failed, and so a second call. The flag is set before Complete so that a waiter
    // sees IsReady as true.
    if (isReady_) return;
    isReady_ = true;
    m_ReadyTcs.Complete(true);
}

// The table wins over the caller's fallback: GetBool("ads_enabled", false) gives true until a
// remote value says otherwise.
Boxed RemoteConfigManager::GetDefaultValue(const std::string& key, const Boxed& fallback) {
    if (key.empty()) return fallback;
    for (const auto& [k, v] : DefaultValues())
        if (k == key) return v;
    return fallback;
}

Boxed RemoteConfigManager::GetValue(const std::string& key, const Boxed& fallback) const {
    Boxed effective = GetDefaultValue(key, fallback);
    if (!m_RemoteValuesActivated || key.empty() || !backend_) return effective;
    try {
        RemoteConfigValue value = backend_->GetValue(key);
        if (value.Source == RemoteConfigValue::ValueSource::Static) return effective;
        // Conversion may throw, for instance for "maybe" under a boolean default; the handlers
        // below log it and the default is returned.
        return ConvertRemoteValue(value, effective);
    } catch (const std::exception& e) {
        engine::Log::Warning("[RemoteConfigManager] Failed reading key '" + key + "': " + e.what());
    } catch (...) {
        engine::Log::Warning("[RemoteConfigManager] Failed reading key '" + key + "': unknown error");
    }
    return effective;
}

Boxed RemoteConfigManager::ConvertRemoteValue(const RemoteConfigValue& remoteValue, const Boxed& fallback) {
    if (std::holds_alternative<bool>(fallback)) return remoteValue.BooleanValue();
    if (std::holds_alternative<std::string>(fallback)) return remoteValue.StringValue();
    if (std::holds_alternative<double>(fallback) || std::holds_alternative<float>(fallback))
        return remoteValue.DoubleValue();
    if (const auto* i = std::get_if<std::int32_t>(&fallback)) return ResolveRemoteInt(remoteValue, *i);
    if (const auto* l = std::get_if<std::int64_t>(&fallback)) {
        // Remote integers are resolved to 32 bits, so a wider default cannot serve as the
        // fallback; GetValue catches the throw and answers with that default.
        if (*l < std::numeric_limits<int>::min() || *l > std::numeric_limits<int>::max())
            throw std::overflow_error("default out of the 32-bit range");
        return ResolveRemoteInt(remoteValue, static_cast<int>(*l));
    }
    return remoteValue.StringValue();
}

// Tries three readings in turn. "12" parses at once; "2.5" fails both integer readings and rounds
// half to even as a double, giving 2, while "3.5" gives 4. For "abc" the double reading throws as
// well, and GetValue falls back to the default.
int RemoteConfigManager::ResolveRemoteInt(const RemoteConfigValue& remoteValue, int fallback) {
    if (std::optional<int> parsed = engine::ParseInt32Invariant(remoteValue.StringValue())) return *parsed;
    try {
        std::int64_t l = remoteValue.LongValue();
        if (l >= std::numeric_limits<int>::min() && l <= std::numeric_limits<int>::max()) return static_cast<int>(l);
    } catch (const std::exception&) {
        // Not a whole number ("2.5"): the double reading decides.
    }
    double d = remoteValue.DoubleValue();
    if (!std::isfinite(d)) return fallback;
    return engine::RoundHalfToEvenToInt32(static_cast<float>(d));
}

bool RemoteConfigManager::GetBool(const std::string& key, bool fallback) const {
    Boxed v = GetValue(key, fallback);
    if (const auto* b = std::get_if<bool>(&v)) return *b;
    if (const auto* i = std::get_if<std::int32_t>(&v)) return *i != 0;
    if (const auto* l = std::get_if<std::int64_t>(&v)) return *l != 0;
    if (const auto* d = std::get_if<double>(&v)) return std::fabs(*d) > std::numeric_limits<double>::denorm_min();
    if (const auto* s = std::get_if<std::string>(&v)) {
        // A string counts only as the word true or false, in any case and with blanks round it;
        // "1" gives the fallback here, though BooleanValue accepts it.
        std::string t = TrimmedLower(*s);
        if (t == "true") return true;
        if (t == "false") return false;
    }
    return fallback;
}

int RemoteConfigManager::GetInt(const std::string& key, int fallback) const {
    Boxed v = GetValue(key, fallback);
    if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
    // Keeps the low 32 bits, so 4294967297 becomes 1 with no error.
    if (const auto* l = std::get_if<std::int64_t>(&v)) return static_cast<std::int32_t>(static_cast<std::uint32_t>(*l));
    if (const auto* d = std::get_if<double>(&v)) return std::isfinite(*d) ? engine::RoundHalfToEvenToInt32(static_cast<float>(*d)) : fallback;
    if (const auto* f = std::get_if<float>(&v)) return std::isfinite(*f) ? engine::RoundHalfToEvenToInt32(*f) : fallback;
    if (const auto* s = std::get_if<std::string>(&v)) return engine::ParseInt32Invariant(*s).value_or(fallback);
    // A boolean is not turned into a number: GetInt("ads_enabled", 7) gives 7.
    return fallback;
}

// Fractions survive here, where GetInt would round them; a boolean again gives the fallback.
double RemoteConfigManager::GetDouble(const std::string& key, double fallback) const {
    Boxed v = GetValue(key, fallback);
    if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
    if (const auto* l = std::get_if<std::int64_t>(&v)) return static_cast<double>(*l);
    if (const auto* d = std::get_if<double>(&v)) return *d;
    if (const auto* f = std::get_if<float>(&v)) return *f;
    if (const auto* s = std::get_if<std::string>(&v)) return engine::ParseDoubleInvariant(*s).value_or(fallback);
    return fallback;
}

std::string RemoteConfigManager::GetString(const std::string& key, std::string fallback) const {
    Boxed v = GetValue(key, fallback);
    if (std::holds_alternative<std::monostate>(v)) return fallback;
    return TextForm(v);
}
