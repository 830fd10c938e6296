/*
 * Helpers for the PPD tests: they build PPD text, open a PPD through libcups with its defaults
 * marked, and flatten a PPD record into lists that can be compared. CaptureMarks and
 * OptionKeywords both walk every group depth-first and recurse into subgroups, so they visit
 * options in the same order. CaptureMarks then adds the page sizes. Tests take one snapshot before
 * calling the code under test and compare it with a second snapshot afterwards, which proves the
 * marks did not move.
 */
#include "ppd_test_support.h"

#include <gtest/gtest.h>

// libcups 2.4 marks its whole PPD interface deprecated; the panes are built on it.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace ppdtest {

namespace fs = std::filesystem;

std::string MinimalPPD(const std::string& language_encoding, const std::string& body) {
  std::string text = "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*LanguageVersion: English\n";
  if (!language_encoding.empty()) text += "*LanguageEncoding: " + language_encoding + "\n";
  text += "*ModelName: \"Fixture\"\n*Manufacturer: \"Fixture\"\n";
  return text + body;
}

pf::PPDFilePtr OpenMarked(const fs::path& path) {
  // On failure ppdOpenFile gives null; ppdLastError then returns the error code and fills line
  // with the line where parsing stopped.
  pf::PPDFilePtr ppd(ppdOpenFile(path.c_str()));
  if (!ppd) {
    int line = 0;
    ADD_FAILURE() << path << ": " << ppdErrorString(ppdLastError(&line)) << " on line " << line;
    return nullptr;
  }
  // Tests compare against the default marks, so the defaults are marked before the record is
  // handed back.
  ppdMarkDefaults(ppd.get());
  return ppd;
}

namespace {

void CaptureGroup(ppd_file_t* ppd, const ppd_group_t& group, MarkState* state) {
  for (int i = 0; i < group.num_options; ++i) {
    ppd_option_t& option = group.options[i];
    ppd_choice_t* reported = ppdFindMarkedChoice(ppd, option.keyword);
    // Each option adds one row holding the choice ppdFindMarkedChoice reports (or "(none)") and
    // the option's conflicted flag. Each of its choices then adds a row with its marked flag. A
    // changed flag or a changed reported choice therefore makes two snapshots differ.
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
  // Page sizes sit outside the groups, so they get their own pass under the pseudo-keyword
  // "*size".
  for (int i = 0; i < ppd->num_sizes; ++i) state.emplace_back("*size", ppd->sizes[i].name, ppd->sizes[i].marked);
  return state;
}

std::vector<std::string> OptionKeywords(ppd_file_t* ppd) {
  std::vector<std::string> keywords;
  for (int i = 0; i < ppd->num_groups; ++i) CollectKeywords(ppd->groups[i], &keywords);
  return keywords;
}

fs::path SamplePPD(const std::string& name) { return fs::path(VANTOREL_SAMPLE_PPD_DIR) / name; }

}  // namespace ppdtest
