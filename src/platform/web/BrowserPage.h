#pragma once
// The page around the game (library_page.js): what the page must know of the game and what the
// game must hear from the page. It tells the page when a game is being played (the screen stays
// awake), when the game's own stereo is on without a WebXR session (portrait gets the "turn
// your phone" screen), when the first frame is drawn and when the game has ended; it takes the
// page's pause (hidden, or a screen over the game) and its back button.
//
//   BrowserPage page(engine);
//   each frame: page.BeforeFrame(xrSessionRunning); if (!page.paused()) { frame; page.AfterFrame(); }
//   at the end: page.Ended();

namespace sg {

class Engine;

class BrowserPage {
public:
    explicit BrowserPage(Engine& engine);
    BrowserPage(const BrowserPage&) = delete;
    BrowserPage& operator=(const BrowserPage&) = delete;

    void BeforeFrame(bool xrSessionRunning);
    void AfterFrame();
    void Ended();
    bool paused() const { return paused_; }

    // From the page.
    void SetPaused(bool paused);
    // The back button: the game's back key, one step back in its own flow. False, and nothing
    // done, when that would end a game at stake and the player has not confirmed it.
    bool Back(bool confirmed);

private:
    Engine* engine_;
    bool paused_ = false;
    bool drawn_ = false;
    int playState_ = -1;  // as last told to the page
    int ownStereo_ = -1;
};

}  // namespace sg
