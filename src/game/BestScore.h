#pragma once
// The best score of each difficulty, kept in the settings store beside the app's other keys
// ("BestScoreEasy", "BestScoreMedium", "BestScoreHard"). A key that is missing, or holds what
// no game can score (below 0), reads as no best yet.

#include "game/Enums.h"

namespace sg {

class BestScore {
public:
    static const char* Key(Enums::GameDifficulty difficulty);
    static int Get(Enums::GameDifficulty difficulty);  // 0 when there is none
    // Stores `score` if it beats the stored best; true when it did.
    static bool Record(Enums::GameDifficulty difficulty, int score);
};

}  // namespace sg
