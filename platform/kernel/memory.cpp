// Memory blocks behind handles: the global and the local heap, each a table of
// live blocks.

#include "platform/handle_table.h"
#include "platform/kernel/blocks.h"
#include "platform/kernel/kernel.h"

#include <cstdlib>
#include <mutex>

namespace {

// Blocks come from malloc or calloc, so they must go back through free; the default deleter of
// unique_ptr would call delete on them.
struct FreeBytes {
    void operator()(void* bytes) const { std::free(bytes); }
};

// size is what the caller asked for, which can be 0 while one byte is really held. locks counts
// the Lock calls not yet matched by Unlock.
struct MemoryBlock {
    std::unique_ptr<void, FreeBytes> bytes;
    std::size_t size = 0;
    int locks = 0;
};

HandleTable<MemoryBlock>& GlobalBlocks() {
    static HandleTable<MemoryBlock> table;
    return table;
}

HandleTable<MemoryBlock>& LocalBlocks() {
    static HandleTable<MemoryBlock> table;
    return table;
}

// The blocks are shared with the threads that serve other tasks' windows (a
// DDE command travels in a global block), so every call takes this first.
std::mutex& BlocksLock() {
    static std::mutex lock;
    return lock;
}

// What a test asked for: so many allocations more succeed, then so many fail.
int PassingAllocations = 0;
int FailingAllocations = 0;

} // namespace

// Takes no lock itself: Allocate's callers already hold BlocksLock, and locking a std::mutex twice
// on one thread is undefined. Passing allocations are used up before failing ones, so (2, 1) lets
// two through, refuses the third and lets the fourth through.
bool AllocationRefusedForTesting() {
    if (FailingAllocations <= 0) {
        return false;
    }
    if (PassingAllocations > 0) {
        --PassingAllocations;
        return false;
    }
    --FailingAllocations;
    return true;
}

namespace {

// Gives 0 when a test refuses the allocation or the heap is exhausted. The refusal is checked
// first, so a refused call allocates nothing.
WORD Allocate(HandleTable<MemoryBlock>& table, UINT flags, std::size_t size) {
    if (AllocationRefusedForTesting()) {
        return 0;
    }
    // A block of no bytes still has an address of its own to lock.
    const std::size_t taken = size > 0 ? size : 1;
    void* bytes = (flags & GMEM_ZEROINIT) ? std::calloc(taken, 1) : std::malloc(taken);
    if (!bytes) {
        return 0;
    }
    auto block = std::make_unique<MemoryBlock>();
    block->bytes.reset(bytes);
    // The requested size is kept, not the byte count taken, so a block of 0 bytes reports 0.
    block->size = size;
    return table.Add(std::move(block));
}

// The bytes are not moved by a lock, so nested locks of one handle give the same address; each
// successful call adds one to the count.
void* Lock(HandleTable<MemoryBlock>& table, WORD handle) {
    MemoryBlock* block = table.Find(handle);
    if (!block) {
        return nullptr;
    }
    ++block->locks;
    return block->bytes.get();
}

// TRUE means still locked: after two locks, the first unlock gives TRUE and the second FALSE. An
// unknown handle gives FALSE as well.
BOOL Unlock(HandleTable<MemoryBlock>& table, WORD handle) {
    MemoryBlock* block = table.Find(handle);
    if (!block) {
        return FALSE;
    }
    // Keeps the count from going below zero when there are more unlocks than locks.
    if (block->locks > 0) {
        --block->locks;
    }
    return block->locks > 0 ? TRUE : FALSE;
}

// The lock count is not consulted, so a pointer obtained from Lock must not be used after this,
// even if it was never unlocked.
bool Free(HandleTable<MemoryBlock>& table, WORD handle) {
    if (!table.Find(handle)) {
        return false;
    }
    table.Remove(handle);
    return true;
}

// An unknown handle and a block of no bytes both read as 0.
std::size_t SizeOf(const HandleTable<MemoryBlock>& table, WORD handle) {
    const MemoryBlock* block = table.Find(handle);
    return block ? block->size : 0;
}

} // namespace

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) {
    const std::lock_guard<std::mutex> guard(BlocksLock());
    return HGLOBAL{Allocate(GlobalBlocks(), flags, bytes)};
}
void* GlobalLock(HGLOBAL block) {
    const std::lock_guard<std::mutex> guard(BlocksLock());
    return Lock(GlobalBlocks(), block.value);
}
BOOL GlobalUnlock(HGLOBAL block) {
    const std::lock_guard<std::mutex> guard(BlocksLock());
    return Unlock(GlobalBlocks(), block.value);
}
// An empty handle means success; a handle that names no block is returned unchanged.
HGLOBAL GlobalFree(HGLOBAL block) {
    const std::lock_guard<std::mutex> guard(BlocksLock());
    return Free(GlobalBlocks(), block.value) ? HGLOBAL{} : block;
}
DWORD GlobalSize(HGLOBAL block) {
    const std::lock_guard<std::mutex> guard(BlocksLock());
    return static_cast<DWORD>(SizeOf(GlobalBlocks(), block.value));
}

// Local blocks have a table of their own, so a local handle means nothing to the Global functions,
// even where the numbers agree.
HLOCAL LocalAlloc(UINT flags, UINT bytes) {
    const std::lock_guard<std::mutex> guard(BlocksLock());
    return HLOCAL{Allocate(LocalBlocks(), flags, bytes)};
}
void* LocalLock(HLOCAL block) {
    const std::lock_guard<std::mutex> guard(BlocksLock());
    return Lock(LocalBlocks(), block.value);
}
BOOL LocalUnlock(HLOCAL block) {
    const std::lock_guard<std::mutex> guard(BlocksLock());
    return Unlock(LocalBlocks(), block.value);
}
HLOCAL LocalFree(HLOCAL block) {
    const std::lock_guard<std::mutex> guard(BlocksLock());
    return Free(LocalBlocks(), block.value) ? HLOCAL{} : block;
}
UINT LocalSize(HLOCAL block) {
    const std::lock_guard<std::mutex> guard(BlocksLock());
    return static_cast<UINT>(SizeOf(LocalBlocks(), block.value));
}

// Each call replaces both counts rather than adding to them. Negative values become 0, and a
// failing count of 0 ends the refusals whatever passing says.
void FailAllocationsForTesting(int passing, int failing) {
    const std::lock_guard<std::mutex> guard(BlocksLock());
    PassingAllocations = std::max(passing, 0);
    FailingAllocations = std::max(failing, 0);
}

std::size_t LiveGlobalBlockCount() {
    const std::lock_guard<std::mutex> guard(BlocksLock());
    return GlobalBlocks().LiveCount();
}
std::size_t LiveLocalBlockCount() {
    const std::lock_guard<std::mutex> guard(BlocksLock());
    return LocalBlocks().LiveCount();
}
