// What the tests and the benchmarks share: the example the program is shown with, and
// numbers written as the grid's rows and the log's lines are.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The seven-key example, as the grid holds it, and the tree that Set makes of it (written
// as the tests' outline readers write a tree: each node, its children right first).
inline const std::vector<int> SevenKeys = {50, 30, 70, 20, 40, 60, 80};
inline const QString SevenTree = QStringLiteral("50(70(80,60),30(40,20))");

// Each number in plain decimal, one text each, in order.
template <typename Numbers>
QStringList NumberTexts(const Numbers& numbers)
{
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(std::size(numbers)));
    for (const auto number : numbers)
        texts << QString::number(number);
    return texts;
}
