#pragma once
// The per-user, per-printer preference store of the panes: "vantorel.mfp." followed by the
// printer queue's identifier. Every pane of one printer uses the same store, each with its
// own keys.
#include <cstddef>
#include <string>

#include "platform/printing/print_session.h"

namespace vantorel {

inline constexpr char kPreferenceDomainPrefix[] = "vantorel.mfp.";
inline constexpr std::size_t kPreferenceDomainMaxLength = 256;

// The prefix followed by the identifier of the session's current printer when the two
// together are at most 256 characters; the prefix alone without a printer or when too long.
std::string MakePreferenceDomain(pf::PMPrintSession session);

}  // namespace vantorel
