#pragma once
// Where a frame's input comes from: the SDL window's events, an input script, a test.

namespace sg {

class Input;

class InputSource {
public:
    virtual ~InputSource() = default;
    // Called once per frame between Input::BeginFrame and Input::EndPoll; calls Input's setters.
    virtual void Poll(Input& input) = 0;
};

}  // namespace sg
