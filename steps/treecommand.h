// The commands that work on the tree, as every part of the program names them: the
// notice that one ran, the drawing and its steps, the steps bar's title.
#pragma once

#include <QString>
#include <cstdint>

enum class TreeCommand : std::uint8_t {
    None,
    Set,
    Add,
    Find,
    Delete,
    Balance,
    DeleteAll,
    ListPreOrder,
    ListInOrder,
    ListPostOrder,
};

// The main window's caption of the command's button, as it shows it in every locale
// ("Прямой" for the pre-order listing); empty for None.
QString CommandCaption(TreeCommand command);
// The command reads a key from the key field (Add, Find, Delete).
bool ReadsKey(TreeCommand command);
bool IsListing(TreeCommand command);
