/*
 * Tests TrustPolicy and CertificateTrust on certificates made by test_pki. A policy is found from
 * TrustAnchorSettings (a CA file, a CA directory, or neither for the system anchors), and a trust
 * is created over a chain and that policy. Evaluate must run before GetResult, which yields the
 * result type and a status per certificate. The fixture writes its own CA to a scratch file and
 * wraps these calls, so each case reduces to an Outcome of result type, leaf status and the
 * OpenSSL verify errors found. The tests cover how certificate faults map to recoverable or fatal
 * results, CRLs, hashed directories, SSL_CERT_DIR and SSL_CERT_FILE, and refused input.
 */
#include <gtest/gtest.h>

#include <openssl/x509_vfy.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "certverify/certificate_trust.h"
#include "test_pki.h"
#include "tests/support/scratch_folder.h"

namespace certverify {
namespace {

using test::CertificateOptions;
using test::MakeIssued;
using test::MakeSelfSigned;
using test::TestIdentity;

// Seconds in a day, for validity offsets counted from the moment a certificate is made.
constexpr long kDay = 86400;

// An environment variable set (or unset) for a scope, then put back.
class ScopedVariable {
 public:
  // The old value is read before the change so the destructor can bring it back; a nullopt value
  // unsets the variable rather than setting it empty.
  ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  // Restores the value seen at construction, or unsets the variable when there was none.
  ~ScopedVariable() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  // Not copyable, so the restore runs exactly once per scope.
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char* name_;
  std::optional<std::string> old_;
};

// Makes a fresh CA for each test and writes it as a one-certificate PEM file that the settings in
// the tests point at.
class CertificateTrustTest : public ::testing::Test {
 protected:
  CertificateTrustTest() : ca_(MakeSelfSigned({.commonName = "Vantorel Test CA", .certificateAuthority = true})) {
    test::WritePem(caFile(), {ca_.certificate.get()});
  }

  std::filesystem::path caFile() const { return scratch_.path() / "ca.pem"; }

  // Uses EXPECT rather than ASSERT, so a failed Find is recorded and a null policy is returned;
  // Evaluate treats null as no outcome.
  std::unique_ptr<TrustPolicy> Policy(const TrustAnchorSettings& settings) {
    std::unique_ptr<TrustPolicy> policy;
    std::string error;
    EXPECT_EQ(TrustPolicy::Find(settings, &policy, &error), kNoErr) << error;
    return policy;
  }

  // The defaults are what a case sees when no trust could be made: type kSecTrustResultInvalid,
  // which no case expects, and leaf status 0xFFFF.
  struct Outcome {
    TrustResultType type = kSecTrustResultInvalid;
    std::uint32_t leafStatus = 0xFFFF;
    std::vector<int> errors;
  };

  // Finds a new policy on every call, so it sees the environment variables as they are at that
  // moment.
  Outcome Evaluate(const std::vector<const X509*>& chain, const TrustAnchorSettings& settings) {
    return Evaluate(chain, Policy(settings).get());
  }

  Outcome Evaluate(const std::vector<const X509*>& chain, const TrustPolicy* policy) {
    std::unique_ptr<CertificateTrust> trust;
    Outcome outcome;
    // A null policy or a failed Create returns the default Outcome unchanged.
    if (policy == nullptr || CertificateTrust::Create(test::ChainOf(chain), *policy, &trust) != kNoErr) return outcome;
    TrustResultType evaluated = kSecTrustResultInvalid;
    // The result Evaluate returns and the one GetResult reports afterwards must agree.
    EXPECT_EQ(trust->Evaluate(&evaluated), kNoErr);
    std::vector<std::uint32_t> statusChain;
    EXPECT_EQ(trust->GetResult(&outcome.type, &statusChain), kNoErr);
    EXPECT_EQ(outcome.type, evaluated);
    // Index 0 is the leaf; at() throws on an empty status chain, which fails the test instead of
    // reading out of range.
    outcome.leafStatus = statusChain.at(0);
    // Every problem found on the chain is kept, not only the deciding one, for
    // CollectsEveryProblemOfTheChain.
    for (const CertificateProblem& problem : trust->problems()) outcome.errors.push_back(problem.error);
    return outcome;
  }

