// A plain search tree for the drawing's tests, built by insertion and laid out as the
// drawing lays out the program's own tree.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "widgets/drawing/treedrawinglayout.h"

struct TestNode {
    std::int32_t key;
    TestNode* left = nullptr;
    TestNode* right = nullptr;
};

// A search tree built by plain insertion, in a pool so that a deep one frees without recursion.
struct TestTree {
    std::vector<std::unique_ptr<TestNode>> pool;
    TestNode* root = nullptr;

    void insert(std::int32_t key)
    {
        TestNode** slot = &root;
        while (*slot) {
            if (key == (*slot)->key)
                return;
            slot = key < (*slot)->key ? &(*slot)->left : &(*slot)->right;
        }
        pool.push_back(std::make_unique<TestNode>(TestNode{key}));
        *slot = pool.back().get();
    }
};

inline TestTree Build(const std::vector<std::int32_t>& keys)
{
    TestTree t;
    for (std::int32_t k : keys)
        t.insert(k);
    return t;
}

inline void Lay(TreeDrawingLayout& layout, const TestTree& t, const TreeDrawingMetrics& metrics = {})
{
    layout.build(
        static_cast<const TestNode*>(t.root), [](const TestNode* n) -> const TestNode* { return n->left; },
        [](const TestNode* n) -> const TestNode* { return n->right; }, [](const TestNode* n) { return n->key; },
        metrics);
}
