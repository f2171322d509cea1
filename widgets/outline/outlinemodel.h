// A tree of text items as an item model: one column, each item's children under it.
//
// The items' storage belongs to whoever adds them; the model only links them. A caller
// can so keep a large tree in a few blocks of its own item type, and release it at once.
//
// An item is a small record: its links are the serial numbers of the items they lead to,
// and a text that is a key's decimal (as every text the program writes is) is kept as the
// key, its text made when asked for. Any other text is kept by the model, as it is.
#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class OutlineModel;

// One item of an outline. Default-constructed unlinked; linked by OutlineModel::append.
class OutlineNode {
public:
    OutlineNode() = default;
    OutlineNode(const OutlineNode&) = delete;
    OutlineNode& operator=(const OutlineNode&) = delete;

    QString text() const;
    // The key whose decimal the text is, if it is one.
    std::optional<std::int32_t> key() const;
    OutlineNode* parent() const { return link(m_parent); }
    OutlineNode* firstChild() const { return link(m_firstChild); }
    OutlineNode* nextSibling() const { return link(m_nextSibling); }
    // The same links as serials (-1 for none), for a walk of many levels that finds the
    // items from the model it asked once (model()->nodeOfSerial) rather than at each link.
    int firstChildSerial() const { return m_firstChild; }
    int nextSiblingSerial() const { return m_nextSibling; }
    // Counts the children, and child() and row() walk them: an outline's items have few
    // children each here (a tree's two at most), the top level aside, which is a table.
    int childCount() const;
    // The row-th child.
    OutlineNode* child(int row) const;
    // Position among its parent's children (or among the top-level items).
    int row() const;
    // 0 for a top-level item.
    int depth() const { return static_cast<int>(m_depth); }
    // Dense from 0 in the order the items were added since the model was last cleared:
    // other parts keep per-item tables indexed by it.
    int serial() const { return m_serial; }
    const OutlineModel* model() const;

private:
    friend class OutlineModel;
    OutlineNode* link(std::int32_t serial) const;

    std::int32_t m_parent = -1;       // serials; -1 for none
    std::int32_t m_firstChild = -1;
    std::int32_t m_nextSibling = -1;
    std::int32_t m_serial = -1;
    std::int32_t m_text = 0;          // the key, or the place of the text among the model's
    std::uint32_t m_depth : 31 = 0;
    std::uint32_t m_keyText : 1 = 1;  // m_text is a key
    std::uint32_t m_model = 0;        // the model's number among the live models
};

class OutlineModel : public QAbstractItemModel {
    Q_OBJECT

public:
    // Besides the text (display and edit roles) each item answers these roles.
    enum Role {
        DepthRole = Qt::UserRole,  // int: 0 for a top-level item
        HasChildrenRole,           // bool
        ExpandedRole,              // bool; answered by the views' row lists, which keep it
    };

    explicit OutlineModel(QObject* parent = nullptr);
    ~OutlineModel() override;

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
    OutlineNode* topLevelNode(int row) const { return nodeOfSerial(top[row]); }
    // The item added serial-th since the last clear.
    OutlineNode* nodeOfSerial(int serial) const { return serial < 0 ? nullptr : locate(serial); }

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

protected:
    // A model whose owner finds an item from its serial itself (its storage in blocks of
    // a fixed size, say) overrides locate() and passes false, and keeps no table of them.
    OutlineModel(QObject* parent, bool keepsTable);
    virtual OutlineNode* locate(int serial) const { return table[serial]; }

private:
    friend class OutlineNode;
    static OutlineModel* numbered(std::uint32_t number);
    void storeText(OutlineNode* node, const QString& text);

    std::vector<std::int32_t> top;     // the top-level items' serials
    std::vector<OutlineNode*> table;   // each item by serial, when kept
    std::vector<QString> texts;        // the texts that are not keys', by place
    int count = 0;
    std::uint32_t number = 0;
    bool keepsTable = true;
    bool batch = false;
};
