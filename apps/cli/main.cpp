// presswork-cli: the game headless, driven by a line protocol on standard input.
//
// Exit status: 0 when every command succeeded, 1 when some command failed (each failure is
// answered with {"ok":false,"error":...} and also written to standard error), 2 when the
// program could not start (bad arguments, unusable data folder).

#include <cstdio>
#include <iostream>
#include <string>

#include "CliOptions.h"
#include "CliSession.h"
#include "engine/storage/DataFolder.h"
#include "src/framework/save/SaveTransferFiles.h"

// Sets things up in dependent steps: arguments, data folder, game data, optional import, then the
// session. After that exactly one mode runs: export, bot or the command loop.
int main(int argc, char** argv) {
  using namespace presswork::cli;
  using presswork::SaveFormat;
  CliOptions options;
  if (auto error = ParseCliOptions(argc, argv, options)) {
    std::fprintf(stderr, "presswork-cli: %s\n", error->c_str());
    return 2;
  }
  if (options.help) {
    // Help is answered before any folder is prepared, so it works even where the data folder can't
    // be used.
    std::fputs(CliUsage(), stdout);
    return 0;
  }

  const engine::DataFolderChoice folder =
      engine::DataFolder::Resolve(argc, argv, engine::DataFolder::ProcessEnvironment());
  if (!folder.Ok()) {
    std::fprintf(stderr, "presswork-cli: %s\n", folder.error.c_str());
    return 2;
  }
  if (auto error = engine::DataFolder::Prepare(folder.path)) {
    std::fprintf(stderr, "presswork-cli: %s\n", error->c_str());
    return 2;
  }
  options.dataFolder = folder.path;
  presswork::GameDataResult data = presswork::LoadGameData(options.dataRoot);
  if (!data.data) {
    std::fprintf(stderr, "presswork-cli: bad data: %s\n", data.error.c_str());
    return 2;
  }
  options.gameData = std::move(*data.data);
  // The bot always plays with adverts, whatever --adverts says. This has to be settled before the
  // session copies the options.
  options.gameData.adverts = options.adverts || options.bot;
  std::string saveError;
  const SaveFormat format = options.gameData.appSettings.saveFormat;
  // The import must finish before the session is built, because starting the game reads the save.
  if (!options.importSaveFile.empty() && !presswork::ImportSaveFile(options.importSaveFile, options.dataFolder, format, &saveError)) {
    std::fprintf(stderr, "presswork-cli: --import-save: %s\n", saveError.c_str());
    return 2;
  }

  // The constructor starts the game, which is why export, which needs a running game, comes after
  // it.
  CliSession session(options);
  if (!options.exportSaveFile.empty()) {
    if (presswork::ExportSaveFile(options.exportSaveFile, &saveError)) return 0;
    std::fprintf(stderr, "presswork-cli: --export-save: %s\n", saveError.c_str());
    return 2;
  }
  if (options.bot) {
    session.RunBot(options.botSeconds, options.botSeed);
    return 0;
  }
  bool failed = false;
  std::string line;
  while (std::getline(std::cin, line)) {
    // Blank lines and comments such as "  # note" get no reply, so replies pair up with real
    // commands only. The first test also guarantees that the index in the second is valid.
    if (line.find_first_not_of(" \t\r") == std::string::npos || line[line.find_first_not_of(" \t")] == '#') continue;
    const Reply reply = session.Execute(line);
    std::fputs(reply.json.c_str(), stdout);
    std::fputc('\n', stdout);
    // A driver that waits for each reply before sending the next command would hang if the reply
    // stayed in the buffer.
    std::fflush(stdout);
    if (!reply.ok) {
      // A failed command doesn't stop the loop; it only changes the exit status once input ends or
      // quit arrives.
      failed = true;
      std::fprintf(stderr, "presswork-cli: %s\n", reply.error.c_str());
    }
    if (reply.quit) break;
  }
  return failed ? 1 : 0;
}
