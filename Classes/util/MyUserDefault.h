// MyUserDefault: the game's only door to the persistent key-value store (keys: StoreKeys.h).
// A thin layer over the engine's store that adds a 64-bit integer type (kept as decimal text),
// a notice to the platform's backup agent after every write, and an existence test answered by
// the platform (the Java side); the platform connects both at start (PlatformHooks).
//
// No operation reports an error: an absent key reads as the given default, a value of another
// type reads as the engine's store converts it, text under a 64-bit key that is not a number
// reads as 0. Holds no copies of values. Frame thread only.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

class MyUserDefault {
public:
    // Created on the first call, never destroyed.
    static MyUserDefault* getInstance();

    // Absent key: false, 0, 0.0 or "".
    virtual bool getBoolForKey(const std::string& key);
    virtual int getIntegerForKey(const std::string& key);
    virtual float getFloatForKey(const std::string& key);
    virtual double getDoubleForKey(const std::string& key);
    virtual std::string getStringForKey(const std::string& key);

    // Absent key: defaultValue.
    virtual bool getBoolForKey(const std::string& key, bool defaultValue);
    virtual int getIntegerForKey(const std::string& key, int defaultValue);
    virtual float getFloatForKey(const std::string& key, float defaultValue);
    virtual double getDoubleForKey(const std::string& key, double defaultValue);
    virtual std::string getStringForKey(const std::string& key, const std::string& defaultValue);

    // The key read as text with ABSENT_LONG_LONG as the default: that marker (or an absent key)
    // answers defaultValue; any other text is converted as atoll does (no leading digits: 0),
    // a number beyond the 64-bit range reading as the nearest limit.
    virtual long long getLongLongForKey(const std::string& key, long long defaultValue);

    // Each writes at once (no batching), then sends one backup notice.
    virtual void setBoolForKey(const std::string& key, bool value);
    virtual void setIntegerForKey(const std::string& key, int value);
    virtual void setFloatForKey(const std::string& key, float value);
    virtual void setDoubleForKey(const std::string& key, double value);
    virtual void setStringForKey(const std::string& key, const std::string& value);
    // Stores the value's "%lld" text with the string setter.
    virtual void setLongLongForKey(const std::string& key, long long value);

    // Moves the engine store's pending log into its file (owners call it at their checkpoints),
    // then sends one backup notice.
    virtual void synchronize();
    // No effect (kept for the lobby's first-run flow).
    virtual void saveLocal();

    // Whether the platform side reports key as stored in its preference store; false when the
    // Java method cannot be found (or no platform is connected), even for a key the getters can
    // read.
    virtual bool isExistKey(const std::string& key);

    // Every stored key that begins with prefix, in byte order (the backup's exporter).
    virtual std::vector<std::string> getKeysWithPrefix(const std::string& prefix);

    // What the platform answers for the store: whether its preference store holds a key, and the
    // notice to its backup agent sent after every write. The platform connects them at start
    // (MyOSService::connectStore); until then no key exists there and no notice goes out.
    using BackupNotice = std::function<void()>;
    struct PlatformHooks {
        std::function<bool(const std::string& key)> keyExists;
        BackupNotice backupNotice;
    };
    void setPlatformHooks(PlatformHooks hooks) { _platform = std::move(hooks); }

    // Sent after every write instead of the platform's notice (tests count the notices through
    // it). An empty function goes back to the platform's.
    void setBackupNotice(BackupNotice notice);

    // The read-side marker for "absent" of 64-bit keys.
    static constexpr const char* ABSENT_LONG_LONG = "x";

    MyUserDefault(const MyUserDefault&) = delete;
    MyUserDefault& operator=(const MyUserDefault&) = delete;

protected:
    MyUserDefault() = default;
    virtual ~MyUserDefault() = default;

private:
    void notifyBackup();

    PlatformHooks _platform;
    BackupNotice _backupNotice;
};
