#include "Unit2.h"

#include <cstddef>
#include <vector>

// Node storage (Unit2.h declares it). Nodes are carved in order out of blocks, 24 bytes each where the heap
// would take 32, so that a tree built in one go lies densely in memory and a walk over it
// misses the cache less: inserting and finding 10^6 random keys takes about half as long.
// Released nodes wait on a free list for reuse, and when the last one is released every
// block goes back to the heap, so the commands that drop the whole tree (Set, Balance,
// DeleteAll) hold nothing afterwards. Under AddressSanitizer each node comes from the heap
// instead, so that a node used after its release is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define BSTREE_NODE_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BSTREE_NODE_POOL 0
#endif
#endif
#ifndef BSTREE_NODE_POOL
#define BSTREE_NODE_POOL 1
#endif

#if BSTREE_NODE_POOL
namespace {

class NodePool {
public:
    NodePool() = default;
    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;
    ~NodePool() { Release(); }

    // Counts the node only once it has one: a failed allocation leaves the count alone.
    void* Take()
    {
        if (free) {
            Free* node = free;
            free = node->next;
            ++live;
            return node;
        }
        if (unused == end)
            Grow();
        ++live;
        return unused++;
    }
    void Give(void* node)
    {
        auto* released = static_cast<Free*>(node);
        released->next = free;
        free = released;
        if (--live == 0)
            Release();
    }

private:
    // A released node's storage, linked to the next one.
    struct Free {
        Free* next;
    };
    static_assert(sizeof(Free) <= sizeof(Node));

    void Grow()
    {
        // Room for the block's address first, so that no failure can lose the block.
        if (blocks.size() == blocks.capacity())
            blocks.reserve(2 * blocks.size() + 1);
        blocks.push_back(static_cast<Node*>(::operator new(BlockSize * sizeof(Node))));
        unused = blocks.back();
        end = unused + BlockSize;
    }
    void Release()
    {
        for (Node* block : blocks)
            ::operator delete(block);
        std::vector<Node*>().swap(blocks);
        free = nullptr;
        unused = end = nullptr;
    }

    static constexpr std::size_t BlockSize = 1024;  // nodes: 24 KiB

    std::vector<Node*> blocks;
    Node* unused = nullptr;    // the last block's nodes never handed out: [unused, end)
    Node* end = nullptr;
    Free* free = nullptr;
    std::size_t live = 0;  // nodes handed out and not yet given back
};

NodePool& Pool()
{
    static NodePool pool;
    return pool;
}

}  // namespace

void* Node::operator new([[maybe_unused]] std::size_t size)
{
    return Pool().Take();
}

void Node::operator delete(void* node) noexcept
{
    if (node)
        Pool().Give(node);
}
#else
void* Node::operator new(std::size_t size)
{
    return ::operator new(size);
}

void Node::operator delete(void* node) noexcept
{
    ::operator delete(node);
}
#endif
