// What a component's StartRoutine hands its routine to: the frame's routine scheduler, as the
// scene objects see it. The runtime above core provides it.
#pragma once

#include "platform/core/routine.h"

namespace platform {

class Component;

class RoutineRunner {
public:
    // Runs routine at once up to its first wait; returns a handle while it still waits.
    virtual RoutineHandle Start(Component& owner, Routine routine) = 0;
    // The routine never resumes again. Stopping an ended or unknown routine does nothing.
    virtual void Stop(RoutineHandle handle) = 0;
    virtual void StopAllOwnedBy(const Component& owner) = 0;

protected:
    ~RoutineRunner() = default;
};

}  // namespace platform
