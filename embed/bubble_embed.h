/*
 * bubble_embed.h: the game as a library that any host drives the same way (the desktop
 * window, a phone activity over JNI, a browser page in WebAssembly). Plain C.
 *
 * Lifecycle:
 *   bubble_create(settings)            -> a game handle, or an error code and message
 *   loop: bubble_frame(now_ms, pixels) -> runs the frames due, draws, says what changed
 *         bubble_touch / bubble_back / bubble_resize as the host's events come
 *         bubble_pause (the record is flushed; nothing runs) ... bubble_resume
 *         bubble_audio_pull (from the host's audio thread) -> mixed PCM
 *   bubble_report_* (from any thread)  -> the host's answers, run on the game's thread
 *   bubble_destroy                     -> the record flushed, everything freed
 *
 * Threads: every call but bubble_audio_pull, bubble_report_* and bubble_last_error belongs to
 * the thread that called bubble_create (the game's thread); from another it answers
 * BUBBLE_ERR_WRONG_THREAD and does nothing. One game lives at a time.
 *
 * Every call checks its arguments and answers a status; none crashes on a bad argument, a
 * stale handle or a call after destroy. Coordinates and sizes are target pixels, origin top
 * left, y down; the game keeps its 750 x 1334 design area's shape inside them, with bars.
 */
#ifndef BUBBLE_EMBED_H
#define BUBBLE_EMBED_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define BUBBLE_EMBED_VERSION 1
/* Largest width or height of a target, in pixels. */
#define BUBBLE_MAX_TARGET_SIZE 16384
/* Changed rectangles one frame reports; more changes are reported as fewer, larger ones. */
#define BUBBLE_MAX_CHANGED_RECTS 16

typedef enum bubble_status {
    BUBBLE_OK = 0,
    BUBBLE_ERR_NULL_ARGUMENT = -1,     /* a required pointer (settings, buffer, out) is null */
    BUBBLE_ERR_BAD_HANDLE = -2,        /* 0, never issued, or already destroyed */
    BUBBLE_ERR_BAD_SIZE = -3,          /* width/height <= 0 or > BUBBLE_MAX_TARGET_SIZE, density <= 0 */
    BUBBLE_ERR_BAD_STRIDE = -4,        /* stride smaller than width * 4 */
    BUBBLE_ERR_BAD_ARGUMENT = -5,      /* unknown touch phase, device kind, sample rate, channels ... */
    BUBBLE_ERR_WRONG_THREAD = -6,      /* called from a thread other than the game's */
    BUBBLE_ERR_MISSING_ASSETS = -7,    /* the assets folder lacks the game's files */
    BUBBLE_ERR_UNWRITABLE_FOLDER = -8, /* the writable folder cannot be created or written */
    BUBBLE_ERR_ALREADY_RUNNING = -9,   /* a game is already live in this process */
    BUBBLE_ERR_RECORD_IN_USE = -10,    /* another game holds the writable folder's record */
    BUBBLE_ERR_LAUNCH_FAILED = -11,    /* anything else that stopped the game starting */
    BUBBLE_ERR_NOT_SUPPORTED = -12     /* asked for what this build lacks (sound in a silent build) */
} bubble_status;

/* A live game; 0 is never a game. Handles are not reused within a process. */
typedef int32_t bubble_game;

typedef enum bubble_device_kind {
    BUBBLE_DEVICE_PHONE = 0,
    BUBBLE_DEVICE_TABLET = 1 /* the tablet layout */
} bubble_device_kind;

/* Byte order of a pixel in the host's buffer. */
typedef enum bubble_pixel_order {
    BUBBLE_PIXELS_RGBA = 0, /* R, G, B, A: a phone's bitmap, a browser's image data */
    BUBBLE_PIXELS_BGRA = 1  /* B, G, R, A: a desktop window's surface, a 32-bit ARGB word on little-endian */
} bubble_pixel_order;

