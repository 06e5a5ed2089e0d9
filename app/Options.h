#pragma once
// Parsed command line of `bubble`. Unknown flags and bad numbers are reported, not guessed.

#include <string>
#include <vector>

// Games per level and persona of `balance` when neither --runs nor --seeds says.
constexpr int kDefaultBalanceRuns = 20;

struct Options {
    std::string command = "play"; // play, shot, sim, levels, balance, edit
    int level = -1;               // 1-based as the player sees it; -1 = not given
    std::string scene;            // shot: splash, menu, map, briefing, loading, play
    double seconds = 1.0;         // shot: virtual seconds to run before the picture;
                                  // sim, balance: game seconds a game may last (when given)
    bool secondsGiven = false;
    std::string out;              // shot: PNG path; balance: folder of the table and chart
    unsigned seed = 1;            // sim
    int runs = 0;                 // sim (1 when not given), balance (20 when not given)
    unsigned seedsFrom = 1;       // balance: --seeds A-B, the tuning seeds (else 1…runs)
    unsigned seedsTo = 0;
    unsigned holdoutFrom = 1;     // balance: --holdout A-B, seeds played again apart (none: empty)
    unsigned holdoutTo = 0;
    int levelsFrom = 1;           // balance: --levels A-B
    int levelsTo = 70;
    int jobs = 0;                 // balance: processes at once; 0 = the machine's cores
    std::string json;             // sim: results file
    std::string persona = "strong"; // sim: strong or casual
    std::string dataDir;          // writable directory (record, settings)
    std::string assetsDir;        // resources folder to search first
    std::string levelsDir;        // edit, shot of the editor: the level sources folder
    std::string lang;             // en or zh
    bool ipad = false;
    bool sandboxStore = false;
    bool demo = false;            // play: the bot plays in the window, level after level
    bool stats = false;           // play: frame times in a corner, a summary on exit
    std::string configUrl;
    std::vector<std::string> given; // the flags on the command line, in order
};

// Fills `out`; on failure returns false and puts a one-line reason into `error`.
bool parseOptions(int argc, char** argv, Options& out, std::string& error);
