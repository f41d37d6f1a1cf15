#pragma once
// A text in a table (a colour, a list item) that cannot be read. Table loaders catch it and turn
// it into the load failure of the table, record and key they were reading.

#include <stdexcept>
#include <string>

namespace game {

class ParseError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace game
