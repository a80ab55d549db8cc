#pragma once
// What every test program does before its tests: an application object of
// the kind the tests need, offscreen for widgets (also when CTest only lists
// the tests, without their environment), and passwords hashed at the least
// cost, since nearly every test logs in.

#include "platform/secrets/passwords.h"

#include <QtGlobal>
#include <gtest/gtest.h>

namespace kalvo::test {

template <typename Application>
int RunTests(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    secrets::SetHashCost(secrets::kLeastHashCost);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

} // namespace kalvo::test
