// The page around the game, as a phone player meets it (BrowserPage calls sg_web_page_*; the
// page's events come back through the exported _sg_web_page_* functions):
//  - sound starts on the first gesture the browser accepts, retried on each until it runs,
//    with a small "tap for sound" hint while it is silent;
//  - the screen stays awake while a game is played (Screen Wake Lock), not in the menus;
//  - hidden, the page pauses the game and its sound and goes on where it was when shown again;
//    the "turn your phone" screen (VR mode in portrait) and the back button's question pause
//    it the same way;
//  - the back button is one step back in the game's own flow (BrowserPage::Back), through an
//    entry of the page's own in the browser's history;
//  - the game's end (EXIT) leaves a "thanks for playing" screen with a way to play again.
// The elements are the shell's (shell.html): #sound-hint, #turn-phone, #confirm-back, #ended.

var LibrarySpaceGazePage = {
  $SGPage__deps: ['$AL'],
  $SGPage: {
    owner: 0,
    pauses: {},           // why the game is paused: hidden, portrait, confirm
    paused: false,
    playState: 0,         // Application::PlayState: 0 idle, 1 playing, 2 at stake
    vr: false,            // the game's own stereo is on (VR mode without a WebXR session)
    wakeLock: null,
    guarded: false,       // the page's entry is on top of the browser's history
    ended: false,
    audioHeld: [],        // contexts the pause suspended, resumed with the game

    el: function (id) { return document.getElementById(id); },
    show: function (id, on) {
      var e = SGPage.el(id);
      if (e) e.hidden = !on;
    },

    contexts: function () {
      var out = [];
      if (typeof AL !== 'undefined' && AL.contexts)
        for (var id in AL.contexts) if (AL.contexts[id] && AL.contexts[id].audioCtx) out.push(AL.contexts[id].audioCtx);
      return out;
    },

    // ---- Sound ------------------------------------------------------------------------------
    silent: function () {
      return SGPage.contexts().some(function (c) { return c.state !== 'running'; });
    },
    updateSoundHint: function () {
      SGPage.show('sound-hint', !SGPage.ended && !SGPage.paused && SGPage.silent());
    },
    // Each accepted gesture asks again until every context runs: a browser may refuse one
    // (too early, not a gesture it counts) and accept the next.
    resumeAudio: function () {
      if (SGPage.paused || SGPage.ended) return;
      SGPage.contexts().forEach(function (c) {
        if (c.state === 'suspended') c.resume().then(SGPage.updateSoundHint, SGPage.updateSoundHint);
      });
    },

    // ---- Pausing ----------------------------------------------------------------------------
    setPause: function (why, on) {
      if (on) SGPage.pauses[why] = true;
      else delete SGPage.pauses[why];
      var paused = Object.keys(SGPage.pauses).length > 0;
      if (paused === SGPage.paused) return;
      SGPage.paused = paused;
      Module['_sg_web_page_pause'](SGPage.owner, paused ? 1 : 0);
      if (paused) {
        SGPage.audioHeld = SGPage.contexts().filter(function (c) { return c.state === 'running'; });
        SGPage.audioHeld.forEach(function (c) { c.suspend(); });
      } else {
        SGPage.audioHeld.forEach(function (c) { c.resume().then(SGPage.updateSoundHint, function () {}); });
        SGPage.audioHeld = [];
      }
      SGPage.updateWakeLock();
      SGPage.updateSoundHint();
    },

    // ---- Screen wake lock -------------------------------------------------------------------
    updateWakeLock: function () {
      var want = SGPage.playState !== 0 && !SGPage.ended && document.visibilityState === 'visible';
      if (want && !SGPage.wakeLock && navigator.wakeLock) {
        var pending = SGPage.wakeLock = {pending: true};
        navigator.wakeLock.request('screen').then(function (lock) {
          if (SGPage.wakeLock !== pending) { lock.release(); return; }
          SGPage.wakeLock = lock;
          // The browser lets go of it by itself when the page is hidden.
          lock.addEventListener('release', function () {
            if (SGPage.wakeLock === lock) SGPage.wakeLock = null;
          });
        }, function () {
          if (SGPage.wakeLock === pending) SGPage.wakeLock = null;
        });
      } else if (!want && SGPage.wakeLock) {
        var lock = SGPage.wakeLock;
        SGPage.wakeLock = null;
        if (lock.release) lock.release();
      }
    },

    // ---- Portrait ---------------------------------------------------------------------------
    updateOrientation: function () {
      var portrait = SGPage.vr && !SGPage.ended && window.innerHeight > window.innerWidth;
      SGPage.show('turn-phone', portrait);
      SGPage.setPause('portrait', portrait);
    },

    // ---- Back button ------------------------------------------------------------------------
    // An entry made without the player's activation is one the browser's back skips, so the
    // page's own entry goes on with a gesture.
    guard: function () {
      if (SGPage.guarded || SGPage.ended) return;
      SGPage.guarded = true;
      history.pushState({sg: 'game'}, '');
    },
    onPopState: function () {
      if (!SGPage.guarded || SGPage.ended) return;
      SGPage.guarded = false;
      if (SGPage.el('confirm-back') && !SGPage.el('confirm-back').hidden) {
        SGPage.answerBack(false);
        SGPage.guard();
        return;
      }
      if (!Module['_sg_web_page_back'](SGPage.owner, 0)) {
        SGPage.show('confirm-back', true);
        SGPage.setPause('confirm', true);
      }
      SGPage.guard();
    },
    answerBack: function (leave) {
      SGPage.show('confirm-back', false);
      SGPage.setPause('confirm', false);
      if (leave) Module['_sg_web_page_back'](SGPage.owner, 1);
    },

    onGesture: function (e) {
      if (!e.isTrusted) return;
      SGPage.resumeAudio();
      SGPage.guard();
    },
  },

  sg_web_page_init__deps: ['$SGPage'],
  sg_web_page_init: function (owner) {
    SGPage.owner = owner;
    ['pointerup', 'click', 'keydown', 'touchend'].forEach(function (t) {
      window.addEventListener(t, SGPage.onGesture, true);
    });
    document.addEventListener('visibilitychange', function () {
      SGPage.setPause('hidden', document.visibilityState === 'hidden');
      SGPage.updateWakeLock();
    });
    window.addEventListener('resize', SGPage.updateOrientation);
    window.addEventListener('popstate', SGPage.onPopState);
    SGPage.contexts().forEach(function (c) { c.addEventListener('statechange', SGPage.updateSoundHint); });
    var button = function (id, fn) {
      var b = SGPage.el(id);
      if (b) b.addEventListener('click', fn);
    };
    button('confirm-leave', function () { SGPage.answerBack(true); });
    button('confirm-stay', function () { SGPage.answerBack(false); });
    button('play-again', function () { location.reload(); });
    if (document.visibilityState === 'hidden') SGPage.setPause('hidden', true);
    SGPage.updateSoundHint();
  },

  // The game's first frame is on the screen: the loading bar goes.
  sg_web_page_drawn__deps: ['$SGPage'],
  sg_web_page_drawn: function () {
    if (Module['sgLoaded']) Module['sgLoaded']();
  },

  sg_web_page_play__deps: ['$SGPage'],
  sg_web_page_play: function (state) {
    SGPage.playState = state;
    SGPage.updateWakeLock();
  },

  sg_web_page_vr__deps: ['$SGPage'],
  sg_web_page_vr: function (on) {
    SGPage.vr = !!on;
    SGPage.updateOrientation();
  },

  sg_web_page_ended__deps: ['$SGPage'],
  sg_web_page_ended: function () {
    SGPage.ended = true;
    SGPage.pauses = {};
    SGPage.show('confirm-back', false);
    SGPage.show('turn-phone', false);
    SGPage.updateWakeLock();
    SGPage.updateSoundHint();
    SGPage.contexts().forEach(function (c) { if (c.state === 'running') c.suspend(); });
    if (document.fullscreenElement && document.exitFullscreen) document.exitFullscreen().catch(function () {});
    var canvas = Module['canvas'];
    if (canvas) canvas.style.visibility = 'hidden';
    SGPage.show('ended', true);
    // The page's own entry has nothing left to go back to: the next back leaves the page.
    if (SGPage.guarded) {
      SGPage.guarded = false;
      history.back();
    }
  },
};

autoAddDeps(LibrarySpaceGazePage, '$SGPage');
mergeInto(LibraryManager.library, LibrarySpaceGazePage);
