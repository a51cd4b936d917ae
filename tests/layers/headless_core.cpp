// Links every object of the core libraries (see CMakeLists.txt). Run, it checks that no QtWidgets
// library came in through a library the core links.
#include <fstream>
#include <iostream>
#include <string>

int main()
{
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        for (const char* module : {"libQt6Widgets", "libQt6Charts", "libQt6PrintSupport"}) {
            if (line.find(module) != std::string::npos) {
                std::cerr << "the core libraries load " << module << ": " << line << '\n';
                return 1;
            }
        }
    }
    return 0;
}
