/*
 * Exercises PreferenceStore, which keeps values per domain in memory and writes each domain to an
 * escaped "<domain>.plist" file under a root folder when Synchronize is called. It also covers the
 * process-wide free functions built on one such store. The tests check file permissions, merging
 * between stores that share a file, and recovery from corrupt files and leftover temporary files.
 * They also check text cleaning, one-line error reports on stderr, escaping of domain names into
 * file names, and how the default root is chosen. Stores are pointed at scratch folders so that no
 * test sees another's files.
 */
#include "platform/prefs/preferences.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/core/config.h"
#include "platform/core/property_list.h"
#include "platform/core/utf8.h"
#include "platform/prefs/preference_file_name.h"
#include "platform/prefs/preference_store.h"
#include "tests/support/scratch_folder.h"

namespace pf {
namespace {

using test_support::ScratchFolder;

namespace fs = std::filesystem;

const std::string kDomain = "vantorel.mfp.Office_Printer";

// Returns the permission bits together with setuid, setgid and sticky, so a check for 0600 fails
// if any extra bit is set. A failed stat is reported and, since info starts zeroed, gives 0.
mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// Reads the whole file byte for byte, so the corrupt-file check can compare contents exactly,
// embedded NUL bytes included.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class PreferenceStoreTest : public testing::Test {
 protected:
  // Not created yet: synchronising must make it.
  fs::path root() const { return scratch_.path() / "config" / "preferences"; }

