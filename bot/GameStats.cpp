/*
 * Turns bot games into statistics: readSimResults() rebuilds results from JSON lines, and
 * summarise() counts them and takes medians and percentiles from sorted copies. Losses and
 * unfinished games stay in the shot, time and score figures, so these describe all the games
 * given.
 */
#include "bot/GameStats.h"

#include "engine/platform/JsonReader.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace {

// The rank is rounded up and clamped to at least 1: a share of 0.5 over 5 values gives rank 3, the
// third smallest, and a share of 0 gives the smallest.
template <typename T>
T percentile(std::vector<T> values, double share) {
    if (values.empty()) return T{};
    std::sort(values.begin(), values.end());
    // Nearest rank.
    const size_t rank = static_cast<size_t>(std::ceil(share * static_cast<double>(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

// An even count averages the two middle values, so 10, 20, 30 and 40 give 25.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 != 0 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int scorePercentile(std::vector<int> values, double share) { return percentile(std::move(values), share); }

PersonaStats summarise(const std::vector<PlayBot::Result>& games) {
    PersonaStats stats;
    std::vector<double> shots, seconds;
    std::vector<int> scores;
    for (const PlayBot::Result& game : games) {
        ++stats.games;
        if (game.won) ++stats.wins;
        if (!game.finished) ++stats.unfinished;
        shots.push_back(game.shots);
        seconds.push_back(game.seconds);
        scores.push_back(game.score);
        // The clamp keeps the index inside starShare's four slots; a loss goes to slot 0 whatever
        // stars it carries.
        const int stars = std::clamp(game.won ? game.stars : 0, 0, 3);
        stats.starShare[stars] += 1;
        if (game.won && stars == 0) ++stats.zeroStarWins;
        if (game.won && stars == 3) ++stats.threeStarWins;
    }
    // Leaves before the division below when there are no games.
    if (stats.games == 0) return stats;
    for (double& share : stats.starShare) share /= stats.games;
    stats.medianShots = median(shots);
    stats.medianSeconds = median(seconds);
    stats.scoreP10 = percentile(scores, 0.1);
    stats.scoreP50 = percentile(scores, 0.5);
    stats.scoreP90 = percentile(scores, 0.9);
    return stats;
}

// A file that cannot be opened gives an empty list. Within an object, a missing key or one of the
// wrong type reads as 0 or false, and the game still counts.
std::vector<PlayBot::Result> readSimResults(const std::string& file) {
    std::vector<PlayBot::Result> results;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        rapidjson::Document doc;
        if (!eng::JsonReader::parse(line, doc) || !doc.IsObject()) continue;
        auto number = [&](const char* key) {
            auto it = doc.FindMember(key);
            return it != doc.MemberEnd() && it->value.IsNumber() ? it->value.GetDouble() : 0.0;
        };
        auto flag = [&](const char* key) {
            auto it = doc.FindMember(key);
            return it != doc.MemberEnd() && it->value.IsBool() && it->value.GetBool();
        };
        PlayBot::Result r;
        r.level = static_cast<int>(number("level"));
        r.seed = static_cast<unsigned>(number("seed"));
        r.won = flag("won");
        r.finished = flag("finished");
        r.score = static_cast<int>(number("score"));
        r.stars = static_cast<int>(number("stars"));
        r.shots = static_cast<int>(number("shots"));
        r.seconds = number("seconds");
        r.maxCombo = static_cast<int>(number("max_combo"));
        if (auto it = doc.FindMember("persona"); it != doc.MemberEnd() && it->value.IsString()) r.persona = it->value.GetString();
        results.push_back(r);
    }
    return results;
}
