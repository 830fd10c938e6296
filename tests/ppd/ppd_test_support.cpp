#include "ppd_test_support.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include <gtest/gtest.h>

// libcups 2.4 marks its whole PPD interface deprecated; the panes are built on it.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

extern char** environ;

namespace ppdtest {

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "vantorel-ppd-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

fs::path TempDir::Write(const std::string& name, const std::string& bytes) const {
  const fs::path file = path_ / name;
  std::ofstream out(file, std::ios::binary);
  out << bytes;
  return file;
}

std::string MinimalPPD(const std::string& language_encoding, const std::string& body) {
  std::string text = "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*LanguageVersion: English\n";
  if (!language_encoding.empty()) text += "*LanguageEncoding: " + language_encoding + "\n";
  text += "*ModelName: \"Fixture\"\n*Manufacturer: \"Fixture\"\n";
  return text + body;
}

pf::PPDFilePtr OpenMarked(const fs::path& path) {
  pf::PPDFilePtr ppd(ppdOpenFile(path.c_str()));
  if (!ppd) {
    int line = 0;
    ADD_FAILURE() << path << ": " << ppdErrorString(ppdLastError(&line)) << " on line " << line;
    return nullptr;
  }
  ppdMarkDefaults(ppd.get());
  return ppd;
}

namespace {

void CaptureGroup(ppd_file_t* ppd, const ppd_group_t& group, MarkState* state) {
  for (int i = 0; i < group.num_options; ++i) {
    ppd_option_t& option = group.options[i];
    ppd_choice_t* reported = ppdFindMarkedChoice(ppd, option.keyword);
    state->emplace_back(option.keyword, reported ? reported->choice : "(none)", option.conflicted);
    for (int j = 0; j < option.num_choices; ++j) {
      state->emplace_back(option.keyword, option.choices[j].choice, option.choices[j].marked);
    }
  }
  for (int i = 0; i < group.num_subgroups; ++i) CaptureGroup(ppd, group.subgroups[i], state);
}

void CollectKeywords(const ppd_group_t& group, std::vector<std::string>* keywords) {
  for (int i = 0; i < group.num_options; ++i) keywords->push_back(group.options[i].keyword);
  for (int i = 0; i < group.num_subgroups; ++i) CollectKeywords(group.subgroups[i], keywords);
}

}  // namespace

MarkState CaptureMarks(ppd_file_t* ppd) {
  MarkState state;
  for (int i = 0; i < ppd->num_groups; ++i) CaptureGroup(ppd, ppd->groups[i], &state);
  for (int i = 0; i < ppd->num_sizes; ++i) state.emplace_back("*size", ppd->sizes[i].name, ppd->sizes[i].marked);
  return state;
}

std::vector<std::string> OptionKeywords(ppd_file_t* ppd) {
  std::vector<std::string> keywords;
  for (int i = 0; i < ppd->num_groups; ++i) CollectKeywords(ppd->groups[i], &keywords);
  return keywords;
}

int RunProgram(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

bool ProgramAvailable(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string dirs = path;
  std::size_t start = 0;
  while (start <= dirs.size()) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const fs::path candidate = fs::path(dirs.substr(start, end - start)) / name;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

fs::path SamplePPD(const std::string& name) { return fs::path(VANTOREL_SAMPLE_PPD_DIR) / name; }

}  // namespace ppdtest
