#include "engine/platform/UserDefault.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sqlite3.h>

namespace eng {

namespace {
std::unique_ptr<UserDefault> g_instance;

// No stored value may make us allocate more than this (a hostile store file).
constexpr int kMaxValueBytes = 4 << 20;

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// quick_check reads every page, so a truncated or scribbled file is caught here, not later.
int checkStore(sqlite3* db) {
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(check);
        if (rc == SQLITE_ROW) {
            const unsigned char* verdict = sqlite3_column_text(check, 0);
            rc = verdict && std::string(reinterpret_cast<const char*>(verdict)) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
        } else {
            rc = sqlite3_errcode(db);
        }
    }
    sqlite3_finalize(check);
    return rc;
}

void setAside(const std::string& path) {
    std::rename(path.c_str(), (path + ".damaged").c_str());
    // A journal left by the damaged file must not be replayed into the fresh one.
    std::string journal = path + "-journal";
    std::rename(journal.c_str(), (journal + ".damaged").c_str());
}
} // namespace

UserDefault* UserDefault::getInstance() {
    if (!g_instance) {
        g_instance.reset(new UserDefault());
        g_instance->open(getFilePath());
    }
    return g_instance.get();
}

void UserDefault::reset() { g_instance.reset(); }

std::string UserDefault::getFilePath() { return FileUtils::getInstance()->getWritablePath() + kFileName; }

UserDefault::~UserDefault() { close(); }

void UserDefault::open(const std::string& path) {
    int rc = openAt(path);
    if (rc == SQLITE_OK) return;
    close();
    bool damaged = rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT || rc == SQLITE_CANTOPEN || rc == SQLITE_PERM;
    if (damaged && FileUtils::getInstance()->isFileExist(path)) {
        setAside(path);
        log("the store %s is damaged or unreadable; it was moved to %s.damaged and the game starts afresh",
            path.c_str(), path.c_str());
        if (openAt(path) == SQLITE_OK) return;
        close();
    }
    // A busy or failing disk is not the file's fault, so it is left alone. The game still
    // runs; it just forgets on exit.
    log("cannot open the store %s; settings will not be kept", path.c_str());
    if (openAt(":memory:") != SQLITE_OK) close();
}

int UserDefault::openAt(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return db_ ? sqlite3_errcode(db_) : SQLITE_NOMEM;
    sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, kMaxValueBytes);
    sqlite3_busy_timeout(db_, 2000);
    // A rollback journal keeps the store one file at rest; FULL syncs make a commit durable.
    if (!exec(db_, "PRAGMA journal_mode=DELETE") || !exec(db_, "PRAGMA synchronous=FULL"))
        return sqlite3_errcode(db_);
    int rc = checkStore(db_);
    if (rc != SQLITE_OK) return rc;
    if (!exec(db_, "CREATE TABLE IF NOT EXISTS store (key TEXT PRIMARY KEY NOT NULL, value)") ||
        sqlite3_prepare_v2(db_, "SELECT value FROM store WHERE key = ?1", -1, &select_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_,
                           "INSERT INTO store (key, value) VALUES (?1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           -1, &upsert_, nullptr) != SQLITE_OK)
        return sqlite3_errcode(db_);
    return SQLITE_OK;
}

void UserDefault::close() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    select_ = upsert_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool UserDefault::lookup(const std::string& key, Stored& out) {
    auto it = pending_.find(key);
    if (it != pending_.end()) {
        out = it->second;
        return true;
    }
    if (!select_) return false;
    bool found = false;
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(select_) == SQLITE_ROW) {
        found = true;
        if (sqlite3_column_type(select_, 0) == SQLITE_INTEGER) {
            out = static_cast<long long>(sqlite3_column_int64(select_, 0));
        } else {
            const unsigned char* text = sqlite3_column_text(select_, 0);
            out = std::string(text ? reinterpret_cast<const char*>(text) : "",
                              static_cast<size_t>(sqlite3_column_bytes(select_, 0)));
        }
    }
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return found;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    Stored v;
    if (!lookup(key, v)) return defaultValue;
    if (auto* i = std::get_if<long long>(&v)) return *i != 0;
    const std::string& s = std::get<std::string>(v);
    return s == "true" || std::atoll(s.c_str()) != 0;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    Stored v;
    if (!lookup(key, v)) return defaultValue;
    if (auto* i = std::get_if<long long>(&v)) return static_cast<int>(*i);
    return std::atoi(std::get<std::string>(v).c_str());
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    Stored v;
    if (!lookup(key, v)) return defaultValue;
    if (auto* i = std::get_if<long long>(&v)) return std::to_string(*i);
    return std::get<std::string>(v);
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { pending_[key] = value ? 1LL : 0LL; }

void UserDefault::setIntegerForKey(const std::string& key, int value) { pending_[key] = static_cast<long long>(value); }

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    // Refused here, since the store could never hold it and every later flush would fail.
    if (value.size() + key.size() > static_cast<size_t>(kMaxValueBytes)) {
        log("store value for %s is too large (%zu bytes), not kept", key.c_str(), value.size());
        return;
    }
    pending_[key] = value;
}

bool UserDefault::flush() {
    if (pending_.empty()) return true;
    if (!db_ || !exec(db_, "BEGIN IMMEDIATE")) {
        log("the store could not start a write: %s", db_ ? sqlite3_errmsg(db_) : "not open");
        return false;
    }
    bool ok = true;
    for (const auto& [key, value] : pending_) {
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (auto* i = std::get_if<long long>(&value))
            sqlite3_bind_int64(upsert_, 2, *i);
        else
            sqlite3_bind_text(upsert_, 2, std::get<std::string>(value).data(),
                              static_cast<int>(std::get<std::string>(value).size()), SQLITE_TRANSIENT);
        ok = sqlite3_step(upsert_) == SQLITE_DONE;
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
        if (!ok) break;
    }
    if (ok) ok = exec(db_, "COMMIT");
    if (!ok) {
        log("the store could not be written: %s", sqlite3_errmsg(db_));
        exec(db_, "ROLLBACK");
        return false;
    }
    pending_.clear();
    return true;
}

} // namespace eng
