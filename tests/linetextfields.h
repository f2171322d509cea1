// Shared by the tests of the log: its font and size in the window, the log's widget (or
// the window's own log) and Qt's own QPlainTextEdit set up alike.
#pragma once

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QXmlStreamReader>
#include <functional>
#include <random>
#include <utility>
#include <vector>

#include "testmain.h"
#include "widgets/linetext/linetextedit.h"

// The log's font in the window: the window's font, as the program substitutes it.
inline QFont LogFont()
{
    return QFont(QStringLiteral("Liberation Sans"), 8);
}

// The log's size in the window, read from the window's layout (BSTREE_FORM_FILE).
inline QSize LogSize()
{
    static const QSize size = [] {
        QFile file(QStringLiteral(BSTREE_FORM_FILE));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", BSTREE_FORM_FILE);
        QXmlStreamReader xml(&file);
        bool inLog = false, inGeometry = false;
        QSize found;
        while (!xml.atEnd() && !found.isValid()) {
            if (!xml.readNextStartElement())
                continue;
            if (xml.name() == QLatin1String("widget"))
                inLog = xml.attributes().value(QLatin1String("name")) == QLatin1String("Memo1");
            else if (inLog && xml.name() == QLatin1String("property"))
                inGeometry = xml.attributes().value(QLatin1String("name")) == QLatin1String("geometry");
            else if (inLog && inGeometry && xml.name() == QLatin1String("width"))
                found.setWidth(xml.readElementText().toInt());
            else if (inLog && inGeometry && xml.name() == QLatin1String("height"))
                found.setHeight(xml.readElementText().toInt());
        }
        if (!found.isValid())
            qFatal("no size of Memo1 in %s", BSTREE_FORM_FILE);
        return found;
    }();
    return size;
}

// A text as ASCII, everything else as \\uXXXX, for messages.
inline QString Visible(const QString& text)
{
    QString out;
    for (const QChar c : text)
        out += c.unicode() < 0x80 && c.isPrint() ? QString(c) : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    return out;
}

// Whether an offset is a character's (grapheme's) edge.
inline bool AtBoundary(const QString& text, int at)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(at);
    return finder.isAtBoundary();
}

// What is between an offset and the character edge before it is one code point, where
// Backspace in the log (to that edge) and in Qt's field (one code point) takes the same.
inline bool SingleCodePointBefore(const QString& text, int at)
{
    if (at == 0)
        return true;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(at);
    const qsizetype start = finder.toPreviousBoundary();
    const qsizetype units = at - start;
    return units == 1 || (units == 2 && text[at - 1].isLowSurrogate());
}

// The widget with its protected clipboard and drag-and-drop hooks reachable.
class Edit : public LineTextEdit {
public:
    using LineTextEdit::canInsertFromMimeData;
    using LineTextEdit::createMimeDataFromSelection;
};

// A drag entering a viewport and dropped at a point, as the platform sends them.
inline void DropOn(QWidget* viewport, const QMimeData* data, QPoint at, Qt::DropAction action)
{
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    drop.setDropAction(action);
    QApplication::sendEvent(viewport, &drop);
}

// A field of the log's size, shown and focused, holding text with the cursor at its start:
// the widget alone (Field) or the platform's log over it.
template <typename Widget>
struct BasicField {
    Widget edit;
    explicit BasicField(const QString& text = QString(), QSize size = LogSize())
    {
        edit.setFont(LogFont());
        edit.resize(size);
        edit.setPlainText(text);
        edit.show();
        edit.activateWindow();
        edit.setFocus();
        QApplication::processEvents();
    }
    QAccessibleTextInterface* Text() const
    {
        return QAccessible::queryAccessibleInterface(const_cast<Widget*>(&edit))->textInterface();
    }
    int Cursor() const { return Text()->cursorPosition(); }
    void SetCursor(int offset) { Text()->setCursorPosition(offset); }
    // Where a character is drawn, in the viewport; empty when it is not on screen.
    QRect CharRect(int offset) const
    {
        const QRect global = Text()->characterRect(offset);
        if (global.isEmpty())
            return {};
        return QRect(edit.viewport()->mapFromGlobal(global.topLeft()), global.size());
    }
    QRect ImCursor() const { return edit.inputMethodQuery(Qt::ImCursorRectangle).toRect(); }
    void Keys(std::initializer_list<QKeySequence> keys)
    {
        for (const QKeySequence& key : keys)
            QTest::keySequence(&edit, key);
    }
    void Type(const QString& text) { QTest::keyClicks(&edit, text); }
    void Drop(const QMimeData* data, QPoint at, Qt::DropAction action) { DropOn(edit.viewport(), data, at, action); }
};
using Field = BasicField<Edit>;

// Qt's own text field, set up like the log.
struct StockField {
    QPlainTextEdit edit;
    explicit StockField(const QString& text = QString(), QSize size = LogSize())
    {
        edit.setFont(LogFont());
        edit.resize(size);
        edit.setPlainText(text);
        edit.show();
        edit.setFocus();
        QApplication::processEvents();
    }
};

// The sideways picture of a tree of up to 12 random keys, some negative, as a program
// writes it: a line a key, largest first, a depth and a key each.
inline std::vector<std::pair<int, int>> RandomPicture(std::mt19937& rng)
{
    struct Node {
        int key;
        int left = -1, right = -1;
    };
    std::vector<Node> nodes;
    for (int n = 1 + static_cast<int>(rng() % 12); n > 0; --n) {
        const int key = static_cast<int>(rng() % 2001) - 1000;
        int* link = nullptr;
        for (int at = nodes.empty() ? -1 : 0; at >= 0; at = *link) {
            if (key == nodes[at].key)
                break;
            link = key < nodes[at].key ? &nodes[at].left : &nodes[at].right;
            if (*link < 0) {
                *link = static_cast<int>(nodes.size());
                nodes.push_back({key});
                break;
            }
        }
        if (nodes.empty())
            nodes.push_back({key});
    }
    std::vector<std::pair<int, int>> lines;
    const std::function<void(int, int)> walk = [&](int at, int depth) {
        if (at < 0)
            return;
        walk(nodes[at].right, depth + 1);
        lines.emplace_back(depth, nodes[at].key);
        walk(nodes[at].left, depth + 1);
    };
    walk(0, 0);
    return lines;
}
