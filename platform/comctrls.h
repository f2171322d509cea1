// The outline control: a tree of text items.
//
// Qt's own tree view lays out expanded items one level at a time, recursively: it slows
// down with the square of the depth and overflows the stack on a chain some 26,000 items
// deep, which a sorted column of numbers makes. So the view here is a list of the rows
// currently visible (each an item and its depth, found by an iterative walk), drawn with
// the indentation, lines and expand buttons of a tree; its cost is linear in the rows.
#pragma once

#include <QListView>
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "deferred.h"

class TTreeNodes;
class TOutlineModel;
class TOutlineDelegate;
class TTreeView;

// One item of an outline. Items belong to their TTreeNodes and live until it is cleared.
class TTreeNode {
public:
    QString Text() const { return text; }
    void SetText(const QString& value);
    TTreeNode* Parent() const { return parent; }
    int Count() const { return count; }
    // The index-th child; walks the children, as they are kept in a list.
    TTreeNode* Item(int index) const;
    // Position among its parent's children (or among the top-level items).
    int Index() const { return index; }
    bool Expanded() const { return expanded; }
    void SetExpanded(bool value);
    // Depth in the outline: 0 for a top-level item.
    int Level() const { return level; }

private:
    friend class TTreeNodes;
    friend class TOutlineModel;
    friend class TOutlineDelegate;
    friend class TTreeView;

    TTreeNodes* owner = nullptr;
    TTreeNode* parent = nullptr;
    TTreeNode* first = nullptr;  // the first and last child
    TTreeNode* last = nullptr;
    TTreeNode* next = nullptr;  // the next sibling
    QString text;
    int index = 0;
    int count = 0;  // children
    int level = 0;  // 0 for a top-level item
    bool expanded = false;
};

// The items of an outline. Changes to the structure are collected and shown in one step
// (see TDeferred); reading the items always gives the current structure.
class TTreeNodes final : public TDeferred {
public:
    explicit TTreeNodes(TTreeView* view);
    ~TTreeNodes();

    void Clear();
    // Adds an item as the last child of parent, or as the last top-level item when parent
    // is null; returns the new item.
    TTreeNode* AddChild(TTreeNode* parent, const QString& text);
    // Every item, at every level.
    int Count() const { return count; }
    int TopLevelCount() const { return static_cast<int>(top.size()); }
    TTreeNode* TopLevelItem(int index) const { return top[index]; }
    TTreeNode* GetFirstNode() const { return top.empty() ? nullptr : top.front(); }
    void FullExpand();

    void Flush() override;

private:
    friend class TTreeNode;
    friend class TOutlineModel;
    friend class TTreeView;
    // Hides the items from the view until the next Flush, so that the view never sees a
    // structure it was not told about.
    void Detach();

    TOutlineModel* model;
    // Owns every item, in blocks of growing size: a large outline costs few allocations,
    // and clearing a deep one needs no recursion.
    struct Block {
        std::unique_ptr<TTreeNode[]> items;
        int size, used;
    };
    std::vector<Block> blocks;
    int count = 0;
    std::vector<TTreeNode*> top;
};

// The view's model has one row per visible item, in the order the outline shows them;
// besides the text (display and edit roles) each row answers these roles.
class TTreeView : public QListView {
    Q_OBJECT
    Q_PROPERTY(int Indent READ Indent WRITE SetIndent)
    Q_PROPERTY(bool HideSelection READ HideSelection WRITE SetHideSelection)

public:
    enum Role {
        LevelRole = Qt::UserRole,  // int: 0 for a top-level item
        HasChildrenRole,           // bool
        ExpandedRole,              // bool
    };

    explicit TTreeView(QWidget* parent = nullptr);
    ~TTreeView() override;
    TTreeNodes* const Items;
    void FullExpand() { Items->FullExpand(); }

    // The width of one level of indentation, in pixels.
    int Indent() const { return indent; }
    void SetIndent(int value);
    bool HideSelection() const { return hideSelection; }
    void SetHideSelection(bool value);

    // The item a row shows, or null.
    TTreeNode* ItemAt(const QModelIndex& index) const;
    // Where a row's expand button is, and its text, in viewport coordinates.
    QRect ButtonRect(const QModelIndex& index) const;
    QRect TextRect(const QModelIndex& index) const;

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class TOutlineDelegate;
    // Expands or collapses the row's item as the user asked; a collapse that hides the
    // current item makes the collapsed item current.
    void SetRowExpanded(const QModelIndex& index, bool value);
    bool OnButton(const QModelIndex& index, const QPoint& pos) const;
    // How far right the widest row's text reaches, its padding aside; every row is given
    // that width, which spares measuring each row every time the list is laid out.
    int Widest() const;
    int TextWidth(const QString& text) const;

    TTreeNodes items;
    int indent = 19;
    bool hideSelection = true;
    mutable int widest = -1;              // -1 until measured for the current rows
    mutable std::array<int, 256> advance;  // of the Latin-1 characters, -1 until measured
};
