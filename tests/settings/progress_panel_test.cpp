// The progress panel on the real "Main" scene and a real data folder: an export is a code and a file, the code
// read back in another game replaces its progress after a question (the old one kept aside), a bad code changes
// nothing, and each kind of kept copy can be brought back.
#include <fstream>

#include "SettingsGame.h"
#include "game/ProgressCode.h"
#include "game/rules/Economy.h"
#include "platform/services/Clipboard.h"
#include "progress/ProgressPanel.h"
#include "settings/PlayerSettings.h"

namespace ridecity::test {
namespace {

// Another player's game: more cars, other money, haptics off.
const std::string otherGameText =
    R"({"firstTime":false,"tutorial":false,"tutorialBought":true,"money":424192,"gems":77,)"
    R"("items":[10,8,6,2,0,3,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],"itemsU":[2,1,0,0,0],"DPS":0,)"
    R"("upgrades":[0,0,0,0,0],"multiplier":1,"lastOpenedLevel":1})";

// Fetched through the game on each call, because a confirmed import, a restore or a relaunch
// starts the scene again and a kept reference could point at the old panel.
ProgressPanel& progress(SettingsGame& s) { return *s.gc().progressPanel; }

// Opens the settings panel, then the progress card from it.
void openProgress(SettingsGame& s) {
  s.click("SettingsButton");
  // The next click requires its button to be active, so the panel gets frames to open first.
  s.g->frames(20);
  s.click("ProgressButton");
  s.g->frames(20);
}

// Hands a text to the game as a dropped file would.
void hand(SettingsGame& s, const std::string& text, const std::string& from = "code.txt") {
  // The last field is the read error, empty here because the text arrived. The text only waits in
  // the context, and the frames after it let the game pick it up.
  s.g->game->context().handed = rc::HandedText{from, text, {}};
  s.g->frames(20);
}

// Leaves the card open on the finished export, so a caller can go straight on to CopyCode.
std::string exportedCode(SettingsGame& s) {
  openProgress(s);
  s.click("ExportProgress");
  return progress(s).code();
}

TEST(ProgressPanel, AnExportIsACodeOnTheClipboardAndAFileInTheDataFolder) {
  SettingsGame s;
  const std::string code = exportedCode(s);
  const std::optional<ProgressCode> read = readProgressCode(code);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->record, saveToText(s.gc().sv));
  EXPECT_EQ(read->settings, playerSettingsToText(s.gc().playerChoices));

  s.click("CopyCode");
  std::string copied;
  // The check below relies on the callback having run by the time read returns.
  s.g->game->context().clipboard->read([&](const std::string& text, const std::string&) { copied = text; });
  EXPECT_EQ(copied, code);
  EXPECT_EQ(progress(s).ExportStatus->text, "Copied");

