// CommonMenu: the menu popup "OtherMenu.ccbi" shared by the lobby and the tables, and the handling
// of its entries that are the same wherever it opens: the chip shop, the reward programme, help
// and information. The opener handles its own entries first (a table: settings, ranking and the
// developer entries).
#pragma once

#include <functional>

namespace engine {
class Node;
}

namespace CommonMenu {

// Choices of the shared handling.
constexpr int kMenuShop = 4;
constexpr int kMenuReward = 5;
constexpr int kMenuHelp = 6;
constexpr int kMenuRules = 7;
constexpr int kMenuInfo = 8;
// The help page of the rules entry.
constexpr const char* kRulesPage = "rule";

// The menu popup on `parent` (null: the running scene). A choice goes to `handler` first; one it
// answers false for (or every choice, without a handler) gets the shared handling of
// handleChoice.
void open(engine::Node* parent, std::function<bool(int choice)> handler);
// The shared handling: 4 the chip shop popup on `parent`, 5 the reward programme's centre, 6
// help, 7 help's rules page, 8 information. Help and information replace the running scene
// (they come back through PlayScene::popToPlayOrTop, so a table left this way settles its stake
// as when it is left for the lobby). Answers whether the choice was one of these; an unset
// screen link is skipped with a log line.
bool handleChoice(int choice, engine::Node* parent);

}  // namespace CommonMenu
