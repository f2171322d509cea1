// What every item of our views tells screen readers alike: a part of its view with no
// object of its own and no children, a tree item whose window is the view's and whose
// parent is the view's interface. Each item adds its text, place, state and validity.
#pragma once

#include <QAccessible>
#include <QPointer>
#include <QWidget>
#include <QWindow>

template <typename View>
class ItemAccessibleBase : public QAccessibleInterface {
public:
    explicit ItemAccessibleBase(View* view) : view(view) {}

    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view ? view->window()->windowHandle() : nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::TreeItem; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    // Null once the view is gone: an item asked after that answers nothing.
    QPointer<View> view;
};
