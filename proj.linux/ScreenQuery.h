// ScreenQuery: what a host script names, found on the screen in front the way a player sees it.
// The screen in front is the popup drawn last (the queue's popup on show, or one put straight on
// the scene), or else the running scene. A name matches a visible,
// enabled button or menu item by, in this order: its node name (a layout's "name"), the layout
// member it was assigned to ("member"), or the handler it was bound to ("selector"). Members and
// selectors are not kept on the nodes, so the layouts are read once more with an owner that
// records where in each tree they sit, as a chain of steps from the root (each step: the child's
// class, name and tag, and which of its like siblings it is). Any node of the front screen from
// which such a chain leads to a pressable node is taken as that layout's root. Frame thread only.
#pragma once

#include <string>

#include "engine/Geometry.h"

namespace engine {
class EditBox;
class Node;
}  // namespace engine

namespace ScreenQuery {

// The popup drawn last, or else the running scene; null before the first scene.
engine::Node* frontScreen();

// The first pressable node on the front screen that `name` names (see above), restricted to
// nodes tagged `tag` when tag >= 0; null when there is none.
engine::Node* findPressable(const std::string& name, int tag = -1);

// The text field to type into on the front screen: the one being edited, else the first
// visible one; null when there is none.
engine::EditBox* findTextField();

// Where the card of slot 1..5 of the table in front stands (design points, its middle): the
// table takes a touch there as a hold. False without a table in front (none, or a popup over it).
bool cardSlot(int slot, engine::Vec2& out);

}  // namespace ScreenQuery
