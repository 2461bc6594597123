/*
 * Pins how a JSON settings file becomes service settings: defaults when no file is named, every
 * field taken from a full file, and a telling error for each kind of bad one. Each test calls
 * LoadServiceSettings and looks at the error and the settings that come back together; an empty
 * error means success. Files are written into a temporary directory that goes away with the test.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>

#include "platform/services/ServiceSettings.h"
#include "platform/services/ServiceTestSupport.h"

namespace wl {
namespace {

TEST(ServiceSettingsTest, NoFileMeansDefaults) {
    const ServiceSettingsResult result = LoadServiceSettings("");
    EXPECT_EQ(result.error, "");
    const ServiceSettings& s = result.settings;
    EXPECT_EQ(s.remoteConfigUrl, "");
    EXPECT_EQ(s.fetchTimeoutSeconds, 5.0);
    EXPECT_TRUE(s.dependenciesAvailable);
    EXPECT_EQ(s.databaseUrl, "");
    EXPECT_EQ(s.configDir, DefaultConfigDirectory());
    // Without a configured address the location falls back to remote_config.json in the config
    // directory; the next test sets an address and gets it back unchanged.
    EXPECT_EQ(s.RemoteConfigLocation(), DefaultConfigDirectory() + "/remote_config.json");
}

TEST(ServiceSettingsTest, FileSetsEveryFieldAndWarnsOfUnknownKeys) {
    test::TempDir dir;
    const auto path = (dir.Path() / "services.json").string();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the loader opens it.
    std::ofstream(path) << R"({"remote_config_url": "http://127.0.0.1:1/rc", "fetch_timeout_seconds": 0.25,
        "dependencies_available": false, "database_url": "https://db.example", "config_dir": "/opt/wl",
        "ads_stand_in": {"fail": true}})";
    // Installed before the load, since the warnings are logged while the file is being read.
    test::LogCapture log;
    const ServiceSettingsResult result = LoadServiceSettings(path);
    ASSERT_EQ(result.error, "");
    const ServiceSettings& s = result.settings;
    EXPECT_EQ(s.remoteConfigUrl, "http://127.0.0.1:1/rc");
    EXPECT_EQ(s.RemoteConfigLocation(), "http://127.0.0.1:1/rc");
    EXPECT_EQ(s.fetchTimeoutSeconds, 0.25);
    EXPECT_FALSE(s.dependenciesAvailable);
    EXPECT_EQ(s.databaseUrl, "https://db.example");
    EXPECT_EQ(s.configDir, "/opt/wl");
    // An unknown key brings a warning, not an error, and its value stays readable in the raw JSON.
    EXPECT_EQ(s.raw["ads_stand_in"]["fail"], true);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "unknown setting \"ads_stand_in\""));
    EXPECT_FALSE(log.Has(LogLevel::Warning, "config_dir"));
}

TEST(ServiceSettingsTest, BadFileIsAnErrorNamingTheProblem) {
    test::TempDir dir;
    // 100,000 arrays inside one another, far past the 32 levels the error names; a reader that
    // recursed without a bound could exhaust the stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // File text and a fragment the error must contain. The limits are probed from both sides: 0
    // and 121 seconds are refused, 1e999 does not fit a double at all, and 1e300 fits but is no
    // acceptable time.
    const std::pair<std::string, const char*> cases[] = {
        {R"({"fetch_timeout_seconds": 1e999})", "number overflow"},
        {R"({"fetch_timeout_seconds": 121})", "at most 120"},
        {R"({"a":)" + deep + "}", "nested deeper than 32 levels"},
        {R"({"fetch_timeout_seconds": 5,)", "not valid JSON"},
        {"", "not valid JSON"},
        {R"(["remote_config_url"])", "must be a JSON object"},
        {R"({"fetch_timeout_seconds": "5"})", "\"fetch_timeout_seconds\" must be a number of seconds"},
        {R"({"fetch_timeout_seconds": 0})", "\"fetch_timeout_seconds\" must be a number of seconds"},
        {R"({"fetch_timeout_seconds": -1})", "\"fetch_timeout_seconds\" must be a number of seconds"},
        {R"({"fetch_timeout_seconds": 1e300})", "\"fetch_timeout_seconds\" must be a number of seconds"},
        {R"({"dependencies_available": "false"})", "\"dependencies_available\" must be true or false"},
        {R"({"remote_config_url": 8080})", "\"remote_config_url\" must be a string"},
        {R"({"config_dir": null})", "\"config_dir\" must be a string"},
        // The system would read the path only up to the NUL: another file than the one named.
        {R"({"remote_config_url": "a\u0000b.json"})", "\"remote_config_url\" must not contain a NUL"},
        {R"({"config_dir": "conf\u0000ig"})", "\"config_dir\" must not contain a NUL"},
        {R"({"sign_in": {"issuer": "https://id.example\u0000.evil"}})", "\"sign_in.issuer\" must not contain a NUL"},
        {R"({"database_url": "db.example/root"})", "\"database_url\" must start with http:// or https://"},
        {R"({"opponent": "hard"})", "\"opponent\" must be \"mirror\", \"clever\" or \"ghost\""},
    };
    for (const auto& [text, problem] : cases) {
        SCOPED_TRACE(text);
        const auto path = (dir.Path() / "bad.json").string();
        // Every case reuses the same path; opening the stream truncates what the previous case
        // wrote.
        std::ofstream(path) << text;
        const ServiceSettingsResult result = LoadServiceSettings(path);
        EXPECT_NE(result.error.find(path), std::string::npos) << result.error;
        EXPECT_NE(result.error.find(problem), std::string::npos) << result.error;
    }
    const auto missing = (dir.Path() / "missing.json").string();
    // A path that was given but leads nowhere is an error, unlike giving no path.
    EXPECT_EQ(LoadServiceSettings(missing).error, "settings file \"" + missing + "\" does not exist");
    EXPECT_NE(LoadServiceSettings(dir.Path().string()).error.find("cannot be read"), std::string::npos);
    const auto fifo = dir.Path() / "fifo.json";
    // Opening a FIFO for reading normally blocks until a writer appears, so a loader that did so
    // would hang here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_NE(LoadServiceSettings(fifo.string()).error.find("not a regular file"), std::string::npos)
        << "a FIFO nobody writes is refused, not waited for";
}

}  // namespace
}  // namespace wl
