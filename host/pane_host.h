#pragma once
// The print dialog's side of the panes: loads the pane bundles of one device family through the
// plug-in loader and drives each pane through its lifecycle in the order the panes rely on:
//   Load        factory, QueryInterface (print dialog extension), Prologue
//   Initialize  Initialize; a pane whose Initialize fails is terminated and left out
//   Sync / Summary / Open / Close, as often as the dialog wants
//   Terminate   Terminate, Release of the interface, IUnknownRelease of the instance, and the
//               libraries no longer used are closed
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/pane_abi.h"
#include "platform/bundle/bundle.h"
#include "platform/printing/print_session.h"

namespace vantorel::host {

const std::vector<std::string>& KnownFamilies();
// "vantorel.print.pde.<family>.<pane>"
std::string PaneBundleIdentifier(const std::string& family, const std::string& pane);

// A pane bundle in a pde folder: "vantorel.print.pde.<family>.<pane>.plugin".
struct PaneBundleFolder {
  std::string family;
  std::string pane;
  std::filesystem::path path;
};
// Every pane bundle folder of `pde_folder`, sorted by name; none for a missing folder. The host
// knows no pane by name: what it offers is what it finds here.
std::vector<PaneBundleFolder> FindPaneBundles(const std::filesystem::path& pde_folder);
// The names of the panes found, each once, in the order the dialog shows them (each bundle's
// Info.plist says its place: VantorelPaneOrder); bundles that cannot be read are left out.
std::vector<std::string> FoundPaneNames(const std::filesystem::path& pde_folder);
// What a bundle's Info.plist tells the host: its place in the dialog (after every other pane
// without one) and the PPD options the pane shows itself (keywords, or beginnings ending in "*").
int PaneBundleOrder(const pf::Bundle& bundle);
std::vector<std::string> PaneBundleClaims(const pf::Bundle& bundle);
// Whether `keyword` is one of `claims`.
bool ClaimsOption(const std::vector<std::string>& claims, const std::string& keyword);

// What Prologue reported, and how Initialize went.
struct PaneRecord {
  std::string pane;               // "Color"
  std::string bundle_identifier;  // "vantorel.print.pde.orvex.Color"
  OSStatus prologue = 0;
  OSType creator = 0;
  std::string kind;
  std::string title;
  std::uint32_t max_horizontal = 0;
  std::uint32_t max_vertical = 0;
  std::optional<OSStatus> initialize;  // unset until Initialize ran
  std::vector<std::string> claimed_options;  // PPD options the pane shows itself
};

// A pane the host itself provides (General, Printer Options): the same lifecycle as a bundle's
// pane, without a plug-in around it. Destruction is its Terminate.
class BuiltInPane {
 public:
  virtual ~BuiltInPane() = default;
  virtual OSStatus Initialize(pf::Control* parent, pf::PrintSession& session) = 0;
  virtual OSStatus Sync(pf::PrintSession& session, SyncDirection direction) = 0;
  virtual OSStatus GetSummaryText(std::vector<std::string>* titles, std::vector<std::string>* summaries) = 0;
  virtual OSStatus Open() { return 0; }
  virtual OSStatus Close() { return 0; }
};

// One loaded pane: owns its instance, its interface object and its context (RAII: destruction
// terminates the context and releases interface and instance, in that order).
class LoadedPane {
 public:
  // Factory, QueryInterface and Prologue. nullptr with *error when the bundle offers no print
  // dialog extension or its library or factory cannot be had; a failing Prologue is not an
  // error (record().prologue says it).
  static std::unique_ptr<LoadedPane> Create(const pf::Bundle& bundle, const std::string& pane, std::string* error);
  // A pane of the host's own; its record says what its Prologue would (bundle identifier empty).
  static std::unique_ptr<LoadedPane> CreateBuiltIn(PaneRecord record, std::unique_ptr<BuiltInPane> pane);
  ~LoadedPane();
  LoadedPane(const LoadedPane&) = delete;
  LoadedPane& operator=(const LoadedPane&) = delete;

