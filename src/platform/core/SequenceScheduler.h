#pragma once
// Holds the running sequences of a world and resumes those whose wait is over.

#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Sequence.h"

namespace sg {

class SequenceScheduler {
public:
    ~SequenceScheduler();

    void Start(Sequence sequence, ObjectId owner);  // runs it at once up to its first wait
    void ResumeReady();                             // one pass per frame
    void StopOwnedBy(ObjectId owner);
    void StopAll();
    size_t runningCount() const;

private:
    struct Entry {
        Sequence::Handle handle;
        ObjectId owner;
        bool stopped = false;
    };
    static bool IsReady(const SequenceWait& w);
    void Run(size_t index);
    void Compact();

    bool IsRunning(Sequence::Handle h) const;

    std::vector<Entry> entries_;
    // Sequences executing right now (one may start another); stopping one of them is deferred
    // until it suspends, since a running coroutine cannot be destroyed.
    std::vector<Sequence::Handle> running_;
    int depth_ = 0;
};

}  // namespace sg
