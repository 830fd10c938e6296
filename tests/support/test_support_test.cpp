// The shared test helpers themselves: scratch folders go with everything in them, and a child
// program gets its input, arguments and environment as given, its output comes back whole
// (however large, and in order when joined), and a child that hangs is killed at its limit; a
// private X server never outlives the test process that started it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "tests/support/child_process.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/xvfb_server.h"

namespace test_support {
namespace {

namespace fs = std::filesystem;

// Both folders are made together and must differ. The content holds an embedded NUL, so Write and
// ReadFile are checked for a byte-exact round trip, not a C-string one.
TEST(ScratchFolder, IsFreshAndGoesWithEverythingInIt) {
  fs::path kept;
  {
    ScratchFolder one, two;
    EXPECT_NE(one.path(), two.path());
    EXPECT_TRUE(fs::is_directory(one.path()));
    EXPECT_TRUE(fs::is_empty(one.path()));
    // Write creates the missing "a" and "a/b" directories and returns the full path of the file it
    // wrote.
    const fs::path file = one.Write("a/b/c.txt", std::string("x\0y\n", 4));
    EXPECT_EQ(file, one.path() / "a/b/c.txt");
    EXPECT_EQ(ReadFile(file), std::string("x\0y\n", 4));
    kept = one.path();
  }
  // Both objects are destroyed at the closing brace. The folder must be gone even though it held
  // nested directories and a file.
  EXPECT_FALSE(fs::exists(kept));
  // ReadFile of a missing path gives an empty string, since the test expects "" here rather than
  // an exception.
  EXPECT_EQ(ReadFile(kept / "a/b/c.txt"), "");
}

TEST(ScratchTmpdir, PointsTmpdirAtItsFolderUntilItGoes) {
  const char* before = std::getenv("TMPDIR");
  // nullopt stands for an unset TMPDIR. The check at the end therefore tells "unset again" apart
  // from "set to some value".
  const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
  fs::path kept;
  {
    ScratchTmpdir tmpdir;
    kept = tmpdir.path();
    ASSERT_NE(std::getenv("TMPDIR"), nullptr);
    EXPECT_EQ(fs::path(std::getenv("TMPDIR")), tmpdir.path());
    ScratchFolder inside;  // made under the new TMPDIR
    // ScratchFolder takes its parent directory from TMPDIR, so it lands directly inside the
    // scratch TMPDIR.
    EXPECT_EQ(inside.path().parent_path(), tmpdir.path());
  }
  EXPECT_FALSE(fs::exists(kept));
  const char* after = std::getenv("TMPDIR");
  // On destruction TMPDIR goes back to its old value, or back to unset if it had none.
  EXPECT_EQ(after ? std::optional<std::string>(after) : std::nullopt, saved);
}

TEST(RunChild, ArgumentsReachTheProgramAsWrittenWithoutAShell) {
  // printf reuses "%s|" for each remaining argument, so each one ends in "|". "$HOME", ";" and "*"
  // coming back unchanged shows no shell expanded them.
  const ChildResult result = RunChild({"printf", "%s|", "two words", "$HOME", "a;b", "*"});
  EXPECT_TRUE(result.exited);
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.out, "two words|$HOME|a;b|*|");
}

TEST(RunChild, OutputErrorAndStatusAreKeptApartOrJoinedInOrder) {
  const std::vector<std::string> argv = {"sh", "-c", "echo 1; echo 2 >&2; echo 3; exit 7"};
  const ChildResult apart = RunChild(argv);
  EXPECT_TRUE(apart.exited);
  EXPECT_EQ(apart.exit_status, 7);
  EXPECT_EQ(apart.out, "1\n3\n");
  EXPECT_EQ(apart.err, "2\n");

  // "1\n2\n3\n" in write order needs both streams to reach one shared pipe. The status is reported
  // whatever the output mode.
  const ChildResult joined = RunChild(argv, {.output = ChildOutput::kErrorIntoOutput});
  EXPECT_EQ(joined.exit_status, 7);
  EXPECT_EQ(joined.out, "1\n2\n3\n");
  EXPECT_EQ(joined.err, "");

  // kDiscard drops both streams, but the exit status still comes back.
  const ChildResult discarded = RunChild(argv, {.output = ChildOutput::kDiscard});
  EXPECT_EQ(discarded.exit_status, 7);
  EXPECT_EQ(discarded.out + discarded.err, "");
}

TEST(RunChild, InputLargerThanAPipeComesBackWhole) {
  std::string input;
  // This builds about 1 MiB of numbered lines, far beyond a pipe's buffer. Writing all the input
  // before reading any output would leave cat blocked on a full output pipe.
  for (int i = 0; input.size() < 1024 * 1024; ++i) input += std::to_string(i) + "\n";
  const ChildResult result = RunChild({"cat"}, {.input = input});
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.out.size(), input.size());
  // EXPECT_TRUE is used so that a failure does not print both megabyte strings.
  EXPECT_TRUE(result.out == input);
  EXPECT_EQ(RunChild({"cat"}).out, "") << "no input: standard input is empty";
}

TEST(RunChild, InputTheChildNeverReadsDoesNotEndTheTest) {
  // `true` exits without reading. Writing to the closed pipe raises SIGPIPE, which by default ends
  // the writing process, so the test passes only if RunChild copes with that.
  const ChildResult result = RunChild({"true"}, {.input = std::string(1024 * 1024, 'x')});
  EXPECT_TRUE(result.exited);
  EXPECT_EQ(result.exit_status, 0);
}

