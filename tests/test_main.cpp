// The programs keep their state in variables that live as long as the process, so each test needs a process of its
// own. CTest starts one for each; when a test program is run directly, it starts itself again for each.
#include <gmock/gmock.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::string> selected_tests(const testing::UnitTest& tests) {
    std::vector<std::string> names;
    for (int s = 0; s < tests.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *tests.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const testing::TestInfo& test = *suite.GetTestInfo(t);
            if (test.should_run()) names.push_back(std::string(suite.name()) + '.' + test.name());
        }
    }
    return names;
}

bool passes_alone(const std::string& name) {
    std::string program = "/proc/self/exe";
    std::string filter = "--gtest_filter=" + name;
    std::string brief = "--gtest_brief=1";
    char* const arguments[] = {program.data(), filter.data(), brief.data(), nullptr};

    std::printf("[ RUN      ] %s\n", name.c_str());
    std::fflush(stdout);
    pid_t child = 0;
    int status = 0;
    return posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environ) == 0 &&
           waitpid(child, &status, 0) == child && status == 0;
}

class Isolation : public testing::EmptyTestEventListener {
    void OnTestProgramStart(const testing::UnitTest& tests) override {
        const std::vector<std::string> names = selected_tests(tests);
        if (names.size() <= 1) return;

        std::vector<std::string> failed;
        for (const std::string& name : names) {
            if (!passes_alone(name)) failed.push_back(name);
        }
        std::printf("\n%zu of %zu tests passed.\n", names.size() - failed.size(), names.size());
        for (const std::string& name : failed) std::printf("[  FAILED  ] %s\n", name.c_str());
        std::exit(failed.empty() ? EXIT_SUCCESS : EXIT_FAILURE);
    }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new Isolation);
    return RUN_ALL_TESTS();
}
