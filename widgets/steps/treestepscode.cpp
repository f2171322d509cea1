#include "treestepscode.h"

#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

TreeStepsCode::TreeStepsCode(QWidget* parent) : QWidget(parent)
{
    list = new QListWidget(this);
    list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The lit line is painted, not selected: a selection moving in a list would take a
    // screen reader's attention from the drawing at every step (Ctrl+L reads the line).
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFocusPolicy(Qt::TabFocus);
    // A long line wraps: the panel keeps one width, so that the drawing beside it keeps its
    // own from step to step and command to command.
    list->setWordWrap(true);
    list->setTextElideMode(Qt::ElideNone);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setResizeMode(QListView::Adjust);
    list->setMinimumWidth(QFontMetrics(list->font()).averageCharWidth() * 40);
    //: What a screen reader calls the code panel.
    list->setAccessibleName(tr("Code"));
    counters = new QLabel(this);
    counters->setTextFormat(Qt::PlainText);
    counters->setWordWrap(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(list, 1);
    column->addWidget(counters);
    clear();
}

void TreeStepsCode::showStep(const QStringList& lines, int litRow, std::int64_t comparisons, int depth)
{
    if (lines != shown) {
        lit = -1;
        list->clear();
        list->addItems(lines);
        shown = lines;
    }
    const int next = litRow >= 0 && litRow < lines.size() ? litRow : -1;
    if (next != lit) {
        if (QListWidgetItem* old = list->item(lit)) {
            old->setData(Qt::BackgroundRole, QVariant());
            old->setData(Qt::ForegroundRole, QVariant());
        }
        lit = next;
    }
    if (QListWidgetItem* item = list->item(lit)) {
        item->setBackground(list->palette().brush(QPalette::Active, QPalette::Highlight));
        item->setForeground(list->palette().brush(QPalette::Active, QPalette::HighlightedText));
        list->scrollToItem(item);
    }
    //: Under the code panel: the key comparisons the routine has made up to the step.
    QString text = tr("Comparisons so far: %1").arg(comparisons);
    //: Under the code panel, after "Comparisons so far: %1": the depth of the node the
    //: step works on (the root's is 0); %1 is "-" when that node is not in the tree.
    text += QLatin1Char('\n') + tr("Depth: %1").arg(depth >= 0 ? QString::number(depth) : QStringLiteral("-"));
    counters->setText(text);
}

void TreeStepsCode::clear()
{
    list->clear();
    shown.clear();
    lit = -1;
    counters->clear();
}

QString TreeStepsCode::litText() const { return lit >= 0 ? shown.value(lit).trimmed() : QString(); }

QString TreeStepsCode::countersText() const { return counters->text(); }
