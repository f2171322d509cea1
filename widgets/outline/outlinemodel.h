// A tree of text items as an item model: one column, each item's children under it.
//
// The items' storage belongs to whoever adds them; the model only links them. A caller
// can so keep a large tree in a few blocks of its own item type, and release it at once.
#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <vector>

class OutlineModel;

// One item of an outline. Default-constructed unlinked; linked by OutlineModel::append.
class OutlineNode {
public:
    OutlineNode() = default;
    OutlineNode(const OutlineNode&) = delete;
    OutlineNode& operator=(const OutlineNode&) = delete;

    const QString& text() const { return m_text; }
    OutlineNode* parent() const { return m_parent; }
    OutlineNode* firstChild() const { return m_firstChild; }
    OutlineNode* nextSibling() const { return m_nextSibling; }
    int childCount() const { return m_childCount; }
    // The row-th child; walks the children, which are kept in a list.
    OutlineNode* child(int row) const;
    // Position among its parent's children (or among the top-level items).
    int row() const { return m_row; }
    // 0 for a top-level item.
    int depth() const { return m_depth; }
    // Dense from 0 in the order the items were added since the model was last cleared:
    // other parts keep per-item tables indexed by it.
    int serial() const { return m_serial; }

private:
    friend class OutlineModel;
    OutlineNode* m_parent = nullptr;
    OutlineNode* m_firstChild = nullptr;
    OutlineNode* m_lastChild = nullptr;
    OutlineNode* m_nextSibling = nullptr;
    QString m_text;
    int m_row = 0;
    int m_childCount = 0;
    int m_depth = 0;
    int m_serial = -1;
};

class OutlineModel final : public QAbstractItemModel {
    Q_OBJECT

public:
    // Besides the text (display and edit roles) each item answers these roles.
    enum Role {
        DepthRole = Qt::UserRole,  // int: 0 for a top-level item
        HasChildrenRole,           // bool
        ExpandedRole,              // bool; answered by the views' row lists, which keep it
    };

    explicit OutlineModel(QObject* parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    static OutlineNode* nodeAt(const QModelIndex& index);
    QModelIndex indexOf(const OutlineNode* node) const;
    int nodeCount() const { return count; }
    int topLevelCount() const { return static_cast<int>(top.size()); }
    OutlineNode* topLevelNode(int row) const { return top[row]; }

    // Links node, unlinked until now, as the last child of parent (or the last top-level
    // item when parent is null), with the text.
    void append(OutlineNode* parent, OutlineNode* node, const QString& text);
    // Unlinks every item; their storage may be released afterwards.
    void clear();
    void setText(OutlineNode* node, const QString& text);

    // Changes to the structure between these two are announced as one reset: adding 10^5
    // items one by one would cost the views far more than the adding.
    void beginBatch();
    void endBatch();

signals:
    // Every item was unlinked: the serial numbers start again from 0.
    void cleared();

private:
    std::vector<OutlineNode*> top;
    int count = 0;
    bool batch = false;
};
