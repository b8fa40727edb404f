/*
 * Builds the panel through which the player exports, imports or restores progress, and the banner
 * for a save problem. One card carries four views laid over the same area: menu, export, import
 * and question. The builders here only place the pieces, store pointers to them in ProgressPanel
 * and tie each button to one of its methods; which view is showing is left to the panel. The save
 * notice has to be built before the panel, because the panel's dump section looks it up on the
 * canvas just once.
 */
#include "scenes/ProgressBuilder.h"

#include <fmt/format.h>
#include <functional>

#include "game/GameController.h"
#include "game/views/Describe.h"
#include "platform/services/SettingsStore.h"
#include "progress/ProgressPanel.h"
#include "progress/SaveNotice.h"
#include "scenes/MainLayout.h"

namespace mainui {

namespace {

using Align = rc::Label::Align;

// Two half buttons centred at -80 and 80 span -150 to 150 with a gap of 20, the same 300 units as
// one wide button. The card leaves 40 more on either side.
constexpr glm::vec2 cardSize{380.0f, 560.0f};
constexpr glm::vec2 wideButton{300.0f, 56.0f};
constexpr glm::vec2 halfButton{140.0f, 56.0f};

// Makes a centred, empty label; y counts from the middle of the parent, upward when positive. The
// words are written later, through the pointer the caller keeps.
rc::Label& text(rc::Scene& scene, rc::Object& parent, const std::string& name, float y, glm::vec2 size,
                float fontSize, bool bold = false) {
  return label(scene, name, parent, {{0.5f, 0.5f}, {0.0f, y}, size}, "", fontSize, color::navy, Align::Center, bold);
}

// Export and import share this button, and the question's Cancel calls the same Back(), so where
// it leads is decided in the panel and not by the view it was pressed in.
void backButton(rc::Scene& scene, rc::Object& view, ProgressPanel& panel) {
  captionButton(scene, view, "ProgressBack", {{0.5f, 0.5f}, {0.0f, -225.0f}, halfButton}, color::tealLight, "Back",
                color::navy, [&panel] { panel.Back(); });
}

rc::Object& menu(rc::Scene& scene, rc::Object& card, ProgressPanel& panel) {
  rc::Object& view = filler(scene, "ProgressMenu", card);
  captionButton(scene, view, "ExportProgress", {{0.5f, 0.5f}, {0.0f, 190.0f}, wideButton}, color::tealLight,
                "Export progress", color::navy, [&panel] { panel.Export(); });
  captionButton(scene, view, "ImportProgress", {{0.5f, 0.5f}, {0.0f, 122.0f}, wideButton}, color::tealLight,
                "Import progress", color::navy, [&panel] { panel.Import(); });
  label(scene, "KeptCaption", view, {{0.5f, 0.5f}, {0.0f, 64.0f}, {320.0f, 30.0f}}, "Restore a kept copy", 20.0f,
        color::navy, Align::Center, true);
  // Rows step down by 64 units and are 58 high, leaving gaps of 6: the first is centred at 14, the
  // second at -50. The panel's own keptRows bounds the loop, so its three arrays are filled at
  // every index.
  for (int row = 0; row < ProgressPanel::keptRows; ++row) {
    // The row is captured by value, as the loop variable is gone by the time of a click; the panel
    // is captured by reference and must live as long as the button.
    rc::Button& b = button(scene, fmt::format("KeptRows[{}]", row), view,
                           {{0.5f, 0.5f}, {0.0f, 14.0f - 64.0f * static_cast<float>(row)}, {330.0f, 58.0f}}, "button",
                           color::white, [&panel, row] { panel.AskRestore(row); });
    panel.KeptRows[row] = &b.object();
    panel.KeptTitles[row] = &label(scene, "KeptTitle", b.object(), {{0.5f, 0.5f}, {0.0f, 11.0f}, {310.0f, 22.0f}}, "",
                                   16.0f, color::navy, Align::Center, true);
    panel.KeptSummaries[row] = &label(scene, "KeptSummary", b.object(), {{0.5f, 0.5f}, {0.0f, -12.0f}, {310.0f, 20.0f}},
                                      "", 14.0f, color::navy, Align::Center, false);
    panel.KeptSummaries[row]->minFontSize = 10.0f;
  }
  // Covers -50 to 10, the same ground as the first two rows, so it reads clearly only while those
  // are hidden.
  panel.NothingKept = &text(scene, view, "NothingKept", -20.0f, {320.0f, 60.0f}, 17.0f);
  panel.NothingKept->text = "No kept copies yet.\nOne is kept before each reset or import.";
  return view;
}

// The code sits on its own backing, with 10 units free at the sides and 8 above and below. Of the
// buttons, the panel keeps the rectangle of Copy but the whole object of Save as file.
rc::Object& exportView(rc::Scene& scene, rc::Object& card, ProgressPanel& panel) {
  rc::Object& view = filler(scene, "ProgressExport", card);
  rc::Image& back = image(scene, "CodeBack", view, {{0.5f, 0.5f}, {0.0f, 95.0f}, {350.0f, 200.0f}}, "panel", color::white);
  panel.CodeText = &label(scene, "CodeText", back.object(), {{0.5f, 0.5f}, {0.0f, 0.0f}, {330.0f, 184.0f}}, "", 15.0f,
                          color::navy, Align::Center, false);
  panel.ExportFileText = &text(scene, view, "ExportFileText", -40.0f, {350.0f, 46.0f}, 15.0f);
  panel.ExportFileText->minFontSize = 10.0f;
  panel.CopyButton = captionButton(scene, view, "CopyCode", {{0.5f, 0.5f}, {-80.0f, -110.0f}, halfButton}, color::teal,
                                   "Copy", color::white, [&panel] { panel.Copy(); })
                         .object()
                         .get<rc::RectTransform>();
  panel.SaveFileButton = &captionButton(scene, view, "SaveCodeFile", {{0.5f, 0.5f}, {80.0f, -110.0f}, halfButton},
                                        color::teal, "Save as file", color::white, [&panel] { panel.SaveFile(); })
                              .object();
  panel.ExportStatus = &text(scene, view, "ExportStatus", -162.0f, {340.0f, 30.0f}, 17.0f, true);
  backButton(scene, view, panel);
  return view;
}

rc::Object& importView(rc::Scene& scene, rc::Object& card, ProgressPanel& panel) {
  rc::Object& view = filler(scene, "ProgressImport", card);
  panel.ImportMessage = &text(scene, view, "ImportMessage", 110.0f, {340.0f, 150.0f}, 17.0f);
  captionButton(scene, view, "PasteCode", {{0.5f, 0.5f}, {0.0f, -20.0f}, wideButton}, color::teal,
                "Paste from clipboard", color::white, [&panel] { panel.Paste(); });
  panel.ChooseFileButton = &captionButton(scene, view, "ChooseCodeFile", {{0.5f, 0.5f}, {0.0f, -90.0f}, wideButton},
                                          color::teal, "Choose a file", color::white, [&panel] { panel.ChooseFile(); })
                                .object();
  backButton(scene, view, panel);
  return view;
}

// Title and text start empty, so the panel has to write them before this view is shown. Only the
// red button calls Confirm().
rc::Object& question(rc::Scene& scene, rc::Object& card, ProgressPanel& panel) {
  rc::Object& view = filler(scene, "ProgressQuestion", card);
  panel.QuestionTitle = &text(scene, view, "QuestionTitle", 170.0f, {340.0f, 36.0f}, 24.0f, true);
  panel.QuestionText = &text(scene, view, "QuestionText", 40.0f, {340.0f, 190.0f}, 18.0f);
  panel.QuestionText->minFontSize = 12.0f;
  captionButton(scene, view, "ConfirmProgress", {{0.5f, 0.5f}, {-80.0f, -130.0f}, halfButton}, color::danger,
                "Replace", color::white, [&panel] { panel.Confirm(); });
  captionButton(scene, view, "CancelProgress", {{0.5f, 0.5f}, {80.0f, -130.0f}, halfButton}, color::tealLight,
                "Cancel", color::navy, [&panel] { panel.Back(); });
  return view;
}

// The order of the checks matters. A view's own active flag says nothing about its parents, so a
// closed panel is ruled out first; a pending question comes next and wins over the export and
// import flags. Whatever is left counts as the menu.
std::string viewName(const ProgressPanel& panel) {
  if (!panel.shown()) return "closed";
  if (panel.asking()) return "question";
  if (panel.ExportView && panel.ExportView->activeSelf()) return "export";
  if (panel.ImportView && panel.ImportView->activeSelf()) return "import";
  return "menu";
}

// Collects what the panel shows for scripts and tests, in a fixed key order, since ordered_json
// keeps the order of insertion.
nlohmann::ordered_json progressSection(const ProgressPanel& panel, const SaveNotice& notice) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["view"] = viewName(panel);
  j["code"] = panel.code();
  j["ExportFileText"] = describeObject(panel.ExportFileText);
  j["ExportStatus"] = describeObject(panel.ExportStatus);
  j["ImportMessage"] = describeObject(panel.ImportMessage);
  j["QuestionText"] = describeObject(panel.QuestionText);
  nlohmann::ordered_json kept = nlohmann::ordered_json::array();
  // Rows count only when they and all their parents are active, so the list is empty when the menu
  // is hidden, even if copies exist. Each entry joins title and summary with " | ".
  for (int row = 0; row < ProgressPanel::keptRows; ++row)
    if (panel.KeptRows[row] && panel.KeptRows[row]->activeInHierarchy())
      kept.push_back(panel.KeptTitles[row]->text + " | " + panel.KeptSummaries[row]->text);
  j["kept"] = kept;
  j["saveProblem"] = notice.shownProblem();
  return j;
}

}  // namespace

