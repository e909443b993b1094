// The frame scheduler of routines. Each routine belongs to a component: it is resumed only while
// that component exists, and its frame is freed when the component goes. Failures inside a
// routine are logged with the owner's name and end that routine. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/routine_runner.h"

namespace platform {

class Component;
class Time;

class RoutineScheduler final : public RoutineRunner {
public:
    explicit RoutineScheduler(const Time& time) : time(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs routine at once up to its first wait; returns a handle while it still waits.
    RoutineHandle Start(Component& owner, Routine routine) override;
    // The routine never resumes again. Stopping an ended or unknown routine does nothing.
    void Stop(RoutineHandle handle) override;
    bool IsRunning(RoutineHandle handle) const;
    void StopAllOwnedBy(const Component& owner) override;

    // Frame stage: resumes once each routine whose wait has run out, and frees those whose owner
    // is gone.
    void ResumeDue();
    // Frees routines whose owner is gone (after destruction at the end of a frame).
    void EndOrphaned();
    size_t Count() const;

private:
    struct Entry {
        uint64_t Id = 0;
        Routine::CoroutineHandle Coroutine;
        Ref<Component> Owner;
        std::string OwnerName;
        double WakeTime = 0.0;   // game seconds
        int64_t WakeFrame = 0;   // never before this frame
        bool Running = false;
        bool Ended = false;
    };

    void Step(Entry& entry);
    void End(Entry& entry);
    void Compact();

    const Time& time;
    std::vector<std::unique_ptr<Entry>> entries;
    uint64_t nextId = 1;
    int passDepth = 0;
};

}  // namespace platform
