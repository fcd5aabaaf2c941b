// GameUser: the coin shop's server side — where the shop may sell, the purchase reports with the
// store's receipt, and the chips a completed purchase credits.
#include "account/GameUser.h"

#include "platform/MyOSService.h"
#include "util/Constant.h"
#include "util/MyHelpers.h"

#include <cstdlib>

bool GameUser::isPaymentCountry(const std::string& country) const {
    return !country.empty() && _androidCountry.find(country) != std::string::npos;
}

void GameUser::addPaymentFunction(const std::string& productId) {
    const std::string prefix = Constant::PAY_PRODUCT_COIN_PREFIX;
    if (productId.compare(0, prefix.size(), prefix) != 0) return;
    const long long chips = std::strtoll(productId.c_str() + prefix.size(), nullptr, 10);
    // A malformed id must never take chips away or overflow the amount.
    if (chips <= 0 || chips > MAX_COIN / 100) return;
    _lastPurchaseCoin = chips * 100;
    addCoin([](bool) {}, _lastPurchaseCoin);
}

void GameUser::postPayment(const std::string& productId, const std::string& receipt, const char* result,
                           std::function<void()> answered) {
    const Form form = {{"appli_id", Constant::WAPI::APPLI_ID.str()},
                       {"os", MyOSService::getOsString() + MyHelpers::formatString("%f", MyOSService::getOSVersion())},
                       {"app_version", MyOSService::getAppVersion()},
                       {"access_key", Constant::WAPI::ACCESS_KEY.str()},
                       {"user_id", _userId},
                       {"product_id", productId},
                       {"result", result},
                       {"receipt", receipt},
                       {"memo", MyOSService::sandbox ? "sandbox" : ""}};
    MyHelpers::postRequest(wapiUrl(Constant::WAPI::WAPI_CHECK_RECEIPT), {}, form,
                           std::function<void(int, const std::string&)>([answered](int, const std::string&) {
                               if (answered) answered();
                           }));
}

void GameUser::successPayment(const std::string& productId, const std::string& receipt, PaymentCallback done) {
    // The store has taken the money: whatever the server says, the chips are credited.
    postPayment(productId, receipt, "1", [productId, done] {
        GameUser* user = GameUser::getInstance();
        user->addPaymentFunction(productId);
        if (done) done(true, true);
        user->updateCoinDisplay();
    });
}

void GameUser::failedPayment(const std::string& productId, const std::string& receipt) {
    postPayment(productId, receipt, "0", nullptr);
}
