// What screen readers are told about an OutlineView: a tree whose items are its shown
// rows, each with its text, its place and its states (expandable, expanded or collapsed,
// selected, focused), as Qt tells them of its own tree view. Every answer costs the same
// whatever the size of the outline.
#pragma once

class OutlineView;
class QAccessibleInterface;
class QObject;
class QString;

// For QAccessible::installFactory: the interface of an OutlineView, or null.
QAccessibleInterface* OutlineViewAccessibleFactory(const QString& className, QObject* object);

// Tells screen readers of the current item at row as if it had just become current, under
// a new identity, so that they speak it with its new states.
void announceOutlineItemAnew(OutlineView* view, int row);
