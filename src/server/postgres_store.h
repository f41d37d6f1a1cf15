#pragma once
// The store in PostgreSQL (libpqxx): the same tables as SQLite, prepared statements on every
// connection, one transaction per call. Several server processes may share the database; a
// connection that breaks (the database restarted) is dropped and made anew on a later call,
// and the call that met it answers "unavailable". A transaction that loses a deadlock or a
// serialisation race is retried (up to three times), since nothing of it was acknowledged.

#include <memory>
#include <string>

#include "server/store.h"

namespace server {

std::unique_ptr<Store> OpenPostgresStore(const std::string& url, int connections);

}  // namespace server
