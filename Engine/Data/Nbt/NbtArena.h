#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <new>
#include <span>
#include <vector>

namespace Engine {

class NbtTag;

// The tags of one read come from a few large blocks instead of a heap block each (the allocator was nearly half
// of a read). The arena counts the tags it made that are still alive and goes with the last of them; while the
// parser runs, it holds a share of its own, so a tag dropped mid-read cannot free the blocks under it.
class NbtArena final : public std::pmr::memory_resource {
public:
    static constexpr std::size_t ParserShare = std::size_t{1} << 62;

    NbtArena() {} // NOLINT: not `= default`, which `new NbtArena()` would zero the first block for
    NbtArena(const NbtArena&) = delete;
    NbtArena& operator=(const NbtArena&) = delete;
    ~NbtArena() override {
        Spares* spares = SparesOfThisThread();
        for (Block& block : blocks) {
            if (spares != nullptr && spares->blocks.size() < spares->blocks.capacity() &&
                spares->bytes + block.size <= Spares::MostBytes) {
                spares->bytes += block.size;
                spares->blocks.push_back(std::move(block));
            }
        }
    }

    /// Room for one tag or the root's control block; `Made` once it is built, and `Release(1)` when it goes.
    void* Allocate(std::size_t size, std::size_t alignment) { return Take(size, alignment); }
    void Made() {
        ++made;
        ++tags;
    }
    void MadeControlBlock() { ++made; }
    /// The tags built.
    std::size_t Tags() const { return tags; }

    // A tree read and let go whole, none of its tags shared on its own and none changed, ends without a visit to
    // each tag: only those that own heap memory are ended, and the blocks go. Any share of an inner tag or any
    // change marks the arena touched, and the tree then ends tag by tag.
    void Touch() { pristine.store(false, std::memory_order_relaxed); }
    bool Pristine() const { return pristine.load(std::memory_order_relaxed); }
    /// Room to note one more tag that owns heap memory, made before the tag is built.
    void RoomToEnd() {
        if (toEnd.size() == toEnd.capacity()) {
            toEnd.reserve(std::max<std::size_t>(16, 2 * toEnd.capacity()));
        }
    }
    void MustEnd(NbtTag* tag) noexcept { toEnd.push_back(tag); } // room was made
    std::span<NbtTag* const> ToEnd() const { return toEnd; }
    NbtTag* Root() const { return root; }
    void SetRoot(NbtTag* tag) { root = tag; }

    /// `count` shares gone: tags destroyed, or the parser's share less the tags it made.
    void Release(std::size_t count) {
        if (alive.fetch_sub(count, std::memory_order_acq_rel) == count) {
            delete this;
        }
    }
    /// The parser is done: from now on only the tags it made hold the arena.
    void ParserDone() {
        parsing = false;
        Release(ParserShare - made);
    }

private:
    // The lists of children of the compounds and lists read. Once the read is over, a list that grows goes to the
    // heap: the blocks are then left alone, so tags of one read may live on in several threads.
    void* do_allocate(std::size_t size, std::size_t alignment) override {
        if (parsing) {
            return Take(size, alignment);
        }
        void* memory = ::operator new (size, std::align_val_t{alignment});
        outside.fetch_add(1, std::memory_order_relaxed);
        return memory;
    }
    void do_deallocate(void* memory, std::size_t, std::size_t alignment) override {
        // Most trees read are let go as they came: nothing then lies outside the blocks, and nothing is searched.
        if (outside.load(std::memory_order_relaxed) != 0 && !InBlocks(memory)) {
            outside.fetch_sub(1, std::memory_order_relaxed);
            ::operator delete (memory, std::align_val_t{alignment});
        }
    }
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

    bool InBlocks(const void* memory) const {
        const auto* at = static_cast<const std::byte*>(memory);
        if (at >= first && at < first + FirstBlock) {
            return true;
        }
        for (const Block& block : blocks) {
            if (at >= block.start.get() && at < block.start.get() + block.size) {
                return true;
            }
        }
        return false;
    }

