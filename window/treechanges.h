// The one place that says the tree changed or was listed: after each command that works on
// the tree, which command it was and the key it worked with. Views beyond the main window
// follow the tree from here instead of from every handler.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

#include "steps/treecommand.h"

class TreeChanges : public QObject {
    Q_OBJECT

public:
    static TreeChanges& instance();

signals:
    // A command is about to run on the tree as it stands (keyRead: as for commandRan).
    void commandStarting(TreeCommand command, bool keyRead);
    // A command has run, or ended in a failure, and every view of the main window shows
    // its outcome (the held-back screen updates are flushed first, see TDeferred). keyRead
    // says whether the key field held a key the command could read (only Add, Find and
    // Delete read one).
    void commandRan(TreeCommand command, bool keyRead, std::int32_t key);
};

// Says, when it is made, that command starts, and when it goes out of scope, that it has
// run; the key is read from keyText as the command reads it, before the command runs.
// Nothing it does when it ends can throw.
class TreeCommandNotice {
public:
    TreeCommandNotice(TreeCommand command, const QString& keyText);
    ~TreeCommandNotice();
    TreeCommandNotice(const TreeCommandNotice&) = delete;
    TreeCommandNotice& operator=(const TreeCommandNotice&) = delete;

private:
    TreeCommand command;
    bool keyRead = false;
    std::int32_t key = 0;
};
