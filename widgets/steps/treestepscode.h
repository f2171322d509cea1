// The code panel beside the drawing: the routine of the command shown, a line a row, the
// step's line lit (the list's selection, for screen readers too), and the counters under it
// (comparisons so far, depth).
#pragma once

#include <QWidget>
#include <cstdint>

class QLabel;
class QListWidget;

class TreeStepsCode : public QWidget {
    Q_OBJECT

public:
    explicit TreeStepsCode(QWidget* parent = nullptr);

    // lit: the row lit, -1 for none. comparisons -1: the routine compares no keys (the
    // counter is not shown). depth -1: the step's node is not in the tree.
    void showStep(const QStringList& lines, int lit, std::int64_t comparisons, int depth);
    void clear();
    int litLine() const { return lit; }
    QString litText() const;
    QString countersText() const;
    QListWidget* lines() const { return list; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followLit();
    void setLitPalette();

    QListWidget* list;
    QLabel* counters;
    QStringList shown;
    int lit = -1;
    bool settingPalette = false;
};
