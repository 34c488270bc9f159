// The desktop client's "Export save" and "Import save", played by touch in the settings: the
// export lands in the data folder, an import is checked in full before anything changes, and
// the next session plays the imported game with the replaced one kept as a backup.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "PlayingFixture.h"
#include "apps/desktop/DesktopSaveTransfer.h"
#include "engine/storage/FileIO.h"
#include "engine/ui/Text.h"
#include "src/automation/Finger.h"
#include "src/framework/save/SaveSystem.h"
#include "src/framework/save/SaveTransferFiles.h"

namespace presswork::test {
namespace {

namespace fs = std::filesystem;

class SaveTransferTest : public PlayingTest {
 protected:
  void Start() {
    Play();
    transfer = std::make_unique<desktop::DesktopSaveTransfer>(folder, data.appSettings.GetSaveFormat(), &sessionOver);
  }
  // The client's end of a session: the game leaves (and saves), then a waiting import is applied.
  bool EndSession() {
    engine::Screen::ClearSize();
    Close();
    std::string error;
    const bool imported = transfer->ApplyPendingImport(&error);
    EXPECT_EQ(error, "");
    transfer.reset();
    return imported;
  }
  std::string TransferText() { return Part<engine::Text>("SettingsPopUp/Contents/TransferText").GetText(); }
  void TearDown() override {
    if (transfer) EndSession();
    PlayingTest::TearDown();
  }

  bool sessionOver = false;
  std::unique_ptr<desktop::DesktopSaveTransfer> transfer;
};

TEST_F(SaveTransferTest, AnExportedSaveImportedLaterBringsItsGameBackAndKeepsTheReplacedOne) {
  Start();
  Wallet().SetBalance(CurrencyType::Money, 1234);
  Touch("SettingsButton");
  Touch("SettingsPopUp/Contents/ExportSaveButton");
  const std::string exported = NewestExportIn(folder);
  ASSERT_FALSE(exported.empty()) << TransferText();
  EXPECT_EQ(TransferText(), "Saved to " + folder + "/" + exported);
  Touch("SettingsPopUp/Contents/CloseButton");

  Wallet().SetBalance(CurrencyType::Money, 99);
  Touch("SettingsButton");
  Touch("SettingsPopUp/Contents/ImportSaveButton");
  EXPECT_TRUE(sessionOver) << TransferText();
  EXPECT_EQ(Balance(CurrencyType::Money), 99) << "nothing changes before the new session";
  ASSERT_TRUE(EndSession());

  Launch();
  EXPECT_EQ(Balance(CurrencyType::Money), 1234) << "the imported game plays";
  std::string backup;
  ASSERT_TRUE(engine::ReadFile(folder + "/Save.dat.bak1", backup));
  EXPECT_TRUE(SaveSystem::CheckSaveBytes({reinterpret_cast<const uint8_t*>(backup.data()), backup.size()},
                                         data.appSettings.GetSaveFormat(), nullptr))
      << "the game it replaced is the newest backup";
}

TEST_F(SaveTransferTest, AFileThatIsNoSaveIsRefusedAndChangesNothing) {
  Start();
  Wallet().SetBalance(CurrencyType::Money, 4321);
  std::ofstream(folder + "/" + ExportFileName(4102444800)) << "not a save at all";
  Touch("SettingsButton");
  Touch("SettingsPopUp/Contents/ImportSaveButton");
  EXPECT_FALSE(sessionOver);
  EXPECT_NE(TransferText().find("is not a save"), std::string::npos) << TransferText();
  EXPECT_FALSE(EndSession()) << "nothing waits to be imported";
  Launch();
  EXPECT_EQ(Balance(CurrencyType::Money), 4321);
}

}  // namespace
}  // namespace presswork::test
