// Handles to engine objects (scene objects and components): a slot index and a generation, so a
// handle to a destroyed object resolves to null even after its slot is reused. Index 0 is null.
// The table is process-wide and main-thread only; EngineObject registers itself on construction.
#pragma once

#include <cstdint>

namespace platform {

struct Handle {
    uint32_t Index = 0;
    uint32_t Generation = 0;

    bool IsNull() const { return Index == 0; }
    friend bool operator==(const Handle&, const Handle&) = default;
};

class EngineObject;

class HandleTable {
public:
    static Handle Add(EngineObject* object);
    static void Remove(Handle handle);
    // The live object for handle, or nullptr once it was removed.
    static EngineObject* Resolve(Handle handle);
    static uint32_t LiveCount();
};

// Base of everything a Ref can point at. Not copyable: its address is its identity.
class EngineObject {
public:
    EngineObject() : handle(HandleTable::Add(this)) {}
    virtual ~EngineObject() { HandleTable::Remove(handle); }
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;

    Handle GetHandle() const { return handle; }

private:
    Handle handle;
};

}  // namespace platform
