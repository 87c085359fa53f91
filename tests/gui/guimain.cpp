// The main of every GUI test binary: the process is set up as the program sets itself up, then
// GoogleTest runs the cases inside the one application object.
#include "app/application.h"

#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    ::testing::InitGoogleTest(&argc, argv);
    const std::unique_ptr<velnor::Application> app = velnor::createApplication(argc, argv);
    return RUN_ALL_TESTS();
}
