// What the tests of the steps in the drawing window share: the tree a step shows, the
// model's and Root's written the same way, and what the step marks beside it.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>
#include <climits>
#include <vector>

#include "drawingreaders.h"
#include "helpers.h"
#include "samples.h"
#include "widgets/drawing/treedrawingview.h"
#include "widgets/steps/treestepsbar.h"
#include "window/drawingsteps.h"
#include "window/drawingwindow.h"

using Action = TreeStepsBar::Action;

inline DrawingWindow* Drawing(Window& w) { return w->findChild<DrawingWindow*>(); }

// A shown main window with keys set and the drawing open and active.
inline void OpenSteps(Window& w, const std::vector<int>& keys = SevenKeys) { QVERIFY(OpenDrawing(w, keys)); }
// Runs a command with key in the key field, as its button does.
inline void RunCommand(Window& w, TButton* button, const QString& key = QString())
{
    if (!key.isNull())
        w.Type(key);
    w.Click(button);
}
inline std::size_t BoxesShown(Window& w) { return w.recorder.boxes.size(); }

// The tree the drawing shows, as "key(left,right)" from its layout: the tree of the step.
inline QString Drawn(const TreeDrawingLayout& l, int i)
{
    if (i < 0)
        return QStringLiteral("-");
    const TreeDrawingLayout::Place& p = l.at(i);
    if (p.left < 0 && p.right < 0)
        return QString::number(p.key);
    return QStringLiteral("%1(%2,%3)").arg(p.key).arg(Drawn(l, p.left), Drawn(l, p.right));
}
inline QString Drawn(const DrawingWindow* d) { return Drawn(d->view()->layout(), d->view()->layout().root()); }

// The same of the tree the model stands on.
inline QString Modelled(const TreeSteps& s, const TreeSteps::Node* n)
{
    if (!n)
        return QStringLiteral("-");
    if (!s.left(n) && !s.right(n))
        return QString::number(n->key);
    return QStringLiteral("%1(%2,%3)").arg(n->key).arg(Modelled(s, s.left(n)), Modelled(s, s.right(n)));
}

// The same of the tree Root holds.
inline QString Rooted(const Node* n)
{
    if (!n)
        return QStringLiteral("-");
    if (!n->Left && !n->Right)
        return QString::number(n->Key);
    return QStringLiteral("%1(%2,%3)").arg(n->Key).arg(Rooted(n->Left), Rooted(n->Right));
}

// What a step shows beside its tree: the framed node ("apart 40" for the node standing
// apart), the lit path, and whether the path ends at a dashed place.
inline QString Marked(const DrawingWindow* d)
{
    const TreeDrawingView* v = d->view();
    const QString framed = v->stepOverlay().apartLit ? QStringLiteral("apart %1").arg(v->stepOverlay().apartKey)
                                                      : QString::number(CurrentKey(d));
    QStringList path;
    for (int key : PathKeys(d))
        path << QString::number(key);
    return framed + QStringLiteral(" [") + path.join(u' ') + (v->marks().missing ? QStringLiteral(" ...]") : QStringLiteral("]"));
}
