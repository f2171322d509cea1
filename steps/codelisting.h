// The code panel's listing of the routine behind each command, in the user's language; its
// lines are those codelines.h names.
#pragma once

#include <QStringList>

#include "treecommand.h"

QStringList CodeListing(TreeCommand command);
