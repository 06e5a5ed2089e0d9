// Every call of the interface with bad arguments, stale handles, from the wrong thread and out
// of order: each answers its status and leaves the game as it was.

#include "tests/embed/EmbedFixture.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <thread>

namespace {

// NaN compares false with everything, itself included, so a range test written as "density <= 0"
// would let it through; the cases that use it need a check of its own.
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

// One way to spoil good settings, with the status bubble_create must then answer. The name is
// printed when an expectation fails, as the loop shares its lines between the cases.
struct CreateCase {
    const char* name;
    // Edits the settings in place. Paths are stored as bare c_str() pointers, so the strings
    // behind them must outlive the bubble_create call; here they are locals of the test.
    std::function<void(bubble_settings&)> spoil;
    int status;
};

} // namespace

TEST_F(EmbedTest, BadSettingsAreRefusedWithTheirStatusAndNoGame) {
    // This folder exists but holds nothing, which tells "no such folder" apart from "a folder
    // without the game's files"; both must answer the same status.
    const std::string empty = (root_ / "empty").string();
    std::filesystem::create_directories(empty);
    const std::string file = (root_ / "a-file").string();
    // The temporary stream closes at the end of this statement, so the file is on disk before any
    // case runs.
    std::ofstream(file) << "x";
    // A path below a regular file can't be made a folder whatever the user's rights, so this case
    // holds even when the tests run as root.
    const std::string underFile = file + "/record";
    // Two levels are absent here, "missing" and "record" inside it. The expected refusal means
    // bubble_create does not make a writable folder's parents.
    const std::string noParent = (root_ / "missing" / "record").string();
    const std::vector<CreateCase> cases = {
        {"no assets folder", [](bubble_settings& s) { s.assets_dir = nullptr; }, BUBBLE_ERR_NULL_ARGUMENT},
        {"no writable folder", [](bubble_settings& s) { s.writable_dir = nullptr; }, BUBBLE_ERR_NULL_ARGUMENT},
        {"width 0", [](bubble_settings& s) { s.width = 0; }, BUBBLE_ERR_BAD_SIZE},
        {"negative height", [](bubble_settings& s) { s.height = -5; }, BUBBLE_ERR_BAD_SIZE},
        {"width past the limit", [](bubble_settings& s) { s.width = BUBBLE_MAX_TARGET_SIZE + 1; }, BUBBLE_ERR_BAD_SIZE},
        {"height past the limit", [](bubble_settings& s) { s.height = 1 << 30; }, BUBBLE_ERR_BAD_SIZE},
        {"density 0", [](bubble_settings& s) { s.density = 0; }, BUBBLE_ERR_BAD_SIZE},
        {"density NaN", [](bubble_settings& s) { s.density = kNan; }, BUBBLE_ERR_BAD_SIZE},
        {"unknown device", [](bubble_settings& s) { s.device_kind = 2; }, BUBBLE_ERR_BAD_ARGUMENT},
        {"unknown start scene", [](bubble_settings& s) { s.start_scene = 3; }, BUBBLE_ERR_BAD_ARGUMENT},
        {"sample rate too low", [](bubble_settings& s) { s.audio_sample_rate = 7999; }, BUBBLE_ERR_BAD_ARGUMENT},
        {"three channels", [](bubble_settings& s) { s.audio_sample_rate = 44100; s.audio_channels = 3; },
         BUBBLE_ERR_BAD_ARGUMENT},
        {"assets folder missing", [&](bubble_settings& s) { s.assets_dir = noParent.c_str(); }, BUBBLE_ERR_MISSING_ASSETS},
        {"assets folder without the game", [&](bubble_settings& s) { s.assets_dir = empty.c_str(); },
         BUBBLE_ERR_MISSING_ASSETS},
        {"writable folder under a file", [&](bubble_settings& s) { s.writable_dir = underFile.c_str(); },
         BUBBLE_ERR_UNWRITABLE_FOLDER},
        {"writable folder is a file", [&](bubble_settings& s) { s.writable_dir = file.c_str(); },
         BUBBLE_ERR_UNWRITABLE_FOLDER},
        {"writable folder's parent missing", [&](bubble_settings& s) { s.writable_dir = noParent.c_str(); },
         BUBBLE_ERR_UNWRITABLE_FOLDER},
    };
    for (const CreateCase& c : cases) {
        // Fresh settings for each case, so one case's damage doesn't carry over and hide the next
        // one's status.
        bubble_settings s = settings();
        c.spoil(s);
        // Starts as a number that is not 0, so the check for 0 below proves that a refused create
        // writes the handle.
        bubble_game game = 12345;
        EXPECT_EQ(bubble_create(&s, &game), c.status) << c.name;
        EXPECT_EQ(game, 0) << c.name;
        EXPECT_STRNE(bubble_last_error(), "") << c.name;
    }
    bubble_settings s = settings();
    bubble_game game = 0;
    EXPECT_EQ(bubble_create(nullptr, &game), BUBBLE_ERR_NULL_ARGUMENT);
    // The settings are good here, so the game must be refused without being left running: a live
    // one with no handle would make the create() below answer BUBBLE_ERR_ALREADY_RUNNING.
    EXPECT_EQ(bubble_create(&s, nullptr), BUBBLE_ERR_NULL_ARGUMENT);
    // After all of that a good game still starts.
    create();
    // A successful create leaves no error text behind from the refusals before it.
    EXPECT_STREQ(bubble_last_error(), "");
}

