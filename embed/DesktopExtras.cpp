/*
 * Gives a host in the same process calls on the live game beyond the C interface. Each one first
 * looks the game up by handle and thread, so it must come from the thread that created the game; a
 * refused lookup returns its status, or an empty value where the function has no status. The work
 * is then done by the game, its demo or its editor session, while screenName() reads the
 * director's running scene.
 */
#include "embed/DesktopExtras.h"

#include "embed/EmbeddedGame.h"
#include "embed/LiveGame.h"
#include "editor/EditorSession.h"
#include "engine/platform/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "screens/ChooseLevelLayer.h"
#include "screens/GameScene.h"
#include "screens/LevelConfirmLayer.h"
#include "screens/LoadingScene.h"
#include "screens/MenuLayer.h"
#include "screens/SplashLayer.h"

namespace desktopextras {

int followDemo(bubble_game game, unsigned seed, BotDemo::Listener listener) {
    int status;
    EmbeddedGame* g = embedregistry::gameOnItsThread(game, status);
    if (!g) return status;
    BotDemo* demo = g->demo();
    // Returned without fail(), so bubble_last_error() keeps the text it had; only a refused lookup
    // sets one here.
    if (!demo) return BUBBLE_ERR_BAD_ARGUMENT;
    demo->setSeed(seed);
    demo->setListener(std::move(listener));
    return BUBBLE_OK;
}

int setOverlay(bubble_game game, eng::Ptr<eng::Node> overlay) {
    int status;
    EmbeddedGame* g = embedregistry::gameOnItsThread(game, status);
    if (!g) return status;
    g->setOverlay(std::move(overlay));
    return BUBBLE_OK;
}

FrameTimes lastFrameTimes(bubble_game game) {
    int status;
    EmbeddedGame* g = embedregistry::gameOnItsThread(game, status);
    // A refused lookup gives zeros, the same as a game that has had no frame yet.
    return g ? g->lastFrameTimes() : FrameTimes{};
}

} // namespace desktopextras

namespace desktopextras {

int snapshot(bubble_game game, uint8_t* pixels, int stride) {
    int status;
    EmbeddedGame* g = embedregistry::gameOnItsThread(game, status);
    if (!g) return status;
    if (!pixels) return BUBBLE_ERR_NULL_ARGUMENT;
    if (stride < g->width() * 4) return BUBBLE_ERR_BAD_STRIDE;
    return g->snapshot(pixels, stride) ? BUBBLE_OK : BUBBLE_ERR_LAUNCH_FAILED;
}

int useCheckWorkers(bubble_game game, const std::string& program, int games, int jobs) {
    int status;
    EmbeddedGame* g = embedregistry::gameOnItsThread(game, status);
    if (!g) return status;
    EditorSession* session = g->editorSession();
    // The session is null unless the game is the editor; an empty program path gets the same
    // status.
    if (!session || program.empty()) return BUBBLE_ERR_BAD_ARGUMENT;
    session->useCheckWorkers(program, games, jobs);
    return BUBBLE_OK;
}

std::string screenName(bubble_game game) {
    int status;
    // The director is shared by the whole process, so the lookup serves only to check the handle
    // and the thread.
    if (!embedregistry::gameOnItsThread(game, status)) return "";
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return "";
    // These two screens are told by the scene's own type; the others only by the layers inside it.
    if (dynamic_cast<GameScene*>(scene)) return "play";
    if (dynamic_cast<LoadingScene*>(scene)) return "loading";
    bool briefing = false, map = false, menu = false, splash = false;
    scene->visitInDrawOrder([&](eng::Node* node) {
        briefing = briefing || dynamic_cast<LevelConfirmLayer*>(node);
        map = map || dynamic_cast<ChooseLevelLayer*>(node);
        menu = menu || dynamic_cast<MenuLayer*>(node);
        splash = splash || dynamic_cast<SplashLayer*>(node);
    }, false);
    // Several layers can be present at once, so the order decides: a briefing found together with
    // the map gives "briefing".
    return briefing ? "briefing" : map ? "map" : menu ? "menu" : splash ? "splash" : "";
}

} // namespace desktopextras
