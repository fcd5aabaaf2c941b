// ScreenPresenter: the presenter the screens give the model — notices through the toast queue,
// the error, message, chip and lock popups through the popup queue, the loading overlay of the
// running scene. The application installs it at start.
#pragma once

#include "account/Presenter.h"

class ScreenPresenter : public Presenter {
public:
    void showNotice(engine::Node* where, const Notice& notice) override;
    void tablesUnlocked() override;
    void showNetworkErrorSoon() override;
    bool showNetworkError(std::function<void()> closed) override;
    bool showMessage(const Message& message, std::function<void(bool ok)> done) override;
    void showChipReward(int64_t cents) override;
    void showTakenOver() override;
    void stopLoading() override;
};
