// The module's one source of its own: the layout of the interface's structs on wasm32, which
// the page reads and writes through Module.bubbleLayout (engine/platform/web/bubble-module.js
// defines that table). A change to the header that moves a field fails here, not in the page.
#include "embed/bubble_embed.h"

#include <cstddef>

// The type and field names are turned into text for the message, so a wrong offset stops the build
// with, for example, "bubble_settings.width moved".
#define BUBBLE_AT(type, field, at) static_assert(offsetof(type, field) == (at), #type "." #field " moved")

// The expected offsets run from 0 to 64 in steps of four, so the 17 fields have no gaps between
// them. Inserting a field anywhere but at the end shifts the later ones, and the first shifted
// name shows where.
BUBBLE_AT(bubble_settings, assets_dir, 0);
BUBBLE_AT(bubble_settings, writable_dir, 4);
BUBBLE_AT(bubble_settings, language, 8);
BUBBLE_AT(bubble_settings, device_kind, 12);
BUBBLE_AT(bubble_settings, width, 16);
BUBBLE_AT(bubble_settings, height, 20);
BUBBLE_AT(bubble_settings, density, 24);
BUBBLE_AT(bubble_settings, audio_sample_rate, 28);
BUBBLE_AT(bubble_settings, audio_channels, 32);
BUBBLE_AT(bubble_settings, config_url, 36);
BUBBLE_AT(bubble_settings, sandbox_store, 40);
BUBBLE_AT(bubble_settings, builtin_services, 44);
BUBBLE_AT(bubble_settings, callbacks, 48);
BUBBLE_AT(bubble_settings, start_level, 52);
BUBBLE_AT(bubble_settings, pixel_order, 56);
BUBBLE_AT(bubble_settings, start_scene, 60);
BUBBLE_AT(bubble_settings, levels_dir, 64);
// Catches a field appended after levels_dir, which no offset check would notice: 64 plus four
// bytes is 68.
static_assert(sizeof(bubble_settings) == 68);

// Swapping two entries of equal size would leave the total at 76, so each one is also pinned by
// name.
BUBBLE_AT(bubble_host_callbacks, user, 0);
BUBBLE_AT(bubble_host_callbacks, purchase_item, 4);
BUBBLE_AT(bubble_host_callbacks, app_version, 8);
BUBBLE_AT(bubble_host_callbacks, show_comment_dialog, 12);
BUBBLE_AT(bubble_host_callbacks, show_share_dialog, 16);
BUBBLE_AT(bubble_host_callbacks, simple_share, 20);
BUBBLE_AT(bubble_host_callbacks, show_toast, 24);
BUBBLE_AT(bubble_host_callbacks, open_web_url, 28);
BUBBLE_AT(bubble_host_callbacks, show_web_dialog, 32);
BUBBLE_AT(bubble_host_callbacks, view_app_in_store, 36);
BUBBLE_AT(bubble_host_callbacks, show_exit_view, 40);
BUBBLE_AT(bubble_host_callbacks, is_show_store, 44);
BUBBLE_AT(bubble_host_callbacks, is_support_wx, 48);
BUBBLE_AT(bubble_host_callbacks, share_app_link_to_wx, 52);
BUBBLE_AT(bubble_host_callbacks, load_interstitial, 56);
BUBBLE_AT(bubble_host_callbacks, show_interstitial, 60);
BUBBLE_AT(bubble_host_callbacks, channel_id, 64);
BUBBLE_AT(bubble_host_callbacks, quit, 68);
BUBBLE_AT(bubble_host_callbacks, offer_file, 72);
static_assert(sizeof(bubble_host_callbacks) == 76);

BUBBLE_AT(bubble_frame_info, frames_run, 0);
BUBBLE_AT(bubble_frame_info, changed, 4);
BUBBLE_AT(bubble_frame_info, rect_count, 8);
BUBBLE_AT(bubble_frame_info, rects, 12);
// The rectangle's size is the array's stride: rects starts at 12, so the rectangle at index 2
// begins at 12 + 2 * 16 = 44.
static_assert(sizeof(bubble_rect) == 16);
// The rectangles lie inside the struct itself, with nothing after them. The expected size follows
// BUBBLE_MAX_CHANGED_RECTS.
static_assert(sizeof(bubble_frame_info) == 12 + 16 * BUBBLE_MAX_CHANGED_RECTS);
