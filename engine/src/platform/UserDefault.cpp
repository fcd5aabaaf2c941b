// UserDefault: typed values in one SQLite table, one committed statement per write.
#include "engine/UserDefault.h"

#include <sqlite3.h>

#include <cstdio>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Value.h"

namespace engine {

namespace {

// Stores key/value settings in a single SQLite table and hands them back as typed values. Each
// setter passes one value and its type letter to write, which runs a prepared upsert. Each getter
// calls read, then lets toValue rebuild a Value of the stored kind, whose conversions serve the
// type that was asked for. The connection and its three prepared statements belong to the one
// instance, and _mutex guards them across bind, step and reset. A null _db means the store is not
// open: reads then give the caller's default and writes return false.
const char* kTag = "UserDefault";
// Appended to the writable path without adding a separator, so that path has to end in one.
const char* kFileName = "UserDefault.sqlite";

// Type letters stored beside each value; they are part of the file format, do not renumber.
constexpr char kBool = 'b';
constexpr char kInt = 'i';
constexpr char kInt64 = 'l';
constexpr char kFloat = 'f';
constexpr char kDouble = 'd';
constexpr char kString = 's';

// Owned here: getInstance creates it and destroyInstance deletes it, after which pointers handed
// out earlier are dangling.
UserDefault* sInstance = nullptr;
// Empty means the default place, kFileName under the writable path.
std::string sConfiguredPath;

// The stored value as an engine Value of its own kind, so that reading it with another getter
// uses the Value conversions.
Value toValue(char type, const std::string& text, double number, int64_t integer) {
    switch (type) {
        case kBool: return Value(integer != 0);
        case kInt: return Value(static_cast<int>(integer));
        case kFloat: return Value(static_cast<float>(number));
        case kDouble: return Value(number);
        // Value has no 64-bit integer kind, and its long long constructor turns large numbers into
        // doubles. Decimal text keeps every digit: 9007199254740993 would come back as
        // 9007199254740992 from a double.
        case kInt64: return Value(std::to_string(integer));
        default: return Value(text);
    }
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    if (!sInstance) {
        std::string path =
            sConfiguredPath.empty() ? FileUtils::getInstance()->getWritablePath() + kFileName : sConfiguredPath;
        sInstance = new UserDefault(path);
    }
    return sInstance;
}

void UserDefault::destroyInstance() {
    delete sInstance;
    sInstance = nullptr;
}

// Drops the current instance first, so the next getInstance opens the new path. Pointers from
// earlier getInstance calls must not be used afterwards.
void UserDefault::setStorePath(const std::string& fullPath) {
    destroyInstance();
    sConfiguredPath = fullPath;
}

// Answers without opening the store: a live instance reports the path it was built with, otherwise
// the path getInstance would use is worked out the same way as there.
std::string UserDefault::getStorePath() {
    return sInstance
               ? sInstance->_path
               : (sConfiguredPath.empty() ? FileUtils::getInstance()->getWritablePath() + kFileName : sConfiguredPath);
}

UserDefault::UserDefault(const std::string& path) : _path(path) {
    int rc = open();
    // open can fail with a handle or some statements already in place. They are released here,
    // before the file is renamed, and _db goes back to null.
    if (rc != SQLITE_OK) close();
    if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT) {
        // A file that is not a readable store is moved aside rather than left to fail every
        // launch; its contents could not be read anyway. Other failures (busy, no space, no
        // permission) leave the file alone.
        std::string aside = _path + ".broken";
        // On POSIX systems the rename replaces an earlier ".broken" file, so only the latest one
        // is kept.
        if (std::rename(_path.c_str(), aside.c_str()) == 0) {
            logTagged(kTag, "store %s was unreadable; moved to %s and started empty", _path.c_str(), aside.c_str());
            // The log and shared-memory files belong to the database just moved away. Left behind,
            // they would sit beside the new empty database under the names SQLite looks for.
            std::remove((_path + "-wal").c_str());
            std::remove((_path + "-shm").c_str());
            // One retry only; if the new file fails as well, the instance lives on with a null
            // _db.
            if (open() != SQLITE_OK) close();
        }
    }
    if (!_db) logTagged(kTag, "store %s could not be opened; values will not persist", _path.c_str());
}

UserDefault::~UserDefault() { close(); }

// Opens the connection, sets it up and prepares the statements, returning an SQLite result code.
// It leaves cleanup after a failure to the constructor, which calls close.
int UserDefault::open() {
    int rc = sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                             nullptr);
    // SQLite normally hands back a handle even when opening fails, and the error text is read from
    // it. Only when it could not allocate one is _db null.
    if (rc != SQLITE_OK) {
        logTagged(kTag, "open %s: %s", _path.c_str(), _db ? sqlite3_errmsg(_db) : "out of memory");
        return rc;
    }
    // Waits up to two seconds for another connection's lock before reporting busy. It is set
    // before the setup statements so that they run with it too.
    sqlite3_busy_timeout(_db, 2000);
    // WAL with synchronous=NORMAL: a committed write survives a process kill; only a power loss
    // can drop the last commits, and it never corrupts the file.
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);";
    char* error = nullptr;
    // SQLite reads the file lazily, so a file that is not a database usually shows up here and not
    // at the open call. The code is returned unchanged because the constructor tests it for NOTADB
    // and CORRUPT.
    rc = sqlite3_exec(_db, setup, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        logTagged(kTag, "setup of %s: %s", _path.c_str(), error ? error : "unknown error");
        sqlite3_free(error);
        return rc;
    }
    // A failed prepare is reported as plain SQLITE_ERROR, which does not make the constructor move
    // the file aside.
    return prepareStatements() ? SQLITE_OK : SQLITE_ERROR;
}

