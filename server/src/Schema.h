// The server's tables and their numbered migrations, one list for both backends: the SQL is
// written in the common subset of SQLite and PostgreSQL (BIGINT, TEXT, DOUBLE PRECISION,
// ON CONFLICT, RETURNING).
#pragma once

#include "Database.h"

namespace vpserver {

namespace Schema {

// Applies every migration newer than the database's recorded version, each in its own
// transaction. Answers the version reached, or -1 on failure.
int migrate(Database& db);

// The newest migration this build knows.
int latestVersion();

}  // namespace Schema

}  // namespace vpserver
