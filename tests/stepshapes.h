// The tests' picture of a tree: its pre-order, each node's children in brackets ("-" for
// none), for the program's tree and for the steps' copy.
#pragma once

#include <QString>

#include "steps/treesteps.h"
#include "tree/Unit2.h"

template <typename NodePtr, typename Left, typename Right, typename Key>
QString Shape(NodePtr n, Left left, Right right, Key key)
{
    if (!n)
        return QStringLiteral("-");
    if (!left(n) && !right(n))
        return QString::number(key(n));
    return QString::number(key(n)) + '(' + Shape(left(n), left, right, key) + ',' + Shape(right(n), left, right, key) +
           ')';
}

inline QString ShapeOf(const Node* n)
{
    return Shape(n, [](const Node* m) { return m->Left; }, [](const Node* m) { return m->Right; },
                 [](const Node* m) { return m->Key; });
}

inline QString ShapeOf(const TreeSteps& s)
{
    return Shape(s.root(), [&](const TreeSteps::Node* m) { return s.left(m); },
                 [&](const TreeSteps::Node* m) { return s.right(m); }, TreeSteps::key);
}
