/*
 * Plays a parsed input script into Input and into the engine's handlers. The constructor sorts
 * event indices into two lists, one by frame number and one by seconds. PollAt moves a cursor
 * forward through each, gathers what is due and passes it to Fire, which makes the setter or
 * handler call. The cursors never go back, so an event fires once even if a later poll reports an
 * earlier time.
 */
#include "platform/input/ScriptedInputSource.h"

#include <algorithm>
#include <limits>

#include "platform/app/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace sg {

namespace {
// A --dt run sums its steps in doubles; 50 × 0.02 may land a hair below 1.0.
constexpr double kTimeSlack = 1e-6;
}  // namespace

ScriptedInputSource::ScriptedInputSource(InputScript script, Handlers handlers)
    : script_(std::move(script)), handlers_(std::move(handlers)) {
    // Reads the member, since the script parameter has already been moved from.
    const auto& events = script_.events();
    for (size_t i = 0; i < events.size(); ++i) (events[i].atFrame ? byFrame_ : bySeconds_).push_back(i);
    // Not assumed sorted in the file: each event fires on its own stamp.
    std::stable_sort(byFrame_.begin(), byFrame_.end(),
                     [&](size_t a, size_t b) { return events[a].frame < events[b].frame; });
    std::stable_sort(bySeconds_.begin(), bySeconds_.end(),
                     [&](size_t a, size_t b) { return events[a].seconds < events[b].seconds; });
    // No poll can have more events due than the script holds, so gathering them needs no further
    // allocation.
    due_.reserve(events.size());
}

void ScriptedInputSource::Poll(Input& input) {
    Clock* clock = Time::clock();
    // Without a clock, time and frame are both 0, so just the events stamped at the very start can
    // fire.
    PollAt(input, clock ? clock->unscaledTime() : 0.0, clock ? clock->frameCount() : 0);
}

void ScriptedInputSource::PollAt(Input& input, double unscaledTime, long frame) {
    const auto& events = script_.events();
    due_.clear();
    // A loop, not a single test: a poll that jumps from frame 3 to 6 still fires the events of 4,
    // 5 and 6.
    while (nextByFrame_ < byFrame_.size() && frame >= events[byFrame_[nextByFrame_]].frame)
        due_.push_back(byFrame_[nextByFrame_++]);
    while (nextBySeconds_ < bySeconds_.size() &&
           unscaledTime + kTimeSlack >= events[bySeconds_[nextBySeconds_]].seconds)
        due_.push_back(bySeconds_[nextBySeconds_++]);
    // Events due in the same frame fire in file order.
    std::sort(due_.begin(), due_.end());
    // The sorted values are indices into the script. If the frame list gave 4 and the seconds list
    // 1, event 1 fires first.
    for (size_t i : due_) Fire(events[i], input);
}

void ScriptedInputSource::Fire(const InputScript::Event& e, Input& input) {
    using Verb = InputScript::Verb;
    using Action = InputScript::Action;
    const char* file = script_.fileName().c_str();
    const Application& app = Application::Get();
    // Touch positions are fractions of the screen: x 0.5 on a width of 1280 becomes pixel 640.
    // Mouse moves are already pixels and are not scaled.
    float w = float(app.screenWidth()), h = float(app.screenHeight());
    switch (e.verb) {
        case Verb::Key:
            e.action == Action::Down ? input.KeyDown(e.key) : input.KeyUp(e.key);
            break;
        case Verb::Axis:
            input.SetAxis(e.name, e.value.x);
            break;
        case Verb::Button:
            e.action == Action::Down ? input.ButtonDown(e.name) : input.ButtonUp(e.name);
            break;
        case Verb::Touch:
            if (e.action == Action::Down) {
                input.TouchDown(e.id, e.value.x * w, e.value.y * h);
            } else {
                // An up with a position moves the finger there before lifting it; without one, the
                // finger lifts with no move first.
                if (e.hasPosition) input.TouchMove(e.id, e.value.x * w, e.value.y * h);
                if (e.action == Action::Up) input.TouchUp(e.id);
            }
            break;
        case Verb::MouseMove:
            input.MouseMoveBy(e.value.x, e.value.y);
            break;
        case Verb::MouseButton:
            input.MouseButton(e.id, e.action == Action::Down);
            break;
        case Verb::Head:
            // Set before the handler runs, so a handler that reads Input sees the new pose.
            input.SetHeadPose(e.value);
            if (handlers_.head) handlers_.head(e.value);
            break;
        case Verb::Compass:
            input.SetCompass(e.value);
            break;
        case Verb::Accel:
            input.SetAccelerometer(e.value);
            break;
        case Verb::Look:
            // An unset handler counts as a failed look, and the test stops before calling it.
            if (!handlers_.look || !handlers_.look(e.name, e.byTag))
                Log::Warning("%s:%d: look %s%s: no active target", file, e.line, e.byTag ? "tag:" : "",
                             e.name.c_str());
            break;
        case Verb::Click:
            if (!handlers_.click || !handlers_.click(e.name))
                Log::Warning("%s:%d: click %s: no active button of that name", file, e.line, e.name.c_str());
            break;
        case Verb::Screenshot:
            if (!handlers_.screenshot || !handlers_.screenshot(e.name))
                Log::Warning("%s:%d: screenshot %s: nothing is drawn in this run", file, e.line, e.name.c_str());
            break;
        case Verb::Quit:
            if (handlers_.quit)
                handlers_.quit();
            else
                Log::Warning("%s:%d: quit: nothing to quit", file, e.line);
            break;
        case Verb::Gl:
            if (!handlers_.gl || !handlers_.gl(e.name == "lose"))
                Log::Warning("%s:%d: gl %s: no OpenGL context in this run", file, e.line, e.name.c_str());
            break;
    }
}

SceneObject* ScriptedInputSource::FindLookTarget(const World& world, std::string_view target, bool byTag,
                                                 const Vec3& from) {
    if (!byTag) return world.Find(target);
    SceneObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    world.ForEachObject([&](SceneObject& o) {
        if (!o.activeInHierarchy() || o.isMarkedForDestroy() || !o.CompareTag(target)) return;
        Vec3 d = o.transform().position() - from;
        // Squared distance ranks the same as distance and saves the root: an offset of (3, 0, 4)
        // gives 25.
        float distance = glm::dot(d, d);
        // Strictly less, so of two equally near objects the first one visited wins. With no match
        // the result stays null.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = &o;
        }
    });
    return best;
}

}  // namespace sg
