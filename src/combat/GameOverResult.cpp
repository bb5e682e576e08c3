/*
 * Fills in the result texts that are present and stores the score on the first call only.
 */
#include "combat/GameOverResult.h"

#include <algorithm>
#include <cstdio>

#include "game/BestScore.h"
#include "game/GameGlobal.h"
#include "platform/ui/Text.h"

namespace sg {

void GameOverResult::Show(int score) {
    if (!recorded_) {
        // Read before Record, which may replace it: with 120 stored and 150 scored, the test below
        // must compare 150 with 120.
        bestBefore_ = BestScore::Get(GameGlobal::gameDifficulty);
        BestScore::Record(GameGlobal::gameDifficulty, score);
        recorded_ = true;
    }
    const bool newBest = score > bestBefore_;
    char line[48];
    if (txtResultScore) {
        std::snprintf(line, sizeof line, "SCORE %d", score);
        txtResultScore->SetText(line);
    }
    if (txtBest) {
        std::snprintf(line, sizeof line, "BEST %d", std::max(score, bestBefore_));
        txtBest->SetText(line);
    }
    if (txtNewBest) txtNewBest->SetEnabled(newBest);
}

}  // namespace sg
