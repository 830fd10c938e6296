// print-dialog against a CUPS server of the test's own: the printers it lists, the printer and
// family it takes, a job printed through a script arriving at the back end with every setting,
// the job's options kept from other users, and the errors of a missing printer, a stopped server
// and a queue that refuses jobs.
#include <gtest/gtest.h>

#include <cups/cups.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include "cups_dialog.h"
#include "host/cups_job.h"
#include "private_cupsd.h"
#include "tests/support/xvfb_server.h"

namespace cups_test {
namespace {

namespace fs = std::filesystem;

std::string Key(const std::string& name) { return "vantorel.print.PrintSettings." + name; }

constexpr char kDocument[] =
    "%!PS-Adobe-3.0\n%%Pages: 3\n%%EndComments\n"
    "%%Page: 1 1\nshowpage\n%%Page: 2 2\nshowpage\n%%Page: 3 3\nshowpage\n%%EOF\n";

class CupsServerTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = new PrivateCupsd(VANTOREL_CUPS_CAPTURE);
    if (!server_->failure().empty()) return;
    std::string error;
    queues_ok_ = server_->AddQueue("orvex_sample", kSamplePPDs / "orvex-sample.ppd", true, &error) &&
                 server_->AddQueue("talvic_standard", kSamplePPDs / "talvic-standard.ppd", false, &error) &&
                 server_->AddQueue("rejecting", kSamplePPDs / "orvex-sample.ppd", false, &error);
    queue_error_ = error;
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    if (!server_->failure().empty()) GTEST_SKIP() << server_->failure();
    ASSERT_TRUE(queues_ok_) << queue_error_;
    document_ = folder_.Write("report.ps", kDocument);
  }

  DialogRun Run(std::vector<std::string> arguments, const std::string& script = "") {
    return RunPrintDialog(folder_, std::move(arguments), script, server_->Environment());
  }

  // What the back end received for the job the run reported.
  Json Received(const DialogRun& run) {
    const std::vector<Json> jobs = run.Of("job");
    if (jobs.size() != 1) {
      ADD_FAILURE() << "no job event:\n" << run.out << run.err;
      return Json::object();
    }
    const int id = jobs.front()["job"];
    if (!server_->WaitForJob(id)) {
      ADD_FAILURE() << "the back end got no job " << id << ":\n" << test_support::ReadFile(server_->error_log());
      return Json::object();
    }
    return Json::parse(test_support::ReadFile(server_->capture_folder() / ("job-" + std::to_string(id) + ".json")));
  }

  static PrivateCupsd* server_;
  static bool queues_ok_;
  static std::string queue_error_;
  test_support::ScratchFolder folder_;
  fs::path document_;
};

PrivateCupsd* CupsServerTest::server_ = nullptr;
bool CupsServerTest::queues_ok_ = false;
std::string CupsServerTest::queue_error_;

TEST_F(CupsServerTest, ListPrintersShowsTheQueuesWithTheDefaultMarked) {
  const test_support::ChildResult listed = test_support::RunChild(
      {VANTOREL_PRINT_DIALOG, "--list-printers"}, {.environment = server_->Environment()});
  ASSERT_EQ(listed.exit_status, 0) << listed.err;
  const std::string capture = "capture:" + server_->capture_folder().string();
  EXPECT_EQ(test_support::Lines(listed.out),
            (std::vector<std::string>{"orvex_sample\tOrvex MX-4170 PS\t" + capture + "\tdefault",
                                      "rejecting\tOrvex MX-4170 PS\t" + capture,
                                      "talvic_standard\tTalvic TC-3050 PS\t" + capture}));
}

// The printer named, else the default one; the family from its PPD unless --family says.
TEST_F(CupsServerTest, PrinterAndFamilyComeFromTheServer) {
  struct Case {
    std::vector<std::string> arguments;
    std::string family;
  };
  const std::vector<Case> cases = {
      {{}, "orvex"},
      {{"--printer", "talvic_standard"}, "talvic"},
      {{"--printer", "talvic_standard", "--family", "orvex"}, "orvex"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.end(), {"--panes", "JobControl", "--no-window"});
    const DialogRun run = Run(arguments);
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const std::vector<Json> loads = run.Of("load");
    ASSERT_EQ(loads.size(), 1u) << run.out;
    EXPECT_EQ(loads[0]["bundle"], "vantorel.print.pde." + c.family + ".JobControl") << testing::PrintToString(c.arguments);
  }
}

