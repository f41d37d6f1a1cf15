#pragma once
// A table that cannot be loaded. The reader that meets the fault knows the key and the reason;
// the loaders fill in the record id and the table on the way out, so the message names all four:
//   data: Json/arena: record 'meadow', key 'tracks': list item 'x' of 'x' is not a number
// Whoever asked for the loader ends its operation; the loader is not kept, so the next request
// reads the table again.

#include <exception>
#include <string>

namespace game {

class TableLoadError : public std::exception {
  public:
    TableLoadError(std::string key, std::string reason);

    const std::string& table() const { return table_; }
    const std::string& recordId() const { return recordId_; }
    const std::string& key() const { return key_; }
    const std::string& reason() const { return reason_; }
    // The resource path of the table file ("Json/arena"); empty while the table is unknown.
    std::string file() const { return table_.empty() ? std::string() : "Json/" + table_; }

    // Set once by the loader that catches the error; later calls keep the first value.
    void SetTable(const std::string& table);
    void SetRecord(const std::string& recordId);

    const char* what() const noexcept override { return message_.c_str(); }

    [[noreturn]] static void Throw(std::string key, std::string reason) {
        throw TableLoadError(std::move(key), std::move(reason));
    }

  private:
    void Compose();

    std::string table_;
    std::string recordId_;
    std::string key_;
    std::string reason_;
    std::string message_;
};

}  // namespace game
