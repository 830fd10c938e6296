/*
 * Finds pane bundles in a pde folder by their folder names, reads each bundle's Info.plist for its
 * place and claimed PPD options, and wraps each pane in a LoadedPane that owns either the
 * plug-in's instance, interface and context or a BuiltInPane. PaneHost::Load checks family and
 * pane names against what FindPaneBundles found, loads and checks each bundle, then creates one
 * LoadedPane each. A copy of each PaneRecord is kept beside its pane; Drop and Terminate remove
 * only panes, so records() still lists panes left out.
 */
#include "host/pane_host.h"
#include "host/settings_json.h"

#include <algorithm>

#include "platform/plugin/plugin_loader.h"

namespace vantorel::host {
namespace {

// Used only on the interface constants; the parsed value is dereferenced without a check, so the
// text must be a valid UUID.
pf::Uuid UuidOf(const char* text) { return *pf::Uuid::Parse(text); }

bool Contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// A bundle folder name is prefix, family, dot, pane, suffix, e.g.
// vantorel.print.pde.orvex.Color.plugin.
const std::string kBundlePrefix = "vantorel.print.pde.";
const std::string kBundleSuffix = ".plugin";
constexpr char kOrderKey[] = "VantorelPaneOrder";
constexpr char kClaimsKey[] = "VantorelClaimedPPDOptions";
// The place given to bundles without a valid VantorelPaneOrder: 1 << 20 = 1048576, after every
// accepted place 0 to 1048575.
constexpr int kUnorderedPane = 1 << 20;

std::string JoinNames(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
  return joined;
}

}  // namespace

const std::vector<std::string>& KnownFamilies() {
  static const std::vector<std::string> families = {"orvex", "talvic"};
  return families;
}

std::string PaneBundleIdentifier(const std::string& family, const std::string& pane) {
  return kBundlePrefix + family + "." + pane;
}

std::vector<PaneBundleFolder> FindPaneBundles(const std::filesystem::path& pde_folder) {
  std::vector<PaneBundleFolder> found;
  std::error_code ec;
  // With the error-code form, a missing or unreadable folder yields an end iterator, so the result
  // is empty instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(pde_folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(kBundlePrefix) || !name.ends_with(kBundleSuffix)) continue;
    // Strips prefix and suffix: vantorel.print.pde.orvex.Color.plugin leaves orvex.Color.
    const std::string rest = name.substr(kBundlePrefix.size(), name.size() - kBundlePrefix.size() - kBundleSuffix.size());
    const auto dot = rest.find('.');
    // The family ends at the first dot, so only the pane name may contain dots; no dot, an empty
    // family or an empty pane skips the folder.
    if (dot == std::string::npos || dot == 0 || dot + 1 == rest.size()) continue;
    found.push_back({rest.substr(0, dot), rest.substr(dot + 1), entry.path()});
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
  return found;
}

std::vector<std::string> FoundPaneNames(const std::filesystem::path& pde_folder) {
  std::vector<std::pair<int, std::string>> ordered;
  for (const PaneBundleFolder& folder : FindPaneBundles(pde_folder)) {
    std::string error;
    const pf::Bundle* bundle = pf::LoadPlugInBundle(folder.path, &error);
    if (!bundle) continue;
    const std::pair<int, std::string> entry{PaneBundleOrder(*bundle), folder.pane};
    // Only exact (place, pane) duplicates are dropped here; the same pane at different places in
    // two families survives until the loop below.
    if (std::find(ordered.begin(), ordered.end(), entry) == ordered.end()) ordered.push_back(entry);
  }
  std::stable_sort(ordered.begin(), ordered.end());
  std::vector<std::string> names;
  for (auto& [order, name] : ordered) {
    // After sorting, a pane present in several families keeps only its earliest place.
    if (!Contains(names, name)) names.push_back(std::move(name));
  }
  return names;
}

int PaneBundleOrder(const pf::Bundle& bundle) {
  const auto it = bundle.info().find(kOrderKey);
  const std::int64_t* order = it == bundle.info().end() ? nullptr : it->second.AsInteger();
  // Missing, non-integer, negative or too-large values all fall back to kUnorderedPane; e.g. 3
  // stays 3, -1 becomes 1048576.
  return order && *order >= 0 && *order < kUnorderedPane ? static_cast<int>(*order) : kUnorderedPane;
}

std::vector<std::string> PaneBundleClaims(const pf::Bundle& bundle) {
  std::vector<std::string> claims;
  const auto it = bundle.info().find(kClaimsKey);
  const pf::Array* list = it == bundle.info().end() ? nullptr : it->second.AsArray();
  if (!list) return claims;
  for (const pf::Value& value : *list) {
    // Non-string and empty entries are dropped, which ClaimsOption relies on since it reads each
    // claim's last character.
    if (const std::string* claim = value.AsString(); claim && !claim->empty()) claims.push_back(*claim);
  }
  return claims;
}

bool ClaimsOption(const std::vector<std::string>& claims, const std::string& keyword) {
  return std::any_of(claims.begin(), claims.end(), [&](const std::string& claim) {
    // A trailing star makes the claim a prefix: "Color*" claims ColorModel and Color itself, and a
    // lone "*" claims every keyword.
    if (claim.back() == '*') return keyword.starts_with(std::string_view(claim).substr(0, claim.size() - 1));
    return claim == keyword;
  });
}

// ---- LoadedPane

void LoadedPane::InstanceReleaser::operator()(PaneInstance* instance) const {
  instance->vtable->Release(instance);
}

void LoadedPane::InterfaceReleaser::operator()(PaneInterface* object) const {
  if (!object->vtable) return;  // the pane could not make its table; nothing to call
  PMPlugInHeaderInterface* header = AsHeader(object);
  object->vtable->header.Release(&header);
}

std::unique_ptr<LoadedPane> LoadedPane::Create(const pf::Bundle& bundle, const std::string& pane, std::string* error) {
  const std::vector<pf::Uuid> factories = bundle.FactoriesForType(UuidOf(kPlugInType));
  if (factories.empty()) {
    *error = "bundle " + bundle.identifier() + " offers no print dialog extension";
    return nullptr;
  }
  std::string reason;
  void* made = pf::CFPlugInInstanceCreate(nullptr, factories.front(), UuidOf(kPlugInType), &reason);
  if (!made) {
    *error = reason.empty() ? "bundle " + bundle.identifier() + ": the factory made no instance" : reason;
    return nullptr;
  }
  std::unique_ptr<LoadedPane> loaded(new LoadedPane());
  // From here instance_ owns the instance, so each early return below releases it through the
  // instance's own Release.
  loaded->instance_.reset(static_cast<PaneInstance*>(made));

  void* object = nullptr;
  const std::int32_t status =
      loaded->instance_->vtable->QueryInterface(made, UuidOf(kExtensionInterface), &object);
  // On this path interface_ is still null, so the destructor calls no Terminate and only the
  // instance is released.
  if (status != 0 || !object) {
    *error = "bundle " + bundle.identifier() + " does not offer the print dialog extension interface";
    return nullptr;
  }
  // Owned even without a table: InterfaceReleaser then skips Release and the destructor skips
  // Terminate.
  loaded->interface_.reset(static_cast<PaneInterface*>(object));
  if (!loaded->interface_->vtable) {
    *error = "bundle " + bundle.identifier() + ": the pane has no operation table";
    return nullptr;
  }

  PaneRecord& record = loaded->record_;
  record.pane = pane;
  record.bundle_identifier = bundle.identifier();
  record.claimed_options = PaneBundleClaims(bundle);
  // Prologue fills context_ and the record's fields; its status is stored rather than failing
  // Create, so the host can later say why the pane is unavailable.
  record.prologue = loaded->table().Prologue(&loaded->context_, &record.creator, &record.kind, &record.title,
                                             &record.max_horizontal, &record.max_vertical);
  return loaded;
}

std::unique_ptr<LoadedPane> LoadedPane::CreateBuiltIn(PaneRecord record, std::unique_ptr<BuiltInPane> pane) {
  std::unique_ptr<LoadedPane> loaded(new LoadedPane());
  loaded->record_ = std::move(record);
  loaded->built_in_ = std::move(pane);
  return loaded;
}

LoadedPane::~LoadedPane() {
  // Built-in panes are ended by destroying their BuiltInPane member; terminated_ keeps a plug-in
  // context from being terminated twice.
  if (interface_ && interface_->vtable) Terminate();
}

OSStatus LoadedPane::Initialize(pf::Control* parent, pf::PrintSession* session) {
  if (built_in_) return built_in_->Initialize(parent, *session);
  std::uint32_t flags = 0;
  return table().Initialize(context_, &flags, nullptr, parent, session);
}

OSStatus LoadedPane::Sync(pf::PrintSession* session, SyncDirection direction) {
  if (built_in_) return built_in_->Sync(*session, direction);
  return table().Sync(context_, session, direction);
}

OSStatus LoadedPane::GetSummaryText(std::vector<std::string>* titles, std::vector<std::string>* summaries) {
  if (built_in_) return built_in_->GetSummaryText(titles, summaries);
  return table().GetSummaryText(context_, titles, summaries);
}

OSStatus LoadedPane::Open() { return built_in_ ? built_in_->Open() : table().Open(context_); }

OSStatus LoadedPane::Close() { return built_in_ ? built_in_->Close() : table().Close(context_); }

OSStatus LoadedPane::Terminate() {
  if (built_in_) {
    built_in_.reset();
    return 0;
  }
  // A failed Prologue may still have made a context, which only Terminate frees.
  if (terminated_ || !context_) return 0;
  terminated_ = true;
  const OSStatus status = table().Terminate(context_, 0);
  context_ = nullptr;
  return status;
}

// ---- PaneHost

PaneHost::~PaneHost() { Terminate(); }

bool PaneHost::Load(const std::filesystem::path& pde_folder, const std::string& family,
                    const std::vector<std::string>& panes, std::string* error) {
  if (!Contains(KnownFamilies(), family)) {
    *error = "unknown family " + QuotedForMessage(family) + " (known: " + JoinNames(KnownFamilies()) + ")";
    return false;
  }
  const std::vector<PaneBundleFolder> found = FindPaneBundles(pde_folder);
  for (const std::string& pane : panes) {
    // A named pane need only exist in some family here; the bundle of this family is checked when
    // its path is tested below.
    const bool known = std::any_of(found.begin(), found.end(), [&](const auto& f) { return f.pane == pane; });
    if (!known) {
      *error = "unknown pane " + QuotedForMessage(pane) + " (known: " + JoinNames(FoundPaneNames(pde_folder)) + ")";
      return false;
    }
  }
  // The bundles to load: the named ones in the order given, else every one of the family.
  std::vector<std::filesystem::path> wanted;
  if (panes.empty()) {
    for (const PaneBundleFolder& folder : found) {
      if (folder.family == family) wanted.push_back(folder.path);
    }
  } else {
    for (const std::string& pane : panes) wanted.push_back(pde_folder / (PaneBundleIdentifier(family, pane) + kBundleSuffix));
  }
  std::vector<std::pair<int, const pf::Bundle*>> bundles;
  std::error_code ec;
  for (const std::filesystem::path& path : wanted) {
    const std::string identifier = path.filename().string().substr(0, path.filename().string().size() - kBundleSuffix.size());
    if (!std::filesystem::exists(path, ec)) {
      *error = "no bundle " + identifier + " in " + QuotedForMessage(pde_folder.string());
      return false;
    }
    const pf::Bundle* bundle = pf::LoadPlugInBundle(path, error);
    if (!bundle) return false;
    // The identifier must match the folder name, since the pane name is later cut out of the
    // identifier.
    if (bundle->identifier() != identifier) {
      *error = "bundle " + QuotedForMessage(path.string()) + " has the identifier " + QuotedForMessage(bundle->identifier()) +
               ", not " + QuotedForMessage(identifier);
      return false;
    }
    // Named panes all get place 0, so the stable sort keeps the order given; otherwise each
    // bundle's Info.plist place decides, ties keeping folder order.
    bundles.emplace_back(panes.empty() ? PaneBundleOrder(*bundle) : 0, bundle);
  }
  if (bundles.empty()) {
    *error = "no pane bundles of family " + family + " in " + QuotedForMessage(pde_folder.string());
    return false;
  }
  std::stable_sort(bundles.begin(), bundles.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  records_.clear();
  for (const auto& [order, bundle] : bundles) {
    // The pane name is what follows "vantorel.print.pde.<family>.": vantorel.print.pde.orvex.Color
    // gives Color.
    const std::string pane = bundle->identifier().substr(kBundlePrefix.size() + family.size() + 1);
    std::unique_ptr<LoadedPane> pane_object = LoadedPane::Create(*bundle, pane, error);
    if (!pane_object) {
      // Panes created before this one stay loaded; only libraries no pane uses are closed.
      pf::UnloadUnusedPlugIns();
      return false;
    }
    records_.push_back(pane_object->record());
    panes_.push_back(std::move(pane_object));
  }
  return true;
}

void PaneHost::AddBuiltIn(std::unique_ptr<LoadedPane> pane, bool first) {
  records_.insert(first ? records_.begin() : records_.end(), pane->record());
  panes_.insert(first ? panes_.begin() : panes_.end(), std::move(pane));
}

std::vector<PaneStatus> PaneHost::Initialize(pf::Control* parent) {
  std::vector<std::string> names;
  // Names are copied first because InitializePane may Drop a pane, erasing from panes_, which a
  // loop over panes_ itself could not survive.
  for (const auto& pane : panes_) names.push_back(pane->name());
  std::vector<PaneStatus> results;
  for (const std::string& name : names) {
    // Panes dropped for a failed Prologue give nullopt and get no entry in the result.
    if (const std::optional<OSStatus> status = InitializePane(name, parent)) results.push_back({name, *status});
  }
  return results;
}

std::optional<OSStatus> PaneHost::InitializePane(const std::string& pane, pf::Control* parent) {
  LoadedPane* found = Find(pane);
  if (!found) return std::nullopt;
  // Dropping destroys the LoadedPane; its destructor terminates whatever context the failed
  // Prologue made.
  if (found->record().prologue != 0) {
    Drop(pane);
    return std::nullopt;
  }
  const OSStatus status = found->Initialize(parent, &session_);
  // Load and AddBuiltIn add one record per pane; with duplicate names the first record is updated.
  RecordOf(pane)->initialize = status;
  // A failing pane is removed, but its status is still returned and kept in its record.
  if (status != 0) Drop(pane);
  return status;
}

std::vector<PaneStatus> PaneHost::Sync(SyncDirection direction) {
  std::vector<PaneStatus> results;
  for (const auto& pane : panes_) results.push_back({pane->name(), pane->Sync(&session_, direction)});
  return results;
}

std::vector<PaneSummary> PaneHost::Summary() {
  std::vector<PaneSummary> results;
  for (const auto& pane : panes_) {
    PaneSummary summary;
    summary.pane = pane->name();
    summary.status = pane->GetSummaryText(&summary.titles, &summary.summaries);
    results.push_back(std::move(summary));
  }
  return results;
}

std::optional<OSStatus> PaneHost::Open(const std::string& pane) {
  LoadedPane* found = Find(pane);
  if (!found) return std::nullopt;
  return found->Open();
}

std::optional<OSStatus> PaneHost::Close(const std::string& pane) {
  LoadedPane* found = Find(pane);
  if (!found) return std::nullopt;
  return found->Close();
}

void PaneHost::Terminate() {
  // Clearing destroys each LoadedPane, which terminates and releases it; only after that can their
  // libraries be closed.
  panes_.clear();
  pf::UnloadUnusedPlugIns();
}

LoadedPane* PaneHost::Find(const std::string& pane) {
  for (const auto& loaded : panes_) {
    if (loaded->name() == pane) return loaded.get();
  }
  return nullptr;
}

void PaneHost::Drop(const std::string& pane) {
  // Every pane with that name is removed, then libraries left without a pane are closed.
  std::erase_if(panes_, [&](const std::unique_ptr<LoadedPane>& loaded) { return loaded->name() == pane; });
  pf::UnloadUnusedPlugIns();
}

PaneRecord* PaneHost::RecordOf(const std::string& pane) {
  for (PaneRecord& record : records_) {
    if (record.pane == pane) return &record;
  }
  return nullptr;
}

}  // namespace vantorel::host
