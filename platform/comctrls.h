// The outline control: a tree of text items.
#pragma once

#include <QString>
#include <QTreeView>
#include <memory>
#include <vector>

#include "deferred.h"

class TTreeNodes;
class TTreeModel;

// One item of an outline. Items belong to their TTreeNodes and live until it is cleared.
class TTreeNode {
public:
    QString Text() const { return text; }
    void SetText(const QString& value);
    TTreeNode* Parent() const { return parent; }
    int Count() const { return static_cast<int>(children.size()); }
    TTreeNode* Item(int index) const { return children[index]; }
    // Position among its parent's children (or among the top-level items).
    int Index() const { return index; }
    bool Expanded() const { return expanded; }
    void SetExpanded(bool value);

private:
    friend class TTreeNodes;
    friend class TTreeModel;
    TTreeNodes* owner = nullptr;
    TTreeNode* parent = nullptr;
    std::vector<TTreeNode*> children;
    QString text;
    int index = 0;
    bool expanded = false;
};

class TTreeView;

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
    int Count() const { return static_cast<int>(nodes.size()); }
    int TopLevelCount() const { return static_cast<int>(top.size()); }
    TTreeNode* TopLevelItem(int index) const { return top[index]; }
    TTreeNode* GetFirstNode() const { return top.empty() ? nullptr : top.front(); }
    void FullExpand();

    void Flush() override;

private:
    friend class TTreeNode;
    friend class TTreeModel;
    friend class TTreeView;
    // Hides the items from the view until the next Flush, so that the view never sees a
    // structure it was not told about.
    void Detach();
    void ShowExpansion();

    TTreeView* view;
    TTreeModel* model;
    // Owns every item; children refer into it. A flat list, so that clearing a deep
    // outline needs no recursion.
    std::vector<std::unique_ptr<TTreeNode>> nodes;
    std::vector<TTreeNode*> top;
};

class TTreeView : public QTreeView {
    Q_OBJECT
    Q_PROPERTY(bool HideSelection READ HideSelection WRITE SetHideSelection)

public:
    explicit TTreeView(QWidget* parent = nullptr);
    ~TTreeView() override;
    TTreeNodes* const Items;
    void FullExpand() { Items->FullExpand(); }

    bool HideSelection() const { return hideSelection; }
    void SetHideSelection(bool value);

private:
    TTreeNodes items;
    bool hideSelection = true;
};
