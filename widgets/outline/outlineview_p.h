// What the outline's view shows its tests beyond its public interface.
#pragma once

#include "outlineview.h"

// How many texts the view has measured for its rows' width so far: what a change costs.
quint64 OutlineViewMeasuredTexts(const OutlineView* view);
