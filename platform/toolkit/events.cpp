/*
 * Dispatches events through a chain of targets and their installed handlers. Each dispatch at a
 * target takes a snapshot of that target's matching handlers, newest first, together with their
 * serial numbers. It then runs them until one consumes the event, then the target's standard
 * behaviour, then moves on to the next target. A global map of live records, keyed by address and
 * checked against the serial, keeps removed handlers from running. A watch on the target's
 * lifetime ends the dispatch when a handler destroys the target. CallNextEventHandler continues
 * the same snapshot and marks the call as chained, so the outer loop returns instead of running
 * the rest twice.
 */
#include "platform/toolkit/events.h"

#include <algorithm>
#include <unordered_map>

#include "platform/toolkit/toolkit_internal.h"

namespace pf {

struct EventHandlerRecord {
  EventTarget* target = nullptr;
  EventHandlerUPP proc = nullptr;
  std::vector<EventTypeSpec> types;
  void* user_data = nullptr;
  // Unique for each installation, so a new record allocated at a freed record's address does not
  // pass as the old one in a snapshot.
  std::uint64_t serial = 0;

  bool Wants(const Event& e) const {
    return std::any_of(types.begin(), types.end(), [&](const EventTypeSpec& t) {
      return t.eventClass == e.event_class() && t.eventKind == e.kind();
    });
  }
};

namespace {

// Live handler records and their serial numbers: a record is used only while it is here, so a
// handler removed (or whose target was disposed of) during a dispatch never runs.
std::unordered_map<const EventHandlerRecord*, std::uint64_t>& LiveHandlers() {
  // Allocated and never destroyed, so it stays usable from EventTarget destructors that run during
  // static destruction.
  static auto& live = *new std::unordered_map<const EventHandlerRecord*, std::uint64_t>();
  return live;
}
std::uint64_t g_next_serial = 1;

bool IsLive(const EventHandlerRecord* r, std::uint64_t serial) {
  auto it = LiveHandlers().find(r);
  // Both the address and the serial must match: a removed record, or a different record now at the
  // same address, is rejected.
  return it != LiveHandlers().end() && it->second == serial;
}

class ApplicationTarget : public EventTarget {
 public:
  EventTarget* NextTarget() const override { return nullptr; }
};

}  // namespace

// The state of one dispatch at one target.
struct EventHandlerCall {
  Event* event = nullptr;
  EventTarget* target = nullptr;
  // Copied from the target before any handler runs; once it expires, neither the target nor its
  // handler list may be touched.
  std::weak_ptr<const char> alive;
  std::vector<std::pair<EventHandlerRecord*, std::uint64_t>> handlers;  // newest first
  std::size_t next = 0;
  int chained = 0;  // how often CallNextEventHandler ran the rest
};

struct EventDispatch {
  static OSStatus At(Event& event, EventTarget* target) {
    EventHandlerCall call;
    call.event = &event;
    call.target = target;
    call.alive = target->alive_;
    // Walking in reverse gives the newest-first order; the snapshot means handlers installed
    // during this dispatch do not run in it.
    for (auto it = target->handlers_.rbegin(); it != target->handlers_.rend(); ++it) {
      if ((*it)->Wants(event)) call.handlers.emplace_back(it->get(), (*it)->serial);
    }
    return Rest(call);
  }

