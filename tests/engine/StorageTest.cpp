/*
 * Checks the storage layer against real files: atomic writes and removal, the preference store
 * with its file backend, and the choice and preparation of the data folder. The preference tests
 * write through one store and read through a second one on the same path, so the compared values
 * have passed through the file. Tests that touch the disk share a fixture that gives each a
 * temporary folder, while folder resolution reads a map in place of the real environment. Failures
 * count as results too: error texts must name the path involved.
 */
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/FilePrefsBackend.h"
#include "engine/storage/Prefs.h"

namespace engine::test {
namespace {
namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "presswork-storage-XXXXXX").string();
    // mkdtemp replaces the six X characters in place and creates the folder, so it needs a
    // writable string and the final name is known only afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    // With an error code, remove_all reports a failed cleanup here and does not throw out of the
    // teardown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string Path(const char* name) const { return dir_ + "/" + name; }
  // Names directly inside the folder only, not those further down. Directory iteration has no
  // fixed order, so they are sorted to be compared with an exact list.
  std::vector<std::string> Listing() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string dir_;
};

// Compares representations, because == calls -0.0 and 0.0 equal and would hide a lost sign.
uint32_t Bits(float f) { return __builtin_bit_cast(uint32_t, f); }

TEST_F(StorageTest, PrefsRoundTripThroughAFileExactly) {
  std::string bytes;  // every byte value, invalid UTF-8 included
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  std::string backup;  // a save backup's size, Base64 text
  // The alphabet has 64 characters and the padding sign makes 65, so the index runs from 0 to 64
  // and starts over.
  for (int i = 0; i < 60000; ++i) backup += "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="[i % 65];
  const std::map<std::string, std::string> strings = {
      {"empty", ""},
      {"quotes", "say \"hi\"\\ \n\r\t\b\f and \x01 controls"},
      {"nul", std::string("a\0b", 3)},
      {"utf8", "pr\xc3\xa9ss \xe2\x82\xac \xf0\x9f\x98\x80"},
      {"bytes", bytes},
      {"lone continuation", "\x80"},
      {"Presswork_BACKUP", backup},
  };
  // These are the edges of the format: negative zero, the smallest denormal, both extremes and the
  // infinities. 16777217 is 2^24 + 1, which a float cannot hold, so the literal itself becomes
  // 16777216.
  const float specials[] = {0.1f, -0.0f, 1.0f / 3.0f, std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::min(), std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(), 16777217.0f};
  std::vector<float> floats(std::begin(specials), std::end(specials));
  // A fixed seed gives the same values on each run, so a failing float can be reproduced.
  std::mt19937 random(12345);
  while (floats.size() < 2000) {
    // Random bit patterns spread over all exponents, where a random range would favour large
    // numbers. NaNs are left out because they are only required to come back as some NaN, which
    // has its own key.
    const float f = __builtin_bit_cast(float, static_cast<uint32_t>(random()));
    if (!std::isnan(f)) floats.push_back(f);
  }
  const std::string file = Path("prefs.json");
  {
    // This store is gone before the file is opened again, so the second one can get the values
    // from the file alone.
    PrefsStore prefs;
    prefs.Open(std::make_unique<FilePrefsBackend>(file));
    prefs.SetInt("min", std::numeric_limits<int>::min());
    prefs.SetInt("max", std::numeric_limits<int>::max());
    prefs.SetInt("zero", 0);
    prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    for (size_t i = 0; i < floats.size(); ++i) prefs.SetFloat("f" + std::to_string(i), floats[i]);
    for (const auto& [key, value] : strings) prefs.SetString(key, value);
    ASSERT_TRUE(prefs.Save());
  }
  LogRecorder log;
  PrefsStore prefs;
  prefs.Open(std::make_unique<FilePrefsBackend>(file));
  EXPECT_TRUE(log.entries.empty());
  // The defaults differ from the stored numbers, so a key lost on the way cannot pass as a match.
  EXPECT_EQ(prefs.GetInt("min", 1), std::numeric_limits<int>::min());
  EXPECT_EQ(prefs.GetInt("max", 1), std::numeric_limits<int>::max());
  EXPECT_EQ(prefs.GetInt("zero", 1), 0);
  EXPECT_TRUE(std::isnan(prefs.GetFloat("nan")));
  for (size_t i = 0; i < floats.size(); ++i)
    ASSERT_EQ(Bits(prefs.GetFloat("f" + std::to_string(i), 7.0f)), Bits(floats[i])) << "float " << floats[i];
  for (const auto& [key, value] : strings) EXPECT_EQ(prefs.GetString(key, "default"), value) << key;

  // Types survive the file: an int stays an int, so asking for a float answers the default.
  EXPECT_EQ(prefs.GetFloat("zero", 2.5f), 2.5f);
  EXPECT_EQ(prefs.GetString("f0", "d"), "d");
  EXPECT_EQ(prefs.GetInt("quotes", -1), -1);
}

