// MyUserDefault: the game's store over the engine's user-default store.
#include "util/MyUserDefault.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/UserDefault.h"

namespace {

// Reads and writes typed values by key in the engine's store and reports changes to a backup hook.
// Getters pass straight through, with a default for keys that have no value. Each setter writes
// first and then calls notifyBackup, so the hook runs after the store has the new value. 64-bit
// integers travel as decimal text through the string functions.
engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

}  // namespace

MyUserDefault* MyUserDefault::getInstance() {
    // Created on the first call and never deleted, so it stays usable while other static objects
    // are being destroyed at exit.
    static MyUserDefault* instance = new MyUserDefault();
    return instance;
}

bool MyUserDefault::getBoolForKey(const std::string& key) { return getBoolForKey(key, false); }
int MyUserDefault::getIntegerForKey(const std::string& key) { return getIntegerForKey(key, 0); }
float MyUserDefault::getFloatForKey(const std::string& key) { return getFloatForKey(key, 0.0f); }
double MyUserDefault::getDoubleForKey(const std::string& key) { return getDoubleForKey(key, 0.0); }
std::string MyUserDefault::getStringForKey(const std::string& key) { return getStringForKey(key, std::string()); }

bool MyUserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    return store()->getBoolForKey(key, defaultValue);
}
int MyUserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    return store()->getIntegerForKey(key, defaultValue);
}
float MyUserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    return store()->getFloatForKey(key, defaultValue);
}
double MyUserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
    return store()->getDoubleForKey(key, defaultValue);
}
std::string MyUserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    return store()->getStringForKey(key, defaultValue);
}

// The marker is passed as the string default, so getting it back means nothing was stored, and the
// caller's default applies. Stored text without a leading number gives 0, not the default.
long long MyUserDefault::getLongLongForKey(const std::string& key, long long defaultValue) {
    const std::string text = getStringForKey(key, ABSENT_LONG_LONG);
    if (text == ABSENT_LONG_LONG) return defaultValue;
    // atoll's reading (blanks, sign, leading digits; none gives 0), but defined for text beyond
    // the 64-bit range, which saturates instead.
    return std::strtoll(text.c_str(), nullptr, 10);
}

void MyUserDefault::setBoolForKey(const std::string& key, bool value) {
    store()->setBoolForKey(key, value);
    notifyBackup();
}
void MyUserDefault::setIntegerForKey(const std::string& key, int value) {
    store()->setIntegerForKey(key, value);
    notifyBackup();
}
void MyUserDefault::setFloatForKey(const std::string& key, float value) {
    store()->setFloatForKey(key, value);
    notifyBackup();
}
void MyUserDefault::setDoubleForKey(const std::string& key, double value) {
    store()->setDoubleForKey(key, value);
    notifyBackup();
}
void MyUserDefault::setStringForKey(const std::string& key, const std::string& value) {
    store()->setStringForKey(key, value);
    notifyBackup();
}

void MyUserDefault::setLongLongForKey(const std::string& key, long long value) {
    // The longest value, -9223372036854775808, takes 20 characters and the terminator, so 32 is
    // enough.
    char text[32];
    std::snprintf(text, sizeof text, "%lld", value);
    // setStringForKey already sends the backup notice; another call here would send it twice.
    setStringForKey(key, text);
}

void MyUserDefault::synchronize() {
    // The flush comes first, so the hook runs once the store has been told to write out its
    // values.
    store()->flush();
    notifyBackup();
}

void MyUserDefault::saveLocal() {}

// The answer comes from the platform hook, not from the store; with no hook set, the result is
// false for any key.
bool MyUserDefault::isExistKey(const std::string& key) { return _platform.keyExists && _platform.keyExists(key); }

std::vector<std::string> MyUserDefault::getKeysWithPrefix(const std::string& prefix) {
    return store()->getKeysWithPrefix(prefix);
}

void MyUserDefault::setBackupNotice(BackupNotice notice) { _backupNotice = std::move(notice); }

// At most one hook runs: a notice set through setBackupNotice replaces the platform's, and an
// empty one lets the platform's run again. The call is made directly inside the setter, so a hook
// that writes through these setters would re-enter this method.
void MyUserDefault::notifyBackup() {
    if (_backupNotice) {
        _backupNotice();
    } else if (_platform.backupNotice) {
        _platform.backupNotice();
    }
}
