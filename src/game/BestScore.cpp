/*
 * Gives each difficulty its own settings key, and reads and raises the score held there. Record
 * compares through Get, so a negative stored value counts as zero there too.
 */
#include "game/BestScore.h"

#include "platform/app/SettingsStore.h"

namespace sg {

const char* BestScore::Key(Enums::GameDifficulty difficulty) {
    switch (difficulty) {
        case Enums::GameDifficulty::easy:
            return "BestScoreEasy";
        case Enums::GameDifficulty::medium:
            return "BestScoreMedium";
        case Enums::GameDifficulty::hard:
            return "BestScoreHard";
    }
    return "BestScoreHard";  // the director treats any other value as hard, so does this
}

int BestScore::Get(Enums::GameDifficulty difficulty) {
    const int stored = SettingsStore::Get().GetInt(Key(difficulty), 0);
    return stored > 0 ? stored : 0;
}

bool BestScore::Record(Enums::GameDifficulty difficulty, int score) {
    // A tie is no new best, and a score of 0 is never stored.
    if (score <= Get(difficulty)) return false;
    SettingsStore::Get().SetInt(Key(difficulty), score);
    return true;
}

}  // namespace sg
