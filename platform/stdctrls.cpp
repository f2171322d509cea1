#include "stdctrls.h"

#include "forms.h"

#include <QTextBlock>
#include <QTextDocument>

void TStrings::Add(const QString& line)
{
    Schedule();
    pending.append(line);
}

int TStrings::Count() const
{
    const_cast<TStrings*>(this)->Flush();
    return memo->document()->blockCount();
}

QString TStrings::Strings(int index) const
{
    const_cast<TStrings*>(this)->Flush();
    return memo->document()->findBlockByNumber(index).text();
}

void TStrings::Flush()
{
    Done();
    if (pending.isEmpty())
        return;
    const QString text = pending.join(QLatin1Char('\n'));
    pending.clear();
    // What the program writes is not the user's editing: Ctrl+Z must not take a listing
    // back out of the log. Keeping it off the undo stack also spares a copy of every line,
    // which made long listings grow faster than their length.
    QTextDocument* document = memo->document();
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    memo->appendPlainText(text);
    document->setUndoRedoEnabled(undo);
}

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent), Lines(&lines), lines(this)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab moves on to the next control, as in any other text field of the window; a log
    // that took it as a character would hold the keyboard there.
    setTabChangesFocus(true);
}

void TButton::SetOnClick(std::function<void()> handler)
{
    // Writing out what the command held back can take as long as the command itself, so
    // the busy cursor stays up until Dispatch has done that too.
    connect(this, &QPushButton::clicked, this, [handler = std::move(handler)] {
        const TBusyCursor busy;
        Dispatch(handler);
    });
}
