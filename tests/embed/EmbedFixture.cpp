/*
 * Runs the game through its C interface as a host would, with a clock, a folder and callbacks that
 * the test controls. The constructor prepares these, settings() points at them, and create()
 * starts the game and draws its first frame. After that time moves only through frames(), which
 * the tap helpers also use, so a test decides how much happens between two touches. The settings
 * hold pointers to the fixture's own strings and callback table, which therefore have to outlive
 * the game.
 */
#include "tests/embed/EmbedFixture.h"

#include "screens/DailyRewardLayer.h"
#include "screens/MenuLayer.h"

#include <cstdlib>

namespace {

// Callbacks that come through here also record the thread they were called on, so a test can check
// where the game calls its host.
RecordedHost* self(void* user) {
    auto* host = static_cast<RecordedHost*>(user);
    host->threads.push_back(std::this_thread::get_id());
    return host;
}

} // namespace

bubble_host_callbacks RecordedHost::table() {
    // Zeroed first, so a callback not set below stays null, the mark of one this host does not
    // offer.
    bubble_host_callbacks t{};
    // The table points back at this object, so a RecordedHost must stay where it is for as long as
    // the table is in use.
    t.user = this;
    t.purchase_item = [](void* u, int index) {
        RecordedHost* host = self(u);
        host->calls.push_back("purchase_item");
        host->purchases.push_back(index);
    };
    t.show_toast = [](void* u, const char* message) {
        RecordedHost* host = self(u);
        host->calls.push_back("show_toast");
        host->toasts.push_back(message);
    };
    t.open_web_url = [](void* u, const char* url) {
        RecordedHost* host = self(u);
        host->calls.push_back("open_web_url");
        host->urls.push_back(url);
    };
    t.show_exit_view = [](void* u) { self(u)->calls.push_back("show_exit_view"); };
    t.quit = [](void* u) { self(u)->calls.push_back("quit"); };
    t.is_show_store = [](void*) { return 1; };
    return t;
}

EmbedTest::EmbedTest() {
    // Set before any game exists, so each test starts at the same moment whatever the day.
    eng::Clock::setVirtual(kEpochMs);
    // mkdtemp writes the folder's name over the X's, so this has to be a writable array and not a
    // literal.
    char pattern[] = "/tmp/bubble-embed-XXXXXX";
    root_ = mkdtemp(pattern);
    assets_ = BUBBLE_RESOURCES_DIR;
    // Only named here, not created, so a test can tell by its existence whether the game wrote
    // anything.
    writable_ = (root_ / "record").string();
    table_ = host_.table();
}

EmbedTest::~EmbedTest() {
    // The game goes first, while its folder and the virtual clock are still there. Tests that
    // destroy it themselves set game_ to 0 so that it is not destroyed twice.
    if (game_) bubble_destroy(game_);
    eng::Clock::useRealTime();
    // With an error code remove_all reports a failure instead of throwing, which a destructor must
    // not do.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

bubble_settings EmbedTest::settings() {
    bubble_settings s;
    bubble_settings_init(&s);
    s.assets_dir = assets_.c_str();
    s.writable_dir = writable_.c_str();
    s.language = "en";
    // Nothing to fetch: the built-in configuration holds, the same in every run.
    s.config_url = "http://127.0.0.1:9/app/bubble/bubble.json";
    s.callbacks = &table_;
    return s;
}

void EmbedTest::create(const bubble_settings& s) {
    ASSERT_EQ(bubble_create(&s, &game_), BUBBLE_OK) << bubble_last_error();
    ASSERT_NE(game_, 0);
    width_ = s.width;
    height_ = s.height;
    pixels_.assign(size_t(width_) * size_t(height_) * 4, 0);
    ASSERT_EQ(bubble_frame(game_, nowMs_, pixels_.data(), width_ * 4, &last_), BUBBLE_OK);
}

// Each call moves the host's clock by 20 ms, so 50 make one second. It returns how many frames the
// game reports having run, which need not equal count.
int EmbedTest::frames(int count) {
    int ran = 0;
    for (int i = 0; i < count; ++i) {
        nowMs_ += 20;
        EXPECT_EQ(bubble_frame(game_, nowMs_, pixels_.data(), width_ * 4, &last_), BUBBLE_OK) << bubble_last_error();
        ran += last_.frames_run;
    }
    return ran;
}

eng::Vec2 EmbedTest::pixelOf(const eng::Vec2& design) const {
    return eng::Director::getInstance()->convertToPixel(design);
}

void EmbedTest::tapDesign(const eng::Vec2& design) {
    const eng::Vec2 p = pixelOf(design);
    ASSERT_EQ(bubble_touch(game_, BUBBLE_TOUCH_DOWN, 7, p.x, p.y), BUBBLE_OK);
    // The press gets a frame of its own before the release, so the game sees two separate events.
    frames(1);
    ASSERT_EQ(bubble_touch(game_, BUBBLE_TOUCH_UP, 7, p.x, p.y), BUBBLE_OK);
    frames(1);
}

eng::Vec2 EmbedTest::centreOf(const eng::Node* node) {
    const eng::Size size = node->getContentSize();
    // Half the content size in the node's own space is its middle wherever its anchor point lies.
    return node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
}

void EmbedTest::tapNode(const eng::Node* node) {
    ASSERT_NE(node, nullptr);
    tapDesign(centreOf(node));
}

// The daily reward panel opens over the menu and would take the taps, so this waits for each in
// turn, closes the panel and returns once it is gone.
void EmbedTest::quietMenu() {
    ASSERT_TRUE(until([] { return findInScene<MenuLayer>() != nullptr; }, 2));
    ASSERT_TRUE(until([] { return findInScene<DailyRewardLayer>() != nullptr; }, 1));
    tapNode(findInScene<DailyRewardLayer>()->getCloseButton());
    ASSERT_TRUE(until([] { return findInScene<DailyRewardLayer>() == nullptr; }, 1));
}
