#include "treechanges.h"

#include <QDebug>

#include "platform/deferred.h"
#include "platform/sysutils.h"

TreeChanges& TreeChanges::instance()
{
    static TreeChanges changes;
    return changes;
}

TreeCommandNotice::TreeCommandNotice(TreeCommand command, const QString& keyText) : command(command)
{
    if (ReadsKey(command)) {
        try {
            key = ReadKey(keyText);
            keyRead = true;
        } catch (const Exception&) {
            // The command itself reports the text it cannot read.
        }
    }
    emit TreeChanges::instance().commandStarting(command, keyRead);
}

TreeCommandNotice::~TreeCommandNotice()
{
    // It may run while the command's failure unwinds: nothing may escape.
    try {
        // A follower reads the outline too (its current item): it must find it settled.
        FlushDeferred();
        emit TreeChanges::instance().commandRan(command, keyRead, key);
    } catch (const std::exception& e) {
        qWarning("a view could not follow the tree: %s", e.what());
    } catch (...) {
        qWarning("a view could not follow the tree");
    }
}
