#include "treestepscode.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QResizeEvent>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

namespace {

// The code's lines as the list shows them: a line too long for the panel wraps under its
// own text, two columns in, so that its second half does not read as a line of its own.
// The list asks a row's size for every row it places, paints or scrolls to, and a step
// only moves the lit line: each line is laid out once for the font and width it is shown
// in, and kept until either changes. The lines are kept by their text, so that a listing
// shown again (the first step back into a command) is not laid out again either.
class CodeLineDelegate final : public QStyledItemDelegate {
public:
    explicit CodeLineDelegate(QListWidget* list) : QStyledItemDelegate(list), list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QString text = item.text;
        item.text.clear();
        QStyle* style = list->style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, list);
        const QPalette::ColorGroup group = !(item.state & QStyle::State_Enabled) ? QPalette::Disabled
                                           : (item.state & QStyle::State_Active) ? QPalette::Active
                                                                                 : QPalette::Inactive;
        painter->save();
        painter->setPen(item.palette.color(group, item.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                       : QPalette::Text));
        const int margin = textMargin();
        const Laid& laid = lay(text, item.font, item.rect.width() - 2 * margin);
        const qreal top = item.rect.top() + (item.rect.height() - laid.height) / 2;
        laid.layout.draw(painter, QPointF(item.rect.left() + margin, top));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The text and the font are all of the item that sizes it; the rest of its style
        // option would be read for nothing at each of the list's many asks.
        QFont font = option.font;
        if (const QVariant value = index.data(Qt::FontRole); value.isValid())
            font = qvariant_cast<QFont>(value).resolve(option.font);
        const int width = list->viewport()->width();
        const Laid& laid = lay(index.data(Qt::DisplayRole).toString(), font, width - 2 * textMargin());
        return {width, static_cast<int>(std::ceil(laid.height)) + 2};
    }

    // The style's margins or the screen may lay the lines out differently in the same
    // font and width.
    void forget() const { laidOut.clear(); }

private:
    struct Laid {
        QTextLayout layout;
        qreal height = 0;
    };

    int textMargin() const { return list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1; }

    // The text laid out in width, from the lines kept when it was laid out in this font and
    // width before. The code is read left to right in any layout: its parentheses are
    // never mirrored.
    const Laid& lay(const QString& text, const QFont& font, int width) const
    {
        // A few listings of a few dozen lines each: past this many texts the lines come
        // from elsewhere, and all are let go rather than kept without end.
        constexpr std::size_t MaxKept = 512;
        if (width != laidWidth || font != laidFont || laidOut.size() >= MaxKept) {
            laidOut.clear();
            laidWidth = width;
            laidFont = font;
        }
        std::unique_ptr<Laid>& kept = laidOut[text];
        if (kept)
            return *kept;
        kept = std::make_unique<Laid>();
        QTextLayout& layout = kept->layout;
        const QFontMetricsF fm(font);
        const auto leading = std::find_if(text.begin(), text.end(), [](QChar c) { return c != u' '; }) - text.begin();
        const qreal indent = std::min<qreal>(fm.horizontalAdvance(u' ') * static_cast<qreal>(leading + 2), width / 2.0);
        QTextOption wrap;
        wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        wrap.setTextDirection(Qt::LeftToRight);
        layout.setText(text);
        layout.setFont(font);
        layout.setTextOption(wrap);
        // Drawn as often as the lit line moves, from the glyphs shaped here.
        layout.setCacheEnabled(true);
        layout.beginLayout();
        qreal y = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            const qreal x = y > 0 ? indent : 0;
            line.setLineWidth(std::max<qreal>(1, width - x));
            line.setPosition(QPointF(x, y));
            y += fm.lineSpacing();
        }
        layout.endLayout();
        kept->height = std::max(y, fm.lineSpacing());
        return *kept;
    }

    QListWidget* list;
    mutable std::unordered_map<QString, std::unique_ptr<Laid>> laidOut;
    mutable QFont laidFont;
    mutable int laidWidth = -1;
};

// The list of the code's lines. The lit line is its selection, which only the steps move:
// the arrows and the mouse move the current line, to read the others.
class CodeList final : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex&, const QEvent*) const override
    {
        return QItemSelectionModel::NoUpdate;
    }
    // A list view tells screen readers that its new current item has the focus even when
    // the list has not (Qt 6.4): the steps move it while the focus is elsewhere, and a
    // reader would follow it away from the control the user is on.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override
    {
        if (hasFocus())
            QListWidget::currentChanged(current, previous);
        else
            QAbstractItemView::currentChanged(current, previous);
    }
    // A list view lays all its rows out again when any of their data changes; the lit
    // line's colours and description change no row's size, and they change at every step.
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) override
    {
        const auto sizeless = [](int role) {
            return role == Qt::BackgroundRole || role == Qt::ForegroundRole || role == Qt::AccessibleDescriptionRole;
        };
        if (!roles.isEmpty() && std::all_of(roles.begin(), roles.end(), sizeless))
            QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
        else
            QListWidget::dataChanged(topLeft, bottomRight, roles);
    }
    // A list view lays its rows out again, and paints them all twice, whenever it is
    // resized; a change of height alone (the counters under it taking another line, as
    // they do when a command's steps first show) moves no row and wraps none.
    void resizeEvent(QResizeEvent* event) override
    {
        if (event->oldSize().isValid() && event->oldSize().width() == event->size().width())
            QAbstractItemView::resizeEvent(event);
        else
            QListWidget::resizeEvent(event);
    }
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
            if (const auto* lines = dynamic_cast<const CodeLineDelegate*>(itemDelegate()))
                lines->forget();
        QListWidget::changeEvent(event);
    }
};

}  // namespace

