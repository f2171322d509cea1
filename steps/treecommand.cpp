/*
 * Answers questions about a command from its enum value alone, with no state: the caption it
 * shows, whether it takes a key, and whether it is a listing.
 */
#include "treecommand.h"

QString CommandCaption(TreeCommand command)
{
    switch (command) {
    case TreeCommand::None:
        return {};
    case TreeCommand::Set:
        return QStringLiteral("Set");
    case TreeCommand::Add:
        return QStringLiteral("Add");
    case TreeCommand::Find:
        return QStringLiteral("Find");
    case TreeCommand::Delete:
        return QStringLiteral("Delete");
    case TreeCommand::Balance:
        return QStringLiteral("Balance");
    case TreeCommand::DeleteAll:
        return QStringLiteral("DeleteAll");
    case TreeCommand::ListPreOrder:
        return QStringLiteral("Прямой");
    case TreeCommand::ListInOrder:
        return QStringLiteral("Возрастание");
    case TreeCommand::ListPostOrder:
        return QStringLiteral("Обратный");
    }
    // No default above, so a compiler can warn of a command without a caption.
    return {};
}

// TreeSteps::push asks this too: these commands, and Set, keep a comparison count with each stored
// step.
bool ReadsKey(TreeCommand command)
{
    return command == TreeCommand::Add || command == TreeCommand::Find || command == TreeCommand::Delete;
}

bool IsListing(TreeCommand command)
{
    return command == TreeCommand::ListPreOrder || command == TreeCommand::ListInOrder ||
           command == TreeCommand::ListPostOrder;
}
