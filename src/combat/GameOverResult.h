#pragma once
// The game-over panel's result: the run's score, the best score of the difficulty played, and a
// "new best" mark that shows only when this run set it. Showing the result is what stores a new
// best, once per game; a repeated game over shows the same result again.

#include "platform/core/Component.h"

namespace sg {

class Text;

class GameOverResult : public Component {
public:
    // ---- Scene data ----------------------------------------------------------------------------
    Text* txtResultScore = nullptr;
    Text* txtBest = nullptr;
    Text* txtNewBest = nullptr;  // enabled only for a new best

    void Show(int score);

private:
    bool recorded_ = false;
    int bestBefore_ = 0;  // the stored best as the game ended, before this run's score
};

}  // namespace sg
