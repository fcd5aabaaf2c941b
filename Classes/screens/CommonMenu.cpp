// CommonMenu: the shared menu popup and its shared entries.
#include "screens/CommonMenu.h"

#include "platform/AdService.h"
#include "screens/AppliTopScene.h"
#include "screens/PlayScene.h"
#include "screens/PopupMenuCCB.h"
#include "screens/ShopScene.h"
#include "ui/ScreenFramework.h"
#include "util/MyHelpers.h"

#include "engine/Log.h"
#include "engine/Scene.h"

namespace CommonMenu {

namespace {

const char* const kMenuLayout = "OtherMenu.ccbi";

// A link or layout that yields nothing ends in a log line, so the menu entry does nothing visible
// and the current scene stays.
void logMissing(const char* what) { engine::logTagged("CommonMenu", "no %s to open", what); }

// Help and information leave the running scene for good; they come back by popToPlayOrTop.
void showScreen(engine::Scene* screen, const char* what) {
    if (screen) {
        MyHelpers::replaceScene(screen);
    } else {
        logMissing(what);
    }
}

}  // namespace

// The handler is moved into the popup's callback, so what it captures lives as long as that
// callback. If the layout does not load, the handler is dropped without being run.
void open(engine::Node* parent, std::function<bool(int choice)> handler) {
    PopupMenuCCB* menu = PopupMenuCCB::createLayer(kMenuLayout);
    if (!menu) {
        engine::logTagged("CommonMenu", "menu layout %s does not load", kMenuLayout);
        return;
    }
    // The popup is the parent's child: while it can answer, the parent lives.
    menu->setCallback([parent, handler = std::move(handler)](int choice) {
        // Stopping here keeps negative values away from the handler, which sees choices from 0 up.
        if (choice < 0) return;  // closed
        if (handler && handler(choice)) return;
        handleChoice(choice, parent);
    });
    MyHelpers::addPopupLayer(parent, menu);
}

bool handleChoice(int choice, engine::Node* parent) {
    switch (choice) {
        case kMenuShop:
            if (ShopScene* shop = ShopScene::createLayer()) {
                MyHelpers::addPopupLayer(parent, shop);
            } else {
                // True below means that the choice was recognised, not that a popup opened: a shop
                // that does not load is logged and still counts as handled.
                logMissing("chip shop");
            }
            return true;
        case kMenuReward: AdService::toRakutenRewardCenter(); return true;
        case kMenuHelp:
        case kMenuRules: {
            const auto& create = PlayLinks::get().createHelpScene;
            // The link is a std::function that may be unset. Testing it first turns that case into
            // a null screen, which showScreen logs; calling it empty would throw.
            showScreen(create ? create(choice == kMenuRules ? kRulesPage : "", 1) : nullptr, "help screen");
            return true;
        }
        case kMenuInfo: {
            const auto& create = LobbyLinks::get().createInfoScene;
            showScreen(create ? create(1) : nullptr, "information screen");
            return true;
        }
        // Numbers outside 4 to 8 are reported back as not handled. open drops this answer, so
        // there such a choice has no further effect.
        default: return false;
    }
}

}  // namespace CommonMenu
