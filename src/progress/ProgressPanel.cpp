/*
 * Drives one card that switches between a menu, an export view, an import view and a question.
 * Pasted and handed-in texts meet in Offer, which has the host describe the code before asking;
 * AskRestore asks the same way for a kept copy. Both leave their choice in pendingText_ and
 * pendingRestore_, and Confirm passes it to the host. Failures go through refuse, which returns to
 * the import view with the reason.
 */
#include "progress/ProgressPanel.h"

#include "effects/Popup.h"
#include "platform/core/AppContext.h"
#include "platform/core/Object.h"
#include "platform/services/Clipboard.h"
#include "platform/ui/Shown.h"

#include <utility>

namespace {

using rc::setShown;

// The code in lines that fit the card; a code longer than the lines shown ends in an ellipsis (Copy takes it whole).
std::string codeLines(const std::string& code) {
  // Up to 240 characters show: a code of 65 gives lines of 30, 30 and 5, and one of 250 gives
  // eight full lines and the dots.
  constexpr std::size_t perLine = 30;
  constexpr std::size_t lines = 8;
  std::string text;
  for (std::size_t at = 0; at < code.size() && at / perLine < lines; at += perLine) {
    if (!text.empty()) text += '\n';
    text += code.substr(at, perLine);
  }
  if (code.size() > perLine * lines) text += "...";
  return text;
}

}  // namespace

bool ProgressPanel::shown() const { return Card && Card->activeSelf(); }

bool ProgressPanel::asking() const { return Question && Question->activeSelf(); }

void ProgressPanel::showView(rc::Object* view) {
  for (rc::Object* each : {Menu, ExportView, ImportView, Question}) setShown(each, each == view);
}

// The list is reread and the menu chosen even when the card is already up, which is how Back
// returns here; only a closed card is raised and animated.
void ProgressPanel::Open() {
  RefreshKept();
  showView(Menu);
  if (shown() || !Card) return;
  // Over whatever panel opened last, the welcome-back panel of a restart included.
  object().transform.setAsLastSibling();
  Card->setActive(true);
  if (auto* popup = Card->get<Popup>()) popup->Open();
}

void ProgressPanel::Close() {
  if (!shown()) return;
  if (host) host->LightTap();
  Card->setActive(false);
}

void ProgressPanel::Back() {
  if (host) host->LightTap();
  pendingText_.clear();
  Open();
}

void ProgressPanel::Export() {
  if (!host) return;
  host->LightTap();
  std::string writtenTo;
  // The whole code is kept, since Copy and SaveFile must not take the shortened text of the label.
  code_ = host->exportProgress(writtenTo);
  if (CodeText) CodeText->text = codeLines(code_);
  if (ExportFileText)
    ExportFileText->text = writtenTo.empty() ? "" : "Also saved as " + writtenTo + "\nin the game's folder";
  if (ExportStatus) ExportStatus->text = "";
  setShown(SaveFileButton, !app().folderVisible);
  // Alone, Copy stands in the middle.
  if (CopyButton) CopyButton->anchoredPosition.x = app().folderVisible ? 0.0f : -80.0f;
  showView(ExportView);
}

void ProgressPanel::Copy() {
  if (host) host->LightTap();
  if (!app().clipboard || code_.empty()) return;
  // The clipboard answers with a reason on failure and an empty string on success, as saveAsFile
  // and pickFile do.
  const std::string why = app().clipboard->write(code_);
  if (ExportStatus) ExportStatus->text = why.empty() ? "Copied" : "Could not copy: " + why;
}

void ProgressPanel::Import() {
  if (host) host->LightTap();
  if (ImportMessage)
    ImportMessage->text = app().folderVisible ? "Paste a code you copied, or drop\na code file on the window."
                                              : "Paste a code you copied,\nor choose a code file.";
  setShown(ChooseFileButton, !app().folderVisible);
  showView(ImportView);
}

void ProgressPanel::Paste() {
  if (host) host->LightTap();
  if (!app().clipboard) return refuse("there is no clipboard here");
  // The answer may come in a later frame; the panel may have been destroyed with its scene by then.
  rc::Ref<ProgressPanel> self(this);
  app().clipboard->read([self](const std::string& text, const std::string& error) {
    // The reference turns false once the panel is destroyed, so a late answer is dropped.
    if (!self) return;
    if (!error.empty()) return self->refuse(error);
    self->Offer(text, {});
  });
}

