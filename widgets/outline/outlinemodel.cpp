/*
 * Links items owned elsewhere into a tree and presents it through Qt's item model interface. An
 * item finds its model by number and its neighbours by serial, so each step along the tree passes
 * through the model's locate(). append() gives out the serials and sets the links, and the index
 * methods carry the item's pointer inside each QModelIndex, from which the other calls recover it.
 * Changes are announced one at a time, or as a single reset between beginBatch() and endBatch().
 */
#include "outlinemodel.h"

#include <algorithm>

#include "widgets/keytext.h"

namespace {

// The live models, by number less one: an item names its model by a number of 4 bytes
// rather than a pointer of 8. A number is used again once its model is gone.
std::vector<OutlineModel*>& Models()
{
    // Built on the first call, so a model constructed during static initialisation already finds
    // the table ready.
    static std::vector<OutlineModel*> models;
    return models;
}

}  // namespace

OutlineModel* OutlineModel::numbered(std::uint32_t number)
{
    // Number 1 is slot 0; number 0, which an unlinked item holds, gives null.
    return number ? Models()[number - 1] : nullptr;
}

const OutlineModel* OutlineNode::model() const { return OutlineModel::numbered(m_model); }

OutlineNode* OutlineNode::link(std::int32_t serial) const
{
    return serial < 0 ? nullptr : model()->locate(serial);
}

QString OutlineNode::text() const
{
    // An unlinked item has the key flag set and m_text 0, so without the test of m_model it would
    // read as key 0.
    if (m_keyText)
        return m_model ? KeyText(m_text) : QString();
    return model()->texts[m_text];
}

std::optional<std::int32_t> OutlineNode::key() const
{
    if (m_keyText && m_model)
        return m_text;
    return std::nullopt;
}

int OutlineNode::childCount() const
{
    int n = 0;
    for (const OutlineNode* child = firstChild(); child; child = child->nextSibling())
        ++n;
    return n;
}

OutlineNode* OutlineNode::child(int row) const
{
    // A row past the last child ends the walk at null, which index() turns into an invalid index.
    OutlineNode* node = firstChild();
    for (int i = 0; node && i < row; ++i)
        node = node->nextSibling();
    return node;
}

int OutlineNode::row() const
{
    if (!m_model)
        return 0;
    if (m_parent < 0) {
        // The top-level items were added in turn, so their serials ascend.
        const std::vector<std::int32_t>& top = model()->top;
        // With top holding 0, 4 and 9, the item of serial 4 is found at row 1.
        return static_cast<int>(std::lower_bound(top.begin(), top.end(), m_serial) - top.begin());
    }
    int row = 0;
    // Stops only at this item, so it relies on the item being in its parent's chain of children.
    for (const OutlineNode* sibling = parent()->firstChild(); sibling != this; sibling = sibling->nextSibling())
        ++row;
    return row;
}

OutlineModel::OutlineModel(QObject* parent) : OutlineModel(parent, true) {}

OutlineModel::OutlineModel(QObject* parent, bool keepsTable) : QAbstractItemModel(parent), keepsTable(keepsTable)
{
    std::vector<OutlineModel*>& models = Models();
    // Takes the first empty slot before growing the table: with slots A, null, C the new model
    // goes into the second and its number is 2.
    const auto free = std::find(models.begin(), models.end(), nullptr);
    if (free != models.end())
        *free = this;
    else
        models.push_back(this);
    number = static_cast<std::uint32_t>(std::find(models.begin(), models.end(), this) - models.begin()) + 1;
}

// The slot is emptied, not erased: erasing would shift the later models and falsify the numbers
// their items hold.
OutlineModel::~OutlineModel() { Models()[number - 1] = nullptr; }

OutlineNode* OutlineModel::nodeAt(const QModelIndex& index)
{
    return static_cast<OutlineNode*>(index.internalPointer());
}

QModelIndex OutlineModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid())
        return row < topLevelCount() ? createIndex(row, 0, topLevelNode(row)) : QModelIndex();
    const OutlineNode* above = nodeAt(parent);
    if (parent.model() != this || parent.column() != 0)
        return {};
    OutlineNode* node = above->child(row);
    return node ? createIndex(row, 0, node) : QModelIndex();
}

QModelIndex OutlineModel::indexOf(const OutlineNode* node) const
{
    // A null node gives the invalid index, Qt's root: parent() of a top-level item and append() at
    // the top level both count on it.
    return node ? createIndex(node->row(), 0, const_cast<OutlineNode*>(node)) : QModelIndex();
}

