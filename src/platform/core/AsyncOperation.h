#pragma once
// The state of a background operation (a scene load) as the main thread sees it.

#include <atomic>

namespace sg {

class AsyncOperation {
public:
    float progress() const { return progress_; }  // 0…1, 1 once done
    bool isDone() const { return done_; }

    // Written by the owner of the operation, on the main thread.
    void SetProgress(float p) { progress_ = p; }
    void Finish() {
        progress_ = 1.0f;
        done_ = true;
    }

    // Written by a worker thread, read by the owner on the main thread.
    std::atomic<float> workerProgress{0.0f};
    std::atomic<bool> workerDone{false};

private:
    float progress_ = 0.0f;
    bool done_ = false;
};

}  // namespace sg
