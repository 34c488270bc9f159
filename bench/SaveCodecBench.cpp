// Encoding and decoding a realistic save of 400 typed keys in both formats (budget: 1 ms each),
// with the encoded size and heap allocations per call.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "AllocationCounter.h"
#include "engine/storage/Base64.h"
#include "engine/storage/FileIO.h"

#include <unistd.h>
#include "src/framework/save/SaveCodec.h"
#include "src/framework/save/SaveData.h"

namespace {

using namespace presswork;

// System keys, per-machine and per-building Saver keys, town timers, dates, the state
// history and a score record: the mix a mid-game save holds.
SaveData RealisticSave() {
  SaveData d;
  const char* systems[] = {"CurrencySystem", "MenuUpgradeSystem", "TutorialSystemSaveKey",
                           "MachineSystemSaveKey", "BandSystem", "Time", "Level", "Game"};
  // n runs on across the systems instead of restarting, so the 64 keys cycle evenly through the
  // five value types.
  int n = 0;
  for (const char* system : systems) {
    for (int i = 0; i < 8; ++i, ++n) {
      const std::string key = std::string("Vantor.") + system + ".CumulativeEarningMoney" + std::to_string(i);
      switch (n % 5) {
        case 0: d.Set(key, 1.234567e12 * (n + 1)); break;
        case 1: d.Set(key, int32_t{n}); break;
        case 2: d.Set(key, n % 2 == 0); break;
        // The value is widened before the shift, which would overflow a 32-bit int. For n = 3 the
        // result is 3298534883328, so these keys hold numbers that need 64 bits.
        case 3: d.Set(key, int64_t{n} << 40); break;
        default: d.Set(key, 17.25f * static_cast<float>(n)); break;
      }
    }
  }
  char id[16];
  for (int m = 0; d.Size() < 392; ++m) {
    // The remainder is taken before the addition: m = 1 gives 16170 + 7919 = 24089, or "5e19", and
    // m = 9 wraps to 16170 + 5736 = 21906, or "5592". As 7919 and 65535 share no factor, ids do
    // not repeat in this loop. The largest sums need five hex digits, which still fit the buffer.
    std::snprintf(id, sizeof id, "%04x", 0x3f2a + m * 7919 % 0xffff);
    d.Set(std::string("Machine_") + id + "_UpgradeLevel", int32_t{m % 60});
    d.Set(std::string("Machine_") + id + "_unlocked", m % 3 != 0);
    // Kept as a double because floats near 1.7e9 are 128 apart, which would swallow the 61.5
    // second steps.
    d.Set(std::string("Building_") + id + "_BuildStartTime", 1.7e9 + m * 61.5);
    d.Set(std::string("Building_") + id + "_ConstructionState", int32_t{m % 5});
    d.Set(std::string("Level1_Band_") + id + "_MoneySpawnValue", 0.75f * static_cast<float>(m));
  }
  d.Set("Vantor.OfflineEarningSaverKey.DateTime", DateTime::FromCivil(2026, 12, 23, 0, 1, 37));
  d.Set("Vantor.Time.FirstApplicationLoginDateTimeKey", DateTime::FromCivil(2026, 11, 2, 9));
  d.Set("Vantor.Time.ApplicationLoginDateTimeKey", DateTime::FromCivil(2026, 12, 23, 0, 1));
  d.Set("Vantor.Game.History", GameStateHistory{{"InitialState", "ReadyState", "PlayingState"}});
  d.Set("Vantor.CurrencySystem.ActiveCurrencyType", "Money");
  d.Set("Vantor.MenuUpgradeSystem.Clear103Values", true);
  d.Set("Vantor.Time.TimeWithoutAds", 5123.5f);
  // A record nests its own typed keys under one key of the save, so the codec also has to handle a
  // value with fields inside.
  SaveRecord score;
  score.type = "ScoreRecord";
  score.Set("Current", int32_t{120});
  score.Set("Previous", int32_t{80});
  score.Set("Best", int32_t{300});
  d.Set("Vantor.Score.Scores", score);
  while (d.Size() < 400) d.Set("Vantor.Extra." + std::to_string(d.Size()), int32_t{1});
  return d;
}

// Call this after the timed loop, when state.iterations() holds the completed count. Allocations
// since the snapshot are averaged over it, so 3000 in 100 iterations shows as 30, while the size
// is reported as it is.
void Report(benchmark::State& state, uint64_t allocsBefore, std::size_t bytes) {
  const double iterations = static_cast<double>(state.iterations());
  state.counters["allocs"] = static_cast<double>(bench::AllocationCount() - allocsBefore) / iterations;
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["keys"] = 400;
}

void BM_SaveEncode(benchmark::State& state) {
  // The benchmark argument is cast straight to the enum, so the values registered below must stay
  // in step with SaveFormat.
  const auto format = static_cast<SaveFormat>(state.range(0));
  const SaveData data = RealisticSave();
  std::size_t size = 0;
  // Taken after the save is built, so that building it does not count towards the allocations per
  // call.
  const uint64_t allocsBefore = bench::AllocationCount();
  for (auto _ : state) {
    // The buffer is local to the iteration, so each pass pays for a fresh result and for freeing
    // it.
    auto bytes = EncodeSaveData(data, format);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  Report(state, allocsBefore, size);
  state.SetLabel(format == SaveFormat::JSON ? "JSON" : "Binary");
}
BENCHMARK(BM_SaveEncode)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SaveDecode(benchmark::State& state) {
  const auto format = static_cast<SaveFormat>(state.range(0));
  // Encoded once, before the snapshot and the loop, so only decoding is measured.
  const auto bytes = EncodeSaveData(RealisticSave(), format);
  const uint64_t allocsBefore = bench::AllocationCount();
  for (auto _ : state) {
    DecodeResult r = DecodeSaveData(bytes, format);
    if (!r) state.SkipWithError(r.error.c_str());
    benchmark::DoNotOptimize(r.data->Size());
  }
  Report(state, allocsBefore, bytes.size());
  state.SetLabel(format == SaveFormat::JSON ? "JSON" : "Binary");
}
BENCHMARK(BM_SaveDecode)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The backup copy written beside every save.
void BM_SaveBackupBase64(benchmark::State& state) {
  const auto bytes = EncodeSaveData(RealisticSave(), SaveFormat::JSON);
  for (auto _ : state) {
    // Both directions run in one iteration, so the reported time is the sum of encoding and
    // decoding.
    std::string text = engine::Base64Encode(bytes);
    benchmark::DoNotOptimize(text.data());
    auto back = engine::Base64Decode(text);
    benchmark::DoNotOptimize(back->data());
  }
  // This is the size before Base64, which turns every 3 bytes into 4 characters.
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_SaveBackupBase64)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {
// The whole periodic save as the game does it: encode, then replace Save.dat atomically (temp
// file, flush, fsync, rename); and the read at start: read the file and decode it.
void BM_SaveWriteFile(benchmark::State& state) {
  const SaveData data = RealisticSave();
  // The process id keeps simultaneous runs from replacing each other's file, and the suffix keeps
  // this file apart from the one the read benchmark uses.
  const std::string path = "/tmp/presswork-bench-" + std::to_string(::getpid()) + "-Save.dat";
  for (auto _ : state) {
    const auto bytes = EncodeSaveData(data, SaveFormat::JSON);
    // The view borrows the encoded bytes without copying them. Its explicit length matters because
    // the data is not null-terminated.
    engine::WriteFileAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  engine::RemoveFile(path);
}
BENCHMARK(BM_SaveWriteFile)->Unit(benchmark::kMicrosecond);

void BM_SaveReadFile(benchmark::State& state) {
  const std::string path = "/tmp/presswork-bench-" + std::to_string(::getpid()) + "-Read.dat";
  const auto bytes = EncodeSaveData(RealisticSave(), SaveFormat::JSON);
  // Written once before timing starts, so the loop covers only reading and decoding.
  engine::WriteFileAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  // Declared outside the loop so that its capacity can be reused from one read to the next.
  std::string read;
  for (auto _ : state) {
    engine::ReadFile(path, read);
    benchmark::DoNotOptimize(DecodeSaveData(
        std::span(reinterpret_cast<const uint8_t*>(read.data()), read.size()), SaveFormat::JSON));
  }
  engine::RemoveFile(path);
}
BENCHMARK(BM_SaveReadFile)->Unit(benchmark::kMicrosecond);
}  // namespace