    // Inlined where tags are made: a call per tag cost as much as the rest of taking room.
    [[gnu::always_inline]] void* Take(std::size_t size, std::size_t alignment) { // alignment: a power of two
        std::size_t pad = (0 - reinterpret_cast<std::uintptr_t>(next)) & (alignment - 1);
        if (pad + size > left) [[unlikely]] {
            NewBlock(size + alignment);
            pad = (0 - reinterpret_cast<std::uintptr_t>(next)) & (alignment - 1);
        }
        std::byte* at = next + pad;
        next = at + size;
        left -= pad + size;
        return at;
    }
    [[gnu::noinline]] void NewBlock(std::size_t atLeast) {
        std::size_t blockSize = std::max(nextBlock, atLeast);
        nextBlock = std::min(2 * nextBlock, LargestBlock);
        blocks.reserve(blocks.size() + 1);
        if (!TakeSpare(blockSize)) {
            blocks.push_back({std::unique_ptr<std::byte[]>(new std::byte[blockSize]), blockSize}); // not zeroed
        }
        next = blocks.back().start.get();
        left = blocks.back().size;
    }
    bool TakeSpare(std::size_t blockSize) { // room for one more block was made
        Spares* spares = SparesOfThisThread();
        if (spares == nullptr) {
            return false;
        }
        auto spare = std::find_if(spares->blocks.begin(), spares->blocks.end(), [&](const Block& block) {
            return block.size >= blockSize && block.size <= 2 * blockSize;
        });
        if (spare == spares->blocks.end()) {
            return false;
        }
        spares->bytes -= spare->size;
        blocks.push_back(std::move(*spare));
        spares->blocks.erase(spare);
        return true;
    }

    struct Block {
        std::unique_ptr<std::byte[]> start;
        std::size_t size;
    };
    // Blocks of reads that went, kept for the next reads in the thread that let them go: handing them back to the
    // system and taking them again cost a page fault a page, a fifth of loading a save.
    struct Spares {
        static constexpr std::size_t MostBytes = 4 * 1024 * 1024;
        Spares() { blocks.reserve(32); }
        Spares(const Spares&) = delete;
        Spares& operator=(const Spares&) = delete;
        ~Spares() { gone = true; }
        std::vector<Block> blocks;
        std::size_t bytes = 0;
        // Set once the thread's spares went: a tree let go later (a static's, at exit) gives its blocks back.
        static inline thread_local bool gone = false;
    };
    static Spares* SparesOfThisThread() {
        if (Spares::gone) {
            return nullptr;
        }
        thread_local Spares spares;
        return &spares;
    }

    static constexpr std::size_t FirstBlock = 16 * 1024;
    static constexpr std::size_t LargestBlock = 1024 * 1024;
    alignas(std::max_align_t) std::byte first[FirstBlock]; // in the arena itself: a small read allocates once
    std::vector<Block> blocks;                             // the further ones
    std::byte* next = first;
    std::size_t left = FirstBlock;
    std::size_t nextBlock = 2 * FirstBlock;
    std::size_t made = 0; // tags built and the root's control block, each released once when it goes
    std::size_t tags = 0;
    std::atomic<std::size_t> alive{ParserShare};
    std::atomic<std::size_t> outside{0}; // child lists grown onto the heap after the read
    std::atomic<bool> pristine{true};
    bool parsing = true;
    NbtTag* root = nullptr;
    std::vector<NbtTag*> toEnd; // strings and long names: the tags that own heap memory when read
};

} // namespace Engine

namespace Engine {

/// Takes the root's control block from the read's blocks; it holds the arena until it goes.
template <class T>
struct NbtArenaAllocator {
    using value_type = T;
    explicit NbtArenaAllocator(NbtArena* from) : arena(from) {}
    template <class U>
    NbtArenaAllocator(const NbtArenaAllocator<U>& other) : arena(other.arena) {} // NOLINT: rebinding converts
    T* allocate(std::size_t count) {
        void* memory = arena->Allocate(count * sizeof(T), alignof(T));
        arena->MadeControlBlock();
        return static_cast<T*>(memory);
    }
    void deallocate(T*, std::size_t) noexcept { arena->Release(1); }
    template <class U>
    bool operator==(const NbtArenaAllocator<U>& other) const {
        return arena == other.arena;
    }
    NbtArena* arena;
};

} // namespace Engine
