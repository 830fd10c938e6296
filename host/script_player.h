#pragma once
// Plays a print dialog script: one user action per line, against the panes of a PaneHost shown
// in a PrintDialogWindow. Lines are played from tasks on the main run loop, so when a click
// runs an application-modal loop the following lines are played inside that loop, as a person
// goes on clicking in the dialog the click opened; the click returns only after later lines
// closed the dialog. A line that cannot be played is reported as an error and skipped.
//
// Verbs (SIG is a four-character code, 'psjc'; ID, N, V, MS and colour values are numbers):
//   open PANE | close | click SIG ID [N] | select SIG ID N | slide SIG ID V | type SIG ID TEXT
//   key SIG ID CODE | paste SIG ID TEXT | command CODE | list SIG ID ITEM | color R G B
//   color cancel | alert N | run MS | read | write | print | summary | show SIG ID
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "host/pane_host.h"
#include "host/print_dialog_window.h"
#include "host/script_events.h"
#include "host/script_front_end.h"

namespace vantorel::host {

class ScriptLine;
template <class Player>
struct ScriptVerbTable;

class ScriptPlayer {
 public:
  // Installs the script's front end (alerts, colour picker, modal loops) until destroyed.
  ScriptPlayer(PaneHost& host, PrintDialogWindow& dialog, ScriptEvents& events, std::istream& script);
  ~ScriptPlayer();
  ScriptPlayer(const ScriptPlayer&) = delete;
  ScriptPlayer& operator=(const ScriptPlayer&) = delete;

  // Plays every line. Returns when the script has ended; a modal dialog still open then is
  // reported as an error and its loop quit.
  void Play();

  // The pane shown in the dialog, empty when none.
  const std::string& shown_pane() const { return shown_pane_; }

 private:
  // One running loop the script plays in: the dialog itself, then one per modal loop.
  struct Session {
    pf::WindowRef window = nullptr;  // the modal window; nullptr for the dialog's own loop
    bool ended = false;
    bool pending = false;  // a task to play its next line is posted
    bool playing = false;  // one of its lines is being played
  };
  void Schedule(const std::shared_ptr<Session>& session);
  void Pump(const std::shared_ptr<Session>& session);
  void EndOfScript(const std::shared_ptr<Session>& session);
  void ModalBegan(pf::WindowRef window);
  void ModalEnded(pf::WindowRef window);
  bool Stalled();
  void PlayLine(const std::string& text);

  bool Open(ScriptLine& line, std::string* error);
  bool CloseShown(ScriptLine& line, std::string* error);
  bool Click(ScriptLine& line, std::string* error);
  bool Select(ScriptLine& line, std::string* error);
  bool Slide(ScriptLine& line, std::string* error);
  bool Type(ScriptLine& line, std::string* error);
  bool Key(ScriptLine& line, std::string* error);
  bool Paste(ScriptLine& line, std::string* error);
  bool Command(ScriptLine& line, std::string* error);
  bool List(ScriptLine& line, std::string* error);
  bool Color(ScriptLine& line, std::string* error);
  bool Alert(ScriptLine& line, std::string* error);
  bool Run(ScriptLine& line, std::string* error);
  bool Read(ScriptLine& line, std::string* error);
  bool Write(ScriptLine& line, std::string* error);
  bool Print(ScriptLine& line, std::string* error);
  bool Summary(ScriptLine& line, std::string* error);
  bool Show(ScriptLine& line, std::string* error);
  friend struct ScriptVerbTable<ScriptPlayer>;

  // SIG ID, in the windows on the screen.
  pf::ControlRef FindControl(ScriptLine& line, std::string* error);
  bool ModalDialogOpen(std::string* error) const;

  PaneHost& host_;
  PrintDialogWindow& dialog_;
  ScriptEvents& events_;
  std::istream& script_;
  ScriptFrontEnd front_end_;
  FrontEndInstallation installation_;
  std::vector<std::shared_ptr<Session>> sessions_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // posted tasks outliving the player check it
  std::string shown_pane_;
  int line_number_ = 0;
  bool finished_ = false;
  bool reported_open_dialog_ = false;
};

}  // namespace vantorel::host
