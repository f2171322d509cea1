// The binary search tree and every routine over it.
//
// Invariant of every tree built here: all keys in a node's Left subtree are smaller than
// its Key, all keys in its Right subtree are greater (signed comparison), and no key
// occurs twice.
//
// The routines that report write straight into the main window: listings and the
// sideways picture append to its log, "Duplicate Key!" is logged by InsertKey, the
// outline is rebuilt by ShowOutline, and RemoveKey shows a notice for an absent key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

enum class StepKind : std::uint8_t;
struct StepEvent;

struct Node {
    std::int32_t Key;
    Node* Left;
    Node* Right;

    // Nodes live in dense blocks rather than one heap allocation each (see nodes.cpp).
    static void* operator new(std::size_t size);
    static void operator delete(void* node) noexcept;
};

// A new childless node holding key.
Node* NewNode(std::int32_t key);
// Adds key below root, which must exist and never changes; logs "Duplicate Key!" and
// adds nothing when key is present.
void InsertKey(Node* root, std::int32_t key);
// Inserts one key after another into the same tree, as InsertKey does from the root, but
// each descent starts from the deepest node on the last key's path whose subtree can hold
// the key: the tree and the log come out the same, and sorted keys cost O(1) a key. The
// tree may change only through Insert while the path lives.
class InsertPath {
public:
    // While a recorder listens, each key is recorded as the descent from the root would
    // meet it: the node it hangs from (or equals) and its depth.
    // root must exist; it stays the root.
    explicit InsertPath(Node* root);
    void Insert(std::int32_t key);

private:
    // A node on the path and the open interval (low, high) of keys its subtree may hold,
    // the bounds its ancestors set; the root's is the whole line.
    struct Step {
        Node* node;
        std::int64_t low, high;
    };
    // A row's step: key placed below, or equal to, the node holding at on the path's end.
    StepEvent Row(StepKind kind, std::uint8_t line, std::int32_t key, std::int32_t at, bool left) const;

    std::vector<Step> path;  // from the root down to the node the last key reached
};

// The node holding key, or null.
Node* FindKey(Node* root, std::int32_t key);
// Releases every node of the subtree; null does nothing.
void FreeTree(Node* node);
// Removes key and returns the root of what is left; shows "NOT Key!" and changes
// nothing when key is absent.
Node* RemoveKey(Node* root, std::int32_t key);

// Logs the subtree turned a quarter to the left: largest key first, four spaces per level,
// starting at depth. A picture longer than 2^28 characters is not written; a notice says
// so instead (a tall chain's picture grows with the square of its height).
void ListSideways(Node* node, int depth);
// The characters the picture of the subtree at depth takes, line breaks included.
std::int64_t SidewaysSize(Node* node, int depth);
// Rebuilds the whole outline from root, each item's right child before its left child,
// and expands every item.
void ShowOutline(Node* root);

// Log one key per line: node-left-right, ascending, and left-right-node.
void ListPreOrder(Node* node);
void ListInOrder(Node* node);
void ListPostOrder(Node* node);

int CountNodes(Node* node);
// Writes the subtree's keys in ascending order into array from position on, advancing it.
void CollectKeys(Node* node, int& position, std::int32_t* array);
// Builds a tree of least height from array[lo, hi) and stores its root into slot; with an
// even count the upper middle key becomes the root, so the extra key goes left.
void BuildBalanced(Node*& slot, int lo, int hi, const std::int32_t* array);
