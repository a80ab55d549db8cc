// The main of the client's tests: a widget application before GoogleTest
// runs, offscreen also when the tests are only listed (CTest's discovery
// runs the program without the tests' environment).

#include "client/shell/client_application.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    kalvo::client::ClientApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