void ProgressPanel::SaveFile() {
  if (host) host->LightTap();
  if (!app().clipboard || code_.empty()) return;
  const std::string why = app().clipboard->saveAsFile("ridecity-progress.txt", code_);
  if (ExportStatus) ExportStatus->text = why.empty() ? "Saved as ridecity-progress.txt" : "Could not save: " + why;
}

void ProgressPanel::ChooseFile() {
  if (host) host->LightTap();
  if (!app().clipboard) return refuse("no file can be picked here");
  // The file's text comes back as a handed text, as a dropped file's does.
  if (const std::string why = app().clipboard->pickFile(); !why.empty()) refuse(why);
}

void ProgressPanel::refuse(const std::string& why) {
  // Import comes first because it writes its own instructions into ImportMessage, which would
  // otherwise cover the reason.
  Import();
  if (ImportMessage) ImportMessage->text = "That code cannot be used:\n" + why;
}

// An empty from means a pasted text; otherwise it names the source and is added to a refusal.
// Nothing is replaced here: the text only waits in pendingText_ until Confirm.
void ProgressPanel::Offer(const std::string& text, const std::string& from) {
  if (!shown()) Open();
  std::string why;
  const std::optional<std::string> summary = host ? host->describeProgressCode(text, why) : std::nullopt;
  if (!summary) return refuse(from.empty() ? why : why + "\n(" + from + ")");
  pendingText_ = text;
  pendingRestore_ = false;
  if (QuestionTitle) QuestionTitle->text = "Replace your progress?";
  if (QuestionText) QuestionText->text = "The code holds:\n" + *summary + "\n\nYour current progress is kept\nas a copy first.";
  showView(Question);
}

void ProgressPanel::AskRestore(int row) {
  // Rows index the list as RefreshKept last read it, so with two copies only 0 and 1 are accepted.
  if (row < 0 || row >= static_cast<int>(kept_.size())) return;
  if (host) host->LightTap();
  const KeptProgress& copy = kept_[static_cast<std::size_t>(row)];
  pendingText_ = copy.path;
  pendingRestore_ = true;
  if (QuestionTitle) QuestionTitle->text = "Bring back this copy?";
  if (QuestionText)
    QuestionText->text = copy.title + (copy.when.empty() ? "" : ", " + copy.when) + "\n" + copy.summary +
                         "\n\nYour current progress is kept\nas a copy first.";
  showView(Question);
}

void ProgressPanel::Confirm() {
  // A refused offer can leave an older choice in pendingText_, so the question must also be the
  // view that is showing.
  if (!asking() || !host || pendingText_.empty()) return;
  host->LightTap();
  std::string why;
  // Taking the choice out before the call means a second Confirm finds nothing to do, and a failed
  // one has to be asked again.
  const std::string text = std::exchange(pendingText_, {});
  const bool done = pendingRestore_ ? host->restoreProgress(text, why) : host->importProgress(text, why);
  if (!done) refuse(why);
}

void ProgressPanel::RefreshKept() {
  kept_ = host ? host->keptProgress() : std::vector<KeptProgress>{};
  for (int row = 0; row < keptRows; ++row) {
    // The host may return more copies than there are rows; those past keptRows are not listed.
    // With fewer, the spare rows are hidden and keep their old text.
    const bool used = row < static_cast<int>(kept_.size());
    setShown(KeptRows[row], used);
    if (!used) continue;
    const KeptProgress& copy = kept_[static_cast<std::size_t>(row)];
    if (KeptTitles[row]) KeptTitles[row]->text = copy.title + (copy.when.empty() ? "" : "  " + copy.when);
    if (KeptSummaries[row]) KeptSummaries[row]->text = copy.summary;
  }
  setShown(NothingKept, kept_.empty());
}

void ProgressPanel::onFrame(float) {
  // A file dropped on the window or named on the command line is offered as a pasted code is.
  if (!app().handed) return;
  const rc::HandedText handed = std::move(*app().handed);
  // Cleared before it is handled, so that one file is offered once and not again on every frame.
  app().handed.reset();
  if (!handed.error.empty()) {
    // refuse only switches views, so a closed card has to be opened first.
    if (!shown()) Open();
    return refuse("the file cannot be read (" + handed.error + ")\n" + handed.from);
  }
  Offer(handed.text, handed.from);
}