// The installed PPD is readable by root and lp only; another user still gets it from the server.
TEST_F(CupsServerTest, AnyUserGetsThePrintersPPD) {
  if (::getuid() != 0 || !test_support::OnPath("setpriv")) GTEST_SKIP() << "needs root to run as nobody";
  const fs::path open_folder = folder_.path() / "nobody";
  fs::create_directories(open_folder);
  fs::permissions(folder_.path(), fs::perms::owner_all | fs::perms::others_exec);
  fs::permissions(open_folder, fs::perms::all);
  // A build inside a private folder (a checkout under a 0700 temporary folder, say) cannot be run
  // by another user at all.
  const test_support::ChildResult reach = test_support::RunChild(
      {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", VANTOREL_PRINT_DIALOG, "--help"});
  if (reach.exit_status != 0) GTEST_SKIP() << "nobody cannot run this build's print-dialog: " << reach.err;
  test_support::EnvironmentChanges environment = server_->Environment();
  environment["HOME"] = open_folder.string();
  environment["TMPDIR"] = open_folder.string();
  const test_support::ChildResult run = test_support::RunChild(
      {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", VANTOREL_PRINT_DIALOG, "--pde-dir",
       VANTOREL_PDE_DIR, "--prefs-dir", (open_folder / "prefs").string(), "--printer", "talvic_standard",
       "--panes", "JobControl", "--no-window"},
      {.environment = environment});
  ASSERT_EQ(run.exit_status, 0) << run.err;
  EXPECT_NE(run.out.find("\"bundle\":\"vantorel.print.pde.talvic.JobControl\""), std::string::npos) << run.out;
}

// A person fills in Job Control (retention with a PIN, login name and password), Billing Code
// and General, and prints: the back end gets every key of the written settings under its own
// name with its value, and copies and page range as the standard job attributes.
TEST_F(CupsServerTest, ScriptedJobArrivesWithEverySetting) {
  const std::string long_value(254, 'Q');
  const fs::path settings = folder_.Write(
      "in.json", Json{{"ppd",
                       {{"vantorel.test.MixedCase.Long", long_value},
                        {"vantorel.test.Number", "12345678901234567890"},
                        {"vantorel.test.Spaced", "a \"quoted\" value\\with 'marks'"}}}}
                     .dump());
  const DialogRun run = Run({"--printer", "orvex_sample", "--panes", "General,JobControl,BillingCode", "--settings",
                             settings.string(), "--print", document_.string()},
                            "open JobControl\n"
                            "click 'psjc' 50\n"
                            "click 'psjc' 210 2\n"
                            "type 'psjc' 225 7\n"
                            "type 'psjc' 315 jsmith\n"
                            "type 'psjc' 325 hunter2\n"
                            "open BillingCode\n"
                            "click 'psbc' 200\n"
                            "type 'psbc' 210 ABC\n"
                            "open General\n"
                            "key 'prgn' 11 8\n"
                            "type 'prgn' 11 2\n"
                            "type 'prgn' 21 2-3\n"
                            "select 'prgn' 31 2\n"
                            "print\n");
  ASSERT_EQ(run.exit_status, 0) << run.err;
  EXPECT_TRUE(run.Of("error").empty()) << run.out;
  const Json received = Received(run);
  ASSERT_TRUE(received.contains("options")) << received.dump();
  const Json& options = received["options"];
  const Json& written = run.settings["ppd"];
  for (const char* key : {"jobSuspend", "jobSuspend2Key", "loginName11", "bc.mainCode2"}) {
    EXPECT_TRUE(written.contains(Key(key))) << key;
  }
  EXPECT_EQ(written["PageSize"], "Letter");
  for (const auto& [key, value] : written.items()) EXPECT_EQ(options.value(key, "<missing>"), value) << key;
  EXPECT_EQ(options["vantorel.test.MixedCase.Long"], long_value);
  // argv: job id, user, title (the Job Control job name), copies, options.
  EXPECT_EQ(received["argv"][3], "Untitled");
  EXPECT_EQ(received["argv"][4], "2");
  EXPECT_EQ(options["page-ranges"], "2-3");
  EXPECT_EQ(test_support::ReadFile(server_->capture_folder() /
                                   ("job-" + std::to_string(run.Of("job")[0]["job"].get<int>()) + ".data"))
                .rfind("%!PS", 0),
            0u);
  // What print-dialog says never holds the typed secrets.
  for (const char* secret : {"hunter2", "jsmith"}) {
    EXPECT_EQ(run.err.find(secret), std::string::npos) << secret;
  }
  EXPECT_EQ(run.Of("job")[0].value("document", ""), document_.string());
}

// With job values private (JobPrivateValues all) another user's Get-Job-Attributes shows none of
// the job's options; its owner still sees them.
TEST_F(CupsServerTest, AnotherUserCannotReadTheJobsCredentialForms) {
  const DialogRun run = Run({"--printer", "orvex_sample", "--panes", "JobControl", "--print", document_.string()},
                            "open JobControl\nclick 'psjc' 50\nclick 'psjc' 210 2\ntype 'psjc' 225 7\n"
                            "type 'psjc' 315 jsmith\ntype 'psjc' 325 hunter2\nprint\n");
  ASSERT_EQ(run.exit_status, 0) << run.err;
  ASSERT_EQ(run.Of("job").size(), 1u) << run.out;
  const int job = run.Of("job")[0]["job"];
  ASSERT_TRUE(server_->WaitForJob(job));

  cupsSetServer(server_->server().c_str());
  const auto attributes = [&](const char* user) {
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const std::string uri = "ipp://localhost:" + std::to_string(server_->port()) + "/jobs/" + std::to_string(job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, user);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "all");
    std::set<std::string> names;
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    for (ipp_attribute_t* a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
      if (ippGetName(a)) names.insert(ippGetName(a));
    }
    ippDelete(response);
    return names;
  };
  const std::set<std::string> owner = attributes(cupsUser());
  const std::set<std::string> other = attributes("intruder");
  cupsSetServer(nullptr);
  for (const char* key : {"jobSuspend2Key", "jobSuspend3Key", "loginName11", "password", "spoolTime"}) {
    EXPECT_TRUE(owner.count(Key(key))) << key;
    EXPECT_FALSE(other.count(Key(key))) << key;
  }
  EXPECT_TRUE(other.count("job-id"));  // the job itself is not hidden
  EXPECT_FALSE(other.count("job-name"));
  // The filters' command lines still show the options in /proc unless it hides other users'
  // processes; print-dialog says so once, after the server took the job.
  std::ifstream mounts_file("/proc/mounts");
  const std::string mounts((std::istreambuf_iterator<char>(mounts_file)), std::istreambuf_iterator<char>());
  const bool shown = vantorel::host::ProcShowsOtherUsersProcesses(mounts);
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), shown ? 1 : 0) << run.err;
  EXPECT_EQ(run.err.find("hidepid=invisible") != std::string::npos, shown) << run.err;
}