bool UserDefault::prepareStatements() {
    const char* select = "SELECT type, value FROM entries WHERE key = ?1;";
    // Type and value are replaced together, so a key that changes from int to string never keeps
    // the old type letter.
    const char* upsert =
        "INSERT INTO entries(key, type, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value;";
    const char* del = "DELETE FROM entries WHERE key = ?1;";
    // The chain stops at the first failure, so the logged message belongs to that statement and
    // the later ones stay null for close to finalize harmlessly.
    if (sqlite3_prepare_v2(_db, select, -1, &_select, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(_db, upsert, -1, &_upsert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(_db, del, -1, &_delete, nullptr) != SQLITE_OK) {
        logTagged(kTag, "prepare: %s", sqlite3_errmsg(_db));
        return false;
    }
    return true;
}

// Can be called repeatedly, as after a failed open and again from the destructor: finalizing null
// does nothing and the pointers are cleared. Statements go before the connection, since
// sqlite3_close_v2 keeps a connection alive while statements remain.
void UserDefault::close() {
    sqlite3_finalize(_select);
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_delete);
    _select = _upsert = _delete = nullptr;
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
}

// Fetches one row and returns its value in three readings, text, double and integer, leaving
// toValue to pick one by the type letter. On false the outputs are not set.
bool UserDefault::read(const std::string& key, char& type, std::string& text, double& number, int64_t& integer) {
    std::lock_guard<std::recursive_mutex> lock(_mutex);
    if (!_db) return false;
    // A statement must be reset before it can be bound again; binding one that is still stepping
    // fails.
    sqlite3_reset(_select);
    sqlite3_bind_text(_select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    bool found = false;
    int rc = sqlite3_step(_select);
    if (rc == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(_select, 0);
        type = t ? static_cast<char>(t[0]) : kString;
        // SQLite converts on request: a stored text "12.5" reads as 12.5 here and as 12 on the
        // next line.
        number = sqlite3_column_double(_select, 1);
        integer = sqlite3_column_int64(_select, 1);
        // The text call comes before the byte count because it may convert the value, and the
        // count must describe the converted text.
        const unsigned char* v = sqlite3_column_text(_select, 1);
        int n = sqlite3_column_bytes(_select, 1);
        text.assign(v ? reinterpret_cast<const char*>(v) : "", v ? static_cast<size_t>(n) : 0);
        found = true;
    } else if (rc != SQLITE_DONE) {
        logTagged(kTag, "read %s: %s", key.c_str(), sqlite3_errmsg(_db));
    }
    // Resetting ends the read, which would otherwise stay open and hold back checkpoints.
    sqlite3_reset(_select);
    sqlite3_clear_bindings(_select);
    return found;
}

// The first non-null pointer among text, number and integer supplies the value; with none, NULL is
// stored. The pointers need to stay valid only for the call.
bool UserDefault::write(const std::string& key, char type, const std::string* text, const double* number,
                        const int64_t* integer) {
    std::lock_guard<std::recursive_mutex> lock(_mutex);
    if (!_db) {
        logTagged(kTag, "write %s dropped: store not open", key.c_str());
        return false;
    }
    sqlite3_reset(_upsert);
    sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    char typeText[2] = {type, '\0'};
    sqlite3_bind_text(_upsert, 2, typeText, 1, SQLITE_TRANSIENT);
    // The value column has no declared type, so SQLite keeps what is bound: the string "007" stays
    // text and does not become 7.
    if (text) {
        sqlite3_bind_text(_upsert, 3, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    } else if (number) {
        sqlite3_bind_double(_upsert, 3, *number);
    } else if (integer) {
        sqlite3_bind_int64(_upsert, 3, *integer);
    } else {
        sqlite3_bind_null(_upsert, 3);
    }
    // No transaction is open around this, so the step itself commits, and SQLITE_DONE means the
    // write has been committed.
    int rc = sqlite3_step(_upsert);
    sqlite3_reset(_upsert);
    sqlite3_clear_bindings(_upsert);
    if (rc != SQLITE_DONE) {
        logTagged(kTag, "write %s: %s", key.c_str(), sqlite3_errmsg(_db));
        return false;
    }
    return true;
}

// The locals may start uninitialized because they are looked at only when read returns true. The
// other getters rely on the same rule.
bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    char type;
    std::string text;
    double number;
    int64_t integer;
    return read(key, type, text, number, integer) ? toValue(type, text, number, integer).asBool() : defaultValue;
}

// Stored 64-bit numbers are clamped on the way: 5000000000 becomes the text "5000000000", is
// parsed again and returns as 2147483647.
int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    char type;
    std::string text;
    double number;
    int64_t integer;
    return read(key, type, text, number, integer) ? toValue(type, text, number, integer).asInt() : defaultValue;
}

int64_t UserDefault::getInt64ForKey(const std::string& key, int64_t defaultValue) {
    char type;
    std::string text;
    double number;
    int64_t integer;
    if (!read(key, type, text, number, integer)) return defaultValue;
    // Integer kinds skip the detour through Value and return the stored number as it is. Floats
    // and strings take the Value conversions, so 2.9 gives 2.
    if (type == kInt64 || type == kInt || type == kBool) return integer;
    return toValue(type, text, number, integer).asInt64();
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    char type;
    std::string text;
    double number;
    int64_t integer;
    return read(key, type, text, number, integer) ? toValue(type, text, number, integer).asFloat() : defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
    char type;
    std::string text;
    double number;
    int64_t integer;
    return read(key, type, text, number, integer) ? toValue(type, text, number, integer).asDouble() : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    char type;
    std::string text;
    double number;
    int64_t integer;
    return read(key, type, text, number, integer) ? toValue(type, text, number, integer).asString() : defaultValue;
}

bool UserDefault::setBoolForKey(const std::string& key, bool value) {
    int64_t v = value ? 1 : 0;
    return write(key, kBool, nullptr, nullptr, &v);
}

bool UserDefault::setIntegerForKey(const std::string& key, int value) {
    int64_t v = value;
    return write(key, kInt, nullptr, nullptr, &v);
}

bool UserDefault::setInt64ForKey(const std::string& key, int64_t value) {
    return write(key, kInt64, nullptr, nullptr, &value);
}

bool UserDefault::setFloatForKey(const std::string& key, float value) {
    // Every float fits a double exactly, so the cast back in toValue yields the same float.
    double v = value;
    return write(key, kFloat, nullptr, &v, nullptr);
}

bool UserDefault::setDoubleForKey(const std::string& key, double value) {
    return write(key, kDouble, nullptr, &value, nullptr);
}

bool UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    return write(key, kString, &value, nullptr, nullptr);
}

