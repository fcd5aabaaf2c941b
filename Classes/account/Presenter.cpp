// Presenter: the install point and the logging presenter in force until the screens install theirs.
#include "account/Presenter.h"

#include "engine/Log.h"

namespace {

constexpr const char* kTag = "Presenter";

// Stands in so that model code can call the presenter at any time without a null check. Calls are
// logged or ignored, and nothing is displayed.
class LoggingPresenter : public Presenter {
public:
    void showNotice(engine::Node*, const Notice& notice) override {
        engine::logTagged(kTag, "no screens: notice \"%s\" not shown", notice.message.c_str());
    }
    void tablesUnlocked() override {}
    void showNetworkErrorSoon() override { engine::logTagged(kTag, "no screens: network error not shown"); }
    // The callback is dropped without being called, so work placed in it does not happen while
    // this presenter is in force; false tells the caller so.
    bool showNetworkError(std::function<void()>) override {
        showNetworkErrorSoon();
        return false;
    }
    bool showMessage(const Message& message, std::function<void(bool)>) override {
        engine::logTagged(kTag, "no screens: message \"%s\" not shown", message.title.c_str());
        return false;
    }
    void showChipReward(int64_t cents) override {
        engine::logTagged(kTag, "no screens: reward of %lld cents not shown", static_cast<long long>(cents));
    }
    void showTakenOver() override { engine::logTagged(kTag, "no screens: taken-over lock not shown"); }
    void stopLoading() override {}
};

LoggingPresenter sLogging;
Presenter* sInstalled = &sLogging;

}  // namespace

Presenter& Presenter::get() { return *sInstalled; }

Presenter* Presenter::install(Presenter* presenter) {
    Presenter* previous = sInstalled;
    // Null selects the logging presenter, so sInstalled always points to an object and get can
    // dereference it. An installed presenter is not owned and must outlive its use here.
    sInstalled = presenter ? presenter : &sLogging;
    return previous;
}
