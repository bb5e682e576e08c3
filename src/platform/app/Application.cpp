/*
 * Holds the app-wide quit flag and drawable size, and passes outside links to whichever handler
 * was set.
 */
#include "platform/app/Application.h"

#include "platform/core/Log.h"

namespace sg {

namespace {
Application* gApp = nullptr;
}

Application::Application() = default;

// The installed object is not owned here and must outlive its use.
Application& Application::Get() {
    if (gApp) return *gApp;
    static Application standalone;  // lets module tests read the screen with no engine
    return standalone;
}
void Application::Install(Application* app) { gApp = app; }

void Application::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    screenWidth_ = width;
    screenHeight_ = height;
}

void Application::Quit() {
    // Repeated calls change nothing and log only once.
    if (quitRequested_) return;
    quitRequested_ = true;
    Log::Info("app: quit");
}

void Application::OpenURL(const std::string& url) {
    if (urlHandler_) {
        urlHandler_(url);
    } else {
        Log::Warning("no way to open addresses here; not opened: %s", url.c_str());
    }
}

}  // namespace sg
