/*
 * Brings the engine's process-wide state up for one game and takes it down again. checkFolders
 * comes first and touches only the file system, so a refusal leaves the engine as it was. begin
 * then clears old state, sets paths, device, host and sound, and end saves if asked and dismantles
 * everything in dependency order. Since the state is shared by the process, one session must end
 * before another begins.
 */
#include "embed/EngineSession.h"

#include "engine/platform/AudioMixEngine.h"
#include "engine/platform/AudioSilentEngine.h"
#include "engine/platform/Device.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/FontCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "kit/GameSingletons.h"
#include "platform/Host.h"
#include "progress/GameData.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace embedsession {

namespace {

// Files every build of the game's assets has; without them nothing can be shown.
constexpr const char* kRequiredAssets[] = {"kivgameinfo_en.plist", "fonts/font_pjw.ttf", "common/prompt.plist"};

// Proves write access by really writing a small file, which also reveals a read-only or full disk.
bool canWriteInto(const std::string& folder) {
    const fs::path probe = fs::path(folder) / ".bubble-write-check";
    {
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        // The flush pushes the buffered bytes out now, so a failed write shows here and not
        // unnoticed in the destructor.
        if (!out || !(out << "ok") || !out.flush()) return false;
    }
    std::error_code ec;
    // The inner block has closed the file by now, which some platforms require before a removal. A
    // failed removal is ignored, as the write has already succeeded.
    fs::remove(probe, ec);
    return true;
}

void resetEngine() {
    eng::Director::getInstance()->reset();
    // Frames hold textures, so frames go first.
    eng::SpriteFrameCache::destroyInstance();
    eng::TextureCache::destroyInstance();
    eng::FontCache::destroyInstance();
    eng::HttpClient::destroyInstance();
    eng::UserDefault::reset();
    eng::FileUtils::resetForTests();
    eng::Device::resetForTests();
}

} // namespace

// Turns "save" into "save/" and leaves "save/" alone. Null becomes an empty string, which
// checkFolders refuses.
std::string writableFolder(const char* dir) {
    std::string folder = dir ? dir : "";
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

int checkFolders(const char* assetsDir, const std::string& writable, std::string& error) {
    std::error_code ec;
    const std::string assets = assetsDir ? assetsDir : "";
    if (assets.empty() || !fs::is_directory(assets, ec)) {
        error = "the assets folder '" + assets + "' is not a folder";
        return BUBBLE_ERR_MISSING_ASSETS;
    }
    for (const char* name : kRequiredAssets) {
        if (!fs::is_regular_file(fs::path(assets) / name, ec)) {
            error = "the assets folder '" + assets + "' lacks " + name + " (is it the built resources?)";
            return BUBBLE_ERR_MISSING_ASSETS;
        }
    }
    if (writable.empty()) {
        error = "no writable folder given";
        return BUBBLE_ERR_UNWRITABLE_FOLDER;
    }
    const fs::path folder = fs::path(writable).parent_path(); // without the trailing '/'
    if (!fs::is_directory(folder, ec)) {
        // Creates just the last folder: for "a/b/" it makes b when a exists, and refuses when a is
        // missing. A mistyped path therefore does not grow a whole tree.
        if (!fs::is_directory(folder.parent_path(), ec) || !fs::create_directory(folder, ec)) {
            error = "the writable folder '" + folder.string() + "' cannot be created (its parent must exist)";
            return BUBBLE_ERR_UNWRITABLE_FOLDER;
        }
    }
    if (!canWriteInto(writable)) {
        error = "the writable folder '" + folder.string() + "' cannot be written";
        return BUBBLE_ERR_UNWRITABLE_FOLDER;
    }
    return BUBBLE_OK;
}

// Expects folders that checkFolders has accepted, since assets_dir is used without a null check.
// The host is not owned and must outlive the matching end.
eng::AudioMixEngine* begin(const bubble_settings& settings, const std::string& writable, Host* host) {
    resetEngine();
    resetGameSingletons();
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->setSearchPaths({settings.assets_dir});
    files->setWritablePath(writable);
    // Language and device kind are set after resetEngine, because that call resets Device too.
    if (settings.language && *settings.language) eng::Device::setLanguageOverride(settings.language);
    eng::Device::setIpad(settings.device_kind == BUBBLE_DEVICE_TABLET);
    Host::setCurrent(host);
    // A rate of zero or less asks for no sound. The null result tells the caller there is no mixer
    // to pull samples from.
    if (settings.audio_sample_rate <= 0) {
        eng::AudioSilentEngine::install();
        return nullptr;
    }
    auto mixer = std::make_unique<eng::AudioMixEngine>(settings.audio_sample_rate, settings.audio_channels);
    // The raw pointer is taken before the move empties the unique_ptr. AudioEngine owns the mixer
    // from then on, so the caller must not delete it or use it after end.
    eng::AudioMixEngine* raw = mixer.get();
    eng::AudioEngine::setCurrent(std::move(mixer));
    return raw;
}

void end(bool flushRecord) {
    if (flushRecord) {
        // Saved before anything is reset, while the game data still exists. The flush comes second
        // so that it includes what the save has just stored.
        GameData::getInstance()->saveNecessaryData();
        eng::UserDefault::getInstance()->flush();
    }
    // The scenes go while the game's singletons and the host are still there.
    eng::Director::getInstance()->reset();
    // Before the engine's own statics: the configuration manager cancels its downloads on the
    // HTTP client, which must still be alive then.
    resetGameSingletons();
    // Cleared here because the caller destroys its host after this returns, and the current
    // pointer would otherwise dangle.
    Host::setCurrent(nullptr);
    eng::AudioEngine::shutdown();
    resetEngine();
}

} // namespace embedsession
