// The lines of each routine's code listing, as the code panel shows it (CodeListing): a
// routine records each step with the line it is on, so the listing and the routine name
// the same lines. Each list runs from the listing's first line, 0, in order.
#pragma once

#include <cstdint>

namespace FindLine {
enum : std::uint8_t { Head, Start, Loop, Left, Right, Return, Count };
}
namespace AddLine {
enum : std::uint8_t { Head, Start, Loop, Last, Duplicate, Left, Right, New, HangLeft, HangRight, EmptyTree, Count };
}
namespace RemoveLine {
enum : std::uint8_t {
    Head,
    Start,
    Loop,
    Descend,
    Missing,
    NoRight,
    NoLeft,
    Predecessor,
    PredRight,
    ParentRight,
    PredLeft,
    LinkIn,
    Release,
    Count
};
}
namespace SetLine {
enum : std::uint8_t { Head, ReadFirst, NewTree, Loop, ReadRow, Insert, Duplicate, Pictures, Counted, Count };
}
// The three listings share their first two lines; the others differ in order.
namespace PreOrderLine {
enum : std::uint8_t { Head, Empty, Write, Left, Right, Count };
}
namespace InOrderLine {
enum : std::uint8_t { Head, Empty, Left, Write, Right, Count };
}
namespace PostOrderLine {
enum : std::uint8_t { Head, Empty, Left, Right, Write, Count };
}
namespace BalanceLine {
enum : std::uint8_t { CountNodes, Collect, FreeOld, Build, Head, Empty, Middle, Place, BuildLeft, BuildRight, Show, Count };
}
namespace FreeLine {
enum : std::uint8_t { Head, Empty, FreeLeft, FreeRight, Release, Clear, Count };
}
