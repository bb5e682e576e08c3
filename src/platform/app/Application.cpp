#include "platform/app/Application.h"

#include "platform/core/Log.h"

namespace sg {

namespace {
Application* gApp = nullptr;
}

Application::Application() = default;

Application& Application::Get() { return *gApp; }
void Application::Install(Application* app) { gApp = app; }

void Application::Quit() {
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
