// TablePopups: the popups a table asks its screen for — the congratulation ("PopupCongrats.ccbi":
// the amount won with its chip mark, or the hand's picture, and share buttons) and the coin
// shortage ("PopupChipShortage.ccbi": the shop or a video) — queued on the screen's node.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Node;
}

namespace TablePopups {

// Choices of the shortage popup.
constexpr int kShortageShop = 1;
constexpr int kShortageVideo = 2;

// `amount` cents and the chip mark, or `handPicture` (a frame) when it is not empty; `choice`
// receives the button pressed (-1 when closed).
void showCongrats(engine::Node* parent, int64_t amount, const std::string& handPicture,
                  std::function<void(int choice)> choice);
// The video choice starts the rewarded video; the shop choice opens the shop on `parent` while
// `parentAlive` says it is still there.
void showCoinShortage(engine::Node* parent, bool withMessage, std::weak_ptr<bool> parentAlive);

}  // namespace TablePopups