  // Removed with its contents when the fixture ends, so each test starts from an empty folder.
  ScratchFolder scratch_;
};

TEST_F(PreferenceStoreTest, ValuesSurviveInAPrivateFileReadByANewStore) {
  const Dictionary values{
      {"name", "Jörg"},
      {"count", 3},
      {"locked", true},
      {"folders", Array{"Main", "Sub"}},
      {"window", Dictionary{{"x", 10}}},
      {"blob", Data{1, 2, 255}},
  };
  {
    PreferenceStore writer(root());
    for (const auto& [key, value] : values) writer.SetValue(key, value, kDomain);
    EXPECT_EQ(writer.CopyValue("name", kDomain), Value("Jörg"));  // visible before synchronising
    // Synchronize has to create both missing folder levels under the scratch folder. The modes
    // checked below show the folder ends up 0700 and the file 0600.
    ASSERT_TRUE(writer.Synchronize(kDomain)) << writer.last_error();
  }
  const fs::path file = root() / (kDomain + ".plist");
  EXPECT_EQ(ModeOf(file), 0600u);
  EXPECT_EQ(ModeOf(root()), 0700u);
  std::string error;
  // The file holds one dictionary equal to the values that were set, so every value type listed
  // above must survive the property list format.
  EXPECT_EQ(ReadPropertyListFile(file, &error), Value(values)) << error;

  // A new store has only the file to go on. The "absent" lookup shows that a missing key gives
  // nullopt rather than an error.
  PreferenceStore reader(root());
  for (const auto& [key, value] : values) EXPECT_EQ(reader.CopyValue(key, kDomain), value) << key;
  EXPECT_EQ(reader.CopyValue("absent", kDomain), std::nullopt);
}

TEST_F(PreferenceStoreTest, TwoWritersToOneDomainLoseNothing) {
  {
    PreferenceStore setup(root());
    setup.SetValue("shared", "old", kDomain);
    setup.SetValue("doomed", "x", kDomain);
    ASSERT_TRUE(setup.Synchronize(kDomain));
  }
  // Both read the domain before either writes, like two processes with the dialog open.
  PreferenceStore job_pane(root());
  PreferenceStore color_pane(root());
  ASSERT_EQ(job_pane.CopyValue("shared", kDomain), Value("old"));
  ASSERT_EQ(color_pane.CopyValue("shared", kDomain), Value("old"));

  // job_pane edits "shared" and adds a key; color_pane adds a different key and deletes "doomed"
  // by setting nullopt.
  job_pane.SetValue("userName", "alice", kDomain);
  job_pane.SetValue("shared", "from job pane", kDomain);
  color_pane.SetValue("colorMode", 2, kDomain);
  color_pane.SetValue("doomed", std::nullopt, kDomain);
  ASSERT_TRUE(job_pane.Synchronize(kDomain)) << job_pane.last_error();
  // color_pane synchronises second, from a stale read. If it wrote its whole cached copy, "shared"
  // would go back to "old" and "userName" would vanish. Synchronize therefore has to apply only
  // this store's own changes onto the file's current contents.
  ASSERT_TRUE(color_pane.Synchronize(kDomain)) << color_pane.last_error();

  // The second writer's synchronisation also brought in the first writer's keys.
  EXPECT_EQ(color_pane.CopyValue("userName", kDomain), Value("alice"));
  PreferenceStore fresh(root());
  EXPECT_EQ(fresh.CopyValue("userName", kDomain), Value("alice"));
  EXPECT_EQ(fresh.CopyValue("shared", kDomain), Value("from job pane"));
  EXPECT_EQ(fresh.CopyValue("colorMode", kDomain), Value(2));
  // The deletion made through color_pane lasts, even though job_pane, which wrote first, still
  // held "doomed".
  EXPECT_EQ(fresh.CopyValue("doomed", kDomain), std::nullopt);

  // A synchronisation with nothing changed picks up the other writer's keys too.
  ASSERT_TRUE(job_pane.Synchronize(kDomain));
  EXPECT_EQ(job_pane.CopyValue("colorMode", kDomain), Value(2));
}

TEST_F(PreferenceStoreTest, CorruptFileIsMovedAsideAndReported) {
  // Each case is a file the reader must refuse: bytes that are not a property list, a valid list
  // whose top level is an array, and a string holding an embedded NUL.
  const std::pair<const char*, std::string> cases[] = {
      {"not a property list", "\x01\x02 garbage <plist"},
      {"top level is not a dictionary", "<plist><array><string>x</string></array></plist>"},
      {"a NUL in a string", std::string("<plist><dict><key>k</key><string>a\0b</string></dict></plist>", 60)},
  };
  // The third content passes its length, 60, to std::string so the bytes after the embedded NUL
  // are kept. Built from the literal alone, the string would stop at "a".
  for (const auto& [what, content] : cases) {
    SCOPED_TRACE(what);
    ScratchFolder scratch;
    const fs::path file = scratch.path() / (kDomain + ".plist");
    std::ofstream(file, std::ios::binary) << content;

    PreferenceStore store(scratch.path());
    // Reading the corrupt domain gives no value and a message saying where the file went, instead
    // of failing on every later call.
    EXPECT_EQ(store.CopyValue("anything", kDomain), std::nullopt);
    EXPECT_NE(store.last_error().find("moved to"), std::string::npos) << store.last_error();

    // Collects every file whose name starts with "<domain>.plist.corrupt-". Exactly one must exist
    // for the one corrupt file.
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(scratch.path())) {
      if (entry.path().filename().string().starts_with(kDomain + ".plist.corrupt-")) aside.push_back(entry.path());
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadText(aside[0]), content);  // kept intact for inspection

    // With the bad file out of the way, a write to the same domain must succeed and be readable by
    // a new store.
    store.SetValue("fresh", true, kDomain);
    ASSERT_TRUE(store.Synchronize(kDomain)) << store.last_error();
    EXPECT_EQ(PreferenceStore(scratch.path()).CopyValue("fresh", kDomain), Value(true));
  }
}

TEST_F(PreferenceStoreTest, AWriteClearsWhatAKilledWriterLeftBehind) {
  const fs::path file = scratch_.path() / (kDomain + ".plist");
  // A half-written temporary named after this domain's file, and one belonging to another domain.
  std::ofstream(file.string() + ".tmp-AbC123") << "half a file";
  std::ofstream(scratch_.path() / "other.plist.tmp-AbC123") << "another domain's";
  PreferenceStore store(scratch_.path());
  store.SetValue("k", true, kDomain);
  ASSERT_TRUE(store.Synchronize(kDomain)) << store.last_error();
  EXPECT_FALSE(fs::exists(file.string() + ".tmp-AbC123"));
  // Only this domain's leftover is removed; the other domain's temporary must survive the write.
  EXPECT_TRUE(fs::exists(scratch_.path() / "other.plist.tmp-AbC123"));
  EXPECT_TRUE(fs::exists(file));
}

