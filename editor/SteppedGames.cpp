#include "editor/SteppedGames.h"

#include "bot/BotPersona.h"
#include "bot/PlaySession.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "gameplay/level/LevelData.h"
#include "kit/KivSoundEngine.h"
#include "play/GameLayer.h"
#include "screens/GameScene.h"

#include <algorithm>

namespace {

// As `bubble sim`: a game not over by then counts as not finished.
constexpr double kGameLimitSeconds = 900;

// Pauses every node of the tree that runs unpaused; they are given back to resume.
std::vector<eng::Ptr<eng::Node>> pauseTree(eng::Node* root) {
    std::vector<eng::Ptr<eng::Node>> paused;
    if (!root) return paused;
    root->visitInDrawOrder([&](eng::Node* node) {
        if (node->isRunning() && !node->isPaused()) paused.emplace_back(node);
    }, true);
    for (const auto& node : paused) node->pause();
    return paused;
}

void resume(std::vector<eng::Ptr<eng::Node>>& nodes) {
    for (const auto& node : nodes) node->resume();
    nodes.clear();
}

void removeSearchPath(const std::string& dir) {
    eng::FileUtils* files = eng::FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    const auto at = std::find(paths.begin(), paths.end(), dir);
    if (at == paths.end()) return;
    paths.erase(at);
    files->setSearchPaths(paths);
}

// The game's sound stays off while its frames run: the page hears only the editor.
class Muted {
public:
    Muted() : was_(KivSoundEngine::getInstance()->getIsSoundEnable()) { KivSoundEngine::getInstance()->setIsSoundEnable(false); }
    ~Muted() { KivSoundEngine::getInstance()->setIsSoundEnable(was_); }
    Muted(const Muted&) = delete;
    Muted& operator=(const Muted&) = delete;

private:
    bool was_;
};

} // namespace

struct SteppedGames::Running {
    eng::Ptr<eng::Scene> scene;
    std::unique_ptr<PlayBot> bot;
    GameLayer* layer = nullptr; // held by the scene
    std::vector<eng::Ptr<eng::Node>> paused; // its nodes, while the editor's frames run
    std::string searchPath;
};

SteppedGames::SteppedGames(std::vector<Game> games)
    : games_(std::move(games)), results_(games_.size()), cameUp_(games_.size(), false) {}

SteppedGames::~SteppedGames() { cancel(); }

void SteppedGames::cancel() {
    cancelled_ = true;
    if (!running_) return;
    // Its scene leaves the stage without having been the running one at the end.
    resume(running_->paused);
    running_->scene->onExit();
    running_->scene->cleanup();
    removeSearchPath(running_->searchPath);
    running_.reset();
}

bool SteppedGames::startNext() {
    const Game& game = games_[next_++];
    auto running = std::make_unique<Running>();
    running->searchPath = game.assetsDir.back() == '/' ? game.assetsDir : game.assetsDir + "/";
    eng::FileUtils::getInstance()->addSearchPath(running->searchPath, true);
    eng::Director* director = eng::Director::getInstance();
    // The scene is made and enters the stage as the running one, as the harness shows it.
    eng::Ptr<eng::Scene> editor = director->exchangeRunningScene(nullptr);
    GameLayer* layer = nullptr;
    {
        Muted muted;
        layer = PlaySession::open(hand_, game.level - 1, -1, game.seed);
        running->scene = director->exchangeRunningScene(editor);
    }
    if (!layer || !running->scene) {
        if (running->scene) {
            running->scene->onExit();
            running->scene->cleanup();
        }
        removeSearchPath(running->searchPath);
        return false;
    }
    const BotPersona* persona = BotPersona::byName(game.persona);
    running->bot = std::make_unique<PlayBot>(persona ? *persona : BotPersona::strong(), game.seed);
    running->layer = layer;
    running->paused = pauseTree(running->scene.get());
    running_ = std::move(running);
    return true;
}

void SteppedGames::finishRunning() {
    const size_t index = next_ - 1;
    results_[index] = running_->bot->result(running_->layer);
    results_[index].seed = games_[index].seed;
    cameUp_[index] = true;
    resume(running_->paused);
    running_->scene->onExit();
    running_->scene->cleanup();
    removeSearchPath(running_->searchPath);
    running_.reset();
}

bool SteppedGames::play(Clock::time_point until) {
    eng::Director* director = eng::Director::getInstance();
    eng::Ptr<eng::Scene> editor = director->exchangeRunningScene(running_->scene);
    std::vector<eng::Ptr<eng::Node>> editorNodes = pauseTree(editor.get());
    resume(running_->paused);
    const long limitFrames = static_cast<long>(kGameLimitSeconds / eng::testing::Harness::kFrame);
    const eng::EventDispatcher& touches = *director->getEventDispatcher();
    bool over = false;
    {
        Muted muted;
        // A turn the bot began (its finger down, a swap) is finished past the deadline: the
        // editor's frames never see the bot's finger.
        while (!over && (Clock::now() < until || touches.getActiveTouchCount() > 0)) {
            over = !running_->bot->step(running_->layer, limitFrames);
            if (!over) hand_.runFrames(1);
        }
    }
    if (!over) running_->paused = pauseTree(running_->scene.get());
    director->exchangeRunningScene(editor);
    resume(editorNodes);
    return over;
}

bool SteppedGames::work(Clock::time_point until) {
    eng::Director* director = eng::Director::getInstance();
    // The bot's hand is touch 0 too: while the designer's finger is down the games wait.
    if (director->getNextScene() || !director->getRunningScene() ||
        director->getEventDispatcher()->getActiveTouchCount() > 0)
        return cancelled_ || done() == total();
    while (!cancelled_ && Clock::now() < until) {
        if (!running_) {
            if (next_ >= games_.size()) break;
            if (!startNext()) continue;
        }
        if (play(until)) {
            // The result panel is up: the game's numbers are read before its scene goes.
            resume(running_->paused);
            finishRunning();
        }
    }
    return cancelled_ || (next_ >= games_.size() && !running_);
}