TEST(RunChild, EnvironmentChangesSetAndRemoveVariables) {
  // Both variables are set here so the child inherits them. The nullopt entry must then remove
  // GONE, while KEPT passes through unchanged.
  ASSERT_EQ(setenv("VANTOREL_TEST_GONE", "inherited", 1), 0);
  ASSERT_EQ(setenv("VANTOREL_TEST_KEPT", "inherited", 1), 0);
  const ChildResult result =
      RunChild({"env"}, {.environment = {{"VANTOREL_TEST_SET", "a=b c"}, {"VANTOREL_TEST_GONE", std::nullopt}}});
  // Both are unset right after the call, so later tests in this process do not see them.
  unsetenv("VANTOREL_TEST_GONE");
  unsetenv("VANTOREL_TEST_KEPT");
  const std::vector<std::string> lines = Lines(result.out);
  auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
  // env prints one NAME=value per line, so a value holding "=" and a space must arrive whole.
  EXPECT_TRUE(has("VANTOREL_TEST_SET=a=b c")) << result.out;
  EXPECT_TRUE(has("VANTOREL_TEST_KEPT=inherited")) << result.out;
  // The whole output is searched, not just whole lines, so GONE with any value fails the test.
  EXPECT_EQ(result.out.find("VANTOREL_TEST_GONE"), std::string::npos) << result.out;
}

TEST(RunChild, AChildPastItsLimitIsKilled) {
  const auto start = std::chrono::steady_clock::now();
  // The output so far still comes back.
  const ChildResult result = RunChild({"sh", "-c", "echo started; exec sleep 30"}, {}, std::chrono::milliseconds(300));
  // Ten seconds is well under the 30 s sleep, so a child that was not killed shows up as a
  // failure.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_FALSE(result.exited);
  // exit_status is -1 whenever the child did not exit by itself.
  EXPECT_EQ(result.exit_status, -1);
  EXPECT_EQ(result.out, "started\n");
}

TEST(RunChild, AProgramThatCannotStartThrows) {
  EXPECT_THROW(RunChild({"/nonexistent/vantorel-program"}), std::runtime_error);
  // An empty argument list fails the same way as a missing program.
  EXPECT_THROW(RunChild({}), std::runtime_error);
}

TEST(ChildProcess, ReadLineLeavesTheRestForWait) {
  ChildProcess child({"sh", "-c", "echo 'listening on x'; read answer; echo \"got $answer\"; echo tail"},
                     {.input = "yes\n"});
  // The input is fed only by Wait: the first line comes before the child reads.
  EXPECT_EQ(child.ReadLine(std::chrono::seconds(10)), "listening on x");
  // Wait feeds "yes\n", then collects the rest. `out` holds only what ReadLine did not already
  // take.
  const ChildResult result = child.Wait(std::chrono::seconds(10));
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.out, "got yes\ntail\n");
  EXPECT_EQ(child.Wait().exit_status, -1) << "a second Wait has nothing to report";
}

TEST(ChildProcess, ReadLineGivesUpAtItsLimitAndAtTheEnd) {
  ChildProcess silent({"sleep", "30"});
  // sleep prints nothing, so ReadLine returns nullopt once its 100 ms limit passes.
  EXPECT_EQ(silent.ReadLine(std::chrono::milliseconds(100)), std::nullopt);
  ChildProcess partial({"printf", "no line end"});
  // Output that ends without a newline makes ReadLine return nullopt at end of input, yet the text
  // is not consumed: Wait still returns it in `out`.
  EXPECT_EQ(partial.ReadLine(std::chrono::seconds(10)), std::nullopt);
  EXPECT_EQ(partial.Wait().out, "no line end");
}  // `silent` is ended here

TEST(XvfbServer, EndsWithTheProcessThatStartedItEvenWhenNeverStopped) {
  if (!OnPath("Xvfb") || !OnPath("setpriv")) GTEST_SKIP() << "Xvfb or setpriv is not installed";
  // The orphaned server then becomes this process's child, so its end can be waited for.
  ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const pf::UniqueFd read_end(ends[0]);
  pf::UniqueFd write_end(ends[1]);
  // The starter allocates the server with new, never deletes it, and leaves through _exit, which
  // runs no destructors. The server therefore is never stopped by its owner.
  const pid_t starter = fork();
  ASSERT_GE(starter, 0);
  if (starter == 0) {
    // Started and left running, as a test that is killed or keeps its server for the whole run.
    auto* server = new XvfbServer();
    // -1 is sent when name() is empty, that is, when Xvfb did not start.
    const pid_t pid = server->name().empty() ? -1 : server->pid();
    (void)!write(write_end.get(), &pid, sizeof pid);
    _exit(0);
  }
  // The parent's copy of the write end is closed. If the starter dies without writing, read then
  // returns 0 and the size assertion fails instead of blocking.
  write_end.Reset();
  pid_t server = -1;
  ASSERT_EQ(read(read_end.get(), &server, sizeof server), static_cast<ssize_t>(sizeof server));
  // Reaping the starter orphans the server, which the subreaper setting makes this process's
  // child.
  ASSERT_EQ(waitpid(starter, nullptr, 0), starter);
  ASSERT_GT(server, 0) << "Xvfb did not start";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  pid_t ended = 0;
  // The loop polls without blocking every 20 ms for up to 10 s. waitpid returns the server's pid
  // once it has ended.
  while (ended == 0 && std::chrono::steady_clock::now() < deadline) {
    ended = waitpid(server, nullptr, WNOHANG);
    if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // A server still alive at the deadline is killed so it does not outlive this test.
  if (ended == 0) kill(server, SIGKILL);
  EXPECT_EQ(ended, server) << "the server outlived the process that started it";
}

}  // namespace
}  // namespace test_support
