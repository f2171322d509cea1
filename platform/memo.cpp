/*
 * Passes log lines to the widget, calling Schedule before each append; Flush calls Done, then
 * shows what was appended.
 */
#include "memo.h"

void TStrings::Add(const QString& line)
{
    Schedule();
    memo->appendLine(line);
}

void TStrings::AddIndented(int depth, int key)
{
    Schedule();
    memo->appendIndentedNumber(depth, key);
}

int TStrings::Count() const
{
    return memo->lineCount();
}

QString TStrings::Strings(int index) const
{
    return memo->line(index);
}

void TStrings::Flush()
{
    Done();
    memo->showAppended();
}
