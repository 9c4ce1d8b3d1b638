/*
 * Keeps named cloud files either nowhere or in one folder, behind the same interface. The folder
 * variant turns each name into a path under its folder and reports failures through `error` and
 * the return value. On a read, an empty `error` with no text means that the file is absent, so
 * each refusal has to fill it in.
 */
#include "save/CloudStorage.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/prefs/AtomicFile.h"

namespace Brindlecove::Save {
namespace fs = std::filesystem;

namespace {
constexpr const char* kNoStore = "no cloud store on this build";
}

std::optional<std::string> NeverReadyCloudStorage::Read(const std::string&, std::string& error) {
    // Without this text the caller would take the missing store for a missing file.
    error = kNoStore;
    return std::nullopt;
}

bool NeverReadyCloudStorage::Write(const std::string&, const std::string&, std::string& error) {
    error = kNoStore;
    return false;
}

bool NeverReadyCloudStorage::Delete(const std::string&, std::string& error) {
    error = kNoStore;
    return false;
}

FolderCloudStorage::FolderCloudStorage(std::string folder, bool syncWrites)
    : folder_(std::move(folder)), syncWrites_(syncWrites) {}

std::string FolderCloudStorage::PathOf(const std::string& name) const { return (fs::path(folder_) / name).string(); }

bool FolderCloudStorage::IsReady() {
    if (folder_.empty()) return false;
    std::error_code ec;
    if (!fs::exists(folder_, ec)) fs::create_directories(folder_, ec);
    // Creating or replacing entries in a directory needs both write and search permission on it.
    return fs::is_directory(folder_, ec) && ::access(folder_.c_str(), W_OK | X_OK) == 0;
}

std::optional<std::string> FolderCloudStorage::Read(const std::string& name, std::string& error) {
    error.clear();
    const std::string path = PathOf(name);
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) return std::nullopt;
    if (!fs::is_regular_file(status)) {
        error = path + " is not a file";
        return std::nullopt;
    }
    // The size is checked before any byte is loaded. If it cannot be told, the read goes ahead and
    // reports its own failure.
    std::uintmax_t size = fs::file_size(path, ec);
    if (!ec && size > MaxFileBytes) {
        error = path + " is larger than " + std::to_string(MaxFileBytes) + " bytes";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    // Streaming an empty file sets the fail bit on `bytes`, not on `in`, so an empty file comes
    // back as empty text rather than as an error.
    if (in) bytes << in.rdbuf();
    if (!in || in.bad()) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    return std::move(bytes).str();
}

bool FolderCloudStorage::Write(const std::string& name, const std::string& text, std::string& error) {
    engine::AtomicWriteResult written = engine::WriteFileAtomically(PathOf(name), text, syncWrites_);
    error = written.error;
    return written.ok;
}

bool FolderCloudStorage::Delete(const std::string& name, std::string& error) {
    std::error_code ec;
    // Removing a name that does not exist sets no error code, so it counts as success.
    fs::remove(PathOf(name), ec);
    error = ec ? ec.message() : "";
    return !ec;
}

}  // namespace Brindlecove::Save