// A missing key gives an empty Value, and a 64-bit entry arrives as a string Value holding its
// digits.
Value UserDefault::getValueForKey(const std::string& key) {
    char type;
    std::string text;
    double number;
    int64_t integer;
    return read(key, type, text, number, integer) ? toValue(type, text, number, integer) : Value();
}

// Also false when the store is not open or the read fails, so false does not prove the key is
// absent.
bool UserDefault::hasKey(const std::string& key) {
    char type;
    std::string text;
    double number;
    int64_t integer;
    return read(key, type, text, number, integer);
}

bool UserDefault::deleteValueForKey(const std::string& key) {
    std::lock_guard<std::recursive_mutex> lock(_mutex);
    if (!_db) return false;
    sqlite3_reset(_delete);
    sqlite3_bind_text(_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(_delete);
    sqlite3_reset(_delete);
    sqlite3_clear_bindings(_delete);
    if (rc != SQLITE_DONE) {
        logTagged(kTag, "delete %s: %s", key.c_str(), sqlite3_errmsg(_db));
        return false;
    }
    // Deleting an absent key succeeds in SQLite but changes no row, so the result is true only if
    // something was removed.
    return sqlite3_changes(_db) > 0;
}

std::vector<std::string> UserDefault::getAllKeys() { return getKeysWithPrefix(std::string()); }

// Starts at the first key not below the prefix and stops at the first that lacks it. With "snd."
// it collects "snd.fx" and "snd.music" and ends at "sound". An empty prefix matches every key.
std::vector<std::string> UserDefault::getKeysWithPrefix(const std::string& prefix) {
    std::lock_guard<std::recursive_mutex> lock(_mutex);
    std::vector<std::string> keys;
    if (!_db) return keys;
    // Keys are compared as bytes (BINARY collation), so the prefix is matched in C++ rather than
    // with LIKE, whose "%" and "_" would be read as wildcards.
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(_db, "SELECT key FROM entries WHERE key >= ?1 ORDER BY key;", -1, &stmt, nullptr) !=
        SQLITE_OK) {
        logTagged(kTag, "list keys: %s", sqlite3_errmsg(_db));
        return keys;
    }
    sqlite3_bind_text(stmt, 1, prefix.data(), static_cast<int>(prefix.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(stmt, 0);
        std::string key(k ? reinterpret_cast<const char*>(k) : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        if (key.compare(0, prefix.size(), prefix) != 0) break;  // sorted: past the prefix's range
        keys.push_back(std::move(key));
    }
    sqlite3_finalize(stmt);
    return keys;
}

void UserDefault::flush() {
    std::lock_guard<std::recursive_mutex> lock(_mutex);
    if (!_db) return;
    // Setters have already committed, so this only moves logged pages into the main file. PASSIVE
    // does not wait for other users of the database and may copy just part of the log.
    if (sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) != SQLITE_OK) {
        logTagged(kTag, "checkpoint: %s", sqlite3_errmsg(_db));
    }
}

}  // namespace engine