TEST_F(StorageTest, PrefsKeysAndTypeMismatch) {
  PrefsStore prefs;
  // No backend has been opened, so the whole test runs on values held in memory.
  prefs.SetInt("k", 5);
  EXPECT_EQ(prefs.GetFloat("k", 2.5f), 2.5f);
  EXPECT_EQ(prefs.GetString("k", "d"), "d");
  prefs.SetString("k", "text");  // a new type replaces the old value
  // The old integer 5 is gone and not kept beside the text: asking for an int now answers the
  // default.
  EXPECT_EQ(prefs.GetInt("k", 7), 7);
  EXPECT_EQ(prefs.GetString("k"), "text");
  EXPECT_EQ(prefs.GetInt("missing", 9), 9);
  prefs.SetFloat("f", 1.5f);
  EXPECT_TRUE(prefs.HasKey("f"));
  prefs.DeleteKey("f");
  EXPECT_FALSE(prefs.HasKey("f"));
  EXPECT_EQ(prefs.GetFloat("f", -1.0f), -1.0f);
  prefs.DeleteAll();
  EXPECT_FALSE(prefs.HasKey("k"));
}

TEST_F(StorageTest, CorruptPrefsFileWarnsStartsEmptyAndIsReplacedOnSave) {
  // Covers no content, cut-off and invalid JSON, a wrong top-level type, another version, a
  // missing version, a foreign format name and bytes that are not UTF-8. The valid document
  // further down has no format entry, so a missing format is accepted while a different one is
  // not.
  const char* contents[] = {"", "{", "not json", "[1, 2]", "{\"version\": 2}", "{\"ints\": {\"a\": 1}}",
                            "{\"format\": \"other\", \"version\": 1}", "\xff\xfe{}"};
  const std::string file = Path("prefs.json");
  for (const char* text : contents) {
    SCOPED_TRACE(text);
    std::string error;
    ASSERT_TRUE(WriteFileAtomic(file, text, &error)) << error;
    LogRecorder log;
    PrefsStore prefs;
    prefs.Open(std::make_unique<FilePrefsBackend>(file));
    // One warning per bad file, naming its path; more entries would mean the same problem was
    // reported twice.
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].type, LogType::Warning);
    EXPECT_TRUE(log.Contains(file));
    EXPECT_TRUE(prefs.Values().empty());
    prefs.SetInt("a", 3);
    ASSERT_TRUE(prefs.Save());
    // A third party to the exchange: reading the 3 back without the old content shows that the
    // save replaced the unreadable file.
    PrefsStore reread;
    reread.Open(std::make_unique<FilePrefsBackend>(file));
    EXPECT_EQ(reread.GetInt("a"), 3);
  }

  // Malformed entries of a valid document are skipped, the rest kept.
  ASSERT_TRUE(WriteFileAtomic(
      file, R"({"version": 1, "ints": {"bad": "x", "big": 3000000000, "good": 4}, "floats": {"f": 1e300}})"));
  LogRecorder log;
  PrefsStore prefs;
  prefs.Open(std::make_unique<FilePrefsBackend>(file));
  // The three are a text where an int belongs, 3000000000, which is above the int maximum of
  // 2147483647, and 1e300, which is beyond the float range of about 3.4e38.
  EXPECT_TRUE(log.Contains("3 malformed"));
  EXPECT_EQ(prefs.Values().size(), 1u);
  EXPECT_EQ(prefs.GetInt("good"), 4);

  // A missing file is a first run, not a problem.
  LogRecorder quiet;
  PrefsStore fresh;
  fresh.Open(std::make_unique<FilePrefsBackend>(Path("absent.json")));
  EXPECT_TRUE(quiet.entries.empty());
}