  test_support::ScratchFolder scratch_;
  TestIdentity ca_;
};

TEST_F(CertificateTrustTest, MapsEveryKindOfDeviceCertificateToItsResult) {
  // Each policy loads the whole system store: made once, used for every case.
  const auto withCAPolicy = Policy({caFile().string(), ""});
  // Empty settings: only the system anchors, which do not hold the test CA.
  const auto systemPolicy = Policy({});
  const TrustPolicy* withCA = withCAPolicy.get();
  const TrustPolicy* systemOnly = systemPolicy.get();
  const TestIdentity valid = MakeIssued({}, ca_);
  // Valid from 30 days ago until 1 day ago.
  const TestIdentity expired = MakeIssued({.validFromOffset = -30 * kDay, .validUntilOffset = -kDay}, ca_);
  // Valid from one day ahead for 30 days.
  const TestIdentity notYetValid = MakeIssued({.validFromOffset = kDay, .validUntilOffset = 30 * kDay}, ca_);
  const TestIdentity selfSigned = MakeSelfSigned({});
  const TestIdentity selfSignedExpired = MakeSelfSigned({.validFromOffset = -30 * kDay, .validUntilOffset = -kDay});
  const TestIdentity clientOnly = MakeIssued({.extendedKeyUsage = "clientAuth"}, ca_);
  const TestIdentity intermediate = MakeIssued({.commonName = "Intermediate", .certificateAuthority = true}, ca_);
  const TestIdentity viaIntermediate = MakeIssued({}, intermediate);
  // Issued by the CA but without the CA flag, so certificates it signs cannot chain through it.
  const TestIdentity notACA = MakeIssued({.commonName = "Not a CA"}, ca_);
  const TestIdentity issuedByNotACA = MakeIssued({}, notACA);
  const X509Ptr brokenSignature = test::WithBrokenSignature(valid.certificate.get());
  const X509Ptr brokenSelfSigned = test::WithBrokenSignature(selfSigned.certificate.get());

  struct Case {
    const char* what;
    std::vector<const X509*> chain;
    const TrustPolicy* policy;
    TrustResultType type;
    std::uint32_t leafStatus;
  };
  // An unknown or self-signed issuer and bad validity times are recoverable, and a time fault is
  // also set in the leaf status; a broken signature, a client-only key usage or an issuer that is
  // no CA are fatal.
  const Case cases[] = {
      {"issued by the test CA", {valid.certificate.get()}, withCA, kSecTrustResultUnspecified, 0},
      {"intermediate sent along", {viaIntermediate.certificate.get(), intermediate.certificate.get()}, withCA,
       kSecTrustResultUnspecified, 0},
      {"issuer unknown", {valid.certificate.get()}, systemOnly, kSecTrustResultRecoverableTrustFailure, 0},
      {"self-signed", {selfSigned.certificate.get()}, withCA, kSecTrustResultRecoverableTrustFailure, 0},
      {"expired", {expired.certificate.get()}, withCA, kSecTrustResultRecoverableTrustFailure, kCertStatusExpired},
      {"not yet valid", {notYetValid.certificate.get()}, withCA, kSecTrustResultRecoverableTrustFailure,
       kCertStatusNotValidYet},
      {"self-signed and expired", {selfSignedExpired.certificate.get()}, systemOnly,
       kSecTrustResultRecoverableTrustFailure, kCertStatusExpired},
      {"expired, issuer unknown", {expired.certificate.get()}, systemOnly, kSecTrustResultRecoverableTrustFailure,
       kCertStatusExpired},
      {"broken signature", {brokenSignature.get()}, withCA, kSecTrustResultFatalTrustFailure, 0},
      {"broken self-signature", {brokenSelfSigned.get()}, withCA, kSecTrustResultFatalTrustFailure, 0},
      {"client certificate only", {clientOnly.certificate.get()}, withCA, kSecTrustResultFatalTrustFailure, 0},
      {"issuer is no CA", {issuedByNotACA.certificate.get(), notACA.certificate.get()}, withCA,
       kSecTrustResultFatalTrustFailure, 0},
  };
  // SCOPED_TRACE names the case in any failure reported inside the loop.
  for (const Case& expected : cases) {
    SCOPED_TRACE(expected.what);
    const Outcome outcome = Evaluate(expected.chain, expected.policy);
    EXPECT_EQ(outcome.type, expected.type);
    EXPECT_EQ(outcome.leafStatus, expected.leafStatus);
  }
}

TEST_F(CertificateTrustTest, CollectsEveryProblemOfTheChain) {
  // Expired and with a broken signature: both are found, and the signature decides.
  const TestIdentity expired = MakeIssued({.validFromOffset = -30 * kDay, .validUntilOffset = -kDay}, ca_);
  // Keeps the expired dates and damages only the signature.
  const X509Ptr broken = test::WithBrokenSignature(expired.certificate.get());
  const Outcome outcome = Evaluate({broken.get()}, {caFile().string(), ""});
  EXPECT_EQ(outcome.type, kSecTrustResultFatalTrustFailure);
  // The fatal type comes from the signature, yet the leaf status still reports the expiry.
  EXPECT_EQ(outcome.leafStatus, kCertStatusExpired);
  EXPECT_NE(std::ranges::find(outcome.errors, X509_V_ERR_CERT_SIGNATURE_FAILURE), outcome.errors.end());
  EXPECT_NE(std::ranges::find(outcome.errors, X509_V_ERR_CERT_HAS_EXPIRED), outcome.errors.end());
}

TEST_F(CertificateTrustTest, RevocationCountsWhereTheAnchorsBringACRL) {
  const TestIdentity revoked = MakeIssued({.serial = 77}, ca_);
  const TestIdentity kept = MakeIssued({.serial = 78}, ca_);
  // A CRL from the test CA that lists serial 77, so only revoked is on it.
  const test::X509CrlPtr crl = test::MakeCRL(ca_, {77});
  const std::filesystem::path withCRL = scratch_.path() / "ca-and-crl.pem";
  // The CA and the CRL in one PEM file, used as the CA file.
  test::WritePem(withCRL, {ca_.certificate.get()}, {crl.get()});

  EXPECT_EQ(Evaluate({revoked.certificate.get()}, {withCRL.string(), ""}).type, kSecTrustResultFatalTrustFailure);
  EXPECT_EQ(Evaluate({kept.certificate.get()}, {withCRL.string(), ""}).type, kSecTrustResultUnspecified);
  // Without a CRL the revocation is simply not known.
  EXPECT_EQ(Evaluate({revoked.certificate.get()}, {caFile().string(), ""}).type, kSecTrustResultUnspecified);
}

TEST_F(CertificateTrustTest, ReadsAnchorsFromAHashedDirectory) {
  const std::filesystem::path directory = scratch_.path() / "anchors";
  std::filesystem::create_directory(directory);
  char hashName[32];
  // Eight hex digits of the subject hash plus ".0" is the name OpenSSL's by-hash directory lookup
  // expects; the buffer has room to spare.
  std::snprintf(hashName, sizeof hashName, "%08lx.0", X509_subject_name_hash(ca_.certificate.get()));
  test::WritePem(directory / hashName, {ca_.certificate.get()});
  const TestIdentity valid = MakeIssued({}, ca_);
  // The directory is the second setting, with no CA file.
  EXPECT_EQ(Evaluate({valid.certificate.get()}, {"", directory.string()}).type, kSecTrustResultUnspecified);
}

// The system's anchors as OpenSSL's variables name them: by subject from a hashed directory, the
// bundle file read only when no hashed directory exists.
TEST_F(CertificateTrustTest, FindsSystemAnchorsByTheHashedDirectoryOrTheNamedFile) {
  const std::filesystem::path hashed = scratch_.path() / "hashed";
  const std::filesystem::path others = scratch_.path() / "others";
  // hashed holds the test CA under its hash name, others holds a different CA under its own hash
  // name, and plain holds the test CA under a name the hash lookup never tries.
  const std::filesystem::path plain = scratch_.path() / "plain";
  for (const auto& directory : {hashed, others, plain}) std::filesystem::create_directory(directory);
  char hashName[32];
  std::snprintf(hashName, sizeof hashName, "%08lx.0", X509_subject_name_hash(ca_.certificate.get()));
  test::WritePem(hashed / hashName, {ca_.certificate.get()});
  const TestIdentity otherCA = MakeSelfSigned({.commonName = "Another CA", .certificateAuthority = true});
  std::snprintf(hashName, sizeof hashName, "%08lx.0", X509_subject_name_hash(otherCA.certificate.get()));
  test::WritePem(others / hashName, {otherCA.certificate.get()});
  test::WritePem(plain / "ca.pem", {ca_.certificate.get()});  // not in the hashed layout
  // A path with no file behind it, so SSL_CERT_FILE names nothing readable.
  const std::filesystem::path noFile = scratch_.path() / "no-bundle.pem";

  struct Case {
    const char* what;
    std::filesystem::path directory;
    std::optional<std::filesystem::path> file;  // SSL_CERT_FILE; nullopt: unset
    bool trusted;
  };
  // others and plain differ only in whether the directory has hashed names: with others the named
  // caFile() is not read and the CA goes unfound, with plain it is read.
  const Case cases[] = {
      {"the CA in the hashed directory", hashed, std::nullopt, true},
      {"a hashed directory is used, not the named file", others, caFile(), false},
      {"a directory without hashed names: the named file", plain, caFile(), true},
      {"the CA nowhere the variables point", others, noFile, false},
      {"a directory of other names is no anchor store", plain, noFile, false},
  };
  const TestIdentity valid = MakeIssued({}, ca_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both variables are set for one iteration and put back when it ends, before the next case
    // sets its own.
    const ScopedVariable directory("SSL_CERT_DIR", c.directory.string());
    const ScopedVariable file("SSL_CERT_FILE", c.file ? std::optional(c.file->string()) : std::nullopt);
    // Empty settings, so the policy comes from the system anchors the variables name.
    const TrustResultType type = Evaluate({valid.certificate.get()}, TrustAnchorSettings{}).type;
    // The type's name is printed to show what came instead.
    EXPECT_EQ(type == kSecTrustResultUnspecified, c.trusted) << TrustResultTypeName(type);
  }
}

TEST_F(CertificateTrustTest, RefusesUnusableSettingsAndEmptyChains) {
  std::unique_ptr<TrustPolicy> policy;
  std::string error;
  // A CA file that does not exist is refused, and the message names both the variable and the
  // path.
  EXPECT_EQ(TrustPolicy::Find({(scratch_.path() / "missing.pem").string(), ""}, &policy, &error), kParamErr);
  EXPECT_NE(error.find("CERTVERIFY_CA_FILE"), std::string::npos);
  EXPECT_NE(error.find("missing.pem"), std::string::npos);

  const std::filesystem::path garbage = scratch_.path() / "garbage.pem";
  std::ofstream(garbage) << "not a certificate\n";
  error.clear();
  // A readable file that holds no certificate is refused too.
  EXPECT_EQ(TrustPolicy::Find({garbage.string(), ""}, &policy, &error), kParamErr);
  EXPECT_FALSE(error.empty());

  error.clear();
  // A CA path that names a file rather than a directory is refused, with CERTVERIFY_CA_PATH in the
  // message.
  EXPECT_EQ(TrustPolicy::Find({"", caFile().string()}, &policy, &error), kParamErr);
  EXPECT_NE(error.find("CERTVERIFY_CA_PATH"), std::string::npos);

  ASSERT_EQ(TrustPolicy::Find({}, &policy, &error), kNoErr);
  std::unique_ptr<CertificateTrust> trust;
  // An empty chain cannot be created, and the out pointer is left null.
  EXPECT_EQ(CertificateTrust::Create({}, *policy, &trust), kParamErr);
  EXPECT_EQ(trust, nullptr);
}

TEST_F(CertificateTrustTest, GivesNoResultBeforeEvaluation) {
  const auto policy = Policy({});
  std::unique_ptr<CertificateTrust> trust;
  ASSERT_EQ(CertificateTrust::Create(test::ChainOf({ca_.certificate.get()}), *policy, &trust), kNoErr);
  TrustResultType type;
  std::vector<std::uint32_t> statusChain;
  // GetResult before Evaluate is a parameter error, not a default result.
  EXPECT_EQ(trust->GetResult(&type, &statusChain), kParamErr);
}

}  // namespace
}  // namespace certverify
