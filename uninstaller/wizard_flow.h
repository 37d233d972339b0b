#pragma once
// What the uninstaller's wizard decides, apart from its window: which page is
// shown and how the next one slides in, the navigation button's text and
// visibility, the uninstall run one step per timer tick, the processes page
// and its "Terminate All", the end of the run when the window closes, and the
// entries of the language menu.
//
// TFormMain (ui_form_main_window.h) builds the controls and implements
// IWizardView; every event of the window is handed to TWizardFlow. The run
// state (AppInfo, AutoClose, UninstallError ...) is the one of ui_form_main.h.
//
// Portable.

#include <cstdint>
#include <string>
#include <vector>

#include "kes/languages.h"

namespace removix {

// Pages of the wizard, by number (the pages' Tag).
enum TWizardPage : int {
  PageNone = 0,
  PageWelcome = 1,
  PageProcesses = 2,
  PageUninstall = 3,
  PageSuccess = 4,
  PageError = 5,
};
inline constexpr int WizardPageCount = 5;

// The tag of the navigation button; clicks of other senders are ignored.
inline constexpr int NavigationNextTag = 2;

// What the flow needs of the window.
class IWizardView {
 public:
  virtual ~IWizardView() = default;

  // Stops (true) or resumes the window's drawing around a page change.
  virtual void LockDrawing(bool Locked) = 0;
  virtual void HidePage(int Page) = 0;
  // Brings the page to the front, places it just right of the pages' area
  // (unaligned, padding 5), shows it and starts the slide to the left edge.
  // False when no slide could be started; the page is then put in place by
  // EndSlide at once.
  virtual bool BeginSlide(int Page) = 0;
  // Stops a running slide without its end event.
  virtual void StopSlide() = 0;
  // The page fills the pages' area again (client-aligned).
  virtual void EndSlide(int Page) = 0;

  virtual void SetLanguageButtonVisible(bool Visible) = 0;
  virtual void SetNextButton(bool Visible, const std::wstring& Text) = 0;
  virtual void SetNextEnabled(bool Enabled) = 0;

  virtual void SetProcessNames(const std::vector<std::wstring>& Names) = 0;
  virtual bool RemoveDataChecked() = 0;
  virtual void SetRemoveDataChecked(bool Checked) = 0;
  virtual void SetRemoveDataVisible(bool Visible) = 0;
  virtual void SetStatusText(const std::wstring& Text) = 0;
  virtual void SetProgress(int Percent) = 0;
  virtual void SetErrorCode(const std::wstring& Code) = 0;
  // The 500 ms uninstall timer.
  virtual void SetTimer(bool On) = 0;

  virtual bool WindowVisible() = 0;
  // Asks the window to close (its close query ends the run).
  virtual void CloseWindow() = 0;
};

// One entry of the language menu.
struct TLanguageMenuItem {
  std::wstring Text;  // the language's own name
  bool Checked = false;
};

class TWizardFlow {
 public:
  explicit TWizardFlow(IWizardView& View);

  // The page shown (0 before the first) and the number of the last uninstall
  // step started.
  int CurrentPage = PageNone;
  int UninstallStepIndex = 0;

  // The window was created: the data check box from the run state, then the
  // first page (InitialPage).
  void Start();

  // Shows page P (through the processes page when P is the uninstall page
  // and the game runs). 0 does nothing.
  void SetPage(int P);
  // The page after P; 0 means stay (or the run has ended).
  int NextPage(int P);

  // Events of the window.
  void NavClicker(std::int64_t SenderTag);
  void Navigation_TerminateClick();
  void UninstallTickTimer();
  // The slide's animation reached its end.
  void PanelAnimateFinish();
  // The window is closing; closing is never refused. Ends the run unless it
  // has ended: an uninstall that has begun is completed first, so that the
  // exit code tells whether the game is gone.
  void FormCloseQuery();

  void UninstallDone();

  // The language menu: one entry per available language, in the archive's
  // order, the current one checked.
  std::vector<TLanguageMenuItem> LanguageItems() const;
  // Restarts the program in the language of entry Index (ends this process).
  void LanguageItemClick(int Index);

  // Whether a slide is running now, and the page it brings in.
  bool Sliding() const { return slidingPage_ != PageNone; }
  int SlidingPage() const { return slidingPage_; }
  bool TimerOn() const { return timerOn_; }

 private:
  void SlideIn(int NewPage, int OldPage);
  // Puts a running slide's page in place at once and hides the page it
  // covered.
  void CompleteSlide();
  void SetTimer(bool On);

  IWizardView& view_;
  int slidingPage_ = PageNone;
  int slideOldPage_ = PageNone;
  bool timerOn_ = false;
};

// Text with its first "%s" replaced by the application's name.
std::wstring FormatAppName(std::wstring Text);

}  // namespace removix