TreeStepsCode::TreeStepsCode(QWidget* parent) : QWidget(parent)
{
    list = new CodeList(this);
    list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The lit line is the list's selection, so that a screen reader finds it "selected"
    // among the lines, and the current line when the focus comes into the list; while the
    // focus is elsewhere nothing moves it, and the reader stays where it was (Ctrl+L
    // reads the line from anywhere).
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setFocusPolicy(Qt::TabFocus);
    list->setItemDelegate(new CodeLineDelegate(list));
    // A long line wraps: the panel keeps one width, so that the drawing beside it keeps its
    // own from step to step and command to command.
    list->setWordWrap(true);
    list->setTextElideMode(Qt::ElideNone);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setResizeMode(QListView::Adjust);
    // Code reads left to right in every language.
    list->setLayoutDirection(Qt::LeftToRight);
    const int column = QFontMetrics(list->font()).averageCharWidth();
    list->setMinimumWidth(column * 40);
    // It grows with the window (the drawing window gives it a share) up to lines this long.
    setMaximumWidth(column * 100);
    //: What a screen reader calls the code panel.
    list->setAccessibleName(tr("Code"));
    list->installEventFilter(this);
    counters = new QLabel(this);
    counters->setTextFormat(Qt::PlainText);
    counters->setWordWrap(true);
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addWidget(list, 1);
    rows->addWidget(counters);
    setLitPalette();
    clear();
}

void TreeStepsCode::setLitPalette()
{
    // The lit line keeps the highlight of the focused list wherever the focus is.
    QPalette palette = list->palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setBrush(QPalette::Inactive, role, palette.brush(QPalette::Active, role));
    list->setPalette(palette);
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
            old->setData(Qt::AccessibleDescriptionRole, QVariant());
        }
        lit = next;
    }
    if (QListWidgetItem* item = list->item(lit)) {
        item->setBackground(list->palette().brush(QPalette::Active, QPalette::Highlight));
        item->setForeground(list->palette().brush(QPalette::Active, QPalette::HighlightedText));
        //: A screen reader's description of the code line the step is on.
        item->setData(Qt::AccessibleDescriptionRole, tr("The step's line"));
        // Selecting the line already selected would still go over the whole selection.
        const QModelIndex index = list->model()->index(lit, 0);
        if (!list->selectionModel()->isSelected(index))
            list->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
        list->scrollToItem(item);
    } else if (list->selectionModel()->hasSelection()) {
        list->selectionModel()->clearSelection();
    }
    followLit();
    QStringList text;
    if (comparisons >= 0)
        //: Under the code panel: the key comparisons the routine has made up to the step.
        text << tr("Comparisons so far: %1").arg(comparisons);
    //: Under the code panel: the depth of the node the step works on (the root's is 0);
    //: %1 is "-" when that node is not in the tree.
    text << tr("Depth: %1").arg(depth >= 0 ? QString::number(depth) : QStringLiteral("-"));
    counters->setText(text.join(QLatin1Char('\n')));
}

void TreeStepsCode::followLit()
{
    // With the focus in the list the current line is the reader's own, moved by the
    // arrows; elsewhere it is the lit line, where the focus lands when it comes in.
    if (list->hasFocus())
        return;
    if (list->item(lit))
        list->selectionModel()->setCurrentIndex(list->model()->index(lit, 0), QItemSelectionModel::NoUpdate);
    //: A screen reader's description of the code panel: %1 the lit line's number (from
    //: 1), %2 the number of lines, %3 the line.
    const QString description = lit >= 0 ? tr("Line %1 of %2 is lit: %3").arg(lit + 1).arg(shown.size()).arg(litText())
                                          : QString();
    if (list->accessibleDescription() != description)
        list->setAccessibleDescription(description);
}

bool TreeStepsCode::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list && event->type() == QEvent::FocusOut)
        followLit();
    else if (watched == list && event->type() == QEvent::PaletteChange && !settingPalette) {
        settingPalette = true;
        setLitPalette();
        settingPalette = false;
    }
    return QWidget::eventFilter(watched, event);
}

void TreeStepsCode::clear()
{
    list->clear();
    shown.clear();
    lit = -1;
    counters->clear();
    followLit();
}

QString TreeStepsCode::litText() const { return lit >= 0 ? shown.value(lit).trimmed() : QString(); }

QString TreeStepsCode::countersText() const { return counters->text(); }
