// The outline's view: the rows of an OutlineModel's tree that are shown, as a list drawn
// with the indentation, branch lines and expand buttons of a tree, and driven by the keys
// and clicks of Qt's tree view. Its costs are linear in the rows it shows.
#pragma once

#include <QElapsedTimer>
#include <QListView>
#include <array>
#include <unordered_map>
#include <vector>

class OutlineModel;
class OutlineNode;
class OutlineRows;

class OutlineView : public QListView {
    Q_OBJECT

public:
    explicit OutlineView(QWidget* parent = nullptr);
    ~OutlineView() override;

    // Shows model's tree; model() is then the list of its shown rows.
    void setTreeModel(OutlineModel* model);
    OutlineRows* rows() const { return m_rows; }

    // The width of one level of indentation, in pixels.
    int indentation() const { return m_indentation; }
    void setIndentation(int value);
    // Whether the current item's highlight goes while the view does not have the focus.
    bool hidesSelectionWithoutFocus() const { return m_hidesSelectionWithoutFocus; }
    void setHidesSelectionWithoutFocus(bool value);

    OutlineNode* nodeAt(const QModelIndex& index) const;
    QModelIndex indexOf(const OutlineNode* node) const;
    // Where a row's expand button is, and its text box, in viewport coordinates.
    QRect buttonRect(const QModelIndex& index) const;
    QRect textRect(const QModelIndex& index) const;
    // Expands or collapses a row's item as a user does: a collapse that hides the current
    // item makes the collapsed one current.
    void setExpanded(const QModelIndex& index, bool value);
    // Expands the row's item and everything below it.
    void expandSubtree(const QModelIndex& index);

    // Where the contents' top left corner is in the viewport: what drawing anchors to so
    // that it stays put while scrolling.
    QPoint contentOrigin() const { return {-horizontalOffset(), -verticalOffset()}; }
    // How wide every row is: the widest row's indentation and text.
    int contentWidth() const;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    // Typed text goes to the next shown item that starts with it; the same key typed
    // again goes on to the next item starting with that key, as in Qt's tree view.
    void keyboardSearch(const QString& search) override;

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    friend quint64 OutlineViewMeasuredTexts(const OutlineView* view);
    bool onButton(const QModelIndex& index, const QPoint& pos) const;
    int textWidth(QStringView text) const;
    // The width of an item's text: a text of its own measured once, a key's digits summed.
    int itemWidth(const OutlineNode* node) const;
    // The row's reach from its start edge: its indentation and its text.
    int extent(const OutlineNode* node) const;
    void forgetWidths();
    void rowsShown(int first, int last);
    void rowsHiding(int first, int last);
    void rowsChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);
    void announceExpansion(int row);
    void announceCurrent();

    OutlineRows* m_rows = nullptr;
    int m_indentation = 19;
    bool m_hidesSelectionWithoutFocus = true;
    bool m_announcing = false;  // an announcement of the current item is on its way
    // The widest extent of the shown rows, valid only while m_widestKnown; every shown row
    // is measured then. Texts other than keys are measured once each (by serial), so that
    // a rename or an expansion measures only the rows it brings.
    mutable int m_widest = 0;
    mutable bool m_widestKnown = false;
    mutable std::unordered_map<int, int> m_widths;
    mutable std::array<int, 256> m_advance;  // of the Latin-1 characters, -1 until m_measured
    mutable quint64 m_measured = 0;
    QString m_searched;  // what the keyboard search has been typed so far
    QElapsedTimer m_searchedAt;
};