void buildSaveNotice(rc::Scene& scene, rc::Object& canvas) {
  // Between the speed meter's label and the column of round buttons, so neither is covered.
  rc::Image& banner = image(scene, "SaveBanner", canvas, {{0.5f, 1.0f}, {-6.0f, -84.0f}, {296.0f, 34.0f}, {0.5f, 1.0f}},
                            "panel", color::danger);
  // The notice sits on the canvas and not on the banner, so hiding the banner leaves the notice's
  // own object active. This is also where buildProgressPanel looks for it.
  SaveNotice& notice = canvas.add<SaveNotice>();
  notice.Banner = &banner.object();
  notice.Text = &label(scene, "SaveBannerText", banner.object(), {{0.5f, 0.5f}, {0.0f, 1.0f}, {284.0f, 26.0f}}, "",
                       15.0f, color::white, Align::Center, true);
  notice.Text->minFontSize = 11.0f;
  banner.object().setActive(false);
}

void buildProgressPanel(rc::Scene& scene, rc::Object& canvas, GameController& gc) {
  rc::Object& holder = filler(scene, "Progress", canvas);
  ProgressPanel& panel = holder.add<ProgressPanel>();
  // The qualified name is needed: the new variable card already hides the function of that name
  // inside its own initializer.
  rc::Object& card = mainui::card(scene, holder, "ProgressPanel", "Progress", cardSize);
  panel.host = &gc;
  panel.Card = &card;
  panel.Menu = &menu(scene, card, panel);
  panel.ExportView = &exportView(scene, card, panel);
  panel.ImportView = &importView(scene, card, panel);
  panel.Question = &question(scene, card, panel);
  // Added after the four views that fill the card, so it is drawn over them.
  closeButton(scene, card, "CloseProgress", [&panel] { panel.Close(); });
  gc.progressPanel = &panel;
  // An empty string reports success, any other text is the reason for refusal. A call with
  // arguments is refused before the panel is touched.
  scene.automation.addCall("OpenProgress", [&panel](const rc::Automation::Args& args) -> std::string {
    if (!args.empty()) return "takes no arguments";
    panel.Open();
    return {};
  });
  scene.automation.addCall("CloseProgress", [&panel](const rc::Automation::Args& args) -> std::string {
    if (!args.empty()) return "takes no arguments";
    panel.Close();
    return {};
  });
  // Looked up once, while building. If no notice is on the canvas yet, the section reports from
  // the default one below for as long as the scene lives, even if a notice is added later.
  const SaveNotice* notice = canvas.get<SaveNotice>();
  scene.automation.addSection("progress", [&panel, notice] {
    static const SaveNotice none;
    return progressSection(panel, notice ? *notice : none);
  });
}

}  // namespace mainui
