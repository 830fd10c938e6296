#pragma once
// A pane's operations as its bundle module makes them, for tests that drive the pane's class
// directly: the constants of the build come from the pane's generated identity
// (panes/<dir>/pane_identity.h), as the bundle module's do.
//
//   const vantorel::PaneOperations& ops = test_support::PaneOperationsOf<vantorel::ColorContext,
//                                                                         vantorel::color::kIdentity>(true);
#include <cstddef>
#include <stdexcept>
#include <utility>

#include "framework/pane_adapter.h"
#include "framework/pane_identity.h"

namespace test_support {

template <const vantorel::PaneIdentity& kPane, std::size_t kBuild>
inline constexpr vantorel::PaneConstants kBuildConstants = vantorel::PaneConstantsOf(kPane, kPane.builds[kBuild]);

// The operations of the pane's talvic build (`talvic`) or its orvex build.
template <class Pane, const vantorel::PaneIdentity& kPane>
const vantorel::PaneOperations& PaneOperationsOf(bool talvic = false) {
  const std::string_view family = talvic ? "talvic" : "orvex";
  const vantorel::PaneOperations* found = nullptr;
  [&]<std::size_t... kBuild>(std::index_sequence<kBuild...>) {
    ((family == kPane.builds[kBuild].family
          ? void(found = &vantorel::PaneAdapter<Pane>::template kOperations<kBuildConstants<kPane, kBuild>>)
          : void()),
     ...);
  }(std::make_index_sequence<kPane.builds.size()>{});
  if (!found) throw std::invalid_argument(std::string(kPane.name) + " is not built for " + std::string(family));
  return *found;
}

}  // namespace test_support
