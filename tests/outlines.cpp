/*
 * Writes an outline as text in two ways, by recursion over its items and by a flat pass over its
 * view's model, and builds a sample for both. Neither reader changes the outline.
 */
#include "outlines.h"

#include "platform/deferred.h"

namespace {

// Appends to out, so one string serves the whole recursion; a collapsed item's children are still
// written, as in "b+(c,d)".
void ItemText(const TTreeNode* item, QString& out)
{
    out += item->Text();
    if (item->Count() == 0)
        return;
    if (!item->Expanded())
        out += QLatin1Char('+');
    out += QLatin1Char('(');
    for (int i = 0; i < item->Count(); ++i) {
        if (i)
            out += QLatin1Char(',');
        ItemText(item->Item(i), out);
    }
    out += QLatin1Char(')');
}

}  // namespace

QString OutlineText(const TTreeNodes* items)
{
    QString out;
    for (int i = 0; i < items->TopLevelCount(); ++i) {
        if (i)
            out += QLatin1Char(';');
        ItemText(items->TopLevelItem(i), out);
    }
    return out;
}

QStringList ViewRows(const TTreeView* view)
{
    QStringList rows;
    const QAbstractItemModel* model = view->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        const QModelIndex i = model->index(r, 0);
        // The level is a repeat count for the dot: 2 gives "..c", 0 no dot.
        QString row = QString(i.data(TTreeView::LevelRole).toInt(), QLatin1Char('.')) + i.data().toString();
        if (i.data(TTreeView::HasChildrenRole).toBool() && !i.data(TTreeView::ExpandedRole).toBool())
            row += QLatin1Char('+');
        rows << row;
    }
    return rows;
}

SampleItems AddSampleItems(TTreeNodes* items)
{
    SampleItems s;
    // Parents come first, since s starts uninitialised and its fields are passed on as parents.
    s.a = items->AddChild(nullptr, QStringLiteral("a"));
    s.b = items->AddChild(s.a, QStringLiteral("b"));
    s.c = items->AddChild(s.b, QStringLiteral("c"));
    s.d = items->AddChild(s.b, QStringLiteral("d"));
    s.e = items->AddChild(s.a, QStringLiteral("e"));
    s.f = items->AddChild(nullptr, QStringLiteral("f"));
    items->FullExpand();
    FlushDeferred();
    return s;
}

// Must match the items and order in AddSampleItems.
const QStringList SampleRows = {"a", ".b", "..c", "..d", ".e", "f"};
