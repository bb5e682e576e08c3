// Space Gaze: argument parsing (the engine's flags and the game's, GameOptions), the window or
// headless runner, scene registration.

#include <cstdio>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "GameOptions.h"
#include "game/StateReport.h"
#include "platform/app/StopSignal.h"
#include "platform/core/FileIO.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/RunOptions.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/BrowserLoop.h"
#endif
#include "scenes/Scenes.h"

using namespace sg;

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFault = 1;
constexpr int kExitBadInput = 2;
// The run went to its end, but an output it was asked for (--state-out, --screenshot) is not there.
constexpr int kExitOutputFailed = 3;

int Run(const RunOptions& opt, const GameOptions& game) {
    EngineDesc desc;
    desc.headless = opt.headless;
    desc.fixedStep = opt.dt > 0.0 ? opt.dt : (opt.headless ? 1.0 / 60.0 : 0.0);
    desc.seed = opt.seed;
    Engine engine(desc);
    if (!opt.headless) {
        if (auto err = engine.OpenWindow(WindowDesc{})) {
            std::fprintf(stderr, "%s\n", err->message.c_str());
            return err->exitCode;
        }
    } else if (!opt.screenshot.empty()) {
        Log::Warning("a headless run draws nothing; no screenshot is written to %s", opt.screenshot.c_str());
    }
    bool outputMissing = opt.headless && !opt.screenshot.empty();

    std::string configPath = opt.config.empty() ? Config::DefaultPath() : opt.config;
    if (auto err = engine.config().LoadFile(configPath, !opt.config.empty())) {
        std::fprintf(stderr, "%s\n", err->Message().c_str());
        return kExitBadInput;
    }
    engine.ApplyConfig();

    SceneManager& scenes = engine.world().scenes();
    RegisterScenes(scenes);
    if (auto err = game.Apply(engine)) {
        std::fprintf(stderr, "%s\n", err->c_str());
        return kExitBadInput;
    }
    if (!opt.inputScript.empty()) {
        InputScript script;
        if (!script.Load(opt.inputScript, engine.input().bindings())) {
            std::fprintf(stderr, "%s\n", script.error().c_str());
            return kExitBadInput;
        }
        engine.UseInputScript(std::move(script));
    }
    scenes.LoadSceneNow(game.startScene());
    long frames = 0;
    bool screenshotRequested = false;
    auto step = [&] {
        if ((opt.frames >= 0 && frames >= opt.frames) || engine.quitRequested()) return false;
        if (StopSignal::Raised()) {
            engine.app().Quit();
            return false;
        }
        // The picture is of the last frame of the run.
        if (!opt.screenshot.empty() && engine.window() && opt.frames >= 0 && frames == opt.frames - 1) {
            engine.renderer().RequestScreenshot(opt.screenshot);
            screenshotRequested = true;
        }
        engine.RunFrame();
        ++frames;
        return true;
    };
#ifdef __EMSCRIPTEN__
    // The browser owns the loop: a frame per animation frame; this call does not come back.
    // The state report is read from the page instead of a file (tests, the page's own checks).
    BrowserLoop::Run(engine, step, [&] {
        return StateReport::Json(frames, engine.world().clock().unscaledTime(), engine.quitRequested());
    });
#endif
    while (step()) {
    }
    if (engine.window() && !opt.screenshot.empty()) {
        if (!screenshotRequested) {
            Log::Warning(
                "no screenshot is written to %s: the run ended before its last frame (of --frames N)",
                opt.screenshot.c_str());
            outputMissing = true;
        } else if (engine.renderer().failedScreenshots() > 0) {
            outputMissing = true;
        }
    }
    engine.Shutdown();

    if (opt.frameStats) {
        Log::Info("frames: %s", engine.FrameStatsLine().c_str());
        StateReport::AddField("frameStats", [&engine] { return engine.FrameStatsJson(); });
    }
    if (!opt.stateOut.empty() &&
        !StateReport::Write(opt.stateOut, frames, engine.world().clock().unscaledTime(),
                            engine.quitRequested()))
        outputMissing = true;
    return outputMissing ? kExitOutputFailed : kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
    // First of all: a stop that comes while the run starts still ends it as a quit, state written.
    StopSignal::Install();
    std::vector<std::string> args(argv + 1, argv + argc);
    RunOptions opt;
    GameOptions game;
    const std::vector<RunFlag> gameFlags = game.Flags();
    if (auto err = RunOptions::Parse(args, opt, gameFlags)) {
        std::fprintf(stderr, "spacegaze: %s\n", err->c_str());
        return kExitBadInput;
    }
    if (opt.help) {
        std::fputs(RunOptions::Usage("spacegaze", gameFlags).c_str(), stdout);
        return kExitOk;
    }
    // Checked before the first frame, so that a run never ends without the outputs it was asked for.
    for (const auto& [flag, path] :
         {std::pair{"--state-out", &opt.stateOut}, {"--screenshot", &opt.screenshot}}) {
        if (path->empty()) continue;
        if (auto why = FileIO::CheckWritable(*path)) {
            std::fprintf(stderr, "spacegaze: %s %s: %s\n", flag, path->c_str(), why->c_str());
            return kExitBadInput;
        }
    }
    try {
        return Run(opt, game);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "spacegaze: internal fault: %s\n", e.what());
        return kExitFault;
    }
}