/* What the game opens with. */
typedef enum bubble_start_scene {
    BUBBLE_START_GAME = 0,   /* the splash, then the menu (or start_level's briefing) */
    BUBBLE_START_DEMO = 1,   /* the bot plays, level after level from start_level (or 1), on a throwaway record */
    BUBBLE_START_EDITOR = 2  /* the level editor on start_level (or a new level) */
} bubble_start_scene;

typedef enum bubble_touch_phase {
    BUBBLE_TOUCH_DOWN = 0,
    BUBBLE_TOUCH_MOVE = 1,
    BUBBLE_TOUCH_UP = 2,
    BUBBLE_TOUCH_CANCEL = 3 /* ends the touch without a tap */
} bubble_touch_phase;

/* OR'ed into the phase of a touch's DOWN: it comes from a mouse's secondary (right) button. The
   level editor erases with it; the game ignores such a touch whole (no tap, no aim). */
#define BUBBLE_TOUCH_SECONDARY 0x100

/*
 * What the game asks of its host. Every entry may be null: a null entry gets the game's
 * default answer (nothing shown, false, version "1.0.0", channel "kivan"), or, with
 * bubble_settings.builtin_services, the game's own on-screen stand-in where it has one (toasts
 * drawn by the game, the advertisement panel, the exit confirm, the web-page dialog). Called on
 * the game's thread, from inside bubble_frame / bubble_touch / bubble_back; strings are valid
 * only during the call. Answers that come later go back through bubble_report_*.
 */
typedef struct bubble_host_callbacks {
    void* user; /* passed back as the first argument of every entry */
    void (*purchase_item)(void* user, int index);
    /* Writes a NUL-terminated string of at most `capacity` bytes; returns nonzero when it did. */
    int (*app_version)(void* user, char* out, int capacity);
    void (*show_comment_dialog)(void* user, const char* text);
    void (*show_share_dialog)(void* user, const char* text);
    void (*simple_share)(void* user);
    void (*show_toast)(void* user, const char* message);
    void (*open_web_url)(void* user, const char* url);
    void (*show_web_dialog)(void* user, const char* message, const char* url, int forced);
    void (*view_app_in_store)(void* user);
    /* The player asked to leave (the back key on the menu). */
    void (*show_exit_view)(void* user);
    int (*is_show_store)(void* user);
    int (*is_support_wx)(void* user);
    void (*share_app_link_to_wx)(void* user, const char* url, const char* title,
                                 const char* description, int scene);
    void (*load_interstitial)(void* user, int ad_show_type);
    /* Nonzero when an advertisement was shown (the game then gives its reward). */
    int (*show_interstitial)(void* user, int ad_show_type);
    int (*channel_id)(void* user, char* out, int capacity);
    /* The game is over for this session (the exit confirm's "Leave"); the host ends or returns
       to its start screen, then calls bubble_destroy. */
    void (*quit)(void* user);
    /* The level editor saved a file the host may hand to the person (the page offers it as a
       download: the page cannot write the level sources). `name` is the file's name, `bytes`
       its `length` bytes. Null: the file stays where it was saved. */
    void (*offer_file)(void* user, const char* name, const char* bytes, int length);
} bubble_host_callbacks;

typedef struct bubble_settings {
    const char* assets_dir;   /* the built resources folder; required */
    const char* writable_dir; /* the record's folder, created if missing (its parent must exist); required */
    const char* language;     /* "en" or "zh"; null or "" = from the system locale */
    int device_kind;          /* bubble_device_kind */
    int width, height;        /* target pixels */
    float density;            /* target pixels per host point (1 on a desktop, 2-3 on phones) */
    int audio_sample_rate;    /* 0 = the host pulls no sound; else 8000 .. 192000 */
    int audio_channels;       /* 1 or 2 when audio_sample_rate > 0 */
    const char* config_url;   /* the remote configuration document; null = the default */
    int sandbox_store;        /* nonzero: purchases complete after a short delay (testing) */
    int builtin_services;     /* nonzero: null callbacks get the game's on-screen stand-ins */
    const bubble_host_callbacks* callbacks; /* copied; null = all defaults */
    int start_level;          /* 0 = the splash, then the menu; N = straight to level N's briefing on the map */
    int pixel_order;          /* bubble_pixel_order of the frame buffer; 0 = RGBA */
    int start_scene;          /* bubble_start_scene; 0 = the game */
    /* The editor's level sources (level_NN.txt), opened and saved there; null = writable_dir/levels,
       filled the first time from assets_dir/levels. Test-plays use a record of their own
       (writable_dir/editor-record), never the player's. */
    const char* levels_dir;
} bubble_settings;

