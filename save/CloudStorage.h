#pragma once
// Where the cloud save lives: the store's cloud storage on a desktop store
// build. This machine has no store, so there are two stand-ins: a folder that
// another program syncs between machines (--cloud-dir), and the store that is
// never ready, as on the phone build.
#include <optional>
#include <string>

namespace Brindlecove::Save {

class CloudStorage {
public:
    virtual ~CloudStorage() = default;
    // Asked every frame until ready or the service gives up.
    virtual bool IsReady() = 0;
    // The file's text; nullopt when it is absent (error empty) or unreadable (error says why).
    virtual std::optional<std::string> Read(const std::string& name, std::string& error) = 0;
    // Replaces the file whole or not at all; false with the reason.
    virtual bool Write(const std::string& name, const std::string& text, std::string& error) = 0;
    virtual bool Delete(const std::string& name, std::string& error) = 0;
};

class NeverReadyCloudStorage final : public CloudStorage {
public:
    bool IsReady() override { return false; }
    std::optional<std::string> Read(const std::string&, std::string& error) override;
    bool Write(const std::string&, const std::string&, std::string& error) override;
    bool Delete(const std::string&, std::string& error) override;
};

// Files in one folder, written atomically like the preferences file. Ready
// while the folder exists (it is created when missing) and can be written.
class FolderCloudStorage final : public CloudStorage {
public:
    // A cloud file larger than this is refused rather than read into memory.
    static constexpr std::size_t MaxFileBytes = 64u << 20;

    explicit FolderCloudStorage(std::string folder, bool syncWrites = true);
    bool IsReady() override;
    std::optional<std::string> Read(const std::string& name, std::string& error) override;
    bool Write(const std::string& name, const std::string& text, std::string& error) override;
    bool Delete(const std::string& name, std::string& error) override;
    const std::string& Folder() const { return folder_; }

private:
    std::string folder_;
    bool syncWrites_;
    std::string PathOf(const std::string& name) const;
};

}  // namespace Brindlecove::Save
