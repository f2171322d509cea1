// The outline control, as the tree routines know it: TTreeView, its TTreeNodes and
// their TTreeNode items, thin names over the outline widget (widgets/outline*).
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "deferred.h"
#include "widgets/outline/outlinemodel.h"
#include "widgets/outline/outlineview.h"

class TTreeNodes;
class TTreeView;

// One item of an outline. Items belong to their TTreeNodes and live until it is cleared.
class TTreeNode final : public OutlineNode {
public:
    QString Text() const { return text(); }
    void SetText(const QString& value);
    TTreeNode* Parent() const { return static_cast<TTreeNode*>(parent()); }
    int Count() const { return childCount(); }
    // The index-th child; walks the children, as they are kept in a list.
    TTreeNode* Item(int index) const { return static_cast<TTreeNode*>(child(index)); }
    // Position among its parent's children (or among the top-level items).
    int Index() const { return row(); }
    bool Expanded() const;
    void SetExpanded(bool value);
    // Depth in the outline: 0 for a top-level item.
    int Level() const { return depth(); }

private:
    TTreeNodes* Owner() const;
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
    int Count() const { return model.nodeCount(); }
    int TopLevelCount() const { return model.topLevelCount(); }
    TTreeNode* TopLevelItem(int index) const { return static_cast<TTreeNode*>(model.topLevelNode(index)); }
    TTreeNode* GetFirstNode() const { return TopLevelCount() ? TopLevelItem(0) : nullptr; }
    void FullExpand();

    void Flush() override;

private:
    friend class TTreeNode;
    friend class TTreeView;
    // Begins a batch of changes, if none is open: the view is told of them at the next
    // Flush, and sees none of the structure before then.
    void BeginBatch();

    // Owns every item, in blocks of a fixed size in the order they were added: an item is
    // found from its serial number without a table, a large outline costs few
    // allocations, and clearing a deep one needs no recursion.
    static constexpr int BlockSize = 4096;
    class Model final : public OutlineModel {
    public:
        explicit Model(TTreeNodes* owner) : OutlineModel(nullptr, false), owner(owner) {}
        TTreeNodes* const owner;

    protected:
        OutlineNode* locate(int serial) const override;
    };

    TTreeView* view;
    Model model;
    std::vector<std::unique_ptr<TTreeNode[]>> blocks;
};

class TTreeView : public OutlineView {
    Q_OBJECT
    Q_PROPERTY(int Indent READ Indent WRITE SetIndent)
    Q_PROPERTY(bool HideSelection READ HideSelection WRITE SetHideSelection)

public:
    // Besides the text (display and edit roles) each row of model() answers these roles.
    enum Role {
        LevelRole = OutlineModel::DepthRole,  // int: 0 for a top-level item
        HasChildrenRole = OutlineModel::HasChildrenRole,
        ExpandedRole = OutlineModel::ExpandedRole,
    };

    explicit TTreeView(QWidget* parent = nullptr);
    ~TTreeView() override;
    TTreeNodes* const Items;
    void FullExpand() { Items->FullExpand(); }

    // The width of one level of indentation, in pixels.
    int Indent() const { return indentation(); }
    void SetIndent(int value) { setIndentation(value); }
    bool HideSelection() const { return hidesSelectionWithoutFocus(); }
    void SetHideSelection(bool value) { setHidesSelectionWithoutFocus(value); }

    // The item a row shows, or null.
    TTreeNode* ItemAt(const QModelIndex& index) const { return static_cast<TTreeNode*>(nodeAt(index)); }
    // Where a row's expand button is, and its text, in viewport coordinates.
    QRect ButtonRect(const QModelIndex& index) const { return buttonRect(index); }
    QRect TextRect(const QModelIndex& index) const { return textRect(index); }

private:
    TTreeNodes items;
};
