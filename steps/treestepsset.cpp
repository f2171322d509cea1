// Set's steps: a row a step, each hanging its node where the record says the row went, in
// time linear in the rows. The record names the node a row hangs from by its key; the keys
// are matched to the nodes made for them all at once, both sides sorted by a radix sort
// and merged, rather than searched for one row at a time (a search a row, among 10^6 keys,
// waits on memory at nearly every level).
#include <algorithm>
#include <array>

#include "treesteps.h"

namespace {

// A key and a number packed so that the packed values sort as the keys do.
std::uint64_t Packed(std::int32_t key, std::uint32_t number)
{
    return (std::uint64_t(std::uint32_t(key) ^ 0x80000000u) << 32) | number;
}
std::uint32_t NumberOf(std::uint64_t packed) { return static_cast<std::uint32_t>(packed); }
std::uint32_t KeyBitsOf(std::uint64_t packed) { return static_cast<std::uint32_t>(packed >> 32); }

// Sorts by the key half, keeping the order of equal keys: three passes of 11 bits.
void SortByKey(std::vector<std::uint64_t>& values, std::vector<std::uint64_t>& scratch)
{
    constexpr int Bits = 11;
    scratch.resize(values.size());
    for (int shift = 32; shift < 64; shift += Bits) {
        std::array<std::size_t, (1u << Bits) + 1> start{};
        for (const std::uint64_t v : values)
            ++start[((v >> shift) & ((1u << Bits) - 1)) + 1];
        for (std::size_t b = 1; b < start.size(); ++b)
            start[b] += start[b - 1];
        for (const std::uint64_t v : values)
            scratch[start[(v >> shift) & ((1u << Bits) - 1)]++] = v;
        values.swap(scratch);
    }
}

}  // namespace

void TreeSteps::makeSet(const std::vector<StepEvent>& events)
{
    // The nodes a row places are made at once, in the order of their keys: the in-order of
    // the tree Set builds, which the drawing's layout of it then reads in order. Each key a
    // row names (the node it hangs from, or the one it equals) is looked up among theirs.
    constexpr std::uint32_t None = UINT32_MAX;
    std::vector<std::uint64_t> placed, named, scratch;  // (key, the event's index)
    placed.reserve(events.size());
    named.reserve(events.size());
    std::size_t rows = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const StepEvent& e = events[i];
        if (e.kind == Kind::Row)
            placed.push_back(Packed(e.node, static_cast<std::uint32_t>(i)));
        if ((e.kind == Kind::Row || e.kind == Kind::RowDuplicate) && !e.noOther)
            named.push_back(Packed(e.other, static_cast<std::uint32_t>(i)));
        rows += e.kind == Kind::Row || e.kind == Kind::RowDuplicate;
    }
    SortByKey(placed, scratch);
    SortByKey(named, scratch);
    // Room for exactly what the rows make: a large Set's steps hold nothing spare.
    nodes.reserve(nodes.size() + placed.size());
    steps.reserve(steps.size() + rows + 2);
    comparedUpTo.reserve(comparedUpTo.size() + rows + 2);
    firstNewNode = static_cast<std::int32_t>(nodes.size());
    std::vector<std::uint32_t> madeBy(events.size(), None), namedBy(events.size(), None);  // numbers from firstNewNode
    for (std::size_t r = 0; r < placed.size(); ++r) {
        if (r > 0 && KeyBitsOf(placed[r]) == KeyBitsOf(placed[r - 1]))
            break;  // a key placed twice: not a record of Set
        madeBy[NumberOf(placed[r])] = static_cast<std::uint32_t>(r);
        addNode(static_cast<std::int32_t>(KeyBitsOf(placed[r]) ^ 0x80000000u));
    }
    for (std::size_t m = 0, n = 0; n < named.size(); ++n) {
        while (m < placed.size() && KeyBitsOf(placed[m]) < KeyBitsOf(named[n]))
            ++m;
        if (m < placed.size() && KeyBitsOf(placed[m]) == KeyBitsOf(named[n]))
            namedBy[NumberOf(named[n])] = static_cast<std::uint32_t>(m);
    }
    std::vector<std::uint64_t>().swap(placed);
    std::vector<std::uint64_t>().swap(named);
    std::vector<std::uint64_t>().swap(scratch);

    std::vector<bool> inTree(nodes.size() - static_cast<std::size_t>(firstNewNode));
    std::int32_t row = 0;
    // The named nodes lie anywhere among those made: each is fetched from memory a few
    // rows ahead, and the rows wait on none of them.
    constexpr std::size_t Ahead = 16;
    // Each row's node hangs from the node the record names; the row went down from the
    // root to its depth, a comparison a level (one more for a duplicate).
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (i + Ahead < events.size() && namedBy[i + Ahead] != None)
            __builtin_prefetch(&nodes[static_cast<std::size_t>(firstNewNode) + namedBy[i + Ahead]], 1);
        const StepEvent& e = events[i];
        const std::int32_t node = madeBy[i] == None ? -1 : firstNewNode + static_cast<std::int32_t>(madeBy[i]);
        const std::int32_t at = namedBy[i] == None ? -1 : firstNewNode + static_cast<std::int32_t>(namedBy[i]);
        const auto placedNow = [&](std::int32_t n) { return inTree[static_cast<std::size_t>(n - firstNewNode)]; };
        if (e.kind == Kind::RowRefused) {
            push(Kind::RowRefused, e.line, -1, -1, e.a);
            return;
        }
        if (e.kind == Kind::Drop) {
            pushChanges(Kind::Drop, e.line, -1, -1);
            if (rootId >= 0)
                change(-1, false, -1);
        } else if (e.kind == Kind::Row && node >= 0 && e.noOther && rootId < 0) {
            inTree[static_cast<std::size_t>(node - firstNewNode)] = true;
            pushAttach(Kind::Row, e.line, node, -1, false, row++, 0);
        } else if (e.kind == Kind::Row && node >= 0 && at >= 0 && placedNow(at) && !placedNow(node) &&
                   slot(at, e.left) < 0 && (e.node < e.other) == e.left) {
            inTree[static_cast<std::size_t>(node - firstNewNode)] = true;
            comparisonsMade += e.a;
            pushAttach(Kind::Row, e.line, node, at, e.left, row++, e.a);
        } else if (e.kind == Kind::RowDuplicate && at >= 0 && placedNow(at)) {
            comparisonsMade += e.a + 1;
            push(Kind::RowDuplicate, e.line, at, -1, row++);
        } else {
            return;  // not the rows this tree was built from: nothing sound to show past here
        }
    }
}
