#pragma once
// Plays a print dialog script: one user action per line, each acted out by a ScriptGestures
// (host/script_gestures.h) on the toolkit's model or on the GTK window. Lines are played from
// tasks on the main run loop, so when a click runs an application-modal loop the following lines
// are played inside that loop, as a person goes on clicking in the dialog the click opened; the
// click returns only after later lines closed the dialog. A line that cannot be played is
// reported as an error and skipped.
//
// Verbs (SIG is a four-character code, 'psjc'; ID, N, V, MS and colour values are numbers):
//   open PANE | close | click SIG ID [N] | select SIG ID N | slide SIG ID V | type SIG ID TEXT
//   key SIG ID CODE | paste SIG ID TEXT | command CODE | list SIG ID ITEM | color R G B
//   color cancel | alert N | run MS | wait | read | write | print | summary | show SIG ID | printer NAME
// wait runs the loop until nothing is pending (a device exchange has ended, a dialog's timers
// have run), at most a minute: scripts wait for replies with it rather than for a fixed time.
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "host/pane_host.h"
#include "host/script_events.h"
#include "host/script_gestures.h"

namespace vantorel::host {

class ScriptLine;

class ScriptPlayer {
 public:
  // Listens to the gestures' notices until destroyed.
  ScriptPlayer(ScriptGestures& gestures, PaneHost& host, ScriptEvents& events, std::istream& script);
  ~ScriptPlayer();
  ScriptPlayer(const ScriptPlayer&) = delete;
  ScriptPlayer& operator=(const ScriptPlayer&) = delete;

  // Waits until the dialog is shown, then plays every line. Returns when the script has ended
  // (a modal dialog still open then is reported as an error and its loop quit) or the dialog
  // has.
  void Play();

 private:
  // One running loop the script plays in: the dialog itself, then one per modal loop.
  struct Session {
    pf::WindowRef window = nullptr;  // the modal window; nullptr for the dialog's own loop
    bool ended = false;
    bool pending = false;  // a task to play its next line is posted
    bool playing = false;  // one of its lines is being played
  };
  void Schedule(const std::shared_ptr<Session>& session);
  void ScheduleInnermost();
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
  bool Wait(ScriptLine& line, std::string* error);
  bool Read(ScriptLine& line, std::string* error);
  bool Write(ScriptLine& line, std::string* error);
  bool Print(ScriptLine& line, std::string* error);
  bool Summary(ScriptLine& line, std::string* error);
  bool Show(ScriptLine& line, std::string* error);
  bool Printer(ScriptLine& line, std::string* error);
  using Verb = bool (ScriptPlayer::*)(ScriptLine&, std::string*);
  static const std::vector<std::pair<std::string, Verb>>& Verbs();

  // SIG ID, where the gestures look for controls.
  pf::ControlRef FindControl(ScriptLine& line, std::string* error);
  // The same, for a gesture a person must be able to reach the control for.
  pf::ControlRef Target(ScriptLine& line, std::string* error);
  bool ModalDialogOpen(std::string* error) const;

  ScriptGestures& gestures_;
  PaneHost& host_;
  ScriptEvents& events_;
  std::istream& script_;
  std::vector<std::shared_ptr<Session>> sessions_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // posted tasks outliving the player check it
  int line_number_ = 0;
  bool finished_ = false;
  bool reported_open_dialog_ = false;
};

}  // namespace vantorel::host
