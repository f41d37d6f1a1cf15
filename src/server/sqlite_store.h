#pragma once
// The store in one SQLite file, in write-ahead-log mode: readers never wait for the writer, and
// writes (one at a time, SQLite's rule) commit without waiting for the disk (synchronous
// NORMAL): a committed write survives the server being killed, and only a power cut can take
// back the last moments' writes. Writers of one process take turns on a lock; a writer that
// still finds the file busy (another process) waits up to 5 s before its request answers
// "unavailable".

#include <memory>
#include <string>

#include "server/store.h"

namespace server {

// `path` may be ":memory:" (one private database; the pool then has one connection).
std::unique_ptr<Store> OpenSqliteStore(const std::string& path, int connections);

}  // namespace server
