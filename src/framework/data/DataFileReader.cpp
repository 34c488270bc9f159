/*
 * Loads a whole file into memory, then checks its syntax before its top-level type.
 */
#include "src/framework/data/DataFileReader.h"

#include "engine/storage/FileIO.h"

namespace presswork {

bool DataFileReader::Parse(Json& out) {
  std::string text;
  std::string io;
  if (!engine::ReadFile(path, text, &io)) return Fail("(file)", io.empty() ? "cannot be read" : io);
  // With exceptions off, bad syntax leaves `out` holding a discarded value instead of throwing.
  out = Json::parse(text, nullptr, false);
  if (out.is_discarded()) return Fail("(file)", "is not valid JSON");
  if (!out.is_object()) return Fail("(file)", "must hold a JSON object");
  return true;
}

}  // namespace presswork
