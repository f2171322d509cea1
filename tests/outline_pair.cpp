// A window holding the same tree in our outline and in Qt's own tree view, side by side,
// for the accessibility check and for listening to both with a screen reader.
// Usage: outline_pair [-reverse]: each view holds 50(70(80,60),30(40,20)), expanded.
#include <QHBoxLayout>
#include <QStandardItemModel>
#include <QTreeView>

#include "platform/comctrls.h"
#include "platform/deferred.h"
#include "platform/forms.h"

namespace {

struct Key {
    int key, left, right;  // indices into the table, -1 for none
};
// The seven-key example: 50 with 30 and 70 below, each with two leaves; the right child
// is listed first, as the program lists it.
const Key Keys[] = {{50, 2, 1}, {70, 4, 3}, {30, 6, 5}, {80, -1, -1}, {60, -1, -1}, {40, -1, -1}, {20, -1, -1}};

void FillOurs(TTreeNodes* items, int at, TTreeNode* parent)
{
    TTreeNode* item = items->AddChild(parent, QString::number(Keys[at].key));
    for (const int child : {Keys[at].right, Keys[at].left})
        if (child >= 0)
            FillOurs(items, child, item);
}

void FillStock(QStandardItem* parent, int at)
{
    auto* item = new QStandardItem(QString::number(Keys[at].key));
    item->setEditable(true);
    parent->appendRow(item);
    for (const int child : {Keys[at].right, Keys[at].left})
        if (child >= 0)
            FillStock(item, child);
}

}  // namespace

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Outlines"));
    auto* layout = new QHBoxLayout(&window);

    auto* ours = new TTreeView;
    ours->setAccessibleName(QStringLiteral("Ours"));
    FillOurs(ours->Items, 0, nullptr);
    ours->FullExpand();
    FlushDeferred();

    auto* model = new QStandardItemModel(&window);
    FillStock(model->invisibleRootItem(), 0);
    auto* stock = new QTreeView;
    stock->setAccessibleName(QStringLiteral("Stock"));
    stock->setHeaderHidden(true);
    stock->setModel(model);
    stock->expandAll();

    layout->addWidget(ours);
    layout->addWidget(stock);
    window.resize(420, 265);
    window.show();
    ours->setFocus();
    ours->setCurrentIndex(ours->model()->index(0, 0));
    stock->setCurrentIndex(model->index(0, 0));
    return app.exec();
}