QModelIndex OutlineModel::parent(const QModelIndex& child) const
{
    return child.isValid() ? indexOf(nodeAt(child)->parent()) : QModelIndex();
}

int OutlineModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return topLevelCount();
    return parent.column() == 0 ? nodeAt(parent)->childCount() : 0;
}

int OutlineModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() && parent.column() != 0 ? 0 : 1;
}

bool OutlineModel::hasChildren(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return topLevelCount() > 0;
    // Looks at the link alone, where childCount() would walk the whole chain.
    return parent.column() == 0 && nodeAt(parent)->m_firstChild >= 0;
}

QVariant OutlineModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const OutlineNode* node = nodeAt(index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return node->text();
    case DepthRole:
        return node->depth();
    case HasChildrenRole:
        return node->m_firstChild >= 0;
    default:
        return {};
    }
}

bool OutlineModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    setText(nodeAt(index), value.toString());
    return true;
}

Qt::ItemFlags OutlineModel::flags(const QModelIndex& index) const
{
    return QAbstractItemModel::flags(index) | (index.isValid() ? Qt::ItemIsEditable : Qt::NoItemFlags);
}

void OutlineModel::storeText(OutlineNode* node, const QString& text)
{
    // The old place is cleared first, while m_text still holds it. Places are not handed out again
    // before clear(), so the other items' places stay valid.
    if (const std::optional<std::int32_t> key = KeyOfText(text)) {
        // A text of its own given up leaves its place empty.
        if (!node->m_keyText)
            texts[node->m_text] = QString();
        node->m_keyText = true;
        node->m_text = *key;
        return;
    }
    // A key has no place among the texts, so the new text gets one at the end; an item that
    // already has a place overwrites it.
    if (node->m_keyText) {
        node->m_keyText = false;
        node->m_text = static_cast<std::int32_t>(texts.size());
        texts.push_back(text);
    } else {
        texts[node->m_text] = text;
    }
}

void OutlineModel::append(OutlineNode* parent, OutlineNode* node, const QString& text)
{
    const int row = parent ? parent->childCount() : topLevelCount();
    if (!batch)
        beginInsertRows(indexOf(parent), row, row);
    // Equals the table's size before the push, which is what makes table[serial] this item.
    const std::int32_t serial = count++;
    if (keepsTable)
        table.push_back(node);
    node->m_model = number;
    node->m_serial = serial;
    node->m_parent = parent ? parent->m_serial : -1;
    node->m_firstChild = node->m_nextSibling = -1;
    // Tells storeText() that the item holds no place yet; otherwise a leftover m_text could
    // overwrite another item's text.
    node->m_keyText = true;
    storeText(node, text);
    if (parent) {
        node->m_depth = parent->m_depth + 1;
        OutlineNode* last = parent->firstChild();
        if (!last) {
            parent->m_firstChild = serial;
        } else {
            // Walks to the last sibling, so adding a child takes time linear in the children
            // already there.
            while (last->m_nextSibling >= 0)
                last = last->nextSibling();
            last->m_nextSibling = serial;
        }
    } else {
        node->m_depth = 0;
        // Linked before the push, as afterwards the last top-level item would be the new one and
        // would point to itself.
        if (!top.empty())
            topLevelNode(topLevelCount() - 1)->m_nextSibling = serial;
        top.push_back(serial);
    }
    if (!batch)
        endInsertRows();
}

void OutlineModel::clear()
{
    if (!batch)
        beginResetModel();
    // Assigned afresh, as clearing keeps the room they had.
    top = {};
    table = {};
    texts = {};
    count = 0;
    // Comes before the reset ends, so that a row list drops its expansion flags before it
    // rebuilds; old flags would otherwise apply to new items with the same serials.
    emit cleared();
    if (!batch)
        endResetModel();
}

void OutlineModel::setText(OutlineNode* node, const QString& text)
{
    storeText(node, text);
    // Within a batch the closing reset makes the views read the texts again.
    if (!batch) {
        const QModelIndex at = indexOf(node);
        emit dataChanged(at, at, {Qt::DisplayRole, Qt::EditRole});
    }
}

void OutlineModel::beginBatch()
{
    // Batches don't nest: a second begin is ignored, and the first endBatch() closes the batch.
    if (batch)
        return;
    beginResetModel();
    batch = true;
}

void OutlineModel::endBatch()
{
    if (!batch)
        return;
    // Lowered before the reset is announced, so a change made by a slot that answers it is
    // announced in its own right.
    batch = false;
    endResetModel();
}
