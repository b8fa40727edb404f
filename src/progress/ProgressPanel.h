#pragma once
// The progress panel: the progress as a code to copy or keep as a file, a code to read from the clipboard or a
// file, and the kept copies to bring back, each replacement behind a question.
#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "progress/ProgressHost.h"

class ProgressPanel : public rc::Component {
public:
  // The rows of the restore list.
  static constexpr int keptRows = 4;

  ProgressHost* host = nullptr;
  // The card, hidden until the panel opens; the component stays on a holder that is always active, so a handed
  // file is taken while the card is closed too.
  rc::Object* Card = nullptr;
  // The four views of the card; one shows at a time.
  rc::Object* Menu = nullptr;
  rc::Object* ExportView = nullptr;
  rc::Object* ImportView = nullptr;
  rc::Object* Question = nullptr;
  // The restore list: each row's button and its two lines, and the line shown when there is nothing to restore.
  std::array<rc::Object*, keptRows> KeptRows{};
  std::array<rc::Label*, keptRows> KeptTitles{};
  std::array<rc::Label*, keptRows> KeptSummaries{};
  rc::Label* NothingKept = nullptr;
  // The export view: the code, where it was written, what Copy did.
  rc::Label* CodeText = nullptr;
  rc::Label* ExportFileText = nullptr;
  rc::Label* ExportStatus = nullptr;
  // The Copy button, moved to the middle where it stands alone.
  rc::RectTransform* CopyButton = nullptr;
  // Shown in the page only: downloads the code as a file.
  rc::Object* SaveFileButton = nullptr;
  // The import view's message: why a code was refused, or how to give one.
  rc::Label* ImportMessage = nullptr;
  // Shown in the page only: picks a file.
  rc::Object* ChooseFileButton = nullptr;
  // The question's title and what the replacement holds.
  rc::Label* QuestionTitle = nullptr;
  rc::Label* QuestionText = nullptr;

  // Shows the panel at its menu.
  void Open();
  void Close();
  // Makes the code and shows it.
  void Export();
  // Puts the code on the clipboard.
  void Copy();
  // Shows the import view.
  void Import();
  // Reads a code from the clipboard.
  void Paste();
  // The page's way to keep a code: downloads it as a file.
  void SaveFile();
  // The page's way to read a code from a file: the file picker.
  void ChooseFile();
  // Takes a code from a text handed in (a file), or says why the file could not be read.
  void Offer(const std::string& text, const std::string& from);
  // Asks before bringing back the kept copy of a row.
  void AskRestore(int row);
  // Does what the question asked.
  void Confirm();
  // Back to the menu; nothing changes.
  void Back();

  bool shown() const;
  // The question waits for an answer.
  bool asking() const;
  // The code last shown by Export.
  const std::string& code() const { return code_; }

  void onFrame(float dt) override;

private:
  void showView(rc::Object* view);
  void RefreshKept();
  void refuse(const std::string& why);

  std::string code_;
  // What the question would bring in: a code's text, or a kept copy's path.
  std::string pendingText_;
  bool pendingRestore_ = false;
  std::vector<KeptProgress> kept_;
};
