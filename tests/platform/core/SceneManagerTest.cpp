/*
 * Follows scene loads from request to finished scene: immediate, at the end of a frame, and
 * asynchronous, where assets are prepared on a worker and the scene is built on the main thread.
 * RegisterScenes provides one scene with assets and one without, and notes the thread of each
 * stage. A World with step 0 runs on the real clock, so its test steps until the worker is done;
 * with a fixed step the load must take a set number of frames. The last test tracks when log lines
 * from other threads get written.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/core/World.h"
#include "support/TestUtil.h"

using namespace sg;

namespace {

// Travels from the prepare function to the scene as a shared_ptr<void>, so it has to be read back
// through assets<Assets>() with this same type.
struct Assets {
    int meshes = 0;
    std::thread::id preparedOn;
};

// "Big" prepares its assets off the main thread in a few steps; "Small" has nothing to prepare.
void RegisterScenes(World& w, std::thread::id* builtOn, std::atomic<bool>* release = nullptr) {
    // The registered functions keep both pointers, so what they point to must stay valid while a
    // load can still run. Without a release flag the worker does not wait.
    w.scenes().Register("Big", {[release](PrepareProgress& p) -> std::shared_ptr<void> {
                                    auto a = std::make_shared<Assets>();
                                    for (int i = 1; i <= 4; ++i) {
                                        while (release && !release->load()) std::this_thread::yield();
                                        a->meshes = i;
                                        // Reports 0.25, 0.5, 0.75 and 1 as the four steps finish.
                                        p.Set(i / 4.0f);
                                    }
                                    a->preparedOn = std::this_thread::get_id();
                                    return a;
                                },
                                [builtOn](Scene& s) {
                                    *builtOn = std::this_thread::get_id();
                                    s.CreateObject("BigRoot");
                                }});
    w.scenes().Register("Small", {nullptr, [](Scene& s) { s.CreateObject("SmallRoot"); }});
}

TEST(SceneManager, AsyncLoadPreparesOnWorkerAndBuildsOnMainThread) {
#ifdef SG_NO_THREADS
    GTEST_SKIP() << "a thread-free build prepares on the main thread (FixedStepLoadCompletesAtAFixedFrame)";
#endif
    World w(0.0);  // real clock: completion follows the worker
    std::thread::id builtOn;
    std::atomic<bool> release{false};
    RegisterScenes(w, &builtOn, &release);
    // Gives the load a scene to replace; Keeper, marked to survive, shows what is left alone.
    w.scenes().LoadSceneNow("Small");
    SceneObject& keeper = w.CreateObject("Keeper");
    keeper.SurviveSceneLoads();

    auto op = w.scenes().LoadSceneAsync("Big");
    w.Step();
    EXPECT_FALSE(op->isDone()) << "the worker is held back";
    EXPECT_LT(op->progress(), 0.9f);
    // Lets the worker go. The frame limit below turns a load that hangs into a failed assertion
    // instead of an endless test.
    release = true;
    float last = 0.0f;
    // Frames go on until the worker is done; the worker may be slow to get a core.
    for (int i = 0; i < 1000000 && !op->isDone(); ++i) {
        if (i % 64 == 0) std::this_thread::yield();
        w.Step();
        EXPECT_GE(op->progress(), last) << "progress never goes back";
        last = op->progress();
    }
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.0f);
    // The build function ran on this thread, while the check on preparedOn below shows that the
    // assets came from another.
    EXPECT_EQ(builtOn, std::this_thread::get_id());
    const Assets* a = w.activeScene()->assets<Assets>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->meshes, 4);
    EXPECT_NE(a->preparedOn, std::this_thread::get_id());
    EXPECT_EQ(w.scenes().activeSceneName(), "Big");
    EXPECT_EQ(w.Find("SmallRoot"), nullptr) << "a load replaces every open scene";
    EXPECT_NE(w.Find("Keeper"), nullptr) << "surviving objects stay";
}

TEST(SceneManager, FixedStepLoadCompletesAtAFixedFrame) {
    // The second run guards against a frame count that is right by luck of the worker's timing.
    for (int run = 0; run < 2; ++run) {
        World w(0.02);
        std::thread::id builtOn;
        RegisterScenes(w, &builtOn);
        auto op = w.scenes().LoadSceneAsync("Big");
        int frames = 0;
        // The limit of 100 frames ends the loop if the load does not finish, and the count then
        // fails the check below.
        while (!op->isDone() && frames < 100) {
            w.Step();
            ++frames;
        }
        EXPECT_EQ(frames, SceneManager::kFixedStepLoadFrames);
        const Assets* a = w.activeScene()->assets<Assets>();
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->meshes, 4);
#ifdef SG_NO_THREADS
        EXPECT_EQ(a->preparedOn, std::this_thread::get_id()) << "no threads: prepared inline";
#else
        EXPECT_NE(a->preparedOn, std::this_thread::get_id());
#endif
    }
}

TEST(SceneManager, UnknownNameFailsOnceAndChangesNothing) {
    test::LogCapture log;
    World w(0.02);
    std::thread::id builtOn;
    RegisterScenes(w, &builtOn);
    w.scenes().LoadSceneNow("Small");
    w.scenes().LoadScene("Nowhere");
    // The ordinary and the asynchronous request each log their own error, which makes the two
    // counted below.
    auto op = w.scenes().LoadSceneAsync("Nowhere");
    // Running on for 20 frames would bring out an error repeated every frame.
    for (int i = 0; i < 20; ++i) w.Step();
    // The operation of a failed load stays not done, so waiting on isDone alone would not end.
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(w.scenes().activeSceneName(), "Small");
    EXPECT_EQ(log.Count("Nowhere"), 2) << "one error per failed request";
}

TEST(SceneManager, OrdinaryLoadHappensAtEndOfFrame) {
    test::LogCapture log;
    World w(0.02);
    std::thread::id builtOn;
    RegisterScenes(w, &builtOn);
    w.scenes().LoadSceneNow("Small");
    // The reference empties when its object is destroyed, so it shows the exact point at which the
    // old scene goes.
    Ref<SceneObject> old(w.Find("SmallRoot"));
    w.scenes().LoadScene("Big");
    EXPECT_TRUE(old) << "nothing changes before the end of the frame";
    w.Step();
    EXPECT_FALSE(old);
    EXPECT_EQ(w.scenes().activeSceneName(), "Big");
    EXPECT_EQ(log.Count("] scene: Big"), 1);
}

}  // namespace

namespace {

// Off the main thread nothing is written: a loader's lines come out when the load is taken
// (in a fixed-step run always at the same frame, just before the scene's own line), any
// other thread's at the start of the next frame; every line is written on the main thread.
TEST(SceneManager, LinesOfOtherThreadsAreWrittenByTheMainThreadAtADeterministicFrame) {
#ifdef SG_NO_THREADS
    GTEST_SKIP() << "a thread-free build has no worker";
#endif
    // Both lists are declared outside the inner block because the sink still writes to them while
    // the world is being destroyed.
    std::vector<std::string> lines;
    std::vector<std::thread::id> writers;
    Log::SetSink([&](LogLevel, const std::string& line) {
        lines.push_back(line);
        writers.push_back(std::this_thread::get_id());
    });
    {
        // The block ends the world while the sink is still installed, so the line left over after
        // the last frame is caught.
        World w(0.02);
        w.scenes().Register("Warns", {[](PrepareProgress&) -> std::shared_ptr<void> {
                                          Log::Warning("a clip is missing");
                                          return nullptr;
                                      },
                                      [](Scene&) {}});
        // One frame before the request and 20 after it put the world at frame 21.
        w.Step();
        w.scenes().LoadSceneAsync("Warns");
        for (int i = 0; i < 20; ++i) w.Step();
        // Joining makes sure the warning was issued before the count, so finding two lines means
        // that it was held back and not merely late.
        std::thread([] { Log::Warning("from elsewhere"); }).join();
        EXPECT_EQ(lines.size(), 2u) << "nothing is written from the other thread";
        // Frame 22 begins by writing the held line, stamped 22 x 0.02 = 0.440 s.
        w.Step();
        std::thread([] { Log::Warning("after the last frame"); }).join();
    }
    // The sink refers to local variables, so it is removed before they go out of scope.
    Log::SetSink(nullptr);
    // Stops here if a line is missing, since the checks below index up to lines[3].
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3], "[frame 22 t=0.440] warning: after the last frame") << "written as the world ends";
    EXPECT_EQ(lines[0], "[frame 6 t=0.120] warning: a clip is missing");
    EXPECT_EQ(lines[1], "[frame 6 t=0.120] scene: Warns");
    EXPECT_EQ(lines[2], "[frame 22 t=0.440] warning: from elsewhere");
    for (const std::thread::id& id : writers) EXPECT_EQ(id, std::this_thread::get_id());
}

}  // namespace
