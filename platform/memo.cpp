#include "memo.h"

void TStrings::Add(const QString& line)
{
    Schedule();
    pending.append(line);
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
    if (pending.isEmpty())
        return;
    // Taken first: the field reads the lines back while it writes them.
    QStringList lines = std::move(pending);
    pending.clear();
    memo->appendLines(std::move(lines));
}
