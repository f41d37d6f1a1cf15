/*
 * Chooses the database backend by the address prefix and returns the store that backend opens,
 * passing the connection count through; an address with another prefix throws StoreError.
 */
#include "server/store.h"

#include "server/postgres_store.h"
#include "server/sqlite_store.h"

namespace server {

std::unique_ptr<Store> OpenStore(const std::string& url, int connections) {
    constexpr std::string_view kSqlite = "sqlite:";
    if (url.starts_with(kSqlite)) {
        // For sqlite:game.db the seven prefix characters go and game.db remains.
        const std::string path = url.substr(kSqlite.size());
        if (path.empty()) throw StoreError("sqlite: no file named (sqlite:FILE)");
        return OpenSqliteStore(path, connections);
    }
    if (url.starts_with("postgresql://") || url.starts_with("postgres://"))
        return OpenPostgresStore(url, connections);
    throw StoreError("unknown database address (sqlite:FILE or postgresql://...): " +
                     url.substr(0, 40));
}

}  // namespace server