TEST_F(StorageTest, StaticPrefsBelongToTheEngine) {
  const std::string file = Path("prefs.json");
  {
    Engine engine;
    // Goes to the memory store that is in place until a backend is opened, and is not carried over
    // into the file.
    Prefs::SetInt("before open", 1);
    Prefs::Open(std::make_unique<FilePrefsBackend>(file));
    EXPECT_FALSE(Prefs::HasKey("before open")) << "opening replaces the memory default";
    Prefs::SetFloat("volume", 0.8f);
    EXPECT_TRUE(Prefs::Save());
  }
  // The first engine ended with its block, so the static functions now reach this one. The saved
  // volume returns only after the same file is opened again.
  Engine engine;
  EXPECT_FALSE(Prefs::HasKey("volume")) << "a new engine starts on an empty memory store";
  Prefs::Open(std::make_unique<FilePrefsBackend>(file));
  EXPECT_EQ(Prefs::GetFloat("volume"), 0.8f);
}

TEST_F(StorageTest, AtomicWriteReplacesWholeAndLeavesNoTemporaryFile) {
  const std::string file = Path("Save.dat");
  ASSERT_TRUE(WriteFileAtomic(file, "first, and longer"));
  // Shorter than the first text, so a leftover tail would show up in the comparison. The explicit
  // length 6 keeps the bytes after the NUL, where a plain C string would end.
  ASSERT_TRUE(WriteFileAtomic(file, std::string("sec\0nd", 6)));
  std::string bytes, error;
  ASSERT_TRUE(ReadFile(file, bytes, &error)) << error;
  EXPECT_EQ(bytes, std::string("sec\0nd", 6));
  EXPECT_EQ(Listing(), (std::vector<std::string>{"Save.dat"}));

  // A target that cannot be replaced (a folder): the write fails and cleans up after itself.
  ASSERT_TRUE(CreateDirectories(Path("folder")));
  EXPECT_FALSE(WriteFileAtomic(Path("folder"), "x", &error));
  EXPECT_NE(error.find(Path("folder")), std::string::npos) << error;
  EXPECT_EQ(Listing(), (std::vector<std::string>{"Save.dat", "folder"}));
  // Missing parent folders are not created by the write; callers have to create them first, as
  // done for "folder" above.
  EXPECT_FALSE(WriteFileAtomic(Path("no/such/folder/file"), "x", &error));

  EXPECT_TRUE(FileExists(file));
  // A folder does not count as a file, even though something exists at that path.
  EXPECT_FALSE(FileExists(Path("folder")));
  EXPECT_TRUE(RemoveFile(file));
  EXPECT_FALSE(FileExists(file));
  EXPECT_TRUE(RemoveFile(file)) << "already gone counts as removed";
  // Gives the folder some content, so the removal below has to work recursively.
  ASSERT_TRUE(WriteFileAtomic(Path("folder/inner"), "x"));
  EXPECT_TRUE(RemoveAll(Path("folder")));
  EXPECT_TRUE(RemoveAll(Path("folder"))) << "already gone counts as removed";
  EXPECT_TRUE(Listing().empty());
  EXPECT_FALSE(ReadFile(file, bytes, &error));
  EXPECT_NE(error.find(file), std::string::npos) << error;
}

