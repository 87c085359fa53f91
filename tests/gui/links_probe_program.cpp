// Stands in for a course example program: it leaves a file in the folder it was started in,
// naming that folder, and ends.
#include <climits>
#include <fstream>
#include <unistd.h>

int main() {
    char folder[PATH_MAX];
    if (getcwd(folder, sizeof folder) == nullptr) {
        return 1;
    }
    std::ofstream("ran.txt") << folder << '\n';
    return 0;
}