TEST_F(EmbedTest, OneGameLivesAtATimeAndARecordHeldElsewhereIsRefused) {
    // O_CREAT makes the lock file but not its folder, so the folder has to be there first.
    std::filesystem::create_directories(writable_);
    // A flock belongs to the open file description, not to the process, so this descriptor can
    // play another holder although the test and the game share one process.
    const int fd = open((writable_ + "/UserDefault.sqlite.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
    bubble_settings s = settings();
    bubble_game game = 0;
    EXPECT_EQ(bubble_create(&s, &game), BUBBLE_ERR_RECORD_IN_USE);
    // Closing the descriptor drops the lock but leaves the file. The create() that follows thus
    // also shows that a leftover lock file alone doesn't block a start.
    close(fd);

    create();
    bubble_game second = 0;
    const std::string other = (root_ / "other").string();
    // A different folder, so the refusal comes from the limit of one game and not from the first
    // game's hold on its record.
    s.writable_dir = other.c_str();
    EXPECT_EQ(bubble_create(&s, &second), BUBBLE_ERR_ALREADY_RUNNING);
    EXPECT_EQ(second, 0);
    // The live game is untouched by the refusal.
    EXPECT_EQ(frames(3), 3);
}

TEST_F(EmbedTest, BadArgumentsToALiveGameAnswerTheirStatusAndChangeNothing) {
    create();
    uint8_t* px = pixels_.data();
    // Room for 32 frames of two channels, the largest pull asked for below.
    int16_t sound[64];
    struct Case {
        const char* name;
        std::function<int()> call;
        int status;
    };
    // The rows also fix which check wins. The game has no sound, yet a null buffer answers
    // BUBBLE_ERR_NULL_ARGUMENT and 0 frames BUBBLE_ERR_BAD_SIZE, so arguments are judged before
    // BUBBLE_ERR_NOT_SUPPORTED. A row of the picture takes 750 * 4 = 3000 bytes, so a stride of
    // 2999 is one byte short.
    const std::vector<Case> cases = {
        {"frame of handle 0", [&] { return bubble_frame(0, nowMs_, px, 3000, nullptr); }, BUBBLE_ERR_BAD_HANDLE},
        {"frame of a handle never issued", [&] { return bubble_frame(game_ + 1, nowMs_, px, 3000, nullptr); },
         BUBBLE_ERR_BAD_HANDLE},
        {"frame without a buffer", [&] { return bubble_frame(game_, nowMs_, nullptr, 3000, nullptr); },
         BUBBLE_ERR_NULL_ARGUMENT},
        {"stride too small", [&] { return bubble_frame(game_, nowMs_, px, 750 * 4 - 1, nullptr); }, BUBBLE_ERR_BAD_STRIDE},
        {"negative stride", [&] { return bubble_frame(game_, nowMs_, px, -3000, nullptr); }, BUBBLE_ERR_BAD_STRIDE},
        {"time NaN", [&] { return bubble_frame(game_, std::nan(""), px, 3000, nullptr); }, BUBBLE_ERR_BAD_ARGUMENT},
        {"time infinite", [&] { return bubble_frame(game_, INFINITY, px, 3000, nullptr); }, BUBBLE_ERR_BAD_ARGUMENT},
        {"resize to 0", [&] { return bubble_resize(game_, 0, 100, 1); }, BUBBLE_ERR_BAD_SIZE},
        {"resize negative", [&] { return bubble_resize(game_, 100, -1, 1); }, BUBBLE_ERR_BAD_SIZE},
        {"resize past the limit", [&] { return bubble_resize(game_, 16385, 100, 1); }, BUBBLE_ERR_BAD_SIZE},
        {"resize density 0", [&] { return bubble_resize(game_, 100, 100, 0); }, BUBBLE_ERR_BAD_SIZE},
        {"resize of handle 0", [&] { return bubble_resize(0, 100, 100, 1); }, BUBBLE_ERR_BAD_HANDLE},
        {"unknown touch phase", [&] { return bubble_touch(game_, 4, 0, 10, 10); }, BUBBLE_ERR_BAD_ARGUMENT},
        {"negative touch phase", [&] { return bubble_touch(game_, -1, 0, 10, 10); }, BUBBLE_ERR_BAD_ARGUMENT},
        {"touch at NaN", [&] { return bubble_touch(game_, BUBBLE_TOUCH_DOWN, 0, kNan, 10); }, BUBBLE_ERR_BAD_ARGUMENT},
        {"touch of handle 0", [&] { return bubble_touch(0, BUBBLE_TOUCH_DOWN, 0, 1, 1); }, BUBBLE_ERR_BAD_HANDLE},
        {"back of handle 0", [&] { return bubble_back(0); }, BUBBLE_ERR_BAD_HANDLE},
        {"pause of handle 0", [&] { return bubble_pause(0); }, BUBBLE_ERR_BAD_HANDLE},
        {"resume of handle 0", [&] { return bubble_resume(0); }, BUBBLE_ERR_BAD_HANDLE},
        {"sound of a silent game", [&] { return bubble_audio_pull(game_, sound, 32); }, BUBBLE_ERR_NOT_SUPPORTED},
        {"sound without a buffer", [&] { return bubble_audio_pull(game_, nullptr, 32); }, BUBBLE_ERR_NULL_ARGUMENT},
        {"sound of 0 frames", [&] { return bubble_audio_pull(game_, sound, 0); }, BUBBLE_ERR_BAD_SIZE},
        {"sound of handle 0", [&] { return bubble_audio_pull(0, sound, 32); }, BUBBLE_ERR_BAD_HANDLE},
        {"report to handle 0", [&] { return bubble_report_purchase_success(0, 2); }, BUBBLE_ERR_BAD_HANDLE},
        {"destroy of handle 0", [&] { return bubble_destroy(0); }, BUBBLE_ERR_BAD_HANDLE},
    };
    // The cases run against one live game in turn, so a call that wrongly took effect would still
    // show in the frames run after the loop.
    for (const Case& c : cases) {
        EXPECT_EQ(c.call(), c.status) << c.name;
        EXPECT_STRNE(bubble_last_error(), "") << c.name;
    }
    EXPECT_STREQ(bubble_status_name(BUBBLE_ERR_BAD_STRIDE), "BUBBLE_ERR_BAD_STRIDE");
    // A number that is no status still gets a readable text, so a host can print the result
    // without checking it.
    EXPECT_STREQ(bubble_status_name(999), "unknown status");
    // The game runs on as before, at its size.
    EXPECT_EQ(frames(2), 2);
}

TEST_F(EmbedTest, CallsFromAnotherThreadAreRefusedButItsReportsArePosted) {
    create();
    std::vector<int> answers;
    std::thread other([&] {
        uint8_t* px = pixels_.data();
        // A braced list is evaluated left to right, so destroy comes after the other calls. The
        // arguments are good, leaving the thread as the reason to refuse; the time is 100 ms on,
        // which would be five frames of 20 ms.
        answers = {bubble_frame(game_, nowMs_ + 100, px, 3000, nullptr), bubble_resize(game_, 100, 100, 1),
                   bubble_touch(game_, BUBBLE_TOUCH_DOWN, 0, 1, 1), bubble_back(game_), bubble_pause(game_),
                   bubble_resume(game_), bubble_destroy(game_)};
        // Added last, so that answers.back() is the report and the entries before it are the
        // refused calls.
        answers.push_back(bubble_report_comment_end(game_));
    });
    // The join comes before any ASSERT, since returning with a joinable thread would terminate the
    // process, and it makes the other thread's writes to answers visible here.
    other.join();
    ASSERT_EQ(answers.size(), 8u);
    // Stops one short of the end, as the last answer is the report, which may come from another
    // thread.
    for (size_t i = 0; i + 1 < answers.size(); ++i) EXPECT_EQ(answers[i], BUBBLE_ERR_WRONG_THREAD) << "call " << i;
    EXPECT_EQ(answers.back(), BUBBLE_OK);
    EXPECT_EQ(frames(1), 1) << "still live, still its size";
}

TEST_F(EmbedTest, ADestroyedHandleIsDeadForEveryCallAndNeverIssuedAgain) {
    create();
    // Kept apart from game_, which is cleared below and then takes the new handle.
    const bubble_game old = game_;
    ASSERT_EQ(bubble_destroy(old), BUBBLE_OK);
    game_ = 0;
    int16_t sound[8];
    EXPECT_EQ(bubble_frame(old, 0, pixels_.data(), 3000, nullptr), BUBBLE_ERR_BAD_HANDLE);
    EXPECT_EQ(bubble_touch(old, BUBBLE_TOUCH_DOWN, 0, 1, 1), BUBBLE_ERR_BAD_HANDLE);
    EXPECT_EQ(bubble_back(old), BUBBLE_ERR_BAD_HANDLE);
    EXPECT_EQ(bubble_pause(old), BUBBLE_ERR_BAD_HANDLE);
    EXPECT_EQ(bubble_resize(old, 10, 10, 1), BUBBLE_ERR_BAD_HANDLE);
    // The game had no sound, but a dead handle is reported ahead of that.
    EXPECT_EQ(bubble_audio_pull(old, sound, 4), BUBBLE_ERR_BAD_HANDLE);
    // Reports are posted for a later frame, yet the handle is checked at the call, so the host
    // learns at once that nobody will receive it.
    EXPECT_EQ(bubble_report_share_end(old), BUBBLE_ERR_BAD_HANDLE);
    // A second destroy answers a status instead of tearing down twice.
    EXPECT_EQ(bubble_destroy(old), BUBBLE_ERR_BAD_HANDLE);
    // The record was flushed on the way out.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(writable_) / "UserDefault.sqlite"));
    create();
    EXPECT_NE(game_, old);
    // Asked again with a new game live: the old handle must not reach its successor, so it is not
    // enough for the interface to check that some game is running.
    EXPECT_EQ(bubble_frame(old, 0, pixels_.data(), 3000, nullptr), BUBBLE_ERR_BAD_HANDLE);
}
