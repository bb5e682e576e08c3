/*
 * Checks how coroutine sequences run against a World stepped by hand in 0.1 s frames. Host offers
 * small sequences that record the frame number whenever they pass a step; a test starts one, calls
 * Step() and compares the recorded frames. The later tests end sequences from outside and from
 * within, and watch the running count and what a waiting sequence still holds.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Time.h"
#include "platform/core/World.h"

using namespace sg;

namespace {

struct Host : Component {
    std::vector<long> marks;  // frame numbers at which the sequence went past a step
    bool finished = false;

    Sequence Timed(float seconds, bool real) {
        marks.push_back(Time::frameCount());
        if (real) {
            co_await RealSeconds{seconds};
        } else {
            co_await Seconds{seconds};
        }
        marks.push_back(Time::frameCount());
        finished = true;
    }
    // Leaves n marks but needs n frames after the start to finish, because the end is reached only
    // on the resume after the last wait. Frames(3) marks 0, 1, 2 and finishes in frame 3.
    Sequence Frames(int n) {
        for (int i = 0; i < n; ++i) {
            marks.push_back(Time::frameCount());
            co_await NextFrame();
        }
        finished = true;
    }
    // The sequence keeps only the pointer, so the flag must stay alive for as long as it waits.
    Sequence WaitFor(const bool* flag) {
        co_await Until{[flag] { return *flag; }};
        marks.push_back(Time::frameCount());
        finished = true;
    }
    Sequence Chained() {
        marks.push_back(Time::frameCount());
        co_await NextFrame();
        StartSequence(Frames(1));  // a sequence may start another
    }
};

struct Fixture {
    // Members initialise in declaration order, so the world must stay first: the object comes from
    // it and the component from the object.
    World w{0.1};
    SceneObject& o = w.CreateObject("host");
    Host& h = o.AddComponent<Host>();
};

TEST(Sequence, RunsAtOnceThenOncePerFrame) {
    Fixture f;
    f.h.StartSequence(f.h.Frames(3));
    EXPECT_EQ(f.h.marks, (std::vector<long>{0})) << "the first step is taken when started";
    f.w.Step();
    f.w.Step();
    f.w.Step();
    EXPECT_EQ(f.h.marks, (std::vector<long>{0, 1, 2}));
    EXPECT_TRUE(f.h.finished);
    EXPECT_EQ(f.w.sequences().runningCount(), 0u);
}

TEST(Sequence, TimedWaits) {
    struct Case {
        float seconds;
        bool real;
        float timeScale;
        long resumeFrame;  // with 0.1 s frames
    };
    // Scaled waits count 0.1 s times the scale per frame: 0.5 s at scale 0.5 gains 0.05 a frame
    // and takes 10. A wait of 0 s still gives up the current frame. At scale 0 only the real-time
    // wait can end.
    for (Case c : {Case{0.5f, false, 1.0f, 5}, Case{0.0f, false, 1.0f, 1}, Case{0.5f, false, 0.5f, 10},
                   Case{0.5f, true, 0.0f, 5}}) {
        Fixture f;
        Time::SetTimeScale(c.timeScale);
        f.h.StartSequence(f.h.Timed(c.seconds, c.real));
        for (int i = 0; i < 12; ++i) f.w.Step();
        ASSERT_EQ(f.h.marks.size(), 2u);
        EXPECT_EQ(f.h.marks[1], c.resumeFrame)
            << c.seconds << "s real=" << c.real << " scale=" << c.timeScale;
    }
}

TEST(Sequence, UntilAndNestedStarts) {
    Fixture f;
    bool flag = false;
    f.h.StartSequence(f.h.WaitFor(&flag));
    f.w.Step();
    EXPECT_FALSE(f.h.finished);
    flag = true;
    f.w.Step();
    EXPECT_TRUE(f.h.finished);

    Fixture g;
    g.h.StartSequence(g.h.Chained());
    g.w.Step();  // Chained resumes and starts Frames(1), which runs its first step at once
    EXPECT_EQ(g.h.marks, (std::vector<long>{0, 1}));
    g.w.Step();
    EXPECT_TRUE(g.h.finished);
}

TEST(Sequence, EndsWithItsObjectButNotWithADisabledComponent) {
    Fixture f;
    f.h.StartSequence(f.h.Frames(100));
    f.h.SetEnabled(false);
    // The start marked frame 0, and this step marks frame 1 although the component is disabled.
    f.w.Step();
    EXPECT_EQ(f.h.marks.size(), 2u) << "disabling the component keeps its sequences";
    f.o.SetActive(false);
    f.w.Step();
    EXPECT_EQ(f.w.sequences().runningCount(), 0u);
    f.o.SetActive(true);
    f.h.StartSequence(f.h.Frames(100));
    SceneObject::Destroy(f.o);
    f.w.Step();
    EXPECT_EQ(f.w.sequences().runningCount(), 0u);
}

TEST(Sequence, EndingWhileWaitingReleasesWhatTheWaitHeld) {
    struct Waiter : Component {
        std::shared_ptr<AsyncOperation> op = std::make_shared<AsyncOperation>();
        Sequence Run() {
            co_await Operation{op};
            co_await Until{[this] { return op->isDone(); }};
        }
    };
    World w(0.1);
    SceneObject& o = w.CreateObject("o");
    auto& waiter = o.AddComponent<Waiter>();
    std::weak_ptr<AsyncOperation> watch = waiter.op;
    waiter.StartSequence(waiter.Run());
    // The second count also shows which wait is pending: the Until lambda captures only the
    // component, so the extra owner must be the Operation wait.
    EXPECT_EQ(watch.use_count(), 2) << "the component and the waiting sequence";
    o.SetActive(false);  // ends the sequence while it waits
    EXPECT_EQ(watch.use_count(), 1);
    SceneObject::Destroy(o);
    w.Step();
    EXPECT_TRUE(watch.expired());
}

TEST(Sequence, StoppingItselfFromInsideIsSafe) {
    struct SelfStopper : Component {
        int steps = 0;
        Sequence Run() {
            for (;;) {
                ++steps;
                // Control comes back here after the sequence was ended, so its frame must stay
                // valid until the co_await below. A resume after that would raise steps to 2.
                sceneObject().SetActive(false);  // ends this very sequence while it runs
                co_await NextFrame();
            }
        }
    };
    World w(0.1);
    SceneObject& o = w.CreateObject("o");
    auto& s = o.AddComponent<SelfStopper>();
    s.StartSequence(s.Run());
    w.Step();
    w.Step();
    EXPECT_EQ(s.steps, 1);
    EXPECT_EQ(w.sequences().runningCount(), 0u);
}

}  // namespace
