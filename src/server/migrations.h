#pragma once
// The database schema as numbered steps, the same tables in both dialects. A database records
// the steps it has had (schema_migrations); opening it applies the missing ones in order, each
// in one transaction (PostgreSQL: under an advisory lock, so servers started together migrate
// once). A step, once shipped, is never edited: a change is a new step.

#include <span>

namespace server {

struct Migration {
    int version;
    const char* sqlite;
    const char* postgres;
};

std::span<const Migration> Migrations();

}  // namespace server
