/*
 * Carries the editor's work from one scene to the next: it loads and saves levels through folder_,
 * holds the draft, and hands it to a test-play or a check. Opening a level replaces the draft and
 * the target and drops the check, so none is left over from the level before. A test-play puts a
 * copy of the draft in a temporary folder on the file search path and switches scenes;
 * returnFromPlay() takes the path away again and builds a new editor scene. Outcomes such as a
 * refused save are left in message_ for the scene to show.
 */
#include "editor/EditorSession.h"

#include "editor/EditorScene.h"
#include "editor/SettingsProposal.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "gameplay/level/DifficultyCurve.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/level/LevelSourceFormat.h"
#include "guide/GuideManager.h"
#include "progress/GameData.h"
#include "screens/LoadingScene.h"
#include "ui/PanelActions.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A failed load gives a fresh blank level, not whatever the attempt left in `level`, and the
// reason goes into the message.
EditedLevel loadOrBlank(const LevelFolder& folder, int number, std::string& message) {
    EditedLevel level;
    std::string problem;
    if (folder.load(number, level, problem)) {
        message = "Opened " + folder.pathOf(number);
        return level;
    }
    message = "New level " + std::to_string(number) + " (" + problem + ")";
    return EditedLevel::blank(number);
}

// Matches the folder with and without a trailing slash and removes repeated entries too; the other
// paths keep their order.
void removeSearchPath(const std::string& dir) {
    eng::FileUtils* files = eng::FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    paths.erase(std::remove_if(paths.begin(), paths.end(),
                               [&](const std::string& p) { return p == dir || p == dir + "/"; }),
                paths.end());
    files->setSearchPaths(paths);
}

} // namespace

EditorSession::EditorSession(const Settings& settings) : settings_(settings), folder_(settings.levelsDir) {
    // Done in the body, not the initialiser list: message_ is declared after draft_ and must exist
    // before loadOrBlank() writes to it.
    draft_ = std::make_unique<LevelDraft>(loadOrBlank(folder_, settings.level, message_));
    target_ = difficulty::casualWinTarget(settings.level);
}

EditorSession::~EditorSession() {
    check_.reset();
    if (!playAssets_.empty()) {
        // The path goes before the folder, so no lookup is sent to a deleted directory. The
        // error_code form of remove_all reports a failure without throwing, which suits a
        // destructor.
        removeSearchPath(playAssets_);
        std::error_code ignored;
        fs::remove_all(playAssets_, ignored);
    }
}

bool EditorSession::open(int number) {
    if (number < 1 || number > LevelData::kMaxLevelIndex) return false;
    // Remembers which level was warned about. With unsaved work on level 5, asking for 6 warns,
    // asking for 4 then warns again, and a second request for 4 goes through.
    if (draft_->unsaved() && pendingOpen_ != number) {
        pendingOpen_ = number;
        message_ = "Level " + std::to_string(draft_->level().number) +
                   " has unsaved changes: save first, or tap again to drop them";
        return false;
    }
    pendingOpen_ = 0;
    check_.reset();
    draft_ = std::make_unique<LevelDraft>(loadOrBlank(folder_, number, message_));
    target_ = difficulty::casualWinTarget(number);
    return true;
}

bool EditorSession::save() {
    std::string problem;
    const EditedLevel& level = draft_->level();
    if (!folder_.save(level, problem)) {
        message_ = problem;
        return false;
    }
    // Reached only when the file was written, so a failed save leaves the draft marked as unsaved.
    draft_->markSaved();
    message_ = "Saved " + fs::absolute(folder_.pathOf(level.number)).lexically_normal().string();
    if (settings_.offerSaved) {
        const std::string name = fs::path(folder_.pathOf(level.number)).filename().string();
        settings_.offerSaved(name, formatLevelSource(level.source, level.theme));
        message_ = "Saved " + name + " here (a reload keeps it) and offered it as a download with its level-table "
                   "lines: put it in resources/levels/ to build it into the game";
    }
    return true;
}

// Plays the draft as it stands, saved or not. The steps that can fail come first, so an early
// return leaves the search path, the player's data and the scene untouched.
bool EditorSession::play() {
    if (playAssets_.empty()) {
        std::string pattern = (fs::temp_directory_path() / "bubble-play-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, hence the writable buffer. playAssets_ is set
        // only on success, and later test-plays reuse the folder.
        if (!::mkdtemp(pattern.data())) {
            message_ = "No temporary folder for the test-play";
            return false;
        }
        playAssets_ = pattern;
    }
    std::string problem;
    if (!folder_.writeStoredCopy(draft_->level(), playAssets_, problem)) {
        message_ = "Cannot test-play: " + problem;
        return false;
    }
    eng::FileUtils::getInstance()->addSearchPath(playAssets_, true);
    // The test-play is the level alone: no lesson over it, and hearts enough to start.
    GuideManager::getInstance()->setIsGuideOpened(false);
    GameData::getInstance()->fillHeart();
    // LevelData is given one less than the editor's number: level 5 is passed as 4.
    LevelData::getInstance()->setLevel(draft_->level().number - 1);
    PanelActions::Routes routes;
    // The route holds a pointer to this session, so the session must outlive the play screen.
    routes.showLevelMap = [this] { returnFromPlay(); };
    routes.openCoinStore = [] { return false; };
    PanelActions::setRoutes(std::move(routes));
    eng::Director::getInstance()->replaceScene(LoadingScene::create());
    return true;
}

void EditorSession::returnFromPlay() {
    // Just the search path is dropped; the folder stays for the next test-play.
    removeSearchPath(playAssets_);
    message_ = "Back from the test-play of level " + std::to_string(draft_->level().number);
    eng::Director::getInstance()->replaceScene(EditorScene::create(this));
}

bool EditorSession::startCheck() {
    LevelCheck::Request request;
    request.program = settings_.program;
    request.games = settings_.checkGames;
    request.jobs = settings_.checkJobs;
    std::string problem;
    // Replaces the previous check even when the start fails, which leaves check_ null.
    check_ = LevelCheck::start(draft_->level(), folder_, request, problem);
    if (!check_) message_ = "Cannot check: " + problem;
    return check_ != nullptr;
}

void EditorSession::setTarget(double rate) { target_ = std::clamp(rate, 0.05, 1.0); }

bool EditorSession::applyProposal() {
    // Needs a finished check that was not cancelled; otherwise the draft stays as it is.
    if (!check_ || !check_->poll() || check_->cancelled()) return false;
    // The proposal is worked out from the level the check holds, while the result goes into the
    // current draft.
    const SettingsProposal proposal =
        proposeSettings(check_->level(), check_->casualGames(), check_->openBudgetGames(), target_);
    const bool changed = draft_->change([&](EditedLevel& level) {
        // The budget is touched only when the proposal changes it; the three-star score is written
        // regardless. Both sit in one change() call so that a single undo takes them back
        // together.
        if (proposal.changesBudget) level.setBudget(proposal.budget);
        level.source.threeStars = proposal.threeStars;
    });
    message_ = changed ? "Applied: budget " + std::to_string(draft_->level().budget()) + ", three stars " +
                             std::to_string(draft_->level().source.threeStars) + " (Check again to confirm)"
                       : "The level already has the proposed settings";
    return changed;
}
