// UserDefault: the engine's persistent typed key-value store, one SQLite file in the writable
// directory ("UserDefault.sqlite").
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Process-wide store, opened on the first getInstance(). Every set is its own committed
// transaction in WAL mode, so a completed write survives the process being killed at any moment
// and a kill never leaves the file half-written. Values keep the type they were written with;
// reading with another getter converts as engine Values do ("12" as int is 12, 1 as bool is true,
// true as string is "true"). An absent key answers the given default.
// Meant for the frame thread; calls from other threads are serialised.
class UserDefault {
public:
    // Opens the store at the configured path (default: writable path + "UserDefault.sqlite").
    static UserDefault* getInstance();
    // Closes the store; the next getInstance() opens it again (tests: simulate a relaunch).
    static void destroyInstance();
    // Where the next getInstance() opens the store; closes the current one. "" restores the
    // default location.
    static void setStorePath(const std::string& fullPath);
    static std::string getStorePath();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    int64_t getInt64ForKey(const std::string& key, int64_t defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = std::string());

    // Each setter answers whether the value was committed (false plus a log line otherwise).
    bool setBoolForKey(const std::string& key, bool value);
    bool setIntegerForKey(const std::string& key, int value);
    bool setInt64ForKey(const std::string& key, int64_t value);
    bool setFloatForKey(const std::string& key, float value);
    bool setDoubleForKey(const std::string& key, double value);
    bool setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key);
    // The stored value with the kind it was written as (none when absent): bool, int, float,
    // double or string; a 64-bit integer comes back as its decimal string. For exporters.
    Value getValueForKey(const std::string& key);
    bool deleteValueForKey(const std::string& key);
    // Every key in byte order, or those that begin with prefix.
    std::vector<std::string> getAllKeys();
    std::vector<std::string> getKeysWithPrefix(const std::string& prefix);

    // Writes are already durable when a setter returns; flush moves the write-ahead log into the
    // main file (a checkpoint), which is what a copy of the file for backup wants.
    void flush();

    // False when the file could not be opened (every getter then answers its default).
    bool isOpen() const { return _db != nullptr; }

    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

private:
    explicit UserDefault(const std::string& path);
    ~UserDefault();

    int open();  // an SQLite result code
    void close();
    bool prepareStatements();
    // Reads the stored value's type letter and text; false when absent.
    bool read(const std::string& key, char& type, std::string& text, double& number, int64_t& integer);
    bool write(const std::string& key, char type, const std::string* text, const double* number,
               const int64_t* integer);

    std::string _path;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    std::recursive_mutex _mutex;
};

}  // namespace engine
