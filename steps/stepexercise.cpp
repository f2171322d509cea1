#include "stepexercise.h"

#include <QCoreApplication>
#include <algorithm>
#include <random>

namespace {

// A number in [0, n), n > 0, from the generator's own sequence, which the standard fixes:
// std::uniform_int_distribution's mapping is left to each library. The values at or above
// the last multiple of n below 2^32 are drawn again, so that each number is as likely.
std::uint32_t Below(std::mt19937& random, std::uint32_t n)
{
    const std::uint64_t range = std::uint64_t(1) << 32;
    const std::uint64_t limit = range - range % n;
    for (;;) {
        const std::uint64_t v = random() & 0xffffffffu;
        if (v < limit)
            return static_cast<std::uint32_t>(v % n);
    }
}

// The exercise's tree as its keys build it by plain insertion: the shape the routines
// will build, read here only to choose the command's key.
struct Shape {
    struct Node {
        std::int32_t key;
        int left = -1, right = -1;
    };
    std::vector<Node> nodes;

    explicit Shape(const std::vector<std::int32_t>& keys)
    {
        for (const std::int32_t key : keys) {
            nodes.push_back({key});
            const int made = static_cast<int>(nodes.size()) - 1;
            for (int n = 0; n != made;) {
                int& next = key < nodes[n].key ? nodes[n].left : nodes[n].right;
                if (next < 0)
                    next = made;
                n = next;
            }
        }
    }

    // The aim that deleting node n shows, as the removal tells its cases apart.
    Exercise::Aim deleteAim(int n) const
    {
        const Node& node = nodes[n];
        if (node.right < 0)
            return node.left < 0 ? Exercise::Aim::DeleteLeaf : Exercise::Aim::DeleteLeftOnly;
        if (node.left < 0)
            return Exercise::Aim::DeleteRightOnly;
        return nodes[node.left].right < 0 ? Exercise::Aim::DeletePredecessorChild
                                          : Exercise::Aim::DeletePredecessorDeeper;
    }
};

// The keys a command with aim may take in the tree: none when the tree has no such case.
std::vector<std::int32_t> Candidates(const Shape& shape, const std::vector<std::int32_t>& keys, Exercise::Aim aim)
{
    using Aim = Exercise::Aim;
    std::vector<std::int32_t> found;
    switch (aim) {
    case Aim::FindFound:
        return keys;
    case Aim::FindAbsent:
    case Aim::Add:
        // Beside the keys too: below the least and above the greatest.
        for (std::int32_t k = 0; k <= 100; ++k)
            if (std::find(keys.begin(), keys.end(), k) == keys.end())
                found.push_back(k);
        return found;
    case Aim::DeleteLeaf:
    case Aim::DeleteLeftOnly:
    case Aim::DeleteRightOnly:
    case Aim::DeletePredecessorChild:
    case Aim::DeletePredecessorDeeper:
        for (int n = 0; n < static_cast<int>(shape.nodes.size()); ++n)
            if (shape.deleteAim(n) == aim)
                found.push_back(shape.nodes[n].key);
        return found;
    case Aim::PreOrder:
    case Aim::InOrder:
    case Aim::PostOrder:
    case Aim::Balance:
        return {0};
    }
    return found;
}

TreeCommand CommandOf(Exercise::Aim aim)
{
    using Aim = Exercise::Aim;
    switch (aim) {
    case Aim::FindFound:
    case Aim::FindAbsent: return TreeCommand::Find;
    case Aim::Add: return TreeCommand::Add;
    case Aim::PreOrder: return TreeCommand::ListPreOrder;
    case Aim::InOrder: return TreeCommand::ListInOrder;
    case Aim::PostOrder: return TreeCommand::ListPostOrder;
    case Aim::Balance: return TreeCommand::Balance;
    default: return TreeCommand::Delete;
    }
}

}  // namespace

QString Exercise::title() const
{
    //: The name of a practice exercise, by the number that makes it again.
    return QCoreApplication::translate("Exercise", "exercise %1").arg(seed);
}

Exercise MakeExercise(std::uint32_t seed)
{
    std::mt19937 random(seed);
    Exercise exercise;
    exercise.seed = seed;
    // Distinct keys of two digits at most, in a random order: a random shape.
    const auto count = static_cast<std::size_t>(Exercise::FewestKeys) +
                       Below(random, Exercise::MostKeys - Exercise::FewestKeys + 1);
    std::vector<std::int32_t> pool(99);
    for (std::size_t i = 0; i < pool.size(); ++i)
        pool[i] = static_cast<std::int32_t>(i) + 1;
    for (std::size_t i = 0; i < count; ++i)
        std::swap(pool[i], pool[i + Below(random, static_cast<std::uint32_t>(pool.size() - i))]);
    exercise.keys.assign(pool.begin(), pool.begin() + static_cast<std::ptrdiff_t>(count));
    // The aim drawn, or the next one the tree has a case of (a tree may have no node with
    // only a left child, say); FindFound always has.
    const Shape shape(exercise.keys);
    const std::uint32_t drawn = Below(random, Exercise::AimCount);
    for (int t = 0; t < Exercise::AimCount; ++t) {
        const auto aim = static_cast<Exercise::Aim>((drawn + static_cast<std::uint32_t>(t)) % Exercise::AimCount);
        const std::vector<std::int32_t> keys = Candidates(shape, exercise.keys, aim);
        if (keys.empty())
            continue;
        exercise.aim = aim;
        exercise.command = CommandOf(aim);
        exercise.key = ReadsKey(exercise.command) ? keys[Below(random, static_cast<std::uint32_t>(keys.size()))] : 0;
        break;
    }
    return exercise;
}
