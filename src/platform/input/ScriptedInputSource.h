#pragma once
// Replays an InputScript: each event fires in the first frame whose unscaled time (or frame
// number) reaches its stamp; events due in the same frame fire in file order.
//
// Verbs that act on the scene or the app are handed to the engine's handlers, since the head
// pose, the UI and the app live in other modules. A look or click whose target is not active
// (the handler returns false) logs a warning with the script line and does nothing; so does a
// screenshot in a run that draws nothing.

#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSource.h"

namespace sg {

class SceneObject;
class World;

class ScriptedInputSource : public InputSource {
public:
    struct Handlers {
        std::function<bool(std::string_view target, bool byTag)> look;  // false: nothing active
        std::function<bool(std::string_view buttonName)> click;         // false: no such active button
        std::function<void(const Vec3& yawPitchRoll)> head;             // after Input::SetHeadPose
        std::function<bool(const std::string& pngPath)> screenshot;  // false: nothing is drawn
        std::function<void()> quit;
        std::function<bool(bool lose)> gl;  // false: no GL context to lose (headless)
    };

    explicit ScriptedInputSource(InputScript script, Handlers handlers = {});
    void SetHandlers(Handlers handlers) { handlers_ = std::move(handlers); }

    void Poll(Input& input) override;  // reads the world clock
    void PollAt(Input& input, double unscaledTime, long frame);
    bool finished() const { return nextByFrame_ >= byFrame_.size() && nextBySeconds_ >= bySeconds_.size(); }

    // What `look` aims at: the active object named `target`, or the active one tagged `target`
    // nearest to `from`. For look handlers.
    static SceneObject* FindLookTarget(const World& world, std::string_view target, bool byTag,
                                       const Vec3& from);

private:
    void Fire(const InputScript::Event& e, Input& input);

    InputScript script_;
    Handlers handlers_;
    // Event indices by stamp, one list per kind of stamp, each read once from its cursor.
    std::vector<size_t> byFrame_, bySeconds_;
    size_t nextByFrame_ = 0, nextBySeconds_ = 0;
    std::vector<size_t> due_;  // this frame's events, put back in file order
};

}  // namespace sg
