// The C face of the embedding interface: every argument checked, the one live game found by
// its handle, the game's thread enforced; the work itself is EmbeddedGame's.

#include "embed/bubble_embed.h"

#include "embed/EmbeddedGame.h"
#include "embed/LiveGame.h"
#include "platform/HostCallbacks.h"

#include <cmath>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace {

// Most sound frames one pull may ask for (over 20 s at 48 kHz).
constexpr int kMostPulledFrames = 1 << 20;
// The upper bound for start_level; the message in checkSettings spells it out as 70 and has to
// change with it.
constexpr int kLevelCount = 70;

// The single slot for a live game. Create and destroy take lifecycle first and mutex second;
// taking them the other way round could deadlock.
struct Registry {
    // Held through a whole create or destroy: no two of them overlap, from any threads.
    std::mutex lifecycle;
    std::mutex mutex; // guards the fields below; held by audio pulls while they mix
    std::unique_ptr<EmbeddedGame> game;
    // 0 while no game is live, so every lookup turns 0 away before comparing.
    bubble_game handle = 0;
    // Only rises, so the handle of a destroyed game never matches a later one.
    bubble_game lastHandle = 0;
    std::thread::id owner;
};

// Never destroyed: a game its host did not destroy before the process ends is left to the
// process's end, not torn down by exit on whichever thread runs it, after the engine's statics.
Registry& registry() {
    // A local static is initialised once, even when several threads arrive here together.
    static auto* r = new Registry();
    return *r;
}

// One text per thread: a failed audio pull on a sound thread leaves the message on the game's
// thread alone.
thread_local std::string t_lastError;

// Hands the status back so that a failed check can be a single return statement.
int fail(int status, std::string message) {
    t_lastError = std::move(message);
    return status;
}

int ok() {
    t_lastError.clear();
    return BUBBLE_OK;
}

bool validSize(int width, int height, float density) {
    // Infinity would pass density > 0, hence the separate test for a finite number.
    return width > 0 && height > 0 && width <= BUBBLE_MAX_TARGET_SIZE && height <= BUBBLE_MAX_TARGET_SIZE &&
           std::isfinite(density) && density > 0;
}

} // namespace

// The live game behind `handle` for a call on the game's thread, or null with `status` set.
EmbeddedGame* embedregistry::gameOnItsThread(bubble_game handle, int& status) {
    // The lock ends with this function, yet the pointer stays good for the caller: destroying the
    // game needs the same thread, so it cannot happen while that thread is busy in another call.
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // Tested before the thread, so a stale handle is reported as such from whichever thread it
    // comes.
    if (handle == 0 || handle != r.handle || !r.game) {
        status = fail(BUBBLE_ERR_BAD_HANDLE, "no live game has handle " + std::to_string(handle));
        return nullptr;
    }
    if (std::this_thread::get_id() != r.owner) {
        status = fail(BUBBLE_ERR_WRONG_THREAD, "called from a thread other than the game's");
        return nullptr;
    }
    status = BUBBLE_OK;
    return r.game.get();
}

namespace {

EmbeddedGame* gameFor(bubble_game handle, int& status) { return embedregistry::gameOnItsThread(handle, status); }

// Posts a report to the live game's thread; any thread.
int post(bubble_game handle, std::function<void()> report) {
    Registry& r = registry();
    // Held while the report is handed over, so a destroy cannot take the game away between the
    // check and the call.
    std::lock_guard<std::mutex> lock(r.mutex);
    if (handle == 0 || handle != r.handle || !r.game)
        return fail(BUBBLE_ERR_BAD_HANDLE, "no live game has handle " + std::to_string(handle));
    r.game->postReport(std::move(report));
    return ok();
}

// Runs before any lock is taken or anything is started, so refused settings leave the registry as
// it was. The first failed check decides the status and message.
int checkSettings(const bubble_settings& s) {
    if (!s.assets_dir || !s.writable_dir) return fail(BUBBLE_ERR_NULL_ARGUMENT, "assets_dir and writable_dir are required");
    if (!validSize(s.width, s.height, s.density))
        return fail(BUBBLE_ERR_BAD_SIZE, "the target must be 1 to 16384 pixels each way, with a density above 0");
    if (s.device_kind != BUBBLE_DEVICE_PHONE && s.device_kind != BUBBLE_DEVICE_TABLET)
        return fail(BUBBLE_ERR_BAD_ARGUMENT, "unknown device kind " + std::to_string(s.device_kind));
    if (s.audio_sample_rate != 0 && (s.audio_sample_rate < 8000 || s.audio_sample_rate > 192000))
        return fail(BUBBLE_ERR_BAD_ARGUMENT, "the sample rate must be 0 or 8000 to 192000");
    // Channels matter only with a sample rate: 48000 with 3 channels is refused, 0 with 3 passes.
    if (s.audio_sample_rate != 0 && s.audio_channels != 1 && s.audio_channels != 2)
        return fail(BUBBLE_ERR_BAD_ARGUMENT, "sound needs 1 or 2 channels");
    if (s.pixel_order != BUBBLE_PIXELS_RGBA && s.pixel_order != BUBBLE_PIXELS_BGRA)
        return fail(BUBBLE_ERR_BAD_ARGUMENT, "unknown pixel order " + std::to_string(s.pixel_order));
    if (s.start_level < 0 || s.start_level > kLevelCount)
        return fail(BUBBLE_ERR_BAD_ARGUMENT, "start_level must be 0 (the splash) or a level from 1 to 70");
    if (s.start_scene != BUBBLE_START_GAME && s.start_scene != BUBBLE_START_DEMO &&
        s.start_scene != BUBBLE_START_EDITOR)
        return fail(BUBBLE_ERR_BAD_ARGUMENT, "unknown start scene " + std::to_string(s.start_scene));
    return BUBBLE_OK;
}

} // namespace