// Whatever a user pastes, the file stays well-formed UTF-8 XML without control characters.
TEST_F(PreferenceStoreTest, TextIsStoredAsCleanUtf8) {
  const std::string pasted = "Job\x01\x1b[2J\tname\x7f\xc2\x85 \xff\xc3(caf\xc3\xa9)";
  const std::string clean = "Job[2Jname \xEF\xBF\xBD\xEF\xBF\xBD(caf\xc3\xa9)";
  {
    PreferenceStore store(scratch_.path());
    // The value and a key nested inside the array both carry control bytes. CopyValue right after
    // Synchronize already returns the cleaned text.
    store.SetValue("jobName", pasted, kDomain);
    store.SetValue("list", Array{Dictionary{{"na\x02me", pasted}}}, kDomain);
    ASSERT_TRUE(store.Synchronize(kDomain)) << store.last_error();
    EXPECT_EQ(store.CopyValue("jobName", kDomain), Value(clean));
  }
  const std::string file = ReadText(scratch_.path() / (kDomain + ".plist"));
  // The file on disk must be valid UTF-8 and must hold neither the escape byte nor byte 0x01 from
  // the pasted text.
  EXPECT_TRUE(IsValidUtf8(file));
  EXPECT_EQ(file.find('\x1b'), std::string::npos);
  EXPECT_EQ(file.find('\x01'), std::string::npos);
  PreferenceStore fresh(scratch_.path());
  EXPECT_EQ(fresh.CopyValue("jobName", kDomain), Value(clean));
  // The nested key comes back as "name", so keys inside arrays are cleaned as well as values.
  EXPECT_EQ(fresh.CopyValue("list", kDomain), Value(Array{Dictionary{{"name", clean}}}));
}

// Every way the remembered values can fail to be kept says so on stderr, once.
TEST(PreferenceStoreFailureTest, EachFailureIsOneLineOnStderr) {
  // prepare builds the bad situation inside the scratch folder and returns the folder handed to
  // the store. expected is a fragment that the one line must contain.
  struct Case {
    const char* what;
    std::function<fs::path(const fs::path& scratch)> prepare;  // gives the store's folder
    std::string domain;
    const char* expected;
  };
  const Case cases[] = {
      {"a folder where the file should be",
       [](const fs::path& scratch) {
         // A directory carrying the plist file's name makes reading the file fail.
         fs::create_directories(scratch / "prefs" / (kDomain + ".plist"));
         return scratch / "prefs";
       },
       kDomain, "cannot read preference file"},
      {"the folder is a file",
       [](const fs::path& scratch) {
         // A regular file sits where the folder should be, so the folder can neither be made nor
         // used.
         std::ofstream(scratch / "prefs") << "x";
         return scratch / "prefs";
       },
       kDomain, "preferences folder"},
      {"a queue name too long for a file name", [](const fs::path& scratch) { return scratch / "prefs"; },
       "vantorel.mfp." + std::string(300, 'Q'), "preference file"},
  };
  // The third domain's file name would be "vantorel.mfp." (13 bytes) plus 300 letters plus
  // ".plist" (6 bytes), 319 bytes in all. That is longer than the 255 bytes common file systems
  // allow for one name.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder scratch;
    PreferenceStore store(c.prepare(scratch.path()));
    testing::internal::CaptureStderr();
    store.SetValue("kept", true, c.domain);
    EXPECT_FALSE(store.Synchronize(c.domain));
    EXPECT_FALSE(store.Synchronize(c.domain));  // the same failure again is not repeated
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.rfind("preferences: ", 0), 0u) << said;
    EXPECT_NE(said.find(c.expected), std::string::npos) << said;
    // There must be exactly one newline in total: the repeated failure prints nothing and no other
    // line is written.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  }
}

// Shows the escaping. '/', '%', space and non-ASCII bytes become upper-case %XX, and only a
// leading '.' becomes %2E, so the name can be neither hidden nor "." or "..". "../../etc/x"
// therefore becomes a single file name, and escaping '%' itself keeps "50% off" apart from a name
// that already held "%20".
TEST(PreferenceFileNameTest, EscapesEverythingThatCouldLeaveTheFolder) {
  const std::pair<const char*, const char*> cases[] = {
      {"vantorel.mfp.Queue_1-a", "vantorel.mfp.Queue_1-a.plist"},
      {"a/b", "a%2Fb.plist"},
      {"..", "%2E..plist"},
      {".hidden", "%2Ehidden.plist"},
      {"../../etc/x", "%2E.%2F..%2Fetc%2Fx.plist"},
      {"50% off", "50%25%20off.plist"},
      {"caf\xC3\xA9", "caf%C3%A9.plist"},
  };
  for (const auto& [domain, file] : cases) EXPECT_EQ(PreferenceFileName(domain), file) << domain;
}