TEST_F(CupsServerTest, NoSuchPrinterIsOneClearError) {
  const DialogRun run = Run({"--printer", "nosuch", "--no-window"});
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_EQ(test_support::Lines(run.err),
            std::vector<std::string>{"print-dialog: no printer \"nosuch\" on the print server " + server_->server()});
  EXPECT_TRUE(run.events.empty()) << run.out;
}

// A queue that takes no jobs: one line with the server's reason, and the settings are written.
TEST_F(CupsServerTest, RefusedJobIsOneErrorAndTheSettingsStayWritten) {
  ASSERT_EQ(test_support::RunChild({"cupsreject", "-h", server_->server(), "rejecting"},
                                   {.environment = server_->Environment()})
                .exit_status,
            0);
  const DialogRun run =
      Run({"--printer", "rejecting", "--panes", "JobControl", "--print", document_.string()}, "print\n");
  EXPECT_EQ(run.exit_status, 2);
  const std::vector<std::string> lines = test_support::Lines(run.err);
  ASSERT_EQ(lines.size(), 1u) << run.err;
  EXPECT_NE(lines[0].find("refused the job for printer \"rejecting\""), std::string::npos) << lines[0];
  EXPECT_TRUE(run.Of("job").empty());
  EXPECT_TRUE(run.settings["ppd"].contains(Key("spoolTime"))) << run.settings.dump();
}

