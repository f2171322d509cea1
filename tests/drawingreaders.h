// Readers of what the drawing window marks, for its tests and its steps' tests alike: the
// keys of the lit path and of the current node.
#pragma once

#include <QList>
#include <climits>

#include "widgets/drawing/treedrawingview.h"
#include "window/drawingwindow.h"

inline QList<int> PathKeys(const DrawingWindow* d)
{
    QList<int> keys;
    for (int i : d->view()->marks().path)
        keys << d->view()->layout().at(i).key;
    return keys;
}

// INT_MIN when nothing is current.
inline int CurrentKey(const DrawingWindow* d)
{
    const int c = d->view()->current();
    return c < 0 ? INT_MIN : d->view()->layout().at(c).key;
}
