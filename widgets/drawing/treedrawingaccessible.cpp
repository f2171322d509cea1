#include "treedrawingaccessible.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include "widgets/itemaccessible_p.h"
#include "treedrawingview.h"

namespace {

// The current node as it was when it became current; invalid once another node is.
class NodeAccessible final : public ItemAccessibleBase<TreeDrawingView> {
public:
    NodeAccessible(TreeDrawingView* view, int node) : ItemAccessibleBase(view), node(node) {}

    bool isValid() const override { return view && view->current() == node && node >= 0; }
    QString text(QAccessible::Text t) const override
    {
        if (!view)
            return {};
        // Told for a step, the node is its key and the step's sentence; else its key, its
        // depth and its children.
        const bool step = view->stepNode() == node;
        if (t == QAccessible::Description)
            return step ? view->stepNote() : QString();
        if (t != QAccessible::Name)
            return {};
        return step ? QString::number(view->stepKey()) : view->describe(node);
    }
    QRect rect() const override
    {
        if (!view)
            return {};
        const QRect r = view->nodeRect(node).toAlignedRect().intersected(view->viewport()->rect());
        return QRect(view->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.focusable = true;
        s.selectable = true;
        s.selected = isValid();
        s.focused = isValid() && view->hasFocus();
        return s;
    }

private:
    int node;
};

class DrawingAccessible final : public QAccessibleWidget {
public:
    explicit DrawingAccessible(TreeDrawingView* view) : QAccessibleWidget(view, QAccessible::Canvas) {}
    ~DrawingAccessible() override { drop(); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description)
            return view()->summary();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return view()->current() >= 0 ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        if (index != 0 || view()->current() < 0)
            return nullptr;
        if (!registered || shownFor != view()->current()) {
            drop();
            shownFor = view()->current();
            node = QAccessible::registerAccessibleInterface(new NodeAccessible(view(), shownFor));
            registered = true;
        }
        return QAccessible::accessibleInterface(node);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child == this->child(0) ? 0 : -1;
    }
    QAccessibleInterface* focusChild() const override { return view()->hasFocus() ? child(0) : nullptr; }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAccessibleInterface* current = child(0);
        return current && current->rect().contains(x, y) ? current : nullptr;
    }
    // Makes the next question for the child meet a new object.
    void renew() { drop(); }

private:
    TreeDrawingView* view() const { return static_cast<TreeDrawingView*>(object()); }
    void drop() const
    {
        if (registered)
            QAccessible::deleteAccessibleInterface(node);
        registered = false;
        shownFor = -1;
    }

    mutable QAccessible::Id node = 0;  // the child's id, while registered
    mutable bool registered = false;
    mutable int shownFor = -1;
};

}  // namespace

QAccessibleInterface* TreeDrawingAccessibleFactory(const QString&, QObject* object)
{
    if (auto* view = qobject_cast<TreeDrawingView*>(object))
        return new DrawingAccessible(view);
    return nullptr;
}

void NotifyTreeDrawingCurrent(TreeDrawingView* view)
{
    auto* drawing = dynamic_cast<DrawingAccessible*>(QAccessible::queryAccessibleInterface(view));
    if (!drawing || view->current() < 0)
        return;
    drawing->renew();
    QAccessibleEvent focus(view, QAccessible::Focus);
    focus.setChild(0);
    QAccessible::updateAccessibility(&focus);
}

void NotifyTreeDrawingStep(TreeDrawingView* view)
{
    // A change of description reaches no screen reader intact through Qt 6.4's bridge: the
    // node is told anew, as a newly focused object is, with the sentence as its description.
    NotifyTreeDrawingCurrent(view);
}
