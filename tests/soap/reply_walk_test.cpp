// The shared reply walk: examination order, revisits, depth limit and the rule's verdicts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/reply_walk.h"

namespace {

using device::ReplyNode;
using device::WalkOutcome;
using device::WalkReplyTree;
using device::WalkStep;

// The braces follow ReplyNode's member order: kind, string, children.
ReplyNode Text(std::string text) { return {ReplyNode::Kind::Text, std::move(text), {}}; }
ReplyNode Element(std::string name, std::vector<ReplyNode> children = {}) {
  return {ReplyNode::Kind::Element, std::move(name), std::move(children)};
}
// A document node has an empty string, which Examined records as "#doc".
ReplyNode Document(std::vector<ReplyNode> children) { return {ReplyNode::Kind::Document, "", std::move(children)}; }

// Runs the walk with a rule that only records what it examines.
std::vector<std::string> Examined(const ReplyNode& root, int limit, WalkOutcome* outcome = nullptr) {
  std::vector<std::string> seen;
  WalkOutcome result = WalkReplyTree(root, limit, [&](const ReplyNode& node) {
    // Every node with an empty string, not only the document, is recorded as "#doc".
    seen.push_back(node.string.empty() ? "#doc" : node.string);
    return WalkStep::Continue;
  });
  if (outcome != nullptr) *outcome = result;
  return seen;
}

TEST(ReplyWalk, NodeWithTwoChildrenIsExaminedThreeTimes) {
  ReplyNode tree = Document({Element("unit", {Element("name", {Text("Kit")}), Element("status")})});
  WalkOutcome outcome{};
  std::vector<std::string> seen = Examined(tree, 20, &outcome);
  EXPECT_EQ(outcome, WalkOutcome::NoMatch);
  // The walk re-examines a parent after each child returns. So unit is seen on entry, after name
  // and after status, while the leaf "Kit" is seen once.
  const std::vector<std::string> expected = {"#doc", "unit", "name", "Kit", "name", "unit", "status", "unit", "#doc"};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "unit"), 3);
}

TEST(ReplyWalk, ReachingTheDepthLimitEndsTheWholeWalk) {
  // #doc (0) > a (1) > b (2) > c (3), and a second branch after it that is never reached.
  ReplyNode tree = Document({Element("a", {Element("b", {Element("c")})}), Element("z")});
  // Depth counts from the document at 0. With limit 3, reaching c at depth 3 ends the entire walk,
  // so z is never examined. Limit 4 admits c, and limit 0 examines not even the document.
  EXPECT_EQ(Examined(tree, 3), (std::vector<std::string>{"#doc", "a", "b"}));
  EXPECT_EQ(Examined(tree, 4),
            (std::vector<std::string>{"#doc", "a", "b", "c", "b", "a", "#doc", "z", "#doc"}));
  EXPECT_EQ(Examined(tree, 0), std::vector<std::string>{});
}

TEST(ReplyWalk, RuleEndsTheWalkWithItsVerdict) {
  ReplyNode tree = Document({Element("r", {Element("address", {Text("10.0.0.7")}), Element("later")})});
  int calls = 0;
  // stopAt resets calls on each run and returns `step` from the first node whose name matches
  // case-insensitively.
  auto stopAt = [&](const char* name, WalkStep step) {
    calls = 0;
    return WalkReplyTree(tree, 10, [&](const ReplyNode& node) {
      ++calls;
      return device::EqualsIgnoringCase(node.string, name) ? step : WalkStep::Continue;
    });
  };
  EXPECT_EQ(stopAt("ADDRESS", WalkStep::Success), WalkOutcome::Success);
  // The three calls are #doc, r and address: the walk makes no further call once the rule returns
  // Success.
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(stopAt("later", WalkStep::Failure), WalkOutcome::Failure);
  // When no node matches, the whole tree is walked and the outcome is NoMatch.
  EXPECT_EQ(stopAt("missing", WalkStep::Success), WalkOutcome::NoMatch);
}

TEST(ReplyWalk, ResultCodeRefusesAnythingButOk) {
  struct Case {
    ReplyNode node;
    bool refusing;
  };
  const std::vector<Case> cases = {
      {Element("result-code", {Text("OK")}), false},
      {Element("RESULT-CODE", {Text("ok")}), false},
      {Element("result-code", {Text("NG")}), true},
      {Element("result-code", {Text("OK ")}), true},
      {Element("result-code"), false},  // no first child: nothing to refuse with
      {Element("result", {Text("NG")}), false},
  };
  // Only a result-code element, in any case, whose first child is not exactly "OK" in any case is
  // refusing. "OK " with a trailing space refuses, while a childless element and other element
  // names do not.
  for (const auto& c : cases) EXPECT_EQ(device::IsRefusingResultCode(c.node), c.refusing) << c.node.string;
}

}  // namespace
