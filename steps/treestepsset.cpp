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

// Sorts by the key half, a byte a pass, keeping the order of equal keys.
void SortByKey(std::vector<std::uint64_t>& values, std::vector<std::uint64_t>& scratch)
{
    scratch.resize(values.size());
    for (int shift = 32; shift < 64; shift += 8) {
        std::array<std::size_t, 257> start{};
        for (const std::uint64_t v : values)
            ++start[((v >> shift) & 0xff) + 1];
        for (std::size_t b = 1; b < start.size(); ++b)
            start[b] += start[b - 1];
        for (const std::uint64_t v : values)
            scratch[start[(v >> shift) & 0xff]++] = v;
        values.swap(scratch);
    }
}

}  // namespace

void TreeSteps::makeSet(const std::vector<StepEvent>& events)
{
    // The node each row's event names, by the event's index: the nodes are made in the
    // order of the rows placed, and each named key is looked up among theirs.
    std::vector<std::uint64_t> made, named, scratch;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const StepEvent& e = events[i];
        if (e.kind == Kind::Row)
            made.push_back(Packed(e.node, static_cast<std::uint32_t>(made.size())));
        if ((e.kind == Kind::Row || e.kind == Kind::RowDuplicate) && !e.noOther)
            named.push_back(Packed(e.other, static_cast<std::uint32_t>(i)));
    }
    const std::size_t rows = static_cast<std::size_t>(std::count_if(events.begin(), events.end(), [](const StepEvent& e) {
        return e.kind == Kind::Row || e.kind == Kind::RowDuplicate;
    }));
    SortByKey(made, scratch);
    SortByKey(named, scratch);
    std::vector<std::uint32_t> nodeOfEvent(events.size(), UINT32_MAX);
    for (std::size_t m = 0, n = 0; n < named.size(); ++n) {
        while (m < made.size() && KeyBitsOf(made[m]) < KeyBitsOf(named[n]))
            ++m;
        if (m < made.size() && KeyBitsOf(made[m]) == KeyBitsOf(named[n]))
            nodeOfEvent[NumberOf(named[n])] = NumberOf(made[m]);
    }
    std::vector<std::uint64_t>().swap(named);
    std::vector<std::uint64_t>().swap(scratch);
    const std::size_t placed = made.size();
    std::vector<std::uint64_t>().swap(made);

    // Room for exactly what the rows make: a large Set's steps hold nothing spare.
    steps.reserve(steps.size() + rows + 2);
    comparedUpTo.reserve(comparedUpTo.size() + rows + 2);
    nodes.reserve(nodes.size() + placed);
    firstNewNode = static_cast<std::int32_t>(nodes.size());
    std::int32_t row = 0;
    // Each row's node hangs from the node the record names; the row went down from the
    // root to its depth, a comparison a level (one more for a duplicate).
    for (std::size_t i = 0; i < events.size(); ++i) {
        const StepEvent& e = events[i];
        const auto next = static_cast<std::int32_t>(nodes.size());
        const std::int32_t at = nodeOfEvent[i] == UINT32_MAX ? -1 : firstNewNode + static_cast<std::int32_t>(nodeOfEvent[i]);
        if (e.kind == Kind::RowRefused) {
            push(Kind::RowRefused, e.line, -1, -1, e.a);
            return;
        }
        if (e.kind == Kind::Drop) {
            pushChanges(Kind::Drop, e.line, -1, -1);
            if (rootId >= 0)
                change(-1, false, -1);
        } else if (e.kind == Kind::Row && e.noOther && rootId < 0) {
            pushAttach(Kind::Row, e.line, addNode(e.node), -1, false, row++, 0);
        } else if (e.kind == Kind::Row && at >= 0 && at < next && slot(at, e.left) < 0 &&
                   (e.node < nodes[static_cast<std::size_t>(at)].key) == e.left) {
            comparisonsMade += e.a;
            pushAttach(Kind::Row, e.line, addNode(e.node), at, e.left, row++, e.a);
        } else if (e.kind == Kind::RowDuplicate && at >= 0 && at < next) {
            comparisonsMade += e.a + 1;
            push(Kind::RowDuplicate, e.line, at, -1, row++);
        } else {
            return;  // not the rows this tree was built from: nothing sound to show past here
        }
    }
}