  const PaneRecord& record() const { return record_; }
  const std::string& name() const { return record_.pane; }

  OSStatus Initialize(pf::Control* parent, pf::PrintSession* session);
  OSStatus Sync(pf::PrintSession* session, SyncDirection direction);
  OSStatus GetSummaryText(std::vector<std::string>* titles, std::vector<std::string>* summaries);
  OSStatus Open();
  OSStatus Close();
  // Frees the context (once); the other operations must not be called afterwards.
  OSStatus Terminate();

 private:
  struct InstanceReleaser {
    void operator()(PaneInstance* instance) const;
  };
  struct InterfaceReleaser {
    void operator()(PaneInterface* object) const;
  };
  LoadedPane() = default;
  const PaneInterfaceTable& table() const { return *interface_->vtable; }

  PaneRecord record_;
  // Declared in this order so the interface goes before the instance that made it.
  std::unique_ptr<PaneInstance, InstanceReleaser> instance_;
  std::unique_ptr<PaneInterface, InterfaceReleaser> interface_;
  PaneContext context_ = nullptr;
  bool terminated_ = false;
  std::unique_ptr<BuiltInPane> built_in_;  // instead of instance, interface and context
};

struct PaneSummary {
  std::string pane;
  OSStatus status = 0;
  std::vector<std::string> titles;
  std::vector<std::string> summaries;
};

struct PaneStatus {
  std::string pane;
  OSStatus status = 0;
};

class PaneHost {
 public:
  // The session (ticket, printer, PPD) belongs to the caller and must outlive the host.
  explicit PaneHost(pf::PrintSession& session) : session_(session) {}
  ~PaneHost();
  PaneHost(const PaneHost&) = delete;
  PaneHost& operator=(const PaneHost&) = delete;

  // Loads the bundles "vantorel.print.pde.<family>.<pane>.plugin" from pde_folder. With no pane
  // names: every pane of the family found there, in their order (at least one must be). Named
  // panes must all be there, and load in the order given. false with *error for an unknown family
  // or pane, a missing or broken bundle.
  bool Load(const std::filesystem::path& pde_folder, const std::string& family,
            const std::vector<std::string>& panes, std::string* error);
  // Adds a pane of the host's own, first or last in the dialog.
  void AddBuiltIn(std::unique_ptr<LoadedPane> pane, bool first);

  // Initialize for every pane whose Prologue succeeded; the others, and the panes whose
  // Initialize fails, are terminated and released. Returns each loaded pane's status.
  std::vector<PaneStatus> Initialize(pf::Control* parent);
  // The same for one pane with its own parent user pane (a dialog that gives every pane one).
  // nullopt when the pane is not in the dialog or its Prologue failed (it is then left out).
  std::optional<OSStatus> InitializePane(const std::string& pane, pf::Control* parent);
  std::vector<PaneStatus> Sync(SyncDirection direction);
  std::vector<PaneSummary> Summary();
  // nullopt for a pane that is not active.
  std::optional<OSStatus> Open(const std::string& pane);
  std::optional<OSStatus> Close(const std::string& pane);
  // Terminates and releases every pane and closes the libraries no longer in use; the records
  // stay until the next Load.
  void Terminate();

  // Every pane loaded, in load order, including those left out later.
  const std::vector<PaneRecord>& records() const { return records_; }
  // The panes still in the dialog.
  const std::vector<std::unique_ptr<LoadedPane>>& panes() const { return panes_; }
  LoadedPane* Find(const std::string& pane);

 private:
  void Drop(const std::string& pane);
  PaneRecord* RecordOf(const std::string& pane);

  pf::PrintSession& session_;
  std::vector<PaneRecord> records_;
  std::vector<std::unique_ptr<LoadedPane>> panes_;
};

}  // namespace vantorel::host
