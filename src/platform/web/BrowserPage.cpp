/*
 * Keeps the web page and the game in step: play state and stereo go out when they change, pause
 * and back requests come in. The constructor hands `this` to the page, and the exported functions
 * at the end cast it back, so the object must live as long as the page may call them.
 */
#include "platform/web/BrowserPage.h"

#include <SDL.h>
#include <emscripten.h>

#include "platform/runtime/Engine.h"

// library_page.js
extern "C" {
void sg_web_page_init(void* owner);
void sg_web_page_drawn();
void sg_web_page_play(int state);
void sg_web_page_vr(int on);
void sg_web_page_ended();
}

namespace sg {

BrowserPage::BrowserPage(Engine& engine) : engine_(&engine) { sg_web_page_init(this); }

void BrowserPage::BeforeFrame(bool xrSessionRunning) {
    const int play = int(engine_->app().playState());
    if (play != playState_) sg_web_page_play(playState_ = play);
    const int own = engine_->xr().enabled() && !xrSessionRunning ? 1 : 0;
    // ownStereo_ starts at -1, which is neither 0 nor 1, so the first call always tells the page.
    if (own != ownStereo_) sg_web_page_vr(ownStereo_ = own);
}

void BrowserPage::AfterFrame() {
    if (drawn_) return;
    drawn_ = true;
    sg_web_page_drawn();
}

void BrowserPage::Ended() { sg_web_page_ended(); }

void BrowserPage::SetPaused(bool paused) {
    // Repeated requests stop here, so the clock gets one Pause for each Resume.
    if (paused == paused_) return;
    paused_ = paused;
    Clock& clock = engine_->world().clock();
    paused ? clock.Pause() : clock.Resume();
}

bool BrowserPage::Back(bool confirmed) {
    if (!confirmed && engine_->app().playState() == Application::PlayState::AtStake) return false;
    // The back key's press and release, through the window's own events: the game reads it in
    // its next frame as it reads Escape on a desktop.
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = SDLK_ESCAPE;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&e);
    // The same event is sent again: the key fields still hold Escape, and only type and state
    // change.
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
    return true;
}

}  // namespace sg

extern "C" {

EMSCRIPTEN_KEEPALIVE void sg_web_page_pause(void* owner, int paused) {
    static_cast<sg::BrowserPage*>(owner)->SetPaused(paused != 0);
}

EMSCRIPTEN_KEEPALIVE int sg_web_page_back(void* owner, int confirmed) {
    return static_cast<sg::BrowserPage*>(owner)->Back(confirmed != 0) ? 1 : 0;
}
}
