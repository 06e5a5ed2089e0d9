/*
 * Plays one bot game and tells whether the play screen opened. The order matters: writable path,
 * shared options, host and fresh singletons are all in place before the level opens, and the bot
 * then plays it up to the time limit.
 */
#include "app/BotGame.h"

#include "app/CommonOptions.h"
#include "embed/ThrowawayRecord.h"
#include "engine/platform/FileUtils.h"
#include "engine/testing/Harness.h"
#include "bot/PlaySession.h"
#include "screens/GameSingletons.h"
#include "platform/Host.h"
#include "platform/RecordingHost.h"

double botGameLimitSeconds(const Options& options) {
    return options.secondsGiven ? options.seconds : kBotGameLimitSeconds;
}

bool playBotGame(const Options& options, unsigned seed, PlayBot::Result& result) {
    bool built = false;
    {
        ThrowawayRecord record;
        eng::testing::Harness harness;
        // Comes before the shared options, so that a --data-dir among them can replace the
        // throwaway path.
        if (!record.path().empty()) eng::FileUtils::getInstance()->setWritablePath(record.path());
        applyCommonOptions(options);
        // Offers and ads answer as a host without services would.
        RecordingHost host;
        Host::setCurrent(&host);
        resetGameSingletons();
        // --level counts from 1 and the screen from 0: level 5 opens as 4.
        if (GameLayer* layer = PlaySession::open(harness, options.level - 1, -1, seed)) {
            built = true;
            const BotPersona* persona = BotPersona::byName(options.persona);
            PlayBot bot(harness, persona ? *persona : BotPersona::strong(), seed);
            result = bot.play(layer, botGameLimitSeconds(options));
            result.seed = seed;
        }
    }
    resetGameSingletons();
    Host::setCurrent(nullptr);
    return built;
}