  // The folder is listed only after pending writes have been flushed and the disk has finished
  // them.
  s.store().flush();
  ASSERT_TRUE(s.store().waitForDisk());
  const auto files = s.files("ridecity-export-");
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(readFile(files[0]), code);
  EXPECT_NE(progress(s).ExportFileText->text.find(files[0].filename().string()), std::string::npos);
}

TEST(ProgressPanel, ACodeFromAnotherGameReplacesThisOneAfterTheQuestionAndKeepsTheOldAside) {
  // Haptics are off here and on in the receiving game, so the import has to carry the settings as
  // well as the save.
  SettingsGame source({{"sv", otherGameText}, {"settings", R"({"haptics":false})"}});
  const std::string code = exportedCode(source);

  SettingsGame s;
  const std::string before = saveToText(s.gc().sv);
  const std::string storedBefore = s.store().getString("sv");
  // Broken after 40 characters and padded with spaces and newlines, as a code pasted from a
  // message may be; the reader has to ignore white space inside it too.
  hand(s, "\n  " + code.substr(0, 40) + "\n" + code.substr(40) + "  \n");
  ASSERT_TRUE(progress(s).asking());
  EXPECT_NE(progress(s).QuestionText->text.find("424.192k money, 77 gems"), std::string::npos)
      << progress(s).QuestionText->text;
  // Cars are counted by kind: items 10, 8, 6, 2, 0, 3 have five entries above zero, not 29 cars. A
  // lastOpenedLevel of 1 counts from zero and so means two levels.
  EXPECT_NE(progress(s).QuestionText->text.find("5 cars, 2 city levels"), std::string::npos);
  EXPECT_EQ(s.store().getString("sv"), storedBefore) << "nothing changes before the answer";

  s.click("ConfirmProgress");
  s.g->frames(5);
  EXPECT_EQ(s.gc().sv.money, 424192);
  EXPECT_EQ(s.gc().sv.items[5], 3);
  EXPECT_FALSE(s.gc().playerChoices.haptics);
  EXPECT_FALSE(progress(s).shown()) << "the scene started again as after a launch";
  // Starting again from disk shows that the imported progress was stored and not just held in
  // memory.
  s.relaunch();
  EXPECT_EQ(s.gc().sv.money, 424192);
  const auto kept = s.files("sv.before-import-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(readFile(kept[0]), before);
}

TEST(ProgressPanel, ABadCodeSaysWhyAndChangesNothing) {
  SettingsGame s;
  const std::string code = exportedCode(s);
  std::string damaged = code;
  // Picks a letter that differs from the one there, so the code is damaged whatever it held, while
  // its length stays the same.
  damaged[10] = damaged[10] == 'A' ? 'B' : 'A';
  const std::string before = s.store().getString("sv");
  const struct {
    std::string text;
    std::string says;
  } cases[] = {
      {"", "empty"},
      {"hello there", "not a Ridecity progress code"},
      {damaged, "check does not match"},
      {code.substr(0, code.size() / 2), "incomplete"},
      {code.substr(0, code.size() - 3), "check does not match"},
      {"RC9" + code.substr(3), "newer version"},
  };
  for (const auto& c : cases) {
    hand(s, c.text);
    EXPECT_FALSE(progress(s).asking()) << c.text;
    EXPECT_NE(progress(s).ImportMessage->text.find(c.says), std::string::npos)
        << c.text << " gave: " << progress(s).ImportMessage->text;
  }
  // A file that could not be read arrives with no text and a filled error, and the panel shows
  // that error.
  s.g->game->context().handed = rc::HandedText{"/nowhere/code.txt", {}, "No such file or directory"};
  s.g->frames(2);
  EXPECT_NE(progress(s).ImportMessage->text.find("No such file or directory"), std::string::npos);
  EXPECT_EQ(s.store().getString("sv"), before);
  EXPECT_TRUE(s.files("sv.before-import-").empty());
}

TEST(ProgressPanel, PasteReadsTheClipboard) {
  SettingsGame source({{"sv", otherGameText}});
  const std::string code = exportedCode(source);
  SettingsGame s;
  openProgress(s);
  s.click("ImportProgress");
  s.g->game->context().clipboard->write("not a code");
  s.click("PasteCode");
  EXPECT_NE(progress(s).ImportMessage->text.find("not a Ridecity progress code"), std::string::npos);
  s.g->game->context().clipboard->write(code);
  s.click("PasteCode");
  EXPECT_TRUE(progress(s).asking());
  s.click("CancelProgress");
  EXPECT_FALSE(progress(s).asking());
  EXPECT_EQ(s.gc().sv.money, 5000);
}

// Writes a file into the data folder as the store would have kept it.
void put(SettingsGame& s, const std::string& name, const std::string& text) {
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // next line runs.
  std::ofstream(std::filesystem::path(s.folder.path) / name) << text;
}

std::string withMoney(int money) {
  Save save = *saveFromText(otherGameText);
  save.money = money;
  return saveToText(save);
}

TEST(ProgressPanel, EveryKindOfKeptCopyIsListedNewestFirstAndComesBack) {
  SettingsGame s;
  // Stamps come from the game's own clock, and the offsets below fix the expected order.
  const int64_t now = s.g->clock.now();
  put(s, "sv.before-reset-" + std::to_string(now - 300) + ".txt", withMoney(111));
  put(s, "sv.before-import-" + std::to_string(now - 200) + ".txt", withMoney(222));
  put(s, "sv.unreadable-" + std::to_string(now - 100) + ".txt", "{\"money\":");  // cannot be used: not listed
  // A whole settings file set aside: the save sits inside it as the string "sv".
  put(s, "settings.json.unreadable-" + std::to_string(now - 50),
      nlohmann::json{{"strings", {{"sv", withMoney(333)}}}}.dump());
  put(s, "settings.json.bak",
      nlohmann::json{{"strings", {{"sv", withMoney(444)}, {"at", R"({"date":[2023,1,1,0,0,0]})"}}}}.dump());
  const std::vector<KeptProgress> kept = s.gc().keptProgress();
  std::vector<std::string> titles;
  // The summary begins with the money, so cutting at the first space gives entries such as "Before
  // an import 222".
  for (const KeptProgress& k : kept) titles.push_back(k.title + " " + k.summary.substr(0, k.summary.find(' ')));
  EXPECT_EQ(titles, (std::vector<std::string>{"Set aside as damaged 333", "Before an import 222", "Before a reset 111",
                                               "Previous save 444"}));

  openProgress(s);
  // Rows count from zero, so this is the fourth and last of the listed copies.
  EXPECT_TRUE(s.shown("KeptRows[3]"));
  // The backup first: every write after the restore rotates it.
  for (const char* title : {"Previous save", "Before a reset", "Set aside as damaged"}) {
    // Read again each round, since every restore adds a copy and shifts the indexes that
    // AskRestore takes.
    const auto list = s.gc().keptProgress();
    const auto it = std::find_if(list.begin(), list.end(), [&](const KeptProgress& k) { return k.title == title; });
    ASSERT_NE(it, list.end()) << title;
    // Amounts below 1000 are written out in full, so the first word parses as the exact money.
    const int money = std::stoi(it->summary.substr(0, it->summary.find(' ')));
    const int before = s.gc().sv.money;
    // The first round finds the card open; each confirm restarts the scene and closes it, so later
    // rounds open it again.
    if (!progress(s).shown()) openProgress(s);
    progress(s).AskRestore(static_cast<int>(it - list.begin()));
    ASSERT_TRUE(progress(s).asking()) << title;
    s.click("ConfirmProgress");
    s.store().flush();
    ASSERT_TRUE(s.store().waitForDisk());
    EXPECT_EQ(s.gc().sv.money, money) << title;
    // The progress it replaced is kept as a copy of its own.
    const auto again = s.gc().keptProgress();
    // Earlier rounds leave copies under the same title, so any match will do. The trailing space
    // makes the amount match whole: "111 " does not accept a summary starting with 1110.
    EXPECT_TRUE(std::any_of(again.begin(), again.end(), [&](const KeptProgress& k) {
      return k.title == "Before a restore" && k.summary.starts_with(rules::shortNumber(before) + " ");
    })) << title;
  }
}

}  // namespace
}  // namespace ridecity::test
