// Writes the seed corpus: small saves in both encodings. Run once after a format change:
//   save_fuzz_seeds fuzz/corpus

#include <cstdio>
#include <limits>
#include <string>

#include "src/framework/save/SaveCodec.h"

// The exit code tells failures apart: 2 for a wrong argument count, 1 for a file that cannot be
// written, 0 once both saves exist in both encodings.
int main(int argc, char** argv) {
  using namespace presswork;
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus dir>\n", argv[0]);
    return 2;
  }
  SaveData small;
  small.Set("Vantor.Level.CurrentLevelNumber", int32_t{3});
  small.Set("Vantor.Game.IsNewUser", false);

  SaveData all;
  all.Set("b", true);
  all.Set("i", int32_t{-7});
  // Needs more than 32 bits, so a decoder that narrows integers would change it.
  all.Set("l", int64_t{1} << 62);
  all.Set("f", 0.1f);
  // JSON has no number literal for infinity, so this value makes the text encoding take a special
  // path.
  all.Set("n", -std::numeric_limits<float>::infinity());
  all.Set("d", 1e300);
  // The byte 0xff is never valid UTF-8, and the control byte and the quotes need escaping in JSON.
  all.Set("t", "text \xff\x01 \"quoted\"");
  all.Set("w", DateTime::FromCivil(2026, 12, 23, 0, 1, 37));
  all.Set("h", GameStateHistory{{"InitialState", "PlayingState"}});
  SaveRecord score;
  score.type = "ScoreRecord";
  score.Set("Current", int32_t{1});
  score.Set("Best", int64_t{2});
  score.Set("When", DateTime(5, DateTimeKind::Local));
  all.Set("Vantor.Score.Scores", score);
  // Here the key, not the value, carries a byte that is not UTF-8.
  all.Set("k\xfe", 2.5);

  const struct {
    const char* name;
    const SaveData& data;
  } seeds[] = {{"small", small}, {"all", all}};
  for (const auto& seed : seeds) {
    for (SaveFormat f : {SaveFormat::Binary, SaveFormat::JSON}) {
      const std::string path = std::string(argv[1]) + "/" + seed.name +
                               (f == SaveFormat::JSON ? ".json" : ".bin");
      const auto bytes = EncodeSaveData(seed.data, f);
      std::FILE* file = std::fopen(path.c_str(), "wb");
      if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) return 1;
      std::fclose(file);
    }
  }
  return 0;
}