  static OSStatus Rest(EventHandlerCall& call) {
    while (call.next < call.handlers.size()) {
      auto [record, serial] = call.handlers[call.next++];
      if (!IsLive(record, serial)) continue;
      const int chained_before = call.chained;
      const OSStatus status = record->proc(&call, call.event, record->user_data);
      // A handler that called CallNextEventHandler has already run the rest of this snapshot,
      // standard behaviour and next targets, so its own status ends the dispatch.
      if (call.chained != chained_before) return status;  // the handler ran the rest itself
      if (call.alive.expired()) return status;            // the handler disposed of the target
      if (status != eventNotHandledErr) return status;
    }
    const OSStatus standard = call.target->StandardHandle(*call.event);
    // Standard behaviour can also destroy the target, and then NextTarget must not be asked.
    if (standard != eventNotHandledErr || call.alive.expired()) return standard;
    EventTarget* next = call.target->NextTarget();
    // A fresh EventHandlerCall is built for the next target; after the application target, whose
    // NextTarget is null, the result is eventNotHandledErr.
    return next ? At(*call.event, next) : eventNotHandledErr;
  }
};

// The shared byte exists only for its control block, which lets dispatch watch this object through
// a weak_ptr.
EventTarget::EventTarget() : alive_(std::make_shared<const char>('\0')) {}

EventTarget::~EventTarget() {
  // Records are taken out of the live map before handlers_ destroys them, so snapshots still
  // holding their addresses skip them.
  for (const auto& h : handlers_) LiveHandlers().erase(h.get());
}

void Event::SetParameter(EventParamName name, EventParamType type, std::size_t size, const void* data) {
  Param p;
  p.type = type;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  // A null data pointer stores an empty parameter; a second call with the same name replaces the
  // first value and type.
  if (bytes) p.bytes.assign(bytes, bytes + size);
  params_[name] = std::move(p);
}

const std::vector<std::uint8_t>* Event::Parameter(EventParamName name, EventParamType* type) const {
  auto it = params_.find(name);
  if (it == params_.end()) return nullptr;
  if (type) *type = it->second.type;
  // The pointer is valid until the parameter is set again or the event is destroyed.
  return &it->second.bytes;
}

EventTargetRef GetApplicationEventTarget() {
  // One application target for the whole program, never destroyed.
  static ApplicationTarget& app = *new ApplicationTarget();
  return &app;
}

OSStatus InstallEventHandler(EventTargetRef target, EventHandlerUPP handler, std::uint32_t num_types,
                             const EventTypeSpec* list, void* user_data, EventHandlerRef* out_ref) {
  if (!target || !handler || (num_types > 0 && !list)) return paramErr;
  auto record = std::make_unique<EventHandlerRecord>();
  record->target = target;
  record->proc = handler;
  // With num_types 0 and a null list this assigns nothing, and the handler then wants no event.
  record->types.assign(list, list + num_types);
  record->user_data = user_data;
  record->serial = g_next_serial++;
  LiveHandlers()[record.get()] = record->serial;
  if (out_ref) *out_ref = record.get();
  target->handlers_.push_back(std::move(record));
  return noErr;
}

OSStatus RemoveEventHandler(EventHandlerRef handler) {
  auto it = LiveHandlers().find(handler);
  // Looking the address up before touching it means a stale or null ref gives paramErr instead of
  // following a freed pointer.
  if (!handler || it == LiveHandlers().end()) return paramErr;
  LiveHandlers().erase(it);
  auto& list = handler->target->handlers_;
  // This destroys the record; a dispatch already holding it in a snapshot sees it as not live.
  list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& h) { return h.get() == handler; }),
             list.end());
  return noErr;
}

OSStatus CallNextEventHandler(EventHandlerCallRef call, EventRef event) {
  // The call must belong to the same event; chained tells the handler's own Rest loop to stop
  // after it returns.
  if (!call || event != call->event) return paramErr;
  ++call->chained;
  return EventDispatch::Rest(*call);
}

OSStatus CreateEvent(EventClass event_class, EventKind kind, EventPtr* out) {
  if (!out) return paramErr;
  *out = std::make_unique<Event>(event_class, kind);
  return noErr;
}

EventClass GetEventClass(EventRef event) { return event ? event->event_class() : 0; }
EventKind GetEventKind(EventRef event) { return event ? event->kind() : 0; }

OSStatus GetEventParameter(EventRef event, EventParamName name, EventParamType desired_type,
                           EventParamType* actual_type, std::size_t buffer_size, std::size_t* actual_size,
                           void* out_data) {
  if (!event) return paramErr;
  EventParamType type = 0;
  const auto* bytes = event->Parameter(name, &type);
  if (!bytes) return eventParameterNotFoundErr;
  // The type "****" accepts any stored type; any other mismatch is reported as if the parameter
  // were absent.
  if (desired_type != type && desired_type != FourCC("****")) return eventParameterNotFoundErr;
  if (actual_type) *actual_type = type;
  // The full stored size is reported even when the buffer is shorter, so a caller can detect
  // truncation.
  if (actual_size) *actual_size = bytes->size();
  if (out_data) std::copy_n(bytes->begin(), std::min(buffer_size, bytes->size()), static_cast<std::uint8_t*>(out_data));
  return noErr;
}

OSStatus SetEventParameter(EventRef event, EventParamName name, EventParamType type, std::size_t size,
                           const void* data) {
  if (!event || (size > 0 && !data)) return paramErr;
  event->SetParameter(name, type, size, data);
  return noErr;
}

OSStatus SendEventToEventTarget(EventRef event, EventTargetRef target) {
  if (!event || !target) return paramErr;
  // A draw event sent to the target of the control it names goes through detail::DispatchDraw, not
  // the ordinary chain.
  if (event->event_class() == kEventClassControl && event->kind() == kEventControlDraw) {
    Control* control = nullptr;
    if (event->Get(kEventParamDirectObject, &control) && IsValidControlHandle(control) &&
        GetControlEventTarget(control) == target) {
      return detail::DispatchDraw(*event, control);
    }
  }
  return detail::Dispatch(*event, target);
}

namespace detail {

OSStatus Dispatch(Event& event, EventTarget* target) { return EventDispatch::At(event, target); }

}  // namespace detail
}  // namespace pf