/* Fills `settings` with the defaults: phone, 750 x 1334, density 1, no sound, no callbacks. */
void bubble_settings_init(bubble_settings* settings);

typedef struct bubble_rect {
    int x, y, w, h; /* target pixels, origin top left */
} bubble_rect;

typedef struct bubble_frame_info {
    int frames_run;   /* game frames advanced by this call (0 when none was due or paused) */
    int changed;      /* nonzero when any pixel of the buffer was written */
    int rect_count;   /* how many of `rects` are valid; a full redraw is one rect of the target */
    bubble_rect rects[BUBBLE_MAX_CHANGED_RECTS];
} bubble_frame_info;

/* The message of the last failed call on the calling thread ("" when none). */
const char* bubble_last_error(void);
const char* bubble_status_name(int status);

/* Starts a game: the splash, then the menu. On failure *out_game is 0. */
int bubble_create(const bubble_settings* settings, bubble_game* out_game);

/*
 * Runs the frames due by `now_ms` (a monotonic host clock in milliseconds; the first call sets
 * its origin) at the game's 50 per second, catching up at most 5 after a stall, then draws
 * into `pixels` (RGBA8, or BGRA8 by the settings' pixel_order; opaque; top row first,
 * `stride` bytes per row, the size of the last
 * create/resize). The buffer must hold the previous frame's pixels: only changed parts are
 * redrawn (the first frame after create or resize redraws all). `info` may be null.
 */
int bubble_frame(bubble_game game, double now_ms, uint8_t* pixels, int stride, bubble_frame_info* info);

/* A new target size and density; the next frame redraws everything. */
int bubble_resize(bubble_game game, int width, int height, float density);

/* A finger. Only the first finger down is the player's; other pointers are ignored (BUBBLE_OK).
   `phase` may carry BUBBLE_TOUCH_SECONDARY (its moves and ups need not repeat it).
   In a demo the bot has the fingers: touches and the back key are ignored (BUBBLE_OK). */
int bubble_touch(bubble_game game, int phase, int pointer_id, float x, float y);

/* The device back key. */
int bubble_back(bubble_game game);

/* The app goes to the background: the record is flushed, nothing runs until resume. */
int bubble_pause(bubble_game game);
/* Back to the foreground: hearts and log-on days follow the wall clock. */
int bubble_resume(bubble_game game);

/*
 * Fills `out` with `frames` frames of mixed sound (interleaved signed 16-bit, the channels and
 * rate given at create); silence while paused or when the switches are off. May be called from
 * the host's audio thread. Returns the frames written (= frames) or a negative status.
 */
int bubble_audio_pull(bubble_game game, int16_t* out, int frames);

/* The host's answers; any thread; each is run once on the game's thread during a later frame. */
int bubble_report_purchase_success(bubble_game game, int index);
int bubble_report_comment_end(bubble_game game);
int bubble_report_share_game(bubble_game game);
int bubble_report_share_end(bubble_game game);
int bubble_report_wx_share_end(bubble_game game, int success);

/* Flushes the record and frees everything the game made; the handle is dead afterwards. */
int bubble_destroy(bubble_game game);

#ifdef __cplusplus
}
#endif

#endif /* BUBBLE_EMBED_H */
