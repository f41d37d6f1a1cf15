#include "server_test_env.h"

#include <pqxx/pqxx>

namespace server::test {

void TestDatabase::Wipe() {
    // The schema may not exist yet (the first test of the program makes it).
    pqxx::connection c(url_);
    pqxx::work t(c);
    if (t.exec("SELECT 1 FROM pg_tables WHERE tablename = 'accounts'").empty()) return;
    t.exec(
        "TRUNCATE accounts, saves, scores, score_counts, score_buckets, events, remote_settings, "
        "device_secrets, link_codes");
    t.exec("ALTER SEQUENCE score_seq RESTART");
    t.commit();
}

}  // namespace server::test