extern "C" {

void bubble_settings_init(bubble_settings* settings) {
    if (!settings) return;
    *settings = bubble_settings{};
    // What is not set here stays zero: both folders are null, which bubble_create refuses until
    // the host fills them in, and start_level 0 means the splash.
    settings->device_kind = BUBBLE_DEVICE_PHONE;
    settings->width = 750;
    settings->height = 1334;
    settings->density = 1;
}

// The pointer leads into this thread's own string, so it holds only until the thread's next call
// that sets or clears the error; a host that wants to keep the text must copy it.
const char* bubble_last_error(void) { return t_lastError.c_str(); }

// The names are string literals: the host may keep them and must not free them.
const char* bubble_status_name(int status) {
    switch (status) {
    case BUBBLE_OK: return "BUBBLE_OK";
    case BUBBLE_ERR_NULL_ARGUMENT: return "BUBBLE_ERR_NULL_ARGUMENT";
    case BUBBLE_ERR_BAD_HANDLE: return "BUBBLE_ERR_BAD_HANDLE";
    case BUBBLE_ERR_BAD_SIZE: return "BUBBLE_ERR_BAD_SIZE";
    case BUBBLE_ERR_BAD_STRIDE: return "BUBBLE_ERR_BAD_STRIDE";
    case BUBBLE_ERR_BAD_ARGUMENT: return "BUBBLE_ERR_BAD_ARGUMENT";
    case BUBBLE_ERR_WRONG_THREAD: return "BUBBLE_ERR_WRONG_THREAD";
    case BUBBLE_ERR_MISSING_ASSETS: return "BUBBLE_ERR_MISSING_ASSETS";
    case BUBBLE_ERR_UNWRITABLE_FOLDER: return "BUBBLE_ERR_UNWRITABLE_FOLDER";
    case BUBBLE_ERR_ALREADY_RUNNING: return "BUBBLE_ERR_ALREADY_RUNNING";
    case BUBBLE_ERR_RECORD_IN_USE: return "BUBBLE_ERR_RECORD_IN_USE";
    case BUBBLE_ERR_LAUNCH_FAILED: return "BUBBLE_ERR_LAUNCH_FAILED";
    case BUBBLE_ERR_NOT_SUPPORTED: return "BUBBLE_ERR_NOT_SUPPORTED";
    default: return "unknown status";
    }
}

int bubble_create(const bubble_settings* settings, bubble_game* out_game) {
    // Zeroed before any check, so after a failed create the host holds a handle that every call
    // refuses.
    if (out_game) *out_game = 0;
    if (!settings || !out_game) return fail(BUBBLE_ERR_NULL_ARGUMENT, "settings and out_game are required");
    if (int status = checkSettings(*settings); status != BUBBLE_OK) return status;
    Registry& r = registry();
    // Held to the end of the function, so the slot found empty below is still empty when the new
    // game is stored.
    std::lock_guard<std::mutex> life(r.lifecycle);
    {
        // Released again before the launch, so reports and audio pulls from other threads are
        // answered with a bad handle meanwhile instead of waiting for it.
        std::lock_guard<std::mutex> lock(r.mutex);
        if (r.game) return fail(BUBBLE_ERR_ALREADY_RUNNING, "a game is already live in this process");
        // Handles are not reused, so after the largest one there is no next value to give out.
        if (r.lastHandle == INT32_MAX) return fail(BUBBLE_ERR_LAUNCH_FAILED, "no handles left in this process");
    }
    int status = BUBBLE_OK;
    std::string error;
    std::unique_ptr<EmbeddedGame> game = EmbeddedGame::start(*settings, status, error);
    // Nothing has been stored yet, so a failed launch leaves the slot free for another create.
    if (!game) return fail(status, error);
    std::lock_guard<std::mutex> lock(r.mutex);
    r.game = std::move(game);
    r.handle = ++r.lastHandle;
    // The creating thread becomes the game's thread: calls that look the game up through gameFor()
    // are refused on any other.
    r.owner = std::this_thread::get_id();
    *out_game = r.handle;
    return ok();
}

int bubble_frame(bubble_game game, double now_ms, uint8_t* pixels, int stride, bubble_frame_info* info) {
    int status;
    EmbeddedGame* g = gameFor(game, status);
    if (!g) return status;
    if (!pixels) return fail(BUBBLE_ERR_NULL_ARGUMENT, "no pixel buffer");
    // The stride is in bytes at 4 per pixel: a width of 750 needs at least 3000, and more is
    // allowed for padded rows.
    if (stride < g->width() * 4) return fail(BUBBLE_ERR_BAD_STRIDE, "the stride is smaller than width * 4");
    if (!std::isfinite(now_ms)) return fail(BUBBLE_ERR_BAD_ARGUMENT, "now_ms is not a finite number");
    // The host may pass null for info; the frame then fills this record, which is dropped.
    bubble_frame_info local;
    g->frame(now_ms, pixels, stride, info ? *info : local);
    return ok();
}

int bubble_resize(bubble_game game, int width, int height, float density) {
    int status;
    EmbeddedGame* g = gameFor(game, status);
    if (!g) return status;
    if (!validSize(width, height, density))
        return fail(BUBBLE_ERR_BAD_SIZE, "the target must be 1 to 16384 pixels each way, with a density above 0");
    g->resize(width, height, density);
    return ok();
}

int bubble_touch(bubble_game game, int phase, int pointer_id, float x, float y) {
    int status;
    EmbeddedGame* g = gameFor(game, status);
    if (!g) return status;
    // The secondary flag may come with any phase, so it is taken off before the range check and
    // passed on as a separate bool.
    const int plain = phase & ~BUBBLE_TOUCH_SECONDARY;
    if (plain < BUBBLE_TOUCH_DOWN || plain > BUBBLE_TOUCH_CANCEL)
        return fail(BUBBLE_ERR_BAD_ARGUMENT, "unknown touch phase " + std::to_string(phase));
    if (!std::isfinite(x) || !std::isfinite(y)) return fail(BUBBLE_ERR_BAD_ARGUMENT, "the touch is not at a finite point");
    g->touch(plain, pointer_id, x, y, (phase & BUBBLE_TOUCH_SECONDARY) != 0);
    return ok();
}

int bubble_back(bubble_game game) {
    int status;
    EmbeddedGame* g = gameFor(game, status);
    if (!g) return status;
    g->back();
    return ok();
}

int bubble_pause(bubble_game game) {
    int status;
    EmbeddedGame* g = gameFor(game, status);
    if (!g) return status;
    g->pause();
    return ok();
}

int bubble_resume(bubble_game game) {
    int status;
    EmbeddedGame* g = gameFor(game, status);
    if (!g) return status;
    g->resume();
    return ok();
}

int bubble_audio_pull(bubble_game game, int16_t* out, int frames) {
    Registry& r = registry();
    // There is no thread check here, so a sound thread may pull. The lock is kept through the
    // mixing: a destroy waits for it to finish, but so do the lookups of the other calls, which
    // makes long pulls costly for the game's thread.
    std::lock_guard<std::mutex> lock(r.mutex);
    if (game == 0 || game != r.handle || !r.game)
        return fail(BUBBLE_ERR_BAD_HANDLE, "no live game has handle " + std::to_string(game));
    if (!out) return fail(BUBBLE_ERR_NULL_ARGUMENT, "no sound buffer");
    if (frames <= 0 || frames > kMostPulledFrames) return fail(BUBBLE_ERR_BAD_SIZE, "frames must be 1 to 1048576");
    if (!r.game->hasSound()) return fail(BUBBLE_ERR_NOT_SUPPORTED, "the game was created without sound");
    r.game->pullAudio(out, frames);
    // Success is the frame count here, not BUBBLE_OK, so the error is cleared without ok().
    t_lastError.clear();
    return frames;
}

int bubble_report_purchase_success(bubble_game game, int index) {
    // The index is captured by value, because the report may run after this call has returned.
    return post(game, [index] { HostCallbacks::purchaseSuccess(index); });
}

int bubble_report_comment_end(bubble_game game) { return post(game, [] { HostCallbacks::commentEnd(); }); }

int bubble_report_share_game(bubble_game game) { return post(game, [] { HostCallbacks::shareGame(); }); }

int bubble_report_share_end(bubble_game game) { return post(game, [] { HostCallbacks::shareEnd(); }); }

int bubble_report_wx_share_end(bubble_game game, int success) {
    const bool shared = success != 0;
    return post(game, [shared] { HostCallbacks::wxShareEnd(shared); });
}

int bubble_destroy(bubble_game game) {
    Registry& r = registry();
    // Taken before the lookup and kept until the game is gone, so a create on another thread
    // cannot start a new game while the old one is being torn down.
    std::lock_guard<std::mutex> life(r.lifecycle);
    int status;
    // The lookup locks r.mutex itself, and a std::mutex cannot be locked twice by one thread, so
    // it must come before the block below.
    if (!gameFor(game, status)) return status;
    std::unique_ptr<EmbeddedGame> ending;
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        // The game and its handle go under one lock, so other threads find either a live game or
        // none.
        ending = std::move(r.game);
        r.handle = 0;
    }
    ending.reset(); // outside the lock: an audio pull waiting on it finds no game
    return ok();
}

} // extern "C"
