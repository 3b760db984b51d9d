// Writes the settings file at argv[1] for ever, step after step from step argv[2] on, and
// says on standard output which step it is about to make ("<step>\n"), so that the test that
// kills it knows the file can only hold the result of that step or of the one before.

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "SettingsWriteSteps.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    rondeka::SettingsFile file(argv[1]);
    for (int64_t step = std::atoll(argv[2]);; ++step) {
        const std::string line = std::to_string(step) + "\n";
        if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
            return 3;
        }
        if (!rondeka::test::ApplySettingsWriteStep(file, step)) return 4;
    }
}
