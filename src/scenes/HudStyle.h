#pragma once
// The one look of every head-up text and panel in the play scene (combat HUD, game-over card,
// tour status and subtitles), and its sizes, which are angles at the eye, not pixels.
//
// Why angles: in a phone viewer the lens spreads the screen over about 90° per eye, so a
// 1080-pixel-high phone gives some 18 pixels per degree at the lens centre and about 11 at
// 20° out (the barrel correction squeezes the rim), and a 720-pixel window about 12 and 7.
// A caption's capital letters want at least 12–14 pixels to read through the lens's blur, so
// captions get an em of 2.2° (capitals 1.6°: 18 px on a phone where the HUD sits, 11 on the
// window) and values 3.2°. Everything sits within about 20° of the view's centre, where the
// lens still magnifies; beyond that a text would have to be twice as large to read as well.

#include "platform/core/MathUtil.h"

namespace sg {

class HudStyle {
public:
    // ---- Colours -------------------------------------------------------------------------
    static const Vec4 kInk;     // values and body text
    static const Vec4 kAccent;  // captions, outlines
    static const Vec4 kAlert;   // game over
    static const Vec4 kPanel;   // the cards behind texts: dark enough that nothing shows through

    // ---- Sizes, as angles at the eye (degrees of em) ----------------------------------------
    static constexpr float kCaptionDegrees = 2.2f;
    static constexpr float kValueDegrees = 3.2f;
    static constexpr float kButtonDegrees = 2.6f;
    static constexpr float kTitleDegrees = 3.6f;
    static constexpr float kCameraFieldOfView = 60.0f;  // the play camera's, vertical
    static constexpr float kCanvasHeight = 720.0f;      // canvas units spanning it

    // Canvas units (of a camera-plane canvas spanning the camera's view, or of the screen
    // overlay of the same height) that subtend `degrees` at the view's centre; also where a
    // point `degrees` off the centre lies, counted from the centre.
    static float Units(float degrees);
    static int FontSize(float degrees);  // Units, rounded
};

}  // namespace sg
