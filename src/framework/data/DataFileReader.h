#pragma once
// Reading an authored JSON data file with the one error convention of the game's data: the
// first failure is kept as "<path>: <field>: <reason>". For data loaders only (it brings in the
// JSON library).

#include <nlohmann/json.hpp>
#include <string>

namespace presswork {

class DataFileReader {
 public:
  using Json = nlohmann::json;

  explicit DataFileReader(std::string path) : path(std::move(path)) {}

  // Records the first failure; always answers false so callers can `return Fail(...)`.
  bool Fail(const std::string& field, const std::string& reason) {
    if (error.empty()) error = path + ": " + field + ": " + reason;
    return false;
  }
  // Reads and parses the file, which must hold a JSON object.
  bool Parse(Json& out);

  std::string path;
  std::string error;
};

}  // namespace presswork