TEST_F(PreferenceStoreTest, HostileDomainsStayInsideTheFolder) {
  // The root sits two levels below the scratch folder, so a domain that climbed out would still
  // land inside the scratch folder, where the walk below finds it.
  const fs::path prefs = scratch_.path() / "a" / "prefs";
  PreferenceStore store(prefs);
  // Each domain is also stored as its own value. Reading it back through a fresh store shows the
  // file was found again through the same escaping.
  for (const char* domain : {"..", ".", "../escape", "../../escape", "a/b", "/etc/passwd"}) {
    store.SetValue("k", domain, domain);
    ASSERT_TRUE(store.Synchronize(domain)) << domain << ": " << store.last_error();
    EXPECT_EQ(PreferenceStore(prefs).CopyValue("k", domain), Value(domain));
  }
  for (const auto& entry : fs::recursive_directory_iterator(scratch_.path())) {
    if (entry.is_directory()) continue;
    // Every file, whatever its domain, must sit directly in prefs and none may be hidden.
    EXPECT_EQ(entry.path().parent_path(), prefs) << entry.path();
    EXPECT_FALSE(entry.path().filename().string().starts_with('.')) << entry.path();
  }

  // An empty domain has no file name, so synchronising it must fail with a message.
  EXPECT_FALSE(store.Synchronize(""));
  EXPECT_FALSE(store.last_error().empty());
}

// The process-wide store behind the free functions.
TEST(PreferencesTest, FreeFunctionsUseOneStoreUnderTheChosenRoot) {
  ScratchFolder scratch;
  // SetPreferencesRoot points the process-wide store at this folder, and the set, copy and
  // synchronise calls below all go through that one store.
  SetPreferencesRoot(scratch.path().string());
  EXPECT_EQ(PreferencesRoot(), scratch.path().string());
  PreferencesSetAppValue("lock", true, kDomain);
  EXPECT_EQ(PreferencesCopyAppValue("lock", kDomain), Value(true));
  ASSERT_TRUE(PreferencesAppSynchronize(kDomain)) << PreferencesLastError();
  EXPECT_TRUE(fs::exists(scratch.path() / (kDomain + ".plist")));

  SetPreferencesRoot((scratch.path() / "other").string());  // drops what was cached
  // The new root has no file, so "lock" is gone: nothing set under the old root carries over.
  EXPECT_EQ(PreferencesCopyAppValue("lock", kDomain), std::nullopt);
}

TEST(PreferencesTest, DefaultRootComesFromConfigurationThenXdgThenHome) {
  // The deployment configuration and both variables are saved first and restored at the end,
  // because they are process-wide and other tests read them.
  const Config saved_config = DeploymentConfig();
  auto saved_env = [](const char* name) -> std::optional<std::string> {
    const char* value = getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  const auto saved_xdg = saved_env("XDG_CONFIG_HOME");
  const auto saved_home = saved_env("HOME");

  setenv("HOME", "/home/tester", 1);
  setenv("XDG_CONFIG_HOME", "/xdg", 1);
  SetDeploymentConfig(Config{});
  // With no prefs-root set, an absolute XDG_CONFIG_HOME wins and "vantorel/preferences" is
  // appended to it.
  EXPECT_EQ(DefaultPreferencesRoot(), "/xdg/vantorel/preferences");
  setenv("XDG_CONFIG_HOME", "relative/dir", 1);  // ignored, as XDG asks
  // With XDG_CONFIG_HOME unusable, the root falls back to HOME plus ".config" with the same
  // suffix.
  EXPECT_EQ(DefaultPreferencesRoot(), "/home/tester/.config/vantorel/preferences");
  Config config;
  config.Set("prefs-root", "/srv/prefs");
  SetDeploymentConfig(config);
  // A prefs-root setting is used exactly as given, ahead of both environment variables.
  EXPECT_EQ(DefaultPreferencesRoot(), "/srv/prefs");

  SetDeploymentConfig(saved_config);
  auto restore = [](const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  };
  restore("XDG_CONFIG_HOME", saved_xdg);
  restore("HOME", saved_home);
}

}  // namespace
}  // namespace pf
