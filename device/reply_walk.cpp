/*
 * Walks a reply tree depth first with explicit per-depth arrays instead of recursion, asking the
 * pane's rule about each visit, and recognises a refusing result code.
 */
#include "device/reply_walk.h"

#include <vector>

namespace device {

WalkOutcome WalkReplyTree(const ReplyNode& root, int depthLimit,
                          const std::function<WalkStep(const ReplyNode&)>& rule) {
  // A limit of zero or less leaves no room even for the root.
  if (depthLimit <= 0) return WalkOutcome::NoMatch;
  // Per depth: the node there, its child count (0 until fetched) and the next child's index.
  std::vector<const ReplyNode*> path(static_cast<std::size_t>(depthLimit), nullptr);
  std::vector<std::size_t> count(path.size(), 0);
  std::vector<std::size_t> index(path.size(), 0);
  std::size_t depth = 0;
  path[0] = &root;

  for (;;) {
    const ReplyNode& node = *path[depth];
    switch (rule(node)) {
      case WalkStep::Success: return WalkOutcome::Success;
      case WalkStep::Failure: return WalkOutcome::Failure;
      case WalkStep::Continue: break;
    }
    // A leaf keeps a count of 0, so this refetch repeats harmlessly; an inner node fetches its
    // count on entry, and the count is reset when the walk leaves it.
    if (count[depth] == 0) {
      count[depth] = node.children.size();
      index[depth] = 0;
    }
    if (node.children.empty() || index[depth] >= count[depth]) {
      count[depth] = 0;
      index[depth] = 0;
      if (depth == 0) return WalkOutcome::NoMatch;
      --depth;
      // The parent moves to its next child and is examined again. Example: a root with children A
      // and B visits root, A, root, B, root, then returns NoMatch.
      if (index[depth] < count[depth]) ++index[depth];
      continue;  // the parent is examined again
    }
    const ReplyNode* child = &node.children[index[depth]];
    // Descending to depth depthLimit ends the whole walk, even when siblings remain.
    if (++depth >= path.size()) return WalkOutcome::NoMatch;
    path[depth] = child;
  }
}

bool IsRefusingResultCode(const ReplyNode& node) {
  if (!EqualsIgnoringCase(node.string, "result-code")) return false;
  const ReplyNode* first = node.FirstChild();
  return first != nullptr && !EqualsIgnoringCase(first->string, "OK");
}

}  // namespace device
