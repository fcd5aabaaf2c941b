// SideScreenExit: the way back of the help and information screens. They are pushed over the
// scene they come from (the lobby, the pause menu) or replace it (the table's menu); back pops
// in the first case and otherwise opens a table or the lobby (PlayScene::popToPlayOrTop).
#pragma once

#include <cstddef>

class SideScreenExit {
public:
    // Remembers the scene stack as it is while the screen is built.
    SideScreenExit();

    // Whether the screen came over the scene below it rather than replacing it.
    bool wasPushed() const;
    // Back, once: later calls do nothing (the back key and the button may both come).
    void leave();
    bool isLeaving() const { return _leaving; }

private:
    size_t _stackAtCreation = 0;
    bool _leaving = false;
};
