#pragma once
// The walk that the unit list and partner address readers share: depth first, and a node is
// examined again each time the walk comes back to it from a child, so a node with two
// children is examined three times (on entry and after each child).
#include <functional>

#include "device/soap_reply.h"

namespace device {

enum class WalkStep { Continue, Success, Failure };    // what the pane's rule says about one node
enum class WalkOutcome { Success, Failure, NoMatch };  // NoMatch: the walk ended (or hit the limit)

// Walks from `root` (depth 0); reaching depth `depthLimit` ends the whole walk without a match.
WalkOutcome WalkReplyTree(const ReplyNode& root, int depthLimit,
                          const std::function<WalkStep(const ReplyNode&)>& rule);

// A "result-code" node whose first child is not "OK": the device refused the request.
bool IsRefusingResultCode(const ReplyNode& node);

}  // namespace device