TEST(DataFolderTest, ResolutionOrder) {
  using Env = std::map<std::string, std::string, std::less<>>;
  struct Case {
    // Arguments without the program name, which the loop puts in front as argv[0].
    std::vector<const char*> args;
    Env env;
    std::string path;
    std::string source;
    bool error = false;
  };
  // Sets all three variables, so a case that uses it shows which source wins and not merely which
  // one is present.
  const Env all = {{"PRESSWORK_DATA_DIR", "/env"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}};
  // The last flag wins, and a flag without a value is an error that does not fall back to the
  // environment. A longer flag with the same beginning is not a match. An empty variable counts as
  // unset, a relative XDG path is passed over, and a trailing slash is not doubled.
  const Case cases[] = {
      {{"--data-dir", "/cli"}, all, "/cli", "--data-dir"},
      {{"--step", "0.1", "--data-dir=/eq"}, all, "/eq", "--data-dir"},
      {{"--data-dir", "/first", "--data-dir=/last"}, all, "/last", "--data-dir"},
      {{"--data-dir"}, all, "", "--data-dir", true},
      {{"--data-dir="}, all, "", "--data-dir", true},
      {{"--data-directory", "/x"}, all, "/env", "PRESSWORK_DATA_DIR"},
      {{}, all, "/env", "PRESSWORK_DATA_DIR"},
      {{}, {{"PRESSWORK_DATA_DIR", ""}, {"XDG_DATA_HOME", "/xdg/"}, {"HOME", "/home/u"}}, "/xdg/Presswork", "XDG_DATA_HOME"},
      {{}, {{"XDG_DATA_HOME", "relative"}, {"HOME", "/home/u"}}, "/home/u/.local/share/Presswork", "HOME"},
      {{}, {{"HOME", "/home/u"}}, "/home/u/.local/share/Presswork", "HOME"},
      {{}, {}, "", "", true},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv = {"presswork-cli"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(::testing::Message() << "case with source " << c.source << " and " << c.args.size() << " args");
    const DataFolderChoice choice =
        DataFolder::Resolve(static_cast<int>(argv.size()), argv.data(), [&](std::string_view name) {
          // The map's transparent comparison lets it be searched with a string_view directly. An
          // absent name gives nullopt, which stays distinct from a variable that is set but empty.
          const auto it = c.env.find(name);
          return it == c.env.end() ? std::nullopt : std::optional<std::string>(it->second);
        });
    EXPECT_EQ(!choice.Ok(), c.error) << choice.error;
    EXPECT_EQ(choice.path, c.path);
    EXPECT_EQ(choice.source, c.source);
    // Errors must fit on one line; in the successful cases the text has no line break either, so
    // the check needs no condition.
    EXPECT_EQ(choice.error.find('\n'), std::string::npos);
  }
}

TEST_F(StorageTest, DataFolderPrepareCreatesOrExplains) {
  const std::string nested = Path("a/b/Presswork");
  // An empty optional means success. None of the three nested folders exists yet, so the call has
  // to create the whole chain.
  EXPECT_EQ(DataFolder::Prepare(nested), std::nullopt);
  EXPECT_TRUE(fs::is_directory(nested));
  EXPECT_EQ(DataFolder::Prepare(nested), std::nullopt) << "an existing folder is fine";
  EXPECT_TRUE(Listing() == std::vector<std::string>{"a"}) << "the probe file is gone";
  EXPECT_TRUE(fs::is_empty(nested));

  ASSERT_TRUE(WriteFileAtomic(Path("file"), "x"));
  // Two ways a folder cannot be made: the path is already a file, or one of its parents is.
  for (const std::string& bad : {Path("file"), Path("file/Presswork")}) {
    const auto error = DataFolder::Prepare(bad);
    ASSERT_TRUE(error.has_value()) << bad;
    EXPECT_NE(error->find(bad), std::string::npos) << *error;
    EXPECT_EQ(error->find('\n'), std::string::npos);
  }
}

}  // namespace
}  // namespace engine::test
