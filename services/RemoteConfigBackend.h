#pragma once
// What the remote configuration asks of its backend, and the local backend the
// desktop game uses: the "remote" values are the JSON object in
// "remote_config.json" in the data folder, and a fetched copy is cached in
// "remote_config_cache.json" with its fetch time, good for the cache
// expiration a fetch names.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "services/ServiceTask.h"

// One default handed to the backend, boxed in the type of the default.
using RemoteConfigDefault = std::variant<bool, std::int64_t, double, std::string>;

// A value as the backend returns it for a key, with its readings. A reading
// that does not fit the text throws std::runtime_error.
struct RemoteConfigValue {
    enum class ValueSource { Static, Default, Remote };
    ValueSource Source = ValueSource::Static;
    std::string Text;

    std::string StringValue() const { return Text; }
    bool BooleanValue() const;
    double DoubleValue() const;
    std::int64_t LongValue() const;
};

class RemoteConfigBackend {
public:
    virtual ~RemoteConfigBackend() = default;
    virtual ServiceTask<TaskDone> SetDefaultsAsync(const std::map<std::string, RemoteConfigDefault>& defaults) = 0;
    virtual ServiceTask<TaskDone> FetchAsync(double cacheExpirationSeconds) = 0;
    virtual ServiceTask<bool> ActivateAsync() = 0;
    // May throw for a key it cannot read.
    virtual RemoteConfigValue GetValue(const std::string& key) = 0;
};

// The desktop backend: files in `dataFolder`.
std::unique_ptr<RemoteConfigBackend> MakeLocalRemoteConfigBackend(const std::string& dataFolder);
