// What screen readers are told about a TreeDrawingView: a drawing named "Tree drawing",
// described by its number of keys and its height, whose one child is the current node,
// named by its key, its depth and its children. Each new current node is a new object, so
// that a screen reader speaks it as it speaks a newly focused item.
#pragma once

class QAccessibleInterface;
class QObject;
class QString;
class TreeDrawingView;

// For QAccessible::installFactory: the interface of a TreeDrawingView, or null.
QAccessibleInterface* TreeDrawingAccessibleFactory(const QString& key, QObject* object);

// Tells screen readers that the view's current node has become current.
void NotifyTreeDrawingCurrent(TreeDrawingView* view);
// Tells screen readers the current node anew for a step: its key, and the step's sentence
// (TreeDrawingView::stepNote) as its description.
void NotifyTreeDrawingStep(TreeDrawingView* view);
