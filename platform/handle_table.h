// The tables behind the handles: every kind of object the platform hands out
// by number, windows and memory blocks alike, is kept in one of these.
#pragma once

#include "platform/types.h"

#include <cstddef>
#include <map>
#include <memory>

// A table of objects addressed by 16-bit handles. Handles are handed out in
// rising order and wrap around, skipping live ones, so that a handle freed a
// moment ago does not at once name a new object. The table holds only live
// objects: what it takes grows and shrinks with them, not with the handles.
template <class Object> class HandleTable {
public:
    // The new object's handle, or 0 (and the object dropped) when every handle
    // is taken.
    WORD Add(std::unique_ptr<Object> object) {
        for (std::size_t tries = 0; tries < 0xFFFF; ++tries) {
            next_ = next_ == 0xFFFF ? 1 : next_ + 1; // 0 is never a handle
            if (slots_.try_emplace(next_, std::move(object)).second) {
                return next_;
            }
        }
        return 0;
    }
    Object* Find(WORD handle) const {
        const auto found = slots_.find(handle);
        return found == slots_.end() ? nullptr : found->second.get();
    }
    void Remove(WORD handle) { slots_.erase(handle); }
    std::size_t LiveCount() const { return slots_.size(); }
    template <class Visit> void ForEach(Visit visit) const {
        for (const auto& [handle, object] : slots_) {
            visit(*object);
        }
    }

private:
    std::map<WORD, std::unique_ptr<Object>> slots_;
    WORD next_ = 0;
};
