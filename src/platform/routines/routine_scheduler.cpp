/*
 * Runs coroutines in slices: Start runs one to its first wait, Step notes when it may go on, and
 * ResumeDue steps those that are due. Ending takes two parts: End marks an entry and destroys its
 * coroutine unless that is executing, and Compact drops the marked entries. passDepth counts the
 * Start and ResumeDue calls in progress, and Compact does nothing until it is back to zero, so a
 * routine can start or stop routines, itself included, from its own body.
 */
#include "platform/routines/routine_scheduler.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/time/time.h"

namespace platform {
namespace {

// Game time is a sum of float steps; a wait that lands within this of its end has run out.
constexpr double cWaitTolerance = 1e-6;

std::string Describe(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : entries) {
        if (entry->Coroutine) entry->Coroutine.destroy();
    }
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::CoroutineHandle coroutine = routine.Release();
    if (!coroutine) return {};
    auto entry = std::make_unique<Entry>();
    entry->Id = nextId++;
    entry->Coroutine = coroutine;
    entry->Owner = &owner;
    entry->OwnerName = owner.Object().GetName();
    // The entry is allocated on its own, so this reference holds even when the routine starts
    // others and the vector grows.
    Entry& started = *entry;
    entries.push_back(std::move(entry));
    ++passDepth;
    Step(started);
    --passDepth;
    // Read before Compact, which frees the entry if the routine has already ended; the caller then
    // gets an empty handle.
    RoutineHandle handle = started.Ended ? RoutineHandle{} : RoutineHandle{started.Id};
    Compact();
    return handle;
}

void RoutineScheduler::Step(Entry& entry) {
    entry.Running = true;
    entry.Coroutine.resume();
    entry.Running = false;
    Routine::promise_type& promise = entry.Coroutine.promise();
    if (promise.Failure) {
        EngineLog::Error("routine of '" + entry.OwnerName + "' failed: " + Describe(promise.Failure));
        End(entry);
        return;
    }
    // Ended is already set here when the routine was stopped during its own run: End could only
    // mark it then, and this second call destroys the coroutine.
    if (entry.Ended || entry.Coroutine.done()) {
        End(entry);
        return;
    }
    // Even a zero-second wait lasts until the next frame. A 0.5 second wait begun in frame 100 at
    // game time 2.0 gets WakeFrame 101 and WakeTime 2.5, and ResumeDue needs both to be reached.
    entry.WakeFrame = time.FrameCount() + 1;
    entry.WakeTime = promise.Wait == Routine::promise_type::WaitKind::Seconds ? time.GameTime() + promise.Seconds
                                                                               : time.GameTime();
}

void RoutineScheduler::End(Entry& entry) {
    entry.Ended = true;
    if (!entry.Running && entry.Coroutine) {
        entry.Coroutine.destroy();
        entry.Coroutine = {};
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (auto& entry : entries) {
        if (entry->Id == handle.Id && !entry->Ended) {
            End(*entry);
            break;
        }
    }
    Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (!handle) return false;
    return std::any_of(entries.begin(), entries.end(),
                       [&](const auto& e) { return e->Id == handle.Id && !e->Ended; });
}

void RoutineScheduler::StopAllOwnedBy(const Component& owner) {
    Handle ownerHandle = owner.GetHandle();
    for (auto& entry : entries) {
        if (entry->Owner.GetHandle() == ownerHandle && !entry->Ended) End(*entry);
    }
    Compact();
}

void RoutineScheduler::ResumeDue() {
    ++passDepth;
    const size_t count = entries.size();  // routines started during this pass wait for a later frame
    // Uses indexes, not iterators, because a step may append to entries; nothing is erased while
    // passDepth is raised, so the indexes hold.
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = *entries[i];
        if (entry.Ended) continue;
        if (!entry.Owner) {
            End(entry);
            continue;
        }
        if (time.FrameCount() < entry.WakeFrame) continue;
        if (time.GameTime() + cWaitTolerance < entry.WakeTime) continue;
        Step(entry);
    }
    --passDepth;
    Compact();
}

void RoutineScheduler::EndOrphaned() {
    for (auto& entry : entries) {
        if (!entry->Ended && !entry->Owner) End(*entry);
    }
    Compact();
}

size_t RoutineScheduler::Count() const {
    return size_t(std::count_if(entries.begin(), entries.end(), [](const auto& e) { return !e->Ended; }));
}

void RoutineScheduler::Compact() {
    if (passDepth > 0) return;
    for (auto& entry : entries) {
        if (entry->Ended && entry->Coroutine && !entry->Running) {
            entry->Coroutine.destroy();
            entry->Coroutine = {};
        }
    }
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [](const auto& e) { return e->Ended && !e->Running; }),
                  entries.end());
}

}  // namespace platform
