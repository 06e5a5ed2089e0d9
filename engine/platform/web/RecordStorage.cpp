#include "engine/platform/RecordStorage.h"

// In the browser the record's folder is an IndexedDB-backed file system that the page mounts
// and loads before it creates the game (bubble-module.js). Every commit asks the page to copy
// it back; the page reports whether the browser kept it.

#include <emscripten.h>

namespace {
// Until the page says its folder is mounted, nothing written survives a reload.
std::string g_problem = "the browser's storage is not open";
} // namespace

EM_JS(void, bubble_web_record_committed, (), {
    if (Module["bubbleRecordCommitted"]) Module["bubbleRecordCommitted"]();
});

// Called by bubble-module.js: whether the record's place can keep it, and why not.
extern "C" EMSCRIPTEN_KEEPALIVE void bubble_web_storage_state(int ok, const char* reason) {
    g_problem = ok ? "" : reason && *reason ? reason : "the browser cannot store the record";
}

namespace eng::recordstorage {

void committed() { bubble_web_record_committed(); }

std::string problem() { return g_problem; }

} // namespace eng::recordstorage