TEST_F(CupsServerTest, StoppedServerIsOneClearError) {
  PrivateCupsd stopped(VANTOREL_CUPS_CAPTURE);
  ASSERT_EQ(stopped.failure(), "");
  std::string error;
  ASSERT_TRUE(stopped.AddQueue("orvex_sample", kSamplePPDs / "orvex-sample.ppd", true, &error)) << error;
  stopped.Stop();
  const std::string reach = "cannot reach the print server " + stopped.server() + ": ";
  {
    const DialogRun run = RunPrintDialog(folder_, {"--printer", "orvex_sample", "--no-window"}, "",
                                         stopped.Environment());
    EXPECT_EQ(run.exit_status, 2);
    const std::vector<std::string> lines = test_support::Lines(run.err);
    ASSERT_EQ(lines.size(), 1u) << run.err;
    EXPECT_EQ(lines[0].rfind("print-dialog: " + reach, 0), 0u) << lines[0];
  }
  {
    // The printer from its PPD file: the panes run and write, then the job cannot go.
    const DialogRun run = RunPrintDialog(
        folder_, {"--ppd", (kSamplePPDs / "orvex-sample.ppd").string(), "--queue", "orvex_sample", "--panes",
                  "JobControl", "--print", document_.string()},
        "print\n", stopped.Environment());
    EXPECT_EQ(run.exit_status, 2);
    const std::vector<std::string> lines = test_support::Lines(run.err);
    ASSERT_EQ(lines.size(), 1u) << run.err;
    EXPECT_NE(lines[0].find("cannot print to printer \"orvex_sample\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(reach), std::string::npos) << lines[0];
    EXPECT_TRUE(run.settings["ppd"].contains(Key("spoolTime")));
  }
}

// In the window, choosing the talvic printer ends the orvex panes and loads the talvic ones, and
// Print sends the job to the printer chosen.
TEST_F(CupsServerTest, ChoosingAnotherPrinterInTheWindowLoadsItsFamilysPanes) {
  const test_support::XvfbServer display;
  if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
  test_support::EnvironmentChanges environment = server_->Environment();
  environment["DISPLAY"] = display.name();
  const DialogRun run = test_support::RunPrintDialogIn(
      folder_.path(),
      {"--pde-dir", VANTOREL_PDE_DIR, "--config", VANTOREL_SAMPLE_CONF, "--panes",
       "General,JobControl,BillingCode,TandemPrint", "--print", document_.string()},
      {.script = "open JobControl\nprinter talvic_standard\nprint\n", .window = true, .environment = environment});
  ASSERT_EQ(run.exit_status, 0) << run.err;
  std::vector<std::string> sequence;  // pane loads, printer switches and closes, in order
  int job = 0;
  for (const Json& event : run.events) {
    if (event["event"] == "load") sequence.push_back(event["pane"]);
    if (event["event"] == "close") sequence.push_back("close " + event["pane"].get<std::string>());
    if (event["event"] == "printer") sequence.push_back(event["printer"].get<std::string>() + " " + event["family"].get<std::string>());
    if (event["event"] == "job") {
      EXPECT_EQ(event["printer"], "talvic_standard");
      job = event["job"];
    }
  }
  EXPECT_EQ(sequence, (std::vector<std::string>{"General", "JobControl", "BillingCode", "TandemPrint", "close General", "close JobControl",
                                                "talvic_standard talvic", "General", "JobControl", "TandemPrint"}))
      << run.out;
  ASSERT_NE(job, 0) << run.out;
  ASSERT_TRUE(server_->WaitForJob(job));
}

}  // namespace
}  // namespace cups_test
